/*
 * Holds the rows of one archive table in memory as a Qt table model with a current row, pending
 * edits and SQL filters. leggi loads the cells of the held columns into one flat array, celle_;
 * righe_ says where each row starts in it, and visibili_ lists the rows that pass the filter, in
 * order. pos_ is a place in visibili_: -1 stands before the first row, its size after the last.
 * Edits wait in the row's modifiche until Update writes them. Apri must come first, since the
 * column indexes that the other methods look up are filled by its read.
 */
#include "archives/RecordSetArchivio.h"

#include "archives/Dialetto.h"
#include "platform/TestoNumeri.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace caldavia {

RecordSetArchivio::RecordSetArchivio(QSqlDatabase db, QString tabella, QString chiave, QObject* genitore)
    : QAbstractTableModel(genitore), db_(std::move(db)), tabella_(std::move(tabella)), chiave_(std::move(chiave))
{
}

bool RecordSetArchivio::Apri(const std::vector<ChiaveOrdine>& ordine, QString* errore)
{
    ordine_ = ordine;
    // While righeInCambio_ is set vaiA ignores moves, so a view that reacts to the reset cannot
    // shift the position over half-built rows. The signal goes out after the flag is down, and
    // also when the read failed.
    righeInCambio_ = true;
    beginResetModel();
    const bool ok = leggi(errore);
    pos_ = visibili_.empty() ? -1 : 0;
    cancellata_ = false;
    posPrimaDellaNuova_ = -1;
    endResetModel();
    righeInCambio_ = false;
    emit posizioneCambiata(AbsolutePosition());
    return ok;
}

// Nothing is read here: the condition counts from the next query on, where it takes the place of
// the test on nascondi. The values in nuove serve Update for a new row stored without edits.
void RecordSetArchivio::ImpostaCondizioneBase(const CondizioneSql& condizione, const ValoriRiga& nuove)
{
    conBase_ = true;
    condizioneBase_ = condizione;
    valoriNuove_ = nuove;
}

// Refreshes one column in place, so position, filter and pending edits stay as they are. Rows are
// matched by key; a new row, or one the query no longer returns, keeps its cell.
bool RecordSetArchivio::RileggiColonna(const QString& colonna, QString* errore)
{
    const int c = IndiceColonna(colonna);
    if (!aperto_ || c < 0 || colonnaChiave_ < 0)
        return false;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                  .arg(Nome(db_, chiave_), Nome(db_, colonne_[c]), Nome(db_, tabella_), condizioneRighe()));
    if (conBase_)
        for (const QVariant& v : condizioneBase_.valori)
            q.addBindValue(v);
    if (!q.exec()) {
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    QHash<qint64, QVariant> valori;
    while (q.next())
        valori.insert(q.value(0).toLongLong(), q.value(1));
    for (RigaDati& r : righe_) {
        const auto v = valori.constFind(chiaveDi(r));
        if (!r.nuova && v != valori.constEnd())
            impostaTenuta(r, c, *v);
    }
    // The cached full row may hold the old value, so it is dropped. A column that is not held gets
    // its new value this way, at the next valoreDi.
    chiaveIntera_ = -1;
    if (!righe_.empty())
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
    return true;
}

