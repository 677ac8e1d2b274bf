// The layers of the structures' archive window below its widgets, on every
// engine: the layer commands (moves, new, delete, save, cancel, the material
// from the materials window), the material pasted from the clipboard, the
// card's commits, and the layers copied and pasted with a structure.
#include "BancoArchivio.h"
#include "ambiente_prova.h"
#include "archives/FinestraArchivio.h"
#include "archives/Retini.h"
#include "archives/StratiStruttura.h"
#include "core/BarraStato.h"
#include "core/FinestraFiglia.h"
#include "core/Notifiche.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

using R = RispostaMessaggio;

// Fixture for driving LogicaStrati without a window: it fills the tables, supplies the ports the
// logic calls out through, and keeps what those calls change in members that the tests read
// afterwards.
class StratiProva : public FinestraArchivioProva {
public:
    long long Struttura(const char* descrizione = "Muro")
    {
        return Inserisci("StruttureEdilizie",
                         {{"tipologia", "Pareti"}, {"Descrizione", QString::fromUtf8(descrizione)}, {"tipos", "O"}});
    }
    // n layers "L1".."Ln" at positions 1..n.
    void Strati(long long struttura, int n, Valori altri = {})
    {
        for (int i = 1; i <= n; ++i) {
            // Thickness and description both follow from i, so a layer can be recognised after a
            // move: L3 is 0.3 thick wherever it ends up.
            Valori v{{"ID_struttura_edilizia", struttura},
                     {"Posizione", i},
                     {"Spessore", 0.1 * i},
                     {"Descrizione", QStringLiteral("L%1").arg(i)},
                     {"tipologia", "Laterizi"},
                     {"conducibilità", 0.5},
                     {"densità", 800.0}};
            // A column given in altri replaces the default of the same name instead of being added
            // again, since an INSERT may not name a column twice. So {"Descrizione", ...}
            // overrides "Ln", while {"conduttanza", 3.0} is appended.
            for (auto& a : altri) {
                auto uguale = [&a](const auto& x) { return x.first == a.first; };
                if (auto p = std::find_if(v.begin(), v.end(), uguale); p != v.end())
                    p->second = a.second;
                else
                    v.push_back(a);
            }
            Inserisci("Strati", v);
        }
    }
    // The layers drive by stub ports that stand for the structure window.
    std::unique_ptr<LogicaStrati> Logica(long long struttura)
    {
        // Set before Apri, because the port lambdas read the key from this member each time they
        // are called, not from the argument.
        chiave = int32_t(struttura);
        auto l = std::make_unique<LogicaStrati>(db, Stato(), sbStatusBar(), Finestre(), retini, avvisi);
        // The port stored inside the object needs to call the object. A raw pointer serves:
        // returning the unique_ptr moves ownership but not the object, and the lambda dies with
        // it.
        LogicaStrati* p = l.get();
        l->Porte.ChiaveStruttura = [this] { return chiave; };
        // Stands in for the structure's recalculation: it only counts the calls and marks the
        // structure as changed, so tests can check that a command recalculates once or not at all.
        l->Porte.RicalcolaDopoStrato = [this] {
            ++ricalcoli;
            strutturaModificata = true;
        };
        l->Porte.MostraStruttura = [this, p] { p->Apri(chiave); };
        // These ports are addresses of fixture members, so the logic writes where the test can
        // read. The fixture must outlive the returned object, which holds as long as tests keep it
        // in a local variable.
        l->Porte.NuovoRecordInCorso = &nuovoRecord;
        l->Porte.LetturaSospesa = &letturaSospesa;
        l->Porte.StrutturaModificata = &strutturaModificata;
        l->Porte.MessaggioStato = [this](const QString& t) { stati << t; };
        // Comes last, when every port above is in place, since opening the layers may already call
        // them.
        l->Apri(chiave);
        return l;
    }
    // The descriptions of a structure's layers in Posizione order, with
    // their positions ("L1@1").
    QStringList Ordine(long long struttura)
    {
        // Reads the rows back from the database rather than from the logic, so a test that
        // compares this list proves what was stored, not merely what is shown.
        QSqlQuery q(db);
        q.prepare(ConNomi(db, "SELECT {Descrizione}, {Posizione} FROM {Strati} WHERE {ID_struttura_edilizia} = ? "
                              "ORDER BY {Posizione}"));
        q.addBindValue(struttura);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + QLatin1Char('@') + q.value(1).toString();
        return r;
    }
    QVariant DelloStrato(long long struttura, int posizione, const char* colonna)
    {
        // The column name goes inside braces for the engine's naming, and fromUtf8 is needed for
        // accented names such as "densità". Positions are expected to be unique within a
        // structure, so one row answers.
        return Valore(QStringLiteral("SELECT {%1} FROM {Strati} WHERE {ID_struttura_edilizia} = ? AND {Posizione} = ?")
                          .arg(QString::fromUtf8(colonna)),
                      {struttura, posizione});
    }
    long long StratiDi(long long struttura)
    {
        return Valore("SELECT COUNT(*) FROM {Strati} WHERE {ID_struttura_edilizia} = ?", {struttura}).toLongLong();
    }
    // Plays a user's edit in the order of the events. The text is set after the focus, because
    // gaining it can rewrite the box, and the commit happens when the focus is lost. The key
    // pressed is not added to the text: "1,5" is committed as 1.5.
    static void Digita(LogicaStrati& l, int casella, const QString& testo)
    {
        l.Text3_GotFocus(casella);
        l.Scheda.Text1[size_t(casella)] = testo;
        int16_t tasto = '1';
        l.Text3_KeyPress(casella, tasto);
        l.Text3_LostFocus(casella);
    }

