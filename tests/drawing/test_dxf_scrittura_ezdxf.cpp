// The plan written in every version, checked by ezdxf (Debian's
// python3-ezdxf, through /usr/bin/python3 and check_dxf.py) and read back
// through this program's reader.
#include "percorsi_prova.h"
#include "support/controllo_ezdxf.h"
#include "disegno_scrittura.h"

#include "dati_dxf.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Releases up to 14 go by their number and later ones by their year. The numbers still rise from
// older to newer, which is what lets tests such as v <= 12 or v >= 13 pick a group of versions.
const int16_t kVersioni[] = {2, 9, 10, 12, 13, 14, 2000, 2004, 2007};
// An absolute margin, used alike for coordinates, lengths, angles and parameters in the
// comparisons of the plan. The spline test below uses its own 1e-9.
constexpr double kTolleranza = 1e-6;

// Gives the $ACADVER string expected in the header for a version number.
const char* AcadVer(int16_t v)
{
    // The default stands for 2007. A version added to kVersioni needs its own case here, or its
    // file would be expected to say AC1021.
    switch (v) {
    case 2: return "AC1003";
    case 9: return "AC1004";
    case 10: return "AC1006";
    case 12: return "AC1009";
    case 13: return "AC1012";
    case 14: return "AC1014";
    case 2000: return "AC1015";
    case 2004: return "AC1018";
    default: return "AC1021";
    }
}

// The type a model entity has in a file of the version.
QString TipoScritto(const QString& tipo, int16_t v)
{
    // The old format has no curve entities of these kinds, so both are expected as polylines
    // traced along the curve.
    if (v <= 12 && (tipo == QLatin1String("ELLIPSE") || tipo == QLatin1String("SPLINE")))
        return QStringLiteral("POLYLINE");
    if (v <= 12 && tipo == QLatin1String("MTEXT"))
        return QStringLiteral("TEXT");
    // The limit is 13 here, not 12, because LWPOLYLINE came one release after ELLIPSE, SPLINE and
    // MTEXT. In a version 13 file an ELLIPSE stays an ELLIPSE while an LWPOLYLINE is expected as a
    // POLYLINE.
    if (v <= 13 && tipo == QLatin1String("LWPOLYLINE"))
        return QStringLiteral("POLYLINE");
    return tipo;
}

// Checks a JSON point against three coordinates; dove tells which version and entity a failure
// belongs to. The ASSERT leaves only this helper, so a point of the wrong size fails the test but
// the caller goes on with its other checks.
void Punto(const QJsonValue& p, double x, double y, double z, const std::string& dove)
{
    const QJsonArray a = p.toArray();
    // A value that is not an array turns into an empty one, so this size check also catches an
    // absent point before the indexes below are used.
    ASSERT_EQ(a.size(), 3) << dove;
    EXPECT_NEAR(a[0].toDouble(), x, kTolleranza) << dove;
    EXPECT_NEAR(a[1].toDouble(), y, kTolleranza) << dove;
    EXPECT_NEAR(a[2].toDouble(), z, kTolleranza) << dove;
}

