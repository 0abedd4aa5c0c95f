from lib import *
from art_common import coin_shape, darker, dbl_line
from art_start_home import bubble, flower

W = "#ffffff"
WA = "#cfe3f3"  # accent on white clothes


# ---------------------------------------------------------------- clothes, each drawn in a 120x120 box
def shirt(fill=W, acc=WA):
    o = path("M38,22 L50,16 Q60,24 70,16 L82,22 L106,42 L94,58 L86,50 L86,104 Q60,110 34,104 L34,50 L26,58 "
             "L14,42 Z", fill, 5)
    o += path("M50,16 L60,34 L44,32 Z", fill, 4) + path("M70,16 L60,34 L76,32 Z", fill, 4)
    o += line(60, 36, 60, 104, acc, 3)
    for y in (48, 64, 80, 96):
        o += circle(60, y, 3.2, acc, 0)
    o += rect(68, 52, 12, 12, 3, "none", 3, stroke=acc)
    return o


def socks(fill=W, acc=P["sky"]):
    def sock(x, y, rot):
        d = "M-12,-40 H12 V16 Q12,32 -4,32 H-30 Q-42,32 -42,20 Q-42,8 -30,8 H-12 Z"
        s = path(d, fill, 5) + rect(-12, -40, 24, 12, 3, acc, 4) + path("M-42,20 Q-36,12 -26,12", "none", 3,
                                                                         stroke=WA)
        return g(s, f"translate({x} {y}) rotate({rot})")
    return sock(52, 56, -10) + sock(80, 62, 8)


def towel(fill=W, acc=P["sky"]):
    o = rect(18, 26, 84, 76, 12, fill, 5)
    o += rect(18, 68, 84, 14, 0, acc, 0) + line(18, 68, 102, 68, OL, 3) + line(18, 82, 102, 82, OL, 3)
    o += path("M18,40 Q60,50 102,40", "none", 4, stroke=WA)
    for x in range(26, 100, 10):
        o += line(x, 104, x, 112, OL, 3)
    return o


def vest(fill=W, acc=WA):
    o = path("M40,14 Q44,36 60,38 Q76,36 80,14 L92,18 Q90,40 98,52 L98,104 Q60,112 22,104 L22,52 Q30,40 28,18 Z",
             fill, 5)
    o += path("M30,92 Q60,100 90,92", "none", 3, stroke=acc) + path("M42,18 Q46,32 60,34", "none", 3, stroke=acc)
    return o


def pants(fill=W, acc=WA, pockets=False):
    o = path("M30,14 H90 L98,106 H68 L60,48 L52,106 H22 Z", fill, 5)
    o += rect(30, 14, 60, 14, 4, fill, 5) + circle(60, 21, 3, acc, 0)
    if pockets:
        o += path("M36,30 Q40,44 50,42", "none", 3, stroke=acc) + path("M84,30 Q80,44 70,42", "none", 3, stroke=acc)
        o += path("M34,32 L28,100 M86,32 L92,100", "none", 2.5, stroke=acc, extra='stroke-dasharray="5 5"')
    else:
        o += line(40, 40, 32, 96, acc, 3) + line(80, 40, 88, 96, acc, 3)
    return o


def cap(fill=W, acc=P["sky"]):
    o = path("M56,80 H106 Q118,84 112,94 Q104,100 56,92 Z", acc, 5)
    o += path("M14,84 Q14,30 60,30 Q106,30 106,84 Q60,94 14,84 Z", fill, 5)
    o += path("M60,32 Q44,50 44,88 M60,32 Q76,50 76,88", "none", 3, stroke=WA)
    o += circle(60, 29, 6, acc, 4)
    return o


def tshirt(fill, acc):
    o = path("M36,22 L50,16 Q60,28 70,16 L84,22 L106,42 L92,58 L84,50 L84,104 Q60,110 36,104 L36,50 L28,58 "
             "L14,42 Z", fill, 5)
    o += path("M50,16 Q60,30 70,16", "none", 4, stroke=darker(fill))
    o += path(rounded_star_path(60, 66, 18, 8.5), acc, 4)
    return o


def dress(fill, acc):
    o = path("M46,14 H74 L78,36 Q100,70 108,104 Q60,116 12,104 Q20,70 42,36 Z", fill, 5)
    o += rect(40, 34, 40, 10, 5, acc, 4)
    for x, y in ((40, 70), (64, 62), (84, 84), (52, 94), (30, 96), (76, 102)):
        o += circle(x, y, 4.5, W, 0, extra='opacity="0.85"')
    return o


