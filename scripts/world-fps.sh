#!/usr/bin/env bash
# Measures the 3D world of the built app under a private X server: world frames published per
# second, the app's CPU (100 % = one core) and its resident memory, over a window of seconds.
# Builds nothing: it runs what the build folder holds.
#
#   scripts/world-fps.sh [signin|ride|first-ride] [--seconds N] [--settle N] [--build DIR]
#                        [--smaps FILE] [--overlay N] [--light day|night] [--night N] [--view N] [--grab FILE]
#                        [--size WxH] [--heap-sites FILE]
#
#   signin  the first screen of a fresh install, idle: the sign-in page with its course backdrop
#   ride    a demo ride on the demo trainer (TARVIK_DEMO_RIDE; TARVIK_DEMO_RIDE_COURSE picks the
#           course), the ride screen with its world
#   first-ride  the road of a new rider: the sign-in page, signed in with the review account and
#           its code, the onboarding's trainer step (the demo trainer) and "Get ready to ride"
#           (75 kg, FTP by rider level), then "Start riding": the first workout on the first
#           course, its world carried on from the onboarding's warm-up. Driven with xdotool in a
#           window of --size (1920x1054 unless given, a full-HD screen less a panel); the settle
#           counts from "Start riding". WORLD_FPS_STEPS=DIR keeps a picture of each step there
#   --light night  (ride) rides at dusk from the first frame (TARVIK_DEMO_RIDE_LIGHT); day, by day
#   --night N  (ride) switches the light every N seconds, as the N key does (TARVIK_DEMO_RIDE_NIGHT)
#   --view N   (ride) switches between the 3D world and the map every N seconds, as the M key does
#           (TARVIK_DEMO_RIDE_VIEW); with WORLD_FPS_LOGGING='tarvik.world.frames.debug=true;
#           tarvik.ride.stage.debug=true' the log times each switch the stage hands on and each
#           new world's first frame
#   --size WxH  (ride, first-ride) opens the ride's window at that size rather than 1280x820
#           (TARVIK_DEMO_RIDE_SIZE): a rider's window is often larger, and the world's frame and
#           memory grow with it
#   --grab FILE  keeps a picture of the screen (PNG, ImageMagick's import) at the end
#   --smaps  keeps the app's memory map (/proc/<pid>/smaps) at the end, to see what is big
#   --heap-sites FILE  runs the app with the heap diagnostic (<build>/world/bench/libheap_sites.so)
#           preloaded and keeps its last account in FILE: the live heap by library, by call site
#           and by render pipeline (what each pipeline's creation still holds); its own table adds
#           to the app's memory, so take the app's figures from a run without it
#   --overlay N  (ride) switches the ride overlay's card on and off every N seconds, off first
#           (TARVIK_DEMO_RIDE_OVERLAY), and gives the app's CPU with the card on and off, split
#           by thread name; seconds that span a switch count for neither. With LP_NUM_THREADS=0
#           the software renderer draws on each window's own render thread, so the card's
#           drawing shows apart from the ride screen's
# Besides frames a second, CPU and memory over the window, it prints the window's frames by render
# scale (with the share at 0.66 or above), a ride's frames by 20 m of the course (frames a second,
# GPU time, render scale) and its CPU by thread, 2 % of a core or more: the world's
# render thread and the software GPU's threads under its name (by id), the rasterisers, the window's.
#   WORLD_FPS_KEEP_LOG=FILE keeps the app's output (one line per frame, with its render scale and
#           the metres along the course it shows)
#   WORLD_FPS_LOGGING=RULES replaces the Qt logging rules (e.g. 'tarvik.world*=true'); the frame
#   count needs tarvik.world.frames.debug among them
#   WORLD_FPS_CACHE=DIR keeps the world's caches in DIR instead (an empty one for a first launch,
#           without emptying the build's own)
#   VW_FRAME_TRACE=1 (the world's frame trace) adds how often the memory budget stepped the render
#           scale down and held back a step up
# The heap's trims within the window (every 50 world frames) give what each gave back: what the
# frames since the one before had taken and freed, which they take again within a few frames.
#   WORLD_FPS_WRAP=CMD runs the app under CMD (a profiler's command line ending where the
#           program's begins); CPU and memory are then CMD's
#
# Like `make run`, the local backend serves the app (its live feed puts riders on the backdrop).
# The app gets a fresh configuration, a throw-away keyring and a private session bus each run;
# the world's caches stay in <build>/world-fps/cache between runs, as they would for a rider.
# Frames are counted from the "tarvik.world.frames" log lines of the world's render thread. CPU
# counts the app's children too (live, and those it reaped); their memory shows apart (child-MB).
set -euo pipefail

