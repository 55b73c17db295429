#!/bin/bash
# Takes docs/zeq-full-properties.png: the "全部特性" window for an I-beam, read through the
# open-file dialog with "精确曲线" chosen first, both items taken from the window's menu
# (a right click on the dialog's background). Needs the same packages as screenshot.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
DRAWING=${1:-examples/ibeam_fillets.dxf}
OUT=${2:-docs/zeq-full-properties.png}

source docs/screenshot-common.sh
run_in_background "$BUILD/src/ui/zeq"
sleep 1.5
window=$(xdotool search --name "ZEQ - " | head -1)

# The window's menu at a point of the background below the result boxes; its first item
# is "精确曲线", its second "全部特性...".
menu_item() {
  xdotool mousemove --window "$window" 560 370 click 3
  sleep 0.7
  for ((i = 0; i < $1; ++i)); do xdotool key Down; done
  xdotool key Return
  sleep 1
}
menu_item 1
xdotool mousemove --window "$window" 529 21 click 1
sleep 1.5
xdotool type --delay 10 "$(realpath "$DRAWING")"
xdotool key Return
sleep 1
menu_item 2
xdotool mousemove 1000 750
sleep 0.5
full=$(xdotool search --name "全部特性" | head -1)
import -frame -window "$full" "$OUT"
echo "wrote $OUT"
