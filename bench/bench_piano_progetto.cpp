// A project that carries a large plan: the plan of 600,000 entities
// (PiantaGrande) written as a DXF file and as the drawing of an otherwise
// new project. Side by side in one run: reading the DXF file and opening the
// project, writing the DXF file and saving the project, each timed warm in
// this process (file cache warm, the drawing built for the benchmarks already
// in memory). The memory is measured apart: each step is run once more alone
// in a process of its own (PassoSeparato.h), whose peak of resident memory
// ("picco_MiB", start-up included; the start-up alone is "avvio_MiB") and
// time ("processo_ms", the step's first run in that process) are reported;
// the writes' processes read the file first and then write it. The project's
// opening reports its peak over the DXF read's ("picco_su_dxf").
#include "Iterazioni.h"
#include "PassoSeparato.h"
#include "PiantaGrande.h"
#include "app/Servizi.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "drawing/vista/DrawkelControllo.h"
#include "plan/Piano.h"
#include "plan/ui/CollegamentoPiano.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace caldavia;

// The program's instances, handed to the opening and the save as app/ hands
// them.
ContestoApertura Apertura() { return ContestoComandiDelProgramma().Apertura(); }
ContestoSalvataggio Salvataggio() { return ContestoComandiDelProgramma().Salvataggio(); }

constexpr int kCelle = 150000; // four entities a cell

void Prepara()
{
    ImpostaGestoreMessaggi([](const Messaggio& m) { return m.predefinita; });
    InizializzaDatiApplicazione(Stato());
}