// What ezdxf found for one model entity.
void ConfrontaEzdxf(const DrawkelEntity& m, const QJsonObject& e, int16_t v, const std::string& dove)
{
    // The branches below go by the type in the model, not the type in the file. An ELLIPSE written
    // to version 12 therefore reaches the ELLIPSE branch, although ezdxf reports a POLYLINE.
    const QString tipo = m.EntityType();
    // Stops here on a wrong type, since the keys read below depend on it.
    ASSERT_EQ(e[QStringLiteral("type")].toString(), TipoScritto(tipo, v)) << dove;
    EXPECT_EQ(e[QStringLiteral("layer")].toString(), m.LayerName()) << dove;
    // A key that is absent reads as 0.0, so such a check can fail only where the model holds
    // something other than 0.
    auto numero = [&](const char* k) { return e[QLatin1String(k)].toDouble(); };
    if (tipo == QLatin1String("LINE")) {
        Punto(e[QStringLiteral("start")], m.X0(), m.Y0(), m.Z0(), dove);
        Punto(e[QStringLiteral("end")], m.X1(), m.Y1(), m.Z1(), dove);
    } else if (tipo == QLatin1String("CIRCLE") || tipo == QLatin1String("ARC")) {
        Punto(e[QStringLiteral("center")], m.X0(), m.Y0(), m.Z0(), dove);
        EXPECT_NEAR(numero("radius"), m.g40(), kTolleranza) << dove;
        if (tipo == QLatin1String("ARC")) {
            EXPECT_NEAR(numero("start_angle"), m.g50(), kTolleranza) << dove;
            EXPECT_NEAR(numero("end_angle"), m.g51(), kTolleranza) << dove;
        }
    } else if (tipo == QLatin1String("LWPOLYLINE") || tipo == QLatin1String("POLYLINE")) {
        const QJsonArray punti = e[QStringLiteral("points")].toArray();
        // The loop runs over the JSON points and indexes the model's vertexes with the same
        // counter, so the two counts must agree first.
        ASSERT_EQ(punti.size(), m.Vertexes().Count()) << dove;
        // x, y, start width, end width, bulge; a POLYLINE vertex has its z after y.
        const int w = e[QStringLiteral("type")].toString() == QLatin1String("POLYLINE") ? 3 : 2;
        for (int i = 0; i < punti.size(); ++i) {
            const QJsonArray p = punti[i].toArray();
            // The model's collections count from 1 and JSON arrays from 0, hence i + 1.
            const DrawkelVertex& vx = *m.Vertexes().Item(i + 1);
            EXPECT_NEAR(p[0].toDouble(), vx.X0(), kTolleranza) << dove;
            EXPECT_NEAR(p[1].toDouble(), vx.Y0(), kTolleranza) << dove;
            // With w = 3 the widths are p[3] and p[4] and the bulge p[5]; with w = 2 they are
            // p[2], p[3] and p[4].
            EXPECT_NEAR(p[w].toDouble(), vx.g40(), kTolleranza) << dove;
            EXPECT_NEAR(p[w + 1].toDouble(), vx.g41(), kTolleranza) << dove;
            EXPECT_NEAR(p[w + 2].toDouble(), vx.g42(), kTolleranza) << dove;
        }
        // Bit 1 of group 70 marks a closed polyline. The other bits are masked out because they
        // say nothing about closure: 129 and 1 both count as closed.
        EXPECT_EQ(e[QStringLiteral("closed")].toBool(), (m.g70() & 1) != 0) << dove;
    } else if (tipo == QLatin1String("TEXT")) {
        Punto(e[QStringLiteral("insert")], m.X0(), m.Y0(), m.Z0(), dove);
        EXPECT_NEAR(numero("height"), m.g40(), kTolleranza) << dove;
        EXPECT_NEAR(numero("rotation"), m.g50(), kTolleranza) << dove;
        EXPECT_EQ(e[QStringLiteral("text")].toString(), m.Text()) << dove;
    } else if (tipo == QLatin1String("MTEXT")) {
        Punto(e[QStringLiteral("insert")], m.X0(), m.Y0(), m.Z0(), dove);
        EXPECT_NEAR(numero("height"), m.g40(), kTolleranza) << dove;
        // The additional text comes before the main text, as long MTEXT content is stored in
        // leading chunks with the rest after them. The formatting codes are stripped from the
        // joined string, so a code split between two chunks is still recognised.
        EXPECT_EQ(e[QStringLiteral("text")].toString(), StripMTextCodes(m.AdditionalText() + m.Text())) << dove;
        // Up to version 12 the entity is a TEXT, which has no wrapping width to compare.
        if (v >= 13) {
            EXPECT_NEAR(numero("width"), m.g41(), kTolleranza) << dove;
        }
    } else if (tipo == QLatin1String("INSERT")) {
        Punto(e[QStringLiteral("insert")], m.X0(), m.Y0(), m.Z0(), dove);
        EXPECT_EQ(e[QStringLiteral("name")].toString(), m.BlockName()) << dove;
        // The expected count is fixed, not taken from the model: an INSERT in the plan has to
        // carry exactly one ATTRIB to pass.
        EXPECT_EQ(e[QStringLiteral("attribs")].toArray().size(), 1) << dove;
    } else if (tipo == QLatin1String("DIMENSION")) {
        // Only the link to the block that draws the dimension is compared here; the test checks
        // the number of entities in *D0 separately.
        EXPECT_EQ(e[QStringLiteral("name")].toString(), m.BlockName()) << dove;
    } else if (tipo == QLatin1String("ELLIPSE")) {
        // The polyline has 100 segments, so 101 points, and repeats its start at the end. Both
        // ends are expected at the centre plus the major axis in x and at the centre's own y. This
        // fits a full ellipse whose major axis lies along x; a tilted or partial one in the plan
        // would need other expected values.
        if (v <= 12) {
            const QJsonArray punti = e[QStringLiteral("points")].toArray();
            ASSERT_EQ(punti.size(), 101) << dove;
            for (const QJsonValue& estremo : {punti.first(), punti.last()}) {
                EXPECT_NEAR(estremo.toArray()[0].toDouble(), m.X0() + m.X1(), kTolleranza) << dove;
                EXPECT_NEAR(estremo.toArray()[1].toDouble(), m.Y0(), kTolleranza) << dove;
            }
        } else {
            Punto(e[QStringLiteral("center")], m.X0(), m.Y0(), m.Z0(), dove);
            Punto(e[QStringLiteral("major_axis")], m.X1(), m.Y1(), m.Z1(), dove);
            EXPECT_NEAR(numero("ratio"), m.g40(), kTolleranza) << dove;
            EXPECT_NEAR(numero("start_param"), m.g41(), kTolleranza) << dove;
            EXPECT_NEAR(numero("end_param"), m.g42(), kTolleranza) << dove;
        }
    } else if (tipo == QLatin1String("SPLINE")) {
        const auto& cp = m.ControlPoints();
        // The number of points along the curve is left open, and only the ends are compared. They
        // can be matched to the first and last control points because a clamped spline starts and
        // ends on them.
        if (v <= 12) {
            const QJsonArray punti = e[QStringLiteral("points")].toArray();
            ASSERT_GE(punti.size(), 2) << dove;
            EXPECT_NEAR(punti.first().toArray()[0].toDouble(), cp.First()->X(), kTolleranza) << dove;
            EXPECT_NEAR(punti.last().toArray()[0].toDouble(), cp.Last()->X(), kTolleranza) << dove;
            EXPECT_NEAR(punti.last().toArray()[1].toDouble(), cp.Last()->y(), kTolleranza) << dove;
        } else {
            EXPECT_EQ(e[QStringLiteral("degree")].toInt(), m.g71()) << dove;
            const QJsonArray punti = e[QStringLiteral("control_points")].toArray();
            ASSERT_EQ(punti.size(), cp.Count()) << dove;
            // The control points are expected in the plane z = 0, whatever the model says of z.
            for (int i = 0; i < punti.size(); ++i)
                Punto(punti[i], cp.Item(i + 1)->X(), cp.Item(i + 1)->y(), 0, dove);
            const QJsonArray nodi = e[QStringLiteral("knots")].toArray();
            ASSERT_EQ(nodi.size(), m.Knots().Count()) << dove;
            for (int i = 0; i < nodi.size(); ++i)
                EXPECT_NEAR(nodi[i].toDouble(), m.Knots().Item(i + 1)->KnotValue(), kTolleranza) << dove;
        }
    }
}

