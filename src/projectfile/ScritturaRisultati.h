#pragma once
// The results sections of the project file, written after a calculation run
// and never read back: DatiCalcolati (the whole building: losses, gains, the
// energy chains of heating and hot water, the monthly efficiencies of every
// zone, the legal checks and limits), DatiCalcolati11300 (per thermal zone,
// UNI/TS 11300-1) and DatiCalcolati12831 (per room, UNI EN 12831). Values
// are those of the project's results (core/RisultatiProgetto.h), energies in
// MJ and powers in W as the engine holds them.
#include "core/Progetto.h"
#include "platform/XmlScrittura.h"

#include <QString>
#include <functional>

namespace caldavia {

class AvvisiProgetto;
struct ContestoDocumento;
struct ImpostazioniUtente;

// Each appends its one section at the writer's current place; the settings
// give the calculation parameters that some values are written with.
void SalvaXMLDatiCalcolati(const Progetto& p, const ImpostazioniUtente& impostazioni, ScrittoreXml& x);
void SalvaXMLDatiCalcolati11300(const Progetto& p, const ImpostazioniUtente& impostazioni, ScrittoreXml& x);
void SalvaXMLDatiCalcolati12831(const Progetto& p, const ImpostazioniUtente& impostazioni, ScrittoreXml& x);

// The results step of the document: when the calculation command
// (menu_fabbisogno) is enabled in contesto.comandi, runs the project's whole
// calculation with the settings and look-ups of the context, then
// writes DatiCalcolati, DatiCalcolati11300 and DatiCalcolati12831 in this
// order; avvisi (when given) are told that the results were calculated.
void SalvaXMLSezioniRisultati(Progetto& p, const ContestoDocumento& contesto, AvvisiProgetto* avvisi, ScrittoreXml& x);

} // namespace caldavia
