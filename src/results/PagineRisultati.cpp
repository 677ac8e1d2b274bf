/*
 * Writes the notes grids and month headings that several results pages share. Warning lists are
 * first reduced to plain texts by Avvisi, so both forms of RiempiNote end in the same grid code.
 */
#include "results/PagineRisultati.h"

#include "core/StatoApplicazione.h"
#include "platform/CelleGriglia.h"
#include "platform/TestoMaiuscole.h"

#include <algorithm>

namespace caldavia {

namespace {

QStringList Avvisi(const ListaAvvisi& note, int numero)
{
    QStringList testi;
    // Element 0 is not a note. The count is held to the last index, so a list of 5 elements with
    // numero 9 yields notes 1 to 4.
    const int k = std::clamp(numero, 0, int(note.size()) - 1);
    for (int r = 1; r <= k; ++r)
        testi << note[size_t(r)];
    return testi;
}

} // namespace

void RiempiNote(CelleGriglia& griglia, const ListaAvvisi& note, int numero, int larghezzaTwips)
{
    RiempiNote(griglia, Avvisi(note, numero), larghezzaTwips);
}

void RiempiNote(CelleGriglia& griglia, const QStringList& note, int larghezzaTwips)
{
    const int k = int(note.size());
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
        griglia.setTextMatrix(r, 0, note[r]);
        griglia.setCellBackColor(r, 0, RiferimentoColoreSistema(r % 2 == 0 ? ColoreSistema::TestoEvidenziato
                                                                           : ColoreSistema::FacciaPulsante));
    }
}

QStringList NoteDispersioni(const RisultatiProgetto& r)
{
    QStringList note = Avvisi(r.AvvisiDispersioni, r.NumeroAvvisiDispersioni);
    // The search covers what has been added so far: A, B followed by B, C, C gives A, B, C.
    for (const QString& testo : Avvisi(r.AvvisiFabbisogno, r.NumeroAvvisiFabbisogno))
        if (!note.contains(testo))
            note << testo;
    return note;
}

QString NomeMeseIntestazione(int mese)
{
    // A month outside 1 to 12 gives an empty heading.
    return mese >= 1 && mese <= 12 ? InizialiMaiuscole(NomeMese(mese)) : QString();
}

} // namespace caldavia
