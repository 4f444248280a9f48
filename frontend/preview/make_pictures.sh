#!/usr/bin/env bash
# Draws the installer preview's pictures into the folder $1: the spinner and
# the progress picture of projects without one.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
convert -size 71x71 xc:none -fill none -stroke '#c9d3de' -strokewidth 6 -draw 'circle 35,35 35,8' \
  -stroke '#2f6db5' -draw 'arc 8,8 62,62 -90,0' spinner.png
convert -size 248x181 gradient:'#3c6fa8'-'#a9d3f2' -fill '#ffffffa0' -draw 'roundrectangle 30,50 218,130 12,12' \
  installpreview.png
