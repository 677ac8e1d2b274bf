#pragma once
// The plan's layer dialog ("Piani del disegno") and its line-type dialog
// ("Seleziona Tipo Linea") as logic without widgets. The layer dialog works
// on copies of each layer's colour, on/off and frozen state and line type;
// "Ok" writes every layer back and makes the chosen layer current, "Annulla"
// and the close box leave the drawing as it was. A double click on a cell
// changes the copy of that row: the line type through the line-type dialog,
// the colour through the palette of the plan's view, "On" and "Cong." by
// toggling, "Corr." by choosing the current layer.
#include "plan/Piano.h"
#include "platform/ModelloDialogo.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace caldavia {

// The line-type dialog: the list "Combo2" of the drawing's line types, in
// their order, with the given name chosen (none when no entry equals it).
// "Ok" answers the chosen entry ("" when none is), "Annulla" and the close
// box "".
class SceltaTipoLinea : public ModelloDialogo {
public:
    SceltaTipoLinea(const Drawkel& disegno, const QString& tipoLinea);

protected:
    void suClic(const QString& nome) override;
};

class SceltaLivelli : public ModelloDialogo {
public:
    // The grid's columns.
    enum Colonna { ColNome, ColTipoLinea, ColColore, ColOn, ColCongelato, ColCorrente };

    explicit SceltaLivelli(PianoProgetto& piano);

    // The copies, indexed 1..n by the layer's position (0 unused): colour
    // number as read (negative while off) or as chosen, on, frozen, line type.
    std::vector<int16_t> ColoriPiani;
    std::vector<bool> AccesiPiani;
    std::vector<bool> CongelatiPiani;
    std::vector<QString> TipiLineaPiani;
    // The row showing "Si" under "Corr." and the row whose layer becomes
    // current at "Ok"; 0 none.
    int RigaCorrenteMarcata = 0;
    int RigaCorrenteScelta = 0;
    // Y of the last press in the grid, twips from its top.
    float MouseGrigliaY = 0;

    // Where the window lies (twips): its left and top edges and width on the
    // screen, and the grid's top inside it. The palette opens from there.
    struct Posizione {
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Width = 0;
        int32_t TopGriglia = 0;
    };
    Posizione Finestra;

    // How the line-type dialog is run (by default EseguiDialogo); its answer.
    std::function<QString(SceltaTipoLinea&)> EseguiTipoLinea;

    // A press of the mouse in the grid.
    void MouseDownGriglia(float y);
    // A double click on a cell of the grid.
    void DoppioClicCella(int riga, int colonna);

    // The colour a row's "Colore" cell is shown in (packed RGB).
    int32_t ColoreCella(int riga) const;
    int Righe() const { return int(ColoriPiani.size()) - 1; }

protected:
    void suClic(const QString& nome) override;

private:
    void caricaGriglia();
    void scriviCella(int riga, int colonna, const QString& testo);
    void scegliTipoLinea(int riga);
    void scegliColore(int riga);
    void confermaOk();

    PianoProgetto& piano_;
};

} // namespace caldavia
