/*
 * Sums a project's rooms into zones and hands the result to the XML writer with the quirela option
 * set. The merge makes one pass over the room slots and then one over the structures, which look
 * up their zone through their room. A flag carried along the first pass decides whether unheated
 * and constant-temperature zones are linked to thermal zone 1.
 */
#include "projectfile/ScritturaQuirela.h"

#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "projectfile/Scrittura.h"

#include <memory>

namespace caldavia {

namespace {

bool zonaValida(int z) { return SlotValido(z, MaxZone); }

} // namespace

void AccorpaLocaliInZone(ModelloProgetto& p)
{
    // The sums below add to what the slot holds, so the thermal zones must start from a fresh
    // record.
    for (int z = 1; z <= MaxZone; ++z)
        p.ZoneTermiche[size_t(z)] = ZonaTermica{};

    // Heated rooms are looked at first in each turn: one in slot 3 already counts for the unheated
    // room of slot 3, but not for those of slots 1 and 2.
    bool localeRiscaldato = false;
    for (int i = 1; i <= MaxLocali; ++i) {
        const Locale& l = p.Locali[size_t(i)];
        if (InUso(l.in_uso) && l.zona > 0 && zonaValida(l.zona)) {
            ZonaTermica& z = p.ZoneTermiche[size_t(l.zona)];
            z.in_uso = QStringLiteral("S");
            z.volume += l.volume;
            z.superfice_utile += l.area_pavimento;
            z.temperatura_interna = 20;
            z.numero_ricambi_aria = 0.3f;
            localeRiscaldato = true;
        }
        const Locale_nr& nr = p.Locali_nr[size_t(i)];
        if (InUso(nr.in_uso) && nr.zona > 0 && zonaValida(nr.zona)) {
            ZonaNonRiscaldata& z = p.ZoneNonRiscaldate[size_t(nr.zona)];
            // The reset happens at the zone's first room only: in_uso becomes "S" just below, so
            // later rooms add to the volume.
            if (z.in_uso == QLatin1String("N")) {
                z = ZonaNonRiscaldataVuota();
            }
            z.in_uso = QStringLiteral("S");
            z.volume += nr.volume;
            if (localeRiscaldato)
                z.zona_termica = 1;
        }
        const Locale_tcost& tc = p.Locali_tcost[size_t(i)];
        if (InUso(tc.in_uso) && tc.zona > 0 && zonaValida(tc.zona)) {
            ZonaATemperaturaCostante& z = p.ZoneATemperaturaCostante[size_t(tc.zona)];
            if (z.in_uso == QLatin1String("N")) {
                z = ZonaATemperaturaCostanteVuota();
            }
            z.in_uso = QStringLiteral("S");
            z.volume += tc.volume;
            if (localeRiscaldato)
                z.zona_termica = 1;
        }
    }

    for (int i = 1; i <= MaxStrutture; ++i) {
        StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(i)];
        // A structure that fails this test keeps the zone number it had.
        if (InUso(s.in_uso) && SlotValido(s.locale, MaxLocali))
            s.zona_termica = p.Locali[size_t(s.locale)].zona;
    }
}

bool EsportaProgettoQuirela(const Progetto& p, const QString& percorso, const ContestoSalvataggio& contesto)
{
    // Must come before the copy is made, or the input it commits would be missing from the
    // exported file. The callback may be unset.
    if (contesto.finestre.ConfermaInputEditor)
        contesto.finestre.ConfermaInputEditor();
    // The merge works on a copy: the open project stays as it is.
    auto copia = std::make_unique<Progetto>(p);
    AccorpaLocaliInZone(*copia);
    OpzioniDocumento quirela;
    quirela.quirela = true;
    return SalvaProgettoXML(*copia, percorso, contesto, quirela);
}

} // namespace caldavia
