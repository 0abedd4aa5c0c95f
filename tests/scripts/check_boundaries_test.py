#!/usr/bin/env python3
"""scripts/check-boundaries on small trees: one crossing of each kind is reported with its
chain, and a tree that keeps the walls passes."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-boundaries"

# A tree that keeps every wall: the game and the services use public headers of lower layers.
CLEAN = {
    "src/engine/core/include/platform/object.h": "#pragma once\n#include <vector>\n",
    "src/engine/core/include/platform/runtime.h": '#pragma once\n#include "platform/object.h"\n',
    "src/engine/core/scheduler.h": "#pragma once\n",
    "src/engine/core/runtime.cpp": '#include "platform/runtime.h"\n#include "engine/core/scheduler.h"\n',
    "src/engine/core/physics/world.cpp": "#include <box2d/b2_world.h>\n",
    "src/engine/services/include/platform/store.h": '#pragma once\n#include "platform/runtime.h"\n',
    "src/engine/services/store.cpp": '#include "platform/store.h"\n#include <sqlite3.h>\n',
    "src/engine/backend/sdl/canvas.h": "#pragma once\n#include <SDL.h>\n",
    "src/engine/backend/sdl/canvas.cpp": '#include "canvas.h"\n#include "platform/store.h"\n',
    "src/scenes/wash/wash.h": '#pragma once\n#include "platform/store.h"\n',
    "src/scenes/wash/wash.cpp": '#include "scenes/wash/wash.h"\n',
    "src/interaction/drag.cpp": '#include "scenes/wash/wash.h"\n',
    "src/interaction/drag.h": "#pragma once\n",
}

# Each planted crossing: the file and line to add, and what the report must say.
CASES = [
    ("core reaches the services", "src/engine/core/runtime.cpp", '#include "platform/store.h"',
     "src/engine/core/runtime.cpp:3: reaches platform/store.h: the services reached from the core"),
    ("services reach a backend", "src/engine/services/store.cpp",
     '#include "engine/backend/sdl/canvas.h"',
     "src/engine/services/store.cpp:3: reaches engine/backend/sdl/canvas.h: the backend"),
    ("game reaches an internal header directly", "src/scenes/wash/wash.cpp",
     '#include "engine/core/scheduler.h"',
     "src/scenes/wash/wash.cpp:2: reaches engine/core/scheduler.h: an engine-internal header"),
    ("game reaches an internal header through a public one",
     "src/engine/core/include/platform/object.h", '#include "engine/core/scheduler.h"',
     "src/scenes/wash/wash.cpp:1: reaches engine/core/scheduler.h (through scenes/wash/wash.h -> "
     "platform/store.h -> platform/runtime.h -> platform/object.h)"),
    ("a public header reaches an internal one", "src/engine/core/include/platform/object.h",
     '#include "engine/core/scheduler.h"',
     "src/engine/core/include/platform/object.h:3: reaches engine/core/scheduler.h: an internal "
     "header of the core reached from a public header"),
    ("SDL outside the backends", "src/engine/core/runtime.cpp", "#include <SDL.h>",
     "src/engine/core/runtime.cpp:3: reaches SDL.h: SDL, which only the backend may use"),
    ("SQLite reached by the game through a header", "src/scenes/wash/wash.h",
     "#include <sqlite3.h>",
     "src/scenes/wash/wash.cpp:1: reaches sqlite3.h (through scenes/wash/wash.h): SQLite"),
    ("two game folders include each other", "src/scenes/wash/wash.h",
     '#include "interaction/drag.h"',
     "src/: the folders interaction, scenes/wash include each other"),
]


def run(tree):
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        for rel, text in tree.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        r = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return r.returncode, r.stdout


class CheckBoundaries(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)

    def test_each_crossing_is_reported(self):
        for what, file, line, expected in CASES:
            with self.subTest(what):
                tree = dict(CLEAN)
                tree[file] = tree[file] + line + "\n"
                code, out = run(tree)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
