/*
 * Drives the heat-loss window and the charts window as a user would, through the main menu, the
 * options, the mouse and the saving of a project. Most tests use a main window with a real project
 * loaded and look at the widgets, the status bar, the Copy button and the saved file. Others build
 * a window or its logic directly, to try limits that need no main window, and one runs the dump
 * program as a separate process. The document, the state, the settings and the commands are shared
 * by the whole process, so a test has to start from a renewed environment.
 */
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/FinestreRisultati.h"
#include "app/ui/MenuPrincipale.h"
#include "app/ui/frmMain.h"
#include "app/ui/frmOptions.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/Notifiche.h"
#include "platform/Colori.h"
#include "platform/Grafico.h"
#include "platform/GuardiaValore.h"
#include "platform/ui/CasellaImmagine.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/VistaGrafico.h"
#include "platform/ui/SchedeC1.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "results/FinestraDispersioni.h"
#include "results/ui/dispersioni.h"
#include "results/ui/frmGrafici.h"
#include "support/contratto_finestra.h"
#include "support/cornice_risultati.h"
#include "support/doppi_finestre.h"
#include "support/rotella_griglie.h"
#include "support/contesto_progetto.h"

#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const QString ProgettoCompleto = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");

// Tells the shared contract suite how to build this window and under which tag it is known. The
// suite is typed on such factories, so another child window can join by supplying the same two
// static functions.
struct FabbricaDispersioni {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::make_unique<dispersioni>(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(),
                                             sbStatusBar(), Finestre());
    }
    // Inside this function Tag::Dispersioni still finds the tag list, because a name followed by
    // "::" is looked up without considering functions.
    static QString Tag() { return Tag::Dispersioni; }
};
struct FabbricaGrafici {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::make_unique<frmGrafici>(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(),
                                            sbStatusBar(), Finestre());
    }
    static QString Tag() { return Tag::Grafici; }
};
} // namespace CALDAVIA_ID_SORGENTE

namespace caldavia::prova {
using FinestreRisultati = ::testing::Types<::CALDAVIA_ID_SORGENTE::FabbricaDispersioni, ::CALDAVIA_ID_SORGENTE::FabbricaGrafici>;
// Has to stand in the namespace that declares the contract suite, since the macro builds on names
// the suite defined there. That is why the factories are reached through a fully qualified path.
INSTANTIATE_TYPED_TEST_SUITE_P(Risultati, ContrattoFinestraFiglia, FinestreRisultati);
} // namespace caldavia::prova

namespace CALDAVIA_ID_SORGENTE {

// The main window with the two results windows registered, offscreen.
class FinestreNellaCornice : public prova::CorniceRisultati {
protected:
    void SetUp() override
    {
        // The base must come first: it provides the main window, which is the context of the
        // connection below. Tied to that context, the counter is no longer called once the window
        // is gone.
        CorniceRisultati::SetUp();
        QObject::connect(&AvvisiDelProgetto(), &AvvisiProgetto::risultatiCalcolati, principale.get(),
                         [this] { ++calcoli; });
    }

    // Pending events are delivered before returning, so activations and computations started by
    // the menu entry have taken effect when the test looks at the result.
    void Esegui(const char* voce)
    {
        principale->Esegui(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
    }
    bool Copia() const { return Comandi().Pulsante(QStringLiteral("Copy")).Abilitato(); }

    // Counts the announcements of computed results. It counts from the start of the test, so a
    // test that loads a project first sets it back to zero.
    int calcoli = 0;
};

QString Cella(const dispersioni& d, int r, int c) { return d.findChild<Griglia*>("Grid1_dispersioni")->Celle().TextMatrix(r, c); }

// The menu names do not match the windows: menu_fabbisogno opens the heat-loss results and
// menu_dispersioni opens the charts. The counter goes 1, 1, 2, 3: opening the results, asking for
// them again while active, opening the charts, and returning to the results.
TEST_F(FinestreNellaCornice, OgniAttivazioneCalcolaUnaVolta)
{
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), ProgettoCompleto, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // Whatever the loading of the project may have computed must not enter the counts that follow.
    calcoli = 0;
    Esegui("menu_fabbisogno");
    auto* d = Finestra<dispersioni>(Tag::Dispersioni);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Stato().DispersioniAperto);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dispersioni termiche e dimensionamento impianto"));
    EXPECT_EQ(calcoli, 1);
    EXPECT_EQ(Cella(*d, 0, 2), QStringLiteral("Locale 1"));

