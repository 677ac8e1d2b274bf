// The room sheets and the dispersing lists.
#include "editor_prova.h"

#include "calc/progetto_prova.h"
#include "core/BarraStato.h"
#include "core/ProgettoVuoti.h"
#include "core/ProgettoOperazioni.h"
#include "editor/ListeDisperdenti.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <functional>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Clicks cells of the project window's sheet grids and checks what reaches the project, the cell
// text, the status bar and the modified flag; the last tests call the list functions directly on
// an opened document. A sheet test prepares the project, calls AggiornaProgetto so that the grids
// follow it, then clicks through Clicca, which plants the dialog's answer before it runs the click
// handler. Sheet 0 holds thermal zones and heated rooms, sheet 3 the rooms at constant
// temperature, sheet 4 the unheated ones. Project and status bar keep their state between the
// clicks of a test, so later expectations often rest on earlier ones.
void Locali(Progetto& p, int quanti)
{
    // Rooms are counted from 1, so that room n stands in column n of the sheet; slot 0 is left
    // alone.
    for (int n = 1; n <= quanti; ++n) {
        p.Locali[size_t(n)] = LocaleVuoto();
        p.Locali[size_t(n)].in_uso = QStringLiteral("S");
    }
}

class SchedeLocali : public EditorProva {
protected:
    // A click on cell (riga, colonna) of sheet VSGrid1(indice), with the
    // dialogs answering risposta.
    void Clicca(int indice, int riga, int colonna, const QString& risposta)
    {
        // Both input dialogs get the same answer, so a test need not know which one a cell opens.
        // The text is captured by value because the hooks stay installed after this method
        // returns.
        dialoghi_.inboxtcodici = [=](const RichiestaCodici&) { return risposta; };
        dialoghi_.inboxs = [=](RichiestaInboxs&) { return risposta; };
        CelleGriglia& g = *logica->Griglia(NomeCtrl("VSGrid1", indice));
        // The cell is given twice, as the grid's current cell and in the event, and the two must
        // agree.
        g.setRow(riga);
        g.setCol(colonna);
        EventoMouseGriglia e;
        e.pulsante = 1;
        // The point must fall inside the area where clicks count: an x of 2000, or a y of 239 or
        // 3811, makes the handler do nothing.
        e.x = 2010 + 100;
        e.y = 500;
        e.riga = riga;
        e.colonna = colonna;
        logica->ZoneLocali().VSGrid1_Click(indice, e);
    }
    CelleGriglia& Riscaldati() { return *logica->Griglia(QStringLiteral("VSGrid1(0)")); }
};

