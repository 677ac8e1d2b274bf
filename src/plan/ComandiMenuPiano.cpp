/*
 * Registers the plan's menu commands by item name and directs them to whichever engine is
 * attached. Tabella maps each name to a function taking an engine, and Registra wraps every entry
 * so that it looks up the current engine when it is run. The lookup goes through a cell the
 * wrappers share with the menu: Collega fills it, Scollega and the destructor empty it, and an
 * empty cell turns the commands into no-ops. Collega also has the engine call back when its menu
 * ports change, so that the entries depending on them are registered anew.
 */
#include "plan/ComandiMenuPiano.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiImportazione.h"
#include "plan/ComandiPiano.h"
#include "plan/ComandiVista.h"
#include "plan/EsportaPiano.h"
#include "plan/VistePiano.h"

#include <QHash>
#include <functional>

namespace caldavia {

namespace {

using Comando = std::function<void(ComandiPiano&)>;

// The "Tipo snap" items in the order of their modes 0..5.
const char* const VociSnap[] = {"mnuDisegnoSnapNessuno", "mnuDisegnoSnapMedio", "mnuDisegnoSnapInter",
                                "mnuDisegnoSnapCentro",  "mnuDisegnoSnapPerp",  "mnuDisegnoSnapFine"};

// Ticks exactly one of the six items: mode 3 ticks mnuDisegnoSnapCentro and clears the others. The
// mode is stored before ImpostaSnap is called, because that call is handed the state to show.
void ScegliSnap(ComandiPiano& motore, int32_t modalita)
{
    for (int32_t k = 0; k < 6; ++k)
        motore.ComandiUsati().Voce(QLatin1String(VociSnap[k])).ImpostaSpuntata(k == modalita);
    motore.StatoUsato().ModalitaSnap = modalita;
    ImpostaSnap(motore.BarraUsata(), motore.StatoUsato());
}

const QHash<QString, Comando>& Tabella()
{
    // Filled on the first call and then reused. It can be shared because its functions receive the
    // engine as an argument and hold none themselves.
    static const QHash<QString, Comando> tabella = [] {
        QHash<QString, Comando> t;
        // For commands that are methods of the engine. The method pointer is captured by value;
        // only the helper itself refers to the local table, which is gone after the build.
        auto membro = [&t](const char* nome, void (ComandiPiano::*m)()) {
            t.insert(QLatin1String(nome), [m](ComandiPiano& c) { (c.*m)(); });
        };
        membro("mnuDisegnoInformazioniDistanza", &ComandiPiano::mnuDisegnoInformazioniDistanza_Click);
        membro("mnuDisegnoInformazioniArea", &ComandiPiano::mnuDisegnoInformazioniArea_Click);
        membro("mnuEditDisegnoDefinisciLimiti", &ComandiPiano::mnuEditDisegnoDefinisciLimiti_Click);
        membro("mnuEditDisegnoOrigine", &ComandiPiano::mnuEditDisegnoOrigine_Click);
        membro("mnuEditDisegnoScalaFattore", &ComandiPiano::mnuEditDisegnoScalaFattore_Click);
        membro("mnuEditDisegnoScalaPunti", &ComandiPiano::mnuEditDisegnoScalaPunti_Click);
        membro("mnuEditDisegnoDefinisciNordSud", &ComandiPiano::mnuEditDisegnoDefinisciNordSud_Click);
        membro("mnuViewZoomWindow", &ComandiPiano::mnuViewZoomWindow_Click);
        membro("mnuViewPan", &ComandiPiano::mnuViewPan_Click);
        membro("mnuEditDisegnoDefinisciStruttura", &ComandiPiano::mnuEditDisegnoDefinisciStruttura_Click);
        membro("mnuEditDisegnoDefinisciStrutturaVetrata",
               &ComandiPiano::mnuEditDisegnoDefinisciStrutturaVetrata_Click);
        membro("mnuEditDisegnoDefinisciLocale", &ComandiPiano::mnuEditDisegnoDefinisciLocale_Click);
        membro("mnuEditDisegnoDefinisciStrutturaOrizzontale",
               &ComandiPiano::mnuEditDisegnoDefinisciStrutturaOrizzontale_Click);
        membro("mnuEditDisegnoDefinisciStrutturaTerreno",
               &ComandiPiano::mnuEditDisegnoDefinisciStrutturaTerreno_Click);
        membro("mnuEditDisegnoDefinisciZonaTermica", &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click);
        membro("mnuEditDisegnoDefinisciZonaNR", &ComandiPiano::mnuEditDisegnoDefinisciZonaNR_Click);
        membro("mnuEditDisegnoDefinisciZonaTCost", &ComandiPiano::mnuEditDisegnoDefinisciZonaTCost_Click);
        membro("mnuEditDisegnoDefinisciVolume", &ComandiPiano::mnuEditDisegnoDefinisciVolume_Click);
        membro("mnuEditDisegnoDefinisciUtile", &ComandiPiano::mnuEditDisegnoDefinisciUtile_Click);
        membro("mnuEditEliminaEntita", &ComandiPiano::mnuEditEliminaEntita_Click);
        membro("mnuEditEliminaOOPS", &ComandiPiano::mnuEditEliminaOOPS_Click);
        membro("mnuEditEliminaDrawing", &ComandiPiano::mnuEditEliminaDrawing_Click);
        membro("mnuEditElimina", &ComandiPiano::mnuEditElimina_Click);
        membro("mnuDisegnoInputManuale", &ComandiPiano::mnuDisegnoInputManuale_Click);

        // For commands that are free functions taking the engine, stored without a wrapper.
        auto immediato = [&t](const char* nome, void (*f)(ComandiPiano&)) { t.insert(QLatin1String(nome), f); };
        immediato("mnuDisegno", mnuDisegno_Click);
        immediato("mnuDisegnoRidisegna", mnuDisegnoRidisegna_Click);
        immediato("mnuDisegnoRigenera", mnuDisegnoRigenera_Click);
        immediato("mnuShowGrid", mnuShowGrid_Click);
        immediato("mnuShowAxes", mnuShowAxes_Click);
        immediato("mnuShowBasePoint", mnuShowBasePoint_Click);
        immediato("mnuShowLimits", mnuShowLimits_Click);
        immediato("mnuViewZoomPrevious", mnuViewZoomPrevious_Click);
        immediato("mnuViewZoomLimits", mnuViewZoomLimits_Click);
        immediato("mnuViewZoomExtents", mnuViewZoomExtents_Click);
        immediato("mnuViewZoomIn", mnuViewZoomIn_Click);
        immediato("mnuViewZoomOut", mnuViewZoomOut_Click);
        immediato("mnuDisegnoPiani", mnuDisegnoPiani_Click);
        immediato("mnuDisegnoPlot", mnuDisegnoPlot_Click);
        // File and Disegno > Planimetria > Importa.
        for (const VoceImportazione& v : VociImportazione())
            immediato(v.nome, v.comando);

        // Each entry captures its own k, so the position in VociSnap is also the mode that gets
        // selected.
        for (int32_t k = 0; k < 6; ++k)
            t.insert(QLatin1String(VociSnap[k]), [k](ComandiPiano& motore) { ScegliSnap(motore, k); });
        // The "&Viste" items.
        t.insert(ComandiViste());
        return t;
    }();
    return tabella;
}

} // namespace

// Entries may still be registered, and an engine may still hold its callback, after the menu is
// gone. Emptying both cells lets them find null instead of a destroyed object.
MenuPiano::~MenuPiano()
{
    *motore_ = nullptr;
    *questo_ = nullptr;
}

void MenuPiano::Registra()
{
    const QString origine = QStringLiteral("piano");
    // Withdrawing first makes the method repeatable: an item whose port has since been removed
    // would otherwise stay registered from the previous round.
    comandi_.Ritira(origine);
    // Without an engine there are no ports, so the two items that depend on them are left out
    // while the others are registered as no-ops.
    const PorteComandiVista* finestre = *motore_ ? &(*motore_)->PorteMenu : nullptr;
    const bool piani = finestre && finestre->LayerSelection;
    const bool plot = finestre && finestre->Plot;
    for (auto i = Tabella().cbegin(); i != Tabella().cend(); ++i) {
        // These two need a window supplied through a port, and are registered only while that port
        // is set.
        if ((i.key() == QLatin1String("mnuDisegnoPiani") && !piani)
            || (i.key() == QLatin1String("mnuDisegnoPlot") && !plot))
            continue;
        // Captures the cell and not the engine, so attaching another engine redirects entries
        // already registered.
        comandi_.Registra(i.key(), [motore = motore_, comando = i.value()] {
            if (*motore)
                comando(**motore);
        }, origine);
    }
    // The export commands get a function instead of a pointer, so they too see the engine attached
    // at the moment of use, or null.
    RegistraComandiEsporta(comandi_, origine, [motore = motore_] { return *motore; });
}

void MenuPiano::Collega(ComandiPiano& motore)
{
    *motore_ = &motore;
    // The engine may outlive the menu or be replaced in it, hence both tests. If A was attached
    // and then B, a change in A's ports finds B in place and registers nothing.
    motore.PorteMenuCambiate = [menu = questo_, m = &motore] {
        if (*menu && (*menu)->Motore() == m)
            (*menu)->Registra();
    };
    // Needed at once, since the engine's ports may have been set before it was attached, when no
    // callback existed.
    Registra();
}

void MenuPiano::Scollega(const ComandiPiano* motore)
{
    // Empties the cell only for the engine that is attached: if B has already replaced A,
    // detaching A leaves B working. The entries stay registered and do nothing until the next
    // Collega.
    if (*motore_ == motore)
        *motore_ = nullptr;
}

} // namespace caldavia
