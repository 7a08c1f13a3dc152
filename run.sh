#!/usr/bin/env bash
# Installs what is missing, builds Vespal in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESPAL_BUILD_TESTS=OFF -DVESPAL_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target vespal
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: run this from a desktop session, or under a virtual one:" >&2
  echo "  xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec build/release/src/app/vespal "$@"
