"""Reads playtest CSV files and writes measured override tables back into tuning.py."""
import csv
import re
import sys


def read_csv(paths):
    """{level: row} from `orchardia-lab playtest --csv` files; a later file wins for a level."""
    rows = {}
    for path in paths:
        with open(path, newline="") as f:
            for line, row in enumerate(csv.DictReader(f), start=2):
                try:
                    level, runs = int(row["level"]), int(row["runs"])
                except (KeyError, ValueError):
                    sys.exit(f"{path}:{line}: not a playtest CSV line")
                if runs > 0:
                    rows[level] = row
    return rows


def format_block(name, table):
    body = "".join(f"    {level}: {table[level]!r},\n" for level in sorted(table))
    return f"{name} = {{\n{body}}}\n" if table else f"{name} = {{}}\n"


def write_block(name, table, path):
    """Replaces the `NAME = {...}` block of tuning.py with `table`."""
    with open(path) as f:
        text = f.read()
    pattern = rf"^{name} = \{{\n.*?^\}}\n|^{name} = \{{\}}\n"
    new, n = re.subn(pattern, lambda _: format_block(name, table), text, count=1, flags=re.S | re.M)
    if n != 1:
        sys.exit(f"{path}: no {name} block to replace")
    with open(path, "w", newline="\n") as f:
        f.write(new)
