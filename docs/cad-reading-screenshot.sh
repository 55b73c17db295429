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
start_zeq
choose_menu_item 3
read_drawing "$DRAWING"
sleep 2
click_compute
sleep 1
park_pointer 0.5
import -frame -window "$window" "$OUT"
echo "wrote $OUT"
