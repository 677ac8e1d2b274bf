// The reading rules of project elements: numbers, whole numbers, locale
// numbers, fixed texts, booleans, and how elements are found under the root.
#include "platform/TestoNumeri.h"
#include "platform/Xml.h"
#include "projectfile/RegoleLettura.h"

#include <gtest/gtest.h>

#include <optional>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// A document with one element <v> holding the text.
struct Elemento {
    // The text is escaped first, so that a "<" or "&" in it stays content of <v>. An empty text
    // still gives an existing element, which is a different case from a null node.
    explicit Elemento(const QString& testo)
    {
        const QByteArray xml = "<v>" + testo.toHtmlEscaped().toUtf8() + "</v>";
        EXPECT_TRUE(CaricaXmlDaTesto(documento, xml));
    }
    // The node is a handle into documento and is good as long as this object lives.
    // Elemento(...).nodo() inside a call works because the temporary lasts to the end of the full
    // expression; a node stored from it would dangle.
    pugi::xml_node nodo() const { return documento.child("v"); }
    pugi::xml_document documento;
};

TEST(RegoleLettura, NumbersAndWholeNumbers)
{
    struct Caso {
        const char* testo;
        std::optional<float> singolo;    // nothing: the read fails
        std::optional<int16_t> intero;
        std::optional<int32_t> lungo;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked on the
    // rounded value and for the type of the target, so 40000 fails as int16_t and reads as
    // int32_t. 1e39 is too large even for a float, so the three reads fail.
    const Caso casi[] = {
        {"20.5", 20.5f, 20, 20},
        {".36", 0.36f, 0, 0},
        {"-.5", -0.5f, 0, 0},        // -0.5 rounds to the even 0
        {"2.5", 2.5f, 2, 2},
        {"3.5", 3.5f, 4, 4},
        {"-2.5", -2.5f, -2, -2},
        {"12,5", 12.0f, 12, 12},     // a decimal comma ends the number
        {" 1 2\t3\n", 123.0f, 123, 123}, // blanks anywhere are ignored
        {"", 0.0f, 0, 0},
        {"abc", 0.0f, 0, 0},
        {"7abc", 7.0f, 7, 7},
        {"1.5E+3", 1500.0f, 1500, 1500},
        {"1e39", std::nullopt, std::nullopt, std::nullopt},
        {"32767", 32767.0f, 32767, 32767},
        {"32767.5", 32767.5f, std::nullopt, 32768}, // the even neighbour 32768 is out of range
        {"-32768", -32768.0f, -32768, -32768},
        {"40000", 40000.0f, std::nullopt, 40000},
        {"3000000000", 3e9f, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casi) {
        const Elemento e(QString::fromUtf8(c.testo));
        // No row expects -99, so value_or(-99) checks two things at once: a successful read stores
        // its value, and a failed one leaves the target as it was.
        float singolo = -99;
        int16_t intero = -99;
        int32_t lungo = -99;
        EXPECT_EQ(LeggiNumero(e.nodo(), singolo), c.singolo.has_value()) << c.testo;
        EXPECT_EQ(singolo, c.singolo.value_or(-99)) << c.testo;
        EXPECT_EQ(LeggiIntero(e.nodo(), intero), c.intero.has_value()) << c.testo;
        EXPECT_EQ(intero, c.intero.value_or(-99)) << c.testo;
        EXPECT_EQ(LeggiIntero(e.nodo(), lungo), c.lungo.has_value()) << c.testo;
        EXPECT_EQ(lungo, c.lungo.value_or(-99)) << c.testo;
    }
    float campo = 5;
    // A null node fails and leaves the 5 alone, whereas the empty element in the table reads as 0.
    EXPECT_FALSE(LeggiNumero(pugi::xml_node(), campo));
    EXPECT_EQ(campo, 5);
}

TEST(RegoleLettura, LocaleWholeNumbers)
{
    // Separatori() hands out shared state, so a copy is kept and put back after the loop. The loop
    // uses EXPECT, which goes on after a failure, so the restoring line is still reached.
    const SeparatoriNumerici precedenti = Separatori();
    Separatori().decimale = QLatin1Char(',');
    Separatori().migliaia = QLatin1Char('.');
    struct Caso {
        const char* testo;
        std::optional<int16_t> valore;
    };
    // With these separators "3,5" is three and a half and rounds to 4, and "1.000" is one
    // thousand. Unlike the plain reads, an empty text, letters and trailing letters fail here
    // instead of giving 0 or the leading number.
    const Caso casi[] = {{" 0", 0}, {" 3", 3}, {"-1", -1}, {"2,5", 2}, {"3,5", 4}, {"1.000", 1000},
                         {"", std::nullopt}, {"abc", std::nullopt}, {"2 x", std::nullopt},
                         {"99999", std::nullopt}};
    for (const Caso& c : casi) {
        const Elemento e(QString::fromUtf8(c.testo));
        int16_t valore = -99;
        EXPECT_EQ(LeggiInteroLocale(e.nodo(), valore), c.valore.has_value()) << c.testo;
        EXPECT_EQ(valore, c.valore.value_or(-99)) << c.testo;
    }
    Separatori() = precedenti;
}

TEST(RegoleLettura, TextsFixedTextsAndBooleans)
{
    QString testo;
    EXPECT_TRUE(LeggiTesto(Elemento(QStringLiteral(" a b ")).nodo(), testo));
    EXPECT_EQ(testo, QStringLiteral(" a b "));
    EXPECT_TRUE(LeggiTestoPulito(Elemento(QStringLiteral(" a b ")).nodo(), testo));
    EXPECT_EQ(testo, QStringLiteral("a b"));

    struct Fisso {
        const char* testo;
        int n;
        bool pulito;
        const char* atteso;
    };
    // The text is trimmed first if pulito is set, then cut or filled with blanks on the right to n
    // characters: "ATX" becomes "AT" and "S" becomes "S ". Untrimmed, " S" keeps its leading
    // blank.
    const Fisso fissi[] = {{"CX", 1, false, "C"}, {"", 1, false, " "},    {" TO ", 2, true, "TO"},
                           {"ATX", 2, true, "AT"}, {"S", 2, true, "S "},  {" S", 2, false, " S"}};
    for (const Fisso& f : fissi) {
        EXPECT_TRUE(LeggiFisso(Elemento(QString::fromUtf8(f.testo)).nodo(), testo, f.n, f.pulito));
        EXPECT_EQ(testo, QString::fromUtf8(f.atteso)) << f.testo;
    }

    struct Booleano {
        const char* testo;
        std::optional<bool> valore;
    };
    // The words count in upper or lower case and with blanks around them, a number is true when it
    // is not 0, and an Italian word or an empty text is no boolean.
    const Booleano booleani[] = {{"True", true},   {"False", false}, {"true", true},         {" FALSE ", false},
                                 {"1", true},      {"0", false},     {"-1", true},           {"2.5", true},
                                 {"", std::nullopt}, {"sì", std::nullopt}, {"Vero", std::nullopt}};
    for (const Booleano& b : booleani) {
        bool valore = false;
        const bool letto = LeggiBooleano(Elemento(QString::fromUtf8(b.testo)).nodo(), valore);
        EXPECT_EQ(letto, b.valore.has_value()) << b.testo;
        if (letto) {
            EXPECT_EQ(valore, *b.valore) << b.testo;
        }
    }
}

TEST(RegoleLettura, ElementsAreFoundUnderEveryRootInDocumentOrder)
{
    pugi::xml_document documento;
    ASSERT_TRUE(CaricaXmlDaTesto(documento, QByteArray("<x><ProgettoFalvena10><a>1</a><L><v><Numero>3</Numero></v></L>"
                                                       "<L><v><Numero>0</Numero></v></L></ProgettoFalvena10></x>")));
    // The root is found by its name, "Progetto" plus the given product. Here it lies below <x>, so
    // it need not be the document element.
    const DocumentoLetto d(documento, QStringLiteral("Falvena10"));
    EXPECT_EQ(TestoNodo(d.Elemento("a")), QStringLiteral("1"));
    const std::vector<pugi::xml_node> voci = d.Voci("L", "v");
    ASSERT_EQ(voci.size(), 2u);
    int slot = 0;
    EXPECT_TRUE(LeggiSlot(voci[0], 100, slot));
    EXPECT_EQ(slot, 3);
    // A Numero of 0 names no slot, so the item is refused.
    EXPECT_FALSE(LeggiSlot(voci[1], 100, slot));
    EXPECT_FALSE(DocumentoLetto(documento, QStringLiteral("Quirela")).HaRadice());

    // A root inside a root: the first element in document order wins.
    pugi::xml_document annidato;
    ASSERT_TRUE(CaricaXmlDaTesto(
        annidato, QByteArray("<ProgettoQuirela><c><ProgettoQuirela><a>interno</a></ProgettoQuirela></c>"
                             "<a>esterno</a></ProgettoQuirela>")));
    // The inner <a> lies deeper but starts earlier in the text than the outer one, and the
    // position in the text decides, not the depth.
    EXPECT_EQ(TestoNodo(DocumentoLetto(annidato, QStringLiteral("Quirela")).Elemento("a")), QStringLiteral("interno"));

    pugi::xml_document percorso;
    ASSERT_TRUE(CaricaXmlDaTesto(percorso, QByteArray("<r><a/><a><b>2</b></a></r>")));
    // The first <a/> has no b, and the search goes on to the next a instead of giving up.
    EXPECT_EQ(TestoNodo(Figlio(percorso.child("r"), "a/b")), QStringLiteral("2"));

    // Paths of two and three steps, through every root in document order, and
    // items of a list split over two roots.
    pugi::xml_document profondo;
    ASSERT_TRUE(CaricaXmlDaTesto(
        profondo,
        QByteArray("<ProgettoFalvena10><a/><a><b><c>1</c></b></a><L><v>x</v></L>"
                   "<d><ProgettoFalvena10><a><b><c>2</c><e>3</e></b></a><L><v>y</v></L></ProgettoFalvena10></d>"
                   "<a><b><e>4</e></b></a></ProgettoFalvena10>")));
    const DocumentoLetto p(profondo, QStringLiteral("Falvena10"));
    EXPECT_EQ(TestoNodo(p.Elemento("a/b/c")), QStringLiteral("1"));
    // The a that holds c has no e. Of the two that have one, the 3 in the nested root comes before
    // the 4 at the end of the outer root.
    EXPECT_EQ(TestoNodo(p.Elemento("a/b/e")), QStringLiteral("3"));
    EXPECT_EQ(TestoNodo(p.Elemento("/a//b/e")), QStringLiteral("3"));
    // A step matches direct children, and c is a child of b, so the path a/c finds nothing.
    EXPECT_FALSE(p.Elemento("a/c"));
    EXPECT_EQ(TestoNodo(p.Elemento("d/ProgettoFalvena10/a/b/c")), QStringLiteral("2"));
    const std::vector<pugi::xml_node> v = p.Voci("L", "v");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(TestoNodo(v[1]), QStringLiteral("y"));
}

TEST(RegoleLettura, ARecordAmongManyChildrenTakesTheFirstOfEachName)
{
    QByteArray testo("<v>");
    for (int i = 0; i < 100; ++i)
        testo += "<x/>";
    testo += "<descrizione>prima</descrizione><volume>2.5</volume><descrizione>seconda</descrizione></v>";
    pugi::xml_document documento;
    ASSERT_TRUE(CaricaXmlDaTesto(documento, testo));
    const FigliPerNome figli(documento.child("v"));
    EXPECT_EQ(TestoNodo(figli("descrizione")), QStringLiteral("prima"));
    EXPECT_EQ(TestoNodo(figli("volume")), QStringLiteral("2.5"));
    EXPECT_FALSE(figli("assente"));
}

} // namespace CALDAVIA_ID_SORGENTE
