#!/usr/bin/env python3
"""Renders every level's empty board through the game and lays them out on one contact sheet.

    /usr/bin/python3 tools/boards/contact_sheet.py BUILD_DIR [--levels 1-200] [--out docs/screens/boards_contact_sheet.png]
        [--columns 20] [--scale 0.25]

Each board is built in the real game scene by `orchardia-lab boards` (headless, pieces hidden),
cut to the band the board lives in and labelled with its level number. Needs python3-pil.
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

# The level screen's board band (canvas pixels): under the goal panel, over the boosts.
BAND = (0, 318, 720, 1156)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build", help="build folder holding orchardia-lab and assets/")
    ap.add_argument("--levels", default="1-200")
    ap.add_argument("--out", default="docs/screens/boards_contact_sheet.png")
    ap.add_argument("--columns", type=int, default=20)
    ap.add_argument("--scale", type=float, default=0.25)
    args = ap.parse_args()
    first, _, last = args.levels.partition("-")
    first, last = int(first), int(last or first)
    lab = os.path.join(args.build, "orchardia-lab")
    with tempfile.TemporaryDirectory() as shots:
        done = subprocess.run([lab, "boards", shots, "--levels", f"{first}-{last}"])
        if done.returncode != 0:
            sys.exit(f"{lab} boards failed with exit code {done.returncode}")
        tile_w = round((BAND[2] - BAND[0]) * args.scale)
        tile_h = round((BAND[3] - BAND[1]) * args.scale)
        count = last - first + 1
        cols = min(args.columns, count)
        rows = (count + cols - 1) // cols
        sheet = Image.new("RGB", (cols * tile_w, rows * tile_h), (40, 30, 20))
        draw = ImageDraw.Draw(sheet)
        for k, level in enumerate(range(first, last + 1)):
            tile = Image.open(os.path.join(shots, f"board_{level:03d}.png")).convert("RGB").crop(BAND)
            tile = tile.resize((tile_w, tile_h), Image.LANCZOS)
            x, y = (k % cols) * tile_w, (k // cols) * tile_h
            sheet.paste(tile, (x, y))
            draw.rectangle([x, y, x + 26, y + 12], fill=(255, 250, 235))
            draw.text((x + 2, y + 1), str(level), fill=(60, 35, 15))
            draw.rectangle([x, y, x + tile_w - 1, y + tile_h - 1], outline=(40, 30, 20))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    sheet.save(args.out, optimize=True)
    print(f"{args.out}: levels {first}-{last}, {cols} x {rows} boards")


if __name__ == "__main__":
    main()
