#!/usr/bin/env python3
"""Writes PNGs of every colour type x bit depth x interlace x filter x tRNS case
into a folder, each with the pixels the reader must make of it (<name>.bgra:
bytes B, G, R, A, premultiplied, rows bottom-up) and an index of the names.
Deterministic: the same bytes on every run."""
import struct
import sys
import zlib
from pathlib import Path

WIDTH, HEIGHT = 13, 9
DEPTHS = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
FILTERS = (0, 1, 2, 3, 4, "mixed")
ADAM7 = ((0, 0, 8, 8), (0, 4, 8, 8), (4, 0, 8, 4), (0, 2, 4, 4), (2, 0, 4, 2), (0, 1, 2, 2), (1, 0, 2, 1))


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % bound


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, above, bpp):
    out = bytearray()
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = above[i] if above else 0
        c = above[i - bpp] if above and i >= bpp else 0
        predictor = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
        out.append((x - predictor) & 0xFF)
    return bytes([kind]) + bytes(out)


def pack_row(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, acc, used = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        used += depth
        if used == 8:
            out.append(acc)
            acc, used = 0, 0
    if used:
        out.append(acc << (8 - used))
    return bytes(out)


def filtered_rows(pixels, columns, depth, filt, channels):
    bpp = max(1, channels * depth // 8)
    out, above = bytearray(), None
    for y, row_pixels in enumerate(pixels):
        row = pack_row([s for p in row_pixels for s in p], depth)
        kind = (y % 5) if filt == "mixed" else filt
        out += filter_row(kind, row, above, bpp)
        above = row
    return bytes(out)


def image_data(pixels, depth, filt, channels, interlace):
    if not interlace:
        return filtered_rows(pixels, WIDTH, depth, filt, channels)
    out = bytearray()
    for row0, col0, row_step, col_step in ADAM7:
        sub = [[pixels[y][x] for x in range(col0, WIDTH, col_step)] for y in range(row0, HEIGHT, row_step)]
        if sub and sub[0]:
            out += filtered_rows(sub, len(sub[0]), depth, filt, channels)
    return bytes(out)


def premultiply(r, g, b, a):
    if a == 0:
        return bytes((0, 0, 0, 0))
    if a == 255:
        return bytes((b, g, r, 255))
    return bytes((b * a // 255, g * a // 255, r * a // 255, a))


def make_case(colour, depth, interlace, filt, trns):
    rng = Lcg(colour * 1000 + depth * 10 + interlace + 1)
    top = (1 << depth) - 1
    channels = CHANNELS[colour]
    palette_size = min(1 << depth, 20)
    pixels = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if colour == 3:
                row.append((rng.next(palette_size),))
            else:
                row.append(tuple(rng.next(top + 1) for _ in range(channels)))
        pixels.append(row)
    chunks = [chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, depth, colour, 0, 0, interlace))]
    palette = [(rng.next(256), rng.next(256), rng.next(256)) for _ in range(palette_size)]
    alphas = []
    key = None
    if colour == 3:
        chunks.append(chunk(b"PLTE", b"".join(bytes(e) for e in palette)))
        if trns:
            alphas = [0, 128, 255, 7][: palette_size]
            chunks.append(chunk(b"tRNS", bytes(alphas)))
    elif trns and colour in (0, 2):
        key = pixels[0][0]
        if depth == 16:
            # Differs from the key in the low byte only: must stay visible.
            pixels[0][1] = tuple(s ^ 0x0001 for s in key)
        chunks.append(chunk(b"tRNS", b"".join(struct.pack(">H", s) for s in key)))
    raw = image_data(pixels, depth, filt, channels, interlace)
    chunks.append(chunk(b"IDAT", zlib.compress(raw, 9)))
    chunks.append(chunk(b"IEND", b""))
    png = b"\x89PNG\r\n\x1a\n" + b"".join(chunks)

    expected = bytearray()
    for y in reversed(range(HEIGHT)):
        for x in range(WIDTH):
            p = pixels[y][x]
            high = [s >> 8 for s in p] if depth == 16 else list(p)
            if colour == 0:
                grey = high[0] if depth == 16 else p[0] * (255 // top)
                clear = key is not None and p == key
                expected += premultiply(grey, grey, grey, 0 if clear else 255)
            elif colour == 2:
                clear = key is not None and p == key
                expected += premultiply(high[0], high[1], high[2], 0 if clear else 255)
            elif colour == 3:
                r, g, b = palette[p[0]]
                a = alphas[p[0]] if p[0] < len(alphas) else 255
                expected += premultiply(r, g, b, a)
            elif colour == 4:
                expected += premultiply(high[0], high[0], high[0], high[1])
            else:
                expected += premultiply(high[0], high[1], high[2], high[3])
    return png, bytes(expected)


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    names = []
    for colour, depths in DEPTHS.items():
        for depth in depths:
            for interlace in (0, 1):
                for filt in FILTERS:
                    for trns in ((False, True) if colour in (0, 2, 3) else (False,)):
                        name = f"c{colour}_d{depth}_i{interlace}_f{filt}{'_trns' if trns else ''}"
                        png, expected = make_case(colour, depth, interlace, filt, trns)
                        (out / f"{name}.png").write_bytes(png)
                        (out / f"{name}.bgra").write_bytes(expected)
                        names.append(name)
    (out / "index.txt").write_text("\n".join(names) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
