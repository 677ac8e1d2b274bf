// The DXF writer: value forms, header, tables and entity records as lines,
// the conversions for old versions, handles, and failures.
#include "disegno_scrittura.h"
#include "scrittura_prova.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "platform/TestoNumeri.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Writes the whole drawing and returns the lines between the ENTITIES section's heading and its
// end, so a test can compare the result with a complete record. The false asks for the full file
// instead of the entities alone; the precision is the largest number of decimals a real may take.
QStringList Entita(Drawkel& d, int16_t versione, int16_t precisione = 6)
{
    return Sezione(Scrivi(d, versione, false, precisione), QStringLiteral("ENTITIES"));
}

// Adds a LINE on layer 0 and gives it colour 7, so its record has a 62 group unless the caller
// changes the colour. Z values and elevation are left as a new entity has them. The result refers
// to the entity held by the drawing: callers chain a setter on it, or keep it while more entities
// are added, so an entity must not move in memory as the drawing grows.
DrawkelEntity& Linea(Drawkel& d, double x0, double y0, double x1, double y1)
{
    DrawkelEntity& e = NuovaEntita(d, "LINE", "0");
    e.SetX0(x0);
    e.SetY0(y0);
    e.SetX1(x1);
    e.SetY1(y1);
    e.SetColor(7);
    return e;
}

