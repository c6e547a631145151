#!/usr/bin/env python3
"""The clean build of the program: `cmake --build` of the default target in a new build
folder, on every core, beside the longest single step of that same build (no build on
any number of cores is shorter). Alone: python3 bench/build_bench.py."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The build's time before the plan's data was kept in the tree, when the build asked
# libphonenumber about every exchange (8.86 s on 15 cores, load 0.0): the target is half.
BEFORE_SECONDS = 8.86


def build_once(folder):
    subprocess.run(["cmake", "--preset", "default", "-B", folder], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    subprocess.run(["cmake", "--build", folder, f"-j{os.cpu_count()}"], check=True, stdout=subprocess.DEVNULL)
    took = time.monotonic() - start
    # .ninja_log: start and end in ms of each step, its output last.
    longest, what = 0, "?"
    with open(os.path.join(folder, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start_ms, end_ms, _, output, _ = line.rstrip("\n").split("\t")
            if int(end_ms) - int(start_ms) > longest:
                longest, what = int(end_ms) - int(start_ms), os.path.basename(output)
    return took, longest / 1000, what


def rows(short=False):
    runs = []
    for _ in range(1 if short else 3):
        folder = tempfile.mkdtemp(prefix="vorandexis-build-")
        try:
            runs.append(build_once(folder))
        finally:
            shutil.rmtree(folder)
    took, longest, what = sorted(runs)[len(runs) // 2]
    target = BEFORE_SECONDS / 2
    return [(f"clean build of the program, {os.cpu_count()} jobs (n={len(runs)})",
             f"{took:.2f} s ({took / longest:.2f}x)", f"{longest:.2f} s its longest step ({what})",
             f"{target:.2f} s (half of {BEFORE_SECONDS} s)", "yes" if took <= target else "NO")]


if __name__ == "__main__":
    for row in rows("--short" in sys.argv):
        print(" | ".join(row))
