// The thermal tables of the structure types, the hygrometric check and the
// Glaser diagram page: the numbers of the check worked by hand, the texts
// and table rows they put into the report document, and the pages of the
// fixture project written as PDF.
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/ProfiloGlaser.h"
#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/DiagrammaGlaser.h"
#include "reports/TabelleComponenti.h"
#include "reports/VerificaIgrometrica.h"
#include "support/contesto_progetto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Thickness (m), conductivity (W/m K), dry-range permeability (10^-12 kg/m s Pa).
using DatiStrato = std::tuple<float, float, float>;

// Layers go into slots 1, 2, 3 and so on in the order given, because slot 0 of Strati is not
// filled. R is taken as passed and is not summed from the layers, so a caller can hand in a value
// that does not match them, or one that is not above 0. An edge case of the tests depends on that
// freedom.
StrutturaEdiliziaTipo Opaca(const std::vector<DatiStrato>& strati, float hi, float he, float R)
{
    StrutturaEdiliziaTipo t;
    t.in_uso = QStringLiteral("S");
    t.tipos = QStringLiteral("O");
    // The blanks around the name are deliberate: the printed pages are expected to show "Muro di
    // prova" without them.
    t.descrizione = QStringLiteral("  Muro di prova  ");
    t.categoria = QStringLiteral("Pareti esterne");
    t.adduttanza_interna = hi;
    t.adduttanza_esterna = he;
    t.resistenza_termica = R;
    // The guard keeps R = 0 and negative R from dividing; such a type gets a transmittance of 0.
    t.trasmittanza = R > 0 ? 1 / R : 0;
    int i = 1;
    for (const auto& [s, lambda, delta] : strati) {
        Strato& st = t.Strati[size_t(i)];
        st.spessore = s;
        st.DatiMateriale.in_uso = QStringLiteral("S");
        // Padded with blanks to 100 characters, so the table tests also prove that the printed
        // cell is trimmed back to "Materiale 1".
        st.DatiMateriale.descrizione = QStringLiteral("Materiale %1").arg(i).leftJustified(100);
        st.DatiMateriale.conducibilita = lambda;
        // Both humidity ranges get the same permeability, so a test's expected numbers do not
        // depend on which of the two the calculation reads.
        st.DatiMateriale.permeabilita1 = delta;
        st.DatiMateriale.permeabilita2 = delta;
        st.DatiMateriale.densita = 1000;
        t.spessore_totale += s;
        ++i;
    }
    return t;
}

// The wall of the hand-worked table.
StrutturaEdiliziaTipo MuroAMano()
{
    // R is consistent with the layers: 1/8 + 0.02/0.5 + 0.25/0.5 + 0.05/0.04 + 1/25 = 0.125 + 0.04
    // + 0.5 + 1.25 + 0.04 = 1.955. Change a layer and R has to be changed with it, or the
    // hand-worked temperatures no longer end at the outside air's.
    return Opaca({{0.02f, 0.5f, 18}, {0.25f, 0.5f, 25}, {0.05f, 0.04f, 3}}, 8, 25, 1.955f);
}

// Insulation inside a wall that stops the vapour: layer 1's face condenses.
StrutturaEdiliziaTipo MuroCondensa()
{
    // R = 0.125 + 0.10/0.04 + 0.20/2 + 0.04 = 2.765. The first layer takes nearly all of the
    // temperature drop and the second, with permeability 1.9 against 150, nearly all of the vapour
    // pressure drop, so the face between them is cold while the vapour pressure there is still
    // almost the room's.
    return Opaca({{0.10f, 0.04f, 150}, {0.20f, 2, 1.9f}}, 8, 25, 2.765f);
}

