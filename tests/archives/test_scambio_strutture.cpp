// The import of building structures with their layers (older ".qzp" files,
// exchange files), on every engine.
#include "BancoArchivio.h"
#include "RecordFileProva.h"
#include "archives/ScambioStrutture.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QFile>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

using ScambioStrutture = ArchivioProva;

// Where the elements of a record begin.
int Elemento(int k) { return 126 + 162 * k; }
// A window element takes 38 bytes: seven floats, a 16-bit count at offset 28 and two more floats
// at 30 and 34. Element 1 so begins at 1971, and the third ends at 2047, where the next field
// begins. The layer elements fit the same way: 162 bytes each, element 1 at 288 and element 10
// ending at 1908, where the structure's own numbers begin.
int Finestra(int k) { return 1933 + 38 * k; }

// A structure of a ".qzp" file: every number 0 and every text blank until
// set, the kind at its place.
RecordFile Struttura(const QByteArray& descrizione, const QByteArray& tipologia, const QByteArray& tipo)
{
    RecordFile r(LunghezzaRecordQzp);
    r.byte.fill('\0');
    // The 125 blanks cover both texts, bytes 1 to 100 and 101 to 125, so they have to be written
    // first: written later they would wipe the texts out. A description longer than 100 bytes
    // would lose its tail to tipologia.
    r.Testo(0, "S").Testo(1, QByteArray(125, ' ')).Testo(1, descrizione).Testo(101, tipologia);
    // The bound is inclusive, because a record has one element more than the layers it can give.
    // The thickness stays 0 here, which the import takes as "no layer", so a test only fills the
    // elements it needs.
    for (int k = 0; k <= StratiQzp; ++k)
        r.Testo(Elemento(k) + 4, "S").Testo(Elemento(k) + 5, QByteArray(125, ' '));
    r.Testo(1928, tipo);
    return r;
}

// Layer element k of r: its thickness, description, family and conductivity;
// the other numbers follow the thickness.
RecordFile& Strato(RecordFile& r, int k, float spessore, const QByteArray& descrizione,
                   const QByteArray& tipologia = "Laterizi", float conducibilita = 0.5f)
{
    // All offsets are relative to the element: thickness at 0, texts from 5 to 129, eight floats
    // from 130 to 161. For k = 1 the element begins at 288 and its conductivity lies at 430. The
    // texts are written over the blanks left by Struttura, so r must have been made there for
    // short texts to come out padded.
    const int e = Elemento(k);
    r.Numero(e, spessore).Testo(e + 5, descrizione).Testo(e + 105, tipologia);
    r.Numero(e + 130, 1800).Numero(e + 134, 18).Numero(e + 138, 1.8f).Numero(e + 142, conducibilita);
    r.Numero(e + 146, 0.84f).Numero(e + 150, 9).Numero(e + 154, 5).Numero(e + 158, 0);
    return r;
}

// The descriptions of the layers of a structure, in the order of their
// positions, each with its position.
QStringList StratiDi(ArchivioProva& a, const QString& struttura)
{
    // The structure is found by its description alone. Two structures of the same name would have
    // their layers mixed in one list, so callers ask while the name is still unique in the
    // archive.
    QSqlQuery q(a.db);
    q.prepare(ArchivioProva::ConNomi(a.db, "SELECT {s}.{Posizione}, {s}.{Descrizione} FROM {Strati} {s} JOIN "
                                           "{StruttureEdilizie} {e} ON {s}.{ID_struttura_edilizia} = "
                                           "{e}.{ID_struttura_edilizia} WHERE {e}.{Descrizione} = ? ORDER BY "
                                           "{s}.{Posizione}"));
    q.addBindValue(struttura);
    // This is an EXPECT because the fatal assertions of gtest need a function returning void. If
    // the query fails, the test is marked failed and the list comes back empty.
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList r;
    // The trim takes away the blanks that pad a stored description, so a row at position 2 reads
    // simply "2 Intonaco". A test that cares about the padding has to read the column itself.
    while (q.next())
        r << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed());
    return r;
}

