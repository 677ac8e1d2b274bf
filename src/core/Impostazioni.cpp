/*
 * Keeps the user's settings in a key file and in memory, with one table, built by voci, tying a
 * key to its member, text form, default and way of being written. Reading, restoring defaults and
 * saving walk that table over a given settings object, while single writes look one key up in it.
 * Values cross as text: applica turns text into a member and testoAttuale turns it back.
 * TestiLetti remembers the text last read or written per key, and saving compares against it, so
 * LeggiImpostazioni has to run before SalvaImpostazioni for unchanged keys to be left alone.
 */
#include "core/Impostazioni.h"

#include "core/Avvio.h"
#include "core/Notifiche.h"
#include "core/Segreti.h"
#include "core/StatoApplicazione.h"
#include "platform/Colori.h"
#include "platform/Date.h"
#include "platform/TestoNumeri.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace caldavia {

// The shared object is built on the first call and lives until the process ends. The functions
// below take the settings by reference instead of calling this, so they work just as well on a
// temporary object, as ImpostazioniPredefinite does.
ImpostazioniUtente& Impostazioni()
{
    static ImpostazioniUtente impostazioni;
    return impostazioni;
}


namespace {

// ---- Text forms ---------------------------------------------------------------

enum class Forma { Intero16, Intero32, NumeroLocale, NumeroInvariante, Data, Testo, TestoRifilato };

// A number in the user's locale, or with a point when the locale does not
// read it; nothing when the text is no number.
std::optional<double> numeroLocale(const QString& testo)
{
    // The user's locale goes first, and the order matters: where the comma is the decimal sign and
    // the point groups thousands, "1.234" means 1234, whereas "0.36" is no valid grouping and
    // falls through to the second attempt as 0.36.
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // The number parser also accepts words for infinity and not-a-number; neither may reach a
    // member.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Narrowing a double outside the range of float is undefined, so such a value becomes nothing. A
// NaN would slip through this comparison; both sources of the argument have already refused it. An
// empty optional passes straight on, which lets calls be chained.
std::optional<float> singolo(std::optional<double> v)
{
    if (!v || std::fabs(*v) > double(FLT_MAX))
        return std::nullopt;
    return float(*v);
}

// Fractions are accepted and rounded to a whole number before the range is checked, so for 16 bits
// "32767.4" still fits as 32767 while "32768" gives nothing. Both limits of the two types used are
// exact in a double, which keeps the comparison exact.
template <typename T>
std::optional<T> intero(const QString& testo)
{
    const std::optional<double> v = numeroLocale(testo);
    if (!v)
        return std::nullopt;
    const double r = ArrotondaPari(*v, 0);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(r);
}

// The invariant form reads the leading number of the text, blanks ignored;
// a text that does not begin with a number is no number.
std::optional<float> numeroInvariante(const QString& testo)
{
    // The test comes before the parse so that a text without a leading number is told apart from a
    // real zero: "-.5" and "12abc" pass, "abc" and a lone "-" do not.
    static const QRegularExpression inizio(QStringLiteral("^[+-]?(\\d|\\.\\d)"));
    QString t = testo;
    // Blanks go from inside the text too, so "1 200" is read as 1200.
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!inizio.match(t).hasMatch())
        return std::nullopt;
    const double v = LeggiNumeroIniziale(t, QLatin1Char('.'));
    if (!std::isfinite(v))
        return std::nullopt;
    return singolo(v);
}

// Seven significant digits hide the noise of a float widened to double: 0.36f prints as 0.36 and
// not 0.3600000143. Saving compares texts, so the same value has to give the same text each time.
// Group separators are left out to keep the stored number plain.
QString testoLocale(float v)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(double(v), 'g', 7);
}

// The colour is looked up when the default is asked for, not when the table is built.
std::function<QString()> coloreSistema(ColoreSistema indice)
{
    return [indice] { return QString::number(RiferimentoColoreSistema(indice)); };
}

// ---- The table of keys ----------------------------------------------------------

using Destinazione = std::variant<int16_t*, int32_t*, float*, QDate*, QString*>;

enum class Scrittura {
    Uscita,   // written by SalvaImpostazioni when changed
    Finestra, // the same, unless the main window is minimised
    Altrove,  // written at once by its command; SalvaImpostazioni only fills it in when missing
};

// One row of the table. The row holds a bare pointer into the settings object it was built for and
// must not outlive it. The pointer's type has to agree with forma, because applica and
// testoAttuale pick the variant's alternative from forma and std::get throws on a mismatch.
struct Voce {
    QString sezione;
    QString chiave;
    Forma forma;
    Destinazione valore;
    // The default is text in the same form as a stored value, so it takes the same road through
    // applica. It must convert, since nothing replaces a default that fails.
    std::function<QString()> predefinito;
    Scrittura scrittura = Scrittura::Uscita;
    bool fissa = false;       // not read: every start sets the default
    bool dataPeriodo = false; // a date that is no date leaves the cell unchanged

