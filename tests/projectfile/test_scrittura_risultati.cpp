// The options and results sections of the project file: their place among
// the root's children, their elements in order, their values, and a project
// saved with them that opens again.
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/DocumentoProgetto.h"
#include "calc/IndiciPrestazione.h"
#include "calc/TabelleLegge.h"
#include "calc/progetto_prova.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ProgettoCampi.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "platform/Date.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "platform/Xml.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "projectfile/ScritturaRisultati.h"
#include "support/contesto_progetto.h"
#include "test_scrittura_prova.h"

#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Gives twelve element names, the stem followed by the month on two digits: GGme becomes GGme01 to
// GGme12. The expected lists are built with it, so it fixes both the padding and the calendar
// order.
QStringList Mesi(const QString& radice)
{
    QStringList nomi;
    for (int m = 1; m <= 12; ++m)
        nomi << radice + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return nomi;
}

// The test project's zone 2 moved to slot 3, its links with it.
void SpostaZona2In3()
{
    // The copy has to come before slot 2 is reset, or the zone's data would be lost. The
    // regulation record is copied along because it is found by the same slot as its zone.
    ProgettoCorrente().ZoneTermiche[3] = ProgettoCorrente().ZoneTermiche[2];
    ProgettoCorrente().RegolazioniZone[3] = ProgettoCorrente().RegolazioniZone[2];
    ProgettoCorrente().ZoneTermiche[2] = ZonaTermica{};
    // Rooms, structures and constant-temperature zones hold the zone's slot as a plain number, so
    // each link equal to 2 must follow the record; other values, codes included, stay as they are.
    for (Locale& l : ProgettoCorrente().Locali)
        if (l.zona == 2)
            l.zona = 3;
    for (StrutturaEdilizia& st : ProgettoCorrente().StruttureDisperdenti)
        if (st.zona_termica == 2)
            st.zona_termica = 3;
    for (ZonaATemperaturaCostante& z : ProgettoCorrente().ZoneATemperaturaCostante)
        if (z.zona_termica == 2)
            z.zona_termica = 3;
}

// Each test sets up the current project or the settings, has Radice() write and parse the whole
// document, then compares element names and texts with literals or with the values the project
// holds after the writing. The project is changed through ProgettoCorrente() and read through
// documento_.Aperto(), which the tests take to be the same one. The separators are shared by the
// whole program, so they are saved before a test and put back after it.
class ScritturaRisultati : public ProvaCalcolo {
protected:
    void SetUp() override
    {
        ProvaCalcolo::SetUp();
        // Default-constructed QLocale objects then follow the C locale, so the expected texts do
        // not depend on the machine's regional settings.
        QLocale::setDefault(QLocale::c());
        // A copy by value, taken before a test can change the separators; Opzioni, for one, sets
        // the decimal comma.
        separatori_ = Separatori();
        CostruisciProgettoProva();
        ImpostaLimitiEPi(Impostazioni());
        ImpostaLimitiTrasmittanza(Impostazioni());
        // Takes the project as well as the settings, so it has to follow the building of the test
        // project.
        ImpostaClassiEnergetiche(Impostazioni(), ProgettoCorrente());
        // The results sections are written only while menu_fabbisogno is enabled; the tests that
        // expect them rely on this call.
        AbilitaMenuProgetto(Comandi());
    }
    void TearDown() override
    {
        // Put back whatever the outcome of the test: GoogleTest runs TearDown even after a fatal
        // failure in the body, so a decimal comma cannot leak into the next test.
        Separatori() = separatori_;
        ProvaCalcolo::TearDown();
    }

    // Writes the current project to text and parses it into xml_, returning the root. The returned
    // nodes point into xml_, so a second call replaces the tree under nodes taken earlier: take
    // new ones after every call. A change made to the project or settings shows only in a later
    // call.
    pugi::xml_node Radice(OpzioniDocumento o = {})
    {
        const QByteArray testo = TestoDocumentoProgetto(ProgettoCorrente(), {Impostazioni(), Comandi(), sbStatusBar(), ServiziCalcolo()}, o);
        QString errore;
        // An ASSERT cannot be used in a function that returns a value, so a parse failure is
        // recorded and the test goes on. An empty pugixml node gives empty children and texts, so
        // the later checks fail instead of crashing.
        EXPECT_TRUE(CaricaXmlDaTesto(xml_, testo, &errore)) << errore.toStdString();
        return xml_.document_element();
    }

    // A member, not a local of Radice(), because the nodes are only handles and the document owns
    // the tree they refer to.
    pugi::xml_document xml_;
    SeparatoriNumerici separatori_;
};

