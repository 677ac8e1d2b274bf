// The empty plan and the coordinate format.
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "plan/LivelliPiano.h"
#include "plan/Piano.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// View that records the name of each call, so that a test can check both which calls were made and
// their order.
struct VistaProva : VistaPiano {
    std::vector<const char*> chiamate;
    void Clear() override { chiamate.push_back("Clear"); }
    void ZoomLimits() override { chiamate.push_back("ZoomLimits"); }
    void Regen() override { chiamate.push_back("Regen"); }
};

// Starts from a plan with an entity and a North line, and gives the program's settings other
// values than those passed, so that anything left over or read from the wrong place shows.
TEST(NuovoDisegno, EmptyPlanWithTheUserOptions)
{
    // The options are those of the settings given, not the program's.
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    impostazioni.OptBackColor = 0x00FFFFFF;
    impostazioni.OptForeColor = 0x000000FF;
    impostazioni.OptAxesColor = 0x0000FF00;
    // The value does not fit a signed literal, so it is written unsigned and cast, here and in the
    // check below.
    impostazioni.OptGridColor = int32_t(0x80000005u);
    impostazioni.OptDrawFont = QStringLiteral("Arial");
    impostazioni.OptDrawFontSize = 9.5f;
    impostazioni.OptPlotScale = 100;
    impostazioni.OptPlotMarginLeft = 1, impostazioni.OptPlotMarginRight = 2, impostazioni.OptPlotMarginTop = 3,
    impostazioni.OptPlotMarginBottom = 4;
    impostazioni.OptPlotMode = 1, impostazioni.OptPlotRotation = 2, impostazioni.OptPlotRendering = 3;
    // Differs from the colour passed above. If NuovoDisegno read the program's settings, the
    // checks on BackColor and FontName would fail.
    Impostazioni().OptBackColor = 0x00123456;
    Impostazioni().OptDrawFont = QStringLiteral("Courier");

    PianoProgetto piano;
    VistaProva vista;
    piano.Vista = &vista;
    piano.Drawkel1.AddEntity();
    piano.LineaNordSud = {1, 2, 3, 4};
    // Only 1 shows the margins. The 2 is there because a plain test for nonzero would take it as
    // true.
    for (int16_t margini : {1, 2, 0}) {
        impostazioni.OptShowPlotMargins = margini;
        NuovoDisegno(piano, impostazioni);
        EXPECT_EQ(piano.Drawkel1.ShowPlotMargins, margini == 1) << margini;
    }
    const Drawkel& d = piano.Drawkel1;
    EXPECT_EQ(d.Entities.Count(), 0);
    EXPECT_EQ(d.Layers.Count(), 1);
    EXPECT_EQ(d.FileStatus(), 0);
    EXPECT_EQ(d.LUNITS, 2);
    EXPECT_EQ(d.LUPREC, 2);
    EXPECT_EQ(piano.FmtCoords, QStringLiteral("###,###,###,###,##0.00"));
    EXPECT_EQ(d.BackColor, 0x00FFFFFF);
    EXPECT_EQ(d.ForeColor, 0x000000FF);
    EXPECT_EQ(d.AxesColor, 0x0000FF00);
    EXPECT_EQ(d.GridColor, int32_t(0x80000005u));
    EXPECT_EQ(d.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(d.FontSize, 9.5f);
    EXPECT_EQ(d.PlotScale, 100);
    // Each margin has its own decimal digit: 1 + 20 + 300 + 4000 = 4321. Two margins swapped would
    // give another number.
    EXPECT_EQ(d.PlotMarginLeft + d.PlotMarginRight * 10 + d.PlotMarginTop * 100 + d.PlotMarginBottom * 1000, 4321);
    EXPECT_EQ(d.PlotMode, 1);
    EXPECT_EQ(d.PlotRotation, 2);
    EXPECT_EQ(d.PlotRendering, 3);
    EXPECT_EQ(d.LIMMINx, 0);
    EXPECT_EQ(d.LIMMINy, 0);
    EXPECT_EQ(d.LIMMAXx, 20);
    EXPECT_EQ(d.LIMMAXy, 20);
    EXPECT_EQ(piano.LineaNordSud, (std::array<float, 4>{}));
    // NuovoDisegno ran three times on this view, so just the last three calls are compared. They
    // are turned into strings because comparing const char* would compare addresses.
    EXPECT_EQ(std::vector<std::string>(vista.chiamate.end() - 3, vista.chiamate.end()),
              (std::vector<std::string>{"Clear", "ZoomLimits", "Regen"}));

    // Without a view the view window becomes the limits.
    PianoProgetto solo;
    NuovoDisegno(solo, impostazioni);
    // No view is attached to this plan, so the window has to be set by NuovoDisegno itself, to the
    // upper limits of 20.
    EXPECT_EQ(solo.Drawkel1.MaxX, 20);
    EXPECT_EQ(solo.Drawkel1.MaxY, 20);
}

// A project's plan is made once, at its first asking, with the settings and
// the registry given; asking for its status makes none.
TEST(PianoDi, MadeOnceWithTheSettingsAndTheRegistryGiven)
{
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    impostazioni.OptBackColor = 0x00ABCDEF;
    RegistroComandi comandi;
    std::vector<QString> daSpuntare;
    {
        // A scratch drawing tells which items AggiungiLayer wants checked on an empty plan, so the
        // test needs no list of its own.
        Drawkel prova;
        prova.NewDrawing();
        for (const VoceViste v : AggiungiLayer(prova))
            daSpuntare.push_back(QLatin1String(VociViste()[size_t(v)].nomeVoce));
    }
    // With no items the loops below would check nothing and still pass.
    ASSERT_FALSE(daSpuntare.empty());
    std::vector<bool> delProgramma;
    for (const QString& voce : daSpuntare) {
        // The item is cleared in both registries, so a check found later can only come from
        // PianoDi. The program's own state is saved first and put back at the end.
        comandi.Voce(voce).ImpostaSpuntata(false);
        delProgramma.push_back(Comandi().Voce(voce).Spuntata());
        Comandi().Voce(voce).ImpostaSpuntata(false);
    }

    Progetto p;
    // Without a plan the status is 0, and the next line checks that asking did not create one.
    EXPECT_EQ(FileStatusPiano(p), 0);
    EXPECT_FALSE(p.Piano);
    PianoProgetto& piano = PianoDi(p, impostazioni, comandi);
    ASSERT_EQ(p.Piano.get(), &piano);
    EXPECT_EQ(piano.Drawkel1.BackColor, 0x00ABCDEF);
    EXPECT_TRUE(piano.Drawkel1.Layers.Find(QStringLiteral("STRUTTUR")));
    // Adding the fixed layers must not leave a new plan marked as changed.
    EXPECT_EQ(piano.Drawkel1.FileStatus(), 0);
    for (const QString& voce : daSpuntare) {
        EXPECT_TRUE(comandi.Voce(voce).Spuntata()) << voce.toStdString();
        EXPECT_FALSE(Comandi().Voce(voce).Spuntata()) << voce.toStdString();
    }

    // Asked again: the same plan, as it is.
    impostazioni.OptBackColor = 0;
    // The settings changed just above must have no effect: the same object comes back with its old
    // colour.
    EXPECT_EQ(&PianoDi(p, impostazioni, comandi), &piano);
    EXPECT_EQ(piano.Drawkel1.BackColor, 0x00ABCDEF);
    piano.Drawkel1.SetFileStatus(2);
    // Now that a plan exists, the status is read from its drawing.
    EXPECT_EQ(FileStatusPiano(p), 2);
    for (size_t i = 0; i < daSpuntare.size(); ++i)
        Comandi().Voce(daSpuntare[i]).ImpostaSpuntata(delProgramma[i]);
}

// Checks when the mask is written and when it is left as it was, by giving it a known text
// beforehand.
TEST(ImpostaFormatoCoordinate, MaskFromTheUnits)
{
    struct Caso {
        int16_t unita, precisione;
        const char* atteso;
    };
    // Unit 2 gives grouped decimals and unit 1 an exponent, with as many zeros after the point as
    // the precision says. At precision 0 the point goes too. Units 3, 4 and 5 leave the mask
    // untouched.
    const std::vector<Caso> casi = {
        {2, 2, "###,###,###,###,##0.00"}, {2, 0, "###,###,###,###,##0"}, {1, 3, "0.000E+00"},
        {1, 0, "0E+00"},                  {3, 2, "prima"},               {4, 1, "prima"},
        {5, 0, "prima"},
    };
    for (const auto& c : casi) {
        PianoProgetto piano;
        // Not a mask: finding it again after the call proves that nothing was written.
        piano.FmtCoords = QStringLiteral("prima");
        piano.Drawkel1.LUNITS = c.unita;
        piano.Drawkel1.LUPREC = c.precisione;
        ImpostaFormatoCoordinate(piano);
        EXPECT_EQ(piano.FmtCoords, QLatin1String(c.atteso)) << c.unita << "/" << c.precisione;
    }
    // A plan that never had a mask keeps an empty one under such a unit.
    PianoProgetto nuovo;
    nuovo.Drawkel1.LUNITS = 4;
    ImpostaFormatoCoordinate(nuovo);
    EXPECT_TRUE(nuovo.FmtCoords.isEmpty());
}

} // namespace CALDAVIA_ID_SORGENTE
