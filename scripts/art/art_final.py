from lib import *
from art_common import coin_shape


def ribbon(w, h, col, col2):
    """Blank title banner with folded tails, drawn into a w x h box."""
    m = h * 0.25
    o = path(f"M{f(w * 0.02)},{f(h * 0.3)} L{f(w * 0.13)},{f(h * 0.22)} L{f(w * 0.13)},{f(h * 0.86)} "
             f"L{f(w * 0.02)},{f(h * 0.94)} L{f(w * 0.07)},{f(h * 0.62)} Z", col2, 6)
    o += path(f"M{f(w * 0.98)},{f(h * 0.3)} L{f(w * 0.87)},{f(h * 0.22)} L{f(w * 0.87)},{f(h * 0.86)} "
              f"L{f(w * 0.98)},{f(h * 0.94)} L{f(w * 0.93)},{f(h * 0.62)} Z", col2, 6)
    o += path(f"M{f(w * 0.1)},{f(m)} Q{f(w / 2)},{f(m - h * 0.22)} {f(w * 0.9)},{f(m)} V{f(h * 0.8)} "
              f"Q{f(w / 2)},{f(h * 0.58)} {f(w * 0.1)},{f(h * 0.8)} Z", col, 7)
    o += path(f"M{f(w * 0.13)},{f(m + 12)} Q{f(w / 2)},{f(m - h * 0.22 + 12)} {f(w * 0.87)},{f(m + 12)}", "none", 4,
              stroke="#ffffff", extra='opacity="0.5" stroke-dasharray="10 10"')
    return o


def board():
    o = rect(8, 70, 744, 482, 56, P["gold"], 8)
    o += rect(38, 100, 684, 422, 38, P["cream"], 4, stroke=P["gold2"])
    for x, y in ((38, 100), (722, 100), (38, 522), (722, 522)):
        o += path(rounded_star_path(x, y, 26, 12), P["yellow"], 5)
    o += g(ribbon(600, 150, P["red"], P["red2"]), "translate(80 -6)")
    svg("final/reward_board", 760, 560, "reward screen board: golden frame with corner stars and a blank red "
        "title ribbon on top (ribbon centre at 0,+2.24 units)", o)
    svg("final/ribbon", 600, 140, "blank red title banner (for a 'well done' text; text centre at 0,+0.12)", ribbon(600, 140, P["red"],
                                                                                        P["red2"]))


def star():
    o = path(rounded_star_path(110, 114, 102, 50), P["yellow"], 8)
    o += path(rounded_star_path(110, 114, 80, 38), "none", 5, stroke="#ffffff", extra='opacity="0.5"')
    o += eyes_open(110, 108, 1.9, 10)
    o += circle(80, 128, 9, P["cheek"], 0, extra='opacity="0.85"') + circle(140, 128, 9, P["cheek"], 0,
                                                                           extra='opacity="0.85"')
    o += path("M96,128 Q110,144 124,128", "none", 5)
    svg("final/big_star", 220, 220, "big smiling yellow star", o)


def trophy():
    o = path("M52,50 Q10,50 14,86 Q20,120 66,124", "none", 20) + \
        path("M52,50 Q10,50 14,86 Q20,120 66,124", "none", 10, stroke=P["gold"])
    o += path("M168,50 Q210,50 206,86 Q200,120 154,124", "none", 20) + \
        path("M168,50 Q210,50 206,86 Q200,120 154,124", "none", 10, stroke=P["gold"])
    o += rect(72, 194, 76, 22, 8, P["gold2"], 6) + rect(54, 212, 112, 38, 12, P["brown"], 6)
    o += rect(78, 224, 64, 14, 5, P["yellow"], 0)
    o += rect(98, 150, 24, 50, 8, P["gold"], 6)
    o += path("M44,26 H176 V70 Q176,160 110,164 Q44,160 44,70 Z", P["gold"], 7)
    o += rect(40, 16, 140, 20, 10, P["yellow"], 6)
    o += path(rounded_star_path(110, 88, 34, 16), "#fff3a0", 5, stroke=P["gold2"])
    o += path("M62,44 V76 Q62,116 84,138", "none", 9, stroke="#ffffff", extra='opacity="0.45"')
    svg("final/trophy", 220, 260, "golden trophy cup with a star", o)


