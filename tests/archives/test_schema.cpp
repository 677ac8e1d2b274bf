// The schema on every engine: a new archive, a second run, an older archive
// completed and corrected once, the cascading key and the column rules.
#include "BancoArchivio.h"
#include "archives/Schema.h"

#include <cmath>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

using Schema = ArchivioProva;

// By the time the body runs the fixture has opened the archive once, so esito describes the first
// run, and the call to AggiornaStrutturaDatabase further down is the second run.
TEST_P(Schema, NuovoArchivioHaLeOttoTabelleInOrdineEUnaSecondaAperturaNonCambiaNulla)
{
    EXPECT_TRUE(esito.schema.nuovo);
    QStringList attese;
    // The expected names are read from the program's own table list, so this part proves creation
    // order and completeness against that list. The fixed count of 8 below is what catches a table
    // dropped from the list itself.
    for (const TabellaSchema& t : TabelleArchivio())
        attese << t.nome;
    EXPECT_EQ(esito.schema.tabelleCreate, attese);
    ASSERT_EQ(attese.size(), 8);

    // The engine may keep names in another letter case, so the table name is looked up first and
    // the column names are compared in lower case.
    const QStringList dc = ColonneEffettive(db, TabellaEffettiva(db, "DatiClimatici"));
    // ASSERT rather than EXPECT, because the indexed reads below would run past the end of a
    // shorter list.
    ASSERT_EQ(dc.size(), 135);
    EXPECT_EQ(dc.mid(0, 4).join(',').toLower(), QStringLiteral("id,comune,provincia,regione"));
    // mid(132) takes everything from index 132 on. With 135 columns that is the last three, so the
    // check also fails if a column is added behind istat.
    EXPECT_EQ(dc.mid(132).join(',').toLower(), QStringLiteral("immagine,nascondi,istat"));
    // Indexes count from zero. These two probes inside the long middle part catch a column
    // inserted or lost before them, which the checks on both ends could miss if the total stayed
    // the same.
    EXPECT_EQ(dc[15].toLower(), QStringLiteral("te_gen"));
    EXPECT_EQ(dc[57].toLower(), QStringLiteral("irr_dir_lug"));
    for (const TabellaSchema& t : TabelleArchivio()) {
        const QStringList c = ColonneEffettive(db, TabellaEffettiva(db, t.nome));
        ASSERT_EQ(c.size(), qsizetype(t.colonne.size())) << t.nome.toStdString();
        for (size_t i = 0; i < t.colonne.size(); ++i)
            EXPECT_EQ(c[qsizetype(i)].compare(t.colonne[i].nome, Qt::CaseInsensitive), 0) << t.nome.toStdString();
    }
    EXPECT_EQ(VersioneSchema(db), VersioneSchemaArchivio);
    EXPECT_EQ(Conta("TabellaRegioni"), 20);
    EXPECT_EQ(Conta("TabellaProvince"), 107); // today's provinces
    // The counts would not notice a shifted or reordered province list; the row with the lowest
    // key has to be AG.
    EXPECT_EQ(Valore("SELECT {Sigla} FROM {TabellaProvince} ORDER BY {ID_provincia}").toString(), QStringLiteral("AG"));

    // A row of the user's own goes in before the second run, so a run that dropped and rebuilt the
    // tables would show up as a Materiali count of 0.
    Inserisci("Materiali", {{"Descrizione", "mattone"}});
    const EsitoSchema di_nuovo = AggiornaStrutturaDatabase(db);
    EXPECT_TRUE(di_nuovo.ok) << di_nuovo.errore.toStdString();
    EXPECT_FALSE(di_nuovo.nuovo);
    EXPECT_FALSE(di_nuovo.aggiornato);
    EXPECT_TRUE(di_nuovo.tabelleCreate.isEmpty());
    EXPECT_TRUE(di_nuovo.colonneAggiunte.isEmpty());
    EXPECT_EQ(Conta("Materiali"), 1);
    // Filling the region list a second time would give 40 rows instead of 20.
    EXPECT_EQ(Conta("TabellaRegioni"), 20);
}