    int32_t chiave = 0;
    int ricalcoli = 0;
    bool nuovoRecord = false;
    bool letturaSospesa = false;
    bool strutturaModificata = false;
    // Collects the status messages in order and is never emptied by the fixture, so a test that
    // checks several commands has to clear it itself.
    QStringList stati;
    // The layers' own hatch list, each picture of its own colour, and their
    // own archive notices.
    ListaImmagini retini = [] {
        ListaImmagini l;
        for (int k = 1; k <= 19; ++k) {
            QImage i(8, 8, QImage::Format_RGB32);
            // The red channel runs from 10 to 190, so no two pictures are equal and comparing
            // images tells which hatch was chosen.
            i.fill(qRgb(10 * k, 0, 0));
            l.Aggiungi(k, QStringLiteral("r%1").arg(k), i);
        }
        return l;
    }();
    AvvisiArchivi avvisi;
};

TEST_P(StratiProva, SuEGiuScambianoLePosizioniEMostranoIlPrimoStrato)
{
    struct Caso {
        const char* chiave;
        int riga;
        QStringList ordine;
    };
    const QStringList fermo = {"L1@1", "L2@2", "L3@3", "L4@4", "L5@5"};
    // Moving row 3 swaps it with its neighbour: "up" brings L3 to 2 and L2 to 3. At either end
    // there is no neighbour, so the order stays as it was.
    const std::vector<Caso> casi = {
        {"up", 3, {"L1@1", "L3@2", "L2@3", "L4@4", "L5@5"}},
        {"down", 3, {"L1@1", "L2@2", "L4@3", "L3@4", "L5@5"}},
        {"up", 1, fermo},
        {"down", 5, fermo},
        {"UP", 3, fermo},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + std::to_string(c.riga));
        // Each case gets a structure of its own, because a swap is stored and would change the
        // starting order of the next case.
        const long long s = Struttura();
        Strati(s, 5);
        auto l = Logica(s);
        l->RecADOStrati().Move(c.riga);
        // A key of another letter case does nothing, and is reported.
        QStringList segnalate;
        {
            // The guard gets the keys that Funzioni2 does not know and lives only for this block,
            // so just this one command is observed. The moves refused at the ends are known keys
            // and must not be reported.
            const GuardiaChiaviFunzioni guardia([&](const QString&, const QString& chiave) { segnalate << chiave; });
            l->Funzioni2(QString::fromLatin1(c.chiave));
        }
        EXPECT_EQ(segnalate, std::string(c.chiave) == "UP" ? QStringList{QStringLiteral("UP")} : QStringList());
        EXPECT_EQ(Ordine(s), c.ordine);
        if (c.ordine != fermo) {
            // After a real swap the card returns to the first layer; it does not follow the one
            // that moved.
            EXPECT_EQ(l->RecADOStrati().AbsolutePosition(), 1);
            EXPECT_EQ(l->Label4, QStringLiteral("Strato 1"));
            EXPECT_EQ(l->Scheda.Text1[2], QStringLiteral("L1"));
        }
    }
}

