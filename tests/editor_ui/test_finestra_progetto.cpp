// The project window driven offscreen.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/DocumentoProgetto.h"
#include "support/contesto_progetto.h"
#include "support/contratto_finestra.h"
#include "support/porte_editor.h"
#include "support/ordine_tab.h"
#include "support/rotella_griglie.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "editor/ControlliProgetto.h"
#include "editor/PorteEditor.h"
#include "editor/ui/FinestraProgetto.h"
#include "editor/ui/PiantaProgetto.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/ComandiPiano.h"
#include "plan/Piano.h"
#include "plan/ui/CollegamentoPiano.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Rotella.h"
#include "platform/ui/SchedeC1.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <QQueue>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

struct FabbricaProgetto {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        static PorteEditorProva porte;
        return std::unique_ptr<FinestraFiglia>(CreaFinestraProgetto(DocumentoCorrente(), Stato(), Impostazioni(),
                                                                    Comandi(), sbStatusBar(), Finestre(),
                                                                    porte.Porte(), nullptr));
    }
    static QString Tag() { return caldavia::Tag::Progetto; }
};

QByteArray Modello() { return QJsonDocument(ModelloInJson(ProgettoCorrente())).toJson(QJsonDocument::Compact); }

// The window's picture, for a look, when CALDAVIA_SCHERMATE names a folder.
void Schermata(QWidget* w, const char* nome)
{
    const QByteArray cartella = qgetenv("CALDAVIA_SCHERMATE");
    if (cartella.isEmpty())
        return;
    QApplication::processEvents();
    QDir().mkpath(QString::fromLocal8Bit(cartella));
    w->grab().save(QString::fromLocal8Bit(cartella) + QLatin1Char('/') + QString::fromLatin1(nome) + ".png");
}

using Fabbriche = ::testing::Types<FabbricaProgetto>;
INSTANTIATE_TYPED_TEST_SUITE_P(Progetto, ContrattoFinestraFiglia, Fabbriche);

class FinestraProgettoProva : public ::testing::Test, public PorteEditorProva {
protected:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        AmbienteNuovo();
        // The plan's commands as the program registers them at start-up.
        menu.Registra();
        area = std::make_unique<QMdiArea>();
        area->resize(1300, 850);
    }
    void TearDown() override
    {
        menu.Scollega(motore);
        area.reset();
        AmbienteNuovo();
    }
    // The document the window shows: the test's own, or the program's for a
    // test that saves or opens the project through the project-file commands
    // (FinestraProgettoSuFile).
    DocumentoProgetto& Doc() { return *documento_; }
    Progetto& P() { return Doc().Aperto(); }
    // The window in the document area, shown.
    FinestraProgetto* Apri()
    {
        finestra = CreaFinestraProgetto(Doc(), Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre(), Porte(), area.get());
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        sotto = area->addSubWindow(finestra);
        sotto->setAttribute(Qt::WA_DeleteOnClose);
        // The Disegno menu runs on the window's plan commands, as the frame
        // registers them.
        motore = &finestra->Logica().Pianta().Disegno();
        menu.Collega(*motore);
        area->show();
        sotto->showMaximized();
        QApplication::processEvents();
        return finestra;
    }
    // Structure type 1, opaque, with one layer.
    void TipoOpacoPerFinestra()
    {
        StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[1];
        t.in_uso = QStringLiteral("S");
        t.tipos = QStringLiteral("O");
        t.Strati[1].spessore = 0.2f;
        t.Strati[1].posizione = 1;
        t.Strati[1].DatiMateriale.in_uso = QStringLiteral("S");
        t.Strati[1].DatiMateriale.conducibilita = 0.5f;
    }
    template <class W> W* Ctrl(const char* nome)
    {
        return qobject_cast<W*>(finestra->Widget(QString::fromLatin1(nome)));
    }

    DocumentoProgetto proprio_;
    DocumentoProgetto* documento_ = &proprio_;
    std::unique_ptr<QMdiArea> area;
    QPointer<FinestraProgetto> finestra;
    QPointer<QMdiSubWindow> sotto;
    // The Disegno menu of the program's registry, as the frame makes it, and
    // the plan commands of the window last opened, which it runs on.
    MenuPiano menu{Comandi()};
    ComandiPiano* motore = nullptr;
};

// A fixture F on the program's document.
template <class F> class SuFile : public F {
protected:
    SuFile() { this->documento_ = &DocumentoCorrente(); }
};
using FinestraProgettoSuFile = SuFile<FinestraProgettoProva>;

// The fixture's completo.fvn written into the folder as nome with the tree
// node it was saved on ("Zone termiche") replaced by the element given (none
// when empty); an empty path where the file could not be written.
QString CompletoConNodo(const QTemporaryDir& cartella, const QString& nome, const QByteArray& nodo)
{
    QFile completo(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"));
    if (!completo.open(QIODevice::ReadOnly))
        return {};
    QByteArray testo = completo.readAll();
    const QByteArray salvato = "<FormTreeViewNode>Zone termiche</FormTreeViewNode>";
    if (!testo.contains(salvato))
        return {};
    const QString percorso = cartella.filePath(nome);
    QFile scritto(percorso);
    if (!scritto.open(QIODevice::WriteOnly) || scritto.write(testo.replace(salvato, nodo)) < 0)
        return {};
    return percorso;
}

TEST_F(FinestraProgettoSuFile, IlProgettoCompletoRiempieOgniPaginaSenzaModificarlo)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    P().ProgettoModificato = false;
    Apri();
    EXPECT_FALSE(P().ProgettoModificato);
    const QByteArray prima = Modello();
    auto* descrizione = Ctrl<QLineEdit>("Text1(1)");
    ASSERT_NE(descrizione, nullptr);
    EXPECT_EQ(descrizione->text(), P().DatiGenerali.committente.trimmed());
    EXPECT_EQ(Ctrl<QComboBox>("Combo3")->currentIndex(), P().DatiGenerali.metodo_pt);
    EXPECT_GT(finestra->Albero()->topLevelItemCount(), 0);
    finestra->Logica().AggiornaProgetto();
    EXPECT_EQ(Modello(), prima);
    EXPECT_FALSE(P().ProgettoModificato);
    Schermata(finestra, "generale");
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciZoneTermiche"));
    Schermata(finestra, "locali");
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
    EXPECT_FALSE(P().ProgettoModificato);
    ASSERT_EQ(P().StruttureEdilizieTipo[1].in_uso, QStringLiteral("S"));
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    EXPECT_EQ(finestra->StrutturaSelezionata(), 1);
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 1);
    EXPECT_EQ(finestra->DidascaliaPagina(QStringLiteral("C1Tab1(0)")), QStringLiteral("Scheda"));
    Schermata(finestra, "struttura");
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab2"), 2);
    Schermata(finestra, "sezione");
    // The card and its section show S1 with the U the file keeps (0,350,
    // which its layers would not give), as the list does, and change nothing.
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(46)")->text(), QStringLiteral("0,350"));
    EXPECT_FALSE(Ctrl<QLabel>("Picture6")->pixmap().isNull());
    EXPECT_FALSE(P().ProgettoModificato);
    // The thermal resistance is the layers' result: it shows, it takes no typing.
    auto* resistenza = Ctrl<QLineEdit>("Text1(49)");
    ASSERT_NE(resistenza, nullptr);
    const QString mostrata = resistenza->text();
    resistenza->setFocus();
    QTest::keyClicks(resistenza, QStringLiteral("9"));
    EXPECT_TRUE(resistenza->isReadOnly());
    EXPECT_EQ(resistenza->text(), mostrata);
    EXPECT_FALSE(P().ProgettoModificato);
}

// The drawing menu shows only while the plan is on show: the Edit commands
// take its presence to mean the plan, so a refresh on another page must not
// bring it up.
TEST_F(FinestraProgettoSuFile, IlMenuDisegnoSoloConLaPiantaInVista)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    auto disegno = [] { return Comandi().Voce(QStringLiteral("mnuDisegno")).Visibile(); };
    EXPECT_FALSE(finestra->Logica().Pianta().PiantaMostrata());
    EXPECT_FALSE(disegno());
    finestra->Logica().AggiornaProgetto();
    EXPECT_FALSE(disegno());
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
    EXPECT_TRUE(finestra->Logica().Pianta().PiantaMostrata());
    EXPECT_TRUE(disegno());
    finestra->Logica().AggiornaProgetto();
    EXPECT_TRUE(disegno());
    finestra->Logica().ClickScheda(QStringLiteral("vsIndexTab1"), 0);
    EXPECT_FALSE(disegno());
}

// With the plan on show every drawing command of the Disegno menu and the
// drawing buttons can be used, on the window's own plan commands.
TEST_F(FinestraProgettoSuFile, ConLaPiantaInVistaIComandiDelDisegnoSonoAttivi)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    menu.Registra();
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
    // The plan's import and export and its layer views are commands of their own.
    const QStringList altrui = {QStringLiteral("mnuDisPlanimetria"), QStringLiteral("mnuEditOnlyStru"),
                                QStringLiteral("mnuDisegnoPiani")};
    auto sotto = [](QString nome, const QString& padre) {
        while (!nome.isEmpty() && nome != padre)
            nome = Comandi().TrovaVoce(nome)->Padre();
        return !nome.isEmpty();
    };
    int voci = 0;
    for (const VoceMenu& v : Comandi().Voci()) {
        if (!sotto(v.Nome(), QStringLiteral("mnuDisegno")) || v.Separatore()
            || std::any_of(altrui.begin(), altrui.end(), [&](const QString& a) { return sotto(v.Nome(), a); }))
            continue;
        ++voci;
        EXPECT_TRUE(v.Attiva()) << v.Nome().toStdString();
    }
    EXPECT_GT(voci, 40);
    for (const char* chiave : {"Pan", "Zprevious", "Zwindow", "Zlimits", "Zextents", "Zin", "Zout"})
        EXPECT_TRUE(Comandi().Pulsante(QLatin1String(chiave)).Attivo()) << chiave;
}

