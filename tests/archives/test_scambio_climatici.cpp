// The climate archive's filter dialog and the import of legacy ".qzd" climate
// files, on every engine.
#include "BancoArchivio.h"
#include "RecordFileProva.h"
#include "archives/Localita.h"
#include "archives/ScambioDatiClimatici.h"
#include "archives/ScambioXml.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <limits>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

using ScambioClimatici = ArchivioProva;

// Each case drives a fresh dialog through one option, one list row or typed text, presses Ok and
// runs the returned condition against the four rows below, so both the enabling of the controls
// and the selection itself are checked.
TEST_P(ScambioClimatici, IlFiltroRestituisceUnaCondizioneConIValoriLegati)
{
    Inserisci("DatiClimatici", {{"Comune", "Torino"}, {"Provincia", "TO"}, {"regione", "Piemonte"}, {"Capoluogo", 1}});
    Inserisci("DatiClimatici", {{"Comune", "Ivrea"}, {"Provincia", "TO"}, {"regione", "Piemonte"}});
    Inserisci("DatiClimatici", {{"Comune", "Cassano d'Adda"}, {"Provincia", "MI"}, {"regione", "Lombardia"}});
    Inserisci("DatiClimatici", {{"Comune", "Agrigento"}, {"Provincia", "AG"}, {"regione", "Sicilia"}, {"Capoluogo", 1}});
    // The dialog receives the engine of the open connection, because the condition it returns is
    // then run on that same connection.
    const caldavia::Motore m = MotoreDi(db);
    struct Caso {
        int opzione;
        int voce;            // row of the option's list, -1 none
        const char* testo;   // for "Comune"
        QStringList attesi;
    };
    // The rows are looked up by name because their position depends on the lists' contents. A name
    // not found gives -1, which means no pick in the table below, and the case would then fail on
    // its expected places.
    const QStringList regioni = RegioniArchivio(), province = ProvinceArchivio();
    const std::vector<Caso> casi = {
        {frmFiltroDatiCli::Regione, int(regioni.indexOf("Piemonte")), "", {"Torino", "Ivrea"}},
        {frmFiltroDatiCli::Regione, -1, "", {}},                 // no region picked: an empty name
        {frmFiltroDatiCli::Provincia, -1, "", {"Agrigento"}},     // the first code, selected at load
        {frmFiltroDatiCli::Provincia, int(province.indexOf("TO")), "", {"Torino", "Ivrea"}},
        {frmFiltroDatiCli::Capoluoghi, -1, "", {"Torino", "Agrigento"}},
        {frmFiltroDatiCli::Comune, -1, "d'Adda", {"Cassano d'Adda"}},
        {frmFiltroDatiCli::Comune, -1, "TO", {"Torino", "Agrigento"}}, // anywhere in the name, either case
        {frmFiltroDatiCli::Comune, -1, "%", {}},                  // the wildcard is a character
        {frmFiltroDatiCli::Comune, -1, "_", {}},
    };
    // A dialog closes once it is confirmed, so every case needs its own instance, and each starts
    // again from the initial state.
    for (const Caso& c : casi) {
        frmFiltroDatiCli f(m);
        // Nothing is chosen at opening: Ok and the two inputs checked here stay disabled until an
        // option is clicked.
        EXPECT_FALSE(f["Command1(0)"].abilitato);
        EXPECT_FALSE(f["Combo4"].abilitato);
        EXPECT_FALSE(f["Text1(0)"].abilitato);
        f.Clic(ModelloDialogo::NomeIndice("Option1", c.opzione));
        // With -1 the list stays as the click on the option left it. That is how the empty region
        // and the preselected first province code are reached.
        if (c.voce >= 0)
            f.Scelta(c.opzione == frmFiltroDatiCli::Regione ? "Combo4" : "Combo1", c.voce);
        // The town option asks for more than the click: Ok must stay disabled with an empty box
        // and with blanks alone, and it comes on with the first real text, even a lone "%" or "_".
        if (c.opzione == frmFiltroDatiCli::Comune) {
            EXPECT_FALSE(f["Command1(0)"].abilitato); // not while the text is empty
            f.Digita("Text1(0)", "   ");
            EXPECT_FALSE(f["Command1(0)"].abilitato);
            f.Digita("Text1(0)", QString::fromUtf8(c.testo));
        }
        // This holds for a region option with no region picked too. Ok closes the dialog with a
        // condition that finds nothing, instead of being refused.
        EXPECT_TRUE(f["Command1(0)"].abilitato);
        f.Clic("Command1(0)");
        ASSERT_TRUE(f.Chiuso());
        ASSERT_TRUE(f.Condizione().has_value());
        // The two words come from the cases that type "d'Adda" and pick "Piemonte". Finding either
        // in the statement would mean that the value was pasted into the SQL.
        EXPECT_FALSE(f.Condizione()->sql.contains("Adda") || f.Condizione()->sql.contains("Piemonte"))
            << f.Condizione()->sql.toStdString(); // the values are bound
        // The comparison is sensitive to order, and the expected names stand in the order of
        // insertion. "TO" finds Torino at its start and Agrigento at its end.
        EXPECT_EQ(ArchivioProva::ComuniTrovati(db, *f.Condizione()), c.attesi) << c.opzione << " " << c.testo;
    }
    // An option is clicked before Annulla, so the empty answer and the absent condition come from
    // cancelling and not from a dialog left untouched.
    frmFiltroDatiCli annulla(m);
    annulla.Clic("Option1(2)");
    annulla.Clic("Command1(1)");
    EXPECT_EQ(annulla.Risposta(), "");
    EXPECT_FALSE(annulla.Condizione().has_value());
}

