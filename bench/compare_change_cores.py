#!/usr/bin/env python3
"""Times the program's change (orvane-change-bench) on all the cores the
machine allows beside the same change allowed fewer cores (taskset), side
by side in rounds: its wall time and its CPU time (user and system, every
thread's). With --baseline, another build's orvane-change-bench runs the
same changes in the same rounds.

A ratio is taken within a round and its median over the rounds reported,
so that a busy machine slows both sides of a ratio alike.
"""

import argparse
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile

SCREENS = [(1920, 1080), (3840, 2160)]
# The change's CPU time on all cores at most this multiple of its CPU time
# on one core.
CPU_GOAL = 1.5


def run(argv):
    """Wall time, CPU time and the whole process's CPU time in ms of one
    change. The CPU time is the change's own when the bench reports it, else
    its process's."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    process = subprocess.run(argv, capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if process.returncode != 0:
        raise RuntimeError(f"{' '.join(argv)} failed ({process.returncode}): {process.stderr}")
    report = json.loads(process.stdout)
    whole = (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000
    return report["change_ms"], report.get("cpu_ms", whole), whole


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--change", required=True, help="orvane-change-bench")
    parser.add_argument("--baseline", help="another build's orvane-change-bench, run in the same rounds")
    parser.add_argument("--cores", default="0", help="taskset core lists beside all cores, comma-separated by ':'")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()

    core_sets = [None] + [c for c in args.cores.split(":") if c]
    builds = [("new", args.change)] + ([("baseline", args.baseline)] if args.baseline else [])
    cases = [(p, s) for p in args.pictures for s in SCREENS]
    wall = {}
    cpu = {}
    process_cpu = {}
    with tempfile.TemporaryDirectory(prefix="orvane-cores-") as work:
        for round_number in range(args.rounds):
            print(f"round {round_number + 1} of {args.rounds}", file=sys.stderr, flush=True)
            for picture, (w, h) in cases:
                runs = [(b, c) for b in builds for c in core_sets]
                turn = round_number % len(runs)
                for (build, path), cores in runs[turn:] + runs[:turn]:
                    argv = [path, picture, os.path.join(work, "out.bmp"), "--screen", f"{w}x{h}", "--hq", "on"]
                    if cores is not None:
                        argv = ["taskset", "-c", cores] + argv
                    elapsed, used, whole = run(argv)
                    key = (picture, (w, h), build, cores)
                    wall.setdefault(key, []).append(elapsed)
                    cpu.setdefault(key, []).append(used)
                    process_cpu.setdefault(key, []).append(whole)

    median = statistics.median

    def ratio(values, a, b):
        return median(x / y for x, y in zip(values[a], values[b]))

    def name(cores):
        return "all cores" if cores is None else f"cores {cores}"

    print(f"\nMedian over {args.rounds} rounds: wall ms / CPU ms of the change")
    print(f"{'case':44}" + "".join(f"{b + ', ' + name(c):>26}" for b, _ in builds for c in core_sets))
    for picture, screen in cases:
        cells = "".join(f"{median(wall[(picture, screen, b, c)]):12.1f} /{median(cpu[(picture, screen, b, c)]):8.1f}   "
                        for b, _ in builds for c in core_sets)
        print(f"{os.path.basename(picture)[:30]:30} -> {screen[0]}x{screen[1]:<5}{cells}")

    verdicts = []
    print("\nCPU time on all cores over CPU time on one core (taskset -c 0), median of the same-round ratios")
    for build, _ in builds:
        if "0" not in core_sets:
            break
        for picture, screen in cases:
            r = ratio(cpu, (picture, screen, build, None), (picture, screen, build, "0"))
            met = r <= CPU_GOAL
            if build == "new":
                verdicts.append(met)
            mark = ("MET   " if met else "MISSED") if build == "new" else "      "
            print(f"{mark} {build:8} {os.path.basename(picture)[:30]:30} -> {screen[0]}x{screen[1]}: {r:.2f}"
                  f" (goal <= {CPU_GOAL:.2f})")
    if args.baseline:
        print("\nThis build over the baseline, same cores, median of the same-round ratios: wall time, and CPU"
              " time of the whole process (the baseline may not report the change's own)")
        for cores in core_sets:
            for picture, screen in cases:
                new, old = (picture, screen, "new", cores), (picture, screen, "baseline", cores)
                print(f"{name(cores):12} {os.path.basename(picture)[:30]:30} -> {screen[0]}x{screen[1]}: "
                      f"wall {ratio(wall, new, old):.2f}, CPU {ratio(process_cpu, new, old):.2f}")
    return 0 if all(verdicts) else 1


if __name__ == "__main__":
    sys.exit(main())
