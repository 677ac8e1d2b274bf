#pragma once
// The previewed report saved as a PDF, RTF or HTML file: the file choice
// with its remembered folder, the question before RTF, the status text, the
// writing through a temporary file renamed over the target (a failure
// leaves the old file whole) and one message when it fails.
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace caldavia {

class BarraStato;
class DocumentoReport;
struct ImpostazioniUtente;
struct Progetto;
struct ServiziFinestre;
struct StatoApplicazione;

enum class FormatoReport { Pdf, Rtf, Html };

// The navigation bar of the HTML pages.
QString ModelloBarraNavigazione();

// The program's title ("Caldavia 6"), a space and the program's version
// ("6.19.0000").
QString CreatorePdf(const QString& titoloApplicazione);
// The designer's name and company of the settings (NomeUtente,
// SocietaUtente), " - " between them when both are there; "" when neither is.
QString AutorePdf(const ImpostazioniUtente& impostazioni);

// The name the save dialog proposes: the project's name up to its first
// "." with the extension, the untitled pattern for "(senza nome)".
QString NomeFileProposto(const QString& nomeProgetto, FormatoReport formato);
// The remembered folder of a chosen file: its directory.
QString CartellaScelta(const QString& percorso);
// The base of the picture files beside an RTF file: the path less ".rtf".
QString BaseImmaginiRtf(const QString& percorso);
// The base of the picture files beside an HTML file: the path less its extension.
QString BaseImmaginiHtml(const QString& percorso);
// A picture file beside an exported file: base, "_immagine", the number with
// two digits, ".bmp".
QString FileImmagine(const QString& base, int numero);
// A picture written as a BMP file (through a temporary file renamed over
// it); false when it could not be.
bool ScriviImmagineBmp(const QImage& immagine, const QString& percorso);
// The resolution of the drawings written as pictures beside the HTML pages
// (half as fine again as the pages' own).
constexpr double DpiImmaginiHtml = 144;

// The writing of each format of the report document given; false when the
// file could not be written. The PDF is the document as it stands, its
// author the designer of the settings and its creator the program of the
// title given; RTF and HTML are built again by rigenera first (into the same
// document). The RTF text holds the document's pictures; the HTML pages show
// them from picture files beside them (FileImmagine of the page's base,
// numbered in the order of the pages), one file for each picture however
// many places it stands in.
bool ScriviPdfAnteprima(const DocumentoReport& report, const QString& percorso,
                        const ImpostazioniUtente& impostazioni, const QString& titoloApplicazione);
bool ScriviRtfAnteprima(const DocumentoReport& report, const QString& percorso,
                        const std::function<void()>& rigenera);
bool ScriviHtmlAnteprima(const DocumentoReport& report, const QString& percorso,
                         const std::function<void()>& rigenera);

// What the RTF export writes beside the file (the charts, a climate or
// structure archive's pictures: reports/ImmaginiRtf.h), as FileImmagine(base,
// 1), (base, 2) ...; base is the path without ".rtf". False when a picture
// could not be written.
using ImmaginiRtf = std::function<bool(const QString& base)>;

// What the saves read besides the previewed document: the settings (the
// folder of the file chosen is written back into them and stored), the open
// project's name (the file name proposed), the program's title (the PDF's
// creator), the status bar that shows the writing, the windows' services
// (pending events run before it, the save dialog), and the program state and
// open project the save dialog works on (the filter it remembers, the
// project's folder it opens in).
struct ContestoSalvataggioReport {
    ImpostazioniUtente& impostazioni;
    QString nomeProgetto;
    QString titoloApplicazione;
    BarraStato& barra;
    const ServiziFinestre& finestre;
    StatoApplicazione& stato;
    const Progetto& progetto;
};

// The steps the exports share with the print dialog: the file chosen (the
// remembered folder made current, the save dialog; nullopt when cancelled),
// its folder remembered (global and key), the status text while a file is
// written, and the message of a failed writing.
std::optional<QString> ScegliFileReport(const ContestoSalvataggioReport& contesto, FormatoReport formato);
void RicordaCartellaReport(ImpostazioniUtente& impostazioni, FormatoReport formato, const QString& percorso);
QString TestoSalvataggioReport(FormatoReport formato);
QString ErroreScritturaReport(FormatoReport formato);

// The three commands of the preview's toolbar on the previewed document:
// file dialog, folder, question, status panel, pointer, writing and
// message. rigenera builds the previewed document again (start, report,
// end); immagini writes the pictures beside the RTF file (none when empty).
void SalvaPdf(const DocumentoReport& report, const ContestoSalvataggioReport& contesto);
void SalvaRTF(const DocumentoReport& report, const ContestoSalvataggioReport& contesto,
              const std::function<void()>& rigenera, const ImmaginiRtf& immagini);
// The question before an RTF file is written to percorso: what the file
// and the picture files beside it hold.
QString DomandaSalvataggioRtf(const QString& percorso);
void SalvaHTM(const DocumentoReport& report, const ContestoSalvataggioReport& contesto,
              const std::function<void()>& rigenera);

} // namespace caldavia
