// The plan commands: arming, the click dispatch, manual input and the
// completions of the commands that measure, set up, move and delete.
#include "comandi_piano_prova.h"
#include "percorsi_prova.h"
#include "drawing/dati_dxf.h"
#include "drawing/copia_progetto.h"
#include "drawing/dxf/DxfLettura.h"
#include "core/InputNumerico.h"

#include "plan/DrawkelClass.h"
#include "plan/Snap.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::BancoComandiPiano;
using caldavia::prova::PuntoDigitato;

using Azione = std::function<void(BancoComandiPiano&)>;

// One pointer press in plan coordinates. The defaults make {x, y} a plain left click; {x, y, 2} is
// a right click, and a fourth value of 1 adds Shift.
struct Clic {
    float x, y;
    int16_t pulsante = 1, shift = 0;
};

// Presses are sent strictly in order, because each command reads them as first point, second point
// and so on. An empty list sends nothing, which lets a table of cases include commands that finish
// without a click.
void Clicca(BancoComandiPiano& b, const std::vector<Clic>& clic)
{
    for (const Clic& c : clic)
        b.Clic(c.x, c.y, c.pulsante, c.shift);
}

// The view's calls other than the pointer's shape.
QStringList SenzaPuntatore(const QStringList& chiamate)
{
    // The calls that remain keep their order, so the result can be compared with a whole expected
    // list. Pointer shapes change at each step of a command and would otherwise have to be listed
    // in every expectation.
    QStringList r;
    for (const QString& c : chiamate)
        if (!c.startsWith(QLatin1String("Pointer")))
            r << c;
    return r;
}

// Adds the line straight to the drawing at z 0, without going through a command. This does not
// mark the project modified, so a test that checks that flag sees only what its command did.
void Linea(BancoComandiPiano& b, float x0, float y0, float x1, float y1, const QString& livello = QString())
{
    DrawkelClass::Instance().AddLine(b.D(), x0, y0, 0, x1, y1, 0, 256, QString(), livello);
}

// Length in the plan only: z is left out.
double Lunghezza(const DrawkelEntity& e) { return std::hypot(e.X1() - e.X0(), e.Y1() - e.Y0()); }

// Decimal comma and grouping point. The separators are shared state reached through Separatori(),
// so they have to be set before the command under test formats or reads a number.
void Italiano() { Separatori() = SeparatoriNumerici{QLatin1Char(','), QLatin1Char('.')}; }

// North along +Y with a wall type in slot 3, the North line drawn by its command.
void NordEdOpaca(BancoComandiPiano& b)
{
    // Leaves five entities on the plan, those counted in NorthArrow, so the first wall drawn
    // afterwards is entity 6. The type goes into slot 3, the number that the callers then pass to
    // Parete.
    b.TipoStruttura(3, "O");
    b.comandi.mnuEditDisegnoDefinisciNordSud_Click();
    Clicca(b, {{0, 0}, {0, 10}});
}

// The opaque wall command from (x0, y0) to (x1, y1), height 2,7, type answered.
void Parete(BancoComandiPiano& b, float x0, float y0, float x1, float y1, int16_t tipo)
{
    // The answers are queued before the command starts because it asks for the height while it is
    // being armed, before any click. The type is asked for only after the second click. With tipo
    // 0 no type is queued, which acts as cancelling that choice.
    b.risposteInboxs.push_back(QStringLiteral("2,7"));
    if (tipo)
        b.tipiScelti.push_back(tipo);
    b.comandi.mnuEditDisegnoDefinisciStruttura_Click();
    Clicca(b, {{x0, y0}, {x1, y1}});
}

TEST(ComandiPiano, StartsIdleOnTheDocumentsPlan)
{
    // The addresses are compared, not the contents: the commands must work on the document's own
    // plan, since a copy would leave their changes out of the project.
    BancoComandiPiano b;
    EXPECT_TRUE(b.comandi.S.Inattivo());
    EXPECT_EQ(&b.comandi.Piano(), b.P().Piano.get());
}

TEST(ComandiPiano, DistanceShowsLengthAngleAndDeltas)
{
    BancoComandiPiano b;
    Italiano();
    // Walks through the command's states: the prompt for the first point with pointer 2, the
    // prompt for the second point, then the result with the pointer back at 0 and nothing armed.
    b.comandi.mnuDisegnoInformazioniDistanza_Click();
    EXPECT_EQ(b.Pannello(1), "Selezionare il punto iniziale");
    EXPECT_EQ(b.vista.puntatore, 2);
    Clicca(b, {{0, 0}});
    EXPECT_EQ(b.Pannello(1), "Selezionare il punto finale");
    // Deltas of 3 and 4 give a length of sqrt(9 + 16) = 5 and an angle of atan(4/3) = 53.13
    // degrees, which the panel shows with one decimal.
    Clicca(b, {{3, 4}});
    EXPECT_EQ(b.Pannello(1), "Distanza: 5,00 - Angolo nel piano XY: 53,1° - Delta X: 3,00 - Delta Y: 4,00");
    EXPECT_EQ(b.vista.puntatore, 0);
    EXPECT_TRUE(b.comandi.S.Inattivo());
}

TEST(ComandiPiano, AreaOfThePickedPointsEitherWay)
{
    // The same right triangle picked in opposite directions. A signed polygon sum changes sign
    // with the direction, so the second case checks that the panel still shows 4 * 3 / 2 = 6 and
    // not -6.
    const std::vector<std::vector<Clic>> casi = {{{0, 0}, {4, 0}, {4, 3}}, {{4, 3}, {4, 0}, {0, 0}}};
    for (const auto& punti : casi) {
        BancoComandiPiano b;
        Italiano();
        b.comandi.mnuDisegnoInformazioniArea_Click();
        Clicca(b, punti);
        // Cleared after the vertices are picked, so the calls counted below are those of the
        // closing click alone.
        b.vista.chiamate.clear();
        // The right click ends the picking and its position is not a vertex: with (9, 9) added to
        // the first triangle the area would be 10.5 instead of 6.
        Clicca(b, {{9, 9, 2}});
        EXPECT_EQ(b.Pannello(1), "Area: 6,00") << punti[0].x;
        const QStringList linee = SenzaPuntatore(b.vista.chiamate);
        // Three lines, as many as the triangle has sides, so the closing side is among them.
        EXPECT_EQ(linee.size(), 3);
        for (const QString& l : linee)
            EXPECT_TRUE(l.startsWith(QLatin1String("DrawLine")) && l.endsWith(QLatin1String(" 255"))) << l.toStdString();
        EXPECT_TRUE(b.comandi.S.Inattivo());
        // The right click that closes the area is used up by the command and must not open the
        // drawing menu as well, as it does when nothing is armed.
        EXPECT_EQ(b.menuDisegno, 0);
    }
}