// On success q is already executed and forward-only, so the caller just steps through it with
// next(). It sees the rows in the database under the base condition, filter and order in force;
// pending edits are not among them.
bool RecordSetArchivio::LeggiRighe(QSqlQuery& q, const QStringList& colonne, QString* errore) const
{
    const auto rifiuta = [errore](const QString& perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    if (!aperto_)
        return rifiuta(QStringLiteral("archivio non aperto"));
    QStringList nomi;
    for (const QString& c : colonne) {
        const int i = IndiceColonna(c);
        if (i < 0)
            return rifiuta(QStringLiteral("colonna sconosciuta: ") + c);
        nomi << Nome(db_, colonne_[i]);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(nomi.join(QLatin1Char(',')), Nome(db_, tabella_), condizioneRighe());
    // The parentheses keep an OR inside the filter from escaping the base condition. The values
    // are bound below in the order of their placeholders: base condition first, then filter.
    if (filtrato_)
        sql += QStringLiteral(" AND (%1)").arg(filtro_.sql);
    sql += clausolaOrdine();
    q = QSqlQuery(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return rifiuta(q.lastError().text());
    if (conBase_)
        for (const QVariant& v : condizioneBase_.valori)
            q.addBindValue(v);
    if (filtrato_)
        for (const QVariant& v : filtro_.valori)
            q.addBindValue(v);
    if (!q.exec())
        return rifiuta(q.lastError().text());
    return true;
}

QString RecordSetArchivio::clausolaOrdine() const
{
    QStringList chiavi;
    for (const ChiaveOrdine& k : ordine_)
        chiavi << Nome(db_, k.colonna) + (k.discendente ? QStringLiteral(" DESC") : QString());
    return chiavi.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + chiavi.join(QLatin1Char(','));
}

// Every query over the set of rows shares this condition, so reads, filters and searches agree on
// which rows belong. A caller that uses it must bind the values of condizioneBase_ before its own
// when conBase_ is set.
QString RecordSetArchivio::condizioneRighe() const
{
    if (conBase_)
        return QStringLiteral("(%1)").arg(condizioneBase_.sql);
    return Nome(db_, QStringLiteral("nascondi")) + QStringLiteral(" = 0");
}

// Rebuilds columns, cells and visible rows from the database; the caller wraps it in a model reset
// and then sets pos_. A failure leaves aperto_ false and no rows.
bool RecordSetArchivio::leggi(QString* errore)
{
    righe_.clear();
    celle_.clear();
    visibili_.clear();
    chiaveIntera_ = -1;
    aperto_ = false;
    if (!db_.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return false;
    }
    const QString tabella = Nome(db_, tabella_);
    // The table's columns, in its order.
    {
        QSqlQuery q(db_);
        // The condition never holds, so the query brings the column names without any row.
        if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabella))) {
            if (errore)
                *errore = q.lastError().text();
            return false;
        }
        const QSqlRecord r = q.record();
        colonne_.clear();
        indici_.clear();
        for (int i = 0; i < r.count(); ++i) {
            colonne_ << r.fieldName(i);
            indici_.insert(r.fieldName(i).toLower(), i);
        }
    }
    colonnaChiave_ = IndiceColonna(chiave_);
    posTenuta_.assign(size_t(colonne_.size()), -1);
    tenute_.clear();
    // Gives a column its slot among the held cells, skipping unknown names and duplicates. With
    // columns A, K, B, key K and B requested, tenute_ is {1, 2} and posTenuta_ {-1, 0, 1}; the
    // third row starts at cell 4, so its B is celle_[5].
    const auto tieni = [this](int i) {
        if (i >= 0 && posTenuta_[size_t(i)] < 0) {
            posTenuta_[size_t(i)] = int(tenute_.size());
            tenute_.push_back(i);
        }
    };
    // The key is held even when it was not requested, because chiaveDi reads it from the cells to
    // match, update and delete rows.
    tieni(colonnaChiave_);
    if (tenuteRichieste_.isEmpty())
        for (int i = 0; i < colonne_.size(); ++i)
            tieni(i);
    for (const QString& c : tenuteRichieste_)
        tieni(IndiceColonna(c));
    QStringList nomi;
    for (int i : tenute_)
        nomi << Nome(db_, colonne_[i]);
    query_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(nomi.join(QLatin1Char(',')), tabella, condizioneRighe())
             + clausolaOrdine();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(query_);
    if (conBase_)
        for (const QVariant& v : condizioneBase_.valori)
            q.addBindValue(v);
    if (!q.exec()) {
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    const int n = int(tenute_.size());
    while (q.next()) {
        RigaDati riga;
        riga.inizio = celle_.size();
        for (int i = 0; i < n; ++i)
            celle_.push_back(q.value(i));
        righe_.push_back(std::move(riga));
    }
    aperto_ = true;
    QHash<qint64, bool> chiaviFiltro;
    // The filter does not narrow the query above: all rows stay in righe_ and it decides just
    // which are visible, so RimuoviFiltro needs no new read. A filter that the database refuses is
    // dropped and all rows show.
    if (filtrato_ && chiaviCheSoddisfano(filtro_, chiaviFiltro, errore))
        applicaFiltro(chiaviFiltro);
    else {
        filtrato_ = false;
        visibili_.resize(righe_.size());
        for (size_t i = 0; i < righe_.size(); ++i)
            visibili_[i] = int(i);
    }
    return true;
}

// Looks in order at the pending edit, the held cell and, for a stored row, the full row in the
// database. That last read is cached for one key, so asking for several unheld columns of the same
// row costs one query.
QVariant RecordSetArchivio::valoreDi(const RigaDati& r, int colonna) const
{
    if (colonna < 0 || colonna >= colonne_.size())
        return {};
    const auto m = r.modifiche.constFind(colonna);
    if (m != r.modifiche.constEnd())
        return *m;
    if (posTenuta_[size_t(colonna)] >= 0)
        return celle_[r.inizio + size_t(posTenuta_[size_t(colonna)])];
    if (r.nuova)
        return {};
    const qint64 chiave = chiaveDi(r);
    if (chiave != chiaveIntera_) {
        if (!leggiIntera(chiave, rigaIntera_))
            return {};
        chiaveIntera_ = chiave;
    }
    return rigaIntera_[size_t(colonna)];
}

// Writes the cell as the database holds it and leaves pending edits alone. A column that is not
// held has no cell, so the call does nothing.
void RecordSetArchivio::impostaTenuta(RigaDati& r, int colonna, const QVariant& valore)
{
    if (colonna >= 0 && posTenuta_[size_t(colonna)] >= 0)
        celle_[r.inizio + size_t(posTenuta_[size_t(colonna)])] = valore;
}

bool RecordSetArchivio::leggiIntera(qint64 chiave, std::vector<QVariant>& valori, QString* errore) const
{
    QSqlDatabase db = db_;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Nome(db, tabella_), Nome(db, chiave_)));
    q.addBindValue(chiave);
    if (!q.exec() || !q.next()) {
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    // valori changes only once the row was found, so a failed read leaves the caller's cache
    // intact. Values are placed by column name, not by their order in the result.
    valori.assign(size_t(colonne_.size()), QVariant());
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const int c = IndiceColonna(r.fieldName(i));
        if (c >= 0)
            valori[size_t(c)] = q.value(i);
    }
    return true;
}

