#pragma once
// The certificate file of the SICEE system of Regione Piemonte: the root
// `certificato` (version 2.0.1) with its 104 elements, among them the
// indices computed with the climate of Torino, and the national energy class
// of the global index.
#include "core/Progetto.h"
#include "exports/Configurazione.h"
#include "exports/Cornice.h"
#include "platform/XmlScrittura.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace caldavia {

// The national class 0 (A+) to 7 (G) of a global index against the class
// limits t[0..6]: 0 up to t[0] (and for a negative index), k for
// t[k-1] < x <= t[k], 7 above t[6].
int16_t ClasseEnergeticaNazionale(float indice, const std::array<float, 8>& limiti);

// The summer quality class "1" to "5" of the summer index: [0, 10), [10, 20),
// [20, 30), [30, 40), [40, 100000); "" for a building without generator
// (tipog "A") and for an index outside those bands.
QString QualitaTermicaEstiva(const QString& tipog, float EPe);

// The mean transmittance of the dispersing structures whose type is of the
// kind ("O" opaque, "V" glazed), weighted by area, rounded to three
// decimals halves to even; 0 without such structures. A structure whose type
// slot is outside the catalogue is left out.
float TrasmittanzaMedia(const Progetto& p, const QString& tipo);

// The means of the plant efficiencies over the zones in use and the heating
// months (those with a loss): generation by the project's method,
// regulation and distribution; emission once per zone. Rounded to three
// decimals, 0 when nothing counts.
struct RendimentiMedi {
    float generazione = 0, regolazione = 0, emissione = 0, distribuzione = 0;
};
RendimentiMedi RendimentiMediImpianto(const Progetto& p);

// The code tables of the file: building category, scope of the work, energy
// source of the heating.
QString DestinazioneUsoSICEE(const QString& categoria);
QString MotivazioneRilascioSICEE(int ambito);
QString FonteEnergeticaRiscaldamentoSICEE(const TipoDatiGenerali& g);

// The root element. With the calculation available, the site's climate is
// swapped for Torino's between elements 42 and 43, the project recalculated,
// then the site's climate put back and the project recalculated again, on
// every path. The message that stops the export when the climate archive
// has no Torino.
// The project is the document's; each calculation tells its notices.
std::optional<QString> ScriviRadiceSICEE(const ContestoEsportazione& contesto, const ConfigurazioneEsportazioni& c,
                                         int anno, ScrittoreXml& x);

// The SICEE file of the document's project at percorso, in the export frame.
EsitoEsportazioneRegionale EsportaXMLSICEE(const ContestoEsportazione& contesto, const QString& percorso);

} // namespace caldavia
