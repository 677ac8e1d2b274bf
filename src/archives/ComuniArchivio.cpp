/*
 * Links the rows of DatiClimatici to the municipalities of a data file compiled into the program,
 * and helps an import decide which row a record completes. The file is parsed once into a static
 * list, and a position in that list is the identity the look-ups by name, province and ISTAT code
 * return, with -1 for none. Names are compared through normalized keys, provinces through a table
 * of successions. On top of these, empty duplicates are filtered from a condition, and
 * ComuniDaCompletare finds a record's row, compares what earlier records brought and remembers
 * what was written, while CompletaRiga stores the values.
 */
#include "archives/ComuniArchivio.h"

#include "archives/ArchivioDatiClimatici.h"
#include "archives/Dialetto.h"
#include "archives/Schema.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace caldavia {

namespace {

// The columns of DatiClimatici that the data file fills, in its order.
const QStringList& colonneDati()
{
    // The order is a contract: the heading check, the field positions in LeggiComuniDecreto and
    // the order of the bound values in InserisciComuniDecreto all follow it.
    static const QStringList c{QStringLiteral("Comune"),     QStringLiteral("Provincia"),
                               QStringLiteral("regione"),    QStringLiteral("Capoluogo"),
                               QStringLiteral("Altitudine"), QStringLiteral("GradiGiorno"),
                               QStringLiteral("ZonaClimatica"), QStringLiteral("Istat"),
                               QStringLiteral("CodiceCatasto"), QStringLiteral("Popolazione")};
    return c;
}

// The data file's heading: those columns and the other names.
const QStringList& intestazione()
{
    // Ten columns plus the other names make the eleven fields that a row must have.
    static const QStringList c = colonneDati() + QStringList{QStringLiteral("AltriNomi")};
    return c;
}

// Returns false in all cases, so that a function returning bool can report and leave in one
// statement; a null errore drops the text.
bool fallito(QString* errore, const QString& testo)
{
    if (errore)
        *errore = testo;
    return false;
}

} // namespace

// All or nothing: the first row that breaks a rule ends the reading with nullopt and a message, so
// a caller never receives a partial list. Blank lines are skipped, and a file with the heading
// alone gives an empty list.
std::optional<std::vector<ComuneDecreto>> LeggiComuniDecreto(const QByteArray& testo, QString* errore)
{
    const QStringList righe = QString::fromUtf8(testo).split(QLatin1Char('\n'));
    if (righe.isEmpty() || righe[0].trimmed().split(QLatin1Char(',')) != intestazione()) {
        fallito(errore, QStringLiteral("riga 1: intestazione non valida"));
        return std::nullopt;
    }
    std::vector<ComuneDecreto> comuni;
    comuni.reserve(size_t(righe.size()));
    for (qsizetype n = 1; n < righe.size(); ++n) {
        // Trimming also removes the carriage return of a CRLF file. A final comma survives it, so
        // a row without other names still splits into eleven fields, the last one empty.
        const QString riga = righe[n].trimmed();
        if (riga.isEmpty())
            continue;
        // There is no quoting: a comma inside a name would shift the fields and the row would be
        // refused for its count.
        const QStringList c = riga.split(QLatin1Char(','));
        ComuneDecreto d;
        bool okAltitudine = false, okGradi = false, okCodici = false;
        // The fields are read only when the count is right; otherwise the three flags stay false
        // and the test below refuses the row.
        if (c.size() == 11) {
            d.comune = c[0].trimmed();
            d.provincia = c[1].trimmed();
            d.regione = c[2].trimmed();
            d.capoluogo = c[3] == QLatin1String("1");
            d.altitudine = c[4].toInt(&okAltitudine);
            d.gradiGiorno = c[5].toInt(&okGradi);
            d.zona = c[6].trimmed();
            d.istat = c[7].trimmed();
            d.codiceCatasto = c[8].trimmed();
            bool okPopolazione = false;
            const int popolazione = c[9].toInt(&okPopolazione);
            if (okPopolazione)
                d.popolazione = popolazione;
            // The two codes and the population go together: either all three are blank, or the
            // ISTAT code has 6 characters, the cadastral code 4, and the population is a number
            // from 0 up. A row with an ISTAT code but no population is refused.
            okCodici = (d.istat.isEmpty() && d.codiceCatasto.isEmpty() && c[9].trimmed().isEmpty()) ||
                       (d.istat.size() == 6 && d.codiceCatasto.size() == 4 && okPopolazione && popolazione >= 0);
            for (const QString& altro : c[10].split(QLatin1Char('/'), Qt::SkipEmptyParts))
                if (!altro.trimmed().isEmpty())
                    d.altriNomi << altro.trimmed();
        }
        // The count is tested first, so the later reads of c[3] stay within the list. The altitude
        // may be negative, the degree days may not, and the zone is one capital letter from A to
        // F.
        if (c.size() != 11 || !okCodici || d.comune.isEmpty() || d.provincia.size() != 2 || d.regione.isEmpty() ||
            (c[3] != QLatin1String("0") && c[3] != QLatin1String("1")) || !okAltitudine || !okGradi ||
            d.gradiGiorno < 0 || d.zona.size() != 1 || d.zona[0] < QLatin1Char('A') || d.zona[0] > QLatin1Char('F')) {
            fallito(errore, QStringLiteral("riga %1 non valida: %2").arg(n + 1).arg(riga));
            return std::nullopt;
        }
        comuni.push_back(std::move(d));
    }
    return comuni;
}

