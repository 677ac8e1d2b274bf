#pragma once
// The spreadsheet form with which a certificate's data go to the regional
// administration of Sicily: row 4 of the sheet "Modulo invio dati" of an
// Excel 97-2003 workbook, each cell a text.
#include "core/Progetto.h"
#include "exports/Configurazione.h"
#include "core/Impostazioni.h"
#include "exports/Cornice.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace caldavia {

inline const QString FoglioModuloSicilia = QStringLiteral("Modulo invio dati");

// The address of cell G4: the street, then ", " and the street number, then
// " int. " and the flat number ("Via Roma, 12 int. 3"), each only when
// given; empty without a street.
QString IndirizzoSicilia(const TipoDatiGenerali& g);

// The cells of the form in the order they are written, as (cell, text);
// K4 and L4 only when their condition holds.
std::vector<std::pair<QString, QString>> CelleModuloSicilia(const Progetto& p, const ImpostazioniUtente& s,
                                                            const ConfigurazioneEsportazioni& c, const QDate& oggi);

// The form of the document's project at percorso: the editor's inputs committed,
// the project recalculated (when the calculation is available), the
// workbook written whole. A cell that cannot be written, or a workbook that
// cannot be made or saved, is reported and leaves no new file.
EsitoEsportazioneRegionale EsportaExcelSicilia(const ContestoEsportazione& contesto, const QString& percorso);

} // namespace caldavia
