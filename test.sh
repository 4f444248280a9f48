#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test:
# the Windows suite under Wine, the portable suite natively under the
# sanitizers, then the fuzz targets. Extra arguments go to ctest (-R name).
set -uo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
root=$(realpath -m "${BUILD_DIR:-$repo/build}")
source "$repo/tests/wine/wine-env.sh"

"$repo/scripts/setup.sh" "$root" || exit 1
"$repo/scripts/check-format.sh" || exit 1
"$repo/scripts/build.sh" "$root" cross || exit 1
"$repo/scripts/build.sh" "$root" native || exit 1
"$repo/tests/wine/make-prefix.sh" "$root" test || exit 1

# One warm Wine for the whole run, so each test executable starts quickly.
(
  velmora_wine_env "$root" test
  ready="$root/wine/warm.ready"
  rm -f "$ready"
  "$WINE" "$root/cross/bin/warm_helper.exe" "$(velmora_windows_path "$ready")" </dev/null >/dev/null 2>&1 &
  for _ in $(seq 1 300); do [ -f "$ready" ] && break; sleep 0.2; done
)
stop_wine() { (velmora_wine_env "$root" test; "$WINESERVER" -k 2>/dev/null || true); }
trap stop_wine EXIT

jobs=$(nproc)
echo "== Windows suite (Wine)"
ctest --test-dir "$root/cross" -j "$jobs" --output-on-failure --no-tests=error "$@"
cross_status=$?
stop_wine
echo "== Portable suite (native, sanitizers) and fuzz targets"
ctest --test-dir "$root/native" -j "$jobs" --output-on-failure --no-tests=error "$@"
native_status=$?

if [ $cross_status -ne 0 ] || [ $native_status -ne 0 ]; then
  echo "Some tests failed."
  exit 1
fi
echo "All tests passed."
