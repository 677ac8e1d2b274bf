#include "archives/ComuniArchivio.h"

#include "archives/ArchivioDatiClimatici.h"
#include "archives/Dialetto.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace caldavia {

namespace {

const QStringList& intestazione()
{
    static const QStringList c{QStringLiteral("Comune"),     QStringLiteral("Provincia"),
                               QStringLiteral("regione"),    QStringLiteral("Capoluogo"),
                               QStringLiteral("Altitudine"), QStringLiteral("GradiGiorno"),
                               QStringLiteral("ZonaClimatica")};
    return c;
}

bool fallito(QString* errore, const QString& testo)
{
    if (errore)
        *errore = testo;
    return false;
}

} // namespace

std::optional<std::vector<ComuneDecreto>> LeggiComuniDecreto(const QByteArray& testo, QString* errore)
{
    const QStringList righe = QString::fromUtf8(testo).split(QLatin1Char('\n'));
    if (righe.isEmpty() || righe[0].trimmed().split(QLatin1Char(',')) != intestazione()) {
        fallito(errore, QStringLiteral("riga 1: intestazione non valida"));
        return std::nullopt;
    }
    std::vector<ComuneDecreto> comuni;
    comuni.reserve(size_t(righe.size()));
    for (qsizetype n = 1; n < righe.size(); ++n) {
        const QString riga = righe[n].trimmed();
        if (riga.isEmpty())
            continue;
        const QStringList c = riga.split(QLatin1Char(','));
        ComuneDecreto d;
        bool okAltitudine = false, okGradi = false;
        if (c.size() == 7) {
            d.comune = c[0].trimmed();
            d.provincia = c[1].trimmed();
            d.regione = c[2].trimmed();
            d.capoluogo = c[3] == QLatin1String("1");
            d.altitudine = c[4].toInt(&okAltitudine);
            d.gradiGiorno = c[5].toInt(&okGradi);
            d.zona = c[6].trimmed();
        }
        if (c.size() != 7 || d.comune.isEmpty() || d.provincia.size() != 2 || d.regione.isEmpty() ||
            (c[3] != QLatin1String("0") && c[3] != QLatin1String("1")) || !okAltitudine || !okGradi ||
            d.gradiGiorno < 0 || d.zona.size() != 1 || d.zona[0] < QLatin1Char('A') || d.zona[0] > QLatin1Char('F')) {
            fallito(errore, QStringLiteral("riga %1 non valida: %2").arg(n + 1).arg(riga));
            return std::nullopt;
        }
        comuni.push_back(std::move(d));
    }
    return comuni;
}

std::optional<int> InserisciComuniDecreto(QSqlDatabase& db, const std::array<int16_t, 7>& giorni, QString* errore)
{
    QFile file(RisorsaComuni);
    if (!file.open(QIODevice::ReadOnly)) {
        fallito(errore, QStringLiteral("dati dei comuni non leggibili (%1)").arg(RisorsaComuni));
        return std::nullopt;
    }
    QString motivo;
    const std::optional<std::vector<ComuneDecreto>> comuni = LeggiComuniDecreto(file.readAll(), &motivo);
    if (!comuni) {
        fallito(errore, QStringLiteral("dati dei comuni: ") + motivo);
        return std::nullopt;
    }
    QStringList colonne;
    for (const QString& c : intestazione())
        colonne << Nome(db, c);
    colonne << Nome(db, QStringLiteral("PeriodoRiscaldamento"));
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(Nome(db, QStringLiteral("DatiClimatici")), colonne.join(QLatin1Char(','))))) {
        fallito(errore, q.lastError().text());
        return std::nullopt;
    }
    for (const ComuneDecreto& d : *comuni) {
        q.addBindValue(d.comune);
        q.addBindValue(d.provincia);
        q.addBindValue(d.regione);
        q.addBindValue(d.capoluogo ? 1 : 0);
        q.addBindValue(double(d.altitudine));
        q.addBindValue(double(d.gradiGiorno));
        q.addBindValue(d.zona);
        q.addBindValue(double(giorni[size_t(ZonaDaGradiGiorno(float(d.gradiGiorno)).n)]));
        if (!q.exec()) {
            fallito(errore, QStringLiteral("%1: %2").arg(d.comune, q.lastError().text()));
            return std::nullopt;
        }
    }
    return int(comuni->size());
}

} // namespace caldavia
