// The calculation report's sections, printed from a project whose data and
// results the test sets, and the whole report of the fixture project file.
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "archives/DisegniStruttura.h"
#include "archives/Retini.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "plan/Piano.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/RelazioneInterno.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Fixture shared by the report tests. Member initializers run before SetUp, so p is bound to the
// current project before AmbienteNuovo renews the environment. The tests therefore rely on the
// project staying the same object and being refilled in place.
class ProvaRelazione : public ::testing::Test {
protected:
    // The sheet printers are program-wide callbacks. They are emptied both before and after a test
    // because some tests install lambdas that capture their own local variables by reference, and
    // these must not be called once that test has ended.
    void SetUp() override
    {
        AmbienteNuovo();
        SchedeReport() = {};
    }
    void TearDown() override { SchedeReport() = {}; }
    Progetto& p = ProgettoCorrente();
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
};

// Marks room n as in use with a volume of 50 m³ and returns it by reference, so a test can set one
// more field in the same statement or change the volume afterwards. The description is read as
// UTF-8, and n is used directly as the index into Locali.
Locale& locale(Progetto& p, int n, const char* descrizione)
{
    Locale& l = p.Locali[size_t(n)];
    l.in_uso = QStringLiteral("S");
    l.descrizione = QString::fromUtf8(descrizione);
    l.numero_locali_identici = 1;
    l.volume = 50;
    return l;
}

// Prints the heat loss table once for each unit setting, then the detailed results, and checks the
// conversion, the thousands separator, the sign and the way zero is shown.
TEST_F(ProvaRelazione, PowersFollowTheUnitSettingAndKeepTheirSign)
{
    locale(p, 12, "Soggiorno").potenza_elemento = 0;
    p.Qt_risc[12] = 1000;
    p.Qv_risc[12] = -250;
    p.Qg_risc[12] = 0;
    p.HT_ie[12] = -1.5f;
    p.HV_i[12] = 0;
    struct Caso {
        const char* unita;
        const char* testata;
        const char* qt;
        const char* qv;
    };
    // In kcal/h the watts are multiplied by 0.86: 1000 gives 860 and -250 gives -215. In W they
    // stay as they are, with a dot for the thousands. A unit the report does not know leaves the
    // header without a unit and the numbers unconverted.
    for (const Caso& c : {Caso{"kcal/h", "Qt [kcal/h]", "860", "-215"}, Caso{"W", "Qt [W]", "1.000", "-250"},
                          Caso{"BTU", "Qt ", "1.000", "-250"}}) {
        impostazioni.u_misura_falvena = QString::fromLatin1(c.unita);
        Costruisci(QString(), [&] { StampaDispersioniLocali(Report(), p, impostazioni); });
        const std::optional<RigaFlusso> testata = RigaCon(QStringLiteral("Locale"));
        // The optional is dereferenced on the next line, so the test has to stop here when the
        // header row is not found.
        ASSERT_TRUE(testata);
        EXPECT_EQ(testata->celle.value(3), QString::fromLatin1(c.testata)) << c.unita;
        const std::optional<RigaFlusso> riga = RigaCon(QStringLiteral("12 - Soggiorno"));
        ASSERT_TRUE(riga) << c.unita;
        EXPECT_EQ(riga->celle.value(3), QString::fromLatin1(c.qt)) << c.unita;
        EXPECT_EQ(riga->celle.value(4), QString::fromLatin1(c.qv)) << c.unita;
        // Qg is zero, and a zero power prints as a dash rather than as 0.
        EXPECT_EQ(riga->celle.value(5), QStringLiteral("-")) << c.unita;
        // The legend does not change with the unit.
        EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Qt\tPotenza termica dispersa per trasmissione con l'ambiente "
                                                        "esterno")));
    }
    // The coefficients keep two decimals and their sign, and zero is again a dash. The 20,0 °C in
    // the room's heading is not set by this test; it is what the renewed project gives, while the
    // 50 m³ comes from locale().
    Costruisci(QString(), [&] { StampaDettaglioRisultati(Report(), p); });
    EXPECT_EQ(Valore(QStringLiteral("HT,ie [W/K] ")), QStringLiteral("-1,50"));
    EXPECT_EQ(Valore(QStringLiteral("HV,i [W/K] ")), QStringLiteral("-"));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral(
        "Locale: 12 'Soggiorno' - Temperatura interna: 20,0 [°C] - Volume: 50,0 [m³]")));
}

