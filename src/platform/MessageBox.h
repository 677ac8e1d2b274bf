#pragma once
// One message-box helper for the whole program. The caption is always the
// application title. A window layer installs the real dialog; without one
// (headless tools) the message goes to standard error and the default button
// is the answer. Tests capture messages with CatturaMessaggi.
#include <QString>
#include <functional>
#include <vector>

namespace caldavia {

enum class IconaMessaggio { Nessuna, Critica, Domanda, Esclamazione, Informazione };
enum class PulsantiMessaggio { Ok, OkAnnulla, SiNo, SiNoAnnulla };
enum class RispostaMessaggio { Ok, Annulla, Si, No };

struct Messaggio {
    QString testo;
    QString titolo;
    IconaMessaggio icona = IconaMessaggio::Nessuna;
    PulsantiMessaggio pulsanti = PulsantiMessaggio::Ok;
    RispostaMessaggio predefinita = RispostaMessaggio::Ok;
};

using GestoreMessaggi = std::function<RispostaMessaggio(const Messaggio&)>;

// The caption of every message box (set to TitoloApplicazione at start-up).
void ImpostaTitoloMessaggi(const QString& titolo);
QString TitoloMessaggi();

// Installs the handler that shows messages; returns the previous one.
GestoreMessaggi ImpostaGestoreMessaggi(GestoreMessaggi gestore);

RispostaMessaggio MostraMessaggio(const QString& testo, IconaMessaggio icona,
                                  PulsantiMessaggio pulsanti, RispostaMessaggio predefinita);
// The same under a caption of its own (an archive window's questions carry
// the window's caption, or the title and the caption).
RispostaMessaggio MostraMessaggioTitolo(const QString& testo, const QString& titolo, IconaMessaggio icona,
                                        PulsantiMessaggio pulsanti, RispostaMessaggio predefinita);

// The program's usual forms.
void MessaggioAttenzione(const QString& testo);      // exclamation, OK
void MessaggioErrore(const QString& testo);          // critical, OK
void MessaggioInformazione(const QString& testo);    // information, OK
bool DomandaSiNo(const QString& testo);              // Yes/No, No default; true on Yes
RispostaMessaggio DomandaSalvataggio(const QString& testo); // exclamation, Yes/No/Cancel

// While alive, messages are recorded instead of shown; each is answered with
// the next of the given answers, or its default when they run out.
class CatturaMessaggi {
public:
    explicit CatturaMessaggi(std::vector<RispostaMessaggio> risposte = {});
    ~CatturaMessaggi();
    CatturaMessaggi(const CatturaMessaggi&) = delete;
    CatturaMessaggi& operator=(const CatturaMessaggi&) = delete;
    std::vector<Messaggio> messaggi;

private:
    std::vector<RispostaMessaggio> risposte_;
    size_t prossima_ = 0;
    GestoreMessaggi precedente_;
};

} // namespace caldavia
