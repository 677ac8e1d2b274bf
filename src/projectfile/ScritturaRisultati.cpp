#include "projectfile/ScritturaRisultati.h"

#include "calc/Calcolo.h"
#include "calc/IndiciPrestazione.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "platform/Date.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

void numero(ScrittoreXml& x, QByteArrayView nome, float v) { x.ElementoAscii(nome, TestoFloatBreve(v).toLatin1()); }
void intero(ScrittoreXml& x, QByteArrayView nome, qint64 v) { x.ElementoAscii(nome, QByteArray::number(v)); }

// stem + the month through "00".
QByteArray mese(QByteArrayView radice, int m)
{
    QByteArray n(radice.data(), radice.size());
    if (m < 10)
        n += '0';
    n += QByteArray::number(m);
    return n;
}

QString classe(const QString& lettera) { return lettera.trimmed(); }

QString data(const QDate& d) { return TestoData(d.isValid() ? d : DataZero()); }

// Monthly groups written month by month: every stem of the group for
// month 01, then month 02, ...
struct Serie {
    const char* radice;
    const ValoriMensili* valori;
};
void mesi_intrecciati(ScrittoreXml& x, std::initializer_list<Serie> serie)
{
    for (int m = 1; m <= 12; ++m)
        for (const Serie& s : serie)
            numero(x, mese(s.radice, m), (*s.valori)[size_t(m)]);
}

void giorni(ScrittoreXml& x, const char* radice, const MesiInteri& g)
{
    for (int m = 1; m <= 12; ++m)
        intero(x, mese(radice, m), g[size_t(m)]);
}

// The five efficiency blocks: one Zona per zone in use, numbered by its slot.
template <class Valore>
void blocco_zone(const Progetto& p, ScrittoreXml& x, QByteArrayView blocco, QByteArrayView radice, Valore valore)
{
    x.Apri(blocco);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!InUso(p.ZoneTermiche[size_t(z)].in_uso))
            continue;
        x.Apri("Zona");
        intero(x, "Numero", z);
        for (int m = 1; m <= 12; ++m)
            valore(mese(radice, m), m, z);
        x.Chiudi();
    }
    x.Chiudi();
}

} // namespace

