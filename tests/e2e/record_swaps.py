#!/usr/bin/env python3
"""Records a run of swaps that follow the game's own hints, for an end-to-end script.

    record_swaps.py ORCHARDIA PREFIX.script START_SECONDS SWAPS [GAP_SECONDS]

PREFIX.script brings a fresh game (seed 7) to a level's board by START_SECONDS. Each round runs
the game headless with the swaps found so far, reads the last "hint:" log line and appends a
drag along it; the swap lines go to stdout. A round takes only a hint logged after the previous
swap: while the board is still busy from it, the swap waits half a second more, so a stale hint
never records a swap that does not play. Board cell (col, row) is at (X0 + P col, Y0 + P row)
on the canvas, which holds for the first levels' board size.
"""
import os, re, shutil, subprocess, sys, tempfile

exe, prefix_file = sys.argv[1], sys.argv[2]
t, count = float(sys.argv[3]), int(sys.argv[4])
gap = float(sys.argv[5]) if len(sys.argv) > 5 else 4.5
prefix = open(prefix_file).read()
work = tempfile.mkdtemp()
X0, Y0, P = 80, 455, 93  # level 1: 7 columns across the 720-pixel canvas
steps = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}
body = ""
seen = 0  # hint lines logged before the previous swap


def hints_by(t):
    script = os.path.join(work, "run.script")
    with open(script, "w") as f:
        f.write(prefix + body + f"at {t:.2f} key F12\n")
    save = os.path.join(work, "save")
    shutil.rmtree(save, ignore_errors=True)
    os.makedirs(save)
    run = subprocess.run([exe, "--headless", "--seed", "7", "--save", save, "--script", script],
                         capture_output=True, text=True)
    return re.findall(r"hint: the piece at \((\d+), (\d+)\) of colour \d+ moves (\w+)", run.stdout + run.stderr)


for _ in range(count):
    hints = hints_by(t)
    waited = 0
    while len(hints) <= seen and waited < 20:
        t += 0.5
        waited += 1
        hints = hints_by(t)
    if len(hints) <= seen:
        sys.exit("no hint by %.2f s" % t)
    seen = len(hints)
    col, row, way = hints[-1]
    dc, dr = steps[way]
    x, y = X0 + P * int(col), Y0 + P * int(row)
    body += (f"at {t:.2f} down {x} {y}\nat {t + 0.05:.2f} move {x + dc * P // 2} {y + dr * P // 2}\n"
             f"at {t + 0.1:.2f} move {x + dc * P} {y + dr * P}\nat {t + 0.15:.2f} up {x + dc * P} {y + dr * P}\n")
    t += gap
shutil.rmtree(work)
print(body, end="")
