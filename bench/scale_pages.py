#!/usr/bin/env python3
"""Pages that ask more of the program than the built-in one, beside it:

  - large photo: the built-in page with its photo enlarged eight times
    (4800 x 3568, made with ImageMagick), shown at the page's 600 x 446, as
    a page made with a phone's photo would be;
  - 1000 spots: the built-in page with 989 small circles more, each a group
    of its own with its menu entry, in rows over the photo but for a corner
    left bare, where the photo can be watched.

The pages are made in BUILD/bench/pages, not kept in the sources. Each runs
alternately with the built-in page, RUNS times:

  - offscreen (1280 x 1024), in-process: process start to the first idle
    moment after the first paint (bench/startup_settings.cpp);
  - under Xvfb + openbox, from outside: process start to the photo's pixels
    on the screen, as bench/photo_watch sees them (the large photo is
    compared as decoded at an eighth, as the program shows it).

The report gives the median time, its ratio to the built-in page's with
how far that ratio can be trusted (its 95 % range over draws of the rounds),
and the median peak RSS with its difference. Then, on the 1000-spot page, the hover
of its last circle beside that of the first circle added, each the first
time (its popup built) and again (bench/hover_bench --spots), offscreen and
under Xvfb + openbox, in several processes.

    python3 bench/scale_pages.py BUILD [RUNS]       (RUNS defaults to 11)
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UNDER_X = "--under-x"
MIB = 1024.0  # ru_maxrss is in KiB
PHOTO = os.path.join(ROOT, "resources", "board_photo.jpg")


def page_text():
    with open(os.path.join(ROOT, "resources", "main_form.def"), encoding="utf-8") as f:
        return f.read()


def write_page(folder, name, text):
    for picture in ("board_photo.jpg", "dc_jack.bmp"):
        shutil.copy(os.path.join(ROOT, "resources", picture), folder)
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def large_photo_page(folder):
    photo = os.path.join(folder, "board_photo_x8.jpg")
    if not os.path.exists(photo):
        subprocess.run(["convert", PHOTO, "-filter", "Lanczos", "-resize", "800%", "-quality", "85", photo], check=True)
    text = page_text().replace('resource("board_photo.jpg")', 'resource("board_photo_x8.jpg")')
    return write_page(folder, "large_photo.def", text), photo + ":1/8"


def spots_page(folder, count=989, pitch=14, side=4):
    circles = []
    y = 0
    while len(circles) < count:
        for x in range(0, 600 - side, pitch):
            if x < 240 and y < 180:
                continue  # bare, for the watcher
            if len(circles) == count:
                break
            i = len(circles)
            kind = ("htOptions", "htSettings")[i % 2]
            circles.append(f"    object Extra{i}: TBoardHighlight\n      Left = {x}\n      Top = {y}\n"
                           f"      Width = {side}\n      Height = {side}\n      HighlightType = {kind}\n"
                           f"      Title = \"Spot {i}\"\n    end\n")
        y += pitch
    text = page_text()
    # Into the board image, after its own circles.
    at = text.rindex("  end\n", 0, text.index("  object USBPanel: TRadioPanel"))
    return write_page(folder, "spots_1000.def", text[:at] + "".join(circles) + text[at:]), PHOTO


def run_once(program, args, env):
    start = time.monotonic_ns()
    child = subprocess.Popen([program, *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0 or "first_paint_ns=" not in out:
        raise RuntimeError(f"{program} {' '.join(args)} failed: status {status}")
    painted = int(out.split("first_paint_ns=")[1].split()[0])
    return (painted - start) / 1e6, usage.ru_maxrss / MIB


def watch(build, args):
    done = subprocess.run([os.path.join(build, "bench", "photo_watch")] + args, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"photo_watch {args[0]} failed: {done.stderr.strip()}")
    return done.stdout


def ratio_range(times, base):
    """The 95 % range of the ratio of medians over 2000 draws of the rounds
    with replacement: a round's runs, one of each page, came one after the
    other and saw the same machine."""
    draw = random.Random(1)
    rounds = range(len(times))
    ratios = []
    for _ in range(2000):
        chosen = draw.choices(rounds, k=len(times))
        ratios.append(statistics.median(times[i] for i in chosen) / statistics.median(base[i] for i in chosen))
    cuts = statistics.quantiles(ratios, n=40)
    return cuts[0], cuts[-1]


def report(label, results):
    base_times = results["built-in"][0]
    base_ms = statistics.median(base_times)
    base_mib = statistics.median(results["built-in"][1])
    print(label)
    print(f"{'':12} {'median ms':>10} {'ratio':>7} {'95 % range':>14} {'peak RSS MiB':>13} {'difference':>11}")
    for name, (times, peaks) in results.items():
        ms, mib = statistics.median(times), statistics.median(peaks)
        low, high = ratio_range(times, base_times) if name != "built-in" else (1.0, 1.0)
        print(f"{name:12} {ms:10.1f} {ms / base_ms:7.2f} {low:6.2f} to {high:4.2f} {mib:13.1f} {mib - base_mib:+11.1f}")


def pages(build):
    folder = os.path.join(build, "bench", "pages")
    os.makedirs(folder, exist_ok=True)
    large, large_photo = large_photo_page(folder)
    spots, spots_photo = spots_page(folder)
    return {"built-in": ([], PHOTO), "large photo": (["--page", large], large_photo),
            "1000 spots": (["--page", spots], spots_photo)}


def spots_hover(build, processes, label, env=None):
    """Hover of the first added circle and of the last, alternating."""
    folder = os.path.join(build, "bench", "pages")
    page, _ = spots_page(folder)
    with open(page, encoding="utf-8") as f:
        text = f.read()
    first = text[:text.index("object Extra0:")].count(": TBoardHighlight") + 1
    last = text.count(": TBoardHighlight")
    samples = {}
    for _ in range(processes):
        done = subprocess.run([os.path.join(build, "bench", "hover_bench"), "--spots", page, "Extra0",
                               f"Extra{last - first}", "--raw"], capture_output=True, text=True, env=env)
        if done.returncode != 0:
            raise RuntimeError(f"hover_bench --spots failed: {done.stderr.strip()[-300:]}")
        for line in done.stdout.splitlines():
            kind, ms = line.split()
            samples.setdefault(kind, []).append(float(ms))
    print(f"\n{label}: hover to popup painted on the 1000-spot page, ms, median "
          f"({processes} processes, the two circles in turn)")
    print(f"{'':28} {'first time':>11} {'again':>8}")
    for key, name in (("a", f"circle {first} (first added)"), ("b", f"circle {last} (the last)")):
        print(f"{name:28} {statistics.median(samples['first_' + key]):11.2f} "
              f"{statistics.median(samples['again_' + key]):8.2f}")
    ratio = statistics.median(samples["again_b"]) / statistics.median(samples["again_a"])
    print(f"{'last / first, again':28} {'':11} {ratio:8.2f}")


def in_process(build, runs):
    program = os.path.join(build, "bench", "startup_settings")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + os.path.join(ROOT, "tests", "screen_1280x1024.json"))
    made = pages(build)
    results = {name: ([], []) for name in made}
    for _ in range(runs):
        for name, (args, _) in made.items():
            ms, mib = run_once(program, args, env)
            results[name][0].append(ms)
            results[name][1].append(mib)
    report(f"offscreen, in-process: process start to first paint ({runs} runs each, alternating)", results)
    spots_hover(build, max(3, runs // 3), "offscreen", env)


def from_outside(build, runs):
    program = os.path.join(build, "app", "zk-wave-410-settings")
    made = pages(build)
    places = {}
    for name, (args, photo) in made.items():
        at, blocks = watch(build, ["locate", photo, "--", program, *args]).splitlines()[:2]
        places[name] = at.split()[1:3] + [" ".join(blocks.split()[1:])]
    results = {name: ([], []) for name in places}
    for _ in range(runs):
        for name, (args, photo) in made.items():
            out = watch(build, ["time", photo, *places[name], "--", program, *args])
            values = dict(line.split("=", 1) for line in out.split() if "=" in line)
            results[name][0].append(float(values["photo_ms"]))
            results[name][1].append(int(values["peak_rss_kb"]) / MIB)
    report(f"\nXvfb + openbox, from outside: process start to the photo's pixels on screen ({runs} runs each, "
           "alternating)", results)
    spots_hover(build, max(3, runs // 3), "Xvfb + openbox")


def main():
    args = [a for a in sys.argv[1:] if a != UNDER_X]
    build = os.path.abspath(args[0] if args else os.path.join(ROOT, "build"))
    runs = int(args[1]) if len(args) > 1 else 11
    if UNDER_X in sys.argv:
        from_outside(build, runs)
        return
    in_process(build, runs)
    if shutil.which("Xvfb") and shutil.which("openbox") and os.path.exists(os.path.join(build, "bench", "photo_watch")):
        sys.stdout.flush()
        session = os.path.join(ROOT, "tests", "support", "xsession.sh")
        subprocess.run([session, sys.executable, os.path.abspath(__file__), build, str(runs), UNDER_X], check=True)


if __name__ == "__main__":
    main()
