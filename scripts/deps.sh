#!/usr/bin/env bash
# Installs the Debian packages that Caldavia needs to build and test.
# Quick when everything is present; runs apt-get update only when needed.
set -euo pipefail

BUILD_PKGS="cmake ninja-build g++ ccache pkgconf qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql unixodbc-dev libpugixml-dev libgsf-1-dev qtkeychain-qt6-dev libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 breeze-icon-theme qt6-translations-l10n"
TEST_PKGS="postgresql libsqliteodbc odbc-postgresql tdsodbc mdbtools python3-ezdxf xvfb xauth poppler-utils dbus gnome-keyring python3-xlrd unrtf libwmf-bin fonts-urw-base35 locales"
# The peers the benchmarks are timed beside (scripts/test runs every
# benchmark, and one whose peer is missing fails): dxflib's reader is built
# from libdxflib-dev, xmllint and GNU time (the peers' peak memory) are
# programs; bench/compare_peers.sh maps the windows with xdotool.
BENCH_PKGS="libdxflib-dev libxml2-utils time xdotool"

want="$BUILD_PKGS"
[ "${1:-}" = "--tests" ] && want="$want $TEST_PKGS $BENCH_PKGS"

missing=""
for p in $want; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# The tests and the benchmarks also run under an Italian locale (decimal
# comma): it is generated from the locales package when it is missing.
italiano() {
  [ "${1:-}" = "--tests" ] || return 0
  locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8' && return 0
  $SUDO localedef -i it_IT -c -f UTF-8 it_IT.UTF-8
}

if [ -z "$missing" ]; then
  italiano "${1:-}"
  exit 0
fi

if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial -e auxfiles)" ] \
   || ! $SUDO apt-get install -y --no-install-recommends $missing; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends $missing
fi
italiano "${1:-}"