// Inserts one row per municipality of the data file and answers how many. The first failing insert
// ends the work; no transaction is opened or closed here, so what becomes of the rows already
// inserted depends on the caller's.
std::optional<int> InserisciComuniDecreto(QSqlDatabase& db, const std::array<int16_t, 7>& giorni, QString* errore)
{
    QFile file(RisorsaComuni);
    if (!file.open(QIODevice::ReadOnly)) {
        fallito(errore, QStringLiteral("dati dei comuni non leggibili (%1)").arg(RisorsaComuni));
        return std::nullopt;
    }
    QString motivo;
    const std::optional<std::vector<ComuneDecreto>> comuni = LeggiComuniDecreto(file.readAll(), &motivo);
    if (!comuni) {
        fallito(errore, QStringLiteral("dati dei comuni: ") + motivo);
        return std::nullopt;
    }
    // Ten columns from the file and then the heating period: eleven names for the eleven markers
    // of the statement, which the bindings below must match in order.
    QStringList colonne;
    for (const QString& c : colonneDati())
        colonne << Nome(db, c);
    colonne << Nome(db, QStringLiteral("PeriodoRiscaldamento"));
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(Nome(db, QStringLiteral("DatiClimatici")), colonne.join(QLatin1Char(','))))) {
        fallito(errore, q.lastError().text());
        return std::nullopt;
    }
    for (const ComuneDecreto& d : *comuni) {
        // The statement is prepared once; after each execution the positional binding starts again
        // from the first marker, so all eleven values are bound anew for every row.
        q.addBindValue(d.comune);
        q.addBindValue(d.provincia);
        q.addBindValue(d.regione);
        q.addBindValue(d.capoluogo ? 1 : 0);
        q.addBindValue(double(d.altitudine));
        q.addBindValue(double(d.gradiGiorno));
        q.addBindValue(d.zona);
        // A blank code is stored as NULL and not as an empty text, as is a missing population
        // below, so that unknown stays distinct from a value.
        q.addBindValue(d.istat.isEmpty() ? NullTesto() : QVariant(d.istat));
        q.addBindValue(d.codiceCatasto.isEmpty() ? NullTesto() : QVariant(d.codiceCatasto));
        q.addBindValue(d.popolazione ? QVariant(double(*d.popolazione)) : NullNumero());
        // The days are taken from the zone computed from the degree days, not from the zone letter
        // read from the file; giorni has one entry for each of seven zone numbers.
        q.addBindValue(double(giorni[size_t(ZonaDaGradiGiorno(float(d.gradiGiorno)).n)]));
        if (!q.exec()) {
            fallito(errore, QStringLiteral("%1: %2").arg(d.comune, q.lastError().text()));
            return std::nullopt;
        }
    }
    return int(comuni->size());
}

// Parsed at the first call and kept for the life of the program, so references and positions into
// the list stay valid. A resource that cannot be read or parsed gives an empty list without a
// message, and the look-ups built on it then find nothing.
const std::vector<ComuneDecreto>& ComuniDelProgramma()
{
    static const std::vector<ComuneDecreto> comuni = [] {
        QFile file(RisorsaComuni);
        if (!file.open(QIODevice::ReadOnly))
            return std::vector<ComuneDecreto>();
        return LeggiComuniDecreto(file.readAll()).value_or(std::vector<ComuneDecreto>());
    }();
    return comuni;
}

// The keys under which a name is looked up; two names match when they share one. "Forlì" gives
// "forli", and "S. Giovanni" gives "sangiovanni", "santagiovanni", "santgiovanni" and
// "santogiovanni". The list is sorted, without duplicates and never empty: a name without letters
// or digits gives one empty key.
QStringList ChiaviComune(const QString& nome)
{
    // The words, accents, case and punctuation aside.
    QStringList parole;
    QString parola;
    // The decomposition splits an accented letter into the letter and a combining mark. The mark
    // is skipped before the separator test, otherwise "Forlì d" would be cut at the accent and not
    // at the blank.
    for (const QChar c : nome.normalized(QString::NormalizationForm_KD)) {
        if (c.combiningClass() != 0)
            continue;
        const QChar l = c.toLower();
        if ((l >= QLatin1Char('a') && l <= QLatin1Char('z')) || (l >= QLatin1Char('0') && l <= QLatin1Char('9'))) {
            parola += l;
        } else if (!parola.isEmpty()) {
            parole << parola;
            parola.clear();
        }
    }
    // The last word has no separator after it, so it is added here.
    if (!parola.isEmpty())
        parole << parola;
    // Joined without blanks; "S" is any of the saints' forms.
    static const QStringList santi{QStringLiteral("san"), QStringLiteral("santo"), QStringLiteral("santa"),
                                   QStringLiteral("sant")};
    // Starting from one empty text lets every word extend all the beginnings so far. An ordinary
    // word keeps their number, an "s" multiplies it by four, so two of them give 16 combinations.
    QStringList chiavi{QString()};
    for (const QString& p : parole) {
        const QStringList scelte = p == QLatin1String("s") ? santi : QStringList{p};
        QStringList prossime;
        for (const QString& inizio : chiavi)
            for (const QString& s : scelte)
                prossime << inizio + s;
        chiavi = prossime;
    }
    chiavi.removeDuplicates();
    chiavi.sort();
    return chiavi;
}

