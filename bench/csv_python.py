#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The same work as bench_csvdbs's table store side, with Python's csv module: read a table into a
list of rows, then write it to another file. Prints the load and save times in milliseconds."""
import csv
import sys
import time


def main():
    source, target = sys.argv[1], sys.argv[2]
    start = time.perf_counter()
    with open(source, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    loaded = time.perf_counter()
    with open(target, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, lineterminator="\r\n").writerows(rows)
    saved = time.perf_counter()
    print(f"{(loaded - start) * 1000:.1f} {(saved - loaded) * 1000:.1f} {len(rows)}")


if __name__ == "__main__":
    main()
