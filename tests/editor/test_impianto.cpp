// The plant and building pages of the project window: what each choice
// stores, enables and marks, the generator's kind, the zones fed by the
// generator, the reheat factor and the calculator buttons.
#include "editor_prova.h"

#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "projectfile/Scrittura.h"

#include <QJsonDocument>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

QString T1(int i) { return NomeCtrl("Text1", i); }
QString L1(int i) { return NomeCtrl("Label1", i); }

using Campo = int (*)(const Progetto&);
// A lambda without captures converts to the plain function pointer Campo, and int() lets flags and
// numbers share one table. DG reads a field of DatiGenerali, PR one of the project itself.
#define DG(c) [](const Progetto& p) { return int(p.DatiGenerali.c); }
#define PR(c) [](const Progetto& p) { return int(p.c); }

// A user's choice on the plant, building or renewables pages: the field it
// writes, the value that field holds afterwards, the controls it leaves
// enabled and disabled.
struct Scelta {
    // The first two go to SceltaUtente as they are. The expected value has its own field, so what
    // is stored is checked apart from what was chosen.
    const char* controllo;
    int valore;
    Campo campo;
    int atteso;
    // Only the names listed are checked; an empty list says nothing about the state of the other
    // controls.
    QStringList abilitati, disabilitati;
};

// On the program's document, which the model's JSON (Modello()) reads.
class Impianto : public EditorProvaSuFile {};

