// The distribution network editor: the pipe commands, the sheet of the
// current pipe, the commit of the pipe and zone emitter boxes.
#include "editor_prova.h"

#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/Notifiche.h"
#include "core/ProgettoJson.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "platform/TestoNumeri.h"

#include <QJsonDocument>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Drives the network editor as a user would and compares the model, the GridRete list, the sheet
// of the current pipe and the status bar after each action. The fixture fills the program's
// document, and a refresh makes the last pipe current; choosing a grid row makes another one
// current and fills its sheet. Text typed in a box stays pending until the box is left, a command
// stores it or the writer's commit runs. Tests that expect no change compare the model's whole
// JSON before and after, so the snapshot must follow all their own preparation.
QString TT(int i) { return NomeCtrl("TextTubo", i); }

// On the program's document, which the model's JSON (Modello()) reads.
class Rete : public EditorProvaSuFile {
protected:
    // Zones 1 and 2; pipes 1 .. 3 with lengths 10, 20, 30: pipe 2 of the
    // analytic kind feeding the first zone, pipe 3 the second; the analytic
    // method, so the refresh fills the list.
    void TreTubazioni()
    {
        Progetto& p = P();
        for (int z : {1, 2}) {
            p.ZoneTermiche[size_t(z)].in_uso = QStringLiteral("S");
            p.ZoneTermiche[size_t(z)].temperatura_interna = 20;
            p.ZoneTermiche[size_t(z)].volume = 100.0f * float(z);
        }
        // Every figure depends on the slot, so a pipe that is moved or mixed up with another shows
        // at once: pipe 2 has length 20, transmittance 0.2 and supply temperature 62.
        for (int k = 1; k <= 3; ++k) {
            Tubazione& t = p.elementi_rete[size_t(k)];
            t.in_uso = QStringLiteral("S");
            t.lunghezza = 10.0f * float(k);
            t.trasmittanza_lineica = 0.1f * float(k);
            t.trasmittanza_lineica_di = 0.02f * float(k);
            t.temp_fluido_tipo = k == 2 ? 5 : 0;
            t.temp_fluido_temperatura_mandata = 60.0f + float(k);
            // A zero-based position among the zones, -1 for none: k - 2 gives -1 for pipe 1, 0 for
            // pipe 2 and 1 for pipe 3.
            t.temp_fluido_tipo_regolazione = int16_t(k - 2);
        }
        p.DatiGenerali.numero_tubazioni = 3;
        p.DatiGenerali.tipo_calcolo_etad = 2;
        // The refresh leaves pipe 3, the last one, current; a test that calls no Riga() works on
        // that pipe.
        logica->AggiornaProgetto();
        // Cleared last, so a flag found set later comes from the action under test and not from
        // this preparation.
        P().ProgettoModificato = false;
    }
    // The user types into TextTubo(i) and leaves the box.
    EsitoCommit DigitaTubo(int i, const QString& testo)
    {
        // Typing alone does not touch the model; the commit is the LostFocus call, whose result
        // tells whether a value was stored and which text the box now shows.
        C().TestoUtente(TT(i), testo);
        return logica->Rete().TextTubo_LostFocus(i);
    }
    // Moving the grid's row is what changes the current pipe and reloads its sheet, as a click on
    // the list does.
    void Riga(int r) { logica->Griglia(QStringLiteral("GridRete"))->setRow(r); }
    const Tubazione& Tubo(int k) { return P().elementi_rete[size_t(k)]; }
    int16_t Numero() { return P().DatiGenerali.numero_tubazioni; }
};

