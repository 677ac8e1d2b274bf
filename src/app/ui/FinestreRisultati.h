#pragma once
// The results window and the charts window in the main window's frame: their
// factories, the pop-up menu of the results pictures and the charts that a
// project file with charts keeps.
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
// the frame did not activate it).
std::vector<std::pair<QString, QImage>> ImmaginiGraficiPerFile(bool xmlSemplice);

} // namespace caldavia
