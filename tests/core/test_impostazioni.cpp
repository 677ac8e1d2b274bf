/*
 * Checks how the user settings are read from the store, kept in memory and saved back. A typical
 * test plants raw text with Memorizza, calls LeggiImpostazioni, changes the shared object returned
 * by Impostazioni(), calls SalvaImpostazioni and looks at the stored text through Memorizzato. The
 * read has to come first, because a save compares the object with what that object last read or
 * wrote and leaves unchanged keys alone. Further tests cover damaged text, heating periods, the
 * password, two copies sharing one store, writing a single key at once, and the notices sent on
 * reading and saving.
 */
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/Segreti.h"
#include "impostazioni_prova.h"
#include "platform/Date.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <functional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// The heating periods' defaults fall in the current year: a test that began
// in one year and ends in the next cannot tell which year the program took.
#define SALTA_SE_CAMBIA_ANNO(anno)                                                                           \
    if (QDate::currentDate().year() != (anno))                                                               \
    GTEST_SKIP() << "the year changed while the test ran"


// An empty testo still requires the key to exist; only its text is left unchecked, as for
// MainWidth and MainHeight. An empty QString is different: it demands a key stored with empty
// text.
struct Atteso {
    QString percorso;
    std::optional<QString> testo; // nothing: any value
};

// Every key a first exit must leave in the store, with its default text.
std::vector<Atteso> chiaviPrimoAvvio()
{
    const QString programma = QCoreApplication::applicationDirPath();
    const int anno = QDate::currentDate().year();
    // Texts are compared exactly as stored, so number and date formats count. Colours are signed
    // 32-bit values in decimal: -2147483643 is 0x80000005. In Periodi the first digit picks the
    // column and the second the zone: 1 is the hours, 2 the start date, 3 the end date. Hours are
    // stored as the date with that serial number, so 05/01/1900 is 6 and 15/01/1900 is 16. Start
    // dates fall in the current year and end dates in the next.
    std::vector<Atteso> a = {
        {"Settings/MainLeft", "500"}, {"Settings/MainTop", "500"},
        {"Settings/MainWidth", std::nullopt}, {"Settings/MainHeight", std::nullopt},
        {"Settings/MarginLeft", "851"}, {"Settings/MarginRight", "851"},
        {"Settings/MarginTop", "851"}, {"Settings/MarginBottom", "851"},
        {"Settings/PaperSize", "9"}, {"Settings/PaperOr", "0"}, {"Settings/ExePath", programma},
        {"Settings/OpenImageExt", "bmp"}, {"Settings/SaveImageExt", "bmp"},
        {"Settings/ViewToolBar", "1"}, {"Settings/ViewStatusBar", "1"},
        {"Settings/OptBackColor", "-2147483643"}, {"Settings/OptForeColor", "-2147483630"},
        {"Settings/OptGridColor", "-2147483644"}, {"Settings/OptAxesColor", "255"},
        {"Settings/OptDrawFont", "Arial"}, {"Settings/OptDrawFontSize", "10"},
        {"Settings/OptAddNumStru", "0"}, {"Settings/OptPrintFont", "Arial"},
        {"Settings/OptPlotScale", "1"}, {"Settings/OptPlotMarginLeft", "0"},
        {"Settings/OptPlotMarginRight", "0"}, {"Settings/OptPlotMarginTop", "0"},
        {"Settings/OptPlotMarginBottom", "0"}, {"Settings/OptPlotMode", "4"},
        {"Settings/OptPlotRotation", "0"}, {"Settings/OptPlotRendering", "2"},
        {"Settings/OptShowPlotMargins", "0"},
        {"Utente/Name", NomeUtenteSistema()}, {"Utente/Company", ""},
        {"OrigineDati/TipoDati", "0"}, {"OrigineDati/DatabaseName", PercorsoArchivioPredefinito()},
        {"OrigineDati/DataBaseSQL", ""}, {"OrigineDati/ServerSQL", "(local)"},
        {"OrigineDati/UserSQLServer", "sa"}, {"OrigineDati/DNSString", ""},
        {"TipoTarga/TipoTarga", "0"},
        {"Progettista/Nome", ""}, {"Progettista/Ordine", ""},
        {"Progettista/Provincia", ""}, {"Progettista/Numero", ""},
        {"Parametri/u_misura", "MJ"}, {"Parametri/u_misura_falvena", "W"},
        {"Parametri/Parametri010", "0.36"},
        {"Parametri/Parametri001", "1.2"}, {"Parametri/Parametri002", "1.2"},
        {"Parametri/Parametri003", "1.15"}, {"Parametri/Parametri004", "1.1"},
        {"Parametri/Parametri005", "1"}, {"Parametri/Parametri006", "1.05"},
        {"Parametri/Parametri007", "1.1"}, {"Parametri/Parametri008", "1.15"},
        {"Parametri/Parametri009", "1"},
        {"Stampa/colore", "1"}, {"Stampa/StampaPaginaIniziale", "1"},
        {"Stampa/StampaProgettista", "0"}, {"Stampa/StampaNumeriPagina", "1"},
        {"Stampa/StampaData", "1"},
        {"Periodi/Periodi11", "05/01/1900"}, {"Periodi/Periodi12", "07/01/1900"},
        {"Periodi/Periodi13", "09/01/1900"}, {"Periodi/Periodi14", "11/01/1900"},
        {"Periodi/Periodi15", "13/01/1900"}, {"Periodi/Periodi16", "15/01/1900"},
        {"Periodi/Periodi21", QStringLiteral("01/12/%1").arg(anno)},
        {"Periodi/Periodi22", QStringLiteral("01/12/%1").arg(anno)},
        {"Periodi/Periodi23", QStringLiteral("15/11/%1").arg(anno)},
        {"Periodi/Periodi24", QStringLiteral("01/11/%1").arg(anno)},
        {"Periodi/Periodi25", QStringLiteral("15/10/%1").arg(anno)},
        {"Periodi/Periodi26", QStringLiteral("05/10/%1").arg(anno)},
        {"Periodi/Periodi31", QStringLiteral("15/03/%1").arg(anno + 1)},
        {"Periodi/Periodi32", QStringLiteral("31/03/%1").arg(anno + 1)},
        {"Periodi/Periodi33", QStringLiteral("31/03/%1").arg(anno + 1)},
        {"Periodi/Periodi34", QStringLiteral("15/04/%1").arg(anno + 1)},
        {"Periodi/Periodi35", QStringLiteral("15/04/%1").arg(anno + 1)},
        {"Periodi/Periodi36", QStringLiteral("23/04/%1").arg(anno + 1)},
    };
    // These folder keys all default to the program's own directory, the same text expected for
    // ExePath.
    for (const char* cartella : {"OpenDXFDir", "SaveDXFDir", "OpenQRLDir", "SaveQRLDir", "SavePDFDir", "SaveDOCDir",
                                 "SaveHTMDir", "OpenXMLDir", "SaveXMLDir", "OpenImageDir", "SaveImageDir"})
        a.push_back({QStringLiteral("Settings/") + QLatin1String(cartella), programma});
    // The optional holds an empty string here, so all six Recent keys must be present and empty.
    // Passing std::nullopt instead would let any text through.
    for (int n = 1; n <= 6; ++n)
        a.push_back({QStringLiteral("Settings/Recent%1").arg(n), QString()});
    // The web pages of the Help menu: none shipped.
    a.push_back({QStringLiteral("Settings/IndirizzoWebEditore"), QString()});
    a.push_back({QStringLiteral("Settings/IndirizzoWebAggiornamenti"), QString()});
    // The values are float because they go through TestoInvariante, the same conversion the
    // expected text must match; writing the texts by hand would tie the list to its spacing.
    const float variabili[8] = {20, -5, 50, 90, 20, 20, 80, 70};
    for (int i = 0; i < 8; ++i)
        a.push_back({QStringLiteral("Variabili/Variabili00%1").arg(i + 1), TestoInvariante(variabili[i])});
    const QString zero = TestoInvariante(0.0f);
    // Fep and Fep2 repeat the same key names in two groups, so the group is what tells them apart:
    // i = 3, j = 2 gives both Fep/Fep32 and Fep2/Fep32.
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 2; ++j) {
            a.push_back({QStringLiteral("Fep/Fep%1%2").arg(i).arg(j), zero});
            a.push_back({QStringLiteral("Fep2/Fep%1%2").arg(i).arg(j), zero});
        }
    // Five names times the zones A to F give 30 keys, for example U/TrasmTermVetriF.
    for (const char* u : {"TrasmTermStruVertOpache", "TrasmTermStruOrizOpache", "TrasmTermStruOrizOpache2",
                          "TrasmTermChiusure", "TrasmTermVetri"})
        for (char zona = 'A'; zona <= 'F'; ++zona)
            a.push_back({QStringLiteral("U/") + QLatin1String(u) + QLatin1Char(zona), zero});
    // The second number is padded to two digits, so t = 2, k = 7 gives
    // TabellaPrestazioneEnergetica207. Without the padding the key would end in 27 and match
    // nothing.
    for (int t = 1; t <= 2; ++t)
        for (int k = 0; k < 8; ++k)
            a.push_back(
                {QStringLiteral("EpiLim/TabellaPrestazioneEnergetica%1%2").arg(t).arg(k, 2, 10, QLatin1Char('0')),
                 zero});
    return a;
}

