#pragma once
// The iterations a benchmark fixes for itself, or one when
// CALDAVIA_BENCH_UNA_VOLTA is set: scripts/test runs every benchmark once
// (with --benchmark_min_time=0 for those that fix none), to see that each
// runs to its end, not to time it.
#include <cstdint>
#include <cstdlib>

namespace caldavia::bench {

inline int64_t Iterazioni(int64_t n)
{
    const char* una = std::getenv("CALDAVIA_BENCH_UNA_VOLTA");
    return una && *una && *una != '0' ? 1 : n;
}

} // namespace caldavia::bench
