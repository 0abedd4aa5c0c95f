#!/usr/bin/env python3
"""Writes the icons the cross-promotion driver scripts serve: 96x96 PNGs, a bright rounded
tile with a white disc, one colour per app."""
import os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 96


def png(path, rgb):
    rows = []
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            # Rounded tile: corners of radius 20 are transparent.
            cx = min(max(x, 20), SIZE - 21)
            cy = min(max(y, 20), SIZE - 21)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= 20 ** 2
            disc = (x - 48) ** 2 + (y - 44) ** 2 <= 22 ** 2
            if not inside:
                row += bytes([0, 0, 0, 0])
            elif disc:
                row += bytes([255, 255, 255, 255])
            else:
                shade = 1.0 - 0.25 * y / SIZE
                row += bytes([int(c * shade) for c in rgb] + [255])
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


for name, rgb in (("bubbles", (80, 170, 255)), ("garden", (90, 200, 110)), ("bakery", (255, 150, 70))):
    png(os.path.join(HERE, name + ".png"), rgb)