// The reader is checked on bytes in memory, without an archive. Each element carries values worked
// out from its own index, so that one read from the wrong place shows up as a wrong number.
TEST(RecordQzp, GliStratiEISerramentiSonoGliElementiDalSecondoInPoi)
{
    RecordFile r = Struttura("  Muro  ", " Pareti ", "O");
    for (int k = 0; k <= StratiQzp; ++k)
        Strato(r, k, k == 0 ? 99.0f : float(k) / 10, "Strato " + QByteArray::number(k));
    // Element 0 gets area 1.5 and count 1, element 1 gets 2.5 and 2, element 2 gets 3.5 and 3.
    // Entry n of the result must match element n of the file, not element n - 1.
    for (int k = 0; k <= 2; ++k)
        r.Numero(Finestra(k), 1.5f + float(k)).Intero(Finestra(k) + 28, qint16(k + 1)).Numero(Finestra(k) + 34,
                                                                                          0.1f * float(k));
    r.Intero(2047, 2).Numero(2049, 0.17f).Numero(2053, 0.3f).Numero(1929, 0.837f);
    const RecordQzp q = LeggiRecordQzp(r.byte.constData());
    EXPECT_EQ(q.descrizione, "Muro");
    EXPECT_EQ(q.tipologia, "Pareti");
    EXPECT_EQ(q.tipos, "O");
    for (int k = 1; k <= StratiQzp; ++k) {
        EXPECT_FLOAT_EQ(q.strati[size_t(k)].spessore, float(k) / 10) << k;
        // The texts of a layer keep their blanks, up to 100 and 25 characters, whereas those of
        // the structure above come back trimmed on both sides.
        EXPECT_EQ(q.strati[size_t(k)].materiale.descrizione,
                  QStringLiteral("Strato %1").arg(k).leftJustified(100, QLatin1Char(' ')));
        EXPECT_EQ(q.strati[size_t(k)].materiale.tipologia, QString("Laterizi").leftJustified(25, QLatin1Char(' ')));
    }
    EXPECT_EQ(q.strati[0].spessore, 0); // the first element is not read
    for (int n = 1; n <= 2; ++n) {
        EXPECT_FLOAT_EQ(q.serramenti[size_t(n)].area_vetro, 1.5f + float(n));
        EXPECT_EQ(q.serramenti[size_t(n)].n_vetri, n + 1);
        EXPECT_FLOAT_EQ(q.serramenti[size_t(n)].trasm_lineica, 0.1f * float(n));
    }
    // The file holds 1.5 in this place, so a 0 shows that the first window element was passed
    // over, like the first layer element.
    EXPECT_EQ(q.serramenti[0].area_vetro, 0);
    EXPECT_EQ(q.nserr, 2);
    EXPECT_FLOAT_EQ(q.resistenza_interspazio, 0.17f);
    EXPECT_FLOAT_EQ(q.resistenza_tapparella, 0.3f);
    EXPECT_FLOAT_EQ(q.emissivita, 0.837f);
}