bool RecordSetArchivio::Requery(QString* errore)
{
    // The row is remembered by key, since its place may change with the read. A new row has key 0
    // and is lost with the reload; the position then falls to the first row, as it does when the
    // key is gone.
    const qint64 chiave = SuUnaRiga() ? chiaveDi(*corrente()) : 0;
    righeInCambio_ = true;
    beginResetModel();
    const bool ok = leggi(errore);
    pos_ = visibili_.empty() ? -1 : 0;
    cancellata_ = false;
    posPrimaDellaNuova_ = -1;
    if (chiave > 0)
        for (size_t i = 0; i < visibili_.size(); ++i)
            if (chiaveDi(righe_[size_t(visibili_[i])]) == chiave) {
                pos_ = int(i);
                break;
            }
    endResetModel();
    righeInCambio_ = false;
    emit posizioneCambiata(AbsolutePosition());
    return ok;
}

// Order, filter and column data survive, so a later Apri applies the same filter again.
void RecordSetArchivio::Chiudi()
{
    righeInCambio_ = true;
    beginResetModel();
    righe_.clear();
    celle_.clear();
    visibili_.clear();
    pos_ = -1;
    cancellata_ = false;
    aperto_ = false;
    endResetModel();
    righeInCambio_ = false;
}

int RecordSetArchivio::IndiceColonna(const QString& colonna) const { return indici_.value(colonna.toLower(), -1); }

