#!/usr/bin/env bash
# Installs a build into a fresh prefix (with a space in it) and checks what `cmake --install` lays
# out: one app folder "tarvik.app/Contents/" in the shape the update helper checks and swaps, the
# desktop entry outside it starting the program inside it, the program finding its bundle
# information and world library there; then signs the installed folder with fresh keys through
# tarvik-sign, which must verify it until one file in it changes (the app still names its team then).
# Usage: check-install-layout.sh <build folder> <tarvik-sign program>
set -euo pipefail
build=$1
sign=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/a prefix"
app="$prefix/tarvik.app"
contents="$app/Contents"
helper="$contents/Helpers/tarvik Updater.app/Contents"
fail() {
  echo "check-install-layout: $*" >&2
  exit 1
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  fail "cmake --install failed"
fi

for item in Info.plist MacOS/tarvik Frameworks/libvelmora_world.so Resources/Info.json Resources/Routes Resources/Sounds \
            "Helpers/tarvik Updater.app/Contents/Info.plist" "Helpers/tarvik Updater.app/Contents/MacOS/tarvik-updater" \
            "Helpers/tarvik Updater.app/Contents/Resources/Info.json"; do
  [ -e "$contents/$item" ] || fail "the app folder lacks $item"
done
[ -x "$contents/MacOS/tarvik" ] && [ -x "$helper/MacOS/tarvik-updater" ] || fail "the programs are not executable"
[ ! -e "$prefix/bin/tarvik" ] && [ ! -e "$prefix/share/tarvik" ] || fail "app files lie outside the app folder"
grep -q '"CFBundleIdentifier"' "$contents/Info.plist" || fail "Info.plist has no bundle identifier"
grep -q '"CFBundleIdentifier": ".*\.updater"' "$helper/Info.plist" || fail "the helper's Info.plist does not name the helper"

entry="$prefix/share/applications/tarvik.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qxF "Exec=\"$contents/MacOS/tarvik\" %U" "$entry" || fail "the desktop entry does not start the installed program: $(grep '^Exec=' "$entry")"
[ -f "$prefix/share/mime/packages/tarvik-workouts.xml" ] || fail "no MIME types"

# Outputs are taken whole before they are searched: under pipefail, grep -q leaving a pipe early
# ends its writer with SIGPIPE and fails a check that matched.
dynamic=$(readelf -d "$contents/MacOS/tarvik")
grep -E 'R(UN)?PATH' <<<"$dynamic" | grep -F '$ORIGIN/../Frameworks' >/dev/null || fail "the program does not look in Frameworks/"
loaded=$(ldd "$contents/MacOS/tarvik")
grep -qF "$contents/MacOS/../Frameworks/libvelmora_world.so" <<<"$loaded" || fail "the world library is not loaded from Frameworks/"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u TARVIK_INFO_JSON "$contents/MacOS/tarvik" --version </dev/null)
printf '%s\n' "$version" | grep -qE '^tarvik [0-9]+\.[0-9]+' || fail "the installed program reads no version: $version"

# The installed app as it starts: its updates state, from its self-test.
updates_state() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u TARVIK_INFO_JSON QT_QPA_PLATFORM=offscreen TARVIK_TEST_RUN=1 \
      HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" \
      "$scripts/with-test-keyring.sh" "$contents/MacOS/tarvik" --self-test </dev/null 2>&1 \
    | sed -n 's/^self-test: updates: //p'
}
scripts=$(cd "$(dirname "$0")" && pwd)
[ "$(updates_state)" = "Automatic updates aren't available in this version of tarvik." ] \
  || fail "an unsigned install has updates: $(updates_state)"

# Signing the installed tree, built with the anchor and an update root (as a release build is).
"$sign" keygen "$work/anchor.pem" >"$work/anchor.txt"
anchor=$(sed -n 's/^public key: //p' "$work/anchor.txt")
for info in "$contents/Resources/Info.json" "$helper/Resources/Info.json"; do
  sed -i -e "s|\"TarvikCodeSigningAnchorKey\": \"[^\"]*\"|\"TarvikCodeSigningAnchorKey\": \"$anchor\"|" \
         -e "s|\"TarvikUpdateRootKey\": \"[^\"]*\"|\"TarvikUpdateRootKey\": \"$anchor\"|" "$info"
done
"$sign" keygen "$work/team.pem" >"$work/team.txt"
team=$(sed -n 's/^public key: //p' "$work/team.txt")
"$sign" certify --anchor-key "$work/anchor.pem" --team T3AM --team-public-key "$team" "$work/team.cert" >/dev/null
"$sign" sign --team-key "$work/team.pem" --certificate "$work/team.cert" "$app" >/dev/null
"$sign" verify --anchor-public-key "$anchor" "$app" >"$work/verify.txt" || fail "the signed install does not verify"
grep -q "team T3AM" "$work/verify.txt" || fail "unexpected verification: $(cat "$work/verify.txt")"
state=$(updates_state)
[ "$state" = "tarvik checks for updates automatically." ] || fail "the signed install has no updates: $state"
printf ' ' >>"$contents/Resources/Routes/$(ls "$contents/Resources/Routes" | head -n 1)"
if "$sign" verify --anchor-public-key "$anchor" "$app" >/dev/null 2>&1; then
  fail "a changed file still verifies"
fi
# The team is read from the signature, not from the files: a changed install keeps its updates,
# so an intact update can replace it.
state=$(updates_state)
[ "$state" = "tarvik checks for updates automatically." ] || fail "a changed install lost its updates: $state"
echo "install layout: 1 passed, 0 failed"
