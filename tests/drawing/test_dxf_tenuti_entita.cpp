// The groups of the entities the model takes apart that it does not hold go
// back in their part of the record: an attribute's own part of AutoCAD 2008
// and later, a polyline's vertices and sequence end; the extended data of a
// kind R12 writes as another.
#include "copia_progetto.h"
#include "scrittura_prova.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "drawing/modello/Drawkel.h"

#include <gtest/gtest.h>

#include <string>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// A DXF text from its groups, "code|value|code|value|...".
QByteArray Gruppi(const char* gruppi)
{
    QByteArray out;
    const QList<QByteArray> parti = QByteArray(gruppi).split('|');
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2)
        out += parti[i] + "\r\n" + parti[i + 1] + "\r\n";
    return out;
}

// The drawing a DXF text of groups fills, of `entita` entities.
void Leggi(Drawkel& d, const char* gruppi, int32_t entita)
{
    ASSERT_TRUE(ReadDXFBytes(d, Gruppi(gruppi)).ok);
    ASSERT_EQ(d.Entities.Count(), entita);
}

// The records of type `tipo` of a section, in order.
std::vector<QStringList> RecordDi(const QStringList& righe, const char* sezione, const char* tipo)
{
    std::vector<QStringList> out;
    for (const QStringList& r : Record(Sezione(righe, QString::fromLatin1(sezione))))
        if (r.size() > 1 && r[1] == QLatin1String(tipo))
            out.push_back(r);
    return out;
}

// The values of the groups of a code in a record's part (from its subclass
// marker to the next; "" the groups before the first marker).
QStringList NellaParte(const QStringList& record, const QString& parte, int codice)
{
    QStringList out;
    QString corrente;
    for (qsizetype i = 0; i + 1 < record.size(); i += 2) {
        const int c = record[i].trimmed().toInt();
        if (c == 100)
            corrente = record[i + 1];
        else if (c == 1001)
            corrente = QStringLiteral("1001");
        else if (c == codice && corrente == parte)
            out << record[i + 1].trimmed();
    }
    return out;
}

// A 2000 drawing of the entities given, with the applications ACAD and
// CALDAVIA_PROVA.
std::string Disegno2000(const char* entita)
{
    return std::string("0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC|"
                       "0|SECTION|2|TABLES|0|TABLE|2|APPID|5|9|100|AcDbSymbolTable|70|2|"
                       "0|APPID|5|12|100|AcDbSymbolTableRecord|100|AcDbRegAppTableRecord|2|ACAD|70|0|"
                       "0|APPID|5|13|100|AcDbSymbolTableRecord|100|AcDbRegAppTableRecord|2|CALDAVIA_PROVA|70|0|"
                       "0|ENDTAB|0|ENDSEC|0|SECTION|2|ENTITIES|") +
           entita + "0|ENDSEC|0|EOF";
}

int Quanti(const QStringList& record, int codice)
{
    int n = 0;
    for (qsizetype i = 0; i < record.size(); i += 2)
        n += record[i].trimmed().toInt() == codice;
    return n;
}

