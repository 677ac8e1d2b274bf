#!/bin/bash
# Reads a large and a small generated DXF drawing with the program's reader,
# with Debian's dxflib and with ezdxf, and prints the time and the peak memory
# of each (and so for a dense plan of flats and a plan of hatches), then the program's read and dxflib's as whole processes in turn on
# the large drawing and on the dense plan (BM_PianoGrandeLetturaDxfPari, five runs of three each:
# medians and ranges of the peaks, the peak over the file, the times and the
# time over dxflib's, with the load); then writes a
# large plan as R2000 with the program's writer and with ezdxf's saveas.
#   bench/compare_dxf.sh [BUILD_DIR] [MEGABYTES]
# BUILD_DIR holds caldavia-bench and dxflib-read (default: build); the large
# drawing and the dense plan are of about MEGABYTES (default 75), the small one of 1 MB. Needs
# libdxflib-dev (for dxflib-read), python3-ezdxf and GNU time (the package
# "time"), which scripts/deps.sh --tests installs; a peer that is missing
# ends the script with an error. Runs under any locale (the numbers it
# computes itself have a decimal point).
set -euo pipefail
# The figures are written with a decimal point whatever the user's locale.
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
mb=${2:-75}
for programma in "$build/caldavia-bench" "$build/dxflib-read" /usr/bin/time; do
    [ -x "$programma" ] || { echo "missing: $programma (scripts/deps.sh --tests installs the peers; configure the build again after)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import ezdxf' 2> /dev/null || { echo "missing: python3-ezdxf" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

misura() {
    local name=$1 file=$2
    shift 2
    local size
    size=$(stat -c %s "$file")
    /usr/bin/time -v "$@" > "$work/out" 2> "$work/time" || { cat "$work/out" "$work/time"; return 1; }
    local wall peak
    wall=$(grep "Elapsed (wall clock)" "$work/time" | awk '{print $NF}')
    peak=$(grep "Maximum resident set size" "$work/time" | awk '{print $NF}')
    LC_ALL= LC_NUMERIC=C awk -v n="$name" -v w="$wall" -v p="$peak" -v s="$size" \
        'BEGIN { printf "%-8s wall %-8s peak %7d MB (%.1f x the file)\n", n, w, int(p / 1024), p * 1024 / s }'
    grep -E "BM_LetturaDxfFile|entities|BM_ScritturaDxfFile|best" "$work/out" | head -3 | sed 's/^/         /'
}

leggi() {
    local file=$1
    shift
    echo "drawing: $(stat -c %s "$file") bytes"
    CALDAVIA_BENCH_DXF="$file" misura caldavia "$file" "$build/caldavia-bench" \
        --benchmark_filter=BM_LetturaDxfFile "$@"
    misura dxflib "$file" "$build/dxflib-read" "$file"
    misura ezdxf "$file" /usr/bin/python3 "$root/bench/peers/ezdxf_read.py" "$file"
}

# The program's read and dxflib's as whole processes in turn on FILE
# (BM_PianoGrandeLetturaDxfPari, five runs of three each): medians and ranges,
# with the machine's cores and load.
alterni() {
    echo "         $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
    CALDAVIA_BENCH_DXF="$1" "$build/caldavia-bench" --benchmark_filter=BM_PianoGrandeLetturaDxfPari \
        --benchmark_repetitions=5 --benchmark_format=json 2>/dev/null | /usr/bin/python3 -c '
import json, statistics, sys
righe = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") == "iteration"]
if not righe or "dxflib_s" not in righe[0]:
    print("not measured:", righe[0].get("error_message", "") if righe else "no run", file=sys.stderr)
    sys.exit(1)
def r(k, scala=1):
    v = [b[k] * scala for b in righe]
    return "%.4g (%.4g-%.4g)" % (statistics.median(v), min(v), max(v))
print("caldavia peak %s MiB, %s x the file; %s ms" % (r("picco_MiB"), r("picco_su_file"), r("processo_s", 1e3)))
print("dxflib   peak %s MiB; %s ms" % (r("dxflib_MiB"), r("dxflib_s", 1e3)))
print("time over dxflib      %s (medians and ranges of %d runs of 3 each)" % (r("su_dxflib"), len(righe)))
'
    echo "         load after $(cut -d' ' -f1-3 /proc/loadavg)"
}

echo "== reading, large plan"
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" --big "$work/big.dxf" "$mb"
leggi "$work/big.dxf"
echo "== reading, large plan, whole processes in turn"
alterni "$work/big.dxf"
rm -f "$work/big.dxf"

# A dense plan: a grid of flats of 16 small entities each, with short
# coordinates (many more entities a megabyte than the large plan).
echo "== reading, dense plan of flats"
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" --fitto "$work/fitto.dxf" "$mb"
leggi "$work/fitto.dxf"
echo "== reading, dense plan of flats, whole processes in turn"
alterni "$work/fitto.dxf"
rm -f "$work/fitto.dxf"

# Hatches are kept as read (dxflib passes them over).
echo "== reading, 20,000 hatches"
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" --hatches "$work/hatches.dxf" 20000
leggi "$work/hatches.dxf"
rm -f "$work/hatches.dxf"

# The small plan is read ten times over in one process (the mean and the
# median of the reads); the peers read it once.
echo "== reading, 1 MB plan"
/usr/bin/python3 "$root/tests/drawing/make_dxf.py" --big "$work/small.dxf" 1
leggi "$work/small.dxf" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

echo "== writing R2000"
CALDAVIA_BENCH_DXF_OUT="$work/written.dxf" "$build/caldavia-bench" --benchmark_filter=BM_ScritturaDxfFile 2>/dev/null |
    grep BM_ScritturaDxfFile | sed 's/^/caldavia /'
/usr/bin/python3 "$root/bench/peers/ezdxf_write.py" "$work/written.dxf" | sed 's/^/ezdxf    /'
