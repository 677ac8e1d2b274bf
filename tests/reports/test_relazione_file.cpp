// The calculation report of the fixture project file, built as the preview
// builds it and written as PDF, RTF and HTML; the files are read back with
// independent tools (poppler, unrtf).
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "calc/Calcolo.h"
#include "core/DocumentoProgetto.h"
#include "app/Servizi.h"
#include "core/BarraStato.h"
#include "dialogo_file_prova.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/ImmaginiRtf.h"
#include "core/FinestraFiglia.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "results/FinestraGrafici.h"
#include "support/contesto_progetto.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Checks the printed reports from end to end: a project is loaded, a document is built into the
// shared page printer, and the printer's pages are exported and read back from disk. The fixture
// loads the project and supplies the two callbacks the exports take, one that rebuilds the
// document and one that saves its pictures. Tests of the save commands script the file dialog and
// the message boxes first, because both are consulted while the export runs. Plain tests cover the
// naming helpers, and others run the dump program as a separate process, judging it by exit code,
// output text and files. Settings, project and printer are global, so a test changes them before
// it builds or exports.
const QString Relazione = QStringLiteral("Relazione di calcolo");

// GoogleTest creates a new fixture for each test, so each one gets its own folder and reads the
// project from disk again. That is what lets tests rename the project or blank its climate data in
// place.
class ProvaRelazioneFile : public ::testing::Test {
protected:
    // The environment is renewed before anything is registered or set, and the project is loaded
    // last, into the global document. A fatal failure here keeps the test body from running, so no
    // test works on a project that did not open.
    void SetUp() override
    {
        AmbienteNuovo();
        RegistraServizi();
        // Name and company end up in the PDF's Author field, which the PDF test expects as "Anna
        // Bianchi - Studio Po".
        Impostazioni().NomeUtente = QStringLiteral("Anna Bianchi");
        Impostazioni().SocietaUtente = QStringLiteral("Studio Po");
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                                 prova::AperturaDelProgramma()),
                  EsitoApertura::Aperto);
        ASSERT_TRUE(cartella.isValid());
    }
    // The program's settings: the report the services register reads them.
    static void rigenera() { Costruisci(Impostazioni(), QString(), [] { GeneraStampa(Report(), Relazione); }); }
    // Put together again at each call, so a project name or folder that a test sets just before an
    // export is the one the export sees.
    static ContestoSalvataggioReport contesto()
    {
        return {Impostazioni(), ProgettoCorrente().NomeProgetto, TitoloProgramma, sbStatusBar(), Finestre(), Stato(),
                ProgettoCorrente()};
    }
    // The pictures the preview writes beside an RTF file of the document
    // named, for the window in front of the program's frame.
    static ImmaginiRtf immaginiRtf(const QString& documento)
    {
        // The name is captured by value because the callback can outlive the parameter reference.
        // The front window is looked up when the callback runs, not when it is made, and without
        // one the tag passed on is empty.
        return [documento](const QString& base) {
            const FinestraFiglia* attiva = Cornice().FinestraAttiva();
            return SalvaImmaginiRtf(attiva ? attiva->Tag() : QString(), documento, base, DocumentoCorrente(),
                                    Impostazioni(), Stato(), ServiziCalcolo(), Report().archivi);
        };
    }
    // Only composes a path in the test's folder and creates nothing. "manca/r.pdf" therefore names
    // a file in a folder that does not exist, which is how the write failure is provoked.
    QString file(const char* nome) const { return cartella.filePath(QString::fromLatin1(nome)); }
    // Owns the folder and removes it with its contents when the fixture is destroyed.
    QTemporaryDir cartella;
};

// Returns the value of one line of pdfinfo's output, such as "12" from "Pages:   12". A field that
// is absent gives a null string, which compares equal to an empty one, so an absent title and a
// blank title look the same to the caller.
QString info(const QString& pdf, const char* campo)
{
    // Only blanks and tabs are skipped after the colon. Skipping any whitespace would cross the
    // line end when a value is empty and capture the following line instead. The multiline option
    // lets ^ and $ match at each line of the output.
    const QRegularExpression re(QStringLiteral("^%1:[ \\t]*(.*)$").arg(QLatin1String(campo)),
                                QRegularExpression::MultilineOption);
    return re.match(Esegui(QStringLiteral("pdfinfo"), {pdf})).captured(1);
}

