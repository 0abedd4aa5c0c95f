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


board()
star()
trophy()
coins()
