#!/usr/bin/env bash
# Draws the installer preview's pictures into the folder $1: the option box and
# its tick, the spinner and the progress picture of projects without one.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
convert -size 17x17 xc:white -fill none -stroke '#8a8f99' -draw 'rectangle 0,0 16,16' check.png
convert -size 26x16 xc:none -fill none -stroke '#2f8a3a' -strokewidth 3 -draw 'polyline 3,7 8,12 18,2' ok.png
convert -size 71x71 xc:none -fill none -stroke '#c9d3de' -strokewidth 6 -draw 'circle 35,35 35,8' \
  -stroke '#2f6db5' -draw 'arc 8,8 62,62 -90,0' spinner.png
convert -size 248x181 gradient:'#3c6fa8'-'#a9d3f2' -fill '#ffffffa0' -draw 'roundrectangle 30,50 218,130 12,12' \
  installpreview.png
