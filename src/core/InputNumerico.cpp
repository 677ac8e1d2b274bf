/*
 * Turns what is typed in number boxes into checked values, reports problems in the status bar and
 * gives back the text the box is to show. A commit runs in a fixed path: the text is read into a
 * double, the rule converts and checks it, the caller's callback stores it, and the value the
 * callback returns is formatted for the box. The commit overloads and LeggiNumero all end in the
 * one that takes a CasellaNumero. No state is kept here: the separators are asked for at each use,
 * and the bar, the message state and the beep come from the caller. Key filters and hexadecimal
 * reading stand apart from that path.
 */
#include "core/InputNumerico.h"

#include "core/BarraStato.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace caldavia {

namespace {

// Ending for "bass" and "elevat"; every gender code other than 1 gives the masculine "o".
QString finale(int16_t genere) { return genere == 1 ? QStringLiteral("a") : QStringLiteral("o"); }

void dueBeep(const ServiziFinestre& finestre)
{
    // The sound is a hook that may be unset; the range check then reports by text alone.
    if (finestre.Beep) {
        finestre.Beep();
        finestre.Beep();
    }
}

} // namespace

// The whole text is read (not only its first characters): a long number
// keeps all its digits.
std::optional<double> NumeroDigitato(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return 0.0;
    QString t = testo;
    // Only a "%" in last place is dropped, before trimming: in "50% " the blank comes last and the
    // sign stays in the text.
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    // Two forms are needed: copia keeps the locale's separators for the validity test, while t is
    // rewritten with a point for the conversion. With "." for thousands and "," for decimals,
    // "1.234,5%" gives copia "1.234,5" and t "1234.5".
    const QString copia = t;
    t = t.trimmed();
    const QChar decimale = Separatori().decimale;
    const QChar migliaia = Separatori().migliaia;
    // Thousands separators must go before the decimal sign becomes a point. In the other order,
    // "1.234,5" would turn into "1.234.5" and then lose both points, reading 12345.
    if (!migliaia.isNull())
        t.remove(migliaia);
    if (!decimale.isNull()) {
        const qsizetype i = t.indexOf(decimale);
        if (i >= 0)
            t[i] = QLatin1Char('.');
    }
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    // The test uses the text as typed, because with the thousands separators already removed a
    // badly grouped number would look like a plain one.
    if (!EUnNumero(copia, SeparatoriNumerici{decimale, migliaia}))
        return std::nullopt;
    return LeggiNumeroIniziale(t, QLatin1Char('.'));
}

double valore_numerico(const QString& testo) { return NumeroDigitato(testo).value_or(0.0); }

std::optional<double> FattoreDigitato(const QString& testo)
{
    QString t = testo.trimmed();
    // With both signs turned into points, "1.000,5" becomes "1.000.5", whose second point makes it
    // no number.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!EUnNumero(t, SeparatoriNumerici{QLatin1Char('.'), QChar()}))
        return std::nullopt;
    return NumeroIniziale(t, QLatin1Char('.'));
}

void SegnalaNumeroNonValido(BarraStato& barra, const StatoApplicazione& stato, const QString& etichetta,
                            int16_t genere)
{
    barra.ImpostaTesto(1, QString());
    MostraMessaggioStato(barra, stato, etichetta + QStringLiteral(" troppo bass") + finale(genere));
    RiavviaTimerMessaggi(barra);
}

double ControllaIntervallo(BarraStato& barra, const StatoApplicazione& stato, double valore, double minimo,
                           double massimo, const QString& etichetta, int16_t genere)
{
    barra.ImpostaTesto(1, QString());
    const QString e = finale(genere);
    double risultato = valore;
    // Between 0 and 100, a value of 0 comes back unchanged but with the "too low" message, while
    // 100 passes silently.
    if (valore <= minimo) {
        risultato = minimo;
        MostraMessaggioStato(barra, stato, etichetta + QStringLiteral(" troppo bass") + e);
    }
    if (valore > massimo) {
        risultato = massimo;
        MostraMessaggioStato(barra, stato, etichetta + QStringLiteral(" troppo elevat") + e);
    }
    RiavviaTimerMessaggi(barra);
    return risultato;
}

// Values out of range are limited also while messages are suspended (the
// checks before a save): only the beeps and the message are left out there.
float ControllaIntervalloSingolo(const ContestoNumeri& n, double valore, double minimo, double massimo,
                                 const QString& etichetta, int16_t genere)
{
    const QString e = finale(genere);
    float risultato = float(valore);
    // The bounds are compared with the unrounded double; only the result is narrowed to single
    // precision.
    if (valore < minimo) {
        risultato = float(minimo);
        if (!n.stato.MessaggiSospesi) {
            dueBeep(n.finestre);
            n.barra.ImpostaTesto(1, etichetta + QStringLiteral(" troppo bass") + e);
        }
    }
    if (valore > massimo) {
        risultato = float(massimo);
        if (!n.stato.MessaggiSospesi) {
            dueBeep(n.finestre);
            n.barra.ImpostaTesto(1, etichetta + QStringLiteral(" troppo elevat") + e);
        }
    }
    RiavviaTimerMessaggi(n.barra);
    return risultato;
}

