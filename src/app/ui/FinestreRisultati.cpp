/*
 * Supplies the results and charts windows to the frame as factories, and collects the pictures
 * that a project file stores. Registration only stores callbacks; a window is built when the frame
 * calls its factory. Picture collection looks windows up through the frame, opening the charts
 * window if needed but never the results window.
 */
#include "app/ui/FinestreRisultati.h"

#include "app/ui/CorniceMdi.h"
#include "app/ui/GraficiPerStampa.h"
#include "app/ui/MenuPrincipale.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "results/ui/dispersioni.h"
#include "results/ui/frmGrafici.h"

#include <QCoreApplication>

namespace caldavia {

void RegistraFinestreRisultati()
{
    RegistraFinestra(Tag::Dispersioni, [](QWidget* parent) {
        return new dispersioni(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(),
                               sbStatusBar(), Finestre(), parent);
    });
    RegistraFinestra(Tag::Grafici, [](QWidget* parent) {
        return new frmGrafici(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(),
                              sbStatusBar(), Finestre(), parent);
    });
    Finestre().MostraMenuPopup = [](const QString& menu) { MostraMenuPopup(menu); };
    // This edition's form of the charts in the file.
    Finestre().ImmaginiGraficiFile = [](bool xmlSemplice) { return ImmaginiGraficiPerFile(xmlSemplice); };
    RegistraGraficiPerStampa();
}

ImmaginiFileGrafici ImmaginiGraficiPerFile(bool xmlSemplice, bool certificazione)
{
    // Opening only queues part of the window's work, so pending events run before the activation
    // count is read below. A window already open is neither raised nor activated again.
    if (!Stato().GraficiAperto) {
        MostraORipristina(Cornice(), Tag::Grafici, true);
        QCoreApplication::processEvents();
    }
    auto* finestra = dynamic_cast<frmGrafici*>(Cornice().Finestra(Tag::Grafici, false));
    if (!finestra)
        return {};
    // A frame that did not activate the window (the main window hidden)
    // leaves its charts undrawn: the activation runs here.
    if (finestra->Logica().Attivazioni() == 0)
        finestra->Form_Activate();
    if (!certificazione)
        return {xmlSemplice ? std::vector<std::pair<QString, QImage>>{} : finestra->ImmaginiPerFile(), std::nullopt};

    // Here the second member is set even under plain XML, where it stays an empty list; the other
    // form returns nullopt. Callers can thus tell "no pictures" from "not kept".
    ImmaginiFileGrafici immagini{finestra->ImmaginiPerFile(true), std::vector<std::pair<QString, QImage>>{}};
    if (!xmlSemplice) {
        // A results window never loaded has drawn no picture.
        const auto* risultati = dynamic_cast<const dispersioni*>(Cornice().Finestra(Tag::Dispersioni, false));
        *immagini.diagrammi = dispersioni::DiagrammiPerFile(risultati);
    }
    return immagini;
}

} // namespace caldavia
