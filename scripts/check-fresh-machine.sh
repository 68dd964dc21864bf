#!/usr/bin/env bash
# Proves that the two set-up commands work on a fresh machine: builds a minimal
# Debian 12 chroot (debootstrap minbase with git, make and ca-certificates only),
# clones the committed HEAD of this repository into it, runs `make test`, then
# `make run` under Xvfb until the main window shows.
#
# Slow (a full build from nothing) and needs root; it is not part of CI.
#
#   sudo scripts/check-fresh-machine.sh [--keep] [--ccache DIR] [--skip-test] [CHROOT_DIR]
#
#   --keep        leave the chroot in place afterwards (it is reused when present)
#   --ccache DIR  share a compiler cache with the chroot (speeds up a re-check;
#                 a cache cannot hide a missing header or library). Paths are
#                 hashed relative to the clone, so a cache filled by a build
#                 whose ccache base_dir holds the checkout is reused.
#   --skip-test   only build, then check `make run`
#
# JOBS (default 2) is passed to make. The result is the exit status: 0 when both
# commands passed.
set -euo pipefail

keep=0
ccache_dir=""
skip_test=0
root=""
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --ccache) ccache_dir=$(cd "$2" && pwd); shift ;;
    --skip-test) skip_test=1 ;;
    -*) echo "Unknown option: $1" >&2; exit 2 ;;
    *) root="$1" ;;
  esac
  shift
done
root=${root:-/tmp/kerovan26-fresh-chroot}
jobs=${JOBS:-2}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
# xdotool takes a regular expression: the main window's caption, escaped.
main_caption='^ΠΟΡΙΣΤΡΑ 2026 \\(ver 01\\.01\\)'

if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root (debootstrap and the chroot need it)." >&2
  exit 2
fi
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)

step() { printf '\n=== %s  %s\n' "$(date +%T)" "$*"; }

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  if [ "$keep" -eq 0 ] && [ -n "$root" ] && [ -d "$root" ]; then
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

mount_in() { # type-or-bind source target [options]
  mkdir -p "$root$3"
  if [ "$1" = bind ]; then
    mount --bind "$2" "$root$3"
  else
    mount -t "$1" ${4:+-o "$4"} "$2" "$root$3"
  fi
  mounted+=("$root$3")
}

in_chroot() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${ccache_dir:+CCACHE_DIR=/ccache CCACHE_BASEDIR=/root/kerovan26 CCACHE_NOHASHDIR=1} \
    bash -c "$1"
}

start=$(date +%s)
if [ ! -x "$root/usr/bin/git" ]; then
  step "debootstrap minbase bookworm into $root"
  command -v debootstrap >/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
  }
  debootstrap --variant=minbase --include=git,make,ca-certificates bookworm "$root" "$mirror"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

# What a booted machine has and the browser engine reads.
mount_in proc proc /proc
mount_in sysfs sysfs /sys ro
mount_in tmpfs tmpfs /dev/shm mode=1777
mount_in devpts devpts /dev/pts gid=5,mode=620,ptmxmode=666
[ -n "$ccache_dir" ] && mount_in bind "$ccache_dir" /ccache

step "clean clone of $commit"
rm -rf "$root/root/kerovan26"
git clone -q --no-local --no-checkout "$repo" "$root/root/kerovan26"
git -C "$root/root/kerovan26" checkout -q --detach "$commit"

status=0
if [ "$skip_test" -eq 0 ]; then
  step "make test JOBS=$jobs"
  if in_chroot "cd /root/kerovan26 && make test JOBS=$jobs"; then
    echo "make test: passed"
  else
    echo "make test: FAILED"
    status=1
  fi
else
  step "make build JOBS=$jobs"
  in_chroot "cd /root/kerovan26 && make build JOBS=$jobs" || { echo "make build: FAILED"; exit 1; }
fi

# Xvfb and xdotool serve this check only; they are installed after `make test`
# so that they cannot hide a package missing from the install list.
step "make run under Xvfb"
in_chroot "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xdotool x11-apps >/dev/null"
run_check='
cd /root/kerovan26
Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
# The program must not start before the display answers.
for _ in $(seq 1 100); do [ -S /tmp/.X11-unix/X77 ] && break; sleep 0.1; done
export DISPLAY=:77
setsid make run JOBS='"$jobs"' >/tmp/make-run.log 2>&1 &
run=$!
found=""
for _ in $(seq 1 240); do
  if ! kill -0 $run 2>/dev/null; then break; fi
  found=$(xdotool search --onlyvisible --name "'"$main_caption"'" 2>/dev/null | head -n 1 || true)
  [ -n "$found" ] && break
  sleep 0.5
done
result=1
if [ -n "$found" ]; then
  sleep 2
  if kill -0 $run 2>/dev/null; then
    echo "main window shown: \"$(xdotool getwindowname "$found")\""
    xwd -root -display :77 -out /tmp/make-run.xwd 2>/dev/null && echo "screenshot: /tmp/make-run.xwd in the chroot"
    result=0
  fi
fi
[ $result -eq 0 ] || { echo "the main window did not show; make run said:"; cat /tmp/make-run.log; }
kill -TERM -- -$run 2>/dev/null || true
wait $run 2>/dev/null || true
kill $xvfb 2>/dev/null || true
wait $xvfb 2>/dev/null || true
exit $result
'
if in_chroot "$run_check"; then
  echo "make run: main window shown"
else
  echo "make run: FAILED"
  status=1
fi

step "done in $(( ($(date +%s) - start) / 60 )) min, status $status"
exit $status