using ProvaPrimoAvvio = ProvaImpostazioni;

// Starts from an empty store and checks both sides: the values in memory after the read, then the
// exact set of keys and texts left by the save.
TEST_F(ProvaPrimoAvvio, OgniChiaveHaIlSuoPredefinitoEUscendoVieneScritta)
{
    // Taken before the read, so that the check further down notices a new year beginning in
    // between.
    const int anno = QDate::currentDate().year();
    LeggiImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Impostazioni().u_misura, "MJ");
    EXPECT_EQ(Impostazioni().StampaColore, 1);
    EXPECT_EQ(Impostazioni().ViewToolBar, 1);
    EXPECT_EQ(Impostazioni().OptPlotMode, 4);
    EXPECT_FLOAT_EQ(Impostazioni().Variabili002, -5.0f);
    EXPECT_FLOAT_EQ(Impostazioni().Parametri003, 1.15f);
    // Serial 6 is 05/01/1900, the text expected for Periodi11 in the list above.
    EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[1][1], DataDaSeriale(6));
    SALTA_SE_CAMBIA_ANNO(anno);
    // Both the first and the last day count, hence the + 1. From 1 December to 15 March daysTo
    // gives 104, so the result is 105, or 106 when February has 29 days.
    EXPECT_EQ(Impostazioni().GiorniRiscaldamento[1], QDate(anno, 12, 1).daysTo(QDate(anno + 1, 3, 15)) + 1);
    EXPECT_EQ(Impostazioni().GiorniRiscaldamento[6], QDate(anno, 10, 5).daysTo(QDate(anno + 1, 4, 23)) + 1);
    // No fixed default is expected for the width, only that the read gives a usable one; the list
    // leaves its stored text open for the same reason.
    EXPECT_GT(Impostazioni().MainWidth, 0.0f);

    SalvaImpostazioni(Impostazioni(), Servizi());
    const auto attesi = chiaviPrimoAvvio();
    QSet<QString> percorsi;
    for (const Atteso& a : attesi) {
        SCOPED_TRACE(a.percorso.toStdString());
        percorsi.insert(a.percorso);
        const auto testo = Memorizzato(a.percorso);
        // Has to be an ASSERT: the next step dereferences testo, which is undefined when the key
        // is missing.
        ASSERT_TRUE(testo.has_value());
        if (a.testo) {
            EXPECT_EQ(*testo, *a.testo);
        }
    }
    // Nothing else: no password, no misspelt key.
    const QStringList tutte = ApriImpostazioni()->allKeys();
    // The loop has already proved that no expected key is missing; comparing the sets adds the
    // other direction, so a key that nobody listed fails here. A new setting therefore needs an
    // entry in chiaviPrimoAvvio.
    EXPECT_EQ(QSet<QString>(tutte.begin(), tutte.end()), percorsi);
}

