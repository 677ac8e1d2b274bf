// Time of the calculation report of a 500-room project as the program prints
// it, built as the preview builds it (the calculation included), and of its
// PDF, RTF and HTML files made in memory. The services are the program's
// (bench_main.cpp), so the report holds the sheets of the project's 200
// structure and 200 bridge types and the sections of its 150 opaque types,
// each a wall of its own (progetto_completo.h). The counters give the
// document's pages, its pictures on the pages and how many of those are
// distinct pictures (a section that stands on many pages is one picture,
// which the PDF and the web page hold once); a report without the sections
// is an error. `caldavia-bench --passo relazione FILE` writes the report of
// this project in memory as FILE.memoria.pdf, then the project as FILE,
// opens it again and writes its report, built the same way, as FILE.pdf, for
// comparing with each other and with what `caldavia-dump report FILE` prints
// of the same file.
#include "Iterazioni.h"
#include "PassoSeparato.h"
#include "app/Servizi.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/DocumentoReport.h"
#include "progetto_completo.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/Stampa.h"

#include <benchmark/benchmark.h>

#include <QSet>
#include <QTemporaryDir>

namespace {

using namespace caldavia;

const QString Relazione = QStringLiteral("Relazione di calcolo");

// The benchmarks' project, its rooms named, as the open project.
void ProgettoInMemoria()
{
    bench::progetto_completo();
    for (int n = 1; n <= MaxLocali; ++n)
        ProgettoCorrente().Locali[size_t(n)].descrizione = QStringLiteral("Locale %1").arg(n);
}

// The open project written as the file FILE and opened again from it, as the
// program and caldavia-dump open it.
bool SalvaERiapri(const QString& file)
{
    return SalvaProgettoXML(DocumentoCorrente(), file, ContestoComandiDelProgramma().Salvataggio())
        && CaricaProgetto(DocumentoCorrente(), file, ContestoComandiDelProgramma().Apertura()) == EsitoApertura::Aperto;
}

// The project as the benchmark prints it: opened from its file, as the
// program prints an opened project.
bool ProgettoRelazione(const QString& file)
{
    ProgettoInMemoria();
    return SalvaERiapri(file);
}

// The report into the program's document, as the preview builds it.
void CostruisciRelazione()
{
    IniziaDocumento({VSPrinter1(), StatoReport()}, Relazione, Impostazioni(), Comandi());
    GeneraStampa({VSPrinter1(), StatoReport()}, Relazione);
    TerminaDocumento({VSPrinter1(), StatoReport()});
}

// The pictures on the pages, and the distinct ones among them.
struct ImmaginiDocumento {
    int sullePagine = 0;
    int distinte = 0;
};
ImmaginiDocumento ContaImmagini(const DocumentoReport& d)
{
    ImmaginiDocumento n;
    QSet<qint64> chiavi;
    for (const PaginaReport& pagina : d.Pagine())
        for (const OperazioneReport& o : pagina.operazioni)
            if (o.tipo == OperazioneReport::Tipo::Immagine && !o.immagine.isNull()) {
                ++n.sullePagine;
                chiavi.insert(o.immagine.cacheKey());
            }
    n.distinte = int(chiavi.size());
    return n;
}

// The opaque types of the project, each with its section on its sheet
// (the 564-page report).
constexpr int SezioniAttese = 150;

// 0: the document; 1: the document and its PDF; 2: the document, its RTF
// and its HTML. Warm: after one report not timed.
void BM_RelazioneCalcolo(benchmark::State& stato)
{
    QTemporaryDir cartella;
    if (!ProgettoRelazione(cartella.filePath(QStringLiteral("relazione.fvn")))) {
        stato.SkipWithError("the project could not be written and opened");
        return;
    }
    const auto relazione = [&] {
        CostruisciRelazione();
        if (stato.range(0) == 1)
            benchmark::DoNotOptimize(
                PdfReport(VSPrinter1(), Relazione, AutorePdf(Impostazioni()), CreatorePdf(TitoloProgramma)).size());
        if (stato.range(0) == 2) {
            benchmark::DoNotOptimize(RtfReport(VSPrinter1()).size());
            benchmark::DoNotOptimize(HtmlReport(VSPrinter1(), ModelloBarraNavigazione()).size());
        }
    };
    bench::Riscaldamento(relazione);
    for (auto _ : stato)
        relazione();
    const ImmaginiDocumento immagini = ContaImmagini(VSPrinter1());
    stato.counters["pagine"] = VSPrinter1().NumeroPagine();
    stato.counters["immagini"] = immagini.sullePagine;
    stato.counters["immagini_distinte"] = immagini.distinte;
    if (immagini.sullePagine < SezioniAttese)
        stato.SkipWithError("the report lacks the sections of its structure types");
}
BENCHMARK(BM_RelazioneCalcolo)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

const banco::RegistraPasso relazione(QStringLiteral("relazione"), [](const QString& file) {
    const auto scriviRelazione = [](const QString& pdf) {
        CostruisciRelazione();
        return ScriviPdfAnteprima(VSPrinter1(), pdf, Impostazioni(), Stato().TitoloApplicazione);
    };
    ProgettoInMemoria();
    return scriviRelazione(file + QStringLiteral(".memoria.pdf")) && SalvaERiapri(file)
        && scriviRelazione(file + QStringLiteral(".pdf"));
});

// The report as caldavia-dump report makes it, in a process of its own: the
// project opened from the file, calculated, its report built and written as
// FILE.pdf.
const banco::RegistraPasso relazionePdf(QStringLiteral("relazione-pdf"), [](const QString& file) {
    if (CaricaProgetto(DocumentoCorrente(), file, ContestoComandiDelProgramma().Apertura()) != EsitoApertura::Aperto)
        return false;
    CostruisciRelazione();
    return ScriviPdfAnteprima(VSPrinter1(), file + QStringLiteral(".pdf"), Impostazioni(), Stato().TitoloApplicazione);
});

// The 564-page report as a whole process (relazione-pdf) beside poppler's
// pdftocairo rewriting the PDF it wrote, alternately in the same run
// (banco::AccantoAlPari: "su_pdftocairo").
void BM_RelazioneProcesso(benchmark::State& stato)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("relazione.fvn"));
    if (!ProgettoRelazione(file)) {
        stato.SkipWithError("the project could not be written and opened");
        return;
    }
    banco::AccantoAlPari(stato, QStringLiteral("relazione-pdf"), file, QStringLiteral("pdftocairo"),
                         {QStringLiteral("-pdf"), file + QStringLiteral(".pdf"),
                          cartella.filePath(QStringLiteral("pdftocairo.pdf"))},
                         "pdftocairo", "poppler-utils");
}
BENCHMARK(BM_RelazioneProcesso)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(caldavia::bench::Iterazioni(3));

} // namespace
