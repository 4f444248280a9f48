#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over a working copy of its seeds, so
# the seeds the tests wrote stay as they are. The final statistics give the
# target's speed (average_exec_per_sec) in the test log.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$seeds"
cp -r "$seeds/." "$work/" 2>/dev/null || true
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 "$work"
