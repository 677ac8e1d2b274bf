// The sheet of the generators' archive window, below its widgets: the
// commit of its boxes, what is shown, saved and blanked, the pictures and
// the global selection and clipboard it fills.
#include "BancoArchivio.h"
#include "ambiente_prova.h"
#include "archives/SchedaGeneratori.h"
#include "core/BarraStato.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

GeneratoreArchivio Caldaia()
{
    GeneratoreArchivio g;
    g.ID_generatore = 7;
    g.marca = QStringLiteral("Orvesta");
    g.modello = QStringLiteral("Caldaia 24");
    g.tipo = 0;
    g.PotenzaNom = 24;
    g.Rend100 = 0.9234f;
    g.Rend30 = 0.97f;
    g.PotenzaAusiliariElettrici = 0.12f;
    g.pd = 1.14f;
    g.pf = 7.5f;
    g.pfbs = 0.6f;
    g.TipoCombustione = 2;
    g.COP = 3.25f;
    g.FluidoTermovettore = 1;
    g.TipoPompaCalore = 1;
    g.Combustibile = QStringLiteral("metano");
    g.TipoCombustibile = 10;
    g.TempFluido = 55;
    g.immagine = QByteArray("immagine 7");
    return g;
}

// A missing column is a failure of its own. The empty QVariant returned then converts to 0 or to
// an empty text, which might satisfy the caller's comparison, but the test has already failed.
QVariant ValoreDi(const ValoriRiga& v, const char* colonna)
{
    for (const auto& [c, x] : v)
        if (c == QLatin1String(colonna))
            return x;
    ADD_FAILURE() << "colonna non scritta: " << colonna;
    return {};
}

// The sheet under test, with no widgets and no archive behind it. SetUp renews the shared state
// first, then counts the beeps and only at the end loads the sheet, so each test begins from a
// loaded sheet.
class SchedaGeneratoriProva : public ::testing::Test {
public:
    void SetUp() override
    {
        AmbienteNuovo();
        finestre.Beep = [this] { ++beep; };
        scheda.Carica();
    }
    // The record is put in place directly, without a database row, and then shown. Showing also
    // fills the boxes, the lists and the global selection, so tests call this before they type
    // anything.
    void Mostra(const GeneratoreArchivio& g)
    {
        scheda.RecordCorrente = g;
        scheda.MostraRecordCorrente();
    }
    // The sheet reports in a status bar and sounds the warning of windows'
    // services of its own: a message or a beep that reached the program's
    // instead would fail the checks.
    BarraStato barra;
    // The status bar and the services are declared before scheda because its initializer uses
    // them: members are built in the order of their declaration and destroyed in the reverse one.
    ServiziFinestre finestre;
    int beep = 0;
    SchedaGeneratori scheda{Stato(), barra, finestre};
};

// One box, the text typed in it and what a commit must leave behind. The nominal power is part of
// the case because the limit of box 5 depends on it.
struct CasoCasella {
    int casella;
    float potenza;          // the record's nominal power
    const char* digitato;
    float memorizzato;
    const char* mostrato;
    const char* messaggio;  // status panel 1; "" none
    int beep;               // the warning sounds
};

// It joins the sheet's fixture with a parameter, so each case runs on a sheet of its own.
class CommitGeneratore : public SchedaGeneratoriProva, public ::testing::WithParamInterface<CasoCasella> {};

TEST_P(CommitGeneratore, LimitaMemorizzaEMostra)
{
    const CasoCasella& c = GetParam();
    GeneratoreArchivio g = Caldaia();
    g.PotenzaNom = c.potenza;
    Mostra(g);
    // The message and the count are cleared after the record is shown, so what is found below
    // comes from the commit alone.
    barra.ImpostaTesto(1, QString());
    beep = 0;
    scheda.Text1[size_t(c.casella)] = QString::fromUtf8(c.digitato);
    scheda.CommitCasella(c.casella);
    const CasellaGeneratore* casella = CasellaNumericaGeneratori(c.casella);
    ASSERT_NE(casella, nullptr);
    // The box's descriptor holds a pointer to the member it edits. The test so checks the very
    // field the box is tied to, without a table of its own from boxes to fields.
    EXPECT_FLOAT_EQ(scheda.RecordCorrente.*(casella->membro), c.memorizzato);
    EXPECT_EQ(scheda.Text1[size_t(c.casella)], QString::fromUtf8(c.mostrato));
    EXPECT_EQ(barra.Testo(1), QString::fromUtf8(c.messaggio));
    EXPECT_EQ(beep, c.beep);
    EXPECT_FALSE(scheda.RecordModificato); // a commit does not mark the record
}