def skirt(fill, acc):
    o = path("M32,30 H88 L108,96 Q60,110 12,96 Z", fill, 5)
    o += rect(30, 22, 60, 14, 5, acc, 5)
    for x1, x2 in ((46, 36), (60, 60), (74, 84)):
        o += line(x1, 40, x2, 98, darker(fill), 3)
    return o


def hoodie(fill, acc):
    o = ellipse(60, 22, 26, 14, darker(fill), 5)
    o += path("M38,24 L52,18 Q60,28 68,18 L82,24 Q100,30 106,50 L112,94 L96,96 L88,60 L86,104 Q60,110 34,104 "
              "L32,60 L24,96 L8,94 L14,50 Q20,30 38,24 Z", fill, 5)
    o += path("M42,78 H78 L84,100 Q60,104 36,100 Z", darker(fill, 0.88), 4)
    o += line(54, 28, 52, 50, acc, 3.5) + line(66, 28, 68, 50, acc, 3.5)
    o += circle(52, 52, 3.5, acc, 0) + circle(68, 52, 3.5, acc, 0)
    return o


def shorts(fill, acc):
    o = path("M24,30 H96 L104,90 H68 L60,62 L52,90 H16 Z", fill, 5)
    o += rect(24, 26, 72, 14, 5, acc, 5)
    o += line(34, 46, 28, 86, darker(fill), 3) + line(86, 46, 92, 86, darker(fill), 3)
    return o


def teddy():
    br, lt = "#c98b57", "#f2cfa5"
    o = circle(36, 24, 13, br, 5) + circle(84, 24, 13, br, 5) + circle(36, 24, 6, lt, 0) + circle(84, 24, 6, lt, 0)
    o += circle(26, 80, 13, br, 5) + circle(94, 80, 13, br, 5)
    o += ellipse(42, 106, 16, 11, br, 5) + ellipse(78, 106, 16, 11, br, 5)
    o += ellipse(60, 86, 30, 26, br, 5) + ellipse(60, 90, 16, 14, lt, 0)
    o += circle(60, 44, 30, br, 5) + ellipse(60, 54, 13, 10, lt, 0)
    o += ellipse(60, 49, 5, 3.5, OL, 0) + path("M55,57 Q60,62 65,57", "none", 3)
    o += eyes_open(60, 40, 1.0, 11)
    o += path("M50,68 L60,74 L70,68 L70,80 L60,74 L50,80 Z", P["red"], 3.5)
    return o


def duck():
    o = path("M18,66 Q16,100 56,104 H84 Q106,100 104,74 Q96,82 84,78 Q70,60 44,64 Q28,66 18,58 Z", P["yellow"], 5)
    o += path("M44,80 Q60,96 76,82", "none", 4, stroke=P["gold2"])
    o += circle(82, 46, 24, P["yellow"], 5)
    o += path("M100,46 Q118,46 116,54 Q114,60 100,58 Z", P["orange"], 4.5)
    o += ellipse(86, 40, 4, 5, OL, 0) + circle(87.5, 38, 1.6, W, 0) + circle(78, 54, 5, P["cheek"], 0)
    o += ellipse(60, 108, 40, 6, P["sky"], 0, extra='opacity="0.6"')
    return o


def ball():
    o = circle(60, 62, 46, P["yellow"], 0)
    o += path("M60,16 Q8,62 60,108 Q36,62 60,16 Z", P["red"], 0)
    o += path("M60,16 Q112,62 60,108 Q84,62 60,16 Z", P["blue"], 0)
    o += path("M60,16 Q36,62 60,108 M60,16 Q84,62 60,108", "none", 3)
    o += circle(60, 62, 46, "none", 5) + circle(60, 62, 7, W, 3)
    o += shine(40, 38, 10, 5, -40, 0.6)
    return o


def car():
    o = path("M14,80 Q12,62 30,60 L42,40 Q46,34 54,34 H78 Q86,34 90,42 L98,60 Q110,62 108,80 Z", P["red"], 5)
    o += path("M48,44 H64 V60 H40 Z", P["sky2"], 4) + path("M70,44 H82 L90,60 H70 Z", P["sky2"], 4)
    o += rect(12, 74, 98, 16, 8, P["red2"], 5)
    o += circle(36, 90, 13, P["dark"], 5) + circle(36, 90, 5, P["grey2"], 0)
    o += circle(86, 90, 13, P["dark"], 5) + circle(86, 90, 5, P["grey2"], 0)
    o += circle(102, 70, 4, P["yellow"], 0)
    return o


