/*
 * Draws the energy indices of a project as half-circle gauges: a band of 100 coloured segments,
 * seven labelled ticks, a needle and, where wanted, a blue mark for a reference value. The four
 * public drawing functions only choose the index, scale and texts; one shared routine does the
 * geometry, in twips, shifted by dx and dy. The scale starts at the right end and grows
 * counter-clockwise over the top. Font and colours are set on the box as the drawing proceeds and
 * are not restored.
 */
#include "calc/DisegniPrestazione.h"

#include "calc/Formule.h"
#include "core/StatoApplicazione.h"
#include "platform/Colori.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {

const int32_t Nero = RGBColore(0, 0, 0);
const int32_t Blu = RGBColore(0, 0, 255);
const QString MascheraIndice = QStringLiteral("############0.0");

constexpr float PiGreco() { return PiGrecoProgramma; }

// The scale has six steps, so passoTacche times 6 must equal fondoScala or the labels disagree
// with the needle: 50 for 300, 6 for 36, 100 for 600. fondoScala is a divisor and cannot be 0.
// sottolineatura is the length in twips of the line under the reference text.
struct Cruscotto {
    float indice;
    float fondoScala;
    int passoTacche;
    QString titolo;
    bool conRiferimento;
    float riferimento;
    QString prefisso;
    double sottolineatura;
};

void Scrivi(CasellaDisegno& c, double x, double y, const QString& testo)
{
    c.CurrentX = x;
    c.CurrentY = y;
    c.Print(testo);
}

void DisegnaCruscotto(CasellaDisegno& c, int colore, const Cruscotto& s, const QString& unita, int32_t dx,
                      int32_t dy)
{
    const double pi = PiGreco();
    const double cx = 4200 + dx;
    const double cy = 5100 + dy;
    // The vertical axis grows downwards, so angles from 0 to -pi sweep the upper half: 0 is the
    // right end, -pi/2 the top, -pi the left end.
    const auto punto = [&](double raggio, double angolo) {
        return QPointF(cx + raggio * std::cos(angolo), cy + raggio * std::sin(angolo));
    };

    c.FontSize = 12;
    c.FontBold = true;
    // Arco counts its angles counter-clockwise, so 0 to pi here is the same upper half that punto
    // reaches with negative angles.
    c.Arco(cx, cy, 3200, 0, pi, Nero);
    c.Arco(cx, cy, 4000, 0, pi, Nero);

    for (int i = 0; i < 100; ++i) {
        const double a1 = -double(i) / 100 * pi;
        const double a2 = a1 - pi / 100;
        int32_t tinta;
        // Colour 1 runs from green to red: segment 0 is (0, 255, 0), segment 99 about (252, 3, 0).
        // Other values give greys from white to nearly black.
        if (colore == 1) {
            const double r = 255.0 * i / 100;
            tinta = RGBColore(ArrotondaInteroPari(r), ArrotondaInteroPari(255 - r), 0);
        } else {
            const int g = ArrotondaInteroPari(255 - 255.0 * i / 100);
            tinta = RGBColore(g, g, g);
        }
        // Poligono outlines with ForeColor; giving it the fill colour keeps the segments free of
        // visible borders.
        c.ForeColor = tinta;
        c.Poligono({punto(3200, a1), punto(4000, a1), punto(4000, a2), punto(3200, a2)}, tinta);
        // The segments cover the arcs drawn above, so both edges of the band are drawn again as
        // short black chords.
        const QPointF i1 = punto(3200, a1), i2 = punto(3200, a2), e1 = punto(4000, a1), e2 = punto(4000, a2);
        c.Linea(i1.x(), i1.y(), i2.x(), i2.y(), Nero);
        c.Linea(e1.x(), e1.y(), e2.x(), e2.y(), Nero);
    }
    c.Linea(cx + 3200, cy, cx + 4000, cy, Nero);
    c.Linea(cx - 3200, cy, cx - 4000, cy, Nero);

    c.ForeColor = Nero;
    // Ticks stand 30 degrees apart, and each label starts at the inner end of its tick.
    for (int i = 0; i <= 6; ++i) {
        const double a = -double(i) / 6 * pi;
        const QPointF da = punto(3000, a), a2 = punto(3200, a);
        c.Linea(da.x(), da.y(), a2.x(), a2.y(), Nero);
        c.ForeColor = Nero;
        Scrivi(c, da.x(), da.y(), QString::number(s.passoTacche * i));
    }

    c.RiempimentoPieno = true;
    c.ForeColor = Nero;
    c.Cerchio(cx, cy, 100);

    // The index becomes a share of the half circle: 150 on a scale of 300 gives -pi/2, a needle
    // pointing straight up.
    const double ago = -double(s.indice) / double(s.fondoScala) * pi;
    const QPointF punta = punto(3000, ago);
    c.Linea(cx, cy, punta.x(), punta.y(), Nero);
    DisegnaPuntaFreccia(c, float(punta.x()), float(punta.y()), float(ago), Nero);

    c.FontSize = 10;
    c.FontBold = true;
    c.ForeColor = Nero;
    // Outside this range the title and value are left out, though the needle is already drawn.
    if (s.indice > 0 && s.indice < 6000) {
        Scrivi(c, cx, cy + 300, s.titolo);
        Scrivi(c, cx, cy + 500, FormatNumero(s.indice, MascheraIndice) + QLatin1Char(' ') + unita);
    }

    // Negating the range test makes a reference that is not a number end here too, as does a limit
    // of 0.
    if (!s.conRiferimento || !(s.riferimento > 0 && s.riferimento < 6000))
        return;
    const double b = -double(s.riferimento) / double(s.fondoScala) * pi;
    const double x = cx + 2000;
    // The mark crosses the whole band; q lies 100 twips beyond its outer edge, where the arrow
    // from the text ends.
    const QPointF m1 = punto(3200, b), m2 = punto(4000, b), q = punto(4100, b);
    c.Linea(m1.x(), m1.y(), m2.x(), m2.y(), Blu);
    c.FontSize = 10;
    c.FontBold = true;
    c.ForeColor = Blu;
    Scrivi(c, x, dy + 100, s.prefisso + FormatNumero(s.riferimento, MascheraIndice) + QLatin1Char(' ') + unita);
    c.Linea(x, dy + 380, x + s.sottolineatura, dy + 380, Blu);
    // The connecting line leaves the underline 1800 twips from its start, the middle of a 3600
    // one.
    c.Linea(x + 1800, dy + 380, q.x(), q.y(), Blu);
    c.ForeColor = Blu;
    DisegnaPuntaFreccia(c, float(q.x()), float(q.y()), AngoloDirezione(x + 1800, dy + 380, q.x(), q.y()), Blu);
}

} // namespace

