#!/usr/bin/env python3
"""The check of the commands the README and docs/ name, on a small tree of its own."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECK = os.path.join(SCRIPTS, "check-doc-commands.py")

PRESETS = """\
{"version": 3,
 "configurePresets": [{"name": "dev", "binaryDir": "${sourceDir}/build/dev"},
                      {"name": "fuzz", "binaryDir": "${sourceDir}/build/fuzz"}],
 "buildPresets": [{"name": "dev", "configurePreset": "dev"}],
 "testPresets": [{"name": "dev", "configurePreset": "dev"}]}
"""

MAKEFILE = """\
.PHONY: run test
run:
\t@echo run
test:
\t@echo test
"""

SCRIPT = """\
#!/usr/bin/env bash
# Usage: scripts/measure.sh [ride|signin] [--seconds N]
case "$1" in ride|signin) ;; --seconds) ;; esac
"""

PROGRAM = """\
#!/bin/sh
# keygen sign --team-key
"""

GOOD = """\
# tool

    make run     # builds and runs
    cmake --preset dev && cmake --build --preset dev && ctest --preset dev
    scripts/measure.sh ride --seconds 30
    build/dev/signer/tool-sign keygen anchor.pem
    tool-sign sign --team-key team.pem <prefix>/tool.app
    build/fuzz/fuzz/fuzz_parser -max_total_time=120 /tmp/found testdata/corpus

`TOOL_HOME=/tmp/second make test` runs the tests; `scripts/notes.txt` and `build/dev/state/` are
no commands. ![the ride](docs/images/ride.png), [more](docs/more.md).
"""


def write(folder, name, text, executable=False):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text))
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


class DocCommands(unittest.TestCase):
    def setUp(self):
        if not shutil.which("make"):
            raise unittest.SkipTest("make is not installed")
        self.tree = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tree)
        write(self.tree, "CMakePresets.json", PRESETS)
        write(self.tree, "Makefile", MAKEFILE)
        write(self.tree, "scripts/measure.sh", SCRIPT, executable=True)
        write(self.tree, "scripts/notes.txt", "notes\n")
        write(self.tree, "fuzz/CMakeLists.txt", "tool_fuzz_target(fuzz_parser SOURCES p.cpp)\n")
        write(self.tree, "testdata/corpus/one", "1\n")
        write(self.tree, "docs/images/ride.png", "png\n")
        write(self.tree, "docs/more.md", "# More\n")
        write(self.tree, "build/dev/signer/tool-sign", PROGRAM, executable=True)

    def check(self, readme):
        write(self.tree, "README.md", readme)
        return subprocess.run([sys.executable, CHECK, self.tree, os.path.join(self.tree, "build/dev")],
                              capture_output=True, text=True)

    def test_commands_as_written_pass(self):
        result = self.check(GOOD)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("9 commands checked, 0 failed", result.stdout)

    def test_a_stale_command_fails_and_names_its_line(self):
        cases = [
            ("    make deploy\n", "make -n fails"),
            ("    cmake --preset asan\n", "no configure preset asan"),
            ("    ctest --preset fuzz\n", "no test preset fuzz"),
            ("    scripts/gone.sh\n", "no such script"),
            ("    scripts/measure.sh ride --frames 30\n", "measure.sh knows no --frames"),
            ("    build/dev/app/tool --help\n", "app/tool is not built"),
            ("    build/dev/signer/tool-sign verify x\n", "tool-sign knows no verify"),
            ("    build/fuzz/fuzz/fuzz_gone\n", "no CMake target fuzz_gone"),
            ("    build/asan/app/tool\n", "build/asan is no preset's build folder"),
            ("    build/fuzz/fuzz/fuzz_parser testdata/missing\n", "testdata/missing does not exist"),
            ("See [the page](docs/gone.md).\n", "the link docs/gone.md leads nowhere"),
        ]
        for line, why in cases:
            with self.subTest(line=line):
                result = self.check("# tool\n\n" + line)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("README.md:3", result.stdout)
                self.assertIn(why, result.stdout)

    def test_a_script_that_lost_its_execute_bit_fails(self):
        path = os.path.join(self.tree, "scripts/measure.sh")
        os.chmod(path, 0o644)
        result = self.check("# tool\n\n    scripts/measure.sh ride\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("not executable", result.stdout)

    def test_pages_under_docs_are_read_too(self):
        write(self.tree, "docs/more.md", "# More\n\n    scripts/gone.sh --help\n")
        result = self.check("# tool\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("docs/more.md:3", result.stdout)


if __name__ == "__main__":
    unittest.main()
