// The climate list of 8,000 municipalities in the embedded archive, printed
// from the loaded window as the preview prints it (rows read, table laid out
// over its pages) and, with the argument 1, its PDF made in memory too.
#include "archives/Archivio.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/Dialetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/DocumentoReport.h"
#include "reports/Catalogo.h"
#include "reports/ElenchiArchivi.h"
#include "reports/Stampa.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace caldavia;

QSqlDatabase ArchivioDiOttomilaLocalita()
{
    static QTemporaryDir dir;
    static bool pronto = false;
    const QString nome = QStringLiteral("bench_elenco_climatico");
    if (!pronto) {
        ParametriArchivio p;
        p.percorso = dir.filePath(QStringLiteral("elenco.sqlite"));
        ApriConnessioneArchivio(p, nome);
        QSqlDatabase db = QSqlDatabase::database(nome);
        const QStringList colonne{QStringLiteral("Comune"),      QStringLiteral("Provincia"),
                                  QStringLiteral("Latitudine"),  QStringLiteral("Longitudine"),
                                  QStringLiteral("Altitudine"),  QStringLiteral("ZonaClimatica"),
                                  QStringLiteral("GradiGiorno"), QStringLiteral("nascondi")};
        QStringList nomi, segni;
        for (const QString& c : colonne) {
            nomi << Nome(db, c);
            segni << QStringLiteral("?");
        }
        TransazioneArchivio t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO DatiClimatici (%1) VALUES (%2)")
                      .arg(nomi.join(QLatin1Char(',')), segni.join(QLatin1Char(','))));
        for (int i = 0; i < 8000; ++i) {
            q.addBindValue(QStringLiteral("Comune %1").arg((i * 7919) % 8000, 4, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("P%1").arg(i % 10));
            q.addBindValue(36.0 + (i % 1000) / 100.0);
            q.addBindValue(7.0 + (i % 1100) / 100.0);
            q.addBindValue(double(i % 1500));
            q.addBindValue(QString(QChar(u'A' + i % 6)));
            q.addBindValue(double(500 + i % 3000));
            q.addBindValue(0);
            if (!q.exec() && i < 10)
                fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        t.Conferma();
        pronto = true;
    }
    return QSqlDatabase::database(nome);
}

void BM_ElencoDatiClimatici(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaLocalita();
    StatoApplicazione s;
    LogicaDatiClimatici f(db, s, Impostazioni());
    f.Form_Load();
    const QString nome = QStringLiteral("Elenco dati climatici");
    for (auto _ : stato) {
        IniziaDocumento(nome, Impostazioni());
        StampaElencoDatiClimatici(&f.RecADO());
        TerminaDocumento();
        if (stato.range(0) == 1)
            benchmark::DoNotOptimize(PdfReport(VSPrinter1(), nome, {}, {}).size());
    }
    stato.counters["righe"] = f.RecADO().RecordCount();
    stato.counters["pagine"] = VSPrinter1().NumeroPagine();
    f.Form_Unload();
}
BENCHMARK(BM_ElencoDatiClimatici)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
