#!/usr/bin/python3
"""Reads a DXF file with ezdxf.readfile and prints the counts and the time taken
(a peer of the drawing reader, bench/compare_dxf.sh)."""
import sys
import time

import ezdxf


def main(path):
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    seconds = time.perf_counter() - start
    counts = {}
    for e in doc.modelspace():
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    print("ezdxf: %d entities, %d layers in %.3f s" % (sum(counts.values()), len(doc.layers), seconds))
    for t in sorted(counts):
        print("  %s %d" % (t, counts[t]))


if __name__ == "__main__":
    main(sys.argv[1])
