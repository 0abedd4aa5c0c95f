#!/usr/bin/env python3
"""The compiler keeps the walls: a probe file planted in a target's folder and compiled with the
flags the build gives that target's own files fails on an include across a wall, while the same
probe with a lawful include compiles (so a failure means the wall, not the flags).

  include_walls_test.py BUILD_DIR    BUILD_DIR holds compile_commands.json and a finished build
"""
import json
import os
import pathlib
import shlex
import subprocess
import sys
import tempfile
import unittest

BUILD = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build/debug").resolve()
ROOT = pathlib.Path(__file__).resolve().parents[2]

# target's object folder, a file of that target whose folder the probe joins, lawful include,
# crossing include, what the crossing is.
CASES = [
    ("lv_core", "src/engine/core/runtime.cpp", "engine/core/routine_scheduler.h",
     "core/PositionScr.h", "a game header from the core"),
    ("lv_core", "src/engine/core/runtime.cpp", "eng/core/object.h",
     "eng/services/engine.h", "the services' public header from the core"),
    ("lv_services", "src/engine/services/engine.cpp", "eng/services/engine.h",
     "engine/backend/sdl/canvas.h", "a backend's internal header from the services"),
    ("lv_game", "src/scenes/wash/washScr.cpp", "eng/services/engine.h",
     "engine/core/routine_scheduler.h", "the core's internal header from the game"),
    ("lv_game", "src/interaction/Drag.cpp", "core/GameManager.h",
     "engine/services/net/curl_options.h", "the services' internal header from the game"),
    ("lv_game", "src/core/GameManager.cpp", "effects/HintHand.h",
     "driver/Driver.h", "the driver from the game"),
]

DEP_FLAGS = {"-MT", "-MF", "-MQ"}


def commands():
    entries = json.loads((BUILD / "compile_commands.json").read_text())
    return {pathlib.Path(e["file"]).resolve(): e for e in entries}


def probe_args(entry, probe):
    """The entry's command compiling `probe` instead, writing nothing (no object, no depfile)."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for i, a in enumerate(args):
        if skip:
            skip = False
            continue
        if a in DEP_FLAGS or a == "-o":
            skip = True
            continue
        if a in ("-MD", "-MMD") or a == entry["file"] or (i and args[i - 1] == "-c"):
            continue
        out.append(a)
    return [a for a in out if a != "-c"] + ["-fsyntax-only", str(probe)]


class IncludeWalls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.entries = commands()

    def compile(self, target, beside, include):
        entry = self.entries.get((ROOT / beside).resolve())
        self.assertIsNotNone(entry, "%s is not in the build's compile commands" % beside)
        self.assertIn("/%s.dir/" % target, entry["command"] if "command" in entry
                      else " ".join(entry["arguments"]))
        # The probe sits in the folder of the file whose flags it borrows, as a file of that
        # target would; its suffix keeps it out of the build's globs and the boundary check.
        folder = (ROOT / beside).parent
        fd, name = tempfile.mkstemp(prefix=".wall-probe-", suffix=".c++", dir=folder)
        try:
            with os.fdopen(fd, "w") as f:
                f.write('#include "%s"\n' % include)
            return subprocess.run(probe_args(entry, name), cwd=entry["directory"],
                                  capture_output=True, text=True)
        finally:
            os.unlink(name)

    def test_crossings_fail_to_compile(self):
        for target, beside, lawful, crossing, what in CASES:
            with self.subTest(what):
                ok = self.compile(target, beside, lawful)
                self.assertEqual(ok.returncode, 0, ok.stderr)
                bad = self.compile(target, beside, crossing)
                self.assertNotEqual(bad.returncode, 0, "%s compiled" % what)
                self.assertIn(crossing, bad.stderr)
                self.assertIn("No such file", bad.stderr)


if __name__ == "__main__":
    unittest.main()
