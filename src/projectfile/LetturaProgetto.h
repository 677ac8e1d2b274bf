#pragma once
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
// Reading a project document into the project model: this program's files
// (root ProgettoFalvena10) and those of Quirela Professional (root
// ProgettoQuirela). Reading runs in two phases so that a file is judged before
// the open project changes: PreparaDocumento parses the text (with the repair
// that drops the pictures of a damaged file) and checks its identity; only a
// document that passes is then read by CaricaProgettoXML into the model that
// the caller has reset with NuovoProgetto.
#include "platform/Xml.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace caldavia {

class BarraStato;
class RegistroComandi;
struct StatoApplicazione;

// ---- The embedded drawing --------------------------------------------------

// A raster picture of the drawing's IMAGE entities, by the handle of its
// image definition, with the temporary file it was written to.
struct ImmagineRaster {
    QString handle;
    QByteArray byte;
    QString percorso;
};

// What the document carries of its floor plan, held for the plan control.
struct DisegnoIncorporato {
    bool presente = false;   // a drawing text that is not blank
    // The DXF text as UTF-8, read by the plan as the text with CR LF line
    // ends (TestoDxfCrLf) would be. When the document holds it as one valid
    // piece whose every CR ends a line, these are the document's own bytes,
    // valid as long as the document (and dropped by CaricaProgetto once the
    // plan is read); otherwise a copy with CR LF line ends.
    QByteArray dxf;
    // Or the text is where the file lies: the plain XML text (platform/Xml.h)
    // of the element, `lunghezza` bytes at `inizio` of the file that the
    // document read from it keeps open (and closes once the plan is read).
    QFile* file = nullptr;
    qint64 inizio = 0, lunghezza = 0;
    qint64 caratteri = 0; // characters of the text with CR LF line ends
    qint64 righe = 0;     // and its lines
    std::vector<ImmagineRaster> immagini; // in document order, one per file written
};

// The DXF text with every line ended by CR LF, as the plan control reads it:
// carriage returns dropped, a line feed ends a line. The last line is kept
// also when the text does not end with a line feed.
QString TestoDxfCrLf(const QString& testo);
// A handle of the drawing: 1 to 16 hexadecimal digits, nothing else.
bool HandleEsadecimale(const QString& handle);
// The temporary file of a raster picture: "~temppicDXF_" + handle + ".bmp" in
// the per-process temporary folder; "" for a handle that is not hexadecimal.
QString FileImmagineRaster(const QString& handle);

// ---- Phase 1: the document -------------------------------------------------

// The first line of a file: the writer's opening comment ("<!-" at its very
// start), empty or blank, or anything else.
enum class PrimaRiga { Commento, Vuota, Estranea };
PrimaRiga ControllaPrimaRiga(const QByteArray& contenuto);

// Characters from `posizione` (0-based) back to the nearest "<" before it,
// the "<" not counted and `posizione` counted; -1 when no "<" precedes it.
qsizetype DistanzaInizioTag(const QByteArray& testo, qsizetype posizione);
// The text with every Base64-typed element removed, start tag to closing tag
// (to the end of the text when it has no closing tag). `rimossi` gets the
// number of elements removed; with none removed the text comes back as is.
QByteArray EliminaImmaginiBase64(const QByteArray& testo, int* rimossi = nullptr);

struct DocumentoXmlProgetto {
    QByteArray testo;               // the file's text, parsed where it lies (PreparaDocumentoSulPosto)
    pugi::xml_document documento;
    QString parola;                 // edition word: "Falvena10" or "Quirela"
    bool immaginiEliminate = false; // parsed only once its pictures were dropped
    QString errore;                 // why the text did not parse, when it did not
    // A file whose drawing's element holds a plain text (platform/Xml.h,
    // LeggiTestoProgetto): the file, kept open; where the text lies in it
    // (inizioDisegno, lunghezzaDisegno > 0) and what it holds. The document
    // is the rest, that element left empty.
    std::unique_ptr<QFile> file;
    qint64 inizioDisegno = 0, lunghezzaDisegno = 0;
    TestoXmlSemplice esameDisegno;
};

// The text of a project file for PreparaDocumentoSulPosto: the whole text
// or, when the drawing's element holds a plain text, the rest without it;
// then `documento` notes where it lies and keeps the file open for the plan
// to read it from there. The file is read once, in pieces (a large one's
// whole text is never in memory). Read errors show in file.error().
QByteArray LeggiTestoProgetto(QFile& file, DocumentoXmlProgetto& documento);

// Parses the file's text into `documento` (when it does not parse, a copy
// without its Base64 elements is written to "~tempXML.xml" and parsed
// instead) and checks the identity `IdentificativoXML` against
// "ORVESTA-" + word. False when the document is not a project of that
// edition. Nothing of the model changes. The progress shows on `barra`.
bool PreparaDocumento(const QByteArray& contenuto, bool quirela, DocumentoXmlProgetto& documento, BarraStato& barra);
// The same for the file's text handed over whole: parsed where it lies,
// without a copy, the document's texts pointing into it. A text that does
// not parse is used up by the attempt: then nothing is returned, and the
// caller reads the file again for PreparaDocumento and its repair.
// The rest of a file whose drawing stays where it lies (LeggiTestoProgetto)
// is parsed as it is, when the element the reader takes is that one; else
// the file is read again whole.
std::optional<bool> PreparaDocumentoSulPosto(QByteArray&& contenuto, bool quirela, DocumentoXmlProgetto& documento,
                                             BarraStato& barra);

// ---- Phase 2: the model ----------------------------------------------------

// What the reading of a document found beside the model, for its caller.
struct RisultatoLettura {
    QStringList avvisi;              // values and items skipped because they do not fit the model
    bool immaginiEliminate = false;  // the pictures were lost to the repair of the file
    // The project-tree node saved with the project; none when the file has
    // none (the caller then keeps the node of the file opened before).
    std::optional<QString> nodo;
    // The saved position and size of the project editor were applied.
    bool geometriaApplicata = false;
    // What the document carries of its drawing (disegno.presente: it holds one).
    DisegnoIncorporato disegno;
};

// What the reading of a document is handed beside the model: the windows
// whose project editor takes the header's geometry, tree width, node and
// window state; the status bar of the progress; the command registry whose
// check marks hold the plan's display switches; the program state, whose
// version decides what a file of an older one is migrated by.
struct ContestoLettura {
    const ServiziFinestre& finestre;
    BarraStato& barra;
    RegistroComandi& comandi;
    const StatoApplicazione& stato;
};

// The progress the reading has shown when it has found the drawing's text:
// the drawing's own reading, which follows, takes the bar on to its end.
inline constexpr float AvanzamentoTestoDisegno = 75;

// Reads a document that PreparaDocumento accepted into the model, section by
// section; single elements that cannot be read are passed over. The caller
// has called NuovoProgetto before. The drawing's text in the result points
// into `documento` (or its open file): it is valid as long as that is. The
// progress ends and goes with the reading, or, when the document holds a
// drawing, is left at AvanzamentoTestoDisegno for the drawing's reading.
RisultatoLettura CaricaProgettoXML(Progetto& p, const DocumentoXmlProgetto& documento, const ContestoLettura& contesto);

} // namespace caldavia