TEST_F(ScritturaRisultati, SezioniDopoLaReteInOgniVariante)
{
    for (const bool semplice : {false, true}) {
        OpzioniDocumento o;
        o.xmlSemplice = semplice;
        const QStringList nomi = Figli(Radice(o));
        const qsizetype rete = nomi.indexOf(QStringLiteral("elementi_rete"));
        // indexOf gives -1 for a missing element, and mid(rete + 1, 4) would then silently compare
        // the first four children of the root; the test stops here instead.
        ASSERT_GE(rete, 0);
        EXPECT_EQ(nomi.mid(rete + 1, 4), (QStringList{"Opzioni", "DatiCalcolati", "DatiCalcolati11300",
                                                     "DatiCalcolati12831"}))
            << semplice;
    }
}

TEST_F(ScritturaRisultati, SenzaComandoDiCalcoloSoloLeOpzioni)
{
    // Writes the document anew at each call and returns what follows elementi_rete, so both checks
    // below see the state with the command disabled.
    const auto coda = [&] {
        const QStringList nomi = Figli(Radice());
        return nomi.mid(nomi.indexOf(QStringLiteral("elementi_rete")) + 1);
    };
    Comandi().Voce(QStringLiteral("menu_fabbisogno")).ImpostaAbilitata(false);
    // value(0) gives an empty string when nothing follows elementi_rete, so the check fails
    // cleanly where an index would assert.
    EXPECT_EQ(coda().value(0), QStringLiteral("Opzioni"));
    EXPECT_FALSE(coda().contains(QStringLiteral("DatiCalcolati")));
}

