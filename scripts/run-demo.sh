#!/usr/bin/env bash
# The demo: the local test portal with its sample taxpayers, and the program pointed
# at it. Everything runs from a scratch folder of the build (build/demo), whose
# Tables/ holds the sample taxpayers' records; the user's own Tables/ is never touched.
# The portal stops when the program exits.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
portal_exe="$build/tests/kerovan26-testportal"
if [ ! -x "$portal_exe" ]; then
  echo "The test portal is missing ($portal_exe): build with -DKEROVAN_BUILD_TESTS=ON." >&2
  exit 1
fi

demo="$build/demo"
mkdir -p "$demo/Tables"
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting with the offscreen platform." >&2
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
# Chromium refuses to run as root without this.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

bases="$demo/portal-bases.env"
rm -f "$bases"
"$portal_exe" --bases-file "$bases" --write-records "$demo/Tables" --list-taxpayers &
portal=$!
trap 'kill "$portal" 2>/dev/null || true; wait "$portal" 2>/dev/null || true' EXIT

for _ in $(seq 1 200); do
  [ -s "$bases" ] && break
  if ! kill -0 "$portal" 2>/dev/null; then
    echo "The test portal did not start." >&2
    exit 1
  fi
  sleep 0.1
done
[ -s "$bases" ] || { echo "The test portal did not answer in time." >&2; exit 1; }
# shellcheck disable=SC1090
. "$bases"

echo "Demo: in the worksheet window press «...» beside the AFM, pick a taxpayer, then «Άντληση στοιχείων» of a year." >&2
"$build/src/kerovan26" --portal-base "$PORTAL_BASE" --login-base "$LOGIN_BASE" --newlogin-base "$NEWLOGIN_BASE" "$@"
