// The layer dialog's logic: its copies of the layers, the double clicks,
// "Ok" writing back, "Annulla" keeping the drawing, and the line-type dialog.
#include "drawing/resa/DrawkelMotore.h"
#include "plan/LivelliPiano.h"
#include "plan/SceltaLivelli.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// A view whose palette answers from a queue and remembers its presets and
// the caption, Cancel text and place it was given.
class VistaPalette : public VistaPiano {
public:
    void Clear() override {}
    void ZoomLimits() override {}
    void Regen() override {}
    // Keeps the colour it was opened with, then gives the next queued answer. An empty queue
    // answers -1, the same as a cancelled palette.
    int16_t ShowPalette(int16_t ACIColor) override
    {
        preset.push_back(ACIColor);
        const int16_t r = risposte.empty() ? int16_t(-1) : risposte.front();
        if (!risposte.empty())
            risposte.pop_front();
        return r;
    }
    void SetPaletteCaption(const QString& c) override { caption = c; }
    void SetPaletteCancelButtonText(const QString& t) override { annulla = t; }
    void SetPaletteWindow(int16_t p, int32_t l, int32_t t) override { pos = p, left = l, top = t; }
    std::deque<int16_t> risposte;
    std::vector<int16_t> preset;
    QString caption, annulla;
    // Starts at 1 so that the 0 checked later proves that the place was really set.
    int16_t pos = 1;
    int32_t left = 0, top = 0;
};

// One layer with everything the dialog can change. The colour keeps its sign, because a layer that
// is off has to stay negative after "Ok".
struct StatoLivello {
    QString nome;
    int16_t colore;
    bool acceso;
    bool congelato;
    QString tipoLinea;
    bool operator==(const StatoLivello&) const = default;
};

void PrintTo(const StatoLivello& s, std::ostream* os)
{
    *os << s.nome.toStdString() << "/" << s.colore << "/" << s.acceso << "/" << s.congelato << "/"
        << s.tipoLinea.toStdString();
}

// Element 0 is layer 1, so row r of the grid, whose row 0 holds the headings, matches element r -
// 1.
std::vector<StatoLivello> StatiLivelli(const Drawkel& d)
{
    std::vector<StatoLivello> v;
    for (int32_t i = 1; i <= d.Layers.Count(); ++i) {
        const auto& l = d.Layers(i);
        v.push_back({l->LayerName(), l->Color(), l->LayerOn(), l->Frozen(), l->LineType()});
    }
    return v;
}

// Rows: 1 "0" (current), 2..8 the structure group, 9 NORD (off, colour -5), 10 LOCALI.
constexpr int kZero = 1, kStruttur = 2, kNord = 9, kLocali = 10;

// Gives each test a plan with the ten layers and a view whose palette is answered from a queue.
// The dialog works on copies, so the tests compare its cells with the drawing before and after it
// closes.
class SceltaLivelliTest : public ::testing::Test {
protected:
    // googletest runs this once for each test, but some loops call it again to start every case
    // from a fresh drawing. It must therefore rebuild everything a case can alter in the drawing.
    void SetUp() override
    {
        d.NewDrawing();
        d.AddLineType(QStringLiteral("TRATTO"));
        AggiungiLayer(d);
        d.Layers(QStringLiteral("NORD"))->SetColor(5);
        // Switching the layer off turns the colour 5 set above into -5, which the tests on NORD
        // expect.
        d.Layers(QStringLiteral("NORD"))->SetLayerOn(false);
        // A known status before the dialog opens: after "Ok" it must be 2, and otherwise it must
        // still be 1.
        d.SetFileStatus(1);
        piano.Vista = &vista;
    }
    QString Cella(const SceltaLivelli& s, int r, int c) const
    {
        return s[QStringLiteral("Grid2")].celle[size_t(r)][c];
    }

    PianoProgetto piano;
    Drawkel& d = piano.Drawkel1;
    VistaPalette vista;
};

