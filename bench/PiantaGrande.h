/*
 * Lays out cells on a grid 500 wide and appends the same four entities for each. Aggiungi adds an
 * entity, sets its type and returns the drawing's current one, which PiantaGrande fills in before
 * adding the next. Coordinates depend only on the cell number, so equal sizes give equal plans.
 */
#pragma once
// A large plan built in memory (bench_dxf_scrittura.cpp, bench_piano_progetto.cpp):
// lines, circles, light polylines and texts, four entities a cell.
#include "drawing/modello/Drawkel.h"

#include <QString>
#include <memory>

namespace caldavia::banco {

inline DrawkelEntity& Aggiungi(Drawkel& d, const char* tipo, const QString& layer)
{
    d.AddEntity(layer, 0);
    d.Entity->SetEntityType(QString::fromLatin1(tipo));
    return *d.Entity;
}

// Four entities a cell: about 830 bytes of R2000 text.
inline std::unique_ptr<Drawkel> PiantaGrande(int celle)
{
    auto d = std::make_unique<Drawkel>();
    d->NewDrawing();
    const QString muri = QStringLiteral("MURI"), testi = QStringLiteral("TESTI"), zero = QStringLiteral("0");
    d->AddLayer(muri, 1);
    d->AddLayer(testi, 2);
    for (int i = 0; i < celle; ++i) {
        // i / 500 is an integer division, giving the row: cell 1203 is column 203 of row 2, at x
        // 1483.93, y 10.34.
        const double x = (i % 500) * 7.31, y = (i / 500) * 5.17;
        DrawkelEntity& linea = Aggiungi(*d, "LINE", muri);
        linea.SetX0(x);
        linea.SetY0(y);
        linea.SetX1(x + 6.5);
        linea.SetY1(y + 0.123456);
        DrawkelEntity& cerchio = Aggiungi(*d, "CIRCLE", zero);
        cerchio.SetX0(x + 3.3);
        cerchio.SetY0(y + 2.2);
        cerchio.Setg40(0.75);
        DrawkelEntity& lw = Aggiungi(*d, "LWPOLYLINE", muri);
        // In DXF, group 70 set to 1 closes the polyline, and group 42 on a vertex is the bulge
        // that makes the next segment an arc; here only the middle vertex has one.
        lw.Setg70(1);
        for (int v = 0; v < 5; ++v) {
            auto vertice = std::make_shared<DrawkelVertex>();
            vertice->SetX0(x + v * 1.1);
            vertice->SetY0(y + (v % 2) * 0.9);
            vertice->Setg42(v == 2 ? 0.5f : 0.0f);
            lw.Vertexes().Add(vertice);
        }
        DrawkelEntity& testo = Aggiungi(*d, "TEXT", testi);
        testo.SetX0(x + 0.5);
        testo.SetY0(y + 4);
        testo.Setg40(0.25);
        testo.SetText(QStringLiteral("Locale %1 - Soggiorno").arg(i));
    }
    d->MinX = 0;
    d->MinY = 0;
    // Wide enough for a full row: the last cell starts at 499 * 7.31 = 3647.69 and its line ends
    // at 3654.19.
    d->MaxX = 3700;
    d->MaxY = celle / 500 * 5.2;
    return d;
}

} // namespace caldavia::banco
