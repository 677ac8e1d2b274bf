// Plans as CAD programs export them (piante_dxf.py writes them with ezdxf:
// mirrored objects in the object coordinate system of extrusion (0, 0, -1),
// turned, mirrored and nested insertions, a grid of insertions, bulged walls,
// ellipses, dimensions, a plan in map coordinates, DXF R12 to R2018), measured
// by us and by ezdxf's bbox.extents.
//
// The tolerance is one part in a thousand of the plan's larger side (17 mm on
// a plan of 17 m): ezdxf measures curves on their flattening, and a point
// stored in single precision moves by up to 0.06 m at x = 1,523,450; an entity
// misplaced (mirrored, turned the wrong way, left in its block's coordinates)
// is off by metres. Texts, whose boxes depend on font metrics, and hatches,
// whose boundaries the model does not keep, are compared as part of the whole
// drawing only: the plans keep them inside their walls.
#include "percorsi_prova.h"
#include "controllo_prova.h"
#include "dati_dxf.h"

#include "drawing/modello/Drawkel.h"
#include "drawing/dxf/DxfLettura.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const QString& Piante()
{
    static QTemporaryDir proprio;
    static const QString path = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/piante_dxf.py"),
                                                  QStringLiteral(CALDAVIA_BINARY_DIR "/piante_dxf"), proprio);
    return path;
}

