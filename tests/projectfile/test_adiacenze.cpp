// completo.fvn's outer wall 1 (25,5 m², U 0,35 with 10 % for its bridges)
// turned towards a space at constant temperature or unheated that only a zone,
// a room, or nothing holds: where a zone holds it, the wall counts through
// that zone in the need and in the room's design load; where nothing does,
// it counts nowhere and both warning lists name it.
#include "completo_prova.h"
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/progetto_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "support/contesto_progetto.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

bool Contiene(const std::array<QString, 101>& lista, int16_t numero, const QString& testo)
{
    return std::find(lista.begin() + 1, lista.begin() + 1 + numero, testo) != lista.begin() + 1 + numero;
}

TEST(AdiacenzeCompleto, IlMuroVersoUnaZonaContaVersoIlNullaSiNomina)
{
    // Unheated zone 1 (Btrx 0,5) and room 1 (bu 0,8); constant-temperature
    // zone 1 and room 1, both at 15 °C; zone 1 and room 1 at 20 °C, -8 °C
    // outside.
    const struct {
        const char* caso;
        int16_t adiacenza;
        bool senzaLocaleNr, senzaZonaNr, senzaLocaleTc; // deleted
        float Hu, Ha;             // of zone 1
        float Phi, EPi;           // the zones' design load, the heating index
        float Qu, Qa;             // of room 1
        bool avviso;
    } casi[] = {
        // Through unheated zone 1: 8,925 × 0,5; the room's load with its
        // bridge percentage, 8,925 × 1,1 × 0,5 × 28.
        {"unheated zone, no room", 2001, true, false, false, 4.4625f, 0, 2874.48f, 20.3f, 137.445f, 0, false},
        // Through the room, which belongs to zone 1: the zone's factor in
        // the need, the room's bu in the room's load.
        {"unheated room of zone 1", 2001, false, false, false, 4.4625f, 0, 2874.48f, 20.3f, 219.912f, 0, false},
        // 8,925 × 5/28, at the zone's temperature and at the room's.
        {"constant-temperature zone, no room", 1001, false, false, true, 0, 1.59375f, 2794.16f, 19.9f, 0, 44.625f, false},
        {"constant-temperature room", 1001, false, false, false, 0, 1.59375f, 2794.16f, 19.9f, 0, 44.625f, false},
        // Nothing holds them.
        {"unheated room 2", 2002, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"no unheated room nor zone 1", 2001, true, true, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"constant-temperature room 3", 1003, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"bare code", 2000, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        // Codes of no kind, as a damaged file may hold.
        {"no code", 0, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"code below the spaces", 2, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"code between ground and partition", 3500, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"code past the partition", 4001, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        prova::ApriCompleto();
        Progetto& p = DocumentoCorrente().Aperto();
        if (c.senzaZonaNr)
            p.ZoneNonRiscaldate[1] = ZonaNonRiscaldataVuota();
        if (c.senzaLocaleNr)
            p.Locali_nr[1] = Locale_nrVuoto();
        if (c.senzaLocaleTc)
            p.Locali_tcost[1] = Locale_tcostVuoto();
        p.StruttureDisperdenti[1].adiacenza = c.adiacenza;
        esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());

        EXPECT_NEAR(p.H_u_tot[1], c.Hu, 1e-4);
        EXPECT_NEAR(p.H_a_tot[1], c.Ha, 1e-4);
        EXPECT_NEAR(p.Phi_H_progetto, c.Phi, 0.01);
        EXPECT_FLOAT_EQ(p.EPi, c.EPi);
        EXPECT_NEAR(p.Qu_risc[1], c.Qu, 0.01);
        EXPECT_NEAR(p.Qa_risc[1], c.Qa, 0.01);
        const QString avviso = QStringLiteral("La struttura 1 è adiacente a un locale non definito");
        EXPECT_EQ(Contiene(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno, avviso), c.avviso);
        EXPECT_EQ(Contiene(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni, avviso), c.avviso);
    }
}

// What the calculation makes of the walls towards the spaces.
std::vector<double> Calcolati()
{
    Progetto& p = DocumentoCorrente().Aperto();
    esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
    std::vector<double> v{p.H_u_tot[1], p.H_a_tot[1], p.Phi_H_progetto, p.EPi, p.Qu_risc[1], p.Qa_risc[1],
                          double(p.NumeroAvvisiFabbisogno), double(p.NumeroAvvisiDispersioni)};
    for (int s = 1; s <= 3; ++s)
        v.push_back(p.H_struttura[size_t(s)]);
    return v;
}

// The rooms of the two kinds of space moved off their first slots (a project
// whose lists have gaps, as a file with such numbers gives), and walls 1 to 3
// towards a zone that no room of the same number holds, a room, or nothing:
// saved and opened again, each wall faces what it faced and the project
// computes as before. A zone so named keeps its number free among the rooms
// in the file.
TEST(AdiacenzeCompleto, SalvatoERiapertoOgniMuroGuardaCioCheGuardava)
{
    const struct {
        const char* caso;
        std::array<int16_t, 3> adiacenze; // of walls 1 to 3
        std::array<int, 2> nr, tc;        // the slots of the unheated and constant-temperature rooms (0: none)
        int16_t scritta;                  // wall 1's adjacency in the file
    } casi[] = {
        {"unheated zone 1 beside rooms 2 and 3", {2001, 2003, 1}, {2, 3}, {1, 0}, 2001},
        {"unheated room 3, zone 1 named too", {2003, 2001, 1}, {2, 3}, {1, 0}, 2003},
        {"unheated room 2 alone", {2002, 1, 1}, {2, 3}, {1, 0}, 2001},
        {"nothing unheated 5", {2005, 2001, 1}, {2, 3}, {1, 0}, 2006},
        {"constant-temperature zone 1 beside room 2", {1001, 1002, 1}, {1, 0}, {2, 0}, 1001},
        {"constant-temperature room 2", {1002, 1, 1}, {1, 0}, {2, 0}, 1001},
    };
    const QTemporaryDir cartella;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        prova::ApriCompleto();
        Progetto& p = DocumentoCorrente().Aperto();
        const Locale_nr nr = p.Locali_nr[1];
        const Locale_tcost tc = p.Locali_tcost[1];
        p.Locali_nr[1] = Locale_nrVuoto();
        p.Locali_tcost[1] = Locale_tcostVuoto();
        for (const int k : c.nr)
            if (k)
                p.Locali_nr[size_t(k)] = nr;
        for (const int k : c.tc)
            if (k)
                p.Locali_tcost[size_t(k)] = tc;
        // The third room of a kind is not the zone's.
        if (c.nr[1])
            p.Locali_nr[size_t(c.nr[1])].bu = 0.6f;
        for (int s = 1; s <= 3; ++s) {
            p.StruttureDisperdenti[size_t(s)].adiacenza = c.adiacenze[size_t(s - 1)];
            p.StruttureDisperdenti[size_t(s)].esposizione = QStringLiteral("NS");
        }
        const std::vector<double> prima = Calcolati();

        const QString percorso = cartella.filePath(QStringLiteral("buchi.fvn"));
        {
            CatturaMessaggi cattura;
            ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
            prova::AzzeraAmbiente();
            ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()),
                      EsitoApertura::Aperto);
        }
        EXPECT_EQ(DocumentoCorrente().Aperto().StruttureDisperdenti[1].adiacenza, c.scritta);
        const std::vector<double> dopo = Calcolati();
        ASSERT_EQ(prima.size(), dopo.size());
        for (size_t i = 0; i < prima.size(); ++i)
            EXPECT_NEAR(dopo[i], prima[i], 1e-3) << i;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
