#pragma once
// The main window's status bar as the rest of the program sees it: three
// text panels, the message timer that empties panel 1, and the progress bar
// drawn as a run of "|" characters in panel 3. The window shows whatever is
// held here; logic and tests use it without any window.
#include "core/Notifiche.h"

#include <QString>
#include <functional>

class QTimer;

namespace caldavia {

struct StatoApplicazione;

class BarraStato {
public:
    static constexpr int NumeroPannelli = 3;

    BarraStato() = default;
    // The message timer goes with its status bar: it never ticks on one
    // that is gone.
    ~BarraStato();
    BarraStato(const BarraStato&) = delete;
    BarraStato& operator=(const BarraStato&) = delete;

    // Panels count from 1 as the status bar's do.
    QString Testo(int pannello) const;
    void ImpostaTesto(int pannello, const QString& testo);
    int LarghezzaTwips(int pannello) const;
    void ImpostaLarghezzaTwips(int pannello, int twips);

    // Clears the panels, sets every text to "" and the widths of panels 2 and 3
    // to 5000 and 3000 twips (panel 1 takes the space left).
    void ImpostaBarraStato();

    // Timer1: interval 0 until the first restart, then 3000 ms for the rest of
    // the run; every tick empties panel 1.
    QTimer& Timer1();
    void RiavviaTimerMessaggi();
    bool TimerAvviato() const;
    void TickTimer(); // the Timer event: panel 1 := ""

    // How many "|" fill panel 3, as the window that shows it measures them at
    // its font and width; 0 while no window has measured (the bar then has
    // the length the panel's twips give, 97 marks at 3000 twips).
    int CapienzaAvanzamento() const { return capienza_; }
    // Told by the window: nothing is heard (the panel's text is not changed).
    void ImpostaCapienzaAvanzamento(int caratteri) { capienza_ = caratteri > 0 ? caratteri : 0; }

    // Heard after any panel text or width changes, with the panel number.
    AvvisiBarraStato& Avvisi() { return avvisi_; }

private:
    QString testi_[NumeroPannelli];
    int larghezze_[NumeroPannelli] = {0, 5000, 3000};
    int capienza_ = 0;
    QTimer* timer_ = nullptr;
    AvvisiBarraStato avvisi_;
};

// The program's status bar: the one instance, which app/ makes and hands to
// the code below it (for app/ and the tests).
BarraStato& sbStatusBar();

// The helpers below work on the status bar given.

// Shows text in panel 1 and restarts the timer, unless messages are
// suspended (the state's MessaggiSospesi).
void MostraMessaggioStato(BarraStato& barra, const StatoApplicazione& stato, const QString& testo);
void RiavviaTimerMessaggi(BarraStato& barra);
// Default pointer and empty panel 1.
void RipristinaPuntatore(BarraStato& barra);
// Progress in panel 3: the share percent / 100 of the marks that fill the
// panel (CaratteriAvanzamento of the bar), a full panel at 100 % and not
// before.
void MostraAvanzamento(BarraStato& barra, float percento);
void NascondiAvanzamento(BarraStato& barra);
// Number of characters MostraAvanzamento draws for a panel that n marks
// fill: percent * n / 100 rounded half to even, one short of full below
// 100 %, longer above it. For a panel width in twips without a window's
// measure n is 162 * width / 5000 (97 marks at 3000 twips); for the bar, its
// window's measure when it has one.
int CaratteriAvanzamento(float percento, int larghezzaTwips);
int CaratteriAvanzamento(float percento, const BarraStato& barra);
// The MenuHelp event of the menu component: panel 1 := help text, the timer
// is left alone.
void MenuHelp(BarraStato& barra, const QString& testoVoce, const QString& testoAiuto, bool abilitata);

// Hourglass pointer and its restoration; the window layer installs the
// real cursor handling, without it these only keep count.
struct Puntatore {
    static std::function<void(bool attesa)> Gestore;
    static void Clessidra();
    static void Predefinito();
};
// The hourglass for the life of a scope, the default pointer after it,
// whatever way out.
struct AttesaPuntatore {
    AttesaPuntatore() { Puntatore::Clessidra(); }
    ~AttesaPuntatore() { Puntatore::Predefinito(); }
    AttesaPuntatore(const AttesaPuntatore&) = delete;
    AttesaPuntatore& operator=(const AttesaPuntatore&) = delete;
};

} // namespace caldavia
