#pragma once
// The general data page of the project window: its boxes are the
// coordinator's Text1 boxes and integer lists; what is its own is the choice
// of the method for the thermal bridges, which lays out the dispersing
// sheets and the tree again.
#include "editor/ParteProgetto.h"

namespace caldavia {

class LogicaDatiGenerali : public ParteProgetto {
    friend class LogicaProgetto;

public:
    explicit LogicaDatiGenerali(LogicaProgetto& logica);

    void Combo3_Click();
};

} // namespace caldavia
