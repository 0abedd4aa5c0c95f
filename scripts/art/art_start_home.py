from lib import *
from art_common import coin_shape, darker

DRESS = "#ff7b8a"


def limb(d, col, w=17, ow=27):
    return path(d, "none", ow) + path(d, "none", w, stroke=col)


# ---------------------------------------------------------------- mother (240x480)
def mom(pose):
    o = ""
    # hair behind the head, with a bun
    o += circle(120, 34, 25, P["hair"], 5) + circle(120, 98, 60, P["hair"], 5)
    # legs: (hip x, foot x, foot y) per leg
    legs = {"stand": ((103, 100, 452), (137, 140, 452)),
            "walk1": ((103, 90, 438), (137, 142, 454)),
            "walk2": ((103, 98, 454), (137, 150, 438))}[pose]
    for hx, fx, fy in legs:
        o += limb(f"M{hx},352 L{fx},{fy - 10}", P["skin"], 18, 28)
    for hx, fx, fy in legs:
        o += ellipse(fx, fy, 21, 12, P["red2"], 5) + shine(fx - 7, fy - 4, 6, 2.5, -10, 0.5)
    # arms: shoulder -> hand
    arms = {"stand": ((78, 178, 62, 292), (162, 178, 178, 292)),
            "walk1": ((78, 178, 48, 282), (162, 178, 184, 296)),
            "walk2": ((78, 178, 56, 296), (162, 178, 192, 282))}[pose]
    o += path("M84,162 Q120,150 156,162 L172,250 L198,356 Q120,378 42,356 L68,250 Z", DRESS, 6)
    o += path("M60,300 Q120,318 182,300", "none", 4, stroke="#ffffff", extra='opacity="0.6"')
    # apron
    o += rect(100, 176, 40, 58, 10, "#ffffff", 4.5)
    o += path("M88,232 H152 L164,338 Q120,350 76,338 Z", "#ffffff", 5)
    o += rect(104, 270, 32, 26, 8, P["sky2"], 4)
    o += circle(112, 252, 5, P["sky"], 0) + circle(130, 246, 4, P["sky"], 0) + circle(124, 312, 5, P["sky"], 0)
    for sx, sy, hx, hy in arms:
        mx, my = (sx + hx) / 2 + (-6 if hx < 120 else 6), (sy + hy) / 2
        o += limb(f"M{sx},{sy} Q{f(mx)},{f(my)} {hx},{hy}", P["skin"])
        o += circle(hx, hy + 4, 12, P["skin"], 5)
    o += circle(80, 172, 21, DRESS, 5) + circle(160, 172, 21, DRESS, 5)
    # neck, ears, head
    o += rect(108, 138, 24, 24, 6, P["skin"], 5)
    o += circle(71, 108, 10, P["skin"], 5) + circle(169, 108, 10, P["skin"], 5)
    o += circle(120, 102, 50, P["skin"], 5)
    o += path("M70,98 Q72,52 120,50 Q168,52 170,98 Q158,74 134,76 Q126,66 116,78 Q90,74 70,98 Z", P["hair"], 5)
    o += eyes_open(120, 104, 1.5, 11.3)
    o += circle(92, 122, 7.5, P["cheek"], 0, extra='opacity="0.85"')
    o += circle(148, 122, 7.5, P["cheek"], 0, extra='opacity="0.85"')
    o += path("M107,124 Q120,138 133,124", "none", 4.5)
    o += path("M104,32 Q120,22 136,32", "none", 6, stroke=P["pink"])  # hair band
    return o


def mom_eyes(closed):
    o = rect(0, 0, 64, 24, 8, P["skin"], 0)
    o += eyes_closed(32, 10, 1.5, 11.3) if closed else eyes_open(32, 12, 1.5, 11.3)
    return o


# ---------------------------------------------------------------- baby (180x240)
ONESIE = P["yellow"]


