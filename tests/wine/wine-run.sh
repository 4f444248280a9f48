#!/usr/bin/env bash
# Runs one Windows program of the test suite under Wine: the test prefix, the
# fixed environment, and the test variables given as Windows paths.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
velmora_wine_env "${VELMORA_BUILD_DIR:?VELMORA_BUILD_DIR is not set}" test
for name in VELMORA_TEST_TMP VELMORA_SOURCE_DIR VELMORA_BUILD_DIR VELMORA_DIST_DIR VELMORA_CORPUS_DIR; do
  value=${!name:-}
  [ -n "$value" ] && export "$name=$(velmora_windows_path "$(realpath -m "$value")")"
done
exec "$WINE" "$@"
