#pragma once
// The user's settings: one value per key of the per-user settings store
// (organization "Orvesta", application TitoloApplicazione; a section is a
// group), read once at start-up by LeggiImpostazioni and written by
// SalvaImpostazioni at exit and when the options dialog is confirmed.
//
// Every stored value is text in one fixed form per key (integer, number in the
// user's locale, invariant number " 0.62", date "dd/mm/yyyy", plain text). A
// missing key, or one whose text does not convert, yields the key's default.
//
// Several copies of the program may share the store: SalvaImpostazioni writes
// only the keys whose value differs from the text read at start-up (or that
// the store lacks), so it never reverts what another copy saved meanwhile.
//
// Until LeggiImpostazioni or RipristinaImpostazioniPredefinite runs on an
// object, its values are zero or empty; the defaults live in one table in the
// .cpp.
#include <QDate>
#include <QSettings>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace caldavia {

struct ServiziAvvio;

// Every key's value, one member per key, named by the key. The program has
// one (Impostazioni()), which app/ hands to the code below it;
// RipristinaImpostazioniPredefinite resets an object.
struct ImpostazioniUtente {
    // ---- Section "Settings" -------------------------------------------------

    // Main window placement in twips ("MainLeft", "MainTop", "MainWidth",
    // "MainHeight"). The window applies them after reading and copies its current
    // bounds back before saving; while FinestraPrincipaleMinimizzata is true the
    // four keys are not written.
    float MainLeft = 0.0f;
    float MainTop = 0.0f;
    float MainWidth = 0.0f;
    float MainHeight = 0.0f;
    bool FinestraPrincipaleMinimizzata = false; // not a key

    // Report document page set-up (written by the page set-up command).
    QString MarginLeft;   // twips, as text
    QString MarginRight;
    QString MarginTop;
    QString MarginBottom;
    int32_t PaperSize = 0; // platform paper code, 9 = A4
    int32_t PaperOr = 0;   // orientation code

    // Last folders and picture types of the file dialogs.
    QString OpenDXFDir;
    QString SaveDXFDir;
    QString OpenQRLDir;
    QString SaveQRLDir;
    QString SavePDFDir;
    QString SaveDOCDir;
    QString SaveHTMDir;
    QString OpenXMLDir;
    QString SaveXMLDir;
    QString OpenImageDir;
    QString SaveImageDir;
    QString OpenImageExt;
    QString SaveImageExt;

    // The publisher's web page and its page of program updates, opened by the
    // Help menu; empty as shipped (the commands then say none is set).
    QString IndirizzoWebEditore;
    QString IndirizzoWebAggiornamenti;

    // Toolbar and status bar shown when not 0. Before saving, the window sets
    // them to 1 or 0 from the ticks of its View menu.
    int16_t ViewToolBar = 0;
    int16_t ViewStatusBar = 0;

    // Recent files, keys "Recent1" to "Recent6" into slots 1 to 6 (slot 0 unused).
    std::array<QString, 7> FileRecenti{};

    // Plan colours: 32-bit colour values, an RGB value (red in the low byte) or a
    // system-colour reference (highest bit set, system colour index below).
    int32_t OptBackColor = 0;
    int32_t OptForeColor = 0;
    int32_t OptGridColor = 0;
    int32_t OptAxesColor = 0;
    QString OptDrawFont;
    float OptDrawFontSize = 0.0f;
    int16_t OptAddNumStru = 0;
    QString OptPrintFont;

    // Plot options.
    float OptPlotScale = 0.0f;
    float OptPlotMarginLeft = 0.0f;
    float OptPlotMarginRight = 0.0f;
    float OptPlotMarginTop = 0.0f;
    float OptPlotMarginBottom = 0.0f;
    int16_t OptPlotMode = 0;
    int16_t OptPlotRotation = 0;
    int16_t OptPlotRendering = 0;
    int16_t OptShowPlotMargins = 0;

