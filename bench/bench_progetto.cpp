// Writing and reading a project at the model's full size: every list full
// (100 zones of each kind, 500 rooms of each kind, 500 structures and
// bridges, 200 structure types with 12 layers and their windows, 200 bridge
// types, 100 pipes), a picture per catalogue type. The same file is parsed by
// xmllint (`xmllint --noout --timing`; an error where it is missing): its
// own parse time is reported, without the start of the process.
#include "Iterazioni.h"
#include "ProgettoPieno.h"
#include "app/Servizi.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoCampi.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <type_traits>

namespace caldavia::banco {

namespace {

// Every plain field of a record gets a value of the kind a designer types.
class Riempitore {
public:
    // The counter lives in the object and runs on from record to record, so one filler used for a
    // whole project gives neighbouring records different values, and the same sequence of calls
    // gives the same values again.
    template <RecordModello R> void Riempi(R& record)
    {
        Visita(record, [this](const Campo& c, auto& v) {
            using T = std::remove_cvref_t<decltype(v)>;
            ++n_;
            // Between 0.25 and about 136.87, so never zero: the first field visited gets 0.0137 +
            // 0.25 = 0.2637, and the series starts over after 9973 fields.
            if constexpr (std::is_same_v<T, float>)
                v = float((n_ % 9973) * 0.0137 + 0.25);
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>)
                v = T(n_ % 5);
            else if constexpr (std::is_same_v<T, QString>)
                v = std::strcmp(c.nome, "in_uso") == 0 ? QStringLiteral("S")
                    : c.lunghezza > 0 ? TestoFisso(QStringLiteral("AB"), c.lunghezza)
                                    : QStringLiteral("Descrizione %1").arg(n_);
        });
    }

private:
    int n_ = 0;
};

QByteArray Immagine()
{
    QImage immagine(32, 32, QImage::Format_RGB32);
    immagine.fill(Qt::darkCyan);
    QByteArray byte;
    // The buffer writes straight into the byte array, so the encoded picture is complete there
    // once save returns.
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return byte;
}

} // namespace

// Replaces the current project with a full one. The lists are filled from index 1 up to and
// including their maximum, and values that must be definite are set after Riempi, which would
// otherwise overwrite them.
void ProgettoCompleto()
{
    NuovoProgetto(DocumentoCorrente());
    Riempitore r;
    r.Riempi(ProgettoCorrente().DatiGenerali);
    r.Riempi(ProgettoCorrente().DatiGenerali.DatiClimatici);
    ProgettoCorrente().DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("E");
    // Encoded once, outside the loops, since every structure and bridge type gets the same bytes.
    const QByteArray immagine = Immagine();
    for (int k = 1; k <= MaxZone; ++k) {
        r.Riempi(ProgettoCorrente().ZoneTermiche[k]);
        r.Riempi(ProgettoCorrente().RegolazioniZone[k]);
        r.Riempi(ProgettoCorrente().ZoneATemperaturaCostante[k]);
        r.Riempi(ProgettoCorrente().ZoneNonRiscaldate[k]);
        r.Riempi(ProgettoCorrente().elementi_rete[k]);
    }
    // The dispersing structures and bridges are filled in the rooms' loop, so their lists are
    // taken to be as long as MaxLocali.
    for (int k = 1; k <= MaxLocali; ++k) {
        r.Riempi(ProgettoCorrente().Locali[k]);
        ProgettoCorrente().Locali[k].tipo = 0;
        r.Riempi(ProgettoCorrente().Locali[k].ElementoDiRadiatore);
        r.Riempi(ProgettoCorrente().Locali_tcost[k]);
        r.Riempi(ProgettoCorrente().Locali_nr[k]);
        r.Riempi(ProgettoCorrente().StruttureDisperdenti[k]);
        r.Riempi(ProgettoCorrente().PontiTermiciDisperdenti[k]);
    }
    for (int k = 1; k <= MaxStruttureTipo; ++k) {
        StrutturaEdiliziaTipo& t = ProgettoCorrente().StruttureEdilizieTipo[k];
        r.Riempi(t);
        // Odd types get 1 and even types 0, in place of the 0 to 4 that Riempi left; both window
        // records are filled below in either case.
        t.nserr = int16_t(k % 2);
        for (int j = 1; j <= 12; ++j) {
            r.Riempi(t.Strati[j]);
            r.Riempi(t.Strati[j].DatiMateriale);
            // Thickness grows with the layer, from 0.01 for the first to 0.12 for the twelfth, and
            // the position repeats the layer's index.
            t.Strati[j].spessore = 0.01f * float(j);
            t.Strati[j].posizione = int16_t(j);
        }
        for (int s = 1; s <= 2; ++s) {
            r.Riempi(t.Serramenti[s]);
            r.Riempi(t.PannelliSerramento[s]);
        }
        ProgettoCorrente().ImmaginiStruttureTipo[k] = immagine;
        r.Riempi(ProgettoCorrente().PontiTermiciTipo[k]);
        ProgettoCorrente().ImmaginiPontiTipo[k] = immagine;
    }
}

} // namespace caldavia::banco