// The refresh goes through the pipes to build the list and ends on the last one. Filling the sheet
// along the way must write nothing back, even where a box rounds or a list cannot show the stored
// value.
TEST_F(Rete, LaListaPassaPerOgniTubazioneELasciaLUltimaSenzaModificareIlProgetto)
{
    Progetto& p = P();
    for (int k = 1; k <= 2; ++k) {
        p.elementi_rete[size_t(k)].in_uso = QStringLiteral("S");
        p.elementi_rete[size_t(k)].lunghezza = 1234.5f * float(k);
        // A stored choice the list does not hold.
        p.elementi_rete[size_t(k)].temp_ambiente_tipo = 9;
    }
    p.DatiGenerali.numero_tubazioni = 2;
    p.DatiGenerali.tipo_calcolo_etad = 2;
    // Taken before the first refresh, so whatever the refresh writes, such as a list's selection
    // copied over the stored 9, makes the comparison fail.
    const QByteArray prima = Modello();
    logica->AggiornaProgetto();
    EXPECT_EQ(Modello(), prima);
    EXPECT_FALSE(P().ProgettoModificato);
    CelleGriglia& g = *logica->Griglia(QStringLiteral("GridRete"));
    // The heading plus one row for each of the two pipes; a pipe's row number is therefore its
    // slot number.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Zona term."));
    // 1234.5 * 2 = 2469, shown with a dot for the thousands and a comma for the decimals.
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("2.469,0"));
    EXPECT_EQ(g.TextMatrix(2, 3), QString()); // no zone fed: position -1 + 1 through "############"
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(logica->Rete().tubazione_corrente, 2);
    EXPECT_EQ(C().Testo(QStringLiteral("LabelTubo")), QStringLiteral("Tubazione 2"));
    EXPECT_EQ(C().Testo(TT(0)), QStringLiteral("2.469,0"));
    // The stored 9 has no line in the list, so nothing is selected; the model comparison above
    // proves that this -1 is not stored in its place.
    EXPECT_EQ(C().Valore(QStringLiteral("Combo11")), -1);
    EXPECT_EQ(C().Testo(QStringLiteral("C1TabRete")), QStringLiteral("Elementi della rete|Scheda tubazione"));

    // One pipe only, already the list's row: it is shown all the same.
    p.elementi_rete[1].lunghezza = 7;
    p.DatiGenerali.numero_tubazioni = 1;
    logica->AggiornaProgetto();
    EXPECT_EQ(C().Testo(TT(0)), QStringLiteral("7,0"));
    EXPECT_FALSE(P().ProgettoModificato);
}

// ------------------------------------------------------------ the commit

struct CasoTubo {
    int box;
    const char* digitato;
    // Exactly one of the two member pointers is set in a row of the table; the loop reads pipe 2
    // when this one is not null and zone 2 otherwise.
    float Tubazione::*tubo;   // the field of pipe 2, or
    float ZonaTermica::*zona; // the field of zone 2 (chosen in Combo9)
    // The value after the limits are applied, which may differ from what was typed.
    float memorizzato;
    // Null skips the check of the text, as for -0.0001, where only the stored value and the
    // message are compared.
    const char* mostrato;
    const char* messaggio; // "" none
    int beep;
};

using T = Tubazione;
using Z = ZonaTermica;

