#!/usr/bin/env python3
"""Writes two folder trees for the synchronisation benchmark.

Usage: maketrees.py <folder> <files> <megabytes>

Most files are 1 to 64 KB, one in seventy is large (up to 10 MB) so that the whole comes near the
asked size. A third of the files exist on both sides and are newer in A, a third newer in B, and a
third exist on one side only. Times are whole seconds apart, so every newer file is plainly newer.
"""
import os
import random
import sys

root, files, megabytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(8)
block = bytes(rng.getrandbits(8) for _ in range(1 << 20))
large_every = 70
large_count = max(1, files // large_every)
small_bytes = (files - large_count) * 32 * 1024
large_size = max(64 * 1024, min(10 << 20, (megabytes * (1 << 20) - small_bytes) // large_count))
now = 1_700_000_000


def write(path, size, mtime):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        left = size
        while left > 0:
            n = min(left, len(block))
            f.write(block[:n])
            left -= n
    os.utime(path, (mtime, mtime))


for i in range(files):
    folder = "d%02d/e%02d" % (i % 40, (i // 40) % 25)
    name = os.path.join(folder, "f%05d.dat" % i)
    if i % large_every == 0:
        size = rng.randint(large_size // 2, min(10 << 20, large_size * 3 // 2))
    else:
        size = rng.randint(1024, 64 * 1024)
    kind = i % 3
    if kind == 0:  # newer in A
        write(os.path.join(root, "A", name), size, now)
        write(os.path.join(root, "B", name), size // 2 + 1, now - 3600)
    elif kind == 1:  # newer in B
        write(os.path.join(root, "A", name), size // 2 + 1, now - 3600)
        write(os.path.join(root, "B", name), size, now)
    else:  # one side only
        side = "A" if (i // 3) % 2 == 0 else "B"
        write(os.path.join(root, side, name), size, now)
