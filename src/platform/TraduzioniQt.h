#pragma once
// Qt's own texts (the buttons of message boxes, the file, colour and print
// dialogs) in the language of the desktop, from the catalogues that Qt
// installs beside itself.
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace caldavia {

// Loads Qt's catalogue for the locale and installs it in the application;
// the translator stays installed while the caller keeps it. Nothing when the
// locale is Qt's own English or no catalogue is found for it.
std::unique_ptr<QTranslator> InstallaTraduzioniQt(const QLocale& locale);

} // namespace caldavia