RecordSetArchivio::RigaDati* RecordSetArchivio::corrente()
{
    return SuUnaRiga() ? &righe_[size_t(visibili_[size_t(pos_)])] : nullptr;
}

const RecordSetArchivio::RigaDati* RecordSetArchivio::corrente() const
{
    return SuUnaRiga() ? &righe_[size_t(visibili_[size_t(pos_)])] : nullptr;
}

// A row not yet stored has a NULL key cell and gives 0, as does a table without the key column.
qint64 RecordSetArchivio::chiaveDi(const RigaDati& r) const
{
    if (colonnaChiave_ < 0)
        return 0;
    const QVariant& v = celle_[r.inizio + size_t(posTenuta_[size_t(colonnaChiave_)])];
    return v.isNull() ? 0 : v.toLongLong();
}

// ------------------------------------------------------------------ moves

void RecordSetArchivio::vaiA(int pos)
{
    // After a deletion the same position number means another row, so a move to it is real and
    // must go through.
    if (righeInCambio_ || (pos == pos_ && !cancellata_))
        return;
    // The hook runs while the old row is still current, so it can save it; returning false cancels
    // the move.
    if (PrimaDelMovimento && SuUnaRiga() && !PrimaDelMovimento())
        return;
    pos_ = pos;
    cancellata_ = false;
    emit posizioneCambiata(AbsolutePosition());
    if (DopoIlMovimento)
        DopoIlMovimento();
}

void RecordSetArchivio::MoveFirst()
{
    if (!visibili_.empty())
        vaiA(0);
}

void RecordSetArchivio::MoveLast()
{
    if (!visibili_.empty())
        vaiA(int(visibili_.size()) - 1);
}

void RecordSetArchivio::MoveNext()
{
    if (visibili_.empty() || pos_ >= int(visibili_.size()))
        return;
    // Deleting B from A, B, C at position 1 slides C into 1: the next row is then at pos_ itself,
    // while MovePrevious still goes to 0, which is A.
    vaiA(cancellata_ ? pos_ : pos_ + 1);
}

void RecordSetArchivio::MovePrevious()
{
    if (visibili_.empty() || pos_ < 0)
        return;
    vaiA(pos_ - 1);
}

// posizione counts from 1; a number outside the visible rows is ignored.
void RecordSetArchivio::Move(int posizione)
{
    if (posizione >= 1 && posizione <= int(visibili_.size()))
        vaiA(posizione - 1);
}

// ---------------------------------------------------------- filter, find

bool RecordSetArchivio::chiaviCheSoddisfano(const CondizioneSql& condizione, QHash<qint64, bool>& chiavi,
                                            QString* errore)
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND (%4)")
                  .arg(Nome(db_, chiave_), Nome(db_, tabella_), condizioneRighe(), condizione.sql));
    if (conBase_)
        for (const QVariant& v : condizioneBase_.valori)
            q.addBindValue(v);
    for (const QVariant& v : condizione.valori)
        q.addBindValue(v);
    if (!q.exec()) {
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    while (q.next())
        chiavi.insert(q.value(0).toLongLong(), true);
    return true;
}

void RecordSetArchivio::applicaFiltro(const QHash<qint64, bool>& chiavi)
{
    visibili_.clear();
    // A new row is unknown to the database and could match no key, so it stays visible under any
    // filter.
    for (size_t i = 0; i < righe_.size(); ++i)
        if (righe_[i].nuova || chiavi.contains(chiaveDi(righe_[i])))
            visibili_.push_back(int(i));
}

bool RecordSetArchivio::ImpostaFiltro(const CondizioneSql& condizione, QString* errore)
{
    QHash<qint64, bool> chiavi;
    // The condition runs before anything changes: if the database refuses it, the old filter, rows
    // and position remain.
    if (!chiaviCheSoddisfano(condizione, chiavi, errore))
        return false;
    righeInCambio_ = true;
    beginResetModel();
    filtro_ = condizione;
    filtrato_ = true;
    applicaFiltro(chiavi);
    pos_ = visibili_.empty() ? -1 : 0;
    cancellata_ = false;
    endResetModel();
    righeInCambio_ = false;
    emit posizioneCambiata(AbsolutePosition());
    return true;
}

