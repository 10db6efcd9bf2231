#!/usr/bin/env python3
"""Times the program's change on two monitors (orvane-change-bench
--monitors) beside the two single-monitor changes of those sizes made one
after the other, for the same pictures, side by side in rounds.

The two-monitor change is timed both ways the desktop may take it: one file
spanning the virtual screen, and one file for each monitor (the per-monitor
wallpaper object). Each time is the change alone as orvane-change-bench
measures it, so that starting a process counts on neither side. Each round
runs every change in turn, in an order that turns each round; a ratio is
taken within a round (the two-monitor change over the sum of the single
ones) and its median over the rounds is reported. Peak memory is each
process's own maximum resident set.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

MONITORS = [(1920, 1080, 0, 0), (3840, 2160, 1920, 0)]
OPTIONS = ["--hq", "on", "--no-borders", "on"]
# The two-monitor change at most this multiple of the two single changes
# one after the other, for every picture and either way.
GOAL = 1.0

LAYOUT = ",".join(f"{w}x{h}+{x}+{y}" for w, h, x, y in MONITORS)
SPAN = "two monitors, span"
OWN_FILES = "two monitors, own files"
SINGLES = [f"single {w}x{h}" for w, h, _, _ in MONITORS]
SUM = "singles summed"


def changes(change, picture, work):
    """Each change timed, by name: its arguments."""
    span_out = os.path.join(work, "span.bmp")
    named = {
        SPAN: [change, picture, span_out, "--monitors", LAYOUT] + OPTIONS,
        OWN_FILES: [change, picture, os.path.join(work, "own.bmp"), "--monitors", LAYOUT, "--per-monitor-files"]
        + OPTIONS,
    }
    for name, (w, h, _, _) in zip(SINGLES, MONITORS):
        named[name] = [change, picture, os.path.join(work, "single.bmp"), "--screen", f"{w}x{h}"] + OPTIONS
    return named


def timed_change(argv, work):
    """The change's own time in ms and the process's peak resident memory
    in MB (from GNU time, which does not count this script's memory)."""
    report = os.path.join(work, "peak.txt")
    process = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + argv, capture_output=True, text=True)
    if process.returncode != 0:
        raise RuntimeError(f"{' '.join(argv)} failed ({process.returncode}): {process.stderr}")
    with open(report) as f:
        peak_kb = int(f.read().split()[-1])
    return json.loads(process.stdout)["change_ms"], peak_kb / 1024


def same_file(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def composed_span(compose, picture, number, work):
    """orvane-compose's span of the picture on the monitors, which the
    change's span must equal byte for byte."""
    out = os.path.join(work, f"composed-span-{number}.bmp")
    subprocess.run([compose, picture, out, "--monitors", LAYOUT] + OPTIONS, check=True, capture_output=True)
    return out


def measure(change, compose, pictures, rounds, work):
    times = {(p, n): [] for p in pictures for n in [SPAN, OWN_FILES, *SINGLES, SUM]}
    memory = {(p, n): [] for p in pictures for n in [SPAN, OWN_FILES, *SINGLES]}
    ratios = {(p, n): [] for p in pictures for n in [SPAN, OWN_FILES]}
    expected = {p: composed_span(compose, p, number, work) for number, p in enumerate(pictures)}
    for round_number in range(rounds):
        print(f"round {round_number + 1} of {rounds}", file=sys.stderr, flush=True)
        for picture in pictures:
            order = list(changes(change, picture, work).items())
            order = order[round_number % len(order):] + order[:round_number % len(order)]
            this_round = {}
            for name, argv in order:
                this_round[name], peak = timed_change(argv, work)
                times[(picture, name)].append(this_round[name])
                memory[(picture, name)].append(peak)
            singles = sum(this_round[name] for name in SINGLES)
            times[(picture, SUM)].append(singles)
            for name in (SPAN, OWN_FILES):
                ratios[(picture, name)].append(this_round[name] / singles)
            if not same_file(os.path.join(work, "span.bmp"), expected[picture]):
                raise RuntimeError(f"the change and orvane-compose wrote different spans for {picture}")
    return times, memory, ratios


def report(pictures, rounds, times, memory, ratios):
    median = statistics.median
    columns = [SPAN, OWN_FILES, *SINGLES, SUM]
    print(f"\nMonitors {LAYOUT}: median time of the change alone in ms (peak memory in MB) over {rounds} rounds")
    print(f"{'picture':28}" + "".join(f"{name:>26}" for name in columns))
    for picture in pictures:
        cells = ""
        for name in columns:
            peak = f"({median(memory[(picture, name)]):5.1f})" if (picture, name) in memory else " " * 7
            cells += f"{median(times[(picture, name)]):19.0f} {peak}"
        print(f"{os.path.basename(picture)[:28]:28}{cells}")

    print("\nVerdicts (the two-monitor change over the singles summed, median of the same-round ratios)")
    verdicts = []
    for name in (SPAN, OWN_FILES):
        by_picture = [median(ratios[(picture, name)]) for picture in pictures]
        met = max(by_picture) <= GOAL
        verdicts.append(met)
        listed = ", ".join(f"{os.path.basename(p)} {r:.2f}" for p, r in zip(pictures, by_picture))
        print(f"{'MET   ' if met else 'MISSED'} {name} / {SUM}: {listed} (goal <= {GOAL:.2f} for every picture)")
    return all(verdicts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--change", required=True, help="orvane-change-bench")
    parser.add_argument("--compose", required=True, help="orvane-compose, whose span the change's must equal")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="orvane-monitors-bench-") as work:
        times, memory, ratios = measure(args.change, args.compose, args.pictures, args.rounds, work)
    return 0 if report(args.pictures, args.rounds, times, memory, ratios) else 1


if __name__ == "__main__":
    sys.exit(main())
