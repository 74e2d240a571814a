#!/usr/bin/env bash
# The world's frame cost beside a vkcube frame of the same size on the same device, in one run:
#
#   scripts/world-bench.sh [build dir] [width height frames]
#
# CONFIGS picks rows (VW_BENCH_CONFIGS, e.g. "full,minimal"); SHOW adds figures (VW_BENCH_SHOW,
# e.g. "least,work"; `world_bench --switches` lists them and every other switch); CORES pins the
# run to those cores (e.g. CORES=0,1 for two); FRESH_CACHE=1 starts from an empty cache folder, as a new user's
# first launch does (Mesa's shader cache and the world's caches both live under XDG_CACHE_HOME);
# VK_DRIVER_FILES picks the device (lavapipe when unset).
set -euo pipefail
build=${1:-build/dev}
width=${2:-1280}
height=${3:-720}
frames=${4:-20}
bench="$build/world/bench/world_bench"
[ -x "$bench" ] || { echo "no $bench: build first (make build)" >&2; exit 1; }
command -v vkcube >/dev/null || { echo "vkcube is missing: apt-get install vulkan-tools" >&2; exit 1; }
export VK_DRIVER_FILES=${VK_DRIVER_FILES:-/usr/share/vulkan/icd.d/lvp_icd.x86_64.json}
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
cache=""
if [ "${FRESH_CACHE:-0}" = 1 ]; then
  cache=$(mktemp -d)
  export XDG_CACHE_HOME="$cache"
  trap 'rm -rf "$cache"' EXIT
fi

# vkcube's own start-up drops out of the difference between a long and a short run.
cube() {
  local start end
  start=$(date +%s.%N)
  "${pin[@]}" xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
    vkcube --width "$width" --height "$height" --present_mode 0 --c "$1" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$start $end"
}
read -r a0 a1 < <(cube 100)
read -r b0 b1 < <(cube 600)
python3 -c "print('vkcube %sx%s: %.2f ms a frame' % ('$width', '$height', (($b1 - $b0) - ($a1 - $a0)) / 500 * 1000))"

[ -n "${CONFIGS:-}" ] && export VW_BENCH_CONFIGS="$CONFIGS"
[ -n "${SHOW:-}" ] && export VW_BENCH_SHOW="$SHOW"
"${pin[@]}" "$bench" "$width" "$height" "$frames"
