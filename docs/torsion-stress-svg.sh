#!/bin/bash
# Makes docs/zeq-torsion-stress.png: the section views that zeq-cli --svg --torsion writes
# for the I-beam and the plate examples, the shear stress of a torque of 1 kN m shaded under
# the outlines, rendered by rsvg-convert and set side by side by ImageMagick.
# Needs librsvg2-bin, imagemagick and a built zeq-cli (BUILD=dir for another build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
for name in ibeam_fillets plate_bores_slot; do
  "$BUILD/src/cli/zeq-cli" --torsion --svg "$TMP/$name.svg" "examples/$name.dxf" >/dev/null
  rsvg-convert "$TMP/$name.svg" -o "$TMP/$name.png"
done
convert "$TMP/ibeam_fillets.png" -size 6x371 xc:'#606060' "$TMP/plate_bores_slot.png" +append +repage -strip docs/zeq-torsion-stress.png
echo "wrote docs/zeq-torsion-stress.png"