// Text of a single page, counted from 1: first and last page are the same number. The layout
// option keeps lines where they stand on the page, so the footer comes out last, and the final "-"
// sends the text to standard output.
QString paginaPdf(const QString& pdf, int pagina)
{
    return Esegui(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                   QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

TEST_F(ProvaRelazioneFile, PdfCarriesFootersInformationAndFonts)
{
    if (!Disponibile(QStringLiteral("pdfinfo")) || !Disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    // The first page is to be numbered 5, so pages 1, 2 and 3 of the file must show 5, 6 and 7,
    // which is the 4 + p expected below.
    Impostazioni().StampaPaginaIniziale = 5;
    // A plan changed since it was read: the report leaves it changed.
    PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.SetFileStatus(2);
    // The second argument is the document name that becomes the PDF's Title; the rebuild further
    // down passes an empty one.
    Costruisci(Impostazioni(), Relazione, [] { GeneraStampa(Report(), Relazione); });
    const int pagine = VSPrinter1().NumeroPagine();
    ASSERT_GE(pagine, 8);
    const QString pdf = file("relazione.pdf");
    ASSERT_TRUE(ScriviPdfAnteprima(VSPrinter1(), pdf, Impostazioni(), TitoloProgramma));
    for (int p = 1; p <= 3; ++p) {
        QString testo = paginaPdf(pdf, p);
        // pdftotext closes a page with a form feed, which is no part of the footer. After
        // trimming, the last line left is the page number, itself trimmed because the layout
        // option pads it with blanks.
        testo.remove(QLatin1Char('\f'));
        const QStringList righe = testo.trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(righe.back().trimmed(), QString::number(4 + p)) << p;
    }
    EXPECT_TRUE(Esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QLatin1String("FABBISOGNO ENERGETICO")));
    EXPECT_EQ(info(pdf, "Creator"), QStringLiteral("Caldavia 6 6.19.0000"));
    EXPECT_EQ(info(pdf, "Author"), QStringLiteral("Anna Bianchi - Studio Po"));
    EXPECT_EQ(info(pdf, "Title"), Relazione);
    // The count pdfinfo reads from the file must equal the one the printer reported before
    // writing.
    EXPECT_EQ(info(pdf, "Pages"), QString::number(pagine));
    if (Disponibile(QStringLiteral("pdffonts"))) {
        EXPECT_TRUE(Esegui(QStringLiteral("pdffonts"), {pdf}).contains(QLatin1String("LiberationSans")));
    }
    // After the report: no progress left, the plan still changed.
    EXPECT_EQ(sbStatusBar().Testo(3), QString());
    EXPECT_EQ(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.FileStatus(), 2);

    // A rebuild starts with an empty name: the title goes.
    rigenera();
    const QString secondo = file("rigenerata.pdf");
    ASSERT_TRUE(ScriviPdfAnteprima(VSPrinter1(), secondo, Impostazioni(), TitoloProgramma));
    EXPECT_EQ(info(secondo, "Title"), QString());
    // The author comes from the user settings and not from the document name, so it survives the
    // rebuild that empties the title.
    EXPECT_EQ(info(secondo, "Author"), QStringLiteral("Anna Bianchi - Studio Po"));
}

TEST_F(ProvaRelazioneFile, RtfReadByAnIndependentReaderHoldsHeadingsAndCellsInOrder)
{
    if (!Disponibile(QStringLiteral("unrtf")))
        GTEST_SKIP() << "unrtf missing";
    const QString rtf = file("relazione.rtf");
    // No report is built beforehand in this test; the writer receives the rebuild callback and the
    // text checked below has to come from it.
    ASSERT_TRUE(ScriviRtfAnteprima(VSPrinter1(), rtf, rigenera));
    const QString testo = Esegui(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf});
    // Position of the last text found. Each search starts there, so a heading that occurs only
    // earlier in the file counts as missing, which is what checks the order.
    qsizetype da = 0;
    for (const char* atteso : {"PROGETTO", "Dati generali", "Progetto", "Casa Rossi", "Descrizione edificio",
                               "Volume lordo riscaldato", "450,5", "Generatore di energia termica", "Locale 1 - ",
                               "FABBISOGNO ENERGETICO", "Dispersione termica totale", "Totale", "Legenda",
                               "Dettaglio analitico dei risultati", "HT,ie [W/K]"}) {
        // The search is case sensitive: "Progetto" does not match the heading "PROGETTO", nor
        // "Totale" the end of "Dispersione termica totale".
        const qsizetype i = testo.indexOf(QString::fromLatin1(atteso), da);
        // A miss does not stop the test and leaves the position where it was, so the remaining
        // texts are still checked from the last good match.
        EXPECT_GE(i, 0) << atteso;
        if (i >= 0)
            da = i;
    }
}

TEST_F(ProvaRelazioneFile, HtmlPagesHaveANavigationBarWithWorkingLinks)
{
    const QString htm = file("relazione.htm");
    ASSERT_TRUE(ScriviHtmlAnteprima(VSPrinter1(), htm, rigenera));
    QFile f(htm);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // Read after the export, because the export is given a callback that can build the pages
    // again.
    const int n = VSPrinter1().NumeroPagine();
    EXPECT_TRUE(html.contains(QStringLiteral(" Pagina 2 di %1 ").arg(n)));
    // One marker for each page, so a page without its bar, or with two, changes the count.
    EXPECT_EQ(html.count(QLatin1String("<!-- navbar beg -->")), n);
    // Matches links within the document only, those whose target starts with "#". Each captured
    // target must also occur as a name attribute, otherwise the link would lead nowhere.
    const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    for (auto m = link.globalMatch(html); m.hasNext();) {
        const QString destinazione = m.next().captured(1);
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(destinazione))) << destinazione.toStdString();
    }
    EXPECT_TRUE(html.contains(QLatin1String("FABBISOGNO ENERGETICO")));
}

