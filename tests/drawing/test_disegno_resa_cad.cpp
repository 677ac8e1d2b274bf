// Drawings as CAD programs write them (resa_dxf.py writes them with ezdxf),
// drawn as CAD programs and ezdxf's drawing add-on draw them: the view framed
// on model space, underline and overline codes, a BYLAYER line type, BYBLOCK
// colours, constant widths and widths given at the vertices, polyface
// meshes, aligned and fitted texts, the lines of multi-line texts and their
// column breaks, the entities kept as read (leaders, multilines, meshes, multileaders).
#include "controllo_prova.h"
#include "dati_dxf.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/vista/DrawkelStampa.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace caldavia;
using T = DrawkelRegistro::Tipo;

namespace CALDAVIA_ID_SORGENTE {

const QString& Disegni()
{
    static QTemporaryDir proprio;
    static const QString path = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/resa_dxf.py"),
                                                  QStringLiteral(CALDAVIA_BINARY_DIR "/resa_dxf"), proprio);
    return path;
}

// A control with a drawing of the set read as the program reads it.
struct Letto : prova::ControlloProva {
    explicit Letto(const char* nome, QSize dimensione = QSize(400, 400)) : ControlloProva(dimensione)
    {
        const DxfEsito esito = ReadDXF(d, Disegni() + QLatin1Char('/') + QString::fromLatin1(nome));
        EXPECT_TRUE(esito.ok) << nome;
        c->DopoLettura();
    }
    // The point of the drawing at a pixel's centre.
    double x(double px) const { return c->PixelXtoCoordF(px + 0.5); }
    double y(double py) const { return c->PixelYtoCoordF(py + 0.5); }
};

// The pixels of the picture that are not the background, in drawing units.
std::vector<std::pair<double, double>> Inchiostro(const Letto& l)
{
    std::vector<std::pair<double, double>> out;
    const QImage img = l.c->Immagine().convertToFormat(QImage::Format_RGB32);
    for (int py = 0; py < img.height(); ++py)
        for (int px = 0; px < img.width(); ++px)
            if ((img.pixel(px, py) & 0xFFFFFF) != 0xFFFFFF)
                out.emplace_back(l.x(px), l.y(py));
    return out;
}

TEST(ResaCad, LaVistaInquadraLoSpazioModello)
{
    // The plan is 10 x 10 in model space; a title block and a viewport lie
    // in paper space, hundreds of units away. The view the file opens with,
    // Zoom estensione and the plot of the extents frame the plan alone.
    Letto l("carta.dxf");
    bool carta = false;
    for (const auto& e : l.d.Entities)
        carta = carta || e->Space() != 0;
    ASSERT_TRUE(carta) << "the file has paper-space entities";
    auto inquadra = [&l](const char* quando) {
        EXPECT_NEAR(l.c->MinX(), 0, 1e-6) << quando;
        EXPECT_NEAR(l.c->MinY(), 0, 1e-6) << quando;
        EXPECT_NEAR(l.c->MaxX(), 10, 1e-6) << quando;
        EXPECT_NEAR(l.c->MaxY(), 10, 1e-6) << quando;
    };
    inquadra("as read");
    l.c->ZoomWindow(-1000, -1000, 1000, 1000);
    l.c->ZoomExtents();
    inquadra("Zoom estensione");
    // The plot of the extents fills the sheet with the plan.
    QTemporaryDir cartella;
    PortaStampantePdf stampante(cartella.filePath(QStringLiteral("carta.pdf")), 300);
    l.c->Stampante = &stampante;
    l.c->SetPlotMode(3);
    l.c->DisegnaTutto = true;
    l.registra();
    DXFPlotFoglio foglio;
    foglio.ImpostaControllo(QSizeF(5145, 6240));
    l.c->PlotPreview(foglio);
    QRect disegnato;
    for (const QLine& s : l.segmenti())
        disegnato |= QRect(s.p1(), s.p2()).normalized();
    const QSize pagina = foglio.Immagine().size();
    EXPECT_GT(std::max(disegnato.width(), disegnato.height()), 0.9 * std::min(pagina.width(), pagina.height()));
    // A model-space line that reaches further widens the view; paper space
    // still does not count.
    l.linea(0, 0, 20, 30);
    l.c->ZoomExtents();
    EXPECT_NEAR(l.c->MaxX(), 20, 1e-6);
    EXPECT_NEAR(l.c->MaxY(), 30, 1e-6);
    l.linea(-500, -500, 0, 0).SetSpace(1);
    l.c->ZoomExtents();
    EXPECT_NEAR(l.c->MinX(), 0, 1e-6);
    EXPECT_NEAR(l.c->MinY(), 0, 1e-6);
}

