// The building structures' archive window as a window, offscreen and on every
// engine: the contract of document windows, an opaque structure composed of
// two layers typed on the layer card, saved, closed and opened again, a
// glazed structure's page, and the pop-up menus of its pictures.
#include "ambiente_prova.h"
#include "archives/BancoArchivio.h"
#include "archives/Retini.h"
#include "archives/StratiStruttura.h"
#include "archives/ui/edilizie_new.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/SchedeC1.h"
#include "support/archivio_finestre.h"
#include "support/contesto_finestre_archivio.h"
#include "support/contratto_finestra.h"
#include "support/digita_casella.h"

#include <QAction>
#include <QFocusEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Runs the building structures' window through the general contract of child windows, then through
// three scenarios on each archive engine. The factory serves the contract suite; the scenarios
// open their window with Apri and work it with small helpers that switch tabs, press toolbar
// actions and type into boxes. A structure is always started with "new" before its card is opened,
// and layers are typed on a nested card with a toolbar of its own. Results are read from the
// widgets and from the window's logic object, and one scenario opens a second window to read back
// what the first one saved.
struct FabbricaStrutture {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::make_unique<edilizie_new>(ArchivioFinestre(), ContestoFinestraDelProgramma(), ImageListRetini(),
                                              CondizioniProfilo{});
    }
    static QString Tag() { return QStringLiteral("Edilizie"); }
};