class ProvaTabelle : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        // Comma for decimals and point for thousands, set here so that expected texts such as
        // "20,0" and "1.169" do not depend on the machine's locale.
        Separatori() = {QLatin1Char(','), QLatin1Char('.')};
    }
    // The expected numbers rest on these defaults. In winter they must give 20 °C at 50% inside
    // and -5 °C at 90% outside, since the tests compare the check made with imp to a profile
    // calculated from those four values.
    ImpostazioniUtente imp = ImpostazioniPredefinite();

    template <typename F>
    void costruisci(F&& f)
    {
        Costruisci(imp, QString(), std::forward<F>(f));
    }
    // Matches a part of a paragraph. Where a test calls Paragrafi().contains instead, the list
    // compares whole paragraphs, so the text must be complete there.
    static bool contiene(const QString& testo)
    {
        for (const QString& p : Paragrafi())
            if (p.contains(testo))
                return true;
        return false;
    }
};

void Attesi(const std::vector<float>& valori, const std::vector<double>& attesi, double tolleranza, const char* nome)
{
    // A different size would make the loop read past the end of valori. The assertion returns from
    // this helper only; the calling test goes on with its next line.
    ASSERT_EQ(valori.size(), attesi.size()) << nome;
    for (size_t k = 0; k < attesi.size(); ++k)
        EXPECT_NEAR(valori[k], attesi[k], tolleranza) << nome << "[" << k << "]";
}

TEST_F(ProvaTabelle, ProfiloDelMuroCalcolatoAMano)
{
    const ProfiloGlaser p = CalcolaProfiloGlaser(MuroAMano(), 20, -5, 50, 90);
    // n is one more than the number of layers: three layers have four faces.
    ASSERT_EQ(p.n, 4);
    // Index 0 is the inside air, 1 the inner face, k + 1 the outer face of layer k, and 5 the
    // outside air. The flux is 25 / 1.955 = 12.788 W/m², so T[1] = 20 - 12.788 × 0.125 = 18.4015
    // and T[2] = 18.4015 - 12.788 × 0.04 = 17.890.
    Attesi(p.T, {20, 18.4015, 17.890, 11.496, -4.489, -5, -5}, 1e-4, "T");
    // With a tolerance of 0 the saturation pressures must be equal to these whole numbers.
    Attesi(p.Ps, {2338, 2117, 2050, 1357, 420, 402, 402}, 0, "Ps");
    // The ends are 50% of 2338 = 1169 and 90% of 402 = 361.8. The layers' vapour resistances,
    // thickness over permeability, are 1.111e9, 1e10 and 1.667e10, which is 4%, 36% and 60% of the
    // sum. Of the 807.2 Pa between the ends, layer 1 takes 32.288, leaving 1136.712, and layer 2
    // takes 290.592, leaving 846.12.
    Attesi(p.Pv, {1169, 1169, 1136.712, 846.12, 361.8, 361.8, 361.8}, 2e-3, "Pv");

    const VerificaIgrometrica v = CalcolaVerificaIgrometrica(MuroAMano(), imp);
    EXPECT_TRUE(v.verdetto);
    EXPECT_FALSE(v.condensa_interstiziale);
    // The smallest gap is at the wall's outer face: 420 - 361.8 = 58.2. The outside air itself,
    // with 402 - 361.8 = 40.2, is not among the points compared.
    EXPECT_EQ(FormatNumero(v.margine, QStringLiteral("###,###,##0")), QStringLiteral("58"));
    EXPECT_TRUE(v.superficie_asciutta);
    // At the inner face: 2117 - 1169.
    EXPECT_FLOAT_EQ(v.margine_superficie, 948);
}

TEST_F(ProvaTabelle, StratoSenzaResistenzaETipoSenzaR)
{
    // A layer with neither λ nor C passes its inner temperature on.
    StrutturaEdiliziaTipo t = MuroAMano();
    // R stays at 1.955, so the flux is unchanged and only this layer's own drop disappears.
    t.Strati[2].DatiMateriale.conducibilita = 0;
    const ProfiloGlaser p = CalcolaProfiloGlaser(t, 20, -5, 50, 90);
    EXPECT_FLOAT_EQ(p.T[3], p.T[2]);

    // R not above 0: no profile, no division.
    for (float R : {0.0f, -1.0f}) {
        t.resistenza_termica = R;
        EXPECT_EQ(CalcolaProfiloGlaser(t, 20, -5, 50, 90).n, 0);
        // Here a false verdetto means that nothing could be judged, not that condensation was
        // found.
        EXPECT_FALSE(CalcolaVerificaIgrometrica(t, imp).verdetto);
    }
}

