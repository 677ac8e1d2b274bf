#include "app/Servizi.h"

#include "archives/Archivio.h"
#include "archives/Localita.h"
#include "calc/AvvioCalcolo.h"
#include "calc/Calcolo.h"
#include "projectfile/ComandiProgetto.h"

#include <QSqlDatabase>

#ifdef CALDAVIA_CON_FINESTRE
#include "core/ui/DialoghiProgetto.h"
#endif

namespace caldavia {

void RegistraServizi([[maybe_unused]] bool conDialoghi)
{
    RegistraServiziCalcolo();
    RegistraServiziArchivio();
#ifdef CALDAVIA_CON_FINESTRE
    if (conDialoghi)
        RegistraServiziProgetto();
    else
#endif
        RegistraComandiProgetto();

    // The calculation takes the reference climate and the regions from the
    // archive database, when it is open.
    ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString& comune, DatiClimatici& record) {
        QSqlDatabase db = ConnessioneArchivio();
        return db.isOpen() && CaricaDatiClimaticiComune(db, record, comune);
    };
    ServiziCalcolo().RegioneProvincia = [](const QString& provincia) { return RegioneProvincia(provincia); };
}

} // namespace caldavia
