"""Board outlines: hand-drawn templates plus a few families that stretch to any size.

A shape is a frozenset of (col, row) cells that exist; every other position of the
width x height board is a hole. '#' marks a cell in the drawings, '.' a hole.
"""

# Hand-drawn outlines, keyed by (name, width, height).  Drawn row 0 at the top.
TEMPLATES = {
    ("heart", 9, 8): """
        .###.###.
        #########
        #########
        #########
        .#######.
        ..#####..
        ...###...
        ....#....""",
    ("heart", 7, 7): """
        .##.##.
        #######
        #######
        #######
        .#####.
        ..###..
        ...#...""",
    ("apple", 9, 9): """
        ....###..
        ...###...
        .#######.
        #########
        #########
        #########
        #########
        .#######.
        ..##.##..""",
    ("pear", 7, 9): """
        ...#...
        ..###..
        ..###..
        .#####.
        .#####.
        #######
        #######
        #######
        .#####.""",
    ("tree", 9, 9): """
        ....#....
        ...###...
        ..#####..
        .#######.
        #########
        .#######.
        #########
        ...###...
        ...###...""",
    ("basket", 9, 7): """
        ..#####..
        .#.....#.
        #########
        #########
        #########
        .#######.
        ..#####..""",
    ("crown", 9, 8): """
        #...#...#
        ##.###.##
        #########
        #########
        #########
        #########
        #########
        .#######.""",
    ("mushroom", 9, 8): """
        ..#####..
        .#######.
        #########
        #########
        ...###...
        ...###...
        ..#####..
        .#######.""",
    ("butterfly", 9, 8): """
        ###...###
        ####.####
        #########
        .#######.
        .#######.
        #########
        ####.####
        ###...###""",
    ("star", 9, 9): """
        ....#....
        ...###...
        ...###...
        #########
        .#######.
        ..#####..
        .#######.
        .###.###.
        .##...##.""",
    ("fish", 9, 7): """
        ..####..#
        .######.#
        #########
        #########
        #########
        .######.#
        ..####..#""",
    ("leaf", 8, 8): """
        ....####
        ..######
        .#######
        .#######
        ########
        #######.
        ######..
        ####....""",
    ("anchor", 9, 9): """
        ...###...
        ...#.#...
        ...###...
        #########
        ...###...
        ...###...
        ##.###.##
        ##.###.##
        #########""",
    ("smile", 9, 9): """
        ..#####..
        .#######.
        ##.###.##
        ##.###.##
        #########
        #########
        ###...###
        .#######.
        ..#####..""",
    ("castle", 9, 9): """
        #.#...#.#
        ###...###
        ###...###
        #########
        #########
        #########
        ####.####
        ###...###
        ###...###""",
    ("lightning", 8, 9): """
        ...#####
        ..#####.
        .#####..
        ######..
        ########
        ..######
        ..#####.
        .#####..
        #####...""",
    ("zigzag", 9, 9): """
        #####....
        #####....
        #########
        #########
        ....#####
        ....#####
        #########
        #########
        #####....""",
    ("spiral", 9, 9): """
        #########
        #########
        ##.....##
        ##.###.##
        ##.#.#.##
        ##.#.####
        ##.######
        ##.......
        #########""",
    ("bridge", 9, 8): """
        #########
        #########
        #########
        ###...###
        ###...###
        ###...###
        ###...###
        ###...###""",
    ("wave", 9, 9): """
        ##.....##
        ###...###
        ####.####
        #########
        #########
        #########
        #########
        #########
        #########""",
}


def _from_drawing(drawing):
    rows = [line.strip() for line in drawing.strip("\n").splitlines() if line.strip()]
    cells = set()
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "#":
                cells.add((c, r))
    return cells


def _full(w, h):
    return {(c, r) for c in range(w) for r in range(h)}


def _cut_corners(w, h, k):
    """Cuts a staircase of k cells off every corner (k=1 rounds, larger k gives an octagon)."""
    cells = _full(w, h)
    for c, r in list(cells):
        dc = min(c, w - 1 - c)
        dr = min(r, h - 1 - r)
        if dc + dr < k:
            cells.discard((c, r))
    return cells


def _diamond(w, h):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    rx, ry = w / 2, h / 2
    return {(c, r) for c in range(w) for r in range(h) if abs(c - cx) / rx + abs(r - cy) / ry <= 1.0 + 1e-9}


