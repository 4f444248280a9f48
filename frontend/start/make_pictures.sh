#!/usr/bin/env bash
# Draws the start screen's pictures and the default logo of new projects into
# the folder $1: the background with its two panels and status bar, the folder
# and remove buttons; and the empty-package icon the projects folder shows.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"

# 500 x 297 pixels: the window's client area at 96 dots per inch.
convert -size 500x297 xc:'#e6eaf0' \
  -fill '#fbfcfd' -stroke '#d3dae3' -draw 'roundrectangle 8,5 491,90 6,6' \
  -draw 'roundrectangle 8,100 491,265 6,6' \
  -stroke none -fill '#d2d2d2' -draw 'rectangle 0,272 500,297' \
  -fill '#bdbdbd' -draw 'line 0,272 500,272' -quality 92 startback.jpg
convert -size 16x16 xc:none -fill '#d9a21b' -draw 'polygon 1,3 6,3 8,5 15,5 15,14 1,14' \
  -fill '#f3c94b' -draw 'polygon 1,7 15,7 15,14 1,14' openfolder.png
convert -size 16x16 xc:none -stroke '#d03030' -strokewidth 3 -draw 'line 3,3 12,12' -draw 'line 12,3 3,12' \
  removeproject.png
convert -size 128x128 xc:none -fill '#2f6db5' -draw 'roundrectangle 8,8 120,120 18,18' \
  -fill '#ffffff' -draw 'polygon 40,36 92,64 40,92' default.png
# An open, empty box at the sizes the shell asks a folder icon for.
convert -size 48x48 xc:none -fill '#c98f3a' -stroke '#7a521b' -strokewidth 2 \
  -draw 'polygon 6,18 42,18 42,44 6,44' -fill '#e2b26a' -draw 'polygon 6,18 14,8 34,8 42,18' \
  -fill '#f3d9a8' -draw 'polygon 2,24 10,16 38,16 46,24 24,28' -define icon:auto-resize=48,32,16 emptypackage.ico
