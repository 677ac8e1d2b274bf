/*
 * Checks that the limit and class tables get their legal values at the right moments. Limits are
 * filled only where they read 0, while the class tables are overwritten whole. tabelleU and
 * tabelleEPi pair each settings table with its expected figures, avvio plays the start-up
 * sequence, and verificaTabelleDiLegge compares the result. They all work on the shared
 * Impostazioni() object, so a test first brings the tables to a known state, then runs a step and
 * compares.
 */
#include "calc/TabelleLegge.h"
#include "ambiente_prova.h"
#include "impostazioni_prova.h"
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "platform/TestoNumeri.h"

#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Pairs a live settings table with its expected values. The settings array is indexed from 1 and
// its slot 0 is not compared, while legge starts at 0. Zone C of TrasmTermChiusure is therefore
// (*tabella)[3] against legge[2], 2.6.
struct TabellaZone {
    const char* nome;
    std::array<float, 7>* tabella;
    std::array<float, 6> legge; // zones A..F
};

const std::vector<TabellaZone>& tabelleU()
{
    // Built on the first call and kept. The stored addresses stay good only as long as
    // Impostazioni() returns the same object, so the tables must be changed in place.
    static const std::vector<TabellaZone> t = {
        {"TrasmTermStruVertOpache",
         &Impostazioni().TrasmTermStruVertOpache,
         {0.62f, 0.48f, 0.40f, 0.36f, 0.34f, 0.33f}},
        {"TrasmTermStruOrizOpache",
         &Impostazioni().TrasmTermStruOrizOpache,
         {0.38f, 0.38f, 0.38f, 0.32f, 0.30f, 0.29f}},
        {"TrasmTermStruOrizOpache2",
         &Impostazioni().TrasmTermStruOrizOpache2,
         {0.65f, 0.49f, 0.42f, 0.36f, 0.33f, 0.32f}},
        {"TrasmTermChiusure", &Impostazioni().TrasmTermChiusure, {4.6f, 3.0f, 2.6f, 2.4f, 2.2f, 2.0f}},
        {"TrasmTermVetri", &Impostazioni().TrasmTermVetri, {3.7f, 2.7f, 2.1f, 1.9f, 1.7f, 1.3f}},
    };
    return t;
}

// The two arrays are transposed and start from different indexes: the settings hold [column][row]
// from 1, legge holds [row][column] from 0. For residential buildings (*tabella)[4][2] is compared
// with legge[1][3], 68.
struct TabellaEPi {
    const char* nome;
    std::array<std::array<float, 3>, 9>* tabella;
    float legge[2][8]; // [S/V row][degree-day column]
};

const std::vector<TabellaEPi>& tabelleEPi()
{
    static const std::vector<TabellaEPi> t = {
        {"LimitiEPiResidenziali",
         &Impostazioni().LimitiEPiResidenziali,
         {{8.5f, 12.8f, 12.8f, 21.3f, 21.3f, 34, 34, 46.8f}, {36, 48, 48, 68, 68, 88, 88, 116}}},
        {"LimitiEPiAltriEdifici",
         &Impostazioni().LimitiEPiAltriEdifici,
         {{2, 3.6f, 3.6f, 6, 6, 9.6f, 9.6f, 12.7f}, {8.2f, 12.8f, 12.8f, 17.3f, 17.3f, 22.5f, 22.5f, 31}}},
    };
    return t;
}

// The start-up order: class tables, settings, class tables again when the
// first four limits read 0, then the legal values where the tables read 0.
void avvio()
{
    ImpostaClassiEnergetiche(Impostazioni(), ProgettoCorrente());
    LeggiImpostazioni(Impostazioni(), Servizi());
    const auto& t = Impostazioni().TabellaPrestazioneEnergetica1;
    // One non-zero value among these four is enough to keep the class tables as read. Values from
    // index 4 on, and those of the second table, have no say in it.
    if (t[0] == 0.0f && t[1] == 0.0f && t[2] == 0.0f && t[3] == 0.0f)
        ImpostaClassiEnergetiche(Impostazioni(), ProgettoCorrente());
    // The two fills must follow the read: a stored 0 read after them would put the 0 back in place
    // of the legal value.
    ImpostaLimitiTrasmittanza(Impostazioni());
    ImpostaLimitiEPi(Impostazioni());
}