TEST_F(ProvaRelazioneFile, RtfAndHtmlCarryThePicturesOfThePdf)
{
    // The project's descriptive picture, its plan, and the picture and the
    // section of its first structure type.
    rigenera();
    int figurePdf = 0;
    for (const PaginaReport& pagina : VSPrinter1().Pagine())
        for (const OperazioneReport& o : pagina.operazioni)
            figurePdf += o.tipo == OperazioneReport::Tipo::Immagine || o.tipo == OperazioneReport::Tipo::Disegno;
    // The four figures are the reference for both exports below; if the fixture project gains or
    // loses a picture, the file names and counts further down change too.
    ASSERT_EQ(figurePdf, 4);

    // HTML: each picture a file beside the page, which the page shows.
    const QString htm = file("relazione.htm");
    ASSERT_TRUE(ScriviHtmlAnteprima(VSPrinter1(), htm, rigenera));
    QFile f(htm);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\" width=\"(\\d+)\" height=\"(\\d+)\""));
    QStringList sorgenti;
    for (auto m = img.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch x = m.next();
        sorgenti << x.captured(1);
        // The source is a bare file name, relative to the page, so it is resolved against the
        // folder the page was written to.
        const QImage immagine(cartella.filePath(x.captured(1)));
        // Fatal, since a null image has height 0 and the ratio below would be meaningless.
        ASSERT_FALSE(immagine.isNull()) << x.captured(1).toStdString();
        // Proportions are compared rather than sizes, as the page may show a picture scaled: 800
        // by 600 pixels shown at 400 by 300 gives 1.333 on both sides.
        EXPECT_NEAR(double(immagine.width()) / immagine.height(), x.captured(2).toDouble() / x.captured(3).toDouble(),
                    0.02);
    }
    // The names take the page's base name and a two-digit number from 01, in the order in which
    // the page shows the pictures.
    EXPECT_EQ(sorgenti, (QStringList{QStringLiteral("relazione_immagine01.bmp"),
                                     QStringLiteral("relazione_immagine02.bmp"),
                                     QStringLiteral("relazione_immagine03.bmp"),
                                     QStringLiteral("relazione_immagine04.bmp")}));

    // RTF: the pictures in the text, as an independent reader finds them.
    if (!Disponibile(QStringLiteral("unrtf")))
        GTEST_SKIP() << "unrtf missing";
    const QString rtf = file("relazione.rtf");
    ASSERT_TRUE(ScriviRtfAnteprima(VSPrinter1(), rtf, rigenera));
    // unrtf leaves the pictures it extracts in its working directory. A separate folder keeps them
    // apart from the exported files, so that the listing below holds nothing else.
    QTemporaryDir lettura;
    QProcess unrtf;
    unrtf.setWorkingDirectory(lettura.path());
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), rtf});
    // Waits up to a minute; false also covers a program that failed to start.
    ASSERT_TRUE(unrtf.waitForFinished(60000));
    const QString letto = QString::fromUtf8(unrtf.readAllStandardOutput());
    EXPECT_EQ(letto.count(QLatin1String("<img src=")), 4);
    // QDir sorts by name unless told otherwise, so index 1 is the second picture, the plan. The
    // size check that follows must stay fatal, as it guards that index.
    const QStringList estratte = QDir(lettura.path()).entryList({QStringLiteral("pict*.png")}, QDir::Files);
    ASSERT_EQ(estratte.size(), 4);
    // The plan at print resolution: 300 dots per inch over its width on the page.
    const QImage pianta(lettura.filePath(estratte[1]));
    // The printable width is 11906 - 1702 = 10204 twips, at 1440 to the inch. At 300 dots per inch
    // that is 2125 pixels in integer arithmetic, and the 2 subtracted allows for rounding, so 2123
    // is the least accepted.
    EXPECT_GE(pianta.width(), (11906 - 2 * 851) * 300 / 1440 - 2);
    // The image is searched from the caption onwards. With no image after it the right side is -1,
    // and with no caption both sides are -1, so either case fails.
    EXPECT_TRUE(letto.indexOf(QLatin1String("Planimetria")) < letto.indexOf(QLatin1String("<img src="), letto.indexOf(QLatin1String("Planimetria"))));
}