RegolaNumero RegolaCasella(double minimo, double massimo, const char* etichetta, int16_t genere,
                           const QString& maschera, bool percento, VerificaIntervallo verifica)
{
    RegolaNumero r;
    r.minimo = minimo;
    r.massimo = massimo;
    r.etichetta = QString::fromUtf8(etichetta);
    r.genere = genere;
    r.maschera = maschera;
    r.percento = percento;
    r.verifica = verifica;
    // Text that is no number is then range-checked as 0: with a minimum of 1 under the default
    // check, "abc" ends up stored as 1.
    r.nonNumerico = TestoNonNumerico::Zero;
    return r;
}

namespace {

// The value under the rule's reading, absolute value, normalisation and
// check; nothing when a refusing rule refuses it.
std::optional<double> ammesso(const ContestoNumeri& n, double valore, const RegolaNumero& r)
{
    // The order of the steps matters: the range is tested on the converted value, so with assoluto
    // a typed -5 passes a range of 0 to 10 as 5. The floor comes before the sign is dropped, so
    // -2.5 under InteraTroncata becomes -3 and then 3.
    double v = valore;
    if (r.lettura == LetturaNumero::Singola)
        v = float(v);
    else if (r.lettura == LetturaNumero::InteraTroncata)
        v = std::floor(float(v));
    if (r.assoluto)
        v = std::fabs(v);
    if (r.normalizza)
        v = r.normalizza(v);
    switch (r.verifica) {
    case VerificaIntervallo::Intervallo:
        return ControllaIntervallo(n.barra, n.stato, v, r.minimo, r.massimo, r.etichetta, r.genere);
    case VerificaIntervallo::Singolo:
        return double(ControllaIntervalloSingolo(n, v, r.minimo, r.massimo, r.etichetta, r.genere));
    // Unlike the two limiting checks, this one never alters the value: it passes whole or yields
    // nothing.
    case VerificaIntervallo::Rifiuto:
        if (v < r.minimo || v > r.massimo) {
            MostraMessaggioStato(n.barra, n.stato, r.messaggio);
            return std::nullopt;
        }
        break;
    case VerificaIntervallo::Nessuna: break;
    }
    return v;
}

// The message of a text that is not a number: the refusing rule's own, or
// the range message "too low".
void segnalaNonNumero(const ContestoNumeri& n, const RegolaNumero& r)
{
    if (r.verifica == VerificaIntervallo::Rifiuto)
        MostraMessaggioStato(n.barra, n.stato, r.messaggio);
    else
        SegnalaNumeroNonValido(n.barra, n.stato, r.etichetta, r.genere);
}

std::optional<double> leggi(const QString& testo, const RegolaNumero& r)
{
    return r.leggi ? r.leggi(testo) : NumeroDigitato(testo);
}

} // namespace

double VerificaNumero(const ContestoNumeri& n, double valore, const RegolaNumero& r)
{
    // A refused value comes back as the caller gave it, without the rule's rounding or absolute
    // value, so the result alone does not tell a refusal from an acceptance.
    return ammesso(n, valore, r).value_or(valore);
}

QString TestoNumero(double valore, const RegolaNumero& r)
{
    // The rule's own notation comes first; maschera and percento are then not consulted. Otherwise
    // a percentage of 50 is handed to the mask as 0.5.
    if (r.mostra)
        return r.mostra(valore);
    return FormatNumero(r.percento ? valore / 100 : valore, r.maschera);
}

