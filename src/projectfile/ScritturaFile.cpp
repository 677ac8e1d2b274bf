/*
 * Runs the document builder inside a piecewise file write: the builder gets the file's sink
 * through its options, and the text it returns at the end is sent as the last piece.
 */
#include "projectfile/ScritturaFile.h"

#include "core/BarraStato.h"
#include "platform/FileIntero.h"

namespace caldavia {

bool ScriviDocumentoProgetto(BarraStato& barra, const QString& percorso, Progetto& p, OpzioniDocumento opzioni, QString* causa)
{
    return ScriviFileAPezzi(
        percorso,
        [&](const ScaricoFile& scarico) {
            // opzioni is this function's own copy, so the caller's options keep their sink; the
            // pointer holds only while this call runs.
            opzioni.scarico = &scarico;
            const QByteArray resto = TestoDocumentoProgetto(p, opzioni);
            MostraAvanzamento(barra, 50);
            MostraAvanzamento(barra, 75);
            Puntatore::Clessidra();
            return scarico.scrivi(resto);
        },
        causa);
}

} // namespace caldavia