// On the plan page the Importa entries of the File and Disegno menus can be used.
TEST_F(FinestraProgettoSuFile, ConLaPiantaInVistaSiPuoImportare)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
    ASSERT_TRUE(finestra->Logica().Pianta().PiantaMostrata());
    for (const char* voce : {"mnuImportaDXF", "mnuDisImportaDXF", "mnuImportaImmagine", "mnuDisImportaImmagine"})
        EXPECT_TRUE(Comandi().Voce(QLatin1String(voce)).Attiva()) << voce;
}

// A designer draws on the plan page with the mouse: the North line beside, a
// thermal zone 10 x 10 at height 3, two walls along its edges snapped to its
// corners, a room inside it; the records follow, and saved and reopened the
// structures and the zone still name their own entities.
TEST_F(FinestraProgettoSuFile, UnaZonaDueMuriEUnLocaleDisegnatiColMouse)
{
    TipoOpacoPerFinestra();
    P().StruttureEdilizieTipo[1].descrizione = QStringLiteral("Muro");
    Apri();
    menu.Registra();
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
    QApplication::processEvents();
    DrawkelWidget* vista = finestra->Pianta()->Vista();
    ASSERT_NE(vista, nullptr);
    DrawkelControllo& c = vista->Controllo();
    c.ZoomWindow(-2, -2, 14, 14);
    QQueue<QString> altezze;
    dialoghi_.inboxs = [&](RichiestaInboxs&) { return altezze.isEmpty() ? QString() : altezze.dequeue(); };
    Finestre().MostraRicerca = [](const QString&, const RigheRicerca& righe) { return righe.empty() ? 0 : 1; };
    // A press and release at the pixel of a drawing point, through the widget.
    auto clic = [&](double x, double y, Qt::MouseButton pulsante = Qt::LeftButton) {
        const QPoint pixel = vista->contentsRect().topLeft() + QPoint(c.CoordXtoPixel(x), c.CoordYtoPixel(y));
        QTest::mouseMove(vista, pixel);
        QTest::mouseClick(vista, pulsante, Qt::NoModifier, pixel);
    };
    auto contorno = [&](const QString& comando, const QString& altezza,
                        std::initializer_list<std::pair<double, double>> punti) {
        altezze.enqueue(altezza);
        ASSERT_TRUE(Comandi().Esegui(comando));
        for (const auto& [x, y] : punti)
            clic(x, y);
        clic(punti.begin()->first, punti.begin()->second, Qt::RightButton);
    };
    CatturaMessaggi cattura;

    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuEditDisegnoDefinisciNordSud")));
    clic(12, 0);
    clic(12, 10);
    contorno(QStringLiteral("mnuEditDisegnoDefinisciZonaTermica"), QStringLiteral("3"),
             {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuDisegnoSnapFine")));
    for (const auto& [x1, y1, x2, y2] : {std::array<double, 4>{0, 0, 10, 0}, std::array<double, 4>{10, 0, 10, 10}}) {
        altezze.enqueue(QStringLiteral("3"));
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuEditDisegnoDefinisciStruttura")));
        clic(x1, y1);
        clic(x2, y2);
    }
    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuDisegnoSnapNessuno")));
    contorno(QStringLiteral("mnuEditDisegnoDefinisciLocale"), QStringLiteral("2,7"), {{1, 1}, {6, 1}, {6, 5}, {1, 5}});
    EXPECT_TRUE(cattura.messaggi.empty());
    EXPECT_TRUE(finestra->Logica().Pianta().Disegno().S.Inattivo());
    Schermata(finestra, "pianta_disegnata");

    // The pixel grid puts the clicked corners within a few centimetres.
    const ZonaTermica& z = P().ZoneTermiche[1];
    ASSERT_TRUE(InUso(z.in_uso));
    EXPECT_NEAR(z.superfice_utile, 100, 2);
    EXPECT_NEAR(z.volume, 300, 6);
    const Locale& l = P().Locali[1];
    ASSERT_TRUE(InUso(l.in_uso));
    EXPECT_NEAR(l.area_pavimento, 20, 1);
    EXPECT_NEAR(l.volume, 54, 3);
    // The walls snapped to the zone's corners: exactly 10 long, facing South and East.
    const auto& s = P().StruttureDisperdenti;
    ASSERT_TRUE(InUso(s[1].in_uso) && InUso(s[2].in_uso));
    EXPECT_FALSE(InUso(s[3].in_uso));
    EXPECT_NEAR(s[1].superficie, 30, 0.3);
    EXPECT_EQ(s[1].esposizione, QStringLiteral("S "));
    EXPECT_EQ(s[2].esposizione, QStringLiteral("E "));
    EXPECT_EQ(s[1].zona_termica, 1);
    EXPECT_EQ(s[2].zona_termica, 1);
    EXPECT_EQ(finestra->Logica().Griglia(QStringLiteral("VSGrid1(0)"))->TextMatrix(1, 1), FormatNumero(20, QStringLiteral("#0.0")));

    // Every link names the entity on its own layer; so after a save and a reopening.
    auto collegamenti = [](const Progetto& p) {
        const Drawkel& d = p.Piano->Drawkel1;
        auto strato = [&](int32_t n) {
            return n >= 1 && n <= d.Entities.Count() ? d.Entities.Item(n)->LayerName() : QString();
        };
        return QStringList{strato(p.ZoneTermiche[1].numeroEnt), strato(p.StruttureDisperdenti[1].NumeroEntita),
                           strato(p.StruttureDisperdenti[2].NumeroEntita)};
    };
    const QStringList attesi = {QStringLiteral("ZONE"), QStringLiteral("STRUTTUR"), QStringLiteral("STRUTTUR")};
    EXPECT_EQ(collegamenti(P()), attesi);
    EXPECT_EQ(P().Locali[1].numeroEntPianta > 0 ? P().Piano->Drawkel1.Entities.Item(P().Locali[1].numeroEntPianta)->LayerName()
                                          : QString(),
              QStringLiteral("LOCALI"));
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("disegnato.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(Doc(), percorso, prova::SalvataggioDelProgramma()));
    sotto->close();
    QApplication::processEvents();
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    EXPECT_EQ(collegamenti(P()), attesi);
    EXPECT_NEAR(P().ZoneTermiche[1].volume, z.volume, 1e-3);
    EXPECT_EQ(P().StruttureDisperdenti[2].esposizione, QStringLiteral("E "));
}

// Leaving the plan by any way (the tree, the pages above it) takes the
// drawing menu, the plan entry of the File menu and the drawing buttons away.
TEST_F(FinestraProgettoSuFile, LasciataLaPiantaIlMenuDisegnoSparisce)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    LogicaProgetto& l = finestra->Logica();
    auto inVista = [] {
        return Comandi().Voce(QStringLiteral("mnuDisegno")).Visibile()
               || Comandi().Voce(QStringLiteral("mnuDisegno")).Abilitata()
               || Comandi().Voce(QStringLiteral("mnuPlanimetria")).Abilitata()
               || Comandi().Pulsante(QStringLiteral("Zin")).Abilitato();
    };
    const std::function<void()> uscite[] = {
        [&] { l.TreeView1_NodeClick(QStringLiteral("Dati Generali")); },
        [&] { l.TreeView1_NodeClick(QStringLiteral("ImpiantoTermico")); },
        [&] { l.TreeView1_NodeClick(QStringLiteral("EdificioLocalità")); },
        [&] { l.ClickScheda(QStringLiteral("vsIndexTab2"), 0); },
        [&] { l.ClickScheda(QStringLiteral("vsIndexTab1"), 3); },
    };
    for (size_t i = 0; i < std::size(uscite); ++i) {
        SCOPED_TRACE(i);
        l.TreeView1_NodeClick(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
        ASSERT_TRUE(l.Pianta().PiantaMostrata());
        EXPECT_TRUE(inVista());
        sbStatusBar().ImpostaTesto(2, QStringLiteral("x: 1,00  y: 2,00"));
        uscite[i]();
        EXPECT_FALSE(l.Pianta().PiantaMostrata());
        EXPECT_FALSE(inVista());
        // The pointer's coordinates leave with the plan.
        EXPECT_EQ(sbStatusBar().Testo(2), QString());
    }
}

TEST_F(FinestraProgettoProva, UnClicSullAlberoApreLaPaginaDelNodo)
{
    Apri();
    QTreeWidget* albero = finestra->Albero();
    const QList<QTreeWidgetItem*> voci =
        albero->findItems(QStringLiteral("Venti"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(voci.size(), 1);
    albero->scrollToItem(voci[0]);
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualItemRect(voci[0]).center());
    EXPECT_EQ(finestra->PaginaCorrente(QStringLiteral("vsIndexTab1")), 1);
    EXPECT_EQ(finestra->PaginaCorrente(QStringLiteral("vsIndexTab4")), 2);
    EXPECT_EQ(finestra->ChiaveNodoSelezionato(), QStringLiteral("EdificioLocalitàVenti"));
    EXPECT_EQ(Ctrl<QTabBar>("vsIndexTab1")->currentIndex(), 1);
    Schermata(finestra, "albero");
}

TEST_F(FinestraProgettoProva, LaPaginaPrincipaleCliccataDiventaIlNodoCorrente)
{
    Apri();
    QTabBar* barra = Ctrl<QTabBar>("vsIndexTab1");
    int visibili = 0;
    for (int i = 0; i < barra->count(); ++i)
        visibili += barra->isTabVisible(i);
    ASSERT_EQ(visibili, 4);
    EXPECT_EQ(barra->tabText(3), QStringLiteral("Strutture di progetto"));
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());
    EXPECT_EQ(finestra->Logica().NodoCorrente, QStringLiteral("StruttureGenerali"));
    EXPECT_EQ(finestra->PaginaCorrente(QStringLiteral("vsIndexTab1")), 3);
}

TEST_F(FinestraProgettoProva, UnaCasellaDigitataSegnaModificatoESiMemorizzaAllUscita)
{
    Apri();
    auto* volume = Ctrl<QLineEdit>("Text1(5)");
    ASSERT_NE(volume, nullptr);
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDati Generali"));
    QApplication::processEvents();
    volume->setFocus();
    volume->selectAll();
    QTest::keyClicks(volume, QStringLiteral("250.5"));
    EXPECT_TRUE(P().ProgettoModificato);
    // The point is the decimal separator.
    EXPECT_EQ(volume->text(), QStringLiteral("250,5"));
    finestra->Logica().ConfermaInput();
    EXPECT_FLOAT_EQ(P().DatiGenerali.volume, 250.5f);
    EXPECT_EQ(volume->text(), QStringLiteral("250,5"));
}

// A number box emptied and left with Tab shows what the model then holds,
// the 0 the empty text reads, and the saved file holds the same.
TEST_F(FinestraProgettoSuFile, UnaCasellaSvuotataMostraEMemorizzaIlValoreDelModello)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    ASSERT_NE(P().DatiGenerali.volume, 0.0f);
    ASSERT_NE(P().DatiGenerali.area_pavi, 0.0f);
    Apri();
    area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
    struct Caso {
        const char* nodo;
        const char* casella;
        const char* mostrato;
        std::function<float(const Progetto&)> campo;
        float atteso;
    };
    const Caso casi[] = {
        {"EdificioDati Generali", "Text1(5)", "0,0", [](const Progetto& p) { return p.DatiGenerali.volume; }, 0.0f},
        {"EdificioDati Generali", "Text1(15)", "0,0", [](const Progetto& p) { return p.DatiGenerali.area_pavi; },
         0.0f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.casella);
        finestra->Logica().AttivaNodo(QString::fromLatin1(c.nodo));
        QApplication::processEvents();
        auto* casella = Ctrl<QLineEdit>(c.casella);
        ASSERT_NE(casella, nullptr);
        ASSERT_TRUE(casella->isVisible() && casella->isEnabled());
        casella->setFocus();
        QTRY_VERIFY(casella->hasFocus());
        casella->selectAll();
        QTest::keyClick(casella, Qt::Key_Backspace);
        EXPECT_TRUE(casella->text().isEmpty());
        QTest::keyClick(casella, Qt::Key_Tab);
        QTRY_VERIFY(!casella->hasFocus());
        EXPECT_EQ(casella->text(), QString::fromLatin1(c.mostrato));
        EXPECT_FLOAT_EQ(c.campo(P()), c.atteso);
    }
    Schermata(finestra, "casella_svuotata");

    const QString percorso = FileTemporaneo(QStringLiteral("casella_svuotata.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(Doc(), percorso, prova::SalvataggioDelProgramma()));
    ASSERT_EQ(CaricaProgetto(Doc(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    for (const Caso& c : casi)
        EXPECT_FLOAT_EQ(c.campo(P()), c.atteso) << c.casella;
}

TEST_F(FinestraProgettoProva, EscAnnullaIComandiDellaPianta)
{
    Apri();
    StatoComandiPiano& s = finestra->Logica().Pianta().Disegno().S;
    s.ComandoPan = s.ComandoInfoArea = true;
    Ctrl<QLineEdit>("Text1(0)");
    finestra->setFocus();
    QTest::keyClick(finestra, Qt::Key_Escape);
    EXPECT_TRUE(s.Inattivo());
}

TEST_F(FinestraProgettoProva, AnnullaOUnSalvataggioFallitoTengonoApertaLaFinestra)
{
    Apri();
    P().ProgettoModificato = true;
    {
        CatturaMessaggi annulla({RispostaMessaggio::Annulla});
        EXPECT_FALSE(sotto->close());
        ASSERT_EQ(annulla.messaggi.size(), 1u);
        EXPECT_TRUE(annulla.messaggi[0].testo.endsWith(QStringLiteral("Salvare i cambiamenti?")));
    }
    QApplication::processEvents();
    ASSERT_TRUE(finestra);
    EXPECT_TRUE(Stato().ProgettoAperto);

    // A project saved before, whose folder has gone: the writer says why and
    // the window stays.
    P().ProgettoMaiSalvato = false;
    P().PercorsoProgetto = QStringLiteral("/cartella/che/non/esiste/p.fvn");
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        EXPECT_FALSE(sotto->close());
        EXPECT_GE(si.messaggi.size(), 2u);
    }
    QApplication::processEvents();
    ASSERT_TRUE(finestra);

    {
        CatturaMessaggi no({RispostaMessaggio::No});
        EXPECT_TRUE(sotto->close());
    }
    QApplication::processEvents();
    EXPECT_FALSE(finestra);
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(FinestraProgettoProva, IlDivisoreLasciaAllAlberoAncheLarghezzaZero)
{
    Apri();
    finestra->ImpostaLarghezzaAlbero(0);
    EXPECT_NEAR(finestra->LarghezzaAlbero(), 0, 1);
    finestra->ImpostaLarghezzaAlbero(3000);
    EXPECT_NEAR(finestra->LarghezzaAlbero(), 3000, 30);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
TEST_F(FinestraProgettoProva, LaBarraDegliStratiPassaLaChiaveAiComandi)
{
    TipoOpacoPerFinestra();
    Apri();
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    ASSERT_EQ(finestra->Logica().Catalogo().numstrati_struttura_corrente, 1);
    auto* barra = finestra->findChild<QToolBar*>(QStringLiteral("Toolbar2"));
    ASSERT_NE(barra, nullptr);
    QAction* nuovo = barra->findChild<QAction*>(QStringLiteral("new"));
    ASSERT_NE(nuovo, nullptr);
    EXPECT_EQ(nuovo->toolTip(), QStringLiteral("Nuovo strato"));
    nuovo->trigger();
    EXPECT_EQ(finestra->Logica().Catalogo().numstrati_struttura_corrente, 2);
    EXPECT_TRUE(P().ProgettoModificato);
    // The search buttons reach the window after it is built.
    for (const char* nome : {"Command1", "Command2"}) {
        auto* pulsante = finestra->findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(pulsante, nullptr) << nome;
        pulsante->click();
    }
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// The pixels of a picture that differ from its corner's colour.
int PixelDisegnati(const QImage& immagine)
{
    const QImage i = immagine.convertToFormat(QImage::Format_RGB32);
    const QRgb fondo = i.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            n += i.pixel(x, y) != fondo;
    return n;
}

TEST_F(FinestraProgettoSuFile, LaPaginaDellaPiantaMostraIlDisegnoDelProgetto)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    ASSERT_GT(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.Entities.Count(), 0);
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
    QApplication::processEvents();
    ASSERT_TRUE(finestra->Logica().Pianta().PiantaMostrata());
    DrawkelWidget* vista = finestra->Pianta()->Vista();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->isVisible());
    EXPECT_GT(vista->width(), 100);
    // The control draws the project's own drawing, fitted to its extents.
    const Drawkel& d = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    EXPECT_GT(PixelDisegnati(vista->Controllo().Immagine()), 200);
    EXPECT_LT(d.MinX, d.MaxX);
    Schermata(finestra, "pianta");

    // The editor's plan services reach this control.
    ASSERT_TRUE(servizi_.ZoomWindow && servizi_.Regen && servizi_.CopiaPianta);
    const float cx = float(d.MinX + d.MaxX) / 2, cy = float(d.MinY + d.MaxY) / 2;
    const float passo = float(d.MaxX - d.MinX) / 1000;
    const double larghezza = vista->Controllo().ScaleWidth();
    servizi_.ZoomWindow(cx - passo, cy - passo, cx + passo, cy + passo);
    EXPECT_LT(vista->Controllo().ScaleWidth(), larghezza / 100);
    EXPECT_EQ(finestra->CopiaPianta().size(), vista->Controllo().Immagine().size());

    // A project opened meanwhile brings its own plan to the control.
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    QApplication::processEvents();
    ASSERT_NE(finestra->Pianta()->Vista(), nullptr);
    EXPECT_EQ(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Vista, finestra->Pianta()->Vista());
    EXPECT_GT(PixelDisegnati(finestra->Pianta()->Vista()->Controllo().Immagine()), 200);
}

// "&Deseleziona tutto" from the Disegno menu hides every layer of the plan
// on show, the drawing's own included, in one regeneration.
TEST_F(FinestraProgettoSuFile, DeselezionaTuttoSpegneOgniLayerDellaPiantaELaRigenera)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // No base point, axes or grid drawn over the plan: only its entities count.
    for (const char* voce : {"mnuShowGrid", "mnuShowAxes", "mnuShowBasePoint", "mnuShowLimits"})
        Comandi().Voce(QLatin1String(voce)).ImpostaSpuntata(false);
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
    QApplication::processEvents();
    menu.Registra();
    ASSERT_TRUE(Comandi().Voce(QStringLiteral("mnuEditDeselezionaTutto")).Disponibile());
    DrawkelWidget* vista = finestra->Pianta()->Vista();
    ASSERT_NE(vista, nullptr);
    const Drawkel& d = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    ASSERT_GT(d.Layers.Count(), 1);
    ASSERT_GT(PixelDisegnati(vista->Controllo().Immagine()), 0);
    int rigenerazioni = 0;
    QObject::connect(&vista->Controllo(), &DrawkelControllo::RegenEnded, [&] { ++rigenerazioni; });

    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuEditDeselezionaTutto")));
    QApplication::processEvents();
    EXPECT_EQ(rigenerazioni, 1);
    for (int32_t i = 1; i <= d.Layers.Count(); ++i)
        EXPECT_FALSE(d.Layers(i)->LayerOn()) << d.Layers(i)->LayerName().toStdString();
    EXPECT_EQ(PixelDisegnati(vista->Controllo().Immagine()), 0);
}

// A project opened into the window shows the tree node it was saved on:
// the node selected, its branch open and in view, its pages shown. A saved
// key that no node bears ("Zone termiche", the fixture's) selects no node
// and no page: the project opens on the first pages, not on those of the
// project shown before.
TEST_F(FinestraProgettoSuFile, IlProgettoApertoMostraIlNodoSalvato)
{
    CatturaMessaggi cattura;
    Apri();
    Finestre().AttivaNodo = [this](const QString& chiave) { finestra->Logica().AttivaNodo(chiave); };
    QTemporaryDir cartella;
    const QString locali = CompletoConNodo(
        cartella, QStringLiteral("locali.fvn"), "<FormTreeViewNode>EdificioDatiGeometriciZoneTermiche</FormTreeViewNode>");
    ASSERT_FALSE(locali.isEmpty());

    QTreeWidget* albero = finestra->Albero();
    const auto pagine = [this] {
        return std::vector<int>{Ctrl<QTabBar>("vsIndexTab1")->currentIndex(),
                                finestra->PaginaCorrente(QStringLiteral("vsIndexTab2")),
                                finestra->PaginaCorrente(QStringLiteral("vsIndexTab8")),
                                finestra->PaginaCorrente(QStringLiteral("vsIndexTab5"))};
    };
    const std::vector<int> paginaLocali{1, 2, 1, 0};
    finestra->Logica().ClickScheda(QStringLiteral("vsIndexTab1"), 0);
    ASSERT_EQ(Ctrl<QTabBar>("vsIndexTab1")->currentIndex(), 0);

    ASSERT_EQ(CaricaProgetto(Doc(), locali, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    QApplication::processEvents();
    QTreeWidgetItem* voce = albero->currentItem();
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(voce->data(0, Qt::UserRole).toString(), QStringLiteral("EdificioDatiGeometriciZoneTermiche"));
    EXPECT_EQ(voce->text(0), QStringLiteral("Locali"));
    EXPECT_TRUE(voce->isSelected());
    for (QTreeWidgetItem* padre = voce->parent(); padre; padre = padre->parent())
        EXPECT_TRUE(padre->isExpanded()) << padre->text(0).toStdString();
    EXPECT_TRUE(albero->viewport()->rect().intersects(albero->visualItemRect(voce)));
    EXPECT_EQ(finestra->Logica().NodoCorrente, QStringLiteral("EdificioDatiGeometriciZoneTermiche"));
    EXPECT_EQ(pagine(), paginaLocali);
    Schermata(finestra, "nodo_salvato");

    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    QApplication::processEvents();
    EXPECT_EQ(finestra->Logica().NodoCorrente, QStringLiteral("Zone termiche"));
    EXPECT_TRUE(albero->selectedItems().isEmpty());
    EXPECT_EQ(finestra->ChiaveNodoSelezionato(), QString());
    EXPECT_EQ(pagine(), std::vector<int>(4, 0));
}

// The plan page reached by its tabs in a window opened as a user opens it
// (not maximised: the plan page gets its size only when it is first shown)
// shows the drawing at once, its north line among it.
TEST_F(FinestraProgettoSuFile, LaPiantaSiVedeGiaAllaPrimaApertura)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    finestra = CreaFinestraProgetto(Doc(), Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre(), Porte(), area.get());
    sotto = area->addSubWindow(finestra);
    area->show();
    sotto->show();
    // The window takes its opening size once it is in the document area.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sotto->size() == QSize(Px(11900), area->viewport()->height() * 3 / 4); }));
    QApplication::processEvents();
    // A click on a tab of a tab bar, as the user gives it.
    auto clicca = [](QTabBar* barra, int pagina) {
        ASSERT_NE(barra, nullptr);
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
        QApplication::processEvents();
    };
    clicca(qobject_cast<QTabBar*>(finestra->Widget(QStringLiteral("vsIndexTab1"))), 1);
    clicca(finestra->Widget(QStringLiteral("vsIndexTab2"))->findChild<QTabBar*>(), 2);
    ASSERT_TRUE(finestra->Logica().Pianta().PiantaMostrata());
    DrawkelWidget* vista = finestra->Pianta()->Vista();
    ASSERT_NE(vista, nullptr);
    ASSERT_TRUE(vista->isVisible());
    const QImage& immagine = vista->Controllo().Immagine();
    EXPECT_EQ(immagine.size(), vista->contentsRect().size());
    EXPECT_GT(PixelDisegnati(immagine), 200);
    // The north line (layer NORD) is drawn where the window puts it.
    const Drawkel& d = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    const auto nord = std::find_if(d.Entities.begin(), d.Entities.end(), [](const auto& e) {
        return e->LayerName() == QLatin1String("NORD") && e->EntityType() == QLatin1String("LINE");
    });
    ASSERT_NE(nord, d.Entities.end());
    const DrawkelControllo& c = vista->Controllo();
    const double mx = ((*nord)->X0() + (*nord)->X1()) / 2, my = ((*nord)->Y0() + (*nord)->Y1()) / 2;
    const QPoint centro(c.CoordXtoPixel(mx), c.CoordYtoPixel(my));
    int vicini = 0;
    const QRgb fondo = immagine.pixel(0, 0);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (immagine.rect().contains(centro + QPoint(dx, dy)))
                vicini += immagine.pixel(centro + QPoint(dx, dy)) != fondo;
    EXPECT_GT(vicini, 0) << "the north line at " << centro.x() << ", " << centro.y();
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
TEST_F(FinestraProgettoProva, IlRilascioDestroSulleDidascalieApreIlMenuDellaPagina)
{
    QStringList aperti;
    servizi_.MostraMenuPopup = [&](const QString& menu) { aperti << menu; };
    Apri();
    struct Caso {
        int n;
        const char* menu;
    };
    // A site caption, a generator caption.
    for (const Caso c : {Caso{5, "mnuPopUpDatiCli"}, Caso{29, "mnuPopUpDatiCli"}, Caso{10, "mnuPopUpGeneratore"},
                         Caso{61, "mnuPopUpGeneratore"}}) {
        SCOPED_TRACE(c.n);
        auto* etichetta = qobject_cast<QLabel*>(finestra->Widget(NomeCtrl("Label1", c.n)));
        ASSERT_NE(etichetta, nullptr);
        EXPECT_FALSE(etichetta->text().isEmpty());
        aperti.clear();
        QTest::mouseRelease(etichetta, Qt::LeftButton);
        EXPECT_TRUE(aperti.isEmpty());
        QTest::mouseRelease(etichetta, Qt::RightButton);
        EXPECT_EQ(aperti, QStringList{QString::fromLatin1(c.menu)});
    }
    // The caption follows the logic's enabled state.
    finestra->Logica().Controlli().Abilita(NomeCtrl("Label1", 10), false);
    finestra->MostraTutto();
    EXPECT_FALSE(finestra->Widget(NomeCtrl("Label1", 10))->isEnabled());
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

#include "core/Immagini.h"

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
TEST_F(FinestraProgettoProva, LImmagineDellEdificioSiAdattaAlSuoRiquadro)
{
    QImage edificio(200, 50, QImage::Format_RGB32);
    edificio.fill(qRgb(30, 120, 30));
    P().DatiGenerali.immagine = BytesDaImmagine(edificio, "PNG");
    QStringList menu;
    servizi_.MostraMenuPopup = [&](const QString& m) { menu << m; };
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioImmagine"));
    QApplication::processEvents();
    auto* riquadro = Ctrl<QLabel>("Image4");
    ASSERT_NE(riquadro, nullptr);
    ASSERT_TRUE(riquadro->isVisible());
    // The box wider and taller than the picture: it grows to touch two sides.
    for (const QSize finestraDi : {QSize(1300, 850), QSize(700, 500)}) {
        area->resize(finestraDi);
        QApplication::processEvents();
        const std::optional<QRect> posto = AdattaImmagine(edificio, riquadro->contentsRect().size());
        ASSERT_TRUE(posto);
        EXPECT_EQ(riquadro->pixmap().size(), posto->size()) << finestraDi.width();
        EXPECT_TRUE(posto->width() == riquadro->contentsRect().width()
                    || posto->height() == riquadro->contentsRect().height());
    }
    EXPECT_GT(riquadro->pixmap().width(), edificio.width());
    Schermata(finestra, "immagine_edificio");

    QTest::mouseRelease(riquadro, Qt::LeftButton);
    QTest::mouseRelease(riquadro, Qt::RightButton);
    EXPECT_EQ(menu, QStringList{QStringLiteral("mnuPopUpImage")});
    EXPECT_FALSE(P().ProgettoModificato);

    // The pop-up's delete, answered No, leaves picture and project as they were;
    // Yes empties the box and marks the project.
    {
        CatturaMessaggi no({RispostaMessaggio::No});
        finestra->Funzioni(QStringLiteral("imagedel"));
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo, QStringLiteral("Cancellare l'immagine?"));
    }
    QApplication::processEvents();
    EXPECT_FALSE(riquadro->pixmap().isNull());
    EXPECT_FALSE(P().DatiGenerali.immagine.isEmpty());
    EXPECT_FALSE(P().ProgettoModificato);
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        finestra->Funzioni(QStringLiteral("imagedel"));
    }
    QApplication::processEvents();
    EXPECT_TRUE(riquadro->pixmap().isNull());
    EXPECT_TRUE(P().DatiGenerali.immagine.isEmpty());
    EXPECT_TRUE(P().ProgettoModificato);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

#include "core/ProgettoVuoti.h"

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
// ---- The sheets of dispersing structures and bridges, clicked

// A structure type, a bridge type, a heated room and rooms at constant
// temperature to adjoin.
class FoglioDisperdentiFinestra : public FinestraProgettoProva {
protected:
    void SetUp() override
    {
        FinestraProgettoProva::SetUp();
        Progetto& p = P();
        StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[1];
        t.in_uso = QStringLiteral("S");
        t.tipos = QStringLiteral("O");
        t.descrizione = QStringLiteral("Muro esterno");
        t.trasmittanza = 0.35f;
        PonteTermicoTipo& b = p.PontiTermiciTipo[1];
        b.in_uso = QStringLiteral("S");
        b.descrizione = QStringLiteral("Spigolo");
        b.trasm_lin = 0.12f;
        p.ZoneTermiche[1].in_uso = QStringLiteral("S");
        p.Locali[1] = LocaleVuoto();
        p.Locali[1].in_uso = QStringLiteral("S");
        p.Locali[1].descrizione = QStringLiteral("Soggiorno");
        // The file numbers the rooms in use from 1: seven of them keep
        // room 7 the seventh.
        for (int n = 1; n <= 7; ++n)
            p.Locali_tcost[size_t(n)].in_uso = QStringLiteral("S");
    }
    Griglia* Foglio(int n)
    {
        return qobject_cast<Griglia*>(finestra->Widget(QStringLiteral("VSFlexGrid3(%1)").arg(n)));
    }
    // The page of sheet n brought into view.
    void MostraFoglio(int n)
    {
        finestra->Logica().AttivaNodo(n == 1 ? QStringLiteral("EdificioDatiGeometriciStruttureDisperdentiStrutture")
                                             : QStringLiteral("EdificioDatiGeometriciStruttureDisperdentiPonti"));
        finestra->MostraTutto();
        QApplication::processEvents();
    }
    // A click of the mouse on cell (riga, colonna) of sheet n, delivered
    // to the widget that shows it.
    void Clicca(int n, int riga, int colonna, Qt::MouseButton pulsante = Qt::LeftButton)
    {
        Griglia* g = Foglio(n);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->isVisible());
        // The caption column is drawn over the view's margin: a point near
        // the grid's left edge on the row's height.
        const QRect cella = g->visualRect(g->model()->index(riga, colonna == 0 ? 1 : colonna));
        ASSERT_TRUE(cella.isValid());
        QPoint punto = g->viewport()->mapTo(g, cella.center());
        if (colonna == 0)
            punto.setX(g->contentsRect().left() + 5);
        QWidget* bersaglio = g->childAt(punto);
        ASSERT_NE(bersaglio, nullptr);
        QTest::mouseClick(bersaglio, pulsante, {}, bersaglio->mapFrom(g, punto));
        QApplication::processEvents();
    }
    QString Cella(int n, int riga, int colonna) { return Foglio(n)->Celle().TextMatrix(riga, colonna); }
};

using FoglioDisperdentiSuFile = SuFile<FoglioDisperdentiFinestra>;

TEST_F(FoglioDisperdentiSuFile, UnaStrutturaFattaConIClicSiSalvaConLaSuaAdiacenza)
{
    dialoghi_.inboxtcodici = [](const RichiestaCodici&) { return QStringLiteral("S1"); };
    dialoghi_.inboxs = [](RichiestaInboxs&) { return QStringLiteral("12,5"); };
    dialoghi_.inbox2 = [](const QString&) { return QStringLiteral("S"); };
    dialoghi_.inboxt2 = [](const QString&, StrutturaEdilizia&) { return QStringLiteral("LTC07"); };
    Finestre().MostraRicerca = [](const QString&, const RigheRicerca&) { return 1; };
    QStringList menu;
    servizi_.MostraMenuPopup = [&](const QString& m) { menu << m; };
    Apri();
    MostraFoglio(1);

    // The right button over the captions opens nothing; over the first free
    // column the structures' menu.
    Clicca(1, 3, 0, Qt::RightButton);
    EXPECT_TRUE(menu.isEmpty());
    Clicca(1, 3, 1, Qt::RightButton);
    EXPECT_EQ(menu, QStringList{QStringLiteral("mnuPopUpStrutturaEdificio")});
    EXPECT_EQ(Doc().Selezioni.StrutturaDisperdenteCorrente, 1);

    Clicca(1, 1, 1);
    EXPECT_EQ(Cella(1, 1, 1), QStringLiteral("S1"));
    EXPECT_EQ(Cella(1, 4, 1), QStringLiteral("0,350"));
    Clicca(1, 2, 1);
    EXPECT_EQ(Cella(1, 2, 1), QStringLiteral("Locale 1"));
    Clicca(1, 3, 1);
    EXPECT_EQ(Cella(1, 3, 1), QStringLiteral("12,5"));
    Clicca(1, 5, 1);
    EXPECT_EQ(Cella(1, 5, 1), QStringLiteral("S"));
    Clicca(1, 6, 1);
    EXPECT_EQ(Cella(1, 6, 1), QStringLiteral("LTC07"));
    EXPECT_TRUE(P().ProgettoModificato);
    // The clicked cell stays the current one.
    EXPECT_EQ(Foglio(1)->Celle().Row(), 6);
    EXPECT_EQ(Foglio(1)->Celle().Col(), 1);

    EXPECT_EQ(P().StruttureDisperdenti[1].adiacenza, 1007);
    const QString percorso = FileTemporaneo(QStringLiteral("foglio_disperdenti.fvn"));
    CatturaMessaggi cattura;
    ASSERT_TRUE(SalvaProgettoXML(Doc(), percorso, prova::SalvataggioDelProgramma()));
    ASSERT_EQ(CaricaProgetto(Doc(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    const StrutturaEdilizia& s = P().StruttureDisperdenti[1];
    EXPECT_TRUE(InUso(s.in_uso));
    EXPECT_EQ(s.struttura_tipo, 1);
    EXPECT_EQ(s.locale, 1);
    EXPECT_FLOAT_EQ(s.superficie, 12.5f);
    EXPECT_EQ(s.esposizione.trimmed(), QStringLiteral("S"));
    EXPECT_EQ(s.adiacenza, 1007);
    EXPECT_FALSE(InUso(P().StruttureDisperdenti[2].in_uso));
    EXPECT_FALSE(P().ProgettoModificato);
}

TEST_F(FoglioDisperdentiFinestra, IDueFogliConAlcuneStruttureEPonti)
{
    Progetto& p = P();
    const char* const esposizioni[] = {"N", "E", "S", "OZ", "NS"};
    for (int n = 1; n <= 5; ++n) {
        StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(n)];
        s = StrutturaEdiliziaVuota();
        s.in_uso = QStringLiteral("S");
        s.struttura_tipo = 1;
        s.zona_termica = 1;
        s.locale = 1;
        s.superficie = 8.5f * float(n);
        s.esposizione = TestoFisso(QString::fromLatin1(esposizioni[n - 1]), 2);
        s.adiacenza = int16_t(n == 4 ? 4000 : n == 5 ? 3000 : n == 3 ? 1007 : 1);
        s.Note = QStringLiteral("Parete %1").arg(n);
    }
    for (int n = 1; n <= 3; ++n) {
        PonteTermico& b = p.PontiTermiciDisperdenti[size_t(n)];
        b.in_uso = QStringLiteral("S");
        b.ponte_tipo = 1;
        b.struttura_edilizia = int16_t(n);
        b.lunghezza = 2.345f * float(n);
        b.Note = QStringLiteral("Spigolo %1").arg(n);
    }
    Apri();
    MostraFoglio(1);
    EXPECT_EQ(Cella(1, 5, 4), QStringLiteral("orizz."));
    EXPECT_EQ(Cella(1, 6, 3), QStringLiteral("LTC07"));
    Schermata(finestra, "foglio_strutture_disperdenti");
    MostraFoglio(2);
    EXPECT_EQ(Cella(2, 3, 1), QStringLiteral("2,35"));
    Schermata(finestra, "foglio_ponti_disperdenti");

    // A length typed into the bridges' sheet.
    dialoghi_.inboxs = [](RichiestaInboxs&) { return QStringLiteral("12,345"); };
    Clicca(2, 3, 2);
    EXPECT_EQ(Cella(2, 3, 2), QStringLiteral("12,35"));
    EXPECT_FLOAT_EQ(p.PontiTermiciDisperdenti[2].lunghezza, 12.345f);
    EXPECT_TRUE(p.ProgettoModificato);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

#include "archives/ui/SchedaPonteTermico.h"
#include <QPainter>
#include <QPlainTextEdit>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// A bridge's scheme in the legend's colours: a wall, an insulating layer
// and a slab.
QImage SchemaPonte()
{
    QImage i(300, 200, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter pittore(&i);
    const auto& legenda = LegendaPontiTermici();
    pittore.fillRect(20, 20, 80, 160, legenda[0].colore);
    pittore.fillRect(100, 20, 30, 160, legenda[2].colore);
    pittore.fillRect(130, 90, 150, 30, legenda[3].colore);
    return i;
}

// A click of the button on the cell (riga, colonna) of a grid, delivered to
// the widget that shows it.
void ClicCella(Griglia* g, int riga, int colonna, Qt::MouseButton pulsante)
{
    QApplication::processEvents();
    const QRect cella = g->visualRect(g->model()->index(riga, colonna));
    const QPoint punto = g->viewport()->mapTo(g, cella.center());
    QWidget* bersaglio = g->childAt(punto);
    ASSERT_NE(bersaglio, nullptr);
    QTest::mouseClick(bersaglio, pulsante, {}, bersaglio->mapFrom(g, punto));
}

TEST_F(FinestraProgettoProva, LaSchedaDelPonteMostraCampiImmagineELegenda)
{
    PonteTermicoTipo& t = P().PontiTermiciTipo[1];
    t.in_uso = QStringLiteral("S");
    t.descrizione = QStringLiteral("Ponte d'angolo tra parete e solaio");
    t.tipologia = QStringLiteral("Angolo");
    t.trasm_lin = 0.15f;
    const QImage schema = SchemaPonte();
    P().ImmaginiPontiTipo[1] = BytesDaImmagine(schema, "PNG");
    QStringList menu;
    servizi_.MostraMenuPopup = [&](const QString& m) { menu << m; };
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliPonti"));
    auto* lista = Ctrl<Griglia>("VSFlexGrid2");
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());

    // The right button on a row past the first free one shows no menu; on
    // the type's row it selects it and shows the bridge menu.
    ClicCella(lista, 3, 1, Qt::RightButton);
    EXPECT_TRUE(menu.isEmpty());
    ClicCella(lista, 1, 1, Qt::RightButton);
    EXPECT_EQ(menu, QStringList{QStringLiteral("mnuPopUpPonte")});
    EXPECT_EQ(finestra->PonteSelezionato(), 1);
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(1)"), 1);
    QApplication::processEvents();
    EXPECT_EQ(finestra->DidascaliaPagina(QStringLiteral("C1Tab1(1)")), QStringLiteral("Scheda"));

    EXPECT_EQ(Ctrl<QLabel>("Label4")->text(), QStringLiteral("Ponte termico di progetto codice P1"));
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(37)")->text(), QStringLiteral("Angolo"));
    EXPECT_EQ(Ctrl<QPlainTextEdit>("Text1(38)")->toPlainText(), QStringLiteral("Ponte d'angolo tra parete e solaio"));
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(39)")->text(), QStringLiteral("0,150"));
    auto* riquadro = Ctrl<QLabel>("ImmaginePonteTipo");
    ASSERT_NE(riquadro, nullptr);
    ASSERT_TRUE(riquadro->isVisible());
    const std::optional<QRect> posto = AdattaImmagine(schema, riquadro->contentsRect().size());
    ASSERT_TRUE(posto);
    EXPECT_EQ(riquadro->pixmap().size(), posto->size());
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        auto* campione = finestra->findChild<QLabel*>(QStringLiteral("Shape1(%1)").arg(n));
        auto* didascalia = finestra->findChild<QLabel*>(QStringLiteral("LegendaPonte(%1)").arg(n));
        ASSERT_TRUE(campione && didascalia);
        EXPECT_TRUE(campione->isVisible());
        EXPECT_EQ(campione->palette().color(QPalette::Window), LegendaPontiTermici()[size_t(n)].colore);
        EXPECT_EQ(didascalia->text(), LegendaPontiTermici()[size_t(n)].didascalia);
    }
    EXPECT_EQ(LegendaPontiTermici()[1].colore, QColor(255, 255, 0));
    EXPECT_EQ(LegendaPontiTermici()[5].didascalia, QStringLiteral("Parti in metallo"));
    Schermata(finestra, "scheda_ponte");

    // The picture's pop-up; its delete answered No leaves the project as it was.
    menu.clear();
    QTest::mouseRelease(riquadro, Qt::RightButton);
    EXPECT_EQ(menu, QStringList{QStringLiteral("mnuPopUpImage")});
    {
        CatturaMessaggi no({RispostaMessaggio::No});
        finestra->Funzioni(QStringLiteral("imagedel"));
    }
    EXPECT_FALSE(riquadro->pixmap().isNull());
    EXPECT_FALSE(P().ProgettoModificato);

    // The main window's menu commands reach the window's members.
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(1)"), 0);
    ClicCella(lista, 2, 1, Qt::RightButton);
    EditorProgetto& editor = *finestra;
    editor.NuovoPonteTermico();
    QApplication::processEvents();
    EXPECT_EQ(P().PontiTermiciTipo[2].descrizione, QStringLiteral("Nuovo ponte termico"));
    EXPECT_EQ(lista->Celle().TextMatrix(2, 1), QStringLiteral("Nuovo ponte termico"));
    EXPECT_TRUE(P().ProgettoModificato);
    Stato().AppuntiStruttura = {};
    Stato().AppuntiStruttura.ID_struttura_edilizia = 4;
    Stato().AppuntiStruttura.descrizione = QStringLiteral("Muro dagli appunti");
    Stato().AppuntiStruttura.tipos = QStringLiteral("O");
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    editor.IncollaStrutturaEdilizia();
    EXPECT_EQ(P().StruttureEdilizieTipo[1].descrizione, QStringLiteral("Muro dagli appunti"));
    EXPECT_EQ(finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->TextMatrix(1, 1),
              QStringLiteral("Muro dagli appunti"));
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

#include <QTemporaryDir>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
TEST_F(FinestraProgettoSuFile, LaBarraDelleTubazioniGuidaLaReteEIlProgettoSalvatoLaConserva)
{
    CatturaMessaggi cattura({RispostaMessaggio::Si});
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    P().ProgettoModificato = false;
    // The program's icons, for the look.
    const QString tema = QIcon::themeName();
    const QStringList cartelle = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(cartelle + QStringList{QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));
    Apri();
    LogicaProgetto& l = finestra->Logica();
    auto tubo = [this](int k) -> const Tubazione& { return P().elementi_rete[size_t(k)]; };
    // The distribution page, which this edition does not offer, brought into view.
    l.Controlli().ImpostaCaption(QStringLiteral("vsIndexTab3"), QStringLiteral("Generatore|Distribuzione"));
    l.ClickScheda(QStringLiteral("vsIndexTab1"), 2);
    l.ClickScheda(QStringLiteral("vsIndexTab3"), 1);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(Ctrl<QWidget>("FrameRete")->isVisible());
    EXPECT_TRUE(Ctrl<QWidget>("GridRete")->isVisible());
    EXPECT_GT(Ctrl<QWidget>("GridRete")->height(), 50);
    Schermata(finestra, "rete_elenco");

    auto* barra = finestra->findChild<QToolBar*>(QStringLiteral("ToolbarTubi"));
    ASSERT_NE(barra, nullptr);
    const std::pair<const char*, const char*> pulsanti[] = {
        {"first", "Primo elemento della rete"},        {"prev", "Elemento precedente della rete"},
        {"next", "Elemento successivo della rete"},    {"last", "Ultimo elemento della rete"},
        {"new", "Nuovo elemento della rete"},          {"delete", "Cancella elemento della rete"},
        {"save", "Memorizza le variazioni effettuate sulla tubazione"},
        {"cancel", "Annulla le variazioni effettuate sulla tubazione"}};
    ASSERT_EQ(barra->actions().size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(barra->actions()[i]->objectName(), QString::fromLatin1(pulsanti[i].first));
        EXPECT_EQ(barra->actions()[i]->toolTip(), QString::fromUtf8(pulsanti[i].second));
    }
    auto comando = [&](const char* chiave) {
        barra->findChild<QAction*>(QString::fromLatin1(chiave))->trigger();
        QApplication::processEvents();
    };
    // The user types into a box of the sheet and leaves it for the next one.
    auto digita = [&](int box, const char* testo) {
        auto* e = Ctrl<QLineEdit>(QStringLiteral("TextTubo(%1)").arg(box).toLatin1().constData());
        ASSERT_TRUE(e && e->isVisible());
        e->setFocus();
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(testo));
        Ctrl<QLineEdit>(QStringLiteral("TextTubo(%1)").arg(box == 0 ? 1 : 0).toLatin1().constData())->setFocus();
        QApplication::processEvents();
    };

    const int16_t prima = P().DatiGenerali.numero_tubazioni;
    ASSERT_GE(prima, 1);
    comando("new");
    EXPECT_EQ(P().DatiGenerali.numero_tubazioni, prima + 1);
    EXPECT_EQ(l.Griglia(QStringLiteral("GridRete"))->Rows(), prima + 2);
    EXPECT_TRUE(P().ProgettoModificato);
    const int nuova = prima + 1;

    l.ClickScheda(QStringLiteral("C1TabRete"), 1);
    QApplication::processEvents();
    EXPECT_EQ(Ctrl<QLabel>("LabelTubo")->text(), QStringLiteral("Tubazione %1").arg(nuova));
    digita(0, "12.5");
    EXPECT_EQ(Ctrl<QLineEdit>("TextTubo(0)")->text(), QStringLiteral("12,5"));
    EXPECT_FLOAT_EQ(tubo(nuova).lunghezza, 12.5f);
    // "save" commits the box that still has the focus.
    auto* psi = Ctrl<QLineEdit>("TextTubo(1)");
    psi->setFocus();
    psi->selectAll();
    QTest::keyClicks(psi, QStringLiteral("0.25"));
    comando("save");
    EXPECT_FLOAT_EQ(tubo(nuova).trasmittanza_lineica, 0.25f);
    EXPECT_EQ(l.Griglia(QStringLiteral("GridRete"))->TextMatrix(nuova, 2), QStringLiteral("0,250"));
    Schermata(finestra, "rete_scheda");

    // "cancel" takes the pipe back to what the sheet showed after "save".
    digita(0, "99");
    EXPECT_FLOAT_EQ(tubo(nuova).lunghezza, 99);
    comando("cancel");
    EXPECT_FLOAT_EQ(tubo(nuova).lunghezza, 12.5f);
    EXPECT_EQ(Ctrl<QLineEdit>("TextTubo(0)")->text(), QStringLiteral("12,5"));

    // The first pipe deleted after the question: ours moves into its slot.
    comando("first");
    EXPECT_EQ(l.Rete().tubazione_corrente, 1);
    const size_t domande = cattura.messaggi.size();
    comando("delete");
    ASSERT_EQ(cattura.messaggi.size(), domande + 1);
    EXPECT_TRUE(cattura.messaggi.back().testo.startsWith(
        QStringLiteral("Attenzione! La tubazione numero 1 verrà cancellata.")));
    EXPECT_EQ(P().DatiGenerali.numero_tubazioni, prima);
    EXPECT_FLOAT_EQ(tubo(prima).lunghezza, 12.5f);

    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("rete.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    QApplication::processEvents();
    EXPECT_EQ(P().DatiGenerali.numero_tubazioni, prima);
    EXPECT_FLOAT_EQ(tubo(prima).lunghezza, 12.5f);
    EXPECT_FLOAT_EQ(tubo(prima).trasmittanza_lineica, 0.25f);
    EXPECT_EQ(tubo(prima).temp_fluido_tipo_regolazione, -1);
    EXPECT_EQ(l.Griglia(QStringLiteral("GridRete"))->TextMatrix(prima, 1), QStringLiteral("12,5"));
    EXPECT_EQ(l.Rete().tubazione_corrente, prima);
    EXPECT_FALSE(P().ProgettoModificato);
    QIcon::setThemeName(tema);
    QIcon::setThemeSearchPaths(cartelle);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova

#include "core/InputNumerico.h"
#include "calc/dialoghi/DialoghiSerramenti.h"
#include "platform/ModelloDialogo.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// The scroll areas between a control and the top of the window.
int AreeDiScorrimento(const QWidget* w, const QWidget* finestra)
{
    int n = 0;
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p && p != finestra; p = p->parentWidget())
        n += qobject_cast<const QScrollArea*>(p) != nullptr;
    return n;
}

// The titled frame a control lies in ("" none).
QString Cornice(const QWidget* w)
{
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(p))
            return g->title();
    return {};
}

// The two "Scegli..." buttons of a glazed type open the cavity and the
// closure dialogs; their answers reach the card and the saved file.
TEST_F(FinestraProgettoSuFile, IPulsantiScegliDelTipoVetratoPortanoLeResistenzeNelFile)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    ASSERT_EQ(P().StruttureEdilizieTipo[2].tipos, QStringLiteral("V"));
    P().StruttureEdilizieTipo[2].nserr = 1; // two windows: the cavity counts
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(2);
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 1);
    QApplication::processEvents();
    auto* cavita = finestra->findChild<QPushButton*>(QStringLiteral("Command5(0)"));
    auto* chiusura = finestra->findChild<QPushButton*>(QStringLiteral("Command5(1)"));
    ASSERT_NE(cavita, nullptr);
    ASSERT_NE(chiusura, nullptr);
    for (QPushButton* b : {cavita, chiusura}) {
        EXPECT_EQ(b->text(), QStringLiteral("Scegli..."));
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(Cornice(b), QStringLiteral("Serramento"));
    }
    Schermata(finestra, "vetrata");

    QString intercapedine;
    CatturaDialoghi dialoghi([&](ModelloDialogo& d) {
        if (d.Nome() == QLatin1String("gas")) {
            d.Scelta(QStringLiteral("Combo1"), 0);
            d.Scelta(QStringLiteral("Combo2"), 2);
            d.Scelta(QStringLiteral("Combo3"), 1);
            intercapedine = d[QStringLiteral("Label2")].testo;
        } else if (d.Nome() == QLatin1String("tapparelle2")) {
            d.Scelta(QStringLiteral("Combo1"), 3); // wood 25 to 30 mm
            d.Scelta(QStringLiteral("Combo2"), 0); // low permeability
        }
        d.Clic(QStringLiteral("Command1(0)"));
    });
    cavita->click();
    chiusura->click();
    EXPECT_EQ(dialoghi.Aperti(), QStringList({QStringLiteral("gas"), QStringLiteral("tapparelle2")}));
    ASSERT_FALSE(intercapedine.isEmpty());
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(50)")->text(), intercapedine);
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(51)")->text(), QStringLiteral("0,300"));
    EXPECT_TRUE(P().ProgettoModificato);

    const QString percorso = FileTemporaneo(QStringLiteral("resistenze_serramento.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(Doc(), percorso, prova::SalvataggioDelProgramma()));
    ASSERT_EQ(CaricaProgetto(Doc(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    const StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[2];
    EXPECT_FLOAT_EQ(t.resistenza_tapparella, 0.3f);
    EXPECT_FLOAT_EQ(t.resistenza_interspazio, float(valore_numerico(intercapedine)));
}

// The card of a type in its frames; its sheets show all their rows inside
// the card's own scrolling; the lists fill their width; a note too long for
// its cell shows its beginning.
TEST_F(FinestraProgettoSuFile, LaSchedaDelTipoNelleSueCorniciEIFogliInteri)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
    QApplication::processEvents();
    auto* elenco = Ctrl<Griglia>("VSFlexGrid1");
    ASSERT_NE(elenco, nullptr);
    EXPECT_GT(elenco->columnWidth(1), Px(4500) + 100);
    EXPECT_GE(elenco->columnViewportPosition(2) + elenco->columnWidth(2), elenco->viewport()->width() - 2);

    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 1);
    QApplication::processEvents();
    EXPECT_EQ(Cornice(Ctrl<QWidget>("Text1(44)")), QStringLiteral("Resistenze superficiali"));
    EXPECT_EQ(Cornice(Ctrl<QWidget>("Text1(45)")), QStringLiteral("Resistenze superficiali"));
    EXPECT_EQ(Cornice(Ctrl<QWidget>("Option11")), QStringLiteral("Tipo"));
    for (const char* n : {"Text1(46)", "Text1(47)", "Text1(48)", "Text1(49)"})
        EXPECT_EQ(Cornice(Ctrl<QWidget>(n)), QStringLiteral("Caratteristiche termofisiche")) << n;
    EXPECT_EQ(Cornice(Ctrl<QWidget>("Text1(42)")), QString());
    // The layer sheet scrolls with the card only.
    EXPECT_EQ(AreeDiScorrimento(Ctrl<QWidget>("Text3(0)"), finestra), 1);
    Schermata(finestra, "scheda_opaca");

    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 0);
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(2);
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 1);
    QApplication::processEvents();
    auto* serramenti = Ctrl<Griglia>("VSFlexGrid33");
    ASSERT_NE(serramenti, nullptr);
    EXPECT_EQ(AreeDiScorrimento(serramenti, finestra), 1);
    EXPECT_FALSE(serramenti->verticalScrollBar()->isVisible());
    EXPECT_LE(serramenti->rowViewportPosition(10) + serramenti->rowHeight(10), serramenti->viewport()->height());
    EXPECT_EQ(Cornice(serramenti), QStringLiteral("Serramento"));

    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciStruttureDisperdentiStrutture"));
    QApplication::processEvents();
    auto* foglio = Ctrl<Griglia>("VSFlexGrid3(1)");
    ASSERT_NE(foglio, nullptr);
    int note = -1;
    for (int r = 0; r < foglio->Celle().Rows(); ++r)
        if (foglio->Celle().TextMatrix(r, 0) == QLatin1String("Note descrittive"))
            note = r;
    ASSERT_GT(note, 0);
    ASSERT_EQ(foglio->Celle().TextMatrix(note, 1), QStringLiteral("Parete nord"));
    EXPECT_TRUE(foglio->TestoMostrato(note, 1).startsWith(QStringLiteral("Par")))
        << foglio->TestoMostrato(note, 1).toStdString();
}

// On a page without a tab (the renewables) no tab is the current one; the
// Edit menu's "Progetto" follows the pages a click on the tree shows.
TEST_F(FinestraProgettoProva, LaBarraEIlMenuProgettoSeguonoLaPaginaInVista)
{
    Apri();
    QTabBar* barra = Ctrl<QTabBar>("vsIndexTab1");
    QTreeWidget* albero = finestra->Albero();
    auto clic = [&](const char* testo) {
        const QList<QTreeWidgetItem*> voci =
            albero->findItems(QString::fromUtf8(testo), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(voci.isEmpty()) << testo;
        albero->scrollToItem(voci[0]);
        QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, albero->visualItemRect(voci[0]).center());
        QApplication::processEvents();
    };
    auto visibile = [](const char* voce) { return Comandi().Voce(QString::fromLatin1(voce)).Visibile(); };

    clic("Strutture di progetto");
    EXPECT_EQ(barra->currentIndex(), 3);
    EXPECT_TRUE(visibile("mnuPopUpStruttura"));
    EXPECT_TRUE(visibile("mnuEditSepFile"));

    clic("Energie rinnovabili");
    EXPECT_EQ(finestra->PaginaCorrente(QStringLiteral("vsIndexTab1")), 4);
    ASSERT_GE(barra->currentIndex(), 0);
    EXPECT_FALSE(barra->isTabVisible(barra->currentIndex()));
    for (const char* voce : {"mnuPopUpStruttura", "mnuPopUpPonte", "mnuPopUpDatiCli", "mnuPopUpGeneratore"})
        EXPECT_FALSE(visibile(voce)) << voce;
    Schermata(finestra, "rinnovabili");

    clic("Località");
    EXPECT_EQ(barra->currentIndex(), 1);
    EXPECT_TRUE(visibile("mnuPopUpDatiCli"));
    EXPECT_FALSE(visibile("mnuPopUpStruttura"));
}

// The wheel over every grid of every page, every way, scrolls the grid or
// does nothing: the rooms sheet, the structures list, the dispersing
// structures' sheet, the climate table and the layers of a structure among
// them.
TEST_F(FinestraProgettoSuFile, LaRotellaSuOgniGrigliaLaScorreONonFaNulla)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    GiroRotella giro;
    for (const NodoAlbero& nodo : finestra->Logica().Nodi()) {
        finestra->Logica().AttivaNodo(nodo.chiave);
        ProvaRotellaSulleSchede(*finestra, nodo.chiave.toStdString(), giro);
    }
    // The card of a structure type, a row of the list chosen.
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    giro.schede.clear();
    ProvaRotellaSulleSchede(*finestra, "VSFlexGrid1", giro);
    for (const char* nome : {"VSGrid1(0)", "VSGrid1(3)", "VSGrid1(4)", "VSFlexGrid1", "VSFlexGrid3(1)", "Grid1", "GridMat1"})
        EXPECT_TRUE(giro.nomi.count(QString::fromLatin1(nome))) << nome;
}

// The category box has the keys (Tab took them there) and the pointer
// rests on the page: the wheel scrolls the page, and the box that comes
// under the pointer keeps the project's category. Only the box the user
// points at turns with the wheel.
// File > Apri over a project the user moved about in: the project opens as
// in a new window, on the first page of every tab control (the node kept
// from the file opened before names no page), with no tree node selected
// and with no cell highlighted but the one the program chooses (the pipe its
// sheet shows); the first arrow key starts from the first cell.
TEST_F(FinestraProgettoSuFile, UnProgettoApertoParteDallePrimePagineSenzaCelleEvidenziate)
{
    CatturaMessaggi cattura;
    const QString file = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
    ASSERT_EQ(CaricaProgetto(Doc(), file, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    Apri();
    const QString nonRiscaldati = QStringLiteral("VSGrid1(4)");
    const auto versoNonRiscaldati = [this] {
        for (const auto& [scheda, pagina] : {std::pair{"vsIndexTab1", 1}, std::pair{"vsIndexTab2", 2},
                                              std::pair{"vsIndexTab8", 1}, std::pair{"vsIndexTab5", 2}})
            finestra->Logica().ClickScheda(QString::fromLatin1(scheda), pagina);
        QApplication::processEvents();
    };
    // Each grid's highlighted cell, "" for none.
    const auto correnti = [this] {
        std::map<std::string, std::string> celle;
        for (const QString& nome : LogicaProgetto::NomiGriglie())
            if (auto* griglia = qobject_cast<Griglia*>(finestra->Widget(nome))) {
                const QModelIndex i = griglia->currentIndex();
                celle[nome.toStdString()] = i.isValid() ? std::to_string(i.row()) + "," + std::to_string(i.column()) : "";
            }
        return celle;
    };
    const std::map<std::string, std::string> nuova = correnti();
    ASSERT_EQ(nuova.size(), size_t(LogicaProgetto::NomiGriglie().size()));
    for (const auto& [nome, cella] : nuova) {
        EXPECT_EQ(cella.empty(), nome != "GridRete") << nome;
    }
    versoNonRiscaldati();
    auto* g = qobject_cast<Griglia*>(finestra->Widget(nonRiscaldati));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->isVisible());
    g->setFocus();
    EXPECT_FALSE(g->currentIndex().isValid());
    // The first row shown of the first unheated room (its reduction factor).
    const QModelIndex primaCella = g->model()->index(2, 1);
    ASSERT_EQ(g->model()->index(2, 0).data().toString(), QStringLiteral("Fattore di riduzione (Bu)"));
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentIndex(), primaCella);
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_TRUE(g->currentIndex().isValid());
    EXPECT_GT(g->currentIndex().row(), 2);

    ASSERT_FALSE(finestra->Albero()->selectedItems().isEmpty());

    // A file saved without its node keeps the one of the file opened before.
    QTemporaryDir cartella;
    const QString senzaNodo = CompletoConNodo(cartella, QStringLiteral("senza_nodo.fvn"), QByteArray());
    ASSERT_FALSE(senzaNodo.isEmpty());
    ASSERT_EQ(CaricaProgetto(Doc(), senzaNodo, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    QApplication::processEvents();
    EXPECT_TRUE(finestra->Albero()->selectedItems().isEmpty());
    EXPECT_EQ(finestra->ChiaveNodoSelezionato(), QString());
    for (const QString& nome : NomiControlliProgetto().Tutti()) {
        if (!nome.startsWith(QLatin1String("vsIndexTab")) && !nome.startsWith(QLatin1String("C1Tab")))
            continue;
        QWidget* w = finestra->Widget(nome);
        if (auto* barra = qobject_cast<QTabBar*>(w)) {
            EXPECT_EQ(barra->currentIndex(), 0) << nome.toStdString();
        } else if (auto* schede = qobject_cast<SchedeC1*>(w)) {
            EXPECT_LE(schede->CurrTab(), 0) << nome.toStdString();
        } else {
            ADD_FAILURE() << nome.toStdString() << " has no tab widget";
        }
    }
    EXPECT_EQ(correnti(), nuova);
    versoNonRiscaldati();
    g->setFocus();
    EXPECT_FALSE(g->currentIndex().isValid());
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentIndex(), primaCella);
    EXPECT_TRUE(cattura.messaggi.empty());
}

TEST_F(FinestraProgettoSuFile, LaRotellaCheScorreLaPaginaNonCambiaLaCategoria)
{
    RotellaSoloConFuoco();
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    sotto->showNormal();
    sotto->resize(900, 420);
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDati Generali"));
    QApplication::processEvents();
    auto* categoria = qobject_cast<QComboBox*>(finestra->Widget(QStringLiteral("Combo1")));
    auto* volume = finestra->Widget(QStringLiteral("Text1(5)"));
    ASSERT_TRUE(categoria && volume);
    const QString prima = P().DatiGenerali.categoria;
    ASSERT_EQ(categoria->currentText(), prima);
    sotto->activateWindow();
    categoria->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(categoria->hasFocus());
    const auto centro = [&](QWidget* w) { return w->mapTo(finestra, w->rect().center()); };
    PuntatoreSu(finestra, centro(volume));
    for (int gradi : {120, -120, 120, 120})
        RotellaSu(finestra, centro(categoria), {0, gradi});
    EXPECT_EQ(P().DatiGenerali.categoria, prima);
    EXPECT_EQ(categoria->currentText(), prima);
    EXPECT_FALSE(P().ProgettoModificato);

    PuntatoreSu(finestra, centro(categoria));
    RotellaSu(finestra, centro(categoria), {0, 120});
    EXPECT_NE(P().DatiGenerali.categoria, prima);
    EXPECT_EQ(P().DatiGenerali.categoria, categoria->currentText());
}

// Tab walks the boxes of every page the tree shows, and of every inner tab
// page, as they stand: top to bottom, left to right.
TEST_F(FinestraProgettoSuFile, IlTabSegueLeCaselleDiOgniPaginaDallAltoInBasso)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    std::set<QString> visti;
    const auto controlla = [&](const std::string& dove) {
        QApplication::processEvents();
        for (const std::string& errore : ControllaOrdineTab(*finestra))
            if (visti.insert(QString::fromStdString(errore)).second)
                ADD_FAILURE() << dove << ": " << errore;
    };
    for (const NodoAlbero& nodo : finestra->Logica().Nodi()) {
        finestra->Logica().AttivaNodo(nodo.chiave);
        controlla(nodo.chiave.toStdString());
        for (QTabBar* barra : finestra->findChildren<QTabBar*>()) {
            if (!barra->isVisible())
                continue;
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isTabEnabled(i) && barra->isTabVisible(i) && barra->currentIndex() != i) {
                    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                    controlla(nodo.chiave.toStdString() + " > " + barra->tabText(i).toStdString());
                }
        }
    }
}

// The scroll panel a control lies in (nullptr none).
QScrollArea* AreaDi(const QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p))
            return a;
    return nullptr;
}

// Whether a box shows its whole text: the text fits the room inside its
// frame and margins.
bool TestoIntero(const QLineEdit* e)
{
    const QMargins m = e->textMargins();
    const int spazio = e->contentsRect().width() - m.left() - m.right() - 4; // the box's own text margin
    return e->fontMetrics().horizontalAdvance(e->text()) <= spazio;
}

QTreeWidgetItem* VoceAlbero(QTreeWidget* albero, const QString& testo)
{
    const QList<QTreeWidgetItem*> voci = albero->findItems(testo, Qt::MatchExactly | Qt::MatchRecursive);
    return voci.isEmpty() ? nullptr : voci.first();
}

// The structure-type card shows every box's whole value at the window's
// default size and at a narrow stored one (the card gives way, or scrolls).
TEST_F(FinestraProgettoSuFile, LaSchedaDelTipoSiLeggeAncheInUnaFinestraStretta)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    P().StruttureEdilizieTipo[1].categoria = QStringLiteral("Parete perimetrale verso l'esterno");
    P().StruttureEdilizieTipo[1].massa_frontale = 1234.56f;
    Apri();
    for (const QSize dimensione : {QSize(Px(11900), 700), QSize(840, 640), QSize(560, 500)}) {
        SCOPED_TRACE(dimensione.width());
        sotto->showNormal();
        sotto->resize(dimensione);
        finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
        finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 0);
        finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
        finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 1);
        QApplication::processEvents();
        QApplication::processEvents();
        for (int i : {42, 44, 45, 46, 47, 48, 49}) {
            auto* e = qobject_cast<QLineEdit*>(finestra->Widget(NomeCtrl("Text1", i)));
            ASSERT_NE(e, nullptr) << i;
            EXPECT_FALSE(e->text().isEmpty()) << i;
            EXPECT_TRUE(TestoIntero(e)) << "Text1(" << i << ") \"" << e->text().toStdString() << "\" in "
                                        << e->width() << " px";
        }
        Schermata(finestra, dimensione.width() == 840 ? "scheda_tipo_840" : "scheda_tipo");
    }
}

// A rebuild of the tree (the window's activation after the results window
// closes) keeps the nodes the user opened; another project starts with the
// tree collapsed and its scroll panels at their start.
TEST_F(FinestraProgettoSuFile, LAlberoTieneINodiApertiEUnNuovoProgettoRiparteDallInizio)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Apri();
    auto* albero = qobject_cast<QTreeWidget*>(finestra->Widget(QStringLiteral("TreeView1")));
    ASSERT_NE(albero, nullptr);
    const QStringList aperti{QStringLiteral("Edificio"), QStringLiteral("Dati geometrici e termofisici")};
    for (const QString& t : aperti) {
        QTreeWidgetItem* v = VoceAlbero(albero, t);
        ASSERT_NE(v, nullptr) << t.toStdString();
        v->setExpanded(true);
    }
    finestra->Logica().carica_albero();
    finestra->Logica().Form_Activate();
    QApplication::processEvents();
    for (const QString& t : aperti) {
        QTreeWidgetItem* v = VoceAlbero(albero, t);
        ASSERT_NE(v, nullptr) << t.toStdString();
        EXPECT_TRUE(v->isExpanded()) << t.toStdString();
    }

    // The card scrolled to its end in a small window, then a new project.
    sotto->showNormal();
    sotto->resize(700, 420);
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 1);
    QApplication::processEvents();
    QScrollArea* scheda = AreaDi(finestra->Widget(QStringLiteral("Text1(42)")));
    ASSERT_NE(scheda, nullptr);
    ASSERT_GT(scheda->verticalScrollBar()->maximum(), 0);
    scheda->verticalScrollBar()->setValue(scheda->verticalScrollBar()->maximum());
    NuovoProgetto(DocumentoCorrente());
    QApplication::processEvents();
    EXPECT_EQ(scheda->verticalScrollBar()->value(), 0);
    EXPECT_EQ(scheda->horizontalScrollBar()->value(), 0);
    QTreeWidgetItem* edificio = VoceAlbero(albero, QStringLiteral("Edificio"));
    ASSERT_NE(edificio, nullptr);
    EXPECT_FALSE(edificio->isExpanded());
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