TEST(ResaCad, SottolineatoESopralineatoNonMangianoLettere)
{
    Letto l("codici.dxf");
    l.registra();
    l.c->ZoomExtents();
    l.registro.chiamate.clear();
    l.c->Regen();
    std::vector<QString> testi;
    for (const auto* ch : l.registro.Di(T::Testo))
        testi.push_back(ch->testo);
    EXPECT_EQ(testi, (std::vector<QString>{QStringLiteral("MASTER BEDROOM"), QStringLiteral("BATH ROOM")}));
}

TEST(ResaCad, TipoLineaBylayerDelloStrato)
{
    // On a dashed layer: the line that names BYLAYER is dashed, the one
    // that names CONTINUOUS solid.
    Letto l("tipolinea.dxf");
    l.registra();
    l.c->ZoomWindow(-10, -50, 110, 60);
    l.registro.chiamate.clear();
    l.c->Regen();
    std::map<long, int> stili;
    for (const auto* ch : l.registro.Di(T::Segmento))
        stili[std::lround(l.y(ch->punti[0].y()))] = ch->penna.stile;
    EXPECT_EQ(stili, (std::map<long, int>{{0, 1}, {10, 0}}));
}

TEST(ResaCad, ColoreByblockDellInserimento)
{
    // SEDIA: a BYBLOCK line on layer MURI (green) at y 0, a BYBLOCK line on
    // layer 0 at y 2, a BYLAYER line on MURI at y 4; inserted red at y 0, and
    // at y 20 through STANZA, BYBLOCK itself, inserted blue.
    Letto l("byblock.dxf");
    l.registra();
    l.c->ZoomWindow(-5, -5, 30, 30);
    l.registro.chiamate.clear();
    l.c->Regen();
    const int32_t rosso = RGBColore(255, 0, 0), verde = RGBColore(0, 255, 0), blu = RGBColore(0, 0, 255);
    std::map<long, int32_t> colori;
    for (const auto* ch : l.registro.Di(T::Segmento))
        colori[std::lround(l.y(ch->punti[0].y()))] = ch->penna.colore;
    EXPECT_EQ(colori, (std::map<long, int32_t>{
                          {0, rosso}, {2, rosso}, {4, verde}, {20, blu}, {22, blu}, {24, verde}}));
}

TEST(ResaCad, LarghezzaCostanteDellaPolilinea)
{
    // Width 1 along (0, 0)-(10, 0)-(10, 5), at 20 pixels to the unit: a band
    // 20 pixels across, flat at its ends, as CAD programs draw it.
    Letto l("larghezza.dxf");
    l.c->ZoomWindow(-5, -5, 15, 15);
    l.c->Regen();
    const auto punti = Inchiostro(l);
    ASSERT_FALSE(punti.empty());
    double basso = 1e9, alto = -1e9, sinistra = 1e9;
    for (const auto& [x, y] : punti) {
        if (std::abs(x - 5) < 0.1)
            basso = std::min(basso, y), alto = std::max(alto, y);
        sinistra = std::min(sinistra, x);
    }
    EXPECT_NEAR(basso, -0.5, 0.1);
    EXPECT_NEAR(alto, 0.5, 0.1);
    EXPECT_NEAR(sinistra, 0, 0.1) << "the band ends square at its first vertex";
}

