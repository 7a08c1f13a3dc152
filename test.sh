#!/usr/bin/env bash
# Installs what is missing, builds Vespal with its tests and runs them all,
# headless, on a fixed screen, locale and random seed. With CI=true (or
# VESPAL_SANITIZE=1) the tests run a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
# clang-format checks the code layout below.
tools/install-deps.sh clang-format

jobs=$(nproc)
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/offscreen-screen.json"
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
export VESPAL_RANDOM_SEED=12345

run_tree() {  # build folder, extra cmake options...
  local tree=$1; shift
  cmake -S . -B "$tree" -G Ninja -DVESPAL_BUILD_TESTS=ON -DVESPAL_WERROR=ON "$@" >/dev/null
  cmake --build "$tree" -j "$jobs"
  ctest --test-dir "$tree" --output-on-failure -j "$jobs" --no-tests=error
}

# Code layout: every source but the generated data tables follows .clang-format.
# The check may be skipped on a developer's machine without clang-format, never
# in continuous integration.
if ! command -v clang-format >/dev/null 2>&1; then
  if [ "${CI:-}" = "true" ]; then
    echo "clang-format is missing: the code layout can't be checked." >&2
    exit 1
  fi
  echo "clang-format is missing: the code layout check is skipped." >&2
elif git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -- '*.cpp' '*.h' ':!src/lessons/solutions/SpectralTablesData.cpp' \
    ':!src/lessons/radiation/Rayonnement_et_sources_Table.cpp' | xargs clang-format --dry-run --Werror
fi

run_tree build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${CI:-}" = "true" ] || [ "${VESPAL_SANITIZE:-}" = "1" ]; then
  # Qt and fontconfig keep caches for the life of the process; leaks are not ours to judge.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_tree build/asan -DCMAKE_BUILD_TYPE=Debug -DVESPAL_SANITIZE=ON -DVESPAL_BUILD_BENCH=OFF
fi
