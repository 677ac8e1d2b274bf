// The whole calculation on the project of progetto_prova.h, against values
// worked out by hand from the formulas of the standards, and the driver's
// passes, resets and failure paths.
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/StatoApplicazione.h"
#include "progetto_prova.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

constexpr double GG[13] = {0, 31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31};

// A monthly value over the heating days of zone E (15/10 - 15/4).
double mese_riscaldamento(const float* v, int m)
{
    if (GG[m] == 0)
        return 0;
    if (m == 10)
        return v[11] + (v[10] - double(v[11])) * 46 / 61;
    if (m == 4)
        return v[3] + (v[4] - double(v[3])) * 46 / 61;
    return v[m];
}

struct ZonaAttesa {
    double Htr, Hve, Phi_r, Cm, phiInt, areaSole;
    double Q[13];
    double gamma[13], eta[13];
    double Qtot = 0;
};

// The monthly balance of a zone at 20 °C by UNI/TS 11300-1, by hand.
ZonaAttesa bilancio_a_mano(double Htr, double Hve, double Phi_r, double Cm, double phiInt, double areaSole)
{
    ZonaAttesa z{Htr, Hve, Phi_r, Cm, phiInt, areaSole, {}, {}, {}};
    const double aH = 1 + Cm / 3.6 / (Htr + Hve) / 15;
    for (int m = 1; m <= 12; ++m) {
        if (GG[m] == 0)
            continue;
        const double te = mese_riscaldamento(TemperatureSito, m);
        const double L = (20 - te) * (Htr + Hve) * GG[m] * 0.0864 + GG[m] * Phi_r * 0.0864;
        const double G = phiInt * 24 * GG[m] * 0.0036 + mese_riscaldamento(IrraggiamentoSud, m) * areaSole * GG[m];
        const double g = G / L;
        const double eta = (1 - std::pow(g, aH)) / (1 - std::pow(g, aH + 1));
        z.gamma[m] = g;
        z.eta[m] = eta;
        z.Q[m] = L - eta * G;
        z.Qtot += z.Q[m];
    }
    return z;
}

ZonaAttesa zona1()
{
    const double btr = (0.5 * 15 + 60 * 0.5 / 3) / (0.5 * 10 + 0.5 * 15 + 60 * 0.5 / 3);
    const double Htr = (0.4 * 2 + 0.6 / (0.5 + 0.25)) * 4 + 0.5 * 30 + 0.3 * 50 + 0.1 * 10 + 0.5 * 10 * btr;
    const double Phi_r = (0.5 * 0.04 * 30 * 0.5 + 0.5 * 0.04 * 4 * 2 + 1 * 0.04 * 50 * 0.3) * 4.5 * 11;
    return bilancio_a_mano(Htr, 1200 * 0.5 * 300 / 3600.0, Phi_r, 165 * 100, 5.294 * 100 - 0.01557 * 100 * 100, 1.5);
}

ZonaAttesa zona2()
{
    const double Htr = 0.5 * 20 + 0.4 * 50 + 0.5 * 10 * (20 - 15) / (20 + 8.0);
    const double Phi_r = 0.5 * 0.04 * 20 * 0.5 * 4.5 * 11;
    return bilancio_a_mano(Htr, 1200 * 0.5 * 150 / 3600.0, Phi_r, 100 * 50, 5.294 * 50 - 0.01557 * 50 * 50, 0);
}

void vicino(double valore, double atteso, const char* cosa)
{
    EXPECT_NEAR(valore, atteso, 1e-5 * std::max(1.0, std::fabs(atteso))) << cosa;
}

TEST_F(ProvaCalcolo, DispersioniDeiLocali)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());

    struct LocaleAtteso {
        int slot;
        double Qt, Qv, Qg, Qu, Qa, Q_risc;
        int elementi;
    };
    const LocaleAtteso attesi[] = {
        // N wall 1.2 x 0.5 x 30 with its bridge 1.2 x 0.1 x 10, S window 2 x 4; +10 %
        {1, 28 * (18 + 1.2 + 8), 28 * 0.34 * 150 * 0.5, 0, 0, 0, 1.1 * 28 * (27.2 + 25.5), 17},
        // roof 0.3 x 50, wall to the unheated room at 10 °C; two identical rooms
        {2, 28 * 15, 28 * 25.5, 0, 28 * 0.5 * 10 * 10 / 28, 0, 2 * 28 * (15 + 25.5 + 0.5 * 10 * 10 / 28), 20},
        // at 18 °C: E wall 1.15 x 0.5 x 20, floor 0.4 x 50, wall to the room at 15 °C
        {3, 26 * 11.5, 26 * 25.5, 26 * 20.0, 0, 26 * 0.5 * 10 * 3 / 26, 26 * (11.5 + 25.5 + 20) + 15, 3},
    };
    double totale = 0;
    for (const LocaleAtteso& a : attesi) {
        SCOPED_TRACE(a.slot);
        vicino(documento_.Aperto().Qt_risc[a.slot], a.Qt, "Qt_risc");
        vicino(documento_.Aperto().Qv_risc[a.slot], a.Qv, "Qv_risc");
        vicino(documento_.Aperto().Qg_risc[a.slot], a.Qg, "Qg_risc");
        vicino(documento_.Aperto().Qu_risc[a.slot], a.Qu, "Qu_risc");
        vicino(documento_.Aperto().Qa_risc[a.slot], a.Qa, "Qa_risc");
        vicino(documento_.Aperto().Q_risc[a.slot], a.Q_risc, "Q_risc");
        EXPECT_EQ(documento_.Aperto().numero_elementi[a.slot], a.elementi);
        totale += a.Q_risc;
    }
    vicino(documento_.Aperto().carico_termico_totale, totale, "carico_termico_totale");
    vicino(documento_.Aperto().Q_risc_tot, totale, "Q_risc_tot");
    // The totals add one room of each kind, identical rooms once.
    vicino(documento_.Aperto().Ql_risc_tot, 28 * 52.7 + 28 * (15 + 25.5) + 50 + 26 * 57, "Ql_risc_tot");
    EXPECT_EQ(documento_.Aperto().Q_risc[4], 0);
}