def coins():
    o = circle(70, 70, 70, "url(#cg)", 0) + coin_shape(70, 70, 46)
    o += path("M0,-12 Q2,-2 12,0 Q2,2 0,12 Q-2,2 -12,0 Q-2,-2 0,-12 Z", "#ffffff", 0,
              extra='transform="translate(108 34)"')
    svg("final/coin_big", 140, 140, "large shining coin for the level-complete coin rain",
        o, radial("cg", [(0, "#fff6a8", 0.9), (0.6, "#ffd23f", 0.35), (1, "#ffd23f", 0)]))
    o = ""
    for i, (x, y, w, h, r, col) in enumerate(((8, 6, 12, 22, 20, P["red"]), (28, 4, 14, 14, 0, P["blue"]),
                                             (30, 28, 10, 18, -30, P["green"]), (6, 32, 16, 10, 10, P["yellow"]))):
        o += g(rect(x, y, w, h, 3, col, 0), f"rotate({r} {x + w / 2} {y + h / 2})")
    svg("final/confetti", 48, 48, "four confetti pieces (particle texture)", o)


# ---------------------------------------------------------------- the final scene: put the laundry away
from art_common import darker

W = "#ffffff"


def folded_base(fill, lines=True):
    """A folded garment seen from the front, in a 120x120 box: the top layer over a lower fold."""
    o = ellipse(60, 104, 44, 7, "#000000", 0, extra='opacity="0.12"')
    o += rect(14, 50, 92, 48, 12, darker(fill, 0.86), 5)
    o += rect(18, 34, 84, 52, 12, fill, 5)
    if lines:
        o += path("M24,86 Q60,92 96,86", "none", 3, stroke=darker(fill, 0.8))
    return o


