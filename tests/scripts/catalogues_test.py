#!/usr/bin/env python3
"""Every catalogue po/LANG.po (po/LINGUAS) passes msgfmt --check and translates every message of
the template the build extracted (its lathervale.pot, given as the argument), none fuzzy."""
import os, subprocess, sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main():
    pot = sys.argv[1]
    with open(os.path.join(ROOT, "po", "LINGUAS"), encoding="utf-8") as f:
        langs = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    failed = []
    for lang in langs:
        po = os.path.join(ROOT, "po", lang + ".po")
        for cmd in (["msgfmt", "--check", "-o", os.devnull, po],
                    # A message of the template that the catalogue lacks, leaves empty or marks
                    # fuzzy is reported, with its place.
                    ["msgcmp", po, pot]):
            r = subprocess.run(cmd, capture_output=True, text=True)
            if r.returncode != 0:
                failed.append(f"{lang}: {' '.join(cmd[:2])}:\n{r.stderr.strip()}")
    for f in failed:
        print(f)
    print(f"{len(langs)} catalogues, {len(failed)} with problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