// From AutoCAD 2008 an attribute's own part holds its kind of lines (71), a
// flag (72, 0) and its version (280), under the codes of a text's generation
// flags and alignment: an ATTRIB aligned to the middle and an ATTDEF keep
// their alignment and no generation flags, and the attribute's groups go back
// once, in their part, at the version that has them; the attributes'
// sequence end keeps its handle, layer and colour.
TEST(DxfTenutiEntita, AnAttributesOwnPartIsNotItsText)
{
    Drawkel d;
    ASSERT_NO_FATAL_FAILURE(Leggi(d,
        "0|SECTION|2|HEADER|9|$ACADVER|1|AC1032|0|ENDSEC|"
        "0|SECTION|2|BLOCKS|0|BLOCK|5|20|100|AcDbEntity|8|0|100|AcDbBlockBegin|2|TARGA|70|2|10|0|20|0|30|0|3|TARGA|"
        "0|ATTDEF|5|21|100|AcDbEntity|8|0|100|AcDbText|10|0|20|1|30|0|40|0.5|1||72|1|11|2|21|1|31|0|"
        "100|AcDbAttributeDefinition|280|0|3|Vano|2|VANO|70|0|74|2|71|1|72|0|11|2|21|1|31|0|"
        "0|ENDBLK|5|22|100|AcDbEntity|8|0|100|AcDbBlockEnd|0|ENDSEC|"
        "0|SECTION|2|ENTITIES|"
        "0|INSERT|5|30|100|AcDbEntity|8|0|100|AcDbBlockReference|66|1|2|TARGA|10|20|20|20|30|0|"
        "0|ATTRIB|5|31|100|AcDbEntity|8|0|100|AcDbText|10|20|20|21|30|0|40|0.5|1|Soggiorno|72|1|11|22|21|21|31|0|"
        "100|AcDbAttribute|280|0|2|VANO|70|0|74|2|71|1|72|0|11|22|21|21|31|0|"
        "0|SEQEND|5|32|100|AcDbEntity|8|MURI|62|5|0|ENDSEC|0|EOF",
                  2));
    const DrawkelEntity& attributo = *d.Entities.Item(2);
    const DrawkelEntity& definizione = *d.Blocks.Find(QStringLiteral("TARGA"))->Entities.Item(1);
    for (const DrawkelEntity* e : {&attributo, &definizione}) {
        EXPECT_EQ(e->g72(), 1) << e->EntityType().toStdString();
        EXPECT_EQ(e->g71(), 0) << e->EntityType().toStdString();
    }
    for (const int16_t v : {int16_t(2000), int16_t(2007)}) {
        const QStringList righe = Scrivi(d, v);
        const QStringList a = RecordDi(righe, "ENTITIES", "ATTRIB").at(0);
        const QStringList b = RecordDi(righe, "BLOCKS", "ATTDEF").at(0);
        EXPECT_EQ(NellaParte(a, QStringLiteral("AcDbText"), 72), QStringList{QStringLiteral("1")}) << v;
        EXPECT_EQ(NellaParte(b, QStringLiteral("AcDbText"), 72), QStringList{QStringLiteral("1")}) << v;
        // The attribute's kind and flag from 2007 (AutoCAD 2008 writes them in its files), its version from 2010.
        const QStringList proprie = v >= 2007 ? QStringList{QStringLiteral("1")} : QStringList{};
        const QStringList zero = v >= 2007 ? QStringList{QStringLiteral("0")} : QStringList{};
        EXPECT_EQ(NellaParte(a, QStringLiteral("AcDbAttribute"), 71), proprie) << v;
        EXPECT_EQ(NellaParte(a, QStringLiteral("AcDbAttribute"), 72), zero) << v;
        EXPECT_EQ(NellaParte(b, QStringLiteral("AcDbAttributeDefinition"), 71), proprie) << v;
        EXPECT_EQ(NellaParte(b, QStringLiteral("AcDbAttributeDefinition"), 72), zero) << v;
        for (const QStringList* r : {&a, &b}) {
            EXPECT_EQ(Quanti(*r, 71), v >= 2007 ? 1 : 0) << v;
            EXPECT_EQ(Quanti(*r, 280), 0) << v;
        }
        // The sequence end of the attributes keeps its handle, layer and colour.
        const QStringList fine = RecordDi(righe, "ENTITIES", "SEQEND").at(0);
        EXPECT_EQ(NellaParte(fine, QString(), 5), QStringList{QStringLiteral("32")}) << v;
        EXPECT_EQ(NellaParte(fine, QStringLiteral("AcDbEntity"), 8), QStringList{QStringLiteral("MURI")}) << v;
        EXPECT_EQ(NellaParte(fine, QStringLiteral("AcDbEntity"), 62), QStringList{QStringLiteral("5")}) << v;
    }
}