def folded(kind, fill, acc):
    o = folded_base(fill)
    d = darker(fill, 0.72)
    if kind == "shirt":
        o += path("M44,34 L60,52 L76,34 Z", fill, 4) + path("M44,34 L54,46 L60,40 M76,34 L66,46 L60,40", "none", 4)
        for y in (58, 70, 80):
            o += circle(60, y, 3.2, acc, 0)
        o += rect(70, 58, 14, 12, 3, "none", 3, stroke=acc)
    elif kind == "tshirt":
        o += path("M44,34 Q60,50 76,34", "none", 4, stroke=d)
        o += path(rounded_star_path(60, 62, 15, 7), acc, 4)
    elif kind == "sweater":
        o += path("M46,34 Q60,46 74,34", acc, 4)
        o += rect(18, 72, 84, 14, 0, acc, 0) + line(18, 72, 102, 72, OL, 3)
        for x in range(26, 100, 8):
            o += line(x, 74, x, 84, d, 2.5)
        o += path("M36,54 L44,62 L52,54 L60,62 L68,54 L76,62 L84,54", "none", 3.5, stroke=W)
    elif kind == "jeans":
        o += rect(18, 34, 84, 12, 6, darker(fill, 0.9), 4) + circle(60, 40, 3, acc, 0)
        o += line(60, 46, 60, 86, acc, 3)
        o += path("M28,48 Q34,60 46,58 M92,48 Q86,60 74,58", "none", 3, stroke=acc)
        o += path("M26,50 V82 M94,50 V82", "none", 2.5, stroke=acc, extra='stroke-dasharray="5 5"')
    elif kind == "shorts":
        o += rect(18, 34, 84, 13, 6, acc, 4)
        o += line(60, 47, 60, 86, d, 3) + path("M30,50 L26,80 M90,50 L94,80", "none", 3, stroke=d)
    elif kind == "skirt":
        o += rect(18, 34, 84, 12, 6, acc, 4)
        for x in (32, 46, 60, 74, 88):
            o += line(x, 48, x, 84, d, 3)
    elif kind == "dress":
        o += rect(40, 34, 40, 10, 5, acc, 4)
        for x, y in ((32, 58), (52, 70), (74, 58), (90, 76), (40, 80), (64, 54)):
            o += circle(x, y, 4.5, W, 0, extra='opacity="0.85"')
    elif kind == "pyjamas":
        for x in range(28, 100, 14):
            o += path(f"M{x},36 L{x - 8},84", "none", 5, stroke=acc)
        o += rect(18, 34, 84, 52, 12, "none", 5)
        o += circle(60, 54, 8, P["yellow"], 3.5)
    elif kind == "hoodie":
        o += ellipse(60, 38, 20, 9, darker(fill), 4)
        o += line(54, 44, 52, 64, acc, 3.5) + line(66, 44, 68, 64, acc, 3.5)
        o += circle(52, 66, 3.5, acc, 0) + circle(68, 66, 3.5, acc, 0)
        o += path("M40,72 H80 L84,86 H36 Z", darker(fill, 0.88), 3.5)
    elif kind == "towel":
        o += rect(18, 58, 84, 14, 0, acc, 0) + line(18, 58, 102, 58, OL, 3) + line(18, 72, 102, 72, OL, 3)
        o += path("M24,44 Q60,50 96,44", "none", 3, stroke=darker(fill, 0.85))
    elif kind == "vest":
        # A folded vest: its two straps and the round neck on top.
        o += path("M40,34 V50 M80,34 V50", "none", 7, stroke=darker(fill, 0.9))
        o += path("M40,34 V50 M80,34 V50", "none", 3.5, stroke=acc)
        o += path("M44,50 Q60,64 76,50", "none", 4, stroke=d)
        o += line(18, 78, 102, 78, acc, 3)
    elif kind == "cap":
        # A cap lies as it is: dome and peak, no fold underneath.
        o = ellipse(60, 104, 44, 7, "#000000", 0, extra='opacity="0.12"')
        o += path("M22,80 Q22,34 60,34 Q98,34 98,80 Z", fill, 5)
        o += path("M60,34 V80 M40,40 Q34,60 36,80 M80,40 Q86,60 84,80", "none", 3, stroke=darker(fill, 0.8))
        o += path("M14,80 H106 Q112,92 96,94 H24 Q8,92 14,80 Z", acc, 5)
        o += circle(60, 33, 5, acc, 3.5)
    elif kind == "scarf":
        # A rolled scarf: no fold underneath, fringes at both ends.
        o = ellipse(60, 104, 44, 7, "#000000", 0, extra='opacity="0.12"')
        o += rect(12, 52, 96, 34, 16, fill, 5)
        for x in (30, 48, 66, 84):
            o += rect(x, 52, 8, 34, 0, acc, 0)
        o += rect(12, 52, 96, 34, 16, "none", 5)
        o += circle(60, 42, 22, fill, 5) + circle(60, 42, 12, "none", 4, stroke=d) + circle(60, 42, 4, d, 0)
        for x in range(16, 40, 6):
            o += line(x, 86, x - 2, 98, acc, 3)
        for x in range(84, 108, 6):
            o += line(x, 86, x + 2, 98, acc, 3)
    elif kind == "socks":
        o = ellipse(60, 104, 44, 7, "#000000", 0, extra='opacity="0.12"')
        for cx, col in ((40, fill), (80, acc)):
            o += circle(cx, 70, 26, col, 5)
            o += path(f"M{cx - 16},{70 - 10} Q{cx},{70 - 22} {cx + 16},{70 - 10}", "none", 3.5, stroke=darker(col))
            o += path(f"M{cx - 18},{70 + 4} Q{cx},{70 - 8} {cx + 18},{70 + 4}", "none", 3.5, stroke=darker(col))
            o += shine(cx - 10, 56, 6, 3.5, -30, 0.55)
    return o


