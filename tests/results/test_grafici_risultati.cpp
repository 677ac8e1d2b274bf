/*
 * Turns calculation results held in the project into chart objects and checks their slices,
 * series, labels and colours without drawing anything. Each test fills the shared project, calls
 * MostraGrafici_falvena or MostraGrafici on its own GraficiRisultati and reads the charts back.
 * The two sets are linked: the coefficients per structure computed by the first are what the
 * second plots, so the first must run before it where they matter. The number after the project
 * chooses colours (1) or black hatching (0).
 */
#include "core/DocumentoProgetto.h"
#include "results/GraficiRisultati.h"

#include "ambiente_prova.h"
#include "core/StatoApplicazione.h"

#include <gtest/gtest.h>
#include <limits>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

class Grafici : public ::testing::Test {
protected:
    void SetUp() override { prova::AmbienteNuovo(); }

    // The transmittance belongs to the type and not to the structure, so structures of one type
    // share it and the last call wins. A type number outside the table is still stored in the
    // structure, but the table is not touched.
    void Struttura(int s, int tipo, float u, float area, int adiacenza = AdiacenzaEsterno, const char* esp = "N ")
    {
        StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
        st.in_uso = QStringLiteral("S");
        st.struttura_tipo = int16_t(tipo);
        st.superficie = area;
        st.adiacenza = int16_t(adiacenza);
        st.esposizione = QString::fromLatin1(esp);
        if (SlotValido(tipo, MaxStruttureTipo))
            p.StruttureEdilizieTipo[size_t(tipo)].trasmittanza = u;
    }
    void Locale(int s, const char* descrizione, float ql)
    {
        p.Locali[size_t(s)].in_uso = QStringLiteral("S");
        p.Locali[size_t(s)].descrizione = QString::fromLatin1(descrizione);
        p.Ql_risc[size_t(s)] = ql;
    }

    Progetto& p = ProgettoCorrente();
    GraficiRisultati g;
};

// Collects the slice values so that a whole pie is compared at once, number of slices and order
// included.
std::vector<double> Valori(const Grafico& g)
{
    std::vector<double> v;
    for (const FettaGrafico& f : g.Fette())
        v.push_back(f.valore);
    return v;
}

TEST_F(Grafici, QuoteDelleDispersioniSullaSommaDelleFette)
{
    struct Caso {
        float qt, qg, qv, qu, qa;
        std::vector<double> quote;
        const char* legenda;
    };
    // Shares are taken on the sum of the slices and rounded to one decimal: 600 + 100 + 300 = 1000
    // gives 60, 10 and 30, while a further 200 makes 100 / 1200 = 8.3. A part equal to zero gets
    // no slice.
    const Caso casi[] = {
        {600, 100, 300, 0, 0, {60, 10, 30}, "Qt\t60,0%"},
        {600, 100, 300, 0, 200, {50, 8.3, 25, 16.7}, "Qt\t50,0%"},
        // One part positive, one negative: the positive one alone.
        {500, 0, -200, 0, 0, {100}, "Qt\t100,0%"},
    };
    for (const Caso& c : casi) {
        p.Qt_risc_tot = c.qt;
        p.Qg_risc_tot = c.qg;
        p.Qv_risc_tot = c.qv;
        p.Qut_risc_tot = c.qu;
        p.Qa_risc_tot = c.qa;
        g.MostraGrafici_falvena(p, 1);
        const Grafico& torta = g.FWGraphPie1_falvena;
        EXPECT_EQ(torta.Titolo(), QStringLiteral("Dispersioni per trasmissione e ventilazione [%]"));
        EXPECT_EQ(Valori(torta), c.quote);
        EXPECT_EQ(torta.Fette()[0].legenda, QString::fromUtf8(c.legenda));
        EXPECT_EQ(torta.Fette()[0].colore, RGBColore(255, 0, 0));
        EXPECT_TRUE(torta.Legenda());
    }
    // The checks after the loop see the pie of the last case, the one with a single slice.
    EXPECT_EQ(g.FWGraphPie1_falvena.Fette()[0].retino, -1);
    EXPECT_EQ(g.FWGraphPie1_falvena.Sfondo(), SfondoGrafici);
    EXPECT_EQ(g.FWGraphPie1_falvena.Fette().size(), 1u);

    // The other three parts are still zero from the last case, so the total is 900 and Qv is 300 /
    // 900 = 33.3. Without colour the slice is black with a hatch and the background white.
    p.Qt_risc_tot = 600;
    p.Qv_risc_tot = 300;
    g.MostraGrafici_falvena(p, 0);
    const Grafico& retini = g.FWGraphPie1_falvena;
    ASSERT_EQ(retini.Fette().size(), 2u);
    EXPECT_EQ(retini.Fette()[1].legenda, QStringLiteral("Qv\t33,3%"));
    EXPECT_EQ(retini.Fette()[1].colore, 0);
    EXPECT_EQ(retini.Fette()[1].retino, 5);
    EXPECT_EQ(retini.Sfondo(), RGBColore(255, 255, 255));

    // Two parts, neither above 0: nothing to draw.
    p.Qt_risc_tot = -600;
    p.Qv_risc_tot = -300;
    g.MostraGrafici_falvena(p, 1);
    EXPECT_TRUE(g.FWGraphPie1_falvena.NonRappresentabile());
}

