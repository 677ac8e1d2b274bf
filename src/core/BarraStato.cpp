/*
 * Holds the texts and widths of the three panels, empties the message panel after a delay and
 * turns progress into a run of marks. Texts pass through ImpostaTesto, which checks the panel
 * number and sends the notice by which a listener can redraw. Messages and help share panel 1,
 * where the timer's tick clears either; progress goes to panel 3.
 */
#include "core/BarraStato.h"

#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace caldavia {

namespace {
bool pannelloValido(int p) { return p >= 1 && p <= BarraStato::NumeroPannelli; }
} // namespace

BarraStato::~BarraStato()
{
    // The program's own status bar outlives the application object, when a
    // timer can no longer be stopped: its timer is left to the process's end.
    if (QCoreApplication::instance())
        delete timer_;
}

QString BarraStato::Testo(int pannello) const
{
    return pannelloValido(pannello) ? testi_[pannello - 1] : QString();
}

void BarraStato::ImpostaTesto(int pannello, const QString& testo)
{
    if (!pannelloValido(pannello))
        return;
    testi_[pannello - 1] = testo;
    emit avvisi_.cambiato(pannello);
}

int BarraStato::LarghezzaTwips(int pannello) const
{
    return pannelloValido(pannello) ? larghezze_[pannello - 1] : 0;
}

void BarraStato::ImpostaLarghezzaTwips(int pannello, int twips)
{
    if (!pannelloValido(pannello))
        return;
    larghezze_[pannello - 1] = twips;
    emit avvisi_.cambiato(pannello);
}

void BarraStato::ImpostaBarraStato()
{
    // The widths are written without a notice; the loop below sends one for each panel once they
    // are all in place.
    larghezze_[0] = 0; // spring: takes the space left
    larghezze_[1] = 5000;
    larghezze_[2] = 3000;
    for (int p = 1; p <= NumeroPannelli; ++p)
        ImpostaTesto(p, QString());
}

QTimer& BarraStato::Timer1()
{
    // Made at first use and without a parent, so the destructor has to delete it.
    if (!timer_) {
        timer_ = new QTimer();
        timer_->setInterval(0);
        QObject::connect(timer_, &QTimer::timeout, [this] { TickTimer(); });
    }
    return *timer_;
}

void BarraStato::RiavviaTimerMessaggi()
{
    QTimer& t = Timer1();
    // A restart gives a new message its full three seconds, whatever was left of the last one's.
    t.stop();
    t.setInterval(3000);
    t.start();
}

// The interval is the mark: 0 as made, 3000 from the first restart on, whether or not a tick has
// passed.
bool BarraStato::TimerAvviato() const { return timer_ && timer_->interval() == 3000; }

void BarraStato::TickTimer() { ImpostaTesto(1, QString()); }

BarraStato& sbStatusBar()
{
    static BarraStato barra;
    return barra;
}

void MostraMessaggioStato(BarraStato& barra, const StatoApplicazione& stato, const QString& testo)
{
    if (stato.MessaggiSospesi)
        return;
    barra.ImpostaTesto(1, testo);
    RiavviaTimerMessaggi(barra);
}

void RiavviaTimerMessaggi(BarraStato& barra) { barra.RiavviaTimerMessaggi(); }

void RipristinaPuntatore(BarraStato& barra)
{
    Puntatore::Predefinito();
    barra.ImpostaTesto(1, QString());
}

namespace {

int caratteriSu(float percento, double pieno)
{
    const double n = double(percento) * pieno / 100.0;
    // Written as a negation so that NaN also gives 0.
    if (!(n > 0))
        return 0;
    // At 3000 twips pieno is 97.2: 50 % gives 48.6 and so 49 marks, 99.9 % rounds to 97 but is
    // held at 96.
    const int caratteri = ArrotondaInteroPari(n);
    if (percento >= 100)
        return caratteri;
    // The panel is full only when the work is done.
    return std::min(caratteri, std::max(0, ArrotondaInteroPari(pieno) - 1));
}

} // namespace

int CaratteriAvanzamento(float percento, int larghezzaTwips)
{
    return caratteriSu(percento, 162.0 * double(larghezzaTwips) / 5000.0);
}

int CaratteriAvanzamento(float percento, const BarraStato& barra)
{
    return barra.CapienzaAvanzamento() > 0 ? caratteriSu(percento, double(barra.CapienzaAvanzamento()))
                                           : CaratteriAvanzamento(percento, barra.LarghezzaTwips(3));
}

void MostraAvanzamento(BarraStato& barra, float percento)
{
    const int n = CaratteriAvanzamento(percento, barra);
    barra.ImpostaTesto(3, QString(n, QLatin1Char('|')));
}

void NascondiAvanzamento(BarraStato& barra) { barra.ImpostaTesto(3, QString()); }

void MenuHelp(BarraStato& barra, const QString&, const QString& testoAiuto, bool)
{
    barra.ImpostaTesto(1, testoAiuto);
}

std::function<void(bool)> Puntatore::Gestore;
void Puntatore::Clessidra()
{
    if (Gestore)
        Gestore(true);
}
void Puntatore::Predefinito()
{
    if (Gestore)
        Gestore(false);
}

} // namespace caldavia