# Name, kind, colour, accent, description. The final scene's items and slots take these names:
# the twelve clothes of the wash (its toys stay on the toy shelf).
FOLDED = [
    ("shirt", "shirt", W, P["sky"], "folded white shirt"),
    ("tshirt", "tshirt", P["red"], P["yellow"], "folded red t-shirt with a star"),
    ("pants", "jeans", W, P["sky"], "folded white trousers"),
    ("jeans", "jeans", P["blue"], P["sky2"], "folded blue jeans"),
    ("shorts", "shorts", P["orange"], P["yellow"], "folded orange shorts"),
    ("skirt", "skirt", P["yellow"], P["orange"], "folded yellow skirt"),
    ("dress", "dress", P["green"], P["yellow"], "folded green dress with dots"),
    ("vest", "vest", W, P["sky"], "folded white vest"),
    ("hoodie", "hoodie", P["purple"], W, "folded purple hoodie"),
    ("towel", "towel", W, P["sky"], "folded white towel with a blue stripe"),
    ("socks", "socks", W, W, "two rolled white socks"),
    ("cap", "cap", W, P["sky"], "white cap"),
]


def folded_items():
    for name, kind, fill, acc, desc in FOLDED:
        svg("final/folded_" + name, 120, 120, desc + " (final-scene item and slot)", folded(kind, fill, acc))


def wardrobe():
    """Open wardrobe, 520x600 px drawn at 5.2x6.0 units: four shelves of three places; place
    centres at x 105, 260, 415 and y 95, 230, 365, 500 px."""
    wood, wood2, back = "#e0a86a", "#b97a45", P["cream"]
    o = rect(30, 578, 40, 14, 4, wood2, 4) + rect(450, 578, 40, 14, 4, wood2, 4)
    o += rect(6, 18, 508, 566, 30, wood, 7)
    o += path("M40,20 Q260,-14 480,20 Z", wood2, 6)
    o += path(rounded_star_path(260, 10, 16, 7.5), P["yellow"], 4)
    o += rect(24, 32, 472, 536, 18, back, 5)
    for y in (162, 297, 432):
        o += rect(20, y - 6, 480, 14, 5, wood2, 4)
    for x in (182, 337):
        o += rect(x - 4, 34, 8, 530, 3, darker(back, 0.9), 0)
    # Soft light along the back wall of each shelf.
    for y in (36, 171, 306, 441):
        o += rect(30, y, 460, 10, 4, W, 0, extra='opacity="0.5"')
    o += rect(30, 30, 14, 540, 7, W, 0, extra='opacity="0.35"')
    svg("final/wardrobe", 520, 600, "open wardrobe with four shelves of three places", o)


def slot_outline():
    o = rect(6, 6, 108, 108, 22, W, 0, extra='opacity="0.55"')
    o += rect(6, 6, 108, 108, 22, "none", 5, stroke=P["gold2"], extra='stroke-dasharray="12 9"')
    svg("final/slot_outline", 120, 120, "dashed place for an item on a shelf", o)


def mat():
    o = rect(6, 6, 468, 578, 40, P["sky2"], 7)
    o += rect(24, 24, 432, 542, 28, "none", 4, stroke=W, extra='stroke-dasharray="14 10"')
    for x, y in ((70, 60), (410, 60), (70, 530), (410, 530)):
        o += path(rounded_star_path(x, y, 16, 7.5), W, 0, extra='opacity="0.8"')
    svg("final/mat", 480, 590, "soft blue folding mat where the folded clothes wait", o)


def toy_shelf():
    """100x580 px drawn at 1.0x5.8 units; the boards' tops at y 170, 360 and 550 px."""
    wood, wood2 = "#e0a86a", "#b97a45"
    o = rect(6, 8, 12, 566, 5, wood2, 4) + rect(82, 8, 12, 566, 5, wood2, 4)
    for y in (170, 360, 550):
        o += rect(2, y, 96, 16, 6, wood, 4.5)
    svg("final/toy_shelf", 100, 580, "narrow toy shelf with three boards", o)


def main():
    board()
    star()
    trophy()
    coins()
    folded_items()
    wardrobe()
    slot_outline()
    mat()
    toy_shelf()


if __name__ == "__main__":
    run(main)
