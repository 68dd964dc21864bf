#!/usr/bin/env bash
# Runs one libFuzzer harness: every input of its seed corpus first, then new inputs
# for the given seconds. A crash, leak, timeout or sanitizer report fails the run;
# the input that caused it is kept in the work folder and named in the output.
#   run-harness.sh HARNESS SEED_CORPUS SECONDS WORK_FOLDER
# An empty SECONDS takes $KEROVAN_FUZZ_SECONDS, or 10. KEROVAN_FUZZ_SEED fixes the
# mutations (make test sets it, so a run of the same tree explores the same inputs).
set -euo pipefail

harness=$1
seeds=$2
seconds=${3:-${KEROVAN_FUZZ_SECONDS:-10}}
work=$4

# New inputs go to a corpus of the work folder, never into the seeds of the repository.
mkdir -p "$work/corpus" "$work/crashes"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The harnesses read no settings of the machine; Qt needs no display.
export QT_QPA_PLATFORM=offscreen

exec "$harness" \
  -max_total_time="$seconds" \
  -seed="${KEROVAN_FUZZ_SEED:-0}" \
  -timeout=5 \
  -rss_limit_mb=2048 \
  -max_len=16384 \
  -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" \
  "$work/corpus" "$seeds"