def baby_front(excited):
    o = ""
    o += ellipse(70, 222, 19, 14, ONESIE, 5) + ellipse(110, 222, 19, 14, ONESIE, 5)
    if excited:
        o += limb("M56,146 Q36,122 30,96", P["skin"], 14, 24) + limb("M124,146 Q144,122 150,96", P["skin"], 14, 24)
        o += circle(29, 90, 12, P["skin"], 5) + circle(151, 90, 12, P["skin"], 5)
    o += path("M54,138 Q90,124 126,138 L138,200 Q90,218 42,200 Z", ONESIE, 6)
    o += path(rounded_star_path(90, 176, 16, 7.5), P["orange"], 4)
    if not excited:
        o += limb("M54,146 Q38,168 40,190", P["skin"], 14, 24) + limb("M126,146 Q142,168 140,190", P["skin"], 14, 24)
        o += circle(40, 192, 11, P["skin"], 5) + circle(140, 192, 11, P["skin"], 5)
    o += circle(34, 84, 11, P["skin"], 5) + circle(146, 84, 11, P["skin"], 5)
    o += circle(90, 80, 56, P["skin"], 5)
    o += path("M82,26 Q80,8 96,8 Q108,10 104,22 Q98,14 92,20", "none", 5)
    o += eyes_open(90, 82, 1.7, 10.6)
    o += circle(60, 102, 8.5, P["cheek"], 0, extra='opacity="0.85"')
    o += circle(120, 102, 8.5, P["cheek"], 0, extra='opacity="0.85"')
    if excited:
        o += path("M76,104 Q90,104 104,104 Q102,124 90,124 Q78,124 76,104 Z", "#c0392b", 4.5)
        o += path("M82,118 Q90,112 98,118 Q94,123 90,123 Q85,123 82,118 Z", "#ff8c8c", 0)
        for x1, y1, x2, y2 in ((14, 56, 4, 46), (18, 40, 16, 26), (166, 56, 176, 46), (162, 40, 164, 26)):
            o += line(x1, y1, x2, y2, P["orange"], 5)
    else:
        o += path("M80,106 Q90,116 100,106", "none", 4.5)
    return o


def baby_eyes(closed):
    o = rect(0, 0, 60, 26, 9, P["skin"], 0)
    o += eyes_closed(30, 11, 1.7, 10.6) if closed else eyes_open(30, 13, 1.7, 10.6)
    return o


def baby_side(step):
    o = ""
    legs = ((70, 226, 112, 226), (78, 224, 102, 226))[step]
    o += limb(f"M84,192 L{legs[0] + 4},{legs[1] - 8}", ONESIE, 18, 28)
    o += ellipse(legs[0] + 8, legs[1], 20, 12, ONESIE, 5)
    o += ellipse(88, 170, 42, 44, ONESIE, 6)
    o += limb(f"M96,192 L{legs[2] - 4},{legs[3] - 8}", ONESIE, 18, 28)
    o += ellipse(legs[2] + 6, legs[3], 20, 12, ONESIE, 5)
    o += path(rounded_star_path(104, 172, 12, 5.5), P["orange"], 3.5)
    arm = ("M92,146 Q116,160 130,150", "M92,146 Q104,170 118,178")[step]
    o += limb(arm, P["skin"], 14, 24)
    o += circle(*((132, 148) if step == 0 else (120, 180)), 10.5, P["skin"], 5)
    o += circle(92, 80, 55, P["skin"], 5)
    o += circle(70, 88, 11, P["skin"], 4.5) + path("M66,83 Q74,88 67,94", "none", 3.5, stroke=P["cheek"])
    o += path("M84,27 Q82,8 98,8 Q110,10 106,22 Q100,14 94,20", "none", 5)
    o += ellipse(124, 80, 6.5, 8.5, OL, 0) + circle(126.5, 77, 2.6, "#ffffff", 0)
    o += circle(122, 104, 8, P["cheek"], 0, extra='opacity="0.85"')
    o += path("M128,110 Q138,116 144,106", "none", 4.5)
    return o