// A value out of range is moved to the nearest limit, stored, shown again and reported. The limit
// of box 5 follows the nominal power: 1.2 when it is 24, 0 when it is 0. Text that is no number,
// such as "abc" in box 3, ends at the lower limit. Boxes 2 and 11 report a value too high without
// a beep.
INSTANTIATE_TEST_SUITE_P(
    Caselle, CommitGeneratore,
    ::testing::Values(
        CasoCasella{2, 24, "250000", 100000, "100000,0", "Potenza utile del generatore troppo elevata", 0},
        CasoCasella{2, 24, "0", 0, "0,0", "", 0},
        CasoCasella{5, 24, "1,2", 1.2f, "1,2", "", 0},
        CasoCasella{5, 24, "1,3", 1.2f, "1,2", "Potenza degli ausiliari elettrici troppo elevata", 2},
        CasoCasella{5, 0, "0,5", 0, "0,0", "Potenza degli ausiliari elettrici troppo elevata", 2},
        CasoCasella{10, 24, "0,5", 1, "1,00", "Potenza assorbita dalla pompa di calore troppo bassa", 2},
        CasoCasella{4, 24, "2", 1.5f, "1,500", "Rendimento termico utile al 30% Pn troppo elevato", 2},
        CasoCasella{3, 24, "abc", 0.1f, "0,100", "Rendimento termico utile al 100% Pn troppo basso", 2},
        CasoCasella{3, 24, "0,925", 0.925f, "0,925", "", 0},
        CasoCasella{6, 24, "120", 99, "99,0", "Perdita verso l'ambiente attraverso l'involucro troppo elevata", 2},
        CasoCasella{7, 24, "12,345", 12.345f, "12,345", "", 0},
        CasoCasella{11, 24, "101", 100, "100,0",
                    "Differenza di temperatura tra fluido nel gen. e ambiente troppo elevata", 0}));

// Each box has its own mask: 0.9234 is cut to three decimals, 0.97 is filled up to "0,970", and 55
// gets one decimal. The lists show the stored index as it is.
TEST_F(SchedaGeneratoriProva, MostraConLeMaschereELaSelezione)
{
    Mostra(Caldaia());
    const std::vector<std::pair<int, const char*>> attesi = {
        {0, "Orvesta"}, {1, "Caldaia 24"}, {2, "24,0"},  {3, "0,923"}, {4, "0,970"},  {5, "0,12"},
        {6, "1,14"},    {7, "7,5"},        {8, "0,6"},   {9, "metano"}, {10, "3,25"}, {11, "55,0"}};
    for (const auto& [casella, testo] : attesi)
        EXPECT_EQ(scheda.Text1[size_t(casella)], QString::fromUtf8(testo)) << casella;
    EXPECT_EQ(scheda.Combo[1], 0);
    EXPECT_EQ(scheda.Combo[2], 1);
    EXPECT_EQ(scheda.Combo[3], 2);
    EXPECT_EQ(scheda.Combo[4], 1);
    EXPECT_EQ(scheda.Combo[5], 10);
    EXPECT_EQ(VociListaGeneratori(5)[10], QStringLiteral("Altro"));
    // The blank at the end belongs to the entry and is compared with it.
    EXPECT_EQ(VociListaGeneratori(3)[2], QStringLiteral("A condensazione "));
    EXPECT_TRUE(scheda.FrameCombustioneVisibile);
    EXPECT_FALSE(scheda.FramePompaVisibile);
    EXPECT_EQ(scheda.EtichettaPotenza, QStringLiteral("Potenza utile nominale [kW]"));
    EXPECT_EQ(scheda.Image1, QByteArray("immagine 7"));
    // Showing a record also makes it the program's selection. The picture goes to a variable of
    // its own beside the record, so both have to be checked.
    EXPECT_EQ(Stato().SelezioneGeneratore.ID_generatore, 7);
    EXPECT_EQ(Stato().ImmagineSelezioneGeneratore, QByteArray("immagine 7"));

    // A row without a picture after one with a picture: none shown, none stored.
    GeneratoreArchivio senza = Caldaia();
    // The sheet still holds the picture of the row before. If showing did not clear it, the save
    // would write that picture into this record.
    senza.immagine.clear();
    Mostra(senza);
    EXPECT_TRUE(scheda.Image1.isEmpty());
    scheda.SalvaRecordCorrente();
    EXPECT_TRUE(scheda.RecordCorrente.immagine.isEmpty());
}

