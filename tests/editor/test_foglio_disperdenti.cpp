// The sheets of dispersing structures and bridges: what a click does.
#include "editor_prova.h"

#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/FoglioDisperdenti.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
using A = AzioneFoglio;

// Each row of the table is one click and the action AzioneClicFoglio must return for it. No
// window, project or dialog takes part, so the order of the rules can be checked case by case. The
// later tests send similar clicks through the real sheets.
TEST(AzioneClicFoglio, ilFoglioIlPulsanteELaCellaDecidonoCosaSuccede)
{
    // The fields follow the order of the braces below. Sheet 1 holds the structures and sheet 2
    // the bridges; button 1 is the left, 2 the right and 4 the middle one. The field righe is the
    // number of rows, captions included, so the last row that can be clicked is righe - 1.
    struct Caso {
        int foglio, pulsante, riga, colonna, righe;
        bool tipi;
        int ultimo;
        bool inUso;
        A attesa;
    };
    // The field ultimo is the last column in use, so ultimo + 1 is the first free one. With ultimo
    // 2, the right button gives a menu over column 3 but nothing over column 4, and the left
    // button gives Codice or SenzaCodice on column 3 and nothing on column 4. Row 9 of sheet 1
    // exists only when righe is 10: the same click gives Nessuna with 9 rows and FattorePonti with
    // 10.
    const Caso casi[] = {
        // No type in the catalogue: the structures' sheet says so anywhere,
        // the bridges' sheet only over its data cells.
        {1, 1, 0, 0, 9, false, 0, false, A::MancanoTipi},
        {1, 2, 3, 1, 9, false, 0, false, A::MancanoTipi},
        {2, 1, 0, 0, 6, false, 0, false, A::Nessuna},
        {2, 1, 3, 1, 6, false, 0, false, A::MancanoTipi},
        // The right button: a menu over the data cells up to the first free
        // column, never over the captions or the numbers.
        {1, 2, 3, 0, 9, true, 2, false, A::Nessuna},
        {1, 2, 0, 2, 9, true, 2, true, A::Nessuna},
        {1, 2, 3, 2, 9, true, 2, true, A::Menu},
        {1, 2, 3, 3, 9, true, 2, false, A::Menu},
        {1, 2, 3, 4, 9, true, 2, false, A::Nessuna},
        {2, 2, 5, 1, 6, true, 0, false, A::Menu},
        {2, 2, 2, 0, 6, true, 0, false, A::Nessuna},
        // The left button: the code first, then the rows.
        {1, 1, 3, 3, 9, true, 2, false, A::SenzaCodice},
        {1, 1, 1, 3, 9, true, 2, false, A::Codice},
        {1, 1, 1, 4, 9, true, 2, false, A::Nessuna},
        {1, 1, -1, 1, 9, true, 2, true, A::Nessuna},
        {1, 1, 9, 1, 9, true, 2, true, A::Nessuna},
        {1, 1, 9, 1, 10, true, 2, true, A::FattorePonti},
        {1, 1, 2, 1, 9, true, 2, true, A::Locale},
        {1, 1, 6, 1, 9, true, 2, true, A::Adiacenza},
        {2, 1, 2, 1, 6, true, 1, true, A::Struttura},
        {2, 1, 3, 1, 6, true, 1, true, A::Lunghezza},
        {2, 1, 4, 1, 6, true, 1, true, A::NonEditabile},
        {2, 1, 5, 2, 6, true, 1, false, A::SenzaCodice},
        {2, 1, 6, 1, 6, true, 1, true, A::Nessuna},
        // The middle button does nothing.
        {1, 4, 1, 1, 9, true, 1, true, A::Nessuna},
    };
    // The coordinates are streamed into each failure because all the cases share one assertion,
    // and its line alone would not tell which click went wrong.
    for (const Caso& c : casi) {
        ClicFoglio clic;
        clic.foglio = c.foglio;
        clic.pulsante = c.pulsante;
        clic.riga = c.riga;
        clic.colonna = c.colonna;
        clic.righe = c.righe;
        clic.tipi = c.tipi;
        clic.ultimoInUso = c.ultimo;
        clic.colonnaInUso = c.inUso;
        EXPECT_EQ(AzioneClicFoglio(clic), c.attesa) << c.foglio << " " << c.pulsante << " " << c.riga << " "
                                                    << c.colonna << " " << c.righe;
    }
}

