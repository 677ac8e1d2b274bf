#include "app/ui/frmMain.h"

#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "app/ComandiMenu.h"
#include "app/ComandiPrincipali.h"
#include "app/Servizi.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/MenuPrincipale.h"
#include "app/ui/frmOptions.h"
#include "core/Anteprima.h"
#include "projectfile/ComandiProgetto.h"
#include "platform/Twips.h"
#include "platform/Versione.h"
#include "reports/DialogoStampa.h"
#include "reports/ImpostaPagina.h"
#include "reports/Stampa.h"
#include "reports/ui/StampanteReport.h"
#include "reports/ui/SuperficieAnteprima.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QScreen>
#include <QStatusBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <utility>
#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

// The origin of the window's own handlers in the command registry.
const QString OrigineComandi = QStringLiteral("frmMain");

// Tiles the visible, not minimised document windows in horizontal strips
// (one above the other) or vertical columns (side by side).
void affianca(QMdiArea* mdi, bool orizzontale)
{
    QList<QMdiSubWindow*> finestre;
    for (QMdiSubWindow* f : mdi->subWindowList())
        if (f->isVisible() && !f->isMinimized())
            finestre.append(f);
    if (finestre.isEmpty())
        return;
    const QRect area = mdi->viewport()->rect();
    const int n = int(finestre.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* f = finestre[i];
        f->showNormal();
        if (orizzontale) {
            const int h = area.height() / n;
            f->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            f->setGeometry(i * w, 0, w, area.height());
        }
    }
}

// Lines the minimised document windows up along the bottom edge.
void disponiIcone(QMdiArea* mdi)
{
    int x = 0;
    const int fondo = mdi->viewport()->height();
    for (QMdiSubWindow* f : mdi->subWindowList()) {
        if (!f->isMinimized())
            continue;
        f->move(x, fondo - f->height());
        x += f->width();
    }
}

// Eats the user's input while it is on: the keys, the buttons, the wheel,
// the context menus, the text of input methods and touches.
class InputScartato : public QObject {
protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
        default: return QObject::eventFilter(oggetto, evento);
        }
    }
};

// The window system's pending events run with the user's input eaten.
void ScartaInputInAttesa()
{
    InputScartato filtro;
    qApp->installEventFilter(&filtro);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&filtro);
}

} // namespace

frmMain::frmMain(const QString& rigaComando, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(mdi_);
    cornice_ = std::make_unique<CorniceMdi>(mdi_, this);
    ImpostaCornice(cornice_.get());
    RegistraFinestreSegnaposto();
    Finestre().FileStatusPiantaAttiva = [] {
        const FinestraFiglia* f = caldavia::Cornice().FinestraAttiva();
        return f && f->Tag() == Tag::Progetto ? f->FileStatusPianta() : -1;
    };
    ServiziMenu().ApriPaginaWeb = [](const QString& indirizzo) {
        return QDesktopServices::openUrl(QUrl::fromUserInput(indirizzo));
    };
    ServiziMenu().MostraOpzioni = [this] { MostraOpzioni(this); };
    // The options dialog closes the archive windows before it reopens the
    // archive, and the results window so that it computes afresh.
    Finestre().ScaricaFinestreArchivio = [this] {
        for (const TipoArchivio& t : TipiArchivio())
            if (!ChiudiFinestra(t.tag))
                return false;
        return true;
    };
    Finestre().ScaricaDispersioni = [this] { ChiudiFinestra(Tag::Dispersioni); };
    Finestre().ScartaInputInAttesa = &ScartaInputInAttesa;
    // The document area's size, twips. While the window is still hidden (the
    // project of the command line opens before it shows) it lays itself out
    // first, so that the area has the size it will show with.
    Finestre().AreaInternaPrincipale = [this, area = QPointer<QMdiArea>(mdi_)]() -> std::pair<double, double> {
        if (!area)
            return {0, 0};
        if (!isVisible() && layout())
            layout()->activate();
        return {PixelInTwips(area->width()), PixelInTwips(area->height())};
    };
    CostruisciBarraStato();
    ImpostaTemaIcone();
    menu_ = std::make_unique<MenuPrincipale>(this, [this](const QString& nome) { Esegui(nome); });

    Comandi().StampanteInstallata = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    // The preview before the commands register: its toolbar group needs it.
    // It previews, prints and saves the program's report document, where the
    // program's archive windows are open; its printer is the program's.
    anteprima_ = new SuperficieAnteprima(this, tbToolBar(),
                                         {caldavia::VSPrinter1(), StatoReport(), &ArchiviApertiDelProgramma()},
                                         DocumentoCorrente(), Stato(), Impostazioni(),
                                         {sbStatusBar(), Comandi(), Finestre(), *cornice_, ServiziCalcolo()});
    Stampante() = anteprima_->Stampante().Servizi();
    ImpostaAnteprima(&anteprima_->Logica());
    RegistraComandiFinestra(Comandi());
    Puntatore::Gestore = [](bool attesa) {
        if (attesa)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
    };

    RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
    // The start-up without the command line's project: the window opens it
    // once it shows (showEvent).
    SequenzaAvvio(*this, DocumentoCorrente(), {Impostazioni(), Stato(), Comandi(), sbStatusBar(), Servizi()},
                  QString());
    rigaComando_ = rigaComando;
}

