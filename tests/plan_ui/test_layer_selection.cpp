// The layer dialog on its window, offscreen: the grid shows the drawing's
// layers, a double click changes a copy, "Ok" clicked writes it back. With
// CALDAVIA_SCREENSHOTS set to a folder, the dialog is saved there as a picture.
#include "drawing/resa/DrawkelMotore.h"
#include "plan/LivelliPiano.h"
#include "plan/ui/LayerSelection.h"
#include "platform/ui/FinestraDialogo.h"
#include "platform/ui/Griglia.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Runs `azione` on the dialog once it is shown modally.
void SulDialogo(std::function<void(FinestraDialogo&, Griglia&)> azione)
{
    // A timer of zero fires when the event loop next turns, which here is the modal dialog's own
    // loop; so this must be called before the dialog is opened. The action is copied into the
    // timer because this function returns before it runs.
    QTimer::singleShot(0, [azione] {
        auto* f = qobject_cast<FinestraDialogo*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        auto* g = f->findChild<Griglia*>(QStringLiteral("Grid2"));
        ASSERT_NE(g, nullptr);
        azione(*f, *g);
    });
}

void Fotografa(QWidget& w, const QString& nome)
{
    const QByteArray cartella = qgetenv("CALDAVIA_SCREENSHOTS");
    if (!cartella.isEmpty())
        w.grab().save(QString::fromLocal8Bit(cartella) + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

void Clicca(FinestraDialogo& f, const QString& pulsante)
{
    // The cast gives null both for a missing widget and for one that is no push button, and the
    // assertion stops before the click.
    auto* b = qobject_cast<QPushButton*>(f.Widget(pulsante));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

class LayerSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layers are added to a new drawing, so the test knows exactly which rows the grid
        // will have.
        piano.Drawkel1.NewDrawing();
        AggiungiLayer(piano.Drawkel1);
    }
    PianoProgetto piano;
};

// The grid row of STRUTTUR: row 0 is the header, row 1 the layer "0", row 2 this one.
constexpr int kStruttur = 2;

TEST_F(LayerSelectionTest, TheGridShowsTheLayersAndOkWritesTheDoubleClick)
{
    QStringList nomi;
    QString dopo;
    SulDialogo([&](FinestraDialogo& f, Griglia& g) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Piani del disegno"));
        Fotografa(f, QStringLiteral("LayerSelection"));
        for (int r = 1; r < g.Celle().Rows(); ++r)
            nomi << g.Celle().TextMatrix(r, 0);
        EXPECT_EQ(g.Celle().TextMatrix(0, 4), QStringLiteral("Cong."));
        EXPECT_EQ(g.Celle().CellForeColor(kStruttur, 2), GetRGBColor(1));
        // visualRect answers in viewport coordinates, so the double click is sent to the viewport
        // and not to the grid itself.
        const QRect cella = g.visualRect(g.model()->index(kStruttur, 3));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cella.center());
        // Read while the dialog is still open; the grid is reachable only inside this action.
        dopo = g.Celle().TextMatrix(kStruttur, 3);
        Clicca(f, QStringLiteral("Command1(0)"));
    });
    EXPECT_TRUE(MostraLayerSelection(piano, nullptr));
    EXPECT_EQ(nomi, (QStringList{"0", "STRUTTUR", "PAVIMENT", "SOLAIO", "ZONE", "VOLUME", "ZTCOST", "ZNR", "NORD",
                                 "LOCALI"}));
    EXPECT_EQ(dopo, QString());
    const auto& l = piano.Drawkel1.Layers(QStringLiteral("STRUTTUR"));
    EXPECT_FALSE(l->LayerOn());
    // The layer shown in colour 1 holds -1 once it is off: the sign carries the state and the
    // number is kept.
    EXPECT_EQ(l->Color(), -1);
}

TEST_F(LayerSelectionTest, AnnullaAnswersFalseAndWritesNothing)
{
    // A known status set beforehand, so that a write to the drawing that changes it would show
    // after the cancel.
    piano.Drawkel1.SetFileStatus(1);
    SulDialogo([](FinestraDialogo& f, Griglia& g) {
        const QRect cella = g.visualRect(g.model()->index(kStruttur, 4));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cella.center());
        // The cell does change in the dialog, so the unchanged layer below is owed to the cancel
        // and not to a click that missed.
        EXPECT_EQ(g.Celle().TextMatrix(kStruttur, 4), QStringLiteral("Si"));
        Clicca(f, QStringLiteral("Command1(1)"));
    });
    EXPECT_FALSE(MostraLayerSelection(piano, nullptr));
    EXPECT_FALSE(piano.Drawkel1.Layers(QStringLiteral("STRUTTUR"))->Frozen());
    EXPECT_EQ(piano.Drawkel1.FileStatus(), 1);
}

} // namespace CALDAVIA_ID_SORGENTE