TEST_P(StratiProva, CancellaChiedeIlNumeroERinumeraGliStrati)
{
    const long long s = Struttura();
    Strati(s, 4);
    auto l = Logica(s);
    l->RecADOStrati().Move(2);
    {
        // Answers the question with No and records it. The block ends its life before the second
        // capture, which answers Yes, is created.
        CatturaMessaggi no({R::No});
        l->Funzioni2("delete");
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo, QStringLiteral("Attenzione! Lo strato numeo 2 verrà cancellato.\r\n\r\n"
                                                       "Si vuole procedere?"));
        EXPECT_EQ(no.messaggi[0].titolo, QStringLiteral("Archivio strutture edilizie - Lista dei materiali"));
        // No is the preselected button, so confirming the box without reading it deletes nothing.
        EXPECT_EQ(no.messaggi[0].predefinita, R::No);
    }
    EXPECT_EQ(StratiDi(s), 4);
    CatturaMessaggi si({R::Si});
    l->Funzioni2("delete");
    // The gap left by L2 is closed: L3 goes from 3 to 2 and L4 from 4 to 3. Later commands count
    // on positions without holes.
    EXPECT_EQ(Ordine(s), (QStringList{"L1@1", "L3@2", "L4@3"}));
    EXPECT_EQ(l->NumeroStrati, 3);
    EXPECT_EQ(l->Scheda.Text1[2], QStringLiteral("L1"));
    // The flag is shared with the window through a pointer, so after the command it must be found
    // cleared.
    EXPECT_FALSE(letturaSospesa);
}

TEST_P(StratiProva, CancellaTuttiPoiNuovoDaPosizioneUno)
{
    const long long s = Struttura();
    Strati(s, 3);
    auto l = Logica(s);
    CatturaMessaggi si({R::Si});
    l->Funzioni2("deleteall");
    EXPECT_EQ(StratiDi(s), 0);
    EXPECT_EQ(l->C1Tab2Caption, TestiStrati::SchedeSenzaStrati);
    EXPECT_FALSE(l->Frame6Visibile);
    // With no layers left there is no highest position to add to, so the numbering has to start
    // again from 1.
    l->Funzioni2("new");
    EXPECT_EQ(Ordine(s), (QStringList{"-@1"}));
}

TEST_P(StratiProva, NuovoAggiungeInFondoFinoADodiciStrati)
{
    const long long s = Struttura();
    const long long altra = Struttura("Altra");
    Strati(s, 2);
    // The other structure has more layers than this one. If the next position were taken over the
    // whole table, the first new layer would land on 4 instead of 3.
    Strati(altra, 3);
    auto l = Logica(s);
    // Five rows are in the table, but the record set holds only the two of the open structure.
    EXPECT_EQ(l->RecADOStrati().RecordCount(), 2);
    l->Funzioni2("new");
    l->Funzioni2("new");
    EXPECT_EQ(Ordine(s), (QStringList{"L1@1", "L2@2", "-@3", "-@4"}));
    EXPECT_EQ(l->RecADOStrati().AbsolutePosition(), 4);
    EXPECT_EQ(l->Label4, QStringLiteral("Strato 4"));
    EXPECT_EQ(l->Frame6Caption, QStringLiteral("Strato: 4"));
    EXPECT_EQ(l->NumeroStrati, 4);
    // A new layer is typed as a conductivity.
    EXPECT_EQ(l->Option1, 0);
    EXPECT_EQ(DelloStrato(s, 4, "tipologia").toString(), QStringLiteral("-"));
    EXPECT_FALSE(nuovoRecord);
    // A new, still empty layer does not trigger a recalculation, and the new record flag above has
    // already been taken back.
    EXPECT_EQ(ricalcoli, 0);
    EXPECT_EQ(StratiDi(altra), 3);

    // Four layers are present, and eight more reach the limit of twelve without a message.
    for (int i = 5; i <= 12; ++i)
        l->Funzioni2("new");
    EXPECT_EQ(StratiDi(s), 12);
    EXPECT_TRUE(stati.isEmpty());
    l->Funzioni2("new");
    EXPECT_EQ(StratiDi(s), 12);
    // The thirteenth is refused with a single line in the status bar. No dialog is expected here,
    // so none is captured.
    EXPECT_EQ(stati, QStringList{TestiStrati::TroppiStrati});
}

