#pragma once
// The thermal tables of the project's structure types ("Tabelle del DM
// 13.12.1993") that close the technical report: for every type in use, in
// slot order, its characteristics on a new page; for an opaque type its
// hygrometric check and, when it has a thickness, its Glaser diagram, each
// on a new page of its own.
#include "core/Impostazioni.h"
#include "core/Progetto.h"

namespace caldavia {

void StampaTabelleDM1993(const Progetto& p, const ImpostazioniUtente& impostazioni);

} // namespace caldavia
