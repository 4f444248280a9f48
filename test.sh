#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test:
# the Windows suite under Wine and, beside it, the portable suite natively
# under the sanitizers, then the fuzz targets. Extra arguments go to ctest (-R name).
set -uo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
root=$(realpath -m "${BUILD_DIR:-$repo/build}")
source "$repo/tests/wine/wine-env.sh"

"$repo/scripts/setup.sh" "$root" || exit 1
"$repo/scripts/check-format.sh" || exit 1
python3 "$repo/scripts/check-includes.py" "$repo" || exit 1
# Paths are joined, cut and compared through the path value, never by hand.
python3 "$repo/scripts/check-path-joins.py" "$repo" core controls forms imaging wizardui installer uninstaller setup frontend ||
  exit 1
# What runs in the background is waited for before leaving, so that no prefix is left half made.
fail() {
  wait
  exit 1
}
# The Wine prefixes need nothing of the build: they are made while it compiles.
"$repo/tests/wine/make-prefix.sh" "$root" test &
test_prefix=$!
"$repo/tests/wine/make-prefix.sh" "$root" shots &
shots_prefix=$!
"$repo/scripts/build.sh" "$root" cross || fail
wait $test_prefix || fail
wait $shots_prefix || fail
# A machine shared with other work can run fewer test executables at once.
jobs=${VELMORA_TEST_JOBS:-$(nproc)}
# The portable build and its suite need nothing of Wine: they run beside the Windows suite, at a
# lower priority, so that they take what the Wine tests leave over; their output follows the suite's.
native_log="$root/native-run.log"
(
  nice -n 10 "$repo/scripts/build.sh" "$root" native || exit 2
  nice -n 10 ctest --test-dir "$root/native" -j "$jobs" --output-on-failure --no-tests=error "$@"
) >"$native_log" 2>&1 &
native=$!
# The headless prefix as it is before the run: each test entry with a machine of its own
# (VELMORA_WINE_KIND=machine-*) starts on a copy of it.
rm -rf "$root/wine/machine-prefix"
cp -a "$root/wine/test-prefix" "$root/wine/machine-prefix" || fail

# The screenshot tests' virtual display; Xvfb picks a free display number.
display_file="$root/wine/display"
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
xvfb=$!
stop_wine() {
  for prefix in "$root"/wine/{test,shots}-prefix "$root"/wine/machine-*-prefix; do
    [ -d "$prefix" ] || continue
    (velmora_wine_env "$root" "$(basename "$prefix" -prefix)"; "$WINESERVER" -k 2>/dev/null || true)
  done
  rm -rf "$root/wine/machine-prefix"
  kill $xvfb 2>/dev/null || true
}
trap stop_wine EXIT
for _ in $(seq 1 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "The virtual display did not start."; kill $xvfb 2>/dev/null; fail; }
export VELMORA_SCREENSHOT_DISPLAY=":$(head -n1 "$display_file")"

# One warm Wine per prefix for the whole run, so each test executable starts quickly.
warm_wine() {
  velmora_wine_env "$root" "$1"
  if [ "$1" = shots ]; then export DISPLAY=$VELMORA_SCREENSHOT_DISPLAY; fi
  velmora_warm_wine "$root" "$root/wine/warm-$1.ready"
}
(warm_wine test) &
warm_test=$!
(warm_wine shots)
wait $warm_test

echo "== Windows suite (Wine)"
ctest --test-dir "$root/cross" -j "$jobs" --output-on-failure --no-tests=error "$@"
cross_status=$?
stop_wine
echo "== Portable suite (native, sanitizers) and fuzz targets"
wait $native
native_status=$?
cat "$native_log"
[ $native_status -eq 2 ] && echo "The portable build failed."

if [ $cross_status -ne 0 ] || [ $native_status -ne 0 ]; then
  echo "Some tests failed."
  exit 1
fi
echo "All tests passed."
