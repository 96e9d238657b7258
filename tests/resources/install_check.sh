#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop reads:
# the program, its menu entry, its icon and its catalogue entry, each found
# where the others say, and both validators content; and the printing
# module where the program looks for it, MODULE_DIR from its own folder;
# and the setup file type, known to the MIME database and opened by the entry.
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

# A setup file as a file manager sees it. xdg-mime asks the same database
# through the mimetype command when it finds no desktop to defer to, so the
# environment is emptied: no desktop, no user's own types or defaults.
setup_type=application/x-zk-wave-410-setup
[ -f "$prefix/share/mime/packages/$id.xml" ] || fail "not installed: share/mime/packages/$id.xml"
# It reports a package file it cannot read, yet exits 0.
if ! log=$(update-mime-database "$prefix/share/mime" 2>&1) || grep -qF "packages/$id.xml" <<<"$log"; then
    echo "$log" >&2
    fail "update-mime-database rejects share/mime/packages/$id.xml"
fi
# Text, so that text editors offer to open it too.
grep -qx "$setup_type text/plain" "$prefix/share/mime/subclasses" || fail "$setup_type is not a kind of text/plain"
mkdir "$prefix/files" "$prefix/home"
xdg() {
    env -i PATH="$PATH" HOME="$prefix/home" XDG_CONFIG_DIRS="$prefix/home" \
        XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query "$@"
}
sample=$prefix/files/bench-3.zksetup
printf '%s\n' 'format = zk-wave-410-setup 1' '# bench 3' 'board = ZK-WAVE-410 Series' \
    'option RangeRadios = ±10V' 'jumper PowerJumper = right' >"$sample"
# By its name alone, and by its first line alone once the name says nothing.
printf 'board = ZK-WAVE-410 Series\n' >"$prefix/files/draft.zksetup"
cp "$sample" "$prefix/files/bench-3"
for f in "$sample" "$prefix/files/draft.zksetup" "$prefix/files/bench-3"; do
    got=$(xdg filetype "$f")
    [ "$got" = "$setup_type" ] || fail "${f##*/} is taken for '$got', not $setup_type"
done
# The type is the one the entry declares, so the entry is what opens it.
grep -q "<mediatype>$setup_type</mediatype>" "$metainfo" || fail "the catalogue entry does not list $setup_type"
got=$(xdg default "$setup_type")
[ "$got" = "$id.desktop" ] || fail "$setup_type opens with '$got', not $id.desktop"
case $(key Exec) in
    *' %f'* | *' %F'* | *' %u'* | *' %U'*) ;;
    *) fail "the entry's Exec '$(key Exec)' is not given the file it opens" ;;
esac

desktop-file-validate "$desktop"
appstreamcli validate --no-net --strict "$metainfo"
echo "installed into a fresh prefix: bin/$exec, its printing module, its menu entry, icon and catalogue entry; both validators content;" \
    "a setup is $setup_type by its name and by its first line, opened by $id.desktop"