// Reads which provinces followed a former one: a row "AA,BB/CC,text" maps AA to BB and CC. As with
// the municipalities, one invalid row refuses the whole file.
std::optional<QHash<QString, QStringList>> LeggiSuccessioniProvince(const QByteArray& testo, QString* errore)
{
    const QStringList righe = QString::fromUtf8(testo).split(QLatin1Char('\n'));
    if (righe.isEmpty() || righe[0].trimmed() != QLatin1String("Provincia,Successori,Motivo")) {
        fallito(errore, QStringLiteral("riga 1: intestazione non valida"));
        return std::nullopt;
    }
    static const QRegularExpression sigla(QStringLiteral("^[A-Z]{2}$"));
    QHash<QString, QStringList> successioni;
    for (qsizetype n = 1; n < righe.size(); ++n) {
        const QString riga = righe[n].trimmed();
        if (riga.isEmpty())
            continue;
        const QStringList c = riga.split(QLatin1Char(','));
        QStringList successori = c.size() == 3 ? c[1].trimmed().split(QLatin1Char('/')) : QStringList();
        // Empty parts are kept by the split, so "BB//CC" or a blank successor field reaches the
        // check below as an empty code and is refused.
        for (QString& s : successori)
            s = s.trimmed();
        // The count comes first because the other conditions read c[0] and c[1]. A province may
        // appear once as the former one, and may not be its own successor.
        const bool valida = c.size() == 3 && sigla.match(c[0].trimmed()).hasMatch() &&
                            !successioni.contains(c[0].trimmed()) && !successori.isEmpty() &&
                            std::all_of(successori.cbegin(), successori.cend(), [&](const QString& s) {
                                return sigla.match(s).hasMatch() && s != c[0].trimmed();
                            });
        if (!valida) {
            fallito(errore, QStringLiteral("riga %1 non valida: %2").arg(n + 1).arg(riga));
            return std::nullopt;
        }
        successori.removeDuplicates();
        successioni.insert(c[0].trimmed(), successori);
    }
    return successioni;
}

// The direct successors of a province, whatever the case and the outer blanks of the code. An
// unknown code gives a static empty list, so the returned reference stays valid in both cases.
const QStringList& ProvinceDerivate(const QString& provincia)
{
    static const QHash<QString, QStringList> derivate = [] {
        QFile file(RisorsaSuccessioniProvince);
        if (!file.open(QIODevice::ReadOnly))
            return QHash<QString, QStringList>();
        return LeggiSuccessioniProvince(file.readAll()).value_or(QHash<QString, QStringList>());
    }();
    static const QStringList nessuna;
    const auto i = derivate.constFind(provincia.trimmed().toUpper());
    return i == derivate.cend() ? nessuna : *i;
}

// True for equal codes, two blank ones included, or when one province directly succeeded the
// other, in either direction. It is not transitive: if BB and CC both came from AA, each is near
// AA, but that alone does not make BB near CC.
bool ProvinceVicine(const QString& a, const QString& b)
{
    const QString x = a.trimmed().toUpper(), y = b.trimmed().toUpper();
    return x == y || ProvinceDerivate(x).contains(y) || ProvinceDerivate(y).contains(x);
}

namespace {

// The names of the provinces that are not the names of their capitals
// (ISTAT's denominations, and the other forms they are written in), and of
// the capitals that shared the seat, those of the earlier lists included.
const QHash<QString, QString>& nomiProvince()
{
    static const QHash<QString, QString> nomi = [] {
        const struct {
            const char* sigla;
            const char* nome;
        } altri[] = {
            {"AO", "Valle d'Aosta"},
            {"AO", "Vallée d'Aoste"},
            {"BT", "Barletta-Andria-Trani"},
            {"BT", "Andria"},
            {"BT", "Trani"},
            {"BZ", "Alto Adige"},
            {"BZ", "Südtirol"},
            {"FC", "Forlì-Cesena"},
            {"MB", "Monza e della Brianza"},
            {"MB", "Monza e Brianza"},
            {"MB", "Monza Brianza"},
            {"MS", "Massa-Carrara"},
            {"PU", "Pesaro e Urbino"},
            {"PU", "Pesaro-Urbino"},
            {"SU", "Sud Sardegna"},
            {"VB", "Verbano-Cusio-Ossola"},
            {"CI", "Carbonia-Iglesias"},
            {"CI", "Iglesias"},
            {"VS", "Medio Campidano"},
            {"VS", "Sanluri"},
            {"VS", "Villacidro"},
            {"OG", "Ogliastra"},
            {"OG", "Lanusei"},
            {"OG", "Tortolì"},
            {"OT", "Olbia-Tempio"},
            {"OT", "Olbia"},
            {"OT", "Tempio Pausania"},
            // Other-language and short forms of the names, and the bodies that
            // stand for provinces today (Friuli's, Sardinia's of 2021: those of
            // Gallura are in SS today, those of the Sulcis in SU).
            {"AO", "Aoste"},
            {"TN", "Trient"},
            {"SP", "Spezia"},
            {"RM", "Roma Capitale"},
            {"SS", "Gallura Nord-Est Sardegna"},
            {"SS", "Nord-Est Sardegna"},
            {"SS", "Gallura"},
            {"SU", "Sulcis Iglesiente"},
        };
        // The capitals of the data file go in first, with their other names, and the table after
        // them. Inserting replaces an existing key, so on a clash the table's code prevails.
        QHash<QString, QString> h;
        for (const ComuneDecreto& c : ComuniDelProgramma())
            if (c.capoluogo)
                for (const QString& nome : QStringList{c.comune} + c.altriNomi)
                    for (const QString& k : ChiaviComune(nome))
                        h.insert(k, c.provincia);
        for (const auto& a : altri)
            for (const QString& k : ChiaviComune(QString::fromUtf8(a.nome)))
                h.insert(k, QString::fromLatin1(a.sigla));
        return h;
    }();
    return nomi;
}

} // namespace