TEST(ComandiPiano, ClickDispatchOrder)
{
    // The actions in arma run one after the other on the same bench, so two commands can be
    // waiting at once. The clicks then show which of them gets each press; vista lists the calls
    // that reach the view, pointer shapes aside.
    struct Caso {
        const char* nome;
        std::vector<Azione> arma;
        std::vector<Clic> clic;
        QStringList vista;
        int menu;
    };
    const Azione zoom = [](BancoComandiPiano& b) { b.comandi.mnuViewZoomWindow_Click(); };
    const Azione limiti = [](BancoComandiPiano& b) { b.comandi.mnuEditDisegnoDefinisciLimiti_Click(); };
    const Azione distanza = [](BancoComandiPiano& b) { b.comandi.mnuDisegnoInformazioniDistanza_Click(); };
    const Azione pan = [](BancoComandiPiano& b) { b.comandi.mnuViewPan_Click(); };
    // In the first case the limits are armed after the zoom, yet take (0, 0) and (10, 8); only
    // then does the zoom get (1, 1) and (5, 5). In the second both commands use the same two
    // clicks. A right click opens the menu only without Shift and with nothing armed.
    const std::vector<Caso> casi = {
        {"limits before zoom window", {zoom, limiti}, {{0, 0}, {10, 8}, {1, 1}, {5, 5}},
         {"ZoomLimits", "ZoomWindow 1 1 5 5"}, 0},
        {"distance and pan share a click", {distanza, pan}, {{0, 0}, {3, 4}}, {"Pan 0 0 3 4"}, 0},
        {"right click, nothing armed", {}, {{1, 1, 2}}, {}, 1},
        {"right click with Shift", {}, {{1, 1, 2, 1}}, {}, 0},
        {"left click", {}, {{1, 1}}, {}, 0},
    };
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        for (const Azione& a : c.arma)
            a(b);
        Clicca(b, c.clic);
        EXPECT_EQ(SenzaPuntatore(b.vista.chiamate), c.vista) << c.nome;
        EXPECT_EQ(b.menuDisegno, c.menu) << c.nome;
        EXPECT_TRUE(b.comandi.S.Inattivo()) << c.nome;
        EXPECT_EQ(b.vista.puntatore, 0) << c.nome;
    }
    // The first case stopped halfway: after two clicks the limits are already stored as 10 by 8
    // and the zoom is still waiting for its own two points.
    BancoComandiPiano b;
    zoom(b);
    limiti(b);
    Clicca(b, {{0, 0}, {10, 8}});
    EXPECT_EQ(b.D().LIMMAXx, 10);
    EXPECT_EQ(b.D().LIMMAXy, 8);
    EXPECT_TRUE(b.comandi.S.ComandoZoomFinestra);
}

TEST(ComandiPiano, ShiftDoubleClickZoomsAtThePressedPoint)
{
    // The double click event carries no position, button or Shift state, so the command has to use
    // those remembered from the press before it. Drawkel1_MouseDown must therefore come first.
    struct Caso {
        int16_t pulsante, shift;
        QStringList vista;
    };
    // Shift is compared as a whole value: 3 contains the bit of 1 but does not zoom. The button
    // chooses the direction, 1 in and 2 out.
    const std::vector<Caso> casi = {
        {1, 1, {"ZoomSpotIn 2 3"}}, {2, 1, {"ZoomSpotOut 2 3"}}, {1, 0, {}}, {1, 3, {}}};
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        b.comandi.Drawkel1_MouseDown(c.pulsante, c.shift, 2, 3);
        b.comandi.Drawkel1_DblClick();
        EXPECT_EQ(b.vista.chiamate, c.vista) << c.pulsante << " " << c.shift;
    }
}

TEST(ComandiPiano, ManualInputTakesTheFirstPointAsTypedAndSnapsTheEnd)
{
    BancoComandiPiano b;
    Stato().ModalitaSnap = SnapPuntoFinale;
    // The North line is set directly on the plan instead of being drawn. No arrow entities are
    // added, so the reference line is entity 1 and the wall entity 2, and the wall does not stop
    // to ask about a missing North.
    b.comandi.Piano().LineaNordSud = {0, 0, 0, 10};
    b.TipoStruttura(3, "O");
    Linea(b, 2, 0, 8, 0);
    b.comandi.mnuDisegnoInputManuale_Click();
    // Both typed points lie 1 away from an end of the line that runs from x 2 to x 8. The first
    // stays at 3, while the second, 7, moves to the line's end at 8.
    b.puntiDigitati = {{true, 3, 0}, {true, 7, 0}};
    b.risposteInboxs.push_back(QStringLiteral("3"));
    b.tipiScelti.push_back(3);
    b.comandi.mnuEditDisegnoDefinisciStruttura_Click();
    // mid(1) drops the height question, which comes before the points. What remains fixes the
    // order: first point, end point, then the choice of the structure type.
    EXPECT_EQ(b.etichette.mid(1), QStringList({
        "Inserire le coordinate del punto iniziale della struttura disperdente opaca",
        "Inserire le coordinate del punto finale della struttura disperdente opaca",
        "RicercaStrutturaProgetto 0"}));
    ASSERT_EQ(b.D().Entities.Count(), 2);
    const DrawkelEntity& parete = Entita(b, 2);
    EXPECT_EQ(parete.X0(), 3);
    EXPECT_EQ(parete.X1(), 8);
    EXPECT_TRUE(b.comandi.S.Inattivo());
    EXPECT_EQ(b.vista.puntatore, 0);
}

TEST(ComandiPiano, EscapeEndsTheCommand)
{
    BancoComandiPiano b;
    b.comandi.mnuViewZoomWindow_Click();
    // One corner is already picked when Escape arrives, so the command has to drop a half-finished
    // selection and not just disarm itself.
    Clicca(b, {{0, 0}});
    b.comandi.TastoEsc();
    EXPECT_TRUE(b.comandi.S.Inattivo());
    EXPECT_EQ(b.vista.puntatore, 0);
    EXPECT_EQ(b.Pannello(1), "");
    EXPECT_EQ(b.vista.chiamate.last(), "Refresh");
    b.vista.chiamate.clear();
    // A click after Escape would become the second corner if the first were still held. The list
    // is not filtered here, so even a change of pointer shape would fail the check.
    Clicca(b, {{5, 5}});
    EXPECT_TRUE(b.vista.chiamate.isEmpty());
}