    // Asked again while it is the active window: nothing happens.
    Esegui("menu_fabbisogno");
    EXPECT_EQ(calcoli, 1);

    // The charts window computes at its activation and offers Copy while
    // it is active.
    Esegui("menu_dispersioni");
    auto* g = Finestra<frmGrafici>(Tag::Grafici);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Stato().GraficiAperto);
    EXPECT_EQ(calcoli, 2);
    EXPECT_TRUE(Copia());
    // Three quarters of the document area.
    const QWidget* area = principale->findChild<QMdiArea*>();
    // Two pixels of tolerance leave room for rounding when the three quarters are turned into a
    // whole window size.
    EXPECT_NEAR(g->width(), 0.75 * area->width(), 2);
    EXPECT_NEAR(g->height(), 0.75 * area->height(), 2);

    // Back to the results: computed again, Copy off.
    Esegui("menu_fabbisogno");
    EXPECT_EQ(calcoli, 3);
    EXPECT_FALSE(Copia());

    // Closing the project unloads both.
    ChiudiFinestreProgetto(DocumentoCorrente());
    // Comes between the closing and the search for the windows. The same order is kept in the
    // other tests that expect a window to be gone.
    Elimina();
    EXPECT_EQ(Finestra<dispersioni>(Tag::Dispersioni), nullptr);
    EXPECT_EQ(Finestra<frmGrafici>(Tag::Grafici), nullptr);
    EXPECT_FALSE(Stato().DispersioniAperto);
    EXPECT_FALSE(Stato().GraficiAperto);
}

// The unit is written into the titles when the grid is filled. Accepting the options therefore
// closes the results, and the next opening shows Qt in kcal/h where it had W.
TEST_F(FinestreNellaCornice, LeOpzioniChiudonoIRisultatiCheRiapronoNellaNuovaUnita)
{
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), ProgettoCompleto, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Esegui("menu_fabbisogno");
    ASSERT_NE(Finestra<dispersioni>(Tag::Dispersioni), nullptr);
    EXPECT_EQ(Cella(*Finestra<dispersioni>(Tag::Dispersioni), 1, 0), QStringLiteral("Qt [W]"));
    {
        // The dialog lives in its own block, so it is destroyed before the windows are looked for.
        frmOptions opzioni(principale.get());
        opzioni.Combo4->setCurrentIndex(opzioni.Combo4->findText(QStringLiteral("kcal/h")));
        opzioni.cmdOK->click();
    }
    Elimina();
    EXPECT_EQ(Impostazioni().u_misura_falvena, QStringLiteral("kcal/h"));
    EXPECT_EQ(Finestra<dispersioni>(Tag::Dispersioni), nullptr);
    EXPECT_FALSE(Stato().DispersioniAperto);

    Esegui("menu_fabbisogno");
    ASSERT_NE(Finestra<dispersioni>(Tag::Dispersioni), nullptr);
    EXPECT_EQ(Cella(*Finestra<dispersioni>(Tag::Dispersioni), 1, 0), QStringLiteral("Qt [kcal/h]"));
}

