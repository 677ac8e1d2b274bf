#pragma once
// What each kind of entity is, said once: the record's subclass marker,
// the first DXF version that has the kind, whether the model takes it apart
// or keeps its groups as read, where its geometry comes from (for the
// extents, the view index and picking), how a move, turn or scale reaches
// it, and which figure its groups draw. The reader, the writer, the
// transform, the extents and the renderer read this description; a kind
// added to DRAWKEL_ENTITY_KINDS without a line here fails the build.
//
// The kinds the model does not tell apart (other programs' classes) are
// described by their DXF name; a name not described is a class of the file's
// own: kept as read, with no geometry the program knows, following nothing.
#include "drawing/modello/DrawkelRecords.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace caldavia {

// Where the points of a kind come from.
enum class DrawkelGeometriaTipo : uint8_t {
    Modello, // the model's values hold them (a LINE's ends, a CIRCLE's centre and radius, ...)
    Gruppi,  // the groups kept as read hold them (a figure, a hatch's boundary)
    Nessuna, // nothing read says where it is (ACIS solids, proxies, unknown classes)
};

// How a move, a turn or a scale of the drawing reaches a kind.
enum class DrawkelSegueTipo : uint8_t {
    Modello, // the model's values follow (and the kind is written from them)
    Gruppi,  // the groups kept as read follow a similarity by what each group means
    No,      // nothing of it follows: after such a transform it is no longer written
};

// How a kind is written.
enum class DrawkelScritturaTipo : uint8_t {
    Modello, // from the model's values, by a writer of its own
    Letta,   // only as its groups were read (none made by the program is written)
};

// The figure that the groups of a kind kept as read draw.
enum class DrawkelFiguraTipo : uint8_t { Nessuna, Direttrice, Multilinea, Maglia, Multidirettrice };

struct DrawkelDescrizioneTipo {
    const char* nome;
    // The subclass marker of its record (for a kind kept as read, the one
    // its groups go under when they were read without markers); null: the
    // generic "AcDb" + name, or one the record decides (POLYLINE).
    const char* sottoclasse;
    // The first DXF version that holds the kind (0 every version).
    int16_t primaVersione;
    // The groups are kept as read: the model does not take the kind apart.
    bool tenuta;
    DrawkelScritturaTipo scrittura;
    DrawkelGeometriaTipo geometria;
    DrawkelSegueTipo segue;
    DrawkelFiguraTipo figura;
};

namespace tipi {
using G = DrawkelGeometriaTipo;
using S = DrawkelSegueTipo;
using W = DrawkelScritturaTipo;
using F = DrawkelFiguraTipo;
constexpr DrawkelDescrizioneTipo Modello(const char* nome, const char* sottoclasse, int16_t versione = 0)
{
    return {nome, sottoclasse, versione, false, W::Modello, G::Modello, S::Modello, F::Nessuna};
}
} // namespace tipi

