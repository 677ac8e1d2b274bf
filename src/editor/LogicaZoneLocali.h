#pragma once
// The zones and rooms pages of the project window: the room sheets of the
// heated, constant temperature and unheated rooms (VSGrid1 0, 3, 4) with
// their thermal zones, and the sheets of the dispersing structures and
// bridges (VSFlexGrid3 1, 2).
#include "editor/ParteProgetto.h"
#include "platform/CelleGriglia.h"

#include <QString>
#include <cstdint>

namespace caldavia {

class LogicaZoneLocali : public ParteProgetto {
    friend class LogicaProgetto;

public:
    explicit LogicaZoneLocali(LogicaProgetto& logica);

    // ---- Room sheets (VSGrid1 0, 3, 4)
    void VSGrid1_Click(int indice, const EventoMouseGriglia& evento);

    // ---- Dispersing structures and bridges
    // A click on VSFlexGrid3(1) (structures) or VSFlexGrid3(2) (bridges).
    void VSFlexGrid3_Click(int indice, const EventoMouseGriglia& evento);
    void InserisciStrutturaDisperdente(int16_t codice);
    void InserisciPonteDisperdente(int16_t codice);
    void CancellaStrutturaDisperdente(int16_t numeroStruttura, bool noMsg);
    void CancellaPonteDisperdente();

    // ---- Thermal zones: zone ZonaCorrente deleted with what depends on it,
    // or made a copy of zone ZonaCopiata with its structures and bridges.
    void CancellaZonaTermica();
    void IncollaZonaTermica();

    // The refresh of the dispersing sheets, and their layout for the
    // project's method of the thermal bridges.
    void CaricaGrigliaStruttureDisperdenti();
    void metodo_ponti_termici();

private:
    // Refresh steps.
    void MostraZoneELocali();
    void MostraLocaliRiscaldati();

    // Sheets.
    void ClickRiscaldati(int colonna, int riga, const EventoMouseGriglia& evento);
    void ClickTemperaturaCostante(int riga);
    void ClickNonRiscaldati(int riga);
    void ClickZonaTermica(int n, int riga);

    QString suffissoLocale_;
};

} // namespace caldavia