TEST_F(SchedeLocali, UnaTemperaturaNellaColonnaDopoLUltimoCreaIlLocale)
{
    Locali(P(), 4);
    logica->AggiornaProgetto();
    // With rooms 1 to 4 in use, column 6 would leave a gap at 5, so the click creates nothing.
    // Column 5, the first free one, does create a room.
    Clicca(0, 11, 6, QStringLiteral("18"));
    EXPECT_FALSE(InUso(P().Locali[6].in_uso));
    EXPECT_FALSE(P().ProgettoModificato);
    Clicca(0, 11, 5, QStringLiteral("18"));
    // The new room also gets values nobody typed: one identical room and zone 1.
    const Locale& l = P().Locali[5];
    EXPECT_TRUE(InUso(l.in_uso));
    EXPECT_FLOAT_EQ(l.temperatura_interna, 18);
    EXPECT_EQ(l.numero_locali_identici, 1);
    EXPECT_EQ(l.zona, 1);
    EXPECT_EQ(Riscaldati().TextMatrix(11, 5), QStringLiteral("18,0"));
    EXPECT_EQ(Riscaldati().TextMatrix(19, 5), QStringLiteral("1"));
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_F(SchedeLocali, UnaTemperaturaFuoriIntervalloNonSiMemorizza)
{
    Locali(P(), 1);
    logica->AggiornaProgetto();
    Clicca(0, 11, 1, QStringLiteral("9,9"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Temperatura non valida"));
    // Locali sets only in_uso, so 20 is the temperature the room had before the refused click.
    EXPECT_FLOAT_EQ(P().Locali[1].temperatura_interna, 20);
}

TEST_F(SchedeLocali, ClicFuoriDaiLimitiOSullaColonnaDelleDidascalieNonFannoNulla)
{
    Locali(P(), 1);
    logica->AggiornaProgetto();
    int chiamate = 0;
    // The answer 30 would be a valid temperature, so a click that got past the checks would show
    // both in the counter and in the modified flag.
    dialoghi_.inboxtcodici = [&](const RichiestaCodici&) { ++chiamate; return QStringLiteral("30"); };
    EventoMouseGriglia e;
    e.pulsante = 1;
    Riscaldati().setRow(11);
    // Each case breaks one condition and keeps the others good: x on the left limit, y above the
    // area, y below it, and column 0, which holds the captions.
    for (auto [x, y, col] :
         {std::tuple{2000.0, 500.0, 1}, {2100.0, 239.0, 1}, {2100.0, 3811.0, 1}, {2100.0, 500.0, 0}}) {
        e.x = x;
        e.y = y;
        e.colonna = col;
        logica->ZoneLocali().VSGrid1_Click(0, e);
    }
    EXPECT_EQ(chiamate, 0);
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(SchedeLocali, INumeriDeiLocaliIdenticiPrendonoIlValoreAssolutoEFinoA32767)
{
    Locali(P(), 1);
    logica->AggiornaProgetto();
    Clicca(0, 16, 1, QStringLiteral("-5"));
    EXPECT_EQ(P().Locali[1].numero_locali_identici, 5);
    // 40000 does not fit a signed 16-bit number; it is cut to the largest one, 32767, and
    // reported, where a temperature out of range would be refused.
    Clicca(0, 16, 1, QStringLiteral("40000"));
    EXPECT_EQ(P().Locali[1].numero_locali_identici, 32767);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Numero locali identici troppo elevato"));
}

TEST_F(SchedeLocali, LaTemperaturaCostanteAccettaDaMenoDieci)
{
    logica->AggiornaProgetto();
    Clicca(3, 1, 1, QStringLiteral("-5"));
    EXPECT_TRUE(InUso(P().Locali_tcost[1].in_uso));
    EXPECT_FLOAT_EQ(P().Locali_tcost[1].temperatura_interna, -5);
    // The lower bound here is -10, against 10 for heated rooms: -11 is refused and the -5 stored
    // before stays.
    Clicca(3, 1, 1, QStringLiteral("-11"));
    EXPECT_FLOAT_EQ(P().Locali_tcost[1].temperatura_interna, -5);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Temperatura non valida"));
}

// A room at constant temperature made on its sheet names no zone of its
// kind while the project has none in use (no warning of an undefined one),
// zone 1 once one is; the zone rows of both kinds of space take 0 back.
TEST_F(SchedeLocali, UnNuovoLocaleATemperaturaCostanteNonNominaUnaZonaCheNonCE)
{
    // The search compares whole strings, so this must match the warning to the letter, room number
    // included.
    const QString nonDefinita =
        QStringLiteral("Nel locale a temperatura costante 1 è indicata una zona a temperatura costante non definita");
    // Runs the calculation afresh at each call, so the answer reflects the project as it is then;
    // the warning counts whichever of the two lists carries it.
    const auto avvisato = [&] {
        esegui_calcoli(Doc(), Impostazioni(), ServiziCalcolo());
        const Progetto& p = P();
        return std::find(p.AvvisiFabbisogno.begin(), p.AvvisiFabbisogno.end(), nonDefinita) != p.AvvisiFabbisogno.end()
               || std::find(p.AvvisiDispersioni.begin(), p.AvvisiDispersioni.end(), nonDefinita)
                      != p.AvvisiDispersioni.end();
    };
    // A site the calculation runs with, to its checks.
    DatiClimatici& clima = P().DatiGenerali.DatiClimatici;
    clima.comune = QStringLiteral("BOLOGNA");
    clima.zona_climatica = QStringLiteral("E");
    clima.gradi_giorno = 2259;
    clima.temprif = -5;
    for (int m = 1; m <= 12; ++m) {
        clima.temperature_esterne[size_t(m)] = 5;
        clima.irraggiamenti[size_t(m)][3] = 8;
    }
    CelleGriglia& g = *logica->Griglia(QStringLiteral("VSGrid1(3)"));
    for (const bool conZona : {false, true}) {
        SCOPED_TRACE(conZona);
        // The room is emptied at each pass so that the click creates it again; otherwise the
        // second pass would only change a temperature and leave the choice of zone untested.
        P().Locali_tcost[1] = Locale_tcostVuoto();
        P().ZoneATemperaturaCostante[1] = ZonaATemperaturaCostanteVuota();
        P().ZoneATemperaturaCostante[1].in_uso = conZona ? QStringLiteral("S") : QStringLiteral("N");
        logica->AggiornaProgetto();
        Clicca(3, 1, 1, QStringLiteral("15"));
        // Without a room the checks below would prove nothing, so the test stops here if none was
        // made.
        ASSERT_TRUE(InUso(P().Locali_tcost[1].in_uso));
        EXPECT_EQ(P().Locali_tcost[1].zona, conZona ? 1 : 0);
        EXPECT_EQ(g.TextMatrix(7, 1), QString::fromLatin1(conZona ? "1" : "0"));
        EXPECT_FALSE(avvisato());
    }
    // A zone typed that the project lacks is told; 0 is taken back silently.
    P().ZoneATemperaturaCostante[1] = ZonaATemperaturaCostanteVuota();
    // The second pass left the room in zone 1 and the zone has just been emptied, so the number
    // typed now names a zone that is not in use.
    Clicca(3, 7, 1, QStringLiteral("1"));
    EXPECT_EQ(P().Locali_tcost[1].zona, 1);
    // This also shows that the calculation gets as far as the check, which gives the negative
    // results their meaning.
    EXPECT_TRUE(avvisato());
    // Cleared so that the empty text expected below can only mean that typing 0 reported nothing.
    sbStatusBar().ImpostaTesto(1, QString());
    Clicca(3, 7, 1, QStringLiteral("0"));
    EXPECT_EQ(P().Locali_tcost[1].zona, 0);
    EXPECT_EQ(g.TextMatrix(7, 1), QStringLiteral("0"));
    EXPECT_EQ(sbStatusBar().Testo(1), QString());
    EXPECT_FALSE(avvisato());

    P().Locali_nr[1] = Locale_nrVuoto();
    P().Locali_nr[1].in_uso = QStringLiteral("S");
    logica->AggiornaProgetto();
    Clicca(4, 7, 1, QStringLiteral("0"));
    EXPECT_EQ(P().Locali_nr[1].zona, 0);
    EXPECT_EQ(sbStatusBar().Testo(1), QString());
}

// A temperature that is not a number ("0,080,000", a click that typed in
// front of the old text) is not stored as 0: the room keeps its own, and
// an empty column makes no room.
TEST_F(SchedeLocali, UnaTemperaturaCheNonENumeroNonSiMemorizza)
{
    Locali(P(), 1);
    logica->AggiornaProgetto();
    Clicca(3, 1, 1, QStringLiteral("-5"));
    ASSERT_TRUE(InUso(P().Locali_tcost[1].in_uso));
    struct Caso {
        int scheda, riga, colonna;
        // A function rather than a value, so that the temperature is read after the click and not
        // when the table is built.
        std::function<float()> temperatura;
        float attesa;
    };
    const Caso casi[] = {
        {3, 1, 1, [this] { return P().Locali_tcost[1].temperatura_interna; }, -5},
        {0, 11, 1, [this] { return P().Locali[1].temperatura_interna; }, 20},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scheda);
        sbStatusBar().ImpostaTesto(1, QString());
        P().ProgettoModificato = false;
        Clicca(c.scheda, c.riga, c.colonna, QStringLiteral("0,080,000"));
        EXPECT_FLOAT_EQ(c.temperatura(), c.attesa);
        EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Temperatura non valida"));
        EXPECT_FALSE(P().ProgettoModificato);
    }
    // Column 1 is in use, so column 2 is the first free one and a valid number would create a room
    // there; only the text can be the cause of the refusal.
    Clicca(3, 1, 2, QStringLiteral("1,2,3"));
    EXPECT_FALSE(InUso(P().Locali_tcost[2].in_uso));
}

// The interior-temperature cells of the zones, the heated rooms and the
// constant-temperature rooms share one rule: a value outside minimo .. 50
// (the bounds pass) is refused with "Temperatura non valida", the empty
// answer does nothing, a blank one reads 0; the cell shows one decimal.
TEST_F(SchedeLocali, LeTemperatureInterneHannoUnaRegola)
{
    Locali(P(), 1);
    logica->AggiornaProgetto();
    struct Caso {
        int scheda, riga;
        const char* risposta;
        bool memorizzata;
        // The value held after the click, stored or not; a refused case repeats what an earlier
        // case left.
        float attesa;
        const char* cella;
        const char* stato;
    };
    // The order of the cases matters: "9,9" expects 50 because the case before stored it. A blank
    // answer reads 0, which is below the minimum of 10 on sheet 0 but allowed on sheet 3, where
    // the minimum is -10. 21,26 is stored in full and only its cell is rounded, to 21,3.
    const Caso casi[] = {
        {0, 1, "10", true, 10, "10,0", ""},    {0, 1, "50", true, 50, "50,0", ""},
        {0, 1, "9,9", false, 50, "50,0", "Temperatura non valida"},
        {0, 1, "", false, 50, "50,0", ""},     {0, 1, "  ", false, 50, "50,0", "Temperatura non valida"},
        {0, 1, "abc", false, 50, "50,0", "Temperatura non valida"},
        {0, 1, "21,26", true, 21.26f, "21,3", ""},
        {0, 11, "10", true, 10, "10,0", ""},   {0, 11, "50,1", false, 10, "10,0", "Temperatura non valida"},
        {0, 11, "", false, 10, "10,0", ""},    {0, 11, "  ", false, 10, "10,0", "Temperatura non valida"},
        {3, 1, "-10", true, -10, "-10,0", ""}, {3, 1, "-10,1", false, -10, "-10,0", "Temperatura non valida"},
        {3, 1, "", false, -10, "-10,0", ""},   {3, 1, "  ", true, 0, "0,0", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.scheda) + " " + std::to_string(c.riga) + " '" + c.risposta + "'");
        sbStatusBar().ImpostaTesto(1, QString());
        P().ProgettoModificato = false;
        Clicca(c.scheda, c.riga, 1, QString::fromLatin1(c.risposta));
        // Picks the field behind the cell: on sheet 0, row 1 belongs to the zone and row 11 to the
        // room.
        const float t = c.scheda == 3   ? P().Locali_tcost[1].temperatura_interna
                        : c.riga == 1 ? P().ZoneTermiche[1].temperatura_interna
                                      : P().Locali[1].temperatura_interna;
        EXPECT_FLOAT_EQ(t, c.attesa);
        EXPECT_EQ(logica->Griglia(NomeCtrl("VSGrid1", c.scheda))->TextMatrix(c.riga, 1), QString::fromLatin1(c.cella));
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromLatin1(c.stato));
        // The flag was cleared before the click, so it must be set exactly when the value was
        // stored.
        EXPECT_EQ(P().ProgettoModificato, c.memorizzata);
    }
}

// The factor typed in the unheated room's dialog goes through its rule: its
// absolute value, limited to 1; a text that is not a number reads 0.
TEST_F(SchedeLocali, IlFattoreBuDatoHaLaSuaRegola)
{
    logica->AggiornaProgetto();
    struct Caso {
        const char* risposta;
        float bu;
        const char* cella;
        const char* stato;
    };
    for (const Caso& c : {Caso{"0,5", 0.5f, "0,50", ""}, Caso{"-0,25", 0.25f, "0,25", ""},
                          Caso{"1,5", 1, "1,00", "Fattore di correzione troppo elevato"},
                          Caso{"abc", 0, "0,00", ""}}) {
        SCOPED_TRACE(c.risposta);
        const QString risposta = QString::fromLatin1(c.risposta);
        // The dialog gives back two results: the calculation type through the request, which must
        // reach tipo_calcolo, and the text as its return value.
        dialoghi_.frmFattoreBu = [risposta](RichiestaFattoreBu& r) {
            r.tipoCalcoloBu = 1;
            return risposta;
        };
        // The old text makes an empty panel meaningful: an accepted factor must clear the previous
        // message, not merely add none.
        sbStatusBar().ImpostaTesto(1, QStringLiteral("vecchio"));
        Clicca(4, 2, 1, risposta);
        EXPECT_FLOAT_EQ(P().Locali_nr[1].bu, c.bu);
        EXPECT_EQ(P().Locali_nr[1].tipo_calcolo, 1);
        EXPECT_EQ(logica->Griglia(QStringLiteral("VSGrid1(4)"))->TextMatrix(2, 1), QString::fromLatin1(c.cella));
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromLatin1(c.stato));
    }
}

