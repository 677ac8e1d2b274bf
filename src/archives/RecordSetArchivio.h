#pragma once
// The rows an archive window lists and edits: the visible rows of one table
// (nascondi = 0) read once in a fixed order, with a one-based current
// position that may also stand before the first row (BOF) or past the last
// (EOF), a filter and a forward find by a condition with bound values, and
// keyed writes: a changed row is updated by its key, an added row inserted
// (it stays last, whatever the order, until the next requery), a deleted row
// deleted by its key. Every write reports a refusal; nothing here asks or
// tells the user anything.
//
// The rows are also a table model for the window's list: one column per
// table column, values as the database gives them.
#include "archives/TestoSql.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

namespace caldavia {

// One key of an ORDER BY.
struct ChiaveOrdine {
    QString colonna;
    bool discendente = false;
};

class RecordSetArchivio : public QAbstractTableModel {
    Q_OBJECT
public:
    RecordSetArchivio(QSqlDatabase db, QString tabella, QString chiave, QObject* genitore = nullptr);

    // Opens (or reopens) on the visible rows in this order. The filter in
    // force, if any, applies again to the new rows. The position is the first
    // row (BOF when there is none). false, with the database's message, when
    // the query fails: the record set is then closed and empty.
    bool Apri(const std::vector<ChiaveOrdine>& ordine, QString* errore = nullptr);
    // The columns read with every row (the list's, the orders', the find's);
    // the others are read with the current row, by its key, when asked.
    // Empty (the default): every column is read with every row.
    void ImpostaColonneTenute(const QStringList& colonne) { tenuteRichieste_ = colonne; }
    // For a table without nascondi: the rows read are those this condition
    // (with its bound values) selects, in place of the visible rows; an added
    // row that Update finds without values is written with nuove. Takes
    // effect at the next Apri or Requery.
    void ImpostaCondizioneBase(const CondizioneSql& condizione, const ValoriRiga& nuove = {});
    // Reads the rows again in the same order, keeping the filter; the current
    // row stays current when it is still there.
    bool Requery(QString* errore = nullptr);
    void Chiudi();
    // Reads one column of the rows held again, as the database holds it now
    // (after a statement that changed it under the record set), without
    // moving; a row's pending change of that column stays. false, with the
    // database's message, when the read fails: the values stay as they were.
    bool RileggiColonna(const QString& colonna, QString* errore = nullptr);
    bool Aperto() const { return aperto_; }
    const QSqlDatabase& Database() const { return db_; }
    const std::vector<ChiaveOrdine>& Ordine() const { return ordine_; }
    // The statement Apri ran (its names quoted for the engine).
    const QString& Query() const { return query_; }
    // A read of these columns (case-blind names) of the rows the record set
    // holds, by a separate forward-only query on q: the same rows (the base
    // condition or the visible rows, then the filter in force), in the same
    // order, every value bound. The record set itself, its position and its
    // pending edits stay as they are; a row added but never written is not in
    // the database and so not read. false, with the database's message, when
    // the record set is not open, a column is not the table's or the query
    // fails.
    bool LeggiRighe(QSqlQuery& q, const QStringList& colonne, QString* errore = nullptr) const;

    // ---- Position
    int RecordCount() const { return int(visibili_.size()); }
    // 1..RecordCount on a row; 0 before the first, RecordCount + 1 past the
    // last.
    int AbsolutePosition() const { return visibili_.empty() ? 0 : pos_ + 1; }
    bool BOF() const { return visibili_.empty() || pos_ < 0; }
    bool Eof() const { return visibili_.empty() || pos_ >= int(visibili_.size()); }
    bool SuUnaRiga() const { return !BOF() && !Eof() && !cancellata_; }
    // Every move first raises PrimaDelMovimento (when the row changes), then
    // moves, then raises DopoIlMovimento.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // To row n (1-based); outside 1..RecordCount nothing happens.
    void Move(int posizione);

    // ---- Filter and find
    // The rows that meet the condition, among those read; false (and the
    // filter unchanged) when the database refuses it. The position goes to
    // the first row.
    bool ImpostaFiltro(const CondizioneSql& condizione, QString* errore = nullptr);
    void RimuoviFiltro();
    bool Filtrato() const { return filtrato_; }
    const CondizioneSql& Filtro() const { return filtro_; }
    // Searches forward from the current row, skipping salta rows, for the
    // first row that meets the condition, which becomes current; without one
    // the record set stands past its last row. false when the database
    // refuses the condition (nothing moves).
    bool Trova(const CondizioneSql& condizione, int salta = 0, QString* errore = nullptr);