def doll():
    o = path("M60,8 Q24,8 24,46 Q24,80 34,92 H86 Q96,80 96,46 Q96,8 60,8 Z", P["yellow"], 5)
    o += path("M44,60 H76 L94,108 Q60,116 26,108 Z", P["pink"], 5)
    o += circle(60, 42, 24, P["skin"], 5)
    o += path("M36,40 Q40,18 60,18 Q80,18 84,40 Q70,26 60,34 Q50,26 36,40 Z", P["yellow"], 4)
    o += face(60, 42, 0.8)
    o += circle(60, 70, 4, W, 0) + circle(60, 82, 4, W, 0)
    o += circle(38, 22, 7, P["red"], 3.5) + circle(82, 22, 7, P["red"], 3.5)
    return o


def bunny():
    fur, ins = "#f3dcff", P["pink"]
    o = ellipse(44, 28, 11, 26, fur, 5) + ellipse(76, 28, 11, 26, fur, 5)
    o += ellipse(44, 30, 5, 17, ins, 0) + ellipse(76, 30, 5, 17, ins, 0)
    o += ellipse(60, 92, 30, 24, fur, 5)
    o += ellipse(42, 110, 13, 8, fur, 5) + ellipse(78, 110, 13, 8, fur, 5)
    o += circle(60, 62, 26, fur, 5)
    o += face(60, 62, 0.85)
    o += ellipse(60, 70, 3, 2.5, P["pink2"], 0)
    o += circle(60, 98, 8, W, 0, extra='opacity="0.7"')
    return o


CLOTHES = [
    # name, drawer, kind, description, stain spots
    ("white_shirt", lambda: shirt(), "white", "white button shirt", [(48, 70, 8), (74, 90, 7), (26, 44, 5)]),
    ("white_socks", lambda: socks(), "white", "pair of white socks", [(46, 40, 6), (84, 74, 7), (50, 78, 5)]),
    ("white_towel", lambda: towel(), "white", "folded white towel", [(40, 50, 8), (80, 90, 7), (72, 42, 5)]),
    ("white_vest", lambda: vest(), "white", "white vest (tank top)", [(46, 66, 8), (76, 88, 7), (64, 48, 4)]),
    ("white_pants", lambda: pants(), "white", "white trousers", [(44, 36, 7), (34, 84, 6), (84, 74, 7)]),
    ("white_cap", lambda: cap(), "white", "white cap with a blue peak", [(40, 60, 8), (74, 48, 6), (62, 78, 4)]),
    ("red_tshirt", lambda: tshirt(P["red"], P["yellow"]), "colour", "red t-shirt with a yellow star",
     [(46, 90, 7), (80, 48, 6), (24, 42, 4)]),
    ("blue_jeans", lambda: pants(P["blue"], P["sky2"], True), "colour", "blue jeans",
     [(46, 40, 7), (32, 86, 6), (86, 80, 6)]),
    ("green_dress", lambda: dress(P["green"], P["yellow"]), "colour", "green dress with white dots",
     [(60, 80, 8), (34, 98, 5), (90, 96, 5)]),
    ("yellow_skirt", lambda: skirt(P["yellow"], P["orange"]), "colour", "yellow skirt",
     [(48, 70, 8), (82, 84, 6), (62, 50, 4)]),
    ("purple_hoodie", lambda: hoodie(P["purple"], W), "colour", "purple hoodie",
     [(50, 66, 7), (100, 80, 4), (72, 92, 5)]),
    ("orange_shorts", lambda: shorts(P["orange"], P["yellow"]), "colour", "orange shorts",
     [(40, 60, 7), (80, 70, 6), (30, 82, 4)]),
    ("teddy_bear", teddy, "toy", "brown teddy bear with a red bow", [(52, 94, 7), (28, 80, 5), (84, 28, 4)]),
    ("toy_duck", duck, "toy", "yellow rubber duck", [(46, 84, 8), (80, 56, 5), (30, 70, 4)]),
    ("ball", ball, "toy", "red, yellow and blue beach ball", [(46, 80, 8), (78, 44, 6), (78, 84, 4)]),
    ("toy_car", car, "toy", "red toy car", [(30, 70, 6), (74, 66, 6), (56, 50, 4)]),
    ("doll", doll, "toy", "doll with yellow hair and a pink dress", [(60, 96, 7), (40, 104, 4), (80, 100, 4)]),
    ("bunny", bunny, "toy", "lilac toy bunny", [(56, 92, 7), (76, 100, 5), (44, 30, 4)]),
]
DRAW = {n: d for n, d, *_ in CLOTHES}
SPOTS = {n: s for n, _, _, _, s in CLOTHES}


