#!/usr/bin/env bash
# Starts the app with the demo trainer on. Without a display it runs under xvfb-run.
set -euo pipefail
build_dir=${1:-build/dev}
app="$build_dir/app/tarvik"
shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" --demo-devices "$@"
elif command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a "$app" --demo-devices "$@"
else
  QT_QPA_PLATFORM=offscreen exec "$app" --demo-devices "$@"
fi