TEST(ComandiPiano, NorthArrow)
{
    BancoComandiPiano b;
    b.comandi.mnuEditDisegnoDefinisciNordSud_Click();
    Clicca(b, {{0, 0}, {0, 12}});
    Drawkel& d = b.D();
    // The five are the line between the two clicks, the letter N and three short lines of length
    // 2. All are on layer NORD, and replacing the arrow relies on that to find them.
    ASSERT_EQ(d.Entities.Count(), 5);
    for (int32_t n = 1; n <= 5; ++n)
        EXPECT_EQ(Entita(b, n).LayerName(), "NORD");
    const DrawkelEntity& testo = Entita(b, 2);
    EXPECT_EQ(testo.EntityType(), "TEXT");
    EXPECT_EQ(testo.Text(), "N");
    // g40, g50 and g72 follow the DXF group codes of a TEXT: height, rotation and horizontal
    // justification, where 1 means centred. The rotation is 0 because this North points straight
    // up, and the text sits on the second click.
    EXPECT_FLOAT_EQ(float(testo.g40()), 1.5f);
    EXPECT_NEAR(testo.g50(), 0, 1e-4);
    EXPECT_EQ(testo.g72(), 1);
    EXPECT_EQ(testo.X0(), 0);
    EXPECT_EQ(testo.Y0(), 12);
    for (int32_t n = 3; n <= 5; ++n)
        EXPECT_NEAR(Lunghezza(Entita(b, n)), 2, 1e-5) << n;
    // Besides drawing the arrow, the command stores both clicked points on the plan. The wall
    // commands read their North from here, not from the drawn entities.
    EXPECT_EQ(b.comandi.Piano().LineaNordSud, (std::array<float, 4>{0, 0, 0, 12}));
    EXPECT_EQ(b.vista.chiamate.last(), "Regen");
}

TEST(ComandiPiano, ASecondNorthLineReplacesTheArrowAndWallsKeepTheirLines)
{
    BancoComandiPiano b;
    NordEdOpaca(b);
    Linea(b, 5, 5, 6, 6, QStringLiteral("NORD")); // another tool's entity on NORD
    Parete(b, 0, 0, 10, 0, 3);
    b.comandi.mnuEditDisegnoDefinisciNordSud_Click();
    Clicca(b, {{1, 0}, {1, 10}});
    Parete(b, 0, 5, 10, 5, 3);
    Drawkel& d = b.D();
    // Before the second North there are 5 arrow entities, 1 extra line on NORD and 1 wall.
    // Everything on NORD goes, the extra line included, which leaves 1; the new arrow adds 5 and
    // the second wall 1, so 7. Removing only the old arrow would give 8.
    ASSERT_EQ(d.Entities.Count(), 7);
    EXPECT_EQ(Entita(b, 2).X0(), 1); // the new North line
    // The first wall was entity 7 and becomes entity 1 once the six entities before it are
    // removed. Its record must be renumbered with it, or it would point at another entity; the
    // layer and the y of each line show that both records still find their own.
    for (int16_t s = 1; s <= 2; ++s) {
        const StrutturaEdilizia& st = b.P().StruttureDisperdenti[size_t(s)];
        const DrawkelEntity& linea = Entita(b, st.NumeroEntita);
        EXPECT_EQ(linea.LayerName(), "STRUTTUR") << s;
        EXPECT_EQ(linea.Y0(), s == 1 ? 0 : 5) << s;
    }
}

TEST(ComandiPiano, OpaqueWallRecordAndLine)
{
    struct Caso {
        int16_t tipo;
        int32_t entita;
        QString ultimaChiamata;
    };
    // With a type chosen the wall becomes entity 6, after the five of the North arrow, and the
    // drawing is regenerated. With the choice cancelled nothing is added, and a refresh is enough.
    for (const Caso& c : std::vector<Caso>{{3, 6, "Regen"}, {0, 5, "Refresh"}}) {
        BancoComandiPiano b;
        NordEdOpaca(b);
        b.P().ProgettoModificato = false; // by the North line
        Parete(b, 0, 0, 10, 0, c.tipo);
        EXPECT_EQ(b.etichette.first(), "Altezza della struttura edilizia opaca [m] []");
        EXPECT_EQ(b.D().Entities.Count(), c.entita) << c.tipo;
        EXPECT_EQ(b.vista.chiamate.last(), c.ultimaChiamata) << c.tipo;
        EXPECT_TRUE(b.comandi.S.Inattivo());
        const StrutturaEdilizia& s = b.P().StruttureDisperdenti[1];
        EXPECT_EQ(s.in_uso == "S", c.tipo != 0);
        EXPECT_EQ(b.P().ProgettoModificato, c.tipo != 0);
        if (c.tipo == 0) {
            // The next click is no longer the wall's.
            Clicca(b, {{1, 1, 2}});
            EXPECT_EQ(b.menuDisegno, 1);
            continue;
        }
        // The wall runs along +X with North along +Y, so south lies on the right of its drawing
        // direction, and that is the exposure recorded. The blank after the letter is part of the
        // stored value.
        EXPECT_EQ(s.esposizione, "S ");
        EXPECT_EQ(s.NumeroEntita, 6);
        const DrawkelEntity& linea = Entita(b, 6);
        EXPECT_EQ(linea.LayerName(), "STRUTTUR");
        EXPECT_EQ(linea.Color(), 256);
        // The line carries the wall's height as its thickness, here the 2,7 that Parete answers.
        EXPECT_FLOAT_EQ(float(linea.Thickness()), 2.7f);
        EXPECT_EQ(b.aggiornamenti, QStringList({QString()}));
    }
}

TEST(ComandiPiano, WithoutNorthTheWallAsksFirst)
{
    struct Caso {
        RispostaMessaggio risposta;
        bool armato;
    };
    // Only Si goes on to arm the wall, which is why a height is queued as well. No and Annulla
    // have the same effect on the wall's flag.
    for (const Caso& c : std::vector<Caso>{{RispostaMessaggio::Si, true}, {RispostaMessaggio::No, false},
                                           {RispostaMessaggio::Annulla, false}}) {
        BancoComandiPiano b;
        b.TipoStruttura(3, "O");
        CatturaMessaggi cattura({c.risposta});
        b.risposteInboxs.push_back(QStringLiteral("3"));
        b.comandi.mnuEditDisegnoDefinisciStruttura_Click();
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Domanda);
        EXPECT_EQ(cattura.messaggi[0].pulsanti, PulsantiMessaggio::SiNoAnnulla);
        EXPECT_EQ(b.comandi.S.ComandoStrutturaOpaca, c.armato);
    }
}

