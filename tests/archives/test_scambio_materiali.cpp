// The materials filter dialog and the exchange of materials and thermal
// bridges (older ".qzm" and ".qzb" files, exchange files), on every engine.
#include "BancoArchivio.h"
#include "RecordFileProva.h"
#include "archives/ScambioMateriali.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <functional>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

using ScambioMateriali = ArchivioProva;

// ------------------------------------------------------------- the filter

// The descriptions of the materials a condition selects, in key order.
QStringList MaterialiTrovati(QSqlDatabase& d, const CondizioneSql& c)
{
    // A fixed order lets the callers compare whole lists: rows come back as they were inserted,
    // provided that the keys grow with each insertion.
    return ArchivioProva::Trovati(d, "Materiali", "Descrizione", "ID_materiale", c);
}

// Each case chooses a column, types a text and confirms; the choice is then turned into a
// condition and run on four rows. The dialog and the building of the condition are thus checked in
// one pass, but as separate steps.
TEST_P(ScambioMateriali, IlFiltroCercaIlTestoScrittoNellaColonnaScelta)
{
    Inserisci("Materiali", {{"tipologia", "Laterizi"}, {"Descrizione", "Blocco d'acqua"}});
    Inserisci("Materiali", {{"tipologia", "Malte"}, {"Descrizione", "Malta al 5%"}});
    Inserisci("Materiali", {{"tipologia", "LATERIZI forati"}, {"Descrizione", "Mattone forato"}});
    // This row leaves the description null. It must stay out of every search by description, even
    // the search for an empty text at the end of the test.
    Inserisci("Materiali", {{"tipologia", "Vari"}}); // no description
    const caldavia::Motore m = MotoreDi(db);
    struct Caso {
        int opzione;
        const char* testo;
        QStringList attesi;
    };
    // The last case would select every row if its quotes were read as SQL; taken as plain text it
    // matches nothing.
    const std::vector<Caso> casi = {
        {frmFiltroMateriali::Tipologia, "lateriz", {"Blocco d'acqua", "Mattone forato"}}, // either case
        {frmFiltroMateriali::Descrizione, "d'acqua", {"Blocco d'acqua"}},
        {frmFiltroMateriali::Descrizione, "%", {"Malta al 5%"}}, // the wildcards are characters
        {frmFiltroMateriali::Descrizione, "_", {}},
        {frmFiltroMateriali::Descrizione, "acqua ", {}},         // the blanks are part of the text
        {frmFiltroMateriali::Descrizione, " forato", {"Mattone forato"}},
        {frmFiltroMateriali::Tipologia, "' OR '1'='1", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        frmFiltroMateriali f;
        // The indices cross: the family option, number 0, goes with box 1, and the description
        // option, number 1, with box 0.
        const QString casella = c.opzione == frmFiltroMateriali::Tipologia ? "Text1(1)" : "Text1(0)";
        EXPECT_FALSE(f["Command1(0)"].abilitato);
        EXPECT_FALSE(f["Text1(0)"].abilitato);
        EXPECT_FALSE(f["Text1(1)"].abilitato);
        f.Clic(ModelloDialogo::NomeIndice("Option1", c.opzione));
        // Choosing an option opens its own box and leaves the other closed, so at this point just
        // one of them can be typed in.
        EXPECT_TRUE(f[casella].abilitato);
        EXPECT_FALSE(f[c.opzione == frmFiltroMateriali::Tipologia ? "Text1(0)" : "Text1(1)"].abilitato);
        f.Digita(casella, "   ");
        EXPECT_FALSE(f["Command1(0)"].abilitato); // blanks are no text
        f.Digita(casella, QString::fromUtf8(c.testo));
        ASSERT_TRUE(f["Command1(0)"].abilitato);
        f.Clic("Command1(0)");
        ASSERT_TRUE(f.Chiuso());
        EXPECT_EQ(f.Risposta(), "ok");
        ASSERT_TRUE(f.Scelta().has_value());
        // Blanks alone do not enable Ok, but blanks around a text are kept as typed. This is why
        // "acqua " finds nothing while " forato" finds the brick.
        EXPECT_EQ(f.Scelta()->testo, QString::fromUtf8(c.testo));
        // The dialog knows nothing of the engine; it hands over a column and a text, and the
        // engine comes in here.
        const CondizioneSql cond = CondizioneFiltroMateriali(m, *f.Scelta());
        // Texts of one or two characters are skipped, because "%" or "_" may well occur in the
        // statement for reasons of its own.
        if (QString::fromUtf8(c.testo).trimmed().size() > 2) { // the text is bound, never in the statement
            EXPECT_FALSE(cond.sql.contains(QString::fromUtf8(c.testo).trimmed())) << cond.sql.toStdString();
        }
        EXPECT_EQ(MaterialiTrovati(db, cond), c.attesi);
    }

    // The box of the option not chosen enables Ok too: the text searched is
    // then the empty one of the chosen box, which every description holds.
    frmFiltroMateriali f;
    // The family option is chosen and filled first, so that its box still holds "Laterizi" when
    // the choice moves to the description.
    f.Clic("Option1(0)");
    f.Digita("Text1(1)", "Laterizi");
    f.Clic("Option1(1)");
    EXPECT_FALSE(f["Command1(0)"].abilitato); // until a box changes
    EXPECT_FALSE(f["Text1(1)"].abilitato);
    // Two changes are needed: the first makes the box differ, the second empties it again. The
    // change itself enables Ok, because the other box still holds a text.
    f.Modifica("Text1(0)", "x");
    f.Modifica("Text1(0)", "");
    ASSERT_TRUE(f["Command1(0)"].abilitato);
    f.Clic("Command1(0)");
    ASSERT_TRUE(f.Scelta().has_value());
    // Column and text both come from the option chosen last; the "Laterizi" left in the other box
    // must not leak into the search.
    EXPECT_EQ(f.Scelta()->colonna, "Descrizione");
    EXPECT_EQ(f.Scelta()->testo, "");
    // Three of the four rows are found: the empty text is contained in every description, but a
    // null one does not match.
    EXPECT_EQ(MaterialiTrovati(db, CondizioneFiltroMateriali(m, *f.Scelta())),
              QStringList({"Blocco d'acqua", "Malta al 5%", "Mattone forato"}));
}

// A plain TEST is enough here, since the dialog is examined without opening a database and one run
// serves for every engine.
TEST(FiltroMateriali, AnnullaOLaChiusuraNonChiedonoFiltri)
{
    // Both ways of leaving go through the same checks below, so that the close box cannot come to
    // mean something different from Annulla.
    const std::vector<std::function<void(frmFiltroMateriali&)>> chiusure = {
        [](frmFiltroMateriali& f) { f.Clic("Command1(1)"); }, // Annulla, and Esc
        [](frmFiltroMateriali& f) { f.Chiusura(); },         // the close box
    };
    for (const auto& chiudi : chiusure) {
        frmFiltroMateriali f;
        // Option and text are made valid before leaving. Otherwise the absent choice could be due
        // to an incomplete dialog.
        f.Clic("Option1(0)");
        f.Digita("Text1(1)", "Laterizi");
        chiudi(f);
        EXPECT_TRUE(f.Chiuso());
        EXPECT_EQ(f.Risposta(), "");
        EXPECT_FALSE(f.Scelta().has_value());
    }
    // The family takes 50 characters at most.
    frmFiltroMateriali f;
    f.Clic("Option1(0)");
    // Sixty characters are typed and the first fifty are kept; the excess is cut off, and Ok still
    // works.
    f.Digita("Text1(1)", QString(60, 'a'));
    f.Clic("Command1(0)");
    ASSERT_TRUE(f.Scelta().has_value());
    EXPECT_EQ(f.Scelta()->colonna, "tipologia");
    EXPECT_EQ(f.Scelta()->testo, QString(50, 'a'));
}

// ------------------------------------------------------ the older files

// A material: its description, family, conductivity and conductance; the
// other numbers follow the density.
RecordFile Materiale(const QByteArray& descrizione, const QByteArray& tipologia, float conducibilita,
                     float conduttanza, float densita = 1800)
{
    // The fields follow one another without gaps: the use letter at 0, the description from 1 to
    // 100, the family from 101 to 125, then eight numbers of four bytes from 126 to 157. Testo and
    // Numero can be chained.
    RecordFile r(LunghezzaRecordQzm);
    r.Testo(0, "S").Testo(1, descrizione).Testo(101, tipologia).Numero(126, densita);
    // Deriving these two from the density keeps them distinct: 1800 gives 18 and 1.8, so exchanged
    // columns would be noticed.
    r.Numero(130, densita / 100).Numero(134, densita / 1000).Numero(138, conducibilita);
    r.Numero(142, 0.84f).Numero(146, 9).Numero(150, 5).Numero(154, conduttanza);
    return r;
}

// The brick has a conductivity and no conductance, the plaster the reverse. Together they show
// that a zero in the file becomes a null in the archive, whichever of the two it is.
TEST_P(ScambioMateriali, UnFileQzmAggiungeUnMaterialePerOgniRecordConDescrizione)
{
    // The second record has its use letter set to "S" like the others, and it is skipped all the
    // same: here the description decides, not the letter. The ending is in capitals to cover that
    // case too.
    const QString p = ScriviRecord(dir.filePath("archivio.QZM"),
                                 {Materiale("Mattone pieno", "Laterizi", 0.72f, 0),
                                  Materiale("", "Senza nome", 1, 1),
                                  Materiale("  Intonaco di calce \xE0 grassello", "", 0, 2.5f, 1600)});
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaMateriali(Stato(), sbStatusBar(), db, p), 2);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 2");
    // The application state holds the same count as the returned value and the status bar; the
    // three must agree.
    EXPECT_EQ(Stato().RecordImportati, 2);
    EXPECT_TRUE(messaggi.messaggi.empty());
    ASSERT_EQ(Conta("Materiali"), 2);
    // The column name is filled in at each use, while the description picks out the row.
    const QString mattone = "SELECT {%1} FROM {Materiali} WHERE {Descrizione} = 'Mattone pieno'";
    // The names are kept as UTF-16 because most of them have accented letters, and they are
    // converted only when the query is put together.
    struct Colonna {
        const char16_t* nome;
        double valore;
    };
    for (const Colonna& c : std::vector<Colonna>{{u"densità", 1800},
                                                 {u"permeabilità1", 18},
                                                 {u"permeabilità2", 1.8},
                                                 {u"conducibilità", 0.72f},
                                                 {u"capacità_termica", 0.84f},
                                                 {u"resistenza_vapore", 9},
                                                 {u"maggiorazione", 5}})
        EXPECT_FLOAT_EQ(Valore(mattone.arg(QString::fromUtf16(c.nome))).toFloat(), float(c.valore))
            << QString::fromUtf16(c.nome).toStdString();
    EXPECT_EQ(Valore(mattone.arg("tipologia")).toString(), "Laterizi");
    // The brick's conductance is 0 in the file and must arrive as null, not as a number that
    // calculations could take for a real value.
    EXPECT_TRUE(Valore(mattone.arg("conduttanza")).isNull());
    // Windows-1252 text, its blanks trimmed at both ends; an empty family.
    const QString intonaco = QString::fromUtf8("Intonaco di calce à grassello");
    const QString calce = "SELECT {%1} FROM {Materiali} WHERE {Descrizione} = ?";
    EXPECT_TRUE(Valore(calce.arg(QString::fromUtf16(u"conducibilità")), {intonaco}).isNull());
    EXPECT_FLOAT_EQ(Valore(calce.arg("conduttanza"), {intonaco}).toFloat(), 2.5f);
    EXPECT_EQ(Valore(calce.arg("tipologia"), {intonaco}).toString(), "");
    EXPECT_EQ(Valore(calce.arg("nascondi"), {intonaco}).toInt(), 0);

    // A second import adds the same materials again.
    EXPECT_EQ(ImportaTabellaMateriali(Stato(), sbStatusBar(), db, p), 2);
    // Nothing is matched against the materials already there: two plus two gives four.
    EXPECT_EQ(Conta("Materiali"), 4);
}

