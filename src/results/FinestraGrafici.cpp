/*
 * Runs the charts window: an activation calculates the open project and then draws the first set
 * of charts from the results, so the order of those two calls matters. Copy follows the window, on
 * while it is active and off when it is left or closed. MostraGrafici draws the other set without
 * calculating.
 */
#include "results/FinestraGrafici.h"

#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "results/PagineCertificazione.h"

namespace caldavia {

void LogicaGrafici::AbilitaCopia(bool abilitato)
{
    // Null when built without a window; the call then has no effect.
    if (comandi_)
        comandi_->Pulsante(QStringLiteral("Copy")).ImpostaAbilitato(abilitato);
}

void LogicaGrafici::Form_Load() { stato_.GraficiAperto = true; }

void LogicaGrafici::Form_Activate()
{
    ++attivazioni_;
    Progetto& p = documento_.Aperto();
    // Kept in the document's selections, where MostraGrafici later reads it for a chart title.
    documento_.Selezioni.UnitaIndiceEP = UnitaIndicePer(p);
    AbilitaCopia(true);
    esegui_calcoli(documento_, impostazioni_, servizi_);
    Grafici.MostraGrafici_falvena(p, 1);
}

void LogicaGrafici::Form_Deactivate() { AbilitaCopia(false); }

void LogicaGrafici::Form_Unload()
{
    stato_.GraficiAperto = false;
    AbilitaCopia(false);
}

void LogicaGrafici::MostraGrafici_falvena(int colore) { Grafici.MostraGrafici_falvena(documento_.Aperto(), colore); }

void LogicaGrafici::MostraGrafici(int colore)
{
    Grafici.MostraGrafici(documento_.Aperto(), colore, impostazioni_.u_misura, documento_.Selezioni.UnitaIndiceEP);
}

void LogicaGrafici::Tab1Cliccata(int pagina)
{
    if (pagina == 2 && barra_)
        MostraMessaggioStato(*barra_, stato_, QStringLiteral("* Ai fini della verifica vengono considerate le temperature interne delle "
                                            "zone termiche e non le temperature operanti"));
}

std::pair<double, double> LogicaGrafici::Dimensioni(bool normale) const
{
    // The design size stays unless both measures are positive: an inner area of 16000 by 10000
    // gives 12000 by 7500.
    std::pair<double, double> dimensioni{10425, 6330};
    if (normale && finestre_ && finestre_->AreaInternaPrincipale) {
        const auto [larghezza, altezza] = finestre_->AreaInternaPrincipale();
        if (larghezza > 0 && altezza > 0)
            dimensioni = {0.75 * larghezza, 0.75 * altezza};
    }
    return dimensioni;
}

} // namespace caldavia