TEST(ComandiPiano, AGlazedWallEndedWithoutAWallSubtractsFromNone)
{
    struct Caso {
        const char* nome;
        bool manuale;
        std::vector<PuntoDigitato> punti;
        std::vector<Clic> clic;
        bool esc;
    };
    // The four points at which a glazed wall can end early. In manual mode a missing typed point
    // acts as Annulla, so one queued point cancels at the end point and none at the first. The
    // type is cancelled by leaving its queue empty.
    const std::vector<Caso> casi = {
        {"type cancelled", false, {}, {{0, 0}, {4, 0}}, false},
        {"Escape", false, {}, {{0, 0}}, true},
        {"Annulla on the end point", true, {{true, 0, 0}}, {}, false},
        {"Annulla on the first point", true, {}, {}, false},
    };
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        b.comandi.Piano().LineaNordSud = {0, 0, 0, 10};
        b.TipoStruttura(2, "V");
        // The bench answers that the glazing belongs to opaque structure 1. Each early exit has to
        // put the selection back to -1, or the chosen wall would stay selected after the command
        // is gone.
        b.strutturaOpacaScelta = 1;
        b.vetrate.push_back({QStringLiteral("2"), QStringLiteral("1")});
        if (c.manuale)
            b.comandi.mnuDisegnoInputManuale_Click();
        // Filled before the command starts, because in manual mode it asks for the points during
        // its own call and there are no clicks to wait for.
        b.puntiDigitati.assign(c.punti.begin(), c.punti.end());
        b.comandi.mnuEditDisegnoDefinisciStrutturaVetrata_Click();
        Clicca(b, c.clic);
        if (c.esc)
            b.comandi.TastoEsc();
        EXPECT_EQ(b.documento.Documento().Selezioni.StrutturaOpacaScelta, -1) << c.nome;
        EXPECT_TRUE(b.comandi.S.Inattivo()) << c.nome;
        EXPECT_EQ(b.D().Entities.Count(), 0) << c.nome;
    }
}

TEST(ComandiPiano, GlazedWallLineCarriesHeightAndElevation)
{
    BancoComandiPiano b;
    b.comandi.Piano().LineaNordSud = {0, 0, 0, 10};
    b.TipoStruttura(2, "V");
    // Height first, then elevation. The line keeps the height as its thickness, like an opaque
    // wall, and the elevation as its Elev. The type comes after the second click, as for the
    // opaque wall.
    b.vetrate.push_back({QStringLiteral("1,5"), QStringLiteral("0,9")});
    b.tipiScelti.push_back(2);
    b.comandi.mnuEditDisegnoDefinisciStrutturaVetrata_Click();
    Clicca(b, {{0, 0}, {2, 0}});
    EXPECT_EQ(b.etichette.first(), "frmInputVetrata [0,0] [0,0]");
    ASSERT_EQ(b.D().Entities.Count(), 1);
    const DrawkelEntity& linea = Entita(b, 1);
    EXPECT_EQ(linea.Color(), 5);
    EXPECT_FLOAT_EQ(float(linea.Thickness()), 1.5f);
    EXPECT_FLOAT_EQ(float(linea.Elev()), 0.9f);
    EXPECT_EQ(b.P().StruttureDisperdenti[1].NumeroEntita, 1);
}

// A height or an elevation typed once is proposed again as typed: the single
// the command keeps shows its own digits, not those of its widening to a
// double ("2,70000005", "0,89999998").
TEST(ComandiPiano, HeightQuestionsProposeTheTypedValue)
{
    struct Caso {
        const char* altezza;
        const char* quota;
    };
    for (const Caso c : {Caso{"2,7", "0,9"}, Caso{"1,4", "0,3"}, Caso{"123,45", "1,1"}, Caso{"0,0001", "12,34"}}) {
        SCOPED_TRACE(c.altezza);
        BancoComandiPiano b;
        b.comandi.Piano().LineaNordSud = {0, 0, 0, 10};
        b.TipoStruttura(1, "O");
        b.TipoStruttura(2, "V");
        const QString altezza = QString::fromLatin1(c.altezza), quota = QString::fromLatin1(c.quota);
        // The cast is the point of the test: 2,7 as a float widens to 2.70000005 as a double, so a
        // proposal formatted from the double would show digits nobody typed. The last pair also
        // checks that 0,0001 is not written with an exponent.
        b.comandi.S.AltezzaElemento = float(valore_numerico(altezza));
        b.comandi.S.QuotaVetrata = float(valore_numerico(quota));
        // No answers are queued, so each question is cancelled and the kept values reach the next
        // command unchanged. The five commands share the same height; only the glazed wall also
        // proposes an elevation.
        b.comandi.mnuEditDisegnoDefinisciStrutturaVetrata_Click();
        b.comandi.mnuEditDisegnoDefinisciStrutturaOrizzontale_Click();
        b.comandi.mnuEditDisegnoDefinisciStruttura_Click();
        b.comandi.mnuEditDisegnoDefinisciLocale_Click();
        b.comandi.mnuEditDisegnoDefinisciZonaTermica_Click();
        const QString proposta = QStringLiteral(" [") + altezza + QLatin1Char(']');
        // Joined into one string so that a failure prints the questions as readable text.
        EXPECT_EQ(b.etichette.join(QLatin1Char('\n')).toStdString(),
                  QStringList({QStringLiteral("frmInputVetrata [") + altezza + QStringLiteral("] [") + quota
                                   + QLatin1Char(']'),
                               QStringLiteral("Altezza dal pavimento della struttura disperdente orizzontale [m]")
                                   + proposta,
                               QStringLiteral("Altezza della struttura edilizia opaca [m]") + proposta,
                               QStringLiteral("Altezza del locale [m]") + proposta,
                               QStringLiteral("Altezza della zona termica [m]") + proposta})
                      .join(QLatin1Char('\n'))
                      .toStdString());
    }
}

