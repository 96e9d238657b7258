#!/usr/bin/env bash
# For an end-to-end script that reads the program over AT-SPI: a D-Bus
# session of its own, apart from any desktop's. Sourced first thing:
#
#   source "$here/../support/dbus_session.sh"
#   in_own_dbus_session "$0" "$@"
#
# Outside one, in_own_dbus_session runs the script again inside a session of
# its own and exits with its status, or skips (77) where no session or
# AT-SPI client can be had; inside, it returns. skip WHY ends a run as
# skipped.

skip() {
    echo "skipped: $*"
    exit 77
}

in_own_dbus_session() {
    [ -z "${SETTINGS_OWN_DBUS_SESSION:-}" ] || return 0
    command -v dbus-run-session >/dev/null || skip "no dbus-run-session to start a D-Bus session (Debian's dbus-daemon)"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        skip "/usr/bin/python3 cannot import pyatspi (Debian's python3-pyatspi and at-spi2-core)"
    dbus-run-session -- true 2>/dev/null || skip "no D-Bus session bus can be started here"
    export SETTINGS_OWN_DBUS_SESSION=1
    # The bus daemon's own complaints (an fd limit it may not raise) are not
    # ours. A plain pipe, not exec: what the run says on failure is all out
    # before this script ends.
    set +e +o pipefail
    { dbus-run-session -- "$@" 2>&1 1>&3 3>&- | grep -v '^dbus-daemon\[' >&2; } 3>&1
    exit "${PIPESTATUS[0]}"
}
