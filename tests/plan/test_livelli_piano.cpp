// The fixed plan layers, what a layer name means, and pointer tracking.
#include "plan/LivelliPiano.h"
#include "plan/Puntatore.h"
#include "platform/TestoNumeri.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// One layer as the tests compare it. The colour is kept without its sign, so whether the layer is
// on shows only in acceso and an expected row can be written as it reads.
struct Livello {
    QString nome;
    int16_t colore;
    bool acceso;
    // Compares member by member, so EXPECT_EQ on two vectors checks names, colours, states and
    // also the order of the layers.
    bool operator==(const Livello&) const = default;
};

// Walks the collection from 1 to Count(), because Layers is indexed from 1. Element 0 of the
// result is therefore layer 1, which is "0" in these drawings.
std::vector<Livello> Livelli(const Drawkel& d)
{
    std::vector<Livello> v;
    for (int32_t i = 1; i <= d.Layers.Count(); ++i) {
        const auto& l = d.Layers(i);
        // The colour of a layer that is off can be negative, so the sign is dropped here. std::abs
        // yields an int, and the cast back is needed because braces refuse a narrowing conversion.
        v.push_back({l->LayerName(), int16_t(std::abs(l->Color())), l->LayerOn()});
    }
    return v;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Livello.
// A failed comparison then prints a layer as "ZONE/4/1".
void PrintTo(const Livello& l, std::ostream* os) { *os << l.nome.toStdString() << "/" << l.colore << "/" << l.acceso; }

// An empty drawing (layer "0") with a line type of its own as current.
void DisegnoVuoto(Drawkel& d)
{
    d.NewDrawing();
    d.AddLineType(QStringLiteral("TRATTO"));
    // With TRATTO current, a new layer that carries this line type must have taken it from the
    // drawing and not from a fixed default.
    d.CurrentLineType = QStringLiteral("TRATTO");
}

void AggiungiSpento(Drawkel& d, const char* nome, int16_t colore)
{
    d.AddLayer(QLatin1String(nome), colore);
    // The result of Find is used at once, so the layer has to be added first.
    d.Layers.Find(QLatin1String(nome))->SetLayerOn(false);
}

// Runs AggiungiLayer twice on one drawing: the first call must create everything, the second must
// change nothing, not even a layer switched off in between.
TEST(AggiungiLayer, EmptyDrawingGetsTheNineLayersInOrder)
{
    Drawkel d;
    DisegnoVuoto(d);
    const auto spunte = AggiungiLayer(d);
    const std::vector<Livello> attesi{
        {"0", 7, true},      {"STRUTTUR", 1, true}, {"PAVIMENT", 7, true}, {"SOLAIO", 7, true}, {"ZONE", 4, true},
        {"VOLUME", 7, true}, {"ZTCOST", 7, true},   {"ZNR", 7, true},      {"NORD", 7, true},   {"LOCALI", 6, true},
    };
    EXPECT_EQ(Livelli(d), attesi);
    // Starts at 2 because layer 1 is "0", which was there before the call and is not one of those
    // created.
    for (int32_t i = 2; i <= d.Layers.Count(); ++i)
        EXPECT_EQ(d.Layers(i)->LineType(), QStringLiteral("TRATTO"));
    using V = VoceViste;
    // Seven items for nine new layers: VOLUME and NORD bring no item. The order is that of the
    // returned list, where Locali comes before ZoneCostanti although the LOCALI layer is created
    // last.
    EXPECT_EQ(spunte, (std::vector<V>{V::Strutture, V::Terreno, V::Solaio, V::ZoneTermiche, V::Locali,
                                      V::ZoneCostanti, V::NonRiscaldate}));

    // A complete plan is left as it is, and no item is checked.
    d.Layers.Find(QStringLiteral("ZONE"))->SetLayerOn(false);
    // STRUTTUR now exists, so the group is not touched and ZONE stays off.
    EXPECT_TRUE(AggiungiLayer(d).empty());
    auto spento = attesi;
    // Index 4 is ZONE, since "0" holds index 0.
    spento[4].acceso = false;
    EXPECT_EQ(Livelli(d), spento);
}

// Each case starts from a drawing that holds some of the layers, switched off and with colours of
// their own, to show which ones AggiungiLayer adds, switches on or leaves alone.
TEST(AggiungiLayer, PartialPlans)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, int16_t>> presenti; // switched off
        std::vector<Livello> attesi;                              // after layer "0"
        // True when STRUTTUR was absent, so that the group was made and items to check came back.
        bool gruppo;
    };
    // Three parts are decided separately: the group from STRUTTUR to ZNR, then NORD, then LOCALI.
    // Existing layers keep their place and new ones follow. In the last case ZONE comes back on
    // with its colour 2, while NORD, outside the group, stays off with colour 3.
    const std::vector<Caso> casi{
        {"only LOCALI keeps its own colour and state",
         {{"LOCALI", 3}},
         {{"LOCALI", 3, false}, {"STRUTTUR", 1, true}, {"PAVIMENT", 7, true}, {"SOLAIO", 7, true}, {"ZONE", 4, true},
          {"VOLUME", 7, true}, {"ZTCOST", 7, true}, {"ZNR", 7, true}, {"NORD", 7, true}},
         true},
        {"STRUTTUR keys the group: a missing ZTCOST is not added",
         {{"STRUTTUR", 2}, {"ZONE", 5}},
         {{"STRUTTUR", 2, false}, {"ZONE", 5, false}, {"NORD", 7, true}, {"LOCALI", 6, true}},
         false},
        {"a group layer without STRUTTUR is switched on, not recoloured",
         {{"ZONE", 2}, {"NORD", 3}},
         {{"ZONE", 2, true}, {"NORD", 3, false}, {"STRUTTUR", 1, true}, {"PAVIMENT", 7, true}, {"SOLAIO", 7, true},
          {"VOLUME", 7, true}, {"ZTCOST", 7, true}, {"ZNR", 7, true}, {"LOCALI", 6, true}},
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Drawkel d;
        DisegnoVuoto(d);
        for (const auto& [nome, colore] : c.presenti)
            AggiungiSpento(d, nome, colore);
        // The returned list tells of the group alone: the second case adds NORD and LOCALI and
        // still returns nothing.
        EXPECT_EQ(AggiungiLayer(d).empty(), !c.gruppo);
        auto attesi = c.attesi;
        // Layer "0" is common to all cases, so it is put in front here and left out of the table.
        attesi.insert(attesi.begin(), {"0", 7, true});
        EXPECT_EQ(Livelli(d), attesi);
    }
}