// Turns a province as people write it into its code; nullopt means that the name is not known.
std::optional<QString> SiglaProvincia(const QString& testo)
{
    const QString t = testo.trimmed();
    // A text of up to two characters is taken as a code and returned as written, without a check
    // or a change of case; a blank text therefore gives an empty code, not nullopt.
    if (t.size() <= 2)
        return t;
    // "Provincia di Lecco", "Città metropolitana di Milano" (written "Citta'"
    // too), "Autonome Provinz Bozen", "Ente di decentramento regionale di Udine".
    static const QRegularExpression ente(
        QStringLiteral("^(provincia( autonoma)?|citt(a'|a\u2019|\u00e0|a) metropolitana|libero consorzio comunale|"
                       "ente di decentramento regionale|(autonome )?provinz)\\s+"
                       "((di|del|della|dello|dei)\\s+|(dell'|dell\u2019)\\s*)?"),
        QRegularExpression::CaseInsensitiveOption);
    // Looks up one name without its leading words for the body. Group 7 of the expression is the
    // elided "dell'", so a capturing group added before it would shift the number used here.
    const auto sigla = [](const QString& nome) -> std::optional<QString> {
        // "dell'Aquila" is of L'Aquila, "dell'Ogliastra" of the Ogliastra.
        const QRegularExpressionMatch m = ente.match(nome);
        // The match is anchored at the start, so its length is where the name begins. "Provincia
        // dell'Aquila" leaves "Aquila", and "L'Aquila" is added as the second attempt, with the
        // key "laquila".
        QStringList nomi{nome.mid(m.hasMatch() ? m.capturedLength() : 0)};
        if (m.hasMatch() && !m.captured(7).isEmpty())
            nomi << QStringLiteral("L'") + nomi.front();
        for (const QString& n : nomi)
            for (const QString& k : ChiaviComune(n)) {
                const auto i = nomiProvince().constFind(k);
                if (i != nomiProvince().cend())
                    return *i;
            }
        return std::nullopt;
    };
    // The whole text goes first, so that a name made of several parts is found under its own key
    // before it is cut.
    if (const std::optional<QString> s = sigla(t))
        return s;
    // A name in two languages: "Provincia autonoma di Bolzano - Alto Adige",
    // "Bolzano/Bozen".
    static const QRegularExpression parti(QStringLiteral("\\s+[-\u2013]\\s+|/"));
    // A hyphen separates only with blanks on both sides, so "Forlì-Cesena" is not cut here, while
    // a slash always does. The first part that is known decides.
    for (const QString& parte : t.split(parti, Qt::SkipEmptyParts))
        if (const std::optional<QString> s = sigla(parte.trimmed()))
            return s;
    return std::nullopt;
}

namespace {

// The rows of the program's data file by each key of each of their names.
const QHash<QString, std::vector<int>>& comuniPerChiave()
{
    // Keys lead to positions in ComuniDelProgramma. The duplicates are removed across all names of
    // a municipality, so it appears once under a key, and a key with several positions means
    // different municipalities of like name.
    static const QHash<QString, std::vector<int>> indice = [] {
        QHash<QString, std::vector<int>> h;
        const std::vector<ComuneDecreto>& comuni = ComuniDelProgramma();
        for (int i = 0; i < int(comuni.size()); ++i) {
            QStringList chiavi;
            for (const QString& nome : QStringList{comuni[size_t(i)].comune} + comuni[size_t(i)].altriNomi)
                chiavi << ChiaviComune(nome);
            chiavi.removeDuplicates();
            for (const QString& k : chiavi)
                h[k].push_back(i);
        }
        return h;
    }();
    return indice;
}

} // namespace