// Checks the power per unit of volume in cell 13: 1000 over 50 m³ gives 20,0 for the kitchen. The
// second room has no volume, so its cell must stay empty instead of showing the result of a
// division by zero. The total divides the sums, 1000 over 50 + 0, and is 20,0 too.
TEST_F(ProvaRelazione, RadiatorsAndTotals)
{
    locale(p, 1, "Cucina").potenza_elemento = 120;
    Locale& vuoto = locale(p, 2, "Ripostiglio");
    vuoto.volume = 0;
    p.numero_elementi[1] = 7;
    p.Q_risc[1] = 1000;
    p.Q_risc_tot = 1000;
    p.volume_accumulo_acs = 0;
    Costruisci(QString(), [&] { StampaDispersioniLocali(Report(), p, impostazioni); });
    EXPECT_EQ(RigaCon(QStringLiteral("1 - Cucina"))->celle.value(13), QStringLiteral("20,0"));
    EXPECT_EQ(RigaCon(QStringLiteral("2 - Ripostiglio"))->celle.value(13), QString());
    EXPECT_EQ(RigaCon(QStringLiteral("Totale"))->celle.value(2), QStringLiteral("50,0"));
    EXPECT_EQ(RigaCon(QStringLiteral("Totale"))->celle.value(13), QStringLiteral("20,0"));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Elementi radianti")));
    // Both rooms have a row; only the one with an element power shows it.
    std::vector<QStringList> radiatori;
    // The radiator table is recognised by its six cells a row. This gives the header and one row
    // for each of the two rooms, hence three. Adding or removing a column there, or printing
    // another six-cell table in this section, would break the count.
    for (const RigaFlusso& r : Flusso())
        if (r.tabella && r.celle.size() == 6)
            radiatori.push_back(r.celle);
    ASSERT_EQ(radiatori.size(), 3u);
    EXPECT_EQ(radiatori[1].mid(4), (QStringList{QStringLiteral("120"), QStringLiteral("7")}));
    EXPECT_EQ(radiatori[2].mid(4), (QStringList{QString(), QString()}));
    // A storage volume of zero means an empty value here, not a dash or a 0.
    EXPECT_EQ(Valore(QStringLiteral("Volume del preparatore di acqua calda ad accumulo [l]")), QString());
}

// The peak power is the factor times the area, 0.15 x 20 = 3,00 kWp, whatever module is chosen.
// Choice 1 adds the module's text after the factor, while -1 and 6 match no text and must leave
// the bare number, without the separator.
TEST_F(ProvaRelazione, PhotovoltaicPeakPowerAndModuleText)
{
    TipoDatiGenerali& g = p.DatiGenerali;
    g.rinnovabili_fv_Kpv = 0.15f;
    g.rinnovabili_fv_sup_tot = 20;
    struct Caso {
        int16_t scelta;
        const char* kpv;
    };
    for (const Caso& c : {Caso{1, "0,150 - Silicio multi cristallino"}, Caso{-1, "0,150"}, Caso{6, "0,150"}}) {
        g.rinnovabili_fv_Kpv_scelta = c.scelta;
        Costruisci(QString(), [&] { StampaFotovoltaico(Report(), p); });
        EXPECT_EQ(Valore(QStringLiteral("Fattore di potenza di picco Kpv [kW/m²]")), QString::fromUtf8(c.kpv));
        EXPECT_EQ(Valore(QStringLiteral("Potenza di picco dell'impianto [kWp]")), QStringLiteral("3,00"));
    }
}

// Runs the generator section for each kind and checks which rows appear. For kind C the fluid
// decides: N prints the combustion efficiency and H the boiler type. P prints the COP. A and the
// unknown X print none of the three, and X has an empty kind as well.
TEST_F(ProvaRelazione, GeneratorRowsByKind)
{
    TipoDatiGenerali& g = p.DatiGenerali;
    struct Caso {
        const char* tipog;
        const char* pompa;
        const char* fluido;
        const char* tipo;
        bool combustione, caldaia, pompaDiCalore;
    };
    for (const Caso& c : {Caso{"P", "E", "H", "pompa di calore elettrica ", false, false, true},
                          Caso{"C", "E", "N", "a combustione ", true, false, false},
                          Caso{"C", "E", "H", "a combustione ", false, true, false},
                          Caso{"A", "E", "H", "assente ", false, false, false},
                          Caso{"X", "E", "H", "", false, false, false}}) {
        g.tipog = QString::fromLatin1(c.tipog);
        g.tipo_pompa = QString::fromLatin1(c.pompa);
        g.fluido = QString::fromLatin1(c.fluido);
        // A fuel code without a printable name: the fuel row of the combustion cases must be there
        // with an empty value.
        g.TipoCombustibile = 11;
        Costruisci(QString(), [&] { StampaGeneratore(Report(), p); });
        EXPECT_EQ(Valore(QStringLiteral("Tipo generatore")), QString::fromLatin1(c.tipo)) << c.tipog;
        EXPECT_EQ(RigaCon(QStringLiteral("Rendimento di combustione")).has_value(), c.combustione) << c.tipog;
        EXPECT_EQ(RigaCon(QStringLiteral("Tipo caldaia")).has_value(), c.caldaia) << c.tipog;
        EXPECT_EQ(RigaCon(QStringLiteral("COP")).has_value(), c.pompaDiCalore) << c.tipog;
        if (g.tipog == QLatin1String("C")) {
            EXPECT_EQ(Valore(QStringLiteral("Combustibile utilizzato")), QString());
        }
    }
    // The hot-water rows follow the generator's.
    g.acqua_calda = 1;
    // g still holds the last case of the loop, the unknown kind X, so this also shows that the
    // hot-water rows do not depend on a recognised generator.
    p.litriOra_consumo_massimo_orario = 120;
    Costruisci(QString(), [&] { StampaGeneratore(Report(), p); });
    EXPECT_EQ(Valore(QStringLiteral("Consumo massimo orario dell'acqua calda sanitaria [l/h]")), QStringLiteral("120"));
}

