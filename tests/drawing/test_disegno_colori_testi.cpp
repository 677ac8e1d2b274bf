// Colour table, grey, line-type pens, and the text codes before a text is drawn.
#include "drawing/modello/Drawkel.h"
#include "drawing/resa/DrawkelCodiciTesto.h"
#include "drawing/resa/DrawkelMotore.h"
#include "drawing/dxf/DxfScrittura.h"
#include "platform/Colori.h"

#include <gtest/gtest.h>

using namespace caldavia;

TEST(ColoriDisegno, TabellaGrigiETipiDiLinea)
{
    BuildColorTable(RGBColore(0, 0, 0));
    struct Riga {
        int indice, r, g, b;
    };
    for (const Riga& r : {Riga{10, 255, 0, 0}, {11, 255, 128, 128}, {12, 166, 0, 0}, {13, 166, 83, 83},
                          {14, 128, 0, 0}, {20, 255, 64, 0}, {21, 255, 159, 128}, {25, 128, 80, 64},
                          {130, 0, 255, 255}, {249, 38, 19, 24}, {250, 84, 84, 84}})
        EXPECT_EQ(GetRGBColor(r.indice), RGBColore(r.r, r.g, r.b)) << r.indice;
    EXPECT_EQ(GetACIColor(RGBColore(166, 83, 83)), 13);
    EXPECT_EQ(GetACIColor(RGBColore(255, 0, 0)), 1);
    EXPECT_EQ(GetACIColor(RGBColore(1, 2, 3)), 0);
    EXPECT_EQ(GetRGBColor(256), 0);
    EXPECT_EQ(GetRGBColor(-1), 0);
    ImpostaColorePrimoPiano(RGBColore(1, 2, 3));
    EXPECT_EQ(GetRGBColor(7), RGBColore(1, 2, 3));
    EXPECT_EQ(GetRGBColor(255), RGBColore(1, 2, 3));
    BuildColorTable(RGBColore(0, 0, 0));

    EXPECT_EQ(ToGreyColor(RGBColore(10, 200, 30)), RGBColore(124, 124, 124));
    EXPECT_EQ(ToGreyColor(RGBColore(0, 255, 0)), RGBColore(150, 150, 150));
    EXPECT_EQ(ToGreyColor(RGBColore(0, 0, 255)), RGBColore(28, 28, 28));
    EXPECT_EQ(ToGreyColor(RGBColore(255, 255, 255)), RGBColore(255, 255, 255));

    Drawkel d;
    d.NewDrawing();
    auto tipo = [&d](const char* nome, std::initializer_list<float> elementi) {
        d.AddLineType(QString::fromLatin1(nome), int16_t(elementi.size()));
        const auto& t = d.LineTypes.Last();
        int32_t i = 0;
        for (float e : elementi)
            t->LineTypeElements.Item(++i)->SetDashDotSpaceLength(e);
    };
    tipo("TRATTO", {0.5f, -0.25f});
    tipo("TRATTOPUNTO", {0.5f, -0.25f, 0, -0.25f});
    tipo("PUNTI", {0, -0.2f});
    tipo("TREPUNTI", {0, -0.1f, 0, 0, 0.5f});
    EXPECT_EQ(GetLineTypePattern(d, QStringLiteral("TRATTO")), 1);
    EXPECT_EQ(GetLineTypePattern(d, QStringLiteral("TRATTOPUNTO")), 3);
    EXPECT_EQ(GetLineTypePattern(d, QStringLiteral("PUNTI")), 2);
    EXPECT_EQ(GetLineTypePattern(d, QStringLiteral("TREPUNTI")), 0);
    EXPECT_EQ(GetLineTypePattern(d, QStringLiteral("bylayer")), 0);
    EXPECT_EQ(GetLineTypePattern(d, QStringLiteral("tratto")), 0) << "the name compares exactly";
}

TEST(CodiciTesto, CodiciSpeciali)
{
    const QString deg(QChar(176)), pm(QChar(177)), dia(QChar(216));
    struct Caso {
        QString testo, atteso;
    };
    for (const Caso& c : {Caso{"%%c50", dia + "50"}, {"%%d", deg}, {"%%P0.1", pm + "0.1"}, {"%%65 x", "Ax"},
                          {"%%065x", "Ax"}, {"%%31", ""}, {"%%%", ""}, {"ab%%", "ab"},
                          {"\\U+00B0C", deg + "C"}, {"\\U+2205", dia}, {"\\U+00E9", QString(QChar(233))},
                          {"\\U+00B0%%c", deg + "%%c"}, {"%%300 x", " x"}, {"\\U+0", QString(QChar(0))},
                          // Underline and overline on and off: the codes go, every letter stays.
                          {"%%uMASTER BEDROOM", "MASTER BEDROOM"}, {"%%oBATH%%o ROOM", "BATH ROOM"},
                          {"%%U%%OA%%u%%d", "A" + deg},
                          // UTF-8 held as 8-bit characters, decoded; a sequence cut by the end left as it is.
                          {QString::fromLatin1("P\xc3\xa0"), QString::fromUtf8("Pà")},
                          {QString::fromLatin1("x\xc3"), QString::fromLatin1("x\xc3")},
                          {QString::fromLatin1("\xe1\xba"), QString::fromLatin1("\xe1\xba")},
                          {QString::fromUtf8("Ω %%d"), QString::fromUtf8("Ω ") + deg}})
        EXPECT_EQ(ExpandSpecialTextCodes(c.testo), c.atteso) << c.testo.toStdString();
    EXPECT_EQ(ParseHexNumber(QStringLiteral("2205")), 8709);
    EXPECT_EQ(ParseHexNumber(QStringLiteral("b1")), 1);
    EXPECT_EQ(HexDigitValue(QStringLiteral("f")), 0);
    EXPECT_EQ(HexDigitValue(QStringLiteral("7")), 7);
    EXPECT_EQ(Utf8SequenceValue(QByteArray("\xe1\xba\x9e")), 7838);
    EXPECT_EQ(Utf8SequenceValue(QByteArray("\xc5\x93")), 339);
}