// The position of the one municipality that the name and province identify, or -1 when there is
// none or the choice stays open. A blank province admits all of them, so a name borne by two
// municipalities then gives -1.
int ComuneDelProgramma(const QString& nome, const QString& provincia)
{
    const std::vector<ComuneDecreto>& comuni = ComuniDelProgramma();
    const QString sigla = provincia.trimmed().toUpper();
    std::vector<int> trovati;
    // A name with "S." has several keys that may lead to the same row, hence the test that it was
    // not found already; a repeated row would look like an ambiguity.
    for (const QString& k : ChiaviComune(nome))
        for (const int i : comuniPerChiave().value(k))
            if ((sigla.isEmpty() || ProvinceVicine(sigla, comuni[size_t(i)].provincia)) &&
                std::find(trovati.begin(), trovati.end(), i) == trovati.end())
                trovati.push_back(i);
    // Near provinces are admitted first because a record may carry a former code. If that leaves
    // several, the exact province decides: with homonyms in AA and in its successor BB, asking for
    // AA keeps the one in AA. When none has the exact code the list empties and the answer is -1.
    if (trovati.size() > 1 && !sigla.isEmpty())
        std::erase_if(trovati, [&](int i) { return comuni[size_t(i)].provincia != sigla; });
    return trovati.size() == 1 ? trovati.front() : -1;
}

// Municipalities without a code are not in the index, so a blank code gives -1 like an unknown
// one.
int ComuneDelCodiceIstat(const QString& istat)
{
    static const QHash<QString, int> perIstat = [] {
        QHash<QString, int> h;
        const std::vector<ComuneDecreto>& comuni = ComuniDelProgramma();
        for (int i = 0; i < int(comuni.size()); ++i)
            if (!comuni[size_t(i)].istat.isEmpty())
                h.insert(comuni[size_t(i)].istat, i);
        return h;
    }();
    return perIstat.value(istat.trimmed(), -1);
}

// Whether a name can be that of the municipality at this position, its other names included; one
// key in common is enough, and a position outside the list is false.
bool NomeDelComune(const QString& nome, int comune)
{
    if (comune < 0 || comune >= int(ComuniDelProgramma().size()))
        return false;
    const ComuneDecreto& c = ComuniDelProgramma()[size_t(comune)];
    const QStringList chiavi = ChiaviComune(nome);
    for (const QString& suo : QStringList{c.comune} + c.altriNomi)
        for (const QString& k : ChiaviComune(suo))
            if (chiavi.contains(k))
                return true;
    return false;
}

// A known code settles the matter whatever the name and province say; these are used when the code
// is blank or not in the data file. A caller that must detect a contradiction has to compare the
// name itself, as ComuniDaCompletare::Riga does.
int ComuneDellaRiga(const QString& nome, const QString& provincia, const QString& istat)
{
    if (const int i = ComuneDelCodiceIstat(istat); i >= 0)
        return i;
    return ComuneDelProgramma(nome, provincia);
}

namespace {

// A row of DatiClimatici as the look-ups of a municipality see it.
struct RigaClimatica {
    QVariant id;
    QString nome;      // blanks trimmed
    QString comune;    // blanks trimmed, folded
    QString provincia; // blanks trimmed, upper case
    QString istat;     // blanks trimmed
    QVariant altitudine;
    bool conValori = false; // a monthly mean temperature or irradiation known and not 0

    // The municipality: its row of the program's data file, else its name and province.
    QString municipio() const
    {
        // The two forms let rows written differently fall together when the data file knows them,
        // as "#12" for position 12, and still tell apart the rest by folded name and province.
        const int c = ComuneDellaRiga(nome, provincia, istat);
        return c >= 0 ? QStringLiteral("#%1").arg(c) : comune + QLatin1Char('\n') + provincia;
    }
};

// The monthly columns whose values make a row's monthly values: the mean
// temperatures and the irradiations.
const QStringList& colonneMensili()
{
    // The series whose name begins with "Pres_" are left out: a row with figures in those alone
    // counts as having no monthly values.
    static const QStringList m = [] {
        QStringList c;
        for (const QString& serie : SerieMensili())
            if (!serie.startsWith(QLatin1String("Pres_")))
                for (const QString& mese : SuffissiMesi())
                    c << serie + mese;
        return c;
    }();
    return m;
}

bool colonnaMensile(const QString& colonna)
{
    // Column names are compared without case, since the values to import may spell them
    // differently from the schema.
    return colonneMensili().contains(colonna, Qt::CaseInsensitive);
}

// Values holding a monthly value: one known and not 0.
bool valoriMensili(const ValoriRiga& valori)
{
    return std::any_of(valori.begin(), valori.end(), [](const auto& v) {
        return !v.second.isNull() && v.second.toDouble() != 0 && colonnaMensile(v.first);
    });
}

// The rows of DatiClimatici that a condition selects, in the order given.
bool righeClimatiche(QSqlDatabase& db, const CondizioneSql& c, const QString& ordine,
                     std::vector<RigaClimatica>& righe, QString* errore)
{
    // The order of the selected columns is fixed by hand: the five identifying ones at 0 to 4, the
    // monthly ones from 5 on. The reading below relies on these positions.
    const QStringList& mensili = colonneMensili();
    QStringList colonne;
    for (const char* n : {"ID", "Comune", "Provincia", "Altitudine", "Istat"})
        colonne << Nome(db, QString::fromLatin1(n));
    for (const QString& n : mensili)
        colonne << Nome(db, n);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                            .arg(colonne.join(QLatin1Char(',')), Nome(db, QStringLiteral("DatiClimatici")), c.sql,
                                 ordine.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordine));
    // The values are bound in the order of the condition's markers. A failed prepare is kept in
    // ok, and the execution is then skipped, so the message is that of the step that failed.
    for (const QVariant& v : c.valori)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        return fallito(errore, q.lastError().text());
    const int n = int(colonne.size());
    while (q.next()) {
        const QString nome = q.value(1).toString().trimmed();
        // The initializers follow the members of RigaClimatica, not the query: the ISTAT code
        // (column 4) comes before the altitude (column 3).
        RigaClimatica r{q.value(0), nome, PiegaTesto(nome), q.value(2).toString().trimmed().toUpper(),
                        q.value(4).toString().trimmed(), q.value(3), false};
        // Stops at the first monthly figure that is neither NULL nor 0; a negative temperature
        // counts as a value.
        for (int i = 5; i < n && !r.conValori; ++i)
            r.conValori = !q.isNull(i) && q.value(i).toDouble() != 0;
        righe.push_back(std::move(r));
    }
    return true;
}

} // namespace

