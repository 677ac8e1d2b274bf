#pragma once
// The project window of the program's document in an MDI area, maximised,
// showing its plan page, with ports of its own.
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "editor/ui/FinestraProgetto.h"
#include "plan/ComandiMenuPiano.h"
#include "support/porte_editor.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace caldavia::prova {

struct PiantaMostrata {
    PorteEditorProva porte;
    QMdiArea area;
    FinestraProgetto* finestra = nullptr;
    // The Disegno menu of the program's registry, as the frame makes it.
    MenuPiano menu{Comandi()};
    // The window's plan commands, which the Disegno menu runs on.
    ComandiPiano& Motore() { return finestra->Logica().Pianta().Disegno(); }

    explicit PiantaMostrata(QSize dimensioni = {1000, 700})
    {
        area.resize(dimensioni);
        finestra = CreaFinestraProgetto(DocumentoCorrente(), Stato(), Impostazioni(), Comandi(), sbStatusBar(),
                                        Finestre(), porte.Porte(), &area);
        QMdiSubWindow* sotto = area.addSubWindow(finestra);
        area.show();
        sotto->showMaximized();
        QApplication::processEvents();
        // The Disegno menu runs on the window's plan commands, as the frame
        // connects them.
        menu.Collega(Motore());
        finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
        QApplication::processEvents();
    }
    ~PiantaMostrata() { menu.Scollega(&Motore()); }
};

} // namespace caldavia::prova
