/*
 * Fills the result grids: one heating and one cooling grid for each zone in use, and four monthly
 * balance grids for the building. Each grid has a row per quantity, a column per month and a
 * total, with values read from the project by month number. FormatoEnergiePer picks a divisor and
 * a mask. MostraScambiZone stores its pair in the pages, while RiempiBilancioEdificio uses the
 * pair it finds there, so its caller must set the right one first.
 */
#include "calc/Formule.h"
#include "results/CertificazioneInterna.h"

#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

// Three sections, positive, negative and zero: the negative one left empty
// takes the positive one with its minus sign.
const QString MascheraDurata = QStringLiteral("####0.00;;\\-");
const QString MascheraTemperatura = QStringLiteral("####0.0;;\\-");
// A day has 86400 seconds, or 0.0864 megaseconds, so 31 days last 2.6784 Ms.
constexpr double MegasecondiGiorno = 0.0864;

// One quantity of a zone's grid. The monthly values are read by month, then zone. A null totali
// puts a dash in the total column, and energia decides whether values are divided by the unit's
// factor and the title gets the unit.
struct RigaZona {
    const char* titolo;
    const MeseZona* mensili;
    const ValoriZona* totali;
    bool energia;
};

// mesiStagione must equal the number of months with days in giorni: the heading "Totale" is placed
// from the count, but the totals go in the column after the last month written.
void GrigliaZona(CelleGriglia& g, const QString& u, const FormatoEnergie& e, int z, int mesiStagione,
                 const MesiInteri& giorni, const ValoriMensili& temperature, const std::array<RigaZona, 7>& righe,
                 bool stagioneRiscaldamento)
{
    const QString unita = QLatin1String(" [") + u + QLatin1Char(']');
    g.Clear();
    // Ten rows are the heading, duration, outdoor temperature and the seven quantities. Seven
    // months make nine columns: titles in 0, months in 1 to 7, total in 8.
    g.setRows(10);
    g.setCols(mesiStagione + 2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 1; c <= mesiStagione + 1; ++c)
        g.setColWidth(c, LarghezzaColonnaRisultati);
    g.setColWidth(0, LarghezzaTitoliMensili);
    g.setTextMatrix(0, mesiStagione + 1, QStringLiteral("Totale"));
    g.setCellFontBold(0, mesiStagione + 1, true);
    g.setTextMatrix(1, 0, QStringLiteral("t [Ms]"));
    g.setTextMatrix(2, 0, QStringLiteral("t est. [°C]"));
    for (size_t r = 0; r < righe.size(); ++r) {
        const QString titolo = QString::fromUtf8(righe[r].titolo);
        g.setTextMatrix(int(r) + 3, 0, righe[r].energia ? titolo + unita : titolo);
    }
    // Row 9 is the last of the seven quantities (index 6 plus 3), the zone's final energy need.
    g.setCellFontBold(9, 0, true);

    const auto energia = [&](float v) { return FormatNumero(double(v) / e.fattore, e.maschera); };
    int c = 1;
    double durata = 0;
    for (int k = 0; k < 12; ++k) {
        // Heating months follow the order of MesiStagioneRiscaldamento, cooling months the
        // calendar. Either way m is a month number used directly as index.
        const int m = stagioneRiscaldamento ? MesiStagioneRiscaldamento[k] : k + 1;
        // A month without days is skipped before c advances, so the columns stay without gaps.
        if (giorni[size_t(m)] == 0)
            continue;
        const double t = giorni[size_t(m)] * MegasecondiGiorno;
        g.setTextMatrix(0, c, NomeMeseIntestazione(m));
        g.setTextMatrix(1, c, FormatNumero(t, MascheraDurata));
        g.setTextMatrix(2, c, FormatNumero(temperature[size_t(m)], MascheraTemperatura));
        for (size_t r = 0; r < righe.size(); ++r) {
            const float v = (*righe[r].mensili)[size_t(m)][size_t(z)];
            g.setTextMatrix(int(r) + 3, c, righe[r].energia ? energia(v) : FormatNumero(v, MascheraDurata));
        }
        durata += t;
        ++c;
    }
    // Here c is the column after the last month. The duration is summed in the loop above, whereas
    // the energy totals come from the project and are not added up from the cells.
    const auto totale = [&](int riga, const QString& testo) {
        g.setTextMatrix(riga, c, testo);
        g.setCellFontBold(riga, c, true);
    };
    totale(1, FormatNumero(durata, MascheraDurata));
    for (size_t r = 0; r < righe.size(); ++r)
        totale(int(r) + 3, righe[r].totali ? energia((*righe[r].totali)[size_t(z)]) : QStringLiteral("-"));
    totale(2, QStringLiteral("-"));
}