// Takes the hot-water table from ProgettoCorrente(), not from a document passed in, so a caller
// must have set the classes of that project.
void verificaTabelleDiLegge()
{
    for (const auto& t : tabelleU())
        for (int z = 1; z <= 6; ++z)
            EXPECT_FLOAT_EQ((*t.tabella)[z], t.legge[z - 1]) << t.nome << " zone " << char('A' + z - 1);
    for (const auto& t : tabelleEPi())
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 2; ++j)
                EXPECT_FLOAT_EQ((*t.tabella)[i][j], t.legge[j - 1][i - 1]) << t.nome << " (" << i << ", " << j << ")";
    const std::array<float, 8> classi1 = {14, 29, 58, 87, 116, 145, 175, 175};
    const std::array<float, 8> classi2 = {3, 6, 11, 27, 43, 54, 65, 65};
    const std::array<float, 8> acquaCalda = {9, 9, 12, 18, 21, 24, 30, 30};
    // These comparisons are exact, without the tolerance of EXPECT_FLOAT_EQ. That works because
    // the class limits are whole numbers, which a float holds exactly.
    EXPECT_EQ(Impostazioni().TabellaPrestazioneEnergetica1, classi1);
    EXPECT_EQ(Impostazioni().TabellaPrestazioneEnergetica2, classi2);
    EXPECT_EQ(ProgettoCorrente().TabellaPrestazioneAcquaCalda, acquaCalda);
}

struct ProvaTabelleLegge : ProvaImpostazioni {
    // The test's own document, handed to what it tests.
    DocumentoDiProva documento_;
};

TEST_F(ProvaTabelleLegge, GliZeriPrendonoIlValoreDiLeggeGliAltriRestano)
{
    for (const auto& t : tabelleU())
        t.tabella->fill(0.0f);
    Impostazioni().LimitiEPiResidenziali = {};
    Impostazioni().LimitiEPiAltriEdifici = {};
    // Four cells get values a fill must not touch. The negative ones show that only 0 counts as
    // missing, not anything below it; 2.25 against a legal 1.3 and 100 against 2 show that a value
    // over the limit is not cut down.
    Impostazioni().TrasmTermStruOrizOpache[3] = -0.5f;
    Impostazioni().TrasmTermVetri[6] = 2.25f;
    Impostazioni().LimitiEPiResidenziali[4][2] = -1.0f;
    Impostazioni().LimitiEPiAltriEdifici[1][1] = 100.0f;

    ImpostaLimitiTrasmittanza(Impostazioni());
    ImpostaLimitiEPi(Impostazioni());

    EXPECT_FLOAT_EQ(Impostazioni().TrasmTermStruOrizOpache[3], -0.5f);
    EXPECT_FLOAT_EQ(Impostazioni().TrasmTermVetri[6], 2.25f);
    EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiResidenziali[4][2], -1.0f);
    EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiAltriEdifici[1][1], 100.0f);
    // With the four exceptions checked, their legal values are written in by hand so that the
    // loops below can compare whole tables.
    Impostazioni().TrasmTermStruOrizOpache[3] = 0.38f;
    Impostazioni().TrasmTermVetri[6] = 1.3f;
    Impostazioni().LimitiEPiResidenziali[4][2] = 68.0f;
    Impostazioni().LimitiEPiAltriEdifici[1][1] = 2.0f;
    for (const auto& t : tabelleU())
        for (int z = 1; z <= 6; ++z)
            EXPECT_FLOAT_EQ((*t.tabella)[z], t.legge[z - 1]) << t.nome << " zone " << char('A' + z - 1);
    for (const auto& t : tabelleEPi())
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 2; ++j)
                EXPECT_FLOAT_EQ((*t.tabella)[i][j], t.legge[j - 1][i - 1]) << t.nome << " (" << i << ", " << j << ")";

    // The envelope thresholds are set whatever they held.
    const std::array<float, 7> invResidenziali = {0, 5, 5, 10, 10, 20, 20};
    const std::array<float, 7> invAltri = {0, 1, 1, 3, 3, 8, 8};
    // Whole arrays are compared here, so the 0 at index 0 counts too, unlike in the loops above.
    EXPECT_EQ(LimitiEPiInvResidenziali, invResidenziali);
    EXPECT_EQ(LimitiEPiInvAltriEdifici, invAltri);
}

TEST_F(ProvaTabelleLegge, LeClassiSonoImpostateQualunqueCosaContenessero)
{
    // Neither 1 nor -1 reads as missing, so a fill of zeros alone would leave both tables as they
    // are and the checks below would fail.
    Impostazioni().TabellaPrestazioneEnergetica1.fill(1.0f);
    documento_.Aperto().TabellaPrestazioneAcquaCalda.fill(-1.0f);
    ImpostaClassiEnergetiche(Impostazioni(), documento_.Aperto());
    EXPECT_EQ(Impostazioni().TabellaPrestazioneEnergetica1[0], 14.0f);
    EXPECT_EQ(documento_.Aperto().TabellaPrestazioneAcquaCalda[7], 30.0f);
    const std::array<QColor, 8> colori = {QColor(1, 149, 1),    QColor(1, 185, 0),   QColor(5, 253, 6),
                                          QColor(189, 214, 48), QColor(254, 243, 0), QColor(253, 184, 19),
                                          QColor(243, 111, 36), QColor(237, 27, 36)};
    EXPECT_EQ(ColoriClassi(), colori);
    EXPECT_EQ(GrigiClassi()[0], QColor(200, 200, 200));
    EXPECT_EQ(GrigiClassi()[7], QColor(60, 60, 60));
}

