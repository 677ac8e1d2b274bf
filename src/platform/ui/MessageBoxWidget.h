#pragma once
// Shows the program's messages in a QMessageBox.
#include "platform/MessageBox.h"

class QMessageBox;

namespace caldavia {

// Installs the QMessageBox handler as the program's message box.
void InstallaMessageBoxWidget();
// The dialog that shows a message (not yet executed): caption, icon, buttons,
// default and escape button.
QMessageBox* CreaMessageBox(const Messaggio& m);

} // namespace caldavia
