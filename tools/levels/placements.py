"""Where the layers and obstacles of a level go.

Every pattern takes the board (its cells, width and height), the cells it may use and a
seeded random source, and returns a set of cells.  Random patterns pick mirror pairs so a
symmetric outline stays symmetric.  A pattern is named by a word and an optional number
after a colon: "scatter:6", "bottom:2".
"""


def _parse(word):
    name, _, arg = word.partition(":")
    return name, (int(arg) if arg else None)


def _centre(w, h):
    return (w - 1) / 2, (h - 1) / 2


def _edge_cells(cells, w, h):
    out = set()
    for c, r in cells:
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if (c + dc, r + dr) not in cells:
                out.add((c, r))
                break
    return out


def _rows_of(cells):
    return sorted({r for _, r in cells})


def _mirror_pick(pool, count, w, rng):
    """Picks about `count` cells of `pool` in mirror pairs (the middle column alone)."""
    pool = sorted(pool)
    seen, groups = set(), []
    for c, r in pool:
        if (c, r) in seen:
            continue
        mate = (w - 1 - c, r)
        group = {(c, r)} | ({mate} if mate in pool else set())
        seen |= group
        groups.append(sorted(group))
    rng.shuffle(groups)
    picked = set()
    for group in groups:
        if len(picked) >= count:
            break
        picked |= set(group)
    return picked


def pattern(word, cells, w, h, rng, pool=None):
    """Cells named by `word`, restricted to `pool` (default: every cell of the board)."""
    name, n = _parse(word)
    pool = set(cells if pool is None else pool)
    cx, cy = _centre(w, h)
    rows = _rows_of(cells)
    if name == "all":
        out = set(cells)
    elif name == "core":
        radius = (n or 30) / 100 * min(w, h)
        out = {(c, r) for c, r in cells if ((c - cx) ** 2 + (r - cy) ** 2) ** 0.5 <= radius}
    elif name == "bottom":
        k = n or 2
        out = {(c, r) for c, r in cells if r >= h - k}
    elif name == "top":
        k = n or 2
        out = {(c, r) for c, r in cells if r in rows[:k]}
    elif name == "middle":
        k = n or 1
        mid = set(range(h // 2 - (k - 1) // 2, h // 2 - (k - 1) // 2 + k))
        out = {(c, r) for c, r in cells if r in mid}
    elif name == "frame":
        out = _edge_cells(cells, w, h) | {(c, r) for c, r in cells if c in (0, w - 1) or r in (0, h - 1)}
    elif name == "inner":
        out = set(cells) - _edge_cells(cells, w, h) - {(c, r) for c, r in cells if c in (0, w - 1) or r in (0, h - 1)}
    elif name == "cross":
        k = n or 1
        cs = set(range(w // 2 - (k - 1) // 2, w // 2 - (k - 1) // 2 + k))
        rs = set(range(h // 2 - (k - 1) // 2, h // 2 - (k - 1) // 2 + k))
        out = {(c, r) for c, r in cells if c in cs or r in rs}
    elif name == "diag":
        out = {(c, r) for c, r in cells if abs((c - cx) - (r - cy)) < 0.6 or abs((c - cx) + (r - cy)) < 0.6}
    elif name == "checker":
        out = {(c, r) for c, r in cells if (c + r) % 2 == (n or 0)}
    elif name == "rows":
        out = {(c, r) for c, r in cells if r % 2 == (n or 0)}
    elif name == "cols":
        out = {(c, r) for c, r in cells if c % 2 == (n or 0)}
    elif name == "sides":
        k = n or 2
        out = {(c, r) for c, r in cells if c < k or c >= w - k}
    elif name == "corners":
        k = n or 2
        out = {(c, r) for c, r in cells if (c < k or c >= w - k) and (r < k or r >= h - k)}
    elif name == "lowcorners":
        k = n or 2
        out = {(c, r) for c, r in cells if (c < k or c >= w - k) and r >= h - k}
    elif name == "band":
        # one row across the middle, every other cell, so pieces still find a way down
        row = h // 2 if n is None else n
        out = {(c, r) for c, r in cells if r == row and c % 2 == 0}
    elif name == "gaps":
        # alternating cells of row n (default: a third of the way down), starting at column 1
        row = h // 3 if n is None else n
        out = {(c, r) for c, r in cells if r == row and c % 2 == 1}
    elif name == "pillars":
        out = {(c, r) for c, r in cells if r >= h - 2 and c % 3 == 1}
    elif name == "scatter":
        out = _mirror_pick(pool, n or 4, w, rng)
    elif name == "ring":
        lo = n or 2
        out = {(c, r) for c, r in cells if max(abs(c - cx), abs(r - cy)) in (lo, lo + 0.5)}
    elif name == "centre":
        out = {(c, r) for c, r in cells if abs(c - cx) <= 0.5 and abs(r - cy) <= 0.5}
    elif name == "pairs":
        # single stones in mirror pairs on alternate rows, never touching each other
        k = n or 2
        out = set()
        for i in range(k):
            r = 2 + 2 * i if h >= 7 else 1 + 2 * i
            c = 1 + (i % 2) if w >= 7 else 1
            out |= {(c, r), (w - 1 - c, r)}
        out &= set(cells)
    elif name == "posts":
        # stones along the middle row, two cells apart
        out = {(c, r) for c, r in cells if r == h // 2 and c % 3 == 1}
    elif name == "base":
        # the bottom row, every other cell
        out = {(c, r) for c, r in cells if r == h - 1 and c % 2 == 0}
    elif name == "random":
        out = _mirror_pick(pool, int(len(pool) * (n or 30) / 100), w, rng)
    else:
        raise ValueError(f"unknown placement pattern '{word}'")
    return out & pool