TEST_F(FinestreNellaCornice, UnProgettoVuotoNonHaGraficiELaCopiaPrendeQuelloMostrato)
{
    Esegui("menu_dispersioni");
    auto* g = Finestra<frmGrafici>(Tag::Grafici);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Grafici dispersioni"));
    // Even without data the three charts exist and carry a title saying that they cannot be drawn,
    // so code that looks them up by name still finds them.
    for (const char* nome : {"FWGraphPie1_falvena", "FWGraphBar1_falvena", "FWGraphBar6"}) {
        auto* vista = g->findChild<VistaGrafico*>(QString::fromLatin1(nome));
        ASSERT_NE(vista, nullptr) << nome;
        EXPECT_EQ(vista->chart()->title(), TitoloNonRappresentabile) << nome;
    }

    // Opening a project closes the charts; they open again on it.
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), ProgettoCompleto, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Elimina();
    EXPECT_EQ(Finestra<frmGrafici>(Tag::Grafici), nullptr);
    Esegui("menu_fabbisogno");
    Esegui("menu_dispersioni");
    g = Finestra<frmGrafici>(Tag::Grafici);
    ASSERT_NE(g, nullptr);
    auto* schede = g->findChild<SchedeC1*>(QStringLiteral("vsIndexTab_falvena"));
    ASSERT_NE(schede, nullptr);
    EXPECT_EQ(schede->TabCaption(0), QStringLiteral(" Dispersioni per trasmissione e ventilazione"));
    // Visibility is asked relative to the window, which gives the control's own state whether or
    // not the window itself is on screen.
    EXPECT_FALSE(g->findChild<SchedeC1*>(QStringLiteral("vsIndexTab1"))->isVisibleTo(g));
    // Moves from the pie to the bars, so that the copy below has to follow the page on show and
    // cannot succeed by taking the first chart.
    schede->setCurrTab(1);
    QCoreApplication::processEvents();

    // Must exist before the copy command runs, because the picture is read back from it.
    prova::AppuntiDoppi appunti;
    Esegui("mnuEditCopy");
    const QImage copiata = appunti.Immagine();
    ASSERT_FALSE(copiata.isNull());
    EXPECT_EQ(copiata, g->Immagine(QStringLiteral("FWGraphBar1_falvena")));
    // Guards the comparison above: if both charts gave the same picture, being equal to the bars
    // would not prove which one was copied.
    EXPECT_NE(copiata, g->Immagine(QStringLiteral("FWGraphPie1_falvena")));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Grafico copiato negli appunti"));
}

TEST_F(FinestreNellaCornice, SalvareConIGraficiApreLaFinestraEConservaTortaEBarre)
{
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), ProgettoCompleto, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // The save itself has to open the charts window, so the test is meaningful just when it starts
    // without one.
    ASSERT_FALSE(Stato().GraficiAperto);
    const QString percorso = FileTemporaneo(QStringLiteral("con_grafici.fvn"));
    // The last argument chooses the form: false writes the project file with its charts, true,
    // further down, writes plain XML to the path given by PercorsoXmlSemplice().
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma(), true, false));
    auto* g = Finestra<frmGrafici>(Tag::Grafici);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Stato().GraficiAperto);

    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(file.readAll());
    const int grafici = testo.indexOf(QStringLiteral("<Grafici>"));
    ASSERT_GE(grafici, 0);
    EXPECT_LT(testo.indexOf(QStringLiteral("<immagine ")), grafici);
    EXPECT_LT(grafici, testo.indexOf(QStringLiteral("<DatiClimatici>")));
    EXPECT_FALSE(testo.contains(QStringLiteral("FWGraphBar6")));
    // The first group is the element's name and the second its text, a bitmap in Base64 that is
    // decoded below. Names are gathered in file order, so the list also checks that the pie comes
    // before the bars.
    const QRegularExpression elemento(QStringLiteral("<(FWGraph\\w+)[^>]*>([^<]*)</"));
    QStringList nomi;
    for (auto m = elemento.globalMatch(testo); m.hasNext();) {
        const auto trovato = m.next();
        nomi << trovato.captured(1);
        const QImage immagine = QImage::fromData(QByteArray::fromBase64(trovato.captured(2).toLatin1()), "BMP");
        ASSERT_FALSE(immagine.isNull()) << trovato.captured(1).toStdString();
        // Pictured on the window background; the chart on show keeps the
        // button face.
        EXPECT_EQ(immagine.pixelColor(2, 2), ColoreDiSistema(5));
    }
    EXPECT_EQ(nomi, (QStringList{"FWGraphPie1_falvena", "FWGraphBar1_falvena"}));
    EXPECT_EQ(g->Immagine(QStringLiteral("FWGraphPie1_falvena")).pixelColor(2, 2), ColoreDiSistema(15));

    // A save that fails leaves the charts as they were.
    {
        // Collects the messages raised by the failed save, so that the test can require exactly
        // one.
        CatturaMessaggi cattura;
        EXPECT_FALSE(SalvaProgettoXML(DocumentoCorrente(), QStringLiteral("/cartella/che/non/esiste/x.fvn"),
                                      prova::SalvataggioDelProgramma(), true, false));
        EXPECT_EQ(cattura.messaggi.size(), 1u);
    }
    EXPECT_EQ(g->Immagine(QStringLiteral("FWGraphBar1_falvena")).pixelColor(2, 2), ColoreDiSistema(15));
    EXPECT_EQ(g->findChild<VistaGrafico*>(QStringLiteral("FWGraphPie1_falvena"))->chart()->title(),
              QStringLiteral("Dispersioni per trasmissione e ventilazione [%]"));

    // Plain XML: no section, no picture.
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma(), true, true));
    QFile xml(PercorsoXmlSemplice(percorso));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_FALSE(xml.readAll().contains("<Grafici"));
}

