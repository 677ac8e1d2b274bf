// The renderer's bodies, recorded: curves, polylines and meshes, block
// colours, a block inside itself, splines, texts, the grid, single entities.
#include "controllo_prova.h"

#include "drawing/resa/DrawkelRender.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::ControlloProva;
using T = DrawkelRegistro::Tipo;

// A renderer on a recorder with a device transform of its own.
struct Banco {
    Drawkel d;
    DrawkelStatoRender stato;
    DrawkelRegistro r;
    std::vector<int> errori;
    DrawkelRenderer renderer{d, stato, r};

    explicit Banco(double kx = 10, double ky = -10)
    {
        d.NewDrawing();
        stato.dispositivo = {kx, ky, 0, 0};
        renderer.Errore = [this](int16_t c, const QString&) { errori.push_back(c); };
    }
    DrawkelEntity& entita(const char* tipo, double x, double y)
    {
        d.AddEntity();
        d.Entity->SetEntityType(QString::fromLatin1(tipo));
        d.Entity->SetX0(x);
        d.Entity->SetY0(y);
        return *d.Entity;
    }
    void disegna(const DrawkelEntity& e, int32_t colore = 0)
    {
        renderer.RenderEntity(e, 0, 0, 0, 1, 1, 0, 0, colore, 0, false, 0);
    }
    std::vector<const DrawkelRegistro::Chiamata*> segmenti() const { return r.Di(T::Segmento); }
};

TEST(RenderDisegno, CerchioArcoEllisse)
{
    Banco b;
    b.disegna(b.entita("CIRCLE", 0, 0));
    DrawkelEntity& c = *b.d.Entity;
    c.Setg40(10);
    b.r.chiamate.clear();
    b.disegna(c);
    EXPECT_EQ(b.segmenti().size(), 1001u);
    // An ellipse of a parameter span far beyond a turn: one turn, its chords counted.
    DrawkelEntity& e = b.entita("ELLIPSE", 0, 0);
    e.SetX1(5);
    e.Setg40(0.5);
    e.Setg41(0);
    e.Setg42(1e12);
    b.r.chiamate.clear();
    b.disegna(e);
    EXPECT_NEAR(double(b.segmenti().size()), 1001, 1);
    // An end parameter below the start: the arc runs on through 2 pi, as a
    // CAD program draws it.
    e.Setg41(5.5);
    e.Setg42(1.0);
    b.r.chiamate.clear();
    b.disegna(e);
    EXPECT_NEAR(double(b.segmenti().size()), (2 * DrawkelPi + 1 - 5.5) / (2 * DrawkelPi / 1000) + 1, 1);
    // An arc from 350 to 10 degrees runs through 0.
    DrawkelEntity& a = b.entita("ARC", 0, 0);
    a.Setg40(100);
    a.Setg50(350);
    a.Setg51(10);
    b.r.chiamate.clear();
    b.disegna(a);
    const auto s = b.segmenti();
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(s.size(), 20.0 / 0.36 + 1, 1);
    for (const auto* ch : s)
        EXPECT_GT(ch->punti[0].x(), 900);
}

