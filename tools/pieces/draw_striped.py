#!/usr/bin/env python3
"""Draws the striped pieces from the plain fruits: assets/sprites/pieces/striped_{h,v}_N.svg.

    python3 tools/pieces/draw_striped.py [assets/sprites/pieces]

Each striped piece is its plain fruit (fruit_N.svg) with two bold white bands across (h) or
along (v) its body and a faint glow behind it. The bands are the body's outline clipped to the
band, so they never leave the fruit's silhouette, and they carry the fruit's dark outline on
their edges, so they read on the palest fruit as well as on the darkest. The grape bunch's bands
run across the whole bunch. Standard library only.
"""
import math
import os
import re
import sys

GLOW = ('<radialGradient id="sgl" gradientUnits="userSpaceOnUse" cx="64" cy="66" r="64">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.75"/><stop offset="0.6" stop-color="#ffffff" stop-opacity="0.45"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')


def sample_path(d, steps=24):
    """Points along an absolute M/L/C/Q/Z path."""
    tokens = re.findall(r"[MLCQZ]|-?\d*\.?\d+(?:e-?\d+)?", d)
    pts, i, cmd, cur = [], 0, None, (0.0, 0.0)
    while i < len(tokens):
        if tokens[i] in "MLCQZ":
            cmd = tokens[i]
            i += 1
            if cmd == "Z":
                continue
        n = {"M": 2, "L": 2, "C": 6, "Q": 4}[cmd]
        v = [float(t) for t in tokens[i:i + n]]
        i += n
        if cmd in "ML":
            cur = (v[0], v[1])
            pts.append(cur)
        elif cmd == "C":
            p0, p1, p2, p3 = cur, (v[0], v[1]), (v[2], v[3]), (v[4], v[5])
            for k in range(1, steps + 1):
                t = k / steps
                a, b, c, e = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
                pts.append((a * p0[0] + b * p1[0] + c * p2[0] + e * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + e * p3[1]))
            cur = p3
        elif cmd == "Q":
            p0, p1, p2 = cur, (v[0], v[1]), (v[2], v[3])
            for k in range(1, steps + 1):
                t = k / steps
                pts.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
                            (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]))
            cur = p2
    return pts


def hull(points):
    pts = sorted(set(points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def clip(poly, lo, hi, axis):
    """The part of a polygon between lo and hi on one axis (Sutherland-Hodgman, two edges)."""
    def cut(points, inside, at):
        out = []
        for k, p in enumerate(points):
            q = points[k - 1]
            if inside(p):
                if not inside(q):
                    out.append(at(q, p))
                out.append(p)
            elif inside(q):
                out.append(at(q, p))
        return out

    def at_value(value):
        def at(q, p):
            t = (value - q[axis]) / (p[axis] - q[axis])
            return (q[0] + t * (p[0] - q[0]), q[1] + t * (p[1] - q[1]))
        return at

    poly = cut(poly, lambda p: p[axis] >= lo, at_value(lo))
    return cut(poly, lambda p: p[axis] <= hi, at_value(hi)) if poly else []


def bands(body, axis):
    lo = min(p[axis] for p in body)
    hi = max(p[axis] for p in body)
    span = hi - lo
    width = 0.17 * span
    out = []
    for centre in (0.36, 0.66):
        c = lo + centre * span
        piece = clip(body, c - width / 2, c + width / 2, axis)
        if len(piece) >= 3:
            out.append(piece)
    return out


def striped(plain, axis):
    body_match = re.search(r'<path d="([^"]+)" fill="url\(#fb\)"/>', plain)
    if body_match:
        body = sample_path(body_match.group(1))
        outline = re.search(r'<path d="' + re.escape(body_match.group(1)) + r'" fill="none" stroke="(#[0-9a-fA-F]{6})"', plain)
        ink = outline.group(1) if outline else "#3a2410"
        insert_at = body_match.end()
    else:  # the grape bunch: its bands wrap the whole bunch
        circles = [(float(x), float(y), float(r)) for x, y, r in
                   re.findall(r'<circle cx="([\d.]+)" cy="([\d.]+)" r="([\d.]+)" fill="url\(#fg\d+\)"/>', plain)]
        body = hull([(x + r * math.cos(a / 16 * math.pi), y + r * math.sin(a / 16 * math.pi)) for x, y, r in circles for a in range(32)])
        ink = re.search(r'fill="none" stroke="(#[0-9a-fA-F]{6})" stroke-width="3.2"', plain).group(1)
        insert_at = plain.rindex("</svg>")
    shapes = "".join(
        '<polygon points="{}" fill="#ffffff" fill-opacity="0.95" stroke="{}" stroke-width="5.4" stroke-linejoin="round"/>\n'.format(
            " ".join(f"{x:.2f},{y:.2f}" for x, y in piece), ink)
        for piece in bands(body, axis))
    svg = plain[:insert_at] + "\n" + shapes + plain[insert_at:].lstrip("\n")
    defs_end = svg.index("<defs>") + len("<defs>") if "<defs>" in svg else None
    if defs_end is None:
        head_end = svg.index(">") + 1
        svg = svg[:head_end] + "\n<defs>\n" + GLOW + "\n</defs>" + svg[head_end:]
    else:
        svg = svg[:defs_end] + "\n" + GLOW + svg[defs_end:]
    # The glow goes first, behind everything.
    after_defs = svg.index("</defs>") + len("</defs>")
    return svg[:after_defs] + '\n<circle cx="64" cy="66" r="64" fill="url(#sgl)"/>' + svg[after_defs:]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/sprites/pieces"
    for c in range(6):
        with open(os.path.join(folder, f"fruit_{c}.svg")) as f:
            plain = f.read()
        for name, axis in (("h", 1), ("v", 0)):
            with open(os.path.join(folder, f"striped_{name}_{c}.svg"), "w") as f:
                f.write(striped(plain, axis))
    print(f"{folder}: striped_h_0..5, striped_v_0..5 drawn from fruit_0..5")


if __name__ == "__main__":
    main()
