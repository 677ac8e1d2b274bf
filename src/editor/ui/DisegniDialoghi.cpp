/*
 * Paints the small explanatory pictures of the dialogs in code, so no image files are loaded. Each
 * painter starts from a white pixmap of fixed size, draws shapes at hard-coded pixel positions and
 * returns the pixmap by value; dimension letters go through one shared helper. The registration
 * function at the end pairs names with painters, and its lambdas bind the variant number for the
 * two painters that draw several variants.
 */
#include "editor/ui/DisegniDialoghi.h"

#include "platform/ui/FinestraDialogo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace caldavia {

namespace {

QPixmap tela(int w, int h)
{
    // A new QPixmap has undefined content, so it is filled before a painter opens on it.
    QPixmap p(w, h);
    p.fill(Qt::white);
    return p;
}

// Draws a dimension line with its letter in a 40 by 14 box just above the midpoint: from (20,225)
// to (180,225) the midpoint is (100,225) and the box spans x 80 to 120, y 209 to 223. Save and
// restore give the caller its pen back.
void quota(QPainter& g, QPointF a, QPointF b, const QString& testo)
{
    g.save();
    g.setPen(QPen(Qt::darkBlue, 1));
    g.drawLine(a, b);
    const QPointF m = (a + b) / 2;
    g.drawText(QRectF(m.x() - 20, m.y() - 16, 40, 14), Qt::AlignCenter, testo);
    g.restore();
}

QPixmap infisso()
{
    QPixmap p = tela(220, 240);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF fuori(20, 20, 160, 190);
    g.setBrush(QColor(200, 170, 120));
    g.drawRect(fuori);
    // Two sashes: glass over an opaque panel.
    for (int k = 0; k < 2; ++k) {
        // The sashes start at x 32 and 108 and are 60 wide. That leaves 12 pixels for a, the gap
        // from 92 to 108 for b and 12 for c, so a rectangle that moves must take its dimension
        // line along.
        const double x = 32 + k * 76;
        g.setBrush(QColor(180, 220, 250));
        g.drawRect(QRectF(x, 32, 60, 118));
        g.setBrush(QColor(150, 120, 80));
        g.drawRect(QRectF(x, 150, 60, 46));
    }
    quota(g, {20, 225}, {180, 225}, QStringLiteral("L"));
    quota(g, {200, 20}, {200, 210}, QStringLiteral("h"));
    quota(g, {20, 14}, {32, 14}, QStringLiteral("a"));
    quota(g, {92, 14}, {108, 14}, QStringLiteral("b"));
    quota(g, {168, 14}, {180, 14}, QStringLiteral("c"));
    quota(g, {8, 20}, {8, 32}, QStringLiteral("d"));
    quota(g, {8, 196}, {8, 210}, QStringLiteral("e"));
    quota(g, {192, 150}, {192, 196}, QStringLiteral("f"));
    return p;
}

QPixmap coordinate()
{
    QPixmap p = tela(90, 90);
    QPainter g(&p);
    g.setPen(QColor(210, 210, 210));
    for (int k = 0; k <= 90; k += 10) {
        g.drawLine(k, 0, k, 90);
        g.drawLine(0, k, 90, k);
    }
    g.setPen(QPen(Qt::black, 2));
    // The alpha of 200 lets the grid show through the triangle.
    g.setBrush(QColor(250, 230, 120, 200));
    g.drawPolygon(QPolygonF({QPointF(10, 80), QPointF(10, 10), QPointF(80, 80)}));
    return p;
}

QPixmap vetrata()
{
    QPixmap p = tela(140, 160);
    QPainter g(&p);
    g.setBrush(QColor(220, 200, 180));
    g.drawRect(10, 10, 100, 140);
    g.setBrush(QColor(180, 220, 250));
    g.drawRect(30, 40, 60, 70);
    quota(g, {120, 110}, {120, 150}, QStringLiteral("a"));
    quota(g, {120, 40}, {120, 110}, QStringLiteral("h"));
    return p;
}

// Type 0 is a facing building, 1 an overhang, anything else a fin. The dashed line runs to the
// obstacle's edge, and a and h measure the obstacle's distance or depth and its height or offset;
// in the fin case h is the horizontal measure and a the vertical one.
QPixmap ostruzione(int tipo)
{
    QPixmap p = tela(200, 130);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(220, 200, 180));
    if (tipo == 0) {
        g.drawRect(20, 60, 30, 60);   // the building in question
        g.drawRect(150, 20, 40, 100); // the obstruction
        g.setPen(QPen(Qt::red, 1, Qt::DashLine));
        g.drawLine(50, 60, 150, 20);
        quota(g, {50, 125}, {150, 125}, QStringLiteral("a"));
        quota(g, {195, 20}, {195, 60}, QStringLiteral("h"));
    } else if (tipo == 1) {
        g.drawRect(20, 10, 20, 110);
        g.drawRect(40, 10, 80, 12); // the overhang
        g.setBrush(QColor(180, 220, 250));
        g.drawRect(22, 40, 16, 50);
        g.setPen(QPen(Qt::red, 1, Qt::DashLine));
        g.drawLine(30, 90, 120, 22);
        quota(g, {40, 4}, {120, 4}, QStringLiteral("a"));
        quota(g, {130, 22}, {130, 90}, QStringLiteral("h"));
    } else {
        g.drawRect(20, 50, 120, 20);
        g.drawRect(140, 10, 12, 60); // the fin
        g.setBrush(QColor(180, 220, 250));
        g.drawRect(50, 52, 60, 16);
        g.setPen(QPen(Qt::red, 1, Qt::DashLine));
        g.drawLine(80, 70, 152, 10);
        quota(g, {152, 80}, {80, 80}, QStringLiteral("h"));
        quota(g, {170, 10}, {170, 70}, QStringLiteral("a"));
    }
    return p;
}

