#include "archives/RecordSetArchivio.h"

#include "archives/Dialetto.h"
#include "platform/TestoNumeri.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <utility>

namespace caldavia {

RecordSetArchivio::RecordSetArchivio(QSqlDatabase db, QString tabella, QString chiave, QObject* genitore)
    : QAbstractTableModel(genitore), db_(std::move(db)), tabella_(std::move(tabella)), chiave_(std::move(chiave))
{
}

bool RecordSetArchivio::Apri(const std::vector<ChiaveOrdine>& ordine, QString* errore)
{
    ordine_ = ordine;
    QStringList chiavi;
    for (const ChiaveOrdine& k : ordine_)
        chiavi << Nome(db_, k.colonna) + (k.discendente ? QStringLiteral(" DESC") : QString());
    query_ = QStringLiteral("SELECT * FROM %1 WHERE %2 = 0").arg(Nome(db_, tabella_), Nome(db_, QStringLiteral("nascondi")));
    if (!chiavi.isEmpty())
        query_ += QStringLiteral(" ORDER BY ") + chiavi.join(QLatin1Char(','));
    beginResetModel();
    const bool ok = leggi(errore);
    pos_ = visibili_.empty() ? -1 : 0;
    cancellata_ = false;
    posPrimaDellaNuova_ = -1;
    endResetModel();
    emit posizioneCambiata(AbsolutePosition());
    return ok;
}

bool RecordSetArchivio::leggi(QString* errore)
{
    righe_.clear();
    visibili_.clear();
    aperto_ = false;
    if (!db_.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return false;
    }
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(query_)) {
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
    colonnaChiave_ = IndiceColonna(chiave_);
    const int n = int(colonne_.size());
    while (q.next()) {
        RigaDati riga;
        riga.valori.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            riga.valori[size_t(i)] = q.value(i);
        righe_.push_back(std::move(riga));
    }
    aperto_ = true;
    QHash<qint64, bool> chiavi;
    if (filtrato_ && chiaviCheSoddisfano(filtro_, chiavi, errore))
        applicaFiltro(chiavi);
    else {
        filtrato_ = false;
        visibili_.resize(righe_.size());
        for (size_t i = 0; i < righe_.size(); ++i)
            visibili_[i] = int(i);
    }
    return true;
}

bool RecordSetArchivio::Requery(QString* errore)
{
    const qint64 chiave = SuUnaRiga() ? chiaveDi(*corrente()) : 0;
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
    emit posizioneCambiata(AbsolutePosition());
    return ok;
}

void RecordSetArchivio::Chiudi()
{
    beginResetModel();
    righe_.clear();
    visibili_.clear();
    pos_ = -1;
    cancellata_ = false;
    aperto_ = false;
    endResetModel();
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

qint64 RecordSetArchivio::chiaveDi(const RigaDati& r) const
{
    if (colonnaChiave_ < 0 || r.valori[size_t(colonnaChiave_)].isNull())
        return 0;
    return r.valori[size_t(colonnaChiave_)].toLongLong();
}

// ------------------------------------------------------------------ moves

void RecordSetArchivio::vaiA(int pos)
{
    if (pos == pos_ && !cancellata_)
        return;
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
    vaiA(cancellata_ ? pos_ : pos_ + 1);
}

void RecordSetArchivio::MovePrevious()
{
    if (visibili_.empty() || pos_ < 0)
        return;
    vaiA(pos_ - 1);
}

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
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 AND (%4)")
                  .arg(Nome(db_, chiave_), Nome(db_, tabella_), Nome(db_, QStringLiteral("nascondi")), condizione.sql));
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
    for (size_t i = 0; i < righe_.size(); ++i)
        if (righe_[i].nuova || chiavi.contains(chiaveDi(righe_[i])))
            visibili_.push_back(int(i));
}

bool RecordSetArchivio::ImpostaFiltro(const CondizioneSql& condizione, QString* errore)
{
    QHash<qint64, bool> chiavi;
    if (!chiaviCheSoddisfano(condizione, chiavi, errore))
        return false;
    beginResetModel();
    filtro_ = condizione;
    filtrato_ = true;
    applicaFiltro(chiavi);
    pos_ = visibili_.empty() ? -1 : 0;
    cancellata_ = false;
    endResetModel();
    emit posizioneCambiata(AbsolutePosition());
    return true;
}

void RecordSetArchivio::RimuoviFiltro()
{
    beginResetModel();
    filtrato_ = false;
    filtro_ = {};
    visibili_.resize(righe_.size());
    for (size_t i = 0; i < righe_.size(); ++i)
        visibili_[i] = int(i);
    pos_ = visibili_.empty() ? -1 : 0;
    cancellata_ = false;
    endResetModel();
    emit posizioneCambiata(AbsolutePosition());
}

bool RecordSetArchivio::Trova(const CondizioneSql& condizione, int salta, QString* errore)
{
    QHash<qint64, bool> chiavi;
    if (!chiaviCheSoddisfano(condizione, chiavi, errore))
        return false;
    int inizio = (pos_ < 0 ? 0 : pos_) + salta;
    if (cancellata_ && salta > 0)
        inizio -= 1;
    for (int i = inizio; i < int(visibili_.size()); ++i)
        if (chiavi.contains(chiaveDi(righe_[size_t(visibili_[size_t(i)])]))) {
            vaiA(i);
            return true;
        }
    vaiA(int(visibili_.size()));
    return true;
}

