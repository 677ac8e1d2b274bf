/*
 * Lays out the Glaser diagram page from a structure's layers and its calculated pressure profile.
 * Layer thicknesses become widths in millimetres, shared by the hatched section and by
 * LineeGlaser, so the pressure lines bend at the layers' edges. The shapes are recorded as one
 * drawing in twips, while the labels are written through the document's cursor at the same
 * millimetre positions. After the drawing the cursor is moved below it, and the identification,
 * the boundary conditions and the table of pressures flow down the page as ordinary text.
 */
#include "reports/DiagrammaGlaser.h"

#include "archives/DisegniStruttura.h"
#include "calc/ProfiloGlaser.h"
#include "platform/TestoNumeri.h"
#include "reports/Stampa.h"
#include "reports/TabelleComponenti.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace caldavia {

namespace {

const QString Vuoto;

QString Num(double valore, const char* maschera) { return FormatNumero(valore, QLatin1String(maschera)); }

QPointF PuntoMm(double x, double y) { return {TwipsDaMm(x), TwipsDaMm(y)}; }

// The frame of the drawing: the page's printable area down to the section's
// labels.
constexpr double LarghezzaDisegno = 190, AltezzaDisegno = 120;

// What the layers and the lines draw is kept inside the frame and the
// printable width, though never short of the legend's lines (x 144).
QRectF CorniceDisegno(const DocumentoReport& d)
{
    // Twips back to millimetres, the inverse of TwipsDaMm. A printable width of 9000 twips gives
    // 158.75 mm and is kept; 10800 twips give 190.5 and are cut to 190; 7200 give 127 and are
    // raised to 144.
    const double stampabile = (d.PageWidth() - d.MarginLeft - d.MarginRight) * 2.54 / 144;
    return {0, 0, std::clamp(stampabile, 144.0, LarghezzaDisegno), AltezzaDisegno};
}

// A layer of the section as the page draws it: its slot, the part of it the
// frame holds (in mm), its hatch.
struct StratoPagina {
    int slot;
    TrattoStrato tratto;
    int tratteggio;
};

// The slots 1 to 10 whose thickness is not 0 (those after an empty slot
// too), side by side from x = 50 with the hatches 2 to 7 in turn, each the
// part of it inside the frame given; a layer wholly outside it is left out,
// and the next ones start where it ends all the same.
std::vector<StratoPagina> StratiPagina(const StrutturaEdiliziaTipo& s, const std::array<double, 11>& larghezza,
                                       const QRectF& cornice)
{
    // With thicknesses 10, 20 and 10 of a total of 40, the widths are 20, 40 and 20 mm and the
    // layers start at 50, 70 and 110, ending at 130.
    std::vector<StratoPagina> strati;
    double x = 50;
    int u = 2;
    for (int i = 1; i <= 10; ++i) {
        if (s.Strati[size_t(i)].spessore == 0)
            continue;
        const double w = larghezza[size_t(i)];
        if (const std::optional<TrattoStrato> t = StratoNelRiquadro(x, w, cornice.left(), cornice.right()))
            strati.push_back({i, *t, u});
        // The hatch moves on for a layer outside the frame as well, so what the frame cuts off
        // does not change the hatches of the others. After 7 it returns to 2.
        u = u == 7 ? 2 : u + 1;
        x += w;
    }
    return strati;
}

// A line of the drawing, as much of it as the frame holds.
void LineaMm(QPainter& p, const QLineF& linea, const QRectF& cornice)
{
    if (const std::optional<QLineF> l = LineaNelRiquadro(linea, cornice))
        FormaMm(p, l->x1(), l->y1(), l->x2(), l->y2());
}

// The hatch of a layer by brush style: 2 horizontal, 3 vertical, 4 upward
// and 5 downward diagonals, 6 cross, 7 diagonal cross; lines 1.5 mm apart.
void Tratteggio(QPainter& p, double x1, double y1, double x2, double y2, int stile)
{
    // The caller gives the bottom edge first (115, then 35), so the rectangle is normalised before
    // its sides are used as loop limits. A layer of no width is left without a hatch.
    const QRectF r = QRectF(PuntoMm(x1, y1), PuntoMm(x2, y2)).normalized();
    if (r.isEmpty())
        return;
    p.save();
    // The diagonals start and end outside the rectangle and rely on this clip to be cut at its
    // sides; the restore at the end lifts it again.
    p.setClipRect(r);
    const double passo = TwipsDaMm(1.5);
    const auto orizzontali = [&] {
        for (double y = r.top() + passo; y < r.bottom(); y += passo)
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    };
    const auto verticali = [&] {
        for (double x = r.left() + passo; x < r.right(); x += passo)
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    };
    // Diagonals at 45°, rising (+1) or falling (-1) to the right.
    const auto diagonali = [&](int verso) {
        // A diagonal moves right by the full height, so the first one starts a height to the left,
        // or the corner there would stay bare. The horizontal step is longer by the square root of
        // 2 so that the distance measured across the lines is still 1.5 mm.
        const double h = r.height();
        for (double x = r.left() - h; x < r.right() + h; x += passo * std::sqrt(2.0))
            p.drawLine(QPointF(x, verso > 0 ? r.bottom() : r.top()), QPointF(x + h, verso > 0 ? r.top() : r.bottom()));
    };
    switch (stile) {
    case 2: orizzontali(); break;
    case 3: verticali(); break;
    case 4: diagonali(1); break;
    case 5: diagonali(-1); break;
    case 6: orizzontali(); verticali(); break;
    default: diagonali(1); diagonali(-1); break;
    }
    p.restore();
}

// The text at (x, y) mm as a paragraph of its own.
void TestoIn(DocumentoReport& d, double x, double y, const QString& testo)
{
    // Both coordinates are set for each text, since writing a paragraph moves the cursor.
    PosizionaX(d, x);
    PosizionaY(d, y);
    d.Paragrafo(testo);
}

// A label without bold, its value in bold, the line's end.
void RigaValore(DocumentoReport& d, const QString& etichetta, const QString& valore)
{
    // Bold is left on at the end, so whatever follows in normal weight has to switch it off first,
    // as Condizioni and the pressure table do.
    d.Carattere.grassetto = false;
    d.Testo(etichetta);
    d.Carattere.grassetto = true;
    d.Testo(valore);
    d.Paragrafo(Vuoto);
}

void Condizioni(DocumentoReport& d, const QString& titolo, float ti, float te, float ui, float ue)
{
    d.Carattere.grassetto = false;
    d.Paragrafo(titolo);
    RigaValore(d, QStringLiteral("Temperatura interna [°C]: "), Num(ti, "##0.0"));
    RigaValore(d, QStringLiteral("Temperatura esterna [°C]: "), Num(te, "##0.0"));
    // Humidities are held as percentages and passed to the percent mask as fractions: 65 becomes
    // 0.65.
    RigaValore(d, QStringLiteral("Umidità relativa interna: "), Num(ui / 100, "##0%"));
    RigaValore(d, QStringLiteral("Umidità relativa esterna: "), Num(ue / 100, "##0%"));
    d.Paragrafo(Vuoto);
}

} // namespace