TEST(LivelliPiano, WhatALayerNameMeans)
{
    using S = SignificatoLivello;
    using V = VoceViste;
    // The two lookups do not run in parallel for every name. NORD has a meaning of its own,
    // NordSud, but shares the item AltreParti with the names that mean nothing special.
    const struct {
        const char* nome;
        S significato;
        V voce;
    } casi[] = {
        {"STRUTTUR", S::StruttureVerticali, V::Strutture},
        {"PAVIMENT", S::Terreno, V::Terreno},
        {"SOLAIO", S::Orizzontali, V::Solaio},
        {"ZONE", S::ZoneTermiche, V::ZoneTermiche},
        {"VOLUME", S::Volume, V::Volume},
        {"ZTCOST", S::ZoneCostanti, V::ZoneCostanti},
        {"ZNR", S::NonRiscaldate, V::NonRiscaldate},
        {"LOCALI", S::Locali, V::Locali},
        {"NORD", S::NordSud, V::AltreParti},
        {"0", S::Altro, V::AltreParti},
        {"IMMAGINE", S::Altro, V::AltreParti},
        {"UTILE", S::Altro, V::AltreParti},
        {"Zone", S::Altro, V::AltreParti}, // case-sensitive
        {"STRUTXT", S::Altro, V::AltreParti},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SignificatoDelLivello(QLatin1String(c.nome)), c.significato);
        EXPECT_EQ(VoceDelLivello(QLatin1String(c.nome)), c.voce);
    }
}

// Guard that sets Italian number separators for the life of the object and prepares a plan with
// the given units and decimals. The separators are shared by the whole program, so the destructor
// must put the earlier ones back or later tests would format differently.
struct PianoItaliano {
    PianoProgetto piano;
    // Initialised before the constructor body runs, so it holds the separators as they were before
    // the change.
    SeparatoriNumerici prima = Separatori();
    PianoItaliano(int16_t unita, int16_t decimali)
    {
        // The decimal separator comes first, then the one for thousands: 1234.5 is written
        // "1.234,50".
        Separatori() = {QLatin1Char(','), QLatin1Char('.')};
        piano.Drawkel1.LUNITS = unita;
        piano.Drawkel1.LUPREC = decimali;
        // Must follow the two assignments above, since the mask is built from LUNITS and LUPREC.
        ImpostaFormatoCoordinate(piano);
    }
    ~PianoItaliano() { Separatori() = prima; }
};

