#pragma once
// The heating plant pages of the project window, below their widgets: which
// controls a plant choice enables, and the emitter data of the zones fed by
// the generator. The handlers themselves are members of LogicaProgetto
// (editor/Impianto.cpp).
#include <QString>
#include <QStringList>

namespace caldavia {

// The controls that follow a check box of the plant and building pages
// (enabled when it is ticked, disabled when it is cleared): "Check2" (hot
// water; "Command6" follows it together with the storage choice),
// "Check3", "Check_solare_termico", "Check_fotovoltaico". Empty for another
// name.
const QStringList& ControlliDipendenti(const QString& spunta);

} // namespace caldavia
