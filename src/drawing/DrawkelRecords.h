/*
 * Stores the values of entities, blocks and tables in record classes whose accessors are generated
 * from property lists. Each list entry expands through DRAWKEL_DECLARE_PROPERTY into a member that
 * starts at zero or empty, a getter and, except for the OWN kinds, a setter. The setters of the
 * marking kinds end in Touch or TouchName, which is how a drawing learns that something kept about
 * it is out of date. An entity adds a kind derived from its type text and collections of
 * sub-records made on demand. AttachStatus hands the drawing's status from a record down to the
 * collections it owns, and DrawkelNome gives look-ups one way to ask a table record for its name.
 */
#pragma once
// The records of the drawing model: one class per DXF record kind, each
// property named after the group it holds (`X0` group 10, `g40` group 40...).
// A record only stores values: a property write stores the value (upper-cased
// for the name properties) and marks its drawing modified; reads have no side
// effect. Coordinates are 64-bit.
//
// Each class lists its properties once, in a list macro of entries
// P(kind, type, name, group): the class declares its getters and setters from
// it, and the dump and the DXF reader and writer walk it. `group` is the DXF
// group code of the value (-1 when the value has none). Kinds:
//   NUM    a number, stored unchanged
//   TEXT   a text, stored unchanged
//   UPPER  a text, stored upper-cased
//   SINGLE a 64-bit number held at 32-bit float precision
//   QUIET  a number stored without marking the drawing modified
//   QTEXT  a text stored without marking the drawing modified
//   NAME   the record's name, stored upper-cased (a write also tells the
//          collections' name look-ups of the drawing)
//   TNAME  the record's name, stored unchanged (likewise)
//   OWN    a number whose setter the class writes itself
//   OWNTEXT a text whose setter the class writes itself
#include "drawing/DrawkelCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace caldavia {

// Pastes the kind onto DRAWKEL_DECLARE_ to choose the generator, so P(NUM, double, X0, 10) becomes
// DRAWKEL_DECLARE_NUM(double, X0). The group is dropped here, as the class itself has no use for
// it. A new kind needs a macro with that ending, and another macro passed as P must accept the
// same four arguments.
#define DRAWKEL_DECLARE_PROPERTY(kind, type, name, group) DRAWKEL_DECLARE_##kind(type, name)

// The expansion opens with public: and closes with private:, so entries can follow one another in
// any order, but what a class writes after its list is private until it says public: again. The
// braces on the member start the number at 0. Touch runs on every write, even when the new value
// equals the old one.
#define DRAWKEL_DECLARE_NUM(type, name)                                                                      \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        m_##name = value;                                                                                   \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

// The setter has no Touch, so results kept against the drawing's change mark stay in use after a
// write. Give this kind only to values on which no such result depends.
#define DRAWKEL_DECLARE_QUIET(type, name)                                                                    \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
    void Set##name(type value) { m_##name = value; }                                                       \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

// The narrowing happens in the setter, so the getter returns the rounded value although its type
// is double: writing 0.1 gives back 0.10000000149011612. Comparing the result with the double that
// was written therefore fails for values a float cannot hold exactly, while 0.25 comes back
// unchanged.
#define DRAWKEL_DECLARE_SINGLE(type, name)                                                                   \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        m_##name = type(float(value));                                                                      \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

// The getter returns a reference into the record. It shows the new text after a write and must not
// outlive the record, so a caller that needs the old text has to copy it first. The member has no
// braces because a QString starts empty by itself.
#define DRAWKEL_DECLARE_TEXT(type, name)                                                                     \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = value;                                                                                   \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// The text twin of QUIET. In the lists of this header DIMLDRBLK alone uses it, among nine QUIET
// numbers of the dimension styles.
#define DRAWKEL_DECLARE_QTEXT(type, name)                                                                    \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value) { m_##name = value; }                                                \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// Upper-casing on the way in lets two properties be compared with plain equality: an entity put on
// layer "Walls" and a layer named "walls" both hold "WALLS". The spelling that was passed in is
// lost and cannot be read back. The setter calls Touch and not TouchName, because a property of
// this kind is not the name under which its own record is looked up.
#define DRAWKEL_DECLARE_UPPER(type, name)                                                                    \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = value.toUpper();                                                                         \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// TouchName in place of Touch is what separates this kind from UPPER. A property that DrawkelNome
// returns has to be NAME or TNAME: with another kind a rename would not be told to the name
// look-ups, and they could go on using the old name.
#define DRAWKEL_DECLARE_NAME(type, name)                                                                     \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = value.toUpper();                                                                         \
        TouchName();                                                                                         \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// Case counts here: "Standard" and "STANDARD" are stored as two different names. A property that
// refers to such a record should keep its spelling as well, as the entity's TextStyle does for
// StyleName, so that both sides have the same form.
#define DRAWKEL_DECLARE_TNAME(type, name)                                                                    \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = value;                                                                                   \
        TouchName();                                                                                         \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// Storage and getter; the class writes the setter.
#define DRAWKEL_DECLARE_OWN(type, name)                                                                      \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

// Declares no setter, so the class must write one, after a public: of its own because the
// expansion ends in private:. EntityType uses this kind: its setter also has to refresh the
// entity's kind, which a generated setter would leave behind.
#define DRAWKEL_DECLARE_OWNTEXT(type, name)                                                                  \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// ---- Sub-records of an entity ----------------------------------------------