// Builds one record by writing each field at its byte offset. Calls in this file vary the use
// letter, the name and the altitude; the other fields are constant, so a caller that needs another
// value overwrites it afterwards at the same offset.
RecordFile Comune(const char* uso, const QByteArray& nome, float altitudine)
{
    RecordFile r(LunghezzaRecordQzd);
    r.Testo(0, uso);
    // The name has bytes 1 to 50, since the altitude begins at 51. A longer name would run into
    // the numbers.
    r.Testo(1, nome);
    r.Numero(51, altitudine);
    r.Numero(55, 2404);   // degree days
    r.Numero(59, 183);    // heating period
    r.Numero(63, 45.28f); // latitude
    r.Numero(67, 7.41f);
    r.Testo(71, "E");
    r.Numero(72, 1.5f);
    // Month 1 lands at offset 83 and month 12 at 127. The slot at 79, month 0, is not written
    // here.
    for (int m = 1; m <= 12; ++m)
        r.Numero(79 + 4 * m, float(m));
    // Each row spans 13 numbers, 52 bytes, with slot 0 unwritten. Row 1 of January is at 187 and
    // row 7 of December at 543, just before the next field at 547. The value tells its origin: 203
    // is row 2, March.
    for (int riga = 1; riga <= 7; ++riga)
        for (int m = 1; m <= 12; ++m)
            r.Numero(131 + 4 * (m + 13 * riga), float(riga * 100 + m));
    r.Numero(547, -5.5f);
    // The remaining bytes get a value that no check expects, so a field read from beyond its place
    // would show up as 999.
    for (int o = 551; o < LunghezzaRecordQzd; o += 4)
        r.Numero(o, 999);
    return r;
}

// The path is the same at every call with the same folder, so a test must finish importing one
// file before it writes the next. The tail goes after the last whole record.
QString ScriviFile(const QString& cartella, const std::vector<RecordFile>& record, const QByteArray& coda = {})
{
    return ScriviRecord(cartella + "/archivio.qzd", record, coda);
}

