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
    static const QStringList l{"Acqua",    "Amianto",   "Aria",       "Calcestruzzo", "Carta",
                               "Fibre min.", "Impermeabilizzanti", "Intercapedini", "Intonaci",
                               "Laterizi", "Legnami",   "Mat.sfusi",  "Plastiche",    "Metalli",
                               "Pannelli", "Porcellana", "Rocce",     "Solai",        "Vetro"};
    return l;
}

QStringList GetDSNsAndDrivers()
{
    QStringList elenco{QStringLiteral("(None)")};
    SQLHENV ambiente = SQL_NULL_HENV;
    if (SQLAllocEnv(&ambiente) != SQL_ERROR && ambiente != SQL_NULL_HENV) {
        SQLCHAR nome[1024];
        SQLCHAR descrizione[1024];
        SQLSMALLINT lunghezzaNome = 0;
        SQLSMALLINT lunghezzaDescrizione = 0;
        while (SQLDataSources(ambiente, SQL_FETCH_NEXT, nome, sizeof nome, &lunghezzaNome, descrizione,
                              sizeof descrizione, &lunghezzaDescrizione) == SQL_SUCCESS) {
            const int n = std::clamp<int>(lunghezzaNome, 0, int(sizeof nome) - 1);
            const QString dsn = QString::fromLocal8Bit(reinterpret_cast<const char*>(nome), n);
            if (!dsn.trimmed().isEmpty())
                elenco.append(dsn);
        }
        SQLFreeEnv(ambiente);
    }
    std::stable_sort(elenco.begin(), elenco.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return elenco;
}

namespace {

// ---- Grid texts -----------------------------------------------------------------

const char* const TestataEPi[9] = {"S/V", "601", "900", "901", "1400", "1401", "2100", "2101", "3000"};
const char* const FormatoU[4] = {"#######0.00", "#######0.00", "#######0.00", "#######0.0"};

QChar letteraZona(int zona) { return QChar(u'A' + zona - 1); }

std::array<std::array<float, 3>, 9>& tabellaEPi(ImpostazioniUtente& i, int griglia)
{
    return griglia == 0 ? i.LimitiEPiResidenziali : i.LimitiEPiAltriEdifici;
}

std::array<float, 7>& tabellaU(ImpostazioniUtente& i, int griglia)
{
    std::array<float, 7>* const t[4] = {&i.TrasmTermStruVertOpache, &i.TrasmTermStruOrizOpache,
                                        &i.TrasmTermStruOrizOpache2, &i.TrasmTermChiusure};
    return *t[griglia];
}

bool eGrigliaEPi(Opzioni::Griglia g) { return g == Opzioni::VSFlexGrid3 || g == Opzioni::VSFlexGrid4; }

// ---- Reading the fields ---------------------------------------------------------

// The number typed in a field; nothing for a text that is no number (empty,
// a lone sign, "1,2,3").
std::optional<double> numeroCampo(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || !EUnNumero(t, Separatori()))
        return std::nullopt;
    return valore_numerico(t);
}

// A boundary condition: the number of the field, clamped to -30 ... 30 for
// the temperatures; a field that is no number keeps the value.
void leggiCondizione(const QString& testo, float& valore, bool temperatura)
{
    if (const std::optional<double> v = numeroCampo(testo))
        valore = float(temperatura ? std::clamp(*v, -30.0, 30.0) : *v);
}

// The conversion factor from the field that shows its reciprocal.
void leggiParametro010(const QString& testo, float& valore)
{
    double v = 2.17;
    if (!testo.trimmed().isEmpty()) {
        const std::optional<double> n = numeroCampo(testo);
        if (!n)
            return;
        v = *n;
    }
    if (v > 1)
        v = 1 / v;
    valore = float(std::clamp(v, 0.1, 1.0));
}

// The first page: the leading number with "." as decimal point, halves to
// even, held within a 32-bit integer.
int32_t paginaIniziale(const QString& testo)
{
    const double v = ArrotondaPari(LeggiNumeroIniziale(testo, QLatin1Char('.')), 0);
    if (std::isnan(v))
        return 0;
    return int32_t(std::clamp(v, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// A date typed as "dd/mm/yyyy": ten characters in the form of a date.
std::optional<QDate> dataDigitata(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.size() != 10 || !(t.count(QLatin1Char('/')) == 2 || t.count(QLatin1Char('-')) == 2 ||
                            t.count(QLatin1Char('.')) == 2))
        return std::nullopt;
    return LeggiData(t);
}

QString inputBox(const QString& prompt, int immagine, const QString& testo)
{
    return Finestre().MostraInboxs ? Finestre().MostraInboxs(prompt, immagine, testo) : QString();
}

// ---- Committing ------------------------------------------------------------------

// The settings that the dialog edits, from the working copy into the program's.
void applicaOpzioni(const ImpostazioniUtente& da, ImpostazioniUtente& a)
{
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
    static const char* const strutture[4] = {
        "delle strutture opache verticali", "delle strutture opache orizzontali o inclinate di copertura",
        "delle strutture opache orizzontali o inclinate di pavimento",
        "delle chiusure trasparenti comprensive degl infissi"};
    return QStringLiteral("Valore limite di Legge della trasmittanza termica U ") +
           QString::fromLatin1(strutture[griglia - Opzioni::VSFlexGridU1]) +
           QStringLiteral(" espresso in [W/m² K] per la zona climatica ") + letteraZona(riga);
}

Opzioni::Opzioni() : copia_(Impostazioni()), dataStampa_(Stato().DataStampa)
{
    DatabaseIniziale = copia_.DatabaseName;
    OrigineDatiCambiata = false;
    ElencoDSN = GetDSNsAndDrivers();
    cboDSNList = ElencoDSN.value(0);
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
    if (copia_.Parametri010 > 0 && copia_.Parametri010 <= 1)
        CSText1[3] = FormatNumero(1.0 / double(copia_.Parametri010), QStringLiteral("#0.0000"));
    Combo2 = -1;
    // A library holding fewer pictures lends the built-in ones to the missing
    // positions, so that every type has its picture.
    ListaImmagini predefinite;
    ImpostaRetiniPredefiniti(predefinite);
    for (int i = 1; i <= 19; ++i) {
        const QImage immagine = ImageListRetini().Immagine(i);
        ImmaginiRetini[size_t(i - 1)] = immagine.isNull() ? predefinite.Immagine(i) : immagine;
    }
    RetiniModificati = false;
    ScegliImmagine = [] { return caldavia::ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()}); };
}

void Opzioni::RiempiControlliOpzioni()
{
    const ImpostazioniUtente& i = copia_;
    Combo3 = int(UnitaFabbisogno().indexOf(i.u_misura));
    Combo4 = int(UnitaDispersioni().indexOf(i.u_misura_falvena));
    CSText1[0] = i.nome_progettista;
    Combo1 = i.ordine;
    CSText1[1] = i.provincia_iscrizione;
    CSText1[2] = i.numero_iscrizione;

    const QString t = QStringLiteral("#0.0");
    const QString u = QStringLiteral("##0");
    Text1[2] = FormatNumero(i.Variabili001, t);
    Text1[3] = FormatNumero(i.Variabili002, t);
    Text1[0] = FormatNumero(i.Variabili003, u);
    Text1[1] = FormatNumero(i.Variabili004, u);
    Text1[5] = FormatNumero(i.Variabili005, t);
    Text1[4] = FormatNumero(i.Variabili006, t);
    Text1[6] = FormatNumero(i.Variabili007, u);
    Text1[7] = FormatNumero(i.Variabili008, u);

    Text1[20] = i.DatabaseName;
    cboDSNList = i.DNSString;
    Text1[14] = i.ServerSQL;
    Text1[15] = i.DataBaseSQL;
    Text1[13] = i.UserSQLServer;
    Text1[12] = i.PwdSQLServer;
    Option1 = i.TipoDati >= 0 && i.TipoDati <= 2 ? i.TipoDati : -1;

    Check3D3 = i.StampaProgettista != 0;
    Check3D4 = i.StampaNumeriPagina != 0;
    CSLong1 = FormatNumero(i.StampaPaginaIniziale, QStringLiteral("#############"));
    Check3D5 = i.StampaColore != 0;
    Check3D6 = i.StampaData != 0;
    DTPicker1 = dataStampa_;
    Label4 = i.OptPrintFont;

    Label7 = {i.OptBackColor, i.OptForeColor, i.OptGridColor, i.OptAxesColor};
    Label3 = i.OptDrawFont;
    Check1 = i.OptAddNumStru != 0;

    for (int g = 0; g < 2; ++g)
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 8; ++c)
                CelleEPi[g][size_t(r)][size_t(c)] =
                    FormatNumero(tabellaEPi(copia_, g)[size_t(c)][size_t(r)], QStringLiteral("#######0.0"));
    for (int g = 0; g < 4; ++g)
        for (int z = 1; z <= 6; ++z)
            CelleU[size_t(g)][size_t(z)] =
                FormatNumero(tabellaU(copia_, g)[size_t(z)], QString::fromLatin1(FormatoU[g]));
    Option2 = i.TipoTarga >= 0 && i.TipoTarga <= 2 ? i.TipoTarga : -1;
}

