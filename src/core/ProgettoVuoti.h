#pragma once
// Blank records of the project model and the start of a new project.
//
// Each record type has one blank: the values a free slot holds, made from
// constants at each call.
#include "core/Progetto.h"

#include <functional>

namespace caldavia {

// The blank of each record type, made anew at each call.
TipoDatiGenerali DatiGeneraliVuoti();
// Texts empty (fixed ones blanks), numbers and tables 0, no pictures.
DatiClimatici DatiClimaticiVuoti();
ZonaTermica ZonaTermicaVuota();
RegolazioneZona RegolazioneZonaVuota();
ZonaATemperaturaCostante ZonaATemperaturaCostanteVuota();
ZonaNonRiscaldata ZonaNonRiscaldataVuota();
// The three room blanks, the room's radiator the radiator's blank.
Locale LocaleVuoto();
Locale_tcost Locale_tcostVuoto();
Locale_nr Locale_nrVuoto();
ElementoDiRadiatore ElementoDiRadiatoreVuoto();
StrutturaEdilizia StrutturaEdiliziaVuota();
PonteTermico PonteTermicoVuoto();
// Layers 1..10 with the material blank, windows 1..2 prepared; layers
// 11..20 stay emptied records.
StrutturaEdiliziaTipo StrutturaEdiliziaTipoVuota();
DatiMateriale DatiMaterialeVuoto();
PonteTermicoTipo PonteTermicoTipoVuoto();

// Every pipe slot 0..100 emptied, then temp_fluido_tipo_regolazione -1.
void SvuotaRete(ModelloProgetto& modello);

// What the project's windows do when a new project starts. The windows
// register here when they exist; an empty hook is skipped.
struct FinestreProgetto {
    // Empty every text box of the project window (loading it hidden).
    std::function<void()> SvuotaCampi;
    // Uncheck "Nuova Installazione"; a minimised project window gets the
    // normal state.
    std::function<void()> RipristinaFinestra;
    // Fill the project window from the model.
    std::function<void()> AggiornaProgetto;
    // Caption := NomeProgetto and the project picture emptied.
    std::function<void()> MostraNomeProgetto;
    // An empty plan with its default layer, zoomed to its limits, unchanged.
    std::function<void()> NuovaPianta;
    // Enable the photovoltaic and the solar thermal inputs.
    std::function<void(bool fotovoltaico, bool solareTermico)> AbilitaRinnovabili;
};
inline FinestreProgetto FinestreProgettoRegistrate;

// Resets the whole project model and the state of the open project: every
// slot of every list to its blank, DatiGenerali to its blank, the hot-water
// and boiler values (TipoCaldaia included), the pipes, the catalogue
// pictures, the building results; the project untitled, not modified, never
// saved (closing the result windows through ChiudiFinestreProgetto); the
// project window and plan through FinestreProgettoRegistrate.
void NuovoProgetto();

// The project has unsaved changes: ProgettoModificato := true, "Salva"
// enabled only for a project saved before, "Salva con nome" and the export
// for Quirela Professional enabled.
void SegnaProgettoModificato();

} // namespace caldavia
