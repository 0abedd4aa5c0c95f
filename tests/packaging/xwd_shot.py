#!/usr/bin/env python3
"""Reads the screen an Xvfb server keeps as an XWD file (-fbdir), prints the share of its
pixels that are not black, and with a second argument saves the screen as PNG.
    xwd_shot.py Xvfb_screen0 [shot.png]"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32 or depth != 24:
        sys.exit(f"{path}: only 24-bit true-colour screens (32 bits a pixel) are read")
    start = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        px = bytearray(width * 3)
        # Pixels are 0x00RRGGBB words in the server's byte order.
        if byte_order == 0:  # least significant byte first: B G R x
            px[0::3], px[1::3], px[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            px[0::3], px[1::3], px[2::3] = line[1::4], line[2::4], line[3::4]
        rows.append(bytes(px))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    width, height, rows = read_xwd(sys.argv[1])
    lit = sum(1 for r in rows for i in range(0, len(r), 3) if r[i] or r[i + 1] or r[i + 2])
    print(f"{lit / (width * height):.3f}")
    if len(sys.argv) > 2:
        write_png(sys.argv[2], width, height, rows)


main()