TEST_P(ScambioClimatici, UnFileQzdAggiungeUnaRigaPerOgniRecordInUso)
{
    {
        // Three records, the second free.
        const QString tre = ScriviFile(dir.path(), {Comune("S", "Uno", 1), Comune("N", "Due", 2), Comune("S", "Tre", 3)});
        CatturaMessaggi messaggi;
        EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, tre, std::nullopt), 2);
        EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 2");
        EXPECT_TRUE(messaggi.messaggi.empty());
        EXPECT_EQ(Conta("DatiClimatici"), 2);
        // The table is emptied so that the counts of the larger file below start again from zero.
        ASSERT_TRUE(Esegui(db, ConNomi(db, "DELETE FROM {DatiClimatici}")));
    }
    // Fifty characters fill the name field completely, leaving no padding or terminator before the
    // altitude.
    const QByteArray lungo(50, 'X');
    // Of the six records four count: "N" marks a free one and the lowercase "s" is not accepted as
    // in use. The altitudes 356, 10, 34 and 35 differ, so they serve below as keys to the stored
    // rows.
    const QString p = ScriviFile(dir.path(), {Comune("S", "Sant'Ambrogio di Torino", 356), Comune("N", "Libero", 1),
                                              Comune("S", lungo, 10), Comune("s", "Minuscolo", 1),
                                              Comune("S", "Forl\xEC  ", 34), [] {
                                                  RecordFile r = Comune("S", "Zona A", 35);
                                                  r.Testo(71, "A"); // a letter the degree days do not give
                                                  return r;
                                              }()},
                                 QByteArray(100, 'S'));
    CatturaMessaggi messaggi;
    // The 100 bytes after the last record are too few for another one. Though they begin with "S"
    // they add nothing to the count, and no message is raised for them.
    EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, p, std::nullopt), 4);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 4");
    EXPECT_TRUE(messaggi.messaggi.empty());
    ASSERT_EQ(Conta("DatiClimatici"), 4);
    // The climatic zone follows the degree days, as in every stored row.
    EXPECT_EQ(Valore("SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {Altitudine} = 35").toString(), "E");
    // Windows-1252 text, its padding trimmed.
    EXPECT_EQ(Valore("SELECT {Comune} FROM {DatiClimatici} WHERE {Altitudine} = 34").toString(),
              QString::fromUtf8("Forlì"));
    // The lowest key belongs to the first record of the file, so the rows are stored in file
    // order. The apostrophe in the name must survive the insertion.
    EXPECT_EQ(Valore("SELECT {Comune} FROM {DatiClimatici} ORDER BY {ID}").toString(), "Sant'Ambrogio di Torino");
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM {DatiClimatici} WHERE {Comune} = ?", {QString(lungo)}).toInt(), 1);
    struct Colonna {
        const char* nome;
        double valore;
    };
    // Each month column is checked with a different month and row, so a shift in either index
    // gives a wrong number: row 4 of July must be 407. Both sides are compared as single
    // precision, since 45.28 and 7.41 have no exact binary form.
    for (const Colonna& c : std::vector<Colonna>{{"Altitudine", 356},
                                                 {"GradiGiorno", 2404},
                                                 {"PeriodoRiscaldamento", 183},
                                                 {"Latitudine", 45.28f},
                                                 {"Longitudine", 7.41f},
                                                 {"VelocitaVento", 1.5},
                                                 {"TemperaturaEsterna", -5.5},
                                                 {"Te_gen", 1},
                                                 {"Te_dic", 12},
                                                 {"Irr_dif_gen", 101},  // file row 1: diffuse
                                                 {"Irr_dir_mar", 203},  // row 2: direct
                                                 {"Irr_S_giu", 306},
                                                 {"Irr_SO-SE_lug", 407},
                                                 {"Irr_E-O_ago", 508},
                                                 {"Irr_NO-NE_set", 609},
                                                 {"Irr_N_dic", 712}})
        EXPECT_FLOAT_EQ(Valore(QStringLiteral("SELECT {%1} FROM {DatiClimatici} WHERE {Altitudine} = 356").arg(c.nome))
                            .toFloat(),
                        float(c.valore))
            << c.nome;
    EXPECT_EQ(Valore("SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {Altitudine} = 356").toString(), "E");
    // The file names no province: a municipality of the program's data file
    // has its own, any other place keeps the table's defaults.
    EXPECT_EQ(Valore("SELECT {Provincia} FROM {DatiClimatici} WHERE {Altitudine} = 356").toString(), "TO");
    EXPECT_EQ(Valore("SELECT {regione} FROM {DatiClimatici} WHERE {Altitudine} = 356").toString(), "Piemonte");
    EXPECT_TRUE(Valore("SELECT {Provincia} FROM {DatiClimatici} WHERE {Altitudine} = 35").isNull());
    EXPECT_TRUE(Valore("SELECT {regione} FROM {DatiClimatici} WHERE {Altitudine} = 35").isNull());
    // A null would not satisfy this comparison, so the four imported rows must hold an explicit 0.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM {DatiClimatici} WHERE {nascondi} = 0").toInt(), 4);

    // A second import adds the same municipalities again.
    EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, p, std::nullopt), 4);
    // Nothing is matched against the stored rows: four plus four gives eight.
    EXPECT_EQ(Conta("DatiClimatici"), 8);
}