EsitoNumero CommitNumero(const ContestoNumeri& n, const CasellaNumero& c, const RegolaNumero& r,
                         const MemorizzaNumero& memorizza)
{
    EsitoNumero esito{false, c.testo};
    // Under Ignorato a text of blanks does not count as empty: it goes on to be read, and
    // NumeroDigitato makes it 0.
    const bool vuoto = r.vuoto == TestoVuoto::IgnoratoAncheBianco ? c.testo.trimmed().isEmpty() : c.testo.isEmpty();
    if (vuoto && r.vuoto != TestoVuoto::Zero)
        return esito;
    // An intact box may show fewer digits than its field holds, so reading its text back would
    // lose precision. The field's value still goes through the rule's check below and can be
    // limited there.
    std::optional<double> letto = c.intatta ? std::optional<double>(c.memorizzato) : leggi(c.testo, r);
    if (!letto && r.nonNumerico == TestoNonNumerico::Zero)
        letto = 0.0;
    const bool rifiutato = !letto;
    // Nothing is stored here. A refusing rule leaves the typed text in the box, while the other
    // rules put the field's value back.
    if (rifiutato && !c.testoAlFuoco) {
        if (r.verifica != VerificaIntervallo::Rifiuto)
            esito.testo = TestoNumero(c.memorizzato, r);
        segnalaNonNumero(n, r);
        return esito;
    }
    if (rifiutato) {
        esito.testo = *c.testoAlFuoco;
        // The text from the focus is read under the same rule; if it is no number either, 0 is
        // checked in its place.
        letto = leggi(esito.testo, r);
    }
    const std::optional<double> valore = ammesso(n, letto.value_or(0.0), r);
    if (valore) {
        // The callback may store a narrower value than it receives, so the box shows what it
        // returns and not what was passed in.
        const double mostrato = memorizza(*valore);
        esito.memorizzato = true;
        if (!r.maschera.isEmpty() || r.mostra)
            esito.testo = TestoNumero(mostrato, r);
    }
    // Reported last because the check of the restored text may clear panel 1 or show a message of
    // its own, which would replace this one.
    if (rifiutato)
        segnalaNonNumero(n, r);
    return esito;
}

EsitoNumero CommitNumero(const ContestoNumeri& n, const QString& testo, const RegolaNumero& r, double memorizzato,
                         const MemorizzaNumero& memorizza, const std::optional<QString>& testoAlFuoco)
{
    return CommitNumero(n, CasellaNumero{testo, memorizzato, false, testoAlFuoco}, r, memorizza);
}

EsitoNumero CommitNumero(const ContestoNumeri& n, const QString& testo, const RegolaNumero& r, float& campo)
{
    // Returning the field after the assignment makes the box show the single-precision value
    // really held.
    return CommitNumero(n, testo, r, campo, [&campo](double v) {
        campo = float(v);
        return double(campo);
    });
}

std::optional<double> LeggiNumero(const ContestoNumeri& n, const QString& testo, const RegolaNumero& r)
{
    std::optional<double> valore;
    // The commit serves only as reader and checker: the callback catches the accepted value and
    // the box text is discarded. Status messages still appear, and without a focus text a refused
    // entry leaves the result empty.
    CommitNumero(n, testo, r, 0, [&valore](double v) { return *(valore = v); });
    return valore;
}

namespace {

enum class Filtro { Decimale, ConSegno };

void filtra(int16_t& KeyAscii, Filtro filtro)
{
    switch (KeyAscii) {
    case 8:  // Backspace
    case 44: // comma
        return;
    case 46: { // point: the locale's decimal separator
        // When the locale gives no decimal separator the point goes through unchanged. A typed
        // comma is never translated.
        const QChar sep = Separatori().decimale;
        if (!sep.isNull())
            KeyAscii = int16_t(sep.unicode());
        return;
    }
    case 43: // plus
    case 45: // minus
        // The two filters are opposites here: Decimale drops the signs but lets the clipboard keys
        // through, and ConSegno does the reverse.
        if (filtro == Filtro::Decimale)
            KeyAscii = 0;
        return;
    case 3:  // copy
    case 22: // paste
    case 24: // cut
        if (filtro == Filtro::ConSegno)
            KeyAscii = 0;
        return;
    default:
        // All other codes below "0" or above "9" are dropped, control codes such as Enter (13)
        // included.
        if (KeyAscii < 48 || KeyAscii > 57)
            KeyAscii = 0;
    }
}

} // namespace

void FiltraTastoDecimale(int16_t& KeyAscii) { filtra(KeyAscii, Filtro::Decimale); }
void FiltraTastoConSegno(int16_t& KeyAscii) { filtra(KeyAscii, Filtro::ConSegno); }

int32_t esadecimale_a_numero(const QString& testo)
{
    int64_t valore = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // "1F" gives 1, then 1 * 16 + 15 = 31. A character that is no digit counts as 0 but still
        // shifts the rest, so "1G" gives 16.
        valore = valore * 16 + cifra_esadecimale(QString(testo[i]));
        // Testing after every digit keeps the 64-bit total from overflowing however long the text
        // is. "7FFFFFFF" is the largest value accepted; "80000000" throws.
        if (valore > INT32_MAX)
            throw std::overflow_error("esadecimale_a_numero: value out of the 32-bit range");
    }
    return int32_t(valore);
}

int16_t cifra_esadecimale(const QString& carattere)
{
    static const QString lettere = QStringLiteral("ABCDEF");
    // Only a single character is looked up among the letters; a longer text goes to the decimal
    // reading, where the clamp keeps the result within 16 bits (40000 gives 32767).
    if (carattere.size() == 1) {
        const qsizetype i = lettere.indexOf(carattere[0]);
        if (i >= 0)
            return int16_t(10 + i);
    }
    const int32_t v = ArrotondaInteroPari(LeggiNumeroIniziale(carattere));
    return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

} // namespace caldavia