TEST_F(ProvaCalcolo, FabbisognoMensileDelleZone)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());

    const ZonaAttesa attese[3] = {{}, zona1(), zona2()};
    for (int z = 1; z <= 2; ++z) {
        SCOPED_TRACE(z);
        const ZonaAttesa& a = attese[z];
        vicino(documento_.Aperto().H_tr_adj_tot[z], a.Htr, "H_tr_adj_tot");
        vicino(documento_.Aperto().H_ve_adj[z], a.Hve, "H_ve_adj");
        vicino(documento_.Aperto().Phi_r[z], a.Phi_r, "Phi_r");
        vicino(documento_.Aperto().C_m[z], a.Cm, "C_m");
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(m);
            vicino(documento_.Aperto().Q_H_mese[m][z], a.Q[m], "Q_H_mese");
            vicino(documento_.Aperto().gamma_H_mese[m][z], a.gamma[m], "gamma");
            vicino(documento_.Aperto().eta_H_gn_mese[m][z], a.eta[m], "eta");
        }
        vicino(documento_.Aperto().Q_H_tot[z], a.Qtot, "Q_H_tot");
    }
    vicino(documento_.Aperto().Q_H_edificio_totale, attese[1].Qtot + attese[2].Qtot, "Q_H_edificio_totale");
    vicino(documento_.Aperto().H_D[1][CompTrasp], 1.6 * 4, "H_D trasp");
    vicino(documento_.Aperto().H_D[1][CompPontiTermici], 1.0, "H_D ponti");
    vicino(documento_.Aperto().H_g[2][CompOpachiTerreno], 20, "H_g");
    vicino(documento_.Aperto().b_tr_znr[1], 17.5 / 22.5, "b_tr_znr");
    vicino(documento_.Aperto().Phi_H_progetto, (attese[1].Htr + attese[1].Hve + attese[2].Htr + attese[2].Hve) * 28,
           "Phi_H_progetto");
    EXPECT_EQ(documento_.Aperto().GGme[10], 17);
    EXPECT_EQ(documento_.Aperto().NumeroMesiRiscaldamento, 7);
}

// A ceiling of zone 1 (room 1) towards unheated room 2: through the unheated
// zone the room belongs to when that zone is in use, else with the room's
// factor, the one of the design heat loss, in every month of the season. A
// room naming an unheated zone that is not in use is told.
TEST_F(ProvaCalcolo, UnSoffittoVersoUnLocaleNonRiscaldatoContaInOgniMese)
{
    const QString avviso =
        QStringLiteral("In alcuni locali non riscaldati è indicata una zona non riscaldata non definita");
    const double Hiu = 0.5 * 10, Hue = 0.5 * 15 + 60 * 0.5 / 3; // unheated zone 1 without the ceiling
    const double soffitto = 0.3 * 40;
    struct Caso {
        int16_t zona;        // of unheated room 2
        int16_t tipoCalcolo; // 1: its bu 0.9; 0: from its 10 °C
        double Hu;           // H_u of zone 1, component 2
        double Ue;           // the room's factor times U A in the design heat loss of room 1
        bool avviso;
    };
    const Caso casi[] = {
        {5, 1, Hiu * Hue / (Hiu + Hue) + 0.9 * soffitto, 0.9 * soffitto, true},
        {0, 1, Hiu * Hue / (Hiu + Hue) + 0.9 * soffitto, 0.9 * soffitto, false},
        {7, 0, Hiu * Hue / (Hiu + Hue) + 10.0 / 28 * soffitto, 10.0 / 28 * soffitto, true},
        {1, 1, (Hiu + soffitto) * Hue / (Hiu + soffitto + Hue), 0.9 * soffitto, false},
    };
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const auto Qtr = documento_.Aperto().Qh_tr_mese;
    const float Hu0 = documento_.Aperto().H_u[1][CompOpachiTerreno];
    const float Hue0 = documento_.Aperto().HT_iue[1];
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zona);
        CostruisciProgettoProva();
        Progetto& p = documento_.Aperto();
        ImpostaStruttura(9, 1, 1, 40, 3, "NS", 2002);
        Locale_nr& nr = p.Locali_nr[2];
        nr.in_uso = QStringLiteral("S");
        nr.zona = c.zona;
        nr.tipo_calcolo = c.tipoCalcolo;
        nr.bu = 0.9f;
        nr.temperatura_interna = 10;
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        vicino(p.H_u[1][CompOpachiTerreno], c.Hu, "H_u");
        vicino(p.HT_iue[1] - Hue0, c.Ue, "HT_iue");
        int mesi = 0;
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(m);
            const double dT = 20 - p.temperature_esterne_effettive[m];
            vicino(p.Qh_tr_mese[m][1] - Qtr[m][1], dT * (c.Hu - Hu0) * p.GGme[m] * 0.0864, "Qh_tr_mese");
            mesi += p.GGme[m] > 0 && p.Qh_tr_mese[m][1] > Qtr[m][1];
        }
        EXPECT_EQ(mesi, 7);
        const auto fine = p.AvvisiFabbisogno.begin() + 1 + p.NumeroAvvisiFabbisogno;
        EXPECT_EQ(std::find(p.AvvisiFabbisogno.begin() + 1, fine, avviso) != fine, c.avviso);
    }
}

// A wall of zone 2 (10 m², U 0.5) towards constant-temperature room 1 at
// 12 °C: at the temperature of the zone the room belongs to (15 °C), or at
// the room's own when it names none, or one not in use, which is told.
TEST_F(ProvaCalcolo, UnLocaleATemperaturaCostanteDiUnaZonaNonDefinitaSiNomina)
{
    const QString avviso =
        QStringLiteral("Nel locale a temperatura costante 1 è indicata una zona a temperatura costante non definita");
    const struct {
        int16_t zona;
        double theta;
        bool avviso;
    } casi[] = {{1, 15, false}, {0, 12, false}, {2, 12, true}, {-3, 12, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.zona);
        CostruisciProgettoProva();
        Progetto& p = documento_.Aperto();
        p.Locali_tcost[1].temperatura_interna = 12;
        p.Locali_tcost[1].zona = c.zona;
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        vicino(p.H_a[2][CompOpachiTerreno], 0.5 * 10 * (20 - c.theta) / 28, "H_a");
        vicino(p.Qa_risc[3], 0.5 * 10 * (18 - 12), "Qa_risc"); // the room's own temperature
        const auto fine = p.AvvisiFabbisogno.begin() + 1 + p.NumeroAvvisiFabbisogno;
        EXPECT_EQ(std::find(p.AvvisiFabbisogno.begin() + 1, fine, avviso) != fine, c.avviso);
    }
}

