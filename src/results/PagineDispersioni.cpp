/*
 * Turns the stored heat-loss results into three pages: a grid with one column per room in use,
 * five plant-load labels and a notes grid. MostraDispersioniImpianto runs the calculation and then
 * hands the open project to RiempiDispersioniImpianto, which computes no losses itself and can be
 * called alone on results already there. The unit setting is resolved once into a suffix and a
 * factor, and the loads are multiplied by that factor just before formatting. The power of a
 * heating element, in row 11, stays in watts whatever the unit.
 */
#include "results/PagineDispersioni.h"

#include "calc/Calcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

const QString MascheraPotenza = QStringLiteral("#,###,###,###");
const QString MascheraUnDecimale = QStringLiteral("###,##0.0");
const QString MascheraTotaleDecimale = QStringLiteral("#,###,###,##0.0");
// Watts to kcal/h: a loss of 1000 W is shown as 860.
constexpr float FattoreKcal = 0.859845f;

// Titles of grid rows 1 to 6. The arrays totali and valori below list their values in this same
// order, so a change here has to be made in both.
const char* const TitoliPotenze[] = {"Qt", "Qv", "Qg", "Qu", "Qa", "Ql"};

} // namespace

PagineDispersioni::PagineDispersioni()
{
    Label1_risc[4].Caption = QStringLiteral("Volume del preparatore di acqua calda ad accumulo [l]");
}

UnitaMisuraDispersioni UnitaPerDispersioni(const QString& u)
{
    if (u == QLatin1String("W"))
        return {QStringLiteral(" [W]"), 1.0f};
    if (u == QLatin1String("kcal/h"))
        return {QStringLiteral(" [kcal/h]"), FattoreKcal};
    // Another text, or the same one in a different letter case, leaves the values in watts with no
    // unit shown.
    return {QString(), 1.0f};
}

