/*
 * Holds the archive's tables as data and brings a database into line with them. One static list of
 * tables and columns drives the check for missing parts, the CREATE and ALTER statements and the
 * name lookups. AggiornaStrutturaDatabase first asks, read only, whether anything is to be done,
 * then does the structural work in one transaction and the data corrections in a second one after
 * the commit. Statements go through a small runner that remembers the first failure and turns the
 * later ones into no-ops, so the error is looked at once, at the end.
 */
#include "archives/Schema.h"

#include "archives/ComuniArchivio.h"
#include "archives/Dialetto.h"
#include "archives/Localita.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace caldavia {

namespace {

using T = TipoColonna;

// n is the length of a Text column; TipoSql reads it for no other type, so the rest leave it at 0.
void aggiungi(std::vector<ColonnaSchema>& c, const QString& nome, T tipo, int n = 0) { c.push_back({nome, tipo, n}); }

// The order of the columns here is their order in a new table. A column added to this list reaches
// an existing archive at its next opening, because lavoroNecessario finds it missing. The Counter
// column, which has the same name as the table's key, is the exception: an existing table without
// it makes the run fail.
std::vector<TabellaSchema> costruisciSchema()
{
    std::vector<TabellaSchema> t;
    {
        TabellaSchema d{QStringLiteral("DatiClimatici"), QStringLiteral("ID"), {}};
        auto& c = d.colonne;
        aggiungi(c, "ID", T::Counter);
        aggiungi(c, "Comune", T::Text, 255);
        aggiungi(c, "Provincia", T::Text, 2);
        aggiungi(c, "regione", T::Text, 50);
        aggiungi(c, "Capoluogo", T::Bit);
        aggiungi(c, "CodiceCatasto", T::Text, 4);
        aggiungi(c, "Altitudine", T::Real);
        aggiungi(c, "ZonaClimatica", T::Text, 1);
        for (const char* n : {"PeriodoRiscaldamento", "GradiGiorno", "TemperaturaEsterna", "UmRelEst", "VelocitaVento",
                              "Latitudine", "Longitudine"})
            aggiungi(c, QString::fromLatin1(n), T::Real);
        // Nine series by twelve months make 108 columns, from "Te_gen" to "Irr_N_dic". Names such
        // as "Irr_SO-SE_gen" hold a hyphen, so they have to be quoted wherever they enter SQL.
        for (const QString& s : SerieMensili())
            for (const QString& m : SuffissiMesi())
                aggiungi(c, s + m, T::Real);
        for (const char* n : {"TemperaturaMassimaEstiva", "AmpiezzaMassimaEstiva", "ZonaVento"})
            aggiungi(c, QString::fromLatin1(n), T::Real);
        aggiungi(c, "RegioneVento", T::Text, 1);
        aggiungi(c, "Popolazione", T::Real);
        aggiungi(c, "ProvinciaRiferimento1", T::Text, 2);
        aggiungi(c, "ProvinciaRiferimento2", T::Text, 2);
        aggiungi(c, "ZonaGeografica", T::Long);
        aggiungi(c, "CAP", T::Text, 5);
        aggiungi(c, "immagine", T::Image);
        aggiungi(c, "nascondi", T::Bit);
        aggiungi(c, "Istat", T::Text, 6);
        t.push_back(d);
    }
    // The columns that Materiali and Strati have in common: a layer holds its own values and no
    // key of a material. Accented names are UTF-16 literals because fromLatin1 would turn each
    // byte of an accented letter into a character of its own.
    const auto datiMateriale = [](std::vector<ColonnaSchema>& c) {
        aggiungi(c, "tipologia", T::Text, 50);
        aggiungi(c, "Descrizione", T::Memo);
        for (const char16_t* n : {u"densità", u"permeabilità1", u"permeabilità2", u"conducibilità", u"capacità_termica",
                                  u"resistenza_vapore", u"maggiorazione", u"conduttanza"})
            aggiungi(c, QString::fromUtf16(n), T::Real);
    };
    {
        TabellaSchema d{QStringLiteral("Materiali"), QStringLiteral("ID_materiale"), {}};
        aggiungi(d.colonne, "ID_materiale", T::Counter);
        datiMateriale(d.colonne);
        aggiungi(d.colonne, "immagine", T::Image);
        aggiungi(d.colonne, "pattern", T::Long);
        aggiungi(d.colonne, "customPattern", T::Image);
        aggiungi(d.colonne, "nascondi", T::Bit);
        t.push_back(d);
    }
    {
        TabellaSchema d{QStringLiteral("Strati"), QStringLiteral("ID_strato"), {}};
        auto& c = d.colonne;
        aggiungi(c, "ID_strato", T::Counter);
        // The owning structure, and the column the cascading foreign key is built on.
        aggiungi(c, "ID_struttura_edilizia", T::Long);
        aggiungi(c, "Posizione", T::Long);
        aggiungi(c, "Spessore", T::Real);
        aggiungi(c, "resistenza_termica", T::Real);
        datiMateriale(c);
        aggiungi(c, "pattern", T::Long);
        aggiungi(c, "customPattern", T::Image);
        aggiungi(c, "calcola_massa_superficiale", T::Bit);
        t.push_back(d);
    }
    {
        TabellaSchema d{QStringLiteral("StruttureEdilizie"), QStringLiteral("ID_struttura_edilizia"), {}};
        auto& c = d.colonne;
        aggiungi(c, "ID_struttura_edilizia", T::Counter);
        aggiungi(c, "tipologia", T::Text, 50);
        aggiungi(c, "Descrizione", T::Memo);
        for (const char* n : {"adduttanza_interna", "adduttanza_esterna", "trasmittanza", "resistenza_termica",
                              "massa_frontale", "spessore_totale"})
            aggiungi(c, QString::fromLatin1(n), T::Real);
        aggiungi(c, "tipos", T::Text, 1);
        aggiungi(c, QString::fromUtf16(u"emissività"), T::Real);
        aggiungi(c, "nserr", T::Long);
        aggiungi(c, "resistenza_interspazio", T::Real);
        aggiungi(c, "resistenza_tapparella", T::Real);
        // Here the suffix is the outer loop, so a new table has area_vetro1 to trasm_lineica1 and
        // then area_vetro2 onwards. In the panel and tipo_ loops below it is the inner one:
        // area_pannello1, area_pannello2.
        for (const char* u : {"1", "2"}) {
            for (const char* n : {"area_vetro", "spessore_vetro", "trasm_vetro", "area_telaio", "spessore_telaio",
                                  "trasm_telaio", "res_inter"})
                aggiungi(c, QString::fromLatin1(n) + QLatin1String(u), T::Real);
            aggiungi(c, QStringLiteral("n_vetri") + QLatin1String(u), T::Long);
            aggiungi(c, QStringLiteral("perimetro_vetro") + QLatin1String(u), T::Real);
            aggiungi(c, QStringLiteral("trasm_lineica") + QLatin1String(u), T::Real);
        }
        for (const char* n : {"area_pannello", "trasm_pannello", "trasm_lin_pannello", "perimetro_pannello"})
            for (const char* u : {"1", "2"})
                aggiungi(c, QString::fromLatin1(n) + QLatin1String(u), T::Real);
        aggiungi(c, "immagine", T::Image);
        aggiungi(c, "nascondi", T::Bit);
        aggiungi(c, "trasmittanza_vetrata1", T::Real);
        aggiungi(c, "trasmittanza_vetrata2", T::Real);
        for (const char* n : {"tipo_telaio", "tipo_vetrata", "tipo_emiss", "tipo_dimensioni", "tipo_gas"})
            for (const char* u : {"1", "2"})
                aggiungi(c, QString::fromLatin1(n) + QLatin1String(u), T::Long);
        aggiungi(c, "resistenza_termica_sup_esterna", T::Real);
        aggiungi(c, "resistenza_termica_sup_interna", T::Real);
        t.push_back(d);
    }
    {
        TabellaSchema d{QStringLiteral("PontiTermici"), QStringLiteral("ID_ponte_termico"), {}};
        auto& c = d.colonne;
        aggiungi(c, "ID_ponte_termico", T::Counter);
        aggiungi(c, "tipologia", T::Text, 50);
        aggiungi(c, "Descrizione", T::Memo);
        for (const char* n :
             {"R_parete1", "R_parete2", "s1", "s2", "l1", "l2", "trasm_lin", "A", "cond_met", "spes_met"})
            aggiungi(c, QString::fromLatin1(n), T::Real);
        aggiungi(c, "nascondi", T::Bit);
        aggiungi(c, "immagine", T::Image);
        t.push_back(d);
    }
    {
        TabellaSchema d{QStringLiteral("Generatori"), QStringLiteral("ID_generatore"), {}};
        auto& c = d.colonne;
        aggiungi(c, "ID_generatore", T::Counter);
        aggiungi(c, "Marca", T::Text, 50);
        aggiungi(c, "Modello", T::Memo);
        aggiungi(c, "Tipo", T::Long);
        aggiungi(c, "TipoCombustione", T::Long);
        for (const char* n : {"PotenzaNom", "Pd", "Pf", "Pfbs", "Rend100", "Rend30", "PotenzaAusiliariElettrici",
                              "TempFluido", "COP"})
            aggiungi(c, QString::fromLatin1(n), T::Real);
        aggiungi(c, "FluidoTermovettore", T::Long);
        aggiungi(c, "TipoPompaCalore", T::Long);
        aggiungi(c, "Combustibile", T::Text, 50);
        aggiungi(c, "nascondi", T::Bit);
        aggiungi(c, "immagine", T::Image);
        // When an existing table lacks this column, it is added and then filled from the text in
        // Combustibile by codiciCombustibile.
        aggiungi(c, "TipoCombustibile", T::Long);
        t.push_back(d);
    }
    {
        TabellaSchema d{QStringLiteral("TabellaRegioni"), QStringLiteral("ID_regione"), {}};
        aggiungi(d.colonne, "ID_regione", T::Counter);
        aggiungi(d.colonne, "Regione", T::Text, 200);
        aggiungi(d.colonne, "immagine", T::Image);
        t.push_back(d);
    }
    {
        TabellaSchema d{QStringLiteral("TabellaProvince"), QStringLiteral("ID_provincia"), {}};
        aggiungi(d.colonne, "ID_provincia", T::Counter);
        aggiungi(d.colonne, "Provincia", T::Text, 200);
        aggiungi(d.colonne, "Sigla", T::Text, 2);
        aggiungi(d.colonne, "immagine", T::Image);
        t.push_back(d);
    }
    return t;
}

// An expression rounded to three decimals.
QString Arrotonda3(Motore m, const QString& e)
{
    // PostgreSQL has round with a number of decimals for NUMERIC only, not for floating-point
    // values, hence the cast.
    if (m == Motore::PostgreSQL)
        return QStringLiteral("round(CAST(%1 AS NUMERIC),3)").arg(e);
    return QStringLiteral("round(%1,3)").arg(e);
}

// The layer resistance from thickness and conductivity, or from the
// conductance (an empty or zero conductance gives an empty resistance).
QString ResistenzaStrato(Motore m)
{
    const auto n = [m](const char16_t* s) { return Nome(m, QString::fromUtf16(s)); };
    // The conductivity wins when both are given: thickness 0.12 and conductivity 0.8 give 0.15,
    // whatever the conductance. Without a conductivity, a conductance of 5 gives 0.2. A NULL
    // passes neither test and ends in ELSE; a NULL thickness makes the first quotient NULL.
    return QStringLiteral("CASE WHEN %1 > 0 THEN %2 WHEN %3 <> 0 THEN %4 ELSE NULL END")
        .arg(n(u"conducibilità"), Arrotonda3(m, n(u"Spessore") + QStringLiteral(" / ") + n(u"conducibilità")),
             n(u"conduttanza"), Arrotonda3(m, QStringLiteral("1.0 / ") + n(u"conduttanza")));
}

// The statements of one run, on one connection, stopping at the first failure.
class Esecutore {
public:
    // Only a reference to the connection is kept, so db must outlive this object.
    explicit Esecutore(QSqlDatabase& db) : db_(db), m_(MotoreDi(db)) {}
    QString n(const QString& nome) const { return Nome(m_, nome); }
    Motore motore() const { return m_; }
    bool operator()(const QString& sql, const QVariantList& valori = {})
    {
        // Once a statement has failed, later calls return false without reaching the database.
        // Callers can therefore issue a whole sequence and read errore() at its end.
        if (!errore_.isEmpty())
            return false;
        QString e;
        if (!Esegui(db_, sql, valori, &e)) {
            // The statement's own text stands in for a missing error message, because an empty
            // errore_ is what marks a run without failures.
            errore_ = e.isEmpty() ? sql : e;
            return false;
        }
        return true;
    }
    // Whether a query selects a row; a query that fails is a failure of the run.
    bool trova(const QString& sql, const QVariantList& valori)
    {
        if (!errore_.isEmpty())
            return false;
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        // The comma expression binds the values between prepare and exec, so that a failure of
        // either ends in the same branch.
        if (!q.prepare(sql) ||
            (std::for_each(valori.begin(), valori.end(), [&q](const QVariant& v) { q.addBindValue(v); }), !q.exec())) {
            errore_ = q.lastError().text().isEmpty() ? sql : q.lastError().text();
            return false;
        }
        return q.next();
    }
    // A question that stays out of the run's error: a query that fails gives false, just like one
    // that finds no row. Unlike trova, it also runs after an earlier failure.
    bool righe(const QString& sql, const QVariantList& valori = {})
    {
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            return false;
        for (const QVariant& v : valori)
            q.addBindValue(v);
        return q.exec() && q.next();
    }
    QString arrotonda3(const QString& e) const { return Arrotonda3(m_, e); }
    QString trim(const QString& e) const
    {
        // LTRIM and RTRIM exist in every SQL Server release, TRIM only in later ones.
        return m_ == Motore::SqlServer ? QStringLiteral("LTRIM(RTRIM(%1))").arg(e) : QStringLiteral("trim(%1)").arg(e);
    }
    // Brings in a failure met outside this class, such as one from InserisciRigheIniziali, so that
    // the run stops and is rolled back for it too. The first error is kept and later ones are
    // dropped.
    void fallisci(const QString& e)
    {
        if (errore_.isEmpty())
            errore_ = e;
    }
    const QString& errore() const { return errore_; }

private:
    QSqlDatabase& db_;
    Motore m_;
    QString errore_;
};

QString nomeIndice(Motore m, const TabellaSchema& t)
{
    // Index names are per table on SQL Server, per schema elsewhere.
    return m == Motore::SqlServer ? QStringLiteral("ID_IDX") : QStringLiteral("ID_IDX_") + t.nome;
}

// Shared by CREATE TABLE and ALTER TABLE, so that a column added later gets the same type, default
// and check as one created with its table.
QString definizioneColonna(const QSqlDatabase& db, const ColonnaSchema& c)
{
    return Nome(db, c.nome) + QLatin1Char(' ') + TipoSql(db, c);
}

QString istruzioneCreaTabella(const QSqlDatabase& db, const TabellaSchema& t)
{
    // The schema lists Strati before StruttureEdilizie; SQLite accepts a foreign key to a table
    // that is not created yet.
    QStringList parti;
    for (const ColonnaSchema& c : t.colonne)
        parti << definizioneColonna(db, c);
    // SQLite cannot add a constraint later: the layers' foreign key is part of
    // the table. Elsewhere it is added once both tables exist.
    if (t.nome == QLatin1String("Strati") && MotoreDi(db) == Motore::SQLite)
        parti << QStringLiteral("CONSTRAINT \"fk_IDstru\" FOREIGN KEY (\"ID_struttura_edilizia\") REFERENCES "
                                "\"StruttureEdilizie\" (\"ID_struttura_edilizia\") ON DELETE CASCADE");
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Nome(db, t.nome), parti.join(QStringLiteral(", ")));
}

