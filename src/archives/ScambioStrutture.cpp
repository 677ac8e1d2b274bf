/*
 * Decodes the fixed-length structure records of a ".qzp" file and stores each one as a structure
 * row with its layer rows. ImportaQzp gives ImportaRecordFissi a reader that turns raw bytes into
 * a RecordQzp and returns a closure owning it. That closure runs later, inside the transaction
 * opened for the record, checks the numbers and then writes the structure before its layers,
 * because the layers need the structure's new key. A false return at any step makes the caller
 * roll the whole record back.
 */
#include "archives/ScambioStrutture.h"

#include "archives/Dialetto.h"
#include "archives/MappeArchivio.h"
#include "archives/RecordFissi.h"

#include <cmath>

namespace caldavia {

namespace {

// Widening a single to a double is exact, so the column receives the file's value unchanged: the
// single nearest 0.1 goes in as 0.10000000149.
QVariant numero(float v) { return double(v); }

StratoQzp leggiStrato(const char* b)
{
    // The element is 4 bytes of thickness plus a 158-byte material, 162 in all. The material's own
    // offsets therefore shift by 4: its description at 1 is at 5 here, its family at 101 is at
    // 105.
    StratoQzp s;
    s.spessore = SingoloRecord(b);
    s.materiale = LeggiRecordQzm(b + 4);
    // A layer keeps its texts whole, blanks included.
    s.materiale.descrizione = TestoRecord(b + 5, 100);
    // Both texts replace the trimmed ones that LeggiRecordQzm has just set, so these assignments
    // must stay after that call.
    s.materiale.tipologia = TestoRecord(b + 105, 25);
    return s;
}

SerramentoQzp leggiSerramento(const char* b)
{
    SerramentoQzp s;
    s.area_vetro = SingoloRecord(b);
    s.spessore_vetro = SingoloRecord(b + 4);
    s.trasm_vetro = SingoloRecord(b + 8);
    s.area_telaio = SingoloRecord(b + 12);
    s.spessore_telaio = SingoloRecord(b + 16);
    s.trasm_telaio = SingoloRecord(b + 20);
    s.res_inter = SingoloRecord(b + 24);
    // The pane count takes only 2 bytes and the fields are packed without padding, so the next
    // single starts at 30, not 32. The last one ends at 38, the element's length.
    s.n_vetri = InteroRecord(b + 28);
    s.perimetro_vetro = SingoloRecord(b + 30);
    s.trasm_lineica = SingoloRecord(b + 34);
    return s;
}

// The structure's row.
ValoriRiga valoriStruttura(const RecordQzp& r)
{
    // numeroNonFinito builds this same row to check it, so a column added here is covered by that
    // check as well.
    ValoriRiga v{{QStringLiteral("Descrizione"), r.descrizione},
                 {QStringLiteral("tipologia"), r.tipologia},
                 {QStringLiteral("adduttanza_interna"), numero(r.adduttanza_interna)},
                 {QStringLiteral("adduttanza_esterna"), numero(r.adduttanza_esterna)}};
    // A surface resistance only from a conductance there is.
    if (r.adduttanza_interna > 0)
        v.emplace_back(QStringLiteral("resistenza_termica_sup_interna"), numero(1.0f / r.adduttanza_interna));
    // A conductance of 8 gives 0.125. At 0 or below the column is left out of the row instead of
    // receiving a division by zero.
    if (r.adduttanza_esterna > 0)
        v.emplace_back(QStringLiteral("resistenza_termica_sup_esterna"), numero(1.0f / r.adduttanza_esterna));
    v.insert(v.end(), {{QStringLiteral("trasmittanza"), numero(r.trasmittanza)},
                       {QStringLiteral("resistenza_termica"), numero(r.resistenza_termica)},
                       {QStringLiteral("spessore_totale"), numero(r.spessore_totale)},
                       {QStringLiteral("tipos"), r.tipos},
                       {QStringLiteral("emissività"), numero(r.emissivita)},
                       {QStringLiteral("nserr"), int(r.nserr)},
                       {QStringLiteral("resistenza_interspazio"), numero(r.resistenza_interspazio)},
                       {QStringLiteral("resistenza_tapparella"), numero(r.resistenza_tapparella)}});
    // Element 0 of the array is never filled, so the index is also the suffix of the column names:
    // area_vetro1, area_vetro2.
    for (int n = 1; n <= 2; ++n) {
        const SerramentoQzp& s = r.serramenti[size_t(n)];
        const QString u = QString::number(n);
        v.insert(v.end(), {{QStringLiteral("area_vetro") + u, numero(s.area_vetro)},
                           {QStringLiteral("spessore_vetro") + u, numero(s.spessore_vetro)},
                           {QStringLiteral("trasm_vetro") + u, numero(s.trasm_vetro)},
                           {QStringLiteral("area_telaio") + u, numero(s.area_telaio)},
                           {QStringLiteral("spessore_telaio") + u, numero(s.spessore_telaio)},
                           {QStringLiteral("trasm_telaio") + u, numero(s.trasm_telaio)},
                           {QStringLiteral("res_inter") + u, numero(s.res_inter)},
                           {QStringLiteral("n_vetri") + u, int(s.n_vetri)},
                           {QStringLiteral("perimetro_vetro") + u, numero(s.perimetro_vetro)},
                           {QStringLiteral("trasm_lineica") + u, numero(s.trasm_lineica)}});
    }
    return v;
}

// The structure's row, then, for an opaque one, its layers with a thickness,
// joined to the key the engine gave the structure; a refused row refuses the
// whole record.
// The first number of the record that is not finite (NaN, an infinity),
// named by its column and, for a layer, its place; "" when none. The layers
// that the record leaves out (no thickness) do not count.
QString numeroNonFinito(const RecordQzp& r)
{
    // The check runs on the row as it would be stored, so it also covers the derived surface
    // resistances: a conductance so small that its inverse overflows a single is caught here.
    if (const QString c = ColonnaNonFinita(valoriStruttura(r)); !c.isEmpty())
        return c;
    if (r.tipos != QLatin1String("O"))
        return {};
    for (int k = 1; k <= StratiQzp; ++k) {
        // The thickness is tested for being finite first, because a NaN fails the comparison with
        // 0 and would otherwise pass as a layer without thickness.
        const StratoQzp& s = r.strati[size_t(k)];
        QString c;
        if (!std::isfinite(s.spessore))
            c = QStringLiteral("Spessore");
        else if (s.spessore > 0)
            c = ColonnaNonFinita(ValoriMaterialeQzm(s.materiale));
        if (!c.isEmpty())
            return QStringLiteral("%1 (strato %2)").arg(c).arg(k);
    }
    return {};
}

bool scriviStruttura(QSqlDatabase& db, const RecordQzp& r, QVariant* chiave, QSqlError* errore)
{
    // Checked before the first insert, so a record with a NaN or an infinity is refused with the
    // column's name and nothing has been written yet.
    if (const QString c = numeroNonFinito(r); !c.isEmpty()) {
        *errore = QSqlError(QString(), QStringLiteral("valore non finito in %1").arg(c), QSqlError::StatementError);
        return false;
    }
    const MappaArchivio<StrutturaEdiliziaArchivio>& ms = MappaStruttureEdilizie();
    qint64 id = 0;
    // The key is asked for here because the layer rows below refer to it, and the caller receives
    // it through chiave.
    if (!InserisciRiga(db, ms.tabella, ms.chiave, valoriStruttura(r), &id, errore))
        return false;
    *chiave = id;
    if (r.tipos != QLatin1String("O"))
        return true;
    const MappaArchivio<StratoArchivio>& mst = MappaStrati();
    // Counts the layers stored, not the elements read: with thicknesses 0.02, 0 and 0.1 the first
    // and third elements take positions 1 and 2.
    int posizione = 1;
    for (int k = 1; k <= StratiQzp; ++k) {
        const StratoQzp& s = r.strati[size_t(k)];
        if (!(s.spessore > 0))
            continue;
        ValoriRiga v{{ColonnaStrutturaDelloStrato, id},
                     {ColonnaPosizioneStrato, posizione},
                     {QStringLiteral("Spessore"), numero(s.spessore)}};
        const ValoriRiga materiale = ValoriMaterialeQzm(s.materiale);
        v.insert(v.end(), materiale.begin(), materiale.end());
        // The structure's row already exists at this point. Returning false relies on the caller's
        // transaction to remove it together with the layers written so far.
        if (!InserisciRiga(db, mst.tabella, mst.chiave, v, nullptr, errore))
            return false;
        ++posizione;
    }
    return true;
}

} // namespace

RecordQzp LeggiRecordQzp(const char* b)
{
    RecordQzp r;
    r.descrizione = TestoRecord(b + 1, 100).trimmed();
    r.tipologia = TestoRecord(b + 101, 25).trimmed();
    // Layer 1 starts at 126 + 162 = 288 and layer 10 at 1746, ending at 1908, where the internal
    // conductance begins. Element 0, at 126, is skipped.
    for (int k = 1; k <= StratiQzp; ++k)
        r.strati[size_t(k)] = leggiStrato(b + 126 + 162 * k);
    r.adduttanza_interna = SingoloRecord(b + 1908);
    r.adduttanza_esterna = SingoloRecord(b + 1912);
    r.trasmittanza = SingoloRecord(b + 1916);
    r.resistenza_termica = SingoloRecord(b + 1920);
    r.spessore_totale = SingoloRecord(b + 1924);
    r.tipos = TestoRecord(b + 1928, 1);
    r.emissivita = SingoloRecord(b + 1929);
    // The windows start at 1971 and 2009, and the second ends at 2047, where nserr begins.
    for (int n = 1; n <= 2; ++n)
        r.serramenti[size_t(n)] = leggiSerramento(b + 1933 + 38 * n);
    r.nserr = InteroRecord(b + 2047);
    r.resistenza_interspazio = SingoloRecord(b + 2049);
    r.resistenza_tapparella = SingoloRecord(b + 2053);
    return r;
}

EsitoImportazione ImportaQzp(QSqlDatabase& db, const QString& percorso)
{
    return ImportaRecordFissi(db, percorso, MappaStruttureEdilizie().tabella, LunghezzaRecordQzp,
                              [](const char* byte) {
                                  RecordQzp r = LeggiRecordQzp(byte);
                                  // Copied before the record is moved into the closure below.
                                  // ImportaRecordFissi skips the record when this name is empty.
                                  const QString nome = r.descrizione;
                                  // The closure owns the decoded record, since the byte buffer
                                  // does not outlive the reading of this record. It must leave the
                                  // record unchanged, because ImportaRecord may run it twice.
                                  ScritturaRecord scrivi = [r = std::move(r)](QSqlDatabase& d, QVariant* chiave,
                                                                              QSqlError* errore) {
                                      return scriviStruttura(d, r, chiave, errore);
                                  };
                                  return RecordFileVecchio{nome, std::move(scrivi)};
                              });
}

int ImportaTabellaStrutture(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso)
{
    // ImportaTabellaArchivio calls its reader with a third argument, the zone days;
    // SenzaGiorniZone adapts ImportaQzp, which takes only two.
    return ImportaTabellaArchivio(stato, barra, db, percorso, MappaStruttureEdilizie().tabella,
                                  {QStringLiteral("qzp"), SenzaGiorniZone(&ImportaQzp)});
}

} // namespace caldavia