// The window gets a document, a state and settings of its own, so no project is needed and the
// shared ones are not involved.
TEST_F(FinestreNellaCornice, IlTastoDestroSulleImmaginiApreIlMenuDiCopia)
{
    QStringList menu;
    // Takes the place of the real popup and records the name of the menu asked for.
    Finestre().MostraMenuPopup = [&](const QString& nome) { menu << nome; };
    DocumentoProgetto documento;
    StatoApplicazione stato;
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    dispersioni d(documento, stato, impostazioni, ServiziCalcolo(), Comandi(), sbStatusBar(), Finestre());
    d.show();
    for (const char* nome : {"Picture1", "Picture2", "Picture3", "Picture4", "PicPrestazioneGlobale",
                             "PicCruscottoGlobale", "PicCruscottoRaffrescaemto"}) {
        auto* casella = d.findChild<CasellaImmagine*>(QString::fromLatin1(nome));
        ASSERT_NE(casella, nullptr) << nome;
        // The left button is tried on every picture too. Had it opened the menu as well, the list
        // would hold 14 names and not 7.
        QTest::mouseRelease(casella, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(casella, Qt::RightButton, {}, QPoint(3, 3));
    }
    EXPECT_EQ(menu, QStringList(7, QStringLiteral("mnuEditCopia")));
    EXPECT_FALSE(d.findChild<SchedeC1*>(QStringLiteral("vsIndexTab2"))->isVisibleTo(&d));
}

// Saves the project with its charts, opens that copy and saves it again, then compares the dumps
// of the two copies. Anything the first round trip loses or alters on reading shows up as a
// difference in the model.
TEST(StrumentoDump, UnFileConGraficiSiRiapreUguale)
{
    const QString uscita = FileTemporaneo(QStringLiteral("dump_grafici.fvn"));
    const QString ancora = FileTemporaneo(QStringLiteral("dump_grafici_2.fvn"));
    // Runs the dump program to its end, within 60 seconds, and returns what it printed. A bad exit
    // code is reported together with the program's error output.
    const auto esegui = [](const QStringList& argomenti) {
        QProcess p;
        p.start(QStringLiteral(CALDAVIA_DUMP), argomenti);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    };
    esegui({"project", ProgettoCompleto, "--save", uscita, "--variant", "charts"});
    esegui({"project", uscita, "--save", ancora, "--variant", "charts"});
    QFile file(uscita);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray testo = file.readAll();
    EXPECT_TRUE(testo.contains("<FWGraphPie1_falvena"));
    EXPECT_TRUE(testo.contains("<FWGraphBar1_falvena"));
    // The same model, the file's own name apart.
    QByteArray primo = esegui({"project", uscita});
    QByteArray secondo = esegui({"project", ancora});
    // The two dumps carry different file names, so each is replaced by the same letter before
    // comparing.
    primo.replace("dump_grafici.fvn", "X");
    secondo.replace("dump_grafici_2.fvn", "X");
    // Each save adds the time the project was open, down to the second: a
    // slow run of the second save may add one more.
    const QRegularExpression tempo(QStringLiteral("\"TempoImpiegato\": [0-9.e-]+"));
    const auto senzaTempo = [&](const QByteArray& b) {
        return QString::fromUtf8(b).replace(tempo, QStringLiteral("\"TempoImpiegato\": T")).toStdString();
    };
    EXPECT_EQ(senzaTempo(primo), senzaTempo(secondo));
}

// Pictures of every page of both windows, for a look: only when
// CALDAVIA_SCHERMATE names a folder.
// The wheel over every grid of the results, on every page of the losses
// and of the certification, every way, scrolls the grid or does nothing.
TEST_F(FinestreNellaCornice, LaRotellaSuOgniGrigliaLaScorreONonFaNulla)
{
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), ProgettoCompleto, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Esegui("menu_fabbisogno");
    auto* d = Finestra<dispersioni>(Tag::Dispersioni);
    ASSERT_NE(d, nullptr);
    prova::GiroRotella giro;
    prova::ProvaRotellaSulleSchede(*d, "dispersioni", giro);
    // The certification shares the window with the heat losses. Its pages are filled first, then
    // laid out by MostraPagine(), and finally the two tab controls swap places by hiding one and
    // showing the other.
    d->Logica().MostraRisultatiCertificazione(d->LarghezzaNote());
    d->MostraPagine();
    d->findChild<SchedeC1*>(QStringLiteral("vsIndexTab_dispersioni"))->hide();
    d->findChild<SchedeC1*>(QStringLiteral("vsIndexTab2"))->show();
    // The pages seen in the first round are forgotten before the second. The grid names are kept,
    // so the check below covers both rounds together.
    giro.schede.clear();
    prova::ProvaRotellaSulleSchede(*d, "certificazione", giro);
    // Makes sure that the tour really reached grids of both groups; a tour that met no grid would
    // otherwise pass without testing anything.
    for (const char* nome : {"Grid1_dispersioni", "GridU", "GridNote"})
        EXPECT_TRUE(giro.nomi.count(QString::fromLatin1(nome))) << nome;
}

