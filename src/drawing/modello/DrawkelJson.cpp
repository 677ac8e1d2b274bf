/*
 * Turns a drawing into a JSON tree of header variables, tables, blocks, entities and extents.
 * DisegnoInJson builds the top level and hands each collection to Lista, which picks the Json
 * overload for the record's type. Those overloads run through the model's property-list macros, so
 * a property added to a list appears in the output without a change here. At the bottom, the
 * Valore overloads turn each C++ value into a JSON value. The drawing is only read, through const
 * references.
 */
#include "drawing/modello/DrawkelJson.h"

#include "drawing/modello/Drawkel.h"

#include <QJsonArray>

#include <charconv>
#include <cstdlib>

namespace caldavia {

namespace {

QJsonValue Valore(double v) { return v; }
// Goes through the shortest decimal text that reads back as the same float, so 0.1f gives 0.1 and
// not 0.10000000149011612, which a plain widening to double would give. One byte of the buffer is
// held back because to_chars writes no terminator and strtod needs one.
QJsonValue Valore(float v)
{
    char testo[32];
    const auto fine = std::to_chars(testo, testo + sizeof testo - 1, v).ptr;
    *fine = '\0';
    return std::strtod(testo, nullptr);
}
QJsonValue Valore(int16_t v) { return int(v); }
QJsonValue Valore(int32_t v) { return int(v); }
QJsonValue Valore(bool v) { return v; }
QJsonValue Valore(const QString& v) { return v; }

// Compares with the type's default value: 0 for numbers, false for a bool, the empty string for a
// text.
template <class T>
bool Vuoto(const T& v)
{
    return v == T{};
}

void Metti(QJsonObject& o, const char* nome, const auto& v) { o.insert(QLatin1String(nome), Valore(v)); }
void MettiSePresente(QJsonObject& o, const char* nome, const auto& v)
{
    if (!Vuoto(v))
        Metti(o, nome, v);
}

// Both macros expect an object `o` and a record `r` in scope. The key is the property's name as
// spelled in the list, so renaming a property also renames its JSON key.
#define DRAWKEL_JSON_ALL(kind, type, name, group) Metti(o, #name, r.name());
#define DRAWKEL_JSON_HELD(kind, type, name, group) MettiSePresente(o, #name, r.name());

// Writes every property of the list, zeros and empty texts included, unlike the entities below.
#define DRAWKEL_JSON_RECORD(Class, LIST)                                                                     \
    QJsonObject Json(const Class& r)                                                                         \
    {                                                                                                        \
        QJsonObject o;                                                                                       \
        LIST(DRAWKEL_JSON_ALL)                                                                               \
        return o;                                                                                            \
    }

DRAWKEL_JSON_RECORD(DrawkelVertex, DRAWKEL_VERTEX_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelControlPoint, DRAWKEL_SPLINE_POINT_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelFitPoint, DRAWKEL_SPLINE_POINT_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelKnot, DRAWKEL_KNOT_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelWeight, DRAWKEL_WEIGHT_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelPD, DRAWKEL_PD_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelBinaryData, DRAWKEL_BINARY_DATA_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelLayer, DRAWKEL_LAYER_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelLineTypeEl, DRAWKEL_LINE_TYPE_ELEMENT_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelStyle, DRAWKEL_STYLE_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelAppID, DRAWKEL_APPID_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelUCS, DRAWKEL_UCS_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelView, DRAWKEL_VIEW_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelViewport, DRAWKEL_VIEWPORT_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelBlockRecord, DRAWKEL_BLOCK_RECORD_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelObject, DRAWKEL_OBJECT_PROPERTIES)
DRAWKEL_JSON_RECORD(ClassDXF, DRAWKEL_CLASS_PROPERTIES)
DRAWKEL_JSON_RECORD(DrawkelDimstyle, DRAWKEL_DIMSTYLE_PROPERTIES)

QJsonObject Json(const DrawkelLineType& r);
QJsonObject Json(const DrawkelEntity& r);
QJsonObject Json(const DrawkelBlock& r);

// The Json overloads must be declared above this template: they sit in an unnamed namespace, where
// argument-dependent lookup at instantiation would not find later ones.
template <class Raccolta>
QJsonArray Lista(const Raccolta& collection)
{
    QJsonArray lista;
    for (const auto& record : collection)
        lista.append(Json(*record));
    return lista;
}

QJsonObject Json(const DrawkelLineType& r)
{
    QJsonObject o;
    DRAWKEL_LINE_TYPE_PROPERTIES(DRAWKEL_JSON_ALL)
    o.insert(QLatin1String("LineTypeElements"), Lista(r.LineTypeElements));
    return o;
}

// Type, layer and colour are written even when zero or empty; the listed properties and
// sub-collections appear only when they hold something. A missing key therefore means the default
// value, or an empty collection.
QJsonObject Json(const DrawkelEntity& r)
{
    QJsonObject o;
    Metti(o, "EntityType", r.EntityType());
    Metti(o, "LayerName", r.LayerName());
    Metti(o, "Color", r.Color());
    DRAWKEL_ENTITY_PROPERTIES(DRAWKEL_JSON_HELD)
    auto sotto = [&o](const char* nome, const auto& collection) {
        if (!collection.IsEmpty())
            o.insert(QLatin1String(nome), Lista(collection));
    };
    sotto("Vertexes", r.Vertexes());
    sotto("ControlPoints", r.ControlPoints());
    sotto("FitPoints", r.FitPoints());
    sotto("Knots", r.Knots());
    sotto("Weights", r.Weights());
    sotto("ProprietaryDatas", r.ProprietaryDatas());
    sotto("BinaryDatas", r.BinaryDatas());
    return o;
}

// Gives only the number of the block's entities, not the entities themselves.
QJsonObject Json(const DrawkelBlock& r)
{
    QJsonObject o;
    DRAWKEL_BLOCK_PROPERTIES(DRAWKEL_JSON_ALL)
    o.insert(QLatin1String("EntityCount"), r.Entities.Count());
    return o;
}

QJsonObject Json(const DrawkelBox& b)
{
    return {{QLatin1String("MinX"), b.MinX}, {QLatin1String("MinY"), b.MinY}, {QLatin1String("MaxX"), b.MaxX},
            {QLatin1String("MaxY"), b.MaxY}};
}

} // namespace

QJsonObject DisegnoInJson(const Drawkel& d)
{
    QJsonObject header;
// Keys are the model's member names, not the DXF ones: CLAYER comes out as CurrentLayer, and
// INSBASE as INSBASEx, INSBASEy and INSBASEz. Rows whose form declares no member, such as PTEXT,
// PCOLOR and the old view settings, leave no key.
#define DRAWKEL_JSON_VARIABLE(type, name) header.insert(QLatin1String(#name), Valore(d.name));
    DRAWKEL_HEADER_MEMBERS(DRAWKEL_JSON_VARIABLE)
#undef DRAWKEL_JSON_VARIABLE

    QJsonObject tables;
    tables.insert(QLatin1String("Classes"), Lista(d.Classes));
    tables.insert(QLatin1String("LineTypes"), Lista(d.LineTypes));
    tables.insert(QLatin1String("Styles"), Lista(d.Styles));
    tables.insert(QLatin1String("Layers"), Lista(d.Layers));
    tables.insert(QLatin1String("ViewPorts"), Lista(d.ViewPorts));
    tables.insert(QLatin1String("Views"), Lista(d.Views));
    tables.insert(QLatin1String("UCSs"), Lista(d.UCSs));
    tables.insert(QLatin1String("DimStyles"), Lista(d.DimStyles));
    tables.insert(QLatin1String("AppIDs"), Lista(d.AppIDs));
    tables.insert(QLatin1String("BlockRecords"), Lista(d.BlockRecords));
    tables.insert(QLatin1String("Objects"), Lista(d.Objects));

    return {{QLatin1String("header"), header},
            {QLatin1String("tables"), tables},
            {QLatin1String("blocks"), Lista(d.Blocks)},
            {QLatin1String("entities"), Lista(d.Entities)},
            {QLatin1String("extents"), Json(d.DrawingExtents(DrawkelTransform{}))}};
}

} // namespace caldavia
