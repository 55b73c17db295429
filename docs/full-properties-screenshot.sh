#!/bin/bash
# Takes docs/zeq-full-properties.png: the "全部特性" window for an I-beam, read through the
# open-file dialog with "精确曲线" chosen first, both items taken from the window's menu
# (a right click on the dialog's background; its first item is "精确曲线", its second
# "全部特性..."). Needs the same packages as screenshot.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
DRAWING=${1:-examples/ibeam_fillets.dxf}
OUT=${2:-docs/zeq-full-properties.png}

source docs/screenshot-common.sh
start_zeq
choose_menu_item 1
read_drawing "$DRAWING"
sleep 1
choose_menu_item 2
park_pointer 0.5
full=$(xdotool search --name "全部特性" | head -1)
import -frame -window "$full" "$OUT"
echo "wrote $OUT"
