#!/usr/bin/env bash
# Proves the Debian package on a machine that never saw the build: in one minimal
# Debian 12 chroot (the builder) it clones the committed HEAD and runs `make package`;
# into a second, clean one it installs the package with
# `apt-get install ./kerovan26_*.deb`, starts `kerovan26` from the Exec line of the
# installed .desktop file under Xvfb until the main window shows (answering the
# first-start question of the working folder), runs `kerovan26-cli new` and
# `kerovan26-cli export --pdf`, then purges the package and checks that no file of it
# is left behind.
#
# Slow (a full build from nothing) and needs root; it is not part of CI.
#
#   sudo scripts/check-package.sh [--keep] [--ccache DIR] [WORK_DIR]
#
#   --keep        leave both chroots in place afterwards (they are reused when present)
#   --ccache DIR  share a compiler cache with the builder (as check-fresh-machine.sh)
#
# JOBS (default 2) is passed to make. The exit status is 0 when every step passed.
set -euo pipefail

keep=0
ccache_dir=""
work=""
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --ccache) ccache_dir=$(cd "$2" && pwd); shift ;;
    -*) echo "Unknown option: $1" >&2; exit 2 ;;
    *) work="$1" ;;
  esac
  shift
done
work=${work:-/tmp/kerovan26-package-check}
builder="$work/builder"
target="$work/target"
jobs=${JOBS:-2}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
# xdotool takes regular expressions: the first-start question and the main window.
question_caption='^ΠΟΡΙΣΤΡΑ 2026$'
main_caption='^ΠΟΡΙΣΤΡΑ 2026 \(ver 01\.01\)'

if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root (debootstrap and the chroots need it)." >&2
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
  if [ "$keep" -eq 0 ] && [ -d "$work" ]; then
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT

mount_in() { # root type-or-bind source target [options]
  mkdir -p "$1$4"
  if [ "$2" = bind ]; then
    mount --bind "$3" "$1$4"
  else
    mount -t "$2" ${5:+-o "$5"} "$3" "$1$4"
  fi
  mounted+=("$1$4")
}

machine() { # root extra-packages
  if [ ! -x "$1/usr/bin/apt-get" ] || [ ! -f "$1/.kerovan-ready" ]; then
    command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
    debootstrap --variant=minbase ${2:+--include=$2} bookworm "$1" "$mirror"
    touch "$1/.kerovan-ready"
  fi
  cp /etc/resolv.conf "$1/etc/resolv.conf"
  mount_in "$1" proc proc /proc
  mount_in "$1" sysfs sysfs /sys ro
  mount_in "$1" tmpfs tmpfs /dev/shm mode=1777
  mount_in "$1" devpts devpts /dev/pts gid=5,mode=620,ptmxmode=666
}

in_root() { # root script
  chroot "$1" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${ccache_dir:+CCACHE_DIR=/ccache CCACHE_BASEDIR=/root/kerovan26 CCACHE_NOHASHDIR=1} \
    bash -c "$2"
}

start=$(date +%s)
status=0

step "builder: debootstrap, clean clone of $commit, make package"
machine "$builder" git,make,ca-certificates
[ -n "$ccache_dir" ] && mount_in "$builder" bind "$ccache_dir" /ccache
rm -rf "$builder/root/kerovan26"
git clone -q --no-local --no-checkout "$repo" "$builder/root/kerovan26"
git -C "$builder/root/kerovan26" checkout -q --detach "$commit"
# The package needs neither the tests nor the benchmarks.
in_root "$builder" "cd /root/kerovan26 && make package JOBS=$jobs BUILD_DIR=build-package \
  CMAKE_FLAGS='-DKEROVAN_BUILD_TESTS=OFF -DKEROVAN_BUILD_BENCH=OFF'" || { echo "make package: FAILED"; exit 1; }
deb=$(ls "$builder"/root/kerovan26/build-package/kerovan26_*_amd64.deb)
echo "package: $(basename "$deb")"

step "target: a clean minimal Debian 12, the package installed with apt-get"
machine "$target" ""
cp "$deb" "$target/root/"
# What the machine holds before, to find what the package would leave behind.
inventory='find /usr /etc /opt /var/lib /srv -xdev \( -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/lib/systemd \) -prune -o -print | sort'
in_root "$target" "$inventory" >"$work/before.txt"
in_root "$target" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./root/$(basename "$deb") >/tmp/install.log" \
  || { echo "apt-get install: FAILED"; exit 1; }
