#pragma once
// The certificate file of the CENED+ system of Regione Lombardia: the root
// element `dati` with the site, the people, the building data, one thermal
// zone element per zone in use (each with the project's whole catalogue of
// structure types and every dispersing structure with its bridges), the
// heating plant and the results.
#include "core/Progetto.h"
#include "exports/Configurazione.h"
#include "exports/Cornice.h"
#include "platform/XmlScrittura.h"

#include <QString>
#include <array>

namespace caldavia {

// The root element `dati` from the project as it stands; capoluogo is the
// climate archive's name of the capital of the site's province ("" when the
// archive has none); mesi are the months' names (1..12) the monthly
// elements are named from.
using NomiMesiEsportazione = std::array<QString, 13>;
void ScriviRadiceCened(const Progetto& p, const ConfigurazioneEsportazioni& c, const QString& capoluogo,
                       const NomiMesiEsportazione& mesi, ScrittoreXml& x);

// The CENED+ file of the open project at percorso, in the export frame.
// Written with an empty software name when the configuration has none, and
// said so in the outcome's message.
EsitoEsportazioneRegionale EsportaXMLCened(const ContestoEsportazione& contesto, const QString& percorso);

} // namespace caldavia