// Returns the direction from the first point to the second in radians, with the vertical axis
// growing downwards as in punto. Coinciding points give the equivalent of -1 degree.
float AngoloDirezione(double x1, double y1, double x2, double y2)
{
    double gradi;
    // Vertical directions are settled first because the slope below would divide by zero.
    if (x1 == x2)
        gradi = y2 > y1 ? 90 : y2 < y1 ? 270 : -1;
    else if (y1 == y2)
        gradi = x2 > x1 ? 0 : 180;
    else {
        // Absolute differences give an angle between 0 and 90 degrees, which the signs then place
        // in its quadrant: from (0, 0) to (-1, -1) theta is 45 and the result 225.
        const double theta = std::atan(std::abs(y2 - y1) / std::abs(x2 - x1)) * 180.0 / M_PI;
        if (x2 > x1)
            gradi = y2 > y1 ? theta : 360 - theta;
        else
            gradi = y2 > y1 ? 180 - theta : 180 + theta;
    }
    return float(gradi * double(PiGreco()) / 180.0);
}

// The two rear corners lie 250 twips back from the tip, 25 degrees either side of the shaft: at
// angle 0 they are about 227 to the left and 106 above and below. The outline takes the box's
// ForeColor and only the fill takes colore, so callers set both alike.
void DisegnaPuntaFreccia(CasellaDisegno& casella, float x, float y, float angolo, int32_t colore)
{
    const double pi = PiGreco();
    const double w = 25 * pi / 180;
    const double a = angolo;
    const QPointF punta(x, y);
    const QPointF b1(x + 250 * std::cos(pi + a - w), y + 250 * std::sin(pi + a - w));
    const QPointF b2(x + 250 * std::cos(a - pi + w), y + 250 * std::sin(a - pi + w));
    casella.Linea(x, y, b1.x(), b1.y(), casella.ForeColor);
    casella.Linea(x, y, b2.x(), b2.y(), casella.ForeColor);
    casella.Poligono({punta, b1, b2}, colore);
}

void DisegnaPrestazioneRiscaldamento(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                                     int32_t dx, int32_t dy)
{
    DisegnaCruscotto(casella, colore,
                     {p.EPi, 300, 50, QStringLiteral("PRESTAZIONE RISCALDAMENTO"), true, p.EPi_lim,
                      QStringLiteral("Limite di legge: "), 3600},
                     unita, dx, dy);
}

void DisegnaPrestazioneAcquaCalda(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                                  int32_t dx, int32_t dy)
{
    // Without a reference the gauge ends after its title and value.
    DisegnaCruscotto(casella, colore, {p.Ep_acs, 36, 6, QStringLiteral("PRESTAZIONE ACQUA CALDA"), false, 0, {}, 0},
                     unita, dx, dy);
}

void DisegnaPrestazioneRaffrescamento(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                                      int32_t dx, int32_t dy)
{
    DisegnaCruscotto(casella, colore,
                     {p.EPe, 300, 50, QStringLiteral("PRESTAZIONE RAFFRESCAMENTO"), true, p.EPe_lim,
                      QStringLiteral("Limite di legge: "), 3500},
                     unita, dx, dy);
}

void DisegnaPrestazioneGlobale(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                               int32_t dx, int32_t dy)
{
    // The emissions are written in black, whatever the previous drawing left.
    casella.FontSize = 10;
    casella.FontBold = true;
    casella.ForeColor = Nero;
    // These texts keep their place at the top left of the box; dx and dy move only the gauge.
    Scrivi(casella, 10, 10, QStringLiteral("EMISSIONI CO2"));
    const bool residenziale = categoria_residenziale(p.DatiGenerali.categoria);
    Scrivi(casella, 10, 200,
           FormatNumero(p.CO2_equivalenti, QStringLiteral("################0.0"))
               + (residenziale ? QStringLiteral(" [kg/m² anno]") : QStringLiteral(" [kg/m³ anno]")));
    DisegnaCruscotto(casella, colore,
                     {p.EPgl, 600, 100, QStringLiteral("PRESTAZIONE GLOBALE"), true,
                      p.DatiGenerali.prestazione_energetica_raggiungibile, QStringLiteral("Prestazione raggiungibile: "),
                      3500},
                     unita, dx, dy);
}

} // namespace caldavia