// Before the 2007 format an attribute has no own kind of lines: a file that
// writes the text's generation flags and alignment after the attribute's
// subclass marker, in the order the reference's table lists them, keeps them
// as the text's.
TEST(DxfTenutiEntita, BeforeTheFormatOf2007TheAttributesPartHoldsTheTextsAlignment)
{
    Drawkel d;
    ASSERT_NO_FATAL_FAILURE(Leggi(d,
        "0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC|"
        "0|SECTION|2|ENTITIES|"
        "0|ATTDEF|5|21|100|AcDbEntity|8|0|100|AcDbText|10|0|20|1|30|0|40|0.5|1||"
        "100|AcDbAttributeDefinition|3|Vano|2|VANO|70|0|71|2|72|1|11|2|21|1|31|0|74|2|"
        "0|ENDSEC|0|EOF",
                  1));
    const DrawkelEntity& definizione = *d.Entities.Item(1);
    EXPECT_EQ(definizione.g71(), 2);
    EXPECT_EQ(definizione.g72(), 1);
    const QStringList b = RecordDi(Scrivi(d, 2000), "ENTITIES", "ATTDEF").at(0);
    EXPECT_EQ(NellaParte(b, QStringLiteral("AcDbText"), 72), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Quanti(b, 71), 1);
    EXPECT_EQ(Quanti(b, 72), 1);
}

// A polyline's VERTEX and SEQEND records keep the groups the model does not
// hold: their line type, their extended data (a distance, which follows a
// scale) and the sequence end's colour, at R12 and in the AcDbEntity part
// from 2000; the polyline's flag of the vertices that follow (66) is written
// once and follows a scale. A stretch, which the distance cannot follow,
// leaves them out and the count of what a write leaves out names the polyline.
TEST(DxfTenutiEntita, APolylinesVerticesAndSequenceEndKeepTheirGroups)
{
    Drawkel d;
    ASSERT_NO_FATAL_FAILURE(Leggi(d,
        "0|SECTION|2|HEADER|9|$ACADVER|1|AC1009|0|ENDSEC|"
        "0|SECTION|2|TABLES|0|TABLE|2|APPID|70|2|0|APPID|2|ACAD|70|0|0|APPID|2|CALDAVIA_PROVA|70|0|0|ENDTAB|"
        "0|ENDSEC|0|SECTION|2|ENTITIES|"
        "0|POLYLINE|8|MURI|6|BYBLOCK|66|1|10|0|20|0|30|0|70|0|"
        "0|VERTEX|8|MURI|6|BYBLOCK|10|0|20|0|30|0|1001|CALDAVIA_PROVA|1000|spigolo|1041|2.5|"
        "0|VERTEX|8|MURI|6|BYBLOCK|10|10|20|0|30|0|"
        "0|SEQEND|8|MURI|6|BYBLOCK|62|3|1001|CALDAVIA_PROVA|1000|fine|"
        "0|ENDSEC|0|EOF",
                  1));
    const auto gruppi = [&d](int16_t v) {
        const QStringList righe = Scrivi(d, v);
        std::vector<QStringList> out = RecordDi(righe, "ENTITIES", "VERTEX");
        const std::vector<QStringList> fine = RecordDi(righe, "ENTITIES", "SEQEND");
        out.insert(out.end(), fine.begin(), fine.end());
        return out;
    };
    for (const int16_t v : {int16_t(12), int16_t(2000), int16_t(2007)}) {
        const std::vector<QStringList> r = gruppi(v);
        ASSERT_EQ(r.size(), 3u) << v;
        // The flag of the vertices that follow, once.
        EXPECT_EQ(Quanti(RecordDi(Scrivi(d, v), "ENTITIES", "POLYLINE").at(0), 66), 1) << v;
        const QString entita = v >= 2000 ? QStringLiteral("AcDbEntity") : QString();
        for (const QStringList& record : r)
            EXPECT_EQ(NellaParte(record, entita, 6), QStringList{QStringLiteral("BYBLOCK")}) << v;
        EXPECT_EQ(NellaParte(r[0], QStringLiteral("1001"), 1041), QStringList{QStringLiteral("2.5")}) << v;
        EXPECT_EQ(NellaParte(r[0], QStringLiteral("1001"), 1000), QStringList{QStringLiteral("spigolo")}) << v;
        EXPECT_FALSE(HaCodice(r[1], QStringLiteral("1001"))) << v;
        EXPECT_EQ(NellaParte(r[2], entita, 62), QStringList{QStringLiteral("3")}) << v;
        EXPECT_EQ(NellaParte(r[2], entita, 8), QStringList{QStringLiteral("MURI")}) << v;
        EXPECT_EQ(NellaParte(r[2], QStringLiteral("1001"), 1000), QStringList{QStringLiteral("fine")}) << v;
    }
    DrawkelEntity& polilinea = *d.Entities.Item(1);
    d.TransformEntity(polilinea, 0, 0, 0, 0.5, 0.5, 0, 0);
    EXPECT_EQ(NellaParte(gruppi(2000)[0], QStringLiteral("1001"), 1041), QStringList{QStringLiteral("1.25")});
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), 0);
    d.TransformEntity(polilinea, 0, 0, 0, 2, 1, 0, 0);
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), 1);
    EXPECT_FALSE(HaCodice(gruppi(2000)[0], QStringLiteral("1001")));
}

