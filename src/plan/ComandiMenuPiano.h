#pragma once
// The main window's Disegno menu on the plan commands of the project
// window: the dispatch of the menu's entries (and of the drawing buttons,
// which name them) to the plan engine the menu is connected to.
#include <QString>
#include <memory>

namespace caldavia {

class ComandiPiano;
class RegistroComandi;

// The Disegno entries of one command registry and the engine they run on.
// Registra puts in the registry (origin "piano") the handlers of the
// Disegno entries, of the drawing buttons' entries, of the Planimetria
// openings and exports and of the "Tipo snap" and "&Viste" items: each runs
// on the engine connected when it runs, and does nothing without one.
// "&Piani..." and "&Plot..." get theirs only once their window is there (the
// connected engine's PorteMenu). A second registration replaces the first.
// The handlers outlive the menu in the registry, and the engine's notice
// the menu: they do nothing once it is gone. The menu reads no engine but
// the one connected, which its owner disconnects (Scollega) before it goes.
class MenuPiano {
public:
    explicit MenuPiano(RegistroComandi& comandi) : comandi_(comandi) {}
    ~MenuPiano();
    MenuPiano(const MenuPiano&) = delete;
    MenuPiano& operator=(const MenuPiano&) = delete;

    void Registra();
    // The menu runs on motore from now on, registered again on its windows;
    // the engine tells the menu when they change (PorteMenuCambiate).
    void Collega(ComandiPiano& motore);
    // The menu runs on no engine, when motore is the one connected (a
    // window that goes after another came leaves the new one's engine); the
    // entries stay registered and do nothing. Only the address is compared:
    // the engine may be gone already.
    void Scollega(const ComandiPiano* motore);
    ComandiPiano* Motore() const { return *motore_; }

private:
    RegistroComandi& comandi_;
    // The engine connected, shared with the handlers registered; the menu
    // itself, shared with the notices of the engines it was connected to.
    std::shared_ptr<ComandiPiano*> motore_ = std::make_shared<ComandiPiano*>(nullptr);
    std::shared_ptr<MenuPiano*> questo_ = std::make_shared<MenuPiano*>(this);
};

} // namespace caldavia
