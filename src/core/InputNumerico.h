#pragma once
// Number entry shared by every window: the reading of typed numbers with the
// locale's separators, the range checks that report in the status bar, the
// rule of a number box and its commit, the key filters of numeric fields, and
// the reading of hexadecimal handles.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace caldavia {

class BarraStato;
struct ServiziFinestre;
struct StatoApplicazione;

// Where the number entry reports: the status bar's panel 1 and its message
// timer, the state's MessaggiSospesi (set: no message, no beep) and the
// windows' warning sound (ServiziFinestre::Beep).
struct ContestoNumeri {
    BarraStato& barra;
    const StatoApplicazione& stato;
    const ServiziFinestre& finestre;
};

// The number typed in a field, read with the decimal and thousands
// separators (Separatori()): 0 when the text is empty or no number. A final "%" is
// dropped ("50%" reads 50).
double valore_numerico(const QString& testo);

// The number a box's typed text holds, read as valore_numerico reads it;
// nothing when the text is not a number ("0,080,000", "abc"). An empty or
// blank text reads 0. A box that commits through this refuses a text that
// is not a number (SegnalaNumeroNonValido) and keeps its value: such a text
// is never stored as 0.
std::optional<double> NumeroDigitato(const QString& testo);

// A factor typed in a box (a scale, or the length a scale comes from): a
// comma or a point as its decimal sign in every locale, no thousands
// separator ("0,5" and "0.5" read 0.5, "1.000" reads 1); nothing when the
// text, blanks around it apart, is not a number ("abc", "", "1.000,5",
// "0,5,0"). The sign is read: the caller judges the value.
std::optional<double> FattoreDigitato(const QString& testo);

// The message of a box that refuses a text that is not a number: its range
// message, "<etichetta> troppo basso" (ending "a" when genere is 1), in the
// status bar, panel 1 cleared first and the message timer restarted.
void SegnalaNumeroNonValido(BarraStato& barra, const StatoApplicazione& stato, const QString& etichetta,
                            int16_t genere = 0);

// The value limited to [minimo, massimo] with the message "<etichetta> troppo
// basso" or "... troppo elevato" in the status bar (ending "a" when genere is
// 1). A value equal to the minimum counts as too low. Panel 1 is cleared
// first; the message timer is restarted in every case.
double ControllaIntervallo(BarraStato& barra, const StatoApplicazione& stato, double valore, double minimo,
                           double massimo, const QString& etichetta, int16_t genere = 0);

// As above in single precision, with strict bounds (the minimum passes), two
// beeps (the windows' Beep) and the message set straight into panel 1, which
// is not cleared first. While messages are suspended the value is still
// limited, silently.
float ControllaIntervalloSingolo(const ContestoNumeri& numeri, double valore, double minimo, double massimo,
                                 const QString& etichetta, int16_t genere = 0);

// Which range check meets a box's value: none, ControllaIntervallo,
// ControllaIntervalloSingolo, or a refusal: a value below the minimum or
// above the maximum (the bounds pass) is refused with the rule's message
// (MostraMessaggioStato) and the field keeps its value.
enum class VerificaIntervallo { Nessuna, Intervallo, Singolo, Rifiuto };
// How the typed number is taken before its check: as read, rounded to a
// single, or the whole part of that single.
enum class LetturaNumero { Doppia, Singola, InteraTroncata };
// What a text that is not a number ("abc", "0,080,000") does: refused (the
// field keeps its value, the rule's message is shown), or read as 0 and
// checked like any value.
enum class TestoNonNumerico { Rifiutato, Zero };
// What an empty text does: it reads 0 and is checked like any value; or
// nothing is committed, for the empty text only, or also for a text of
// blanks.
enum class TestoVuoto { Zero, Ignorato, IgnoratoAncheBianco };

// The rule of a number box, one row of a window's table of boxes: the range,
// the label and gender (0 "o", 1 "a") its messages begin with, the mask its
// value is shown back with ("" leaves the box's text as it is), and what an
// empty text and a text that is not a number do.
struct RegolaNumero {
    double minimo = 0;
    double massimo = 0;
    QString etichetta;
    int16_t genere = 0;
    QString maschera;
    bool assoluto = false; // the absolute value of the text
    VerificaIntervallo verifica = VerificaIntervallo::Intervallo;
    bool percento = false; // a value in percent, shown through a "%" mask as its hundredth
    LetturaNumero lettura = LetturaNumero::Doppia;
    QString messaggio = {}; // the message of a value refused by VerificaIntervallo::Rifiuto
    TestoVuoto vuoto = TestoVuoto::Zero;
    TestoNonNumerico nonNumerico = TestoNonNumerico::Rifiutato;
    // A box with a notation of its own (degrees and minutes): its reading of
    // the text (nothing: not a number), the normalisation of the value
    // before the check, and its text in place of the mask. nullptr: the
    // number text of the locale (NumeroDigitato), no normalisation, the mask.
    std::optional<double> (*leggi)(const QString&) = nullptr;
    double (*normalizza)(double) = nullptr;
    QString (*mostra)(double) = nullptr;
};

