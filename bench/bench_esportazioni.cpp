// The CENED+ file at the model's full size: 100 thermal zones, 200 structure
// types (half opaque with 12 layers, half glazed), 500 dispersing structures
// and 500 bridges entered one by one. Every zone carries the whole catalogue
// and every structure, so the file grows with zones x (types + structures).
// "Radice" builds the document in memory; "Esportazione" is the whole
// command after the dialog: commit, calculation, document, file written.
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "exports/Cened.h"
#include "exports/Configurazione.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

// Refills the current project through the shared document, so a benchmark has to call it before it
// reads ProgettoCorrente(). The tables are filled from index 1 up to and including their Max
// constant, and element 0 is left alone.
void ProgettoCenedCompleto()
{
    NuovoProgetto(DocumentoCorrente());
    Progetto& p = ProgettoCorrente();
    p.DatiGenerali.categoria = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");
    p.DatiGenerali.DatiClimatici.comune = QStringLiteral("SAN DONATO MILANESE");
    p.DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("E");
    p.DatiGenerali.DatiClimatici.gradi_giorno = 2404;
    // Monthly temperatures and irradiation on the seven orientations: the
    // calculation refuses a climate without irradiation.
    for (int m = 1; m <= 12; ++m) {
        // A straight rise rather than a seasonal curve: -0.5 in month 1, 27 in month 12.
        p.DatiGenerali.DatiClimatici.temperature_esterne[size_t(m)] = 2.5f * float(m) - 3;
        // The values run from 6 (k = 1, m = 3) to 14 (k = 7, m = 2), so no month or orientation is
        // left at zero.
        for (int k = 1; k <= 7; ++k)
            p.DatiGenerali.DatiClimatici.irraggiamenti[size_t(m)][size_t(k)] = float(5 + k + m % 3);
    }
    p.DatiGenerali.metodo_pt = 0;
    for (int z = 1; z <= MaxZone; ++z) {
        ZonaTermica& zona = p.ZoneTermiche[size_t(z)];
        zona.in_uso = QStringLiteral("S");
        zona.Note = QStringLiteral("Zona %1").arg(z);
        zona.volume = 300;
        zona.superfice_utile = 100;
        zona.temperatura_interna = 20;
        zona.numero_ricambi_aria = 0.5f;
    }
    for (int t = 1; t <= MaxStruttureTipo; ++t) {
        StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[size_t(t)];
        tipo.in_uso = QStringLiteral("S");
        tipo.descrizione = QStringLiteral("Struttura %1").arg(t);
        tipo.categoria = QStringLiteral("Pareti");
        tipo.trasmittanza = 0.3f + 0.001f * float(t);
        // Odd types are opaque, even ones glazed. The layers and the window below are filled in
        // for both kinds.
        tipo.tipos = t % 2 ? QStringLiteral("O") : QStringLiteral("V");
        // Thickness and conductivity both grow with k, so each layer has the same ratio: 0.01k /
        // 0.04k = 0.25.
        for (int k = 1; k <= 12; ++k) {
            Strato& s = tipo.Strati[size_t(k)];
            s.spessore = 0.01f * float(k);
            s.DatiMateriale.in_uso = QStringLiteral("S");
            s.DatiMateriale.descrizione = TestoFisso(QStringLiteral("Materiale %1").arg(k), 100);
            s.DatiMateriale.conducibilita = 0.04f * float(k);
            s.DatiMateriale.densita = 1000;
        }
        tipo.Serramenti[1].area_vetro = 1.2f;
        tipo.Serramenti[1].area_telaio = 0.3f;
    }
    for (int s = 1; s <= MaxStrutture; ++s) {
        StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
        st.in_uso = QStringLiteral("S");
        // The remainder plus one stays within 1..MaxZone: with 100 zones, s = 99 gives zone 100
        // and s = 100 gives zone 1, five structures to a zone.
        st.zona_termica = int16_t(1 + s % MaxZone);
        // With 200 types and 100 zones, type and zone have the same parity, so a zone's structures
        // are all opaque or all glazed: zone 2 gets s = 1, 101, 201, 301, 401, hence types 2 and
        // 102 only. Changing either constant to an odd number breaks this pattern.
        st.struttura_tipo = int16_t(1 + s % MaxStruttureTipo);
        st.superficie = 10;
        st.esposizione = QStringLiteral("S ");
        st.adiacenza = AdiacenzaEsterno;
    }
    for (int b = 1; b <= MaxPonti; ++b) {
        PonteTermico& ponte = p.PontiTermiciDisperdenti[size_t(b)];
        ponte.in_uso = QStringLiteral("S");
        // 7 has no factor in common with 500, so the 500 bridges fall on 500 different structures:
        // b = 1 gives 8, b = 72 gives 5, b = 500 gives 1.
        ponte.struttura_edilizia = int16_t(1 + (b * 7) % MaxStrutture);
        ponte.ponte_tipo = 1;
        ponte.lunghezza = 3;
    }
    // The one bridge type that all the bridges above refer to by number; it can be filled after
    // them because they store only its index.
    p.PontiTermiciTipo[1].in_uso = QStringLiteral("S");
    p.PontiTermiciTipo[1].trasm_lin = 0.1f;
}