TEST(RenderDisegno, PolilineeArchiEMaglie)
{
    // Bulge 0.5 from (0, 0) to (0, 2): every chord end on the circle of
    // centre (-0.75, 1) and radius 1.25, bulging to positive x.
    Banco b(1000, -1000);
    DrawkelEntity& p = b.entita("LWPOLYLINE", 0, 0);
    DrawkelVertex v;
    v.SetX0(0), v.SetY0(0), v.Setg42(0.5);
    p.Vertexes().Add(v);
    v.SetX0(0), v.SetY0(2), v.Setg42(0);
    p.Vertexes().Add(v);
    b.disegna(p);
    const auto s = b.segmenti();
    ASSERT_GT(s.size(), 100u);
    double xmax = -1e9;
    for (const auto* ch : s) {
        const double x = ch->punti[1].x() / 1000.0, y = ch->punti[1].y() / -1000.0;
        EXPECT_NEAR(std::hypot(x + 0.75, y - 1), 1.25, 0.002);
        xmax = std::max(xmax, x);
    }
    EXPECT_NEAR(xmax, 0.5, 0.002);

    // A 3 x 4 polygon mesh: nine row segments, eight column lines.
    Banco m;
    DrawkelEntity& maglia = m.entita("POLYLINE", 0, 0);
    maglia.Setg70(16), maglia.Setg71(3), maglia.Setg72(4);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) {
            DrawkelVertex w;
            w.SetX0(k), w.SetY0(r), w.Setg40(DrawkelWidthNotGiven);
            maglia.Vertexes().Add(w);
        }
    m.disegna(maglia);
    int righe = 0, colonne = 0;
    for (const auto* ch : m.segmenti())
        (ch->punti[0].y() == ch->punti[1].y() ? righe : colonne)++;
    EXPECT_EQ(righe, 9);
    EXPECT_EQ(colonne, 8);
    // Counts of the file beyond the vertices held draw only what is there.
    maglia.Setg71(32000), maglia.Setg72(4);
    m.r.chiamate.clear();
    m.disegna(maglia);
    EXPECT_EQ(m.segmenti().size(), 17u);

    // A polyface mesh: its faces only, invisible edges left out (a negative
    // index hides the edge that starts at its vertex).
    Banco f;
    DrawkelEntity& faccia = f.entita("POLYLINE", 0, 0);
    faccia.Setg70(64), faccia.Setg71(4), faccia.Setg72(1);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        DrawkelVertex w;
        w.SetX0(x), w.SetY0(y), w.Setg70(192);
        faccia.Vertexes().Add(w);
    }
    DrawkelVertex rec;
    rec.Setg70(128), rec.Setg71(1), rec.Setg72(-2), rec.Setg73(3), rec.Setg74(4);
    faccia.Vertexes().Add(rec);
    f.disegna(faccia);
    EXPECT_EQ(f.segmenti().size(), 3u) << "the edges (1, 2), (3, 4) and (4, 1)";

    // The vertex widths a POLYLINE lacks are its own.
    Banco w(10, -10);
    DrawkelEntity& larga = w.entita("POLYLINE", 0, 0);
    larga.Setg40(0.5);
    for (int k = 0; k < 3; ++k) {
        DrawkelVertex x;
        x.SetX0(k), x.Setg40(k == 0 ? 0.5f : DrawkelWidthNotGiven);
        larga.Vertexes().Add(x);
    }
    w.disegna(larga);
    EXPECT_EQ(w.segmenti().front()->penna.larghezza, 5);
}

TEST(RenderDisegno, LarghezzeDeiVerticiDellaPolilineaLeggera)
{
    // Without a constant width an LWPOLYLINE takes the mean of its vertices'
    // start widths, as a POLYLINE does; a vertex without one counts 0 (the
    // record's own group 40 is the last vertex's); a constant width rules.
    // A width under 2 pixels leaves the entity's own pen, as no width does.
    const float nessuna = DrawkelWidthNotGiven;
    struct Caso {
        double costante, propria;
        float v1, v2, v3;
        int pixel; // the pen at 10 pixels to the unit; 0 the entity's own
    };
    auto penna = [](const Caso& k) {
        Banco b(10, -10);
        DrawkelEntity& p = b.entita("LWPOLYLINE", 0, 0);
        p.Setg43(k.costante), p.Setg40(k.propria);
        int i = 0;
        for (float w : {k.v1, k.v2, k.v3}) {
            DrawkelVertex v;
            v.SetX0(10 * i++), v.Setg40(w), v.Setg41(w);
            p.Vertexes().Add(v);
        }
        b.disegna(p);
        EXPECT_EQ(b.segmenti().size(), 2u);
        return b.segmenti().empty() ? -1 : b.segmenti().front()->penna.larghezza;
    };
    const int propria = penna(Caso{0, 0, 0, 0, 0, 0});
    for (const Caso& k : {Caso{0, 0, 0.5f, 1.5f, 1, 10}, Caso{0, 1, 1, 1, 1, 10}, Caso{0, 3, 1, nessuna, nessuna, 3},
                          Caso{2, 0, 0.5f, 0.5f, 0.5f, 20}, Caso{0, 0, 0.1f, 0.1f, 0.1f, 0}})
        EXPECT_EQ(penna(k), k.pixel > 0 ? k.pixel : propria)
            << k.costante << ": " << k.v1 << ", " << k.v2 << ", " << k.v3;
}

