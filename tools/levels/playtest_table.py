#!/usr/bin/env python3
"""The tables of docs/playtest.md, from playtest CSV files (`orchardia-lab playtest --csv`).

    python3 tools/levels/playtest_table.py summary "random before=old/random.csv" random=random.csv ...
    python3 tools/levels/playtest_table.py levels random=random.csv greedy=greedy.csv lookahead=look.csv
    python3 tools/levels/playtest_table.py compare scene=greedy_scene.csv core=greedy_core.csv

`summary` gives one column of figures per CSV (win rates against tuning.target_win);
`levels` one line per level of the current files with each CSV's win rate; `compare` the mean
win rate of two playtests of the same levels and the levels where they differ most.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import calibrate_limits  # noqa: E402
import generate_levels  # noqa: E402
import overrides  # noqa: E402
import tuning  # noqa: E402

FIRST_TUNED = calibrate_limits.FIRST_STRETCH + 1


def named_csvs(pairings):
    out = []
    for pairing in pairings:
        name, sep, path = pairing.rpartition("=")
        if not sep or not name or not path:
            sys.exit(f"{pairing}: expected NAME=CSV")
        out.append((name, overrides.read_csv([path])))
    return out


def win(row):
    return float(row["win_rate"])


def percent(x):
    return f"{100 * x:.1f} %"


def summary(columns):
    def figures(rows):
        tuned = [n for n in rows if n >= FIRST_TUNED]
        ninth = [win(rows[n]) for n in tuned if n % 10 == 9]
        others = [win(rows[n]) for n in tuned if n % 10 != 9]
        runs = sum(int(r["runs"]) for r in rows.values())
        wins = sum(int(r["wins"]) for r in rows.values())
        in_band = sum(1 for n in tuned if abs(win(rows[n]) - tuning.target_win(n)) <= calibrate_limits.TOLERANCE + 1e-9)
        return [
            ("mean win rate over the levels", percent(sum(map(win, rows.values())) / len(rows))),
            (f"mean win rate over levels {FIRST_TUNED}–{max(rows)}", percent(sum(win(rows[n]) for n in tuned) / len(tuned))),
            ("mean of the ninth levels / of the others", f"{percent(sum(ninth) / len(ninth))} / {percent(sum(others) / len(others))}"),
            (f"levels {FIRST_TUNED}–{max(rows)} within {100 * calibrate_limits.TOLERANCE:g} points of their target", str(in_band)),
            ("levels won at least half the time", str(sum(1 for r in rows.values() if win(r) >= 0.5))),
            ("levels under 20 %", str(sum(1 for r in rows.values() if win(r) < 0.2))),
            ("levels never won", str(sum(1 for r in rows.values() if win(r) == 0))),
            ("share of all runs with 3 stars", percent(sum(int(r["stars3"]) for r in rows.values()) / runs)),
            ("wins with exactly one star", percent(sum(int(r["stars1"]) for r in rows.values()) / max(1, wins))),
        ]
    table = [(name, figures(rows)) for name, rows in columns]
    print("| | " + " | ".join(name for name, _ in table) + " |")
    print("|---" * (len(table) + 1) + "|")
    for i, (label, _) in enumerate(table[0][1]):
        print(f"| {label} | " + " | ".join(f[i][1] for _, f in table) + " |")


def levels_table(columns):
    levels, problems = generate_levels.build_all()
    if problems:
        sys.exit("\n".join(problems))
    designed = {}
    for lv in levels:  # the curriculum's goal, before any measured change of a goal level
        if lv.mode != "score" and lv.number in tuning.GOAL_OVERRIDES:
            saved = tuning.GOAL_OVERRIDES.pop(lv.number)
            entry, grade = generate_levels.curriculum.levels()[lv.number - 1]
            plain = generate_levels.Level(lv.number, entry, grade)
            plain.build_layout()
            plain.size_goal()
            designed[lv.number] = plain.goal_text()
            tuning.GOAL_OVERRIDES[lv.number] = saved
    print("| level | kind | target | " + " | ".join(name for name, _ in columns) + " | limit | goal (curriculum's) |")
    print("|---" * (len(columns) + 5) + "|")
    for lv in levels:
        n = lv.number
        target = f"{round(100 * tuning.target_win(n))}%" if n >= FIRST_TUNED else "-"
        rates = " | ".join(f"{round(100 * win(rows[n]))}%" if n in rows else "-" for _, rows in columns)
        goal = lv.goal_text()
        if n in designed and designed[n] != goal:
            goal += f" ({designed[n]})"
        limit = f"{lv.limit} {'s' if lv.limit_kind else 'm'}"
        print(f"| {n} | {generate_levels.MODE_NAME[lv.mode]} | {target} | {rates} | {limit} | {goal} |")


def compare(columns, top):
    if len(columns) != 2:
        sys.exit("compare takes two playtests: A=CSV B=CSV")
    (a, ra), (b, rb) = columns
    common = sorted(set(ra) & set(rb))
    mean = lambda rows: sum(win(rows[n]) for n in common) / len(common)  # noqa: E731
    print(f"{len(common)} levels: mean win rate {a} {percent(mean(ra))}, {b} {percent(mean(rb))}; "
          f"{sum(1 for n in common if ra[n]['wins'] == rb[n]['wins'])} levels with the same wins")
    print()
    diffs = sorted(common, key=lambda n: (-abs(win(ra[n]) - win(rb[n])), n))[:top]
    print(f"| level | {a} | {b} | difference |")
    print("|---|---|---|---|")
    for n in diffs:
        print(f"| {n} | {round(100 * win(ra[n]))}% | {round(100 * win(rb[n]))}% | "
              f"{round(100 * (win(rb[n]) - win(ra[n]))):+d} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("table", choices=("summary", "levels", "compare"))
    parser.add_argument("csv", nargs="+", metavar="NAME=CSV")
    parser.add_argument("--top", type=int, default=10, help="compare: how many of the largest differences")
    args = parser.parse_args()
    columns = named_csvs(args.csv)
    if args.table == "summary":
        summary(columns)
    elif args.table == "levels":
        levels_table(columns)
    else:
        compare(columns, args.top)


if __name__ == "__main__":
    main()
