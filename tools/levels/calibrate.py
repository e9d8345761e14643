#!/usr/bin/env python3
"""Sets the star thresholds of the shipped levels from playtest results.

Reads the CSV files that `orchardia-lab playtest --csv FILE` writes (one line per level with
the bot's score percentiles) and writes STAR_OVERRIDES in tuning.py, so that the next run of
generate_levels.py puts them into the level files.

Goal levels (blocks, ingredients, collect):

    star1 = GOAL_STAR1_SHARE x the bot's 10th-percentile score   (meeting the goal nearly always gives it,
                                                                   so the limit decides the level)
    star2 = its median score
    star3 = its 90th-percentile score                             (three stars stay rare)

Score levels, where star1 is the goal itself: star1 is the score that the level's target share of
bot runs reaches (tuning.target_win), or the points that calibrate_limits.py measured for it
(GOAL_OVERRIDES); star3 the 90th percentile; star2 half way between them by rank.

The first stretch (levels 1 to FIRST_STRETCH) teaches the game and keeps the stars it was
designed with (a beginner's first levels, and the scripted journeys through them, must not
move when the bot gets better). Thresholds are rounded to STAR_ROUNDING and kept strictly
rising. Run it again after any rule change, after calibrate_limits.py has set the limits:

    orchardia-lab playtest --levels 1-200 --runs 100 --bot lookahead --engine core --jobs 6 --csv runs.csv
    python3 tools/levels/calibrate.py runs.csv
    python3 tools/levels/generate_levels.py
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import curriculum  # noqa: E402
import overrides  # noqa: E402
import tuning  # noqa: E402

FIRST_STRETCH = 10


def rounded(value):
    step = tuning.STAR_ROUNDING
    return max(step, int(round(value / step)) * step)


def score_quantile(row, q):
    """The bot's score at rank share q, read piecewise-linearly off its 10th/50th/90th percentiles."""
    points = [(0.1, float(row["score_p10"])), (0.5, float(row["score_p50"])), (0.9, float(row["score_p90"]))]
    (q0, s0), (q1, s1) = (points[0], points[1]) if q < 0.5 else (points[1], points[2])
    return max(0.0, s0 + (s1 - s0) * (q - q0) / (q1 - q0))


def rising(s1, s2, s3):
    step = tuning.STAR_ROUNDING
    s2 = max(s2, s1 + step)
    return s1, s2, max(s3, s2 + step)


def thresholds(level, mode, row):
    p10, p50, p90 = (float(row[k]) for k in ("score_p10", "score_p50", "score_p90"))
    if mode != "score":
        return rising(rounded(tuning.GOAL_STAR1_SHARE * p10), rounded(p50), rounded(p90))
    if level in tuning.GOAL_OVERRIDES:
        s1 = int(tuning.GOAL_OVERRIDES[level][0])
    else:
        s1 = rounded(score_quantile(row, 1 - tuning.target_win(level)))
    # star2 sits half way by rank between the share that misses star1 and the top tenth.
    below = 1 - tuning.target_win(level)
    return rising(s1, rounded(score_quantile(row, (below + 0.9) / 2)), rounded(p90))


def star_table(rows):
    """{level: (star1, star2, star3)} for the measured levels past the first stretch."""
    modes = [entry["mode"] for entry, _ in curriculum.levels()]
    return {level: thresholds(level, modes[level - 1], row) for level, row in rows.items()
            if FIRST_STRETCH < level <= len(modes)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("csv", nargs="+", help="playtest CSV files")
    parser.add_argument("--tuning", default=os.path.join(HERE, "tuning.py"))
    args = parser.parse_args()
    # A fresh measurement replaces every earlier one of the same level.
    table = dict(tuning.STAR_OVERRIDES)
    table.update(star_table(overrides.read_csv(args.csv)))
    overrides.write_block("STAR_OVERRIDES", table, args.tuning)
    print(f"{len(table)} levels with measured stars in {args.tuning}")


if __name__ == "__main__":
    main()
