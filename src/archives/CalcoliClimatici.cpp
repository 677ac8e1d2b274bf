/*
 * Works out climate values of a locality (degree days, outside temperatures, solar irradiation,
 * wind speed) from one or two reference localities read from the DatiClimatici table. A dialog
 * collects a name or a key, the search narrows a name down to one ID, the row with that ID is
 * read, and a formula without side effects turns its values into fields of the caller's record.
 * The record is written only after the last early return, so a cancelled or failed step leaves it
 * as it was, and cambiato is set together with it. The exact-match choice travels through
 * StatoApplicazione, so it must be stored there before the search reads it.
 */
#include "archives/CalcoliClimatici.h"

#include "archives/ComuniArchivio.h"
#include "archives/Dialetto.h"
#include "archives/MappeArchivio.h"
#include "archives/Schema.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

const QString TabellaClimatica = QStringLiteral("DatiClimatici");

// std::clamp needs minimo not above maximo, so keep the bounds in this order when adding a call.
double limita(double v, double minimo, double massimo) { return std::clamp(v, minimo, massimo); }

// The prompt of the search of a reference locality.
QString EtichettaRiferimento()
{
    return QStringLiteral("Nome della località climatica più vicina in linea d'aria\n\n"
                          "Per effettuare la ricerca esclusivamente per la parola inserita basta spuntare la casella "
                          "\"corrispondenza esatta\".");
}

// The input box of a reference search; nothing when cancelled. The box's
// exact-match choice goes into stato.
std::optional<QString> ChiediRiferimento(const QString& caption, StatoApplicazione& stato)
{
    DialogoInboxs box(QString(), EtichettaRiferimento(), 20);
    box.ModoRicerca(0);
    box.Caption = caption;
    const QString testo = EseguiDialogo(box);
    // An empty answer counts as a cancel, even if the box was confirmed with nothing typed. The
    // exact-match choice in stato then keeps its former value.
    if (testo.isEmpty())
        return std::nullopt;
    stato.CorrispondenzaEsatta = box.CorrispondenzaEsatta;
    return testo;
}

// A reference locality chosen in a dialog: the name asked, the search
// (several matches through the picker), its row read. Nothing when the user
// cancelled or nothing matched; a failed read is reported.
std::optional<RigaRiferimento> ChiediRigaRiferimento(const QString& caption, QSqlDatabase& db,
                                                     StatoApplicazione& stato, const SceltaMultiplaClimatici& picker)
{
    const std::optional<QString> testo = ChiediRiferimento(caption, stato);
    if (!testo)
        return std::nullopt;
    // The flag read here is the one ChiediRiferimento has just stored in stato, so the two calls
    // cannot be swapped.
    const int32_t id = ScegliRiferimento(db, *testo, stato.CorrispondenzaEsatta != 0, picker);
    if (id < 1)
        return std::nullopt;
    QString errore;
    // After a good read the ID is set from the key used for the query. The dialogs keep it, and
    // the tools read the row again by it once the dialog has closed.
    std::optional<RigaRiferimento> r = LeggiRigaDatiClimatici(db, id, &errore);
    if (!r)
        MessaggioErrore(QStringLiteral("Errore nella lettura della località di riferimento: %1").arg(errore));
    else
        r->dati.ID = id;
    return r;
}

// The text tells the user that nothing was changed, so it may be shown only before the record is
// touched.
QString MessaggioDatiMancanti(const QString& comune, const QStringList& colonne)
{
    return QStringLiteral("Attenzione! La località di riferimento \"%1\" non ha i valori necessari al calcolo (%2): "
                          "i dati non sono stati modificati.")
        .arg(comune.trimmed(), colonne.join(QStringLiteral(", ")));
}

// The columns of nulle among those needed.
QStringList Mancanti(const QStringList& nulle, const QStringList& necessarie)
{
    // The result follows the order of necessarie, which is the order the user sees in the message.
    // Case is ignored when the column names are compared.
    QStringList m;
    for (const QString& n : necessarie)
        if (nulle.contains(n, Qt::CaseInsensitive))
            m << n;
    return m;
}

