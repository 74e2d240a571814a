#!/usr/bin/env bash
# Stands for tests that cannot run because a tool they need is missing: says what, in one line,
# and exits 77, which CTest counts as a skip, or 1 in CI (CI=true), where every tool must be
# installed. Usage: scripts/missing-tool.sh <what is missing>
echo "$*"
[ "${CI:-}" = "true" ] && exit 1
exit 77
