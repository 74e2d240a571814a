#!/usr/bin/env bash
# Makes the README's pictures from the built app, as a rider would see it on a first start: the
# sign-in page, the first ride over the world by day, that ride's analysis and the library. It runs
# the app on a private X server against the local backend, with a fresh rider, a throw-away
# keyring and a private session bus, and drives it with xdotool; nothing of yours is touched.
# Builds nothing: it runs what the build folder holds. Takes about eleven minutes.
#
#   scripts/make-screenshots.sh [--build DIR] [--out DIR] [--ride SECONDS]
#
#   --build DIR     the build folder (build/dev)
#   --out DIR       where the pictures go (docs/images)
#   --ride SECONDS  how long the first ride lasts before it is saved (150)
#
# Each picture is the app's 1440 x 900 window scaled to 1280 wide and quantised (pngquant).
# The clicks follow the pages' layout at that window size: when a page's look changes, run it
# and look at every picture (the steps name what they expect to see).
# After the pictures the walk goes on over the roads where views are torn down: a history ride's
# page and back, its more menu, the friends panel, the clubs and a club's sheet, an editor save,
# the zones pane and Help's feedback dialogs; then a second rider added and the first one chosen
# again, and the first rider's group-ride pen cancelled (it waits for the pen to open, ten minutes
# after the backend started); then a club with a logo across a restart of the backend and the
# app. It fails when the app printed any QML warning or error on the way (the lines are listed).
# Needs Xvfb, xdotool, ImageMagick, pngquant and curl: `scripts/install-deps.sh --screenshots`.
# SCREENSHOTS_KEEP_LOG=FILE keeps the app's output of the walk (to look for QML warnings).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=build/dev
out=docs/images
ride_seconds=150
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build_dir=$2; shift ;;
    --out) out=$2; shift ;;
    --ride) ride_seconds=$2; shift ;;
    -h|--help) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "make-screenshots: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

build_dir=$(cd "$build_dir" && pwd)
app="$build_dir/app/tarvik"
backend="$build_dir/localbackend/tarvik-local-backend"
for program in "$app" "$backend"; do
  [ -x "$program" ] || { echo "make-screenshots: $program is not built (this script builds nothing)" >&2; exit 1; }
done
for tool in Xvfb xdotool import pngquant dbus-run-session gnome-keyring-daemon curl; do
  command -v "$tool" >/dev/null || {
    echo "make-screenshots: $tool is missing (scripts/install-deps.sh --screenshots installs it)" >&2
    exit 1
  }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-screenshots.XXXXXX")
mkdir -p "$scratch/home/config" "$scratch/home/data" "$scratch/backend"
chmod 700 "$scratch/backend"
# The world's caches stay between runs, as a rider's do.
cache="$build_dir/screenshots/cache"
mkdir -p "$cache"
xvfb_pid= backend_pid= app_pid=
finish() {
  # Only what this script started, by its id.
  for pid in $app_pid $backend_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app_pid $backend_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null || true
  done
  [ -z "${SCREENSHOTS_KEEP_LOG:-}" ] || cp "$scratch/app.log" "$SCREENSHOTS_KEEP_LOG" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
  echo "make-screenshots: $*" >&2
  [ ! -s "$scratch/app.log" ] || { echo "--- the app's last lines:" >&2; tail -20 "$scratch/app.log" >&2; }
  exit 1
}

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(tr -d '\n' <"$scratch/display")"

# The local backend, as scripts/run-app.sh starts it.
"$backend" --state "$scratch/backend/state.sqlite" --folder "$scratch/backend" \
  --seed-library "$root/localbackend/seed" >"$scratch/backend.out" 2>&1 &
backend_pid=$!
backend_started=$(date +%s)
url=
for _ in $(seq 1 100); do
  url=$(sed -n 's/^url: //p' "$scratch/backend.out")
  [ -n "$url" ] && break
  kill -0 "$backend_pid" 2>/dev/null || fail "the local backend did not start: $(cat "$scratch/backend.out")"
  sleep 0.1
done
[ -n "$url" ] || fail "the local backend printed no url"
ca=$(sed -n 's/^ca: //p' "$scratch/backend.out")
library=$(sed -n 's/^library: //p' "$scratch/backend.out")
email=$(sed -n 's/^review e-mail: //p' "$scratch/backend.out")
code=$(sed -n 's/^review code: //p' "$scratch/backend.out")

