#!/usr/bin/env python3
"""Writes upright.png (4 x 4: two red rows over two blue rows, opaque) and
half.png (2 x 1: opaque green, then green at alpha 128, straight) into the
given folder, and JPEG and TIFF copies of upright.png made with ImageMagick."""
import os
import struct
import subprocess
import sys
import zlib


def png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
red, blue = [255, 0, 0, 255] * 4, [0, 0, 255, 255] * 4
upright = os.path.join(folder, "upright.png")
png(upright, 4, 4, [red, red, blue, blue])
png(os.path.join(folder, "half.png"), 2, 1, [[0, 255, 0, 255, 0, 255, 0, 128]])
for extension in ("jpg", "tif"):
    subprocess.run(["convert", upright, "-alpha", "off", os.path.join(folder, "upright." + extension)], check=True)
