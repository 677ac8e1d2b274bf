/*
 * Opens the archive the export tests read and fills its DatiClimatici table with three
 * municipalities. Opening has to succeed first, because both the inserts and the climate service
 * work through the archive's shared connection. The service is registered before the rows go in,
 * which does no harm since it queries only when called. A failure is reported to the test and also
 * returned as false, so a caller can stop there.
 */
#include "ambiente_esportazioni.h"

#include "archives/Archivio.h"
#include "archives/Schema.h"

namespace caldavia::prova {

namespace {

// te is indexed by month from 1 to 12 and its element 0 is not read; irraggiamentoSud is repeated
// for each month. Names and values grow in step, 8 fixed and 24 monthly, because the values are
// bound by position.
bool inserisciComune(const char* comune, const char* provincia, bool capoluogo, float gg, const float (&te)[13],
                     float irraggiamentoSud)
{
    QStringList colonne{QStringLiteral("Comune"),        QStringLiteral("Provincia"),
                        QStringLiteral("Capoluogo"),     QStringLiteral("nascondi"),
                        QStringLiteral("GradiGiorno"),   QStringLiteral("PeriodoRiscaldamento"),
                        QStringLiteral("TemperaturaEsterna"), QStringLiteral("Latitudine")};
    QVariantList valori{QString::fromLatin1(comune), QString::fromLatin1(provincia), capoluogo ? 1 : 0, 0, gg, 183,
                        -8, 45.3};
    for (int m = 1; m <= 12; ++m) {
        const QString mese = SuffissiMesi()[m - 1];
        colonne << QStringLiteral("Te_") + mese << QStringLiteral("Irr_S_") + mese;
        valori << te[m] << irraggiamentoSud;
    }
    QStringList quotate, segni;
    for (const QString& c : colonne) {
        quotate << QLatin1Char('"') + c + QLatin1Char('"');
        segni << QStringLiteral("?");
    }
    QSqlQuery q(ConnessioneArchivio());
    q.prepare(QStringLiteral("INSERT INTO DatiClimatici (%1) VALUES (%2)")
                  .arg(quotate.join(QLatin1Char(',')), segni.join(QLatin1Char(','))));
    for (const QVariant& v : valori)
        q.addBindValue(v);
    const bool fatto = q.exec();
    EXPECT_TRUE(fatto) << q.lastError().text().toStdString();
    return fatto;
}

} // namespace

bool ApriArchivioProva(const QString& percorso)
{
    ParametriArchivio parametri;
    parametri.percorso = percorso;
    const EsitoConnessione esito = ApriConnessioneArchivio(parametri);
    EXPECT_TRUE(esito.aperto) << esito.messaggio.toStdString();
    if (!esito.aperto)
        return false;
    RegistraClimaArchivio();
    // The && chain stops at the first insert that fails.
    return inserisciComune("MILANO", "MI", true, 2404, TemperatureSito, 8)
        && inserisciComune("SAN DONATO MILANESE", "MI", false, 2404, TemperatureSito, 8)
        && inserisciComune("TORINO", "TO", true, 2617, TemperatureTorino, 9);
}

void RegistraClimaArchivio()
{
    // The connection is fetched at each call, not captured, so the service follows whichever
    // archive is open at that moment.
    ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString& comune, DatiClimatici& record, QString& errore) {
        QSqlDatabase db = ConnessioneArchivio();
        return CaricaDatiClimaticiComune(db, record, comune, &errore);
    };
}

void ChiudiArchivioProva() { ChiudiConnessione(NomeConnessioneArchivio); }

} // namespace caldavia::prova
