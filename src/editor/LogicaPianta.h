#pragma once
// The plan page of the project window: whether the plan is on show, the
// drawing commands that follow it, the plan control's errors and the numbers
// of the dispersing structures written on the drawing, and the plan commands
// that the main window's Disegno menu arms.
#include "editor/ParteProgetto.h"
#include "plan/ComandiPiano.h"

#include <QString>
#include <cstdint>

namespace caldavia {

class LogicaPianta : public ParteProgetto {
    friend class LogicaProgetto;

public:
    // The plan commands take the window's instances (its windows' services
    // for their file dialogs), and the settings writable: they remember
    // their folders and the plot options.
    LogicaPianta(LogicaProgetto& logica, ImpostazioniUtente& impostazioni);
    ~LogicaPianta() override;

    // The plan commands on the window's project, which the main window's
    // Disegno menu runs on while the window lives (the frame registers them
    // when it makes the window); their dialogs are the editor's, their cells
    // and boxes the window's.
    ComandiPiano& Disegno() { return disegno_; }

    QString FmtCoords;

    // The plan is on show (main page 1, building page 2, geometry page 0).
    bool PiantaMostrata() const;
    // An error of the plan control (ErrorePiano).
    void Drawkel1_Error(int16_t codice, const QString& testo);
    void NumeraStruttureDisegno();

private:
    void RegolaBarraDisegno();
    void CambioPaginaVsIndexTab8();
    void CollegaPorte();

    ComandiPiano disegno_;
};

} // namespace caldavia