TEST_P(ScambioMateriali, UnFileQzbDaAiPontiTermiciLaTipologiaTrattino)
{
    RecordFile r(LunghezzaRecordQzb);
    // Byte 0 is not written here and the record is still imported, so a bridge does not need the
    // "S" of a climate record. The "ABC" at 101 is there to be ignored.
    r.Testo(1, "Angolo fra pareti esterne").Testo(101, "ABC");
    // The names stand in the order of the numbers in the file, from offset 104 for the first to
    // 140 for the tenth, which is not the order in which one might list the geometry.
    const char* colonne[] = {"R_parete1", "R_parete2", "s1", "s2", "l1", "l2", "trasm_lin", "A", "cond_met", "spes_met"};
    // The values run from 0.5 to 9.5, all different and exact in binary, so any exchange between
    // two columns gives a wrong result.
    for (int i = 0; i < 10; ++i)
        r.Numero(104 + 4 * i, 0.5f + float(i));
    const QString p = ScriviRecord(dir.filePath("ponti.qzb"), {r, RecordFile(LunghezzaRecordQzb)});
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaPontiTermici(Stato(), sbStatusBar(), db, p), 1); // the second record has no description
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 1");
    EXPECT_TRUE(messaggi.messaggi.empty());
    ASSERT_EQ(Conta("PontiTermici"), 1);
    // The family stored is a dash whatever the file has at 101.
    EXPECT_EQ(Valore("SELECT {tipologia} FROM {PontiTermici}").toString(), "-");
    EXPECT_EQ(Valore("SELECT {Descrizione} FROM {PontiTermici}").toString(), "Angolo fra pareti esterne");
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(Valore(QStringLiteral("SELECT {%1} FROM {PontiTermici}").arg(colonne[i])).toFloat(),
                        0.5f + float(i))
            << colonne[i];
}

