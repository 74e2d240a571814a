#!/usr/bin/env python3
"""Groups a test program's sources into unity batches whose files define no name twice.

    unity-groups.py <batch-size> <source>...

Prints one line per source, "<group number>\t<source>". A unity batch compiles its files as one
unit, so two files that each define a helper of the same name in an anonymous namespace (or a
static one, or a macro) cannot share one; such files go to different groups. The names are read
roughly from the text (declarations at namespace scope, type and namespace aliases with what
they name, #define); a name read where there is none only makes a group smaller. Files are placed in their order, each in the first group with room and no clash.
"""

import os
import re
import sys

MACRO_LINE = re.compile(r"^[ \t]*(?!(?:TEST|TYPED_TEST|INSTANTIATE|REGISTER_TYPED_TEST)\w*\()([A-Z][A-Z0-9_]*)\(\s*(\w+)[^;{}\n]*\)[ \t]*$", re.M)
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignas", "static_assert"}


def without_comments_and_literals(text):
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return text


def declared_name(statement):
    """The name a statement at namespace scope declares, with what an alias stands for; else None."""
    s = re.sub(r"\s+", " ", statement).strip()
    s = re.sub(r"^template ?<.*?> ?", "", s)
    if not s or s.startswith(("using namespace", "TEST", "INSTANTIATE", "TYPED_TEST", "Q_", "static_assert")):
        return None
    m = re.match(r"namespace (\w+) ?= ?(.+)$", s)
    if m:
        return f"{m.group(1)}={m.group(2)}"
    m = re.match(r"using (\w+) ?= ?(.+)$", s)
    if m:
        return f"{m.group(1)}={m.group(2)}"
    m = re.match(r"using ([\w:]+)$", s)
    if m:
        return m.group(1).rsplit("::", 1)[-1] + "=" + m.group(1)
    m = re.match(r"(?:[\w:]+ )*?(?:struct|class|union|enum(?: class| struct)?) (\w+)", s)
    if m:
        return m.group(1)
    before_value = s.split("=", 1)[0]
    if "(" not in before_value:
        m = re.search(r"(\w+) ?(?:\[[^\]]*\])? ?$", before_value)
        return m.group(1) if m and not qualified(before_value, m.start(1)) else None
    m = re.match(r"[^(]*?\b(operator ?[^ (]+|\w+) ?\(", s)
    if m and m.group(1) not in KEYWORDS and not qualified(s, m.start(1)):
        return m.group(1)
    return None


def qualified(statement, at):
    """Whether the name at `at` is written as a member (Type::name): it defines what its class
    declared, so files of one unit may each define a member of that name."""
    return statement[:at].rstrip().endswith("::")


def names_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = without_comments_and_literals(f.read())
    names = {"#" + m.group(1) for m in re.finditer(r"^\s*#\s*define\s+(\w+)", text, re.M)}
    text = "\n".join(line for line in text.split("\n") if not line.lstrip().startswith("#"))
    # A macro called on a line of its own without a semicolon (Q_LOGGING_CATEGORY(name, ...)) would
    # join the next statement and hide a namespace it opens; the name it defines is its first
    # argument.
    for m in MACRO_LINE.finditer(text):
        names.add(m.group(2))
    text = MACRO_LINE.sub("", text)
    scopes = []  # "anon", "namespace" or "other" for each open brace
    statement = ""
    for token in re.finditer(r"[{};]|[^{};]+", text):
        t = token.group(0)
        if t in "{;":
            head = statement.strip()
            at_namespace_scope = all(k != "other" for k in scopes)
            opens_namespace = t == "{" and re.fullmatch(r"(inline )?namespace( [\w:]+)?|extern \"\"", head)
            if at_namespace_scope and not opens_namespace and head:
                # Any namespace scope: a type or alias of the same name in a named namespace of two
                # files is as much a redefinition in one unit as one in an anonymous namespace.
                name = declared_name(head)
                if name:
                    names.add(name)
            if t == "{":
                scopes.append("anon" if head == "namespace" else "namespace" if opens_namespace else "other")
            statement = ""
        elif t == "}":
            if scopes:
                scopes.pop()
            statement = ""
        else:
            statement += t
    return names


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
NESTED_NAMESPACE = re.compile(r"\bnamespace\s+(?:\w+::)+(\w+)\s*\{|\bnamespace\s+\w+\s*\{\s*namespace\s+(\w+)\s*\{")
_opened = {}