// Uses EXPECT and not ASSERT because a fatal assertion needs a function returning void; a window
// that is not exposed in time fails the test but is still returned.
std::unique_ptr<edilizie_new> Apri()
{
    auto w = std::make_unique<edilizie_new>(ConnessioneArchivio(), ContestoFinestraDelProgramma(), ImageListRetini(),
                                            CondizioniProfilo{});
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

// A look at the window as it stands, once its layouts have settled.
void Foto(QWidget& w, const char* nome)
{
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/edilizie_%1.png").arg(QString::fromLatin1(nome)));
}

// Opens the card. The click signal is emitted by hand after the tab is set, so that whatever
// answers a user's click runs too.
void Scheda(edilizie_new& w)
{
    w.C1Tab1()->setCurrTab(1);
    emit w.C1Tab1()->cliccata(1);
}

// Does for a nested tab control what Scheda does for the window's main one.
void Pagina(SchedeC1* schede, int pagina)
{
    schede->setCurrTab(pagina);
    emit schede->cliccata(pagina);
}

// Finds a layer action by its object name among the toolbar's own children. The result is null
// when no action has that name, and the callers use it unchecked.
QAction* Strato(edilizie_new& w, const char* chiave)
{
    return w.Toolbar2->findChild<QAction*>(QString::fromLatin1(chiave), Qt::FindDirectChildrenOnly);
}

// A layer added on the layer card and saved with the layer toolbar.
void NuovoStrato(edilizie_new& w, const QString& spessore, int opzione, const QString& valore, const QString& densita)
{
    // The order matters: "new" starts the layer, its page is brought up, the option is clicked
    // before its value is typed, and "save" closes the entry. Option 0 takes the value as a
    // conductivity, option 1 as a conductance. An empty density leaves that box untouched.
    Strato(w, "new")->trigger();
    Pagina(w.C1Tab2, 1);
    Digita(w.Text3[0], spessore);
    w.Option1[size_t(opzione)]->click();
    Digita(w.Text3[3], valore);
    if (!densita.isEmpty())
        Digita(w.Text3[4], densita);
    Strato(w, "save")->trigger();
}

class FinestraStrutture : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be looked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        AmbienteNuovo();
        // The program's icons, for the look of the toolbars.
        tema_ = QIcon::themeName();
        cartelle_ = QIcon::themeSearchPaths();
        // The folder is appended, so the paths already set are searched first. Theme name and
        // paths belong to the whole process, hence the copies taken above.
        QIcon::setThemeSearchPaths(cartelle_ + QStringList{QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    void TearDown() override
    {
        QIcon::setThemeName(tema_);
        QIcon::setThemeSearchPaths(cartelle_);
        ArchivioProva::TearDown();
    }

private:
    QString tema_;
    QStringList cartelle_;
};

using FinestreStrutture = ::testing::Types<FabbricaStrutture>;
// Instantiates each test of the contract suite for the factory's window.
INSTANTIATE_TYPED_TEST_SUITE_P(Strutture, ContrattoFinestraFiglia, FinestreStrutture);

// The first window is closed at the end of its block, so what the second one shows can only come
// from the archive.
TEST_P(FinestraStrutture, UnaStrutturaDiDueStratiMostraITotaliEDopoLaRiaperturaLaTrasmittanzaInElenco)
{
    struct Totali {
        const char* resistenza;
        const char* trasmittanza;
    };
    // Thickness and mass are fixed here because they depend on the layers alone: 0,25 + 0,05 =
    // 0,300 m, and 0,25 x 1800 = 450 kg/m² with nothing from the second layer, which has no
    // density.
    auto totali = [](edilizie_new& w, Totali t) {
        EXPECT_EQ(w.Text1[7]->text(), QString::fromLatin1(t.resistenza));
        EXPECT_EQ(w.Text1[4]->text(), QString::fromLatin1(t.trasmittanza));
        EXPECT_EQ(w.Text1[5]->text(), QStringLiteral("0,300"));
        EXPECT_EQ(w.Text1[6]->text(), QStringLiteral("450,00"));
    };
    {
        auto w = Apri();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Archivio strutture edilizie"));
        w->Pulsante(QStringLiteral("new"))->trigger();
        Scheda(*w);
        Digita(w->Descrizione, QStringLiteral("Muro in laterizio"));
        NuovoStrato(*w, QStringLiteral("0,25"), 0, QStringLiteral("0,5"), QStringLiteral("1800"));
        NuovoStrato(*w, QStringLiteral("0,05"), 1, QStringLiteral("5"), {});
        // The layers give 0,25 / 0,5 = 0,5 and 1 / 5 = 0,2; the surface resistances add 0,17, for
        // a total of 0,870. The transmittance is its inverse, 1 / 0,870 = 1,149.
        totali(*w, {"0,870", "1,149"});
        EXPECT_EQ(w->Logica().Strati().RecADOStrati().RecordCount(), 2);
        EXPECT_EQ(w->Frame6->title(), QStringLiteral("Strato: 2"));
        Foto(*w, "composizione");
        Pagina(w->C1Tab2, 0);
        Foto(*w, "strati");

        // Changes one surface resistance: the total grows by 0,12, from 0,870 to 0,990, and the
        // transmittance falls to 1 / 0,990 = 1,010. The layers are not touched.
        Digita(w->Text1[2], QStringLiteral("0,25"));
        totali(*w, {"0,990", "1,010"});

        // The diagrams are drawn at the size of their boxes, and the main
        // window's Copy reads their page's caption.
        for (int pagina : {1, 2}) {
            Pagina(w->vsIndexTab1, pagina);
            QLabel* box = pagina == 1 ? w->Picture1_3 : w->Picture1_4;
            // The picture is asked for by the object name of its box.
            const QString nome = box->objectName();
            EXPECT_EQ(w->DidascaliaPagina(QStringLiteral("vsIndexTab1")),
                      pagina == 1 ? QStringLiteral("Temperature") : QStringLiteral("Glaser"));
            // Compared with the contents rectangle and not the whole label, so that a frame around
            // the box does not count as drawing area.
            EXPECT_EQ(w->Immagine(nome).size(), box->contentsRect().size()) << nome.toStdString();
            Foto(*w, pagina == 1 ? "temperature" : "glaser");
        }
        Pagina(w->vsIndexTab1, 0);

        w->Pulsante(QStringLiteral("save"))->trigger();
        EXPECT_FALSE(w->StrutturaModificata());
        // Set up before closing, so that a question about unsaved changes would be caught; an
        // empty list shows that the saved window closed without asking.
        CatturaMessaggi nessuna;
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(nessuna.messaggi.empty());
        EXPECT_FALSE(Stato().ArchivioStruttureAperto);
    }
    auto w = Apri();
    const RecordSetArchivio& rs = w->Logica().RecADO();
    ASSERT_EQ(rs.RecordCount(), 1);
    // The index is made by the record set and read through the grid's model, which works only as
    // long as the grid shows the record set itself, with no proxy in between.
    const QModelIndex k = rs.index(0, rs.IndiceColonna(QStringLiteral("trasmittanza")));
    EXPECT_EQ(w->VSFlexGrid1()->model()->data(k).toString(), QStringLiteral("1,010"));
    Scheda(*w);
    EXPECT_EQ(w->Descrizione->toPlainText(), QStringLiteral("Muro in laterizio"));
    // Typed as 0,25 and shown with three decimals once read back.
    EXPECT_EQ(w->Text1[2]->text(), QStringLiteral("0,250"));
    totali(*w, {"0,990", "1,010"});
    EXPECT_EQ(w->Logica().Strati().RecADOStrati().RecordCount(), 2);
}

TEST_P(FinestraStrutture, UnaStrutturaVetrataMostraISuoiSerramentiEIlDoppioAbilitaLaResistenzaFraITelai)
{
    auto w = Apri();
    w->Pulsante(QStringLiteral("new"))->trigger();
    Scheda(*w);
    // Turns the structure into a glazed one: the stacked pages switch to the windows' table, and
    // the total thickness box is disabled.
    w->Option11[1]->click();
    EXPECT_EQ(w->Pagine->currentWidget(), w->vsIndexTab1V);
    EXPECT_EQ(w->DidascaliaPagina(QStringLiteral("vsIndexTab1V")), QStringLiteral("Componenti edilizi finestrati"));
    EXPECT_FALSE(w->Text1[5]->isEnabled());
    // A reference to the live cells, so the same variable shows the new area after the dialog has
    // answered.
    const CelleGriglia& c = w->VSFlexGrid3->Celle();
    // Row 0 is the heading and column 0 holds the captions, which leaves ten values for each of
    // two windows.
    ASSERT_EQ(c.Rows(), 11);
    ASSERT_EQ(c.Cols(), 3);
    const std::pair<int, const char*> didascalie[] = {
        {0, "Serramenti"}, {1, "Area vetro [m²]"}, {2, "Trasm.vetro [W/m² K]"}, {6, "Trasm.lin. vetro [W/m K]"},
        {10, "Perimetro pannello [m]"}};
    for (const auto& [riga, testo] : didascalie)
        EXPECT_EQ(c.TextMatrix(riga, 0), QString::fromUtf8(testo)) << riga;
    EXPECT_EQ(c.TextMatrix(0, 1), QStringLiteral("1"));
    EXPECT_EQ(c.TextMatrix(0, 2), QStringLiteral("2"));
    EXPECT_FALSE(w->TextF[0]->isEnabled());

    // Choosing the double window enables the resistance between the frames and marks the structure
    // as modified.
    w->Option2[1]->click();
    EXPECT_TRUE(w->TextF[0]->isEnabled());
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_TRUE(w->StrutturaModificata());

    // A click on a value cell of the second window opens its dialog; the
    // glass area answered shows in the cell.
    {
        // Has to exist before the click, since it answers the dialog that the click opens: it
        // types 2 and presses the first button.
        CatturaDialoghi area([](ModelloDialogo& d) {
            d.Digita("Text1", "2");
            d.Clic("Command1(0)");
        });
        QTableView* v = w->VSFlexGrid3;
        const QRect cella = v->visualRect(v->model()->index(1, 2));
        // Sent to the viewport, because a table view takes its mouse events there and visualRect
        // gives viewport coordinates.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cella.center());
        EXPECT_EQ(area.Aperti().size(), 1);
    }
    EXPECT_EQ(c.TextMatrix(1, 2), QStringLiteral("2,00"));
    Foto(*w, "finestrati");
}

TEST_P(FinestraStrutture, UnClicDestroSulleFigureApreIlMenuDelSuoBersaglio)
{
    auto w = Apri();
    w->Pulsante(QStringLiteral("new"))->trigger();
    Scheda(*w);
    QStringList aperti;
    // Stands in for the program's pop-up hook and notes each menu name instead of showing a menu.
    // It is declared after the list it captures by reference, so it is destroyed first.
    GuardiaValore<std::function<void(const QString&)>> menu(caldavia::Finestre().MostraMenuPopup,
                                                           [&aperti](const QString& m) { aperti << m; });
    struct Caso {
        QWidget* figura;
        const char* menu; // "" none
        bool immagineStruttura;
    };
    const Caso casi[] = {
        {w->Picture1_3, "mnuEditCopia", false},
        {w->Picture3, "mnuPopUpImage", true},
        {w->Picture2, "", false}, // the layer's hatch is not "Utente"
    };
    for (const Caso& k : casi) {
        // Both results are cleared for each figure, so that a menu or a flag left by the one
        // before cannot pass for its own.
        aperti.clear();
        w->Logica().ImmagineStruttura = false;
        QTest::mouseRelease(k.figura, Qt::RightButton);
        // Joining the names covers each outcome: no menu gives an empty string, and two menus
        // would give a text that matches neither name.
        EXPECT_EQ(aperti.join(QString()), QString::fromLatin1(k.menu)) << k.figura->objectName().toStdString();
        EXPECT_EQ(w->Logica().ImmagineStruttura, k.immagineStruttura) << k.figura->objectName().toStdString();
    }
}

CALDAVIA_SU_OGNI_MOTORE(FinestraStrutture);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