// Each window looks at the last three letters of the name, ignoring case and needing no dot. The
// contents are valid records in every case, so a zero comes from the name.
TEST_P(ScambioMateriali, OgniFinestraLeggeIlSuoFileVecchioDalleUltimeTreLettere)
{
    const QByteArray materiale = Materiale("Sughero", "Isolanti", 0.04f, 0).byte;
    RecordFile ponte(LunghezzaRecordQzb);
    ponte.Testo(1, "Balcone");
    struct Caso {
        bool materiali;      // the window: materials, or bridges
        const char* nome;
        QByteArray contenuto;
        int attesi;
    };
    const std::vector<Caso> casi = {
        {true, "a.qzm", materiale, 1},
        {true, "a.Qzm", materiale, 1},
        {true, "senzapuntoqzm", materiale, 1}, // no dot needed
        {true, "a.qzb", ponte.byte, 0},         // the bridges' file in the materials' window
        {true, "a.qzd", materiale, 0},
        {false, "b.QZB", ponte.byte, 1},
        {false, "b.qzm", materiale, 0},
        {false, "b.txt", ponte.byte, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile f(dir.filePath(c.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenuto);
        // The file is closed before the import opens it by name, so that the buffered bytes are on
        // disk.
        f.close();
        CatturaMessaggi messaggi;
        // The tables keep the rows of earlier cases, so the growth is measured: the third case
        // starts from 2 and ends at 3. Adding up both tables also reveals a row stored in the
        // wrong one when none is expected.
        const long long prima = Conta("Materiali") + Conta("PontiTermici");
        const int importati = c.materiali ? ImportaTabellaMateriali(Stato(), sbStatusBar(), db, f.fileName())
                                          : ImportaTabellaPontiTermici(Stato(), sbStatusBar(), db, f.fileName());
        EXPECT_EQ(importati, c.attesi);
        EXPECT_EQ(Conta("Materiali") + Conta("PontiTermici") - prima, c.attesi);
        EXPECT_EQ(sbStatusBar().Testo(1),
                  QStringLiteral("Importazione dati terminata. Numero record importati: %1").arg(c.attesi));
        // A file meant for the other window, or with an unknown ending, is passed over in silence;
        // the count of zero in the status bar is the only sign.
        EXPECT_TRUE(messaggi.messaggi.empty());
    }
}

TEST_P(ScambioMateriali, UnaRigaRifiutataNonSiContaEVieneNominata)
{
    // The refusal is written once for SQLite and once as a PostgreSQL function body, with the same
    // text in both, because the message is searched for that text below.
    Trigger("CREATE TRIGGER rifiuta BEFORE INSERT ON Materiali WHEN NEW.Descrizione = 'Rifiutato' "
            "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END",
            "IF NEW.descrizione = 'Rifiutato' THEN RAISE EXCEPTION 'riga rifiutata'; END IF; RETURN NEW;", "Materiali",
            "BEFORE INSERT");
    // The refused record comes first, so the import has to carry on after an error with nothing
    // stored yet.
    const QString p = ScriviRecord(dir.filePath("rifiuti.qzm"),
                                 {Materiale("Rifiutato", "Vari", 1, 0), Materiale("Accettato", "Vari", 1, 0)});
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaMateriali(Stato(), sbStatusBar(), db, p), 1);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 1");
    // The state counts stored rows, not the records read, which were two.
    EXPECT_EQ(Stato().RecordImportati, 1);
    EXPECT_EQ(Valore("SELECT {Descrizione} FROM {Materiali}").toString(), "Accettato");
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const QString& testo = messaggi.messaggi[0].testo;
    EXPECT_TRUE(testo.startsWith("Attenzione! 1 record del file")) << testo.toStdString();
    // The position counts from 1 in the file, so the user can find the record, and the database's
    // own text follows as the reason.
    EXPECT_TRUE(testo.contains("record 1 (Rifiutato)")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("riga rifiutata")) << testo.toStdString();
}

TEST_P(ScambioMateriali, UnUltimoRecordIncompletoVieneSegnalatoENonImportato)
{
    // The cut at 100 bytes falls inside the description field, after the name. If the piece were
    // imported it would therefore be recognisable as "Troncato".
    const QString p = ScriviRecord(dir.filePath("corto.qzm"),
                                 {Materiale("Primo", "Vari", 1, 0), Materiale("Secondo", "Vari", 1, 0)},
                                 Materiale("Troncato", "Vari", 1, 0).byte.left(100));
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaMateriali(Stato(), sbStatusBar(), db, p), 2);
    EXPECT_EQ(Conta("Materiali"), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM {Materiali} WHERE {Descrizione} = 'Troncato'").toInt(), 0);
    // The tail is reported with the number of bytes left over, and the two whole records before it
    // stay imported.
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains(QString::fromUtf8("è incompleto (100 byte)")))
        << messaggi.messaggi[0].testo.toStdString();
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains("corto.qzm"));
}