TEST(CodiciTesto, CodiciMTextDiOgniLunghezza)
{
    EXPECT_EQ(StripMTextCodes(QStringLiteral("Area \\H2.5x;m2")), QStringLiteral("Area m2"));
    EXPECT_EQ(StripMTextCodes(QStringLiteral("Altezza \\H2.5x senza fine")), QStringLiteral("Altezza "));
    EXPECT_EQ(StripMTextCodes(QStringLiteral("{\\fArial|b1;Main\\PSecond}")), QStringLiteral("\\fArial|b1;Main\rSecond"));
    EXPECT_EQ(StripMTextCodes(QStringLiteral("\\A1;50\\\\100")), QStringLiteral("50\\100"));
    // A column break is a new line, as a paragraph break is; only "\N" itself.
    for (const auto& [testo, atteso] : {std::pair{"PRIMA\\NSECONDA", "PRIMA\rSECONDA"},
                                        {"Colonna\\N", "Colonna"},
                                        {"\\\\N", "\\N"},
                                        {"a\\nb", "a\\nb"}})
        EXPECT_EQ(StripMTextCodes(QString::fromLatin1(testo)), QString::fromLatin1(atteso)) << testo;
    // Beyond the 32767 characters a 16-bit walk would reach.
    const QString lungo = QString(40000, QLatin1Char('a')) + QStringLiteral("\\Pb");
    EXPECT_EQ(StripMTextCodes(lungo), QString(40000, QLatin1Char('a')) + QStringLiteral("\rb"));
}

// Every formatting code goes, its effect left out: colour, font, height,
// stacking (a fraction drawn as "1/2"), overline, underline, strike-through,
// width, slant, tracking, alignment and paragraph codes; "\N" breaks the line
// as "\P" does and the escaped characters are drawn. A font code that leads
// the text stays for the drawing to read; the special codes stay for their
// expansion.
TEST(CodiciTesto, OgniCodiceDiFormatoTolto)
{
    const std::pair<const char*, const char*> casi[] = {
        {"\\C1;Red", "Red"},
        {"\\c16711680;Rosso", "Rosso"},
        {"CAMERA\\NBAGNO", "CAMERA\rBAGNO"},
        {"CAMERA {\\fArial|b1;12} m", "CAMERA 12 m"},
        {"{\\fArial|b0;CAMERA}", "\\fArial|b0;CAMERA"},
        {"\\A1;{\\H0.7x;\\fArial|b0;BAGNO}", "\\fArial|b0;BAGNO"},
        {"\\H2.5;Testo", "Testo"},
        {"1 \\S1/2; in", "1 1/2 in"},
        {"\\S1#2;", "1/2"},
        {"\\S1^2;", "1/2"},
        {"m\\S2^;", "m2"},
        {"\\OSopra\\o \\LSotto\\l \\KBarrato\\k", "Sopra Sotto Barrato"},
        {"\\W0.8;Largo \\Q15;Obliquo \\T1.1;Spaziato", "Largo Obliquo Spaziato"},
        {"\\pxqc;Centrato", "Centrato"},
        {"a\\\\b \\{c\\}", "a\\b {c}"},
        {"1\\~2", "1 2"},
        {"20\\U+00B0C", "20\\U+00B0C"},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(StripMTextCodes(QString::fromLatin1(testo)), QString::fromLatin1(atteso)) << testo;
}

TEST(CodiciTesto, CarattereDelloStile)
{
    Drawkel d;
    d.NewDrawing();
    d.AddStyle(QStringLiteral("ROMANS"), QStringLiteral("romans.shx"));
    d.AddStyle(QStringLiteral("ARIALE"), QStringLiteral("ARIAL.TTF"));
    EXPECT_EQ(ResolveStyleFont(d, QStringLiteral("ROMANS")), QStringLiteral("romans"));
    EXPECT_TRUE(MotoreDisegno().ShxFontInUse);
    EXPECT_EQ(ResolveStyleFont(d, QStringLiteral("Qualunque")), QStringLiteral("Qualunque"));
    EXPECT_FALSE(MotoreDisegno().ShxFontInUse);
    EXPECT_EQ(ResolveStyleFont(d, QString()), QStringLiteral("txt")) << "STANDARD comes first";
    // A TrueType file that is not there gives the empty face.
    EXPECT_EQ(ResolveStyleFont(d, QStringLiteral("ariale")), QString());
}