// What this program's reader gives back for one model entity.
void ConfrontaLettura(const DrawkelEntity& m, const DrawkelEntity& r, int16_t v, const std::string& dove)
{
    // The reader must return the type the file holds, which for a converted entity is not the type
    // in the model.
    ASSERT_EQ(r.EntityType(), TipoScritto(m.EntityType(), v)) << dove;
    EXPECT_EQ(r.LayerName(), m.LayerName()) << dove;
    EXPECT_EQ(r.Color(), m.Color()) << dove;
    const QString tipo = m.EntityType();
    const bool convertita = r.EntityType() != tipo;
    // Polylines are handled before the early return for converted entities: an LWPOLYLINE that
    // became a POLYLINE keeps its vertexes, widths and bulges, so it can still be compared in
    // full.
    if (tipo == QLatin1String("LWPOLYLINE") || tipo == QLatin1String("POLYLINE")) {
        ASSERT_EQ(r.Vertexes().Count(), m.Vertexes().Count()) << dove;
        for (int32_t i = 1; i <= m.Vertexes().Count(); ++i) {
            const DrawkelVertex &a = *m.Vertexes().Item(i), &b = *r.Vertexes().Item(i);
            EXPECT_NEAR(b.X0(), a.X0(), kTolleranza) << dove;
            EXPECT_NEAR(b.Y0(), a.Y0(), kTolleranza) << dove;
            // A width the file does not give reads as "not given".
            auto larghezza = [](float w) { return w == DrawkelWidthNotGiven ? 0.0f : w; };
            // Only the read side is mapped to 0. The model's own widths are compared as they are,
            // so the plan has to hold real widths, not the "not given" value.
            EXPECT_NEAR(larghezza(b.g40()), a.g40(), kTolleranza) << dove;
            EXPECT_NEAR(larghezza(b.g41()), a.g41(), kTolleranza) << dove;
            EXPECT_NEAR(b.g42(), a.g42(), kTolleranza) << dove;
        }
        EXPECT_EQ(r.g70() & 1, m.g70() & 1) << dove;
        return;
    }
    if (convertita) // ELLIPSE, SPLINE and MTEXT of the old versions
        return;
    // Splines are compared list by list and leave before the plain fields below, because after
    // reading those fields hold just the last value of each list.
    if (tipo == QLatin1String("SPLINE")) {
        ASSERT_EQ(r.ControlPoints().Count(), m.ControlPoints().Count()) << dove;
        for (int32_t i = 1; i <= m.ControlPoints().Count(); ++i) {
            EXPECT_NEAR(r.ControlPoints().Item(i)->X(), m.ControlPoints().Item(i)->X(), kTolleranza) << dove;
            EXPECT_NEAR(r.ControlPoints().Item(i)->y(), m.ControlPoints().Item(i)->y(), kTolleranza) << dove;
        }
        ASSERT_EQ(r.Knots().Count(), m.Knots().Count()) << dove;
        for (int32_t i = 1; i <= m.Knots().Count(); ++i)
            EXPECT_NEAR(r.Knots().Item(i)->KnotValue(), m.Knots().Item(i)->KnotValue(), kTolleranza) << dove;
        EXPECT_EQ(r.FitPoints().Count(), m.FitPoints().Count()) << dove;
        return;
    }
    // These checks run for the remaining types together, without asking which fields a type uses.
    // A field the type does not use must also read back with the value the model holds.
    EXPECT_NEAR(r.X0(), m.X0(), kTolleranza) << dove;
    EXPECT_NEAR(r.Y0(), m.Y0(), kTolleranza) << dove;
    EXPECT_NEAR(r.X1(), m.X1(), kTolleranza) << dove;
    EXPECT_NEAR(r.Y1(), m.Y1(), kTolleranza) << dove;
    EXPECT_NEAR(r.g40(), m.g40(), kTolleranza) << dove;
    EXPECT_NEAR(r.g50(), m.g50(), kTolleranza) << dove;
    EXPECT_EQ(r.Text(), m.Text()) << dove;
    EXPECT_EQ(r.AdditionalText(), m.AdditionalText()) << dove;
    EXPECT_EQ(r.BlockName(), m.BlockName()) << dove;
    EXPECT_EQ(r.TagString(), m.TagString()) << dove;
    // Groups 41 and 42 hold the ellipse's start and end parameters, and group 51 the arc's end
    // angle. They are compared for these two types only.
    if (tipo == QLatin1String("ELLIPSE") || tipo == QLatin1String("ARC")) {
        EXPECT_NEAR(r.g41(), m.g41(), kTolleranza) << dove;
        EXPECT_NEAR(r.g42(), m.g42(), kTolleranza) << dove;
        EXPECT_NEAR(r.g51(), m.g51(), kTolleranza) << dove;
    }
}