// Builds one heated room with twelve structures, one for each kind of adjacency, plus thermal
// bridges and the unheated and constant-temperature rooms they refer to. It then prints the rooms
// three times while changing the zones.
TEST_F(ProvaRelazione, RoomsWithStructuresBridgesAndAdjacency)
{
    locale(p, 7, " Camera ");
    StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[3];
    tipo.in_uso = QStringLiteral("S");
    tipo.descrizione = QStringLiteral(" Muro ");
    tipo.tipos = QStringLiteral("S");
    tipo.trasmittanza = 0.35f;
    // An adjacency code holds the kind in its thousands and the number in the rest: 1012 is kind
    // 1, number 12, printed as LTC12, and 2105 is kind 2, number 105, printed as LNR105. Codes
    // below ten are padded, as in LTC04. Number 0 of kind 2 and the unknown kind 5 print nothing.
    struct Caso {
        int16_t adiacenza;
        const char* testo;
    };
    // A room at constant temperature or unheated by its own description, or,
    // without one, by the dispersing sheet's code; with no room n in use the
    // zone n of its kind, by its description or its code; neither, the room's
    // code.
    const Caso casi[] = {{1012, "LTC12"},     {2105, "LNR105"},       {1003, "Vano scala"}, {3000, "terreno"},
                         {4000, "interno"},   {1, "esterno"},         {5000, ""},           {2002, "Garage"},
                         {1004, "LTC04"},     {1005, "Scala comune"}, {2006, "ZNR06"},      {2000, ""}};
    // Constant-temperature room 5 is not in use, so code 1005 falls back to this zone and prints
    // its note without the outer spaces. Unheated zone 6 has no note, so 2006 prints ZNR06.
    p.ZoneATemperaturaCostante[5].in_uso = QStringLiteral("S");
    p.ZoneATemperaturaCostante[5].Note = QStringLiteral(" Scala comune ");
    p.ZoneNonRiscaldate[6].in_uso = QStringLiteral("S");
    Locale_tcost& scala = p.Locali_tcost[3];
    scala.in_uso = QStringLiteral("S");
    scala.note = QStringLiteral(" Vano scala ");
    scala.zona = 0;
    // In use but without a note: code 1004 must then print LTC04.
    p.Locali_tcost[4].in_uso = QStringLiteral("S");
    int s = 1;
    for (const Caso& c : casi) {
        // Structures are numbered from 1, so casi[i] ends up in structure i + 1. The row lookup
        // after printing relies on this.
        StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s++)];
        st.in_uso = QStringLiteral("S");
        st.locale = 7;
        st.struttura_tipo = 3;
        st.adiacenza = c.adiacenza;
        // An exposure made of spaces must count as missing; cell 4 of the row is expected to be
        // empty.
        st.esposizione = QStringLiteral("  ");
    }
    PonteTermico& pt = p.PontiTermiciDisperdenti[4];
    pt.in_uso = QStringLiteral("S");
    pt.struttura_edilizia = 2;
    pt.ponte_tipo = 5;
    pt.lunghezza = 2.5f;
    PonteTermico& altro = p.PontiTermiciDisperdenti[5]; // of a structure of no room listed
    // altro is a reference, so this copies the bridge's values into element 5 and does not make
    // altro refer to pt. Changing its structure on the next line leaves bridge 4 on structure 2.
    altro = pt;
    altro.struttura_edilizia = 30;
    Locale_nr& nr = p.Locali_nr[2];
    nr.in_uso = QStringLiteral("S");
    nr.note = QStringLiteral(" Garage ");
    // With calculation type 1 the room's own Bu is printed, 0,50 here. With type 0, set further
    // down, the row says Calcolato instead.
    nr.tipo_calcolo = 1;
    nr.bu = 0.5f;
    Costruisci(QString(), [&] { StampaLocali(Report(), p); });
    // The room's heading keeps the spaces around its description, unlike the names of structure
    // types and adjacent rooms, which are trimmed.
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Locale 7 -  Camera ")));
    for (int i = 0; i < int(std::size(casi)); ++i) {
        const std::optional<RigaFlusso> r = RigaCon(QStringLiteral("%1 - S3 - Muro").arg(i + 1));
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(r->celle.value(5), QString::fromLatin1(casi[i].testo)) << casi[i].adiacenza;
        EXPECT_EQ(r->celle.value(6), QStringLiteral("vetrata"));
        EXPECT_EQ(r->celle.value(4), QString());
    }
    // Bridge type 5 has no description, so the label ends after the dash. The next cells are the
    // structure's number, 2, and the length, 2,5.
    EXPECT_EQ(RigaCon(QStringLiteral("4 - P5 - "))->celle.mid(1, 2),
              (QStringList{QStringLiteral("2"), QStringLiteral("2,5")}));
    // Bridge 5 sits on structure 30, which belongs to no printed room, so it must not appear under
    // any of them.
    EXPECT_FALSE(RigaCon(QStringLiteral("5 - P5 - ")));
    const std::optional<RigaFlusso> testataPonti = RigaCon(QStringLiteral("Ponti termici"));
    ASSERT_TRUE(testataPonti);
    EXPECT_EQ(testataPonti->celle.mid(0, 3),
              (QStringList{QStringLiteral("Ponti termici"), QStringLiteral("Struttura"), QStringLiteral("L [m]")}));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Locale non riscaldato 2 - Garage")));
    EXPECT_EQ(Valore(QStringLiteral("Fattore di correzione Bu")), QStringLiteral("0,50"));
    // A room of no zone in use prints no zone (it counts by its own factor
    // or temperature).
    EXPECT_EQ(Valore(QStringLiteral("Zona a temperatura costante")), QStringLiteral("<none>"));
    // Zone 9 is not in use, so naming it has to print the same as having no zone.
    nr.zona = 9;
    Costruisci(QString(), [&] { StampaLocali(Report(), p); });
    EXPECT_EQ(Valore(QStringLiteral("Zona non riscaldata")), QStringLiteral("<none>"));
    nr.tipo_calcolo = 0;
    nr.zona = 6;
    // Room 4 points to zone 2, which is not in use, and room 3 to zone 5, which is. The value
    // expected below is room 3's.
    p.Locali_tcost[4].zona = 2;
    scala.zona = 5;
    Costruisci(QString(), [&] { StampaLocali(Report(), p); });
    EXPECT_EQ(Valore(QStringLiteral("Fattore di correzione Bu")), QStringLiteral("Calcolato"));
    EXPECT_EQ(Valore(QStringLiteral("Zona non riscaldata")), QStringLiteral("6"));
    EXPECT_EQ(Valore(QStringLiteral("Zona a temperatura costante")), QStringLiteral("5"));
}