TEST_P(StratiProva, PrecedenteESuccessivoAgliEstremi)
{
    struct Caso {
        const char* chiave;
        int riga;
        int dopo;
        QStringList messaggi;
    };
    // Row at the start, row at the end, messages. Only "prev" and "next" report that the end was
    // reached; "first" and "last" on the row where they already are stay silent.
    const std::vector<Caso> casi = {
        {"prev", 1, 1, {TestiStrati::PrimoStrato}}, {"next", 3, 3, {TestiStrati::UltimoStrato}},
        {"first", 1, 1, {}},                         {"last", 3, 3, {}},
        {"prev", 2, 1, {}},                          {"next", 2, 3, {}},
        {"last", 1, 3, {}},                          {"first", 3, 1, {}},
    };
    const long long s = Struttura();
    Strati(s, 3);
    auto l = Logica(s);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + std::to_string(c.riga));
        // One set of layers serves all cases because these commands only move the cursor. Each
        // case therefore sets its own starting row and clears the messages of the one before.
        l->RecADOStrati().Move(c.riga);
        stati.clear();
        l->Funzioni2(QString::fromLatin1(c.chiave));
        EXPECT_EQ(l->RecADOStrati().AbsolutePosition(), c.dopo);
        EXPECT_EQ(l->Label4, QStringLiteral("Strato %1").arg(c.dopo));
        EXPECT_EQ(stati, c.messaggi);
    }
}

TEST_P(StratiProva, AnnullaRipristinaLoStratoMostrato)
{
    const long long s = Struttura();
    Strati(s, 2);
    auto l = Logica(s);
    Digita(*l, 0, "1,5");
    Digita(*l, 2, "Nuovo");
    EXPECT_TRUE(l->StratoModificato);
    // Leaving the box has already changed the layer in memory, though not the table. Cancel
    // therefore has to restore the boxes, the current layer and the modified flag together.
    EXPECT_FLOAT_EQ(l->StratoCorrente.spessore, 1.5f);
    l->Funzioni2("cancel");
    EXPECT_FALSE(l->StratoModificato);
    EXPECT_EQ(l->Scheda.Text1[0], QStringLiteral("0,100"));
    EXPECT_EQ(l->Scheda.Text1[2], QStringLiteral("L1"));
    EXPECT_FLOAT_EQ(l->StratoCorrente.spessore, 0.1f);
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "Spessore").toFloat(), 0.1f);
    EXPECT_EQ(ricalcoli, 0);
}

TEST_P(StratiProva, LoSpostamentoChiedeDiMemorizzareLoStrato)
{
    const long long s = Struttura();
    Strati(s, 2);
    auto l = Logica(s);
    Digita(*l, 0, "0,25");
    {
        // No drops the edit but does not stop the move: the stored thickness remains 0.1 and the
        // card shows L2.
        CatturaMessaggi no({R::No});
        l->Funzioni2("next");
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo, TestiStrati::DomandaModificheStrato);
        EXPECT_EQ(no.messaggi[0].predefinita, R::Si);
    }
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "Spessore").toFloat(), 0.1f);
    EXPECT_EQ(l->Scheda.Text1[2], QStringLiteral("L2"));
    // The card is now on the second layer, so the answer Yes below must store 0.35 at position 2
    // before moving back to L1.
    Digita(*l, 0, "0,35");
    CatturaMessaggi si({R::Si});
    l->Funzioni2("prev");
    EXPECT_FLOAT_EQ(DelloStrato(s, 2, "Spessore").toFloat(), 0.35f);
    // One call in all: only the saved edit recalculates, the discarded one does not.
    EXPECT_EQ(ricalcoli, 1);
    EXPECT_EQ(l->Scheda.Text1[2], QStringLiteral("L1"));
    EXPECT_FALSE(l->StratoModificato);
}