    // ---- Section "Utente": keys "Name" and "Company" ------------------------
    QString NomeUtente;
    QString SocietaUtente;

    // ---- Section "OrigineDati" -----------------------------------------------
    int16_t TipoDati = 0; // 0 Access file, 1 connection string, 2 SQL Server
    QString DatabaseName;
    QString DataBaseSQL;
    QString ServerSQL;
    QString UserSQLServer;
    // Never written to the settings file: the desktop's secret store keeps it
    // (core/Segreti.h); a value found in the file in the clear moves there.
    QString PwdSQLServer;
    QString DNSString;

    // ---- Section "TipoTarga", key "TipoTarga" ----------------------------------
    int16_t TipoTarga = 0; // 0 national, 1 Lombardia, 2 Piemonte

    // ---- Section "Progettista": keys "Nome", "Ordine", "Provincia", "Numero" --
    QString nome_progettista;
    QString ordine;
    QString provincia_iscrizione;
    QString numero_iscrizione;

    // ---- Section "Parametri" -------------------------------------------------
    QString u_misura;         // "MJ" or "kWh"
    QString u_misura_falvena; // "W" or "kcal/h"
    // Fixed at every start (never read back), written at exit.
    float Parametri001 = 0.0f;
    float Parametri002 = 0.0f;
    float Parametri003 = 0.0f;
    float Parametri004 = 0.0f;
    float Parametri005 = 0.0f;
    float Parametri006 = 0.0f;
    float Parametri007 = 0.0f;
    float Parametri008 = 0.0f;
    float Parametri009 = 0.0f;
    float Parametri010 = 0.0f; // electric-to-primary conversion factor

    // ---- Section "Stampa" ------------------------------------------------------
    int16_t StampaColore = 0; // key "colore"
    int32_t StampaPaginaIniziale = 0;
    int16_t StampaProgettista = 0;
    int16_t StampaNumeriPagina = 0;
    int16_t StampaData = 0;

    // ---- Section "Variabili": condensation check boundary conditions -----------
    float Variabili001 = 0.0f; // winter indoor temperature
    float Variabili002 = 0.0f; // winter outdoor temperature
    float Variabili003 = 0.0f; // winter indoor relative humidity
    float Variabili004 = 0.0f; // winter outdoor relative humidity
    float Variabili005 = 0.0f; // summer indoor temperature
    float Variabili006 = 0.0f; // summer outdoor temperature
    float Variabili007 = 0.0f; // summer indoor relative humidity
    float Variabili008 = 0.0f; // summer outdoor relative humidity

    // ---- Section "Periodi" -------------------------------------------------------
    // [zone 1..6 = A..F][column 1..3]: 1 the daily heating hours as a day serial
    // (6 hours = the date of serial 6, 05/01/1900), 2 first day, 3 last day.
    // Keys "Periodi" + column digit + zone digit.
    std::array<std::array<QDate, 4>, 7> PeriodiRiscaldamento{};
    // Heating days of zone 1..6: last day - first day + 1. Derived, never stored.
    std::array<int16_t, 7> GiorniRiscaldamento{};

    // ---- Legal tables (invariant numbers; 0 stands for the built-in value) ----
    // Sections "Fep" and "Fep2": L[i][j], i = 1..8 degree-day column, j = 1 for
    // S/V <= 0.2 and 2 for S/V >= 0.9; keys "Fep" + i + j (index 0 unused).
    std::array<std::array<float, 3>, 9> LimitiEPiResidenziali{};
    std::array<std::array<float, 3>, 9> LimitiEPiAltriEdifici{};
    // Section "U": U limits of climatic zone 1..6 = A..F, keys the table name
    // followed by the zone letter ("TrasmTermStruVertOpacheA"); index 0 unused.
    std::array<float, 7> TrasmTermStruVertOpache{};  // opaque walls
    std::array<float, 7> TrasmTermStruOrizOpache{};  // roofs
    std::array<float, 7> TrasmTermStruOrizOpache2{}; // floors
    std::array<float, 7> TrasmTermChiusure{};        // windows with frames
    std::array<float, 7> TrasmTermVetri{};           // glass
    // Section "EpiLim": energy-class limits, index 0..7, keys the table name
    // followed by the index in two digits ("TabellaPrestazioneEnergetica100").
    std::array<float, 8> TabellaPrestazioneEnergetica1{};
    std::array<float, 8> TabellaPrestazioneEnergetica2{};

