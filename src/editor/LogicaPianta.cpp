/*
 * Connects the plan commands to the project window. The constructor creates the command object on
 * the window's own services, then CollegaPorte fills its ports with lambdas that open the editor's
 * dialogs, write cells and boxes, or call other parts through the coordinator. Control therefore
 * runs from a plan command through a port into the window, and answers come back as return values
 * or through reference arguments.
 */
#include "editor/LogicaPianta.h"

#include "core/DocumentoProgetto.h"
#include "editor/ApriDialoghi.h"
#include "editor/Controlli.h"
#include "editor/ListeDisperdenti.h"
#include "editor/LogicaProgetto.h"
#include "editor/PorteEditor.h"
#include "plan/StatoPiano.h"
#include "platform/CelleGriglia.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

// The base is built first, so the references it supplies are ready when disegno_ takes them. The
// settings come as a separate, writable argument.
LogicaPianta::LogicaPianta(LogicaProgetto& logica, ImpostazioniUtente& impostazioni)
    : ParteProgetto(logica), disegno_(doc_, stato_, impostazioni, comandi_, barra_, finestre_)
{
    CollegaPorte();
}

LogicaPianta::~LogicaPianta() = default;

void LogicaPianta::Drawkel1_Error(int16_t codice, const QString& testo)
{
    ErrorePiano(codice, testo, stato_, comandi_, barra_);
}

void LogicaPianta::CollegaPorte()
{
    PorteComandiPiano& porte = disegno_.Porte;
    porte.inboxs = [this](const QString& etichetta, const QString& testo) {
        RichiestaInboxs r;
        r.etichetta = etichetta;
        r.immagine = 1;
        r.testo = testo;
        return ChiediInboxs(dialoghi_, r);
    };
    // X and Y carry values both ways: they go into the selections before the dialog opens, and a
    // cancelled dialog returns false and leaves them as they were.
    porte.InputCoords = [this](const QString& etichetta, float& X, float& Y) {
        doc_.Selezioni.XInputManuale = X;
        doc_.Selezioni.YInputManuale = Y;
        PianoProgetto& piano = disegno_.Piano();
        const auto punto = ApriInputCoords(dialoghi_, etichetta, piano.Drawkel1.LUNITS, piano.FmtCoords);
        if (!punto)
            return false;
        X = punto->first;
        Y = punto->second;
        return true;
    };
    // The dialog gives numbers; the command reads texts.
    porte.InputVetrata = [this](const QString& altezza, QString& quota, int16_t& strutturaOpaca) {
        const auto scelta = ApriInputVetrata(dialoghi_, altezza, quota);
        // Copied before the cancel test, so the caller's strutturaOpaca is overwritten even when
        // the empty text reports a cancelled dialog.
        strutturaOpaca = doc_.Selezioni.StrutturaOpacaScelta;
        if (!scelta)
            return QString();
        quota = TestoNumeroLocale(scelta->second);
        return TestoNumeroLocale(scelta->first);
    };
    porte.RicercaStrutturaProgetto = [this](int16_t vetrata) { return RicercaStrutturaProgetto(dialoghi_, vetrata); };
    porte.ImpostaCella = [this](const QString& griglia, int riga, int colonna, const QString& testo) {
        if (CelleGriglia* g = Griglia(griglia))
            g->setTextMatrix(riga, colonna, testo);
    };
    porte.ImpostaText1 = [this](int indice, const QString& testo) { c_.ImpostaTesto(NomeCtrl("Text1", indice), testo); };
    porte.AggiornaProgetto = [this](const QString& grigliaDaSvuotare) {
        // An empty name clears no grid; a named one is emptied before the refresh runs.
        if (CelleGriglia* g = grigliaDaSvuotare.isEmpty() ? nullptr : Griglia(grigliaDaSvuotare))
            g->Clear();
        AggiornaProgetto();
    };
    porte.CancellaStrutturaDisperdente = [this](int16_t slot) {
        logica_.ZoneLocali().CancellaStrutturaDisperdente(slot, true);
    };
    porte.CompattaDisperdenti = [this] { CompattaStruttureConPonti(P()); };
    porte.MenuDisegno = [this] {
        if (porte_.servizi.MostraMenuPopup)
            porte_.servizi.MostraMenuPopup(QStringLiteral("mnuDisegno"));
    };
}

} // namespace caldavia