def cloth(name, dirty, x=0, y=0, s=1.0, rot=0, nspots=3):
    spots = [(x, y, r * 1.3) for x, y, r in SPOTS[name][:nspots]]
    body = DRAW[name]() + (stains(spots, sum(map(ord, name)) % 97) if dirty else "")
    return g(body, f"translate({f(x)} {f(y)}) rotate({rot}) scale({f(s)}) translate(-60 -60)")


def clothes():
    for i, (name, _, kind, desc, _) in enumerate(CLOTHES):
        svg(f"wash/cloth_{name}", 120, 120, f"{desc} (clean, {kind} group)", cloth(name, False, 60, 60))
        svg(f"wash/cloth_{name}_dirty", 120, 120, f"{desc}, dirty with brown mud stains", cloth(name, True, 60, 60))


# ---------------------------------------------------------------- baskets and their hint icons
BASKETS = [(1, P["sky"], "white-clothes basket (light blue)"), (2, P["pink"], "colourful-clothes basket (pink)"),
           (3, P["green"], "toy basket (green)")]


def baskets():
    for n, col, desc in BASKETS:
        lite = "#ffffff"
        back = ellipse(150, 70, 138, 36, col, 6) + ellipse(150, 73, 118, 25, darker(col, 0.55), 0)
        back += ellipse(150, 70, 128, 31, "none", 3, stroke=lite, extra='opacity="0.5"')
        svg(f"wash/basket{n}_back", 300, 220, f"{desc}: back part (rim and dark inside); draw behind the clothes",
            back)
        front = path("M12,70 Q150,122 288,70 L262,198 Q150,216 38,198 Z", col, 6)
        for i in range(1, 4):
            yy = 98 + i * 26
            front += path(f"M{16 + i * 6},{yy - 22} Q150,{yy + 30} {284 - i * 6},{yy - 22}", "none", 4,
                          stroke=darker(col, 0.85))
        for x in (70, 110, 150, 190, 230):
            front += line(x, 100 + abs(150 - x) * -0.1, x + (x - 150) * -0.12, 204 - abs(150 - x) * 0.07,
                          darker(col, 0.85), 4)
        front += path("M12,70 Q150,122 288,70", "none", 18) + path("M12,70 Q150,122 288,70", "none", 9, stroke=lite)
        front += path("M24,72 L40,188", "none", 7, stroke="#ffffff", extra='opacity="0.35"')
        svg(f"wash/basket{n}_front", 300, 220, f"{desc}: front part (same canvas as the back); draw over the "
            "clothes", front)
    for n in (1, 2, 3):
        svg(f"wash/hint_basket{n}", 100, 100, f"basket hint badge: {BADGES[n][2]}", basket_badge(n))


# Round white badges with the kind of laundry that goes in: on each basket and on its own soap.
BADGES = {1: ("sky", lambda: cloth("white_shirt", False, 50, 52, 0.62), "white shirt"),
          2: ("pink", lambda: g(tshirt(P["red"], P["yellow"]), "translate(13 15) scale(0.62)"),
              "colourful shirt"),
          3: ("green", lambda: cloth("toy_duck", False, 50, 50, 0.64), "toy duck")}


def basket_badge(n):
    col, inner, _ = BADGES[n]
    return circle(50, 50, 45, "#ffffff", 7, stroke=P[col]) + circle(50, 50, 48.5, "none", 3.5) + inner()


