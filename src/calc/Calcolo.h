#pragma once
// The calculation engine: esegui_calcoli recomputes every result of the
// project from the project model and the settings into the results store
// (calc/RisultatiCalcolo.h). The stages take no arguments and return nothing:
// they read the model and the store directly. Input problems never stop the
// calculation; they become the warning texts of the store.
#include "core/ProgettoModello.h"

#include <QString>
#include <functional>

namespace caldavia {

// What the engine asks of other subsystems and of its later stages. An empty
// member is a service not present in this build.
struct ServiziMotoreCalcolo {
    // Fills the record with the archive's climate data of the municipality;
    // false when the archive has no such row or cannot be read.
    std::function<bool(const QString& comune, DatiClimatici& record)> CaricaDatiClimaticiComune;
    // The region of a two-letter province code ("" when unknown).
    std::function<QString(const QString& provincia)> RegioneProvincia;
    // Energy indices, classes and limits.
    std::function<void()> calcola_indici_prestazione;
    // Irradiation on the collector plane and the solar thermal yield.
    std::function<void()> calcola_solare_termico;
    // Irradiation on the module plane and the photovoltaic yield.
    std::function<void()> calcola_fotovoltaico;
};
ServiziMotoreCalcolo& ServiziCalcolo();

// The municipality whose climate gives the indices of the Piemonte scale.
inline const QString ComuneRiferimentoPiemonte = QStringLiteral("TORINO");
// The warning of a run with the Piemonte scale whose reference climate the
// archive cannot give.
QString AvvisoClimaRiferimentoMancante();

// The whole calculation: results reset, the reference pass with the climate
// of Turin when TipoTarga is 2, the pass with the site's climate, indices,
// renewables, hot water once more.
void esegui_calcoli();
// The plant stage of a pass.
void calcola_impianto();

// Heating need (UNI/TS 11300-1) and its inputs.
void calcola_fabbisogno_riscaldamento();
void calcola_giorni_riscaldamento();
void calcola_temperature_esterne();
void calcola_extraflusso_cielo();
void calcola_capacita_termica_zone();
void calcola_H_D();
void calcola_H_g();
void calcola_H_u();
void calcola_H_a();
void calcola_H_ve();
void calcola_apporti_interni();
void calcola_apporti_solari();
void calcola_energia_primaria_riscaldamento();

// Plant efficiencies (UNI/TS 11300-2).
void calcola_rendimento_emissione();
void calcola_rendimento_regolazione();
void calcola_rendimento_distribuzione();
void calcola_rendimento_generazione_prospetto23();
void calcola_rendimento_generazione_B2();
void calcola_rendimento_generazione_B3();

// Domestic hot water.
void calcola_acqua_calda();
void calcola_preparatore_acs();

// Seasonal plant results and legal generator efficiencies.
void calcola_componenti_mensili();
void calcola_emissioni_CO2();
void calcola_rendimento_globale();
void calcola_rendimento_globale_minimo();
void calcola_rendimenti_minimi_generatore();

// The envelope index of the current pass (net heating need per m² of useful
// floor area for a residential building, per m³ of gross volume otherwise,
// kWh a year, rounded to one decimal) and its threshold, set for a building
// without generator that is not residential in a known climatic zone.
struct IndiceInvolucro {
    float EPiInv = 0;
    float EPiInv_lim = 0;
};
IndiceInvolucro indice_involucro();

// Energy indices, classes and legal limits (calc/IndiciPrestazione.h).
void calcola_indici_prestazione();
void calcola_limiti_trasmittanza();

// Renewables (calc/Irraggiamento.h, calc/Rinnovabili.h): the irradiation on
// the collector plane and the solar thermal yield, computed against the
// hot-water chain without renewable share; the irradiation on the module
// plane and the photovoltaic yield.
void calcola_solare_termico();
void calcola_fotovoltaico();

// Summer need.
void calcola_fabbisogno_raffrescamento();

// Design heat loss of every room (UNI EN 12831).
void calcola_dispersioni_locali();

// Input checks.
void verifica_dati_fabbisogno();
void verifica_dati_dispersioni();

} // namespace caldavia
