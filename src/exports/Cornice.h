#pragma once
// The frame of the regional exports: the outcome an export returns, the
// state it holds while it runs (messages suspended, hourglass, progress in
// the status bar, each put back on every path), the commit of the editor's
// inputs and the recalculation, and the XML document with its declaration
// and comment around the root element that each export builds.
#include "core/Progetto.h"
#include "platform/MessageBox.h"
#include "platform/XmlScrittura.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace caldavia {

class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct AmbienteEsportazioni;
struct ImpostazioniUtente;
struct ServiziFinestre;
struct ServiziMotoreCalcolo;
struct StatoApplicazione;

// What an export works on, given by its caller: the open project's document
// (its project exported, its notices told of the recalculation), the
// settings it is calculated and signed with, the program state whose
// messages it suspends and whose edition it writes, the command registry
// that says whether the calculation is available, the status bar that shows
// its progress, the windows' services (the editor's inputs, the file
// dialog), the data folder and clock it reads, and the engine's archive
// services it is calculated with.
struct ContestoEsportazione {
    DocumentoProgetto& documento;
    ImpostazioniUtente& impostazioni;
    StatoApplicazione& stato;
    const RegistroComandi& comandi;
    BarraStato& barra;
    ServiziFinestre& finestre;
    const AmbienteEsportazioni& ambiente;
    const ServiziMotoreCalcolo& servizi;
};

// What an export did: the file written or not, and what the user is told
// ("" when nothing: a file written with every value in place).
struct EsitoEsportazioneRegionale {
    bool scritto = false;
    QString messaggio;
    IconaMessaggio icona = IconaMessaggio::Nessuna;

    static EsitoEsportazioneRegionale Scritto(const QString& avviso = {});
    static EsitoEsportazioneRegionale Rifiutato(const QString& messaggio,
                                                IconaMessaggio icona = IconaMessaggio::Esclamazione);
};

// While alive: MessaggiSospesi set, the hourglass shown, the progress panel
// at 25 per cent and painted by one pass of pending events that leaves out
// the user's input. At its end, on every path: the panel emptied, the normal
// pointer, MessaggiSospesi back to what it was.
class StatoEsportazione {
public:
    // The state's MessaggiSospesi, the progress in the status bar.
    StatoEsportazione(StatoApplicazione& stato, BarraStato& barra);
    ~StatoEsportazione();
    StatoEsportazione(const StatoEsportazione&) = delete;
    StatoEsportazione& operator=(const StatoEsportazione&) = delete;

private:
    StatoApplicazione& stato_;
    BarraStato& barra_;
    bool messaggiSospesi_;
};

// Whether the calculation command (menu_fabbisogno) of the registry is
// enabled: the exports recalculate only then.
bool CalcoloDisponibile(const RegistroComandi& comandi);
// The editor's inputs into the model (the context's
// ServiziFinestre::ConfermaInputEditor, when an editor is open), then the
// calculation of the document's project when it is available, its notices
// told.
void ConfermaERicalcola(const ContestoEsportazione& contesto);

// The root element with all its content into the writer; the message that
// stops the export (nothing is written then), or nothing.
using CostruttoreRadice = std::function<std::optional<QString>(Progetto& p, ScrittoreXml& x)>;

// The frame of the three XML exports on the document's project: commit,
// recalculation, declaration, comment, root, the file written whole (an old
// file stays as it was when the write fails).
EsitoEsportazioneRegionale EsportaDocumentoXml(const ContestoEsportazione& contesto, const QString& percorso,
                                               const CostruttoreRadice& radice);

// The bytes into the file through a temporary file beside it; the failure
// with the system's reason.
EsitoEsportazioneRegionale ScriviFileEsportazione(const QString& percorso, const QByteArray& dati);

// The closing notice of a file written with configuration values empty
// ("" when none is), naming the configuration file of the data folder.
QString AvvisoValoriVuoti(const AmbienteEsportazioni& ambiente, const QStringList& vuoti);

} // namespace caldavia
