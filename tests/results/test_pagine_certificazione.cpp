/*
 * Checks what the certification results put into their grids, labels and tab captions, compared as
 * the Italian text that is shown. Each test writes fields of the shared current project, then
 * calls Zone() for the grids of the thermal zones or Riempi() for the other pages, and reads the
 * outcome back from pagine. Changing a field does not refresh anything, so the fields have to be
 * set before the call. Several tests fill the same pagine more than once, which also proves that a
 * later run undoes what an earlier one left.
 */
#include "results/PagineCertificazione.h"

#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"

#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// The reference p is bound when the fixture is constructed, before SetUp() calls AmbienteNuovo().
// The tests therefore rely on the reset keeping the same project object in place and only renewing
// its contents.
class Certificazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova::AmbienteNuovo();
        p.DatiGenerali.tipog = QStringLiteral("C");
        p.DatiGenerali.fluido = QStringLiteral("H");
        p.DatiGenerali.categoria = QStringLiteral("E.1(1)");
        // A heating season from October to April.
        for (int m : {10, 11, 12, 1, 2, 3, 4})
            p.GGme[size_t(m)] = 30;
        // October differs from the other months so that a cell computed from its days can be told
        // apart: 31 days here, 30 in the rest.
        p.GGme[10] = 31;
        // Written by hand, so it must stay equal to the number of months given days above: October
        // to April makes 7.
        p.NumeroMesiRiscaldamento = 7;
    }

    void Zona(int z)
    {
        p.ZoneTermiche[size_t(z)].in_uso = QStringLiteral("S");
    }
    // The unit of the indices is taken from the document's selections at the moment of the call,
    // not worked out from the project. A test that changes the category must renew that selection
    // before calling this.
    void Riempi(const char* u = "MJ")
    {
        RiempiRisultatiCertificazione(p, QString::fromLatin1(u), DocumentoCorrente().Selezioni.UnitaIndiceEP,
                                      ParametriCalcoloDa(Impostazioni()), pagine, 8000);
    }
    void Zone(const char* u = "MJ") { MostraScambiZone(p, QString::fromLatin1(u), pagine); }

    Progetto& p = ProgettoCorrente();
    PagineCertificazione pagine;
};

// Includes column 0, so an expected list starts with the row's title, or with an empty string for
// an untitled corner cell.
QStringList Riga(const CelleGriglia& g, int r)
{
    QStringList celle;
    for (int c = 0; c < g.Cols(); ++c)
        celle << g.TextMatrix(r, c);
    return celle;
}

// The season crosses the new year, so its columns follow the heating year and not the month
// number: October is column 1, January column 4, April column 7, and the total closes the row in
// column 8. Grid4 is not seasonal and runs from January in column 1 to December in column 12.
TEST_F(Certificazione, MesiDellaStagioneDaAgostoALuglio)
{
    Zona(1);
    Zone();
    Riempi();
    const QStringList attese{QString(),          QStringLiteral("Ottobre"), QStringLiteral("Novembre"),
                             QStringLiteral("Dicembre"), QStringLiteral("Gennaio"), QStringLiteral("Febbraio"),
                             QStringLiteral("Marzo"),    QStringLiteral("Aprile"),  QStringLiteral("Totale")};
    EXPECT_EQ(Riga(*pagine.GridScambiZone[0], 0), attese);
    QStringList primaRiga = attese;
    primaRiga[0] = QStringLiteral("Energia term. disp. Ql:");
    EXPECT_EQ(Riga(pagine.Grid1, 0), primaRiga);
    // October's 31 days are 31 x 86,400 = 2,678,400 seconds, which is 2,68 in millions. With 30
    // days the cell would read 2,59.
    EXPECT_EQ(pagine.GridScambiZone[0]->TextMatrix(1, 1), QStringLiteral("2,68"));
    EXPECT_EQ(pagine.Grid4.TextMatrix(0, 1), QStringLiteral("Gennaio"));
    EXPECT_EQ(pagine.Grid4.TextMatrix(0, 12), QStringLiteral("Dicembre"));
    EXPECT_EQ(pagine.Grid_rendimenti_emissione.TextMatrix(1, 0), QStringLiteral("Zona  1"));
}