TEST_F(ProvaRelazioneFile, ExportsAskForTheFileAndReportAFailureOnce)
{
    DialogoFileProva dialogo;
    dialogo.InstallaDialogoFile();
    // Two dots on purpose: the proposed name stops at the first one, so "Casa.Rossi.fvn" gives
    // "Casa.pdf".
    ProgettoCorrente().NomeProgetto = QStringLiteral("Casa.Rossi.fvn");
    Costruisci(Impostazioni(), Relazione, [] { GeneraStampa(Report(), Relazione); });
    CatturaMessaggi cattura;
    // Cancelled: nothing written, nothing said, the folder kept.
    Impostazioni().SavePDFDir = QStringLiteral("/cartella/di/prima");
    // The answer is set before the export is called, because the dialog is asked in the middle of
    // it.
    dialogo.Annulla();
    SalvaPdf(VSPrinter1(), contesto());
    ASSERT_EQ(dialogo.richieste.size(), 1u);
    EXPECT_EQ(dialogo.richieste[0].nomeFile, QStringLiteral("Casa.pdf"));
    EXPECT_EQ(dialogo.richieste[0].titolo, QStringLiteral("Salva in formato PDF compatible Acrobat reader"));
    EXPECT_EQ(Impostazioni().SavePDFDir, QStringLiteral("/cartella/di/prima"));
    EXPECT_TRUE(cattura.messaggi.empty());

    // A folder that is not there: one message, the folder remembered, the
    // status text and pointer back.
    sbStatusBar().ImpostaTesto(1, QStringLiteral("Anteprima di stampa"));
    dialogo.Scegli(file("manca/r.pdf"));
    SalvaPdf(VSPrinter1(), contesto());
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("Errore nella scrittura del file PDF."));
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
    // The chosen folder is stored even though the write failed, unlike after a cancelled dialog.
    EXPECT_EQ(Impostazioni().SavePDFDir, file("manca"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Anteprima di stampa"));

    // RTF: No to the question writes nothing and keeps the folder.
    Impostazioni().SaveDOCDir = QStringLiteral("/prima");
    cattura.messaggi.clear();
    {
        // A catcher of its own for this block, with the scripted answer No; the question must
        // reach it exactly once.
        CatturaMessaggi no({RispostaMessaggio::No});
        dialogo.Scegli(file("r.rtf"));
        SalvaRTF(VSPrinter1(), contesto(), rigenera, immaginiRtf(Relazione));
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_TRUE(no.messaggi[0].testo.startsWith(QLatin1String("Attenzione! Il salvataggio della stampa")));
    }
    EXPECT_FALSE(QFile::exists(file("r.rtf")));
    EXPECT_EQ(Impostazioni().SaveDOCDir, QStringLiteral("/prima"));
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        dialogo.Scegli(file("r.rtf"));
        SalvaRTF(VSPrinter1(), contesto(), rigenera, immaginiRtf(Relazione));
        // The single message is the question itself: a successful export adds no other.
        EXPECT_EQ(si.messaggi.size(), 1u);
    }
    EXPECT_TRUE(QFile::exists(file("r.rtf")));
    // Only now does the folder change, to the directory of the file and without the file name.
    EXPECT_EQ(Impostazioni().SaveDOCDir, cartella.path());

    // An untitled project proposes the pattern.
    ProgettoCorrente().NomeProgetto = QStringLiteral("(senza nome)");
    dialogo.Annulla();
    SalvaHTM(VSPrinter1(), contesto(), rigenera);
    // Requests pile up over the whole test, so the last one belongs to this export. Cancelling is
    // enough, since the proposed name is fixed before the answer.
    EXPECT_EQ(dialogo.richieste.back().nomeFile, QStringLiteral("*.htm*"));
}

