#!/usr/bin/python3
"""Times ezdxf's saveas of a drawing (the peer of the DXF writer).

    caldavia-bench --benchmark_filter=BM_ScritturaDxfFile
    /usr/bin/python3 bench/peers/ezdxf_write.py [FILE]

The benchmark leaves the drawing it wrote in FILE (CALDAVIA_BENCH_DXF_OUT, or
caldavia_bench_scrittura.dxf in the temporary folder); this script loads it
with ezdxf (not timed), writes it again with doc.saveas three times and
prints the best and the mean time, with the size of what ezdxf wrote.
"""
import os
import sys
import tempfile
import time

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    entities = len(doc.modelspace())
    out = os.path.join(tempfile.mkdtemp(), "ezdxf_saveas.dxf")
    times = []
    for _ in range(3):
        start = time.perf_counter()
        doc.saveas(out)
        times.append(time.perf_counter() - start)
    size = os.path.getsize(out)
    os.remove(out)
    print("ezdxf saveas: %d entities, %.1f MB, best %.3f s, mean %.3f s"
          % (entities, size / 2**20, min(times), sum(times) / len(times)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(tempfile.gettempdir(), "caldavia_bench_scrittura.dxf"))
