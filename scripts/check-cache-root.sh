#!/bin/sh
# Runs the app's self-test over a cache folder whose root Qt's QML disk cache made open (0755, its
# qmlcache inside, as a run that loaded QML from disk leaves it) under a desktop's umask, and
# passes when the app made the root private (0700) and kept what was in it.
# Usage: check-cache-root.sh <program>
set -u
program=$1
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
umask 022
mkdir -p "$scratch/cache/tarvik/tarvik/qmlcache" "$scratch/config" "$scratch/data" "$scratch/home"
echo compiled > "$scratch/cache/tarvik/tarvik/qmlcache/Main.qmlc"
env QT_QPA_PLATFORM=offscreen TARVIK_TEST_RUN=1 HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_CACHE_HOME="$scratch/cache" "$here/with-test-keyring.sh" "$program" --self-test >"$scratch/out" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    echo "$program --self-test exited with $status" >&2
    cat "$scratch/out" >&2
    exit 1
fi
mode=$(stat -c %a "$scratch/cache/tarvik")
if [ "$mode" != 700 ]; then
    echo "the cache root is $mode after the app ran, not 700" >&2
    exit 1
fi
if [ ! -f "$scratch/cache/tarvik/tarvik/qmlcache/Main.qmlc" ]; then
    echo "the cache root lost what was in it" >&2
    exit 1
fi
