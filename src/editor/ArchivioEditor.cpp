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