# ---------------------------------------------------------------- scenery
def cloud(x, y, s):
    return g(circle(0, 0, 34, "#ffffff", 0) + circle(36, -14, 40, "#ffffff", 0) + circle(76, 0, 32, "#ffffff", 0) +
             rect(-30, 0, 136, 30, 15, "#ffffff", 0), f"translate({x} {y}) scale({s})", 'opacity="0.95"')


def flower(x, y, col, s=1.0):
    o = line(0, 0, 0, 34, P["green2"], 5)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        o += circle(11 * math.cos(a), -8 + 11 * math.sin(a), 8, col, 3)
    o += circle(0, -8, 6.5, P["yellow"], 3)
    return g(o, f"translate({x} {y}) scale({s})")


def tee(x, y, col, s=1.0, rot=0):
    d = "M-30,-34 L-12,-40 Q0,-30 12,-40 L30,-34 L46,-14 L32,-4 L26,-12 L26,34 Q0,40 -26,34 L-26,-12 L-32,-4 L-46,-14 Z"
    return g(path(d, col, 5), f"translate({x} {y}) rotate({rot}) scale({s})")


def start_bg():
    defs = linear("sky", [(0, "#7cc8ff", 1), (1, "#d7f1ff", 1)])
    o = rect(0, 0, 1280, 720, 0, "url(#sky)", 0)
    o += circle(1110, 120, 70, P["yellow"], 0) + circle(1110, 120, 96, P["yellow"], 0, extra='opacity="0.3"')
    o += cloud(150, 130, 1.1) + cloud(560, 90, 0.8) + cloud(860, 190, 0.9)
    o += path("M0,520 Q250,400 560,500 Q860,590 1280,470 V720 H0 Z", "#9be08f", 0)
    o += path("M0,600 Q360,520 700,600 Q1000,660 1280,580 V720 H0 Z", P["green"], 0)
    # clothesline with drying clothes
    o += rect(92, 260, 16, 330, 8, P["brown"], 5) + rect(1172, 240, 16, 330, 8, P["brown"], 5)
    o += path("M100,272 Q640,360 1180,252", "none", 4)
    def line_y(x):
        best = min((abs((1 - t) ** 2 * 100 + 2 * t * (1 - t) * 640 + t * t * 1180 - x), t)
                   for t in [i / 400 for i in range(401)])[1]
        return (1 - best) ** 2 * 272 + 2 * best * (1 - best) * 360 + best * best * 252

    sock = "M-16,-30 H16 V20 Q16,34 2,34 H-24 Q-34,34 -34,24 Q-34,16 -24,14 H-16 Z"
    items = ((300, 36, lambda y: tee(300, y, P["red"], 0.9, 0)),
             (470, 30, lambda y: g(path(sock, P["yellow"], 5), f"translate(470 {f(y)})")),
             (680, 30, lambda y: g(path("M-20,-30 H20 L40,40 Q0,50 -40,40 Z", P["pink"], 5), f"translate(680 {f(y)})")),
             (880, 36, lambda y: tee(880, y, P["blue"], 0.9, 0)),
             (1050, 30, lambda y: g(path(sock, P["green"], 5), f"translate(1050 {f(y)})")))
    for x, top, draw in items:
        ly = line_y(x)
        o += draw(ly + top - 2)
        for dx in (-14, 14):
            o += rect(x + dx - 4, ly - 10, 8, 22, 3, P["orange"], 3.5)
    for x, col in ((200, P["pink"]), (420, P["yellow"]), (760, P["purple"]), (990, P["red"]), (1180, P["orange"])):
        o += flower(x, 640, col)
    svg("start/bg", 1280, 720, "start scene background: sunny sky, green hills, clothesline with clothes",
        o, defs)