// A change of type swaps the visible frame, but the fields of the hidden one stay in the record
// and are written with it.
TEST_F(SchedaGeneratoriProva, PompaDiCaloreScambiaIRiquadriEConservaIValori)
{
    Mostra(Caldaia());
    // List 1 is the type of generator, and entry 1 the heat pump. Choosing an entry marks the
    // record as modified, which the commit of a box does not do.
    scheda.ScegliVoce(1, 1);
    EXPECT_TRUE(scheda.RecordModificato);
    EXPECT_FALSE(scheda.FrameCombustioneVisibile);
    EXPECT_TRUE(scheda.FramePompaVisibile);
    EXPECT_EQ(scheda.EtichettaPotenza, QStringLiteral("Potenza nominale [kW]"));
    // The combustion boxes hold typed text the save of a heat pump does not read.
    scheda.Text1[3] = QStringLiteral("0,5");
    scheda.Text1[11] = QStringLiteral("20");
    scheda.Text1[10] = QStringLiteral("4");
    // Of the three typed boxes only number 10, the COP, belongs to the visible frame, so it alone
    // is read. The other two keep the record's 0.9234 and 55 in place of the typed 0.5 and 20.
    const ValoriRiga v = scheda.SalvaRecordCorrente();
    EXPECT_FLOAT_EQ(ValoreDi(v, "Rend100").toFloat(), 0.9234f);
    EXPECT_FLOAT_EQ(ValoreDi(v, "TempFluido").toFloat(), 55);
    EXPECT_FLOAT_EQ(ValoreDi(v, "COP").toFloat(), 4);
    EXPECT_EQ(ValoreDi(v, "Tipo").toInt(), 1);
    EXPECT_EQ(ValoreDi(v, "TipoCombustione").toInt(), 2);
    EXPECT_EQ(ValoreDi(v, "TipoCombustibile").toInt(), 10);
    // Back to combustion: the values it had.
    scheda.ScegliVoce(1, 0);
    EXPECT_TRUE(scheda.FrameCombustioneVisibile);
    // The box had "0,5" typed in it, yet the change of type did not carry it into the record.
    EXPECT_FLOAT_EQ(scheda.RecordCorrente.Rend100, 0.9234f);
}

// A save has to tell a box the user typed in from one that only shows a rounded value. Reading
// each box back would turn 0.9234 into 0.923 on a save without changes.
TEST_F(SchedaGeneratoriProva, SalvaPrendeIValoriMemorizzatiELimita)
{
    Mostra(Caldaia());
    // Untouched boxes give the record's own values, not the digits shown.
    ValoriRiga v = scheda.SalvaRecordCorrente();
    EXPECT_FLOAT_EQ(ValoreDi(v, "Rend100").toFloat(), 0.9234f);
    EXPECT_FLOAT_EQ(ValoreDi(v, "PotenzaAusiliariElettrici").toFloat(), 0.12f);
    EXPECT_EQ(ValoreDi(v, "Combustibile").toString(), QStringLiteral("metano"));
    EXPECT_EQ(ValoreDi(v, "FluidoTermovettore").toInt(), 1);

    // Typed text keeps its precision; a value out of range is limited on
    // the save too, silently.
    barra.ImpostaTesto(1, QString());
    scheda.Text1[3] = QStringLiteral("0,91234");
    // For this box the upper limit is 1.5. The same text gives a message and a beep when the box
    // is committed, while the save applies the limit and says nothing.
    scheda.Text1[4] = QStringLiteral("2");
    scheda.Text1[0] = QStringLiteral("  Marca nuova  ");
    // The names are trimmed on the save, and one left with nothing becomes "-", so the stored
    // model is not blank.
    scheda.Text1[1] = QStringLiteral("   ");
    v = scheda.SalvaRecordCorrente();
    EXPECT_FLOAT_EQ(ValoreDi(v, "Rend100").toFloat(), 0.91234f);
    EXPECT_FLOAT_EQ(ValoreDi(v, "Rend30").toFloat(), 1.5f);
    EXPECT_EQ(ValoreDi(v, "Marca").toString(), QStringLiteral("Marca nuova"));
    EXPECT_EQ(ValoreDi(v, "Modello").toString(), QStringLiteral("-"));
    EXPECT_EQ(barra.Testo(1), QString());
    // The flag is shared by the whole program, so it must be off again once the save has returned.
    EXPECT_FALSE(Stato().MessaggiSospesi);
    // A refused write leaves the record modified: only a stored row clears it.
    scheda.RecordModificato = true;
    scheda.SalvaRecordCorrente();
    EXPECT_TRUE(scheda.RecordModificato);
    // Saving only collects the values; the caller reports here that the row has been written. That
    // clears the mark and renews the global selection, which now has the new name.
    scheda.RigaMemorizzata(0);
    EXPECT_FALSE(scheda.RecordModificato);
    EXPECT_EQ(Stato().SelezioneGeneratore.marca, QStringLiteral("Marca nuova"));
}