void RecordSetArchivio::RimuoviFiltro()
{
    righeInCambio_ = true;
    beginResetModel();
    filtrato_ = false;
    filtro_ = {};
    visibili_.resize(righe_.size());
    for (size_t i = 0; i < righe_.size(); ++i)
        visibili_[i] = int(i);
    pos_ = visibili_.empty() ? -1 : 0;
    cancellata_ = false;
    endResetModel();
    righeInCambio_ = false;
    emit posizioneCambiata(AbsolutePosition());
}

bool RecordSetArchivio::Trova(const CondizioneSql& condizione, int salta, QString* errore)
{
    QHash<qint64, bool> chiavi;
    if (!chiaviCheSoddisfano(condizione, chiavi, errore))
        return false;
    // From position 4 with salta 1 the search starts at 5. If row 4 was just deleted its successor
    // already sits at 4, so the start goes back by one.
    int inizio = (pos_ < 0 ? 0 : pos_) + salta;
    if (cancellata_ && salta > 0)
        inizio -= 1;
    for (int i = inizio; i < int(visibili_.size()); ++i)
        if (chiavi.contains(chiaveDi(righe_[size_t(visibili_[size_t(i)])]))) {
            vaiA(i);
            return true;
        }
    // No match moves past the last row and still returns true; false means that the query failed.
    // The caller tells the two apart by whether there is a current row.
    vaiA(int(visibili_.size()));
    return true;
}

// -------------------------------------------------------- the current row

QVariant RecordSetArchivio::Valore(const QString& colonna) const
{
    const RigaDati* r = corrente();
    const int i = IndiceColonna(colonna);
    return r && i >= 0 ? valoreDi(*r, i) : QVariant();
}

// Pending edits are included, and columns that are not held may cost one read of the full row.
QSqlRecord RecordSetArchivio::Riga() const
{
    QSqlRecord rec;
    const RigaDati* r = corrente();
    if (!r)
        return rec;
    for (int i = 0; i < colonne_.size(); ++i) {
        const QVariant v = valoreDi(*r, i);
        QSqlField f(colonne_[i], v.metaType());
        f.setValue(v);
        rec.append(f);
    }
    return rec;
}

int32_t RecordSetArchivio::Chiave() const
{
    const RigaDati* r = corrente();
    return r ? int32_t(chiaveDi(*r)) : 0;
}

void RecordSetArchivio::ImpostaValore(const QString& colonna, const QVariant& valore)
{
    RigaDati* r = corrente();
    const int i = IndiceColonna(colonna);
    // The key identifies the row in Update and Delete, so it cannot be edited.
    if (!r || i < 0 || i == colonnaChiave_)
        return;
    r->modifiche.insert(i, valore);
}

bool RecordSetArchivio::Modificata() const
{
    const RigaDati* r = corrente();
    // A new row counts as modified even without edits, because it still has to be inserted.
    return r && (r->nuova || !r->modifiche.isEmpty());
}

void RecordSetArchivio::AddNew()
{
    if (!aperto_)
        return;
    // The offer to save comes before the row is added: a refused save keeps
    // the record set as it was.
    if (PrimaDelMovimento && SuUnaRiga() && !PrimaDelMovimento())
        return;
    const int prima = pos_;
    RigaDati r;
    // The new cells go at the end of celle_, empty, so the starting offsets of the other rows stay
    // valid.
    r.inizio = celle_.size();
    celle_.resize(celle_.size() + tenute_.size());
    r.nuova = true;
    const int n = int(visibili_.size());
    righeInCambio_ = true;
    beginInsertRows({}, n, n);
    righe_.push_back(std::move(r));
    visibili_.push_back(int(righe_.size()) - 1);
    endInsertRows();
    righeInCambio_ = false;
    pos_ = n;
    cancellata_ = false;
    emit posizioneCambiata(AbsolutePosition());
    if (DopoIlMovimento)
        DopoIlMovimento();
    posPrimaDellaNuova_ = prima;
}