def basket_emblem(x, y, s):
    o = ellipse(0, -40, 130, 34, "#d9955b", 6)
    o += ellipse(0, -40, 112, 24, "#8a5a34", 0)
    # shirt and sock peeking out of the basket
    o += g(path("M-34,-40 L-14,-46 Q0,-36 14,-46 L34,-40 L52,-18 L36,-8 L30,-16 L30,20 Q0,26 -30,20 L-30,-16 "
                "L-36,-8 L-52,-18 Z", P["sky"], 4.5) + path(rounded_star_path(0, -8, 12, 5.5), P["yellow"], 3.5),
           "translate(-22 -62) rotate(-12) scale(1.25)")
    o += g(path("M-14,-34 H14 V18 Q14,32 0,32 H-26 Q-38,32 -38,20 Q-38,8 -26,8 H-14 Z", P["pink"], 5) +
           rect(-14, -34, 28, 10, 3, "#ffffff", 4), "translate(62 -70) rotate(16)")
    o += path("M-126,-36 L-98,92 Q0,116 98,92 L126,-36 Q0,-4 -126,-36 Z", P["orange"], 6)
    for i in range(1, 4):
        yy = -20 + i * 28
        o += path(f"M{-124 + i * 7},{yy} Q0,{yy + 30} {124 - i * 7},{yy}", "none", 4, stroke=P["orange2"])
    for xx in (-60, 0, 60):
        o += line(xx * 1.05, -12, xx * 0.82, 100, P["orange2"], 4)
    o += path("M-126,-36 Q0,-4 126,-36", "none", 10) + path("M-126,-36 Q0,-4 126,-36", "none", 4,
                                                               stroke="#ffc07a")
    return g(o, f"translate({x} {y}) scale({s})")


def bubble(x, y, r):
    return (circle(x, y, r, P["sky"], max(2.5, r * 0.1), stroke="#ffffff", extra='fill-opacity="0.35"') +
            path(f"M{f(x - r * 0.6)},{f(y - r * 0.1)} A{f(r * 0.62)},{f(r * 0.62)} 0 0,1 {f(x - r * 0.1)},"
                 f"{f(y - r * 0.6)}", "none", max(2.5, r * 0.14), stroke="#ffffff"))


def badge():
    """The logo's sunburst badge with the basket and its bubbles, without the ribbon."""
    o = ""
    rays = ""
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 5), math.radians(i * 22.5 + 5)
        rays += poly([(280, 190), (280 + 170 * math.cos(a0), 190 + 170 * math.sin(a0)),
                      (280 + 170 * math.cos(a1), 190 + 170 * math.sin(a1))], "#ffffff", 0)
    o += circle(280, 190, 175, P["sky2"], 7)
    o += g(rays, "", 'opacity="0.55"')
    o += circle(280, 190, 175, "none", 7)
    for x, y, r in ((112, 80, 30), (440, 70, 36), (470, 170, 20), (96, 170, 18), (380, 20, 16), (170, 26, 14)):
        o += bubble(x, y, r)
    o += basket_emblem(280, 230, 1.0)
    o += bubble(190, 120, 22) + bubble(360, 110, 26) + bubble(300, 64, 14)
    return o


def logo():
    o = badge()
    # ribbon for the title (drawn blank: the game prints the name on it)
    o += path("M36,338 L92,326 L92,412 L36,424 L60,380 Z", P["red2"], 6)
    o += path("M524,338 L468,326 L468,412 L524,424 L500,380 Z", P["red2"], 6)
    o += path("M80,310 Q280,276 480,310 V396 Q280,362 80,396 Z", P["red"], 7)
    o += path("M100,322 Q280,292 460,322", "none", 4, stroke="#ffffff", extra='opacity="0.5" stroke-dasharray="10 10"')
    svg("start/logo", 560, 440, "game logo emblem: sunburst badge, laundry basket with shirt and bubbles, "
        "blank red ribbon for the title text (ribbon centre at 0,-1.16 units)", o)


