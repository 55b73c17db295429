#!/usr/bin/env bash
# The driven test of zeq.exe under Wine, as a person uses it: start, Enter on the focused
# read button, the I-beam typed into the open-file dialog, compute, the eleven boxes and the
# clipboard read from outside, a region toggled through the outer-contour menu, Esc. Then
# "zeq.exe FILE", as the installer's "Open with" starts it: the drawing is read at start and
# named in the title, and the computation gives the same boxes.
# The boxes and the clipboard are checked against the Linux zeq-cli on the same drawing.
#   smoke_test.sh --build DIR --linux-cli PATH [--shot FILE.png]
# Runs on the display in DISPLAY, with the Wine prefix in WINEPREFIX (its server started on
# that display, the Song font mapped); needs openbox, xdotool, xclip and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=build-win
linux_cli=build/src/cli/zeq-cli
shot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --linux-cli) linux_cli="$2"; shift 2 ;;
    --shot) shot="$2"; shift 2 ;;
    *) echo "smoke_test.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
wine=$(command -v wine64 || command -v wine)
drawing=examples/ibeam_fillets.dxf
fail() { echo "smoke_test.sh: $1" >&2; exit 1; }
# Waits up to 10 s for a window whose name matches; prints its id.
wait_window() {
  local id=""
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
boxes() { "$wine" "$build/tests/ui/win32/zeq_read_boxes.exe" </dev/null 2>/dev/null | tr -d '\r'; }

openbox >/dev/null 2>&1 &
wm=$!
zeq=""
trap 'kill $wm 2>/dev/null || true; [ -n "$zeq" ] && kill $zeq 2>/dev/null || true' EXIT
sleep 0.5

"$wine" "$build/src/ui/zeq.exe" </dev/null >/dev/null 2>&1 &
zeq=$!
window=$(wait_window "^ZEQ - ") || fail "no dialog window"
sleep 0.5
xdotool windowactivate --sync "$window" 2>/dev/null || true

# The focus starts on the read button: Enter presses it.
xdotool key Return
open=$(wait_window "^(Open|打开)$") || fail "Enter on the read button gave no file dialog"
xdotool windowactivate --sync "$open" 2>/dev/null || true
sleep 1  # the dialog takes keys once its name box has the focus
# The full Windows name: the dialog opens in the folder it last showed.
xdotool type --delay 20 "$(winepath -w "$PWD/$drawing" 2>/dev/null)"
[ -n "${ZEQ_SMOKE_DEBUG:-}" ] && import -window root "$ZEQ_SMOKE_DEBUG"
xdotool key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "^(Open|打开)$" >/dev/null 2>&1 || break
  sleep 0.2
done
sleep 0.5

# "开始计算": client (581, 39), 75 x 21.
xdotool mousemove --window "$window" 618 50 click 1
sleep 1
expected=$("$linux_cli" "$drawing")
values=$(printf '%s\n' "$expected" | sed -n 2p | tr '\t' '\n' | sed 's/ *$//')
got=$(boxes | sed 's/^ *//')
[ "$got" = "$values" ] || fail "result boxes: got [$got], want [$values]"
clip=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$clip" = "$expected" ] || fail "clipboard: got [$clip], want [$expected]"
if [ -n "$shot" ]; then
  xdotool mousemove 1000 750
  sleep 0.3
  import -frame -window "$window" "$shot"
fi

# "定义图形": client (581, 11); the menu opens at the cursor, its one item just below.
xdotool mousemove --window "$window" 618 21 click 1
sleep 0.7
xdotool mousemove_relative 40 10 click 1
sleep 0.7
[ "$(boxes | tr -d ' \n')" = "" ] || fail "toggling the region left the result boxes filled"

xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 50); do
  kill -0 $zeq 2>/dev/null || break
  sleep 0.2
done
kill -0 $zeq 2>/dev/null && fail "Esc did not end zeq.exe"
wait $zeq || fail "zeq.exe ended with status $?"
zeq=""

# "Open with": the file's Windows name as the one argument.
"$wine" "$build/src/ui/zeq.exe" "$(winepath -w "$PWD/$drawing" 2>/dev/null)" </dev/null >/dev/null 2>&1 &
zeq=$!
window=$(wait_window "^ZEQ - .* - ibeam_fillets\.dxf \(") || fail "zeq.exe FILE: no title naming the file"
sleep 0.5
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 618 50 click 1
sleep 1
got=$(boxes | sed 's/^ *//')
[ "$got" = "$values" ] || fail "zeq.exe FILE: result boxes: got [$got], want [$values]"
xdotool key Escape
for _ in $(seq 50); do
  kill -0 $zeq 2>/dev/null || break
  sleep 0.2
done
kill -0 $zeq 2>/dev/null && fail "Esc did not end zeq.exe FILE"
wait $zeq || fail "zeq.exe FILE ended with status $?"
zeq=""
echo "zeq.exe smoke test: read, computed (boxes and clipboard as zeq-cli), toggled, ended by Esc;"
echo "  zeq.exe FILE read the file at start, named it in the title, computed the same boxes"