# ---------------------------------------------------------------- washing machine
def machine():
    o = rect(36, 398, 50, 18, 8, P["grey3"], 5) + rect(254, 398, 50, 18, 8, P["grey3"], 5)
    o += rect(10, 10, 320, 392, 40, "#f5f9fc", 7)
    o += path("M50,10 H290 Q330,10 330,50 V98 H10 V50 Q10,10 50,10 Z", P["sky"], 7)
    o += circle(48, 54, 21, "#ffffff", 5) + line(48, 54, 48, 40, OL, 5) + circle(48, 54, 4.5, OL, 0)
    o += rect(24, 116, 12, 260, 6, "#ffffff", 0, extra='opacity="0.9"')
    o += circle(170, 250, 124, "#dfe8ef", 7)
    o += circle(170, 250, 100, "#34495e", 5)
    o += path("M60,384 H280", "none", 4, stroke=P["grey2"])
    svg("wash/machine_body", 340, 420, "washing machine body; porthole centre at (0,-0.40) units from the sprite "
        "centre, inner hole radius 1.0; on the blue panel (y +1.56) room for countdown_bg at x -0.32, coin_slot "
        "at x +0.56, machine_start_button at x +1.20", o)
    d = circle(100, 100, 95, "#c9d6df", 5, stroke="#6f8090")
    for rr, n, rad in ((40, 8, 5), (68, 14, 5.5)):
        for i in range(n):
            a = 2 * math.pi * i / n
            d += circle(100 + rr * math.cos(a), 100 + rr * math.sin(a), rad, "#8a9aa8", 0)
    for i in range(3):
        d += g(rect(88, 6, 24, 26, 9, "#eef3f7", 4, stroke="#6f8090"), f"rotate({i * 120} 100 100)")
    d += circle(100, 100, 15, "#eef3f7", 4, stroke="#6f8090")
    svg("wash/machine_drum", 200, 200, "machine drum: steel disc with holes and three paddles (spins)", d)
    c = circle(130, 130, 92, "#9fdcff", 0, extra='fill-opacity="0.32"')
    c += circle(130, 130, 108, "none", 0, extra='stroke="#cfd9e1" stroke-width="32"')
    c += circle(130, 130, 124, "none", 7) + circle(130, 130, 92, "none", 5)
    c += path("M72,104 A64,64 0 0,1 110,70", "none", 9, stroke="#ffffff", extra='opacity="0.75"')
    c += path("M84,132 A48,48 0 0,1 100,96", "none", 6, stroke="#ffffff", extra='opacity="0.5"')
    c += rect(232, 104, 24, 52, 11, P["grey2"], 5)
    svg("wash/machine_door_closed", 260, 260, "closed machine door: grey ring with see-through glass; centre "
        "on the porthole", c)
    od = ellipse(100, 135, 52, 104, "#9fdcff", 0, extra='fill-opacity="0.32"')
    od += ellipse(100, 135, 62, 116, "none", 0, extra='stroke="#cfd9e1" stroke-width="22"')
    od += ellipse(100, 135, 73, 127, "none", 7) + ellipse(100, 135, 51, 105, "none", 5)
    od += path("M70,110 A40,80 0 0,1 90,60", "none", 8, stroke="#ffffff", extra='opacity="0.75"')
    od += rect(150, 96, 18, 26, 6, P["grey2"], 5) + rect(150, 150, 18, 26, 6, P["grey2"], 5)
    od += rect(18, 110, 18, 50, 8, P["grey2"], 5)
    svg("wash/machine_door_open", 170, 270, "open machine door swung to the left; put its centre 2.04 left of "
        "the porthole centre", od)
    b = circle(45, 48, 40, darker(P["red"]), 5) + circle(45, 44, 35, P["red"], 0)
    b += path("M33,30 A18,18 0 1,0 57,30", "none", 13) + path("M33,30 A18,18 0 1,0 57,30", "none", 6,
                                                               stroke="#ffffff")
    b += line(45, 22, 45, 44, OL, 13) + line(45, 22, 45, 44, "#ffffff", 6)
    b += path("M18,34 A30,30 0 0,1 40,12", "none", 5, stroke="#ffffff", extra='opacity="0.45"')
    svg("wash/machine_start_button", 70, 70, "machine start button: red round button with a white power sign",
        g(b, "scale(0.7778)"))
    s = rect(5, 5, 54, 68, 14, P["yellow"], 5)
    s += rect(14, 15, 36, 11, 5.5, OL, 0) + rect(19, 19, 26, 3, 1.5, "#000000", 0)
    s += coin_shape(32, 50, 15)
    svg("wash/coin_slot", 64, 78, "machine coin slot: yellow plate with a slit and a coin picture", s)
    shine_ = coin_shape(48, 48, 42, rim="#f7b43a", face="#ffe27a", star="#ffd54f", gloss=False)
    shine_ += path("M30,70 L62,22 L74,30 L42,78 Z", "#ffffff", 0, extra='opacity="0.55"')
    shine_ += path(glint_d(76, 25, 11, 3), "#ffffff", 1.5, stroke="#f7b43a")
    svg("wash/coin_shine", 96, 96, "common/coin caught in the light (the coins' shine frame)", shine_)
    wood, wood2, cream = "#e8b47a", "#d9a066", "#fff3df"
    st_ = rect(22, 96, 46, 12, 5, "#8a5a3c", 4) + rect(392, 96, 46, 12, 5, "#8a5a3c", 4)
    st_ += rect(14, 20, 432, 80, 12, wood2, 6) + rect(6, 6, 448, 22, 10, wood, 6)
    st_ += rect(36, 40, 180, 46, 10, wood, 5) + rect(244, 40, 180, 46, 10, wood, 5)
    st_ += rect(106, 56, 40, 12, 6, cream, 4) + rect(314, 56, 40, 12, 6, cream, 4)
    st_ += highlight("M24,13 H170", cream, 4)
    svg("wash/machine_stand", 460, 112, "wooden cabinet with two drawers the machine stands on", st_)
    t = rect(4, 4, 102, 48, 16, P["dark"], 5) + rect(12, 11, 86, 34, 10, "#2a6f62", 0)
    t += rect(18, 14, 74, 6, 3, "#ffffff", 0, extra='opacity="0.18"')
    svg("wash/countdown_bg", 110, 56, "countdown label background: dark rounded screen (digits drawn on it)", t)



