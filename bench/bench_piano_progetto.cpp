// A project that carries a large plan: the plan of 600,000 entities
// (PiantaGrande) written as a DXF file and as the drawing of an otherwise
// new project. Side by side in one run: reading the DXF file and opening the
// project, writing the DXF file and saving the project. Each reports the
// peak of resident memory during its runs ("picco_MiB", the process's high
// water mark reset before the first run; the drawing built for the
// benchmarks is already in it) and the file's size.
#include "PiantaGrande.h"
#include "app/Servizi.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace caldavia;

// The program's instances, handed to the opening and the save as app/ hands
// them.
ContestoApertura Apertura() { return ContestoComandiDelProgramma().Apertura(); }
ContestoSalvataggio Salvataggio() { return ContestoComandiDelProgramma().Salvataggio(); }

constexpr int kCelle = 150000; // four entities a cell

// Resident memory: the high-water mark is reset (Linux) and read back.
void AzzeraPicco()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double PiccoMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

struct Ambiente {
    QTemporaryDir cartella;
    QString dxf, progetto;
    Ambiente()
    {
        ImpostaGestoreMessaggi([](const Messaggio& m) { return m.predefinita; });
        InizializzaDatiApplicazione(Stato());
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

void Concludi(benchmark::State& stato, const QString& file, double picco)
{
    stato.counters["picco_MiB"] = picco;
    stato.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
}

void BM_PianoGrandeLetturaDxf(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    AzzeraPicco();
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
    Concludi(stato, a.dxf, PiccoMiB());
    stato.counters["entities"] = entita;
}
BENCHMARK(BM_PianoGrandeLetturaDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PianoGrandeAperturaProgetto(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    AzzeraPicco();
    int32_t entita = 0;
    for (auto _ : stato) {
        if (CaricaProgetto(DocumentoCorrente(), a.progetto, Apertura()) != EsitoApertura::Aperto)
            stato.SkipWithError("the project was refused");
        entita = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.Entities.Count();
        stato.PauseTiming();
        NuovoProgetto(DocumentoCorrente());
        stato.ResumeTiming();
    }
    Concludi(stato, a.progetto, PiccoMiB());
    stato.counters["entities"] = entita;
}
BENCHMARK(BM_PianoGrandeAperturaProgetto)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PianoGrandeScritturaDxf(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    NuovoProgetto(DocumentoCorrente());
    Drawkel& pianta = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    ReadDXF(pianta, a.dxf);
    const QString file = a.cartella.filePath(QStringLiteral("scritta.dxf"));
    AzzeraPicco();
    for (auto _ : stato)
        if (!WriteDXF(pianta, file).ok)
            stato.SkipWithError("the DXF file could not be written");
    Concludi(stato, file, PiccoMiB());
    NuovoProgetto(DocumentoCorrente());
}
BENCHMARK(BM_PianoGrandeScritturaDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PianoGrandeSalvataggioProgetto(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    CaricaProgetto(DocumentoCorrente(), a.progetto, Apertura());
    const QString file = a.cartella.filePath(QStringLiteral("salvato.fvn"));
    AzzeraPicco();
    for (auto _ : stato)
        if (!SalvaProgettoXML(DocumentoCorrente(), file, Salvataggio()))
            stato.SkipWithError("the project could not be saved");
    Concludi(stato, file, PiccoMiB());
    NuovoProgetto(DocumentoCorrente());
}
BENCHMARK(BM_PianoGrandeSalvataggioProgetto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
