// The structure archive window moving through 2,000 structures of 12 layers
// in the embedded archive: each move reads the row and its layers, shows the
// card and the layer list, and draws the temperature and Glaser diagrams at
// the size of their pages.
#include "Iterazioni.h"
#include "archives/Archivio.h"
#include "archives/ArchivioStrutture.h"
#include "archives/Dialetto.h"
#include "archives/Retini.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

// Fills the archive at the first call and returns the same named connection at every call, so
// repeated runs of the benchmark do not pay for the inserts again.
QSqlDatabase ArchivioDiDuemilaStrutture()
{
    // Must live as long as the process: its destructor deletes the directory that holds the
    // database.
    static QTemporaryDir dir;
    static bool pronto = false;
    const QString nome = QStringLiteral("bench_strutture");
    if (!pronto) {
        ParametriArchivio p;
        p.percorso = dir.filePath(QStringLiteral("strutture.sqlite"));
        ApriConnessioneArchivio(p, nome);
        QSqlDatabase db = QSqlDatabase::database(nome);
        TransazioneArchivio t(db);
        QSqlQuery s(db), l(db);
        // The constants agree with the layers below: 12 of 0.05 make the total thickness 0.6, and
        // a resistance of 2 gives a transmittance of 0.5.
        s.prepare(QStringLiteral("INSERT INTO StruttureEdilizie (tipologia, Descrizione, tipos, "
                                 "resistenza_termica_sup_interna, resistenza_termica_sup_esterna, spessore_totale, "
                                 "resistenza_termica, trasmittanza) VALUES (?, ?, 'O', 0.13, 0.04, 0.6, 2, 0.5)"));
        l.prepare(QStringLiteral("INSERT INTO Strati (%1, %2, %3, Descrizione, %4, %5, %6, pattern) "
                                       "VALUES (?, ?, 0.05, ?, ?, 1200, 0.02, ?)")
                            .arg(Nome(db, QStringLiteral("ID_struttura_edilizia")), Nome(db, QStringLiteral("Posizione")),
                                 Nome(db, QStringLiteral("Spessore")), Nome(db, QStringLiteral("conducibilità")),
                                 Nome(db, QStringLiteral("densità")), Nome(db, QStringLiteral("permeabilità1"))));
        for (int i = 0; i < 2000; ++i) {
            s.addBindValue(QStringLiteral("Pareti %1").arg(i % 20));
            // Padding to four digits makes the text order of the descriptions match the numeric
            // order.
            s.addBindValue(QStringLiteral("Parete %1").arg(i, 4, 10, QLatin1Char('0')));
            s.exec();
            // The key generated for the structure ties its 12 layers to it, so it is read after
            // the insert of s and before those of l.
            const qlonglong id = s.lastInsertId().toLongLong();
            for (int k = 1; k <= 12; ++k) {
                l.addBindValue(id);
                l.addBindValue(k);
                l.addBindValue(QStringLiteral("Strato %1").arg(k));
                l.addBindValue(0.2 + 0.1 * k);
                // k from 1 to 12 gives patterns 3 to 14, different for each layer of a structure.
                l.addBindValue(2 + k % 18);
                l.exec();
            }
        }
        t.Conferma();
        pronto = true;
    }
    return QSqlDatabase::database(nome);
}

// Archive, window and first load are prepared before the loop, so only the moves are timed.
void BM_SpostamentoArchivioStrutture(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiDuemilaStrutture();
    StatoApplicazione s;
    ArchiviAperti aperti;
    LogicaStrutture f(db, ContestoArchivio{s, Comandi(), sbStatusBar(), Finestre(), aperti}, ImageListRetini(),
                      AvvisiDegliArchivi(), CondizioniProfilo{});
    f.Picture1_Resize(3, QSize(600, 300));
    f.Picture1_Resize(4, QSize(600, 300));
    f.Form_Load();
    int riga = 1;
    for (auto _ : stato) {
        // Rows count from 1 and wrap: 1 goes to 2, and 2000 goes to 2000 % 2000 + 1 = 1. The
        // record set must not be empty, since its count is the divisor.
        riga = riga % f.RecADO().RecordCount() + 1;
        f.SceltaRiga(riga);
        benchmark::DoNotOptimize(f.Picture1_4.constBits());
    }
    // Read from the window after the last move, these show how much data it really held: 2000
    // structures, and 12 layers in the one shown.
    stato.counters["strutture"] = f.RecADO().RecordCount();
    stato.counters["strati"] = f.Strati().NumeroStrati;
}
BENCHMARK(BM_SpostamentoArchivioStrutture)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(200));

} // namespace