void RiempiDispersioniImpianto(const Progetto& p, const QString& u_misura_falvena, PagineDispersioni& pagine,
                               int larghezzaNoteTwips)
{
    int n = 0;
    // The rooms are counted first because the grid needs its column count before cells are
    // written: three rooms in use give five columns, for titles, totals and rooms.
    for (int s = 1; s <= MaxLocali; ++s)
        n += InUso(p.Locali[size_t(s)].in_uso);
    const UnitaMisuraDispersioni unita = UnitaPerDispersioni(u_misura_falvena);
    const float f = unita.fattore;
    const QString& suffisso = unita.suffisso;
    const auto potenza = [](double v) { return FormatNumero(v, MascheraPotenza); };

    CelleGriglia& g = pagine.Grid1_dispersioni;
    g.Clear();
    g.setCols(n + 2);
    g.setRows(15);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, LarghezzaTitoliDispersioni);
    g.setTextMatrix(0, 1, QStringLiteral("Totale"));
    g.setTextMatrix(0, 0, QStringLiteral("Dispersioni"));
    for (int r = 0; r < 6; ++r)
        g.setTextMatrix(r + 1, 0, QString::fromLatin1(TitoliPotenze[r]) + suffisso);
    g.setTextMatrix(7, 0, QStringLiteral("Incremento %"));
    g.setTextMatrix(8, 0, QStringLiteral("N° loc. identici"));
    g.setTextMatrix(9, 0, QStringLiteral("Q ripr.") + suffisso);
    g.setTextMatrix(10, 0, QStringLiteral("Q") + suffisso);
    g.setTextMatrix(11, 0, QStringLiteral("Pot. elemento [W]"));
    g.setTextMatrix(12, 0, QStringLiteral("Numero elementi"));
    g.setTextMatrix(13, 0, QStringLiteral("Volume [m³]"));
    // With another unit the title of row 14 stays empty.
    if (u_misura_falvena == QLatin1String("W"))
        g.setTextMatrix(14, 0, QStringLiteral("Q/V [W/m³]"));
    else if (u_misura_falvena == QLatin1String("kcal/h"))
        g.setTextMatrix(14, 0, QStringLiteral("Q/V [kcal/h m³]"));
    for (int c = 1; c <= n + 1; ++c)
        g.setColWidth(c, LarghezzaColonnaRisultati);

    const float totali[] = {p.Qt_risc_tot, p.Qv_risc_tot, p.Qg_risc_tot, p.Qut_risc_tot, p.Qa_risc_tot, p.Ql_risc_tot};
    const auto totale = [&](int riga, const QString& testo) {
        g.setTextMatrix(riga, 1, testo);
        g.setCellFontBold(riga, 1, true);
    };
    for (int r = 0; r < 6; ++r)
        totale(r + 1, potenza(totali[r] * f));
    totale(10, potenza(p.Q_risc_tot * f));

    double volumeRiscaldato = 0;
    // Columns 0 and 1 hold titles and totals. c advances for rooms in use alone: with slots 1 and
    // 4 in use, room 4 lands in column 3 but keeps its slot number in the heading.
    int c = 2;
    for (int s = 1; s <= MaxLocali; ++s) {
        const Locale& l = p.Locali[size_t(s)];
        if (!InUso(l.in_uso))
            continue;
        const size_t i = size_t(s);
        g.setTextMatrix(0, c, QStringLiteral("Locale ") + FormatNumero(s, QStringLiteral("#,##0")));
        const float valori[] = {p.Qt_risc[i], p.Qv_risc[i], p.Qg_risc[i], p.Qu_risc[i], p.Qa_risc[i], p.Ql_risc[i]};
        for (int r = 0; r < 6; ++r)
            g.setTextMatrix(r + 1, c, potenza(valori[r] * f));
        // Rooms of another tipo show their loads but leave rows 7, 8 and 11 to 14 empty and add
        // nothing to the heated volume.
        if (l.tipo == 0) {
            const bool elementi = l.potenza_elemento > 0;
            g.setTextMatrix(7, c, FormatNumero(l.incremento, MascheraUnDecimale));
            g.setTextMatrix(8, c, FormatNumero(l.numero_locali_identici, QStringLiteral("#,##0")));
            g.setTextMatrix(13, c, FormatNumero(l.volume, MascheraUnDecimale));
            g.setTextMatrix(11, c, elementi ? FormatNumero(l.potenza_elemento, QStringLiteral("###,###,##0")) : QString());
            g.setTextMatrix(12, c, elementi ? FormatNumero(p.numero_elementi[i], QStringLiteral("###,###,##0")) : QString());
            // One room's volume times the number of identical rooms: three rooms of 40 m³ add 120
            // m³, while row 13 shows 40.0. The ratio divides by the 120, so 3600 W gives 30.0
            // W/m³.
            const double volume = double(l.numero_locali_identici) * double(l.volume);
            volumeRiscaldato += volume;
            // Without identical rooms there is no ratio: the cell stays empty.
            if (l.volume > 0 && volume > 0)
                g.setTextMatrix(14, c, FormatNumero(double(p.Q_risc[i] * f) / volume, MascheraUnDecimale));
        }
        g.setTextMatrix(10, c, potenza(p.Q_risc[i] * f));
        g.setTextMatrix(9, c, potenza(p.Q_ripresa[i] * f));
        ++c;
    }
    // With no heated volume the total ratio is set to zero, which avoids a division by zero.
    const double rapporto = volumeRiscaldato > 0 ? double(f * p.Q_risc_tot) / volumeRiscaldato : 0.0;
    totale(9, potenza(p.Q_ripresa_tot * f));
    totale(13, FormatNumero(volumeRiscaldato, MascheraTotaleDecimale));
    totale(14, FormatNumero(rapporto, MascheraTotaleDecimale));

    const QString captions[] = {QStringLiteral("Carico termico per trasmissione e ventilazione"),
                                QStringLiteral("Carico termico di ripresa"),
                                QStringLiteral("Carico termico per acqua calda sanitaria"),
                                QStringLiteral("Carico termico totale")};
    const float carichi[] = {p.Ql_risc_tot, p.Q_ripresa_tot, p.carico_termico_acs, p.carico_termico_totale};
    for (int k = 0; k < 4; ++k) {
        pagine.Label1_risc[size_t(k)].Caption = captions[k] + suffisso;
        pagine.Label2_risc[size_t(k)].Caption = potenza(carichi[k] * f);
    }
    pagine.Label1_risc[4].Caption = QStringLiteral("Volume del preparatore di acqua calda ad accumulo [l]");
    // This value is in litres, so the power factor f must not be applied.
    pagine.Label2_risc[4].Caption = potenza(p.volume_accumulo_acs);
    // Writes the weight of caption and value together: bold for the hot-water load and the total
    // load, plain for the others.
    for (int k = 0; k < 5; ++k)
        pagine.Label1_risc[size_t(k)].Bold = pagine.Label2_risc[size_t(k)].Bold = k == 2 || k == 3;

    RiempiNote(pagine.GridNote_risc, NoteDispersioni(p), larghezzaNoteTwips);
}

void MostraDispersioniImpianto(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                               const ServiziMotoreCalcolo& servizi, PagineDispersioni& pagine,
                               int larghezzaNoteTwips)
{
    // The calculation has to come first, because the fill reads the results held in the project.
    esegui_calcoli(documento, impostazioni, servizi);
    RiempiDispersioniImpianto(documento.Aperto(), impostazioni.u_misura_falvena, pagine, larghezzaNoteTwips);
}

} // namespace caldavia
