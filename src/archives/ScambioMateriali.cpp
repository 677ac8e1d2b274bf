/*
 * Filters the materials list by family or description, and loads older fixed-length files of
 * materials and thermal bridges. Both imports share one path: importaRecordFissi passes each block
 * of bytes to a row function, which decodes it at fixed offsets and names the columns, and returns
 * to ImportaRecordFissi the description together with a function that writes the row. That
 * function refuses numbers that are not finite before it touches the table. A further kind of file
 * needs its own decoder, row function, record length and table.
 */
#include "archives/ScambioMateriali.h"

#include "archives/Dialetto.h"
#include "archives/MappeArchivio.h"
#include "archives/RecordFissi.h"

#include <functional>

namespace caldavia {

// ------------------------------------------------------------- the filter

namespace {

const QString Ok = QStringLiteral("Command1(0)");
const QString Annulla = QStringLiteral("Command1(1)");
// The boxes are numbered the other way round from the options: Text1(1) belongs to Option1(0) and
// Text1(0) to Option1(1).
const QString TestoTipologia = QStringLiteral("Text1(1)");
const QString TestoDescrizione = QStringLiteral("Text1(0)");

} // namespace

frmFiltroMateriali::frmFiltroMateriali()
    : ModelloDialogo(QStringLiteral("frmFiltroMateriali"), QStringLiteral("Filtro in base a selezione"))
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, QStringLiteral("Filtra per"));
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Tipologia"), f);
    Controllo& t = Casella(TestoTipologia, f, true, FiltroTasti::Nessuno, LunghezzaTipologia);
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Descrizione"), f);
    Controllo& d = Casella(TestoDescrizione, f, true, FiltroTasti::Nessuno, 0);
    // Both references are used after the second box was added, which relies on controls keeping
    // their address while others are added.
    for (Controllo* c : {&t, &d}) {
        c->destra = false;
        c->abilitato = false;
        c->larghezza = 2900;
    }
    PulsantiOkAnnulla();
    (*this)[Ok].abilitato = false;
}

void frmFiltroMateriali::suModifica(const QString& nome)
{
    if (nome != TestoTipologia && nome != TestoDescrizione)
        return;
    Controllo& tipologia = (*this)[TestoTipologia];
    // Cut on a change of either box and before the test for blanks, so that Ok is judged on the
    // text the filter will use.
    tipologia.testo.truncate(LunghezzaTipologia);
    // Either box counts, the one of the option not chosen too.
    (*this)[Ok].abilitato =
        !tipologia.testo.trimmed().isEmpty() || !(*this)[TestoDescrizione].testo.trimmed().isEmpty();
}

void frmFiltroMateriali::suClic(const QString& nome)
{
    const int opzione = OpzioneScelta(QStringLiteral("Option1"));
    if (nome.startsWith(QLatin1String("Option1("))) {
        // Ok waits for a change of a box.
        Abilita({Ok, TestoTipologia, TestoDescrizione}, false);
        (*this)[opzione == Tipologia ? TestoTipologia : TestoDescrizione].abilitato = true;
        return;
    }
    if (nome == Annulla) {
        // Drops a choice left by an earlier Ok, so that a cancel leaves none.
        scelta_.reset();
        Chiudi(EsitoDialogo::Annulla, QString());
        return;
    }
    if (nome != Ok)
        return;
    // Only the box of the chosen option is read, and its text goes out as typed: the trimming in
    // suModifica serves the test alone. With no option chosen the dialog stays open.
    if (opzione == Tipologia)
        scelta_ = SceltaFiltroMateriali{QStringLiteral("tipologia"), (*this)[TestoTipologia].testo};
    else if (opzione == Descrizione)
        scelta_ = SceltaFiltroMateriali{QStringLiteral("Descrizione"), (*this)[TestoDescrizione].testo};
    else
        return;
    Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
}

