/*
 * Lets the user edit the program's settings on a working copy and carries the changes over only on
 * OK. The constructor fills the control members from copia_; ControlliOpzioni pairs controls with
 * settings once, and Mostra and Leggi go through that same list in opposite directions. Heating
 * periods, the drawing font size and restored defaults go straight into copia_, while limits are
 * edited as cell text. cmdOK_Click reads the controls over a copy of copia_, completes the limits,
 * applies the result, then saves it and renews what depends on it. Cancelling has no settings to
 * undo.
 */
#include "app/Opzioni.h"

#include "archives/Retini.h"
#include "calc/TabelleLegge.h"
#include "core/Anteprima.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/Immagini.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/Segreti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/Date.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <sql.h>
#include <sqlext.h>

namespace caldavia {

const QStringList& OrdiniProfessionali()
{
    static const QStringList l{"Ingegneri", "Geometri", "Architetti", "Periti"};
    return l;
}

const QStringList& UnitaFabbisogno()
{
    // The setting holds the text and the combo box the index, so a changed spelling here leaves
    // settings already saved without a match.
    static const QStringList l{"MJ", "kWh"};
    return l;
}

const QStringList& UnitaDispersioni()
{
    static const QStringList l{"W", "kcal/h"};
    return l;
}

const QStringList& TipiRetino()
{
    // The position plus one is the picture's key: Acqua is 1, Vetro 19. The constructor and
    // salvaRetini rely on these 19 places, and the order is not strictly alphabetical, so it must
    // not be sorted.
    static const QStringList l{"Acqua",    "Amianto",   "Aria",       "Calcestruzzo", "Carta",
                               "Fibre min.", "Impermeabilizzanti", "Intercapedini", "Intonaci",
                               "Laterizi", "Legnami",   "Mat.sfusi",  "Plastiche",    "Metalli",
                               "Pannelli", "Porcellana", "Rocce",     "Solai",        "Vetro"};
    return l;
}

QStringList GetDSNsAndDrivers()
{
    // Present even when ODBC gives no environment, so the list has at least one entry.
    QStringList elenco{QStringLiteral("(None)")};
    SQLHENV ambiente = SQL_NULL_HENV;
    if (SQLAllocEnv(&ambiente) != SQL_ERROR && ambiente != SQL_NULL_HENV) {
        SQLCHAR nome[1024];
        SQLCHAR descrizione[1024];
        SQLSMALLINT lunghezzaNome = 0;
        SQLSMALLINT lunghezzaDescrizione = 0;
        // On a new environment the first call gives the first source and the later ones advance; a
        // result other than SQL_SUCCESS, the end of the list included, stops the loop.
        while (SQLDataSources(ambiente, SQL_FETCH_NEXT, nome, sizeof nome, &lunghezzaNome, descrizione,
                              sizeof descrizione, &lunghezzaDescrizione) == SQL_SUCCESS) {
            // ODBC reports the full length even when the name did not fit, so the length is held
            // to 1023 before the buffer is read.
            const int n = std::clamp<int>(lunghezzaNome, 0, int(sizeof nome) - 1);
            const QString dsn = QString::fromLocal8Bit(reinterpret_cast<const char*>(nome), n);
            if (!dsn.trimmed().isEmpty())
                elenco.append(dsn);
        }
        SQLFreeEnv(ambiente);
    }
    // The (None) entry is sorted with the rest; its parenthesis comes before digits and letters,
    // so it precedes names that begin with either.
    std::stable_sort(elenco.begin(), elenco.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return elenco;
}

namespace {

// ---- Grid texts -----------------------------------------------------------------

const char* const TestataEPi[9] = {"S/V", "601", "900", "901", "1400", "1401", "2100", "2101", "3000"};
// One mask for each U grid, in the order of tabellaU: two decimals for the first three, one for
// the last.
const char* const FormatoU[4] = {"#######0.00", "#######0.00", "#######0.00", "#######0.0"};

// Zones count from 1, so 1 gives A and 6 gives F.
QChar letteraZona(int zona) { return QChar(u'A' + zona - 1); }

// A template so that const settings yield a const table for showing and writable settings a
// writable one for reading back.
template <class I>
auto& tabellaEPi(I& i, int griglia)
{
    return griglia == 0 ? i.LimitiEPiResidenziali : i.LimitiEPiAltriEdifici;
}

// Grids 0 to 3 follow the order of CelleU; the last case also catches any other number.
template <class I>
auto& tabellaU(I& i, int griglia)
{
    switch (griglia) {
    case 0: return i.TrasmTermStruVertOpache;
    case 1: return i.TrasmTermStruOrizOpache;
    case 2: return i.TrasmTermStruOrizOpache2;
    default: return i.TrasmTermChiusure;
    }
}

bool eGrigliaEPi(Opzioni::Griglia g) { return g == Opzioni::VSFlexGrid3 || g == Opzioni::VSFlexGrid4; }

// ---- Reading the fields ---------------------------------------------------------

// The number typed in a field; nothing for a text that is no number (empty,
// a lone sign, "1,2,3").
std::optional<double> numeroCampo(const QString& testo)
{
    const QString t = testo.trimmed();
    // The whole text is checked before it is converted, so a typed 0 is a value while an empty
    // field is none.
    if (t.isEmpty() || !EUnNumero(t, Separatori()))
        return std::nullopt;
    return valore_numerico(t);
}

// A boundary condition: the number of the field, clamped to -30 ... 30 for
// the temperatures; a field that is no number keeps the value.
void leggiCondizione(const QString& testo, float& valore, bool temperatura)
{
    // Only temperatures are clamped, before the narrowing to float: 45 becomes 30 and -40 becomes
    // -30, while 45 in another field stays 45.
    if (const std::optional<double> v = numeroCampo(testo))
        valore = float(temperatura ? std::clamp(*v, -30.0, 30.0) : *v);
}

// The conversion factor from the field that shows its reciprocal.
void leggiParametro010(const QString& testo, float& valore)
{
    // An empty field counts as 2.17 and gives about 0.461; text that is no number leaves the
    // setting alone.
    double v = 2.17;
    if (!testo.trimmed().isEmpty()) {
        const std::optional<double> n = numeroCampo(testo);
        if (!n)
            return;
        v = *n;
    }
    // Above 1 the number is the reciprocal, otherwise it is the factor itself: 2.5 gives 0.4, and
    // 0.4 stays 0.4. The clamp then lifts 20, whose reciprocal is 0.05, to 0.1; zero and negative
    // numbers end at 0.1 too.
    if (v > 1)
        v = 1 / v;
    valore = float(std::clamp(v, 0.1, 1.0));
}

// The first page: the leading number with "." as decimal point, halves to
// even, held within a 32-bit integer.
int32_t paginaIniziale(const QString& testo)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double v = ArrotondaPari(LeggiNumeroIniziale(testo, QLatin1Char('.')), 0);
    // std::clamp lets a NaN through, and converting one to an integer is undefined, so it is
    // caught first.
    if (std::isnan(v))
        return 0;
    return int32_t(std::clamp(v, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// A date typed as "dd/mm/yyyy": ten characters in the form of a date.
std::optional<QDate> dataDigitata(const QString& testo)
{
    const QString t = testo.trimmed();
    // The separators must be two of one kind, and the length rules out short forms: 01/02/2024
    // goes on to LeggiData, while 1/2/2024 and 01/02-2024 are refused here.
    if (t.size() != 10 || !(t.count(QLatin1Char('/')) == 2 || t.count(QLatin1Char('-')) == 2 ||
                            t.count(QLatin1Char('.')) == 2))
        return std::nullopt;
    return LeggiData(t);
}

QString inputBox(const QString& prompt, int immagine, const QString& testo)
{
    // Without an input box service the answer is empty, and on an empty answer the callers keep
    // the old value.
    return Finestre().MostraInboxs ? Finestre().MostraInboxs(prompt, immagine, testo) : QString();
}

// ---- The controls and the settings they show ---------------------------------

// How a control shows its setting and how "OK" reads it back.
struct Valore {};        // the text (or colour) as it stands, both ways
struct Percorso {};      // a file name: read back without blanks at its ends
struct Elenco {          // the entry equal to the setting; no entry leaves it
    // A reference, so the list must outlive this object, as the static lists do.
    const QStringList& voci;
};
struct Condizione {      // a boundary condition through its mask; a
    const char* maschera; // temperature clamped to -30 ... 30
    bool temperatura;
};
struct Reciproco {};     // Parametri010, shown as its reciprocal
struct Spunta {};        // a check box: 1 ticked, 0 not
struct Scelta {};        // an option button among 0 ... 2; -1 none
struct Pagina {};        // the first page: a whole number
struct Limite {          // a cell of a limit grid through its mask
    const char* maschera;
};

// Every control of the dialog beside the setting it edits and its kind:
// f(control, setting, kind). The report date (DTPicker1) is no setting and
// goes apart; the heating periods are edited in the settings at once.
template <class O, class I, class F>
void ControlliOpzioni(O& o, I& i, F&& f)
{
    // The kind selects the overload in Mostra and in Leggi. A new control needs a line here, a
    // kind both of them know, and its setting copied in applicaOpzioni; without that copy OK reads
    // the value and then drops it.
    f(o.Combo3, i.u_misura, Elenco{UnitaFabbisogno()});
    f(o.Combo4, i.u_misura_falvena, Elenco{UnitaDispersioni()});
    f(o.CSText1[3], i.Parametri010, Reciproco{});
    f(o.CSText1[0], i.nome_progettista, Valore{});
    f(o.Combo1, i.ordine, Valore{});
    f(o.CSText1[1], i.provincia_iscrizione, Valore{});
    f(o.CSText1[2], i.numero_iscrizione, Valore{});

    f(o.Text1[2], i.Variabili001, Condizione{"#0.0", true});
    f(o.Text1[3], i.Variabili002, Condizione{"#0.0", true});
    f(o.Text1[0], i.Variabili003, Condizione{"##0", false});
    f(o.Text1[1], i.Variabili004, Condizione{"##0", false});
    f(o.Text1[5], i.Variabili005, Condizione{"#0.0", true});
    f(o.Text1[4], i.Variabili006, Condizione{"#0.0", true});
    f(o.Text1[6], i.Variabili007, Condizione{"##0", false});
    f(o.Text1[7], i.Variabili008, Condizione{"##0", false});

    f(o.Text1[20], i.DatabaseName, Percorso{});
    f(o.cboDSNList, i.DNSString, Valore{});
    f(o.Text1[14], i.ServerSQL, Valore{});
    f(o.Text1[15], i.DataBaseSQL, Valore{});
    f(o.Text1[13], i.UserSQLServer, Valore{});
    // Read back into the working settings only: applicaOpzioni leaves the password out and
    // cmdOK_Click stores it separately.
    f(o.Text1[12], i.PwdSQLServer, Valore{});
    f(o.Option1, i.TipoDati, Scelta{});

    f(o.Check3D3, i.StampaProgettista, Spunta{});
    f(o.Check3D4, i.StampaNumeriPagina, Spunta{});
    f(o.CSLong1, i.StampaPaginaIniziale, Pagina{});
    f(o.Check3D5, i.StampaColore, Spunta{});
    f(o.Check3D6, i.StampaData, Spunta{});
    f(o.Label4, i.OptPrintFont, Valore{});

    f(o.Label7[0], i.OptBackColor, Valore{});
    f(o.Label7[1], i.OptForeColor, Valore{});
    f(o.Label7[2], i.OptGridColor, Valore{});
    f(o.Label7[3], i.OptAxesColor, Valore{});
    f(o.Label3, i.OptDrawFont, Valore{});
    f(o.Check1, i.OptAddNumStru, Spunta{});

    // Row 0 and column 0 are headings and are skipped. Cells are indexed by row first but the
    // tables by column first: grid 0, row 2, column 3 shows LimitiEPiResidenziali[3][2].
    for (int g = 0; g < 2; ++g)
        for (size_t r = 1; r <= 2; ++r)
            for (size_t c = 1; c <= 8; ++c)
                f(o.CelleEPi[g][r][c], tabellaEPi(i, g)[c][r], Limite{"#######0.0"});
    // Element 0 of each grid is its heading, so zone A is element 1 both in the cells and in the
    // table.
    for (int g = 0; g < 4; ++g)
        for (size_t z = 1; z <= 6; ++z)
            f(o.CelleU[size_t(g)][z], tabellaU(i, g)[z], Limite{FormatoU[g]});
    f(o.Option2, i.TipoTarga, Scelta{});
}

// A setting into its control.
struct Mostra {
    template <class V>
    void operator()(V& controllo, const V& valore, Valore) const { controllo = valore; }
    void operator()(QString& controllo, const QString& valore, Percorso) const { controllo = valore; }
    void operator()(int& controllo, const QString& valore, const Elenco& e) const
    {
        // A saved text that is not in the list gives -1, and Leggi then leaves the setting as it
        // was.
        controllo = int(e.voci.indexOf(valore));
    }
    void operator()(QString& controllo, float valore, const Condizione& c) const
    {
        // The mask also sets the precision kept, since OK reads this text back: 20.26 under #0.0
        // returns as 20.3, even if the user never touched the field.
        controllo = FormatNumero(valore, QString::fromLatin1(c.maschera));
    }
    void operator()(QString& controllo, float valore, Reciproco) const
    {
        // Only factors above 0 and up to 1 have a text, so there is no division by zero: 0.4 shows
        // as 2.5 with four decimals. Any other factor shows an empty field, which
        // leggiParametro010 reads as 2.17.
        controllo = valore > 0 && valore <= 1 ? FormatNumero(1.0 / double(valore), QStringLiteral("#0.0000"))
                                              : QString();
    }
    void operator()(bool& controllo, int16_t valore, Spunta) const { controllo = valore != 0; }
    void operator()(int& controllo, int16_t valore, Scelta) const
    {
        // A stored number outside 0 to 2 selects no button, and the -1 read back leaves that
        // number in place.
        controllo = valore >= 0 && valore <= 2 ? valore : -1;
    }
    void operator()(QString& controllo, int32_t valore, Pagina) const
    {
        controllo = FormatNumero(valore, QStringLiteral("#############"));
    }
    void operator()(QString& controllo, float valore, const Limite& l) const
    {
        controllo = FormatNumero(valore, QString::fromLatin1(l.maschera));
    }
};

// A control back into its setting.
struct Leggi {
    template <class V>
    void operator()(const V& controllo, V& valore, Valore) const { valore = controllo; }
    void operator()(const QString& controllo, QString& valore, Percorso) const { valore = controllo.trimmed(); }
    void operator()(int controllo, QString& valore, const Elenco& e) const
    {
        if (controllo >= 0 && controllo < e.voci.size())
            valore = e.voci[controllo];
    }
    void operator()(const QString& controllo, float& valore, const Condizione& c) const
    {
        leggiCondizione(controllo, valore, c.temperatura);
    }
    void operator()(const QString& controllo, float& valore, Reciproco) const { leggiParametro010(controllo, valore); }
    void operator()(bool controllo, int16_t& valore, Spunta) const { valore = controllo ? 1 : 0; }
    void operator()(int controllo, int16_t& valore, Scelta) const
    {
        if (controllo >= 0)
            valore = int16_t(controllo);
    }
    void operator()(const QString& controllo, int32_t& valore, Pagina) const { valore = paginaIniziale(controllo); }
    void operator()(const QString& controllo, float& valore, const Limite&) const
    {
        // Unlike a boundary condition, the old limit is not kept when the text is no number:
        // whatever the cell reads as replaces it, before cmdOK_Click completes the limits.
        valore = float(valore_numerico(controllo));
    }
};

// ---- Committing ------------------------------------------------------------------

// The settings that the dialog edits, from the working copy into the program's.
void applicaOpzioni(const ImpostazioniUtente& da, ImpostazioniUtente& a)
{
    // Copies field by field, not the whole structure, so settings outside this list keep the
    // program's current value. PwdSQLServer is left out on purpose, because cmdOK_Click must still
    // compare the old password with the new one.
    a.nome_progettista = da.nome_progettista;
    a.ordine = da.ordine;
    a.provincia_iscrizione = da.provincia_iscrizione;
    a.numero_iscrizione = da.numero_iscrizione;
    a.u_misura = da.u_misura;
    a.u_misura_falvena = da.u_misura_falvena;
    a.Parametri001 = da.Parametri001;
    a.Parametri002 = da.Parametri002;
    a.Parametri003 = da.Parametri003;
    a.Parametri004 = da.Parametri004;
    a.Parametri005 = da.Parametri005;
    a.Parametri006 = da.Parametri006;
    a.Parametri007 = da.Parametri007;
    a.Parametri008 = da.Parametri008;
    a.Parametri009 = da.Parametri009;
    a.Parametri010 = da.Parametri010;
    a.Variabili001 = da.Variabili001;
    a.Variabili002 = da.Variabili002;
    a.Variabili003 = da.Variabili003;
    a.Variabili004 = da.Variabili004;
    a.Variabili005 = da.Variabili005;
    a.Variabili006 = da.Variabili006;
    a.Variabili007 = da.Variabili007;
    a.Variabili008 = da.Variabili008;
    a.StampaColore = da.StampaColore;
    a.StampaPaginaIniziale = da.StampaPaginaIniziale;
    a.StampaProgettista = da.StampaProgettista;
    a.StampaNumeriPagina = da.StampaNumeriPagina;
    a.StampaData = da.StampaData;
    a.OptBackColor = da.OptBackColor;
    a.OptForeColor = da.OptForeColor;
    a.OptGridColor = da.OptGridColor;
    a.OptAxesColor = da.OptAxesColor;
    a.OptDrawFont = da.OptDrawFont;
    a.OptDrawFontSize = da.OptDrawFontSize;
    a.OptAddNumStru = da.OptAddNumStru;
    a.OptPrintFont = da.OptPrintFont;
    a.TipoDati = da.TipoDati;
    a.DatabaseName = da.DatabaseName;
    a.DNSString = da.DNSString;
    a.ServerSQL = da.ServerSQL;
    a.DataBaseSQL = da.DataBaseSQL;
    a.UserSQLServer = da.UserSQLServer;
    a.TipoTarga = da.TipoTarga;
    a.PeriodiRiscaldamento = da.PeriodiRiscaldamento;
    a.GiorniRiscaldamento = da.GiorniRiscaldamento;
    a.LimitiEPiResidenziali = da.LimitiEPiResidenziali;
    a.LimitiEPiAltriEdifici = da.LimitiEPiAltriEdifici;
    a.TrasmTermStruVertOpache = da.TrasmTermStruVertOpache;
    a.TrasmTermStruOrizOpache = da.TrasmTermStruOrizOpache;
    a.TrasmTermStruOrizOpache2 = da.TrasmTermStruOrizOpache2;
    a.TrasmTermChiusure = da.TrasmTermChiusure;
    a.TrasmTermVetri = da.TrasmTermVetri;
    a.TabellaPrestazioneEnergetica1 = da.TabellaPrestazioneEnergetica1;
    a.TabellaPrestazioneEnergetica2 = da.TabellaPrestazioneEnergetica2;
}

void salvaRetini(const std::array<QImage, 19>& immagini)
{
    ListaImmagini& lista = ImageListRetini();
    // The program's own list is emptied and refilled under keys 1 to 19 before the file is
    // written, so the new pictures are in use even if the write fails.
    lista.Svuota();
    for (int i = 0; i < 19; ++i)
        lista.Aggiungi(i + 1, TipiRetino()[i], immagini[size_t(i)]);
    QString errore;
    if (!SalvaRetiniUtente(lista, &errore))
        MessaggioAttenzione(QStringLiteral("Attenzione! Impossibile scrivere la libreria dei retini %1 (%2). I retini "
                                           "scelti restano in uso fino all'uscita dal programma.")
                                .arg(PercorsoRetiniUtente(), errore));
}

} // namespace

// The row matters only for the U grids and the column only for the EPi grids: column 4 of an EPi
// grid ends in 901 a 1400, row 5 of a U grid ends in zone E.
QString PromptLimite(Opzioni::Griglia griglia, int riga, int colonna)
{
    static const char* const colonne[9] = {"",
                                           " superiori a 0",
                                           " da 601 a 900",
                                           " superiori a 900",
                                           " da 901 a 1400",
                                           " superiori a 1400",
                                           " da 1401 a 2100",
                                           " superiori a 2100",
                                           " da 2101 a 3000 o superiori"};
    switch (griglia) {
    case Opzioni::VSFlexGrid3:
        return QStringLiteral("Valore limite di Legge dell'indice di prestazione energetica EPi in base al D.Lgs. "
                              "311/06 , per edifici di classe E1 esclusi collegi, case di pena, conventi e caserme, "
                              "per la Zona climatica con Gradi Giorno ") +
               QString::fromLatin1(colonne[std::clamp(colonna, 0, 8)]);
    case Opzioni::VSFlexGrid4:
        return QStringLiteral("Valore limite di Legge dell'indice di prestazione energetica EPi in base al D.Lgs. "
                              "311/06, per tutti gli altri edifici per la Zona climatica con Gradi Giorno ") +
               QString::fromLatin1(colonne[std::clamp(colonna, 0, 8)]);
    default: break;
    }
    // From here griglia must be one of the four U grids, as its distance from VSFlexGridU1 indexes
    // the texts. Griglia_Click calls this only after it has found an editable cell.
    static const char* const strutture[4] = {
        "delle strutture opache verticali", "delle strutture opache orizzontali o inclinate di copertura",
        "delle strutture opache orizzontali o inclinate di pavimento",
        "delle chiusure trasparenti comprensive degl infissi"};
    return QStringLiteral("Valore limite di Legge della trasmittanza termica U ") +
           QString::fromLatin1(strutture[griglia - Opzioni::VSFlexGridU1]) +
           QStringLiteral(" espresso in [W/m² K] per la zona climatica ") + letteraZona(riga);
}

// Takes the settings and the report date as they are when the dialog is made; later edits stay in
// this object until OK.
Opzioni::Opzioni() : copia_(Impostazioni()), dataStampa_(Stato().DataStampa)
{
    // Kept as loaded: cmdOK_Click compares the final path with it to tell whether the archive must
    // be reopened.
    DatabaseIniziale = copia_.DatabaseName;
    OrigineDatiCambiata = false;
    ElencoDSN = GetDSNsAndDrivers();
    cboDSNList = ElencoDSN.value(0);
    // Only headings are written here, in row 0 and column 0; RiempiControlliOpzioni fills the
    // cells from 1 on, so neither overwrites the other.
    for (auto& griglia : CelleEPi) {
        for (int c = 0; c < 9; ++c)
            griglia[0][size_t(c)] = QString::fromLatin1(TestataEPi[c]);
        griglia[1][0] = QStringLiteral("0,2");
        griglia[2][0] = QStringLiteral("0,9");
    }
    for (auto& griglia : CelleU) {
        griglia[0] = QStringLiteral("U");
    }
    RiempiControlliOpzioni();
    Combo2 = -1;
    // A library holding fewer pictures lends the built-in ones to the missing
    // positions, so that every type has its picture.
    ListaImmagini predefinite;
    ImpostaRetiniPredefiniti(predefinite);
    for (int i = 1; i <= 19; ++i) {
        const QImage immagine = ImageListRetini().Immagine(i);
        ImmaginiRetini[size_t(i - 1)] = immagine.isNull() ? predefinite.Immagine(i) : immagine;
    }
    // Pictures lent from the built-in set do not count as a change, so an OK without a new choice
    // leaves the library file alone.
    RetiniModificati = false;
    // The qualifier reaches the free function, since the plain name would find this member.
    // Command1_Click calls whatever is set here and does nothing when it is empty.
    ScegliImmagine = [] { return caldavia::ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()}); };
}

void Opzioni::RiempiControlliOpzioni()
{
    // Overwrites every listed control from copia_, so a text typed but not yet in copia_ is
    // replaced. The const view makes the table helpers return const tables, which showing needs.
    ControlliOpzioni(*this, std::as_const(copia_), Mostra{});
    DTPicker1 = dataStampa_;
}

QString Opzioni::Cella(Griglia griglia, int riga, int colonna) const
{
    // The two EPi grids index CelleEPi directly, so their enumerators must be 0 and 1; the U grids
    // subtract VSFlexGridU1. A position outside the grid gives an empty text.
    if (eGrigliaEPi(griglia))
        return riga >= 0 && riga < 3 && colonna >= 0 && colonna < 9 ? CelleEPi[griglia][size_t(riga)][size_t(colonna)]
                                                                     : QString();
    if (riga < 0 || riga > 6 || colonna < 0 || colonna > 1)
        return {};
    if (colonna == 1)
        return CelleU[size_t(griglia - VSFlexGridU1)][size_t(riga)];
    // The zone column is computed, not stored: row 3 shows C.
    return riga == 0 ? QStringLiteral("Zona") : QString(letteraZona(riga));
}

QString Opzioni::CellaGrid1(int riga, int colonna) const
{
    static const char* const testata[4] = {"", "Ore giorn.", "Data inizio", "Data fine"};
    if (riga < 0 || riga > 6 || colonna < 0 || colonna > 3)
        return {};
    if (riga == 0)
        return QString::fromLatin1(testata[colonna]);
    if (colonna == 0)
        return QStringLiteral("Zona ") + letteraZona(riga);
    // Column 1 holds the daily hours in a date field, as the date whose serial number is that
    // count: 14 hours is the date with serial 14, shown as 14. Columns 2 and 3 are real dates.
    const QDate& d = copia_.PeriodiRiscaldamento[size_t(riga)][size_t(colonna)];
    return colonna == 1 ? FormatNumero(SerialeDaData(d), QStringLiteral("#0")) : TestoData(d);
}

QImage Opzioni::Image2() const
{
    // With no type chosen, Combo2 being -1, the result is a null image.
    return Combo2 >= 0 && Combo2 < 19 ? ImmaginiRetini[size_t(Combo2)] : QImage();
}

bool Opzioni::Command6_Click()
{
    RichiestaDialogoFile r;
    r.titolo = QStringLiteral("Database");
    r.filtri = {QStringLiteral("Archivio ") + Stato().TitoloApplicazione + QStringLiteral(" (*.sqlite)"),
                QStringLiteral("Access (*.mdb)"), QStringLiteral("Tutti (*.*)")};
    r.filtro = 1;
    r.nomeFile = copia_.DatabaseName;
    r.estensionePredefinita = QStringLiteral("sqlite");
    r.cartellaIniziale = CartellaDelFile(copia_.DatabaseName);
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile({Stato(), Finestre(), ProgettoCorrente()}, r);
    if (!scelta)
        return false;
    // Written to both the control and the working copy, so the path survives a later refill by
    // Command5_Click. The archive itself is not touched until OK.
    copia_.DatabaseName = Text1[20] = scelta->percorso;
    return true;
}

void Opzioni::CaratterePlanimetria(const QString& nome, float dimensione)
{
    // The name goes to its control and is read at OK; the size has no control in ControlliOpzioni,
    // so it must go into the working copy now.
    Label3 = nome;
    copia_.OptDrawFontSize = dimensione;
}

bool Opzioni::Command1_Click()
{
    if (Combo2 < 0 || Combo2 >= 19 || !ScegliImmagine)
        return false;
    const QImage immagine = ScegliImmagine();
    if (immagine.isNull())
        return false;
    // Changes only the dialog's pictures; the flag makes cmdOK_Click pass them on to the program's
    // list and the file.
    ImmaginiRetini[size_t(Combo2)] = immagine;
    RetiniModificati = true;
    return true;
}

void Opzioni::Grid1_Click(int riga, int colonna)
{
    const int z = riga;
    if (z < 1 || z > 6)
        return;
    // A reference into the working copy: an accepted answer is in copia_ at once, without waiting
    // for Leggi.
    auto& periodo = copia_.PeriodiRiscaldamento[size_t(z)];
    const QString zona(letteraZona(z));
    const QString forma = QStringLiteral("\n(Inserire la data nella forma 'GG/MM/AAAA' ad esempio '");
    switch (colonna) {
    case 1: {
        const QString r = inputBox(QStringLiteral("Ore di accensione giornaliere per la zona  ") + zona, 7,
                                   FormatNumero(SerialeDaData(periodo[1]), QStringLiteral("##")));
        // The sign is dropped and halves go to even before the test, so -10 gives 10 and 24.5
        // gives 24, which is accepted, while 25 is refused.
        const double ore = ArrotondaPari(std::fabs(valore_numerico(r)), 0);
        if (ore > 24) {
            MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("Numero di ore non valido"));
            return;
        }
        // The settings keep whole hours (a day serial): the rounded number.
        if (!r.isEmpty())
            periodo[1] = DataDaSeriale(ore);
        // Leaves before the recount at the end, because only the two dates call for it.
        return;
    }
    case 2: {
        const QString r = inputBox(QStringLiteral("Data inizio perido per la zona ") + zona + forma +
                                       TestoData(QDate::currentDate()) + QStringLiteral("')"),
                                   6, TestoData(periodo[2]));
        if (r.isEmpty())
            return;
        const std::optional<QDate> d = dataDigitata(r);
        // The start must fall strictly before the stored end, year included. To move a period from
        // 2000/2001 to 2001/2002 the end has to be entered first, as the new start would otherwise
        // be refused.
        if (!d || *d >= periodo[3]) {
            MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("Data inizio periodo non valida"));
            return;
        }
        periodo[2] = *d;
        break;
    }
    case 3: {
        const QString r = inputBox(QStringLiteral("Data fine periodo per la zona ") + zona + forma +
                                       QStringLiteral("15/08/2001')"),
                                   6, TestoData(periodo[3]));
        if (r.isEmpty())
            return;
        const std::optional<QDate> d = dataDigitata(r);
        // Mirrors the test on the start: an end equal to the start is refused, so a stored period
        // is never changed here to one with no length.
        if (!d || *d <= periodo[2]) {
            MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("Data fine periodo non valida"));
            return;
        }
        periodo[3] = *d;
        break;
    }
    default: return;
    }
    // Reached only after an accepted date, so the days in the working copy follow the new period.
    CalcolaGiorniRiscaldamento(copia_);
}

