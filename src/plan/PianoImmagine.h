#pragma once
// A scanned or photographed floor plan taken as the plan at its real size:
// a new drawing that holds only the picture, on the layer IMMAGINE, with the
// program's layers beside it, for the designer to trace over. The project's
// records are not touched, only unlinked from the old drawing.
#include "core/Progetto.h"
#include "plan/Piano.h"

#include <QImage>
#include <QString>
#include <functional>

namespace caldavia {

struct PorteImmaginePiano {
    // The picture chosen and loaded; a null picture when none.
    std::function<QImage()> ScegliImmagine;
    // "inboxs" with its picture 1: label and starting text; "" for Annulla.
    std::function<QString(const QString& etichetta, const QString& testo)> inboxs;
};

// The picture plan: the picture, its width on the plan in metres (the scale
// factor, as absolute value, 1 when 0 or not a number), a new drawing with
// the picture covering (0, 0)-(w, w × height / width) and the limits on that
// rectangle, the fixed layers, "&Esporta" enabled. The new drawing takes
// the settings' options, the layers' "&Viste" checks go into the registry,
// the loading is told on the status bar (ContestoPiano). True when the
// picture became the plan; no picture or the factor cancelled change nothing.
bool mnuImportaImmagine_Click(Progetto& progetto, PianoProgetto& piano, const PorteImmaginePiano& porte,
                              const ContestoPiano& contesto);

} // namespace caldavia
