/*
 * Reads archive records by key, stores new ones, and searches an archive by text. The
 * MappaArchivio of each record type supplies table, key and the conversion between record and row,
 * so the helpers at the top serve several types. Reads go through Righe, which tells a failed
 * query from one without rows. Stores that write a picture or layers share one transaction: the
 * main row goes first because its new key is needed by the rest, and Concludi confirms only if
 * every step succeeded.
 */
#include "archives/RigheArchivio.h"

#include "archives/Archivio.h"
#include "archives/ComuniArchivio.h"
#include "archives/Dialetto.h"
#include "archives/Immagini.h"
#include "archives/SelezioneMultipla.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <variant>

namespace caldavia {

namespace {

const QString ColonnaImmagine = QStringLiteral("immagine");

// The rows of a selection by one key.
std::optional<std::vector<QSqlRecord>> Righe(QSqlDatabase& db, const QString& sql, const QVariant& chiave,
                                             QString* errore)
{
    // errore is written without a test, here and below, so callers must pass a real string. No
    // value means failure; an empty vector means the query ran and found nothing.
    if (!db.isOpen()) {
        *errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    // The statement must hold exactly one placeholder, which takes this key.
    q.addBindValue(chiave);
    if (!q.exec()) {
        *errore = q.lastError().text();
        return std::nullopt;
    }
    std::vector<QSqlRecord> righe;
    while (q.next())
        righe.push_back(q.record());
    return righe;
}

// The rows of a table whose key is id.
template <class R>
std::optional<std::vector<QSqlRecord>> RigheDellaChiave(QSqlDatabase& db, const MappaArchivio<R>& m, int32_t id,
                                                        QString* errore)
{
    // Table and column names cannot be bound like values, so they are put into the text through
    // Nome.
    return Righe(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Nome(db, m.tabella), Nome(db, m.chiave)),
                 id, errore);
}

EsitoLettura Esito(Lettura l, const QString& errore = {}, const QString& tabella = {}) { return {l, errore, tabella}; }
EsitoLettura Fallita(const QString& tabella, const QString& errore) { return Esito(Lettura::Fallita, errore, tabella); }

// The row of key id, or the outcome that ends the read there (a failure, no
// such row).
template <class R>
std::variant<QSqlRecord, EsitoLettura> RigaDellaChiave(QSqlDatabase& db, const MappaArchivio<R>& m, int32_t id)
{
    QString errore;
    const auto righe = RigheDellaChiave(db, m, id, &errore);
    if (!righe)
        return Fallita(m.tabella, errore);
    // A missing row is an outcome of its own, without a message, so that callers can tell it from
    // a database failure.
    if (righe->empty())
        return Esito(Lettura::Assente);
    return righe->front();
}

// The picture of a record stored into its new row.
bool SalvaImmagine(QSqlDatabase& db, const QByteArray& byte, const QString& tabella, qint64 chiave, QString* errore)
{
    // Bytes that give no picture count as success: the new row stays and nothing is stored in its
    // picture column. Only a picture that was read but could not be stored fails the transaction.
    const QImage immagine = CaricaImmagineDaCampo(byte);
    return immagine.isNull() ||
           SalvaImmagineInCampo(db, &immagine, tabella, chiave, ColonnaImmagine, errore) == EsitoImmagine::Memorizzata;
}

// The end of a store: committed, or why not.
bool Concludi(TransazioneArchivio& t, bool ok, const QString& motivo, QString* errore)
{
    QString e = motivo;
    // Confirming can itself fail, and then the transaction's message replaces motivo. When an
    // earlier step failed, no confirmation is tried and motivo is reported. errore is left alone
    // on success.
    if (ok && !t.Conferma()) {
        ok = false;
        e = t.Errore();
    }
    if (!ok && errore)
        *errore = e;
    return ok;
}

// One record with its picture as a new row, in one transaction.
template <class R>
bool InserisciConImmagine(const MappaArchivio<R>& m, const R& record, const QByteArray& immagine, QString* errore)
{
    QSqlDatabase db = ConnessioneArchivio();
    TransazioneArchivio t(db);
    // Starts with the transaction's own message, so that a transaction that never began is
    // reported too; later steps put their message in the same string.
    QString e = t.Errore();
    qint64 chiave = 0;
    bool ok = t.Iniziata() && InserisciRiga(db, m.tabella, m.chiave, m.Valori(record), &chiave, &e);
    ok = ok && SalvaImmagine(db, immagine, m.tabella, chiave, &e);
    return Concludi(t, ok, e, errore);
}

} // namespace

EsitoLettura LeggiMateriale(int32_t id, MaterialeArchivio& materiale, QStringList* nulle)
{
    const MappaArchivio<MaterialeArchivio>& m = MappaMateriali();
    QSqlDatabase db = ConnessioneArchivio();
    const auto riga = RigaDellaChiave(db, m, id);
    // Ends the read on a failure or a missing row, before materiale has been touched.
    if (const auto* fine = std::get_if<EsitoLettura>(&riga))
        return *fine;
    m.Leggi(std::get<QSqlRecord>(riga), materiale, 0, nulle);
    return Esito(Lettura::Letta);
}

bool InserisciMateriale(const MaterialeArchivio& materiale, QString* errore)
{
    const MappaArchivio<MaterialeArchivio>& m = MappaMateriali();
    QSqlDatabase db = ConnessioneArchivio();
    if (!db.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return false;
    }
    // A single row without a picture needs no transaction around it, and the new key is not asked
    // for.
    return InserisciRiga(db, m.tabella, m.chiave, m.Valori(materiale), nullptr, errore);
}

EsitoLettura LeggiStrutturaEdilizia(int32_t id, StrutturaEdiliziaArchivio& struttura)
{
    const MappaArchivio<StrutturaEdiliziaArchivio>& m = MappaStruttureEdilizie();
    QSqlDatabase db = ConnessioneArchivio();
    const auto riga = RigaDellaChiave(db, m, id);
    if (const auto* fine = std::get_if<EsitoLettura>(&riga))
        return *fine;
    const QSqlRecord& r = std::get<QSqlRecord>(riga);
    QString errore;
    const int k = r.indexOf(QStringLiteral("nserr"));
    // A missing column, a null and a value of 0 or less all count as false; the index is tested
    // first because indexOf gives -1 for a column that is not there.
    const bool doppio = k >= 0 && !r.isNull(k) && r.value(k).toInt() > 0;
    // Filled as a copy and handed over only at the end, so a failed read of the layers leaves the
    // caller's structure as it was.
    StrutturaEdiliziaArchivio letta = struttura;
    m.Leggi(r, letta, doppio ? 0 : 2);
    // Layers are read for this type alone; for others Strati is not touched by the loop below.
    if (letta.tipos == QLatin1String("O")) {
        const MappaArchivio<StratoArchivio>& ms = MappaStrati();
        const auto strati = Righe(db,
                                  QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                                      .arg(Nome(db, ms.tabella), Nome(db, ColonnaStrutturaDelloStrato),
                                           Nome(db, ColonnaPosizioneStrato)),
                                  id, &errore);
        if (!strati)
            return Fallita(ms.tabella, errore);
        // Counts the layers kept, not the rows read: thicknesses 10, 0, 5 give positions 1 and 2,
        // whatever positions the table holds.
        int n = 0;
        for (const QSqlRecord& s : *strati) {
            StratoArchivio strato;
            ms.Leggi(s, strato);
            // A layer without thickness is no layer: the next one closes up.
            if (strato.spessore <= 0)
                continue;
            // Layers beyond the maximum are left out without an error. Strati is indexed from 1,
            // so n may reach MaxStratiArchivio itself.
            if (++n > MaxStratiArchivio)
                break;
            // InserisciStrutturaEdilizia looks at this mark to decide which layers to write.
            strato.materiale.in_uso = QStringLiteral("S");
            strato.posizione = int16_t(n);
            letta.Strati[size_t(n)] = strato;
        }
    }
    struttura = letta;
    return Esito(Lettura::Letta);
}

bool InserisciStrutturaEdilizia(const StrutturaEdiliziaArchivio& s, QString* errore)
{
    const MappaArchivio<StrutturaEdiliziaArchivio>& m = MappaStruttureEdilizie();
    const MappaArchivio<StratoArchivio>& ms = MappaStrati();
    QSqlDatabase db = ConnessioneArchivio();
    TransazioneArchivio t(db);
    QString e = t.Errore();
    qint64 chiave = 0;
    bool ok = t.Iniziata() && InserisciRiga(db, m.tabella, m.chiave, m.Valori(s), &chiave, &e);
    // Must follow the insert, which supplies chiave; the same key then ties each layer to its
    // structure.
    ok = ok && SalvaImmagine(db, s.immagine, m.tabella, chiave, &e);
    int posizione = 0;
    // Stops at the first refused layer; ok is then false, so Concludi does not confirm the
    // structure row or the layers before it.
    for (int k = 1; ok && k <= MaxStratiArchivio; ++k) {
        const StratoArchivio& strato = s.Strati[size_t(k)];
        if (!InUso(strato.materiale.in_uso))
            continue;
        // Positions are given only to layers in use, which closes gaps: slots 1 and 3 in use are
        // written as positions 1 and 2.
        ValoriRiga v = {{ColonnaStrutturaDelloStrato, chiave}, {ColonnaPosizioneStrato, ++posizione}};
        for (auto& x : ms.Valori(strato))
            v.push_back(std::move(x));
        qint64 chiaveStrato = 0;
        ok = InserisciRiga(db, ms.tabella, ms.chiave, v, &chiaveStrato, &e);
    }
    return Concludi(t, ok, e, errore);
}

EsitoLettura LeggiPonteTermico(int32_t id, PonteTermicoArchivio& ponte)
{
    const MappaArchivio<PonteTermicoArchivio>& m = MappaPontiTermici();
    QSqlDatabase db = ConnessioneArchivio();
    const auto riga = RigaDellaChiave(db, m, id);
    if (const auto* fine = std::get_if<EsitoLettura>(&riga))
        return *fine;
    m.Leggi(std::get<QSqlRecord>(riga), ponte);
    return Esito(Lettura::Letta);
}

bool InserisciPonteTermico(const PonteTermicoArchivio& ponte, QString* errore)
{
    return InserisciConImmagine(MappaPontiTermici(), ponte, ponte.immagine, errore);
}

std::optional<GeneratoreArchivio> LeggiGeneratore(int32_t id, QString* errore)
{
    const MappaArchivio<GeneratoreArchivio>& m = MappaGeneratori();
    QSqlDatabase db = ConnessioneArchivio();
    QString e;
    const auto righe = RigheDellaChiave(db, m, id, &e);
    // Here a missing row is reported as an error with a text of its own. The test on righe keeps a
    // database message from being overwritten.
    if (righe && righe->empty())
        e = QStringLiteral("il generatore %1 non è più in archivio").arg(id);
    if (!righe || righe->empty()) {
        if (errore)
            *errore = e;
        return std::nullopt;
    }
    GeneratoreArchivio g;
    m.Leggi(righe->front(), g);
    return g;
}

bool InserisciDatiClimatici(const DatiClimatici& dati, QString* errore)
{
    return InserisciConImmagine(MappaDatiClimatici(), dati, dati.immagine, errore);
}

EsitoRicercaTesto CercaPerTesto(const QString& archivio, const QString& testo, bool esatta, int massimo)
{
    EsitoRicercaTesto e;
    const ArchivioSelezione* a = ArchivioSelezioneDi(archivio);
    if (!a) {
        e.errore = QStringLiteral("l'archivio %1 non ha ricerca").arg(archivio);
        return e;
    }
    QSqlDatabase db = ConnessioneArchivio();
    const Motore m = MotoreDi(db);
    CondizioneSql perTesto;
    // Generators match on model or make. esatta governs the model alone; the make is searched with
    // false in either case.
    if (a->tabella == MappaGeneratori().tabella)
        perTesto = UnisciCondizioni(CondizioneRicerca(m, QStringLiteral("Modello"), testo, esatta), QStringLiteral("OR"),
                                    CondizioneRicerca(m, QStringLiteral("Marca"), testo, false));
    else if (a->tabella == MappaDatiClimatici().tabella)
        perTesto = CondizioneRicerca(m, QStringLiteral("Comune"), testo, esatta);
    else
        perTesto = CondizioneRicerca(m, QStringLiteral("Descrizione"), testo, esatta);
    // The complete condition is returned with the keys, so a caller has the same text and values
    // that chose them.
    e.condizione = UnisciCondizioni(CondizioneSql{Nome(m, QStringLiteral("nascondi")) + QStringLiteral(" = 0"), {}},
                                    QStringLiteral("AND"), perTesto);
    if (a->tabella == MappaDatiClimatici().tabella) {
        // A municipality's row without monthly values is not offered beside
        // one of the same municipality and province with them.
        const std::optional<CondizioneSql> c = SenzaRigheVuoteDoppie(db, e.condizione, &e.errore);
        // The search ends with the message already in e.errore and without reaching the point
        // where ok is set.
        if (!c)
            return e;
        e.condizione = *c;
    }
    // The order decides which keys survive the limit below. It needs at least one column, since
    // ORDER BY is part of the statement in every case.
    QStringList ordine;
    for (const QString& c : a->ordinePredefinito)
        ordine << Nome(m, c);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(Nome(m, a->chiave), Nome(m, a->tabella), e.condizione.sql,
                                 ordine.join(QLatin1Char(','))));
    // Values are bound by place, so valori must follow the order of the placeholders in the
    // condition, the only part of the statement that has them.
    for (const QVariant& v : e.condizione.valori)
        q.addBindValue(v);
    // exec is skipped after a failed prepare, so lastError still describes that failure.
    ok = ok && q.exec();
    if (!ok) {
        e.errore = q.lastError().text();
        return e;
    }
    // The limit is tested before the next row is fetched: with massimo 0 no row is read and the
    // search still succeeds. Reaching the limit is not reported, so exactly massimo keys may mean
    // that more rows match.
    while (int(e.chiavi.size()) < massimo && q.next())
        e.chiavi.push_back(q.value(0).toInt());
    e.ok = true;
    return e;
}

} // namespace caldavia