// Writes one model to a file per version, lets ezdxf examine the files in a single run, then
// compares each result with the model and reads the file back. Writing comes first for all
// versions, so the comparisons see the model as it is after the last write.
TEST(DxfScritturaEzdxf, ThePlanInEveryVersion)
{
    // The folder and its files are deleted when this object goes out of scope, so it has to live
    // until the last ReadDXF below.
    QTemporaryDir cartella;
    std::map<int16_t, QString> file;
    Drawkel modello;
    CostruisciPianta(modello);
    // The same model object is written each time, without being rebuilt. A conversion made for
    // version 2 that leaked into the model would spoil the later files.
    for (int16_t v : kVersioni) {
        const QString percorso = cartella.filePath(QStringLiteral("pianta_%1.dxf").arg(v));
        ASSERT_TRUE(WriteDXF(modello, percorso, false, 6, v).ok) << v;
        file[v] = percorso;
    }

    QStringList percorsi;
    for (const auto& [v, percorso] : file)
        percorsi << percorso;
    // The results come back in one object keyed by file path, which is how each version finds its
    // own below.
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    ASSERT_FALSE(esiti.isEmpty());

    Drawkel atteso; // the plan as built: writing changed none of its geometry
    // A second, unwritten copy of the plan. Comparing with modello alone would not notice a write
    // that changed the model and the file in the same way.
    CostruisciPianta(atteso);
    for (const auto& [v, percorso] : file) {
        const std::string versione = std::to_string(v);
        const QJsonObject esito = esiti[percorso].toObject();
        EXPECT_EQ(esito[QStringLiteral("acadver")].toString(), QLatin1String(AcadVer(v))) << versione;
        // A path with no result gives an empty object, whose "loaded" reads as false, so the
        // version stops here.
        ASSERT_TRUE(esito[QStringLiteral("loaded")].toBool())
            << versione << " " << esito[QStringLiteral("error")].toString().toStdString();
        EXPECT_TRUE(esito[QStringLiteral("audit_errors")].toArray().isEmpty())
            << versione << " " << QJsonDocument(esito[QStringLiteral("audit_errors")].toArray()).toJson().toStdString();
        // ezdxf's audit can repair some faults by itself, so an empty error list is not enough:
        // the file must need no repairs either.
        EXPECT_EQ(esito[QStringLiteral("audit_fixes")].toInt(), 0) << versione;
        EXPECT_TRUE(esito[QStringLiteral("duplicates")].toArray().isEmpty()) << versione;
        EXPECT_TRUE(esito[QStringLiteral("handseed_ok")].toBool()) << versione;
        // Handles from version 11, as AutoCAD R12 writes them.
        EXPECT_EQ(esito[QStringLiteral("handles")].toInt() > 0, v >= 11) << versione;
        const QJsonObject blocchi = esito[QStringLiteral("blocks")].toObject();
        // Both blocks must keep the same number of entities in each version, also where entities
        // are converted to older types.
        EXPECT_EQ(blocchi[QStringLiteral("PORTA")].toInt(), 2) << versione;
        EXPECT_EQ(blocchi[QStringLiteral("*D0")].toInt(), 9) << versione;

        // ezdxf holds an INSERT's attributes under it.
        const QJsonArray entita = esito[QStringLiteral("entities")].toArray();
        // i runs over the model and j over ezdxf's list, which has no separate entry for an
        // ATTRIB. If item 3 is an INSERT and item 4 its ATTRIB, item 5 is compared with entita[3].
        int j = 0;
        for (int32_t i = 1; i <= modello.Entities.Count(); ++i) {
            const DrawkelEntity& m = *modello.Entities.Item(i);
            if (m.EntityType() == QLatin1String("ATTRIB"))
                continue;
            ASSERT_LT(j, entita.size()) << versione;
            // j moves on here, so the comparison with the untouched copy uses j - 1 to reach the
            // same ezdxf entity.
            ConfrontaEzdxf(m, entita[j++].toObject(), v, versione + " " + m.EntityType().toStdString());
            ConfrontaEzdxf(*atteso.Entities.Item(i), entita[j - 1].toObject(), v, versione + " (as built)");
        }
        // Catches entities in the file beyond those of the model, which the loop alone would not
        // reach.
        EXPECT_EQ(j, entita.size()) << versione;

        // Back through this program's reader.
        Drawkel letto;
        ASSERT_TRUE(ReadDXF(letto, percorso).ok) << versione;
        // Unlike ezdxf, the reader keeps each ATTRIB as an entity of its own, so the counts match
        // in full and one index serves both models.
        ASSERT_EQ(letto.Entities.Count(), modello.Entities.Count()) << versione;
        for (int32_t i = 1; i <= modello.Entities.Count(); ++i)
            ConfrontaLettura(*modello.Entities.Item(i), *letto.Entities.Item(i), v,
                             versione + " " + modello.Entities.Item(i)->EntityType().toStdString());
        for (const char* nome : {"PORTA", "*D0"}) {
            ASSERT_TRUE(letto.BlockExists(QString::fromLatin1(nome))) << versione << nome;
            EXPECT_EQ(letto.Blocks.Item(QString::fromLatin1(nome))->Entities.Count(),
                      modello.Blocks.Item(QString::fromLatin1(nome))->Entities.Count())
                << versione << nome;
        }
    }
}

