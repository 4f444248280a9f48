#!/usr/bin/env bash
# Creates a Wine prefix of a build folder once: home-folder links replaced by
# real folders inside the build folder, the Marlett font, and the null graphics
# driver for headless tests or the X11 driver without window-manager waits for
# runs on a display (screenshots, run.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
root=$1 kind=${2:-test}
velmora_wine_env "$root" "$kind"
# Debian's Wine does not look where fonts-wine puts its fonts; installed in the
# prefix, Marlett draws the caption buttons, check marks and arrows as glyphs
# instead of the letters "0 1 r". Prefixes made before this get it too.
install_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  [ -f "$fonts/marlett.ttf" ] || cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
}
# The local machine's administrative share, as Windows offers it: "\\localhost\C$" leads to
# drive C:, so tests can give the uninstaller a share path to a local folder.
share_drive_c() {
  mkdir -p "$WINEPREFIX/dosdevices/unc/localhost"
  ln -sfn ../../../drive_c "$WINEPREFIX/dosdevices/unc/localhost/c\$"
}
if [ -f "$WINEPREFIX/.velmora-ready" ]; then
  install_fonts
  share_drive_c
  exit 0
fi
rm -rf "$WINEPREFIX"
mkdir -p "$HOME"
"$WINE" wineboot -i >/dev/null 2>&1
"$WINESERVER" -w
users="$WINEPREFIX/drive_c/users"
for link in "$users"/*/*; do
  if [ -L "$link" ]; then
    rm -f "$link"
    mkdir -p "$link"
  fi
done
install_fonts
share_drive_c
reg="$WINEPREFIX/drive_c/velmora-prefix.reg"
{
  printf 'REGEDIT4\r\n\r\n'
  if [ "$kind" = test ]; then
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"="null"\r\n\r\n'
  else
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
  fi
} > "$reg"
"$WINE" regedit /S 'C:\velmora-prefix.reg' >/dev/null 2>&1
"$WINESERVER" -w
rm -f "$reg"
touch "$WINEPREFIX/.velmora-ready"