// Fixture for clicks on the real sheets. Every dialog is replaced by a function that records what
// it was asked and returns the text in risposta, so a test can check both how a dialog was opened
// and what its answer did to the project, the cells and the status bar.
class FoglioDisperdenti : public EditorProva {
protected:
    void SetUp() override
    {
        EditorProva::SetUp();
        // The catalogue gets just one structure type, number 7, opaque with transmittance 0.5, and
        // one bridge type, number 3, at 0.15 per metre. Codes such as S5 or P4 are therefore
        // within range but name no type, which is what the "inesistente" cases rely on.
        StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[7];
        t.in_uso = QStringLiteral("S");
        t.tipos = QStringLiteral("O");
        t.trasmittanza = 0.5f;
        PonteTermicoTipo& b = P().PontiTermiciTipo[3];
        b.in_uso = QStringLiteral("S");
        b.trasm_lin = 0.15f;
        // The request is copied into the list before the reply goes back, so the label, the
        // opening text and the enabled buttons can still be checked after the click has ended.
        dialoghi_.inboxtcodici = [this](const RichiestaCodici& r) {
            codici.push_back(r);
            return risposta;
        };
        dialoghi_.inboxs = [this](RichiestaInboxs& r) {
            caselle.push_back(r);
            return risposta;
        };
        // Label and opening text are joined by a bar in one string. A text ending in the bar means
        // that the box was opened empty.
        dialoghi_.inboxtext = [this](const QString& etichetta, const QString& testo) {
            testi.push_back(etichetta + QLatin1Char('|') + testo);
            return risposta;
        };
        // Only the number of openings is kept here, which is enough to prove that a click did or
        // did not reach the exposure dialog.
        dialoghi_.inbox2 = [this](const QString&) { ++esposizioni; return risposta; };
        // The label goes into the same list as the notes' texts but without the bar. The structure
        // passed by reference is left untouched, so a change in the project comes from the sheet's
        // handling of the reply.
        dialoghi_.inboxt2 = [this](const QString& etichetta, StrutturaEdilizia&) {
            testi.push_back(etichetta);
            return risposta;
        };
        servizi_.MostraMenuPopup = [this](const QString& m) { menu << m; };
    }
    // Structure n in use, of type 7, in room 1 of zone 1, outside.
    void Struttura(int n)
    {
        // The slot is overwritten with the empty structure first, so calling this again inside a
        // loop also wipes what an earlier case left. Being outside comes from that empty
        // structure, whose adiacenza is 1. The sheet needs AggiornaProgetto afterwards to show the
        // change.
        StrutturaEdilizia& s = P().StruttureDisperdenti[size_t(n)];
        s = StrutturaEdiliziaVuota();
        s.in_uso = QStringLiteral("S");
        s.struttura_tipo = 7;
        s.zona_termica = 1;
        s.locale = 1;
        s.superficie = 10;
    }
    // Sends one click with the reply already prepared. The reply must be set before the click,
    // because the replaced dialogs return it while VSFlexGrid3_Click is still running. An empty
    // reply stands for Annulla, except in the notes, where it is an accepted empty text.
    void Clicca(int foglio, int riga, int colonna, const QString& r, int pulsante = 1)
    {
        risposta = r;
        EventoMouseGriglia e;
        e.pulsante = pulsante;
        e.riga = riga;
        e.colonna = colonna;
        logica->ZoneLocali().VSFlexGrid3_Click(foglio, e);
    }
    CelleGriglia& Foglio(int n) { return *logica->Griglia(NomeCtrl("VSFlexGrid3", n)); }
    // Panel 1 of the status bar is where the sheets report a refused or limited value.
    QString Stato1() const { return sbStatusBar().Testo(1); }
    // Zones 1 and 2 at 20 °C, rooms 2 (of zone 1) and 5 (of zone 2), a
    // glazed type 8 of U 2 beside the opaque type 7, a site in climatic zone
    // E: a project whose need can be calculated.
    void ZoneLocaliEClima()
    {
        Progetto& p = P();
        StrutturaEdiliziaTipo& finestra = p.StruttureEdilizieTipo[8];
        finestra.in_uso = QStringLiteral("S");
        finestra.tipos = QStringLiteral("V");
        finestra.trasmittanza = 2;
        for (int z : {1, 2}) {
            ZonaTermica& zona = p.ZoneTermiche[size_t(z)];
            zona.in_uso = QStringLiteral("S");
            zona.temperatura_interna = 20;
            zona.volume = 150;
            zona.superfice_utile = 50;
        }
        // Only room 5 is given a zone below. Room 2 keeps the one that LocaleVuoto sets, which is
        // zone 1.
        for (int n : {2, 5}) {
            p.Locali[size_t(n)] = LocaleVuoto();
            p.Locali[size_t(n)].in_uso = QStringLiteral("S");
        }
        p.Locali[5].zona = 2;
        DatiClimatici& clima = p.DatiGenerali.DatiClimatici;
        clima.comune = QStringLiteral("BOLOGNA");
        clima.zona_climatica = QStringLiteral("E");
        clima.periodo_riscaldamento = 183;
        clima.temprif = -5;
        clima.gradi_giorno = 2259;
        // The months are counted from 1, so index 0 stays unused here and in the monthly results
        // read by the tests.
        for (int m = 1; m <= 12; ++m) {
            clima.temperature_esterne[size_t(m)] = 5;
            clima.irraggiamenti[size_t(m)][3] = 8;
        }
    }

    // The reply returned by whichever dialog the next click opens.
    QString risposta;
    std::vector<RichiestaCodici> codici;
    std::vector<RichiestaInboxs> caselle;
    QStringList testi, menu;
    int esposizioni = 0;
};

