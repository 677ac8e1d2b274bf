#include "archives/ScambioDatiClimatici.h"

#include "archives/Dialetto.h"
#include "archives/Localita.h"
#include "archives/Schema.h"
#include "archives/ScambioXml.h"
#include "core/BarraStato.h"
#include "platform/DecodificaTesto.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <cstring>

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
    r.abilitato = false;
    r.larghezza = 2600; // "Friuli Venezia Giulia" whole
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Provincia"), f);
    Controllo& p = Elenco(QStringLiteral("Combo1"), province, f, true);
    p.indice = 0;
    p.abilitato = false;
    Opzione(QStringLiteral("Option1(2)"), QStringLiteral("Capoluoghi"), f);
    Opzione(QStringLiteral("Option1(3)"), QStringLiteral("Comune"), f);
    Controllo& t = Casella(QStringLiteral("Text1(0)"), f, true, FiltroTasti::Nessuno, 255);
    t.destra = false;
    t.abilitato = false;
    t.larghezza = 2400;
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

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
        Abilita({QStringLiteral("Combo4"), QStringLiteral("Combo1"), QStringLiteral("Text1(0)")}, false);
        if (scelta == Regione)
            (*this)[QStringLiteral("Combo4")].abilitato = true;
        else if (scelta == Provincia)
            (*this)[QStringLiteral("Combo1")].abilitato = true;
        else if (scelta == Comune) {
            (*this)[QStringLiteral("Text1(0)")].abilitato = true;
            suModifica(QStringLiteral("Text1(0)"));
        }
        return;
    }
    if (nome == QLatin1String("Command1(1)")) {
        condizione_.reset();
        Chiudi(EsitoDialogo::Annulla, QString());
        return;
    }
    if (nome != QLatin1String("Command1(0)"))
        return;
    const auto voce = [this](const QString& elenco) {
        const Controllo& c = (*this)[elenco];
        return c.indice >= 0 && c.indice < c.voci.size() ? c.voci.at(c.indice) : QString();
    };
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
        return;
    }
    Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
}

// ------------------------------------------------- the legacy climate file

namespace {

float singolo(const char* p)
{
    const quint32 bit = qFromLittleEndian<quint32>(p);
    float v;
    std::memcpy(&v, &bit, sizeof v);
    return v;
}

QString testo(const char* p, int n)
{
    return DecodificaTesto(std::string_view(p, size_t(n)), CodificaTesto::Windows1252);
}

// The columns of the file's irradiation rows 1..7.
const char* const ColonneIrr[8] = {nullptr, "Irr_dif_", "Irr_dir_", "Irr_S_", "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_", "Irr_N_"};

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
    const QStringList& mesi = SuffissiMesi();
    for (int m = 1; m <= 12; ++m)
        v.emplace_back(QStringLiteral("Te_") + mesi.at(m - 1), double(r.te[size_t(m)]));
    for (int riga = 1; riga <= 7; ++riga)
        for (int m = 1; m <= 12; ++m)
            v.emplace_back(QString::fromLatin1(ColonneIrr[riga]) + mesi.at(m - 1), double(r.irr[size_t(m)][size_t(riga)]));
    return v;
}

// A savepoint around each row, so that a refused row leaves the others of
// the transaction standing; nothing for an engine without them.
struct Salvataggio {
    QString apri, conferma, annulla;
};
std::optional<Salvataggio> salvataggioDi(Motore m)
{
    switch (m) {
    case Motore::SQLite:
    case Motore::PostgreSQL:
        return Salvataggio{QStringLiteral("SAVEPOINT riga_qzd"), QStringLiteral("RELEASE SAVEPOINT riga_qzd"),
                           QStringLiteral("ROLLBACK TO SAVEPOINT riga_qzd")};
    case Motore::SqlServer:
        return Salvataggio{QStringLiteral("SAVE TRANSACTION riga_qzd"), QString(),
                           QStringLiteral("ROLLBACK TRANSACTION riga_qzd")};
    case Motore::Altro: break;
    }
    return std::nullopt;
}

} // namespace

