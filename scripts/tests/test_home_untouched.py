#!/usr/bin/env python3
"""The sealed home of the tests and the real_home_untouched check, on a home of their own: what a
test writes into the home is caught and never reaches it, what another program writes there
meanwhile is not held against the tests, and the checkout inside the home stays writable.
Skipped where no user and mount namespace can be made."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEAL = os.path.join(SCRIPTS, "with-sealed-home.sh")
CHECK = os.path.join(SCRIPTS, "check-home-untouched.py")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class SealedHome(unittest.TestCase):
    def setUp(self):
        # A contributor's layout: the checkout and its build inside the home.
        self.home = os.path.realpath(tempfile.mkdtemp(prefix="real home "))
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        self.checkout = os.path.join(self.home, "src", "tarvik")
        self.build = os.path.join(self.checkout, "build", "dev")
        self.trap = os.path.join(self.build, "test-tmp", "home-trap")
        os.makedirs(self.build)
        write(os.path.join(self.home, ".profile"), "the rider's own\n")
        self.launcher = [SEAL, self.home, self.trap, self.checkout, self.build, "--"]
        started = subprocess.run([sys.executable, CHECK, "start", self.trap, *self.launcher],
                                 capture_output=True, text=True)
        self.assertEqual(started.returncode, 0, started.stdout + started.stderr)
        if os.path.exists(os.path.join(self.trap, "unsealed")):
            self.skipTest("no user and mount namespaces here")

    def launch(self, script, *arguments):
        return subprocess.run(self.launcher + ["sh", "-c", script, "test", *arguments], capture_output=True, text=True)

    def check(self):
        return subprocess.run([sys.executable, CHECK, "check", self.trap, self.home], capture_output=True, text=True)

    def test_a_test_writing_into_the_home_is_caught_and_the_home_keeps_nothing(self):
        cache = os.path.join(self.home, ".cache", "mesa_shader_cache", "index")
        ours = os.path.join(self.build, "test-output", "grab.png")
        ran = self.launch('mkdir -p "$(dirname "$1")" "$(dirname "$2")" && echo x >"$1" && echo y >"$2"', cache, ours)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        checked = self.check()
        self.assertEqual(checked.returncode, 1, checked.stdout)
        self.assertIn("written into the real home by sh -c", checked.stdout)
        named = [line.rsplit(": ", 1)[1] for line in checked.stdout.splitlines() if line.startswith("written")]
        self.assertEqual(named, [cache])
        self.assertFalse(os.path.exists(cache))
        self.assertTrue(os.path.exists(ours), "the build inside the home is written as it is")

    def test_what_another_program_writes_into_the_home_meanwhile_is_not_held_against_the_tests(self):
        outside = [os.path.join(self.home, ".cache", "mesa_shader_cache", "index"),
                   os.path.join(self.home, ".local", "share", "keyrings", "login.keyring"),
                   os.path.join(self.home, ".config", "tarvik", "tarvik.conf")]
        write(outside[0], "a game's shaders\n")
        ran = self.launch('cat "$1" && echo z >"$2"', os.path.join(self.home, ".profile"),
                        os.path.join(self.build, "test-tmp", "scratch"))
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertEqual(ran.stdout, "the rider's own\n", "the real home still reads")
        for path in outside[1:]:
            write(path, "the rider's tarvik and keyring\n")
        checked = self.check()
        self.assertEqual(checked.returncode, 0, checked.stdout)
        self.assertEqual(os.listdir(self.trap), [], "the runs that wrote nothing are cleared")

    def test_the_test_program_gets_its_arguments_and_gives_its_status(self):
        ran = self.launch('printf "%s|" "$@"; exit 3', "two words", "")
        self.assertEqual((ran.returncode, ran.stdout), (3, "two words||"))

    def test_an_unsealed_trap_runs_the_tests_as_they_are_and_skips_the_check(self):
        write(os.path.join(self.trap, "unsealed"), "no namespaces\n")
        leaked = os.path.join(self.home, ".cache", "leak")
        ran = self.launch('mkdir -p "$(dirname "$1")" && echo x >"$1"', leaked)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertTrue(os.path.exists(leaked))
        self.assertEqual(self.check().returncode, 77)


if __name__ == "__main__":
    unittest.main()
