#!/usr/bin/env python3
"""Every folder links exactly what its sources include.

Reads the folder manifest CMake writes (tarvik-folders.txt in the build folder: one target a line,
tab-separated: target, kind, folder, direct links, sources, sees Qt) and the #include lines of every source.
Fails when
  - a source includes a header of another folder whose target its own target does not link,
  - a QML file imports a feature module (import Tarvik.<Name>) its module does not link, or
  - a library links a folder target none of its sources includes or imports.
A test program may also use what the library it tests links.

    check-folder-links.py <build-folder>/tarvik-folders.txt <source-root>
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
QML_IMPORT = re.compile(r'^\s*import\s+Tarvik\.(\w+)\b', re.MULTILINE)


def read_manifest(path):
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            name, kind, folder, links, sources = fields[:5]
            targets[name] = {
                "kind": kind,
                "folder": folder,
                "links": set(l for l in links.split(";") if l),
                "sources": [s for s in sources.split(";") if s],
                "qml": fields[0].startswith("tarvik_ui_"),
            }
    return targets


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    targets = read_manifest(sys.argv[1])
    root = os.path.realpath(sys.argv[2])
    include_roots = [os.path.join(root, "src"), os.path.join(root, "ui")]

    # The library that owns each folder; a test program owns no folder.
    owner = {t["folder"]: name for name, t in targets.items() if t["kind"] == "library"}
    # A test program is the test of the library of its own folder.
    tested = {name: owner.get(t["folder"]) for name, t in targets.items() if t["kind"] == "test"}

    def folder_of(header_path):
        for base in include_roots:
            if header_path.startswith(base + os.sep):
                return os.path.dirname(os.path.relpath(header_path, base))
        return None

    def resolve(source, include):
        candidates = [os.path.join(os.path.dirname(source), include)]
        candidates += [os.path.join(base, include) for base in include_roots]
        for c in candidates:
            if os.path.isfile(c):
                return os.path.realpath(c)
        return None

    def owner_of(folder):
        # A subfolder without a target of its own (tests/, crashdriver/) belongs to the nearest
        # folder above it that has one.
        while folder is not None:
            if folder in owner:
                return owner[folder]
            if not folder:
                return None
            folder = os.path.dirname(folder)
        return None


    problems = []
    reported = set()
    for name, t in sorted(targets.items()):
        allowed = set(t["links"])
        if t["kind"] == "test" and tested.get(name):
            allowed |= targets[tested[name]]["links"] | {tested[name]}
        own = owner_of(t["folder"]) if t["kind"] == "library" else tested.get(name)
        used = set()
        for source in t["sources"]:
            if not source.startswith(root + os.sep) or not os.path.isfile(source):
                continue
            with open(source, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if source.endswith(".qml"):
                for module in QML_IMPORT.findall(text):
                    imported = "tarvik_ui_" + module.lower()
                    if imported == name or imported not in targets:
                        continue
                    used.add(imported)
                    if imported not in t["links"] and (name, imported) not in reported:
                        reported.add((name, imported))
                        problems.append(
                            f"{os.path.relpath(source, root)}: imports Tarvik.{module}, "
                            f"which {name} does not link")
                continue
            for include in INCLUDE.findall(text):
                header = resolve(source, include)
                if header is None:
                    continue
                folder = folder_of(header)
                header_owner = owner_of(folder)
                if header_owner is None or header_owner in (name, own):
                    continue
                used.add(header_owner)
                if header_owner not in allowed and (name, header_owner) not in reported:
                    reported.add((name, header_owner))
                    problems.append(
                        f"{os.path.relpath(source, root)}: includes \"{include}\" of {header_owner}, "
                        f"which {name} does not link")
        if t["kind"] == "library":
            for link in sorted(t["links"]):
                # A module's plugin is never included; the module itself its QML imports or its
                # C++ includes, as any other library it links.
                if link.endswith("plugin"):
                    continue
                if link in targets and targets[link]["kind"] == "library" and link not in used:
                    problems.append(f"{name} links {link} but none of its sources includes it")

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include/link mismatches")
        return 1
    print(f"{len(targets)} targets link what they include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