# ---------------------------------------------------------------- detergent box, tray and bottles
def detergents():
    body = path("M16,86 H184 V146 Q184,162 168,162 H32 Q16,162 16,146 Z", P["sky"], 6)
    body += rect(60, 118, 80, 22, 11, "#ffffff", 4) + circle(100, 129, 6, P["blue"], 0)
    closed = body + rect(8, 64, 184, 30, 14, P["blue"], 6) + rect(84, 56, 32, 14, 7, P["blue2"], 5)
    shelf = path("M40,26 L40,60 Q40,64 44,64 L70,30", "#c98a55", 5)
    shelf += path("M240,26 L240,60 Q240,64 236,64 L210,30", "#c98a55", 5)
    shelf += rect(6, 8, 268, 24, 10, "#e8b47a", 6) + highlight("M22,16 H140", "#fff3df", 4)
    svg("wash/box_shelf", 280, 70, "wall shelf on two brackets the detergent box stands on", shelf)
    svg("wash/liquid_box_closed", 200, 170, "detergent box with its lid shut", closed)
    op = body + rect(10, 70, 180, 26, 13, P["sky2"], 6) + rect(24, 76, 152, 16, 8, P["dark"], 0)
    svg("wash/liquid_box_open", 200, 170, "detergent box open (dark inside showing); same canvas as closed", op)
    # Flung open on its hinge at the left, it stands clear of the bottle that pours from the right.
    lid = g(rect(8, 0, 184, 30, 14, P["blue"], 6) + rect(84, -8, 32, 14, 7, P["blue2"], 5),
            "translate(0 230) rotate(-76 20 30)")
    svg("wash/liquid_box_lid", 200, 360, "lid of the detergent box standing open on its left hinge; the box's "
        "canvas is the bottom 170 px (place the lid 0.95 above the box centre)", lid)
    liq = rect(2, 8, 148, 16, 8, "#8ad8ff", 3, stroke=P["blue2"])
    for x, r in ((16, 5), (34, 6.5), (54, 5), (76, 7), (98, 5.5), (118, 6.5), (136, 5)):
        liq += circle(x, 10, r, "#ffffff", 2.5, stroke=P["sky"])
    svg("wash/liquid_box_liquid", 152, 26, "foamy liquid filling the open box's dark opening (place its centre "
        "0.04 above the box centre); scaled up while pouring", liq)
    tray = rect(10, 34, 420, 26, 13, "#e7ad6f", 6) + rect(24, 58, 20, 26, 6, "#c98a4e", 5)
    tray += rect(396, 58, 20, 26, 6, "#c98a4e", 5) + rect(22, 40, 396, 7, 3.5, "#ffffff", 0, extra='opacity="0.4"')
    svg("wash/detergent_tray", 440, 90, "wooden tray/shelf the three bottles stand on (top surface at y +0.11)",
        tray)
    # Each bottle carries the badge of the basket whose pile it washes.
    kinds = [("white", P["blue"], 1), ("colour", P["pink2"], 2), ("toy", P["green"], 3)]
    for name, col, n in kinds:
        desc = f"{name} bottle, label: basket {n}'s badge ({BADGES[n][2]})"
        label = g(basket_badge(n), "translate(21 80) scale(0.52)")
        o = rect(36, 8, 22, 18, 6, P["grey"], 5)
        o += path("M56,14 H74 Q80,14 80,20 L78,24 H56 Z", P["grey"], 4.5)
        o += rect(32, 24, 30, 20, 6, darker(col), 5)
        o += path("M18,62 Q18,44 34,42 H60 Q76,44 76,62 V144 Q76,154 66,154 H28 Q18,154 18,144 Z", col, 6)
        o += label
        o += rect(24, 52, 8, 20, 4, "#ffffff", 0, extra='opacity="0.45"')
        svg(f"wash/detergent_{name}", 96, 160, f"detergent bottle: {desc}; spout at upper right", o)
        stream = path("M14,0 Q26,30 16,60 Q8,90 18,120 L26,120 Q16,90 24,60 Q34,30 24,0 Z", col, 3.5,
                      stroke=darker(col), extra='opacity="0.9"')
        stream += circle(10, 130, 5, col, 0) + circle(30, 134, 4, col, 0) + circle(20, 144, 5, col, 0)
        svg(f"wash/detergent_pour_{name}", 40, 150, f"liquid stream poured from the {name} bottle "
            "(top is the spout end)", stream)