TEST_F(ScritturaRisultati, Opzioni)
{
    Impostazioni().nome_progettista = QStringLiteral("  Ing. Rossi ");
    // The comma must reach OptDrawFontSize alone among the values checked here: 8.25 reads "8,25",
    // while 0.36 in etasen still reads ".36".
    Separatori().decimale = QLatin1Char(',');
    Impostazioni().OptDrawFontSize = 8.25f;
    // As a signed 32-bit number 0x80000005 is 2147483653 - 4294967296 = -2147483643, the text
    // expected below for both OptBackColor elements.
    Impostazioni().OptBackColor = int32_t(0x80000005u);
    // The first index is the climatic zone, 1 for A to 6 for F, so 5 is E. In the second, 1 holds
    // the hours, 2 the start date and 3 the end date.
    Impostazioni().PeriodiRiscaldamento[5][2] = QDate(2024, 10, 15);
    // The table holds dates, so the number of hours is stored as the date with serial 14 and has
    // to come out as "14", not as a date.
    Impostazioni().PeriodiRiscaldamento[5][1] = DataDaSeriale(14);
    // A null date has to be written as the zero date, 30/12/1899, and not as an empty text.
    Impostazioni().PeriodiRiscaldamento[6][3] = QDate();
    Impostazioni().Parametri010 = 0.36f;
    Impostazioni().Variabili001 = 20;
    Impostazioni().Variabili002 = -5;

    const pugi::xml_node o = Radice().child("Opzioni");
    // The comparison below is exact, so order and repetitions count. OptBackColor stands twice in
    // the list on purpose, because the section holds it twice.
    QStringList attesi{"nome_progettista", "provincia_iscrizione", "numero_iscrizione", "ordine", "ti", "te",
                       "ti_sum", "te_sum", "um_int", "um_est", "um_int_sum", "um_est_sum", "etasen"};
    for (const char* radice : {"OreAccensioneZona", "DataInizioZona", "DataFineZona"})
        for (const char* z : {"A", "B", "C", "D", "E", "F"})
            attesi << QString::fromLatin1(radice) + QLatin1String(z);
    attesi << QStringList{"StampaProgettista", "StampaNumeriPagina", "stampadata", "StampaPaginaIniziale",
                          "StampaColore", "OptBackColor", "OptForeColor", "OptGridColor", "OptAxesColor",
                          "OptDrawFont", "OptDrawFontSize", "OptPrintFont", "OptAddNumStru", "OptBackColor",
                          "DatabaseName"};
    // The column j runs fastest and comes first in the name: FepTab11, FepTab21 and so on to
    // FepTab81, then FepTab12. FepTab2_82 is therefore column 8, row 2 of the second table.
    for (const char* prefisso : {"FepTab", "FepTab2_"})
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 8; ++j)
                attesi << QString::fromLatin1(prefisso) + QString::number(j) + QString::number(i);
    // The third stem itself ends in 2, so TrasmTermStruOrizOpache26 is zone 6 of that table, while
    // TrasmTermStruOrizOpache2 is zone 2 of the one before.
    for (const char* prefisso : {"TrasmTermStruVertOpache", "TrasmTermStruOrizOpache", "TrasmTermStruOrizOpache2",
                                 "TrasmTermChiusure"})
        for (int z = 1; z <= 6; ++z)
            attesi << QString::fromLatin1(prefisso) + QString::number(z);
    EXPECT_EQ(Figli(o), attesi);
    // 13 leading fields, 3 x 6 zone values, 15 print and drawing options, 2 x 2 x 8 table cells
    // and 4 x 6 transmittances: 13 + 18 + 15 + 32 + 24 = 102. The count guards the list built by
    // the loops.
    EXPECT_EQ(attesi.size(), 102);

    EXPECT_EQ(TestoFiglio(o, "nome_progettista"), QStringLiteral("Ing. Rossi"));
    EXPECT_EQ(TestoFiglio(o, "ti"), QStringLiteral("20"));
    EXPECT_EQ(TestoFiglio(o, "te"), QStringLiteral("-5"));
    EXPECT_EQ(TestoFiglio(o, "etasen"), QStringLiteral(".36"));
    EXPECT_EQ(TestoFiglio(o, "OreAccensioneZonaE"), QStringLiteral("14"));
    EXPECT_EQ(TestoFiglio(o, "DataInizioZonaE"), QStringLiteral("15/10/2024"));
    EXPECT_EQ(TestoFiglio(o, "DataFineZonaF"), QStringLiteral("30/12/1899"));
    EXPECT_EQ(TestoFiglio(o, "OptDrawFontSize"), QStringLiteral("8,25"));
    // Both background colours: the system colour of window backgrounds.
    int sfondi = 0;
    for (pugi::xml_node c : o.children("OptBackColor")) {
        EXPECT_EQ(TestoNodo(c), QStringLiteral("-2147483643"));
        ++sfondi;
    }
    // Without this count the loop would pass even if the section held no OptBackColor at all.
    EXPECT_EQ(sfondi, 2);
    EXPECT_EQ(TestoFiglio(o, "FepTab11"), QStringLiteral("8.5"));
    EXPECT_EQ(TestoFiglio(o, "FepTab81"), QStringLiteral("46.8"));
    EXPECT_EQ(TestoFiglio(o, "FepTab12"), QStringLiteral("36"));
    EXPECT_EQ(TestoFiglio(o, "FepTab2_82"), QStringLiteral("31"));
    EXPECT_EQ(TestoFiglio(o, "TrasmTermStruVertOpache1"), QStringLiteral(".62"));
    EXPECT_EQ(TestoFiglio(o, "TrasmTermStruOrizOpache26"), QStringLiteral(".32"));
    EXPECT_EQ(TestoFiglio(o, "TrasmTermChiusure6"), QStringLiteral("2"));
    Impostazioni().OptDrawFontSize = 10;
    // A whole number is written without separator or decimals. The document is written again here,
    // so the node o above must not be used after this line.
    EXPECT_EQ(TestoFiglio(Radice().child("Opzioni"), "OptDrawFontSize"), QStringLiteral("10"));
}

