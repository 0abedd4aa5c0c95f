from lib import *
from art_common import darker
from art_start_home import cloud, flower
from art_wash import cloth, tshirt

W = 1280
H = 720


# ---------------------------------------------------------------- backgrounds
def garden():
    """Sunny garden: sky, clouds, two hills, grass with flowers (no line, no sun)."""
    o = rect(0, 0, W, H, 0, "url(#sky)", 0)
    # Clouds keep to the strip of sky above the lines, clear of the coin bar, the top buttons and
    # the sun's resting place, so none sits behind or among the hung clothes.
    o += cloud(420, 62, 0.55) + cloud(800, 58, 0.6) + cloud(960, 100, 0.42)
    o += path("M0,470 Q260,360 600,450 Q900,530 1280,420 V720 H0 Z", "#9be08f", 0)
    o += path("M0,560 Q380,480 720,560 Q1020,620 1280,540 V720 H0 Z", P["green"], 0)
    o += path("M0,640 Q640,600 1280,640 V720 H0 Z", P["green2"], 0, extra='opacity="0.35"')
    for x, y, col, s in ((70, 610, P["pink"], 0.9), (250, 660, P["yellow"], 1), (470, 630, P["purple"], 0.8),
                         (820, 660, P["red"], 1), (1030, 620, P["orange"], 0.9), (1210, 660, P["pink"], 1)):
        o += flower(x, y, col, s)
    for x, y in ((160, 540), (690, 520), (1120, 560), (380, 700), (940, 700)):
        o += path(f"M{x},{y} q6,-18 12,0 q6,-14 12,0", "none", 4, stroke=P["green2"])
    return o


SKY = linear("sky", [(0, "#6cc2ff", 1), (1, "#dff4ff", 1)])


def backgrounds():
    svg("drying/bg", W, H, "drying scene and catch game background: sunny sky with clouds, green hills, "
        "grass and flowers (no sun, no washing line)", garden(), SKY)
    o = rect(0, 0, W, H, 0, "#fff7e6", 0)
    for i in range(12):
        a = math.radians(i * 30)
        o += path(f"M640,330 L{f(640 + 900 * math.cos(a - 0.12))},{f(330 + 900 * math.sin(a - 0.12))} "
                  f"L{f(640 + 900 * math.cos(a + 0.12))},{f(330 + 900 * math.sin(a + 0.12))} Z", "#ffe9b8", 0)
    svg("drying/loading_bg", W, H, "loading screen of the catch game: warm cream backdrop with soft sun rays "
        "from (0,+0.3)", o)


# ---------------------------------------------------------------- washing line
LINE_A, LINE_B = 2.05, 0.35  # world y of the two lines (scene centre at 0)


def rope_y(x, y_units, sag=14):
    """Pixel y of a line at pixel x (posts at x=50 and 1230)."""
    t = (x - 50) / 1180
    return 360 - y_units * 100 + sag * 4 * t * (1 - t)


def lines():
    o = ""
    for x in (50, 1230):
        o += rect(x - 11, 130, 22, 520, 10, P["brown"], 5)
        o += rect(x - 20, 636, 40, 20, 8, P["brown2"], 5)
        o += rect(x - 30, 120, 60, 22, 10, P["brown2"], 5)
        o += rect(x - 30, 290, 60, 18, 9, P["brown2"], 5)
    for yu in (LINE_A, LINE_B):
        d = f"M50,{f(rope_y(50, yu))} Q640,{f(rope_y(640, yu) + 14)} 1230,{f(rope_y(1230, yu))}"
        o += path(d, "none", 7) + path(d, "none", 3, stroke="#ffffff")
    svg("drying/lines", W, H, "two washing lines between two wooden posts (full-screen overlay, transparent); "
        f"the lines run at y {LINE_A} and {LINE_B} units, posts at x -5.9 and +5.9", o)


def peg():
    o = rect(6, 2, 16, 44, 6, P["orange"], 4) + rect(9, 20, 10, 8, 3, P["gold2"], 0)
    o += line(14, 6, 14, 18, "#ffffff", 3, 'opacity="0.6"')
    svg("drying/peg", 28, 48, "wooden clothes peg (orange), seen from the front", o)


def drips():
    for n, shift in ((1, 0), (2, 14)):
        o = ""
        for x, y, r in ((20, 10 + shift, 6), (50, 24 + shift, 7), (80, 6 + shift, 5), (36, 44 - shift, 5),
                        (66, 52 - shift, 6)):
            o += path(f"M{x},{y - r * 1.8} Q{x + r},{y} {x},{y + r} Q{x - r},{y} {x},{y - r * 1.8} Z", P["sky"], 3,
                      stroke=P["blue2"])
            o += circle(x - r * 0.3, y, r * 0.25, "#ffffff", 0)
        svg(f"drying/drip{n}", 100, 70, f"water drops falling from a wet cloth (frame {n} of 2)", o)