CondizioneSql CondizioneFiltroMateriali(Motore m, const SceltaFiltroMateriali& scelta)
{
    // The false asks for a part of the text rather than the whole, for both columns.
    return CondizioneRicerca(m, scelta.colonna, scelta.testo, false);
}

// ------------------------------------------------------ the older files

namespace {

// One record of an older file as a row of its table: the description that
// names it ("" skips the record) and the values of the columns it fills.
struct RigaFileVecchio {
    QString descrizione;
    ValoriRiga valori;
};

// Every record of lunghezza bytes of the file, as riga turns it into a row
// of tabella.
EsitoImportazione importaRecordFissi(QSqlDatabase& db, const QString& percorso, const QString& tabella,
                                     int lunghezza, const std::function<RigaFileVecchio(const char*)>& riga)
{
    const QString chiave = ChiaveTabella(tabella);
    return ImportaRecordFissi(db, percorso, tabella, lunghezza, [&](const char* byte) {
        const RigaFileVecchio r = riga(byte);
        // valori is copied into the writer because r ends with this call, while the writer runs
        // after it has returned. tabella can stay a reference, as it outlives the whole import.
        const ScritturaRecord scrivi = [&tabella, chiave, valori = r.valori](QSqlDatabase& d, QVariant* nuova,
                                                                             QSqlError* errore) {
            // The refusal is built as a QSqlError with the message in its database text, so that
            // the caller receives it in the same form as an error of the engine.
            if (const QString c = ColonnaNonFinita(valori); !c.isEmpty()) {
                *errore = QSqlError(QString(), QStringLiteral("valore non finito in %1").arg(c),
                                    QSqlError::StatementError);
                return false;
            }
            // The key is handed over only after a successful insert; on failure nuova keeps what
            // it held.
            qint64 k = 0;
            if (!InserisciRiga(d, tabella, chiave, valori, &k, errore))
                return false;
            *nuova = k;
            return true;
        };
        return RecordFileVecchio{r.descrizione, scrivi};
    });
}

QString testoRifilato(const char* p, int n) { return TestoRecord(p, n).trimmed(); }

// Widening a single is exact and does not round back to the decimal once typed: 0.035 arrives as
// about 0.03500000015.
QVariant numero(float v) { return double(v); }

RigaFileVecchio rigaMateriale(const char* byte)
{
    // ValoriMaterialeQzm keeps zeros as they are, and they become NULL only here. Zeros in other
    // columns, such as density, stay 0.
    const RecordQzm r = LeggiRecordQzm(byte);
    ValoriRiga v = ValoriMaterialeQzm(r);
    // A conductivity or conductance of 0 is none.
    for (auto& [colonna, valore] : v)
        if ((colonna == QStringLiteral("conducibilità") || colonna == QStringLiteral("conduttanza")) &&
            valore.toDouble() == 0)
            valore = NullNumero();
    return {r.descrizione, std::move(v)};
}

RigaFileVecchio rigaPonteTermico(const char* byte)
{
    const RecordQzb r = LeggiRecordQzb(byte);
    // The decoded record has no family, so every imported bridge gets "-" as its tipologia.
    return {r.descrizione,
            {{QStringLiteral("tipologia"), QStringLiteral("-")},
             {QStringLiteral("Descrizione"), r.descrizione},
             {QStringLiteral("R_parete1"), numero(r.R_parete1)},
             {QStringLiteral("R_parete2"), numero(r.R_parete2)},
             {QStringLiteral("s1"), numero(r.s1)},
             {QStringLiteral("s2"), numero(r.s2)},
             {QStringLiteral("l1"), numero(r.l1)},
             {QStringLiteral("l2"), numero(r.l2)},
             {QStringLiteral("trasm_lin"), numero(r.trasm_lin)},
             {QStringLiteral("A"), numero(r.A)},
             {QStringLiteral("cond_met"), numero(r.cond_met)},
             {QStringLiteral("spes_met"), numero(r.spes_met)}}};
}

} // namespace

