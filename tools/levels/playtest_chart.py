#!/usr/bin/env python3
"""Draws the win rate of each level for one or more bots, against the calibration's target band.

    python3 tools/levels/playtest_chart.py --bot greedy=greedy.csv --bot lookahead=look.csv \
        --bot random=random.csv --out docs/playtest.png
    python3 tools/levels/playtest_chart.py runs.csv --out docs/playtest.png   # one bot, named "greedy"

Each CSV is `orchardia-lab playtest --csv`. The shaded band is the target win rate of a level
(tuning.target_win) within the tolerance calibrate_limits.py tunes to; the tutorial levels 1-10
have no target. Needs matplotlib (Debian: python3-matplotlib).
"""
import argparse
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")  # no display: the chart is written to a file
import matplotlib.pyplot as plt  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calibrate_limits import TOLERANCE  # noqa: E402
from tuning import target_win  # noqa: E402

FIRST_TUNED_LEVEL = 11
# One look per bot, so the chart reads the same in every document; other names take the cycle.
STYLES = {
    "lookahead": dict(color="#1b6ca8", marker="o", markersize=2.6, linewidth=1.1),
    "greedy": dict(color="#d9822b", marker="s", markersize=2.2, linewidth=0.9),
    "random": dict(color="#8a8a8a", marker="^", markersize=2.2, linewidth=0.8),
}


def read_win_rates(path):
    rates = {}
    try:
        f = open(path, newline="")
    except OSError as e:
        sys.exit(f"{path}: {e.strerror}")
    with f:
        for line, row in enumerate(csv.DictReader(f), start=2):
            try:
                rates[int(row["level"])] = 100.0 * float(row["win_rate"])
            except (KeyError, ValueError) as e:
                sys.exit(f"{path}:{line}: not a playtest CSV row ({e})")
    if not rates:
        sys.exit(f"{path}:1: no levels in the file")
    return rates


def parse_bots(args):
    bots = []
    for pairing in args.bot:
        name, sep, path = pairing.partition("=")
        if not sep or not name or not path:
            sys.exit(f"--bot {pairing}: expected NAME=CSV, e.g. --bot greedy=runs.csv")
        bots.append((name, path))
    bots += [("greedy" if len(args.csv) == 1 else os.path.splitext(os.path.basename(p))[0], p) for p in args.csv]
    if not bots:
        sys.exit("no playtest CSV given: --bot NAME=CSV or a CSV path")
    return bots


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("csv", nargs="*", help="a playtest CSV (one bot)")
    parser.add_argument("--bot", action="append", default=[], metavar="NAME=CSV", help="a bot's playtest CSV")
    parser.add_argument("--out", required=True)
    parser.add_argument("--title", default="Win rate by level")
    args = parser.parse_args()
    bots = [(name, read_win_rates(path)) for name, path in parse_bots(args)]
    last = max(max(rates) for _, rates in bots)

    fig, ax = plt.subplots(figsize=(14, 5.2), dpi=110)
    tuned = list(range(FIRST_TUNED_LEVEL, last + 1))
    if tuned:
        target = [100.0 * target_win(n) for n in tuned]
        band = 100.0 * TOLERANCE
        ax.fill_between(tuned, [t - band for t in target], [t + band for t in target], step="mid", color="#7cb96b",
                        alpha=0.28, linewidth=0, label=f"target band (target ± {band:g} points)")
        ax.plot(tuned, target, drawstyle="steps-mid", color="#4e8a3e", linewidth=0.7, label="target")
    for stretch in range(0, last, 20):  # every other stretch of ten shaded, to find a level by eye
        ax.axvspan(stretch + 10.5, stretch + 20.5, color="#000000", alpha=0.03, linewidth=0)
    for name, rates in bots:
        levels = sorted(rates)
        style = STYLES.get(name, {})
        ax.plot(levels, [rates[n] for n in levels], label=f"{name} bot", **style)

    ax.set_xlim(0.5, last + 0.5)
    ax.set_ylim(-2, 102)
    ax.set_xticks(range(10, last + 1, 10))
    ax.set_xticks(range(1, last + 1), minor=True)
    ax.set_yticks(range(0, 101, 20))
    ax.set_xlabel("level")
    ax.set_ylabel("runs won (%)")
    ax.set_title(args.title)
    ax.grid(axis="y", color="#dddddd", linewidth=0.6)
    # Under the axes, so no line of the busy 200-level plot hides behind it.
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.11), fontsize=8, frameon=False, ncol=len(bots) + 2)
    fig.tight_layout()
    fig.savefig(args.out)


if __name__ == "__main__":
    main()
