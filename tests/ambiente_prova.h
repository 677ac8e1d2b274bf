#pragma once
// The program as it starts, for a test: a new project, the settings at their
// defaults, the application state at its start values, every command as in a
// new window, the separators of the C locale. One call at the start of a test
// (or of its fixture) is all a test needs. The window services are replaced
// only through a GuardiaValore, which puts back what was there.
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/TestoNumeri.h"

namespace caldavia::prova {

inline void AmbienteNuovo()
{
    AzzeraStato(Stato());
    InizializzaVariabili(Stato());
    InizializzaDatiApplicazione(Stato());
    RipristinaImpostazioniPredefinite(Impostazioni());
    Separatori() = SeparatoriNumerici{};
    Comandi().Ripristina();
    // A message an earlier test showed must not clear the bar during this one.
    sbStatusBar().Timer1().stop();
    DocumentoCorrente().Selezioni = SelezioniProgetto{};
    NuovoProgettoSenzaAvviso(DocumentoCorrente());
    ProgettoCorrente().ProgettoModificato = false;
}

// The program's commands connected to a document's notices, as the
// program's services connect them to the program's document.
inline void CollegaComandiDelProgramma(DocumentoProgetto& documento)
{
    CollegaComandiAlDocumento(documento, {Comandi(), sbStatusBar(), Stato(), Finestre()});
}

// A test's own document: made fresh, with the program's commands following
// its notices and a new project started in it as the New command starts one,
// and installed as the program's document for the test's scope (for what
// still reaches that); the previous one comes back when it goes. A fixture
// holds one as a member and hands it on.
class DocumentoDiProva {
public:
    DocumentoDiProva()
    {
        CollegaComandiDelProgramma(documento_);
        NuovoProgettoSenzaAvviso(documento_);
        documento_.Aperto().ProgettoModificato = false;
    }
    DocumentoProgetto& Documento() { return documento_; }
    Progetto& Aperto() { return documento_.Aperto(); }
    operator DocumentoProgetto&() { return documento_; }

private:
    DocumentoProgetto documento_;
    GuardiaValore<DocumentoProgetto*> installato_{DocumentoInstallato(), &documento_};
};

} // namespace caldavia::prova
