/*
 * Sets up a blank drawing, black on white, under a control of a chosen size, ready for a test to
 * add entities and draw. Drawing calls reach registro only after registra has been called;
 * segmenti then reads them back. Errors gather in errori until codici takes them.
 */
#pragma once
// Shared helpers of the drawing-control tests: a drawing with its control,
// the Error events it raised, and a recorder that takes the device's calls.
#include "drawing/vista/DrawkelControllo.h"
#include "drawing/resa/DrawkelDestinazione.h"
#include "drawing/resa/DrawkelMotore.h"
#include "platform/Colori.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace caldavia::prova {

struct ControlloProva {
    // Declared before the control that is built on it, so it is destroyed after it.
    Drawkel d;
    std::unique_ptr<DrawkelControllo> c;
    std::vector<std::pair<int, QString>> errori;
    DrawkelRegistro registro;

    explicit ControlloProva(QSize dimensione = QSize(400, 200), int bordo = 0)
    {
        d.NewDrawing();
        d.ForeColor = RGBColore(0, 0, 0);
        d.BackColor = RGBColore(255, 255, 255);
        c = std::make_unique<DrawkelControllo>(d);
        c->InitProperties();
        c->SetBorderStyle(bordo);
        c->ImpostaDimensione(dimensione);
        // The handler holds this, so the object must stay where it was built while the control can
        // raise errors.
        QObject::connect(c.get(), &DrawkelControllo::Error,
                         [this](int16_t& codice, QString& testo) { errori.emplace_back(codice, testo); });
    }
    // The codes raised since the last call, "Ok" apart.
    std::vector<int> codici()
    {
        std::vector<int> out;
        for (const auto& e : errori)
            if (e.first != 0)
                out.push_back(e.first);
        // Empties the whole list, so the zero codes left out above are dropped as well.
        errori.clear();
        return out;
    }
    void registra()
    {
        c->DestinazioneProva = &registro;
        c->DisegnaTutto = true;
    }
    // AddEntity makes the new entity the current one, d.Entity, which is then filled in and
    // returned.
    DrawkelEntity& entita(const char* tipo, double x0, double y0, const QString& strato = QString())
    {
        d.AddEntity(strato);
        d.Entity->SetEntityType(QString::fromLatin1(tipo));
        d.Entity->SetX0(x0);
        d.Entity->SetY0(y0);
        return *d.Entity;
    }
    DrawkelEntity& linea(double x0, double y0, double x1, double y1, const QString& strato = QString())
    {
        DrawkelEntity& e = entita("LINE", x0, y0, strato);
        e.SetX1(x1);
        e.SetY1(y1);
        return e;
    }
    void finestra(double x0, double y0, double x1, double y1)
    {
        // The limits are stored as given, without sorting the corners.
        d.MinX = x0, d.MinY = y0, d.MaxX = x1, d.MaxY = y1;
    }
    // The segments recorded, as pairs of points.
    std::vector<QLine> segmenti() const
    {
        std::vector<QLine> out;
        for (const auto* ch : registro.Di(DrawkelRegistro::Tipo::Segmento))
            out.emplace_back(ch->punti[0], ch->punti[1]);
        return out;
    }
};

} // namespace caldavia::prova
