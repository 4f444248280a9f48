#!/usr/bin/env bash
# Runs one Windows program of the test suite under Wine: the headless test
# prefix (or, for screenshot tests, the prefix on the test command's virtual
# display, or a machine of the entry's own), the fixed environment, and the
# test variables as Windows paths.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
kind=${VELMORA_WINE_KIND:-test}
root=${VELMORA_BUILD_DIR:?VELMORA_BUILD_DIR is not set}
velmora_wine_env "$root" "$kind"
if [ "$kind" = shots ]; then
  if [ -z "${VELMORA_SCREENSHOT_DISPLAY:-}" ]; then
    echo "Screenshot tests need the virtual display that ./test.sh starts." >&2
    exit 1
  fi
  export DISPLAY=$VELMORA_SCREENSHOT_DISPLAY
fi
for name in VELMORA_TEST_TMP VELMORA_SOURCE_DIR VELMORA_BUILD_DIR VELMORA_DIST_DIR VELMORA_CORPUS_DIR; do
  value=${!name:-}
  [ -n "$value" ] && export "$name=$(velmora_windows_path "$(realpath -m "$value")")"
done
if [[ "$kind" != machine-* ]]; then
  exec "$WINE" "$@"
fi
# A machine of its own: the programs, registry and folders of no other entry, so the entry runs
# beside those that share the headless prefix. It starts as a fresh copy of that prefix as the
# test command found it (or as it is, when ctest runs alone); its Wine ends with the program and
# the copy goes with it, as each copy is the size of a Windows installation.
template="$root/wine/machine-prefix"
[ -f "$template/.velmora-ready" ] || template="$root/wine/test-prefix"
rm -rf "$WINEPREFIX"
cp -a "$template" "$WINEPREFIX"
trap '"$WINESERVER" -k 2>/dev/null; "$WINESERVER" -w 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
velmora_warm_wine "$root" "$WINEPREFIX/warm.ready"
"$WINE" "$@"