// -------------------------------------------------------- the current row

QVariant RecordSetArchivio::Valore(const QString& colonna) const
{
    const RigaDati* r = corrente();
    const int i = IndiceColonna(colonna);
    return r && i >= 0 ? r->valori[size_t(i)] : QVariant();
}

QSqlRecord RecordSetArchivio::Riga() const
{
    QSqlRecord rec;
    const RigaDati* r = corrente();
    if (!r)
        return rec;
    for (int i = 0; i < colonne_.size(); ++i) {
        QSqlField f(colonne_[i], r->valori[size_t(i)].metaType());
        f.setValue(r->valori[size_t(i)]);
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
    if (!r || i < 0 || i == colonnaChiave_)
        return;
    if (r->cambiati.empty()) {
        r->cambiati.assign(r->valori.size(), false);
        r->originali = r->valori;
    }
    r->valori[size_t(i)] = valore;
    r->cambiati[size_t(i)] = true;
}

bool RecordSetArchivio::Modificata() const
{
    const RigaDati* r = corrente();
    return r && (r->nuova || !r->cambiati.empty());
}

void RecordSetArchivio::AddNew()
{
    if (!aperto_)
        return;
    const int prima = pos_;
    RigaDati r;
    r.valori.resize(size_t(colonne_.size()));
    r.nuova = true;
    const int n = int(visibili_.size());
    beginInsertRows({}, n, n);
    righe_.push_back(std::move(r));
    visibili_.push_back(int(righe_.size()) - 1);
    endInsertRows();
    vaiA(n);
    posPrimaDellaNuova_ = prima;
}

bool RecordSetArchivio::NuovaInCorso() const
{
    const RigaDati* r = corrente();
    return r && r->nuova;
}

void RecordSetArchivio::AnnullaNuova()
{
    for (size_t v = 0; v < visibili_.size(); ++v) {
        const size_t i = size_t(visibili_[v]);
        if (!righe_[i].nuova)
            continue;
        beginRemoveRows({}, int(v), int(v));
        righe_.erase(righe_.begin() + qsizetype(i));
        visibili_.erase(visibili_.begin() + qsizetype(v));
        for (int& x : visibili_)
            if (x > int(i))
                --x;
        endRemoveRows();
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
    if (!r->nuova && r->cambiati.empty())
        return true;
    if (r->nuova) {
        ValoriRiga valori;
        for (int i = 0; i < colonne_.size(); ++i)
            if (i != colonnaChiave_ && !r->cambiati.empty() && r->cambiati[size_t(i)])
                valori.emplace_back(colonne_[i], r->valori[size_t(i)]);
        if (valori.empty())
            valori.emplace_back(QStringLiteral("nascondi"), QVariant(0));
        qint64 nuova = 0;
        if (!InserisciRiga(db_, tabella_, chiave_, valori, &nuova, errore))
            return false;
        // The row as the database holds it, its defaults included.
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Nome(db_, tabella_), Nome(db_, chiave_)));
        q.addBindValue(nuova);
        if (q.exec() && q.next()) {
            for (int i = 0; i < colonne_.size(); ++i)
                r->valori[size_t(i)] = q.value(colonne_[i]);
        } else if (colonnaChiave_ >= 0)
            r->valori[size_t(colonnaChiave_)] = nuova;
        r->nuova = false;
        r->cambiati.clear();
        posPrimaDellaNuova_ = -1;
    } else {
        QStringList assegna;
        QVariantList valori;
        for (int i = 0; i < colonne_.size(); ++i)
            if (r->cambiati[size_t(i)]) {
                assegna << Nome(db_, colonne_[i]) + QStringLiteral(" = ?");
                valori << r->valori[size_t(i)];
            }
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
        if (!ok)
            r->valori = r->originali;
        r->cambiati.clear();
        r->originali.clear();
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
    const size_t i = size_t(visibili_[size_t(pos_)]);
    beginRemoveRows({}, pos_, pos_);
    righe_.erase(righe_.begin() + qsizetype(i));
    visibili_.erase(visibili_.begin() + pos_);
    for (int& x : visibili_)
        if (x > int(i))
            --x;
    endRemoveRows();
    cancellata_ = true;
    return true;
}

// ------------------------------------------------------------ table model

int RecordSetArchivio::rowCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : int(visibili_.size());
}

int RecordSetArchivio::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : int(colonne_.size());
}

QVariant RecordSetArchivio::data(const QModelIndex& indice, int ruolo) const
{
    if (ruolo == Qt::TextAlignmentRole && maschere_.contains(indice.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter); // numbers, as the grid aligns them
    if (ruolo != Qt::DisplayRole || !indice.isValid() || indice.row() >= int(visibili_.size()))
        return {};
    const auto& v = righe_[size_t(visibili_[size_t(indice.row())])].valori;
    if (indice.column() >= int(v.size()))
        return {};
    const QVariant& valore = v[size_t(indice.column())];
    const auto maschera = maschere_.constFind(indice.column());
    if (maschera != maschere_.cend() && !valore.isNull())
        return FormatNumero(valore.toDouble(), *maschera);
    return valore;
}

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
