#pragma once
// The certificate file of the SACE system of Regione Emilia-Romagna: the root
// `Certificati` in the SACE namespace holding one `Certificato`, and the
// look-up of the identifier that SACE gives a municipality in the code table
// CodiciEmiliaRomagna.sqlite of the data folder.
#include "core/Progetto.h"
#include "exports/Configurazione.h"
#include "exports/Cornice.h"
#include "platform/XmlScrittura.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace caldavia {

inline const QString NomeFileCodiciEmiliaRomagna = QStringLiteral("CodiciEmiliaRomagna.sqlite");

// The `ID` of the first row of CodiciCatastali (the code table of the data
// folder) whose `Descrizione` equals the code (without regard to case; the
// code is a bound value). Nothing, with
// the message for the user that names the code, when the table cannot be
// read, holds no such row or holds an ID that is no whole number.
std::optional<int32_t> LeggiCodiceEmiliaRomagna(const AmbienteEsportazioni& ambiente, const QString& codice,
                                                QString* messaggio);

// The code of a building category in `IDUnitaImmobiliare` ("" when the
// category is none of the table's, compared whole and exactly).
QString UnitaImmobiliareSACE(const QString& categoria);

// The root element from the project as it stands; idComune is the SACE
// identifier of the site's municipality.
void ScriviRadiceSACE(const Progetto& p, const ConfigurazioneEsportazioni& c, int32_t idComune, ScrittoreXml& x);

// The SACE file of the open project at percorso, in the export frame. Without
// the namespace or the software's identifier in the configuration, or
// without the municipality's identifier in the code table, nothing is
// written and the outcome says why.
EsitoEsportazioneRegionale EsportaXMLSACE(const ContestoEsportazione& contesto, const QString& percorso);

} // namespace caldavia
