#pragma once
// Small helpers the editor's sheets share: the exclamation question, the
// text a dialog starts from, the volume rule of the sheets.
#include <QString>

namespace caldavia {

// Exclamation icon, Yes and No (No default); true on Yes.
bool DomandaEsclamazione(const QString& testo);
// A value as text that valore_numerico reads back as the same single, with
// the current decimal separator.
QString TestoValore(float v);
// The sheets' volumes and areas: no decimals from 10000 up, one below.
QString TestoVolume(float v);

} // namespace caldavia
