/*
 * Builds the menu bar, pop-up menus and toolbar from the command registry, then keeps them as a
 * mirror of it. Clicks travel outwards, from a Qt action through Esegui to the dispatcher; changes
 * travel back through the registry's notice to Aggiorna, which rewrites the action. The registry
 * holds the true state, so an action's text, tick or enabled flag set directly is lost at the next
 * refresh. The hashes by name or key join the two sides and do not own the actions.
 */
#include "app/ui/MenuPrincipale.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace caldavia {

namespace {
// Set by the newest constructor; a destructor clears it only if it still points to itself, so
// destroying an older instance leaves a newer one current.
MenuPrincipale* corrente = nullptr;

// The Edit commands' keys work whatever the menu last showed, as the
// toolbar's buttons do: each command checks its own conditions.
const char* const VociScorciatoiaModifica[] = {"mnuEditUndo", "mnuEditRedo", "mnuEditCut", "mnuEditCopy",
                                               "mnuEditPaste"};
} // namespace

bool ScorciatoiaModifica(const QString& nome)
{
    for (const char* v : VociScorciatoiaModifica)
        if (nome == QLatin1String(v))
            return true;
    return false;
}

MenuPrincipale::MenuPrincipale(QMainWindow* finestra, Dispatcher dispatcher)
    : finestra_(finestra), dispatcher_(std::move(dispatcher))
{
    CostruisciMenu();
    CostruisciToolbar();
    for (const char* v : VociScorciatoiaModifica) {
        const QString nome = QString::fromLatin1(v);
        const VoceMenu* voce = Comandi().TrovaVoce(nome);
        if (!voce || voce->Scorciatoia().isEmpty())
            continue;
        // The window owns the shortcut, while the connection below has this object as its context.
        // If the menus are destroyed before the window, the key remains but no longer calls into
        // them.
        auto* scorciatoia = new QShortcut(QKeySequence(voce->Scorciatoia()), finestra, nullptr, nullptr,
                                          Qt::WindowShortcut);
        scorciatoia->setObjectName(nome + QStringLiteral("_tasto"));
        connect(scorciatoia, &QShortcut::activated, this, [this, nome] {
            // Availability is asked at the moment of the key press, because the menu's enabled
            // flag may date from the last time the menu was opened.
            if (ComandoDisponibile(Comandi(), nome))
                Esegui(nome);
        });
    }
    finestra->installEventFilter(this);
    connect(&Comandi().Avvisi(), &AvvisiComandi::cambiato, this, [this](const QString& nome) { Aggiorna(nome); });
    corrente = this;
}

MenuPrincipale::~MenuPrincipale()
{
    if (corrente == this)
        corrente = nullptr;
}

MenuPrincipale* MenuPrincipale::Corrente()
{
    return corrente;
}

void MenuPrincipale::CostruisciMenu()
{
    QMenuBar* barra = finestra_->menuBar();
    for (const VoceMenu& voce : Comandi().Voci()) {
        const QString nome = voce.Nome();
        // A parent must come before its children in the registry. Otherwise the lookup gives null:
        // a submenu would land on the menu bar and a plain entry would be skipped.
        QMenu* contenitore = voce.Padre().isEmpty() ? nullptr : menu_.value(voce.Padre());
        QAction* azione = nullptr;
        if (voce.HaFigli()) {
            QMenu* menu = contenitore ? new QMenu(contenitore) : new QMenu(finestra_);
            menu->setObjectName(nome);
            if (contenitore)
                contenitore->addMenu(menu);
            else
                barra->addMenu(menu);
            // Opening a menu is its Click event.
            connect(menu, &QMenu::aboutToShow, this, [this, nome] { Esegui(nome); });
            menu_.insert(nome, menu);
            azione = menu->menuAction();
        } else if (contenitore) {
            azione = new QAction(contenitore);
            azione->setSeparator(voce.Separatore());
            contenitore->addAction(azione);
            if (!voce.Separatore())
                connect(azione, &QAction::triggered, this, [this, nome] { Esegui(nome); });
        } else {
            continue; // a top-level entry without children has nowhere to go
        }
        azione->setObjectName(nome);
        if (!voce.Separatore())
            connect(azione, &QAction::hovered, this, [nome] {
                // Looked up again at each hover, so the help shown follows later changes of
                // caption or state.
                const VoceMenu& v = Comandi().Voce(nome);
                const CaptionMenu parti = v.Parti();
                MenuHelp(sbStatusBar(), parti.testo, parti.aiuto, v.Attiva());
            });
        // The action must be in the hash before the refresh, which finds it there by name.
        azioni_.insert(nome, azione);
        AggiornaVoce(voce);
    }
}