TEST_F(Certificazione, EnergieNellUnitaScelta)
{
    struct Caso {
        const char* u;
        float valore;
        const char* zona;   // a zone grid's cell
        const char* grid1;  // Grid1's cell
        const char* titolo; // Grid1's first row
    };
    // Energies are held in MJ: 0.36 / 3.6 = 0.1 kWh, which a zone grid writes without the leading
    // zero and Grid1 with it. A zero becomes "-" in kWh and "." in MJ. The unit is matched by
    // exact case, so "kwh" converts nothing (3600 stays 3.600) and is merely copied into the
    // title.
    const Caso casi[] = {
        {"kWh", 0.36f, ",1", "0,1", "Qt [kWh]"},
        {"kWh", 0, "-", "-", "Qt [kWh]"},
        {"MJ", 0, ".", ".", "Qt [MJ]"},
        {"kwh", 3600, "3.600", "3.600", "Qt [kwh]"},
        {"MJ", -1250, "-1.250", "-1.250", "Qt [MJ]"},
    };
    Zona(2);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.u) + " " + std::to_string(c.valore));
        // The first index is the month and the second the zone number. Zone 2 is the one zone in
        // use, so its data lands in GridScambiZone[0]: those grids are indexed by the order shown,
        // not by zone number.
        p.Qh_tr_mese[10][2] = c.valore;
        p.Qt_Mese[10] = c.valore;
        Zone(c.u);
        Riempi(c.u);
        EXPECT_EQ(pagine.GridScambiZone[0]->TextMatrix(3, 1), QString::fromUtf8(c.zona));
        EXPECT_EQ(pagine.Grid1.TextMatrix(1, 1), QString::fromUtf8(c.grid1));
        EXPECT_EQ(pagine.Grid1.TextMatrix(1, 0), QString::fromUtf8(c.titolo));
    }
}

TEST_F(Certificazione, TemperatureNegativeConIlLoroSegno)
{
    Zona(1);
    p.temperature_esterne_effettive[1] = -2;
    p.temperature_esterne_effettive[2] = 0;
    Zone();
    // January is column 4 of the season and February column 5. A temperature of exactly 0 is
    // written as a dash, while -2 keeps its sign and one decimal.
    EXPECT_EQ(pagine.GridScambiZone[0]->TextMatrix(2, 4), QStringLiteral("-2,0"));
    EXPECT_EQ(pagine.GridScambiZone[0]->TextMatrix(2, 5), QStringLiteral("-"));
}

// Goes from no zones to zones 1 and 3, then to zone 3 alone. The captions list the zones in use
// separated by "|", so the number of pages follows the zones and not their numbering.
TEST_F(Certificazione, LeZoneTornanoConLeLoroPagine)
{
    Zone();
    EXPECT_EQ(pagine.vsIndexTab1, CaptionVsIndexTab1SenzaZone);
    EXPECT_EQ(pagine.ZoneMostrate, 0);
    Zona(1);
    Zona(3);
    Zone();
    EXPECT_EQ(pagine.vsIndexTab1, CaptionVsIndexTab1);
    EXPECT_EQ(pagine.C1TabScambiTermiciZoneTermiche, QStringLiteral("Zona termica 1|Zona termica 3"));
    // Resetting the whole zone also clears its in_uso flag, which is what takes it off the list.
    // Zone 3 then moves up to the first page.
    p.ZoneTermiche[1] = {};
    Zone();
    EXPECT_EQ(pagine.ZoneMostrate, 1);
    EXPECT_EQ(pagine.C1TabScambiTermiciZoneTermicheRaff, QStringLiteral("Zona termica 3"));
    EXPECT_EQ(pagine.GridScambiZone[0]->TextMatrix(0, 0), QString());
    EXPECT_EQ(pagine.GridScambiZone[0]->TextMatrix(3, 0), QStringLiteral("QH,tr [MJ]"));
}