TEST_F(Rete, OgniCasellaVerificaIlValoreLoMemorizzaELoMostraConLaSuaMaschera)
{
    // Out of range values are brought to the limit and still stored: 1500 in box 0 becomes 1000,
    // is shown as 1.000,0 and beeps twice. A message does not always mean a changed value: -0,0001
    // in box 1 and -5 in box 12 are stored as typed and reported as too low all the same.
    const CasoTubo casi[] = {
        {0, "1500", &T::lunghezza, nullptr, 1000, "1.000,0", "Lunghezza della tubazione troppo elevata", 2},
        {0, "0", &T::lunghezza, nullptr, 0, "0,0", "", 0},
        {0, "-2", &T::lunghezza, nullptr, 0, "0,0", "Lunghezza della tubazione troppo bassa", 2},
        {0, "12,34", &T::lunghezza, nullptr, 12.34f, "12,3", "", 0},
        {1, "-0,0001", &T::trasmittanza_lineica, nullptr, -0.0001f, nullptr,
         "Trasmmittanza lineica della tubazione troppo bassa", 0},
        {1, "0", &T::trasmittanza_lineica, nullptr, 0, "0,000", "", 0},
        {1, "25", &T::trasmittanza_lineica, nullptr, 20, "20,000",
         "Trasmmittanza lineica della tubazione troppo elevata", 0},
        {2, "-5", &T::temp_fluido_temperatura_mandata, nullptr, -5, "-5,0",
         "Temperatura di mandata di progetto troppo bassa", 0},
        {3, "45,5", &T::temp_fluido_temperatura_ritorno, nullptr, 45.5f, "45,5", "", 0},
        {4, "201", &T::temp_fluido_temperatura_setpoint, nullptr, 200, "200,0",
         "Temperatura di set point troppo elevata", 0},
        {5, "250", &T::temp_fluido_esponente_curva_caratteristica, nullptr, 200, "200,0000",
         "Esponente della curva caratteristica troppo elevato", 0},
        {6, "25000", &T::temp_fluido_potenza_nominale_terminali, nullptr, 20000, "20.000,00",
         "Potenza nominale troppo elevata", 0},
        {7, "-1", &T::temp_fluido_costante_B, nullptr, -0.01f, "-0,0100", "Costante caratteristica troppo bassa", 0},
        {9, "2000000", nullptr, &Z::potenza_termica_progetto_terminali, 1000000, "1000000,0",
         "Potenza nominale troppo elevata", 0},
        {10, "1,33", nullptr, &Z::esponente_curva_caratteristica, 1.33f, "1,3300", "", 0},
        {11, "-7", nullptr, &Z::temperatura_set_point, -5, "-5,0", "Temperatura di set point troppo bassa", 0},
        {12, "-5", nullptr, &Z::temp_mandata, -5, "-5,0", "Temperatura di mandata troppo bassa", 0},
        {13, "250", nullptr, &Z::temp_ritorno, 200, "200,0", "Temperatura di ritorno troppo elevata", 0},
    };
    TreTubazioni();
    Riga(2); // the analytic pipe: every emitter box enabled
    // The list counts from 0, so value 1 is the second zone in use, ZoneTermiche[2].
    C().ImpostaValore(QStringLiteral("Combo9"), 1);
    // A copy, since the zone is compared with it after all the commits have run.
    const ZonaTermica primaZona = P().ZoneTermiche[1];
    for (const CasoTubo& c : casi) {
        SCOPED_TRACE(testing::Message() << "TextTubo(" << c.box << ") " << c.digitato);
        // Message and beep count are reset for each row; otherwise a row that expects no message
        // would find the one left by the row before it.
        sbStatusBar().ImpostaTesto(1, QString());
        beep = 0;
        const EsitoCommit esito = DigitaTubo(c.box, QString::fromUtf8(c.digitato));
        // True for corrected values too: a value beyond the limits is stored as the limit, not
        // refused.
        EXPECT_TRUE(esito.memorizzato);
        const float valore = c.tubo ? Tubo(2).*c.tubo : P().ZoneTermiche[2].*c.zona;
        EXPECT_FLOAT_EQ(valore, c.memorizzato);
        if (c.mostrato) {
            EXPECT_EQ(esito.testo, QString::fromUtf8(c.mostrato));
            EXPECT_EQ(C().Testo(TT(c.box)), QString::fromUtf8(c.mostrato));
        }
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.messaggio));
        EXPECT_EQ(beep, c.beep);
    }
    // The key press marks the project, not the commit; the other zone and
    // pipes are left alone.
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_FLOAT_EQ(P().ZoneTermiche[1].temp_mandata, primaZona.temp_mandata);
    // Boxes 9 to 13 write to the zone chosen in Combo9, so zone 1 must keep its figures although
    // it is in use as well.
    EXPECT_FLOAT_EQ(P().ZoneTermiche[1].potenza_termica_progetto_terminali,
                    primaZona.potenza_termica_progetto_terminali);
    EXPECT_FLOAT_EQ(Tubo(3).lunghezza, 30);
}

