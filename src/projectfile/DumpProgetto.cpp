#include "projectfile/DumpProgetto.h"

#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "projectfile/AperturaProgetto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

namespace caldavia {

QJsonObject ProgettoLettoInJson()
{
    QJsonObject json = ModelloInJson();

    QJsonObject lettura;
    lettura.insert(QStringLiteral("ProgrammaProgetto"), ProgettoCorrente().ProgrammaProgetto);
    lettura.insert(QStringLiteral("VersioneFileProgetto"),
                   dettaglio::FloatInJson(ProgettoCorrente().VersioneFileProgetto));
    lettura.insert(QStringLiteral("NodoProgettoCaricato"), UltimaLettura().NodoProgettoCaricato);
    lettura.insert(QStringLiteral("NomeProgetto"), ProgettoCorrente().NomeProgetto);
    lettura.insert(QStringLiteral("PercorsoProgetto"), ProgettoCorrente().PercorsoProgetto);
    lettura.insert(QStringLiteral("ProgettoModificato"), ProgettoCorrente().ProgettoModificato);
    lettura.insert(QStringLiteral("ProgettoMaiSalvato"), ProgettoCorrente().ProgettoMaiSalvato);
    lettura.insert(QStringLiteral("immaginiEliminate"), UltimaLettura().Esito.immaginiEliminate);
    lettura.insert(QStringLiteral("avvisi"), QJsonArray::fromStringList(UltimaLettura().Esito.avvisi));
    json.insert(QStringLiteral("Lettura"), lettura);

    QJsonObject disegno;
    disegno.insert(QStringLiteral("presente"), UltimaLettura().DisegnoLetto.presente);
    disegno.insert(QStringLiteral("caratteriDxf"), qint64(UltimaLettura().DisegnoLetto.testoDxf.size()));
    disegno.insert(QStringLiteral("righeDxf"),
                   qint64(UltimaLettura().DisegnoLetto.testoDxf.count(QLatin1String("\r\n"))));
    QJsonArray immagini;
    for (const ImmagineRaster& immagine : UltimaLettura().DisegnoLetto.immagini)
        immagini.append(QJsonObject{{QStringLiteral("handle"), immagine.handle},
                                    {QStringLiteral("byte"), qint64(immagine.byte.size())}});
    disegno.insert(QStringLiteral("immagini"), immagini);
    json.insert(QStringLiteral("DisegnoIncorporato"), disegno);
    return json;
}

int DumpProgetto(const QString& percorso)
{
    if (Stato().CartellaTemporanea.isEmpty() || Stato().NumeroVersione == 0)
        InizializzaDatiApplicazione();
    Stato().AperturaProgettoQuirela = percorso.right(3).toLower() == QLatin1String("qrl");
    const EsitoApertura esito = CaricaProgetto(percorso);
    Stato().AperturaProgettoQuirela = false;
    if (esito == EsitoApertura::Fallito)
        return 2;
    if (esito != EsitoApertura::Aperto)
        return 1;
    const QByteArray testo = QJsonDocument(ProgettoLettoInJson()).toJson(QJsonDocument::Indented);
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}

} // namespace caldavia