// Adjacency 2000 + n names unheated room n: a ceiling of 40 m² (U 0.3)
// towards unheated room 2 counts in its own zone's need through the unheated
// zone room 2 names, with that zone's b from every structure that bounds it,
// or, when the room names none, with the room's own bu 0.9, the one of the
// design heat loss. Unheated zone 1 (of heated zone 1) is bounded by the wall
// of structure 6, unheated zone 2 (also of heated zone 1) by nothing heated
// but the ceiling.
TEST_F(ProvaCalcolo, UnaStrutturaVersoUnLocaleNonRiscaldatoContaPerLaZonaCheIlLocaleNomina)
{
    const double Hiu1 = 0.5 * 10, Hue1 = 0.5 * 15 + 60 * 0.5 / 3, Hue2 = 0.5 * 20;
    const double C = 0.3 * 40;
    struct Caso {
        int16_t zonaLocale;      // the unheated zone of room 2
        int zona, locale;        // of the ceiling
        double Hu1, Hu2, btr2;   // H_u of heated zones 1 and 2, b of unheated zone 2
    };
    const Caso casi[] = {
        // An attic naming no zone, beside the unheated zones 1 and 2.
        {0, 1, 2, Hiu1 * Hue1 / (Hiu1 + Hue1) + 0.9 * C, 0, 1},
        // A room of unheated zone 1: zone 1's b takes the ceiling in.
        {1, 1, 2, (Hiu1 + C) * Hue1 / (Hiu1 + C + Hue1), 0, 1},
        // The first floor's zone 2 over a garage of unheated zone 2, which
        // belongs to heated zone 1.
        {2, 2, 3, Hiu1 * Hue1 / (Hiu1 + Hue1), C * Hue2 / (C + Hue2), Hue2 / (C + Hue2)},
    };
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const auto Qtr = documento_.Aperto().Qh_tr_mese;
    const auto HTiue = documento_.Aperto().HT_iue;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zonaLocale);
        CostruisciProgettoProva();
        Progetto& p = documento_.Aperto();
        ZonaNonRiscaldata& garage = p.ZoneNonRiscaldate[2];
        garage = ZonaNonRiscaldataVuota();
        garage.in_uso = QStringLiteral("S");
        garage.zona_termica = 1;
        ImpostaStruttura(10, 2002, 0, 20, 1, "S", 1);
        Locale_nr& nr = p.Locali_nr[2];
        nr = Locale_nrVuoto();
        nr.in_uso = QStringLiteral("S");
        nr.zona = c.zonaLocale;
        nr.tipo_calcolo = 1;
        nr.bu = 0.9f;
        ImpostaStruttura(9, c.zona, c.locale, 40, 3, "OZ", 2002);
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        vicino(p.H_u[1][CompOpachiTerreno], c.Hu1, "H_u 1");
        vicino(p.H_u[2][CompOpachiTerreno], c.Hu2, "H_u 2");
        vicino(p.b_tr_znr[2], c.btr2, "b_tr_znr 2");
        // The design heat loss of the ceiling's room: the room's bu.
        vicino(p.HT_iue[size_t(c.locale)] - HTiue[size_t(c.locale)], 0.9 * C, "HT_iue");
        const double Hu0[3] = {0, Hiu1 * Hue1 / (Hiu1 + Hue1), 0};
        for (int z : {1, 2})
            for (int m = 1; m <= 12; ++m) {
                const double dT = 20 - p.temperature_esterne_effettive[m];
                const double dH = (z == 1 ? c.Hu1 : c.Hu2) - Hu0[z];
                vicino(p.Qh_tr_mese[m][z] - Qtr[m][z], dT * dH * p.GGme[m] * 0.0864, "Qh_tr_mese");
            }
    }
}

// Adjacency 1000 + n names the room at constant temperature n: a structure
// towards it counts in its zone's need at the temperature of the zone the
// room names, or at the room's own when it names none.
TEST_F(ProvaCalcolo, UnaStrutturaVersoUnLocaleATemperaturaCostanteContaNelFabbisogno)
{
    const double UA = 0.5 * 10;
    struct Caso {
        int16_t zonaLocale; // of room 2 at 5 °C; zone 1 is at 15 °C
        double theta;       // the temperature the need counts with
    };
    const Caso casi[] = {{0, 5}, {1, 15}, {7, 5}};
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const float Ha0 = documento_.Aperto().H_a[2][CompOpachiTerreno];
    const float HTij0 = documento_.Aperto().HT_ij[3];
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zonaLocale);
        CostruisciProgettoProva();
        Progetto& p = documento_.Aperto();
        Locale_tcost& tc = p.Locali_tcost[2];
        tc = Locale_tcostVuoto();
        tc.in_uso = QStringLiteral("S");
        tc.temperatura_interna = 5;
        tc.zona = c.zonaLocale;
        ImpostaStruttura(9, 2, 3, 10, 1, "NS", 1002);
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        vicino(p.H_a[2][CompOpachiTerreno] - Ha0, UA * (20 - c.theta) / (20 - TempProgetto), "H_a");
        vicino(p.HT_ij[3] - HTij0, UA * (18 - 5) / (18 - TempProgetto), "HT_ij");
    }
}

