#!/bin/sh
# Runs a test program where it cannot write into the real home: in a mount namespace of its own
# the home is an overlay whose writes land in a folder of this run under <trap>, so what a
# test writes there is seen by the real_home_untouched check (scripts/check-home-untouched.py),
# and nothing another program writes into the home meanwhile is. The kept folders (the checkout
# and the build, which may lie inside the home) are mounted back as themselves.
#   with-sealed-home.sh <home> <trap> [<kept folder>...] -- <program> [<argument>...]
# Where no such namespace can be made (the check's start found none and noted <trap>/unsealed),
# the program runs as it is.
set -eu

if [ "${1:-}" = --inside ]; then
  # In the new namespaces: open the kept folders inside the home before the overlay hides them,
  # cover the home, mount each kept folder back from its open descriptor.
  shift
  home=$1 run=$2 user=$3
  shift 3
  last=2
  while [ "$1" != -- ]; do
    case "$1/" in
      "$home"/*)
        last=$((last + 1))
        [ "$last" -le 9 ] || { echo "with-sealed-home.sh: too many kept folders" >&2; exit 2; }
        eval "exec $last<\"\$1\"; kept_$last=\$1" ;;
    esac
    shift
  done
  shift
  # Overlay options separate paths by commas and colons; such a home is left unsealed.
  sealed=false
  case "$home$run" in
    *[,:]*) ;;
    *) mount -t overlay overlay -o "lowerdir=$home,upperdir=$run/upper,workdir=$run/work,userxattr" "$home" \
         2>/dev/null && sealed=true ;;
  esac
  fd=3
  while [ "$fd" -le "$last" ]; do
    # Not canonicalized: the descriptor's link names the kept folder itself, not its path.
    if $sealed && ! eval "mount --no-canonicalize --bind /proc/self/fd/$fd \"\$kept_$fd\""; then
      umount -l "$home"
      sealed=false
    fi
    eval "exec $fd<&-"
    fd=$((fd + 1))
  done
  $sealed || : >"$run/unsealed"
  # Back to the user's own ids, without the powers the mounts took: a namespace in this one.
  [ "$user" = - ] || exec unshare --user --map-user="${user%:*}" --map-group="${user#*:}" "$@"
  exec "$@"
fi

home=$1 trap=$2
shift 2
if [ -e "$trap/unsealed" ] || [ ! -d "$home" ]; then
  while [ "$1" != -- ]; do shift; done
  shift
  exec "$@"
fi
# A folder of this run: the overlay's upper and work folders, and the command for the check to name.
# Named by this process's id, which no running test shares; a folder an earlier run of that id
# left has to give way to a fresh name.
run=$trap/run.$$
mkdir -p "$trap" && mkdir "$run" 2>/dev/null || run=$(mktemp -d "$trap/run.XXXXXX")
mkdir "$run/upper" "$run/work"
# The home and the kept folders as the kernel resolves them, so a kept folder reached through a
# link is still known to lie inside the home.
real_home=$(cd "$home" && pwd -P)
count=$#
after=false
command=
while [ "$count" -gt 0 ]; do
  argument=$1
  shift
  if $after; then
    command="$command $argument"
  elif [ "$argument" = -- ]; then
    after=true
  else
    argument=$( (cd "$argument" 2>/dev/null && pwd -P) || printf '%s' "$argument")
  fi
  set -- "$@" "$argument"
  count=$((count - 1))
done
printf '%s\n' "${command# }" >"$run/command"
# Mounts need the powers of a user namespace's root, which are dropped again for the program; the
# superuser needs no user namespace, and keeps what its tests need of it there (giving files to
# other users, dropping to another user).
user=$(id -u)
if [ "$user" -eq 0 ]; then
  exec unshare --mount "$0" --inside "$real_home" "$run" - "$@"
fi
exec unshare --user --map-root-user --mount "$0" --inside "$real_home" "$run" "$user:$(id -g)" "$@"
