#pragma once
// The municipalities a new embedded archive receives: the degree days,
// climatic zone and altitude of every Italian municipality (D.P.R. 412/93,
// Allegato A) with today's province, ISTAT code, cadastral code and
// population (ISTAT), read from the program's data file
// data/comuni/comuni_dpr412.csv, compiled in as a resource. Nothing monthly:
// the table has no temperature, irradiation, design temperature, coordinates
// or wind data. And how climate data brought in later meet those rows.
#include "archives/TestoSql.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

inline const QString RisorsaComuni = QStringLiteral(":/dati/comuni/comuni_dpr412.csv");
inline const QString RisorsaSuccessioniProvince = QStringLiteral(":/dati/comuni/successioni_province.csv");

// One row of the data file.
struct ComuneDecreto {
    QString comune;
    QString provincia;
    QString regione;
    bool capoluogo = false;
    int altitudine = 0;
    int gradiGiorno = 0;
    QString zona;
    // Empty for a municipality merged into another since the decree.
    QString istat;
    QString codiceCatasto;
    std::optional<int> popolazione;
    // The other names it goes by: the decree's for one renamed since (as the
    // archives made before wrote it), ISTAT's in another language, the
    // official short form ("Reggio Emilia").
    QStringList altriNomi;
};

// The rows of the data file's text (UTF-8, a heading line "Comune,Provincia,
// regione,Capoluogo,Altitudine,GradiGiorno,ZonaClimatica,Istat,CodiceCatasto,
// Popolazione,AltriNomi", then one row per municipality; Istat,
// CodiceCatasto and Popolazione all empty or all given; AltriNomi the other
// names separated by "/"). Nothing, with the line at fault in errore, when a
// row cannot be read.
std::optional<std::vector<ComuneDecreto>> LeggiComuniDecreto(const QByteArray& testo, QString* errore = nullptr);

// The rows of the program's data file, read once; none when it cannot be
// read (a test reads it whole).
const std::vector<ComuneDecreto>& ComuniDelProgramma();

// The keys by which a municipality's name compares with another: case,
// accents, punctuation and blanks aside ("CANTU'" is Cantù, "SANT ANGELO
// LODIGIANO" Sant'Angelo Lodigiano), a word "S" or "S." standing for San,
// Santo, Santa or Sant'; two names are the same when they share a key. The
// data file's generator (data/comuni/genera_comuni.py, chiavi) joins the
// decree's rows to ISTAT's list by the same comparison.
QStringList ChiaviComune(const QString& nome);

// Every municipality of the data file into DatiClimatici, with the heating
// period that the settings give its zone (giorni[1..6], zones A..F, the zone
// of its degree days, as the climate window sets it). One prepared
// statement, no transaction of its own: the caller's holds it. The number of
// rows written, nothing with errore when the file or a statement fails.
std::optional<int> InserisciComuniDecreto(QSqlDatabase& db, const std::array<int16_t, 7>& giorni,
                                          QString* errore = nullptr);

// The provinces that took the municipalities of a province code since the
// decree ("CO" gives "LC"), so that a record written with an older code finds
// its municipality: data/comuni/successioni_province.csv, compiled in beside
// the municipalities and read by the data file's generator too. Each code the
// decree, the province lists since 1992 and earlier archives wrote (FO and
// PS, the decree's Forlì and Pesaro; the Sardinian provinces of 2005-2016; MZ)
// lists every province of today, and of between, that holds its
// municipalities: the list is not followed from one code to the next.
const QStringList& ProvinceDerivate(const QString& provincia);
// That file's text read: each code with its provinces; nothing, errore naming
// the line, when a line is not a code, its codes (separated by "/", not itself)
// and a reason, or repeats a code.
std::optional<QHash<QString, QStringList>> LeggiSuccessioniProvince(const QByteArray& testo,
                                                                    QString* errore = nullptr);
// Two province codes under which one municipality may stand: the same, or
// one made from the other since 1993 (either way: "CO" and "LC", "LC" and
// "CO"); blanks and case aside.
bool ProvinceVicine(const QString& a, const QString& b);

// The province code a record's province text stands for: a text of up to two
// characters is the code as written ("" none); a longer one is the name of a
// province, of today or of the earlier lists ("Lecco", "Monza e della
// Brianza", "Carbonia-Iglesias", "Provincia di Lecco", "Bozen": case, accents
// and punctuation aside), or of its capital. Nothing when it names none.
std::optional<QString> SiglaProvincia(const QString& testo);

