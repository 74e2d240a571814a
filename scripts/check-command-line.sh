#!/bin/sh
# Runs the app with one option as a rider's shell would without any display: no X or Wayland
# display, no platform plugin, no session bus, not a test run, with its own runtime folder (so a
# running app's channel cannot be reached). Passes when it exits 0 and its standard output
# matches the pattern. Usage: check-command-line.sh <program> <option> <pattern>
set -u
program=$1
option=$2
pattern=$3
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u TARVIK_TEST_RUN -u DBUS_SESSION_BUS_ADDRESS \
    XDG_RUNTIME_DIR="$runtime" "$program" "$option" 2>"$runtime/stderr" </dev/null)
status=$?
if [ "$status" -ne 0 ]; then
    echo "$program $option exited with $status" >&2
    cat "$runtime/stderr" >&2
    exit 1
fi
if ! printf '%s\n' "$out" | grep -q -- "$pattern"; then
    echo "$program $option printed no line matching '$pattern':" >&2
    printf '%s\n' "$out" >&2
    exit 1
fi
