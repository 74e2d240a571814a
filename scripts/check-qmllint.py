#!/usr/bin/env python3
"""qmllint over every QML module of the tree; fails on a warning that is not listed as known.

Modules are found by scanning the CMake files for qt_add_qml_module and tarvik_ui_module and the
build for the qmldir files it wrote; each is linted against the modules the build wrote (their qmldir and type
information). A known warning is one line
"<file name>\t<message>" of the known list, keyed by the file's base name so that a file moving
to another module keeps its known warnings; a line listed n times allows n such warnings.
Usage: check-qmllint.py SOURCE BUILD KNOWN [--write]   (--write rewrites KNOWN from what is found)
"""

import collections
import json
import os
import re
import subprocess
import sys
import tempfile

QMLLINT = os.environ.get("TARVIK_QMLLINT", "/usr/lib/qt6/bin/qmllint")
QTPATHS = os.path.join(os.path.dirname(QMLLINT), "qtpaths6")


def qt_qml_dir():
    """Qt's own QML modules: TARVIK_QT_QML_DIR, else where qtpaths says, else Debian's place."""
    if os.environ.get("TARVIK_QT_QML_DIR"):
        return os.environ["TARVIK_QT_QML_DIR"]
    if os.access(QTPATHS, os.X_OK):
        answer = subprocess.run([QTPATHS, "--query", "QT_INSTALL_QML"], capture_output=True, text=True)
        if answer.returncode == 0 and answer.stdout.strip():
            return answer.stdout.strip()
    return "/usr/lib/x86_64-linux-gnu/qt6/qml"
SKIPPED = {".git", "node_modules"}


def modules(source, build):
    """(URI, source folder, build folder) of every qt_add_qml_module and tarvik_ui_module call in the tree."""
    found = []
    for base, dirs, files in os.walk(source):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED and not d.startswith("build"))
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(base, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        relative = os.path.relpath(base, source)
        for call in re.finditer(r"qt_add_qml_module\s*\(([^)]*)\)", text):
            uri = re.search(r"\bURI\s+([\w.]+)", call.group(1))
            if uri:
                found.append((uri.group(1), base, os.path.normpath(os.path.join(build, relative))))
        # A feature module (tarvik_ui_module(<Name> ...)) is Tarvik.<Name>.
        for call in re.finditer(r"tarvik_ui_module\s*\(\s*(\w+)", text):
            found.append(("Tarvik." + call.group(1), base, os.path.normpath(os.path.join(build, relative))))
    return found


def built_modules(source, build, known):
    """Modules the build wrote that no CMake call named plainly (made through a helper function)."""
    found = []
    seen = {uri for uri, _, _ in known}
    for base, dirs, files in os.walk(build):
        dirs[:] = sorted(d for d in dirs if d != "CMakeFiles" and not d.startswith((".", "test-")))
        if "qmldir" not in files:
            continue
        with open(os.path.join(base, "qmldir"), encoding="utf-8") as f:
            words = f.readline().split()
        if len(words) == 2 and words[0] == "module" and words[1] not in seen:
            seen.add(words[1])
            found.append((words[1], os.path.join(source, os.path.relpath(base, build)), base))
    return found


def module_files(source_folder, build_folder):
    """The module's QML files as its qmldir names them, in the source tree where they are."""
    files = []
    with open(os.path.join(build_folder, "qmldir"), encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[-1].endswith(".qml"):
                in_source = os.path.join(source_folder, words[-1])
                files.append(in_source if os.path.isfile(in_source) else os.path.join(build_folder, words[-1]))
    return sorted(set(files))


def of_installed_qt(message, qt_qml):
    """A warning about a module of the installed Qt itself: Debian's Qt5Compat ships no type file
    for the private module its graphical effects import, which no QML of ours can mend."""
    missing = "QML types file does not exist: "
    if message.startswith(missing):
        return os.path.realpath(message[len(missing):]).startswith(os.path.realpath(qt_qml) + os.sep)
    importing = re.fullmatch(r'Warnings occurred while importing module "([\w.]+)":', message)
    return bool(importing) and os.path.isdir(os.path.join(qt_qml, *importing.group(1).split(".")))


def lint(found):
    """Counter of "<file name>\t<message>" over every module."""
    warnings = collections.Counter()
    qt_qml = qt_qml_dir()
    with tempfile.TemporaryDirectory() as imports:
        # The build writes each module in its CMake folder; qmllint finds a module by its URI.
        for uri, _, build_folder in found:
            target = os.path.join(imports, *uri.split("."))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            os.symlink(build_folder, target)
        for uri, source_folder, build_folder in found:
            files = module_files(source_folder, build_folder)
            if not files:
                continue
            report = os.path.join(imports, "report.json")
            subprocess.run([QMLLINT, "--bare", "-I", imports, "-I", qt_qml, "--json", report, *files],
                           capture_output=True, text=True)
            with open(report, encoding="utf-8") as f:
                for entry in json.load(f).get("files", []):
                    name = os.path.basename(entry["filename"])
                    for warning in entry.get("warnings", []):
                        if warning.get("type") in ("warning", "critical"):
                            message = " ".join(warning["message"].split())
                            if not of_installed_qt(message, qt_qml):
                                warnings[f"{name}\t{message}"] += 1
    return warnings


def read_known(path):
    known = collections.Counter()
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line and not line.startswith("#"):
                    known[line] += 1
    return known


def main(argv):
    args = [a for a in argv[1:] if a != "--write"]
    if len(args) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, build, known_path = (os.path.abspath(a) for a in args)
    if not os.access(QMLLINT, os.X_OK):
        print(f"{QMLLINT} is not installed (scripts/install-deps.sh installs it)", file=sys.stderr)
        return 1 if os.environ.get("CI") == "true" else 77
    found = modules(source, build)
    found += built_modules(source, build, found)
    missing = [uri for uri, _, b in found if not os.path.isfile(os.path.join(b, "qmldir"))]
    if missing:
        print("not built yet (no qmldir): " + ", ".join(missing), file=sys.stderr)
        return 1
    warnings = lint(found)
    if "--write" in argv:
        with open(known_path, "w", encoding="utf-8") as f:
            f.write("# qmllint warnings known today: \"<file name>\\t<message>\", one line per warning.\n")
            f.write("# Mend one and take its line out; scripts/check-qmllint.py --write rewrites the list.\n")
            for key in sorted(warnings.elements()):
                f.write(key + "\n")
        print(f"{sum(warnings.values())} warnings written to {known_path}")
        return 0
    known = read_known(known_path)
    new = warnings - known
    gone = known - warnings
    print(f"{len(found)} QML modules, {sum(warnings.values())} warnings, {sum(known.values())} known")
    if gone:
        print(f"{sum(gone.values())} known warnings no longer seen; their lines may go from the list")
    for key, count in sorted(new.items()):
        name, message = key.split("\t", 1)
        print(f"new qmllint warning in {name}: {message}" + (f" (x{count})" if count > 1 else ""))
    return 1 if new else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