TEST_F(Grafici, UnProgettoVuotoNonHaGrafici)
{
    g.MostraGrafici_falvena(p, 1);
    for (const QString& nome : GraficiRisultati::NomiFalvena())
        EXPECT_TRUE(g.PerNome(nome)->NonRappresentabile()) << nome.toStdString();
    // One room alone is not enough for a bar chart. A second one makes it drawable even with a
    // load of 0 W, and it keeps its bar. The blanks around the description are trimmed for the
    // label.
    Locale(4, " Cucina ", 1200);
    g.MostraGrafici_falvena(p, 1);
    EXPECT_TRUE(g.FWGraphBar1_falvena.NonRappresentabile());
    Locale(9, "Bagno", 0);
    g.MostraGrafici_falvena(p, 1);
    const Grafico& locali = g.FWGraphBar1_falvena;
    EXPECT_EQ(locali.Titolo(), QStringLiteral("Dispersioni dei singoli locali [W]"));
    EXPECT_EQ(locali.Etichette(), (std::vector<QString>{QStringLiteral("Cucina"), QStringLiteral("Bagno")}));
    EXPECT_EQ(locali.Serie()[0].valori, (std::vector<double>{1200, 0}));
    EXPECT_EQ(locali.AreaGrafico(), RGBColore(152, 231, 187));
}

TEST_F(Grafici, CoefficientiPerTipoNellArrayDellaFinestra)
{
    // Type 12 adds up to 0.5 x 10 + 0.5 x 20 = 15 and type 3 to 2 x 5 = 10; the bars follow the
    // type number, so S3 comes first. Structure 4 is against the ground and structure 5 has an
    // unusable type, so both are left out with a coefficient of 0.
    Struttura(1, 12, 0.5f, 10);
    Struttura(2, 12, 0.5f, 20);
    Struttura(3, 3, 2, 5);
    Struttura(4, 5, 1, 30, AdiacenzaTerreno);
    Struttura(5, 250, 1, 30);
    // A value that the charts must neither read nor overwrite: slot 4 of the window's own array
    // stays 0 while this one stays 77.
    p.H_struttura[4] = 77;
    g.MostraGrafici_falvena(p, 1);
    const Grafico& tipi = g.FWGraphBar6;
    EXPECT_EQ(tipi.Etichette(), (std::vector<QString>{QStringLiteral("S3"), QStringLiteral("S12")}));
    EXPECT_EQ(tipi.Serie()[0].valori, (std::vector<double>{10, 15}));
    EXPECT_EQ(tipi.Asse(), AsseEtichetteVerticali);
    EXPECT_EQ(tipi.AreaGrafico(), RGBColore(158, 200, 224));
    EXPECT_EQ(g.UxA()[4], 0);
    EXPECT_EQ(g.UxA()[5], 0);
    // The engine's coefficients are the engine's.
    EXPECT_EQ(p.H_struttura[4], 77);

    // The certification set reads the window's array.
    g.MostraGrafici(p, 1, QStringLiteral("MJ"), DocumentoCorrente().Selezioni.UnitaIndiceEP);
    EXPECT_EQ(g.FWGraphBar1.Serie()[0].valori, (std::vector<double>{10, 15}));
    EXPECT_EQ(g.FWGraphBar2.Etichette(), (std::vector<QString>{"1", "2", "3"}));
    // All three counted structures face north, so the first exposure holds 5 + 10 + 10 = 25.
    EXPECT_EQ(g.FWGraphBar3.Serie()[0].valori[0], 25);
    EXPECT_EQ(g.FWGraphBar3.Punti(), 9);

    // With structure 3 gone only type 12 is left, and a single bar is not drawn.
    p.StruttureDisperdenti[3] = {};
    g.MostraGrafici_falvena(p, 1);
    EXPECT_TRUE(g.FWGraphBar6.NonRappresentabile());
}

