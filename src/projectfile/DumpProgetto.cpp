/*
 * Loads a project file and turns the result into JSON text on standard output. The load fills two
 * things, the document and a separate reading result, and the JSON joins them: the model first,
 * then what was noted while reading. The program state inside the context must be ready, and its
 * Quirela flag set, before the load starts; the JSON is built only after a successful load.
 */
#include "projectfile/DumpProgetto.h"

#include "core/DocumentoProgetto.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "projectfile/AperturaProgetto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

namespace caldavia {

QJsonObject ProgettoLettoInJson(const DocumentoProgetto& documento, const RisultatoLettura& letto)
{
    const Progetto& p = documento.Aperto();
    QJsonObject json = ModelloInJson(p);

    QJsonObject lettura;
    lettura.insert(QStringLiteral("ProgrammaProgetto"), p.ProgrammaProgetto);
    lettura.insert(QStringLiteral("VersioneFileProgetto"),
                   dettaglio::FloatInJson(p.VersioneFileProgetto));
    lettura.insert(QStringLiteral("NodoProgettoCaricato"), documento.Selezioni.NodoProgettoCaricato);
    lettura.insert(QStringLiteral("NomeProgetto"), p.NomeProgetto);
    lettura.insert(QStringLiteral("PercorsoProgetto"), p.PercorsoProgetto);
    lettura.insert(QStringLiteral("ProgettoModificato"), p.ProgettoModificato);
    lettura.insert(QStringLiteral("ProgettoMaiSalvato"), p.ProgettoMaiSalvato);
    lettura.insert(QStringLiteral("immaginiEliminate"), letto.immaginiEliminate);
    lettura.insert(QStringLiteral("avvisi"), QJsonArray::fromStringList(letto.avvisi));
    json.insert(QStringLiteral("Lettura"), lettura);

    QJsonObject disegno;
    disegno.insert(QStringLiteral("presente"), letto.disegno.presente);
    disegno.insert(QStringLiteral("caratteriDxf"), letto.disegno.caratteri);
    disegno.insert(QStringLiteral("righeDxf"), letto.disegno.righe);
    QJsonArray immagini;
    // Only the size of each picture goes out, not its bytes. The cast selects QJsonValue's 64-bit
    // integer constructor, since qsizetype can be a different type that matches none exactly.
    for (const ImmagineRaster& immagine : letto.disegno.immagini)
        immagini.append(QJsonObject{{QStringLiteral("handle"), immagine.handle},
                                    {QStringLiteral("byte"), qint64(immagine.byte.size())}});
    disegno.insert(QStringLiteral("immagini"), immagini);
    json.insert(QStringLiteral("DisegnoIncorporato"), disegno);
    return json;
}

int DumpProgetto(DocumentoProgetto& documento, const ContestoApertura& contesto, const QString& percorso)
{
    StatoApplicazione& stato = contesto.stato;
    // Either value missing triggers the set-up; a state that has both is left as the caller
    // prepared it.
    if (stato.CartellaTemporanea.isEmpty() || stato.NumeroVersione == 0)
        InizializzaDatiApplicazione(stato);
    // Only the last three characters count, lowercased: "Casa.QRL" gives "qrl" and sets the flag,
    // "casa.xml" clears it.
    stato.AperturaProgettoQuirela = percorso.right(3).toLower() == QLatin1String("qrl");
    RisultatoLettura letto;
    const EsitoApertura esito = CaricaProgetto(documento, percorso, contesto, &letto);
    // Cleared before the outcome is examined, so each return below leaves the flag false for a
    // later load on this state.
    stato.AperturaProgettoQuirela = false;
    if (esito == EsitoApertura::Fallito)
        return 2;
    // Every outcome other than Aperto and Fallito ends here, including any added to the enum
    // later.
    if (esito != EsitoApertura::Aperto)
        return 1;
    const QByteArray testo = QJsonDocument(ProgettoLettoInJson(documento, letto)).toJson(QJsonDocument::Indented);
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}

} // namespace caldavia