bool RecordSetArchivio::NuovaInCorso() const
{
    const RigaDati* r = corrente();
    return r && r->nuova;
}

void RecordSetArchivio::AnnullaNuova()
{
    // The new row is looked for among all visible rows, as the current one may be another.
    for (size_t v = 0; v < visibili_.size(); ++v) {
        const size_t i = size_t(visibili_[v]);
        if (!righe_[i].nuova)
            continue;
        rimuovi(int(v));
        // If the position was 2 before AddNew, it returns to 2. A place that is no longer a row
        // becomes -1, and the move below then picks the first row, if there is one.
        const int indietro = posPrimaDellaNuova_ < int(visibili_.size()) ? posPrimaDellaNuova_ : -1;
        pos_ = -2; // the row is gone: the move below always happens
        vaiA(indietro < 0 && !visibili_.empty() ? 0 : indietro);
        return;
    }
}

bool RecordSetArchivio::Update(QString* errore)
{
    RigaDati* r = corrente();
    if (!r)
        return false;
    if (!r->nuova && r->modifiche.isEmpty())
        return true;
    std::vector<int> cambiate;
    for (auto m = r->modifiche.constBegin(); m != r->modifiche.constEnd(); ++m)
        cambiate.push_back(m.key());
    // The statement then lists the columns in table order, whatever order the edits came in.
    std::sort(cambiate.begin(), cambiate.end());
    if (r->nuova) {
        ValoriRiga valori;
        for (int i : cambiate)
            valori.emplace_back(colonne_[i], r->modifiche.value(i));
        // An INSERT needs at least one column, so an untouched new row is stored with the base
        // condition's values or with nascondi = 0.
        if (valori.empty()) {
            if (conBase_)
                valori = valoriNuove_;
            else
                valori.emplace_back(QStringLiteral("nascondi"), QVariant(0));
        }
        qint64 nuova = 0;
        // A failed insert keeps the row new and its edits pending, so Update can be tried again.
        if (!InserisciRiga(db_, tabella_, chiave_, valori, &nuova, errore))
            return false;
        // The row as the database holds it, its defaults included.
        std::vector<QVariant> intera;
        if (leggiIntera(nuova, intera)) {
            for (int i : tenute_)
                impostaTenuta(*r, i, intera[size_t(i)]);
            rigaIntera_ = std::move(intera);
            chiaveIntera_ = nuova;
        } else
            impostaTenuta(*r, colonnaChiave_, nuova);
        r->nuova = false;
        r->modifiche.clear();
        posPrimaDellaNuova_ = -1;
    } else {
        QStringList assegna;
        QVariantList valori;
        for (int i : cambiate) {
            assegna << Nome(db_, colonne_[i]) + QStringLiteral(" = ?");
            valori << r->modifiche.value(i);
        }
        // The key is bound last because its placeholder, in the WHERE, follows those of the
        // assignments.
        valori << chiaveDi(*r);
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(Nome(db_, tabella_), assegna.join(QLatin1Char(',')), Nome(db_, chiave_)));
        for (const QVariant& v : valori)
            q.addBindValue(v);
        bool ok = q.exec();
        if (!ok && errore)
            *errore = q.lastError().text();
        if (ok && q.numRowsAffected() == 0) {
            ok = false;
            if (errore)
                *errore = QStringLiteral("la riga non è più nell'archivio");
        }
        // Either way the row then holds what the database holds.
        if (ok)
            for (int i : cambiate)
                impostaTenuta(*r, i, r->modifiche.value(i));
        // Unlike a failed insert, a failed update discards the edits.
        r->modifiche.clear();
        chiaveIntera_ = -1;
        if (!ok)
            return false;
    }
    const int v = pos_;
    emit dataChanged(index(v, 0), index(v, int(colonne_.size()) - 1));
    return true;
}

