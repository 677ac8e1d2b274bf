// Reading rules at the edges: values that do not fit the model, the repair of
// a damaged file, damaged pictures, the drawing's text and raster files.
#include "prova_progetto.h"

#include "core/ProgettoModello.h"
#include "plan/Piano.h"
#include "platform/Xml.h"
#include "projectfile/SezioniLettura.h"

#include <QDir>
#include <QFile>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Shared by Immagine and by the repair test, which also places it in the text without an opening
// '<' to see what happens when no tag encloses it.
const QByteArray Attributo = "xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" dt:dt=\"bin.base64\"";
// Decodes to 70 bytes, the size the tests compare with when a picture is kept whole.
const QByteArray Bmp2x2 =
    "Qk1GAAAAAAAAADYAAAAoAAAAAgAAAAIAAAABABgAAAAAABAAAAATCwAAEwsAAAAAAAAAAAAAAAD/AAD/AAAAAP8AAP8AAA==";

// Wraps the given elements in a root that carries the program name and identifier an opening
// expects. The default version, 6.19, needs no migration, so what a test sees comes from the
// reading rules alone. Tests of older files pass their own VersioneMajor and VersioneMinor
// elements instead.
QByteArray TestoProgetto(const QByteArray& corpo, const QByteArray& versione = "<VersioneMajor>6</VersioneMajor>"
                                                                           "<VersioneMinor>19</VersioneMinor>")
{
    return "<!-- prova -->\r\n<ProgettoFalvena10><Programma>Falvena10 Professional</Programma>" + versione
        + "<IdentificativoXML>ORVESTA-Falvena10</IdentificativoXML>" + corpo + "</ProgettoFalvena10>";
}

// The content goes in as it is, neither checked nor escaped. Tests rely on this to write bad
// base64, or markup such as "AAAA<rotto" that breaks the whole document.
QByteArray Immagine(const char* nome, const QByteArray& base64)
{
    // The first piece must be a QByteArray: "<" + nome would add two plain character pointers,
    // which does not compile.
    return QByteArray("<") + nome + " " + Attributo + ">" + base64 + "</" + nome + ">";
}

// Repeats an element, with each '#' in it replaced by the item's number counted from 1. The value
// therefore tells which item reached a slot: with 21 layers, the one whose spessore is 20 is the
// twentieth.
QByteArray Ripeti(const QByteArray& voce, int volte)
{
    QByteArray testo;
    // The replacement works on a copy made at each pass, since replace changes the array it is
    // called on and the next pass still needs its '#'.
    for (int i = 1; i <= volte; ++i)
        testo += QByteArray(voce).replace("#", QByteArray::number(i));
    return testo;
}

// Adds a search of the warnings to the project fixture. The tests open a text with ApriTesto, then
// look at the model in documento_, at the reading's outcome in letto and at the messages shown in
// messaggi.
class Lettura : public ProvaProgetto {
protected:
    // Looks for a part of a warning, not the whole, so the tests fix only the words that matter,
    // such as the number of the element refused.
    bool Avviso(const QString& parte) const
    {
        for (const QString& a : letto.avvisi)
            if (a.contains(parte))
                return true;
        return false;
    }
};