void frmMain::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // The project of the command line, the start-up's last step, opens once
    // the window shows: the window is there at once, and the opening shows
    // its status text and progress on it.
    if (!rigaComando_.isEmpty())
        QTimer::singleShot(0, this,
                           [this, riga = std::exchange(rigaComando_, QString())] { ApriQuandoEsposta(riga, 100); });
}

void frmMain::ApriQuandoEsposta(const QString& riga, int tentativi)
{
    // The window on the screen first (its expose comes from the display,
    // after the map), drawn whole, then the opening, which handles no events
    // of the window until it ends; a display that never exposes it waits
    // a second at most.
    if (windowHandle() && !windowHandle()->isExposed() && tentativi > 0) {
        QTimer::singleShot(10, this, [this, riga, tentativi] { ApriQuandoEsposta(riga, tentativi - 1); });
        return;
    }
    repaint();
    ApriProgettoRigaComando(Stato(), Servizi(), riga);
}

frmMain::~frmMain()
{
    Comandi().Ritira(OrigineComandi);
    Puntatore::Gestore = nullptr;
    ImpostaCornice(nullptr);
    // The bar goes back to its twips once no window shows it.
    if (pannelli_[2])
        pannelli_[2]->removeEventFilter(this);
    sbStatusBar().ImpostaCapienzaAvanzamento(0);
    Finestre().FileStatusPiantaAttiva = nullptr;
    Finestre().ScaricaFinestreArchivio = nullptr;
    Finestre().ScaricaDispersioni = nullptr;
    Finestre().ScartaInputInAttesa = nullptr;
    Finestre().AreaInternaPrincipale = nullptr;
    ServiziMenu().MostraOpzioni = nullptr;
    Stampante() = ServiziStampante{};
    ImpostaAnteprima(nullptr);
}

QToolBar* frmMain::tbToolBar() const { return menu_->Toolbar(); }

// A document window closes through its own close event (its save question
// may keep it open); false when it stays open.
bool frmMain::ChiudiFinestra(const QString& tag)
{
    QWidget* w = cornice_->Widget(tag);
    if (!w)
        return true;
    auto* sotto = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return sotto ? sotto->close() : w->close();
}

QLabel* frmMain::Pannello(int numero) const
{
    return numero >= 1 && numero <= 3 ? pannelli_[numero - 1] : nullptr;
}

void frmMain::CostruisciBarraStato()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("sbStatusBar"));
    barra->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        pannelli_[i] = new QLabel(barra);
        pannelli_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        pannelli_[i]->setFrameShape(QFrame::StyledPanel);
        pannelli_[i]->setFrameShadow(QFrame::Sunken);
    }
    barra->addWidget(pannelli_[0], 1);
    barra->addPermanentWidget(pannelli_[1]);
    barra->addPermanentWidget(pannelli_[2]);
    // The progress bar's marks follow the panel's font and width.
    pannelli_[2]->installEventFilter(this);
    connect(&sbStatusBar().Avvisi(), &AvvisiBarraStato::cambiato, this,
            [this](int numero) { AggiornaPannello(numero); });
    for (int p = 1; p <= 3; ++p)
        AggiornaPannello(p);
}

void frmMain::AggiornaPannello(int numero)
{
    QLabel* pannello = Pannello(numero);
    if (!pannello)
        return;
    pannello->setText(sbStatusBar().Testo(numero));
    const int twips = sbStatusBar().LarghezzaTwips(numero);
    if (twips > 0)
        pannello->setFixedWidth(int(std::lround(TwipsInPixel(twips))));
    if (numero == 3)
        MisuraAvanzamento();
    // Shown at once: a long operation that writes its status or progress
    // handles no events until it ends.
    if (pannello->isVisible())
        pannello->repaint();
}