RecordQzd LeggiRecordQzd(const char* b)
{
    RecordQzd r;
    r.uso = testo(b, 1);
    r.comune = testo(b + 1, 50).trimmed();
    r.altitudine = singolo(b + 51);
    r.gradiGiorno = singolo(b + 55);
    r.periodoRiscaldamento = singolo(b + 59);
    r.latitudine = singolo(b + 63);
    r.longitudine = singolo(b + 67);
    r.zonaClimatica = testo(b + 71, 1);
    r.velocitaVento = singolo(b + 72);
    for (int m = 1; m <= 12; ++m)
        r.te[size_t(m)] = singolo(b + 79 + 4 * m);
    for (int riga = 1; riga <= 7; ++riga)
        for (int m = 1; m <= 12; ++m)
            r.irr[size_t(m)][size_t(riga)] = singolo(b + 131 + 4 * (m + 13 * riga));
    r.temperaturaEsterna = singolo(b + 547);
    return r;
}

EsitoImportazioneQzd ImportaQzd(QSqlDatabase& db, const QString& percorso)
{
    EsitoImportazioneQzd e;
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
    int numero = 0;
    QByteArray byte;
    while ((byte = f.read(LunghezzaRecordQzd)).size() == LunghezzaRecordQzd) {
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
        const bool conChiave = MotoreDi(db) != Motore::Altro;
        if (InserisciRiga(db, TabellaClimatica, QStringLiteral("ID"), valoriRecord(r), conChiave ? &chiave : nullptr,
                          &errore) &&
            (!conChiave || CorreggiDatiArchivio(db, &errore, {TabellaClimatica, chiave}))) {
            if (sp && !esegui(sp->conferma)) {
                e.erroreFile = db.lastError().text();
                return e;
            }
            ++e.record;
            continue;
        }
        e.rifiutati << QStringLiteral("record %1 (%2): %3").arg(numero).arg(r.comune, errore.trimmed());
        if (sp && !esegui(sp->annulla)) {
            e.erroreFile = db.lastError().text();
            return e;
        }
    }
    if (f.error() != QFileDevice::NoError) {
        e.erroreFile = f.errorString();
        return e;
    }
    if (!t.Conferma()) {
        e.erroreFile = t.Errore();
        return e;
    }
    e.letto = true;
    return e;
}

// ------------------------------------------------------- window members

int ImportaTabellaDatiClimatici(QSqlDatabase& db, const QString& percorso)
{
    Puntatore::Clessidra();
    const QString estensione = percorso.right(3).toLower();
    int record = 0;
    QString erroreFile;
    QStringList rifiutati;
    bool occupato = false;
    if (estensione == QLatin1String("xml")) {
        const EsitoImportazione x = ImportaArchivioXML(db, percorso, TabellaClimatica);
        record = x.record;
        if (x.risultato != 0)
            erroreFile = x.erroreFile;
        rifiutati = x.rifiutati;
        occupato = x.occupato;
    } else if (estensione == QLatin1String("qzd")) {
        const EsitoImportazioneQzd q = ImportaQzd(db, percorso);
        if (q.letto) {
            record = q.record;
            rifiutati = q.rifiutati;
        } else {
            erroreFile = q.erroreFile;
        }
    }
    Puntatore::Predefinito();
    MostraMessaggioStato(MessaggioImportazione(record));
    const QString file = QDir::toNativeSeparators(percorso);
    if (!erroreFile.isEmpty())
        MessaggioAttenzione(QStringLiteral("Attenzione! Il file \"%1\" non è stato importato: %2.").arg(file, erroreFile));
    else if (occupato)
        MessaggioAttenzione(MessaggioArchivioOccupato(percorso, record));
    else if (!rifiutati.isEmpty())
        MessaggioAttenzione(QStringLiteral("Attenzione! %1 record del file \"%2\" non sono stati importati:\n%3")
                                .arg(rifiutati.size())
                                .arg(file, rifiutati.mid(0, 10).join(QLatin1Char('\n'))));
    return record;
}

void EsportaTabellaDatiClimatici(const QString& percorso) { EsportaArchivioXML(percorso, TabellaClimatica, 0); }

void EsportaRecordDatiClimatici(const QString& percorso, int32_t id)
{
    // Key 0 would write the whole table into the file of one record.
    if (id > 0)
        EsportaArchivioXML(percorso, TabellaClimatica, id);
}

} // namespace caldavia
