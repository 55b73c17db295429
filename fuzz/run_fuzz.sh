#!/usr/bin/env bash
# Builds the fuzz target, replays the saved corpus and every kept finding, then fuzzes for a
# bounded time. Exits non-zero when an input breaks anything.
#
#   fuzz/run_fuzz.sh [--time SECONDS] [--timeout SECONDS] [--jobs N] [--build DIR]
#                    [--bounds TOOL] [--merge]
#
#   --time S       fuzzing time in seconds (default 60; 0 replays only)
#   --timeout S    time limit per input in the fuzz build (default 2)
#   --jobs N       parallel fuzzing processes (default: cores - 1, at most 8)
#   --build DIR    build folder (default build-fuzz)
#   --bounds TOOL  the release build's damaged_bounds: the kept findings, and every input
#                  that ran out of time or memory while fuzzing, are measured with it
#   --merge        afterwards, add the new inputs that reach new code to fuzz/corpus
#
# Fuzzing gives every input 2 s (--timeout) and 1024 MB, as the bound for any input of up to
# 1 MB says.
# The fuzz build (sanitizers and coverage feedback) runs slower and needs more memory than
# the release build, whose speed and memory the bound is about, so an input that exceeds a limit there is
# kept in DIR/artifacts and judged by its time and memory in the release build (--bounds);
# without --bounds such an input fails the run. Crashes, sanitizer reports and broken rules
# always fail it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"

seconds=60
timeout=2
cores="$(nproc)"
jobs=$(( cores > 1 ? cores - 1 : 1 ))
(( jobs > 8 )) && jobs=8
build="$root/build-fuzz"
bounds=""
merge=0
while (( $# )); do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    --timeout) timeout="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --bounds) bounds="$2"; shift 2 ;;
    --merge) merge=1; shift ;;
    *) echo "run_fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$build" in /*) ;; *) build="$root/$build" ;; esac
case "$bounds" in ""|/*) ;; *) bounds="$root/$bounds" ;; esac

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target zeq_fuzz
fuzzer="$build/zeq_fuzz"

kept=()
for dir in "$here/regressions" "$here/corpus"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' file; do kept+=("$file"); done \
    < <(find "$dir" -type f ! -name '*.md' -print0 | sort -z)
done

# Replay: every kept input once, in one process that names each file as it runs it, so that
# a failure names the file. Time and memory are judged in the release build below, so the
# limits here only stop a runaway.
echo "== replaying fuzz/regressions and fuzz/corpus"
if (( ${#kept[@]} > 0 )) &&
   ! "$fuzzer" -rss_limit_mb=4096 -timeout=120 "${kept[@]}" >"$build/replay.log" 2>&1; then
  echo "FAILED: $(grep -E '^Running: ' "$build/replay.log" | tail -n 1 | sed "s|^Running: $root/||")"
  tail -n 40 "$build/replay.log"
  exit 1
fi
echo "replay: ${#kept[@]} passed, 0 failed"

if [ -n "$bounds" ]; then
  echo "== time and memory of the kept findings, release build"
  mapfile -t findings < <(find "$here/regressions" -type f ! -name '*.md' 2>/dev/null | sort)
  (( ${#findings[@]} == 0 )) || "$bounds" --file "${findings[@]}"
fi
(( seconds > 0 )) || exit 0

# Seeds: the example drawings and the generated cases, with the saved corpus.
seeds="$build/seeds"
work="$build/corpus"
artifacts="$build/artifacts"
rm -rf "$seeds" "$artifacts"
mkdir -p "$seeds" "$work" "$artifacts"
cp "$root"/examples/*.dxf "$seeds"/
python3 "$here/make_seeds.py" "$seeds"

saved=()
[ -d "$here/corpus" ] && saved=("$here/corpus")
# No symbolizing while fuzzing, so that a crash report cannot hang on the symbolizer. A crash
# is replayed with symbols below; the outer time limit ends the run if a job hangs all the
# same.
fuzz_once() {
  echo "== fuzzing for ${seconds}s with $jobs jobs"
  status=0
  # The target times each input itself (see zeq_fuzz.cpp): libFuzzer's own time-out, an
  # alarm, can hang a job for good when it strikes inside the allocator.
  ZEQ_FUZZ_SLOW_SECONDS="$timeout" ZEQ_FUZZ_SLOW_DIR="$artifacts" ASAN_OPTIONS=symbolize=0 \
    timeout --kill-after=30 $((seconds + 300)) \
    "$fuzzer" -rss_limit_mb=1024 -malloc_limit_mb=1024 -timeout=0 -max_len=65536 \
    -dict="$here/dxf.dict" -max_total_time="$seconds" -fork="$jobs" -ignore_timeouts=1 \
    -ignore_ooms=1 -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$work" "$seeds" "${saved[@]}" >"$build/fuzz.log" 2>&1 || status=$?
}
fuzz_once
# Should a job hang all the same, the run has fuzzed its time and waits on it: the slow
# inputs are kept and judged below, the run is made once more, and a second hang fails it.
if (( status == 124 || status == 137 )) &&
   [ -z "$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' \) -print -quit)" ]; then
  grep -E '^#[0-9]+: ' "$build/fuzz.log" | tail -n 1 || true
  echo "the run did not end within its outer limit (a job hung): fuzzing once more"
  mv "$build/fuzz.log" "$build/fuzz-hung.log"
  fuzz_once
fi
grep -E '^#[0-9]+: ' "$build/fuzz.log" | tail -n 1 || true
grep -E '^(==[0-9]+==ERROR|SUMMARY|zeq_fuzz: broken rule)' "$build/fuzz.log" | sort | uniq -c || true
echo "fuzz exit status: $status"
crashes=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' \) | wc -l)
limits=$(find "$artifacts" -type f \( -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
echo "artifacts: $crashes crashes, $limits over the fuzz build's time or memory limit"

if (( merge )); then
  echo "== merging new coverage into fuzz/corpus"
  mkdir -p "$here/corpus"
  "$fuzzer" -rss_limit_mb=1024 -timeout=2 -max_len=65536 -merge=1 "$here/corpus" "$work" \
    "$seeds" 2>&1 | grep -E '^MERGE-OUTER: ' || true
fi

# With time-outs ignored the fork run still ends with libFuzzer's time-out status (70); they
# are judged below. A run stopped by the outer limit (124, 137), and any other failure without
# an artifact of its own, fails here.
if (( crashes > 0 || status == 124 || status == 137 ||
      (status != 0 && status != 70 && limits == 0) )); then
  while IFS= read -r -d '' crash; do
    echo "== ${crash#"$root"/}"
    "$fuzzer" -runs=1 "$crash" 2>&1 | tail -n 40 || true
  done < <(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' \) -print0)
  exit 1
fi
if (( limits > 0 )); then
  if [ -z "$bounds" ]; then
    echo "inputs over the limits and no release build to judge them (--bounds)"
    exit 1
  fi
  echo "== time and memory of those inputs, release build"
  mapfile -t over < <(find "$artifacts" -type f \( -name 'timeout-*' -o -name 'oom-*' \) | sort)
  "$bounds" --file "${over[@]}"
fi