// Each case opens a small project, checks the slots it could have touched and looks for one
// telling piece of the warning. Cases with nullptr demand silence: their values are dropped or
// ignored without a word to the user.
TEST_F(Lettura, ValuesThatDoNotFitTheModelAreSkippedWithAWarning)
{
    struct Caso {
        const char* nome;
        QByteArray corpo;
        // Run after the opening, not when the table is built, so it reads the model that the case
        // has just filled.
        std::function<void()> verifica;
        const char* avviso; // part of the expected warning, nullptr for none
    };
    const std::vector<Caso> casi = {
        {"zone numbers outside 1..100",
         "<ZoneTermiche><ZonaTermica><Numero>0</Numero><volume>1</volume></ZonaTermica>"
         "<ZonaTermica><Numero>101</Numero><volume>2</volume></ZonaTermica>"
         "<ZonaTermica><Numero>abc</Numero><volume>3</volume></ZonaTermica>"
         "<ZonaTermica><volume>4</volume></ZonaTermica>"
         "<ZonaTermica><Numero>100</Numero><volume>5</volume></ZonaTermica>"
         "<ZonaTermica><Numero>2.5</Numero><volume>6</volume></ZonaTermica></ZoneTermiche>",
         [&] {
             // Walks every slot, so a refused record that landed in some other zone would show. Of
             // the six records only numbers 100 and 2.5 are kept; 0, 101, abc and the record
             // without a number leave no zone in use.
             for (int i = 1; i <= MaxZone; ++i)
                 EXPECT_EQ(InUso(documento_.Aperto().ZoneTermiche[i].in_uso), i == 100 || i == 2) << i;
             EXPECT_EQ(documento_.Aperto().ZoneTermiche[100].volume, 5);
             EXPECT_EQ(documento_.Aperto().ZoneTermiche[2].volume, 6); // 2.5 rounds to the even 2
         },
         "ZonaTermica: elemento con numero '101'"},
        {"more than 20 layers",
         "<StruttureEdilizieTipo><StrutturaEdiliziaTipo><Numero>1</Numero><Strati>" +
             Ripeti("<Strato><spessore>#</spessore></Strato>", 21) +
             "</Strati></StrutturaEdiliziaTipo></StruttureEdilizieTipo>",
         [&] {
             // Slot 20 still holds 20, so the twenty-first layer was dropped and did not overwrite
             // the last one. Slot 0 must stay empty because layers count from 1.
             EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].Strati[20].spessore, 20);
             EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].Strati[0].spessore, 0);
         },
         "più di 20 strati"},
        {"three windows with nserr 2",
         "<StruttureEdilizieTipo><StrutturaEdiliziaTipo><Numero>1</Numero><nserr>2</nserr><Serramenti>" +
             Ripeti("<Serramento><area_vetro>#</area_vetro></Serramento>", 3) +
             "</Serramenti></StrutturaEdiliziaTipo></StruttureEdilizieTipo>",
         [&] {
             // nserr sets how many windows are taken: with 2, the first two keep their areas and
             // the third is left out with a warning.
             EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].Serramenti[1].area_vetro, 1);
             EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].Serramenti[2].area_vetro, 2);
             EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].Serramenti[0].area_vetro, 0);
         },
         "più di 2 serramenti"},
        {"negative nserr takes no window",
         "<StruttureEdilizieTipo><StrutturaEdiliziaTipo><Numero>1</Numero><nserr>-1</nserr><Serramenti>"
         "<Serramento><area_vetro>1</area_vetro></Serramento></Serramenti></StrutturaEdiliziaTipo>"
         "</StruttureEdilizieTipo>",
         [&] { EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].Serramenti[1].area_vetro, 0); }, nullptr},
        {"climatic zone outside A..F", "<DatiClimatici><zona_climatica>G</zona_climatica></DatiClimatici>",
         [&] { EXPECT_EQ(documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica, QStringLiteral(" ")); },
         "Zona climatica 'G'"},
        {"climatic zone in lower case", "<DatiClimatici><zona_climatica>e</zona_climatica></DatiClimatici>",
         [&] { EXPECT_EQ(documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica, QStringLiteral(" ")); },
         "Zona climatica 'e'"},
        {"numbers too large for their field",
         "<numero_piani>40000</numero_piani><volume>1e39</volume><ZoneTermiche><ZonaTermica><Numero>1</Numero>"
         "<numeroEnt>3000000000</numeroEnt><tipo_terminale>-40000</tipo_terminale></ZonaTermica></ZoneTermiche>",
         [&] {
             // 40000 and -40000 lie outside a signed 16-bit integer, 3000000000 outside a signed
             // 32-bit one, and 1e39 above the largest float, about 3.4e38. The field keeps what
             // the blank project gives it, here 1 floor and 0 for the others; nothing is wrapped
             // or cut to the limit.
             EXPECT_EQ(documento_.Aperto().DatiGenerali.numero_piani, 1); // the blank's value
             EXPECT_EQ(documento_.Aperto().DatiGenerali.volume, 0);
             EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].numeroEnt, 0);
             EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].tipo_terminale, 0);
         },
         nullptr},
        {"more than 500 heated rooms", "<Locali>" + Ripeti("<Locale><volume>#</volume></Locale>", 501) + "</Locali>",
         [&] { EXPECT_EQ(documento_.Aperto().Locali[500].volume, 500); }, "più di 500 locali"},
        {"constant-temperature room numbers",
         "<Locali><Locale_tcost><Numero>501</Numero></Locale_tcost><Locale_tcost><Numero>3</Numero>"
         "<volume>7</volume></Locale_tcost></Locali>",
         [&] {
             // These rooms go to the slot their Numero names, so 3 fills slot 3 and leaves slot 1
             // unused, while 501 is refused with a warning.
             EXPECT_EQ(documento_.Aperto().Locali_tcost[3].volume, 7);
             EXPECT_FALSE(InUso(documento_.Aperto().Locali_tcost[1].in_uso));
         },
         "Locale_tcost: elemento con numero '501'"},
        {"unknown and misplaced elements are ignored",
         "<sconosciuto>1</sconosciuto><ID>77</ID><DatiClimatici><ID>5</ID><comune>X</comune></DatiClimatici>"
         "<ZoneTermiche><ZonaTermica><Numero>1</Numero><in_uso>N</in_uso><nuovo>1</nuovo></ZonaTermica>"
         "</ZoneTermiche>",
         [&] {
             // Neither the ID at the root, 77, nor the one among the climate data, 5, reaches the
             // model.
             EXPECT_EQ(documento_.Aperto().DatiGenerali.DatiClimatici.ID, 0);
             EXPECT_EQ(documento_.Aperto().DatiGenerali.DatiClimatici.comune, QStringLiteral("X"));
             // A zone that is present in the file counts as in use, whatever its own in_uso says:
             // the N written there is not taken.
             EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].in_uso, QStringLiteral("S"));
         },
         nullptr},
    };
    // The cases share one document, so each also checks that an opening clears what the one before
    // it left. The negative nserr case expects area 0 in the very window slot that the previous
    // case filled with 1.
    for (const Caso& c : casi) {
        // A failed opening ends the whole test, because the checks after it would be reading some
        // other project.
        ASSERT_EQ(ApriTesto(TestoProgetto(c.corpo)), EsitoApertura::Aperto) << c.nome;
        c.verifica();
        if (c.avviso) {
            EXPECT_TRUE(Avviso(QString::fromUtf8(c.avviso))) << c.nome << ": "
                                                             << letto.avvisi.join('|').toStdString();
            // The zone case drops several records, yet a single message must tell of them. The
            // count is asserted before the first message is used, since indexing an empty list
            // would be undefined.
            ASSERT_EQ(messaggi.size(), 1u) << c.nome;
            EXPECT_TRUE(messaggi[0].testo.startsWith(QStringLiteral("Attenzione! Alcuni dati del file "))) << c.nome;
            EXPECT_EQ(messaggi[0].icona, IconaMessaggio::Esclamazione);
        } else {
            EXPECT_TRUE(letto.avvisi.isEmpty()) << c.nome;
            EXPECT_TRUE(messaggi.empty()) << c.nome;
        }
    }
}

