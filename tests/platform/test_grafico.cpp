/*
 * Checks the chart description `Grafico` in two ways: directly through its getters, and after it
 * has been applied to a `QChart` or drawn to a `QImage`. A call that starts bars, a pie or a title
 * alone comes first, because it fixes which later additions are accepted. Drawn results are judged
 * by counting pixels of a colour, with thresholds well below the image size so that fonts and
 * layout may vary.
 */
#include "platform/Grafico.h"
#include "platform/TestoNumeri.h"
#include "platform/grafici/ImmagineGrafico.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QLocale>
#include <QAbstractSeries>
#include <QPieSeries>
#include <gtest/gtest.h>
#include <limits>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const int32_t RossoPuro = RGBColore(255, 0, 0);
const int32_t VerdePuro = RGBColore(0, 255, 0);
const int32_t BiancoPuro = RGBColore(255, 255, 255);

// Compares the three colour channels exactly and masks out alpha, so pixels blended at smoothed
// edges are not counted. `zona` has to lie inside the image.
int PixelDelColore(const QImage& immagine, QRgb colore, QRect zona = {})
{
    // A default `QRect` is null and stands for the whole image.
    if (zona.isNull())
        zona = immagine.rect();
    int n = 0;
    // `bottom()` and `right()` are the last pixel inside the rectangle, hence `<=`: a height of
    // 400 from 0 runs over y 0 to 399.
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            n += (immagine.pixel(x, y) & 0xFFFFFF) == (colore & 0xFFFFFF);
    return n;
}

// Pixels that are not the background's colour.
int PixelDisegnati(const QImage& immagine, QRgb sfondo, QRect zona)
{
    // `zona` must be a real rectangle here: a null one has area 0 but would be counted over the
    // whole image, giving a result of zero or less.
    return zona.width() * zona.height() - PixelDelColore(immagine, sfondo, zona);
}

TEST(Grafico, PuntiESerieFuoriDalGraficoNonCambianoNulla)
{
    Grafico g;
    g.IniziaBarre(QStringLiteral("Graph"), 3);
    g.AggiungiSerie(VerdePuro, QStringLiteral("Te"), 4);
    // Series and points count from 1. With one series of three points, each of these pairs has at
    // least one number out of range and must be ignored.
    for (auto [serie, punto] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 4}, {-1, -1}})
        g.ImpostaValore(serie, punto, 99);
    // Point 3 is stored at index 2, which gives {0, 0, 7.5}.
    g.ImpostaValore(1, 3, 7.5);
    // Labels 0 and 4 fall outside the three points; label 2 lands at index 1.
    g.ImpostaEtichetta(0, QStringLiteral("x"));
    g.ImpostaEtichetta(4, QStringLiteral("x"));
    g.ImpostaEtichetta(2, QStringLiteral("feb"));
    ASSERT_EQ(g.Serie().size(), 1u);
    EXPECT_EQ(g.Serie()[0].valori, (std::vector<double>{0, 0, 7.5}));
    EXPECT_EQ(g.Etichette(), (std::vector<QString>{QString(), QStringLiteral("feb"), QString()}));
    // A pie takes no series, a bar chart no slice.
    g.AggiungiFetta(10, RossoPuro, QStringLiteral("Qt"));
    EXPECT_TRUE(g.Fette().empty());
    // Changing to a pie must drop the bar series as well as refuse the new one, so the list ends
    // up empty.
    g.IniziaTorta(QStringLiteral("Torta"));
    g.AggiungiSerie(RossoPuro);
    EXPECT_TRUE(g.Serie().empty());
}

TEST(Grafico, PulireLasciaLeProprietaESoloIlTitoloDiceNonRappresentabile)
{
    Grafico g;
    g.ImpostaSfondo(BiancoPuro);
    g.ImpostaAreaGrafico(RossoPuro);
    g.IniziaBarre(QStringLiteral("Graph"), 2);
    g.ImpostaStile(StileLinee);
    g.ImpostaSuggerimento(QStringLiteral("*"));
    // Starting again clears the points and the kind, while style, tool tip and both backgrounds
    // stay as set before.
    g.IniziaSoloTitolo(TitoloNonRappresentabile);
    EXPECT_TRUE(g.NonRappresentabile());
    EXPECT_EQ(g.Tipo(), TipoGrafico::Vuoto);
    EXPECT_EQ(g.Punti(), 0);
    EXPECT_EQ(g.Stile(), StileLinee);
    EXPECT_EQ(g.Suggerimento(), QStringLiteral("*"));
    EXPECT_EQ(g.Sfondo(), BiancoPuro);
    EXPECT_EQ(g.AreaGrafico(), RossoPuro);
    // The flag follows the title, so setting another one, here ending in a space, turns it off.
    g.ImpostaTitolo(QStringLiteral("Grafico non rappresentabile "));
    EXPECT_FALSE(g.NonRappresentabile());
}