TEST_F(ProvaCalcolo, RendimentiEEnergiaPrimaria)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());

    const ZonaAttesa attese[3] = {{}, zona1(), zona2()};
    // The seasonal load per volume stays below 4 W/m³: radiators on an
    // insulated outside wall, first column.
    const double volumi[3] = {0, 300, 150};
    double qp = 0;
    for (int z = 1; z <= 2; ++z) {
        SCOPED_TRACE(z);
        const double carico = attese[z].Qtot * 1000 / 3.6 / volumi[z] / (183 * 24);
        ASSERT_GT(carico, 0);
        ASSERT_LE(carico, 4);
        vicino(documento_.Aperto().rendimento_emissioneMese[z], 0.95, "emissione");
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(m);
            const double reg = 1 - 0.6 * attese[z].eta[m] * attese[z].gamma[m];
            vicino(documento_.Aperto().rendimento_regolazione[m][z], reg, "regolazione");
            vicino(documento_.Aperto().rendimento_distribuzione[m][z], 0.95, "distribuzione");
            vicino(documento_.Aperto().Qd_in[m][z], attese[z].Q[m] / (0.95 * reg), "Qd_in");
            // Generator of twice-starred type B with 24 kW on a plant load
            // of 5.49 kW: the ratio above 4 takes off 6 points.
            if (GG[m] > 0)
                qp += attese[z].Q[m] / (0.95 * reg) / 0.95 / 0.84;
        }
    }
    for (int m = 1; m <= 12; ++m)
        vicino(documento_.Aperto().rendimento_generazione_prospetto23[m], 0.84, "prospetto 23");
    vicino(documento_.Aperto().Qp_H_tot, qp, "Qp_H_tot");
    vicino(documento_.Aperto().FabbisognoCombustibile, qp / documento_.Aperto().DatiGenerali.PCI,
           "FabbisognoCombustibile");
    vicino(documento_.Aperto().eta100, 0.9276, "eta100");
    EXPECT_NEAR(documento_.Aperto().etag, documento_.Aperto().Q_H_edificio_totale / documento_.Aperto().Qp_H_tot, 1e-6);
}

// The auxiliaries' power above 5% of the useful power is told before the
// results, for a combustion generator; the fields stay as typed.
TEST_F(ProvaCalcolo, AusiliariOltreIlLimiteSiSegnalanoNelleNote)
{
    struct Caso {
        const char* tipog;
        float utile;
        float ausiliari;
        bool segnalato;
    };
    const QString testo = QStringLiteral("La potenza degli ausiliari elettrici del generatore supera il 5% della "
                                         "potenza utile nominale");
    for (const Caso c : {Caso{"C", 24, 1.2f, false}, Caso{"C", 24, 1.3f, true}, Caso{"C", 0, 0.08f, true},
                         Caso{"C", 0, 0, false}, Caso{"P", 24, 1.3f, false}}) {
        SCOPED_TRACE(std::string(c.tipog) + " " + std::to_string(c.utile) + " " + std::to_string(c.ausiliari));
        CostruisciProgettoProva();
        TipoDatiGenerali& g = documento_.Aperto().DatiGenerali;
        g.tipog = QString::fromLatin1(c.tipog);
        g.potenza_utile = c.utile;
        g.potenza_ausiliari = c.ausiliari;
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        const Progetto& p = documento_.Aperto();
        bool trovato = false;
        for (int i = 1; i <= p.NumeroAvvisiDispersioni; ++i)
            trovato = trovato || p.AvvisiDispersioni[i] == testo;
        EXPECT_EQ(trovato, c.segnalato);
        EXPECT_FLOAT_EQ(p.DatiGenerali.potenza_ausiliari, c.ausiliari);
    }
}

TEST_F(ProvaCalcolo, Avvisi)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(documento_.Aperto().NumeroAvvisiFabbisogno, 0);
    // The outer wall of the unheated space belongs to no heated room.
    ASSERT_EQ(documento_.Aperto().NumeroAvvisiDispersioni, 1);
    EXPECT_EQ(documento_.Aperto().AvvisiDispersioni[1],
              QStringLiteral("In alcune strutture edilizie disperdenti non è stata definito il "
                             "locale di appartenenza"));

    // A generator smaller than the plant load, a wrong conversion factor,
    // structures of zero transmittance, no municipality.
    documento_.Aperto().DatiGenerali.potenza_utile = 1;
    Impostazioni().Parametri010 = 1;
    documento_.Aperto().StruttureEdilizieTipo[1].trasmittanza = 0; // five structures use it
    documento_.Aperto().DatiGenerali.DatiClimatici.comune = QStringLiteral("  ");
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    ASSERT_EQ(documento_.Aperto().NumeroAvvisiFabbisogno, 3);
    EXPECT_TRUE(documento_.Aperto().AvvisiFabbisogno[1].startsWith(QStringLiteral("Il fattore di conversione")));
    EXPECT_EQ(documento_.Aperto().AvvisiFabbisogno[2], QStringLiteral("Dati climatici non definiti"));
    EXPECT_EQ(documento_.Aperto().AvvisiFabbisogno[3],
              QStringLiteral("Sono presenti 5 strutture edilizie disperdenti con trasmittanza nulla"));
    EXPECT_EQ(documento_.Aperto().AvvisiDispersioni[documento_.Aperto().NumeroAvvisiDispersioni],
              QStringLiteral("La potenza utile nominale del generatore scelto è inferiore al carico termico totale"));

    // Tests 7 and 8 only for one unit of a building in Sicily.
    Impostazioni().Parametri010 = 0.36f;
    documento_.Aperto().DatiGenerali.sicilia_ripartizione = 1;
    documento_.Aperto().DatiGenerali.sicilia_area_pavi = 200;
    documento_.Aperto().DatiGenerali.sicilia_volume = 700;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const int senzaSicilia = documento_.Aperto().NumeroAvvisiFabbisogno;
    ServiziCalcolo().RegioneProvincia = [](const QString& p, QString&) -> std::optional<QString> {
        return p == QLatin1String("MI") ? QStringLiteral("Sicilia") : QString();
    };
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(documento_.Aperto().NumeroAvvisiFabbisogno, senzaSicilia + 2);
    // An archive that cannot give the region: in place of the two tests,
    // the warning naming why, in both lists.
    ServiziCalcolo().RegioneProvincia = [](const QString&, QString& errore) -> std::optional<QString> {
        errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    };
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const Progetto& p = documento_.Aperto();
    const QString avviso = AvvisoRegioneMancante(QStringLiteral("MI"), QStringLiteral("archivio non aperto"));
    ASSERT_EQ(p.NumeroAvvisiFabbisogno, senzaSicilia + 1);
    EXPECT_EQ(std::count(p.AvvisiFabbisogno.begin() + 1, p.AvvisiFabbisogno.begin() + 1 + p.NumeroAvvisiFabbisogno,
                         avviso),
              1);
    EXPECT_EQ(p.AvvisiDispersioni[1], avviso);
}

