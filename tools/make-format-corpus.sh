#!/usr/bin/env bash
# Writes the format readers' corpus (tests/platform/formats/corpus) anew: each
# file is made by the test that found the fault it shows, in that test's
# program, by its disabled WriteFormatCorpus case. Run it from a test build:
#   tools/make-format-corpus.sh [build folder, build/test by default]
# A file found by a fuzzer (fuzz/) is added by hand, named after the outcome its
# reader must give it.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/test}
out=$PWD/tests/platform/formats/corpus
cmake --build "$tree" --target formats_tests images_tests app_tests
export VESPAL_FORMAT_CORPUS_OUT=$out
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/offscreen-screen.json" LC_ALL=C.UTF-8 TZ=UTC
for program in tests/platform/formats/formats_tests tests/lessons/images/images_tests tests/app/app_tests; do
  "$tree/$program" --gtest_also_run_disabled_tests --gtest_filter='*Corpus.DISABLED_WriteFormatCorpus'
done
"$tree/tests/platform/formats/formats_tests" --gtest_filter='FormatCorpus.*'