TEST_P(StratiProva, MostrareUnoStratoNonToccaLaStruttura)
{
    const long long s = Struttura();
    Strati(s, 2, {{"pattern", 5}});
    auto l = Logica(s);
    // The flag is tried in both states. It is true for the first move and false for the second, so
    // a display that cleared it or one that set it would each fail.
    strutturaModificata = true;
    Digita(*l, 0, "0,3");
    l->StratoModificato = false; // no save question
    l->Funzioni2("next");
    EXPECT_TRUE(strutturaModificata);
    EXPECT_FALSE(l->StratoModificato);
    // Filling the card sets the hatch box from the code, and that must not count as an edit by the
    // user.
    EXPECT_EQ(l->Combo1, 5);
    EXPECT_EQ(l->Image2, retini.Immagine(4)); // hatch 5 of the card is picture 4 of the list
    strutturaModificata = false;
    l->Funzioni2("prev");
    EXPECT_FALSE(strutturaModificata);
}

TEST_P(StratiProva, PrelevaSenzaMaterialeSelezionato)
{
    const long long s = Struttura();
    Strati(s, 1);
    auto l = Logica(s);
    // Zero stands for no selected material. The command must then stop at the message, before
    // touching the layer or asking to replace it.
    Stato().MaterialeSelezionato = 0;
    CatturaMessaggi ok;
    l->Funzioni2("muro");
    ASSERT_EQ(ok.messaggi.size(), 1u);
    EXPECT_EQ(ok.messaggi[0].testo,
              QStringLiteral("La finestra 'Archivio materiali' è chiusa o in essa non è stato selezionato alcun "
                             "materiale.\r\n\r\nAprire l'archivio materiali dal menu archivi, selezionare un "
                             "materiale e ripetere l'operazione."));
    EXPECT_EQ(ok.messaggi[0].icona, IconaMessaggio::Esclamazione);
    EXPECT_EQ(ricalcoli, 0);
    EXPECT_EQ(l->Scheda.Text1[2], QStringLiteral("L1"));
}

TEST_P(StratiProva, PrelevaUnMaterialeDiSolaConduttanza)
{
    const long long s = Struttura();
    // This flag belongs to the layer and not to the material, so it is set to 1 here to show that
    // taking a material leaves it alone.
    Strati(s, 1, {{"calcola_massa_superficiale", 1}});
    const long long m = Inserisci("Materiali", {{"tipologia", "Intercapedini"},
                                                {"Descrizione", "Camera d'aria"},
                                                {"conduttanza", 2.5},
                                                {"densità", 1234.56}});
    auto l = Logica(s);
    Stato().MaterialeSelezionato = int32_t(m);
    CatturaMessaggi si({R::Si});
    l->Funzioni2("muro");
    ASSERT_EQ(si.messaggi.size(), 1u);
    EXPECT_EQ(si.messaggi[0].testo,
              QStringLiteral("Sostituire il materiale dello strato con quello selezionato nell'archivio materiali?"));
    // The material has a conductance and no conductivity, so the option moves to 1, the
    // conductance.
    EXPECT_EQ(l->Option1, 1);
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "conduttanza").toFloat(), 2.5f);
    // The layer started with a conductivity of 0.5. It must become NULL, otherwise the layer would
    // hold two competing thermal values.
    EXPECT_TRUE(DelloStrato(s, 1, "conducibilità").isNull());
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "densità").toFloat(), 1234.56f);
    EXPECT_EQ(DelloStrato(s, 1, "Descrizione").toString(), QStringLiteral("Camera d'aria"));
    EXPECT_EQ(DelloStrato(s, 1, "calcola_massa_superficiale").toInt(), 1);
    EXPECT_EQ(ricalcoli, 1);
    EXPECT_TRUE(strutturaModificata);
}