TEST(Schermate, OgniPaginaDelleDueFinestre)
{
    const QString cartella = qEnvironmentVariable("CALDAVIA_SCHERMATE");
    // Without a folder there is nowhere to write, so the test is reported as skipped and not as
    // passed.
    if (cartella.isEmpty())
        GTEST_SKIP() << "CALDAVIA_SCHERMATE not set";
    prova::AmbienteNuovo();
    RegistraServiziCalcolo(Servizi());
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), ProgettoCompleto, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // Pending events are handled before the grab, so that a page just selected is laid out and
    // painted in the picture.
    const auto salva = [&](QWidget& w, const QString& nome) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png")));
    };
    // Every page of a tab control and of those nested in it, depth first.
    std::function<void(QWidget&, SchedeC1*, const QString&)> pagine = [&](QWidget& w, SchedeC1* s,
                                                                          const QString& nome) {
        // The number of pages is the number of parts in the caption, which separates the tabs with
        // "|".
        for (int n = 0; n < s->Caption().split(QLatin1Char('|')).size(); ++n) {
            s->setCurrTab(n);
            const QString pagina = nome + QLatin1Char('_') + QString::number(n);
            QList<SchedeC1*> interne;
            // findChildren() returns descendants at any depth. Climbing to the nearest enclosing
            // tab control keeps those directly inside this one; deeper ones are left to the
            // recursion and are not visited twice.
            for (SchedeC1* figlia : s->findChildren<SchedeC1*>())
                if (figlia->isVisible() && figlia->parentWidget() && figlia != s) {
                    QWidget* su = figlia->parentWidget();
                    while (su && !qobject_cast<SchedeC1*>(su))
                        su = su->parentWidget();
                    if (su == s)
                        interne << figlia;
                }
            // A page holding further tab controls is pictured through their pages instead of by
            // itself. Names grow with the depth: page 3 of a control X on page 2 of the
            // certification is certificazione_2_X_3.
            if (interne.isEmpty())
                salva(w, pagina);
            for (SchedeC1* i : interne)
                pagine(w, i, pagina + QLatin1Char('_') + i->objectName());
        }
    };

    dispersioni d(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar(), Finestre());
    d.show();
    QCoreApplication::processEvents();
    // Called by hand because no main window is there to activate this one.
    d.Form_Activate();
    pagine(d, d.findChild<SchedeC1*>(QStringLiteral("vsIndexTab_dispersioni")), QStringLiteral("dispersioni"));
    d.Logica().MostraRisultatiCertificazione(d.LarghezzaNote());
    d.Logica().MostraScambiZone();
    d.MostraPagine();
    d.findChild<SchedeC1*>(QStringLiteral("vsIndexTab_dispersioni"))->hide();
    d.findChild<SchedeC1*>(QStringLiteral("vsIndexTab2"))->show();
    pagine(d, d.findChild<SchedeC1*>(QStringLiteral("vsIndexTab2")), QStringLiteral("certificazione"));

    frmGrafici g(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar(), Finestre());
    g.resize(900, 560);
    g.show();
    g.Form_Activate();
    pagine(g, g.findChild<SchedeC1*>(QStringLiteral("vsIndexTab_falvena")), QStringLiteral("grafici"));
    for (int colore : {1, 0}) {
        g.MostraGrafici(colore);
        for (const QString& nome : GraficiRisultati::NomiCertificazione())
            EXPECT_TRUE(g.ImmagineGrafico(nome, std::nullopt)
                            .save(cartella + QStringLiteral("/serie%1_%2.png").arg(colore).arg(nome)));
    }
    for (const QString& nome : NomiImmaginiCertificazione())
        EXPECT_TRUE(d.Immagine(nome).save(cartella + QStringLiteral("/immagine_%1.png").arg(nome)));
}

