/*
 * Sends messages through one replaceable handler. The short forms pick the icon, buttons and
 * default answer and pass through MostraMessaggio, which adds the shared title, to
 * MostraMessaggioTitolo; that one calls the handler in force, or prints to standard error when
 * there is none. Title and handler are process-wide statics. CatturaMessaggi swaps the handler for
 * its lifetime, so nested captures must end in reverse order.
 */
#include "platform/MessageBox.h"

#include <cstdio>

namespace caldavia {

namespace {
QString& titolo()
{
    static QString t = QStringLiteral("Caldavia 6");
    return t;
}
GestoreMessaggi& gestore()
{
    static GestoreMessaggi g;
    return g;
}
} // namespace

void ImpostaTitoloMessaggi(const QString& t) { titolo() = t; }
QString TitoloMessaggi() { return titolo(); }

GestoreMessaggi ImpostaGestoreMessaggi(GestoreMessaggi g)
{
    // The old handler is moved out before the slot is overwritten; the caller owns it and can
    // install it again later.
    GestoreMessaggi precedente = std::move(gestore());
    gestore() = std::move(g);
    return precedente;
}

RispostaMessaggio MostraMessaggio(const QString& testo, IconaMessaggio icona, PulsantiMessaggio pulsanti,
                                  RispostaMessaggio predefinita)
{
    return MostraMessaggioTitolo(testo, titolo(), icona, pulsanti, predefinita);
}

RispostaMessaggio MostraMessaggioTitolo(const QString& testo, const QString& titoloMessaggio, IconaMessaggio icona,
                                        PulsantiMessaggio pulsanti, RispostaMessaggio predefinita)
{
    const Messaggio m{testo, titoloMessaggio, icona, pulsanti, predefinita};
    if (gestore())
        return gestore()(m);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(m.titolo), qUtf8Printable(m.testo));
    return predefinita;
}

void MessaggioAttenzione(const QString& testo)
{
    MostraMessaggio(testo, IconaMessaggio::Esclamazione, PulsantiMessaggio::Ok, RispostaMessaggio::Ok);
}

void MessaggioErrore(const QString& testo)
{
    MostraMessaggio(testo, IconaMessaggio::Critica, PulsantiMessaggio::Ok, RispostaMessaggio::Ok);
}

void MessaggioInformazione(const QString& testo)
{
    MostraMessaggio(testo, IconaMessaggio::Informazione, PulsantiMessaggio::Ok, RispostaMessaggio::Ok);
}

bool DomandaSiNo(const QString& testo)
{
    // Anything but Si counts as no, so without a handler the result is false.
    return MostraMessaggio(testo, IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, RispostaMessaggio::No) ==
           RispostaMessaggio::Si;
}

RispostaMessaggio DomandaSalvataggio(const QString& testo)
{
    return MostraMessaggio(testo, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNoAnnulla,
                           RispostaMessaggio::Si);
}

CatturaMessaggi::CatturaMessaggi(std::vector<RispostaMessaggio> risposte) : risposte_(std::move(risposte))
{
    precedente_ = ImpostaGestoreMessaggi([this](const Messaggio& m) {
        messaggi.push_back(m);
        // With the answers {Si, No}, a third message gets its own default.
        return prossima_ < risposte_.size() ? risposte_[prossima_++] : m.predefinita;
    });
}

CatturaMessaggi::~CatturaMessaggi() { ImpostaGestoreMessaggi(std::move(precedente_)); }

} // namespace caldavia