TEST_P(StratiProva, UnMaterialeIncollatoTieneISuoiValori)
{
    const long long s = Struttura();
    Strati(s, 1);
    auto l = Logica(s);
    // The clipboard is filled directly in the application state, by reference, so the test does
    // not depend on a materials window having copied anything.
    MaterialeArchivio& a = Stato().AppuntiMateriale;
    a.ID_materiale = 7;
    a.descrizione = QStringLiteral(" Blocco ");
    a.tipologia = QStringLiteral("Laterizi");
    a.densita = 1234.56f;
    a.conducibilita = 0.0345f;
    a.capacita_termica = 0.84f;
    a.resistenza_vapore = 7;
    CatturaMessaggi si({R::Si});
    l->IncollaMateriale();
    // The box shows one decimal, yet the table below receives 1234.56. The paste must store the
    // material's own number, not the rounded text read back from the box.
    EXPECT_EQ(l->Scheda.Text1[4], QStringLiteral("1234,6"));
    // The blanks around the pasted description are removed.
    EXPECT_EQ(l->Scheda.Text1[2], QStringLiteral("Blocco"));
    EXPECT_EQ(l->Option1, 0);
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "densità").toFloat(), 1234.56f);
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "conducibilità").toFloat(), 0.0345f);
    EXPECT_TRUE(DelloStrato(s, 1, "conduttanza").isNull());
    EXPECT_EQ(ricalcoli, 1);
}

TEST_P(StratiProva, UnoStratoSottileRestaSottileDopoLaMemorizzazione)
{
    const long long s = Struttura();
    Strati(s, 1);
    auto l = Logica(s);
    Digita(*l, 0, "0,0002");
    // Three decimals are too few to show 0.0002, so the text on the card is no longer a faithful
    // source for the value.
    EXPECT_EQ(l->Scheda.Text1[0], QStringLiteral("0,000"));
    l->Funzioni2("save");
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "Spessore").toFloat(), 0.0002f);
    EXPECT_EQ(ricalcoli, 1);
    // Reopening and saving without an edit is the harder case: the box holds "0,000", and parsing
    // it would store a thickness of 0.
    l->Apri(int32_t(s));
    l->Funzioni2("save");
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "Spessore").toFloat(), 0.0002f);
}

TEST_P(StratiProva, UnaScritturaRifiutataVieneSegnalata)
{
    const long long s = Struttura();
    Strati(s, 1);
    auto l = Logica(s);
    // The first text is a complete SQLite trigger, the second a PL/pgSQL body for which table and
    // event are passed separately. It fires on updates only, so the layer inserted above is not
    // affected.
    Trigger("CREATE TRIGGER prova BEFORE UPDATE ON Strati BEGIN SELECT RAISE(ABORT, 'rifiutato'); END",
            "RAISE EXCEPTION 'rifiutato';", "Strati", "BEFORE UPDATE");
    Digita(*l, 0, "0,25");
    CatturaMessaggi ok;
    l->Funzioni2("save");
    ASSERT_EQ(ok.messaggi.size(), 1u);
    // Only the start is compared, which leaves room for error details that differ between engines.
    EXPECT_TRUE(ok.messaggi[0].testo.startsWith(TestiArchivio::ScritturaRifiutata));
    EXPECT_FLOAT_EQ(DelloStrato(s, 1, "Spessore").toFloat(), 0.1f);
}

