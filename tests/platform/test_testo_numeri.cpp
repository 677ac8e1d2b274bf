#include "platform/TestoNumeri.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const SeparatoriNumerici Italiano{QLatin1Char(','), QLatin1Char('.')};
const SeparatoriNumerici Inglese{QLatin1Char('.'), QLatin1Char(',')};

struct CasoMaschera {
    double valore;
    const char* maschera;
    const char* atteso;
};

void verificaMaschere(const std::vector<CasoMaschera>& casi, const SeparatoriNumerici& sep)
{
    for (const auto& c : casi)
        EXPECT_EQ(FormatNumero(c.valore, QString::fromUtf8(c.maschera), sep), QString::fromUtf8(c.atteso))
            << c.valore << " with \"" << c.maschera << "\"";
}

TEST(FormatNumero, DigitsDecimalsAndGroupingItalian)
{
    verificaMaschere({
        {0, "##0.0", "0,0"},
        {12.345, "##0.0", "12,3"},
        {12.35, "##0.0", "12,4"},        // 12.35 is 12.3499999... in binary
        {2.675, "0.00", "2,68"},
        {-2.5, "0", "-3"},               // halves away from zero
        {0.5, "####", "1"},
        {0, "####", ""},
        {0.4, "###,###", ""},
        {0.3, "#,###,###,###", ""},
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {1234.5, "#,##0", "1.235"},
        {999.5, "###,##0", "1.000"},
        {123456789012.0, "#############0", "123456789012"},
        {1234567890.0, "##0", "1234567890"},   // more digits than placeholders
        {1234567890.0, "#,##0", "1.234.567.890"},
        {0.5, "#.00", ",50"},
        {0.5, "#0.00", "0,50"},
        {7, "000", "007"},
        {1.5, "0.0#", "1,5"},
        {1.256, "0.0#", "1,26"},
        {2, "###,###,##0.0##", "2,0"},
        {1234.5678, "###,###,##0.0##", "1.234,568"},
    }, Italiano);
}

TEST(FormatNumero, NegativeValuesAndSections)
{
    verificaMaschere({
        {-1234.5, "###,##0.0", "-1.234,5"},
        {-0.01, "0.0", "0,0"},           // no minus when every shown digit is 0
        {-0.04, "####", ""},
        {-5, "###0.000;###0.000;\\-", "5,000"}, // own negative section: magnitude only
        {0, "###0.000;###0.000;\\-", "-"},
        {3, "###0.000;###0.000;\\-", "3,000"},
        {0, "###,###,###,###,##0;###,###,###,###,##0;\\.", "."},
        {0, "###,###,###,###,##0.0;###,###,###,###,##0.0;#", ""},
        {-1234.5678, "###,##0.000;;\\ ", "-1.234,568"}, // empty section: the positive one
        {0, "###,##0.000;;\\ ", " "},
        {0.3, "####0.0;####0.0;\\-", "0,3"},
    }, Italiano);
}

TEST(FormatNumero, PercentExponentAndLiterals)
{
    verificaMaschere({
        {0.12, "0.00%", "12,00%"},
        {0.07, "0.00%", "7,00%"},
        {0.1234, "##0.0%", "12,3%"},
        {0.5, "##0%", "50%"},
        {-0.05, "0.00%", "-5,00%"},
        {1234.5, "0.000E+00", "1,235E+03"},
        {0.00012, "0.00E+00", "1,20E-04"},
        {9.9999, "0.00E+00", "1,00E+01"},
        {0, "0.000E+00", "0,000E+00"},
        {5, "0E+00", "5E+00"},
        {-1500, "0.0E+00", "-1,5E+03"},
        {12345, "0.0E-00", "1,2E04"},
        {0.0012, "0.0e-00", "1,2e-03"},
        {1e120, "0.0E+00", "1,0E+120"},
        {5, "0 \\m", "5 m"},
        {5, "\"Tot. \"0", "Tot. 5"},
        {1234, "00-00", "12-34"},
        {5, "00-00", "00-05"},
    }, Italiano);
}