// Two fixes are tried together. The short category is completed only when it matches exactly: a
// trailing blank or a lower-case e leaves it as written, and a missing one takes the full text.
// ambito falls back to 5 when it is missing, negative or no number, and also when metodo_pt is
// missing, as in the third case, where a valid 2 is lost.
TEST_F(Lettura, GeneralDataFixes)
{
    struct Caso {
        QByteArray corpo;
        const char* categoria;
        int16_t ambito;
    };
    const char* const completa = "E.1(1) esclusi collegi, case di pena, conventi e caserme";
    const Caso casi[] = {
        {"<categoria>E.1(1) esc</categoria><ambito> 2</ambito><metodo_pt> 1</metodo_pt>", completa, 2},
        {"<categoria>E.1(1) esc </categoria><metodo_pt>1</metodo_pt>", "E.1(1) esc ", 5},
        {"<categoria>e.1(1) esc</categoria><ambito>2</ambito>", "e.1(1) esc", 5},
        {"<ambito>-1</ambito><metodo_pt>0</metodo_pt>", completa, 5},
        {"<ambito>due</ambito><metodo_pt>0</metodo_pt>", completa, 5},
        {"<ambito>4</ambito><metodo_pt>0</metodo_pt>", completa, 4},
    };
    for (const Caso& c : casi) {
        ASSERT_EQ(ApriTesto(TestoProgetto(c.corpo)), EsitoApertura::Aperto);
        EXPECT_EQ(documento_.Aperto().DatiGenerali.categoria, QString::fromUtf8(c.categoria)) << c.corpo.constData();
        EXPECT_EQ(documento_.Aperto().DatiGenerali.ambito, c.ambito) << c.corpo.constData();
    }
}

