#!/usr/bin/env python3
"""What a build of a build folder cost, from what the build left there.

    build-cost-report.py <build-folder-or-ninja-log> [how-many-slowest]

Reads, when present:
  .ninja_log             every step's start and end (wall time; other work on the machine inflates it)
  build-cost-times.txt   configure and build wall, user and system seconds of a measured build
                         (scripts/build-cost.sh cold|second-clone writes it)
  step-cpu.log           user and system seconds of every compile and link step (scripts/step-cpu.sh)
  ccache-stats.log       ccache's result for every compile (CCACHE_STATSLOG), to list the misses
"""

import os
import sys


def kind_of(output):
    if output.endswith(".gch") or output.endswith(".pch"):
        return "precompiled headers"
    if output.endswith(".o"):
        if "_autogen/" in output or "/.rcc/" in output or "qmlcache" in output or "_qmltyperegistrations" in output:
            return "generated code"
        if "_tests.dir/" in output or "_test.dir/" in output or "/tests/CMakeFiles/" in output:
            return "tests"
        if "/bench/" in output or output.startswith("bench/") or "/fuzz/" in output or output.startswith("fuzz/"):
            return "bench and fuzz"
        if "/headers_self_contained" in output:
            return "header checks"
        return "libraries"
    if output.endswith(".a"):
        return "archiving"
    if output.endswith(".so") or "." not in output.rsplit("/", 1)[-1]:
        return "linking"
    return "other"


COMPILE_KINDS = ("libraries", "tests", "header checks", "precompiled headers", "generated code", "bench and fuzz")


def read_ninja_log(path):
    steps = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        header = f.readline()
        if not header.startswith("# ninja log"):
            sys.exit(f"build-cost: {path} is not a ninja log")
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, _, output, _ = fields[:5]
            # A later entry for the same output is a rebuild; the last one is what the folder holds.
            steps[output] = (int(start) / 1000.0, int(end) / 1000.0)
    return steps


def read_times(path):
    times = {}
    if not os.path.isfile(path):
        return times
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 4 and fields[0] in ("configure", "build", "test"):
                times[fields[0]] = tuple(float(x) for x in fields[1:])
            elif len(fields) >= 2 and fields[0] in ("mode", "jobs", "commit", "clone", "ccache"):
                times[fields[0]] = " ".join(fields[1:])
    return times


def read_step_cpu(path, build):
    """Output -> (kind, cpu seconds), summed over the commands of a step (an archive is three)."""
    steps = {}
    if not os.path.isfile(path):
        return steps
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.rstrip("\n").split(" ", 3)
            if len(fields) < 4:
                continue  # time(1) also writes "Command exited with non-zero status" lines
            try:
                cpu = float(fields[0]) + float(fields[1])
            except ValueError:
                continue
            output = fields[3]
            if os.path.isabs(output):
                output = os.path.relpath(output, build)
            steps[output] = (fields[2], steps.get(output, ("", 0.0))[1] + cpu)
    return steps


def read_ccache_log(path):
    """Source -> hit, miss or the reason ccache could not cache it; the last compile of a source wins."""
    results = {}
    if not os.path.isfile(path):
        return results
    current = None
    counters = set()

    def close():
        if current is None:
            return
        if counters & {"direct_cache_hit", "preprocessed_cache_hit"}:
            results[current] = "hit"
        elif "cache_miss" in counters:
            results[current] = "miss"
        else:
            reasons = sorted(c for c in counters if not c.startswith(("local_storage", "direct_cache_miss",
                                                                       "preprocessed_cache_miss")))
            results[current] = "uncacheable: " + (", ".join(reasons) or "unknown")

    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("# "):
                close()
                current = line[2:]
                counters = set()
            elif line:
                counters.add(line)
    close()
    return results


def serial_seconds(steps):
    """Wall seconds during which at most one step ran: a second core would have sat idle then."""
    events = []
    for start, end in steps.values():
        events.append((start, 1))
        events.append((end, -1))
    events.sort()
    running, last, serial = 0, None, 0.0
    for t, delta in events:
        if last is not None and running <= 1:
            serial += t - last
        running += delta
        last = t
    return serial


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "build/dev"
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    build = target if os.path.isdir(target) else os.path.dirname(target) or "."
    log = os.path.join(target, ".ninja_log") if os.path.isdir(target) else target
    if not os.path.isfile(log):
        sys.exit(f"build-cost: no ninja log at {log} (build first)")

    steps = read_ninja_log(log)
    times = read_times(os.path.join(build, "build-cost-times.txt"))
    cpu_steps = read_step_cpu(os.path.join(build, "step-cpu.log"), build)
    cache = read_ccache_log(os.path.join(build, "ccache-stats.log"))

    print(f"{log}: {len(steps)} steps")
    for key in ("mode", "commit", "clone", "jobs", "ccache"):
        if key in times:
            print(f"  {key}: {times[key]}")
    for phase in ("configure", "build", "test"):
        if phase in times:
            wall, user, system = times[phase]
            print(f"  {phase:<9} {wall:8.1f} s wall, {user + system:8.1f} CPU-s (user {user:.1f}, sys {system:.1f})")

    wall = {o: end - start for o, (start, end) in steps.items()}
    if cpu_steps:
        totals, counts = {}, {}
        for output, (_, cpu) in cpu_steps.items():
            k = kind_of(output)
            totals[k] = totals.get(k, 0.0) + cpu
            counts[k] = counts.get(k, 0) + 1
        compile_cpu = sum(totals.get(k, 0.0) for k in COMPILE_KINDS)
        link_cpu = sum(totals.get(k, 0.0) for k in ("linking", "archiving"))
        print(f"CPU seconds by step (user+sys of each compile and link):")
        print(f"  compiling {compile_cpu:8.1f} s ({compile_cpu / 60:.1f} min)")
        for k in COMPILE_KINDS:
            if k in totals:
                print(f"    {k:<20} {totals[k]:8.1f} s in {counts[k]:4d} steps")
        print(f"  linking   {link_cpu:8.1f} s ({link_cpu / 60:.1f} min)")
        for k in ("linking", "archiving"):
            if k in totals:
                print(f"    {k:<20} {totals[k]:8.1f} s in {counts[k]:4d} steps")
        if "build" in times:
            rest = times["build"][1] + times["build"][2] - compile_cpu - link_cpu
            print(f"  the rest of the build (moc, rcc, qmlcachegen, autogen, CMake, ninja): {rest:.1f} s")
        ranked = sorted(((cpu, o) for o, (_, cpu) in cpu_steps.items()), reverse=True)[:top]
        print(f"slowest {top} steps (CPU seconds):")
    else:
        totals, counts = {}, {}
        for output, seconds in wall.items():
            k = kind_of(output)
            totals[k] = totals.get(k, 0.0) + seconds
            counts[k] = counts.get(k, 0) + 1
        compile_seconds = sum(totals.get(k, 0.0) for k in COMPILE_KINDS)
        print(f"compile seconds (sum of step wall times): {compile_seconds:.1f} ({compile_seconds / 60:.1f} min)")
        for k in COMPILE_KINDS + ("linking", "archiving", "other"):
            if k in totals:
                share = 100.0 * totals[k] / compile_seconds if compile_seconds and k in COMPILE_KINDS else None
                extra = f" {share:4.1f}% of compiling" if share is not None else ""
                print(f"  {k:<20} {totals[k]:8.1f} s in {counts[k]:4d} steps{extra}")
        ranked = sorted(((s, o) for o, s in wall.items()), reverse=True)[:top]
        print(f"slowest {top} steps (wall seconds):")
    for seconds, output in ranked:
        print(f"  {seconds:7.1f} s  {output}")

    if "build" in times:
        # Two cores run the build's CPU work two at a time, except where one step held everything up.
        serial = serial_seconds(steps)
        cpu = times["build"][1] + times["build"][2]
        configure_wall = times.get("configure", (0.0, 0.0, 0.0))[0]
        estimate = configure_wall + max(serial, 0.0) + max(cpu - serial, 0.0) / 2
        print(f"two-core estimate: configure {configure_wall:.0f} s + build CPU {cpu:.0f} s / 2, "
              f"with {serial:.0f} s where one step ran alone: about {estimate / 60:.1f} min")

    if cache:
        root = times.get("clone", "")
        by_result = {}
        for source, result in cache.items():
            by_result.setdefault("hit" if result == "hit" else "miss" if result == "miss" else "uncacheable", []).append(
                (source, result))
        total = len(cache)
        print(f"ccache: {total} compiles, {len(by_result.get('hit', []))} hits, "
              f"{len(by_result.get('miss', []))} misses, {len(by_result.get('uncacheable', []))} uncacheable")
        for label in ("miss", "uncacheable"):
            for source, result in sorted(by_result.get(label, [])):
                shown = os.path.relpath(source, root) if root and os.path.isabs(source) else source
                print(f"  {result:<12} {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