// Each case starts from the three pipes with pipe 3 current, takes away something the commit
// needs, and expects neither the box's own commit nor the writer's to change the model.
TEST_F(Rete, SenzaTubazioneOZonaCorrenteIlCommitNonScriveNulla)
{
    struct Caso {
        const char* come;
        // Runs after the pipes are made and before the snapshot, so a change it makes to the model
        // itself is not taken for one made by the commit.
        std::function<void()> prepara;
        int box;
        // Null leaves the box without typing anything; an empty string is a box the user has
        // emptied. The two take different paths below.
        const char* testo;
    };
    // Boxes 8 and 14 are not among those the editor commits. The replaced project is only
    // announced by its signal, with the model left as it is: the announcement alone must make the
    // editor drop its current pipe. In the last case the list was filled while zone 1 was in use,
    // and the commit has to look at the zone's state again.
    const std::vector<Caso> casi = {
        {"una casella non toccata", [] {}, 0, nullptr},
        {"una casella svuotata", [] {}, 0, ""},
        {"un indice fuori dalla matrice", [] {}, 8, "5"},
        {"un indice oltre le zone", [] {}, 14, "5"},
        {"una casella disabilitata", [] {}, 2, "70"}, // pipe 3 is not analytic
        {"la rete svuotata", [this] { P().DatiGenerali.numero_tubazioni = 0; }, 0, "5"},
        {"un numero di tubazioni negativo", [this] { P().DatiGenerali.numero_tubazioni = -4; }, 1, "0,5"},
        {"un altro progetto", [this] { emit Doc().Avvisi().sostituito(); }, 0, "5"},
        {"nessuna zona nella lista", [this] { C().ImpostaValoreSilenzioso(QStringLiteral("Combo9"), -1); }, 12,
         "70"},
        {"una zona non più in uso", [this] { P().ZoneTermiche[1].in_uso = QStringLiteral("N"); }, 13, "40"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.come);
        // Built again for each case, since the one before may have changed the pipe count, the
        // zone list or a zone's use.
        TreTubazioni();
        c.prepara();
        const QByteArray prima = Modello();
        const EsitoCommit esito = c.testo ? DigitaTubo(c.box, QString::fromUtf8(c.testo))
                                          : logica->Rete().TextTubo_LostFocus(c.box);
        EXPECT_FALSE(esito.memorizzato);
        // The writer's commit of every box does no more.
        logica->ConfermaInput();
        EXPECT_EQ(Modello(), prima);
    }
}

// No box is left here: the commit made for the writer has to find the typed texts by itself,
// otherwise a save would lose the value still being typed.
TEST_F(Rete, IlCommitDelSalvataggioPortaNelModelloLeCaselleDigitate)
{
    TreTubazioni();
    C().TestoUtente(TT(0), QStringLiteral("44,5"));
    // With no choice made in Combo9 the zone boxes refer to the first zone, so this text goes to
    // zone 1 while the length goes to pipe 3.
    C().TestoUtente(TT(11), QStringLiteral("19"));
    logica->ConfermaInput();
    EXPECT_FLOAT_EQ(Tubo(3).lunghezza, 44.5f);
    EXPECT_FLOAT_EQ(P().ZoneTermiche[1].temperatura_set_point, 19);
    EXPECT_FLOAT_EQ(Tubo(3).trasmittanza_lineica, 0.3f); // not typed: exact
}

// ---------------------------------------------------------- the commands

