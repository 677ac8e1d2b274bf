#pragma once
// What the project editor's archive commands share: the search dialog and
// the record picker as ports that the windows (or tests) answer, what the
// commands work with beside the project (ContestoArchivioEditor), the search
// of an archive by a typed text, and the questions and messages around a
// take or a store. The reads and stores themselves are the archive's
// (archives/RigheArchivio.h).
#include "archives/TestoSql.h"
#include "platform/MessageBox.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace caldavia {

class AvvisiArchivi;
class BarraStato;
class RegistroComandi;
struct StatoApplicazione;

// The search dialog: the input box "inboxs" with its box "Corrispondenza
// esatta" shown and unticked and no length limit.
struct RichiestaRicercaArchivio {
    QString caption;
    QString etichetta; // Label1
    int immagine = 0;  // context picture of Image1
};
struct RicercaDigitata {
    QString testo;
    bool esatta = false; // CorrispondenzaEsatta
};

struct PorteArchivioEditor {
    // The typed text and the box's state; nothing (or an empty text) for
    // "Annulla". Without it every search is cancelled.
    std::function<std::optional<RicercaDigitata>(const RichiestaRicercaArchivio&)> ChiediRicerca;
    // The multiple-record picker on the archive named (ArchivioChiamante)
    // with the search's condition: the chosen key, 0 when abandoned. Without
    // it every pick is abandoned.
    std::function<int32_t(const QString& archivio, const CondizioneSql& condizione)> SelezioneMultipla;
};
// The program's ports, which app/ fills with its windows and hands to the
// project window.
PorteArchivioEditor& PorteArchivio();

// What the archive commands work with beside the project: the program state
// (the key picked, whether messages are suspended), the status bar of their
// messages, the command registry (the menus a take of climate data enables),
// the search dialog and picker, and the archives' notice of rows stored
// (righeAggiunte), on which an open archive window reads its rows again.
struct ContestoArchivioEditor {
    StatoApplicazione& stato;
    BarraStato& barra;
    RegistroComandi& comandi;
    const PorteArchivioEditor& porte;
    AvvisiArchivi& avvisi;
};

// The text of the label of a search: its first line, two line breaks and
// the sentence on the exact-match box.
QString EtichettaRicerca(const QString& primaRiga);

// A search of one archive by a typed text.
struct RicercaArchivio {
    RichiestaRicercaArchivio dialogo;
    QString archivio;        // the picker's ArchivioChiamante, which names the archive searched
    QString nessunRisultato; // the message when nothing matches
};
// The whole search through the context's ports, its pick kept in the
// context's state (IDRecordScelto): asks the text, finds the visible rows
// that match (CercaPerTesto), then by their number: none, the message and 0;
// one, its key; more, the picker with the same condition and its key
// (IDRecordScelto). 0 when cancelled. A search that fails shows the
// database's message and gives 0.
int32_t CercaInArchivio(const ContestoArchivioEditor& contesto, const RicercaArchivio& ricerca);

// The question before a project item in use is replaced: Yes and No, No the
// default; true at once when the item is not in use.
bool ConfermaSostituzione(bool inUso, const QString& domanda, IconaMessaggio icona = IconaMessaggio::Esclamazione);

// The question before a store: Yes and No, question icon, No the default.
bool ConfermaInserimento(const QString& domanda);

// A failure of the archive told to the user: the operation's words, then
// the database's own message.
void MessaggioErroreArchivio(const QString& operazione, const QString& errore);

} // namespace caldavia
