#pragma once
// The energy label ("Targa energetica"): one page that shows where the
// building stands on the scale of energy classes, with the pictures of its
// region and municipality, the program's logo, the class limits and the
// building's performance index as the last calculation left it.
#include "core/Progetto.h"
#include "reports/Stampa.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace caldavia {

class RegistroComandi;
struct ImpostazioniUtente;

// What the class scale leaves behind: the y of its lowest rule (twips),
// where the label goes on, and the colours it drew the classes with.
struct StatoScalaClassi {
    int32_t FondoScalaClassi = 0;
    std::array<QColor, 8> ColoriClassiInUso{};
};

// The index the scale shows by the generator, the hot water and the scale
// of the settings (TipoTarga): its one or two lines of name (the second
// empty for the envelope index), its value and the class table it is
// judged on.
struct IndiceScalaClassi {
    QString riga1, riga2;
    float valore = 0;
    std::array<float, 8> limiti{};
};
IndiceScalaClassi IndiceScala(const Progetto& p, const ImpostazioniUtente& impostazioni);

// The class (0 = A+ .. 7 = G) beside which the scale draws its marker and
// value: the engine's class of the value (classe_prestazione); none for a
// value not above 0 or not below 6000.
std::optional<int> ClasseMarcatore(float valore, const std::array<float, 8>& limiti);

// The scale on the label's page: the eight arrows, the limits in the right
// column, the name of the index, its value and the marker of its class.
// Returns ColoriClassiInUso (the class colours, or their greys when the
// settings' StampaColore is 0) and FondoScalaClassi.
StatoScalaClassi DisegnaScalaClassi(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni);

// The label from the top of the current page of the open report document;
// the date of dataStampa when the settings' StampaData is 1. The region's
// picture is the project's, or the archive's for the region's name; the
// toolbar's RTF export ("Word") of the registry is disabled on return. What
// its class scale left is returned.
StatoScalaClassi StampaTargaEnergetica(DocumentoStampa stampa, const Progetto& p,
                                       const ImpostazioniUtente& impostazioni, const QDate& dataStampa,
                                       RegistroComandi& comandi);

} // namespace caldavia