// The frame with one window in front, of the Tag given.
class CorniceConAttiva : public CorniceDocumenti {
public:
    // Registers itself as the program's frame, which is where the picture callback looks for the
    // front window. The window member is already constructed when the body runs. Since the
    // registered address is this object's own, the frame must not be copied or moved afterwards.
    explicit CorniceConAttiva(QString tag) : finestra_(std::move(tag)) { ImpostaCornice(this); }
    // Withdraws the registration so that no pointer to a destroyed frame remains. It sets null and
    // does not bring back a frame registered earlier.
    ~CorniceConAttiva() override { ImpostaCornice(nullptr); }
    // The window belongs to the frame, so the pointer is valid only as long as the frame lives.
    FinestraFiglia* FinestraAttiva() override { return &finestra_; }

private:
    class Finestra : public FinestraFiglia {
    public:
        explicit Finestra(QString tag) : tag_(std::move(tag)) {}
        QString Tag() const override { return tag_; }

    private:
        QString tag_;
    } finestra_;
};

TEST_F(ProvaRelazioneFile, RtfOfTheChartsWritesAPictureFileForEachChartThatCanBeDrawn)
{
    DialogoFileProva dialogo;
    dialogo.InstallaDialogoFile();
    // Serves as the rebuild callback in place of the fixture's, producing the charts document
    // instead of the calculation report.
    const auto grafici = [] { Costruisci(Impostazioni(), QString(), [] { GeneraStampa(Report(), QStringLiteral("Grafici")); }); };
    // The charts that can be drawn, in the order of the files.
    LogicaGrafici logica(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo());
    // The chart logic is driven here directly, apart from the export, to learn how many charts can
    // be drawn. The charts have to be shown before they are asked whether they can be represented.
    logica.Form_Activate();
    logica.Form_Deactivate();
    logica.MostraGrafici(1);
    int disegnabili = 0;
    for (const char* nome : {"FWGraphPie1", "FWGraphPie2", "FWGraphBar1", "FWGraphBar2", "FWGraphBar3", "FWGraphBar4",
                             "FWGraphBar5", "FWGraphBar10", "FWGraphBar12"})
        disegnabili += !logica.Grafici.PerNome(QString::fromLatin1(nome))->NonRappresentabile();
    // Guards against a test that passes on nothing: with no drawable chart the expected list would
    // be empty.
    ASSERT_GE(disegnabili, 5);

    const QString rtf = file("Relazione.rtf");
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        dialogo.Scegli(rtf);
        SalvaRTF(VSPrinter1(), contesto(), grafici, immaginiRtf(QStringLiteral("Grafici")));
        ASSERT_EQ(si.messaggi.size(), 1u);
        // The question says what the files hold.
        const QString domanda = si.messaggi[0].testo;
        // The text must not say that something is left out, and must name the first picture file,
        // because this export does write pictures.
        EXPECT_FALSE(domanda.contains(QLatin1String("non riporta"))) << domanda.toStdString();
        EXPECT_TRUE(domanda.contains(QLatin1String("Relazione_immagine01.bmp"))) << domanda.toStdString();
        EXPECT_TRUE(domanda.endsWith(QLatin1String("Si vuole procedere?")));
    }
    ASSERT_TRUE(QFile::exists(rtf));
    const QStringList immagini =
        QDir(cartella.path()).entryList({QStringLiteral("Relazione_immagine*")}, QDir::Files, QDir::Name);
    QStringList attese;
    // Numbers run without gaps over the drawable charts only: one that cannot be drawn uses up no
    // number. The base is the RTF file's name, "Relazione", not the document's name, "Grafici".
    for (int n = 1; n <= disegnabili; ++n)
        attese << QFileInfo(FileImmagine(QStringLiteral("Relazione"), n)).fileName();
    // Joined into one string so that a failure prints both lists whole.
    EXPECT_EQ(immagini.join(QLatin1Char(' ')).toStdString(), attese.join(QLatin1Char(' ')).toStdString());
    for (const QString& nome : immagini) {
        QImage immagine;
        // The format is named explicitly, so the content is read as BMP.
        EXPECT_TRUE(immagine.load(cartella.filePath(nome), "BMP")) << nome.toStdString();
        EXPECT_GT(immagine.width(), 100);
    }

    // Another document, or an archive window without charts in front: the RTF alone.
    for (const bool archivio : {false, true}) {
        // A new folder for each pass, so the listing at the end shows only what that pass wrote.
        QTemporaryDir altra;
        // Filled only in the archive pass and built in place by emplace, because the constructor
        // registers the object's own address. It is withdrawn at the end of the pass.
        std::optional<CorniceConAttiva> cornice;
        if (archivio)
            cornice.emplace(QStringLiteral("Materiali"));
        CatturaMessaggi si({RispostaMessaggio::Si});
        dialogo.Scegli(altra.filePath(QStringLiteral("r.rtf")));
        SalvaRTF(VSPrinter1(), contesto(), archivio ? grafici : rigenera,
                 immaginiRtf(archivio ? QStringLiteral("Grafici") : Relazione));
        EXPECT_EQ(si.messaggi.size(), 1u);
        EXPECT_EQ(QDir(altra.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.rtf")}) << archivio;
    }
}

TEST(NomiEsportazione, PdfAuthorIsTheDesignersNameAndCompany)
{
    AmbienteNuovo();
    struct Caso {
        const char* nome;
        const char* societa;
        const char* autore;
    };
    // The separator appears only between two parts that are not blank: name alone or company alone
    // stands without it, and parts made of a single space count as empty.
    for (const Caso& c : {Caso{"Anna Bianchi", "Studio Po", "Anna Bianchi - Studio Po"},
                          Caso{"Anna Bianchi", "", "Anna Bianchi"}, Caso{"", "Studio Po", "Studio Po"},
                          Caso{"", "", ""}, Caso{" ", " ", ""}}) {
        ImpostazioniUtente impostazioni;
        impostazioni.NomeUtente = QString::fromUtf8(c.nome);
        impostazioni.SocietaUtente = QString::fromUtf8(c.societa);
        EXPECT_EQ(AutorePdf(impostazioni), QString::fromUtf8(c.autore)) << c.nome << "|" << c.societa;
    }
}

TEST(NomiEsportazione, ProposedNamesAndPictureBase)
{
    struct Caso {
        const char* progetto;
        FormatoReport formato;
        const char* atteso;
    };
    // The project's extension is replaced, and a name without one simply gains the format's. The
    // unnamed project yields a pattern instead of a file name.
    for (const Caso& c : {Caso{"Casa.fvn", FormatoReport::Pdf, "Casa.pdf"},
                          Caso{"Casa.fvn", FormatoReport::Rtf, "Casa.rtf"},
                          Caso{"Casa.fvn", FormatoReport::Html, "Casa.htm"},
                          Caso{"Casa", FormatoReport::Pdf, "Casa.pdf"},
                          Caso{"(senza nome)", FormatoReport::Pdf, "*.pdf"},
                          Caso{"(senza nome)", FormatoReport::Rtf, "*.rtf"}})
        EXPECT_EQ(NomeFileProposto(QString::fromLatin1(c.progetto), c.formato), QString::fromLatin1(c.atteso));
    EXPECT_EQ(BaseImmaginiRtf(QStringLiteral("/a/Relazione.rtf")), QStringLiteral("/a/Relazione"));
    // Only the .rtf ending is taken off; with another extension the whole path stays as the base
    // of the picture names.
    EXPECT_EQ(BaseImmaginiRtf(QStringLiteral("/a/Relazione.doc")), QStringLiteral("/a/Relazione.doc"));
    EXPECT_EQ(CartellaScelta(QStringLiteral("/a/b/Relazione.pdf")), QStringLiteral("/a/b"));
    // The folder is the file's directory even when its name repeats in the path.
    EXPECT_EQ(CartellaScelta(QStringLiteral("/r/r.pdf/r.pdf")), QStringLiteral("/r/r.pdf"));
}

TEST(DumpRelazione, WritesTheReportOrSaysWhyNot)
{
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("r.pdf"));
    const QString rtf = cartella.filePath(QStringLiteral("r.rtf"));
    QFile cattivo(cartella.filePath(QStringLiteral("cattivo.fvn")));
    ASSERT_TRUE(cattivo.open(QIODevice::WriteOnly));
    cattivo.write("non un progetto");
    // Closed before the program is started, so that the text is flushed and the other process
    // reads the complete file.
    cattivo.close();
    struct Caso {
        QString progetto, pdf;
        int esito;
        const char* errore;
    };
    const QString completo = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
    // The good project runs first and leaves its PDF and RTF in the folder. The second case names
    // the same PDF path, so the failing cases are judged by exit code and error text and not by
    // the absence of files.
    for (const Caso& c : {Caso{completo, pdf, 0, ""}, Caso{cattivo.fileName(), pdf, 1, "Caldavia 6"},
                          Caso{completo, cartella.filePath(QStringLiteral("manca/r.pdf")), 1,
                               "Errore nella scrittura del file PDF."}}) {
        QProcess p;
        p.start(QStringLiteral(CALDAVIA_DUMP),
                {QStringLiteral("report"), c.progetto, c.pdf, QStringLiteral("--rtf"), rtf});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.esito) << c.progetto.toStdString();
        if (c.esito == 0) {
            EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QLatin1String("\"pages\"")));
            EXPECT_TRUE(QFile::exists(pdf) && QFile::exists(rtf));
        } else {
            EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(c.errore)));
        }
    }
}