(
  export XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data" XDG_CACHE_HOME="$cache"
  export VelmoraAPIBaseURL="$url" TarvikExtraCAFile="$ca" TarvikReviewAccountEmail="$email"
  # The clubs section open, as `make run` has it, so the walk goes through the clubs.
  export TarvikClosedSections=""
  [ -n "$library" ] && export VELMORA_LIBRARY_URL="$library"
  # The world's frames are logged, so the ride is pictured once its world is on screen.
  export QT_LOGGING_RULES="tarvik.world.frames.debug=true"
  exec "$root/scripts/with-test-keyring.sh" bash -c 'echo $$ >"$0"; exec "$@"' "$scratch/app.pid" \
    "$app" --demo-devices
) >"$scratch/app.log" 2>&1 &
app_pid=$!

# The main window: the largest window named tarvik, once it is mapped.
window=
for _ in $(seq 1 300); do
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended before its window showed"
  window=$(xdotool search --onlyvisible --name '^tarvik$' 2>/dev/null | while read -r id; do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "$((WIDTH * HEIGHT)) $id"
  done | sort -n | tail -1 | cut -d' ' -f2 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window never showed"
# The clicks below are at this size's layout.
xdotool windowmove "$window" 0 0 windowsize "$window" 1440 900
sleep 1

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-1}"; }
# Out of the way of hover tips and the ride's controls.
park() { xdotool mousemove --window "$window" 1435 895; }
shot() {
  local name=$1
  import -window "$window" "$scratch/$name.png" || fail "no picture of $name"
  # Scaled for a README's column, then quantised: a fifth of the size at no visible loss.
  convert "$scratch/$name.png" -resize 1280x -strip "$scratch/$name-1280.png"
  pngquant --force --skip-if-larger --quality 70-95 --strip --output "$out/$name.png" "$scratch/$name-1280.png" ||
    cp "$scratch/$name-1280.png" "$out/$name.png"
  echo "make-screenshots: $out/$name.png ($(($(stat -c %s "$out/$name.png") / 1024)) KB)"
}
frames() { grep -c 'tarvik.world.frames: frame .* published' "$scratch/app.log" || true; }

# 1. The first screen of a fresh install: the sign-in page over its course. Its world is drawn by
#    a child process that needs some seconds to build the course.
sleep 15
park
shot sign-in

# 2. Sign in with the review account: the e-mail, then the review code the backend printed.
click 1149 395 0.5
xdotool type --delay 20 "$email"
xdotool key Return
sleep 3
xdotool type --delay 20 "$code"
xdotool key Return
sleep 6

# 3. Onboarding, "You're rolling": the demo trainer is connected; Continue.
click 1201 706 3
# "Get ready to ride": weight (75 kg, Done), then FTP by rider level ("Ride every week", Done),
# then "Start riding" with the first workout on the first course.
click 1101 509
click 829 656
click 1228 509
click 829 540 0.7
click 829 756
before=$(frames)
click 1201 738 0
park