// The rows run in order on one project and build on each other, so moving a row can change which
// controls are enabled at a later one.
TEST_F(Impianto, OgniSceltaMemorizzaAbilitaESegnaIlProgetto)
{
    // Command6 is not in this list because it needs two conditions, hot water on and Combo17 at 1.
    // The first four rows go through them: it is enabled only at the third, where Check2 is 1 and
    // Combo17 is still 1.
    const QStringList acqua = {T1(57), L1(119), L1(97), L1(98), L1(99), L1(110), "Combo15", "Combo16", "Combo17",
                               "Combo27", L1(121), L1(120), L1(122), L1(116), L1(117), L1(118), T1(34), T1(53),
                               T1(33), T1(54), T1(55), T1(56), "Command8"};
    const QStringList intermittente = {L1(111), L1(112), L1(113), L1(114), L1(115), T1(26),
                                       "Combo28", "Combo29", "Combo30", "Combo31"};
    // Used twice, first as the controls enabled by the check box and then as those disabled when
    // it is cleared, so both directions cover the same names.
    const QStringList solare = {"Frame21(0)", T1(74), T1(75), T1(76), T1(77), T1(78), T1(79), T1(68), T1(69),
                                "Combo33", "Combo36", "Combo37"};
    const QStringList fotovoltaico = {"Frame21(1)", "Command3(0)", T1(72), T1(73), T1(70), T1(71),
                                      "Combo35", "Combo34"};
    const Scelta scelte[] = {
        {"Check2", 0, DG(acqua_calda), 0, {}, acqua + QStringList{"Command6"}},
        {"Combo17", 1, PR(acqua_calda_accumulo), 1, {}, {"Command6"}}, // hot water still off
        {"Check2", 1, DG(acqua_calda), 1, acqua + QStringList{"Command6"}, {}},
        {"Combo17", 0, PR(acqua_calda_accumulo), 0, {}, {"Command6"}},
        {"Combo15", 2, PR(acqua_calda_tipo_sistema), 2, {}, {}},
        {"Combo16", 1, PR(acqua_calda_tipo_apparecchio), 1, {}, {}},
        {"Combo27", 1, DG(ubicazione_serbatoio_accumulo), 1, {}, {}},
        {"Check_solare_termico", 1, DG(rinnovabili_solare_termico), 1, solare, {}},
        {"Combo33", 1, DG(rinnovabili_st_tipo_sistema), 1, {}, {}},
        {"Combo36", 2, DG(rinnovabili_st_tipo_collettore), 2, {}, {}},
        {"Combo37", 1, DG(rinnovabili_st_tipo_superficie), 1, {}, {}},
        {"Check_solare_termico", 0, DG(rinnovabili_solare_termico), 0, {}, solare},
        {"Check_fotovoltaico", 1, DG(rinnovabili_fotovoltaico), 1, fotovoltaico, {}},
        {"Combo34", 1, DG(rinnovabili_fv_tipo_superficie), 1, {}, {}},
        {"Combo35", 2, DG(rinnovabili_fv_tipo_ventilazione), 2, {}, {}},
        {"Check_fotovoltaico", 0, DG(rinnovabili_fotovoltaico), 0, {}, fotovoltaico},
        {"Check3", 1, DG(modo_intermittente), 1, intermittente, {}},
        {"Combo28", 2, DG(massa_effettiva), 2, {}, {}},
        {"Check3", 0, DG(modo_intermittente), 0, {}, intermittente},
        {"Check4", 1, DG(sicilia_ripartizione), 1, {}, {}},
        {"Combo2", 3, DG(ambito), 3, {}, {}},
        {"Combo26", 1, DG(tipo_pompa_elettrica_distribuzione), 1, {}, {}},
        {"OptionDis", 2, DG(tipo_calcolo_etad), 2, {}, {}},
        {"OptionDis", 0, DG(tipo_calcolo_etad), 0, {}, {}},
        {"Combo7", 2, PR(TipoCaldaia), 2, {}, {}},
        {"Combo18", 1, DG(tipo_bruciatore), 1, {}, {}},
        {"Combo19", 0, DG(ubicazione_generatore), 0, {}, {}},
        {"Combo21", 3, DG(categorizzazione), 3, {}, {}},
        {"Combo22", 2, DG(tipo_pareti), 2, {}, {}},
        {"Combo23", 4, DG(tipo_mantello), 4, {}, {}},
        {"Combo24", 1, DG(tipo_circolazione), 1, {}, {}},
        {"Combo25", 1, DG(tipo_scarico), 1, {}, {}},
        {"Option1", 3, DG(rend_generazione_tipo_generatore), 3, {"CheckF2", "CheckF5", "Label7", "Combo10"},
         {"CheckF3", "CheckF4", "CheckF6", T1(40)}},
        {"CheckF2", 1, DG(rend_generazione_F2), 1, {}, {}},
        {"CheckF3", 1, DG(rend_generazione_F3), 1, {}, {}},
        {"CheckF4", 1, DG(rend_generazione_F4), 1, {}, {}},
        {"CheckF5", 1, DG(rend_generazione_F5), 1, {}, {}},
        {"CheckF6", 1, DG(rend_generazione_F6), 1, {}, {}},
        {"Combo10", 3, DG(rend_generazione_F7), 3, {}, {}},
        {"Option1", 9, DG(rend_generazione_tipo_generatore), 9, {T1(40), L1(67)},
         {"CheckF2", "CheckF5", "Combo10"}},
    };
    for (const Scelta& s : scelte) {
        const QString nome = QString::fromLatin1(s.controllo);
        SCOPED_TRACE(nome.toStdString() + " " + std::to_string(s.valore));
        // Cleared for each row, so the mark seen below comes from this choice and not from an
        // earlier one.
        P().ProgettoModificato = false;
        logica->SceltaUtente(nome, s.valore);
        EXPECT_EQ(s.campo(P()), s.atteso);
        EXPECT_TRUE(P().ProgettoModificato);
        // These states are read before the refresh, which could otherwise hide a choice that fails
        // to update the page by itself.
        for (const QString& n : s.abilitati)
            EXPECT_TRUE(C().Abilitato(n)) << n.toStdString();
        for (const QString& n : s.disabilitati)
            EXPECT_FALSE(C().Abilitato(n)) << n.toStdString();
        // The refresh shows the choice again: the model stays as it is and
        // the project unmarked.
        P().ProgettoModificato = false;
        // Taken after the choice and before the refresh, so the comparison covers the whole model
        // and not only the field of this row.
        const QByteArray prima = Modello();
        logica->AggiornaProgetto();
        EXPECT_EQ(Modello(), prima);
        EXPECT_FALSE(P().ProgettoModificato);
        // The control must still show the choice after being filled again from the model, which
        // proves that the stored value maps back to the same entry.
        EXPECT_EQ(C().Valore(nome), s.valore);
        for (const QString& n : s.abilitati)
            EXPECT_TRUE(C().Abilitato(n)) << "after the refresh: " << n.toStdString();
        for (const QString& n : s.disabilitati)
            EXPECT_FALSE(C().Abilitato(n)) << "after the refresh: " << n.toStdString();
    }
    // The apportionment never shows in this edition.
    EXPECT_FALSE(C().Visibile(QStringLiteral("Check4")));
    EXPECT_FALSE(C().Visibile(QStringLiteral("Frame20")));
}

