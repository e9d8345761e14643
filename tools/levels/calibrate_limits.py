#!/usr/bin/env python3
"""Sets the limits (and, where needed, the goals) of the shipped levels from playtest results.

Each level has a target win rate for the playtest bot (tuning.target_win: the saw-tooth over each
stretch of ten), the lookahead bot on the rules core since it tracks players best; --bot and
--engine pick another. What decides a win is turned toward it, round by round:

  * blocks, ingredient and collect levels: the move limit, or the seconds of a time level;
  * score levels: the points of the goal (star1), since they always play the whole limit.

A round generates the levels into a scratch assets folder, plays them with
`orchardia-lab playtest`, and moves every level that is off its target by more than TOLERANCE:
between the nearest measured settings on either side of the target when it has them
(interpolated on the normal curve), otherwise by a step that assumes the bot's moves to the goal
spread by SPREAD of their mean (limits), or along the measured score spread (points). A goal
level whose limit reaches the end of its range and still misses gets a smaller or larger
goal (collect or ingredient count, block layers), and a level whose goal was cut gets it back
toward the curriculum's while its limit has room below the top of its range. Stars follow each
round's measurement (calibrate.py's rules), since star1 is part of winning. The last round only measures. At the end LIMIT_OVERRIDES,
GOAL_OVERRIDES and STAR_OVERRIDES are written into tuning.py; generate_levels.py then writes
the files:

    python3 tools/levels/calibrate_limits.py --lab build/test/orchardia-lab --bot lookahead --engine core \
        --rounds 20 --runs 100 --jobs 6
    python3 tools/levels/generate_levels.py

Runs are seeded from (seed, level, run), so a round's result does not depend on --jobs.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import calibrate  # noqa: E402
import curriculum  # noqa: E402
import generate_levels  # noqa: E402
import overrides  # noqa: E402
import tuning  # noqa: E402

TOLERANCE = 0.075
SPREAD = 0.25
FIRST_STRETCH = calibrate.FIRST_STRETCH


def probit(p, runs):
    half = 0.5 / runs  # a rate of 0 or 1 out of `runs` says "beyond", not "infinitely far"
    return statistics.NormalDist().inv_cdf(min(1 - half, max(half, p)))


class Knob:
    """What decides a level's win, its range, and how to move it toward the target."""

    def __init__(self, level):
        self.number = level.number
        self.mode = level.mode
        self.timed = level.limit_kind == 1
        self.target = tuning.target_win(level.number)
        self.history = []  # (setting, win rate)
        self.won = None  # the largest goal size the bot won often enough at some limit
        self.lost = None  # the smallest goal size it lost too often at the longest limit
        if self.mode == "score":
            self.value, self.step, self.range = level.stars[0], tuning.STAR_ROUNDING, (tuning.STAR_ROUNDING, 10 ** 6)
        else:
            self.value = level.limit
            self.step = 5 if self.timed else 1
            self.range = tuning.SECONDS_RANGE if self.timed else tuning.MOVES_RANGE
        self.rises_with_wins = self.mode != "score"  # more moves win more; more points win less

    def snap(self, value):
        value = self.step * round(value / self.step)
        return int(min(self.range[1], max(self.range[0], value)))

    def next_value(self, row, runs):
        win = float(row["win_rate"])
        self.history.append((self.value, win))
        if abs(win - self.target) <= TOLERANCE:
            return self.value
        sign = 1 if self.rises_with_wins else -1
        below = [(v, w) for v, w in self.history if w < self.target]
        above = [(v, w) for v, w in self.history if w > self.target]
        lo = max(below, key=lambda p: sign * p[0], default=None)  # the most generous setting that loses too often
        hi = min(above, key=lambda p: sign * p[0], default=None)  # the least generous one that wins too often
        zt = probit(self.target, runs)
        if lo and hi and sign * (hi[0] - lo[0]) > 0:
            z0, z1 = probit(lo[1], runs), probit(hi[1], runs)
            share = (zt - z0) / (z1 - z0) if z1 != z0 else 0.5
            guess = lo[0] + share * (hi[0] - lo[0])
        elif self.mode == "score" and 0 < win < 1:
            guess = self.value + calibrate.score_quantile(row, 1 - self.target) - \
                calibrate.score_quantile(row, 1 - win)
        elif self.mode == "score":
            # Every run (or none) reached the points: the measured spread says where the
            # target share of runs ends, whatever the points were.
            guess = calibrate.score_quantile(row, 1 - self.target)
        else:
            # Moves to the goal ~ normal with sd SPREAD x mean: the limit sits at mean (1 + SPREAD z).
            factor = (1 + SPREAD * zt) / max(0.3, 1 + SPREAD * probit(win, runs))
            guess = self.value * min(1.6, max(0.7, factor))
        new = self.snap(guess)
        if new == self.value:  # off target but the step rounded away: move one notch
            new = self.snap(self.value + sign * self.step * (1 if win < self.target else -1))
        return new