TEST_F(ProvaCalcolo, ProgettoVuoto)
{
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    for (int z = 1; z <= MaxZone; ++z)
        EXPECT_EQ(documento_.Aperto().Q_H_tot[z], 0);
    EXPECT_EQ(documento_.Aperto().Q_H_edificio_totale, 0);
    EXPECT_EQ(documento_.Aperto().carico_termico_totale, 0);
    bool nessunaZona = false;
    for (int k = 1; k <= documento_.Aperto().NumeroAvvisiFabbisogno; ++k)
        nessunaZona |= documento_.Aperto().AvvisiFabbisogno[k] == QLatin1String("Nessuna zona termica definita");
    EXPECT_TRUE(nessunaZona);
    EXPECT_EQ(documento_.Aperto().rendimento_generazione_prospetto23[1], 0);
}

// A new project keeps nothing of the last calculation: every result of the
// registry at its start value.
TEST_F(ProvaCalcolo, UnNuovoProgettoNonTieneNessunRisultato)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const std::vector<std::string> calcolati = RisultatiCalcolati(documento_.Aperto());
    for (const char* nome : {"Q_H_edificio_totale", "EPi", "Q_risc", "H_D", "GGme"})
        EXPECT_NE(std::find(calcolati.begin(), calcolati.end(), nome), calcolati.end()) << nome;
    EXPECT_GT(calcolati.size(), NomiRisultati().size() / 2);

    NuovoProgetto(documento_);
    const std::vector<std::string> rimasti = RisultatiCalcolati(documento_.Aperto());
    EXPECT_TRUE(rimasti.empty()) << rimasti.front();
    EXPECT_EQ(documento_.Aperto().AvvisiFabbisogno[1], QString());
}

// The windows hear of the open project's results, not of a copy's.
TEST_F(ProvaCalcolo, IRisultatiDelProgettoApertoVengonoAnnunciati)
{
    CostruisciProgettoProva();
    int annunci = 0;
    QObject finestra;
    QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::risultatiCalcolati, &finestra, [&] { ++annunci; });
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(annunci, 1);
    auto copia = std::make_unique<Progetto>(documento_.Aperto());
    esegui_calcoli(*copia, Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(annunci, 1);
    EXPECT_EQ(RisultatiInJson(*copia, ParametriCalcoloDa(Impostazioni())),
              RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni())));
}

TEST_F(ProvaCalcolo, DueEsecuzioniUguali)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const QJsonObject prima = RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()));
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni())), prima);
}

TEST_F(ProvaCalcolo, RisultatiInJson)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const QJsonObject j = RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()));
    const QJsonArray locali = j.value(QStringLiteral("Locale")).toArray();
    ASSERT_EQ(locali.size(), 3);
    const QJsonObject l1 = locali.at(0).toObject();
    EXPECT_EQ(l1.value(QStringLiteral("slot")).toInt(), 1);
    EXPECT_NEAR(l1.value(QStringLiteral("Qt_risc")).toDouble(), 761.6, 1e-3);
    EXPECT_EQ(l1.value(QStringLiteral("numero_elementi")).toInt(), 17);
    const QJsonArray zone = j.value(QStringLiteral("ZonaTermica")).toArray();
    ASSERT_EQ(zone.size(), 2);
    const QJsonArray qh = zone.at(1).toObject().value(QStringLiteral("Q_H_mese")).toArray();
    ASSERT_EQ(qh.size(), 12);
    EXPECT_NEAR(qh.at(0).toDouble(), zona2().Q[1], 1e-3);
    EXPECT_EQ(qh.at(5).toDouble(), 0);
    const QJsonObject hd = zone.at(0).toObject().value(QStringLiteral("H_D")).toObject();
    EXPECT_NEAR(hd.value(QStringLiteral("trasp")).toDouble(), 6.4, 1e-5);
    // Written as the shortest text of the single value.
    EXPECT_EQ(j.value(QStringLiteral("rendimento_generazione_prospetto23")).toArray().at(0).toDouble(), 0.84);
    EXPECT_EQ(j.value(QStringLiteral("AvvisiDispersioni")).toArray().size(), 1);
    EXPECT_EQ(j.value(QStringLiteral("ZonaNonRiscaldata")).toArray().size(), 1);
    EXPECT_EQ(j.value(QStringLiteral("GGme")).toArray().at(9).toInt(), 17);
}

// The reference pass of the Piemonte scale.
class PassoRiferimento : public ProvaCalcolo {
protected:
    // The climate of the reference municipality: colder than the site's.
    static bool ClimaTorino(const QString& comune, DatiClimatici& d)
    {
        d.comune = comune;
        d.temprif = -8;
        for (int m = 1; m <= 12; ++m)
            d.temperature_esterne[m] = TemperatureSito[m] - 2;
        return true;
    }
    void SetUp() override
    {
        ProvaCalcolo::SetUp();
        CostruisciProgettoProva();
        esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
        sito_ = RisultatiInJson(ProgettoCorrente(), ParametriCalcoloDa(Impostazioni()));
        epiSito_ = ProgettoCorrente().EPi;
        // The indices of the same project under the reference climate.
        ClimaTorino(QStringLiteral("TORINO"), ProgettoCorrente().DatiGenerali.DatiClimatici);
        esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
        epiRiferimento_ = ProgettoCorrente().EPi;
        fabbisognoRiferimento_ = ProgettoCorrente().Q_H_edificio_totale;
        CostruisciProgettoProva();
        Impostazioni().TipoTarga = 2;
    }
    QJsonObject sito_;
    float epiSito_ = 0;
    float epiRiferimento_ = 0;
    float fabbisognoRiferimento_ = 0;
};

TEST_F(PassoRiferimento, ClimaDiTorino)
{
    QString chiesto;
    ServiziCalcolo().CaricaDatiClimaticiComune = [&](const QString& comune, DatiClimatici& d, QString&) {
        chiesto = comune;
        return ClimaTorino(comune, d);
    };
    const DatiClimatici prima = documento_.Aperto().DatiGenerali.DatiClimatici;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(chiesto, QStringLiteral("TORINO"));
    // The indices are those of the reference climate, computed once.
    ASSERT_GT(epiSito_, 0);
    EXPECT_GT(epiRiferimento_, epiSito_);
    EXPECT_FLOAT_EQ(documento_.Aperto().EPi, epiRiferimento_);
    EXPECT_GT(fabbisognoRiferimento_, documento_.Aperto().Q_H_edificio_totale); // the indices saw the colder climate
    EXPECT_EQ(documento_.Aperto().DatiGenerali.DatiClimatici.comune, prima.comune);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.DatiClimatici.temperature_esterne, prima.temperature_esterne);
    // The needs are those of the site.
    EXPECT_EQ(RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()))
                  .value(QStringLiteral("ZonaTermica")),
              sito_.value(QStringLiteral("ZonaTermica")));
    EXPECT_EQ(documento_.Aperto().NumeroAvvisiFabbisogno, 0);
}