TEST(ListeDisperdenti, CancellareUnaStrutturaSpostaIPontiDelleSeguenti)
{
    DocumentoProgetto doc;
    ModelloProgetto& m = doc.Aperto();
    for (int s = 1; s <= 5; ++s) {
        m.StruttureDisperdenti[size_t(s)].in_uso = QStringLiteral("S");
        // Each surface equals its structure's number, so after the removal the values tell which
        // structure moved where.
        m.StruttureDisperdenti[size_t(s)].superficie = float(s);
        m.PontiTermiciDisperdenti[size_t(s)].in_uso = QStringLiteral("S");
        m.PontiTermiciDisperdenti[size_t(s)].struttura_edilizia = int16_t(s);
    }
    // Removal shifts the structures but the bridges refer to them by number, so the second call,
    // with the same number, must follow to bring those references in line.
    RimuoviStrutturaDisperdente(m, 3);
    rinumera_ponti_disperdenti(m, 3);
    const float superfici[] = {1, 2, 4, 5};
    for (int s = 1; s <= 4; ++s)
        EXPECT_FLOAT_EQ(m.StruttureDisperdenti[size_t(s)].superficie, superfici[s - 1]);
    EXPECT_FALSE(InUso(m.StruttureDisperdenti[5].in_uso));
    // The bridges keep their own slots and only the reference changes: 4 becomes 3 and 5 becomes
    // 4, while 2, below the removed number, stays.
    EXPECT_EQ(m.PontiTermiciDisperdenti[4].struttura_edilizia, 3);
    EXPECT_EQ(m.PontiTermiciDisperdenti[5].struttura_edilizia, 4);
    EXPECT_EQ(m.PontiTermiciDisperdenti[2].struttura_edilizia, 2);
}