void SalvaXMLDatiCalcolati(const Progetto& p, ScrittoreXml& x)
{
    x.Apri("DatiCalcolati");
    x.Apri("FabbisognoEnergetico");

    x.Apri("EnergiaTermicaDispersa");
    numero(x, "Qt_Totale", p.Qt_Totale);
    numero(x, "Qv_Totale", p.Qv_Totale);
    numero(x, "Qg_Totale", p.Qg_Totale);
    numero(x, "Qu_Totale", p.Qu_Totale);
    numero(x, "Qa_Totale", p.Qa_Totale);
    numero(x, "Ql_Totale", p.Ql_Totale);
    mesi_intrecciati(x, {{"Qt_Mese", &p.Qt_Mese}, {"Qv_Mese", &p.Qv_Mese}, {"Qg_Mese", &p.Qg_Mese},
                         {"Qu_Mese", &p.Qu_Mese}, {"Qa_Mese", &p.Qa_Mese}, {"Ql_Mese", &p.Ql_Mese}});
    x.Chiudi();

    x.Apri("ApportiEnergetici");
    numero(x, "Qi_Totale", p.Qi_Totale);
    numero(x, "Qs_Totale", p.Qs_Totale);
    numero(x, "Qut_Totale", p.Qut_Totale);
    mesi_intrecciati(x, {{"Qi_Mese", &p.Qi_Mese}, {"Qs_Mese", &p.Qs_Mese}, {"Qut_Mese", &p.Qut_Mese}});
    x.Chiudi();

    x.Apri("FabbisogniEnergeticiRiscaldamento");
    numero(x, "Q_H_edificio_totale", p.Q_H_edificio_totale);
    numero(x, "Q_primo_H_tot", p.Q_primo_H_tot);
    numero(x, "Qd_out_tot", p.Qd_out_tot);
    numero(x, "Qdnr_Totale", p.Qdnr_Totale);
    numero(x, "Qgn_out_tot", p.Qgn_out_tot);
    numero(x, "Qaux_d_tot", p.Qaux_d_tot);
    numero(x, "Qp_H_tot", p.Qp_H_tot);
    numero(x, "Qp_H_rip_tot", p.Qp_H_rip_tot);
    numero(x, "FabbisognoCombustibile", p.FabbisognoCombustibile);
    numero(x, "FabbisognoCombustibile_acs", p.FabbisognoCombustibile_acs);
    mesi_intrecciati(x, {{"Q_H_edificio_tot_Mese", &p.Q_H_edificio_tot_mese},
                         {"Q_primo_H_Mese", &p.Q_primo_H_Mese},
                         {"Qd_out_Mese", &p.Qd_out_Mese},
                         {"Qgn_out_Mese", &p.Qgn_out_Mese},
                         {"Qgn_in_Mese", &p.Qgn_in_Mese},
                         {"Qaux_d_Mese", &p.Qaux_d_Mese},
                         {"Qp_H_Mese", &p.Qp_H_Mese},
                         {"Qp_H_rip_Mese", &p.Qp_H_rip_Mese}});
    giorni(x, "GGme", p.GGme);
    x.Chiudi();

    x.Apri("FabbisogniEnergeticiACS");
    numero(x, "Qh_W_tot", p.Qh_W_tot);
    numero(x, "QW_er_tot", p.QW_er_tot);
    numero(x, "QW_d_tot", p.QW_d_tot);
    numero(x, "QW_s_tot", p.QW_s_tot);
    numero(x, "QW_gn_tot", p.QW_gn_tot);
    numero(x, "Qp_W_tot", p.Qp_W_tot);
    numero(x, "Qp_W_rip_tot", p.Qp_W_rip_tot);
    numero(x, "Qlrh_W_tot", p.Qlrh_W_tot);
    mesi_intrecciati(x, {{"Qh_W_Mese", &p.Qh_W_Mese},
                         {"QW_er_Mese", &p.QW_er_Mese},
                         {"QW_d_Mese", &p.QW_d_Mese},
                         {"QW_s_Mese", &p.QW_s_Mese},
                         {"QW_gn_Mese", &p.QW_gn_Mese},
                         {"Qp_W_Mese", &p.Qp_W_Mese},
                         {"Qp_W_rip", &p.Qp_W_rip},
                         {"Qlrh_W_Mese", &p.Qlrh_W_Mese}});
    giorni(x, "GGme_acs", GGme_acs);
    x.Chiudi();

    x.Chiudi(); // FabbisognoEnergetico

    x.Apri("RendimentiTermici");
    blocco_zone(p, x, "RendimentoDiEmissione", "rendimento_emissioneMese",
                [&](const QByteArray& n, int, int z) { numero(x, n, p.rendimento_emissioneMese[size_t(z)]); });
    blocco_zone(p, x, "RendimentoDiRegolazione", "rendimento_regolazioneMese", [&](const QByteArray& n, int m, int z) {
        numero(x, n, p.rendimento_regolazione[size_t(m)][size_t(z)]);
    });
    blocco_zone(
        p, x, "RendimentoDiDistribuzione", "rendimento_distribuzioneMese",
        [&](const QByteArray& n, int m, int z) { numero(x, n, p.rendimento_distribuzione[size_t(m)][size_t(z)]); });
    blocco_zone(p, x, "RendimentoDiGenerazione", "rendimento_generazioneMese", [&](const QByteArray& n, int m, int z) {
        switch (p.DatiGenerali.tipo_calcolo_rendimento_generazione) {
        case 0:
            numero(x, n, p.rendimento_generazione_prospetto23[size_t(m)]);
            break;
        case 1:
            numero(x, n, p.rendimento_generazione_92_42[size_t(m)][size_t(z)]);
            break;
        case 2:
            numero(x, n, p.rendimento_generazione_B3[size_t(m)][size_t(z)]);
            break;
        default:
            x.ElementoAscii(n, {});
        }
    });
    blocco_zone(p, x, "COP", "COPMese", [&](const QByteArray& n, int m, int) { numero(x, n, p.COPMese[size_t(m)]); });
    x.Chiudi();

    x.Apri("VerificheDiLegge");
    x.Apri("ValoriCalcolati");
    numero(x, "EPi", p.EPi);
    numero(x, "EPe", p.EPe);
    numero(x, "EPiInv", p.EPiInv);
    numero(x, "Ep_acs", p.Ep_acs);
    numero(x, "EPgl", p.EPgl);
    numero(x, "etag", p.etag);
    numero(x, "RendUtile100", p.RendUtile100);
    numero(x, "RendUtile30", p.RendUtile30);
    numero(x, "ssuv", p.ssuv);
    numero(x, "CO2_equivalenti", p.CO2_equivalenti);
    x.Elemento("primo_giorno_raffrescamento", data(p.primo_giorno_raffrescamento));
    x.Elemento("ultimo_giorno_raffrescamento", data(p.ultimo_giorno_raffrescamento));
    x.Elemento("ClassePrestazioneEnergetica",
               classe(classe_prestazione_riscaldamento(p, p.EPi, ParametriCalcoloDa(Impostazioni()))));
    x.Elemento("ClassePrestazioneEnergeticaACS", classe(classe_prestazione_acs(p, p.Ep_acs)));
    x.Elemento("ClassePrestazioneEnergeticaGlobale", classe(classe_prestazione_globale(p, p.EPgl)));
    x.Chiudi();
    x.Apri("LimitiDiLegge");
    numero(x, "EPi_lim", p.EPi_lim);
    numero(x, "EPe_lim", p.EPe_lim);
    numero(x, "Ep_acs_lim", p.Ep_acs_lim);
    numero(x, "etag_lim", p.etag_lim);
    numero(x, "eta100", p.eta100);
    numero(x, "eta30", p.eta30);
    x.Chiudi();
    x.Chiudi(); // VerificheDiLegge

    x.Chiudi(); // DatiCalcolati
}

