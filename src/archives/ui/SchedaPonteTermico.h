#pragma once
// The card of a linear thermal bridge, as the archive of thermal bridges and
// the project's bridge types show it: the fields "Tipologia", "Descrizione"
// and "Trasmittanza lineica [W/m K]" each under its caption, the picture
// "Schema", and below them the fixed legend of the colours that the bridge
// pictures use. The window that shows the card makes and binds the four
// controls; the card lays them out.
#include "archives/LegendaPonti.h"

class QWidget;

namespace caldavia {

// The card's controls, made by its window.
struct ControlliSchedaPonte {
    QWidget* tipologia = nullptr;
    QWidget* descrizione = nullptr;
    QWidget* trasmittanza = nullptr; // right-aligned when it is a line box
    QWidget* schema = nullptr;       // the box of the picture
};

// A new widget holding the card; the controls become its children.
QWidget* SchedaPonteTermico(const ControlliSchedaPonte& controlli);

} // namespace caldavia
