// Reading DXF files: the drawings that ezdxf writes for every version, set
// against what ezdxf reads back from them; line ends, code pages, damaged and
// hostile input, and the readers of another file's blocks and entities.
#include "percorsi_prova.h"
#include "dati_dxf.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfLetturaTesto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <malloc.h>
#include <limits>
#include <map>
#include <memory>
#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// A drawing whose events are recorded.
struct Disegno {
    Drawkel d;
    // Events are kept in the order they were raised. Tests rely on it: a complete read closes with
    // code 0, so they look at the last entry, while ha() searches the whole list for a code.
    std::vector<std::pair<int, QString>> errori;
    Disegno()
    {
        // The handler holds the address of this object. A Disegno copied or moved elsewhere would
        // go on writing into the old object's list, so the helpers below hand it out by
        // unique_ptr, which leaves it at one address. The text is copied into the list because it
        // arrives by reference.
        d.Error = [this](int16_t& code, QString& text) { errori.emplace_back(code, text); };
    }
    bool ha(int code) const
    {
        for (const auto& e : errori)
            if (e.first == code)
                return true;
        return false;
    }
};

// A refused file is recorded as a test failure with its error text, but the drawing is returned
// all the same. Callers get a valid pointer without a null check, and their own checks then fail
// on the contents.
std::unique_ptr<Disegno> Leggi(const QString& file)
{
    auto disegno = std::make_unique<Disegno>();
    const DxfEsito esito = ReadDXF(disegno->d, File(file));
    EXPECT_TRUE(esito.ok) << file.toStdString() << ": " << esito.ErrorString.toStdString();
    return disegno;
}

// Unlike Leggi, this makes no demand on the outcome, because many callers feed it text that must
// be refused. A caller that passes no esito loses the result and has to notice a refusal through
// the contents of the drawing.
std::unique_ptr<Disegno> LeggiTesto(const QByteArray& dxf, DxfEsito* esito = nullptr)
{
    auto disegno = std::make_unique<Disegno>();
    const DxfEsito e = ReadDXFBytes(disegno->d, dxf);
    if (esito)
        *esito = e;
    return disegno;
}

// A DXF text from its group pairs, one "code|value" a line.
QByteArray Dxf(std::initializer_list<const char*> pairs)
{
    QByteArray out;
    for (const char* p : pairs) {
        const QByteArray pair(p);
        // The split is at the first bar, so a value may hold further bars, while a pair without
        // one does not fit this helper. Spaces are kept on both sides: " 8|walls" gives the code
        // line " 8", and "3|SECTION " keeps its trailing space. "0|" gives an empty value line.
        const qsizetype bar = pair.indexOf('|');
        out += pair.left(bar) + "\r\n" + pair.mid(bar + 1) + "\r\n";
    }
    return out;
}

QByteArray ConEntita(const QByteArray& entities)
{
    // The text has no header, hence no $ACADVER and no code page, and no tables. Tests that need
    // those put their own sections in front of the result, since sections are simply joined one
    // after the other.
    return Dxf({"0|SECTION", "2|ENTITIES"}) + entities + Dxf({"0|ENDSEC", "0|EOF"});
}

// ---- Comparing the model with what ezdxf reports ------------------------------------------------------

// A field of the entity by the model's name; `single` when the model holds it
// at 32-bit precision.
bool Campo(const DrawkelEntity& e, const QString& name, double& value, bool& single)
{
    single = false;
    // The table maps names to getters that return double and is built once, at the first call. g70
    // and g71 are handled apart below because their getters do not have that type.
    static const std::map<QString, double (DrawkelEntity::*)() const> doubles = {
        {"X0", &DrawkelEntity::X0},   {"Y0", &DrawkelEntity::Y0},   {"Z0", &DrawkelEntity::Z0},
        {"X1", &DrawkelEntity::X1},   {"Y1", &DrawkelEntity::Y1},   {"Z1", &DrawkelEntity::Z1},
        {"X2", &DrawkelEntity::X2},   {"Y2", &DrawkelEntity::Y2},   {"Z2", &DrawkelEntity::Z2},
        {"g40", &DrawkelEntity::g40}, {"g41", &DrawkelEntity::g41}, {"g42", &DrawkelEntity::g42},
        {"g43", &DrawkelEntity::g43}, {"g50", &DrawkelEntity::g50}, {"g51", &DrawkelEntity::g51},
        {"Thickness", &DrawkelEntity::Thickness},
    };
    if (auto it = doubles.find(name); it != doubles.end()) {
        value = (e.*(it->second))();
        // Thickness is the one field of the table held at 32 bits. The caller then rounds the
        // expected number to float before comparing; against the double, a value such as 0.1 would
        // differ by about 1e-9 and could fail.
        single = name == QLatin1String("Thickness");
        return true;
    }
    if (name == QLatin1String("g70"))
        value = e.g70();
    else if (name == QLatin1String("g71"))
        value = e.g71();
    else
        return false;
    // Reaching this point means the name was known. An unknown name returns false above, and the
    // caller's assertion turns that into a failure, so a field reported by ezdxf cannot be passed
    // over in silence.
    return true;
}

// The fields checked are those present in the expected JSON, so each kind of entity is compared by
// what ezdxf reports for it. An ASSERT in here leaves this function alone: the caller goes on to
// the next entity. It also requires the function to return void.
void ConfrontaEntita(const DrawkelEntity& e, const QJsonObject& atteso, const std::string& dove)
{
    EXPECT_EQ(e.EntityType(), atteso["type"].toString()) << dove;
    EXPECT_EQ(e.LayerName(), atteso["layer"].toString()) << dove;
    // An entity without a colour in the file holds -1 in the model. The JSON leaves the key out in
    // that case, and reading it with toInt() would give 0, which is a colour value of its own.
    EXPECT_EQ(e.Color(), atteso.contains("color") ? atteso["color"].toInt() : -1) << dove;
    EXPECT_EQ(e.Space(), atteso["space"].toInt()) << dove;
    const QJsonObject campi = atteso["fields"].toObject();
    for (auto it = campi.begin(); it != campi.end(); ++it) {
        const QString& nome = it.key();
        const std::string qui = dove + " " + nome.toStdString();
        if (nome == QLatin1String("Text")) {
            EXPECT_EQ(e.Text(), it->toString()) << qui;
        } else if (nome == QLatin1String("MText")) {
            // A long MTEXT is split in the file: the pieces of group 3 are gathered in
            // AdditionalText and the piece of group 1 in Text. The whole note is the two joined in
            // this order.
            EXPECT_EQ(e.AdditionalText() + e.Text(), it->toString()) << qui;
        } else if (nome == QLatin1String("BlockName")) {
            EXPECT_EQ(e.BlockName(), it->toString()) << qui;
        } else if (nome == QLatin1String("TagString")) {
            EXPECT_EQ(e.TagString(), it->toString()) << qui;
        } else if (nome == QLatin1String("PromptString")) {
            EXPECT_EQ(e.PromptString(), it->toString()) << qui;
        } else if (nome == QLatin1String("g340")) {
            EXPECT_EQ(e.g340(), it->toString()) << qui;
        } else if (nome == QLatin1String("vertices")) {
            const QJsonArray vertici = it->toArray();
            // This has to be an assertion and not an expectation, because the loop below takes as
            // many vertices as the JSON lists and would ask the model for one past its end.
            ASSERT_EQ(e.Vertexes().Count(), vertici.size()) << qui;
            for (int i = 0; i < vertici.size(); ++i) {
                const QJsonArray v = vertici[i].toArray();
                // The model's lists count from 1 and the JSON arrays from 0, hence i + 1 here.
                const DrawkelVertex& m = *e.Vertexes().Item(i + 1);
                const std::string vq = qui + " " + std::to_string(i + 1);
                EXPECT_NEAR(m.X0(), v[0].toDouble(), 1e-9) << vq;
                EXPECT_NEAR(m.Y0(), v[1].toDouble(), 1e-9) << vq;
                EXPECT_NEAR(m.Z0(), v[2].toDouble(), 1e-9) << vq;
                // A width the file does not give is -999999 on a POLYLINE vertex.
                EXPECT_EQ(m.g40(), v[3].isNull() ? -999999.0f : float(v[3].toDouble())) << vq;
                // Widths and bulge are held as floats, so the expected value is rounded the same
                // way and then compared exactly. Coordinates are doubles and get a tolerance of
                // 1e-9 instead.
                EXPECT_EQ(m.g41(), v[4].isNull() ? -999999.0f : float(v[4].toDouble())) << vq;
                EXPECT_EQ(m.g42(), float(v[5].toDouble())) << vq;
            }
        } else {
            double valore = 0;
            bool single = false;
            ASSERT_TRUE(Campo(e, nome, valore, single)) << qui;
            if (single) {
                EXPECT_EQ(float(valore), float(it->toDouble())) << qui;
            }
            else {
                EXPECT_NEAR(valore, it->toDouble(), 1e-9) << qui;
            }
        }
    }
}

// This repeats the reader's renaming so that names from ezdxf can be looked up in the model.
// "$Model_Space" becomes "*MODEL_SPACE" and "$PAPER_SPACE" becomes "*PAPER_SPACE", while "$MODE",
// with five characters, keeps its dollar sign.
QString NomeBlocco(QString name)
{
    name = name.toUpper();
    if (name.size() > 5 && name.startsWith(QLatin1Char('$')) &&
        (name.mid(1, 5) == QLatin1String("PAPER") || name.mid(1, 5) == QLatin1String("MODEL")))
        name[0] = QLatin1Char('*');
    return name;
}

