/*
 * Keeps two fixed tables, the program's layers and the menu items that govern them, and uses them
 * to translate layer names and to complete a drawing's layers. AggiungiLayer adds what a drawing
 * lacks and returns the items to check; AggiungiLayerPiano passes these on to the command
 * registry. AssicuraLivello calls that first and adds a single layer itself when the group rule
 * has left it out. Positions in both tables carry meaning, so rows cannot be reordered on their
 * own.
 */
#include "plan/LivelliPiano.h"

#include "core/Comandi.h"

namespace caldavia {

using S = SignificatoLivello;
using V = VoceViste;

const std::array<LivelloFisso, 9>& LivelliFissi()
{
    // The seven structure rows must stay first and in this order, because AggiungiLayer uses the
    // row index to pick from its list of items to check.
    static const std::array<LivelloFisso, 9> livelli{{
        {"STRUTTUR", 1, true, S::StruttureVerticali},
        {"PAVIMENT", 7, true, S::Terreno},
        {"SOLAIO", 7, true, S::Orizzontali},
        {"ZONE", 4, true, S::ZoneTermiche},
        {"VOLUME", 7, true, S::Volume},
        {"ZTCOST", 7, true, S::ZoneCostanti},
        {"ZNR", 7, true, S::NonRiscaldate},
        {"NORD", 7, false, S::NordSud},
        {"LOCALI", 6, false, S::Locali},
    }};
    return livelli;
}

const std::array<VoceVisteDati, 9>& VociViste()
{
    // Rows follow the order of VoceViste, since AggiungiLayerPiano uses the enum value as the
    // index: V::Solaio is 3 and finds the fourth row.
    static const std::array<VoceVisteDati, 9> voci{{
        {V::AltreParti, "mnuEvidenzia", "&Altre parti del disegno", nullptr, false},
        {V::Strutture, "mnuEditStrutture", "&Strutture disperdenti verticali", "STRUTTUR", true},
        {V::Terreno, "mnuEditTerreno", "Strutture disperdenti a contatto con il &terreno", "PAVIMENT", false},
        {V::Solaio, "mnuEditSolaio", "Strutture disperdenti &orizzontali", "SOLAIO", false},
        {V::Locali, "mnuEditLocali", "&Locali", "LOCALI", false},
        {V::ZoneTermiche, "mnuEditZoneTermiche", "&Zone termiche", "ZONE", true},
        {V::NonRiscaldate, "mnuEditNonRiscaldate", "Zone &non riscaldate", "ZNR", true},
        {V::ZoneCostanti, "mnuEditZoneCost", "Zone a temperatura &costante", "ZTCOST", true},
        {V::Volume, "mnuEditVolume", "&Volume", "VOLUME", true},
    }};
    return voci;
}

SignificatoLivello SignificatoDelLivello(const QString& nomeLivello)
{
    for (const LivelloFisso& l : LivelliFissi())
        if (nomeLivello == QLatin1String(l.nome))
            return l.significato;
    return S::Altro;
}

VoceViste VoceDelLivello(const QString& nomeLivello)
{
    // AltreParti has a null layer name, which must be skipped before the comparison; it is reached
    // through the fallback below instead.
    for (const VoceVisteDati& v : VociViste())
        if (v.livello && nomeLivello == QLatin1String(v.livello))
            return v.voce;
    return V::AltreParti;
}

std::vector<VoceViste> AggiungiLayer(Drawkel& disegno)
{
    // Taken before anything is added, so that creating STRUTTUR in the loop below does not make
    // the rest of the group look present.
    bool strutture = false, locali = false, nord = false;
    for (int32_t i = 1; i <= disegno.Layers.Count(); ++i) {
        const QString& nome = disegno.Layers(i)->LayerName();
        strutture = strutture || nome == QLatin1String("STRUTTUR");
        locali = locali || nome == QLatin1String("LOCALI");
        nord = nord || nome == QLatin1String("NORD");
    }
    // The items checked as the structure group is made, one per layer in
    // the group's order (the volume's item is checked from the start).
    static const V spunte[] = {V::Strutture, V::Terreno,       V::Solaio,       V::ZoneTermiche,
                               V::Locali,    V::ZoneCostanti, V::NonRiscaldate};
    const auto aggiungi = [&disegno](const LivelloFisso& l) {
        const QString nome = QLatin1String(l.nome);
        disegno.AddLayer(nome, l.colore);
        if (const auto layer = disegno.Layers.Find(nome))
            layer->SetLayerOn(true);
    };
    std::vector<VoceViste> daSpuntare;
    const auto& livelli = LivelliFissi();
    for (size_t i = 0; i < livelli.size(); ++i) {
        const LivelloFisso& l = livelli[i];
        if (l.gruppoStrutture) {
            if (strutture)
                continue;
            aggiungi(l);
            daSpuntare.push_back(spunte[i]);
        } else if (l.significato == S::NordSud ? !nord : !locali) {
            aggiungi(l);
        }
    }
    return daSpuntare;
}

void AggiungiLayerPiano(Drawkel& disegno, RegistroComandi& comandi)
{
    for (const VoceViste voce : AggiungiLayer(disegno))
        comandi.Voce(QString::fromLatin1(VociViste()[size_t(voce)].nomeVoce)).ImpostaSpuntata(true);
}

void AssicuraLivello(Drawkel& disegno, const QString& nomeLivello, RegistroComandi& comandi)
{
    if (disegno.Layers.Find(nomeLivello))
        return;
    AggiungiLayerPiano(disegno, comandi);
    if (disegno.Layers.Find(nomeLivello))
        return;
    // Reached when STRUTTUR exists but, say, ZONE does not: the group was skipped, so the one
    // layer is added here with its table colour and no menu item is checked. A name outside the
    // table adds nothing here.
    for (const LivelloFisso& l : LivelliFissi())
        if (nomeLivello == QLatin1String(l.nome)) {
            disegno.AddLayer(nomeLivello, l.colore);
            if (const auto layer = disegno.Layers.Find(nomeLivello))
                layer->SetLayerOn(true);
        }
}

} // namespace caldavia