TEST_F(ProvaTabelle, SlotDopoUnoVuotoFuoriDalProfilo)
{
    // A filled slot after an empty one is no layer of the profile, but its
    // vapour resistance counts.
    StrutturaEdiliziaTipo t = MuroAMano();
    // The filled material moves to slot 5 and slots 3 and 4 get thickness 0. Slot 3 keeps its
    // material marked in use, so it is the missing thickness that ends the run of layers.
    t.Strati[5] = t.Strati[3];
    t.Strati[3].spessore = 0;
    t.Strati[4].spessore = 0;
    const ProfiloGlaser p = CalcolaProfiloGlaser(t, 20, -5, 50, 90);
    // Two layers remain in the profile, hence three faces.
    EXPECT_EQ(p.n, 3);
    EXPECT_NEAR(p.SommaRv, p.RvSlot[1] + p.RvSlot[2] + p.RvSlot[5], 1e3);
    // The sum of vapour resistances is the one of the full wall, so after two layers the pressure
    // has fallen by only 40% of 807.2 Pa, to about 846. It therefore does not reach the outside
    // value at the last face, as it would if slot 5 were ignored.
    EXPECT_GT(p.Pv[3], p.Pv[5] + 1);
}

TEST_F(ProvaTabelle, CondizioniEVerdettoSenzaCondensa)
{
    costruisci([&] { StampaVerificaIgrometrica(Report(), MuroAMano(), imp); });
    // TabellaStampa holds the table as one string: first the column formats, then the rows, with
    // "|" between cells and "¶" at the end of a row.
    const QString tabella = StatoReport().TabellaStampa;
    EXPECT_TRUE(tabella.startsWith(QStringLiteral("^1600|^1200|^1200|^1200|^1200¶")));
    EXPECT_TRUE(tabella.contains(QStringLiteral("INVERNALE|20,0|1.169|-5,0|362¶"))) << tabella.toStdString();
    // Both sides are at 20 °C, where saturation is 2338 Pa: 1.870 is 80% of it and 1.637 is 70%.
    EXPECT_TRUE(tabella.contains(QStringLiteral("ESTIVA|20,0|1.870|20,0|1.637¶"))) << tabella.toStdString();
    EXPECT_TRUE(RigaCon(QStringLiteral("CONDIZIONE")).has_value());
    EXPECT_TRUE(contiene(QStringLiteral("La struttura non è soggetta a fenomeni di condensa interstiziale. La "
                                        "differenza minima di pressione tra quella di saturazione e quella reale è "
                                        "pari a ΔP [Pa]: 58")));
    EXPECT_TRUE(contiene(QStringLiteral("condensa superficiale. La differenza minima di pressione tra quella di "
                                        "saturazione e quella reale è pari a ΔP [Pa]: 948")));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Pe\tPressione parziale esterna")));
    // The sub-heading in the second emphasis, the margin in bold.
    bool enfasi = false, grassetto = false;
    // Emphasis and bold belong to the single runs of a paragraph, which the joined texts of
    // Paragrafi do not show, so the blocks are walked run by run. The two flags only ever turn
    // true: one matching run is enough.
    for (const BloccoReport& b : VSPrinter1().Flusso())
        for (const SpezzoneReport& s : b.spezzoni) {
            enfasi |= s.testo == QLatin1String("CONDIZIONI AL CONTORNO") && s.carattere.enfasi;
            grassetto |= s.testo == QLatin1String("58") && s.carattere.grassetto;
        }
    EXPECT_TRUE(enfasi);
    EXPECT_TRUE(grassetto);
    // The printer's state after the build is part of what is checked: bold on and all table
    // borders set, which a section printed afterwards would start from.
    EXPECT_TRUE(VSPrinter1().Carattere.grassetto);
    EXPECT_EQ(VSPrinter1().BordoTabella, BordoTutti);
}

