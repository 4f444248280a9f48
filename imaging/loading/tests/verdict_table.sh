#!/usr/bin/env bash
# Whether a picture's verdict is a property of the file: each picture named is loaded
# (c32bppDIB::LoadPicture_File, through picture_load_probe) RUNS times (default 8), each
# in a Wine process of its own, in three states of the machine: on a core of its own,
# beside a busy loop on that same core, and with a busy loop on every core. Prints one
# row a picture: the loads that succeeded of each state's RUNS, the slowest load of
# each in ms, and "same" when all the loads gave one verdict.
# usage: verdict_table.sh BUILD-DIR PICTURE...   (after ./test.sh has built BUILD-DIR)
# CORE picks the core (default: the last one).
set -uo pipefail
root=$(realpath "${1:?usage: verdict_table.sh BUILD-DIR PICTURE...}")
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../tests/wine/wine-env.sh"
runs=${RUNS:-8}
core=${CORE:-$(($(nproc) - 1))}
probe="$root/cross/bin/picture_load_probe.exe"
[ -f "$probe" ] || { echo "No $probe: build first."; exit 1; }

work=$(mktemp -d)
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null; done
  busy=()
}
finish() {
  stop_busy
  "$WINESERVER" -k 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
# A prefix of its own, so the loads share no Wine with a test run.
velmora_wine_env "$root" test
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX="$work/prefix"
"$WINESERVER" -p
cp "$probe" "$work/probe.exe"

spin_on() { taskset -c "$1" sh -c 'while :; do :; done' & busy+=($!); }

# One load in a process of its own on the chosen core: "1 ms" loaded, "0 ms" refused,
# "x" when the process gave no answer.
load_once() {
  local picture=$1 result="$work/result"
  rm -f "$result"
  cp "$picture" "$work/picture.bin"
  taskset -c "$core" timeout 60 "$WINE" "$work/probe.exe" "$(velmora_windows_path "$work/picture.bin")" file \
    "$(velmora_windows_path "$result")" >/dev/null 2>&1
  if [ -s "$result" ]; then awk '{ printf "%d %.0f\n", $2, $3 }' "$result"; else echo "x 0"; fi
}

# Loads each picture RUNS times in the present state; writes "picture loaded slowest" lines.
load_all() {
  local state=$1 picture
  for picture in "${pictures[@]}"; do
    local loaded=0 slowest=0 answers="" i
    for ((i = 0; i < runs; ++i)); do
      read -r verdict ms < <(load_once "$picture")
      answers+="$verdict"
      [ "$verdict" = 1 ] && loaded=$((loaded + 1))
      [ "$ms" -gt "$slowest" ] && slowest=$ms
    done
    echo "$picture $loaded $slowest $answers" >>"$work/$state"
  done
}

pictures=("$@")
load_all idle
spin_on "$core"
load_all beside
stop_busy
for ((c = 0; c < $(nproc); ++c)); do spin_on "$c"; done
load_all allbusy
stop_busy

printf '%-52s %-14s %-14s %-14s %s\n' picture "idle" "beside busy" "all busy" verdict
paste -d' ' "$work/idle" "$work/beside" "$work/allbusy" | while read -r p l1 s1 a1 _ l2 s2 a2 _ l3 s3 a3; do
  all="$a1$a2$a3"
  if [[ "$all" =~ ^1+$ ]]; then verdict="same: loads"; elif [[ "$all" =~ ^0+$ ]]; then verdict="same: refused"; else
    verdict="DIFFERS"; fi
  printf '%-52s %-14s %-14s %-14s %s\n' "$(basename "$p")" "$l1/$runs ${s1}ms" "$l2/$runs ${s2}ms" \
    "$l3/$runs ${s3}ms" "$verdict"
done