    // ---- The current row
    QStringList Colonne() const { return colonne_; }
    int IndiceColonna(const QString& colonna) const; // case-blind; -1 none
    // A column of the current row (an invalid value off a row).
    QVariant Valore(const QString& colonna) const;
    // The current row with its column names (empty off a row).
    QSqlRecord Riga() const;
    // The key of the current row; 0 off a row or on a row not yet written.
    int32_t Chiave() const;
    // Sets a column of the current row; Update writes it.
    void ImpostaValore(const QString& colonna, const QVariant& valore);
    bool Modificata() const;

    // Adds an empty row at the end and makes it current; Update inserts it.
    void AddNew();
    bool NuovaInCorso() const;
    // Drops the added row that was never written (a refused insert): the
    // record set goes back to the row current before AddNew.
    void AnnullaNuova();
    // Writes the current row: an added row is inserted (its key, given by
    // the database, is then in Chiave() and the row read back), a changed row
    // updated by its key. A row without changes writes nothing. false with
    // the database's message when the write is refused; the row then holds
    // what the database holds again.
    bool Update(QString* errore = nullptr);
    // Deletes the current row by its key. It stands deleted until the next
    // move: MovePrevious goes to the row before it, MoveNext to the row
    // after.
    bool Delete(QString* errore = nullptr);

    // Raised before the current row changes (the window's offer to save);
    // false keeps the record set where it is. While rows are being added,
    // removed or read again no move happens: a view that moves its current
    // row away from a row being removed does not move the record set.
    std::function<bool()> PrimaDelMovimento;
    // Raised after every move (the list's row change).
    std::function<void()> DopoIlMovimento;
    // Rows are being added, removed or read again (inside the model's
    // notices to the views): the views' own moves of their current row are
    // not the user's.
    bool RigheInCambio() const { return righeInCambio_; }

    // ---- Table model of the list
    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;
    void ImpostaIntestazione(const QString& colonna, const QString& testo);
    // The list shows the column's numbers through a mask ("###,##0.0").
    void ImpostaMaschera(const QString& colonna, const QString& maschera);

signals:
    // The current row changed (also to BOF or EOF); the list follows it.
    void posizioneCambiata(int posizione);

private:
    struct RigaDati {
        size_t inizio = 0;               // its held values in celle_
        bool nuova = false;
        QHash<int, QVariant> modifiche;  // set by ImpostaValore, by column
    };
    bool leggi(QString* errore);
    bool chiaviCheSoddisfano(const CondizioneSql& condizione, QHash<qint64, bool>& chiavi, QString* errore);
    void vaiA(int pos);
    // Takes row v (of those visible) out of the rows held, telling the views.
    void rimuovi(int v);
    RigaDati* corrente();
    const RigaDati* corrente() const;
    qint64 chiaveDi(const RigaDati& r) const;
    void applicaFiltro(const QHash<qint64, bool>& chiavi);

    QSqlDatabase db_;
    QString tabella_;
    QString chiave_;
    int colonnaChiave_ = -1;
    bool aperto_ = false;
    std::vector<ChiaveOrdine> ordine_;
    QString query_;
    QStringList colonne_;
    QHash<QString, int> indici_; // lower-case name -> column
    QHash<int, QString> intestazioni_;
    QHash<int, QString> maschere_;
    std::vector<RigaDati> righe_;   // in the query's order, added rows last
    std::vector<QVariant> celle_;   // the held columns of every row, one run a row
    QStringList tenuteRichieste_;   // "" none: every column is held
    std::vector<int> tenute_;       // the held columns, by position
    std::vector<int> posTenuta_;    // column -> its place in a row's run, -1 not held
    // The whole current row, read by its key when a column not held is asked.
    mutable qint64 chiaveIntera_ = -1;
    mutable std::vector<QVariant> rigaIntera_;
    QVariant valoreDi(const RigaDati& r, int colonna) const;
    void impostaTenuta(RigaDati& r, int colonna, const QVariant& valore);
    bool leggiIntera(qint64 chiave, std::vector<QVariant>& valori, QString* errore = nullptr) const;
    std::vector<int> visibili_; // rows that pass the filter, in order
    int pos_ = -1;              // into visibili_
    bool cancellata_ = false;   // the current row was just deleted
    bool righeInCambio_ = false; // between the model's begin and end of a change of rows
    int posPrimaDellaNuova_ = -1;
    bool filtrato_ = false;
    CondizioneSql filtro_;
    bool conBase_ = false;       // condizioneBase_ in place of nascondi = 0
    CondizioneSql condizioneBase_;
    ValoriRiga valoriNuove_;
    QString condizioneRighe() const;
    QString clausolaOrdine() const; // " ORDER BY ..." of ordine_, "" without one
};

} // namespace caldavia