# ---------------------------------------------------------------- piles (dirty and washed)
PILES = {1: ["white_shirt", "white_towel", "white_pants", "white_cap", "white_socks"],
         2: ["purple_hoodie", "green_dress", "blue_jeans", "orange_shorts", "red_tshirt"],
         3: ["bunny", "teddy_bear", "toy_car", "ball", "toy_duck"]}
SPOTS_XY = [(80, 56, 0.75, -10), (142, 54, 0.75, 10), (56, 94, 0.8, -6), (164, 94, 0.8, 8), (110, 98, 0.85, 0)]


def piles():
    desc = {1: "white clothes", 2: "colourful clothes", 3: "toys"}
    for n, items in PILES.items():
        for washed in (False, True):
            o = ellipse(110, 138, 100, 10, "#000000", 0, extra='opacity="0.12"')
            for name, (x, y, s, r) in zip(items, SPOTS_XY):
                o += cloth(name, not washed, x, y, s, r, 2)
            if washed:
                for x, y, r in ((24, 40, 13), (196, 34, 15), (108, 14, 11), (196, 100, 9)):
                    o += bubble(x, y, r)
                for x, y in ((40, 100), (180, 70), (120, 40)):
                    o += path("M0,-14 Q2,-2 14,0 Q2,2 0,14 Q-2,2 -14,0 Q-2,-2 0,-14 Z", "#fff3a0", 2.5,
                              stroke=P["gold2"], extra=f'transform="translate({x} {y})"')
            svg(f"wash/pile{n}_{'washed' if washed else 'dirty'}", 180, 124,
                f"pile {n} ({desc[n]}), {'washed: clean with bubbles and sparkles' if washed else 'dirty'}",
                g(o, "scale(0.8182)"))


# ---------------------------------------------------------------- bubbles, generator, pop-up pictures
def bubbles():
    o = circle(140, 140, 130, P["sky"], 6, stroke="#ffffff", extra='fill-opacity="0.22"')
    o += circle(140, 140, 134, "none", 2.5, stroke=P["sky"])
    o += path("M40,120 A102,102 0 0,1 118,40", "none", 12, stroke="#ffffff", extra='opacity="0.85"')
    o += path("M222,170 A88,88 0 0,1 190,220", "none", 7, stroke="#ffffff", extra='opacity="0.55"')
    o += circle(214, 76, 7, "#ffffff", 0, extra='opacity="0.8"')
    svg("wash/coin_bubble", 280, 280, "big see-through bubble that carries the three payment coins", o)
    o = circle(55, 55, 50, P["sky"], 4, stroke="#ffffff", extra='fill-opacity="0.25"') + coin_shape(55, 57, 28)
    o += path("M20,48 A36,36 0 0,1 48,20", "none", 6, stroke="#ffffff", extra='opacity="0.9"')
    svg("wash/bubble_coin", 110, 110, "soap bubble with a coin inside (tap to collect)", o)
    o = circle(55, 55, 50, P["sky"], 4, stroke="#ffffff", extra='fill-opacity="0.28"')
    o += path("M20,48 A36,36 0 0,1 48,20", "none", 6, stroke="#ffffff", extra='opacity="0.9"')
    o += circle(76, 78, 6, "#ffffff", 0, extra='opacity="0.8"')
    svg("wash/bubble_plain", 110, 110, "plain soap bubble, no coin (only pops)", o)
    o = ""
    for i in range(8):
        a = math.radians(i * 45)
        o += line(64 + 24 * math.cos(a), 64 + 24 * math.sin(a), 64 + 38 * math.cos(a), 64 + 38 * math.sin(a),
                  "#ffffff", 6)
        o += circle(64 + 52 * math.cos(a + 0.4), 64 + 52 * math.sin(a + 0.4), 6, P["sky"], 2.5, stroke="#ffffff")
    svg("wash/bubble_burst", 128, 128, "bubble pop burst: white rays and droplets", o)
    gen = rect(56, 132, 128, 78, 24, P["teal"], 6) + rect(40, 200, 160, 16, 8, P["teal2"], 5)
    gen += circle(120, 170, 24, "#ffffff", 5) + circle(120, 170, 8, P["teal2"], 0)
    for i in range(4):
        gen += g(ellipse(120, 156, 5, 11, P["sky"], 0), f"rotate({i * 90} 120 170)")
    gen += rect(108, 96, 24, 40, 8, P["grey2"], 5)
    gen += ellipse(120, 90, 44, 16, P["purple"], 6) + ellipse(120, 88, 32, 9, "#ffffff", 0, extra='opacity="0.85"')
    for x, y, r in ((80, 56, 18), (150, 44, 22), (112, 20, 14), (190, 90, 12), (46, 100, 11)):
        gen += bubble(x, y, r)
    svg("wash/bubble_generator", 240, 220, "bubble generator: little teal machine with a fan and a bubble bowl", gen)
    ol = rect(56, 132, 128, 78, 24, "none", 6, stroke="#ffffff", extra='stroke-dasharray="14 10"')
    ol += ellipse(120, 90, 44, 16, "none", 6, stroke="#ffffff", extra='stroke-dasharray="12 9"')
    ol += rect(40, 200, 160, 16, 8, "none", 5, stroke="#ffffff")
    svg("wash/bubble_generator_outline", 240, 220, "dashed white outline of the bubble generator (same canvas; "
        "highlight or spawn guide)", ol)


