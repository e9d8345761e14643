#!/usr/bin/env python3
"""Lays the screenshots of one folder out on a labelled contact sheet.

    /usr/bin/python3 docs/screens/contact_sheet.py SHOTS_DIR OUT.png --title "20:9 phone, 1080 x 2400" [--height 420]

Every PNG of the folder, in name order, scaled to the same height (portrait shots) or width
(landscape ones), under its file name without the leading number. Needs python3-pil.
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
BACK = (40, 30, 20)
INK = (255, 244, 220)


def label_of(name):
    stem = os.path.splitext(name)[0]
    head, _, rest = stem.partition("_")
    return (rest if head.isdigit() else stem).replace("_", " ")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("shots")
    ap.add_argument("out")
    ap.add_argument("--title", default="")
    ap.add_argument("--height", type=int, default=360, help="thumbnail height of portrait shots")
    ap.add_argument("--columns", type=int, default=0, help="default: 11 portrait, 4 landscape")
    args = ap.parse_args()
    names = sorted(n for n in os.listdir(args.shots) if n.endswith(".png"))
    if not names:
        sys.exit(f"{args.shots}: no PNG files")
    shots = [Image.open(os.path.join(args.shots, n)).convert("RGB") for n in names]
    w0, h0 = shots[0].size
    landscape = w0 > h0
    if landscape:
        tw = args.height * 4 // 3
        th = round(tw * h0 / w0)
    else:
        th = args.height
        tw = round(th * w0 / h0)
    cols = args.columns or (4 if landscape else 11)
    rows = (len(shots) + cols - 1) // cols
    pad, caption, top = 16, 34, 64 if args.title else 16
    font = ImageFont.truetype(FONT, 22) if os.path.exists(FONT) else ImageFont.load_default()
    title_font = ImageFont.truetype(FONT, 30) if os.path.exists(FONT) else font
    sheet = Image.new("RGB", (pad + cols * (tw + pad), top + rows * (th + caption + pad)), BACK)
    draw = ImageDraw.Draw(sheet)
    if args.title:
        draw.text((pad, 16), args.title, font=title_font, fill=INK)
    for i, (name, shot) in enumerate(zip(names, shots)):
        x = pad + (i % cols) * (tw + pad)
        y = top + (i // cols) * (th + caption + pad)
        sheet.paste(shot.resize((tw, th), Image.LANCZOS), (x, y))
        label = label_of(name)
        size = 22
        # A long name is set smaller rather than run into its neighbour's.
        while size > 12 and os.path.exists(FONT) and draw.textlength(label, font=font.font_variant(size=size)) > tw:
            size -= 2
        draw.text((x, y + th + 6), label, font=font.font_variant(size=size) if os.path.exists(FONT) else font, fill=INK)
    sheet.save(args.out, optimize=True)


if __name__ == "__main__":
    main()
