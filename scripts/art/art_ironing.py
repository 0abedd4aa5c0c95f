# Sprites of the ironing and folding scene (assets/sprites/ironing/).
from lib import *
import colorsys

from art_common import darker
import art_wash as wash

W = "#ffffff"
WA = wash.WA
BOX = 240  # every cloth look shares one 240x240 canvas, so swapping looks keeps the cloth in place

# name -> (drawer taking fill and accent, fill, accent, description, fold steps)
# Fold steps are the swipe directions, in order; their looks are drawn from the cloth's colours.
CLOTHES = [
    ("white_shirt", lambda a, b: wash.shirt(a, b), W, WA, "white button shirt", ["left", "right", "up"]),
    ("white_towel", lambda a, b: wash.towel(a, b), W, P["sky"], "white towel", ["left", "up"]),
    ("white_socks", lambda a, b: wash.socks(a, b), W, P["sky"], "pair of white socks", ["right"]),
    ("red_tshirt", lambda a, b: wash.tshirt(a, b), P["red"], P["yellow"], "red t-shirt with a star",
     ["left", "right", "up"]),
    ("blue_jeans", lambda a, b: wash.pants(a, b, True), P["blue"], P["sky2"], "blue jeans", ["left", "up"]),
    ("green_dress", lambda a, b: wash.dress(a, b), P["green"], P["yellow"], "green dress with dots",
     ["right", "left", "up"]),
    ("purple_hoodie", lambda a, b: wash.hoodie(a, b), P["purple"], W, "purple hoodie", ["left", "right", "up"]),
    ("white_pants", lambda a, b: wash.pants(a, b), W, WA, "white trousers", ["right", "up"]),
    ("yellow_skirt", lambda a, b: wash.skirt(a, b), P["yellow"], P["orange"], "yellow skirt", ["left", "up"]),
    ("white_vest", lambda a, b: wash.vest(a, b), W, WA, "white vest", ["right", "left"]),
    ("orange_shorts", lambda a, b: wash.shorts(a, b), P["orange"], P["yellow"], "orange shorts", ["left", "up"]),
    ("white_cap", lambda a, b: wash.cap(a, b), W, P["sky"], "white cap", ["up"]),
]
# The flat outline each cloth is folded from (in the 240 canvas): left, top, right, bottom.
FLAT = (22, 26, 218, 222)


