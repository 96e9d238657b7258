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

# Reads "kind ms" lines; prints min / median of each kind beside its plain baseline.
summarise() {
    python3 -c '
import statistics, sys
samples = {}
for line in sys.stdin:
    kind, ms = line.split()
    samples.setdefault(kind, []).append(float(ms))
print("ms, min / median: the program, a plain Qt window doing the same visible work, the ratios")
for kind, label in (("first", "hover, first (popup built)"), ("again", "hover, shown again"),
                    ("click", "jumper click to radio")):
    ours, base = samples[kind], samples["plain_" + kind]
    print(f"  {label:28} {min(ours):6.2f} / {statistics.median(ours):5.2f}   "
          f"{min(base):6.2f} / {statistics.median(base):5.2f}   "
          f"{min(ours) / min(base):5.2f} / {statistics.median(ours) / statistics.median(base):4.2f}"
          f"   ({len(ours)} samples)")
'
}
run() {
    local log
    log=$(mktemp)
    for _ in $(seq "$processes"); do
        # Qt's own chatter stays out; a run that fails says why and the others count.
        "$bench" --raw 2>"$log" || grep '^hover_bench' "$log" >&2 || echo "hover_bench failed" >&2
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