echo "installed: $(in_root "$target" "dpkg-query -W -f='\${Package} \${Version}' kerovan26")"
in_root "$target" "dpkg -L kerovan26" >"$work/package-files.txt"

step "target: kerovan26 from the menu entry's Exec line under Xvfb"
in_root "$target" "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xdotool >/dev/null"
desktop_check='
exec_line=$(sed -n "s/^Exec=//p" /usr/share/applications/kerovan26.desktop)
[ -n "$exec_line" ] || { echo "no Exec line"; exit 1; }
cd "$HOME"
# The working folder the first start proposes; its marker keeps the update check off.
mkdir -p "$HOME/ΠΟΡΙΣΤΡΑ" && touch "$HOME/ΠΟΡΙΣΤΡΑ/Autocheck26.ini"
Xvfb :78 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
# The program must not start before the display answers.
for _ in $(seq 1 100); do [ -S /tmp/.X11-unix/X78 ] && break; sleep 0.1; done
export DISPLAY=:78 QTWEBENGINE_DISABLE_SANDBOX=1
setsid $exec_line >/tmp/kerovan26.log 2>&1 &
program=$!
answered=0
found=""
for _ in $(seq 1 240); do
  kill -0 $program 2>/dev/null || break
  if [ $answered -eq 0 ]; then
    question=$(xdotool search --onlyvisible --name "'"$question_caption"'" 2>/dev/null | head -n 1 || true)
    if [ -n "$question" ]; then
      echo "first-start question shown"
      xdotool windowactivate --sync "$question" key Return 2>/dev/null || xdotool key --window "$question" Return
      answered=1
    fi
  fi
  found=$(xdotool search --onlyvisible --name "'"$main_caption"'" 2>/dev/null | head -n 1 || true)
  [ -n "$found" ] && break
  sleep 0.5
done
result=1
if [ -n "$found" ] && kill -0 $program 2>/dev/null; then
  echo "main window shown: \"$(xdotool getwindowname "$found")\""
  grep -q "workingFolder=.*ΠΟΡΙΣΤΡΑ" "$HOME/.config/Kerovan/Kerovan26.ini" && echo "working folder remembered"
  result=0
else
  echo "the main window did not show; the program said:"; cat /tmp/kerovan26.log
fi
kill -TERM -- -$program 2>/dev/null || true
wait $program 2>/dev/null || true
kill $xvfb 2>/dev/null || true
exit $result
'
if in_root "$target" "$desktop_check"; then echo "menu start: passed"; else echo "menu start: FAILED"; status=1; fi

step "target: kerovan26-cli new and export --pdf"
cli_check='
set -e
cd /tmp
kerovan26-cli new --first-year 2003 --out /tmp/check.grd 2>/tmp/cli.err
kerovan26-cli export --in /tmp/check.grd --afm 094014201 --name "ΔΟΚΙΜΗ" --pdf /tmp/check.pdf 2>>/tmp/cli.err
head -c 5 /tmp/check.pdf | grep -q "%PDF-"
if [ -s /tmp/cli.err ]; then echo "standard error was not empty:"; cat /tmp/cli.err; exit 1; fi
kerovan26-cli --version
'
if in_root "$target" "$cli_check"; then echo "kerovan26-cli: passed"; else echo "kerovan26-cli: FAILED"; status=1; fi

step "target: purge, nothing of the package left"
in_root "$target" "DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq --autoremove kerovan26 xvfb xdotool >/dev/null"
in_root "$target" "$inventory" >"$work/after.txt"
left=$(comm -13 "$work/before.txt" "$work/after.txt" || true)
own=$(while read -r file; do [ -e "$target$file" ] && [ ! -d "$target$file" ] && echo "$file"; done <"$work/package-files.txt" || true)
if [ -n "$own" ] || printf '%s\n' "$left" | grep -qi kerovan; then
  echo "left behind:"; printf '%s\n' "$own" "$left" | sed '/^$/d'
  status=1
else
  echo "purge: no file of the package left"
  [ -z "$left" ] || { echo "other paths that appeared (dependencies' caches):"; printf '%s\n' "$left"; }
fi

step "done in $(( ($(date +%s) - start) / 60 )) min, status $status"
exit $status
