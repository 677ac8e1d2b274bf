#include "editor/ListeDisperdenti.h"

#include "core/ProgettoVuoti.h"

#include <vector>

namespace caldavia {

namespace {

template <class Lista> void Compatta(Lista& lista)
{
    using Record = typename Lista::value_type;
    std::vector<Record> inUso;
    for (size_t i = 1; i < lista.size(); ++i)
        if (InUso(lista[i].in_uso))
            inUso.push_back(lista[i]);
    lista.fill(Record{});
    for (size_t k = 0; k < inUso.size(); ++k)
        lista[k + 1] = std::move(inUso[k]);
}

template <class Lista, class Vuoto> void Rimuovi(Lista& lista, int16_t n, Vuoto vuoto)
{
    const int ultimo = int(lista.size()) - 1;
    if (n < 1)
        return;
    if (n >= ultimo) {
        lista[size_t(ultimo)] = vuoto();
        return;
    }
    int k = n;
    while (k < ultimo && InUso(lista[size_t(k + 1)].in_uso)) {
        lista[size_t(k)] = lista[size_t(k + 1)];
        ++k;
    }
    lista[size_t(k)] = vuoto();
}

} // namespace

void compatta_strutture_disperdenti(ModelloProgetto& m) { Compatta(m.StruttureDisperdenti); }
void compatta_ponti_disperdenti(ModelloProgetto& m) { Compatta(m.PontiTermiciDisperdenti); }

void rinumera_ponti_disperdenti(ModelloProgetto& m, int16_t n)
{
    for (size_t p = 1; p < m.PontiTermiciDisperdenti.size(); ++p) {
        PonteTermico& ponte = m.PontiTermiciDisperdenti[p];
        if (ponte.struttura_edilizia >= n && ponte.struttura_edilizia > 0)
            --ponte.struttura_edilizia;
    }
}

void CompattaStruttureConPonti(ModelloProgetto& m)
{
    std::vector<int16_t> nuovo(m.StruttureDisperdenti.size(), 0);
    int16_t k = 0;
    for (size_t s = 1; s < m.StruttureDisperdenti.size(); ++s)
        if (InUso(m.StruttureDisperdenti[s].in_uso))
            nuovo[s] = ++k;
    for (size_t p = 1; p < m.PontiTermiciDisperdenti.size(); ++p) {
        PonteTermico& ponte = m.PontiTermiciDisperdenti[p];
        const int s = ponte.struttura_edilizia;
        if (InUso(ponte.in_uso) && s >= 1 && s < int(nuovo.size()) && nuovo[size_t(s)] > 0)
            ponte.struttura_edilizia = nuovo[size_t(s)];
    }
    compatta_strutture_disperdenti(m);
}

void RimuoviStrutturaDisperdente(ModelloProgetto& m, int16_t n)
{
    Rimuovi(m.StruttureDisperdenti, n, [] {
        StrutturaEdilizia s = StrutturaEdiliziaVuota();
        s.superficie = 0;
        return s;
    });
}

void RimuoviPonteDisperdente(ModelloProgetto& m, int16_t n)
{
    Rimuovi(m.PontiTermiciDisperdenti, n, [] {
        PonteTermico p = PonteTermicoVuoto();
        p.lunghezza = 0;
        return p;
    });
}

} // namespace caldavia
