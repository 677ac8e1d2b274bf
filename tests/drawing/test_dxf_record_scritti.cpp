// The table records and header variables of a file read go back as they
// were read: the line types' descriptions, the dimension styles' arrow
// blocks, and the lengths among the variables and groups kept as read after
// a scale of the drawing.
#include "scrittura_prova.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "drawing/modello/Drawkel.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// A DXF text from its lines.
QString Dxf(std::initializer_list<const char*> righe)
{
    QString testo;
    for (const char* r : righe)
        testo += QLatin1String(r) + QLatin1Char('\n');
    return testo;
}

// The groups of the first record of that type and name in the TABLES section.
QStringList RecordTabella(const QStringList& righe, const char* tipo, const char* nome)
{
    for (const QStringList& r : Record(Sezione(righe, QStringLiteral("TABLES"))))
        if (r[1] == QLatin1String(tipo) && Valore(r, QStringLiteral("  2")) == QLatin1String(nome))
            return r;
    return {};
}

// The values of a header variable's groups.
QStringList ValoriVariabile(const QStringList& righe, const char* nome)
{
    const QStringList h = Sezione(righe, QStringLiteral("HEADER"));
    QStringList valori;
    for (qsizetype i = 0; i + 1 < h.size(); i += 2)
        if (h[i] == QLatin1String("  9") && h[i + 1] == QLatin1String(nome)) {
            for (qsizetype j = i + 2; j + 1 < h.size() && h[j] != QLatin1String("  9"); j += 2)
                valori << h[j + 1];
            break;
        }
    return valori;
}

// A line type's description is written as read, its blanks included, an
// empty one empty, at every version.
TEST(DxfRecordScritti, LineTypeDescriptionsGoBackAsRead)
{
    const QString testo = Dxf({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  0",
                               "ENDSEC", "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "2",
                               "  0", "LTYPE", "  2", "VUOTA", " 70", "0", "  3", "", " 72", "65", " 73", "0",
                               " 40", "0.0", "  0", "LTYPE", "  2", "PUNTI", " 70", "0", "  3", "Dot . . . ",
                               " 72", "65", " 73", "2", " 40", "0.5", " 49", "0.0", " 49", "-0.5", "  0", "ENDTAB",
                               "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", "  8", "0",
                               " 10", "0", " 20", "0", " 11", "1", " 21", "1", "  0", "ENDSEC", "  0", "EOF"});
    Drawkel d;
    ASSERT_TRUE(ReadDXFText(d, testo).ok);
    for (const int16_t v : {int16_t(12), int16_t(2000), int16_t(2007)}) {
        const QStringList righe = Scrivi(d, v);
        EXPECT_EQ(Valore(RecordTabella(righe, "LTYPE", "VUOTA"), QStringLiteral("  3")), QString()) << v;
        EXPECT_FALSE(Valore(RecordTabella(righe, "LTYPE", "VUOTA"), QStringLiteral("  3")).isNull()) << v;
        EXPECT_EQ(Valore(RecordTabella(righe, "LTYPE", "PUNTI"), QStringLiteral("  3")), QStringLiteral("Dot . . . "))
            << v;
    }
}

