/*
 * Reads the rows of one archive for a picker and hands back the key of the chosen row. A table
 * built on first use ties an archive name to its database table, key, visible columns and sort
 * orders; the constructor looks the name up once and seeds the ORDER BY items from it. Loading and
 * header clicks both rebuild the statement from those items and refill the model. The outcome
 * travels through the shared application state, where a zero key means no choice. With an unknown
 * name the definition stays null: loading succeeds with an empty model, and choosing a row changes
 * nothing.
 */
#include "archives/SelezioneMultipla.h"

#include "archives/Schema.h"
#include "core/BarraStato.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace caldavia {

namespace {

// The columns the picker shows and sorts by, for each kind it serves; its
// name, table, key and first order are the kind's (core/TipiArchivio.h).
struct ColonneSelezione {
    // Held by reference, so the tag has to outlive the entry, which exists only while costruisci
    // runs.
    const QString& tag;
    std::vector<ColonnaSelezione> colonne;
    std::vector<std::pair<QString, QStringList>> ordinamenti;
};

std::vector<ArchivioSelezione> costruisci()
{
    const ColonneSelezione colonne[] = {
        {Tag::DatiClimatici,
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
        {Tag::Generatori,
         {{"Marca", "Marca", 1500, ""},
          {"Modello", "Modello", 3500, ""},
          {"PotenzaNom", "Pot. utile nominale [kW]", 2000, "########0.0"}},
         {{"Marca", {"ID_generatore"}}, {"Modello", {"ID_generatore"}}, {"PotenzaNom", {"ID_generatore"}}}},
        {Tag::PontiTermici,
         {{"tipologia", "Tipologia", 1500, ""},
          {"Descrizione", "Descrizione", 3500, ""},
          {"trasm_lin", "Trasm. lineica [W/m K]", 2000, "##0.000"}},
         {{"tipologia", {"ID_ponte_termico"}},
          {"Descrizione", {"ID_ponte_termico"}},
          {"trasm_lin", {"ID_ponte_termico"}}}},
        {Tag::Edilizie,
         {{"tipologia", "Tipologia", 1500, ""},
          {"Descrizione", "Descrizione", 3500, ""},
          {"trasmittanza", QString::fromUtf16(u"Trasmittanza [W/m² K]"), 2000, "##0.000"}},
         {{"tipologia", {"ID_struttura_edilizia"}},
          {"Descrizione", {"ID_struttura_edilizia"}},
          {"trasmittanza", {"ID_struttura_edilizia"}}}},
    };
    std::vector<ArchivioSelezione> archivi;
    for (const ColonneSelezione& c : colonne) {
        // Dereferenced unchecked: a tag used in the list above must be one that TipoArchivioDelTag
        // knows.
        const TipoArchivio& tipo = *TipoArchivioDelTag(c.tag);
        // The first order is one comma-separated text, split without trimming: "A,B" gives two
        // names, while a space after the comma would become part of the second.
        archivi.push_back({QString::fromUtf8(tipo.selezione), QString::fromLatin1(tipo.tabella),
                           QString::fromLatin1(tipo.chiave),
                           QString::fromLatin1(tipo.ordineSelezione).split(QLatin1Char(',')), c.colonne,
                           c.ordinamenti});
    }
    return archivi;
}

} // namespace

const ArchivioSelezione* ArchivioSelezioneDi(const QString& nome)
{
    // Built once and const, so the pointers returned below stay valid for the rest of the run.
    static const std::vector<ArchivioSelezione> a = costruisci();
    for (const ArchivioSelezione& x : a)
        if (x.nome == nome)
            return &x;
    return nullptr;
}

// definizione_ is looked up from archivio_ after the argument was moved there, which depends on
// archivio_ being declared before it in the class.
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
    // A column the schema does not know sorts by its plain name, like a numeric one.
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
    // Needs at least one item in ordine_; the condition's values are not in the text but are bound
    // by esegui, in order.
    return sql + QStringLiteral(" ORDER BY ") + ordine_.join(QStringLiteral(", "));
}

bool SelezioneMultipla::esegui(QString* errore)
{
    QSqlQuery q(db_);
    bool ok = q.prepare(Istruzione());
    for (const QVariant& v : condizione_.valori)
        q.addBindValue(v);
    // exec is skipped after a failed prepare, so the error read below belongs to the step that
    // failed.
    ok = ok && q.exec();
    if (!ok) {
        if (errore)
            *errore = q.lastError().text();
        // Dropping the old rows keeps the grid from showing an order that ordine_ no longer
        // describes.
        modello_.clear();
        return false;
    }
    modello_.setQuery(std::move(q));
    // The model fetches in batches when the driver cannot report a size; reading to the end makes
    // rowCount() the real count that Ok checks against.
    while (modello_.canFetchMore())
        modello_.fetchMore();
    return true;
}

bool SelezioneMultipla::Carica(QString* errore)
{
    // Cleared before the query, so a failed load leaves no earlier choice behind either.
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
        // A field outside the definition, such as a key, still gets an entry but stays invisible,
        // so entry i always describes model column i.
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
    // An index outside the record gives an empty name, so such a click only flips the direction.
    const QString campo = modello_.record().fieldName(colonna);
    if (definizione_ && !campo.isEmpty()) {
        for (const auto& [c, spareggio] : definizione_->ordinamenti) {
            if (c.compare(campo, Qt::CaseInsensitive) != 0)
                continue;
            // Only the clicked field takes the direction: Provincia descending sorts by Provincia
            // DESC, then Comune and ID ascending.
            ordine_ = QStringList{espressioneOrdine(c) + suffisso};
            for (const QString& s : spareggio)
                ordine_ << espressioneOrdine(s);
            letto = esegui(nullptr);
            break;
        }
    }
    // One direction serves all columns: after an ascending click on Comune, a first click on
    // Altitudine sorts descending.
    stato_.OrdinamentoDiscendenteSelezione = !stato_.OrdinamentoDiscendenteSelezione;
    Puntatore::Predefinito();
    return letto;
}

void SelezioneMultipla::Ok(int riga)
{
    if (!definizione_)
        return;
    const int r = riga < 0 ? 0 : riga;
    // With no rows the key keeps its value, which is 0 after Carica.
    if (r >= modello_.rowCount())
        return;
    stato_.IDRecordScelto = modello_.record(r).value(definizione_->chiave).toInt();
}

void SelezioneMultipla::Annulla() { stato_.IDRecordScelto = 0; }

} // namespace caldavia