// The first read and save fill the store, and the second read makes the object remember those
// texts. From then on nothing in memory changes, so the last save has no reason to touch a key.
TEST_F(ProvaPrimoAvvio, UnaSecondaUscitaSenzaModificheNonScriveNulla)
{
    LeggiImpostazioni(Impostazioni(), Servizi());
    SalvaImpostazioni(Impostazioni(), Servizi());
    LeggiImpostazioni(Impostazioni(), Servizi());
    // What another copy writes now survives an exit that changed nothing.
    const std::vector<std::pair<QString, QString>> altraCopia = {
        {"Variabili/Variabili001", " 25"}, {"Settings/OptDrawFont", "Courier"}, {"Fep/Fep11", " 9"},
        {"Periodi/Periodi21", "10/11/2020"}, {"Parametri/Parametri010", "0.5"}};
    // Written behind the object's back, after its last read. The leading blanks in two of the
    // texts matter too: a save that read a value and wrote it again in its own format could lose
    // them.
    for (const auto& [percorso, testo] : altraCopia)
        Memorizza(percorso, testo);
    SalvaImpostazioni(Impostazioni(), Servizi());
    for (const auto& [percorso, testo] : altraCopia)
        EXPECT_EQ(Memorizzato(percorso), testo) << percorso.toStdString();
}

// ---- Round trip ------------------------------------------------------------

struct Modifica {
    // Shown in the failure trace. imposta changes the shared settings before the save, and
    // verifica looks at the same settings after a reset and a new read.
    const char* nome;
    std::function<void()> imposta;
    std::function<void()> verifica;
};

// One change for each kind of value and group of keys. All of them are applied before a single
// save, so two entries must not set the same field; the two Periodi entries share zone 5 but use
// different columns.
std::vector<Modifica> modifiche()
{
    // Most entries expect their own value back. Parametri001 is the exception: 3 is set, yet 1.2
    // is expected, because the read puts the fixed value back at every start. The array indexes
    // follow the key names: Fep32 is [3][2], Periodi25 is [5][2], and the zone letter F is index
    // 6, since A is 1.
    return {
        {"MainLeft", [] { Impostazioni().MainLeft = 1234.5f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().MainLeft, 1234.5f); }},
        {"MainHeight", [] { Impostazioni().MainHeight = 9000.0f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().MainHeight, 9000.0f); }},
        {"ViewStatusBar", [] { Impostazioni().ViewStatusBar = 0; }, [] { EXPECT_EQ(Impostazioni().ViewStatusBar, 0); }},
        {"OpenQRLDir", [] { Impostazioni().OpenQRLDir = "/home/u/progetti è"; },
         [] { EXPECT_EQ(Impostazioni().OpenQRLDir, "/home/u/progetti è"); }},
        {"OptBackColor", [] { Impostazioni().OptBackColor = 0x00FF8040; },
         [] { EXPECT_EQ(Impostazioni().OptBackColor, 0x00FF8040); }},
        {"OptDrawFontSize", [] { Impostazioni().OptDrawFontSize = 12.5f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().OptDrawFontSize, 12.5f); }},
        {"OptPlotMarginTop", [] { Impostazioni().OptPlotMarginTop = -0.25f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().OptPlotMarginTop, -0.25f); }},
        {"OptShowPlotMargins", [] { Impostazioni().OptShowPlotMargins = 1; },
         [] { EXPECT_EQ(Impostazioni().OptShowPlotMargins, 1); }},
        {"TipoDati", [] { Impostazioni().TipoDati = 2; }, [] { EXPECT_EQ(Impostazioni().TipoDati, 2); }},
        {"DNSString", [] { Impostazioni().DNSString = "DSN=archivio;UID=a,b"; },
         [] { EXPECT_EQ(Impostazioni().DNSString, "DSN=archivio;UID=a,b"); }},
        {"TipoTarga", [] { Impostazioni().TipoTarga = 1; }, [] { EXPECT_EQ(Impostazioni().TipoTarga, 1); }},
        {"Nome", [] { Impostazioni().nome_progettista = "Rossi, Mario"; },
         [] { EXPECT_EQ(Impostazioni().nome_progettista, "Rossi, Mario"); }},
        {"u_misura", [] { Impostazioni().u_misura = "kWh"; }, [] { EXPECT_EQ(Impostazioni().u_misura, "kWh"); }},
        {"colore", [] { Impostazioni().StampaColore = 0; }, [] { EXPECT_EQ(Impostazioni().StampaColore, 0); }},
        {"StampaPaginaIniziale", [] { Impostazioni().StampaPaginaIniziale = 100000; },
         [] { EXPECT_EQ(Impostazioni().StampaPaginaIniziale, 100000); }},
        {"Parametri010", [] { Impostazioni().Parametri010 = 0.5f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().Parametri010, 0.5f); }},
        {"Parametri001 (fixed at every start)", [] { Impostazioni().Parametri001 = 3.0f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().Parametri001, 1.2f); }},
        {"Variabili002", [] { Impostazioni().Variabili002 = -7.5f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().Variabili002, -7.5f); }},
        {"Periodi15", [] { Impostazioni().PeriodiRiscaldamento[5][1] = DataDaSeriale(24); },
         [] { EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[5][1], DataDaSeriale(24)); }},
        {"Periodi25, Periodi35",
         [] {
             Impostazioni().PeriodiRiscaldamento[5][2] = QDate(2024, 10, 15);
             Impostazioni().PeriodiRiscaldamento[5][3] = QDate(2025, 4, 10);
         },
         [] {
             EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[5][2], QDate(2024, 10, 15));
             // Only the two dates were set, so this number must come from the read: 15 October
             // 2024 to 10 April 2025 is 177 days apart, 178 with both ends counted.
             EXPECT_EQ(Impostazioni().GiorniRiscaldamento[5], 178);
         }},
        {"Fep32", [] { Impostazioni().LimitiEPiResidenziali[3][2] = 50.5f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiResidenziali[3][2], 50.5f); }},
        {"Fep2 Fep81", [] { Impostazioni().LimitiEPiAltriEdifici[8][1] = 0.125f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiAltriEdifici[8][1], 0.125f); }},
        {"TrasmTermVetriF", [] { Impostazioni().TrasmTermVetri[6] = -1.0f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().TrasmTermVetri[6], -1.0f); }},
        {"TabellaPrestazioneEnergetica207", [] { Impostazioni().TabellaPrestazioneEnergetica2[7] = 99.0f; },
         [] { EXPECT_FLOAT_EQ(Impostazioni().TabellaPrestazioneEnergetica2[7], 99.0f); }},
    };
}

