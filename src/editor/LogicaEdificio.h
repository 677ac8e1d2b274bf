#pragma once
// The building pages of the project window: the building's category and the
// unit of its energy performance, the site and its climate data (shown, and
// taken from or stored into the archive), and the building's picture.
#include "editor/ParteProgetto.h"

#include <QImage>

namespace caldavia {

class LogicaEdificio : public ParteProgetto {
    friend class LogicaProgetto;

public:
    explicit LogicaEdificio(LogicaProgetto& logica);

    // The building's picture on its page.
    QImage Image4;

    // Climate data from the archives; the window refreshes when the
    // project's data were replaced.
    void TrovaDatiClimatici();
    void PrelevaDatiClimaticiArchivio();
    void IncollaDatiClimatici();
    void CancellaDatiClimatici();
    void InserisciDaticliArchivio();

private:
    // Refresh steps.
    void MostraDatiClimatici(bool completi);
    void MostraCategoria();

    void Combo1_Click();
    void AggiornaUnitaPrestazione();
};

} // namespace caldavia