TEST_F(Rete, CancellareLaTubazione2Di3ChiedeConfermaEFaScorrereLaTerza)
{
    TreTubazioni();
    Riga(2);
    // Copied before the deletion, because slot 3 is emptied once its pipe has moved down to slot
    // 2.
    const Tubazione terza = Tubo(3);
    const QString domanda =
        QStringLiteral("Attenzione! La tubazione numero 2 verrà cancellata.\r\n\r\nSi vuole procedere?");
    {
        // Answers No in a block of its own, so this capture ends before the one that answers Yes
        // begins.
        CatturaMessaggi cattura({RispostaMessaggio::No});
        const QByteArray prima = Modello();
        logica->Rete().FunzioniTubi(QStringLiteral("delete"));
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].testo, domanda);
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
        EXPECT_EQ(cattura.messaggi[0].pulsanti, PulsantiMessaggio::SiNo);
        // No is the default button, so a hasty Enter does not delete the pipe.
        EXPECT_EQ(cattura.messaggi[0].predefinita, RispostaMessaggio::No);
        EXPECT_EQ(Modello(), prima);
        EXPECT_FALSE(P().ProgettoModificato);
    }
    CatturaMessaggi cattura({RispostaMessaggio::Si});
    logica->Rete().FunzioniTubi(QStringLiteral("delete"));
    EXPECT_EQ(Numero(), 2);
    EXPECT_FLOAT_EQ(Tubo(2).lunghezza, 30);
    EXPECT_FLOAT_EQ(Tubo(2).trasmittanza_lineica_di, terza.trasmittanza_lineica_di);
    // Pipe 3 was made with 3 - 2 = 1; finding 1 in slot 2 shows that the whole record moved, not
    // just the length.
    EXPECT_EQ(Tubo(2).temp_fluido_tipo_regolazione, 1);
    // The freed slot: free and emptied, the calculator's inputs kept.
    EXPECT_EQ(Tubo(3).in_uso, QStringLiteral("N"));
    EXPECT_FLOAT_EQ(Tubo(3).lunghezza, 0);
    EXPECT_FLOAT_EQ(Tubo(3).temp_fluido_temperatura_mandata, 0);
    // -1 and not 0: a zero here would be the position of the first zone.
    EXPECT_EQ(Tubo(3).temp_fluido_tipo_regolazione, -1);
    EXPECT_FLOAT_EQ(Tubo(3).trasmittanza_lineica_di, terza.trasmittanza_lineica_di);
    // The last pipe, now slot 2, is current and shown.
    EXPECT_EQ(logica->Rete().tubazione_corrente, 2);
    EXPECT_EQ(C().Testo(QStringLiteral("LabelTubo")), QStringLiteral("Tubazione 2"));
    EXPECT_EQ(C().Testo(TT(0)), QStringLiteral("30,0"));
    EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->Rows(), 3);
    EXPECT_TRUE(P().ProgettoModificato);

    // The last ones go too: one page of tabs again, no pipe current.
    CatturaMessaggi ancora({RispostaMessaggio::Si, RispostaMessaggio::Si});
    // Two pipes are left and each deletion asks once, hence the two answers given above.
    logica->Rete().FunzioniTubi(QStringLiteral("delete"));
    logica->Rete().FunzioniTubi(QStringLiteral("delete"));
    EXPECT_EQ(Numero(), 0);
    // Slots count from 1, so 0 is free to mean that no pipe is current.
    EXPECT_EQ(logica->Rete().tubazione_corrente, 0);
    EXPECT_EQ(C().Testo(QStringLiteral("C1TabRete")), QStringLiteral("Elementi della rete"));
    EXPECT_EQ(C().Valore(QStringLiteral("C1TabRete")), 0);
}

TEST_F(Rete, UnaNuovaTubazioneSuUnaReteVuotaNonAlimentaAlcunaZona)
{
    P().DatiGenerali.tipo_calcolo_etad = 2;
    // Slot 1 starts with 0, the position of the first zone. The new command must put -1 in its
    // place, or the new pipe would feed that zone without anyone having chosen it.
    P().elementi_rete[1].temp_fluido_tipo_regolazione = 0;
    logica->AggiornaProgetto();
    P().ProgettoModificato = false;
    // With no pipe the sheet's tab is missing; adding the first one makes it appear.
    EXPECT_EQ(C().Testo(QStringLiteral("C1TabRete")), QStringLiteral("Elementi della rete"));
    logica->Rete().FunzioniTubi(QStringLiteral("new"));
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(Tubo(1).in_uso, QStringLiteral("S"));
    EXPECT_EQ(Tubo(1).temp_fluido_tipo_regolazione, -1);
    EXPECT_EQ(logica->Rete().tubazione_corrente, 1);
    EXPECT_EQ(C().Testo(QStringLiteral("LabelTubo")), QStringLiteral("Tubazione 1"));
    EXPECT_EQ(C().Testo(QStringLiteral("C1TabRete")), QStringLiteral("Elementi della rete|Scheda tubazione"));
    EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->TextMatrix(1, 3), QString());
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_F(Rete, LeTubazioniRestanoNeiPosti1A100)
{
    // The second count is larger than the number of slots, as a project could carry it; the list
    // and the current pipe must stop at 100 all the same.
    for (int16_t conta : {int16_t(100), int16_t(250)}) {
        SCOPED_TRACE(conta);
        P().DatiGenerali.tipo_calcolo_etad = 2;
        P().DatiGenerali.numero_tubazioni = conta;
        for (int k = 1; k <= MaxTubazioni; ++k)
            P().elementi_rete[size_t(k)].in_uso = QStringLiteral("S");
        logica->AggiornaProgetto();
        // One hundred pipes and the heading, for a count of 250 too.
        EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->Rows(), 101);
        EXPECT_EQ(logica->Rete().tubazione_corrente, 100);
        P().ProgettoModificato = false;
        const QByteArray prima = Modello();
        logica->Rete().FunzioniTubi(QStringLiteral("new"));
        // On a full network the new command changes nothing, not even a stored count of 250, which
        // is not corrected behind the user's back.
        EXPECT_EQ(Modello(), prima);
        EXPECT_FALSE(P().ProgettoModificato);
        // The last one still goes.
        logica->Rete().FunzioniTubi(QStringLiteral("next"));
        EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Ultimo tubazione della rete"));
        EXPECT_EQ(logica->Rete().tubazione_corrente, 100);
    }
}

