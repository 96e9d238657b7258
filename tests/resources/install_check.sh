#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop reads:
# the program, its menu entry, its icon and its catalogue entry, each found
# where the others say, and both validators content; and the printing
# module where the program looks for it, MODULE_DIR from its own folder.
#   install_check.sh BUILD_DIR APP_ID MODULE_DIR
set -euo pipefail
build=$1
id=$2
module_dir=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if ! log=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
    echo "$log" >&2
    exit 1
fi

fail() { echo "$*" >&2; exit 1; }
desktop=$prefix/share/applications/$id.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for f in "$desktop" "$icon" "$metainfo"; do
    [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
key() { sed -n "s/^$1=//p" "$desktop"; }
exec=$(key Exec)
exec=${exec%% *}
[ -x "$prefix/bin/$exec" ] || fail "the entry starts '$exec', which is not installed in bin/"
[ "$(key Icon)" = "$id" ] || fail "the entry's icon is '$(key Icon)', not the installed '$id'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the catalogue entry does not launch $id.desktop"
grep -q "<binary>$exec</binary>" "$metainfo" || fail "the catalogue entry does not provide the binary $exec"
head -c 512 "$icon" | grep -q "<svg" || fail "the icon is not an SVG picture"
[ -f "$prefix/bin/$module_dir/printing.so" ] || fail "the printing module is not installed in bin/$module_dir"

desktop-file-validate "$desktop"
appstreamcli validate --no-net --strict "$metainfo"
echo "installed into a fresh prefix: bin/$exec, its printing module, its menu entry, icon and catalogue entry; both validators content"
