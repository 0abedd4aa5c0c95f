from lib import *


def darker(hexc, k=0.78):
    r, gg, b = (int(hexc[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))


def dbl_line(d, w_out=17, w_in=9, col="#ffffff"):
    """Thick white stroke with the soft outline around it (icons drawn as lines)."""
    return path(d, "none", w_out) + path(d, "none", w_in, stroke=col)


def coin_shape(cx, cy, r, rim=P["gold2"], face=P["yellow"], star=P["gold"], gloss=True):
    o = circle(cx, cy, r, rim, r * 0.12)
    o += circle(cx, cy - r * 0.04, r * 0.8, face, r * 0.07, stroke=rim)
    o += path(rounded_star_path(cx, cy - r * 0.04, r * 0.42, r * 0.2), star, r * 0.06, stroke=rim)
    if gloss:
        o += shine(cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.12, -40, 0.8)
    return o


def round_button(name, col, icon, desc, size=128):
    s = size / 128.0
    body = circle(64, 66, 58, darker(col), 6)
    body += circle(64, 61, 52, col, 0)
    body += path("M26,52 A40,40 0 0,1 78,22", "none", 0, extra='stroke="#ffffff" stroke-width="7" '
                 'stroke-linecap="round" opacity="0.45"')
    body += icon
    if size != 128:
        body = g(body, f"scale({f(s)})")
    svg("common/button_" + name, size, size, desc, body)


def icons():
    c = {}
    c["play"] = path("M52,37 Q46,34 46,41 L46,81 Q46,88 52,85 L86,65 Q91,61 86,57 Z", "#ffffff", 5)
    arrow = path("M34,53 H60 V41 Q60,36 64,39 L89,58 Q93,61 89,64 L64,83 Q60,86 60,81 V69 H34 Q31,69 31,66 "
                 "V56 Q31,53 34,53 Z", "#ffffff", 5)
    c["next"] = arrow
    c["back"] = g(arrow, "matrix(-1 0 0 1 128 0)")
    c["home"] = path("M64,32 L94,58 Q96,61 92,61 H86 V84 Q86,88 82,88 H70 V72 H58 V88 H46 Q42,88 42,84 V61 H36 "
                     "Q32,61 34,58 Z", "#ffffff", 5)
    # circular arrow, clockwise, its head pointing into the gap at the upper right
    cx, cy, r = 64, 63, 22
    a0, a1 = math.radians(5), math.radians(-75)
    sx, sy = cx + r * math.cos(a0), cy + r * math.sin(a0)
    ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
    dx, dy = -math.sin(a1), math.cos(a1)
    px, py = -dy, dx
    tip = (ex + dx * 17, ey + dy * 17)
    head = [tip, (ex + px * 14 - dx * 3, ey + py * 14 - dy * 3), (ex - px * 14 - dx * 3, ey - py * 14 - dy * 3)]
    c["restart"] = dbl_line(f"M{f(sx)},{f(sy)} A{r},{r} 0 1,1 {f(ex)},{f(ey)}", 19, 10) + poly(head, "#ffffff", 5)
    c["pause"] = rect(43, 38, 15, 46, 6, "#ffffff", 5) + rect(70, 38, 15, 46, 6, "#ffffff", 5)
    c["resume"] = c["play"]
    speaker = path("M34,52 Q34,49 37,49 H47 L62,36 Q66,33 66,38 V84 Q66,89 62,86 L47,73 H37 Q34,73 34,70 Z",
                   "#ffffff", 5)
    c["sound_on"] = speaker + dbl_line("M75,50 Q81,61 75,72", 14, 6) + dbl_line("M83,42 Q95,61 83,80", 14, 6)
    c["sound_off"] = speaker + dbl_line("M76,50 L94,72", 15, 7) + dbl_line("M94,50 L76,72", 15, 7)
    teeth = []
    for i in range(8):
        base = i * 45
        for rr, da in ((23, -17), (32, -9), (32, 9), (23, 17)):
            aa = math.radians(base + da)
            teeth.append((64 + rr * math.cos(aa), 61 + rr * math.sin(aa)))
    c["settings"] = poly(teeth, "#ffffff", 5) + circle(64, 61, 9, P["purple"], 4)
    c["close"] = dbl_line("M47,44 L81,78", 20, 11) + dbl_line("M81,44 L47,78", 20, 11)
    c["rate"] = path(rounded_star_path(64, 63, 33, 15), P["yellow"], 5)
    sq = ""
    for i, col in enumerate((P["yellow"], P["green"], P["pink"], P["orange"])):
        x, y = 38 + (i % 2) * 28, 35 + (i // 2) * 28
        sq += rect(x, y, 24, 24, 7, col, 4.5)
    c["more_games"] = sq
    c["store"] = dbl_line("M53,50 V44 A11,11 0 0,1 75,44 V50", 14, 6) + \
        path("M40,52 Q40,48 44,48 H84 Q88,48 88,52 L91,84 Q91,88 87,88 H41 Q37,88 37,84 Z", "#ffffff", 5) + \
        circle(53, 58, 3.5, OL, 0) + circle(75, 58, 3.5, OL, 0)
    c["plus"] = path("M56,36 H72 V53 H89 V69 H72 V86 H56 V69 H39 V53 H56 Z", "#ffffff", 5)
    c["video"] = rect(32, 45, 44, 34, 9, "#ffffff", 5) + \
        path("M78,57 L92,47 Q96,45 96,50 V74 Q96,79 92,77 L78,67 Z", "#ffffff", 5) + circle(47, 62, 6, P["red"], 3.5)
    c["ok"] = dbl_line("M42,62 L57,77 L86,45", 21, 12)
    c["exit"] = rect(36, 36, 32, 52, 5, "#ffffff", 5) + circle(60, 63, 3, OL, 0) + \
        dbl_line("M60,62 H86", 15, 7) + path("M80,50 L94,62 L80,74 Z", "#ffffff", 5)
    c["privacy"] = path("M64,33 L88,42 Q90,43 90,46 V60 Q90,80 64,91 Q38,80 38,60 V46 Q38,43 40,42 Z",
                        "#ffffff", 5) + path("M52,62 L61,71 L77,53", "none", 6, stroke=P["blue2"])
    return c


def buttons():
    c = icons()
    entries = [
        ("play", P["green"], "play: white triangle on a green disc", 180),
        ("next", P["green"], "next: white arrow right on green", 128),
        ("back", P["orange"], "back: white arrow left on orange", 128),
        ("home", P["blue"], "home: white house on blue", 128),
        ("restart", P["gold"], "restart: white circular arrow on yellow", 128),
        ("pause", P["blue"], "pause: two white bars on blue", 128),
        ("resume", P["green"], "resume: white triangle on green", 128),
        ("sound_on", P["teal"], "sound on: speaker with two waves on teal", 128),
        ("sound_off", "#9aa9b8", "sound off: speaker with a cross on grey", 128),
        ("settings", P["purple"], "settings: white gear on purple", 128),
        ("close", P["red"], "close: white X on red", 128),
        ("rate", P["pink"], "rate us: yellow star on pink", 128),
        ("more_games", P["sky"], "more games: four coloured tiles on light blue", 128),
        ("store", "#9bd35a", "store: white shopping bag on lime", 128),
        ("plus", P["green"], "shop / add coins: white plus on green", 128),
        ("video", P["red"], "watch video: white camera on red", 128),
        ("ok", P["green"], "ok / accept: white tick on green", 128),
        ("exit", P["red"], "exit / quit: door with an arrow out on red", 128),
        ("privacy", P["blue"], "privacy: white shield with a tick on blue", 128),
    ]
    for name, col, desc, size in entries:
        round_button(name, col, c[name], "round button, " + desc, size)
    # alternate picture for the blinking more-games button
    alt = ""
    for i, col in enumerate((P["orange"], P["yellow"], P["green"], P["pink"])):
        x, y = 38 + (i % 2) * 28, 35 + (i // 2) * 28
        alt += rect(x, y, 24, 24, 7, col, 4.5)
    round_button("more_games_alt", P["sky"], alt, "round button, more games with tiles swapped (blink frame)")
    round_button("plus_small", P["green"], c["plus"], "small plus button for the coin bar", 64)
    for name, col, desc in (("green", P["green"], "green"), ("orange", P["orange"], "orange"),
                            ("blue", P["blue"], "blue"), ("red", P["red"], "red")):
        body = rect(6, 10, 288, 94, 45, darker(col), 6) + rect(9, 8, 282, 84, 40, col, 0)
        body += rect(34, 16, 232, 14, 7, "#ffffff", 0, extra='opacity="0.35"')
        svg("common/button_wide_" + name, 300, 110,
            f"wide {desc} pill button, blank face for a text label (text centre 0.05 above the sprite centre)", body)


def coins():
    svg("common/coin", 96, 96, "gold coin with a star", coin_shape(48, 48, 42))
    svg("common/coin_glow", 160, 160, "soft golden glow to put behind a coin",
        circle(80, 80, 80, "url(#gl)", 0),
        radial("gl", [(0, "#fff6a8", 0.95), (0.5, "#ffd23f", 0.55), (1, "#ffd23f", 0)]))
    # coin bar: number well sits right of the coin
    body = rect(36, 14, 258, 62, 31, P["cream"], 6)
    body += rect(86, 24, 196, 42, 21, "#f3d9b1", 0)
    body += coin_shape(46, 45, 38)
    svg("common/coin_bar", 300, 90, "coin bar: cream pill with a coin on the left; number well centred at "
        "x +0.34, y 0 units from the sprite centre", body)
    pile = ""
    for i, (x, y) in enumerate(((40, 96), (80, 100), (120, 96), (60, 80), (100, 80), (80, 62))):
        pile += ellipse(x, y, 30, 13, P["gold2"], 5) + ellipse(x, y - 5, 27, 10, P["yellow"], 0)
    pile += coin_shape(124, 50, 28) + coin_shape(36, 52, 24)
    svg("common/coin_pile", 160, 120, "heap of gold coins (coin shop picture)", pile)


def boards():
    def board(w, h, pad, frame, inner, dots=True):
        o = rect(8, 8, w - 16, h - 16, 56 if w > 400 else 40, frame, 8)
        o += rect(pad, pad, w - 2 * pad, h - 2 * pad, 38 if w > 400 else 28, inner, 4, stroke=darker(frame, 0.85))
        if dots:
            n = int((w - 140) / 56)
            for i in range(n + 1):
                x = 70 + i * (w - 140) / n
                o += circle(x, 8 + (pad - 8) / 2, 4, "#ffffff", 0, extra='opacity="0.7"')
                o += circle(x, h - 8 - (pad - 8) / 2, 4, "#ffffff", 0, extra='opacity="0.7"')
        return o

    svg("common/popup_board", 720, 520, "large pop-up board: orange frame with stitch dots, cream centre",
        board(720, 520, 36, P["orange"], P["cream"]))
    svg("common/popup_board_small", 520, 360, "small pop-up board (exit, rate-us, back, shop)",
        board(520, 360, 32, P["orange"], P["cream"]))
    svg("common/dim", 64, 64, "opaque black square; scale to cover the screen and tint its alpha (about 0.6)",
        '<rect x="0" y="0" width="64" height="64" fill="#000000"/>\n')
    body = rect(6, 8, 548, 94, 30, P["cream"], 5) + rect(18, 18, 524, 74, 22, "#f8e6c8", 0)
    svg("common/shop_row", 560, 110, "entry row of the coin shop / unlock panel (text and button go on it)", body)
    stars = ""
    for i in range(5):
        stars += path(rounded_star_path(46 + i * 82, 46, 38, 17), P["yellow"], 5)
    svg("common/rate_stars", 420, 92, "row of five yellow stars for the rate-us panel", stars)
    # The rate-us panel swaps to this frame and back, so the row twinkles.
    lit = ""
    for i in range(5):
        lit += path(rounded_star_path(46 + i * 82, 46, 38, 17), "#fff27a", 5)
    glints = "".join(path(glint_d(x, y, r, r * 0.28), "#ffffff", 2, stroke="#f5a623").rstrip("\n")
                     for x, y, r in ((87, 14, 9), (169, 80, 8), (251, 12, 9), (333, 80, 8), (12, 72, 7), (410, 16, 7)))
    svg("menus/rate_stars_shine", 420, 92, "the rate-us stars lit up with glints (second frame of rate_stars)",
        lit + glints + "\n")
    sh = path("M70,10 L124,30 Q130,32 130,38 V70 Q130,120 70,150 Q10,120 10,70 V38 Q10,32 16,30 Z", P["blue"], 7)
    sh += path("M70,26 L114,42 V70 Q114,108 70,132 Z", "#ffffff", 0, extra='opacity="0.3"')
    sh += path("M44,78 L62,96 L98,58", "none", 20) + path("M44,78 L62,96 L98,58", "none", 11, stroke="#ffffff")
    svg("common/privacy_shield", 140, 160, "blue shield with a tick (privacy panel picture)", sh)


def bars():
    body = rect(4, 4, 632, 64, 32, P["cream"], 6) + rect(20, 16, 600, 40, 20, "#e9cfa8", 0)
    svg("common/loading_bar_frame", 640, 72, "loading bar frame; its 600x40 trough is centred, fits "
        "loading_bar_fill exactly", body)
    body = rect(0, 0, 600, 40, 20, P["green"], 0) + rect(0, 28, 600, 12, 6, P["green2"], 0, extra='opacity="0.5"')
    body += rect(16, 6, 568, 9, 4.5, "#ffffff", 0, extra='opacity="0.45"')
    svg("common/loading_bar_fill", 600, 40, "loading bar fill: plain green rounded bar, cropped from the left", body)


def misc():
    lock = path("M30,54 V38 A18,18 0 0,1 66,38 V54", "none", 19) + \
        path("M30,54 V38 A18,18 0 0,1 66,38 V54", "none", 10, stroke=P["grey2"])
    lock += rect(12, 48, 72, 58, 16, P["gold"], 5)
    lock += rect(20, 54, 56, 10, 5, "#ffffff", 0, extra='opacity="0.35"')
    lock += circle(48, 74, 7.5, OL, 0) + rect(44.5, 74, 7, 16, 3, OL, 0)
    svg("common/lock", 96, 112, "golden padlock", lock)
    svg("common/lock_coin", 120, 124, "coin lock: padlock with a coin badge (tap to buy)",
        lock + coin_shape(94, 98, 24))
    svg("common/sparkle", 64, 64, "four-point sparkle particle (pale yellow)",
        path("M32,3 Q35.5,28.5 61,32 Q35.5,35.5 32,61 Q28.5,35.5 3,32 Q28.5,28.5 32,3 Z", "#fff3a0", 0) +
        path("M32,14 Q34,30 50,32 Q34,34 32,50 Q30,34 14,32 Q30,30 32,14 Z", "#ffffff", 0))
    svg("common/star_particle", 64, 64, "small golden star particle",
        path(rounded_star_path(32, 33, 29, 13), P["yellow"], 3.5, stroke=P["gold2"]) +
        shine(24, 22, 6, 3, -35, 0.8))
    svg("common/soft_circle", 64, 64, "white soft round particle (fades to transparent)",
        circle(32, 32, 32, "url(#sc)", 0), radial("sc", [(0, "#ffffff", 1), (0.45, "#ffffff", 0.7),
                                                         (1, "#ffffff", 0)]))
    bub = circle(32, 32, 28, P["sky"], 3, stroke="#ffffff", extra='fill-opacity="0.28"')
    bub += path("M12,30 A20,20 0 0,1 30,12", "none", 4.5, stroke="#ffffff", extra='opacity="0.9"')
    bub += circle(44, 46, 3.5, "#ffffff", 0, extra='opacity="0.8"')
    svg("common/bubble", 64, 64, "soap bubble particle (see-through blue)", bub)
    arrow = path("M28,6 Q28,3 31,3 H49 Q52,3 52,6 V48 H68 Q74,48 70,53 L44,88 Q40,93 36,88 L10,53 Q6,48 12,48 "
                 "H28 Z", P["yellow"], 6)
    arrow += rect(34, 10, 8, 34, 4, "#ffffff", 0, extra='opacity="0.5"')
    svg("common/hint_arrow", 80, 96, "yellow hint arrow pointing down", arrow)
    hand = path("M70,40 Q70,18 86,18 Q102,18 102,40 V92 Q120,84 134,92 Q150,86 160,98 Q178,96 182,114 V150 "
                "Q182,196 140,206 H104 Q80,204 66,180 L36,132 Q30,116 44,110 Q58,106 70,122 Z", P["skin"], 6)
    hand += path("M102,96 V124 M134,94 V126 M160,100 V128", "none", 4)
    svg("common/hint_hand", 200, 200, "pointing hand, its fingertip at the top middle (what to do next)",
        g(hand, "translate(14 -10)"))
    svg("common/busy_dot", 48, 48, "round dot of the 'working on it' pulse (three in a row)",
        circle(24, 24, 19, P["sky"], 4, stroke="#ffffff"))
    svg("common/hint_glow", 200, 200, "glowing yellow ring to highlight what to tap",
        circle(100, 100, 100, "url(#hg)", 0),
        radial("hg", [(0, "#fff7b0", 0), (0.55, "#ffe066", 0), (0.72, "#ffe066", 0.9), (0.82, "#fff7b0", 0.9),
                      (1, "#ffe066", 0)]))


def main():
    buttons()
    coins()
    boards()
    bars()
    misc()


if __name__ == "__main__":
    run(main)