// The reference of the degree-days and temperature tools: the name asked
// (through the dialog the caller ran), the search, the row read. Nothing
// when the user cancelled, nothing matched or the read failed (reported).
std::optional<RigaRiferimento> RiferimentoPerNome(ContestoCalcoliClimatici& c, const QString& testo,
                                                  EsitoCalcoloClimatico& esito)
{
    // Takes the exact-match flag from c.stato: the caller must have put the dialog's choice there
    // first. When nothing is chosen esito.messaggio stays untouched, because ScegliRiferimento has
    // already told the user what there was to tell.
    const int32_t id = ScegliRiferimento(c.db, testo, c.stato.CorrispondenzaEsatta != 0, c.sceltaMultipla);
    if (id < 1)
        return std::nullopt;
    QString errore;
    std::optional<RigaRiferimento> r = LeggiRigaDatiClimatici(c.db, id, &errore);
    if (!r) {
        esito.messaggio = QStringLiteral("Errore nella lettura della località di riferimento: %1").arg(errore);
        MessaggioErrore(esito.messaggio);
    }
    return r;
}

// Runs a tool's dialog; whatever closed it, panel 1 of the status bar is
// cleared afterwards, as the dialogs do when they unload.
QString EseguiDialogoCalcolo(BarraStato& barra, ModelloDialogo& dialogo)
{
    const QString risposta = EseguiDialogo(dialogo);
    barra.ImpostaTesto(1, QString());
    return risposta;
}

} // namespace

// ---------------------------------------------------------------- formulas

float GradiGiornoDaRiferimento(float ggRif, float periodoRif, float hRif, float h)
{
    // The difference in height, in hundreds of metres, is multiplied by the heating days: 2400
    // degree days over 180 days, for a place 200 m higher, give 2400 + 200 * 180 / 100 = 2760. A
    // lower place gets fewer. The result is rounded down to a whole number and then held within 0
    // and 6000.
    const double gg = std::floor(double(ggRif) + (double(h) - double(hRif)) * double(periodoRif) / 100.0);
    return float(limita(gg, 0.0, 6000.0));
}

// Degrees lost per metre of height, as the inverse of the metres that cost one degree: zone 1
// gives 1 / 200 = 0.005. The index is the position of the option in DialogoCalcoloTe, and an index
// outside 0..4 falls back to zone 0.
float GradienteZonaGeografica(int zona)
{
    static const double divisori[5] = {178, 200, 147, 174, 192};
    return float(1.0 / divisori[(zona >= 0 && zona < 5) ? zona : 0]);
}

// Moves a temperature from height hRif to height h with the gradient k. With k 0.005, a reference
// at 10 degrees and a place 300 m higher, the result is 10 - 0.005 * 300 = 8.5; a lower place
// comes out warmer. Rounding to two decimals comes before the limits of -50 and 50.
float TemperaturaDaRiferimento(float teRif, float k, float hRif, float h)
{
    const double t = double(teRif) - double(k) * (double(h) - double(hRif));
    return float(limita(ArrotondaPari(t, 2), -50.0, 50.0));
}

// Turns degrees written with the minutes as decimals into true decimal degrees, as interpolation
// needs: 45.30 means 45 degrees 30 minutes and becomes 45.5. The rounding matters because a single
// holds 45.30 as slightly less, so the minutes come out as 29.9999 and truncating would give 29.
// The work is done on the absolute value and the sign put back last, otherwise floor would take
// -45.30 to -46.
double GradiDecimali(float gradiPrimi)
{
    const double v = double(gradiPrimi);
    const double assoluto = std::fabs(v);
    const double gradi = std::floor(assoluto);
    // The minutes are the two decimals of the single, read back rounded.
    const double primi = std::round((assoluto - gradi) * 100.0);
    const double d = gradi + primi / 60.0;
    return v < 0 ? -d : d;
}

// Linear interpolation on latitude between two references, with all three latitudes converted
// first because minutes are not hundredths. For 45.30 between 45.00 (value 10) and 46.00 (value 8)
// it gives (8 - 10) / 1 * 0.5 + 10 = 9. The result is held within 0 and 50.
float IrradiazioneInterpolata(float phi, float phi1, float i1, float phi2, float i2)
{
    const double p = GradiDecimali(phi), p1 = GradiDecimali(phi1), p2 = GradiDecimali(phi2);
    // The first reference's value stands unless the place lies on the same side of it as the
    // second. The test also keeps out a division by zero, since equal reference latitudes make the
    // product 0. Past the second reference the line is prolonged: with the values above, latitude
    // 47.00 gives 6. The order in which the references are chosen therefore matters.
    double v = i1;
    if ((p - p1) * (p2 - p1) > 0)
        v = ArrotondaPari((double(i2) - double(i1)) / (p2 - p1) * (p - p1) + double(i1), 2);
    return float(limita(v, 0.0, 50.0));
}

