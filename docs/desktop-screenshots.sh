#!/bin/bash
# Takes docs/zeq-file-dialog.png and docs/zeq-title.png: the dialog under Xvfb with a window
# manager, started as a file manager starts it (zeq FILE), its title after the reading, and
# then its open-file dialog, in Chinese, in the examples folder.
# Needs the Debian packages xvfb, openbox, xdotool and imagemagick, and a built zeq
# (make build, or BUILD=dir for another build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${BUILD:-build}")
DOCS=$(realpath docs)

source docs/screenshot-common.sh
# From a folder of drawings, which the open-file dialog then shows (a folder of its own, so
# that the picture shows no path of the machine it was taken on).
drawings=/tmp/型材图纸
mkdir -p "$drawings"
screenshot_scratch+=("$drawings")
cp examples/*.dxf "$drawings"
cd "$drawings"
start_zeq ibeam_fillets.dxf
park_pointer 0.5
import -frame -window "$window" "$DOCS/zeq-title.png"

xdotool mousemove --window "$window" "${read_button[@]}" click 1
sleep 1.5
files=$(xdotool search --name "^打开$" | head -1)
park_pointer 0.5
import -frame -window "$files" "$DOCS/zeq-file-dialog.png"
xdotool key Escape
echo "wrote $DOCS/zeq-title.png $DOCS/zeq-file-dialog.png"
