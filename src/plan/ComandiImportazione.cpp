/*
 * Connects the import procedures to one plan engine. Each command passes the engine's project,
 * plan, ports and context to the procedure that does the work, and marks the document as modified
 * only when that procedure returns true. VociImportazione lists the menu names with their
 * commands, so a menu can register them without knowing each function.
 */
#include "plan/ComandiImportazione.h"

#include "core/BarraStato.h"
#include "core/ComandiFile.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiPiano.h"
#include "plan/PianoImmagine.h"
#include "plan/VistePiano.h"

namespace caldavia {

// The functions hold the engine by reference, so the ports must not outlive it. The input box is
// copied when the ports are made, whereas the refresh port is looked up at each call.
PorteImportaPiano PorteImportazioneDXF(ComandiPiano& motore)
{
    PorteImportaPiano porte;
    porte.inboxs = motore.Porte.inboxs;
    porte.ScegliFileDXF = [&motore] {
        RichiestaDialogoFile r;
        r.titolo = TitoloImportaDXF;
        // "description|pattern|..." as the dialog's filters: each description names its pattern.
        const QStringList parti = FiltroImportaDXF.split(QLatin1Char('|'));
        // Steps over the patterns: from "A|a|B|b" the entries 0 and 2 are kept, giving the filters
        // "A" and "B".
        for (qsizetype i = 0; i < parti.size(); i += 2)
            r.filtri << parti.at(i);
        r.filtro = 0;
        r.estensionePredefinita = QStringLiteral("dxf");
        r.cartellaIniziale = motore.ImpostazioniUsate().OpenDXFDir;
        const std::optional<SceltaDialogoFile> scelta =
            MostraDialogoFile({motore.StatoUsato(), motore.FinestreUsate(), motore.P()}, r);
        // A cancelled dialog becomes an empty path.
        return scelta ? scelta->percorso : QString();
    };
    // Calls the engine's refresh with an empty grid name, and does nothing if the engine has no
    // such port.
    porte.AggiornaProgetto = [&motore] {
        if (motore.Porte.AggiornaProgetto)
            motore.Porte.AggiornaProgetto(QString());
    };
    porte.ControllaLayers = [&motore] { ControllaLayers(motore.Piano().Drawkel1, motore.ComandiUsati()); };
    return porte;
}

// A plan replaced or recognised is a change of the project, also when only
// the drawing came in (the scale question cancelled).
void ImportaDXF(ComandiPiano& motore)
{
    if (mnuImportaDXF_Click(motore.P(), motore.Piano(), motore.S.AltezzaElemento, PorteImportazioneDXF(motore),
                            motore.Contesto()))
        SegnaProgettoModificato(motore.Documento());
}

void ImportaImmagine(ComandiPiano& motore)
{
    PorteImmaginePiano porte;
    // The picture is chosen when the import calls this port, so settings and project are those of
    // that moment.
    porte.ScegliImmagine = [&motore] {
        return ScegliImmagine(motore.ImpostazioniUsate(), motore.BarraUsata(),
                              {motore.StatoUsato(), motore.FinestreUsate(), motore.P()});
    };
    porte.inboxs = motore.Porte.inboxs;
    if (mnuImportaImmagine_Click(motore.P(), motore.Piano(), porte, motore.Contesto()))
        SegnaProgettoModificato(motore.Documento());
}

// Works on the plan already in the engine, with the same ports and element height as the DXF
// import.
void TrovaStrutturePiano(ComandiPiano& motore)
{
    if (TrovaStrutture(motore.P(), motore.Piano(), motore.S.AltezzaElemento, PorteImportazioneDXF(motore),
                       motore.Contesto()))
        SegnaProgettoModificato(motore.Documento());
}

std::span<const VoceImportazione> VociImportazione()
{
    // Static storage keeps the returned span valid after the function ends. Each command appears
    // under two names, one for each menu that offers it.
    static const VoceImportazione voci[] = {
        {"mnuImportaDXF", ImportaDXF},
        {"mnuDisImportaDXF", ImportaDXF},
        {"mnuImportaImmagine", ImportaImmagine},
        {"mnuDisImportaImmagine", ImportaImmagine},
    };
    return voci;
}

} // namespace caldavia