// A dimension style whose arrow block is named by its pointer (342) keeps
// it to the block's record written, and no empty name (group 5) stands
// beside it for a reader to take as the default arrow.
TEST(DxfRecordScritti, ADimensionStylesArrowBlockKeepsItsPointer)
{
    const QString testo = Dxf(
        {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  0", "ENDSEC", "  0", "SECTION",
         "  2", "TABLES", "  0", "TABLE", "  2", "DIMSTYLE", "  5", "A", " 70", "1", "  0", "DIMSTYLE", "105", "73",
         "100", "AcDbSymbolTableRecord", "100", "AcDbDimStyleTableRecord", "  2", "TRATTINI", " 70", "0", "  3", "",
         "  4", "", " 40", "1.0", "342", "74", "  0", "ENDTAB", "  0", "TABLE", "  2", "BLOCK_RECORD", "  5", "1",
         " 70", "1", "  0", "BLOCK_RECORD", "  5", "74", "100", "AcDbSymbolTableRecord", "100",
         "AcDbBlockTableRecord", "  2", "_ARCHTICK", "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2",
         "BLOCKS", "  0", "BLOCK", "  5", "75", "100", "AcDbEntity", "  8", "0", "100", "AcDbBlockBegin", "  2",
         "_ARCHTICK", " 70", "0", " 10", "0.0", " 20", "0.0", " 30", "0.0", "  3", "_ARCHTICK", "  0", "LINE", "  5",
         "76", "100", "AcDbEntity", "  8", "0", "100", "AcDbLine", " 10", "-0.5", " 20", "-0.5", " 30", "0.0", " 11",
         "0.5", " 21", "0.5", " 31", "0.0", "  0", "ENDBLK", "  5", "77", "100", "AcDbEntity", "  8", "0", "100",
         "AcDbBlockEnd", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"});
    Drawkel d;
    ASSERT_TRUE(ReadDXFText(d, testo).ok);
    for (const int16_t v : {int16_t(2000), int16_t(2007)}) {
        const QStringList righe = Scrivi(d, v);
        const QStringList stile = RecordTabella(righe, "DIMSTYLE", "TRATTINI");
        const QString blocco = Valore(RecordTabella(righe, "BLOCK_RECORD", "_ARCHTICK"), QStringLiteral("  5"));
        ASSERT_FALSE(blocco.isEmpty()) << v;
        EXPECT_EQ(Valore(stile, QStringLiteral("342")), blocco) << v;
        EXPECT_FALSE(HaCodice(stile, QStringLiteral("  5"))) << v;
        // The other arrows, named by nothing, keep their empty names.
        EXPECT_EQ(Valore(stile, QStringLiteral("  6")), QString()) << v;
    }
}

// A scale of the drawing (as Disegno > Ridefinisci scala and an import at a
// scale make it) reaches the lengths among the header variables kept as
// read and a dimension style's fixed extension length kept as read; the
// factors and the angles stay.
TEST(DxfRecordScritti, KeptLengthsFollowAScale)
{
    const QString testo =
        Dxf({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1021", "  9", "$DIMFXL", " 40", "1.0",
             "  9", "$DIMALTRND", " 40", "0.5", "  9", "$CHAMFERC", " 40", "2.0", "  9", "$CHAMFERD", " 40", "30.0",
             "  9", "$PSOLWIDTH", " 40", "0.25", "  9", "$CELTSCALE", " 40", "3.0", "  0", "ENDSEC", "  0", "SECTION",
             "  2", "TABLES", "  0", "TABLE", "  2", "DIMSTYLE", "  5", "A", " 70", "1", "  0", "DIMSTYLE", "105",
             "73", "100", "AcDbSymbolTableRecord", "100", "AcDbDimStyleTableRecord", "  2", "FISSA", " 70", "0", " 40",
             "1.0", " 49", "4.0", " 50", "45.0", "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES",
             "  0", "LINE", "  8", "0", " 10", "0", " 20", "0", " 11", "100", " 21", "100", "  0", "ENDSEC", "  0",
             "EOF"});
    Drawkel d;
    ASSERT_TRUE(ReadDXFText(d, testo).ok);
    d.TransformDimensionBlocks(0, 0, 0, 0.01, 0.01, 0, 0);
    d.ScaleHeaderLengths(0.01);
    const QStringList righe = Scrivi(d, 2007, false, 12);
    const std::pair<const char*, double> attese[] = {{"$DIMFXL", 0.01},   {"$DIMALTRND", 0.005},
                                                     {"$CHAMFERC", 0.02}, {"$CHAMFERD", 30},
                                                     {"$PSOLWIDTH", 0.0025}, {"$CELTSCALE", 3}};
    for (const auto& [nome, valore] : attese) {
        const QStringList valori = ValoriVariabile(righe, nome);
        ASSERT_EQ(valori.size(), 1) << nome;
        EXPECT_NEAR(valori[0].toDouble(), valore, 1e-12) << nome;
    }
    const QStringList stile = RecordTabella(righe, "DIMSTYLE", "FISSA");
    EXPECT_NEAR(Valore(stile, QStringLiteral(" 49")).toDouble(), 0.04, 1e-12);
    EXPECT_NEAR(Valore(stile, QStringLiteral(" 50")).toDouble(), 45, 1e-12);
    EXPECT_DOUBLE_EQ(d.CHAMFERD, 30);
}

} // namespace CALDAVIA_ID_SORGENTE
