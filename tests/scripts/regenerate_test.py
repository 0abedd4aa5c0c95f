#!/usr/bin/env python3
"""Runs every generator into a temporary folder and fails on any difference from assets/, naming
the files that differ: the committed scenes, templates, animations and sprites (or, with --sounds,
the sounds) must be what the generators make today. Also fails when a generator writes into
assets/ instead of its output folder, or when a committed sprite or sound has no generator. With
--fonts, the cut-down fonts (needs python3-fonttools, fonts-noto-core and fonts-noto-cjk)."""
import argparse, difflib, glob, os, shutil, subprocess, sys, tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SCRIPTS = os.path.join(ROOT, "scripts")
SKIP = 77  # ctest's skip code for this test
HAND_KEPT_SPRITES = "gallery/"  # the engine gallery's test pictures, drawn by hand


def files_under(root):
    out = set()
    for d, _, names in os.walk(root):
        out.update(os.path.relpath(os.path.join(d, n), root) for n in names)
    return out


def snapshot(root):
    return {rel: (os.stat(os.path.join(root, rel)).st_mtime_ns, os.path.getsize(os.path.join(root, rel)))
            for rel in files_under(root)}


OWN_MODES = ("gen-sounds", "gen-fonts")  # checked on their own: they need more packages


def generators(out, sounds, fonts):
    if sounds:
        return [["bash", os.path.join(SCRIPTS, "gen-sounds"), os.path.join(out, "Sound")]]
    if fonts:
        return [[sys.executable, os.path.join(SCRIPTS, "gen-fonts"), out]]
    cmds = [[sys.executable, g, out] for g in sorted(glob.glob(os.path.join(SCRIPTS, "gen-*")))
            if os.path.basename(g) not in OWN_MODES]
    cmds.append([sys.executable, os.path.join(SCRIPTS, "art", "main.py"), "--out", os.path.join(out, "sprites")])
    return cmds


def excerpt(made, committed):
    try:
        a = open(committed, encoding="utf-8").read().splitlines()
        b = open(made, encoding="utf-8").read().splitlines()
    except UnicodeDecodeError:
        return []
    return list(difflib.unified_diff(a, b, "assets", "generated", n=1, lineterm=""))[:12]


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--sounds", action="store_true", help="check assets/Sound (needs sox and espeak-ng)")
    p.add_argument("--fonts", action="store_true", help="check the cut-down fonts in assets/fonts")
    args = p.parse_args()
    sounds, fonts = args.sounds, args.fonts
    if fonts:
        has_tools = any(subprocess.run([py, "-c", "import fontTools"], capture_output=True).returncode == 0
                        for py in {sys.executable, "/usr/bin/python3"} if os.path.exists(py))
        noto = [f for f in ("/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
                            "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc") if not os.path.exists(f)]
        if not has_tools or noto:
            print("fonts not checked: python3-fonttools, fonts-noto-core or fonts-noto-cjk not installed")
            return SKIP
    if sounds:
        missing = [t for t in ("sox", "soxi", "espeak-ng") if not shutil.which(t)]
        if missing:
            print("sounds not checked: %s not installed (apt-get install sox espeak-ng)" % ", ".join(missing))
            return SKIP

    failures = []
    before = snapshot(ASSETS)
    with tempfile.TemporaryDirectory(prefix="lv-regenerate-") as out:
        for cmd in generators(out, sounds, fonts):
            name = os.path.relpath(cmd[1], ROOT)
            made_before = len(files_under(out))
            run = subprocess.run(cmd, cwd=out, capture_output=True, text=True)
            if run.returncode != 0:
                failures.append("%s failed (exit %d):\n%s%s" % (name, run.returncode, run.stdout, run.stderr))
            elif len(files_under(out)) == made_before:
                failures.append("%s wrote nothing into its output folder" % name)

        made = files_under(out)
        for rel in sorted(made):
            committed = os.path.join(ASSETS, rel)
            if not os.path.exists(committed):
                failures.append("generated but not committed: assets/" + rel)
            elif open(committed, "rb").read() != open(os.path.join(out, rel), "rb").read():
                failures.append("\n".join(["differs from its generator: assets/" + rel] +
                                           excerpt(os.path.join(out, rel), committed)))

        if sounds:
            kept = {"Sound/" + r for r in files_under(os.path.join(ASSETS, "Sound")) if r.endswith(".wav")}
        elif fonts:
            kept = {"fonts/" + r for r in files_under(os.path.join(ASSETS, "fonts")) if r.startswith("NotoSans")}
        else:
            kept = {"sprites/" + r for r in files_under(os.path.join(ASSETS, "sprites"))
                    if r.endswith(".svg") and not r.startswith(HAND_KEPT_SPRITES)}
        failures += ["committed but no generator makes it: assets/" + r for r in sorted(kept - made)]

    changed = sorted(rel for rel, stat in snapshot(ASSETS).items() if before.get(rel) != stat)
    changed += sorted(set(before) - set(snapshot(ASSETS)))
    failures += ["a generator wrote into assets/ instead of its output folder: assets/" + r for r in changed]

    for f in failures:
        print("FAIL", f)
    if failures:
        print("%d problem(s); after changing a generator, run it and commit what it writes" % len(failures))
        return 1
    what = "sound" if sounds else "font" if fonts else "generated asset"
    print("every %s matches its generator (%d files)" % (what, len(made)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
