#!/bin/sh
# Lists every tracked C++ source and header that clang-format (with the repository's
# .clang-format) would change, and exits 1 when there is one. Changes nothing.
#
#   tools/check_format.sh [CLANG_FORMAT]     default: clang-format on PATH
#
# Left out: the fuzz corpus (inputs, not code) and anything generated into a build folder,
# which git does not track.
set -u
format=${1:-clang-format}
top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || exit 2
cd "$top" || exit 2
command -v "$format" >/dev/null 2>&1 || { echo "check_format: no $format" >&2; exit 2; }

differ=0
# -z and read -d '' are not POSIX sh; names here hold no line feeds, so lines will do.
for file in $(git ls-files -- '*.cpp' '*.h' ':!:fuzz/corpus/*' ':!:fuzz/findings/*'); do
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file"
    differ=$((differ + 1))
  fi
done
if [ "$differ" -ne 0 ]; then
  echo "check_format: $differ file(s) differ from clang-format" >&2
  exit 1
fi
echo "check_format: every file matches clang-format"
