#include "results/PagineRisultati.h"

#include "core/StatoApplicazione.h"
#include "platform/CelleGriglia.h"
#include "platform/TestoMaiuscole.h"

#include <algorithm>

namespace caldavia {

void RiempiNote(CelleGriglia& griglia, const ListaAvvisi& note, int numero, int larghezzaTwips)
{
    const int k = std::clamp(numero, 0, int(note.size()) - 1);
    griglia.Clear();
    griglia.setFixedRows(0);
    griglia.setFixedCols(0);
    griglia.setCols(1);
    griglia.setRows(std::max(k, 1));
    griglia.setColWidth(0, larghezzaTwips);
    if (k == 0) {
        griglia.setTextMatrix(0, 0, QStringLiteral("Nessuna"));
        return;
    }
    for (int r = 0; r < k; ++r) {
        griglia.setTextMatrix(r, 0, note[size_t(r + 1)]);
        griglia.setCellBackColor(r, 0, RiferimentoColoreSistema(r % 2 == 0 ? ColoreSistema::TestoEvidenziato
                                                                           : ColoreSistema::FacciaPulsante));
    }
}

QString NomeMeseIntestazione(int mese)
{
    return mese >= 1 && mese <= 12 ? InizialiMaiuscole(NomeMese(mese)) : QString();
}

} // namespace caldavia
