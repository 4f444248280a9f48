#!/usr/bin/env bash
# Runs one Windows program of the test suite under Wine: the headless test
# prefix (or, for screenshot tests, the prefix on the test command's virtual
# display), the fixed environment, and the test variables as Windows paths.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
kind=${VELMORA_WINE_KIND:-test}
velmora_wine_env "${VELMORA_BUILD_DIR:?VELMORA_BUILD_DIR is not set}" "$kind"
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
exec "$WINE" "$@"
