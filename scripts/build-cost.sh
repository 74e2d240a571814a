#!/usr/bin/env bash
# What a build costs.
#   scripts/build-cost.sh [build-folder] [how-many-slowest]
#       The last build of a folder (build/dev): steps, compiling against linking, the slowest steps,
#       and the measured builds below when they have been run from this checkout.
#   scripts/build-cost.sh cold <folder> [jobs]
#       Clones this checkout's HEAD into <folder> (which must not exist), configures and builds it
#       with ccache off, timing configure and build (wall, user and system seconds) and every
#       compile and link step (scripts/step-cpu.sh); the report is kept in build/cost/cold.txt.
#   scripts/build-cost.sh second-clone <folder> [jobs]
#       The same with ccache on, as CI builds a fresh clone after a build elsewhere filled the cache:
#       lists every compile that missed (build/cost/second-clone.txt).
#   COMMIT=<commit> measures that commit of this repository instead of HEAD (a build before a change).
# Step wall times are inflated by other work on the machine; the CPU seconds of measured builds are not.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"

measure() {
  local mode="$1" folder="$2" jobs="${3:-4}"
  if [ -e "$folder" ]; then
    echo "build-cost: $folder exists; give a folder to clone into" >&2
    exit 1
  fi
  local commit
  commit="$(git -C "$root" rev-parse "${COMMIT:-HEAD}")"
  if [ -z "${COMMIT:-}" ] && ! git -C "$root" diff --quiet HEAD; then
    echo "build-cost: uncommitted changes are not measured (the clone has $commit)" >&2
  fi
  git clone --quiet --no-hardlinks "$root" "$folder"
  git -C "$folder" checkout --quiet --detach "$commit"
  folder="$(cd "$folder" && pwd)"
  local build="$folder/build/dev"
  mkdir -p "$build"
  local times="$build/build-cost-times.txt"
  {
    echo "mode $mode"
    echo "commit $commit"
    echo "clone $folder"
    echo "jobs $jobs"
  } >"$times"
  export TARVIK_STEP_CPU_LOG="$build/step-cpu.log"
  : >"$TARVIK_STEP_CPU_LOG"
  # Every compile and link goes through the step launcher, in front of ccache.
  cat >"$build/step-cpu.cmake" <<CMAKE
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "$here/step-cpu.sh compile")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "$here/step-cpu.sh link")
CMAKE
  if [ "$mode" = cold ]; then
    export CCACHE_DISABLE=1
    echo "ccache off" >>"$times"
  else
    unset CCACHE_DISABLE
    # Nothing of the calling shell: the launcher CMake writes must set what ccache needs itself.
    unset CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_SLOPPINESS
    export CCACHE_STATSLOG="$build/ccache-stats.log"
    : >"$CCACHE_STATSLOG"
    echo "ccache on ($(ccache -k cache_dir 2>/dev/null || echo default))" >>"$times"
  fi
  cd "$folder"
  /usr/bin/time -a -o "$times" -f "configure %e %U %S" \
    cmake --preset dev -DCMAKE_PROJECT_INCLUDE="$build/step-cpu.cmake" >"$build/build-cost-configure.out"
  /usr/bin/time -a -o "$times" -f "build %e %U %S" \
    cmake --build --preset dev -j "$jobs" >"$build/build-cost-build.out" 2>&1 || {
      tail -40 "$build/build-cost-build.out" >&2
      echo "build-cost: the build in $folder failed" >&2
      exit 1
    }
  mkdir -p "$root/build/cost"
  python3 "$here/build-cost-report.py" "$build" 20 | tee "$root/build/cost/$mode.txt"
}

case "${1:-}" in
  cold | second-clone)
    [ $# -ge 2 ] || { echo "usage: $0 $1 <folder> [jobs]" >&2; exit 2; }
    measure "$@"
    ;;
  *)
    python3 "$here/build-cost-report.py" "${1:-build/dev}" "${2:-20}"
    for mode in cold second-clone; do
      if [ -f "$root/build/cost/$mode.txt" ]; then
        echo
        echo "== last measured $mode build (scripts/build-cost.sh $mode) =="
        cat "$root/build/cost/$mode.txt"
      fi
    done
    ;;
esac