TEST_P(StratiProva, CommitDeiCampiDelloStrato)
{
    // Either spessore or membro is set and the other is null, because the thickness belongs to the
    // layer and the other values to its material. The loop picks the one to read from that.
    struct Caso {
        int casella;
        int opzione;
        const char* testo;
        float StratoArchivio::*spessore;
        float MaterialeArchivio::*membro;
        float valore;
        const char* mostrato;
        const char* stato;
    };
    using M = MaterialeArchivio;
    // Values out of range are brought to the limit and reported: a thickness of 2.5 becomes 2, a
    // heat capacity of 11 becomes 10, a density of 0 becomes 0.01 and is shown as 0,0. Box 3
    // writes the conductance or the conductivity according to the option.
    const std::vector<Caso> casi = {
        {0, 0, "2,5", &StratoArchivio::spessore, nullptr, 2, "2,000", "Spessore dello strato troppo elevato"},
        {0, 0, "", &StratoArchivio::spessore, nullptr, 0, "0,000", "Spessore dello strato troppo basso"},
        {6, 0, "12", nullptr, &M::maggiorazione, 12, "12,00%", ""},
        {3, 1, "0,5", nullptr, &M::conduttanza, 0.5f, "0,500", ""},
        {3, 0, "0,5", nullptr, &M::conducibilita, 0.5f, "0,500", ""},
        {4, 0, "0", nullptr, &M::densita, 0.01f, "0,0", "Densità del materiale troppo bassa"},
        {5, 0, "11", nullptr, &M::capacita_termica, 10, "10,00", "Capacità termica del materiale troppo elevata"},
    };
    const long long s = Struttura();
    // The layer has both a conductivity and a conductance, so it can be seen that committing one
    // resets the other to 0.
    Strati(s, 1, {{"conduttanza", 3.0}});
    auto l = Logica(s);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        // The status text is emptied first, since a case that expects no message would otherwise
        // find the previous one.
        sbStatusBar().ImpostaTesto(1, QString());
        l->Option1 = c.opzione;
        Digita(*l, c.casella, QString::fromUtf8(c.testo));
        const float v = c.spessore ? l->StratoCorrente.*c.spessore : l->StratoCorrente.materiale.*c.membro;
        EXPECT_FLOAT_EQ(v, c.valore);
        EXPECT_EQ(l->Scheda.Text1[size_t(c.casella)], QString::fromUtf8(c.mostrato));
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.stato));
        if (c.casella == 3) {
            const M& m = l->StratoCorrente.materiale;
            EXPECT_FLOAT_EQ(c.opzione == 1 ? m.conducibilita : m.conduttanza, 0);
        }
    }
    // Entering the thermal box shows the whole value of the option.
    l->Option1 = 0;
    // The last commit in box 3 was the conductivity 0.5, and with option 0 that is the value to be
    // shown.
    l->Text3_GotFocus(3);
    EXPECT_EQ(l->Scheda.Text1[3], QStringLiteral("0,500"));
}

TEST_P(StratiProva, LaCopiaTieneDodiciStrati)
{
    const long long s = Struttura();
    // Fifteen rows, written straight to the table, go past the limit that the "new" command keeps.
    // The copy must stop at twelve.
    Strati(s, 15);
    // A layer without thickness in the middle tests that the copy neither stops there nor closes
    // up the slots after it.
    Esegui(db, ConNomi(db, "UPDATE {Strati} SET {Spessore} = 0 WHERE {Posizione} = 2"));
    Stato().AppuntiStruttura.tipos = QStringLiteral("O");
    // The copy takes the structure type from the clipboard and the key from the selection, so both
    // are set before it is called.
    Stato().SelezioneStruttura.ID_struttura_edilizia = int32_t(s);
    auto l = Logica(s);
    l->CopiaStratiNegliAppunti();
    const auto& a = Stato().AppuntiStrati;
    // Slots are numbered from 1 to 12, matching the positions of the layers.
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[size_t(i)].materiale.descrizione, QStringLiteral("L%1").arg(i));
        EXPECT_GT(a[size_t(i)].ID_strato, 0);
    }
    // The layer of zero thickness still fills its slot, here with an ID_strato of 1, and slot 3
    // keeps the third layer with 0.3.
    EXPECT_EQ(a[2].ID_strato, 1);
    EXPECT_FLOAT_EQ(a[3].spessore, 0.3f);

    // A glazed structure keeps the clipboard's layers.
    Stato().AppuntiStruttura.tipos = QStringLiteral("V");
    // The glazed structure has no layers of its own. Since a refers to the live clipboard, the
    // check below sees whether this second copy emptied it.
    Stato().SelezioneStruttura.ID_struttura_edilizia = int32_t(Struttura("Vetro"));
    l->CopiaStratiNegliAppunti();
    EXPECT_EQ(a[1].materiale.descrizione, QStringLiteral("L1"));
}