TEST(FinestraDispersioni, CopiaSoloSullaPrestazioneEnergeticaDelleVerifiche)
{
    prova::AmbienteNuovo();
    // The two numbers are the current pages of vsIndexTab4 and vsIndexTab2, in that order, with -1
    // for no page. The pair decides: page 3 or page 2 alone is not enough.
    struct Caso {
        int tab4, tab2;
        bool copia;
    };
    // Prestazione energetica (3) of Verifiche (2) only; not the dashboard.
    const Caso casi[] = {{3, 2, true}, {4, 2, false}, {3, 1, false}, {0, 2, false}, {-1, -1, false}};
    LogicaDispersioni logica(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar());
    for (const Caso& c : casi) {
        // Each case starts once with the button off and once with it on. A function that only
        // switched it on, or only off, would fail one of the two.
        for (bool prima : {false, true}) {
            Comandi().Pulsante(QStringLiteral("Copy")).ImpostaAbilitato(prima);
            logica.AggiornaPulsanteCopia(c.tab4, c.tab2);
            EXPECT_EQ(Comandi().Pulsante(QStringLiteral("Copy")).Abilitato(), c.copia) << c.tab4 << ' ' << c.tab2;
        }
    }
}

TEST(FinestraDispersioni, LeGriglieMensiliNonSiModificanoADestraDeiTitoli)
{
    prova::AmbienteNuovo();
    LogicaDispersioni logica(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar());
    // The title column ends at 1700 inclusive: a press at 1700 says nothing, one at 1701 gives the
    // message.
    for (const auto& [x, messaggio] : {std::pair{1700.0, false}, {1701.0, true}, {0.0, false}, {9000.0, true}}) {
        sbStatusBar().ImpostaTesto(1, QString());
        logica.MouseDownGrigliaCertificazione(x);
        EXPECT_EQ(sbStatusBar().Testo(1), messaggio ? QStringLiteral("Griglia non editabile") : QString()) << x;
    }
    // Through the window: a press right of the titles on each of the four
    // grids, any button; none on the heat-loss grid.
    DocumentoProgetto documento;
    StatoApplicazione stato;
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    dispersioni d(documento, stato, impostazioni, ServiziCalcolo(), Comandi(), sbStatusBar(), Finestre());
    d.show();
    for (const char* nome : {"Grid1", "Grid2", "Grid3", "Grid4", "Grid1_dispersioni"}) {
        auto* g = d.findChild<Griglia*>(QString::fromLatin1(nome));
        ASSERT_NE(g, nullptr) << nome;
        sbStatusBar().ImpostaTesto(1, QString());
        // Five pixels from the right edge is well past the titles in column 0.
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, QPoint(g->viewport()->width() - 5, 5));
        const bool mensile = qstrcmp(nome, "Grid1_dispersioni") != 0;
        EXPECT_EQ(sbStatusBar().Testo(1), mensile ? QStringLiteral("Griglia non editabile") : QString()) << nome;
    }
}

