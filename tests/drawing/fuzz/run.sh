#!/bin/bash
# Builds the DXF reader's fuzz target with clang, libFuzzer and
# AddressSanitizer (the model and the reader only), seeds it with the ezdxf test drawings and small
# forms of the hostile block trees (long chains, fan-outs, many blocks) and runs it.
#   tests/drawing/fuzz/run.sh [SECONDS]    (default 300)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
work=${FUZZ_WORK:-$(mktemp -d)}
mkdir -p "$work"
qt=$(pkg-config --cflags Qt6Core Qt6Gui)
libs="$(pkg-config --libs Qt6Core Qt6Gui) -lpugixml"
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -I"$root/src" $qt \
    "$root"/src/platform/*.cpp "$root"/src/drawing/Drawkel*.cpp "$root"/src/drawing/DxfLettura*.cpp "$root/tests/drawing/fuzz/fuzz_dxf_lettura.cpp" \
    $libs -o "$work/fuzz_dxf"
mkdir -p "$work/corpus" "$work/seeds"
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" "$work/seeds" > /dev/null
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" --hostile "$work/seeds/hostile_small" > /dev/null
find "$work/seeds" -name '*.dxf' -size -60k -exec cp {} "$work/corpus/" \;
cd "$work"
./fuzz_dxf -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len=65536 corpus 2>&1 |
    tail -20
echo "work folder: $work"