void SalvaXMLDatiCalcolati11300(const Progetto& p, ScrittoreXml& x)
{
    x.Apri("DatiCalcolati11300");
    const auto coefficienti = [&](const char* radice, const ZonaComponenti& H, const ValoriZona& tot,
                                  const char* nomeTotale, int z) {
        static constexpr const char* componenti[5] = {"", "_trasp", "_opachi_terreno", "_opachi_znr",
                                                      "_ponti_termici"};
        for (int c = 1; c <= 4; ++c)
            numero(x, QByteArray(radice) + componenti[c], H[size_t(z)][size_t(c)]);
        numero(x, nomeTotale, tot[size_t(z)]);
    };
    const auto serie = [&](const char* radice, const MeseZona& v, int z) {
        for (int m = 1; m <= 12; ++m)
            numero(x, mese(radice, m), v[size_t(m)][size_t(z)]);
    };
    int n = 0;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!InUso(p.ZoneTermiche[size_t(z)].in_uso))
            continue;
        x.Apri("ZonaTermica");
        intero(x, "Numero", ++n);
        numero(x, "volume", p.ZoneTermiche[size_t(z)].volume);
        coefficienti("H_D", p.H_D, p.H_D_tot, "H_D_tot", z);
        coefficienti("H_g", p.H_g, p.H_g_tot, "H_g_tot", z);
        coefficienti("H_a", p.H_a, p.H_a_tot, "H_a_tot", z);
        coefficienti("H_u", p.H_u, p.H_u_tot, "H_u_tot", z);
        // The total of H_tr_adj goes under the name of the H_u total, as the
        // program's files have it.
        coefficienti("H_tr_adj", p.H_tr_adj, p.H_tr_adj_tot, "H_u_tot", z);
        numero(x, "H_ve_adj", p.H_ve_adj[size_t(z)]);
        serie("Qh_tr_mese", p.Qh_tr_mese, z);
        numero(x, "Qh_tr_tot", p.Qh_tr_tot[size_t(z)]);
        serie("Qh_ve_mese", p.Qh_ve_mese, z);
        numero(x, "Qh_ve_tot", p.Qh_ve_tot[size_t(z)]);
        serie("Qh_int_mese", p.Qh_int_mese, z);
        numero(x, "Qh_int_tot", p.Qh_int_tot[size_t(z)]);
        serie("Qh_sol_mese", p.Qh_sol_mese, z);
        numero(x, "Qh_sol_tot", p.Qh_sol_tot[size_t(z)]);
        serie("Q_H_mese", p.Q_H_mese, z);
        numero(x, "Q_H_tot", p.Q_H_tot[size_t(z)]);
        serie("gamma_H_mese", p.gamma_H_mese, z);
        serie("eta_H_gn_mese", p.eta_H_gn_mese, z);
        serie("rendimento_regolazione_mese", p.rendimento_regolazione, z);
        serie("rendimento_distribuzione_mese", p.rendimento_distribuzione, z);
        serie("rendimento_generazione_92_42_CEE_mese", p.rendimento_generazione_92_42, z);
        x.Chiudi();
    }
    for (int m = 1; m <= 12; ++m)
        numero(x, mese("Q_H_edificio_tot_mese", m), p.Q_H_edificio_tot_mese[size_t(m)]);
    for (int m = 1; m <= 12; ++m)
        numero(x, mese("temperature_esterne_effettive_mese", m), p.temperature_esterne_effettive[size_t(m)]);
    x.Chiudi();
}