def _plus(w, h):
    arm_w = max(3, w // 3 + (1 if (w // 3) % 2 != w % 2 else 0))
    arm_h = max(3, h // 3 + (1 if (h // 3) % 2 != h % 2 else 0))
    c0, r0 = (w - arm_w) // 2, (h - arm_h) // 2
    return {(c, r) for c in range(w) for r in range(h)
            if c0 <= c < c0 + arm_w or r0 <= r < r0 + arm_h}


def _cross(w, h):
    """A fat plus: only the corner blocks go."""
    kc, kr = max(1, (w - 3) // 3), max(1, (h - 3) // 3)
    return {(c, r) for c in range(w) for r in range(h)
            if not ((c < kc or c >= w - kc) and (r < kr or r >= h - kr))}


def _ring(w, h):
    hole = 1 if min(w, h) <= 7 else 3
    hc = hole if w % 2 == 1 else hole + 1 if hole == 1 else hole - 1
    hr = hole if h % 2 == 1 else hole + 1 if hole == 1 else hole - 1
    c0, r0 = (w - hc) // 2, (h - hr) // 2
    cells = _cut_corners(w, h, 1)
    return {cell for cell in cells if not (c0 <= cell[0] < c0 + hc and r0 <= cell[1] < r0 + hr)}


def _hourglass(w, h):
    mid = (h - 1) / 2
    cells = set()
    for r in range(h):
        squeeze = int((mid - abs(r - mid)) * (w - 3) / (2 * mid) + 0.5) if mid else 0
        for c in range(squeeze, w - squeeze):
            cells.add((c, r))
    return cells


def _bowtie(w, h):
    return {(r, c) for (c, r) in _hourglass(h, w)}


def _stairs(w, h):
    """Rising to the right: the top-left is cut in steps, the bottom row is whole."""
    cells = set()
    for r in range(h):
        start = max(0, (w - 3) - (r * (w - 2)) // max(1, h - 1))
        start = min(start, w - 3)
        for c in range(w):
            if c >= start or r >= h - 2:
                cells.add((c, r))
    return cells


def _columns(w, h):
    """Hanging columns: every other column starts two rows lower."""
    return {(c, r) for c in range(w) for r in range(h) if not (c % 2 == 1 and r < 2 and c not in (0, w - 1))}


def _window(w, h):
    cells = _full(w, h)
    qc, qr = w // 4, h // 4
    for c in (qc, w - 1 - qc):
        for r in (qr, h - 1 - qr):
            cells.discard((c, r))
    return cells


def _cup(w, h):
    cells = _full(w, h)
    depth = max(2, h // 3)
    for c in range(w // 2 - (1 if w >= 7 else 0), w - w // 2 + (1 if w >= 7 else 0)):
        for r in range(depth):
            cells.discard((c, r))
    return cells


def _arch(w, h):
    cells = _cut_corners(w, h, 1)
    for c in range(w // 2 - 1, w - w // 2 + 1):
        for r in range(h - max(2, h // 3), h):
            cells.discard((c, r))
    return cells


def _house(w, h):
    roof = (w - 1) // 2
    cells = set()
    for r in range(h):
        cut = max(0, roof - r - 1) if r < roof else 0
        for c in range(cut, w - cut):
            cells.add((c, r))
    return cells


def _islands(w, h):
    """Two halves side by side with a hole column between them, joined at the bottom."""
    mid = w // 2
    return {(c, r) for c in range(w) for r in range(h) if c != mid or r >= h - 2}


def _lshape(w, h):
    return {(c, r) for c in range(w) for r in range(h) if not (c >= w - w // 3 and r < h // 3)}


def _scatter(w, h):
    """A full board with a symmetric sprinkle of single holes."""
    cells = _full(w, h)
    for c, r in [(1, 1), (w - 2, 1), (w // 2, h // 2), (1, h - 3), (w - 2, h - 3)]:
        cells.discard((c, r))
    return cells


FAMILIES = {
    "full": _full,
    "rounded": lambda w, h: _cut_corners(w, h, 1),
    "octagon": lambda w, h: _cut_corners(w, h, max(2, min(w, h) // 4 + 1)),
    "diamond": _diamond,
    "plus": _plus,
    "cross": _cross,
    "ring": _ring,
    "hourglass": _hourglass,
    "bowtie": _bowtie,
    "stairs": _stairs,
    "columns": _columns,
    "window": _window,
    "cup": _cup,
    "arch": _arch,
    "house": _house,
    "islands": _islands,
    "lshape": _lshape,
    "scatter": _scatter,
}


def make_shape(name, w, h):
    if (name, w, h) in TEMPLATES:
        cells = _from_drawing(TEMPLATES[(name, w, h)])
    elif name in FAMILIES:
        cells = FAMILIES[name](w, h)
    else:
        raise ValueError(f"no shape '{name}' at {w}x{h}")
    bad = [cell for cell in cells if not (0 <= cell[0] < w and 0 <= cell[1] < h)]
    if bad:
        raise ValueError(f"shape '{name}' {w}x{h} has cells outside the board: {bad}")
    return frozenset(cells)


def is_mirror_symmetric(cells, w):
    return all((w - 1 - c, r) in cells for c, r in cells)