void Opzioni::Griglia_Click(Griglia griglia, int riga, int colonna)
{
    // Stays null for headings and positions outside the grid, which therefore open no input box.
    QString* cella = nullptr;
    if (eGrigliaEPi(griglia)) {
        if (riga >= 1 && riga <= 2 && colonna >= 1 && colonna <= 8)
            cella = &CelleEPi[griglia][size_t(riga)][size_t(colonna)];
    } else if (riga >= 1 && riga <= 6 && colonna == 1) {
        cella = &CelleU[size_t(griglia - VSFlexGridU1)][size_t(riga)];
    }
    if (!cella)
        return;
    const QString r = inputBox(PromptLimite(griglia, riga, colonna), 9, *cella);
    // Stores the text as typed; it becomes a number only when cmdOK_Click reads the controls.
    if (!r.isEmpty())
        *cella = r;
}

bool Opzioni::Command5_Click()
{
    if (MostraMessaggio(QStringLiteral("Si vogliono ripristinare le opzioni di default?"), IconaMessaggio::Domanda,
                        PulsantiMessaggio::SiNo, RispostaMessaggio::No) != RispostaMessaggio::Si)
        return false;
    // Resets the fields listed below in the working copy only. Units, Parametri010, the archive
    // connection and TipoTarga are not copied from the defaults here.
    const ImpostazioniUtente p = ImpostazioniPredefinite();
    ImpostazioniUtente& i = copia_;
    i.nome_progettista = p.nome_progettista;
    i.ordine = p.ordine;
    i.provincia_iscrizione = p.provincia_iscrizione;
    i.numero_iscrizione = p.numero_iscrizione;
    i.StampaProgettista = p.StampaProgettista;
    i.StampaNumeriPagina = p.StampaNumeriPagina;
    i.StampaPaginaIniziale = p.StampaPaginaIniziale;
    i.StampaColore = p.StampaColore;
    i.StampaData = p.StampaData;
    i.Variabili001 = p.Variabili001;
    i.Variabili002 = p.Variabili002;
    i.Variabili003 = p.Variabili003;
    i.Variabili004 = p.Variabili004;
    i.Variabili005 = p.Variabili005;
    i.Variabili006 = p.Variabili006;
    i.Variabili007 = p.Variabili007;
    i.Variabili008 = p.Variabili008;
    i.PeriodiRiscaldamento = p.PeriodiRiscaldamento;
    // Must follow the line above, since the days are worked out from the periods just restored.
    CalcolaGiorniRiscaldamento(i);
    i.OptBackColor = p.OptBackColor;
    i.OptForeColor = p.OptForeColor;
    i.OptGridColor = p.OptGridColor;
    i.OptAxesColor = p.OptAxesColor;
    i.OptDrawFont = p.OptDrawFont;
    i.OptPrintFont = p.OptPrintFont;
    i.OptDrawFontSize = p.OptDrawFontSize;
    i.OptAddNumStru = p.OptAddNumStru;
    i.Parametri001 = p.Parametri001;
    i.Parametri002 = p.Parametri002;
    i.Parametri003 = p.Parametri003;
    i.Parametri004 = p.Parametri004;
    i.Parametri005 = p.Parametri005;
    i.Parametri006 = p.Parametri006;
    i.Parametri007 = p.Parametri007;
    i.Parametri008 = p.Parametri008;
    i.Parametri009 = p.Parametri009;

    ListaImmagini predefinite;
    ImpostaRetiniPredefiniti(predefinite);
    for (int k = 1; k <= 19; ++k)
        ImmaginiRetini[size_t(k - 1)] = predefinite.Immagine(k);
    // The built-in pictures now count as a change, so OK writes them over the user's library.
    RetiniModificati = true;
    Combo2 = -1;

    RipristinaTabelleLegge(i);
    // The hot water classes belong to the project and not to the settings, so their reset is only
    // noted here and carried out at OK.
    classiRipristinate_ = true;
    // Comes last, so that the controls show the restored values and OK does not read the old ones
    // back over them.
    RiempiControlliOpzioni();
    return true;
}