def designed_layers(number):
    """The block layers a level's curriculum line gives, before any measured trim."""
    saved = tuning.GOAL_OVERRIDES.pop(number, None)
    try:
        entry, grade = curriculum.levels()[number - 1]
        level = generate_levels.Level(number, entry, grade)
        level.build_layout()
        return level.layers()
    finally:
        if saved is not None:
            tuning.GOAL_OVERRIDES[number] = saved


def designed_goal(number):
    """A goal level's goal as its curriculum line sizes it: block layers, or the counts."""
    saved = tuning.GOAL_OVERRIDES.pop(number, None)
    try:
        entry, grade = curriculum.levels()[number - 1]
        level = generate_levels.Level(number, entry, grade)
        level.build_layout()
        level.size_goal()
        return (level.layers(),) if level.mode == "blocks" else tuple(level.collect_counts)
    finally:
        if saved is not None:
            tuning.GOAL_OVERRIDES[number] = saved


def ingredient_ladder(designed):
    """The ingredient goals next_goal steps down through from the curriculum's, largest first."""
    counts, out = list(designed), [tuple(designed)]
    while sum(counts) > 1:
        if sum(counts) - 1 < len(counts):
            counts = [1]
        else:
            counts[counts.index(max(counts))] -= 1
        out.append(tuple(counts))
    return out


def goal_size(goal):
    return sum(goal)


def goal_of_size(level, size):
    """The goal of `size` (layers, or pieces in all) on the way from the curriculum's goal down."""
    designed = designed_goal(level.number)
    if level.mode == "blocks":
        return (size,)
    if level.mode == "ingr":
        ladder = ingredient_ladder(designed)
        return min(ladder, key=lambda g: abs(sum(g) - size))
    return tuple(max(3, round(d * size / sum(designed))) for d in designed)


def goal_toward_design(level, knob):
    """A larger goal, at most the curriculum's, for a level whose goal was cut and whose limit
    has room left, or None. Between a goal the bot wins at some limit (knob.won) and one it
    loses at the longest (knob.lost) the step halves the gap; before a loss it grows with the
    room left in the limit, by at most 40 %."""
    designed = goal_size(designed_goal(level.number))
    size = level.layers() if level.mode == "blocks" else sum(level.collect_counts)
    top = designed if knob.lost is None else min(designed, knob.lost - 1)
    if size >= top:
        return None
    if knob.lost is None:
        new = round(size * min(1.4, max(1.1, knob.range[1] / knob.value)))
    else:
        new = (size + top + 1) // 2
    goal = goal_of_size(level, min(top, max(size + 1, new)))
    return goal if goal_size(goal) > size else None


def next_goal(level, win, target, runs):
    """A smaller (or larger) goal for a level whose limit is at an end of its range, or None.

    The same normal model as the limit: the goal is scaled by how much fewer (or more) moves
    the bot should need on average."""
    factor = (1 + SPREAD * probit(win, runs)) / (1 + SPREAD * probit(target, runs))
    factor = min(1.4, max(0.6, factor))
    more = 1 if factor > 1 else -1
    if level.mode == "blocks":
        layers = level.layers()
        new = round(layers * factor)
        new = min(designed_layers(level.number), max(4, new if new != layers else layers + more))
        return (new,) if new != layers else None
    counts = list(level.collect_counts)
    if level.mode == "collect":
        new = [max(3, round(n * factor)) for n in counts]
        return tuple(new) if new != counts else None
    if level.mode == "ingr":
        total = sum(counts)
        goal = max(1, min(6, round(total * factor)))
        goal = goal if goal != total else max(1, total + more)
        if goal < len(counts):
            # One of each kind is still too much: the level keeps one kind, unless it is
            # the level that teaches two.
            return None if level.entry.get("new") else (goal,)
        while sum(counts) > goal:  # the larger kind gives way first
            counts[counts.index(max(counts))] -= 1
        while sum(counts) < goal:
            counts[counts.index(min(counts))] += 1
        return tuple(counts) if sum(counts) != total else None
    return None


def set_goal(number, goal):
    if goal == designed_goal(number):
        tuning.GOAL_OVERRIDES.pop(number, None)
    else:
        tuning.GOAL_OVERRIDES[number] = goal


def write_assets(levels, folder):
    """A scratch assets folder: the game's own assets, these levels."""
    source = os.path.join(generate_levels.REPO, "assets")
    os.makedirs(os.path.join(folder, "levels"), exist_ok=True)
    for name in os.listdir(source):
        link = os.path.join(folder, name)
        if name != "levels" and not os.path.exists(link):
            os.symlink(os.path.join(source, name), link)
    for lv in levels:
        with open(os.path.join(folder, "levels", str(lv.number)), "w", newline="\n") as f:
            f.write(lv.text())


def build():
    levels, problems = generate_levels.build_all()
    if problems:
        sys.exit("\n".join(problems))
    return levels