TEST(DxfScritturaForme, RealsTakeAtMostThePrecisionAndAtLeastOneDecimal)
{
    struct Caso {
        double valore;
        int16_t precisione;
        const char* testo;
    };
    // A real is rounded to the precision first, then trailing zeros go, down to one decimal:
    // 2.0000004 at 6 becomes 2.000000 and then "2.0". At precision 0 there is no point at all,
    // hence "1" for 1.4. A value that rounds to zero loses its sign, so -0.4 at 0 gives "0". NaN
    // and infinity have no decimal form a DXF reader could take and are written as "0.0".
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds.
    const Caso casi[] = {
        {0, 6, "0.0"},
        {1.5, 6, "1.5"},
        {-0.25, 6, "-0.25"},
        {1.0 / 3, 6, "0.333333"},
        {2.0000004, 6, "2.0"},
        {12345678.9, 6, "12345678.9"},
        {1e20, 6, "100000000000000000000.0"},
        {-1e-9, 6, "0.0"}, // no "-0.0"
        {-0.0, 6, "0.0"},
        {2, 1, "2.0"},
        {0.26, 1, "0.3"},
        {1.4, 0, "1"},
        {-0.4, 0, "0"},
        {1.0 / 3, 12, "0.333333333333"},
        // Exact halves go to the even neighbour; the decimals are those of
        // the double, not of its shortest text (2.675 is 2.67499999...).
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-2.5, 0, "-2"},
        {2.675, 2, "2.67"},
        {1.0000005, 6, "1.000001"},
        {0.1, 17, "0.10000000000000001"},
        {1e-7, 6, "0.0"},
        {5e-7, 6, "0.0"}, // the double lies a little below the half
        {18446744073709551616.0, 0, "18446744073709551616"},
        {1844674407370.9551616, 7, "1844674407370.9550781"},
        {4.9406564584124654e-324, 17, "0.0"},
        {std::numeric_limits<double>::quiet_NaN(), 6, "0.0"},
        {std::numeric_limits<double>::infinity(), 6, "0.0"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(DxfTestoReale(c.valore, c.precisione), QString::fromLatin1(c.testo)) << c.valore;
}

// Every real the writer writes is the value rounded to the precision by the
// exact fixed form, whatever its size: plan coordinates, values read from
// texts of a few decimals, exact halves, the very small and the very large.
TEST(DxfScritturaForme, RealsAreTheExactFixedFormRoundedToThePrecision)
{
    // Works out the expected text by a second route, from std::to_chars in fixed form, which
    // rounds the exact value of the double. The writer's result must agree with it character for
    // character.
    const auto atteso = [](double valore, int precisione) {
        // The longest text fits: 309 digits for the largest double, a sign, a point and 17
        // decimals make 328 characters. The conversion therefore has no failure to test for.
        char buf[400];
        char* fine = std::to_chars(buf, buf + sizeof buf, valore, std::chars_format::fixed, precisione).ptr;
        // Drops trailing zeros but stops when the point comes just before: "2.500" becomes "2.5"
        // and "2.000" becomes "2.0". Precision 0 has to be left out, because without a point the
        // zeros of "100" are digits of the number.
        if (precisione > 0)
            while (fine[-1] == '0' && fine[-2] != '.')
                --fine;
        const char* inizio = buf;
        // A minus sign is skipped when nothing but zeros and the point follow it, so "-0.0" and
        // "-0" lose it while "-0.01" keeps it.
        if (*inizio == '-' && std::all_of(inizio + 1, static_cast<const char*>(fine), [](char c) { return c == '0' || c == '.'; }))
            ++inizio;
        return QString::fromLatin1(inizio, qsizetype(fine - inizio));
    };
    // The seed is fixed, so each run tries the same values and a difference found once can be
    // found again.
    std::mt19937_64 g(20261217);
    std::uniform_real_distribution<double> u(-1, 1);
    int diversi = 0;
    // The loop gives up after ten differences. A systematic fault would otherwise fill the log
    // with up to 300000 messages.
    for (int i = 0; i < 300000 && diversi < 10; ++i) {
        // Precisions run from 0 to 17, and i % 6 below takes the kinds of value in turn, so each
        // kind meets many precisions.
        const int precisione = int(g() % 18);
        double v = 0;
        switch (i % 6) {
        case 0: { // any bit pattern that is a finite number
            const uint64_t bit = g();
            std::memcpy(&v, &bit, sizeof v);
            // NaN and infinity are left out because the two routes differ on them by design: the
            // writer gives "0.0" where to_chars gives words such as "inf". The continue moves on
            // to the next value of the loop, not just out of the switch.
            if (!std::isfinite(v))
                continue;
            break;
        }
        // Magnitudes from 10^-24 up to 10^19, so the values range from those that vanish at the
        // given precision to those beyond a 64-bit integer.
        case 1: v = u(g) * std::pow(10.0, double(int(g() % 44) - 24)); break;
        // A value printed with 0 to 9 decimals and read back, the nearest double to a short
        // decimal text. Such values often lie a hair beside a decimal half, where rounding the
        // shortest text instead of the double goes wrong.
        case 2: v = QString::number(u(g) * std::pow(10.0, double(g() % 14)), 'f', int(g() % 10)).toDouble(); break;
        // An integer between -1000000 and 1000000 divided by a power of two up to 2^59. Such
        // fractions are exact in binary, so true ties turn up: 1 / 2^3 is 0.125, which at two
        // decimals must go to the even "0.12".
        case 3: v = std::ldexp(double(int64_t(g() % 2000001) - 1000000), -int(g() % 60)); break; // halves
        // The shift leaves 53 bits, which a double holds without rounding; the scale then runs
        // from 2^-120 to 2^19. This uses the full mantissa at every size.
        case 4: v = std::ldexp(double(g() >> 11), int(g() % 140) - 120); break;
        default: v = (i % 500) * 7.31 + (i / 500) * 5.17 * (g() % 2 ? 1 : -1); break;
        }
        const QString testo = DxfTestoReale(v, int16_t(precisione));
        if (testo != atteso(v, precisione)) {
            ++diversi;
            ADD_FAILURE() << std::setprecision(17) << v << " at " << precisione << ": " << testo.toStdString()
                          << " instead of " << atteso(v, precisione).toStdString();
        }
    }
}

TEST(DxfScritturaForme, AnItalianLocaleStillWritesPoints)
{
    const QLocale prima;
    // Separatori() gives access to one shared setting, and the default locale is shared by the
    // process as well. Both are saved here and put back straight after the write, before the
    // checks, so that no later test runs with a decimal comma.
    const SeparatoriNumerici separatori = Separatori();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Separatori() = {QLatin1Char(','), QLatin1Char('.')};
    Drawkel d;
    d.NewDrawing();
    // The coordinates are chosen to show both separators at work: 1.5 would come out as "1,5" with
    // a decimal comma, and 1234567.5 would show any grouping of thousands.
    Linea(d, 1.5, -2.25, 1.0 / 3, 1234567.5);
    const QStringList righe = Scrivi(d, 14);
    QLocale::setDefault(prima);
    Separatori() = separatori;

    const QStringList linea = Record(Sezione(righe, QStringLiteral("ENTITIES")))[0];
    EXPECT_EQ(Valore(linea, QStringLiteral(" 10")), QStringLiteral("1.5"));
    EXPECT_EQ(Valore(linea, QStringLiteral(" 20")), QStringLiteral("-2.25"));
    EXPECT_EQ(Valore(linea, QStringLiteral(" 11")), QStringLiteral("0.333333"));
    EXPECT_EQ(Valore(linea, QStringLiteral(" 21")), QStringLiteral("1234567.5"));
    // Looks through the whole file, header and tables included, for a line that is just digits, a
    // comma and digits. A comma in a place the LINE checks do not reach is caught here.
    for (const QString& r : righe)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^-?\\d+,\\d+$")).match(r).hasMatch()) << r.toStdString();
}

// A LINE at R14, the common groups in its AcDbEntity part as the format
// places them; for R12 without subclass markers, for R10 also without
// handle and third coordinates.
TEST(DxfScritturaRecord, LineAsEveryVersionListsIt)
{
    struct Caso {
        int16_t versione;
        QStringList righe;
    };
    // The comparison is line by line, so the spaces around codes and values count too, such as the
    // one after the 7 in " 7 ". The order of the groups is part of the check.
    const Caso casi[] = {
        {14,
         {"  0", "LINE", " 5", "2F", "100", "AcDbEntity", "  8", "0", " 62", " 7 ", "100", "AcDbLine", " 10", "0.0",
          " 20", "0.0", " 30", "0.0", " 11", "2.5", " 21", "0.333333", " 31", "0.0"}},
        {12,
         {"  0", "LINE", " 5", "2F", "  8", "0", " 62", " 7 ", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 11", "2.5",
          " 21", "0.333333", " 31", "0.0"}},
        {10, {"  0", "LINE", "  8", "0", " 62", " 7 ", " 10", "0.0", " 20", "0.0", " 11", "2.5", " 21", "0.333333"}},
    };
    for (const Caso& c : casi) {
        Drawkel d;
        d.NewDrawing();
        // The handle is given in advance so that the expected list can name it; otherwise the
        // writer would draw one. 1.0 / 3 shows that the default precision of six decimals reaches
        // the entity records.
        Linea(d, 0, 0, 2.5, 1.0 / 3).SetHandle(QStringLiteral("2F"));
        EXPECT_EQ(Entita(d, c.versione), c.righe) << c.versione;
    }
}

TEST(DxfScritturaRecord, PrecisionZeroWritesWholeNumbers)
{
    Drawkel d;
    d.NewDrawing();
    // Each value shows a case: 1.4 goes down to 1, 2.6 up to 3, and -3.2 to -3, written as whole
    // numbers without a point.
    Linea(d, 1.4, 2.6, -3.2, 0);
    const QStringList linea = Record(Entita(d, 14, 0))[0];
    EXPECT_EQ(Valore(linea, QStringLiteral(" 10")), QStringLiteral("1"));
    EXPECT_EQ(Valore(linea, QStringLiteral(" 20")), QStringLiteral("3"));
    EXPECT_EQ(Valore(linea, QStringLiteral(" 11")), QStringLiteral("-3"));
}

TEST(DxfScritturaRecord, ColourLayerAndExcludedTypes)
{
    Drawkel d;
    d.NewDrawing();
    // Colour 256 is written like any other, while a negative colour drops its group and the entity
    // still gets its record.
    Linea(d, 0, 0, 1, 1).SetColor(256);
    Linea(d, 0, 0, 1, 1).SetColor(-1);
    // These types, and one made of blanks, produce no record at all. Seven entities go in and two
    // records come out.
    for (const char* tipo : {"HATCH", "MLINE", "LEADER", "ACAD_PROXY_ENTITY", "  "})
        NuovaEntita(d, tipo, "0");
    const auto record = Record(Entita(d, 2000));
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(Valore(record[0], QStringLiteral(" 62")), QStringLiteral(" 256 "));
    EXPECT_FALSE(HaCodice(record[1], QStringLiteral("62")));
}

TEST(DxfScritturaRecord, AttributesAfterAnInsertEndWithOneSequenceEnd)
{
    Drawkel d;
    d.NewDrawing();
    d.AddBlock(QStringLiteral("B"));
    // The order in the collection is what ties attributes to their INSERT: the two ATTRIB entities
    // directly after the first one belong to it, and the LINE ends the run. The second INSERT has
    // nothing after it.
    NuovaEntita(d, "INSERT", "0").SetBlockName(QStringLiteral("B"));
    NuovaEntita(d, "ATTRIB", "0").SetTagString(QStringLiteral("A"));
    NuovaEntita(d, "ATTRIB", "0").SetTagString(QStringLiteral("C"));
    Linea(d, 0, 0, 1, 1);
    NuovaEntita(d, "INSERT", "0").SetBlockName(QStringLiteral("B"));

    // Six records come from five entities, because the writer adds the SEQEND itself when the run
    // of attributes ends. Group 66 on the INSERT announces that run, so flag and SEQEND must
    // appear together; a reader would otherwise wait for an end that does not come, or meet one it
    // does not expect.
    for (int16_t versione : {12, 2000}) {
        const auto record = Record(Entita(d, versione));
        ASSERT_EQ(record.size(), 6u) << versione;
        EXPECT_EQ(record[0][1], QStringLiteral("INSERT"));
        EXPECT_EQ(Valore(record[0], QStringLiteral("  66")), QStringLiteral("  1"));
        EXPECT_EQ(record[1][1], QStringLiteral("ATTRIB"));
        EXPECT_EQ(record[2][1], QStringLiteral("ATTRIB"));
        EXPECT_EQ(record[3][1], QStringLiteral("SEQEND"));
        EXPECT_TRUE(HaCodice(record[3], QStringLiteral("5")));
        // The added SEQEND follows the same version rule as the entities: subclass markers from 13
        // on, none at 12.
        EXPECT_EQ(HaCodice(record[3], QStringLiteral("100")), versione >= 13);
        EXPECT_EQ(record[4][1], QStringLiteral("LINE"));
        // The last entity of a collection never opens attributes.
        EXPECT_FALSE(HaCodice(record[5], QStringLiteral("66")));
    }
}

TEST(DxfScritturaRecord, LightPolylineByVersion)
{
    Drawkel d;
    d.NewDrawing();
    DrawkelEntity& lw = NuovaEntita(d, "LWPOLYLINE", "0");
    lw.Setg43(0.75);
    // The third and fourth arguments are the start and end width of the vertex, seen again below
    // as groups 40 and 41. The other two vertices use the defaults.
    Vertice(lw, 0, 0, 0.5f, 0.25f, 0.5f);
    Vertice(lw, 1, 0);
    Vertice(lw, 1, 1);

    // From 14 on the polyline is one record that holds its vertices inline: group 90 gives their
    // number, and group 10 appears once for each.
    const auto r14 = Record(Entita(d, 14));
    ASSERT_EQ(r14.size(), 1u);
    EXPECT_EQ(Valore(r14[0], QStringLiteral(" 90")), QStringLiteral(" 3"));
    EXPECT_EQ(r14[0].count(QStringLiteral(" 10")), 3);
    EXPECT_EQ(Valore(r14[0], QStringLiteral(" 43")), QStringLiteral("0.75"));
    EXPECT_EQ(Valore(r14[0], QStringLiteral(" 40")), QStringLiteral("0.5"));
    EXPECT_EQ(Valore(r14[0], QStringLiteral(" 41")), QStringLiteral("0.25"));

    // At 13 the same entity turns into a heavy polyline, with a record for each vertex and a
    // closing SEQEND. Group 90 has no place there and must be gone.
    const auto r13 = Record(Entita(d, 13));
    ASSERT_EQ(r13.size(), 5u); // POLYLINE, three VERTEX, SEQEND
    EXPECT_EQ(r13[0][1], QStringLiteral("POLYLINE"));
    EXPECT_FALSE(HaCodice(r13[0], QStringLiteral("90")));
    // Its constant width is the default width of the vertices.
    EXPECT_EQ(Valore(r13[0], QStringLiteral(" 40")), QStringLiteral("0.75"));
    // One vertex subclass, after the layer of the entity part.
    EXPECT_EQ(r13[1].mid(0, 10), QStringList({"  0", "VERTEX", " 5", Valore(r13[1], QStringLiteral(" 5")), "100",
                                             "AcDbEntity", "  8", "0", "100", "AcDbVertex"}));
    // A vertex keeps its start width as well as its end width.
    EXPECT_EQ(Valore(r13[1], QStringLiteral(" 40")), QStringLiteral("0.5"));
    EXPECT_EQ(Valore(r13[1], QStringLiteral(" 41")), QStringLiteral("0.25"));
    EXPECT_EQ(r13[4][1], QStringLiteral("SEQEND"));
}

TEST(DxfScritturaRecord, HeavyPolylineVerticesAndWidthsNotGiven)
{
    Drawkel d;
    d.NewDrawing();
    DrawkelEntity& pl = NuovaEntita(d, "POLYLINE", "0");
    // The 8 in group 70 marks a 3D polyline, and this decides which vertex subclass the records
    // carry.
    pl.Setg70(8);
    // DrawkelWidthNotGiven stands for a width that was not set. It must lead to no group 40 at
    // all, not to a written number, as the first vertex shows beside the second with its 0.5.
    Vertice(pl, 0, 0, DrawkelWidthNotGiven, DrawkelWidthNotGiven);
    Vertice(pl, 1, 0, 0.5f, 0.5f);
    const auto r2000 = Record(Entita(d, 2000));
    ASSERT_EQ(r2000.size(), 4u);
    EXPECT_EQ(Valore(r2000[0], QStringLiteral(" 66")), QStringLiteral(" 1"));
    EXPECT_TRUE(r2000[1].contains(QStringLiteral("AcDb3dPolylineVertex")));
    EXPECT_FALSE(HaCodice(r2000[1], QStringLiteral("40")));
    EXPECT_EQ(Valore(r2000[2], QStringLiteral(" 40")), QStringLiteral("0.5"));
    EXPECT_EQ(r2000[3][1], QStringLiteral("SEQEND"));
    const auto r12 = Record(Entita(d, 12));
    for (const QStringList& r : r12)
        EXPECT_FALSE(HaCodice(r, QStringLiteral("100")));
}

TEST(DxfScritturaRecord, MTextChunksComeBeforeTheLastPart)
{
    Drawkel d;
    d.NewDrawing();
    DrawkelEntity& m = NuovaEntita(d, "MTEXT", "0");
    // The additional text is the leading part of a long MTEXT. Its 500 characters fill two chunks
    // of 250, each under its own group 3, and the last part follows in group 1.
    m.SetAdditionalText(QString(250, QLatin1Char('a')) + QString(250, QLatin1Char('b')));
    m.SetText(QStringLiteral("fine\nriga"));
    const QStringList r = Record(Entita(d, 2000))[0];
    // The positions come from an exact search for the code lines. A missing group 1 gives -1,
    // which then fails the order check just below, since primo3 is known to be at least 0 by then.
    const qsizetype primo3 = r.indexOf(QStringLiteral("  3"));
    const qsizetype gruppo1 = r.indexOf(QStringLiteral("  1"));
    ASSERT_GE(primo3, 0);
    EXPECT_LT(primo3, gruppo1);
    EXPECT_EQ(r[primo3 + 1], QString(250, QLatin1Char('a')));
    EXPECT_EQ(r[primo3 + 3], QString(250, QLatin1Char('b')));
    EXPECT_EQ(r[gruppo1 + 1], QStringLiteral("fine\\Priga")); // a line break is the MTEXT code
}

TEST(DxfScritturaRecord, TextTakesLongAdditionalTextInPieces)
{
    Drawkel d;
    d.NewDrawing();
    DrawkelEntity& t = NuovaEntita(d, "TEXT", "0");
    t.SetText(QStringLiteral("T"));
    // 600 characters split into 250, 250 and 100. In a TEXT the pieces follow group 1, the reverse
    // of the MTEXT order, so the line just before the first "  3" is the text "T" itself.
    t.SetAdditionalText(QString(600, QLatin1Char('z')));
    const QStringList r = Record(Entita(d, 14))[0];
    EXPECT_EQ(r.count(QStringLiteral("  3")), 3);
    const qsizetype i = r.indexOf(QStringLiteral("  3"));
    EXPECT_EQ(r[i - 1], QStringLiteral("T"));
    EXPECT_EQ(r[i + 1].size(), 250);
    // Code and value lines alternate, so the values of the three pieces stand at i + 1, i + 3 and
    // i + 5; the last holds the remaining 100 characters.
    EXPECT_EQ(r[i + 5].size(), 100);
}

TEST(DxfScritturaMende, WritingLeavesTheGeometryOfTheModel)
{
    Drawkel d;
    d.NewDrawing();
    // The elevation is set but both Z values stay 0. The writer has to combine them for old
    // versions, and the test makes sure it does so in the output and not in the entity.
    DrawkelEntity& alto = Linea(d, 0, 0, 1, 1);
    alto.SetElev(5);
    DrawkelEntity& testo = NuovaEntita(d, "TEXT", "0");
    testo.SetX1(3);
    testo.SetY1(4);
    DrawkelEntity& ellisse = NuovaEntita(d, "ELLIPSE", "0");
    // The major axis is almost vertical, with an X of 1e-9. A conversion that tidied so small a
    // value inside the entity, rather than in a copy, would show in the last check.
    ellisse.SetX1(1e-9);
    ellisse.SetY1(10);
    ellisse.Setg40(0.5);
    ellisse.Setg42(2 * DrawkelPi);

    // At 12 the elevation 5 becomes the third coordinate of both ends. At 11 it has a group of its
    // own, 38, and the third coordinate stays 0.0; writing it in both places would raise the line
    // twice.
    const auto r12 = Record(Entita(d, 12));
    EXPECT_EQ(Valore(r12[0], QStringLiteral(" 30")), QStringLiteral("5.0"));
    EXPECT_EQ(Valore(r12[0], QStringLiteral(" 31")), QStringLiteral("5.0"));
    EXPECT_EQ(Valore(r12[1], QStringLiteral(" 11")), QStringLiteral("3.0"));
    const auto r11 = Record(Entita(d, 11));
    EXPECT_EQ(Valore(r11[0], QStringLiteral(" 38")), QStringLiteral("5.0"));
    EXPECT_EQ(Valore(r11[0], QStringLiteral(" 30")), QStringLiteral("0.0"));

    // These checks come after two writes with different conversions, so a value changed by either
    // of them would be seen.
    EXPECT_EQ(alto.Z0(), 0);
    EXPECT_EQ(alto.Z1(), 0);
    EXPECT_EQ(testo.X1(), 3);
    EXPECT_EQ(testo.Y1(), 4);
    EXPECT_EQ(ellisse.X1(), 1e-9);
}

TEST(DxfScritturaMende, MTextAsTextForOldVersions)
{
    Drawkel d;
    d.NewDrawing();
    DrawkelEntity& m = NuovaEntita(d, "MTEXT", "0");
    m.SetX0(1);
    m.SetY0(2);
    m.Setg40(0.4);
    m.Setg41(12);
    m.Setg50(90); // degrees, as files hold it
    m.SetColor(-3);
    // The text is the additional part followed by the main one, and the formatting group opened in
    // the first closes in the second. The parts must be joined before the codes are removed:
    // "{\H1.5;" and "}" vanish, "\P" turns into a space, and "Prima riga seconda" remains.
    m.SetAdditionalText(QStringLiteral("{\\H1.5;Prima"));
    m.SetText(QStringLiteral(" riga}\\Pseconda"));
    const QStringList r = Record(Entita(d, 12))[0];
    EXPECT_EQ(r[1], QStringLiteral("TEXT"));
    EXPECT_EQ(Valore(r, QStringLiteral("  1")), QStringLiteral("Prima riga seconda"));
    EXPECT_EQ(Valore(r, QStringLiteral("  40")), QStringLiteral("0.4"));
    EXPECT_EQ(Valore(r, QStringLiteral("  50")), QStringLiteral("90.0"));
    // The TEXT also gets an alignment point, taken from the insertion point, whose X is 1.
    EXPECT_EQ(Valore(r, QStringLiteral(" 11")), QStringLiteral("1.0"));
    EXPECT_FALSE(HaCodice(r, QStringLiteral("41"))); // the reference width is no width factor
    EXPECT_FALSE(HaCodice(r, QStringLiteral("62"))); // nor a negative colour
    EXPECT_FALSE(HaCodice(r, QStringLiteral("6")));  // nor an empty line type
}

TEST(DxfScritturaMende, EllipseAsPolylineForOldVersions)
{
    struct Caso {
        double ax, ay, inizio, fine;
        double primoX, primoY; // first vertex, centre (100, 50)
        double ultimoX, ultimoY;
        qsizetype vertici;
    };
    // A full turn takes 100 steps, so an arc has its share of them plus one vertex: 101 for the
    // full turn, 51 for a half, 26 for a quarter. In the last case the end lies before the start,
    // so a turn is added: from 3π/2 to π/2 + 2π is half a turn, again 51. With the axis (0, -10)
    // and ratio 0.5 the minor axis is (5, 0), so the quarter ends at (105, 50).
    const Caso casi[] = {
        {10, 0, 0, 2 * DrawkelPi, 110, 50, 110, 50, 101},
        {-10, 0, 0, DrawkelPi, 90, 50, 110, 50, 51},     // turned by 180 degrees
        {0, -10, 0, DrawkelPi / 2, 100, 40, 105, 50, 26}, // by -90
        {10, 0, 3 * DrawkelPi / 2, DrawkelPi / 2, 100, 45, 100, 55, 51}, // across 0
    };
    for (const Caso& c : casi) {
        Drawkel d;
        d.NewDrawing();
        DrawkelEntity& e = NuovaEntita(d, "ELLIPSE", "0");
        e.SetX0(100);
        e.SetY0(50);
        e.SetX1(c.ax);
        e.SetY1(c.ay);
        e.Setg40(0.5);
        e.Setg41(c.inizio);
        e.Setg42(c.fine);
        const auto r = Record(Entita(d, 12));
        // Two records more than vertices, the POLYLINE and the SEQEND. It has to be an ASSERT,
        // because the checks below index the first and the last vertex.
        ASSERT_EQ(qsizetype(r.size()), c.vertici + 2) << c.ax << " " << c.inizio;
        EXPECT_EQ(r[0][1], QStringLiteral("POLYLINE"));
        // Compared with a tolerance, since sine and cosine of multiples of π are not exact and the
        // file rounds to six decimals.
        EXPECT_NEAR(Valore(r[1], QStringLiteral(" 10")).toDouble(), c.primoX, 1e-6);
        EXPECT_NEAR(Valore(r[1], QStringLiteral(" 20")).toDouble(), c.primoY, 1e-6);
        EXPECT_NEAR(Valore(r[r.size() - 2], QStringLiteral(" 10")).toDouble(), c.ultimoX, 1e-6);
        EXPECT_NEAR(Valore(r[r.size() - 2], QStringLiteral(" 20")).toDouble(), c.ultimoY, 1e-6);
        EXPECT_EQ(r.back()[1], QStringLiteral("SEQEND"));
        // The ellipse keeps its axis, so the conversion worked on something other than the entity
        // in the model.
        EXPECT_EQ(e.X1(), c.ax);
    }
}

TEST(DxfScritturaMende, SplineAsPolylineSamplesTheWholeCurve)
{
    Drawkel d;
    d.NewDrawing();
    DrawkelEntity& s = NuovaEntita(d, "SPLINE", "0");
    // Degree 3 with four control points and no knots. The writer must supply knots that make the
    // curve start at the first point and end at the last, as a Bézier curve does.
    s.Setg71(3);
    const double punti[4][2] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    for (const auto& p : punti) {
        auto c = std::make_shared<DrawkelControlPoint>();
        c->SetX(p[0]);
        c->Sety(p[1]);
        s.ControlPoints().Add(c);
    }
    s.Setg73(4);
    const auto r = Record(Entita(d, 12));
    // One knot span, ten steps: eleven points, both ends included.
    ASSERT_EQ(r.size(), 13u);
    EXPECT_EQ(Valore(r[1], QStringLiteral(" 10")), QStringLiteral("0.0"));
    EXPECT_EQ(Valore(r[1], QStringLiteral(" 20")), QStringLiteral("0.0"));
    EXPECT_EQ(Valore(r[11], QStringLiteral(" 10")), QStringLiteral("4.0"));
    EXPECT_EQ(Valore(r[11], QStringLiteral(" 20")), QStringLiteral("0.0"));
    // The middle of the curve (t = 0.5): (2, 1.5).
    EXPECT_EQ(Valore(r[6], QStringLiteral(" 10")), QStringLiteral("2.0"));
    EXPECT_EQ(Valore(r[6], QStringLiteral(" 20")), QStringLiteral("1.5"));
}

TEST(DxfScritturaIntestazione, VersionCodeAndCodePage)
{
    struct Caso {
        int16_t versione;
        const char* acadver;
        const char* codePage; // null: no $DWGCODEPAGE
        bool lastSavedBy;
    };
    // Neighbouring versions can share a code, as 11 and 12 do with AC1009, so the code alone does
    // not tell which version was asked for. 2003 falls between the known ones: it gets the code of
    // 14, an empty code page, and still the $LASTSAVEDBY of the later versions.
    const Caso casi[] = {
        {2, "AC1003", nullptr, false},     {9, "AC1004", nullptr, false},
        {10, "AC1006", nullptr, false},    {11, "AC1009", "iso8859-1", false},
        {12, "AC1009", "iso8859-1", false}, {13, "AC1012", "", false},
        {14, "AC1014", "ANSI_1252", false}, {2000, "AC1015", "ANSI_1252", false},
        {2004, "AC1018", "ANSI_1252", true}, {2007, "AC1021", "ANSI_1252", true},
        {2003, "AC1014", "", true},
    };
    for (const Caso& c : casi) {
        Drawkel d;
        d.NewDrawing();
        Linea(d, 0, 0, 1, 1);
        const QStringList righe = Scrivi(d, c.versione);
        EXPECT_EQ(Variabile(righe, QStringLiteral("$ACADVER")), QString::fromLatin1(c.acadver)) << c.versione;
        const QString pagina = Variabile(righe, QStringLiteral("$DWGCODEPAGE"));
        if (c.codePage) {
            EXPECT_EQ(pagina, QString::fromLatin1(c.codePage)) << c.versione;
        } else {
            // The test is for null and not for empty, because a variable that is present with an
            // empty value is not the same as one left out.
            EXPECT_TRUE(pagina.isNull()) << c.versione;
        }
        EXPECT_EQ(!Variabile(righe, QStringLiteral("$LASTSAVEDBY")).isNull(), c.lastSavedBy) << c.versione;
        // The seed for handles starts above version 10, the same border at which entities begin to
        // carry handles. The view variables stop there, as the later versions have a VPORT table
        // for the view.
        EXPECT_EQ(!Variabile(righe, QStringLiteral("$HANDSEED")).isNull(), c.versione > 10);
        EXPECT_EQ(!Variabile(righe, QStringLiteral("$VIEWCTR")).isNull(), c.versione <= 10);
    }
}

TEST(DxfScritturaIntestazione, LineForms)
{
    Drawkel d;
    d.NewDrawing();
    // A date of 0 and an empty current layer are gaps the writer has to fill: it puts in the
    // current day and layer "0".
    d.TDCREATE = 0;
    d.CurrentLayer.clear();
    Linea(d, 0, 0, 1, 1);
    const QStringList h = Sezione(Scrivi(d, 14), QStringLiteral("HEADER"));
    const QStringList inizio = {"  9", "$ACADVER", "  1", "AC1014", "  9", "$INSBASE", " 10", "0.0", " 20", "0.0",
                                " 30", "0.0", "  9", "$EXTMIN"};
    EXPECT_EQ(h.mid(0, inizio.size()), inizio);
    // Returns the code and the value that follow a variable's name. A missing variable gives an
    // empty list, so the comparison fails cleanly instead of reading from a wrong position.
    auto dopo = [&](const char* nome) {
        const qsizetype i = h.indexOf(QString::fromLatin1(nome));
        return i < 0 ? QStringList() : h.mid(i + 1, 2);
    };
    EXPECT_EQ(dopo("$CECOLOR"), QStringList({"62", " 256"}));
    EXPECT_EQ(dopo("$ORTHOMODE"), QStringList({"70", " 0"}));
    EXPECT_EQ(dopo("$LTSCALE"), QStringList({"40", "1.0"}));
    EXPECT_EQ(dopo("$CLAYER"), QStringList({"8", "0"}));
    EXPECT_EQ(dopo("$DWGCODEPAGE"), QStringList({" 3", "ANSI_1252"}));
    EXPECT_EQ(dopo("$MENU"), QStringList({"1", "acad"}));
    const QStringList creata = dopo("$TDCREATE");
    EXPECT_EQ(creata.value(0), QStringLiteral("40"));
    // The date is a Julian day number, seven digits for any present date, with a space in front.
    // It is also stored in the drawing, as the next check shows, so that later writes keep the
    // same creation date.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ \\d{7}$")).match(creata.value(1)).hasMatch())
        << creata.value(1).toStdString();
    EXPECT_GT(d.TDCREATE, 2400000);
    // $HANDSEED is the next free handle.
    const QStringList righe = Scrivi(d, 2000);
    const QString seme = Variabile(righe, QStringLiteral("$HANDSEED"));
    // The text in the file, the text kept in the drawing and the numeric counter must agree. If
    // the seed lagged behind the counter, a program adding to the file could reuse a handle.
    EXPECT_EQ(seme, d.HANDSEED);
    EXPECT_EQ(seme.toULongLong(nullptr, 16), d.NextHandle);
}

// A header variable the file leaves out is written with the DXF
// reference's value, not 0 nor the previous drawing's; one it gives keeps
// every digit, also after a stray ENDSEC among the variables.
TEST(DxfScritturaIntestazione, VariablesLeftOutTakeTheReferenceValueAndGivenOnesEveryDigit)
{
    struct Caso {
        const char* variabili;
        std::vector<std::pair<const char*, const char*>> attese;
    };
    // The first case gives no variables, the second gives two with many decimals, and in the third
    // an ENDSEC stands in the middle of the header. What follows that ENDSEC still has to be read
    // as header variables.
    const Caso casi[] = {
        {"", {{"$LTSCALE", "1.0"}, {"$TEXTSIZE", "0.2"}, {"$DIMSCALE", "1.0"}, {"$DIMASZ", "0.18"},
              {"$DIMTXT", "0.18"}, {"$DIMGAP", "0.09"}, {"$DIMEXO", "0.0625"}, {"$LIMMAX", "12.0"}}},
        {"  9\n$TEXTSIZE\n 40\n0.1377952756\n  9\n$LTSCALE\n 40\n12.345678901\n",
         {{"$TEXTSIZE", "0.1377952756"}, {"$LTSCALE", "12.345678901"}}},
        {"  9\n$DIMSCALE\n 40\n48\n  0\nENDSEC\n  9\n$DIMASZ\n 40\n3\n  9\n$DIMTXT\n 40\n5\n",
         {{"$DIMSCALE", "48.0"}, {"$DIMASZ", "3.0"}, {"$DIMTXT", "5.0"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.variabili);
        // The drawing read before holds other values.
        Drawkel d;
        d.NewDrawing();
        // Values that no case expects. Any 7.0 in the output would come from the old drawing and
        // mean that the reader did not reset the variable.
        d.LTSCALE = 7;
        d.TEXTSIZE = 7;
        d.DIMASZ = 7;
        const QString testo = QStringLiteral("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n") +
                              QLatin1String(c.variabili) +
                              QStringLiteral("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n"
                                             " 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n");
        ASSERT_TRUE(ReadDXFText(d, testo).ok);
        // Precision 12 is needed here: at the usual 6, 0.1377952756 would be cut to 0.137795 and
        // lost digits could not be told from a fault in the reader.
        const QStringList righe = Scrivi(d, 2000, false, 12);
        for (const auto& [nome, valore] : c.attese)
            EXPECT_EQ(Variabile(righe, QLatin1String(nome)), QLatin1String(valore)) << nome;
    }
}

TEST(DxfScritturaIntestazione, OldViewVariablesComeFromTheDrawingsOwnViewport)
{
    Drawkel d;
    d.NewDrawing();
    d.HeaderViewSettings.VIEWCTRx = 999; // as a file read before gave it
    Linea(d, 0, 0, 1, 1);
    d.DrawingVersion = 10;
    // The extents are set by hand and are larger than the line, so the expected view can be traced
    // to them: the centre is (40 / 2, 20 / 2) = (20, 10), and the view size equals their height of
    // 20. The 999 from the header settings must not turn up.
    d.MinX = 0;
    d.MaxX = 40;
    d.MinY = 0;
    d.MaxY = 20;
    const QStringList h = Sezione(Scrivi(d, 10), QStringLiteral("HEADER"));
    const qsizetype i = h.indexOf(QStringLiteral("$VIEWCTR"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(h.mid(i + 1, 4), QStringList({" 10", "20.0", " 20", "10.0"}));
    EXPECT_EQ(h.mid(h.indexOf(QStringLiteral("$VIEWSIZE")) + 1, 2), QStringList({"40", "20.0"}));
}

TEST(DxfScritturaTabelle, TablesByVersion)
{
    struct Caso {
        int16_t versione;
        QStringList tabelle;
    };
    const Caso casi[] = {
        {10, {"LTYPE", "LAYER", "STYLE", "VIEW"}},
        {12, {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE"}},
        {14, {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"}},
    };
    for (const Caso& c : casi) {
        Drawkel d;
        d.NewDrawing();
        const auto record = Record(Sezione(Scrivi(d, c.versione), QStringLiteral("TABLES")));
        QStringList tabelle;
        // The name of a table is the value of its second group, index 3 of the record. Gathering
        // the names in file order checks the sequence of the tables as well as their presence.
        for (const QStringList& r : record)
            if (r[1] == QLatin1String("TABLE"))
                tabelle << r[3];
        EXPECT_EQ(tabelle, c.tabelle) << c.versione;
    }
}

TEST(DxfScritturaTabelle, LayerAndLineTypeRecords)
{
    Drawkel d;
    d.NewDrawing();
    d.AddLayer(QStringLiteral("GELO"), 3);
    // The flag 4 is already set and freezing adds 1, so the record must show 5: the frozen bit is
    // merged with the flags and does not replace them.
    d.Layer->SetFlag(4);
    d.Layer->SetFrozen(true);
    d.AddLayer(QStringLiteral("SPENTO"), 3);
    // A layer switched off is written with its colour negated, 3 as "-3", as DXF has no separate
    // flag for it.
    d.Layer->SetLayerOn(false);
    d.AddLineType(QStringLiteral("TRATTO"), 2);
    // The count is made to disagree with the list on purpose. The record must follow the list,
    // with 2 in group 73 and two 49 groups, since a reader that trusts the count would take the
    // next record for an element.
    d.LineType->SetElementsNumber(3); // one more than it holds
    for (int16_t versione : {12, 14, 2000}) {
        const QStringList righe = Scrivi(d, versione);
        const QStringList tabelle = Sezione(righe, QStringLiteral("TABLES"));
        const auto record = Record(tabelle);
        // Finds a table record by type and name, and returns an empty list when there is none, so
        // that a missing record fails in the checks that follow.
        auto trova = [&](const char* tipo, const char* nome) {
            for (const QStringList& r : record)
                if (r[1] == QLatin1String(tipo) && Valore(r, QStringLiteral("  2")) == QLatin1String(nome))
                    return r;
            return QStringList();
        };
        const QStringList gelo = trova("LAYER", "GELO");
        EXPECT_EQ(Valore(gelo, QStringLiteral(" 70")), QStringLiteral(" 5"));
        EXPECT_EQ(Valore(trova("LAYER", "SPENTO"), QStringLiteral(" 62")), QStringLiteral("-3"));
        EXPECT_EQ(HaCodice(gelo, QStringLiteral("390")), versione > 14) << versione;
        if (versione > 14) {
            // Plottable, and its plot style is in the file.
            EXPECT_EQ(Valore(gelo, QStringLiteral("290")), QStringLiteral("1"));
            // Group 390 is a reference by handle, so it must point at something the OBJECTS
            // section really contains.
            EXPECT_TRUE(Sezione(righe, QStringLiteral("OBJECTS")).contains(Valore(gelo, QStringLiteral("390"))));
        }
        const QStringList tratto = trova("LTYPE", "TRATTO");
        EXPECT_EQ(Valore(tratto, QStringLiteral(" 73")), QStringLiteral(" 2"));
        EXPECT_EQ(tratto.count(QStringLiteral(" 49")), 2);
        EXPECT_EQ(Valore(trova("LTYPE", "CONTINUOUS"), QStringLiteral("  3")), QStringLiteral("Solid line"));
        // BYBLOCK and BYLAYER are no table entries up to 12, and stay in the model.
        EXPECT_EQ(trova("LTYPE", "BYLAYER").isEmpty(), versione <= 12);
        EXPECT_TRUE(d.LineTypeExists(QStringLiteral("BYLAYER")));
        const QStringList stile = trova("STYLE", "STANDARD");
        // Numbers in a text style have a form of their own: a space in front and no forced
        // decimal, so 1 is " 1" here and not "1.0" as in an entity.
        EXPECT_EQ(Valore(stile, QStringLiteral(" 41")), QStringLiteral(" 1"));
        EXPECT_EQ(Valore(stile, QStringLiteral(" 42")), QStringLiteral(" 2.5"));
    }
}

TEST(DxfScritturaBlocchi, SpaceBlocksTakeTheNameOfTheVersion)
{
    Drawkel d;
    d.NewDrawing();
    Linea(d, 0, 0, 1, 1);
    // Version 12 comes first on purpose. If writing it left the block renamed in the model, the
    // write at 14 would show the wrong name.
    for (int16_t versione : {12, 14}) {
        const QStringList righe = Scrivi(d, versione);
        const QStringList blocchi = Sezione(righe, QStringLiteral("BLOCKS"));
        const QString atteso = versione <= 12 ? QStringLiteral("$MODEL_SPACE") : QStringLiteral("*MODEL_SPACE");
        EXPECT_TRUE(blocchi.contains(atteso)) << versione;
        EXPECT_TRUE(d.BlockExists(QStringLiteral("*MODEL_SPACE")));
        if (versione == 12) {
            // No line of the file may be a bare "100", so subclass markers are excluded from
            // tables and blocks as well as from entities.
            EXPECT_FALSE(righe.contains(QStringLiteral("100")));
            EXPECT_TRUE(Sezione(righe, QStringLiteral("OBJECTS")).isEmpty());
            EXPECT_TRUE(Sezione(righe, QStringLiteral("CLASSES")).isEmpty());
        } else {
            // From 14 on the block also has an entry in the BLOCK_RECORD table, and the name there
            // has to match the one in BLOCKS.
            EXPECT_TRUE(Sezione(righe, QStringLiteral("TABLES")).contains(QStringLiteral("*MODEL_SPACE")));
        }
    }
}

TEST(DxfScritturaHandle, OneRunOfUniqueHandlesAboveThoseOfTheDrawing)
{
    Drawkel d;
    d.NewDrawing();
    Linea(d, 0, 0, 1, 1).SetHandle(QStringLiteral("1F4"));
    Linea(d, 0, 0, 2, 2).SetHandle(QStringLiteral("1F4")); // taken already
    Linea(d, 0, 0, 3, 3).SetHandle(QStringLiteral("zz"));  // no handle
    DrawkelEntity& nuova = Linea(d, 0, 0, 4, 4);
    // A start of 100 is below 1F4, which is 500 in decimal. The writer cannot simply count on from
    // the start it is given; it has to look for the highest handle in use.
    d.FixNextHandleStart(100);

    const QStringList righe = Scrivi(d, 2000);
    QSet<qlonglong> visti;
    // Lines come in pairs of code and value, so the loop steps by two and looks at codes alone. A
    // value that happens to be "5" is then not mistaken for a handle group. 105 is the handle code
    // of DIMSTYLE entries.
    for (qsizetype i = 0; i + 1 < righe.size(); i += 2) {
        const QString codice = righe[i].trimmed();
        if (codice != QLatin1String("5") && codice != QLatin1String("105"))
            continue;
        // The seed uses code 5 too, but it names the next free handle and belongs to no object, so
        // it stays out of the set.
        if (i >= 2 && righe[i - 1] == QLatin1String("$HANDSEED"))
            continue;
        const qlonglong h = righe[i + 1].toLongLong(nullptr, 16);
        EXPECT_FALSE(visti.contains(h)) << righe[i + 1].toStdString();
        visti.insert(h);
    }
    // Far more handles than the four lines account for, so the set must include those of tables,
    // blocks and objects. It also guards the loops from passing on an empty set.
    EXPECT_GT(visti.size(), 25);
    const qlonglong seme = Variabile(righe, QStringLiteral("$HANDSEED")).toLongLong(nullptr, 16);
    for (qlonglong h : visti)
        EXPECT_LT(h, seme);
    // Item counts from 1. The first entity to claim 1F4 keeps it, while the duplicate and the
    // unreadable "zz" get new handles above it.
    EXPECT_EQ(d.Entities.Item(1)->Handle(), QStringLiteral("1F4"));
    EXPECT_GT(d.Entities.Item(2)->Handle().toLongLong(nullptr, 16), 0x1F4);
    EXPECT_GT(d.Entities.Item(3)->Handle().toLongLong(nullptr, 16), 0x1F4);
    // The handles drawn are kept: a second write gives the same ones.
    const QString handle = nuova.Handle();
    EXPECT_FALSE(handle.isEmpty());
    Scrivi(d, 2000);
    EXPECT_EQ(nuova.Handle(), handle);
}

TEST(DxfScritturaTesti, EncodedAsTheVersionRequires)
{
    Drawkel d;
    d.NewDrawing();
    NuovaEntita(d, "TEXT", "0").SetText(QStringLiteral("è € Ω"));
    auto testo = [&](int16_t versione) {
        QByteArray byte;
        EXPECT_TRUE(WriteDXFBytes(d, byte, true, 6, versione).ok);
        // Finds group 1 by its line with the line ends around it, seven bytes in all, and takes
        // what follows up to the next line end. Writing the entities alone matters: the header
        // would put the $ACADVER value, also in group 1, before the text.
        const qsizetype i = byte.indexOf("\r\n  1\r\n");
        return byte.mid(i + 7, byte.indexOf("\r\n", i + 7) - i - 7);
    };
    // A character the code page lacks is written as \U+ and four hexadecimal digits. ANSI_1252 has
    // the euro sign at 80 but no omega; Latin-1 lacks both. From 2007 on the file is UTF-8 and
    // needs no escapes.
    EXPECT_EQ(testo(14), QByteArray("\xE8 \x80 \\U+03A9"));
    EXPECT_EQ(testo(12), QByteArray("\xE8 \\U+20AC \\U+03A9")); // the Latin-1 of "iso8859-1"
    EXPECT_EQ(testo(2007), QStringLiteral("è € Ω").toUtf8());
}

TEST(DxfScritturaFile, WriteDxfReportsAndMarks)
{
    QTemporaryDir cartella;
    Drawkel d;
    d.NewDrawing();
    Linea(d, 0, 0, 1, 1);
    std::vector<std::pair<int, QString>> eventi;
    // The Error event fires for every outcome, success included, with code 0 and "Ok". Each stage
    // below therefore expects exactly one event and clears the list before the next.
    d.Error = [&](int16_t& c, QString& t) { eventi.emplace_back(c, t); };

    EXPECT_FALSE(WriteDXF(d, QString()).ok);
    ASSERT_EQ(eventi.size(), 1u);
    EXPECT_EQ(eventi[0], std::make_pair(1, QStringLiteral("Specify file name")));

    eventi.clear();
    // Status 2 means modified. A failed write has to leave it, or the user's changes would pass
    // for saved; the successful write further down sets it to 1.
    d.SetFileStatus(2);
    const DxfEsito mancante = WriteDXF(d, cartella.filePath(QStringLiteral("manca/p.dxf")));
    EXPECT_FALSE(mancante.ok);
    EXPECT_EQ(mancante.ErrorCode, 76);
    EXPECT_EQ(d.FileStatus(), 2);
    ASSERT_EQ(eventi.size(), 1u);
    EXPECT_NE(eventi[0].first, 0);

    eventi.clear();
    std::vector<std::pair<int32_t, int32_t>> progresso;
    const QString percorso = cartella.filePath(QStringLiteral("p.dxf"));
    // The progress event passes the total and the number done, starting at 0 done, so a drawing
    // with one entity reports twice. Name and version in the drawing are updated by this
    // successful write.
    EXPECT_TRUE(WriteDXF(d, percorso, false, 6, 14, [&](int32_t& t, int32_t& p) { progresso.emplace_back(t, p); }).ok);
    ASSERT_EQ(eventi.size(), 1u);
    EXPECT_EQ(eventi[0], std::make_pair(0, QStringLiteral("Ok")));
    EXPECT_EQ(d.FileStatus(), 1);
    EXPECT_EQ(d.FileName, percorso);
    EXPECT_EQ(d.DrawingVersion, 14);
    EXPECT_EQ(progresso, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {1, 1}}));
}

// A failure once the file is open: the old file stays whole, no "Ok", the
// modified status stays.
TEST(DxfScritturaFile, AFailureAfterOpeningLeavesTheOldFile)
{
    QTemporaryDir cartella;
    const QString sotto = cartella.filePath(QStringLiteral("piante"));
    QDir().mkpath(sotto);
    const QString percorso = sotto + QStringLiteral("/p.dxf");
    {
        QFile vecchio(percorso);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
    }
    Drawkel d;
    d.NewDrawing();
    // Ten entities make sure that the event with five done comes in the middle of the write.
    for (int i = 0; i < 10; ++i)
        Linea(d, i, 0, i, 1);
    d.SetFileStatus(2);
    bool ok = false;
    // Remembers whether any event reported success, so that an "Ok" followed by an error would be
    // noticed too.
    d.Error = [&](int16_t& c, QString&) { ok = ok || c == 0; };
    const QString spostata = cartella.filePath(QStringLiteral("spostate"));
    // Starts as true so that the nested call alone can make it false. If the event did not come at
    // all, the check at the end would fail.
    bool annidata = true;
    // The folder moves away during the write, so that the file cannot be completed.
    const DxfEsito esito = WriteDXF(d, percorso, false, 6, 14, [&](int32_t&, int32_t& fatti) {
        if (fatti == 5) {
            annidata = WriteDXF(d, cartella.filePath(QStringLiteral("altro.dxf"))).ok;
            QDir().rename(sotto, spostata);
        }
    });
    EXPECT_FALSE(esito.ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(annidata); // a write from inside the write's own event
    EXPECT_EQ(d.FileStatus(), 2);
    // The old file moved along with its folder, so it is looked for in the new place. Opening it
    // there also proves that the rename took place.
    QFile vecchio(spostata + QStringLiteral("/p.dxf"));
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
}

TEST(DxfScritturaFile, OnlyEntitiesKeepsTheHeaderOfTheDrawing)
{
    Drawkel d;
    d.NewDrawing();
    d.LIMMAXx = 420;
    d.DIMSCALE = 50;
    d.AddBlock(QStringLiteral("B"));
    Linea(d, 0, 0, 1, 1);
    NuovaEntita(d, "INSERT", "0").SetBlockName(QStringLiteral("B"));
    // With entities alone there are no block definitions to refer to, so the INSERT is left out
    // and the LINE is the single record. The OBJECTS section is written all the same.
    const QStringList righe = Scrivi(d, 14, true);
    EXPECT_TRUE(Sezione(righe, QStringLiteral("HEADER")).isEmpty());
    EXPECT_TRUE(Sezione(righe, QStringLiteral("TABLES")).isEmpty());
    EXPECT_FALSE(Sezione(righe, QStringLiteral("OBJECTS")).isEmpty());
    const auto record = Record(Sezione(righe, QStringLiteral("ENTITIES")));
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0][1], QStringLiteral("LINE"));
    EXPECT_EQ(righe.mid(righe.size() - 2), QStringList({"  0", "EOF"}));
    // Leaving out the header must not disturb the values the drawing holds for it, as a later full
    // write needs them.
    EXPECT_EQ(d.LIMMAXx, 420);
    EXPECT_EQ(d.DIMSCALE, 50);
}

TEST(DxfScritturaBlocco, WritesABlockFlat)
{
    QTemporaryDir cartella;
    Drawkel d;
    d.NewDrawing();
    d.AddBlock(QStringLiteral("CERCHI"));
    for (double r : {1.0, 2.0}) {
        d.AddBlockEntity(QStringLiteral("CERCHI"), QStringLiteral("0"), 0);
        d.Entity->SetEntityType(QStringLiteral("CIRCLE"));
        d.Entity->Setg40(r);
    }
    d.AddBlock(QStringLiteral("DOOR"));
    d.AddBlockEntity(QStringLiteral("DOOR"), QStringLiteral("0"), 0);
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    // DOOR inserts itself, which would go on without end if followed; that insert and the one of
    // the missing block add nothing. CERCHI counts twice with its two circles, so the line and
    // four circles make five records.
    for (const char* nome : {"CERCHI", "DOOR", "CERCHI", "MANCA"}) { // itself, twice, and a missing block
        d.AddBlockEntity(QStringLiteral("DOOR"), QStringLiteral("0"), 0);
        d.Entity->SetEntityType(QStringLiteral("INSERT"));
        d.Entity->SetBlockName(QString::fromLatin1(nome));
    }
    d.SetFileStatus(1);

    const QString percorso = cartella.filePath(QStringLiteral("b.dxf"));
    // Block names are matched with their case, so "door" is not found. The error comes before the
    // file is created.
    EXPECT_EQ(WriteDXFBlock(d, QStringLiteral("door"), percorso).ErrorCode, 700);
    EXPECT_FALSE(QFile::exists(percorso));

    std::vector<std::pair<int32_t, int32_t>> progresso;
    ASSERT_TRUE(WriteDXFBlock(d, QStringLiteral("DOOR"), percorso, 6, 2000,
                              [&](int32_t& t, int32_t& p) { progresso.emplace_back(t, p); })
                    .ok);
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList righe = Righe(file.readAll());
    // A flat block has no header: the file opens directly with its entities.
    EXPECT_EQ(righe.mid(0, 4), QStringList({"  0", "SECTION", "  2", "ENTITIES"}));
    const auto record = Record(Sezione(righe, QStringLiteral("ENTITIES")));
    QStringList tipi;
    QSet<QString> handle;
    for (const QStringList& r : record) {
        tipi << r[1];
        handle.insert(Valore(r, QStringLiteral(" 5")));
    }
    EXPECT_EQ(tipi, QStringList({"LINE", "CIRCLE", "CIRCLE", "CIRCLE", "CIRCLE"}));
    EXPECT_EQ(handle.size(), 5); // the block shown twice gets new handles the second time
    // The total is the number of entities after the blocks are resolved, 5, and not the five
    // entries of DOOR, two of which are dropped while two others give two circles each.
    EXPECT_EQ(progresso, (std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}));
    EXPECT_EQ(d.FileStatus(), 1);
}

// A block written flat from a drawing whose handles leave no room above
// them (one at FFFFFFFFFFFFFFFE) gets distinct positive handles: the drawing
// is renumbered as the whole drawing's writer renumbers it.
TEST(DxfScritturaBlocco, HandlesAtTheTopOfTheRangeAreRenumbered)
{
    QTemporaryDir cartella;
    Drawkel d;
    d.NewDrawing();
    d.AddBlock(QStringLiteral("ALTO"));
    d.AddBlockEntity(QStringLiteral("ALTO"), QStringLiteral("0"), 0);
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    // One below the largest unsigned 64-bit value, which leaves a single number above it for three
    // circles. Counting on from here would wrap round to 0. The entity is in a block that is not
    // written, so the writer must look at the whole drawing.
    d.Entity->SetHandle(QStringLiteral("FFFFFFFFFFFFFFFE"));
    d.AddBlock(QStringLiteral("CERCHI"));
    for (double r : {1.0, 2.0, 3.0}) {
        d.AddBlockEntity(QStringLiteral("CERCHI"), QStringLiteral("0"), 0);
        d.Entity->SetEntityType(QStringLiteral("CIRCLE"));
        d.Entity->Setg40(r);
    }
    const QString percorso = cartella.filePath(QStringLiteral("b.dxf"));
    ASSERT_TRUE(WriteDXFBlock(d, QStringLiteral("CERCHI"), percorso, 6, 2000).ok);
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> handle;
    for (const QStringList& r : Record(Sezione(Righe(file.readAll()), QStringLiteral("ENTITIES")))) {
        const QString h = Valore(r, QStringLiteral(" 5"));
        bool ok = false;
        // The conversion returns 0 for text it cannot read, and 0 would pass this comparison. The
        // check of ok right after it, filled in by the same call, is what rules that out.
        EXPECT_LT(h.toULongLong(&ok, 16), UINT64_MAX) << h.toStdString();
        EXPECT_TRUE(ok) << h.toStdString();
        handle.insert(h);
    }
    EXPECT_EQ(handle.size(), 3);
}

TEST(DxfScritturaDump, WritesWhatItReadsInTheVersionAsked)
{
    QTemporaryDir cartella;
    Drawkel d;
    CostruisciPianta(d);
    const QString dentro = cartella.filePath(QStringLiteral("i.dxf"));
    const QString fuori = cartella.filePath(QStringLiteral("o.dxf"));
    // The drawing is first written at 2000, and the dump then reads that file and writes it again
    // at 12. This takes it through the reader, the conversions for old versions and the reader
    // once more.
    ASSERT_TRUE(WriteDXF(d, dentro, false, 6, 2000).ok);
    ASSERT_EQ(DumpDxfScrivi(dentro, fuori, QStringLiteral("12")), 0);
    Drawkel letto;
    ASSERT_TRUE(ReadDXF(letto, fuori).ok);
    EXPECT_EQ(letto.ACADVersion, QStringLiteral("AC1009"));
    // Every entity comes through, the spline with the points the reader kept.
    EXPECT_EQ(letto.Entities.Count(), d.Entities.Count());
}

TEST(DxfScritturaDump, RefusesAVersionOutsideTheTable)
{
    QTemporaryDir cartella;
    const QString fuori = cartella.filePath(QStringLiteral("o.dxf"));
    // The first call names an input that is not there, the second version 15. Both must return
    // something other than 0 and leave no output file behind.
    EXPECT_NE(DumpDxfScrivi(cartella.filePath(QStringLiteral("manca.dxf")), fuori, QStringLiteral("14")), 0);
    EXPECT_NE(DumpDxfScrivi(fuori, fuori, QStringLiteral("15")), 0);
    EXPECT_FALSE(QFile::exists(fuori));
}

// Values no drawing should hold still give a file that reads back whole.
TEST(DxfScritturaFile, BadValuesStillGiveAReadableFile)
{
    Drawkel d;
    d.NewDrawing();
    Linea(d, std::nan(""), std::numeric_limits<double>::infinity(), 1, 1);
    // A line break inside a name would shift every later pair of code and value by one line, so
    // the writer has to replace it; the name reads back as "DUE RIGHE".
    d.AddLayer(QStringLiteral("DUE\nRIGHE"), 3);
    NuovaEntita(d, "TEXT", "0").SetText(QStringLiteral("a\r\nb\x01c"));
    NuovaEntita(d, "MTEXT", "0").SetText(QStringLiteral("prima\nseconda"));
    DrawkelEntity& s = NuovaEntita(d, "SPLINE", "0");
    // A degree far above what three control points allow, together with a single knot that is NaN.
    // At old versions the curve is sampled, so the writer must settle on usable values before it
    // computes anything with these.
    s.Setg71(30000);
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<DrawkelControlPoint>();
        c->SetX(i);
        s.ControlPoints().Add(c);
    }
    auto nodo = std::make_shared<DrawkelKnot>();
    nodo->SetKnotValue(std::nan(""));
    s.Knots().Add(nodo);
    NuovaEntita(d, "SPLINE", "0"); // no points at all
    DrawkelEntity& ellisse = NuovaEntita(d, "ELLIPSE", "0");
    ellisse.SetX1(1);
    ellisse.Setg42(std::nan(""));
    NuovaEntita(d, "INSERT", "0").SetBlockName(QStringLiteral("MANCA"));
    // An ATTRIB in a block with no INSERT before it: there is no run of attributes for it to
    // belong to.
    d.AddBlock(QStringLiteral("B"));
    d.AddBlockEntity(QStringLiteral("B"), QStringLiteral("0"), 0);
    d.Entity->SetEntityType(QStringLiteral("ATTRIB"));

    QTemporaryDir cartella;
    // The versions take in the very old forms, the conversions to TEXT and POLYLINE, and the UTF-8
    // output, all from one drawing. A write that altered the model would spoil the versions after
    // it.
    for (int16_t versione : {2, 10, 12, 13, 14, 2000, 2007}) {
        const QString percorso = cartella.filePath(QStringLiteral("v%1.dxf").arg(versione));
        ASSERT_TRUE(WriteDXF(d, percorso, false, 6, versione).ok) << versione;
        Drawkel letto;
        ASSERT_TRUE(ReadDXF(letto, percorso).ok) << versione;
        // Every entity but the spline without points.
        EXPECT_EQ(letto.Entities.Count(), d.Entities.Count() - 1) << versione;
        EXPECT_TRUE(letto.LayerExists(QStringLiteral("DUE RIGHE"))) << versione;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