// The record on the clipboard has key 7, the one shown has key 8, and the pasted row is stored
// under 21. The pictures differ, so the checks can tell whose was kept.
TEST_F(SchedaGeneratoriProva, IncollaConservaIValoriELaSuaImmagine)
{
    GeneratoreArchivio a = Caldaia();
    Mostra(a);
    scheda.Copia();
    EXPECT_EQ(Stato().AppuntiGeneratore.ID_generatore, 7);
    EXPECT_EQ(Stato().ImmagineAppuntiGeneratore, QByteArray("immagine 7"));

    GeneratoreArchivio b = Caldaia();
    b.ID_generatore = 8;
    b.immagine = QByteArray("immagine 8");
    Mostra(b);
    scheda.Incolla();
    EXPECT_EQ(scheda.Image1, QByteArray("immagine 7"));
    const ValoriRiga v = scheda.SalvaRecordCorrente();
    // The box shows "0,923" after the paste too, and the value must not pass through that text on
    // its way to the row.
    EXPECT_FLOAT_EQ(ValoreDi(v, "Rend100").toFloat(), 0.9234f);
    scheda.RigaMemorizzata(21);
    // The new row's key, and the selection's picture is its own.
    EXPECT_EQ(scheda.RecordCorrente.ID_generatore, 21);
    EXPECT_EQ(Stato().SelezioneGeneratore.ID_generatore, 21);
    EXPECT_EQ(Stato().ImmagineSelezioneGeneratore, QByteArray("immagine 7"));
}

// The two ways out of an edit: a new row written from a blanked record, and a cancel that goes
// back to what was last shown.
TEST_F(SchedaGeneratoriProva, NuovoAnnullaEImmagini)
{
    Mostra(Caldaia());
    scheda.AzzeraRecordCorrente();
    // The flag is set by hand around the save, as the test stands in for the caller. While it is
    // on, the save takes the blanked record and not the boxes, so the 99 typed next does not reach
    // the row.
    scheda.NuovoRecordInCorso = true;
    scheda.Text1[2] = QStringLiteral("99"); // not read while a new row is written
    const ValoriRiga v = scheda.SalvaRecordCorrente();
    scheda.NuovoRecordInCorso = false;
    EXPECT_EQ(ValoreDi(v, "Marca").toString(), QStringLiteral("-"));
    EXPECT_EQ(ValoreDi(v, "Modello").toString(), QStringLiteral("-"));
    EXPECT_EQ(ValoreDi(v, "PotenzaNom").toFloat(), 0);
    EXPECT_EQ(ValoreDi(v, "Tipo").toInt(), 0);
    EXPECT_EQ(ValoreDi(v, "FluidoTermovettore").toInt(), 1); // the fluid of the record shown before
    EXPECT_EQ(ValoreDi(v, "Combustibile").toString(), QString());
    EXPECT_TRUE(scheda.Image1.isEmpty());
    scheda.RigaMemorizzata(30);
    scheda.MostraRecordCorrente();
    // The "-" given to the nameless row on the save is also what the sheet shows afterwards, so
    // the record and the row agree.
    EXPECT_EQ(scheda.Text1[0], QStringLiteral("-"));
    EXPECT_EQ(scheda.Text1[2], QStringLiteral("0,0"));

    // Changed fields and picture, then cancel: as last shown.
    Mostra(Caldaia());
    scheda.Text1[2] = QStringLiteral("30");
    // The commit puts 30 into the record itself, so the cancel cannot just show the record again:
    // it has to bring back the 24 as well.
    scheda.CommitCasella(2);
    scheda.ImmagineScelta(QByteArray("altra"));
    // The commit does not mark the record, so the mark seen here comes from the choice of the
    // picture.
    EXPECT_TRUE(scheda.RecordModificato);
    scheda.ImmagineScelta(QByteArray()); // no picture chosen: nothing changes
    EXPECT_EQ(scheda.Image1, QByteArray("altra"));
    scheda.Annulla();
    EXPECT_FALSE(scheda.RecordModificato);
    EXPECT_EQ(scheda.Image1, QByteArray("immagine 7"));
    EXPECT_EQ(scheda.Text1[2], QStringLiteral("24,0"));
    EXPECT_FLOAT_EQ(scheda.RecordCorrente.PotenzaNom, 24);
    // An empty choice is ignored, so taking a picture away needs a call of its own. The cancel had
    // cleared the mark, and its return shows that removing a picture counts as a change.
    scheda.CancellaImmagine();
    EXPECT_TRUE(scheda.Image1.isEmpty());
    EXPECT_TRUE(scheda.RecordModificato);
}