QPixmap bussola()
{
    QPixmap p = tela(96, 96);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.drawEllipse(8, 8, 80, 80);
    g.setBrush(Qt::red);
    g.drawPolygon(QPolygonF({QPointF(48, 12), QPointF(42, 48), QPointF(54, 48)}));
    g.setBrush(Qt::gray);
    g.drawPolygon(QPolygonF({QPointF(48, 84), QPointF(42, 48), QPointF(54, 48)}));
    return p;
}

QPixmap radiatore()
{
    QPixmap p = tela(120, 80);
    QPainter g(&p);
    g.setBrush(QColor(235, 235, 235));
    for (int k = 0; k < 8; ++k)
        g.drawRoundedRect(10 + k * 13, 10, 11, 60, 4, 4);
    return p;
}

// Type 1 has one floor, the others four of 28 pixels, counted from the bottom: floor 0 has its top
// at 102, floor 3 at 18. Types 3 to 5 share the risers, and from 4 up a dashed base line is added.
QPixmap impianto(int tipo)
{
    QPixmap p = tela(150, 150);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    const int piani = tipo == 1 ? 1 : 4;
    for (int k = 0; k < piani; ++k)
        g.drawRect(20, 130 - (k + 1) * 28, 110, 28);
    g.setPen(QPen(Qt::red, 2));
    if (tipo == 1) {
        g.drawLine(30, 120, 120, 120); // one flat, its own boiler
        g.drawRect(24, 110, 10, 10);
    } else if (tipo == 2) {
        for (int k = 0; k < piani; ++k)
            g.drawLine(25, 125 - k * 28, 125, 125 - k * 28);
        // Joins the floor runs, from 125 up to 125 - 3 * 28 = 41.
        g.drawLine(25, 125, 25, 125 - (piani - 1) * 28);
    } else {
        for (int x : {40, 75, 110})
            g.drawLine(x, 128, x, 22); // risers
        if (tipo >= 4) {
            g.setPen(QPen(Qt::gray, 1, Qt::DashLine));
            g.drawLine(20, 128, 130, 128);
        }
    }
    return p;
}

} // namespace

void RegistraDisegniDialoghi()
{
    RegistraDisegnoDialogo(QStringLiteral("infisso"), infisso);
    RegistraDisegnoDialogo(QStringLiteral("coordinate"), coordinate);
    RegistraDisegnoDialogo(QStringLiteral("vetrata"), vetrata);
    RegistraDisegnoDialogo(QStringLiteral("angolo"), [] { return ostruzione(0); });
    RegistraDisegnoDialogo(QStringLiteral("aggetto_orizz"), [] { return ostruzione(1); });
    RegistraDisegnoDialogo(QStringLiteral("aggetto_vert"), [] { return ostruzione(2); });
    RegistraDisegnoDialogo(QStringLiteral("bussola"), bussola);
    RegistraDisegnoDialogo(QStringLiteral("radiatore"), radiatore);
    // k is copied into each lambda; a reference would dangle once the loop has ended.
    for (int k = 1; k <= 5; ++k)
        RegistraDisegnoDialogo(QStringLiteral("impianto%1").arg(k), [k] { return impianto(k); });
}

} // namespace caldavia