// On an empty network the commands have no pipe to act on, so they leave model, flag and status
// bar alone and ask no question.
TEST_F(Rete, IComandiSuUnaReteVuotaNonFannoNulla)
{
    P().DatiGenerali.tipo_calcolo_etad = 2;
    logica->AggiornaProgetto();
    P().ProgettoModificato = false;
    sbStatusBar().ImpostaTesto(1, QString());
    const QByteArray prima = Modello();
    CatturaMessaggi cattura;
    // The keys are matched by case: "new" would add a pipe even here, while "NEW" is an unknown
    // key like "altro" and is ignored.
    for (const char* chiave : {"first", "prev", "next", "last", "delete", "save", "cancel", "NEW", "altro"}) {
        SCOPED_TRACE(chiave);
        logica->Rete().FunzioniTubi(QString::fromLatin1(chiave));
        EXPECT_EQ(Modello(), prima);
        EXPECT_FALSE(P().ProgettoModificato);
    }
    // The delete command looks for a current pipe before it asks, so no confirmation appears.
    EXPECT_TRUE(cattura.messaggi.empty());
    EXPECT_EQ(sbStatusBar().Testo(1), QString());
}

TEST_F(Rete, AnnullaRipristinaLaTubazioneComEraQuandoFuMostrata)
{
    TreTubazioni();
    // Showing the pipe is the moment its values are kept for the cancel command; what is changed
    // from here on can be undone.
    Riga(2);
    DigitaTubo(0, QStringLiteral("55"));
    DigitaTubo(3, QStringLiteral("40"));
    C().ImpostaValore(QStringLiteral("Combo11"), 3);
    // The commit has already reached the model, so the cancel has to put stored values back and
    // not merely refill the boxes.
    ASSERT_FLOAT_EQ(Tubo(2).lunghezza, 55);
    // Typed but not left: this text is still pending when the cancel command comes.
    C().TestoUtente(TT(1), QStringLiteral("9"));
    logica->Rete().FunzioniTubi(QStringLiteral("cancel"));
    // The length goes from 55 back to the 20 it had when pipe 2 was shown, and the other changed
    // fields return with it.
    EXPECT_FLOAT_EQ(Tubo(2).lunghezza, 20);
    EXPECT_FLOAT_EQ(Tubo(2).temp_fluido_temperatura_ritorno, 0);
    EXPECT_EQ(Tubo(2).temp_ambiente_tipo, 0);
    EXPECT_FLOAT_EQ(Tubo(2).trasmittanza_lineica, 0.2f);
    EXPECT_EQ(C().Testo(TT(0)), QStringLiteral("20,0"));
    EXPECT_EQ(C().Valore(QStringLiteral("Combo11")), 0);
    EXPECT_EQ(logica->Rete().tubazione_corrente, 2);
    EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->Row(), 2);
    // The list's row is rewritten too, otherwise it would go on showing 55,0.
    EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->TextMatrix(2, 1), QStringLiteral("20,0"));
    // The box typed after the cancel is not committed afterwards.
    logica->ConfermaInput();
    EXPECT_FLOAT_EQ(Tubo(2).trasmittanza_lineica, 0.2f);
}

