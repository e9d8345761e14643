"""The hand-written curriculum: one line per level, grouped in stretches of ten.

Each line names the goal, outline, board size, colour count, limit and what sits on the
board.  Limits left out (or "t" for an automatic time limit) are sized from the content
by tuning.py.  Pattern words are those of placements.py.

Grade = 0.5 x stretch index + the stretch's saw-tooth + the line's own `dd`, so every
stretch starts gently, rises, peaks at its ninth level and relaxes on its tenth.
"""

SAW_TOOTH = [0, 0.5, 1, 1.5, 1, 2, 2.5, 2, 4, 1.5]


def _lv(mode, shape, size, colours, limit=None, **features):
    w, h = (int(x) for x in size.split("x"))
    return dict(mode=mode, shape=shape, size=(w, h), colours=colours, limit=limit, **features)


def S(shape, size, colours, limit, **f):
    return _lv("score", shape, size, colours, limit, **f)


def B(shape, size, colours, limit=None, **f):
    return _lv("blocks", shape, size, colours, limit, **f)


def I(shape, size, colours, ingr, limit=None, **f):
    return _lv("ingr", shape, size, colours, limit, ingr=ingr, **f)


def C(shape, size, colours, collect, limit, **f):
    return _lv("collect", shape, size, colours, limit, collect=collect, **f)


