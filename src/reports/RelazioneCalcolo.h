#pragma once
// The calculation report "Relazione di calcolo" of a project: it recomputes
// the project and appends, in order, the general data with the climate
// sheet, the generator and hot water, the solar thermal and photovoltaic
// systems, the floor plan, the sheets of the project's structure and bridge
// types, the pipes, the rooms, the design heat losses and the detailed
// results. It reads the project and its results and changes neither (nor
// the archives' selected records: the sheets get copies).
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "core/ProgettoRecordArchivio.h"
#include "platform/DocumentoReport.h"
#include "reports/Stampa.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace caldavia {

class BarraStato;
class CorniceDocumenti;
class ListaImmagini;
struct ImpostazioniUtente;
struct ServiziMotoreCalcolo;
struct StatoApplicazione;

// The sheets the report prints inside itself, each into the report document
// given; their builders register here. A sheet not registered prints
// nothing.
struct SchedeRelazione {
    // The climate record (identifier 0 leaves out its title and charts).
    std::function<void(DocumentoStampa, const DatiClimatici&)> StampaSchedaDatiClimatici;
    // A project type's record in the archive layout, its slot and its
    // cross-section picture (null when it has none).
    std::function<void(DocumentoStampa, const StrutturaEdiliziaArchivio&, int16_t, const ImmagineReport&)>
        StampaSchedaStruttura;
    std::function<void(DocumentoStampa, const PonteTermicoArchivio&, int16_t)> StampaSchedaPonteTermico;
};
// The program's sheets, which app/ hands to the report and to the sheets'
// registrations (the tests use them too).
SchedeRelazione& SchedeReport();

// The report of the document's project under its catalogue entry,
// calculated and printed on the settings given, with the engine's archive
// services and the sheets given; the type sheets start from the records the
// program state holds selected in the archive windows, their cross-sections
// are drawn with the hatch list given. barra is the status bar the progress
// shows on; cornice gives the frame of the document windows at the time the
// report is built (the results window is shown in it).
using CorniceDelReport = std::function<CorniceDocumenti&()>;
void RegistraRelazioneCalcolo(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                              const StatoApplicazione& stato, const ServiziMotoreCalcolo& servizi,
                              const SchedeRelazione& schede, const ListaImmagini& retini, BarraStato& barra,
                              CorniceDelReport cornice);

// The whole calculation of the document's project (the results window shown
// in the frame when it is registered there and closed), then the report into
// stampa.
void StampaRelazioneCalcolo(DocumentoStampa stampa, DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                            const StatoApplicazione& stato, const ServiziMotoreCalcolo& servizi,
                            const SchedeRelazione& schede, const ListaImmagini& retini, BarraStato& barra,
                            CorniceDocumenti& cornice);
// The general data; the unit's share of a building in Sicily when the
// archive gives the site's region as Sicily.
void StampaDatiGenerali(DocumentoStampa stampa, const Progetto& p, const ServiziMotoreCalcolo& servizi,
                        const SchedeRelazione& schede);
void StampaGeneratore(DocumentoStampa stampa, const Progetto& p);
void StampaSolareTermico(DocumentoStampa stampa, const Progetto& p);
void StampaFotovoltaico(DocumentoStampa stampa, const Progetto& p);
// The plan in colour, or in black and white as the settings' StampaColore says.
void StampaPlanimetria(DocumentoStampa stampa, Progetto& p, const ImpostazioniUtente& impostazioni);
// The sheets of the project's types, each on a copy of the archive record
// given (the one selected in its archive window) filled from the type, with
// its cross-section drawn with the hatch list given.
void StampaStruttureProgetto(DocumentoStampa stampa, const Progetto& p, const StrutturaEdiliziaArchivio& selezione,
                             const SchedeRelazione& schede, const ListaImmagini& retini);
// The cross-section pictures that one report's structure sheets print:
// the picture a type keeps (a file's own, or the one the project window last
// drew), else its section drawn from its layers with the hatch list given; a
// null picture without layers. Each is decoded or drawn once, and the same
// section is one picture (whose cache key the PDF, RTF and HTML writers know
// it by) wherever it stands, so that the files hold it once. A section drawn
// from its layers is drawn when a file takes it, on one canvas that the
// report's sections share, with the layers and hatches it had when the
// report was built: the document holds no section's pixels.
class SezioniRelazione {
public:
    explicit SezioniRelazione(const ListaImmagini& retini);
    ImmagineReport Sezione(const Progetto& p, int16_t n);

private:
    std::shared_ptr<const ListaImmagini> retini_;
    QHash<QByteArray, ImmagineReport> sezioni_;
    std::shared_ptr<QImage> tela_ = std::make_shared<QImage>();
};
void StampaPontiTermiciProgetto(DocumentoStampa stampa, const Progetto& p, const PonteTermicoArchivio& selezione,
                                const SchedeRelazione& schede);
void StampaTubazioni(DocumentoStampa stampa, const Progetto& p);
void StampaLocali(DocumentoStampa stampa, const Progetto& p);
// The powers in the unit of the settings' u_misura_falvena.
void StampaDispersioniLocali(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni);
void StampaDettaglioRisultati(DocumentoStampa stampa, const Progetto& p);

// The texts of coded values ("" outside their lists).
QString TestoAmbito(int16_t codice);
QString TestoCombustibile(int16_t codice);
QString TestoSuperficieCircostante(int16_t codice);
// What a structure of a room faces: "esterno", "terreno", "interno", or the
// room at constant temperature or unheated that 1000 + n or 2000 + n names,
// by its own description ("LTC" or "LNR" and n, as the dispersing sheet
// writes it, when the room has none or is not in use), or, with no room n in
// use, the zone n of that kind by its description ("ZTC" or "ZNR" and n
// when it has none).
QString TestoAdiacenza(const Progetto& p, int16_t codice);
QString TestoInstallazioneTubi(int16_t codice);
QString TestoCollocazioneTubi(int16_t codice);

// The unit of powers from u_misura_falvena: its text, the text per volume
// and the factor from W.
struct UnitaPotenza {
    QString u, uv;
    double k = 1;
};
UnitaPotenza UnitaPotenzaStampa(const ImpostazioniUtente& impostazioni);

// The plan as the report draws it: a copy of the drawing, recoloured to
// colour 7 when bianconero, framed at its extents and drawn as a vector
// drawing for the largest rectangle of its proportions that the space
// (twips) holds, that rectangle's size (twips) beside it. Nothing when the
// drawing cannot be copied or draws nothing. The plan's own drawing, status
// and file name stay as they were.
struct PianoReport {
    DisegnoReport disegno;
    QSize twips;
};
PianoReport DisegnoPlanimetria(Progetto& p, bool bianconero, QSize spazio);

} // namespace caldavia
