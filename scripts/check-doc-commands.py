#!/usr/bin/env python3
"""Every command that README.md and docs/*.md name still works as written, checked in a dry form.

Usage: check-doc-commands.py <source folder> <build folder>

Commands are the lines of code blocks and the inline code spans that start with one of ours:
make, cmake, ctest, scripts/..., build/<preset>/... or a program the build makes. Each is checked
without running anything that waits:
  make TARGET         `make -n TARGET` succeeds
  cmake/ctest preset  the preset exists (configure, build or test, as the command needs it)
  ctest -L LABEL      `ctest -N -L LABEL` in the build folder lists at least one test
  scripts/NAME        exists, is executable, parses (bash -n, or compiles for python), and names
                      every option and subcommand word the command gives it
  a program           exists in the build folder (build/dev stands for it) and holds every option
                      and subcommand word the command gives it; another preset's program is
                      checked by its preset and its CMake target
  a path argument     a source path the command reads (testdata/..., localbackend/...) exists
Relative links and pictures of the pages must exist too. <placeholders> are skipped.
"""

import json
import os
import re
import shlex
import subprocess
import sys

from doc_pages import pages

OPTION = re.compile(r"^--?[A-Za-z][A-Za-z0-9_-]*")
WORD = re.compile(r"^[a-z][a-z0-9-]*$")
PLACEHOLDER = re.compile(r"<[^<>]*>")
ENVIRONMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*=")
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def code_lines(text):
    """(line number, text, in a block) of every code block line and inline code span."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced or line.startswith("    "):
            yield number, line.strip(), True
            continue
        for span in re.findall(r"`([^`]+)`", line):
            yield number, span.strip(), False


def commands_of(line):
    """The commands of one line: split at && and ;, comments dropped, placeholders marked."""
    marked = PLACEHOLDER.sub("PLACEHOLDER", line)
    try:
        words = shlex.split(marked, comments=True)
    except ValueError:
        return []
    commands, current = [], []
    for word in words:
        if word in ("&&", ";", "||"):
            commands.append(current)
            current = []
        else:
            current.append(word)
    commands.append(current)
    result = []
    for command in commands:
        while command and ENVIRONMENT.match(command[0]):
            command = command[1:]
        if command:
            result.append(command)
    return result


class Checker:
    def __init__(self, source, build):
        self.source = os.path.abspath(source)
        self.build = os.path.abspath(build)
        self.preset = os.path.basename(self.build)
        self.failures = []
        self.checked = 0
        presets = {}
        path = os.path.join(self.source, "CMakePresets.json")
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                presets = json.load(f)
        self.presets = {kind: {p["name"] for p in presets.get(kind + "Presets", [])}
                        for kind in ("configure", "build", "test")}
        self.programs = None

    def fail(self, where, command, why):
        self.failures.append(f"{where}: `{' '.join(command)}`: {why}")

    def program_index(self):
        if self.programs is None:
            self.programs = {}
            for folder, subfolders, files in os.walk(self.build):
                subfolders[:] = [s for s in subfolders if s != "CMakeFiles" and not s.endswith("_autogen")]
                for name in files:
                    path = os.path.join(folder, name)
                    if "." not in name and os.access(path, os.X_OK) and os.path.isfile(path):
                        self.programs.setdefault(name, path)
        return self.programs

    @staticmethod
    def arguments(command):
        """Options and subcommand words a command gives its program, and the paths it names."""
        wanted, paths = [], []
        for word in command[1:]:
            if "PLACEHOLDER" in word:
                continue
            option = OPTION.match(word)
            if option:
                wanted.append(option.group(0))
            elif WORD.match(word):
                wanted.append(word)
            elif "/" in word and not word.startswith(("/", "~", "$")):
                paths.append(word)
        return wanted, paths

    def check_paths(self, where, command, paths):
        for path in paths:
            top = path.split("/")[0]
            if top in ("build", "tmp") or not os.path.isdir(os.path.join(self.source, top)):
                continue
            if not os.path.exists(os.path.join(self.source, path)):
                self.fail(where, command, f"{path} does not exist")

    def holds(self, where, command, path, wanted):
        with open(path, "rb") as f:
            content = f.read()
        for word in wanted:
            if word.encode() not in content:
                self.fail(where, command, f"{os.path.basename(path)} knows no {word}")

    def check(self, where, command, block):
        head = command[0]
        if len(command) == 1 and not block and head.startswith(("scripts/", "build/")) and (
                head.endswith("/") or "." in os.path.basename(head)):
            # A folder or a file named in passing, not a command: a source one must exist.
            if head.startswith("scripts/") and not os.path.exists(os.path.join(self.source, head)):
                self.fail(where, command, "no such file")
            return
        if head == "make":
            self.check_make(where, command)
        elif head == "cmake":
            self.check_cmake(where, command)
        elif head == "ctest":
            self.check_ctest(where, command)
        elif head.startswith("scripts/"):
            self.check_script(where, command)
        elif head.startswith("build/"):
            self.check_built(where, command)
        elif "/" not in head and head in self.program_index() and (block or len(command) > 1):
            self.check_program(where, command, self.program_index()[head])
        else:
            return
        self.checked += 1

    def check_make(self, where, command):
        targets = [w for w in command[1:] if not w.startswith("-") and "=" not in w and "PLACEHOLDER" not in w]
        result = subprocess.run(["make", "-n", "-C", self.source, *targets], capture_output=True, text=True)
        if result.returncode != 0:
            self.fail(where, command, "make -n fails: " + result.stderr.strip().splitlines()[-1:][0]
                      if result.stderr.strip() else "make -n fails")

    def preset_after(self, command, flag):
        if flag in command:
            i = command.index(flag)
            return command[i + 1] if i + 1 < len(command) else ""
        return None

    def check_cmake(self, where, command):
        preset = self.preset_after(command, "--preset")
        if preset is not None:
            kind = "build" if "--build" in command else "configure"
            if preset not in self.presets[kind]:
                self.fail(where, command, f"no {kind} preset {preset}")
        folder = self.preset_after(command, "--install") or self.preset_after(command, "--build")
        if folder and folder != "--preset":
            self.check_build_folder(where, command, folder)

    def check_build_folder(self, where, command, folder):
        parts = folder.split("/")
        if parts[0] == "build" and len(parts) >= 2 and parts[1] not in self.presets["configure"]:
            self.fail(where, command, f"{folder} is no preset's build folder")

    def check_ctest(self, where, command):
        preset = self.preset_after(command, "--preset")
        if preset is not None and preset not in self.presets["test"]:
            self.fail(where, command, f"no test preset {preset}")
        folder = self.preset_after(command, "--test-dir")
        if folder:
            self.check_build_folder(where, command, folder)
        for i, word in enumerate(command):
            if word == "-L" and i + 1 < len(command):
                label = command[i + 1]
                listed = subprocess.run(["ctest", "--test-dir", self.build, "-N", "-L", label],
                                        capture_output=True, text=True)
                count = re.search(r"Total Tests: (\d+)", listed.stdout)
                if listed.returncode != 0 or not count or int(count.group(1)) == 0:
                    self.fail(where, command, f"no test has the label {label}")

    def check_script(self, where, command):
        path = os.path.join(self.source, command[0])
        if not os.path.isfile(path):
            self.fail(where, command, "no such script")
            return
        if not os.access(path, os.X_OK):
            self.fail(where, command, "the script is not executable")
        with open(path, encoding="utf-8", errors="replace") as f:
            first = f.readline()
        if "python" in first:
            parsed = subprocess.run([sys.executable, "-c", "import sys; compile(open(sys.argv[1]).read(), sys.argv[1], 'exec')", path],
                                    capture_output=True, text=True)
        else:
            parsed = subprocess.run(["bash", "-n", path], capture_output=True, text=True)
        if parsed.returncode != 0:
            self.fail(where, command, "the script does not parse: " + parsed.stderr.strip())
        wanted, paths = self.arguments(command)
        self.holds(where, command, path, wanted)
        self.check_paths(where, command, paths)

    def check_built(self, where, command):
        parts = command[0].split("/")
        if len(parts) < 3:
            return
        preset = parts[1]
        if preset not in self.presets["configure"]:
            self.fail(where, command, f"{'/'.join(parts[:2])} is no preset's build folder")
            return
        wanted, paths = self.arguments(command)
        self.check_paths(where, command, paths)
        if preset not in ("dev", self.preset):
            # Another preset's program: its target must still be declared.
            target = parts[-1]
            if not self.declared(target):
                self.fail(where, command, f"no CMake target {target}")
            return
        path = os.path.join(self.build, *parts[2:])
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            self.fail(where, command, f"{'/'.join(parts[2:])} is not built in {self.build}")
            return
        self.holds(where, command, path, wanted)

    def check_program(self, where, command, path):
        wanted, paths = self.arguments(command)
        self.check_paths(where, command, paths)
        self.holds(where, command, path, wanted)

    def declared(self, target):
        pattern = re.compile(r"\(\s*" + re.escape(target) + r"[\s)]")
        for folder, subfolders, files in os.walk(self.source):
            subfolders[:] = [s for s in subfolders if s not in ("build", ".git", "node_modules")]
            if "CMakeLists.txt" in files:
                with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                    if pattern.search(f.read()):
                        return True
        return False

    def check_links(self, page, text):
        for number, line in enumerate(text.splitlines(), 1):
            for target in LINK.findall(line):
                if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                    continue
                path = os.path.join(os.path.dirname(page), target.split("#")[0])
                if not os.path.exists(path):
                    self.failures.append(f"{os.path.relpath(page, self.source)}:{number}: the link {target} leads nowhere")

    def run(self):
        for page in pages(self.source):
            with open(page, encoding="utf-8") as f:
                text = f.read()
            self.check_links(page, text)
            for number, line, block in code_lines(text):
                where = f"{os.path.relpath(page, self.source)}:{number}"
                for command in commands_of(line):
                    self.check(where, command, block)
        return self.failures


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    checker = Checker(argv[1], argv[2])
    failures = checker.run()
    for failure in failures:
        print(failure)
    print(f"check-doc-commands: {checker.checked} commands checked, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
