#pragma once
// The sheets of dispersing structures (VSFlexGrid3(1)) and bridges
// (VSFlexGrid3(2)): what a click does, decided from the sheet, the button
// and the cell under the pointer, and the readings of the answers the rows'
// dialogs give. LogicaZoneLocali::VSFlexGrid3_Click runs the decision.
#include <QString>
#include <cstdint>

namespace caldavia {

enum class AzioneFoglio {
    Nessuna,      // nothing at all
    MancanoTipi,  // the catalogue has no type of the sheet's kind: the warning
    Menu,         // the sheet's pop-up menu
    SenzaCodice,  // a row other than the code of a free column: the warning
    // The row actions.
    Codice,
    Locale,
    Superficie,
    NonEditabile,
    Esposizione,
    Adiacenza,
    AreaEquivalente,
    Note,
    FattorePonti,
    Struttura,
    Lunghezza,
};

// A click as the sheet sees it.
struct ClicFoglio {
    int foglio = 1;                // 1 structures, 2 bridges
    int pulsante = 1;              // 1 left, 2 right
    int riga = -1, colonna = -1;   // the cell under the pointer (-1 past the cells)
    int righe = 9;                 // the sheet's rows, the number row included
    bool tipi = true;              // the catalogue holds a type of the sheet's kind
    int ultimoInUso = 0;           // the last slot of the list in use (0 none)
    bool colonnaInUso = false;     // the item of the clicked column is in use
};

// A data cell: past the number row and the caption column, inside the sheet.
bool CellaDati(const ClicFoglio& c);
// What the click does. Only data cells act, with either button; the
// structures' sheet tells of a catalogue without types wherever it is
// clicked. Columns past the first free one ignore every click.
AzioneFoglio AzioneClicFoglio(const ClicFoglio& c);
// The action of row riga of a sheet (Nessuna for a row without one).
AzioneFoglio AzioneRigaFoglio(int foglio, int riga);

// The type number a code answer names: a first letter (lettera, either case)
// dropped, the number read, rounded down and its sign dropped.
int NumeroCodice(const QString& risposta, QChar lettera);

// An exposure as the structures' sheet shows it: "NS" and blanks empty,
// "OZ" "orizz.", any other code trimmed.
QString TestoEsposizione(const QString& esposizione);

// A bridge's length as its sheet shows it: no decimals from 10000, else one
// or two.
QString TestoLunghezzaPonte(float lunghezza);

} // namespace caldavia
