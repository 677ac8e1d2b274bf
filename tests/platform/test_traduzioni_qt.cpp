// Qt's own texts in the desktop's language: the catalogue Qt installs beside
// itself, loaded for the locale.
#include "platform/TraduzioniQt.h"

#include <QAbstractButton>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

QString testoPulsante(QMessageBox::StandardButton pulsante)
{
    QMessageBox m;
    m.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return m.button(pulsante)->text().remove(QLatin1Char('&'));
}

TEST(TraduzioniQt, AnItalianDesktopGetsQtsButtonsInItalian)
{
    // Debian's qt6-translations-l10n, which the program needs at run time.
    ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")));
    {
        const auto traduzioni = InstallaTraduzioniQt(QLocale(QLocale::Italian, QLocale::Italy));
        ASSERT_NE(traduzioni, nullptr);
        EXPECT_EQ(testoPulsante(QMessageBox::Yes), QStringLiteral("Sì"));
        EXPECT_EQ(testoPulsante(QMessageBox::No), QStringLiteral("No"));
        EXPECT_EQ(testoPulsante(QMessageBox::Cancel), QStringLiteral("Annulla"));
    }
    // Given back: Qt's own English again; an English desktop loads nothing.
    EXPECT_EQ(testoPulsante(QMessageBox::Yes), QStringLiteral("Yes"));
    EXPECT_EQ(InstallaTraduzioniQt(QLocale(QLocale::English, QLocale::UnitedKingdom)), nullptr);
}

} // namespace CALDAVIA_ID_SORGENTE
