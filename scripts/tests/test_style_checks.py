#!/usr/bin/env python3
"""The style checks on small trees of their own: formatting, qmllint, silent catches, long functions."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(SCRIPTS)
QMLLINT = "/usr/lib/qt6/bin/qmllint"


def write(folder, name, text):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text))
    return path


def run(*args, env=None, cwd=None):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True, env=env, cwd=cwd)


def missing(tool):
    if os.environ.get("CI") == "true":
        raise AssertionError(f"{tool} is not installed")
    raise unittest.SkipTest(f"{tool} is not installed")


FORMATTED = """\
#include "a/Thing.h"

namespace tarvik {

int twice(int x)
{
    return 2 * x;
}

} // namespace tarvik
"""


class WholeTree(unittest.TestCase):
    """Every C++ source of the tree is held to its .clang-format, whenever it was written."""

    def setUp(self):
        if not shutil.which("git"):
            missing("git")
        if not shutil.which("clang-format-14"):
            missing("clang-format-14")
        self.repo = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.repo)
        self.git("init", "-q", "-b", "main")
        self.git("config", "user.email", "dev@example.com")
        self.git("config", "user.name", "dev")
        shutil.copy(os.path.join(ROOT, ".clang-format"), os.path.join(self.repo, ".clang-format"))
        write(self.repo, "src/Old.cpp", FORMATTED)
        write(self.repo, ".gitignore", "build/\n")
        self.git("add", "-A")
        self.git("commit", "-q", "-m", "the style")

    def git(self, *args):
        result = subprocess.run(["git", "-C", self.repo, *args], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def check(self):
        return run(os.path.join(SCRIPTS, "check-format.py"), self.repo)

    def test_files_of_the_tree(self):
        cases = [
            ("a formatted tree", None, None, 0),
            ("a misformatted committed file", "src/Old.cpp", FORMATTED.replace("return 2 * x;", "return 2*x;"), 1),
            ("a misformatted new file", "src/New.cpp", FORMATTED.replace("int twice(int x)\n{", "int twice(int x) {"), 1),
            ("a formatted new file", "src/New.cpp", FORMATTED, 0),
            ("a one-line enum", "src/Kind.h", "enum class Kind { one, two, three };\n", 0),
            ("a text file", "docs/notes.txt", "int  x ;\n", 0),
            ("an ignored file", "build/Gen.cpp", "int  x ;\n", 0),
        ]
        for name, path, text, code in cases:
            with self.subTest(name):
                self.git("checkout", "-q", "--", ".")
                self.git("clean", "-q", "-fd")
                if path:
                    write(self.repo, path, text)
                result = self.check()
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                if code:
                    self.assertIn(path + ":", result.stdout)


class SilentCatches(unittest.TestCase):
    def test_catch_blocks(self):
        cases = [
            ("an empty body", "try { f(); } catch (...) {}\n", 1),
            ("an empty body over lines", "try {\n    f();\n} catch (const std::exception&) {\n}\n", 1),
            ("a kind inside", "try { f(); } catch (...) {\n    // fallback: the file may be gone already\n}\n", 0),
            ("a kind on the catch line", "try { f(); } catch (...) { // cancelled: on purpose\n}\n", 0),
            ("a kind in a block comment", "try { f(); } catch (...) { /* released: nothing to undo */ }\n", 0),
            ("a comment of no kind", "try { f(); } catch (...) {\n    // best effort\n}\n", 1),
            ("a kind not at the start", "try { f(); } catch (...) {\n    // best effort, a fallback: none\n}\n", 1),
            ("an unknown kind", "try { f(); } catch (...) {\n    // ignored: not needed\n}\n", 1),
            ("a kind with no reason", "try { f(); } catch (...) {\n    // reported:\n}\n", 1),
            ("a comment before the catch", "// cancelled: on purpose\ntry { f(); } catch (...) {\n}\n", 1),
            ("a body that reports", "try { f(); } catch (const std::exception& e) { note(e); }\n", 0),
            ("a catch inside a text", 'const char* t = "catch (...) {}";\nauto r = R"(catch (x) {})";\n', 0),
            ("a nested empty handler", "try { try { f(); } catch (int) { g(); } } catch (...) {\n}\n", 1),
            ("a bare fallback", "try { f(); } catch (...) {\n    return 0;\n}\n", 1),
            ("a bare co_return", "try { f(); } catch (const CancellationError&) { co_return; }\n", 1),
            ("a bare default kept", "try { f(); } catch (const Error&) { found = false; }\n", 1),
            ("a bare break", "for (;;) try { f(); } catch (...) { break; }\n", 1),
            ("a fallback with its kind", "try { f(); } catch (...) {\n    // fallback: none stored yet\n    return 0;\n}\n", 0),
            ("a fallback that returns the caught text", "try { f(); } catch (const Error& e) { return e.description(); }\n", 0),
            ("a fallback that hands on the exception", "try { f(); } catch (...) { return fail(std::current_exception()); }\n", 0),
            ("a fallback after a note", "try { f(); } catch (...) {\n    note();\n    return 0;\n}\n", 0),
        ]
        for name, text, code in cases:
            with self.subTest(name):
                folder = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, folder)
                write(folder, "src/Case.cpp", text)
                result = run(os.path.join(SCRIPTS, "check-empty-catch.py"), folder, "src")
                self.assertEqual(result.returncode, code, result.stdout)
                if code:
                    self.assertIn("src/Case.cpp:", result.stdout)


class LongFunctions(unittest.TestCase):
    def test_lengths_and_names(self):
        body = "".join(f"    x += {i};\n" for i in range(5))
        cases = [
            ("a free function", "int f(int x)\n{\n" + body + "    return x;\n}\n", ["9", "f"]),
            ("a member with initializer braces", "A::A(int x)\n    : a {x}, b(x)\n{\n" + body + "}\n", ["9", "A::A"]),
            ("braces in character and string literals", "void g()\n{\n    c = u'{';\n    t = \"}}\";\n" + body + "}\n", ["10", "g"]),
            ("a macro without a semicolon before a namespace",
             "Q_IMPORT_PLUGIN(P)\nnamespace n {\nvoid h()\n{\n" + body + "}\n}\n", ["8", "h"]),
            ("an initializer is no function", "int table[] = {\n" + body.replace(";", ",") + "};\n", None),
            ("a class body is no function", "struct S {\n" + body.replace("x +=", "int y") + "};\n", None),
            ("a short function", "int k() { return 1; }\n", None),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                folder = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, folder)
                write(folder, "src/Case.cpp", text)
                result = run(os.path.join(SCRIPTS, "long-functions.py"), "--limit", "6", "--check", folder, "src")
                if expected is None:
                    self.assertEqual((result.returncode, result.stdout), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertEqual(result.stdout.split()[0::2], [expected[0], expected[1]], result.stdout)


class QmlLint(unittest.TestCase):
    def setUp(self):
        if not os.access(QMLLINT, os.X_OK):
            missing("qmllint")
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.source = os.path.join(self.folder, "source")
        self.build = os.path.join(self.folder, "build")
        self.known = os.path.join(self.folder, "known.txt")

    def module(self, folder, uri, files):
        write(self.source, f"{folder}/CMakeLists.txt",
              f"qt_add_qml_module(t_{folder.replace('/', '_')}\n  URI {uri}\n  VERSION 1.0\n  QML_FILES {' '.join(files)}\n)\n")
        qmldir = f"module {uri}\n" + "".join(f"{os.path.splitext(n)[0]} 1.0 {n}\n" for n in files)
        write(self.build, f"{folder}/qmldir", qmldir)
        for name, text in files.items():
            write(self.source, f"{folder}/{name}", text)

    def lint(self, known):
        with open(self.known, "w", encoding="utf-8") as f:
            f.write("# known\n" + "".join(line + "\n" for line in known))
        return run(os.path.join(SCRIPTS, "check-qmllint.py"), self.source, self.build, self.known)

    CLEAN = "import QtQml\nQtObject {\n    property int size: 2\n}\n"
    UNQUALIFIED = "import QtQml\nQtObject {\n    property int size: nowhere\n}\n"

    def test_known_and_new_warnings(self):
        self.module("ui/One", "Fixture.One", {"Clean.qml": self.CLEAN, "Loose.qml": self.UNQUALIFIED})
        first = self.lint([])
        self.assertEqual(first.returncode, 1, first.stdout + first.stderr)
        self.assertIn("new qmllint warning in Loose.qml: Unqualified access", first.stdout)
        self.assertEqual(self.lint(["Loose.qml\tUnqualified access"]).returncode, 0)

    def test_a_moved_file_keeps_its_known_warning(self):
        self.module("ui/Two", "Fixture.Two", {"Loose.qml": self.UNQUALIFIED})
        result = self.lint(["Loose.qml\tUnqualified access"])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("1 QML modules", result.stdout)

    def test_a_module_made_through_a_helper_function_is_found_by_its_qmldir(self):
        self.module("ui/One", "Fixture.One", {"Clean.qml": self.CLEAN})
        write(self.build, "ui/Two/qmldir", "module Fixture.Two\nLoose 1.0 Loose.qml\n")
        write(self.source, "ui/Two/Loose.qml", self.UNQUALIFIED)
        write(self.source, "ui/Two/CMakeLists.txt", "tarvik_qml_module(Fixture.Two)\n")
        result = self.lint([])
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("2 QML modules", result.stdout)
        self.assertIn("new qmllint warning in Loose.qml", result.stdout)

    def test_a_second_warning_of_the_same_kind_is_new(self):
        twice = "import QtQml\nQtObject {\n    property int size: nowhere\n    property int more: elsewhere\n}\n"
        self.module("ui/One", "Fixture.One", {"Loose.qml": twice})
        self.assertEqual(self.lint(["Loose.qml\tUnqualified access"]).returncode, 1)
        self.assertEqual(self.lint(["Loose.qml\tUnqualified access"] * 2).returncode, 0)

    def test_the_installed_qts_own_missing_type_files_are_not_ours(self):
        # Debian's Qt5Compat lacks the type file of the private module its effects import.
        effects = "import QtQuick\nimport Qt5Compat.GraphicalEffects\nItem {\n    property int size: 2\n}\n"
        self.module("ui/One", "Fixture.One", {"Blurred.qml": effects})
        result = self.lint([])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.module("ui/One", "Fixture.One", {"Blurred.qml": effects.replace("2", "nowhere")})
        self.assertIn("new qmllint warning in Blurred.qml: Unqualified access", self.lint([]).stdout)


if __name__ == "__main__":
    unittest.main()