TEST_F(ProvaTabelle, PianoDiCondensaAlPrimoStrato)
{
    const VerificaIgrometrica v = CalcolaVerificaIgrometrica(MuroCondensa(), imp);
    ASSERT_TRUE(v.condensa_interstiziale);
    // Index 2 is the outer face of layer 1. The flux is 25 / 2.765 = 9.042 W/m², so the face is at
    // 20 - 9.042 × 2.625 = -3.73 °C, while the vapour pressure has lost only about 5 of its 1169
    // Pa: 1163.92 is far above the 447 Pa of saturation.
    EXPECT_EQ(v.inverno.Ps[2], 447);
    EXPECT_NEAR(v.inverno.Pv[2], 1163.92, 0.01);
    // condensa and piano count by layer, the pressure arrays by face, so layer 1 here is index 2
    // above.
    EXPECT_TRUE(v.condensa[1]);
    EXPECT_EQ(v.piano, 1);
    EXPECT_FLOAT_EQ(v.t, 15.552e6f);
    EXPECT_NEAR(v.g, 12.123, 0.002);
    // What can evaporate in summer is less than what condensed in winter, and so rievapora must be
    // false.
    EXPECT_LT(v.ev, v.g);
    EXPECT_FALSE(v.rievapora);

    costruisci([&] { StampaVerificaIgrometrica(Report(), MuroCondensa(), imp); });
    // The text is matched up to the second decimal of 12.123.
    EXPECT_TRUE(contiene(QStringLiteral("La struttura è soggetta a fenomeni di condensa, la quantità di condensato è "
                                        "pari a 12,12")));
    EXPECT_TRUE(contiene(QStringLiteral(" [kg/m²], tale quantità non può rievaporare durante la stagione estiva. ")));
    // These words belong to the verdict without condensation; the two verdicts must exclude each
    // other.
    EXPECT_FALSE(contiene(QStringLiteral("condensa interstiziale")));
}

TEST_F(ProvaTabelle, NessunVerdettoSenzaDatiDiVapore)
{
    StrutturaEdiliziaTipo senzaVapore = MuroAMano();
    senzaVapore.Strati[2].DatiMateriale.permeabilita1 = 0;
    StrutturaEdiliziaTipo senzaR = MuroAMano();
    senzaR.resistenza_termica = 0;
    // One type lacks a layer's permeability, the other the total resistance. Either gap suppresses
    // the verdict, but the boundary conditions and the legend are still printed.
    for (const StrutturaEdiliziaTipo& t : {senzaVapore, senzaR}) {
        costruisci([&] { StampaVerificaIgrometrica(Report(), t, imp); });
        // Both verdict sentences begin with these words, so one search rules out the two of them.
        EXPECT_FALSE(contiene(QStringLiteral("La struttura")));
        EXPECT_TRUE(StatoReport().TabellaStampa.contains(QStringLiteral("INVERNALE|20,0|1.169|-5,0|362¶")));
        EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Legenda")));
    }
}

