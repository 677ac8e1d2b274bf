// caldavia: the desktop program.
#include "app/Servizi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "app/ui/AvvioEditor.h"
#include "app/ui/DialoghiProgetto.h"
#include "app/ui/FinestreArchivi.h"
#include "app/ui/FinestreRisultati.h"
#include "app/ui/frmMain.h"
#include "editor/ui/Dialoghi.h"
#include "platform/TraduzioniQt.h"
#include "platform/ui/MessageBoxWidget.h"
#include "platform/ui/Rotella.h"

#include <QApplication>

// Sets up the Qt application, fills the program-wide hooks and registries, then builds the main
// window and hands control to the event loop. The registrations come before frmMain is
// constructed, so the window factories and service functions are already in place for it. The exit
// code of the event loop becomes that of the process.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvesta"));
    QApplication::setApplicationName(QStringLiteral("Caldavia 6"));
    QApplication::setApplicationVersion(QStringLiteral(CALDAVIA_VERSION));
    // Qt's own dialogs and buttons in the desktop's language.
    const auto traduzioniQt = caldavia::InstallaTraduzioniQt(QLocale::system());

    caldavia::DocumentoDelProgramma();
    caldavia::InstallaMessageBoxWidget();
    caldavia::RotellaSoloConFuoco();
    caldavia::Finestre().Beep = [] { QApplication::beep(); };
    caldavia::InstallaDialoghi(caldavia::Finestre(), caldavia::Stato());
    caldavia::RegistraServizi();
    caldavia::RegistraServiziProgetto();
    caldavia::RegistraEditorProgetto();
    caldavia::RegistraFinestreRisultati();
    caldavia::RegistraFinestreArchivi();

    // The one argument is a project path, usually in double quotes.
    const QStringList argomenti = QApplication::arguments();
    // Arguments are joined with single spaces, so an unquoted path split into "C:\My" and
    // "plan.fvn" becomes "C:\My plan.fvn" again. With no argument the string is empty.
    const QString rigaComando = argomenti.size() > 1 ? argomenti.mid(1).join(QLatin1Char(' ')) : QString();

    caldavia::frmMain finestra(rigaComando);
    finestra.show();
    return app.exec();
}