TEST_P(ScambioMateriali, UnFileCheNonSiLeggeFiniscaLImportazioneConUnMessaggio)
{
    // A file that is not there, and one whose first read fails (the memory
    // of this process at address 0, which is never mapped).
    const QString illeggibile = dir.filePath("memoria.qzb");
    // The link supplies the ending that the bridges' window requires, while its target is a Linux
    // special file. Opening it can succeed where reading fails, which a missing file cannot show.
    ASSERT_TRUE(QFile::link("/proc/self/mem", illeggibile));
    for (const QString& p : {dir.filePath("manca.qzm"), illeggibile}) {
        SCOPED_TRACE(p.toStdString());
        CatturaMessaggi messaggi;
        // The ending picks the window, so each file gets past the check of the name and fails on
        // the file itself.
        const int importati = p.endsWith("qzm") ? ImportaTabellaMateriali(Stato(), sbStatusBar(), db, p)
                                                : ImportaTabellaPontiTermici(Stato(), sbStatusBar(), db, p);
        EXPECT_EQ(importati, 0);
        EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 0");
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        // The message must carry the full path and the wording for nothing imported; the reason
        // after the colon depends on the system and is not compared.
        EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith(
            QStringLiteral("Attenzione! Il file \"%1\" non è stato importato: ").arg(p)))
            << messaggi.messaggi[0].testo.toStdString();
    }
}