def resolve(include, source):
    """The project file an #include "..." names: beside the source or under a folder above it."""
    folder = os.path.dirname(source)
    while True:
        candidate = os.path.join(folder, include)
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
        parent = os.path.dirname(folder)
        if parent == folder:
            return None
        folder = parent


def nested_namespaces(path, seen=None):
    """Namespaces opened inside another one (tarvik::testing) by a file or the project headers it includes."""
    if path in _opened:
        return _opened[path]
    seen = seen or set()
    seen.add(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    found = {a or b for a, b in NESTED_NAMESPACE.findall(without_comments_and_literals(text))}
    for include in INCLUDE.findall(text):
        header = resolve(include, path)
        if header and header not in seen:
            found |= nested_namespaces(header, seen)
    _opened[path] = found
    return found


_header_uses = {}


def header_uses(path, seen=None):
    """Unqualified n:: written by the project headers a file includes, at any depth.

    Such a header means the outer n (GoogleTest's testing::TempDir), and reads another one once a
    file before it in the unit has opened tarvik::n, even when its own file opens n only later.
    """
    if path in _header_uses:
        return _header_uses[path]
    seen = seen or set()
    seen.add(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    found = set()
    for include in INCLUDE.findall(text):
        header = resolve(include, path)
        if header and header not in seen:
            with open(header, encoding="utf-8", errors="replace") as f:
                body = without_comments_and_literals(f.read())
            # Only a header of the app's namespace reads another n:: once tarvik::n is open.
            if re.search(r"\bnamespace\s+tarvik\b", body):
                found |= {m.group(1) for m in re.finditer(r"(?<![:\w])(\w+)\s*::", body)}
            found |= header_uses(header, seen)
    _header_uses[path] = found
    return found


def namespace_names(path):
    """"opens:<n>" for a nested namespace the unit declares, "uses:<n>" for an unqualified n:: it writes.

    In one unit, testing:: written inside namespace tarvik means tarvik::testing once any file of the
    unit has declared it, and no longer GoogleTest's ::testing.
    """
    with open(path, encoding="utf-8", errors="replace") as f:
        text = without_comments_and_literals(f.read())
    opened = nested_namespaces(path)
    used = {m.group(1) for m in re.finditer(r"(?<![:\w])(\w+)\s*::", text)}
    used = {n for n in used if n not in opened} | {n for n in header_uses(path) if n in ("testing",)}
    return {"opens:" + n for n in opened} | {"uses:" + n for n in used}


def clashes(a, b):
    """Two name sets clash on a name both define, an alias both define for different things, or a
    namespace one declares nested where the other means the outer one of that name."""
    for x, y in ((a, b), (b, a)):
        if any(n.startswith("opens:") and "uses:" + n[6:] in y for n in x):
            return True
    plain_a = {n.split("=", 1)[0]: n for n in a if not n.startswith(("opens:", "uses:"))}
    for n in b:
        if n.startswith(("opens:", "uses:")):
            continue
        key = n.split("=", 1)[0]
        if key in plain_a and plain_a[key] != n:
            return True
        if key in plain_a and "=" not in n:
            return True
    return False


def main():
    size = int(sys.argv[1])
    groups = []  # [names, count]
    for source in sys.argv[2:]:
        names = names_of(source) | namespace_names(source)
        for number, group in enumerate(groups):
            if group[1] < size and not clashes(group[0], names):
                group[0] |= names
                group[1] += 1
                break
        else:
            groups.append([set(names), 1])
            number = len(groups) - 1
        print(f"{number}\t{source}")


if __name__ == "__main__":
    main()