TEST(ImmagineGrafico, UnaTortaMostraLeSueFetteNelColoreONelRetino)
{
    Grafico g;
    g.ImpostaSfondo(BiancoPuro);
    g.IniziaTorta(QStringLiteral("Dispersioni"));
    g.MostraLegenda(true);
    g.AggiungiFetta(60, RossoPuro, QStringLiteral("Qt\t60,0%"));
    g.AggiungiFetta(40, RGBColore(255, 100, 100), QStringLiteral("Qv\t40,0%"));
    const QImage colore = ImmagineGrafico(g, QSize(600, 400));
    ASSERT_EQ(colore.size(), QSize(600, 400));
    EXPECT_GT(PixelDelColore(colore, qRgb(255, 0, 0)), 5000);
    EXPECT_GT(PixelDelColore(colore, qRgb(255, 100, 100)), 3000);

    g.IniziaTorta(QStringLiteral("Dispersioni"));
    g.AggiungiFetta(100, 0, QStringLiteral("Qt"), 6);
    const QImage retino = ImmagineGrafico(g, QSize(600, 400));
    // A square of 10000 pixels around the image's centre, inside the pie. Requiring both black and
    // white there proves a pattern, since a solid slice would leave no white.
    const QRect centro(250, 150, 100, 100);
    EXPECT_GT(PixelDelColore(retino, qRgb(0, 0, 0), centro), 300);
    EXPECT_GT(PixelDelColore(retino, qRgb(255, 255, 255), centro), 3000);
}

TEST(ImmagineGrafico, UnaTortaLasciaFuoriLeFetteCheNonPuoDisegnare)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const QRgb rosa = qRgb(255, 100, 100);
    Grafico g;
    g.ImpostaSfondo(BiancoPuro);
    g.IniziaTorta(QStringLiteral("Dispersioni"));
    g.MostraLegenda(true);
    // None of these five values can be given a share of the circle.
    for (double v : {nan, inf, -inf, -5.0, 0.0})
        g.AggiungiFetta(v, VerdePuro, QStringLiteral("X"));
    // Two halves whose sum is beyond a double.
    g.AggiungiFetta(1.5e308, RossoPuro, QStringLiteral("Qt"));
    // The sum would be 3e308, above the largest double of about 1.8e308. Shares taken from an
    // infinite total would be zero, yet both halves must be drawn.
    g.AggiungiFetta(1.5e308, RGBColore(255, 100, 100), QStringLiteral("Qv"));
    QChart chart;
    ApplicaGrafico(chart, g);
    // Must hold before the first series is indexed below.
    ASSERT_EQ(chart.series().size(), 1);
    const auto* torta = qobject_cast<QPieSeries*>(chart.series()[0]);
    ASSERT_NE(torta, nullptr);
    EXPECT_EQ(torta->count(), 2);
    const QImage immagine = ImmagineGrafico(g, QSize(600, 400));
    EXPECT_GT(PixelDelColore(immagine, qRgb(255, 0, 0)), 5000);
    EXPECT_GT(PixelDelColore(immagine, rosa), 5000);
    // The rejected slices may not show in the legend either.
    EXPECT_EQ(PixelDelColore(immagine, qRgb(0, 255, 0)), 0);

    // Nothing to draw: the title alone.
    g.IniziaTorta(QStringLiteral("Apporti"));
    g.AggiungiFetta(nan, RossoPuro, QStringLiteral("Qi"));
    g.AggiungiFetta(0, RossoPuro, QStringLiteral("Qs"));
    const QImage vuota = ImmagineGrafico(g, QSize(600, 400));
    EXPECT_EQ(PixelDelColore(vuota, qRgb(255, 0, 0)), 0);
    EXPECT_GT(PixelDisegnati(vuota, qRgb(255, 255, 255), QRect(100, 0, 400, 40)), 50);
}

