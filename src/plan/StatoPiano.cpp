#include "plan/StatoPiano.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiVista.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"

namespace caldavia {

void ErrorePiano(int16_t codice, const QString& testo, StatoApplicazione& stato)
{
    if (codice == 888 || codice == 889) {
        MessaggioErrore(testo);
        return;
    }
    if (codice != 999 || stato.AnteprimaInCostruzione || !Comandi().Voce(QStringLiteral("mnuViewStatusBar")).Spuntata())
        return;
    stato.LetturaDXFNonValida = true;
    RipristinaPuntatore(sbStatusBar());
    MessaggioErrore(QStringLiteral("File DXF non valido."));
}

void AvanzamentoPiano(const QString& testo, int32_t totale, int32_t eseguiti)
{
    if (eseguiti == 0) {
        sbStatusBar().ImpostaTesto(1, testo);
        MostraAvanzamento(sbStatusBar(), 0);
    }
    if (totale > 0)
        MostraAvanzamento(sbStatusBar(), float(eseguiti) * 100.0f / float(totale));
    if (eseguiti == totale) {
        sbStatusBar().ImpostaTesto(1, QString());
        NascondiAvanzamento(sbStatusBar());
    }
}

void Drawkel1_ReadStatus(const PianoProgetto& piano, int32_t totale, int32_t eseguiti)
{
    AvanzamentoPiano(QStringLiteral("Caricamento di '") + piano.Drawkel1.FileName + QStringLiteral("'..."), totale,
                     eseguiti);
}

void Drawkel1_RegenStatus(int32_t totale, int32_t eseguiti)
{
    if (RigenerazioneEsplicita())
        AvanzamentoPiano(QStringLiteral("Rigenerazione disegno in corso..."), totale, eseguiti);
}

void Drawkel1_PlotStatus(int32_t totale, int32_t eseguiti)
{
    AvanzamentoPiano(QStringLiteral("Plottaggio in corso..."), totale, eseguiti);
}

} // namespace caldavia
