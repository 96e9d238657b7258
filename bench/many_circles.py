#!/usr/bin/env python3
"""The first paint of pages with many circles, beside the built-in page.

    python3 bench/many_circles.py BUILD [COUNTS...]     (default 1000 5000)

Each page is the built-in one with COUNT circles more, each a group of its
own with its menu entry, laid over the photo in a grid. The program starts
offscreen and stops at its first idle moment after the first paint
(bench/startup_settings.cpp); the figure is the CPU time that took, and its
ratio to the built-in page's, measured in the same run.
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def page_with(count, folder):
    with open(os.path.join(ROOT, "resources", "main_form.def"), encoding="utf-8") as f:
        page = f.read()
    circles = []
    for i in range(count):
        kind = ("htOptions", "htSettings")[i % 2]
        circles.append(
            f"    object Extra{i}: TBoardHighlight\n      Left = {i % 60 * 10}\n      Top = {i // 60 % 44 * 10}\n"
            f"      Width = 10\n      Height = 10\n      HighlightType = {kind}\n"
            f"      Title = \"Spot {i}\"\n    end\n")
    # Into the board image, after its own circles.
    at = page.index("  object USBPanel: TRadioPanel")
    at = page.rindex("  end\n", 0, at)
    page = page[:at] + "".join(circles) + page[at:]
    for name in ("board_photo.jpg", "dc_jack.bmp"):
        shutil.copy(os.path.join(ROOT, "resources", name), folder)
    path = os.path.join(folder, f"circles_{count}.def")
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)
    return path


def cpu_seconds(program, args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run([program, *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   timeout=600)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), after.ru_maxrss


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    counts = [int(c) for c in sys.argv[2:]] or [1000, 5000]
    program = os.path.join(build, "bench", "startup_settings")
    with tempfile.TemporaryDirectory() as folder:
        base, base_rss = min(cpu_seconds(program, []) for _ in range(3))
        print(f"built-in page: {base:.3f} s CPU to the first paint")
        for count in counts:
            page = page_with(count, folder)
            took, rss = cpu_seconds(program, ["--page", page])
            print(f"{count} circles more: {took:.3f} s CPU, {took / base:.1f} x the built-in page")


if __name__ == "__main__":
    main()