TEST_F(SceltaLivelliTest, TheGridShowsEveryLayerWithItsCopies)
{
    SceltaLivelli s(piano);
    EXPECT_EQ(s.Caption, QStringLiteral("Piani del disegno"));
    const Controllo& g = s[QStringLiteral("Grid2")];
    EXPECT_TRUE(g.visibile);
    EXPECT_EQ(g.righeFisse, 1);
    EXPECT_EQ(g.larghezzeColonne, (std::vector<int>{1500, 1500, 600, 600, 600, 600}));
    // Ten layers and the row of headings.
    ASSERT_EQ(g.celle.size(), 11u);
    EXPECT_EQ(g.celle[0], (QStringList{"Nome del Piano", "Tipo linea", "Colore", "On", "Cong.", "Corr."}));
    QStringList nomi;
    for (size_t i = 1; i < g.celle.size(); ++i)
        nomi << g.celle[i][0];
    EXPECT_EQ(nomi, (QStringList{"0", "STRUTTUR", "PAVIMENT", "SOLAIO", "ZONE", "VOLUME", "ZTCOST", "ZNR", "NORD",
                                 "LOCALI"}));
    EXPECT_EQ(g.celle[kStruttur], (QStringList{"STRUTTUR", "CONTINUOUS", "1", "Si", "", ""}));
    EXPECT_EQ(g.celle[kZero][5], QStringLiteral("Si"));
    // The layer that is off: its number without the sign, in black.
    EXPECT_EQ(g.celle[kNord], (QStringList{"NORD", "CONTINUOUS", "5", "", "", ""}));
    // The copy keeps the sign that the cell hides, so an untouched layer can be written back as it
    // was.
    EXPECT_EQ(s.ColoriPiani[kNord], -5);
    EXPECT_EQ(s.ColoreCella(kNord), 0);
    EXPECT_EQ(s.ColoreCella(kStruttur), GetRGBColor(1));
    // Both start on the row of the drawing's current layer.
    EXPECT_EQ(s.RigaCorrenteMarcata, kZero);
    EXPECT_EQ(s.RigaCorrenteScelta, kZero);
}

// A double click on the grid. Row 0 is the headings. The columns are 0 name, 1 line type, 2
// colour, 3 on, 4 frozen and 5 current.
struct ClicCella {
    int riga;
    int colonna;
};

// One run of the dialog: the clicks made, the palette's answers in order, and the state of one
// layer and the current layer's name after "Ok".
struct CasoOk {
    const char* nome;
    std::vector<ClicCella> clic;
    std::deque<int16_t> palette;
    int riga;             // the layer looked at after "Ok"
    StatoLivello atteso;
    QString corrente;
};

TEST_F(SceltaLivelliTest, OkWritesTheCopiesBack)
{
    // A click on "On" or "Cong." flips the copy, so two clicks cancel out. The palette's answers 0
    // and -1 both keep the colour. A new colour takes the layer's state with it: 9 on NORD, which
    // is off, is written as -9. Rows 0 and 11 lie outside the layers and are ignored.
    const CasoOk casi[] = {
        {"untouched off layer", {}, {}, kNord, {"NORD", -5, false, false, "CONTINUOUS"}, "0"},
        {"off layer switched on", {{kNord, 3}}, {}, kNord, {"NORD", 5, true, false, "CONTINUOUS"}, "0"},
        {"on twice", {{kLocali, 3}, {kLocali, 3}}, {}, kLocali, {"LOCALI", 6, true, false, "CONTINUOUS"}, "0"},
        {"frozen", {{kLocali, 4}}, {}, kLocali, {"LOCALI", 6, true, true, "CONTINUOUS"}, "0"},
        {"colour then cancelled palette", {{kLocali, 2}, {kLocali, 2}}, {3, -1}, kLocali,
         {"LOCALI", 3, true, false, "CONTINUOUS"}, "0"},
        {"palette closed with 0", {{kLocali, 2}}, {0}, kLocali, {"LOCALI", 6, true, false, "CONTINUOUS"}, "0"},
        {"new colour on an off layer stays off", {{kNord, 2}}, {9}, kNord, {"NORD", -9, false, false, "CONTINUOUS"},
         "0"},
        {"current moved", {{kLocali, 5}}, {}, kLocali, {"LOCALI", 6, true, false, "CONTINUOUS"}, "LOCALI"},
        {"name column does nothing", {{kLocali, 0}, {0, 3}, {11, 3}}, {}, kLocali,
         {"LOCALI", 6, true, false, "CONTINUOUS"}, "0"},
    };
    for (const CasoOk& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // The view outlives the cases, so the whole queue is replaced and no unused answer reaches
        // the next one.
        vista.risposte = c.palette;
        SceltaLivelli s(piano);
        for (const ClicCella& k : c.clic)
            s.DoppioClicCella(k.riga, k.colonna);
        EXPECT_EQ(d.FileStatus(), 1) << "nothing is written before Ok";
        s.Clic(QStringLiteral("Command1(0)"));
        EXPECT_EQ(s.Risposta(), QStringLiteral("Ok"));
        // Grid rows count from 1, the vector from 0.
        EXPECT_EQ(StatiLivelli(d)[size_t(c.riga - 1)], c.atteso);
        EXPECT_EQ(d.CurrentLayer, c.corrente);
        // "Ok" sets the status even when no cell was changed, as the first case shows.
        EXPECT_EQ(d.FileStatus(), 2);
    }
}