TEST(RenderDisegno, ColoriNeiBlocchiEBloccoInSeStesso)
{
    ControlloProva p;
    Drawkel& d = p.d;
    d.AddLayer(QStringLiteral("BLU"), 5);
    d.AddBlock(QStringLiteral("B"));
    d.AddBlockEntity(QStringLiteral("B"), QStringLiteral("0"), 0);
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    d.Entity->SetX1(1);
    d.Entity->SetColor(0);
    p.registra();
    p.c->ZoomWindow(-5, -5, 5, 5);
    DrawkelEntity& rosso = p.entita("INSERT", 0, 0);
    rosso.SetBlockName(QStringLiteral("B"));
    rosso.SetColor(1);
    DrawkelEntity& blu = p.entita("INSERT", 2, 0, QStringLiteral("BLU"));
    blu.SetBlockName(QStringLiteral("B"));
    blu.SetColor(256);
    p.registro.chiamate.clear();
    p.c->Regen();
    const auto s = p.registro.Di(T::Segmento);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->penna.colore, RGBColore(255, 0, 0));
    EXPECT_EQ(s[1]->penna.colore, RGBColore(0, 0, 255));

    // A block that inserts itself is drawn once; one on a missing layer is skipped.
    d.AddBlock(QStringLiteral("CICLO"));
    d.AddBlockEntity(QStringLiteral("CICLO"), QStringLiteral("0"));
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    d.Entity->SetX1(3);
    d.AddBlockEntity(QStringLiteral("CICLO"), QStringLiteral("0"));
    d.Entity->SetEntityType(QStringLiteral("INSERT"));
    d.Entity->SetBlockName(QStringLiteral("CICLO"));
    d.AddBlockEntity(QStringLiteral("CICLO"), QStringLiteral("0"));
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    d.Entity->SetLayerName(QStringLiteral("MANCANTE"));
    d.Entities.Remove(1);
    d.Entities.Remove(1);
    DrawkelEntity& ciclo = p.entita("INSERT", 0, 0);
    ciclo.SetBlockName(QStringLiteral("CICLO"));
    p.registro.chiamate.clear();
    p.c->Regen();
    EXPECT_EQ(p.registro.Di(T::Segmento).size(), 1u);

    // Arrays: six copies of three columns by two rows.
    d.Entities.Remove(1);
    DrawkelEntity& schiera = p.entita("INSERT", 0, 0);
    schiera.SetBlockName(QStringLiteral("B"));
    schiera.Setg70(3), schiera.Setg71(2), schiera.Setg44(1), schiera.Setg45(1);
    p.registro.chiamate.clear();
    p.c->Regen();
    EXPECT_EQ(p.registro.Di(T::Segmento).size(), 6u);
    schiera.Setg70(-1);
    p.registro.chiamate.clear();
    p.c->Regen();
    EXPECT_TRUE(p.registro.Di(T::Segmento).empty());
}

TEST(RenderDisegno, SplineComeLoScrittore)
{
    // A cubic spline on uniform knots: the points drawn are those the
    // writer samples for versions without splines.
    QTemporaryDir cartella;
    Drawkel d;
    d.NewDrawing();
    d.AddEntity();
    d.Entity->SetEntityType(QStringLiteral("SPLINE"));
    d.Entity->Setg71(3);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 2.0}, {3.0, 3.0}, {4.0, 0.0}, {6.0, 1.0}, {7.0, 4.0}}) {
        DrawkelControlPoint c;
        c.SetX(x), c.Sety(y);
        d.Entity->ControlPoints().Add(c);
    }
    const QString file = cartella.filePath(QStringLiteral("s.dxf"));
    ASSERT_TRUE(WriteDXF(d, file, false, 12, 12).ok);
    Drawkel letto;
    ASSERT_TRUE(ReadDXF(letto, file).ok);
    ASSERT_EQ(letto.Entities.Count(), 1);
    const auto& campioni = letto.Entities.First()->Vertexes();

    DrawkelStatoRender stato;
    stato.dispositivo = {1000, -1000, 0, 0};
    DrawkelRegistro r;
    DrawkelRenderer renderer(d, stato, r);
    renderer.RenderEntity(*d.Entities.First(), 0, 0, 0, 1, 1, 0, 0, 0, 0, false, 0);
    const auto s = r.Di(T::Segmento);
    ASSERT_EQ(int(s.size()) + 1, campioni.Count());
    for (int i = 0; i < campioni.Count(); ++i) {
        const QPoint q = i == 0 ? s[0]->punti[0] : s[size_t(i) - 1]->punti[1];
        EXPECT_NEAR(q.x(), campioni.Item(i + 1)->X0() * 1000, 1.01) << i;
        EXPECT_NEAR(q.y(), campioni.Item(i + 1)->Y0() * -1000, 1.01) << i;
    }
}

