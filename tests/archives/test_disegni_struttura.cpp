// The structure drawings: the section's boxes and fills, the temperature
// profile and the Glaser lines at the heights of the profile numbers.
#include "archives/DisegniStruttura.h"
#include "archives/Retini.h"
#include "core/Immagini.h"

#include <gtest/gtest.h>
#include <optional>
#include <limits>

#include <QPainter>
#include <cmath>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const QSize Dimensione(800, 400); // 4 pixels a unit across and up

int Colonna(double x) { return int(std::lround(x * Dimensione.width() / 200.0)); }
int Riga(double y) { return int(std::lround(Dimensione.height() - y * Dimensione.height() / 100.0)); }
double Altezza(int riga) { return (Dimensione.height() - riga) * 100.0 / Dimensione.height(); }

// The heights (in the frame's units) of the pixels of a colour in a column.
std::vector<double> Altezze(const QImage& immagine, double x, QRgb colore)
{
    std::vector<double> altezze;
    const int c = Colonna(x);
    for (int r = 0; r < immagine.height(); ++r)
        if (immagine.pixel(c, r) == colore)
            altezze.push_back(Altezza(r));
    return altezze;
}

bool Contiene(const QImage& immagine, QRgb colore)
{
    for (int r = 0; r < immagine.height(); ++r)
        for (int c = 0; c < immagine.width(); ++c)
            if (immagine.pixel(c, r) == colore)
                return true;
    return false;
}

// Something darker than the background inside a rectangle of the frame.
bool Scuro(const QImage& immagine, double x1, double y1, double x2, double y2)
{
    for (int c = Colonna(x1); c <= Colonna(x2); ++c)
        for (int r = Riga(y2); r <= Riga(y1); ++r)
            if (c >= 0 && r >= 0 && c < immagine.width() && r < immagine.height()
                && qGray(immagine.pixel(c, r)) < 128)
                return true;
    return false;
}

const QRgb RossoPieno = qRgb(255, 0, 0), BluPieno = qRgb(0, 0, 255), VerdePieno = qRgb(0, 255, 0);

struct Sezione {
    QImage immagine;
    std::vector<StratoDisegnato> strati;
};

Sezione Disegna(const std::vector<StratoSezione>& strati, float spessore)
{
    Sezione s{QImage(Dimensione, QImage::Format_RGB32), {}};
    s.immagine.fill(Qt::white);
    QPainter pittore(&s.immagine);
    s.strati = DisegnaSezioneStruttura(pittore, ScalaSezione(Dimensione), ImageListRetini(), strati, spessore);
    return s;
}

// 20 °C inside, −5 °C outside; 0.25 m of λ 0.5 and 0.05 m of C 5.
struct Caso {
    std::vector<StratoCalcolo> righe;
    std::vector<StratoSezione> sezione;
    DatiProfilo dati{0.87f, 0.13f, 0.04f, 0.30f};
    Caso(float delta1 = 18, float delta2 = 187.52f)
    {
        StratoCalcolo a, b;
        a.spessore = 0.25f;
        a.conducibilita = 0.5f;
        a.permeabilita1 = delta1;
        b.spessore = 0.05f;
        b.conduttanza = 5;
        b.permeabilita1 = delta2;
        righe = {a, b};
        sezione = {{0.25f, 0, {}}, {0.05f, 0, {}}};
    }
    DiagrammiStruttura Diagrammi() const
    {
        return DisegnaDiagrammiStruttura(ImageListRetini(), Dimensione, Dimensione, Dimensione, sezione, righe, dati,
                                         {}, " Muro ");
    }
};