struct Ambiente {
    QTemporaryDir cartella;
    QString dxf, progetto;
    Ambiente()
    {
        Prepara();
        dxf = cartella.filePath(QStringLiteral("pianta.dxf"));
        progetto = cartella.filePath(QStringLiteral("pianta.fvn"));
        {
            const std::unique_ptr<Drawkel> pianta = banco::PiantaGrande(kCelle);
            WriteDXF(*pianta, dxf);
        }
        NuovoProgetto(DocumentoCorrente());
        ReadDXF(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1, dxf);
        SalvaProgettoXML(DocumentoCorrente(), progetto, Salvataggio());
        NuovoProgetto(DocumentoCorrente());
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

// The steps run alone (PassoSeparato.h); the writes' processes leave their
// copy beside the file they read. "pianta-grande" writes the plan of these
// benchmarks as a DXF file, "progetto-pianta-grande" a new project that
// carries it, for timing the programs on them.
const banco::RegistraPasso piantaGrande(QStringLiteral("pianta-grande"), [](const QString& file) {
    return WriteDXF(*banco::PiantaGrande(kCelle), file).ok;
});
const banco::RegistraPasso progettoPiantaGrande(QStringLiteral("progetto-pianta-grande"), [](const QString& file) {
    Prepara();
    QTemporaryDir cartella;
    const QString dxf = cartella.filePath(QStringLiteral("pianta.dxf"));
    if (!WriteDXF(*banco::PiantaGrande(kCelle), dxf).ok)
        return false;
    NuovoProgetto(DocumentoCorrente());
    return ReadDXF(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1, dxf).ok
        && SalvaProgettoXML(DocumentoCorrente(), file, Salvataggio());
});
const banco::RegistraPasso letturaDxf(QStringLiteral("lettura-dxf"), [](const QString& file) {
    Drawkel disegno;
    return ReadDXF(disegno, file).ok;
});
const banco::RegistraPasso aperturaProgetto(QStringLiteral("apertura-progetto"), [](const QString& file) {
    Prepara();
    return CaricaProgetto(DocumentoCorrente(), file, Apertura()) == EsitoApertura::Aperto;
});
const banco::RegistraPasso scritturaDxf(QStringLiteral("scrittura-dxf"), [](const QString& file) {
    Drawkel disegno;
    return ReadDXF(disegno, file).ok && WriteDXF(disegno, file + QStringLiteral(".copia.dxf")).ok;
});
const banco::RegistraPasso salvataggioProgetto(QStringLiteral("salvataggio-progetto"), [](const QString& file) {
    Prepara();
    return CaricaProgetto(DocumentoCorrente(), file, Apertura()) == EsitoApertura::Aperto &&
        SalvaProgettoXML(DocumentoCorrente(), file + QStringLiteral(".copia.fvn"), Salvataggio());
});

// The step run alone on the file, its peak and time as counters.
banco::EsitoPasso Separato(benchmark::State& stato, const char* passo, const QString& file)
{
    const banco::EsitoPasso esito = banco::EseguiPassoSeparato(QString::fromLatin1(passo), file);
    if (!esito.ok)
        stato.SkipWithError("the step failed in its own process");
    stato.counters["picco_MiB"] = esito.piccoMiB;
    stato.counters["processo_ms"] = esito.secondi * 1e3;
    stato.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
    return esito;
}

void BM_PianoGrandeLetturaDxf(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    int32_t entita = 0;
    for (auto _ : stato) {
        auto disegno = std::make_unique<Drawkel>();
        if (!ReadDXF(*disegno, a.dxf).ok)
            stato.SkipWithError("the DXF file was refused");
        entita = disegno->Entities.Count();
        stato.PauseTiming();
        disegno.reset();
        stato.ResumeTiming();
    }
    Separato(stato, "lettura-dxf", a.dxf);
    stato.counters["avvio_MiB"] = banco::EseguiPassoSeparato(QString::fromLatin1(banco::PassoVuoto), a.dxf).piccoMiB;
    stato.counters["entities"] = entita;
}
BENCHMARK(BM_PianoGrandeLetturaDxf)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(3));

// The DXF read as a whole process (lettura-dxf: start-up and the read)
// beside dxflib's reader (bench/peers/dxflib_read.cpp, built beside this
// program when libdxflib-dev is installed) on the same file, alternately in
// the same run (banco::AccantoAlPari: "su_dxflib"): the plan of these
// benchmarks, or the file that CALDAVIA_BENCH_DXF names (bench/compare_dxf.sh
// gives it the 75 MB plan of tests/drawing/make_dxf.py); "picco_su_file" is
// the read's peak over the file's size.
void BM_PianoGrandeLetturaDxfPari(benchmark::State& stato)
{
    const char* dato = std::getenv("CALDAVIA_BENCH_DXF");
    const QString file = dato && *dato ? QString::fromLocal8Bit(dato) : ambiente().dxf;
    banco::AccantoAlPari(stato, QStringLiteral("lettura-dxf"), file,
                         QCoreApplication::applicationDirPath() + QStringLiteral("/dxflib-read"), {file}, "dxflib",
                         "libdxflib-dev");
    const double mib = double(QFileInfo(file).size()) / (1024 * 1024);
    stato.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
    stato.counters["picco_su_file"] = mib > 0 ? double(stato.counters["picco_MiB"]) / mib : 0;
}
BENCHMARK(BM_PianoGrandeLetturaDxfPari)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(caldavia::bench::Iterazioni(3));

void BM_PianoGrandeAperturaProgetto(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    int32_t entita = 0;
    for (auto _ : stato) {
        if (CaricaProgetto(DocumentoCorrente(), a.progetto, Apertura()) != EsitoApertura::Aperto)
            stato.SkipWithError("the project was refused");
        entita = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.Entities.Count();
        stato.PauseTiming();
        NuovoProgetto(DocumentoCorrente());
        stato.ResumeTiming();
    }
    const double picco = Separato(stato, "apertura-progetto", a.progetto).piccoMiB;
    const double dxf = banco::EseguiPassoSeparato(QStringLiteral("lettura-dxf"), a.dxf).piccoMiB;
    stato.counters["picco_su_dxf"] = dxf > 0 ? picco / dxf : 0;
    stato.counters["entities"] = entita;
}
BENCHMARK(BM_PianoGrandeAperturaProgetto)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(3));

