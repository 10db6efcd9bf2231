#!/usr/bin/env python3
"""Times orvane-compose --hq on against other programs that decode and
resize the same JPEG pictures to the same size, side by side in rounds, and
the program's own change (orvane-change-bench: the main window's code with
the system faked) against orvane-compose.

Each round runs every case with every tool in turn; a ratio is taken within
a round (orvane-compose's time over the tool's) and its median over the
rounds is reported, so that a busy machine slows both sides of a ratio
alike. Peak memory is each process's own maximum resident set.
"""

import argparse
import json
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

SCREENS = [(1920, 1080), (3840, 2160)]
PILLOW = ("from PIL import Image; import sys; "
          "Image.open(sys.argv[1]).resize((int(sys.argv[3]), int(sys.argv[4])), Image.BOX).save(sys.argv[2])")

# Goals: orvane-compose's time at most this share of the tool's, as a median
# over the cases (and, for djpeg -bmp, in no case above 1).
GOALS = {"djpeg -bmp": 0.70, "ImageMagick box": 0.5, "Pillow BOX": 0.7, "vips linear": 0.95}
# ... and in every case at most this share of vips's time.
VIPS_WORST_GOAL = 1.0
# orvane-compose's time at most this multiple of decoding alone: on
# progressive pictures in every case; on a 20 MP baseline one by screen.
PROGRESSIVE_DECODE_GOAL = 1.15
BASELINE_DECODE_GOALS = {(3840, 2160): 1.8, (1920, 1080): 1.4}
# The program's change at most this multiple of orvane-compose's time, in
# every case.
CHANGE_GOAL = 1.1


def jpeg_frame(path):
    """Width, height and whether it is progressive, from the first frame
    header of a JPEG file."""
    with open(path, "rb") as f:
        data = f.read()
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        if marker in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height, marker in (0xC2, 0xC6, 0xCA, 0xCE)
        if marker in (0xD8, 0x01) or 0xD0 <= marker <= 0xD7 or marker == 0xFF:
            i += 2 if marker != 0xFF else 1
            continue
        i += 2 + struct.unpack(">H", data[i + 2:i + 4])[0]
    raise ValueError(f"no frame header in {path}")


def run(argv, work):
    """Wall time in ms and peak resident memory in MB of one process.

    The peak comes from GNU time: a child forked by this script would count
    the script's own memory, as it stood at the fork, in its peak.
    """
    report = os.path.join(work, "peak.txt")
    start = time.perf_counter()
    process = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + argv, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
    elapsed = (time.perf_counter() - start) * 1000
    if process.returncode != 0:
        raise RuntimeError(f"{' '.join(argv)} failed ({process.returncode}): {process.stderr}")
    with open(report) as f:
        peak_kb = int(f.read().split()[-1])
    return elapsed, peak_kb / 1024


