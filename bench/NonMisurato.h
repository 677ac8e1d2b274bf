#pragma once
// A benchmark that times a peer program or a file this machine does not
// have: it does no work and says why in its label. A run of every benchmark
// (scripts/test) counts it as no failure; a benchmark that fails or does not
// build what it names reports an error instead (SkipWithError).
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
