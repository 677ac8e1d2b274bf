#include "core/BarraStato.h"

#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <QTimer>

namespace caldavia {

namespace {
bool pannelloValido(int p) { return p >= 1 && p <= BarraStato::NumeroPannelli; }
} // namespace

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
    larghezze_[0] = 0; // spring: takes the space left
    larghezze_[1] = 5000;
    larghezze_[2] = 3000;
    for (int p = 1; p <= NumeroPannelli; ++p)
        ImpostaTesto(p, QString());
}

QTimer& BarraStato::Timer1()
{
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
    t.stop();
    t.setInterval(3000);
    t.start();
}

bool BarraStato::TimerAvviato() const { return timer_ && timer_->interval() == 3000; }

void BarraStato::TickTimer() { ImpostaTesto(1, QString()); }

BarraStato& sbStatusBar()
{
    static BarraStato barra;
    return barra;
}

void MostraMessaggioStato(const QString& testo)
{
    if (Stato().MessaggiSospesi)
        return;
    sbStatusBar().ImpostaTesto(1, testo);
    RiavviaTimerMessaggi();
}

void RiavviaTimerMessaggi() { sbStatusBar().RiavviaTimerMessaggi(); }

void RipristinaPuntatore()
{
    Puntatore::Predefinito();
    sbStatusBar().ImpostaTesto(1, QString());
}

int CaratteriAvanzamento(float percento, int larghezzaTwips)
{
    const double n = double(percento) * 162.0 / 100.0 * double(larghezzaTwips) / 5000.0;
    return n > 0 ? ArrotondaInteroPari(n) : 0;
}

void MostraAvanzamento(float percento)
{
    const int n = CaratteriAvanzamento(percento, sbStatusBar().LarghezzaTwips(3));
    sbStatusBar().ImpostaTesto(3, QString(n, QLatin1Char('|')));
}

void NascondiAvanzamento() { sbStatusBar().ImpostaTesto(3, QString()); }

void MenuHelp(const QString&, const QString& testoAiuto, bool)
{
    sbStatusBar().ImpostaTesto(1, testoAiuto);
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