TEST_F(ScritturaRisultati, DatiCalcolatiDellEdificio)
{
    // With the zones in slots 1 and 3, the Numero checks below can tell the slot from the
    // position.
    SpostaZona2In3();
    const pugi::xml_node d = Radice().child("DatiCalcolati");
    EXPECT_EQ(Figli(d), (QStringList{"FabbisognoEnergetico", "RendimentiTermici", "VerificheDiLegge"}));

    const pugi::xml_node f = d.child("FabbisognoEnergetico");
    EXPECT_EQ(Figli(f), (QStringList{"EnergiaTermicaDispersa", "ApportiEnergetici",
                                     "FabbisogniEnergeticiRiscaldamento", "FabbisogniEnergeticiACS"}));
    const QStringList e = Figli(f.child("EnergiaTermicaDispersa"));
    // Six totals, then six values for each of the twelve months. The months are grouped by month,
    // not by quantity: indices 6 to 11 are January, and 12 opens February with Qt_Mese02.
    ASSERT_EQ(e.size(), 6 + 72);
    EXPECT_EQ(e.mid(0, 8), (QStringList{"Qt_Totale", "Qv_Totale", "Qg_Totale", "Qu_Totale", "Qa_Totale",
                                        "Ql_Totale", "Qt_Mese01", "Qv_Mese01"}));
    EXPECT_EQ(e.mid(11, 2), (QStringList{"Ql_Mese01", "Qt_Mese02"}));
    EXPECT_EQ(e.last(), QStringLiteral("Ql_Mese12"));
    EXPECT_EQ(Figli(f.child("ApportiEnergetici")).size(), 3 + 36);
    const QStringList h = Figli(f.child("FabbisogniEnergeticiRiscaldamento"));
    // Ten totals, eight values for each month and twelve day counts. The day counts start at 10 +
    // 96 = 106, the index used below.
    ASSERT_EQ(h.size(), 10 + 96 + 12);
    EXPECT_EQ(h.mid(0, 10), (QStringList{"Q_H_edificio_totale", "Q_primo_H_tot", "Qd_out_tot", "Qdnr_Totale",
                                         "Qgn_out_tot", "Qaux_d_tot", "Qp_H_tot", "Qp_H_rip_tot",
                                         "FabbisognoCombustibile", "FabbisognoCombustibile_acs"}));
    EXPECT_EQ(h.mid(10, 8), (QStringList{"Q_H_edificio_tot_Mese01", "Q_primo_H_Mese01", "Qd_out_Mese01",
                                         "Qgn_out_Mese01", "Qgn_in_Mese01", "Qaux_d_Mese01", "Qp_H_Mese01",
                                         "Qp_H_rip_Mese01"}));
    EXPECT_EQ(h.mid(106), Mesi(QStringLiteral("GGme")));
    const QStringList w = Figli(f.child("FabbisogniEnergeticiACS"));
    ASSERT_EQ(w.size(), 8 + 96 + 12);
    // The seventh monthly name is Qp_W_rip01, without the "Mese" its neighbours carry, so this
    // block cannot be produced from one common suffix.
    EXPECT_EQ(w.mid(8, 8), (QStringList{"Qh_W_Mese01", "QW_er_Mese01", "QW_d_Mese01", "QW_s_Mese01",
                                        "QW_gn_Mese01", "Qp_W_Mese01", "Qp_W_rip01", "Qlrh_W_Mese01"}));
    EXPECT_EQ(w.mid(104), Mesi(QStringLiteral("GGme_acs")));
    // February's hot water days are the full 28, whereas October's heating days below are 17: the
    // two day counts are separate series.
    EXPECT_EQ(TestoFiglio(f.child("FabbisogniEnergeticiACS"), "GGme_acs02"), QStringLiteral("28"));
    EXPECT_EQ(TestoFiglio(f.child("FabbisogniEnergeticiRiscaldamento"), "GGme10"), QStringLiteral("17"));
    EXPECT_EQ(TestoFiglio(f.child("FabbisogniEnergeticiRiscaldamento"), "Qp_H_tot"),
              TestoFloatBreve(documento_.Aperto().Qp_H_tot));

    const pugi::xml_node r = d.child("RendimentiTermici");
    EXPECT_EQ(Figli(r), (QStringList{"RendimentoDiEmissione", "RendimentoDiRegolazione", "RendimentoDiDistribuzione",
                                     "RendimentoDiGenerazione", "COP"}));
    for (pugi::xml_node blocco : r.children()) {
        const QStringList zone = Figli(blocco);
        ASSERT_EQ(zone, (QStringList{"Zona", "Zona"})) << blocco.name();
        EXPECT_EQ(TestoFiglio(blocco.first_child(), "Numero"), QStringLiteral("1"));
        EXPECT_EQ(TestoFiglio(blocco.last_child(), "Numero"), QStringLiteral("3")); // the slot
        // Numero and one value for each of the twelve months.
        EXPECT_EQ(Figli(blocco.first_child()).size(), 13);
    }
    const pugi::xml_node gen = r.child("RendimentoDiGenerazione");
    EXPECT_EQ(Figli(gen.first_child()).mid(1), Mesi(QStringLiteral("rendimento_generazioneMese")));
    // Prospetto 23: the building's values in every zone.
    EXPECT_EQ(TestoFiglio(gen.first_child(), "rendimento_generazioneMese01"),
              TestoFiglio(gen.last_child(), "rendimento_generazioneMese01"));
    EXPECT_EQ(TestoFiglio(gen.first_child(), "rendimento_generazioneMese01"),
              TestoFloatBreve(documento_.Aperto().rendimento_generazione_prospetto23[1]));
    // The array index is the zone, not the month: July's element carries the one value held for
    // zone 1.
    EXPECT_EQ(TestoFiglio(r.child("RendimentoDiEmissione").first_child(), "rendimento_emissioneMese07"),
              TestoFloatBreve(documento_.Aperto().rendimento_emissioneMese[1]));

    const pugi::xml_node v = d.child("VerificheDiLegge").child("ValoriCalcolati");
    EXPECT_EQ(Figli(v), (QStringList{"EPi", "EPe", "EPiInv", "Ep_acs", "EPgl", "etag", "RendUtile100",
                                     "RendUtile30", "ssuv", "CO2_equivalenti", "primo_giorno_raffrescamento",
                                     "ultimo_giorno_raffrescamento", "ClassePrestazioneEnergetica",
                                     "ClassePrestazioneEnergeticaACS", "ClassePrestazioneEnergeticaGlobale"}));
    // Guards the comparisons that follow, which would also hold between zeros if nothing had been
    // calculated.
    ASSERT_GT(documento_.Aperto().EPi, 0);
    EXPECT_EQ(TestoFiglio(v, "EPi"), TestoFloatBreve(documento_.Aperto().EPi));
    EXPECT_EQ(TestoFiglio(v, "ssuv"), QStringLiteral(".5"));
    EXPECT_EQ(TestoFiglio(v, "ClassePrestazioneEnergetica"),
              classe_prestazione_riscaldamento(documento_.Aperto(), documento_.Aperto().EPi,
                                               ParametriCalcoloDa(Impostazioni())));
    // The comparison above would be satisfied by two empty texts; this makes sure that a class was
    // really assigned.
    EXPECT_FALSE(TestoFiglio(v, "ClassePrestazioneEnergetica").isEmpty());
    EXPECT_EQ(TestoFiglio(v, "ClassePrestazioneEnergeticaACS"), QString()); // no hot water: no class
    // A cooling season that does not exist leaves an invalid date in the project, and the file
    // then carries the zero date.
    EXPECT_EQ(TestoFiglio(v, "primo_giorno_raffrescamento"),
              TestoData(documento_.Aperto().primo_giorno_raffrescamento.isValid()
                            ? documento_.Aperto().primo_giorno_raffrescamento
                            : DataZero()));
    const pugi::xml_node l = d.child("VerificheDiLegge").child("LimitiDiLegge");
    EXPECT_EQ(Figli(l), (QStringList{"EPi_lim", "EPe_lim", "Ep_acs_lim", "etag_lim", "eta100", "eta30"}));
    EXPECT_EQ(TestoFiglio(l, "EPi_lim"), TestoFloatBreve(documento_.Aperto().EPi_lim));

    // A generation method outside the three: the elements without text.
    documento_.Aperto().DatiGenerali.tipo_calcolo_rendimento_generazione = 7;
    const pugi::xml_node g7 =
        Radice().child("DatiCalcolati").child("RendimentiTermici").child("RendimentoDiGenerazione");
    EXPECT_EQ(Figli(g7.first_child()).size(), 13);
    EXPECT_EQ(TestoFiglio(g7.first_child(), "rendimento_generazioneMese05"), QString());
}

