/*
 * Wraps a drawing so that a test can add entities in one call and then ask which errors were
 * raised. The helpers add an entity, which becomes d.Entity, fill it in and return it for further
 * changes.
 */
#pragma once
// Shared helpers of the drawing tests: a new drawing that records its Error
// events.
#include "drawing/modello/Drawkel.h"

#include <QString>
#include <utility>
#include <vector>

namespace caldavia::prova {

struct DisegnoProva {
    Drawkel d;
    std::vector<std::pair<int, QString>> errori;

    // The handler is set before NewDrawing, so errors raised there are recorded too. With nuovo
    // false the drawing is left as constructed. The handler holds this, so the object must not be
    // moved or copied.
    explicit DisegnoProva(bool nuovo = true)
    {
        d.Error = [this](int16_t& codice, QString& testo) { errori.emplace_back(codice, testo); };
        if (nuovo)
            d.NewDrawing();
    }
    // The codes raised since the last call.
    std::vector<int> codici()
    {
        // Every code is returned, 0 included.
        std::vector<int> c;
        for (const auto& e : errori)
            c.push_back(e.first);
        errori.clear();
        return c;
    }
    DrawkelEntity& linea(double x0, double y0, double x1, double y1, const QString& strato = QString())
    {
        d.AddEntity(strato);
        d.Entity->SetEntityType(QStringLiteral("LINE"));
        d.Entity->SetX0(x0);
        d.Entity->SetY0(y0);
        d.Entity->SetX1(x1);
        d.Entity->SetY1(y1);
        return *d.Entity;
    }
    DrawkelEntity& entita(const char* tipo, double x0, double y0, double g40 = 0)
    {
        d.AddEntity();
        d.Entity->SetEntityType(QString::fromLatin1(tipo));
        d.Entity->SetX0(x0);
        d.Entity->SetY0(y0);
        d.Entity->Setg40(g40);
        return *d.Entity;
    }
    // The entity goes into the named block, on layer "0", and not among the drawing's own.
    DrawkelEntity& blocco(const QString& blocco, const char* tipo, double x0, double y0)
    {
        d.AddBlockEntity(blocco, QStringLiteral("0"));
        d.Entity->SetEntityType(QString::fromLatin1(tipo));
        d.Entity->SetX0(x0);
        d.Entity->SetY0(y0);
        return *d.Entity;
    }
    DrawkelEntity& inserimento(const QString& blocco, double x, double y, double sx = 1, double sy = 1,
                               double rotazione = 0)
    {
        DrawkelEntity& e = entita("INSERT", x, y);
        e.SetBlockName(blocco);
        // Groups 41 and 42 are the X and Y scales and 50 the rotation in degrees; the Z scale is
        // left alone.
        e.Setg41(sx);
        e.Setg42(sy);
        e.Setg50(rotazione);
        return e;
    }
};

// The four corners of the rectangle from (x0, y0) to (x1, y1), counter-clockwise.
inline std::vector<std::pair<float, float>> Rettangolo(float x0, float y0, float x1, float y1)
{
    // The first corner is not repeated at the end. The order is counter-clockwise only if x0 < x1
    // and y0 < y1, with Y upwards.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

} // namespace caldavia::prova
