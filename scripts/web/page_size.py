#!/usr/bin/env python3
"""Prints what a player downloads on a first visit: each file of the page as stored and
gzip-compressed (as scripts/web/serve.py sends it), and the totals."""
import gzip
import os
import sys

root = sys.argv[1]
total = packed = 0
for folder, _, files in sorted(os.walk(root)):
    for name in sorted(files):
        path = os.path.join(folder, name)
        with open(path, 'rb') as f:
            data = f.read()
        size = len(data)
        small = size if name.endswith('.png') else len(gzip.compress(data, 6))
        total += size
        packed += small
        print(f'  {os.path.relpath(path, root):24} {size / 1e6:7.2f} MB  {small / 1e6:7.2f} MB compressed')
print(f'page: {total / 1e6:.2f} MB, {packed / 1e6:.2f} MB compressed download')
