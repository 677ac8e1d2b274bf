#pragma once
// Blank records of the project model and the start of a new project.
//
// Each record type has one blank: the values a free slot holds, made from
// constants at each call.
#include "core/Progetto.h"

namespace caldavia {
class DocumentoProgetto;
}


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
// A room at constant temperature or unheated made in its sheet: the blank,
// naming no zone of its kind (0) while the project has none in use (no
// window makes one: only an outline on the plan does).
Locale_tcost Locale_tcostNuovo(const Progetto& p);
Locale_nr Locale_nrNuovo(const Progetto& p);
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

// Replaces the document's project by a new one (every slot of every list and
// DatiGenerali at their blanks, the hot-water and boiler values, the pipes,
// the catalogue pictures, the results, an empty plan; untitled, not modified,
// never saved), after closing the result windows (ChiudiFinestreProgetto);
// then gives notice (the document's Avvisi().sostituito()), and the project
// is unmodified whatever its listeners did. The zone copied for a paste is
// forgotten; the current zone, structure and bridge become slot 1. Before
// the notice sostituito the document says azzerato (the snap mode goes back
// to none).
void NuovoProgetto(DocumentoProgetto& documento);
// The same without the notice sostituito, for an opening that fills the new
// project before it tells the windows.
void NuovoProgettoSenzaAvviso(DocumentoProgetto& documento);

// The project has unsaved changes: ProgettoModificato := true; notice given
// (the document's Avvisi().modificato()), on which the commands connected to
// the document (CollegaComandiAlDocumento) enable "Salva" only for a project
// saved before, "Salva con nome" and the export for Quirela Professional.
void SegnaProgettoModificato(DocumentoProgetto& documento);

} // namespace caldavia
