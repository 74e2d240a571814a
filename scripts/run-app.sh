#!/usr/bin/env bash
# Starts the local backend on a free loopback port, then the app with the demo trainer on, pointed
# at that backend; the backend stops when the app quits. Without a display the app runs under
# xvfb-run. Set TARVIK_NO_LOCAL_BACKEND=1 to start the app against its configured backend instead.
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

if [ "${TARVIK_NO_LOCAL_BACKEND:-}" = 1 ] || [ ! -x "$backend" ]; then
  launch "$@"
  exit
fi

# The backend keeps its accounts, certificates and review code here between runs.
state_dir="$build_dir/local-backend"
mkdir -p "$state_dir"
chmod 700 "$state_dir"
out="$state_dir/backend.out"
: >"$out"
# Its output also goes to the terminal, where the sign-in links it would mail appear.
# A new library gets a few workouts of ours to browse and ride.
seed="$(cd "$(dirname "$0")/.." && pwd)/localbackend/seed"
"$backend" --state "$state_dir/state.sqlite" --folder "$state_dir" --seed-library "$seed" > >(tee "$out") 2>&1 &
backend_pid=$!
stop_backend() {
  kill "$backend_pid" 2>/dev/null || true
  wait "$backend_pid" 2>/dev/null || true
}
trap stop_backend EXIT
trap 'exit 130' INT TERM

# It prints its url, CA file and review code once it listens.
url=
for _ in $(seq 1 100); do
  url=$(sed -n 's/^url: //p' "$out")
  [ -n "$url" ] && break
  if ! kill -0 "$backend_pid" 2>/dev/null; then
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
ca=$(sed -n 's/^ca: //p' "$out")
email=$(sed -n 's/^review e-mail: //p' "$out")
code=$(sed -n 's/^review code: //p' "$out")
library=$(sed -n 's/^library: //p' "$out")
invite=$(sed -n 's/^friend invite code to redeem //p' "$out")

cat <<EOF
tarvik runs against the local backend at $url
  Sign in: type $email as the e-mail, then the review code $code.
  Any other address: the sign-in link is printed here; open it with
    $app '<link>'
  (or click it, once tarvik's desktop file is installed).
  Friends: the review account has friends and requests waiting; a rider to add by code $invite.
EOF

export VelmoraAPIBaseURL="$url"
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