// Row of ClasseVentoLocalita for a place. Locations 1 and 2 are their own row whatever the height;
// location 3 is split by height into rows 3 to 9; anything else gives 0, which the caller treats
// as no row.
int RigaClasseVento(int ubicazione, float altitudine)
{
    if (ubicazione == 1 || ubicazione == 2)
        return ubicazione;
    if (ubicazione != 3)
        return 0;
    // Heights are cut to whole metres before the comparison, so 300.8 m still belongs to row 3 and
    // 301 m is the first in row 4. Upper bounds are inclusive: 500 m is row 4. Above 2000 m the
    // row is 9.
    const double h = std::floor(double(altitudine));
    if (h < 0 || h <= 300)
        return 3;
    if (h <= 500)
        return 4;
    if (h <= 800)
        return 5;
    if (h <= 1200)
        return 6;
    if (h <= 1500)
        return 7;
    if (h <= 2000)
        return 8;
    return 9;
}

// Only the first character after trimming counts, so "3 B" gives 3. Empty text, a first character
// that is not a digit, and digits above 4 give 0, which keeps the result a valid first index of
// the coefficient table.
int ZonaVentoRiferimento(const QString& zonaVentosa)
{
    const QString t = zonaVentosa.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return 0;
    const int z = t.at(0).digitValue();
    return (z >= 0 && z <= 4) ? z : 0;
}

// Multiplies the reference speed by the coefficient of its zone and of the wanted place's class:
// 2.5 m/s with a coefficient of 1.2 gives 3.0. The check guards the 5 by 5 array; an index out of
// it yields 0 instead of a read past the end.
float VelocitaVentoDaRiferimento(float vRif, int zona, int classe, const float (&coefficienti)[5][5])
{
    if (zona < 0 || zona > 4 || classe < 0 || classe > 4)
        return 0.0f;
    return float(ArrotondaPari(double(vRif) * double(coefficienti[zona][classe]), 2));
}

// Shows a latitude stored as degrees and minutes, so 45.30 reads 45° 30'. The minutes are rounded
// as in GradiDecimali, so the text agrees with the value used in the calculation.
QString TestoLatitudine(float gradiPrimi)
{
    const double v = double(gradiPrimi);
    const double gradi = std::trunc(v);
    const double primi = std::round(std::fabs(v - gradi) * 100.0);
    return FormatNumero(gradi, QStringLiteral("00")) + QStringLiteral("° ") + FormatNumero(primi, QStringLiteral("00")) +
           QLatin1Char('\'');
}

// Serves two cases in CalcoloVelocitaVento: a class table that is all zeros, and a table without a
// usable class for the place chosen.
QString MessaggioClassiVentoMancanti()
{
    return QStringLiteral("Attenzione! Manca la tabella delle classi di vento delle località della norma UNI 10349: "
                          "la velocità del vento non può essere calcolata.");
}

// ------------------------------------------------------ reference search

RicercaRiferimento CercaRiferimento(QSqlDatabase& db, const QString& testo, bool esatta)
{
    RicercaRiferimento r;
    if (!db.isOpen()) {
        r.errore = QStringLiteral("archivio non aperto");
        return r;
    }
    const Motore m = MotoreDi(db);
    // A municipality's row without monthly values is not offered beside one
    // of the same municipality and province with them.
    const std::optional<CondizioneSql> c =
        SenzaRigheVuoteDoppie(db, CondizioneRicerca(m, QStringLiteral("Comune"), testo, esatta), &r.errore);
    if (!c)
        return r;
    // The condition is kept in the result because ScegliRiferimento hands it to the picker, which
    // can then work on the same matches.
    r.condizione = *c;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The four texts go in with one arg call, which replaces all the markers in a single pass;
    // chained calls could replace a marker inside the condition's own SQL.
    bool ok = q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %1")
                            .arg(Nome(m, QStringLiteral("ID")), Nome(m, TabellaClimatica), r.condizione.sql,
                                 Nome(m, QStringLiteral("Comune"))));
    // The values must be bound in the order of the condition's placeholders, and after prepare,
    // which resets the bindings. If prepare failed, exec is skipped and its error is the one
    // reported.
    for (const QVariant& v : r.condizione.valori)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok) {
        r.errore = q.lastError().text();
        return r;
    }
    // Reading stops at the second row, so righe is 0, 1 or 2, where 2 stands for several and is
    // not a full count. The key is kept only for a single match.
    while (r.righe < 2 && q.next()) {
        if (++r.righe == 1)
            r.chiave = q.value(0).toInt();
    }
    if (r.righe != 1)
        r.chiave = 0;
    r.ok = true;
    return r;
}

