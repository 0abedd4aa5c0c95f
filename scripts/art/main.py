#!/usr/bin/env python3
# Regenerates the SVG sprites of assets/sprites/{common,start,home,wash,final,drying,ironing} (the output is
# committed; assets/sprites/MANIFEST.md is kept by hand). LV_ART_OUT=DIR writes elsewhere.
# Usage: python3 scripts/art/main.py [module ...]
import sys, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib
mods = sys.argv[1:] or ["art_common", "art_start_home", "art_wash", "art_final", "art_drying", "art_ironing"]
for m in mods:
    __import__(m)
print(len(lib.REG), "sprites")
