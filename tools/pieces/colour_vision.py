#!/usr/bin/env python3
"""How well the pieces tell apart for every eye: colour and shape, with and without colour vision.

    /usr/bin/python3 tools/pieces/colour_vision.py BUILD_DIR [--data ASSETS_DIR] [--sheet OUT.png]

Draws the six fruits plain, striped both ways and in their baskets through the game's own renderer
(`orchardia-lab pieces`, on black and on white, which gives back each pixel's colour and coverage),
lays them on the board's light cell colour and simulates protanopia, deuteranopia and tritanopia
with the matrices of Machado, Oliveira and Fernandes (2009) at severity 1.0, and grey scale.

It reports, for each view:
  - the smallest CIEDE2000 difference between the mean colours of two fruits of one kind
    (plain, striped across, striped along, basket), and which pair;
  - the smallest mark strength of each special: the mean per-pixel CIEDE2000 difference between
    the special and its plain fruit, over every colour;
and, for all views alike, the smallest silhouette difference between two plain fruits
(1 - IoU of their coverage masks), and how many of the 15 pairs of plain fruits differ by at
least 10 in colour alone; the others are told apart by their silhouettes. Needs python3-numpy
and python3-pil.
"""
import argparse
import itertools
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

CELL = 96
NAMES = ["apple", "orange", "pear", "lime", "grape", "plum"]
KINDS = ["plain", "striped across", "striped along", "basket"]
CELL_COLOUR = np.array([0xf6, 0xef, 0xd6]) / 255.0  # the light chequer the pieces stand on
COLOUR_GAP, SHAPE_GAP = 10.0, 0.15  # a difference a player sees at a glance

# Machado, Oliveira & Fernandes 2009, severity 1.0, on linear RGB.
MACHADO = {
    "protanopia": np.array([[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]]),
}


def to_linear(c):
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def lab_of_linear(rgb):
    m = np.array([[0.4124564, 0.3575761, 0.1804375], [0.2126729, 0.7151522, 0.0721750], [0.0193339, 0.1191920, 0.9503041]])
    xyz = rgb @ m.T / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > (6 / 29) ** 3, np.cbrt(xyz), xyz / (3 * (6 / 29) ** 2) + 4 / 29)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], axis=-1)


def view(linear_rgb, name):
    """Linear RGB as seen in one view, as CIELAB."""
    if name == "normal":
        return lab_of_linear(linear_rgb)
    if name == "grey":
        y = linear_rgb @ np.array([0.2126729, 0.7151522, 0.0721750])
        return lab_of_linear(np.repeat(y[..., None], 3, axis=-1))
    return lab_of_linear(np.clip(linear_rgb @ MACHADO[name].T, 0, 1))


def ciede2000(lab1, lab2):
    L1, a1, b1 = lab1[..., 0], lab1[..., 1], lab1[..., 2]
    L2, a2, b2 = lab2[..., 0], lab2[..., 1], lab2[..., 2]
    C1, C2 = np.hypot(a1, b1), np.hypot(a2, b2)
    Cm = (C1 + C2) / 2
    G = 0.5 * (1 - np.sqrt(Cm ** 7 / (Cm ** 7 + 25.0 ** 7)))
    a1p, a2p = (1 + G) * a1, (1 + G) * a2
    C1p, C2p = np.hypot(a1p, b1), np.hypot(a2p, b2)
    h1p = np.degrees(np.arctan2(b1, a1p)) % 360
    h2p = np.degrees(np.arctan2(b2, a2p)) % 360
    dLp, dCp = L2 - L1, C2p - C1p
    dh = h2p - h1p
    dh = np.where(C1p * C2p == 0, 0, np.where(dh > 180, dh - 360, np.where(dh < -180, dh + 360, dh)))
    dHp = 2 * np.sqrt(C1p * C2p) * np.sin(np.radians(dh / 2))
    Lpm, Cpm = (L1 + L2) / 2, (C1p + C2p) / 2
    hsum = h1p + h2p
    hpm = np.where(C1p * C2p == 0, hsum, np.where(np.abs(h1p - h2p) <= 180, hsum / 2, np.where(hsum < 360, (hsum + 360) / 2, (hsum - 360) / 2)))
    T = 1 - 0.17 * np.cos(np.radians(hpm - 30)) + 0.24 * np.cos(np.radians(2 * hpm)) + 0.32 * np.cos(np.radians(3 * hpm + 6)) - 0.20 * np.cos(np.radians(4 * hpm - 63))
    dtheta = 30 * np.exp(-(((hpm - 275) / 25) ** 2))
    Rc = 2 * np.sqrt(Cpm ** 7 / (Cpm ** 7 + 25.0 ** 7))
    Sl = 1 + 0.015 * (Lpm - 50) ** 2 / np.sqrt(20 + (Lpm - 50) ** 2)
    Sc, Sh = 1 + 0.045 * Cpm, 1 + 0.015 * Cpm * T
    Rt = -np.sin(np.radians(2 * dtheta)) * Rc
    return np.sqrt((dLp / Sl) ** 2 + (dCp / Sc) ** 2 + (dHp / Sh) ** 2 + Rt * (dCp / Sc) * (dHp / Sh))