TEST(RenderDisegno, Testi)
{
    // Character heights at a device scale of -10.
    struct Caso {
        double altezza;
        int n;
    };
    for (const Caso& k : {Caso{2, 24}, {0.2, 2}, {0.08, 0}}) {
        Banco b(20, -10);
        DrawkelEntity& t = b.entita("TEXT", 0, 0);
        t.SetText(QStringLiteral("Testo"));
        t.Setg40(k.altezza);
        b.disegna(t);
        const auto c = b.r.Di(T::Carattere);
        if (k.n == 0) {
            EXPECT_TRUE(c.empty());
            EXPECT_TRUE(b.r.Di(T::Testo).empty());
        } else {
            ASSERT_EQ(c.size(), 1u);
            EXPECT_EQ(c[0]->carattere.altezza, k.n) << k.altezza;
        }
    }
    // Fit: four characters of height 1 from (0, 0) to (8, 0) at DeviceScaleX
    // 20, written in one run centred on (4, 0), widened until it reaches
    // across the 160 device units of the line, as high as it was.
    Banco f(20, -10);
    DrawkelEntity& fit = f.entita("TEXT", 0, 0);
    fit.SetText(QStringLiteral("ABCD"));
    fit.Setg40(1);
    fit.Setg72(5);
    fit.SetX1(8);
    f.disegna(fit);
    ASSERT_EQ(f.r.Di(T::Testo).size(), 1u);
    EXPECT_TRUE(f.r.Di(T::Riquadro).empty());
    const auto* adattato = f.r.Di(T::Testo)[0];
    EXPECT_EQ(adattato->carattere.altezza, 12);
    EXPECT_EQ(adattato->punti[0], QPoint(80, 0));
    EXPECT_NEAR(f.r.AvanzamentoTesto(adattato->carattere, adattato->testo), 160, 4);
    EXPECT_EQ(f.stato.TextBoxWidth, -1);
    // Left text widths: TrueType 13, width factor 2 gives 26.
    Banco l(20, -10);
    DrawkelEntity& sinistra = l.entita("TEXT", 0, 0);
    sinistra.SetText(QStringLiteral("A"));
    sinistra.Setg40(1);
    l.disegna(sinistra);
    sinistra.Setg41(2);
    l.disegna(sinistra);
    const auto cc = l.r.Di(T::Carattere);
    ASSERT_EQ(cc.size(), 2u);
    EXPECT_EQ(cc[0]->carattere.larghezza, 13);
    EXPECT_EQ(cc[1]->carattere.larghezza, 26);
    // During a plot turned half round a text of 30 degrees is written at 210.
    Banco g(20, -10);
    g.stato.PlotTextAngle = 180;
    DrawkelEntity& girato = g.entita("TEXT", 0, 0);
    girato.SetText(QStringLiteral("A"));
    girato.Setg40(1);
    girato.Setg50(30);
    g.disegna(girato);
    EXPECT_EQ(g.r.Di(T::Carattere)[0]->carattere.inclinazione, 2100);
    // MTEXT codes: face, bold, italic; values beyond 16 bits ignored.
    Banco m(20, -10);
    DrawkelEntity& mt = m.entita("MTEXT", 0, 0);
    mt.Setg40(1);
    mt.SetText(QStringLiteral("{\\fArial|b1|i1;Hello}"));
    m.disegna(mt);
    ASSERT_EQ(m.r.Di(T::Testo).size(), 1u);
    EXPECT_EQ(m.r.Di(T::Testo)[0]->testo, QStringLiteral("Hello"));
    EXPECT_EQ(m.r.Di(T::Testo)[0]->carattere.face, QStringLiteral("Arial"));
    EXPECT_EQ(m.r.Di(T::Testo)[0]->carattere.peso, 700);
    EXPECT_TRUE(m.r.Di(T::Testo)[0]->carattere.corsivo);
    mt.SetText(QStringLiteral("\\fArial|c99999;Red"));
    m.r.chiamate.clear();
    m.disegna(mt, RGBColore(0, 0, 200));
    EXPECT_EQ(m.r.Di(T::Testo)[0]->coloreTesto, RGBColore(0, 0, 200));
    mt.SetText(QStringLiteral("\\fArial|b1 Hello"));
    m.r.chiamate.clear();
    m.disegna(mt);
    EXPECT_TRUE(m.r.Di(T::Testo).empty());
    // The codes of an architect's room label are not drawn (its column
    // break starts a line of its own); a font code ends at its own ";".
    for (const auto& [testo, atteso] :
         {std::pair{"\\C1;CAMERA\\NBAGNO {\\fArial|b1;12} \\S1/2;", QStringList{"CAMERA", "BAGNO 12 1/2"}},
          {"{\\fArial|b1;Vano; scala}", QStringList{"Vano; scala"}}}) {
        mt.SetText(QString::fromLatin1(testo));
        m.r.chiamate.clear();
        m.disegna(mt);
        QStringList scritte;
        for (const auto* c : m.r.Di(T::Testo))
            scritte << c->testo;
        EXPECT_EQ(scritte, atteso) << testo;
    }
}

