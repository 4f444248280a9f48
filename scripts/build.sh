#!/usr/bin/env bash
# Configures and builds one configuration: "cross" (the Windows programs and
# the Wine test suite, with the distribution folder) or "native" (portable code
# under the sanitizers, with the fuzz targets).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
root=$1 kind=$2
mkdir -p "$root"
case "$kind" in
  cross)
    args=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw64.cmake"
      -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/tests/wine/wine-run.sh"
      -DVELMORA_7Z_DIR="$root/cache/7z") ;;
  native)
    args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_NATIVE=ON) ;;
esac
# A compiler cache keyed on paths relative to the repository, so that other
# checkouts of the same tree reuse each other's objects.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$repo CCACHE_NOHASHDIR=true
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Configured every time: which work-in-progress folders are built follows VELMORA_WORK.
cmake -S "$repo" -B "$root/$kind" -G Ninja -DVELMORA_BUILD_ROOT="$root" "${args[@]}" >"$root/$kind-configure.log" \
  || { cat "$root/$kind-configure.log"; exit 1; }
grep -h "Not building untracked" "$root/$kind-configure.log" || true
cmake --build "$root/$kind"