// Returns a row key, or 0 for no choice. Errors and an empty result are reported here, so callers
// only need to stop on 0. With several matches the picker decides; without a picker, or with a
// negative answer from it, the result is 0.
int32_t ScegliRiferimento(QSqlDatabase& db, const QString& testo, bool esatta, const SceltaMultiplaClimatici& picker)
{
    const RicercaRiferimento r = CercaRiferimento(db, testo, esatta);
    if (!r.ok) {
        MessaggioErrore(QStringLiteral("Errore nella ricerca della località: %1").arg(r.errore));
        return 0;
    }
    if (r.righe == 0) {
        MessaggioAttenzione(QStringLiteral("Nessuna località trovata"));
        return 0;
    }
    if (r.righe == 1)
        return r.chiave;
    return picker ? std::max<int32_t>(picker(r.condizione), 0) : 0;
}

// Reads one row by key. A closed archive, a failed query and a key that is not found all return
// nothing, with the reason in errore; errore may be null.
std::optional<RigaRiferimento> LeggiRigaDatiClimatici(QSqlDatabase& db, int32_t id, QString* errore)
{
    if (!db.isOpen()) {
        if (errore)
            *errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    }
    const MappaArchivio<DatiClimatici>& mappa = MappaDatiClimatici();
    const Motore m = MotoreDi(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Nome(m, mappa.tabella), Nome(m, mappa.chiave)));
    q.addBindValue(id);
    ok = ok && q.exec();
    if (!ok) {
        if (errore)
            *errore = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next()) {
        if (errore)
            *errore = QStringLiteral("località non trovata: %1").arg(id);
        return std::nullopt;
    }
    RigaRiferimento r;
    // r.nulle receives the names of the null columns, which the tools check through Mancanti
    // before they calculate, since a plain float cannot tell a missing value from a real one.
    mappa.Leggi(q.record(), r.dati, 0, &r.nulle);
    // A null wind zone is read as zone 1, so ZonaVentoRiferimento does not turn it into 0. The
    // column stays listed in nulle.
    if (r.nulle.contains(QStringLiteral("ZonaVento"), Qt::CaseInsensitive))
        r.dati.zona_ventosa = QStringLiteral("1");
    return r;
}

// -------------------------------------------------------------- dialogs