TEST_F(ProvaTabelle, DieciRigheDiNoveCelle)
{
    // Between them the four layers cover the ways a resistance is found: 0.2 / 0.5 = 0.4 from the
    // conductivity, 1 / 5 = 0.2 from the conductance, 0.1 / 0.25 = 0.4 when both are given, and a
    // blank cell when neither is.
    StrutturaEdiliziaTipo t = Opaca({{0.2f, 0.5f, 20}, {0.03f, 0, 187.52f}, {0.1f, 0.25f, 10}, {0.05f, 0, 5}}, 8,
                                    25, 1.5f);
    t.Strati[2].DatiMateriale.conduttanza = 5;    // by conductance
    t.Strati[3].DatiMateriale.conduttanza = 4;    // both: the conductivity's form
    t.Strati[12] = t.Strati[1];                    // past slot 10: not printed
    costruisci([&] { StampaCaratteristicheComponente(Report(), t, 3, imp); });

    std::vector<QStringList> righe;
    // The search goes past 10 on purpose: a printed slot 12 would add an eleventh row and fail the
    // count. The condition of nine cells leaves out rows of other tables that begin with the same
    // number.
    for (int k = 1; k <= 12; ++k)
        if (const auto r = RigaCon(QString::number(k)); r && r->celle.size() == 9)
            righe.push_back(r->celle);
    ASSERT_EQ(righe.size(), 10u);
    // Row 3 leaves the conductance blank although it is set to 4, because the conductivity wins.
    // Row 5 stands for an empty slot: its number is printed and the other eight cells are blank.
    const QStringList attese[] = {
        {"1", "Materiale 1", "0,200", "0,500", "", "1.000,0", "20,000", "20,000", "0,400"},
        {"2", "Materiale 2", "0,030", "", "5,000", "1.000,0", "187,520", "187,520", "0,200"},
        {"3", "Materiale 3", "0,100", "0,250", "", "1.000,0", "10,000", "10,000", "0,400"},
        {"4", "Materiale 4", "0,050", "", "", "1.000,0", "5,000", "5,000", ""},
        {"5", "", "", "", "", "", "", "", ""},
    };
    for (size_t k = 0; k < std::size(attese); ++k)
        EXPECT_EQ(righe[k], attese[k]) << k;
    EXPECT_EQ(righe[9].front(), QStringLiteral("10"));
    EXPECT_EQ(Valore(QStringLiteral("CODICE STRUTTURA")), QStringLiteral("S3"));
    // Category and description share one cell, separated by a line break, both without their
    // padding.
    EXPECT_EQ(Valore(QStringLiteral("TIPO DI STRUTTURA")), QStringLiteral("Pareti esterne\r\nMuro di prova"));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("λ\tConduttività termica del materiale")));
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("δa ·10¹²\tPermeabilità al vapore nell'intervallo di umidità "
                                                    "relativa 0÷50%")));
    // The check and the diagram follow, each on its page.
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 3);
    // TestiPagina counts pages from 0, so 1 and 2 are the second and third page.
    EXPECT_TRUE(TestiPagina(1).contains(QStringLiteral("VERIFICA IGROMETRICA")));
    EXPECT_TRUE(TestiPagina(2).contains(QStringLiteral("Diagramma di Glaser")));
}

TEST_F(ProvaTabelle, PaginaDelDiagramma)
{
    // Rv = 0.3 / 20e-12 = 1.5e10.
    StrutturaEdiliziaTipo t = Opaca({{0.3f, 0.5f, 20}, {0.05f, 0.04f, 3}}, 8, 25, 1.895f);
    // Ninety characters, to show that the diagram's layer table cuts a description at 80.
    t.Strati[1].DatiMateriale.descrizione = QString(90, QLatin1Char('x'));
    costruisci([&] { StampaDiagrammaGlaser(Report(), t, 7, imp); });
    const QStringList p = Paragrafi();
    EXPECT_TRUE(p.contains(QStringLiteral("Struttura edilizia di progetto codice: S7")));
    EXPECT_TRUE(p.contains(QStringLiteral("Umidità relativa interna: 50%")));
    EXPECT_TRUE(p.contains(QStringLiteral("Temperatura esterna [°C]: -5,0")));
    EXPECT_TRUE(p.contains(QStringLiteral("Descrizione: Muro di prova")));
    const auto strato = RigaCon(QStringLiteral("1"));
    ASSERT_TRUE(strato.has_value());
    EXPECT_EQ(strato->celle[1], QString(80, QLatin1Char('x')));
    // The resistance is written with a fixed power of ten: 1.5e10 becomes 15,0 x 10^9.
    EXPECT_EQ(strato->celle[2], QStringLiteral("15,0 x 10^9"));
    EXPECT_EQ(Valore(QString()), QStringLiteral("Aria interna"));
    // The outside air closes the table, in a row with no layer number and no values.
    EXPECT_TRUE(StatoReport().TabellaStampa.endsWith(QStringLiteral("|Aria esterna|||¶")));
    bool disegno = false;
    for (const OperazioneReport& o : VSPrinter1().Pagine().front().operazioni)
        disegno |= o.tipo == OperazioneReport::Tipo::Disegno;
    EXPECT_TRUE(disegno);
    EXPECT_TRUE(TestiPagina(0).contains(QStringLiteral("Pres. di vapore")));
}