TEST_P(Schema, RegoleDelleColonne)
{
    // A row inserted with some columns only: false flags, empty others.
    const long long id = Inserisci("Materiali", {{"tipologia", "Laterizi"}});
    EXPECT_GT(id, 0);
    EXPECT_EQ(Valore("SELECT {nascondi} FROM {Materiali} WHERE {ID_materiale} = ?", {id}).toInt(), 0);
    EXPECT_TRUE(Valore("SELECT {conduttanza} FROM {Materiali} WHERE {ID_materiale} = ?", {id}).isNull());
    // Names written in another letter case, without quotes, still find the columns.
    QSqlQuery q(db);
    // These statements skip ConNomi on purpose: no braces, so the engine itself has to resolve the
    // names as written.
    EXPECT_TRUE(q.exec("SELECT Regione, comune FROM daticlimatici")) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec("SELECT descrizione, TIPOLOGIA FROM materiali")) << q.lastError().text().toStdString();
    // A text longer than its column is refused.
    QSqlQuery lungo(db);
    lungo.prepare(ConNomi(db, "INSERT INTO {DatiClimatici} ({Comune}, {CodiceCatasto}) VALUES (?, ?)"));
    lungo.addBindValue("Roma");
    lungo.addBindValue("H5010");
    // The whole insert has to fail. An engine that cut the text to fit would return success and
    // leave one row, which the count below would also reveal.
    EXPECT_FALSE(lungo.exec());
    EXPECT_EQ(Conta("DatiClimatici"), 0);
}

TEST_P(Schema, CancellareUnaStrutturaCancellaISuoiStrati)
{
    // Two structures are needed to show both sides of the rule: the layers of the deleted one go,
    // those of the other stay. Three layers plus one make four rows, and one must remain.
    const long long s1 = Inserisci("StruttureEdilizie", {{"Descrizione", "muro"}, {"tipos", "O"}});
    const long long s2 = Inserisci("StruttureEdilizie", {{"Descrizione", "tetto"}, {"tipos", "O"}});
    for (int p = 1; p <= 3; ++p)
        Inserisci("Strati", {{"ID_struttura_edilizia", s1}, {"Posizione", p}, {"Spessore", 0.1}});
    Inserisci("Strati", {{"ID_struttura_edilizia", s2}, {"Posizione", 1}, {"Spessore", 0.2}});
    // The statement names only StruttureEdilizie, so the removal of the three Strati rows can come
    // only from the database's own key rule.
    ASSERT_TRUE(Esegui(db, ConNomi(db, "DELETE FROM {StruttureEdilizie} WHERE {ID_struttura_edilizia} = ?"), {s1}));
    EXPECT_EQ(Conta("Strati"), 1);
    EXPECT_EQ(Valore("SELECT {ID_struttura_edilizia} FROM {Strati}").toLongLong(), s2);
}

// An archive of an older program: tables without the version, DatiClimatici
// without CAP and Istat, Generatori without TipoCombustibile, stored data to
// correct.
class SchemaVecchio : public ArchivioProva {
protected:
    // Builds the complete current archive through the base fixture, then replaces two tables with
    // poorer ones and removes the version, so that the first explicit update in each test meets an
    // archive to complete.
    void SetUp() override
    {
        ArchivioProva::SetUp();
        // GoogleTest returns from the base SetUp after a skip or a fatal failure but does not
        // leave this one, so without the test the code below would work on a database that may not
        // be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Back to an older archive: drop what the old one lacked.
        const auto togli = [&](const QString& tabella, const QStringList& colonne) {
            // The old table is derived from the current definition minus the named columns, so it
            // follows later schema changes by itself. The names must match the schema's letter
            // case, since contains compares exactly.
            const TabellaSchema* t = TabellaArchivio(tabella);
            QStringList defs;
            for (const ColonnaSchema& c : t->colonne)
                if (!colonne.contains(c.nome))
                    defs << Nome(db, c.nome) + ' ' + TipoSql(db, c);
            // The table is dropped with its rows and comes back empty, so tests insert their data
            // after SetUp. A failed ASSERT here leaves only the lambda, but GoogleTest then does
            // not run the test body.
            ASSERT_TRUE(Esegui(db, "DROP TABLE " + Nome(db, tabella)));
            ASSERT_TRUE(Esegui(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(Nome(db, tabella), defs.join(','))));
        };
        ASSERT_TRUE(Esegui(db, "DROP TABLE " + Nome(db, TabellaVersioneSchema)));
        togli("DatiClimatici", {"CAP", "Istat"});
        togli("Generatori", {"TipoCombustibile"});
    }
};

