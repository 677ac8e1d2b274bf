#include "archives/Localita.h"

#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace caldavia {

namespace {

// The one column of the capital row of a province; "" when none.
QString colonnaCapoluogo(QSqlDatabase& db, const QString& colonna, const QString& provincia)
{
    if (!db.isOpen())
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> 0 AND %4 = ?")
                  .arg(Nome(db, colonna), Nome(db, QStringLiteral("DatiClimatici")), Nome(db, QStringLiteral("Capoluogo")),
                       EspressionePiegata(Nome(db, QStringLiteral("Provincia")))));
    q.addBindValue(PiegaTesto(provincia));
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString().trimmed();
}

float reale(const QSqlRecord& r, int i) { return i < 0 || r.isNull(i) ? 0.0f : r.value(i).toFloat(); }

} // namespace

const QStringList& ProvinceArchivio()
{
    static const QStringList p = QStringLiteral(
        "AG AL AN AO AR AP AT AV BA BL BN BG BI BO BZ BS BR BT CA CL CB CE CI CT CZ CH CO CS CR KR CN EN FE FI FG FC FM "
        "FR GE GO GR IM IS AQ SP LT LE LC LI LO LU MC MD MN MS MT ME MI MO MZ NA NO NU OG OR OT PD PA PR PV PG PU PE PC "
        "PI PT PN PZ PO RG RA RC RE RI RN RM RO SA SS SV SI SR SO TA TE TR TO TP TN TV TS UD VA VE VB VC VR VV VI VT")
                                     .split(QLatin1Char(' '));
    return p;
}

const QStringList& RegioniArchivio()
{
    static const QStringList r{"Abbruzzo", "Aosta",   "Basilicata", "Calabria", "Campania", "Emilia Romagna",
                               "Friuli Venezia Giulia", "Lazio", "Liguria", "Lombardia", "Marche", "Molise",
                               "Piemonte", "Puglia", "Sardegna", "Sicilia", "Toscana", "Trentino Alto Adige",
                               "Umbria", "Veneto"};
    return r;
}

void CaricaProvince(QStringList& lista) { lista = ProvinceArchivio(); }
void CaricaRegioni(QStringList& lista) { lista = RegioniArchivio(); }

QString ComuneCapoluogo(QSqlDatabase& db, const QString& provincia)
{
    return colonnaCapoluogo(db, QStringLiteral("Comune"), provincia);
}

QString RegioneProvincia(QSqlDatabase& db, const QString& provincia)
{
    if (provincia.trimmed().isEmpty())
        return {};
    return colonnaCapoluogo(db, QStringLiteral("regione"), provincia);
}

QString ComuneCapoluogo(const QString& provincia)
{
    QSqlDatabase db = ConnessioneArchivio();
    return ComuneCapoluogo(db, provincia);
}

QString RegioneProvincia(const QString& provincia)
{
    QSqlDatabase db = ConnessioneArchivio();
    return RegioneProvincia(db, provincia);
}

namespace {
// One row of DatiClimatici, its columns by name whatever their place and case.
RigaDatiClimatici rigaDaRecord(const QSqlRecord& r)
{
    const auto i = [&](const QString& n) {
        for (int k = 0; k < r.count(); ++k)
            if (r.fieldName(k).compare(n, Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    };
    const auto testo = [&](const char* n, bool* nullo = nullptr) {
        const int k = i(QString::fromLatin1(n));
        const bool vuoto = k < 0 || r.isNull(k);
        if (nullo)
            *nullo = vuoto;
        return vuoto ? QString() : r.value(k).toString();
    };
    const auto num = [&](const char* n) { return reale(r, i(QString::fromLatin1(n))); };

    RigaDatiClimatici d;
    d.ID = r.value(i(QStringLiteral("ID"))).toInt();
    d.Comune = testo("Comune");
    d.Provincia = testo("Provincia");
    d.regione = testo("regione");
    d.ZonaClimatica = testo("ZonaClimatica");
    d.Istat = testo("Istat", &d.IstatNullo);
    d.CAP = testo("CAP", &d.CAPNullo);
    d.CodiceCatasto = testo("CodiceCatasto", &d.CodiceCatastoNullo);
    d.Altitudine = num("Altitudine");
    d.GradiGiorno = num("GradiGiorno");
    d.PeriodoRiscaldamento = num("PeriodoRiscaldamento");
    d.Latitudine = num("Latitudine");
    d.Longitudine = num("Longitudine");
    d.VelocitaVento = num("VelocitaVento");
    d.TemperaturaEsterna = num("TemperaturaEsterna");
    d.UmRelEst = num("UmRelEst");
    if (const int k = i(QStringLiteral("ZonaVento")); k >= 0 && !r.isNull(k))
        d.ZonaVento = r.value(k).toFloat();
    // Series 1 direct, 2 diffuse, then the vertical planes.
    static const char* serie[8] = {nullptr, "Irr_dir_", "Irr_dif_", "Irr_S_", "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_",
                                   "Irr_N_"};
    for (int m = 1; m <= 12; ++m) {
        const QString mese = SuffissiMesi()[m - 1];
        d.Te[m] = reale(r, i(QStringLiteral("Te_") + mese));
        for (int s = 1; s <= 7; ++s)
            d.Irr[m][s] = reale(r, i(QString::fromLatin1(serie[s]) + mese));
    }
    if (const int k = i(QStringLiteral("immagine")); k >= 0 && !r.isNull(k))
        d.immagine = r.value(k).toByteArray();
    return d;
}

// The first row of a prepared selection; nothing (errore says why) when the
// query fails or finds none.
std::optional<RigaDatiClimatici> primaRiga(QSqlQuery& q, const QString& nonTrovata, QString* errore)
{
    if (!q.exec()) {
        if (errore)
            *errore = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next()) {
        if (errore)
            *errore = nonTrovata;
        return std::nullopt;
    }
    return rigaDaRecord(q.record());
}
} // namespace

std::optional<RigaDatiClimatici> LeggiDatiClimaticiComune(QSqlDatabase& db, const QString& nome, QString* errore)
{
    if (!db.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = 0 AND %3 = ?")
                  .arg(Nome(db, QStringLiteral("DatiClimatici")), Nome(db, QStringLiteral("nascondi")),
                       EspressionePiegata(Nome(db, QStringLiteral("Comune")))));
    q.addBindValue(PiegaTesto(nome)); // as Jet compares: without regard to case and accents
    return primaRiga(q, QStringLiteral("località non trovata: %1").arg(nome), errore);
}

std::optional<RigaDatiClimatici> LeggiDatiClimaticiChiave(QSqlDatabase& db, int32_t id, QString* errore)
{
    if (!db.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                  .arg(Nome(db, QStringLiteral("DatiClimatici")), Nome(db, QStringLiteral("ID"))));
    q.addBindValue(id);
    return primaRiga(q, QStringLiteral("località non trovata: %1").arg(id), errore);
}

} // namespace caldavia
