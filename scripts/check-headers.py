#!/usr/bin/env python3
"""Every public header of the plain C++ folders compiles on its own.

A header that leans on what its includer happened to include first breaks the next includer. For
each library that does not see Qt (from the folder manifest CMake writes), every header in its
folder is compiled alone (-fsyntax-only) with the flags of one of the library's own sources, taken
from compile_commands.json, without the precompiled header.

    check-headers.py <build-folder> [jobs]
"""

import concurrent.futures
import json
import os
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


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else max(1, os.cpu_count() or 1)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {os.path.realpath(c["file"]): c for c in json.load(f)}

    work = []
    for name, kind, folder, sources, qt in read_manifest(os.path.join(build, "tarvik-folders.txt")):
        if kind != "library" or qt:
            continue
        reference = next((commands[os.path.realpath(s)] for s in sources
                          if s.endswith(".cpp") and os.path.realpath(s) in commands), None)
        if reference is None:
            continue
        command = reference.get("command") or " ".join(shlex.quote(a) for a in reference["arguments"])
        # The launcher (env ... ccache) comes before the compiler.
        parts = shlex.split(command)
        while parts and (parts[0].endswith("env") or "=" in parts[0] or parts[0].endswith("ccache")):
            parts = parts[1:]
        compiler, flags = header_flags(" ".join(shlex.quote(p) for p in parts))
        for header in sorted(s for s in sources if s.endswith(".h")):
            work.append((name, header, [compiler] + flags, reference["directory"]))

    def check(item):
        name, header, argv, directory = item
        result = subprocess.run(argv + ["-fsyntax-only", "-x", "c++", header], cwd=directory,
                                capture_output=True, text=True)
        return name, header, result.returncode, result.stderr

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, header, code, stderr in pool.map(check, work):
            if code != 0:
                failures += 1
                print(f"{header} ({name}) does not compile on its own:\n{stderr}")
    if failures:
        print(f"{failures} of {len(work)} headers are not self-contained")
        return 1
    print(f"{len(work)} headers compile on their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