TEST(FinestraGrafici, TreQuartiDellAreaInternaELaNotaDelleTemperature)
{
    prova::AmbienteNuovo();
    ServiziFinestre finestre;
    LogicaGrafici logica(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar(),
                         finestre);
    using Coppia = std::pair<double, double>;
    // With no way to learn the inner area, the design size of 10425 by 6330 is used. An area of
    // 8000 by 6000 gives three quarters, 6000 by 4500, and an empty area falls back to the design
    // size. Passing false keeps the design size even when the area is known.
    EXPECT_EQ(logica.Dimensioni(true), (Coppia{10425, 6330}));
    // Set after logica was built and still effective, so the logic has to refer to these services
    // and not keep a copy from its construction.
    finestre.AreaInternaPrincipale = [] { return Coppia{8000, 6000}; };
    EXPECT_EQ(logica.Dimensioni(true), (Coppia{6000, 4500}));
    EXPECT_EQ(logica.Dimensioni(false), (Coppia{10425, 6330}));
    finestre.AreaInternaPrincipale = [] { return Coppia{0, 0}; };
    EXPECT_EQ(logica.Dimensioni(true), (Coppia{10425, 6330}));
    // Without its window the logic keeps the design size.
    finestre.AreaInternaPrincipale = [] { return Coppia{8000, 6000}; };
    EXPECT_EQ(LogicaGrafici(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo()).Dimensioni(true), (Coppia{10425, 6330}));

    for (int pagina : {0, 1, 3, 4, 2}) {
        // Cleared for each page, so a note left by an earlier click cannot count for the next one.
        sbStatusBar().ImpostaTesto(1, QString());
        logica.Tab1Cliccata(pagina);
        EXPECT_EQ(sbStatusBar().Testo(1).startsWith(QStringLiteral("* Ai fini della verifica")), pagina == 2);
    }
}

