// Checks of incomplete or inconsistent input after every pass: each problem
// found appends a warning text to the list of the energy need or to that of
// the design heat loss. The checks only report.
#include "calc/Adiacenza.h"
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"
#include "core/ProgettoOperazioni.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

using namespace calcolo;

namespace {

// Values that differ only in digits the rounding drops count as equal, so the small residue of
// summing many float areas raises no warning. Two close values on either side of a rounding step
// still count as different.
bool diversi_arrotondati(double a, double b)
{
    return ArrotondaPari(a, 1) != ArrotondaPari(b, 1);
}

// Slots are numbered from 1 to MaxStruttureTipo inclusive, so slot 0 is not looked at. One type in
// use is enough and ends the search.
bool tipi_in_uso(Progetto& p)
{
    for (int t = 1; t <= MaxStruttureTipo; ++t)
        if (InUso(p.StruttureEdilizieTipo[t].in_uso))
            return true;
    return false;
}

// A structure towards a space that neither a room nor a zone holds counts
// nowhere: each is told in both lists.
template <class Avviso> void avvisi_adiacenze(const Progetto& p, const Indice& x, const Avviso& avviso)
{
    // The flag in the index is tested first, so data left in an unused slot gives no warning. The
    // slot number itself goes into the text, which lets the user find the structure.
    for (int s = 1; s <= MaxStrutture; ++s)
        if (x.struttura[s] && spazio_adiacente(p, p.StruttureDisperdenti[size_t(s)].adiacenza).NonDefinito())
            avviso(AvvisoAdiacenzaNonDefinita(s));
}

} // namespace

// The warnings are appended in the order of the tests, general data first and structures last. The
// tests are independent of each other, except that a project without any structure type in use
// ends the function early. The project is not const because its warning list grows here.
void verifica_dati_fabbisogno(Progetto& p, const ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi)
{
    const Indice& x = indice(p);
    const TipoDatiGenerali& dg = p.DatiGenerali;
    // Binds the list together with its counter, so both move in step and no test below can write
    // to the list of the other calculation.
    const auto avviso = [&p](const QString& testo) {
        aggiungi_avviso(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno, testo);
    };

    // Both ends are refused: 0.1 and 1.0 give the warning, 0.46 does not. The limits are float
    // literals so that a stored 0.1 compares equal to the limit.
    if (parametri.Parametri010 <= 0.1f || parametri.Parametri010 >= 1.0f)
        avviso(QStringLiteral("Il fattore di conversione tra energia elettrica ed energia primaria non è valorizzato "
                              "correttamente"));
    if (dg.volume <= 0)
        avviso(QStringLiteral("Il volume lordo riscaldato dell'edificio non può essere nullo"));
    if (dg.superficie <= 0)
        avviso(QStringLiteral("La superficie che racchiude il volume lordo riscaldato dell'edificio non può essere "
                              "nulla"));
    // A category made only of spaces counts as missing.
    if (dg.categoria.trimmed().isEmpty())
        avviso(QStringLiteral("Categoria dell'edificio non definita"));
    if (dg.area_pavi <= 0)
        avviso(QStringLiteral("La superficie utile totale dell'edificio non può essere nulla"));
    // Only zones in use add their area. With no zone the sum stays 0, so a building of 120 m² gets
    // this mismatch and also the warning about missing zones further down.
    double aree = 0;
    for (int z = 1; z <= MaxZone; ++z)
        if (x.zona[z])
            aree += p.ZoneTermiche[z].superfice_utile;
    if (diversi_arrotondati(dg.area_pavi, aree))
        avviso(QStringLiteral("La superficie utile totale riscaldata di pavimento dell'edificio è diversa dalla "
                              "somma delle superfici utili delle singole zone termiche"));
    // The region decides only for one unit of a building; then an archive
    // that cannot give it is told.
    if (dg.sicilia_ripartizione == 1) {
        QString errore;
        const std::optional<QString> regione = regione_sito(p, servizi, errore);
        // An empty result means the region could not be found, which is different from a region
        // other than Sicilia: that one passes in silence. The failure goes through
        // avviso_archivio, not through the local helper, and carries the text in errore.
        if (!regione) {
            avviso_archivio(p, AvvisoRegioneMancante(clima(p).provincia.trimmed(), errore));
        } else if (*regione == QLatin1String("Sicilia")) {
            // Both sides are rounded before comparing, so a unit as large as the whole building is
            // accepted. A unit of 80 m² in a building of 75 m² is told.
            if (ArrotondaPari(dg.area_pavi, 1) < ArrotondaPari(dg.sicilia_area_pavi, 1))
                avviso(QStringLiteral("La superficie utile totale dell'unità immobiliare non può essere superiore alla "
                                      "superfice utile di tutto l'edificio"));
            if (ArrotondaPari(dg.volume, 1) < ArrotondaPari(dg.sicilia_volume, 1))
                avviso(QStringLiteral("Il volume dell'unità immobiliare non può essere superiore al volume di tutto "
                                      "l'edificio"));
        }
    }
    // The name of the municipality stands for the whole climate record: if it is blank, the
    // climate data count as not defined.
    if (clima(p).comune.trimmed().isEmpty())
        avviso(QStringLiteral("Dati climatici non definiti"));
    if (x.zone_in_uso == 0)
        avviso(QStringLiteral("Nessuna zona termica definita"));
    // Their structures count with the rooms' own factor.
    bool zonaNrInesistente = false;
    // The search stops at the first faulty room, because the warning names no room and is given
    // once however many there are.
    for (int n = 1; n <= MaxLocali && !zonaNrInesistente; ++n) {
        const int u = p.Locali_nr[size_t(n)].zona;
        // Zone 0 means that no zone is indicated and is accepted. Any other number must lie in
        // 1..MaxZone and belong to a zone in use; the range is tested first because the number is
        // then used as an index.
        zonaNrInesistente = x.locale_nr[n] && u != 0 && !(u >= 1 && u <= MaxZone && x.zona_nr[u]);
    }
    if (zonaNrInesistente)
        avviso(QStringLiteral("In alcuni locali non riscaldati è indicata una zona non riscaldata non definita"));
    // They count at their own temperature.
    for (int n = 1; n <= MaxLocali; ++n) {
        // Unlike the loop above, this one goes through all the rooms and gives one warning for
        // each, with its number. SlotValido must come before the lookup in zona_tcost.
        const int c = p.Locali_tcost[size_t(n)].zona;
        if (x.locale_tcost[n] && c != 0 && !(SlotValido(c, MaxZone) && x.zona_tcost[c]))
            avviso(QStringLiteral("Nel locale a temperatura costante %1 è indicata una zona a temperatura costante "
                                  "non definita")
                       .arg(n));
    }
    // Without types the tests on the single structures are pointless, so the function ends here
    // and the adjacency warnings are left out too.
    if (!tipi_in_uso(p)) {
        avviso(QStringLiteral("Nessuna struttura di progetto definita"));
        return;
    }

    int strutture = 0, senzaZona = 0, nulle = 0;
    for (int s = 1; s <= MaxStrutture; ++s) {
        if (!x.struttura[s])
            continue;
        ++strutture;
        const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
        // The comparison adds 1 or 0 to the counter.
        senzaZona += st.zona_termica == 0;
        // The transmittance is the one of the structure's type, and only an exact 0 counts. This
        // number is quoted in the warning, while senzaZona only decides whether its warning
        // appears.
        nulle += trasmittanza_tipo(p, st) == 0;
    }
    if (strutture == 0)
        avviso(QStringLiteral("Nessuna struttura disperdente definita"));
    if (senzaZona > 0)
        avviso(QStringLiteral("In alcune strutture edilizie disperdenti non è stata definita la zona di "
                              "appartenenza"));
    if (nulle > 0)
        avviso(QStringLiteral("Sono presenti ") + QString::number(nulle) +
               QStringLiteral(" strutture edilizie disperdenti con trasmittanza nulla"));
    avvisi_adiacenze(p, x, avviso);
}