// One record is followed from its bytes to the rows of both tables: which elements become layers,
// which numbers are copied and which are worked out on the way.
TEST_P(ScambioStrutture, UnFileQzpAggiungeOgniStrutturaConISuoiStrati)
{
    RecordFile muro = Struttura("  Muro a cassa vuota ", " Pareti esterne", "O");
    // This element has a thickness, so if it were read it would take position 1 and push the
    // others down.
    Strato(muro, 0, 0.3f, "Mai letto");
    // The byte E0 is the Latin-1 "à", and must reach the database as that letter. The blank after
    // it also ends the hex escape, which would otherwise go on through any following hex digit,
    // the "c" of "cassa" included.
    Strato(muro, 1, 0.2f, "Mattone forato \xE0 cassa", "Laterizi", 0.4f);
    Strato(muro, 2, 0, "Senza spessore");
    Strato(muro, 3, 0.05f, "Intonaco", "Malte", 0);
    // The two surface coefficients at 1908 and 1912 are 8 and 0 on purpose: one has a reciprocal
    // to store, the other has none.
    muro.Numero(1908, 8).Numero(1912, 0).Numero(1916, 1.1f).Numero(1920, 0.9f).Numero(1924, 0.25f);
    muro.Numero(1929, 0.9f).Intero(2047, 1).Numero(2049, 0.17f).Numero(2053, 0.2f);
    const char* colonne[] = {"area_vetro", "spessore_vetro", "trasm_vetro",    "area_telaio",  "spessore_telaio",
                             "trasm_telaio", "res_inter",    "perimetro_vetro", "trasm_lineica"};
    // The step from 24 to 30 leaves room for the count at 28, which is a 16-bit integer and is
    // written apart from the floats.
    const int offset[] = {0, 4, 8, 12, 16, 20, 24, 30, 34};
    // Window element 0 is filled with 77, a value that none of the checks expects. Element 1 gets
    // a different number in each column, from 1.25 to 9.25, so that two swapped columns would be
    // noticed.
    for (int i = 0; i < 9; ++i) {
        muro.Numero(Finestra(0) + offset[i], 77);
        muro.Numero(Finestra(1) + offset[i], 1.25f + float(i));
    }
    muro.Intero(Finestra(0) + 28, 7).Intero(Finestra(1) + 28, 2); // the third window element stays all zeros
    // The second record has a blank description. It is passed over without being counted and
    // without a message, hence the expected result of 1.
    const QString p = ScriviRecord(dir.filePath("strutture.qzp"), {muro, Struttura("   ", "Vuota", "O")});

    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaStrutture(Stato(), sbStatusBar(), db, p), 1);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 1");
    EXPECT_EQ(Stato().RecordImportati, 1);
    EXPECT_TRUE(messaggi.messaggi.empty());
    // The queries below have no WHERE and rely on a single row, so the test stops here if there is
    // another number of them.
    ASSERT_EQ(Conta("StruttureEdilizie"), 1);
    const QString s = "SELECT {%1} FROM {StruttureEdilizie}";
    EXPECT_EQ(Valore(s.arg("Descrizione")).toString(), "Muro a cassa vuota");
    EXPECT_EQ(Valore(s.arg("tipologia")).toString(), "Pareti esterne");
    EXPECT_EQ(Valore(s.arg("tipos")).toString(), "O");
    EXPECT_FLOAT_EQ(Valore(s.arg("adduttanza_interna")).toFloat(), 8);
    // The resistance is the reciprocal of the coefficient, 1 / 8 = 0.125. For a coefficient of 0
    // the column is left null instead of dividing by zero.
    EXPECT_FLOAT_EQ(Valore(s.arg("resistenza_termica_sup_interna")).toFloat(), 0.125f);
    EXPECT_FLOAT_EQ(Valore(s.arg("adduttanza_esterna")).toFloat(), 0);
    EXPECT_TRUE(Valore(s.arg("resistenza_termica_sup_esterna")).isNull());
    struct Numero {
        QString colonna;
        float valore;
    };
    // The suffixes 1 and 2 of the columns are the window elements 1 and 2 of the file. Element 2
    // was left at zero, so its columns must hold 0 and not repeat those of element 1.
    std::vector<Numero> numeri = {{"trasmittanza", 1.1f},           {"resistenza_termica", 0.9f},
                                  {"spessore_totale", 0.25f},       {QString::fromUtf16(u"emissività"), 0.9f},
                                  {"nserr", 1},                     {"resistenza_interspazio", 0.17f},
                                  {"resistenza_tapparella", 0.2f},  {"n_vetri1", 2},
                                  {"n_vetri2", 0},                  {"massa_frontale", 0}};
    for (int i = 0; i < 9; ++i) {
        numeri.push_back({QString::fromLatin1(colonne[i]) + "1", 1.25f + float(i)});
        numeri.push_back({QString::fromLatin1(colonne[i]) + "2", 0});
    }
    for (const Numero& n : numeri)
        EXPECT_FLOAT_EQ(Valore(s.arg(n.colonna)).toFloat(), n.valore) << n.colonna.toStdString();

    // Thicknesses 0.2, 0, 0.05: two layers, at positions 1 and 2, their texts
    // whole with their blanks.
    EXPECT_EQ(StratiDi(*this, "Muro a cassa vuota"),
              QStringList({QString::fromUtf8("1 Mattone forato à cassa"), "2 Intonaco"}));
    ASSERT_EQ(Conta("Strati"), 2);
    const QString l = "SELECT {%1} FROM {Strati} WHERE {Posizione} = 1";
    EXPECT_EQ(Valore(l.arg("Descrizione")).toString(),
              QString::fromUtf8("Mattone forato à cassa").leftJustified(100, QLatin1Char(' ')));
    EXPECT_EQ(Valore(l.arg("tipologia")).toString(), QString("Laterizi").leftJustified(25, QLatin1Char(' ')));
    const std::vector<Numero> strato = {{"Spessore", 0.2f},
                                        {QString::fromUtf16(u"densità"), 1800},
                                        {QString::fromUtf16(u"permeabilità1"), 18},
                                        {QString::fromUtf16(u"permeabilità2"), 1.8f},
                                        {QString::fromUtf16(u"conducibilità"), 0.4f},
                                        {QString::fromUtf16(u"capacità_termica"), 0.84f},
                                        {"resistenza_vapore", 9},
                                        {"maggiorazione", 5},
                                        {"resistenza_termica", 0.5f}}; // derived at once: 0.2 / 0.4
    for (const Numero& n : strato)
        EXPECT_FLOAT_EQ(Valore(l.arg(n.colonna)).toFloat(), n.valore) << n.colonna.toStdString();
    EXPECT_FLOAT_EQ(Valore("SELECT {Spessore} FROM {Strati} WHERE {Posizione} = 2").toFloat(), 0.05f);

    // A second import adds the structure again, with layers of its own.
    EXPECT_EQ(ImportaTabellaStrutture(Stato(), sbStatusBar(), db, p), 1);
    EXPECT_EQ(Conta("StruttureEdilizie"), 2);
    EXPECT_EQ(Conta("Strati"), 4);
    // Four layers over two distinct keys: those of the second import did not end up under the
    // structure of the first, although the names are the same.
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT {ID_struttura_edilizia}) FROM {Strati}").toInt(), 2);
}