// The children of one ZonaTermica in DatiCalcolati11300, in file order: 2 + 5 x 5 + 1 + 5 x 13 + 5
// x 12 = 153 names.
QStringList NomiZona11300()
{
    QStringList n{"Numero", "volume"};
    for (const char* g : {"H_D", "H_g", "H_a", "H_u", "H_tr_adj"}) {
        for (const char* c : {"_trasp", "_opachi_terreno", "_opachi_znr", "_ponti_termici"})
            n << QString::fromLatin1(g) + QLatin1String(c);
        // The total of the H_tr_adj group is named H_u_tot, like the total of the group before it,
        // so that name occurs twice and a lookup by name finds only the first.
        n << (QString::fromLatin1(g) == QLatin1String("H_tr_adj") ? QStringLiteral("H_u_tot")
                                                                   : QString::fromLatin1(g) + QStringLiteral("_tot"));
    }
    n << QStringLiteral("H_ve_adj");
    // Twelve monthly values followed by their total; the quantities of the next loop have no
    // total.
    for (const char* q : {"Qh_tr", "Qh_ve", "Qh_int", "Qh_sol", "Q_H"})
        n << Mesi(QString::fromLatin1(q) + QStringLiteral("_mese")) << QString::fromLatin1(q) + QStringLiteral("_tot");
    for (const char* q : {"gamma_H_mese", "eta_H_gn_mese", "rendimento_regolazione_mese",
                          "rendimento_distribuzione_mese", "rendimento_generazione_92_42_CEE_mese"})
        n << Mesi(QString::fromLatin1(q));
    return n;
}

