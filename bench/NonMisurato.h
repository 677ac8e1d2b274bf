#pragma once
// A benchmark that times a file the run does not name: it does no work and
// says why in its label. A run of every benchmark (scripts/test) counts it
// as no failure; a benchmark that fails, does not build what it names or
// misses the peer it is timed beside reports an error instead
// (SkipWithError).
#include <benchmark/benchmark.h>

#include <string>

namespace caldavia::bench {

inline void NonMisurato(benchmark::State& stato, const std::string& motivo)
{
    for (auto _ : stato) {
    }
    stato.SetLabel("non misurato: " + motivo);
}

} // namespace caldavia::bench
