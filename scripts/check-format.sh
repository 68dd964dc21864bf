#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says; the fix is
# `make format` (or clang-format -i on the files named).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp' 'tools/*.h' |
    xargs -0 clang-format --dry-run -Werror