TEST(ResaCad, LarghezzeAiVerticiDellaPolilineaLeggera)
{
    // Widths given at the vertices of an LWPOLYLINE without a constant
    // width draw it as wide as the same widths draw a POLYLINE: one band, as
    // wide as the mean of the vertices' start widths (1 in both drawings).
    struct Caso {
        const char *leggera, *polilinea;
    };
    for (const Caso& k : {Caso{"vertici.dxf", "vertici_polyline.dxf"},
                          Caso{"vertici_misti.dxf", "vertici_misti_polyline.dxf"}}) {
        Letto lw(k.leggera), pl(k.polilinea);
        for (Letto* l : {&lw, &pl}) {
            l->c->ZoomWindow(-5, -5, 15, 15);
            l->c->Regen();
        }
        const auto punti = Inchiostro(lw);
        ASSERT_FALSE(punti.empty()) << k.leggera;
        double basso = 1e9, alto = -1e9;
        for (const auto& [x, y] : punti)
            if (std::abs(x - 5) < 0.1)
                basso = std::min(basso, y), alto = std::max(alto, y);
        EXPECT_NEAR(basso, -0.5, 0.1) << k.leggera;
        EXPECT_NEAR(alto, 0.5, 0.1) << k.leggera;
        EXPECT_TRUE(lw.c->Immagine() == pl.c->Immagine()) << k.leggera << " is drawn as " << k.polilinea;
    }
}

TEST(ResaCad, InterruzioneDiColonnaComeACapo)
{
    // "PRIMA\NSECONDA" in a box 30 wide and without a width: the column
    // break starts a new line as the paragraph break of "PRIMA\PSECONDA"
    // does, in the picture and in the extents.
    Letto colonne("colonne.dxf"), paragrafi("paragrafi.dxf");
    for (Letto* l : {&colonne, &paragrafi}) {
        l->c->ZoomWindow(-5, -15, 35, 5);
        l->c->Regen();
    }
    ASSERT_FALSE(Inchiostro(paragrafi).empty());
    EXPECT_TRUE(colonne.c->Immagine() == paragrafi.c->Immagine());
    for (Letto* l : {&colonne, &paragrafi})
        l->c->ZoomExtents();
    EXPECT_DOUBLE_EQ(colonne.c->MinX(), paragrafi.c->MinX());
    EXPECT_DOUBLE_EQ(colonne.c->MinY(), paragrafi.c->MinY());
    EXPECT_DOUBLE_EQ(colonne.c->MaxX(), paragrafi.c->MaxX());
    EXPECT_DOUBLE_EQ(colonne.c->MaxY(), paragrafi.c->MaxY());
}

TEST(ResaCad, LeRigheDiUnaNotaUnaSottoLAltra)
{
    // "PRIMA\PSECONDA", 1 high and attached top left, in a box 30 wide at
    // (0, 0) and without a width at (0, -10): each in two lines on the
    // picture, the first from the insertion point down, the second's
    // capitals 5/3 of the height below the first's (ezdxf lays an MTEXT's
    // lines out so).
    Letto l("paragrafi.dxf", QSize(800, 800));
    l.c->ZoomWindow(-5, -25, 35, 15);
    l.c->Regen();
    const auto inchiostro = Inchiostro(l);
    for (const double y0 : {0.0, -10.0}) {
        SCOPED_TRACE(y0);
        // The tops of the bands of ink of the note, from the top down.
        std::vector<double> file;
        for (const auto& [x, y] : inchiostro)
            if (y > y0 - 5 && y < y0 + 3)
                file.push_back(y);
        std::sort(file.begin(), file.end(), std::greater<>());
        std::vector<double> cime;
        for (size_t i = 0; i < file.size(); ++i)
            if (i == 0 || file[i - 1] - file[i] > 0.3)
                cime.push_back(file[i]);
        ASSERT_EQ(cime.size(), 2u);
        EXPECT_LE(cime[0], y0);
        EXPECT_GT(cime[0], y0 - 0.5);
        EXPECT_NEAR(cime[0] - cime[1], 5.0 / 3, 0.1);
    }
}

