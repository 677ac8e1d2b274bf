#include "platform/grafici/ImmagineGrafico.h"

#include "platform/TestoNumeri.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

// More points than this share the width of the plot without gaps, so that
// each bar keeps at least a pixel.
constexpr int PuntiBarreAffiancate = 100;

Qt::BrushStyle StileRetino(int retino)
{
    switch (retino) {
    case 1: return Qt::HorPattern;
    case 2: return Qt::VerPattern;
    case 3: return Qt::FDiagPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::CrossPattern;
    case 6: return Qt::DiagCrossPattern;
    case 7: return Qt::Dense6Pattern;
    default: return Qt::SolidPattern;
    }
}

// A line told apart by its dashes where a fill would take a hatch.
Qt::PenStyle TrattoRetino(int retino)
{
    switch (retino) {
    case 1: case 5: return Qt::DashLine;
    case 2: case 6: return Qt::DotLine;
    case 3: case 7: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QBrush Riempimento(int32_t colore, int retino) { return QBrush(ColoreQt(colore), StileRetino(retino)); }

// The locale whose decimal point is the program's.
QLocale LocaleNumeri()
{
    return Separatori().decimale == QLatin1Char(',') ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale::c();
}

// A legend's tab shows as a gap.
QString TestoLegenda(QString testo) { return testo.replace(QLatin1Char('\t'), QStringLiteral("   ")); }

// Labels of the category axis, each one distinct and not empty (the axis
// drops a label it already has and an empty one): such a label gets
// invisible marks after it.
QStringList CategorieDistinte(const std::vector<QString>& etichette)
{
    QStringList categorie;
    QSet<QString> viste;
    for (QString e : etichette) {
        while (e.isEmpty() || viste.contains(e))
            e += QChar(0x200B);
        viste.insert(e);
        categorie.append(e);
    }
    return categorie;
}

bool Disegnabile(double valore) { return std::isfinite(valore) && valore > 0; }

void ApplicaTorta(QChart& chart, const Grafico& g)
{
    // Only finite positive slices are drawn, as shares of the largest one, so
    // that their sum stays finite; a pie without any shows its title alone.
    double massimo = 0;
    for (const FettaGrafico& f : g.Fette())
        if (Disegnabile(f.valore))
            massimo = std::max(massimo, f.valore);
    auto* serie = new QPieSeries(&chart);
    for (const FettaGrafico& f : g.Fette()) {
        if (!Disegnabile(f.valore))
            continue;
        QPieSlice* fetta = serie->append(TestoLegenda(f.legenda), f.valore / massimo);
        if (!fetta)
            continue;
        fetta->setBrush(Riempimento(f.colore, f.retino));
        fetta->setPen(QPen(Qt::black, 1));
    }
    serie->setPieSize(0.75);
    chart.addSeries(serie);
    chart.legend()->setVisible(g.Legenda());
    chart.legend()->setAlignment(Qt::AlignRight);
}

void ApplicaBarre(QChart& chart, const Grafico& g)
{
    chart.setPlotAreaBackgroundBrush(ColoreQt(g.AreaGrafico()));
    chart.setPlotAreaBackgroundVisible(true);

    auto* asseX = new QBarCategoryAxis(&chart);
    asseX->append(CategorieDistinte(g.Etichette()));
    if (g.Asse() == AsseEtichetteVerticali)
        asseX->setLabelsAngle(-90);
    auto* asseY = new QValueAxis(&chart);
    double minimo = 0, massimo = 0;
    for (const SerieGrafico& s : g.Serie())
        for (double v : s.valori) {
            minimo = std::min(minimo, v);
            massimo = std::max(massimo, v);
        }
    if (massimo <= minimo)
        massimo = minimo + 1;
    asseY->setRange(minimo, massimo);
    asseY->applyNiceNumbers();
    chart.addAxis(asseX, Qt::AlignBottom);
    chart.addAxis(asseY, Qt::AlignLeft);

    bool legenda = false;
    const bool linee = g.Stile() == StileLinee || g.Stile() == StileLineePunti;
    if (linee) {
        for (const SerieGrafico& s : g.Serie()) {
            auto* linea = new QLineSeries(&chart);
            linea->setName(s.legenda);
            linea->setPen(QPen(ColoreQt(s.colore), 2, TrattoRetino(s.retino)));
            linea->setPointsVisible(g.Stile() == StileLineePunti || g.Punti() == 1);
            for (size_t k = 0; k < s.valori.size(); ++k)
                linea->append(double(k), s.valori[k]);
            chart.addSeries(linea);
            linea->attachAxis(asseX);
            linea->attachAxis(asseY);
            legenda = legenda || !s.legenda.isEmpty();
        }
    } else {
        auto* barre = new QBarSeries(&chart);
        for (const SerieGrafico& s : g.Serie()) {
            auto* insieme = new QBarSet(s.legenda, barre);
            insieme->setBrush(Riempimento(s.colore, s.retino));
            insieme->setPen(s.retino >= 0 ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
            for (double v : s.valori)
                insieme->append(v);
            barre->append(insieme);
            legenda = legenda || !s.legenda.isEmpty();
        }
        if (g.Punti() > PuntiBarreAffiancate)
            barre->setBarWidth(1.0);
        barre->setLabelsVisible(g.Stile() == StileBarreValori);
        barre->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        chart.addSeries(barre);
        barre->attachAxis(asseX);
        barre->attachAxis(asseY);
    }
    chart.legend()->setVisible(legenda);
    chart.legend()->setAlignment(Qt::AlignBottom);
}

} // namespace

void ApplicaGrafico(QChart& chart, const Grafico& g, std::optional<int32_t> sfondo)
{
    chart.removeAllSeries();
    for (QAbstractAxis* asse : chart.axes()) {
        chart.removeAxis(asse);
        delete asse;
    }
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setLocalizeNumbers(true);
    chart.setLocale(LocaleNumeri());
    chart.setTitle(g.Titolo());
    QFont carattere = chart.titleFont();
    carattere.setBold(true);
    chart.setTitleFont(carattere);
    chart.setBackgroundRoundness(0);
    chart.setBackgroundBrush(ColoreQt(sfondo.value_or(g.Sfondo())));
    chart.setPlotAreaBackgroundVisible(false);
    chart.legend()->setVisible(false);
    if (g.Tipo() == TipoGrafico::Torta)
        ApplicaTorta(chart, g);
    else if (g.Tipo() == TipoGrafico::Barre)
        ApplicaBarre(chart, g);
}

QImage ImmagineGrafico(const Grafico& g, const QSize& pixel, std::optional<int32_t> sfondo)
{
    if (pixel.isEmpty())
        return {};
    QGraphicsScene scena;
    auto* chart = new QChart;
    scena.addItem(chart);
    ApplicaGrafico(*chart, g, sfondo);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(pixel)));
    // The chart lays itself out on a posted request: without it the picture
    // would show the layout of an empty chart.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    QImage immagine(pixel, QImage::Format_RGB32);
    immagine.fill(ColoreQt(sfondo.value_or(g.Sfondo())));
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    scena.render(&pittore, QRectF(immagine.rect()), chart->geometry());
    pittore.end();
    return immagine;
}

} // namespace caldavia
