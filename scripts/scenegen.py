# Building blocks of the scene generators (scripts/gen-*): components and objects as the scene
# loader reads them, and the one way a generator finds its output folder and writes a file.
# Where a scene needs other defaults it wraps these with its own, never copies them.
import argparse, json, os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
BROWN = "#6b3a00"


def _nums(values, ndigits):
    # Some scenes round computed coordinates so their files stay readable.
    return [round(v, ndigits) for v in values] if ndigits is not None else list(values)


def sprite(name, order, **kw):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    c.update(kw)
    return c


def box(size, trigger=False, enabled=True, center=None, ndigits=None):
    size = _nums(size, ndigits)
    c = {"type": "BoxCollider", "size": size if len(size) == 3 else [size[0], size[1], 1], "isTrigger": trigger}
    if center:
        center = _nums(center, ndigits)
        c["center"] = center if len(center) == 3 else [center[0], center[1], 0]
    if not enabled: c["enabled"] = False
    return c


def box2d(size, trigger=False):
    """trigger=None leaves the flag out (the loader's default)."""
    c = {"type": "BoxCollider2D", "size": list(size)}
    if trigger is not None: c["isTrigger"] = trigger
    return c


def tap(action_up, target, action_down="", enabled=True, item=0):
    c = {"type": "TapButton", "targetObject": target, "ActionUp": action_up}
    if action_down: c["ActionDown"] = action_down
    if item: c["itemNumber"] = item
    if not enabled: c["enabled"] = False
    return c


def audio(clip, loop=False, volume=1.0, **kw):
    c = {"type": "AudioSource", "clip": clip}
    if loop: c["loop"] = True
    if volume != 1.0: c["volume"] = volume
    c.update(kw)
    return c


def order_switch(down, up):
    return {"type": "ChangeOrder", "OrderOnDown": down, "OrderOnUp": up, "enabled": False}


def posscr(initial, target, ndigits=None):
    return {"type": "PositionScr", "initialPosition": _nums(initial, ndigits),
            "targetPosition": _nums(target, ndigits)}


def obj(name, pos=None, comps=None, children=None, ndigits=None, **kw):
    o = {"name": name}
    if pos is not None: o["pos"] = _nums(pos, ndigits)
    o.update(kw)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def label(s, size, color, box, **kw):
    """A text component's fields; `box` is the room it may take (width, height in world units)
    about its place, in which it wraps and shrinks."""
    c = {"type": "TextMesh", "text": s, "fontSize": size, "color": color, "align": 1}
    c["box"] = [round(v, 3) for v in box]
    c.update(kw)
    return c


def text(name, pos, s, size, order, color=BROWN, ndigits=None, *, box):
    return obj(name, pos, [label(s, size, color, box, sortingOrder=order)], ndigits=ndigits)


def hint(name, pos, sprite_name, size, order, active=False, rot=0):
    # A bobbing hint: the object holds the place, its child "arrow" bobs.
    o = obj(name, pos, [{"type": "Animator", "controller": "anims/wash_hint_bob.json"}],
            [obj("arrow", [0, 0], [sprite(sprite_name, order, size=list(size))])], active=active)
    if rot: o["rot"] = [0, 0, rot]
    return o


def assets_dir(description):
    """The assets folder to write into: the generator's one optional argument, else the game's."""
    p = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("assets", nargs="?", default=ASSETS,
                   help="the assets folder to write into (default: the game's assets/)")
    return p.parse_args().assets


def write_json(root, rel, data):
    """Writes data as root/rel in the layout every generated file shares."""
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", path)


def write_scene(root, rel, name, objects):
    write_json(root, rel, {"name": name, "objects": objects})


# "Leave the laundry?" -------------------------------------------------------------------------
# Every work scene asks before its back arrow (or the back key) throws the scene's work away. The
# pop-up slides in from above to the centre of the view it hangs in (`z` puts it back on the
# scene's plane under a camera); while it is up it takes the back key and keeps the pointer.
def back_key(target, message, enabled=True, modal=False):
    c = {"type": "BackKeyHandler", "target": target, "message": message}
    if modal: c["modal"] = True
    if not enabled: c["enabled"] = False
    return c


def board_popup(name, size_sprite, children, extra=None, z=0):
    comps = [posscr([0, 9, z], [0, 0, z])] + (extra or [])
    base = [
        obj("Dim", [0, 0], [sprite("common/dim", 450, size=[13, 7.4], color=[1, 1, 1, 0.6]), box2d((13, 7.4))]),
        obj("Board", [0, 0], [sprite(size_sprite, 451)]),
    ]
    return obj(name, [0, 9, z], comps, base + children)


def leave_question(controller, z=0):
    """Staying is the big green choice, as in home's "Leave the game?"; leaving (the work in
    the scene is lost) is the smaller red one."""
    def button(name, pos, art, action, side):
        return obj(name, pos, [sprite(art, 452, size=[side, side]), box2d((side, side)), tap(action, "..")])
    return board_popup("BackPopup", "common/popup_board_small", [
        text("Question", [0, 0.7], "Leave the laundry?", 0.32, 453, box=[3.7, 1.2]),
        button("NoBtn", [-0.8, -0.55], "common/button_resume", "MovePopupBack", 1.4),
        button("YesBtn", [1.25, -0.65], "common/button_exit", "back", 0.9),
    ], [{"type": "LeaveQuestion", "controller": controller},
        back_key(".", "MovePopupBack", enabled=False, modal=True)], z=z)


def back_arrow(pos, target, message="MoveBackPopupDown", name="backBtn"):
    """The orange back arrow: it opens the leave question, and so does the back key while no
    pop-up is up (the arrow is drawn below every pop-up, so theirs take the key first). It is
    drawn above some pop-ups' dim, so it greys while one keeps taps from it."""
    return obj(name, pos, [sprite("common/button_back", 401, size=[0.9, 0.9]), box2d((0.9, 0.9)),
                           tap(message, target), back_key(target, message), {"type": "GreyWhenOff"}])
