#!/usr/bin/env bash
# Installs what is missing, checks the generated tables against their sources
# and the code layout, builds Vespal with its tests and runs them all, headless,
# on a fixed screen, time zone and random seed, in two ways:
# - each test case in a process of its own (ctest), under C.UTF-8;
# - each test program whole, its cases shuffled with a fixed seed and run twice,
#   under fr_FR.UTF-8, the locale of the program's users: a test that passes
#   only after some other, or only under one locale, fails there.
# With CI=true (as .ci/run sets it) or VESPAL_SANITIZE=1, every test program
# runs whole once more, shuffled, under AddressSanitizer with leak detection
# and UndefinedBehaviorSanitizer.
#
# Fixed sweeps are test suites named "...Sweep" (in a TEST_P, the suite's own
# name): each of their cases goes through a large fixed set of inputs (every
# byte of a file, every colour, every setting, thousands of seeded shapes) on
# computation that no other test can change, so shuffling and repeating them
# change nothing, and they are the longest cases. They run once per tree, each
# in a process of its own: by ctest, and apart from the rest of their program
# under the sanitizer. The shuffled runs leave them out.
set -euo pipefail
cd "$(dirname "$0")"
# python3 remakes the tables, git lists the sources whose layout is checked;
# the French locale is generated when missing.
tools/install-deps.sh python3 git --locale fr_FR.UTF-8
# The layout check uses one clang-format version, since another lays out the
# same code differently. A Debian release without that version skips the check,
# which continuous integration does not allow (below).
clang_format=clang-format-14
command -v "$clang_format" >/dev/null 2>&1 || tools/install-deps.sh "$clang_format" ||
  echo "$clang_format could not be installed." >&2

jobs=$(nproc)
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/offscreen-screen.json"
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
export VESPAL_RANDOM_SEED=12345
# The order of the whole-program runs; change it to try another order.
shuffle_seed=${VESPAL_SHUFFLE_SEED:-31}

# Every table in src/tables/ is what its tool makes from data/.
tools/check-tables.sh

# Code layout: every source git keeps, but the generated tables, follows
# .clang-format. Continuous integration runs the check or fails.
layout_unchecked() {  # why
  if [ "${CI:-}" = "true" ]; then
    echo "$1: the code layout can't be checked." >&2
    exit 1
  fi
  echo "$1: the code layout check is skipped." >&2
}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  layout_unchecked "$clang_format is missing"
elif ! command -v git >/dev/null 2>&1; then
  layout_unchecked "git is missing"
elif ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  layout_unchecked "$PWD is not a git checkout"
else
  git ls-files -z -- '*.cpp' '*.h' ':!src/tables/' ':!src/lessons/radiation/Rayonnement_et_sources_Table.cpp' |
    xargs -0 "$clang_format" --dry-run --Werror
fi

build_tree() {  # build folder, extra cmake options...
  local tree=$1; shift
  cmake -S . -B "$tree" -G Ninja -DVESPAL_BUILD_TESTS=ON -DVESPAL_WERROR=ON "$@" >/dev/null
  cmake --build "$tree" -j "$jobs"
}

# The gtest filter of the fixed sweeps (see above).
sweeps='*Sweep.*:*Sweep/*'

# Runs one test program whole, or the part of it that a gtest filter keeps; on
# failure prints its failed cases (or the end of its output, for a crash or a
# sanitizer report) and how to run it again.
run_program() {  # program, log folder, times, filter, name of the part
  local program=$1 name log
  local -a options=(--gtest_shuffle "--gtest_random_seed=$shuffle_seed" "--gtest_repeat=$3" "--gtest_filter=$4")
  name=$(basename "$program")${5:+ ($5)}
  log="$2/$(basename "$program")${5:+-$5}.log"
  if "$program" "${options[@]}" >"$log" 2>&1; then
    echo "  passed: $name"
    return 0
  fi
  {
    echo "  FAILED: $name, run whole (full output: $log)"
    awk '/^\[ RUN      \]/ { case_lines = "" }
         { case_lines = case_lines $0 "\n" }
         /^\[  FAILED  \] .*\([0-9]+ ms\)$/ { printf "%s", case_lines; case_lines = "" }' "$log" | head -n 300
    echo "  ... the end of its output:"
    tail -n 40 "$log"
    echo "  To run it again: LC_ALL=$LC_ALL $program $(printf '%q ' "${options[@]}")"
  } >&2
  return 1
}

# Every test program of the tree, whole, under the French locale: without its
# fixed sweeps, or with each of them apart, in a process of its own.
run_programs() {  # build folder, times each program runs its cases, "without" or "apart"
  local tree=$1 times=$2 sweeping=$3 logs=$1/whole-programs running=0 status=0 program filter part
  local -a runs
  # One line per run, "program<TAB>gtest filter<TAB>name of the part": each
  # program but its sweeps, then (apart) each of its sweep cases.
  mapfile -t runs < <(ctest --test-dir "$tree" --show-only=json-v1 | python3 -c '
import fnmatch, json, re, sys
sweeps, apart = sys.argv[1], sys.argv[2] == "apart"
cases = {}
for t in json.load(sys.stdin)["tests"]:
    if t.get("command"):
        cases.setdefault(t["command"][0], []).append(t["name"].split(" ")[0])
for program, names in sorted(cases.items()):
    print("\t".join([program, "-" + sweeps, ""]))
    for name in names:
        if apart and any(fnmatch.fnmatchcase(name, p) for p in sweeps.split(":")):
            print("\t".join([program, name, re.sub("[^A-Za-z0-9_.-]", "_", name)]))' "$sweeps" "$sweeping")
  if [ ${#runs[@]} -eq 0 ]; then
    echo "No test program found in $tree." >&2
    return 1
  fi
  rm -rf "$logs"
  mkdir -p "$logs"
  if [ "$sweeping" = without ]; then
    echo "Each test program of $tree whole but its fixed sweeps, shuffled (seed $shuffle_seed), $times time(s), under fr_FR.UTF-8:"
  else
    echo "Each test program of $tree whole, shuffled (seed $shuffle_seed), $times time(s), under fr_FR.UTF-8, each fixed sweep apart:"
  fi
  for run in "${runs[@]}"; do
    IFS=$'\t' read -r program filter part <<<"$run"
    LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 run_program "$program" "$logs" "$times" "$filter" "$part" &
    running=$((running + 1))
    while [ $running -ge "$jobs" ]; do
      wait -n || status=1
      running=$((running - 1))
    done
  done
  while [ $running -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
  done
  return $status
}

build_tree build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/test --output-on-failure -j "$jobs" --no-tests=error
run_programs build/test 2 without

if [ "${CI:-}" = "true" ] || [ "${VESPAL_SANITIZE:-}" = "1" ]; then
  # A leak of ours fails the run; what Qt, fontconfig and the X libraries keep
  # for the life of the process is named in the suppressions file.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  build_tree build/asan -DCMAKE_BUILD_TYPE=Debug -DVESPAL_SANITIZE=ON -DVESPAL_BUILD_BENCH=OFF
  run_programs build/asan 1 apart
fi