// The lines a render drew, each by its reference point on the device: a text
// run, a line of a text box as the device lays the box out, a quick-text box
// (by its first corner, no text).
struct RigaDisegnata {
    QPointF punto;
    QString testo;
    const DrawkelRegistro::Chiamata* chiamata;
};
std::vector<RigaDisegnata> RigheDisegnate(const DrawkelRegistro& r)
{
    std::vector<RigaDisegnata> out;
    for (const auto& c : r.chiamate) {
        if (c.tipo == T::Testo || c.tipo == T::Poligono)
            out.push_back({QPointF(c.punti[0]), c.tipo == T::Testo ? c.testo : QString(), &c});
        else if (c.tipo == T::Riquadro)
            for (const DrawkelRigaTesto& riga :
                 RigheInRiquadro(c.carattere, c.rettangolo, c.testo, c.allineamento, c.passo))
                out.push_back({QPointF(riga.x, riga.y), riga.testo, &c});
    }
    return out;
}

TEST(RenderDisegno, LeRigheDiUnTestoMultiploUnaSottoLAltra)
{
    // A room label 3 high at (10, 20) on a device of 10 units a drawing
    // unit: its second line 5/3 of the height (50 device units) below the
    // first, across the text's direction, times the spacing factor; the
    // first where a single line stands. A box lays out its own lines.
    struct Caso {
        const char* nome;
        const char* a_capo;
        double larghezza, angolo, fattore;
        int16_t attacco;
        double sx, sy; // the placement's scale: a mirrored frame
        bool rapido;   // quick-text mode
        QPointF prima, giu;
    };
    const Caso casi[] = {
        {"no width", "\\P", 0, 0, 0, 1, 1, 1, false, {100, -200}, {0, 50}},
        {"a box 40 wide", "\\P", 40, 0, 0, 1, 1, 1, false, {100, -200}, {0, 50}},
        {"turned by 30 degrees", "\\P", 0, 30, 0, 1, 1, 1, false, {100, -200}, {25, 43.3}},
        {"turned by 30 degrees in a box", "\\P", 40, 30, 0, 1, 1, 1, false, {100, -200}, {25, 43.3}},
        {"line spacing factor 2", "\\P", 0, 0, 2, 1, 1, 1, false, {100, -200}, {0, 100}},
        {"line spacing factor 2 in a box", "\\P", 40, 0, 2, 1, 1, 1, false, {100, -200}, {0, 100}},
        {"a column break", "\\N", 0, 0, 0, 1, 1, 1, false, {100, -200}, {0, 50}},
        {"attached top centre", "\\P", 0, 0, 0, 2, 1, 1, false, {100, -200}, {0, 50}},
        {"mirrored left to right", "\\P", 0, 0, 0, 1, -1, 1, false, {-100, -200}, {0, 50}},
        {"mirrored upside down", "\\P", 0, 0, 0, 1, 1, -1, false, {100, 200}, {0, -50}},
        {"quick-text boxes", "\\P", 0, 0, 0, 1, 1, 1, true, {100, -200}, {0, 50}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Banco b;
        b.d.QTEXTMODE = c.rapido ? 1 : 0;
        DrawkelEntity& mt = b.entita("MTEXT", 10, 20);
        mt.SetText(QStringLiteral("Bagno 2") + QString::fromLatin1(c.a_capo) + QStringLiteral("7.50 m²"));
        mt.Setg40(3);
        mt.Setg41(c.larghezza);
        mt.Setg50(c.angolo);
        mt.Setg44(c.fattore);
        mt.Setg71(c.attacco);
        b.renderer.RenderEntity(mt, 0, 0, 0, c.sx, c.sy, 0, 0, RGBColore(0, 0, 200), 0, false, 0);
        const auto righe = RigheDisegnate(b.r);
        EXPECT_EQ(righe.size(), 2u);
        if (righe.size() != 2)
            continue;
        if (!c.rapido) {
            EXPECT_EQ(righe[0].testo, QStringLiteral("Bagno 2"));
            EXPECT_EQ(righe[1].testo, QStringLiteral("7.50 m²"));
        }
        EXPECT_NEAR(righe[0].punto.x(), c.prima.x(), 0.5);
        EXPECT_NEAR(righe[0].punto.y(), c.prima.y(), 0.5);
        EXPECT_NEAR(righe[1].punto.x() - righe[0].punto.x(), c.giu.x(), 1);
        EXPECT_NEAR(righe[1].punto.y() - righe[0].punto.y(), c.giu.y(), 1);
        // One font, alignment and colour for both.
        const auto& uno = *righe[0].chiamata;
        const auto& due = *righe[1].chiamata;
        EXPECT_EQ(uno.carattere, due.carattere);
        EXPECT_EQ(uno.allineamento, due.allineamento);
        EXPECT_EQ(uno.coloreTesto, due.coloreTesto);
        EXPECT_EQ(uno.penna, due.penna);
        EXPECT_EQ(due.tipo == T::Poligono ? due.penna.colore : due.coloreTesto, RGBColore(0, 0, 200));
    }
}

TEST(RenderDisegno, GrigliaEEntitaSingole)
{
    ControlloProva p(QSize(500, 300));
    Drawkel& d = p.d;
    const auto& vp = d.ViewPorts.First();
    vp->SetGridOnOff(1);
    vp->SetGridSpacingX(10);
    vp->SetGridSpacingY(10);
    p.c->ShowGrid = true;
    p.registra();
    p.c->ZoomWindow(0, 0, 1000, 600);
    EXPECT_EQ(p.codici(), std::vector<int>{113});
    EXPECT_TRUE(p.registro.Di(T::Punto).empty());
    vp->SetGridSpacingX(10.1f);
    vp->SetGridSpacingY(10.1f);
    d.LIMMAXx = 1000, d.LIMMAXy = 600;
    p.c->Refresh();
    EXPECT_TRUE(p.codici().empty());
    EXPECT_FALSE(p.registro.Di(T::Punto).empty());
    // Limits (0, 0)-(20, 10) at 5, all in view: 15 dots.
    vp->SetGridSpacingX(5);
    vp->SetGridSpacingY(5);
    d.LIMMAXx = 20, d.LIMMAXy = 10;
    p.registro.chiamate.clear();
    p.c->ZoomWindow(-1, -1, 21, 11);
    EXPECT_EQ(p.registro.Di(T::Punto).size(), 15u);
    // A zero spacing of the rows draws no grid and divides nothing.
    vp->SetGridSpacingY(0);
    p.registro.chiamate.clear();
    p.c->Refresh();
    EXPECT_TRUE(p.registro.Di(T::Punto).empty());

    // Single entities: numbers outside, a missing layer, the raster operation.
    p.linea(0, 0, 5, 5);
    DrawkelEntity& orfana = p.linea(1, 1, 2, 2);
    orfana.SetLayerName(QStringLiteral("NESSUNO"));
    p.c->DrawEntity(0);
    p.c->DrawEntity(3);
    EXPECT_EQ(p.codici(), (std::vector<int>{99, 99}));
    p.c->InvertEntity(2);
    EXPECT_EQ(p.codici(), std::vector<int>{300});
    p.registro.chiamate.clear();
    p.c->InvertEntity(1, 20);
    ASSERT_EQ(p.registro.Di(T::Segmento).size(), 1u);
    EXPECT_EQ(p.registro.Di(T::Segmento)[0]->rop, 14);
    p.c->InvertEntity(1, 0);
    EXPECT_EQ(p.registro.Di(T::Segmento).back()->rop, 13);
}

TEST(RenderDisegno, PolilineaELineaSottoLaScalaDellaVista)
{
    // Under a view scale about a base point a polyline lands where a line
    // through the same points does.
    ControlloProva p;
    p.linea(0, 0, 5, 2);
    DrawkelEntity& pl = p.entita("LWPOLYLINE", 0, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {5.0, 2.0}}) {
        DrawkelVertex v;
        v.SetX0(x), v.SetY0(y);
        pl.Vertexes().Add(v);
    }
    p.c->SetScaleX(2);
    p.c->SetScaleY(3);
    p.c->SetBaseX(10);
    p.c->SetBaseY(-4);
    p.c->SetTranslationX(1);
    p.c->SetRotationAngle(30);
    p.registra();
    p.c->ZoomWindow(-40, -40, 40, 40);
    p.registro.chiamate.clear();
    p.c->Regen();
    const auto s = p.segmenti();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], s[1]);

    // A view scale of 0 (the project window's stored state) counts as 1.
    ControlloProva q;
    q.c->ReadProperties(DrawkelControllo::StatoControlloPiano());
    q.linea(1, 1, 4, 1);
    q.registra();
    q.c->ZoomWindow(0, 0, 10, 10);
    q.registro.chiamate.clear();
    q.c->Regen();
    ASSERT_EQ(q.segmenti().size(), 1u);
    const DrawkelDispositivo& dev = q.c->Dispositivo();
    EXPECT_EQ(q.segmenti()[0].p1(), QPoint(DispositivoIntero(dev.ToDeviceX(1)), DispositivoIntero(dev.ToDeviceY(1))));
    EXPECT_EQ(q.segmenti()[0].p2(), QPoint(DispositivoIntero(dev.ToDeviceX(4)), DispositivoIntero(dev.ToDeviceY(1))));
}