def load_pieces(build, data):
    lab = os.path.join(build, "orchardia-lab")
    with tempfile.TemporaryDirectory() as tmp:
        prefix = os.path.join(tmp, "pieces")
        cmd = [lab, "pieces", prefix, "--size", str(CELL)] + (["--data", data] if data else [])
        if subprocess.run(cmd, stdout=subprocess.DEVNULL).returncode != 0:
            sys.exit(f"{' '.join(cmd)} failed")
        black = np.asarray(Image.open(prefix + "_black.png").convert("RGB"), dtype=float) / 255
        white = np.asarray(Image.open(prefix + "_white.png").convert("RGB"), dtype=float) / 255
    alpha = np.clip(1 - (white - black).mean(axis=-1), 0, 1)
    colour = np.where(alpha[..., None] > 1e-3, black / np.maximum(alpha[..., None], 1e-3), 0).clip(0, 1)
    pieces = {}
    for kind, k in itertools.product(range(4), range(6)):
        index = kind * 6 + k
        y, x = (index // 6) * CELL, (index % 6) * CELL
        a = alpha[y:y + CELL, x:x + CELL]
        c = colour[y:y + CELL, x:x + CELL]
        on_cell = c * a[..., None] + CELL_COLOUR * (1 - a[..., None])
        pieces[(kind, k)] = (a, to_linear(on_cell))
    return pieces


def mean_lab(piece, name):
    a, rgb = piece
    mask = a >= 0.5
    return view(rgb[mask], name).mean(axis=0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build", help="build folder holding orchardia-lab and assets/")
    ap.add_argument("--data", help="assets folder to draw from (default: the build's)")
    ap.add_argument("--sheet", help="also write the pieces in every view as one picture")
    args = ap.parse_args()
    pieces = load_pieces(args.build, args.data)
    views = ["normal", "grey", "protanopia", "deuteranopia", "tritanopia"]

    shape = {}
    for i, j in itertools.combinations(range(6), 2):
        a, b = pieces[(0, i)][0] >= 0.5, pieces[(0, j)][0] >= 0.5
        shape[(i, j)] = 1 - (a & b).sum() / (a | b).sum()
    (si, sj), smin = min(shape.items(), key=lambda kv: kv[1])
    print(f"silhouettes (1 - IoU of plain fruits): smallest {smin:.3f} ({NAMES[si]} / {NAMES[sj]}), "
          f"{sum(1 for v in shape.values() if v >= SHAPE_GAP)} of 15 pairs at least {SHAPE_GAP}")
    print()
    header = f"{'view':<13}" + "".join(f"{k:>24}" for k in KINDS) + "".join(f"{'mark ' + k:>20}" for k in KINDS[1:]) + f"{'by colour alone':>17}"
    print(header)
    for name in views:
        row = f"{name:<13}"
        apart = 0
        for kind in range(4):
            means = [mean_lab(pieces[(kind, k)], name) for k in range(6)]
            diffs = {(i, j): float(ciede2000(means[i], means[j])) for i, j in itertools.combinations(range(6), 2)}
            (i, j), d = min(diffs.items(), key=lambda kv: kv[1])
            row += f"{d:>9.1f} {NAMES[i] + '/' + NAMES[j]:>14}"
            if kind == 0:
                apart = sum(1 for v in diffs.values() if v >= COLOUR_GAP)
        for kind in range(1, 4):
            marks = []
            for k in range(6):
                a0, rgb0 = pieces[(0, k)]
                a1, rgb1 = pieces[(kind, k)]
                mask = (a0 >= 0.5) | (a1 >= 0.5)
                marks.append(float(ciede2000(view(rgb0[mask], name), view(rgb1[mask], name)).mean()))
            k = int(np.argmin(marks))
            row += f"{marks[k]:>11.1f} {NAMES[k]:>8}"
        row += f"{apart:>11} of 15"
        print(row)

    if args.sheet:
        rows = []
        for name in views:
            tiles = []
            for kind, k in itertools.product(range(4), range(6)):
                lin = pieces[(kind, k)][1]
                if name == "grey":
                    y = lin @ np.array([0.2126729, 0.7151522, 0.0721750])
                    lin = np.repeat(y[..., None], 3, axis=-1)
                elif name != "normal":
                    lin = np.clip(lin @ MACHADO[name].T, 0, 1)
                srgb = np.where(lin <= 0.0031308, lin * 12.92, 1.055 * np.power(lin, 1 / 2.4) - 0.055)
                tiles.append((srgb * 255).round().astype(np.uint8))
            rows.append(np.concatenate(tiles, axis=1))
        Image.fromarray(np.concatenate(rows, axis=0)).save(args.sheet)
        print(f"\n{args.sheet}: rows {', '.join(views)}; columns the six fruits plain, striped across, striped along, basket")


if __name__ == "__main__":
    main()