TEST_F(FoglioDisperdenti, ilCodiceDellaPrimaColonnaLiberaCreaLaStruttura)
{
    struct Caso {
        const char* risposta;
        int tipo;             // 0: nothing given
        const char* messaggio;
    };
    // Whatever the letter's case, the number is read after an optional S and rounded down: "s7,9"
    // gives 7. "-6,5" goes down to -7 and then loses its sign, giving 7; with the two steps
    // swapped it would give 6, which is not in the catalogue. "Sx" reads as 0 and is refused like
    // "S0". The empty reply changes nothing and gives no message.
    const Caso casi[] = {
        {"S7", 7, ""},
        {"7", 7, ""},
        {"s7,9", 7, ""},
        {"S201", 0, "Numero struttura edilizia 201 non valido"},
        {"S0", 0, "Numero struttura edilizia 0 non valido"},
        {"Sx", 0, "Numero struttura edilizia 0 non valido"},
        {"S5", 0, "Numero struttura edilizia 5 inesistente"},
        // Rounded down, then the sign dropped.
        {"-6,5", 7, ""},
        {"", 0, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        // Every case must start from a free first column. A structure left by the case before
        // would open the dialog on its code with "Cancella" enabled.
        P().StruttureDisperdenti[1] = StrutturaEdiliziaVuota();
        P().ProgettoModificato = false;
        logica->AggiornaProgetto();
        // The status text is cleared by hand, or a case that expects no message could meet the one
        // left by the case before.
        sbStatusBar().ImpostaTesto(1, QString());
        codici.clear();
        Clicca(1, 1, 1, QString::fromLatin1(c.risposta));
        // ASSERT rather than EXPECT, because the next line reads element 0.
        ASSERT_EQ(codici.size(), 1u);
        const RichiestaCodici& r = codici[0];
        EXPECT_EQ(r.etichetta,
                  QStringLiteral("Codice della struttura edilizia di progetto della struttura disperdente n. 1"));
        EXPECT_EQ(r.immagine, 3);
        EXPECT_TRUE(r.testo.isEmpty());
        EXPECT_FALSE(r.cancellaAbilitato);
        EXPECT_FALSE(r.cambiaAbilitato);
        const StrutturaEdilizia& s = P().StruttureDisperdenti[1];
        EXPECT_EQ(Stato1(), QString::fromUtf8(c.messaggio));
        // When no type results, the slot must stay free, the cell empty and the project unmarked:
        // a refused code leaves no half-made structure.
        if (c.tipo) {
            EXPECT_TRUE(InUso(s.in_uso));
            EXPECT_EQ(s.struttura_tipo, c.tipo);
            EXPECT_EQ(s.adiacenza, 1);
            EXPECT_EQ(Foglio(1).TextMatrix(1, 1), QStringLiteral("S7"));
            // The transmittance is copied from the type, 0.5, and shown with three decimals.
            EXPECT_EQ(Foglio(1).TextMatrix(4, 1), QStringLiteral("0,500"));
            EXPECT_TRUE(P().ProgettoModificato);
        } else {
            EXPECT_FALSE(InUso(s.in_uso));
            EXPECT_TRUE(Foglio(1).TextMatrix(1, 1).isEmpty());
            EXPECT_FALSE(P().ProgettoModificato);
        }
    }
    // The column in use opens on its code, with "Cancella".
    Clicca(1, 1, 1, QStringLiteral("S7"));
    // The click before has created the structure. This one is cancelled and serves only to record
    // how the dialog opens on a column in use.
    Clicca(1, 1, 1, QString());
    EXPECT_EQ(codici.back().testo, QStringLiteral("S7"));
    EXPECT_TRUE(codici.back().cancellaAbilitato);
}

// The word "cancella" as reply to the code dialog asks for the column to be removed, and the
// removal happens only after a Si. Two structures are needed to see the columns close up, and a
// bridge lying on the first to see it go with its structure.
TEST_F(FoglioDisperdenti, cancellaChiedeEToglieLaStrutturaConISuoiPonti)
{
    Struttura(1);
    Struttura(2);
    PonteTermico& b = P().PontiTermiciDisperdenti[1];
    b.in_uso = QStringLiteral("S");
    b.ponte_tipo = 3;
    b.struttura_edilizia = 1;
    logica->AggiornaProgetto();
    {
        CatturaMessaggi no({RispostaMessaggio::No});
        Clicca(1, 1, 1, QStringLiteral("cancella"));
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo, QStringLiteral("Cancellare la struttura disperdente numero 1?"));
    }
    // After No, the second slot is still in use, so nothing has been removed or moved.
    EXPECT_TRUE(InUso(P().StruttureDisperdenti[2].in_uso));
    EXPECT_FALSE(P().ProgettoModificato);
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        Clicca(1, 1, 1, QStringLiteral("cancella"));
    }
    // Removing number 1 moves structure 2 into its slot, so slot 1 is in use and slot 2 free.
    // Columns in use stay next to each other, as the rule of the first free column requires.
    EXPECT_TRUE(InUso(P().StruttureDisperdenti[1].in_uso));
    EXPECT_FALSE(InUso(P().StruttureDisperdenti[2].in_uso));
    // The bridge named structure 1. Left in place, it would now lie on the structure that took
    // over that number.
    EXPECT_FALSE(InUso(P().PontiTermiciDisperdenti[1].in_uso));
    EXPECT_TRUE(Foglio(1).TextMatrix(1, 2).isEmpty());
    EXPECT_TRUE(Foglio(2).TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_F(FoglioDisperdenti, laSuperficiePrendeIlValoreAssolutoFinoA100000)
{
    Struttura(1);
    logica->AggiornaProgetto();
    struct Caso {
        const char* risposta;
        float valore;
        const char* cella;
        const char* messaggio;
    };
    // The cases run in order on one structure, and "abc" expects the 12.34 stored just before it.
    // The cell shows fewer digits than the project holds: 12.34 appears as "12,3", while the field
    // keeps both decimals. A value over the limit is not refused but stored as 100000, with a
    // message.
    const Caso casi[] = {
        {"-12,5", 12.5f, "12,5", ""},
        {"250000", 100000, "100000", "Superficie della struttura troppo elevata"},
        {"12345", 12345, "12345", ""},
        {"12,34", 12.34f, "12,3", ""},
        // Not a number: refused, the area stays.
        {"abc", 12.34f, "12,3", "Superficie della struttura troppo bassa"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        P().ProgettoModificato = false;
        Clicca(1, 3, 1, QString::fromLatin1(c.risposta));
        EXPECT_FLOAT_EQ(P().StruttureDisperdenti[1].superficie, c.valore);
        EXPECT_EQ(Foglio(1).TextMatrix(3, 1), QString::fromLatin1(c.cella));
        // The status bar is not cleared in this loop. The case 12345 comes after a message and
        // expects an empty text, so an accepted value must clear the panel itself.
        EXPECT_EQ(Stato1(), QString::fromUtf8(c.messaggio));
        // The string_view compares the characters; two const char pointers would compare
        // addresses. The limited value counts as a change too, and only the refused one leaves the
        // project unmarked.
        EXPECT_EQ(P().ProgettoModificato, std::string_view(c.risposta) != "abc");
    }
    EXPECT_EQ(caselle.front().etichetta, QStringLiteral("Superficie della struttura disperdente n. 1 [m²]"));
    EXPECT_EQ(caselle.front().immagine, 1);
    EXPECT_EQ(caselle.front().testo, QStringLiteral("10"));
    // Annulla leaves area and project alone.
    P().ProgettoModificato = false;
    Clicca(1, 3, 1, QString());
    // The box opens on the stored area with all its digits, not on the rounded text of the cell.
    // Otherwise confirming it unchanged would lose the second decimal.
    EXPECT_EQ(caselle.back().testo, QStringLiteral("12,34"));
    EXPECT_FLOAT_EQ(P().StruttureDisperdenti[1].superficie, 12.34f);
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(FoglioDisperdenti, lEsposizioneSoloAllEsternoESegnaIlProgetto)
{
    Struttura(1);
    logica->AggiornaProgetto();
    struct Caso {
        const char* risposta;
        const char* campo;
        const char* cella;
        bool modificato;
    };
    // The field is two characters wide, so "S" is stored as "S ". The cell shows its own text:
    // "orizz." for OZ and nothing for NS. The last case is a cancel and expects the NS of the case
    // before it.
    const Caso casi[] = {
        {"S", "S ", "S", true}, {"OZ", "OZ", "orizz.", true}, {"NS", "NS", "", true}, {"", "NS", "", false}};
    // The refresh shows the exposure as the click does.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        P().ProgettoModificato = false;
        // A text is put by hand in the equivalent area's row, so that the NS click after the loop
        // has something to empty.
        Foglio(1).setTextMatrix(7, 1, QStringLiteral("3,0"));
        Clicca(1, 5, 1, QString::fromLatin1(c.risposta));
        EXPECT_EQ(P().StruttureDisperdenti[1].esposizione, QString::fromLatin1(c.campo));
        EXPECT_EQ(Foglio(1).TextMatrix(5, 1), QString::fromLatin1(c.cella));
        EXPECT_EQ(P().ProgettoModificato, c.modificato);
    }
    // "NS" empties the equivalent area as well.
    Clicca(1, 5, 1, QStringLiteral("NS"));
    EXPECT_TRUE(Foglio(1).TextMatrix(7, 1).isEmpty());
    // Against the ground the exposure does not open.
    const int aperte = esposizioni;
    // The adjacency is changed in the project without a refresh. The click must therefore decide
    // from the project's data and not from what the sheet shows.
    P().StruttureDisperdenti[1].adiacenza = 3000;
    Clicca(1, 5, 1, QStringLiteral("S"));
    EXPECT_EQ(esposizioni, aperte);
    EXPECT_EQ(P().StruttureDisperdenti[1].esposizione, QStringLiteral("NS"));
}

TEST_F(FoglioDisperdenti, lAdiacenzaLeggeIlLocaleConTutteLeSueCifre)
{
    struct Caso {
        const char* risposta;
        int adiacenza;
        const char* esposizione;
        const char* cella;
        bool modificato;
    };
    // One number holds both kind and room: 1000 plus the room for LTC, 2000 plus the room for LNR,
    // so "LTC100" gives 1100. Reading only two digits would turn it into room 10. ZTC is read like
    // LTC and shown as LTC. Ground (3000) and interno (4000) force the exposure to NS, and an
    // unknown word leaves everything as it was.
    const Caso casi[] = {
        {"LTC07", 1007, "S ", "LTC07", true},        {"LTC100", 1100, "S ", "LTC100", true},
        {"LNR03", 2003, "S ", "LNR03", true},        {"ZTC12", 1012, "S ", "LTC12", true},
        {"esterno", 1, "S ", "esterno", true},       {"terreno", 3000, "NS", "terreno", true},
        {"interno", 4000, "NS", "interno", true},    {"", 1, "S ", "esterno", false},
        {"altro", 1, "S ", "esterno", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        // The structure is rebuilt for each case and given the exposure S, so that an NS found
        // afterwards can only come from this click.
        Struttura(1);
        P().StruttureDisperdenti[1].esposizione = QStringLiteral("S ");
        logica->AggiornaProgetto();
        P().ProgettoModificato = false;
        Clicca(1, 6, 1, QString::fromLatin1(c.risposta));
        const StrutturaEdilizia& s = P().StruttureDisperdenti[1];
        EXPECT_EQ(s.adiacenza, c.adiacenza);
        EXPECT_EQ(s.esposizione, QString::fromLatin1(c.esposizione));
        EXPECT_EQ(P().ProgettoModificato, c.modificato);
        EXPECT_EQ(Foglio(1).TextMatrix(6, 1), QString::fromLatin1(c.cella));
        // From 3000 upwards the exposure is NS, which the sheet shows as an empty cell.
        const bool terra = c.adiacenza >= 3000;
        EXPECT_EQ(Foglio(1).TextMatrix(5, 1), terra ? QString() : QStringLiteral("S"));
    }
    EXPECT_EQ(testi.back(), QStringLiteral("Struttura disperdente n. 1 adiacente con"));
    // A structure of no zone and no room: the dialog does not open.
    testi.clear();
    // With neither zone nor room the click stops before the dialog, so the reply LTC07 is never
    // asked for and adiacenza stays 1.
    P().StruttureDisperdenti[1].zona_termica = 0;
    P().StruttureDisperdenti[1].locale = 0;
    Clicca(1, 6, 1, QStringLiteral("LTC07"));
    EXPECT_TRUE(testi.isEmpty());
    EXPECT_EQ(P().StruttureDisperdenti[1].adiacenza, 1);
}

TEST_F(FoglioDisperdenti, ilLocaleSiScegliePerRigaDellaLista)
{
    Struttura(1);
    P().StruttureDisperdenti[1].locale = 0;
    logica->AggiornaProgetto();
    // No room yet: the list says so, then the status bar.
    {
        CatturaMessaggi cattura;
        Clicca(1, 2, 1, QString());
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("Definire almeno un locale"));
    }
    EXPECT_EQ(Stato1(), QStringLiteral("Numero del locale non valido"));
    EXPECT_FALSE(P().ProgettoModificato);

    for (int n : {2, 5}) {
        P().Locali[size_t(n)] = LocaleVuoto();
        P().Locali[size_t(n)].in_uso = QStringLiteral("S");
    }
    // The list function captures riga by reference, so assigning it later changes the answer of
    // the next click. Row 0 means that nothing was chosen.
    int riga = 0;
    Finestre().MostraRicerca = [&](const QString&, const RigheRicerca&) { return riga; };
    Clicca(1, 2, 1, QString());
    EXPECT_EQ(P().StruttureDisperdenti[1].locale, 0);
    EXPECT_FALSE(P().ProgettoModificato);
    // The answer is a position in the list, not a room number. Rooms 2 and 5 are in use, so row 2
    // is room 5.
    riga = 2;
    Clicca(1, 2, 1, QString());
    EXPECT_EQ(P().StruttureDisperdenti[1].locale, 5);
    EXPECT_EQ(Foglio(1).TextMatrix(2, 1), QStringLiteral("Locale 5"));
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_F(FoglioDisperdenti, leNoteSiTengonoConAnnullaESiSvuotanoConOkVuoto)
{
    Struttura(1);
    P().StruttureDisperdenti[1].Note = QStringLiteral("Parete nord");
    logica->AggiornaProgetto();
    // The notes' box returns this odd word for Annulla. An empty reply cannot serve as cancel
    // here, because it means that the user confirmed an empty note.
    Clicca(1, 8, 1, QStringLiteral("canccccella"));
    EXPECT_EQ(P().StruttureDisperdenti[1].Note, QStringLiteral("Parete nord"));
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_EQ(testi.back(),
              QStringLiteral("Note descrittive relative alla struttura edilizia disperdente n. 1|Parete nord"));
    // The blanks around the text are removed before it is stored.
    Clicca(1, 8, 1, QStringLiteral("  Parete sud "));
    EXPECT_EQ(P().StruttureDisperdenti[1].Note, QStringLiteral("Parete sud"));
    EXPECT_EQ(Foglio(1).TextMatrix(8, 1), QStringLiteral("Parete sud"));
    EXPECT_TRUE(P().ProgettoModificato);
    Clicca(1, 8, 1, QString());
    EXPECT_TRUE(P().StruttureDisperdenti[1].Note.isEmpty());
    EXPECT_TRUE(Foglio(1).TextMatrix(8, 1).isEmpty());
}

TEST_F(FoglioDisperdenti, lIncrementoPerIPontiSoloConIlMetodoPercentuale)
{
    Struttura(1);
    // Method 1 gives the structures' sheet a tenth row, number 9, for the increment. The row count
    // is asserted after the refresh because without that row the click below would do nothing.
    P().DatiGenerali.metodo_pt = 1;
    logica->AggiornaProgetto();
    ASSERT_EQ(Foglio(1).Rows(), 10);
    {
        // The dialog is driven through its own controls: 150 is typed and the button pressed. The
        // stored value is limited to 100, with a message in the status bar.
        CatturaDialoghi cattura([](ModelloDialogo& d) {
            d.Digita(QStringLiteral("Text1"), QStringLiteral("150"));
            d.Clic(QStringLiteral("Command1(0)"));
        });
        Clicca(1, 9, 1, QString());
        EXPECT_EQ(cattura.Aperti(), QStringList{QStringLiteral("frmFattoreCorrettivoPT")});
    }
    EXPECT_FLOAT_EQ(P().StruttureDisperdenti[1].Fpt, 100);
    EXPECT_EQ(Foglio(1).TextMatrix(9, 1), QStringLiteral("100"));
    EXPECT_EQ(Stato1(), QStringLiteral("Fattore correttivo per i ponti termici troppo elevato"));
    // A glazed type takes no increment.
    P().StruttureEdilizieTipo[7].tipos = QStringLiteral("V");
    // The type has just become glazed, and the same click must now end with a message before any
    // dialog opens.
    CatturaDialoghi nessuno;
    Clicca(1, 9, 1, QString());
    EXPECT_TRUE(nessuno.Aperti().isEmpty());
    EXPECT_EQ(Stato1(), QStringLiteral("La struttura deve essere di tipo opaco"));
}

TEST_F(FoglioDisperdenti, leAltreRigheDiUnaColonnaLiberaChiedonoPrimaIlCodice)
{
    Struttura(1);
    logica->AggiornaProgetto();
    {
        CatturaMessaggi cattura;
        // Column 2 is the first free one, so a click on its area row gives the warning instead of
        // the area box. The reply "5" is there to show that nobody reads it.
        Clicca(1, 3, 2, QStringLiteral("5"));
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("Occorre definire prima il codice  della struttura "
                                                            "edilizia di progetto della struttura disperdente n.2"));
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
    }
    EXPECT_TRUE(caselle.empty());
    // Two columns past the last: nothing at all.
    {
        CatturaMessaggi cattura;
        Clicca(1, 3, 3, QStringLiteral("5"));
        // Even the code row with a valid code does nothing here. Creating a structure in column 3
        // would leave column 2 as a hole among the columns in use.
        Clicca(1, 1, 3, QStringLiteral("S7"));
        EXPECT_TRUE(cattura.messaggi.empty());
    }
    EXPECT_TRUE(codici.empty());
    EXPECT_FALSE(InUso(P().StruttureDisperdenti[3].in_uso));
    EXPECT_FALSE(P().ProgettoModificato);
    // The transmittance is not edited.
    Clicca(1, 4, 1, QString());
    EXPECT_EQ(Stato1(), QStringLiteral("Campo non editabile"));
}

TEST_F(FoglioDisperdenti, senzaTipiNelCatalogoIFogliLoDicono)
{
    // Undoes the catalogue entries of SetUp, so neither sheet has a type to offer.
    P().StruttureEdilizieTipo[7] = StrutturaEdiliziaTipo{};
    P().PontiTermiciTipo[3] = PonteTermicoTipo{};
    logica->AggiornaProgetto();
    CatturaMessaggi cattura;
    Clicca(1, 1, 1, QStringLiteral("S7"));
    Clicca(2, 0, 0, QStringLiteral("P3"));
    Clicca(2, 1, 1, QStringLiteral("P3"));
    // Three clicks give two messages, because the one on the corner of the bridges' sheet is
    // silent. The structures' sheet would have answered there as well.
    ASSERT_EQ(cattura.messaggi.size(), 2u);
    EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("Occorre definire almeno una struttura edilizia di progetto"));
    EXPECT_EQ(cattura.messaggi[1].testo, QStringLiteral("Occorre definire almeno un ponte termico di progetto"));
    EXPECT_TRUE(codici.empty());
}

TEST_F(FoglioDisperdenti, ilPulsanteDestroApreIlMenuSoloSulleCelleDati)
{
    Struttura(1);
    P().PontiTermiciDisperdenti[1].in_uso = QStringLiteral("S");
    P().PontiTermiciDisperdenti[1].ponte_tipo = 3;
    logica->AggiornaProgetto();
    // Both selections start from 1, so a click on the numbers' column that made slot 0 current
    // would show in the checks below.
    Doc().Selezioni.StrutturaDisperdenteCorrente = 1;
    Doc().Selezioni.PonteDisperdenteCorrente = 1;
    // The captions and the numbers: no menu, and slot 0 never becomes current.
    Clicca(1, 3, 0, QString(), 2);
    Clicca(1, 0, 1, QString(), 2);
    Clicca(2, 3, 0, QString(), 2);
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_EQ(Doc().Selezioni.StrutturaDisperdenteCorrente, 1);
    EXPECT_EQ(Doc().Selezioni.PonteDisperdenteCorrente, 1);

    struct Caso {
        int foglio, colonna;
        const char* menu;
        const char* cancella;
        bool abilitato;
    };
    // The first free column opens the same menu as a column in use, but with its "Cancella" entry
    // disabled, since there is nothing to remove. In both cases the clicked column becomes the
    // current one, which the menu's commands can then refer to.
    for (const Caso c : {Caso{1, 1, "mnuPopUpStrutturaEdificio", "mnuPopUpStrutturaEdificioCancella", true},
                         Caso{1, 2, "mnuPopUpStrutturaEdificio", "mnuPopUpStrutturaEdificioCancella", false},
                         Caso{2, 1, "mnuPopUpPonteEdificio", "mnuPopUpPonteEdificioCancella", true},
                         Caso{2, 2, "mnuPopUpPonteEdificio", "mnuPopUpPonteEdificioCancella", false}}) {
        SCOPED_TRACE(c.menu);
        SCOPED_TRACE(c.colonna);
        menu.clear();
        Clicca(c.foglio, 3, c.colonna, QString(), 2);
        EXPECT_EQ(menu, QStringList{QString::fromLatin1(c.menu)});
        EXPECT_EQ(Comandi().Voce(QString::fromLatin1(c.cancella)).Abilitata(), c.abilitato);
        const SelezioniProgetto& selezioni = Doc().Selezioni;
        EXPECT_EQ(c.foglio == 1 ? selezioni.StrutturaDisperdenteCorrente : selezioni.PonteDisperdenteCorrente,
                  c.colonna);
    }
    menu.clear();
    Clicca(1, 3, 3, QString(), 2);
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_TRUE(codici.empty());
}

TEST_F(FoglioDisperdenti, unPonteSuUnaStrutturaConLaSuaLunghezza)
{
    Struttura(1);
    Struttura(2);
    // Structure 2 loses its room and becomes the one on which a bridge may not be laid.
    P().StruttureDisperdenti[2].locale = 0;
    logica->AggiornaProgetto();
    Clicca(2, 1, 1, QStringLiteral("p3"));
    ASSERT_EQ(codici.size(), 1u);
    EXPECT_EQ(codici[0].etichetta,
              QStringLiteral("Codice del ponte termico di progetto del ponte termico disperdente n. 1"));
    EXPECT_EQ(codici[0].immagine, 2);
    EXPECT_FALSE(codici[0].cancellaAbilitato);
    // A reference to the slot, so the checks further down see what each later click has stored.
    const PonteTermico& b = P().PontiTermiciDisperdenti[1];
    EXPECT_TRUE(InUso(b.in_uso));
    EXPECT_EQ(b.ponte_tipo, 3);
    EXPECT_EQ(Foglio(2).TextMatrix(1, 1), QStringLiteral("P3"));
    EXPECT_EQ(Foglio(2).TextMatrix(4, 1), QStringLiteral("0,150"));
    Clicca(2, 1, 1, QStringLiteral("P4"));
    EXPECT_EQ(Stato1(), QStringLiteral("Numero ponte termico 4 inesistente"));
    Clicca(2, 1, 1, QStringLiteral("P201"));
    EXPECT_EQ(Stato1(), QStringLiteral("Numero ponte termico 201 non valido"));

    // The field keeps all three decimals, while the cell rounds to two.
    Clicca(2, 3, 1, QStringLiteral("12,345"));
    EXPECT_FLOAT_EQ(b.lunghezza, 12.345f);
    EXPECT_EQ(Foglio(2).TextMatrix(3, 1), QStringLiteral("12,35"));
    EXPECT_EQ(caselle.back().etichetta, QStringLiteral("Lunghezza del ponte termico disperdente n. 1 [m]"));
    Clicca(2, 3, 1, QStringLiteral("1500000"));
    EXPECT_FLOAT_EQ(b.lunghezza, 100000);
    EXPECT_EQ(Stato1(), QStringLiteral("Lunghezza del ponte termico disperdente troppo elevata"));
    // Puts the length back after the limited value, because the refresh at the end is checked
    // against "12,35".
    Clicca(2, 3, 1, QStringLiteral("12,345"));

    // The structure it lies on must have a room.
    int riga = 2;
    Finestre().MostraRicerca = [&](const QString&, const RigheRicerca&) { return riga; };
    // Row 2 picks the structure without a room. It is refused and the bridge keeps 0, meaning no
    // structure yet. Row 1 is then accepted.
    Clicca(2, 2, 1, QString());
    EXPECT_EQ(Stato1(), QStringLiteral("Numero struttura edilizia 2 non valido"));
    EXPECT_EQ(b.struttura_edilizia, 0);
    riga = 1;
    Clicca(2, 2, 1, QString());
    EXPECT_EQ(b.struttura_edilizia, 1);
    EXPECT_EQ(Foglio(2).TextMatrix(2, 1), QStringLiteral("1"));
    Clicca(2, 4, 1, QString());
    EXPECT_EQ(Stato1(), QStringLiteral("Campo non editabile"));
    Clicca(2, 5, 1, QStringLiteral("Spigolo"));
    EXPECT_EQ(b.Note, QStringLiteral("Spigolo"));
    EXPECT_EQ(testi.back(), QStringLiteral("Note descrittive relative al ponte termico disperdente n. 1|"));

    // The refresh shows the same and marks nothing.
    P().ProgettoModificato = false;
    logica->AggiornaProgetto();
    EXPECT_EQ(Foglio(2).TextMatrix(3, 1), QStringLiteral("12,35"));
    EXPECT_EQ(Foglio(2).TextMatrix(5, 1), QStringLiteral("Spigolo"));
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(FoglioDisperdenti, unPonteSenzaStruttureDisperdentiNonSiPosa)
{
    P().PontiTermiciDisperdenti[1].in_uso = QStringLiteral("S");
    P().PontiTermiciDisperdenti[1].ponte_tipo = 3;
    logica->AggiornaProgetto();
    // The bridge has a type, but the project has no structure in use to lay it on, so the click
    // ends with a message and changes nothing.
    Clicca(2, 2, 1, QString());
    EXPECT_EQ(Stato1(), QStringLiteral("Occorre inserire almeno una struttura edilizia disperdente progetto"));
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(FoglioDisperdenti, unaColonnaLiberaRiparteDallaStrutturaVuota)
{
    Struttura(1);
    // A free slot can still hold old values. The code given to it must start again from the empty
    // structure, or the new one would silently inherit the ground adjacency and the 44 of area.
    StrutturaEdilizia& libera = P().StruttureDisperdenti[2];
    libera.in_uso = QStringLiteral("N");
    libera.adiacenza = 3000;
    libera.superficie = 44;
    logica->AggiornaProgetto();
    Clicca(1, 1, 2, QStringLiteral("S7"));
    EXPECT_TRUE(InUso(libera.in_uso));
    EXPECT_EQ(libera.adiacenza, 1);
    EXPECT_FLOAT_EQ(libera.superficie, StrutturaEdiliziaVuota().superficie);
    EXPECT_EQ(libera.locale, 0);
}

// A window added on the sheet by its code and given its room takes the
// room's zone, and so counts in the zone's need as the same window drawn on
// the plan does (the plan gives it the zone drawn around it and the room).
TEST_F(FoglioDisperdenti, unaStrutturaDatoIlLocalePrendeLaSuaZonaEContaNelFabbisogno)
{
    Progetto& p = P();
    ZoneLocaliEClima();
    logica->AggiornaProgetto();

    Clicca(1, 1, 1, QStringLiteral("S8"));
    ASSERT_TRUE(InUso(p.StruttureDisperdenti[1].in_uso));
    int riga = 2; // room 5, after room 2
    Finestre().MostraRicerca = [&](const QString&, const RigheRicerca&) { return riga; };
    Clicca(1, 2, 1, QString());
    Clicca(1, 3, 1, QStringLiteral("4"));
    StrutturaEdilizia& s = p.StruttureDisperdenti[1];
    EXPECT_EQ(s.locale, 5);
    EXPECT_EQ(s.zona_termica, 2);

    esegui_calcoli(Doc(), Impostazioni(), ServiziCalcolo());
    // An empty text means that the calculation reached its end. The figures below would prove
    // nothing after an interrupted run, hence the ASSERT.
    ASSERT_TRUE(p.CalcoloInterrotto.isEmpty()) << p.CalcoloInterrotto.toStdString();
    const auto dalFoglio = p.Q_H_mese;
    // Structure 1 loses heat in zone 2: transmittance 2 of type 8 by area 4 makes 8. If the room
    // had not brought its zone along, this entry would not receive the window.
    EXPECT_FLOAT_EQ(p.H_zona_struttura[2][1], 2 * 4);
    // As drawn: the zone of the outline around it, the room it lies in.
    s.zona_termica = 2;
    s.locale = 5;
    esegui_calcoli(Doc(), Impostazioni(), ServiziCalcolo());
    // The comparison is exact, since the same input must give the same figures.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(p.Q_H_mese[m][2], dalFoglio[m][2]) << m;
    // Guards the comparison above, which two needs of zero would also pass.
    EXPECT_GT(p.Q_H_mese[1][2], 0);

    // A room that names no zone leaves the structure's zone as it was.
    riga = 1;
    Clicca(1, 2, 1, QString());
    // The click before has moved the structure to room 2 and so to zone 1. With the room's zone
    // now 0, choosing the room again must leave that 1 instead of overwriting it with 0.
    p.Locali[2].zona = 0;
    Clicca(1, 2, 1, QString());
    EXPECT_EQ(s.locale, 2);
    EXPECT_EQ(s.zona_termica, 1);
}

// Another type given in the code row changes the structure's type only: the
// structure stays in its room and zone, and with a type of the same
// transmittance the room's losses and every month's need are as before.
TEST_F(FoglioDisperdenti, unTipoCambiatoNelFoglioLasciaLaStrutturaNelSuoLocale)
{
    Progetto& p = P();
    ZoneLocaliEClima();
    // Type 9 is a copy of the window's type 8, and further down type 10 copies the wall's type 7.
    // Changing to a twin alters the number but no thermal value, so any difference in the results
    // would come from a lost room, zone or other field.
    StrutturaEdiliziaTipo& gemello = p.StruttureEdilizieTipo[9];
    gemello = p.StruttureEdilizieTipo[8];
    struct Caso {
        int zona, locale, superficie, tipo;
        const char* esposizione;
        int adiacenza;
    };
    // A window of room 5 towards the outside, a wall of room 2 towards the
    // outside and one on the ground.
    const Caso casi[] = {{2, 5, 4, 8, "S ", 1}, {1, 2, 10, 7, "N ", 1}, {1, 2, 20, 7, "NS", 3000}};
    // Case k goes into slot k + 1, because slots and columns count from 1.
    for (int k = 0; k < 3; ++k) {
        const Caso& c = casi[k];
        StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(k + 1)];
        s = StrutturaEdiliziaVuota();
        s.in_uso = QStringLiteral("S");
        s.zona_termica = int16_t(c.zona);
        s.locale = int16_t(c.locale);
        s.superficie = float(c.superficie);
        s.struttura_tipo = int16_t(c.tipo);
        s.esposizione = QString::fromLatin1(c.esposizione);
        s.adiacenza = int16_t(c.adiacenza);
        s.trasm_pavi = 0.4f;
    }
    StrutturaEdiliziaTipo& muro = p.StruttureEdilizieTipo[10];
    muro = p.StruttureEdilizieTipo[7];
    logica->AggiornaProgetto();
    esegui_calcoli(Doc(), Impostazioni(), ServiziCalcolo());
    ASSERT_TRUE(p.CalcoloInterrotto.isEmpty()) << p.CalcoloInterrotto.toStdString();
    const auto fabbisogno = p.Q_H_mese;
    const auto carico = p.Q_risc;
    // Needs and losses must be above zero before the change, or the equalities at the end would
    // hold for an empty calculation too.
    for (int z : {1, 2})
        ASSERT_GT(fabbisogno[1][z], 0) << z;
    for (int i : {2, 5})
        ASSERT_GT(carico[size_t(i)], 0) << i;

    // One new code for each structure, in the order of the cases: the window gets the twin of type
    // 8 and both walls the twin of type 7.
    const char* nuovi[] = {"S9", "S10", "S10"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        Clicca(1, 1, k + 1, QString::fromLatin1(nuovi[k]));
        const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(k + 1)];
        // Adding 1 to the pointer skips the letter, so "S10" is read as 10.
        EXPECT_EQ(s.struttura_tipo, QString::fromLatin1(nuovi[k] + 1).toInt());
        // This is where a column in use differs from a free one: the code must not start again
        // from the empty structure, which would set the room to 0.
        EXPECT_EQ(s.locale, casi[k].locale);
        EXPECT_EQ(s.zona_termica, casi[k].zona);
        EXPECT_EQ(Foglio(1).TextMatrix(2, k + 1), QStringLiteral("Locale ") + QString::number(casi[k].locale));
    }
    esegui_calcoli(Doc(), Impostazioni(), ServiziCalcolo());
    // Each room's losses must match exactly, and so must every month of both zones below. The
    // ground wall is among the structures, so its adjacency has to survive the change of type as
    // well.
    for (int i : {2, 5})
        EXPECT_EQ(p.Q_risc[size_t(i)], carico[size_t(i)]) << i;
    for (int m = 1; m <= 12; ++m)
        for (int z : {1, 2})
            EXPECT_EQ(p.Q_H_mese[m][z], fabbisogno[m][z]) << m << " " << z;
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