// The building's grids: one row per quantity, its monthly array and total.
struct RigaEdificio {
    // The title ends with an open bracket, which the filling step completes with the unit: "Qt ["
    // becomes "Qt [kWh]".
    const char* titolo;
    const ValoriMensili* mensili;
    float totale;
    bool grassetto;
};

} // namespace

FormatoEnergie FormatoEnergiePer(const QString& u_misura, bool perZone)
{
    // One kWh is 3.6 MJ, so a stored 360 is shown as 100 kWh. Any other unit text leaves values
    // undivided and without decimals. The two kWh masks differ only in the digit before the
    // decimal point, # for zones and 0 otherwise.
    if (u_misura == QLatin1String("kWh"))
        return {perZone ? QStringLiteral("###,###,###,###,###.0;;\\-") : QStringLiteral("###,###,###,###,##0.0;;\\-"),
                3.6f};
    return {QStringLiteral("###,###,###,###,##0;;\\."), 1.0f};
}

QString UnitaIndicePer(const Progetto& p)
{
    return categoria_residenziale(p.DatiGenerali.categoria) ? QStringLiteral("[kWh/m² anno]")
                                                             : QStringLiteral("[kWh/m³ anno]");
}

void ColonneMensili(CelleGriglia& g, int larghezzaTitoli, int larghezza)
{
    g.setColWidth(0, larghezzaTitoli);
    // The loop runs over the columns the grid already has, so setCols must come before this call.
    for (int c = 1; c < g.Cols(); ++c) {
        g.setColWidth(c, larghezza);
        g.setColAlignment(c, DestraAlto);
        g.setFixedAlignment(c, CentroAlto);
    }
}

