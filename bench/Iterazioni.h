#pragma once
// The iterations a benchmark fixes for itself, or one when
// CALDAVIA_BENCH_UNA_VOLTA is set: scripts/test runs every benchmark once
// (with --benchmark_min_time=0 for those that fix none), to see that each
// runs to its end, not to time it.
#include <cstdint>
#include <cstdlib>

namespace caldavia::bench {

// Whether this run only sees that each benchmark runs to its end.
inline bool UnaVolta()
{
    const char* una = std::getenv("CALDAVIA_BENCH_UNA_VOLTA");
    return una && *una && *una != '0';
}

inline int64_t Iterazioni(int64_t n) { return UnaVolta() ? 1 : n; }

// Runs fai once before a benchmark's timed iterations, untimed: a benchmark
// of few long iterations would otherwise count in its figure a first one
// that pays for what a process does once (fonts and their glyphs, the first
// touch of its memory, the file cache). Not in a run that does not time
// (CALDAVIA_BENCH_UNA_VOLTA).
template <typename Fai>
void Riscaldamento(Fai&& fai)
{
    if (!UnaVolta())
        fai();
}

} // namespace caldavia::bench