// Takes millimetres and returns twips, 1440 to the inch: 25.4 mm give 1440.
double TwipsDaMm(double mm) { return 144 * mm / 2.54; }

// Point 0 of the profile is the inside air, 1 the inner surface, i + 1 the outer face of layer i,
// and n + 2 the last point outside. With n = 4 there are three layers, points 0 to 6 and seven
// segments. The profile's vectors must therefore hold n + 3 points, and n may not exceed 11, as
// the widths are read up to slot n - 1.
LineeDiagrammaGlaser LineeGlaser(const ProfiloGlaser& P, const std::array<double, 11>& larghezze)
{
    LineeDiagrammaGlaser l;
    const int n = P.n;
    if (n == 0)
        return l;
    // The scale comes from the two ends of the profile, not from a search through it, so a point
    // between them can fall outside the 35 to 115 band. Pv is read here before the vapour data are
    // known to be complete, so it must hold these points in that case too.
    l.pmin = std::min(P.Pv[size_t(n + 1)], P.Ps[size_t(n + 1)]);
    l.pmax = std::max(P.Pv[0], P.Ps[0]);
    const double scala = l.pmax != l.pmin ? 80.0 / std::fabs(l.pmax - l.pmin) : 0.0;
    // With pmin 400 and pmax 2400 the scale is 0.04 mm per Pa, and 1400 Pa stand at 115 - 40 = 75,
    // halfway up. Subtracting makes higher pressures go up the page, where y is smaller.
    const auto y = [&](float p) { return 115 - scala * (double(p) - l.pmin); };
    // Both lines are extended together, so the vapour list is either empty or has the same length
    // as the saturation list, with equal positions covering the same stretch.
    const auto segmento = [&](double x1, double x2, int k1, int k2) {
        l.saturazione.emplace_back(x1, y(P.Ps[size_t(k1)]), x2, y(P.Ps[size_t(k2)]));
        if (P.DatiVaporeCompleti)
            l.vapore.emplace_back(x1, y(P.Pv[size_t(k1)]), x2, y(P.Pv[size_t(k2)]));
    };
    segmento(40, 46, 0, 0);
    segmento(46, 50, 0, 1);
    double x = 50;
    for (int i = 1; i < n; ++i) {
        segmento(x, x + larghezze[size_t(i)], i, i + 1);
        x += larghezze[size_t(i)];
    }
    segmento(x, x + 4, n, n + 1);
    segmento(x + 4, x + 10, n + 1, n + 2);
    return l;
}

void PosizionaX(DocumentoReport& d, double mm) { d.ImpostaCurrentX(int(std::lround(d.MarginLeft + TwipsDaMm(mm)))); }

void PosizionaY(DocumentoReport& d, double mm) { d.ImpostaCurrentY(int(std::lround(d.MarginTop + TwipsDaMm(mm)))); }

void RettangoloMm(QPainter& p, double x1, double y1, double x2, double y2)
{
    // The corners may come in any order; the section passes its bottom edge first.
    p.drawRect(QRectF(PuntoMm(x1, y1), PuntoMm(x2, y2)).normalized());
}

void FormaMm(QPainter& p, double x1, double y1, double x2, double y2) { p.drawLine(PuntoMm(x1, y1), PuntoMm(x2, y2)); }

void StampaDiagrammaGlaser(DocumentoStampa stampa, const StrutturaEdiliziaTipo& s, int16_t numero,
                           const ImpostazioniUtente& imp)
{
    DocumentoReport& d = stampa.documento;
    d.Allineamento = AllineamentoReport::Centro;
    d.Carattere.nome = FontStampa(imp);
    d.Carattere.punti = 16;
    d.Paragrafo(QStringLiteral("Diagramma di Glaser"));
    d.Paragrafo(Vuoto);
    d.Allineamento = AllineamentoReport::Sinistra;

    d.Carattere.punti = 8;
    d.Carattere.grassetto = false;
    // The section ends at 130 mm at full width and its lines run 10 mm further, to 140, which
    // leaves 145 free for this label and the legend.
    TestoIn(d, 5, 65, QStringLiteral("Interno"));
    TestoIn(d, 145, 65, QStringLiteral("Esterno"));

    // The layers' widths: the total thickness spans 80 mm.
    std::array<double, 11> larghezza{};
    // Slots count from 1 and element 0 stays unused. A thickness of 10 in a total of 40 gives 20
    // mm; with a total of 0 the widths stay 0, which avoids the division.
    for (int i = 1; i <= 10; ++i)
        if (s.spessore_totale != 0)
            larghezza[size_t(i)] = 80.0 * double(s.Strati[size_t(i)].spessore) / double(s.spessore_totale);

    const ProfiloGlaser P = CalcolaProfiloGlaser(s, imp.Variabili001, imp.Variabili002, imp.Variabili003,
                                                 imp.Variabili004);
    const int n = P.n;
    const LineeDiagrammaGlaser linee = LineeGlaser(P, larghezza);
    const bool colore = imp.StampaColore == 1;

    const QRectF cornice = CorniceDisegno(d);
    const std::vector<StratoPagina> strati = StratiPagina(s, larghezza, cornice);

    // The area is the whole drawing in twips, and the helpers convert the millimetres used inside.
    // Pen widths are not converted: they are in twips as written.
    const DisegnoReport disegno = RegistraDisegno(
        QRectF(0, 0, TwipsDaMm(LarghezzaDisegno), TwipsDaMm(AltezzaDisegno)), [&](QPainter& p) {
            QPen tratto(Qt::black, 5);
            p.setPen(tratto);
            p.setBrush(Qt::NoBrush);
            for (const StratoPagina& strato : strati) {
                const double x1 = strato.tratto.inizio, x2 = x1 + strato.tratto.larghezza;
                Tratteggio(p, x1, 115, x2, 35, strato.tratteggio);
                RettangoloMm(p, x1, 115, x2, 35);
            }
            FormaMm(p, 30, 115, 30, 35);
            // Eleven ticks, 8 mm apart, divide the 80 mm of the axis into ten equal pressure
            // steps; the labels further down use the same spacing.
            for (int k = 0; k <= 10; ++k)
                FormaMm(p, 30, 115 - 8 * k, 32, 115 - 8 * k);

            QPen saturazione = colore ? QPen(QColor(0, 0, 255), 10) : tratto;
            QPen vapore = colore ? QPen(QColor(0, 255, 0), 10) : tratto;
            if (!colore) {
                // Qt measures dashes in pen widths, so this is how many pen widths make a
                // millimetre: about 56.7 twips over a pen of 5 give 11.3. Saturation gets 2 mm
                // dashes with 1 mm gaps, vapour 0.3 mm dashes with 0.7 mm gaps, which tells them
                // apart without colour.
                const double mm = TwipsDaMm(1) / tratto.widthF();
                saturazione.setDashPattern({2 * mm, 1 * mm});
                vapore.setDashPattern({0.3 * mm, 0.7 * mm});
            }
            for (size_t k = 0; k < linee.saturazione.size(); ++k) {
                p.setPen(saturazione);
                LineaMm(p, linee.saturazione[k], cornice);
                // The vapour list is empty when its data are incomplete, and then saturation is
                // drawn alone.
                if (k < linee.vapore.size()) {
                    p.setPen(vapore);
                    LineaMm(p, linee.vapore[k], cornice);
                }
            }
            p.setPen(saturazione);
            FormaMm(p, 135, 55, 144, 55);
            if (n > 0 && P.DatiVaporeCompleti) {
                p.setPen(vapore);
                FormaMm(p, 135, 45, 144, 45);
            }
        });
    d.DisegnaVettoriale(disegno, QRect(d.MarginLeft, d.MarginTop, int(std::lround(disegno.area.width())),
                                       int(std::lround(disegno.area.height()))));

    // The texts of the drawing: the layers' numbers, the axis, the legend.
    for (const StratoPagina& strato : strati) {
        d.Carattere.punti = 6;
        // The number goes at the middle of the visible part, 1 mm below the section: a layer shown
        // from 50 to 70 has it at x = 60. It is the slot number, so gaps between filled slots show
        // in the numbering.
        TestoIn(d, strato.tratto.inizio + strato.tratto.larghezza / 2, 116, Num(strato.slot, "##"));
    }
    d.Carattere.punti = 6;
    // From 400 to 2400 Pa the eleven labels read 400, 600 and so on up to 2400. Without a profile
    // both limits are 0 and so are the labels.
    double pk = linee.pmin;
    for (int k = 0; k <= 10; ++k) {
        TestoIn(d, 33, 113 - 8 * k, Num(pk, "###,##0"));
        pk += (linee.pmax - linee.pmin) / 10;
    }
    d.Carattere.punti = 8;
    TestoIn(d, 33, 28, QStringLiteral("[Pa]"));
    d.Carattere.punti = 6;
    TestoIn(d, 145, 55, QStringLiteral("Press. di saturazione"));
    if (n > 0 && P.DatiVaporeCompleti)
        TestoIn(d, 145, 45, QStringLiteral("Pres. di vapore"));

    // The last label left the cursor inside the drawing; the flowing text has to restart below its
    // 120 mm.
    PosizionaX(d, 0);
    PosizionaY(d, 120);
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere.punti = 10;
    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);

    RigaValore(d, QStringLiteral("Struttura edilizia di progetto codice: S"), Num(numero, "#########0"));
    d.Carattere.punti = 10;
    RigaValore(d, QStringLiteral("Descrizione: "), s.descrizione.trimmed());
    RigaValore(d, QStringLiteral("Categoria: "), s.categoria);
    RigaValore(d, QStringLiteral("Trasmittanza totale [W/m² K]: "), Num(s.trasmittanza, "##0.000"));
    d.Paragrafo(Vuoto);
    Condizioni(d, QStringLiteral("Condizioni al contorno invernali"), imp.Variabili001, imp.Variabili002,
               imp.Variabili003, imp.Variabili004);
    Condizioni(d, QStringLiteral("Condizioni al contorno estive"), imp.Variabili005, imp.Variabili006,
               imp.Variabili007, imp.Variabili008);

    d.Carattere.grassetto = false;
    d.Carattere.punti = 8;
    // The description column takes what the four fixed columns leave: 800 + 1200 + 1100 + 1100 =
    // 4200 twips, so a printable width of 10800 gives it 6600. Changing a fixed width means
    // changing this sum and both column formats.
    const int32_t W = int32_t(std::lround(d.PageWidth() - d.MarginLeft - d.MarginRight));
    stampa.stato.LarghezzaStampabile = W;
    const QString descrizione = TestoLarghezza(W - 4200);
    d.BordoTabella = BordoTutti;
    StampaTabellaCelle(stampa, QStringLiteral("^800|^") + descrizione + QStringLiteral("|^1200|^1100|^1100"),
                       {{QStringLiteral("Strato"), QStringLiteral("Descrizione"), QStringLiteral("Rv [m²s Pa/kg]"),
                         QStringLiteral("Ps [Pa]"), QStringLiteral("Pv [Pa]")}});
    // Without a profile the rows keep their labels and show no values.
    const auto F = [&](const std::vector<float>& v, int k) {
        return k < int(v.size()) ? Num(v[size_t(k)], "###,##0") : Vuoto;
    };
    std::vector<QStringList> righe{{Vuoto, QStringLiteral("Aria interna"), Vuoto, F(P.Ps, 0), F(P.Pv, 0)},
                                   {Vuoto, QStringLiteral("Strato liminare interno"), Vuoto, F(P.Ps, 1), F(P.Pv, 1)}};
    // A layer's row shows the pressures at its outer face, hence i + 1: with n = 4 the layers 1 to
    // 3 show points 2 to 4 and the outer film shows point 5. Rv is divided by 1e9 because the text
    // adds the power of ten.
    for (int i = 1; i < n; ++i)
        righe.push_back({Num(i, "##0"), s.Strati[size_t(i)].DatiMateriale.descrizione.left(80),
                         Num(P.RvSlot[size_t(i)] / 1e9, "##0.0") + QStringLiteral(" x 10^9"), F(P.Ps, i + 1),
                         F(P.Pv, i + 1)});
    righe.push_back({Vuoto, QStringLiteral("Strato liminare esterno"), Vuoto, F(P.Ps, n + 1), F(P.Pv, n + 1)});
    righe.push_back({Vuoto, QStringLiteral("Aria esterna"), Vuoto, Vuoto, Vuoto});
    StampaTabellaCelle(stampa, QStringLiteral("^800|") + descrizione + QStringLiteral("|>1200|>1100|>1100"), righe);
}

} // namespace caldavia
