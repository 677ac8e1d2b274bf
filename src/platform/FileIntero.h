#pragma once
// Writing a whole file at once: into a temporary file beside the target,
// renamed over it when complete, so that a failure leaves the old file
// whole. A failure gives the system's own reason ("No space left on device").
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace caldavia {

bool ScriviFileIntero(const QString& percorso, QByteArrayView dati, QString* causa = nullptr);

// Where a file's text goes as it is made: each piece written in turn, and
// the file cut back to a length already written (what followed taken back).
// Both give false once the file refused something; the file is then not
// written.
struct ScaricoFile {
    std::function<bool(QByteArrayView pezzo)> scrivi;
    std::function<bool(qint64 lunghezza)> torna;
};

// The same file written in pieces as `produci` makes them, through the sink
// it is handed; it is renamed over the target when produci returns true and
// every piece was written. produci returning false writes nothing (and
// gives no cause).
bool ScriviFileAPezzi(const QString& percorso, const std::function<bool(const ScaricoFile& scarico)>& produci,
                      QString* causa = nullptr);

} // namespace caldavia
