/*
 * Turns a choice in the filter dialog into a bound condition on the climate archive, and loads
 * legacy fixed-length climate records into DatiClimatici. In the import the bytes of a record
 * become a RecordQzd, then a list of column values, in which the zeros that stand for nothing
 * become NULL. ComuniDaCompletare then decides whether those values fill an existing row, go in as
 * a new one or are refused. One transaction holds the whole file and, where the engine has
 * savepoints, one savepoint holds each record, so a refused record is undone alone. Counts reach
 * the result only after the commit.
 */
#include "archives/ScambioDatiClimatici.h"

#include "archives/ComuniArchivio.h"
#include "archives/Dialetto.h"
#include "archives/Localita.h"
#include "archives/RecordFissi.h"
#include "archives/Schema.h"
#include "archives/ScambioXml.h"

#include <QFile>
#include <QMetaType>
#include <QSqlError>
#include <cmath>

namespace caldavia {

namespace {

const QString TabellaClimatica = QStringLiteral("DatiClimatici");

} // namespace

// ------------------------------------------------------------- the filter

frmFiltroDatiCli::frmFiltroDatiCli(Motore m)
    : ModelloDialogo(QStringLiteral("frmFiltroDatiCli"), QStringLiteral("Filtro in base a selezione")), motore_(m)
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, QStringLiteral("Filtra per"));
    QStringList regioni, province;
    CaricaRegioni(regioni);
    CaricaProvince(province);
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Regione"), f);
    Controllo& r = Elenco(QStringLiteral("Combo4"), regioni, f, true);
    // The three inputs start disabled because no option is chosen yet; suClic enables the one that
    // belongs to the option clicked.
    r.abilitato = false;
    r.larghezza = 2600; // "Friuli Venezia Giulia" whole
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Provincia"), f);
    Controllo& p = Elenco(QStringLiteral("Combo1"), province, f, true);
    // The first province is picked from the start, so this option has a code to filter by as soon
    // as it is chosen. The region list gets no such preset.
    p.indice = 0;
    p.abilitato = false;
    Opzione(QStringLiteral("Option1(2)"), QStringLiteral("Capoluoghi"), f);
    Opzione(QStringLiteral("Option1(3)"), QStringLiteral("Comune"), f);
    Controllo& t = Casella(QStringLiteral("Text1(0)"), f, true, FiltroTasti::Nessuno, 255);
    t.destra = false;
    t.abilitato = false;
    t.larghezza = 2400;
    // The buttons must be added before Command1(0) can be looked up and disabled.
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

// Text of blanks alone counts as empty, so "  " keeps Ok disabled while " Ro" enables it. Changes
// of other controls are ignored; suClic also calls this to judge text typed earlier.
void frmFiltroDatiCli::suModifica(const QString& nome)
{
    if (nome == QLatin1String("Text1(0)"))
        (*this)[QStringLiteral("Command1(0)")].abilitato = !(*this)[nome].testo.trimmed().isEmpty();
}

void frmFiltroDatiCli::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1("))) {
        const int scelta = OpzioneScelta(QStringLiteral("Option1"));
        (*this)[QStringLiteral("Command1(0)")].abilitato = true;
        // All inputs go off before one comes on, so that at most one is enabled. Capoluoghi needs
        // no input and leaves them all off.
        Abilita({QStringLiteral("Combo4"), QStringLiteral("Combo1"), QStringLiteral("Text1(0)")}, false);
        if (scelta == Regione)
            (*this)[QStringLiteral("Combo4")].abilitato = true;
        else if (scelta == Provincia)
            (*this)[QStringLiteral("Combo1")].abilitato = true;
        else if (scelta == Comune) {
            (*this)[QStringLiteral("Text1(0)")].abilitato = true;
            // Ok was enabled just above for every option, but a municipality needs text: this
            // disables it again while the box is blank.
            suModifica(QStringLiteral("Text1(0)"));
        }
        return;
    }
    if (nome == QLatin1String("Command1(1)")) {
        // Clears a condition left by an earlier Ok, so that Condizione() is empty after a cancel.
        condizione_.reset();
        Chiudi(EsitoDialogo::Annulla, QString());
        return;
    }
    if (nome != QLatin1String("Command1(0)"))
        return;
    // The picked entry of a list, or an empty text when the index is outside the list, as with
    // nothing picked or no entries loaded.
    const auto voce = [this](const QString& elenco) {
        const Controllo& c = (*this)[elenco];
        return c.indice >= 0 && c.indice < c.voci.size() ? c.voci.at(c.indice) : QString();
    };
    // The last argument of CondizioneRicerca asks for the whole text (true) for region and
    // province, and for a part of it (false) for the municipality. Capoluogo compares with a
    // constant and so binds no value.
    switch (OpzioneScelta(QStringLiteral("Option1"))) {
    case Regione:
        condizione_ = CondizioneRicerca(motore_, QStringLiteral("regione"), voce(QStringLiteral("Combo4")), true);
        break;
    case Provincia:
        condizione_ = CondizioneRicerca(motore_, QStringLiteral("Provincia"), voce(QStringLiteral("Combo1")), true);
        break;
    case Capoluoghi:
        condizione_ = CondizioneSql{caldavia::Nome(motore_, QStringLiteral("Capoluogo")) + QStringLiteral(" <> 0"), {}};
        break;
    case Comune:
        condizione_ =
            CondizioneRicerca(motore_, QStringLiteral("Comune"), (*this)[QStringLiteral("Text1(0)")].testo, false);
        break;
    default:
        // With no option chosen the dialog stays open and the condition is left as it was.
        return;
    }
    Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
}