    // Not a key: the text each key held in the store when these settings
    // were read (its default's text when missing), or the text last written
    // from them, by "section/key". SalvaImpostazioni compares with it.
    std::map<QString, QString> TestiLetti;
};

// The program's settings: the one instance, which app/ makes and hands to
// the code below it (for app/ and the tests).
ImpostazioniUtente& Impostazioni();

// ---- Operations --------------------------------------------------------------
// The one way to the store: QSettings("Orvesta", TitoloProgramma).
std::unique_ptr<QSettings> ApriImpostazioni();

// Reads every key into its value of `impostazioni` (defaults for missing or
// damaged keys), remembers the text read (TestiLetti), writes "ExePath" and
// the user's name and company when the store lacks them, moves a password
// kept in the clear into the secret store of `servizi`, loads the hatch
// library (the start-up service CaricaRetiniXML of `servizi` with
// CartellaProgramma() + "/patterns.xml") and gives notice on the channel of
// `servizi` (lette()).
void LeggiImpostazioni(ImpostazioniUtente& impostazioni, const ServiziAvvio& servizi);
// Gives notice first on the channel of `servizi` (daSalvare(): the windows
// copy their state in), then writes every key whose current text differs from
// the text read, or that the store lacks; removes a stored SQL Server password.
void SalvaImpostazioni(ImpostazioniUtente& impostazioni, const ServiziAvvio& servizi);

// Writes one key at once (page set-up, export folders, recent files, ...).
// For a key of the table the text also goes into its member of
// `impostazioni`, in the key's form (a text that does not convert gives the
// default); other keys are written as given. The remembered text is updated,
// so SalvaImpostazioni does not write it again. The SQL Server password is
// refused (returns false).
bool ScriviImpostazione(ImpostazioniUtente& impostazioni, const QString& sezione, const QString& chiave,
                        const QString& testo);
// Writes the current value of a key's member; false for a key of no member.
bool ScriviImpostazione(ImpostazioniUtente& impostazioni, const QString& sezione, const QString& chiave);

// Every member to its default, the remembered texts forgotten. The legal and
// class tables become 0, as an empty store gives them.
void RipristinaImpostazioniPredefinite(ImpostazioniUtente& impostazioni);
// Every key at its default, as RipristinaImpostazioniPredefinite gives them,
// in an object of its own.
ImpostazioniUtente ImpostazioniPredefinite();

// GiorniRiscaldamento from the dates of PeriodiRiscaldamento.
void CalcolaGiorniRiscaldamento(ImpostazioniUtente& impostazioni);
// The default heating hours 6, 8, ... 16 of zones A..F.
void ImpostaOrePeriodiPredefinite(ImpostazioniUtente& impostazioni);
// The default first and last days, the first in the current year and the last
// in the next one (zone A 01/12 - 15/03, ..., zone F 05/10 - 23/04).
void ImpostaDatePeriodiPredefinite(ImpostazioniUtente& impostazioni);

// The folder of the program's executable.
QString CartellaProgramma();
// Default path of the archive database: the per-user data folder followed by
// "/Falvena10ProfessionalArchiviDati.sqlite".
QString PercorsoArchivioPredefinito();
// The user's full name as the system records it (passwd entry), "" if none
// or when it is only the login name.
QString NomeUtenteSistema();
// The user's login name.
QString NomeAccessoSistema();

} // namespace caldavia