void ConfrontaDisegno(const Drawkel& d, const QJsonObject& atteso, const std::string& file)
{
    // Entities by type.
    std::map<QString, int> conteggi;
    for (const auto& e : d.Entities)
        ++conteggi[e->EntityType()];
    std::map<QString, int> attesi;
    const QJsonObject counts = atteso["counts"].toObject();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        attesi[it.key()] = it->toInt();
    // Comparing the two maps whole catches both directions: a type the reader lost and a type it
    // made up, such as a SEQEND stored as an entity, give a difference.
    EXPECT_EQ(conteggi, attesi) << file;

    // Layers, line types and styles.
    const QJsonArray layers = atteso["layers"].toArray();
    EXPECT_EQ(d.Layers.Count(), layers.size()) << file;
    for (const auto& l : layers) {
        const QJsonObject o = l.toObject();
        const auto layer = d.Layers.Find(o["name"].toString());
        ASSERT_TRUE(layer) << file << " " << o["name"].toString().toStdString();
        EXPECT_EQ(layer->LayerName(), o["name"].toString()) << file;
        EXPECT_EQ(layer->Color(), o["color"].toInt()) << file << " " << o["name"].toString().toStdString();
        // The sign of the colour carries the on/off state: a layer of colour -5 is switched off.
        // That is why the colour is compared with its sign and the state is derived from it here.
        EXPECT_EQ(layer->LayerOn(), o["color"].toInt() >= 0) << file;
        EXPECT_EQ(layer->Frozen(), o["frozen"].toBool()) << file;
        EXPECT_EQ(layer->LineType(), o["linetype"].toString()) << file;
    }
    for (const auto& lt : atteso["linetypes"].toArray())
        EXPECT_TRUE(d.LineTypeExists(lt.toString())) << file << " " << lt.toString().toStdString();
    // Every named text style, with its name as written.
    const QJsonArray stili = atteso["styles"].toArray();
    EXPECT_EQ(d.Styles.Count(), stili.size()) << file;
    for (const auto& st : stili)
        EXPECT_TRUE(d.StyleNameExists(st.toString())) << file << " " << st.toString().toStdString();

    // Blocks, apart from the model and paper space.
    const QJsonArray blocks = atteso["blocks"].toArray();
    int propri = 0;
    // The model space and the paper spaces are blocks in the model but are not in the expected
    // list, so they are left out of the count. Paper spaces are matched by prefix, because a
    // drawing can have several with a number after the name.
    for (const auto& b : d.Blocks)
        if (b->BlockName() != QLatin1String("*MODEL_SPACE") && !b->BlockName().startsWith(QLatin1String("*PAPER_SPACE")))
            ++propri;
    EXPECT_EQ(propri, blocks.size()) << file;
    for (const auto& b : blocks) {
        const QJsonObject o = b.toObject();
        const QString nome = NomeBlocco(o["name"].toString());
        const auto block = d.Blocks.Find(nome);
        ASSERT_TRUE(block) << file << " " << nome.toStdString();
        // A block must have its block record too. Both are looked up by the renamed, upper-case
        // name, not by the name as ezdxf gives it.
        EXPECT_TRUE(d.BlockRecordExists(nome)) << file << " " << nome.toStdString();
        EXPECT_EQ(block->Entities.Count(), o["count"].toInt()) << file << " " << nome.toStdString();
        const QJsonArray base = o["base"].toArray();
        EXPECT_NEAR(block->X0(), base[0].toDouble(), 1e-9) << file;
        EXPECT_NEAR(block->Y0(), base[1].toDouble(), 1e-9) << file;
        EXPECT_NEAR(block->Z0(), base[2].toDouble(), 1e-9) << file;
    }

    // Image definitions.
    for (const auto& ob : atteso["objects"].toArray()) {
        const QJsonObject o = ob.toObject();
        bool trovato = false;
        // Objects are matched by handle, since their order is not checked. The flag is needed
        // because a handle that is missing would otherwise skip both comparisons and pass.
        for (const auto& obj : d.Objects)
            if (obj->Handle() == o["handle"].toString()) {
                trovato = true;
                EXPECT_EQ(obj->ObjectType(), o["type"].toString()) << file;
                EXPECT_EQ(obj->g1(), o["g1"].toString()) << file;
            }
        EXPECT_TRUE(trovato) << file << " " << o["handle"].toString().toStdString();
    }

    // Every entity, by its handle.
    std::map<QString, const DrawkelEntity*> perHandle;
    // The index lets entities be compared without relying on their order. Entities with an empty
    // handle would share one entry, but the type counts checked first still include them.
    for (const auto& e : d.Entities)
        perHandle[e->Handle()] = e.get();
    for (const auto& en : atteso["entities"].toArray()) {
        const QJsonObject o = en.toObject();
        const QString handle = o["handle"].toString();
        const auto it = perHandle.find(handle);
        // The assertion stops before the iterator is dereferenced when the handle is missing. The
        // message holds the file and the handle, which is enough to find the entity in the
        // drawing.
        ASSERT_NE(it, perHandle.end()) << file << " " << handle.toStdString();
        ConfrontaEntita(*it->second, o, file + " " + handle.toStdString());
    }

    // The header.
    EXPECT_EQ(d.ACADVersion, atteso["acadver"].toString()) << file;
    const QJsonArray extmin = atteso["extmin"].toArray();
    // These are compared exactly, without a tolerance: the number is parsed from decimal text on
    // both sides, and the same text must give the same double.
    EXPECT_EQ(d.EXTMINx, extmin[0].toDouble()) << file;
    EXPECT_EQ(d.EXTMINy, extmin[1].toDouble()) << file;
    EXPECT_EQ(d.EXTMINz, extmin[2].toDouble()) << file;
}

// ---- Every version ezdxf writes ---------------------------------------------------------------------

class DxfVersioni : public testing::TestWithParam<const char*> {};

TEST_P(DxfVersioni, ReadsWhatEzdxfReports)
{
    // One parameter names both sides of the test: the drawing is the name with ".dxf", and Atteso
    // takes the bare name for the expected values.
    const QString nome = QString::fromLatin1(GetParam());
    auto disegno = Leggi(nome + QStringLiteral(".dxf"));
    ConfrontaDisegno(disegno->d, Atteso(nome), GetParam());
    // Status 1 is what a complete read leaves behind. Reading another file's blocks into a drawing
    // gives 2 instead, so this also shows that the read counts as a fresh load and not as a
    // change.
    EXPECT_EQ(disegno->d.FileStatus(), 1);
    EXPECT_FALSE(disegno->ha(999));
    ASSERT_FALSE(disegno->errori.empty());
    EXPECT_EQ(disegno->errori.back().first, 0); // "Ok"
}

