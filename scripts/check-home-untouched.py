#!/usr/bin/env python3
"""A test run leaves the real home alone: every test program runs with a HOME and XDG folders of
its own under the build folder, and this check fails when anything of ours appeared in the real one.

Usage: check-home-untouched.py start <marker file>
       check-home-untouched.py check <marker file> <home> [--ignore PATH ...]

`start` (a CTest fixture's setup) writes the marker; `check` (its cleanup) lists the files and
folders under <home> changed since then whose path names something the tests run: the app's own
folders, a test program's Qt caches, the media, GPU and keyring caches their libraries keep. A
desktop's other programs write to the home all the time; only what our tests could have written
is held against them. PATHs given with --ignore (the checkout, the build, the compiler cache) are
not looked at.
"""

import argparse
import os
import re
import sys

OURS = re.compile(
    r"tarvik|velmora|[-_]tests?\b|qmlcache|qtshadercache|gstreamer-1\.0|mesa_shader_cache|"
    r"radv_builtin_shaders|keyrings|QtProject|dconf",
    re.IGNORECASE)


def changed_since(home, since, ignored):
    found = []
    for root, dirs, files in os.walk(home):
        dirs[:] = [d for d in dirs if os.path.join(root, d) not in ignored]
        for name in dirs + files:
            path = os.path.join(root, name)
            try:
                if os.lstat(path).st_mtime > since and OURS.search(os.path.relpath(path, home)):
                    found.append(path)
            except OSError:
                continue  # gone meanwhile: nothing left behind
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["start", "check"])
    parser.add_argument("marker")
    parser.add_argument("home", nargs="?")
    parser.add_argument("--ignore", action="append", default=[])
    args = parser.parse_args()
    if args.mode == "start":
        os.makedirs(os.path.dirname(os.path.abspath(args.marker)), exist_ok=True)
        with open(args.marker, "w", encoding="utf-8") as f:
            f.write("tests started\n")
        return 0
    if not args.home or not os.path.isdir(args.home):
        print("no home folder to check")
        return 0
    since = os.stat(args.marker).st_mtime
    ignored = {os.path.realpath(p) for p in args.ignore} | {os.path.abspath(p) for p in args.ignore}
    found = changed_since(os.path.realpath(args.home), since, ignored)
    for path in found[:50]:
        print(f"written into the real home by the tests: {path}")
    if found:
        print(f"{len(found)} paths under {args.home} changed during the test run")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