// An 8x8 PNG all red: a hatch's own picture.
QByteArray PngRosso()
{
    QImage rosso(8, 8, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    return BytesDaImmagine(rosso, "PNG");
}

TEST(DisegniStruttura, ZeroThicknessLayerKeepsItsNumberAndTheStackSpans50To130)
{
    const Sezione s = Disegna({{0.05f, 0, {}}, {0, 0, {}}, {0.10f, 0, {}}}, 0.15f);
    ASSERT_EQ(s.strati.size(), 2u);
    EXPECT_EQ(s.strati[0].numero, 1);
    EXPECT_EQ(s.strati[1].numero, 3);
    EXPECT_NEAR(s.strati[0].x, 50, 1e-6);
    EXPECT_NEAR(s.strati[1].x, 50 + 80.0 / 3, 1e-4);
    EXPECT_NEAR(s.strati[1].x + s.strati[1].larghezza, 130, 1e-4);
    // The plain fills follow the drawn layers.
    EXPECT_EQ(s.strati[0].riempimento, 2);
    EXPECT_EQ(s.strati[1].riempimento, 3);
    // The outer edge of the last box, and nothing past it.
    EXPECT_LT(std::min(qGray(s.immagine.pixel(Colonna(130) - 1, Riga(50))),
                       qGray(s.immagine.pixel(Colonna(130), Riga(50)))),
              128);
    EXPECT_FALSE(Scuro(s.immagine, 131, 10, 149, 90));
}

TEST(DisegniStruttura, HatchedLayersAdvanceTheFillCounter)
{
    std::vector<StratoSezione> strati(8, {0.01f, 0, {}});
    strati[1].retino = 5;
    const Sezione s = Disegna(strati, 0.08f);
    std::vector<int> fill;
    for (const StratoDisegnato& d : s.strati)
        fill.push_back(d.riempimento);
    EXPECT_EQ(fill, (std::vector<int>{2, 1, 4, 5, 6, 7, 2, 3}));
}

TEST(DisegniStruttura, AHatchWithoutPictureDrawsTheOutlineOnly)
{
    const QByteArray png = PngRosso();
    struct Voce {
        int retino;
        QByteArray immagine;
        bool vuoto;     // the inside stays background
        bool rosso;     // the own picture shows
    };
    const Voce voci[] = {
        {1, {}, true, false},
        {1, "not a picture", true, false},
        {-3, {}, true, false},
        {999, {}, true, false},
        {1, png, false, true},
        {-1, png, false, true},
        {0, {}, false, false},
    };
    for (const Voce& r : voci) {
        const Sezione s = Disegna({{0.10f, r.retino, r.immagine}}, 0.10f);
        bool tuttoBianco = true, rossi = false;
        for (int c = Colonna(55); c <= Colonna(125); ++c)
            for (int riga = Riga(85); riga <= Riga(15); ++riga) {
                const QRgb p = s.immagine.pixel(c, riga);
                tuttoBianco = tuttoBianco && p == qRgb(255, 255, 255);
                rossi = rossi || p == RossoPieno;
            }
        EXPECT_EQ(tuttoBianco, r.vuoto) << r.retino;
        EXPECT_EQ(rossi, r.rosso) << r.retino;
    }
}

// A layer far thicker than the structure's total (a file's 2147483647 m)
// is drawn to the frame's right edge, hatched or not, and the layers past it
// are not drawn; the drawing stays the size of the frame.
TEST(DisegniStruttura, ALayerTooThickForTheFrameEndsAtItsEdge)
{
    const QByteArray png = PngRosso();
    struct Voce {
        int retino;
        QByteArray immagine;
    };
    const Voce voci[] = {{0, {}}, {5, {}}, {1, png}};
    for (const Voce& v : voci) {
        const Sezione s =
            Disegna({{0.10f, 0, {}}, {2147483647.0f, v.retino, v.immagine}, {0.10f, 0, {}}}, 0.30f);
        ASSERT_EQ(s.strati.size(), 2u) << v.retino;
        EXPECT_EQ(s.strati[1].numero, 2);
        EXPECT_NEAR(s.strati[1].x, 50 + 80.0 / 3, 1e-4);
        EXPECT_NEAR(s.strati[1].x + s.strati[1].larghezza, 200, 1e-9) << v.retino;
        // The thick layer's lines or own picture reach the picture's last column.
        if (v.retino == 0) {
            EXPECT_TRUE(Scuro(s.immagine, 195, 15, 199.5, 85));
        }
        if (v.retino == 1) {
            EXPECT_EQ(s.immagine.pixel(Colonna(199.5), Riga(50)), RossoPieno);
        }
    }
    // Without a total the layers have no width to scale: each runs to the edge.
    const Sezione senza = Disegna({{0.10f, 0, {}}, {0.10f, 0, {}}}, 0);
    ASSERT_EQ(senza.strati.size(), 1u);
    EXPECT_NEAR(senza.strati[0].x + senza.strati[0].larghezza, 200, 1e-9);
}

// The one clipping every drawing of layers goes through: a layer or a line
// inside the frame comes back as it is, one across an edge ends there, one
// outside it or without finite numbers is not drawn.
TEST(DisegniStruttura, LayersAndLinesAreClippedToTheFrame)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Strato {
        double x, w;
        std::optional<TrattoStrato> atteso;
    };
    const Strato strati[] = {
        {50, 80.0 / 3, TrattoStrato{50, 80.0 / 3}},
        {50 + 80.0 / 3, 5.7e11, TrattoStrato{50 + 80.0 / 3, 150 - 80.0 / 3}},
        {50, inf, TrattoStrato{50, 150}},
        {5.7e11, 10, std::nullopt},
        {inf, 10, std::nullopt},
        {50, -80, TrattoStrato{0, 50}},
        {-20, -5, std::nullopt},
        {50, 0, std::nullopt},
        {nan, 10, std::nullopt},
        {50, nan, std::nullopt},
    };
    for (const Strato& s : strati) {
        const std::optional<TrattoStrato> t = StratoNelRiquadro(s.x, s.w, 0, 200);
        ASSERT_EQ(t.has_value(), s.atteso.has_value()) << s.x << " " << s.w;
        if (t) {
            EXPECT_EQ(t->inizio, s.atteso->inizio) << s.x << " " << s.w;
            EXPECT_DOUBLE_EQ(t->larghezza, s.atteso->larghezza) << s.x << " " << s.w;
        }
    }
    const QRectF cornice(0, 0, 200, 100);
    struct Linea {
        QLineF linea;
        std::optional<QLineF> attesa;
    };
    const Linea linee[] = {
        {QLineF(50.1, 90, 116.7, 32.07), QLineF(50.1, 90, 116.7, 32.07)},
        {QLineF(100, 50, 5.7e11 + 100, 50), QLineF(100, 50, 200, 50)},
        {QLineF(100, 20, 300, 60), QLineF(100, 20, 200, 40)},
        {QLineF(-100, 50, 100, 150), QLineF(0, 100, 0, 100)},
        {QLineF(5.7e11, 10, 5.7e11 + 4, 10), std::nullopt},
        {QLineF(100, 10, inf, 10), std::nullopt},
        {QLineF(nan, 10, 100, 10), std::nullopt},
    };
    for (const Linea& l : linee) {
        const std::optional<QLineF> d = LineaNelRiquadro(l.linea, cornice);
        ASSERT_EQ(d.has_value(), l.attesa.has_value()) << l.linea.x1() << " " << l.linea.x2();
        if (d) {
            EXPECT_NEAR(d->x1(), l.attesa->x1(), 1e-9);
            EXPECT_NEAR(d->y1(), l.attesa->y1(), 1e-9);
            EXPECT_NEAR(d->x2(), l.attesa->x2(), 1e-9);
            EXPECT_NEAR(d->y2(), l.attesa->y2(), 1e-9);
        }
    }
    // Inside the frame, exactly as it was.
    EXPECT_EQ(*LineaNelRiquadro(linee[0].linea, cornice), linee[0].linea);
}

