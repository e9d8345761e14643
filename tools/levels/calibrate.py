#!/usr/bin/env python3
"""Sets the star thresholds of the shipped levels from playtest results.

Reads the CSV files that `orchardia-lab playtest --csv FILE` writes (one line per level with
the bot's score percentiles) and writes STAR_OVERRIDES in tuning.py, so that the next run of
generate_levels.py puts them into the level files:

    star1 = the bot's 10th-percentile score   (nine runs in ten that meet the goal get a star)
    star2 = its median score
    star3 = its 90th-percentile score          (three stars stay rare)

The first stretch (levels 1 to FIRST_STRETCH) teaches the game and keeps the stars it was
designed with (a beginner's first levels, and the scripted journeys through them, must not
move when the bot gets better). Thresholds are rounded to STAR_ROUNDING and kept
strictly rising. Levels whose goal the bot
seldom meets need a longer limit in the curriculum, not lower stars: see docs/playtest.md. Run it again after any rule change:

    orchardia-lab playtest --levels 1-200 --runs 20 --bot greedy --jobs 8 --csv runs.csv
    python3 tools/levels/calibrate.py runs.csv
    python3 tools/levels/generate_levels.py
"""
import argparse
import csv
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import tuning  # noqa: E402


FIRST_STRETCH = 10
def rounded(value):
    step = tuning.STAR_ROUNDING
    return max(step, int(round(value / step)) * step)


def thresholds(row):
    p10, p50, p90 = (float(row[k]) for k in ("score_p10", "score_p50", "score_p90"))
    s1 = rounded(p10)
    s2 = max(rounded(p50), s1 + tuning.STAR_ROUNDING)
    s3 = max(rounded(p90), s2 + tuning.STAR_ROUNDING)
    return s1, s2, s3


def read(paths):
    measured = {}
    for path in paths:
        with open(path, newline="") as f:
            for line, row in enumerate(csv.DictReader(f), start=2):
                try:
                    level, runs = int(row["level"]), int(row["runs"])
                except (KeyError, ValueError):
                    sys.exit(f"{path}:{line}: not a playtest CSV line")
                if runs > 0:
                    if level > FIRST_STRETCH:
                        measured[level] = thresholds(row)
    return measured


def write(overrides, path):
    text = open(path).read()
    body = "".join(f"    {level}: {overrides[level]},\n" for level in sorted(overrides))
    block = "STAR_OVERRIDES = {\n" + body + "}\n"
    new, n = re.subn(r"^STAR_OVERRIDES = \{.*?^\}\n|^STAR_OVERRIDES = \{\}\n", block, text, count=1, flags=re.S | re.M)
    if n != 1:
        sys.exit(f"{path}: no STAR_OVERRIDES block to replace")
    open(path, "w").write(new)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("csv", nargs="+", help="playtest CSV files")
    parser.add_argument("--tuning", default=os.path.join(HERE, "tuning.py"))
    args = parser.parse_args()
    # A fresh measurement replaces every earlier one of the same level.
    overrides = dict(tuning.STAR_OVERRIDES)
    overrides.update(read(args.csv))
    write(overrides, args.tuning)
    print(f"{len(overrides)} levels with measured stars in {args.tuning}")


if __name__ == "__main__":
    main()