// A project whose site lacks the irradiation: the calculation stops, the
// documents of its results are refused with its reason, the designer's
// declaration, which prints no result, is made.
TEST(DumpRelazione, TheDeclarationPrintsWhenTheCalculationCannotRun)
{
    QTemporaryDir cartella;
    const QString progetto = QStringLiteral(CALDAVIA_TEST_DATA "/projects/precedente.fvn");
    struct Caso {
        const char* documento;
        int esito;
    };
    for (const Caso& c : {Caso{"Dichiarazione di rispondenza (formato esteso)", 0}, Caso{"Relazione di calcolo", 1},
                          Caso{"Targa energetica", 1}}) {
        SCOPED_TRACE(c.documento);
        // The expected exit code goes into the name: the declaration writes d0.pdf, while both
        // refused documents aim at d1.pdf. The file made by the first case therefore cannot hide a
        // refused document that was written after all.
        const QString pdf = cartella.filePath(QStringLiteral("d%1.pdf").arg(c.esito));
        QProcess p;
        p.start(QStringLiteral(CALDAVIA_DUMP), {QStringLiteral("report"), progetto, pdf, QStringLiteral("--document"),
                                                QString::fromUtf8(c.documento)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.esito);
        // Checks both directions: the file must be there on success and must not be there on
        // refusal.
        EXPECT_EQ(QFile::exists(pdf), c.esito == 0);
        if (c.esito != 0) {
            EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QLatin1String("Calcolo non eseguito")));
        }
    }
}

