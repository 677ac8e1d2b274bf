#include "projectfile/ScritturaRisultati.h"

#include "calc/RisultatiCalcolo.h"
#include "core/Comandi.h"
#include "core/ProgettoModello.h"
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

QString classe(const std::function<QString(float)>& funzione, float v)
{
    return funzione ? funzione(v).trimmed() : QString();
}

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
void blocco_zone(ScrittoreXml& x, QByteArrayView blocco, QByteArrayView radice, Valore valore)
{
    x.Apri(blocco);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!InUso(ProgettoCorrente().ZoneTermiche[size_t(z)].in_uso))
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

void SalvaXMLDatiCalcolati(ScrittoreXml& x)
{
    x.Apri("DatiCalcolati");
    x.Apri("FabbisognoEnergetico");

    x.Apri("EnergiaTermicaDispersa");
    numero(x, "Qt_Totale", ProgettoCorrente().Qt_Totale);
    numero(x, "Qv_Totale", ProgettoCorrente().Qv_Totale);
    numero(x, "Qg_Totale", ProgettoCorrente().Qg_Totale);
    numero(x, "Qu_Totale", ProgettoCorrente().Qu_Totale);
    numero(x, "Qa_Totale", ProgettoCorrente().Qa_Totale);
    numero(x, "Ql_Totale", ProgettoCorrente().Ql_Totale);
    mesi_intrecciati(x, {{"Qt_Mese", &ProgettoCorrente().Qt_Mese}, {"Qv_Mese", &ProgettoCorrente().Qv_Mese}, {"Qg_Mese", &ProgettoCorrente().Qg_Mese},
                         {"Qu_Mese", &ProgettoCorrente().Qu_Mese}, {"Qa_Mese", &ProgettoCorrente().Qa_Mese}, {"Ql_Mese", &ProgettoCorrente().Ql_Mese}});
    x.Chiudi();

    x.Apri("ApportiEnergetici");
    numero(x, "Qi_Totale", ProgettoCorrente().Qi_Totale);
    numero(x, "Qs_Totale", ProgettoCorrente().Qs_Totale);
    numero(x, "Qut_Totale", ProgettoCorrente().Qut_Totale);
    mesi_intrecciati(x, {{"Qi_Mese", &ProgettoCorrente().Qi_Mese}, {"Qs_Mese", &ProgettoCorrente().Qs_Mese}, {"Qut_Mese", &ProgettoCorrente().Qut_Mese}});
    x.Chiudi();

    x.Apri("FabbisogniEnergeticiRiscaldamento");
    numero(x, "Q_H_edificio_totale", ProgettoCorrente().Q_H_edificio_totale);
    numero(x, "Q_primo_H_tot", ProgettoCorrente().Q_primo_H_tot);
    numero(x, "Qd_out_tot", ProgettoCorrente().Qd_out_tot);
    numero(x, "Qdnr_Totale", ProgettoCorrente().Qdnr_Totale);
    numero(x, "Qgn_out_tot", ProgettoCorrente().Qgn_out_tot);
    numero(x, "Qaux_d_tot", ProgettoCorrente().Qaux_d_tot);
    numero(x, "Qp_H_tot", ProgettoCorrente().Qp_H_tot);
    numero(x, "Qp_H_rip_tot", ProgettoCorrente().Qp_H_rip_tot);
    numero(x, "FabbisognoCombustibile", ProgettoCorrente().FabbisognoCombustibile);
    numero(x, "FabbisognoCombustibile_acs", ProgettoCorrente().FabbisognoCombustibile_acs);
    mesi_intrecciati(x, {{"Q_H_edificio_tot_Mese", &ProgettoCorrente().Q_H_edificio_tot_mese},
                         {"Q_primo_H_Mese", &ProgettoCorrente().Q_primo_H_Mese},
                         {"Qd_out_Mese", &ProgettoCorrente().Qd_out_Mese},
                         {"Qgn_out_Mese", &ProgettoCorrente().Qgn_out_Mese},
                         {"Qgn_in_Mese", &ProgettoCorrente().Qgn_in_Mese},
                         {"Qaux_d_Mese", &ProgettoCorrente().Qaux_d_Mese},
                         {"Qp_H_Mese", &ProgettoCorrente().Qp_H_Mese},
                         {"Qp_H_rip_Mese", &ProgettoCorrente().Qp_H_rip_Mese}});
    giorni(x, "GGme", ProgettoCorrente().GGme);
    x.Chiudi();

    x.Apri("FabbisogniEnergeticiACS");
    numero(x, "Qh_W_tot", ProgettoCorrente().Qh_W_tot);
    numero(x, "QW_er_tot", ProgettoCorrente().QW_er_tot);
    numero(x, "QW_d_tot", ProgettoCorrente().QW_d_tot);
    numero(x, "QW_s_tot", ProgettoCorrente().QW_s_tot);
    numero(x, "QW_gn_tot", ProgettoCorrente().QW_gn_tot);
    numero(x, "Qp_W_tot", ProgettoCorrente().Qp_W_tot);
    numero(x, "Qp_W_rip_tot", ProgettoCorrente().Qp_W_rip_tot);
    numero(x, "Qlrh_W_tot", ProgettoCorrente().Qlrh_W_tot);
    mesi_intrecciati(x, {{"Qh_W_Mese", &ProgettoCorrente().Qh_W_Mese},
                         {"QW_er_Mese", &ProgettoCorrente().QW_er_Mese},
                         {"QW_d_Mese", &ProgettoCorrente().QW_d_Mese},
                         {"QW_s_Mese", &ProgettoCorrente().QW_s_Mese},
                         {"QW_gn_Mese", &ProgettoCorrente().QW_gn_Mese},
                         {"Qp_W_Mese", &ProgettoCorrente().Qp_W_Mese},
                         {"Qp_W_rip", &ProgettoCorrente().Qp_W_rip},
                         {"Qlrh_W_Mese", &ProgettoCorrente().Qlrh_W_Mese}});
    giorni(x, "GGme_acs", GGme_acs);
    x.Chiudi();

    x.Chiudi(); // FabbisognoEnergetico

    x.Apri("RendimentiTermici");
    blocco_zone(x, "RendimentoDiEmissione", "rendimento_emissioneMese",
                [&](const QByteArray& n, int, int z) { numero(x, n, ProgettoCorrente().rendimento_emissioneMese[size_t(z)]); });
    blocco_zone(x, "RendimentoDiRegolazione", "rendimento_regolazioneMese", [&](const QByteArray& n, int m, int z) {
        numero(x, n, ProgettoCorrente().rendimento_regolazione[size_t(m)][size_t(z)]);
    });
    blocco_zone(x, "RendimentoDiDistribuzione", "rendimento_distribuzioneMese",
                [&](const QByteArray& n, int m, int z) { numero(x, n, ProgettoCorrente().rendimento_distribuzione[size_t(m)][size_t(z)]); });
    blocco_zone(x, "RendimentoDiGenerazione", "rendimento_generazioneMese", [&](const QByteArray& n, int m, int z) {
        switch (ProgettoCorrente().DatiGenerali.tipo_calcolo_rendimento_generazione) {
        case 0:
            numero(x, n, ProgettoCorrente().rendimento_generazione_prospetto23[size_t(m)]);
            break;
        case 1:
            numero(x, n, ProgettoCorrente().rendimento_generazione_92_42[size_t(m)][size_t(z)]);
            break;
        case 2:
            numero(x, n, ProgettoCorrente().rendimento_generazione_B3[size_t(m)][size_t(z)]);
            break;
        default:
            x.ElementoAscii(n, {});
        }
    });
    blocco_zone(x, "COP", "COPMese", [&](const QByteArray& n, int m, int) { numero(x, n, ProgettoCorrente().COPMese[size_t(m)]); });
    x.Chiudi();

    const ServiziRisultatiScrittura& s = ServiziScritturaRisultati;
    x.Apri("VerificheDiLegge");
    x.Apri("ValoriCalcolati");
    numero(x, "EPi", ProgettoCorrente().EPi);
    numero(x, "EPe", ProgettoCorrente().EPe);
    numero(x, "EPiInv", ProgettoCorrente().EPiInv);
    numero(x, "Ep_acs", ProgettoCorrente().Ep_acs);
    numero(x, "EPgl", ProgettoCorrente().EPgl);
    numero(x, "etag", ProgettoCorrente().etag);
    numero(x, "RendUtile100", ProgettoCorrente().RendUtile100);
    numero(x, "RendUtile30", ProgettoCorrente().RendUtile30);
    numero(x, "ssuv", ProgettoCorrente().ssuv);
    numero(x, "CO2_equivalenti", ProgettoCorrente().CO2_equivalenti);
    x.Elemento("primo_giorno_raffrescamento", data(ProgettoCorrente().primo_giorno_raffrescamento));
    x.Elemento("ultimo_giorno_raffrescamento", data(ProgettoCorrente().ultimo_giorno_raffrescamento));
    x.Elemento("ClassePrestazioneEnergetica", classe(s.classe_prestazione_riscaldamento, ProgettoCorrente().EPi));
    x.Elemento("ClassePrestazioneEnergeticaACS", classe(s.classe_prestazione_acs, ProgettoCorrente().Ep_acs));
    x.Elemento("ClassePrestazioneEnergeticaGlobale", classe(s.classe_prestazione_globale, ProgettoCorrente().EPgl));
    x.Chiudi();
    x.Apri("LimitiDiLegge");
    numero(x, "EPi_lim", ProgettoCorrente().EPi_lim);
    numero(x, "EPe_lim", ProgettoCorrente().EPe_lim);
    numero(x, "Ep_acs_lim", ProgettoCorrente().Ep_acs_lim);
    numero(x, "etag_lim", ProgettoCorrente().etag_lim);
    numero(x, "eta100", ProgettoCorrente().eta100);
    numero(x, "eta30", ProgettoCorrente().eta30);
    x.Chiudi();
    x.Chiudi(); // VerificheDiLegge

    x.Chiudi(); // DatiCalcolati
}

void SalvaXMLDatiCalcolati11300(ScrittoreXml& x)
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
        if (!InUso(ProgettoCorrente().ZoneTermiche[size_t(z)].in_uso))
            continue;
        x.Apri("ZonaTermica");
        intero(x, "Numero", ++n);
        numero(x, "volume", ProgettoCorrente().ZoneTermiche[size_t(z)].volume);
        coefficienti("H_D", ProgettoCorrente().H_D, ProgettoCorrente().H_D_tot, "H_D_tot", z);
        coefficienti("H_g", ProgettoCorrente().H_g, ProgettoCorrente().H_g_tot, "H_g_tot", z);
        coefficienti("H_a", ProgettoCorrente().H_a, ProgettoCorrente().H_a_tot, "H_a_tot", z);
        coefficienti("H_u", ProgettoCorrente().H_u, ProgettoCorrente().H_u_tot, "H_u_tot", z);
        // The total of H_tr_adj goes under the name of the H_u total, as the
        // program's files have it.
        coefficienti("H_tr_adj", ProgettoCorrente().H_tr_adj, ProgettoCorrente().H_tr_adj_tot, "H_u_tot", z);
        numero(x, "H_ve_adj", ProgettoCorrente().H_ve_adj[size_t(z)]);
        serie("Qh_tr_mese", ProgettoCorrente().Qh_tr_mese, z);
        numero(x, "Qh_tr_tot", ProgettoCorrente().Qh_tr_tot[size_t(z)]);
        serie("Qh_ve_mese", ProgettoCorrente().Qh_ve_mese, z);
        numero(x, "Qh_ve_tot", ProgettoCorrente().Qh_ve_tot[size_t(z)]);
        serie("Qh_int_mese", ProgettoCorrente().Qh_int_mese, z);
        numero(x, "Qh_int_tot", ProgettoCorrente().Qh_int_tot[size_t(z)]);
        serie("Qh_sol_mese", ProgettoCorrente().Qh_sol_mese, z);
        numero(x, "Qh_sol_tot", ProgettoCorrente().Qh_sol_tot[size_t(z)]);
        serie("Q_H_mese", ProgettoCorrente().Q_H_mese, z);
        numero(x, "Q_H_tot", ProgettoCorrente().Q_H_tot[size_t(z)]);
        serie("gamma_H_mese", ProgettoCorrente().gamma_H_mese, z);
        serie("eta_H_gn_mese", ProgettoCorrente().eta_H_gn_mese, z);
        serie("rendimento_regolazione_mese", ProgettoCorrente().rendimento_regolazione, z);
        serie("rendimento_distribuzione_mese", ProgettoCorrente().rendimento_distribuzione, z);
        serie("rendimento_generazione_92_42_CEE_mese", ProgettoCorrente().rendimento_generazione_92_42, z);
        x.Chiudi();
    }
    for (int m = 1; m <= 12; ++m)
        numero(x, mese("Q_H_edificio_tot_mese", m), ProgettoCorrente().Q_H_edificio_tot_mese[size_t(m)]);
    for (int m = 1; m <= 12; ++m)
        numero(x, mese("temperature_esterne_effettive_mese", m), ProgettoCorrente().temperature_esterne_effettive[size_t(m)]);
    x.Chiudi();
}

void SalvaXMLDatiCalcolati12831(ScrittoreXml& x)
{
    x.Apri("DatiCalcolati12831");
    int n = 0;
    for (int i = 1; i <= MaxLocali; ++i) {
        if (!InUso(ProgettoCorrente().Locali[size_t(i)].in_uso))
            continue;
        const size_t k = size_t(i);
        x.Apri("Locale");
        intero(x, "Numero", ++n);
        numero(x, "Qt_risc", ProgettoCorrente().Qt_risc[k]);
        numero(x, "Qv_risc", ProgettoCorrente().Qv_risc[k]);
        numero(x, "Qg_risc", ProgettoCorrente().Qg_risc[k]);
        numero(x, "Qa_risc", ProgettoCorrente().Qa_risc[k]);
        numero(x, "Qu_risc", ProgettoCorrente().Qu_risc[k]);
        numero(x, "Ql_risc", ProgettoCorrente().Ql_risc[k]);
        numero(x, "Q_risc", ProgettoCorrente().Q_risc[k]);
        x.Chiudi();
    }
    numero(x, "Qt_risc_tot", ProgettoCorrente().Qt_risc_tot);
    numero(x, "Qv_risc_tot", ProgettoCorrente().Qv_risc_tot);
    numero(x, "Qg_risc_tot", ProgettoCorrente().Qg_risc_tot);
    numero(x, "Qa_risc_tot", ProgettoCorrente().Qa_risc_tot);
    numero(x, "Qut_risc_tot", ProgettoCorrente().Qut_risc_tot);
    numero(x, "Ql_risc_tot", ProgettoCorrente().Ql_risc_tot);
    numero(x, "Q_risc_tot", ProgettoCorrente().Q_risc_tot);
    x.Chiudi();
}

void SalvaXMLSezioniRisultati(ScrittoreXml& x)
{
    const VoceMenu* calcolo = Comandi().TrovaVoce(QStringLiteral("menu_fabbisogno"));
    if (!calcolo || !calcolo->Abilitata() || !ServiziScritturaRisultati.esegui_calcoli)
        return;
    ServiziScritturaRisultati.esegui_calcoli();
    SalvaXMLDatiCalcolati(x);
    SalvaXMLDatiCalcolati11300(x);
    SalvaXMLDatiCalcolati12831(x);
}

} // namespace caldavia