TEST(ComandiPiano, ScaleByFactorOrByTwoPoints)
{
    struct Caso {
        const char* nome;
        bool duePunti;
        std::vector<Clic> clic;
        std::vector<QString> risposte;
        QStringList etichette;
        float fattore;
        bool regen;
    };
    // The factor by two points is the typed distance over the picked one: 5 / 2.5 = 2. Two picks
    // on one point would divide by zero, so the command ends without asking and the queued 5 stays
    // unused. An empty answer queue stands for a cancelled question.
    const std::vector<Caso> casi = {
        {"two points 2.5 apart, 5 typed", true, {{0, 0}, {2.5f, 0}}, {"5"},
         {"Distanza fra i due punti [m]: [2,5]"}, 2, true},
        {"two picks on one point", true, {{1, 1}, {1, 1}}, {"5"}, {}, 1, false},
        {"factor 3", false, {}, {"3"}, {"Nuovo fattore di scala: [1,0]"}, 3, true},
        {"factor 0", false, {}, {"0"}, {"Nuovo fattore di scala: [1,0]"}, 1, false},
        {"factor not a number", false, {}, {"x"}, {"Nuovo fattore di scala: [1,0]"}, 1, false},
        {"factor cancelled", false, {}, {}, {"Nuovo fattore di scala: [1,0]"}, 1, false},
    };
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        Italiano();
        Linea(b, 1, 1, 2, 1);
        b.risposteInboxs.assign(c.risposte.begin(), c.risposte.end());
        CatturaMessaggi messaggi;
        if (c.duePunti)
            b.comandi.mnuEditDisegnoScalaPunti_Click();
        else
            b.comandi.mnuEditDisegnoScalaFattore_Click();
        Clicca(b, c.clic);
        EXPECT_EQ(b.etichette, c.etichette) << c.nome;
        const DrawkelEntity& e = Entita(b, 1);
        // The line starts at x 1 and ends at x 2, so after scaling its start is the factor itself
        // and its end twice the factor. A factor of 1 here means that the drawing was left alone.
        EXPECT_FLOAT_EQ(float(e.X0()), c.fattore) << c.nome;
        EXPECT_FLOAT_EQ(float(e.X1()), 2 * c.fattore) << c.nome;
        EXPECT_EQ(b.vista.chiamate.contains("Regen"), c.regen) << c.nome;
        EXPECT_TRUE(b.comandi.S.Inattivo()) << c.nome;
    }
}

// Both ways of scaling read the typed factor or distance with a comma or a
// point as its decimal sign under either locale's separators, and propose
// their value in the locale's form. A text that is not a number above 0, or
// one whose factor is not finite and above 0 in the single precision the
// drawing scales in, is told, and the plan stays as
// it was: not scaled, not regenerated, not marked modified.
TEST(ComandiPiano, ScaleReadsACommaOrAPointAndRefusesWhatIsNotAboveZero)
{
    const struct {
        const char* nome;
        SeparatoriNumerici sep;
        const char* fattore; // the proposals
        const char* distanza;
    } locali[] = {{"it_IT", {QLatin1Char(','), QLatin1Char('.')}, "1,0", "2,5"},
                  {"C", {QLatin1Char('.'), QLatin1Char(',')}, "1.0", "2.5"}};
    // The point in 1.000 is a decimal sign under both locales, so it reads as 1 and not as a
    // thousand, while 1.000,5 with two different signs is refused. 1E-60 is above 0 as a double
    // but becomes 0 in single precision, and 1E39 exceeds the largest float, about 3.4E38.
    const struct {
        const char* testo;
        float valore; // 0: refused
    } casi[] = {{"0,5", 0.5f}, {"0.5", 0.5f}, {" ,5", 0.5f}, {"1.000", 1},   {"5", 5},     {"abc", 0},
                {"0", 0},      {"0,0", 0},    {"-0,5", 0},   {"1.000,5", 0}, {"0,5,0", 0}, {"1E-60", 0},
                {"1E39", 0}};
    const QString rifiutoFattore = QStringLiteral("Attenzione! Il fattore di scala deve essere un numero maggiore di 0.");
    const QString rifiutoDistanza =
        QStringLiteral("Attenzione! La distanza fra i due punti deve essere un numero maggiore di 0.");
    for (const auto& locale : locali)
        for (const bool duePunti : {false, true})
            for (const auto& c : casi) {
                SCOPED_TRACE(std::string(locale.nome) + (duePunti ? " two points " : " factor ") + c.testo);
                BancoComandiPiano b;
                GuardiaValore separatori(Separatori(), locale.sep);
                Linea(b, 1, 1, 2, 1);
                b.risposteInboxs = {QString::fromLatin1(c.testo)};
                CatturaMessaggi messaggi;
                if (duePunti) {
                    b.comandi.mnuEditDisegnoScalaPunti_Click();
                    Clicca(b, {{0, 0}, {2.5f, 0}});
                } else {
                    b.comandi.mnuEditDisegnoScalaFattore_Click();
                }
                EXPECT_EQ(b.etichette,
                          QStringList(duePunti ? QStringLiteral("Distanza fra i due punti [m]: [%1]").arg(locale.distanza)
                                               : QStringLiteral("Nuovo fattore di scala: [%1]").arg(locale.fattore)));
                const bool rifiutato = c.valore == 0;
                // With two points the typed value is a distance over the 2.5 picked, so 0,5 gives
                // a factor of 0.2 and the line runs from 0.2 to 0.4. The same text as a factor
                // gives 0.5. A refusal leaves the factor at 1.
                const float s = rifiutato ? 1 : duePunti ? c.valore / 2.5f : c.valore;
                EXPECT_FLOAT_EQ(float(Entita(b, 1).X0()), s);
                EXPECT_FLOAT_EQ(float(Entita(b, 1).X1()), 2 * s);
                EXPECT_EQ(b.vista.chiamate.contains("Regen"), !rifiutato);
                EXPECT_EQ(b.P().ProgettoModificato, !rifiutato);
                // An assertion that stops the test, because the lines below index the first
                // message. An accepted value must show no message at all.
                ASSERT_EQ(messaggi.messaggi.size(), rifiutato ? 1u : 0u);
                if (rifiutato) {
                    EXPECT_EQ(messaggi.messaggi[0].testo, duePunti ? rifiutoDistanza : rifiutoFattore);
                    EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Esclamazione);
                }
                EXPECT_TRUE(b.comandi.S.Inattivo());
            }
}

