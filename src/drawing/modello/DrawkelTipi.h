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
#include <initializer_list>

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

// What each group of a kind kept as read means, for a transform: the
// table of roles that DrawkelTrasformaGruppiLetti applies.
enum class DrawkelRuoliGruppiTipo : uint8_t { Nessuno, Tratteggio, Direttrice, Cancellazione, Multilinea, Finestra };

// The figure that the groups of a kind kept as read draw.
enum class DrawkelFiguraTipo : uint8_t { Nessuna, Direttrice, Multilinea, Maglia, Multidirettrice };

// How one of the four points of the record (X0..Y0 to X3..Y3) follows a
// transform.
enum class DrawkelRuoloPunto : uint8_t {
    Posizione, // moved, scaled and turned about the base point
    Vettore,   // scaled and turned as a direction (an image's U and V, an ellipse's axis)
    Fisso,     // left alone (an image's size in pixels, a value of no point)
};

// How a length of the record follows the scale factor of its axis s.
enum class DrawkelScalaLunghezza : uint8_t {
    Assoluta, // |s v| (a radius, a height)
    Modulo,   // |s| v: its sign is its own (a polyline's widths)
    Segnata,  // s v: a mirror turns it (an insertion's scales, a grid's spacing)
};

struct DrawkelLunghezzaTipo {
    DrawkelCampo campo;
    bool asseY; // scaled by the Y factor (else by the X factor)
    DrawkelScalaLunghezza scala;
};

// The list of sub-records that holds points of the drawing.
enum class DrawkelListaPunti : uint8_t {
    Nessuna,
    Vertici,  // Vertexes: the polyline's vertices
    Spline,   // ControlPoints and FitPoints
    Ritaglio, // Vertexes: an image's clip boundary, in its pixels (not in the drawing)
};

// The shape of a kind's geometry, which its extents, its box in the view
// index, its hit test, its drawing and its area and perimeter are made from.
// Each of those places says what it does for every shape.
enum class DrawkelFormaTipo : uint8_t {
    Nessuna,       // no point the program knows (ACIS solids, proxies, unknown classes)
    Ancorata,      // its insertion point alone (group 10), nothing drawn from the model
    Punto,         // a point
    Linea,         // a segment from its first point to its second
    Linea3D,       // a segment of R12's 3DLINE, measured by its first point alone
    Retta,         // a line without end through its first point (XLINE)
    Raggio,        // a half-line from its first point (RAY)
    Cerchio,       // a circle: centre and radius (group 40)
    Arco,          // an arc: centre, radius, start and end angles
    Ellisse,       // centre, major axis, ratio and parameters
    Quadrilatero,  // four corners, filled (SOLID, TRACE)
    Faccia,        // four corners, drawn as edges (3DFACE)
    Testo,         // a line of text
    Attributo,     // an attribute or its definition: a line of text, hidden by its flags
    TestoMultiplo, // a paragraph text
    Polilinea,     // its vertices (Vertexes), with the arcs of bulged segments
    Spline,        // its control and fit points
    Immagine,      // a picture: insertion point, U and V, size in pixels
    Cornice,       // a frame from its first corner to its second (OLE2FRAME)
    Blocco,        // the block it shows (see DrawkelBloccoTipo)
    Contorno,      // the boundary its groups kept as read give (a hatch)
    Figura,        // what its groups kept as read draw (DrawkelFiguraTipo)
};

