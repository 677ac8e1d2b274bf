/*
 * Draws the cross-section of a layered structure and lays the temperature and Glaser profiles over
 * it. Everything is computed in a frame of 200 by 100 units with y upwards, and ScalaSezione maps
 * it to pixels only when painting. DisegnaSezioneStruttura places the layers from inside to
 * outside and is shared by the project's sections and the archive's diagrams. StratoNelRiquadro
 * and LineaNelRiquadro cut layers and lines to the frame before they reach the painter, so odd
 * thicknesses cannot produce huge shapes.
 */
#include "archives/DisegniStruttura.h"

#include "archives/Retini.h"
#include "core/Immagini.h"
#include "core/ProgettoRecordArchivio.h"
#include "platform/TestoNumeri.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

// The fills of the layers without hatch, in turn: horizontal lines, vertical
// lines, upward diagonals, downward diagonals, cross, diagonal cross.
Qt::BrushStyle Riempimento(int stile)
{
    switch (stile) {
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// The hatch of a layer, or a null picture when it has none that can be shown.
QImage RetinoStrato(const ListaImmagini& retini, const StratoSezione& s)
{
    // Hatch k is entry k − 1 of the list, so 2 takes Immagine(1). The value 1 and negative ones
    // use the row's own bytes; the caller handles 0 before coming here.
    if (s.retino >= 2)
        return retini.Immagine(s.retino - 1);
    if (s.immagine.isEmpty())
        return {};
    return QImage::fromData(s.immagine);
}

// Text with its top-left corner at a point of the frame.
void Scrivi(QPainter& pittore, const QTransform& scala, double x, double y, const QString& testo)
{
    // drawText places the baseline, not the top, at the point given. The ascent is added after the
    // mapping because it is in pixels, not in frame units.
    pittore.drawText(scala.map(QPointF(x, y)) + QPointF(0, pittore.fontMetrics().ascent()), testo);
}

void Linea(QPainter& pittore, const QTransform& scala, double x1, double y1, double x2, double y2)
{
    pittore.drawLine(scala.map(QPointF(x1, y1)), scala.map(QPointF(x2, y2)));
}

// A clean picture of the diagrams' boxes.
QImage Tela(const QSize& dimensione)
{
    // A new QImage of a given size has undefined pixels, so it must be filled before anything is
    // drawn on it.
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    return immagine;
}

const QColor Rosso(255, 0, 0), Blu(0, 0, 255), Verde(0, 255, 0);

// The frame's width: x runs from 0 to 200.
constexpr double LarghezzaCornice = 200;

// Trims the spaces at both ends, and only those.
QString SenzaSpazi(const QString& testo)
{
    // QString::trimmed would also take away tabs and line breaks, which stay here.
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == u' ')
        ++inizio;
    while (fine > inizio && testo[fine - 1] == u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

// One line of a profile across the section, segment by segment as the
// diagrams draw it: the inside air, the inner surface, the layers, the
// outer surface, the outside air.
std::vector<QLineF> Segmenti(const ProfiloTemperature& p, const std::vector<float>& y)
{
    std::vector<QLineF> segmenti;
    const std::vector<QPointF> punti = LineaProfilo(p, y);
    // Starting from 1 joins each point to the one before it; with no point or a single one the
    // result is empty.
    for (size_t i = 1; i < punti.size(); ++i)
        segmenti.emplace_back(punti[i - 1], punti[i]);
    return segmenti;
}

// A segment of a diagram, as much of it as the frame holds.
void DisegnaSegmento(QPainter& pittore, const QTransform& scala, const QLineF& l, const QColor& colore)
{
    // The clipping happens in frame units, where y 0 is the bottom of the drawing although QRectF
    // calls that side top.
    const std::optional<QLineF> dentro = LineaNelRiquadro(l, QRectF(0, 0, LarghezzaCornice, 100));
    if (!dentro)
        return;
    pittore.setPen(QPen(colore, 2));
    pittore.drawLine(scala.map(*dentro));
}

} // namespace

std::optional<TrattoStrato> StratoNelRiquadro(double x, double w, double sinistra, double destra)
{
    if (std::isnan(x) || std::isnan(w))
        return std::nullopt;
    // A negative width extends to the left: x 50 and w −20 become a start of 30 and a width of 20.
    double inizio = w < 0 ? x + w : x;
    double larghezza = std::fabs(w);
    // The part left of the frame is taken off the width: from 0, a start of −10 with width 30
    // becomes a start of 0 with width 20.
    if (inizio < sinistra) {
        larghezza -= sinistra - inizio;
        inizio = sinistra;
    }
    // Written as a negation so that a NaN start, which opposite infinities in x and w produce, is
    // refused as well.
    if (!(inizio >= sinistra && inizio < destra))
        return std::nullopt;
    // An infinite width ends here too: from 50 in a frame up to 200 it becomes 150.
    if (!(inizio + larghezza <= destra))
        larghezza = destra - inizio;
    if (!(larghezza > 0))
        return std::nullopt;
    return TrattoStrato{inizio, larghezza};
}

std::optional<QLineF> LineaNelRiquadro(const QLineF& linea, const QRectF& riquadro)
{
    // The differences are checked below as well as the first point, which catches a second end
    // that is not finite and a subtraction that overflows.
    const double x1 = linea.x1(), y1 = linea.y1(), dx = linea.x2() - x1, dy = linea.y2() - y1;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    // The line's points are p1 + t (p2 - p1), t from 0 to 1; each side of
    // the frame keeps the t for which p · t ≤ q (Liang and Barsky).
    double t0 = 0, t1 = 1;
    // Narrows the range t0..t1 by one side and returns false once it is empty. For a line from
    // (−100, 50) to (100, 50) in the 200 by 100 frame, the left side has p −200 and q −100, so t0
    // becomes 0.5; the right side gives 1.5 and leaves t1 at 1. The result runs from (0, 50) to
    // (100, 50).
    const auto lato = [&](double p, double q) {
        // The line is parallel to this side, so no t can change the outcome: it is kept when it
        // lies on the inner side or on the edge.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!lato(-dx, x1 - riquadro.left()) || !lato(dx, riquadro.right() - x1) || !lato(-dy, y1 - riquadro.top())
        || !lato(dy, riquadro.bottom() - y1))
        return std::nullopt;
    // An end that was not cut is returned as it came, without the rounding that recomputing it
    // would bring.
    return QLineF(t0 == 0 ? linea.p1() : QPointF(x1 + t0 * dx, y1 + t0 * dy),
                  t1 == 1 ? linea.p2() : QPointF(x1 + t1 * dx, y1 + t1 * dy));
}

// The values fill StratoSezione by position, so they must follow the order of its fields.
StratoSezione StratoSezioneDaArchivio(const StratoArchivio& s) { return {s.spessore, s.pattern, s.customPattern}; }

QTransform ScalaSezione(const QSize& dimensione)
{
    // The negative factor and the offset by the height turn y upwards. At 600 by 300, the point
    // (50, 90) lands on pixel (150, 30).
    return QTransform(dimensione.width() / 200.0, 0, 0, -dimensione.height() / 100.0, 0, dimensione.height());
}

std::vector<StratoDisegnato> DisegnaSezioneStruttura(QPainter& pittore, const QTransform& scala,
                                                     const ListaImmagini& retini,
                                                     std::span<const StratoSezione> strati,
                                                     float spessore_totale)
{
    std::vector<StratoDisegnato> disegnati;
    pittore.save();
    const QPen nero(Qt::black, 1), blu(Blu, 1);
    pittore.setPen(nero);
    Scrivi(pittore, scala, 10, 60, QStringLiteral("Interno"));
    Scrivi(pittore, scala, 150, 60, QStringLiteral("Esterno"));
    double x = 50;
    int f = 2;
    int k = 1;
    for (const StratoSezione& s : strati) {
        if (s.spessore > 0) {
            // The layers share 80 units from x 50: thicknesses 0.1 and 0.3 of a total of 0.4 take
            // 20 and 60, ending at 130. A zero total makes w infinite; the first layer is then cut
            // at the frame's edge and the later ones fall outside.
            const double w = double(s.spessore) / double(spessore_totale) * 80;
            if (const std::optional<TrattoStrato> t = StratoNelRiquadro(x, w, 0, LarghezzaCornice)) {
                const double inizio = t->inizio, fine = t->inizio + t->larghezza;
                const QImage retino = s.retino != 0 ? RetinoStrato(retini, s) : QImage();
                if (!retino.isNull()) {
                    pittore.save();
                    // Combined with the painter's own transform, so the hatch is given in frame
                    // units. Its height is −80 because it goes down from y 90. The restore below
                    // brings back pixel units for the pens and the text.
                    pittore.setTransform(scala, true);
                    RiempiConRetino(pittore, retino, float(inizio), 90, float(t->larghezza), -80);
                    pittore.restore();
                }
                pittore.setPen(nero);
                // A layer with a hatch index gets no line fill even when its picture is missing,
                // which leaves the outline alone.
                pittore.setBrush(s.retino != 0 ? QBrush(Qt::NoBrush) : QBrush(Qt::black, Riempimento(f)));
                pittore.drawRect(
                    QRectF(scala.map(QPointF(inizio, 90)), scala.map(QPointF(fine, 10))).normalized());
                pittore.setPen(blu);
                // A tick from the foot of the box down to the layer's number.
                Linea(pittore, scala, inizio, 10, inizio, 7);
                pittore.setPen(nero);
                Scrivi(pittore, scala, inizio, 7, FormatNumero(k, QStringLiteral("##")));
                disegnati.push_back({k, inizio, t->larghezza, s.retino != 0 ? 1 : f});
            }
            // Fill and position advance only for rows with thickness, hatched or outside the frame
            // included, while k counts every row. Unhatched rows of 0.1, 0 and 0.2 are numbered 1
            // and 3 and get fills 2 and 3. After 7 the fill starts again at 2.
            if (++f == 8)
                f = 2;
            x += w;
        }
        ++k;
    }
    pittore.restore();
    return disegnati;
}

std::vector<StratoSezione> SezioneStrutturaTipo(const StrutturaEdiliziaTipo& t, int strati)
{
    std::vector<StratoSezione> sezione;
    // Slots are numbered from 1, and the bound keeps a larger strati from reading past the slots.
    for (int i = 1; i <= std::min(strati, MaxStrati); ++i) {
        const Strato& s = t.Strati[size_t(i)];
        const int h = s.pattern < 0 ? 0 : s.pattern;
        // Index 1 with no bytes finds no picture, which is how the section comes to draw only the
        // outline.
        if (h > 20)
            sezione.push_back({s.spessore, 1, {}});
        else
            sezione.push_back({s.spessore, h, h == 1 ? s.customPattern : QByteArray()});
    }
    return sezione;
}

bool DisegnaSezione(QImage& tela, const ListaImmagini& retini, std::span<const StratoSezione> sezione,
                    float spessore_totale, const QSize& dimensione, std::vector<StratoDisegnato>* disegnati)
{
    if (sezione.empty() || dimensione.isEmpty())
        return false;
    // Painting on a canvas that a copy still shares would copy it first.
    if (tela.size() != dimensione || tela.format() != QImage::Format_RGB32 || !tela.isDetached())
        tela = Tela(dimensione);
    else
        tela.fill(Qt::white);
    std::vector<StratoDisegnato> strisce;
    {
        // The painter lives in its own block so that it has finished with the canvas before the
        // function returns.
        QPainter pittore(&tela);
        strisce = DisegnaSezioneStruttura(pittore, ScalaSezione(tela.size()), retini, sezione, spessore_totale);
    }
    if (disegnati)
        *disegnati = std::move(strisce);
    return true;
}

QImage ImmagineSezioneStrutturaTipo(const ListaImmagini& retini, const StrutturaEdiliziaTipo& t, int strati,
                                    const QSize& dimensione, std::vector<StratoDisegnato>* disegnati)
{
    QImage immagine;
    if (strati <= 0
        || !DisegnaSezione(immagine, retini, SezioneStrutturaTipo(t, strati), t.spessore_totale, dimensione, disegnati))
        return {};
    return immagine;
}

int StratiSezioneStampa(const StrutturaEdiliziaTipo& t)
{
    // Keeps the last slot in use rather than a count, so gaps stay in: with slots 1 and 4 in use
    // the result is 4.
    int ultimo = 0;
    for (int i = 1; i <= std::min(12, MaxStrati); ++i)
        if (InUso(t.Strati[size_t(i)].DatiMateriale.in_uso))
            ultimo = i;
    return ultimo;
}

DiagrammiStruttura DisegnaDiagrammiStruttura(const ListaImmagini& retini, QSize temperatura, QSize glaser,
                                             QSize schema, std::span<const StratoSezione> sezione,
                                             std::span<const StratoCalcolo> righe, const DatiProfilo& dati,
                                             const CondizioniProfilo& condizioni, const QString& descrizione)
{
    DiagrammiStruttura d;
    // A structure without thickness (or a negative one) has nothing to draw.
    if (!(dati.spessore_totale > 0))
        return d;
    d.disegnati = true;
    const float S = dati.spessore_totale;
    // Computed once, since the temperature and the Glaser pictures read the same profile.
    const ProfiloGlaser p = CalcolaProfiloGlaser(righe, dati, condizioni);
    const QString nome = SenzaSpazi(descrizione);

    // The section is drawn once for each size the pictures ask for; each
    // picture starts from a copy of it.
    QImage sezioneDisegnata;
    // Remembers only the last size drawn: three equal sizes cost one drawing. The boxes in
    // d.strati are in frame units, so they hold for every size.
    auto sezioneSola = [&](const QSize& dimensione) {
        if (sezioneDisegnata.size() != dimensione) {
            sezioneDisegnata = Tela(dimensione);
            QPainter pittore(&sezioneDisegnata);
            d.strati = DisegnaSezioneStruttura(pittore, ScalaSezione(dimensione), retini, sezione, S);
        }
        // A deep copy, so that titles and lines painted on one picture do not reach the section
        // kept for the next.
        return sezioneDisegnata.copy();
    };
    auto conTitolo = [&](QPainter& pittore, const QTransform& scala, const QString& titolo) {
        pittore.setPen(QPen(Qt::black, 1));
        // The titles passed in end with an opening quotation mark; this closes it after the name.
        Scrivi(pittore, scala, 10, 97, titolo + nome + u'"');
    };

    if (!schema.isEmpty()) {
        d.schema = sezioneSola(schema);
        d.schemaPng = BytesDaImmagine(d.schema, "PNG");
    }

    if (!temperatura.isEmpty()) {
        d.temperatura = sezioneSola(temperatura);
        QPainter pittore(&d.temperatura);
        const QTransform scala = ScalaSezione(temperatura);
        conTitolo(pittore, scala, QStringLiteral("Diagramma delle temperature per la struttura edilizia: \""));
        for (const QLineF& l : Segmenti(p, p.yT))
            DisegnaSegmento(pittore, scala, l, Rosso);
    }

    if (!glaser.isEmpty()) {
        d.glaser = sezioneSola(glaser);
        QPainter pittore(&d.glaser);
        const QTransform scala = ScalaSezione(glaser);
        conTitolo(pittore, scala, QStringLiteral("Diagramma di Glaser per la struttura edilizia: \""));
        // Shown even when the profile has no rows. It relies on the black pen that conTitolo has
        // just set.
        if (!p.avviso.isEmpty())
            Scrivi(pittore, scala, 10, 4, p.avviso);
        if (p.n > 0) {
            const bool vapore = p.DatiVaporeCompleti;
            const std::vector<QLineF> sat = Segmenti(p, p.yPs), vap = Segmenti(p, p.yPv);
            // Saturation and vapour stretch by stretch, the vapour over the
            // saturation of the same stretch.
            for (size_t i = 0; i < sat.size(); ++i) {
                DisegnaSegmento(pittore, scala, sat[i], Blu);
                if (vapore)
                    DisegnaSegmento(pittore, scala, vap[i], Verde);
            }
            // The legend's samples go through DisegnaSegmento too, so they match the curves in
            // colour and width.
            DisegnaSegmento(pittore, scala, QLineF(140, 70, 149, 70), Blu);
            if (vapore)
                DisegnaSegmento(pittore, scala, QLineF(140, 80, 149, 80), Verde);
            // DisegnaSegmento leaves its coloured pen set; without this the legend's text would
            // take that colour.
            pittore.setPen(QPen(Qt::black, 1));
            Scrivi(pittore, scala, 150, 70, QStringLiteral("P. sat."));
            if (vapore)
                Scrivi(pittore, scala, 150, 80, QStringLiteral("P. vap."));
        }
    }
    return d;
}

} // namespace caldavia