// Splines read from a file are written back in every version with the data
// they were read with: ezdxf finds the same curves (as polylines through
// the curve up to version 12).
TEST(DxfScritturaEzdxf, SplinesReadFromAFileSurviveAWrite)
{
    const QString sorgente = File(QStringLiteral("splines.dxf"));
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, sorgente).ok);
    // The reference is what ezdxf finds in the source file, not what this program read from it. An
    // error in the reader thus shows up as a difference in the written files.
    const QJsonObject origine = ControlloEzdxf({sorgente})[sorgente].toObject();
    ASSERT_TRUE(origine[QStringLiteral("loaded")].toBool());
    std::vector<QJsonObject> attese; // the splines of the source, drawing then block
    for (const QJsonValue& e : origine[QStringLiteral("entities")].toArray())
        if (e[QStringLiteral("type")].toString() == QLatin1String("SPLINE"))
            attese.push_back(e.toObject());
    ASSERT_EQ(attese.size(), 4u);
    const QJsonArray nelBlocco = origine[QStringLiteral("block_entities")][QStringLiteral("CURVA")].toArray();
    ASSERT_EQ(nelBlocco.size(), 1);

    // The model holds the lists in file order; the plain groups hold the last of each.
    const DrawkelEntity& razionale = *d.Entities(2);
    ASSERT_EQ(razionale.EntityType(), QStringLiteral("SPLINE"));
    ASSERT_EQ(razionale.ControlPoints().Count(), 4);
    // Exact comparison works here because values such as 1.5, 7.25 and 0.5 have an exact binary
    // form.
    EXPECT_EQ(razionale.ControlPoints().Item(2)->X(), 1.5);
    EXPECT_EQ(razionale.ControlPoints().Item(2)->y(), 7.25);
    // A spline has as many knots as control points plus degree plus one: 4 + 2 + 1 = 7 for this
    // quadratic curve.
    ASSERT_EQ(razionale.Knots().Count(), 7);
    EXPECT_EQ(razionale.Knots().Item(4)->KnotValue(), 1);
    ASSERT_EQ(razionale.Weights().Count(), 4);
    EXPECT_EQ(razionale.Weights().Item(2)->WeightValue(), 0.5);
    // 4.75 is the x of the fourth and last control point; in the same way g40 keeps the last knot
    // and g41 the last weight.
    EXPECT_EQ(razionale.X0(), 4.75);
    EXPECT_EQ(razionale.g40(), 2);
    EXPECT_EQ(razionale.g41(), 1);
    // This curve is defined by fit points alone. X1 keeps the x of the last one, and the reader
    // must not make up control points for it.
    const DrawkelEntity& adattata = *d.Entities(3);
    ASSERT_EQ(adattata.FitPoints().Count(), 4);
    EXPECT_EQ(adattata.FitPoints().Item(3)->X(), 13);
    EXPECT_EQ(adattata.FitPoints().Item(3)->y(), 0.5);
    EXPECT_EQ(adattata.X1(), 15);
    EXPECT_EQ(adattata.ControlPoints().Count(), 0);

    QTemporaryDir cartella;
    std::map<int16_t, QString> file;
    QStringList percorsi;
    for (int16_t v : {12, 14, 2000, 2004, 2007}) {
        file[v] = cartella.filePath(QStringLiteral("curve_%1.dxf").arg(v));
        ASSERT_TRUE(WriteDXF(d, file[v], false, 12, v).ok) << v;
        percorsi << file[v];
    }
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    // Compares x and y only. It is used for the ends of the version 12 polylines, while the later
    // versions compare all three coordinates below.
    auto punto = [](const QJsonValue& p, const QJsonValue& q, const std::string& dove) {
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(p.toArray()[i].toDouble(), q.toArray()[i].toDouble(), 1e-9) << dove;
    };
    for (const auto& [v, percorso] : file) {
        const std::string versione = std::to_string(v);
        const QJsonObject esito = esiti[percorso].toObject();
        ASSERT_TRUE(esito[QStringLiteral("loaded")].toBool()) << versione;
        EXPECT_TRUE(esito[QStringLiteral("audit_errors")].toArray().isEmpty()) << versione;
        std::vector<QJsonObject> curve;
        for (const QJsonValue& e : esito[QStringLiteral("entities")].toArray())
            if (e[QStringLiteral("type")].toString() == QLatin1String(v <= 12 ? "POLYLINE" : "SPLINE"))
                curve.push_back(e.toObject());
        // Checked before the block's curve is added to either list, so both sides count only the
        // curves of the drawing.
        ASSERT_EQ(curve.size(), attese.size()) << versione;
        const QJsonArray blocco = esito[QStringLiteral("block_entities")][QStringLiteral("CURVA")].toArray();
        ASSERT_EQ(blocco.size(), 1) << versione;
        curve.push_back(blocco[0].toObject());
        // The curve inside the block joins both lists so that the loop checks it like the others,
        // as curve 5. attese lives across versions, so the entry is taken off again after the
        // loop; otherwise the next version would compare 4 curves with 5.
        attese.push_back(nelBlocco[0].toObject());
        for (size_t i = 0; i < curve.size(); ++i) {
            const QJsonObject &c = curve[i], &a = attese[i];
            const std::string dove = versione + " curve " + std::to_string(i + 1);
            const QJsonArray controllo = a[QStringLiteral("control_points")].toArray();
            const QJsonArray adattamento = a[QStringLiteral("fit_points")].toArray();
            if (v <= 12) {
                // The polyline runs from the curve's start to its end (a curve through
                // fit points is drawn through them).
                const QJsonArray punti = c[QStringLiteral("points")].toArray();
                // A curve given only by fit points has no control points, so its ends are taken
                // from the fit points.
                const QJsonArray estremi = controllo.isEmpty() ? adattamento : controllo;
                ASSERT_GE(punti.size(), estremi.size()) << dove;
                punto(punti.first(), estremi.first(), dove);
                punto(punti.last(), estremi.last(), dove);
                EXPECT_EQ(c[QStringLiteral("closed")].toBool(), a[QStringLiteral("closed")].toBool()) << dove;
                // A POLYLINE carries no degree, knots or weights, so the comparisons below apply
                // only to real SPLINE entities.
                continue;
            }
            EXPECT_EQ(c[QStringLiteral("degree")].toInt(), a[QStringLiteral("degree")].toInt()) << dove;
            EXPECT_EQ(c[QStringLiteral("closed")].toBool(), a[QStringLiteral("closed")].toBool()) << dove;
            for (const char* lista : {"control_points", "fit_points"}) {
                const QJsonArray scritti = c[QLatin1String(lista)].toArray(), letti = a[QLatin1String(lista)].toArray();
                // Equal sizes also mean that an empty list stays empty: a curve read with fit
                // points only must not gain control points when written.
                ASSERT_EQ(scritti.size(), letti.size()) << dove << " " << lista;
                for (int k = 0; k < scritti.size(); ++k)
                    for (int j = 0; j < 3; ++j)
                        EXPECT_NEAR(scritti[k].toArray()[j].toDouble(), letti[k].toArray()[j].toDouble(), 1e-9)
                            << dove << " " << lista;
            }
            // Knots and weights are plain numbers, not points, so they get a loop of their own.
            for (const char* lista : {"knots", "weights"}) {
                const QJsonArray scritti = c[QLatin1String(lista)].toArray(), letti = a[QLatin1String(lista)].toArray();
                ASSERT_EQ(scritti.size(), letti.size()) << dove << " " << lista;
                for (int k = 0; k < scritti.size(); ++k)
                    EXPECT_NEAR(scritti[k].toDouble(), letti[k].toDouble(), 1e-9) << dove << " " << lista;
            }
        }
        attese.pop_back();
        if (v == 12) {
            // The rational curve follows its weights: at its middle knot (t = 1, vertex 10 of
            // 20 steps) it is (0.25 P1 + 1 P2) / 1.25 = (2.7, 6.65), not the plain (2.25, 6.875).
            const QJsonArray punti = curve[1][QStringLiteral("points")].toArray();
            // 20 steps give 21 vertexes, which puts the middle of the parameter range at index 10.
            ASSERT_EQ(punti.size(), 21) << versione;
            // Both curve functions active at this knot are 0.5. With P1 = (1.5, 7.25) of weight
            // 0.5 and P2 = (3, 6.5) of weight 2, the factors are 0.25 and 1, so x = (0.375 + 3) /
            // 1.25 = 2.7 and y = (1.8125 + 6.5) / 1.25 = 6.65.
            EXPECT_NEAR(punti[10].toArray()[0].toDouble(), 2.7, 1e-9);
            EXPECT_NEAR(punti[10].toArray()[1].toDouble(), 6.65, 1e-9);
        }
        // And back through the reader: the same lists.
        Drawkel letto;
        ASSERT_TRUE(ReadDXF(letto, percorso).ok) << versione;
        // The version 12 file must also be readable, but it holds polylines, so there are no
        // spline lists to look at.
        if (v > 12) {
            const DrawkelEntity& r = *letto.Entities(2);
            ASSERT_EQ(r.ControlPoints().Count(), 4) << versione;
            EXPECT_EQ(r.ControlPoints().Item(4)->X(), 4.75) << versione;
            EXPECT_EQ(r.Weights().Count(), 4) << versione;
            EXPECT_EQ(r.Knots().Count(), 7) << versione;
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE
