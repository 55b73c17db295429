#!/usr/bin/env bash
# Builds the fuzz target, replays the saved corpus and every kept finding, then fuzzes for a
# bounded time. Exits non-zero when a replayed input or a new one breaks anything.
#
#   fuzz/run_fuzz.sh [--time SECONDS] [--jobs N] [--build DIR] [--replay-only] [--merge]
#
#   --time S       fuzzing time in seconds (default 60; 0 replays only)
#   --jobs N       parallel fuzzing processes (default: cores - 1, at most 8)
#   --build DIR    build folder (default build-fuzz)
#   --replay-only  only replay fuzz/corpus and fuzz/regressions
#   --merge        afterwards, add the new inputs that reach new code to fuzz/corpus
#
# Every input runs with a 2 s time limit and a 1024 MB memory limit: an input that needs more
# is a finding like a crash. Findings land in DIR/artifacts; keep each one that a fix answers
# in fuzz/regressions.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"

seconds=60
cores="$(nproc)"
jobs=$(( cores > 1 ? cores - 1 : 1 ))
(( jobs > 8 )) && jobs=8
build="$root/build-fuzz"
replay_only=0
merge=0
while (( $# )); do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --replay-only) replay_only=1; shift ;;
    --merge) merge=1; shift ;;
    *) echo "run_fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$build" in /*) ;; *) build="$root/$build" ;; esac

limits=(-rss_limit_mb=1024 -timeout=2 -malloc_limit_mb=1024)

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target zeq_fuzz
fuzzer="$build/zeq_fuzz"

# Replay: every saved input once, the findings first. Each file runs on its own, so that a
# failure names the file.
echo "== replaying fuzz/regressions and fuzz/corpus"
replayed=0
failed=0
for dir in "$here/regressions" "$here/corpus"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' file; do
    replayed=$((replayed + 1))
    if ! "$fuzzer" "${limits[@]}" -runs=1 "$file" >"$build/replay.log" 2>&1; then
      echo "FAILED: ${file#"$root"/}"
      tail -n 30 "$build/replay.log"
      failed=$((failed + 1))
    fi
  done < <(find "$dir" -type f ! -name '*.md' -print0 | sort -z)
done
echo "replay: $((replayed - failed)) passed, $failed failed"
(( failed == 0 )) || exit 1
(( replay_only == 0 && seconds > 0 )) || exit 0

# Seeds: the example drawings and the generated cases, with the saved corpus.
seeds="$build/seeds"
work="$build/corpus"
artifacts="$build/artifacts"
rm -rf "$seeds"
mkdir -p "$seeds" "$work" "$artifacts"
cp "$root"/examples/*.dxf "$seeds"/
python3 "$here/make_seeds.py" "$seeds"

echo "== fuzzing for ${seconds}s with $jobs jobs"
status=0
"$fuzzer" "${limits[@]}" -max_len=65536 -dict="$here/dxf.dict" \
  -max_total_time="$seconds" -fork="$jobs" -artifact_prefix="$artifacts/" \
  -print_final_stats=1 "$work" "$seeds" "$here/corpus" 2>&1 | tee "$build/fuzz.log" |
  grep -E '^#[0-9]+: |^INFO: (fuzzed|exiting|-fork)|ERROR|SUMMARY|Test unit written|artifact' ||
  true
status=${PIPESTATUS[0]}
echo "fuzz exit status: $status; artifacts in ${artifacts#"$root"/}:"
ls "$artifacts" 2>/dev/null || true

if (( merge )); then
  echo "== merging new coverage into fuzz/corpus"
  mkdir -p "$here/corpus"
  "$fuzzer" "${limits[@]}" -max_len=65536 -merge=1 "$here/corpus" "$work" "$seeds" \
    2>&1 | grep -E '^MERGE-OUTER: ' || true
fi
exit "$status"
