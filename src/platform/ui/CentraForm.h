#pragma once
class QWidget;

namespace caldavia {

// Centres a window on the whole of its screen (not the work area, not the
// main window), by its outer frame. A null window or one without a screen
// stays where it is.
void CentraForm(QWidget* finestra);

} // namespace caldavia
