/*
 * Loads one project file into the given document and writes it out again in the requested variant,
 * turning the outcome into a number.
 */
#include "projectfile/ScritturaDump.h"

#include "core/DocumentoProgetto.h"
#include "core/StatoApplicazione.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"
#include "projectfile/ScritturaQuirela.h"

#include <QFileInfo>
#include <cstdio>

namespace caldavia {

// Returns 0 when written, 1 when `in` did not open, 2 for an unknown variant, 3 when the write
// failed.
int DumpSalvaProgetto(DocumentoProgetto& documento, const QString& in, const QString& out, const QString& variant,
                      const ContestoComandiProgetto& contesto)
{
    const QString v = variant.isEmpty() ? QStringLiteral("fvn") : variant;
    // Checked before loading, so a bad name leaves the document untouched; case counts, so "XML"
    // is refused.
    if (v != QLatin1String("fvn") && v != QLatin1String("charts") && v != QLatin1String("xml")
        && v != QLatin1String("qrl")) {
        std::fprintf(stderr, "variante sconosciuta: %s (fvn, charts, xml, qrl)\n", qPrintable(v));
        return 2;
    }
    contesto.stato.AperturaProgettoQuirela = QFileInfo(in).suffix().compare(QLatin1String("qrl"), Qt::CaseInsensitive) == 0;
    const EsitoApertura esito = CaricaProgetto(documento, in, contesto.Apertura());
    // Cleared before the outcome is tested, so a failed load does not leave the flag set.
    contesto.stato.AperturaProgettoQuirela = false;
    if (esito != EsitoApertura::Aperto)
        return 1;

    bool scritto = false;
    // "charts" and "xml" each set one flag; "fvn" leaves both false.
    if (v == QLatin1String("qrl"))
        scritto = EsportaProgettoQuirela(documento.Aperto(), out, contesto.Salvataggio());
    else
        scritto = SalvaProgettoXML(documento, out, contesto.Salvataggio(), v == QLatin1String("charts"),
                                   v == QLatin1String("xml"));
    return scritto ? 0 : 3;
}

} // namespace caldavia