# 4. The first ride: pictured once its world has drawn for a while and the controls have hidden.
for _ in $(seq 1 600); do
  [ "$(frames)" -gt "$((before + 100))" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended during the ride"
  sleep 0.1
done
[ "$(frames)" -gt "$((before + 100))" ] || fail "the ride's world drew no frames (did the ride start?)"
sleep 20
shot ride
remaining=$((ride_seconds - 30))
[ "$remaining" -le 0 ] || sleep "$remaining"

# 5. End the ride (the pointer brings the controls back), save it: its page opens; Analysis.
xdotool mousemove --window "$window" 700 400
sleep 0.3
xdotool mousemove --window "$window" 720 420
sleep 1
click 951 656 2
click 719 498 5
click 235 65 1
park
sleep 2
shot ride-analysis

# 6. Done: the home's library, with the ride counted.
click 1244 65 4
park
sleep 2
shot library

# 7. The roads where views are torn down, for the log's check below. Clicks are at the window's
#    1440 x 900 layout; the feedback window lies over it at the screen's top left.
key() { xdotool key --clearmodifiers "$1"; sleep "${2:-1}"; }
# SCREENSHOTS_WALK_DIR=DIR keeps a picture of the screen at each step of this walk there.
look() { [ -z "${SCREENSHOTS_WALK_DIR:-}" ] || { mkdir -p "$SCREENSHOTS_WALK_DIR"; import -window root "$SCREENSHOTS_WALK_DIR/$1.png"; }; }
screen_click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
# History: the ride's page, its more menu, and back to the list.
click 521 58 3
click 596 231 4
click 1382 130 1
look history-ride-more
key Escape
click 86 130 3
# The friends card, its requests and friends in the panel, then closed.
click 965 57 2
click 780 133 2
click 813 151 2
look friends-panel
xdotool mousemove --window "$window" 800 230
sleep 0.5
xdotool mousemove --window "$window" 800 280
sleep 0.5
key Escape 2
park
# The clubs: a club's events and members, the create sheet, then the library.
click 357 58 4
click 404 205 2
look club-events
click 482 205 2
click 102 417 2
look create-club
click 834 641 2
click 210 58 3
# The editor: a starter, a block chosen, a name, saved to the library.
click 1318 367 3
click 464 529 2
click 420 470 2
look editor-block
click 176 184 1
key ctrl+a 0.3
xdotool type --delay 20 "Walk intervals"
key Return
click 1330 229 4
# Settings: the zones pane, then the account pane.
click 1290 57 3
click 172 193 3
look zones
# A limit typed into the power card, which redraws its rows.
click 417 390 1
key ctrl+a 0.3
xdotool type --delay 20 "120"
key Return 2
click 756 193 2
click 73 193 2
# Help › Submit Feedback, what is sent, and closed.
click 138 12 1
click 182 65 3
screen_click 100 419 2
look feedback-sent
screen_click 555 81 1
screen_click 50 27 2
click 210 58 3
kill -0 "$app_pid" 2>/dev/null || fail "the app ended during the walk"

# 8. A second rider on this computer and back to the first, where views of the first rider are torn
#    down and the demo devices are set aside and given back; then the review rider's pen, cancelled
#    from its "No trainer paired" screen. The backend takes one more address as a review account
#    (with the same code); the app's own review account stays the first one.
menu_item() { click 20 12 1; click "$1" "$2" "${3:-3}"; }
second_rider_walk() {
  echo "second-rider@tarvik.local" >"$scratch/backend/review-emails"
  # The events first, so that their page goes with the rider too, and a sign-up for the group ride
  # whose pen opens ten minutes after the backend started.
  click 277 58 3
  click 175 840 3
  look event-sheet
  click 937 786 2
  key Escape
  # tarvik › Add Account…: the add-rider sign-in, its e-mail, the review code.
  menu_item 50 120
  look add-account
  click 1149 395 0.5
  xdotool type --delay 20 "second-rider@tarvik.local"
  xdotool key Return
  sleep 3
  xdotool type --delay 20 "$code"
  xdotool key Return
  sleep 8
  look second-rider
  # tarvik › Switch Profile…, and the review rider's tile in "Who's riding?".
  menu_item 53 94
  look picker
  click 541 493 8
  look review-rider-back
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended while a second rider came and went"
}
pen_cancel_walk() {
  # Settings › Simulation: the demo devices off, so the pen has no trainer.
  click 1290 57 3
  click 680 193 2
  click 880 329 2
  look simulation-off
  click 210 58 3
  local wait=$((backend_started + 620 - $(date +%s)))
  [ "$wait" -le 0 ] || sleep "$wait"
  # Events › Your rides: "Join the pen", "No trainer paired", Cancel. Then again, to Devices, "Use"
  # on the demo trainer that is off and back: the pen's connection screen, Cancel. Then the demo
  # devices on again.
  click 277 58 3
  click 244 506 4
  look pen-no-trainer
  click 62 85 3
  look pen-cancelled
  click 244 506 4
  click 720 553 3
  click 1236 424 2
  click 89 833 3
  look pen-connection
  click 62 85 3
  look pen-connection-cancelled
  click 1290 57 3
  click 680 193 2
  click 880 329 2
  click 210 58 3
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended at the pen"
}
second_rider_walk
pen_cancel_walk

# 9. A club with a logo across a restart of the backend, as the next `make run` has it: the
#    backend and the app start again, the backend on another port, and the club still shows its
#    logo (a logo address kept from before would name the old port, which the app refuses).
backend_call() { # METHOD PATH [curl arguments...]: the reply's body, then its status on a line of its own
  local method=$1 path=$2
  shift 2
  curl --silent --show-error --cacert "$ca" -X "$method" -w '\n%{http_code}' "$@" "${url%/}/$path"
}
start_backend() {
  "$backend" --state "$scratch/backend/state.sqlite" --folder "$scratch/backend" \
    --seed-library "$root/localbackend/seed" >"$scratch/backend.out" 2>&1 &
  backend_pid=$!
  url=
  for _ in $(seq 1 100); do
    url=$(sed -n 's/^url: //p' "$scratch/backend.out")
    [ -n "$url" ] && break
    kill -0 "$backend_pid" 2>/dev/null || fail "the local backend did not start again: $(cat "$scratch/backend.out")"
    sleep 0.1
  done
  [ -n "$url" ] || fail "the local backend printed no url when started again"
  ca=$(sed -n 's/^ca: //p' "$scratch/backend.out")
  library=$(sed -n 's/^library: //p' "$scratch/backend.out")
}
start_app() {
  (
    export XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data" XDG_CACHE_HOME="$cache"
    export VelmoraAPIBaseURL="$url" TarvikExtraCAFile="$ca" TarvikReviewAccountEmail="$email"
    export TarvikClosedSections=""
    [ -n "$library" ] && export VELMORA_LIBRARY_URL="$library"
    exec "$root/scripts/with-test-keyring.sh" bash -c 'echo $$ >"$0"; exec "$@"' "$scratch/app.pid" \
      "$app" --demo-devices
  ) >>"$scratch/app.log" 2>&1 &
  app_pid=$!
  window=
  for _ in $(seq 1 300); do
    kill -0 "$app_pid" 2>/dev/null || fail "the app ended before its window showed again"
    window=$(xdotool search --onlyvisible --name '^tarvik$' 2>/dev/null | while read -r id; do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      echo "$((WIDTH * HEIGHT)) $id"
    done | sort -n | tail -1 | cut -d' ' -f2 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the main window never showed again"
  xdotool windowmove "$window" 0 0 windowsize "$window" 1440 900
  sleep 1
}
walk_club_logo_restart() {
  # The review rider owns Harbour Riders (the first rider to come); its logo is put as the logo
  # sheet's save puts it, under a session of the rider's own.
  local answer token status
  answer=$(backend_call POST v1/mobile-auth/review -H 'Content-Type: application/json' \
    --data "{\"email\":\"$email\",\"code\":\"$code\"}") || fail "no review sign-in at the backend"
  token=$(sed '$d' <<<"$answer" | sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
  [ -n "$token" ] || fail "the review sign-in gave no token: $answer"
  convert -size 256x256 xc:'#F5B700' -fill '#1F3A5F' -draw 'circle 128,128 128,40' "$scratch/logo.png"
  answer=$(backend_call PUT v1/clubs/seed-harbour/logo -H "Authorization: Bearer $token" \
    -H 'Content-Type: image/png' --data-binary "@$scratch/logo.png") || fail "the logo was not put"
  status=$(tail -1 <<<"$answer")
  [ "$status" = 200 ] || fail "the backend refused the club's logo ($status): $(sed '$d' <<<"$answer")"
  # The clubs page shows it.
  click 357 58 5
  look club-logo
  # The app and the backend end (each by its id) and start again: another port.
  local before=$url
  kill "$(cat "$scratch/app.pid")" 2>/dev/null || true
  for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the app did not end when asked"
  kill "$backend_pid"
  wait "$backend_pid" 2>/dev/null || true
  start_backend
  [ "$url" != "$before" ] || fail "the backend came back on its old address $url"
  start_app
  # A fresh keyring: the review rider signs in again, onto the home she had.
  sleep 12
  click 1149 395 0.5
  xdotool type --delay 20 "$email"
  xdotool key Return
  sleep 3
  xdotool type --delay 20 "$code"
  xdotool key Return
  sleep 8
  look club-logo-restart-home
  click 357 58 6
  look club-logo-restart
  # The club's row shows the logo's colours where its initials would be.
  import -window "$window" "$scratch/clubs-after.png" || fail "no picture of the clubs page"
  local logo_pixels
  logo_pixels=$(convert "$scratch/clubs-after.png" -fuzz 8% -fill black +opaque '#F5B700' -fill white -opaque '#F5B700' \
    -format '%[fx:int(mean*w*h)]' info:)
  [ "${logo_pixels:-0}" -gt 200 ] || fail "the clubs page shows no club logo after the restart ($logo_pixels logo pixels)"
  echo "make-screenshots: the club's logo shows after the backend restarted ($before -> $url)"
}
walk_club_logo_restart
kill -0 "$app_pid" 2>/dev/null || fail "the app ended after the restart"

# The check: no QML warning or error on the way (each is one line, often twice).
if grep -E 'qrc:/.*\.qml:[0-9]+|^qml: |TypeError|ReferenceError|Binding loop detected|Created graphical object was not placed' \
  "$scratch/app.log" | sort | uniq -c | sort -rn >"$scratch/qml-warnings" && [ -s "$scratch/qml-warnings" ]; then
  echo "make-screenshots: the app printed QML warnings or errors on the walk:" >&2
  cat "$scratch/qml-warnings" >&2
  exit 1
fi
echo "make-screenshots: no QML warning or error on the walk"
