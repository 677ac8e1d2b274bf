#include "plan/comandi_piano_prova.h"

#include "core/Comandi.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/VistePiano.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

using prova::BancoComandiPiano;

// The eight program layers, then the layers "&Altre parti del disegno"
// governs: layer 0, NORD, a picture's layer and an imported one.
const char* const Programma[] = {"STRUTTUR", "PAVIMENT", "SOLAIO", "ZONE", "VOLUME", "ZTCOST", "ZNR", "LOCALI"};
const char* const Altre[] = {"0", "NORD", "IMMAGINE", "MURI"};

class VistePianoProva : public ::testing::Test {
protected:
    VistePianoProva()
    {
        b.D().AddLayer(QStringLiteral("IMMAGINE"));
        b.D().AddLayer(QStringLiteral("MURI"), 3);
        b.menu.Collega(b.comandi);
        // The checks as the program starts (a new project's layers check more).
        for (const VoceVisteDati& v : VociViste())
            Comandi().Voce(QLatin1String(v.nomeVoce)).ImpostaSpuntata(v.spuntaIniziale);
    }
    ~VistePianoProva() override { b.menu.Scollega(&b.comandi); }

    DrawkelLayer& Layer(const char* nome) { return *b.D().Layers.Find(QLatin1String(nome)); }
    VoceMenu& Voce(const char* nome) { return Comandi().Voce(QLatin1String(nome)); }
    // Runs the item and gives the regenerations it caused.
    int Esegui(const char* voce)
    {
        b.vista.chiamate.clear();
        EXPECT_TRUE(Comandi().Esegui(QLatin1String(voce))) << voce;
        return int(b.vista.chiamate.count(QStringLiteral("Regen")));
    }

    BancoComandiPiano b;
};

TEST_F(VistePianoProva, OgniClicApplicaTutteLeSpunteAOgniLayerERigeneraUnaVolta)
{
    b.menu.Registra();
    for (const char* nome : {"mnuEvidenzia", "mnuEditVolume", "mnuEditDeselezionaTutto"})
        EXPECT_TRUE(Voce(nome).Disponibile()) << nome;

    // Switched off in the layer dialog, STRUTTUR comes back with the next click.
    Layer("STRUTTUR").SetLayerOn(false);
    ASSERT_EQ(Esegui("mnuEditZoneTermiche"), 1);
    EXPECT_FALSE(Voce("mnuEditZoneTermiche").Spuntata());
    const struct {
        const char* layer;
        bool acceso;
    } dopoZone[] = {{"STRUTTUR", true}, {"PAVIMENT", false}, {"SOLAIO", false}, {"ZONE", false},
                    {"VOLUME", true},   {"ZTCOST", true},    {"ZNR", true},     {"LOCALI", false},
                    {"0", false},       {"NORD", false},     {"IMMAGINE", false}, {"MURI", false}};
    for (const auto& c : dopoZone)
        EXPECT_EQ(Layer(c.layer).LayerOn(), c.acceso) << c.layer;
    EXPECT_EQ(Layer("STRUTTUR").Color(), 1);
    EXPECT_EQ(Layer("MURI").Color(), -3);

    ASSERT_EQ(Esegui("mnuEditDeselezionaTutto"), 1);
    for (const VoceVisteDati& v : VociViste())
        EXPECT_FALSE(Comandi().Voce(QLatin1String(v.nomeVoce)).Spuntata()) << v.nomeVoce;
    for (int32_t i = 1; i <= b.D().Layers.Count(); ++i)
        EXPECT_FALSE(b.D().Layers(i)->LayerOn()) << b.D().Layers(i)->LayerName().toStdString();

    ASSERT_EQ(Esegui("mnuEvidenzia"), 1);
    for (const char* nome : Altre)
        EXPECT_TRUE(Layer(nome).LayerOn()) << nome;
    for (const char* nome : Programma)
        EXPECT_FALSE(Layer(nome).LayerOn()) << nome;
}

TEST_F(VistePianoProva, ControllaLayersLeggeLeSpunteDaiLayerDelProgramma)
{
    Layer("LOCALI").SetLayerOn(false);
    Layer("VOLUME").SetLayerOn(true);
    Layer("MURI").SetLayerOn(false);
    Voce("mnuEditLocali").ImpostaSpuntata(true);
    Voce("mnuEditVolume").ImpostaSpuntata(false);
    Voce("mnuEvidenzia").ImpostaSpuntata(false);
    Voce("mnuExportDXF").ImpostaAbilitata(false);
    // A drawing without ZTCOST leaves its item's check as it was.
    b.D().Layers.Remove(QStringLiteral("ZTCOST"));
    for (const bool prima : {false, true}) {
        Voce("mnuEditZoneCost").ImpostaSpuntata(prima);
        b.vista.chiamate.clear();
        const int16_t colore = Layer("LOCALI").Color();
        ControllaLayers(b.D(), Comandi());
        EXPECT_FALSE(Voce("mnuEditLocali").Spuntata());
        EXPECT_TRUE(Voce("mnuEditVolume").Spuntata());
        EXPECT_TRUE(Voce("mnuEvidenzia").Spuntata());
        EXPECT_EQ(Voce("mnuEditZoneCost").Spuntata(), prima);
        EXPECT_TRUE(Voce("mnuExportDXF").Abilitata());
        EXPECT_EQ(Layer("LOCALI").Color(), colore);
        EXPECT_TRUE(b.vista.chiamate.isEmpty());
    }
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