TEST_F(Certificazione, PagineEDidascalieDelGeneratore)
{
    struct Caso {
        const char* tipog;
        const char* tab2;
        const char* tab3;
        bool rendimenti;
        bool limiteInvolucro;
    };
    // The cases run on the same pagine, so "P" after "A" also proves that a hidden efficiency page
    // comes back. With "A" the caption of vsIndexTab3 is still written, although the control is
    // not to be shown.
    const Caso casi[] = {
        {"A", "Fabbisogno energetico|Verifiche|Note", "COP", false, true},
        {"P", "Fabbisogno energetico|Rendimenti|Verifiche|Note", "COP", true, false},
        {"C", "Fabbisogno energetico|Rendimenti|Verifiche|Note", "emissione|regolazione|distribuzione|generazione",
         true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipog);
        p.DatiGenerali.tipog = QString::fromLatin1(c.tipog);
        Riempi();
        EXPECT_EQ(pagine.vsIndexTab2, QString::fromLatin1(c.tab2));
        EXPECT_EQ(pagine.vsIndexTab3, QString::fromLatin1(c.tab3));
        EXPECT_EQ(pagine.vsIndexTab3Visibile, c.rendimenti);
        EXPECT_EQ(pagine.Label2[0].Visible, c.limiteInvolucro);
    }
}

TEST_F(Certificazione, ClasseEstivaEVerifiche)
{
    struct Caso {
        float epe;
        const char* classe;
    };
    for (const Caso& c : {Caso{9.99f, "I (ottima)"}, {10, "II (buona)"}, {39.9f, "IV (sufficiente)"},
                          {40, "V (mediocre)"}, {-1, ""}}) {
        p.EPe = c.epe;
        Riempi();
        EXPECT_EQ(pagine.Label2[34].Caption, QString::fromLatin1(c.classe)) << c.epe;
    }
    EXPECT_EQ(pagine.Label2[32].Caption, QStringLiteral("Non calcolabile"));
    EXPECT_EQ(pagine.Label2[36].Caption, QStringLiteral("Non calcolabile"));

    // Both figures sit exactly on their limits, and the two verdicts differ: the heating index at
    // 55.5 against 55.5 passes in black, while the verdict in Label2[17], with 0.75 against 0.75,
    // fails in red.
    p.EPi = p.EPi_lim = 55.5f;
    p.etag = p.etag_lim = 0.75f;
    Riempi();
    EXPECT_EQ(pagine.Label2[29].Caption, QStringLiteral("VERIFICA"));
    EXPECT_EQ(pagine.Label2[27].ForeColor, ColoreNero);
    EXPECT_EQ(pagine.Label2[17].Caption, QStringLiteral("NON VERIFICA"));
    EXPECT_EQ(pagine.Label2[17].ForeColor, RGBColore(255, 0, 0));
    EXPECT_EQ(pagine.Label2[5].ForeColor, RGBColore(255, 0, 0));
    EXPECT_EQ(pagine.Label2[4].Caption, QStringLiteral("0,750"));

    // An index that cannot be computed is not a pass.
    p.EPi = 0;
    Riempi();
    EXPECT_EQ(pagine.Label2[27].Caption, QStringLiteral("Non calcolabile"));
    EXPECT_EQ(pagine.Label2[29].Caption, QStringLiteral("Non calcolabile"));

    // No generator: no checks, and nothing of the last run's red stays.
    p.DatiGenerali.tipog = QStringLiteral("A");
    Riempi();
    EXPECT_EQ(pagine.Label2[17].Caption, QString());
    EXPECT_EQ(pagine.Label2[5].ForeColor, ColoreNero);
    EXPECT_FALSE(pagine.Label2[22].Enabled);
}