// ------------------------------------------------- the legacy climate file

namespace {

// The columns of the file's irradiation rows 1..7.
const char* const ColonneIrr[8] = {nullptr, "Irr_dif_", "Irr_dir_", "Irr_S_", "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_", "Irr_N_"};

// Yields 105 columns: 9 of the site, 12 temperatures and 84 irradiations (7 rows by 12 months).
// Comune comes first, and ImportaQzd inserts province and region right behind it.
ValoriRiga valoriRecord(const RecordQzd& r)
{
    ValoriRiga v{{QStringLiteral("Comune"), r.comune},
                 {QStringLiteral("Altitudine"), double(r.altitudine)},
                 {QStringLiteral("ZonaClimatica"), r.zonaClimatica},
                 {QStringLiteral("PeriodoRiscaldamento"), double(r.periodoRiscaldamento)},
                 {QStringLiteral("GradiGiorno"), double(r.gradiGiorno)},
                 {QStringLiteral("TemperaturaEsterna"), double(r.temperaturaEsterna)},
                 {QStringLiteral("VelocitaVento"), double(r.velocitaVento)},
                 {QStringLiteral("Latitudine"), double(r.latitudine)},
                 {QStringLiteral("Longitudine"), double(r.longitudine)}};
    // The suffix list counts from 0 and the record's arrays from 1, hence m - 1: te[1] goes under
    // the first suffix, te[12] under the last.
    const QStringList& mesi = SuffissiMesi();
    for (int m = 1; m <= 12; ++m)
        v.emplace_back(QStringLiteral("Te_") + mesi.at(m - 1), double(r.te[size_t(m)]));
    for (int riga = 1; riga <= 7; ++riga)
        for (int m = 1; m <= 12; ++m)
            v.emplace_back(QString::fromLatin1(ColonneIrr[riga]) + mesi.at(m - 1), double(r.irr[size_t(m)][size_t(riga)]));
    return v;
}

// "a, b e c".
QString elenco(const QStringList& voci)
{
    // One entry comes back as it is and no entries give an empty text; the joining below needs a
    // last entry to set apart.
    if (voci.size() < 2)
        return voci.join(QString());
    return voci.mid(0, voci.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + voci.last();
}

// The format writes 0 where it knows nothing: no municipality has 0 degree
// days, a heating period of 0 days or the coordinates 0° (none is on the
// equator or at Greenwich's meridian), and a record without degree days
// carries no site data, so that its 0 altitude and design temperature and the
// zone of its 0 degree days are unknown too. Those values become unknown
// (NULL: a row filled keeps its own); what they are, in the words of the
// import's message.
QStringList zeriIgnoti(ValoriRiga& v, const RecordQzd& r)
{
    // For example, 0 degree days with altitude 250 keeps the 250 but loses degree days and zone,
    // while 1400 degree days with altitude 0 keeps the 0 as a real sea-level height.
    const bool senzaGradi = r.gradiGiorno == 0;
    // A null nome does two jobs: it marks the column as text, which takes NullTesto instead of
    // NullNumero, and it keeps the column out of the message. The order here is the order of the
    // names in that message.
    const struct {
        const char* colonna;
        bool ignoto;
        const char* nome;
    } zeri[] = {
        {"GradiGiorno", senzaGradi, "gradi giorno"},
        {"PeriodoRiscaldamento", r.periodoRiscaldamento == 0, "periodo di riscaldamento"},
        {"Altitudine", senzaGradi && r.altitudine == 0, "altitudine"},
        {"TemperaturaEsterna", senzaGradi && r.temperaturaEsterna == 0, "temperatura esterna di progetto"},
        {"Latitudine", r.latitudine == 0, "latitudine"},
        {"Longitudine", r.longitudine == 0, "longitudine"},
        {"ZonaClimatica", senzaGradi, nullptr},
    };
    QStringList ignoti;
    for (const auto& z : zeri) {
        if (!z.ignoto)
            continue;
        for (auto& [colonna, valore] : v)
            if (colonna == QLatin1String(z.colonna))
                valore = z.nome ? NullNumero() : NullTesto();
        if (z.nome)
            ignoti << QString::fromLatin1(z.nome);
    }
    return ignoti;
}

// A savepoint around each row, so that a refused row leaves the others of
// the transaction standing; nothing for an engine without them.
struct Salvataggio {
    // An empty statement stands for a step the engine does not need; ImportaQzd counts it as done.
    QString apri, conferma, annulla;
};
std::optional<Salvataggio> salvataggioDi(Motore m)
{
    switch (m) {
    case Motore::SQLite:
    case Motore::PostgreSQL:
        // One name serves every record. After a ROLLBACK TO the savepoint still exists, but the
        // next SAVEPOINT of the same name takes precedence over it.
        return Salvataggio{QStringLiteral("SAVEPOINT riga_qzd"), QStringLiteral("RELEASE SAVEPOINT riga_qzd"),
                           QStringLiteral("ROLLBACK TO SAVEPOINT riga_qzd")};
    case Motore::SqlServer:
        // SQL Server has no statement that releases a savepoint, so conferma stays empty.
        return Salvataggio{QStringLiteral("SAVE TRANSACTION riga_qzd"), QString(),
                           QStringLiteral("ROLLBACK TRANSACTION riga_qzd")};
    case Motore::Altro: break;
    }
    return std::nullopt;
}

} // namespace

// Nothing here checks the length: the caller must supply a full record. Reading ends at byte 551
// (547 plus the 4 of the last single), and the rest of the 1315 bytes is ignored.
RecordQzd LeggiRecordQzd(const char* b)
{
    RecordQzd r;
    r.uso = TestoRecord(b, 1);
    r.comune = TestoRecord(b + 1, 50).trimmed();
    r.altitudine = SingoloRecord(b + 51);
    r.gradiGiorno = SingoloRecord(b + 55);
    r.periodoRiscaldamento = SingoloRecord(b + 59);
    r.latitudine = SingoloRecord(b + 63);
    r.longitudine = SingoloRecord(b + 67);
    r.zonaClimatica = TestoRecord(b + 71, 1);
    r.velocitaVento = SingoloRecord(b + 72);
    // The file keeps a slot for month 0 at offset 79, which is skipped: month 1 is at 83 and month
    // 12 at 127, ending where the irradiation block starts.
    for (int m = 1; m <= 12; ++m)
        r.te[size_t(m)] = SingoloRecord(b + 79 + 4 * m);
    // Each row has 13 slots, months 0 to 12, and both row 0 and month 0 are skipped. Row 1 month 1
    // is at 131 + 4 * 14 = 187; row 7 month 12 is at 131 + 4 * 103 = 543, right before the outside
    // temperature at 547.
    for (int riga = 1; riga <= 7; ++riga)
        for (int m = 1; m <= 12; ++m)
            r.irr[size_t(m)][size_t(riga)] = SingoloRecord(b + 131 + 4 * (m + 13 * riga));
    r.temperaturaEsterna = SingoloRecord(b + 547);
    return r;
}

EsitoImportazione ImportaQzd(QSqlDatabase& db, const QString& percorso, const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    EsitoImportazione e;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        e.erroreFile = f.exists() ? f.errorString() : QStringLiteral("il file non esiste");
        return e;
    }
    TransazioneArchivio t(db);
    if (!t.Iniziata()) {
        e.erroreFile = t.Errore();
        return e;
    }
    const std::optional<Salvataggio> sp = salvataggioDi(MotoreDi(db));
    const auto esegui = [&db](const QString& sql) { return sql.isEmpty() || Esegui(db, sql); };
    // Counted in the result only once the transaction holds them.
    int numero = 0, memorizzati = 0;
    ComuniDaCompletare comuni(db);
    QByteArray byte;
    // A short read ends the loop, whether from the end of the file or from an error; f.error()
    // tells them apart afterwards. A file of 2700 bytes gives two records and a tail of 70 bytes
    // that is dropped.
    while ((byte = f.read(LunghezzaRecordQzd)).size() == LunghezzaRecordQzd) {
        // Records not in use are counted too, so the numbers in the messages are positions in the
        // file.
        ++numero;
        const RecordQzd r = LeggiRecordQzd(byte.constData());
        if (r.uso.trimmed() != QLatin1String("S"))
            continue;
        if (sp && !esegui(sp->apri)) {
            e.erroreFile = db.lastError().text();
            return e;
        }
        QString errore;
        // The climatic zone the archive derives from the degree days is right
        // from the moment the row is stored, as for every row the program
        // stores (an engine that gives no key back has it at the next
        // connection).
        qint64 chiave = 0;
        // Without a key the new row cannot be addressed, so the correction after the insert is
        // skipped for such an engine.
        bool conChiave = MotoreDi(db) != Motore::Altro;
        ValoriRiga valori = valoriRecord(r);
        // Checked on the values as read, before zeriIgnoti replaces some with NULL, and before
        // anything is looked up or written.
        const QString nonFinito = ColonnaNonFinita(valori);
        const QStringList ignoti = zeriIgnoti(valori, r);
        // The file names no province: a municipality whose one row holds no
        // monthly values (as a new archive's rows) gets them in that row.
        std::optional<qint64> riga;
        int delProgramma = -1;
        // Riga has three outcomes: no value refuses the record with errore set, 0 asks for a new
        // row, and a positive key names the row to fill. The altitude helps to tell municipalities
        // of the same name apart, so an unknown one is passed as an empty QVariant rather than as
        // 0.
        if (nonFinito.isEmpty())
            riga = comuni.Riga(r.comune, QString(), QString(),
                               r.gradiGiorno == 0 && r.altitudine == 0 ? QVariant() : QVariant(double(r.altitudine)),
                               &errore, &delProgramma);
        else
            errore = QStringLiteral("valore non finito in %1").arg(nonFinito);
        // This merges "refused" and "new row" into 0, which is why the insert branch below tests
        // riga itself: a refused record enters neither branch and keeps scritto false.
        const qint64 riempita = riga.value_or(0); // the row the record fills, 0 none
        bool scritto = false;
        QStringList cambiate;
        if (riempita > 0) {
            cambiate = comuni.Unisci(riempita, valori);
            scritto = CompletaRiga(db, riempita, valori, &errore);
            // The key of a filled row is known beforehand, so the correction runs here even on an
            // engine that returns no key for inserts.
            chiave = riempita;
            conChiave = true;
            if (scritto)
                comuni.Completata(riempita, valori);
        } else if (riga) {
            // A municipality of the program's data file: its province and region.
            if (const int d = delProgramma; d >= 0)
                valori.insert(valori.begin() + 1,
                              {{QStringLiteral("Provincia"), ComuniDelProgramma()[size_t(d)].provincia},
                               {QStringLiteral("regione"), ComuniDelProgramma()[size_t(d)].regione}});
            scritto = InserisciRiga(db, TabellaClimatica, QStringLiteral("ID"), valori, conChiave ? &chiave : nullptr,
                                    &errore);
        }
        // The correction belongs to the same savepoint as the write: if it fails, the row just
        // written is undone and the record counts as refused.
        if (scritto && (!conChiave || CorreggiDatiArchivio(db, &errore, {TabellaClimatica, chiave, giorniZone}))) {
            if (sp && !esegui(sp->conferma)) {
                e.erroreFile = db.lastError().text();
                return e;
            }
            ++memorizzati;
            if (!cambiate.isEmpty())
                e.uniti << RigaUniti(numero, r.comune, cambiate);
            if (!ignoti.isEmpty())
                e.ignoti << QStringLiteral("record %1 (%2): %3: %4")
                                .arg(numero)
                                .arg(r.comune, elenco(ignoti),
                                     riempita > 0 ? QStringLiteral("restano quelli dell'archivio")
                                                  : QStringLiteral("restano ignoti"));
            continue;
        }
        // Reached by a non-finite number, an unresolved municipality, a failed write and a failed
        // correction alike. Both texts go into one arg call, so a "%1" inside the name is not
        // taken for a placeholder.
        e.rifiutati << QStringLiteral("record %1 (%2): %3").arg(numero).arg(r.comune, errore.trimmed());
        if (sp && !esegui(sp->annulla)) {
            e.erroreFile = db.lastError().text();
            return e;
        }
    }
    // A read error part way through returns before Conferma, so the records already written are
    // not committed.
    if (f.error() != QFileDevice::NoError) {
        e.erroreFile = f.errorString();
        return e;
    }
    if (!t.Conferma()) {
        e.erroreFile = t.Errore();
        return e;
    }
    e.risultato = 0;
    e.record = memorizzati;
    return e;
}

// ------------------------------------------------------- window members

int ImportaTabellaDatiClimatici(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso,
                                const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    return ImportaTabellaArchivio(stato, barra, db, percorso, TabellaClimatica, {QStringLiteral("qzd"), &ImportaQzd},
                                  giorniZone);
}

} // namespace caldavia