// Without rooms in use the section must leave the document untouched: no heading, no row and no
// page break, just the single page it started with.
TEST_F(ProvaRelazione, NoRoomsAddNothing)
{
    Costruisci(QString(), [&] { StampaLocali(Report(), p); });
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 1);
    EXPECT_TRUE(VSPrinter1().Flusso().empty());
}

// The installation type decides which pipe rows exist. Type 2 gives ten, with conduit and
// insulation; type 6 gives five, with neither. Type 4 with pipes of type 1 has insulation but no
// conduit. Type 0 and the unset -1 give the same number of rows.
TEST_F(ProvaRelazione, PipeLinesByInstallation)
{
    struct Caso {
        int16_t inst, tubi;
        int righe;
        bool condotto, isolante;
    };
    for (const Caso& c : {Caso{2, 0, 10, true, true}, Caso{6, 0, 5, false, false}, Caso{0, 5, 7, false, false},
                          Caso{-1, 0, 7, false, false}, Caso{4, 1, 7, false, true}}) {
        p.DatiGenerali.tipo_tubi_inst = c.inst;
        p.DatiGenerali.tipo_tubi = c.tubi;
        p.DatiGenerali.spes_isol = 0.04f;
        const auto righe = RigheTubazioni(p.DatiGenerali);
        EXPECT_EQ(int(righe.size()), c.righe) << c.inst << "/" << c.tubi;
        QStringList etichette;
        for (const auto& r : righe)
            etichette << r.first;
        EXPECT_EQ(etichette.contains(QStringLiteral("Diametro condotto [m]: ")), c.condotto) << c.inst;
        EXPECT_EQ(etichette.contains(QStringLiteral("Spessore dell'isolante [m]: ")), c.isolante) << c.inst;
    }
    // Only the installation is set again; the pipe type 1 and the insulation of 0.04 m remain from
    // the last pass of the loop.
    p.DatiGenerali.tipo_tubi_inst = 2;
    Costruisci(QString(), [&] { StampaTubazioni(Report(), p); });
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Diametro condotto [m]: 0,04")));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Spessore dell'isolante [m]: 0,04")));
}