TEST_F(Certificazione, VerificheDelleStrutture)
{
    const auto tipo = [&](int t, const char* tipos, float u, float massa) {
        StrutturaEdiliziaTipo& st = p.StruttureEdilizieTipo[size_t(t)];
        st.in_uso = QStringLiteral("S");
        st.tipos = QString::fromLatin1(tipos);
        st.trasmittanza = u;
        st.massa_frontale = massa;
    };
    // Each structure points to a catalogue entry by number and carries its own zone, exposure and
    // adjacency. Verdict and limit are written straight into the project's result arrays, so this
    // test covers how they are shown and not how they are calculated.
    const auto struttura = [&](int n, int zona, int t, const char* esposizione, int adiacenza, bool passa) {
        StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(n)];
        s.in_uso = QStringLiteral("S");
        s.zona_termica = int16_t(zona);
        s.struttura_tipo = int16_t(t);
        s.esposizione = QString::fromLatin1(esposizione);
        s.adiacenza = int16_t(adiacenza);
        s.superficie = 12.5f;
        p.VerificaTrasmittanzaStrutture[size_t(n)] = passa;
        // The same limit is given to every structure. The 0,800 expected for the partition further
        // down therefore cannot come from this array.
        p.TrasmittanzaLimiteStrutture[size_t(n)] = 0.34f;
    };
    tipo(7, "O", 0.5f, 250);
    tipo(3, "V", 2.2f, 0);
    struttura(1, 5, 7, "NS", AdiacenzaTerreno, true);
    p.StruttureDisperdenti[1].trasm_pavi = 0.3f; // shown and judged for the floor on the ground
    struttura(2, 5, 3, "S ", AdiacenzaEsterno, false);
    struttura(3, 5, 7, "N ", AdiacenzaInterna, false);
    struttura(4, 2005, 7, "N ", AdiacenzaEsterno, true); // of an unheated zone: not listed
    struttura(5, 0, 250, "OZ", AdiacenzaEsterno, true);
    p.DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("A");
    p.DatiGenerali.ambito = 4;
    Riempi();
    const CelleGriglia& g = pagine.GridU;
    // Six rows are the titles, structures 1, 2, 3 and 5, and the footnote. Structure 4 is skipped,
    // so from there on the row number no longer equals the structure number.
    ASSERT_EQ(g.Rows(), 6);
    // The catalogue gives type 7 a transmittance of 0.5, yet the row shows 0,300, the trasm_pavi
    // of this structure. The asterisk after SI refers to the footnote in the last row.
    EXPECT_EQ(Riga(g, 1), (QStringList{"1", "S7", "ZT05", "12,5", "0,300", "0,340", "opaca orizz. su terr.", "SI*",
                                       "250,00"}));
    EXPECT_EQ(Riga(g, 2)[6], QStringLiteral("vetrata "));
    EXPECT_EQ(Riga(g, 2)[7], QStringLiteral("NO"));
    EXPECT_EQ(g.CellForeColor(2, 4), RGBColore(255, 0, 0));
    EXPECT_EQ(g.CellForeColor(2, 7), RGBColore(255, 0, 0));
    // The partition: its own limit; no check in zone A, its K still red.
    EXPECT_EQ(Riga(g, 3)[5], QStringLiteral("0,800"));
    EXPECT_EQ(Riga(g, 3)[7], QStringLiteral("Non richiesta"));
    EXPECT_EQ(g.CellForeColor(3, 4), RGBColore(255, 0, 0));
    EXPECT_NE(g.CellForeColor(3, 7), RGBColore(255, 0, 0));
    // A type outside the catalogue: no K, no kind, no mass.
    EXPECT_EQ(Riga(g, 4), (QStringList{"5", "S250", "", "12,5", "", "0,340", "", "SI*", ""}));
    EXPECT_EQ(g.TextMatrix(5, 0), QString());
    EXPECT_EQ(g.TextMatrix(5, 4), QStringLiteral("* Nell'ipotesi di esistenza di ponti termici corretti"));
    EXPECT_TRUE(g.MergeRow(5));

    // Under this value the verdict of row 2 turns from NO into "Non richiesta" and the footnote
    // row goes, which leaves the titles and four structures.
    p.DatiGenerali.ambito = 6;
    Riempi();
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(2, 7), QStringLiteral("Non richiesta"));
}

