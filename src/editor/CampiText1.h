#pragma once
// The text boxes Text1 of the project window, one row each: the page, the
// box's label, the kind of value, the rule of a number box (its range check
// with its limits, the label and ending of its messages, the mask the stored
// value is shown back with), the follow-up, the length limit, the model field.
#include "core/InputNumerico.h"
#include "platform/FiltroTasti.h"

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace caldavia {

struct Progetto;
class LogicaProgetto;

enum class TipoCampo {
    Testo,          // the text trimmed
    TestoTalQuale,  // the text as typed
    Singolo,        // a single-precision number
    InteroTroncato, // a 16-bit integer from the whole part of the number
    InteroPari,     // a 16-bit integer rounded halves to even
    SenzaCommit     // the model takes the text only when the project is written
};
enum class SeguitoCommit { Nessuno, RicalcolaStruttura, GrigliaDisperdenti };
// Whose field the box holds: the general data and the values beside them,
// the structure type selected in the catalogue, the bridge type selected.
enum class Proprietario { Progetto, StrutturaTipo, PonteTipo };

using Bersaglio = std::variant<std::monostate, float*, int16_t*, QString*>;

struct CampoText1 {
    int indice;
    const char* pagina;   // "G", "B", "B-I", "CC", "ST", ...
    const char* didascalia;
    TipoCampo tipo;
    RegolaNumero regola;   // of a number; read as a single (its whole part for InteroTroncato)
    SeguitoCommit seguito;
    int lunghezza;         // 0 none
    Proprietario proprietario;
    Bersaglio (*campo)(Progetto& p, const LogicaProgetto& finestra);
};

// Every box Text1 of the window, in index order (0 .. 65, 68 .. 80, 303 .. 310).
const std::vector<CampoText1>& CampiText1();
const CampoText1* TrovaCampoText1(int indice);
// The key filter of a box by its index.
FiltroTasti FiltroText1(int indice);
// The boxes with several lines (Enter starts a new line).
bool Text1Multilinea(int indice);

} // namespace caldavia