void SalvaXMLDatiCalcolati12831(const Progetto& p, ScrittoreXml& x)
{
    x.Apri("DatiCalcolati12831");
    int n = 0;
    for (int i = 1; i <= MaxLocali; ++i) {
        if (!InUso(p.Locali[size_t(i)].in_uso))
            continue;
        const size_t k = size_t(i);
        x.Apri("Locale");
        intero(x, "Numero", ++n);
        numero(x, "Qt_risc", p.Qt_risc[k]);
        numero(x, "Qv_risc", p.Qv_risc[k]);
        numero(x, "Qg_risc", p.Qg_risc[k]);
        numero(x, "Qa_risc", p.Qa_risc[k]);
        numero(x, "Qu_risc", p.Qu_risc[k]);
        numero(x, "Ql_risc", p.Ql_risc[k]);
        numero(x, "Q_risc", p.Q_risc[k]);
        x.Chiudi();
    }
    numero(x, "Qt_risc_tot", p.Qt_risc_tot);
    numero(x, "Qv_risc_tot", p.Qv_risc_tot);
    numero(x, "Qg_risc_tot", p.Qg_risc_tot);
    numero(x, "Qa_risc_tot", p.Qa_risc_tot);
    numero(x, "Qut_risc_tot", p.Qut_risc_tot);
    numero(x, "Ql_risc_tot", p.Ql_risc_tot);
    numero(x, "Q_risc_tot", p.Q_risc_tot);
    x.Chiudi();
}

void SalvaXMLSezioniRisultati(Progetto& p, AvvisiProgetto* avvisi, ScrittoreXml& x)
{
    const VoceMenu* calcolo = Comandi().TrovaVoce(QStringLiteral("menu_fabbisogno"));
    if (!calcolo || !calcolo->Abilitata())
        return;
    esegui_calcoli(p, Impostazioni(), ServiziCalcolo());
    if (avvisi)
        emit avvisi->risultatiCalcolati();
    SalvaXMLDatiCalcolati(p, x);
    SalvaXMLDatiCalcolati11300(p, x);
    SalvaXMLDatiCalcolati12831(p, x);
}

} // namespace caldavia
