#include "archives/SelezioneMultipla.h"

#include "archives/Schema.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace caldavia {

namespace {

std::vector<ArchivioSelezione> costruisci()
{
    return {
        {QStringLiteral("Dati Climatici"),
         QStringLiteral("DatiClimatici"),
         QStringLiteral("ID"),
         {QStringLiteral("Comune"), QStringLiteral("ID")},
         {{"Comune", "Comune", 2500, ""},
          {"Provincia", "Prov.", 700, ""},
          {"regione", "Regione", 1800, ""},
          {"Altitudine", "Alt. [m]", 700, ""},
          {"ZonaClimatica", "Zona", 700, ""},
          {"GradiGiorno", "GG", 700, ""}},
         {{"Comune", {"ID"}},
          {"Provincia", {"Comune", "ID"}},
          {"regione", {"Comune", "ID"}},
          {"Altitudine", {"Comune", "ID"}},
          {"ZonaClimatica", {"Comune", "ID"}},
          {"GradiGiorno", {"Comune", "ID"}}}},
        {QStringLiteral("Generatori di calore"),
         QStringLiteral("Generatori"),
         QStringLiteral("ID_generatore"),
         {QStringLiteral("Marca"), QStringLiteral("ID_generatore")},
         {{"Marca", "Marca", 1500, ""},
          {"Modello", "Modello", 3500, ""},
          {"PotenzaNom", "Pot. utile nominale [kW]", 2000, "########0.0"}},
         {{"Marca", {"ID_generatore"}}, {"Modello", {"ID_generatore"}}, {"PotenzaNom", {"ID_generatore"}}}},
        {QStringLiteral("Ponti termici"),
         QStringLiteral("PontiTermici"),
         QStringLiteral("ID_ponte_termico"),
         {QStringLiteral("tipologia"), QStringLiteral("ID_ponte_termico")},
         {{"tipologia", "Tipologia", 1500, ""},
          {"Descrizione", "Descrizione", 3500, ""},
          {"trasm_lin", "Trasm. lineica [W/m K]", 2000, "##0.000"}},
         {{"tipologia", {"ID_ponte_termico"}},
          {"Descrizione", {"ID_ponte_termico"}},
          {"trasm_lin", {"ID_ponte_termico"}}}},
        {QStringLiteral("Strutture edilizie"),
         QStringLiteral("StruttureEdilizie"),
         QStringLiteral("ID_struttura_edilizia"),
         {QStringLiteral("tipologia"), QStringLiteral("ID_struttura_edilizia")},
         {{"tipologia", "Tipologia", 1500, ""},
          {"Descrizione", "Descrizione", 3500, ""},
          {"trasmittanza", QString::fromUtf16(u"Trasmittanza [W/m² K]"), 2000, "##0.000"}},
         {{"tipologia", {"ID_struttura_edilizia"}},
          {"Descrizione", {"ID_struttura_edilizia"}},
          {"trasmittanza", {"ID_struttura_edilizia"}}}},
    };
}

} // namespace

const ArchivioSelezione* ArchivioSelezioneDi(const QString& nome)
{
    static const std::vector<ArchivioSelezione> a = costruisci();
    for (const ArchivioSelezione& x : a)
        if (x.nome == nome)
            return &x;
    return nullptr;
}

SelezioneMultipla::SelezioneMultipla(QSqlDatabase db, StatoApplicazione& stato, QString archivioChiamante,
                                     CondizioneSql condizione)
    : db_(std::move(db)), stato_(stato), archivio_(std::move(archivioChiamante)),
      definizione_(ArchivioSelezioneDi(archivio_)), condizione_(std::move(condizione))
{
    if (definizione_)
        for (const QString& c : definizione_->ordinePredefinito)
            ordine_ << espressioneOrdine(c);
}

QString SelezioneMultipla::espressioneOrdine(const QString& campo) const
{
    // Names sort as Jet sorts them: without regard to case and accents.
    const TabellaSchema* t = TabellaArchivio(definizione_->tabella);
    const ColonnaSchema* c = t ? ColonnaArchivio(*t, campo) : nullptr;
    const QString n = Nome(db_, campo);
    return c && (c->tipo == TipoColonna::Text || c->tipo == TipoColonna::Memo) ? EspressionePiegata(n) : n;
}

QString SelezioneMultipla::Istruzione() const
{
    if (!definizione_)
        return {};
    QString sql = QStringLiteral("SELECT * FROM %1").arg(Nome(db_, definizione_->tabella));
    if (!condizione_.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizione_.sql;
    return sql + QStringLiteral(" ORDER BY ") + ordine_.join(QStringLiteral(", "));
}

bool SelezioneMultipla::esegui(QString* errore)
{
    QSqlQuery q(db_);
    bool ok = q.prepare(Istruzione());
    for (const QVariant& v : condizione_.valori)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok) {
        if (errore)
            *errore = q.lastError().text();
        modello_.clear();
        return false;
    }
    modello_.setQuery(std::move(q));
    while (modello_.canFetchMore())
        modello_.fetchMore();
    return true;
}

bool SelezioneMultipla::Carica(QString* errore)
{
    stato_.IDRecordScelto = 0;
    if (!definizione_) {
        modello_.clear();
        return true;
    }
    return esegui(errore);
}

std::vector<AspettoColonna> SelezioneMultipla::Aspetto() const
{
    std::vector<AspettoColonna> a;
    const QSqlRecord r = modello_.record();
    for (int i = 0; i < r.count(); ++i) {
        AspettoColonna c;
        c.campo = r.fieldName(i);
        if (definizione_)
            for (const ColonnaSelezione& v : definizione_->colonne)
                if (v.campo.compare(c.campo, Qt::CaseInsensitive) == 0) {
                    c.visibile = true;
                    c.intestazione = v.intestazione;
                    c.larghezza = v.larghezza;
                    c.formato = v.formato;
                }
        a.push_back(c);
    }
    return a;
}

bool SelezioneMultipla::ClicIntestazione(int colonna)
{
    Puntatore::Clessidra();
    const QString suffisso = stato_.OrdinamentoDiscendenteSelezione ? QStringLiteral(" DESC") : QString();
    bool letto = false;
    const QString campo = modello_.record().fieldName(colonna);
    if (definizione_ && !campo.isEmpty()) {
        for (const auto& [c, spareggio] : definizione_->ordinamenti) {
            if (c.compare(campo, Qt::CaseInsensitive) != 0)
                continue;
            ordine_ = QStringList{espressioneOrdine(c) + suffisso};
            for (const QString& s : spareggio)
                ordine_ << espressioneOrdine(s);
            letto = esegui(nullptr);
            break;
        }
    }
    stato_.OrdinamentoDiscendenteSelezione = !stato_.OrdinamentoDiscendenteSelezione;
    Puntatore::Predefinito();
    return letto;
}

void SelezioneMultipla::Ok(int riga)
{
    if (!definizione_)
        return;
    const int r = riga < 0 ? 0 : riga;
    if (r >= modello_.rowCount())
        return;
    stato_.IDRecordScelto = modello_.record(r).value(definizione_->chiave).toInt();
}

void SelezioneMultipla::Annulla() { stato_.IDRecordScelto = 0; }

} // namespace caldavia
