// The commit of the window's text boxes into the model.
#include "editor_prova.h"

#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "platform/MessageBox.h"

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Types text into numbered boxes of the editor window, commits it, and checks what reaches the
// project, what the box then shows and what the status bar says. Each CasoCommit row holds one
// entry and an accessor for the project field it lands in, and the parameterised fixture runs the
// same test once per row. The tests after the table cover what a single entry cannot: a box that
// is untouched or disabled, text rounded by the display mask, and a limit that depends on the
// value of another box.
struct CasoCommit {
    int box;
    const char* digitato;
    double memorizzato;
    const char* mostrato;   // nullptr: not checked
    const char* messaggio;  // the start of the message, "" none
    float (*campo)(const Progetto&);
};

// The accessors share one signature, so a row of the table can point at any of these fields; the
// casts bring the fields that need it to float.
float Volume(const Progetto& p) { return p.DatiGenerali.volume; }
float Erogazione(const Progetto& p) { return p.Progetto_TempErog; }
float Piani(const Progetto& p) { return float(p.DatiGenerali.numero_piani); }
float Millesimi(const Progetto& p) { return float(p.DatiGenerali.sicilia_millesimi_risc); }
float ConsumoOrario(const Progetto& p) { return p.litriOra_consumo_massimo_orario; }

class CommitCasella : public EditorProva, public ::testing::WithParamInterface<CasoCommit> {};

TEST_P(CommitCasella, MemorizzaIlValoreVerificatoEMostraLaMaschera)
{
    const CasoCommit& c = GetParam();
    // In place before the text is typed, so that a message box raised by the commit would be
    // caught here; the last check of the test wants none, because range messages belong in the
    // status bar.
    CatturaMessaggi cattura;
    const EsitoCommit esito = Digita(c.box, QString::fromUtf8(c.digitato));
    EXPECT_TRUE(esito.memorizzato);
    // The expected double is narrowed to float first, since the accessor returns a single and
    // -0.0001 has no exact binary form.
    EXPECT_FLOAT_EQ(c.campo(P()), float(c.memorizzato));
    if (c.mostrato) {
        EXPECT_EQ(esito.testo, QString::fromUtf8(c.mostrato));
    }
    // An empty expected message is still a check: the bar must then be empty. Only a null mostrato
    // skips its comparison.
    if (*c.messaggio) {
        EXPECT_TRUE(sbStatusBar().Testo(1).startsWith(QString::fromUtf8(c.messaggio)))
            << sbStatusBar().Testo(1).toStdString();
    } else {
        EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty()) << sbStatusBar().Testo(1).toStdString();
    }
    EXPECT_TRUE(cattura.messaggi.empty());
}

// The two count-like boxes treat fractions differently. Box 7 drops the fraction, so 2,7 gives 2,
// while box 61 rounds a half to the even number, so 2,5 gives 2 but 3,5 gives 4. For box 5 a too
// low entry is brought to -0.0001, just under zero, which is why an emptied box can store 0
// without a message; box 24 has a minimum of 4, so its blank entry is raised and reported.
INSTANTIATE_TEST_SUITE_P(
    Caselle, CommitCasella,
    ::testing::Values(CasoCommit{5, "-5", -0.0001, nullptr, "Volume riscaldato dell'edificio troppo basso", Volume},
                      CasoCommit{5, "1234,56", 1234.56, "1234,56", "", Volume},
                      CasoCommit{24, "200", 150, nullptr, "Temperatura di erogazione troppo elevata", Erogazione},
                      CasoCommit{7, "2,7", 2, "2", "", Piani},
                      CasoCommit{7, "250", 100, "100", "Numero dei piani dell'edificio troppo elevato", Piani},
                      CasoCommit{61, "2,5", 2, "2", "", Millesimi},
                      CasoCommit{61, "3,5", 4, "4", "", Millesimi},
                      CasoCommit{33, "2000000", 1000000, nullptr,
                                 "Consumo massimo orario dell'acqua calda sanitaria troppo elevato", ConsumoOrario},
                      // An emptied box reads 0, which then meets the range.
                      CasoCommit{5, "", 0, "0,0", "", Volume},
                      CasoCommit{24, " ", 4, "4,0", "Temperatura di erogazione troppo bassa", Erogazione},
                      CasoCommit{7, "", 0, "0", "", Piani},
                      CasoCommit{61, "", 0, "0", "", Millesimi}));

TEST_F(EditorProva, UnaCasellaNonToccataODisabilitataNonMemorizzaNulla)
{
    P().DatiGenerali.volume = 321.5f;
    // Text set by the program does not count as typed, so leaving the box must not commit 999.
    C().ImpostaTesto(NomeCtrl("Text1", 5), QStringLiteral("999"));
    EXPECT_FALSE(logica->Text1_LostFocus(5).memorizzato);
    // Now the text does come from the user, and it is the disabled state alone that must stop the
    // commit.
    C().TestoUtente(NomeCtrl("Text1", 5), QStringLiteral("999"));
    C().Abilita(NomeCtrl("Text1", 5), false);
    EXPECT_FALSE(logica->Text1_LostFocus(5).memorizzato);
    EXPECT_FLOAT_EQ(P().DatiGenerali.volume, 321.5f);
}

