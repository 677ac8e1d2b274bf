#include "platform/TraduzioniQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace caldavia {

std::unique_ptr<QTranslator> InstallaTraduzioniQt(const QLocale& locale)
{
    if (!QCoreApplication::instance() || locale.language() == QLocale::English
        || locale.language() == QLocale::C)
        return nullptr;
    auto traduttore = std::make_unique<QTranslator>();
    if (!traduttore->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    if (!QCoreApplication::installTranslator(traduttore.get()))
        return nullptr;
    return traduttore;
}

} // namespace caldavia
