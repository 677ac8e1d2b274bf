/*
 * Shows the materials filter dialog and turns the choice it holds into an SQL condition for the
 * engine of the given connection.
 */
#include "archives/FinestraCatalogo.h"

#include "archives/Dialetto.h"
#include "archives/ScambioMateriali.h"
#include "platform/ModelloDialogo.h"

namespace caldavia {

std::optional<CondizioneSql> ChiediFiltroFamigliaDescrizione(const QSqlDatabase& db)
{
    frmFiltroMateriali dialogo;
    EseguiDialogo(dialogo);
    if (!dialogo.Scelta())
        return std::nullopt;
    return CondizioneFiltroMateriali(MotoreDi(db), *dialogo.Scelta());
}

} // namespace caldavia
