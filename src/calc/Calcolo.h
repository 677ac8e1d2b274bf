#pragma once
// The calculation engine: esegui_calcoli recomputes every result of a
// project from its model and the settings it is given (calc/ParametriCalcolo.h)
// into its results (core/RisultatiProgetto.h). Each stage takes the project it
// works on (and the settings when it reads them) and returns nothing. Input
// problems never stop the calculation; they become the project's warning texts.
#include "calc/ParametriCalcolo.h"
#include "core/Progetto.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace caldavia {

class DocumentoProgetto;

// What the engine asks of the archive database, handed to each run by its
// caller. An empty member is an archive not present: the look-up finds
// nothing. A look-up that fails says why in `errore` (the archive's own
// text: not open, the query's error, no such row).
struct ServiziMotoreCalcolo {
    // Fills the record with the archive's climate data of the municipality;
    // false when the archive has no such row or cannot be read.
    std::function<bool(const QString& comune, DatiClimatici& record, QString& errore)> CaricaDatiClimaticiComune;
    // The region of a two-letter province code: "" when the archive knows
    // none; nothing when the archive cannot be read.
    std::function<std::optional<QString>(const QString& provincia, QString& errore)> RegioneProvincia;
};
// The program's instance, which app/ (app/Servizi.cpp) fills and hands to
// the code below it; the engine and its readers take it as an argument.
ServiziMotoreCalcolo& ServiziCalcolo();

// The look-ups as the engine makes them: an empty member finds nothing
// (false; ""), a look-up that throws a standard exception fails with the
// exception's text in `errore`, which is emptied first.
bool ClimaDaArchivio(const ServiziMotoreCalcolo& servizi, const QString& comune, DatiClimatici& record,
                     QString& errore);
std::optional<QString> RegioneDaArchivio(const ServiziMotoreCalcolo& servizi, const QString& provincia,
                                         QString& errore);

// The municipality whose climate gives the indices of the Piemonte scale.
inline const QString ComuneRiferimentoPiemonte = QStringLiteral("TORINO");
// The warning of a run with the Piemonte scale whose reference climate the
// archive cannot give, with what the archive said when it said anything.
QString AvvisoClimaRiferimentoMancante(const QString& causa = {});
// The warning of a run for one unit of a building whose region (and so
// whether the unit's share applies) the archive cannot give.
QString AvvisoRegioneMancante(const QString& provincia, const QString& causa);

// What a climate record lacks for the calculation, in this order: the
// degree days when they are unknown (NaN: the archive's row had none) or 0
// (no municipality has none: a site placed by an older search holds 0 for
// each value it did not find), the design temperature when it is unknown
// (0 °C is a design temperature), the monthly temperatures when all twelve
// are 0,
// the irradiations when all of them are 0 (as a record made from the
// degree-day table alone has them); empty when it has them all.
inline const QString VoceGradiGiorno = QStringLiteral("gradi giorno");
inline const QString VoceTemperaturaProgetto = QStringLiteral("temperatura esterna di progetto");
inline const QString VoceTemperatureMensili = QStringLiteral("temperature medie mensili");
inline const QString VoceIrradiazioni = QStringLiteral("irradiazioni");
QStringList DatiClimaticiMancanti(const DatiClimatici& clima);
// Why a run on that record stops: the municipality, what it lacks and how
// to fill it in. A project with rooms and no zone stops only for the design
// temperature.
QString AvvisoDatiClimaticiMancanti(const DatiClimatici& clima, const QStringList& mancanti);

