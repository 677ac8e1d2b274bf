#pragma once
// The sections of the project document loader, in the order the loader runs
// them. Each resets what it fills and reads its elements by the rules of
// RegoleLettura.h.
#include "core/ProgettoCampi.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/RegoleLettura.h"

#include <array>
#include <cstddef>

namespace caldavia {
class BarraStato;
class RegistroComandi;
struct StatoApplicazione;
} // namespace caldavia

namespace caldavia::lettura {

// General, hot-water, boiler and renewables data, the two pictures; the
// fixes of every file and the fuel migration of files older than 4.6 (read
// by a program of 4.6 or later: the state's NumeroVersione).
void LeggiDatiGenerali(Progetto& p, DocumentoLetto& d, const StatoApplicazione& stato);
// The site's climate record.
void LeggiDatiClimatici(Progetto& p, DocumentoLetto& d);
// Thermal zones with their regulation, constant-temperature zones, pipes,
// unheated zones.
void LeggiZone(Progetto& p, DocumentoLetto& d);
// Structure types with their layers and windows.
void LeggiStruttureTipo(Progetto& p, DocumentoLetto& d);
void LeggiStruttureDisperdenti(Progetto& p, DocumentoLetto& d);
void LeggiPontiTipo(Progetto& p, DocumentoLetto& d);
void LeggiPontiDisperdenti(Progetto& p, DocumentoLetto& d);
// The pictures of the bridge types and of the structure types.
void LeggiImmaginiCatalogo(Progetto& p, DocumentoLetto& d);
// The drawing text (from the document, or where the file lies when the
// document was prepared so), the plan's display switches (the check marks of
// the registry given) and the raster pictures; the progress on `barra`.
// Returns what the document carries of the drawing.
DisegnoIncorporato LeggiDisegno(DocumentoLetto& d, const DocumentoXmlProgetto& documento, RegistroComandi& comandi,
                                BarraStato& barra);
// Glazed types of files older than 5.02 get their transmittance from their windows.
void MigraStruttureTipo(Progetto& p);
// Rooms of the three kinds; files of the older layout also carry their
// structures and bridges inside the heated rooms.
void LeggiLocali(Progetto& p, DocumentoLetto& d, bool layoutPrecedente);

// The list slot that an item's `Numero` names, or 0 with a warning when it
// names none of 1..ultimo.
int SlotVoce(DocumentoLetto& d, const pugi::xml_node& voce, int ultimo, const char* elenco);

// Items of a list (its section and items in the file: `e`) into the slots
// their `Numero` names, each marked in use and then read by leggi(item, record).
template <class T, std::size_t N, class Leggi>
void LeggiElenco(DocumentoLetto& d, const Elenco& e, std::array<T, N>& elenco, Leggi&& leggi)
{
    for (const pugi::xml_node& v : d.Voci(e.sezione, e.voce)) {
        const int n = SlotVoce(d, v, int(N) - 1, e.voce);
        if (n == 0)
            continue;
        elenco[n].in_uso = QStringLiteral("S");
        leggi(v, elenco[n]);
    }
}

// Fuel index from the fuel's name, as files older than 4.6 carry only the name.
int16_t TipoCombustibileDaNome(const QString& combustibile);

} // namespace caldavia::lettura