// A new scale factor that entities kept as read cannot follow (a
// multileader and a mesh of a CAD plan; a 3DSOLID and a proxy of a
// georeferenced one; an OLEFRAME, whose object alone says where it is, of
// an R12 one) says how many the project will no longer keep, as the
// scaling import does; a factor they follow says nothing.
TEST(ComandiPiano, ScaleTellsTheEntitiesThatCannotFollowIt)
{
    // QTemporaryDir deletes its folder when it is destroyed. Being static, the folders last until
    // the program ends, as do the paths into them.
    static QTemporaryDir cad, tipi;
    static const QString piano = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/cad_dxf.py"),
                                                   QStringLiteral(CALDAVIA_BINARY_DIR "/cad_dxf"), cad) +
                                 QStringLiteral("/piano_cad.dxf");
    static const QString georeferenziata =
        prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/tipi_dxf.py"),
                          QStringLiteral(CALDAVIA_BINARY_DIR "/tipi_dxf"), tipi) +
        QStringLiteral("/georeferenziata.dxf");
    // Taken from the folder of georeferenziata.dxf, so that path has to be initialised first.
    static const QString r12 = QFileInfo(georeferenziata).dir().filePath(QStringLiteral("r12.dxf"));
    static QTemporaryDir fogli;
    static const QString solidi = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../plan/solidi_dxf.py"),
                                                    QStringLiteral(CALDAVIA_BINARY_DIR "/solidi_dxf"), fogli) +
                                  QStringLiteral("/fogli_solidi.dxf");
    const QString uno = QStringLiteral("Attenzione! 1 entità del disegno non può seguire la scala indicata: "
                                       "non sarà salvata con il progetto né esportata.");
    const QString due = QStringLiteral("Attenzione! 2 entità del disegno non possono seguire la scala "
                                       "indicata: non saranno salvate con il progetto né esportate.");
    struct Caso {
        QString file;
        QString fattore;
        QStringList messaggi;
    };
    // Each plan is scaled once by a real change of scale and once by 1. A factor of 1 moves
    // nothing, so even the entities that cannot be rescaled are kept and no message appears. The
    // singular and the plural have different texts, hence uno and due.
    const Caso casi[] = {
        {piano, QStringLiteral("0,5"), {due}},
        {piano, QStringLiteral("1"), {}},
        {georeferenziata, QStringLiteral("0,01"), {due}},
        {georeferenziata, QStringLiteral("1"), {}},
        {r12, QStringLiteral("0,5"), {uno}},
        {r12, QStringLiteral("1"), {}},
        // A 3DSOLID in the model, a 3DSOLID and a MULTILEADER in a layout after the first.
        {solidi, QStringLiteral("0,01"),
         {QStringLiteral("Attenzione! 3 entità del disegno non possono seguire la scala indicata: non saranno "
                         "salvate con il progetto né esportate.")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file.toStdString() + " " + c.fattore.toStdString());
        BancoComandiPiano b;
        Italiano();
        // Read into the very drawing that the command scales, without going through an import
        // command that could show messages of its own.
        ASSERT_TRUE(ReadDXF(b.comandi.Piano().Drawkel1, c.file).ok);
        b.risposteInboxs = {c.fattore};
        CatturaMessaggi cattura;
        b.comandi.mnuEditDisegnoScalaFattore_Click();
        QStringList testi;
        for (const auto& m : cattura.messaggi)
            testi << m.testo;
        EXPECT_EQ(testi, c.messaggi);
        // A second scale tells only what it loses itself.
        cattura.messaggi.clear();
        // The entities lost to the first factor have already been counted. With factor 0,5 the CAD
        // plan reports 2 the first time and nothing the second, because no further entity is lost.
        b.risposteInboxs = {c.fattore};
        b.comandi.mnuEditDisegnoScalaFattore_Click();
        EXPECT_TRUE(cattura.messaggi.empty());
    }
}

// A plan given a new scale keeps its paper-space viewport's view at that
// scale in the project's copy, reopened.
TEST(ComandiPiano, ScaledViewportKeepsItsViewInTheProjectCopy)
{
    static QTemporaryDir tipi;
    const QString georeferenziata = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/tipi_dxf.py"),
                                                      QStringLiteral(CALDAVIA_BINARY_DIR "/tipi_dxf"), tipi) +
                                    QStringLiteral("/georeferenziata.dxf");
    BancoComandiPiano b;
    Italiano();
    Drawkel& d = b.comandi.Piano().Drawkel1;
    ASSERT_TRUE(ReadDXF(d, georeferenziata).ok);
    // Taken before the command runs, because it scales the drawing in place and the original view
    // could not be read afterwards.
    const auto prima = prova::VisteDi(d);
    ASSERT_EQ(prima.size(), 1u);
    b.risposteInboxs = {QStringLiteral("0,01")};
    CatturaMessaggi cattura;
    b.comandi.mnuEditDisegnoScalaFattore_Click();
    Drawkel copia;
    ASSERT_TRUE(prova::CopiaDelProgetto(d, copia));
    const auto dopo = prova::VisteDi(copia);
    ASSERT_EQ(dopo.size(), 1u);
    // The command scales by its factor in single precision, as every entity.
    const double fattore = double(0.01f);
    for (size_t i = 0; i < 3; ++i) // height, centre x, centre y
        EXPECT_NEAR(dopo[0][i], prima[0][i] * fattore, 1e-6) << i;
}