mode=signin
seconds=30
settle=
build_dir=build/dev
smaps=
heap_sites=
overlay=
light=
night=
view=
grab=
size=
while [ $# -gt 0 ]; do
  case "$1" in
    signin|ride|first-ride) mode=$1 ;;
    --seconds) seconds=$2; shift ;;
    --settle) settle=$2; shift ;;
    --build) build_dir=$2; shift ;;
    --smaps) smaps=$2; shift ;;
    --heap-sites) heap_sites=$2; shift ;;
    --overlay) overlay=$2; shift ;;
    --light) light=$2; shift ;;
    --night) night=$2; shift ;;
    --view) view=$2; shift ;;
    --grab) grab=$2; shift ;;
    --size) size=$2; shift ;;
    -h|--help) sed -n '2,54p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "world-fps: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
# The ride's course loads and its world builds before frames come; the sign-in page likewise.
[ -n "$settle" ] || settle=20

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$build_dir" && pwd)
app="$build_dir/app/tarvik"
backend="$build_dir/localbackend/tarvik-local-backend"
for program in "$app" "$backend"; do
  if [ ! -x "$program" ]; then
    echo "world-fps: $program is not built (this script builds nothing)" >&2
    exit 1
  fi
done
tools="Xvfb dbus-run-session gnome-keyring-daemon"
[ "$mode" != first-ride ] || tools="$tools xdotool"
for tool in $tools; do
  command -v "$tool" >/dev/null || { echo "world-fps: $tool is missing" >&2; exit 1; }
