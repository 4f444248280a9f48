#!/usr/bin/env bash
# Draws the main window's and the about window's pictures into the folder $1:
# toolbar buttons, page images, the glow, placeholders and the backgrounds.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
icon() { convert -size "$1" xc:none "${@:3}" "$2"; }

icon 60x60 save.png -fill '#2f6db5' -draw 'roundrectangle 6,6 54,54 8,8' \
  -fill white -draw 'rectangle 16,10 44,26' -fill '#dfe8f3' -draw 'rectangle 14,34 46,52' \
  -fill '#2f6db5' -draw 'rectangle 36,12 41,24'
icon 60x60 filesfolder.png -fill '#d9a21b' -draw 'polygon 6,14 24,14 29,20 54,20 54,50 6,50' \
  -fill '#f3c94b' -draw 'polygon 6,24 54,24 54,50 6,50'
icon 60x60 simulate.png -fill '#3a9a4a' -draw 'circle 30,30 30,5' -fill white -draw 'polygon 23,17 23,43 44,30'
icon 60x60 packageit.png -fill '#c8741f' -draw 'polygon 30,6 54,18 30,30 6,18' \
  -fill '#e89a3c' -draw 'polygon 6,18 30,30 30,56 6,44' -fill '#b0621a' -draw 'polygon 54,18 30,30 30,56 54,44' \
  -fill '#f6d9b0' -draw 'polygon 18,12 42,24 42,30 18,18'
convert -size 360x64 radial-gradient:'#ffffffff'-'#ffffff00' glow.png
icon 48x48 pagegeneral.png -fill '#2f6db5' -draw 'circle 24,24 24,3' -fill white -draw 'rectangle 14,14 34,18' \
  -draw 'rectangle 14,22 34,26' -draw 'rectangle 14,30 28,34'
icon 48x48 pageinstaller.png -fill '#3a9a4a' -draw 'circle 24,24 24,3' -fill white -draw 'rectangle 21,11 27,25' \
  -draw 'polygon 14,24 34,24 24,36'
icon 48x48 pageuninstaller.png -fill '#b83a3a' -draw 'circle 24,24 24,3' -fill white -draw 'rectangle 13,21 35,27'
icon 100x100 noway.png -fill none -stroke '#9a9a9a' -strokewidth 3 -draw 'rectangle 6,6 94,94' \
  -stroke '#d03030' -strokewidth 9 -draw 'line 14,86 86,14'
convert -size 184x117 gradient:'#3c6fa8'-'#a9d3f2' -fill '#ffffffa0' -draw 'roundrectangle 20,30 164,90 10,10' preview.png
icon 28x28 firststep.png -fill '#3a9a4a' -draw 'polygon 4,6 4,22 24,14'
icon 28x28 laststep.png -fill '#2f6db5' -draw 'rectangle 4,6 24,22'
icon 90x102 aboutlogo.png -fill '#2f6db5' -draw 'roundrectangle 4,4 86,98 16,16' \
  -fill '#f3c94b' -draw 'polygon 20,30 70,30 62,80 28,80' -fill white -draw 'polygon 30,40 60,40 55,70 35,70'
background() {
  convert -size 950x600 xc:"$2" \
    \( -size 950x86 gradient:'#ffffff'-"$3" \) -geometry +0+0 -composite \
    \( -size 950x60 gradient:"$3"-'#ffffff' \) -geometry +0+540 -composite \
    -fill '#c9d3de' -draw 'line 0,85 950,85' -draw 'line 0,540 950,540' -quality 92 "$1"
}
background mainback.jpg '#f4f6f9' '#dce6f2'
background mainbackxp.jpg '#eef1f6' '#c8d8ec'
