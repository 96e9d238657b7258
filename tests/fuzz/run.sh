#!/usr/bin/env bash
# Builds one reader's libFuzzer target with clang (in build-fuzz/, under
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it for a while.
#
#   tests/fuzz/run.sh READER SECONDS [LIBFUZZER-OPTION | FOLDER]...
#
# READER is definition, rtf, jpeg, bitmap or setup. The run starts from the
# reader's seeds and the program's own files (the regression corpus is
# replayed by every build's tests instead) and keeps what it learns in
# build-fuzz/corpus/READER for the next run. An input that fails lands in
# build-fuzz/findings/READER/; once it is fixed, copy it into
# tests/fuzz/corpus/READER/regressions/ so every build replays it.
# Options go to libFuzzer (-jobs=2, -detect_leaks=0, ...); folders of
# further inputs to start from are read and left unchanged.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

usage() {
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
[ $# -ge 2 ] || usage
reader=$1
seconds=$2
shift 2
[[ $seconds =~ ^[0-9]+$ ]] || usage

# Per reader: the program's real files among the seeds, the longest input
# tried, and how long one input may take before it counts as a hang.
case $reader in
definition) real=("$root/resources/main_form.def") max_len=16384 timeout=10 ;;
rtf) real=() max_len=65536 timeout=5 ;;
jpeg) real=("$root/resources/board_photo.jpg") max_len=65536 timeout=10 ;;
bitmap) real=("$root/resources/dc_jack.bmp") max_len=16384 timeout=10 ;;
setup) real=() max_len=4096 timeout=5 ;;
*) usage ;;
esac

if ! command -v clang++ >/dev/null 2>&1; then
    echo "The fuzzers need clang with libFuzzer: apt-get install clang libclang-rt-dev" >&2
    exit 1
fi

build=${SETTINGS_FUZZ_BUILD:-$root/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSETTINGS_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "${reader}_fuzzer"

here=$root/tests/fuzz
corpus=$build/corpus/$reader
findings=$build/findings/$reader
mkdir -p "$corpus" "$findings"
for input in "$here/corpus/$reader/seeds/"* "${real[@]}"; do
    [ -e "$corpus/${input##*/}" ] || cp "$input" "$corpus/"
done

options=(-max_total_time="$seconds" -max_len="$max_len" -timeout="$timeout" -rss_limit_mb=2560
         -artifact_prefix="$findings/" -print_final_stats=1)
[ -f "$here/$reader.dict" ] && options+=(-dict="$here/$reader.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The working corpus comes first: libFuzzer adds what it learns to the first
# folder only, so folders given after SECONDS are read and left as they are.
extra=()
for arg in "$@"; do
    if [[ $arg == -* ]]; then extra+=("$arg"); else extra+=("$(realpath "$arg")"); fi
done
cd "$build"  # with -jobs, libFuzzer writes its fuzz-N.log files here
exec "$build/tests/fuzz/${reader}_fuzzer" "${options[@]}" "$corpus" "${extra[@]}"
