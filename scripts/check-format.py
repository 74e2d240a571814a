#!/usr/bin/env python3
"""Fails when a source file of the tree is not formatted as the nearest .clang-format says.

Every C++ source git knows of (committed, staged or new and not ignored) is formatted in memory
with clang-format-14 and compared with what is on disk; the whole tree was formatted once, so any
difference is a change that skipped the formatter. The split clang-format 14 forces on a one-line
enum or a chained conditional without a column limit is not held against a file.
Usage: check-format.py ROOT   (exit 77 when clang-format-14 or git is missing, outside CI)
"""

import concurrent.futures
import difflib
import os
import re
import shutil
import subprocess
import sys

SOURCES = (".cpp", ".h", ".hpp", ".cc")
FORMATTER = os.environ.get("TARVIK_CLANG_FORMAT", "clang-format-14")


def git(root, *args, check=True):
    result = subprocess.run(["git", "-C", root, *args], capture_output=True, text=True, errors="replace")
    if check and result.returncode != 0:
        raise RuntimeError(f"git {' '.join(args)}: {result.stderr.strip()}")
    return result


def sources(root):
    """The tree's C++ sources: tracked, staged or new, never what .gitignore leaves out."""
    listed = git(root, "ls-files", "-z", "--cached", "--others", "--exclude-standard").stdout.split("\0")
    return sorted(p for p in set(listed) if p.endswith(SOURCES) and os.path.isfile(os.path.join(root, p)))


# clang-format 14 with no column limit splits a one-line enum and a chained conditional over
# lines whatever the options say; such a split alone is not held against a file.
KNOWN_SPLITS = [re.compile(r"\benum\b[^{;]*\{[^}]*\}"), re.compile(r"\?[^:;]*:[^;]*\?")]


def known_split(before, after):
    if len(before) != 1 or len(after) < 2:
        return False
    if "".join(before[0].split()) != "".join("".join(after).split()):
        return False
    return any(pattern.search(before[0]) for pattern in KNOWN_SPLITS)


def misformatted(root, path):
    """Hunks "path:line" with the formatter's text, empty when the file is formatted."""
    full = os.path.join(root, path)
    with open(full, "rb") as f:
        raw = f.read()
    original = raw.decode("utf-8", errors="surrogateescape").splitlines(keepends=True)
    result = subprocess.run([FORMATTER, f"--assume-filename={full}"], input=raw, capture_output=True)
    if result.returncode != 0:
        return [f"{path}: {FORMATTER} failed: {result.stderr.decode(errors='replace').strip()}"]
    formatted = result.stdout.decode("utf-8", errors="surrogateescape").splitlines(keepends=True)
    problems = []
    matcher = difflib.SequenceMatcher(None, original, formatted, autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal" or known_split(original[i1:i2], formatted[j1:j2]):
            continue
        shown = "".join("  - " + s for s in original[i1:i2]) + "".join("  + " + s for s in formatted[j1:j2])
        problems.append(f"{path}:{i1 + 1}: not formatted as .clang-format says:\n{shown.rstrip()}")
    return problems


# Files per run of the formatter that finds which files it would change: a process per file cost
# ten times the formatting itself.
CHUNK = 300
WOULD_CHANGE = re.compile(r"^(.*?):\d+:\d+: warning: code should be clang-formatted", re.M)


def would_change(root, chunk):
    """The paths of `chunk` whose text the formatter would change: a chunk it cannot read is
    looked at file by file."""
    full = {os.path.join(root, p): p for p in chunk}
    result = subprocess.run([FORMATTER, "--dry-run", *full], capture_output=True)
    if result.returncode != 0:
        return set(chunk)
    return {full[f] for f in WOULD_CHANGE.findall(result.stderr.decode(errors="replace")) if f in full}


def missing(tool):
    print(f"{tool} is not installed (scripts/install-deps.sh installs it)", file=sys.stderr)
    return 1 if os.environ.get("CI") == "true" else 77


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    if not shutil.which("git"):
        return missing("git")
    if not shutil.which(FORMATTER):
        return missing(FORMATTER)
    if git(root, "rev-parse", "--is-inside-work-tree", check=False).returncode != 0:
        print("not a git checkout: nothing to check")
        return 0
    paths = sources(root)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(2, (os.cpu_count() or 2))) as pool:
        chunks = [paths[i : i + CHUNK] for i in range(0, len(paths), CHUNK)]
        changed = set().union(*pool.map(lambda chunk: would_change(root, chunk), chunks))
        suspects = [p for p in paths if p in changed]
        found = dict(zip(suspects, pool.map(lambda p: misformatted(root, p), suspects)))
    problems = [problem for path in suspects for problem in found[path]]
    for problem in problems:
        print(problem)
    files = [path for path in suspects if found[path]]
    if files:
        print(f"\n{len(files)} file(s) not formatted; {FORMATTER} -i formats them:\n  " + "\n  ".join(files))
        return 1
    print(f"{len(paths)} sources formatted")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
