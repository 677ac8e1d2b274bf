#include "projectfile/ScritturaQuirela.h"

#include "core/ProgettoModello.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "projectfile/Scrittura.h"

#include <utility>

namespace caldavia {

namespace {

// The parts of the model that the merge changes, put back on leaving.
class CopiaZone {
public:
    CopiaZone()
        : zone_(ProgettoCorrente().ZoneTermiche), zoneTc_(ProgettoCorrente().ZoneATemperaturaCostante), zoneNr_(ProgettoCorrente().ZoneNonRiscaldate),
          strutture_(ProgettoCorrente().StruttureDisperdenti), modificato_(ProgettoCorrente().ProgettoModificato)
    {
    }
    ~CopiaZone()
    {
        ProgettoCorrente().ZoneTermiche = std::move(zone_);
        ProgettoCorrente().ZoneATemperaturaCostante = std::move(zoneTc_);
        ProgettoCorrente().ZoneNonRiscaldate = std::move(zoneNr_);
        ProgettoCorrente().StruttureDisperdenti = std::move(strutture_);
        ProgettoCorrente().ProgettoModificato = modificato_;
        Stato().EsportazioneQuirela = false;
    }
    CopiaZone(const CopiaZone&) = delete;
    CopiaZone& operator=(const CopiaZone&) = delete;

private:
    decltype(ProgettoCorrente().ZoneTermiche) zone_;
    decltype(ProgettoCorrente().ZoneATemperaturaCostante) zoneTc_;
    decltype(ProgettoCorrente().ZoneNonRiscaldate) zoneNr_;
    decltype(ProgettoCorrente().StruttureDisperdenti) strutture_;
    bool modificato_;
};

bool zonaValida(int z) { return SlotValido(z, MaxZone); }

} // namespace

void AccorpaLocaliInZone()
{
    for (int z = 1; z <= MaxZone; ++z)
        ProgettoCorrente().ZoneTermiche[size_t(z)] = ZonaTermica{};

    bool localeRiscaldato = false;
    for (int i = 1; i <= MaxLocali; ++i) {
        const Locale& l = ProgettoCorrente().Locali[size_t(i)];
        if (InUso(l.in_uso) && l.zona > 0 && zonaValida(l.zona)) {
            ZonaTermica& z = ProgettoCorrente().ZoneTermiche[size_t(l.zona)];
            z.in_uso = QStringLiteral("S");
            z.volume += l.volume;
            z.superfice_utile += l.area_pavimento;
            z.temperatura_interna = 20;
            z.numero_ricambi_aria = 0.3f;
            localeRiscaldato = true;
        }
        const Locale_nr& nr = ProgettoCorrente().Locali_nr[size_t(i)];
        if (InUso(nr.in_uso) && nr.zona > 0 && zonaValida(nr.zona)) {
            ZonaNonRiscaldata& z = ProgettoCorrente().ZoneNonRiscaldate[size_t(nr.zona)];
            if (z.in_uso == QLatin1String("N")) {
                z = ZonaNonRiscaldataVuota();
            }
            z.in_uso = QStringLiteral("S");
            z.volume += nr.volume;
            if (localeRiscaldato)
                z.zona_termica = 1;
        }
        const Locale_tcost& tc = ProgettoCorrente().Locali_tcost[size_t(i)];
        if (InUso(tc.in_uso) && tc.zona > 0 && zonaValida(tc.zona)) {
            ZonaATemperaturaCostante& z = ProgettoCorrente().ZoneATemperaturaCostante[size_t(tc.zona)];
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
        StrutturaEdilizia& s = ProgettoCorrente().StruttureDisperdenti[size_t(i)];
        if (InUso(s.in_uso) && SlotValido(s.locale, MaxLocali))
            s.zona_termica = ProgettoCorrente().Locali[size_t(s.locale)].zona;
    }
}

bool EsportaProgettoQuirela(const QString& percorso)
{
    if (AgganciScritturaRegistrati.ConfermaInputEditor)
        AgganciScritturaRegistrati.ConfermaInputEditor();
    CopiaZone copia;
    AccorpaLocaliInZone();
    Stato().EsportazioneQuirela = true;
    return SalvaProgettoXML(percorso, false, false);
}

} // namespace caldavia