def sun():
    o = circle(90, 90, 72, P["yellow"], 6) + circle(90, 90, 58, "#ffe066", 0)
    o += eyes_open(90, 80, 1.6, 11)
    o += circle(58, 102, 9, P["cheek"], 0, extra='opacity="0.8"') + circle(122, 102, 9, P["cheek"], 0,
                                                                          extra='opacity="0.8"')
    o += path("M72,106 Q90,124 108,106", "none", 5)
    o += shine(60, 52, 16, 8, -35, 0.6)
    svg("drying/sun", 180, 180, "smiling sun face", o)
    r = ""
    for i in range(12):
        a = math.radians(i * 30)
        c, s = math.cos(a), math.sin(a)
        r += path(f"M{f(150 + 82 * c - 16 * s)},{f(150 + 82 * s + 16 * c)} L{f(150 + 140 * c)},{f(150 + 140 * s)} "
                  f"L{f(150 + 82 * c + 16 * s)},{f(150 + 82 * s - 16 * c)} Z", P["gold"], 5)
    svg("drying/sun_rays", 300, 300, "ring of twelve sun rays (goes behind drying/sun, same centre)", r)


# ---------------------------------------------------------------- catch game
PIECE_LEN = 24.0  # units
ITEM_GAP = 4.0


def rope_piece():
    w = int(PIECE_LEN * 100) + 40
    o = ""
    d = f"M0,30 H{w}"
    o += path(d, "none", 8) + path(d, "none", 3.5, stroke="#ffffff")
    for k in range(6):
        x = 20 + (1.5 + k * ITEM_GAP) * 100
        o += rect(x - 8, 14, 16, 40, 6, P["orange"], 4)
    svg("drying/rope_piece", w, 60, f"piece of the catch game's line: a rope {PIECE_LEN:g} units long (+0.2 "
        "overlap each end) with six orange pegs, 3 units apart from 1.5 units in", o)


def end_post():
    o = rect(34, 60, 22, 420, 10, P["brown"], 5) + rect(20, 470, 50, 20, 8, P["brown2"], 5)
    o += path("M56,66 L150,96 L56,128 Z", P["red"], 5) + circle(45, 56, 12, P["gold"], 4)
    o += path("M66,82 L112,96", "none", 4, stroke="#ffffff", extra='opacity="0.6"')
    svg("drying/end_post", 160, 500, "end post of the catch game's line with a red flag (the finish)", o)
    o = rect(70, 60, 22, 420, 10, P["brown"], 5) + rect(56, 470, 50, 20, 8, P["brown2"], 5)
    o += circle(81, 56, 12, P["gold"], 4)
    svg("drying/start_post", 160, 500, "start post of the catch game's line (plain wooden post)", o)


def arrow_down(x1, y1, x2, y2):
    d = f"M{x1},{y1} Q{x2 + 80},{(y1 + y2) / 2 - 40} {x2},{y2}"
    o = path(d, "none", 16) + path(d, "none", 8, stroke="#ffffff", extra='stroke-dasharray="2 16"')
    o += poly([(x2 - 26, y2 - 30), (x2 + 20, y2 - 20), (x2 - 4, y2 + 18)], P["orange"], 5)
    return o


def hand(x, y, s=1.0):
    o = rect(47, 38, 24, 80, 12, P["skin"], 5)
    o += path("M40,96 Q40,80 52,80 H100 Q116,80 116,100 V132 Q116,156 92,156 H64 Q40,156 40,132 Z", P["skin"], 5)
    for xx in (72, 88, 104):
        o += rect(xx - 8, 74, 18, 36, 9, P["skin"], 5)
    o += path("M44,108 Q24,100 20,116 Q18,128 40,138", P["skin"], 5)
    return g(o, f"translate({x} {y}) scale({s}) translate(-59 -38)")


def instructions():
    for n, col, item, desc in ((1, P["sky"], cloth("white_shirt", False, 150, 140, 1.05), "white shirt"),
                               (2, P["pink"], g(tshirt(P["red"], P["yellow"]), "translate(87 77) scale(1.05)"),
                                "red t-shirt")):
        o = rect(8, 8, 604, 364, 48, "#ffffff", 7) + rect(24, 24, 572, 332, 36, darker(col, 1.0), 0,
                                                           extra='opacity="0.35"')
        o += path("M40,80 H260", "none", 6) + rect(138, 62, 20, 36, 6, P["orange"], 4)
        o += item
        o += arrow_down(230, 150, 430, 230)
        o += ellipse(470, 250, 108, 28, col, 6) + ellipse(470, 253, 92, 19, darker(col, 0.55), 0)
        o += path("M364,252 Q470,290 576,252 L556,340 Q470,356 384,340 Z", col, 6)
        o += path("M364,252 Q470,290 576,252", "none", 12) + path("M364,252 Q470,290 576,252", "none", 5,
                                                                  stroke="#ffffff")
        o += hand(200, 176, 0.8)
        svg(f"drying/catch_hint{n}", 620, 380, f"catch game instruction: a {desc} taken off the line and "
            "dragged down into a basket by a hand (no text)", o)


def panels():
    o = rect(6, 6, 248, 88, 40, P["gold"], 6) + rect(18, 16, 224, 68, 30, P["cream"], 3, stroke=P["gold2"])
    o += path(rounded_star_path(56, 50, 30, 14), P["yellow"], 5)
    svg("drying/score_panel", 260, 100, "score panel: golden pill with a star at the left; the number goes at "
        "(+0.25, 0)", o)
    o = circle(110, 110, 100, P["green"], 7) + circle(110, 104, 88, "#8ee08f", 0)
    o += path("M84,64 L154,106 L84,148 Z", "#ffffff", 7)
    svg("drying/play_big", 220, 220, "big green play button (start the catch game)", o)


def main():
    backgrounds()
    lines()
    peg()
    drips()
    sun()
    rope_piece()
    end_post()
    instructions()
    panels()


if __name__ == "__main__":
    run(main)