// The rule of an archive card's number box: range, label and its ending (0
// masculine "o", 1 feminine "a"), mask; a percentage shown as its hundredth
// when percento is set. A text that is not a number reads 0 on the cards.
RegolaNumero RegolaCasella(double minimo, double massimo, const char* etichetta, int16_t genere,
                           const QString& maschera, bool percento = false,
                           VerificaIntervallo verifica = VerificaIntervallo::Intervallo);

// The value a rule lets through: taken as its reading says, absolute when
// the rule says so, normalised, limited by its range check (with its status
// message). Under VerificaIntervallo::Rifiuto a value out of range shows the
// rule's message and comes back as it is: CommitNumero and LeggiNumero
// refuse it.
double VerificaNumero(const ContestoNumeri& numeri, double valore, const RegolaNumero& regola);
// The text a box shows for a value under its rule (its mask).
QString TestoNumero(double valore, const RegolaNumero& regola);

// What a box's commit did: whether the field took a value, and the text the
// box shows now.
struct EsitoNumero {
    bool memorizzato = false;
    QString testo;
};
// Stores the value a rule let through into the field and gives back the
// value the box is to show.
using MemorizzaNumero = std::function<double(double)>;

// A number box at its commit: the text it shows; the value its field holds;
// whether it still shows what the program wrote into it (its field's own
// value is committed then, not the digits shown); in a dialog, the text it
// had when it got the focus.
struct CasellaNumero {
    QString testo;
    double memorizzato = 0;
    bool intatta = false;
    std::optional<QString> testoAlFuoco = std::nullopt;
};

// The commit of every number box, under its rule:
// 1. an empty text that the rule ignores commits nothing, the box keeps it;
// 2. an intact box commits its field's value;
// 3. otherwise the text is read (the rule's reading); a text that is not a
//    number reads 0 where the rule says so, else it is refused with the
//    rule's message (its range message "<etichetta> troppo bass<o|a>", or
//    the message of a refusing rule): without testoAlFuoco the field keeps
//    its value, which the box shows again with the mask; with it (the
//    dialogs) the box takes back the text it had when it got the focus, and
//    that text is committed in its place before the message;
// 4. the value is checked (VerificaNumero); a value the rule refuses is not
//    stored and the box keeps its text; otherwise it is stored through
//    memorizza, and what memorizza gives back is shown with the mask (a rule
//    without mask leaves the text as it is).
EsitoNumero CommitNumero(const ContestoNumeri& numeri, const CasellaNumero& casella, const RegolaNumero& regola,
                         const MemorizzaNumero& memorizza);
// The same for a box that is not intact.
EsitoNumero CommitNumero(const ContestoNumeri& numeri, const QString& testo, const RegolaNumero& regola,
                         double memorizzato, const MemorizzaNumero& memorizza,
                         const std::optional<QString>& testoAlFuoco = std::nullopt);
// The same into a single-precision field, which the box then shows.
EsitoNumero CommitNumero(const ContestoNumeri& numeri, const QString& testo, const RegolaNumero& regola,
                         float& campo);
// An answer typed under a rule (a dialog's answer for a cell): the value
// CommitNumero would store, nothing where it would store nothing.
std::optional<double> LeggiNumero(const ContestoNumeri& numeri, const QString& testo, const RegolaNumero& regola);

// Key filters of numeric fields (the KeyPress key code, changed in place; 0
// drops the key). The point key becomes the locale's decimal separator.
void FiltraTastoDecimale(int16_t& KeyAscii);
void FiltraTastoConSegno(int16_t& KeyAscii);

// The value of a text of upper-case hexadecimal digits; "" gives 0. Throws
// std::overflow_error when the value does not fit a signed 32-bit integer.
int32_t esadecimale_a_numero(const QString& testo);
// "A" to "F" give 10 to 15; any other character its decimal value (0 for
// every non-digit, lower-case letters included).
int16_t cifra_esadecimale(const QString& carattere);

} // namespace caldavia