TEST_F(ProvaTabelleLegge, AlPrimoAvvioLeTabelleHannoIValoriDiLeggeEUscendoSiMemorizzano)
{
    avvio();
    verificaTabelleDiLegge();
    SalvaImpostazioni(Impostazioni(), Servizi());
    // The digits that end a key are the indexes: Fep11 is [1][1] of the residential table and
    // Fep82 is [8][2] of the other one.
    EXPECT_EQ(Memorizzato("Fep/Fep11"), TestoInvariante(8.5f));
    EXPECT_EQ(Memorizzato("Fep2/Fep82"), TestoInvariante(31.0f));
    EXPECT_EQ(Memorizzato("U/TrasmTermStruVertOpacheA"), TestoInvariante(0.62f));
    EXPECT_EQ(Memorizzato("U/TrasmTermVetriF"), TestoInvariante(1.3f));
    // Here the first digit is the table and the last two are the index: 100 is entry 0 of the
    // first table, 207 is entry 7 of the second.
    EXPECT_EQ(Memorizzato("EpiLim/TabellaPrestazioneEnergetica100"), TestoInvariante(14.0f));
    EXPECT_EQ(Memorizzato("EpiLim/TabellaPrestazioneEnergetica207"), TestoInvariante(65.0f));

    // The next start reads them back unchanged.
    RipristinaImpostazioniPredefinite(Impostazioni());
    // The fills are not run again after this read, so they cannot hide a limit that was stored or
    // read wrongly.
    LeggiImpostazioni(Impostazioni(), Servizi());
    verificaTabelleDiLegge();
}

TEST_F(ProvaTabelleLegge, ValoriMemorizzatiAllAvvio)
{
    // The stored texts are written before the start-up and verifica runs after it, looking at the
    // shared settings.
    struct Caso {
        const char* nome;
        std::vector<std::pair<QString, QString>> memorizzati;
        std::function<void()> verifica;
    };
    const std::vector<Caso> casi = {
        {"a stored 0 becomes the legal value, a negative one stays",
         {{"Fep/Fep12", " 0"}, {"U/TrasmTermVetriF", "-2"}, {"U/TrasmTermChiusureC", "x"}},
         [] {
             // The text " 0" counts as 0 despite its leading space. The unreadable "x" of zone C
             // also ends as the legal value, 2.6.
             EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiResidenziali[1][2], 36.0f);
             EXPECT_FLOAT_EQ(Impostazioni().TrasmTermVetri[6], -2.0f);
             EXPECT_FLOAT_EQ(Impostazioni().TrasmTermChiusure[3], 2.6f);
         }},
        {"first four class limits 0: all class tables are the built-in ones",
         {{"EpiLim/TabellaPrestazioneEnergetica104", " 500"}, {"EpiLim/TabellaPrestazioneEnergetica200", " 7"}},
         [] {
             // The stored 500 sits at index 4, outside the four limits that are looked at, so it
             // gives way to 116. The 7 of the second table is lost with it.
             EXPECT_FLOAT_EQ(Impostazioni().TabellaPrestazioneEnergetica1[4], 116.0f);
             EXPECT_FLOAT_EQ(Impostazioni().TabellaPrestazioneEnergetica2[0], 3.0f);
         }},
        {"a stored class table is kept",
         {{"EpiLim/TabellaPrestazioneEnergetica103", " 10"}, {"EpiLim/TabellaPrestazioneEnergetica200", " 7"}},
         [] {
             EXPECT_FLOAT_EQ(Impostazioni().TabellaPrestazioneEnergetica1[3], 10.0f);
             // A kept class table is not completed cell by cell: index 4 was not stored and stays
             // 0 instead of becoming 116.
             EXPECT_FLOAT_EQ(Impostazioni().TabellaPrestazioneEnergetica1[4], 0.0f);
             EXPECT_FLOAT_EQ(Impostazioni().TabellaPrestazioneEnergetica2[0], 7.0f);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Both the store and the settings in memory are cleared, or the values of one case would
        // leak into the next.
        SvuotaImpostazioni();
        RipristinaImpostazioniPredefinite(Impostazioni());
        for (const auto& [percorso, testo] : c.memorizzati)
            Memorizza(percorso, testo);
        avvio();
        c.verifica();
    }
}

TEST_F(ProvaTabelleLegge, RipristinaRiportaOgniTabellaAiValoriDiLegge)
{
    avvio();
    // The 9 is not 0, so filling the gaps would not be enough: the restore has to replace values
    // that are present as well as the 0 set below.
    for (const auto& t : tabelleU())
        t.tabella->fill(9.0f);
    Impostazioni().LimitiEPiResidenziali[2][1] = 1.0f;
    Impostazioni().LimitiEPiAltriEdifici[8][2] = -4.0f;
    Impostazioni().TabellaPrestazioneEnergetica2[5] = 0.0f;
    RipristinaTabelleLegge(Impostazioni(), documento_.Aperto());
    verificaTabelleDiLegge();
}

} // namespace CALDAVIA_ID_SORGENTE
