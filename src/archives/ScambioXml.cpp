/*
 * Moves archive rows to and from exchange XML files, and holds the record-by-record import that
 * the older fixed-length files share. Export reads the rows into memory, builds the whole document
 * and saves it last. Import gathers the table's Record elements and wraps each in a closure that
 * ImportaRecord runs in its own transaction, trying again when another program holds the archive.
 * Numbers are checked before a record's first write, and a climate record may fill a
 * municipality's existing row instead of adding one. Counts, refusals and merges collect in an
 * EsitoImportazione, from which AvvisoImportazione composes the warning.
 */
#include "archives/ScambioXml.h"

#include "archives/Archivio.h"
#include "archives/ComuniArchivio.h"
#include "archives/Dialetto.h"
#include "archives/MappeArchivio.h"
#include "archives/Schema.h"
#include "archives/XmlArchivio.h"
#include "core/BarraStato.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "platform/Xml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <charconv>
#include <cmath>
#include <limits>

namespace caldavia {

namespace {

// The table of the building structures, whose records carry their layers.
const QString& TabellaStrutture()
{
    // Looked up on the first call only; the string is static, so the returned reference stays
    // valid.
    static const QString t = QString::fromLatin1(TipoArchivioDelTag(Tag::Edilizie)->tabella);
    return t;
}

// The table of the climate data, whose records may fill a municipality's row.
const QString& TabellaClimatici()
{
    static const QString t = QString::fromLatin1(TipoArchivioDelTag(Tag::DatiClimatici)->tabella);
    return t;
}

// ---- Values as the files write them -----------------------------------------

QString testoReale(float v)
{
    // Without a precision, to_chars gives the shortest text that reads back as the same single,
    // with a point whatever the locale: 0.1f becomes "0.1", and 1e-05 becomes "1E-05" after the
    // replacement.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

QString testoValore(const QVariant& v, const ColonnaSchema* c, const QSqlField& campo)
{
    // A NULL becomes an empty text, so the element is still written. On import an empty element
    // counts the same as a missing one.
    if (v.isNull())
        return {};
    TipoColonna tipo;
    if (c) {
        // The schema's type decides when the column is known there; the type reported by the
        // driver serves only for columns the schema lacks.
        tipo = c->tipo;
    } else {
        switch (campo.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt: tipo = TipoColonna::Long; break;
        case QMetaType::Double:
        case QMetaType::Float: tipo = TipoColonna::Real; break;
        case QMetaType::Bool: tipo = TipoColonna::Bit; break;
        case QMetaType::QString: tipo = TipoColonna::Memo; break;
        default: return {};
        }
    }
    switch (tipo) {
    case TipoColonna::Counter:
    case TipoColonna::Long: return QString::number(v.toLongLong());
    // Narrowed to a single before writing, so a column holding 0.10000000149 as a double is
    // written "0.1" and not with the digits the widening added.
    case TipoColonna::Real: return testoReale(v.toFloat());
    // A boolean may arrive as a bool, a number or a text, so both readings are tried: "true" in
    // any case, or any number other than 0, such as -1, is True.
    case TipoColonna::Bit: {
        const QString t = v.toString();
        const bool vero = t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v.toLongLong() != 0;
        return vero ? QStringLiteral("True") : QStringLiteral("False");
    }
    case TipoColonna::Text:
    case TipoColonna::Memo: return v.toString().trimmed();
    case TipoColonna::Image: return {};
    }
    return {};
}

bool nomeXmlValido(const QString& nome)
{
    // The name must start with a letter or an underscore. \p{L} admits accented letters, which
    // column names such as "emissività" need; a blank or a leading digit makes the name unusable
    // as an element.
    static const QRegularExpression re(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_.-]*$"));
    return re.match(nome).hasMatch();
}

// One element per column of a row, in the row's column order.
void scriviColonne(pugi::xml_node genitore, const QSqlRecord& r, const TabellaSchema& t)
{
    // The element takes the schema's spelling of the name when the column is known there, whatever
    // case the database reports. Columns whose name cannot be an element are left out without an
    // error.
    for (int i = 0; i < r.count(); ++i) {
        const ColonnaSchema* c = ColonnaArchivio(t, r.fieldName(i));
        const QString nome = c ? c->nome : r.fieldName(i);
        if (!nomeXmlValido(nome))
            continue;
        // Images go out as Base64, and a NULL image as an element with no bytes. For a column
        // outside the schema, the driver's byte-array type marks it as an image.
        const bool immagine = c ? c->tipo == TipoColonna::Image : r.field(i).metaType().id() == QMetaType::QByteArray;
        if (immagine)
            AggiungiElementoBase64(genitore, nome, r.isNull(i) ? QByteArray() : r.value(i).toByteArray());
        else
            AggiungiElementoTesto(genitore, nome, testoValore(r.value(i), c, r.field(i)));
    }
}

bool leggiRighe(QSqlDatabase& db, const QString& sql, const QVariantList& valori, std::vector<QSqlRecord>& righe,
                QString* errore)
{
    // The rows are copied into righe, so the caller can run further queries, such as the one for
    // the layers, while going through them. Rows are appended: righe is not emptied first.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant& v : valori)
        q.addBindValue(v);
    ok = ok && q.exec();
    // Covers a failed prepare as well as a failed exec, since exec is not attempted after the
    // former.
    if (!ok) {
        *errore = q.lastError().text();
        return false;
    }
    while (q.next())
        righe.push_back(q.record());
    return true;
}

// ---- Values as the reader takes them ----------------------------------------

// The children of a record by lower-case name (the first of a name counts).
using Figli = QHash<QString, pugi::xml_node>;

Figli figliDi(const pugi::xml_node& record)
{
    Figli f;
    for (pugi::xml_node n = record.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) {
            // Keys are lower case, so element names match columns whatever their case; every
            // lookup in the result must use a lower-case name too.
            const QString k = QString::fromUtf8(n.name()).toLower();
            if (!f.contains(k))
                f.insert(k, n);
        }
    return f;
}

// How a value that the record does not carry (no element, or an empty one)
// is stored.
enum class Assente {
    Zero,   // 0, an empty text or "-": as the exchange files always read
    Ignoto, // unknown (NULL), but a text that reads "-" when empty, and a boolean
    Nullo,  // unknown (NULL), but a boolean: what fills a row keeps the row's own
};

// The number a number field holds: one number as the exchange files write
// it (an optional sign, digits with a point as the decimal sign, an optional
// exponent), blanks around it allowed; nothing for any other text ("3,020",
// "12abc", "0x10", "INF") or for a number beyond a double's range ("1e999").
std::optional<double> numeroDelCampo(const QString& testo)
{
    static const QRegularExpression numero(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    // Trimmed before matching, because the pattern itself admits no blanks. It accepts "3.", ".5"
    // and "-1.2E-3", but neither a comma nor a lone sign.
    const QString t = testo.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Read in the C locale, so the point is the decimal sign on every machine. The pattern has
    // already excluded the group separators this conversion could accept.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The value of a column from the record's element of the same name.
QVariant valoreCampo(const Figli& figli, const ColonnaXml& c, Assente assente = Assente::Zero)
{
    // A missing element and one holding only blanks both end as an empty text, and from here on
    // are treated alike.
    const pugi::xml_node n = figli.value(c.colonna.toLower());
    const QString testo = n ? TestoNodo(n).trimmed() : QString();
    // Only an absent value under Ignoto or Nullo is settled here. With Zero, and for the cases
    // that break out, the second switch applies, where an empty text gives 0, "" or "-" according
    // to the column's kind.
    if (testo.isEmpty() && assente != Assente::Zero) {
        switch (c.valore) {
        case ValoreXml::Numero:
        case ValoreXml::Intero16:
        case ValoreXml::Intero32: return NullNumero();
        case ValoreXml::Testo:
        case ValoreXml::Testo1:
        case ValoreXml::Testo2: return NullTesto();
        case ValoreXml::TestoTrattino:
            // Nullo stores NULL so that the row being filled keeps its own text; Ignoto breaks out
            // and receives "-" below.
            if (assente == Assente::Nullo)
                return NullTesto();
            break;
        case ValoreXml::Nessuno:
        case ValoreXml::Booleano:
        case ValoreXml::Immagine: break;
        }
    }
    switch (c.valore) {
    case ValoreXml::Nessuno: return {};
    case ValoreXml::TestoTrattino: return testo.isEmpty() ? QStringLiteral("-") : testo;
    case ValoreXml::Testo: return testo;
    case ValoreXml::Testo1: return testo.left(1);
    case ValoreXml::Testo2: return testo.left(2);
    // Passing through a single gives the column the value a single holds: "0.1" is stored as
    // 0.10000000149. The fallback to 0 serves empty texts here, since scriviRecord refuses
    // malformed numbers before any value is taken.
    case ValoreXml::Numero: return double(float(numeroDelCampo(testo).value_or(0)));
    case ValoreXml::Intero16: {
        // The clamp keeps the conversion to int within range. In an import numeroNonValido has
        // already refused numbers outside the column's range or with decimals, so it changes none
        // of the values that get this far.
        const double v = ArrotondaPari(numeroDelCampo(testo).value_or(0));
        return int(
            std::clamp(v, double(std::numeric_limits<int16_t>::min()), double(std::numeric_limits<int16_t>::max())));
    }
    case ValoreXml::Intero32: {
        const double v = ArrotondaPari(numeroDelCampo(testo).value_or(0));
        return qint64(
            std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
    }
    case ValoreXml::Booleano:
        return (testo.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || LeggiNumeroIniziale(testo) != 0) ? 1
                                                                                                                   : 0;
    case ValoreXml::Immagine: {
        // Bytes that do not decode, or that are not recognised as an image, become a NULL of
        // byte-array type; the record is still stored.
        QByteArray byte;
        if (n && BytesBase64(n, &byte) && BytesSonoImmagine(byte))
            return byte;
        return QVariant(QMetaType::fromType<QByteArray>());
    }
    }
    return {};
}

// Inserts one row; with chiave, its new key.
bool inserisci(QSqlDatabase& db, const QString& tabella, const std::vector<ColonnaXml>& c, const QVariantList& valori,
               QVariant* chiave, QSqlError* errore)
{
    // Columns and values are paired by index, so both lists must be built in the same order. A
    // value missing at the end becomes an invalid QVariant.
    ValoriRiga riga;
    for (size_t i = 0; i < c.size(); ++i)
        riga.emplace_back(c[i].colonna, valori.value(qsizetype(i)));
    // The new key is requested only when the caller wants it; chiave is set only after a
    // successful insert.
    qint64 nuova = 0;
    if (!InserisciRiga(db, tabella, ChiaveTabella(tabella), riga, chiave ? &nuova : nullptr, errore))
        return false;
    if (chiave)
        *chiave = nuova;
    return true;
}

// A text of a number column that is not one number as the files write it
// ("abc", "INF", "3,020", "12abc", "0x10"), or whose number no double holds
// ("1e999"), is no value; neither is a number that a column of singles turns
// into another (beyond a single's range, or so small that it becomes 0:
// "1e-50"), nor one with decimals or beyond its range in a column of whole
// numbers (".5" people): the record that carries one is refused, naming the
// column. "" when all are numbers.
QString numeroNonValido(const Figli& figli, const std::vector<ColonnaXml>& campi)
{
    for (const ColonnaXml& c : campi) {
        if (c.valore != ValoreXml::Numero && c.valore != ValoreXml::Intero16 && c.valore != ValoreXml::Intero32)
            continue;
        const QString testo = TestoNodo(figli.value(c.colonna.toLower())).trimmed();
        // An empty number is not an error: valoreCampo decides later whether it becomes 0 or NULL.
        if (testo.isEmpty())
            continue;
        const std::optional<double> v = numeroDelCampo(testo);
        if (!v)
            return QStringLiteral("valore non numerico in %1: \"%2\"").arg(c.colonna, testo);
        if (c.valore == ValoreXml::Numero) {
            // "1e39" is a valid double but overflows a single to infinity, and "1e-50" shrinks to
            // 0. The first is reported as not finite, the second as out of range.
            const float singolo = float(*v);
            if (!std::isfinite(singolo))
                return QStringLiteral("valore non finito in %1: \"%2\"").arg(c.colonna, testo);
            if (singolo == 0 && *v != 0)
                return QStringLiteral("valore fuori intervallo in %1: \"%2\"").arg(c.colonna, testo);
            continue;
        }
        // A whole number its column cannot hold is not cut to the column's
        // limit, nor are decimals rounded away: the record is refused.
        const double intero = ArrotondaPari(*v);
        // For a 16-bit column "40000" is above 32767 and refused here. The range is tested before
        // the decimals, so "40000.5" is reported as out of range and "0.5" as not whole.
        const bool fuori =
            c.valore == ValoreXml::Intero16
                ? intero < std::numeric_limits<int16_t>::min() || intero > std::numeric_limits<int16_t>::max()
                : intero < std::numeric_limits<int32_t>::min() || intero > std::numeric_limits<int32_t>::max();
        if (fuori)
            return QStringLiteral("valore fuori intervallo in %1: \"%2\"").arg(c.colonna, testo);
        if (intero != *v)
            return QStringLiteral("valore non intero in %1: \"%2\"").arg(c.colonna, testo);
    }
    return {};
}

QString nomeRecord(const Figli& figli)
{
    // Serves only to name the record in messages. The order matters: the first of these elements
    // that is not blank wins, so a record with both a municipality and a description is named by
    // its municipality.
    for (const char* n : {"comune", "descrizione", "modello", "marca"}) {
        const QString t = TestoNodo(figli.value(QString::fromLatin1(n))).trimmed();
        if (!t.isEmpty())
            return t;
    }
    return {};
}

// A climate record of a municipality whose row holds no monthly values (as
// a new archive's rows) fills that row: true when it did, or failed (ok).
bool completaComune(QSqlDatabase& db, ComuniDaCompletare& comuni, const std::vector<ColonnaXml>& campiRecord,
                    const Figli& figli, const QString& provincia, int* delProgramma, QVariant* chiave,
                    QSqlError* errore, bool* ok, QStringList* cambiate)
{
    const QString comune = TestoNodo(figli.value(QStringLiteral("comune"))).trimmed();
    const QString istat = TestoNodo(figli.value(QStringLiteral("istat"))).trimmed();
    QString motivo;
    const QString altitudine = TestoNodo(figli.value(QStringLiteral("altitudine"))).trimmed();
    // Three outcomes: a key above 0 is the row to fill, 0 means there is none and the caller
    // inserts a new one, and no value is a failure explained in motivo. An empty altitude is
    // passed as an invalid QVariant, so that it does not count as 0 metres.
    const std::optional<qint64> riga = comuni.Riga(
        comune, provincia, istat,
        altitudine.isEmpty() ? QVariant() : QVariant(float(numeroDelCampo(altitudine).value_or(0))), &motivo,
        delProgramma);
    if (riga && *riga == 0)
        return false;
    // Taken with Nullo, so a value the record lacks arrives as NULL and leaves the row's own in
    // place.
    ValoriRiga valori;
    for (const ColonnaXml& c : campiRecord)
        valori.emplace_back(c.colonna, valoreCampo(figli, c, Assente::Nullo));
    // Unisci comes before CompletaRiga and may alter valori, so the row receives the merged
    // values; what it returns is later reported to the user as the columns changed.
    if (riga)
        *cambiate = comuni.Unisci(*riga, valori);
    *ok = riga && CompletaRiga(db, *riga, valori, &motivo);
    if (*ok) {
        *chiave = *riga;
        comuni.Completata(*riga, valori);
    } else {
        *errore = QSqlError(QString(), motivo, QSqlError::StatementError);
    }
    // True even on failure: the record has been dealt with, and *ok tells how. Returning false
    // here would make the caller insert a second row for the municipality.
    return true;
}

// The rows of one record of an exchange file: a structure with its layers.
bool scriviRecord(QSqlDatabase& db, const QString& tabella, const std::vector<ColonnaXml>& campiRecord,
                  const pugi::xml_node& record, ComuniDaCompletare* comuni, QVariant* chiave, QSqlError* errore,
                  QStringList* cambiate)
{
    const Figli figli = figliDi(record);
    // Despite its name, this holds the message of any number that numeroNonValido refuses, not
    // only one that is not finite.
    QString nonFinito = numeroNonValido(figli, campiRecord);
    static const std::vector<ColonnaXml> colonneStrato = ColonneXml(MappaStrati().tabella);
    int strati = 0; // the layers taken: the first 12
    // Layers are checked before the structure is inserted, up to the same limit of 12 as the
    // writing loop below. A bad number in a thirteenth layer does not refuse the record, since
    // that layer is never written.
    if (tabella == TabellaStrutture())
        for (pugi::xml_node s = record.first_child(); s && nonFinito.isEmpty() && strati < 12; s = s.next_sibling())
            if (s.type() == pugi::node_element &&
                QString::fromUtf8(s.name()).compare(QLatin1String("strato"), Qt::CaseInsensitive) == 0) {
                ++strati;
                nonFinito = numeroNonValido(figliDi(s), colonneStrato);
            }
    if (!nonFinito.isEmpty()) {
        *errore = QSqlError(QString(), nonFinito, QSqlError::StatementError);
        return false;
    }
    const bool climatico = tabella == TabellaClimatici();
    // A province written in full is read by its name ("Lecco": LC).
    QString provincia;
    if (climatico) {
        const QString testo = TestoNodo(figli.value(QStringLiteral("provincia"))).trimmed();
        // No value means the text matches no province, and the record is refused. An empty
        // abbreviation is possible and goes on, to be completed further down from the program's
        // municipalities.
        const std::optional<QString> sigla = SiglaProvincia(testo);
        if (!sigla) {
            *errore = QSqlError(QString(), QStringLiteral("provincia non riconosciuta in Provincia: \"%1\"").arg(testo),
                                QSqlError::StatementError);
            return false;
        }
        provincia = *sigla;
    }
    bool ok = false;
    // Set by completaComune to the municipality's index in ComuniDelProgramma; it stays negative
    // when there is none, which is why it is tested before indexing.
    int d = -1;
    if (climatico && comuni &&
        completaComune(db, *comuni, campiRecord, figli, provincia, &d, chiave, errore, &ok, cambiate))
        return ok;
    // A new row of a municipality of the program's data file that the record
    // names without a province takes its province, and its region when the
    // record has none.
    QString regione;
    if (climatico && provincia.isEmpty()) {
        if (d >= 0) {
            provincia = ComuniDelProgramma()[size_t(d)].provincia;
            regione = ComuniDelProgramma()[size_t(d)].regione;
        }
    }
    QVariantList valori;
    for (const ColonnaXml& c : campiRecord) {
        // Climate records keep unknown numbers as NULL, where the other tables store 0 for a
        // missing value.
        QVariant v = valoreCampo(figli, c, climatico ? Assente::Ignoto : Assente::Zero);
        if (climatico && c.colonna == QLatin1String("Provincia") && !provincia.isEmpty())
            v = provincia;
        else if (climatico && c.colonna == QLatin1String("regione") && !regione.isEmpty() &&
                 (v.isNull() || v.toString() == QLatin1String("-")))
            v = regione;
        valori << v;
    }
    // For a structure chiave must not be null, because the layers below read the new key through
    // it.
    ok = inserisci(db, tabella, campiRecord, valori, chiave, errore);
    if (ok && tabella == TabellaStrutture()) {
        const std::vector<ColonnaXml>& cs = colonneStrato;
        // The key of the structure and the position come first and have no element of their own,
        // hence Nessuno. The value list built for each layer must begin with the same two, in this
        // order.
        std::vector<ColonnaXml> colonne{{ColonnaStrutturaDelloStrato, ValoreXml::Nessuno},
                                        {ColonnaPosizioneStrato, ValoreXml::Nessuno}};
        colonne.insert(colonne.end(), cs.begin(), cs.end());
        // presi counts every layer element seen and stops at 12, while posizione advances only for
        // those stored. Thicknesses 0.02, 0 and 0.1 leave presi at 3 and give the stored layers
        // positions 1 and 2.
        int presi = 0, posizione = 1;
        // Layers are written whatever the structure's kind, unlike the ".qzp" import, which stores
        // them only for kind "O".
        for (pugi::xml_node s = record.first_child(); ok && s && presi < 12; s = s.next_sibling()) {
            if (s.type() != pugi::node_element ||
                QString::fromUtf8(s.name()).compare(QLatin1String("strato"), Qt::CaseInsensitive) != 0)
                continue;
            ++presi;
            const Figli fs = figliDi(s);
            QVariantList v{*chiave, posizione};
            for (const ColonnaXml& c : cs)
                v << valoreCampo(fs, c);
            if (numeroDelCampo(TestoNodo(fs.value(QStringLiteral("spessore")))).value_or(0) <= 0)
                continue; // a layer without thickness takes no place
            ok = inserisci(db, MappaStrati().tabella, colonne, v, nullptr, errore);
            ++posizione;
        }
    }
    return ok;
}

// Why a record was not stored: the database refused it, or another program
// held the archive for longer than the wait.
struct Rifiuto {
    QString testo;
    bool occupato = false;
    void Da(const QSqlError& e)
    {
        testo = e.text();
        // Once set, the flag stays set for the rest of the attempt, so a later error of another
        // sort does not hide that the archive was in use. ImportaRecord starts each attempt with a
        // fresh Rifiuto.
        occupato = occupato || ArchivioOccupato(e);
    }
};

// One try at storing a record in one transaction.
bool memorizza(QSqlDatabase& db, const QString& tabella, const ScritturaRecord& scrivi, Rifiuto* errore,
               const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    // Rows, derived values and commit stand or fall together: any failure after this point ends in
    // the rollback below.
    if (!db.transaction()) {
        errore->Da(db.lastError());
        return false;
    }
    QVariant chiave;
    QSqlError e;
    // scrivi must fill chiave on success, since the correction of the derived values is told which
    // row to work on by it.
    bool ok = scrivi(db, &chiave, &e);
    if (!ok)
        errore->Da(e);
    // The values the archive derives from others are right from the moment
    // the record is stored.
    if (ok && !CorreggiDatiArchivio(db, &errore->testo, {tabella, chiave, giorniZone})) {
        // CorreggiDatiArchivio returns only a text, so whether the archive was in use is read from
        // the connection's last error.
        errore->occupato = errore->occupato || ArchivioOccupato(db.lastError());
        ok = false;
    }
    if (ok && db.commit())
        return true;
    // ok is still true here only when the commit itself failed; the other failures have already
    // recorded their error.
    if (ok)
        errore->Da(db.lastError());
    // Also needed after a failed commit, so that the next attempt can open a new transaction.
    db.rollback();
    return false;
}

// Tries of one record while the archive is held by another program: each
// waits as long as the connection's busy wait.
constexpr int TentativiOccupato = 2;

} // namespace

const QStringList& TabelleScambio()
{
    // Built once from the archive types; it is also the list of tables that export and import
    // accept.
    static const QStringList t = [] {
        QStringList tabelle;
        for (const TipoArchivio& tipo : TipiArchivio())
            tabelle << QString::fromLatin1(tipo.tabella);
        return tabelle;
    }();
    return t;
}

QString ChiaveTabella(const QString& tabella)
{
    // Gives an empty text for a table that the schema does not know.
    const TabellaSchema* t = TabellaArchivio(tabella);
    return t ? t->chiave : QString();
}

QString MessaggioEsportazione(int record)
{
    return QStringLiteral("Esportazione dati terminata. Numero record esportati: ") +
           FormatNumero(record, QStringLiteral("###,###,###,###,##0"));
}

QString MessaggioArchivioOccupato(const QString& percorso, int record)
{
    return QStringLiteral("Attenzione! L'archivio è in uso da un altro programma: l'importazione del file \"%1\" è "
                          "stata interrotta. Numero record importati: %2.")
        .arg(QDir::toNativeSeparators(percorso), FormatNumero(record, QStringLiteral("###,###,###,###,##0")));
}

QString MessaggioImportazione(int record)
{
    return QStringLiteral("Importazione dati terminata. Numero record importati: ") +
           FormatNumero(record, QStringLiteral("###,###,###,###,##0"));
}

EsitoEsportazioneArchivio EsportaArchivioXML(BarraStato& barra, QSqlDatabase& db,
                                             const QString& percorso, const QString& tabella, int32_t id)
{
    EsitoEsportazioneArchivio e;
    // The name as the program spells it, found from the one passed in. The SQL below uses the
    // schema's names, never the caller's text.
    const QString nomeTabella = Trova(TabelleScambio(), tabella);
    const TabellaSchema* t = TabellaArchivio(nomeTabella);
    if (!t) {
        e.errore = QStringLiteral("la tabella %1 non si esporta").arg(tabella);
        return e;
    }
    if (!db.isOpen()) {
        e.errore = QStringLiteral("archivio non aperto");
        return e;
    }
    std::vector<QSqlRecord> righe;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(Nome(db, t->nome));
    QVariantList valori;
    // From 1 up id selects one row, with its key bound as a value; 0 or a negative id exports the
    // whole table.
    if (id >= 1) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(Nome(db, t->chiave));
        valori << id;
    }
    if (!leggiRighe(db, sql, valori, righe, &e.errore))
        return e;
    // No rows counts as success with record at 0, and no file is written.
    if (righe.empty()) {
        e.ok = true;
        return e;
    }

    pugi::xml_document doc;
    doc.append_child(pugi::node_comment).set_value(CommentoFileGenerato().toUtf8().constData());
    pugi::xml_node radice = doc.append_child(t->nome.toUtf8().constData());
    const TabellaSchema* strati = TabellaArchivio(QStringLiteral("Strati"));
    const size_t n = righe.size();
    for (size_t i = 0; i < n; ++i) {
        const QSqlRecord& r = righe[i];
        pugi::xml_node rec = radice.append_child("Record");
        scriviColonne(rec, r, *t);
        if (t->nome == TabellaStrutture()) {
            const int k = r.indexOf(QStringLiteral("tipos")); // field names match without regard to case
            const QVariant tipos = k >= 0 ? r.value(k) : QVariant();
            // Only opaque structures carry layers. They are written in order of Posizione because
            // the import numbers them again by their order in the file.
            if (!tipos.isNull() && tipos.toString() == QLatin1String("O")) {
                std::vector<QSqlRecord> layers;
                const QVariant chiave = r.value(r.indexOf(t->chiave));
                if (!leggiRighe(db,
                                QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                                    .arg(Nome(db, strati->nome), Nome(db, QStringLiteral("ID_struttura_edilizia")),
                                         Nome(db, QStringLiteral("Posizione"))),
                                {chiave}, layers, &e.errore))
                    return e;
                for (const QSqlRecord& s : layers)
                    scriviColonne(rec.append_child("strato"), s, *strati);
            }
        }
        // Progress by records: the first of four shows 25.
        MostraAvanzamento(barra, float(100.0 * double(i + 1) / double(n)));
    }
    // Saved once every row and layer has been read, so a failed query leaves no file begun. record
    // is set only after the save, and stays 0 when that fails.
    if (!SalvaDocumentoXml(doc, percorso, &e.errore))
        return e;
    e.record = int(n);
    e.ok = true;
    return e;
}

void EsportaArchivioXML(const StatoApplicazione& stato, BarraStato& barra, const QString& percorso, const QString& tabella,
                        int32_t id)
{
    Puntatore::Clessidra();
    MostraAvanzamento(barra, 0);
    // Lets the window repaint with the pointer and the bar before the export, which handles no
    // events of its own, takes over the thread.
    QCoreApplication::processEvents();
    QSqlDatabase db = ConnessioneArchivio();
    const EsitoEsportazioneArchivio e = EsportaArchivioXML(barra, db, percorso, tabella, id);
    // The pointer and the bar are restored before any message box opens, on success and failure
    // alike.
    Puntatore::Predefinito();
    MostraAvanzamento(barra, 100);
    NascondiAvanzamento(barra);
    if (!e.ok) {
        MessaggioErrore(QStringLiteral("Errore nell'esportazione dei dati nel file \"%1\": %2")
                            .arg(QDir::toNativeSeparators(percorso), e.errore));
        return;
    }
    // An export that found no rows ends without any message.
    if (e.record > 0)
        MostraMessaggioStato(barra, stato, MessaggioEsportazione(e.record));
}

EsitoImportazione ImportaArchivioXML(BarraStato& barra, QSqlDatabase& db, const QString& percorso,
                                     const QString& tabella, const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    EsitoImportazione e;
    MostraAvanzamento(barra, 25);
    pugi::xml_document doc;
    if (!QFileInfo::exists(percorso))
        e.erroreFile = QStringLiteral("il file non esiste");
    else
        CaricaXmlDaFile(doc, percorso, &e.erroreFile);
    MostraAvanzamento(barra, 50);
    const QString nomeTabella = Trova(TabelleScambio(), tabella);
    // Table elements and their records, wherever the table element stands.
    std::vector<pugi::xml_node> record;
    bool trovata = false;
    // Looks at every element of the document, so the table element may be the root or lie deeper,
    // and records of several such elements are joined in document order. Names are compared
    // without regard to case.
    for (const pugi::xml_node& n : SelezionaNodi(doc, "//*")) {
        if (QString::fromUtf8(n.name()).compare(tabella, Qt::CaseInsensitive) != 0)
            continue;
        trovata = true;
        for (pugi::xml_node r = n.first_child(); r; r = r.next_sibling())
            if (r.type() == pugi::node_element &&
                QString::fromUtf8(r.name()).compare(QLatin1String("Record"), Qt::CaseInsensitive) == 0)
                record.push_back(r);
    }
    // With no table element there is nothing to import. The loading error is kept when there is
    // one, otherwise the message says that the table is missing.
    if (!trovata) {
        NascondiAvanzamento(barra);
        if (e.erroreFile.isEmpty())
            e.erroreFile = QStringLiteral("il file non contiene dati della tabella %1").arg(tabella);
        return e;
    }
    // Reached when the table's element is present, even if it contains no records.
    e.risultato = 0;
    e.erroreFile.clear();
    if (!nomeTabella.isEmpty()) {
        const std::vector<ColonnaXml> c = ColonneXml(nomeTabella);
        // One object for the whole file, so it can recognise later records of a municipality that
        // an earlier one has already completed.
        ComuniDaCompletare comuni(db);
        int numero = 0;
        for (const pugi::xml_node& r : record) {
            QStringList cambiate;
            const ScritturaRecord scrivi = [&](QSqlDatabase& d, QVariant* chiave, QSqlError* errore) {
                // The closure can run twice for one record when the archive is busy; without
                // clearing, the columns noted by the failed attempt would remain.
                cambiate.clear();
                return scriviRecord(d, nomeTabella, c, r, &comuni, chiave, errore, &cambiate);
            };
            // ImportaRecord returns true for a refused record too, so only a higher count proves
            // that this one was stored and its merge may be reported.
            const int prima = e.record;
            const QString nome = nomeRecord(figliDi(r));
            // False means the archive is still in use after the last attempt, so the remaining
            // records are not tried. numero counts refused records as well and therefore gives the
            // place in the file.
            if (!ImportaRecord(db, nomeTabella, ++numero, nome, scrivi, e, giorniZone))
                break;
            if (e.record > prima && !cambiate.isEmpty())
                e.uniti << RigaUniti(numero, nome, cambiate);
        }
    }
    MostraAvanzamento(barra, 100);
    NascondiAvanzamento(barra);
    return e;
}

int16_t ImportaArchivioXML(StatoApplicazione& stato, BarraStato& barra, const QString& percorso,
                           const QString& tabella)
{
    Puntatore::Clessidra();
    QSqlDatabase db = ConnessioneArchivio();
    const EsitoImportazione e = ImportaArchivioXML(barra, db, percorso, tabella);
    stato.RecordImportati = e.record;
    // Restored before the warning, which may open a message box.
    Puntatore::Predefinito();
    MostraMessaggioStato(barra, stato, MessaggioImportazione(stato.RecordImportati));
    const QString avviso = AvvisoImportazione(percorso, e);
    if (!avviso.isEmpty())
        MessaggioAttenzione(avviso);
    return e.risultato;
}

bool ImportaRecord(QSqlDatabase& db, const QString& tabella, int numero, const QString& nome,
                   const ScritturaRecord& scrivi, EsitoImportazione& e, const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    Rifiuto errore;
    bool memorizzato = false;
    // Tries again only when the archive was busy, since a record refused for its content would
    // fail the same way. With the connection closed the loop does not run, and the record is
    // listed below as refused.
    for (int tentativo = 1; db.isOpen() && tentativo <= TentativiOccupato; ++tentativo) {
        errore = {};
        memorizzato = memorizza(db, tabella, scrivi, &errore, giorniZone);
        if (memorizzato || !errore.occupato)
            break;
    }
    if (memorizzato) {
        ++e.record;
        return true;
    }
    // The only case that returns false, telling the caller to stop. A refused record returns true,
    // so the next one is still tried.
    if (errore.occupato) {
        // Not a bad record: the archive is in use. What is stored stays.
        e.occupato = true;
        return false;
    }
    QString riga = QStringLiteral("record %1").arg(numero);
    // The name is cut to 60 characters to keep each line of the final message short.
    if (!nome.trimmed().isEmpty())
        riga += QStringLiteral(" (%1)").arg(nome.trimmed().left(60));
    e.rifiutati << riga + QStringLiteral(": ") +
                       (db.isOpen() ? errore.testo.trimmed() : QStringLiteral("archivio non aperto"));
    return true;
}

EsitoImportazione ImportaRecordFissi(QSqlDatabase& db, const QString& percorso, const QString& tabella,
                                     int lunghezza, const std::function<RecordFileVecchio(const char*)>& leggi)
{
    EsitoImportazione e;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        e.erroreFile = f.exists() ? f.errorString() : QStringLiteral("il file non esiste");
        return e;
    }
    // Set once the file is open; an empty file therefore ends with this result and no records.
    e.risultato = 0;
    for (int numero = 1;; ++numero) {
        const QByteArray byte = f.read(lunghezza);
        // A short read is either a read error or the end of the file. With 2057-byte records, a
        // 4200-byte file yields two and leaves 86 bytes in codaIncompleta; a file that ends
        // exactly on a record leaves 0.
        if (byte.size() < lunghezza) {
            if (f.error() != QFileDevice::NoError)
                e.erroreFile = f.errorString();
            else
                e.codaIncompleta = int(byte.size());
            return e;
        }
        // The bytes last only for this turn of the loop, so leggi must copy whatever its closure
        // will need.
        const RecordFileVecchio r = leggi(byte.constData());
        // A record without a name is skipped but still counted, so the numbers in the messages
        // match the places in the file.
        if (r.nome.isEmpty())
            continue;
        if (!ImportaRecord(db, tabella, numero, r.nome, r.scrivi, e))
            return e;
    }
}

int ImportaTabellaArchivio(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso,
                           const QString& tabella, const FileVecchioArchivio& vecchio,
                           const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    // Cleared first, so that no count from an earlier import shows while this one runs.
    stato.RecordImportati = 0;
    Puntatore::Clessidra();
    // Three lower-case characters are compared, so vecchio.estensione must be given in that form,
    // without the point. Any other ending leaves the result empty and reports 0 records.
    const QString estensione = percorso.right(3).toLower();
    EsitoImportazione e;
    if (estensione == QLatin1String("xml"))
        e = ImportaArchivioXML(barra, db, percorso, tabella, giorniZone);
    else if (estensione == vecchio.estensione && vecchio.leggi)
        e = vecchio.leggi(db, percorso, giorniZone);
    stato.RecordImportati = e.record;
    Puntatore::Predefinito();
    MostraMessaggioStato(barra, stato, MessaggioImportazione(e.record));
    const QString avviso = AvvisoImportazione(percorso, e);
    if (!avviso.isEmpty())
        MessaggioAttenzione(avviso);
    return e.record;
}

void EsportaRecordArchivio(const StatoApplicazione& stato, BarraStato& barra, const QString& percorso, const QString& tabella,
                           int32_t id)
{
    // The guard matters because EsportaArchivioXML takes an id below 1 as a request for the whole
    // table.
    if (id > 0)
        EsportaArchivioXML(stato, barra, percorso, tabella, id);
}

QString RigaUniti(int numero, const QString& nome, const QStringList& colonne)
{
    // Gives a line such as "record 3 (Lecco): " followed by the changed columns, separated by
    // commas.
    QString riga = QStringLiteral("record %1").arg(numero);
    if (!nome.trimmed().isEmpty())
        riga += QStringLiteral(" (%1)").arg(nome.trimmed().left(60));
    return riga + QStringLiteral(": ") + colonne.join(QStringLiteral(", "));
}

QString AvvisoImportazione(const QString& percorso, const EsitoImportazione& e)
{
    const QString file = QDir::toNativeSeparators(percorso);
    // With nothing stored, the file's error is the whole message. If some records went in before
    // the error, the next branch says that reading was interrupted and how many were kept.
    if (!e.erroreFile.isEmpty() && e.record == 0)
        return QStringLiteral("Attenzione! Il file \"%1\" non è stato importato: %2.").arg(file, e.erroreFile);
    QStringList avvisi;
    if (!e.erroreFile.isEmpty())
        avvisi << QStringLiteral("Attenzione! La lettura del file \"%1\" si è interrotta (%2): i record letti prima "
                                 "sono stati importati. Numero record importati: %3.")
                      .arg(file, e.erroreFile, FormatNumero(e.record, QStringLiteral("###,###,###,###,##0")));
    else if (e.occupato)
        avvisi << MessaggioArchivioOccupato(percorso, e.record);
    // The count covers all refused records, but only the first 10 are listed, to keep the message
    // box readable. The file and the list are substituted in a single call, so a "%" in a file
    // name is not taken for a placeholder.
    if (!e.rifiutati.isEmpty())
        avvisi << QStringLiteral("Attenzione! %1 record del file \"%2\" non sono stati importati:\n%3")
                      .arg(e.rifiutati.size())
                      .arg(file, e.rifiutati.mid(0, 10).join(QLatin1Char('\n')));
    if (!e.ignoti.isEmpty())
        avvisi << QStringLiteral("Attenzione! Il file \"%1\" scrive 0 dove non conosce un valore: in %2 record i "
                                 "valori 0 seguenti non sono stati importati:\n%3")
                      .arg(file)
                      .arg(e.ignoti.size())
                      .arg(e.ignoti.mid(0, 10).join(QLatin1Char('\n')));
    if (!e.uniti.isEmpty())
        avvisi << QStringLiteral("Attenzione! Nel file \"%1\" più record sono dello stesso comune: i loro valori sono "
                                 "stati uniti nella sua riga. In %2 record i valori seguenti, diversi da quelli di un "
                                 "record precedente dello stesso comune, hanno preso il loro posto:\n%3")
                      .arg(file)
                      .arg(e.uniti.size())
                      .arg(e.uniti.mid(0, 10).join(QLatin1Char('\n')));
    // Only files of fixed-length records set this; the XML import leaves it alone.
    if (e.codaIncompleta > 0)
        avvisi << QStringLiteral("Attenzione! L'ultimo record del file \"%1\" è incompleto (%2 byte) e non è stato "
                                 "importato.")
                      .arg(file)
                      .arg(e.codaIncompleta);
    // An empty result means there is nothing to warn about, and the callers then show no message
    // box. Several warnings are separated by a blank line.
    return avvisi.join(QStringLiteral("\n\n"));
}

} // namespace caldavia
