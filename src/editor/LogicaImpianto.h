#pragma once
// The heating plant pages of the project window: the generator's kind, fluid
// and fuel, its efficiency and distribution choices, the zones fed by the
// generator (Combo9) with their emitter type, the hot water and intermittent
// heating pages, the renewables page, their calculators, and the generator
// taken from the archive.
#include "editor/ParteProgetto.h"

#include <cstdint>
#include <vector>

namespace caldavia {

class LogicaImpianto : public ParteProgetto {
    friend class LogicaProgetto;

public:
    explicit LogicaImpianto(LogicaProgetto& logica);

    // The zone of the line chosen in Combo9, 0 when none.
    int16_t ZonaCombo9() const;
    void Command3_Click(int indice);
    void Command4_Click();
    void Command6_Click();
    void Command8_Click();
    // The generator from the archive; the window refreshes when the
    // project's data were replaced.
    void RicercaGeneratore();
    void PrelevaGeneratoreArchivio();
    void IncollaGeneratore();
    void CancellaGeneratore();
    void AggiornaRipartizioneFabbisogno();
    void CheckOpt(int16_t indice);
    void carica_liste_generatore_b3();
    void carica_temperature_ritorno();
    void CaricaComboZone();

private:
    // Handlers raised by the refresh or by the user.
    void Check2_Click();
    void Check3_Click();
    void Combo4_Click();
    void OptionGen_Click();
    void OptionDis_Click();
    void Combo5_Click();
    void Combo6_Click();
    void Combo9_Click();
    void Combo20_Click();
    void RicalcolaFattoreRipresa();
    void AbilitaDipendenti(const QString& spunta);
    void AbilitaRinnovabili();
    void MostraRinnovabili();

    std::vector<int16_t> slotCombo9_;
};

} // namespace caldavia