QJsonObject Misure()
{
    QFile f(Piante() + QStringLiteral("/piante.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

DrawkelBox Box(const QJsonObject& o, const char* minimo = "min", const char* massimo = "max")
{
    const QJsonArray a = o.value(QLatin1String(minimo)).toArray(), b = o.value(QLatin1String(massimo)).toArray();
    return {a.at(0).toDouble(), b.at(0).toDouble(), a.at(1).toDouble(), b.at(1).toDouble()};
}

void Vicini(const DrawkelBox& nostro, const DrawkelBox& ezdxf, double tol, const std::string& cosa)
{
    EXPECT_NEAR(nostro.MinX, ezdxf.MinX, tol) << cosa;
    EXPECT_NEAR(nostro.MaxX, ezdxf.MaxX, tol) << cosa;
    EXPECT_NEAR(nostro.MinY, ezdxf.MinY, tol) << cosa;
    EXPECT_NEAR(nostro.MaxY, ezdxf.MaxY, tol) << cosa;
}

TEST(PianteEzdxf, ExtentsOfThePlansAndOfTheirEntitiesAreEzdxfs)
{
    const QJsonObject misure = Misure();
    ASSERT_EQ(misure.size(), 5);
    for (auto it = misure.begin(); it != misure.end(); ++it) {
        const std::string nome = it.key().toStdString();
        const QJsonObject m = it.value().toObject();
        Drawkel d;
        d.NewDrawing();
        ASSERT_TRUE(ReadDXF(d, Piante() + QLatin1Char('/') + it.key() + QStringLiteral(".dxf")).ok) << nome;
        const DrawkelBox ezdxf = Box(m, "extmin", "extmax");
        const double tol = 1e-3 * std::max(ezdxf.MaxX - ezdxf.MinX, ezdxf.MaxY - ezdxf.MinY);
        Vicini(d.DrawingExtents(DrawkelTransform{}), ezdxf, tol, nome);

        // Each entity alone.
        std::vector<std::shared_ptr<DrawkelEntity>> tutte(d.Entities.begin(), d.Entities.end());
        int confrontate = 0;
        for (const QJsonValue v : m.value(QLatin1String("entities")).toArray()) {
            const QJsonObject o = v.toObject();
            const QString tipo = o.value(QLatin1String("type")).toString();
            if (tipo == QLatin1String("TEXT") || tipo == QLatin1String("MTEXT") || tipo == QLatin1String("HATCH") ||
                tipo == QLatin1String("DIMENSION"))
                continue;
            const QString handle = o.value(QLatin1String("handle")).toString();
            const auto e = std::find_if(tutte.begin(), tutte.end(), [&](const auto& x) { return x->Handle() == handle; });
            ASSERT_NE(e, tutte.end()) << nome << " " << handle.toStdString();
            d.Entities.Clear();
            d.Entities.Add(*e);
            Vicini(d.DrawingExtents(DrawkelTransform{}), Box(o), tol,
                   nome + " " + tipo.toStdString() + " " + handle.toStdString());
            ++confrontate;
        }
        EXPECT_GE(confrontate, 20) << nome;
    }
}

// The box of the pixels that are not the background, or an empty rectangle.
QRect Inchiostro(const QImage& immagine, QRgb sfondo)
{
    int x0 = immagine.width(), y0 = immagine.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < immagine.height(); ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(immagine.constScanLine(y));
        for (int x = 0; x < immagine.width(); ++x)
            if ((riga[x] & 0xFFFFFF) != (sfondo & 0xFFFFFF)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Every entity drawn alone, in a window on the plan: its pixels cover the box
// that ezdxf gives it, within the pen's width and a pixel of rounding (a pixel
// is 2.5 cm of the plan here).
TEST(PianteEzdxf, EveryEntityIsDrawnWhereEzdxfPutsIt)
{
    const QJsonObject misure = Misure();
    for (auto it = misure.begin(); it != misure.end(); ++it) {
        const std::string nome = it.key().toStdString();
        prova::ControlloProva p(QSize(800, 560));
        ASSERT_TRUE(ReadDXF(p.d, Piante() + QLatin1Char('/') + it.key() + QStringLiteral(".dxf")).ok) << nome;
        p.c->DopoLettura();
        const DrawkelBox piano = Box(it.value().toObject(), "extmin", "extmax");
        p.c->ZoomWindow(piano.MinX - 1, piano.MinY - 1, piano.MaxX + 1, piano.MaxY + 1);
        std::vector<std::shared_ptr<DrawkelEntity>> tutte(p.d.Entities.begin(), p.d.Entities.end());
        for (const QJsonValue v : it.value().toObject().value(QLatin1String("entities")).toArray()) {
            const QJsonObject o = v.toObject();
            const QString tipo = o.value(QLatin1String("type")).toString();
            if (tipo == QLatin1String("TEXT") || tipo == QLatin1String("MTEXT") || tipo == QLatin1String("HATCH") ||
                tipo == QLatin1String("DIMENSION"))
                continue;
            const QString handle = o.value(QLatin1String("handle")).toString();
            const auto e = std::find_if(tutte.begin(), tutte.end(), [&](const auto& x) { return x->Handle() == handle; });
            ASSERT_NE(e, tutte.end());
            p.d.Entities.Clear();
            p.d.Entities.Add(*e);
            p.c->Regen();
            const QRect inchiostro = Inchiostro(p.c->Immagine(), p.c->Immagine().pixel(0, 0));
            const DrawkelBox b = Box(o);
            const std::string cosa = nome + " " + tipo.toStdString() + " " + handle.toStdString();
            if (inchiostro.isNull()) {
                ADD_FAILURE() << cosa << " is not drawn";
                continue;
            }
            EXPECT_NEAR(inchiostro.left(), p.c->CoordXtoPixel(b.MinX), 3) << cosa;
            EXPECT_NEAR(inchiostro.right(), p.c->CoordXtoPixel(b.MaxX), 3) << cosa;
            EXPECT_NEAR(inchiostro.top(), p.c->CoordYtoPixel(b.MaxY), 3) << cosa;
            EXPECT_NEAR(inchiostro.bottom(), p.c->CoordYtoPixel(b.MinY), 3) << cosa;
        }
    }
}

// caldavia-dump's picture at the extents holds each plan whole, centred, with
// the same margin on either side, and in the proportions of ezdxf's extents.
TEST(PianteEzdxf, TheDumpPictureFramesThePlanCentred)
{
    const QJsonObject misure = Misure();
    QTemporaryDir cartella;
    for (auto it = misure.begin(); it != misure.end(); ++it) {
        const std::string nome = it.key().toStdString();
        const QString png = cartella.filePath(it.key() + QStringLiteral(".png"));
        QProcess dump;
        dump.start(QStringLiteral(CALDAVIA_DUMP),
                   {QStringLiteral("dxf"), Piante() + QLatin1Char('/') + it.key() + QStringLiteral(".dxf"),
                    QStringLiteral("--png"), png});
        ASSERT_TRUE(dump.waitForFinished(60000)) << nome;
        ASSERT_EQ(dump.exitCode(), 0) << nome << dump.readAllStandardError().toStdString();
        const QImage immagine(png);
        ASSERT_FALSE(immagine.isNull()) << nome;
        const QRect r = Inchiostro(immagine.convertToFormat(QImage::Format_RGB32), qRgb(255, 255, 255));
        const int sinistra = r.left(), destra = immagine.width() - 1 - r.right();
        const int sopra = r.top(), sotto = immagine.height() - 1 - r.bottom();
        EXPECT_GT(std::min({sinistra, destra, sopra, sotto}), 5) << nome;
        EXPECT_NEAR(sinistra, destra, 4) << nome;
        EXPECT_NEAR(sopra, sotto, 4) << nome;
        const DrawkelBox b = Box(it.value().toObject(), "extmin", "extmax");
        EXPECT_NEAR(double(r.width()) / r.height(), (b.MaxX - b.MinX) / (b.MaxY - b.MinY), 0.01) << nome;
    }
}

// The plans store no view of their own (ezdxf leaves the header's extents
// unset): read and shown, each is drawn whole, and a zoom that only
// refreshes still shows it.
TEST(PianteEzdxf, APlanWithoutAViewOfItsOwnIsShownWhole)
{
    const QJsonObject misure = Misure();
    for (auto it = misure.begin(); it != misure.end(); ++it) {
        const std::string nome = it.key().toStdString();
        prova::ControlloProva p(QSize(800, 560));
        ASSERT_TRUE(ReadDXF(p.d, Piante() + QLatin1Char('/') + it.key() + QStringLiteral(".dxf")).ok) << nome;
        p.c->DopoLettura();
        const DrawkelBox piano = Box(it.value().toObject(), "extmin", "extmax");
        const double pixel = (piano.MaxX - piano.MinX) / 100;
        EXPECT_LE(p.c->PixelXtoCoord(0), piano.MinX + pixel) << nome;
        EXPECT_GE(p.c->PixelXtoCoord(799), piano.MaxX - pixel) << nome;
        EXPECT_FALSE(Inchiostro(p.c->Immagine(), p.c->Immagine().pixel(0, 0)).isNull()) << nome;
        p.c->ZoomIn();
        EXPECT_FALSE(Inchiostro(p.c->Immagine(), p.c->Immagine().pixel(0, 0)).isNull()) << nome;
    }
}

const QString& Note()
{
    static QTemporaryDir proprio;
    static const QString path = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/note_dxf.py"),
                                                  QStringLiteral(CALDAVIA_BINARY_DIR "/note_dxf"), proprio);
    return path;
}

// A block of notes under the plan (an MTEXT of five paragraphs) counts with
// all its lines: the extents are ezdxf's, and the view on them shows the
// whole note, its last line above the picture's lower edge.
TEST(PianteEzdxf, ExtentsHoldEveryLineOfANoteBlock)
{
    QFile f(Note() + QStringLiteral("/note.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject misure = QJsonDocument::fromJson(f.readAll()).object();
    ASSERT_EQ(misure.size(), 3);
    for (auto it = misure.begin(); it != misure.end(); ++it) {
        const std::string nome = it.key().toStdString();
        const QString file = Note() + QLatin1Char('/') + it.key() + QStringLiteral(".dxf");
        const DrawkelBox ezdxf = Box(it.value().toObject(), "extmin", "extmax");
        Drawkel d;
        ASSERT_TRUE(ReadDXF(d, file).ok) << nome;
        // A hundredth of the text height: ezdxf's line spacing is 1.67 heights, ours 5/3.
        Vicini(d.DrawingExtents(DrawkelTransform{}), ezdxf, 0.01, nome);

        prova::ControlloProva p(QSize(800, 560));
        ASSERT_TRUE(ReadDXF(p.d, file).ok) << nome;
        p.c->DopoLettura();
        p.c->ZoomExtents();
        EXPECT_LE(p.c->PixelYtoCoord(559), ezdxf.MinY + 0.01) << nome;
        const QRect inchiostro = Inchiostro(p.c->Immagine(), qRgb(255, 255, 255));
        ASSERT_FALSE(inchiostro.isNull()) << nome;
        EXPECT_LT(inchiostro.bottom(), 559) << nome;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
