# Building blocks of the scene generators (scripts/gen-*-scene): components and objects as the
# scene loader reads them.


def sprite(name, order, **kw):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    c.update(kw)
    return c


def box(size, trigger=False, enabled=True, center=None):
    c = {"type": "BoxCollider", "size": [size[0], size[1], 1], "isTrigger": trigger}
    if center: c["center"] = center
    if not enabled: c["enabled"] = False
    return c


def box2d(size, trigger=False):
    return {"type": "BoxCollider2D", "size": list(size), "isTrigger": trigger}


def tap(action_up, target, action_down="", enabled=True, item=0):
    c = {"type": "TapButton", "targetObject": target, "ActionUp": action_up}
    if action_down: c["ActionDown"] = action_down
    if item: c["itemNumber"] = item
    if not enabled: c["enabled"] = False
    return c


def audio(clip, loop=False, volume=1.0):
    c = {"type": "AudioSource", "clip": clip}
    if loop: c["loop"] = True
    if volume != 1.0: c["volume"] = volume
    return c


def order_switch(down, up):
    return {"type": "ChangeOrder", "OrderOnDown": down, "OrderOnUp": up, "enabled": False}


def posscr(initial, target):
    return {"type": "PositionScr", "initialPosition": list(initial), "targetPosition": list(target)}


def obj(name, pos=None, comps=None, children=None, **kw):
    o = {"name": name}
    if pos is not None: o["pos"] = list(pos)
    o.update(kw)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def text(name, pos, s, size, order, color="#6b3a00"):
    return obj(name, pos, [{"type": "TextMesh", "text": s, "fontSize": size, "color": color, "align": 1,
                            "sortingOrder": order}])


def write_scene(path, name, objects):
    import json
    with open(path, "w") as f:
        json.dump({"name": name, "objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", path)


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
    def button(name, pos, art, action):
        return obj(name, pos, [sprite(art, 452, size=[1.1, 1.1]), box2d((1.1, 1.1)), tap(action, "..")])
    return board_popup("BackPopup", "common/popup_board_small", [
        text("Question", [0, 0.7], "Leave the laundry?", 0.32, 453),
        button("YesBtn", [-1.0, -0.6], "common/button_ok", "back"),
        button("NoBtn", [1.0, -0.6], "common/button_close", "MovePopupBack"),
    ], [{"type": "LeaveQuestion", "controller": controller},
        back_key(".", "MovePopupBack", enabled=False, modal=True)], z=z)


def back_arrow(pos, target, message="MoveBackPopupDown", name="backBtn"):
    """The orange back arrow: it opens the leave question, and so does the back key while no
    pop-up is up (the arrow is drawn below every pop-up, so theirs take the key first)."""
    return obj(name, pos, [sprite("common/button_back", 401, size=[0.9, 0.9]), box2d((0.9, 0.9)),
                           tap(message, target), back_key(target, message)])