def same_file(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def make_cases(compose, pictures, work):
    cases = []
    for picture in pictures:
        *source, progressive = jpeg_frame(picture)
        for screen in SCREENS:
            for borders in ("on", "off"):
                out = os.path.join(work, "probe.bmp")
                line = subprocess.run([compose, picture, out, "--screen", f"{screen[0]}x{screen[1]}", "--hq", "on",
                                       "--no-borders", borders], check=True, capture_output=True, text=True).stdout
                described = json.loads(line)
                cases.append({"picture": picture, "source": tuple(source), "screen": screen, "borders": borders,
                              "progressive": progressive, "size": (described["width"], described["height"])})
    return cases


def tools(compose, change, work):
    def program_change(case):
        w, h = case["screen"]
        return [change, case["picture"], os.path.join(work, "change.bmp"), "--screen", f"{w}x{h}", "--hq", "on",
                "--no-borders", case["borders"]]

    def orvane(case):
        w, h = case["screen"]
        return [compose, case["picture"], os.path.join(work, "orvane.bmp"), "--screen", f"{w}x{h}", "--hq", "on",
                "--no-borders", case["borders"]]

    def djpeg_bmp(case):
        return ["djpeg", "-bmp", "-outfile", os.path.join(work, "djpeg.bmp"), case["picture"]]

    def djpeg_decode(case):
        return ["djpeg", "-outfile", "/dev/null", case["picture"]]

    def imagemagick(case):
        w, h = case["size"]
        return ["/usr/bin/convert", case["picture"], "-filter", "box", "-resize", f"{w}x{h}!",
                os.path.join(work, "magick.bmp")]

    def vips(case):
        (sw, sh), (w, h) = case["source"], case["size"]
        return ["vips", "resize", case["picture"], os.path.join(work, "vips.ppm"), repr(w / sw), "--vscale",
                repr(h / sh), "--kernel", "linear"]

    def pillow(case):
        w, h = case["size"]
        return ["/usr/bin/python3", "-c", PILLOW, case["picture"], os.path.join(work, "pillow.bmp"), str(w), str(h)]

    named = [("orvane-compose", orvane), ("djpeg -bmp", djpeg_bmp), ("djpeg decode", djpeg_decode),
            ("ImageMagick box", imagemagick), ("vips linear", vips), ("Pillow BOX", pillow)]
    return ([("orvane change", program_change)] if change else []) + named


def describe(case):
    name = os.path.basename(case["picture"])
    w, h = case["size"]
    return f"{name[:26]:26} -> {w}x{h} nb {case['borders']:3}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compose", required=True)
    parser.add_argument("--change", help="orvane-change-bench, to time the program's own change beside the tool")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="orvane-bench-") as work:
        cases = make_cases(args.compose, args.pictures, work)
        toolset = tools(args.compose, args.change, work)
        names = [name for name, _ in toolset]
        times = {(i, name): [] for i in range(len(cases)) for name in names}
        memory = {(i, name): [] for i in range(len(cases)) for name in names}
        ratios = {(i, name): [] for i in range(len(cases)) for name in names}
        for round_number in range(args.rounds):
            print(f"round {round_number + 1} of {args.rounds}", file=sys.stderr, flush=True)
            for i, case in enumerate(cases):
                this_round = {}
                # The order turns each round, so that none always runs first.
                order = toolset[round_number % len(toolset):] + toolset[:round_number % len(toolset)]
                for name, command in order:
                    elapsed, peak = run(command(case), work)
                    this_round[name] = elapsed
                    times[(i, name)].append(elapsed)
                    memory[(i, name)].append(peak)
                for name in names:
                    ratios[(i, name)].append(this_round["orvane-compose"] / this_round[name])
                if args.change and not same_file(os.path.join(work, "change.bmp"), os.path.join(work, "orvane.bmp")):
                    raise RuntimeError(f"the change and orvane-compose wrote different wallpapers for {describe(case)}")

    median = statistics.median
    print(f"\nMedian wall time in ms (peak memory in MB) over {args.rounds} rounds")
    print(f"{'case':46}" + "".join(f"{name:>19}" for name in names))
    for i, case in enumerate(cases):
        cells = "".join(f"{median(times[(i, n)]):10.0f} ({median(memory[(i, n)]):5.1f})" for n in names)
        print(f"{describe(case):46}{cells}")

    print("\norvane-compose's time over each tool's, median of the same-round ratios")
    others = [n for n in names if n not in ("orvane-compose", "orvane change")]
    print(f"{'case':46}" + "".join(f"{name:>17}" for name in others))
    case_ratio = {(i, n): median(ratios[(i, n)]) for i in range(len(cases)) for n in others}
    for i, case in enumerate(cases):
        print(f"{describe(case):46}" + "".join(f"{case_ratio[(i, n)]:17.2f}" for n in others))
    print(f"{'median over the cases':46}" +
          "".join(f"{median(case_ratio[(i, n)] for i in range(len(cases))):17.2f}" for n in others))
    print(f"{'worst case':46}" + "".join(f"{max(case_ratio[(i, n)] for i in range(len(cases))):17.2f}" for n in others))

    print("\nVerdicts")
    verdicts = []
    if args.change:
        change_ratios = [1 / median(ratios[(i, "orvane change")]) for i in range(len(cases))]
        worst = max(change_ratios)
        met = worst <= CHANGE_GOAL
        verdicts.append(met)
        print(f"{'MET   ' if met else 'MISSED'} program's change / orvane-compose: worst case {worst:.2f}, median "
              f"{median(change_ratios):.2f} (goal <= {CHANGE_GOAL:.2f} in every case)")
    for name, goal in GOALS.items():
        overall = median(case_ratio[(i, name)] for i in range(len(cases)))
        worst = max(case_ratio[(i, name)] for i in range(len(cases)))
        met = overall <= goal and (name != "djpeg -bmp" or worst <= 1.0)
        extra = f", worst case {worst:.2f} (goal <= 1.00)" if name == "djpeg -bmp" else ""
        verdicts.append(met)
        print(f"{'MET   ' if met else 'MISSED'} orvane-compose / {name}: median {overall:.2f} (goal <= {goal:.2f}){extra}")
    worst_vips = max(case_ratio[(i, "vips linear")] for i in range(len(cases)))
    met = worst_vips <= VIPS_WORST_GOAL
    verdicts.append(met)
    print(f"{'MET   ' if met else 'MISSED'} orvane-compose / vips linear: worst case {worst_vips:.2f} "
          f"(goal <= {VIPS_WORST_GOAL:.2f} in every case)")
    over_decoding = {i: case_ratio[(i, "djpeg decode")] for i in range(len(cases))}
    progressive = [over_decoding[i] for i, case in enumerate(cases) if case["progressive"]]
    if progressive:
        met = max(progressive) <= PROGRESSIVE_DECODE_GOAL
        verdicts.append(met)
        print(f"{'MET   ' if met else 'MISSED'} orvane-compose / decoding alone, progressive pictures: "
              f"{min(progressive):.2f} to {max(progressive):.2f} (goal <= {PROGRESSIVE_DECODE_GOAL:.2f} in every case)")
    for i, case in enumerate(cases):
        sw, sh = case["source"]
        goal = BASELINE_DECODE_GOALS.get(case["screen"])
        if case["progressive"] or sw * sh < 19_000_000 or goal is None:
            continue
        met = over_decoding[i] <= goal
        verdicts.append(met)
        print(f"{'MET   ' if met else 'MISSED'} orvane-compose / decoding alone, {describe(case)}: "
              f"{over_decoding[i]:.2f} (goal <= {goal:.2f})")
    for i, case in enumerate(cases):
        w, h = case["size"]
        sw, sh = case["source"]
        peak = median(memory[(i, "orvane-compose")])
        if args.change:
            print(f"peak memory of the program's change {describe(case)}: {median(memory[(i, 'orvane change')]):.1f} MB")
        decoder = median(memory[(i, "djpeg decode")])
        target = w * h * 3 / 2**20
        line = (f"peak memory {describe(case)}: {peak:.1f} MB = decoder alone {decoder:.1f}"
                f" + {peak - decoder:.1f} MB (the wallpaper itself: {target:.1f} MB, never held whole)")
        if sw * sh >= 19_000_000 and case["screen"] == (1920, 1080):
            met = peak < 30
            verdicts.append(met)
            line = f"{'MET   ' if met else 'MISSED'} {line} (goal < 30 MB)"
        print(line)
    return 0 if all(verdicts) else 1


if __name__ == "__main__":
    sys.exit(main())
