#!/bin/bash
# Builds the fuzz target of the DXF reader and the drawing control with
# clang, libFuzzer and AddressSanitizer (the platform folder and the drawing's
# folders below its ui, FUZZ_JOBS compilers at once, default 3), seeds it with the ezdxf test
# drawings, small forms of the hostile block trees and the hostile numbers,
# and runs it.
#   tests/drawing/fuzz/run.sh [SECONDS]    (default 300)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-300}
work=${FUZZ_WORK:-$(mktemp -d)}
jobs=${FUZZ_JOBS:-3}
mkdir -p "$work/obj"
moc="$(pkg-config --variable=libexecdir Qt6Core)/moc"
flags="-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer-no-link,address,undefined -I$root/src \
    $(pkg-config --cflags Qt6Core Qt6Gui libgsf-1)"
libs="$(pkg-config --libs Qt6Core Qt6Gui libgsf-1) -lpugixml"
drawing="modello dxf resa wmf vista"
headers=$(for d in $drawing; do ls "$root/src/drawing/$d"/*.h; done; ls "$root"/src/platform/*.h)
# The classes with signals go through moc first.
for header in $(grep -l Q_OBJECT $headers); do
    "$moc" "$header" -o "$work/obj/moc_$(basename "$header" .h).cpp"
done
sources=$(ls "$root"/src/platform/*.cpp $(for d in $drawing; do echo "$root/src/drawing/$d"/*.cpp; done) "$work"/obj/moc_*.cpp \
    "$root/tests/drawing/fuzz/fuzz_dxf_lettura.cpp")
# An object is made again when its source or any header is newer (a FUZZ_WORK folder used before).
newest=$(ls -t $headers | head -1)
export flags work newest
printf '%s\n' $sources | xargs -P "$jobs" -I{} sh -c \
    'o="$work/obj/$(basename "$1" .cpp).o"
     [ "$o" -nt "$1" ] && [ "$o" -nt "$newest" ] || clang++ $flags -c "$1" -o "$o"' _ {}
clang++ -fsanitize=fuzzer,address,undefined "$work"/obj/*.o $libs -o "$work/fuzz_dxf"
mkdir -p "$work/corpus" "$work/seeds"
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" "$work/seeds" > /dev/null
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" --hostile "$work/seeds/hostile_small" > /dev/null
# The full-size block trees draw millions of entities: their small forms stand for them.
find "$work/seeds" -name '*.dxf' -size -60k -not -path '*/seeds/hostile/*' -exec cp {} "$work/corpus/" \;
cd "$work"
# What fontconfig keeps for the process (the fonts of the texts) is no leak of ours.
echo "leak:libfontconfig.so" > lsan.supp
LSAN_OPTIONS=suppressions=lsan.supp QT_QPA_PLATFORM=offscreen ./fuzz_dxf -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    corpus 2>&1 | tail -20
echo "work folder: $work"