// Checks the paging of the two catalogues with stub sheets that print one line each, so the page
// of that line is the page of the sheet.
TEST_F(ProvaRelazione, BridgeSheetsThreeToAPageAndStructureSheetsOneToAPage)
{
    for (int n = 1; n <= 8; ++n) {
        // The types go to indices 2 to 9, one above their names. A sheet that prints Scheda 2
        // Ponte 1 thus proves that it receives the index in the project and not a running count.
        PonteTermicoTipo& t = p.PontiTermiciTipo[size_t(n + 1)];
        t.in_uso = QStringLiteral("S");
        t.descrizione = QStringLiteral("Ponte %1").arg(n);
        // A type whose kind is just a dash counts as blank and gets no sheet, leaving seven of the
        // eight.
        t.tipologia = n == 4 ? QStringLiteral(" - ") : QStringLiteral("Angolo");
    }
    PonteTermicoArchivio selezione;
    selezione.descrizione = QStringLiteral("dall'archivio");
    SchedeReport().StampaSchedaPonteTermico = [](DocumentoStampa stampa, const PonteTermicoArchivio& a, int16_t n) {
        stampa.documento.Paragrafo(QStringLiteral("Scheda %1 %2").arg(n).arg(a.descrizione));
    };
    Costruisci(QString(), [&] { StampaPontiTermiciProgetto(Report(), p, selezione, SchedeReport()); });
    // Seven sheets (the fourth type is still blank): pages after the third and sixth.
    std::vector<int> pagine;
    for (const RigaFlusso& r : Flusso())
        if (r.testo.startsWith(QLatin1String("Scheda")))
            pagine.push_back(r.pagina);
    EXPECT_EQ(pagine, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
    // The seventh sheet is alone on page 3, and a page break still follows it, so that the next
    // section starts on page 4.
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 4);
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Scheda 2 Ponte 1")));
    // The archive's selection passed to the function must come out unchanged, although the sheets
    // were printed with the project's types.
    EXPECT_EQ(selezione.descrizione, QStringLiteral("dall'archivio"));

    for (int n : {2, 3}) {
        StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(n)];
        t.in_uso = QStringLiteral("S");
        t.descrizione = QStringLiteral("Tipo %1").arg(n);
        t.categoria = QStringLiteral("Pareti");
    }
    SchedeReport().StampaSchedaStruttura = [](DocumentoStampa stampa, const StrutturaEdiliziaArchivio& a, int16_t n,
                                              const ImmagineReport&) {
        stampa.documento.Paragrafo(QStringLiteral("Struttura %1 %2").arg(n).arg(a.descrizione));
    };
    Costruisci(QString(), [&] {
        StampaStruttureProgetto(Report(), p, StrutturaEdiliziaArchivio{}, SchedeReport(), ImageListRetini());
    });
    // pagine is reused from the bridges and has to be emptied first. Two structures take pages 1
    // and 2, and the break after the second opens page 3.
    pagine.clear();
    for (const RigaFlusso& r : Flusso())
        if (r.testo.startsWith(QLatin1String("Struttura")))
            pagine.push_back(r.pagina);
    EXPECT_EQ(pagine, (std::vector<int>{1, 2}));
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 3);
    // An empty catalogue prints nothing, not even a page break.
    p.StruttureEdilizieTipo = {};
    Costruisci(QString(), [&] {
        StampaStruttureProgetto(Report(), p, StrutturaEdiliziaArchivio{}, SchedeReport(), ImageListRetini());
    });
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 1);
}

