/*
 * Runs one regional export from the command line, without the windows. The first argument picks
 * the export function, the second names the project to load and the third the file to write. The
 * archive is opened before the project is loaded, and the export then works on the document that
 * the context refers to. The return value is 0 for a file written, 1 when loading or exporting
 * fails and 2 for unusable arguments.
 */
#include "exports/DumpEsportazioni.h"

#include "exports/Cened.h"
#include "exports/Sace.h"
#include "exports/Sicee.h"
#include "exports/Sicilia.h"
#include "projectfile/AperturaProgetto.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace caldavia {

int DumpEsportazione(const ContestoEsportazione& contesto, const ContestoApertura& apertura,
                     const ParametriArchivio& archivio, const QStringList& argomenti)
{
    // Too few arguments and an unknown type both return 2 before the archive or the project is
    // opened; arguments beyond the third are ignored.
    if (argomenti.size() < 3)
        return 2;
    const QString tipo = argomenti.at(0);
    // The exports share one signature, so the branches below only choose a pointer and a single
    // call further down serves them all. A new export needs a branch here.
    EsitoEsportazioneRegionale (*esporta)(const ContestoEsportazione&, const QString&) = nullptr;
    if (tipo == QLatin1String("cened"))
        esporta = EsportaXMLCened;
    else if (tipo == QLatin1String("sace"))
        esporta = EsportaXMLSACE;
    else if (tipo == QLatin1String("sicee"))
        esporta = EsportaXMLSICEE;
    else if (tipo == QLatin1String("sicilia"))
        esporta = EsportaExcelSicilia;
    else
        return 2;

    ApriArchivioDump(archivio);
    if (CaricaProgetto(contesto.documento, argomenti.at(1), apertura) != EsitoApertura::Aperto)
        return 1;
    const EsitoEsportazioneRegionale esito = esporta(contesto, argomenti.at(2));
    if (!esito.scritto) {
        // Standard output stays empty on a refusal, so a reader of the JSON never meets a message
        // in its place.
        std::fprintf(stderr, "%s\n", esito.messaggio.toLocal8Bit().constData());
        return 1;
    }
    // The notice is the outcome's message: an empty string when the export had nothing to tell.
    const QJsonObject risultato{{QStringLiteral("export"), tipo},
                                {QStringLiteral("file"), argomenti.at(2)},
                                {QStringLiteral("notice"), esito.messaggio}};
    const QByteArray testo = QJsonDocument(risultato).toJson(QJsonDocument::Indented);
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}

} // namespace caldavia