// The key is passed by reference and rewritten: 0 means refused, and a point becomes the decimal
// comma. The minus sign is refused by box 2 but accepted by the temperature difference in box 11
// and by the text in box 0.
TEST_F(SchedaGeneratoriProva, TastiCaricaEScarica)
{
    struct Caso {
        int casella;
        int16_t tasto;
        int16_t atteso;
    };
    for (const Caso& c : {Caso{2, '-', 0}, Caso{11, '-', '-'}, Caso{0, '-', '-'}, Caso{3, 'a', 0}, Caso{3, '5', '5'},
                          Caso{2, '.', ','}}) {
        scheda.RecordModificato = false;
        int16_t t = c.tasto;
        scheda.TastoCasella(c.casella, t);
        EXPECT_EQ(t, c.atteso) << c.casella << " " << c.tasto;
        // Only a key that gets through marks the record; a refused one changes nothing in the box.
        EXPECT_EQ(scheda.RecordModificato, c.atteso != 0);
    }
    // Return, code 13, writes no character, so it leaves the record unmarked even in a text box.
    int16_t invio = 13;
    scheda.RecordModificato = false;
    scheda.TastoCasella(1, invio);
    EXPECT_FALSE(scheda.RecordModificato);

    Mostra(Caldaia());
    scheda.Copia();
    scheda.Scarica();
    EXPECT_EQ(Stato().SelezioneGeneratore.ID_generatore, 0);
    EXPECT_EQ(Stato().AppuntiGeneratore.ID_generatore, 7); // the clipboard outlives the window
    // Unloading clears the selection only. It is the next load that empties the clipboard and both
    // pictures.
    scheda.Carica();
    EXPECT_EQ(Stato().AppuntiGeneratore.ID_generatore, 0);
    EXPECT_TRUE(Stato().ImmagineAppuntiGeneratore.isEmpty());
    EXPECT_TRUE(Stato().ImmagineSelezioneGeneratore.isEmpty());
}

// The chosen column leads and is the only one to take DESC. Brand, model and key follow to settle
// equal values, without the one already chosen, and the key at the end makes the order the same
// each time. A column that is not offered for sorting gives no order at all.
TEST(OrdiniGeneratori, ChiaviDelleColonne)
{
    EXPECT_EQ(OrdinamentoGeneratori(QStringLiteral("PotenzaNom"), true),
              QStringLiteral("PotenzaNom DESC,marca,modello,ID_generatore"));
    EXPECT_EQ(OrdinamentoGeneratori(QStringLiteral("marca"), false), QStringLiteral("marca,modello,ID_generatore"));
    EXPECT_EQ(OrdinamentoGeneratori(QStringLiteral("modello"), true),
              QStringLiteral("modello DESC,marca,ID_generatore"));
    EXPECT_FALSE(OrdinamentoGeneratori(QStringLiteral("Rend100"), false));
}

