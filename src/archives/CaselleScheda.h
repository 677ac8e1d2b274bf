#pragma once
// The text boxes of an archive card, without widgets: what each box shows,
// and what the program last wrote into it. A box that still shows what was
// written gives back the record's own value when it is committed, so a value
// shown rounded (0,035 for 0.0345) is not stored rounded; a typed text is
// read in full and goes through the box's rule.
#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

#include <QString>
#include <array>
#include <cstddef>

namespace caldavia {

template <std::size_t N>
class TestiScheda {
public:
    std::array<QString, N> Text1;

    // The program writes testo into box i.
    void Scrivi(int i, const QString& testo)
    {
        Text1[std::size_t(i)] = testo;
        scritto_[std::size_t(i)] = testo;
    }
    // Box i shows what the program wrote into it.
    bool Intatta(int i) const { return Text1[std::size_t(i)] == scritto_[std::size_t(i)]; }
    // The commit of number box i holding a field whose value is attuale
    // (CommitNumero): the value its rule lets through, which the box then
    // shows with the rule's mask.
    double Committa(int i, double attuale, const RegolaNumero& regola)
    {
        double valore = attuale;
        const EsitoNumero e = CommitNumero({sbStatusBar(), Stato(), Finestre()},
                                           CasellaNumero{Text1[std::size_t(i)], attuale, Intatta(i)}, regola,
                                           [&valore](double v) { return valore = v; });
        Scrivi(i, e.testo);
        return valore;
    }
    // A text box committed as typed.
    const QString& Testo(int i)
    {
        scritto_[std::size_t(i)] = Text1[std::size_t(i)];
        return Text1[std::size_t(i)];
    }

private:
    std::array<QString, N> scritto_;
};

} // namespace caldavia
