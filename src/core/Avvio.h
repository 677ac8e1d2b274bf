#pragma once
// Start-up and shut-down of the program, below the main window: the order of
// the start-up steps, the closing question and the unload steps. The window
// supplies what only it can do through FinestraPrincipaleAvvio; later
// subsystems plug their start-up services into ServiziAvvio.
#include <QString>
#include <cstdint>
#include <functional>

namespace caldavia {

class ArchivioSegreti;
class AvvisiImpostazioni;
class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct ImpostazioniUtente;
struct Progetto;
struct StatoApplicazione;

// Services of other subsystems that start-up and shut-down call. An empty
// member is a service not present in this build: its step is skipped.
struct ServiziAvvio {
    // The default class tables of the settings and the project's hot-water
    // classes; the legal limits that the settings leave at 0.
    std::function<void(ImpostazioniUtente&, Progetto&)> ImpostaClassiEnergetiche;
    std::function<void(ImpostazioniUtente&)> ImpostaLimitiTrasmittanza;
    std::function<void(ImpostazioniUtente&)> ImpostaLimitiEPi;
    std::function<void()> ApriArchivio;
    // Loads the hatch-pattern library from the given file (the archive
    // services); LeggiImpostazioni calls it.
    std::function<void(const QString&)> CaricaRetiniXML;
    std::function<void()> ChiudiArchivio;
    std::function<void()> ImpostaModelloReport;     // navigation template of the print preview
    std::function<int16_t(const QString&)> CaricaProgetto;
    // The File menu's Save and Save As (menu_salva_Click, menu_salvan_Click).
    std::function<void()> SalvaProgetto;
    std::function<void()> SalvaProgettoConNome;

    // The program's instances that the reading and writing of the settings
    // work with, which app/ sets here: the channel of the settings' notices
    // (LeggiImpostazioni and SalvaImpostazioni send them, the project
    // commands registered on this set hear them; none: no notice), and the
    // secret store a password the settings file still holds in the clear
    // moves into (none: it serves the run and stays in the file).
    AvvisiImpostazioni* avvisiImpostazioni = nullptr;
    ArchivioSegreti* segreti = nullptr;
};
// The program's start-up services: the one set, which the subsystems' start-up
// and app/ fill and app/ hands to the start-up and shut-down below (for app/
// and the tests).
ServiziAvvio& Servizi();

// What the start-up and closing steps ask of the main window.
class FinestraPrincipaleAvvio {
public:
    virtual ~FinestraPrincipaleAvvio() = default;
    virtual void ImpostaTitolo(const QString& titolo) = 0;
    virtual void ImpostaIconaProgramma() = 0;
    virtual void MostraToolbar(bool visibile) = 0;
    virtual void MostraBarraStato(bool visibile) = 0;
    // The window's saved placement, applied once the settings are read (the
    // project of the command line then opens in a window of its size).
    virtual void ApplicaPosizione() {}
    virtual void InstallaMenuIcone() = 0;
    virtual void RimuoviMenuIcone() = 0;
    // The project editor's plan status (2 = changed) when it is the active
    // document window, -1 when another window or none is active.
    virtual int FileStatusProgettoAttivo() const { return -1; }
    virtual void AzzeraFileStatusProgettoAttivo() {}
    // Leaves the print preview (mnuFilePreview_Click).
    virtual void LasciaAnteprima() {}
};

// The fixed text of the question before dropping unsaved changes to p.
QString DomandaSalvaProgetto(const Progetto& p);

// What the start-up works on: the program's instances, which the main window
// hands in.
struct ContestoAvvio {
    ImpostazioniUtente& impostazioni;
    StatoApplicazione& stato;
    RegistroComandi& comandi;
    BarraStato& barra;
    const ServiziAvvio& servizi;
};

// The Load sequence of the main window on the program's document.
// rigaComando is the program's argument as given (the project path, usually
// in double quotes).
void SequenzaAvvio(FinestraPrincipaleAvvio& finestra, DocumentoProgetto& documento, const ContestoAvvio& contesto,
                   const QString& rigaComando);

// The project path of a command line: blanks trimmed, enclosing double quotes
// removed when present.
QString PercorsoDaRigaComando(const QString& rigaComando);
// Opens the project named on the command line (last start-up step) through
// the start-up service CaricaProgetto; AperturaProgettoQuirela is set while
// a ".qrl" file is read.
void ApriProgettoRigaComando(StatoApplicazione& stato, const ServiziAvvio& servizi, const QString& rigaComando);

enum class EsitoChiusura {
    Annullata,          // the program keeps running
    AnteprimaLasciata,  // the close only left the print preview
    Prosegui            // run the unload steps and end
};

// The QueryUnload event on the open project p: daCasellaChiusura is true for
// the window's own close box or control menu. salva / salvaConNome run the
// save commands (they clear ProgettoModificato when the file was written; a
// Save As that wrote sets the state's SalvataggioConNomeEseguito).
EsitoChiusura RichiestaChiusura(FinestraPrincipaleAvvio& finestra, StatoApplicazione& stato, Progetto& p,
                                bool daCasellaChiusura, const std::function<void()>& salva,
                                const std::function<void()>& salvaConNome);

// The Unload event: temporary files removed, menu component removed,
// settings written (with the notices of `servizi`), archive closed (the
// start-up service ChiudiArchivio).
void ScaricaApplicazione(FinestraPrincipaleAvvio& finestra, ImpostazioniUtente& impostazioni,
                         const StatoApplicazione& stato, const ServiziAvvio& servizi);


} // namespace caldavia