#define DRAWKEL_VERTEX_PROPERTIES(P)                                                                         \
    P(NUM, double, X0, 10)                                                                                   \
    P(NUM, double, Y0, 20)                                                                                   \
    P(NUM, double, Z0, 30)                                                                                   \
    P(TEXT, QString, LayerName, 8)                                                                           \
    P(NUM, int32_t, Color, 62)                                                                               \
    P(NUM, float, Elev, -1)                                                                                  \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, float, g40, 40)                                                                                   \
    P(NUM, float, g41, 41)                                                                                   \
    P(NUM, float, g42, 42)                                                                                   \
    P(NUM, float, g50, 50)                                                                                   \
    P(NUM, int16_t, g70, 70)                                                                                 \
    P(NUM, int16_t, g71, 71)                                                                                 \
    P(NUM, int16_t, g72, 72)                                                                                 \
    P(NUM, int16_t, g73, 73)                                                                                 \
    P(NUM, int16_t, g74, 74)

// The width the file did not give (groups 40 and 41 of a VERTEX).
constexpr float DrawkelWidthNotGiven = -999999.0f;

// The vertices of a polyline are joined in collection order: picking tests the segment between
// each vertex and the next. In a new vertex g40 and g41 read 0, so DrawkelWidthNotGiven is there
// only once it has been written. That value is exact in a float and can be tested with ==.
class DrawkelVertex : public DrawkelRecord {
    // LayerName is TEXT here but UPPER in an entity, so the two can differ in case for the same
    // layer. Elev has no group, and a walk that works by group codes has to pass it by.
    DRAWKEL_VERTEX_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// Control points (groups 10, 20, 30) and fit points (11, 21, 31) of a SPLINE.
#define DRAWKEL_SPLINE_POINT_PROPERTIES(P)                                                                   \
    P(NUM, double, X, 10)                                                                                    \
    P(NUM, double, y, 20)                                                                                    \
    P(NUM, double, z, 30)

// The place in the collection is part of the curve, and the number of points is tied to the number
// of knots: a spline of degree 3 with 6 control points has 6 + 3 + 1 = 10 knots. Adding or
// removing a point therefore calls for a matching change to Knots, which nothing in these records
// does by itself.
class DrawkelControlPoint : public DrawkelRecord {
    // Two names in this list are in small letters, which makes the accessors y(), Sety(), z() and
    // Setz() beside X() and SetX().
    DRAWKEL_SPLINE_POINT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};
// Shares the list of the control point, whose entries carry groups 10, 20 and 30. Code that walks
// the list for a fit point has to add 1 to each group to arrive at the codes the file uses.
class DrawkelFitPoint : public DrawkelRecord {
    DRAWKEL_SPLINE_POINT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_KNOT_PROPERTIES(P) P(NUM, double, KnotValue, 40)
// One record holds one knot. Equal values in a row have a meaning, since repeating a knot lowers
// the smoothness of the curve at that place, so duplicates must stay as separate records.
class DrawkelKnot : public DrawkelRecord {
    DRAWKEL_KNOT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// The weight of a control point of a rational SPLINE (group 41), in the
// order of the control points.
#define DRAWKEL_WEIGHT_PROPERTIES(P) P(NUM, double, WeightValue, 41)
// A new record reads 0, which takes away the influence of its control point; the neutral weight is
// 1. The value has to be written before the record is of use.
class DrawkelWeight : public DrawkelRecord {
    DRAWKEL_WEIGHT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_PD_PROPERTIES(P)                                                                             \
    P(TEXT, QString, ProprietaryDataString, 1)                                                               \
    P(TEXT, QString, AdditionalLine, 3)
// Holds two texts of different groups and does not record which came first. A text that was not
// given and one that was given empty compare as equal.
class DrawkelPD : public DrawkelRecord {
    DRAWKEL_PD_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_BINARY_DATA_PROPERTIES(P) P(TEXT, QString, BinaryDataLine, 310)
// Keeps one line of the data as its text, not as decoded bytes. Longer data is spread over several
// records, so their order in the collection has to be kept for the pieces to join up again.
class DrawkelBinaryData : public DrawkelRecord {
    DRAWKEL_BINARY_DATA_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// ---- Entity -------------------------------------------------------------------

// The entity types the engine tells apart, from `EntityType`.
enum class DrawkelEntityKind : uint8_t {
    // The value 0 and the start value of an entity's kind. Type texts that are not recognised land
    // here as well, so Other does not mean that no type was set; the EntityType text tells the two
    // cases apart.
    Other,
    // Picked by the sum of the distances from the point to the two ends, which must stay below the
    // length plus the tolerance T. For a line from (0, 0) to (10, 0) and T = 1 the limit is 11:
    // the point (5, 2) gives 10.77 and hits, (5, 3) gives 11.66 and misses.
    Line,
    Point,
    // Picked on its outline: with radius g40 = 5 and T = 1 the distance from the centre has to lie
    // between 4 and 6, both excluded, so a point at the centre misses. When the radius is smaller
    // than T the inner limit drops away and the centre hits too.
    Circle,
    // Picking applies the circle test first, then needs the angle of the point to lie between g50
    // and g51, in degrees. When the start is larger than the end the range runs through 360: from
    // 350 to 10 both 355 and 5 are inside, and 180 is outside.
    Arc,
    // Picking has no case for this kind: its switch falls to the default and reports no hit. A
    // kind added to this list behaves the same way there until it gets a case, and it also needs
    // its type text in the table of DrawkelKindOf, or no entity will ever carry it.
    Ellipse,
    // The one kind whose hit does not end a search at the top level of the drawing. It is
    // remembered while the search goes on, so another kind of entity hit later wins over the text,
    // and among several texts the last one hit is returned. Inside a block a text hit ends the
    // search at once.
    Text,
    // Unlike a Text, this ends the search when hit. Picking splits its attachment g71, held to
    // 1..9, into a column and a row: 6 gives column (6 - 1) % 3 = 2 and row (6 - 1) / 3 = 1, so
    // right and middle.
    MText,
    Attdef,
    Attrib,
    Shape,
    // Shows the block named in BlockName. Picking moves the point into the block's coordinates by
    // translation: with the insertion at (100, 50) and the block's own point at (10, 0), the point
    // (95, 52) becomes (95 - 90, 52 - 50) = (5, 2). A name that finds no block gives no hit.
    Insert,
    // Also shown through a block, but picking passes the point on unchanged, so the block's
    // geometry is taken to be in drawing coordinates already. Inside another block picking steps
    // over entities of this kind.
    Dimension,
    // The corners are stored crosswise: the outline runs 0, 1, 3, 2. A unit square that starts (0,
    // 0), (1, 0) has corner 2 at (0, 1) and corner 3 at (1, 1); walking them as 0, 1, 2, 3 would
    // give a bow tie. Trace uses the same order.
    Solid,
    Trace,
    Face3D,
    // Picking reads this kind and Polyline alike, from Vertexes. With fewer than two vertices
    // there is no segment to test and the entity cannot be hit.
    LwPolyline,
    Polyline,
    Spline,
    Hatch,
    Image,
};
// Meant for text that is already upper case, as SetEntityType passes it. An empty or unknown text
// is not an error and gives Other.
DrawkelEntityKind DrawkelKindOf(const QString& entityType);

// Hot values first: the layer and the values that picking and the extents
// read, in the record's first two cache lines (the type is read as Kind()).
#define DRAWKEL_ENTITY_PROPERTIES(P)                                                                         \
    P(UPPER, QString, LayerName, 8)                                                                          \
    P(NUM, double, X0, 10)                                                                                   \
    P(NUM, double, Y0, 20)                                                                                   \
    P(NUM, double, X1, 11)                                                                                   \
    P(NUM, double, Y1, 21)                                                                                   \
    P(NUM, double, g40, 40)                                                                                  \
    P(NUM, double, g41, 41)                                                                                  \
    P(NUM, double, g42, 42)                                                                                  \
    P(NUM, double, g50, 50)                                                                                  \
    P(NUM, double, g51, 51)                                                                                  \
    P(NUM, double, X2, 12)                                                                                   \
    P(NUM, double, Y2, 22)                                                                                   \
    P(NUM, double, X3, 13)                                                                                   \
    P(NUM, double, Y3, 23)                                                                                   \
    P(NUM, int16_t, g70, 70)                                                                                 \
    P(NUM, int16_t, g71, 71)                                                                                 \
    P(NUM, int16_t, g72, 72)                                                                                 \
    P(NUM, int16_t, g73, 73)                                                                                 \
    P(OWNTEXT, QString, EntityType, 0)                                                                       \
    P(NUM, int32_t, Color, 62)                                                                               \
    P(UPPER, QString, BlockName, 2)                                                                          \
    P(TEXT, QString, Text, 1)                                                                                \
    P(NUM, double, Z0, 30)                                                                                   \
    P(NUM, double, Z1, 31)                                                                                   \
    P(NUM, double, Z2, 32)                                                                                   \
    P(NUM, double, Z3, 33)                                                                                   \
    P(NUM, double, X4, 14)                                                                                   \
    P(NUM, double, Y4, 24)                                                                                   \
    P(NUM, double, Z4, 34)                                                                                   \
    P(NUM, double, g43, 43)                                                                                  \
    P(NUM, double, g44, 44)                                                                                  \
    P(NUM, double, g45, 45)                                                                                  \
    P(NUM, int16_t, g68, 68)                                                                                 \
    P(NUM, int16_t, g69, 69)                                                                                 \
    P(NUM, int16_t, g74, 74)                                                                                 \
    P(NUM, int16_t, g75, 75)                                                                                 \
    P(NUM, int16_t, g76, 76)                                                                                 \
    P(NUM, int32_t, g90, 90)                                                                                 \
    P(NUM, int32_t, g91, 91)                                                                                 \
    P(NUM, int16_t, g280, 280)                                                                               \
    P(NUM, int16_t, g281, 281)                                                                               \
    P(NUM, int16_t, g282, 282)                                                                               \
    P(NUM, int16_t, g283, 283)                                                                               \
    P(UPPER, QString, TagString, 2)                                                                          \
    P(TEXT, QString, g340, 340)                                                                              \
    P(TEXT, QString, PromptString, 3)                                                                        \
    P(TEXT, QString, AdditionalText, 3)                                                                      \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(TEXT, QString, SeqEndHandle, 5)                                                                        \
    P(SINGLE, double, Thickness, 39)                                                                         \
    P(UPPER, QString, LineType, 6)                                                                           \
    P(NUM, double, Elev, 38)                                                                                 \
    P(NUM, float, LineTypeScale, 48)                                                                         \
    P(NUM, int16_t, Visibility, 60)                                                                          \
    P(NUM, int16_t, Space, 67)                                                                               \
    P(TEXT, QString, DimensionStyle, 3)                                                                      \
    P(TEXT, QString, TextStyle, 7)                                                                           \
    P(NUM, float, ExtrusionX, 210)                                                                           \
    P(NUM, float, ExtrusionY, 220)                                                                           \
    P(NUM, float, ExtrusionZ, 230)

// The repeated parts of an entity, made at their first use.
struct DrawkelEntityLists {
    // A working reference beside its collection: setting it does not put the record into Vertexes.
    // The same pairing of one reference and one collection repeats for the other sub-records
    // below.
    std::shared_ptr<DrawkelVertex> Vertex;
    // Item counts positions from 1, while begin() is offset from 0: picking starts with Item(1)
    // and Item(2) as the ends of the first segment. Mixing the two shifts the result by one
    // vertex.
    DrawkelCollection<DrawkelVertex> Vertexes;
    std::shared_ptr<DrawkelControlPoint> ControlPoint;
    DrawkelCollection<DrawkelControlPoint> ControlPoints;
    std::shared_ptr<DrawkelFitPoint> FitPoint;
    DrawkelCollection<DrawkelFitPoint> FitPoints;
    std::shared_ptr<DrawkelKnot> Knot;
    DrawkelCollection<DrawkelKnot> Knots;
    std::shared_ptr<DrawkelWeight> Weight;
    // Matched to ControlPoints by position. Nothing here keeps the two counts equal, so code that
    // inserts or removes a control point of a rational spline has to do the same at the same place
    // here.
    DrawkelCollection<DrawkelWeight> Weights;
    std::shared_ptr<DrawkelPD> ProprietaryData;
    DrawkelCollection<DrawkelPD> ProprietaryDatas;
    std::shared_ptr<DrawkelBinaryData> BinaryData;
    DrawkelCollection<DrawkelBinaryData> BinaryDatas;