// One line per kind, in the order of DrawkelEntityKind (Other first).
inline constexpr DrawkelDescrizioneTipo kDescrizioniTipi[] = {
    // Other: a class of the file's own (the named ones are in DrawkelDescrizioneNome).
    {"", nullptr, 13, true, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::F::Nessuna},
    tipi::Modello("LINE", "AcDbLine"),
    tipi::Modello("3DLINE", nullptr),
    tipi::Modello("XLINE", nullptr, 13),
    tipi::Modello("RAY", nullptr, 13),
    tipi::Modello("POINT", "AcDbPoint"),
    tipi::Modello("CIRCLE", "AcDbCircle"),
    tipi::Modello("ARC", "AcDbCircle"),
    tipi::Modello("ELLIPSE", "AcDbEllipse"),
    tipi::Modello("TEXT", "AcDbText"),
    tipi::Modello("MTEXT", "AcDbMText"),
    tipi::Modello("ATTDEF", nullptr),
    tipi::Modello("ATTRIB", "AcDbText"),
    tipi::Modello("SHAPE", "AcDbShape"),
    tipi::Modello("INSERT", "AcDbBlockReference"),
    tipi::Modello("DIMENSION", "AcDbDimension"),
    tipi::Modello("SOLID", "AcDbTrace"),
    tipi::Modello("TRACE", nullptr),
    tipi::Modello("3DFACE", "AcDbFace"),
    tipi::Modello("LWPOLYLINE", "AcDbPolyline"),
    tipi::Modello("POLYLINE", nullptr),
    tipi::Modello("VERTEX", nullptr),
    tipi::Modello("SEQEND", nullptr),
    tipi::Modello("SPLINE", "AcDbSpline"),
    {"HATCH", "AcDbHatch", 13, true, tipi::W::Letta, tipi::G::Gruppi, tipi::S::Gruppi, tipi::F::Nessuna},
    tipi::Modello("IMAGE", "AcDbRasterImage", 14),
    // A paper-space viewport: its groups follow an even scale; it is written
    // from the model when they no longer hold. The modeller's solids are
    // written from the model when made by the program.
    {"VIEWPORT", nullptr, 11, true, tipi::W::Modello, tipi::G::Modello, tipi::S::Gruppi, tipi::F::Nessuna},
    tipi::Modello("TOLERANCE", "AcDbFcf", 13),
    {"REGION", "AcDbModelerGeometry", 13, true, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::F::Nessuna},
    {"BODY", "AcDbModelerGeometry", 13, true, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::F::Nessuna},
    {"3DSOLID", "AcDbModelerGeometry", 13, true, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::F::Nessuna},
    tipi::Modello("OLEFRAME", "AcDbOleFrame"),
    tipi::Modello("OLE2FRAME", "AcDbOle2Frame", 14),
    {"MLINE", "AcDbMline", 13, true, tipi::W::Letta, tipi::G::Gruppi, tipi::S::Gruppi, tipi::F::Multilinea},
    {"LEADER", "AcDbLeader", 13, true, tipi::W::Letta, tipi::G::Gruppi, tipi::S::Gruppi, tipi::F::Direttrice},
    {"ACAD_PROXY_ENTITY", nullptr, 13, true, tipi::W::Letta, tipi::G::Nessuna, tipi::S::No, tipi::F::Nessuna},
};

#define DRAWKEL_CONTA_TIPI(kind, name) +1
inline constexpr size_t NumeroTipiEntita = 1 DRAWKEL_ENTITY_KINDS(DRAWKEL_CONTA_TIPI);
#undef DRAWKEL_CONTA_TIPI
static_assert(std::size(kDescrizioniTipi) == NumeroTipiEntita,
              "every kind of DRAWKEL_ENTITY_KINDS has its line in kDescrizioniTipi, in the same order");

namespace tipi {
constexpr bool Uguali(const char* a, const char* b)
{
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}
#define DRAWKEL_NOME_TIPO(kind, name) name,
inline constexpr const char* kNomiTipi[] = {"", DRAWKEL_ENTITY_KINDS(DRAWKEL_NOME_TIPO)};
#undef DRAWKEL_NOME_TIPO
constexpr bool InOrdine()
{
    for (size_t i = 0; i < NumeroTipiEntita; ++i)
        if (!Uguali(kNomiTipi[i], kDescrizioniTipi[i].nome))
            return false;
    return true;
}
} // namespace tipi
static_assert(tipi::InOrdine(), "kDescrizioniTipi follows the order of DRAWKEL_ENTITY_KINDS");

inline const DrawkelDescrizioneTipo& DrawkelDescrizione(DrawkelEntityKind k) { return kDescrizioniTipi[size_t(k)]; }
// The description of a kind the model does not tell apart, by its DXF name
// (upper case); a name not described gets that of DrawkelEntityKind::Other.
const DrawkelDescrizioneTipo& DrawkelDescrizioneNome(const QString& nome);
// The description of the entity's kind.
const DrawkelDescrizioneTipo& DrawkelDescrizione(const DrawkelEntity& e);

} // namespace caldavia