TEST(FormatNumero, FileWriterMasks)
{
    // Writers format with "." and no grouping.
    const SeparatoriNumerici punto{QLatin1Char('.'), QChar()};
    verificaMaschere({
        {0, "#######################0.0#####", "0.0"},
        {1.5, "#######################0.0#####", "1.5"},
        {-0.25, "#######################0.0#####", "-0.25"},
        {1e20, "#######################0.0#####", "100000000000000000000.0"},
        {1.0 / 3.0, "#######################0.0#####", "0.333333"},
        {2.0000004, "#######################0.0#####", "2.0"},
        {12345678.9, "#######################0.0#####", "12345678.9"},
        {2, "#######################0.0", "2.0"},
        {0.26, "#######################0.0", "0.3"},
        {1.4, "#######################0", "1"},
    }, punto);
}

TEST(FormatNumero, EnglishSeparators)
{
    verificaMaschere({
        {1234567.891, "###,###,##0.00", "1,234,567.89"},
        {0, "##0.0", "0.0"},
        {0.12, "0.00%", "12.00%"},
        {1234.5, "0.000E+00", "1.235E+03"},
        {-1234.5, "#,##0.0;#,##0.0;\\-", "1,234.5"},
    }, Inglese);
}

TEST(FormatNumero, GeneralFormAndOddValues)
{
    verificaMaschere({
        {0.5, "", "0,5"},
        {-0.25, "", "-0,25"},
        {1234.5, "", "1234,5"},
        {0, "", "0"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {0.00001, "", "1E-05"},
        {0.1 + 0.2, "", "0,3"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0", ""},
        {std::numeric_limits<double>::infinity(), "", ""},
        {5, "\\", "5"},                  // a dangling escape
        {5, "\"abc", "abc5"},            // an unclosed quote
        {5, ";;;", "5"},
    }, Italiano);
}

// Many masks in turn, more than are kept analysed, and each again: every
// one shows through its own sections, literal text and grouping.
TEST(FormatNumero, ManyMasksInTurnEachShowsItsOwn)
{
    const auto maschera = [](int i) {
        return QStringLiteral("\"n%1\" ###,##0.%2;\"m%1\" 0").arg(i).arg(QString(i % 5 + 1, QLatin1Char('0')));
    };
    const auto atteso = [](int i, double v) {
        if (v < 0)
            return QStringLiteral("m%1 %2").arg(i).arg(std::lround(-v));
        return QStringLiteral("n%1 1.234,%2").arg(i).arg(QStringLiteral("50000").left(i % 5 + 1));
    };
    for (int giro = 0; giro < 2; ++giro)
        for (int i = 0; i < 700; ++i)
            for (const double v : {1234.5, -7.0}) {
                const QString m = maschera(i);
                ASSERT_EQ(FormatNumero(v, m, Italiano), atteso(i, v)) << m.toStdString();
            }
}

TEST(FormatNumero, UsesTheCurrentSeparators)
{
    const SeparatoriNumerici prima = Separatori();
    Separatori() = Inglese;
    EXPECT_EQ(FormatNumero(1234.5, QStringLiteral("#,##0.0")), QStringLiteral("1,234.5"));
    Separatori() = Italiano;
    EXPECT_EQ(FormatNumero(1234.5, QStringLiteral("#,##0.0")), QStringLiteral("1.234,5"));
    Separatori() = prima;
}

TEST(TestoBreve, SingleAndDouble)
{
    struct CasoF {
        float valore;
        const char* atteso;
    };
    const std::vector<CasoF> casiFloat = {
        {0.5f, ".5"}, {-0.25f, "-.25"}, {12.0f, "12"}, {20.5f, "20.5"}, {0.36f, ".36"},
        {1.0f / 3.0f, ".3333333"}, {0.0f, "0"}, {-0.0f, "0"}, {0.1f, ".1"}, {100.0f, "100"},
        {1234567.9f, "1234568"}, {1234567.0f, "1234567"}, {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"}, {99999999.0f, "1E+08"}, {1e38f, "1E+38"},
        {0.0001f, ".0001"}, {1e-5f, "1E-05"}, {-1.5e-7f, "-1.5E-07"}, {1.5e12f, "1.5E+12"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& c : casiFloat)
        EXPECT_EQ(TestoFloatBreve(c.valore), QString::fromLatin1(c.atteso)) << c.valore;

    struct CasoD {
        double valore;
        const char* atteso;
    };
    const std::vector<CasoD> casiDouble = {
        {0.1, ".1"}, {1.0 / 3.0, ".333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {1e100, "1E+100"}, {0.1 + 0.2, ".3"}, {-2.5e-5, "-2.5E-05"},
        {-12.75, "-12.75"}, {0.0, "0"},
    };
    for (const auto& c : casiDouble)
        EXPECT_EQ(TestoDoubleBreve(c.valore), QString::fromLatin1(c.atteso)) << c.valore;
}

// A single in a box or through a mask shows the digits it was typed with
// (the shortest text that reads back to it), never an exponent.
TEST(TestoNumeroLocale, TheSingleAsItIsWithoutExponent)
{
    struct Caso {
        float valore;
        const char* atteso;
    };
    const std::vector<Caso> casi = {
        {0.9f, "0,9"}, {1.4f, "1,4"}, {2.7f, "2,7"}, {123.45f, "123,45"}, {-3.25f, "-3,25"}, {12.0f, "12"},
        {0.0f, "0"}, {-0.0f, "0"}, {0.0001f, "0,0001"}, {1e-5f, "0,00001"}, {-1.5e-7f, "-0,00000015"},
        {12345678.0f, "12345678"}, {1.5e12f, "1500000000000"}, {1.0f / 3.0f, "0,33333334"},
        {std::numeric_limits<float>::infinity(), ""},
    };
    const SeparatoriNumerici prima = Separatori();
    Separatori() = Italiano;
    for (const auto& c : casi) {
        const QString t = TestoNumeroLocale(c.valore);
        EXPECT_EQ(t.toStdString(), c.atteso) << c.valore;
        if (std::isfinite(c.valore)) {
            EXPECT_EQ(float(LeggiNumeroIniziale(t, QLatin1Char(','))), c.valore) << c.atteso;
        }
    }
    Separatori() = prima;
}

TEST(FormatSingolo, MasksShowTheSingleNotItsWidening)
{
    struct Caso {
        float valore;
        const char* maschera;
        const char* atteso;
    };
    const std::vector<Caso> casi = {
        {2.7f, "#########0.0#######", "2,7"},     {0.9f, "#########0.0#######", "0,9"},
        {1.4f, "#########0.0#######", "1,4"},     {123.45f, "###############0.0#####", "123,45"},
        {0.0001f, "#########0.0#######", "0,0001"}, {3.0f, "############0.0#####", "3,0"},
        {0.0025f, "#0.000", "0,003"},             {1234.5f, "###,###,##0.00", "1.234,50"},
    };
    const SeparatoriNumerici prima = Separatori();
    Separatori() = Italiano;
    for (const auto& c : casi)
        EXPECT_EQ(FormatSingolo(c.valore, QString::fromLatin1(c.maschera)).toStdString(), c.atteso)
            << c.valore << " with \"" << c.maschera << "\"";
    EXPECT_EQ(ValoreSingolo(0.9f), 0.9);
    EXPECT_EQ(ValoreSingolo(2.7f), 2.7);
    Separatori() = prima;
}

TEST(TestoInvariante, BlankInPlaceOfThePlusSign)
{
    EXPECT_EQ(TestoInvariante(0.62f), QStringLiteral(" .62"));
    EXPECT_EQ(TestoInvariante(-1.5f), QStringLiteral("-1.5"));
    EXPECT_EQ(TestoInvariante(0.0f), QStringLiteral(" 0"));
    EXPECT_EQ(TestoInvariante(20.0f), QStringLiteral(" 20"));
    // reading back gives the value
    for (float v : {0.62f, -1.5f, 1e-5f, 3.25e9f, 1234.567f})
        EXPECT_EQ(float(LeggiNumeroIniziale(TestoInvariante(v))), v) << v;
}

TEST(LeggiNumeroIniziale, LeadingNumberOfTheText)
{
    struct Caso {
        const char* testo;
        double atteso;
    };
    const std::vector<Caso> casi = {
        {"", 0}, {"abc", 0}, {"-", 0}, {"--5", 0}, {".", 0},
        {"1 2", 12}, {"\t1\n2\r", 12}, {"  -3.5abc", -3.5}, {"+4", 4}, {"- 7", -7},
        {".5", 0.5}, {"5.", 5}, {"1.5.3", 1.5}, {"1e3", 1000}, {"1D2", 100}, {"1d-2", 0.01},
        {"1E", 1}, {"1E+", 1}, {"2 E 2", 200}, {"1,5", 1}, {"12345678901", 12345678901.0},
        {"1E400", 0}, {"1e-400", 0}, {"0.0000000000000000000000000001", 1e-28},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(LeggiNumeroIniziale(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
    EXPECT_DOUBLE_EQ(LeggiNumeroIniziale(QStringLiteral("1,5"), QLatin1Char(',')), 1.5);
    EXPECT_DOUBLE_EQ(LeggiNumeroIniziale(QStringLiteral("-,25x"), QLatin1Char(',')), -0.25);

    // Whether the text holds a number at all: none that begins otherwise, none
    // beyond a double's range; one too small for a double is 0.
    const struct {
        const char* testo;
        std::optional<double> atteso;
    } numeri[] = {
        {"", std::nullopt},        {"abc", std::nullopt},  {"INF", std::nullopt},     {"inf", std::nullopt},
        {"nan", std::nullopt},     {"-Infinity", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"1e999", std::nullopt},   {"-1E400", std::nullopt}, {"123.4e307", std::nullopt}, {"1e-400", 0.0},
        {"0.0001e-320", 0.0},      {"1000e-330", 0.0},     {"12,5", 12.0},            {" -3.5abc", -3.5},
        {"1e308", 1e308},          {"0", 0.0},
    };
    for (const auto& c : numeri) {
        SCOPED_TRACE(c.testo);
        const std::optional<double> n = NumeroIniziale(QString::fromLatin1(c.testo));
        ASSERT_EQ(n.has_value(), c.atteso.has_value());
        if (n) {
            EXPECT_DOUBLE_EQ(*n, *c.atteso);
        }
    }
}

TEST(EUnNumero, LocaleNumberTest)
{
    struct Caso {
        const char* testo;
        bool italiano;
        bool inglese;
    };
    const std::vector<Caso> casi = {
        {"12,5", true, true},    // English: 12 thousands-grouped with 5
        {" 1.234,5 ", true, false},
        {"1,5,3", false, true},
        {"abc", false, false}, {"", false, false}, {"-", false, false}, {"   ", false, false},
        {"-2,5", true, true}, {",5", true, false}, {".5", false, true},
        {"1,5E2", true, true}, {"1E", false, false}, {"1E+2", true, true}, {"1 2", false, false},
        {"+3", true, true}, {"1.5", true, true}, {"1.2.3", true, false}, {"12a", false, false},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(EUnNumero(QString::fromLatin1(c.testo), Italiano), c.italiano) << c.testo;
        EXPECT_EQ(EUnNumero(QString::fromLatin1(c.testo), Inglese), c.inglese) << c.testo;
    }
}

TEST(Arrotonda, HalvesToEven)
{
    struct Caso {
        double valore;
        int decimali;
        double atteso;
    };
    const std::vector<Caso> casi = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {-3.5, 0, -4}, {0.5, 0, 0}, {1.5, 0, 2},
        {0.49999, 0, 0}, {361.8, 0, 362}, {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {2.675, 2, 2.68}, {1.005, 2, 1.0}, {9.995, 2, 10.0}, {1250, -2, 1200}, {1350, -2, 1400},
        {-0.05, 1, -0.0}, {1e15 + 0.5, 0, 1e15}, {12.34, 5, 12.34}, {0, 3, 0},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(ArrotondaPari(c.valore, c.decimali), c.atteso) << c.valore << " " << c.decimali;
    EXPECT_TRUE(std::isnan(ArrotondaPari(std::nan(""), 2)));
}

TEST(Arrotonda, WholeNumbersWithinThe32BitRange)
{
    EXPECT_EQ(ArrotondaInteroPari(2.5), 2);
    EXPECT_EQ(ArrotondaInteroPari(3.5), 4);
    EXPECT_EQ(ArrotondaInteroPari(-2.5), -2);
    EXPECT_EQ(ArrotondaInteroPari(-2.6), -3);
    EXPECT_EQ(ArrotondaInteroPari(2147483647.4), 2147483647);
    EXPECT_EQ(ArrotondaInteroPari(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ArrotondaInteroPari(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ArrotondaInteroPari(std::nan("")), 0);
}

} // namespace CALDAVIA_ID_SORGENTE