// Checks the lookup by name alone, then the migration around it on both sides of version 4.6.
TEST_F(Lettura, FuelFromItsNameInFilesOlderThan46)
{
    struct Caso {
        const char* nome;
        int16_t tipo;
    };
    // An empty name gives 0, the same kind as metano, so a 0 does not tell that a name was
    // recognised.
    const Caso casi[] = {{"Gasolio / metano", 0}, {"Legna e pellet", 9}, {"GPL", 1},          {"olio combustibile", 10},
                         {"", 0},                 {"Carbone", 3},        {"Alcool etilico", 7}, {"BUTANO", 5}};
    for (const Caso& c : casi)
        EXPECT_EQ(lettura::TipoCombustibileDaNome(QString::fromUtf8(c.nome)), c.tipo) << c.nome;

    // The same elements serve both versions, so the version number is the only cause of the
    // different results.
    const QByteArray corpo = "<combustibile>olio combustibile</combustibile><PCI>40</PCI><PCS>44</PCS>"
                             "<Volume_acqua_calda>250</Volume_acqua_calda><Progetto_Portata>10</Progetto_Portata>"
                             "<Progetto_Giornaliero>3</Progetto_Giornaliero>";
    ASSERT_EQ(ApriTesto(TestoProgetto(corpo, "<VersioneMajor>4</VersioneMajor><VersioneMinor>50</VersioneMinor>")),
              EsitoApertura::Aperto);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.TipoCombustibile, 10);
    // The values 40 and 44 of the file are replaced by those of the kind found from the name; for
    // kind 10 both are 0.
    EXPECT_EQ(documento_.Aperto().DatiGenerali.PCI, 0);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.PCS, 0);
    // The volume in the file stands, though Progetto_Portata times Progetto_Giornaliero would give
    // 10 x 3 = 30.
    EXPECT_EQ(documento_.Aperto().Volume_acqua_calda, 250);

    ASSERT_EQ(ApriTesto(TestoProgetto(corpo, "<VersioneMajor>4</VersioneMajor><VersioneMinor>60</VersioneMinor>")),
              EsitoApertura::Aperto);
    // Major 4 and minor 60 make 4.6, the first version that is not migrated. The fuel name is not
    // looked up either: it would give kind 10, but the kind stays 0.
    EXPECT_EQ(documento_.Aperto().VersioneFileProgetto, 4.6f);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.PCI, 40); // 4.6: as read
    EXPECT_EQ(documento_.Aperto().DatiGenerali.TipoCombustibile, 0);
}

// The limit is exclusive: 5.01 recomputes the transmittance and 5.02 keeps the 9 of the file.
TEST_F(Lettura, GlazedTypesOfFilesOlderThan502)
{
    // nserr 0 still takes one window, which the recomputation needs.
    const QByteArray tipo = "<StruttureEdilizieTipo><StrutturaEdiliziaTipo><Numero>1</Numero><tipos>V</tipos>"
                            "<trasmittanza>9</trasmittanza><resistenza_tapparella>.2</resistenza_tapparella>"
                            "<nserr>0</nserr><Serramenti><Serramento><area_vetro>1</area_vetro>"
                            "<trasmittanza_vetrata>2</trasmittanza_vetrata></Serramento></Serramenti>"
                            "</StrutturaEdiliziaTipo></StruttureEdilizieTipo>";
    ASSERT_EQ(ApriTesto(TestoProgetto(tipo, "<VersioneMajor>5</VersioneMajor><VersioneMinor>01</VersioneMinor>")),
              EsitoApertura::Aperto);
    // The mean over the glazed areas, 1 x 2 / 1 = 2. The shutter resistance of .2 does not enter
    // it.
    EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].trasmittanza, 2);
    ASSERT_EQ(ApriTesto(TestoProgetto(tipo, "<VersioneMajor>5</VersioneMajor><VersioneMinor>02</VersioneMinor>")),
              EsitoApertura::Aperto);
    EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].trasmittanza, 9);
}