void MenuPrincipale::CostruisciToolbar()
{
    toolbar_ = new QToolBar(finestra_);
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    finestra_->addToolBar(Qt::TopToolBarArea, toolbar_);
    for (const PulsanteToolbar& pulsante : Comandi().Pulsanti()) {
        const QString chiave = pulsante.Chiave();
        QAction* azione = nullptr;
        if (pulsante.Stile() == StilePulsante::Separatore) {
            azione = toolbar_->addSeparator();
        } else {
            azione = new QAction(toolbar_);
            toolbar_->addAction(azione);
            connect(azione, &QAction::triggered, this, [this, chiave] { Esegui(chiave); });
        }
        azione->setObjectName(chiave);
        if (pulsante.Stile() == StilePulsante::MenuADiscesa) {
            auto* menu = new QMenu(toolbar_);
            for (const VocePulsante& voce : pulsante.Voci()) {
                if (voce.testo == QLatin1String("-")) {
                    menu->addSeparator();
                    continue;
                }
                const QString chiaveVoce = voce.chiave;
                QAction* a = menu->addAction(voce.testo);
                a->setObjectName(chiaveVoce);
                connect(a, &QAction::triggered, this, [this, chiaveVoce] { Esegui(chiaveVoce); });
            }
            azione->setMenu(menu);
            // The button and its arrow act separately: clicking the button runs its own key, and
            // the arrow opens the list.
            if (auto* bottone = qobject_cast<QToolButton*>(toolbar_->widgetForAction(azione)))
                bottone->setPopupMode(QToolButton::MenuButtonPopup);
        }
        pulsanti_.insert(chiave, azione);
        AggiornaPulsante(pulsante);
    }
}

// Qt flips a checkable action before it reports the click. If a ticked entry is chosen and its
// handler leaves the registry ticked, Qt has already cleared the mark, and the refresh afterwards
// puts it back. A toolbar key that names no menu entry gets no refresh here.
void MenuPrincipale::Esegui(const QString& nome)
{
    if (dispatcher_)
        dispatcher_(nome);
    // A check mark changes only through the registry, never by the click.
    if (const VoceMenu* voce = Comandi().TrovaVoce(nome))
        AggiornaVoce(*voce);
}

void MenuPrincipale::Aggiorna(const QString& nome)
{
    // The window owns the menus and the toolbar, so once it is gone the pointers in the hashes
    // must not be used.
    if (!finestra_)
        return;
    RegistroComandi& registro = Comandi();
    if (const VoceMenu* voce = registro.TrovaVoce(nome)) {
        AggiornaVoce(*voce);
        // Hiding or disabling a menu also changes which keys work below it, so its descendants are
        // refreshed too.
        if (voce->HaFigli())
            AggiornaScorciatoie(nome);
    } else if (const PulsanteToolbar* pulsante = registro.TrovaPulsante(nome)) {
        AggiornaPulsante(*pulsante);
    }
}

bool MenuPrincipale::RamoAperto(const VoceMenu& voce) const
{
    // A shortcut works only while every menu above its entry is shown and
    // enabled, as the entry itself would be reached through the menus.
    RegistroComandi& registro = Comandi();
    // Climbs from the direct parent to the top-level menu, whose own parent is empty. One hidden
    // or disabled level is enough to fail; the entry's own state is not looked at.
    for (QString padre = voce.Padre(); !padre.isEmpty();) {
        const VoceMenu* p = registro.TrovaVoce(padre);
        if (!p || !p->Visibile() || !p->Attiva())
            return false;
        padre = p->Padre();
    }
    return true;
}