TEST_P(ScambioClimatici, UnFileQzdContaSoloLeRigheMemorizzateEDiceQualiSonoRifiutate)
{
    // The same refusal is given in two dialects: a whole SQLite statement, and the body of a
    // PostgreSQL trigger function. The unquoted column name is lowercase in the second, as
    // PostgreSQL folds it.
    Trigger("CREATE TRIGGER rifiuta BEFORE INSERT ON DatiClimatici WHEN NEW.Comune = 'Rifiutato' "
            "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END",
            "IF NEW.comune = 'Rifiutato' THEN RAISE EXCEPTION 'riga rifiutata'; END IF; RETURN NEW;", "DatiClimatici",
            "BEFORE INSERT");
    // The refused record stands between two good ones, so that storing "Terzo" proves the import
    // goes on after a database error.
    const QString p = ScriviFile(dir.path(), {Comune("S", "Primo", 1), Comune("S", "Rifiutato", 2), Comune("S", "Terzo", 3)});
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, p, std::nullopt), 2);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 2");
    EXPECT_EQ(Conta("DatiClimatici"), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM {DatiClimatici} WHERE {Comune} = 'Terzo'").toInt(), 1);
    // Refusals are gathered into a single message for the whole import, giving both their number
    // and the name of the record.
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains("Rifiutato")) << messaggi.messaggi[0].testo.toStdString();
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains("1 record")) << messaggi.messaggi[0].testo.toStdString();
}

// A number that is no value (NaN, an infinity, a text beyond a single's
// range) refuses its record, named in the import's message; the others go in.
TEST_P(ScambioClimatici, UnNumeroNonFinitoRifiutaIlRecord)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The offsets repeat the layout of Comune: 79 + 4 * 3 = 91 is March's temperature, and 131 + 4
    // * (7 + 13 * 5) = 419 is July in row 5. Each kind of field, scalar or monthly, has its case.
    const struct {
        const char* nome;
        int offset;
        float valore;
        const char* colonna;
    } casi[] = {
        {"Nan", 55, nan, "GradiGiorno"},
        {"Infinito", 79 + 4 * 3, inf, "Te_mar"},
        {"Meno infinito", 547, -inf, "TemperaturaEsterna"},
        {"Irradiazione", 131 + 4 * (7 + 13 * 5), nan, "Irr_E-O_lug"},
    };
    // A good record at each end shows that the refusals in between neither stop the import nor
    // undo what was stored.
    std::vector<RecordFile> record{Comune("S", "Primo", 1)};
    for (const auto& c : casi)
        record.push_back(Comune("S", c.nome, 2).Numero(c.offset, c.valore));
    record.push_back(Comune("S", "Ultimo", 3));
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, ScriviFile(dir.path(), record), std::nullopt), 2);
    EXPECT_EQ(Conta("DatiClimatici"), 2);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    // The single message must name every refused record together with the column at fault, not
    // just the first one met.
    for (const auto& c : casi)
        EXPECT_TRUE(messaggi.messaggi[0].testo.contains(
            QStringLiteral("(%1): valore non finito in %2").arg(QString::fromLatin1(c.nome), QString::fromLatin1(c.colonna))))
            << messaggi.messaggi[0].testo.toStdString();

    // An exchange file, of climate data and of any table: the text reads as a
    // number no single holds.
    ASSERT_TRUE(Esegui(db, ConNomi(db, "DELETE FROM {DatiClimatici}")));
    const QString xml = dir.path() + "/dati.xml";
    // Both numbers are finite as doubles but exceed the largest single, about 3.4e38, so the range
    // has to be judged at single precision. The exponent is written in two styles.
    Scrivi(xml, "<DatiClimatici><Record><Comune>Aosta</Comune><GradiGiorno>2850</GradiGiorno></Record>"
                "<Record><Comune>Grande</Comune><GradiGiorno>1e39</GradiGiorno></Record>"
                "<Record><Comune>Negativo</Comune><Te_feb>-4E+40</Te_feb></Record></DatiClimatici>");
    EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), db, xml, "DatiClimatici");
    EXPECT_EQ(e.record, 1);
    // Positions count from 1 and include accepted records, so the first refusal is record 2. The
    // text is quoted as the file has it, "-4E+40", without being reformatted.
    EXPECT_EQ(e.rifiutati, (QStringList{"record 2 (Grande): valore non finito in GradiGiorno: \"1e39\"",
                                        "record 3 (Negativo): valore non finito in Te_feb: \"-4E+40\""}));
    EXPECT_EQ(Conta("DatiClimatici"), 1);
    Scrivi(xml, "<Materiali><Record><Descrizione>Buono</Descrizione><conducibilità>0.5</conducibilità></Record>"
                "<Record><Descrizione>Troppo</Descrizione><conducibilità>5e38</conducibilità></Record></Materiali>");
    e = ImportaArchivioXML(sbStatusBar(), db, xml, "Materiali");
    EXPECT_EQ(e.record, 1);
    EXPECT_EQ(e.rifiutati, QStringList{QString::fromUtf8("record 2 (Troppo): valore non finito in conducibilità: \"5e38\"")});
    // The bad number sits in the second layer, after a valid one. The structure must be refused as
    // a whole: a row left in either table would be a structure without its layers, or layers
    // without their structure.
    Scrivi(xml, "<StruttureEdilizie><Record><Descrizione>Muro</Descrizione><tipos>O</tipos>"
                "<strato><Spessore>0.3</Spessore><conducibilità>0.5</conducibilità></strato>"
                "<strato><Spessore>1e40</Spessore></strato></Record></StruttureEdilizie>");
    e = ImportaArchivioXML(sbStatusBar(), db, xml, "StruttureEdilizie");
    EXPECT_EQ(e.record, 0);
    EXPECT_EQ(Conta("StruttureEdilizie"), 0);
    EXPECT_EQ(Conta("Strati"), 0);
    EXPECT_EQ(e.rifiutati, QStringList{"record 1 (Muro): valore non finito in Spessore: \"1e40\""});
}

TEST_P(ScambioClimatici, UnFileXmlPassaPerLoScambioDegliArchivi)
{
    // The uppercase ending is deliberate: the choice of the format must ignore case.
    const QString p = dir.path() + "/dati.XML";
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<!--XML File--><DatiClimatici><Record><Comune>Aosta</Comune><GradiGiorno>2850</GradiGiorno></Record>"
            "<Record><Comune>Bard</Comune></Record></DatiClimatici>");
    // Closing flushes the buffered bytes to disk; the import opens the file by name and would
    // otherwise risk reading it incomplete.
    f.close();
    CatturaMessaggi messaggi;
    // "Bard" carries a name and nothing else, yet it counts. The result and the status bar text
    // have the same form as for a ".qzd" file.
    EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, p, std::nullopt), 2);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 2");
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_EQ(Valore("SELECT {GradiGiorno} FROM {DatiClimatici} WHERE {Comune} = 'Aosta'").toInt(), 2850);
}

TEST_P(ScambioClimatici, UnFileCheNonSiImportaNonAggiungeNulla)
{
    CatturaMessaggi messaggi;
    const QString p = ScriviFile(dir.path(), {Comune("S", "Primo", 1)});
    // The copy has the same valid bytes, so the name alone accounts for the zero below.
    QFile::copy(p, dir.path() + "/archivio.txt");
    // A name of another ending imports nothing.
    EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, dir.path() + "/archivio.txt", std::nullopt), 0);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 0");
    EXPECT_TRUE(messaggi.messaggi.empty());
    // A missing file, unlike a foreign ending, does raise a message, and the message names it.
    EXPECT_EQ(ImportaTabellaDatiClimatici(Stato(), sbStatusBar(), db, dir.path() + "/manca.qzd", std::nullopt), 0);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains("manca.qzd"));
    EXPECT_EQ(Conta("DatiClimatici"), 0);
}

// GoogleTest runs a TEST_P only where its suite is instantiated, so this line must name the same
// suite as the tests above.
CALDAVIA_SU_OGNI_MOTORE(ScambioClimatici);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