TEST(DisegniStruttura, TemperatureProfileLiesAtTheHeightsOfTheProfile)
{
    const DiagrammiStruttura d = Caso().Diagrammi();
    ASSERT_TRUE(d.disegnati);
    // Heights 90, 78.05, 32.07, 13.68, 10.00, 10 at x 46, 50, 116.67, 130, 134,
    // 140; the red line is sampled in the middle of each stretch.
    const struct {
        double x, y;
    } punti[] = {{43, 90}, {48, 84.03}, {83.33, 55.06}, {123.33, 22.875}, {132, 11.84}, {137, 10}};
    for (const auto& p : punti) {
        const std::vector<double> altezze = Altezze(d.temperatura, p.x, RossoPieno);
        ASSERT_FALSE(altezze.empty()) << p.x;
        for (double y : altezze)
            EXPECT_NEAR(y, p.y, 1.5) << p.x;
    }
    EXPECT_TRUE(Altezze(d.temperatura, 30, RossoPieno).empty());
    EXPECT_TRUE(Altezze(d.temperatura, 145, RossoPieno).empty());
    // The title on the diagrams, not on the section picture.
    EXPECT_TRUE(Scuro(d.temperatura, 10, 92, 60, 97));
    EXPECT_FALSE(Scuro(d.schema, 10, 92, 60, 97));
    EXPECT_EQ(QImage::fromData(d.schemaPng).convertToFormat(QImage::Format_RGB32), d.schema);
}

