#!/usr/bin/env bash
# Installs ZEQ silently into the current Wine prefix, checks the programs, the Start-menu
# folder and the "Open with" entry, runs the installed zeq-cli.exe, then uninstalls and
# checks that all of it is gone.
#   check_installer.sh WINE SETUP.EXE [-DHAVE_ZEQ_EXE]
# With -DHAVE_ZEQ_EXE (the package holds the dialog) zeq.exe, its Start-menu entry and the
# Open-with command that names it are checked too.
set -euo pipefail
wine="$1"
setup="$2"
have_zeq="${3:-}"
drive="$WINEPREFIX/drive_c"
dir="$drive/Program Files/ZEQ"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/ZEQ"
progid='HKLM\Software\Classes\ZEQ.Drawing\shell\open\command'
fail() { echo "check_installer.sh: $1" >&2; exit 1; }

"$wine" "$setup" /S
for file in zeq-cli.exe uninstall.exe README.md examples/ibeam_fillets.dxf; do
  [ -f "$dir/$file" ] || fail "not installed: $file"
done
[ -n "$(ls "$menu"/*.lnk 2>/dev/null)" ] || fail "no Start-menu entry"
"$wine" reg query 'HKLM\Software\Classes\.dxf\OpenWithProgids' /v ZEQ.Drawing >/dev/null ||
  fail "no Open-with entry for .dxf"
"$wine" reg query "$progid" | grep -q 'zeq' || fail "the Open-with command names no ZEQ program"
if [ "$have_zeq" = -DHAVE_ZEQ_EXE ]; then
  [ -f "$dir/zeq.exe" ] || fail "not installed: zeq.exe"
  [ -f "$menu/ZEQ.lnk" ] || fail "no Start-menu entry for zeq.exe"
  # The file as the one argument after the program, quoted: zeq.exe reads it at start.
  "$wine" reg query "$progid" | grep -qiF '"C:\Program Files\ZEQ\zeq.exe" "%1"' ||
    fail "the Open-with command is not zeq.exe with the file"
fi
"$wine" "$dir/zeq-cli.exe" "C:\\Program Files\\ZEQ\\examples\\ibeam_fillets.dxf" |
  grep -q '^28\.49 ' || fail "the installed zeq-cli.exe gives no I-beam area"

# The uninstaller copies itself away and returns at once; its copy removes the folder.
"$wine" "$dir/uninstall.exe" /S
for _ in $(seq 100); do
  [ -e "$dir" ] || break
  sleep 0.2
done
[ ! -e "$dir" ] || fail "the uninstaller left $dir"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder"
if "$wine" reg query "$progid" >/dev/null 2>&1; then fail "the uninstaller left the Open-with entry"; fi
echo "installer: installed, ran, uninstalled"
