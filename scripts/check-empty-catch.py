#!/usr/bin/env python3
"""Fails on a catch block that drops what it caught without a word.

A handler whose body is empty, or only a fallback (one return, co_return, break, continue or
assignment that names neither the caught value nor std::current_exception), must say in a
comment which kind of rightful silence it is (a comment inside the braces, or one after the
opening brace on the catch line, that starts with a kind of KINDS and a colon:
"// cancelled: on purpose, nothing failed."); otherwise it reports what failed or turns it into
the rider's failure text. The kinds are the ones docs/conventions.md names.
Usage: check-empty-catch.py ROOT [FOLDER...]
"""

import os
import re
import sys

SOURCES = (".cpp", ".h", ".hpp", ".cc")
SKIPPED = {"build", ".git", "node_modules", "third_party"}

# The kinds of silence that are right, as docs/conventions.md names them.
KINDS = ("cancelled", "fallback", "reported", "noting", "released", "forked")
KIND = re.compile(r"^(//|/\*)\s*(%s):\s*\S" % "|".join(KINDS))


def blank_code(text):
    """The text with string and character literals blanked, and each comment's span recorded."""
    out = []
    comments = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            comments.append((i, end))
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            comments.append((i, end))
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            match = re.match(r'R"([^(\s]*)\(', text[i:])
            if not match:
                out.append(c)
                i += 1
                continue
            close = ")" + match.group(1) + '"'
            end = text.find(close, i + match.end())
            end = n if end < 0 else end + len(close)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            end = min(j + 1, n)
            out.append(" " * (end - i))
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out), comments


# A body that goes on with a default: one jump or one assignment.
FALLBACK = re.compile(r"^\s*((co_)?return\b[^;]*;|break\s*;|continue\s*;|[\w.>-]+\s*=[^;()]*;)\s*$")


def names_what_it_caught(declaration, body):
    """The body uses the caught value (by its name) or the current exception."""
    if "current_exception" in body:
        return True
    name = re.search(r"[\s&*](\w+)\s*$", declaration.strip())
    return declaration.strip() != "..." and bool(name) and re.search(r"\b%s\b" % name.group(1), body) is not None


def silent_catches(text):
    """Line numbers of the catch blocks with an empty or fallback-only body and no comment naming
    the kind of silence."""
    code, comments = blank_code(text)
    found = []
    for match in re.finditer(r"\bcatch\s*\(", code):
        depth, j = 1, match.end()
        while j < len(code) and depth:
            depth += {"(": 1, ")": -1}.get(code[j], 0)
            j += 1
        brace = re.compile(r"\s*\{").match(code, j)
        if not brace:
            continue
        opening = brace.end() - 1
        depth, k = 1, opening + 1
        while k < len(code) and depth:
            depth += {"{": 1, "}": -1}.get(code[k], 0)
            k += 1
        closing = k - 1
        body = code[opening + 1:closing]
        if body.strip() and (not FALLBACK.match(body) or names_what_it_caught(code[match.end():j - 1], body)):
            continue
        line_end = code.find("\n", opening)
        line_end = len(code) if line_end < 0 else line_end
        said = any(KIND.match(text[start:end]) for start, end in comments
                   if (start < closing and end > opening) or opening < start <= line_end)
        if not said:
            found.append(code.count("\n", 0, match.start()) + 1)
    return found


def sources(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        if os.path.isfile(top):
            yield top
            continue
        for base, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED and not d.startswith("build"))
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.join(base, name)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    folders = argv[2:] or ["."]
    failures = []
    for path in sources(root, folders):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for line in silent_catches(text):
            failures.append(f"{os.path.relpath(path, root)}:{line}")
    for failure in failures:
        print(f"{failure}: a catch block drops what it caught without a word (an empty body or a bare "
              "fallback): report it to the support log, turn it into the failure text, or say in a comment "
              "which kind of silence is right, starting with one of: " + ", ".join(k + ":" for k in KINDS))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