// SQLite is asked which tables Strati refers to, so the name of the constraint does not matter
// there. The other two engines are searched for the name fk_IDstru, which must stay the same as in
// the ALTER TABLE that adds it.
bool haChiaveEsterna(QSqlDatabase& db, Esecutore& x)
{
    switch (x.motore()) {
    case Motore::SQLite: {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(TabellaEffettiva(db, "Strati"))))
            return false;
        while (q.next())
            if (q.value(2).toString().compare(QLatin1String("StruttureEdilizie"), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    case Motore::PostgreSQL:
        return x.righe(QStringLiteral("SELECT 1 FROM information_schema.table_constraints WHERE constraint_type = "
                                      "'FOREIGN KEY' AND lower(constraint_name) = 'fk_idstru'"));
    case Motore::SqlServer:
        return x.righe(QStringLiteral("SELECT 1 FROM sys.foreign_keys WHERE name = 'fk_IDstru'"));
    // Any other engine counts as having the key, so that nobody tries to add it.
    default: return true;
    }
}

// Whether the run has anything to do: read only, so that an archive that is
// complete opens also where it cannot be written.
bool lavoroNecessario(QSqlDatabase& db, Esecutore& x)
{
    const QStringList tabelle = db.tables(QSql::Tables);
    for (const TabellaSchema& t : TabelleArchivio()) {
        const QString eff = Trova(tabelle, t.nome);
        if (eff.isEmpty())
            return true;
        const QStringList colonne = ColonneEffettive(db, eff);
        for (const ColonnaSchema& c : t.colonne)
            if (Trova(colonne, c.nome).isEmpty())
                return true;
    }
    // An archive with a higher version number asks for no work on that account: only a lower one
    // does.
    if (VersioneSchema(db) < VersioneSchemaArchivio)
        return true;
    // SQLite is left out because an existing table there cannot gain the key, and its absence
    // would ask for work at every opening. On the other engines a missing key does ask each time,
    // so it is added at the first opening after the last orphan layer has gone.
    return x.motore() != Motore::SQLite && !haChiaveEsterna(db, x);
}

// A null-safe "the column does not hold the value", the value taken at the
// column's precision, so that a row already right is never written again.
QString diverso(const QString& colonna, const QString& valore)
{
    // The value ends up three times in the condition, so a "?" passed as valore needs its
    // parameter bound three times. The two IS NULL cases are there because a comparison with NULL
    // is never true: with "<>" alone an empty column would not be filled, nor a wrong value be
    // emptied.
    const QString v = QStringLiteral("CAST(%1 AS REAL)").arg(valore);
    return QStringLiteral("(%1 <> %2 OR (%1 IS NULL AND %2 IS NOT NULL) OR (%1 IS NOT NULL AND %2 IS NULL))")
        .arg(colonna, v);
}

// The rows a correction of one table touches: all of them, the row of one
// key, or the layers of one structure; nothing when the correction is on
// another table.
std::optional<std::pair<QString, QVariantList>> righeDa(Esecutore& x, const AmbitoCorrezioni& a, const QString& tabella)
{
    // A condition that is always true lets correggi join scope and condition in the same way for
    // every scope.
    if (a.tabella.isEmpty())
        return std::pair{QStringLiteral("1 = 1"), QVariantList{}};
    if (tabella.compare(a.tabella, Qt::CaseInsensitive) == 0) {
        // tabella is one of the schema's own names, passed on from correzioni, so the lookup finds
        // it and t is not null.
        const TabellaSchema* t = TabellaArchivio(tabella);
        return std::pair{x.n(t->chiave) + QStringLiteral(" = ?"), QVariantList{a.chiave}};
    }
    // The scope of a structure takes in its layers, but not the other way round: the scope of one
    // layer leaves its structure's row alone.
    if (tabella == QLatin1String("Strati") &&
        a.tabella.compare(QLatin1String("StruttureEdilizie"), Qt::CaseInsensitive) == 0)
        return std::pair{x.n(QStringLiteral("ID_struttura_edilizia")) + QStringLiteral(" = ?"), QVariantList{a.chiave}};
    return std::nullopt;
}

// Sets colonna to valore on the rows of the scope where it differs; a
// correction that finds nothing to change writes nothing (a read-only or
// busy archive that is right stays untouched).
void correggi(Esecutore& x, const AmbitoCorrezioni& a, const QString& tabella, const QString& colonne,
              const QString& condizione, const QVariantList& valoriColonne = {},
              const QVariantList& valoriCondizione = {})
{
    const auto righe = righeDa(x, a, tabella);
    if (!righe || !x.errore().isEmpty())
        return;
    // The parentheses keep an OR inside the condition from reaching rows outside the scope.
    const QString dove = QStringLiteral(" WHERE (%1) AND (%2)").arg(righe->first, condizione);
    // Parameters are bound by position: the key of the scope comes before the values of the
    // condition, as in dove. In the UPDATE the values of the SET part go in front of both.
    const QVariantList valori = righe->second + valoriCondizione;
    if (!x.trova(QStringLiteral("SELECT 1 FROM %1").arg(x.n(tabella)) + dove, valori))
        return;
    x(QStringLiteral("UPDATE %1 SET %2").arg(x.n(tabella), colonne) + dove, valoriColonne + valori);
}

// Each correction pairs an assignment with a condition that no longer holds once the assignment is
// made, so a second run finds nothing to write. A new correction must keep to this, because the
// list runs at every connection. After a failure the remaining ones do nothing.
void correzioni(Esecutore& x, const AmbitoCorrezioni& a)
{
    const std::optional<std::array<int16_t, 7>>& giorni = a.giorniZone;
    const auto n = [&](const char16_t* s) { return x.n(QString::fromUtf16(s)); };
    const QString resistenza = ResistenzaStrato(x.motore());
    // The stored resistance follows the formula without exception: a differing value is replaced,
    // and it becomes NULL when neither conductivity nor conductance yields one.
    correggi(x, a, QStringLiteral("Strati"), n(u"resistenza_termica") + QStringLiteral(" = ") + resistenza,
             diverso(n(u"resistenza_termica"), resistenza));
    // Surface resistances from the older surface conductances, every one
    // rounded to three decimals.
    for (const auto& [r, ad] : {std::pair{u"resistenza_termica_sup_esterna", u"adduttanza_esterna"},
                                std::pair{u"resistenza_termica_sup_interna", u"adduttanza_interna"}}) {
        // Only an empty resistance is derived; one that is present is just rounded. A conductance
        // of 7.7 gives 1 / 7.7 = 0.12987, stored as 0.13. Without a positive conductance the
        // resistance stays NULL.
        const QString valore =
            x.arrotonda3(QStringLiteral("CASE WHEN %1 IS NULL AND %2 > 0 THEN 1.0 / %2 ELSE %1 END").arg(n(r), n(ad)));
        correggi(x, a, QStringLiteral("StruttureEdilizie"), n(r) + QStringLiteral(" = ") + valore,
                 diverso(n(r), valore));
    }
    // Climatic zone from the degree days.
    const QString zona = QStringLiteral("CASE WHEN %1 <= 600 THEN 'A' WHEN %1 <= 900 THEN 'B' WHEN %1 <= 1400 THEN 'C' "
                                        "WHEN %1 <= 2100 THEN 'D' WHEN %1 <= 3000 THEN 'E' ELSE 'F' END")
                             .arg(n(u"GradiGiorno"));
    // Each limit belongs to the lower zone: 1400 degree days are zone C, 1401 zone D, and anything
    // above 3000 zone F. GradiGiorno must be tested for NULL, because a NULL passes none of the
    // comparisons and would come out as 'F'. When no days per zone are given, the heating period
    // is left as it is.
    if (!giorni) {
        correggi(x, a, QStringLiteral("DatiClimatici"), n(u"ZonaClimatica") + QStringLiteral(" = ") + zona,
                 QStringLiteral("%1 IS NOT NULL AND (%2 IS NULL OR %2 <> %3)")
                     .arg(n(u"GradiGiorno"), n(u"ZonaClimatica"), zona));
    } else {
        // And the heating period of the zone derived (D.P.R. 412/93 art. 9),
        // also where the period is unknown.
        const QString periodo = QStringLiteral("CASE WHEN %1 <= 600 THEN ? WHEN %1 <= 900 THEN ? WHEN %1 <= 1400 THEN ? "
                                               "WHEN %1 <= 2100 THEN ? WHEN %1 <= 3000 THEN ? ELSE ? END")
                                    .arg(n(u"GradiGiorno"));
        QVariantList giorniZone;
        // Slots 1 to 6 are the zones A to F, in the order of the six markers in periodo; slot 0 is
        // not read. 2000 degree days, zone D, take slot 4.
        for (size_t z = 1; z <= 6; ++z)
            giorniZone << double((*giorni)[z]);
        // The period is written only when the zone changes or the period is empty. A row with the
        // right zone keeps a period that differs from the zone's days. Only the SET part has
        // markers, so the days are passed as its values alone.
        correggi(x, a, QStringLiteral("DatiClimatici"),
                 QStringLiteral("%1 = %2, %3 = %4").arg(n(u"ZonaClimatica"), zona, n(u"PeriodoRiscaldamento"), periodo),
                 QStringLiteral("%1 IS NOT NULL AND (%2 IS NULL OR %2 <> %3 OR %4 IS NULL)")
                     .arg(n(u"GradiGiorno"), n(u"ZonaClimatica"), zona, n(u"PeriodoRiscaldamento")),
                 giorniZone);
    }
    // A material or layer is given by its conductivity or its conductance.
    for (const char16_t* t : {u"Materiali", u"Strati"})
        for (const char16_t* c : {u"conducibilità", u"conduttanza"})
            correggi(x, a, QString::fromUtf16(t), n(c) + QStringLiteral(" = NULL"), n(c) + QStringLiteral(" = 0"));
    // Vapour permeabilities of four groups of layers.
    struct Perm {
        // The column whose whole text, trimmed and folded, must equal the folded testo; a partial
        // match does not count.
        const char16_t* colonna;
        const char16_t* testo;
        // The values that permeabilità1 and permeabilità2 receive.
        double p1, p2;
    };
    const Perm perm[] = {
        {u"Descrizione", u"a struttura aperta : di perlite e di vermiculite", 36, 60},
        {u"Descrizione", u"calcestruzzo a struttura chiusa : calcestruzzo di argille espanse", 2.6, 4},
        {u"tipologia", u"Materie plastiche", 6, 6},
        {u"tipologia", u"Pannelli e lastre", 3.6, 3.6},
    };
    // The markers of the condition are the text first, then three for p1 and three for p2, since
    // each call of diverso repeats its value three times. A layer whose tipologia is "Materie
    // plastiche" thus gets 6 and 6, whatever it held before.
    for (const Perm& p : perm)
        correggi(x, a, QStringLiteral("Strati"),
                 QStringLiteral("%1 = ?, %2 = ?").arg(n(u"permeabilità1"), n(u"permeabilità2")),
                 QStringLiteral("%1 = ? AND (%2 OR %3)")
                     .arg(EspressionePiegata(x.trim(n(p.colonna))), diverso(n(u"permeabilità1"), QStringLiteral("?")),
                          diverso(n(u"permeabilità2"), QStringLiteral("?"))),
                 {p.p1, p.p2}, {PiegaTesto(QString::fromUtf16(p.testo)), p.p1, p.p1, p.p1, p.p2, p.p2, p.p2});
}

// Rewrites the code of every generator, whatever it was. AggiornaStrutturaDatabase therefore calls
// it only when the column has just been added.
void codiciCombustibile(Esecutore& x)
{
    const QString g = x.n(QStringLiteral("Generatori"));
    const QString tc = x.n(QStringLiteral("TipoCombustibile"));
    // 10 is what remains for a fuel that is empty or matches none of the words below.
    x(QStringLiteral("UPDATE %1 SET %2 = 10").arg(g, tc));
    // The order matters: each rule looks for its word anywhere in the text and overwrites the
    // earlier ones, so the last match wins. "Pellet, Legna" first gets 4 for "Legn" and then 9 for
    // "Pellet"; a text with both "Butan" and "gpl" ends with 1.
    const std::pair<const char*, int> regole[] = {{"Gasolio", 2}, {"Carbone", 3}, {"Legn", 4},   {"Butan", 5},
                                                  {"Benzina", 6}, {"Alcool", 7},  {"Trement", 8}, {"Pellet", 9},
                                                  {"gpl", 1},     {"metano", 0}};
    for (const auto& [testo, codice] : regole)
        x(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 LIKE ?")
              .arg(g, tc, EspressionePiegata(x.n(QStringLiteral("Combustibile")))),
          {codice, QLatin1Char('%') + PiegaTesto(QString::fromLatin1(testo)) + QLatin1Char('%')});
}

// The corrections of every connection, in a transaction of their own: an
// archive that cannot take them (read-only, or held by another program past
// the busy timeout) still opens, with its values as they were.
void correggiAllaConnessione(QSqlDatabase& db, EsitoSchema& esito,
                             const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    if (!db.transaction()) {
        esito.erroreCorrezioni = db.lastError().text();
        return;
    }
    Esecutore x(db);
    // An empty table name in the scope stands for the whole archive.
    correzioni(x, {QString(), QVariant(), giorniZone});
    // The commit is tried only when no correction failed. A failed correction and a failed commit
    // both go on to the rollback, so the corrections are kept or undone together, and esito.ok is
    // not touched.
    if (x.errore().isEmpty() && db.commit())
        return;
    esito.erroreCorrezioni = x.errore().isEmpty() ? db.lastError().text() : x.errore();
    db.rollback();
}

} // namespace

