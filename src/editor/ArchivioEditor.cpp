#include "editor/ArchivioEditor.h"

#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QSqlError>
#include <QSqlQuery>

namespace caldavia {

PorteArchivioEditor& PorteArchivio()
{
    static PorteArchivioEditor porte;
    return porte;
}

QString EtichettaRicerca(const QString& primaRiga)
{
    return primaRiga + QStringLiteral("\r\n\r\nPer effettuare la ricerca esclusivamente per la parola inserita basta "
                                      "spuntare la casella \"corrispondenza esatta\".");
}

CondizioneSql UnisciCondizioni(const CondizioneSql& a, const QString& operatore, const CondizioneSql& b)
{
    CondizioneSql c;
    c.sql = QStringLiteral("(%1) %2 (%3)").arg(a.sql, operatore, b.sql);
    c.valori = a.valori + b.valori;
    return c;
}

int32_t CercaInArchivio(QSqlDatabase& db, const RicercaArchivio& r)
{
    StatoApplicazione& s = Stato();
    s.RisultatoDialogo.clear();
    const auto& chiedi = PorteArchivio().ChiediRicerca;
    const std::optional<RicercaDigitata> digitata = chiedi ? chiedi(r.dialogo) : std::nullopt;
    if (!digitata || digitata->testo.isEmpty())
        return 0;
    s.RisultatoDialogo = digitata->testo;
    const Motore m = MotoreDi(db);
    const CondizioneSql condizione =
        UnisciCondizioni(CondizioneSql{Nome(m, QStringLiteral("nascondi")) + QStringLiteral(" = 0"), {}},
                         QStringLiteral("AND"), r.condizione(m, *digitata));
    QStringList ordine;
    for (const QString& c : r.ordine)
        ordine << Nome(m, c);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(Nome(m, r.chiave), Nome(m, r.tabella), condizione.sql, ordine.join(QLatin1Char(','))));
    for (const QVariant& v : condizione.valori)
        q.addBindValue(v);
    ok = ok && q.exec();
    s.RisultatoDialogo.clear();
    if (!ok) {
        MessaggioErroreArchivio(QStringLiteral("Ricerca nell'archivio non riuscita."), q.lastError().text());
        return 0;
    }
    std::vector<int32_t> chiavi;
    while (q.next() && chiavi.size() < 2)
        chiavi.push_back(q.value(0).toInt());
    if (chiavi.empty()) {
        MessaggioAttenzione(r.nessunRisultato);
        return 0;
    }
    if (chiavi.size() == 1)
        return chiavi.front();
    const auto& scegli = PorteArchivio().SelezioneMultipla;
    s.IDRecordScelto = scegli ? scegli(r.archivio, condizione) : 0;
    return s.IDRecordScelto > 0 ? s.IDRecordScelto : 0;
}

QVariant NullNumero() { return QVariant(QMetaType::fromType<double>()); }
QVariant NullTesto() { return QVariant(QMetaType::fromType<QString>()); }

bool InserisciRiga(QSqlDatabase& db, const QString& tabella, const QString& colonnaChiave, const ValoriRiga& valori,
                   qint64* chiave, QString* errore)
{
    const Motore m = MotoreDi(db);
    QStringList nomi, segni;
    for (const auto& v : valori) {
        nomi << Nome(m, v.first);
        segni << QStringLiteral("?");
    }
    const QString k = Nome(m, colonnaChiave);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) ").arg(Nome(m, tabella), nomi.join(QLatin1Char(',')));
    bool restituisce = true;
    switch (m) {
    case Motore::SQLite:
    case Motore::PostgreSQL:
        sql += QStringLiteral("VALUES (%1) RETURNING %2").arg(segni.join(QLatin1Char(',')), k);
        break;
    case Motore::SqlServer:
        sql += QStringLiteral("OUTPUT INSERTED.%1 VALUES (%2)").arg(k, segni.join(QLatin1Char(',')));
        break;
    case Motore::Altro:
        sql += QStringLiteral("VALUES (%1)").arg(segni.join(QLatin1Char(',')));
        restituisce = false;
        break;
    }
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (const auto& v : valori) {
        // A fixed-length text never assigned holds NUL characters, which no
        // text column takes: they are left out.
        if (v.second.typeId() == QMetaType::QString && !v.second.isNull())
            q.addBindValue(v.second.toString().remove(QChar(0)));
        else
            q.addBindValue(v.second);
    }
    ok = ok && q.exec();
    if (!ok) {
        if (errore)
            *errore = q.lastError().text();
        return false;
    }
    QVariant id;
    if (restituisce)
        id = q.next() ? q.value(0) : QVariant();
    else
        id = q.lastInsertId();
    if (!id.isValid() || id.toLongLong() <= 0) {
        if (errore)
            *errore = QStringLiteral("la chiave del nuovo record non è disponibile");
        return false;
    }
    *chiave = id.toLongLong();
    return true;
}

TransazioneArchivio::TransazioneArchivio(QSqlDatabase& db) : db_(db)
{
    attiva_ = db_.isOpen() && db_.transaction();
    if (!attiva_)
        errore_ = db_.isOpen() ? db_.lastError().text() : QStringLiteral("archivio non aperto");
}

TransazioneArchivio::~TransazioneArchivio()
{
    if (attiva_)
        db_.rollback();
}

bool TransazioneArchivio::Conferma()
{
    if (!attiva_)
        return false;
    attiva_ = false;
    if (db_.commit())
        return true;
    errore_ = db_.lastError().text();
    db_.rollback();
    return false;
}

bool ConfermaSostituzione(bool inUso, const QString& domanda, IconaMessaggio icona)
{
    return !inUso ||
           MostraMessaggio(domanda, icona, PulsantiMessaggio::SiNo, RispostaMessaggio::No) == RispostaMessaggio::Si;
}

bool ConfermaInserimento(const QString& domanda)
{
    return MostraMessaggio(domanda, IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, RispostaMessaggio::No) ==
           RispostaMessaggio::Si;
}

void MessaggioErroreArchivio(const QString& operazione, const QString& errore)
{
    MessaggioAttenzione(QStringLiteral("Attenzione! ") + operazione + QStringLiteral("\r\n\r\n") + errore);
}

} // namespace caldavia
