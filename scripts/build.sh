#!/usr/bin/env bash
# Configures once (Ninja, Release, ccache when present) and builds everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CALDAVIA_BUILD_DIR:-$root/build}"
# ccache keys paths under the checkout as relative ones, so that a fresh
# clone in any folder (CI's) finds what an earlier build of the same sources
# left in the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --parallel "$(nproc)"
