// The project window refreshed from a project at the model's full size, in
// the window (offscreen): the refresh of the logic and the widgets showing
// it, the tree included.
#include "Iterazioni.h"
#include "ProgettoPieno.h"
#include "archives/Retini.h"
#include "calc/Calcolo.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "editor/PorteEditor.h"
#include "editor/ui/FinestraProgetto.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace caldavia;

void BM_AggiornaProgettoCompleto(benchmark::State& stato)
{
    ImpostaGestoreMessaggi([](const Messaggio& m) { return m.predefinita; });
    InizializzaDatiApplicazione(Stato());
    banco::ProgettoCompleto();
    std::unique_ptr<FinestraProgetto> finestra(CreaFinestraProgetto(
        DocumentoCorrente(), Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre(),
        {Dialoghi(), ServiziDelEditor(), PorteArchivio(), Appunti(), ImageListRetini(), AvvisiDegliArchivi(),
         ServiziCalcolo()},
        nullptr));
    finestra->show();
    QApplication::processEvents();
    for (auto _ : stato) {
        finestra->Logica().AggiornaProgetto();
        QApplication::processEvents();
    }
    stato.counters["nodi"] = double(finestra->Logica().Nodi().size());
}
BENCHMARK(BM_AggiornaProgettoCompleto)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(10));

} // namespace
