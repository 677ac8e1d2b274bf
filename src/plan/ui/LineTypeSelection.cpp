/*
 * Shows the line-type choice modally unless its logic is already closed, and answers an empty text
 * if it is still open afterwards.
 */
#include "plan/ui/LineTypeSelection.h"

#include "platform/ui/FinestraDialogo.h"

namespace caldavia {

QString MostraLineTypeSelection(SceltaTipoLinea& dialogo, QWidget* genitore)
{
    FinestraDialogo finestra(dialogo, genitore);
    if (!dialogo.Chiuso())
        finestra.exec();
    return dialogo.Chiuso() ? dialogo.Risposta() : QString();
}

} // namespace caldavia