STRETCHES = [
    ("First harvest", [  # score goals only: learn to match, meet the outlines
        S("rounded", "7x7", 4, "m20", new="matching for points"),
        S("octagon", "8x8", 4, "m20"),
        S("diamond", "9x9", 4, "m22"),
        S("plus", "9x9", 4, "m22"),
        S("heart", "9x8", 4, "m24"),
        S("ring", "9x9", 5, "m25", new="five colours"),
        S("hourglass", "9x9", 4, "m24"),
        S("apple", "9x9", 5, "m25"),
        S("window", "9x9", 5, "m20"),
        S("tree", "9x9", 4, "m25"),
    ]),
    ("Frosted orchard", [  # block layers
        B("rounded", "7x7", 4, blocks="core:30", new="block layers"),
        B("full", "8x8", 4, blocks="bottom:2"),
        B("octagon", "9x9", 4, blocks="cross:1"),
        S("cross", "9x9", 5, "m25"),
        B("diamond", "9x9", 5, blocks="inner"),
        B("heart", "9x8", 4, blocks="top:3"),
        B("ring", "9x9", 5, blocks="frame"),
        B("columns", "9x9", 5, blocks="checker"),
        B("butterfly", "9x8", 5, blocks="corners:3"),
        B("house", "7x7", 4, blocks="all"),
    ]),
    ("Fenced rows", [  # cages
        S("rounded", "8x8", 4, "m22", cages="scatter:6", new="cages"),
        S("plus", "9x9", 4, "m24", cages="diag"),
        B("full", "7x7", 5, blocks="core:35", cages="corners:1"),
        B("octagon", "9x9", 5, blocks="middle:3", cagedblocks="scatter:4", new="cages on blocks"),
        S("window", "9x9", 5, "m25", cages="sides:1"),
        B("hourglass", "9x9", 5, blocks="bottom:3", cages="top:1"),
        B("crown", "9x8", 5, blocks="inner", cagedblocks="checker"),
        S("mushroom", "9x8", 5, "m25", cages="scatter:10"),
        B("star", "9x9", 5, blocks="all", cagedblocks="random:30"),
        B("diamond", "7x7", 4, blocks="inner", cages="frame"),
    ]),
    ("Acorn drop", [  # ingredients
        I("full", "7x7", 4, (1,), new="ingredients"),
        I("house", "9x9", 4, (2,)),
        I("cup", "9x9", 4, (2,)),
        B("octagon", "8x8", 5, blocks="core:35", cages="scatter:4"),
        I("hourglass", "9x9", 5, (2,)),
        I("columns", "9x9", 4, (1, 1), new="two kinds of ingredient"),
        I("wave", "9x9", 5, (2,), cages="gaps"),
        S("heart", "7x7", 5, "m20", cages="scatter:4"),
        I("islands", "9x9", 5, (2, 2)),
        I("lshape", "8x8", 4, (3,)),
    ]),
    ("Picking season", [  # collect goals
        C("rounded", "8x8", 4, (1,), "m20", new="collecting a colour"),
        C("diamond", "9x9", 4, (3,), "m22"),
        C("plus", "9x9", 5, (1, 2), "m25", new="collecting two colours"),
        I("stairs", "9x9", 4, (2,)),
        C("ring", "9x9", 5, (4, 5), "m25", cages="scatter:6"),
        C("heart", "9x8", 5, (2,), "m22"),
        B("tree", "9x9", 5, blocks="inner"),
        C("butterfly", "9x8", 5, (3, 4), "m25", cages="diag"),
        C("crown", "9x8", 6, (1, 5), "m28", new="six colours"),
        C("smile", "9x9", 4, (2, 3), "m25"),
    ]),
    ("Crate yard", [  # solid crates
        S("full", "7x7", 4, "m20", crates="bottom:1", new="crates"),
        B("rounded", "9x9", 5, blocks="core:30", crates="lowcorners:2"),
        S("octagon", "9x9", 5, "m25", crates="band"),
        C("diamond", "9x9", 5, (2,), "m24", crates="scatter:6"),
        B("castle", "9x9", 5, blocks="bottom:3", crates="top:1"),
        I("house", "9x9", 5, (2,), crates="gaps"),
        B("window", "9x9", 5, blocks="inner", crates="corners:2"),
        S("fish", "9x7", 5, "m22", crates="scatter:8"),
        B("anchor", "9x9", 5, blocks="bottom:3", crates="gaps:3"),
        C("cross", "9x9", 4, (1, 3), "m25", crates="diag"),
    ]),
    ("Against the clock", [  # time limits
        S("full", "8x8", 5, "t90", new="time limit"),
        S("diamond", "9x9", 4, "t90"),
        S("rounded", "9x9", 5, "t100", cages="scatter:6"),
        B("plus", "9x9", 4, blocks="cross:3"),
        S("heart", "9x8", 5, "t80", crates="bottom:1"),
        B("octagon", "9x9", 4, "t", blocks="core:30", new="blocks against the clock"),
        C("ring", "9x9", 5, (2,), "t90"),
        S("tree", "9x9", 5, "t75"),
        B("columns", "9x9", 6, "t", blocks="bottom:5"),
        S("window", "8x8", 4, "t60"),
    ]),
    ("Double frost", [  # double blocks
        B("full", "7x7", 4, blocks="core:40", double="centre", new="double blocks"),
        B("rounded", "8x8", 4, blocks="bottom:3", double="bottom:1"),
        B("diamond", "9x9", 5, blocks="inner", double="core:20"),
        C("octagon", "9x9", 5, (3,), "m24", cages="scatter:6"),
        B("heart", "9x8", 5, blocks="top:5", double="top:2"),
        B("cross", "9x9", 5, blocks="cross:3", double="centre", cages="scatter:4"),
        I("cup", "9x9", 4, (2, 1), crates="gaps"),
        B("butterfly", "9x8", 5, blocks="inner", double="checker"),
        B("castle", "9x9", 5, blocks="inner", double="random:40", cagedblocks="scatter:4"),
        B("ring", "7x7", 4, blocks="all", double="frame"),
    ]),
    ("Standing stones", [  # undestroyable stones
        S("full", "8x8", 4, "m22", stones="pairs:1", new="stones"),
        B("rounded", "9x9", 5, blocks="bottom:3", stones="pairs:2"),
        S("octagon", "9x9", 5, "m25", stones="posts"),
        C("plus", "9x9", 5, (1,), "m24", stones="centre"),
        B("diamond", "9x9", 5, blocks="inner", stones="scatter:2"),
        S("star", "9x9", 5, "m25", stones="posts", cages="scatter:4"),
        B("window", "9x9", 5, blocks="inner", double="centre", stones="scatter:2"),
        I("full", "9x9", 5, (2, 2)),
        B("crown", "9x8", 6, blocks="inner", stones="posts", crates="scatter:4"),
        C("mushroom", "9x8", 4, (2, 4), "m25", stones="centre"),
    ]),
    ("Bramble hedge", [  # spreading brambles
        S("full", "8x8", 4, "m22", brambles="lowcorners:1", new="brambles"),
        B("rounded", "9x9", 4, blocks="top:3", brambles="centre"),
        C("diamond", "9x9", 5, (3,), "m24", brambles="scatter:2"),
        S("heart", "9x8", 5, "m25", brambles="scatter:4"),
        B("octagon", "9x9", 5, blocks="inner", brambles="pairs:1"),
        I("house", "9x9", 4, (3,)),
        S("ring", "9x9", 5, "t90", brambles="lowcorners:2"),
        B("cross", "9x9", 5, blocks="cross:3", brambles="scatter:2", cagedblocks="scatter:4"),
        C("butterfly", "9x8", 6, (2, 5), "m26", brambles="scatter:4"),
        B("apple", "9x9", 5, blocks="inner", double="core:20", brambles="scatter:2"),
    ]),
    ("Mixed baskets", [  # from here on: everything together
        B("full", "8x8", 4, blocks="checker", crates="bottom:1"),
        C("hourglass", "9x9", 5, (1, 4), "m25", cages="scatter:6", crates="scatter:4"),
        I("stairs", "9x9", 5, (2, 1), cages="scatter:6"),
        B("pear", "7x9", 5, blocks="all", double="core:25"),
        S("lightning", "8x9", 5, "m25", crates="scatter:6"),
        B("mushroom", "9x8", 5, blocks="top:4", cagedblocks="scatter:6", stones="posts"),
        C("basket", "9x7", 5, (2, 3), "m24", stones="base"),
        I("window", "9x9", 5, (2, 2), crates="gaps"),
        B("star", "9x9", 6, blocks="inner", double="centre", brambles="scatter:2"),
        S("plus", "7x7", 4, "t70", cages="scatter:4"),
    ]),
    ("Orchard maze", [
        B("spiral", "9x9", 4, blocks="all"),
        C("zigzag", "9x9", 5, (3,), "m24"),
        I("columns", "8x8", 5, (2, 1), cages="scatter:4"),
        B("bridge", "9x8", 5, blocks="bottom:5", crates="gaps:1"),
        C("fish", "9x7", 5, (1, 2), "m24", brambles="scatter:2"),
        B("lshape", "9x9", 5, blocks="random:50", double="random:30"),
        S("castle", "9x9", 5, "t90", stones="pairs:1"),
        I("wave", "9x9", 5, (3, 2)),
        B("smile", "9x9", 6, blocks="inner", cagedblocks="random:40", crates="scatter:4"),
        C("leaf", "8x8", 4, (4,), "m22", cages="scatter:6"),
    ]),
    ("Windy ridge", [
        B("full", "6x6", 4, blocks="all", double="core:30"),
        C("octagon", "9x9", 5, (2, 5), "m26", crates="band"),
        I("house", "9x9", 5, (2, 2), cages="scatter:6"),
        B("hourglass", "9x9", 5, blocks="frame", stones="centre"),
        S("apple", "9x9", 5, "m26", brambles="scatter:4", cages="scatter:4"),
        B("ring", "9x9", 6, "t", blocks="inner"),
        C("tree", "9x9", 5, (3, 4), "m26", stones="centre", cages="scatter:4"),
        B("diamond", "9x9", 6, blocks="all", double="core:25", cratedblocks="scatter:4"),
        I("lshape", "9x9", 5, (3, 3), crates="gaps"),
        S("rounded", "6x6", 4, "m18", crates="corners:2"),
    ]),
    ("Stone wall", [
        B("full", "9x9", 5, blocks="bottom:4", stones="posts"),
        C("cross", "9x9", 5, (1,), "m25", stones="pairs:2", crates="scatter:4"),
        I("cup", "9x9", 5, (3, 2)),
        B("castle", "9x9", 5, blocks="inner", double="checker", stones="pairs:1"),
        S("crown", "9x8", 5, "t90", stones="posts"),
        B("window", "9x9", 5, blocks="frame", cagedblocks="scatter:6", stones="posts"),
        C("star", "9x9", 5, (5, 2), "m26", stones="centre"),
        I("islands", "9x9", 5, (3, 2), cages="scatter:6"),
        B("anchor", "9x9", 6, blocks="all", double="random:30", stones="centre"),
        C("rounded", "7x7", 4, (1, 2), "m20"),
    ]),
    ("Thorny thicket", [
        B("rounded", "8x8", 5, blocks="inner", brambles="lowcorners:2"),
        S("diamond", "9x9", 5, "m26", brambles="scatter:4", crates="scatter:4"),
        C("heart", "9x8", 5, (3, 5), "m26", brambles="scatter:2"),
        I("hourglass", "9x9", 5, (2, 2), crates="gaps"),
        B("plus", "9x9", 5, blocks="inner", brambles="scatter:2", cagedblocks="scatter:6"),
        C("butterfly", "9x8", 5, (4,), "t90", brambles="scatter:2"),
        B("octagon", "9x9", 5, blocks="inner", double="core:25", brambles="scatter:2"),
        S("wave", "9x9", 5, "m25", brambles="scatter:6"),
        B("tree", "9x9", 6, blocks="inner", double="core:20", brambles="scatter:4"),
        I("full", "7x7", 4, (2, 1)),
    ]),
    ("Autumn fair", [
        B("house", "9x9", 5, blocks="bottom:4", double="bottom:1"),
        C("window", "9x9", 5, (1, 5), "m26", cages="scatter:8"),
        I("stairs", "9x9", 5, (3, 2), crates="gaps"),
        B("star", "9x9", 5, blocks="all", cratedblocks="lowcorners:2", stones="centre"),
        S("spiral", "9x9", 5, "t100"),
        B("cross", "9x9", 5, blocks="inner", double="cross:1", cagedblocks="scatter:4"),
        C("castle", "9x9", 5, (2, 4), "m26", crates="scatter:6"),
        I("columns", "9x9", 5, (3, 3)),
        B("smile", "9x9", 6, blocks="inner", double="random:40", cratedblocks="scatter:4", stones="pairs:1"),
        C("diamond", "7x7", 4, (3,), "m18"),
    ]),
    ("Misty hollow", [
        B("full", "7x7", 5, blocks="all", double="core:30", cagedblocks="scatter:4"),
        C("zigzag", "9x9", 5, (2, 3), "m26", stones="posts"),
        I("house", "8x8", 5, (2, 2), cages="scatter:6"),
        B("bridge", "9x8", 5, blocks="all", double="top:1", cratedblocks="gaps:4"),
        S("mushroom", "9x8", 6, "m26", brambles="scatter:4"),
        B("heart", "9x8", 5, "t", blocks="all", double="top:1"),
        C("leaf", "8x8", 5, (1, 4), "m25", brambles="scatter:2", crates="scatter:4"),
        I("wave", "9x9", 5, (2, 2), cages="scatter:6"),
        B("ring", "9x9", 6, blocks="inner", double="random:50", brambledblocks="lowcorners:2"),
        S("octagon", "8x8", 4, "m22", cages="scatter:6", crates="scatter:4"),
    ]),
    ("Golden grove", [
        B("apple", "9x9", 5, blocks="all", double="core:15", stones="pairs:1"),
        C("hourglass", "9x9", 6, (4, 6), "m26", cages="scatter:6"),
        I("lshape", "9x9", 5, (3, 3), cages="scatter:6"),
        B("crown", "9x8", 5, blocks="all", cagedblocks="random:15", cratedblocks="lowcorners:2"),
        S("star", "9x9", 6, "t100", stones="posts"),
        B("plus", "9x9", 5, blocks="all", double="cross:1", brambledblocks="scatter:2"),
        C("pear", "7x9", 5, (2, 5), "m24", crates="scatter:4"),
        I("window", "9x9", 5, (3, 2), crates="gaps"),
        B("butterfly", "9x8", 6, blocks="inner", double="random:40", stones="posts", cagedblocks="scatter:4"),
        C("full", "6x6", 4, (2,), "m16"),
    ]),
    ("Hilltop winds", [
        B("castle", "9x9", 5, blocks="inner", double="random:30", crates="pillars"),
        C("fish", "9x7", 6, (3, 6), "m26", cages="scatter:6"),
        I("cup", "9x9", 5, (3, 3)),
        B("spiral", "9x9", 5, blocks="all", double="random:15"),
        S("basket", "9x7", 6, "m24", crates="scatter:6", brambles="scatter:2"),
        B("diamond", "9x9", 5, "t", blocks="all", double="inner"),
        C("cross", "9x9", 6, (1, 5), "m28", stones="pairs:2", brambles="scatter:2"),
        I("islands", "9x9", 5, (3, 3), cages="scatter:6"),
        B("anchor", "9x9", 6, blocks="all", double="random:25", cagedblocks="scatter:4", brambledblocks="scatter:2"),
        S("rounded", "7x7", 5, "t60", crates="corners:2"),
    ]),
    ("Harvest crown", [
        B("tree", "9x9", 5, blocks="all", double="core:20", cratedblocks="scatter:4"),
        C("smile", "9x9", 6, (2, 4), "m28", stones="pairs:1", crates="scatter:4"),
        I("house", "9x9", 6, (3, 3), crates="gaps"),
        B("heart", "9x8", 6, blocks="all", double="random:25", brambledblocks="scatter:2"),
        S("window", "9x9", 6, "t110", stones="posts", cages="scatter:6"),
        B("octagon", "9x9", 6, blocks="inner", double="core:25", cagedblocks="scatter:6", stones="pairs:1"),
        C("star", "9x9", 6, (1, 6), "m28", brambles="scatter:4"),
        I("full", "9x9", 5, (3, 3), cages="scatter:8", crates="gaps"),
        B("crown", "9x8", 6, blocks="all", double="random:15", cagedblocks="scatter:4", stones="posts",
          brambledblocks="scatter:2"),
        C("apple", "9x9", 5, (3, 5), "m28", crates="scatter:4", cages="scatter:4"),
    ]),
]


def levels():
    """(entry, grade) for every level, in play order."""
    out = []
    for index, (_, entries) in enumerate(STRETCHES):
        assert len(entries) == 10, f"stretch {index + 1} has {len(entries)} levels"
        for pos, entry in enumerate(entries):
            entry = dict(entry)  # a second call must see the same lines
            grade = 0.5 * index + SAW_TOOTH[pos] + entry.pop("dd", 0)
            if entry.get("new"):
                grade = max(0, grade - 1)  # a new idea gets a gentle first level
            out.append((entry, grade))
    return out


def stretch_title(number):
    return STRETCHES[(number - 1) // 10][0]
