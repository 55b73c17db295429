#!/bin/sh
# Makes res/zeq.ico, the program icon (IDI_MAIN_ICON) of the Windows build, from the two PNG
# images in res/: 32 x 32 and 16 x 16, 16 colours each (4 bits a pixel, with the transparency
# mask). Run from anywhere; the result is committed, so a build needs no ImageMagick.
set -eu
res="$(dirname "$0")/../../res"
"${CONVERT:-convert-im6.q16}" "$res/zeq-32.png" "$res/zeq-16.png" -colors 16 -type PaletteAlpha \
  -define bmp:format=bmp3 "$res/zeq.ico"
