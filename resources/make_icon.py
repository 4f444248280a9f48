#!/usr/bin/env python3
"""Draws the programs' icon: a rounded package box with a downward arrow, in
16, 32 and 48 pixel sizes, written as a 32-bit ICO file. With --compact the
32 and 48 pixel images are stored as PNG, as Windows reads them since Vista,
for the self-extractor module, whose size every package carries."""
import struct
import sys
import zlib


def pixel(size, x, y):
    # Coordinates on a 0..1 grid so every size draws the same picture.
    u, v = (x + 0.5) / size, (y + 0.5) / size
    inset, radius = 0.08, 0.16
    cx = min(max(u, inset + radius), 1 - inset - radius)
    cy = min(max(v, inset + radius), 1 - inset - radius)
    if (u - cx) ** 2 + (v - cy) ** 2 > radius ** 2:
        return (0, 0, 0, 0)
    shaft = abs(u - 0.5) < 0.09 and 0.22 < v < 0.58
    head = v >= 0.5 and v < 0.80 and abs(u - 0.5) < (0.80 - v) * 1.0
    if shaft or head:
        return (255, 255, 255, 255)
    shade = int(200 - 80 * v)
    return (40, 90 + int(60 * (1 - v)), shade, 255)  # B, G, R, A


def image(size):
    rows = []
    for y in reversed(range(size)):  # bottom-up rows
        rows.append(b"".join(bytes(pixel(size, x, y)) for x in range(size)))
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + bytes(mask_row * size)


def png_image(size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b""
    for y in range(size):  # top-down rows, RGBA, filter byte 0
        row = b"".join(bytes((r, g, b, a)) for b, g, r, a in (pixel(size, x, y) for x in range(size)))
        raw += b"\x00" + row
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main(path, compact=False):
    sizes = [16, 32, 48]
    images = [png_image(s) if compact and s >= 32 else image(s) for s in sizes]
    offset = 6 + 16 * len(sizes)
    out = struct.pack("<HHH", 0, 1, len(sizes))
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[-1], compact="--compact" in sys.argv[1:-1])
