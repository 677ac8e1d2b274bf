// The project window driven offscreen.
#include "ambiente_prova.h"
#include "support/contratto_finestra.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "editor/PorteEditor.h"
#include "drawing/ui/DrawkelWidget.h"
#include "editor/ui/FinestraProgetto.h"
#include "editor/ui/PiantaProgetto.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "platform/ui/Griglia.h"
#include "projectfile/AperturaProgetto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace {

struct FabbricaProgetto {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::unique_ptr<FinestraFiglia>(CreaFinestraProgetto(nullptr));
    }
    static QString Tag() { return caldavia::Tag::Progetto; }
};

QByteArray Modello() { return QJsonDocument(ModelloInJson()).toJson(QJsonDocument::Compact); }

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

} // namespace

using Fabbriche = ::testing::Types<FabbricaProgetto>;
INSTANTIATE_TYPED_TEST_SUITE_P(Progetto, ContrattoFinestraFiglia, Fabbriche);

class FinestraProgettoProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        Dialoghi() = {};
        ServiziDelEditor() = {};
        area = std::make_unique<QMdiArea>();
        area->resize(1300, 850);
    }
    void TearDown() override
    {
        area.reset();
        AmbienteNuovo();
    }
    // The window in the document area, shown.
    FinestraProgetto* Apri()
    {
        finestra = CreaFinestraProgetto(area.get());
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        sotto = area->addSubWindow(finestra);
        sotto->setAttribute(Qt::WA_DeleteOnClose);
        area->show();
        sotto->showMaximized();
        QApplication::processEvents();
        return finestra;
    }
    // Structure type 1, opaque, with one layer.
    void TipoOpacoPerFinestra()
    {
        StrutturaEdiliziaTipo& t = ProgettoCorrente().StruttureEdilizieTipo[1];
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

    std::unique_ptr<QMdiArea> area;
    QPointer<FinestraProgetto> finestra;
    QPointer<QMdiSubWindow> sotto;
};

TEST_F(FinestraProgettoProva, IlProgettoCompletoRiempieOgniPaginaSenzaModificarlo)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn")), EsitoApertura::Aperto);
    ProgettoCorrente().ProgettoModificato = false;
    Apri();
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    const QByteArray prima = Modello();
    auto* descrizione = Ctrl<QLineEdit>("Text1(1)");
    ASSERT_NE(descrizione, nullptr);
    EXPECT_EQ(descrizione->text(), ProgettoCorrente().DatiGenerali.committente.trimmed());
    EXPECT_EQ(Ctrl<QComboBox>("Combo3")->currentIndex(), ProgettoCorrente().DatiGenerali.metodo_pt);
    EXPECT_GT(finestra->Albero()->topLevelItemCount(), 0);
    finestra->Logica().AggiornaProgetto();
    EXPECT_EQ(Modello(), prima);
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    Schermata(finestra, "generale");
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciZoneTermiche"));
    Schermata(finestra, "locali");
    finestra->Logica().AttivaNodo(QStringLiteral("StruttureGeneraliStrutture"));
    ASSERT_EQ(ProgettoCorrente().StruttureEdilizieTipo[1].in_uso, QStringLiteral("S"));
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    EXPECT_EQ(finestra->StrutturaSelezionata(), 1);
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab1(0)"), 1);
    EXPECT_EQ(finestra->DidascaliaPagina(QStringLiteral("C1Tab1(0)")), QStringLiteral("Scheda"));
    Schermata(finestra, "struttura");
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab2"), 2);
    Schermata(finestra, "sezione");
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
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
    ASSERT_EQ(barra->count(), 4);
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
    EXPECT_TRUE(ProgettoCorrente().ProgettoModificato);
    // The point is the decimal separator.
    EXPECT_EQ(volume->text(), QStringLiteral("250,5"));
    finestra->Logica().ConfermaInput();
    EXPECT_FLOAT_EQ(ProgettoCorrente().DatiGenerali.volume, 250.5f);
    EXPECT_EQ(volume->text(), QStringLiteral("250,5"));
}

TEST_F(FinestraProgettoProva, EscAnnullaIlComandoDellaPiantaEsvuotaLaBarra)
{
    Apri();
    int annullati = 0, ridisegni = 0;
    ServiziDelEditor().AnnullaComandoDisegno = [&] { ++annullati; };
    ServiziDelEditor().Refresh = [&] { ++ridisegni; };
    Ctrl<QLineEdit>("Text1(0)");
    finestra->setFocus();
    QTest::keyClick(finestra, Qt::Key_Escape);
    EXPECT_EQ(annullati, 1);
    EXPECT_EQ(ridisegni, 1);
}

TEST_F(FinestraProgettoProva, AnnullaOUnSalvataggioFallitoTengonoApertaLaFinestra)
{
    Apri();
    ProgettoCorrente().ProgettoModificato = true;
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
    ProgettoCorrente().ProgettoMaiSalvato = false;
    ProgettoCorrente().PercorsoProgetto = QStringLiteral("/cartella/che/non/esiste/p.fvn");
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
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
}

