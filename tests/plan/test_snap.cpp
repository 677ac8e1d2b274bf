// Object snap on a small drawing 100 units wide (capture radius 10, picking
// tolerance 0.1).
#include "drawing/drawkel_prova.h"
#include "plan/Snap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::DisegnoProva;

struct DisegnoSnap : DisegnoProva {
    DisegnoSnap()
    {
        d.MinX = 0;
        d.MaxX = 100;
        d.AddLayer(QStringLiteral("SPENTO"));
        d.Layers.Item(QStringLiteral("SPENTO"))->SetLayerOn(false);
        linea(0, 0, 10, 0);
        linea(30, 0, 30, 40);          // vertical
        linea(20, 10, 40, 30);         // slanted, crosses the vertical at (30, 20)
        linea(25, 5, 35, 5);           // horizontal, crosses the vertical at (30, 5)
        linea(50, 0, 50, 20);          // vertical
        linea(45, 12, 55, 12);         // crosses it at (50, 12)
        linea(45, 14, 55, 14);         // and at (50, 14)
        linea(20, 60, 40, 60, QStringLiteral("SPENTO"));
        linea(30, 55, 30, 70);         // crosses the line that is off at (30, 60)
        entita("ARC", 50, 50, 2).Setg51(90);
        entita("CIRCLE", 80, 80, 3);
        entita("TEXT", 80, 20, 1).SetText(QStringLiteral("testo"));
        d.AddEntity();
        d.Entity->SetEntityType(QStringLiteral("LWPOLYLINE"));
        for (const auto& [x, y] : {std::pair{60, 0}, std::pair{70, 0}, std::pair{70, 10}}) {
            d.AddVertex(d.Entities.Count());
            d.Entity->Vertexes().Last()->SetX0(x);
            d.Entity->Vertexes().Last()->SetY0(y);
        }
        d.AddBlock(QStringLiteral("CERCHIO"));
        blocco(QStringLiteral("CERCHIO"), "CIRCLE", 1, 1).Setg40(1);
        inserimento(QStringLiteral("CERCHIO"), 10, 20);
        d.AddBlock(QStringLiteral("TRATTO"));
        blocco(QStringLiteral("TRATTO"), "LINE", 0, 0).SetX1(4);
        inserimento(QStringLiteral("TRATTO"), 10, 30);
    }
};

TEST(Snap, EachModeOnTheEntityUnderThePoint)
{
    struct Caso {
        const char* nome;
        int32_t modo;
        float x, y, xAtteso, yAtteso;
    };
    const std::vector<Caso> casi = {
        {"midpoint of a line", SnapPuntoMedio, 2, 0, 5, 0},
        {"midpoint of a block's line", SnapPuntoMedio, 11, 30, 12, 30},
        {"midpoint of a circle: none", SnapPuntoMedio, 83, 80, 83, 80},
        {"nearer end of a line", SnapPuntoFinale, 4, 0, 0, 0},
        {"end of a line on a tie: the second", SnapPuntoFinale, 5, 0, 10, 0},
        {"start of an arc", SnapPuntoFinale, 52, 50.05f, 52, 50},
        {"end of an arc", SnapPuntoFinale, 50.05f, 52, 50, 52},
        {"nearer end of a block's line", SnapPuntoFinale, 11, 30, 10, 30},
        {"end of a circle: none", SnapPuntoFinale, 83, 80, 83, 80},
        {"end of a polyline: none", SnapPuntoFinale, 65, 0, 65, 0},
        {"centre of a circle", SnapCentro, 83, 80, 80, 80},
        {"centre of an arc", SnapCentro, 52, 50.05f, 50, 50},
        {"centre of a block's circle", SnapCentro, 12, 21, 11, 21},
        {"centre of a line: none", SnapCentro, 2, 0, 2, 0},
        {"crossing 3 units away", SnapIntersezione, 30, 23, 30, 20},
        {"crossing 12 units away: none", SnapIntersezione, 30, 32, 30, 32},
        {"vertical meets horizontal", SnapIntersezione, 30, 7, 30, 5},
        {"lower-numbered crossing first, the next within reach of it", SnapIntersezione, 50, 18, 50, 14},
        {"crossing with a line that is off", SnapIntersezione, 30, 63, 30, 60},
        {"polyline vertex, never between vertices", SnapIntersezione, 69, 0, 60, 0},
        {"perpendicular: none", SnapPerpendicolare, 2, 0, 2, 0},
        {"text: none", SnapCentro, 80, 20, 80, 20},
        {"nothing under the point", SnapPuntoMedio, 90, 50, 90, 50},
    };
    DisegnoSnap p;
    for (const Caso& c : casi) {
        float x = c.x, y = c.y;
        calcola_punto_snap(p.d, c.modo, x, y);
        EXPECT_NEAR(x, c.xAtteso, 1e-5) << c.nome;
        EXPECT_NEAR(y, c.yAtteso, 1e-5) << c.nome;
    }
}

TEST(Snap, ReversedExtentsCaptureNoCrossing)
{
    DisegnoSnap p;
    p.d.MinX = 100;
    p.d.MaxX = 0;
    float x = 30, y = 23;
    calcola_punto_snap(p.d, SnapIntersezione, x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 23);
}

} // namespace CALDAVIA_ID_SORGENTE
