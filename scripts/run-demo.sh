#!/usr/bin/env bash
# Starts the program from a scratch folder of its own, so the user's Tables/ is never touched.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
demo="$build/demo"
mkdir -p "$demo"
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting with the offscreen platform." >&2
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
# Chromium refuses to run as root without this.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec "$build/src/kerovan26" "$@"