// The block an entity shows.
enum class DrawkelBloccoTipo : uint8_t {
    Nessuno,
    Inserito, // the block its name gives, placed by the insertion (INSERT)
    Quota,    // the block of its picture, drawn where the dimension is (DIMENSION)
};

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
    DrawkelFormaTipo forma;
    // What of the model's values a transform carries.
    std::array<DrawkelRuoloPunto, 4> punti{};
    std::array<DrawkelLunghezzaTipo, 5> lunghezze{};
    uint8_t quanteLunghezze = 0;
    DrawkelListaPunti lista = DrawkelListaPunti::Nessuna;
    // The further definition points of a dimension (groups 14, 15, 16).
    bool puntiDefinizione = false;
    // Group 51 is an oblique angle, relative to the rotation: it does not turn.
    bool obliquo = false;
    // Its points are in its object coordinate system (planar kinds).
    bool ocs = false;
    DrawkelBloccoTipo blocco = DrawkelBloccoTipo::Nessuno;
    // The roles of its groups kept as read (with segue Gruppi).
    DrawkelRuoliGruppiTipo ruoliGruppi = DrawkelRuoliGruppiTipo::Nessuno;

    constexpr DrawkelDescrizioneTipo conPunti(DrawkelRuoloPunto p1, DrawkelRuoloPunto p2, DrawkelRuoloPunto p3) const
    {
        DrawkelDescrizioneTipo t = *this;
        t.punti = {DrawkelRuoloPunto::Posizione, p1, p2, p3};
        return t;
    }
    constexpr DrawkelDescrizioneTipo conLunghezze(std::initializer_list<DrawkelLunghezzaTipo> l) const
    {
        DrawkelDescrizioneTipo t = *this;
        t.quanteLunghezze = 0;
        for (const DrawkelLunghezzaTipo& x : l)
            t.lunghezze[t.quanteLunghezze++] = x;
        return t;
    }
    constexpr DrawkelDescrizioneTipo conLista(DrawkelListaPunti l) const
    {
        DrawkelDescrizioneTipo t = *this;
        t.lista = l;
        return t;
    }
    constexpr DrawkelDescrizioneTipo conObliquo() const
    {
        DrawkelDescrizioneTipo t = *this;
        t.obliquo = true;
        return t;
    }
    constexpr DrawkelDescrizioneTipo inOcs() const
    {
        DrawkelDescrizioneTipo t = *this;
        t.ocs = true;
        return t;
    }
    constexpr DrawkelDescrizioneTipo conRuoliGruppi(DrawkelRuoliGruppiTipo r) const
    {
        DrawkelDescrizioneTipo t = *this;
        t.ruoliGruppi = r;
        return t;
    }
    constexpr DrawkelDescrizioneTipo conBlocco(DrawkelBloccoTipo b) const
    {
        DrawkelDescrizioneTipo t = *this;
        t.blocco = b;
        return t;
    }
    constexpr DrawkelDescrizioneTipo conPuntiDefinizione() const
    {
        DrawkelDescrizioneTipo t = *this;
        t.puntiDefinizione = true;
        return t;
    }
};

namespace tipi {
using G = DrawkelGeometriaTipo;
using S = DrawkelSegueTipo;
using W = DrawkelScritturaTipo;
using F = DrawkelFiguraTipo;
using R = DrawkelRuoloPunto;
using L = DrawkelScalaLunghezza;
using C = DrawkelCampo;
using P = DrawkelListaPunti;
using O = DrawkelFormaTipo;
constexpr DrawkelLunghezzaTipo X(C campo, L scala = L::Assoluta) { return {campo, false, scala}; }
constexpr DrawkelLunghezzaTipo Y(C campo, L scala = L::Assoluta) { return {campo, true, scala}; }
// A kind the model takes apart: its four points positions, its group 40 a
// length (a radius, a height, a width).
constexpr DrawkelDescrizioneTipo Modello(const char* nome, const char* sottoclasse, O forma, int16_t versione = 0)
{
    return DrawkelDescrizioneTipo{nome, sottoclasse, versione, false, W::Modello, G::Modello, S::Modello, F::Nessuna, forma}
        .conLunghezze({X(C::g40)});
}
// A kind kept as read.
constexpr DrawkelDescrizioneTipo Letta(const char* nome, const char* sottoclasse, int16_t versione, W scrittura, G geometria,
                                       S segue, O forma, F figura = F::Nessuna)
{
    return DrawkelDescrizioneTipo{nome, sottoclasse, versione, true, scrittura, geometria, segue, figura, forma}
        .conLunghezze({X(C::g40)});
}
} // namespace tipi