// All three records carry the same two layers and differ only in their kind. Each is imported and
// counted, but layers are stored just for the capital "O"; the small "o" is kept as written and
// gets none.
TEST_P(ScambioStrutture, SoloUnaStrutturaDiTipoOMaiuscoloRiceveStrati)
{
    struct Caso {
        QByteArray descrizione, tipo;
        QStringList strati;
    };
    const std::vector<Caso> casi = {
        {"Opaca", "O", {"1 Primo", "2 Secondo"}},
        {"Vetrata", "V", {}},
        {"Minuscola", "o", {}},
    };
    std::vector<RecordFile> record;
    for (const Caso& c : casi) {
        RecordFile r = Struttura(c.descrizione, "Varie", c.tipo);
        Strato(r, 1, 0.1f, "Primo");
        // Element 10 lies far from element 1, with empty ones between. Positions count the layers
        // stored and not the elements read, so this one gets position 2.
        Strato(r, 10, 0.3f, "Secondo");
        record.push_back(r);
    }
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaStrutture(Stato(), sbStatusBar(), db, ScriviRecord(dir.filePath("tipi.qzp"), record)), 3);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione.toStdString());
        EXPECT_EQ(StratiDi(*this, QString::fromLatin1(c.descrizione)), c.strati);
        EXPECT_EQ(Valore("SELECT {tipos} FROM {StruttureEdilizie} WHERE {Descrizione} = ?",
                         {QString::fromLatin1(c.descrizione)})
                      .toString(),
                  QString::fromLatin1(c.tipo));
    }
    EXPECT_EQ(Conta("Strati"), 2);
}

