// The kinds of entity whose geometry the model does not take apart (ACIS
// solids, proxies, hatches, clipped pictures, multilines), in drawings that
// tipi_dxf.py writes with ezdxf: their extents, what every version written
// gives back to ezdxf, and a multiline whose groups name far more elements
// than its style has.
#include "percorsi_prova.h"
#include "dati_dxf.h"
#include "copia_progetto.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "drawing/modello/DrawkelFigureLette.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const QString& Script()
{
    static const QString script = QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/tipi_dxf.py");
    return script;
}

QString FileTipi(const char* nome)
{
    static QTemporaryDir proprio;
    static const QString cartella = prova::CartellaDi(Script(), QStringLiteral(CALDAVIA_BINARY_DIR "/tipi_dxf"), proprio);
    return cartella + QLatin1Char('/') + QLatin1String(nome);
}

// Zoom › Estensione's box: a plan far from the origin is not pulled to (0, 0)
// by a 3DSOLID and a proxy, whose groups say nothing of where they are; a
// drawing of hatches alone spans their boundaries (a polyline, and a line
// closed by a half circle).
TEST(DxfTipi, ExtentsAreThoseOfWhatTheEntitiesDraw)
{
    const struct {
        const char* file;
        DrawkelBox box;
    } casi[] = {
        {"georeferenziata.dxf", {3'200'000, 3'200'020, 5'000'000, 5'000'010}},
        {"tratteggi.dxf", {10, 55, 10, 20}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        Drawkel d;
        ASSERT_TRUE(ReadDXF(d, FileTipi(c.file)).ok);
        DrawkelTransform t;
        const DrawkelBox b = d.ComputeDrawingExtents(t, DrawkelSpazio::Modello);
        EXPECT_NEAR(b.MinX, c.box.MinX, 1e-6);
        EXPECT_NEAR(b.MaxX, c.box.MaxX, 1e-6);
        EXPECT_NEAR(b.MinY, c.box.MinY, 1e-6);
        EXPECT_NEAR(b.MaxY, c.box.MaxY, 1e-6);
    }
}

// Written at every version that has the kinds, ezdxf reads the picture's
// clip boundary with all its vertices and every entity of the original; R12,
// which has none of them, counts what it leaves out.
TEST(DxfTipi, EveryVersionGivesBackTheKindsAsRead)
{
    const QString origine = FileTipi("georeferenziata.dxf");
    const QJsonObject atteso = prova::MisuraEzdxf(Script(), origine);
    ASSERT_EQ(atteso.value(QLatin1String("ritagli")).toArray().size(), 1);
    ASSERT_EQ(atteso.value(QLatin1String("ritagli"))[0][1].toArray().size(), 6); // five vertices, closed
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, origine).ok);
    QTemporaryDir cartella;
    for (const int16_t versione : {int16_t(12), int16_t(2000), int16_t(2007)}) {
        SCOPED_TRACE(versione);
        const QString scritto = cartella.filePath(QStringLiteral("tipi_%1.dxf").arg(versione));
        ASSERT_TRUE(WriteDXF(d, scritto, false, 12, versione).ok);
        const QJsonObject letto = prova::MisuraEzdxf(Script(), scritto);
        if (versione == 12) {
            // IMAGE, HATCH, 3DSOLID and the proxy.
            EXPECT_EQ(DxfEntitaOmesse(d, versione), 4);
            EXPECT_EQ(letto.value(QLatin1String("tipi")).toObject(), QJsonObject({{QStringLiteral("LINE"), 4}}));
            continue;
        }
        EXPECT_EQ(DxfEntitaOmesse(d, versione), 0);
        EXPECT_EQ(letto.value(QLatin1String("ritagli")), atteso.value(QLatin1String("ritagli")));
        EXPECT_EQ(letto.value(QLatin1String("tipi")), atteso.value(QLatin1String("tipi")));
        EXPECT_EQ(letto.value(QLatin1String("viste")), atteso.value(QLatin1String("viste")));
    }
}

