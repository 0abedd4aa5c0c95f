#!/usr/bin/env python3
"""Regenerates the SVG sprites of assets/sprites/ (the output is committed; MANIFEST.md is kept by
hand, as are gallery/, the engine gallery's test pictures). One module per group of scenes; each
can also run alone: python3 scripts/art/art_wash.py [--out DIR]."""
import importlib, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib

MODULES = ["art_common", "art_start_home", "art_wash", "art_final", "art_drying", "art_ironing"]


def main(argv=None):
    p = lib.arg_parser(__doc__)
    p.add_argument("modules", nargs="*", metavar="module", help="the modules to run (default: all): " +
                   ", ".join(MODULES))
    args = p.parse_args(argv)
    unknown = [m for m in args.modules if m not in MODULES]
    if unknown:
        p.error("unknown module: " + ", ".join(unknown))
    args.modules = args.modules or MODULES
    lib.run(*(importlib.import_module(m).main for m in args.modules), argv=["--out", args.out])
    print(len(lib.REG), "sprites")


if __name__ == "__main__":
    main()