// Narrows a condition so that a row without monthly values is left out when another selected row
// of the same municipality has them. Where no row has values, all of them stay. A failed query
// gives nullopt.
std::optional<CondizioneSql> SenzaRigheVuoteDoppie(QSqlDatabase& db, const CondizioneSql& condizione, QString* errore)
{
    std::vector<RigaClimatica> righe;
    if (!righeClimatiche(db, condizione, QString(), righe, errore))
        return std::nullopt;
    // The first pass notes for each municipality whether any of its rows has values; only then can
    // the second judge the empty ones, whatever the order of the rows. municipi runs parallel to
    // righe.
    QHash<QString, bool> conValori;
    QStringList municipi;
    for (const RigaClimatica& r : righe) {
        municipi << r.municipio();
        conValori[municipi.last()] = conValori.value(municipi.last()) || r.conValori;
    }
    // The excluded keys are appended after the original values because their markers come last in
    // the text. With rows 4 (empty) and 9 (with values) of one municipality, the condition gains
    // "NOT IN (?)" with 4 bound.
    CondizioneSql c = condizione;
    QStringList segni;
    for (size_t i = 0; i < righe.size(); ++i)
        if (const RigaClimatica& r = righe[i]; !r.conValori && conValori.value(municipi[qsizetype(i)])) {
            segni << QStringLiteral("?");
            c.valori << r.id;
        }
    // The parentheses keep an OR in the original condition from escaping the added AND. Without
    // excluded rows the condition is returned unchanged, which also avoids an empty list.
    if (!segni.isEmpty())
        c.sql = QStringLiteral("(%1) AND %2 NOT IN (%3)").arg(condizione.sql, Nome(db, QStringLiteral("ID")),
                                                            segni.join(QLatin1Char(',')));
    return c;
}