// A paper-space viewport scaled unevenly, which its groups cannot follow, is
// written from the model with its view's height and centre scaled.
TEST(DxfTipi, ViewportScaledUnevenlyKeepsItsView)
{
    const QString origine = FileTipi("georeferenziata.dxf");
    const QJsonArray prima = prova::MisuraEzdxf(Script(), origine).value(QLatin1String("viste")).toArray();
    ASSERT_EQ(prima.size(), 1);
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, origine).ok);
    for (const auto& e : d.Entities)
        if (e->Kind() == DrawkelEntityKind::Viewport)
            d.TransformEntity(*e, 0, 0, 0, 0.5, 0.25, 0, 0);
    QTemporaryDir cartella;
    const QString scritto = cartella.filePath(QStringLiteral("finestra.dxf"));
    ASSERT_TRUE(WriteDXF(d, scritto, false, 12, 2000).ok);
    const QJsonArray dopo = prova::MisuraEzdxf(Script(), scritto).value(QLatin1String("viste")).toArray();
    ASSERT_EQ(dopo.size(), 1);
    const double fattori[] = {0.25, 0.5, 0.25}; // height, centre x, centre y
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_NEAR(dopo[0][i].toDouble(), prima[0][i].toDouble() * fattori[i], 1e-6) << i;
}

// A paper-space viewport read from R12, whose view is its "MVIEW" extended
// data, keeps that view and follows an even scale through its groups:
// written back at R12 and at 2000, ezdxf reads its view's height and centre
// at the scale, as the project's copy reopened holds them.
TEST(DxfTipi, R12ViewportKeepsItsViewAndFollowsAnEvenScale)
{
    const QString origine = FileTipi("r12.dxf");
    const QJsonArray prima = prova::MisuraEzdxf(Script(), origine).value(QLatin1String("viste")).toArray();
    ASSERT_EQ(prima.size(), 1);
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, origine).ok);
    for (const auto& e : d.Entities)
        d.TransformEntity(*e, 0, 0, 0, 0.01, 0.01, 0, 0);
    QTemporaryDir cartella;
    for (const int16_t versione : {int16_t(12), int16_t(2000)}) {
        SCOPED_TRACE(versione);
        const QString scritto = cartella.filePath(QStringLiteral("finestra_%1.dxf").arg(versione));
        ASSERT_TRUE(WriteDXF(d, scritto, false, 12, versione).ok);
        const QJsonArray dopo = prova::MisuraEzdxf(Script(), scritto).value(QLatin1String("viste")).toArray();
        ASSERT_EQ(dopo.size(), 1);
        for (qsizetype i = 0; i < 3; ++i) // height, centre x, centre y
            EXPECT_NEAR(dopo[0][i].toDouble(), prima[0][i].toDouble() * 0.01, 1e-9) << i;
    }
    Drawkel copia;
    ASSERT_TRUE(prova::CopiaDelProgetto(d, copia));
    const auto viste = prova::VisteDi(copia);
    ASSERT_EQ(viste.size(), 1u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(viste[0][i], prima[0][qsizetype(i)].toDouble() * 0.01, 1e-9) << i;
}

// The points that what an entity kept as read draws is made of.
size_t Punti(const DrawkelFiguraLetta& f)
{
    size_t n = f.frecce.size() * 3 + f.note.size();
    for (const auto& linea : f.linee)
        n += linea.punti.size();
    return n;
}

// No multiline, leader, mesh or multileader draws more points than its
// groups hold: an MLINE of 10,000 vertices whose first names 10,000
// elements, where its style has 2, draws its 2 elements' lines, each
// through its 10,000 vertices (and the drawing of CAD programs' kinds).
TEST(DxfTipi, FiguresHaveNoMorePointsThanTheirGroups)
{
    static QTemporaryDir proprio;
    const QString cad = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/cad_dxf.py"),
                                          QStringLiteral(CALDAVIA_BINARY_DIR "/cad_dxf"), proprio);
    const QString files[] = {FileTipi("ostile_multilinea.dxf"), cad + QStringLiteral("/piano_cad.dxf")};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        Drawkel d;
        ASSERT_TRUE(ReadDXF(d, file).ok);
        int figure = 0;
        for (const auto& e : d.Entities) {
            if (!DrawkelHaFiguraLetta(*e))
                continue;
            ++figure;
            const DrawkelFiguraLetta f = DrawkelFiguraDi(d, *e);
            EXPECT_LE(Punti(f), e->GruppiLetti()->gruppi.size()) << e->EntityType().toStdString();
            if (e->Kind() == DrawkelEntityKind::Mline && file.endsWith(QLatin1String("ostile_multilinea.dxf"))) {
                ASSERT_EQ(f.linee.size(), 2u);
                EXPECT_EQ(f.linee[0].punti.size(), 10'000u);
                EXPECT_EQ(f.linee[1].punti.size(), 10'000u);
            }
        }
        EXPECT_GT(figure, 0);
    }
}

} // namespace CALDAVIA_ID_SORGENTE