// At R12 an MTEXT is written as a TEXT, an ELLIPSE, a SPLINE and an
// LWPOLYLINE as a POLYLINE: each keeps its extended data, which R12 holds,
// at the end of the record's own groups (the polyline's after its flag of
// the vertices that follow).
TEST(DxfTenutiEntita, AKindWrittenAsAnotherAtR12KeepsItsExtendedData)
{
    Drawkel d;
    ASSERT_NO_FATAL_FAILURE(Leggi(d, Disegno2000(
        "0|MTEXT|5|40|100|AcDbEntity|8|0|100|AcDbMText|10|1|20|2|30|0|40|0.5|41|10|71|1|1|Nota|"
        "1001|CALDAVIA_PROVA|1000|nota|"
        "0|ELLIPSE|5|41|100|AcDbEntity|8|0|100|AcDbEllipse|10|0|20|0|30|0|11|10|21|0|31|0|40|0.5|41|0|"
        "42|6.283185307179586|1001|CALDAVIA_PROVA|1000|ovale|"
        "0|SPLINE|5|42|100|AcDbEntity|8|0|100|AcDbSpline|70|8|71|3|72|8|73|4|74|0|"
        "40|0|40|0|40|0|40|0|40|1|40|1|40|1|40|1|"
        "10|0|20|0|30|0|10|1|20|1|30|0|10|2|20|1|30|0|10|3|20|0|30|0|1001|CALDAVIA_PROVA|1000|curva|"
        "0|LWPOLYLINE|5|43|100|AcDbEntity|8|0|100|AcDbPolyline|90|2|70|0|10|0|20|0|10|5|20|0|"
        "1001|CALDAVIA_PROVA|1000|muro|").c_str(),
                  4));
    const QStringList righe = Scrivi(d, 12);
    std::vector<QStringList> convertiti = RecordDi(righe, "ENTITIES", "TEXT");
    for (const QStringList& r : RecordDi(righe, "ENTITIES", "POLYLINE"))
        convertiti.push_back(r);
    ASSERT_EQ(convertiti.size(), 4u);
    const char* testi[] = {"nota", "ovale", "curva", "muro"};
    for (size_t i = 0; i < 4; ++i) {
        const QStringList& r = convertiti[i];
        ASSERT_GE(r.size(), 4);
        EXPECT_EQ(r.mid(r.size() - 4), (QStringList{QStringLiteral("1001"), QStringLiteral("CALDAVIA_PROVA"),
                                                      QStringLiteral("1000"), QString::fromLatin1(testi[i])}))
            << r.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(DxfEntitaOmesse(d, 12), 0);
}

// A drawing renumbered from below (its handles given anew) keeps what the
// extended data name by handle (1005), an entity's and a vertex's: each
// follows the record it named, and one naming no record becomes the null
// handle instead of naming whatever takes that handle now.
TEST(DxfTenutiEntita, TheHandlesOfTheExtendedDataFollowARenumbering)
{
    Drawkel d;
    ASSERT_NO_FATAL_FAILURE(Leggi(d, Disegno2000(
        "0|LINE|5|A0|100|AcDbEntity|8|0|100|AcDbLine|10|0|20|0|30|0|11|5|21|0|31|0|"
        "0|LINE|5|A1|100|AcDbEntity|8|0|100|AcDbLine|10|0|20|1|30|0|11|5|21|1|31|0|"
        "1001|CALDAVIA_PROVA|1005|A0|1005|FF77|"
        "0|POLYLINE|5|A2|100|AcDbEntity|8|0|100|AcDb2dPolyline|66|1|10|0|20|0|30|0|70|0|"
        "0|VERTEX|5|A3|100|AcDbEntity|8|0|100|AcDbVertex|100|AcDb2dVertex|10|0|20|0|30|0|"
        "1001|CALDAVIA_PROVA|1005|A0|"
        "0|VERTEX|5|A4|100|AcDbEntity|8|0|100|AcDbVertex|100|AcDb2dVertex|10|3|20|0|30|0|"
        "0|SEQEND|5|A5|100|AcDbEntity|8|0|").c_str(),
                  3));
    d.ClearHandles();
    const QString prima = d.Entities.Item(1)->Handle();
    ASSERT_NE(prima, QStringLiteral("A0"));
    const QStringList righe = Scrivi(d, 2000);
    const QStringList linea = RecordDi(righe, "ENTITIES", "LINE").at(1);
    EXPECT_EQ(NellaParte(linea, QStringLiteral("1001"), 1005), (QStringList{prima, QStringLiteral("0")}));
    const QStringList vertice = RecordDi(righe, "ENTITIES", "VERTEX").at(0);
    EXPECT_EQ(NellaParte(vertice, QStringLiteral("1001"), 1005), QStringList{prima});
}

// The copy a project carries is R14, which the program alone reads back: it
// holds what a plan of a later version kept as read, so that the project
// opened again writes it back at 2007 as the plan itself would: an entity's
// line weight and true colour, a header variable, a program's own object.
TEST(DxfTenutiEntita, TheProjectsCopyKeepsWhatALaterVersionHeld)
{
    Drawkel d;
    ASSERT_NO_FATAL_FAILURE(Leggi(d,
        "0|SECTION|2|HEADER|9|$ACADVER|1|AC1032|9|$INSUNITS|70|6|0|ENDSEC|"
        "0|SECTION|2|ENTITIES|"
        "0|LINE|5|A0|100|AcDbEntity|8|0|370|50|420|3368601|100|AcDbLine|10|0|20|0|30|0|11|5|21|0|31|0|"
        "0|ENDSEC|0|SECTION|2|OBJECTS|"
        "0|DICTIONARY|5|C|330|0|100|AcDbDictionary|281|1|3|CALDAVIA_DATI|350|D|"
        "0|XRECORD|5|D|330|C|100|AcDbXrecord|280|1|1|dati del programma|"
        "0|ENDSEC|0|EOF",
                  1));
    Drawkel letto;
    ASSERT_TRUE(CopiaDelProgetto(d, letto));
    const QStringList righe = Scrivi(letto, 2007);
    const QStringList linea = RecordDi(righe, "ENTITIES", "LINE").at(0);
    EXPECT_EQ(NellaParte(linea, QStringLiteral("AcDbEntity"), 370), QStringList{QStringLiteral("50")});
    EXPECT_EQ(NellaParte(linea, QStringLiteral("AcDbEntity"), 420), QStringList{QStringLiteral("3368601")});
    EXPECT_TRUE(Sezione(righe, QStringLiteral("HEADER")).contains(QStringLiteral("$INSUNITS")));
    EXPECT_TRUE(Sezione(righe, QStringLiteral("OBJECTS")).contains(QStringLiteral("dati del programma")));
}

} // namespace CALDAVIA_ID_SORGENTE
