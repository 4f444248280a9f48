# Sourced by the scripts that start Windows programs: the Wine environment of
# one build folder ($1). Each kind ($2) has its own prefix: "test" headless,
# "shots" for the screenshot tests on the test command's virtual display,
# "run" for run.sh.
velmora_wine_env() {
  local root=$1 kind=${2:-test}
  export WINEPREFIX="$root/wine/$kind-prefix"
  export WINEDEBUG=-all
  # No debugger on a crash: winedbg would wait for ever and hold the test to its timeout.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d${VELMORA_DLL_OVERRIDES:+;$VELMORA_DLL_OVERRIDES}"
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  export HOME="$root/wine/home"
  export WINE=/usr/lib/wine/wine64
  export WINESERVER=/usr/lib/wine/wineserver64
  [ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver
}

# A Unix path as Wine's Z: drive sees it.
velmora_windows_path() {
  local p=$1
  printf 'Z:%s' "${p//\//\\}"
}

# Starts the warm helper in the prefix of the current Wine environment and waits until it is
# ready ($1: the build folder, $2: its ready file): Wine stays warm, and the desktop process it
# starts with the first window inherits no test runner's output.
velmora_warm_wine() {
  local root=$1 ready=$2
  rm -f "$ready"
  "$WINE" "$root/cross/bin/warm_helper.exe" "$(velmora_windows_path "$ready")" </dev/null >/dev/null 2>&1 &
  local helper=$!
  # A helper that could make no window (a machine without its desktop) ends without being ready.
  for _ in $(seq 1 300); do [ -f "$ready" ] && break; kill -0 $helper 2>/dev/null || break; sleep 0.2; done
}
