// A click on the sheets of dispersing structures and bridges of a project at
// the model's full size (500 structures, 500 bridges), in the window
// (offscreen): the dialog answered at once, the field written, both sheets
// refilled and the widgets showing them.
#include "Iterazioni.h"
#include "ProgettoPieno.h"
#include "core/Progetto.h"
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

// The window over the full project, showing the sheet of indice.
std::unique_ptr<FinestraProgetto> FinestraPiena(int indice)
{
    ImpostaGestoreMessaggi([](const Messaggio& m) { return m.predefinita; });
    InizializzaDatiApplicazione(Stato());
    banco::ProgettoCompleto();
    Dialoghi() = {};
    std::unique_ptr<FinestraProgetto> finestra(CreaFinestraProgetto(
        DocumentoCorrente(), Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre(),
        {Dialoghi(), ServiziDelEditor(), PorteArchivio(), Appunti(), ImageListRetini(), AvvisiDegliArchivi(),
         ServiziCalcolo()},
        nullptr));
    finestra->resize(1300, 850);
    finestra->show();
    finestra->Logica().AttivaNodo(indice == 1 ? QStringLiteral("EdificioDatiGeometriciStruttureDisperdentiStrutture")
                                              : QStringLiteral("EdificioDatiGeometriciStruttureDisperdentiPonti"));
    finestra->MostraTutto();
    QApplication::processEvents();
    return finestra;
}

void Clic(benchmark::State& stato, int indice, int riga)
{
    auto finestra = FinestraPiena(indice);
    int k = 0;
    Dialoghi().inboxs = [&k](RichiestaInboxs&) { return QString::number(10 + (k++ % 7)); };
    EventoMouseGriglia e;
    e.pulsante = 1;
    e.riga = riga;
    e.colonna = 250;
    for (auto _ : stato) {
        finestra->Logica().ZoneLocali().VSFlexGrid3_Click(indice, e);
        QApplication::processEvents();
    }
    // The value the last click wrote (10 .. 16).
    const Progetto& p = ProgettoCorrente();
    stato.counters["scritto"] = double(indice == 1 ? p.StruttureDisperdenti[250].superficie
                                                   : p.PontiTermiciDisperdenti[250].lunghezza);
    Dialoghi() = {};
}

// Row 3 of the structures: the area.
void BM_ClicFoglioStrutture(benchmark::State& stato) { Clic(stato, 1, 3); }
BENCHMARK(BM_ClicFoglioStrutture)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(20));

// Row 3 of the bridges: the length.
void BM_ClicFoglioPonti(benchmark::State& stato) { Clic(stato, 2, 3); }
BENCHMARK(BM_ClicFoglioPonti)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(20));

} // namespace
