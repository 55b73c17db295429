#!/usr/bin/env bash
# The Windows build, as `make windows` runs it: cross-builds zeq-cli.exe, zeq.exe and the
# tests, runs the tests under Wine (the dialog's on a virtual screen), drives zeq.exe through
# a read, a computation and the outer-contour menu, compares zeq-cli.exe with the Linux
# zeq-cli on the examples and the corpus, and makes the zip and the installer, which it
# installs and uninstalls under Wine. The shipped programs' resources are checked on the way.
#   build_windows.sh --build DIR --linux-cli PATH [--corpus DIR] [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-win
linux_cli=build/src/cli/zeq-cli
corpus=../shared/dxf-corpus
jobs=6
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --linux-cli) linux_cli="$2"; shift 2 ;;
    --corpus) corpus="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "build_windows.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

# The whole run on one virtual screen (Xvfb): the dialog's tests and the driven test need a
# display, and Wine's server keeps the display it was started on.
if [ -z "${ZEQ_WIN_ON_DISPLAY:-}" ]; then
  ZEQ_WIN_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$PWD/packaging/windows/build_windows.sh" --build "$build" --linux-cli "$linux_cli" \
    --corpus "$corpus" --jobs "$jobs"
fi

version=1.0.0.2
name="zeq-$version-win64"
start=$(date +%s)
step() { echo "== $1 ($(( $(date +%s) - start )) s)"; }

# A prefix of the build's own, quiet, without the Mono and Gecko installers it would offer.
mkdir -p "$build"
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine)

# One server for the whole run. Wine's background services inherit the standard streams of
# the program that starts them, so they are started once, on /dev/null: otherwise a pipe
# that reads a test's output would stay open until the services end.
step "Wine prefix and services"
mkdir -p "$WINEPREFIX"
# A server of this prefix left from another run may serve another display: it is ended.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
trap 'wineserver -k || true' EXIT
"$wine" cmd /c ver </dev/null >/dev/null 2>&1
# The dialog's font face is 宋体 (SimSun); Wine is told to draw it with the Song font of
# fonts-arphic-uming. regedit reads a UTF-16 file.
reg="$build/wine-fonts.reg"
{ printf '\xff\xfe'; sed 's/$/\r/' packaging/windows/wine-fonts.reg | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
"$wine" regedit /S "$reg" </dev/null >/dev/null 2>&1

step "cross build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DZEQ_BUILD_UI=ON -DZEQ_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"

exe_dir="$build/src/cli"
for exe in "$exe_dir"/zeq-cli.exe "$build"/src/ui/zeq.exe; do
  [ -f "$exe" ] || continue
  # Static: nothing but the system's own DLLs may be imported.
  if x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}' |
      grep -viE '^(kernel32|user32|gdi32|comdlg32|comctl32|shell32|ole32|advapi32|msvcrt|imm32|winmm|uxtheme|version)\.dll$'; then
    echo "build_windows.sh: $exe needs a DLL beside it" >&2
    exit 1
  fi
done

step "tests under Wine"
# One case left out on Windows, with its reason: CliTest.NamesWithControlsAndBytesBeyondUtf8
# makes files whose names hold a newline and the byte 0xFF, which no Windows file name can.
skip='^CliTest\.NamesWithControlsAndBytesBeyondUtf8$'
if ! (cd "$build" && ctest --output-on-failure -j "$jobs" -E "$skip"); then
  # A test process under Wine has been seen to end at once with no output at all (0.01 s,
  # among tests that take 0.3 s). Each failed test runs once more, alone, with Wine's own
  # error messages shown: a test that fails again fails the step, and says why.
  echo "build_windows.sh: the tests above failed; each runs once more, alone" >&2
  (cd "$build" && WINEDEBUG=fixme-all ctest --rerun-failed --output-on-failure -j 1)
fi

step "zeq.exe driven under Wine"
tests/ui/win32/smoke_test.sh --build "$build" --linux-cli "$linux_cli" --shot "$build/zeq-dialog-wine.png"

step "zeq-cli.exe against the Linux zeq-cli"
python3 packaging/windows/compare_outputs.py --wine "$wine" --jobs "$jobs" \
  --linux "$linux_cli" --windows "$exe_dir/zeq-cli.exe" examples "$corpus"

step "zip and installer"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage/examples"
cp "$exe_dir/zeq-cli.exe" README.md "$stage/"
cp examples/*.dxf "$stage/examples/"
have_zeq=()
if [ -f "$build/src/ui/zeq.exe" ]; then
  cp "$build/src/ui/zeq.exe" "$stage/"
  have_zeq=(-DHAVE_ZEQ_EXE)
fi
x86_64-w64-mingw32-strip "$stage"/*.exe
python3 packaging/windows/check_resources.py "$stage/zeq-cli.exe" --internal-name zeq-cli \
  --original-filename zeq-cli.exe
if [ -f "$stage/zeq.exe" ]; then python3 packaging/windows/check_resources.py "$stage/zeq.exe"; fi
rm -f "$build/$name.zip"
(cd "$build/package" && zip -q -X -r "../$name.zip" "$name")
makensis -V2 -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$build/$name-setup.exe" -DICON="$PWD/res/zeq.ico" \
  "${have_zeq[@]}" packaging/windows/zeq.nsi

step "installer under Wine"
packaging/windows/check_installer.sh "$wine" "$build/$name-setup.exe" "${have_zeq[@]}"

ls -l "$build/$name.zip" "$build/$name-setup.exe"
step "done"