// A type's cross-section is drawn with the hatch list the report is given:
// a second list beside the program's hatches the sheets' pictures with its
// own patterns, and the program's list draws them as before.
TEST_F(ProvaRelazione, StructureSectionsAreHatchedWithTheListGiven)
{
    StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[2];
    t.in_uso = QStringLiteral("S");
    t.categoria = QStringLiteral("Pareti");
    t.spessore_totale = 0.3f;
    t.Strati[1].spessore = 0.3f;
    // The layer's pattern 2 must be drawn with the red picture, the only one in the test's list,
    // when that list is given.
    t.Strati[1].pattern = 2;
    t.Strati[1].DatiMateriale.in_uso = QStringLiteral("S");
    ListaImmagini propria;
    QImage rossa(8, 8, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    ASSERT_TRUE(propria.Aggiungi(1, QStringLiteral("rosso"), rossa));
    std::vector<QImage> sezioni;
    // This stub prints nothing; it keeps the picture passed to the sheet so that its pixels can be
    // examined.
    SchedeReport().StampaSchedaStruttura = [&sezioni](DocumentoStampa, const StrutturaEdiliziaArchivio&, int16_t,
                                                      const ImmagineReport& sezione) {
        sezioni.push_back(sezione.Immagine());
    };
    const int strati = StratiSezioneStampa(t);
    // With no layers to draw there would be no hatching, and the comparisons below would say
    // nothing about the list.
    ASSERT_GT(strati, 0);
    struct Caso {
        // Held by reference, so each case prints with the list itself and not with a copy.
        const ListaImmagini& retini;
        bool rosso;
    };
    for (const Caso& caso : {Caso{propria, true}, Caso{ImageListRetini(), false}}) {
        sezioni.clear();
        Costruisci(QString(), [&] {
            StampaStruttureProgetto(Report(), p, StrutturaEdiliziaArchivio{}, SchedeReport(), caso.retini);
        });
        ASSERT_EQ(sezioni.size(), 1u);
        // The sheet's picture must equal the section drawn directly with the same list, number of
        // layers and size.
        EXPECT_EQ(sezioni[0], ImmagineSezioneStrutturaTipo(caso.retini, t, strati, DimensioneSezioneTipo));
        int rossi = 0;
        // Converted to RGB32 so that the pixels compare with qRgb whatever format the section has.
        // Pure red is expected with the test's list and must be absent with the program's hatches.
        const QImage sezione = sezioni[0].convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < sezione.height(); ++y)
            for (int x = 0; x < sezione.width(); ++x)
                rossi += sezione.pixel(x, y) == qRgb(255, 0, 0);
        EXPECT_EQ(rossi > 0, caso.rosso) << rossi;
    }
}

// The climate sheet must receive the project's data with its ID cleared to 0, while the archive
// selection in the program state keeps its own ID. The values 77 and 12 differ from each other and
// from 0, so a mix-up would show.
TEST_F(ProvaRelazione, GeneralDataLeaveTheArchiveSelectionAsItWas)
{
    TipoDatiGenerali& g = p.DatiGenerali;
    g.ambito = 9;
    g.DatiClimatici.ID = 77;
    g.DatiClimatici.comune = QStringLiteral("TORINO");
    Stato().SelezioneDatiClimatici.ID = 12;
    int32_t idScheda = -1;
    QString comune;
    SchedeReport().StampaSchedaDatiClimatici = [&](DocumentoStampa, const DatiClimatici& d) {
        idScheda = d.ID;
        comune = d.comune;
    };
    Costruisci(QString(), [&] { StampaDatiGenerali(Report(), p, ServiziCalcolo(), SchedeReport()); });
    EXPECT_EQ(idScheda, 0);
    EXPECT_EQ(comune, QStringLiteral("TORINO"));
    EXPECT_EQ(Stato().SelezioneDatiClimatici.ID, 12);
    // Scope 9 has no text to print, so the row stays with an empty value.
    EXPECT_EQ(Valore(QStringLiteral("Ambito di intervento")), QString());
    EXPECT_FALSE(RigaCon(QStringLiteral("Immagine descrittiva")));
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 2);
    // The stub sheet writes nothing, so the heading of the climate data is the last thing in the
    // flow, on the second page.
    EXPECT_EQ(Flusso().back().testo, QStringLiteral("Dati climatici"));
}

// The plan's drawings on the last page of the document.
std::vector<OperazioneReport> disegniPianta()
{
    std::vector<OperazioneReport> disegni;
    // A plan may be placed either as a vector drawing or as a picture, so both kinds are collected
    // and the rest, such as text, is skipped. The operations are copied, so they outlive the next
    // report.
    for (const OperazioneReport& o : VSPrinter1().Pagine().back().operazioni)
        if (o.tipo == OperazioneReport::Tipo::Disegno || o.tipo == OperazioneReport::Tipo::Immagine)
            disegni.push_back(o);
    return disegni;
}

