#pragma once
// The section Opzioni of the project file: the settings in force when the
// project is saved (designer, condensation-check conditions, electricity
// conversion factor, heating periods of the climatic zones, print and
// drawing options, archive path, legal limit tables). Written with every
// save, in every variant; no reader reads it back.
#include "platform/XmlScrittura.h"

namespace caldavia {

struct ImpostazioniUtente;

// Appends the element Opzioni, complete, from the settings given, at the
// writer's current place.
void SalvaXMLOpzioni(ScrittoreXml& x, const ImpostazioniUtente& impostazioni);

} // namespace caldavia