// On every engine: a row read into the sheet, and the import.
class SchedaGeneratoriArchivio : public FinestraArchivioProva {
public:
    // The record is handed back by value, so it can still be used after the query has gone. The
    // checks are not fatal ones because the function returns a value.
    QSqlRecord Riga(long long chiave)
    {
        QSqlQuery q(db);
        q.prepare(ConNomi(db, "SELECT * FROM {Generatori} WHERE {ID_generatore} = ?"));
        q.addBindValue(chiave);
        EXPECT_TRUE(q.exec());
        EXPECT_TRUE(q.next());
        return q.record();
    }
};

// The full row comes first on purpose: the nearly empty one is then loaded into the same sheet,
// and anything left of the first would show.
TEST_P(SchedaGeneratoriArchivio, RigaNullaERigaPiena)
{
    SchedaGeneratori scheda(Stato(), sbStatusBar(), Finestre());
    scheda.Carica();
    const long long piena = Inserisci("Generatori", {{"Marca", "Orvesta"}, {"Modello", "Caldaia 24"}, {"Tipo", 1},
                                                     {"PotenzaNom", 24.0}, {"Pd", 1.5}, {"TipoCombustibile", 9},
                                                     {"COP", 3.5}, {"Combustibile", "pellet"}});
    scheda.CaricaRiga(Riga(piena));
    scheda.MostraRecordCorrente();
    EXPECT_EQ(scheda.RecordCorrente.ID_generatore, int32_t(piena));
    EXPECT_EQ(scheda.Text1[0], QStringLiteral("Orvesta"));
    EXPECT_EQ(scheda.Text1[6], QStringLiteral("1,5"));
    EXPECT_EQ(scheda.Combo[5], 9);
    EXPECT_TRUE(scheda.FramePompaVisibile);

    // Only one column is given, so the others hold whatever the table puts there. The sheet must
    // turn them into zeros and empty texts, except the model, which becomes "-".
    const long long vuota = Inserisci("Generatori", {{"nascondi", 0}});
    scheda.CaricaRiga(Riga(vuota));
    scheda.MostraRecordCorrente();
    const GeneratoreArchivio& r = scheda.RecordCorrente;
    EXPECT_EQ(r.modello, QStringLiteral("-"));
    EXPECT_EQ(r.marca, QString());
    EXPECT_EQ(r.Combustibile, QString());
    EXPECT_EQ(r.tipo, 0);
    EXPECT_EQ(r.PotenzaNom, 0);
    EXPECT_EQ(r.COP, 0);
    EXPECT_TRUE(r.immagine.isEmpty());
    EXPECT_TRUE(scheda.FrameCombustioneVisibile);
    // The lists are numbered from 1, as in the calls of ScegliVoce, so the loop begins there and
    // includes the last.
    for (int combo = 1; combo <= ListeGeneratore; ++combo)
        EXPECT_EQ(scheda.Combo[size_t(combo)], 0) << combo; // "Acqua", "Standard", "Elettrica", "Metano"
}

// Both files have the same contents and only the ending differs. The text file is tried first and
// must add nothing; the count of 2 at the end confirms that all the rows came from the other one.
TEST_P(SchedaGeneratoriArchivio, ImportaSoloFileXml)
{
    const QString xml = dir.filePath(QStringLiteral("gen.XML"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Generatori><Record><Marca>Orvesta</Marca><Modello>A</Modello></Record>"
            "<Record><Marca>Orvesta</Marca><Modello>B</Modello></Record></Generatori>");
    // The file is closed before it is copied, so that the buffered text is on the disk.
    f.close();
    const QString txt = dir.filePath(QStringLiteral("gen.txt"));
    ASSERT_TRUE(QFile::copy(xml, txt));
    CatturaMessaggi m;
    EXPECT_EQ(ImportaGeneratori(Stato(), sbStatusBar(), txt), 0);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Importazione dati terminata. Numero record importati: 0"));
    EXPECT_EQ(ImportaGeneratori(Stato(), sbStatusBar(), xml), 2);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Importazione dati terminata. Numero record importati: 2"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM {Generatori}").toInt(), 2);
    // The first message is read only if the check fails, because gtest evaluates the streamed text
    // just in that case; with an empty list there would be no element to read.
    EXPECT_TRUE(m.messaggi.empty()) << m.messaggi[0].testo.toStdString();
}

// It gives the TEST_P tests of this class their engines; the TEST_F ones above need no archive and
// run once.
CALDAVIA_SU_OGNI_MOTORE(SchedaGeneratoriArchivio);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