TEST_F(Lettura, DamagedFileLosesItsPicturesAndTellsTheUser)
{
    // A picture whose text breaks the document: only the repair reads it.
    const QByteArray corpo = "<progetto>Casa</progetto>" + Immagine("immagineGeneratore", Bmp2x2)
        + Immagine("immagine", "AAAA<rotto") + "<FileDXF>  0\r\nEOF\r\n</FileDXF><ImmaginiDXF><ImmagineDXF>"
        + "<Handle>2F</Handle>" + Immagine("ImmagineDXF", Bmp2x2) + "</ImmagineDXF></ImmaginiDXF>";
    // The file still opens, at the price of every base64 element: the picture of the generator is
    // sound, yet it goes with the broken one. Ordinary elements and the drawing's text survive.
    ASSERT_EQ(ApriTesto(TestoProgetto(corpo)), EsitoApertura::Aperto);
    EXPECT_TRUE(letto.immaginiEliminate);
    EXPECT_EQ(documento_.Aperto().DatiGenerali.progetto, QStringLiteral("Casa"));
    EXPECT_TRUE(documento_.Aperto().immagineGeneratore.isEmpty());
    EXPECT_TRUE(letto.disegno.presente);
    EXPECT_TRUE(letto.disegno.immagini.empty());
    // The drawing text holds no drawing: the plan says so, then the pictures'
    // loss is told.
    ASSERT_EQ(messaggi.size(), 2u);
    EXPECT_TRUE(messaggi[0].testo.contains(QStringLiteral("DXF"))) << messaggi[0].testo.toStdString();
    EXPECT_TRUE(messaggi[1].testo.contains(QStringLiteral("le immagini del progetto e del disegno non sono state "
                                                          "caricate")));
    // The model now differs from the file on disk, so the project counts as modified. A picture
    // with bad base64 in a well-formed file, tested next, does not set this.
    EXPECT_TRUE(documento_.Aperto().ProgettoModificato);
    EXPECT_TRUE(QFile::exists(FileTemporaneo(QStringLiteral("~tempXML.xml"))));
}

TEST_F(Lettura, DamagedBase64InAWellFormedFileDropsThatPictureOnly)
{
    // Two pictures hold characters outside the base64 alphabet, with a sound one between them. In
    // "Qk1G!" the four valid characters at the start do not save it: a picture is taken whole or
    // not at all.
    const QByteArray corpo = Immagine("immagineGeneratore", "@@@@") + Immagine("immagine", Bmp2x2)
        + "<PontiTermiciTipo><PonteTermicoTipo><Numero>1</Numero>" + Immagine("immagine", "Qk1G!")
        + "</PonteTermicoTipo></PontiTermiciTipo>";
    ASSERT_EQ(ApriTesto(TestoProgetto(corpo)), EsitoApertura::Aperto);
    EXPECT_TRUE(documento_.Aperto().immagineGeneratore.isEmpty());
    EXPECT_EQ(documento_.Aperto().DatiGenerali.immagine.size(), 70);
    EXPECT_TRUE(documento_.Aperto().ImmaginiPontiTipo[1].isEmpty());
    // Only the picture is lost; the bridge that carried it stays in use.
    EXPECT_TRUE(InUso(documento_.Aperto().PontiTermiciTipo[1].in_uso));
    EXPECT_TRUE(Avviso(QStringLiteral("Immagine 'immagineGeneratore' danneggiata")));
    EXPECT_TRUE(Avviso(QStringLiteral("Immagine 'immagine' danneggiata")));
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
}

// The repair works on plain text, since it has to serve documents that no parser accepts. It goes
// by the attribute, not by the content: "BB" is removed just like "AAAA".
TEST_F(Lettura, RepairRemovesEveryBase64Element)
{
    const QByteArray testo = "<r><a>1</a>" + Immagine("img", "AAAA") + "<b>2</b>" + Immagine("x", "BB") + "</r>";
    int rimossi = 0;
    EXPECT_EQ(EliminaImmaginiBase64(testo, &rimossi), QByteArray("<r><a>1</a><b>2</b></r>"));
    EXPECT_EQ(rimossi, 2);
    // Without a closing tag the element runs to the end of the text.
    EXPECT_EQ(EliminaImmaginiBase64("<r><a>1</a><img " + Attributo + ">AAA", &rimossi), QByteArray("<r><a>1</a>"));
    EXPECT_EQ(rimossi, 1);
    EXPECT_EQ(EliminaImmaginiBase64("<r/>", &rimossi), QByteArray("<r/>"));
    EXPECT_EQ(rimossi, 0);
    // The attribute with no '<' before it belongs to no tag, so the text comes back unchanged and
    // nothing is counted.
    EXPECT_EQ(EliminaImmaginiBase64(Attributo + ">x</a>", &rimossi), Attributo + ">x</a>");
    EXPECT_EQ(rimossi, 0);
    // From position 7 back to the '<' at position 2 is 5 characters; -1 tells that no '<' comes
    // before.
    EXPECT_EQ(DistanzaInizioTag("ab<img x", 7), 5);
    EXPECT_EQ(DistanzaInizioTag("abc", 2), -1);
}