// The parameter becomes the last part of the test's name. GoogleTest accepts letters, digits and
// underscores there, so a new file name with a dot or a hyphen would need to be converted in the
// lambda.
INSTANTIATE_TEST_SUITE_P(Ezdxf, DxfVersioni,
                         testing::Values("R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018", "R2000_1250",
                                         "R2000_1251"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(DxfLettura, VersionsSteerTheModel)
{
    struct Case {
        const char* file;
        int16_t version;
    };
    // The model knows four of these versions: the files from R2010 on are read as 2007. A rule
    // that depends on the version therefore cannot tell R2018 from R2007 by DrawingVersion.
    const Case cases[] = {{"R12.dxf", 12},     {"R2000.dxf", 2000}, {"R2004.dxf", 2004}, {"R2007.dxf", 2007},
                          {"R2010.dxf", 2007}, {"R2013.dxf", 2007}, {"R2018.dxf", 2007}};
    for (const Case& c : cases) {
        auto disegno = Leggi(QString::fromLatin1(c.file));
        EXPECT_EQ(disegno->d.DrawingVersion, c.version) << c.file;
    }
    // The R12 SEQEND handle stays with its record; from R14 on it is the polyline's.
    auto r12 = Leggi(QStringLiteral("R12.dxf"));
    auto r2000 = Leggi(QStringLiteral("R2000.dxf"));
    for (const auto& e : r12->d.Entities)
        if (e->EntityType() == QLatin1String("POLYLINE")) {
            EXPECT_TRUE(e->SeqEndHandle().isEmpty());
        }
    for (const auto& e : r2000->d.Entities)
        if (e->EntityType() == QLatin1String("POLYLINE")) {
            EXPECT_FALSE(e->SeqEndHandle().isEmpty());
        }
}

TEST(DxfLettura, LineEndsOfEveryKind)
{
    const QJsonObject atteso = Atteso(QStringLiteral("R2000"));
    // The three files are held against the same expected values as R2000.dxf, so line ends may not
    // change a count, a text or a coordinate. The lone CR is the case a reader that splits at LF
    // would take for one long line.
    for (const char* file : {"R2000_lf.dxf", "R2000_crlf.dxf", "R2000_cr.dxf"}) {
        auto disegno = Leggi(QString::fromLatin1(file));
        ConfrontaDisegno(disegno->d, atteso, file);
    }
}

TEST(DxfLettura, TheEmbeddedDrawingAndItsNorthLine)
{
    for (const char* nome : {"R2000", "R2007"}) {
        // A project file hands the drawing over as text already decoded.
        QFile f(File(QString::fromLatin1(nome) + QStringLiteral(".dxf")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The caller has to pick the encoding here, since ReadDXFText takes text that is already
        // decoded. R2000 is in its code page, Windows-1252, and R2007 is in UTF-8. The expected
        // values are those of the file read from disk, so both ways in must agree.
        const QString testo = DxfDecodifica(bytes.toStdString(), QLatin1String(nome) == QLatin1String("R2000")
                                                                     ? DxfCodifica::Windows1252
                                                                     : DxfCodifica::Utf8);
        Disegno disegno;
        ASSERT_TRUE(ReadDXFText(disegno.d, testo).ok);
        ConfrontaDisegno(disegno.d, Atteso(QString::fromLatin1(nome)), nome);

        // The outputs start at -1, which is none of the expected values, so a coordinate left
        // unset is noticed. The same holds below, where they start at 1 and must come back as 0.
        double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
        ASSERT_TRUE(LineaNord(disegno.d, x1, y1, x2, y2));
        EXPECT_EQ(x1, 10);
        EXPECT_EQ(y1, 0);
        EXPECT_EQ(x2, 10);
        EXPECT_EQ(y2, 25); // the first of the two lines on NORD
    }
    Disegno vuoto;
    double x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    EXPECT_FALSE(LineaNord(vuoto.d, x1, y1, x2, y2));
    // When there is no north line the four outputs are set to 0 besides the false result, so a
    // caller that ignores the result gets a line of no length and not leftover numbers.
    EXPECT_EQ(x1 + y1 + x2 + y2, 0);
}

TEST(DxfLettura, ImagePathsAreResolvedBesideTheDrawing)
{
    const QString dxf = File(QStringLiteral("R2000.dxf"));
    const QString png = QFileInfo(File(QStringLiteral("pianta.png"))).absoluteFilePath();
    EXPECT_EQ(DxfPercorsoImmagine(dxf, QStringLiteral("pianta.png")), png);
    // The folder of a Windows path does not exist here, so the name after the last backslash is
    // looked up beside the drawing. The backslashes have to be split by the routine itself, as
    // they are ordinary characters in a path on Linux.
    EXPECT_EQ(DxfPercorsoImmagine(dxf, QStringLiteral("C:\\Progetti\\pianta.png")), png);
    EXPECT_EQ(DxfPercorsoImmagine(dxf, png), png);
    // A path that leads to no usable picture gives an empty string, whatever the reason: missing,
    // the wrong kind, no name at all, or a folder.
    EXPECT_EQ(DxfPercorsoImmagine(dxf, QStringLiteral("manca.png")), QString());
    EXPECT_EQ(DxfPercorsoImmagine(dxf, QStringLiteral("R2000.json")), QString()); // not a picture
    EXPECT_EQ(DxfPercorsoImmagine(dxf, QStringLiteral("")), QString());
    EXPECT_EQ(DxfPercorsoImmagine(dxf, QStringLiteral("bad")), QString()); // a folder
}

// ---- The mends -------------------------------------------------------------------------------------------

TEST(DxfLettura, OnlyAGroupZeroIsStructure)
{
    // Texts reading ENDSEC, EOF, SECTION and ENDBLK are texts.
    auto disegno = LeggiTesto(ConEntita(Dxf({"0|TEXT", "8|0", "1|ENDSEC", "0|TEXT", "8|0", "1|EOF", "0|MTEXT",
                                             "8|0", "3|SECTION ", "1|ENDBLK", "0|LINE", "8|0", "11|5"})));
    const Drawkel& d = disegno->d;
    // The count shows that the texts did not end the section early: had "ENDSEC" in group 1 been
    // taken as structure, the reader would have stopped at the first entity. The LINE at the end,
    // with its X of 5, is the proof that reading went on.
    ASSERT_EQ(d.Entities.Count(), 4);
    EXPECT_EQ(d.Entities(1)->Text(), QStringLiteral("ENDSEC"));
    EXPECT_EQ(d.Entities(2)->Text(), QStringLiteral("EOF"));
    EXPECT_EQ(d.Entities(3)->AdditionalText() + d.Entities(3)->Text(), QStringLiteral("SECTION ENDBLK"));
    EXPECT_EQ(d.Entities(4)->X1(), 5);
}

TEST(DxfLettura, HeaderPointsAreReadByGroupCode)
{
    // $INSBASE gives two groups and $EXTMIN gives its groups in the order 20, 10, 30. A reader
    // that takes three pairs by position would swallow the name $EXTMIN as a z value and swap x
    // and y of the next point.
    const QByteArray dxf = Dxf({"0|SECTION", "2|HEADER", "9|$ACADVER", "1|AC1015", "9|$INSBASE", "10|1.5",
                                "20|2.5", "9|$EXTMIN", "20|-3", "10|-4", "30|-5", "9|$EXTMAX", "10|7", "20|8",
                                "30|9", "9|$USERI1", "70|40000", "9|$CLAYER", "8|Muri", "0|ENDSEC"}) +
                           ConEntita(Dxf({"0|LINE", "8|0", "10|1", "11|2"}));
    DxfEsito esito;
    auto disegno = LeggiTesto(dxf, &esito);
    const Drawkel& d = disegno->d;
    ASSERT_TRUE(esito.ok);
    EXPECT_EQ(d.INSBASEx, 1.5);
    EXPECT_EQ(d.INSBASEy, 2.5);
    EXPECT_EQ(d.INSBASEz, 0); // no group 30: z stays
    EXPECT_EQ(d.EXTMINx, -4);
    EXPECT_EQ(d.EXTMINy, -3);
    EXPECT_EQ(d.EXTMINz, -5);
    EXPECT_EQ(d.EXTMAXz, 9); // the variable after a two-group point is read
    // The header's extents also become the drawing's window, and $INSBASE becomes the base of the
    // view transform. The LINE, from 1 to 2, does not change the window, because the header gave
    // one.
    EXPECT_EQ(d.MinX, -4);
    EXPECT_EQ(d.MaxY, 8);
    EXPECT_EQ(d.ViewTransform.BaseX, 1.5);
    // A number that does not fit is clamped and reported; the read goes on.
    EXPECT_EQ(d.USERI1, 32767);
    EXPECT_TRUE(disegno->ha(6));
    // The current layer keeps its name as written, whereas layer names from the tables and the
    // entities are turned to upper case. Whoever compares the two has to allow for that.
    EXPECT_EQ(d.CurrentLayer, QStringLiteral("Muri"));
}

// The old view variables, which no variable of the model carries, stay with
// the drawing whose file gave them: another drawing read after it has its own.
TEST(DxfLettura, OldViewVariablesBelongToTheDrawingRead)
{
    const QByteArray conVista = Dxf({"0|SECTION", "2|HEADER", "9|$ACADVER", "1|AC1006", "9|$VIEWCTR", "10|12.5",
                                     "20|-3", "9|$VIEWSIZE", "40|40", "9|$SNAPMODE", "70|1", "0|ENDSEC"}) +
                                ConEntita(Dxf({"0|LINE", "8|0", "10|1", "11|2"}));
    DxfEsito esito;
    auto primo = LeggiTesto(conVista, &esito);
    ASSERT_TRUE(esito.ok);
    const DxfHeaderViewSettings& v = primo->d.HeaderViewSettings;
    // Exact comparison is sound for these floats because 12.5, -3 and 40 have an exact binary
    // form.
    EXPECT_EQ(v.VIEWCTRx, 12.5f);
    EXPECT_EQ(v.VIEWCTRy, -3.0f);
    EXPECT_EQ(v.VIEWSIZE, 40.0f);
    EXPECT_EQ(v.SNAPMODE, 1);
    auto secondo = LeggiTesto(ConEntita(Dxf({"0|LINE", "8|0", "10|1", "11|2"})), &esito);
    ASSERT_TRUE(esito.ok);
    EXPECT_EQ(secondo->d.HeaderViewSettings.VIEWCTRx, 0);
    EXPECT_EQ(secondo->d.HeaderViewSettings.SNAPMODE, 0);
    // The first drawing is looked at again after the second read: if the settings were shared
    // between drawings, the second read would have cleared this value to 0.
    EXPECT_EQ(primo->d.HeaderViewSettings.VIEWCTRx, 12.5f);
}

TEST(DxfLettura, VersionCodesAndCodePages)
{
    struct Case {
        const char* acadver;
        const char* codepage;
        QByteArray text;
        int16_t version;
        QString decoded;
    };
    // Up to AC1018 the code page decides, so the byte e8 is a different letter under 1250, 1251
    // and 1252. From AC1021 on the bytes are UTF-8 whatever the code page says: c3 a0 is one
    // letter there, where Windows-1252 would give two characters. An unknown code such as AC9999
    // is treated like the latest.
    const Case cases[] = {
        {"AC1009", "ANSI_1252", "Citt\xe0 \x80", 12, QString::fromUtf8("Città €")},
        {"AC1015", "ANSI_1251", "\xcf\xf0\xe8", 2000, QString::fromUtf8("При")},
        {"AC1018", "ANSI_1250", "\x8a\xe8", 2004, QString::fromUtf8("Šč")},
        {"AC1015", "", "\xe8", 2000, QString::fromUtf8("è")}, // Windows-1252 by default
        {"AC1021", "ANSI_1252", "Citt\xc3\xa0", 2007, QString::fromUtf8("Città")},
        {"AC1032", "ANSI_1252", "\xe2\x82\xac", 2007, QString::fromUtf8("€")}, // a later release
        {"AC9999", "ANSI_1252", "\xc3\xa8", 2007, QString::fromUtf8("è")},
    };
    for (const Case& c : cases) {
        QByteArray dxf = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\n" + QByteArray(c.acadver) +
                         "\r\n9\r\n$DWGCODEPAGE\r\n3\r\n" + QByteArray(c.codepage) +
                         "\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n"
                         "0\r\nLAYER\r\n2\r\n0\r\n62\r\n7\r\n0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n8\r\n0\r\n1\r\n" + c.text +
                         "\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
        auto disegno = LeggiTesto(dxf);
        // This is asserted because the next line takes entity 1. A wrong decoding changes the text
        // but must not change how the lines are split into groups.
        ASSERT_EQ(disegno->d.Entities.Count(), 1) << c.acadver;
        EXPECT_EQ(disegno->d.Entities(1)->Text(), c.decoded) << c.acadver << " " << c.codepage;
        EXPECT_EQ(disegno->d.DrawingVersion, c.version) << c.acadver;
    }
}

TEST(DxfLettura, CountsFromTheFileAreBounded)
{
    // A count of two thousand million vertices sizes nothing: the vertices are
    // those the file gives; group 90 of another type sizes no list.
    auto disegno = LeggiTesto(ConEntita(Dxf({
        "0|HATCH", "8|0", "90|2000000000", "10|9", "20|9",                                    //
        "0|LWPOLYLINE", "8|0", "90|2000000000", "10|0", "20|0", "10|1", "20|0", "10|1", "20|1", //
        "0|LWPOLYLINE", "8|0", "90|2", "10|0", "20|0", "10|1", "20|0", "10|5", "20|5",         //
        "0|LWPOLYLINE", "8|0", "10|0", "20|0", "10|3", "20|4",                                 //
        "0|INSERT", "8|0", "2|A", "70|30000", "71|30000",                                      //
        "0|POLYLINE", "8|0", "70|16", "71|30000", "72|30000", "0|VERTEX", "10|0", "0|VERTEX", "10|1",
        "0|SEQEND"})));
    const Drawkel& d = disegno->d;
    ASSERT_EQ(d.Entities.Count(), 6);
    // In a HATCH the groups 10 and 20 make no vertices, so its list stays empty although both are
    // present.
    EXPECT_EQ(d.Entities(1)->Vertexes().Count(), 0);
    EXPECT_EQ(d.Entities(2)->Vertexes().Count(), 3);
    EXPECT_EQ(d.Entities(3)->Vertexes().Count(), 2); // the vertex past the count is dropped
    EXPECT_EQ(d.Entities(4)->Vertexes().Count(), 2); // without a count: what the file gives
    EXPECT_EQ(d.Entities(4)->Vertexes().Item(2)->Y0(), 4);
    // The rows and columns of an insert are capped at 1000 each. At 30000 by 30000, one small
    // record would ask for 900 million copies when the drawing is walked or drawn.
    EXPECT_EQ(d.Entities(5)->g70(), 1000);
    EXPECT_EQ(d.Entities(5)->g71(), 1000);
    EXPECT_EQ(d.Entities(6)->Vertexes().Count(), 2);
    // The mesh claims 30000 by 30000 but has two vertices, so both sizes are cut down to the
    // vertices really there. Code that steps through the mesh by g71 and g72 would otherwise index
    // far past the list.
    EXPECT_EQ(d.Entities(6)->g71(), 2);
    EXPECT_EQ(d.Entities(6)->g72(), 2);
}

TEST(DxfLettura, NumbersThatDoNotFitAreClampedAndReportedOnce)
{
    const QByteArray dxf = Dxf({"0|SECTION", "2|TABLES", "0|TABLE", "2|LAYER", "0|LAYER", "2|muri", "62|40000",
                                "70|0", "0|ENDTAB", "0|ENDSEC"}) +
                           ConEntita(Dxf({"0|LINE", "8|MURI", "62|99999999999", "280|40000", "90|1e30",
                                          // reals: past a single, past a double, a double kept
                                          "48|1e300", "230|-1e39", "10|1e999", "11|1e308", "0|LWPOLYLINE", "8|0",
                                          "10|0", "20|0", "40|1e300"}));
    auto disegno = LeggiTesto(dxf);
    const Drawkel& d = disegno->d;
    ASSERT_TRUE(d.Layers.Find(QStringLiteral("MURI")));
    // A layer's colour is held in 16 bits and an entity's in 32, so the same kind of group has two
    // limits: 40000 stops at 32767 here, and 99999999999 stops at INT32_MAX below.
    EXPECT_EQ(d.Layers(QStringLiteral("MURI"))->Color(), 32767);
    ASSERT_EQ(d.Entities.Count(), 2);
    EXPECT_EQ(d.Entities(1)->Color(), INT32_MAX);
    EXPECT_EQ(d.Entities(1)->g280(), 32767);
    EXPECT_EQ(d.Entities(1)->g90(), INT32_MAX);
    // Reals are clamped at the limit of the field that receives them. 1e300 fits a double but not
    // this float, and -1e39 is just past the float's limit of about 3.4e38 and keeps its sign.
    // 1e999 is past a double, while 1e308 still fits and stays as given.
    EXPECT_EQ(d.Entities(1)->LineTypeScale(), std::numeric_limits<float>::max());
    EXPECT_EQ(d.Entities(1)->ExtrusionZ(), -std::numeric_limits<float>::max());
    EXPECT_EQ(d.Entities(1)->X0(), std::numeric_limits<double>::max());
    EXPECT_EQ(d.Entities(1)->X1(), 1e308);
    ASSERT_EQ(d.Entities(2)->Vertexes().Count(), 1);
    EXPECT_EQ(d.Entities(2)->Vertexes().Item(1)->g40(), std::numeric_limits<float>::max());
    // Eight values were clamped in this one read, yet code 6 is raised once. A damaged file with
    // thousands of such numbers therefore gives the user a single message.
    int overflow = 0;
    for (const auto& e : disegno->errori)
        overflow += e.first == 6;
    EXPECT_EQ(overflow, 1);
}

TEST(DxfLettura, ADamagedFileLeavesThePlanAsItWas)
{
    Disegno disegno;
    ASSERT_TRUE(ReadDXF(disegno.d, File(QStringLiteral("R2000.dxf"))).ok);
    const int32_t entita = disegno.d.Entities.Count();
    const int32_t layers = disegno.d.Layers.Count();
    // Status 2 differs from the 1 that a successful read sets, so a refused read that touched the
    // status would show. Together with the counts and the file name it checks that the new
    // contents replace the old after the whole file has been accepted.
    disegno.d.SetFileStatus(2);
    struct Case {
        const char* file;
        int code;
    };
    // Three kinds of refusal: 999 where the content is no DXF drawing at all, 62 where a section
    // is not closed, and 53 where the file does not exist.
    const Case cases[] = {{"bad/empty.dxf", 999},          {"bad/garbage.dxf", 999},
                          {"bad/binary.dxf", 999},         {"bad/text_lines.dxf", 999},
                          {"bad/cut_after_tables.dxf", 62}, {"bad/cut_after_layer.dxf", 62},
                          {"bad/cut_after_blocks.dxf", 62}, {"bad/cut_10.dxf", 62},
                          {"manca.dxf", 53}};
    for (const Case& c : cases) {
        // The list is emptied for each file, since an event 999 from the case before would
        // otherwise satisfy or spoil the check below.
        disegno.errori.clear();
        const DxfEsito esito = ReadDXF(disegno.d, File(QString::fromLatin1(c.file)));
        EXPECT_FALSE(esito.ok) << c.file;
        EXPECT_EQ(esito.ErrorCode, c.code) << c.file;
        EXPECT_EQ(disegno.ha(999), c.code == 999) << c.file;
        EXPECT_EQ(disegno.d.Entities.Count(), entita) << c.file;
        EXPECT_EQ(disegno.d.Layers.Count(), layers) << c.file;
        EXPECT_EQ(disegno.d.FileStatus(), 2) << c.file;
        EXPECT_EQ(disegno.d.FileName, File(QStringLiteral("R2000.dxf"))) << c.file;
        // The flag has to be lowered on the refusal path as well, or the drawing would look as if
        // a read were still under way.
        EXPECT_FALSE(disegno.d.DXFReadInProgress);
    }
    // Without a name: "Specify file name", nothing else.
    Disegno senzaNome;
    // No file name is passed and the drawing has none of its own, so the read ends with code 1
    // before a file is opened.
    EXPECT_EQ(ReadDXF(senzaNome.d).ErrorCode, 1);
    EXPECT_TRUE(senzaNome.ha(1));
}

TEST(DxfLettura, AFileCutInsideAnySectionIsRefusedWithTheSectionsName)
{
    // Cut in the middle of an entity, of a POLYLINE's vertices, of the
    // tables, of the blocks and of the objects.
    struct Caso {
        const char* file;
        const char* sezione;
    };
    const Caso casi[] = {{"bad/cut_after_entities.dxf", "ENTITIES"}, {"bad/cut_after_polyline.dxf", "ENTITIES"},
                         {"bad/cut_after_vertex.dxf", "ENTITIES"},   {"bad/cut_66.dxf", "ENTITIES"},
                         {"bad/cut_after_objects.dxf", "OBJECTS"},   {"bad/cut_after_layer.dxf", "TABLES"},
                         {"bad/cut_after_blocks.dxf", "BLOCKS"},     {"bad/cut_10.dxf", "HEADER"}};
    for (const Caso& c : casi) {
        // Each case starts from a new drawing loaded with R12.dxf, so it does not depend on what
        // an earlier refusal left behind.
        Disegno disegno;
        ASSERT_TRUE(ReadDXF(disegno.d, File(QStringLiteral("R12.dxf"))).ok);
        const int32_t entita = disegno.d.Entities.Count();
        const DxfEsito esito = ReadDXF(disegno.d, File(QString::fromLatin1(c.file)));
        EXPECT_FALSE(esito.ok) << c.file;
        EXPECT_EQ(esito.ErrorCode, 62) << c.file;
        // The section's name travels in the result, and MessaggioLetturaDxf builds the user's
        // sentence from it. A wrong name here would send the user to the wrong part of the file.
        EXPECT_EQ(esito.Sezione, QLatin1String(c.sezione)) << c.file;
        EXPECT_EQ(MessaggioLetturaDxf(esito, QStringLiteral("pianta.dxf")),
                  QStringLiteral("Attenzione! Il file DXF 'pianta.dxf' è incompleto: finisce all'interno della sezione ") +
                      QLatin1String(c.sezione) + QLatin1Char('.'))
            << c.file;
        // The drawing on show stays.
        EXPECT_EQ(disegno.d.Entities.Count(), entita) << c.file;
        EXPECT_EQ(disegno.d.FileName, File(QStringLiteral("R12.dxf"))) << c.file;
    }
    // The data ends right after a section begins; a header variable cut off.
    for (const QByteArray& dxf : {Dxf({"0|SECTION"}), Dxf({"0|SECTION", "2|HEADER", "9|$ACADVER"}),
                                  Dxf({"0|SECTION", "2|THUMBNAILIMAGE", "90|3"})}) {
        DxfEsito esito;
        LeggiTesto(dxf, &esito);
        EXPECT_EQ(esito.ErrorCode, 62) << dxf.toStdString();
    }

    // Every section closed: a success, with or without the final EOF.
    const QByteArray completo = Dxf({"0|SECTION", "2|ENTITIES", "0|LINE", "8|0", "11|1", "0|ENDSEC"});
    // The third text ends with a group code that has no value. As the section is already closed,
    // nothing of the drawing can be missing, and this is accepted, unlike the same loss inside a
    // section.
    for (const QByteArray& dxf : {completo, completo + Dxf({"0|EOF"}), completo + "  0\r\n"}) {
        DxfEsito esito;
        auto letto = LeggiTesto(dxf, &esito);
        EXPECT_TRUE(esito.ok) << dxf.toStdString();
        EXPECT_EQ(letto->d.Entities.Count(), 1);
    }
}

// Here the separate program is run, so its exit code and its two output streams are checked as a
// script would see them.
TEST(DxfLettura, AFileCutShortIsRefusedByTheDump)
{
    for (const char* file : {"bad/cut_after_entities.dxf", "bad/cut_after_polyline.dxf", "bad/cut_after_tables.dxf"}) {
        QProcess dump;
        dump.start(QStringLiteral(CALDAVIA_DUMP), {QStringLiteral("dxf"), File(QString::fromLatin1(file))});
        ASSERT_TRUE(dump.waitForFinished(60000));
        EXPECT_NE(dump.exitCode(), 0) << file;
        // Nothing may reach standard output on a refusal, or a program reading it would take half
        // a drawing for a result. The message goes to standard error.
        EXPECT_TRUE(dump.readAllStandardOutput().isEmpty()) << file;
        const QString errore = QString::fromLocal8Bit(dump.readAllStandardError());
        EXPECT_TRUE(errore.startsWith(QStringLiteral("Attenzione! Il file DXF '"))) << errore.toStdString();
        EXPECT_TRUE(errore.contains(QStringLiteral("è incompleto: finisce all'interno della sezione"))) << file;
    }
    // The complete file reads as before.
    QProcess dump;
    dump.start(QStringLiteral(CALDAVIA_DUMP), {QStringLiteral("dxf"), File(QStringLiteral("R2000.dxf"))});
    ASSERT_TRUE(dump.waitForFinished(60000));
    // The same command on an undamaged file guards against a program that simply refuses
    // everything, which the checks above would let through.
    EXPECT_EQ(dump.exitCode(), 0);
    EXPECT_FALSE(dump.readAllStandardOutput().isEmpty());
}

TEST(DxfLettura, BadInputNeverCrashesOrHangs)
{
    // Every damaged file ends with a refusal or a drawing read up to the damage.
    const QDir bad(File(QStringLiteral("bad")));
    for (const QString& name : bad.entryList(QDir::Files)) {
        // A new drawing for each file keeps one damaged read from hiding or causing the failure of
        // the next. Success is allowed as well, because some damage leaves the sections closed.
        Disegno disegno;
        const DxfEsito esito = ReadDXF(disegno.d, bad.filePath(name));
        if (!esito.ok) {
            // Just two codes are accepted: no drawing found, or a section cut short. The files
            // exist and have names, so codes 53 and 1 would point to a mistake in the reader.
            EXPECT_TRUE(esito.ErrorCode == 999 || esito.ErrorCode == 62) << name.toStdString();
        }
    }
    // Hand-made damage.
    const QByteArray casi[] = {
        // a block that inserts itself, with a degenerate window (the extents walk it)
        Dxf({"0|SECTION", "2|BLOCKS", "0|BLOCK", "2|A", "0|LINE", "8|0", "11|1", "21|1", "0|INSERT", "8|0", "2|A",
             "0|ENDBLK", "0|ENDSEC"}) +
            ConEntita(Dxf({"0|INSERT", "8|0", "2|A", "10|5"})),
        // two blocks inserting each other
        Dxf({"0|SECTION", "2|BLOCKS", "0|BLOCK", "2|A", "0|INSERT", "8|0", "2|B", "0|ENDBLK", "0|BLOCK", "2|B",
             "0|INSERT", "8|0", "2|A", "0|ENDBLK", "0|ENDSEC"}) +
            ConEntita(Dxf({"0|INSERT", "8|0", "2|A"})),
        // a POLYLINE whose vertices never end
        ConEntita(Dxf({"0|POLYLINE", "8|0", "0|VERTEX", "10|1", "0|VERTEX", "10|2"})),
        // a section without a name, an unknown section, a stray ENDBLK
        Dxf({"0|SECTION", "0|SECTION", "2|THUMBNAILIMAGE", "90|3", "310|ABCDEF", "0|ENDSEC"}) +
            ConEntita(Dxf({"0|ENDBLK", "8|0", "0|LINE", "8|0"})),
        // a group code past every table, a code with a fraction, a value missing at the end
        ConEntita(Dxf({"0|LINE", "99999999999|1", "8.5|X", "8|0"})) + "0\r\n",
        // a name group of every kind left empty
        Dxf({"0|SECTION", "2|TABLES", "0|TABLE", "2|LAYER", "0|LAYER", "0|LTYPE", "73|-5", "0|STYLE", "0|VPORT",
             "0|ENDTAB", "0|ENDSEC"}) +
            ConEntita(Dxf({"0|LINE", "8|", "0|", "0|INSERT", "8|0", "2|"})),
        // huge numbers everywhere
        Dxf({"0|SECTION", "2|HEADER", "9|$ACADVER", "1|AC1015", "9|$TDINDWG", "40|1e300", "9|$TDCREATE",
             "40|1e300", "9|$EXTMIN", "10|-1e308", "20|-1e308", "9|$EXTMAX", "10|1e308", "20|1e308", "0|ENDSEC"}) +
            ConEntita(Dxf({"0|ARC", "8|0", "10|1e308", "40|1e308", "50|1e300", "51|-1e300", "0|LINE", "8|0",
                           "10|1e999"})),
    };
    // The contents of the drawing are not checked here. The result looked for is that each call
    // returns: the blocks that insert themselves or each other would recurse without end if the
    // walk for the extents did not stop, and the numbers near 1e308 overflow when added.
    for (const QByteArray& dxf : casi) {
        DxfEsito esito;
        auto disegno = LeggiTesto(dxf, &esito);
        if (!esito.ok) {
            EXPECT_TRUE(esito.ErrorCode == 999 || esito.ErrorCode == 62) << dxf.toStdString();
        }
    }
}

// ---- The record rules ---------------------------------------------------------------------------------------

TEST(DxfLettura, TableRecords)
{
    // Each table starts with groups of its own before the first record, such as a handle in group
    // 5 or a count in group 70. These belong to the table and must not end up in a record. The
    // counts given do not decide how many records are read: the LAYER table says 3 and two are
    // kept.
    const QByteArray dxf =
        Dxf({"0|SECTION", "2|TABLES",                                                                   //
             "0|TABLE", "2|LTYPE", "5|5", "70|2",                                                      //
             "0|LTYPE", "2|dashed", "70|0", "3|Tratteggio", "72|65", "73|2", "40|0.75", "49|0.5", "74|0",
             "49|-0.25", "74|0",                                                                       //
             "0|LTYPE", "2|PRIMA", "49|0.5", "73|1",                                                   //
             "0|ENDTAB",                                                                               //
             "0|TABLE", "2|LAYER", "70|3",                                                             //
             "0|LAYER", "2|walls", "62|-5", "70|1", "6|dashed",                                        //
             "0|LAYER", "2|WALLS", "62|3",                                                             //
             "0|LAYER", "2|senza", "70|4",                                                             //
             "0|ENDTAB",                                                                               //
             "0|TABLE", "2|STYLE",                                                                     //
             "0|STYLE", "2|Romans", "3|romans.shx", "41|0.8",                                          //
             "0|STYLE", "2|VUOTO", "3|",                                                               //
             "0|ENDTAB",                                                                               //
             "0|TABLE", "2|VPORT",                                                                     //
             "0|VPORT", "2|*Active", "12|5", "22|6", "40|10", "76|1", "15|0.5",                        //
             "0|VPORT", "2|*ACTIVE", "12|50",                                                          //
             "0|ENDTAB",                                                                               //
             "0|TABLE", "2|DIMSTYLE", "5|A",                                                           //
             "0|DIMSTYLE", "105|27", "2|standard", "176|3", "40|2.5", "70|40000",                     //
             "0|ENDTAB",                                                                               //
             "0|TABLE", "2|UCS", "5|7",                                                                //
             "0|UCS", "2|Front", "10|1", "0|UCS", "2|FRONT", "10|2",                                   //
             "0|ENDTAB",                                                                               //
             "0|TABLE", "2|APPID",                                                                     //
             "0|APPID", "2|ACAD", "70|0", "0|APPID", "2|ACAD",                                         //
             "0|ENDTAB",                                                                               //
             "0|TABLE", "2|BLOCK_RECORD", "5|1",                                                       //
             "0|BLOCK_RECORD", "2|door", "5|1F", "0|BLOCK_RECORD", "2|DOOR",                           //
             "0|ENDTAB", "0|ENDSEC"}) +
        ConEntita(Dxf({"0|LINE", "8|walls", "11|5", "21|5"}));
    auto disegno = LeggiTesto(dxf);
    const Drawkel& d = disegno->d;

    ASSERT_TRUE(d.LineTypeExists(QStringLiteral("DASHED")));
    const auto dashed = d.LineTypes(QStringLiteral("DASHED"));
    // Group 73 sets the number of elements, and each group 49 then fills the next one: 0.5 is a
    // dash and -0.25 a gap. This is why the order of the two groups matters for PRIMA below.
    ASSERT_EQ(dashed->LineTypeElements.Count(), 2);
    EXPECT_EQ(dashed->LineTypeElements(1)->DashDotSpaceLength(), 0.5f);
    EXPECT_EQ(dashed->LineTypeElements(2)->DashDotSpaceLength(), -0.25f);
    EXPECT_EQ(dashed->DescriptiveText(), QStringLiteral("Tratteggio"));
    const auto prima = d.LineTypes(QStringLiteral("PRIMA"));
    ASSERT_EQ(prima->LineTypeElements.Count(), 1);
    EXPECT_EQ(prima->LineTypeElements(1)->DashDotSpaceLength(), 0); // the length came before group 73

    // Three layer records give two layers, since "walls" and "WALLS" are one name once in upper
    // case. The first record wins: the colour stays -5 and does not become 3.
    ASSERT_EQ(d.Layers.Count(), 2);
    const auto walls = d.Layers(QStringLiteral("WALLS"));
    EXPECT_EQ(walls->LayerName(), QStringLiteral("WALLS"));
    EXPECT_EQ(walls->Color(), -5);
    EXPECT_FALSE(walls->LayerOn());
    // Frozen comes from the lowest bit of group 70. The value 1 sets it here, and the 4 of the
    // layer SENZA does not.
    EXPECT_TRUE(walls->Frozen());
    EXPECT_EQ(walls->LineType(), QStringLiteral("DASHED"));
    const auto senza = d.Layers(QStringLiteral("SENZA"));
    EXPECT_EQ(senza->Color(), -1); // no group 62: off
    EXPECT_FALSE(senza->Frozen());

    // Every named style, with its name as written, a font file or not.
    ASSERT_EQ(d.Styles.Count(), 2);
    ASSERT_TRUE(d.StyleNameExists(QStringLiteral("Romans")));
    EXPECT_TRUE(d.StyleNameExists(QStringLiteral("VUOTO")));
    // The lookup ignores letter case, so "ROMANS" finds the style stored as "Romans", although
    // styles keep their name as written where layers do not.
    EXPECT_EQ(d.Styles(QStringLiteral("ROMANS"))->WidthFactor(), 0.8f);

    // Of the two viewports with the same name the first is kept, so the centre is 5 and not 50.
    ASSERT_EQ(d.ViewPorts.Count(), 1);
    EXPECT_EQ(d.ViewPorts(1)->ViewPortName(), QStringLiteral("*ACTIVE"));
    EXPECT_EQ(d.ViewPorts(1)->Xc(), 5);
    EXPECT_EQ(d.ViewPorts(1)->GridOnOff(), 1);
    EXPECT_EQ(d.ViewPorts(1)->GridSpacingX(), 0.5f);

    EXPECT_EQ(d.DimStyleTableHandle, QStringLiteral("A"));
    ASSERT_EQ(d.DimStyles.Count(), 1);
    EXPECT_EQ(d.DimStyles(1)->DimStyleName(), QStringLiteral("STANDARD"));
    // A dimension style has its handle in group 105 where other records use group 5. The 5 in this
    // table belongs to the table itself and is read as DimStyleTableHandle.
    EXPECT_EQ(d.DimStyles(1)->Handle(), QStringLiteral("27"));
    EXPECT_EQ(d.DimStyles(1)->DIMDLRD(), 3);
    EXPECT_EQ(d.DimStyles(1)->DIMSCALE(), 2.5f);
    // The flag of 40000 does not fit in 16 bits and gives 0, unlike a layer's colour or $USERI1,
    // which are clamped to 32767.
    EXPECT_EQ(d.DimStyles(1)->Flag(), 0);

    EXPECT_EQ(d.UCSTableHandle, QStringLiteral("7"));
    ASSERT_EQ(d.UCSs.Count(), 1);
    EXPECT_EQ(d.UCSs(1)->X0(), 1);
    // Application names are the exception to the rule on duplicates: both records named ACAD are
    // kept. Their table has no group 5, so its handle stays empty.
    EXPECT_EQ(d.AppIDs.Count(), 2);
    EXPECT_EQ(d.AppIDTableHandle, QString());

    EXPECT_EQ(d.BlockRecordTableHandle, QStringLiteral("1"));
    ASSERT_EQ(d.BlockRecords.Count(), 1);
    // The second record, "DOOR", has no handle. Had it replaced the first, the handle 1F would be
    // lost.
    EXPECT_EQ(d.BlockRecords(1)->Handle(), QStringLiteral("1F"));
    EXPECT_TRUE(disegno->ha(751));
}

TEST(DxfLettura, BlocksAndTheirNames)
{
    const QByteArray dxf =
        Dxf({"0|SECTION", "2|BLOCKS",                                                                 //
             "0|BLOCK", "8|0", "2|$Model_Space", "70|0", "10|0", "0|ENDBLK", "5|21", "8|0",          //
             "0|BLOCK", "2|$MODEL", "0|ENDBLK",                                                      //
             "0|BLOCK", "2|$MODE", "0|ENDBLK",                                                       //
             "0|BLOCK", "2|door", "10|1.5", "20|2.5", "0|LINE", "8|porte", "11|1", "0|ENDBLK", "8|0", //
             "0|BLOCK", "2|Door", "0|LINE", "8|0", "0|ENDBLK",                                       //
             "0|BLOCK", "70|rosso", "0|LINE", "8|0", "0|ENDBLK",                                     //
             "0|ENDSEC"}) +
        ConEntita(Dxf({"0|INSERT", "8|0", "2|door", "66|1", "0|ATTRIB", "8|0", "2|num", "1|P1", "0|SEQEND",
                       "8|0"}));
    auto disegno = LeggiTesto(dxf);
    const Drawkel& d = disegno->d;
    EXPECT_TRUE(d.BlockExists(QStringLiteral("*MODEL_SPACE")));
    // Groups after ENDBLK belong to the end of the block and not to the block: the 5 read there
    // becomes EndBlockHandle. The block "door" has no group 5 after its ENDBLK, so its end handle
    // is empty below.
    EXPECT_EQ(d.Blocks(QStringLiteral("*MODEL_SPACE"))->EndBlockHandle(), QStringLiteral("21"));
    EXPECT_TRUE(d.BlockExists(QStringLiteral("*MODEL")));
    // This name falls one letter short of the renaming rule and keeps its dollar sign, while
    // "$MODEL" just above is renamed to "*MODEL".
    EXPECT_TRUE(d.BlockExists(QStringLiteral("$MODE")));
    ASSERT_TRUE(d.BlockExists(QStringLiteral("DOOR")));
    const auto door = d.Blocks(QStringLiteral("DOOR"));
    EXPECT_EQ(door->Entities.Count(), 1); // the second "Door" is dropped
    EXPECT_EQ(door->X0(), 1.5);
    EXPECT_EQ(door->EndBlockHandle(), QString());
    // The file has no BLOCK_RECORD table, so the record must have been made while the block was
    // read. Later lookups can then rely on a block having its record.
    EXPECT_TRUE(d.BlockRecordExists(QStringLiteral("DOOR")));
    EXPECT_TRUE(disegno->ha(701));
    // Six BLOCK records come in and four stay: the second "Door" and the one without a name are
    // dropped together with their lines. The lines must not fall through into the drawing's own
    // entities.
    EXPECT_EQ(d.Blocks.Count(), 4); // the block without a name is dropped
    // No table names this layer. It is made because a line inside the block uses it.
    EXPECT_TRUE(d.LayerExists(QStringLiteral("PORTE")));

    ASSERT_EQ(d.Entities.Count(), 2); // the SEQEND is not stored
    EXPECT_EQ(d.Entities(1)->BlockName(), QStringLiteral("DOOR"));
    // An attribute is stored as an entity of its own right after its insert, not inside it. The
    // order is what ties the two together, so code that moves or removes an insert has to take the
    // entities after it into account.
    EXPECT_EQ(d.Entities(2)->EntityType(), QStringLiteral("ATTRIB"));
    EXPECT_EQ(d.Entities(2)->TagString(), QStringLiteral("NUM"));
}

TEST(DxfLettura, EntityRecords)
{
    auto disegno = LeggiTesto(ConEntita(Dxf({
        "5|prima del record",                                                                          //
        "0|line", " 8|walls", "62|rosso", "08|walls", "8.0|walls", "10|1",                            // 1
        "0|LINE", "8|0", "62|256",                                                                      // 2
        "0|TEXT", "8|0", "1|  testo ",                                                                  // 3
        "0|MTEXT", "8|0", "3|Hello ", "3| world", "1|!",                                              // 4
        "0|POLYLINE", "8|0", "66|1", "0|VERTEX", "8|v", "10|1", "0|VERTEX", "10|2", "40|0.5", "41|0.25",
        "42|1", "62|3", "0|VERTEX", "10|3", "0|SEQEND", "5|AB",                                        // 5
        "0|LWPOLYLINE", "8|0", "90|4", "43|2", "10|0", "20|0", "10|1", "20|0", "40|0", "41|0", "10|1", "20|1",
        "40|0.5", "10|0", "20|1", "42|-0.5",                                                           // 6
        "0|3DSOLID", "8|0", "1|uno", "1|  ", "3|tre", "1|due",                                         // 7
        "0|HATCH", "8|0", "2|ANSI31", "70|40000",                                                       // 8
        "0|IMAGE", "8|0", "340|E6", "10|50",                                                            // 9
        "0|VERTEX", "8|sciolto", "10|7",                                                                 // 10
    })));
    const Drawkel& d = disegno->d;
    // Ten records are stored. The vertices and the SEQEND of the POLYLINE are not among them,
    // because they went into its own list, but the loose VERTEX at the end is.
    ASSERT_EQ(d.Entities.Count(), 10);
    const auto& line = *d.Entities(1);
    EXPECT_EQ(line.EntityType(), QStringLiteral("LINE"));
    // The group code is written in several ways, " 8", "08" and "8.0", and the layer must still
    // come out as WALLS. The record's type, "line", is likewise turned to upper case.
    EXPECT_EQ(line.LayerName(), QStringLiteral("WALLS"));
    EXPECT_EQ(line.Color(), -1); // a colour that is a word keeps -1
    // The group 5 that stands before the first record belongs to no entity, so it must not become
    // this line's handle.
    EXPECT_EQ(line.Handle(), QString());
    EXPECT_EQ(line.X0(), 1);
    ASSERT_TRUE(d.LayerExists(QStringLiteral("WALLS")));
    // A layer first met on an entity has no record to take its colour from and gets 7.
    EXPECT_EQ(d.Layers(QStringLiteral("WALLS"))->Color(), 7);
    EXPECT_FALSE(d.LayerExists(QStringLiteral("SCIOLTO"))); // a VERTEX makes no layer
    EXPECT_EQ(d.Entities(2)->Color(), 256);
    EXPECT_EQ(d.Entities(3)->Text(), QStringLiteral("  testo "));
    // The pieces are joined as they are, with the space at the end of one and at the start of the
    // next both kept. Trimming them would run words together.
    EXPECT_EQ(d.Entities(4)->AdditionalText(), QStringLiteral("Hello  world"));
    EXPECT_EQ(d.Entities(4)->Text(), QStringLiteral("!"));

    const auto& poly = *d.Entities(5);
    ASSERT_EQ(poly.Vertexes().Count(), 3);
    EXPECT_EQ(poly.SeqEndHandle(), QString()); // no $ACADVER: not version 14
    const auto& v1 = *poly.Vertexes().Item(1);
    // On a POLYLINE vertex a missing width has to be told apart from a width of 0, hence the value
    // -999999. A vertex of an LWPOLYLINE has no such mark and holds 0 instead.
    EXPECT_EQ(v1.g40(), -999999.0f);
    EXPECT_EQ(v1.g41(), -999999.0f);
    EXPECT_EQ(v1.Color(), -1);
    EXPECT_EQ(v1.LayerName(), QStringLiteral("V"));
    // The second vertex carries its own widths, bulge and colour. They must not leak into its
    // neighbours, and the first vertex above shows that they do not.
    const auto& v2 = *poly.Vertexes().Item(2);
    EXPECT_EQ(v2.g40(), 0.5f);
    EXPECT_EQ(v2.g41(), 0.25f);
    EXPECT_EQ(v2.g42(), 1.0f);
    EXPECT_EQ(v2.Color(), 3);

    const auto& lw = *d.Entities(6);
    ASSERT_EQ(lw.Vertexes().Count(), 4);
    // A 0 on a vertex can thus still mean the constant width: anyone drawing this polyline has to
    // look at g43 too. With g43 at 2, the second vertex has 2 filled in and the third keeps its
    // own 0.5.
    EXPECT_EQ(lw.Vertexes().Item(1)->g40(), 0); // no group 40: the constant width stays in g43
    EXPECT_EQ(lw.Vertexes().Item(2)->g40(), 2); // 0 given: the constant width
    EXPECT_EQ(lw.Vertexes().Item(2)->g41(), 2);
    EXPECT_EQ(lw.Vertexes().Item(3)->g40(), 0.5f);
    EXPECT_EQ(lw.Vertexes().Item(4)->g42(), -0.5f);
    EXPECT_EQ(lw.Vertexes().Item(4)->Y0(), 1);
    EXPECT_EQ(lw.g43(), 2);

    const auto& solid = *d.Entities(7);
    // Four groups give three items: the one holding just spaces is dropped. Group 1 goes to the
    // item's main string and group 3 to AdditionalLine, in file order, and the entity's Text stays
    // empty.
    ASSERT_EQ(solid.ProprietaryDatas().Count(), 3);
    EXPECT_EQ(solid.ProprietaryDatas().Item(1)->ProprietaryDataString(), QStringLiteral("uno"));
    EXPECT_EQ(solid.ProprietaryDatas().Item(2)->AdditionalLine(), QStringLiteral("tre"));
    EXPECT_EQ(solid.ProprietaryDatas().Item(3)->ProprietaryDataString(), QStringLiteral("due"));
    EXPECT_EQ(solid.Text(), QString());

    EXPECT_EQ(d.Entities(8)->EntityType(), QStringLiteral("HATCH"));
    // Group 2 of a HATCH is its pattern and must not be taken for a block name, or code that
    // follows block names would look for a block called ANSI31. The flag of 40000 is too large for
    // 16 bits and gives 0.
    EXPECT_EQ(d.Entities(8)->BlockName(), QString());
    EXPECT_EQ(d.Entities(8)->g70(), 0);
    EXPECT_EQ(d.Entities(9)->g340(), QStringLiteral("E6"));
    EXPECT_EQ(d.Entities(10)->EntityType(), QStringLiteral("VERTEX"));
}

// The heap the process holds: its small pieces and those mapped apart.
size_t HeapInUso()
{
    // mallinfo2 counts in size_t, whereas the fields of the older mallinfo are ints and wrap on a
    // large heap. Large allocations are mapped apart by glibc and are missing from uordblks, so
    // hblkhd has to be added.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What each entity of a dense plan holds once read, as the drawing grows by
// 8190 of them: a line its record (80 bytes) and its reference in the
// drawing's list (16) and nothing else, an arc, a circle or an insert (its
// block's name and its three scales of 1) its few values in one small part
// beside them, a text and a light polyline their text and their vertices in
// one more.
TEST(DxfLettura, TheEntitiesOfADensePlanHoldLittleBeyondTheirRecord)
{
    struct Caso {
        const char* gruppi;
        size_t massimo; // bytes an entity
    };
    const std::vector<Caso> casi = {
        {"0|LINE|8|MURI|10|1.25|20|2.5|11|12.25|21|2.5", 100},
        {"0|ARC|8|ARREDI|10|3.25|20|5.5|30|0.0|40|0.9|50|0.0|51|90.0", 164},
        {"0|CIRCLE|8|ARREDI|10|9.25|20|7.5|30|0.0|40|0.45", 164},
        {"0|INSERT|8|MURI|2|PORTA|10|6.25|20|2.5|30|0.0", 164},
        {"0|TEXT|8|TESTI|10|2.25|20|2.5|30|0.0|40|0.25|1|Alloggio 12345", 292},
        {"0|LWPOLYLINE|8|ARREDI|90|3|70|0|10|7.25|20|1.5|10|9.65|20|1.5|10|9.65|20|3.1", 340},
    };
    // Past the entities' first blocks, which are smaller, by two whole blocks.
    constexpr int kPrima = 8127, kDopo = kPrima + 2 * 4095;
    for (const Caso& c : casi) {
        QByteArray entita;
        // The list alternates codes and values, so it is walked in steps of two. The condition i +
        // 1 < size drops a code left without its value.
        const QList<QByteArray> parti = QByteArray(c.gruppi).split('|');
        for (qsizetype i = 0; i + 1 < parti.size(); i += 2)
            entita += parti[i] + "\r\n" + parti[i + 1] + "\r\n";
        const QByteArray prima = ConEntita(entita.repeated(kPrima));
        const QByteArray dopo = ConEntita(entita.repeated(kDopo));
        // The two texts and both empty drawings exist before the first measurement, so their
        // memory is not counted. Both drawings also stay alive until the last one: freeing the
        // first would make the second read look cheaper than it is.
        auto a = std::make_unique<Drawkel>();
        auto b = std::make_unique<Drawkel>();
        const size_t inizio = HeapInUso();
        ASSERT_TRUE(ReadDXFBytes(*a, prima).ok) << c.gruppi;
        const size_t mezzo = HeapInUso();
        ASSERT_TRUE(ReadDXFBytes(*b, dopo).ok) << c.gruppi;
        const size_t fine = HeapInUso();
        ASSERT_EQ(b->Entities.Count(), kDopo);
        // The first read costs mezzo - inizio and the second fine - mezzo. Their difference
        // removes what a drawing costs whatever its size and leaves the 8190 added entities. For a
        // line, 80 + 16 = 96 bytes are expected, within the limit of 100.
        const double perEntita = (double(fine - mezzo) - double(mezzo - inizio)) / (kDopo - kPrima);
        EXPECT_LE(perEntita, double(c.massimo)) << c.gruppi;
    }
}

TEST(DxfLettura, DefaultsForADrawingOfEntitiesOnly)
{
    struct Case {
        const char* layer;
        bool defaults;
    };
    // The two texts differ in the layer's name alone. A layer other than "0" brings in the full
    // set of defaults, with the model-space block; with "0" the layer, the line type and the style
    // exist but the block does not.
    for (const Case c : {Case{"MURI", true}, Case{"0", false}}) {
        QByteArray entity = "0\r\nLINE\r\n8\r\n" + QByteArray(c.layer) + "\r\n10\r\n1\r\n20\r\n1\r\n11\r\n4\r\n21\r\n5\r\n";
        auto disegno = LeggiTesto(ConEntita(entity));
        const Drawkel& d = disegno->d;
        EXPECT_TRUE(d.LayerExists(QStringLiteral("0"))) << c.layer;
        EXPECT_TRUE(d.LineTypeExists(QStringLiteral("CONTINUOUS"))) << c.layer;
        EXPECT_TRUE(d.StyleNameExists(QStringLiteral("STANDARD"))) << c.layer;
        EXPECT_EQ(d.BlockExists(QStringLiteral("*MODEL_SPACE")), c.defaults) << c.layer;
        // Without $ACADVER the version stays 0, so code that compares versions has to expect that
        // value from a drawing that was read successfully.
        EXPECT_EQ(d.DrawingVersion, 0) << c.layer;
        // The header gives no extents, so the window is worked out from the line, which runs from
        // (1, 1) to (4, 5).
        EXPECT_EQ(d.MinX, 1) << c.layer; // the window from the entities
        EXPECT_EQ(d.MaxY, 5) << c.layer;
        EXPECT_EQ(d.FileStatus(), 1);
        ASSERT_FALSE(disegno->errori.empty());
        EXPECT_EQ(disegno->errori.back().first, 0);
    }
    // A section name in lower case is no section.
    DxfEsito esito;
    auto minuscolo = LeggiTesto(Dxf({"0|SECTION", "2|entities", "0|LINE", "8|0", "0|ENDSEC", "0|EOF"}), &esito);
    // Section names must match exactly, whereas record types such as "line" may be in lower case.
    // As nothing else in this text is a section, the whole is refused as no DXF.
    EXPECT_EQ(esito.ErrorCode, 999);
}

TEST(DxfLettura, ProgressIsReportedFromZeroToTheWhole)
{
    Disegno disegno;
    std::vector<std::pair<int32_t, int32_t>> passi;
    const QString file = File(QStringLiteral("R2000.dxf"));
    // The callback gets the total first and the position second. Both arrive by reference, so they
    // are copied into the list at once.
    ASSERT_TRUE(ReadDXF(disegno.d, file, [&](int32_t& t, int32_t& p) { passi.emplace_back(t, p); }).ok);
    ASSERT_GE(passi.size(), 3u);
    const int32_t size = int32_t(QFileInfo(file).size());
    EXPECT_EQ(passi.front(), std::make_pair(size, 0));
    EXPECT_EQ(passi.back(), std::make_pair(size, size));
    // The first and the last report are left out of the loop. The last one gives the full size,
    // which need not be a multiple of 128, while those between come at steps of 128 bytes and
    // never go back.
    for (size_t i = 1; i + 1 < passi.size(); ++i) {
        EXPECT_EQ(passi[i].second % 128, 0);
        EXPECT_LE(passi[i].second, size);
        EXPECT_GE(passi[i].second, passi[i - 1].second);
    }
}

// ---- Another file's blocks and entities ---------------------------------------------------------------------

TEST(DxfLettura, BlocksAndEntitiesOfAnotherFile)
{
    const QString altro = File(QStringLiteral("R2000.dxf"));
    const QJsonObject atteso = Atteso(QStringLiteral("R2000"));
    // The total over the types stands for the number of entities in the file, which the drawing
    // and the loaded block must each reach below.
    int totale = 0;
    for (const auto& v : atteso["counts"].toObject())
        totale += v.toInt();

    Disegno disegno;
    disegno.d.NewDrawing();
    // The drawing gets one entity of its own first. It lets the test see that the reads below add
    // to the drawing without replacing or moving what it holds.
    disegno.d.AddEntity();
    disegno.d.Entity->SetEntityType(QStringLiteral("LINE"));
    disegno.d.Entity->SetX1(1);
    const int16_t versione = disegno.d.DrawingVersion;

    ASSERT_TRUE(ReadDXFBlocks(disegno.d, altro, QStringLiteral("PORTA")).ok);
    EXPECT_TRUE(disegno.d.BlockExists(QStringLiteral("PORTA")));
    // With a block name given, the other blocks of the file are passed over. FINESTRA arrives
    // further down, with ReadDXFEntities, which brings the blocks along with the entities.
    EXPECT_FALSE(disegno.d.BlockExists(QStringLiteral("FINESTRA")));
    EXPECT_TRUE(disegno.ha(701)); // *MODEL_SPACE and *PAPER_SPACE are there already
    // Taking in blocks marks the drawing as changed, where a complete read would have set 1.
    EXPECT_EQ(disegno.d.FileStatus(), 2);

    ASSERT_TRUE(ReadDXFEntities(disegno.d, altro, 90, 2, 2, 10, 0).ok);
    ASSERT_EQ(disegno.d.Entities.Count(), 1 + totale);
    EXPECT_EQ(disegno.d.Entities(1)->X1(), 1); // the drawing's own entity is not moved
    EXPECT_TRUE(disegno.d.BlockExists(QStringLiteral("FINESTRA")));
    // The version of the other file, 2000, must not take over the drawing that receives its
    // entities.
    EXPECT_EQ(disegno.d.DrawingVersion, versione);
    // The first line of the file, (0, 0) to (1234.5..., -0.0001...): moved by
    // (10, 0), doubled and turned by 90 about the origin.
    const auto& prima = *disegno.d.Entities(2);
    EXPECT_NEAR(prima.X0(), 0, 1e-9);
    // The start (0, 0) moves to (10, 0), doubles to (20, 0) and turns by 90 degrees to (0, 20).
    // Had the doubling come before the move, the result would be (0, 10), so the order of the
    // three steps can be read from this one number.
    EXPECT_NEAR(prima.Y0(), 20, 1e-9);
    // The turn swaps the coordinates and changes a sign: the small negative y of the end point,
    // doubled, becomes a positive x, and its x, moved and then doubled, becomes the y checked
    // next.
    EXPECT_NEAR(prima.X1(), 2 * 0.000123456789012345, 1e-9);
    EXPECT_NEAR(prima.Y1(), 2 * (1234.5678901234567 + 10), 1e-9);

    disegno.errori.clear();
    ASSERT_TRUE(LoadBlock(disegno.d, altro).ok);
    // Without a name given, the block takes the file's name in upper case, without folder or
    // extension. The entities of the file all go into that one block.
    ASSERT_TRUE(disegno.d.BlockExists(QStringLiteral("R2000")));
    EXPECT_EQ(disegno.d.Blocks(QStringLiteral("R2000"))->Entities.Count(), totale);
    EXPECT_EQ(disegno.d.Blocks(QStringLiteral("R2000"))->Flag(), 64);
    disegno.errori.clear();
    ASSERT_TRUE(LoadBlock(disegno.d, altro).ok);
    // A name already taken is reported by event 701 while the call still returns ok. A caller that
    // needs to know about the clash has to listen to the events.
    EXPECT_TRUE(disegno.ha(701));
    ASSERT_TRUE(LoadBlock(disegno.d, altro, QStringLiteral("Tavola")).ok);
    EXPECT_TRUE(disegno.d.BlockExists(QStringLiteral("TAVOLA")));

    Disegno senzaNome;
    EXPECT_EQ(ReadDXFEntities(senzaNome.d, QString()).ErrorCode, 1);
    EXPECT_TRUE(senzaNome.ha(1));
    EXPECT_FALSE(ReadDXFBlocks(senzaNome.d, File(QStringLiteral("manca.dxf"))).ok);
    // The missing file must leave the drawing as empty as it was, without default blocks made
    // ahead of the read.
    EXPECT_EQ(senzaNome.d.Blocks.Count(), 0);
}

TEST(DxfLettura, DumpPrintsTheDrawingOrTheRefusal)
{
    // The function runs inside this process, so its output has to be captured. Each capture must
    // be fetched before the next one starts, which is why both streams are read after each call,
    // even when nothing is expected.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(DumpDxf(File(QStringLiteral("R12.dxf"))), 0);
    const std::string json = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Parsing the output as one document shows that nothing else, such as a progress line, was
    // printed around the JSON: any extra text would give an empty object and fail the next check.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    EXPECT_FALSE(o["entities"].toArray().isEmpty());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_NE(DumpDxf(File(QStringLiteral("bad/empty.dxf"))), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "File DXF non valido.\n");
}

TEST(DxfLettura, TextReadWhereItLiesGivingItsPagesBack)
{
    // Well past the stretch the reader keeps behind it, and off any page
    // boundary: the drawing is the one read from a copy.
    QByteArray testo = "x  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    // Each line has its own X and Y, so text lost or read twice would shift the numbers of the
    // lines after it. The whole comes to more than 25 MB.
    for (int i = 0; i < 400000; ++i)
        testo += "  0\r\nLINE\r\n  8\r\nMURI\r\n 10\r\n" + QByteArray::number(i) + ".5\r\n 20\r\n1\r\n 11\r\n2\r\n 21\r\n"
            + QByteArray::number(-i) + "\r\n";
    testo += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    // The view skips the "x" in front, which puts its start one byte off the buffer's. It does not
    // own the text, so testo has to outlive both reads.
    const QByteArrayView vista = QByteArrayView(testo).sliced(1);
    Disegno copia, sulPosto;
    // The copy is read first, while the text is surely whole. The read in place comes second
    // because it gives pages back as it goes, so the buffer should not be used as a source after
    // it.
    ASSERT_TRUE(ReadDXFBytes(copia.d, vista.toByteArray()).ok);
    ASSERT_TRUE(ReadDXFUtf8(sulPosto.d, vista, true).ok);
    ASSERT_EQ(sulPosto.d.Entities.Count(), 400000);
    ASSERT_EQ(sulPosto.d.Entities.Count(), copia.d.Entities.Count());
    // One line is taken from the beginning, one from the middle and one from the end, where most
    // of the text already lies behind the reader. Line i should hold X0 = i - 0.5, so 200000 gives
    // 199999.5.
    for (int32_t i : {1, 200000, 400000}) {
        EXPECT_EQ(sulPosto.d.Entities.Item(i)->X0(), copia.d.Entities.Item(i)->X0()) << i;
        EXPECT_EQ(sulPosto.d.Entities.Item(i)->Y1(), copia.d.Entities.Item(i)->Y1()) << i;
        EXPECT_EQ(sulPosto.d.Entities.Item(i)->LayerName(), QStringLiteral("MURI")) << i;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
