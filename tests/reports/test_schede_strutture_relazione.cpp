// The structure and bridge sheets inside the calculation report of a project
// file, written as PDF and read back page by page with poppler.
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "archives/DisegniStruttura.h"
#include "archives/Retini.h"
#include "core/DocumentoProgetto.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "platform/TestoNumeri.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/RelazioneCalcolo.h"
#include "support/contesto_progetto.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

class ProvaSchedeRelazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Disponibile(QStringLiteral("pdftotext")))
            GTEST_SKIP() << "poppler-utils missing";
        AmbienteNuovo();
        RegistraServizi();
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                                 prova::AperturaDelProgramma()),
                  EsitoApertura::Aperto);
        ASSERT_TRUE(cartella.isValid());
    }
    void TearDown() override { SchedeReport() = {}; }

    // The report built and written; the page (from 1) of each sheet's title.
    std::map<QString, int> stampa()
    {
        Costruisci(Impostazioni(), QString(), [] { GeneraStampa(Report(), QStringLiteral("Relazione di calcolo")); });
        pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
        EXPECT_TRUE(ScriviPdfReport(VSPrinter1(), pdf, QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("c")));
        std::map<QString, int> pagine;
        for (const RigaFlusso& r : Flusso())
            if (r.testo.contains(QLatin1String("di progetto Codice")))
                pagine[r.testo] = r.pagina + 1;
        return pagine;
    }
    QString pagina(int n) const
    {
        return Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                                    QString::number(n), pdf, QStringLiteral("-")})
            .simplified();
    }
    // Every page from the first to the last holds more than its page number.
    void nessunaPaginaVuota(int prima, int ultima) const
    {
        for (int n = prima; n <= ultima; ++n)
            EXPECT_FALSE(pagina(n).remove(QRegularExpression(QStringLiteral("[0-9\\s]"))).isEmpty()) << n;
    }
    // The type's sheet page shows its description, its layers and its U.
    void schedaStruttura(const std::map<QString, int>& pagine, int n) const
    {
        const Progetto& p = ProgettoCorrente();
        const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(n)];
        const auto i = pagine.find(QStringLiteral("Struttura edilizia di progetto Codice S%1").arg(n));
        ASSERT_NE(i, pagine.end()) << n;
        const QString testo = pagina(i->second);
        EXPECT_TRUE(testo.contains(t.descrizione.simplified())) << testo.toStdString();
        EXPECT_TRUE(testo.contains(FormatNumero(t.trasmittanza, QStringLiteral("##0.000")))) << n;
        for (int s = 1; s <= 12; ++s) {
            const DatiMateriale& m = t.Strati[size_t(s)].DatiMateriale;
            if (m.in_uso.startsWith(QLatin1Char('S'))) {
                EXPECT_TRUE(testo.contains(m.descrizione.simplified())) << n << " " << s;
            }
        }
    }
    QTemporaryDir cartella;
    QString pdf;
};

TEST_F(ProvaSchedeRelazione, FixtureProjectPrintsEachStructureTypeOnItsPage)
{
    const std::map<QString, int> pagine = stampa();
    ASSERT_EQ(pagine.size(), 2u);
    for (int n : {1, 2})
        schedaStruttura(pagine, n);
    nessunaPaginaVuota(pagine.begin()->second, pagine.rbegin()->second);
    EXPECT_TRUE(pagina(pagine.at(QStringLiteral("Struttura edilizia di progetto Codice S1")))
                    .contains(QStringLiteral("Strati componenti la struttura")));
}

