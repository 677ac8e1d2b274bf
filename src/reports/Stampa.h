#pragma once
// The report document with its state, and the operations every printout goes
// through: the start of a document with its footer and page numbering, the
// key/value and column tables, the fitted pictures, the month names, and the
// document's events (footer, page finished, new page with the heading of an
// archive list, the cells whose positions the sheets place pictures at).
// Every builder prints into the document its caller gives it; app/ makes the
// program's one (VSPrinter1() with StatoReport()) and hands it in.
#include "platform/DocumentoReport.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace caldavia {

class ArchiviAperti;
class RegistroComandi;
struct ImpostazioniUtente;

// The engine's state beside its document, alive as long as the document.
struct StatoStampa {
    QRgb ColoreRigaDispari = qRgb(238, 238, 238);
    QRgb ColoreRigaPari = qRgb(255, 255, 255);
    QRgb ColoreIntestazione = qRgb(221, 221, 221);
    // Key of the archive list being printed, "" when none.
    QString NomeElencoCorrente;
    int32_t PagineStampa = 1;
    QString PiePaginaStampa;
    int32_t LarghezzaStampabile = 0;
    // The next row of the table being built (1 after IniziaTabella), and
    // whether that table is a heading table.
    int16_t RigheTabellaStampa = 1;
    bool TabellaIntestazione = false;
    QString TabellaStampa, FormatoTabellaStampa;
    // Which sheet's cells are recorded (0..5); kept across documents.
    int32_t TipoCelleImmagine = 0;
    // Left and top of cell positions 1 and 2, top of position 3.
    std::array<int32_t, 5> RettangoliCelle{};
    // The report font of the document begun (FontStampa of its settings).
    QString CarattereDocumento = QStringLiteral("Arial");
};

// The report document with its state: what every builder, table helper and
// sheet prints into, handed to it by its caller. Both belong to whoever
// made them (the program's pair, or a ReportConStato); this only refers to
// them, and is passed by value. The archive windows open where the document
// is printed, whose records and pictures the archive printouts read: the
// program's for its preview, print dialog and caldavia-dump; none (nullptr)
// for a document printed without them.
struct DocumentoStampa {
    DocumentoReport& documento;
    StatoStampa& stato;
    const ArchiviAperti* archivi = nullptr;
};

// The document's events wired to the state: the footer with the page
// number, the pages counted, the heading of the archive list being printed
// at the top of each new page, the cells of the sheets recorded. Once, when
// the pair is made; both must outlive the document's events.
void CollegaStatoStampa(DocumentoReport& documento, StatoStampa& stato);

// A report document with a state of its own, wired together: a second
// document beside the program's, or a test's.
class ReportConStato {
public:
    ReportConStato();
    ReportConStato(const ReportConStato&) = delete;
    ReportConStato& operator=(const ReportConStato&) = delete;
    DocumentoReport documento;
    StatoStampa stato;
    DocumentoStampa Stampa() { return {documento, stato}; }
    operator DocumentoStampa() { return Stampa(); }
};

// The program's report document and its state, which app/ makes and hands
// to the code below it (the tests use them too).
StatoStampa& StatoReport();
DocumentoReport& VSPrinter1();

// The page set-up of the settings (margins, paper, orientation) on the document.
void ApplicaImpostazioniPagina(DocumentoReport& documento, const ImpostazioniUtente& impostazioni);

// Starts a new, empty document named nome, laid out by the settings given
// (page set-up, fonts, first page number, the designer in the footer); a
// first page number below 1 is set to 1 in them. The toolbar's RTF export
// ("Word") of the registry is enabled: a new document can be saved so.
void IniziaDocumento(DocumentoStampa stampa, const QString& nome, ImpostazioniUtente& impostazioni,
                     RegistroComandi& comandi);
// Ends the document begun (the caller's step after the builder).
void TerminaDocumento(DocumentoStampa stampa);

// The page number of the footer: plain digits.
QString TestoNumeroPagina(int32_t pagina);

// Tables. A table is IniziaTabella, rows, ChiudiTabella with the same
// columns and heading flag.
void IniziaTabella(DocumentoStampa stampa, int16_t colonne, int32_t larghezzaPrima, bool intestazione);
void AggiungiRiga(DocumentoStampa stampa, const QString& etichetta, const QString& valore);
void AggiungiRigaVettore(DocumentoStampa stampa, const QStringList& celle);
void AggiungiRigaImmagine(DocumentoStampa stampa, const QString& etichetta, const QImage& immagine);
void ChiudiTabella(DocumentoStampa stampa, int16_t colonne, bool intestazione);

// A column width taken from the printable width (W − 6500, (W − 3500) / 6,
// ...): never below a narrow column's minimum, so that a narrow page still
// gets a table whose every column has room.
inline constexpr int32_t LarghezzaMinimaColonna = 360;
inline int32_t ColonnaResidua(int32_t twips) { return twips < LarghezzaMinimaColonna ? LarghezzaMinimaColonna : twips; }

// A fixed-length text of the model or an archive record as the printouts
// show it: without the NUL characters of a field never filled; Rifilato also
// without the blanks around it.
QString Stampabile(const QString& testo);
QString Rifilato(const QString& testo);

// A width computed for a column format: a blank in the sign's place when
// not negative (" 9138", "-120").
QString TestoLarghezza(int32_t twips);

// The picture fitted into the box (twips), centred, the cursor below it;
// nothing for no picture.
void DisegnaImmagineAdattata(DocumentoReport& documento, const ImmagineReport& immagine, int32_t sinistra, int32_t alto,
                             int32_t larghezza, int32_t altezza);

// "Gennaio".."Dicembre" of a date given as its serial day number (days from
// 30/12/1899).
QString NomeMese(double data);

// The column heading an archive list prints at the top of each new page of
// the document it is printed into, by its key ("Elenco materiali", ...); the
// list builders register theirs.
void RegistraIntestazioneElenco(const QString& chiave, std::function<void(DocumentoStampa)> intestazione);

// The report font of the settings (OptPrintFont; Arial when none).
QString FontStampa(const ImpostazioniUtente& impostazioni);
// The report font of the document begun with this state.
QString FontStampa(const StatoStampa& stato);

} // namespace caldavia
