/*
 * Builds the SACE certificate from the calculated project and writes it through the shared export
 * frame. EsportaXMLSACE reads the configuration and refuses early when a necessary value is empty.
 * Inside the frame, after the recalculation, it looks up the municipality's identifier in a SQLite
 * table and passes it to ScriviRadiceSACE, which writes the elements in a fixed order. A failed
 * look-up goes back as the builder's message and stops the export before the file is written.
 */
#include "exports/Sace.h"

#include "calc/IndiciPrestazione.h"
#include "core/ZonaClimatica.h"
#include "exports/TestiEsportazione.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace caldavia {

namespace {

// The keys are the category texts as the project stores them, and they are compared whole: a
// changed wording or an extra blank finds no row. The two E.1(1) entries differ only in the words
// after the number, so a shortened key could not tell them apart.
const VoceCodice CategorieSACE[] = {
    {"E.1(1) collegi, case di pena, conventi e caserme", "2"},
    {"E.1(1) esclusi collegi, case di pena, conventi e caserme", "1"},
    {"E.1(2)", "10"},
    {"E.1(3)", "12"},
    {"E.2", "3"},
    {"E.3", "4"},
    {"E.4(1)", "12"},
    {"E.4(2)", "13"},
    {"E.4(3)", "14"},
    {"E.5", "6"},
    {"E.6(1)", "7"},
    {"E.6(2)", "15"},
    {"E.6(3)", "17"},
    {"E.7", "8"},
    {"E.8", "9"},
};

// The SACE values that the document cannot do without.
const QStringList ValoriNecessariSACE{QStringLiteral("NamespaceSACE"), QStringLiteral("IDSoftwareSACE")};
// The wider list feeds the messages: the refusal and the closing notice name each empty value
// among these, while only the shorter list above decides whether the export stops.
const QStringList ValoriSACE{QStringLiteral("NamespaceSACE"), QStringLiteral("IDSoftwareSACE"),
                             QStringLiteral("DataValidazioneSACE"), QStringLiteral("ValidazioneSACE")};

QString percorsoCodici(const AmbienteEsportazioni& ambiente)
{
    return CartellaDatiEsportazioni(ambiente) + QLatin1Char('/') + NomeFileCodiciEmiliaRomagna;
}

// The identifier as a whole number of 32 bits; nothing for anything else.
std::optional<int32_t> intero(const QVariant& v)
{
    // The text is parsed in 64 bits first, so a number too big for 32 bits is refused instead of
    // wrapped: "42" with blanks around it gives 42, while "3000000000" (above 2147483647), "12.5"
    // and an empty value give nothing.
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return int32_t(n);
}

} // namespace