// Every layout's paper space follows the plan as the first layout's does:
// the lines of a second layout halve with the plan, beside the first one's
// viewport.
TEST(ComandiPiano, EveryLayoutFollowsTheScaleAsTheFirst)
{
    static QTemporaryDir cartella;
    const QString fogli =
        prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/salvataggio_dxf.py"),
                          QStringLiteral(CALDAVIA_BINARY_DIR "/salvataggio_dxf"), cartella) +
        QStringLiteral("/fogli.dxf");
    BancoComandiPiano b;
    Italiano();
    Drawkel& d = b.comandi.Piano().Drawkel1;
    ASSERT_TRUE(ReadDXF(d, fogli).ok);
    // This block holds the entities of the second layout. They are not among the drawing's own
    // entities, where the viewport is found, so scaling that list alone would miss them.
    const auto sezione = d.Blocks.Find(QStringLiteral("*PAPER_SPACE0"));
    ASSERT_TRUE(sezione);
    // The largest x reached by a line of the second layout, or 0 if it has none. It reads the
    // block each time it is called, so the same lambda serves before and after the scaling.
    const auto fineLinea = [&] {
        double x = 0;
        for (const auto& e : sezione->Entities)
            if (e->EntityType() == QLatin1String("LINE"))
                x = std::max(x, std::max(e->X0(), e->X1()));
        return x;
    };
    // The x of the first viewport among the drawing's entities, which are counted from 1. The -1
    // for none cannot be mistaken for the positions expected below.
    const auto vista = [&] {
        for (int32_t i = 1; i <= d.Entities.Count(); ++i)
            if (d.Entities.Item(i)->EntityType() == QLatin1String("VIEWPORT"))
                return d.Entities.Item(i)->X0();
        return -1.0;
    };
    // The starting values are checked first, so that the halves further down, 200 to 100 and 150
    // to 75, prove a change. A factor of 0.5 is exact in single precision, which allows the strict
    // comparison.
    ASSERT_DOUBLE_EQ(fineLinea(), 200);
    ASSERT_DOUBLE_EQ(vista(), 150);
    const double testo = d.TEXTSIZE;
    b.risposteInboxs = {QStringLiteral("0,5")};
    CatturaMessaggi cattura;
    b.comandi.mnuEditDisegnoScalaFattore_Click();
    EXPECT_DOUBLE_EQ(vista(), 75);
    EXPECT_DOUBLE_EQ(fineLinea(), 100);
    // The header's text size with them.
    EXPECT_DOUBLE_EQ(d.TEXTSIZE, testo * 0.5);
    Drawkel copia;
    ASSERT_TRUE(prova::CopiaDelProgetto(d, copia));
    const auto copiata = copia.Blocks.Find(QStringLiteral("*PAPER_SPACE0"));
    ASSERT_TRUE(copiata);
    // Measured again in the project's copy, to show that the scaled second layout is what gets
    // stored and not just what is held in memory.
    double x = 0;
    for (const auto& e : copiata->Entities)
        x = std::max(x, std::max(e->X0(), e->X1()));
    EXPECT_DOUBLE_EQ(x, 100);
}

TEST(ComandiPiano, OriginMovesTheDrawing)
{
    BancoComandiPiano b;
    Linea(b, 3, 4, 5, 4);
    b.comandi.mnuEditDisegnoOrigine_Click();
    // The picked point becomes (0, 0), so it is subtracted from every coordinate: the line from
    // (3, 4) to (5, 4) now runs from (0, 0) to (2, 0). One click completes the command, and the
    // view then zooms to the moved drawing.
    Clicca(b, {{3, 4}});
    EXPECT_EQ(Entita(b, 1).X0(), 0);
    EXPECT_EQ(Entita(b, 1).Y0(), 0);
    EXPECT_EQ(Entita(b, 1).X1(), 2);
    EXPECT_EQ(SenzaPuntatore(b.vista.chiamate), QStringList({"ZoomExtents"}));
    EXPECT_EQ(b.Pannello(1), "");
}

TEST(ComandiPiano, DeletingTheLastEntity)
{
    struct Caso {
        const char* nome;
        std::vector<QString> livelli; // a line on each, "T" a structure's number text
        RispostaMessaggio risposta;
        int32_t restano;
    };
    // A structure's number text takes its line with it: of the three entities in the second case
    // the last two go and 1 remains. In the third case the text has no line before it, so the
    // deletion must stop at the text itself.
    const std::vector<Caso> casi = {
        {"a line", {"0", "0"}, RispostaMessaggio::Si, 1},
        {"a structure's text and its line", {"0", "STRUTTUR", "T"}, RispostaMessaggio::Si, 1},
        {"only a structure's text", {"T"}, RispostaMessaggio::Si, 0},
        {"answered No", {"0"}, RispostaMessaggio::No, 1},
    };
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        for (const QString& l : c.livelli) {
            // "T" is a marker and not a layer: it adds the text 1 on STRUTTUR, the layer of the
            // structure lines, which is how the case imitates a numbered wall.
            if (l == "T")
                DrawkelClass::Instance().AddText(b.D(), QStringLiteral("1"), 0, 0, 0, 0, 0, 0, 1, 0, 256, QString(),
                                                 QString(), QStringLiteral("STRUTTUR"));
            else
                Linea(b, 0, 0, 1, 1, l);
        }
        CatturaMessaggi cattura({c.risposta});
        b.comandi.mnuEditEliminaOOPS_Click();
        ASSERT_FALSE(cattura.messaggi.empty()) << c.nome;
        EXPECT_EQ(cattura.messaggi[0].testo, "Cancellare l'ultima entità geometrica inserita?");
        EXPECT_EQ(cattura.messaggi[0].predefinita, RispostaMessaggio::No);
        EXPECT_EQ(b.D().Entities.Count(), c.restano) << c.nome;
    }
}

TEST(ComandiPiano, DeleteByPick)
{
    struct Caso {
        float x, y;
        RispostaMessaggio risposta;
        QString messaggio;
        int32_t restano;
    };
    // (15, 15) is far from the line between x 0 and x 2, so the command only reports that nothing
    // was selected. (1, 0) lies in the middle of the line and leads to the question, where No must
    // keep the entity.
    const std::vector<Caso> casi = {
        {15, 15, RispostaMessaggio::Ok, "Nessuna entità geometrica selezionata", 1},
        {1, 0, RispostaMessaggio::No, "Cancellare l'entità geometrica selezionata?", 1},
        {1, 0, RispostaMessaggio::Si, "Cancellare l'entità geometrica selezionata?", 0},
    };
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        Linea(b, 0, 0, 2, 0);
        CatturaMessaggi cattura({c.risposta});
        b.comandi.mnuEditEliminaEntita_Click();
        EXPECT_EQ(b.Pannello(1), "Selezionare l'entità geometrica da cancellare");
        Clicca(b, {{c.x, c.y}});
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].testo, c.messaggio);
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
        EXPECT_EQ(b.D().Entities.Count(), c.restano);
        EXPECT_EQ(b.Pannello(1), "");
        EXPECT_TRUE(b.comandi.S.Inattivo());
    }
}