// The parameter is the language whose number format is in force while the settings are saved and
// read again.
class ProvaAndataRitorno : public ProvaImpostazioni, public ::testing::WithParamInterface<QLocale::Language> {};

TEST_P(ProvaAndataRitorno, IValoriCambiatiTornanoAllaLettura)
{
    // Set before the first read, because a default-constructed QLocale takes this language, and
    // the whole round trip must run under one number format.
    QLocale::setDefault(QLocale(GetParam()));
    LeggiImpostazioni(Impostazioni(), Servizi());
    const auto casi = modifiche();
    for (const auto& c : casi)
        c.imposta();
    SalvaImpostazioni(Impostazioni(), Servizi());

    // Without this reset the changed values would still be in memory, and the checks would pass
    // even if nothing had been stored or read.
    RipristinaImpostazioniPredefinite(Impostazioni());
    LeggiImpostazioni(Impostazioni(), Servizi());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        c.verifica();
    }
    // Local numbers carry the locale's decimal separator, invariant ones a point.
    EXPECT_EQ(Memorizzato("Parametri/Parametri010"), QLocale().toString(0.5));
    // With Italian the check above expects "0,5" for Parametri010, while this text keeps its point
    // in both languages. Mixing up the two formats would go unnoticed under QLocale::C alone,
    // where the decimal separator is a point in both.
    EXPECT_EQ(Memorizzato("Variabili/Variabili002"), "-7.5");
}

// One language with a decimal point and one with a decimal comma, so that both number formats are
// told apart.
INSTANTIATE_TEST_SUITE_P(Locali, ProvaAndataRitorno, ::testing::Values(QLocale::C, QLocale::Italian));

// ---- Damaged values --------------------------------------------------------------

struct Danno {
    // The key that receives the bad text, the text exactly as it is planted, and the check of the
    // value the read must arrive at.
    const char* percorso;
    const char* testo;
    std::function<void()> verifica;
};

using ProvaValoriDanneggiati = ProvaImpostazioni;

// A text that cannot be used must give that key's own default, not zero and not an error. The last
// cases mark the border, with odd texts that are still accepted.
TEST_F(ProvaValoriDanneggiati, DannoIlPredefinitoDellaChiave)
{
    const int anno = QDate::currentDate().year();
    // What counts as damaged depends on the key. "12pt" is refused for OptDrawFontSize, while
    // Variabili003 reads " 5 5.5%" as 55.5: the blanks drop out and reading stops at the percent
    // sign. The range differs as well: 70000 is too large for TipoDati, yet the round trip stores
    // 100000 in StampaPaginaIniziale. "31/02/2020" has the shape of a date but names no day, so
    // the default start date returns.
    const std::vector<Danno> casi = {
        {"Settings/MainLeft", "sinistra", [] { EXPECT_FLOAT_EQ(Impostazioni().MainLeft, 500.0f); }},
        {"Settings/OptDrawFontSize", "12pt", [] { EXPECT_FLOAT_EQ(Impostazioni().OptDrawFontSize, 10.0f); }},
        {"Settings/OptPlotScale", "nan", [] { EXPECT_FLOAT_EQ(Impostazioni().OptPlotScale, 1.0f); }},
        {"Settings/OptPlotScale", "1e60", [] { EXPECT_FLOAT_EQ(Impostazioni().OptPlotScale, 1.0f); }},
        {"Settings/PaperSize", "A4", [] { EXPECT_EQ(Impostazioni().PaperSize, 9); }},
        {"Settings/ViewToolBar", "", [] { EXPECT_EQ(Impostazioni().ViewToolBar, 1); }},
        {"OrigineDati/TipoDati", "70000", [] { EXPECT_EQ(Impostazioni().TipoDati, 0); }},
        {"Stampa/StampaPaginaIniziale", "99999999999", [] { EXPECT_EQ(Impostazioni().StampaPaginaIniziale, 1); }},
        {"Stampa/colore", "rosso", [] { EXPECT_EQ(Impostazioni().StampaColore, 1); }},
        {"Settings/OptBackColor", "bianco", [] { EXPECT_EQ(Impostazioni().OptBackColor, int32_t(0x80000005u)); }},
        {"Variabili/Variabili001", "caldo", [] { EXPECT_FLOAT_EQ(Impostazioni().Variabili001, 20.0f); }},
        {"Fep/Fep11", "x", [] { EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiResidenziali[1][1], 0.0f); }},
        {"Periodi/Periodi13", "ore", [] { EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[3][1], DataDaSeriale(10)); }},
        {"Periodi/Periodi23", "31/02/2020",
         [anno] { EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[3][2], QDate(anno, 11, 15)); }},
        // Not damaged: whole numbers round halves to even, invariant numbers
        // take their leading number, blanks ignored.
        {"Stampa/colore", "0.5", [] { EXPECT_EQ(Impostazioni().StampaColore, 0); }},
        {"Stampa/StampaData", " 2.5 ", [] { EXPECT_EQ(Impostazioni().StampaData, 2); }},
        {"Settings/OptPlotMode", "-3", [] { EXPECT_EQ(Impostazioni().OptPlotMode, -3); }},
        {"Variabili/Variabili003", " 5 5.5%", [] { EXPECT_FLOAT_EQ(Impostazioni().Variabili003, 55.5f); }},
        {"Settings/Recent3", "  /p/casa.fvn  ", [] { EXPECT_EQ(Impostazioni().FileRecenti[3], "/p/casa.fvn"); }},
    };
    for (const Danno& c : casi) {
        SCOPED_TRACE(std::string(c.percorso) + " = \"" + c.testo + "\"");
        // Every case begins with an empty store and default values. Some keys appear twice in the
        // table, and a leftover text or value from an earlier case could hide a failure.
        SvuotaImpostazioni();
        RipristinaImpostazioniPredefinite(Impostazioni());
        Memorizza(QString::fromLatin1(c.percorso), QString::fromUtf8(c.testo));
        LeggiImpostazioni(Impostazioni(), Servizi());
        // Follows the read, since that is when the default dates take their year; the case for
        // Periodi23 compares with anno.
        SALTA_SE_CAMBIA_ANNO(anno);
        c.verifica();
    }
}

