#!/usr/bin/env bash
# Shows the Win32 dialog proof under Wine on a virtual screen (Xvfb, with openbox for the
# frame), takes a screenshot, and ends the dialog with Esc, which must end the program.
#   run_win32_proof.sh --build DIR [--shot FILE.png]
# DIR is a Windows build configured with -DZEQ_BUILD_WIN32_PROOF=ON.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-win
shot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --shot) shot="$2"; shift 2 ;;
    --inside-display) inside=1; shift ;;
    *) echo "run_win32_proof.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
shot="${shot:-$build/win32-proof.png}"
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine)

if [ -z "${inside:-}" ]; then
  cmake --build "$build" --target zeq_win32_proof
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --build "$build" --shot "$shot" --inside-display
fi

# Wine's desktop belongs to the display of the session that started it: a server of this
# prefix left from a run without display is ended first.
wineserver -k 2>/dev/null || true
wineserver -w
# The dialog's font face is 宋体 (SimSun); Wine is told to draw it with the Song font of
# fonts-arphic-uming. regedit reads a UTF-16 file.
reg="$build/wine-fonts.reg"
{ printf '\xff\xfe'; sed 's/$/\r/' packaging/windows/wine-fonts.reg | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
"$wine" regedit /S "$reg" </dev/null >/dev/null 2>&1

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
"$wine" "$build/zeq_win32_proof.exe" </dev/null >/dev/null 2>&1 &
proof=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name "ZEQ - " 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "run_win32_proof.sh: no dialog window" >&2; kill $proof; exit 1; }
sleep 1
import-im6.q16 -window root -crop 800x600+0+0 "$shot"
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 50); do
  kill -0 $proof 2>/dev/null || break
  sleep 0.2
done
if kill -0 $proof 2>/dev/null; then
  echo "run_win32_proof.sh: Esc did not end the dialog" >&2
  kill $proof
  exit 1
fi
wait $proof
echo "win32 proof: dialog shown ($shot), ended by Esc"
