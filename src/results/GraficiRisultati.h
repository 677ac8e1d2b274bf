#pragma once
// The charts of the charts window, as descriptions (platform/Grafico.h): this
// edition's three loss charts (shares of the kinds of heat loss, the loss of
// every room, the transmission coefficient of every structure type) and the
// certification set of ten charts (losses, gains, temperatures, needs and
// the checks against their limits). colore 1 draws in colour, any other
// value in black hatches on white.
#include "core/Progetto.h"
#include "platform/Grafico.h"

#include <QString>
#include <vector>

namespace caldavia {

// Button face and window background, the charts' two backgrounds.
inline constexpr int32_t SfondoGrafici = RiferimentoColoreSistema(ColoreSistema::FacciaPulsante);
inline constexpr int32_t SfondoFinestra = RiferimentoColoreSistema(ColoreSistema::Finestra);

class GraficiRisultati {
public:
    // This edition's charts.
    Grafico FWGraphPie1_falvena, FWGraphBar1_falvena, FWGraphBar6;
    // The certification set.
    Grafico FWGraphPie1, FWGraphPie2, FWGraphBar1, FWGraphBar2, FWGraphBar3, FWGraphBar4, FWGraphBar5,
        FWGraphBar10, FWGraphBar12, FWGraphBar13;

    GraficiRisultati();

    // The loss charts from the last results. The per-type chart fills the
    // window's own U x A of the structures towards the outside (0 for the
    // others), which the certification set then reads; the engine's
    // H_struttura is left as the calculation wrote it.
    void MostraGrafici_falvena(const Progetto& p, int colore);
    // The certification set from the last results (the energies in the unit
    // u_misura, the index EPi titled with unitaIndiceEP) and the window's U x A.
    void MostraGrafici(const Progetto& p, int colore, const QString& u_misura, const QString& unitaIndiceEP);

    const ValoriStruttura& UxA() const { return uxa_; }

    // A chart by its control name; nullptr for another name.
    Grafico* PerNome(const QString& nome);
    const Grafico* PerNome(const QString& nome) const;
    // This edition's charts and the certification set, in the order the
    // project file and the printout take them.
    static const std::vector<QString>& NomiFalvena();
    static const std::vector<QString>& NomiCertificazione();

private:
    ValoriStruttura uxa_{};
};

} // namespace caldavia
