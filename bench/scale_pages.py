#!/usr/bin/env python3
"""Pages that ask more of the program than the built-in one, beside it:

  - large photo: the built-in page with its photo enlarged eight times
    (4800 x 3568, made with ImageMagick), shown at the page's 600 x 446, as
    a page made with a phone's photo would be;
  - 1000 spots: the built-in page with 1000 circles more, each a group of
    its own with its menu entry (bench/many_circles.py makes it).

The pages are made in BUILD/bench/pages, not kept in the sources. Each runs
offscreen on a 1280 x 1024 screen, alternating with the built-in page, to
its first idle moment after the first paint (bench/startup_settings.cpp);
the report gives the median time from process start, its ratio to the
built-in page's, and the median peak RSS with its difference.

    python3 bench/scale_pages.py BUILD [RUNS]       (RUNS defaults to 11)
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import many_circles  # noqa: E402  (beside this file)

MIB = 1024.0  # ru_maxrss is in KiB


def large_photo_page(folder):
    photo = os.path.join(folder, "board_photo_x8.jpg")
    if not os.path.exists(photo):
        subprocess.run(["convert", os.path.join(ROOT, "resources", "board_photo.jpg"), "-filter", "Lanczos",
                        "-resize", "800%", "-quality", "85", photo], check=True)
    shutil.copy(os.path.join(ROOT, "resources", "dc_jack.bmp"), folder)
    with open(os.path.join(ROOT, "resources", "main_form.def"), encoding="utf-8") as f:
        page = f.read().replace('resource("board_photo.jpg")', 'resource("board_photo_x8.jpg")')
    path = os.path.join(folder, "large_photo.def")
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)
    return path


def run_once(program, args, env):
    start = time.monotonic_ns()
    child = subprocess.Popen([program, *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0 or "first_paint_ns=" not in out:
        raise RuntimeError(f"{program} {' '.join(args)} failed: status {status}")
    painted = int(out.split("first_paint_ns=")[1].split()[0])
    return (painted - start) / 1e6, usage.ru_maxrss / MIB


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    program = os.path.join(build, "bench", "startup_settings")
    folder = os.path.join(build, "bench", "pages")
    os.makedirs(folder, exist_ok=True)
    pages = {"built-in": [], "large photo": ["--page", large_photo_page(folder)],
             "1000 spots": ["--page", many_circles.page_with(1000, folder)]}
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + os.path.join(ROOT, "tests", "screen_1280x1024.json"))
    results = {name: ([], []) for name in pages}
    for _ in range(runs):
        for name, args in pages.items():
            ms, mib = run_once(program, args, env)
            results[name][0].append(ms)
            results[name][1].append(mib)
    base_ms = statistics.median(results["built-in"][0])
    base_mib = statistics.median(results["built-in"][1])
    print(f"offscreen, process start to first paint ({runs} runs each, alternating)")
    print(f"{'':12} {'median ms':>10} {'ratio':>7} {'peak RSS MiB':>13} {'difference':>11}")
    for name, (times, peaks) in results.items():
        ms, mib = statistics.median(times), statistics.median(peaks)
        print(f"{name:12} {ms:10.1f} {ms / base_ms:7.2f} {mib:13.1f} {mib - base_mib:+11.1f}")


if __name__ == "__main__":
    main()