// The row of the program's data file that a municipality is, by its name or
// any other name it goes by (ChiaviComune) and its province (the same, or a
// neighbouring one: ProvinceVicine; any with an empty province); of several,
// the one of that very province. -1 when none or still several.
int ComuneDelProgramma(const QString& nome, const QString& provincia);
// The row of the program's data file that an archive row is: the one of its
// ISTAT code, else the one of its name and province (ComuneDelProgramma: a
// row without a province is the one municipality of its name). -1 when none.
int ComuneDellaRiga(const QString& nome, const QString& provincia, const QString& istat);

// The condition on DatiClimatici without the rows that hold no monthly values
// while a row it selects of the same municipality holds them: the same row of
// the program's data file (ComuneDellaRiga: a row without a province, or with
// a province of before, is its municipality's), else the same name (without
// regard to case and accents) and province; nothing, errore saying why, when
// the query fails.
std::optional<CondizioneSql> SenzaRigheVuoteDoppie(QSqlDatabase& db, const CondizioneSql& condizione,
                                                   QString* errore = nullptr);

// The rows that climate records brought in (an exchange file, a legacy
// file) fill instead of adding others. The rows of a record's municipality
// are the rows not hidden whose name compares as the record's
// (ChiaviComune) under a neighbouring province (ProvinceVicine; any, when the
// record names none), and those that are the same municipality of the
// program's data file under another name it goes by (a renamed one, a short
// or bilingual form: ComuneDelProgramma), in archives made before the change
// as in new ones. A record without a province is of the one municipality
// that its ISTAT code names, else of the one of its name (of its altitude,
// when several have the name); with several it names none and is refused.
// The record fills the one row among them, when none held monthly values
// before the import; of several, the one of the record's very province, then
// the one of its altitude. The records of one municipality in one import are
// joined in its one row (Unisci). A record whose ISTAT code is of a
// municipality of the data file that none of its names is ("Milano" with
// Lecco's code) is refused, both named. The archive's rows are read once, at
// the first look-up: an import of a whole table asks for each of its records.
class ComuniDaCompletare {
public:
    explicit ComuniDaCompletare(QSqlDatabase& db) : db_(db) {}
    // The row's key; 0 when there is none (the record is then added);
    // nothing, errore saying why, when the archive cannot be read or the
    // record without a province may be of several municipalities. For a
    // record without a province, delProgramma gets the row of the program's
    // data file of its municipality (-1 none).
    std::optional<qint64> Riga(const QString& comune, const QString& provincia, const QString& istat,
                               const QVariant& altitudine, QString* errore = nullptr, int* delProgramma = nullptr);
    // Before a record fills row id: when an earlier record of this import
    // filled it, a record without monthly values (none known and not 0)
    // leaves that record's monthly values (they are taken out of valori),
    // and the columns whose known value this record changes are returned;
    // the later record holds.
    QStringList Unisci(qint64 id, ValoriRiga& valori) const;
    // The row was filled with valori (those known count).
    void Completata(qint64 id, const ValoriRiga& valori);

private:
    struct RigaComune {
        qint64 id = 0;
        QString provincia;
        QVariant altitudine;
        bool conValori = false;
        bool completata = false; // by a record of this import
        int comune = -1;         // its row of the program's data file (ComuneDellaRiga)
        bool conValoriPortati = false;    // monthly values brought by this import
        QHash<QString, QVariant> portati; // the values known it brought, by column (lower case)
    };
    QSqlDatabase& db_;
    bool lette_ = false;
    std::vector<RigaComune> righe_;
    QHash<QString, std::vector<size_t>> perChiave_;   // by each key of the row's name
    QHash<int, std::vector<size_t>> perComune_;       // by the row of the program's data file
};

// Fills that row with every value of valori that is known (not NULL), but
// its own name, province, region and capital mark, and the ISTAT and
// cadastral codes it has (a row without them takes the record's). Degree days brought
// without a heating period leave the period unknown, so that the zone they
// give gives it too (CorreggiDatiArchivio).
bool CompletaRiga(QSqlDatabase& db, qint64 id, const ValoriRiga& valori, QString* errore = nullptr);

} // namespace caldavia