done
if [ "$mode" = first-ride ]; then
  [ -n "$size" ] || size=1920x1054
  case "$size" in
    [0-9]*x[0-9]*) ;;
    *) echo "world-fps: --size takes WxH, not $size" >&2; exit 2 ;;
  esac
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-world-fps.XXXXXX")
cache="${WORLD_FPS_CACHE:-$build_dir/world-fps/cache}"
mkdir -p "$cache" "$scratch/home/config" "$scratch/home/data" "$scratch/backend"
chmod 700 "$scratch/backend"
xvfb_pid= backend_pid= app_pid=
finish() {
  # Only what this script started, by its id.
  for pid in $app_pid $backend_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app_pid $backend_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null || true
  done
  [ -z "${WORLD_FPS_KEEP_LOG:-}" ] || cp "$scratch/app.log" "$WORLD_FPS_KEEP_LOG" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 130' INT TERM

# A private X server; it writes the display number it took.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
display=":$(tr -d '\n' <"$scratch/display")"
[ "$display" != ":" ] || { echo "world-fps: Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }

# The local backend, as scripts/run-app.sh starts it.
"$backend" --state "$scratch/backend/state.sqlite" --folder "$scratch/backend" \
  --seed-library "$root/localbackend/seed" >"$scratch/backend.out" 2>&1 &
backend_pid=$!
url=
for _ in $(seq 1 100); do
  url=$(sed -n 's/^url: //p' "$scratch/backend.out")
  [ -n "$url" ] && break
  kill -0 "$backend_pid" 2>/dev/null || { echo "world-fps: the backend did not start" >&2; cat "$scratch/backend.out" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "world-fps: the backend printed no url" >&2; exit 1; }
ca=$(sed -n 's/^ca: //p' "$scratch/backend.out")
library=$(sed -n 's/^library: //p' "$scratch/backend.out")
email=$(sed -n 's/^review e-mail: //p' "$scratch/backend.out")
code=$(sed -n 's/^review code: //p' "$scratch/backend.out")

log="$scratch/app.log"
(
  export DISPLAY="$display" XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data"
  export XDG_CACHE_HOME="$cache" VelmoraAPIBaseURL="$url" TarvikExtraCAFile="$ca"
  [ -n "$library" ] && export VELMORA_LIBRARY_URL="$library"
  # The demo ride's start, which the first frame is timed from too, is logged whatever the rules.
  export QT_LOGGING_RULES="${WORLD_FPS_LOGGING:-tarvik.world.frames.debug=true};tarvik.ride.demo.debug=true"
  # Seconds since the app started before each line, for the first frame's time.
  export QT_MESSAGE_PATTERN="%{time process} %{category}: %{message}"
  [ "$mode" != first-ride ] || export TarvikReviewAccountEmail="$email"
  if [ "$mode" = ride ]; then
    export TARVIK_DEMO_RIDE="${TARVIK_DEMO_RIDE_COURSE:-}"
    [ -z "$overlay" ] || export TARVIK_DEMO_RIDE_OVERLAY="$overlay"
    [ -z "$light" ] || export TARVIK_DEMO_RIDE_LIGHT="$light"
    [ -z "$night" ] || export TARVIK_DEMO_RIDE_NIGHT="$night"
    [ -z "$view" ] || export TARVIK_DEMO_RIDE_VIEW="$view"
    [ -z "$size" ] || export TARVIK_DEMO_RIDE_SIZE="$size"
  fi
  if [ -n "$heap_sites" ]; then
    export HEAP_SITES_OUT="$scratch/heap-sites.txt"
    wrap_env=(env "LD_PRELOAD=$build_dir/world/bench/libheap_sites.so")
  fi
  # The innermost shell writes its id and becomes the app, so the app's id is known.
  exec "$root/scripts/with-test-keyring.sh" bash -c 'echo $$ >"$0"; exec "$@"' "$scratch/app.pid" \
    ${wrap_env[@]+"${wrap_env[@]}"} ${WORLD_FPS_WRAP:-} "$app" --demo-devices
) >"$log" 2>&1 &
app_pid=$!
for _ in $(seq 1 300); do
  [ -s "$scratch/app.pid" ] && break
  sleep 0.1
done
[ -s "$scratch/app.pid" ] || { echo "world-fps: the app did not start" >&2; cat "$log" >&2; exit 1; }
pid=$(cat "$scratch/app.pid")

alive() { kill -0 "$pid" 2>/dev/null; }
# The app's processes: the app, and its children (the sign-in page's world child) while they live.
children() { cat /proc/"$pid"/task/*/children 2>/dev/null | tr ' ' '\n' | grep . || true; }
# The app's CPU with its reaped children's, and the live children's.
cpu_ticks() {
  { awk '{ print $14 + $15 + $16 + $17 }' "/proc/$pid/stat"
    for c in $(children); do awk '{ print $14 + $15 }' "/proc/$c/stat" 2>/dev/null || true; done
  } | awk '{ t += $1 } END { print t + 0 }'
}
rss_mb() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status"; }
peak_mb() { awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status"; }
child_rss_mb() {
  for c in $(children); do awk '/^VmRSS:/ { print $2 }' "/proc/$c/status" 2>/dev/null || true; done |
    awk '{ t += $1 } END { printf "%.0f", t / 1024 }'
}
# The largest a live child has been, seen at the samples.
child_peak=0
note_child_peak() {
  local p
  for c in $(children); do
    p=$(awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$c/status" 2>/dev/null || echo 0)
    [ "${p:-0}" -le "$child_peak" ] || child_peak=$p
  done
}
frames() { grep -c 'tarvik.world.frames: frame .* published' "$log" || true; }
first_frame() { awk '/tarvik.world.frames: frame .* published/ { print $1; exit }' "$log"; }
# Seconds from the demo ride's start to its first world frame.
ride_first_frame() {
  awk '/tarvik.ride.demo: demo ride starts/ && start == "" { start = $1 }
       /tarvik.world.frames: frame .* published/ && start != "" { printf "%.3f", $1 - start; exit }' "$log"
}
hz=$(getconf CLK_TCK)

# A new rider's road to the first ride, as scripts/make-screenshots.sh walks it: the clicks are at
# its 1440 x 900 layout, carried to the window's size as the pages stand in it (the sign-in card at
# the right edge, centred up and down; the onboarding's panel at the right edge from a fixed top
# to a fixed distance from the foot, its editors beside it, its footer at its foot).
if [ "$mode" = first-ride ]; then
  width=${size%x*} height=${size#*x}
  x11() { DISPLAY="$display" xdotool "$@"; }
  window=
  for _ in $(seq 1 300); do
    alive || { echo "world-fps: the app ended before its window showed" >&2; tail -30 "$log" >&2; exit 1; }
    window=$(x11 search --onlyvisible --name '^tarvik$' 2>/dev/null | while read -r id; do
      eval "$(x11 getwindowgeometry --shell "$id")"
      echo "$((WIDTH * HEIGHT)) $id"
    done | sort -n | tail -1 | cut -d' ' -f2 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "world-fps: the main window never showed" >&2; exit 1; }
  x11 windowmove "$window" 0 0 windowsize "$window" "$width" "$height"
  # A click at the 1440 x 900 layout: "right" keeps its distance from the window's right edge (the
  # panel's editors open beside it), "middle" from its middle up and down too, "foot" from its foot.
  # "ftp" is in the FTP editor (484 high), which opens level with the chips (356 below the
  # panel's content at 96) unless that would take it past the content's foot (192 above the
  # window's), as at 1440 x 900.
  click() {
    local x=$2 y=$3
    case "$1" in
      middle) x=$((x + width - 1440)) y=$((y + (height - 900) / 2)) ;;
      foot) x=$((x + width - 1440)) y=$((y + height - 900)) ;;
      ftp) x=$((x + width - 1440))
        y=$((y - 320 + 96 + (height - 676 < 356 ? height - 676 : 356))) ;;
      *) x=$((x + width - 1440)) ;;
    esac
    x11 mousemove --window "$window" "$x" "$y" click 1
    sleep "${4:-1}"
  }
  step() {
    [ -n "${WORLD_FPS_STEPS:-}" ] || return 0
    mkdir -p "$WORLD_FPS_STEPS"
    import -display "$display" -window root "$WORLD_FPS_STEPS/$1.png" || true
  }
  # The sign-in page, once its course has built; the review account's e-mail, then its code.
  sleep 15
  step 1-sign-in
  click middle 1149 395 0.5
  x11 type --delay 20 "$email"
  x11 key Return
  sleep 3
  x11 type --delay 20 "$code"
  x11 key Return
  sleep 6
  step 2-trainer
  # "You're rolling": the demo trainer is connected; Continue.
  click foot 1201 706 3
  step 3-ready
  # "Get ready to ride": weight (75 kg, Done), FTP by rider level ("Ride every week", Done).
  click right 1101 509
  step 4-weight
  click right 829 656
  click right 1228 509
  step 5-ftp
  click ftp 829 540 0.7
  click ftp 829 756
  step 6-start
  alive || { echo "world-fps: the app ended during the onboarding" >&2; tail -30 "$log" >&2; exit 1; }
  echo "world-fps: first-ride, \"Start riding\" at frame $(frames)"
  click foot 1201 738 0
  x11 mousemove --window "$window" $((width - 5)) $((height - 5))
fi

echo "world-fps: $mode, app $pid on $display, settling ${settle}s, then ${seconds}s"
for _ in $(seq 1 "$settle"); do
  sleep 1
  note_child_peak
done
alive || { echo "world-fps: the app ended early" >&2; tail -30 "$log" >&2; exit 1; }

# One line per thread: its id, then its stat line.
task_stats() { awk '{ n = split(FILENAME, p, "/"); print p[n - 1], $0 }' /proc/"$pid"/task/*/stat 2>/dev/null || true; }
# An awk function over such a line behind a kind (B before, N now): sets kind, tid, name and
# ticks. The name sits in parentheses and may hold spaces (made underscores); the fields after it
# are fixed.
task_line='
function task_line(line,    lp, rp, i, f) {
  kind = $1; tid = $2
  lp = index(line, "("); rp = 0
  for (i = length(line); i > 0; i--) if (substr(line, i, 1) == ")") { rp = i; break }
  name = substr(line, lp + 1, rp - lp - 1); gsub(/ /, "_", name)
  split(substr(line, rp + 2), f, " ")
  ticks = f[12] + f[13]
}'

if [ -n "$overlay" ]; then
  # Whether the card is on now: the last switch the app wrote.
  phase() { awk '/demo ride: overlay on/ { p = "on" } /demo ride: overlay off/ { p = "off" } END { print p ? p : "off" }' "$log"; }
  echo "world-fps: overlay switched every ${overlay}s; sampling each second for ${seconds}s"
  samples="$scratch/overlay-samples"
  : >"$samples"
  before_phase=$(phase) before_ns=$(date +%s%N)
  before=$(task_stats)
  for sample in $(seq 1 "$seconds"); do
    sleep 1
    alive || { echo "world-fps: the app ended" >&2; tail -30 "$log" >&2; exit 1; }
    now_phase=$(phase) now_ns=$(date +%s%N)
    now=$(task_stats)
    if [ "$now_phase" = "$before_phase" ]; then
      # Per thread id: its name and the ticks it used in this second (threads born in it count whole).
      { echo "$before" | sed 's/^/B /'; echo "$now" | sed 's/^/N /'; } | awk -v phase="$now_phase" \
          -v dt=$(( now_ns - before_ns )) -v sample="$sample" "$task_line"'
        {
          task_line($0)
          # Each window renders on a thread of the same name: its id tells them apart.
          if (name == "QSGRenderThread") name = name "#" tid
          if (kind == "B") old[tid] = ticks; else { cur[tid] = ticks; nm[tid] = name }
        }
        END { for (t in cur) printf "%s %s %d %d %d\n", phase, nm[t], cur[t] - (t in old ? old[t] : 0), dt, sample }' >>"$samples"
    fi
    before_phase=$now_phase before_ns=$now_ns before=$now
  done
  # Seconds per phase: each sample's length, counted once whatever its thread count.
  awk -v hz="$hz" '
    { if (!($5 in counted)) { counted[$5] = 1; secs[$1] += $4 / 1e9 } }
    { ticks[$1 "\t" $2] += $3; total[$1] += $3 }
    END {
      for (p in secs) printf "world-fps overlay %s: cpu %.1f %% over %.0f s\n", p, 100 * total[p] / hz / secs[p], secs[p]
      for (k in ticks) { split(k, a, "\t"); if (secs[a[1]] > 0) printf "  %-4s %-20s %6.1f %%\n", a[1], a[2], 100 * ticks[k] / hz / secs[a[1]] }
    }' "$samples" | sort -k1,1 -k2,2 -k3,3
  if awk '{ s[$1] = 1 } END { exit !(("on" in s) && ("off" in s)) }' "$samples"; then
    awk -v hz="$hz" '
      { if (!($5 in counted)) { counted[$5] = 1; secs[$1] += $4 / 1e9 } total[$1] += $3 }
      END { printf "world-fps overlay cost: %.1f %% of a core (on %.1f %%, off %.1f %%)\n",
              100 * (total["on"] / secs["on"] - total["off"] / secs["off"]) / hz,
              100 * total["on"] / hz / secs["on"], 100 * total["off"] / hz / secs["off"] }' "$samples"
  fi
  exit 0
fi

start_ticks=$(cpu_ticks) start_frames=$(frames) start_ns=$(date +%s%N) start_tasks=$(task_stats)
last_ticks=$start_ticks last_frames=$start_frames last_ns=$start_ns
printf '%8s %10s %8s %8s %9s\n' seconds frames/s cpu% rss-MB child-MB
step=5
elapsed=0
while [ "$elapsed" -lt "$seconds" ]; do
  wait_for=$(( seconds - elapsed < step ? seconds - elapsed : step ))
  sleep "$wait_for"
  elapsed=$(( elapsed + wait_for ))
  alive || { echo "world-fps: the app ended" >&2; tail -30 "$log" >&2; exit 1; }
  ticks=$(cpu_ticks) count=$(frames) ns=$(date +%s%N) rss=$(rss_mb) crss=$(child_rss_mb)
  note_child_peak
  awk -v s="$elapsed" -v f=$(( count - last_frames )) -v t=$(( ticks - last_ticks )) -v dt=$(( ns - last_ns )) \
      -v hz="$hz" -v rss="$rss" -v crss="$crss" 'BEGIN { d = dt / 1e9; printf "%8d %10.2f %8.1f %8d %9d\n", s, f / d, 100 * t / hz / d, rss, crss }'
  last_ticks=$ticks last_frames=$count last_ns=$ns
done
end_tasks=$(task_stats)
[ -z "$smaps" ] || cp "/proc/$pid/smaps" "$smaps"
[ -z "$heap_sites" ] || cp "$scratch/heap-sites.txt" "$heap_sites" || echo "world-fps: no heap account (the app ran under 5 s?)" >&2
[ -z "$grab" ] || import -display "$display" -window root "$grab" || echo "world-fps: no picture (ImageMagick's import?)" >&2
first=$(first_frame)
echo "world-fps $mode: first frame ${first:-never} s after start"
if [ "$mode" = ride ]; then
  ride_first=$(ride_first_frame)
  echo "world-fps ride: first frame ${ride_first:-never} s after the demo ride's start"
fi
awk -v f=$(( last_frames - start_frames )) -v t=$(( last_ticks - start_ticks )) -v dt=$(( last_ns - start_ns )) \
    -v hz="$hz" -v rss="$(rss_mb)" -v peak="$(peak_mb)" -v mode="$mode" \
    -v crss="$(child_rss_mb)" -v cpeak="$child_peak" \
    'BEGIN { d = dt / 1e9; printf "world-fps %s: %.2f frames/s, cpu %.1f %%, rss %d MB (peak %d MB), children %d MB (peak %d MB) over %.0f s\n", mode, f / d, 100 * t / hz / d, rss, peak, crss, cpeak, d }'
# The window's frames by render scale, largest first, and the share at 0.66 or above.
awk -v from="$start_frames" -v to="$last_frames" '
  /tarvik.world.frames: frame .* published/ {
    if (++n <= from || n > to) next
    for (i = 1; i < NF; i++) if ($i == "scale") { s = $(i + 1); sub(",", "", s); c[s]++; k++; if (s + 0 >= 0.659) sharp++ }
  }
  END { if (k) { for (s in c) printf "%s %.0f\n", s, 100 * c[s] / k; printf "sharp %.0f\n", 100 * sharp / k } }' "$log" |
  sort -r | awk -v mode="$mode" '$1 == "sharp" { sharp = $2; next } { line = line sprintf("%s%s %d %%", line ? ", " : "", $1, $2) }
    END { if (line) printf "world-fps %s: render scale %s; 0.66 or above %d %% of the frames\n", mode, line, sharp }'
# What the heap's trims gave back over the window (each time the frames since the last had taken
# and freed it again: on a CPU device, the software GPU's blocks of its scenes).
awk -v from="$start_frames" -v to="$last_frames" -v mode="$mode" '
  /tarvik.world.frames: frame .* published/ { ++n; next }
  /heap trimmed in .* MB given back/ && n > from && n <= to {
    for (i = 1; i < NF; i++) if ($i == "given") { mb = $(i - 2) + 0 }
    if (!k || mb < lo) lo = mb; if (!k || mb > hi) hi = mb; sum += mb; k++
  }
  END { if (k) printf "world-fps %s: %d heap trims gave back %d to %d MB (%.0f on average)\n", mode, k, lo, hi, sum / k }' "$log"
# What the memory budget decided over the whole run, where the world's frame trace gives it
# (VW_FRAME_TRACE=1): whether memory or the frame's time held the scale.
awk -v mode="$mode" '/memory steps down [0-9]+, held [0-9]+/ { for (i = 1; i < NF; i++) { if ($i == "down") d = $(i + 1); if ($i == "held") h = $(i + 1) } sub(",", "", d); seen = 1 }
  END { if (seen) printf "world-fps %s: the memory budget took the render scale %d steps down and held back %d steps up\n", mode, d, h }' "$log"
# A ride's window (a demo ride's or the first ride's) by 20 m of the course: frames a second, their
# mean GPU time and their render scale (the commonest), so that a stretch that holds the scale down
# shows where it is.
if [ "$mode" != signin ]; then
  awk -v from="$start_frames" -v to="$last_frames" '
    /tarvik.world.frames: frame .* published/ {
      if (++n <= from || n > to) next
      s = ""; g = ""; m = ""
      for (i = 1; i < NF; i++) {
        if ($i == "scale") { s = $(i + 1); sub(",", "", s) }
        if ($i == "gpu") g = $(i + 1)
        if ($i == "at") m = $(i + 1)
      }
      if (m == "") next
      b = int(m / 20)
      if (!(b in count)) { first[b] = $1; order[++bands] = b }
      last[b] = $1; count[b]++; scales[b, s]++
      if (g + 0 > 0) { gpu[b] += g; timed[b]++ }
    }
    END {
      if (!bands) exit
      print "world-fps ride: by 20 m of the course: metres, frames/s, GPU ms, render scale"
      for (k = 1; k <= bands; k++) {
        b = order[k]
        if (count[b] < 2 || last[b] <= first[b]) continue
        best = ""; most = 0
        for (key in scales) { split(key, part, SUBSEP); if (part[1] == b && scales[key] > most) { most = scales[key]; best = part[2] } }
        printf "  %4d-%-4d %6.1f %6.1f  %s\n", 20 * b, 20 * b + 20, (count[b] - 1) / (last[b] - first[b]),
          timed[b] ? gpu[b] / timed[b] : 0, best
      }
    }' "$log"
fi
# The window's CPU by thread, the busiest first (a thread born in the window counts whole); busy
# threads of one name (the world's render thread and the software GPU's threads it started, which
# take its name) are told apart by their ids.
{ echo "$start_tasks" | sed 's/^/B /'; echo "$end_tasks" | sed 's/^/N /'; } | awk -v hz="$hz" -v dt=$(( last_ns - start_ns )) "$task_line"'
  {
    task_line($0)
    if (kind == "B") old[tid] = ticks; else { used[tid] = ticks - (tid in old ? old[tid] : 0); nm[tid] = name }
  }
  END {
    for (t in used) if (100 * used[t] / hz / (dt / 1e9) >= 2) busy[nm[t]]++
    for (t in used) { p = 100 * used[t] / hz / (dt / 1e9); if (p >= 2) printf "%.1f %s%s\n", p, nm[t], (busy[nm[t]] > 1 ? "#" t : "") }
  }' |
  sort -rn | awk -v mode="$mode" '{ line = line sprintf("%s%s %.0f %%", line ? ", " : "", $2, $1) }
    END { if (line) printf "world-fps %s: cpu by thread %s\n", mode, line }'
