#pragma once
// One project: its model (core/ProgettoModello.h), the results of its last
// calculation (core/RisultatiProgetto.h), its plan, its path and its state.
// The program's open project is held by its document (core/DocumentoProgetto.h);
// a new or opened project replaces it whole, so that nothing of the previous one
// survives. A copy is a snapshot (the calculation's reference pass works on
// one); the plan is shared between a project and its copies.
#include "core/ProgettoModello.h"
#include "core/RisultatiProgetto.h"

#include <QString>
#include <memory>

namespace caldavia {

// The plan of a project (src/plan/Piano.h): made when first asked for.
struct PianoProgetto;

// What the calculation engine keeps on a project while it runs on it
// (calc/CalcoloInterno.h: the index of the model it reads once per run). It
// belongs to its project alone: a copy starts without it, an assignment keeps
// the target's own.
namespace calcolo {
struct Esecuzione;
}
class EsecuzioneSulProgetto {
public:
    EsecuzioneSulProgetto() = default;
    EsecuzioneSulProgetto(const EsecuzioneSulProgetto&) {}
    EsecuzioneSulProgetto& operator=(const EsecuzioneSulProgetto&) { return *this; }

    std::shared_ptr<calcolo::Esecuzione> stato;
};

struct Progetto : ModelloProgetto, RisultatiProgetto {
    QString NomeProgetto = QStringLiteral("(senza nome)");
    QString PercorsoProgetto;
    bool ProgettoModificato = false;
    bool ProgettoMaiSalvato = true;
    std::shared_ptr<PianoProgetto> Piano;
    mutable EsecuzioneSulProgetto EsecuzioneCalcolo;
};

// The program's open project (DocumentoCorrente().Aperto()), for app/ and
// the tests; the code below app/ is handed the document or the project.
Progetto& ProgettoCorrente();

} // namespace caldavia