// Each failure fills errore with its own text and the end of the function turns that into the
// message; id is returned only when errore stayed empty.
std::optional<int32_t> LeggiCodiceEmiliaRomagna(const AmbienteEsportazioni& ambiente, const QString& codice,
                                                QString* messaggio)
{
    const QString percorso = percorsoCodici(ambiente);
    const QString tabella = QStringLiteral("la tabella dei codici SACE\n") + QDir::toNativeSeparators(percorso);
    const QString citato = QStringLiteral("il codice catastale \"") + codice + QStringLiteral("\"");
    QString errore;
    std::optional<int32_t> id;
    // Tested before opening, so that a missing table gets a message of its own instead of the
    // driver's error.
    if (!QFileInfo(percorso).isFile()) {
        errore = QStringLiteral("Attenzione! Manca ") + tabella + QStringLiteral("\nche dà l'identificativo SACE per ")
            + citato + QLatin1Char('.');
    } else {
        // A fresh name for each look-up: addDatabase replaces a connection that already has the
        // name, so a fixed one could disturb another look-up still in progress.
        const QString nome = QStringLiteral("CodiciEmiliaRomagna-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            // The inner block limits the life of db and q. Qt wants no database or query object
            // left on a connection when removeDatabase is called, so that call stays after the
            // closing brace.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(percorso);
            // The look-up only reads, and the option has to be set before open() to take effect.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            // Shared by the open and read failures: it joins the action, the table, the code
            // sought and the driver's own text.
            const auto guasto = [&](const char* azione, const QSqlError& e) {
                return QStringLiteral("Attenzione! Impossibile ") + QString::fromUtf8(azione) + QLatin1Char(' ')
                    + tabella + QStringLiteral("\nper ") + citato + QStringLiteral(".\n\n") + e.text();
            };
            if (!db.open()) {
                errore = guasto("aprire", db.lastError());
            } else {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT ID FROM CodiciCatastali WHERE Descrizione = ? COLLATE NOCASE"));
                q.addBindValue(codice);
                // The order of the tests matters: the query must have run before next(), and
                // value(0) can be read only once next() has stood on a row. The last test also
                // assigns id, so falling through the whole chain means success.
                if (!q.exec())
                    errore = guasto("leggere", q.lastError());
                else if (!q.next())
                    errore = QStringLiteral("Attenzione! Non si trova ") + citato
                        + QStringLiteral(" nella tabella dei codici SACE\n") + QDir::toNativeSeparators(percorso)
                        + QLatin1Char('.');
                else if (!(id = intero(q.value(0))))
                    errore = QStringLiteral("Attenzione! Per ") + citato + QLatin1Char(' ') + tabella
                        + QStringLiteral("\ndà un identificativo che non è un numero intero: \"")
                        + q.value(0).toString() + QStringLiteral("\".");
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
    // Callers may pass a null messaggio when they need only the identifier or its absence.
    if (!errore.isEmpty()) {
        if (messaggio)
            *messaggio = errore + QStringLiteral("\n\nIl file SACE non è stato scritto.");
        return std::nullopt;
    }
    return id;
}

QString UnitaImmobiliareSACE(const QString& categoria) { return CodiceDaTabella(CategorieSACE, categoria); }

// Reads the project and calculates nothing itself, so the indices must be up to date when it is
// called; in an export the frame sees to that first. Elements come out in the order of the calls,
// and each Apri has its Chiudi.
void ScriviRadiceSACE(const Progetto& p, const ConfigurazioneEsportazioni& c, int32_t idComune, ScrittoreXml& x)
{
    const TipoDatiGenerali& g = p.DatiGenerali;
    const DatiClimatici& clima = g.DatiClimatici;
    ElementiEsportazione e(x);
    // Shorthand for the two-decimal mask used by most of the numbers below.
    const auto M = [&](const char* nome, double valore) { e.Mascherato(nome, valore, MascheraDueDecimali); };

    // The root is opened on the writer itself because it carries the namespace attribute; the
    // elements inside it go through e, and the closings at the end follow the same split.
    x.Apri("Certificati", "xmlns", c.NamespaceSACE);
    e.Apri("Certificato");
    e.Fisso("RblTipoInterventoEdilizio", "1");
    e.Fisso("IDTipoInterventoEdilizio", "1");
    e.Fisso("fImpiantoTermicoClimatizzazioneInvernale", "1");
    e.Fisso("fImpiantoTermicoClimatizzazioneEstiva", "1");
    // Any value of acqua_calda other than 1 is written as "4".
    e.Fisso("fImpiantoTermicoProduzioneAcs", g.acqua_calda == 1 ? "1" : "4");
    e.Fisso("fImpiantoIlluminazioneArtificiale", "0");
    e.Fisso("IDRifTipoAttestato", "1");
    e.Intero("IDCodiceCatastale", idComune);
    e.Testo("Indirizzo", g.immobile_indirizzo);
    e.Testo("NumeroCivico", g.immobile_civico);
    // A category missing from CategorieSACE gives an empty text here; the export is not stopped
    // for it.
    e.Testo("IDUnitaImmobiliare", UnitaImmobiliareSACE(g.categoria));
    e.Testo("Proprietario", g.committente);
    e.Testo("Interno", g.immobile_interno);
    e.Testo("IDSoftwareDiCalcolo", c.IDSoftwareSACE);
    e.Testo("DataValidazioneSoftware", c.DataValidazioneSACE);
    e.Testo("ValidazioneSoftware", c.ValidazioneSACE);
    e.Fisso("IDTipologiaProduzioneACS", "2");
    e.Fisso("IDRifTipoAttestato", "1");
    e.Fisso("IDTipoOrigineDati", "2");
    e.Fisso("IDTipoMetodologiaCalcolo", "1");
    e.Testo("ZonaClimatica", ZonaClimaticaDelSito(clima));
    e.Mascherato("Gradigiorno", clima.gradi_giorno, MascheraIntera);
    M("VolumeRiscaldato", g.volume);
    M("SuperficieUtile", g.area_pavi);
    M("SuperficieDisperdente", g.superficie);
    M("RapportoSv", p.ssuv);
    M("Eptot", p.EPgl);
    e.Fisso("Eptotlim", "0.00");
    M("Epinv", p.EPiInv);
    M("Epinvlim", p.EPiInv_lim);
    M("Epest", p.EPe);
    M("Epestlim", p.EPe_lim);
    M("Epacs", p.Ep_acs);
    M("Epacslim", p.Ep_acs_lim);
    e.Fisso("Epill", "0");
    e.Fisso("Epilllim", "0");
    // The class of the global index, as the energy label gives it.
    e.Testo("ClassePrestazionale", classe_prestazione_globale(p, p.EPgl));
    // Dividing by 3.6 turns MJ into kWh: 3600 MJ are written as 1000 kWh. The cooling and
    // hot-water needs below are converted the same way, while the Ep values above are written as
    // they stand.
    M("FabbisognoEnergiaInvernale", p.Qp_H_tot / 3.6);
    M("FabbisognoEnergiaEstiva", p.Q_C_edificio_totale / 3.6);
    e.Fisso("ContributoEnergeticoSpecifico", "0");
    e.Fisso("FabbisognoEnergiaIlluminazione", "0");
    M("FabbisognoEnergiaAcs", p.Qp_W_tot / 3.6);
    e.Apri("DatoCatastale");
    e.Testo("Foglio", g.immobile_foglio);
    e.Testo("Mappatura", g.immobile_particella);
    e.Testo("SubMappatura", g.immobile_sub);
    e.Chiudi();
    e.Fisso("FBozza", "true");
    e.Fisso("fAnnullato", "false");
    e.Vuoto("Annotazioni");
    e.Fisso("fCertificatoNew", "true");
    e.Chiudi(); // Certificato
    x.Chiudi(); // Certificati
}

// The configuration is checked before the frame is entered, so a refusal for missing values costs
// no recalculation and does not touch the editor's inputs.
EsitoEsportazioneRegionale EsportaXMLSACE(const ContestoEsportazione& contesto, const QString& percorso)
{
    QString messaggio;
    const std::optional<ConfigurazioneEsportazioni> c = LeggiConfigurazione(contesto.ambiente, &messaggio);
    if (!c)
        return EsitoEsportazioneRegionale::Rifiutato(messaggio);
    // The necessary values decide, but the message lists the empty ones of the whole set, so the
    // user can fill them in at one go. With only DataValidazioneSACE empty, the export goes on.
    if (!c->Vuoti(ValoriNecessariSACE).isEmpty())
        return EsitoEsportazioneRegionale::Rifiutato(
            QStringLiteral("Attenzione! Il file SACE non è stato scritto: mancano i valori di configurazione ")
            + c->Vuoti(ValoriSACE).join(QStringLiteral(", "))
            + QStringLiteral(", che solo la registrazione del programma presso SACE assegna. "
                             "I valori si impostano nel file\n")
            + QDir::toNativeSeparators(PercorsoConfigurazione(contesto.ambiente)));
    // The look-up sits inside the builder because the frame first commits the editor's inputs: a
    // municipality just changed in the editor is the one whose code is sought.
    EsitoEsportazioneRegionale esito = EsportaDocumentoXml(contesto, percorso, [&](Progetto& p, ScrittoreXml& x) {
        QString errore;
        const std::optional<int32_t> id = LeggiCodiceEmiliaRomagna(contesto.ambiente, p.DatiGenerali.DatiClimatici.CodiceCatasto,
                                                                  &errore);
        // The returned text becomes the frame's refusal; the empty optional below means the root
        // is complete.
        if (!id)
            return std::optional<QString>(errore);
        ScriviRadiceSACE(p, *c, *id, x);
        return std::optional<QString>();
    });
    // Only DataValidazioneSACE and ValidazioneSACE can turn up in this notice, since an empty
    // value among the necessary ones has already ended the export. A refusal keeps its own
    // message.
    if (esito.scritto)
        esito = EsitoEsportazioneRegionale::Scritto(AvvisoValoriVuoti(contesto.ambiente, c->Vuoti(ValoriSACE)));
    return esito;
}

} // namespace caldavia