def playtest(args, folder, numbers, csv_path):
    command = [args.lab, "playtest", "--levels", ",".join(str(n) for n in numbers), "--runs", str(args.runs),
               "--seed", str(args.seed), "--bot", args.bot, "--engine", args.engine, "--jobs", str(args.jobs),
               "--data", folder, "--csv", csv_path] + (["--depth", str(args.depth)] if args.depth else [])
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}):\n{done.stderr}{done.stdout[-2000:]}")
    return overrides.read_csv([csv_path])


def report(round_no, rows, knobs):
    off = [n for n, k in knobs.items() if abs(float(rows[n]["win_rate"]) - k.target) > TOLERANCE]
    wins = [float(rows[n]["win_rate"]) for n in knobs]
    print(f"round {round_no}: mean win {100 * sum(wins) / len(wins):.1f} %, "
          f"{sum(1 for w in wins if w == 0)} never won, {sum(1 for w in wins if w < 0.2)} under 20 %, "
          f"{len(off)} off target: {' '.join(map(str, off))}", flush=True)
    return off


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lab", required=True, help="the orchardia-lab executable")
    parser.add_argument("--rounds", type=int, default=4, help="playtest rounds, the last one only measures")
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--bot", default="greedy", choices=("random", "greedy", "lookahead"),
                        help="the playtest bot the targets are for")
    parser.add_argument("--depth", type=int, help="swaps the lookahead bot looks ahead (default: the lab's)")
    parser.add_argument("--engine", default="core", choices=("core", "scene"),
                        help="play on the rules core alone or in the game's scene (the same results, far slower)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--first", type=int, default=FIRST_STRETCH + 1, help="first level to tune")
    parser.add_argument("--last", type=int, default=200, help="last level to tune")
    parser.add_argument("--work", help="folder for the scratch assets and each round's CSV (default: a temporary one)")
    parser.add_argument("--stars-from", metavar="CSV", nargs="*", default=[],
                        help="an earlier playtest of the current files: its stars (calibrate.py's rules) are in "
                             "place from the first round, so an old star1 does not hold wins back")
    parser.add_argument("--tuning", default=os.path.join(HERE, "tuning.py"))
    args = parser.parse_args()
    tuning.STAR_OVERRIDES.update(calibrate.star_table(overrides.read_csv(args.stars_from)))
    work = args.work or tempfile.mkdtemp(prefix="orchardia-limits-")
    folder = os.path.join(work, "assets")

    levels = build()
    numbers = [lv.number for lv in levels if max(args.first, FIRST_STRETCH + 1) <= lv.number <= args.last]
    knobs = {n: Knob(levels[n - 1]) for n in numbers}
    for round_no in range(1, args.rounds + 1):
        write_assets(levels, folder)
        rows = playtest(args, folder, numbers, os.path.join(work, f"round{round_no}.csv"))
        tuning.STAR_OVERRIDES.update(calibrate.star_table(rows))
        off = report(round_no, rows, knobs)
        if round_no == args.rounds or not off:
            break
        for n in numbers:
            knob, lv = knobs[n], levels[n - 1]
            old = knob.value
            knob.value = knob.next_value(rows[n], args.runs)
            if knob.mode == "score":
                tuning.GOAL_OVERRIDES[n] = (knob.value,)
                continue
            win = float(rows[n]["win_rate"])
            size = lv.layers() if lv.mode == "blocks" else sum(lv.collect_counts)
            if win >= knob.target - TOLERANCE:
                knob.won = max(knob.won or 0, size)
            wanted = knob.value
            if wanted <= old < knob.range[1]:
                # Not too hard, with room left in the limit: a goal cut earlier gets back
                # toward the curriculum's, and the limit follows it in the next rounds.
                knob.value = old
                goal = goal_toward_design(lv, knob)
                if goal:
                    set_goal(n, goal)
                    knob.history.clear()
                    continue
                knob.value = wanted
            tuning.LIMIT_OVERRIDES[n] = knob.value
            at_end = knob.value == old and old in knob.range and n in off
            goal = next_goal(lv, win, knob.target, args.runs) if at_end else None
            if goal and win < knob.target:
                knob.lost = min(knob.lost or size, size)
                if knob.won and goal_size(goal) < knob.won < size:
                    goal = goal_of_size(lv, knob.won)  # no lower than a goal it has won
            if goal:
                set_goal(n, goal)
                knob.history.clear()  # a new goal is a new curve
        played = [lv.text() for lv in levels]
        levels = build()
        if [lv.text() for lv in levels] == played:
            print(f"round {round_no} moved nothing further: its measurement is the final one", flush=True)
            break
    for name in ("LIMIT_OVERRIDES", "GOAL_OVERRIDES", "STAR_OVERRIDES"):
        overrides.write_block(name, getattr(tuning, name), args.tuning)
    print(f"wrote LIMIT_OVERRIDES ({len(tuning.LIMIT_OVERRIDES)}), GOAL_OVERRIDES ({len(tuning.GOAL_OVERRIDES)}) "
          f"and STAR_OVERRIDES into {args.tuning}; the rounds' CSV files are in {work}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
