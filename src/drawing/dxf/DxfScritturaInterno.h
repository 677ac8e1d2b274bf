#pragma once
// What the parts of the DXF writer share during one write: the drawing, the
// line output, the version, the handles drawn beforehand for the records that
// do not keep one, and the progress event.
#include "drawing/modello/Drawkel.h"
#include "drawing/dxf/DxfScrittura.h"
#include "drawing/dxf/DxfScritturaUscita.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace caldavia::dxfscrittura {

// Handles of the records that the model does not keep: the tables' own
// records and the dictionaries of the OBJECTS section.
struct HandleFissi {
    QString vport, ltype, layer, style, view, ucs, appid, dimstyle, blockRecord;
    QString radice, gruppi, stiliMultilinea, stiliStampa, multilineaStandard, stileStampaNormale, layout;
};

struct Contesto {
    Contesto(Drawkel& disegno, Uscita& uscita, int16_t versione, const DxfWriteStatus* stato, bool controlla)
        : d(disegno), u(uscita), V(versione), controllaHandle(controlla), writeStatus(stato)
    {
    }

    Drawkel& d;
    Uscita& u;
    int16_t V;
    HandleFissi fissi;
    // Handles of this file (the flat block writer checks them as it goes;
    // a whole-file write settles them all before it writes).
    InsiemeHandle usati;
    bool controllaHandle = false;
    // Handles of the IMAGEDEF records that the file holds.
    InsiemeHandle definizioniImmagine;
    const DxfWriteStatus* writeStatus = nullptr;
    bool raisingWriteStatus = false;
    // The project's own copy of the plan: every entity kept as read is
    // written, in its own dialect when the version's cannot hold it.
    bool ogniLetta = false;
    // Records carry handles: from version 13, and in a whole file of
    // version 11 or 12 ($HANDLING 1, as AutoCAD R12 writes it).
    bool handle = false;
    // The code page of the texts, when the file names it in its header.
    std::optional<CodificaTesto> pagina;
    // The layouts written, in the order read (see LayoutDaScrivere), and
    // the blocks of the paper-space layouts the version cannot hold (upper case).
    std::vector<std::shared_ptr<DrawkelObject>> layout;
    QSet<QString> blocchiOmessi;
    // Handles kept back for the VERTEX and SEQEND records of the polylines
    // that stand for splines and ellipses up to version 12: the next one.
    uint64_t riservato = 0;

    // Subclass markers.
    bool R13() const { return V >= 13; }
    // The stored handle, or (flat writing) a new one when it is empty,
    // invalid or taken; `memorizza` then stores the new one.
    const QString& HandlePer(const QString& handle);
    QString handleNuovo; // the last one HandlePer drew
    void Segnala(int32_t totale, int32_t fatti);
};

// Whether a group of that code holds a handle that points to a record
// (320-369, 390-399, 480-481).
bool PuntatoreLetto(int codice);

// The name a space block ("*MODEL_SPACE", "$PAPER_SPACE") takes in the
// version written: "$" up to 12, "*" from 13; other names unchanged.
QString NomeBloccoPerVersione(const QString& nome, int16_t versione);

// The layouts a write gives back (from 2000, and in the project's copy,
// `ogni`): the model and every paper-space layout read, in the order read,
// whose block the drawing holds.
std::vector<std::shared_ptr<DrawkelObject>> LayoutDaScrivere(const Drawkel& d, int16_t versione, bool ogni);
// The blocks (their names in upper case) of the paper-space layouts after
// the first, which a version without layouts (before 2000) cannot hold:
// none in a version that has them, or in the project's copy (`ogni`).
QSet<QString> BlocchiDiLayoutOmessi(const Drawkel& d, int16_t versione, bool ogni);

// The line types a version's LTYPE table holds (no BYBLOCK and BYLAYER up to 12).
bool LineTypeScritto(const DrawkelLineType& l, int16_t versione);
// The block records a file holds: one per block, by the name written.
// The blocks `omessi` names (upper case) have none.
std::vector<std::shared_ptr<DrawkelBlockRecord>> RecordDaScrivere(const Drawkel& d, int16_t versione,
                                                                  const QSet<QString>& omessi);
