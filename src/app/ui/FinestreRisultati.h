#pragma once
// The results window and the charts window in the main window's frame: their
// factories, the pop-up menu of the results pictures and the charts that a
// project file with charts keeps.
#include "core/ServiziFinestre.h"

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace caldavia {

// Registers both windows with the frame and the services they and the
// project writer use. Called once at start-up, before the main window.
void RegistraFinestreRisultati();

// The charts window's pictures for a file with charts, the window opened
// through the frame when it is not loaded (its activation run directly when
// the frame did not activate it). This edition keeps the pie and the room
// bars, none under plain XML; the companion edition's form (certificazione)
// keeps the certification set whatever the flag, and the results window's
// pictures unless plain XML.
ImmaginiFileGrafici ImmaginiGraficiPerFile(bool xmlSemplice, bool certificazione = false);

} // namespace caldavia
