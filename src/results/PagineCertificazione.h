#pragma once
// The energy-certification pages of the results window: the monthly energy
// balance of the building and of each zone, the seasonal needs, the plant
// efficiencies, the indices with their limits and checks, the transmittance
// checks of the structures, the notes, the renewables, and the seven pictures
// of the energy labels and the dashboard. The window holds them on its
// hidden certification tab control.
#include "calc/DisegniPrestazione.h"
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "platform/CelleGriglia.h"
#include "results/PagineRisultati.h"

#include <array>
#include <memory>
#include <vector>

namespace caldavia {

struct ImpostazioniUtente;
struct ServiziMotoreCalcolo;

// The design captions of the certification tab controls.
inline const QString CaptionVsIndexTab1 = QStringLiteral(
    "Energia termica dispersa|Apporti energetici|Fabbisogni energetici|Dettaglio riscaldamento|"
    "Dettaglio raffrescamento");
inline const QString CaptionVsIndexTab1SenzaZone =
    QStringLiteral("Energia termica dispersa|Apporti energetici|Fabbisogni energetici");
inline const QString CaptionVsIndexTab2 =
    QStringLiteral("Fabbisogno energetico|Rendimenti|Verifiche|Note|Energie rinnovabili");
inline const QString CaptionVsIndexTab3 = QStringLiteral("emissione|regolazione|distribuzione|generazione");
inline const QString CaptionVsIndexTab4 =
    QStringLiteral("Valori calcolati|Limiti di Legge|Verifiche di legge|Prestazione energetica|Cruscotto");

// The seven pictures, in the order the dashboard routine draws them.
enum ImmagineCertificazione {
    Picture1,                  // heating label
    Picture4,                  // hot-water label
    PicPrestazioneGlobale,     // global label
    Picture2,                  // heating gauge
    Picture3,                  // hot-water gauge
    PicCruscottoRaffrescaemto, // cooling gauge
    PicCruscottoGlobale,       // global gauge
    NumeroImmaginiCertificazione
};
// The control names of the pictures, in the order above.
const std::array<QString, NumeroImmaginiCertificazione>& NomiImmaginiCertificazione();

struct PagineCertificazione {
    explicit PagineCertificazione(double dpiImmagini = 96.0);

    // The number mask and the divisor of every energy shown.
    QString FormatoEnergia;
    float FattoreEnergia = 1;

    QString vsIndexTab1 = CaptionVsIndexTab1;
    QString vsIndexTab2 = CaptionVsIndexTab2;
    QString vsIndexTab3 = CaptionVsIndexTab3;
    bool vsIndexTab3Visibile = true;
    QString vsIndexTab4 = CaptionVsIndexTab4;
    QString C1TabScambiTermiciZoneTermiche = QStringLiteral("Zona termica");
    QString C1TabScambiTermiciZoneTermicheRaff = QStringLiteral("Zona termica");
    QString C1Tab4 = QStringLiteral("Solare Termico ACS|Fotovoltaico");

    CelleGriglia Grid1, Grid2, Grid3, Grid4;
    // A heating and a cooling grid for the n-th zone in use (slot order)
    // in element n - 1; elements beyond ZoneMostrate are left from a run with
    // more zones and are not shown.
    std::vector<std::unique_ptr<CelleGriglia>> GridScambiZone;
    std::vector<std::unique_ptr<CelleGriglia>> GridScambiZoneRaff;
    int ZoneMostrate = 0;
    CelleGriglia Grid_rendimenti_emissione, Grid_rendimenti_regolazione, Grid_rendimenti_distribuzione,
        Grid_rendimenti_generazione;
    CelleGriglia GridU;
    CelleGriglia GridNote;
    CelleGriglia VSFlexGridSolareTermico, VSFlexGridFotovoltaico;
    bool SolareTermicoVisibile = true;
    bool FotovoltaicoVisibile = true;

    std::array<Etichetta, 48> Label1;
    std::array<Etichetta, 39> Label2;
    Etichetta LabelNote;
    Etichetta Label3;

    std::vector<CasellaDisegno> Immagini;
};

// The energy mask and divisor of the unit u_misura ("kWh" exactly: kWh with
// one decimal; anything else MJ). perZone: the masks of the zone grids, whose
// kWh mask has no mandatory integer digit. Negative values keep their sign.
struct FormatoEnergie {
    QString maschera;
    float fattore = 1;
};
FormatoEnergie FormatoEnergiePer(const QString& u_misura, bool perZone);

// The unit caption of the indices for the project's building category.
QString UnitaIndicePer(const Progetto& p);

// MostraScambiZone: the zone-detail pages from the last results.
void MostraScambiZone(const Progetto& p, const QString& u_misura, PagineCertificazione& pagine);

// mostra_disegni: the three labels and the four gauges (the heating scale on
// the class tables of the engine's settings, the values followed by the unit
// of the indices), in colour (1) or in greys (0).
void mostra_disegni(const Progetto& p, const ParametriCalcolo& parametri, const QString& unitaIndice, int colore,
                    PagineCertificazione& pagine);

// The certification pages from the project's last results, the indices in
// unitaIndice. larghezzaNoteTwips: the width of the notes grid.
void RiempiRisultatiCertificazione(const Progetto& p, const QString& u_misura, const QString& unitaIndice,
                                   const ParametriCalcolo& parametri, PagineCertificazione& pagine,
                                   int larghezzaNoteTwips);
// MostraRisultatiCertificazione: the document's UnitaIndiceEP, the whole
// calculation of its project, the pages.
void MostraRisultatiCertificazione(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                                   const ServiziMotoreCalcolo& servizi, PagineCertificazione& pagine,
                                   int larghezzaNoteTwips);

} // namespace caldavia
