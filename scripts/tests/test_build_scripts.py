#!/usr/bin/env python3
"""The build's own scripts: unity grouping, the batched header check, the build-cost report, the
include and import check of the folders' links and the way `make run` signs a computer in."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write(folder, name, text):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text))
    return path


def run(*args, cwd=None):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True, cwd=cwd)


class FolderLinks(unittest.TestCase):
    """Feature modules link what their QML imports, and link no module they neither import nor
    include."""

    def check(self, links, qml, cpp=""):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        sources = [write(root, "ui/Clubs/DeskClubs.qml", qml), write(root, "ui/Clubs/DeskClubsLogic.cpp", cpp)]
        write(root, "ui/Events/DeskEventCard.qml", "import QtQuick\nItem {}\n")
        events = write(root, "ui/Events/DeskEvents.h", "#pragma once\n")
        manifest = "\n".join([
            "\t".join(["tarvik_ui_clubs", "library", "Clubs", ";".join(links), ";".join(sources), "1"]),
            "\t".join(["tarvik_ui_events", "library", "Events", "", events, "1"]),
        ]) + "\n"
        path = write(root, "build/tarvik-folders.txt", manifest)
        return run(os.path.join(SCRIPTS, "check-folder-links.py"), path, root)

    def test_cases(self):
        imports = "import QtQuick\nimport Tarvik.Events\nItem {}\n"
        plain = "import QtQuick\nItem {}\n"
        cases = [
            ("an import it links", ["tarvik_ui_events"], imports, "", 0, None),
            ("an import it does not link", [], imports, "", 1, "imports Tarvik.Events, which tarvik_ui_clubs does not link"),
            ("a module linked for its C++", ["tarvik_ui_events"], plain, '#include "Events/DeskEvents.h"\n', 0, None),
            ("a module linked for nothing", ["tarvik_ui_events"], plain, "", 1, "tarvik_ui_clubs links tarvik_ui_events but none"),
            ("a plugin linked", ["tarvik_ui_eventsplugin"], plain, "", 0, None),
        ]
        for name, links, qml, cpp, code, text in cases:
            with self.subTest(name):
                result = self.check(links, qml, cpp)
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                if text:
                    self.assertIn(text, result.stdout)


class UnityGroups(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def groups(self, size, files):
        paths = [write(self.folder, name, text) for name, text in files]
        result = run(os.path.join(SCRIPTS, "unity-groups.py"), str(size), *paths)
        self.assertEqual(result.returncode, 0, result.stderr)
        found = {}
        for line in result.stdout.splitlines():
            number, path = line.split("\t")
            found[os.path.basename(path)] = int(number)
        self.assertEqual(sorted(found), sorted(name for name, _ in files))
        return found

    def test_files_apart_or_together(self):
        cases = [
            ("the same helper in two anonymous namespaces",
             "namespace {\nint helper() { return 1; }\n}\n", "namespace {\nint helper() { return 2; }\n}\n", False),
            ("the same fixture class",
             "namespace {\nclass Fixture : public ::testing::Test {};\n}\n",
             "namespace {\nstruct Fixture {};\n}\n", False),
            ("the same macro", "#define CHECK_IT(x) x\n", "#define CHECK_IT(x) (x)\n", False),
            ("a static function", "static void step() {}\n", "static void step() {}\n", False),
            ("one alias for the same type", "namespace {\nusing Phase = A::Phase;\n}\n",
             "namespace {\nusing Phase = A::Phase;\n}\n", True),
            ("one alias for different types", "namespace {\nusing Kind = A::Kind;\n}\n",
             "namespace {\nusing Kind = B::Kind;\n}\n", False),
            ("a nested testing namespace and GoogleTest's",
             "namespace tarvik::testing {\nint x;\n}\n",
             "namespace tarvik {\nclass P : public testing::TestWithParam<int> {};\n}\n", False),
            ("different helpers", "namespace {\nint one() { return 1; }\n}\n",
             "namespace {\nint two() { return 2; }\n}\n", True),
            ("members of the same name in two classes", "void Left::update() {}\nint Left::count = 0;\n",
             "void Right::update() {}\nint Right::count = 1;\n", True),
            ("a class and its constructor defined in another file", "struct Model { Model(); };\n",
             "Model::Model() {}\n", True),
            ("a helper after a macro line without a semicolon",
             "namespace a {\nQ_LOGGING_CATEGORY(oneLog, \"a\")\nnamespace {\nint whole() { return 1; }\n}\n}\n",
             "namespace a {\nnamespace {\nlong whole() { return 2; }\n}\n}\n", False),
            ("names inside function bodies", "TEST(A, B)\n{\n    int value = 1;\n}\n",
             "TEST(A, C)\n{\n    int value = 2;\n}\n", True),
        ]
        for title, first, second, together in cases:
            with self.subTest(title):
                found = self.groups(8, [("FirstTest.cpp", first), ("SecondTest.cpp", second)])
                self.assertEqual(found["FirstTest.cpp"] == found["SecondTest.cpp"], together)

    def test_nested_namespace_seen_through_a_project_header(self):
        write(self.folder, "testing/Helpers.h", "#pragma once\nnamespace tarvik::testing {\nvoid help();\n}\n")
        found = self.groups(8, [
            ("UsesHelpersTest.cpp", '#include "testing/Helpers.h"\nnamespace tarvik {\nvoid f() { testing::help(); }\n}\n'),
            ("GoogleTestTest.cpp", "namespace tarvik {\nclass P : public testing::TestWithParam<int> {};\n}\n"),
        ])
        self.assertNotEqual(found["UsesHelpersTest.cpp"], found["GoogleTestTest.cpp"])

    def test_batches_hold_at_most_the_size(self):
        files = [(f"F{i}Test.cpp", f"namespace {{\nint f{i}() {{ return {i}; }}\n}}\n") for i in range(7)]
        found = self.groups(3, files)
        counts = {}
        for number in found.values():
            counts[number] = counts.get(number, 0) + 1
        self.assertEqual(sorted(counts.values()), [1, 3, 3])


@unittest.skipUnless(shutil.which("g++"), "no C++ compiler")
class HeaderCheck(unittest.TestCase):
    """check-headers.py over a made-up build folder with one plain library."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.source = os.path.join(self.folder, "src", "lib")
        self.build = os.path.join(self.folder, "build")
        os.makedirs(self.build)

    def check(self, headers, *options):
        paths = [write(self.source, name, text) for name, text in headers]
        unit = write(self.source, "Unit.cpp", "int unit() { return 0; }\n")
        with open(os.path.join(self.build, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump([{"directory": self.build, "file": unit,
                        "command": f"env A=1 ccache g++ -std=c++20 -I{self.folder}/src -c {unit} -o unit.o"}], f)
        with open(os.path.join(self.build, "tarvik-folders.txt"), "w", encoding="utf-8") as f:
            f.write(f"tarvik_lib\tlibrary\tlib\t\t{';'.join(paths + [unit])}\tOFF\n")
        return run(os.path.join(SCRIPTS, "check-headers.py"), self.build, "2", *options)

    def test_self_contained_headers_pass(self):
        result = self.check([("A.h", "#pragma once\n#include <string>\nstd::string a();\n"),
                             ("B.h", "#pragma once\n#include <vector>\nstd::vector<int> b();\n")])
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("2 headers compile on their own (1 compiles)", result.stdout)

    def test_a_header_that_needs_an_include_is_named(self):
        for options in ((), ("--alone",)):
            with self.subTest(options=options):
                result = self.check([("A.h", "#pragma once\n#include <string>\nstd::string a();\n"),
                                     ("Broken.h", "#pragma once\nstd::vector<int> broken();\n")], *options)
                self.assertEqual(result.returncode, 1)
                self.assertIn("Broken.h (tarvik_lib) does not compile on its own", result.stdout)
                self.assertNotIn("A.h (tarvik_lib)", result.stdout)

    def test_a_header_included_by_another_is_checked_before_it(self):
        # Z.h includes Lacking.h; in one unit Lacking.h would be skipped as already included if it came
        # after Z.h, and its missing <string> found only by chance.
        result = self.check([("Z.h", '#pragma once\n#include <string>\n#include "lib/Lacking.h"\n'),
                             ("Lacking.h", "#pragma once\nstd::string lacking();\n")])
        self.assertEqual(result.returncode, 1)
        self.assertIn("Lacking.h (tarvik_lib) does not compile on its own", result.stdout)


class BuildCostReport(unittest.TestCase):
    def test_split_slowest_and_misses(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        write(folder, ".ninja_log", "# ninja log v5\n"
              "0\t4000\t0\tsrc/a/CMakeFiles/tarvik_a.dir/A.cpp.o\tx\n"
              "0\t9000\t0\tsrc/a/CMakeFiles/tarvik_a_tests.dir/Unity/unity_0_cxx.cxx.o\tx\n"
              "9000\t10000\t0\tsrc/a/tarvik_a_tests\tx\n")
        write(folder, "step-cpu.log", "3.5 0.5 compile src/a/CMakeFiles/tarvik_a.dir/A.cpp.o\n"
              "8.0 1.0 compile src/a/CMakeFiles/tarvik_a_tests.dir/Unity/unity_0_cxx.cxx.o\n"
              "Command exited with non-zero status 1\n"
              "0.5 0.5 link src/a/tarvik_a_tests\n")
        write(folder, "build-cost-times.txt", "mode second-clone\nclone /c\njobs 4\n"
              "configure 10.0 6.0 2.0\nbuild 20.0 30.0 5.0\n")
        write(folder, "ccache-stats.log", "# /c/src/a/A.cpp\ndirect_cache_hit\n"
              "# /c/src/a/B.cpp\ncache_miss\ndirect_cache_miss\n"
              "# /c/world/Embed.cpp\ndirect_cache_miss\nunsupported_code_directive\n")
        result = run(os.path.join(SCRIPTS, "build-cost-report.py"), folder, "2")
        self.assertEqual(result.returncode, 0, result.stderr)
        out = result.stdout
        self.assertIn("configure     10.0 s wall,      8.0 CPU-s", out)
        self.assertIn("compiling     13.0 s", out)
        self.assertIn("tests                     9.0 s in    1 steps", out)
        self.assertIn("linking        1.0 s", out)
        self.assertIn("the rest of the build (moc, rcc, qmlcachegen, autogen, CMake, ninja): 21.0 s", out)
        self.assertLess(out.index("unity_0_cxx.cxx.o"), out.index("tarvik_a.dir/A.cpp.o"))
        self.assertIn("ccache: 3 compiles, 1 hits, 1 misses, 1 uncacheable", out)
        self.assertIn("miss         src/a/B.cpp", out)
        self.assertIn("uncacheable: unsupported_code_directive world/Embed.cpp", out)


class RunApp(unittest.TestCase):
    """scripts/run-app.sh over a stand-in backend and app: what it tells the rider to type."""

    def setUp(self):
        self.build = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.build)
        tool = lambda name, body: os.chmod(write(self.build, name, "#!/bin/sh\n" + body), 0o755)
        # The backend prints what the real one prints once it listens, then keeps running.
        tool("localbackend/tarvik-local-backend",
             "echo 'url: https://127.0.0.1:1/'\necho 'ca: /tmp/ca.pem'\n"
             "echo 'review e-mail: review@tarvik.local'\necho 'review code: 123456'\n"
             "echo 'friend invite code to redeem (x): ABC'\nexec sleep 30\n")
        tool("app/tarvik", "echo \"app for $TarvikReviewAccountEmail\"\n")

    def run_app(self, review=None):
        env = dict(os.environ, DISPLAY=":99")
        env.pop("TARVIK_HOME", None)
        env.pop("TARVIK_NO_LOCAL_BACKEND", None)
        env.pop("TARVIK_REVIEW_EMAIL", None)
        if review:
            env["TARVIK_REVIEW_EMAIL"] = review
        return subprocess.run(["bash", os.path.join(SCRIPTS, "run-app.sh"), self.build], capture_output=True,
                              text=True, env=env, timeout=60)

    def test_a_computer_with_a_review_address_of_its_own_is_told_to_type_it(self):
        result = self.run_app("second@example.com")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Sign in: type second@example.com as the e-mail, then the review code 123456.", result.stdout)
        self.assertIn("app for second@example.com", result.stdout)
        # The backend lets the review code sign that address in: it is listed beside its state, once.
        self.run_app("second@example.com")
        with open(os.path.join(self.build, "local-backend", "review-emails"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "second@example.com\n")

    def test_without_one_the_backends_review_address_is_named(self):
        result = self.run_app()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Sign in: type review@tarvik.local as the e-mail, then the review code 123456.", result.stdout)
        self.assertFalse(os.path.exists(os.path.join(self.build, "local-backend", "review-emails")))


if __name__ == "__main__":
    unittest.main()
