/*
 * Turns the error codes of the plan's control into messages and its progress events into a text
 * and a percentage in the status bar. The handlers for reading, regeneration and plotting supply
 * their own text and share AvanzamentoPiano for the rest.
 */
#include "plan/StatoPiano.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiPiano.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"

namespace caldavia {

void ErrorePiano(int16_t codice, const QString& testo, StatoApplicazione& stato, RegistroComandi& comandi,
                 BarraStato& barra)
{
    if (codice == 888 || codice == 889) {
        MessaggioErrore(testo);
        return;
    }
    if (codice != 999 || stato.AnteprimaInCostruzione || !comandi.Voce(QStringLiteral("mnuViewStatusBar")).Spuntata())
        return;
    stato.LetturaDXFNonValida = true;
    RipristinaPuntatore(barra);
    MessaggioErrore(QStringLiteral("File DXF non valido."));
}

void AvanzamentoPiano(BarraStato& barra, const QString& testo, int32_t totale, int32_t eseguiti)
{
    // The three tests are independent because one call can be both start and end. With a total of
    // 0 and 0 processed, the text is set, the division is skipped and the bar is cleared again at
    // once; 50 of 200 just shows 25.
    if (eseguiti == 0) {
        barra.ImpostaTesto(1, testo);
        MostraAvanzamento(barra, 0);
    }
    if (totale > 0)
        MostraAvanzamento(barra, float(eseguiti) * 100.0f / float(totale));
    if (eseguiti == totale) {
        barra.ImpostaTesto(1, QString());
        NascondiAvanzamento(barra);
    }
}

void Drawkel1_ReadStatus(BarraStato& barra, const PianoProgetto& piano, int32_t totale, int32_t eseguiti)
{
    AvanzamentoPiano(barra, QStringLiteral("Caricamento di '") + piano.Drawkel1.FileName + QStringLiteral("'..."),
                     totale, eseguiti);
}

void Drawkel1_RegenStatus(ComandiPiano& motore, int32_t totale, int32_t eseguiti)
{
    if (motore.S.RigenerazioneEsplicita)
        AvanzamentoPiano(motore.BarraUsata(), QStringLiteral("Rigenerazione disegno in corso..."), totale, eseguiti);
}

void Drawkel1_PlotStatus(BarraStato& barra, int32_t totale, int32_t eseguiti)
{
    AvanzamentoPiano(barra, QStringLiteral("Plottaggio in corso..."), totale, eseguiti);
}

} // namespace caldavia
