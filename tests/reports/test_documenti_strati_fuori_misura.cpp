// Every document of a project prints whatever thickness its structure
// types' layers hold, as a file may hold it: a layer of 2147483647 m, or a
// total thickness of 1e-7 m beside layers of centimetres. Each document is
// built as the preview builds it and written as PDF, RTF and HTML, and every
// drawing and text of its pages stays on the page (the drawings of the
// layers, clipped to their pictures, cost what the pictures hold).
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "calc/Calcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "support/contesto_progetto.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <set>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// The documents of a project: the catalogue but the archives' cards and lists.
std::vector<VoceCatalogo> DocumentiDelProgetto()
{
    std::set<DocumentoCatalogo> archivi;
    for (const TipoArchivio& t : TipiArchivio())
        if (const std::optional<StampeArchivio> s = StampeDellArchivio(t.tag)) {
            archivi.insert(s->scheda);
            archivi.insert(s->elenco);
        }
    std::vector<VoceCatalogo> documenti;
    for (const VoceCatalogo& v : VociCatalogo())
        if (!archivi.count(v.documento))
            documenti.push_back(v);
    return documenti;
}

TEST(DocumentiStratiFuoriMisura, EveryDocumentPrintsAndStaysOnItsPages)
{
    struct Caso {
        const char* nome;
        std::function<void(StrutturaEdiliziaTipo&)> cambia;
    };
    const Caso casi[] = {
        {"a layer of 2147483647 m", [](StrutturaEdiliziaTipo& t) { t.Strati[2].spessore = 2147483647.0f; }},
        {"a total thickness of 1e-7 m", [](StrutturaEdiliziaTipo& t) { t.spessore_totale = 1e-7f; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AmbienteNuovo();
        RegistraServizi();
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        // The fixture's wall, changed, goes through its file as a designer's project does.
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                                 prova::AperturaDelProgramma()),
                  EsitoApertura::Aperto);
        StrutturaEdiliziaTipo& muro = ProgettoCorrente().StruttureEdilizieTipo[1];
        ASSERT_EQ(muro.tipos, QStringLiteral("O"));
        c.cambia(muro);
        const StrutturaEdiliziaTipo cambiato = muro;
        const QString progetto = cartella.filePath(QStringLiteral("strati.fvn"));
        ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), progetto, prova::SalvataggioDelProgramma()));
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), progetto, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
        const StrutturaEdiliziaTipo& letto = ProgettoCorrente().StruttureEdilizieTipo[1];
        ASSERT_FLOAT_EQ(letto.spessore_totale, cambiato.spessore_totale);
        ASSERT_FLOAT_EQ(letto.Strati[2].spessore, cambiato.Strati[2].spessore);
        esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());

        for (const VoceCatalogo& v : DocumentiDelProgetto()) {
            SCOPED_TRACE(v.nome.toStdString());
            const auto costruisci = [&] { Costruisci(Impostazioni(), v.nome, [&] { GeneraStampa(Report(), v.documento); }); };
            costruisci();
            const DocumentoReport& d = VSPrinter1();
            ASSERT_GE(d.NumeroPagine(), 1);
            const QRectF foglio(0, 0, d.PageWidth(), d.PageHeight());
            for (const PaginaReport& pagina : d.Pagine())
                for (const OperazioneReport& o : pagina.operazioni) {
                    if (o.tipo == OperazioneReport::Tipo::Testo) {
                        EXPECT_TRUE(foglio.contains(o.origine)) << o.testo.toStdString();
                    } else if (o.tipo == OperazioneReport::Tipo::Disegno) {
                        // Inside its area, pens included.
                        EXPECT_TRUE(o.disegno.area.adjusted(-10, -10, 10, 10)
                                        .contains(o.disegno.registrazione->boundingRect()));
                    }
                }
            const QString base = cartella.filePath(QStringLiteral("documento"));
            ASSERT_TRUE(ScriviPdfAnteprima(d, base + QStringLiteral(".pdf"), Impostazioni(), TitoloProgramma));
            ASSERT_TRUE(ScriviRtfAnteprima(d, base + QStringLiteral(".rtf"), costruisci));
            ASSERT_TRUE(ScriviHtmlAnteprima(d, base + QStringLiteral(".htm"), costruisci));
            for (const char* estensione : {".pdf", ".rtf", ".htm"})
                EXPECT_GT(QFileInfo(base + QString::fromLatin1(estensione)).size(), 0) << estensione;
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE
