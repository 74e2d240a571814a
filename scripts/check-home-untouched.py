#!/usr/bin/env python3
"""A test run leaves the real home alone: every test program runs with a HOME and XDG folders of
its own under the build folder, and through scripts/with-sealed-home.sh, which makes the real home
an overlay in a namespace of the test's own: what a test writes into the home lands in a folder of
its run under the trap folder instead. This check fails when any run left something there, and
only then: what the desktop's other programs write into the real home meanwhile is never seen.

Usage: check-home-untouched.py start <trap> <launcher> [<launcher argument> ...]
       check-home-untouched.py check <trap> <home>

`start` (a CTest fixture's setup) empties the trap and runs `true` through the launcher (the
sealing script with its arguments up to `--`). Where no namespace can be made it notes the trap
as unsealed: the tests then run with their own homes only, and `check` is skipped (exit 77).
`check` (the fixture's cleanup) names every path a run wrote into the home, with the run's command.
"""

import os
import shutil
import subprocess
import sys

SKIPPED = 77


def remove(path):
    """Removes a run's folder; the overlay leaves its work folder without permissions."""
    for root, dirs, _ in os.walk(path):
        for name in dirs:
            try:
                os.chmod(os.path.join(root, name), 0o700)
            except OSError:
                continue  # not ours to open: rmtree below says what is left
    shutil.rmtree(path)


def runs(trap):
    return sorted(os.path.join(trap, name) for name in os.listdir(trap) if name.startswith("run."))


def written(upper):
    """What a run created, changed or deleted in the home: the files under its upper folder, and
    the folders there with nothing in them."""
    found = []
    for root, dirs, files in os.walk(upper):
        if root != upper and not dirs and not files:
            found.append(os.path.relpath(root, upper))
        found.extend(os.path.relpath(os.path.join(root, name), upper) for name in files)
    return sorted(found)


def start(trap, launcher):
    if os.path.isdir(trap):
        remove(trap)
    os.makedirs(trap)
    home = launcher[1] if len(launcher) > 1 else ""
    probe = subprocess.run(launcher + ["true"], capture_output=True, text=True)
    unsealed = probe.returncode != 0 or any(os.path.exists(os.path.join(run, "unsealed")) for run in runs(trap))
    for run in runs(trap):
        remove(run)
    if unsealed:
        with open(os.path.join(trap, "unsealed"), "w", encoding="utf-8") as f:
            f.write(probe.stderr)
        print(f"no user and mount namespace for a sealed home here: the tests run with homes of their own"
              f" only, and {home} is not checked. {probe.stderr.strip()}")
    return 0


def check(trap, home):
    if not os.path.isdir(trap):
        print("the tests did not start through the real_home fixture: nothing to check")
        return 0
    if os.path.exists(os.path.join(trap, "unsealed")):
        print(f"no sealed home here: {home} not checked")
        return SKIPPED
    reported = 0
    unsealed = 0
    for run in runs(trap):
        paths = written(os.path.join(run, "upper"))
        unsealed += os.path.exists(os.path.join(run, "unsealed"))
        if not paths:
            remove(run)
            continue
        try:
            with open(os.path.join(run, "command"), encoding="utf-8") as f:
                command = f.read().strip()
        except OSError:
            command = "a test"
        for path in paths[:20]:
            print(f"written into the real home by {command}: {os.path.join(home, path)}")
        reported += len(paths)
    if unsealed:
        print(f"{unsealed} test runs could not seal the home and ran with their own homes only")
    if reported:
        print(f"{reported} paths under {home} written by the tests (kept under {trap})")
        return 1
    return 0


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "start":
        return start(sys.argv[2], sys.argv[3:])
    if len(sys.argv) == 4 and sys.argv[1] == "check":
        return check(sys.argv[2], sys.argv[3])
    print(__doc__.split("\n\n")[1], file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
