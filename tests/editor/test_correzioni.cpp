// Faults of the window's handlers that the program avoids, and the events
// the window ignores.
#include "editor_prova.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
// Fires the window's handlers directly and checks the project, the grids and the status bar
// afterwards. Lambdas take the place of dialogs and popup menus, giving fixed answers or recording
// that they were called. Tests that need data fill the project first, call AggiornaProgetto to
// bring the window in line with it, and select the catalogue record, where there is one, before
// the event. Several also check that ProgettoModificato stays false, since a refresh, an ignored
// event or a refused value is not an edit.
TEST_F(EditorProva, UnNuovoLocaleNonRiscaldatoTieneLaTemperaturaDelDialogo)
{
    logica->AggiornaProgetto();
    // The dialog answers in two ways: the factor is the returned text, while the type and
    // temperature are written into the request. The handler has to copy these last two into the
    // new room.
    dialoghi_.frmFattoreBu = [](RichiestaFattoreBu& r) {
        r.tipoCalcoloBu = 0;
        r.temperatura = 7.5f;
        return QStringLiteral("0,5");
    };
    CliccaFattoreBu(1);
    const Locale_nr& l = P().Locali_nr[1];
    EXPECT_TRUE(InUso(l.in_uso));
    EXPECT_FLOAT_EQ(l.temperatura_interna, 7.5f);
    EXPECT_EQ(l.tipo_calcolo, 0);
    // The grid must show the room's calculation type in words, here for type 0.
    EXPECT_EQ(logica->Griglia(QStringLiteral("VSGrid1(4)"))->TextMatrix(2, 1), QStringLiteral("Calcolato"));
}

TEST_F(EditorProva, LaListaDelleTubazioniRestaNeiCentoPosti)
{
    P().DatiGenerali.tipo_calcolo_etad = 2;
    // The grid has one row more than the pipes it lists, with the count held between 0 and 100: -3
    // gives 1 row, 7 gives 8 and 500 gives 101.
    for (int n : {-3, 0, 7, 100, 500}) {
        P().DatiGenerali.numero_tubazioni = int16_t(n);
        logica->AggiornaProgetto();
        EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->Rows(), std::clamp(n, 0, 100) + 1) << n;
    }
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(EditorProva, IControlliLimitanoAncheDuranteUnSalvataggio)
{
    // The text is left pending, with no lost focus, so that ConfermaInput is what commits it.
    C().TestoUtente(NomeCtrl("Text1", 20), QStringLiteral("0"));
    // Suspending messages may silence the beeps but not the range check: 0 still becomes 0.1, with
    // a beep count of 0.
    Stato().MessaggiSospesi = true;
    logica->ConfermaInput();
    Stato().MessaggiSospesi = false;
    EXPECT_FLOAT_EQ(P().RendUtile100, 0.1f);
    EXPECT_EQ(beep, 0);
}

TEST_F(EditorProva, LaTrasmittanzaDelPonteTipoSiVedeNelFoglioDeiPonti)
{
    P().DatiGenerali.metodo_pt = 0;
    P().PontiTermiciTipo[1].in_uso = QStringLiteral("S");
    P().PontiTermiciDisperdenti[1].in_uso = QStringLiteral("S");
    // This index ties the bridge on the sheet to type 1, so a change to the type has to show in
    // the bridge's row as well.
    P().PontiTermiciDisperdenti[1].ponte_tipo = 1;
    logica->AggiornaProgetto();
    // Box 39 writes to the selected bridge type, so the selection must come before the typing.
    logica->Catalogo().PonteSelezionato = 1;
    CatturaMessaggi cattura;
    ASSERT_TRUE(Digita(39, QStringLiteral("0,08")).memorizzato);
    EXPECT_FLOAT_EQ(P().PontiTermiciTipo[1].trasm_lin, 0.08f);
    // No refresh is called after the commit; the handler itself must update the sheet, which shows
    // 0,08 with three decimals.
    EXPECT_EQ(logica->Griglia(QStringLiteral("VSFlexGrid3(2)"))->TextMatrix(4, 1), QStringLiteral("0,080"));
}

