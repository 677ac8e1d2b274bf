#pragma once
// The charts window "frmGrafici" below its widgets: its load, activation,
// deactivation and unload, its size in the frame and the message of the
// temperatures page. The window shows the charts its logic holds.
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "results/GraficiRisultati.h"

#include <utility>

namespace caldavia {

class BarraStato;
class RegistroComandi;
struct ServiziFinestre;
struct ServiziMotoreCalcolo;

inline const QString CaptionGrafici = QStringLiteral("Grafici dispersioni");
inline const QString CaptionVsIndexTabFalvena =
    QStringLiteral(" Dispersioni per trasmissione e ventilazione|Dispersioni dei singoli locali|Strutture generali");

class LogicaGrafici {
public:
    // The window's logic on a document, the program state that records the
    // window open, the settings it shows them in, the engine's archive
    // services it calculates with, the command registry of the toolbar's
    // Copy, the status bar of its note and the main window's services its
    // size follows.
    LogicaGrafici(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                  const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi, BarraStato& barra,
                  const ServiziFinestre& finestre)
        : documento_(documento), stato_(stato), impostazioni_(impostazioni), servizi_(servizi), comandi_(&comandi),
          barra_(&barra), finestre_(&finestre)
    {
    }
    // The charts without their window (the printout's own, when the window
    // cannot be had): the calculation and the drawing only; no toolbar, no
    // status bar, the design size.
    LogicaGrafici(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                  const ServiziMotoreCalcolo& servizi)
        : documento_(documento), stato_(stato), impostazioni_(impostazioni), servizi_(servizi)
    {
    }

    GraficiRisultati Grafici;

    // GraficiAperto.
    void Form_Load();
    // The unit of the indices, the toolbar's Copy enabled, the whole
    // calculation, this edition's charts in colour.
    void Form_Activate();
    // The toolbar's Copy disabled.
    void Form_Deactivate();
    // GraficiAperto cleared, Copy disabled.
    void Form_Unload();
    int Attivazioni() const { return attivazioni_; }

    // The certification set, in colour (1) or hatches (other values).
    void MostraGrafici(int colore);
    // This edition's set of the document's project, in colour (1) or
    // hatches (other values).
    void MostraGrafici_falvena(int colore);

    // The page of vsIndexTab1 the user clicked: the temperatures' note.
    void Tab1Cliccata(int pagina);

    // The window's width and height in twips: its design size, or in the
    // normal state three quarters of the main window's inner area.
    std::pair<double, double> Dimensioni(bool normale) const;

private:
    void AbilitaCopia(bool abilitato);

    DocumentoProgetto& documento_;
    StatoApplicazione& stato_;
    ImpostazioniUtente& impostazioni_;
    const ServiziMotoreCalcolo& servizi_;
    // The window's, none without it.
    RegistroComandi* comandi_ = nullptr;
    BarraStato* barra_ = nullptr;
    const ServiziFinestre* finestre_ = nullptr;
    int attivazioni_ = 0;
};

} // namespace caldavia