TEST_F(FinestraProgettoProva, IlDivisoreLasciaAllAlberoAncheLarghezzaZero)
{
    Apri();
    finestra->ImpostaLarghezzaAlbero(0);
    EXPECT_NEAR(finestra->LarghezzaAlbero(), 0, 1);
    finestra->ImpostaLarghezzaAlbero(3000);
    EXPECT_NEAR(finestra->LarghezzaAlbero(), 3000, 30);
}

} // namespace caldavia::prova

namespace caldavia::prova {

TEST_F(FinestraProgettoProva, LaBarraDegliStratiPassaLaChiaveAiComandi)
{
    TipoOpacoPerFinestra();
    Apri();
    finestra->Logica().Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    ASSERT_EQ(finestra->Logica().numstrati_struttura_corrente, 1);
    auto* barra = finestra->findChild<QToolBar*>(QStringLiteral("Toolbar2"));
    ASSERT_NE(barra, nullptr);
    QAction* nuovo = barra->findChild<QAction*>(QStringLiteral("new"));
    ASSERT_NE(nuovo, nullptr);
    EXPECT_EQ(nuovo->toolTip(), QStringLiteral("Nuovo strato"));
    nuovo->trigger();
    EXPECT_EQ(finestra->Logica().numstrati_struttura_corrente, 2);
    EXPECT_TRUE(ProgettoCorrente().ProgettoModificato);
    // The search buttons reach the window after it is built.
    for (const char* nome : {"Command1", "Command2"}) {
        auto* pulsante = finestra->findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(pulsante, nullptr) << nome;
        pulsante->click();
    }
}

} // namespace caldavia::prova

namespace caldavia::prova {

namespace {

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

} // namespace

TEST_F(FinestraProgettoProva, LaPaginaDellaPiantaMostraIlDisegnoDelProgetto)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn")), EsitoApertura::Aperto);
    ASSERT_GT(PianoCorrente().Drawkel1.Entities.Count(), 0);
    Apri();
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDatiGeometriciPlanimetria"));
    QApplication::processEvents();
    ASSERT_TRUE(finestra->Logica().PiantaMostrata());
    DrawkelWidget* vista = finestra->Pianta()->Vista();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->isVisible());
    EXPECT_GT(vista->width(), 100);
    // The control draws the project's own drawing, fitted to its extents.
    const Drawkel& d = PianoCorrente().Drawkel1;
    EXPECT_GT(PixelDisegnati(vista->Controllo().Immagine()), 200);
    EXPECT_LT(d.MinX, d.MaxX);
    Schermata(finestra, "pianta");

    // The editor's plan services reach this control.
    ASSERT_TRUE(ServiziDelEditor().ZoomWindow && ServiziDelEditor().Regen && ServiziDelEditor().CopiaPianta);
    const float cx = float(d.MinX + d.MaxX) / 2, cy = float(d.MinY + d.MaxY) / 2;
    const float passo = float(d.MaxX - d.MinX) / 1000;
    const double larghezza = vista->Controllo().ScaleWidth();
    ServiziDelEditor().ZoomWindow(cx - passo, cy - passo, cx + passo, cy + passo);
    EXPECT_LT(vista->Controllo().ScaleWidth(), larghezza / 100);
    EXPECT_EQ(finestra->CopiaPianta().size(), vista->Controllo().Immagine().size());

    // A project opened meanwhile brings its own plan to the control.
    ASSERT_EQ(CaricaProgetto(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn")), EsitoApertura::Aperto);
    QApplication::processEvents();
    ASSERT_NE(finestra->Pianta()->Vista(), nullptr);
    EXPECT_EQ(PianoCorrente().Vista, finestra->Pianta()->Vista());
    EXPECT_GT(PixelDisegnati(finestra->Pianta()->Vista()->Controllo().Immagine()), 200);
}

} // namespace caldavia::prova

namespace caldavia::prova {

TEST_F(FinestraProgettoProva, IlRilascioDestroSulleDidascalieApreIlMenuDellaPagina)
{
    QStringList aperti;
    ServiziDelEditor().MostraMenuPopup = [&](const QString& menu) { aperti << menu; };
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

} // namespace caldavia::prova

#include "core/Immagini.h"

namespace caldavia::prova {

TEST_F(FinestraProgettoProva, LImmagineDellEdificioSiAdattaAlSuoRiquadro)
{
    QImage edificio(200, 50, QImage::Format_RGB32);
    edificio.fill(qRgb(30, 120, 30));
    ProgettoCorrente().DatiGenerali.immagine = BytesDaImmagine(edificio, "PNG");
    QStringList menu;
    ServiziDelEditor().MostraMenuPopup = [&](const QString& m) { menu << m; };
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
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);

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
    EXPECT_FALSE(ProgettoCorrente().DatiGenerali.immagine.isEmpty());
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        finestra->Funzioni(QStringLiteral("imagedel"));
    }
    QApplication::processEvents();
    EXPECT_TRUE(riquadro->pixmap().isNull());
    EXPECT_TRUE(ProgettoCorrente().DatiGenerali.immagine.isEmpty());
    EXPECT_TRUE(ProgettoCorrente().ProgettoModificato);
}

} // namespace caldavia::prova
