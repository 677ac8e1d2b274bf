// A picture taken as the plan at its real size.
#include "../ambiente_prova.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/DrawkelClass.h"
#include "plan/LivelliPiano.h"
#include "plan/PianoImmagine.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Bench for one import: a project, its plan, and ports that answer for the user with the picture
// and the texts set by the test, while noting what was asked.
struct BancoImmagine {
    std::unique_ptr<Progetto> p = std::make_unique<Progetto>();
    PianoProgetto piano;
    Drawkel& d = piano.Drawkel1;
    // The ratio of 4 to 3 fixes the heights expected in the cases: a width of 20 gives 15.
    QImage immagine{800, 600, QImage::Format_RGB32};
    QStringList risposte; // to the input box, in order
    QStringList etichette;
    PorteImmaginePiano porte;

    BancoImmagine()
    {
        prova::AmbienteNuovo();
        immagine.fill(Qt::white);
        NuovoDisegno(piano, Impostazioni());
        // Reads the member when it is called, so a test can replace the picture after the bench is
        // built.
        porte.ScegliImmagine = [this] { return immagine; };
        // Notes the label together with the proposed text in brackets, which lets one string check
        // both.
        porte.inboxs = [this](const QString& etichetta, const QString& testo) {
            etichette << etichetta + QStringLiteral(" [") + testo + QStringLiteral("]");
            // When no answers are left it returns an empty text, which the import takes as a
            // cancelled box.
            return risposte.isEmpty() ? QString() : risposte.takeFirst();
        };
    }
    // The old plan: a zone outline its record names, and a North line.
    void PianoVecchio()
    {
        AggiungiLayer(d);
        DrawkelClass& dc = DrawkelClass::Instance();
        // First entity of the drawing, so its number is 1. The vertices are then added to it by
        // that number.
        const int32_t n = dc.AddPolyLine(d, true, 0, 256, QString(), QStringLiteral("ZONE"));
        for (const auto& [x, y] : {std::pair{0.f, 0.f}, {5.f, 0.f}, {5.f, 5.f}})
            dc.AddVertex(d, x, y, 0, n);
        p->ZoneTermiche[1].in_uso = QStringLiteral("S");
        // The record refers to the outline by number only, so the number loses its meaning once
        // the drawing is replaced.
        p->ZoneTermiche[1].numeroEnt = n;
        piano.LineaNordSud = {1, 2, 3, 4};
    }
    // Loads the answers, then runs the command with the program's own services. The result tells
    // whether the picture was taken.
    bool importa(QStringList r)
    {
        risposte = std::move(r);
        return mnuImportaImmagine_Click(*p, piano, porte, {Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre()});
    }
};

TEST(PianoImmagine, ThePictureCoversItsRealSizeAndTheLimitsFollow)
{
    struct Caso {
        const char* fattore;
        float larghezza, altezza;
    };
    // The factor is the real width, and the height follows from the pixels: 20 * 600 / 800 = 15. A
    // minus sign is dropped, so -12 gives 12 by 9. Zero and text that is no number both count as
    // 1, which gives 1 by 0.75.
    for (const Caso& c : {Caso{"20", 20, 15}, Caso{"-12", 12, 9}, Caso{"0", 1, 0.75f}, Caso{"abc", 1, 0.75f}}) {
        BancoImmagine b;
        b.PianoVecchio();
        ASSERT_TRUE(b.importa({QLatin1String(c.fattore)})) << c.fattore;
        EXPECT_EQ(b.etichette, QStringList{QStringLiteral("Fattore di scala: [1,0]")});

        // The old outline is gone and the picture is the only entity, so Item(1) below is the
        // picture.
        ASSERT_EQ(b.d.Entities.Count(), 1) << c.fattore;
        const DrawkelEntity& e = *b.d.Entities.Item(1);
        EXPECT_EQ(e.EntityType(), QStringLiteral("IMAGE"));
        EXPECT_EQ(e.LayerName(), QStringLiteral("IMMAGINE"));
        EXPECT_FLOAT_EQ(e.X0(), 0);
        EXPECT_FLOAT_EQ(e.Y0(), 0);
        // One pixel's width and height: the corner (800, 600) in pixels is (w, h).
        EXPECT_FLOAT_EQ(e.X1() * 800, c.larghezza) << c.fattore;
        // With the factor 20, one pixel is 20 / 800 = 0.025 wide and 15 / 600 = 0.025 high, so the
        // picture is not distorted.
        EXPECT_FLOAT_EQ(e.Y2() * 600, c.altezza) << c.fattore;
        EXPECT_FLOAT_EQ(float(b.d.LIMMINx), 0);
        EXPECT_FLOAT_EQ(float(b.d.LIMMINy), 0);
        EXPECT_FLOAT_EQ(float(b.d.LIMMAXx), c.larghezza) << c.fattore;
        EXPECT_FLOAT_EQ(float(b.d.LIMMAXy), c.altezza) << c.fattore;
    }
}

TEST(PianoImmagine, ThePlanHoldsThePictureLayerAndTheFixedOnesAndCanBeExported)
{
    BancoImmagine b;
    b.PianoVecchio();
    ASSERT_TRUE(b.importa({QStringLiteral("20")}));
    QStringList livelli;
    for (const auto& l : b.d.Layers)
        livelli << l->LayerName();
    // IMMAGINE comes straight after "0", so it was added before the fixed layers.
    EXPECT_EQ(livelli, (QStringList{"0", "IMMAGINE", "STRUTTUR", "PAVIMENT", "SOLAIO", "ZONE", "VOLUME", "ZTCOST",
                                    "ZNR", "NORD", "LOCALI"}));
    EXPECT_GT(b.d.FileStatus(), 0);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuExportDXF")).Abilitata());
    EXPECT_EQ(sbStatusBar().Testo(1), QString());
    // The old records name no entity of the new drawing; the North line went with the old one.
    EXPECT_EQ(b.p->ZoneTermiche[1].numeroEnt, 0);
    EXPECT_TRUE(InUso(b.p->ZoneTermiche[1].in_uso));
    EXPECT_EQ(b.piano.LineaNordSud, (std::array<float, 4>{}));
    // The picture's bitmap travels with the project.
    const QString bitmap = b.d.Objects.Item(1)->g1();
    EXPECT_TRUE(QImage(bitmap).size() == QSize(800, 600)) << bitmap.toStdString();
    EXPECT_EQ(b.piano.ImmaginiAllegate.size(), 1);
}

TEST(PianoImmagine, NoPictureOrTheFactorCancelledLeaveThePlan)
{
    // The two ways out differ in how far they get: without a picture no factor is asked for, with
    // one the box appears once and its empty answer ends the import. In both cases the outline,
    // the record and the North line must be as before.
    for (const bool conImmagine : {false, true}) {
        BancoImmagine b;
        b.PianoVecchio();
        if (!conImmagine)
            b.immagine = QImage();
        EXPECT_FALSE(b.importa({}));
        EXPECT_EQ(b.etichette.size(), conImmagine ? 1 : 0);
        EXPECT_EQ(b.d.Entities.Count(), 1);
        EXPECT_EQ(b.d.Entities.Item(1)->LayerName(), QStringLiteral("ZONE"));
        EXPECT_EQ(b.p->ZoneTermiche[1].numeroEnt, 1);
        EXPECT_EQ(b.piano.LineaNordSud, (std::array<float, 4>{1, 2, 3, 4}));
    }
}

} // namespace CALDAVIA_ID_SORGENTE
