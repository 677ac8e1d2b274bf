/*
 * Ties the events of the results window to the calculation and its pages. Load and unload keep
 * DispersioniAperto in the program state, while an activation first runs MostraDispersioniImpianto
 * and only then reads CalcoloInterrotto from the open project. interruzioneMostrata_ carries the
 * last reported reason from one activation to the next. The certification pages have their own two
 * methods, which no event here calls.
 */
#include "results/FinestraDispersioni.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

namespace caldavia {

void LogicaDispersioni::Form_Load() { stato_.DispersioniAperto = true; }

void LogicaDispersioni::Form_Unload() { stato_.DispersioniAperto = false; }

void LogicaDispersioni::Form_Activate(int larghezzaNoteTwips)
{
    ++attivazioni_;
    MostraDispersioniImpianto(documento_, impostazioni_, servizi_, Dispersioni, larghezzaNoteTwips);
    // A run stopped for the climate data says why, once until the reason
    // changes (the message box's own return activates the window again).
    const QString& motivo = documento_.Aperto().CalcoloInterrotto;
    if (!motivo.isEmpty() && motivo != interruzioneMostrata_) {
        // Stored before the box opens: its closing activates the window again, and that nested
        // call would otherwise find the reason new.
        interruzioneMostrata_ = motivo;
        MessaggioAttenzione(motivo);
    } else if (motivo.isEmpty()) {
        interruzioneMostrata_.clear();
    }
}

void LogicaDispersioni::MostraRisultatiCertificazione(int larghezzaNoteTwips)
{
    caldavia::MostraRisultatiCertificazione(documento_, impostazioni_, servizi_, Certificazione, larghezzaNoteTwips);
}

void LogicaDispersioni::MostraScambiZone()
{
    caldavia::MostraScambiZone(documento_.Aperto(), impostazioni_.u_misura, Certificazione);
}

void LogicaDispersioni::AggiornaPulsanteCopia(int paginaVsIndexTab4, int paginaVsIndexTab2)
{
    PulsanteToolbar& copia = comandi_.Pulsante(QStringLiteral("Copy"));
    // Off for every pair of pages except 3 and 2.
    copia.ImpostaAbilitato(false);
    if (paginaVsIndexTab4 == 3 && paginaVsIndexTab2 == 2)
        copia.ImpostaAbilitato(true);
}

void LogicaDispersioni::MouseDownGrigliaCertificazione(double x)
{
    if (x > 1700)
        MostraMessaggioStato(barra_, stato_, QStringLiteral("Griglia non editabile"));
}

} // namespace caldavia
