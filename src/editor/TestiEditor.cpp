#include "editor/TestiEditor.h"

#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"


namespace caldavia {

std::optional<double> RispostaNumerica(DocumentoProgetto& doc, const QString& risposta, double minimo, double massimo,
                                       const char* etichetta, int16_t genere, bool singolo)
{
    if (risposta.isEmpty())
        return std::nullopt;
    const RegolaNumero regola{minimo, massimo, QString::fromUtf8(etichetta), genere, QString(), true,
                              singolo ? VerificaIntervallo::Singolo : VerificaIntervallo::Intervallo};
    // An answer that is not a number is refused: nothing changes.
    const std::optional<double> v = LeggiNumero({sbStatusBar(), Stato(), Finestre()}, risposta, regola);
    if (v)
        SegnaProgettoModificato(doc);
    return v;
}

bool DomandaEsclamazione(const QString& testo)
{
    return MostraMessaggio(testo, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo, RispostaMessaggio::No)
           == RispostaMessaggio::Si;
}

QString TestoValore(float v) { return TestoNumeroLocale(v); }

} // namespace caldavia
