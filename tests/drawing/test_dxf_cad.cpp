// Drawings as other CAD programs write them (cad_dxf.py writes them with
// ezdxf, which leaves out the groups that hold their default, as AutoCAD
// does): inserts without scale groups, AutoCAD 2018 notes with an embedded
// object, and the kinds the model keeps as read (hatches, leaders,
// multileaders, meshes, wipeouts, paper-space viewports) written back in
// their own space, in the versions that have them, and read again by ezdxf.
#include "percorsi_prova.h"
#include "support/controllo_ezdxf.h"
#include "dati_dxf.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "drawing/modello/Drawkel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

QString FileCad(const char* nome)
{
    static QTemporaryDir proprio;
    static const QString cartella = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/cad_dxf.py"),
                                                      QStringLiteral(CALDAVIA_BINARY_DIR "/cad_dxf"), proprio);
    return cartella + QLatin1Char('/') + QLatin1String(nome);
}

// How many entities of each type a list of check_dxf.py holds.
std::map<QString, int> TipiCad(const QJsonArray& entita)
{
    std::map<QString, int> n;
    for (const auto& e : entita)
        ++n[e.toObject().value(QLatin1String("type")).toString()];
    return n;
}

const DrawkelEntity* PrimaCad(const Drawkel& d, const char* tipo)
{
    for (const auto& e : d.Entities)
        if (e->EntityType() == QLatin1String(tipo))
            return e.get();
    return nullptr;
}

// A file leaves out the scales of 1: the model holds them as 1, and the
// writer leaves them out as well (an insert scaled writes its scales).
TEST(DxfCad, InsertWithoutScaleGroupsHoldsScaleOne)
{
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, FileCad("scala_inserimento.dxf")).ok);
    const DrawkelEntity* armadio = PrimaCad(d, "INSERT");
    ASSERT_NE(armadio, nullptr);
    EXPECT_EQ(armadio->BlockName(), QStringLiteral("ARMADIO"));
    EXPECT_EQ(armadio->g41(), 1);
    EXPECT_EQ(armadio->g42(), 1);
    EXPECT_EQ(armadio->g43(), 1);

    QByteArray testo;
    ASSERT_TRUE(WriteDXFBytes(d, testo, false, 6, 2000).ok);
    const qsizetype inizio = testo.indexOf("AcDbBlockReference");
    ASSERT_GT(inizio, 0);
    const QByteArray record = testo.mid(inizio, testo.indexOf("\n  0", inizio) - inizio);
    EXPECT_FALSE(record.contains("\n 41\n")) << record.constData();
    Drawkel letto;
    ASSERT_TRUE(ReadDXFBytes(letto, testo).ok);
    ASSERT_NE(PrimaCad(letto, "INSERT"), nullptr);
    EXPECT_EQ(PrimaCad(letto, "INSERT")->g41(), 1);
}

// After group 101 of an AutoCAD 2018 MTEXT come the groups of its embedded
// object (the columns), which repeat 10, 20, 40, 41 with other meanings.
TEST(DxfCad, AutoCad2018NotesKeepTheirOwnPlaceAndHeight)
{
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, FileCad("note_2018.dxf")).ok);
    const struct {
        const char* testo;
        double x, y, altezza, larghezza;
    } casi[] = {{"SOGGIORNO", 50, 80, 2.5, 0}, {"CUCINA\\NBAGNO", 120, 60, 3.5, 40}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const DrawkelEntity* nota = nullptr;
        for (const auto& e : d.Entities)
            if (e->EntityType() == QLatin1String("MTEXT") && e->Text() == QLatin1String(c.testo))
                nota = e.get();
        ASSERT_NE(nota, nullptr);
        EXPECT_DOUBLE_EQ(nota->X0(), c.x);
        EXPECT_DOUBLE_EQ(nota->Y0(), c.y);
        EXPECT_DOUBLE_EQ(nota->g40(), c.altezza);
        EXPECT_DOUBLE_EQ(nota->g41(), c.larghezza);
    }
    const DrawkelBox box = d.DrawingExtents(DrawkelTransform{});
    EXPECT_GE(box.MinX, -1e-9);
    EXPECT_LE(box.MaxX, 250);
    EXPECT_GE(box.MinY, -1e-9);
    EXPECT_LE(box.MaxY, 110);
}

