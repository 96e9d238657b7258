#!/usr/bin/env python3
"""Start-up benchmark: process start to first paint, and peak memory, of the
settings program beside a minimal Qt program that shows the same photo
maximised. Both are run alternately in one command; the report gives
min / median and the program's ratio to the baseline.

    bench/startup.py BUILD_DIR [RUNS]

Runs on Qt's offscreen platform, and under Xvfb + openbox when both exist.
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

# Marks the child that measures inside the virtual X session.
UNDER_X = "--under-x"


def run_once(command, env):
    start = time.monotonic_ns()
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0 or "first_paint_ns=" not in out:
        raise RuntimeError(f"{command[0]} failed: status {status}, output {out!r}")
    painted = int(out.split("first_paint_ns=")[1].split()[0])
    return (painted - start) / 1e6, usage.ru_maxrss / 1024.0  # ms, MB


def measure(label, programs, env, runs):
    results = {name: ([], []) for name in programs}
    for _ in range(runs):
        for name, command in programs.items():
            ms, mb = run_once(command, env)
            results[name][0].append(ms)
            results[name][1].append(mb)
    print(f"\n{label} ({runs} runs each, alternating)")
    print(f"{'':10} {'first paint ms (min / median)':>30} {'peak RSS MB (median)':>22}")
    for name, (times, mems) in results.items():
        print(f"{name:10} {min(times):14.1f} / {statistics.median(times):6.1f} {statistics.median(mems):22.1f}")
    (pt, pm), (bt, bm) = results["settings"], results["baseline"]
    print(f"{'ratio':10} {min(pt) / min(bt):14.2f} / {statistics.median(pt) / statistics.median(bt):6.2f}"
          f" {statistics.median(pm) / statistics.median(bm):22.2f}")


def main():
    args = [a for a in sys.argv[1:] if a != UNDER_X]
    build = args[0] if args else "build"
    runs = int(args[1]) if len(args) > 1 else 15
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    programs = {
        "settings": [os.path.join(build, "bench", "startup_settings")],
        "baseline": [os.path.join(build, "bench", "startup_baseline"), os.path.join(root, "resources", "board_photo.jpg")],
    }
    if UNDER_X in sys.argv:
        env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        measure("Xvfb + openbox, 1280 x 1024", programs, env, runs)
        return

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + os.path.join(root, "tests", "screen_1280x1024.json"))
    measure("offscreen, 1280 x 1024", programs, env, runs)

    if shutil.which("Xvfb") and shutil.which("openbox"):
        # Again, in a child of the shared session helper, which sets DISPLAY and stops the servers afterwards.
        sys.stdout.flush()
        session = os.path.join(root, "tests", "support", "xsession.sh")
        subprocess.run([session, sys.executable, os.path.abspath(__file__), build, str(runs), UNDER_X], check=True)


if __name__ == "__main__":
    main()