// The plan's first picture after the DXF is read, in a control of 1400 x 900
// pixels: /0 as a project's plan is shown (the view the file stores: the
// whole plan), /1 as an imported plan is (then the whole drawing in view),
// /2 as /0 with a view of 100 x 100 units over a corner of the plan, /3 as
// /1 followed by the first zoom in (the one that makes the index of what
// shows where). The read is not timed, but measured beside it: "su_lettura"
// is the picture's time over the read's of the same iterations.
void BM_PianoGrandePrimaVista(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    const bool estensione = stato.range(0) == 1;
    double lettura = 0, vista = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        auto disegno = std::make_unique<Drawkel>();
        auto controllo = std::make_unique<DrawkelControllo>(*disegno);
        controllo->InitProperties();
        controllo->SetBorderStyle(0);
        controllo->ImpostaDimensione(QSize(1400, 900));
        QElapsedTimer tempo;
        tempo.start();
        if (!ReadDXF(*disegno, a.dxf).ok)
            stato.SkipWithError("the DXF file was refused");
        lettura += double(tempo.nsecsElapsed()) / 1e9;
        disegno->BackColor = 0xFFFFFF;
        if (stato.range(0) == 2)
            disegno->MinX = disegno->MinY = 0, disegno->MaxX = disegno->MaxY = 100;
        stato.ResumeTiming();
        tempo.start();
        controllo->DopoLettura(estensione || stato.range(0) == 3);
        if (stato.range(0) == 3)
            controllo->ZoomIn();
        benchmark::DoNotOptimize(controllo->Immagine().constBits());
        vista += double(tempo.nsecsElapsed()) / 1e9;
        stato.PauseTiming();
        controllo.reset();
        disegno.reset();
        stato.ResumeTiming();
    }
    stato.counters["lettura_s"] = lettura / double(stato.iterations());
    stato.counters["su_lettura"] = lettura > 0 ? vista / lettura : 0;
}
BENCHMARK(BM_PianoGrandePrimaVista)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(3));

// A project's plan read while its page is hidden (a project opened on
// another page), then the page shown at 1400 x 900 pixels and painted: the
// read's regeneration and the first picture. The read is not timed.
void BM_PianoGrandePaginaNascosta(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    for (auto _ : stato) {
        stato.PauseTiming();
        auto piano = std::make_unique<PianoProgetto>();
        auto pagine = std::make_unique<QTabWidget>();
        pagine->resize(1400, 900);
        pagine->addTab(new QWidget, QStringLiteral("Dati"));
        auto* vista = new PianoWidget(*piano);
        vista->Controllo().SetBorderStyle(0);
        pagine->addTab(vista, QStringLiteral("Pianta"));
        pagine->show();
        if (!ReadDXF(piano->Drawkel1, a.dxf).ok)
            stato.SkipWithError("the DXF file was refused");
        piano->Drawkel1.BackColor = 0xFFFFFF;
        stato.ResumeTiming();
        vista->DisegnoLetto();
        pagine->setCurrentWidget(vista);
        benchmark::DoNotOptimize(vista->grab().size());
        stato.PauseTiming();
        pagine.reset();
        piano.reset();
        stato.ResumeTiming();
    }
}
BENCHMARK(BM_PianoGrandePaginaNascosta)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(3));

void BM_PianoGrandeScritturaDxf(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    NuovoProgetto(DocumentoCorrente());
    Drawkel& pianta = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    ReadDXF(pianta, a.dxf);
    const QString file = a.cartella.filePath(QStringLiteral("scritta.dxf"));
    for (auto _ : stato)
        if (!WriteDXF(pianta, file).ok)
            stato.SkipWithError("the DXF file could not be written");
    Separato(stato, "scrittura-dxf", a.dxf);
    stato.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
    NuovoProgetto(DocumentoCorrente());
}
BENCHMARK(BM_PianoGrandeScritturaDxf)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(3));

void BM_PianoGrandeSalvataggioProgetto(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    CaricaProgetto(DocumentoCorrente(), a.progetto, Apertura());
    const QString file = a.cartella.filePath(QStringLiteral("salvato.fvn"));
    for (auto _ : stato)
        if (!SalvaProgettoXML(DocumentoCorrente(), file, Salvataggio()))
            stato.SkipWithError("the project could not be saved");
    Separato(stato, "salvataggio-progetto", a.progetto);
    stato.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
    NuovoProgetto(DocumentoCorrente());
}
BENCHMARK(BM_PianoGrandeSalvataggioProgetto)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(3));

// The project's opening as a whole process (apertura-progetto: start-up and
// the project read, plan included) beside xmllint --huge reading the same
// file, alternately in the same run (banco::AccantoAlPari: "su_xmllint").
void BM_PianoGrandeAperturaProcesso(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    banco::AccantoAlPari(stato, QStringLiteral("apertura-progetto"), a.progetto, QStringLiteral("xmllint"),
                         {QStringLiteral("--huge"), QStringLiteral("--noout"), a.progetto}, "xmllint",
                         "libxml2-utils");
    stato.counters["file_MB"] = double(QFileInfo(a.progetto).size()) / 1e6;
}
BENCHMARK(BM_PianoGrandeAperturaProcesso)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(caldavia::bench::Iterazioni(3));

} // namespace
