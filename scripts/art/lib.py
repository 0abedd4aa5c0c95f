# Shared palette and shape helpers of the sprite generator (python3 scripts/art/main.py).
# Each art module draws its sprites in main(); importing one (for its shapes) writes nothing.
import argparse, math, os, random

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
OUT = SPRITES  # where svg() writes; run() sets it from the command line

OL = "#5b3a29"  # warm dark-brown outline used everywhere
P = dict(
    cream="#fff4e0", cream2="#f6dfbd", yellow="#ffd23f", gold="#ffc12e", gold2="#f29e1f",
    orange="#ff9f43", orange2="#e67e22", red="#ff6b6b", red2="#e04848", pink="#ff8fab",
    pink2="#f06292", purple="#a685e2", purple2="#7e5bc9", blue="#4dabf7", blue2="#2f86d6",
    sky="#8fd3ff", sky2="#cdeeff", green="#6bcb77", green2="#3fa34d", teal="#38c9b3",
    teal2="#229e8b", brown="#b5835a", brown2="#8a5a34", white="#ffffff", grey="#e3ebf2",
    grey2="#b8c6d1", grey3="#7d8d9a", skin="#ffd7b5", cheek="#ff9aa2", hair="#8a4b2a",
    dark="#3b4a5a", dirt="#8a5a34", dirt2="#a9773f",
)

REG = []  # (path, w, h, desc)


def arg_parser(description):
    p = argparse.ArgumentParser(description=description)
    p.add_argument("--out", default=SPRITES, help="the sprites folder to write into (default: assets/sprites)")
    return p


def run(*mains, argv=None, description=None):
    """Runs art modules' main()s from the command line, writing into --out."""
    global OUT
    OUT = arg_parser(description).parse_args(argv).out
    for m in mains:
        m()


def svg(path, w, h, desc, body, defs=""):
    """Writes one sprite and records it for the manifest."""
    write_svg(os.path.join(OUT, path + ".svg"), w, h, body, defs)
    REG.append((path, w, h, desc))


def write_svg(full, w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{d}<g stroke-linejoin="round" stroke-linecap="round">\n{body}</g>\n</svg>\n')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def st(fill, sw=5, stroke=OL, extra=""):
    s = f'fill="{fill}"'
    if sw:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}"'
    return s + (" " + extra if extra else "")


