#pragma once
// The page set-up of the report document and the printer it is printed on.
// The window layer gives the printer's dialogs (page set-up, print) and its
// name through ServiziStampante; the logic here keeps the chosen set-up in
// the document and in the settings, and runs without a window.
#include <QPageSize>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace caldavia {

class AnteprimaStampa;
class DocumentoReport;
class RegistroComandi;
struct ImpostazioniUtente;

// Margins in twips, the paper by its code (0: a paper that has none, then
// Carta holds its size, twips, portrait) and the orientation code (0
// portrait, 1 landscape).
struct ImpostazionePagina {
    int MarginLeft = 851, MarginRight = 851, MarginTop = 851, MarginBottom = 851;
    int CodiceCarta = 9;
    QSize Carta;
    int Orientamento = 0;
};

// The platform's public paper codes (9 A4, 1 Letter, 5 Legal, 8 A3, 11 A5):
// the code of a paper, 0 for any other; the paper of a code (A4 for a code
// of none).
int CodiceCarta(QPageSize::PageSizeId carta);
QPageSize::PageSizeId CartaDelCodice(int codice);

// The set-up the report document has now.
ImpostazionePagina ImpostazionePaginaReport(const DocumentoReport& documento);
// The keys an accepted set-up writes, in their order, with their texts: the
// four margins, the paper code and the orientation code. A paper without a
// code leaves the paper code of the settings.
std::vector<std::pair<QString, QString>> ChiaviImpostazionePagina(const ImpostazionePagina& pagina,
                                                                  const ImpostazioniUtente& impostazioni);
// An accepted set-up: into the report document and the settings (the six
// keys written in order). A paper without a code holds for this run only,
// and the user is told so.
void ApplicaImpostazionePagina(DocumentoReport& documento, const ImpostazionePagina& pagina,
                               ImpostazioniUtente& impostazioni);

// What the window layer gives; tests put their own in place (GuardiaValore).
struct ServiziStampante {
    // The printer of the report document: its name, " su ", its location;
    // "" when no printer is installed.
    std::function<QString()> Descrizione;
    // The page set-up dialog opened on the set-up given; the accepted
    // set-up, nullopt when cancelled.
    std::function<std::optional<ImpostazionePagina>(const ImpostazionePagina&)> ImpostaPagina;
    // The finished report document given to the printer, after the print
    // dialog (printer, pages, copies).
    std::function<void(const DocumentoReport&)> Stampa;
};
// The program's printer services, which the window layer installs and app/
// hands to the code below it (the tests replace them).
ServiziStampante& Stampante();

// The caption of the printer option: Descrizione, or the words for no printer.
QString DescrizioneStampante(const ServiziStampante& stampante);
// The page set-up dialog on the report document; on acceptance the set-up
// applied and kept (ApplicaImpostazionePagina). True when accepted.
bool ImpostaPaginaReport(DocumentoReport& documento, ImpostazioniUtente& impostazioni,
                         const ServiziStampante& stampante);
// The File command "&Imposta pagina...": the page set-up, then the preview
// built again with it when it is shown (its menu entry "mnuFilePreview"
// ticked in the registry).
void menu_imposta_Click(DocumentoReport& documento, ImpostazioniUtente& impostazioni,
                        const ServiziStampante& stampante, AnteprimaStampa* anteprima,
                        RegistroComandi& comandi);
// The finished report document to the printer through the print dialog; with
// no printer installed (in the registry) the user is told so and nothing is
// printed.
void StampaReport(const DocumentoReport& documento, const ServiziStampante& stampante,
                  const RegistroComandi& comandi);
// Why the printer cannot be chosen when none is installed.
inline const QString TestoSenzaStampante =
    QStringLiteral("Nessuna stampante installata: il documento può essere salvato in formato PDF, RTF o HTML.");
// False, after telling the user, when no printer is installed (in the
// registry).
bool StampanteDisponibile(const RegistroComandi& comandi);

} // namespace caldavia