    // Reaches the seven collections and not the seven single references. A collection added to
    // this struct has to be added to the definition too, or it would be left without the drawing's
    // status.
    void AttachStatus(const DrawkelStatus& status);
};

// Aligned to 64 bytes so that an entity starts on a cache line. The members follow the order of
// the property list, so moving an entry there also moves data in memory and can push a value that
// picking reads out of the lines fetched first. The unique_ptr member rules out the implicit copy:
// a duplicate has to be built by copying the properties and then the sub-records one by one.
class alignas(64) DrawkelEntity : public DrawkelRecord {
    // Written in SetEntityType together with the text, and private, so outside code cannot make
    // the two disagree.
    DrawkelEntityKind kind_ = DrawkelEntityKind::Other; // from EntityType, kept beside it
    // Null until a non-const accessor is used, so an entity without sub-records, such as a line,
    // pays for one pointer instead of seven collections. No method of the class drops the lists
    // once they are made, so references to the collections stay good while the entity keeps them.
    std::unique_ptr<DrawkelEntityLists> lists_;

public:
    // Group codes are not unique in this list: BlockName and TagString share 2, PromptString,
    // AdditionalText and DimensionStyle share 3, Handle and SeqEndHandle share 5. A group alone
    // does not choose the property; the kind of entity or the place of the group in the file has
    // to decide. The numbers start at 0, LineTypeScale and ExtrusionZ among them, so code that
    // makes an entity must write the ones for which 0 is no sensible value.
    DRAWKEL_ENTITY_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)

public:
    // The way to change the type, since neither the text nor the kind has another setter.
    // Collections already made are left in place, so an entity that was a polyline keeps its
    // vertices after it becomes something else.
    void SetEntityType(const QString& value);
    // Reads a stored byte instead of comparing texts, which is why the type text can stand further
    // back in the property list, behind the coordinates.
    DrawkelEntityKind Kind() const { return kind_; }