bool Opzioni::cmdOK_Click()
{
    // Reads into a second copy, so if the dialog has to stay open copia_ is still what it was
    // before OK.
    ImpostazioniUtente n = copia_;
    ControlliOpzioni(std::as_const(*this), n, Leggi{});
    // A limit read as 0 takes its legal value now, as the next start would give it.
    ImpostaLimitiEPi(n);
    ImpostaLimitiTrasmittanza(n);

    // Both paths are compared without blanks at their ends, the new one having been trimmed by
    // Leggi, so added spaces alone do not reopen the archive.
    const bool origineCambiata = n.DatabaseName != DatabaseIniziale.trimmed();
    // The archive windows close before the connection does; one that stays
    // open keeps the dialog open and everything as it was.
    if (origineCambiata && Finestre().ScaricaFinestreArchivio && !Finestre().ScaricaFinestreArchivio())
        return false;

    ImpostazioniUtente& imp = Impostazioni();
    const QString password = n.PwdSQLServer;
    // These comparisons must come before applicaOpzioni, which overwrites the server and user they
    // are made against.
    const bool chiaveCambiata = n.ServerSQL != imp.ServerSQL || n.UserSQLServer != imp.UserSQLServer;
    const bool passwordCambiata = password != imp.PwdSQLServer;
    applicaOpzioni(n, imp);
    // An empty password clears the stored setting. Otherwise it is stored again when the password
    // changes, and also when only the server or the user does; by then imp carries the new server
    // and user.
    if (password.isEmpty())
        imp.PwdSQLServer.clear();
    else if (passwordCambiata || chiaveCambiata)
        MemorizzaPasswordSqlServer(Segreti(), imp, password);
    Stato().DataStampa = DTPicker1;
    // Runs only if the defaults were restored in this dialog, so an ordinary OK leaves the
    // project's classes alone.
    if (classiRipristinate_)
        ProgettoCorrente().TabellaPrestazioneAcquaCalda = ClassiAcquaCaldaPredefinite;
    Risposta = QStringLiteral("ok");
    ScriviImpostazione(imp, QStringLiteral("Parametri"), QStringLiteral("Parametri010"));

    if (origineCambiata) {
        OrigineDatiCambiata = true;
        // The old archive closes before the new one opens, and both steps come after
        // applicaOpzioni so that the settings already hold the new path. Either service may be
        // absent.
        if (Servizi().ChiudiArchivio)
            Servizi().ChiudiArchivio();
        if (Servizi().ApriArchivio)
            Servizi().ApriArchivio();
    }
    SalvaImpostazioni(imp, Servizi());
    // Skipped when no picture changed, which spares both the rewriting of the file and the
    // rebuilding of the shared list.
    if (RetiniModificati)
        salvaRetini(ImmaginiRetini);

    // An open preview is built again from the same report, now that the new settings are in force;
    // with no preview, or its menu entry unticked, nothing is generated.
    if (AnteprimaStampa* a = Anteprima(); a && Comandi().Voce(QStringLiteral("mnuFilePreview")).Spuntata())
        a->RigeneraReport(a->ReportSelezionato().trimmed());
    // The losses window is unloaded, not refreshed, when the settings change under it.
    if (Stato().DispersioniAperto && Finestre().ScaricaDispersioni)
        Finestre().ScaricaDispersioni();
    return true;
}

void Opzioni::cmdCancel_Click()
{
    // An empty answer marks a cancel, as opposed to the ok left by cmdOK_Click; the working copy
    // is simply not applied.
    Risposta.clear();
}

} // namespace caldavia
