#include "editor/TestiEditor.h"

#include "core/InputNumerico.h"
#include "core/ProgettoVuoti.h"
#include "editor/PorteEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"


namespace caldavia {

std::optional<double> RispostaNumerica(const ContestoDialoghiEditor& contesto, const QString& risposta, double minimo,
                                       double massimo, const char* etichetta, int16_t genere, bool singolo)
{
    if (risposta.isEmpty())
        return std::nullopt;
    const RegolaNumero regola{minimo, massimo, QString::fromUtf8(etichetta), genere, QString(), true,
                              singolo ? VerificaIntervallo::Singolo : VerificaIntervallo::Intervallo};
    // An answer that is not a number is refused: nothing changes.
    const std::optional<double> v = LeggiNumero({contesto.barra, contesto.stato, contesto.finestre}, risposta, regola);
    if (v)
        SegnaProgettoModificato(contesto.documento);
    return v;
}

RegolaNumero RegolaTemperaturaInterna(double minimo)
{
    RegolaNumero r;
    r.minimo = minimo;
    r.massimo = 50;
    r.maschera = QStringLiteral("#0.0");
    r.verifica = VerificaIntervallo::Rifiuto;
    r.messaggio = QStringLiteral("Temperatura non valida");
    r.vuoto = TestoVuoto::Ignorato;
    return r;
}

std::optional<double> RispostaRegola(const ContestoDialoghiEditor& contesto, const QString& risposta,
                                     const RegolaNumero& regola)
{
    return LeggiNumero({contesto.barra, contesto.stato, contesto.finestre}, risposta, regola);
}

bool DomandaEsclamazione(const QString& testo)
{
    return MostraMessaggio(testo, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo, RispostaMessaggio::No)
           == RispostaMessaggio::Si;
}

QString TestoValore(float v) { return TestoNumeroLocale(v); }

} // namespace caldavia