// Written in every version: each kind the version has, whole, in its own
// space; what the version lacks is left out and counted. ezdxf reads every
// file and its audit finds no error.
TEST(DxfCad, KindsKeptAsReadAreWrittenBackInTheirSpace)
{
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, FileCad("piano_cad.dxf")).ok);
    QTemporaryDir cartella;
    const struct {
        int16_t versione;
        std::map<QString, int> modello;
        int omesse;
    } casi[] = {
        {12, {{"POLYLINE", 1}}, 6},
        {2000, {{"LWPOLYLINE", 1}, {"HATCH", 2}, {"LEADER", 1}, {"WIPEOUT", 1}}, 2},
        {2004, {{"LWPOLYLINE", 1}, {"HATCH", 2}, {"LEADER", 1}, {"WIPEOUT", 1}}, 2},
        {2007, {{"LWPOLYLINE", 1}, {"HATCH", 2}, {"LEADER", 1}, {"WIPEOUT", 1}, {"MULTILEADER", 1}}, 1},
    };
    QStringList percorsi{FileCad("piano_cad.dxf")};
    for (const auto& c : casi) {
        percorsi << cartella.filePath(QStringLiteral("piano_%1.dxf").arg(c.versione));
        ASSERT_TRUE(WriteDXF(d, percorsi.back(), false, 12, c.versione).ok) << c.versione;
        EXPECT_EQ(DxfEntitaOmesse(d, c.versione), c.omesse) << c.versione;
    }
    const QJsonObject esiti = prova::ControlloEzdxf(percorsi);
    ASSERT_FALSE(esiti.isEmpty());
    const std::map<QString, int> carta = TipiCad(esiti.value(percorsi.front()).toObject()["paperspace"].toArray());
    ASSERT_EQ(carta.count(QStringLiteral("VIEWPORT")), 1u);
    for (size_t i = 0; i < std::size(casi); ++i) {
        const QJsonObject e = esiti.value(percorsi[qsizetype(i) + 1]).toObject();
        SCOPED_TRACE(casi[i].versione);
        ASSERT_TRUE(e.value(QLatin1String("loaded")).toBool()) << e.value(QLatin1String("error")).toString().toStdString();
        EXPECT_EQ(e.value(QLatin1String("audit_errors")).toArray(), QJsonArray());
        EXPECT_EQ(TipiCad(e.value(QLatin1String("entities")).toArray()), casi[i].modello);
        EXPECT_EQ(TipiCad(e.value(QLatin1String("paperspace")).toArray()), carta);
    }
}

// The groups kept as read follow a plan scaled and moved as a whole (a
// similarity); a transform that would change their shapes in ways the groups
// cannot say (unequal factors) leaves the entity out.
TEST(DxfCad, KeptEntitiesFollowTheModelsScaleAndMove)
{
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, FileCad("piano_cad.dxf")).ok);
    for (int32_t i = 1; i <= d.Entities.Count(); ++i)
        d.ModifyEntity(i, 0, 0, 0, 0.01, 0.01, 100, 0);
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("scalato.dxf"));
    ASSERT_TRUE(WriteDXF(d, file, false, 12, 2000).ok);
    const QJsonObject esito = prova::ControlloEzdxf({file}).value(file).toObject();
    ASSERT_TRUE(esito.value(QLatin1String("loaded")).toBool());
    QJsonArray tratteggio, freccia;
    for (const auto& e : esito.value(QLatin1String("entities")).toArray()) {
        const QJsonObject o = e.toObject();
        if (o.value(QLatin1String("type")) == QLatin1String("HATCH") && tratteggio.isEmpty()) {
            tratteggio = o.value(QLatin1String("vertices")).toArray();
            EXPECT_NEAR(o.value(QLatin1String("pattern_scale")).toDouble(), 0.1, 1e-9);
        } else if (o.value(QLatin1String("type")) == QLatin1String("LEADER")) {
            freccia = o.value(QLatin1String("vertices")).toArray();
        }
    }
    // (0, 0) to (400, 250) moved by (100, 0) and scaled by 0.01 about the origin.
    const double attesi[][2] = {{1, 0}, {5, 0}, {5, 2.5}, {1, 2.5}};
    ASSERT_EQ(tratteggio.size(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(tratteggio[k].toArray()[0].toDouble(), attesi[k][0], 1e-9) << k;
        EXPECT_NEAR(tratteggio[k].toArray()[1].toDouble(), attesi[k][1], 1e-9) << k;
    }
    ASSERT_EQ(freccia.size(), 3);
    EXPECT_NEAR(freccia[0].toArray()[0].toDouble(), 2, 1e-9);
    EXPECT_NEAR(freccia[0].toArray()[1].toDouble(), 4, 1e-9);

    const int32_t prima = DxfEntitaOmesse(d, 2000);
    int32_t n = 0;
    for (int32_t i = 1; i <= d.Entities.Count(); ++i)
        if (d.Entities.Item(i)->EntityType() == QLatin1String("HATCH")) {
            d.ModifyEntity(i, 0, 0, 0, 2, 1, 0, 0);
            ++n;
        }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), prima + 2);
}

} // namespace CALDAVIA_ID_SORGENTE