void MostraScambiZone(const Progetto& p, const QString& u_misura, PagineCertificazione& pagine)
{
    const FormatoEnergie e = FormatoEnergiePer(u_misura, true);
    pagine.FormatoEnergia = e.maschera;
    pagine.FattoreEnergia = e.fattore;

    // Holds zone numbers, while grids and tabs go by position: with zones 1 and 3 in use, grids 0
    // and 1 are filled and the tabs read "Zona termica 1|Zona termica 3".
    std::vector<int> zone;
    for (int z = 1; z <= MaxZone; ++z)
        if (InUso(p.ZoneTermiche[size_t(z)].in_uso))
            zone.push_back(z);
    // The pages of the zones come back as soon as there are zones again.
    pagine.vsIndexTab1 = zone.empty() ? CaptionVsIndexTab1SenzaZone : CaptionVsIndexTab1;
    pagine.C1TabScambiTermiciZoneTermiche.clear();
    pagine.C1TabScambiTermiciZoneTermicheRaff.clear();
    pagine.ZoneMostrate = int(zone.size());
    // The lists only grow. After a zone is dropped its old grid remains, so readers must stop at
    // ZoneMostrate and not at the list's size.
    if (pagine.GridScambiZone.size() < zone.size()) {
        pagine.GridScambiZone.resize(zone.size());
        pagine.GridScambiZoneRaff.resize(zone.size());
    }
    for (size_t n = 0; n < zone.size(); ++n) {
        const int z = zone[n];
        const QString pagina = (n > 0 ? QStringLiteral("|") : QString()) + QStringLiteral("Zona termica ")
            + QString::number(z);
        pagine.C1TabScambiTermiciZoneTermiche += pagina;
        pagine.C1TabScambiTermiciZoneTermicheRaff += pagina;
        // A grid is made the first time its position is needed and refilled afterwards, so the
        // same object serves every later run.
        for (auto* griglie : {&pagine.GridScambiZone, &pagine.GridScambiZoneRaff})
            if (!(*griglie)[n])
                (*griglie)[n] = std::make_unique<CelleGriglia>();

        // The ratios gamma and eta have no yearly total, hence the null pointers and the plain
        // number format.
        GrigliaZona(*pagine.GridScambiZone[n], u_misura, e, z, p.NumeroMesiRiscaldamento, p.GGme,
                    p.temperature_esterne_effettive,
                    {{{"QH,tr", &p.Qh_tr_mese, &p.Qh_tr_tot, true},
                      {"QH,ve", &p.Qh_ve_mese, &p.Qh_ve_tot, true},
                      {"QH,int", &p.Qh_int_mese, &p.Qh_int_tot, true},
                      {"QH,sol", &p.Qh_sol_mese, &p.Qh_sol_tot, true},
                      {"gamma H", &p.gamma_H_mese, nullptr, false},
                      {"eta H,gn", &p.eta_H_gn_mese, nullptr, false},
                      {"QH", &p.Q_H_mese, &p.Q_H_tot, true}}},
                    true);
        // The cooling season has its own month count, days and temperatures; mixing them with the
        // heating ones would break the match between columns and months.
        GrigliaZona(*pagine.GridScambiZoneRaff[n], u_misura, e, z, p.mesi_raffrescamento,
                    p.giorni_raffrescamento_mese, p.temperature_esterne_raffrescamento,
                    {{{"QC,tr", &p.Qc_tr_mese, &p.Qc_tr_tot, true},
                      {"QC,ve", &p.Qc_ve_mese, &p.Qc_ve_tot, true},
                      {"QC,int", &p.Qc_int_mese, &p.Qc_int_tot, true},
                      {"QC,sol", &p.Qc_sol_mese, &p.Qc_sol_tot, true},
                      {"gamma C", &p.gamma_C_mese, nullptr, false},
                      {"eta C,ls", &p.eta_C_ls_mese, nullptr, false},
                      {"QC", &p.Q_C_mese, &p.Q_C_tot, true}}},
                    false);
    }
}