TEST(TracciaPuntatore, PositionByUnits)
{
    // The same point, (1234.5, 6.25), under each unit. Unit 1 rounds 1.2345 to 1,235, unit 5 drops
    // the fraction and the thousands separator, and unit 3 gives no text at all.
    const struct {
        int16_t unita, decimali;
        const char* testo;
    } casi[] = {
        {2, 2, "x: 1.234,50  y: 6,25"},
        {1, 3, "x: 1,235E+03  y: 6,250E+00"},
        {5, 2, "x: 1234  y: 6"},
        {3, 2, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.unita);
        // Made anew in each pass, so the separators are restored before the next case sets them
        // again.
        PianoItaliano p(c.unita, c.decimali);
        // The default state has no command waiting for a point, so only the position is written
        // and nothing is drawn.
        const EsitoTraccia e = TracciaPuntatore(p.piano, {}, 1234.5f, 6.25f);
        EXPECT_EQ(e.testo, QLatin1String(c.testo));
        EXPECT_TRUE(e.disegni.empty());
    }
    // Rounds downwards: cutting the fraction off, or rounding halves to even, would both give -2.
    EXPECT_EQ(formatta_frac(-2.5f), QStringLiteral("-3"));
}

TEST(TracciaPuntatore, CommandsAwaitingAPoint)
{
    using T = DisegnoTraccia::Tipo;
    PianoItaliano p(2, 2);
    // Three picked points: (0,0), (1,0) and (4,4).
    const std::vector<float> xs{0, 1, 4}, ys{0, 0, 4};

    StatoComandiTraccia muro;
    muro.ComandoStrutturaOpacaFine = true;
    // From (1,1) to the pointer at (5,1) the wall is 4 long, and with a height of 3 its area is
    // 12.
    muro.PuntoInizialeX = 1, muro.PuntoInizialeY = 1, muro.AltezzaElemento = 3;
    EsitoTraccia e = TracciaPuntatore(p.piano, muro, 5, 1);
    EXPECT_EQ(e.testo, QStringLiteral("x: 5,00  y: 1,00  dx: 4,00  dy: 0,00  dist: 4,00  area: 12,00"));
    // Stops the test here if the list is empty, before element 0 is read.
    ASSERT_EQ(e.disegni.size(), 1u);
    EXPECT_EQ(e.disegni[0].tipo, T::RubberLine);
    EXPECT_EQ(e.disegni[0].X1, 1);

    StatoComandiTraccia zoom;
    zoom.ComandoZoomFinestraFine = true;
    e = TracciaPuntatore(p.piano, zoom, 2, -3);
    // No first corner was set, so the differences are measured from 0. A window shows no distance,
    // unlike a wall.
    EXPECT_EQ(e.testo, QStringLiteral("x: 2,00  y: -3,00  dx: 2,00  dy: -3,00"));
    ASSERT_EQ(e.disegni.size(), 1u);
    EXPECT_EQ(e.disegni[0].tipo, T::RubberBox);

    // A polyline redraws its last segment from the second point on; the area
    // information never does.
    const struct {
        bool area;
        int32_t punti;
        std::vector<T> disegni;
        const char* dist;
    } casi[] = {
        {false, 1, {T::RubberLine}, "  dist: 5,00"},
        {false, 3, {T::RubberLine, T::Linea}, "  dist: 1,00"},
        {true, 3, {T::RubberLine}, "  dist: 1,00"},
        {false, 9, {T::RubberLine, T::Linea}, "  dist: 1,00"}, // only the points picked
    };
    // With one point the pointer is at (3,4), 5 away from (0,0). Otherwise it is at (4,5), 1 away
    // from the last point (4,4).
    for (const auto& c : casi) {
        SCOPED_TRACE(c.punti);
        StatoComandiTraccia s;
        (c.area ? s.ComandoInfoArea : s.ComandoPolilinea) = true;
        // In the last case the count says 9 while the vectors hold 3. The points actually present
        // must decide, so the distance is still taken from (4,4).
        s.PuntiX = xs, s.PuntiY = ys, s.NumeroPunti = c.punti;
        e = TracciaPuntatore(p.piano, s, c.punti == 1 ? 3 : 4, c.punti == 1 ? 4 : 5);
        EXPECT_TRUE(e.testo.endsWith(QLatin1String(c.dist))) << e.testo.toStdString();
        std::vector<T> tipi;
        for (const auto& d : e.disegni)
            tipi.push_back(d.tipo);
        EXPECT_EQ(tipi, c.disegni);
        // The second shape is the segment already fixed, from the second point (1,0) to the third
        // (4,4), so its X values are 1 and 4.
        if (tipi.size() == 2) {
            EXPECT_EQ(e.disegni[1].Color, 136);
            EXPECT_EQ(e.disegni[1].X1, 1);
            EXPECT_EQ(e.disegni[1].X2, 4);
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE
