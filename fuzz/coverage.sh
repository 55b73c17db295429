#!/usr/bin/env bash
# Line coverage of the core (src/model, src/dxf, src/contour, src/properties) reached by the
# saved corpus, the kept findings and the seeds, through the fuzz target built with clang's
# source-based coverage.
#
#   fuzz/coverage.sh [--build DIR] [INPUT_DIR...]
#
# Without input folders it replays fuzz/corpus, fuzz/regressions and the seeds. Prints the
# llvm-cov report per file and writes DIR/coverage.txt.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$root/build-fuzz/coverage"
inputs=()
while (( $# )); do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    *) inputs+=("$1"); shift ;;
  esac
done
case "$build" in /*) ;; *) build="$root/$build" ;; esac

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZEQ_FUZZ_COVERAGE=ON \
  >/dev/null
cmake --build "$build" --target zeq_fuzz

if (( ${#inputs[@]} == 0 )); then
  seeds="$build/seeds"
  rm -rf "$seeds"
  mkdir -p "$seeds"
  cp "$root"/examples/*.dxf "$seeds"/
  python3 "$here/make_seeds.py" "$seeds"
  inputs=("$here/corpus" "$here/regressions" "$seeds")
fi
existing=()
for dir in "${inputs[@]}"; do [ -d "$dir" ] && existing+=("$dir"); done

rm -f "$build"/*.profraw
# -runs=0: execute every input once and stop; time-outs and memory limits as in fuzzing.
LLVM_PROFILE_FILE="$build/replay-%p.profraw" "$build/zeq_fuzz" -runs=0 -rss_limit_mb=1024 \
  -timeout=2 "${existing[@]}" 2>&1 | grep -E '^#|INITED|DONE' || true
llvm-profdata merge -sparse "$build"/*.profraw -o "$build/replay.profdata"


llvm-cov report "$build/zeq_fuzz" -instr-profile="$build/replay.profdata" \
  $(find "$root/src/model" "$root/src/dxf" "$root/src/contour" "$root/src/properties" \
      -name '*.cpp' -o -name '*.h' | sort) | tee "$build/coverage.txt"
echo "report in ${build#"$root"/}/coverage.txt"
