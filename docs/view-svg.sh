#!/bin/bash
# Makes docs/zeq-view.svg and docs/zeq-view.png: the section view of the I-beam example as
# zeq-cli --svg writes it after computing, and that SVG rendered to PNG by rsvg-convert, to
# set beside the dialog's screenshot (docs/zeq-dialog.png, from docs/screenshot.sh).
# Needs the Debian package librsvg2-bin and a built zeq-cli (BUILD=dir for another build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
DRAWING=${1:-examples/ibeam_fillets.dxf}
"$BUILD/src/cli/zeq-cli" --svg docs/zeq-view.svg "$DRAWING" >/dev/null
rsvg-convert docs/zeq-view.svg -o docs/zeq-view.png
echo "wrote docs/zeq-view.svg and docs/zeq-view.png"
