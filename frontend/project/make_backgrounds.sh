#!/usr/bin/env bash
# Draws the installer backgrounds the front end ships into the folder $1: the
# default background of new projects and two layered templates an author opens
# in an image editor to make one of their own. All are 600 x 400 pixels, the
# installer window; the page area lies where the wizard's pages are.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"

page='roundrectangle 40,59 556,300 8,8'

convert -size 600x400 'gradient:#f7fafd-#cfe0f1' -quality 92 Default.jpg

# A PSD's first image is the merged picture; the named layers follow it.
layered() {
  local target=$1
  shift
  convert "$@" \( -clone 0--1 -background none -flatten -set label '' \) -insert 0 -depth 8 -compress RLE "$target"
}

layered installationBackground.psd \
  \( -size 600x400 'gradient:#f7fafd-#cfe0f1' -set label 'Background' \) \
  \( -size 600x400 xc:none -fill '#2f6db5' -draw 'rectangle 0,0 600,44' -set label 'Title band' \) \
  \( -size 600x400 xc:none -fill '#ffffffb0' -stroke '#b9cde3' -draw "$page" -set label 'Page area' \)

layered installationBackground2.psd \
  \( -size 600x400 'gradient:#1d3f72-#0e1f3a' -set label 'Background' \) \
  \( -size 600x400 'radial-gradient:#6fb3e8a0-#00000000' -set label 'Glow' \) \
  \( -size 600x400 xc:none -fill '#ffffffd8' -draw "$page" -set label 'Page area' \)
