#!/usr/bin/env bash
# Hover to popup and jumper click to radio choice, offscreen and (where
# available) under Xvfb + openbox, each beside plain Qt windows doing the
# same visible work in the same process. A popup is built only once a
# process, so the bench runs several times to gather the first hovers.
#   bench/hover.sh [BUILD_DIR] [PROCESSES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build}/bench/hover_bench
processes=${2:-10}

# Reads "process kind ms" lines; prints min / median of each kind beside its
# plain baseline, and how far the ratio of medians can be trusted: the 95 %
# range of that ratio over 2000 draws of the processes with replacement (the
# processes differ more from each other than the samples within one).
summarise() {
    python3 -c '
import random, statistics, sys
samples = {}
for line in sys.stdin:
    process, kind, ms = line.split()
    samples.setdefault(kind, {}).setdefault(process, []).append(float(ms))
def pooled(kind, processes):
    return [ms for p in processes for ms in samples[kind].get(p, [])]
draw = random.Random(1)
print("ms, min / median: the program, a plain Qt window doing the same visible work, the ratios,")
print("and the 95 % range of the ratio of medians over draws of the processes")
for kind, label in (("first", "hover, first (popup built)"), ("again", "hover, shown again"),
                    ("click", "jumper click to radio")):
    processes = sorted(samples[kind])
    ours, base = pooled(kind, processes), pooled("plain_" + kind, processes)
    ratios = []
    for _ in range(2000):
        chosen = draw.choices(processes, k=len(processes))
        ratios.append(statistics.median(pooled(kind, chosen)) / statistics.median(pooled("plain_" + kind, chosen)))
    cuts = statistics.quantiles(ratios, n=40)
    low, high = cuts[0], cuts[-1]
    print(f"  {label:28} {min(ours):6.2f} / {statistics.median(ours):5.2f}   "
          f"{min(base):6.2f} / {statistics.median(base):5.2f}   "
          f"{min(ours) / min(base):5.2f} / {statistics.median(ours) / statistics.median(base):4.2f}"
          f"   ({low:4.2f} to {high:4.2f}, {len(ours)} samples)")
'
}
run() {
    local log
    log=$(mktemp)
    for process in $(seq "$processes"); do
        # Qt's own chatter stays out; a run that fails says why and the others count.
        "$bench" --raw 2>"$log" | sed "s/^/$process /" ||
            grep '^hover_bench' "$log" >&2 || echo "hover_bench failed" >&2
    done | summarise
    rm -f "$log"
}

echo "-- offscreen, 1280 x 1024"
QT_QPA_PLATFORM="offscreen:configfile=$root/tests/screen_1280x1024.json" run
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    echo "(Xvfb or openbox missing: no measurement on an X server)"
    exit 0
fi
source "$root/tests/support/xsession.sh"
xsession_start
echo "-- Xvfb + openbox, 1280 x 1024"
run