TEST(ResaCad, PolyfaceComeLeSueFacce)
{
    // Two squares side by side: the seven edges of their outlines, the edge
    // they share once (invisible in the second face), nothing else.
    Letto l("polyface.dxf");
    l.registra();
    l.c->ZoomWindow(-5, -5, 25, 25);
    l.registro.chiamate.clear();
    l.c->Regen();
    using Lato = std::pair<std::pair<long, long>, std::pair<long, long>>;
    std::vector<Lato> lati;
    for (const auto* ch : l.registro.Di(T::Segmento)) {
        std::pair<long, long> a{std::lround(l.x(ch->punti[0].x())), std::lround(l.y(ch->punti[0].y()))};
        std::pair<long, long> b{std::lround(l.x(ch->punti[1].x())), std::lround(l.y(ch->punti[1].y()))};
        lati.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(lati.begin(), lati.end());
    const std::vector<Lato> attesi{{{0, 0}, {0, 10}},   {{0, 0}, {10, 0}},   {{0, 10}, {10, 10}},
                                   {{10, 0}, {10, 10}}, {{10, 0}, {20, 0}},  {{10, 10}, {20, 10}},
                                   {{20, 0}, {20, 10}}};
    EXPECT_EQ(lati, attesi);
}

TEST(ResaCad, TestoAllineatoEAdattatoTraISuoiPunti)
{
    struct Caso {
        const char* file;
        double x0, y0, x1, y1; // the text's two points
        double altezzaMassima; // how far above its baseline it may reach
    };
    // Aligned: "ALLINEATO" along (0, 0)-(20, 20), its height grown with it;
    // fitted: "ADATTATO" along (0, 0)-(30, 0), 2 high.
    for (const Caso& k : {Caso{"allineati.dxf", 0, 0, 20, 20, 6}, Caso{"adattato.dxf", 0, 0, 30, 0, 2.2}}) {
        Letto l(k.file);
        l.c->ZoomWindow(-5, -10, 35, 30);
        l.c->Regen();
        const auto punti = Inchiostro(l);
        ASSERT_FALSE(punti.empty()) << k.file;
        // Along the line from the first point (u) and across it (v).
        const double L = std::hypot(k.x1 - k.x0, k.y1 - k.y0);
        const double ux = (k.x1 - k.x0) / L, uy = (k.y1 - k.y0) / L;
        double u0 = 1e9, u1 = -1e9, v0 = 1e9, v1 = -1e9;
        for (const auto& [x, y] : punti) {
            const double u = (x - k.x0) * ux + (y - k.y0) * uy, v = -(x - k.x0) * uy + (y - k.y0) * ux;
            u0 = std::min(u0, u), u1 = std::max(u1, u);
            v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
        EXPECT_NEAR(u0, 0, 0.04 * L) << k.file;
        EXPECT_NEAR(u1, L, 0.04 * L) << k.file;
        EXPECT_GT(v0, -0.5) << k.file << ": the letters stand on the line";
        EXPECT_LT(v1, k.altezzaMassima) << k.file;
        EXPECT_GT(v1, k.altezzaMassima / 2) << k.file;
    }
}

TEST(ResaCad, DirettriciMultilineeMaglieEMultidirettrici)
{
    // Every line ezdxf draws of a LEADER, an MLINE, a MESH and a
    // MULTILEADER is drawn: its end where ezdxf ends it, its start where
    // ezdxf starts it or before (a leader line from its arrowhead's tip);
    // each arrowhead is a filled triangle of its size at its tip; the note's
    // text stands at its insertion point.
    QFile file(Disegni() + QStringLiteral("/figure.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject ezdxf = QJsonDocument::fromJson(file.readAll()).object();
    Letto l("figure.dxf");
    l.registra();
    l.c->ZoomWindow(-5, -5, 45, 45);
    l.registro.chiamate.clear();
    l.c->Regen();
    using P = std::pair<double, double>;
    auto punto = [](const QJsonValue& v) { return P{v.toArray()[0].toDouble(), v.toArray()[1].toDouble()}; };
    auto vicino = [](P a, P b, double t) { return std::hypot(a.first - b.first, a.second - b.second) <= t; };
    std::vector<std::pair<P, P>> disegnati;
    for (const auto* ch : l.registro.Di(T::Segmento))
        disegnati.push_back({{l.x(ch->punti[0].x()), l.y(ch->punti[0].y())},
                             {l.x(ch->punti[1].x()), l.y(ch->punti[1].y())}});
    const double t = 0.3; // drawing units: a little over two pixels
    const QJsonArray linee = ezdxf.value(QLatin1String("linee")).toArray();
    ASSERT_FALSE(linee.isEmpty());
    for (const auto& v : linee) {
        const P a = punto(v.toArray()[0]), b = punto(v.toArray()[1]);
        const bool trovato = std::any_of(disegnati.begin(), disegnati.end(), [&](const auto& s) {
            for (const auto& [c, d] : {s, std::pair{s.second, s.first}}) {
                if (!vicino(d, b, t))
                    continue;
                // a on the segment from c to d
                const double L = std::hypot(d.first - c.first, d.second - c.second);
                const double u = L > 0 ? ((a.first - c.first) * (d.first - c.first) +
                                          (a.second - c.second) * (d.second - c.second)) / (L * L)
                                       : 0;
                const P q{c.first + u * (d.first - c.first), c.second + u * (d.second - c.second)};
                if (u >= -t / std::max(L, t) && u <= 1 && vicino(q, a, t))
                    return true;
            }
            return false;
        });
        EXPECT_TRUE(trovato) << a.first << "," << a.second << " - " << b.first << "," << b.second;
    }
    const auto poligoni = l.registro.Di(T::Poligono);
    for (const auto& v : ezdxf.value(QLatin1String("frecce")).toArray()) {
        const P punta = punto(v.toArray()[0]);
        const double lato = v.toArray()[1].toDouble();
        const bool trovata = std::any_of(poligoni.begin(), poligoni.end(), [&](const auto* ch) {
            if (ch->punti.size() != 3 || !ch->pennello)
                return false;
            const P p0{l.x(ch->punti[0].x()), l.y(ch->punti[0].y())};
            const P p1{l.x(ch->punti[1].x()), l.y(ch->punti[1].y())};
            return vicino(p0, punta, t) && std::abs(std::hypot(p1.first - p0.first, p1.second - p0.second) -
                                                    lato * std::sqrt(1 + 1.0 / 36)) <= t;
        });
        EXPECT_TRUE(trovata) << punta.first << "," << punta.second;
    }
    const QJsonArray testi = ezdxf.value(QLatin1String("testi")).toArray();
    ASSERT_FALSE(testi.isEmpty());
    const auto scritti = l.registro.Di(T::Testo);
    const auto nota = std::find_if(scritti.begin(), scritti.end(), [&](const auto* ch) {
        return ch->testo == testi[0].toArray()[0].toString();
    });
    ASSERT_NE(nota, scritti.end());
    EXPECT_TRUE(vicino({l.x((*nota)->punti[0].x()), l.y((*nota)->punti[0].y())}, punto(testi[0].toArray()[1]), t));
    // Zoom estensione holds them all.
    l.c->ZoomExtents();
    EXPECT_LE(l.c->MinX(), 0);
    EXPECT_LE(l.c->MinY(), -2);
    EXPECT_GE(l.c->MaxX(), 32);
    EXPECT_GE(l.c->MaxY(), 35);
}

// A window over one of those figures, the rest of the drawing outside it,
// shows it as drawing every entity shows it.
TEST(ResaCad, OgniFiguraNellaFinestraCheNeTieneUnaParte)
{
    const std::vector<std::pair<const char*, DrawkelBox>> finestre = {
        {"leader", {2, 14, 28, 38}}, {"multiline", {-3, 12, -3, 7}},
        {"mesh", {19, 31, -1, 11}},  {"multileader", {20, 42, 14, 28}}};
    Letto l("figure.dxf", QSize(300, 200));
    l.linea(100, 100, 110, 110);
    for (const auto& [nome, f] : finestre) {
        l.c->ZoomWindow(f.MinX, f.MinY, f.MaxX, f.MaxY);
        l.c->DisegnaTutto = false;
        l.c->Regen();
        const QImage scelto = l.c->Immagine();
        EXPECT_FALSE(Inchiostro(l).empty()) << nome;
        l.c->DisegnaTutto = true;
        l.c->Regen();
        EXPECT_EQ(l.c->Immagine(), scelto) << nome;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