// Three opaque structures of two layers each, the second named "Rifiutata".
QString TreStrutture(const QString& percorso)
{
    // The refused structure stands in the middle, so the tests can see both that the rows before
    // it survive and that the import goes on after it.
    std::vector<RecordFile> record;
    for (const QByteArray nome : {"Prima", "Rifiutata", "Terza"}) {
        RecordFile r = Struttura(nome, "Varie", "O");
        Strato(r, 1, 0.1f, nome + " interno");
        Strato(r, 2, 0.2f, nome + " esterno");
        record.push_back(r);
    }
    return ScriviRecord(percorso, record);
}

// Imports TreStrutture with a trigger refusing the rows of tabella whose
// description begins with inizio, for the reason motivo; what is left is
// the first and the third structure, each with its own layers.
void RifiutaDurante(ArchivioProva& a, const QString& tabella, const QString& inizio, const QString& motivo)
{
    // Only the first percent sign belongs to a place marker; the last stays in the text as the
    // wildcard of LIKE. With "Rifiutata esterno" the condition so spares "Rifiutata interno".
    const QString condizione = QStringLiteral("NEW.descrizione LIKE '%1%'").arg(inizio);
    // The first text is a whole SQLite statement, the second the body of a PostgreSQL trigger
    // function. RETURN NEW there lets the other rows through, since a BEFORE trigger returning
    // null would drop them silently.
    a.Trigger(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, '%3'); END")
                  .arg(tabella, condizione, motivo),
              QStringLiteral("IF %1 THEN RAISE EXCEPTION '%2'; END IF; RETURN NEW;").arg(condizione, motivo), tabella,
              "BEFORE INSERT");
    const QString p = TreStrutture(a.dir.filePath("rifiuti.qzp"));
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaStrutture(Stato(), sbStatusBar(), a.db, p), 2);
    EXPECT_EQ(sbStatusBar().Testo(1), "Importazione dati terminata. Numero record importati: 2");
    EXPECT_EQ(Stato().RecordImportati, 2);
    EXPECT_EQ(a.Conta("StruttureEdilizie"), 2);
    EXPECT_EQ(a.Valore("SELECT COUNT(*) FROM {StruttureEdilizie} WHERE {Descrizione} = 'Rifiutata'").toInt(), 0);
    // No layer of it anywhere, every other one with its own structure.
    EXPECT_EQ(a.Conta("Strati"), 4);
    EXPECT_EQ(a.Valore("SELECT COUNT(*) FROM {Strati} WHERE {Descrizione} LIKE 'Rifiutata%'").toInt(), 0);
    EXPECT_EQ(StratiDi(a, "Prima"), QStringList({"1 Prima interno", "2 Prima esterno"}));
    EXPECT_EQ(StratiDi(a, "Terza"), QStringList({"1 Terza interno", "2 Terza esterno"}));
    // The whole file gives one message, however the record was refused. The size is asserted
    // before the first message is taken by reference.
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const QString& testo = messaggi.messaggi[0].testo;
    EXPECT_TRUE(testo.startsWith("Attenzione! 1 record del file")) << testo.toStdString();
    // Records are numbered from 1 in the message, and the description in brackets tells the user
    // which one was left out.
    EXPECT_TRUE(testo.contains("record 2 (Rifiutata): ")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(motivo)) << testo.toStdString();
}

TEST_P(ScambioStrutture, UnaStrutturaRifiutataNonLasciaStratiENonSiConta)
{
    RifiutaDurante(*this, "StruttureEdilizie", "Rifiutata", "struttura rifiutata");
}

// A layer is stored with its structure or not at all: a refused layer
// leaves nothing of the structure either.
TEST_P(ScambioStrutture, UnoStratoRifiutatoRifiutaLaSuaStruttura)
{
    // The refusal hits the second layer only. The trigger has nothing against the structure or its
    // first layer, so they can be absent afterwards only because the import keeps or drops a
    // structure as a whole.
    RifiutaDurante(*this, "Strati", "Rifiutata esterno", "strato rifiutato");
}