TEST(ComandiPiano, DeleteMenuAndClearingTheDrawing)
{
    BancoComandiPiano b;
    // Opening the delete menu is what updates its three items, so mnuEditElimina_Click is called
    // again after the drawing and its status change.
    b.D().SetFileStatus(0);
    b.comandi.mnuEditElimina_Click();
    EXPECT_FALSE(Comandi().Voce("mnuEditEliminaEntita").Abilitata());
    EXPECT_FALSE(Comandi().Voce("mnuEditEliminaOOPS").Abilitata());
    EXPECT_FALSE(Comandi().Voce("mnuEditEliminaDrawing").Abilitata());

    Linea(b, 0, 0, 1, 1);
    b.D().SetFileStatus(1);
    b.comandi.mnuEditElimina_Click();
    EXPECT_TRUE(Comandi().Voce("mnuEditEliminaEntita").Abilitata());
    EXPECT_TRUE(Comandi().Voce("mnuEditEliminaOOPS").Abilitata());
    EXPECT_TRUE(Comandi().Voce("mnuEditEliminaDrawing").Abilitata());

    // A structure in use that points at entity 1. Clearing the drawing removes that entity, so the
    // number must return to 0, or the record would later refer to whatever is drawn first.
    b.P().StruttureDisperdenti[1].in_uso = QStringLiteral("S");
    b.P().StruttureDisperdenti[1].NumeroEntita = 1;
    // Unticked beforehand, so that finding it ticked afterwards shows that the command did it.
    Comandi().Voce("mnuEditStrutture").ImpostaSpuntata(false);
    CatturaMessaggi cattura({RispostaMessaggio::Si});
    b.comandi.mnuEditEliminaDrawing_Click();
    EXPECT_EQ(cattura.messaggi.at(0).testo, "Cancellare il disegno?");
    EXPECT_EQ(b.D().Entities.Count(), 0);
    // The structure layer has to exist even in the emptied drawing, ready for the next wall.
    EXPECT_TRUE(b.D().Layers.ContainsKey(QStringLiteral("STRUTTUR")));
    EXPECT_TRUE(Comandi().Voce("mnuEditStrutture").Spuntata());
    EXPECT_FALSE(Comandi().Voce("mnuExportDXF").Abilitata());
    EXPECT_EQ(b.P().StruttureDisperdenti[1].NumeroEntita, 0);
}

TEST(ComandiPiano, PointerTracking)
{
    struct Caso {
        std::vector<Azione> arma;
        std::vector<Clic> clic;
        float x, y;
        QString testo;
        QStringList vista;
    };
    // Coordinates are shown with two decimals and grouped thousands. Once the zoom has its first
    // corner at (1, 1), moving to (4, 5) adds the differences 3 and 4 and stretches a box from
    // that corner to the pointer.
    const std::vector<Caso> casi = {
        {{}, {}, 1234.5f, 6.25f, "x: 1.234,50  y: 6,25", {}},
        {{[](BancoComandiPiano& b) { b.comandi.mnuViewZoomWindow_Click(); }}, {{1, 1}}, 4, 5,
         "x: 4,00  y: 5,00  dx: 3,00  dy: 4,00", {"RubberBox 1 1 4 5"}},
    };
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        Italiano();
        for (const Azione& a : c.arma)
            a(b);
        Clicca(b, c.clic);
        // Drops the calls made by arming and by the first corner, leaving only those of the move.
        b.vista.chiamate.clear();
        b.comandi.Drawkel1_MouseMove(1, 1, c.x, c.y);
        EXPECT_EQ(b.Pannello(2), c.testo);
        EXPECT_EQ(b.vista.chiamate, c.vista);
    }
}

// Every command that changes the plan marks the project modified (Save
// enabled, the open and close prompts ask); measuring and moving the view
// do not.
TEST(ComandiPiano, EveryChangeOfThePlanMarksTheProjectModified)
{
    struct Caso {
        const char* nome;
        Azione azione;
        std::vector<Clic> clic;
        std::vector<QString> risposte;
        bool modificato;
    };
    // Added directly to the drawing, which does not mark the project, so in the two deletion cases
    // the flag can come only from the deletion. The lambda is captured by reference below and has
    // to outlive the table of cases.
    const auto linea = [](BancoComandiPiano& b) {
        DrawkelClass::Instance().AddLine(b.D(), 0, 0, 0, 4, 3, 0, 256, QString(), QStringLiteral("0"));
    };
    const std::vector<Caso> casi = {
        {"North-South line", [](BancoComandiPiano& b) { b.comandi.mnuEditDisegnoDefinisciNordSud_Click(); },
         {{0, 0}, {0, 5}}, {}, true},
        {"origin", [](BancoComandiPiano& b) { b.comandi.mnuEditDisegnoOrigine_Click(); }, {{1, 1}}, {}, true},
        {"limits", [](BancoComandiPiano& b) { b.comandi.mnuEditDisegnoDefinisciLimiti_Click(); },
         {{0, 0}, {10, 8}}, {}, true},
        {"scale factor", [](BancoComandiPiano& b) { b.comandi.mnuEditDisegnoScalaFattore_Click(); }, {},
         {QStringLiteral("2")}, true},
        {"scale by two points", [](BancoComandiPiano& b) { b.comandi.mnuEditDisegnoScalaPunti_Click(); },
         {{0, 0}, {4, 0}}, {QStringLiteral("8")}, true},
        {"scale cancelled", [](BancoComandiPiano& b) { b.comandi.mnuEditDisegnoScalaFattore_Click(); }, {}, {},
         false},
        {"entity deleted (layer 0)",
         [&linea](BancoComandiPiano& b) {
             // The line goes from (0, 0) to (4, 3), so the click at (2, 1.5) hits its midpoint.
             linea(b);
             b.comandi.mnuEditEliminaEntita_Click();
         },
         {{2, 1.5f}}, {}, true},
        {"last entity deleted",
         [&linea](BancoComandiPiano& b) {
             linea(b);
             b.comandi.mnuEditEliminaOOPS_Click();
         },
         {}, {}, true},
        {"drawing deleted", [](BancoComandiPiano& b) { b.comandi.mnuEditEliminaDrawing_Click(); }, {}, {}, true},
        {"distance", [](BancoComandiPiano& b) { b.comandi.mnuDisegnoInformazioniDistanza_Click(); },
         {{0, 0}, {3, 4}}, {}, false},
        {"pan", [](BancoComandiPiano& b) { b.comandi.mnuViewPan_Click(); }, {{0, 0}, {3, 4}}, {}, false},
    };
    for (const Caso& c : casi) {
        BancoComandiPiano b;
        b.D().SetLimits(0, 0, 20, 20);
        b.risposteInboxs.assign(c.risposte.begin(), c.risposte.end());
        // Prepared for the cases that ask for confirmation before deleting; the others leave them
        // unused.
        CatturaMessaggi messaggi({RispostaMessaggio::Si, RispostaMessaggio::Si});
        c.azione(b);
        Clicca(b, c.clic);
        // The flag and the Save item are checked together: a command that set only the flag would
        // leave the user unable to save the change from the menu.
        EXPECT_EQ(b.P().ProgettoModificato, c.modificato) << c.nome;
        EXPECT_EQ(Comandi().Voce(QStringLiteral("menu_salvan")).Abilitata(), c.modificato) << c.nome;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