// The program changed nothing here, yet the key is written: the default in memory no longer agrees
// with the text that was read. This is the counterpart of the rule that unchanged keys are left
// alone.
TEST_F(ProvaValoriDanneggiati, UnValoreDanneggiatoVieneRiscrittoConIlPredefinito)
{
    Memorizza("Settings/MainTop", "alto");
    LeggiImpostazioni(Impostazioni(), Servizi());
    SalvaImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Memorizzato("Settings/MainTop"), "500");
}

// ---- Heating periods -----------------------------------------------------------

struct CasoPeriodi {
    // datePredefinite tells which of two outcomes the case expects: all dates back at their
    // defaults, or the stored ones kept.
    const char* nome;
    std::vector<std::pair<QString, QString>> memorizzati;
    bool datePredefinite;
};

using ProvaPeriodi = ProvaImpostazioni;

// The dates stand or fall together: one that is not valid sends those of every zone back to their
// defaults, even the good ones. The hours are judged separately and stay.
TEST_F(ProvaPeriodi, DateNonValideRiportanoTutteLeDateAiPredefinitiMaNonLeOre)
{
    const std::vector<std::pair<QString, QString>> valide = {
        {"Periodi/Periodi21", "01/11/2020"}, {"Periodi/Periodi31", "31/03/2021"},
        {"Periodi/Periodi26", "01/10/2020"}, {"Periodi/Periodi36", "30/04/2021"}};
    // Copies the valid dates and adds one key, so that the added key is the only cause of the
    // fallback. The keys passed in are not among the valid ones, which would otherwise be
    // overwritten when stored.
    const auto con = [&](std::pair<QString, QString> extra) {
        auto v = valide;
        v.push_back(std::move(extra));
        return v;
    };
    const std::vector<CasoPeriodi> casi = {
        {"valid dates are kept", valide, false},
        {"an end date that is no date", con({"Periodi/Periodi35", "15/04"}), true},
        {"a start date that is no date", con({"Periodi/Periodi24", "primo novembre"}), true},
        {"zone A starting at serial 0", {{"Periodi/Periodi21", "0"}, {"Periodi/Periodi31", "31/03/2021"}}, true},
    };
    const int anno = QDate::currentDate().year();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SvuotaImpostazioni();
        RipristinaImpostazioniPredefinite(Impostazioni());
        // Differs from the default of 6, so the check after the read shows whether the stored
        // hours survived the loss of the dates.
        Memorizza("Periodi/Periodi11", "9");
        for (const auto& [percorso, testo] : c.memorizzati)
            Memorizza(percorso, testo);
        LeggiImpostazioni(Impostazioni(), Servizi());
        SALTA_SE_CAMBIA_ANNO(anno);
        EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[1][1], DataDaSeriale(9));
        // Zones 1 and 6 are checked although the bad date belongs to zone 5 or 4 in two of the
        // cases; their own stored dates were good, so finding defaults proves that the whole set
        // was replaced.
        if (c.datePredefinite) {
            EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[1][2], QDate(anno, 12, 1));
            EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[1][3], QDate(anno + 1, 3, 15));
            EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[6][3], QDate(anno + 1, 4, 23));
        } else {
            EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[1][2], QDate(2020, 11, 1));
            // November to March with both end days counted: 30 + 31 + 31 + 28 + 31 = 151.
            EXPECT_EQ(Impostazioni().GiorniRiscaldamento[1], 151);
            EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[6][3], QDate(2021, 4, 30));
        }
    }
}

