#!/usr/bin/env python3
"""Cold start of the app against a bare SDL2 + OpenGL program, measured side by side in one run.

Builds the release preset's `tarot` and `bare_gl_start` (bench/bare_gl_start.c), then runs them in
turn, RUNS times each after one warm-up round:
  - bare_gl_start: a hidden offscreen window, a GL context, one clear and swap;
  - tarot --offscreen --scene SCENE for each scene, stopped after its first rendered frame;
  - tarot --headless --scene SCENE, the same frame without a window;
  - tarot --help.
For each it prints the medians of the time to the first frame (the moment the program reports it
on standard output: bare_gl_start's "first frame", the script step after tarot's frame 0), of the
whole process, and of the peak resident memory (getrusage of the child), and the ratio of the
first-frame time to bare_gl_start's. Goals: offscreen first frame at most 2x the bare program,
offscreen peak at most the bare program's + 40 MiB, headless peak at most 60 MiB.

usage: bench/start_bench.py [--build DIR] [--runs N] [--no-build] [SCENE ...]
       (default scenes: 1_Intro upload 2_download, those that exist)
"""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def run_once(command, marker, env):
    """Seconds to the marker line, seconds to the exit, peak resident MiB."""
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    first = None
    for line in child.stdout:
        if first is None and marker in line:
            first = time.monotonic() - start
    _, status, usage = os.wait4(child.pid, 0)
    end = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0 or first is None:
        sys.exit(f"start_bench: {' '.join(map(str, command))} failed (exit {child.returncode}, "
                 f"marker {marker!r} {'seen' if first is not None else 'not seen'})")
    return first, end, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "release"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("scenes", nargs="*")
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    if not args.no_build:
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "release", "-j", "8", "--target", "tarot",
                        "bare_gl_start"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    scenes = args.scenes or [s for s in ("1_Intro", "upload", "2_download")
                             if (ROOT / "assets" / "scenes" / f"{s}.json").exists()]

    work = pathlib.Path(tempfile.mkdtemp(prefix="tarot-start-bench-"))
    script = work / "first_frame.tarot"
    script.write_text("wait 0.01\nquit\n")  # frame 0, then the `> quit` step line
    env = dict(os.environ)
    tarot = build / "tarot"
    programs = [("bare SDL2+GL", [build / "bench" / "bare_gl_start"], "first frame")]
    for mode in ("offscreen", "headless"):
        for scene in scenes:
            programs.append((f"{mode} {scene}", [tarot, f"--{mode}", "--scene", scene, "--script", script,
                                                 "--data-dir", work / f"data-{scene}"], "> quit"))
    programs.append(("tarot --help", [tarot, "--help"], "usage:"))

    results = {name: [] for name, _, _ in programs}
    for round_ in range(args.runs + 1):
        for name, command, marker in programs:  # interleaved, so that a busy moment hits all alike
            measured = run_once(command, marker, env)
            if round_ > 0:
                results[name].append(measured)

    bare = statistics.median(r[0] for r in results["bare SDL2+GL"])
    bare_peak = statistics.median(r[2] for r in results["bare SDL2+GL"])
    print(f"medians of {args.runs} runs ({build})")
    print(f"{'program':<28}{'first frame':>12}{'process':>10}{'ratio':>8}{'peak':>11}")
    for name, _, _ in programs:
        first = statistics.median(r[0] for r in results[name]) * 1000
        whole = statistics.median(r[1] for r in results[name]) * 1000
        peak = statistics.median(r[2] for r in results[name])
        print(f"{name:<28}{first:>9.1f} ms{whole:>7.1f} ms{first / (bare * 1000):>7.2f}x{peak:>7.1f} MiB")
    print(f"goals: offscreen first frame <= {2 * bare * 1000:.0f} ms (2x), "
          f"offscreen peak <= {bare_peak + 40:.0f} MiB, headless peak <= 60 MiB")


if __name__ == "__main__":
    main()
