#include "archives/Localita.h"

#include "archives/Archivio.h"
#include "archives/ComuniArchivio.h"
#include "archives/Dialetto.h"
#include "archives/Immagini.h"
#include "archives/MappeArchivio.h"
#include "archives/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace caldavia {

namespace {

// The one column of the capital row of a province; "" when none, nothing
// when no archive is open or the query fails (errore says which).
std::optional<QString> colonnaCapoluogo(QSqlDatabase& db, const QString& colonna, const QString& provincia,
                                        QString* errore = nullptr)
{
    if (!db.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    }
    // The code as a bound value, its wildcards literal; a capital row without
    // monthly values gives way to one of the same municipality with them.
    CondizioneSql c = CondizioneRicerca(MotoreDi(db), QStringLiteral("Provincia"), provincia, true);
    c.sql = QStringLiteral("%1 <> 0 AND %2").arg(Nome(db, QStringLiteral("Capoluogo")), c.sql);
    const std::optional<CondizioneSql> senzaDoppie = SenzaRigheVuoteDoppie(db, c, errore);
    if (!senzaDoppie)
        return std::nullopt;
    c = *senzaDoppie;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A statement the database refuses (a table missing) says why at the
    // prepare; the execution would only report the unbound values.
    const bool preparata = q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                         .arg(Nome(db, colonna), Nome(db, QStringLiteral("DatiClimatici")), c.sql));
    for (const QVariant& v : c.valori)
        q.addBindValue(v);
    if (!preparata || !q.exec()) {
        if (errore)
            *errore = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next())
        return QString();
    return q.value(0).toString().trimmed();
}

} // namespace

namespace {

// The capitals of today's provinces in the program's data file (ISTAT's),
// in the order of their names.
std::vector<const ComuneDecreto*> capoluoghiDelProgramma()
{
    std::vector<const ComuneDecreto*> c;
    for (const ComuneDecreto& d : ComuniDelProgramma())
        if (d.capoluogo)
            c.push_back(&d);
    std::stable_sort(c.begin(), c.end(), [](const ComuneDecreto* a, const ComuneDecreto* b) {
        return PiegaTesto(a->comune) < PiegaTesto(b->comune);
    });
    return c;
}

} // namespace

const QStringList& ProvinceArchivio()
{
    static const QStringList p = [] {
        QStringList sigle;
        for (const ComuneDecreto* c : capoluoghiDelProgramma())
            sigle << c->provincia;
        return sigle;
    }();
    return p;
}

const QStringList& RegioniArchivio()
{
    static const QStringList r = [] {
        QStringList regioni;
        for (const ComuneDecreto* c : capoluoghiDelProgramma())
            if (!regioni.contains(c->regione))
                regioni << c->regione;
        std::sort(regioni.begin(), regioni.end(),
                  [](const QString& a, const QString& b) { return PiegaTesto(a) < PiegaTesto(b); });
        return regioni;
    }();
    return r;
}

void CaricaProvince(QStringList& lista) { lista = ProvinceArchivio(); }
void CaricaRegioni(QStringList& lista) { lista = RegioniArchivio(); }

QString ComuneCapoluogo(QSqlDatabase& db, const QString& provincia)
{
    return colonnaCapoluogo(db, QStringLiteral("Comune"), provincia).value_or(QString());
}

QString RegioneProvincia(QSqlDatabase& db, const QString& provincia)
{
    return LeggiRegioneProvincia(db, provincia).value_or(QString());
}

std::optional<QString> LeggiRegioneProvincia(QSqlDatabase& db, const QString& provincia, QString* errore)
{
    if (provincia.trimmed().isEmpty())
        return QString();
    return colonnaCapoluogo(db, QStringLiteral("regione"), provincia, errore);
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
// The first row of a prepared selection read into record; false (errore says
// why) when the query fails or finds none.
bool primaRiga(QSqlQuery& q, const QString& nonTrovata, DatiClimatici& record, QString* errore,
               QStringList* nulle = nullptr)
{
    if (!q.exec()) {
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    if (!q.next()) {
        if (errore)
            *errore = nonTrovata;
        return false;
    }
    MappaDatiClimatici().Leggi(q.record(), record, 0, nulle);
    return true;
}

// The picture of the first row of a look-up table whose column equals the
// value; empty when no row or no picture.
std::optional<QByteArray> immagineDaTabella(const QString& tabella, const QString& colonna, const QString& valore,
                                            QString* errore)
{
    QSqlDatabase db = ConnessioneArchivio();
    if (!db.isOpen())
        return QByteArray();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(Nome(db, QStringLiteral("immagine")), Nome(db, tabella), Nome(db, colonna)));
    q.addBindValue(valore);
    ok = ok && q.exec();
    if (!ok) {
        if (errore)
            *errore = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next() || q.isNull(0))
        return QByteArray();
    const QByteArray byte = q.value(0).toByteArray();
    return CaricaImmagineDaCampo(byte).isNull() ? QByteArray() : byte;
}
} // namespace

bool LeggiDatiClimaticiComune(QSqlDatabase& db, const QString& nome, DatiClimatici& record, QString* errore)
{
    if (!db.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return false;
    }
    const MappaArchivio<DatiClimatici>& m = MappaDatiClimatici();
    // As Jet compares: without regard to case and accents. A row without
    // monthly values never answers for a municipality that has a row with them.
    const std::optional<CondizioneSql> c = SenzaRigheVuoteDoppie(
        db,
        {QStringLiteral("%1 = 0 AND %2 = ?")
             .arg(Nome(db, QStringLiteral("nascondi")), EspressionePiegata(Nome(db, QStringLiteral("Comune")))),
         {PiegaTesto(nome)}},
        errore);
    if (!c)
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(Nome(db, m.tabella), c->sql))) {
        // The database's reason (a table missing), not the unbound value's.
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    for (const QVariant& v : c->valori)
        q.addBindValue(v);
    return primaRiga(q, QStringLiteral("località non trovata: %1").arg(nome), record, errore);
}

bool LeggiDatiClimaticiChiave(QSqlDatabase& db, int32_t id, DatiClimatici& record, QString* errore,
                              QStringList* nulle)
{
    if (!db.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return false;
    }
    const MappaArchivio<DatiClimatici>& m = MappaDatiClimatici();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Nome(db, m.tabella), Nome(db, m.chiave)));
    q.addBindValue(id);
    return primaRiga(q, QStringLiteral("località non trovata: %1").arg(id), record, errore, nulle);
}

bool LeggiDatiClimaticiChiave(int32_t id, DatiClimatici& record, QString* errore, QStringList* nulle)
{
    QSqlDatabase db = ConnessioneArchivio();
    return LeggiDatiClimaticiChiave(db, id, record, errore, nulle);
}

std::optional<QByteArray> ImmagineProvincia(const QString& sigla, QString* errore)
{
    return immagineDaTabella(QStringLiteral("TabellaProvince"), QStringLiteral("Sigla"), sigla, errore);
}

std::optional<QByteArray> ImmagineRegione(const QString& regione, QString* errore)
{
    return immagineDaTabella(QStringLiteral("TabellaRegioni"), QStringLiteral("Regione"), regione, errore);
}

} // namespace caldavia