    QString percorso() const { return sezione + QLatin1Char('/') + chiave; }
};

std::function<QString()> costante(const QString& testo)
{
    return [testo] { return testo; };
}

Voce voce(const char* sezione, const QString& chiave, int16_t& g, int16_t predefinito)
{
    return {QString::fromLatin1(sezione), chiave, Forma::Intero16, &g, costante(QString::number(predefinito))};
}

// The member's type chooses between the two overloads: 16-bit members take a plain number, 32-bit
// members a function, which is why fixed 32-bit defaults are wrapped in costante.
Voce voce(const char* sezione, const QString& chiave, int32_t& g, std::function<QString()> predefinito)
{
    return {QString::fromLatin1(sezione), chiave, Forma::Intero32, &g, std::move(predefinito)};
}

// The default is formatted only when asked for, with the locale in force then, so numeroLocale
// reads back the same number.
Voce voceLocale(const char* sezione, const QString& chiave, float& g, std::function<float()> predefinito)
{
    return {QString::fromLatin1(sezione), chiave, Forma::NumeroLocale, &g,
            [predefinito] { return testoLocale(predefinito()); }};
}

Voce voceLocale(const char* sezione, const QString& chiave, float& g, float predefinito)
{
    return voceLocale(sezione, chiave, g, [predefinito] { return predefinito; });
}

// Written and read with a decimal point whatever the user's locale, so these keys keep their value
// when the locale changes.
Voce voceInvariante(const char* sezione, const QString& chiave, float& g, float predefinito)
{
    return {QString::fromLatin1(sezione), chiave, Forma::NumeroInvariante, &g,
            [predefinito] { return TestoInvariante(predefinito); }};
}

// With dataPeriodo set, an unreadable date does not fall back by itself; LeggiImpostazioni then
// replaces the whole set of period dates.
Voce voceData(const QString& chiave, QDate& g, std::function<QDate()> predefinito, bool dataPeriodo)
{
    Voce v{QStringLiteral("Periodi"), chiave, Forma::Data, &g, [predefinito] { return TestoData(predefinito()); }};
    v.dataPeriodo = dataPeriodo;
    return v;
}

Voce voceTesto(const char* sezione, const QString& chiave, QString& g, std::function<QString()> predefinito)
{
    return {QString::fromLatin1(sezione), chiave, Forma::Testo, &g, std::move(predefinito)};
}

Voce voceTesto(const char* sezione, const QString& chiave, QString& g, const char* predefinito)
{
    return voceTesto(sezione, chiave, g, costante(QString::fromUtf8(predefinito)));
}

Voce altrove(Voce v)
{
    v.scrittura = Scrittura::Altrove;
    return v;
}

// The screen size in twips, for the default main-window size.
QSize schermoTwips()
{
    // This size stands in when there is no GUI application or no screen, so that the table can
    // also be built in a process without windows.
    QSize px(1024, 768);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* schermo = QGuiApplication::primaryScreen())
            px = schermo->size();
    return {int(std::lround(PixelInTwips(px.width()))), int(std::lround(PixelInTwips(px.height())))};
}

// Valid for zones 1 to 6; place 0 only fills the array so that the zone can index it directly, and
// would give an invalid date. Zone 3, for example, starts on 15 November of the current year, so
// the default moves with the calendar.
QDate inizioPeriodo(int zona)
{
    static const int giorno[7] = {0, 1, 1, 15, 1, 15, 5};
    static const int mese[7] = {0, 12, 12, 11, 11, 10, 10};
    return QDate(QDate::currentDate().year(), mese[zona], giorno[zona]);
}

// The end lies in the year after the start because each period runs over New Year: zone 3 goes
// from 15 November to 31 March. Both functions count from today's year and have to stay in step.
QDate finePeriodo(int zona)
{
    static const int giorno[7] = {0, 15, 31, 31, 15, 15, 23};
    static const int mese[7] = {0, 3, 3, 3, 4, 4, 4};
    return QDate(QDate::currentDate().year() + 1, mese[zona], giorno[zona]);
}

// Place i belongs to the key numbered i + 1: the 1.1 at place 3 is the value of Parametri004.
constexpr float ParametriFissi[9] = {1.2f, 1.2f, 1.15f, 1.1f, 1.0f, 1.05f, 1.1f, 1.15f, 1.0f};