void frmMain::MisuraAvanzamento()
{
    const QLabel* pannello = Pannello(3);
    if (!pannello)
        return;
    // The room the text has: the fixed width less what the frame and the
    // margins take beside the contents, the label's margin and its indent.
    const int bordi = pannello->rect().width() - pannello->contentsRect().width();
    const int spazio =
        pannello->maximumWidth() - bordi - 2 * pannello->margin() - std::max(0, pannello->indent());
    const QFontMetrics metrica(pannello->font());
    const int passo = std::max(1, metrica.horizontalAdvance(QLatin1Char('|')));
    int n = std::max(0, spazio / passo);
    while (n > 0 && metrica.horizontalAdvance(QString(n, QLatin1Char('|'))) > spazio)
        --n;
    while (metrica.horizontalAdvance(QString(n + 1, QLatin1Char('|'))) <= spazio)
        ++n;
    sbStatusBar().ImpostaCapienzaAvanzamento(n);
}

bool frmMain::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == Pannello(3)) {
        switch (evento->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Resize: MisuraAvanzamento(); break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void frmMain::Esegui(const QString& nome) { Comandi().Esegui(nome); }

void frmMain::RegistraComandiFinestra(RegistroComandi& comandi)
{
    comandi.Ritira(OrigineComandi);
    const auto registra = [&](const char* nome, GestoreComando gestore) {
        comandi.Registra(QString::fromLatin1(nome), std::move(gestore), OrigineComandi);
    };
    registra("mnuFileExit", [this] { mnuFileExit_Click(); });
    registra("mnuViewToolbar", [this] { mnuViewToolbar_Click(); });
    registra("mnuViewStatusBar", [this] { mnuViewStatusBar_Click(); });
    registra("mnuHelpAbout", [this] { mnuHelpAbout_Click(); });
    registra("mnuWindowCascade", [this] { mdi_->cascadeSubWindows(); });
    registra("mnuWindowTileHorizontal", [this] { affianca(mdi_, true); });
    registra("mnuWindowTileVertical", [this] { affianca(mdi_, false); });
    registra("mnuWindowArrangeIcons", [this] { disponiIcone(mdi_); });
    registra("mnuWindow", [this] { ElencaFinestre(); });

    registra("mnuFilePreview", [this] { anteprima_->Logica().mnuFilePreview_Click(); });
    // While the preview is shown, printing prints the previewed document.
    const auto stampa = [this] {
        if (anteprima_->Logica().mnuFilePrint_Click())
            return;
        MostraDialogoStampa({caldavia::VSPrinter1(), StatoReport(), &ArchiviApertiDelProgramma()}, Stato(),
                            {Impostazioni(), DocumentoCorrente().Aperto().NomeProgetto, Stato().TitoloApplicazione,
                             sbStatusBar(), Finestre(), Stato(), DocumentoCorrente().Aperto()},
                            Stampante(), Comandi());
    };
    registra("mnuFilePrint", stampa);
    // The toolbar turns to the placeholder report windows while their flags
    // are set; its print and preview buttons do nothing then.
    const auto fuoriDaiReport = [](GestoreComando gestore) -> GestoreComando {
        return [gestore = std::move(gestore)] {
            if (!Stato().AnteprimaReport && !Stato().AnteprimaReportCert)
                gestore();
        };
    };
    registra("Preview", fuoriDaiReport([this] { anteprima_->Logica().mnuFilePreview_Click(); }));
    registra("Print", fuoriDaiReport(stampa));
    registra("menu_imposta", [] {
        menu_imposta_Click(caldavia::VSPrinter1(), Impostazioni(), Stampante(), Anteprima(), Comandi());
    });
}

// The Window menu ends with the list of the open document windows; choosing
// one brings it to the front.
void frmMain::ElencaFinestre()
{
    QMenu* menu = menu_->Menu(QStringLiteral("mnuWindow"));
    if (!menu)
        return;
    for (QAction* a : menu->actions())
        if (a->property("caldavia_elenco_finestre").toBool())
            delete a;
    const QList<QMdiSubWindow*> finestre = mdi_->subWindowList();
    if (finestre.isEmpty())
        return;
    menu->addSeparator()->setProperty("caldavia_elenco_finestre", true);
    int n = 0;
    for (QMdiSubWindow* f : finestre) {
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(f->windowTitle()));
        a->setProperty("caldavia_elenco_finestre", true);
        a->setCheckable(true);
        a->setChecked(f == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, f] {
            if (f->isMinimized())
                f->showNormal();
            mdi_->setActiveSubWindow(f);
        });
    }
}

void frmMain::mnuFileExit_Click()
{
    chiusuraDaProgramma_ = true;
    close();
    chiusuraDaProgramma_ = false;
}