// The objects written back as read: those a root-dictionary entry names
// (DWGPROPS, the groups, the multiline styles, the visual styles'
// dictionary), one for each name, then those they own, each under its
// owner; at `versione` (DWGPROPS, the groups, the multiline styles and the
// pictures' definitions from 13, the others from 2000).
std::vector<std::shared_ptr<DrawkelObject>> OggettiTenuti(const Drawkel& d, int16_t versione, bool ogniLetta);
// Whether one of them is the root dictionary's entry `chiave` ("ACAD_GROUP").
bool ChiaveTenuta(const std::vector<std::shared_ptr<DrawkelObject>>& tenuti, QLatin1String chiave);

// One entity record (with its vertices, sequence end and spline data).
// `collezione` is the collection it belongs to (the entity that follows it
// there decides about the attribute sequence end), `posizione` its 1-based
// place; a null collection looks at no following entity.
void ScriviEntita(Contesto& c, const DrawkelEntity& e, const DrawkelCollection<DrawkelEntity>* collezione,
                  int32_t posizione);
// The entities of a block as plain records, inserted blocks flattened; more
// than kMassimoEntitaPiatte of them (a block tree no drawing holds) throw
// std::length_error.
inline constexpr int64_t kMassimoEntitaPiatte = 5'000'000;
void ScriviBloccoPiatto(Contesto& c, const DrawkelBlock& blocco);

// The $ACADVER of a version, and the $DWGCODEPAGE the file is labelled with
// ("iso8859-1" for 11 and 12, "ANSI_1252" from 14; otherwise the stored one
// when it names the page the texts are written in). A version outside the
// table keeps the stored $ACADVER.
QString VersioneAcad(int16_t versione, const QString& attuale);
QString CodePagePerVersione(int16_t versione, const QString& attuale);
// The code page a file of the version (11 to 2004) writes its texts in: the
// drawing's own ($DWGCODEPAGE; "iso8859-1", Latin-1, for a Western drawing
// up to 12) when it holds every name and text, else the first Windows page
// that does, else the first that holds every name (the texts carrying what
// it lacks as \U+XXXX); the names of the tables and the entities are so
// always written alike.
CodificaTesto ScegliPagina(const Drawkel& d, int16_t versione);
// Its name in $DWGCODEPAGE ("ANSI_932", "iso8859-1").
QString NomePagina(int16_t versione, const QString& attuale, CodificaTesto pagina);

// The sections.
void ScriviIntestazione(Contesto& c);
void ScriviClassi(Contesto& c);
void ScriviTabelle(Contesto& c);
void ScriviBlocchi(Contesto& c);
void ScriviOggetti(Contesto& c);

// Whether the version has the kind of a model entity (no XLINE and RAY, no
// solids before 13, no pictures and OLE frames before 14, no paper-space
// viewport before 11, never the kinds the model keeps only as read).
bool TipoNellaVersione(DrawkelEntityKind k, int16_t versione);
// Whether an entity is written at all in the version.
bool EntitaScritta(const Contesto& c, const DrawkelEntity& e);
// The VERTEX records of the polyline that stands for a SPLINE or ELLIPSE up
// to version 12 (0 for any other entity).
int32_t VerticiSostituti(const DrawkelEntity& e, int16_t versione);

// How an entity whose groups were kept as read is written in a version: as
// those groups, through the model (a viewport read in another version's
// dialect, or changed since), or not at all (a kind the version lacks, or
// one the model can no longer give back); NonLetta for any other entity.
// ConMarcatori: groups read without subclass markers (R12's dialect) of a
// kind with one subclass, written for a later version with the markers.
enum class ScritturaLetta { NonLetta, Gruppi, ConMarcatori, Modello, Omessa };
// With `ogni` (the project's copy) a kind the version lacks is written all
// the same, and groups of the other dialect as they came.
ScritturaLetta ComeScrivereLetta(const DrawkelEntity& e, int16_t versione, bool ogni = false);
// Whether an ATTRIB is followed by the sequence end of its run.
bool ChiudeAttributi(const DrawkelCollection<DrawkelEntity>* collezione, int32_t posizione);

} // namespace caldavia::dxfscrittura
