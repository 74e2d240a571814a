#!/usr/bin/env bash
# What the last build of a build folder cost, from its .ninja_log: total compile seconds, the
# slowest steps, and the split between libraries, tests, precompiled headers and linking.
#   scripts/build-cost.sh [build-folder-or-ninja-log] [how-many-slowest]
# The seconds are each step's own wall time; with other builds running at once they are
# inflated, so compare logs taken on a quiet machine or at the same load.
set -euo pipefail

target="${1:-build/dev}"
top="${2:-20}"
if [ -d "$target" ]; then
  log="$target/.ninja_log"
else
  log="$target"
fi
if [ ! -f "$log" ]; then
  echo "build-cost: no ninja log at $log (build first)" >&2
  exit 1
fi

python3 - "$log" "$top" <<'EOF'
import sys

log, top = sys.argv[1], int(sys.argv[2])
steps = {}
with open(log, encoding="utf-8", errors="replace") as f:
    header = f.readline()
    if not header.startswith("# ninja log"):
        sys.exit(f"build-cost: {log} is not a ninja log")
    for line in f:
        fields = line.rstrip("\n").split("\t")
        if len(fields) < 5:
            continue
        start, end, _, output, _ = fields[:5]
        # A later entry for the same output is a rebuild; the last one is what the folder holds.
        steps[output] = (int(end) - int(start)) / 1000.0

def kind(output):
    if output.endswith(".gch") or output.endswith(".pch"):
        return "precompiled headers"
    if output.endswith(".o"):
        if "_autogen/" in output or "/.rcc/" in output or "qmlcache" in output or "_qmltyperegistrations" in output:
            return "generated code"
        if "_tests.dir/" in output or "_test.dir/" in output:
            return "tests"
        if "/bench/" in output or output.startswith("bench/") or "/fuzz/" in output or output.startswith("fuzz/"):
            return "bench and fuzz"
        return "libraries"
    if output.endswith(".a") or output.endswith(".so") or "." not in output.rsplit("/", 1)[-1]:
        return "linking"
    return "other"

totals, counts = {}, {}
for output, seconds in steps.items():
    k = kind(output)
    totals[k] = totals.get(k, 0.0) + seconds
    counts[k] = counts.get(k, 0) + 1

compile_kinds = ("libraries", "tests", "precompiled headers", "generated code", "bench and fuzz")
compile_seconds = sum(totals.get(k, 0.0) for k in compile_kinds)
print(f"{log}: {len(steps)} steps")
print(f"compile seconds (sum of step wall times): {compile_seconds:.1f} ({compile_seconds / 60:.1f} min)")
for k in compile_kinds + ("linking", "other"):
    if k in totals:
        share = 100.0 * totals[k] / compile_seconds if compile_seconds and k in compile_kinds else None
        extra = f" {share:4.1f}% of compiling" if share is not None else ""
        print(f"  {k:<20} {totals[k]:8.1f} s in {counts[k]:4d} steps{extra}")
print(f"slowest {top} steps:")
for output, seconds in sorted(steps.items(), key=lambda item: -item[1])[:top]:
    print(f"  {seconds:7.1f} s  {output}")
EOF