TEST_F(PassoRiferimento, ClimaDiRiferimentoMancante)
{
    // However the archive fails to give it, the run goes on with the site's
    // climate, without indices, and both warning lists name the failure.
    struct Caso {
        const char* nome;
        std::function<bool(const QString&, DatiClimatici&, QString&)> servizio;
        QString causa;
    };
    const std::vector<Caso> casi = {
        {"no archive service", nullptr, QString()},
        {"no row, nothing said",
         [](const QString&, DatiClimatici& d, QString&) {
             d.comune = QStringLiteral("half written");
             return false;
         },
         QString()},
        {"no row",
         [](const QString& comune, DatiClimatici&, QString& errore) {
             errore = QStringLiteral("località non trovata: ") + comune;
             return false;
         },
         QStringLiteral("località non trovata: TORINO")},
        {"the archive not open",
         [](const QString&, DatiClimatici&, QString& errore) {
             errore = QStringLiteral("archivio non aperto");
             return false;
         },
         QStringLiteral("archivio non aperto")},
        {"the query fails",
         [](const QString&, DatiClimatici& d, QString& errore) {
             d.temperature_esterne[1] = 99;
             errore = QStringLiteral("no such table: DatiClimatici");
             return false;
         },
         QStringLiteral("no such table: DatiClimatici")},
        {"the service throws",
         [](const QString&, DatiClimatici& d, QString&) -> bool {
             d.temperature_esterne[1] = 99;
             throw std::runtime_error("database");
         },
         QStringLiteral("database")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ServiziMotoreCalcolo servizi;
        servizi.CaricaDatiClimaticiComune = c.servizio;
        esegui_calcoli(documento_.Documento(), Impostazioni(), servizi);
        const Progetto& p = documento_.Aperto();
        EXPECT_EQ(p.EPi, 0); // no index without the reference climate
        EXPECT_EQ(p.DatiGenerali.DatiClimatici.comune, QStringLiteral("MILANO"));
        EXPECT_EQ(p.DatiGenerali.DatiClimatici.temperature_esterne[1], TemperatureSito[1]);
        const QString avviso = AvvisoClimaRiferimentoMancante(c.causa);
        ASSERT_EQ(p.NumeroAvvisiFabbisogno, 1);
        EXPECT_EQ(p.AvvisiFabbisogno[1], avviso);
        ASSERT_GE(p.NumeroAvvisiDispersioni, 1);
        EXPECT_EQ(p.AvvisiDispersioni[size_t(p.NumeroAvvisiDispersioni)], avviso);
        if (!c.causa.isEmpty()) {
            EXPECT_TRUE(avviso.contains(QStringLiteral("(") + c.causa + QStringLiteral(")"))) << avviso.toStdString();
        }
        EXPECT_EQ(RisultatiInJson(p, ParametriCalcoloDa(Impostazioni())).value(QStringLiteral("Locale")),
                  sito_.value(QStringLiteral("Locale")));
    }
    EXPECT_EQ(AvvisoClimaRiferimentoMancante(),
              QStringLiteral("Dati climatici di riferimento di TORINO non disponibili nell'archivio: indici e classi "
                             "energetiche non calcolati"));
    EXPECT_EQ(AvvisoClimaRiferimentoMancante(QStringLiteral("archivio non aperto")),
              QStringLiteral("Dati climatici di riferimento di TORINO non disponibili nell'archivio (archivio non "
                             "aperto): indici e classi energetiche non calcolati"));
}

TEST_F(ProvaCalcolo, RendimentiDiGenerazioneAzzerati)
{
    CostruisciProgettoProva();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    ASSERT_GT(documento_.Aperto().rendimento_generazione_prospetto23[1], 0);
    ASSERT_GT(documento_.Aperto().rendimento_generazione_B3[1][1], 0);
    // An electric generator: no generation efficiency of this run divides
    // its energy.
    documento_.Aperto().DatiGenerali.tipog = QStringLiteral("E");
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(documento_.Aperto().rendimento_generazione_prospetto23[1], 0);
    EXPECT_EQ(documento_.Aperto().rendimento_generazione_92_42[1][1], 0);
    EXPECT_EQ(documento_.Aperto().rendimento_generazione_B3[1][1], 0);
    EXPECT_EQ(documento_.Aperto().Qgn_in_tot, 0);
}

TEST_F(ProvaCalcolo, CapacitaTermicaCalcolataPerZona)
{
    CostruisciProgettoProva();
    documento_.Aperto().ZoneTermiche[1].capacita_termica = CapacitaTermicaCalcolata;
    Strato& cls = documento_.Aperto().StruttureEdilizieTipo[1].Strati[1];
    cls.spessore = 0.2f;
    cls.DatiMateriale.in_uso = QStringLiteral("S");
    cls.DatiMateriale.conducibilita = 2;
    cls.DatiMateriale.densita = 2400;
    cls.DatiMateriale.capacita_termica = 1;
    documento_.Aperto().StruttureEdilizieTipo[1].resistenza_termica_sup_interna = 0.13f;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    // Wall of 30 m² outside and 10 m² towards the unheated space; the roof
    // type has no layers.
    EXPECT_NEAR(documento_.Aperto().C_m[1], 86.42 * 40, 0.5);
    EXPECT_NEAR(documento_.Aperto().capacita_termica_areica[1], 86.42 * 2 / 3, 0.01);
    // The typed value of the second zone stays its own.
    EXPECT_EQ(documento_.Aperto().capacita_termica_areica[2], 100);
    EXPECT_EQ(documento_.Aperto().C_m[2], 5000);
}

// The layers count from the inner side in the order of their positions, as
// the type's card lists them (and puts them into its slots): a type whose
// slots hold them the other way round gives the zone the same capacity.
TEST_F(ProvaCalcolo, CapacitaTermicaConGliStratiNellOrdineDellePosizioni)
{
    auto capacita = [this](bool slotInvertiti) {
        CostruisciProgettoProva();
        documento_.Aperto().ZoneTermiche[1].capacita_termica = CapacitaTermicaCalcolata;
        StrutturaEdiliziaTipo& t = documento_.Aperto().StruttureEdilizieTipo[1];
        t.resistenza_termica_sup_interna = 0.13f;
        auto strato = [](Strato& s, int16_t posizione, float spessore, float lambda, float rho, float c) {
            s.posizione = posizione;
            s.spessore = spessore;
            s.DatiMateriale.in_uso = QStringLiteral("S");
            s.DatiMateriale.conducibilita = lambda;
            s.DatiMateriale.densita = rho;
            s.DatiMateriale.capacita_termica = c;
        };
        strato(t.Strati[slotInvertiti ? 2 : 1], 1, 0.2f, 2, 2400, 1);      // concrete inside
        strato(t.Strati[slotInvertiti ? 1 : 2], 2, 0.08f, 0.04f, 30, 1.4f); // insulation outside
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        return documento_.Aperto().C_m[1];
    };
    const float inOrdine = capacita(false);
    EXPECT_GT(inOrdine, 0);
    EXPECT_FLOAT_EQ(capacita(true), inOrdine);
}

TEST_F(ProvaCalcolo, DistribuzioneAnalitica)
{
    CostruisciProgettoProva();
    documento_.Aperto().DatiGenerali.tipo_calcolo_etad = 2;
    documento_.Aperto().DatiGenerali.numero_tubazioni = 2;
    Tubazione& centrale = documento_.Aperto().elementi_rete[1];
    centrale.in_uso = QStringLiteral("S");
    centrale.lunghezza = 10;
    centrale.trasmittanza_lineica = 0.2f;
    centrale.temp_ambiente_tipo = 3; // 15 °C
    centrale.temp_fluido_tipo = 4;   // 70 °C
    Tubazione& analitica = documento_.Aperto().elementi_rete[2];
    analitica.in_uso = QStringLiteral("S");
    analitica.lunghezza = 20;
    analitica.trasmittanza_lineica = 0.3f;
    analitica.temp_ambiente_tipo = 0; // 20 °C
    analitica.temp_fluido_tipo = 5;
    analitica.temp_fluido_temperatura_mandata = 70;
    analitica.temp_fluido_temperatura_ritorno = 60;
    analitica.temp_fluido_esponente_curva_caratteristica = 1.3f;
    analitica.temp_fluido_potenza_nominale_terminali = 3000;
    analitica.temp_fluido_costante_B = 1;
    analitica.temp_fluido_tipo_regolazione = 0; // feeds zone 1
    documento_.Aperto().RegolazioniZone[1].RegolazioneTipo11300 = 0; // climatic
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());

    // January, zone 2 (the last zone handled leaves its network loss in
    // perdite_rete_mese): the load factor of the analytic pipe comes from
    // the heat zone 2 asks of the distribution in this run; the pipe's
    // regulation is that of zone 1, which it feeds.
    const int m = 1, z = 2;
    const double t = 31 * 86400.0;
    const double qd = documento_.Aperto().Qd_in[m][z];
    ASSERT_GT(qd, 0);
    const double n = 1.3;
    const double phi = qd * 1e6 / (t * 3000 * std::pow(10.0 / 50, n));
    const double f = std::pow(phi, 1 / n);
    const double ts = 20 + 50 * f, tr = 20 + 40 * f;
    const double tm = 20 + ((ts + tr) / 2 - 20) * f;
    const double perdite = 294.624 + t * 0.3 * 20 * (tm - 20) / 1e6;
    vicino(documento_.Aperto().perdite_rete_mese[m], perdite, "perdite_rete_mese");
    const double qhr = documento_.Aperto().Q_H_mese[m][z] / (double(documento_.Aperto().rendimento_regolazione[m][z]) *
                                                            documento_.Aperto().rendimento_emissioneMese[z]);
    vicino(documento_.Aperto().rendimento_distribuzione[m][z], qhr / (qhr + perdite), "rendimento_distribuzione");
    EXPECT_EQ(documento_.Aperto().rendimento_distribuzione[7][z], 0); // no heating days
}