// In these cases every CR is dropped, every LF becomes CR LF, and a last line without its end is
// given one. An empty text stays empty and gains no line.
TEST_F(Lettura, DrawingTextKeepsItsLastLine)
{
    struct Caso {
        const char* testo;
        const char* atteso;
    };
    const Caso casi[] = {{"a\nb", "a\r\nb\r\n"},       {"a\r\nb\r\n", "a\r\nb\r\n"}, {"", ""},
                         {"\n", "\r\n"},               {"x", "x\r\n"},               {"a\r\rb\n\n", "ab\r\n\r\n"}};
    for (const Caso& c : casi)
        EXPECT_EQ(TestoDxfCrLf(QString::fromLatin1(c.testo)), QString::fromLatin1(c.atteso)) << c.testo;

    // "  0\r\nEOF\r\n", from the document or where the file lies.
    for (const char* testo : {"<FileDXF>  0\r\nEOF</FileDXF>", "<FileDXF>  0&#13;\nEOF&#13;&#13;</FileDXF>"}) {
        ASSERT_EQ(ApriTesto(TestoProgetto(testo)), EsitoApertura::Aperto);
        // "  0" and "EOF" with CR LF after each make 5 + 5 characters on 2 lines. In the second
        // text the CRs written as references are dropped before the line ends are put in.
        EXPECT_EQ(letto.disegno.caratteri, 10) << testo;
        EXPECT_EQ(letto.disegno.righe, 2) << testo;
    }
}

TEST_F(Lettura, DrawingTextReadAsItsCrLfText)
{
    // However the document holds the text, the plan reads what the text
    // with CR LF line ends holds, and its size is told of that text.
    const QByteArray linea = "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\nMURI\n 10\n1.5\n 20\n2\n"
                             " 40\n0.25\n  1\n";
    // Starts with the line end that closes the entity's text, so a case only has to put its value
    // between linea and fine.
    const QByteArray fine = "\n  0\nENDSEC\n  0\nEOF";
    struct Caso {
        const char* nome;
        QByteArray dxf; // the element's content
        const char* testo; // of the TEXT entity
        bool nelFile;      // read where the file lies (a plain text)
        QByteArray prima = {}; // before the element
    };
    // Comments of more than a megabyte before the entity, with entities and
    // characters beyond ASCII wherever the file's pieces end.
    QByteArray note;
    // Each pass adds 24 bytes and the digits of i, about 2.9 million bytes in all. The growing
    // number shifts the lines, so pieces end at varied places within them.
    for (int i = 0; i < 100000; ++i)
        note += "999\nNota &amp; perch\xC3\xA9 " + QByteArray::number(i) + "\n";
    // The cases marked true are those read straight from the file: plain text with &#13; or the
    // five named entities, even with a comment after it. A bare CR, another numeric reference,
    // CDATA, a comment inside the text, invalid UTF-8 or the same tag in an earlier comment sends
    // the reading through the parsed document. Both ways must give the same drawing.
    const Caso casi[] = {
        {"LF", linea + "Stanza" + fine + "\n", "Stanza", true},
        {"pieces of the file", note + linea + "Stanza" + fine + "\n", "Stanza", true},
        {"CR LF", QByteArray(linea + "Stanza" + fine + "\n").replace("\n", "&#13;\n"), "Stanza", true},
        {"last line without its end", linea + "Stanza" + fine, "Stanza", true},
        {"a lone CR inside a value", linea + "Stan&#13;za" + fine + "\n", "Stanza", true},
        {"CR CR LF", QByteArray(linea + "Stanza" + fine + "\n").replace("\n", "&#13;&#13;\n"), "Stanza", true},
        {"UTF-8", linea + "Perch\xC3\xA9 \xF0\x9F\x8F\xA0" + fine + "\n", "Perch\xC3\xA9 \xF0\x9F\x8F\xA0", true},
        {"entities", linea + "A &amp; B &lt;1&gt; &quot;c&apos;" + fine, "A & B <1> \"c'", true},
        {"a comment after the text", linea + "Stanza" + fine + "\n<!-- nota -->", "Stanza", true},
        {"CR as such", QByteArray(linea + "Stanza" + fine + "\n").replace("\n", "\r\n"), "Stanza", false},
        {"another reference", linea + "Stan&#x7A;a" + fine, "Stanza", false},
        {"text and CDATA", "<![CDATA[" + linea + "]]>Stanza" + fine, "Stanza", false},
        {"text, a comment, text", linea + "Stan<!-- nota -->za" + fine, "Stanza", false},
        {"a byte that is no UTF-8", linea + "Stanza\xFF" + fine + "\n", "Stanza\xEF\xBF\xBD", false},
        {"the tag in a comment before", linea + "Stanza" + fine, "Stanza", false,
         "<!-- <FileDXF>  0\nEOF\n</FileDXF> -->"},
    };
    for (const Caso& c : casi) {
        const QByteArray documento = TestoProgetto(c.prima + "<FileDXF>" + c.dxf + "</FileDXF>");
        pugi::xml_document xml;
        // Parsed here a second time, apart from the opening, to get the reference text. Sizes are
        // compared with it, so the table needs no hand-counted numbers.
        ASSERT_TRUE(xml.load_buffer(documento.constData(), size_t(documento.size()))) << c.nome;
        const QString crlf = TestoDxfCrLf(TestoNodo(xml.document_element().child("FileDXF")));

        ASSERT_EQ(ApriTesto(documento), EsitoApertura::Aperto) << c.nome;
        // Counted in QString units, not bytes: a character beyond the basic plane, such as the one
        // in the UTF-8 case, counts as 2.
        EXPECT_EQ(letto.disegno.caratteri, crlf.size()) << c.nome;
        EXPECT_EQ(letto.disegno.righe, crlf.count(QStringLiteral("\r\n"))) << c.nome;
        const Drawkel& pianta = PianoDi(documento_.Aperto(), Impostazioni(), Comandi()).Drawkel1;
        // Asserted first because the entity is then fetched by its number, counted from 1.
        ASSERT_EQ(pianta.Entities.Count(), 1) << c.nome;
        // The expected text is decoded from UTF-8. For the stray FF byte it is EF BF BD, the
        // replacement character.
        EXPECT_EQ(pianta.Entities.Item(1)->Text(), QString::fromUtf8(c.testo)) << c.nome;
        EXPECT_EQ(pianta.Entities.Item(1)->X0(), 1.5) << c.nome;
        // A length above zero marks a text read where it lies in the file; zero means that it came
        // from the document.
        EXPECT_EQ(letto.disegno.lunghezza > 0, c.nelFile) << c.nome;
    }
}

TEST_F(Lettura, DrawingSwitchesFollowTheDrawingText)
{
    // The switches start unchecked; a missing element or one that holds no
    // boolean leaves its switch as it was.
    ASSERT_EQ(ApriTesto(TestoProgetto("<FileDXF>  0\r\nEOF\r\n</FileDXF><ShowGrid>True</ShowGrid>"
                                 "<ShowAxes>1</ShowAxes><ShowLimits>forse</ShowLimits>")),
              EsitoApertura::Aperto);
    EXPECT_TRUE(letto.disegno.presente);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowGrid")).Spuntata());
    // "1" counts as true just like "True".
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowAxes")).Spuntata());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuShowBasePoint")).Spuntata());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuShowLimits")).Spuntata());

    // Blanks and line ends only: no drawing, and the switches are not read:
    // they stay as the last project left them (a new project keeps them).
    for (const char* blank : {"\r\n  \r\n", "&#13;\n  &#13;\n\t", "  "}) {
        // The switches are set against the file: the grid is still checked from the first opening
        // while the file says False, and the axes are unchecked while it says True. Reading either
        // would show.
        Comandi().Voce(QStringLiteral("mnuShowAxes")).ImpostaSpuntata(false);
        ASSERT_EQ(ApriTesto(TestoProgetto(QByteArray("<FileDXF>") + blank + "</FileDXF><ShowGrid>False</ShowGrid>"
                                          "<ShowAxes>True</ShowAxes>")),
                  EsitoApertura::Aperto);
        EXPECT_FALSE(letto.disegno.presente) << blank;
        EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowGrid")).Spuntata()) << blank;
        EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuShowAxes")).Spuntata()) << blank;
    }
}