TEST(ListeDisperdenti, LaCompattazionePortaGliElementiNeiPrimiPosti)
{
    DocumentoProgetto doc;
    ModelloProgetto& m = doc.Aperto();
    for (int s : {2, 5, 9}) {
        m.StruttureDisperdenti[size_t(s)].in_uso = QStringLiteral("S");
        m.StruttureDisperdenti[size_t(s)].superficie = float(s);
    }
    // The structures in slots 2, 5 and 9 must move to 1, 2 and 3 in the same order.
    compatta_strutture_disperdenti(m);
    const float superfici[] = {2, 5, 9};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_TRUE(InUso(m.StruttureDisperdenti[size_t(s)].in_uso));
        EXPECT_FLOAT_EQ(m.StruttureDisperdenti[size_t(s)].superficie, superfici[s - 1]);
    }
    // The range covers the old slots 5 and 9, so a structure copied forward without freeing its
    // place would be caught.
    for (int s = 4; s <= 9; ++s)
        EXPECT_FALSE(InUso(m.StruttureDisperdenti[size_t(s)].in_uso)) << s;
}

TEST(ListeDisperdenti, RimuovereUnEntitaAbbassaLeSeguentiUnaVolta)
{
    DocumentoProgetto doc;
    ModelloProgetto& m = doc.Aperto();
    m.StruttureDisperdenti[1].NumeroEntita = 2;
    m.StruttureDisperdenti[2].NumeroEntita = 5;
    m.ZoneTermiche[1].numeroEnt = 7;
    m.Locali[1].numeroEntPianta = 5;
    m.Locali[2].numeroEntPianta = 1;
    // Removing entity 2 has three outcomes: a reference to 2 becomes 0, a higher one drops by one
    // (5 to 4, 7 to 6), a lower one stays. The references sit in structures, zones and rooms, and
    // a second pass over the same one would show as 3 instead of 4.
    RinumeraEntitaPianta(m, 2);
    EXPECT_EQ(m.StruttureDisperdenti[1].NumeroEntita, 0);
    EXPECT_EQ(m.StruttureDisperdenti[2].NumeroEntita, 4);
    EXPECT_EQ(m.ZoneTermiche[1].numeroEnt, 6);
    EXPECT_EQ(m.Locali[1].numeroEntPianta, 4);
    EXPECT_EQ(m.Locali[2].numeroEntPianta, 1);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
