#!/usr/bin/env python3
"""Writes the shipped level files and their table from the curriculum.

    python3 tools/levels/generate_levels.py            # writes assets/levels/N and docs/levels.md
    python3 tools/levels/generate_levels.py --check    # checks the levels and that the files match
    python3 tools/levels/generate_levels.py --show 37  # prints one level and how it was sized

Output depends only on SEED and the tables in curriculum.py, shapes.py, placements.py and
tuning.py, so a re-run reproduces the committed files byte for byte.
"""
import argparse
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import curriculum  # noqa: E402
import placements  # noqa: E402
import shapes  # noqa: E402
import tuning  # noqa: E402

SEED = 20240611
MODE_NUMBER = {"score": 0, "collect": 1, "ingr": 2, "blocks": 3}
MODE_NAME = {"score": "score", "collect": "collect", "ingr": "ingredients", "blocks": "blocks"}
COLOUR_NAMES = ["apple", "orange", "pear", "lime", "grape", "plum"]  # colour index 0..5, as the pieces are drawn
STONE, CRATE, BRAMBLE, CAGE = 6, 4, 7, 3
FIRST_STRETCH = 10  # the teaching levels keep their designed limits and stars
REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class LevelError(Exception):
    pass


class Level:
    def __init__(self, number, entry, grade):
        self.number = number
        self.entry = entry
        self.grade = grade
        self.mode = entry["mode"]
        self.w, self.h = entry["size"]
        self.colours = entry["colours"]
        self.cells = shapes.make_shape(entry["shape"], self.w, self.h)
        self.base = {cell: 1 for cell in self.cells}
        self.obstacle = {cell: 0 for cell in self.cells}
        self.notes = []

    # --- layout --------------------------------------------------------------------------
    def _place(self, key, pool):
        words = self.entry.get(key)
        if not words:
            return set()
        rng = random.Random(f"{SEED}/{self.number}/{key}")
        out = set()
        for word in ([words] if isinstance(words, str) else words):
            out |= placements.pattern(word, self.cells, self.w, self.h, rng, pool)
        if not out:
            raise LevelError(f"'{key}={words}' places nothing on this board")
        return out

    def build_layout(self):
        cells = set(self.cells)
        stones = self._place("stones", cells)
        free = cells - stones
        blocks = self._place("blocks", free)
        double = self._place("double", blocks)
        plain = free - blocks
        crates = self._place("crates", plain) | self._place("cratedblocks", blocks - double)
        brambles = self._place("brambles", plain - crates) | self._place("brambledblocks", blocks - double - crates)
        cages = self._place("cages", plain - crates - brambles) | \
            self._place("cagedblocks", blocks - crates - brambles)
        for cell in blocks:
            self.base[cell] = 2
        for cell in double:
            self.base[cell] = 5
        for group, digit in ((stones, STONE), (crates, CRATE), (brambles, BRAMBLE), (cages, CAGE)):
            for cell in group:
                self.obstacle[cell] = digit
        if self.mode == "blocks" and self.number in tuning.GOAL_OVERRIDES:
            self.trim_blocks(int(tuning.GOAL_OVERRIDES[self.number][0]))

    def layers(self):
        return self.count(base=(2,)) + 2 * self.count(base=(5,))

    def runs_through(self, cell):
        """How many straight runs of three open cells contain `cell`: few means seldom matched."""
        live = {c for c in self.cells if self.obstacle[c] != STONE}
        c, r = cell
        runs = [[(c + i + k, r) for k in range(3)] for i in (-2, -1, 0)] + \
               [[(c, r + i + k) for k in range(3)] for i in (-2, -1, 0)]
        return sum(1 for run in runs if all(x in live for x in run))

    def trim_blocks(self, layers):
        """Takes block layers away until `layers` are left: double blocks first, hardest cells first.

        A cell few runs of three pass through is seldom matched (corners, edges, narrow
        corridors); among equals the one farther from the centre goes first. Mirror cells tie,
        so a symmetric board stays nearly symmetric."""
        if not 1 <= layers <= self.layers():
            raise LevelError(f"GOAL_OVERRIDES asks for {layers} block layers; the board has {self.layers()}")
        cx, cy = (self.w - 1) / 2, (self.h - 1) / 2
        hardest_first = sorted(self.cells, key=lambda c: (self.runs_through(c), -((c[0] - cx) ** 2 + (c[1] - cy) ** 2),
                                                          c[1], c[0]))
        for kind, thinner in ((5, 2), (2, 1)):
            for cell in hardest_first:
                if self.layers() <= layers:
                    return
                if self.base[cell] == kind:
                    self.base[cell] = thinner

    def count(self, obstacle=None, base=None):
        return sum(1 for cell in self.cells
                   if (obstacle is None or self.obstacle[cell] == obstacle) and (base is None or self.base[cell] in base))

    # --- checks --------------------------------------------------------------------------
    def _fillable(self, blockers):
        """Cells that refill, fall or slide can ever bring a piece to, with `blockers` never cleared."""
        holders = {cell for cell in self.cells if self.obstacle[cell] not in blockers}
        filled = set()
        for c, r in holders:
            if not any((c, rr) in self.cells and self.obstacle[(c, rr)] in blockers for rr in range(r + 1)):
                filled.add((c, r))
        changed = True
        while changed:
            changed = False
            for c, r in sorted(holders - filled):
                above = next(((c, rr) for rr in range(r - 1, -1, -1) if (c, rr) in self.cells), None)
                if above in filled or (c - 1, r - 1) in filled or (c + 1, r - 1) in filled:
                    filled.add((c, r))
                    changed = True
        return holders, filled

    def check(self):
        if not (5 <= self.w <= 9 and 5 <= self.h <= 9):
            raise LevelError(f"board {self.w}x{self.h} is outside 5x5 .. 9x9")
        if self.colours not in (4, 5, 6):
            raise LevelError(f"{self.colours} colours; levels use 4 to 6")
        stones = {cell for cell in self.cells if self.obstacle[cell] == STONE}
        live = set(self.cells) - stones
        for c, r in sorted(live):
            runs = [[(c + i + k, r) for k in range(3)] for i in (-2, -1, 0)] + \
                   [[(c, r + i + k) for k in range(3)] for i in (-2, -1, 0)]
            if not any(all(cell in live for cell in run) for run in runs):
                raise LevelError(f"cell ({c},{r}) can never be part of a run of three")
        holders, filled = self._fillable({STONE})
        if holders - filled:
            raise LevelError(f"cells no piece can ever reach: {sorted(holders - filled)}")
        holders, filled = self._fillable({STONE, CRATE, BRAMBLE})
        shut = len(holders - filled)
        if shut > len(holders) // 5:
            raise LevelError(f"{shut} cells are shut off until crates or brambles go; keep it under a fifth")
        if shut:
            self.notes.append(f"{shut} cells wait for crates/brambles to open")
        blocks = self.count(base=(2, 5))
        if self.mode == "blocks" and blocks == 0:
            raise LevelError("a blocks goal needs block layers")
        if self.mode != "blocks" and blocks:
            raise LevelError("block layers belong to blocks goals only (the goal panel would mix them up)")
        if self.mode == "ingr":
            bottom = [(c, self.h - 1) for c in range(self.w)]
            if any(cell not in self.cells or self.obstacle[cell] in (STONE, CRATE, BRAMBLE) for cell in bottom):
                raise LevelError("ingredient levels need a whole bottom row of open cells to leave by")
            if stones or self.count(obstacle=BRAMBLE):
                raise LevelError("stones and brambles would trap ingredients")
        for v in self.entry.get("collect", ()):
            if not 1 <= v <= self.colours:
                raise LevelError(f"collect colour item {v} is not among {self.colours} colours")
        if self.limit_kind == 0 and not tuning.MOVES_RANGE[0] <= self.limit <= tuning.MOVES_RANGE[1]:
            raise LevelError(f"{self.limit} moves is outside {tuning.MOVES_RANGE}")
        if self.limit_kind == 1 and not tuning.SECONDS_RANGE[0] <= self.limit <= tuning.SECONDS_RANGE[1]:
            raise LevelError(f"{self.limit} seconds is outside {tuning.SECONDS_RANGE}")

    # --- sizing --------------------------------------------------------------------------
    def size_goal(self):
        cells = len([cell for cell in self.cells if self.obstacle[cell] != STONE])
        slack = tuning.slack(self.grade)
        limit = self.entry.get("limit")
        timed = bool(limit) and limit.startswith("t")
        hits = self.count(base=(2,)) + 2 * self.count(base=(5,)) + \
            sum(1 for cell in self.cells if self.base[cell] in (2, 5) and self.obstacle[cell] in (CAGE, CRATE, BRAMBLE))
        extras = sum(1 for cell in self.cells if self.base[cell] == 1 and self.obstacle[cell] in (CAGE, CRATE, BRAMBLE))
        drag = 0.12 * (extras + self.count(obstacle=STONE))
        self.collect_counts = []
        if self.mode == "blocks":
            needed = tuning.block_moves_needed(hits, self.colours) + drag
            required = hits * tuning.POINTS_PER_LAYER
        elif self.mode == "ingr":
            needed = tuning.ingredient_moves_needed(sum(self.entry["ingr"]), self.h) + drag
            required = 0
        else:
            needed = None
            required = 0
        per_second = tuning.TIME_BONUS_FACTOR / tuning.SECONDS_PER_MOVE
        if limit and limit != "t":
            self.limit_kind = 1 if timed else 0
            self.limit = int(limit[1:])
            limit_moves = self.limit * per_second if timed else self.limit
        elif needed is None:
            raise LevelError("score and collect levels name their limit")
        elif timed:
            self.limit_kind = 1
            self.limit = int(tuning.clamp(5 * round(needed * slack / per_second / 5), *tuning.SECONDS_RANGE))
            limit_moves = self.limit * per_second
        else:
            self.limit_kind = 0
            self.limit = int(tuning.clamp(round(needed * slack), *tuning.MOVES_RANGE))
            limit_moves = self.limit
        if self.mode == "collect":
            slots = len(self.entry["collect"])
            rate = tuning.collect_rate(self.colours, cells, slots)
            needed = max(4.0, (limit_moves - drag) / slack)
            total = max(slots * 6, round(needed * rate))
            self.collect_counts = [total] if slots == 1 else [total - total // 2, total // 2]
        elif self.mode == "ingr":
            self.collect_counts = list(self.entry["ingr"])
        goal = tuning.GOAL_OVERRIDES.get(self.number)
        if goal is not None and self.mode in ("collect", "ingr"):  # blocks are trimmed by build_layout
            # An ingredient goal may drop its second kind; a collect goal keeps its colours.
            fits = len(goal) == len(self.collect_counts) or (self.mode == "ingr" and 1 <= len(goal) < len(self.collect_counts))
            if not fits or min(goal) < 1:
                raise LevelError(f"GOAL_OVERRIDES {goal} does not fit a {self.mode} goal of {self.collect_counts}")
            self.collect_counts = list(goal)
        if self.number in tuning.LIMIT_OVERRIDES:
            self.limit = int(tuning.LIMIT_OVERRIDES[self.number])
            limit_moves = self.limit * per_second if timed else self.limit
        if self.mode == "score":
            needed = limit_moves
        self.needed = needed
        self.effective_slack = limit_moves / needed if needed else 0
        if self.mode != "score" and self.effective_slack < 1.0:
            self.notes.append(f"tight: limit is {self.effective_slack:.2f}x the average need")
        other = extras * tuning.POINTS_PER_LAYER * 0.6
        grade_boost = 1 + 0.02 * self.grade if self.mode == "score" else 1.0
        s = tuning.stars(self.number, self.mode, self.colours, cells, self.w, self.h, limit_moves * grade_boost,
                         needed, required, other, timed)
        if goal is not None and self.mode == "score":
            # The points of a score goal are its star1; the higher stars stay above them.
            step = tuning.STAR_ROUNDING
            s1 = int(goal[0])
            s2 = max(s[1], s1 + step)
            s = (s1, s2, max(s[2], s2 + step))
        self.stars = s

    # --- output --------------------------------------------------------------------------
    def text(self):
        lines = [f"MODE {MODE_NUMBER[self.mode]}", f"SIZE {self.w}/{self.h}", f"LIMIT {self.limit_kind}/{self.limit}",
                 f"COLOR LIMIT {self.colours}", "STARS {}/{}/{}".format(*self.stars)]
        if self.mode in ("collect", "ingr"):
            items = self.entry["collect"] if self.mode == "collect" else [1, 2][:len(self.collect_counts)]
            lines.append("COLLECT COUNT " + "/".join(str(n) for n in self.collect_counts))
            lines.append("COLLECT ITEMS " + "/".join(str(v) for v in items))
        for r in range(self.h):
            lines.append(" ".join(f"{self.base[(c, r)]}{self.obstacle[(c, r)]}" if (c, r) in self.cells else "00"
                                  for c in range(self.w)))
        return "\n".join(lines) + "\n"

    def goal_text(self):
        if self.mode == "blocks":
            return f"{self.layers()} layers"
        if self.mode == "ingr":
            kinds = ["acorns", "honey pots"]
            return " + ".join(f"{n} {kinds[i]}" for i, n in enumerate(self.collect_counts))
        if self.mode == "collect":
            return " + ".join(f"{n} {COLOUR_NAMES[v - 1]}" for n, v in zip(self.collect_counts, self.entry["collect"]))
        return f"{self.stars[0]} points"

    def features_text(self):
        parts = []
        for label, test in (("double blocks", lambda c: self.base[c] == 5),
                            ("cages", lambda c: self.obstacle[c] == CAGE),
                            ("crates", lambda c: self.obstacle[c] == CRATE),
                            ("stones", lambda c: self.obstacle[c] == STONE),
                            ("brambles", lambda c: self.obstacle[c] == BRAMBLE)):
            n = sum(1 for cell in self.cells if test(cell))
            if n:
                parts.append(f"{n} {label}")
        holes = self.w * self.h - len(self.cells)
        if holes:
            parts.append(f"{holes} holes")
        return ", ".join(parts) or "-"


def build_all():
    levels, problems = [], []
    for number, (entry, grade) in enumerate(curriculum.levels(), start=1):
        try:
            level = Level(number, entry, grade)
            level.build_layout()
            level.size_goal()
            level.check()
            levels.append(level)
        except (LevelError, ValueError) as error:
            problems.append(f"level {number} ({entry['mode']} {entry['shape']}): {error}")
    return levels, problems


def docs_table(levels):
    out = ["# Levels", "",
           "Generated by `tools/levels/generate_levels.py` from its curriculum; do not edit by hand",
           "(see `tools/levels/README.md`). Limit: moves (m) or seconds (s). Grade: the difficulty the",
           "curriculum asked for (higher is harder); slack: the limit over what an average player needs;",
           "bot: the lookahead playtest bot's target win rate, which the limits and stars are calibrated to.", "",
           "| # | stretch | mode | goal | size | shape | limit | colours | features | stars | grade | slack | bot | new |",
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for lv in levels:
        limit = f"{lv.limit} {'s' if lv.limit_kind else 'm'}"
        slack = f"{lv.effective_slack:.2f}" if lv.mode != "score" else "-"
        stretch = curriculum.stretch_title(lv.number)
        target = f"{round(100 * tuning.target_win(lv.number))}%" if lv.number > FIRST_STRETCH else "-"
        out.append(f"| {lv.number} | {stretch} | {MODE_NAME[lv.mode]} | {lv.goal_text()} | {lv.w}x{lv.h} | "
                   f"{lv.entry['shape']} | {limit} | {lv.colours} | {lv.features_text()} | "
                   f"{'/'.join(str(s) for s in lv.stars)} | {lv.grade:g} | {slack} | {target} | {lv.entry.get('new', '')} |")
    return "\n".join(out) + "\n"


def _read(path):
    try:
        with open(path, newline="") as f:
            return f.read()
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="check, and compare with the files, writing nothing")
    parser.add_argument("--show", type=int, help="print one level with its sizing")
    parser.add_argument("--out", default=os.path.join(REPO, "assets", "levels"))
    parser.add_argument("--docs", default=os.path.join(REPO, "docs", "levels.md"))
    args = parser.parse_args()

    levels, problems = build_all()
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    if args.show:
        lv = levels[args.show - 1]
        print(lv.text())
        print(f"grade {lv.grade}, needs ~{lv.needed:.1f} moves, slack {lv.effective_slack:.2f}; {lv.notes}")
        return 0
    for lv in levels:
        for note in lv.notes:
            print(f"level {lv.number}: {note}")
    if args.check:
        stale = [str(lv.number) for lv in levels if _read(os.path.join(args.out, str(lv.number))) != lv.text()]
        if _read(args.docs) != docs_table(levels):
            stale.append(os.path.relpath(args.docs, REPO))
        if stale:
            print(f"out of date with the generator: {', '.join(stale)}; re-run it", file=sys.stderr)
            return 1
        print(f"{len(levels)} levels check out and match the files in {args.out}")
        return 0
    os.makedirs(args.out, exist_ok=True)
    for lv in levels:
        with open(os.path.join(args.out, str(lv.number)), "w", newline="\n") as f:
            f.write(lv.text())
    with open(args.docs, "w", newline="\n") as f:
        f.write(docs_table(levels))
    print(f"wrote {len(levels)} levels to {args.out} and the table to {args.docs}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