// One line per kind, in the order of DrawkelEntityKind (Other first).
inline constexpr DrawkelDescrizioneTipo kDescrizioniTipi[] = {
    // Other: a class of the file's own (the named ones are in DrawkelDescrizioneNome).
    tipi::Letta("", nullptr, 13, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::O::Nessuna),
    tipi::Modello("LINE", "AcDbLine", tipi::O::Linea),
    tipi::Modello("3DLINE", nullptr, tipi::O::Linea3D),
    tipi::Modello("XLINE", nullptr, tipi::O::Retta, 13),
    tipi::Modello("RAY", nullptr, tipi::O::Raggio, 13),
    tipi::Modello("POINT", "AcDbPoint", tipi::O::Punto),
    tipi::Modello("CIRCLE", "AcDbCircle", tipi::O::Cerchio).inOcs(),
    tipi::Modello("ARC", "AcDbCircle", tipi::O::Arco).inOcs(),
    // Its group 40 is the axes' ratio.
    tipi::Modello("ELLIPSE", "AcDbEllipse", tipi::O::Ellisse)
        .conPunti(tipi::R::Vettore, tipi::R::Fisso, tipi::R::Fisso)
        .conLunghezze({}),
    tipi::Modello("TEXT", "AcDbText", tipi::O::Testo).conObliquo().inOcs(),
    // The direction (11) and the reference width (41).
    tipi::Modello("MTEXT", "AcDbMText", tipi::O::TestoMultiplo)
        .conPunti(tipi::R::Vettore, tipi::R::Fisso, tipi::R::Fisso)
        .conLunghezze({tipi::X(tipi::C::g40), tipi::X(tipi::C::g41)})
        .conObliquo(),
    tipi::Modello("ATTDEF", nullptr, tipi::O::Attributo).conObliquo().inOcs(),
    tipi::Modello("ATTRIB", "AcDbText", tipi::O::Attributo).conObliquo().inOcs(),
    tipi::Modello("SHAPE", "AcDbShape", tipi::O::Ancorata).conObliquo().inOcs(),
    // Its scales and the spacing of a grid of copies.
    tipi::Modello("INSERT", "AcDbBlockReference", tipi::O::Blocco)
        .conLunghezze({tipi::X(tipi::C::g40), tipi::X(tipi::C::g41, tipi::L::Segnata),
                       tipi::Y(tipi::C::g42, tipi::L::Segnata), tipi::X(tipi::C::g44, tipi::L::Segnata),
                       tipi::Y(tipi::C::g45, tipi::L::Segnata)})
        .conBlocco(DrawkelBloccoTipo::Inserito)
        .inOcs(),
    tipi::Modello("DIMENSION", "AcDbDimension", tipi::O::Blocco)
        .conLunghezze({tipi::X(tipi::C::g40), tipi::X(tipi::C::g41, tipi::L::Segnata),
                       tipi::Y(tipi::C::g42, tipi::L::Segnata)})
        .conPuntiDefinizione()
        .conBlocco(DrawkelBloccoTipo::Quota)
        .inOcs(),
    tipi::Modello("SOLID", "AcDbTrace", tipi::O::Quadrilatero).inOcs(),
    tipi::Modello("TRACE", nullptr, tipi::O::Quadrilatero).inOcs(),
    tipi::Modello("3DFACE", "AcDbFace", tipi::O::Faccia),
    // The start width (40) with the radii, its end width and constant width.
    tipi::Modello("LWPOLYLINE", "AcDbPolyline", tipi::O::Polilinea)
        .conLunghezze({tipi::X(tipi::C::g40), tipi::X(tipi::C::g41, tipi::L::Modulo),
                       tipi::X(tipi::C::g43, tipi::L::Modulo)})
        .conLista(tipi::P::Vertici)
        .inOcs(),
    // In its object coordinate system unless a 3D polyline or a mesh.
    tipi::Modello("POLYLINE", nullptr, tipi::O::Polilinea)
        .conLunghezze({tipi::X(tipi::C::g40), tipi::X(tipi::C::g41, tipi::L::Modulo),
                       tipi::X(tipi::C::g43, tipi::L::Modulo)})
        .conLista(tipi::P::Vertici)
        .inOcs(),
    tipi::Modello("VERTEX", nullptr, tipi::O::Ancorata),
    tipi::Modello("SEQEND", nullptr, tipi::O::Ancorata),
    tipi::Modello("SPLINE", "AcDbSpline", tipi::O::Spline).conLista(tipi::P::Spline),
    tipi::Letta("HATCH", "AcDbHatch", 13, tipi::W::Letta, tipi::G::Gruppi, tipi::S::Gruppi, tipi::O::Contorno)
        .conRuoliGruppi(DrawkelRuoliGruppiTipo::Tratteggio)
        .inOcs(),
    // U and V (11, 12) and the size in pixels (13).
    tipi::Modello("IMAGE", "AcDbRasterImage", tipi::O::Immagine, 14)
        .conPunti(tipi::R::Vettore, tipi::R::Vettore, tipi::R::Fisso)
        .conLista(tipi::P::Ritaglio),
    // A paper-space viewport: its groups follow an even scale; it is written
    // from the model when they no longer hold. The view's centre (12) is
    // held from its target; its height on the sheet (41) and the view's
    // height (45) follow the Y factor.
    tipi::Letta("VIEWPORT", nullptr, 11, tipi::W::Modello, tipi::G::Modello, tipi::S::Gruppi, tipi::O::Ancorata)
        .conPunti(tipi::R::Posizione, tipi::R::Vettore, tipi::R::Posizione)
        .conLunghezze({tipi::X(tipi::C::g40), tipi::Y(tipi::C::g41), tipi::Y(tipi::C::g45)})
        .conRuoliGruppi(DrawkelRuoliGruppiTipo::Finestra),
    tipi::Modello("TOLERANCE", "AcDbFcf", tipi::O::Ancorata, 13),
    // The modeller's solids: written from the model when made by the program.
    tipi::Letta("REGION", "AcDbModelerGeometry", 13, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::O::Nessuna),
    tipi::Letta("BODY", "AcDbModelerGeometry", 13, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::O::Nessuna),
    tipi::Letta("3DSOLID", "AcDbModelerGeometry", 13, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No, tipi::O::Nessuna),
    // Its groups hold the object alone, no point of the drawing: where the
    // object lies is in its data, which no transform reaches.
    DrawkelDescrizioneTipo{"OLEFRAME", "AcDbOleFrame", 0, false, tipi::W::Modello, tipi::G::Nessuna, tipi::S::No,
                           tipi::F::Nessuna, tipi::O::Nessuna},
    tipi::Modello("OLE2FRAME", "AcDbOle2Frame", tipi::O::Cornice, 14),
    tipi::Letta("MLINE", "AcDbMline", 13, tipi::W::Letta, tipi::G::Gruppi, tipi::S::Gruppi, tipi::O::Figura, tipi::F::Multilinea)
        .conRuoliGruppi(DrawkelRuoliGruppiTipo::Multilinea),
    tipi::Letta("LEADER", "AcDbLeader", 13, tipi::W::Letta, tipi::G::Gruppi, tipi::S::Gruppi, tipi::O::Figura, tipi::F::Direttrice)
        .conRuoliGruppi(DrawkelRuoliGruppiTipo::Direttrice),
    tipi::Letta("ACAD_PROXY_ENTITY", nullptr, 13, tipi::W::Letta, tipi::G::Nessuna, tipi::S::No, tipi::O::Nessuna),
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
// A kind whose groups follow a transform names their roles, and only such a kind.
template <size_t N>
constexpr bool RuoliCoerenti(const DrawkelDescrizioneTipo (&t)[N])
{
    for (const DrawkelDescrizioneTipo& d : t)
        if ((d.segue == DrawkelSegueTipo::Gruppi) != (d.ruoliGruppi != DrawkelRuoliGruppiTipo::Nessuno))
            return false;
    return true;
}
// A shape agrees with the rest of its line: no shape for a kind of no
// geometry, the groups' shapes for the kinds whose groups hold it, a block
// for the kinds that show one.
template <size_t N>
constexpr bool FormeCoerenti(const DrawkelDescrizioneTipo (&t)[N])
{
    for (const DrawkelDescrizioneTipo& d : t) {
        using O = DrawkelFormaTipo;
        if ((d.forma == O::Nessuna) != (d.geometria == DrawkelGeometriaTipo::Nessuna) ||
            (d.forma == O::Contorno || d.forma == O::Figura) != (d.geometria == DrawkelGeometriaTipo::Gruppi) ||
            (d.forma == O::Figura) != (d.figura != DrawkelFiguraTipo::Nessuna) ||
            (d.forma == O::Contorno) != (d.ruoliGruppi == DrawkelRuoliGruppiTipo::Tratteggio) ||
            (d.forma == O::Blocco) != (d.blocco != DrawkelBloccoTipo::Nessuno) ||
            (d.forma == O::Polilinea) != (d.lista == DrawkelListaPunti::Vertici) ||
            (d.forma == O::Spline) != (d.lista == DrawkelListaPunti::Spline))
            return false;
    }
    return true;
}
} // namespace tipi
static_assert(tipi::InOrdine(), "kDescrizioniTipi follows the order of DRAWKEL_ENTITY_KINDS");
static_assert(tipi::FormeCoerenti(kDescrizioniTipi), "a kind's shape agrees with its geometry, figure, block and points");
static_assert(tipi::RuoliCoerenti(kDescrizioniTipi), "a kind whose groups follow a transform names their roles");

// A line of a table by kind (the readers, the writers): the kind it serves
// and what serves it.
template <class F>
struct DrawkelRigaTipo {
    DrawkelEntityKind tipo;
    F f;
};
// Every kind has its line, at its own place: a line that stands at another
// kind's place (a kind inserted in the list with its line appended at the
// end) or a kind without one fails the check.
template <class F, size_t N>
constexpr bool DrawkelTipiAlPosto(const DrawkelRigaTipo<F> (&t)[N])
{
    if (N != NumeroTipiEntita)
        return false;
    for (size_t i = 0; i < N; ++i)
        if (size_t(t[i].tipo) != i)
            return false;
    return true;
}

inline const DrawkelDescrizioneTipo& DrawkelDescrizione(DrawkelEntityKind k) { return kDescrizioniTipi[size_t(k)]; }
// The description of a kind the model does not tell apart, by its DXF name
// (upper case); a name not described gets that of DrawkelEntityKind::Other.
const DrawkelDescrizioneTipo& DrawkelDescrizioneNome(const QString& nome);
// The description of the entity's kind.
const DrawkelDescrizioneTipo& DrawkelDescrizione(const DrawkelEntity& e);

} // namespace caldavia