// The page's drawing stays inside its frame and the printable width whatever
// the layers hold: a layer that runs past them ends at their edge and the
// layers past it are neither drawn nor numbered (a layer of 1000 m, a total
// thickness far below the layers'); layers that fit are drawn and numbered
// as they are.
TEST_F(ProvaTabelle, LaSezioneDelDiagrammaStaNellaSuaCornice)
{
    // The printable width in mm, which the page's A4 leaves below the frame's 190.
    const double destra =
        (VSPrinter1().PageWidth() - VSPrinter1().MarginLeft - VSPrinter1().MarginRight) * 2.54 / 144;
    // The document measures in twips, 1440 to the inch, so twips × 2.54 / 144 gives millimetres.
    // The width must be below the frame's 190, otherwise the frame and not the page would be the
    // limit and the expected middles worked out from destra would not hold.
    ASSERT_GT(destra, 144);
    ASSERT_LT(destra, 190);
    struct Caso {
        const char* nome;
        std::vector<DatiStrato> strati;
        float totale;
        std::vector<double> numeri; // the x of each layer's number, mm
    };
    // The section starts at 50 mm and is 80 mm wide for the stated total. With 0.35 m, layer 1 is
    // 0.3 / 0.35 × 80 = 480/7 mm wide and its middle lies at 50 + 240/7. The layer of 1000 m
    // starts at 50 + 480/7 and is cut at destra. With a negative total the first layer runs
    // leftwards and is cut at 0, so its middle is 25.
    const Caso casi[] = {
        {"as thick as its layers", {{0.3f, 0.5f, 20}, {0.05f, 0.04f, 3}}, 0.35f, {50 + 240 / 7.0, 130 - 40 / 7.0}},
        {"a layer of 1000 m", {{0.3f, 0.5f, 20}, {1000, 0.04f, 3}, {0.05f, 0.04f, 3}}, 0.35f,
         {50 + 240 / 7.0, (50 + 480 / 7.0 + destra) / 2}},
        {"a total of 10 µm", {{0.3f, 0.5f, 20}, {0.05f, 0.04f, 3}}, 1e-5f, {(50 + destra) / 2}},
        {"a negative total", {{0.3f, 0.5f, 20}, {0.05f, 0.04f, 3}}, -0.35f, {25}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        StrutturaEdiliziaTipo t = Opaca(k.strati, 8, 25, 2);
        // Replaces the sum Opaca made of the layers, so that total and layers can contradict each
        // other.
        t.spessore_totale = k.totale;
        costruisci([&] { StampaDiagrammaGlaser(Report(), t, 1, imp); });
        const DocumentoReport& d = VSPrinter1();
        const PaginaReport& pagina = d.Pagine().front();
        // Points into the current page's operations, so it is valid only until the next build
        // replaces the document.
        const OperazioneReport* disegno = nullptr;
        for (const OperazioneReport& o : pagina.operazioni)
            if (o.tipo == OperazioneReport::Tipo::Disegno)
                disegno = &o;
        ASSERT_NE(disegno, nullptr);
        // Inside the printable width, pens included.
        const QRectF cornice(-10, -10, TwipsDaMm(destra) + 20, disegno->disegno.area.height() + 20);
        EXPECT_TRUE(cornice.contains(disegno->disegno.registrazione->boundingRect()))
            << disegno->disegno.registrazione->boundingRect().width();
        // The numbers under the section (6 points, at 116 mm), each in the
        // middle of what shows of its layer.
        std::vector<double> numeri;
        // The numbers are recognised by font size and by a band of 4 mm below the section, since
        // other texts of the page are in the same list. Moving them or changing their size in the
        // drawing means changing this filter too.
        for (const OperazioneReport& o : pagina.operazioni)
            if (o.tipo == OperazioneReport::Tipo::Testo && o.carattere.punti == 6
                && o.origine.y() > d.MarginTop + TwipsDaMm(116) && o.origine.y() < d.MarginTop + TwipsDaMm(120))
                numeri.push_back((o.origine.x() - d.MarginLeft) * 2.54 / 144);
        // The count also proves that layers beyond the edge get no number.
        ASSERT_EQ(numeri.size(), k.numeri.size());
        for (size_t i = 0; i < numeri.size(); ++i)
            EXPECT_NEAR(numeri[i], k.numeri[i], 0.05) << i;
    }
}

TEST_F(ProvaTabelle, LineeDelDiagramma)
{
    // Widths in millimetres by slot; index 0 is unused and the slots not named are 0.
    const std::array<double, 11> larghezze{0, 40, 40};
    struct Caso {
        const char* nome;
        StrutturaEdiliziaTipo tipo;
        CondizioniProfilo c;
        size_t segmenti;
    };
    StrutturaEdiliziaTipo senzaR = Opaca({{0.1f, 0.5f, 20}, {0.1f, 0.5f, 20}}, 8, 25, 0);
    // "piatto" has the same temperature on both sides and 100% humidity, so saturation and vapour
    // pressure are equal everywhere and the vertical scale has no range. "senza R" has no profile
    // and therefore no lines.
    const Caso casi[] = {
        {"muro", Opaca({{0.1f, 0.5f, 20}, {0.1f, 0.5f, 20}}, 8, 25, 0.565f), {20, -5, 50, 90}, 6},
        {"piatto", Opaca({{0.1f, 0.5f, 20}, {0.1f, 0.5f, 20}}, 8, 25, 0.565f), {10, 10, 100, 100}, 6},
        {"senza R", senzaR, {20, -5, 50, 90}, 0},
    };
    for (const Caso& k : casi) {
        const ProfiloGlaser p = CalcolaProfiloGlaser(k.tipo, k.c.ti, k.c.te, k.c.umidita_interna,
                                                     k.c.umidita_esterna);
        const LineeDiagrammaGlaser l = LineeGlaser(p, larghezze);
        ASSERT_EQ(l.saturazione.size(), k.segmenti) << k.nome;
        ASSERT_EQ(l.vapore.size(), k.segmenti) << k.nome;
        // There is no first or last segment to look at in an empty list.
        if (k.segmenti == 0)
            continue;
        // The two layers end at 50 + 40 + 40 = 130, and the line continues for 10 more into the
        // outside air.
        EXPECT_EQ(l.saturazione.back().x2(), 140) << k.nome;
        // With no range to scale by, the lines must lie on the base line at 115 instead of
        // dividing by zero.
        if (l.pmax == l.pmin) {
            for (const auto& linea : {l.saturazione, l.vapore})
                for (const QLineF& s : linea) {
                    EXPECT_EQ(s.y1(), 115) << k.nome;
                    EXPECT_EQ(s.y2(), 115) << k.nome;
                }
        } else {
            // y grows downwards: 35 is the highest pressure, the saturation of the warm inside
            // air, and 115 the lowest, the vapour pressure outside.
            EXPECT_DOUBLE_EQ(l.saturazione.front().y1(), 35) << k.nome;
            EXPECT_DOUBLE_EQ(l.vapore.back().y2(), 115) << k.nome;
        }
    }
}

TEST_F(ProvaTabelle, CatalogoInOrdineDiSlot)
{
    Progetto& p = ProgettoCorrente();
    // Slot 4 is filled before slot 2, so the order of the pages can only come from the slot
    // numbers.
    p.StruttureEdilizieTipo[4] = MuroAMano();
    StrutturaEdiliziaTipo vetro;
    vetro.in_uso = QStringLiteral("S");
    vetro.tipos = QStringLiteral("V");
    vetro.trasmittanza = 2.5f;
    vetro.adduttanza_interna = 8;
    vetro.adduttanza_esterna = 25;
    // With nserr at 1 and two windows filled in, the type is expected in the row for double
    // windows, and the single window's row stays blank.
    vetro.nserr = 1;
    for (int w = 1; w <= 2; ++w) {
        vetro.Serramenti[size_t(w)].n_vetri = 2;
        vetro.Serramenti[size_t(w)].spessore_vetro = 0.004f;
        vetro.Serramenti[size_t(w)].trasm_vetro = 1;
        vetro.Serramenti[size_t(w)].res_inter = 0.1f;
        vetro.Serramenti[size_t(w)].trasm_telaio = 2;
    }
    p.StruttureEdilizieTipo[2] = vetro;
    StrutturaEdiliziaTipo altro = vetro;
    // Neither opaque nor glazed: the catalogue still gives the slot a page but prints no table on
    // it.
    altro.tipos = QStringLiteral("X");
    p.StruttureEdilizieTipo[9] = altro;
    costruisci([&] { StampaTabelleDM1993(Report(), p, imp); });

    // Slot 2 on page 1, slot 4 on 2 to 4, slot 9's page empty.
    ASSERT_EQ(VSPrinter1().NumeroPagine(), 6);
    EXPECT_EQ(Valore(QStringLiteral("CODICE COMPONENTE")), QStringLiteral("S2"));
    EXPECT_EQ(Valore(QStringLiteral("CODICE STRUTTURA")), QStringLiteral("S4"));
    // Ug = 1 / (1/8 + 1/25 + 2 × 0.004 + 0.1).
    const auto doppio = RigaCon(QStringLiteral("DOPPIO SERRAMENTO E/O COMBINATO"));
    ASSERT_TRUE(doppio.has_value());
    EXPECT_EQ(doppio->celle[4], FormatNumero(1 / (0.125 + 0.04 + 0.008 + 0.1), QStringLiteral("#0.000")));
    // This is the type's own transmittance as stored, not one worked out from the windows.
    EXPECT_EQ(doppio->celle[7], QStringLiteral("2,500"));
    EXPECT_EQ(Valore(QStringLiteral("SERRAMENTO SINGOLO")), QString());
    // Slot 9's page: the footer only.
    EXPECT_FALSE(TestiPagina(5).join(QString()).contains(QStringLiteral("CARATTERISTICHE")));
    EXPECT_LT(TestiPagina(5).size(), 4);
    EXPECT_EQ(VSPrinter1().TitoloDocumento, QStringLiteral("Tabelle del DM 13.12.1993"));
}

TEST_F(ProvaTabelle, ProgettoDiProvaInPdf)
{
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // Beside the fixture's types, the hand-worked wall in a free slot.
    ASSERT_FALSE(InUso(ProgettoCorrente().StruttureEdilizieTipo[150].in_uso));
    // This wall guarantees that the PDF holds a verdict without condensation and the code S150,
    // both searched for below.
    ProgettoCorrente().StruttureEdilizieTipo[150] = MuroAMano();
    costruisci([&] { StampaTabelleDM1993(Report(), ProgettoCorrente(), imp); });
    ASSERT_GT(VSPrinter1().NumeroPagine(), 2);
    // The folder and the PDF in it are deleted when the test ends; the environment variable names
    // a path for a copy to look at. QFile::copy does not overwrite, so an earlier copy has to be
    // removed first.
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("tabelle.pdf"));
    ASSERT_TRUE(ScriviPdfReport(VSPrinter1(), pdf, QStringLiteral("Tabelle"), QString(), QString()));
    if (qEnvironmentVariableIsSet("CALDAVIA_PDF_TABELLE"))
        QFile::copy(pdf, qEnvironmentVariable("CALDAVIA_PDF_TABELLE"));
    // Skipped only at this point, so that building and writing the PDF are tested even where the
    // tool is not installed.
    if (!Disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext missing";
    // The "-" makes pdftotext write to its standard output, which Esegui returns.
    const QString testo = Esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("VERIFICA IGROMETRICA")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Diagramma di Glaser")));
    EXPECT_TRUE(testo.contains(QStringLiteral("CARATTERISTICHE TERMICHE DEI COMPONENTI")));
    EXPECT_TRUE(testo.contains(QStringLiteral("fenomeni di condensa interstiziale")));
    EXPECT_TRUE(testo.contains(QStringLiteral("S150")));
}

} // namespace CALDAVIA_ID_SORGENTE