// Opens no transaction of its own: after a failure, corrections already made stay in place unless
// the caller rolls them back. errore may be null, and is emptied on success.
bool CorreggiDatiArchivio(QSqlDatabase& db, QString* errore, const AmbitoCorrezioni& ambito)
{
    Esecutore x(db);
    correzioni(x, ambito);
    if (errore)
        *errore = x.errore();
    return x.errore().isEmpty();
}

// Replaces codes already stored, for all generators, and leaves the transaction to the caller.
bool DerivaCodiciCombustibile(QSqlDatabase& db, QString* errore)
{
    Esecutore x(db);
    codiciCombustibile(x);
    if (errore)
        *errore = x.errore();
    return x.errore().isEmpty();
}

// These endings and the series below make up column names. Changing one makes the next run add a
// column with the new name, while the values stay in the old one.
const QStringList& SuffissiMesi()
{
    static const QStringList s{"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    return s;
}

const QStringList& SerieMensili()
{
    static const QStringList s{"Te_",    "Pres_",     "Irr_dif_",   "Irr_dir_", "Irr_S_",
                               "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_", "Irr_N_"};
    return s;
}

// Built at the first call and then shared, so pointers into it, such as those from
// TabellaArchivio, stay valid as long as the program runs.
const std::vector<TabellaSchema>& TabelleArchivio()
{
    static const std::vector<TabellaSchema> t = costruisciSchema();
    return t;
}

const TabellaSchema* TabellaArchivio(const QString& nome)
{
    for (const TabellaSchema& t : TabelleArchivio())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The pointer leads into tabella and lives no longer than it does.
const ColonnaSchema* ColonnaArchivio(const TabellaSchema& tabella, const QString& nome)
{
    for (const ColonnaSchema& c : tabella.colonne)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Gives the name as the database spells it, which may differ in case from the schema's, or an
// empty string when there is no such table.
QString TabellaEffettiva(const QSqlDatabase& db, const QString& nome)
{
    return Trova(db.tables(QSql::Tables), nome);
}

QStringList ColonneEffettive(const QSqlDatabase& db, const QString& tabella)
{
    QStringList c;
    // For a table that does not exist the record is empty, and so is the list.
    const QSqlRecord r = db.record(tabella);
    for (int i = 0; i < r.count(); ++i)
        c << r.fieldName(i);
    return c;
}

// The first match ignoring case wins; callers take an empty result as "not there".
QString Trova(const QStringList& colonne, const QString& nome)
{
    for (const QString& c : colonne)
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// Counter carries the primary key in its own type, which is why the CREATE TABLE has no separate
// key clause. Bit is NOT NULL with a default of 0, so that it can also be added to a table that
// already has rows.
QString TipoSql(const QSqlDatabase& db, const ColonnaSchema& c)
{
    switch (MotoreDi(db)) {
    case Motore::PostgreSQL:
        switch (c.tipo) {
        case T::Counter: return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        case T::Long: return QStringLiteral("INTEGER");
        case T::Real: return QStringLiteral("REAL");
        case T::Bit: return QStringLiteral("SMALLINT NOT NULL DEFAULT 0");
        case T::Text: return QStringLiteral("VARCHAR(%1)").arg(c.lunghezza);
        case T::Memo: return QStringLiteral("TEXT");
        case T::Image: return QStringLiteral("BYTEA");
        }
        break;
    case Motore::SqlServer:
        switch (c.tipo) {
        case T::Counter: return QStringLiteral("INT IDENTITY(1,1) PRIMARY KEY");
        case T::Long: return QStringLiteral("INT");
        case T::Real: return QStringLiteral("REAL");
        case T::Bit: return QStringLiteral("BIT NOT NULL DEFAULT 0");
        case T::Text: return QStringLiteral("NVARCHAR(%1)").arg(c.lunghezza);
        case T::Memo: return QStringLiteral("NVARCHAR(MAX)");
        case T::Image: return QStringLiteral("VARBINARY(MAX)");
        }
        break;
    default:
        switch (c.tipo) {
        // AUTOINCREMENT keeps SQLite from giving the key of a deleted last row to a new one.
        case T::Counter: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        case T::Long: return QStringLiteral("INTEGER");
        case T::Real: return QStringLiteral("REAL");
        case T::Bit: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
        // SQLite keeps any length: the check refuses a text too long, as the
        // other engines do.
        case T::Text:
            // An empty value passes: a check refuses a row only when its expression is false, and
            // the length of NULL compares as NULL.
            return QStringLiteral("TEXT COLLATE NOCASE CHECK (length(%1) <= %2)")
                .arg(Nome(db, c.nome))
                .arg(c.lunghezza);
        // NOCASE ignores case for the ASCII letters only; accented letters still differ by case.
        case T::Memo: return QStringLiteral("TEXT COLLATE NOCASE");
        case T::Image: return QStringLiteral("BLOB");
        }
        break;
    }
    return {};
}

// Gives 0 alike for a missing table, one that cannot be read and one without rows. Of several rows
// the highest number counts.
int VersioneSchema(QSqlDatabase& db)
{
    const QString t = TabellaEffettiva(db, TabellaVersioneSchema);
    if (t.isEmpty())
        return 0;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(Nome(db, QStringLiteral("versione")), Nome(db, t))))
        return 0;
    int v = 0;
    while (q.next())
        v = std::max(v, q.value(0).toInt());
    return v;
}

// Every name other than TabellaRegioni is taken as the provinces' table. Only one column is
// filled, the region's name or the province's Sigla, and the others stay empty. A failure leaves
// the rows already inserted, for the caller's rollback to remove.
bool InserisciRigheIniziali(QSqlDatabase& db, const QString& tabella, QString* errore)
{
    const bool regioni = tabella.compare(QLatin1String("TabellaRegioni"), Qt::CaseInsensitive) == 0;
    const QStringList& valori = regioni ? RegioniArchivio() : ProvinceArchivio();
    QSqlQuery q(db);
    // The return below yields false in both cases: a null errore ends the && at once, otherwise
    // the comma expression stores the text and then gives false.
    if (!q.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                .arg(Nome(db, tabella), Nome(db, regioni ? QStringLiteral("Regione") : QStringLiteral("Sigla")))))
        return errore && (*errore = q.lastError().text(), false);
    // The statement is prepared once. Each exec starts the binding positions afresh, so one
    // addBindValue per round fills the single marker.
    for (const QString& v : valori) {
        q.addBindValue(v);
        if (!q.exec()) {
            if (errore)
                *errore = q.lastError().text();
            return false;
        }
    }
    return true;
}

// Inside the transaction the order is fixed: look at the catalogue, refuse a foreign database,
// create or complete the tables, add the layers' foreign key, derive the fuel codes and write the
// version last. The lists in the result are filled along the way and emptied again on failure.
// With giorniComuni null no municipality is inserted.
EsitoSchema AggiornaStrutturaDatabase(QSqlDatabase& db, bool rifiutaEstraneo,
                                      const std::array<int16_t, 7>* giorniComuni,
                                      const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    EsitoSchema esito;
    if (!db.isOpen()) {
        esito.errore = QStringLiteral("connessione non aperta");
        return esito;
    }
    Esecutore x(db);
    const Motore m = x.motore();
    // Here only the tables are looked for, not their columns, and no correction is run. The
    // missing names are gathered in errore, joined by commas, before the opening words are put in
    // front.
    if (m == Motore::Altro) {
        // An engine whose dialect the program does not know must already hold
        // the schema; it is checked, not changed.
        for (const TabellaSchema& t : TabelleArchivio())
            if (TabellaEffettiva(db, t.nome).isEmpty())
                esito.errore += (esito.errore.isEmpty() ? QString() : QStringLiteral(", ")) + t.nome;
        if (!esito.errore.isEmpty())
            esito.errore = QStringLiteral("tabelle mancanti: ") + esito.errore;
        esito.ok = esito.errore.isEmpty();
        return esito;
    }

    // The usual way for a complete archive: no structural transaction is opened, and a failure of
    // the corrections does not change ok.
    if (!lavoroNecessario(db, x)) {
        esito.ok = true;
        correggiAllaConnessione(db, esito, giorniZone);
        return esito;
    }

    // One writer at a time: SQLite takes the write lock before the catalogue
    // is read, so that two copies starting on a new file do not both create it.
    const bool transazione = m == Motore::SQLite ? x(QStringLiteral("BEGIN IMMEDIATE")) : db.transaction();
    if (!transazione) {
        esito.errore = x.errore().isEmpty() ? db.lastError().text() : x.errore();
        return esito;
    }

    // SET LOCAL ends with the transaction, so the connection's own setting returns by itself.
    if (m == Motore::PostgreSQL)
        x(QStringLiteral("SET LOCAL client_min_messages = warning")); // no notice for an index already there
    // The catalogue is read again here, since another copy may have created tables after
    // lavoroNecessario looked. The steps below rely on this list.
    const QStringList tabelle = db.tables(QSql::Tables);
    bool esistente = false;
    // A single table of the schema is enough for the database to count as an existing archive.
    for (const TabellaSchema& t : TabelleArchivio())
        esistente = esistente || !Trova(tabelle, t.nome).isEmpty();
    const bool conVersione = !Trova(tabelle, TabellaVersioneSchema).isEmpty();
    // An empty database is not foreign and gets the whole schema. One with tables is refused only
    // if it has neither a table of the archive nor the version table.
    if (rifiutaEstraneo && !esistente && !conVersione && !tabelle.isEmpty()) {
        esito.archivioEstraneo = true;
        esito.errore = QStringLiteral("il database contiene altre tabelle e nessuna dell'archivio");
        m == Motore::SQLite ? void(Esegui(db, QStringLiteral("ROLLBACK"))) : void(db.rollback());
        return esito;
    }
    // Read before the version is rewritten below, because both the aggiornato flag and the
    // rewriting depend on the old number.
    const int versione = VersioneSchema(db);
    esito.nuovo = !esistente;

    bool derivaCombustibili = false;
    // The loop does not stop at a failure: x ignores the statements that follow. The names are
    // still appended to the lists, which is why the failure branch at the end clears them.
    for (const TabellaSchema& t : TabelleArchivio()) {
        const QString eff = Trova(tabelle, t.nome);
        if (eff.isEmpty()) {
            x(istruzioneCreaTabella(db, t));
            esito.tabelleCreate << t.nome;
            // The first rows go only into a table created in this run, so rows deleted from an
            // existing one do not come back. InserisciRigheIniziali uses a query of its own that x
            // cannot hold back, hence the test for an earlier error.
            if (t.nome == QLatin1String("TabellaRegioni") || t.nome == QLatin1String("TabellaProvince")) {
                QString e;
                if (x.errore().isEmpty() && !InserisciRigheIniziali(db, t.nome, &e))
                    x.fallisci(e);
            }
            // The municipalities are inserted only into a wholly new archive. If other tables of
            // the schema were already there, a missing DatiClimatici is created empty.
            if (t.nome == QLatin1String("DatiClimatici") && giorniComuni && !esistente && x.errore().isEmpty()) {
                QString e;
                if (const std::optional<int> n = InserisciComuniDecreto(db, *giorniComuni, &e))
                    esito.comuniInseriti = *n;
                else
                    x.fallisci(e);
            }
        } else {
            const QStringList colonne = ColonneEffettive(db, eff);
            for (const ColonnaSchema& c : t.colonne) {
                if (!Trova(colonne, c.nome).isEmpty())
                    continue;
                // A key that numbers itself cannot simply be added to a table already there, so
                // the run fails and is rolled back.
                if (c.tipo == T::Counter) {
                    x.fallisci(QStringLiteral("la tabella %1 non ha la chiave %2").arg(t.nome, c.nome));
                    continue;
                }
                // SQL Server's ALTER TABLE takes ADD without the word COLUMN. Existing rows get
                // NULL in the new column, or 0 when it is a Bit.
                x(QStringLiteral("ALTER TABLE %1 ADD %2%3")
                      .arg(Nome(db, eff), m == Motore::SqlServer ? QString() : QStringLiteral("COLUMN "),
                           definizioneColonna(db, c)));
                esito.colonneAggiunte << t.nome + QLatin1Char('.') + c.nome;
                if (t.nome == QLatin1String("Generatori") && c.nome == QLatin1String("TipoCombustibile"))
                    derivaCombustibili = true;
            }
        }
        // A table already there is addressed by its own spelling, a new one by the schema's.
        const QString tabella = Nome(db, eff.isEmpty() ? t.nome : eff);
        // SQL Server has no IF NOT EXISTS for an index, so the catalogue is asked first. On every
        // engine the index is unique: an older table with a repeated key makes the statement fail,
        // and the whole run with it.
        if (m == Motore::SqlServer)
            x(QStringLiteral("IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ID_IDX' AND object_id = "
                             "OBJECT_ID('%1')) CREATE UNIQUE INDEX ID_IDX ON %2 (%3)")
                  .arg(eff.isEmpty() ? t.nome : eff, tabella, Nome(db, t.chiave)));
        else
            x(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                  .arg(Nome(db, nomeIndice(m, t)), tabella, Nome(db, t.chiave)));
    }

    // The layers' cascading key, when both tables are there and no layer
    // refers to a structure that does not exist.
    if (x.errore().isEmpty() && !haChiaveEsterna(db, x)) {
        const QString s = Nome(db, QStringLiteral("Strati")), se = Nome(db, QStringLiteral("StruttureEdilizie")),
                      k = Nome(db, QStringLiteral("ID_struttura_edilizia"));
        // Adding the key over orphan layers would fail and undo the whole run, so they are looked
        // for beforehand and the absence of the key is only reported. A layer with a NULL
        // structure is not an orphan.
        const bool orfani =
            x.righe(QStringLiteral("SELECT 1 FROM %1 WHERE %3 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 WHERE "
                                   "%2.%3 = %1.%3)")
                        .arg(s, se, k));
        if (m == Motore::SQLite || orfani)
            esito.chiaveEsternaMancante = true; // SQLite: only a table rebuilt with it would have it
        else
            x(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%3) ON DELETE CASCADE")
                  .arg(s, Nome(db, QStringLiteral("fk_IDstru")), k, se));
    }

    // Done after the loop, and only when the column was added to an existing table: a new table
    // has no generators yet, and codes already stored are not derived again.
    if (derivaCombustibili)
        codiciCombustibile(x);
    // A column or key added at the current version does not count as an update; only a lower
    // version number does.
    esito.aggiornato = esistente && versione < VersioneSchemaArchivio;
    if (versione < VersioneSchemaArchivio) {
        const QString tv = Nome(db, TabellaVersioneSchema), cv = Nome(db, QStringLiteral("versione"));
        if (!conVersione)
            x(QStringLiteral("CREATE TABLE %1 (%2 INTEGER)").arg(tv, cv));
        // Old rows are removed first so that the table holds exactly one. An archive with a higher
        // number does not get here, and keeps it.
        x(QStringLiteral("DELETE FROM %1").arg(tv));
        x(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tv, cv), {VersioneSchemaArchivio});
    }

    // The single place where a failure of any step above is noticed. The changes are undone, so
    // the result must no longer speak of tables, columns or municipalities added.
    if (!x.errore().isEmpty()) {
        esito.errore = x.errore();
        m == Motore::SQLite ? void(Esegui(db, QStringLiteral("ROLLBACK"))) : void(db.rollback());
        esito.nuovo = esito.aggiornato = false;
        esito.comuniInseriti = 0;
        esito.tabelleCreate.clear();
        esito.colonneAggiunte.clear();
        return esito;
    }
    // On SQLite the transaction was begun by a statement, and is ended by one as well.
    const bool ok = m == Motore::SQLite ? Esegui(db, QStringLiteral("COMMIT"), {}, &esito.errore) : db.commit();
    if (!ok && esito.errore.isEmpty())
        esito.errore = db.lastError().text();
    esito.ok = ok;
    // The corrections wait for the commit: if they fail, the new structure stays and only
    // erroreCorrezioni tells of it.
    if (ok)
        correggiAllaConnessione(db, esito, giorniZone);
    return esito;
}

// Hands out the very expression that correzioni uses, so that a resistance computed with it
// elsewhere agrees with the corrected one.
QString ResistenzaStratoSql(const QSqlDatabase& db) { return ResistenzaStrato(MotoreDi(db)); }

} // namespace caldavia