    // The sub-record collections. Reading through a const entity never makes
    // them; the other accessors make them empty at their first use.
    DrawkelCollection<DrawkelVertex>& Vertexes() { return lists().Vertexes; }
    // Chosen when the entity is const, as in picking, which takes entities by const reference. A
    // reference obtained before the lists exist points at an empty collection shared by all such
    // entities and does not follow the entity's own one when that is made later, so fetch it again
    // after a write.
    const DrawkelCollection<DrawkelVertex>& Vertexes() const { return constLists().Vertexes; }
    // The choice between the two forms goes by whether the entity is const in the calling code,
    // not by whether the caller writes: merely asking a non-const entity for a count makes all the
    // lists. In a loop that only reads many entities, go through a const reference or
    // std::as_const.
    DrawkelCollection<DrawkelControlPoint>& ControlPoints() { return lists().ControlPoints; }
    const DrawkelCollection<DrawkelControlPoint>& ControlPoints() const { return constLists().ControlPoints; }
    DrawkelCollection<DrawkelFitPoint>& FitPoints() { return lists().FitPoints; }
    const DrawkelCollection<DrawkelFitPoint>& FitPoints() const { return constLists().FitPoints; }
    DrawkelCollection<DrawkelKnot>& Knots() { return lists().Knots; }
    const DrawkelCollection<DrawkelKnot>& Knots() const { return constLists().Knots; }
    DrawkelCollection<DrawkelWeight>& Weights() { return lists().Weights; }
    const DrawkelCollection<DrawkelWeight>& Weights() const { return constLists().Weights; }
    DrawkelCollection<DrawkelPD>& ProprietaryDatas() { return lists().ProprietaryDatas; }
    const DrawkelCollection<DrawkelPD>& ProprietaryDatas() const { return constLists().ProprietaryDatas; }
    DrawkelCollection<DrawkelBinaryData>& BinaryDatas() { return lists().BinaryDatas; }
    const DrawkelCollection<DrawkelBinaryData>& BinaryDatas() const { return constLists().BinaryDatas; }
    // The readers' working references (the sub-record being filled).
    std::shared_ptr<DrawkelVertex>& Vertex() { return lists().Vertex; }
    // Returned by reference so that a reader can put a new record in place. It starts null and has
    // to be set before it is followed. Being a shared_ptr, it keeps its last record alive until it
    // is replaced or reset.
    std::shared_ptr<DrawkelControlPoint>& ControlPoint() { return lists().ControlPoint; }
    std::shared_ptr<DrawkelFitPoint>& FitPoint() { return lists().FitPoint; }
    std::shared_ptr<DrawkelKnot>& Knot() { return lists().Knot; }
    std::shared_ptr<DrawkelWeight>& Weight() { return lists().Weight; }
    std::shared_ptr<DrawkelPD>& ProprietaryData() { return lists().ProprietaryData; }
    std::shared_ptr<DrawkelBinaryData>& BinaryData() { return lists().BinaryData; }