TEST(ImmagineGrafico, IlTitoloEGliAssiCompaionoGiaNellaPrimaImmagine)
{
    Grafico g;
    g.ImpostaSfondo(BiancoPuro);
    g.IniziaBarre(QStringLiteral("Graph"), 2);
    g.ImpostaTitolo(QStringLiteral("Dispersioni dei singoli locali [W]"));
    g.AggiungiSerie(VerdePuro);
    g.ImpostaValore(1, 1, 1.8);
    g.ImpostaValore(1, 2, 0.4);
    // No image is drawn beforehand, so one call has to finish the layout by itself.
    const QImage immagine = ImmagineGrafico(g, QSize(600, 400));
    // The title's band and the value axis' labels at the left hold text.
    EXPECT_GT(PixelDisegnati(immagine, qRgb(255, 255, 255), QRect(100, 0, 400, 40)), 50);
    EXPECT_GT(PixelDisegnati(immagine, qRgb(255, 255, 255), QRect(0, 60, 60, 280)), 50);
    EXPECT_GT(PixelDelColore(immagine, qRgb(0, 255, 0)), 2000);
    // Another background for the capture leaves the description alone.
    const QImage finestra = ImmagineGrafico(g, QSize(600, 400), RGBColore(10, 20, 30));
    EXPECT_EQ(finestra.pixel(2, 2) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF);
    EXPECT_EQ(g.Sfondo(), BiancoPuro);
}

TEST(ImmagineGrafico, CinquecentoBarreRestanoVisibiliInNovecentoPixel)
{
    Grafico g;
    g.IniziaBarre(QStringLiteral("Graph"), 500);
    g.AggiungiSerie(VerdePuro);
    for (int k = 1; k <= 500; ++k)
        g.ImpostaValore(1, k, 100);
    // Each bar has less than 900 / 500 = 1.8 pixels, so gaps between bars or rounding could make
    // many vanish.
    const QImage immagine = ImmagineGrafico(g, QSize(900, 400));
    int colonne = 0;
    for (int x = 0; x < immagine.width(); ++x) {
        const QColor c = immagine.pixelColor(x, immagine.height() / 2);
        // Looser than pure green, because a bar narrower than two pixels can be blended with its
        // surroundings.
        colonne += c.green() > 200 && c.red() < 120 && c.blue() < 120;
    }
    EXPECT_GT(colonne, 600);
}

TEST(ImmagineGrafico, EtichetteUgualiRestanoUnaPerPuntoEINumeriSeguonoIlSeparatore)
{
    // The separators are shared by the whole program, so they go back to their defaults, with a
    // decimal comma, before the chart reads them.
    Separatori() = SeparatoriNumerici{};
    Grafico g;
    g.IniziaBarre(QStringLiteral("Graph"), 3);
    g.ImpostaEtichetta(1, QStringLiteral("Bagno"));
    g.ImpostaEtichetta(2, QStringLiteral("Bagno"));
    g.AggiungiSerie(VerdePuro);
    QChart chart;
    ApplicaGrafico(chart, g);
    EXPECT_TRUE(chart.localizeNumbers());
    EXPECT_EQ(chart.locale().decimalPoint(), QStringLiteral(","));
    const auto assi = chart.axes(Qt::Horizontal);
    ASSERT_EQ(assi.size(), 1);
    // `QBarCategoryAxis` drops duplicate categories. Two equal names and an unnamed third point
    // still have to give three, or the bars would shift against their labels.
    EXPECT_EQ(static_cast<QBarCategoryAxis*>(assi[0])->count(), 3);
    // Drawn again, the chart holds the new description only.
    g.IniziaSoloTitolo(TitoloNonRappresentabile);
    ApplicaGrafico(chart, g);
    EXPECT_TRUE(chart.series().isEmpty());
    EXPECT_TRUE(chart.axes().isEmpty());
    EXPECT_EQ(chart.title(), TitoloNonRappresentabile);
}

} // namespace CALDAVIA_ID_SORGENTE