// Goes down through every submenu, but refreshes only the final entries that have a key, since
// nothing else depends on the menus above.
void MenuPrincipale::AggiornaScorciatoie(const QString& padre)
{
    RegistroComandi& registro = Comandi();
    for (const QString& figlio : registro.Figli(padre)) {
        const VoceMenu* voce = registro.TrovaVoce(figlio);
        if (voce->HaFigli())
            AggiornaScorciatoie(figlio);
        else if (!voce->Scorciatoia().isEmpty())
            AggiornaVoce(*voce);
    }
}

void MenuPrincipale::AggiornaVoce(const VoceMenu& voce)
{
    QAction* azione = azioni_.value(voce.Nome());
    if (!azione)
        return;
    const CaptionMenu parti = voce.Parti();
    if (!voce.Separatore()) {
        azione->setText(parti.testo);
        azione->setIcon(IconaMenu(parti.icona));
        azione->setStatusTip(parti.aiuto);
    }
    if (!voce.HaFigli() && !voce.Separatore()) {
        // Checkable only while ticked, so an unticked entry shows no empty box.
        azione->setCheckable(voce.Spuntata());
        azione->setChecked(voce.Spuntata());
        // The same key on both an enabled action and the window's QShortcut would be ambiguous to
        // Qt, and neither would run. The action therefore gives up its key, and the text after a
        // tab is drawn in the menu's shortcut column, as in "Text", tab, "Ctrl+C".
        if (ScorciatoiaModifica(voce.Nome())) {
            // Bound to the window, not to the entry: the menu shows the key.
            azione->setShortcut(QKeySequence());
            if (!voce.Scorciatoia().isEmpty())
                azione->setText(parti.testo + QLatin1Char('\t') + QKeySequence(voce.Scorciatoia()).toString(
                                                                        QKeySequence::NativeText));
        } else
            azione->setShortcut(RamoAperto(voce) ? QKeySequence(voce.Scorciatoia()) : QKeySequence());
    }
    azione->setEnabled(voce.Attiva());
    azione->setVisible(voce.Visibile());
}

void MenuPrincipale::AggiornaPulsante(const PulsanteToolbar& pulsante)
{
    QAction* azione = pulsanti_.value(pulsante.Chiave());
    if (!azione)
        return;
    if (pulsante.Stile() != StilePulsante::Separatore) {
        azione->setIcon(IconaMenu(pulsante.Immagine()));
        azione->setText(pulsante.Suggerimento());
        azione->setToolTip(pulsante.Suggerimento());
    }
    azione->setEnabled(pulsante.Attivo());
    azione->setVisible(pulsante.Visibile());
}

QAction* MenuPrincipale::Azione(const QString& nome) const
{
    // Menu entries win over toolbar buttons when a name exists in both.
    if (QAction* azione = azioni_.value(nome))
        return azione;
    return pulsanti_.value(nome);
}

QMenu* MenuPrincipale::Menu(const QString& nome) const
{
    return menu_.value(nome);
}

void MenuPrincipale::MostraMenuPopup(const QString& nome, QWidget* origine)
{
    QMenu* menu = Menu(nome);
    if (!menu)
        return;
    // exec emits aboutToShow first, so the menu's own name reaches the dispatcher and its entries
    // are up to date before it appears.
    menu->exec(QCursor::pos(origine ? origine->screen() : nullptr));
}

bool MenuPrincipale::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Left to QMainWindow, a status tip would become a temporary message that hides the first
    // panel. Only tips delivered to the window itself are dropped; all its other events pass.
    if (oggetto == finestra_ && evento->type() == QEvent::StatusTip)
        return true;
    return QObject::eventFilter(oggetto, evento);
}

void MostraMenuPopup(const QString& nome, QWidget* origine)
{
    if (MenuPrincipale* menu = MenuPrincipale::Corrente())
        menu->MostraMenuPopup(nome, origine);
}

} // namespace caldavia