// A handle becomes part of a file name, so it must be 1 to 16 hexadecimal digits; 16 pass and 17
// do not. Separators, dots and blanks are refused too, which keeps the path inside the temporary
// folder. A refused handle gives an empty path.
TEST_F(Lettura, RasterFilesOnlyForHexadecimalHandlesInTheTemporaryFolder)
{
    struct Caso {
        const char* handle;
        bool valido;
    };
    const Caso casi[] = {{"2F", true},     {"0", true},      {"abcdef0123456789", true}, {"", false},
                         {"2G", false},    {"../x", false},  {"/etc/passwd", false},     {"2F.bmp", false},
                         {"1 2", false},   {"abcdef01234567890", false}};
    for (const Caso& c : casi) {
        const QString percorso = FileImmagineRaster(QString::fromLatin1(c.handle));
        EXPECT_EQ(!percorso.isEmpty(), c.valido) << c.handle;
        if (c.valido) {
            EXPECT_EQ(QFileInfo(percorso).absolutePath(), QFileInfo(Stato().CartellaTemporanea).absoluteFilePath());
        }
    }

    const QString esterno = QFileInfo(Stato().CartellaTemporanea).absolutePath() + QStringLiteral("/x.bmp");
    // A file left by an earlier run would otherwise fail the check that the opening writes none
    // there.
    QFile::remove(esterno);
    const QByteArray altro =
        "Qk1GAAAAAAAAADYAAAAoAAAAAgAAAAIAAAABABgAAAAAABAAAAATCwAAEwsAAAAAAAAAAAAA/wAA/wAAAAD/AAD/AAAAAA==";
    // A null handle leaves out the Handle element altogether, which is how the case of an item
    // without one is made.
    const auto voce = [](const QByteArray& handle, const QByteArray& base64) {
        return "<ImmagineDXF>" + (handle.isNull() ? QByteArray() : "<Handle>" + handle + "</Handle>")
            + Immagine("ImmagineDXF", base64) + "</ImmagineDXF>";
    };
    // Six items: two with no usable handle, then A1 twice with different pictures and B2 twice,
    // the second time empty.
    const QByteArray corpo = "<ImmaginiDXF>" + voce("../x", Bmp2x2) + voce(QByteArray(), Bmp2x2) + voce("A1", Bmp2x2)
        + voce("A1", altro) + voce("B2", Bmp2x2) + voce("B2", "") + "</ImmaginiDXF>";
    ASSERT_EQ(ApriTesto(TestoProgetto(corpo)), EsitoApertura::Aperto);
    EXPECT_FALSE(QFile::exists(esterno));
    EXPECT_TRUE(Avviso(QStringLiteral("handle '../x' non valido")));
    // A missing handle is reported as an empty one.
    EXPECT_TRUE(Avviso(QStringLiteral("handle '' non valido")));
    // One entry for each handle, not for each item: four valid items share two handles.
    ASSERT_EQ(letto.disegno.immagini.size(), 2u);
    QFile a1(FileImmagineRaster(QStringLiteral("A1")));
    ASSERT_TRUE(a1.open(QIODevice::ReadOnly));
    EXPECT_EQ(a1.readAll(), QByteArray::fromBase64(altro)); // the later item's bytes
    QFile b2(FileImmagineRaster(QStringLiteral("B2")));
    ASSERT_TRUE(b2.open(QIODevice::ReadOnly));
    EXPECT_EQ(b2.readAll(), QByteArray::fromBase64(Bmp2x2)); // an empty item writes nothing
    // Raster files are written even without a drawing text.
    EXPECT_FALSE(letto.disegno.presente);
}

TEST_F(Lettura, ListsThatTheFileLacksAreEmptied)
{
    ASSERT_EQ(ApriTesto(TestoProgetto("")), EsitoApertura::Aperto);
    // Unused records come in two forms: a blank zone says N and carries default values, such as
    // 0.5 air changes, while the emptied lists hold a NUL character. A test for N alone would take
    // an emptied record for one in use; InUso is false for both.
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].in_uso, QStringLiteral("N")); // blank zone
    EXPECT_EQ(documento_.Aperto().ZoneTermiche[1].numero_ricambi_aria, 0.5f);
    EXPECT_EQ(documento_.Aperto().ZoneATemperaturaCostante[1].in_uso, TestoNul(1)); // emptied
    EXPECT_EQ(documento_.Aperto().elementi_rete[1].in_uso, TestoNul(1));
    EXPECT_EQ(documento_.Aperto().StruttureEdilizieTipo[1].in_uso, TestoNul(1));
    EXPECT_EQ(documento_.Aperto().Locali[1].in_uso, TestoNul(1));
    EXPECT_EQ(documento_.Aperto().DatiGenerali.ambito, 5);
    EXPECT_EQ(documento_.Aperto().VersioneFileProgetto, 6.19f);
}

} // namespace CALDAVIA_ID_SORGENTE
