#pragma once
// The generator archive's filter dialog "Filtro in base a selezione", below
// its widgets: the state of its controls, the expression it answers
// (Risposta: "marca LIKE '%text%'" or "modello LIKE '%text%'", the
// text's apostrophes doubled), and that expression turned back into a
// condition with a bound value for the archive window's query.
#include "archives/Dialetto.h"

#include <QString>
#include <optional>

namespace caldavia {

class FiltroGeneratori {
public:
    static constexpr int Marca = 0;   // Option1(0), with Text1(1)
    static constexpr int Modello = 1; // Option1(1), with Text1(0)
    static constexpr int LunghezzaMarca = 50;

    // Load: Risposta = "".
    void Carica();
    // Click on Option1(i): the chosen option's box alone enabled, Ok disabled.
    void ScegliOpzione(int i);
    // Change of Text1(indice); the make box keeps at most 50 characters.
    void CambiaTesto(int indice, const QString& testo);
    // Command1(0) Ok, Command1(1) Annulla: Risposta becomes the expression
    // or "".
    void Premi(int pulsante);

    QString Espressione() const;

    int opzione = -1;               // -1 none chosen
    QString testo[2];               // Text1(0) model, Text1(1) make
    bool testoAbilitato[2] = {false, false};
    bool okAbilitato = false;
    QString Risposta;               // the dialog's answer, "" until Ok
};

// The condition of a filter expression of the dialog, the text bound as a
// value (matched without regard to case and accents, its wildcards literal);
// nothing for any other text.
std::optional<CondizioneSql> CondizioneFiltroGeneratori(Motore m, const QString& espressione);

} // namespace caldavia