// Every key with its member of i, form and default, in the order of reading.
std::vector<Voce> voci(ImpostazioniUtente& imp)
{
    std::vector<Voce> v;
    // Passed as a function, so the program folder is found when a default is needed and not while
    // the table is being built.
    const auto cartella = [] { return CartellaProgramma(); };
    const auto add = [&v](Voce x) { v.push_back(std::move(x)); };

    // Main window
    for (auto [chiave, g] :
         {std::pair{"MainLeft", &imp.MainLeft}, std::pair{"MainTop", &imp.MainTop}}) {
        Voce x = voceLocale("Settings", QString::fromLatin1(chiave), *g, 500.0f);
        // The four window keys are skipped by SalvaImpostazioni while the main window is
        // minimised, which leaves the last stored place and size in the file.
        x.scrittura = Scrittura::Finestra;
        add(x);
    }
    {
        // The default size leaves 1000 twips of the screen free in each direction.
        Voce w = voceLocale("Settings", QStringLiteral("MainWidth"), imp.MainWidth,
                            [] { return float(schermoTwips().width() - 1000); });
        Voce h = voceLocale("Settings", QStringLiteral("MainHeight"), imp.MainHeight,
                            [] { return float(schermoTwips().height() - 1000); });
        w.scrittura = h.scrittura = Scrittura::Finestra;
        add(w);
        add(h);
    }

    // Page set-up
    for (auto [chiave, g] :
         {std::pair{"MarginLeft", &imp.MarginLeft}, std::pair{"MarginRight", &imp.MarginRight},
          std::pair{"MarginTop", &imp.MarginTop}, std::pair{"MarginBottom", &imp.MarginBottom}})
        add(altrove(voceTesto("Settings", QString::fromLatin1(chiave), *g, "851")));
    add(altrove(
        voce("Settings", QStringLiteral("PaperSize"), imp.PaperSize, costante(QStringLiteral("9")))));
    add(altrove(voce("Settings", QStringLiteral("PaperOr"), imp.PaperOr, costante(QStringLiteral("0")))));

    // Folders and picture types
    add(voceTesto("Settings", QStringLiteral("OpenDXFDir"), imp.OpenDXFDir, cartella));
    add(voceTesto("Settings", QStringLiteral("SaveDXFDir"), imp.SaveDXFDir, cartella));
    add(voceTesto("Settings", QStringLiteral("OpenQRLDir"), imp.OpenQRLDir, cartella));
    add(voceTesto("Settings", QStringLiteral("SaveQRLDir"), imp.SaveQRLDir, cartella));
    add(altrove(voceTesto("Settings", QStringLiteral("SavePDFDir"), imp.SavePDFDir, cartella)));
    add(altrove(voceTesto("Settings", QStringLiteral("SaveDOCDir"), imp.SaveDOCDir, cartella)));
    add(altrove(voceTesto("Settings", QStringLiteral("SaveHTMDir"), imp.SaveHTMDir, cartella)));
    add(voceTesto("Settings", QStringLiteral("OpenXMLDir"), imp.OpenXMLDir, cartella));
    add(voceTesto("Settings", QStringLiteral("SaveXMLDir"), imp.SaveXMLDir, cartella));
    add(voceTesto("Settings", QStringLiteral("OpenImageDir"), imp.OpenImageDir, cartella));
    add(voceTesto("Settings", QStringLiteral("OpenImageExt"), imp.OpenImageExt, "bmp"));
    add(voceTesto("Settings", QStringLiteral("SaveImageDir"), imp.SaveImageDir, cartella));
    add(voceTesto("Settings", QStringLiteral("SaveImageExt"), imp.SaveImageExt, "bmp"));

    add(voceTesto("Settings", QStringLiteral("IndirizzoWebEditore"), imp.IndirizzoWebEditore, ""));
    add(voceTesto("Settings", QStringLiteral("IndirizzoWebAggiornamenti"), imp.IndirizzoWebAggiornamenti,
                  ""));

    // View
    add(voce("Settings", QStringLiteral("ViewToolBar"), imp.ViewToolBar, 1));
    add(voce("Settings", QStringLiteral("ViewStatusBar"), imp.ViewStatusBar, 1));

    // User identity (a blank name is replaced after reading)
    add(altrove(
        voceTesto("Utente", QStringLiteral("Name"), imp.NomeUtente, [] { return NomeUtenteSistema(); })));
    add(altrove(voceTesto("Utente", QStringLiteral("Company"), imp.SocietaUtente, "")));

    // Recent files
    for (int n = 1; n <= 6; ++n) {
        // Only places 1 to 6 have keys; LeggiImpostazioni empties place 0 on its own.
        Voce x = altrove(voceTesto("Settings", QStringLiteral("Recent%1").arg(n), imp.FileRecenti[n], ""));
        x.forma = Forma::TestoRifilato;
        add(x);
    }

    // Data origin and class scale
    add(voce("OrigineDati", QStringLiteral("TipoDati"), imp.TipoDati, 0));
    add(voce("TipoTarga", QStringLiteral("TipoTarga"), imp.TipoTarga, 0));
    add(voceTesto("OrigineDati", QStringLiteral("DatabaseName"), imp.DatabaseName,
                  [] { return PercorsoArchivioPredefinito(); }));
    add(voceTesto("OrigineDati", QStringLiteral("DataBaseSQL"), imp.DataBaseSQL, ""));
    add(voceTesto("OrigineDati", QStringLiteral("ServerSQL"), imp.ServerSQL, "(local)"));
    add(voceTesto("OrigineDati", QStringLiteral("UserSQLServer"), imp.UserSQLServer, "sa"));
    add(voceTesto("OrigineDati", QStringLiteral("DNSString"), imp.DNSString, ""));

    // Designer
    add(voceTesto("Progettista", QStringLiteral("Nome"), imp.nome_progettista, ""));
    add(voceTesto("Progettista", QStringLiteral("Ordine"), imp.ordine, ""));
    add(voceTesto("Progettista", QStringLiteral("Provincia"), imp.provincia_iscrizione, ""));
    add(voceTesto("Progettista", QStringLiteral("Numero"), imp.numero_iscrizione, ""));

    // Units
    add(voceTesto("Parametri", QStringLiteral("u_misura"), imp.u_misura, "MJ"));
    add(voceTesto("Parametri", QStringLiteral("u_misura_falvena"), imp.u_misura_falvena, "W"));

    // Print options
    add(voce("Stampa", QStringLiteral("colore"), imp.StampaColore, 1));
    add(voce("Stampa", QStringLiteral("StampaPaginaIniziale"), imp.StampaPaginaIniziale,
             costante(QStringLiteral("1"))));
    add(voce("Stampa", QStringLiteral("StampaProgettista"), imp.StampaProgettista, 0));
    add(voce("Stampa", QStringLiteral("StampaNumeriPagina"), imp.StampaNumeriPagina, 1));
    add(voce("Stampa", QStringLiteral("StampaData"), imp.StampaData, 1));

    // Parameters
    add(voceLocale("Parametri", QStringLiteral("Parametri010"), imp.Parametri010, 0.36f));
    // The order of these pointers must match both the key numbers and ParametriFissi, as one index
    // serves all three.
    float* const parametri[9] = {
        &imp.Parametri001, &imp.Parametri002, &imp.Parametri003,
        &imp.Parametri004, &imp.Parametri005, &imp.Parametri006,
        &imp.Parametri007, &imp.Parametri008, &imp.Parametri009};
    for (int i = 0; i < 9; ++i) {
        // The number is padded to three digits, so i = 0 gives "Parametri001".
        Voce x = voceLocale("Parametri", QStringLiteral("Parametri%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                            *parametri[i], ParametriFissi[i]);
        x.fissa = true;
        add(x);
    }

    // Boundary conditions
    float* const variabili[8] = {&imp.Variabili001, &imp.Variabili002,
                                 &imp.Variabili003, &imp.Variabili004,
                                 &imp.Variabili005, &imp.Variabili006,
                                 &imp.Variabili007, &imp.Variabili008};
    // Same order as the pointers above: Variabili002, for instance, starts at -5.
    const float predefVariabili[8] = {20, -5, 50, 90, 20, 20, 80, 70};
    for (int i = 0; i < 8; ++i)
        add(voceInvariante("Variabili", QStringLiteral("Variabili%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                           *variabili[i], predefVariabili[i]));

    // Heating periods: the hours first, then the twelve dates
    for (int z = 1; z <= 6; ++z)
        add(voceData(QStringLiteral("Periodi1%1").arg(z), imp.PeriodiRiscaldamento[z][1],
                     [z] { return DataDaSeriale(2 * z + 4); }, false));
    // The start and end dates carry the dataPeriodo flag, unlike the entries before them, which
    // fall back to their own default one at a time.
    for (int z = 1; z <= 6; ++z)
        add(voceData(
            QStringLiteral("Periodi2%1").arg(z), imp.PeriodiRiscaldamento[z][2],
            [z] { return inizioPeriodo(z); }, true));
    for (int z = 1; z <= 6; ++z)
        add(voceData(
            QStringLiteral("Periodi3%1").arg(z), imp.PeriodiRiscaldamento[z][3],
            [z] { return finePeriodo(z); }, true));

    // Drawing options
    add(voce("Settings", QStringLiteral("OptBackColor"), imp.OptBackColor,
             coloreSistema(ColoreSistema::Finestra)));
    add(voce("Settings", QStringLiteral("OptForeColor"), imp.OptForeColor,
             coloreSistema(ColoreSistema::TestoPulsante)));
    add(voce("Settings", QStringLiteral("OptGridColor"), imp.OptGridColor,
             coloreSistema(ColoreSistema::Menu)));
    add(voce("Settings", QStringLiteral("OptAxesColor"), imp.OptAxesColor, costante(QStringLiteral("255"))));
    add(voceTesto("Settings", QStringLiteral("OptDrawFont"), imp.OptDrawFont, "Arial"));
    add(voceLocale("Settings", QStringLiteral("OptDrawFontSize"), imp.OptDrawFontSize, 10.0f));
    add(voce("Settings", QStringLiteral("OptAddNumStru"), imp.OptAddNumStru, 0));
    add(voceTesto("Settings", QStringLiteral("OptPrintFont"), imp.OptPrintFont, "Arial"));

    // Legal tables
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 2; ++j) {
            // The two tables use the same key names and are told apart by section alone: i = 3, j
            // = 2 gives "Fep32" in both "Fep" and "Fep2".
            const QString chiave = QStringLiteral("Fep%1%2").arg(i).arg(j);
            add(voceInvariante("Fep", chiave, imp.LimitiEPiResidenziali[i][j], 0.0f));
            add(voceInvariante("Fep2", chiave, imp.LimitiEPiAltriEdifici[i][j], 0.0f));
        }
    const std::pair<const char*, std::array<float, 7>*> tabelleU[5] = {
        {"TrasmTermStruVertOpache", &imp.TrasmTermStruVertOpache},
        {"TrasmTermStruOrizOpache", &imp.TrasmTermStruOrizOpache},
        {"TrasmTermStruOrizOpache2", &imp.TrasmTermStruOrizOpache2},
        {"TrasmTermChiusure", &imp.TrasmTermChiusure},
        {"TrasmTermVetri", &imp.TrasmTermVetri}};
    // The zone becomes a letter at the end of the key, 1 giving A and 6 giving F, as in
    // "TrasmTermVetriF". Place 0 of each array has no key.
    for (int z = 1; z <= 6; ++z)
        for (const auto& [nome, tabella] : tabelleU)
            add(voceInvariante("U", QString::fromLatin1(nome) + QChar(u'A' + z - 1), (*tabella)[z], 0.0f));
    // The 1 or 2 belongs to the table's name and the two-digit place follows it, so k = 3 gives
    // "TabellaPrestazioneEnergetica103" for the first table.
    for (int k = 0; k < 8; ++k) {
        const QString indice = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        add(voceInvariante("EpiLim", QStringLiteral("TabellaPrestazioneEnergetica1") + indice,
                           imp.TabellaPrestazioneEnergetica1[k], 0.0f));
        add(voceInvariante("EpiLim", QStringLiteral("TabellaPrestazioneEnergetica2") + indice,
                           imp.TabellaPrestazioneEnergetica2[k], 0.0f));
    }

    // Plot options
    add(voceLocale("Settings", QStringLiteral("OptPlotScale"), imp.OptPlotScale, 1.0f));
    add(voceLocale("Settings", QStringLiteral("OptPlotMarginLeft"), imp.OptPlotMarginLeft, 0.0f));
    add(voceLocale("Settings", QStringLiteral("OptPlotMarginRight"), imp.OptPlotMarginRight, 0.0f));
    add(voceLocale("Settings", QStringLiteral("OptPlotMarginTop"), imp.OptPlotMarginTop, 0.0f));
    add(voceLocale("Settings", QStringLiteral("OptPlotMarginBottom"), imp.OptPlotMarginBottom, 0.0f));
    add(voce("Settings", QStringLiteral("OptPlotMode"), imp.OptPlotMode, 4));
    add(voce("Settings", QStringLiteral("OptPlotRotation"), imp.OptPlotRotation, 0));
    add(voce("Settings", QStringLiteral("OptPlotRendering"), imp.OptPlotRendering, 2));
    add(voce("Settings", QStringLiteral("OptShowPlotMargins"), imp.OptShowPlotMargins, 0));
    return v;
}

// The result points into the vector passed in, so the caller has to keep that vector alive while
// using it. Names are compared with regard to case.
const Voce* trova(const std::vector<Voce>& tabella, const QString& sezione, const QString& chiave)
{
    for (const Voce& v : tabella)
        if (v.sezione == sezione && v.chiave == chiave)
            return &v;
    return nullptr;
}

// This key is deliberately absent from the table; the test keeps ScriviImpostazione from writing
// it as an unknown key.
bool ePassword(const QString& sezione, const QString& chiave)
{
    return sezione == QLatin1String("OrigineDati") && chiave == QLatin1String("PwdSQLServer");
}

// The counterpart of applica. Each form must be written here as it is read there, because
// SalvaImpostazioni takes a difference in text for a changed value.
QString testoAttuale(const Voce& v)
{
    switch (v.forma) {
    case Forma::Intero16:
        return QString::number(*std::get<int16_t*>(v.valore));
    case Forma::Intero32:
        return QString::number(*std::get<int32_t*>(v.valore));
    case Forma::NumeroLocale:
        return testoLocale(*std::get<float*>(v.valore));
    case Forma::NumeroInvariante:
        return TestoInvariante(*std::get<float*>(v.valore));
    case Forma::Data:
        return TestoData(*std::get<QDate*>(v.valore));
    case Forma::Testo:
    case Forma::TestoRifilato:
        return *std::get<QString*>(v.valore);
    }
    return {};
}

// Puts the text into the key's member; false (member unchanged) when the
// text does not convert to the key's type.
bool applica(const Voce& v, const QString& testo)
{
    switch (v.forma) {
    case Forma::Intero16:
        if (const auto n = intero<int16_t>(testo)) {
            *std::get<int16_t*>(v.valore) = *n;
            return true;
        }
        return false;
    case Forma::Intero32:
        if (const auto n = intero<int32_t>(testo)) {
            *std::get<int32_t*>(v.valore) = *n;
            return true;
        }
        return false;
    case Forma::NumeroLocale:
        if (const auto x = singolo(numeroLocale(testo))) {
            *std::get<float*>(v.valore) = *x;
            return true;
        }
        return false;
    case Forma::NumeroInvariante:
        if (const auto x = numeroInvariante(testo)) {
            *std::get<float*>(v.valore) = *x;
            return true;
        }
        return false;
    case Forma::Data:
        if (const auto d = LeggiData(testo.trimmed())) {
            *std::get<QDate*>(v.valore) = *d;
            return true;
        }
        return false;
    case Forma::Testo:
        *std::get<QString*>(v.valore) = testo;
        return true;
    case Forma::TestoRifilato:
        *std::get<QString*>(v.valore) = testo.trimmed();
        return true;
    }
    return false;
}

// Relies on a failed applica leaving the member untouched, and then sets the default. The second
// result is ignored.
void applicaOPredefinito(const Voce& v, const QString& testo)
{
    if (!applica(v, testo))
        applica(v, v.predefinito());
}

// The stored text of a key, nothing when missing. A text with commas that a
// hand edit left unquoted comes back from the file as a list: joined again.
std::optional<QString> leggiTesto(const QSettings& s, const QString& percorso)
{
    const QVariant valore = s.value(percorso);
    // A missing key and a stored empty text are different answers: the first lets the default in,
    // the second is a value in its own right.
    if (!valore.isValid())
        return std::nullopt;
    if (valore.typeId() == QMetaType::QStringList)
        return valore.toStringList().join(QLatin1Char(','));
    return valore.toString();
}

// File and TestiLetti are updated together, so a later SalvaImpostazioni does not take the value
// just written for a pending change. The caller still has to sync.
void scrivi(ImpostazioniUtente& impostazioni, QSettings& s, const QString& percorso, const QString& testo)
{
    s.setValue(percorso, testo);
    impostazioni.TestiLetti[percorso] = testo;
}

} // namespace

// Each caller gets its own object and owns it, and so starts from the file's present content.
std::unique_ptr<QSettings> ApriImpostazioni()
{
    auto s = std::make_unique<QSettings>(QStringLiteral("Orvesta"), TitoloProgramma);
    s->sync(); // what other copies wrote since this process last looked
    return s;
}

QString CartellaProgramma()
{
    // Qt knows the program's folder only once an application object exists; before that the
    // current folder is used.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString PercorsoArchivioPredefinito()
{
    // Only puts the path together; neither the folder nor the file is created here.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Falvena10ProfessionalArchiviDati.sqlite");
}

QString NomeAccessoSistema()
{
    // The entry belongs to the C library and may be overwritten by the next lookup, hence the copy
    // into a QString. A user without an entry gives an empty name.
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

QString NomeUtenteSistema()
{
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_gecos)
        return {};
    // The first field of the comment is the full name; system accounts
    // repeat their login name there ("root"), which names no one.
    const QString nome = QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
    // NomeAccessoSistema looks the user up again and may overwrite the entry behind pw; by now
    // nome is a separate copy, and pw must not be used after this line.
    if (nome.compare(NomeAccessoSistema(), Qt::CaseInsensitive) == 0)
        return {};
    return nome;
}

void CalcolaGiorniRiscaldamento(ImpostazioniUtente& impostazioni)
{
    for (int z = 1; z <= 6; ++z) {
        const QDate& inizio = impostazioni.PeriodiRiscaldamento[z][2];
        const QDate& fine = impostazioni.PeriodiRiscaldamento[z][3];
        // Both end days count: 1 December to 15 March makes 105 days, or 106 in a leap year. An
        // invalid date gives 0, and an end before the start gives zero or less.
        const qint64 giorni = inizio.isValid() && fine.isValid() ? inizio.daysTo(fine) + 1 : 0;
        // Dates typed far apart could exceed 16 bits, so the count is held at the type's limits
        // instead of wrapping round.
        impostazioni.GiorniRiscaldamento[z] = int16_t(std::clamp<qint64>(giorni, INT16_MIN, INT16_MAX));
    }
}

void ImpostaOrePeriodiPredefinite(ImpostazioniUtente& impostazioni)
{
    // The same formula as the defaults in voci, running from serial 6 for zone 1 to 16 for zone 6;
    // a change has to be made in both places.
    for (int z = 1; z <= 6; ++z)
        impostazioni.PeriodiRiscaldamento[z][1] = DataDaSeriale(2 * z + 4);
}

void ImpostaDatePeriodiPredefinite(ImpostazioniUtente& impostazioni)
{
    for (int z = 1; z <= 6; ++z) {
        impostazioni.PeriodiRiscaldamento[z][2] = inizioPeriodo(z);
        impostazioni.PeriodiRiscaldamento[z][3] = finePeriodo(z);
    }
}

// The whole object is replaced, including members without a key. TestiLetti goes too, and nothing
// here refills it, so the next save writes the ordinary keys again even if their text is the same.
void RipristinaImpostazioniPredefinite(ImpostazioniUtente& impostazioni)
{
    impostazioni = ImpostazioniPredefinite();
}

ImpostazioniUtente ImpostazioniPredefinite()
{
    ImpostazioniUtente predefinite;
    for (const Voce& v : voci(predefinite))
        applica(v, v.predefinito());
    // The day counts have no key of their own and are derived, so they follow once the dates are
    // in place.
    CalcolaGiorniRiscaldamento(predefinite);
    return predefinite;
}

void LeggiImpostazioni(ImpostazioniUtente& impostazioni, const ServiziAvvio& servizi)
{
    impostazioni.TestiLetti.clear();
    const auto s = ApriImpostazioni();

    bool dataNonValida = false;
    for (const Voce& v : voci(impostazioni)) {
        const QString percorso = v.percorso();
        const std::optional<QString> memorizzato = leggiTesto(*s, percorso);
        // A missing key is treated as if its default had been stored.
        const QString testo = memorizzato.value_or(v.predefinito());
        // The text is recorded as found, even if it does not convert. A view flag stored as "abc"
        // falls back to 1, and since "1" differs from "abc" the next save repairs the file.
        impostazioni.TestiLetti[percorso] = testo;
        // The stored text was still recorded above, so a file holding another value for a fixed
        // key is brought back to the fixed one on saving.
        if (v.fissa)
            applica(v, v.predefinito());
        else if (!applica(v, testo)) {
            if (v.dataPeriodo)
                dataNonValida = true; // the cell keeps its value; all dates fall back below
            else
                applica(v, v.predefinito());
        }
    }
    impostazioni.FileRecenti[0].clear();
    // The password is never kept in the clear: one found there (written by an
    // earlier version) moves into the secret store of `servizi` and leaves the
    // file. Without a store it serves the run and stays where it is.
    impostazioni.PwdSQLServer.clear();
    const QString chiavePassword = QStringLiteral("OrigineDati/PwdSQLServer");
    if (const std::optional<QString> inChiaro = leggiTesto(*s, chiavePassword); inChiaro && !servizi.segreti) {
        impostazioni.PwdSQLServer = *inChiaro;
    } else if (inChiaro) {
        s->remove(chiavePassword);
        s->sync();
        // An empty password is only taken out of the file; there is nothing to hand to the store.
        if (!inChiaro->isEmpty())
            MemorizzaPasswordSqlServer(*servizi.segreti, impostazioni, *inChiaro);
    }

    // The program folder, stored once.
    const QString exePath = QStringLiteral("Settings/ExePath");
    // Written only when absent, so a later start from another folder does not change it.
    if (!s->contains(exePath))
        s->setValue(exePath, CartellaProgramma());

    // A missing or blank name or company is taken from the system and stored;
    // so is a name that is only the login name, as earlier versions took it.
    const auto identita = [&](QString& g, const QString& percorso, const QString& sistema, const QString& vuoto) {
        const std::optional<QString> memorizzato = leggiTesto(*s, percorso);
        // The parameter vuoto is a text that counts as no name. With the login "root", a stored
        // "Root" is replaced by the system's full name, or by an empty text if there is none. For
        // the company it is empty, and only blankness counts.
        if (memorizzato && !memorizzato->trimmed().isEmpty()
            && (vuoto.isEmpty() || memorizzato->trimmed().compare(vuoto, Qt::CaseInsensitive) != 0))
            return;
        g = sistema;
        // A missing key compares unequal even to an empty text, so the key is created; an empty
        // text that is already stored is not written again.
        if (memorizzato != g)
            scrivi(impostazioni, *s, percorso, g);
    };
    identita(impostazioni.NomeUtente, QStringLiteral("Utente/Name"), NomeUtenteSistema(), NomeAccessoSistema());
    identita(impostazioni.SocietaUtente, QStringLiteral("Utente/Company"), QString(), QString());

    // One unreadable date resets the start and end of all six zones, so that stored and default
    // dates are never mixed. A first start date with serial 0 does the same. This has to come
    // before the days are counted.
    if (dataNonValida || SerialeDaData(impostazioni.PeriodiRiscaldamento[1][2]) == 0)
        ImpostaDatePeriodiPredefinite(impostazioni);
    CalcolaGiorniRiscaldamento(impostazioni);

    // The file is brought up to date before outside code runs, and the signal goes last so that
    // its receivers find the settings complete.
    s->sync();
    if (servizi.CaricaRetiniXML)
        servizi.CaricaRetiniXML(CartellaProgramma() + QStringLiteral("/patterns.xml"));
    if (servizi.avvisiImpostazioni)
        emit servizi.avvisiImpostazioni->lette();
}

void SalvaImpostazioni(ImpostazioniUtente& impostazioni, const ServiziAvvio& servizi)
{
    // Emitted before anything is compared, so directly connected receivers can still put their
    // current state into the members and have it saved by this call.
    if (servizi.avvisiImpostazioni)
        emit servizi.avvisiImpostazioni->daSalvare();
    CalcolaGiorniRiscaldamento(impostazioni);
    const auto s = ApriImpostazioni();

    for (const Voce& v : voci(impostazioni)) {
        if (v.scrittura == Scrittura::Finestra && impostazioni.FinestraPrincipaleMinimizzata)
            continue;
        const QString percorso = v.percorso();
        const QString testo = testoAttuale(v);
        // A missing key is written whatever its kind, with the exception of the window keys
        // skipped above.
        bool daScrivere = !s->contains(percorso);
        if (!daScrivere && v.scrittura != Scrittura::Altrove) {
            // Compared with what this process last read or wrote, not with the file's present
            // content: if another running copy has changed a key that this one left alone, the
            // other copy's value survives.
            const auto letto = impostazioni.TestiLetti.find(percorso);
            daScrivere = letto == impostazioni.TestiLetti.end() || letto->second != testo;
        }
        if (daScrivere)
            scrivi(impostazioni, *s, percorso, testo);
    }
    // Never kept in the settings file (the secret store holds it).
    s->remove(QStringLiteral("OrigineDati/PwdSQLServer"));
    s->sync();
}

bool ScriviImpostazione(ImpostazioniUtente& impostazioni, const QString& sezione, const QString& chiave,
                        const QString& testo)
{
    if (ePassword(sezione, chiave))
        return false;
    QString daScrivere = testo;
    const std::vector<Voce> tabella = voci(impostazioni);
    if (const Voce* v = trova(tabella, sezione, chiave)) {
        // The text goes through the member and back, so the file gets the form a save would write:
        // "2.6" for a whole-number key is stored as "3", and a text that does not convert is
        // stored as the default. A key outside the table is written as given.
        applicaOPredefinito(*v, testo);
        daScrivere = testoAttuale(*v);
    }
    const auto s = ApriImpostazioni();
    scrivi(impostazioni, *s, sezione + QLatin1Char('/') + chiave, daScrivere);
    s->sync();
    return true;
}

// Stores the member's present value at once, for commands that have already changed it. An unknown
// key returns false and writes nothing. The value makes the round trip through text, so a
// locale-form number comes back with the seven digits testoLocale keeps.
bool ScriviImpostazione(ImpostazioniUtente& impostazioni, const QString& sezione, const QString& chiave)
{
    const std::vector<Voce> tabella = voci(impostazioni);
    const Voce* v = trova(tabella, sezione, chiave);
    return v && ScriviImpostazione(impostazioni, sezione, chiave, testoAttuale(*v));
}

} // namespace caldavia
