#!/bin/bash
# Reads one large generated DXF drawing with the program's reader, with
# Debian's dxflib and with ezdxf, and prints the time and the peak memory of
# each.
#   bench/compare_dxf.sh [BUILD_DIR] [MEGABYTES]
# BUILD_DIR holds caldavia-bench and dxflib-read (default: build); the
# drawing is of about MEGABYTES (default 50). Needs libdxflib-dev (for
# dxflib-read), python3-ezdxf and GNU time (the package "time").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
mb=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$root/tests/drawing/make_dxf.py" --big "$work/big.dxf" "$mb"
size=$(stat -c %s "$work/big.dxf")
echo "drawing: $size bytes"

misura() {
    local name=$1
    shift
    /usr/bin/time -v "$@" > "$work/out" 2> "$work/time" || { cat "$work/out" "$work/time"; return 1; }
    local wall peak
    wall=$(grep "Elapsed (wall clock)" "$work/time" | awk '{print $NF}')
    peak=$(grep "Maximum resident set size" "$work/time" | awk '{print $NF}')
    printf "%-8s wall %-8s peak %7d MB (%.1f x the file)\n" "$name" "$wall" $((peak / 1024)) \
        "$(awk -v p="$peak" -v s="$size" 'BEGIN { print p * 1024 / s }')"
    grep -E "BM_LetturaDxfFile|entities" "$work/out" | head -2 | sed 's/^/         /'
}

CALDAVIA_BENCH_DXF="$work/big.dxf" misura caldavia "$build/caldavia-bench" --benchmark_filter=BM_LetturaDxfFile
if [ -x "$build/dxflib-read" ]; then
    misura dxflib "$build/dxflib-read" "$work/big.dxf"
else
    echo "dxflib   (no $build/dxflib-read: install libdxflib-dev and configure again)"
fi
misura ezdxf /usr/bin/python3 "$root/bench/peers/ezdxf_read.py" "$work/big.dxf"
