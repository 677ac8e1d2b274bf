#!/usr/bin/env bash
# Configures once (Ninja, Release, ccache when present) and builds everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CALDAVIA_BUILD_DIR:-$root/build}"
# ccache keys paths under the checkout as relative ones, so that a fresh
# clone in any folder (CI's) finds what an earlier build of the same sources
# left in the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# The precompiled headers (CMakeLists.txt) are made in the build and used by
# the objects right after: ccache caches both only when it is told that they
# are (pch_defines, time_macros) and not to distrust headers newer than the
# compilation (include_file_mtime, include_file_ctime).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
# CALDAVIA_WERROR=1 builds with every compiler warning an error (CI's build).
if [ -n "${CALDAVIA_WERROR:-}" ]; then
  cmake -S "$root" -B "$build" -DCALDAVIA_WERROR="$([ "$CALDAVIA_WERROR" = 0 ] && echo OFF || echo ON)" > /dev/null
fi
# CALDAVIA_JOBS caps the parallel jobs (several builds on one machine).
cmake --build "$build" --parallel "${CALDAVIA_JOBS:-$(nproc)}"