def circle(cx, cy, r, fill, sw=5, stroke=OL, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {st(fill, sw, stroke, extra)}/>\n'


def ellipse(cx, cy, rx, ry, fill, sw=5, stroke=OL, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {st(fill, sw, stroke, extra)}/>\n'


def rect(x, y, w, h, rx, fill, sw=5, stroke=OL, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'{st(fill, sw, stroke, extra)}/>\n')


def path(d, fill, sw=5, stroke=OL, extra=""):
    return f'<path d="{d}" {st(fill, sw, stroke, extra)}/>\n'


def line(x1, y1, x2, y2, stroke=OL, sw=5, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" {extra}/>\n')


def poly(pts, fill, sw=5, stroke=OL, extra=""):
    s = " ".join(f"{f(x)},{f(y)}" for x, y in pts)
    return f'<polygon points="{s}" {st(fill, sw, stroke, extra)}/>\n'


def highlight(d, col, sw, op=0.7):
    """A bare light stroke (the gloss along a wooden edge)."""
    return f'<path d="{d}" stroke="{col}" stroke-width="{f(sw)}" opacity="{op}"/>\n'


def glint_d(cx, cy, r, k):
    """A sharp four-point glint around (cx, cy): tips r out, waist k out; two decimals at most."""
    def n(v):
        return f"{v:.2f}".rstrip("0").rstrip(".")
    pts = [(0, -r), (k, -k), (r, 0), (k, k), (0, r), (-k, k), (-r, 0), (-k, -k)]
    return "M" + " L".join(f"{n(cx + x)},{n(cy + y)}" for x, y in pts) + " Z"


def g(content, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{(' ' + extra) if extra else ''}>\n{content}</g>\n"


def star_pts(cx, cy, r, ri=None, n=5, rot=-90):
    ri = ri if ri is not None else r * 0.48
    pts = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r, ri=None, n=5, rot=-90, k=0.18):
    """Star whose points are softened with quadratic curves (friendlier than sharp tips)."""
    pts = star_pts(cx, cy, r, ri, n, rot)
    m = len(pts)
    d = ""
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d += ("M" if i == 0 else "L") + f"{f(a[0])},{f(a[1])}Q{f(p1[0])},{f(p1[1])} {f(b[0])},{f(b[1])}"
    return d + "Z"


def blob_path(cx, cy, r, seed, n=7, wob=0.28):
    """Irregular closed blob (stains, puddles) as a smooth path."""
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.2, 0.2)
        rr = r * (1 + rnd.uniform(-wob, wob))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M{f(mids[-1][0])},{f(mids[-1][1])}"
    for i in range(n):
        d += f"Q{f(pts[i][0])},{f(pts[i][1])} {f(mids[i][0])},{f(mids[i][1])}"
    return d + "Z"


def stains(spots, seed):
    """Brown mud stains: list of (cx, cy, r)."""
    out = ""
    for i, (x, y, r) in enumerate(spots):
        out += path(blob_path(x, y, r, seed * 31 + i), P["dirt"], 0, extra='opacity="0.82"')
        out += path(blob_path(x - r * 0.25, y - r * 0.2, r * 0.45, seed * 17 + i), P["dirt2"], 0,
                    extra='opacity="0.7"')
        rnd = random.Random(seed * 7 + i)
        for _ in range(2):
            a = rnd.uniform(0, 6.28)
            out += circle(x + math.cos(a) * r * 1.3, y + math.sin(a) * r * 1.3, r * 0.18 + 1.5,
                          P["dirt"], 0, extra='opacity="0.8"')
    return out


def shine(cx, cy, rx, ry, rot=-30, op=0.55):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" '
            f'opacity="{op}" transform="rotate({rot} {f(cx)} {f(cy)})"/>\n')


def face(cx, cy, s=1.0, mood="happy", eyes=True):
    """Small cute face for objects (socks, toys): eyes, cheeks and mouth."""
    o = ""
    ex = 9 * s
    if eyes:
        o += eyes_open(cx, cy, s)
    o += circle(cx - ex - 6 * s, cy + 8 * s, 4.5 * s, P["cheek"], 0, extra='opacity="0.8"')
    o += circle(cx + ex + 6 * s, cy + 8 * s, 4.5 * s, P["cheek"], 0, extra='opacity="0.8"')
    if mood == "happy":
        o += path(f"M{f(cx - 6 * s)},{f(cy + 7 * s)}Q{f(cx)},{f(cy + 14 * s)} {f(cx + 6 * s)},{f(cy + 7 * s)}",
                  "none", 3 * s)
    elif mood == "sad":
        o += path(f"M{f(cx - 7 * s)},{f(cy + 14 * s)}Q{f(cx)},{f(cy + 6 * s)} {f(cx + 7 * s)},{f(cy + 14 * s)}",
                  "none", 3 * s)
    return o


def eyes_open(cx, cy, s=1.0, gap=9):
    o = ""
    for dx in (-gap * s, gap * s):
        o += ellipse(cx + dx, cy, 4.2 * s, 5.2 * s, OL, 0)
        o += circle(cx + dx + 1.4 * s, cy - 1.8 * s, 1.6 * s, "#ffffff", 0)
    return o


def eyes_closed(cx, cy, s=1.0, gap=9):
    o = ""
    for dx in (-gap * s, gap * s):
        x = cx + dx
        o += path(f"M{f(x - 5 * s)},{f(cy)}Q{f(x)},{f(cy + 5 * s)} {f(x + 5 * s)},{f(cy)}", "none", 2.6 * s)
    return o


def radial(id_, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def linear(id_, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    # nanosvg reads plain numbers as pixels even in bounding-box units, so percentages it is
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'
