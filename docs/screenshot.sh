#!/bin/bash
# Takes docs/zeq-dialog.png: the dialog under Xvfb with a window manager, an I-beam read
# through the open-file dialog (typed as a person would) and computed.
# Needs the Debian packages xvfb, openbox, xdotool and imagemagick, and a built zeq
# (make build, or BUILD=dir for another build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
DRAWING=${1:-examples/ibeam_fillets.dxf}
OUT=${2:-docs/zeq-dialog.png}

source docs/screenshot-common.sh
run_in_background "$BUILD/src/ui/zeq"
sleep 1.5
window=$(xdotool search --name "ZEQ - " | head -1)

# Button centres in client pixels: "读入DXF..." at (492, 11) and "开始计算" at (581, 39),
# each 75 x 21.
xdotool mousemove --window "$window" 529 21 click 1
sleep 1.5
xdotool type --delay 10 "$(realpath "$DRAWING")"
xdotool key Return
sleep 1
xdotool mousemove --window "$window" 618 49 click 1
xdotool mousemove 1000 750
sleep 1
import -frame -window "$window" "$OUT"
echo "wrote $OUT"
