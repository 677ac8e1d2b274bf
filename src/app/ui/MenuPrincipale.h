#pragma once
// The main window's menu bar, hidden pop-up menus and toolbar, built from
// the command registry (core/Comandi.h) and kept in step with it: every
// change of an entry or a button in the registry is mirrored into its
// QAction. Choosing an entry, clicking a button or a drop-down entry hands
// its name or key to the dispatcher; opening a menu or submenu hands the
// menu's own name first, so that its opening rules can run.
#include "app/ui/Icone.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace caldavia {

class VoceMenu;
class PulsanteToolbar;

class MenuPrincipale : public QObject {
public:
    using Dispatcher = std::function<void(const QString& nome)>;

    // Fills the window's menu bar and adds the toolbar tbToolBar at the top.
    MenuPrincipale(QMainWindow* finestra, Dispatcher dispatcher);
    ~MenuPrincipale() override;

    // The action of a menu entry (by name) or of a toolbar button (by key);
    // nullptr for an unknown name. For an entry with children it is the
    // action of its menu.
    QAction* Azione(const QString& nome) const;
    // The menu of an entry with children ("mnuFile", "mnuPopUpStruttura").
    QMenu* Menu(const QString& nome) const;
    QToolBar* Toolbar() const { return toolbar_; }

    // Shows the children of a menu entry as a pop-up at the mouse pointer
    // and returns when it closes; the chosen entry runs as from the menu
    // bar. origine is the widget clicked on (for its screen); may be null.
    void MostraMenuPopup(const QString& nome, QWidget* origine = nullptr);

    // The menus of the running main window (the last one built).
    static MenuPrincipale* Corrente();

protected:
    // The window's status bar shows menu help through MenuHelp (panel 1);
    // the status tips Qt would send to the window are dropped.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CostruisciMenu();
    void CostruisciToolbar();
    void Aggiorna(const QString& nome);
    void AggiornaVoce(const VoceMenu& voce);
    void AggiornaPulsante(const PulsanteToolbar& pulsante);
    void AggiornaScorciatoie(const QString& padre);
    bool RamoAperto(const VoceMenu& voce) const;
    void Esegui(const QString& nome);

    QPointer<QMainWindow> finestra_;
    Dispatcher dispatcher_;
    QToolBar* toolbar_ = nullptr;
    QHash<QString, QAction*> azioni_;
    QHash<QString, QMenu*> menu_;
    QHash<QString, QAction*> pulsanti_;
};

// The Edit entries whose keys (Ctrl+Z, Ctrl+Y, Ctrl+X, Ctrl+C, Ctrl+V) are
// bound to the window rather than to the entry, so that they run the command
// even while the menu shows it disabled.
bool ScorciatoiaModifica(const QString& nome);

// MostraMenuPopup on the running main window's menus; nothing without one.
void MostraMenuPopup(const QString& nome, QWidget* origine = nullptr);

} // namespace caldavia
