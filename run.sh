#!/usr/bin/env bash
# Installs what is missing, builds, assembles build/dist/ and starts the front
# end under Wine. Without a display it starts a virtual one, saves a screenshot
# of the first window to build/screenshots/ and ends the program.
set -euo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
root=$(realpath -m "${BUILD_DIR:-$repo/build}")
source "$repo/tests/wine/wine-env.sh"

"$repo/scripts/setup.sh" "$root"
"$repo/scripts/build.sh" "$root" cross
"$repo/tests/wine/make-prefix.sh" "$root" run

program="$root/dist/brindle.exe"

velmora_wine_env "$root" run
if [ -n "${DISPLAY:-}" ]; then
  exec "$WINE" "$program" "$@"
fi

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() { "$WINESERVER" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

"$WINE" "$program" "$@" </dev/null >/dev/null 2>&1 &
mkdir -p "$root/screenshots"
shot="$root/screenshots/start-$(date +%Y%m%d-%H%M%S).png"
"$WINE" "$root/cross/bin/window_shot.exe" "$(velmora_windows_path "$shot")" 60 </dev/null
echo "Screenshot saved: $shot"