bool RecordSetArchivio::Delete(QString* errore)
{
    RigaDati* r = corrente();
    if (!r)
        return false;
    // A row that was never stored has nothing to delete in the database and just leaves memory.
    if (!r->nuova) {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Nome(db_, tabella_), Nome(db_, chiave_)));
        q.addBindValue(chiaveDi(*r));
        if (!q.exec()) {
            if (errore)
                *errore = q.lastError().text();
            return false;
        }
    }
    chiaveIntera_ = -1;
    rimuovi(pos_);
    // pos_ is unchanged and now points at the row that followed; the flag tells vaiA, MoveNext and
    // Trova so.
    cancellata_ = true;
    return true;
}

void RecordSetArchivio::rimuovi(int v)
{
    // The row and its place are taken before the model tells the views:
    // whatever a view does meanwhile, this row goes, and only this one.
    const size_t i = size_t(visibili_[size_t(v)]);
    righeInCambio_ = true;
    beginRemoveRows({}, v, v);
    righe_.erase(righe_.begin() + qsizetype(i));
    visibili_.erase(visibili_.begin() + v);
    // visibili_ holds indexes into righe_, so those beyond the erased row drop by one: {0, 2, 5}
    // without its middle entry becomes {0, 4}. The row's cells stay unused in celle_, which keeps
    // the other rows' offsets right.
    for (int& x : visibili_)
        if (x > int(i))
            --x;
    endRemoveRows();
    righeInCambio_ = false;
}

// ------------------------------------------------------------ table model

int RecordSetArchivio::rowCount(const QModelIndex& genitore) const
{
    // A flat table has no children, so a valid parent has no rows.
    return genitore.isValid() ? 0 : int(visibili_.size());
}

int RecordSetArchivio::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : int(colonne_.size());
}

// Shows held cells, not pending edits: the grid changes when Update has stored them. A column that
// is not held shows blank instead of costing a query per cell.
QVariant RecordSetArchivio::data(const QModelIndex& indice, int ruolo) const
{
    if (ruolo == Qt::TextAlignmentRole && maschere_.contains(indice.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter); // numbers, as the grid aligns them
    if (ruolo != Qt::DisplayRole || !indice.isValid() || indice.row() >= int(visibili_.size()))
        return {};
    const RigaDati& r = righe_[size_t(visibili_[size_t(indice.row())])];
    const int c = indice.column();
    if (c < 0 || c >= colonne_.size() || posTenuta_[size_t(c)] < 0)
        return {};
    const QVariant& valore = celle_[r.inizio + size_t(posTenuta_[size_t(c)])];
    // An empty value shows blank on every engine (a driver's typed NULL
    // would show as 0).
    if (valore.isNull())
        return QString();
    const auto maschera = maschere_.constFind(c);
    if (maschera != maschere_.cend())
        return FormatNumero(valore.toDouble(), *maschera);
    return valore;
}

// Masks are kept by column index, so the column must be known: before the first successful read of
// the columns the call does nothing. A masked column is also aligned right.
void RecordSetArchivio::ImpostaMaschera(const QString& colonna, const QString& maschera)
{
    const int i = IndiceColonna(colonna);
    if (i < 0)
        return;
    maschere_.insert(i, maschera);
    if (!righe_.empty())
        emit dataChanged(index(0, i), index(rowCount() - 1, i));
}

QVariant RecordSetArchivio::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (ruolo != Qt::DisplayRole)
        return {};
    if (orientamento == Qt::Vertical)
        return {};
    // A heading set by ImpostaIntestazione wins over the column's own name.
    if (intestazioni_.contains(sezione))
        return intestazioni_.value(sezione);
    return sezione < colonne_.size() ? colonne_[sezione] : QVariant();
}

void RecordSetArchivio::ImpostaIntestazione(const QString& colonna, const QString& testo)
{
    const int i = IndiceColonna(colonna);
    if (i < 0)
        return;
    intestazioni_.insert(i, testo);
    emit headerDataChanged(Qt::Horizontal, i, i);
}

} // namespace caldavia