TEST_F(Certificazione, PagineDelleRinnovabili)
{
    struct Caso {
        int solare, fotovoltaico;
        const char* c1tab4;
        bool paginaRinnovabili;
    };
    const Caso casi[] = {{0, 0, "", false},
                         {1, 0, "Solare Termico ACS", true},
                         {0, 1, "Fotovoltaico", true},
                         {1, 1, "Solare Termico ACS|Fotovoltaico", true}};
    p.copertura_st_Mese[3] = 0.456f;
    // This quantity is already in kWh, unlike the energies held in MJ: with kWh asked for, 10 is
    // shown as 10,0 and is not divided by 3.6.
    p.Qsol_out_st_Mese[3] = 10; // kWh
    for (const Caso& c : casi) {
        p.DatiGenerali.rinnovabili_solare_termico = int16_t(c.solare);
        p.DatiGenerali.rinnovabili_fotovoltaico = int16_t(c.fotovoltaico);
        Riempi("kWh");
        EXPECT_EQ(pagine.C1Tab4, QString::fromLatin1(c.c1tab4));
        EXPECT_EQ(pagine.vsIndexTab2.endsWith(QLatin1String("|Energie rinnovabili")), c.paginaRinnovabili);
        EXPECT_EQ(pagine.SolareTermicoVisibile, c.solare == 1);
        EXPECT_EQ(pagine.FotovoltaicoVisibile, c.fotovoltaico == 1);
    }
    // These cells are read after the loop, whose last case has both systems on. The month number
    // is the column here, with the total in column 13.
    const CelleGriglia& st = pagine.VSFlexGridSolareTermico;
    EXPECT_EQ(st.TextMatrix(6, 3), QStringLiteral("45,6%"));
    EXPECT_EQ(st.TextMatrix(5, 3), QStringLiteral("10,0"));
    EXPECT_EQ(st.TextMatrix(4, 0), QStringLiteral("Energia irradiata sul piano dei pannelli [kWh/m²]"));
    EXPECT_EQ(pagine.VSFlexGridFotovoltaico.TextMatrix(0, 13), QStringLiteral("Totale"));
}

TEST_F(Certificazione, IndiciConLaLoroUnita)
{
    DocumentoCorrente().Selezioni.UnitaIndiceEP = UnitaIndicePer(p);
    EXPECT_EQ(DocumentoCorrente().Selezioni.UnitaIndiceEP, QStringLiteral("[kWh/m³ anno]"));
    // The unit kept in the selections does not follow the category by itself, so it is assigned
    // again: E.1(1) gave an index per m³, E.1(2) gives one per m².
    p.DatiGenerali.categoria = QStringLiteral("E.1(2)");
    DocumentoCorrente().Selezioni.UnitaIndiceEP = UnitaIndicePer(p);
    p.EPi = 87.34f;
    p.CO2_equivalenti = 12.25f;
    Riempi();
    EXPECT_EQ(pagine.Label1[34].Caption,
              QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale EPi [kWh/m² anno]"));
    EXPECT_EQ(pagine.Label1[35].Caption, pagine.Label1[34].Caption);
    EXPECT_EQ(pagine.Label1[46].Caption, QStringLiteral("Emissioni di CO2 [kg/m² anno]"));
    EXPECT_EQ(pagine.Label2[27].Caption, QStringLiteral("87,3"));
    // The pictures were drawn: the heating scale carries its index.
    bool etichetta = false;
    // Looks for the label among all the texts drawn in the picture, so the order of drawing does
    // not matter. The index 87.34 is rounded to 87,3 and followed by the selected unit.
    for (const auto& t : pagine.Immagini[Picture1].Testi())
        etichetta = etichetta || t.testo == QStringLiteral("87,3 [kWh/m² anno]");
    EXPECT_TRUE(etichetta);
}

} // namespace CALDAVIA_ID_SORGENTE