// Needs a full record, as nothing checks the length. Byte 0 is not read, and the fields follow
// without gaps: the family at 101 takes 25 characters up to 126, then eight singles run to byte
// 158.
RecordQzm LeggiRecordQzm(const char* b)
{
    RecordQzm r;
    r.descrizione = testoRifilato(b + 1, 100);
    r.tipologia = testoRifilato(b + 101, 25);
    r.densita = SingoloRecord(b + 126);
    r.permeabilita1 = SingoloRecord(b + 130);
    r.permeabilita2 = SingoloRecord(b + 134);
    r.conducibilita = SingoloRecord(b + 138);
    r.capacita_termica = SingoloRecord(b + 142);
    r.resistenza_vapore = SingoloRecord(b + 146);
    r.maggiorazione = SingoloRecord(b + 150);
    r.conduttanza = SingoloRecord(b + 154);
    return r;
}

// The column names, accents included, must match those compared in rigaMateriale; otherwise a
// conductivity of 0 would be stored as a value.
ValoriRiga ValoriMaterialeQzm(const RecordQzm& r)
{
    return {{QStringLiteral("tipologia"), r.tipologia},
            {QStringLiteral("Descrizione"), r.descrizione},
            {QStringLiteral("densità"), numero(r.densita)},
            {QStringLiteral("permeabilità1"), numero(r.permeabilita1)},
            {QStringLiteral("permeabilità2"), numero(r.permeabilita2)},
            {QStringLiteral("conducibilità"), numero(r.conducibilita)},
            {QStringLiteral("capacità_termica"), numero(r.capacita_termica)},
            {QStringLiteral("resistenza_vapore"), numero(r.resistenza_vapore)},
            {QStringLiteral("maggiorazione"), numero(r.maggiorazione)},
            {QStringLiteral("conduttanza"), numero(r.conduttanza)}};
}

RecordQzb LeggiRecordQzb(const char* b)
{
    RecordQzb r;
    r.descrizione = testoRifilato(b + 1, 100);
    // The order of the pointers is the order of the numbers in the file, so moving one shifts the
    // values among the fields.
    float* const valori[] = {&r.R_parete1, &r.R_parete2, &r.s1, &r.s2, &r.l1,
                             &r.l2,        &r.trasm_lin, &r.A,  &r.cond_met, &r.spes_met};
    // The description ends at byte 101 and the three bytes after it are not read. The ten singles
    // run from 104 to 140, the last ending at 144.
    int offset = 104;
    for (float* v : valori) {
        *v = SingoloRecord(b + offset);
        offset += 4;
    }
    return r;
}

EsitoImportazione ImportaQzm(QSqlDatabase& db, const QString& percorso)
{
    return importaRecordFissi(db, percorso, MappaMateriali().tabella, LunghezzaRecordQzm, &rigaMateriale);
}

EsitoImportazione ImportaQzb(QSqlDatabase& db, const QString& percorso)
{
    return importaRecordFissi(db, percorso, MappaPontiTermici().tabella, LunghezzaRecordQzb, &rigaPonteTermico);
}

// ------------------------------------------------------- window members

int ImportaTabellaMateriali(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso)
{
    // The shared import expects an importer that also takes the heating days by zone;
    // SenzaGiorniZone fits ImportaQzm, which has no such parameter, to that form.
    return ImportaTabellaArchivio(stato, barra, db, percorso, MappaMateriali().tabella,
                                  {QStringLiteral("qzm"), SenzaGiorniZone(&ImportaQzm)});
}

int ImportaTabellaPontiTermici(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db,
                               const QString& percorso)
{
    return ImportaTabellaArchivio(stato, barra, db, percorso, MappaPontiTermici().tabella,
                                  {QStringLiteral("qzb"), SenzaGiorniZone(&ImportaQzb)});
}

} // namespace caldavia
