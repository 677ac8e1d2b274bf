#pragma once
// The results sections of the project file, written after a calculation run
// and never read back: DatiCalcolati (the whole building: losses, gains, the
// energy chains of heating and hot water, the monthly efficiencies of every
// zone, the legal checks and limits), DatiCalcolati11300 (per thermal zone,
// UNI/TS 11300-1) and DatiCalcolati12831 (per room, UNI EN 12831). Values
// are those of the results store (calc/RisultatiCalcolo.h), energies in MJ
// and powers in W as the engine holds them.
#include "platform/XmlScrittura.h"

#include <QString>
#include <functional>

namespace caldavia {

// What the sections ask of the calculation engine; the engine registers
// itself at start-up (RegistraServiziCalcolo). Without the run the results
// sections are not written; without a class function the class is empty.
struct ServiziRisultatiScrittura {
    std::function<void()> esegui_calcoli;
    std::function<QString(float)> classe_prestazione_riscaldamento;
    std::function<QString(float)> classe_prestazione_acs;
    std::function<QString(float)> classe_prestazione_globale;
};
inline ServiziRisultatiScrittura ServiziScritturaRisultati;

// Each appends its one section at the writer's current place.
void SalvaXMLDatiCalcolati(ScrittoreXml& x);
void SalvaXMLDatiCalcolati11300(ScrittoreXml& x);
void SalvaXMLDatiCalcolati12831(ScrittoreXml& x);

// The results step of the document: when the calculation command
// (menu_fabbisogno) is enabled and the engine is present, runs the whole
// calculation, then writes DatiCalcolati, DatiCalcolati11300 and
// DatiCalcolati12831 in this order.
void SalvaXMLSezioniRisultati(ScrittoreXml& x);

} // namespace caldavia