TEST_F(ProvaCalcolo, AcquaCaldaRecuperata)
{
    CostruisciProgettoProva();
    documento_.Aperto().DatiGenerali.acqua_calda = 1;
    documento_.Aperto().Volume_acqua_calda = 100;
    documento_.Aperto().Progetto_TempRete = 10;
    documento_.Aperto().Progetto_TempErog = 45;
    documento_.Aperto().acqua_calda_tipo_sistema = 0;
    documento_.Aperto().acqua_calda_tipo_apparecchio = 2;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    vicino(documento_.Aperto().Qh_W_Mese[1], 453.8772, "Qh_W_Mese");
    vicino(documento_.Aperto().QW_er_Mese[1], 453.8772 * 0.05 / 0.95, "QW_er_Mese");
    vicino(documento_.Aperto().QW_d_Mese[1], 0.12 * 453.8772 / 0.95, "QW_d_Mese");
    const double recupero = 0.12 * 0.5 * 453.8772 / 0.95;
    vicino(documento_.Aperto().Qlrh_W_Mese[1], recupero, "Qlrh_W_Mese");
    EXPECT_EQ(documento_.Aperto().Qlrh_W_Mese[7], 0); // no heating in July
    vicino(documento_.Aperto().Q_primo_H[1][1], zona1().Q[1] - recupero / 2, "Q_primo_H");
    const double somma = 453.8772 * (1 + 0.05 / 0.95 + 0.12 / 0.95);
    vicino(documento_.Aperto().Qp_W_Mese[1], somma / 0.8f, "Qp_W_Mese");

    // An electric storage heater with no conversion factor: no division by 0.
    documento_.Aperto().acqua_calda_tipo_apparecchio = 6;
    Impostazioni().Parametri010 = 0;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_TRUE(std::isfinite(documento_.Aperto().Qp_W_tot));
    vicino(documento_.Aperto().Qp_W_Mese[1], somma, "electric, factor 0");
}