// The warning is built from a path and a result alone, so results are made up by hand here,
// including ones that are hard to provoke with real files.
TEST(AvvisoImportazione, DiceCosaNonEAndatoEQuantiRecordSonoRestati)
{
    struct Caso {
        EsitoImportazione esito;
        QStringList attesi; // parts of the warning; none: no warning
    };
    // The arguments follow the order of the table below: rows stored, file error, refused records,
    // bytes left over, and whether the file is in use.
    const auto esito = [](int record, QString errore, QStringList rifiutati, int coda, bool occupato = false) {
        EsitoImportazione e;
        e.risultato = 0;
        e.record = record;
        e.erroreFile = std::move(errore);
        e.rifiutati = std::move(rifiutati);
        e.codaIncompleta = coda;
        e.occupato = occupato;
        return e;
    };
    // The same file error reads differently depending on the rows stored: with 0 the file was not
    // imported, with 12 the import was interrupted and the count is given. Refusals and an
    // incomplete tail can appear together in one warning.
    const std::vector<Caso> casi = {
        {esito(12, "", {}, 0), {}},
        {esito(0, "Input/output error", {}, 0), {"non è stato importato: Input/output error."}},
        // Read no further, with the rows before it stored.
        {esito(12, "Input/output error", {}, 0),
         {"si è interrotta (Input/output error)", "Numero record importati: 12."}},
        {esito(3, "", {"record 2 (Gesso): rifiutato"}, 57),
         {"1 record del file", "record 2 (Gesso): rifiutato", "è incompleto (57 byte)"}},
        {esito(3, "", {}, 0, true), {"in uso da un altro programma"}},
    };
    for (const Caso& c : casi) {
        const QString avviso = AvvisoImportazione("/dati/a.qzm", c.esito);
        // No expected parts means that the warning must be empty: a complete import says nothing.
        EXPECT_EQ(avviso.isEmpty(), c.attesi.isEmpty()) << avviso.toStdString();
        for (const QString& parte : c.attesi)
            EXPECT_TRUE(avviso.contains(parte)) << avviso.toStdString() << " / " << parte.toStdString();
        if (!avviso.isEmpty()) {
            EXPECT_TRUE(avviso.startsWith("Attenzione!") && avviso.contains("\"/dati/a.qzm\""));
        }
    }
}