DialogoCalcoloTe::DialogoCalcoloTe() : ModelloDialogo(QStringLiteral("calcolo_te"), QStringLiteral("Calcolo delle temperature esterne"))
{
    Cornice(QStringLiteral("Frame4"), QStringLiteral("Zona geografica"));
    const char* zone[] = {"Italia settentrionale transpadana", "Italia settentrionale cispadana",
                          "Italia centrale e meridionale", "Sicilia", "Sardegna"};
    // The order of the zones is tied to the divisors in GradienteZonaGeografica: option i selects
    // divisor i, so reordering one list means reordering the other.
    for (int i = 0; i < 5; ++i)
        Opzione(NomeIndice(QStringLiteral("Option2"), i), QString::fromUtf8(zone[i]), QStringLiteral("Frame4"));
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Località di riferimento"));
    Etichetta(QStringLiteral("Label1(0)"),
              QStringLiteral("Se si vuole effettuare la ricerca esclusivamente per la parola inserita basta spuntare "
                             "la casella \"corrispondenza esatta\"."),
              QStringLiteral("Frame1"))
        .multiriga = true;
    Controllo& t = Casella(QStringLiteral("Text1"), QStringLiteral("Frame1"), false, FiltroTasti::Nessuno, 0);
    t.destra = false;
    t.larghezza = 4200;
    Spunta(QStringLiteral("Check1"), QStringLiteral("Corrispondenza esatta"), QStringLiteral("Frame1"));
    // Command1(0), the button that closes with Ok, starts disabled; abilitaOk enables it once a
    // zone is chosen and a name typed.
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

// Needs both conditions at once and can also withdraw the button: erasing the name, or leaving
// only spaces, disables it again.
void DialogoCalcoloTe::abilitaOk()
{
    (*this)[QStringLiteral("Command1(0)")].abilitato =
        zonaScelta_ && !(*this)[QStringLiteral("Text1")].testo.trimmed().isEmpty();
}

void DialogoCalcoloTe::suModifica(const QString& nome)
{
    if (nome == QLatin1String("Text1"))
        abilitaOk();
}

// The results are stored in the public fields before Chiudi, as CalcoloTemperatureEsterne reads
// them after the dialog ends. The name itself is the dialog's answer, and a cancel answers with an
// empty string.
void DialogoCalcoloTe::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option2("))) {
        zonaScelta_ = true;
        abilitaOk();
    } else if (nome == QLatin1String("Command1(0)")) {
        CorrispondenzaEsatta = (*this)[QStringLiteral("Check1")].indice == 1 ? 1 : 0;
        // OpzioneScelta may answer with a negative number for no choice; std::max turns that into
        // zone 0.
        GradienteTemperatura = GradienteZonaGeografica(std::max(OpzioneScelta(QStringLiteral("Option2")), 0));
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    } else if (nome == QLatin1String("Command1(1)")) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

DialogoCalcoloIrr::DialogoCalcoloIrr(QSqlDatabase db, StatoApplicazione& stato, SceltaMultiplaClimatici picker)
    : ModelloDialogo(QStringLiteral("calcolo_irr"), QStringLiteral("Calcolo dell'irradiazione solare")),
      db_(std::move(db)), stato_(stato), picker_(std::move(picker))
{
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Località di riferimento"));
    // Each pass builds the row of one reference. The captions share the Label1 array: 0 and 1 are
    // the localities, 2 and 3 their latitudes.
    for (int n = 0; n < 2; ++n) {
        Etichetta(NomeIndice(QStringLiteral("Label1"), n), QStringLiteral("Località %1").arg(n + 1),
                  QStringLiteral("Frame1"));
        Etichetta(NomeIndice(QStringLiteral("Label1"), n + 2), QStringLiteral("Latitudine"), QStringLiteral("Frame1"),
                  true);
        Controllo& nome = Risultato(NomeIndice(QStringLiteral("Label2"), n), QStringLiteral("Frame1"));
        nome.destra = false;
        nome.larghezza = 3600;
        nome.suggerimento = QStringLiteral("Denominazione del comune come all'allegato A del D.P.R. 412/93 e "
                                           "successive modifiche");
        Controllo& lat = Risultato(NomeIndice(QStringLiteral("Label3"), n), QStringLiteral("Frame1"), true);
        lat.larghezza = 1000;
        lat.suggerimento = QStringLiteral("Latitudine del comune come al D.M. 7.10.91");
        Pulsante(NomeIndice(QStringLiteral("Command2"), n), QStringLiteral("Scegli..."), QStringLiteral("Frame1"), true);
    }
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

// Picks reference n. A cancelled or failed search changes neither the texts nor the ID, so an
// earlier choice remains valid. The Ok button needs both references; choosing the same one twice
// is accepted, and the interpolation then returns its value.
void DialogoCalcoloIrr::scegli(int n)
{
    if (const std::optional<RigaRiferimento> r = ChiediRigaRiferimento(Caption, db_, stato_, picker_)) {
        (*this)[NomeIndice(QStringLiteral("Label2"), n)].testo = r->dati.comune.trimmed();
        (*this)[NomeIndice(QStringLiteral("Label3"), n)].testo = TestoLatitudine(r->dati.latitudine);
        (n == 0 ? IDLocalitaRiferimento1 : IDLocalitaRiferimento2) = r->dati.ID;
        scelta_[n] = true;
    }
    (*this)[QStringLiteral("Command1(0)")].abilitato = scelta_[0] && scelta_[1];
}

// A double click on the name or on the latitude does the same as the "Scegli..." button of that
// row.
void DialogoCalcoloIrr::suDoppioClic(const QString& nome)
{
    for (int n = 0; n < 2; ++n)
        if (nome == NomeIndice(QStringLiteral("Label2"), n) || nome == NomeIndice(QStringLiteral("Label3"), n))
            scegli(n);
}

// The answer "SI" only has to be non-empty, to tell Ok from a cancel; the real results are the two
// IDs.
void DialogoCalcoloIrr::suClic(const QString& nome)
{
    if (nome == QLatin1String("Command2(0)"))
        scegli(0);
    else if (nome == QLatin1String("Command2(1)"))
        scegli(1);
    else if (nome == QLatin1String("Command1(0)"))
        Chiudi(EsitoDialogo::Ok, QStringLiteral("SI"));
    else if (nome == QLatin1String("Command1(1)"))
        Chiudi(EsitoDialogo::Annulla, QString());
}

DialogoCalcoloVelven::DialogoCalcoloVelven(QSqlDatabase db, StatoApplicazione& stato, SceltaMultiplaClimatici picker)
    : ModelloDialogo(QStringLiteral("calcolo_velven"), QStringLiteral("Calcolo della velocità del vento")),
      db_(std::move(db)), stato_(stato), picker_(std::move(picker))
{
    Cornice(QStringLiteral("Frame2"), QStringLiteral("Regione di vento della località"));
    // A blue, B red, C green, D purple, E dark green.
    const char* colori[] = {"#0000ff", "#ff0000", "#00a000", "#800080", "#006400"};
    // Option i is the letter 'A' + i and later becomes region i + 1, so the options must stay in
    // alphabetical order.
    for (int i = 0; i < 5; ++i)
        Opzione(NomeIndice(QStringLiteral("Option1"), i), QString(QChar(u'A' + i)), QStringLiteral("Frame2"), i > 0)
            .colore = QString::fromLatin1(colori[i]);
    Cornice(QStringLiteral("Frame3"), QStringLiteral("Ubicazione della località"));
    const char* posti[] = {"Fascia costiera", "Fascia subcostiera ", "Entroterra"};
    // The order fixes the location numbers 1, 2 and 3 that RigaClasseVento expects: the third,
    // inland, is the one split by height.
    for (int j = 0; j < 3; ++j)
        Opzione(NomeIndice(QStringLiteral("Option2"), j), QString::fromUtf8(posti[j]), QStringLiteral("Frame3"));
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Località di riferimento"));
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Comune"), QStringLiteral("Frame1"));
    Etichetta(QStringLiteral("Label1(7)"), QStringLiteral("Velocità ven.[m/s]"), QStringLiteral("Frame1"), true);
    Controllo& comune = Risultato(QStringLiteral("Label2"), QStringLiteral("Frame1"));
    comune.destra = false;
    comune.larghezza = 3600;
    comune.suggerimento =
        QStringLiteral("Denominazione del comune come all'allegato A del D.P.R. 412/93 e successive modifiche");
    Controllo& v = Risultato(QStringLiteral("Label3"), QStringLiteral("Frame1"), true);
    v.larghezza = 1000;
    v.suggerimento = QStringLiteral("Velocità media del vento come da Norma UNI 10349");
    Pulsante(QStringLiteral("Command2"), QStringLiteral("Scegli..."), QStringLiteral("Frame1"), true);
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

// The three flags are set by the handlers and are not cleared there, so after the third choice the
// button stays enabled while the user changes any of them.
void DialogoCalcoloVelven::abilitaOk()
{
    (*this)[QStringLiteral("Command1(0)")].abilitato = regione_ && ubicazione_ && riferimento_;
}

// The speed shown is for information: the dialog passes on only the ID, and CalcoloVelocitaVento
// reads the speed from the row again.
void DialogoCalcoloVelven::scegli()
{
    if (const std::optional<RigaRiferimento> r = ChiediRigaRiferimento(Caption, db_, stato_, picker_)) {
        (*this)[QStringLiteral("Label2")].testo = r->dati.comune.trimmed();
        (*this)[QStringLiteral("Label3")].testo = FormatNumero(r->dati.velocita_del_vento, MascheraVelocitaVento);
        IDLocalitaRiferimento1 = r->dati.ID;
        riferimento_ = true;
    }
    abilitaOk();
}

void DialogoCalcoloVelven::suDoppioClic(const QString& nome)
{
    if (nome == QLatin1String("Label2") || nome == QLatin1String("Label3"))
        scegli();
}

void DialogoCalcoloVelven::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1("))) {
        regione_ = true;
        abilitaOk();
    } else if (nome.startsWith(QLatin1String("Option2("))) {
        ubicazione_ = true;
        abilitaOk();
    } else if (nome == QLatin1String("Command2")) {
        scegli();
    } else if (nome == QLatin1String("Command1(0)")) {
        // Options count from 0 while the class table is addressed from 1, with 0 left for no
        // choice: "C" is option 2 and becomes region 3.
        const int r = OpzioneScelta(QStringLiteral("Option1"));
        const int u = OpzioneScelta(QStringLiteral("Option2"));
        RegioneVentoLocalita = int16_t(r >= 0 ? r + 1 : 0);
        UbicazioneLocalita = int16_t(u >= 0 ? u + 1 : 0);
        Chiudi(EsitoDialogo::Ok, QStringLiteral("SI"));
    } else if (nome == QLatin1String("Command1(1)")) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

// ------------------------------------------------------------------ tools

EsitoCalcoloClimatico CalcoloGradiGiorno(ContestoCalcoliClimatici& c, DatiClimatici& record)
{
    EsitoCalcoloClimatico esito;
    const std::optional<QString> testo = ChiediRiferimento(QStringLiteral("Calcolo dei gradi giorno."), c.stato);
    if (!testo)
        return esito;
    const std::optional<RigaRiferimento> r = RiferimentoPerNome(c, *testo, esito);
    if (!r)
        return esito;
    // All three inputs of the formula must be present. A null height, for example, would otherwise
    // enter the difference in height as if it had been measured.
    const QStringList mancanti =
        Mancanti(r->nulle, {QStringLiteral("GradiGiorno"), QStringLiteral("PeriodoRiscaldamento"), QStringLiteral("Altitudine")});
    if (!mancanti.isEmpty()) {
        esito.messaggio = MessaggioDatiMancanti(r->dati.comune, mancanti);
        MessaggioAttenzione(esito.messaggio);
        return esito;
    }
    record.gradi_giorno = GradiGiornoDaRiferimento(r->dati.gradi_giorno, r->dati.periodo_riscaldamento,
                                                   r->dati.altezza_slm, record.altezza_slm);
    esito.cambiato = true;
    return esito;
}

EsitoCalcoloClimatico CalcoloTemperatureEsterne(ContestoCalcoliClimatici& c, DatiClimatici& record)
{
    EsitoCalcoloClimatico esito;
    DialogoCalcoloTe dialogo;
    const QString testo = EseguiDialogoCalcolo(c.barra, dialogo);
    if (testo.isEmpty())
        return esito;
    // Must come before RiferimentoPerNome, which takes the exact-match choice from the state and
    // not from the dialog.
    c.stato.CorrispondenzaEsatta = dialogo.CorrispondenzaEsatta;
    const std::optional<RigaRiferimento> r = RiferimentoPerNome(c, testo, esito);
    if (!r)
        return esito;
    // The height, the reference temperature and the twelve monthly columns are all required: one
    // missing month stops the whole calculation, so the record never mixes new months with old
    // ones.
    QStringList necessarie{QStringLiteral("Altitudine"), QStringLiteral("TemperaturaEsterna")};
    for (const QString& mese : SuffissiMesi())
        necessarie << QStringLiteral("Te_") + mese;
    const QStringList mancanti = Mancanti(r->nulle, necessarie);
    if (!mancanti.isEmpty()) {
        esito.messaggio = MessaggioDatiMancanti(r->dati.comune, mancanti);
        MessaggioAttenzione(esito.messaggio);
        return esito;
    }
    const float k = dialogo.GradienteTemperatura;
    // Months are addressed from 1 to 12. They all use the same gradient and the same difference in
    // height, so the reference's yearly pattern is shifted by a constant, apart from rounding and
    // limits.
    for (size_t m = 1; m <= 12; ++m)
        record.temperature_esterne[m] =
            TemperaturaDaRiferimento(r->dati.temperature_esterne[m], k, r->dati.altezza_slm, record.altezza_slm);
    record.temprif = TemperaturaDaRiferimento(r->dati.temprif, k, r->dati.altezza_slm, record.altezza_slm);
    esito.cambiato = true;
    return esito;
}

EsitoCalcoloClimatico CalcoloIrradiazioni(ContestoCalcoliClimatici& c, DatiClimatici& record)
{
    EsitoCalcoloClimatico esito;
    DialogoCalcoloIrr dialogo(c.db, c.stato, c.sceltaMultipla);
    const QString risposta = EseguiDialogoCalcolo(c.barra, dialogo);
    // Both keys are checked besides the answer, because a key of 0 means that no reference was
    // chosen.
    if (risposta.trimmed().isEmpty() || dialogo.IDLocalitaRiferimento1 == 0 || dialogo.IDLocalitaRiferimento2 == 0)
        return esito;
    QString errore;
    const std::optional<RigaRiferimento> r1 = LeggiRigaDatiClimatici(c.db, dialogo.IDLocalitaRiferimento1, &errore);
    // The second row is read only if the first was, so errore still holds the reason of the first
    // failure when the message is built.
    const std::optional<RigaRiferimento> r2 =
        r1 ? LeggiRigaDatiClimatici(c.db, dialogo.IDLocalitaRiferimento2, &errore) : std::nullopt;
    if (!r1 || !r2) {
        esito.messaggio = QStringLiteral("Errore nella lettura della località di riferimento: %1").arg(errore);
        MessaggioErrore(esito.messaggio);
        return esito;
    }
    // The month is the first index and s the second, both from 1. Each of the 84 values is
    // interpolated on its own, with the latitudes still in degrees and minutes, as
    // IrradiazioneInterpolata converts them.
    for (size_t s = 1; s <= 7; ++s)
        for (size_t m = 1; m <= 12; ++m)
            record.irraggiamenti[m][s] =
                IrradiazioneInterpolata(record.latitudine, r1->dati.latitudine, r1->dati.irraggiamenti[m][s],
                                        r2->dati.latitudine, r2->dati.irraggiamenti[m][s]);
    esito.cambiato = true;
    return esito;
}

EsitoCalcoloClimatico CalcoloVelocitaVento(ContestoCalcoliClimatici& c, DatiClimatici& record)
{
    EsitoCalcoloClimatico esito;
    // Looks for a single non-zero class before opening the dialog, so the user is not asked for
    // three choices that could lead to no result.
    bool tabella = false;
    for (const auto& riga : c.stato.ClasseVentoLocalita)
        for (int16_t classe : riga)
            tabella = tabella || classe != 0;
    if (!tabella) {
        esito.messaggio = MessaggioClassiVentoMancanti();
        MessaggioAttenzione(esito.messaggio);
        return esito;
    }
    DialogoCalcoloVelven dialogo(c.db, c.stato, c.sceltaMultipla);
    const QString risposta = EseguiDialogoCalcolo(c.barra, dialogo);
    if (dialogo.IDLocalitaRiferimento1 == 0 || risposta.isEmpty())
        return esito;
    const int regione = dialogo.RegioneVentoLocalita;
    const int riga = RigaClasseVento(dialogo.UbicazioneLocalita, record.altezza_slm);
    // Region and row are checked before the table is indexed. Region "B" is 2 and an inland place
    // at 450 m is row 4, so the class is ClasseVentoLocalita[2][4]. The height is that of the
    // record, not of the reference.
    const int classe = (regione >= 1 && regione <= 5 && riga >= 1) ? c.stato.ClasseVentoLocalita[regione][riga] : 0;
    if (classe < 1 || classe > 4) {
        // A table that gives no class for this place would write 0 m/s.
        esito.messaggio = MessaggioClassiVentoMancanti();
        MessaggioAttenzione(esito.messaggio);
        return esito;
    }
    QString errore;
    const std::optional<RigaRiferimento> r = LeggiRigaDatiClimatici(c.db, dialogo.IDLocalitaRiferimento1, &errore);
    if (!r) {
        esito.messaggio = QStringLiteral("Errore nella lettura della località di riferimento: %1").arg(errore);
        MessaggioErrore(esito.messaggio);
        return esito;
    }
    // The zone comes from the reference and the class from the place being calculated: zone "3"
    // with class 2 multiplies the reference speed by CoefficientiVento[3][2].
    record.velocita_del_vento = VelocitaVentoDaRiferimento(r->dati.velocita_del_vento,
                                                           ZonaVentoRiferimento(r->dati.zona_ventosa), classe,
                                                           c.stato.CoefficientiVento);
    esito.cambiato = true;
    return esito;
}

} // namespace caldavia
