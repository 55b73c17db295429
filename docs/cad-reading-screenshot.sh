#!/bin/bash
# Takes docs/zeq-cad-reading.png: the dialog with "按CAD图纸读取" chosen from the window's
# menu (a right click on the dialog's background; its third item) and the drawing read and
# computed. Needs the same packages as screenshot.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
DRAWING=${1:-../shared/dxf-corpus/octanorm_M1000_AutoCAD.dxf}
OUT=${2:-docs/zeq-cad-reading.png}

source docs/screenshot-common.sh
run_in_background "$BUILD/src/ui/zeq"
sleep 1.5
window=$(xdotool search --name "ZEQ - " | head -1)

xdotool mousemove --window "$window" 560 370 click 3
sleep 0.7
for ((i = 0; i < 3; ++i)); do xdotool key Down; done
xdotool key Return
sleep 1
xdotool mousemove --window "$window" 529 21 click 1
sleep 1.5
xdotool type --delay 10 "$(realpath "$DRAWING")"
xdotool key Return
sleep 2
xdotool mousemove --window "$window" 618 49 click 1
sleep 1
xdotool mousemove 1000 750
sleep 0.5
import -frame -window "$window" "$OUT"
echo "wrote $OUT"