TEST_P(ScambioStrutture, UnUltimoRecordIncompletoVieneSegnalatoENonImportato)
{
    // Cut at 1000 bytes, the record still has its description and the whole of layer 1, bytes 288
    // to 449. It must be left out all the same, with its length given in the message.
    RecordFile troncata = Struttura("Troncata", "Varie", "O");
    Strato(troncata, 1, 0.1f, "Strato");
    const QString p = ScriviRecord(dir.filePath("corto.qzp"), {Struttura("Intera", "Varie", "V")},
                                 troncata.byte.left(1000));
    CatturaMessaggi messaggi;
    EXPECT_EQ(ImportaTabellaStrutture(Stato(), sbStatusBar(), db, p), 1);
    EXPECT_EQ(Conta("StruttureEdilizie"), 1);
    EXPECT_EQ(Conta("Strati"), 0);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains(QString::fromUtf8("è incompleto (1000 byte)")))
        << messaggi.messaggi[0].testo.toStdString();
}

// The same structure is offered under several file names. The letters count in any case and
// without a dot before them, while a name with another ending imports nothing, even with valid
// contents.
TEST_P(ScambioStrutture, IlLettoreSiSceglieDalleUltimeTreLettereDelNome)
{
    RecordFile r = Struttura("Solaio", "Solai", "O");
    Strato(r, 1, 0.04f, "Pavimento");
    Strato(r, 2, 0.2f, "Soletta");
    const QByteArray qzp = r.byte;
    // An exchange file of the same structure, written from another archive.
    QSqlDatabase altro = AltroArchivio("altro");
    EXPECT_EQ(ImportaQzp(altro, ScriviRecord(dir.filePath("fonte.qzp"), {r})).record, 1);
    const QString xml = dir.filePath("strutture.XML");
    ASSERT_TRUE(EsportaArchivioXML(sbStatusBar(), altro, xml, "StruttureEdilizie", 0).ok);
    // The handle is let go before the connection is closed, because Qt wants no QSqlDatabase
    // object still holding a connection when it is removed.
    altro = QSqlDatabase();
    ChiudiConnessione("altro");
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray scambio = f.readAll();

    struct Caso {
        const char* nome;
        QByteArray contenuto;
        int attesi;
    };
    const std::vector<Caso> casi = {
        {"a.QZP", qzp, 1},
        {"senzapuntoqzp", qzp, 1},
        {"b.Xml", scambio, 1},
        {"c.qzm", qzp, 0},
        {"d.qzb", qzp, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile g(dir.filePath(c.nome));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(c.contenuto);
        g.close();
        // The cases share one archive and their rows add up, so each is judged by the difference
        // from the counts taken just before it.
        const long long prima = Conta("StruttureEdilizie"), primaStrati = Conta("Strati");
        CatturaMessaggi messaggi;
        EXPECT_EQ(ImportaTabellaStrutture(Stato(), sbStatusBar(), db, g.fileName()), c.attesi);
        EXPECT_EQ(Conta("StruttureEdilizie") - prima, c.attesi);
        EXPECT_EQ(Conta("Strati") - primaStrati, 2 * c.attesi);
        // An ending that is not accepted still gives the usual closing text, with 0 records, and
        // raises no message.
        EXPECT_EQ(sbStatusBar().Testo(1),
                  QStringLiteral("Importazione dati terminata. Numero record importati: %1").arg(c.attesi));
        EXPECT_TRUE(messaggi.messaggi.empty());
    }
    // Three of the five cases import the structure, each time as a new one with its own key.
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT {ID_struttura_edilizia}) FROM {Strati}").toInt(), 3);
}

// The TEST_P bodies above run only through an instantiation of their suite. The plain RecordQzp
// test does not depend on it.
CALDAVIA_SU_OGNI_MOTORE(ScambioStrutture);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
