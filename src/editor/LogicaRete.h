#pragma once
// The distribution network page of the project window: the pipe commands
// ("first", "prev", "next", "last", "new", "delete", "save", "cancel"), the
// list of pipes, the sheet of pipe tubazione_corrente with its lists and its
// boxes TextTubo(0..7), the zone emitter boxes TextTubo(9..13) of the
// generator page (zone of Combo9) and the pipe calculator button.
#include "core/ProgettoModello.h"
#include "editor/ParteProgetto.h"

#include <cstdint>

namespace caldavia {

class LogicaRete : public ParteProgetto {
    friend class LogicaProgetto;

public:
    explicit LogicaRete(LogicaProgetto& logica);

    int16_t tubazione_corrente = 0;
    // The pipe as it was when the sheet last showed it ("cancel").
    Tubazione copia_tubazione_corrente;

    void FunzioniTubi(const QString& chiave);
    void mostra_tubazione();
    void GridRete_RowColChange();
    void TextTubo_KeyPress(int indice, int16_t& KeyAscii);
    EsitoCommit TextTubo_LostFocus(int indice);
    void CommandRete_Click(int indice);
    void formatta_griglia_rete();
    void aggiorna_schede_rete();
    void abilita_terminali_erogazione();
    void disabilita_terminali_erogazione();

private:
    void RegistraGestoriRete();
    Tubazione* TubazioneCorrente();
    void Combo11_Click();
    void Combo12_Click();
    void Combo13_Click();
    void Combo14_Click();
};

} // namespace caldavia