TEST_F(EditorProva, ILocaliOltreIlCentesimoSiContanoNellaBarra)
{
    // Room 1 fits in the sheets and is not counted. Rooms 101 and 250, with the unheated room 300
    // below, make the 3 of the message, so both arrays add to one total.
    for (int n : {1, 101, 250}) {
        P().Locali[size_t(n)].in_uso = QStringLiteral("S");
    }
    P().Locali_nr[300].in_uso = QStringLiteral("S");
    logica->AggiornaProgetto();
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("3 locali oltre il numero 100 non sono mostrati nei fogli"));
    // The refresh must clear its in-progress flag even when it ends with this message.
    EXPECT_FALSE(Stato().AggiornamentoInCorso);
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(EditorProva, GliEventiSulleDidascalieNonFannoNulla)
{
    StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[1];
    t.in_uso = QStringLiteral("S");
    t.tipos = QStringLiteral("V");
    t.nserr = 0;
    logica->AggiornaProgetto();
    logica->Catalogo().StrutturaSelezionata = 1;
    logica->Catalogo().mostra_struttura_edilizia(1);
    int dialoghi = 0, menu = 0;
    dialoghi_.inboxs = [&](RichiestaInboxs&) { ++dialoghi; return QStringLiteral("1"); };
    servizi_.MostraMenuPopup = [&](const QString&) { ++menu; };
    CatturaMessaggi cattura;
    // A full copy taken before the events, so that the glass area can be compared with its earlier
    // value.
    const Progetto prima = P();
    // A press on the labels of the windows grid, a right release on the
    // header of the type list.
    EventoMouseGriglia etichetta;
    etichetta.pulsante = 1;
    etichetta.riga = 3;
    // Column 0 holds the row labels, so the press falls on a valid row but not on a value.
    etichetta.colonna = 0;
    etichetta.x = 500;
    etichetta.y = 800;
    logica->Catalogo().VSFlexGrid33_MouseDown(etichetta);
    EventoMouseGriglia testata;
    testata.pulsante = 2;
    // Row 0 is the header; a right release there has no structure to act on.
    testata.riga = 0;
    testata.colonna = 1;
    logica->Catalogo().VSFlexGrid1_MouseUp(testata);
    EXPECT_EQ(dialoghi, 0);
    EXPECT_EQ(menu, 0);
    EXPECT_TRUE(cattura.messaggi.empty());
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_EQ(P().StruttureEdilizieTipo[1].Serramenti[1].area_vetro, prima.StruttureEdilizieTipo[1].Serramenti[1].area_vetro);
}

// A window's area typed into its cell as a slip that is not a number
// ("0,080,000") is refused with the cell's range message; the area stays.
TEST_F(EditorProva, LAreaDelVetroCheNonENumeroNonSiMemorizza)
{
    StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[1];
    t.in_uso = QStringLiteral("S");
    t.tipos = QStringLiteral("V");
    t.nserr = 0;
    logica->AggiornaProgetto();
    logica->Catalogo().StrutturaSelezionata = 1;
    logica->Catalogo().mostra_struttura_edilizia(1);
    // Captured by reference, so the same dialog can give a valid answer at the first press and a
    // malformed one at the second.
    QString risposta;
    dialoghi_.inboxs = [&](RichiestaInboxs&) { return risposta; };
    EventoMouseGriglia cella;
    cella.pulsante = 1;
    cella.riga = 1;
    cella.colonna = 1;
    cella.x = 2500;
    cella.y = 400;
    risposta = QStringLiteral("1,2");
    logica->Catalogo().VSFlexGrid33_MouseDown(cella);
    ASSERT_FLOAT_EQ(P().StruttureEdilizieTipo[1].Serramenti[1].area_vetro, 1.2f);
    // The valid 1,2 has just marked the project as modified; clearing the flag lets the last check
    // speak for the refused entry alone.
    P().ProgettoModificato = false;
    risposta = QStringLiteral("0,080,000");
    logica->Catalogo().VSFlexGrid33_MouseDown(cella);
    // Staying at 1.2 also rules out that the leading 0,080 was taken as the value.
    EXPECT_FLOAT_EQ(P().StruttureEdilizieTipo[1].Serramenti[1].area_vetro, 1.2f);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Area del vetro troppo bassa"));
    EXPECT_FALSE(P().ProgettoModificato);
}