TEST_F(Impianto, CategoriaEInstallazioneNuova)
{
    const QStringList voci = C().Voci(QStringLiteral("Combo1"));
    // Finds the first entry that begins with the given text, or -1. The test can then choose a
    // category by its code without relying on its position in the list.
    const auto riga = [&](const char* inizio) {
        for (int i = 0; i < voci.size(); ++i)
            if (voci[i].startsWith(QString::fromUtf8(inizio)))
                return i;
        return -1;
    };
    ASSERT_GE(riga("E.1(2)"), 0);
    logica->SceltaUtente(QStringLiteral("Combo1"), riga("E.1(2)"));
    EXPECT_TRUE(P().DatiGenerali.categoria.startsWith(QStringLiteral("E.1(2)")));
    // The unit depends on the category: E.1(2) is measured per square metre, while the boarding
    // houses of E.1(1) and the offices of E.2 are measured per cubic metre.
    EXPECT_EQ(Doc().Selezioni.UnitaPrestazioneEnergetica, QStringLiteral("[kWh/m² anno]"));
    // The label repeats the unit, so it has to be rewritten whenever the category changes it.
    EXPECT_EQ(C().Testo(L1(100)), QStringLiteral("Prestazione energetica raggiungibile [kWh/m² anno]"));
    EXPECT_TRUE(P().ProgettoModificato);
    logica->SceltaUtente(QStringLiteral("Combo1"), riga("E.1(1) collegi"));
    EXPECT_EQ(Doc().Selezioni.UnitaPrestazioneEnergetica, QStringLiteral("[kWh/m³ anno]"));
    logica->SceltaUtente(QStringLiteral("Combo1"), riga("E.2"));
    EXPECT_EQ(Doc().Selezioni.UnitaPrestazioneEnergetica, QStringLiteral("[kWh/m³ anno]"));

    logica->SceltaUtente(QStringLiteral("Check1"), 1);
    // The flag is stored as text: "1" when set and a single space when cleared, not "0" or an
    // empty string.
    EXPECT_EQ(P().DatiGenerali.nuovo, QStringLiteral("1"));
    logica->SceltaUtente(QStringLiteral("Check1"), 0);
    EXPECT_EQ(P().DatiGenerali.nuovo, QStringLiteral(" "));
}

// ------------------------------------------------------------ reheat

TEST_F(Impianto, IlFattoreDiRipresaSegueLeListeEQuelloDigitatoResta)
{
    logica->SceltaUtente(QStringLiteral("Check3"), 1);
    EXPECT_TRUE(C().Abilitato(T1(26)));
    // Three of the four lists that decide the factor are set before the mark is cleared, so the
    // mark checked below is due to Combo30 alone.
    logica->SceltaUtente(QStringLiteral("Combo29"), 0); // max 12 h
    logica->SceltaUtente(QStringLiteral("Combo31"), 0); // 1 K
    logica->SceltaUtente(QStringLiteral("Combo28"), 1); // media
    P().ProgettoModificato = false;
    logica->SceltaUtente(QStringLiteral("Combo30"), 2); // 3 h
    // At most 12 hours, 1 K, medium mass and 3 hours give 13, which goes to the box and to the
    // model together.
    EXPECT_EQ(C().Testo(T1(26)), QStringLiteral("13"));
    EXPECT_EQ(P().DatiGenerali.fattore_ripresa, 13);
    EXPECT_TRUE(P().ProgettoModificato);

    // 20 differs from the 13 looked up before, so a refresh that repeated the lookup would be
    // noticed.
    EXPECT_TRUE(Digita(26, QStringLiteral("20")).memorizzato);
    EXPECT_EQ(P().DatiGenerali.fattore_ripresa, 20);
    // A refresh shows the factor the model holds.
    logica->AggiornaProgetto();
    EXPECT_EQ(C().Testo(T1(26)), QStringLiteral("20"));
    EXPECT_EQ(P().DatiGenerali.fattore_ripresa, 20);
    // A list chosen again looks it up again.
    logica->SceltaUtente(QStringLiteral("Combo31"), 3); // 4 K
    // The typed 20 lasts only until one of the lists is used: going to 4 K replaces it with 18.
    EXPECT_EQ(C().Testo(T1(26)), QStringLiteral("18"));
    logica->SceltaUtente(QStringLiteral("Combo29"), 1); // max 8 h, the 3 K row
    // Combo31 is not touched here, so the change from 18 to 16 comes from the hours alone.
    EXPECT_EQ(C().Testo(T1(26)), QStringLiteral("16"));
}