def damp(c):
    """The colour soaked: its own hue, darker and deeper, with a little of the water's blue (more
    on pale cloth). Mixing a strong colour with grey-blue would dull it: a yellow turned brown."""
    r, gg, b = (int(c[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, gg, b)
    r, gg, b = colorsys.hsv_to_rgb(h, min(1.0, s + 0.06), v * 0.95)
    k = 0.06 + 0.24 * (1 - s)
    t = (0x6f / 255, 0x9f / 255, 0xc8 / 255)
    return "#%02x%02x%02x" % tuple(round((x * (1 - k) + w * k) * 255) for x, w in zip((r, gg, b), t))


def garment(draw, fill, acc):
    return g(draw(fill, acc), "scale(2)")


def creases(name, col, sw=3.2):
    o = ""
    for i, (x, y, r) in enumerate(wash.SPOTS[name]):
        x, y = 2 * x, 2 * y
        k = 9 + r * 0.6
        o += path(f"M{f(x - k)},{f(y - 2)} Q{f(x - k / 2)},{f(y - 7)} {f(x)},{f(y)} T{f(x + k)},{f(y - 2)}",
                  "none", sw, stroke=col)
        o += path(f"M{f(x - k * 0.7)},{f(y + 7)} Q{f(x)},{f(y + 2)} {f(x + k * 0.6)},{f(y + 8)}", "none",
                  sw * 0.8, stroke=col, extra='opacity="0.8"')
    return o


def drops(name):
    o = ""
    for i, (x, y, r) in enumerate(wash.SPOTS[name]):
        x, y = 2 * x + 8, 2 * y - 10
        o += path(f"M{f(x)},{f(y - 9)} Q{f(x + 6)},{f(y)} {f(x)},{f(y + 4)} Q{f(x - 6)},{f(y)} {f(x)},{f(y - 9)} Z",
                  P["sky2"], 2.2, stroke=P["blue2"], extra='opacity="0.9"')
    return o


def sparkle(x, y, r, col="#ffffff"):
    return path(f"M{f(x)},{f(y - r)} Q{f(x + r * 0.2)},{f(y - r * 0.2)} {f(x + r)},{f(y)} Q{f(x + r * 0.2)},"
                f"{f(y + r * 0.2)} {f(x)},{f(y + r)} Q{f(x - r * 0.2)},{f(y + r * 0.2)} {f(x - r)},{f(y)} "
                f"Q{f(x - r * 0.2)},{f(y - r * 0.2)} {f(x)},{f(y - r)} Z", col, 0)


def motif(cx, cy, acc, s):
    return path(rounded_star_path(cx, cy, 16 * s, 7.5 * s), acc, 3.5)


def folded(fill, acc, box, flaps):
    """A neatly folded cloth: the folded outline, its fold flaps and dashed fold lines."""
    l, t, r, b = box
    dark = darker(fill, 0.94)
    o = rect(l, t, r - l, b - t, 14, fill, 6)
    for side in flaps:
        if side == "left":
            o += rect(l + 3, t + 3, 16, b - t - 6, 8, dark, 0) + line(l + 20, t + 8, l + 20, b - 8, darker(fill, 0.7),
                                                                      3, 'stroke-dasharray="7 6"')
        elif side == "right":
            o += rect(r - 19, t + 3, 16, b - t - 6, 8, dark, 0) + line(r - 20, t + 8, r - 20, b - 8,
                                                                       darker(fill, 0.7), 3, 'stroke-dasharray="7 6"')
        else:
            o += rect(l + 3, b - 19, r - l - 6, 16, 8, dark, 0) + line(l + 8, b - 20, r - 8, b - 20,
                                                                       darker(fill, 0.7), 3, 'stroke-dasharray="7 6"')
    o += rect(l, t, r - l, b - t, 14, "none", 6)
    s = min(1.0, (r - l) / 110, (b - t) / 110)
    o += motif((l + r) / 2, (t + b) / 2, acc, max(0.6, s))
    o += shine(l + (r - l) * 0.3, t + 16, (r - l) * 0.18, 6, -8, 0.5)
    return o


def fold_looks(fill, acc, steps):
    l, t, r, b = FLAT
    looks, flaps = [], []
    for d in steps:
        w, h = r - l, b - t
        if d == "left":
            l += w * 0.28
        elif d == "right":
            r -= w * 0.28
        else:
            b -= h * 0.45
        flaps.append(d)
        looks.append(folded(fill, acc, (l, t, r, b), flaps))
    return looks


def rolled_socks(fill, acc):
    """Socks are not folded like a sheet: the pair is rolled into two balls, as in the wardrobe."""
    o = ellipse(120, 196, 88, 12, "#000000", 0, extra='opacity="0.12"')
    for cx in (78, 162):
        o += circle(cx, 132, 46, fill, 6)
        for dy in (-18, 4):
            o += path(f"M{cx - 32},{132 + dy} Q{cx},{132 + dy - 22} {cx + 32},{132 + dy}", "none", 6, stroke=acc)
        o += shine(cx - 16, 108, 12, 6, -30, 0.55)
    return [o]


def clothes():
    for name, draw, fill, acc, desc, steps in CLOTHES:
        smooth = garment(draw, fill, acc)
        smooth += shine(84, 70, 26, 9, -30, 0.5)
        for x, y, r in ((74, 150, 9), (170, 96, 7), (150, 176, 6)):
            smooth += sparkle(x, y, r, P["yellow"] if fill == W else "#ffffff")
        svg(f"ironing/cloth_{name}", BOX, BOX, f"{desc}, ironed smooth with a shine (the look the iron reveals)",
            smooth)
        dry = garment(draw, fill, acc) + creases(name, darker(fill, 0.62), 4)
        svg(f"ironing/cloth_{name}_dry", BOX, BOX, f"{desc}, dry and crumpled with creases", dry)
        wet = garment(draw, damp(fill), damp(acc)) + creases(name, darker(damp(fill), 0.76), 4.4)
        wet += drops(name)
        svg(f"ironing/cloth_{name}_wet", BOX, BOX, f"{desc}, damp from the spray: darker, creased, with drops; "
            "fades in over the dry look", wet)
        looks = rolled_socks(fill, acc) if name == "white_socks" else fold_looks(fill, acc, steps)
        for k, look in enumerate(looks, start=1):
            svg(f"ironing/cloth_{name}_fold{k}", BOX, BOX, f"{desc} after fold step {k} ({steps[k - 1]})", look)


def board():
    o = ""
    for x1, x2 in ((250, 560), (560, 250)):
        o += line(x1, 230, x2, 340, P["grey3"], 12) + line(x1, 230, x2, 340, P["grey2"], 6)
    o += rect(230, 326, 100, 12, 6, P["dark"], 0) + rect(490, 326, 100, 12, 6, P["dark"], 0)
    top = "M70,40 H720 Q860,40 880,140 Q860,240 720,240 H70 Q40,240 40,210 V70 Q40,40 70,40 Z"
    o += path(top, P["grey2"], 7)
    cover = "M82,52 H716 Q842,52 860,140 Q842,228 716,228 H82 Q54,228 54,202 V78 Q54,52 82,52 Z"
    o += path(cover, P["sky2"], 0)
    for x in range(100, 840, 46):
        for y in range(78, 220, 40):
            if (x - 700) ** 2 / 170 ** 2 + (y - 140) ** 2 / 95 ** 2 < 1 or x < 700:
                o += circle(x + (y // 40 % 2) * 23, y, 5, W, 0, extra='opacity="0.85"')
    o += path(cover, "none", 4, stroke=P["sky"])
    o += path("M90,64 H700", "none", 8, stroke=W, extra='opacity="0.6"')
    o += rect(-2, 104, 46, 72, 14, P["grey3"], 6) + circle(20, 140, 9, P["grey2"], 0)
    svg("ironing/board", 900, 350, "ironing board: blue dotted cover on a grey frame, pointed end to the right, "
        "crossed legs; the cover's centre is 0.1 right of and 0.35 above the sprite centre", o)


def table():
    o = rect(20, 70, 360, 26, 12, P["brown"], 6) + rect(40, 94, 20, 110, 6, P["brown2"], 5)
    o += rect(340, 94, 20, 110, 6, P["brown2"], 5) + line(30, 80, 370, 80, "#ffffff", 4, 'opacity="0.35"')
    svg("ironing/table", 400, 210, "small wooden table where the clothes wait (top at the upper third)", o)


def iron():
    o = path("M20,118 Q30,60 96,48 H186 Q200,48 200,64 V118 Z", P["red"], 7)
    o += path("M12,120 H206 Q212,136 196,140 H22 Q6,138 12,120 Z", P["grey2"], 6)
    o += path("M30,128 H190", "none", 4, stroke=W, extra='opacity="0.7"')
    o += path("M100,48 Q104,8 140,8 H176 Q194,8 194,26 V48", "none", 16)
    o += path("M100,48 Q104,8 140,8 H176 Q194,8 194,26 V48", "none", 8, stroke=P["red2"])
    o += circle(148, 86, 13, W, 5) + line(148, 86, 148, 76, OL, 4)
    o += shine(70, 78, 22, 7, -25, 0.5)
    for x in (40, 62, 84):
        o += circle(x, 104, 3.5, OL, 0, extra='opacity="0.5"')
    svg("ironing/iron", 220, 150, "red steam iron, point to the left, soleplate at the bottom", o)
    o = circle(32, 32, 28, W, 0, extra='opacity="0.9"') + circle(20, 24, 12, W, 0)
    svg("ironing/steam_puff", 64, 64, "white steam puff (particle texture)", o)
    svg("ironing/stamp", 80, 80, "solid round stamp of the iron (sprite mask: its disc is where the smooth look "
        "shows)", circle(40, 40, 38, OL, 0))


def bottle():
    o = rect(40, 92, 84, 150, 26, P["teal"], 7)
    o += rect(52, 140, 60, 60, 14, W, 5) + path("M82,152 Q96,170 82,188 Q68,170 82,152 Z", P["sky"], 3.5)
    o += path("M58,92 L66,58 H102 L106,92 Z", P["purple"], 6)
    o += path("M66,58 L56,36 H18 Q6,36 8,48 L12,60 H40 L46,58 Z", P["purple"], 6)
    o += path("M102,66 Q130,78 122,120", "none", 9)
    o += path("M102,66 Q130,78 122,120", "none", 4, stroke=P["purple2"])
    o += rect(2, 40, 12, 14, 4, P["grey2"], 4)
    o += shine(58, 130, 8, 30, 0, 0.45)
    svg("ironing/spray_bottle", 140, 250, "teal water spray bottle, nozzle at the top left", o)
    o = ""
    for i, (x, y, r) in enumerate(((150, 60, 9), (120, 44, 7), (118, 78, 8), (90, 30, 6), (86, 60, 9),
                                   (84, 92, 6), (58, 20, 5), (54, 48, 7), (52, 78, 8), (50, 104, 5),
                                   (24, 36, 5), (22, 66, 6), (20, 96, 5))):
        o += circle(x, y, r, P["sky"], 2.5, stroke=W, extra='fill-opacity="0.8"')
    o = path("M170,50 L20,4 Q0,60 20,118 Z", P["sky2"], 0, extra='opacity="0.5"') + o
    svg("ironing/spray_mist", 180, 122, "fan of water drops from the spray nozzle (nozzle at the right edge)", o)


def hints():
    o = path("M10,60 H118 V30 L174,80 L118,130 V100 H10 Q2,80 10,60 Z", P["yellow"], 7)
    o += path("M22,72 H128", "none", 6, stroke=W, extra='opacity="0.7"')
    svg("ironing/fold_arrow", 184, 160, "fat yellow fold arrow pointing right (turn it for left and up)", o)
    hand = path("M70,40 Q70,18 86,18 Q102,18 102,40 V92 Q120,84 134,92 Q150,86 160,98 Q178,96 182,114 V150 "
                "Q182,196 140,206 H104 Q80,204 66,180 L36,132 Q30,116 44,110 Q58,106 70,122 Z", P["skin"], 6)
    hand += path("M102,96 V124 M134,94 V126 M160,100 V128", "none", 4)
    trail = ""
    for i, x in enumerate((-10, 14, 38)):
        trail += line(x - 80, 60 + i * 10, x - 30, 60 + i * 10, W, 7, 'opacity="0.9"')
    svg("ironing/swipe_hand", 260, 220, "pointing hand with white motion lines (swipe hint)",
        g(trail, "translate(80 0)") + g(hand, "translate(60 0)"))


def party():
    o = path(rounded_star_path(24, 24, 22, 10), P["yellow"], 3)
    svg("ironing/star_confetti", 48, 48, "small yellow star (the 'all smooth' burst)", o)


def bg():
    o = rect(0, 0, 1280, 720, 0, "#fff1dc", 0)
    o += rect(0, 0, 1280, 520, 0, "#ffe2ef", 0)
    for x in range(0, 1281, 80):
        o += rect(x, 0, 40, 520, 0, "#ffd3e6", 0)
    o += rect(-10, 506, 1300, 22, 0, P["pink2"], 5)
    o += rect(0, 520, 1280, 200, 0, "#f3c58d", 5)
    o += path("M0,600 H1280 M0,670 H1280 M200,520 V600 M560,520 V600 M920,520 V600 M380,600 V670 M760,600 V670 "
              "M1140,600 V670", "none", 4, stroke="#d9a268")
    o += rect(460, 40, 360, 150, 22, W, 7) + rect(476, 56, 328, 118, 12, "#9ed9ff", 0)
    o += circle(740, 96, 22, P["yellow"], 0) + path("M476,146 Q560,116 660,146 Q740,126 804,140 V174 H476 Z",
                                                    P["green"], 0)
    o += line(640, 56, 640, 174, W, 8) + rect(476, 56, 328, 118, 12, "none", 5)
    o += path("M40,150 Q300,120 420,150", "none", 5, stroke=P["brown"])
    for x, col in ((110, P["sky"]), (200, P["yellow"]), (300, P["green"])):
        o += path(f"M{x - 26},{140} H{x + 26} L{x + 20},{196} H{x - 20} Z", col, 5)
        o += rect(x - 4, 132, 8, 16, 3, P["brown2"], 3)
    o += ellipse(640, 700, 360, 20, "#000000", 0, extra='opacity="0.06"')
    svg("ironing/bg", 1280, 720, "ironing room background: pink striped wall, window, small clothesline, "
        "wooden floor", o)


def main():
    bg()
    clothes()
    board()
    table()
    iron()
    bottle()
    hints()
    party()


if __name__ == "__main__":
    run(main)