void frmMain::mnuViewToolbar_Click()
{
    VoceMenu& voce = Comandi().Voce(QStringLiteral("mnuViewToolbar"));
    voce.ImpostaSpuntata(!voce.Spuntata());
    Impostazioni().ViewToolBar = voce.Spuntata() ? 1 : 0;
    MostraToolbar(voce.Spuntata());
}

void frmMain::mnuViewStatusBar_Click()
{
    VoceMenu& voce = Comandi().Voce(QStringLiteral("mnuViewStatusBar"));
    voce.ImpostaSpuntata(!voce.Spuntata());
    Impostazioni().ViewStatusBar = voce.Spuntata() ? 1 : 0;
    MostraBarraStato(voce.Spuntata());
}

void frmMain::mnuHelpAbout_Click()
{
    QMessageBox::about(this, Stato().TitoloApplicazione,
                       QStringLiteral("<b>%1</b><br>Versione %2.%3<br><br>"
                                      "Dispersioni termiche, dimensionamento degli impianti di riscaldamento "
                                      "e prestazione energetica degli edifici.")
                           .arg(Stato().TitoloApplicazione)
                           .arg(VersioneMaggiore)
                           .arg(VersioneMinore, 2, 10, QLatin1Char('0')));
}

void frmMain::ImpostaTitolo(const QString& titolo) { setWindowTitle(titolo); }

void frmMain::ImpostaIconaProgramma() { setWindowIcon(IconaMenu(QStringLiteral("progettofalvena"))); }

void frmMain::MostraToolbar(bool visibile)
{
    if (QToolBar* t = tbToolBar())
        t->setVisible(visibile);
}

void frmMain::MostraBarraStato(bool visibile) { statusBar()->setVisible(visibile); }

// The menus draw their icons and raise the help texts from the start: the
// Qt menus take the menu component's place, so installing and removing it
// only track its state.
void frmMain::InstallaMenuIcone() { menuIconeInstallate_ = true; }

void frmMain::RimuoviMenuIcone() { menuIconeInstallate_ = false; }

void frmMain::LasciaAnteprima()
{
    if (anteprima_->Logica().Attiva())
        anteprima_->Logica().mnuFilePreview_Click();
}

void frmMain::ApplicaPosizione() { ApplicaPosizioneFinestra(); }

void frmMain::ApplicaPosizioneFinestra()
{
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect disponibile = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    const auto px = [](float twips) { return int(std::lround(TwipsInPixel(double(twips)))); };
    QRect r(px(Impostazioni().MainLeft), px(Impostazioni().MainTop), px(Impostazioni().MainWidth),
            px(Impostazioni().MainHeight));
    // A placement saved on a larger or another screen is brought back into
    // view, so the window never opens out of reach.
    r.setWidth(std::clamp(r.width(), 320, disponibile.width()));
    r.setHeight(std::clamp(r.height(), 240, disponibile.height()));
    if (!disponibile.intersects(r))
        r.moveTopLeft(disponibile.topLeft());
    setGeometry(r);
}

void frmMain::RicordaPosizioneFinestra()
{
    Impostazioni().FinestraPrincipaleMinimizzata = isMinimized();
    if (Impostazioni().FinestraPrincipaleMinimizzata)
        return;
    const QRect r = geometry();
    Impostazioni().MainLeft = float(PixelInTwips(r.x()));
    Impostazioni().MainTop = float(PixelInTwips(r.y()));
    Impostazioni().MainWidth = float(PixelInTwips(r.width()));
    Impostazioni().MainHeight = float(PixelInTwips(r.height()));
}

void frmMain::closeEvent(QCloseEvent* evento)
{
    if (scaricata_) {
        evento->accept();
        return;
    }
    const EsitoChiusura esito = RichiestaChiusura(*this, Stato(), ProgettoCorrente(), !chiusuraDaProgramma_,
                                                  Servizi().SalvaProgetto, Servizi().SalvaProgettoConNome);
    if (esito != EsitoChiusura::Prosegui) {
        evento->ignore();
        return;
    }
    // An archive window with unsaved edits asks first; its Cancel keeps the
    // program running.
    for (QMdiSubWindow* f : mdi_->subWindowList()) {
        const auto* figlia = dynamic_cast<const FinestraFiglia*>(f->widget());
        if (figlia && TagArchivio(figlia->Tag()) && !f->close()) {
            evento->ignore();
            return;
        }
    }
    RicordaPosizioneFinestra();
    ScaricaApplicazione(*this, Impostazioni(), Stato(), Servizi());
    scaricata_ = true;
    evento->accept();
    QApplication::quit();
}

} // namespace caldavia