TEST(DisegniStruttura, GlaserLinesAndTheVapourLineOnlyWithEveryPermeability)
{
    const DiagrammiStruttura d = Caso().Diagrammi();
    // Pmin 361.8 Pa at 10, Pmax 2338 Pa at 90: saturation inside at 90,
    // vapour inside (1169 Pa) at about 42.68.
    for (double y : Altezze(d.glaser, 43, BluPieno))
        EXPECT_NEAR(y, 90, 1);
    for (double y : Altezze(d.glaser, 43, VerdePieno))
        EXPECT_NEAR(y, 42.68, 1);
    EXPECT_FALSE(Altezze(d.glaser, 43, VerdePieno).empty());
    EXPECT_FALSE(Altezze(d.glaser, 145, VerdePieno).empty()); // legend
    EXPECT_FALSE(Scuro(d.glaser, 10, 0, 40, 4));

    const DiagrammiStruttura senza = Caso(18, 0).Diagrammi();
    EXPECT_FALSE(Contiene(senza.glaser, VerdePieno));
    EXPECT_FALSE(Altezze(senza.glaser, 43, BluPieno).empty());
    EXPECT_TRUE(Scuro(senza.glaser, 10, 0, 40, 4)); // the warning
    EXPECT_FALSE(Contiene(senza.temperatura, VerdePieno));
}

TEST(DisegniStruttura, NoThicknessDrawsNothingAndNoRowsNoProfile)
{
    Caso zero;
    zero.dati.spessore_totale = 0;
    const DiagrammiStruttura nulla = zero.Diagrammi();
    EXPECT_FALSE(nulla.disegnati);
    EXPECT_TRUE(nulla.temperatura.isNull());
    EXPECT_TRUE(nulla.glaser.isNull());
    EXPECT_TRUE(nulla.schemaPng.isEmpty());

    const DiagrammiStruttura vuota = DisegnaDiagrammiStruttura(ImageListRetini(), Dimensione, Dimensione, Dimensione,
                                                               {}, {}, Caso().dati, {}, "Muro");
    EXPECT_TRUE(vuota.disegnati);
    EXPECT_TRUE(Scuro(vuota.temperatura, 10, 92, 60, 97));
    EXPECT_TRUE(Scuro(vuota.glaser, 10, 92, 60, 97));
    for (const QImage* i : {&vuota.temperatura, &vuota.glaser}) {
        EXPECT_FALSE(Contiene(*i, RossoPieno));
        EXPECT_FALSE(Contiene(*i, BluPieno));
        EXPECT_FALSE(Contiene(*i, VerdePieno));
    }
}

} // namespace CALDAVIA_ID_SORGENTE
