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