// The elements of a section of a saved file, by name, each picture decoded.
std::vector<std::pair<QString, QImage>> Sezione(const QString& percorso, const QString& sezione)
{
    // An unreadable file gives the same empty result as a missing section. A caller that expects
    // nothing must therefore check separately that the file is there.
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString testo = QString::fromUtf8(file.readAll());
    const qsizetype inizio = testo.indexOf(QStringLiteral("<%1>").arg(sezione));
    const qsizetype fine = testo.indexOf(QStringLiteral("</%1>").arg(sezione));
    const QString contenuto = inizio >= 0 && fine > inizio ? testo.mid(inizio, fine - inizio) : QString();
    // The blank after the name means that an element needs attributes to match. The section's own
    // opening tag, which has none, is thereby left out of the list.
    const QRegularExpression elemento(QStringLiteral("<(\\w+) [^>]*>([^<]*)</"));
    std::vector<std::pair<QString, QImage>> elementi;
    for (auto m = elemento.globalMatch(contenuto); m.hasNext();) {
        const auto trovato = m.next();
        elementi.emplace_back(trovato.captured(1),
                              QImage::fromData(QByteArray::fromBase64(trovato.captured(2).toLatin1()), "BMP"));
    }
    return elementi;
}

QStringList Nomi(const std::vector<std::pair<QString, QImage>>& elementi)
{
    QStringList nomi;
    for (const auto& [nome, immagine] : elementi)
        nomi << nome;
    return nomi;
}

// Runs the save with the certification pictures switched on. The results have to be filled and the
// charts drawn before saving, because the expected names are taken from the charts that could be
// drawn.
TEST_F(FinestreNellaCornice, LaFormaDellEdizioneConCertificazione)
{
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), ProgettoCompleto, prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Elimina();
    Esegui("menu_fabbisogno");
    auto* d = Finestra<dispersioni>(Tag::Dispersioni);
    ASSERT_NE(d, nullptr);
    d->Logica().MostraRisultatiCertificazione(d->LarghezzaNote());
    d->MostraPagine();
    Esegui("menu_dispersioni");
    auto* g = Finestra<frmGrafici>(Tag::Grafici);
    ASSERT_NE(g, nullptr);
    g->MostraGrafici(1);
    // Replaces the shared hook that supplies the pictures for the file, passing true as its second
    // argument and leaving the choice between project file and plain XML to the save.
    Finestre().ImmaginiGraficiFile = [](bool xml) { return ImmaginiGraficiPerFile(xml, true); };

    QStringList disegnati;
    // Which charts can be drawn depends on the project, so the expected list is built at run time.
    // Those that cannot be drawn are expected to be absent from the file.
    for (const QString& nome : GraficiRisultati::NomiCertificazione())
        if (!g->Logica().Grafici.PerNome(nome)->NonRappresentabile())
            disegnati << nome;
    // An empty list would match a file without any chart, and the comparison below would then
    // prove nothing.
    ASSERT_FALSE(disegnati.isEmpty());
    const QStringList diagrammi{"PrestazioneRiscaldamento", "PrestazioneACS", "PrestazioneGlobale",
                                "CruscottoRiscaldamento",   "CruscottoACS",   "CruscottoRaffrescamento",
                                "CruscottoGlobale"};

    const QString percorso = FileTemporaneo(QStringLiteral("certificazione.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma(), true, false));
    const auto grafici = Sezione(percorso, QStringLiteral("Grafici"));
    EXPECT_EQ(Nomi(grafici), disegnati);
    const auto immagini = Sezione(percorso, QStringLiteral("Diagrammi"));
    EXPECT_EQ(Nomi(immagini), diagrammi);
    // All seven diagrams are expected at the size of Picture1, whichever picture box they come
    // from.
    for (const auto& [nome, immagine] : immagini)
        EXPECT_EQ(immagine.size(), d->Immagine(QStringLiteral("Picture1")).size()) << nome.toStdString();

    // Plain XML keeps the charts and leaves the results' pictures out.
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma(), true, true));
    const QString xml = PercorsoXmlSemplice(percorso);
    EXPECT_EQ(Nomi(Sezione(xml, QStringLiteral("Grafici"))), disegnati);
    EXPECT_TRUE(Sezione(xml, QStringLiteral("Diagrammi")).empty());
    QFile file(xml);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The section's name still occurs in the file although no picture was found under it. This
    // also confirms that the empty result above did not come from an unreadable file.
    EXPECT_TRUE(file.readAll().contains("Diagrammi"));
}

} // namespace CALDAVIA_ID_SORGENTE