TEST_F(SceltaLivelliTest, CancelAndCloseBoxLeaveTheDrawingAsItWas)
{
    for (const QString& chiusura : {QStringLiteral("Command1(1)"), QString()}) {
        SetUp();
        // Taken after SetUp, so it describes the drawing that this pass of the loop will use.
        const auto prima = StatiLivelli(d);
        vista.risposte = {3};
        SceltaLivelli s(piano);
        // Touches four columns, so that state, freezing, colour and current layer would all show
        // if a copy reached the drawing.
        for (const ClicCella& k : std::vector<ClicCella>{{kNord, 3}, {kLocali, 4}, {kLocali, 2}, {kLocali, 5}})
            s.DoppioClicCella(k.riga, k.colonna);
        if (chiusura.isEmpty())
            s.Chiusura();
        else
            s.Clic(chiusura);
        EXPECT_TRUE(s.Chiuso());
        EXPECT_EQ(s.Risposta(), QString());
        EXPECT_EQ(StatiLivelli(d), prima);
        EXPECT_EQ(d.CurrentLayer, QStringLiteral("0"));
        EXPECT_EQ(d.FileStatus(), 1);
    }
}

TEST_F(SceltaLivelliTest, CurrentMarkMovesOnlyToAnotherRow)
{
    SceltaLivelli s(piano);
    // A click on the row that is already current must not clear the mark, or no layer would be
    // left as current.
    s.DoppioClicCella(kZero, 5);
    EXPECT_EQ(Cella(s, kZero, 5), QStringLiteral("Si"));
    s.DoppioClicCella(kLocali, 5);
    EXPECT_EQ(Cella(s, kZero, 5), QString());
    EXPECT_EQ(Cella(s, kLocali, 5), QStringLiteral("Si"));
    EXPECT_EQ(s.RigaCorrenteMarcata, kLocali);
}

TEST_F(SceltaLivelliTest, NoRowIsCurrentWhenNoNameMatches)
{
    // No layer has this name, so no row is marked. "Ok" must then leave the name alone and not
    // replace it with some row.
    d.CurrentLayer = QStringLiteral("ALTRO");
    SceltaLivelli s(piano);
    for (int r = 1; r <= s.Righe(); ++r)
        EXPECT_EQ(Cella(s, r, 5), QString());
    s.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(d.CurrentLayer, QStringLiteral("ALTRO"));
}

TEST_F(SceltaLivelliTest, ThePaletteOpensBesideTheClickWithTheLayersOwnColour)
{
    // The first opening picks 3, the second is cancelled.
    vista.risposte = {3, -1};
    SceltaLivelli s(piano);
    s.Finestra = {1500, 3000, 6000, 300};
    // Has to come before the double click, since it supplies the height at which the palette
    // opens.
    s.MouseDownGriglia(450);
    s.DoppioClicCella(kLocali, 2);
    EXPECT_EQ(Cella(s, kLocali, 2), QStringLiteral("3"));
    EXPECT_EQ(s.ColoreCella(kLocali), GetRGBColor(3));
    s.DoppioClicCella(kLocali, 2);
    // The second opening is preset to 6 again, although the cell already shows 3: the preset comes
    // from the layer in the drawing, which changes only at "Ok".
    EXPECT_EQ(vista.preset, (std::vector<int16_t>{6, 6}));
    EXPECT_EQ(vista.caption, QStringLiteral("Seleziona colore"));
    EXPECT_EQ(vista.annulla, QStringLiteral("Annulla"));
    EXPECT_EQ(vista.pos, 0);
    // The sum is 3850: 3000 and 300 from Finestra, 450 from the click and 100 more.
    EXPECT_EQ(vista.top, 3000 + 300 + 450 + 100);
    EXPECT_EQ(vista.left, 1500 + 3000);
}