// The box of what is drawn (not white) on the page below alto and above the
// footer, twips, at 100 dots per inch.
QRectF inchiostro(const PaginaReport& pagina, const DocumentoReport& d, double alto)
{
    const double dpi = 100;
    // There are 1440 twips to an inch, so a page 11906 twips wide becomes 826 pixels at 100 dots
    // per inch.
    QImage immagine(int(d.PageWidth() * dpi / 1440), int(d.PageHeight() * dpi / 1440), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        // The scale lets the page be drawn in twips.
        QPainter superficie(&immagine);
        superficie.scale(dpi / 1440, dpi / 1440);
        DisegnaPaginaReport(superficie, pagina);
    }
    // The bounds start inverted, so the first inked pixel sets all four. If x1 is still -1 after
    // the scan, nothing was drawn and the box is empty.
    int x0 = immagine.width(), y0 = immagine.height(), x1 = -1, y1 = -1;
    for (int y = int(alto * dpi / 1440); y < int((d.PageHeight() - d.MarginBottom) * dpi / 1440); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (immagine.pixel(x, y) != qRgb(255, 255, 255)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    // The last pixel belongs to the box, hence the + 1: pixels 100 to 199 are 100 wide, which is
    // 1440 twips.
    return QRectF(x0 * 1440 / dpi, y0 * 1440 / dpi, (x1 - x0 + 1) * 1440 / dpi, (y1 - y0 + 1) * 1440 / dpi);
}

// Adds lines of colour 1 to the project's plan and returns it. Lines already in the plan stay, so
// a caller that wants only its own must start from a renewed environment.
Drawkel& pianoConLinee(Progetto& p, std::initializer_list<QLineF> linee)
{
    Drawkel& piano = PianoDi(p, Impostazioni(), Comandi()).Drawkel1;
    for (const QLineF& l : linee) {
        // AddEntity makes the new entity the current one, and the calls that follow set it through
        // piano.Entity.
        piano.AddEntity();
        piano.Entity->SetEntityType(QStringLiteral("LINE"));
        piano.Entity->SetX0(l.x1());
        piano.Entity->SetY0(l.y1());
        piano.Entity->SetX1(l.x2());
        piano.Entity->SetY1(l.y2());
        piano.Entity->SetColor(1);
    }
    // Set last, so the status is 2 whatever adding entities did to it. The test of the plan
    // picture expects the same 2 after printing.
    piano.SetFileStatus(2);
    return piano;
}

// Drawing the plan, in colour or in black and white, and printing its section must not alter the
// plan's file name, status or entity colours.
TEST_F(ProvaRelazione, PlanPictureLeavesThePlanAsItWas)
{
    Drawkel& piano = pianoConLinee(p, {QLineF(0, 0, 200, 100)});
    piano.FileName = QStringLiteral("/tmp/piano.dxf");
    // A drawing wider than tall.
    piano.SetLimits(0, 0, 200, 100);
    for (bool bianconero : {false, true}) {
        // The space offered is square, so a picture wider than tall must come from the 200 x 100
        // shape of the drawing.
        const PianoReport disegno = DisegnoPlanimetria(p, bianconero, QSize(10000, 10000));
        ASSERT_TRUE(disegno.disegno.Valido()) << bianconero;
        EXPECT_GT(disegno.twips.width(), disegno.twips.height());
    }
    EXPECT_EQ(piano.FileStatus(), 2);
    EXPECT_EQ(piano.FileName, QStringLiteral("/tmp/piano.dxf"));
    EXPECT_EQ(piano.Entities.Item(1)->Color(), 1);

    Costruisci(QString(), [&] { StampaPlanimetria(Report(), p, impostazioni); });
    const std::vector<OperazioneReport> disegni = disegniPianta();
    ASSERT_EQ(disegni.size(), 1u);
    // The picture fills the width between the margins: 11906 - 2 x 851 = 10204 twips.
    EXPECT_DOUBLE_EQ(disegni[0].rettangolo.width(), 11906 - 2 * 851);
    EXPECT_EQ(disegni[0].rettangolo.left(), 851);
    EXPECT_EQ(piano.FileStatus(), 2);
}

TEST_F(ProvaRelazione, PlanFillsItsSpaceAtPrintResolution)
{
    // A plan of 12 x 9 in the middle of limits far larger than itself, as
    // drawings keep the limits of their template; and a plan taller than
    // wide.
    struct Caso {
        const char* nome;
        std::initializer_list<QLineF> linee;
        bool largo;
    };
    const Caso casi[] = {
        {"wide", {QLineF(200, 150, 212, 150), QLineF(212, 150, 212, 159), QLineF(212, 159, 200, 159),
                  QLineF(200, 159, 200, 150)}, true},
        {"tall", {QLineF(10, 10, 13, 10), QLineF(13, 10, 13, 40), QLineF(13, 40, 10, 40), QLineF(10, 40, 10, 10)},
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Renews the environment for each case; otherwise the tall plan would be added to the
        // lines of the wide one.
        AmbienteNuovo();
        pianoConLinee(p, c.linee).SetLimits(0, 0, 420, 297);
        Costruisci(QString(), [&] { StampaPlanimetria(Report(), p, impostazioni); });
        const DocumentoReport& d = VSPrinter1();
        const std::vector<OperazioneReport> disegni = disegniPianta();
        ASSERT_EQ(disegni.size(), 1u);
        const OperazioneReport& o = disegni[0];
        // Sharp in print: vector, or a picture of 300 dots per inch at its size.
        if (o.tipo == OperazioneReport::Tipo::Immagine) {
            // The rectangle is in twips, so its width over 1440 is in inches. A picture 10204
            // twips wide, about 7.09 inches, needs at least 2126 pixels.
            EXPECT_GE(o.immagine.width() / (o.rettangolo.width() / 1440), 300);
        }
        // What is drawn spans the space the heading leaves on the page.
        const QRectF box = inchiostro(d.Pagine().back(), d, o.rettangolo.top());
        ASSERT_FALSE(box.isEmpty());
        const int W = d.PageWidth() - d.MarginLeft - d.MarginRight;
        // The space below the heading, as the report measures it.
        const int H = d.PageHeight() - d.MarginBottom - d.MarginTop - int(o.rettangolo.top());
        // The plan is limited by its longer side, which must take more than 95% of the space,
        // while the other side follows the proportions: 9/12 = 0.75 for the wide plan and 3/30 =
        // 0.1 for the tall one.
        if (c.largo) {
            EXPECT_GT(box.width(), 0.95 * W);
            EXPECT_NEAR(box.height() / box.width(), 9.0 / 12.0, 0.03);
        } else {
            EXPECT_GT(box.height(), 0.95 * H);
            EXPECT_NEAR(box.width() / box.height(), 3.0 / 30.0, 0.01);
        }
        // A pixel of the rendering is 14.4 twips, so 20 twips of tolerance allow for little more
        // than one pixel.
        EXPECT_GE(box.left(), d.MarginLeft - 20);
        EXPECT_LE(box.right(), d.PageWidth() - d.MarginRight + 20);
    }
}

// A frame whose results window opens on demand.
struct CorniceRisultati : CorniceDocumenti {
    struct Risultati : FinestraFiglia {
        // The full qualification is needed because inside this class Tag alone is the method.
        QString Tag() const override { return caldavia::Tag::Dispersioni; }
    } dispersioni;
    bool aperta = false;
    int aperture = 0;
    // Opens the window when asked to create it and it is still closed, counting each opening.
    // Otherwise it returns the window if open and null if not, as it does for tags other than the
    // results'.
    FinestraFiglia* Finestra(const QString& tag, bool crea) override
    {
        if (tag != Tag::Dispersioni)
            return nullptr;
        if (crea && !aperta) {
            aperta = true;
            ++aperture;
        }
        return aperta ? &dispersioni : nullptr;
    }
    bool Registrata(const QString& tag) const override { return tag == Tag::Dispersioni; }
};

// Runs the registered driver twice in the same frame and records the progress shown in the status
// bar. The results window must be opened by the first run and reused by the second.
TEST_F(ProvaRelazione, DriverShowsItsProgressAndOpensTheResultsWindowOnce)
{
    CorniceRisultati cornice;
    ImpostaCornice(&cornice);
    RegistraRelazioneCalcolo(DocumentoCorrente(), Impostazioni(), Stato(), ServiziCalcolo(), SchedeReport(),
                             ImageListRetini(), sbStatusBar(), []() -> CorniceDocumenti& { return Cornice(); });
    std::vector<int> passi;
    // The progress bar is text in pane 3, so its length at each change is the step recorded.
    // Changes to other panes are ignored.
    const QMetaObject::Connection c = QObject::connect(&sbStatusBar().Avvisi(), &AvvisiBarraStato::cambiato,
                                                      [&passi](int pannello) {
                                                          if (pannello == 3)
                                                              passi.push_back(int(sbStatusBar().Testo(3).size()));
                                                      });
    Costruisci(QStringLiteral("Relazione di calcolo"), [] { GeneraStampa(Report(), QStringLiteral("Relazione di calcolo")); });
    Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Relazione di calcolo")); });
    // The slot writes to the local passi and the frame is a local too, so both are detached from
    // the program-wide objects before the test ends.
    QObject::disconnect(c);
    ImpostaCornice(nullptr);
    EXPECT_EQ(cornice.aperture, 1);
    const int larghezza = sbStatusBar().LarghezzaTwips(3);
    std::vector<int> attesi;
    for (int giro = 0; giro < 2; ++giro) {
        // Each run shows these eight percentages and then clears the pane, so 18 values are
        // expected in all. The lengths are computed from the pane's width, which keeps the test
        // independent of the layout. Here p is the percentage and hides the fixture's project.
        for (float p : {10.f, 30.f, 40.f, 50.f, 60.f, 70.f, 80.f, 100.f})
            attesi.push_back(CaratteriAvanzamento(p, larghezza));
        attesi.push_back(0);
    }
    EXPECT_EQ(passi, attesi);
    // The report's title; the document keeps the name it was started with.
    EXPECT_EQ(VSPrinter1().TitoloDocumento, QStringLiteral("Relazione di Calcolo"));
    EXPECT_EQ(VSPrinter1().NomeDocumento, QString());
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("FABBISOGNO ENERGETICO")));
    // A new project's plan was never read or changed: no plan section.
    EXPECT_FALSE(Paragrafi().contains(QStringLiteral("Planimetria")));
}

} // namespace CALDAVIA_ID_SORGENTE