// A site without monthly climate values: the report is the calculation's
// message, told also in a message box, instead of pages of zeros.
TEST_F(ProvaRelazioneFile, SenzaValoriMensiliLaRelazioneDiceCosaManca)
{
    // A reference into the loaded project, so the changes below act on the data the report is
    // built from.
    DatiClimatici& clima = ProgettoCorrente().DatiGenerali.DatiClimatici;
    clima.comune = QStringLiteral("Milano");
    clima.provincia = QStringLiteral("MI");
    clima.temperature_esterne.fill(0);
    for (auto& mese : clima.irraggiamenti)
        mese.fill(0);
    // Must be in place before the build, since the message box appears while the report is being
    // made.
    CatturaMessaggi m;
    Costruisci(Impostazioni(), Relazione, [] { GeneraStampa(Report(), Relazione); });
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_TRUE(m.messaggi[0].testo.contains(
        QStringLiteral("comune di Milano (MI) mancano le temperature medie mensili e le irradiazioni")));
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 1);
    // The page must hold exactly the text of the message box as a paragraph, not a variant of it.
    EXPECT_TRUE(Paragrafi().contains(m.messaggi[0].testo));
    // No row labelled "Progetto" means that the report's usual tables were not started.
    EXPECT_EQ(RigaCon(QStringLiteral("Progetto")), std::nullopt);
}

} // namespace CALDAVIA_ID_SORGENTE
