#!/bin/bash
# Takes docs/zeq-cad-reading.png: the dialog with "按CAD图纸读取" chosen from the window's
# menu (a right click on the dialog's background; its third item) and the drawing read and
# computed. Needs the same packages as screenshot.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
DRAWING=${1:-../shared/dxf-corpus/octanorm_M1000_AutoCAD.dxf}
OUT=${2:-docs/zeq-cad-reading.png}
SCREEN=:${SCREEN_NUMBER:-93}

Xvfb "$SCREEN" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
export DISPLAY=$SCREEN
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$BUILD/src/ui/zeq" >/dev/null 2>&1 &
pids+=($!)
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
