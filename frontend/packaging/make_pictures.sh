#!/usr/bin/env bash
# Draws the installer's option-box pictures that every package carries into the
# folder $1: the empty box (check.png) and the tick laid over it (ok.png).
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"

convert -size 17x17 xc:white -fill none -stroke '#8a8f99' -draw 'rectangle 0,0 16,16' check.png
convert -size 26x16 xc:none -fill none -stroke '#2e8b3a' -strokewidth 3 -draw 'polyline 3,7 8,12 18,2' ok.png