namespace {

using namespace caldavia;
using banco::ProgettoCompleto;

// The program's instances, handed to the opening and the save as app/ hands
// them.
ContestoApertura Apertura() { return ContestoComandiDelProgramma().Apertura(); }
ContestoSalvataggio Salvataggio() { return ContestoComandiDelProgramma().Salvataggio(); }

// What the benchmarks share: a temporary folder, removed with the object, and the full project
// saved in it. Building it also leaves that project as the current document.
struct Ambiente {
    QTemporaryDir cartella;
    QString percorso;
    Ambiente()
    {
        // Installed before anything else, so that a message raised while building, loading or
        // saving is answered with its default instead of waiting for a user.
        ImpostaGestoreMessaggi([](const Messaggio& m) { return m.predefinita; });
        InizializzaDatiApplicazione(Stato());
        percorso = cartella.filePath(QStringLiteral("completo.fvn"));
        ProgettoCompleto();
        SalvaProgettoXML(DocumentoCorrente(), percorso, Salvataggio());
    }
};

Ambiente& ambiente()
{
    // Built at the first call and not at program start, because it needs the services that main
    // registers first. Whichever benchmark runs first pays for it, before its timed loop.
    static Ambiente a;
    return a;
}

void BM_ScritturaProgettoCompleto(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    // Filled again, because a benchmark run earlier may have left another project in the current
    // document.
    ProgettoCompleto();
    const QString percorso = a.cartella.filePath(QStringLiteral("scritto.fvn"));
    for (auto _ : stato)
        benchmark::DoNotOptimize(SalvaProgettoXML(DocumentoCorrente(), percorso, Salvataggio()));
    stato.counters["MB"] = double(QFileInfo(percorso).size()) / 1e6;
}
BENCHMARK(BM_ScritturaProgettoCompleto)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(20));

void BM_LetturaProgettoCompleto(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    // The file on disk stays the same, while each iteration loads it into the one current
    // document, over what the previous iteration left there.
    for (auto _ : stato)
        benchmark::DoNotOptimize(CaricaProgetto(DocumentoCorrente(), a.percorso, Apertura()));
}
BENCHMARK(BM_LetturaProgettoCompleto)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(20));

