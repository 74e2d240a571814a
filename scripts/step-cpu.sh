#!/usr/bin/env bash
# Build-step launcher for measured builds: runs the step and appends "<user s> <sys s> <kind>
# <output>" to $TARVIK_STEP_CPU_LOG, so a build's CPU splits into compiling and linking exactly
# rather than from step wall times, which other work on the machine inflates.
#   step-cpu.sh <compile|link> <command...>
set -euo pipefail
kind="$1"
shift
out=""
prev=""
for a in "$@"; do
  if [ "$prev" = "-o" ]; then out="$a"; fi
  prev="$a"
done
if [ -z "$out" ]; then
  # An archive step (ar qc lib.a objects...) names its output without -o.
  for a in "$@"; do
    case "$a" in *.a) out="$a"; break ;; esac
  done
fi
if [ -z "${TARVIK_STEP_CPU_LOG:-}" ]; then
  exec "$@"
fi
# % would be a format directive of time(1).
exec /usr/bin/time -a -o "$TARVIK_STEP_CPU_LOG" -f "%U %S $kind ${out//%/%%}" "$@"