// Times the building of the XML text alone; the project is filled once per call, outside the timed
// loop.
void BM_CenedRadice(benchmark::State& stato)
{
    InizializzaVariabili(Stato());
    ProgettoCenedCompleto();
    ConfigurazioneEsportazioni c;
    c.NomeSoftware = QStringLiteral("Caldavia 6");
    qsizetype byte = 0;
    for (auto _ : stato) {
        // A new writer each time, so the text starts empty and its size doesn't add up over the
        // iterations. The size is copied out because the writer is gone when the loop ends.
        ScrittoreXml x;
        ScriviRadiceCened(ProgettoCorrente(), c, QStringLiteral("MILANO"), Stato().NomiMesi, x);
        byte = x.Testo().size();
        benchmark::DoNotOptimize(x.Testo().constData());
    }
    stato.counters["MB"] = double(byte) / 1e6;
}
// With no fixed iteration count the library may call the function several times while it looks for
// one, so the setup has to be repeatable.
BENCHMARK(BM_CenedRadice)->Unit(benchmark::kMillisecond);

void BM_CenedEsportazione(benchmark::State& stato)
{
    InizializzaVariabili(Stato());
    ProgettoCenedCompleto();
    AbilitaMenuProgetto(Comandi());
    // The folder and what is in it are deleted when this object goes out of scope, so the file's
    // size must be read before the function returns.
    QTemporaryDir cartella;
    QFile configurazione(cartella.filePath(NomeFileConfigurazione));
    configurazione.open(QIODevice::WriteOnly);
    configurazione.write("{\"NomeSoftware\": \"Caldavia 6\"}");
    // Closing flushes the buffered text, so the configuration is complete on disk before the first
    // export.
    configurazione.close();
    AmbienteEsportazioni ambiente;
    ambiente.cartellaDati = cartella.path();
    const QString percorso = cartella.filePath(QStringLiteral("cened.xml"));
    for (auto _ : stato) {
        // Each iteration exports to the same path, so the size read after the loop is that of one
        // file, not a sum.
        const EsitoEsportazioneRegionale esito =
            EsportaXMLCened({DocumentoCorrente(), Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(),
                             ambiente, ServiziCalcolo()},
                            percorso);
        if (!esito.scritto)
            stato.SkipWithError(esito.messaggio.toLocal8Bit().constData());
    }
    stato.counters["MB"] = double(QFileInfo(percorso).size()) / 1e6;
}
BENCHMARK(BM_CenedEsportazione)->Unit(benchmark::kMillisecond);

} // namespace
