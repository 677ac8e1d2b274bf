/*
 * Checks how typed text becomes a number, how that number is held within a range, and what reaches
 * the field, panel 1 of the status bar and the beep hook on the way. Text is read by
 * valore_numerico, NumeroDigitato or FattoreDigitato and limited by ControllaIntervallo or
 * ControllaIntervalloSingolo; CommitNumero and LeggiNumero bring reading and limiting together
 * under a RegolaNumero. The separators, the suspended flag, the panel and the hooks are shared
 * through global accessors, so a change made by one test would reach the next without the
 * fixture's reset. Most tests walk a table of cases and print the row's input on failure.
 */
#include "core/InputNumerico.h"

#include "core/BarraStato.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/TestoNumeri.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Separators, suspended messages, beeps and panel 1 as each test needs them,
// restored afterwards.
class InputNumerico : public ::testing::Test {
protected:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        // The separators must be saved before Italiano() overwrites them, or TearDown would
        // restore the test's own values.
        decimale_ = Separatori().decimale;
        migliaia_ = Separatori().migliaia;
        Italiano();
        Stato().MessaggiSospesi = false;
        beep_ = 0;
        // The hook captures this fixture, so it must not outlive it; finestre_ takes it out again
        // when the fixture is destroyed.
        Finestre().Beep = [this] { ++beep_; };
    }
    // GoogleTest runs this even after a failed ASSERT, so a test that stops halfway still gives
    // back the separators. The suspended flag and panel 1 go to fixed values, not to saved ones.
    void TearDown() override
    {
        Separatori().decimale = decimale_;
        Separatori().migliaia = migliaia_;
        Stato().MessaggiSospesi = false;
        sbStatusBar().ImpostaTesto(1, QString());
    }
    // Static, like Inglese(), so that a test can loop over the two as plain function pointers.
    static void Italiano()
    {
        Separatori().decimale = QLatin1Char(',');
        Separatori().migliaia = QLatin1Char('.');
    }
    static void Inglese()
    {
        Separatori().decimale = QLatin1Char('.');
        Separatori().migliaia = QLatin1Char(',');
    }
    static QString Pannello() { return sbStatusBar().Testo(1); }

    // Counts calls of the Beep hook since the last reset; tests that expect a count per row set it
    // to 0 themselves.
    int beep_ = 0;

private:
    QChar decimale_, migliaia_;
};

// One text and the number it must read as; the text goes through QString::fromLatin1.
struct CasoLettura {
    const char* testo;
    double atteso;
};