def messed():
    d = "M-40,-110 H40 V40 Q40,96 -16,96 H-70 Q-110,96 -110,58 Q-110,20 -70,20 H-40 Z"
    o = path(d, "#ffffff", 7) + rect(-40, -110, 80, 34, 8, P["sky"], 6)
    o += stains([(10, -40, 14), (-70, 60, 12), (20, 50, 10), (-20, 10, 7)], 5)
    o += eyes_open(0, -20, 1.8, 9)
    o += path("M-14,10 Q0,0 14,10", "none", 5)
    o += path("M24,-10 Q30,2 24,8 Q18,2 24,-10 Z", P["sky"], 3.5, stroke=P["blue2"])
    o += path("M-24,-33 L-10,-40 M24,-33 L10,-40", "none", 5)
    svg("wash/messed_sock", 240, 260, "sad dirty sock with a tear ('messed' wash pop-up picture)",
        g(o, "translate(140 134)"))


def bg():
    o = rect(0, 0, 1280, 720, 0, "#ffe9cf", 0)
    o += rect(0, 200, 1280, 370, 0, "#d6f0ff", 0)
    grid = "".join(f"M{x},200V570" for x in range(0, 1281, 64)) + "".join(f"M0,{y}H1280" for y in range(200, 571, 62))
    o += path(grid, "none", 4, stroke="#ffffff")
    for x, y in ((128, 262), (448, 386), (832, 262), (1088, 448), (256, 510), (640, 324)):
        o += rect(x + 2, y + 2, 60, 58, 0, P["sky"], 0, extra='opacity="0.45"')
    o += rect(-10, 186, 1300, 20, 0, P["orange"], 5)
    o += rect(0, 560, 1280, 160, 0, "#f3c58d", 5)
    o += path("M0,620 H1280 M0,680 H1280 M160,560 V620 M480,560 V620 M800,560 V620 M1120,560 V620 M320,620 V680 "
              "M640,620 V680 M960,620 V680 M160,680 V720 M560,680 V720 M1000,680 V720", "none", 4,
              stroke="#d9a268")
    # window and shelf
    o += rect(80, 24, 260, 150, 22, "#ffffff", 7) + rect(96, 40, 228, 118, 12, "#9ed9ff", 0)
    o += circle(280, 80, 22, P["yellow"], 0) + path("M96,130 Q180,100 260,130 Q300,116 324,124 V158 H96 Z",
                                                    P["green"], 0)
    o += line(210, 40, 210, 158, "#ffffff", 8) + rect(96, 40, 228, 118, 12, "none", 5)
    o += rect(900, 120, 300, 18, 8, P["brown"], 5)
    for x, col in ((930, P["pink"]), (1000, P["yellow"]), (1070, P["sky"])):
        o += rect(x, 72, 60, 50, 10, col, 5) + line(x + 6, 100, x + 54, 100, "#ffffff", 4)
    o += rect(1150, 60, 34, 62, 10, P["green"], 5) + rect(1158, 48, 18, 14, 4, "#ffffff", 4)
    o += circle(640, 100, 46, "#ffffff", 7) + line(640, 100, 640, 72, OL, 5) + line(640, 100, 660, 100, OL, 5)
    o += circle(640, 100, 5, OL, 0)
    o += ellipse(640, 700, 300, 20, "#000000", 0, extra='opacity="0.06"')
    svg("wash/bg", 1280, 720, "wash scene background: laundry room with blue tiles, window, towel shelf, clock",
        o)


def main():
    bg()
    clothes()
    baskets()
    machine()
    detergents()
    piles()
    bubbles()
    messed()


if __name__ == "__main__":
    run(main)
