#!/usr/bin/env bash
# Runs a command against a throw-away Secret Service: a private session bus with its own
# gnome-keyring whose "login" collection is created and unlocked with a fixed test password.
# The keyring files live in a temporary folder, so the user's own keyrings are never touched.
# Usage: scripts/with-test-keyring.sh <command> [arguments...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 <command> [arguments...]" >&2
  exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-keyring.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data" "$scratch/runtime"
chmod 700 "$scratch/runtime"

export TARVIK_TEST_KEYRING_DIR="$scratch"

# The inner shell gets the command as its positional arguments, so nothing is re-quoted.
dbus-run-session -- bash -c '
  set -euo pipefail
  export XDG_DATA_HOME="$TARVIK_TEST_KEYRING_DIR/data"
  export XDG_RUNTIME_DIR="$TARVIK_TEST_KEYRING_DIR/runtime"
  # --unlock reads the password from standard input and creates the login collection with it.
  started=$(echo -n testpassword | gnome-keyring-daemon --unlock --components=secrets --daemonize)
  while IFS= read -r line; do
    case "$line" in
      *=*) export "$line" ;;
    esac
  done <<< "$started"
  # The daemon may still be claiming its name when --daemonize returns; a call made before then
  # would have the bus start a second daemon without the unlocked login collection.
  gdbus wait --session --timeout 30 org.freedesktop.secrets
  "$@"
' tarvik-test-keyring "$@"