    // Does not make the lists: an entity without sub-records stays without them after being
    // attached.
    void AttachStatus(const DrawkelStatus& status);

    // Render cache of the last regeneration (writing them marks nothing).
    int32_t Col = 0;
    // Like Col and vis, this is a plain field and not an entry of the property list, so code that
    // walks the list neither dumps nor saves it. After loading it holds its start value until it
    // is filled again.
    int32_t tipol = 0;
    bool vis = false;

private:
    // The single place where the lists are made. As it can change the entity, several threads must
    // not call the non-const accessors of one entity at the same time, even if they only mean to
    // read.
    DrawkelEntityLists& lists();
    const DrawkelEntityLists& constLists() const;
};

inline const DrawkelEntityLists& DrawkelEntity::constLists() const
{
    // One empty set serves the entities that have no lists, so the const accessors can return a
    // reference without a null case for the caller. It is made on the first call, is const, and
    // gets no status, as it belongs to no drawing.
    static const DrawkelEntityLists empty;
    return lists_ ? *lists_ : empty;
}

// ---- Table and block records ----------------------------------------------------

#define DRAWKEL_LAYER_PROPERTIES(P)                                                                          \
    P(NAME, QString, LayerName, 2)                                                                          \
    P(UPPER, QString, LineType, 6)                                                                           \
    P(OWN, bool, Frozen, 70)                                                                                 \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(OWN, bool, LayerOn, 62)                                                                                \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, int16_t, Color, 62)

// Frozen and LayerOn repeat what Flag and Color hold, and the link runs one way: SetFrozen and
// SetLayerOn adjust the number, but SetFlag and SetColor leave the two switches as they are. Code
// that writes the raw numbers has to set the switches as well. A new layer reads as off, because
// LayerOn starts false, and picking skips the entities on it until it is switched on.
class DrawkelLayer : public DrawkelRecord {
    // Groups 70 and 62 each stand twice in this list, once for the switch and once for the raw
    // number. The switch comes first, so a walk that writes the values in list order ends with the
    // raw number as given, whatever the setter of the switch had put there.
    DRAWKEL_LAYER_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)

public:
    // Also keeps the frozen bit (1) of Flag in step.
    void SetFrozen(bool value);
    // Also keeps the sign of Color in step (negative while the layer is off).
    void SetLayerOn(bool value);
};

// In DXF the sign of DashDotSpaceLength carries the sort of element: a positive length is a dash,
// a negative one a gap and 0 a dot. Code that scales or copies a pattern has to keep the sign and
// must not drop the zeros.
#define DRAWKEL_LINE_TYPE_ELEMENT_PROPERTIES(P)                                                              \
    P(NUM, int16_t, Complex, 74)                                                                             \
    P(NUM, int16_t, ShapeNumber, 75)                                                                         \
    P(NUM, float, XOffset, 44)                                                                               \
    P(NUM, float, YOffset, 45)                                                                               \
    P(NUM, float, DashDotSpaceLength, 49)

// One step of a line pattern. It has no number of its own, so its place in the collection of the
// line type is what tells when it is drawn.
class DrawkelLineTypeEl : public DrawkelRecord {
    DRAWKEL_LINE_TYPE_ELEMENT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_LINE_TYPE_PROPERTIES(P)                                                                      \
    P(NAME, QString, LineTypeName, 2)                                                                       \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(TEXT, QString, DescriptiveText, 3)                                                                     \
    P(NUM, int16_t, AlignmentCode, 72)                                                                       \
    P(NUM, int16_t, ElementsNumber, 73)                                                                      \
    P(NUM, float, PatternLength, 40)                                                                         \
    P(TEXT, QString, Handle, 5)

class DrawkelLineType : public DrawkelRecord {
public:
    // Apart from the collection: a record held here is not thereby one of LineTypeElements, and
    // AttachStatus of this class does not hand it the status.
    std::shared_ptr<DrawkelLineTypeEl> LineTypeElement;
    DrawkelCollection<DrawkelLineTypeEl> LineTypeElements;
    // The base version covers the record alone; without this one the elements would be left
    // without the status.
    void AttachStatus(const DrawkelStatus& status);