TEST_P(StratiProva, IncollaDueVolteDueCopie)
{
    const long long s = Struttura();
    Strati(s, 3, {{"calcola_massa_superficiale", 1}, {"pattern", 1}, {"customPattern", Foto(qRgb(1, 2, 3))}});
    Stato().AppuntiStruttura.tipos = QStringLiteral("O");
    Stato().SelezioneStruttura.ID_struttura_edilizia = int32_t(s);
    auto l = Logica(s);
    l->CopiaStratiNegliAppunti();
    const long long n1 = Struttura("Copia 1"), n2 = Struttura("Copia 2");
    // The first key is the structure that receives the layers, the second the one they were copied
    // from. Pasting must not use up the clipboard, so a second target gets the same three layers.
    EXPECT_TRUE(l->IncollaStratiStruttura(int32_t(n1), int32_t(s)));
    EXPECT_TRUE(l->IncollaStratiStruttura(int32_t(n2), int32_t(s)));
    for (long long n : {n1, n2}) {
        EXPECT_EQ(Ordine(n), Ordine(s));
        EXPECT_EQ(DelloStrato(n, 2, "calcola_massa_superficiale").toInt(), 1);
        // The flag and the picture bytes are checked as well, because a copy limited to the values
        // shown on the card would lose them.
        EXPECT_EQ(DelloStrato(n, 3, "customPattern").toByteArray(), Foto(qRgb(1, 2, 3)));
    }
    // Three structures with three layers each: the source is kept and nothing is pasted twice.
    EXPECT_EQ(Conta("Strati"), 9);
}

TEST_P(StratiProva, TagliaPoiIncollaTieneGliStrati)
{
    const long long s = Struttura();
    Strati(s, 2, {{"pattern", 1}, {"customPattern", Foto(qRgb(9, 8, 7))}});
    Stato().AppuntiStruttura.tipos = QStringLiteral("O");
    Stato().SelezioneStruttura.ID_struttura_edilizia = int32_t(s);
    auto l = Logica(s);
    // Has to come before the deletions, since afterwards the clipboard is the only place where the
    // layers exist.
    l->CopiaStratiNegliAppunti();
    // The cut: the structure goes, its layers with it.
    Esegui(db, ConNomi(db, "DELETE FROM {Strati} WHERE {ID_struttura_edilizia} = ?"), {s});
    Esegui(db, ConNomi(db, "DELETE FROM {StruttureEdilizie} WHERE {ID_struttura_edilizia} = ?"), {s});
    const long long n = Struttura("Incollata");
    // The source key no longer leads to any row, so descriptions, thickness and picture must all
    // come from what was copied.
    EXPECT_TRUE(l->IncollaStratiStruttura(int32_t(n), int32_t(s)));
    EXPECT_EQ(Ordine(n), (QStringList{"L1@1", "L2@2"}));
    EXPECT_EQ(DelloStrato(n, 2, "customPattern").toByteArray(), Foto(qRgb(9, 8, 7)));
    EXPECT_FLOAT_EQ(DelloStrato(n, 2, "Spessore").toFloat(), 0.2f);
}

TEST_P(StratiProva, InserisceIlMaterialeDelloStratoInArchivio)
{
    const long long s = Struttura();
    // The apostrophe would break an insert that pasted the text into the SQL statement.
    Strati(s, 1, {{"Descrizione", "Blocco d'argilla"}});
    auto l = Logica(s);
    const long long prima = Conta("Materiali");
    // Two listeners are needed: one on the notices passed to the logic, one on the program-wide
    // object. The signal must come from the first only, or windows tied to another set of notices
    // would react.
    QSignalSpy avvisati(&avvisi, &AvvisiArchivi::righeAggiunte);
    QSignalSpy delProgramma(&AvvisiDegliArchivi(), &AvvisiArchivi::righeAggiunte);
    CatturaMessaggi si({R::Si});
    l->InserisciMaterialeArchivio();
    // The open materials window hears of the row through the notices the
    // layers were handed.
    ASSERT_EQ(avvisati.size(), 1);
    EXPECT_EQ(avvisati[0][0].toString(), QStringLiteral("Materiali"));
    EXPECT_EQ(delProgramma.size(), 0);
    EXPECT_EQ(Conta("Materiali"), prima + 1);
    // The new material must not be hidden, or it would be in the table without appearing as an
    // ordinary row.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM {Materiali} WHERE {Descrizione} = ? AND {nascondi} = 0",
                     {QStringLiteral("Blocco d'argilla")})
                  .toLongLong(),
              1);
    EXPECT_EQ(stati, QStringList{TestiStrati::MaterialeInserito});
}

CALDAVIA_SU_OGNI_MOTORE(StratiProva);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
