#!/usr/bin/env python3
"""Every scene, template, animation and sprite that a generator writes (and the desktop icon)
is, byte for byte, the committed file: the generators run into a temporary folder and each file they
write is compared. A hand edit of a generated file, or a generator change not regenerated and
committed, fails here."""
import filecmp
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPTS = ROOT / "scripts"
ASSETS = ROOT / "assets"
ICONS = pathlib.Path("packaging") / "icons"


def committed(rel):
    """Where the generated file `rel` (relative to the output folder) is committed."""
    return ROOT / rel if rel.parts[:2] == ICONS.parts else ASSETS / rel


def generate(out):
    """Runs each generator with its output under `out`, laid out as assets/ is."""
    (out / "scenes" / "templates").mkdir(parents=True)
    runs = [
        [SCRIPTS / "gen-wash-scene", out / "scenes" / "3.json"],
        [SCRIPTS / "gen-drying-scene", out],
        [SCRIPTS / "gen-ironing-scene", out / "scenes" / "5.json"],
        [SCRIPTS / "gen-final-scene", out / "scenes" / "6.json"],
        [SCRIPTS / "gen-menu-templates", out / "scenes" / "templates"],
        [SCRIPTS / "art" / "main.py"],
    ]
    # The desktop icon is drawn with the sprites; it lands in packaging/icons/.
    env = dict(os.environ, LV_ART_OUT=str(out / "sprites"), LV_ICON_OUT=str(out / ICONS))
    for cmd in runs:
        r = subprocess.run([sys.executable] + [str(c) for c in cmd], cwd=ROOT, env=env,
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise AssertionError("%s failed:\n%s%s" % (cmd[0].name, r.stdout, r.stderr))


class GeneratedAssets(unittest.TestCase):
    def test_generators_make_the_committed_files(self):
        with tempfile.TemporaryDirectory() as d:
            out = pathlib.Path(d)
            generate(out)
            made = sorted(p.relative_to(out) for p in out.rglob("*") if p.is_file())
            self.assertGreater(len(made), 200, "the generators wrote almost nothing")
            self.assertIn(ICONS / "lathervale.svg", made)
            missing = [str(p) for p in made if not committed(p).is_file()]
            differ = [str(p) for p in made
                      if committed(p).is_file() and not filecmp.cmp(out / p, committed(p),
                                                                    shallow=False)]
            self.assertEqual(missing, [], "generated but not committed")
            self.assertEqual(differ, [], "committed files that differ from what the "
                             "generators make (regenerate, or mend the generator)")


if __name__ == "__main__":
    unittest.main()