TEST_F(ScritturaRisultati, DatiCalcolatiPerZona)
{
    SpostaZona2In3();
    const pugi::xml_node d = Radice().child("DatiCalcolati11300");
    const QStringList figli = Figli(d);
    // Two zones in use and two monthly series of the building; the empty slot 2 must not produce
    // an item.
    ASSERT_EQ(figli.size(), 2 + 24);
    EXPECT_EQ(figli.mid(2), Mesi(QStringLiteral("Q_H_edificio_tot_mese")) +
                                Mesi(QStringLiteral("temperature_esterne_effettive_mese")));
    const QStringList attesi = NomiZona11300();
    ASSERT_EQ(attesi.size(), 153);
    int numero = 0;
    for (pugi::xml_node z : d.children("ZonaTermica")) {
        EXPECT_EQ(Figli(z), attesi);
        // Here Numero is a running count, so the zone in slot 3 is written as 2; the efficiency
        // blocks of DatiCalcolati write the slot, 3, for the same zone.
        EXPECT_EQ(TestoFiglio(z, "Numero"), QString::number(++numero));
    }
    const pugi::xml_node z1 = d.child("ZonaTermica");
    const pugi::xml_node z3 = z1.next_sibling("ZonaTermica");
    EXPECT_EQ(TestoFiglio(z1, "volume"), QStringLiteral("300"));
    EXPECT_EQ(TestoFiglio(z3, "volume"), QStringLiteral("150"));
    EXPECT_EQ(TestoFiglio(z1, "H_D_trasp"), TestoFloatBreve(documento_.Aperto().H_D[1][CompTrasp]));
    // The index order differs between the tables: Q_H_mese is month then zone slot, while H_D
    // above is zone slot then component.
    EXPECT_EQ(TestoFiglio(z3, "Q_H_mese01"), TestoFloatBreve(documento_.Aperto().Q_H_mese[1][3]));
    // The second H_u_tot carries H_tr_adj's total.
    const pugi::xml_node primo = z1.child("H_u_tot");
    EXPECT_EQ(TestoNodo(primo), TestoFloatBreve(documento_.Aperto().H_u_tot[1]));
    EXPECT_EQ(TestoNodo(primo.next_sibling("H_u_tot")), TestoFloatBreve(documento_.Aperto().H_tr_adj_tot[1]));
    EXPECT_EQ(TestoFiglio(d, "temperature_esterne_effettive_mese01"),
              TestoFloatBreve(documento_.Aperto().temperature_esterne_effettive[1]));

    for (ZonaTermica& z : documento_.Aperto().ZoneTermiche)
        z.in_uso = QStringLiteral("N");
    // With no zone in use the items disappear, but the 2 x 12 monthly values of the building stay.
    EXPECT_EQ(Figli(Radice().child("DatiCalcolati11300")).size(), 24);
}

