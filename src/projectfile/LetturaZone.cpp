// Thermal zones with their regulation choices, constant-temperature and
// unheated zones, and the pipes of the distribution network.
#include "core/ProgettoVuoti.h"
#include "platform/Xml.h"
#include "projectfile/LetturaCampi.h"
#include "projectfile/SezioniLettura.h"

namespace caldavia::lettura {

// Returns the item's slot, or 0 when its number is missing or outside 1 to ultimo. Zero is never a
// valid slot, so callers can skip the item on it. The rejected text goes into the warning, and
// DocumentoLetto keeps equal warnings once.
int SlotVoce(DocumentoLetto& d, const pugi::xml_node& voce, int ultimo, const char* elenco)
{
    int slot = 0;
    if (LeggiSlot(voce, ultimo, slot))
        return slot;
    d.Avviso(QStringLiteral("%1: elemento con numero '%2' fuori dall'intervallo 1-%3, ignorato.")
                 .arg(QString::fromUtf8(elenco), TestoNodo(voce.child(NomeNumero)).trimmed())
                 .arg(ultimo));
    return 0;
}

void LeggiZone(Progetto& p, DocumentoLetto& d)
{
    // Both arrays are emptied up front, because the document may name only some slots and the
    // others must not keep values of the project held before.
    for (int i = 1; i <= MaxZone; ++i) {
        p.ZoneTermiche[i] = ZonaTermicaVuota();
        p.RegolazioniZone[i] = RegolazioneZonaVuota();
    }
    const Elenco zone = ElencoDi(p, p.ZoneTermiche);
    for (const pugi::xml_node& v : d.Voci(zone.sezione, zone.voce)) {
        const int n = SlotVoce(d, v, MaxZone, zone.voce);
        if (n == 0)
            continue;
        ZonaTermica& z = p.ZoneTermiche[n];
        z.in_uso = QStringLiteral("S");
        LeggiVoce(d, v, z);
        // These zero checks must follow the read: they also catch a zero that the item itself
        // carries.
        if (z.tipo_erogazione == 0)
            z.tipo_erogazione = 1;
        if (z.etac == 0)
            z.etac = -1;
        // The regulation choices sit in the same item as the zone, so both records share the index
        // n.
        LeggiVoce(d, v, p.RegolazioniZone[n]);
    }

    const auto tutto = [&d](const pugi::xml_node& v, auto& record) { LeggiVoce(d, v, record); };
    SvuotaLista(p.ZoneATemperaturaCostante);
    LeggiElenco(d, ElencoDi(p, p.ZoneATemperaturaCostante), p.ZoneATemperaturaCostante, tutto);
    SvuotaLista(p.elementi_rete);
    LeggiElenco(d, ElencoDi(p, p.elementi_rete), p.elementi_rete, tutto);
    SvuotaLista(p.ZoneNonRiscaldate);
    LeggiElenco(d, ElencoDi(p, p.ZoneNonRiscaldate), p.ZoneNonRiscaldate, tutto);
}

} // namespace caldavia::lettura