TEST_F(ProvaCalcolo, VolumeAcquaCaldaDeiProgettiPrecedenti)
{
    CostruisciProgettoProva();
    documento_.Aperto().DatiGenerali.acqua_calda = 1;
    documento_.Aperto().Progetto_TempRete = 10;
    documento_.Aperto().Progetto_TempErog = 45;
    documento_.Aperto().Progetto_Giornaliero = 4;
    documento_.Aperto().Progetto_Portata = 25;
    Stato().NumeroVersione = 6.19f;
    struct Caso {
        float versioneFile;
        float volume;
        float atteso;
    } const casi[] = {{4.5f, 0, 100}, {4.6f, 0, 0}, {4.5f, 80, 80}};
    for (const Caso& c : casi) {
        documento_.Aperto().VersioneFileProgetto = c.versioneFile;
        documento_.Aperto().Volume_acqua_calda = c.volume;
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        EXPECT_FLOAT_EQ(documento_.Aperto().Volume_acqua_calda, c.atteso) << c.versioneFile << " " << c.volume;
    }
    documento_.Aperto().VersioneFileProgetto = 0;
    documento_.Aperto().Volume_acqua_calda = 100;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    vicino(documento_.Aperto().Qh_W_Mese[1], 453.8772, "Qh_W_Mese");
}

TEST_F(ProvaCalcolo, PompaDiCalore)
{
    CostruisciProgettoProva();
    documento_.Aperto().DatiGenerali.tipog = QStringLiteral("P");
    documento_.Aperto().DatiGenerali.fluido = QStringLiteral("N");
    documento_.Aperto().DatiGenerali.COP = 3.5f;
    documento_.Aperto().TestNom = 7;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const double cop = 3.5 * (1.7 + 20) / 27 * 87 / (1.7 + 80);
    vicino(documento_.Aperto().COPMese[1], cop, "COPMese");
    EXPECT_EQ(documento_.Aperto().COPMese[7], 0);
    vicino(documento_.Aperto().Qprim_Mese[1], (zona1().Q[1] + zona2().Q[1]) / cop / 0.36, "Qprim_Mese");
    vicino(documento_.Aperto().Qp_H_tot, documento_.Aperto().Qprim_Totale, "Qp_H_tot");
}

TEST_F(ProvaCalcolo, GiorniDiRaffrescamento)
{
    // One zone without structures, 100 m², at a constant 20 °C outdoors: the
    // day's gains raise the temperature by phi_int / H, so the days from
    // April to October are cooling days only when phi_int / H > 26 - 20.
    const double phi = 5.294 * 100 - 0.01557 * 100 * 100;
    for (const double salita : {5.5, 6.5}) {
        SCOPED_TRACE(salita);
        AzzeraAmbiente();
        documento_.Aperto().DatiGenerali.categoria = QStringLiteral("E.1(2)");
        documento_.Aperto().DatiGenerali.area_pavi = 100;
        documento_.Aperto().DatiGenerali.DatiClimatici.temperature_esterne.fill(20);
        documento_.Aperto().DatiGenerali.DatiClimatici.gradi_giorno = 2404;
        // A site with its irradiation (the zone has no structure that takes it).
        documento_.Aperto().DatiGenerali.DatiClimatici.irraggiamenti[7][3] = 10;
        ZonaTermica& z = documento_.Aperto().ZoneTermiche[1];
        z.in_uso = QStringLiteral("S");
        z.superfice_utile = 100;
        z.numero_ricambi_aria = 1;
        z.volume = float(3 * phi / salita); // H = V n / 3
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        const int attesi = salita > 6 ? 30 : 0;
        EXPECT_EQ(documento_.Aperto().giorni_raffrescamento_mese[4], attesi);
        EXPECT_EQ(documento_.Aperto().giorni_raffrescamento_mese[10], salita > 6 ? 31 : 0);
        EXPECT_EQ(documento_.Aperto().mesi_raffrescamento, salita > 6 ? 7 : 0);
        EXPECT_EQ(documento_.Aperto().primo_giorno_raffrescamento, salita > 6 ? QDate(2009, 4, 1) : QDate(2009, 1, 1));
    }
}

TEST_F(ProvaCalcolo, DatiIncoerentiNonFermanoIlCalcolo)
{
    CostruisciProgettoProva();
    // Links to nothing, negative and zero sizes, codes outside the lists.
    documento_.Aperto().StruttureDisperdenti[1].struttura_tipo = 999;
    documento_.Aperto().StruttureDisperdenti[2].zona_termica = 2100;
    documento_.Aperto().StruttureDisperdenti[3].adiacenza = 2600;
    documento_.Aperto().StruttureDisperdenti[4].esposizione = QStringLiteral("??");
    documento_.Aperto().PontiTermiciDisperdenti[1].struttura_edilizia = 600;
    documento_.Aperto().PontiTermiciDisperdenti[1].ponte_tipo = -4;
    documento_.Aperto().ZoneNonRiscaldate[1].zona_termica = 77;
    documento_.Aperto().ZoneTermiche[2].volume = -10;
    documento_.Aperto().ZoneTermiche[2].esponente_curva_caratteristica = -1;
    documento_.Aperto().Locali[1].zona = 300;
    documento_.Aperto().Locali[2].potenza_elemento = 1e-30f;
    documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("Q");
    documento_.Aperto().DatiGenerali.DatiClimatici.periodo_riscaldamento = 0;
    documento_.Aperto().DatiGenerali.tipo_calcolo_rendimento_generazione = 1;
    documento_.Aperto().DatiGenerali.numero_tubazioni = 5000;
    documento_.Aperto().TipoCaldaia = 7;
    documento_.Aperto().theta_Pint = documento_.Aperto().DatiGenerali.potenza_utile;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    for (float v :
         {documento_.Aperto().Q_H_edificio_totale, documento_.Aperto().Qp_H_tot, documento_.Aperto().carico_termico_totale,
          documento_.Aperto().Q_C_edificio_totale, documento_.Aperto().etag, documento_.Aperto().EPe})
        EXPECT_TRUE(std::isfinite(v));
    for (int m = 1; m <= 12; ++m)
        EXPECT_TRUE(std::isfinite(documento_.Aperto().Q_H_mese[m][2]) &&
                    std::isfinite(documento_.Aperto().rendimento_generazione_92_42[m][1]));
}

} // namespace CALDAVIA_ID_SORGENTE
