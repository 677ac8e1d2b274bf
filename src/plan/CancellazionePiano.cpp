/*
 * Deletes plan entities together with the records they draw. CancellaEntita picks its course from
 * the entity's layer: a structure is looked up and its deletion put off until the entity is gone,
 * a volume outline is subtracted from the project totals, and rooms and zones go through a table
 * of search and delete functions. An entity on another layer is simply removed. Records refer to
 * entities by number, with 0 for no entity, so RimuoviEntitaPiano renumbers the records after each
 * removal.
 */
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "plan/ComandiPiano.h"
#include "plan/GeometriaPiano.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <algorithm>

namespace caldavia {

// A number outside 1..Count is ignored. Removal and renumbering belong together: taking an entity
// out of the drawing without the second step would leave records naming the wrong entity.
void RimuoviEntitaPiano(ModelloProgetto& modello, Drawkel& disegno, int32_t n)
{
    if (n < 1 || n > disegno.Entities.Count())
        return;
    disegno.Entities.Remove(n);
    RinumeraEntitaPianta(modello, n);
}

// Cuts the link from every record to the drawing by setting its entity number to 0. The records
// keep all their other data, and the drawing itself is not touched.
void ScollegaPiano(ModelloProgetto& modello)
{
    for (StrutturaEdilizia& s : modello.StruttureDisperdenti)
        s.NumeroEntita = 0;
    for (ZonaTermica& z : modello.ZoneTermiche)
        z.numeroEnt = 0;
    for (ZonaATemperaturaCostante& z : modello.ZoneATemperaturaCostante)
        z.numeroEnt = 0;
    for (ZonaNonRiscaldata& z : modello.ZoneNonRiscaldate)
        z.numeroEnt = 0;
    for (Locale& l : modello.Locali)
        l.numeroEntPianta = 0;
    for (Locale_tcost& l : modello.Locali_tcost)
        l.numeroEnt = 0;
    for (Locale_nr& l : modello.Locali_nr)
        l.numeroEnt = 0;
}

namespace {

// Rooms and zones drawn on the plan live in slots 1..100 of their lists.
constexpr int SlotDisegnati = 100;

// The last record in use (0 for none) and the first that the entity draws
// (0 for none).
template <typename Lista, typename Numero>
std::pair<int16_t, int16_t> UltimoETrovato(const Lista& lista, int32_t NumEnt, Numero numero)
{
    int16_t ultimo = 0, trovato = 0;
    // Slot 0 is skipped, which leaves 0 free to mean "none" in both results.
    for (int16_t i = 1; i <= SlotDisegnati; ++i) {
        // Overwritten at each slot in use, so gaps do not matter: with slots 1, 2 and 4 in use the
        // result is 4.
        if (InUso(lista[size_t(i)].in_uso))
            ultimo = i;
        // Only the first match is kept. With slots 1 to 4 in use and the entity in slot 3, the
        // pair returned is {4, 3}.
        if (trovato == 0 && numero(lista[size_t(i)]) == NumEnt)
            trovato = i;
    }
    return {ultimo, trovato};
}

// How a room or a zone drawn by an entity is deleted.
struct RamoElenco {
    const char* layer;
    const char* messaggio;
    const char* griglia;
    // Returns the pair {last in use, found} of UltimoETrovato; cancella is then given the found
    // slot.
    std::function<std::pair<int16_t, int16_t>(const Progetto&, int32_t)> cerca;
    std::function<void(Progetto&, int16_t)> cancella;
};

const std::vector<RamoElenco>& RamiElenchi()
{
    // Built once and shared by all calls. The functions capture nothing and receive the project as
    // an argument, so no entry is tied to one document.
    static const std::vector<RamoElenco> rami{
        {"LOCALI", "E' possibile cancellare solo l'ultimo locale inserito", "VSGrid1(0)",
         [](const Progetto& p, int32_t n) {
             return UltimoETrovato(p.Locali, n, [](const Locale& l) { return l.numeroEntPianta; });
         },
         [](Progetto& p, int16_t k) {
             // The slot is overwritten with an empty record, not erased from the list, so the
             // other rooms keep their index.
             p.Locali[size_t(k)] = LocaleVuoto();
             CancellaStruttureLocale(p, k);
         }},
        {"ZONE", "E' possibile cancellare solo l'ultima zona termica inserita", "VSGrid1(0)",
         [](const Progetto& p, int32_t n) {
             return UltimoETrovato(p.ZoneTermiche, n, [](const ZonaTermica& z) { return z.numeroEnt; });
         },
         [](Progetto& p, int16_t k) {
             p.ZoneTermiche[size_t(k)] = ZonaTermicaVuota();
             // The zone's regulation lies in a parallel list under the same index and has to be
             // emptied with it, or the next zone in this slot would inherit it.
             p.RegolazioniZone[size_t(k)] = RegolazioneZonaVuota();
             CancellaDatiZonaTermica(p, k);
         }},
        {"ZTCOST", "E' possibile cancellare solo l'ultima zona a temperatura costante inserita", "VSGrid1(3)",
         [](const Progetto& p, int32_t n) {
             return UltimoETrovato(p.ZoneATemperaturaCostante, n,
                                   [](const ZonaATemperaturaCostante& z) { return z.numeroEnt; });
         },
         [](Progetto& p, int16_t k) {
             p.ZoneATemperaturaCostante[size_t(k)] = ZonaATemperaturaCostanteVuota();
             CancellaStruttureZonaTC(p, k);
         }},
        {"ZNR", "E' possibile cancellare solo l'ultima zona non riscaldata inserita", "VSGrid1(4)",
         [](const Progetto& p, int32_t n) {
             return UltimoETrovato(p.ZoneNonRiscaldate, n, [](const ZonaNonRiscaldata& z) { return z.numeroEnt; });
         },
         [](Progetto& p, int16_t k) {
             p.ZoneNonRiscaldate[size_t(k)] = ZonaNonRiscaldataVuota();
             CancellaStruttureZonaNR(p, k);
         }},
    };
    return rami;
}

} // namespace

void ComandiPiano::CancellaEntita(int32_t NumEnt)
{
    Drawkel& d = Piano().Drawkel1;
    if (NumEnt < 1 || NumEnt > d.Entities.Count())
        return;
    Progetto& p = P();
    // Taken as a copy now, since the entity no longer exists once the removal is done.
    const QString layer = d.Entities.Item(NumEnt)->LayerName();
    // What follows the entity's removal (the structure's deletion, which
    // takes its entity as already gone).
    std::function<void()> dopo;

    if (layer == QLatin1String("STRUTTUR") || layer == QLatin1String("PAVIMENT")
        || layer == QLatin1String("SOLAIO")) {
        // The first structure drawn by the entity is the one deleted. If none refers to it, dopo
        // stays empty and only the entity goes.
        for (int16_t j = 1; j <= MaxStrutture; ++j)
            if (p.StruttureDisperdenti[size_t(j)].NumeroEntita == NumEnt) {
                // The slot j is captured by value because the call runs long after this loop has
                // ended.
                dopo = [this, j] {
                    if (Porte.CancellaStrutturaDisperdente)
                        Porte.CancellaStrutturaDisperdente(j);
                };
                break;
            }
    } else if (layer == QLatin1String("VOLUME")) {
        // The outline takes back its own share of the totals.
        const double h = d.Entities.Item(NumEnt)->Thickness();
        const double A = FindArea(d, NumEnt);
        const double per = FindPerimeter(d, NumEnt);
        // The surface of a prism is its side plus two bases. With height 3, area 50 and perimeter
        // 30, the volume drops by 150 and the surface by 3 * 30 + 2 * 50 = 190. The floor at 0
        // keeps a total that was smaller than this share from turning negative.
        p.DatiGenerali.volume = float(std::max(0.0, double(p.DatiGenerali.volume) - h * A));
        p.DatiGenerali.superficie = float(std::max(0.0, double(p.DatiGenerali.superficie) - (h * per + 2 * A)));
        const QString maschera = QStringLiteral("########0.00");
        // The port only refreshes the two text boxes; the totals above change with or without it.
        if (Porte.ImpostaText1) {
            Porte.ImpostaText1(5, FormatNumero(p.DatiGenerali.volume, maschera));
            Porte.ImpostaText1(6, FormatNumero(p.DatiGenerali.superficie, maschera));
        }
        SegnaProgettoModificato(doc_);
    } else {
        for (const RamoElenco& ramo : RamiElenchi()) {
            if (layer != QLatin1String(ramo.layer))
                continue;
            const auto [ultimo, trovato] = ramo.cerca(p, NumEnt);
            // Only the last record in use may go: {4, 3} is refused, {4, 4} deletes slot 4, and
            // {0, 0} passes with no record to delete. The return leaves both project and drawing
            // untouched.
            if (trovato != ultimo) {
                MessaggioAttenzione(QString::fromUtf8(ramo.messaggio));
                return;
            }
            if (trovato != 0) {
                ramo.cancella(p, trovato);
                // Comes after cancella, which has just deleted the record's structures from the
                // project.
                if (Porte.CompattaDisperdenti)
                    Porte.CompattaDisperdenti();
                if (Porte.AggiornaProgetto)
                    Porte.AggiornaProgetto(QString::fromLatin1(ramo.griglia));
                SegnaProgettoModificato(doc_);
            }
            break;
        }
    }

    caldavia::Puntatore::Clessidra();
    // From here on NumEnt no longer stands for the deleted entity, so every lookup by that number
    // has to be made earlier.
    RimuoviEntitaPiano(p, d, NumEnt);
    // The plan goes with the project: any entity gone is a change.
    SegnaProgettoModificato(doc_);
    if (Piano().Vista)
        Piano().Vista->Regen();
    caldavia::Puntatore::Predefinito();
    if (dopo)
        dopo();
}

} // namespace caldavia