QString Opzioni::Cella(Griglia griglia, int riga, int colonna) const
{
    if (eGrigliaEPi(griglia))
        return riga >= 0 && riga < 3 && colonna >= 0 && colonna < 9 ? CelleEPi[griglia][size_t(riga)][size_t(colonna)]
                                                                     : QString();
    if (riga < 0 || riga > 6 || colonna < 0 || colonna > 1)
        return {};
    if (colonna == 1)
        return CelleU[size_t(griglia - VSFlexGridU1)][size_t(riga)];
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
    const QDate& d = copia_.PeriodiRiscaldamento[size_t(riga)][size_t(colonna)];
    return colonna == 1 ? FormatNumero(SerialeDaData(d), QStringLiteral("#0")) : TestoData(d);
}

QImage Opzioni::Image2() const
{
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
    copia_.DatabaseName = Text1[20] = scelta->percorso;
    return true;
}

void Opzioni::CaratterePlanimetria(const QString& nome, float dimensione)
{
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
    ImmaginiRetini[size_t(Combo2)] = immagine;
    RetiniModificati = true;
    return true;
}

void Opzioni::Grid1_Click(int riga, int colonna)
{
    const int z = riga;
    if (z < 1 || z > 6)
        return;
    auto& periodo = copia_.PeriodiRiscaldamento[size_t(z)];
    const QString zona(letteraZona(z));
    const QString forma = QStringLiteral("\n(Inserire la data nella forma 'GG/MM/AAAA' ad esempio '");
    switch (colonna) {
    case 1: {
        const QString r = inputBox(QStringLiteral("Ore di accensione giornaliere per la zona  ") + zona, 7,
                                   FormatNumero(SerialeDaData(periodo[1]), QStringLiteral("##")));
        const double ore = ArrotondaPari(std::fabs(valore_numerico(r)), 0);
        if (ore > 24) {
            MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("Numero di ore non valido"));
            return;
        }
        // The settings keep whole hours (a day serial): the rounded number.
        if (!r.isEmpty())
            periodo[1] = DataDaSeriale(ore);
        return;
    }
    case 2: {
        const QString r = inputBox(QStringLiteral("Data inizio perido per la zona ") + zona + forma +
                                       TestoData(QDate::currentDate()) + QStringLiteral("')"),
                                   6, TestoData(periodo[2]));
        if (r.isEmpty())
            return;
        const std::optional<QDate> d = dataDigitata(r);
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
        if (!d || *d <= periodo[2]) {
            MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("Data fine periodo non valida"));
            return;
        }
        periodo[3] = *d;
        break;
    }
    default: return;
    }
    CalcolaGiorniRiscaldamento(copia_);
}

void Opzioni::Griglia_Click(Griglia griglia, int riga, int colonna)
{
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
    if (!r.isEmpty())
        *cella = r;
}

bool Opzioni::Command5_Click()
{
    if (MostraMessaggio(QStringLiteral("Si vogliono ripristinare le opzioni di default?"), IconaMessaggio::Domanda,
                        PulsantiMessaggio::SiNo, RispostaMessaggio::No) != RispostaMessaggio::Si)
        return false;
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
    RetiniModificati = true;
    Combo2 = -1;

    RipristinaTabelleLegge(i);
    classiRipristinate_ = true;
    RiempiControlliOpzioni();
    return true;
}

bool Opzioni::cmdOK_Click()
{
    ImpostazioniUtente n = copia_;
    if (Combo3 >= 0 && Combo3 < UnitaFabbisogno().size())
        n.u_misura = UnitaFabbisogno()[Combo3];
    if (Combo4 >= 0 && Combo4 < UnitaDispersioni().size())
        n.u_misura_falvena = UnitaDispersioni()[Combo4];
    leggiParametro010(CSText1[3], n.Parametri010);
    leggiCondizione(Text1[2], n.Variabili001, true);
    leggiCondizione(Text1[3], n.Variabili002, true);
    leggiCondizione(Text1[5], n.Variabili005, true);
    leggiCondizione(Text1[4], n.Variabili006, true);
    leggiCondizione(Text1[0], n.Variabili003, false);
    leggiCondizione(Text1[1], n.Variabili004, false);
    leggiCondizione(Text1[6], n.Variabili007, false);
    leggiCondizione(Text1[7], n.Variabili008, false);
    n.nome_progettista = CSText1[0];
    n.provincia_iscrizione = CSText1[1];
    n.numero_iscrizione = CSText1[2];
    n.ordine = Combo1;
    n.StampaProgettista = Check3D3 ? 1 : 0;
    n.StampaNumeriPagina = Check3D4 ? 1 : 0;
    n.StampaColore = Check3D5 ? 1 : 0;
    n.StampaData = Check3D6 ? 1 : 0;
    n.StampaPaginaIniziale = paginaIniziale(CSLong1);
    n.OptBackColor = Label7[0];
    n.OptForeColor = Label7[1];
    n.OptGridColor = Label7[2];
    n.OptAxesColor = Label7[3];
    n.OptDrawFont = Label3;
    n.OptAddNumStru = Check1 ? 1 : 0;
    n.OptPrintFont = Label4;
    for (int g = 0; g < 2; ++g)
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 8; ++c)
                tabellaEPi(n, g)[size_t(c)][size_t(r)] = float(valore_numerico(CelleEPi[g][size_t(r)][size_t(c)]));
    if (Option1 >= 0)
        n.TipoDati = int16_t(Option1);
    if (Option2 >= 0)
        n.TipoTarga = int16_t(Option2);
    n.DNSString = cboDSNList;
    n.ServerSQL = Text1[14];
    n.DataBaseSQL = Text1[15];
    n.UserSQLServer = Text1[13];
    // A path is a file name: blanks at its ends would name another file.
    n.DatabaseName = Text1[20].trimmed();
    for (int g = 0; g < 4; ++g)
        for (int z = 1; z <= 6; ++z)
            tabellaU(n, g)[size_t(z)] = float(valore_numerico(CelleU[size_t(g)][size_t(z)]));
    // A limit read as 0 takes its legal value now, as the next start would give it.
    ImpostaLimitiEPi(n);
    ImpostaLimitiTrasmittanza(n);

    const bool origineCambiata = n.DatabaseName != DatabaseIniziale.trimmed();
    // The archive windows close before the connection does; one that stays
    // open keeps the dialog open and everything as it was.
    if (origineCambiata && Finestre().ScaricaFinestreArchivio && !Finestre().ScaricaFinestreArchivio())
        return false;

    ImpostazioniUtente& imp = Impostazioni();
    const QString password = Text1[12];
    const bool chiaveCambiata = n.ServerSQL != imp.ServerSQL || n.UserSQLServer != imp.UserSQLServer;
    const bool passwordCambiata = password != imp.PwdSQLServer;
    applicaOpzioni(n, imp);
    if (password.isEmpty())
        imp.PwdSQLServer.clear();
    else if (passwordCambiata || chiaveCambiata)
        MemorizzaPasswordSqlServer(Segreti(), imp, password);
    Stato().DataStampa = DTPicker1;
    if (classiRipristinate_)
        ProgettoCorrente().TabellaPrestazioneAcquaCalda = ClassiAcquaCaldaPredefinite;
    Risposta = QStringLiteral("ok");
    ScriviImpostazione(imp, QStringLiteral("Parametri"), QStringLiteral("Parametri010"));

    if (origineCambiata) {
        OrigineDatiCambiata = true;
        if (Servizi().ChiudiArchivio)
            Servizi().ChiudiArchivio();
        if (Servizi().ApriArchivio)
            Servizi().ApriArchivio();
    }
    SalvaImpostazioni(imp, Servizi());
    if (RetiniModificati)
        salvaRetini(ImmaginiRetini);

    if (AnteprimaStampa* a = Anteprima(); a && Comandi().Voce(QStringLiteral("mnuFilePreview")).Spuntata())
        a->RigeneraReport(a->ReportSelezionato().trimmed());
    if (Stato().DispersioniAperto && Finestre().ScaricaDispersioni)
        Finestre().ScaricaDispersioni();
    return true;
}

void Opzioni::cmdCancel_Click()
{
    Risposta.clear();
}

} // namespace caldavia