// Hours may be stored as a plain number or as the date with that serial; "6" and "05/01/1900" must
// give the same value.
TEST_F(ProvaPeriodi, LeOreComeNumeroOComeDataSiLeggonoUgualiESiScrivonoComeData)
{
    Memorizza("Periodi/Periodi11", "6");
    Memorizza("Periodi/Periodi12", "05/01/1900");
    LeggiImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[1][1], DataDaSeriale(6));
    EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[2][1], DataDaSeriale(6));
    // Checks the opposite conversion, from the date in memory back to the number of hours.
    EXPECT_EQ(SerialeDaData(Impostazioni().PeriodiRiscaldamento[1][1]), 6.0);
    SalvaImpostazioni(Impostazioni(), Servizi());
    // The value did not change, but its text did: a plain number is replaced by the date form at
    // the next save.
    EXPECT_EQ(Memorizzato("Periodi/Periodi11"), "05/01/1900");
}

// ---- Recent files, identity, password, window ------------------------------------

using ProvaChiaviParticolari = ProvaImpostazioni;

// The number in the key is the index in the array, and index 0 stays empty. Blank or missing
// entries leave a gap instead of moving later files up, so Recent6 is still found at index 6.
TEST_F(ProvaChiaviParticolari, RecentNVaNellaPosizioneN)
{
    Memorizza("Settings/Recent1", "/p/uno.fvn");
    Memorizza("Settings/Recent2", "   ");
    Memorizza("Settings/Recent6", "/p/sei.qrl");
    LeggiImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Impostazioni().FileRecenti[0], "");
    EXPECT_EQ(Impostazioni().FileRecenti[1], "/p/uno.fvn");
    EXPECT_EQ(Impostazioni().FileRecenti[2], "");
    EXPECT_EQ(Impostazioni().FileRecenti[5], "");
    EXPECT_EQ(Impostazioni().FileRecenti[6], "/p/sei.qrl");
}

TEST_F(ProvaChiaviParticolari, UnNomeVuotoVieneDalSistemaEVieneMemorizzato)
{
    // An empty memorizzato means the key is not stored at all, which differs from a stored text
    // made of blanks; both must lead to the system's name.
    struct Caso {
        std::optional<QString> memorizzato;
        QString atteso;
    };
    // A login name stored by an earlier version counts as none.
    const std::vector<Caso> casi = {{std::nullopt, NomeUtenteSistema()},
                                    {"   ", NomeUtenteSistema()},
                                    {"Mario Rossi", "Mario Rossi"},
                                    {NomeAccessoSistema(), NomeUtenteSistema()}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.memorizzato.value_or("(missing)").toStdString());
        SvuotaImpostazioni();
        if (c.memorizzato)
            Memorizza("Utente/Name", *c.memorizzato);
        LeggiImpostazioni(Impostazioni(), Servizi());
        EXPECT_EQ(Impostazioni().NomeUtente, c.atteso);
        // No save has been called: reading alone must put the name, the company and the program's
        // path into the store.
        EXPECT_EQ(Memorizzato("Utente/Name"), c.atteso);
        EXPECT_EQ(Memorizzato("Utente/Company"), "");
        EXPECT_EQ(Memorizzato("Settings/ExePath"), QCoreApplication::applicationDirPath());
    }
}

// Runs against the real account of whoever starts the tests. The comparison ignores case, so a
// login name that differs only in its capitals is still recognised as one.
TEST(NomeUtenteSistema, NonEIlNomeDiAccesso)
{
    // A system account repeats its login name as its full name: that is no
    // one's name, and the settings take none from it.
    const passwd* pw = getpwuid(getuid());
    // getpwuid returns null when the user has no entry, and the next line reads through the
    // pointer.
    ASSERT_NE(pw, nullptr);
    // Copied into a QString before NomeUtenteSistema is called, because a later account lookup may
    // overwrite the record that getpwuid points to.
    const QString accesso = QString::fromLocal8Bit(pw->pw_name);
    EXPECT_NE(NomeUtenteSistema().toLower(), accesso.toLower());
    EXPECT_EQ(NomeUtenteSistema(), NomeUtenteSistema().trimmed());
}

