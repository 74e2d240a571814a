#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) that only holders of its fresh cookie may use.
# The server picks a free display itself (-displayfd), so tests side by side never share one or
# race for a number; it ends with the command. Without Xvfb it says so in one line and exits 77,
# which CTest counts as a skip, or 1 in CI (CI=true), where every tool must be installed.
# Usage: scripts/with-x-server.sh [-s WIDTHxHEIGHTxDEPTH] <command> [arguments...]
set -euo pipefail

screen=1280x1024x24
if [ "${1:-}" = "-s" ]; then
  screen="$2"
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s WIDTHxHEIGHTxDEPTH] <command> [arguments...]" >&2
  exit 2
fi
for tool in Xvfb xauth mcookie; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    exec "$(dirname "$0")/missing-tool.sh" "$tool is not installed (scripts/install-deps.sh installs it)"
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-x.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# The server takes every cookie of its file, whatever display an entry names; the client's file
# names the display, known only once the server has chosen it.
cookie=$(mcookie)
touch "$scratch/server-auth" "$scratch/auth"
xauth -q -f "$scratch/server-auth" add :0 . "$cookie"

mkfifo "$scratch/display"
Xvfb -displayfd 3 -auth "$scratch/server-auth" -nolisten tcp -screen 0 "$screen" 3>"$scratch/display" </dev/null \
  >"$scratch/server.log" 2>&1 &
server=$!
display=""
read -r display <"$scratch/display" || true
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$scratch/server.log" >&2
  exit 1
fi
export DISPLAY=":$display"
export XAUTHORITY="$scratch/auth"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
status=0
"$@" || status=$?
exit "$status"