TEST_F(SceltaLivelliTest, TheLineTypeListOpensOnTheRowsLineType)
{
    struct Caso {
        const char* nome;
        int scelta;           // -2 cancel, else the entry chosen before Ok
        QString cella;
    };
    for (const Caso& c : {Caso{"cancelled", -2, "TRATTO"}, Caso{"chosen", 2, "CONTINUOUS"},
                          Caso{"nothing chosen", -1, "TRATTO"}}) {
        SCOPED_TRACE(c.nome);
        // Set again in each pass, because the "chosen" case writes CONTINUOUS to the drawing.
        d.Layers(QStringLiteral("LOCALI"))->SetLineType(QStringLiteral("TRATTO"));
        SceltaLivelli s(piano);
        QStringList voci;
        // A value that no list index and no choice in the table uses, so it cannot pass for one if
        // the dialog never opens.
        int iniziale = -3;
        // The function runs while DoppioClicCella has the dialog open and acts as the user. The
        // list and its first index are copied out, because they are checked after the dialog has
        // closed.
        CatturaDialoghi cattura([&](ModelloDialogo& m) {
            EXPECT_EQ(m.Caption, QStringLiteral("Seleziona Tipo Linea"));
            voci = m[QStringLiteral("Combo2")].voci;
            iniziale = m[QStringLiteral("Combo2")].indice;
            if (c.scelta == -2) {
                m.Clic(QStringLiteral("Command1(1)"));
                return;
            }
            // With -1 no entry is selected, and "Ok" must then keep the line type of the row.
            m[QStringLiteral("Combo2")].indice = c.scelta;
            m.Clic(QStringLiteral("Command1(0)"));
        });
        s.DoppioClicCella(kLocali, 1);
        EXPECT_EQ(cattura.Aperti(), QStringList{"LineTypeSelection"});
        EXPECT_EQ(voci, (QStringList{"BYBLOCK", "BYLAYER", "CONTINUOUS", "TRATTO"}));
        // TRATTO is the fourth entry, so the list opened on the type of this row.
        EXPECT_EQ(iniziale, 3);
        EXPECT_EQ(Cella(s, kLocali, 1), c.cella);
        s.Clic(QStringLiteral("Command1(0)"));
        // The choice reaches the layer only through the "Ok" of the layer dialog on the line
        // before.
        EXPECT_EQ(d.Layers(QStringLiteral("LOCALI"))->LineType(), c.cella);
    }
}

TEST_F(SceltaLivelliTest, WithoutLayersTheGridIsHiddenAndOkStillAnswers)
{
    d.Layers.Clear();
    SceltaLivelli s(piano);
    EXPECT_FALSE(s[QStringLiteral("Grid2")].visibile);
    // There is no such row, so the click must be ignored and no cell may be read.
    s.DoppioClicCella(1, 3);
    s.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(s.Risposta(), QStringLiteral("Ok"));
}

// The list is empty, so nothing can be selected. The dialog still closes with Ok, and the empty
// answer is what tells that no type was chosen.
TEST(SceltaTipoLinea, WithoutLineTypesOkAnswersNothing)
{
    Drawkel d;
    d.NewDrawing();
    d.LineTypes.Clear();
    SceltaTipoLinea t(d, QStringLiteral("CONTINUOUS"));
    EXPECT_TRUE(t[QStringLiteral("Combo2")].voci.isEmpty());
    t.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(t.Esito(), EsitoDialogo::Ok);
    EXPECT_EQ(t.Risposta(), QString());
}

} // namespace CALDAVIA_ID_SORGENTE
