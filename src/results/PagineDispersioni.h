#pragma once
// The heat-loss pages of the results window: the design heat loss of every
// room in use ("Dispersioni termiche"), the plant loads ("Dimensionamento
// impianto") and the notes of the heat-loss calculation ("Note"), in W or
// kcal/h as the setting u_misura_falvena says.
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "platform/CelleGriglia.h"
#include "results/PagineRisultati.h"

#include <array>

namespace caldavia {

struct ImpostazioniUtente;
struct ServiziMotoreCalcolo;

struct PagineDispersioni {
    PagineDispersioni();

    CelleGriglia Grid1_dispersioni;
    CelleGriglia GridNote_risc;
    // Captions and values of the plant loads, from top to bottom 0, 1, 3, 4, 2.
    std::array<Etichetta, 5> Label1_risc;
    std::array<Etichetta, 5> Label2_risc;
};

// The unit suffix (" [W]", " [kcal/h]", or none for another unit) and the
// factor of the heat losses.
struct UnitaMisuraDispersioni {
    QString suffisso;
    float fattore = 1;
};
UnitaMisuraDispersioni UnitaPerDispersioni(const QString& u_misura_falvena);

// The three pages from the project's last results. Everything the pages hold
// is written afresh: cells and labels no run writes are empty. The notes
// column takes the grid's width in twips.
void RiempiDispersioniImpianto(const Progetto& p, const QString& u_misura_falvena, PagineDispersioni& pagine,
                               int larghezzaNoteTwips);

// MostraDispersioniImpianto: the whole calculation of the document's project,
// then the three pages.
void MostraDispersioniImpianto(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                               const ServiziMotoreCalcolo& servizi, PagineDispersioni& pagine,
                               int larghezzaNoteTwips);

} // namespace caldavia
