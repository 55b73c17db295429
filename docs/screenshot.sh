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
start_zeq
read_drawing "$DRAWING"
sleep 1
click_compute
park_pointer 1
import -frame -window "$window" "$OUT"
echo "wrote $OUT"
