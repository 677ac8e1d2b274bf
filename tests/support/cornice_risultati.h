#pragma once
// The main window shown offscreen with the results and charts windows
// registered, on a new program state and cleared settings; the window
// services a test replaces are put back when it ends.
#include "ambiente_prova.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/FinestreRisultati.h"
#include "app/ui/frmMain.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/FinestraFiglia.h"
#include "platform/GuardiaValore.h"

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace caldavia::prova {

class CorniceRisultati : public ::testing::Test {
protected:
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        AmbienteNuovo();
        RegistraServiziCalcolo(Servizi());
        QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
        RegistraFinestreRisultati();
        principale = std::make_unique<frmMain>();
        principale->resize(1200, 800);
        principale->show();
    }
    void TearDown() override
    {
        Elimina();
        principale.reset();
        RimuoviRegistrazioneFinestra(Tag::Dispersioni);
        RimuoviRegistrazioneFinestra(Tag::Grafici);
    }
    // Windows closed by the frame go at the next turn of the event loop.
    static void Elimina() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    template <class F> F* Finestra(const QString& tag) const
    {
        return qobject_cast<F*>(principale->CorniceFinestre().Widget(tag));
    }

    std::unique_ptr<frmMain> principale;
};

} // namespace caldavia::prova