TEST_P(SchemaVecchio, VieneCompletatoECorrettoAOgniApertura)
{
    struct Zona {
        QVariant gg;
        const char* attesa;
    };
    // The values sit on the edges of the bands: 600 is still A and 600.5 is B, 3000 is E and
    // 3000.5 is F, so upper limits belong to the lower zone. A negative value gives A, and NULL
    // leaves the zone alone.
    const std::vector<Zona> zone = {{600.0, "A"}, {600.5, "B"}, {2100.0, "D"}, {3000.0, "E"},
                                    {3000.5, "F"}, {-10.0, "A"}, {QVariant(), "Z"}};
    std::vector<long long> idZone;
    // Each row starts with the zone Z, which no band yields, so a row the correction did not touch
    // can be told from one it set.
    for (const Zona& z : zone)
        idZone.push_back(Inserisci("DatiClimatici", {{"Comune", "X"}, {"GradiGiorno", z.gg}, {"ZonaClimatica", "Z"}}));

    struct Combustibile {
        QVariant testo;
        int codice;
    };
    // Some texts match more than one fuel, and the expected codes fix which wins: "Metano o GPL"
    // gives 0 although GPL alone gives 1, and "pellet di legno" gives 9, not the 4 of firewood.
    // Unknown text and NULL both give 10.
    const std::vector<Combustibile> combustibili = {{"Gasolio", 2},        {"GPL", 1}, {"Legna secca", 4},
                                                    {"Metano o GPL", 0},   {"Idrogeno", 10}, {QVariant(), 10},
                                                    {"pellet di legno", 9}};
    std::vector<long long> idGen;
    for (const Combustibile& c : combustibili)
        idGen.push_back(Inserisci("Generatori", {{"Combustibile", c.testo}}));

    struct Strato {
        Valori v;
        QVariant resistenza;
    };
    const long long s = Inserisci("StruttureEdilizie", {{"tipos", "O"}});
    // Resistance is thickness over conductivity, 0.2 / 0.5 = 0.4, or the inverse of the
    // conductance, 1 / 2.0 = 0.5. With both at zero there is nothing to divide by, so the result
    // is NULL.
    const std::vector<Strato> strati = {
        {{{"Spessore", 0.2}, {QString::fromUtf16(u"conducibilità"), 0.5}}, 0.4},
        {{{"Spessore", 0.2}, {"conduttanza", 2.0}}, 0.5},
        {{{"Spessore", 0.2}, {QString::fromUtf16(u"conducibilità"), 0.0}, {"conduttanza", 0.0}}, QVariant()},
    };
    std::vector<long long> idStrati;
    // Taken by value because the structure key is appended to v, while the list itself is const
    // and is read again for the expected results.
    for (Strato st : strati) {
        st.v.push_back({"ID_struttura_edilizia", s});
        idStrati.push_back(Inserisci("Strati", st.v));
    }
    // The odd spaces belong to the test: the layer below is recognised by this exact description
    // and must receive 36 and 60 as its two permeabilities.
    const QString perlite = QStringLiteral("  a struttura aperta : di perlite e di vermiculite ");
    const long long sp = Inserisci("Strati", {{"ID_struttura_edilizia", s}, {"Descrizione", perlite}});
    // Same description, but permeabilità1 is already 1 and must still be 1 after the run.
    const long long mp = Inserisci("Materiali",
                                   {{"Descrizione", perlite}, {QString::fromUtf16(u"permeabilità1"), 1.0}});
    const long long plast = Inserisci("Strati", {{"ID_struttura_edilizia", s}, {"tipologia", "Materie plastiche"}});
    const long long se1 = Inserisci("StruttureEdilizie", {{"adduttanza_esterna", 25.0}});
    // The first of these structures gets its resistance from the adductance, 1 / 25 = 0.04. This
    // one already has a resistance, which is rounded to three decimals, 0.04321 to 0.043.
    const long long se2 = Inserisci("StruttureEdilizie", {{"resistenza_termica_sup_esterna", 0.04321}});

    const EsitoSchema e = AggiornaStrutturaDatabase(db);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_TRUE(e.aggiornato);
    EXPECT_EQ(e.colonneAggiunte,
              (QStringList{"DatiClimatici.CAP", "DatiClimatici.Istat", "Generatori.TipoCombustibile"}));
    const QStringList dc = ColonneEffettive(db, TabellaEffettiva(db, "DatiClimatici"));
    // Added columns go to the end of the table, so CAP and Istat now follow nascondi, unlike in a
    // new archive where only istat does. Code that reads columns by position would go wrong on a
    // completed archive.
    EXPECT_EQ(dc.mid(131).join(',').toLower(), QStringLiteral("immagine,nascondi,cap,istat"));

    for (size_t i = 0; i < zone.size(); ++i)
        EXPECT_EQ(Valore("SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {ID} = ?", {idZone[i]}).toString(),
                  QString::fromLatin1(zone[i].attesa))
            << zone[i].gg.toString().toStdString();
    for (size_t i = 0; i < combustibili.size(); ++i)
        EXPECT_EQ(Valore("SELECT {TipoCombustibile} FROM {Generatori} WHERE {ID_generatore} = ?", {idGen[i]}).toInt(),
                  combustibili[i].codice)
            << combustibili[i].testo.toString().toStdString();
    for (size_t i = 0; i < strati.size(); ++i) {
        const QVariant r = Valore("SELECT {resistenza_termica} FROM {Strati} WHERE {ID_strato} = ?", {idStrati[i]});
        if (strati[i].resistenza.isNull()) {
            EXPECT_TRUE(r.isNull());
        } else {
            EXPECT_NEAR(r.toDouble(), strati[i].resistenza.toDouble(), 1e-6);
        }
    }
    // The zeros stored in the third layer are themselves turned into NULL, besides giving no
    // resistance.
    EXPECT_TRUE(Valore("SELECT {conducibilità} FROM {Strati} WHERE {ID_strato} = ?", {idStrati[2]}).isNull());
    EXPECT_TRUE(Valore("SELECT {conduttanza} FROM {Strati} WHERE {ID_strato} = ?", {idStrati[2]}).isNull());
    EXPECT_NEAR(Valore("SELECT {permeabilità1} FROM {Strati} WHERE {ID_strato} = ?", {sp}).toDouble(), 36, 1e-6);
    EXPECT_NEAR(Valore("SELECT {permeabilità2} FROM {Strati} WHERE {ID_strato} = ?", {sp}).toDouble(), 60, 1e-6);
    EXPECT_NEAR(Valore("SELECT {permeabilità1} FROM {Strati} WHERE {ID_strato} = ?", {plast}).toDouble(), 6, 1e-6);
    EXPECT_NEAR(Valore("SELECT {permeabilità1} FROM {Materiali} WHERE {ID_materiale} = ?", {mp}).toDouble(), 1, 1e-6);
    EXPECT_NEAR(Valore("SELECT {resistenza_termica_sup_esterna} FROM {StruttureEdilizie} WHERE "
                       "{ID_struttura_edilizia} = ?",
                       {se1})
                    .toDouble(),
                0.04, 1e-6);
    EXPECT_NEAR(Valore("SELECT {resistenza_termica_sup_esterna} FROM {StruttureEdilizie} WHERE "
                       "{ID_struttura_edilizia} = ?",
                       {se2})
                    .toDouble(),
                0.043, 1e-6);

    // Later edits: a fuel code chosen by the user survives the next openings
    // (codes are derived once); a zone that contradicts the degree days does
    // not (the zone is derived at every opening).
    ASSERT_TRUE(
        Esegui(db, ConNomi(db, "UPDATE {DatiClimatici} SET {ZonaClimatica} = 'C' WHERE {ID} = ?"), {idZone[0]}));
    // This row had 600.5 degree days and became B. At 2404 it lies above 2100 and not above 3000,
    // so the next run must move it to E.
    ASSERT_TRUE(Esegui(db, ConNomi(db, "UPDATE {DatiClimatici} SET {GradiGiorno} = 2404 WHERE {ID} = ?"), {idZone[1]}));
    // Row 6 is the pellet generator, whose derived code was 9; 0 contradicts its text, so a second
    // derivation would be visible.
    ASSERT_TRUE(Esegui(db, ConNomi(db, "UPDATE {Generatori} SET {TipoCombustibile} = 0 WHERE {ID_generatore} = ?"),
                       {idGen[6]}));
    const EsitoSchema di_nuovo = AggiornaStrutturaDatabase(db);
    EXPECT_TRUE(di_nuovo.ok);
    // The corrections do run again here, as the zones below show, yet aggiornato stays false: it
    // tells of changes to the structure, not to the data.
    EXPECT_FALSE(di_nuovo.aggiornato);
    EXPECT_TRUE(di_nuovo.erroreCorrezioni.isEmpty()) << di_nuovo.erroreCorrezioni.toStdString();
    EXPECT_EQ(Valore("SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {ID} = ?", {idZone[0]}).toString(), "A");
    EXPECT_EQ(Valore("SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {ID} = ?", {idZone[1]}).toString(), "E");
    EXPECT_EQ(Valore("SELECT {TipoCombustibile} FROM {Generatori} WHERE {ID_generatore} = ?", {idGen[6]}).toInt(), 0);
}