TEST_F(ScritturaRisultati, DatiCalcolatiPerLocale)
{
    // Rooms in slots 1, 4 and 9.
    documento_.Aperto().Locali[9] = documento_.Aperto().Locali[3];
    documento_.Aperto().Locali[4] = documento_.Aperto().Locali[2];
    // Cleared only after both copies have been made, since slots 2 and 3 are their sources.
    documento_.Aperto().Locali[2] = documento_.Aperto().Locali[3] = Locale{};
    documento_.Aperto().Locali[9].numero_locali_identici = 2;
    // One chained expression tests the original value once, so a link is never moved twice: 3
    // becomes 9, 2 becomes 4, and 1 or a code for another kind of room is kept.
    for (StrutturaEdilizia& st : documento_.Aperto().StruttureDisperdenti)
        st.locale = st.locale == 3 ? 9 : st.locale == 2 ? 4 : st.locale;
    for (PonteTermico& p : documento_.Aperto().PontiTermiciDisperdenti)
        p.locale = p.locale == 3 ? 9 : p.locale == 2 ? 4 : p.locale;
    const pugi::xml_node d = Radice().child("DatiCalcolati12831");
    EXPECT_EQ(Figli(d), (QStringList{"Locale", "Locale", "Locale", "Qt_risc_tot", "Qv_risc_tot", "Qg_risc_tot",
                                     "Qa_risc_tot", "Qut_risc_tot", "Ql_risc_tot", "Q_risc_tot"}));
    // The k-th item of the file belongs to slot[k] in the project's tables, while its Numero is
    // the position, 1 to 3.
    const int slot[3] = {1, 4, 9};
    double somma = 0, sommaL = 0;
    int k = 0;
    for (pugi::xml_node l : d.children("Locale")) {
        EXPECT_EQ(Figli(l), (QStringList{"Numero", "Qt_risc", "Qv_risc", "Qg_risc", "Qa_risc", "Qu_risc", "Ql_risc",
                                         "Q_risc"}));
        EXPECT_EQ(TestoFiglio(l, "Numero"), QString::number(k + 1));
        EXPECT_EQ(TestoFiglio(l, "Qt_risc"), TestoFloatBreve(documento_.Aperto().Qt_risc[size_t(slot[k])]));
        EXPECT_EQ(TestoFiglio(l, "Qa_risc"), TestoFloatBreve(documento_.Aperto().Qa_risc[size_t(slot[k])]));
        somma += TestoFiglio(l, "Q_risc").toDouble();
        sommaL += TestoFiglio(l, "Ql_risc").toDouble();
        ++k;
    }
    EXPECT_EQ(k, 3);
    EXPECT_NEAR(TestoFiglio(d, "Q_risc_tot").toDouble(), somma, 1e-3);
    EXPECT_NEAR(TestoFiglio(d, "Ql_risc_tot").toDouble(), sommaL, 1e-3);
    // The total is named Qut_risc_tot although the rooms call the quantity Qu_risc.
    EXPECT_EQ(TestoFiglio(d, "Qut_risc_tot"), TestoFloatBreve(documento_.Aperto().Qut_risc_tot));
    // Two identical rooms without increment: the load counts the room twice,
    // and the loss to the space at constant temperature once.
    const pugi::xml_node terzo = d.last_child().previous_sibling("Locale");
    // terzo is the last Locale before the totals, the room in slot 9 with two identical rooms.
    // With Ql_risc 100 and Qa_risc 10 the load has to be 210, not 220.
    EXPECT_NEAR(TestoFiglio(terzo, "Q_risc").toDouble(),
                (2 * TestoFiglio(terzo, "Ql_risc").toDouble() + TestoFiglio(terzo, "Qa_risc").toDouble()), 1e-2);

    for (Locale& l : documento_.Aperto().Locali)
        l.in_uso = QStringLiteral("N");
    const pugi::xml_node vuoto = Radice().child("DatiCalcolati12831");
    // The seven totals are written even without rooms, and they must fall back to 0 rather than
    // keep the sums of the previous writing.
    EXPECT_EQ(Figli(vuoto).size(), 7);
    EXPECT_EQ(TestoFiglio(vuoto, "Q_risc_tot"), QStringLiteral("0"));
}

