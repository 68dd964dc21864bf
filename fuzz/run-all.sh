#!/usr/bin/env bash
# Runs every harness of a fuzz build for the given seconds each, one after the other,
# and fails when any of them found something. New inputs are kept in the build's
# runs/<harness>/corpus, so later runs go on from there.
#   run-all.sh FUZZ_BUILD_DIR [SECONDS]
set -uo pipefail

build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)

failed=()
for harness in "$build"/Fuzz*; do
  [ -x "$harness" ] && [ -f "$harness" ] || continue
  name=$(basename "$harness")
  echo "== $name: ${seconds}s"
  if ! bash "$here/run-harness.sh" "$harness" "$here/corpus/$name" "$seconds" "$build/runs/$name" \
      > "$build/runs-$name.log" 2>&1; then
    failed+=("$name")
    tail -n 60 "$build/runs-$name.log"
  else
    grep -E '^(Done|stat::number_of_executed_units)' "$build/runs-$name.log" | tail -n 2
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]} (inputs in $build/runs/<harness>/crashes, logs in $build/runs-<harness>.log)"
  exit 1
fi
echo "Every harness ran ${seconds}s without a finding."