TEST(RenderDisegno, CicliLimitatiDalDisegno)
{
    // An array of 32767 x 32767 copies, and limits a million wide under a
    // grid: both drawn in a bounded time, the grid only where it shows.
    ControlloProva p(QSize(300, 200));
    Drawkel& d = p.d;
    d.AddBlock(QStringLiteral("B"));
    d.AddBlockEntity(QStringLiteral("B"), QStringLiteral("0"));
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    d.Entity->SetX1(0.5);
    DrawkelEntity& schiera = p.entita("INSERT", 0, 0);
    schiera.SetBlockName(QStringLiteral("B"));
    schiera.Setg70(32767), schiera.Setg71(32767), schiera.Setg44(1), schiera.Setg45(1);
    const auto& vp = d.ViewPorts.First();
    vp->SetGridOnOff(1);
    vp->SetGridSpacingX(1);
    vp->SetGridSpacingY(1);
    p.c->ShowGrid = true;
    d.LIMMINx = d.LIMMINy = -1e6;
    d.LIMMAXx = d.LIMMAXy = 1e6;
    p.c->ZoomWindow(0, 0, 50, 30);
    p.c->Regen();
    EXPECT_TRUE(p.codici().empty());
    // An ellipse turned a billion times is one turn.
    DrawkelEntity& e = p.entita("ELLIPSE", 5, 5);
    e.SetX1(3), e.Setg40(0.5), e.Setg42(1e9);
    p.c->DrawEntity(d.Entities.Count());
    EXPECT_TRUE(p.codici().empty());
}

TEST(RenderDisegno, MetafileComeLoSchermo)
{
    // Model space only, and colour 0 from the layer, as on the screen.
    ControlloProva p;
    p.d.AddLayer(QStringLiteral("VERDE"), 3);
    p.linea(0, 0, 5, 5, QStringLiteral("VERDE")).SetColor(0);
    DrawkelEntity& carta = p.linea(1, 0, 5, 0, QStringLiteral("VERDE"));
    carta.SetSpace(1);
    p.c->ZoomWindow(0, 0, 10, 10);
    p.registra();
    p.registro.metafile = true;
    int32_t w = 0, h = 0;
    p.c->MetafileDisegno(w, h);
    const auto s = p.segmenti();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(p.registro.Di(T::Segmento)[0]->penna.colore, RGBColore(0, 255, 0));
}

} // namespace CALDAVIA_ID_SORGENTE