// ---------------------------------------------------------- generator

struct CasoTipo {
    // indice is the entry of Combo5 and tipog the letter stored for it. schede33 and scheda10 are
    // the captions expected on two tab controls, with a bar between pages.
    int indice;
    const char* tipog;
    const char* schede33;
    const char* scheda10; // nullptr: unchanged
    // combustione and pompa tell which frames and boxes are in use, dati whether the generator's
    // data can be entered at all.
    bool combustione, pompa, dati;
};

TEST_F(Impianto, IlTipoDiGeneratoreDisponeLaPaginaETieneIDati)
{
    auto& g = P().DatiGenerali;
    // Values for both kinds are set at the start, so a box found empty later shows that the page
    // hides a value the model still has.
    g.potenza_focolare = 26.7f;
    g.potenza_utile = 24;
    g.resa = 12.5f;
    g.COP = 3.2f;
    // The heat pump comes first and again last, after the kind without data, so the page must also
    // recover from that one.
    const CasoTipo casi[] = {
        {1, "P", "Dati Generali|Caratteristiche", "Pompa di calore", false, true, true},
        {0, "C", "Dati Generali|Caratteristiche", "Generatore a combustione", true, false, true},
        {2, "A", "Dati Generali", nullptr, true, false, false},
        {1, "P", "Dati Generali|Caratteristiche", "Pompa di calore", false, true, true},
    };
    for (const CasoTipo& c : casi) {
        SCOPED_TRACE(c.indice);
        P().ProgettoModificato = false;
        logica->SceltaUtente(QStringLiteral("Combo5"), c.indice);
        EXPECT_EQ(g.tipog, QString::fromLatin1(c.tipog));
        EXPECT_TRUE(P().ProgettoModificato);
        EXPECT_EQ(C().Testo(QStringLiteral("vsIndexTab33")), QString::fromLatin1(c.schede33));
        if (c.scheda10) {
            // Skipped where the row has no caption, as for entry 2, which offers no second page in
            // vsIndexTab33.
            EXPECT_EQ(C().Testo(QStringLiteral("vsIndexTab10")), QString::fromLatin1(c.scheda10));
        }
        EXPECT_EQ(C().Testo(QStringLiteral("vsIndexTab3")), QStringLiteral("Generatore"));
        for (const char* n : {"Text1(30)", "Text1(31)", "Text1(14)", "Combo6", "Command1", "Label1(58)"})
            EXPECT_EQ(C().Abilitato(QString::fromLatin1(n)), c.dati) << n;
        EXPECT_EQ(C().Abilitato(L1(18)), c.dati);
        // For this kind only the captions and the disabled data are compared; its combustione and
        // pompa values are not read.
        if (c.indice == 2)
            continue;
        EXPECT_EQ(C().Visibile(QStringLiteral("Frame2(0)")), c.combustione);
        EXPECT_EQ(C().Visibile(QStringLiteral("Frame5")), c.combustione);
        EXPECT_EQ(C().Visibile(QStringLiteral("Frame2(1)")), c.pompa);
        EXPECT_EQ(C().Abilitato(T1(8)), c.combustione);
        EXPECT_EQ(C().Abilitato(QStringLiteral("Combo8")), c.pompa);
        // The boxes of the other kind are emptied, their fields kept.
        EXPECT_EQ(C().Testo(T1(8)), c.combustione ? QStringLiteral("26,7") : QString());
        // Boxes show a decimal comma and a fixed number of decimals: 24 appears as 24,0 and the
        // COP of 3.2 as 3,20.
        EXPECT_EQ(C().Testo(T1(10)), c.combustione ? QStringLiteral("24,0") : QString());
        EXPECT_EQ(C().Testo(T1(11)), c.pompa ? QStringLiteral("12,5") : QString());
        EXPECT_EQ(C().Testo(T1(12)), c.pompa ? QStringLiteral("3,20") : QString());
    }
    // The writer's commit of every box keeps the emptied fields.
    logica->ConfermaInput();
    // The last case was the heat pump, so the boxes of these two powers were empty at the commit.
    // An empty box must not turn 26.7 and 24 into zero.
    EXPECT_FLOAT_EQ(g.potenza_focolare, 26.7f);
    EXPECT_FLOAT_EQ(g.potenza_utile, 24);
    EXPECT_FLOAT_EQ(g.resa, 12.5f);

    // A refresh shows the kind the model holds with its boxes.
    g.tipog = QStringLiteral("C");
    P().ProgettoModificato = false;
    logica->AggiornaProgetto();
    EXPECT_EQ(C().Valore(QStringLiteral("Combo5")), 0);
    EXPECT_EQ(C().Testo(T1(8)), QStringLiteral("26,7"));
    // The reverse of the last case: 12.5 is still in the model, but its box is emptied for
    // combustion.
    EXPECT_EQ(C().Testo(T1(11)), QString());
    EXPECT_EQ(C().Testo(QStringLiteral("vsIndexTab10")), QStringLiteral("Generatore a combustione"));
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(Impianto, FluidoEPompaDiCalore)
{
    auto& g = P().DatiGenerali;
    // The fluid decides which fields can be used: N opens box 22 and closes the pump's list and
    // boxes 20 and 21, H does the opposite.
    logica->SceltaUtente(QStringLiteral("Combo6"), 1);
    EXPECT_EQ(g.fluido, QStringLiteral("N"));
    EXPECT_TRUE(C().Abilitato(T1(22)));
    for (const QString& n : {QStringLiteral("Combo7"), L1(4), L1(17), T1(20), T1(21)})
        EXPECT_FALSE(C().Abilitato(n)) << n.toStdString();
    logica->SceltaUtente(QStringLiteral("Combo6"), 0);
    EXPECT_EQ(g.fluido, QStringLiteral("H"));
    EXPECT_FALSE(C().Abilitato(T1(22)));
    EXPECT_FALSE(C().Abilitato(L1(38)));
    EXPECT_TRUE(C().Abilitato(T1(20)));

    // The heat-pump kind counts only for a heat pump.
    ASSERT_EQ(g.tipog, QStringLiteral("C"));
    // E is chosen as the start because entry 1 of Combo8 stores C, so a choice that was wrongly
    // accepted would show.
    g.tipo_pompa = QStringLiteral("E");
    P().ProgettoModificato = false;
    logica->SceltaUtente(QStringLiteral("Combo8"), 1);
    EXPECT_EQ(g.tipo_pompa, QStringLiteral("E"));
    // A choice that is ignored must not mark the project either.
    EXPECT_FALSE(P().ProgettoModificato);
    logica->SceltaUtente(QStringLiteral("Combo5"), 1);
    logica->SceltaUtente(QStringLiteral("Combo8"), 0);
    // With the heat pump selected, the same entry that was ignored above is now stored.
    logica->SceltaUtente(QStringLiteral("Combo8"), 1);
    EXPECT_EQ(g.tipo_pompa, QStringLiteral("C"));
}

TEST_F(Impianto, IlMetodoDiGenerazioneMostraIlSuoRiquadro)
{
    struct Caso {
        int metodo;
        bool f8, f13, f16, f17;
    };
    // Frame13 is common to methods 1 and 2, which add Frame16 and Frame17 in turn; method 0 shows
    // only Frame8. Ending with 0 checks that the frames of the others are hidden again.
    for (const Caso& c : {Caso{1, false, true, true, false}, Caso{2, false, true, false, true},
                          Caso{0, true, false, false, false}}) {
        SCOPED_TRACE(c.metodo);
        P().ProgettoModificato = false;
        logica->SceltaUtente(QStringLiteral("OptionGen"), c.metodo);
        EXPECT_EQ(P().DatiGenerali.tipo_calcolo_rendimento_generazione, c.metodo);
        EXPECT_TRUE(P().ProgettoModificato);
        EXPECT_EQ(C().Visibile(QStringLiteral("Frame8")), c.f8);
        EXPECT_EQ(C().Visibile(QStringLiteral("Frame13")), c.f13);
        EXPECT_EQ(C().Visibile(QStringLiteral("Frame16")), c.f16);
        EXPECT_EQ(C().Visibile(QStringLiteral("Frame17")), c.f17);
    }
}

// ------------------------------------------------ zones fed by the generator

class ZoneAlimentate : public Impianto {
protected:
    void SetUp() override
    {
        Impianto::SetUp();
        // Zone 2 is left unused, so the second row of the list is zone 3 and a row number taken
        // for a zone number would be noticed.
        for (int z : {1, 3}) {
            ZonaTermica& zona = P().ZoneTermiche[size_t(z)];
            zona.in_uso = QStringLiteral("S");
            zona.temperatura_interna = 20;
        }
        ZonaTermica& tre = P().ZoneTermiche[3];
        tre.tipo_terminale = 2;
        tre.potenza_termica_progetto_terminali = 1000;
        tre.temp_mandata = 70;
        tre.temp_ritorno = 55.5f;
        tre.esponente_curva_caratteristica = 1.3f;
        tre.temperatura_set_point = 20;
        // The refresh fills the list from the zones just put in use; the mark is cleared after it,
        // so each test starts unmarked.
        logica->AggiornaProgetto();
        P().ProgettoModificato = false;
    }
    QString Tubo(int i) { return C().Testo(NomeCtrl("TextTubo", i)); }
    // Types the text as the user would and then leaves the box, because it is the loss of focus
    // that stores the value. The result tells whether it was stored.
    EsitoCommit Scrivi(int i, const QString& testo)
    {
        C().TestoUtente(NomeCtrl("TextTubo", i), testo);
        return logica->Rete().TextTubo_LostFocus(i);
    }
};

TEST_F(ZoneAlimentate, LaListaDaIlNomeAllaZonaEMostraISuoiTerminali)
{
    // One entry for each zone in use, with the gap left out. The entry starts with the zone's own
    // number, not its row.
    ASSERT_EQ(C().ContaVoci(QStringLiteral("Combo9")), 2);
    EXPECT_TRUE(C().Voci(QStringLiteral("Combo9"))[1].startsWith(QStringLiteral("3 - Temp.: 20,0 [°C]")));
    logica->SceltaUtente(QStringLiteral("Combo9"), 1);
    // Row 1 is turned into zone 3, and every field below is read from that zone.
    EXPECT_EQ(logica->Impianto().ZonaCombo9(), 3);
    EXPECT_EQ(C().Valore(QStringLiteral("Combo20")), 2);
    // Filling the page groups the thousands, while a value typed by the user is shown without the
    // dot, as 1000,0 in the next test.
    EXPECT_EQ(Tubo(9), QStringLiteral("1.000,0"));
    EXPECT_EQ(Tubo(10), QStringLiteral("1,3000"));
    EXPECT_EQ(Tubo(12), QStringLiteral("70,0"));
    EXPECT_EQ(Tubo(13), QStringLiteral("55,5"));
    // Choosing a zone only changes what is shown, so it leaves no mark; the choice of a terminal
    // that follows does.
    EXPECT_FALSE(P().ProgettoModificato);

    logica->SceltaUtente(QStringLiteral("Combo20"), 4);
    EXPECT_EQ(P().ZoneTermiche[3].tipo_terminale, 4);
    // Zone 1 must stay as it was: the write goes to the zone chosen in the list and not to the
    // first one.
    EXPECT_EQ(P().ZoneTermiche[1].tipo_terminale, 0);
    EXPECT_TRUE(P().ProgettoModificato);
}

// atteso is the value left in the zone and mostrato the text left in the box; both can differ from
// what was typed when a limit applies.
struct CasoTerminale {
    int indice;
    const char* testo;
    float atteso;
    const char* mostrato;
    const char* messaggio; // "" none
};

TEST_F(ZoneAlimentate, ICampiDeiTerminaliSiLimitanoConIlLoroMessaggio)
{
    logica->SceltaUtente(QStringLiteral("Combo9"), 1);
    // A copy and not a reference, so that it still holds the old values when zone 1 is compared at
    // the end.
    const ZonaTermica uno = P().ZoneTermiche[1];
    // The limit itself draws the message: -5 is stored unchanged but reported, while -4,9 passes
    // in silence. Beyond it the value is cut, so 250 becomes 200 and -7 becomes -5, and each is
    // reported.
    const CasoTerminale casi[] = {
        {9, "1.000,0", 1000, "1000,0", ""},
        {12, "-5", -5, "-5,0", "Temperatura di mandata troppo bassa"},
        {12, "-4,9", -4.9f, "-4,9", ""},
        {13, "250", 200, "200,0", "Temperatura di ritorno troppo elevata"},
        {11, "-7", -5, "-5,0", "Temperatura di set point troppo bassa"},
        {10, "0", 0, "0,0000", ""},
        {9, "2000000", 1000000, "1000000,0", "Potenza nominale troppo elevata"},
    };
    // The position in this array is the number of the TextTubo box. The first nine are null and
    // must not be used; the cases above only use 9 to 13.
    const float ZonaTermica::*campi[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, &ZonaTermica::potenza_termica_progetto_terminali,
                                         &ZonaTermica::esponente_curva_caratteristica,
                                         &ZonaTermica::temperatura_set_point, &ZonaTermica::temp_mandata,
                                         &ZonaTermica::temp_ritorno};
    for (const CasoTerminale& c : casi) {
        SCOPED_TRACE(c.testo);
        // Emptied for each case, so a message from the previous one cannot stand in for a missing
        // message or spoil a case that expects none.
        sbStatusBar().ImpostaTesto(1, QString());
        const EsitoCommit e = Scrivi(c.indice, QString::fromUtf8(c.testo));
        // A value cut to its limit still counts as stored.
        EXPECT_TRUE(e.memorizzato);
        EXPECT_FLOAT_EQ(P().ZoneTermiche[3].*campi[c.indice], c.atteso);
        EXPECT_EQ(Tubo(c.indice), QString::fromUtf8(c.mostrato));
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.messaggio));
    }
    EXPECT_EQ(P().ZoneTermiche[1].temp_mandata, uno.temp_mandata);
    EXPECT_EQ(P().ZoneTermiche[1].potenza_termica_progetto_terminali, uno.potenza_termica_progetto_terminali);
    // Box 8 is not one of the terminal fields, so its text is refused even with a zone selected.
    EXPECT_FALSE(Scrivi(8, QStringLiteral("5")).memorizzato);
}

