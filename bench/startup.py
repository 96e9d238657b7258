#!/usr/bin/env python3
"""Start-up benchmark: the settings program beside a minimal Qt program that
does the same visible work (bench/startup_baseline.cpp: a maximised main
window with a menu bar of three menus, showing the same photo decoded with
libjpeg). Both are run alternately in one command; the report gives min /
median, the program's ratio to the baseline and the peak memory difference.

    bench/startup.py BUILD_DIR [RUNS]

Measured three ways:
  - offscreen, in-process: process start to the first idle moment after the
    first paint (each program prints the time, CLOCK_MONOTONIC);
  - Xvfb + openbox, in-process: the same on a virtual X server;
  - Xvfb + openbox, from outside: process start to the photo's own pixels on
    the screen, watched by a small X client (bench/photo_watch.cpp) that
    polls a dozen 16 x 16 blocks of the photo every half millisecond.
Peak memory (peak RSS) is taken after start-up and again after the program
has opened every spot's popup once.
The X measurements run when Xvfb and openbox are installed.
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

# Marks the child that measures inside the virtual X session.
UNDER_X = "--under-x"
MIB = 1024.0  # ru_maxrss is in KiB


def run_once(command, env):
    start = time.monotonic_ns()
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0 or "first_paint_ns=" not in out:
        raise RuntimeError(f"{command[0]} failed: status {status}, output {out!r}")
    painted = int(out.split("first_paint_ns=")[1].split()[0])
    return (painted - start) / 1e6, usage.ru_maxrss / MIB  # ms, MiB


def table(label, results, unit):
    """results: name -> (times, peaks); the first name is the program, the second its baseline."""
    (name, (pt, pm)), (base, (bt, bm)) = list(results.items())[:2]
    print(f"\n{label}")
    print(f"{'':10} {unit + ' ms (min / median)':>34} {'peak RSS MiB (median)':>24}")
    for n, (times, mems) in results.items():
        print(f"{n:10} {min(times):20.1f} / {statistics.median(times):6.1f} {statistics.median(mems):24.1f}")
    print(f"{'ratio':10} {min(pt) / min(bt):20.2f} / {statistics.median(pt) / statistics.median(bt):6.2f}"
          f" {statistics.median(pm) - statistics.median(bm):+20.1f} MiB")


def measure_in_process(label, programs, env, runs):
    results = {name: ([], []) for name in programs}
    for _ in range(runs):
        for name, command in programs.items():
            ms, mb = run_once(command, env)
            results[name][0].append(ms)
            results[name][1].append(mb)
    table(f"{label}, in-process: process start to first paint ({runs} runs each, alternating)", results,
          "first paint")
    return results


def measure_popups(build, env, runs, baseline_peaks):
    peaks = []
    for _ in range(max(3, runs // 3)):
        _, mb = run_once([os.path.join(build, "bench", "startup_settings"), "--open-popups"], env)
        peaks.append(mb)
    over = statistics.median(peaks) - statistics.median(baseline_peaks)
    print(f"{'settings, every popup opened once:':42} peak RSS {statistics.median(peaks):.1f} MiB"
          f" (median of {len(peaks)}), {over:+.1f} MiB over the baseline's start-up")


def watch(build, args):
    done = subprocess.run([os.path.join(build, "bench", "photo_watch")] + args, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"photo_watch {args[0]} failed: {done.stderr.strip()}")
    out = done.stdout
    return dict(line.split("=", 1) for line in out.split() if "=" in line), out


def measure_outside(build, programs, photo, runs):
    places = {}
    for name, command in programs.items():
        _, out = watch(build, ["locate", photo, "--"] + command)
        at, blocks = out.splitlines()[:2]
        x, y = at.split()[1:3]
        places[name] = [x, y, " ".join(blocks.split()[1:])]
    results = {name: ([], []) for name in programs}
    for _ in range(runs):
        for name, command in programs.items():
            values, _ = watch(build, ["time", photo] + places[name] + ["--"] + command)
            results[name][0].append(float(values["photo_ms"]))
            results[name][1].append(int(values["peak_rss_kb"]) / MIB)
    table(f"Xvfb + openbox, from outside: process start to the photo's pixels on screen ({runs} runs each, "
          "alternating)", results, "photo shown")


def main():
    args = [a for a in sys.argv[1:] if a != UNDER_X]
    build = os.path.abspath(args[0] if args else "build")
    runs = int(args[1]) if len(args) > 1 else 15
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    photo = os.path.join(root, "resources", "board_photo.jpg")
    programs = {
        "settings": [os.path.join(build, "bench", "startup_settings")],
        "baseline": [os.path.join(build, "bench", "startup_baseline"), photo],
    }
    if UNDER_X in sys.argv:
        env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        results = measure_in_process("Xvfb + openbox, 1280 x 1024", programs, env, runs)
        measure_popups(build, env, runs, results["baseline"][1])
        if os.path.exists(os.path.join(build, "bench", "photo_watch")):
            shown = {
                "settings": [os.path.join(build, "app", "zk-wave-410-settings")],
                "baseline": [os.path.join(build, "bench", "startup_baseline"), photo, "--stay"],
            }
            sys.stdout.flush()
            measure_outside(build, shown, photo, runs)
        else:
            print("\n(no bench/photo_watch in the build: the measurement from outside needs libxcb1-dev)")
        return

    print(f"load average at the start: {' '.join(f'{v:.2f}' for v in os.getloadavg())} on {os.cpu_count()} cores")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + os.path.join(root, "tests", "screen_1280x1024.json"))
    results = measure_in_process("offscreen, 1280 x 1024", programs, env, runs)
    measure_popups(build, env, runs, results["baseline"][1])

    if shutil.which("Xvfb") and shutil.which("openbox"):
        # Again, in a child of the shared session helper, which sets DISPLAY and stops the servers afterwards.
        sys.stdout.flush()
        session = os.path.join(root, "tests", "support", "xsession.sh")
        subprocess.run([session, sys.executable, os.path.abspath(__file__), build, str(runs), UNDER_X], check=True)
    else:
        print("\n(Xvfb or openbox missing: no measurement on an X server)")


if __name__ == "__main__":
    main()