TEST_F(Grafici, TemperatureDelleZoneInUso)
{
    // Slot 2 is left unused, so series numbers and slot numbers drift apart: the legends must
    // carry the slot, 1, 3 and 4, and not the position.
    const float temperature[] = {20, 20, 18};
    const int slot[] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        p.ZoneTermiche[size_t(slot[i])].in_uso = QStringLiteral("S");
        p.ZoneTermiche[size_t(slot[i])].temperatura_interna = temperature[i];
    }
    // Months count from 1 in the project and from 0 in the series, so October is 10 here and 9 in
    // the checks.
    p.DatiGenerali.DatiClimatici.temperature_esterne[10] = 14;
    g.MostraGrafici(p, 1, QStringLiteral("MJ"), DocumentoCorrente().Selezioni.UnitaIndiceEP);
    const Grafico& t = g.FWGraphBar4;
    ASSERT_EQ(t.Serie().size(), 4u);
    EXPECT_EQ(t.Stile(), StileLinee);
    EXPECT_EQ(t.Serie()[0].legenda, QStringLiteral("Te"));
    EXPECT_EQ(t.Serie()[0].valori[9], 14);
    // With three zones the red fades by a third of 255 each time: 0, 85, 170 in green and blue.
    const int32_t colori[] = {RGBColore(255, 0, 0), RGBColore(255, 85, 85), RGBColore(255, 170, 170)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Serie()[size_t(i + 1)].colore, colori[i]);
        EXPECT_EQ(t.Serie()[size_t(i + 1)].legenda, QStringLiteral("T zona %1").arg(slot[i]));
        EXPECT_EQ(t.Serie()[size_t(i + 1)].valori[5], temperature[i]);
    }
    EXPECT_EQ(t.Etichette()[9], QStringLiteral("ott"));
    g.MostraGrafici(p, 0, QStringLiteral("MJ"), DocumentoCorrente().Selezioni.UnitaIndiceEP);
    EXPECT_EQ(g.FWGraphBar4.Serie()[3].retino, 3);
}

TEST_F(Grafici, VerificheEFabbisogni)
{
    // Values exactly at the limit do not pass: both charts show red. Raising the efficiency to
    // 0.81 is enough to turn its bar green.
    p.etag = p.etag_lim = 0.8f;
    p.EPi = p.EPi_lim = 60;
    DocumentoCorrente().Selezioni.UnitaIndiceEP = QStringLiteral("[kWh/m² anno]");
    // Exactly these months appear in the chart, in heating season order from October to January
    // and not in calendar order.
    for (int m : {10, 11, 12, 1})
        p.GGme[size_t(m)] = 30;
    // The energies are stored in MJ and the kWh charts divide them by 3.6: 360 becomes 100, 36
    // becomes 10 and the 180 below becomes 50.
    p.Qh_Mese[10] = 360;
    p.Qut_Mese[10] = 36;
    p.Qp_W_tot = 72;
    p.Q_H_edificio_totale = 0;
    p.Qp_H_tot = 180;
    p.Qprim_Totale = 1;
    g.MostraGrafici(p, 1, QStringLiteral("kWh"), DocumentoCorrente().Selezioni.UnitaIndiceEP);
    EXPECT_EQ(g.FWGraphBar10.Serie()[0].colore, RGBColore(255, 0, 0));
    EXPECT_EQ(g.FWGraphBar10.Serie()[0].legenda, QStringLiteral("Valore calcolato 0,800"));
    EXPECT_EQ(g.FWGraphBar12.Serie()[0].colore, RGBColore(255, 0, 0));
    EXPECT_EQ(g.FWGraphBar12.Titolo(),
              QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale EPi [kWh/m² anno]"));
    p.etag = 0.81f;
    g.MostraGrafici(p, 1, QStringLiteral("kWh"), DocumentoCorrente().Selezioni.UnitaIndiceEP);
    EXPECT_EQ(g.FWGraphBar10.Serie()[0].colore, RGBColore(0, 255, 0));
    EXPECT_EQ(g.FWGraphBar12.Serie()[0].legenda, QStringLiteral("Valore calcolato 60,0"));
    // An index the project's numbers made no number says so.
    p.EPi = std::numeric_limits<float>::quiet_NaN();
    g.MostraGrafici(p, 1, QStringLiteral("kWh"), DocumentoCorrente().Selezioni.UnitaIndiceEP);
    EXPECT_EQ(g.FWGraphBar12.Serie()[0].legenda, QStringLiteral("Valore calcolato valore non calcolabile"));
    p.EPi = 60;

    // These charts come from the last call, made while the index was not a number, so they also
    // show that such an index does not spoil the others.
    const Grafico& mesi = g.FWGraphBar13;
    EXPECT_EQ(mesi.Etichette(), (std::vector<QString>{"ott.", "nov.", "dic.", "gen."}));
    EXPECT_FLOAT_EQ(float(mesi.Serie()[0].valori[0]), 100);
    EXPECT_FLOAT_EQ(float(mesi.Serie()[1].valori[0]), 10);
    EXPECT_EQ(mesi.Titolo(), QStringLiteral("Apporti termici utili e fabbisogno termico [kWh]"));
    const Grafico& f = g.FWGraphBar5;
    EXPECT_EQ(f.Etichette(), (std::vector<QString>{"QpW", "Q", ""}));
    EXPECT_FLOAT_EQ(float(f.Serie()[0].valori[1]), 50);
}

} // namespace CALDAVIA_ID_SORGENTE