// ------------------------------------------------------------ export

TEST_P(ScambioMateriali, UnMaterialeEsportatoTornaUgualeInUnArchivioVuoto)
{
    const QStringList colonne = {"tipologia",
                                 "Descrizione",
                                 QString::fromUtf16(u"densità"),
                                 QString::fromUtf16(u"permeabilità1"),
                                 QString::fromUtf16(u"permeabilità2"),
                                 QString::fromUtf16(u"conducibilità"),
                                 QString::fromUtf16(u"capacità_termica"),
                                 "resistenza_vapore",
                                 "maggiorazione",
                                 "conduttanza",
                                 "nascondi"};
    // Another material is stored first, so the one exported is not the first row and the export
    // has to select it by its key.
    Inserisci("Materiali", {{"tipologia", "Vari"}, {"Descrizione", "un altro"}});
    // The description has the characters that XML must escape, plus an apostrophe. Numbers such as
    // 0.1f and 1.7e-4f have no exact decimal of few digits, so writing them too short would change
    // them, and the null must stay apart from a zero.
    const long long id = Inserisci("Materiali", {{colonne[0], "Isolanti"},
                                                 {colonne[1], "Lana di roccia \"100%\" <densa> & d'acciaio"},
                                                 {colonne[2], 0.1f},
                                                 {colonne[3], 1.7e-4f},
                                                 {colonne[4], 123456.7f},
                                                 {colonne[5], 0.035f},
                                                 {colonne[6], 1.03f},
                                                 {colonne[7], 1.0f},
                                                 {colonne[8], 10.0f},
                                                 {colonne[9], NullNumero()},
                                                 {colonne[10], 0}});
    const QString p = dir.filePath("materiale.xml");
    EsportaRecordArchivio(Stato(), sbStatusBar(), p, "Materiali", 0); // no record shown: nothing is written
    EXPECT_FALSE(QFile::exists(p));
    EsportaRecordArchivio(Stato(), sbStatusBar(), p, "Materiali", int32_t(id));
    ASSERT_TRUE(QFile::exists(p));

    // The import goes into a second, empty archive, so whatever is found there can have come only
    // from the file.
    QSqlDatabase vuoto = AltroArchivio("vuoto");
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaMateriali(Stato(), sbStatusBar(), vuoto, p), 1);
    EXPECT_TRUE(messaggi.messaggi.empty());
    ASSERT_EQ(Conta(vuoto, "Materiali"), 1);
    for (const QString& c : colonne) {
        // The source holds two materials and needs the key; the copy holds one, and its key may
        // differ from the original.
        const QVariant prima = Valore(QStringLiteral("SELECT {%1} FROM {Materiali} WHERE {ID_materiale} = ?").arg(c),
                                      {id});
        const QVariant dopo = Valore(vuoto, QStringLiteral("SELECT {%1} FROM {Materiali}").arg(c));
        // Nulls are compared separately, because a null converts to 0 and would pass the numeric
        // comparison as an equal value.
        EXPECT_EQ(prima.isNull(), dopo.isNull()) << c.toStdString();
        if (c == "tipologia" || c == "Descrizione") {
            EXPECT_EQ(prima.toString(), dopo.toString()) << c.toStdString();
        } else {
            // The comparison is exact, without the tolerance of EXPECT_FLOAT_EQ: the number must
            // come back as the very same single.
            EXPECT_EQ(prima.toFloat(), dopo.toFloat()) << c.toStdString();
        }
    }
    // Qt wants no QSqlDatabase object left on a connection when it is removed, so the handle is
    // emptied before the close.
    vuoto = QSqlDatabase();
    ChiudiConnessione("vuoto");
}

