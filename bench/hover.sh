#!/usr/bin/env bash
# Hover-to-popup benchmark, offscreen and (where available) under Xvfb + openbox.
#   bench/hover.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build}/bench/hover_bench
echo "== offscreen, 1280 x 1024"
QT_QPA_PLATFORM="offscreen:configfile=$root/tests/screen_1280x1024.json" "$bench" 2>/dev/null
command -v Xvfb >/dev/null && command -v openbox >/dev/null || exit 0
source "$root/tests/support/xsession.sh"
xsession_start
echo "== Xvfb + openbox, 1280 x 1024"
"$bench" 2>/dev/null
