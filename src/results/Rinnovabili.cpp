/*
 * Fills the renewables pages, one monthly grid for solar thermal and one for photovoltaics, and
 * sets which of them are visible. RiempiRinnovabili reads the two project switches, builds the tab
 * captions and describes the rows of both grids; GrigliaRinnovabili then writes them. The energy
 * mask and divisor held in the pages must already suit the unit u, since the titles use u and the
 * numbers use those two.
 */
#include "results/CertificazioneInterna.h"

#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

// The solar thermal yield is held in kWh; the page shows energies from MJ.
constexpr float MJPerKWh = 3.6f;

struct RigaRinnovabili {
    QString titolo;
    // Points into the project's own monthly array, so a row must not outlive the project it was
    // built from.
    const ValoriMensili* mensili;
    float totale;
    float scala;      // to MJ
    bool percentuale; // a fraction shown "##0.0%", not divided
};

void GrigliaRinnovabili(CelleGriglia& g, const std::vector<RigaRinnovabili>& righe, const PagineCertificazione& pg)
{
    g.Clear();
    g.setRows(int(righe.size()) + 1);
    g.setCols(14);
    g.setFixedRows(1);
    g.setFixedCols(1);
    ColonneMensili(g, 3700, LarghezzaColonnaRisultati);
    g.setTextMatrix(0, 13, QStringLiteral("Totale"));
    g.setCellFontBold(0, 13, true);
    // Energies are brought to MJ by scala and then divided by the display factor: a yield of 10
    // kWh becomes 36 MJ before the division. Percentages skip both steps.
    const auto testo = [&](const RigaRinnovabili& r, float v) {
        return r.percentuale ? FormatNumero(v, QStringLiteral("##0.0%"))
                             : FormatNumero(double(v) * r.scala / pg.FattoreEnergia, pg.FormatoEnergia);
    };
    for (size_t k = 0; k < righe.size(); ++k)
        g.setTextMatrix(int(k) + 1, 0, righe[k].titolo);
    for (int m = 1; m <= 12; ++m) {
        g.setTextMatrix(0, m, NomeMeseIntestazione(m));
        // Monthly arrays are indexed by month number from 1, which is also the grid column.
        for (size_t k = 0; k < righe.size(); ++k)
            g.setTextMatrix(int(k) + 1, m, testo(righe[k], (*righe[k].mensili)[size_t(m)]));
    }
    for (size_t k = 0; k < righe.size(); ++k) {
        g.setTextMatrix(int(k) + 1, 13, testo(righe[k], righe[k].totale));
        g.setCellFontBold(int(k) + 1, 13, true);
    }
}

} // namespace

void RiempiRinnovabili(const Progetto& p, const QString& u, PagineCertificazione& pg)
{
    const TipoDatiGenerali& d = p.DatiGenerali;
    pg.C1Tab4.clear();
    pg.SolareTermicoVisibile = pg.FotovoltaicoVisibile = false;
    int pagine = 0;
    if (d.rinnovabili_solare_termico == 1) {
        pg.C1Tab4 = QStringLiteral("Solare Termico ACS");
        pagine = 1;
        pg.SolareTermicoVisibile = true;
    }
    if (d.rinnovabili_fotovoltaico == 1) {
        ++pagine;
        pg.C1Tab4 += QStringLiteral("|Fotovoltaico");
        pg.FotovoltaicoVisibile = true;
    }
    // With neither source in use the grids keep their contents, but both visibility flags are
    // already false.
    if (pagine == 0)
        return;
    // The title is appended, so vsIndexTab2 must come in without it; a second call on the same
    // caption would add it twice.
    pg.vsIndexTab2 += QStringLiteral("|Energie rinnovabili");
    // With photovoltaics alone the caption is "|Fotovoltaico", and the leading bar would make an
    // empty first tab.
    if (pg.C1Tab4.startsWith(QLatin1Char('|')))
        pg.C1Tab4.remove(0, 1);

    // Closes the bracket that the row titles open: "[" followed by "kWh]" or "kWh/m²]".
    const QString chiusa = u + QLatin1Char(']');
    const QString perMetro = u + QStringLiteral("/m²]");
    // Both grids are filled as soon as one source is in use; the visibility flags decide which is
    // shown.
    GrigliaRinnovabili(
        pg.VSFlexGridSolareTermico,
        {{QStringLiteral("Fabb. energia termica in ingresso Qd,in [") + chiusa, &p.Qd_in_st_Mese, p.Qd_in_st_tot, 1,
          false},
         {QStringLiteral("Perdite del sottosistema di accumulo Ql,W,s [") + chiusa, &p.QW_s_st_Mese, p.QW_s_st_tot, 1,
          false},
         {QStringLiteral("Fabb. energia term. al solare term. Qgn,out [") + chiusa, &p.Qgn_out_st_Mese,
          p.Qgn_out_st_tot, 1, false},
         {QStringLiteral("Energia irradiata sul piano dei pannelli [") + perMetro, &p.Hsol_st_Mese, p.Hsol_st_tot, 1,
          false},
         {QStringLiteral("Producibilità dell'impianto [") + chiusa, &p.Qsol_out_st_Mese, p.Qsol_out_st_tot, MJPerKWh,
          false},
         {QStringLiteral("Copertura del fabbisogno [%]"), &p.copertura_st_Mese, p.copertura_st_tot, 1, true}},
        pg);
    GrigliaRinnovabili(
        pg.VSFlexGridFotovoltaico,
        {{QStringLiteral("Energia irradiata sul piano dei moduli [") + perMetro, &p.Hsol_fv_Mese, p.Hsol_fv_tot, 1,
          false},
         {QStringLiteral("Producibilità di energia elettrica [") + chiusa, &p.Eel_fv_Mese, p.Eel_fv_tot, 1, false},
         {QStringLiteral("Energia elettrica espressa in energia primaria [") + chiusa, &p.Ep_fv_Mese, p.Ep_fv_tot, 1,
          false}},
        pg);
}

} // namespace caldavia