// What an emptied box shows once left is what the model holds: the 0 it
// read, or the minimum of its range.
TEST_F(EditorProva, UnaCasellaSvuotataMostraIlValoreMemorizzato)
{
    struct Caso {
        int box;
        const char* mostrato;
    };
    // The starting values differ from the expected ones, so a commit that did nothing would be
    // noticed.
    P().DatiGenerali.volume = 321.5f;
    P().Progetto_TempErog = 45;
    P().RendUtile100 = 0.9f;
    CatturaMessaggi cattura;
    // Zero lies within the range of box 5 and stays, while box 20 goes up to its minimum of 0.1,
    // shown with three decimals.
    for (const Caso c : {Caso{5, "0,0"}, Caso{24, "4,0"}, Caso{20, "0,100"}}) {
        SCOPED_TRACE(c.box);
        const EsitoCommit e = Digita(c.box, QString());
        EXPECT_TRUE(e.memorizzato);
        EXPECT_EQ(e.testo, QString::fromLatin1(c.mostrato));
        EXPECT_EQ(C().Testo(NomeCtrl("Text1", c.box)), QString::fromLatin1(c.mostrato));
    }
    EXPECT_FLOAT_EQ(P().DatiGenerali.volume, 0.0f);
    EXPECT_FLOAT_EQ(P().Progetto_TempErog, 4.0f);
    EXPECT_FLOAT_EQ(P().RendUtile100, 0.1f);
}

TEST_F(EditorProva, IlTestoDigitatoSiMemorizzaNonLArrotondamentoDellaMaschera)
{
    // Box 75 shows two decimals: the model keeps what was typed.
    // (the solar page's boxes are enabled with its check box)
    C().Abilita(NomeCtrl("Text1", 75), true);
    ASSERT_TRUE(Digita(75, QStringLiteral("0,125")).memorizzato);
    EXPECT_EQ(C().Testo(NomeCtrl("Text1", 75)), QStringLiteral("0,13"));
    // Confirming pending input must not read the rounded 0,13 back from the box; the model still
    // has to hold 0.125 afterwards.
    logica->ConfermaInput();
    EXPECT_FLOAT_EQ(P().DatiGenerali.rinnovabili_st_f_aux, 0.125f);
}

TEST_F(EditorProva, UnRendimentoNulloDiventaIlMinimoConDueBeep)
{
    CatturaMessaggi cattura;
    Digita(20, QStringLiteral("0"));
    EXPECT_FLOAT_EQ(P().RendUtile100, 0.1f);
    EXPECT_EQ(beep, 2);
}

TEST_F(EditorProva, LaPotenzaDegliAusiliariSiLimitaAlCinquePerCentoDellaUtile)
{
    // The limit is 5% of this power, so it has to be set first: 24 * 0.05 = 1.2, and the 5 typed
    // below is cut to that.
    P().DatiGenerali.potenza_utile = 24;
    CatturaMessaggi cattura;
    const EsitoCommit e = Digita(9, QStringLiteral("5"));
    EXPECT_EQ(e.testo, QStringLiteral("1,2"));
    EXPECT_FLOAT_EQ(P().DatiGenerali.potenza_ausiliari, 1.2f);
}

// The window's order puts the auxiliaries before the useful power: their
// limit is checked once the useful power is known, and a power brought down
// to it is named by the message.
TEST_F(EditorProva, LaPotenzaDegliAusiliariSiLimitaQuandoLaUtileENota)
{
    struct Passo {
        int box;
        const char* digitato;
    };
    struct Caso {
        std::vector<Passo> passi;
        float ausiliari;
        const char* mostrato;
        const char* messaggio; // the start of the message, "" none
    };
    // In the second row 2 is accepted while the useful power is still 0, then 24 cuts it to 1.2.
    // In the third, 1 is within the 1.2 allowed by 24, until 10 lowers the limit to 0.5. In the
    // last, a useful power of 0 sets no limit, so 1 stays.
    const Caso casi[] = {
        {{{9, "0,08"}, {10, "24"}}, 0.08f, "0,08", ""},
        {{{9, "2"}, {10, "24"}}, 1.2f, "1,2", "Potenza degli ausiliari elettrici ridotta a 1,2 kW"},
        {{{10, "24"}, {9, "1"}, {10, "10"}}, 0.5f, "0,5", "Potenza degli ausiliari elettrici ridotta a 0,5 kW"},
        {{{10, "24"}, {9, "1"}, {10, "0"}}, 1, "1,0", ""},
    };
    CatturaMessaggi cattura;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.mostrato);
        // The rows share one project; without this reset the useful power of the row before would
        // already limit the first entry.
        P().DatiGenerali.potenza_utile = 0;
        P().DatiGenerali.potenza_ausiliari = 0;
        for (const Passo& passo : c.passi)
            ASSERT_TRUE(Digita(passo.box, QString::fromLatin1(passo.digitato)).memorizzato);
        EXPECT_FLOAT_EQ(P().DatiGenerali.potenza_ausiliari, c.ausiliari);
        // Box 9 is read even when box 10 was typed last, since the commit of one has to rewrite
        // the text of the other.
        EXPECT_EQ(C().Testo(NomeCtrl("Text1", 9)), QString::fromLatin1(c.mostrato));
        if (*c.messaggio) {
            EXPECT_TRUE(sbStatusBar().Testo(1).startsWith(QString::fromLatin1(c.messaggio)))
                << sbStatusBar().Testo(1).toStdString();
        } else {
            EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty()) << sbStatusBar().Testo(1).toStdString();
        }
    }
    EXPECT_TRUE(cattura.messaggi.empty());
}

TEST_F(EditorProva, ValoreNumericoLeggeIlPuntoDelleMigliaia)
{
    // The dot only groups thousands and the comma marks the decimals, so the result is 1500 and
    // not 1.5.
    EXPECT_DOUBLE_EQ(valore_numerico(QStringLiteral("1.500,0")), 1500);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
