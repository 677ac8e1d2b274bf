#pragma once
// The chart printout "Grafici": the certification chart set drawn in the
// print scheme of the settings, one chart a page with its title and legend
// or note, the monthly table of useful gains and heat need, the two legal
// checks on the last page; the set drawn again in colour at the end.
//
// The charts come from the charts window: the window layer registers a
// loader that loads it hidden and activates it when it is not loaded. With
// no window (tests, the headless tool) the printout activates a charts
// logic of its own on the document.
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/Grafico.h"
#include "reports/Stampa.h"
#include "results/FinestraGrafici.h"
#include "results/GraficiRisultati.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace caldavia {

class BarraStato;

// The charts window as the printout uses it: its logic and the drawing of
// its certification set (the window's views following).
struct GraficiStampa {
    LogicaGrafici* logica = nullptr;
    std::function<void(int colore)> MostraGrafici;
};
// The loader gives the charts window, loaded without being shown and
// activated when GraficiAperto is false, as it is otherwise; a null logic
// when it cannot. An empty loader goes back to none.
void RegistraCaricatoreGrafici(std::function<GraficiStampa()> caricatore);

// "Grafici" in the catalogue, printed from the document's project on the
// settings, with the program state and the engine's archive services
// given, its progress on barra.
void RegistraStampaGrafici(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                           StatoApplicazione& stato, const ServiziMotoreCalcolo& servizi, BarraStato& barra);

// The printout on the report document begun (the caller started its page).
void StampaGrafici(DocumentoStampa stampa, DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                   StatoApplicazione& stato, const ServiziMotoreCalcolo& servizi, BarraStato& barra);

// The charts an RTF export writes as pictures beside its file, in order:
// the two pies, the bars of structure types, structures, exposures,
// temperatures, needs, and the two legal checks.
const std::vector<QString>& NomiImmaginiGrafici();
// The size of those pictures, pixels.
inline const QSize DimensioneImmaginiGrafici{900, 600};
// Each of those charts that can be drawn (its title is not "Grafico non
// rappresentabile") handed to salva in order as its picture; false when
// salva failed for one. The second form takes the charts window's set, or
// without it a set of its own drawn from the document's project.
bool SalvaImmaginiGrafici(const GraficiRisultati& grafici, const std::function<bool(const QImage&)>& salva);
bool SalvaImmaginiGrafici(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni, StatoApplicazione& stato,
                          const ServiziMotoreCalcolo& servizi, const std::function<bool(const QImage&)>& salva);

// The picture box of a chart at the report document's cursor, twips: half
// the printable width and half the height left less 1000 when the height
// left is less than the width, else the whole width and half the height.
QRect RettangoloImmagineGrafico(const DocumentoReport& documento);
// The chart's picture drawn into that box, the cursor 500 twips below it; a
// box without positive width or height draws nothing and leaves the cursor.
void StampaImmagineGrafico(DocumentoReport& documento, const Grafico& grafico);

// The chart pages of one printout into the report document given, from the
// charts given (their titles say which cannot be drawn) and the project's
// results; energies in u_misura.
class PaginaGrafici {
public:
    PaginaGrafici(DocumentoStampa stampa, const GraficiRisultati& grafici, const Progetto& p, const QString& u_misura)
        : stampa_(stampa), grafici_(grafici), p_(p), u_misura_(u_misura)
    {
    }

    // A chart page printed: the next one starts a new page.
    bool GraficoStampato = false;

    void StampaGraficoDispersioniGlobali();
    void StampaGraficoStruttureProgetto();
    void StampaGraficoStruttureDisperdenti();
    void StampaGraficoEsposizione();
    void StampaGraficoTemperature();
    // The needs chart, then the monthly page.
    void StampaGraficoFabbisogni();
    void StampaGraficoApporti();
    // The last page: the global efficiency and the EPi charts.
    void StampaGraficiVerifiche();

private:
    struct VoceLegenda {
        const char* codice;
        const char* descrizione;
    };
    // The title, the picture and what follows it, unless the chart cannot
    // be drawn.
    void paginaGrafico(const Grafico& grafico, const char* titolo, bool rigaDopo,
                       const std::function<void()>& dopo);
    void titolo(const QString& testo, bool grassetto);
    void testoDopo();
    void legenda(std::initializer_list<VoceLegenda> voci);
    void paginaMensile();

    DocumentoStampa stampa_;
    const GraficiRisultati& grafici_;
    const Progetto& p_;
    QString u_misura_;
};

} // namespace caldavia