// Follows a password from clear text in the store to the secret store, then tries the ordinary
// save and both forms of the immediate write. None of them may put it back in the file.
TEST_F(ProvaChiaviParticolari, LaPasswordNonVieneMaiMemorizzata)
{
    // The services receive only a pointer to this local object, so it is valid for this test
    // alone.
    SegretiInMemoria segreti;
    Servizi().segreti = &segreti;
    CatturaMessaggi cattura;
    Memorizza("OrigineDati/ServerSQL", "srv");
    Memorizza("OrigineDati/UserSQLServer", "ing");
    Memorizza("OrigineDati/PwdSQLServer", "vecchia");
    LeggiImpostazioni(Impostazioni(), Servizi());
    // A password stored in the clear moves into the secret store, leaves the
    // file at once, and serves this run.
    EXPECT_EQ(Impostazioni().PwdSQLServer, "vecchia");
    // The entry is found by server and user together, which is why both are stored before the
    // read.
    EXPECT_EQ(segreti.valori[ChiavePasswordSqlServer("srv", "ing")], "vecchia");
    EXPECT_FALSE(Memorizzato("OrigineDati/PwdSQLServer").has_value());
    // Moving the password is silent: the user must not see a message about it.
    EXPECT_TRUE(cattura.messaggi.empty());

    Impostazioni().PwdSQLServer = "segreta";
    Impostazioni().TipoDati = 2;
    SalvaImpostazioni(Impostazioni(), Servizi());
    // The key is refused both with a text given and with the value taken from memory, and the
    // refusal must leave the password in memory as it was.
    EXPECT_FALSE(ScriviImpostazione(Impostazioni(), "OrigineDati", "PwdSQLServer", "segreta"));
    EXPECT_FALSE(ScriviImpostazione(Impostazioni(), "OrigineDati", "PwdSQLServer"));
    EXPECT_FALSE(Memorizzato("OrigineDati/PwdSQLServer").has_value());
    EXPECT_EQ(Impostazioni().PwdSQLServer, "segreta");

    // Searches the raw bytes of the file instead of asking for the key, so that a password saved
    // under any other name would be found too.
    QFile file(ApriImpostazioni()->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contenuto = file.readAll();
    EXPECT_FALSE(contenuto.contains("segreta"));
    EXPECT_FALSE(contenuto.contains("vecchia"));
}

// While the window is minimised its position and size are not saved, but the change is not
// forgotten either.
TEST_F(ProvaChiaviParticolari, AFinestraRidottaLaPosizioneNonVieneScritta)
{
    LeggiImpostazioni(Impostazioni(), Servizi());
    SalvaImpostazioni(Impostazioni(), Servizi());
    Impostazioni().MainLeft = 42.0f;
    Impostazioni().MainWidth = 4200.0f;
    Impostazioni().FinestraPrincipaleMinimizzata = true;
    SalvaImpostazioni(Impostazioni(), Servizi());
    // The 42 in memory is held back and the earlier text stays.
    EXPECT_EQ(Memorizzato("Settings/MainLeft"), "500");
    Impostazioni().FinestraPrincipaleMinimizzata = false;
    SalvaImpostazioni(Impostazioni(), Servizi());
    // The flag alone has changed since the last save, so the skipped save must not have recorded
    // 42 as already written; otherwise this one would find nothing to do.
    EXPECT_EQ(Memorizzato("Settings/MainLeft"), "42");
    EXPECT_EQ(Memorizzato("Settings/MainWidth"), "4200");
}

// ---- Several copies ----------------------------------------------------------------

using ProvaPiuCopie = ProvaImpostazioni;

// Memorizza plays the part of the other copy. A key it wrote in the meantime is kept unless this
// copy changed the same setting itself.
TEST_F(ProvaPiuCopie, LUscitaDiUnaCopiaNonAnnullaCioCheUnAltraHaSalvato)
{
    // Both copies start on an empty store; the other one exits first.
    LeggiImpostazioni(Impostazioni(), Servizi());
    Memorizza("Variabili/Variabili001", " 25");
    Memorizza("Settings/Recent1", "/altra/copia.fvn");
    Memorizza("Settings/SaveQRLDir", "/altra");
    Memorizza("U/TrasmTermVetriA", " 1.1");

    Impostazioni().TipoDati = 1; // what this copy changed
    // The first save has two duties: write what this copy changed, and add the keys that are still
    // missing. A key that was missing at the read but exists by now must not be overwritten with
    // the default.
    SalvaImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Memorizzato("Variabili/Variabili001"), " 25");
    EXPECT_EQ(Memorizzato("Settings/Recent1"), "/altra/copia.fvn");
    EXPECT_EQ(Memorizzato("Settings/SaveQRLDir"), "/altra");
    EXPECT_EQ(Memorizzato("U/TrasmTermVetriA"), " 1.1");
    EXPECT_EQ(Memorizzato("OrigineDati/TipoDati"), "1");
    EXPECT_EQ(Memorizzato("Variabili/Variabili002"), TestoInvariante(-5.0f)); // the store is completed

    // The options dialog saves again: only what changed since is written.
    Memorizza("OrigineDati/TipoDati", "0");
    Impostazioni().Variabili002 = -8.0f;
    SalvaImpostazioni(Impostazioni(), Servizi());
    // This copy still holds 1, but it already saved that value. Each save becomes the new point of
    // comparison, so the 0 written afterwards by the other copy stays.
    EXPECT_EQ(Memorizzato("OrigineDati/TipoDati"), "0");
    EXPECT_EQ(Memorizzato("Variabili/Variabili002"), TestoInvariante(-8.0f));
}

// An immediate write must also update what the object remembers as stored. If it did not, the exit
// would take the folder for an unsaved change and overwrite the other copy's text.
TEST_F(ProvaPiuCopie, UnaScritturaImmediataNonVieneRipetutaAllUscita)
{
    LeggiImpostazioni(Impostazioni(), Servizi());
    SalvaImpostazioni(Impostazioni(), Servizi());
    ASSERT_TRUE(ScriviImpostazione(Impostazioni(), "Settings", "SaveQRLDir", "/questa"));
    EXPECT_EQ(Impostazioni().SaveQRLDir, "/questa");
    Memorizza("Settings/SaveQRLDir", "/altra");
    SalvaImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Memorizzato("Settings/SaveQRLDir"), "/altra");
}

// Two settings objects in one process (a test's own beside the program's):
// each remembers what it read, so that saving one never reverts what the
// other saved, and reading or writing one leaves the other as it was.
TEST_F(ProvaPiuCopie, DueOggettiRicordanoCiascunoCioCheHannoLetto)
{
    LeggiImpostazioni(Impostazioni(), Servizi());
    ImpostazioniUtente altra;
    LeggiImpostazioni(altra, Servizi());
    EXPECT_EQ(altra.Variabili002, Impostazioni().Variabili002);

    altra.Variabili002 = -8.0f;
    SalvaImpostazioni(altra, Servizi());
    EXPECT_EQ(Memorizzato("Variabili/Variabili002"), TestoInvariante(-8.0f));
    EXPECT_EQ(Impostazioni().Variabili002, -5.0f);
    // The program's settings did not change the key: their exit keeps what
    // the other object saved.
    SalvaImpostazioni(Impostazioni(), Servizi());
    // The shared object still holds -5, the value it read. Comparing with the store instead of
    // with its own reading would make this look like a change and undo the -8.
    EXPECT_EQ(Memorizzato("Variabili/Variabili002"), TestoInvariante(-8.0f));

    ASSERT_TRUE(ScriviImpostazione(altra, "Settings", "SaveQRLDir", "/altra"));
    EXPECT_EQ(altra.SaveQRLDir, "/altra");
    // The immediate write updates the field of the object it was given and no other.
    EXPECT_NE(Impostazioni().SaveQRLDir, "/altra");
    SalvaImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Memorizzato("Settings/SaveQRLDir"), "/altra");
}

