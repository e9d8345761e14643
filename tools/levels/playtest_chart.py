#!/usr/bin/env python3
"""Draws a playtest's win rate and median stars against level number as a PNG.

    python3 tools/levels/playtest_chart.py runs.csv [more.csv ...] --out docs/playtest.png

Bars: win rate (0 to 100 %), one per level, shaded by stretch of ten. Dots: median stars of
the runs (0 to 3, on the same height scale). Standard library only (zlib for the PNG).
"""
import argparse
import csv
import struct
import zlib

W_PER_LEVEL, HEIGHT, MARGIN = 5, 240, 20


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("csv", nargs="+")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    rows = {}
    for path in args.csv:
        with open(path, newline="") as f:
            for row in csv.DictReader(f):
                rows[int(row["level"])] = (float(row["win_rate"]), float(row["median_stars"]))
    last = max(rows)
    width, height = MARGIN * 2 + W_PER_LEVEL * last, HEIGHT + MARGIN * 2
    img = [[255, 255, 255] * width for _ in range(height)]

    def put(x, y, colour):
        if 0 <= x < width and 0 <= y < height:
            img[y][3 * x:3 * x + 3] = colour

    for q in range(5):  # grid at 0, 25, 50, 75, 100 %
        y = MARGIN + HEIGHT - q * HEIGHT // 4
        for x in range(MARGIN, width - MARGIN):
            put(x, y, [200, 200, 200])
    for level, (win, stars) in rows.items():
        x0 = MARGIN + (level - 1) * W_PER_LEVEL
        shade = [90, 170, 90] if ((level - 1) // 10) % 2 == 0 else [60, 130, 60]
        top = MARGIN + HEIGHT - int(win * HEIGHT)
        for x in range(x0, x0 + W_PER_LEVEL - 1):
            for y in range(top, MARGIN + HEIGHT):
                put(x, y, shade)
        ys = MARGIN + HEIGHT - int(stars / 3 * HEIGHT)
        for dx in range(-1, W_PER_LEVEL):
            for dy in range(-2, 3):
                put(x0 + dx, ys + dy, [220, 120, 20])
    with open(args.out, "wb") as f:
        f.write(png(width, height, img))


if __name__ == "__main__":
    main()