// Finds the row that a record should complete. A key is the row; 0 means there is none to
// complete, because the name is blank, the municipality already has values, or no single row
// remains; nullopt is an error, with its message in errore.
std::optional<qint64> ComuniDaCompletare::Riga(const QString& comune, const QString& provincia,
                                               const QString& istat, const QVariant& altitudine, QString* errore,
                                               int* delProgramma)
{
    // Set before anything can return, so the caller finds -1 on every path that identifies
    // nothing.
    if (delProgramma)
        *delProgramma = -1;
    // The visible rows are read at the first call and kept. lette_ is set after the query has
    // succeeded, so a failed reading is tried again at the next call. Rows added to the table
    // later are not seen.
    if (!lette_) {
        std::vector<RigaClimatica> tutte;
        if (!righeClimatiche(db_, {Nome(db_, QStringLiteral("nascondi")) + QStringLiteral(" = 0"), {}},
                             Nome(db_, QStringLiteral("ID")), tutte, errore))
            return std::nullopt;
        lette_ = true;
        for (const RigaClimatica& r : tutte) {
            // perChiave_ and perComune_ hold positions in righe_, so its elements must not be
            // removed or reordered once indexed.
            const size_t n = righe_.size();
            const int c = ComuneDellaRiga(r.nome, r.provincia, r.istat);
            righe_.push_back({r.id.toLongLong(), r.provincia, r.altitudine, r.conValori, false, c, false, {}});
            for (const QString& k : ChiaviComune(r.nome))
                perChiave_[k].push_back(n);
            if (c >= 0)
                perComune_[c].push_back(n);
        }
    }
    if (comune.trimmed().isEmpty())
        return 0;
    // A code of another municipality: the record names two.
    if (const int i = ComuneDelCodiceIstat(istat); i >= 0 && !NomeDelComune(comune, i)) {
        // The code belongs to a municipality that does not bear the record's name. Choosing either
        // could write the values into the wrong row, so the record is refused with both names in
        // the message.
        const ComuneDecreto& suo = ComuniDelProgramma()[size_t(i)];
        if (errore)
            *errore = QStringLiteral("il codice ISTAT %1 è del comune di %2 (%3), non di \"%4\"")
                          .arg(istat.trimmed(), suo.comune, suo.provincia, comune.trimmed());
        return std::nullopt;
    }
    const QString sigla = provincia.trimmed().toUpper();
    // The rows of the record's municipality, those this import filled included.
    std::vector<size_t> stesse;
    // The same row can be reached through several keys and again through its municipality; it must
    // be counted once, since the end of the method asks for exactly one.
    const auto aggiungi = [&](size_t n) {
        if (std::find(stesse.begin(), stesse.end(), n) == stesse.end())
            stesse.push_back(n);
    };
    // Without a province the code is tried first and then the name; with one, the name and the
    // province decide. A result of -1 does not end the search, as the rows with a matching name
    // are still gathered.
    const int c = sigla.isEmpty() ? ComuneDellaRiga(comune, QString(), istat) : ComuneDelProgramma(comune, sigla);
    // Without a province, a municipality of the data file is its rows alone.
    if (!(sigla.isEmpty() && c >= 0))
        for (const QString& k : ChiaviComune(comune))
            for (const size_t n : perChiave_.value(k))
                if (sigla.isEmpty() || ProvinceVicine(sigla, righe_[n].provincia))
                    aggiungi(n);
    // Adds the rows tied to the same municipality of the data file, which may be stored under
    // another of its names and so share no key with the record.
    if (c >= 0)
        for (const size_t n : perComune_.value(c))
            aggiungi(n);
    if (delProgramma && sigla.isEmpty())
        *delProgramma = c;
    if (sigla.isEmpty() && c < 0 && !stesse.empty()) {
        // No province: the rows must be of one municipality (of the record's
        // altitude, when several have its name).
        const auto municipio = [&](size_t n) {
            // Rows outside the data file are told apart by province alone, which is enough here
            // because all of them were found by the same name.
            return righe_[n].comune >= 0 ? QStringLiteral("#%1").arg(righe_[n].comune)
                                         : QLatin1Char('?') + righe_[n].provincia;
        };
        QStringList municipi;
        for (const size_t n : stesse)
            municipi << municipio(n);
        municipi.removeDuplicates();
        // The altitude may settle a homonymy. Both sides are compared as float, so a value kept in
        // single precision equals the same altitude in double; rows without an altitude do not
        // take part.
        if (municipi.size() > 1 && !altitudine.isNull()) {
            QStringList allaQuota;
            for (const size_t n : stesse)
                if (!righe_[n].altitudine.isNull() &&
                    float(righe_[n].altitudine.toDouble()) == float(altitudine.toDouble()))
                    allaQuota << municipio(n);
            allaQuota.removeDuplicates();
            // When one municipality alone has a row at that altitude, all its rows stay, those at
            // other altitudes too. With homonyms at 230 and 610 m, a record at 610 m keeps the
            // second.
            if (allaQuota.size() == 1) {
                std::erase_if(stesse, [&](size_t n) { return municipio(n) != allaQuota.front(); });
                municipi = allaQuota;
                if (delProgramma)
                    *delProgramma = righe_[stesse.front()].comune;
            }
        }
        // Still more than one municipality: the provinces are listed for the message, and the
        // record is refused rather than assigned by chance.
        if (municipi.size() > 1) {
            QStringList province;
            for (const size_t n : stesse) {
                const int d = righe_[n].comune;
                const QString p = d >= 0 ? ComuniDelProgramma()[size_t(d)].provincia : righe_[n].provincia;
                province << (p.isEmpty() ? QStringLiteral("senza provincia") : p);
            }
            province.removeDuplicates();
            province.sort();
            if (errore)
                *errore = QStringLiteral("%1 comuni si chiamano \"%2\" (%3) e il record non ne indica la provincia")
                              .arg(municipi.size())
                              .arg(comune.trimmed(), province.join(QStringLiteral(", ")));
            return std::nullopt;
        }
    }
    // One row with values among those found is enough to answer 0. The flag is the one read from
    // the table; Completata does not change it, so a row filled by an earlier record can still be
    // found for the next.
    for (const size_t n : stesse)
        if (righe_[n].conValori)
            return 0;
    // A row that an earlier record of this import filled stays the row of its
    // municipality: the records are joined in it (ComuniDaCompletare::Completata).
    // Of several: the record's very province, then its altitude (Ferentino's two rows).
    if (stesse.size() > 1 && !sigla.isEmpty() &&
        std::any_of(stesse.begin(), stesse.end(), [&](size_t n) { return righe_[n].provincia == sigla; }))
        std::erase_if(stesse, [&](size_t n) { return righe_[n].provincia != sigla; });
    // The altitude is consulted only between several rows; a single one is accepted whatever its
    // altitude. When none has the record's altitude the list empties and the answer is 0.
    if (stesse.size() > 1 && !altitudine.isNull()) {
        std::erase_if(stesse, [&](size_t n) {
            const QVariant& a = righe_[n].altitudine;
            return a.isNull() || float(a.toDouble()) != float(altitudine.toDouble());
        });
    }
    return stesse.size() == 1 ? righe_[stesse.front()].id : 0;
}