TEST_F(ProvaSchedeRelazione, FourStructureTypesAndThreeBridgeTypes)
{
    Progetto& p = ProgettoCorrente();
    p.DatiGenerali.metodo_pt = 0;
    const char* strutture[] = {"Solaio di copertura", "Pavimento su vespaio"};
    for (int k = 0; k < 2; ++k) {
        StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(3 + k)];
        t = p.StruttureEdilizieTipo[1];
        t.descrizione = QString::fromUtf8(strutture[k]);
        t.Strati[1].DatiMateriale.descrizione = QStringLiteral("Massetto %1").arg(k);
    }
    const char* ponti[] = {"Balcone", "Pilastro"};
    for (int k = 0; k < 2; ++k) {
        PonteTermicoTipo& t = p.PontiTermiciTipo[size_t(2 + k)];
        t = p.PontiTermiciTipo[1];
        t.descrizione = QString::fromUtf8(ponti[k]);
        t.trasm_lin = 0.25f * float(k + 1);
    }
    const std::map<QString, int> pagine = stampa();
    ASSERT_EQ(pagine.size(), 7u);
    for (int n = 1; n <= 4; ++n)
        schedaStruttura(pagine, n);
    int ultima = 0;
    for (int n = 1; n <= 3; ++n) {
        const PonteTermicoTipo& t = p.PontiTermiciTipo[size_t(n)];
        const auto i = pagine.find(QStringLiteral("Ponte termico di progetto Codice P%1").arg(n));
        ASSERT_NE(i, pagine.end()) << n;
        const QString testo = pagina(i->second);
        EXPECT_TRUE(testo.contains(t.descrizione.simplified())) << testo.toStdString();
        EXPECT_TRUE(testo.contains(FormatNumero(t.trasm_lin, QStringLiteral("#,##0.000")) + QStringLiteral(" [W/m K]")))
            << testo.toStdString();
        ultima = std::max(ultima, i->second);
    }
    // The three bridges share a page, after the four structure pages.
    EXPECT_EQ(pagine.at(QStringLiteral("Ponte termico di progetto Codice P1")), ultima);
    // Each structure sheet on pages of its own, in slot order.
    for (int n = 1; n < 4; ++n)
        EXPECT_LT(pagine.at(QStringLiteral("Struttura edilizia di progetto Codice S%1").arg(n)),
                  pagine.at(QStringLiteral("Struttura edilizia di progetto Codice S%1").arg(n + 1)));
    const int prima = pagine.at(QStringLiteral("Struttura edilizia di progetto Codice S1"));
    EXPECT_LT(pagine.at(QStringLiteral("Struttura edilizia di progetto Codice S4")), ultima);
    nessunaPaginaVuota(prima, ultima);
}

// The project just opened, never shown in a window: each opaque type's
// "Schema" row holds the type's section, drawn for the report when a file
// takes it.
TEST_F(ProvaSchedeRelazione, TheSchemeOfAStructureTypeIsDrawnForTheReport)
{
    const Progetto& p = ProgettoCorrente();
    for (int n = 1; n <= MaxStruttureTipo; ++n)
        ASSERT_TRUE(p.SchemiStruttureTipo[size_t(n)].isEmpty()) << n;
    stampa();
    int schemi = 0;
    const auto& pagine = VSPrinter1().Pagine();
    for (size_t k = 0; k < pagine.size(); ++k)
        for (const OperazioneReport& etichetta : pagine[k].operazioni) {
            if (etichetta.tipo != OperazioneReport::Tipo::Testo || etichetta.testo != QLatin1String("Schema"))
                continue;
            ++schemi;
            // A picture on the row's right with the section's black outlines.
            bool disegnata = false;
            for (const OperazioneReport& o : pagine[k].operazioni) {
                if (o.tipo != OperazioneReport::Tipo::Immagine || o.immagine.isNull())
                    continue;
                if (o.rettangolo.left() <= etichetta.origine.x() || o.rettangolo.bottom() < etichetta.origine.y()
                    || o.rettangolo.top() > etichetta.origine.y() + 5760)
                    continue;
                // Drawn when a file takes it: the document holds no pixels of it.
                EXPECT_TRUE(o.immagine.DaDisegnare());
                int nere = 0;
                const QImage img = o.immagine.Immagine().convertToFormat(QImage::Format_RGB32);
                for (int y = 0; y < img.height(); y += 2)
                    for (int x = 0; x < img.width(); x += 2)
                        nere += qGray(img.pixel(x, y)) < 64;
                disegnata = disegnata || nere > 100;
            }
            EXPECT_TRUE(disegnata) << "page " << k + 1;
        }
    EXPECT_EQ(schemi, 1);
}

