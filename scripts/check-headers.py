#!/usr/bin/env python3
"""Every public header of the plain C++ folders compiles on its own.

A header that leans on what its includer happened to include first breaks the next includer. For
each library that does not see Qt (from the folder manifest CMake writes), the headers in its
folder are compiled (-fsyntax-only) with the flags of one of the library's own sources, taken from
compile_commands.json, without the precompiled header.

Parsing the standard library is most of a header's compile, so the headers of a library compile in
batches: one unit that includes up to 24 of them, each after those it includes. A batch that fails is compiled
again one header at a time, so the report names the header at fault. With --alone every header is
compiled by itself (about five times the work, and exact: in a batch a header can lean on what an
earlier header of its batch included).

    check-headers.py <build-folder> [jobs] [--alone] [--batch N]
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys


def read_manifest(path):
    targets = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 6:
                continue
            name, kind, folder, _links, sources, qt = fields[:6]
            targets.append((name, kind, folder, [s for s in sources.split(";") if s], qt == "ON"))
    return targets


def header_flags(command):
    """The flags of a compile command that matter for parsing: defines, include paths, standard."""
    args = shlex.split(command)
    flags = []
    i = 1
    while i < len(args):
        a = args[i]
        if a in ("-o", "-MF", "-MT", "-MQ", "-c"):
            i += 2
            continue
        if a == "-include" and i + 1 < len(args):
            # The precompiled header would hide a missing standard include.
            i += 2
            continue
        if a in ("-isystem", "-I", "-D", "-U") and i + 1 < len(args):
            flags += [a, args[i + 1]]
            i += 2
            continue
        if a.startswith(("-I", "-D", "-U", "-std=", "-isystem", "-f", "-W")) and a != "-Winvalid-pch":
            flags.append(a)
        i += 1
    return args[0] if not args[0].endswith("ccache") else args[1], flags


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def dependencies_first(headers):
    """The headers with every one after the headers of its own folder that it includes, else by name.

    A header included by one before it in a batch would be skipped (#pragma once) instead of checked.
    """
    by_name = {os.path.basename(h): h for h in headers}
    depth = {}

    def depth_of(header, seen=()):
        if header in depth:
            return depth[header]
        if header in seen:
            return 0
        with open(header, encoding="utf-8", errors="replace") as f:
            included = [by_name[os.path.basename(i)] for i in INCLUDE.findall(f.read())
                        if os.path.basename(i) in by_name and by_name[os.path.basename(i)] != header]
        d = 1 + max((depth_of(i, seen + (header,)) for i in included), default=0)
        depth[header] = d
        return d

    return sorted(headers, key=lambda h: (depth_of(h), h))


def strip_launcher(parts):
    """The compiler command without the launchers before it (env ..., ccache, the step timer)."""
    while parts:
        first = os.path.basename(parts[0])
        if first == "env" or ("=" in parts[0] and not parts[0].startswith("-")) or first == "ccache":
            parts = parts[1:]
        elif first == "step-cpu.sh":
            parts = parts[2:]
        else:
            break
    return parts


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    alone = "--alone" in sys.argv
    batch = 24
    if "--batch" in sys.argv:
        i = sys.argv.index("--batch")
        batch = int(sys.argv[i + 1])
        args.remove(sys.argv[i + 1])
    if not args:
        sys.exit(__doc__)
    build = args[0]
    jobs = int(args[1]) if len(args) > 1 else max(1, os.cpu_count() or 1)
    if alone:
        batch = 1
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {os.path.realpath(c["file"]): c for c in json.load(f)}

    units = []  # (library, headers, argv, directory)
    for name, kind, folder, sources, qt in read_manifest(os.path.join(build, "tarvik-folders.txt")):
        if kind != "library" or qt:
            continue
        reference = next((commands[os.path.realpath(s)] for s in sources
                          if s.endswith(".cpp") and os.path.realpath(s) in commands), None)
        if reference is None:
            continue
        command = reference.get("command") or " ".join(shlex.quote(a) for a in reference["arguments"])
        parts = strip_launcher(shlex.split(command))
        compiler, flags = header_flags(" ".join(shlex.quote(p) for p in parts))
        headers = dependencies_first(sorted(s for s in sources if s.endswith(".h")))
        for start in range(0, len(headers), batch):
            units.append((name, headers[start:start + batch], [compiler] + flags, reference["directory"]))

    unit_folder = os.path.join(build, "header-check")
    os.makedirs(unit_folder, exist_ok=True)

    def compile_headers(name, headers, argv, directory):
        if len(headers) == 1:
            command = argv + ["-fsyntax-only", "-x", "c++", headers[0]]
        else:
            unit = os.path.join(unit_folder, f"{name}-{os.path.basename(headers[0])}.cpp")
            with open(unit, "w", encoding="utf-8") as f:
                f.write("".join(f'#include "{h}"\n' for h in headers))
            command = argv + ["-fsyntax-only", unit]
        return subprocess.run(command, cwd=directory, capture_output=True, text=True)

    def check(unit):
        name, headers, argv, directory = unit
        result = compile_headers(name, headers, argv, directory)
        if result.returncode == 0:
            return []
        if len(headers) == 1:
            return [(name, headers[0], result.stderr)]
        # Name the header at fault.
        failed = []
        for header in headers:
            alone_result = compile_headers(name, [header], argv, directory)
            if alone_result.returncode != 0:
                failed.append((name, header, alone_result.stderr))
        if not failed:
            failed.append((name, ", ".join(headers), "they compile one at a time but not together:\n" + result.stderr))
        return failed

    failures = 0
    count = sum(len(u[1]) for u in units)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for failed in pool.map(check, units):
            for name, header, stderr in failed:
                failures += 1
                print(f"{header} ({name}) does not compile on its own:\n{stderr}")
    if failures:
        print(f"{failures} of {count} headers are not self-contained")
        return 1
    print(f"{count} headers compile on their own ({len(units)} compiles)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