// The sheet holds one pipe at a time, so a move must store the typed text in the pipe being left
// before the next one fills the boxes.
TEST_F(Rete, IComandiDiSpostamentoMemorizzanoPrimaLaTubazioneCorrente)
{
    struct Passo {
        const char* chiave;
        int corrente;        // afterwards
        const char* stato;   // the status bar afterwards
    };
    // Starts at pipe 3. The moves give 1, 1, 2, 3, 3, 2: at either end the command stays where it
    // is and says so in the status bar.
    const Passo passi[] = {{"first", 1, ""},
                           {"prev", 1, "Primo tubazione della rete"},
                           {"next", 2, ""},
                           {"last", 3, ""},
                           {"next", 3, "Ultimo tubazione della rete"},
                           {"prev", 2, ""}};
    TreTubazioni();
    // Grows by one at each step, from 100 to 105, so a length stored by an earlier step cannot
    // pass for the one just typed.
    float digitato = 100;
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.chiave);
        sbStatusBar().ImpostaTesto(1, QString());
        // Read before the command, since afterwards the current pipe may be another one.
        const int prima = logica->Rete().tubazione_corrente;
        C().TestoUtente(TT(0), QString::number(digitato));
        logica->Rete().FunzioniTubi(QString::fromLatin1(p.chiave));
        // Holds at the ends as well, where the pipe stays the same but the typed length is stored.
        EXPECT_FLOAT_EQ(Tubo(prima).lunghezza, digitato);
        // The list's row of the pipe just left is updated with the store; the figures stay below
        // 1000, so no thousands dot is needed.
        EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->TextMatrix(prima, 1),
                  QString::number(digitato) + QStringLiteral(",0"));
        EXPECT_EQ(logica->Rete().tubazione_corrente, p.corrente);
        EXPECT_EQ(logica->Griglia(QStringLiteral("GridRete"))->Row(), p.corrente);
        EXPECT_EQ(C().Testo(QStringLiteral("LabelTubo")), QStringLiteral("Tubazione %1").arg(p.corrente));
        EXPECT_EQ(C().Testo(TT(0)), FormatNumero(Tubo(p.corrente).lunghezza, QStringLiteral("###,###,##0.0")));
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(p.stato));
        digitato += 1;
    }
    EXPECT_EQ(Numero(), 3);
}

// ------------------------------------------------------- the sheet's lists

TEST_F(Rete, LaSchedaAbilitaITerminaliSoloPerLaDeterminazioneAnalitica)
{
    TreTubazioni();
    const QStringList terminali = {QStringLiteral("FrameErogazione"), QStringLiteral("Combo14"), TT(2), TT(3), TT(4),
                                   TT(5), TT(6), TT(7), NomeCtrl("Label1", 93)};
    // Only pipe 2 has the analytic kind. The order goes through it and out again, so both the
    // enabling and the disabling are seen.
    for (int riga : {1, 2, 3}) {
        SCOPED_TRACE(riga);
        Riga(riga);
        for (const QString& n : terminali)
            EXPECT_EQ(C().Abilitato(n), riga == 2) << n.toStdString();
    }
    // Pipe 3 feeds the zone of position 1, pipe 2 that of position 0.
    EXPECT_EQ(C().ContaVoci(QStringLiteral("Combo14")), 2);
    EXPECT_TRUE(C().Voci(QStringLiteral("Combo14"))[1].startsWith(QStringLiteral("2 - Temp.: 20,0 [°C]")));
    Riga(2);
    EXPECT_EQ(C().Valore(QStringLiteral("Combo14")), 0);
    // A later choice enables the set point for position 1 only.
    logica->SceltaUtente(QStringLiteral("Combo14"), 1);
    // Showing pipe 2 enabled this box although its position is 0; the rule on the position is
    // applied when the user makes a choice, so it is tested through SceltaUtente and not through
    // the row.
    EXPECT_TRUE(C().Abilitato(TT(4)));
    logica->SceltaUtente(QStringLiteral("Combo14"), 0);
    EXPECT_FALSE(C().Abilitato(TT(4)));
    EXPECT_FALSE(C().Abilitato(NomeCtrl("Label1", 93)));
    // A position beyond the zones in use selects no line.
    P().elementi_rete[1].temp_fluido_tipo_regolazione = 5;
    // Moving from row 2 to row 1 fills the sheet again and so reads the position 5 just stored,
    // while the list has only two lines.
    Riga(1);
    EXPECT_EQ(C().Valore(QStringLiteral("Combo14")), -1);
}