// Prepares a further record for a row that this import already completed, and answers the columns
// where the two disagree. It may remove entries from valori. It must run before Completata
// receives the same values, since that replaces the earlier ones and no difference would be left
// to see.
QStringList ComuniDaCompletare::Unisci(qint64 id, ValoriRiga& valori) const
{
    // The row's own, which no record changes.
    static const QStringList propri{QStringLiteral("ID"),        QStringLiteral("Comune"),
                                    QStringLiteral("Provincia"), QStringLiteral("regione"),
                                    QStringLiteral("Capoluogo"), QStringLiteral("Istat"),
                                    QStringLiteral("CodiceCatasto")};
    QStringList cambiate;
    for (const RigaComune& r : righe_) {
        if (r.id != id || !r.completata)
            continue;
        // When an earlier record brought monthly values and this one has nothing but zeros or
        // NULLs there, its monthly columns are dropped; otherwise its zeros would overwrite the
        // real figures.
        if (r.conValoriPortati && !valoriMensili(valori))
            std::erase_if(valori, [](const auto& v) { return colonnaMensile(v.first); });
        for (const auto& [colonna, valore] : valori) {
            // The values brought before are stored under lower-case names by Completata, so the
            // search must use the same form.
            const auto prima = r.portati.constFind(colonna.toLower());
            if (valore.isNull() || prima == r.portati.cend() || prima->isNull() ||
                propri.contains(colonna, Qt::CaseInsensitive))
                continue;
            // Numbers are compared as numbers, so an integer 230 equals 230.0. If either side is
            // text both are compared as text, which keeps "012" different from "12".
            const bool numeri = prima->canConvert<double>() && valore.canConvert<double>() &&
                                prima->typeId() != QMetaType::QString && valore.typeId() != QMetaType::QString;
            if (numeri ? prima->toDouble() != valore.toDouble() : prima->toString() != valore.toString())
                cambiate << colonna;
        }
    }
    return cambiate;
}

// Records what was written into a row, for the comparisons of Unisci. The note that monthly values
// arrived is never withdrawn, a NULL leaves the earlier value in place, and a later value replaces
// it.
void ComuniDaCompletare::Completata(qint64 id, const ValoriRiga& valori)
{
    for (RigaComune& r : righe_)
        if (r.id == id) {
            r.completata = true;
            r.conValoriPortati = r.conValoriPortati || valoriMensili(valori);
            for (const auto& [colonna, valore] : valori)
                if (!valore.isNull())
                    r.portati.insert(colonna.toLower(), valore);
        }
}

// Writes the known values of a record into an existing row. NULLs, the columns that identify the
// row and the codes it already has are passed over, so a record can add a missing code but not
// change one.
bool CompletaRiga(QSqlDatabase& db, qint64 id, const ValoriRiga& valori, QString* errore)
{
    static const QStringList propri{QStringLiteral("ID"), QStringLiteral("Comune"), QStringLiteral("Provincia"),
                                    QStringLiteral("regione"), QStringLiteral("Capoluogo")};
    // The codes the row has are ISTAT's (or the ones its archive gave it).
    static const QStringList codici{QStringLiteral("Istat"), QStringLiteral("CodiceCatasto")};
    QStringList suoi;
    {
        // The enclosing block ends this query before the update of the same table begins.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = q.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                .arg(Nome(db, codici[0]), Nome(db, codici[1]),
                                     Nome(db, QStringLiteral("DatiClimatici")), Nome(db, QStringLiteral("ID"))));
        q.addBindValue(id);
        ok = ok && q.exec();
        if (!ok)
            return fallito(errore, q.lastError().text());
        if (q.next())
            for (int i = 0; i < 2; ++i) {
                // A lone "-" counts as no code, like a blank or NULL, and may therefore be
                // replaced.
                const QString codice = q.value(i).toString().trimmed();
                if (!codice.isEmpty() && codice != QLatin1String("-"))
                    suoi << codici[i];
            }
    }
    QStringList assegnazioni;
    QVariantList legati;
    bool gradiGiorno = false, periodo = false;
    for (const auto& [colonna, valore] : valori) {
        if (valore.isNull() || propri.contains(colonna, Qt::CaseInsensitive) ||
            suoi.contains(colonna, Qt::CaseInsensitive))
            continue;
        // Names cannot be bound, so they are quoted into the text while the values are bound; the
        // two lists must grow together to keep markers and values aligned.
        assegnazioni << Nome(db, colonna) + QStringLiteral(" = ?");
        legati << valore;
        gradiGiorno = gradiGiorno || colonna.compare(QLatin1String("GradiGiorno"), Qt::CaseInsensitive) == 0;
        periodo = periodo || colonna.compare(QLatin1String("PeriodoRiscaldamento"), Qt::CaseInsensitive) == 0;
    }
    // The row's period went with its own degree days.
    if (gradiGiorno && !periodo) {
        // New degree days without a period of their own clear the stored one, also when the record
        // carries the period as NULL, since NULLs were skipped above.
        assegnazioni << Nome(db, QStringLiteral("PeriodoRiscaldamento")) + QStringLiteral(" = ?");
        legati << NullNumero();
    }
    // Nothing to write counts as success; an UPDATE with an empty SET would not be valid SQL.
    if (assegnazioni.isEmpty())
        return true;
    // The key is bound last because its marker, in the WHERE, follows those of the SET.
    legati << id;
    QString motivo;
    if (!Esegui(db,
                QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                    .arg(Nome(db, QStringLiteral("DatiClimatici")), assegnazioni.join(QStringLiteral(", ")),
                         Nome(db, QStringLiteral("ID"))),
                legati, &motivo))
        return fallito(errore, motivo);
    return true;
}

} // namespace caldavia