// The cells of the windows grid propose their value as the single it is,
// without an exponent: a linear transmittance of 0,0001 reads "0,0001".
TEST_F(EditorProva, LeCelleDelSerramentoPropongonoIlValoreSenzaEsponente)
{
    StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[1];
    t.in_uso = QStringLiteral("S");
    t.tipos = QStringLiteral("V");
    t.nserr = 0;
    logica->AggiornaProgetto();
    logica->Catalogo().StrutturaSelezionata = 1;
    logica->Catalogo().mostra_struttura_edilizia(1);
    // Both dialogs append to this one list, so the joined string checks the order of the proposals
    // as well as their text.
    QStringList proposte;
    dialoghi_.vetro_trasm_lin = [&](const QString& testo) {
        proposte << testo;
        return QString();
    };
    dialoghi_.inboxs = [&](RichiestaInboxs& r) {
        proposte << r.testo;
        return QString();
    };
    CatturaMessaggi cattura;
    EventoMouseGriglia cella;
    cella.pulsante = 1;
    cella.colonna = 1;
    cella.x = 2500;
    // Set in the project after the grid was filled, so the proposals must reflect the current
    // fields and not text drawn earlier.
    t.Serramenti[1].trasm_lineica = 0.0001f;
    // 4.4 has no exact binary form; widened to double and printed in full it would show stray
    // digits, whereas as a single it reads 4,4.
    t.Serramenti[1].perimetro_vetro = 4.4f;
    for (const int riga : {6, 5}) {
        cella.riga = riga;
        // Keeps the pointer inside the row under test: row 6 gives 255 + 5 * 330 + 100 = 2005 and
        // row 5 gives 1675.
        cella.y = 255 + (riga - 1) * 330 + 100;
        logica->Catalogo().VSFlexGrid33_MouseDown(cella);
    }
    EXPECT_EQ(proposte.join(QLatin1Char('|')).toStdString(), "0,0001|4,4");
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
TEST_F(EditorProva, LaTipologiaDelGeneratoreAbilitaLeSueCorrezioni)
{
    // Every input is checked for each type, so one missing from a row's list must be disabled, not
    // merely left out.
    const QStringList ingressi = {"CheckF2", "CheckF3", "CheckF4", "CheckF5", "CheckF6", "Combo10", "Text1(40)"};
    struct Caso {
        int tipologia;
        QStringList abilitati;
    };
    const Caso casi[] = {{0, {"CheckF2", "CheckF3", "CheckF4"}},
                         {1, {"CheckF2", "CheckF4"}},
                         {2, {"CheckF2", "CheckF4", "CheckF5", "CheckF6"}},
                         {4, {"CheckF2", "CheckF5", "Combo10"}},
                         {7, {"CheckF2"}},
                         {9, {"Text1(40)"}},
                         {11, {}},
                         {-1, {}}};
    // Ticked before the loop, which disables this box for several types, the last one included;
    // the tick must survive that.
    C().ImpostaValore(QStringLiteral("CheckF5"), 1);
    for (const Caso& c : casi) {
        // Nothing is reset between rows, so each call must also undo the one before: going from
        // type 2 to 4 disables CheckF4 and CheckF6 and enables Combo10.
        logica->Impianto().CheckOpt(int16_t(c.tipologia));
        for (const QString& n : ingressi)
            EXPECT_EQ(C().Abilitato(n), c.abilitati.contains(n)) << c.tipologia << " " << n.toStdString();
    }
    // A disabled input keeps its tick.
    EXPECT_EQ(C().Valore(QStringLiteral("CheckF5")), 1);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
TEST_F(EditorProva, LeDidascalieApronoIlMenuDellaLoroPagina)
{
    const QString dati = QStringLiteral("mnuPopUpDatiCli"), generatore = QStringLiteral("mnuPopUpGeneratore");
    // An empty name means the label has no menu. Numbers close together can differ, as 3, 4 and 5
    // do, so the mapping cannot be reduced to one simple range.
    const std::pair<int, QString> casi[] = {{3, {}},  {4, generatore}, {5, dati},  {6, {}},        {9, generatore},
                                            {20, dati}, {22, {}},      {29, dati}, {30, generatore}, {55, {}},
                                            {56, dati}, {60, {}},      {66, generatore}, {67, {}},  {100, {}}};
    QStringList aperti;
    servizi_.MostraMenuPopup = [&](const QString& m) { aperti << m; };
    for (const auto& [n, menu] : casi) {
        EXPECT_EQ(LogicaProgetto::MenuLabel1(n), menu) << n;
        // Cleared for each label, so the lists below hold only what this label opened.
        aperti.clear();
        logica->Label1_MouseUp(n, 1);
        EXPECT_TRUE(aperti.isEmpty()) << n;
        // Only button 2 opens the menu, and exactly once; the release of button 1 above must open
        // nothing.
        logica->Label1_MouseUp(n, 2);
        EXPECT_EQ(aperti, menu.isEmpty() ? QStringList() : QStringList{menu}) << n;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
TEST_F(EditorProva, UnDisegnoNonDxfSiSegnalaSoloFuoriDallAnteprimaEConLaBarraDiStato)
{
    struct Caso {
        int16_t codice;
        bool inCostruzione, barra, segnalato;
    };
    // A report needs all three conditions: code 999, no preview under construction and the status
    // bar item ticked. Each of the other rows breaks just one of them.
    const Caso casi[] = {
        {999, false, true, true},
        {999, true, true, false},
        {999, false, false, false},
        {0, false, true, false},
        {13, false, true, false},
    };
    for (const Caso& c : casi) {
        // Folds the row into one number for the failure output; the first row reads 99901.
        SCOPED_TRACE(c.codice * 100 + c.inCostruzione * 10 + c.barra);
        Stato().AnteprimaInCostruzione = c.inCostruzione;
        Stato().LetturaDXFNonValida = false;
        Comandi().Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(c.barra);
        // A loading text is put in the bar so that both outcomes can be seen: a reported error
        // empties it, an ignored one leaves it there.
        sbStatusBar().ImpostaTesto(1, QStringLiteral("Caricamento file DXF in corso..."));
        CatturaMessaggi cattura;
        // The error text is the same in every row, so the decision has to come from the code and
        // the state, not from the words.
        logica->Pianta().Drawkel1_Error(c.codice, QStringLiteral("Not a valid DXF file"));
        EXPECT_EQ(Stato().LetturaDXFNonValida, c.segnalato);
        // An assertion that stops the test, because the lines below index the first message.
        ASSERT_EQ(cattura.messaggi.size(), c.segnalato ? 1u : 0u);
        if (c.segnalato) {
            EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("File DXF non valido."));
            EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
            EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
        } else {
            EXPECT_FALSE(sbStatusBar().Testo(1).isEmpty());
        }
    }
    Stato().AnteprimaInCostruzione = false;
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