// Same scheme as the check of the energy need, but on the rooms instead of the zones. There is no
// early return: the generator tests at the end must run even when no structure type is defined.
void verifica_dati_dispersioni(Progetto& p)
{
    const Indice& x = indice(p);
    const TipoDatiGenerali& dg = p.DatiGenerali;
    const auto avviso = [&p](const QString& testo) {
        aggiungi_avviso(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni, testo);
    };

    if (dg.volume <= 0)
        avviso(QStringLiteral("Il volume lordo riscaldato dell'edificio non può essere nullo"));
    if (dg.superficie <= 0)
        avviso(QStringLiteral("La superficie che racchiude il volume lordo riscaldato dell'edificio non può essere "
                              "nulla"));
    if (dg.categoria.trimmed().isEmpty())
        avviso(QStringLiteral("Categoria dell'edificio non definita"));
    if (dg.area_pavi <= 0)
        avviso(QStringLiteral("La superficie utile totale dell'edificio non può essere nulla"));
    // One loop gives both the area to compare and the number of rooms in use, which is tested
    // further down.
    double aree = 0;
    int locali = 0;
    for (int i = 1; i <= MaxLocali; ++i)
        if (x.locale[i]) {
            aree += p.Locali[i].area_pavimento;
            ++locali;
        }
    if (diversi_arrotondati(dg.area_pavi, aree))
        avviso(QStringLiteral("La superficie utile totale riscaldata di pavimento dell'edificio è diversa dalla "
                              "somma delle superfici utili dei singoli locali"));
    if (clima(p).comune.trimmed().isEmpty())
        avviso(QStringLiteral("Dati climatici non definiti"));
    if (locali == 0)
        avviso(QStringLiteral("Nessun locale definito"));
    // The structure tests sit in the else branch, so a project without types gets one warning here
    // and then goes on to the generator.
    if (!tipi_in_uso(p)) {
        avviso(QStringLiteral("Nessuna struttura di progetto definita"));
    } else {
        int strutture = 0, senzaLocale = 0;
        for (int s = 1; s <= MaxStrutture; ++s)
            if (x.struttura[s]) {
                ++strutture;
                // Room 0 means that the structure has not been assigned to a room.
                senzaLocale += p.StruttureDisperdenti[s].locale == 0;
            }
        if (strutture == 0)
            avviso(QStringLiteral("Nessuna struttura disperdente definita"));
        if (senzaLocale > 0)
            avviso(QStringLiteral("In alcune strutture edilizie disperdenti non è stata definito il locale di "
                                  "appartenenza"));
        avvisi_adiacenze(p, x, avviso);
    }
    // The useful power is held in thousands of the load's unit: 24 becomes 24000 and is told
    // against a load of 24500. Equal values pass, so a project with both at 0 gets no warning. The
    // load must already be computed when this runs.
    if (double(dg.potenza_utile) * 1000 < p.carico_termico_totale)
        avviso(QStringLiteral("La potenza utile nominale del generatore scelto è inferiore al carico termico "
                              "totale"));
    // The auxiliaries' box takes any power until the useful power is known;
    // a power above its limit is told here.
    if (dg.tipog == QLatin1String("C") && AusiliariOltreIlLimite(dg))
        avviso(QStringLiteral("La potenza degli ausiliari elettrici del generatore supera il 5% della potenza utile "
                              "nominale"));
}

} // namespace caldavia