void RiempiBilancioEdificio(const Progetto& p, const QString& u_misura, PagineCertificazione& pagine)
{
    const QString unita = u_misura + QLatin1Char(']');
    const auto energia = [&](float v) { return FormatNumero(double(v) / pagine.FattoreEnergia, pagine.FormatoEnergia); };
    const int n = p.NumeroMesiRiscaldamento;

    // Must run before righe on the same grid, because righe finds the total column from the number
    // of columns set here.
    const auto prepara = [&](CelleGriglia& g, int righe, int colonne, int larghezzaTitoli, const char* intestazione) {
        g.Clear();
        g.setRows(righe);
        g.setCols(colonne);
        g.setFixedRows(1);
        g.setFixedCols(1);
        ColonneMensili(g, larghezzaTitoli, LarghezzaColonnaRisultati);
        g.setTextMatrix(0, 0, QString::fromUtf8(intestazione));
        g.setTextMatrix(0, colonne - 1, QStringLiteral("Totale"));
        g.setCellFontBold(0, colonne - 1, true);
    };
    const auto righe = [&](CelleGriglia& g, const std::vector<RigaEdificio>& r, bool stagione) {
        const int totale = g.Cols() - 1;
        for (size_t k = 0; k < r.size(); ++k) {
            const int riga = int(k) + 1;
            g.setTextMatrix(riga, 0, QString::fromUtf8(r[k].titolo) + unita);
            g.setCellFontBold(riga, 0, r[k].grassetto);
            g.setTextMatrix(riga, totale, energia(r[k].totale));
            g.setCellFontBold(riga, totale, true);
        }
        int c = 1;
        for (int i = 0; i < 12; ++i) {
            const int m = stagione ? MesiStagioneRiscaldamento[i] : i + 1;
            // Only seasonal grids leave out months without heating days; the others show all
            // twelve.
            if (stagione && p.GGme[size_t(m)] == 0)
                continue;
            // Protects the total column: with nine columns the total is in 8, and an eighth month
            // would overwrite it.
            if (c >= totale)
                break;
            g.setTextMatrix(0, c, NomeMeseIntestazione(m));
            for (size_t k = 0; k < r.size(); ++k) {
                g.setTextMatrix(int(k) + 1, c, energia((*r[k].mensili)[size_t(m)]));
                g.setCellFontBold(int(k) + 1, c, r[k].grassetto);
            }
            ++c;
        }
    };

    // The row count is the heading plus the entries of the list that follows, here 1 + 6; adding a
    // quantity means raising it too.
    prepara(pagine.Grid1, 7, n + 2, LarghezzaTitoliMensili, "Energia term. disp. Ql:");
    righe(pagine.Grid1,
          {{"Qt [", &p.Qt_Mese, p.Qt_Totale, false},
           {"Qv [", &p.Qv_Mese, p.Qv_Totale, false},
           {"Qg [", &p.Qg_Mese, p.Qg_Totale, false},
           {"Qu [", &p.Qu_Mese, p.Qu_Totale, false},
           {"Qa [", &p.Qa_Mese, p.Qa_Totale, false},
           {"Ql [", &p.Ql_Mese, p.Ql_Totale, true}},
          true);
    prepara(pagine.Grid2, 4, n + 2, LarghezzaTitoliMensili, "Apporti energ. Qut:");
    righe(pagine.Grid2,
          {{"Qi [", &p.Qi_Mese, p.Qi_Totale, false},
           {"Qs [", &p.Qs_Mese, p.Qs_Totale, false},
           {"Qut [", &p.Qut_Mese, p.Qut_Totale, true}},
          true);
    prepara(pagine.Grid3, 9, n + 2, LarghezzaTitoliMensili, "");
    righe(pagine.Grid3,
          {{"QH [", &p.Q_H_edificio_tot_mese, p.Q_H_edificio_totale, false},
           {"Q'H [", &p.Q_primo_H_Mese, p.Q_primo_H_tot, false},
           {"Qd,out [", &p.Qd_out_Mese, p.Qd_out_tot, false},
           {"Qgn,out [", &p.Qgn_out_Mese, p.Qgn_out_tot, false},
           {"Qgn,in [", &p.Qgn_in_Mese, p.Qgn_in_tot, false},
           {"Qaux,d [", &p.Qaux_d_Mese, p.Qaux_d_tot, false},
           {"Qp,H [", &p.Qp_H_Mese, p.Qp_H_tot, false},
           {"Q [", &p.Qp_H_Mese, p.Qp_H_tot, true}},
          true);
    // Hot water is needed all year, so the columns are fixed at 14: titles, twelve months and the
    // total.
    prepara(pagine.Grid4, 8, 14, 3700, "");
    righe(pagine.Grid4,
          {{"Fabbisogno energetico Qacs [", &p.Qh_W_Mese, p.Qh_W_tot, false},
           {"Perdite di erogazione Qwer [", &p.QW_er_Mese, p.QW_er_tot, false},
           {"Perdite di distribuzione Qwd [", &p.QW_d_Mese, p.QW_d_tot, false},
           {"Perdite di accumulo Qws [", &p.QW_s_Mese, p.QW_s_tot, false},
           {"Perdite di generazione Qwgn [", &p.QW_gn_Mese, p.QW_gn_tot, false},
           {"Fabbisogno di energia primaria Qpw [", &p.Qp_W_Mese, p.Qp_W_tot, true},
           {"Perdite totali recuperate Qlrh,W [", &p.Qlrh_W_Mese, p.Qlrh_W_tot, false}},
          false);
}

} // namespace caldavia