TEST_F(ZoneAlimentate, SenzaZoneNessunCampoSiScrive)
{
    for (int z : {1, 3})
        P().ZoneTermiche[size_t(z)].in_uso = QStringLiteral("N");
    // The list is rebuilt from the zones in use and becomes empty, which ZonaCombo9 reports as
    // zone 0.
    logica->AggiornaProgetto();
    EXPECT_EQ(C().ContaVoci(QStringLiteral("Combo9")), 0);
    EXPECT_EQ(logica->Impianto().ZonaCombo9(), 0);
    // Taken after the refresh, so a later difference could only come from the two attempts to
    // write.
    const QByteArray prima = Modello();
    EXPECT_FALSE(Scrivi(12, QStringLiteral("60")).memorizzato);
    logica->SceltaUtente(QStringLiteral("Combo20"), 3);
    EXPECT_EQ(Modello(), prima);
    // The array has an element 0, so a commit that took the answer "no zone" as an index would
    // leave 60 here.
    EXPECT_EQ(P().ZoneTermiche[0].temp_mandata, 0);
}

// ------------------------------------------------------- calculators

TEST_F(Impianto, IlDialogoDellAccumuloAccettatoSegnaIlProgetto)
{
    {
        // With no action given, the dialog opens and is not accepted. The count proves it did
        // open, so the missing mark below is not due to a click without effect.
        CatturaDialoghi annulla;
        logica->Impianto().Command6_Click();
        EXPECT_EQ(annulla.Aperti().size(), 1);
    }
    EXPECT_FALSE(P().ProgettoModificato);
    {
        // The action runs on the opened dialog and presses its first button, which is what accepts
        // the result and marks the project.
        CatturaDialoghi ok([](ModelloDialogo& d) { d.Clic(QStringLiteral("Command1(0)")); });
        logica->Impianto().Command6_Click();
    }
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_F(Impianto, IlCalcolatoreDelPiccoMostraIlFattoreScelto)
{
    logica->SceltaUtente(QStringLiteral("Check_fotovoltaico"), 1);
    // Turning the panels on marks the project itself, so the mark is cleared before the calculator
    // is tried.
    P().ProgettoModificato = false;
    {
        CatturaDialoghi annulla;
        logica->Impianto().Command3_Click(0);
    }
    EXPECT_FALSE(P().ProgettoModificato);
    {
        CatturaDialoghi ok([](ModelloDialogo& d) {
            // The list is set before the button is pressed, since the result is taken from what
            // the dialog holds when it is accepted.
            d.Scelta(QStringLiteral("Combo1"), 1);
            d.Clic(QStringLiteral("Command1(0)"));
        });
        logica->Impianto().Command3_Click(0);
    }
    EXPECT_TRUE(P().ProgettoModificato);
    EXPECT_GT(P().DatiGenerali.rinnovabili_fv_Kpv, 0);
    // The expected text is built from the stored factor, so box and model must agree to three
    // decimals whatever the factor is.
    EXPECT_EQ(C().Testo(T1(72)), FormatNumero(P().DatiGenerali.rinnovabili_fv_Kpv, QStringLiteral("#####0.000")));
}

// ------------------------------------------------ generator from the archive

TEST_F(Impianto, IlGeneratoreCancellatoSiVedeNellaPagina)
{
    auto& g = P().DatiGenerali;
    // The trailing space is in the model only: the box is expected to show the description without
    // it.
    g.descrizione_generatore = QStringLiteral("Pompa di calore ");
    g.tipog = QStringLiteral("P");
    // One pipe in use gives the deletion something to remove from the network, so the count of 0
    // at the end is a real change.
    g.numero_tubazioni = 1;
    P().elementi_rete[1].in_uso = QStringLiteral("S");
    // The fields were set directly, so this refresh is needed before the page shows the heat pump
    // that is about to be deleted.
    logica->AggiornaProgetto();
    EXPECT_EQ(C().Testo(QStringLiteral("vsIndexTab10")), QStringLiteral("Pompa di calore"));
    {
        CatturaMessaggi no({RispostaMessaggio::No});
        logica->Impianto().CancellaGeneratore();
    }
    // After a refusal the page still shows the generator.
    EXPECT_EQ(C().Testo(T1(14)), QStringLiteral("Pompa di calore"));
    CatturaMessaggi si({RispostaMessaggio::Si});
    // Once confirmed, the page must follow without another refresh: the description is emptied,
    // the kind goes back to combustion and Option1 to 9.
    logica->Impianto().CancellaGeneratore();
    EXPECT_EQ(C().Testo(T1(14)), QString());
    EXPECT_EQ(C().Valore(QStringLiteral("Combo5")), 0);
    EXPECT_EQ(C().Valore(QStringLiteral("Option1")), 9);
    EXPECT_EQ(C().Testo(QStringLiteral("vsIndexTab10")), QStringLiteral("Generatore a combustione"));
    // The pipes go with the generator, so the deletion reaches beyond the fields shown on this
    // page.
    EXPECT_EQ(g.numero_tubazioni, 0);
    EXPECT_TRUE(P().ProgettoModificato);
}

#undef DG
#undef PR
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
