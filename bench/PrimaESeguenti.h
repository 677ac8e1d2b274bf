#pragma once
// A cold step beside the warm ones of the same run: the first iteration of
// a benchmark pays for what a process does once (fonts, style, icons, the
// first touch of its memory), the later ones show the steady cost. Counters:
// "prima_su_seguenti", the first iteration's time over the mean of the
// others (none with a single iteration).
#include <benchmark/benchmark.h>

namespace caldavia::bench {

class PrimaESeguenti {
public:
    void Aggiungi(double secondi)
    {
        if (n_++ == 0)
            prima_ = secondi;
        else
            seguenti_ += secondi;
    }
    void Conta(benchmark::State& stato) const
    {
        if (n_ > 1 && seguenti_ > 0)
            stato.counters["prima_su_seguenti"] = prima_ / (seguenti_ / double(n_ - 1));
    }

private:
    int n_ = 0;
    double prima_ = 0, seguenti_ = 0;
};

} // namespace caldavia::bench