// The whole calculation: results reset, the solar thermal yield with the
// renewable share it gives the hot water, the reference pass with the climate
// of Turin when TipoTarga is 2, the pass with the site's climate, indices,
// photovoltaic yield, hot water once more.
// The index stage rewrites the class tables of the parameters.
// A project with thermal zones whose site (or, with TipoTarga 2, reference)
// climate lacks the monthly temperatures or irradiations is not calculated:
// the results stay reset, CalcoloInterrotto holds the message, which is
// also the first warning of both warning lists.
// The archive is reached through `servizi`: a reference climate or a region
// it cannot give is a warning naming why, in both warning lists (the
// results window shows the heat-loss list), and the run goes on without it.
void esegui_calcoli(Progetto& p, ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi);
// The same with a settings object: the engine's part of it in, the class
// tables the run derived back into it.
void esegui_calcoli(Progetto& p, ImpostazioniUtente& impostazioni, const ServiziMotoreCalcolo& servizi);
// That on the document's project, then the notice that its results were
// calculated (AvvisiProgetto::risultatiCalcolati).
void esegui_calcoli(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                    const ServiziMotoreCalcolo& servizi);
// The plant stage of a pass.
void calcola_impianto(Progetto& p, const ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi);

// Heating need (UNI/TS 11300-1) and its inputs.
void calcola_fabbisogno_riscaldamento(Progetto& p, const ParametriCalcolo& parametri);
void calcola_giorni_riscaldamento(Progetto& p, const ParametriCalcolo& parametri);
void calcola_temperature_esterne(Progetto& p);
void calcola_extraflusso_cielo(Progetto& p);
void calcola_capacita_termica_zone(Progetto& p);
void calcola_H_D(Progetto& p);
void calcola_H_g(Progetto& p);
void calcola_H_u(Progetto& p);
void calcola_H_a(Progetto& p);
void calcola_H_ve(Progetto& p);
void calcola_apporti_interni(Progetto& p);
void calcola_apporti_solari(Progetto& p);
void calcola_energia_primaria_riscaldamento(Progetto& p, const ParametriCalcolo& parametri);

// Plant efficiencies (UNI/TS 11300-2).
void calcola_rendimento_emissione(Progetto& p);
void calcola_rendimento_regolazione(Progetto& p);
void calcola_rendimento_distribuzione(Progetto& p);
void calcola_rendimento_generazione_prospetto23(Progetto& p);
void calcola_rendimento_generazione_B2(Progetto& p, const ParametriCalcolo& parametri);
void calcola_rendimento_generazione_B3(Progetto& p);

// Domestic hot water.
void calcola_acqua_calda(Progetto& p, const ParametriCalcolo& parametri);
void calcola_preparatore_acs(Progetto& p);

// Seasonal plant results and legal generator efficiencies.
void calcola_componenti_mensili(Progetto& p, const ParametriCalcolo& parametri);
void calcola_emissioni_CO2(Progetto& p);
void calcola_rendimento_globale(Progetto& p);
void calcola_rendimento_globale_minimo(Progetto& p);
void calcola_rendimenti_minimi_generatore(Progetto& p);

// The envelope index of the current pass (net heating need per m² of useful
// floor area for a residential building, per m³ of gross volume otherwise,
// kWh a year, rounded to one decimal) and its threshold, set for a building
// without generator that is not residential in a known climatic zone.
struct IndiceInvolucro {
    float EPiInv = 0;
    float EPiInv_lim = 0;
};
IndiceInvolucro indice_involucro(Progetto& p);

// Energy indices, classes and legal limits (calc/IndiciPrestazione.h).
void calcola_indici_prestazione(Progetto& p, ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi);
void calcola_limiti_trasmittanza(Progetto& p, const ParametriCalcolo& parametri);

// Renewables (calc/Irraggiamento.h, calc/Rinnovabili.h): the irradiation on
// the collector plane and the solar thermal yield, computed against the
// hot-water chain without renewable share; the irradiation on the module
// plane and the photovoltaic yield.
void calcola_solare_termico(Progetto& p, const ParametriCalcolo& parametri);
void calcola_fotovoltaico(Progetto& p, const ParametriCalcolo& parametri);

// Summer need.
void calcola_fabbisogno_raffrescamento(Progetto& p);

// Design heat loss of every room (UNI EN 12831).
void calcola_dispersioni_locali(Progetto& p);

// Input checks.
void verifica_dati_fabbisogno(Progetto& p, const ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi);
void verifica_dati_dispersioni(Progetto& p);

} // namespace caldavia