TEST_P(SchemaVecchio, UnArchivioCheHaGiaICodiciDiCombustibileLiTiene)
{
    // Only DatiClimatici lacks columns: the generators' codes are not derived.
    ASSERT_TRUE(Esegui(db, "DROP TABLE " + Nome(db, "Generatori")));
    // The fixture left this table without TipoCombustibile, so it is rebuilt here from the full
    // definition. The archive still counts as old through DatiClimatici and the absent version.
    const TabellaSchema* g = TabellaArchivio("Generatori");
    QStringList defs;
    for (const ColonnaSchema& c : g->colonne)
        defs << Nome(db, c.nome) + ' ' + TipoSql(db, c);
    ASSERT_TRUE(Esegui(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(Nome(db, "Generatori"), defs.join(','))));
    // The text alone would give 9, so a stored 0 shows whether the run derived the code again or
    // mistook 0 for an empty value.
    const long long id = Inserisci("Generatori", {{"Combustibile", "Pellet"}, {"TipoCombustibile", 0}});
    const EsitoSchema e = AggiornaStrutturaDatabase(db);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(Valore("SELECT {TipoCombustibile} FROM {Generatori} WHERE {ID_generatore} = ?", {id}).toInt(), 0);
}

CALDAVIA_SU_OGNI_MOTORE(Schema);
// A parameterised suite runs only where it is instantiated under its own name, so the derived
// fixture needs its own line.
CALDAVIA_SU_OGNI_MOTORE(SchemaVecchio);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
