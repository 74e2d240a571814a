#!/usr/bin/env python3
"""Fails when the lines a change touches are not formatted as the nearest .clang-format says.

"A change" is what the working tree holds beyond a base: the merge-base of HEAD with the named
base (TARVIK_FORMAT_BASE, else origin/main, else main), or the last commit when HEAD is that
base itself (a clean clone of main). Only changed lines are checked, and only those written in
commits that came after the style files, so code written before the style was pinned stays as it is.
Usage: check-format.py ROOT   (exit 77 when clang-format-14 or git is missing, outside CI)
"""

import difflib
import os
import re
import shutil
import subprocess
import sys

SOURCES = (".cpp", ".h", ".hpp", ".cc")
STYLE_FILES = [".clang-format", "world/.clang-format"]
FORMATTER = os.environ.get("TARVIK_CLANG_FORMAT", "clang-format-14")
NO_COMMIT = "0" * 40


def git(root, *args, check=True):
    # A corpus file or fixture in the diff may hold any bytes; only source lines are read from it.
    result = subprocess.run(["git", "-C", root, *args], capture_output=True, text=True, errors="replace")
    if check and result.returncode != 0:
        raise RuntimeError(f"git {' '.join(args)}: {result.stderr.strip()}")
    return result


def resolves(root, ref):
    return git(root, "rev-parse", "--verify", "--quiet", ref + "^{commit}", check=False).returncode == 0


def base_commit(root):
    """The commit the change is measured from, or None when there is nothing to compare with."""
    named = os.environ.get("TARVIK_FORMAT_BASE")
    candidates = [named] if named else ["origin/main", "main"]
    head = git(root, "rev-parse", "HEAD").stdout.strip()
    for ref in candidates:
        if not resolves(root, ref):
            continue
        base = git(root, "merge-base", "HEAD", ref, check=False).stdout.strip()
        if base and base != head:
            return base
        break
    return git(root, "rev-parse", "HEAD~1").stdout.strip() if resolves(root, "HEAD~1") else None


def style_commit(root):
    """The first commit that brought a style file, whose lines and later ones are held to it."""
    found = git(root, "log", "--diff-filter=A", "--format=%H", "--", *STYLE_FILES, check=False).stdout.split()
    return found[-1] if found else None


def changed_lines(root, base):
    """{path: set of line numbers} of lines added or changed since `base`, worktree included."""
    diff = git(root, "diff", "-U0", "--no-color", "--no-ext-diff", "--diff-filter=AMR", base, "--").stdout
    changed, path = {}, None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            name = line[4:]
            path = name[2:] if name.startswith("b/") else None
            if path and not path.endswith(SOURCES):
                path = None
        elif path and line.startswith("@@"):
            match = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", line)
            start, count = int(match.group(1)), int(match.group(2) or "1")
            changed.setdefault(path, set()).update(range(start, start + count))
    return changed


def lines_since(root, path, allowed):
    """The line numbers of `path` last written by a commit in `allowed` (or not committed yet)."""
    blame = git(root, "blame", "--porcelain", "--", path, check=False)
    if blame.returncode != 0:
        return None
    kept = set()
    for line in blame.stdout.splitlines():
        match = re.match(r"([0-9a-f]{40}) \d+ (\d+)", line)
        if match and (match.group(1) in allowed or match.group(1) == NO_COMMIT):
            kept.add(int(match.group(2)))
    return kept


def ranges(lines):
    out, start, previous = [], None, None
    for n in sorted(lines):
        if start is None:
            start = previous = n
        elif n == previous + 1:
            previous = n
        else:
            out.append((start, previous))
            start = previous = n
    if start is not None:
        out.append((start, previous))
    return out


# clang-format 14 with no column limit splits a one-line enum and a chained conditional over
# lines whatever the options say; such a split alone is not held against a change.
KNOWN_SPLITS = [re.compile(r"\benum\b[^{;]*\{[^}]*\}"), re.compile(r"\?[^:;]*:[^;]*\?")]


def known_split(before, after):
    if len(before) != 1 or len(after) < 2:
        return False
    if "".join(before[0].split()) != "".join("".join(after).split()):
        return False
    return any(pattern.search(before[0]) for pattern in KNOWN_SPLITS)


def misformatted(root, path, lines):
    """Hunks "path:line" with the formatter's text for the changed lines, empty when formatted."""
    full = os.path.join(root, path)
    with open(full, encoding="utf-8", errors="surrogateescape") as f:
        original = f.read().splitlines(keepends=True)
    args = [FORMATTER, f"--assume-filename={full}"] + [f"--lines={a}:{b}" for a, b in ranges(lines)]
    with open(full, "rb") as f:
        result = subprocess.run(args, stdin=f, capture_output=True)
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
        print("not a git checkout: no change to check")
        return 0
    base = base_commit(root)
    if base is None:
        print("no earlier commit to compare with: no change to check")
        return 0
    styled = style_commit(root)
    allowed = None
    if styled:
        # Only lines written since the style are held to it, also those a merge brings in from
        # a branch that began before it.
        allowed = set(git(root, "rev-list", "--ancestry-path", f"{styled}..HEAD").stdout.split()) | {styled}
        if set(git(root, "rev-list", f"{base}..HEAD").stdout.split()) <= allowed:
            allowed = None  # every commit of the change came after the style: no line to set apart
    problems = []
    for path, lines in sorted(changed_lines(root, base).items()):
        if not os.path.isfile(os.path.join(root, path)):
            continue
        if allowed is not None:
            since = lines_since(root, path, allowed)
            lines = lines if since is None else lines & since
        if lines:
            problems += misformatted(root, path, lines)
    for problem in problems:
        print(problem)
    if problems:
        print(f"\n{len(problems)} changed place(s) not formatted; git clang-format-14 {base[:12]} formats them")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
