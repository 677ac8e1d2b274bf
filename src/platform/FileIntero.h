#pragma once
// Writing a whole file at once: into a temporary file beside the target,
// renamed over it when complete, so that a failure leaves the old file
// whole. A failure gives the system's own reason ("No space left on device").
#include <QByteArrayView>
#include <QString>

namespace caldavia {

bool ScriviFileIntero(const QString& percorso, QByteArrayView dati, QString* causa = nullptr);

} // namespace caldavia