// A bridge's geometry, which only the imports fill, travels with it through
// an exchange file.
TEST_P(ScambioMateriali, UnPonteEsportatoTornaConLaSuaGeometria)
{
    const QStringList colonne = {"trasm_lin", "R_parete1", "R_parete2", "s1", "s2", "l1", "l2", "A", "cond_met",
                                 "spes_met"};
    Valori v{{"tipologia", "Angolo"}, {"Descrizione", "Parete-parete"}};
    // Ten distinct values, 0.5 to 9.5, tie each column to its own number, so a column dropped or
    // exchanged on the way is noticed.
    for (int i = 0; i < colonne.size(); ++i)
        v.push_back({colonne[i], 0.5f + float(i)});
    const long long id = Inserisci("PontiTermici", v);
    const QString p = dir.filePath("ponte.xml");
    EsportaRecordArchivio(Stato(), sbStatusBar(), p, "PontiTermici", int32_t(id));
    QSqlDatabase vuoto = AltroArchivio("vuoto");
    CatturaMessaggi messaggi;
    // The bridges' window takes an exchange file as well as its own older format, and one record
    // comes back.
    EXPECT_EQ(ImportaTabellaPontiTermici(Stato(), sbStatusBar(), vuoto, p), 1);
    for (int i = 0; i < colonne.size(); ++i)
        EXPECT_FLOAT_EQ(Valore(vuoto, QStringLiteral("SELECT {%1} FROM {PontiTermici}").arg(colonne[i])).toFloat(),
                        0.5f + float(i))
            << colonne[i].toStdString();
    // The handle is released first here too, before the connection is closed under its name.
    vuoto = QSqlDatabase();
    ChiudiConnessione("vuoto");
}

// The suite named here must be the one used by the TEST_P cases; the two plain TEST cases do not
// depend on it.
CALDAVIA_SU_OGNI_MOTORE(ScambioMateriali);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