TEST_F(InputNumerico, ReadsTypedNumbersItalian)
{
    // A trailing "%" is dropped without dividing, so "50%" is 50, but a blank after it spoils the
    // text and "50% " reads 0. Blanks around a plain number are harmless, one inside is not. 1E400
    // is beyond the range of a double and gives 0, not infinity.
    const std::vector<CasoLettura> casi = {
        {"", 0}, {"   ", 0}, {"12,5", 12.5}, {",5", 0.5}, {"-2,5", -2.5}, {"1,5E2", 150},
        {"50%", 50}, {"1.234,5", 1234.5}, {"abc", 0}, {"1,5,3", 0}, {" 12,5 ", 12.5},
        {"12345678901", 12345678901.0}, // the whole text is read
        {"1.5", 15},                    // "." groups thousands here
        {"%", 0}, {"-", 0}, {"1 2", 0}, {"50% ", 0}, {"1E400", 0}, {"+3", 3}, {"-,5", -0.5},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(valore_numerico(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST_F(InputNumerico, ReadsTypedNumbersEnglish)
{
    Inglese();
    // The same text changes value with the separators: "12,5" is 12.5 in the Italian test, but
    // here the comma groups thousands and is skipped, giving 125.
    const std::vector<CasoLettura> casi = {
        {"12.5", 12.5}, {".5", 0.5}, {"1,234.5", 1234.5}, {"12,5", 125}, {"1.5.3", 0},
        {"2.5e-1", 0.25},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(valore_numerico(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

// A box's text that is not a number gives nothing (the box refuses it),
// never 0; the texts valore_numerico reads as numbers give the same number.
TEST_F(InputNumerico, TypedTextThatIsNotANumberGivesNothing)
{
    // Empty and blank texts do hold a value here, 0; only a text with something unreadable in it
    // comes back without one.
    const std::vector<CasoLettura> numeri = {{"", 0}, {"  ", 0}, {"0,08", 0.08}, {"12,5", 12.5}, {"-2,5", -2.5},
                                             {"50%", 50}, {"1.234,5", 1234.5}, {"0", 0}};
    for (const auto& c : numeri) {
        const auto v = NumeroDigitato(QString::fromLatin1(c.testo));
        // ASSERT, not EXPECT, because the next line dereferences the optional and must not be
        // reached when it is empty.
        ASSERT_TRUE(v.has_value()) << c.testo;
        EXPECT_DOUBLE_EQ(*v, c.atteso) << c.testo;
        EXPECT_DOUBLE_EQ(valore_numerico(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
    }
    // valore_numerico would turn "abc", "1,5,3", "50% " and "-" into 0; here the caller can tell
    // them from a typed 0.
    for (const char* t : {"0,080,000", "abc", "1,5,3", "12a", "50% ", "-", ","})
        EXPECT_FALSE(NumeroDigitato(QString::fromLatin1(t)).has_value()) << t;

    // The marker text shows whether a call wrote to the panel, cleared it or left it alone.
    sbStatusBar().ImpostaTesto(1, QStringLiteral("vecchio"));
    SegnalaNumeroNonValido(sbStatusBar(), Stato(), QStringLiteral("Valore di 'a'"));
    EXPECT_EQ(Pannello(), QStringLiteral("Valore di 'a' troppo basso"));
    EXPECT_TRUE(sbStatusBar().TimerAvviato());
    // The last argument picks the ending of the adjective: 1 gives "bassa", while the call above
    // without it gives "basso".
    SegnalaNumeroNonValido(sbStatusBar(), Stato(), QStringLiteral("Inclinazione"), 1);
    EXPECT_EQ(Pannello(), QStringLiteral("Inclinazione troppo bassa"));
    Stato().MessaggiSospesi = true;
    // Suspended messages do not leave the previous text standing: the panel is emptied and nothing
    // is written in its place.
    SegnalaNumeroNonValido(sbStatusBar(), Stato(), QStringLiteral("Inclinazione"), 1);
    EXPECT_EQ(Pannello(), QString());
}

// A factor reads a comma or a point as its decimal sign under either
// locale's separators and knows no thousands: what it cannot read whole is
// nothing, never 0 or a number of other digits.
TEST_F(InputNumerico, FactorReadsACommaOrAPointUnderEitherLocale)
{
    // "1.000" and "1,000" are both 1, never 1000, since a single comma or point is always the
    // decimal sign. One digit group may be missing, as in ".5" and "5.".
    const std::vector<CasoLettura> numeri = {
        {"0,5", 0.5},     {"0.5", 0.5},   {" ,5 ", 0.5}, {".5", 0.5}, {"12", 12},         {"0,001", 0.001},
        {"0.001", 0.001}, {"1.000", 1},   {"1,000", 1},  {"5.", 5},   {"2,5E-1", 0.25},   {"-0,5", -0.5},
        {"+2", 2},        {"0", 0},       {"0,0", 0},
    };
    // Stricter than NumeroDigitato: the empty text, blanks and "50%" are refused too. Two signs in
    // one text, as in "1.000,5", are refused rather than taken as grouping.
    const char* nonNumeri[] = {"", "  ", "abc", "0,5,0", "0.5.0", "1.000,5", "1,000.5", "1 000", "0,5m",
                               "50%", ",", "-", "1E400", "inf", "nan", "2,5E"};
    // Both passes use the same tables, so a result that depended on the separators would fail in
    // one of them.
    for (const auto locale : {&InputNumerico::Italiano, &InputNumerico::Inglese}) {
        locale();
        // Adds the locale to any failure message, as the text alone would not tell the two passes
        // apart.
        SCOPED_TRACE(Separatori().decimale == QLatin1Char(',') ? "it_IT" : "C");
        for (const auto& c : numeri) {
            const auto v = FattoreDigitato(QString::fromLatin1(c.testo));
            ASSERT_TRUE(v.has_value()) << c.testo;
            EXPECT_DOUBLE_EQ(*v, c.atteso) << c.testo;
        }
        for (const char* t : nonNumeri)
            EXPECT_FALSE(FattoreDigitato(QString::fromLatin1(t)).has_value()) << t;
    }
}

TEST_F(InputNumerico, ControllaIntervallo)
{
    struct Caso {
        double valore, minimo, massimo;
        int16_t genere;
        bool sospesi;
        double atteso;
        const char* pannello;
    };
    // With minimum 5 and maximum 2, the value 3 is below the one and above the other; the maximum
    // has the last word, so the result is 2 with the "too high" message. A value in range empties
    // the panel, so "vecchio" must be gone in each row.
    const std::vector<Caso> casi = {
        {5, 0, 10, 0, false, 5, ""},
        {0, 0, 10, 0, false, 0, "Volume troppo basso"}, // the minimum counts as too low
        {-1, 0, 10, 1, false, 0, "Volume troppo bassa"},
        {12, 0, 10, 1, false, 10, "Volume troppo elevata"},
        {10, 0, 10, 0, false, 10, ""},
        {3, 5, 2, 0, false, 2, "Volume troppo elevato"}, // minimum above maximum
        {12, 0, 10, 0, true, 10, ""},                    // silent, still limited
        {0.0005, -0.001, 1000, 2, false, 0.0005, ""},
    };
    for (const auto& c : casi) {
        sbStatusBar().ImpostaTesto(1, QStringLiteral("vecchio"));
        Stato().MessaggiSospesi = c.sospesi;
        EXPECT_DOUBLE_EQ(ControllaIntervallo(sbStatusBar(), Stato(), c.valore, c.minimo, c.massimo, QStringLiteral("Volume"), c.genere),
                         c.atteso) << c.valore;
        EXPECT_EQ(Pannello(), QString::fromLatin1(c.pannello)) << c.valore;
        EXPECT_TRUE(sbStatusBar().TimerAvviato());
    }
    // beep_ is not reset inside the loop, so this single check covers all the rows: this function
    // limits without a sound.
    EXPECT_EQ(beep_, 0);
    // the default gender is masculine, whole-number arguments convert
    EXPECT_EQ(ControllaIntervallo(sbStatusBar(), Stato(), 150, 1, 100, QStringLiteral("Numero")), 100);
    EXPECT_EQ(Pannello(), QStringLiteral("Numero troppo elevato"));
}

TEST_F(InputNumerico, ControllaIntervalloSingolo)
{
    // atteso is a float because the comparison is exact: 0.1 must come back rounded to single
    // precision, and 0.1f differs from the double 0.1.
    struct Caso {
        double valore, minimo, massimo;
        int16_t genere;
        bool sospesi;
        float atteso;
        int beep;
        const char* pannello;
    };
    // Each limit that acts beeps twice. With minimum 5 and maximum 2, the value 3 is first raised
    // to 5 and then cut to 2, hence four beeps and the "too high" message written last.
    const std::vector<Caso> casi = {
        {0, 0, 10, 0, false, 0, 0, "vecchio"}, // the minimum passes; panel left alone
        {-1, 0, 10, 0, false, 0, 2, "Spessore troppo basso"},
        {11, 0, 10, 1, false, 10, 2, "Spessore troppo elevata"},
        {0.1, 0, 10, 0, false, 0.1f, 0, "vecchio"},
        {-1, 0, 10, 0, true, 0, 0, "vecchio"},   // suspended: limited without a word
        {11, 0, 10, 0, true, 10, 0, "vecchio"},
        {3, 5, 2, 0, false, 2, 4, "Spessore troppo elevato"},
    };
    for (const auto& c : casi) {
        sbStatusBar().ImpostaTesto(1, QStringLiteral("vecchio"));
        Stato().MessaggiSospesi = c.sospesi;
        beep_ = 0;
        EXPECT_EQ(ControllaIntervalloSingolo({sbStatusBar(), Stato(), Finestre()}, c.valore, c.minimo, c.massimo, QStringLiteral("Spessore"), c.genere),
                  c.atteso) << c.valore;
        EXPECT_EQ(beep_, c.beep) << c.valore;
        EXPECT_EQ(Pannello(), QString::fromLatin1(c.pannello)) << c.valore;
        EXPECT_TRUE(sbStatusBar().TimerAvviato());
    }
    // finestre_ puts the hooks back afterwards, so the missing beep does not carry over into other
    // tests.
    Finestre().Beep = nullptr; // no beep installed: still no failure
    EXPECT_EQ(ControllaIntervalloSingolo({sbStatusBar(), Stato(), Finestre()}, -5, 0, 1, QStringLiteral("X")), 0.0f);
}

// The one commit of every number box, row kind by row kind: the field starts
// at a value of its own, panel 1 at "vecchio".
TEST_F(InputNumerico, CommitNumeroRowKinds)
{
    // The order is minimum, maximum, label, gender and display mask. The other members keep their
    // defaults, which the rows below show to mean a minimum that counts as too low and a refusal
    // of unreadable text.
    const RegolaNumero progetto{1, 1000, QStringLiteral("Volume"), 0, QStringLiteral("##0.0#")};
    RegolaNumero singolo{0.1, 1.5, QStringLiteral("Rendimento"), 0, QStringLiteral("0.000")};
    singolo.verifica = VerificaIntervallo::Singolo;
    // The slightly negative minimum lets 0 through without a message: an emptied box reads 0,
    // which is above -0.001. With a minimum of 0 it would be reported as too low.
    const RegolaNumero scheda =
        RegolaCasella(-0.001, 100000, "Potenza utile del generatore", 1, QStringLiteral("########0.0##"));
    // The bounds are in percent, as typed and stored, not in hundredths: "150" is cut to 100 and
    // shown as 100,00%.
    const RegolaNumero percento = RegolaCasella(-1, 100, "Maggiorazione", 1, QStringLiteral("0.00%"), true);
    RegolaNumero rifiuto;
    rifiuto.minimo = 10;
    rifiuto.massimo = 50;
    rifiuto.maschera = QStringLiteral("#0.0");
    rifiuto.verifica = VerificaIntervallo::Rifiuto;
    rifiuto.messaggio = QStringLiteral("Temperatura non valida");
    // Skips only the truly empty text. Two blanks still go through the check and are refused with
    // the message.
    rifiuto.vuoto = TestoVuoto::Ignorato;

    // regola points at the local rules above, which must outlive the table. iniziale differs from
    // the result of a successful commit, so a field left untouched is recognisable.
    struct Caso {
        const RegolaNumero* regola;
        float iniziale;
        const char* testo;
        bool memorizzato;
        float campo;
        const char* mostrato;
        const char* pannello;
        int beep;
    };
    const char* basso = "Volume troppo basso";
    // The mask rounds only what is shown: "12,3456" is stored as 12.3456 and displayed as 12,35.
    // An unreadable text under singolo writes the "too low" message without beeps, because it is
    // refused before the range check that would sound them.
    const std::vector<Caso> casi = {
        // the project window: an emptied box reads 0, a text that is not a
        // number is refused and the field shown again
        {&progetto, 7, "", true, 1, "1,0", basso, 0},
        {&progetto, 7, "  ", true, 1, "1,0", basso, 0},
        {&progetto, 7, "abc", false, 7, "7,0", basso, 0},
        {&progetto, 7, "0,080,000", false, 7, "7,0", basso, 0},
        {&progetto, 7, "0,5", true, 1, "1,0", basso, 0},
        {&progetto, 7, "1", true, 1, "1,0", basso, 0}, // the minimum counts as too low
        {&progetto, 7, "2000", true, 1000, "1000,0", "Volume troppo elevato", 0},
        {&progetto, 7, "50%", true, 50, "50,0", "", 0},
        {&progetto, 7, "12,3456", true, 12.3456f, "12,35", "", 0},
        // the single-precision check: the minimum passes, two beeps, the
        // panel is not cleared first
        {&singolo, 0.9f, "", true, 0.1f, "0,100", "Rendimento troppo basso", 2},
        {&singolo, 0.9f, "  ", true, 0.1f, "0,100", "Rendimento troppo basso", 2},
        {&singolo, 0.9f, "abc", false, 0.9f, "0,900", "Rendimento troppo basso", 0},
        {&singolo, 0.9f, "0,05", true, 0.1f, "0,100", "Rendimento troppo basso", 2},
        {&singolo, 0.9f, "0,1", true, 0.1f, "0,100", "vecchio", 0},
        {&singolo, 0.9f, "2", true, 1.5f, "1,500", "Rendimento troppo elevato", 2},
        {&singolo, 0.9f, "50%", true, 1.5f, "1,500", "Rendimento troppo elevato", 2},
        {&singolo, 0.9f, "0,12345", true, 0.12345f, "0,123", "vecchio", 0},
        // an archive card: a text that is not a number reads 0
        {&scheda, 7, "", true, 0, "0,0", "", 0},
        {&scheda, 7, "  ", true, 0, "0,0", "", 0},
        {&scheda, 7, "abc", true, 0, "0,0", "", 0},
        {&scheda, 7, "-5", true, -0.001f, "-0,001", "Potenza utile del generatore troppo bassa", 0},
        {&scheda, 7, "-0,001", true, -0.001f, "-0,001", "Potenza utile del generatore troppo bassa", 0},
        {&scheda, 7, "250000", true, 100000, "100000,0", "Potenza utile del generatore troppo elevata", 0},
        {&scheda, 7, "50%", true, 50, "50,0", "", 0},
        {&scheda, 7, "1,23456", true, 1.23456f, "1,235", "", 0},
        // a percentage shown as its hundredth through a "%" mask
        {&percento, 7, "", true, 0, "0,00%", "", 0},
        {&percento, 7, "  ", true, 0, "0,00%", "", 0},
        {&percento, 7, "abc", true, 0, "0,00%", "", 0},
        {&percento, 7, "-5", true, -1, "-1,00%", "Maggiorazione troppo bassa", 0},
        {&percento, 7, "-1", true, -1, "-1,00%", "Maggiorazione troppo bassa", 0},
        {&percento, 7, "150", true, 100, "100,00%", "Maggiorazione troppo elevata", 0},
        {&percento, 7, "50%", true, 50, "50,00%", "", 0},
        {&percento, 7, "12,3456", true, 12.3456f, "12,35%", "", 0},
        // a refusing rule: out of range (the bounds pass) and not a number
        // are refused with its message, the field and the text stay; the
        // empty text does nothing
        {&rifiuto, 20, "", false, 20, "", "vecchio", 0},
        {&rifiuto, 20, "  ", false, 20, "  ", "Temperatura non valida", 0},
        {&rifiuto, 20, "abc", false, 20, "abc", "Temperatura non valida", 0},
        {&rifiuto, 20, "5", false, 20, "5", "Temperatura non valida", 0},
        {&rifiuto, 20, "10", true, 10, "10,0", "vecchio", 0},
        {&rifiuto, 20, "60", false, 20, "60", "Temperatura non valida", 0},
        {&rifiuto, 20, "50%", true, 50, "50,0", "vecchio", 0},
        {&rifiuto, 20, "21,26", true, 21.26f, "21,3", "vecchio", 0},
    };
    for (const Caso& c : casi) {
        sbStatusBar().ImpostaTesto(1, QStringLiteral("vecchio"));
        beep_ = 0;
        // A fresh copy for each row, since CommitNumero writes through it and the table must stay
        // as it is.
        float campo = c.iniziale;
        const EsitoNumero e =
            CommitNumero({sbStatusBar(), Stato(), Finestre()}, QString::fromLatin1(c.testo), *c.regola, campo);
        // Label and message are joined because the refusing rule sets only a message, and its rows
        // would otherwise be nameless in a failure.
        const std::string caso = c.regola->etichetta.toStdString() + c.regola->messaggio.toStdString() + " '" + c.testo + "'";
        EXPECT_EQ(e.memorizzato, c.memorizzato) << caso;
        EXPECT_FLOAT_EQ(campo, c.campo) << caso;
        EXPECT_EQ(e.testo, QString::fromLatin1(c.mostrato)) << caso;
        EXPECT_EQ(Pannello(), QString::fromLatin1(c.pannello)) << caso;
        EXPECT_EQ(beep_, c.beep) << caso;
        // an answer under the same rule gives what the box would store
        sbStatusBar().ImpostaTesto(1, QStringLiteral("vecchio"));
        // LeggiNumero gets no field: its result is the limited number, or nothing where the commit
        // would store nothing. The beeps were compared before this call, as a second reading may
        // add its own.
        const std::optional<double> v = LeggiNumero({sbStatusBar(), Stato(), Finestre()}, QString::fromLatin1(c.testo), *c.regola);
        EXPECT_EQ(v.has_value(), c.memorizzato) << caso;
        if (v && c.memorizzato) {
            EXPECT_FLOAT_EQ(float(*v), c.campo) << caso;
        }
        EXPECT_EQ(Pannello(), QString::fromLatin1(c.pannello)) << caso;
    }
}

// A dialog's box takes back the text it had when it got the focus in place
// of a text that is not a number; an intact box commits its field's own
// value, not the digits it shows.
TEST_F(InputNumerico, CommitNumeroFocusTextAndIntactBox)
{
    const RegolaNumero regola{1, 1000, QStringLiteral("Volume"), 0, QStringLiteral("##0.0")};
    double campo = 7;
    // The field is written only through this function, so the test sees exactly which value the
    // commit hands over.
    auto memorizza = [&campo](double v) { return campo = v; };
    // "abc" cannot be read, so the focus text "2000" is committed in its place and cut to the
    // maximum, 1000. That alone would report "too high"; the refusal then writes over it.
    const EsitoNumero dialogo = CommitNumero({sbStatusBar(), Stato(), Finestre()}, QStringLiteral("abc"), regola, campo,
                                             memorizza, QStringLiteral("2000"));
    EXPECT_TRUE(dialogo.memorizzato);
    EXPECT_DOUBLE_EQ(campo, 1000);
    EXPECT_EQ(dialogo.testo, QStringLiteral("1000,0"));
    EXPECT_EQ(Pannello(), QStringLiteral("Volume troppo basso")); // the refusal's message comes last

    campo = 12.345678;
    // The last member marks the box as intact. The value 12.345678 is then committed as it is,
    // where reading the shown "12,3" would lose its further digits.
    const EsitoNumero intatta =
        CommitNumero({sbStatusBar(), Stato(), Finestre()}, CasellaNumero{QStringLiteral("12,3"), campo, true}, regola, memorizza);
    EXPECT_TRUE(intatta.memorizzato);
    EXPECT_DOUBLE_EQ(campo, 12.345678);
    EXPECT_EQ(intatta.testo, QStringLiteral("12,3"));
    campo = 12.345678;
    // The same box marked as changed is read from its text, so the field drops to 12.3.
    CommitNumero({sbStatusBar(), Stato(), Finestre()}, CasellaNumero{QStringLiteral("12,3"), campo, false}, regola, memorizza);
    EXPECT_DOUBLE_EQ(campo, 12.3);

    // a box of its own notation reads and shows through the rule's functions
    RegolaNumero gradi = regola;
    // Any text but "x" reads 0, so a blank text that got this far would change the field; that
    // makes the last check below meaningful.
    gradi.leggi = [](const QString& t) -> std::optional<double> { return t == QLatin1String("x") ? 45.5 : 0; };
    gradi.normalizza = [](double v) { return v + 0.01; };
    gradi.mostra = [](double v) { return QString::number(v); };
    gradi.vuoto = TestoVuoto::IgnoratoAncheBianco;
    campo = 7;
    // Reads 45.5, normalises it to 45.51, then stores and shows that. The point in the text comes
    // from QString::number, which ignores the separators in force.
    EXPECT_EQ(CommitNumero({sbStatusBar(), Stato(), Finestre()}, QStringLiteral("x"), gradi, campo, memorizza).testo,
              QStringLiteral("45.51"));
    // IgnoratoAncheBianco skips blanks as well as the empty text: nothing is stored, the blanks
    // stay in the box and the field keeps 45.51.
    const EsitoNumero bianco = CommitNumero({sbStatusBar(), Stato(), Finestre()}, QStringLiteral("  "), gradi, campo, memorizza);
    EXPECT_FALSE(bianco.memorizzato);
    EXPECT_EQ(bianco.testo, QStringLiteral("  "));
    EXPECT_DOUBLE_EQ(campo, 45.51);
}

TEST_F(InputNumerico, KeyFilters)
{
    struct Caso {
        int16_t tasto, decimale, conSegno;
    };
    // A key that is not accepted becomes 0. The point, 46, turns into the comma, 44, as the
    // Italian decimal sign; plus and minus, 43 and 45, pass only the signed filter, while 3, 22
    // and 24 pass only the other. 47 and 58 sit just outside the digits 48 to 57.
    const std::vector<Caso> casi = {
        {48, 48, 48}, {57, 57, 57}, {8, 8, 8}, {44, 44, 44}, {46, 44, 44},
        {43, 0, 43}, {45, 0, 45}, {3, 3, 0}, {22, 22, 0}, {24, 24, 0},
        {65, 0, 0}, {32, 0, 0}, {47, 0, 0}, {58, 0, 0}, {13, 0, 0}, {0, 0, 0}, {-1, 0, 0},
    };
    for (const auto& c : casi) {
        // Two copies, because the filters rewrite the key in place.
        int16_t d = c.tasto, s = c.tasto;
        FiltraTastoDecimale(d);
        FiltraTastoConSegno(s);
        EXPECT_EQ(d, c.decimale) << c.tasto;
        EXPECT_EQ(s, c.conSegno) << c.tasto;
    }
    // With the point as decimal sign the same key stays 46, so the replacement follows the
    // separators in force and is not fixed to the comma.
    Inglese();
    int16_t punto = 46;
    FiltraTastoDecimale(punto);
    EXPECT_EQ(punto, 46);
}

TEST_F(InputNumerico, HexadecimalText)
{
    struct Caso {
        const char* testo;
        int32_t atteso;
    };
    // Lower-case letters count as 0, so "1f" is 1 * 16 + 0 = 16 while "1F" is 31. Nine digits are
    // fine when the leading ones are zeros: the value sets the limit, not the length.
    const std::vector<Caso> casi = {
        {"1F", 31}, {"1f", 16}, {"7FFFFFFF", std::numeric_limits<int32_t>::max()}, {"", 0},
        {"186A0", 100000}, {"000000001", 1}, {"G", 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(esadecimale_a_numero(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
    // One above the largest int32_t: it must throw, not wrap round to a negative number.
    EXPECT_THROW(esadecimale_a_numero(QStringLiteral("80000000")), std::overflow_error);
    // This is 2 to the 32nd, whose low 32 bits are all zero; a check made only after wrapping
    // would take it for 0.
    EXPECT_THROW(esadecimale_a_numero(QStringLiteral("100000000")), std::overflow_error);
    EXPECT_THROW(esadecimale_a_numero(QString(40, QLatin1Char('F'))), std::overflow_error);

    // A result of 0 does not tell the digit "0" from an invalid or empty text, so callers cannot
    // use it to validate.
    const std::vector<std::pair<const char*, int16_t>> cifre = {
        {"A", 10}, {"F", 15}, {"a", 0}, {"f", 0}, {"0", 0}, {"9", 9}, {"G", 0}, {" ", 0}, {"", 0}, {"-", 0},
    };
    for (const auto& [c, v] : cifre)
        EXPECT_EQ(cifra_esadecimale(QString::fromLatin1(c)), v) << c;
}

} // namespace CALDAVIA_ID_SORGENTE
