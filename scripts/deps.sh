#!/usr/bin/env bash
# Installs the Debian packages that Caldavia needs to build and test.
# Quick when everything is present; runs apt-get update only when needed.
set -euo pipefail

BUILD_PKGS="cmake ninja-build g++ ccache pkgconf qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql unixodbc-dev libpugixml-dev libgsf-1-dev qtkeychain-qt6-dev libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 breeze-icon-theme qt6-translations-l10n"
TEST_PKGS="postgresql libsqliteodbc odbc-postgresql tdsodbc mdbtools python3-ezdxf xvfb xauth poppler-utils dbus gnome-keyring python3-xlrd unrtf libwmf-bin fonts-urw-base35"

want="$BUILD_PKGS"
[ "${1:-}" = "--tests" ] && want="$want $TEST_PKGS"

missing=""
for p in $want; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial -e auxfiles)" ] \
   || ! $SUDO apt-get install -y --no-install-recommends $missing; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends $missing
fi