// A small project swollen by four million empty elements under its root, and
// as many inside one room: each field is looked up among all of them.
void BM_LetturaProgettoGonfio(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    const QString percorso = a.cartella.filePath(QStringLiteral("gonfio.fvn"));
    // The swollen file is made once in the shared folder and found there if the function is
    // entered again.
    if (!QFileInfo::exists(percorso)) {
        QFile sorgente(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"));
        sorgente.open(QIODevice::ReadOnly);
        QByteArray testo = sorgente.readAll();
        // Four bytes an element: four million make 16 MB, and the two insertions below add 32 MB
        // to the file.
        const QByteArray vuoti = QByteArray("<x/>").repeated(int(stato.range(0)));
        const QByteArray radice("<ProgettoFalvena10>");
        // The offset is just past the opening tag, so the empty elements come before all the
        // root's real children and a search from the front has to pass them.
        testo.insert(int(testo.indexOf(radice) + radice.size()), vuoti);
        const QByteArray locale("<Locale>");
        // Searched after the first insertion, so the offset already counts the added bytes. Only
        // the first room found is swollen.
        testo.insert(int(testo.indexOf(locale) + locale.size()), vuoti);
        QFile file(percorso);
        file.open(QIODevice::WriteOnly);
        file.write(testo);
    }
    for (auto _ : stato)
        benchmark::DoNotOptimize(CaricaProgetto(DocumentoCorrente(), percorso, Apertura()));
    stato.counters["MB"] = double(QFileInfo(percorso).size()) / 1e6;
}
BENCHMARK(BM_LetturaProgettoGonfio)->Arg(4000000)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(3));

// An ordinary project (tests/data/projects/completo.fvn) saved again and
// again: the whole save (the calculation of the results section included,
// when the calculation command is enabled), and the document alone.
void BM_SalvataggioProgettoOrdinario(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    // Loaded once outside the loop, so that the timing covers saves alone; each one writes over
    // the same file.
    CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"), Apertura());
    const QString percorso = a.cartella.filePath(QStringLiteral("ordinario.fvn"));
    for (auto _ : stato)
        benchmark::DoNotOptimize(SalvaProgettoXML(DocumentoCorrente(), percorso, Salvataggio()));
    stato.counters["kB"] = double(QFileInfo(percorso).size()) / 1e3;
}
BENCHMARK(BM_SalvataggioProgettoOrdinario)->Unit(benchmark::kMicrosecond)
    ->Iterations(caldavia::bench::Iterazioni(300));

void BM_DocumentoProgettoOrdinario(benchmark::State& stato)
{
    // Called for its effects only: the message handler and the application data must be in place
    // before the project is loaded.
    ambiente();
    CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"), Apertura());
    const OpzioniDocumento opzioni;
    // Builds the text in memory from the project already loaded, with default options and no file
    // written, so the gap to the benchmark above is what the rest of a save costs.
    for (auto _ : stato)
        benchmark::DoNotOptimize(TestoDocumentoProgetto(ProgettoCorrente(), {Impostazioni(), Comandi(), sbStatusBar(), ServiziCalcolo()}, opzioni));
}
BENCHMARK(BM_DocumentoProgettoOrdinario)->Unit(benchmark::kMicrosecond)
    ->Iterations(caldavia::bench::Iterazioni(2000));

// xmllint's own parse of the same file ("Parsing took N ms").
void BM_XmllintProgettoCompleto(benchmark::State& stato)
{
    Ambiente& a = ambiente();
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        stato.SkipWithError("xmllint non installato (libxml2-utils)");
        return;
    }
    static const QRegularExpression durata(QStringLiteral("Parsing took ([0-9.]+) ms"));
    for (auto _ : stato) {
        QProcess processo;
        processo.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--timing"), a.percorso});
        // No time limit: the wait lasts as long as xmllint needs, since its output is read only
        // afterwards.
        processo.waitForFinished(-1);
        // xmllint prints its timings on standard error, not on standard output.
        const QRegularExpressionMatch m = durata.match(QString::fromLocal8Bit(processo.readAllStandardError()));
        if (!m.hasMatch()) {
            stato.SkipWithError("xmllint non ha dato il tempo di lettura");
            return;
        }
        // Manual time is given in seconds, so a reported 12.5 ms becomes 0.0125. UseManualTime in
        // the registration makes this the measured value, which leaves out starting the process.
        stato.SetIterationTime(m.captured(1).toDouble() / 1000.0);
    }
}
BENCHMARK(BM_XmllintProgettoCompleto)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(caldavia::bench::Iterazioni(20));

} // namespace
