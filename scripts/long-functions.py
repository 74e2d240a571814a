#!/usr/bin/env python3
"""Lists the functions whose definition runs over a number of lines, longest first.

A brace-matching scan of the C++ sources (comments, strings and preprocessor lines blanked): a brace
block at namespace or class scope whose head ends in a parameter list (and perhaps qualifiers, a
trailing return type or a constructor's initializers) is a function; its length counts the lines
from its name to its closing brace. Lambdas and local classes count toward the function they sit in.
Usage: long-functions.py [--limit N] [--check] ROOT [FOLDER...]
With --check it fails when any function runs over the limit (default 150).
"""

import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("check_empty_catch", os.path.join(HERE, "check-empty-catch.py"))
_catch = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_catch)
blank_code = _catch.blank_code
sources = _catch.sources


def blank_preprocessor(code):
    """Blanks #-lines (with their continuations), keeping line breaks."""
    lines = code.split("\n")
    inside = False
    for i, line in enumerate(lines):
        if inside or line.lstrip().startswith("#"):
            inside = line.rstrip().endswith("\\")
            lines[i] = " " * len(line)
    return "\n".join(lines)


def strip_templates(head):
    """The head without its leading template<...> clauses and attributes."""
    head = head.strip()
    while True:
        head = re.sub(r"^(\[\[[^\]]*\]\]\s*)+", "", head)
        match = re.match(r"template\s*<", head)
        if not match:
            return head
        depth, j = 1, match.end()
        while j < len(head) and depth:
            depth += {"<": 1, ">": -1}.get(head[j], 0)
            j += 1
        head = head[j:].strip()


def top_level(head):
    """The head with every parenthesised part blanked, so only depth-0 text stays."""
    out, depth = [], 0
    for c in head:
        if c == ")":
            depth = max(0, depth - 1)
        out.append(c if depth == 0 else " ")
        if c == "(":
            depth += 1
    return "".join(out)


def function_name(head):
    """The qualified name before the parameter list."""
    flat = top_level(head)
    first = head.find("(")
    while first >= 0:
        before = head[:first].rstrip()
        match = re.search(r"((?:[\w~]+\s*(?:<[^()]*>)?\s*::\s*)*(?:operator\s*\S+|~?\w+))$", before)
        if match and match.group(1) not in {"alignas", "decltype", "__attribute__"}:
            return re.sub(r"\s+", "", match.group(1))
        first = head.find("(", first + 1)
    return flat.split()[-1] if flat.split() else "?"


def body_start(code, head_start, opening):
    """The brace that opens the body when a constructor's initializers may hold braces themselves."""
    flat = top_level(code[head_start:opening])
    close = flat.rfind(")")
    if close < 0:
        # No parameter list yet: the brace belongs to a member initializer like `a{1}`.
        return None
    tail = code[head_start + close + 1:opening]
    if not re.search(r"(?<!:):(?!:)", tail):
        return opening
    # In an initializer list, a brace right after a member name (itself after ':' or ',') initializes it.
    if re.search(r"[:,]\s*[\w:<>]+\s*$", code[head_start:opening]) and not re.search(r"\)\s*$", code[head_start:opening]):
        return None
    return opening


def long_functions(text, limit):
    # Character prefixes (u'@') would read as digit separators; blank them, keeping offsets.
    text = re.sub(r"\b(u8|[uUL])(?=['\"])", lambda m: " " * len(m.group(1)), text)
    code = blank_preprocessor(blank_code(text)[0])
    found = []
    scopes = []  # True where a brace opened a namespace or class scope
    head_start = 0
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c in ";":
            head_start = i + 1
        elif c == "}":
            if scopes:
                scopes.pop()
            head_start = i + 1
        elif c == "{":
            head = strip_templates(code[head_start:i])
            flat = top_level(head)
            # A macro without a semicolon (Q_OBJECT, Q_IMPORT_QML_PLUGIN(...)) may lead the head.
            if re.search(r"\bnamespace\b", flat) or re.match(r"extern\b", head) or re.search(
                    r"(^|[\s)])(class|struct|union|enum)\b[^()]*$", flat):
                scopes.append(True)
                head_start = i + 1
            elif re.search(r"(?<![=!<>])=(?!=)", flat) and not re.search(r"\boperator\s*\S*=", flat) or ")" not in flat:
                i = skip_block(code, i)
                continue
            elif body_start(code, head_start, i) is None:
                i = skip_block(code, i)
                continue
            else:
                end = skip_block(code, i)
                name = function_name(head)
                lead = len(code[head_start:i]) - len(code[head_start:i].lstrip())
                name_at = code.find(name.split("::")[-1].split("<")[0], head_start + lead, i)
                first = code.count("\n", 0, name_at if name_at >= 0 else i) + 1
                last = code.count("\n", 0, end - 1) + 1
                if last - first + 1 > limit:
                    found.append((last - first + 1, first, name))
                head_start = end
                i = end
                continue
        i += 1
    return found


def skip_block(code, opening):
    """The index just past the brace closing the one at `opening`."""
    depth, k = 1, opening + 1
    while k < len(code) and depth:
        depth += {"{": 1, "}": -1}.get(code[k], 0)
        k += 1
    return k


def main(argv):
    args = argv[1:]
    limit, check = 150, False
    while args and args[0].startswith("--"):
        flag = args.pop(0)
        if flag == "--limit" and args:
            limit = int(args.pop(0))
        elif flag == "--check":
            check = True
        else:
            print(__doc__.strip(), file=sys.stderr)
            return 2
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, folders = args[0], args[1:] or ["."]
    rows = []
    for path in sources(root, folders):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for length, line, name in long_functions(text, limit):
            rows.append((length, f"{os.path.relpath(path, root)}:{line}", name))
    rows.sort(key=lambda row: (-row[0], row[1]))
    for length, where, name in rows:
        print(f"{length:5d}  {where}  {name}")
    if check and rows:
        print(f"{len(rows)} function(s) over {limit} lines: split them by step, each step named", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