    // Placed last because the expansion leaves the class in private access. A member added after
    // this line needs a public: of its own to be reached from outside.
    DRAWKEL_LINE_TYPE_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// FixedTextHeight starts at 0, which in DXF means that the style does not fix the height.
// WidthFactor starts at 0 too, but there the neutral value is 1, so a new style needs it written
// before it is used to scale text.
#define DRAWKEL_STYLE_PROPERTIES(P)                                                                          \
    P(TNAME, QString, StyleName, 2)                                                                           \
    P(TEXT, QString, FontFileName, 3)                                                                        \
    P(TEXT, QString, BigFontName, 4)                                                                         \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(NUM, int16_t, TextGenerationFlags, 71)                                                                 \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, float, FixedTextHeight, 40)                                                                       \
    P(NUM, float, WidthFactor, 41)                                                                           \
    P(NUM, float, LastHeightUsed, 42)                                                                        \
    P(NUM, float, Angle, 50)

class DrawkelStyle : public DrawkelRecord {
    DRAWKEL_STYLE_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// ApplicationName is the look-up name of this record. ClassDXF has a property spelled the same
// that is plain TEXT, so writing that one does not reach the name look-ups, while writing this one
// does.
#define DRAWKEL_APPID_PROPERTIES(P)                                                                          \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(TNAME, QString, ApplicationName, 2)                                                                     \
    P(TEXT, QString, Handle, 5)

class DrawkelAppID : public DrawkelRecord {
    DRAWKEL_APPID_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// The origin is held in double and the two axis directions in float. Near 1000000 a float moves in
// steps of 0.0625, too coarse for an origin far from zero, while a direction of about unit size
// loses little. The axis entries are sorted by coordinate, X1 and X2 before Y1 and Y2, so the
// three values of one vector do not stand together in the list.
#define DRAWKEL_UCS_PROPERTIES(P)                                                                            \
    P(NAME, QString, UCSName, 2)                                                                            \
    P(NUM, double, X0, 10)                                                                                   \
    P(NUM, double, Y0, 20)                                                                                   \
    P(NUM, double, Z0, 30)                                                                                   \
    P(NUM, float, X1, 11)                                                                                    \
    P(NUM, float, X2, 12)                                                                                    \
    P(NUM, float, Y1, 21)                                                                                    \
    P(NUM, float, Y2, 22)                                                                                    \
    P(NUM, float, Z1, 31)                                                                                    \
    P(NUM, float, Z2, 32)                                                                                    \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, int16_t, Flag, 70)

class DrawkelUCS : public DrawkelRecord {
    DRAWKEL_UCS_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// A new view has the direction (0, 0, 0), which points nowhere, so the three parts have to be
// written before the vector is brought to unit length. ViewWidth is read from group 41 here,
// whereas in a viewport that group holds the aspect ratio.
#define DRAWKEL_VIEW_PROPERTIES(P)                                                                           \
    P(NAME, QString, ViewName, 2)                                                                           \
    P(NUM, double, Xc, 10)                                                                                   \
    P(NUM, double, Yc, 20)                                                                                   \
    P(NUM, float, ViewDirectionX, 11)                                                                        \
    P(NUM, float, ViewDirectionY, 21)                                                                        \
    P(NUM, float, ViewDirectionZ, 31)                                                                        \
    P(NUM, double, ViewTargetX, 12)                                                                          \
    P(NUM, double, ViewTargetY, 22)                                                                          \
    P(NUM, double, ViewTargetZ, 32)                                                                          \
    P(NUM, double, ViewHeight, 40)                                                                           \
    P(NUM, double, ViewWidth, 41)                                                                            \
    P(NUM, float, LensLength, 42)                                                                            \
    P(NUM, float, FrontClippingPlane, 43)                                                                    \
    P(NUM, float, BackClippingPlane, 44)                                                                     \
    P(NUM, float, ViewTwistAngle, 50)                                                                        \
    P(NUM, int16_t, ViewMode, 71)                                                                            \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, int16_t, Flag, 70)

class DrawkelView : public DrawkelRecord {
    DRAWKEL_VIEW_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// ViewWidth has no group, so the file gives the height and the aspect ratio instead, and the width
// follows from them: a height of 10 with a ratio of 1.5 makes 15. It is a stored value like the
// others and does not follow when one of the two is written later, so it has to be set again.
#define DRAWKEL_VIEWPORT_PROPERTIES(P)                                                                       \
    P(NUM, double, ViewWidth, -1)                                                                            \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NAME, QString, ViewPortName, 2)                                                                       \
    P(NUM, double, Xl, 10)                                                                                   \
    P(NUM, double, Yl, 20)                                                                                   \
    P(NUM, double, Xr, 11)                                                                                   \
    P(NUM, double, Yr, 21)                                                                                   \
    P(NUM, double, Xc, 12)                                                                                   \
    P(NUM, double, Yc, 22)                                                                                   \
    P(NUM, double, SnapBasePointX, 13)                                                                       \
    P(NUM, double, SnapBasePointY, 23)                                                                       \
    P(NUM, float, SnapSpacingX, 14)                                                                          \
    P(NUM, float, SnapSpacingY, 24)                                                                          \
    P(NUM, float, GridSpacingX, 15)                                                                          \
    P(NUM, float, GridSpacingY, 25)                                                                          \
    P(NUM, float, ViewDirectionX, 16)                                                                        \
    P(NUM, float, ViewDirectionY, 26)                                                                        \
    P(NUM, float, ViewDirectionZ, 36)                                                                        \
    P(NUM, double, ViewTargetX, 17)                                                                          \
    P(NUM, double, ViewTargetY, 27)                                                                          \
    P(NUM, double, ViewTargetZ, 37)                                                                          \
    P(NUM, double, ViewHeight, 40)                                                                           \
    P(NUM, float, ViewPortAspectRatio, 41)                                                                   \
    P(NUM, float, LensLength, 42)                                                                            \
    P(NUM, float, FrontClippingPlane, 43)                                                                    \
    P(NUM, float, BackClippingPlane, 44)                                                                     \
    P(NUM, float, SnapRotationAngle, 50)                                                                     \
    P(NUM, float, ViewTwistAngle, 51)                                                                        \
    P(NUM, int16_t, ViewMode, 71)                                                                            \
    P(NUM, int16_t, CircleZoomPercent, 72)                                                                   \
    P(NUM, int16_t, FastZoomSetting, 73)                                                                     \
    P(NUM, int16_t, UCSICONSetting, 74)                                                                      \
    P(NUM, int16_t, SnapOnOff, 75)                                                                           \
    P(NUM, int16_t, GridOnOff, 76)                                                                           \
    P(NUM, int16_t, SNAPSTYLE, 77)                                                                           \
    P(NUM, int16_t, SNAPISOPAIR, 78)                                                                         \
    P(NUM, int16_t, Flag, 70)

// In a DXF file several viewports can carry the same name, one for each tile of the active screen
// layout. A name therefore need not single out one record, and code that wants them all has to go
// through the collection.
class DrawkelViewport : public DrawkelRecord {
    DRAWKEL_VIEWPORT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_BLOCK_RECORD_PROPERTIES(P)                                                                   \
    P(NAME, QString, BlockName, 2)                                                                          \
    P(TEXT, QString, Handle, 5)

// The table entry for a block, apart from DrawkelBlock, which holds the geometry. Each stores its
// own copy of the name, and a write to one leaves the other as it was, so a rename has to be made
// in both.
class DrawkelBlockRecord : public DrawkelRecord {
    DRAWKEL_BLOCK_RECORD_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_BLOCK_PROPERTIES(P)                                                                          \
    P(UPPER, QString, LayerName, 8)                                                                          \
    P(NAME, QString, BlockName, 2)                                                                          \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(TEXT, QString, EndBlockHandle, 5)                                                                      \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, double, X0, 10)                                                                                   \
    P(NUM, double, Y0, 20)                                                                                   \
    P(NUM, double, Z0, 30)                                                                                   \
    P(TEXT, QString, Xref, 1)

// A block can show other blocks through its entities, and the data can even lead back to a block
// already entered. A walk down the nesting has to remember which blocks are open, as picking does,
// or it would not end. Picking and the kept measures use the address of the block as key, so their
// results belong to this object and not to its name.
class DrawkelBlock : public DrawkelRecord {
public:
    // A single reference beside the collection: the entity held here belongs to Entities only if
    // it was also added there, and AttachStatus of the block does not reach it.
    std::shared_ptr<DrawkelEntity> Entity;
    // The order matters. Picking inside a block stops at the first hit and reports the position
    // counted from 1 in BlockEntityNumber, with 0 for none, so a hit on the third entity gives 3.
    // Inserting or removing an entity shifts the numbers of those behind it.
    DrawkelCollection<DrawkelEntity> Entities;
    void AttachStatus(const DrawkelStatus& status);