// A choice made by the user is stored in the current pipe and marks the project. The same lists
// set by showing a pipe must do neither, or merely looking through the network would change it.
TEST_F(Rete, LeListeDellaSchedaMemorizzanoLaSceltaESegnanoIlProgetto)
{
    struct Caso {
        const char* lista;
        int scelta;
        int16_t Tubazione::*campo;
    };
    // The choices differ from what pipe 1 holds in these fields, so a choice that is not stored is
    // noticed.
    const Caso casi[] = {{"Combo11", 4, &Tubazione::temp_ambiente_tipo},
                         {"Combo12", 6, &Tubazione::locale_non_riscaldato_tipo},
                         {"Combo13", 5, &Tubazione::temp_fluido_tipo},
                         {"Combo14", 1, &Tubazione::temp_fluido_tipo_regolazione}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lista);
        TreTubazioni();
        Riga(1);
        const Tubazione prima = Tubo(1);
        P().ProgettoModificato = false;
        logica->SceltaUtente(QString::fromLatin1(c.lista), c.scelta);
        EXPECT_EQ(Tubo(1).*c.campo, c.scelta);
        EXPECT_TRUE(P().ProgettoModificato);
        EXPECT_FLOAT_EQ(Tubo(1).lunghezza, prima.lunghezza);
        // Showing another pipe sets the lists and neither stores nor marks.
        P().ProgettoModificato = false;
        // Copied before pipe 2 is shown: its field must not take over the choice just made for
        // pipe 1.
        const Tubazione seconda = Tubo(2);
        Riga(2);
        EXPECT_FALSE(P().ProgettoModificato);
        EXPECT_EQ(Tubo(2).*c.campo, seconda.*c.campo);
    }
    // The unheated room kind waits for the location "Affacciata su locali non riscaldati".
    TreTubazioni();
    EXPECT_FALSE(C().Abilitato(QStringLiteral("Combo12")));
    logica->SceltaUtente(QStringLiteral("Combo11"), 2);
    EXPECT_TRUE(C().Abilitato(QStringLiteral("Combo12")));
    EXPECT_TRUE(C().Abilitato(NomeCtrl("Label1", 90)));
    // Pipe 1 still has location 4 from the first case above, since TreTubazioni() does not touch
    // that field; not being 2, it disables the list again.
    Riga(1);
    EXPECT_FALSE(C().Abilitato(QStringLiteral("Combo12")));
}

TEST_F(Rete, IlCalcolatoreDellaTubazioneDaIlValoreAllaCasellaDellaTrasmittanza)
{
    TreTubazioni();
    Riga(2);
    QString risposta;
    {
        // Plays the user inside the dialog: presses the button, then notes the result shown in
        // Label2, to be compared with the box once the dialog has closed.
        CatturaDialoghi dialoghi([&](ModelloDialogo& d) {
            d.Clic(QStringLiteral("Command1(0)"));
            risposta = d[QStringLiteral("Label2")].testo;
        });
        logica->Rete().CommandRete_Click(1); // another button of the array
        EXPECT_TRUE(dialoghi.Aperti().isEmpty());
        logica->Rete().CommandRete_Click(0);
        EXPECT_EQ(dialoghi.Aperti(), QStringList{QStringLiteral("frmTubazioni")});
    }
    ASSERT_FALSE(risposta.isEmpty());
    // The calculator only writes its result into the box, as if it had been typed; the pipe keeps
    // 0.2 until a commit, which the save command makes.
    EXPECT_EQ(C().Testo(TT(1)), risposta);
    EXPECT_FLOAT_EQ(Tubo(2).trasmittanza_lineica, 0.2f); // until the box's commit
    logica->Rete().FunzioniTubi(QStringLiteral("save"));
    EXPECT_FLOAT_EQ(Tubo(2).trasmittanza_lineica, float(valore_numerico(risposta)));
    // Cancelled, the box keeps its text.
    CatturaDialoghi annulla;
    // With no action given, the dialog closes without a result. The box shows the value as the
    // save command left it, with three decimals.
    logica->Rete().CommandRete_Click(0);
    EXPECT_EQ(C().Testo(TT(1)), FormatNumero(float(valore_numerico(risposta)), QStringLiteral("##0.000")));
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
