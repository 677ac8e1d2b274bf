// The climate archive window on 8,000 municipalities, offscreen, timed as
// the user waits for it: from the window's creation (what the "&Archivi"
// command does) to its painted list, and from a click on the "Prov." header
// to the list painted again in the new order. The logic alone is timed by
// bench_archivio_climatico.cpp.
#include "Iterazioni.h"
#include "PrimaESeguenti.h"
#include "ArchivioOttomilaComuni.h"
#include "app/Servizi.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/FinestreArchivi.h"
#include "app/ui/frmMain.h"
#include "archives/Archivio.h"
#include "archives/ui/daticli.h"
#include "calc/AvvioCalcolo.h"
#include "core/Appunti.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace caldavia;
using bench::ArchivioDiOttomilaComuni;

// What the frame hands the window: the program's instances.
ContestoFinestraArchivio ContestoDelProgramma()
{
    return {{Stato(), Comandi(), sbStatusBar(), Finestre(), ArchiviApertiDelProgramma()}, AvvisiDegliArchivi(),
            Appunti(), Impostazioni(), DocumentoCorrente()};
}

// What is posted (the layouts, the list's geometry) and then a synchronous
// paint of the whole window.
void Dipingi(QWidget& w)
{
    QCoreApplication::sendPostedEvents();
    w.repaint();
    QCoreApplication::sendPostedEvents();
}

// Each iteration opens a new window on the same archive. The first one
// (counter prima_ms) also pays what the process does once for a window of
// this kind, fonts, style and icons: run alone, it is the first opening of a
// session; the mean is every later opening.
void BM_ApriFinestraClimatica(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaComuni();
    bool prima = true;
    bench::PrimaESeguenti tempi;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        auto f = std::make_unique<daticli>(db, ContestoDelProgramma(), Impostazioni());
        f->show();
        Dipingi(*f);
        benchmark::DoNotOptimize(f->VSFlexGrid1()->model()->rowCount());
        tempi.Aggiungi(double(t.nsecsElapsed()) / 1e9);
        stato.counters["righe"] = f->VSFlexGrid1()->model()->rowCount();
        if (prima)
            stato.counters["prima_ms"] = double(t.nsecsElapsed()) / 1e6;
        prima = false;
        stato.PauseTiming();
        f.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stato.ResumeTiming();
    }
    tempi.Conta(stato);
}
BENCHMARK(BM_ApriFinestraClimatica)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(10));

// A click on the province header, by turns ascending and descending, and the
// list painted again.
void BM_OrdinaFinestraClimaticaPerProvincia(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaComuni();
    daticli f(db, ContestoDelProgramma(), Impostazioni());
    f.show();
    Dipingi(f);
    QTableView* elenco = f.VSFlexGrid1();
    int provincia = -1;
    for (int c = 0; c < elenco->model()->columnCount(); ++c)
        if (elenco->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Prov."))
            provincia = c;
    if (provincia < 0) {
        stato.SkipWithError("no \"Prov.\" column");
        return;
    }
    for (auto _ : stato) {
        emit elenco->horizontalHeader()->sectionClicked(provincia);
        Dipingi(f);
        benchmark::DoNotOptimize(elenco->model()->index(0, provincia).data());
        stato.counters["righe"] = elenco->model()->rowCount();
    }
}
BENCHMARK(BM_OrdinaFinestraClimaticaPerProvincia)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(10));

} // namespace

namespace {

using namespace caldavia;

// The same opening through the "&Archivi" command in the main window: the
// program's archive connection on the 8,000 municipalities, the window made by
// its factory in a sub-window of the frame, until the frame is painted. The
// first opening (prima_ms) is that of a session when run alone.
void BM_ComandoFinestraClimatica(benchmark::State& stato)
{
    RegistraServiziCalcolo(Servizi());
    QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
    ParametriArchivio p;
    p.percorso = bench::ArchivioDiOttomilaComuni().databaseName();
    if (!ApriConnessioneArchivio(p).aperto) {
        stato.SkipWithError("archive not opened");
        return;
    }
    RegistraFinestreArchivi();
    auto* principale = new frmMain();
    principale->setAttribute(Qt::WA_DeleteOnClose, false);
    principale->resize(1400, 900);
    principale->show();
    Dipingi(*principale);
    bool prima = true;
    bench::PrimaESeguenti tempi;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        MostraORipristina(Cornice(), Tag::DatiClimatici, true);
        Dipingi(*principale);
        tempi.Aggiungi(double(t.nsecsElapsed()) / 1e9);
        if (prima)
            stato.counters["prima_ms"] = double(t.nsecsElapsed()) / 1e6;
        prima = false;
        stato.PauseTiming();
        if (FinestraFiglia* f = Cornice().Finestra(Tag::DatiClimatici, false)) {
            stato.counters["righe"] = f->RecordCountRecADO();
            dynamic_cast<QWidget*>(f)->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stato.ResumeTiming();
    }
    tempi.Conta(stato);
    delete principale;
    ChiudiArchivio();
}
BENCHMARK(BM_ComandoFinestraClimatica)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(10));

} // namespace