// The same section on several sheets is one picture: drawn (or decoded)
// once, the same QImage on every sheet, one image of the PDF file, one file
// of the web page; the picture is the one the section always was (its PNG
// read back), and a type with a layer far too thick for the section prints
// its section all the same.
TEST_F(ProvaSchedeRelazione, ASectionThatStandsOnManySheetsIsOnePicture)
{
    Progetto& p = ProgettoCorrente();
    const StrutturaEdiliziaTipo uno = p.StruttureEdilizieTipo[1];
    ASSERT_TRUE(p.SchemiStruttureTipo[1].isEmpty());
    for (int n : {3, 4, 5, 6, 7, 8}) {
        p.StruttureEdilizieTipo[size_t(n)] = uno;
        p.StruttureEdilizieTipo[size_t(n)].descrizione = QStringLiteral("Copia %1").arg(n);
    }
    // 3 and 4: the layers of 1; 5: a thinner first layer; 6 and 7: the same
    // picture of their own; 8: a first layer 2147483647 m thick, hatched.
    p.StruttureEdilizieTipo[5].Strati[1].spessore /= 2;
    QImage propria(40, 20, QImage::Format_RGB32);
    propria.fill(Qt::darkGray);
    p.SchemiStruttureTipo[6] = p.SchemiStruttureTipo[7] = BytesDaImmagine(propria, "PNG");
    p.StruttureEdilizieTipo[8].Strati[1].spessore = 2147483647.0f;
    p.StruttureEdilizieTipo[8].Strati[1].pattern = 5;

    SezioniRelazione sezioni{ImageListRetini()};
    const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[1];
    const QImage comePng = QImage::fromData(BytesDaImmagine(
        ImmagineSezioneStrutturaTipo(ImageListRetini(), t, StratiSezioneStampa(t), DimensioneSezioneTipo), "PNG"));
    EXPECT_EQ(sezioni.Sezione(p, 1).Immagine(), comePng);
    EXPECT_EQ(sezioni.Sezione(p, 3).cacheKey(), sezioni.Sezione(p, 1).cacheKey());
    EXPECT_NE(sezioni.Sezione(p, 5).cacheKey(), sezioni.Sezione(p, 1).cacheKey());
    EXPECT_EQ(sezioni.Sezione(p, 6).Immagine(), propria);
    EXPECT_EQ(sezioni.Sezione(p, 7).cacheKey(), sezioni.Sezione(p, 6).cacheKey());

    const std::map<QString, int> pagine = stampa();
    // The pictures of the "Schema" rows, each with the page it stands on.
    std::vector<qint64> schemi;
    const auto& fogli = VSPrinter1().Pagine();
    for (const PaginaReport& foglio : fogli)
        for (const OperazioneReport& etichetta : foglio.operazioni) {
            if (etichetta.tipo != OperazioneReport::Tipo::Testo || etichetta.testo != QLatin1String("Schema"))
                continue;
            for (const OperazioneReport& o : foglio.operazioni)
                if (o.tipo == OperazioneReport::Tipo::Immagine && o.rettangolo.left() > etichetta.origine.x()
                    && o.rettangolo.bottom() >= etichetta.origine.y()
                    && o.rettangolo.top() <= etichetta.origine.y() + 5760)
                    schemi.push_back(o.immagine.cacheKey());
        }
    ASSERT_EQ(schemi.size(), 7u);
    EXPECT_EQ(std::set<qint64>(schemi.begin(), schemi.end()).size(), 4u);

    // The PDF file holds each picture once, whatever the places it stands in.
    std::set<qint64> chiavi;
    int posti = 0, disegni = 0; // the plan is a drawing, drawn anew for each file
    for (const PaginaReport& foglio : fogli)
        for (const OperazioneReport& o : foglio.operazioni)
            if (o.tipo == OperazioneReport::Tipo::Immagine && !o.immagine.isNull()) {
                chiavi.insert(o.immagine.cacheKey());
                ++posti;
            } else if (o.tipo == OperazioneReport::Tipo::Disegno) {
                ++disegni;
            }
    const QStringList righe =
        Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::set<QString> oggetti;
    int immaginiPdf = 0;
    for (qsizetype i = 2; i < righe.size(); ++i) {
        const QStringList campi = righe[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (campi.size() < 12 || campi[2] == QLatin1String("smask"))
            continue;
        ++immaginiPdf;
        oggetti.insert(campi[10] + QLatin1Char(' ') + campi[11]);
    }
    EXPECT_EQ(immaginiPdf, posti);
    EXPECT_EQ(oggetti.size(), chiavi.size());

    // The web page: one file for each picture, shown wherever it stands.
    const QString htm = cartella.filePath(QStringLiteral("relazione.htm"));
    ASSERT_TRUE(ScriviHtmlAnteprima(VSPrinter1(), htm, {}));
    const QStringList file = QDir(cartella.path()).entryList({QStringLiteral("relazione_immagine*.bmp")});
    EXPECT_EQ(file.size(), qsizetype(chiavi.size()) + disegni);
    QFile pagina(htm);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(pagina.readAll()).count(QStringLiteral("<img src=\"relazione_immagine")),
              posti + disegni);
    // The RTF text holds the picture wherever it stands.
    EXPECT_EQ(QString::fromLatin1(RtfReport(VSPrinter1())).count(QStringLiteral("{\\pict")), posti + disegni);
    EXPECT_EQ(pagine.size(), 8u);
}
} // namespace CALDAVIA_ID_SORGENTE
