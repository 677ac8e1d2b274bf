#pragma once
// The results window "dispersioni" below its widgets: what its load,
// activation and unload do, the rule of the toolbar's Copy button and the
// message of the certification grids. The window shows the pages it fills.
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "results/PagineCertificazione.h"
#include "results/PagineDispersioni.h"

namespace caldavia {

class BarraStato;
class RegistroComandi;
struct ServiziMotoreCalcolo;

inline const QString CaptionDispersioni = QStringLiteral("Dispersioni termiche e dimensionamento impianto");

class LogicaDispersioni {
public:
    // The window's logic on a document, the program state that records the
    // window open, the settings it shows them in, the engine's archive
    // services it calculates with, the command registry of the toolbar's
    // Copy and the status bar of the grids' message.
    LogicaDispersioni(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                      const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi, BarraStato& barra,
                      double dpiImmagini = 96.0)
        : Certificazione(dpiImmagini), documento_(documento), stato_(stato), impostazioni_(impostazioni),
          servizi_(servizi), comandi_(comandi), barra_(barra)
    {
    }

    PagineDispersioni Dispersioni;
    PagineCertificazione Certificazione;

    // Load and unload: DispersioniAperto.
    void Form_Load();
    void Form_Unload();
    // Every activation: the whole calculation and the heat-loss pages; a
    // calculation that stopped (CalcoloInterrotto) tells its reason in a
    // message the first time.
    void Form_Activate(int larghezzaNoteTwips);
    // How many activations have run so far.
    int Attivazioni() const { return attivazioni_; }

    // The certification pages (not run by this edition).
    void MostraRisultatiCertificazione(int larghezzaNoteTwips);
    void MostraScambiZone();

    // The main toolbar's Copy: enabled only while "Verifiche" (page 2 of
    // vsIndexTab2) shows "Prestazione energetica" (page 3 of vsIndexTab4).
    void AggiornaPulsanteCopia(int paginaVsIndexTab4, int paginaVsIndexTab2);
    // A button pressed on Grid1 to Grid4 at x twips from their left edge:
    // right of the row titles the grid says it takes no input.
    void MouseDownGrigliaCertificazione(double x);

private:
    DocumentoProgetto& documento_;
    StatoApplicazione& stato_;
    ImpostazioniUtente& impostazioni_;
    const ServiziMotoreCalcolo& servizi_;
    RegistroComandi& comandi_;
    BarraStato& barra_;
    int attivazioni_ = 0;
    QString interruzioneMostrata_;
};

} // namespace caldavia