    // BlockName is stored in capitals here and in the entity that shows the block, so "Door" in
    // one and "DOOR" in the other meet. X0 and Y0 are the point of the block that falls on the
    // insertion point, and picking subtracts them from the insertion's coordinates.
    DRAWKEL_BLOCK_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_OBJECT_PROPERTIES(P)                                                                         \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(TEXT, QString, g1, 1)                                                                                  \
    P(UPPER, QString, ObjectType, 0)

// ObjectType has no derived kind as an entity's type has, so a test on it compares text. The
// stored text is in capitals: compare with "DICTIONARY", as "Dictionary" would never match.
class DrawkelObject : public DrawkelRecord {
    DRAWKEL_OBJECT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_CLASS_PROPERTIES(P)                                                                          \
    P(QUIET, int16_t, InstanceCount, 91)                                                                     \
    P(TNAME, QString, RecordName, 1)                                                                          \
    P(TEXT, QString, CppClassName, 2)                                                                        \
    P(TEXT, QString, ApplicationName, 3)                                                                     \
    P(NUM, int32_t, ProxyFlags, 90)                                                                          \
    P(NUM, int16_t, WasAProxyFlag, 280)                                                                      \
    P(NUM, int16_t, IsAnEntityFlag, 281)

// InstanceCount can be brought up to date without making the drawing look edited, while a write to
// another property of this class marks it. The count is 16 bits wide and reaches 32767 at the
// most.
class ClassDXF : public DrawkelRecord {
    DRAWKEL_CLASS_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// The first ten variables mark nothing when written.
#define DRAWKEL_DIMSTYLE_PROPERTIES(P)                                                                       \
    P(QUIET, int16_t, DIMTMOVE, 279)                                                                         \
    P(QUIET, int16_t, DIMLWE, 372)                                                                           \
    P(QUIET, int16_t, DIMLWD, 371)                                                                           \
    P(QUIET, int16_t, DIMLUNIT, 277)                                                                         \
    P(QTEXT, QString, DIMLDRBLK, 341)                                                                        \
    P(QUIET, int16_t, DIMDSEP, 278)                                                                          \
    P(QUIET, int16_t, DIMAZIN, -1)                                                                           \
    P(QUIET, int16_t, DIMATFIT, 289)                                                                         \
    P(QUIET, float, DIMALTRND, 148)                                                                          \
    P(QUIET, int16_t, DIMADEC, 179)                                                                          \
    P(TEXT, QString, Handle, 105)                                                                            \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(NAME, QString, DimStyleName, 2)                                                                       \
    P(TEXT, QString, DIMPOST, 3)                                                                             \
    P(TEXT, QString, DIMAPOST, 4)                                                                            \
    P(TEXT, QString, DIMBLK, 5)                                                                              \
    P(TEXT, QString, DIMBLK1, 6)                                                                             \
    P(TEXT, QString, DIMBLK2, 7)                                                                             \
    P(NUM, float, DIMSCALE, 40)                                                                              \
    P(NUM, float, DIMASZ, 41)                                                                                \
    P(NUM, float, DIMEXO, 42)                                                                                \
    P(NUM, float, DIMDLI, 43)                                                                                \
    P(NUM, float, DIMEXE, 44)                                                                                \
    P(NUM, float, DIMRND, 45)                                                                                \
    P(NUM, float, DIMDLE, 46)                                                                                \
    P(NUM, float, DIMTP, 47)                                                                                 \
    P(NUM, float, DIMTM, 48)                                                                                 \
    P(NUM, float, DIMTXT, 140)                                                                               \
    P(NUM, float, DIMCEN, 141)                                                                               \
    P(NUM, float, DIMTSZ, 142)                                                                               \
    P(NUM, float, DIMALTF, 143)                                                                              \
    P(NUM, float, DIMLFAC, 144)                                                                              \
    P(NUM, float, DIMTVP, 145)                                                                               \
    P(NUM, float, DIMTFAC, 146)                                                                              \
    P(NUM, float, DIMGAP, 147)                                                                               \
    P(NUM, int16_t, DIMTOL, 71)                                                                              \
    P(NUM, int16_t, DIMLIM, 72)                                                                              \
    P(NUM, int16_t, DIMTIH, 73)                                                                              \
    P(NUM, int16_t, DIMTOH, 74)                                                                              \
    P(NUM, int16_t, DIMSE1, 75)                                                                              \
    P(NUM, int16_t, DIMSE2, 76)                                                                              \
    P(NUM, int16_t, DIMTAD, 77)                                                                              \
    P(NUM, int16_t, DIMZIN, 78)                                                                              \
    P(NUM, int32_t, DIMALT, 170)                                                                             \
    P(NUM, int32_t, DIMALTD, 171)                                                                            \
    P(NUM, int32_t, DIMTOFL, 172)                                                                            \
    P(NUM, int32_t, DIMSAH, 173)                                                                             \
    P(NUM, int32_t, DIMTIX, 174)                                                                             \
    P(NUM, int32_t, DIMSOXD, 175)                                                                            \
    P(NUM, int32_t, DIMDLRD, 176)                                                                            \
    P(NUM, int32_t, DIMCLRE, 177)                                                                            \
    P(NUM, int32_t, DIMCLRT, 178)                                                                            \
    P(NUM, int32_t, DIMUNIT, 270)                                                                            \
    P(NUM, int32_t, DIMDEC, 271)                                                                             \
    P(NUM, int32_t, DIMTDEC, 272)                                                                            \
    P(NUM, int32_t, DIMALTU, 273)                                                                            \
    P(NUM, int32_t, DIMALTTD, 274)                                                                           \
    P(NUM, int32_t, DIMTXSTY, -1)                                                                            \
    P(NUM, int32_t, DIMAUNIT, 275)                                                                           \
    P(NUM, int16_t, DIMJUST, 280)                                                                            \
    P(NUM, int16_t, DIMSD1, 281)                                                                             \
    P(NUM, int16_t, DIMSD2, 282)                                                                             \
    P(NUM, int16_t, DIMTOLJ, 283)                                                                            \
    P(NUM, int16_t, DIMTZIN, 284)                                                                            \
    P(NUM, int16_t, DIMALTZ, 285)                                                                            \
    P(NUM, int16_t, DIMALTTZ, 286)                                                                           \
    P(NUM, int16_t, DIMFIT, 287)                                                                             \
    P(NUM, int16_t, DIMUPT, 288)

// No defaults are filled in: the numbers of a new style start at 0, including factors such as
// DIMSCALE and DIMLFAC that are meant to multiply other values. Code that makes a style has to
// write them, or lengths scaled by them come out as 0.
class DrawkelDimstyle : public DrawkelRecord {
    // The handle is under group 105 here and not under 5 as in the other lists, because in this
    // list 5 belongs to DIMBLK. Code that takes group 5 as the handle of any record would mix up
    // the two. DIMAZIN and DIMTXSTY have no group and cannot be reached by code number.
    DRAWKEL_DIMSTYLE_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// The name by which the drawing's look-ups find a record of each table.
inline const QString& DrawkelNome(const DrawkelLayer& r) { return r.LayerName(); }
// An overload for each class, chosen at compile time from the type of the record, so that generic
// code can ask for the name without knowing what its property is called. The reference is to the
// record's own text and changes with a rename; code that keeps the name as a key needs a copy.
inline const QString& DrawkelNome(const DrawkelLineType& r) { return r.LineTypeName(); }
// The style name keeps its spelling, as do those of DrawkelAppID and ClassDXF below, so a text
// compared with it must have the same case. For the other tables the stored name is in capitals,
// and the text compared with it has to be too.
inline const QString& DrawkelNome(const DrawkelStyle& r) { return r.StyleName(); }
inline const QString& DrawkelNome(const DrawkelAppID& r) { return r.ApplicationName(); }
inline const QString& DrawkelNome(const DrawkelUCS& r) { return r.UCSName(); }
inline const QString& DrawkelNome(const DrawkelView& r) { return r.ViewName(); }
inline const QString& DrawkelNome(const DrawkelViewport& r) { return r.ViewPortName(); }
inline const QString& DrawkelNome(const DrawkelBlockRecord& r) { return r.BlockName(); }
// Gives the same text as the overload for the block record when the two are in step, but from
// another object, so a name found in one table says nothing about the other.
inline const QString& DrawkelNome(const DrawkelBlock& r) { return r.BlockName(); }
inline const QString& DrawkelNome(const DrawkelDimstyle& r) { return r.DimStyleName(); }
// A new table class needs an overload here as well as a NAME or TNAME property for the value it
// returns. DrawkelEntity and DrawkelObject have none, so generic code that asks for a name does
// not compile for them.
inline const QString& DrawkelNome(const ClassDXF& r) { return r.RecordName(); }

} // namespace caldavia
