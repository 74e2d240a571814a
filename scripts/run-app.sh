#!/usr/bin/env bash
# Starts the local backend on a free loopback port, then the app with the demo trainer on, pointed
# at that backend; the backend stops when the app quits. Without a display the app runs under
# xvfb-run. Set TARVIK_NO_LOCAL_BACKEND=1 to start the app against its configured backend instead.
# TARVIK_HOME=<folder> runs a second rider's computer: the app keeps its settings, rides and keyring
# items apart under that folder and joins the backend another `make run` has started.
# TARVIK_REVIEW_EMAIL names the account that keeps the demo devices and the Simulation pane
# (review@tarvik.local by default); the backend's review code signs it in.
set -euo pipefail
build_dir=${1:-build/dev}
shift || true
app="$build_dir/app/tarvik"
backend="$build_dir/localbackend/tarvik-local-backend"

launch() {
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$app" --demo-devices "$@"
  elif command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a "$app" --demo-devices "$@"
  else
    QT_QPA_PLATFORM=offscreen "$app" --demo-devices "$@"
  fi
}

# A second computer of its own: its own config, data, cache and runtime folders (the running app
# answers a second launch in the same runtime folder itself) and its own keyring service.
if [ -n "${TARVIK_HOME:-}" ]; then
  mkdir -p "$TARVIK_HOME"
  home=$(cd "$TARVIK_HOME" && pwd)
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
  chmod 700 "$home/runtime"
  # Wayland's socket stays where it is.
  if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ] && [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
  fi
  export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
  export XDG_RUNTIME_DIR="$home/runtime"
  identifier=$(sed -n 's/^ *"CFBundleIdentifier": "\(.*\)",$/\1/p' "$build_dir/share/tarvik/Info.json" 2>/dev/null || true)
  export CFBundleIdentifier="${identifier:-app.tarvik}.$(basename "$home" | tr -c 'A-Za-z0-9_.\n-' '-')"
fi

if [ "${TARVIK_NO_LOCAL_BACKEND:-}" = 1 ] || [ ! -x "$backend" ]; then
  launch "$@"
  exit
fi

# The backend keeps its accounts, certificates and review code here between runs.
state_dir="$build_dir/local-backend"
mkdir -p "$state_dir"
chmod 700 "$state_dir"
out="$state_dir/backend.out"
pid_file="$state_dir/backend.pid"
running=
if [ -s "$pid_file" ] && kill -0 "$(cat "$pid_file")" 2>/dev/null && grep -q '^url: ' "$out" 2>/dev/null; then
  running=$(cat "$pid_file")
fi
if [ -n "$running" ]; then
  # Another `make run` started it: this app joins it and leaves it running.
  echo "run-app: joining the local backend that is already running (its sign-in links print in the first terminal)"
  backend_pid=$running
else
  # The same port as last time where it is free, so a second computer still running against the
  # backend of the last `make run` finds this one in its place.
  port_file="$state_dir/port"
  port=0
  if [ -s "$port_file" ]; then port=$(tr -cd '0-9' <"$port_file"); fi
  # A new library gets a few workouts of ours to browse and ride.
  seed="$(cd "$(dirname "$0")/.." && pwd)/localbackend/seed"
  start_backend() {
    : >"$out"
    # Its output also goes to the terminal, where the sign-in links it would mail appear.
    "$backend" --port "${port:-0}" --state "$state_dir/state.sqlite" --folder "$state_dir" --seed-library "$seed" > >(tee "$out") 2>&1 &
    backend_pid=$!
    echo "$backend_pid" >"$pid_file"
  }
  start_backend
  stop_backend() {
    kill "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
    rm -f "$pid_file"
  }
  trap stop_backend EXIT
fi
trap 'exit 130' INT TERM

# It prints its url, CA file and review code once it listens.
url=
for _ in $(seq 1 100); do
  url=$(sed -n 's/^url: //p' "$out")
  [ -n "$url" ] && break
  if ! kill -0 "$backend_pid" 2>/dev/null; then
    if [ -z "$running" ] && [ "${port:-0}" != 0 ]; then
      # The last port is taken now: any free one will do.
      port=0
      start_backend
      continue
    fi
    echo "run-app: the local backend did not start:" >&2
    cat "$out" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "run-app: the local backend did not print its url in time" >&2
  exit 1
fi
if [ -z "$running" ]; then
  listening=${url#https://*:}
  echo "${listening%%/*}" >"$port_file"
fi
ca=$(sed -n 's/^ca: //p' "$out")
email=$(sed -n 's/^review e-mail: //p' "$out")
code=$(sed -n 's/^review code: //p' "$out")
library=$(sed -n 's/^library: //p' "$out")
invite=$(sed -n 's/^friend invite code to redeem //p' "$out")

review=${TARVIK_REVIEW_EMAIL:-$email}
# A review account of this computer's own: the backend (this one's or the one joined) lets the
# review code sign it in once its address is listed beside the backend's state.
if [ "$review" != "$email" ]; then
  listed="$state_dir/review-emails"
  if ! grep -qixF -- "$review" "$listed" 2>/dev/null; then
    printf '%s\n' "$review" >>"$listed"
  fi
fi
# This script again, quoted for the shell, with the rider's folder when it was given one.
again=$([ -n "${TARVIK_HOME:-}" ] && printf '%q ' "TARVIK_HOME=$TARVIK_HOME"; printf '%q %q' "$0" "$build_dir")
cat <<EOF
tarvik runs against the local backend at $url
  Sign in: type $review as the e-mail, then the review code $code.
  $review keeps the demo trainer and has Settings › Simulation, whose "Ride with others in
  simulation" puts its simulated rides among the other riders of a course.
$(if [ -n "$running" ]; then
  echo "  Any other address: the sign-in link is printed in the first terminal; hand it to this app with"
else
  echo "  Any other address: the sign-in link is printed here; hand it to this app with"
fi)
    $again '<link>'
  (this script again: it joins this backend and, in the same folders, the running app takes the link)
  Friends: $email has friends and requests waiting; a rider to add by code $invite.
EOF

export VelmoraAPIBaseURL="$url"
# The store-review account: the one that keeps the demo devices and is offered the Simulation pane.
export TarvikReviewAccountEmail="$review"
# The backend serves the shared workout library too, so the library page has workouts to show.
[ -n "$library" ] && export VELMORA_LIBRARY_URL="$library"
export TarvikExtraCAFile="$(cd "$(dirname "$ca")" && pwd)/$(basename "$ca")"
# Feedback (and crash reports) go to the backend's support endpoint, over the same https.
hostport=${url#https://}
export SentryDSN="https://local@${hostport%%/*}/1"
# Usage events (sent only once the rider turns on "Share usage data") go to the backend too.
export TarvikAnalyticsURL="${url%/}/analytics/batch"
export TarvikAnalyticsToken="${TarvikAnalyticsToken:-local}"
# The build ships clubs closed (a coming-soon page); the local backend has clubs to try, so they
# open here unless the caller names the closed sections itself (TarvikClosedSections=clubs).
export TarvikClosedSections="${TarvikClosedSections-}"
launch "$@"