def app_icon():
    """The desktop icon: the badge alone on a square (packaging/icons, not a game sprite)."""
    out = os.environ.get("LV_ICON_OUT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                     "packaging", "icons"))
    write_svg(os.path.join(out, "lathervale.svg"), 420, 420, g(badge(), "translate(-70 20)"))


def tap_hand():
    o = ""
    o += path("M38,36 A22,22 0 0,1 78,36", "none", 6, stroke="#ffffff", extra='opacity="0.9"')
    o += path("M26,30 A36,36 0 0,1 90,30", "none", 5, stroke="#ffffff", extra='opacity="0.6"')
    o += rect(47, 38, 24, 80, 12, P["skin"], 5)
    o += path("M40,96 Q40,80 52,80 H100 Q116,80 116,100 V132 Q116,156 92,156 H64 Q40,156 40,132 Z", P["skin"], 5)
    for x in (72, 88, 104):
        o += rect(x - 8, 74, 18, 36, 9, P["skin"], 5)
    o += path("M44,108 Q24,100 20,116 Q18,128 40,138", P["skin"], 5)
    o += rect(52, 42, 14, 10, 5, "#ffffff", 0, extra='opacity="0.5"')
    svg("start/tap_hand", 130, 160, "pointing hand for 'tap to continue' (fingertip at top centre)", o)


def home_bg():
    o = rect(0, 0, 1280, 720, 0, "#ffe6a6", 0)
    dots = ""
    for yy in range(40, 520, 80):
        for xx in range(40 + (yy // 80 % 2) * 40, 1280, 80):
            dots += f"M{xx},{yy}m-6,0a6,6 0 1,0 12,0a6,6 0 1,0 -12,0"
    o += path(dots, "#ffd486", 0)
    # window with the garden outside
    o += rect(430, 70, 420, 300, 30, "#ffffff", 8)
    o += rect(450, 90, 380, 260, 18, "#9ed9ff", 0)
    o += path("M450,290 Q560,230 660,280 Q760,240 830,270 V350 H450 Z", P["green"], 0)
    o += circle(760, 150, 34, P["yellow"], 0) + cloud(500, 150, 0.55)
    o += flower(500, 300, P["pink"], 0.8) + flower(610, 310, P["red"], 0.8) + flower(780, 300, P["purple"], 0.8)
    o += line(640, 90, 640, 350, "#ffffff", 10) + line(450, 220, 830, 220, "#ffffff", 10)
    o += rect(450, 90, 380, 260, 18, "none", 5)
    o += rect(400, 52, 480, 22, 11, P["brown"], 5)
    o += path("M404,70 Q450,200 410,400 H470 Q500,220 470,70 Z", P["pink"], 5)
    o += path("M876,70 Q830,200 870,400 H810 Q780,220 810,70 Z", P["pink"], 5)
    # shelf with bottles
    o += rect(70, 250, 250, 20, 8, P["brown"], 5)
    o += rect(96, 180, 46, 70, 14, P["blue"], 5) + rect(108, 166, 22, 18, 5, "#ffffff", 4)
    o += rect(160, 196, 52, 54, 12, P["pink"], 5) + rect(230, 176, 56, 74, 16, P["green"], 5)
    o += rect(246, 160, 24, 18, 5, "#ffffff", 4)
    # floor, rug, plant
    o += rect(-10, 520, 1300, 210, 0, "#e7ad6f", 5)
    o += path("M0,580 H1280 M0,650 H1280 M200,520 V580 M520,580 V650 M860,520 V580 M1100,580 V650 M330,650 V720 "
              "M700,650 V720", "none", 4, stroke="#c98a4e")
    o += ellipse(640, 640, 360, 56, "#ff9fb8", 6) + ellipse(640, 640, 300, 40, "none", 4, stroke="#ffffff",
                                                            extra='stroke-dasharray="14 12"')
    for x, y, r in ((1112, 410, 36), (1188, 410, 36), (1150, 372, 44), (1150, 420, 34)):
        o += circle(x, y, r, P["green"], 5)
    for x, y, r in ((1112, 410, 31), (1188, 410, 31), (1150, 372, 39)):
        o += circle(x, y, r, P["green"], 0)
    o += circle(1136, 356, 9, "#ffffff", 0, extra='opacity="0.35"')
    o += circle(1124, 392, 7, P["pink"], 3) + circle(1176, 380, 7, P["yellow"], 3) + circle(1160, 410, 7, P["red"], 3)
    o += path("M1096,440 H1204 L1192,520 H1108 Z", P["orange"], 5) + rect(1088, 432, 124, 20, 8, P["orange2"], 5)
    svg("home/bg", 1280, 720, "home background: cosy room with a garden window, shelf, rug and plant", o)


def loading_panel():
    defs = linear("lp", [(0, "#8fd3ff", 1), (1, "#cdb8ff", 1)])
    o = rect(0, 0, 1280, 720, 0, "url(#lp)", 0)
    for x, y, r in ((120, 120, 60), (300, 560, 40), (1120, 160, 70), (980, 560, 50), (640, 100, 26),
                    (210, 330, 24), (1180, 420, 30), (460, 640, 22), (820, 60, 18), (60, 500, 34)):
        o += bubble(x, y, r)
    o += path("M0,640 Q80,600 160,640 T320,640 T480,640 T640,640 T800,640 T960,640 T1120,640 T1280,640 V720 H0 Z",
              "#ffffff", 0, extra='opacity="0.85"')
    svg("home/loading_panel", 1280, 720, "full-screen loading panel backdrop: bubbles and foam (bar and text "
        "go on top)", o, defs)


def settings_panel():
    o = rect(8, 8, 164, 584, 40, P["orange"], 8) + rect(30, 30, 120, 540, 26, P["cream"], 4, stroke=P["orange2"])
    for y in range(60, 560, 56):
        o += circle(19, y, 4, "#ffffff", 0, extra='opacity="0.7"') + circle(161, y, 4, "#ffffff", 0,
                                                                           extra='opacity="0.7"')
    svg("home/settings_panel", 180, 600, "tall settings pop-up board (holds 4 round buttons, 130 px apart)", o)


def main():
    for pose in ("stand", "walk1", "walk2"):
        svg(f"home/mom_{pose}", 240, 480, {"stand": "mother standing, smiling, apron over a pink dress",
                                           "walk1": "mother walk frame 1 (left foot forward)",
                                           "walk2": "mother walk frame 2 (right foot forward)"}[pose], mom(pose))
    svg("home/mom_eyes_open", 64, 24, "mother's open eyes on a skin patch; place at (0, +1.36) from mom centre",
        mom_eyes(False))
    svg("home/mom_eyes_closed", 64, 24, "mother's closed eyes (blink) on a skin patch; same place", mom_eyes(True))
    svg("home/baby_calm", 180, 240, "baby, front, calm pose (arms down, smile)", baby_front(False))
    svg("home/baby_excited", 180, 240, "baby, front, excited pose (arms up, open mouth)", baby_front(True))
    svg("home/baby_side", 180, 240, "baby side view facing right (walk frame 1)", baby_side(0))
    svg("home/baby_side_walk", 180, 240, "baby side view facing right (walk frame 2)", baby_side(1))
    svg("home/baby_eyes_open", 60, 26, "baby's open eyes on a skin patch; place at (0, +0.38) from baby centre",
        baby_eyes(False))
    svg("home/baby_eyes_closed", 60, 26, "baby's closed eyes (blink); same place", baby_eyes(True))
    start_bg()
    logo()
    app_icon()
    tap_hand()
    home_bg()
    loading_panel()
    settings_panel()


if __name__ == "__main__":
    run(main)
