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
// and its HTML.
void BM_RelazioneCalcolo(benchmark::State& stato)
{
    QTemporaryDir cartella;
    if (!ProgettoRelazione(cartella.filePath(QStringLiteral("relazione.fvn")))) {
        stato.SkipWithError("the project could not be written and opened");
        return;
    }
    for (auto _ : stato) {
        CostruisciRelazione();
        if (stato.range(0) == 1)
            benchmark::DoNotOptimize(
                PdfReport(VSPrinter1(), Relazione, AutorePdf(Impostazioni()), CreatorePdf(TitoloProgramma)).size());
        if (stato.range(0) == 2) {
            benchmark::DoNotOptimize(RtfReport(VSPrinter1()).size());
            benchmark::DoNotOptimize(HtmlReport(VSPrinter1(), ModelloBarraNavigazione()).size());
        }
    }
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

} // namespace