// ---- Writing one key at once ---------------------------------------------------------

using ProvaScritturaImmediata = ProvaImpostazioni;

// Writes one key without a full save. The text is first read by the key's own rules, and the store
// and the field in memory both receive the result.
TEST_F(ProvaScritturaImmediata, ScriveNelFormatoDellaChiaveEAggiornaLaGlobale)
{
    // testo is what the caller passes and memorizzato what must end up in the store; they differ
    // when the text is corrected or trimmed.
    struct Caso {
        const char* sezione;
        const char* chiave;
        const char* testo;
        const char* memorizzato;
        std::function<void()> verifica;
    };
    // The order of the PaperSize cases matters. With 8 already stored, "A3" must give 9, which
    // shows that a bad text brings back the default instead of leaving the previous value. A key
    // without a field, such as Altro/Chiave, is stored as given.
    const std::vector<Caso> casi = {
        {"Settings", "PaperSize", "8", "8", [] { EXPECT_EQ(Impostazioni().PaperSize, 8); }},
        {"Settings", "PaperSize", "A3", "9", [] { EXPECT_EQ(Impostazioni().PaperSize, 9); }},
        {"Settings", "MarginTop", "1134", "1134", [] { EXPECT_EQ(Impostazioni().MarginTop, "1134"); }},
        {"Settings", "Recent4", " /p/q.fvn ", "/p/q.fvn", [] { EXPECT_EQ(Impostazioni().FileRecenti[4], "/p/q.fvn"); }},
        {"Settings", "SavePDFDir", "/pdf", "/pdf", [] { EXPECT_EQ(Impostazioni().SavePDFDir, "/pdf"); }},
        {"Altro", "Chiave", "testo libero", "testo libero", [] {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " = " + c.testo);
        ASSERT_TRUE(ScriviImpostazione(Impostazioni(), c.sezione, c.chiave, QString::fromUtf8(c.testo)));
        EXPECT_EQ(Memorizzato(QString::fromLatin1(c.sezione) + "/" + c.chiave), QString::fromUtf8(c.memorizzato));
        c.verifica();
    }

    // Without a text argument the value comes from the field in memory. That is why the unknown
    // key below fails here, although an unknown key with a text is accepted above.
    Impostazioni().OpenImageExt = "png";
    EXPECT_TRUE(ScriviImpostazione(Impostazioni(), "Settings", "OpenImageExt"));
    EXPECT_EQ(Memorizzato("Settings/OpenImageExt"), "png");
    EXPECT_FALSE(ScriviImpostazione(Impostazioni(), "Settings", "Sconosciuta"));
}

// ---- Hooks ---------------------------------------------------------------------------

using ProvaAgganci = ProvaImpostazioni;

// The notices go out on the channel of the services given: the program's
// channel, when another is given, hears nothing; without one there is no
// notice, and the settings are read and written all the same.
TEST_F(ProvaAgganci, LetturaESalvataggioChiamanoIRichiami)
{
    QString retini;
    int letture = 0, altreLetture = 0, delProgramma = 0;
    AvvisiImpostazioni avvisi;
    Servizi().avvisiImpostazioni = &avvisi;
    Servizi().CaricaRetiniXML = [&](const QString& percorso) { retini = percorso; };
    // Two receivers on one signal, to show that a read reaches both and not just the first or last
    // connected.
    QObject finestra, altra;
    QObject::connect(&avvisi, &AvvisiImpostazioni::lette, &finestra, [&] { ++letture; });
    QObject::connect(&avvisi, &AvvisiImpostazioni::lette, &altra, [&] { ++altreLetture; });
    // The receiver changes settings while the save is under way. The notice must therefore go out
    // before the values are compared and written, or 777 would miss this save.
    QObject::connect(&avvisi, &AvvisiImpostazioni::daSalvare, &finestra, [] {
        Impostazioni().MainTop = 777.0f;
        Impostazioni().ViewToolBar = 0;
    });
    // Counts both notices on the program's own channel, where none may arrive. Since finestra is
    // the context object, the connections end when it is destroyed, before the counter they refer
    // to goes out of scope.
    for (auto segnale : {&AvvisiImpostazioni::lette, &AvvisiImpostazioni::daSalvare})
        QObject::connect(&AvvisiDelleImpostazioni(), segnale, &finestra, [&] { ++delProgramma; });
    LeggiImpostazioni(Impostazioni(), Servizi());
    // The read passes on the path of patterns.xml in the program's directory; the callback here
    // only records it.
    EXPECT_EQ(retini, QCoreApplication::applicationDirPath() + "/patterns.xml");
    EXPECT_EQ(letture, 1);
    EXPECT_EQ(altreLetture, 1);
    SalvaImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Memorizzato("Settings/MainTop"), "777");
    EXPECT_EQ(Memorizzato("Settings/ViewToolBar"), "0");
    EXPECT_EQ(delProgramma, 0);

    Servizi().avvisiImpostazioni = nullptr;
    // Exists only in memory, so the read must replace it with the stored 777. If the read did
    // nothing without a channel, the save would write 555 and the last check would fail.
    Impostazioni().MainTop = 555.0f;
    LeggiImpostazioni(Impostazioni(), Servizi());
    SalvaImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(letture, 1);
    EXPECT_EQ(Memorizzato("Settings/MainTop"), "777");
}

} // namespace CALDAVIA_ID_SORGENTE