TEST_F(ScritturaRisultati, ProgettoSalvatoSiRiapre)
{
    // The reader skips the results sections: the file with them reopens into
    // the model that the same file without them gives.
    QTemporaryDir cartella;
    CatturaMessaggi cattura;
    // Saves the test project with or without the results, reopens the file and returns the loaded
    // model as JSON. The command's state is the only intended difference between the two calls.
    const auto riapri = [&](const QString& nome, bool risultati) {
        const QString percorso = cartella.filePath(nome);
        Comandi().Voce(QStringLiteral("menu_fabbisogno")).ImpostaAbilitata(risultati);
        // The same creation moment and working time for both saves, whatever
        // the clock does between them.
        documento_.Aperto().DataCreazioneProgetto = QDateTime(QDate(2024, 12, 13), QTime(14, 5, 9));
        documento_.Aperto().TempoImpiegato = 0;
        documento_.Aperto().InizioLavoro = QDateTime();
        EXPECT_TRUE(SalvaProgettoXML(documento_.Documento(), percorso, prova::SalvataggioDelProgramma()));
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Proves that the two files really differ; otherwise the comparison of the models would
        // show nothing about the sections.
        EXPECT_EQ(file.readAll().contains("<DatiCalcolati12831>"), risultati);
        EXPECT_EQ(CaricaProgetto(documento_, percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
        QJsonObject m = ModelloInJson(documento_.Aperto());
        // Opening has replaced the project in the document, so it is built afresh, after the model
        // has been taken, and the second save starts from the same data as the first.
        CostruisciProgettoProva();
        RegistraServiziCalcolo(Servizi());
        return m;
    };
    const QJsonObject con = riapri(QStringLiteral("con.fvn"), true);
    const QJsonObject senza = riapri(QStringLiteral("senza.fvn"), false);
    // Compared key by key so that a failure names the list that differs; a key missing from the
    // first model gives an undefined value and fails too.
    for (auto it = senza.begin(); it != senza.end(); ++it)
        EXPECT_EQ(con.value(it.key()), it.value()) << it.key().toStdString();
    // Two empty models would also be equal, so the two zones and three rooms are counted.
    EXPECT_EQ(con.value(QStringLiteral("ZonaTermica")).toArray().size(), 2);
    EXPECT_EQ(con.value(QStringLiteral("Locale")).toArray().size(), 3);
}

// The results sections against the registry (calc/RisultatiCalcolo.h):
// every place the registry gives a result is an element of its section (the
// first month of a monthly value, the first component of a zone's), in
// every item of a section by zone or by room; and every element of a section
// is one of those places, its items or its sections.
TEST_F(ScritturaRisultati, OgniPostoDelRegistroENelFile)
{
    const pugi::xml_node radice = Radice();
    // The element of each section, and the items of the sections by zone or room.
    std::map<SezioneRisultati, std::vector<pugi::xml_node>> nodi;
    // A section is looked up inside its parent's first node, so the table must list every parent
    // before its children: front() on an empty vector is undefined.
    for (const SezioneFileRisultati& s : SezioniFileRisultati) {
        const pugi::xml_node madre = s.madre == SezioneRisultati::Nessuna ? radice : nodi[s.madre].front();
        // A section without a name of its own has its items directly under the parent.
        const pugi::xml_node proprio = s.nome ? madre.child(s.nome) : madre;
        ASSERT_TRUE(proprio) << (s.nome ? s.nome : s.voce);
        // A section with items stores each of them, so that the checks below run on every zone or
        // room and not just on the first.
        if (s.voce)
            for (pugi::xml_node v = proprio.child(s.voce); v; v = v.next_sibling(s.voce))
                nodi[s.sezione].push_back(v);
        else
            nodi[s.sezione].push_back(proprio);
        // A section with no nodes would make the loops below pass without checking anything.
        EXPECT_FALSE(nodi[s.sezione].empty()) << (s.nome ? s.nome : s.voce);
    }
    std::map<SezioneRisultati, std::set<QString>> attesi;
    for (const VoceRisultato& v : VociRisultati())
        for (const PostoFile& posto : v.file) {
            // A place without a section has no element in the file to look for.
            if (posto.sezione == SezioneRisultati::Nessuna)
                continue;
            const QString nome = QString::fromLatin1(posto.nome ? posto.nome : v.nome);
            for (const pugi::xml_node& n : nodi[posto.sezione]) {
                // The three shapes an element can take: the plain name, the first month and the
                // first component. A stem Q_H_mese is found as Q_H_mese01, and H_D as H_D_trasp.
                QStringList forme{nome, nome + QStringLiteral("01"), nome + QStringLiteral("_trasp")};
                const auto trovata = std::find_if(forme.begin(), forme.end(), [&](const QString& f) {
                    return bool(n.child(f.toUtf8().constData()));
                });
                EXPECT_NE(trovata, forme.end()) << n.name() << ": " << nome.toStdString();
            }
            // Kept for the opposite check, from the file back to the registry, which needs the
            // full set of stems of each section.
            attesi[posto.sezione].insert(nome);
        }
    for (const SezioneFileRisultati& s : SezioniFileRisultati)
        for (const pugi::xml_node& n : nodi[s.sezione])
            for (pugi::xml_node f = n.first_child(); f; f = f.next_sibling()) {
                QString nome = QString::fromUtf8(f.name());
                // An item's number and the elements that open a nested section or item are
                // structure, not results, so they are passed over.
                bool sezione = nome == QLatin1String(NomeNumero);
                for (const SezioneFileRisultati& figlia : SezioniFileRisultati)
                    sezione = sezione || (figlia.madre == s.sezione
                                          && nome == QLatin1String(figlia.nome ? figlia.nome : figlia.voce));
                if (sezione)
                    continue;
                bool posto = attesi[s.sezione].count(nome) > 0;
                // A stem also covers names that add exactly two characters, as GGme10 does to
                // GGme, or an underscore and any ending, as H_D_ponti_termici does to H_D.
                for (const QString& radiceNome : attesi[s.sezione])
                    posto = posto || (nome.startsWith(radiceNome) && nome.size() == radiceNome.size() + 2)
                            || nome.startsWith(radiceNome + QLatin1Char('_'));
                EXPECT_TRUE(posto) << n.name() << ": " << f.name() << " is no place of the registry";
            }
}

} // namespace CALDAVIA_ID_SORGENTE
