/*
 * Keeps the record of a heat generator card in step with its boxes, lists and picture, and
 * supplies the tables that drive them. A row read by CaricaRiga reaches the boxes through
 * MostraRecordCorrente; edits come back through CommitCasella and ScegliVoce; SalvaRecordCorrente
 * turns the record into column values, and RigaMemorizzata closes the save with the row's key. The
 * picture travels apart, in Image1, and enters the record only at the save. Image2 and
 * RecordMostrato hold what was last shown, from which Annulla restores. The selection and the
 * copied record are also published in the application state.
 */
#include "archives/SchedaGeneratori.h"

#include "archives/MappeArchivio.h"
#include "archives/ScambioXml.h"
#include "core/BarraStato.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <QSqlRecord>

namespace caldavia {

namespace {

using G = GeneratoreArchivio;

const QString MascheraPotenza = QStringLiteral("########0.0##");
const QString MascheraRendimento = QStringLiteral("0.000");
const QString MascheraPerdite = QStringLiteral("########0.0#");
const QString MascheraPerditeCommit = QStringLiteral("##0.0##");


// CI and CIS are the two range checks a rule can ask for. O goes with the labels that begin with
// Rendimento, A with those that begin with Potenza, Perdita or Differenza.
constexpr auto CI = VerificaIntervallo::Intervallo;
constexpr auto CIS = VerificaIntervallo::Singolo;
constexpr int16_t O = 0;
constexpr int16_t A = 1;

// The commit table of the number boxes: check, range, label, ending and the
// mask after the commit; then the mask the record is shown with.
const std::vector<CasellaGeneratore>& Caselle()
{
    // Boxes 0, 1 and 9 are missing because they hold free text. A lower bound of -0.001 leaves 0
    // inside the range however the ends are treated. The maximum of 0 for box 5 is only a
    // placeholder: RegolaCasellaGeneratori replaces it with a limit taken from the record.
    static const std::vector<CasellaGeneratore> c = {
        {2, &G::PotenzaNom,
         RegolaCasella(-0.001, 100000, "Potenza utile del generatore", A, MascheraPotenza, false, CI),
         MascheraPotenza},
        {3, &G::Rend100,
         RegolaCasella(0.1, 1.5, "Rendimento termico utile al 100% Pn", O, MascheraRendimento, false, CIS),
         MascheraRendimento},
        {4, &G::Rend30,
         RegolaCasella(0.1, 1.5, "Rendimento termico utile al 30% Pn", O, MascheraRendimento, false, CIS),
         MascheraRendimento},
        {5, &G::PotenzaAusiliariElettrici,
         RegolaCasella(-0.001, 0, "Potenza degli ausiliari elettrici", A, MascheraPerditeCommit, false, CIS), MascheraPotenza},
        {6, &G::pd,
         RegolaCasella(-0.001, 99, "Perdita verso l'ambiente attraverso l'involucro", A, MascheraPerditeCommit, false, CIS),
         MascheraPerdite},
        {7, &G::pf,
         RegolaCasella(-0.001, 99, "Perdita al camino con bruciatore funzionante", A, MascheraPerditeCommit, false, CIS),
         MascheraPerdite},
        {8, &G::pfbs,
         RegolaCasella(-0.001, 99, "Perdita al camino con bruciatore spento", A, MascheraPerditeCommit, false, CIS),
         MascheraPerdite},
        {10, &G::COP, RegolaCasella(1, 10, "Potenza assorbita dalla pompa di calore", A, "#0.00", false, CIS),
         QStringLiteral("#0.0#")},
        {11, &G::TempFluido,
         RegolaCasella(-0.001, 100, "Differenza di temperatura tra fluido nel gen. e ambiente", A,
                       "#0.0#", false, CI),
         QStringLiteral("#0.0"), FiltroTasti::ConSegno},
    };
    return c;
}

// The boxes a save commits, by kind, in ascending order.
const std::vector<int>& CaselleDaSalvare(int16_t tipo)
{
    // Box 2 must come before box 5, whose maximum is worked out from the nominal power just
    // committed. For a heat pump the combustion boxes are not committed, so their fields keep the
    // values already in the record, and the save still writes those.
    static const std::vector<int> pompa = {0, 1, 2, 5, 10};
    static const std::vector<int> combustione = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    return tipo != 0 ? pompa : combustione;
}

// Gives a reference, so the same choice serves to read the code for display and to store a new
// one. Numbers outside 1 to 4 all end at TipoCombustibile; the callers therefore keep combo within
// 1 and ListeGeneratore.
int16_t& CodiceLista(G& r, int combo)
{
    switch (combo) {
    case 1: return r.tipo;
    case 2: return r.FluidoTermovettore;
    case 3: return r.TipoCombustione;
    case 4: return r.TipoPompaCalore;
    default: return r.TipoCombustibile;
    }
}

// Trims the text and puts a dash for a blank one: "  " becomes "-", " X1 " becomes "X1".
QString Trattino(const QString& testo)
{
    const QString t = testo.trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

} // namespace

const NomiControlli& NomiControlliGeneratori()
{
    static const NomiControlli n({{"Text1", 0, 11},
                                  {"Label1", 0, 16},
                                  {"Combo1"},
                                  {"Combo2"},
                                  {"Combo3"},
                                  {"Combo4"},
                                  {"Combo5"},
                                  {"FrameCombustione"},
                                  {"FramePompa"},
                                  {"Picture1"},
                                  {"Image1"},
                                  {"Image2"},
                                  {"VSViewPort1"}});
    return n;
}

// The position of an entry is the code stored in the record: "Gasolio", third in list 5, is stored
// as 2. Reordering or inserting entries would change the meaning of rows already saved; a new
// entry can only go at the end. Element 0 is the empty list given for a combo out of range.
const QStringList& VociListaGeneratori(int combo)
{
    static const std::array<QStringList, ListeGeneratore + 1> voci = {
        QStringList{},
        {QStringLiteral("Generatore a combustione"), QStringLiteral("Pompa di calore")},
        {QStringLiteral("Acqua"), QStringLiteral("Aria")},
        {QStringLiteral("Standard"), QStringLiteral("A bassa temperatura"), QStringLiteral("A condensazione ")},
        {QStringLiteral("Elettrica"), QStringLiteral("A combustione")},
        {QStringLiteral("Metano"), QStringLiteral("GPL"), QStringLiteral("Gasolio"), QStringLiteral("Carbone"),
         QStringLiteral("Legna secca"), QStringLiteral("Butano"), QStringLiteral("Benzina"),
         QStringLiteral("Alcool etilico"), QStringLiteral("Trementina"), QStringLiteral("Pellet"),
         QStringLiteral("Altro")},
    };
    return voci[size_t(combo >= 1 && combo <= ListeGeneratore ? combo : 0)];
}

QString EtichettaListaGeneratori(int combo)
{
    switch (combo) {
    case 1: return QStringLiteral("Tipologia");
    case 2: return QStringLiteral("Fluido termovettore");
    case 3: return QStringLiteral("Tipo caldaia");
    case 4: return QStringLiteral("Tipo pompa di calore");
    case 5: return QStringLiteral("Combustibile");
    default: return {};
    }
}

// Box 9 has no text here and gives an empty string, as does any unknown index. The text for box 2
// is the combustion one; the wording that follows the kind of generator is set by MostraTipo.
QString EtichettaCasellaGeneratori(int casella)
{
    switch (casella) {
    case 0: return QStringLiteral("Marca");
    case 1: return QStringLiteral("Modello");
    case 2: return QStringLiteral("Potenza utile nominale [kW]");
    case 3: return QStringLiteral("Rend. termico al 100% della potenza u.n.");
    case 4: return QStringLiteral("Rend. termico al 30% della potenza u.n.");
    case 5: return QStringLiteral("Potenza degli ausiliari elettrici [kW]");
    case 6: return QStringLiteral("Perdite verso l'amb. attraverso l'involucro [%]");
    case 7: return QStringLiteral("Perdite al camino con bruciatore funz. [%]");
    case 8: return QStringLiteral("Perdite al camino con bruciatore spento [%]");
    case 10: return QStringLiteral("COP");
    case 11: return QStringLiteral("Temperatura fluido [°C]");
    default: return {};
    }
}

// Null tells the callers that the box holds text or does not exist. The pointer stays valid
// because it points into the static table, which is not changed once built.
const CasellaGeneratore* CasellaNumericaGeneratori(int indice)
{
    for (const CasellaGeneratore& c : Caselle())
        if (c.indice == indice)
            return &c;
    return nullptr;
}

// Works on a copy of the rule, so the shared table is untouched. The auxiliaries may take at most
// 5% of the nominal power: with PotenzaNom at 200 kW the maximum is 10 kW. The limit follows the
// record as it is at the call, so a changed power must be committed first.
RegolaNumero RegolaCasellaGeneratori(const CasellaGeneratore& casella, const GeneratoreArchivio& record)
{
    RegolaNumero r = casella.regola;
    if (casella.membro == &G::PotenzaAusiliariElettrici)
        r.massimo = 5.0 / 100.0 * double(record.PotenzaNom);
    return r;
}

// Uses the one set of record, clipboard and flags in RecordSchedaGeneratori; the other constructor
// lets the caller supply its own five objects.
SchedaGeneratori::SchedaGeneratori(StatoApplicazione& stato, BarraStato& barra, const ServiziFinestre& finestre)
    : SchedaGeneratori(stato, barra, finestre, RecordSchedaGeneratori::RecordCorrente,
                       RecordSchedaGeneratori::RecordMostrato, RecordSchedaGeneratori::AppuntiFinestra,
                       RecordSchedaGeneratori::RecordModificato, RecordSchedaGeneratori::NuovoRecordInCorso)
{
}

SchedaGeneratori::SchedaGeneratori(StatoApplicazione& stato, BarraStato& barra, const ServiziFinestre& finestre,
                                   GeneratoreArchivio& corrente, GeneratoreArchivio& mostrato,
                                   GeneratoreArchivio& appunti, bool& modificato, bool& nuovo)
    : RecordCorrente(corrente), RecordMostrato(mostrato), AppuntiFinestra(appunti), RecordModificato(modificato),
      NuovoRecordInCorso(nuovo), stato_(stato), barra_(barra), finestre_(finestre)
{
}

// Only the key of the copied record is zeroed, its other fields stay. The frames start as for a
// combustion generator until a record is shown.
void SchedaGeneratori::Carica()
{
    stato_.AppuntiGeneratore.ID_generatore = 0;
    stato_.ImmagineAppuntiGeneratore.clear();
    stato_.ImmagineSelezioneGeneratore.clear();
    FramePompaVisibile = false;
    FrameCombustioneVisibile = true;
    ImmagineGiaImpostata = false;
    NuovoRecordInCorso = false;
    RecordModificato = false;
}

void SchedaGeneratori::Scarica()
{
    RecordModificato = false;
    stato_.SelezioneGeneratore.ID_generatore = 0;
}

// Reads into a fresh record, so nothing of the previous row survives in columns that are not
// filled. The key is the exception: when the row has it NULL, the key held before the call is put
// back. The boxes do not change until MostraRecordCorrente.
void SchedaGeneratori::CaricaRiga(const QSqlRecord& riga)
{
    const int32_t chiave = RecordCorrente.ID_generatore;
    GeneratoreArchivio r;
    QStringList nulle;
    MappaGeneratori().Leggi(riga, r, 0, &nulle);
    if (nulle.contains(MappaGeneratori().chiave, Qt::CaseInsensitive))
        r.ID_generatore = chiave;
    RecordCorrente = r;
}

// The index must be one of a numeric box, since the table entry is used without a test. The text
// is also kept in mostrato_, which later tells whether the user changed it.
void SchedaGeneratori::MostraCasella(int indice, const QString& maschera)
{
    const CasellaGeneratore* c = CasellaNumericaGeneratori(indice);
    Text1[size_t(indice)] = FormatNumero(double(RecordCorrente.*(c->membro)), maschera);
    mostrato_[size_t(indice)] = Text1[size_t(indice)];
}

// Kind 0 is combustion and any other value counts as a heat pump, the same split CaselleDaSalvare
// makes.
void SchedaGeneratori::MostraTipo()
{
    const bool combustione = RecordCorrente.tipo == 0;
    FrameCombustioneVisibile = combustione;
    FramePompaVisibile = !combustione;
    EtichettaPotenza =
        combustione ? QStringLiteral("Potenza utile nominale [kW]") : QStringLiteral("Potenza nominale [kW]");
}

void SchedaGeneratori::MostraRecordCorrente()
{
    stato_.SelezioneGeneratore = RecordCorrente;
    RecordMostrato = RecordCorrente;

    Text1[1] = RecordCorrente.modello.trimmed();
    Text1[0] = RecordCorrente.marca.trimmed();
    Text1[9] = RecordCorrente.Combustibile.trimmed();
    for (int i : {0, 1, 9})
        mostrato_[size_t(i)] = Text1[size_t(i)];
    for (const CasellaGeneratore& c : Caselle())
        MostraCasella(c.indice, c.mascheraMostra);

    // A code outside its list leaves the combo without a choice (-1) but stays in the record: with
    // code 5 in list 4, which has two entries, nothing is selected and 5 is saved again unless the
    // user picks an entry.
    for (int combo = 1; combo <= ListeGeneratore; ++combo) {
        const int codice = CodiceLista(RecordCorrente, combo);
        Combo[size_t(combo)] = codice >= 0 && codice < VociListaGeneratori(combo).size() ? codice : -1;
    }
    MostraTipo();

    // Annulla and Incolla set Image1 themselves and raise the flag; without it the record's own
    // picture would overwrite theirs.
    if (!ImmagineGiaImpostata) {
        Image1 = RecordCorrente.immagine;
        stato_.ImmagineSelezioneGeneratore = Image1;
    }
    Image2 = Image1;
    RecordModificato = false;
}

// Example: a Rend100 of 0.93456 is shown with mask 0.000 as 0.935. If the text is still the one
// shown, CommitNumero is told so and is also given the full value, so a save without edits does
// not shorten it to 0.935.
void SchedaGeneratori::CommitCasellaNumerica(const CasellaGeneratore& c)
{
    const size_t i = size_t(c.indice);
    // A box that still shows the record's value gives that value whole, not
    // the rounded digits it shows.
    float& campo = RecordCorrente.*(c.membro);
    const EsitoNumero e = CommitNumero({barra_, stato_, finestre_},
                                       CasellaNumero{Text1[i], double(campo), Text1[i] == mostrato_[i]},
                                       RegolaCasellaGeneratori(c, RecordCorrente), [&campo](double v) {
                                           campo = float(v);
                                           return v;
                                       });
    Text1[i] = e.testo;
    // The text after the commit becomes the new reference, so committing the same box again counts
    // as unchanged.
    mostrato_[i] = Text1[i];
}

// Text boxes are copied as typed; brand and model are trimmed only at the save. An index outside
// the boxes is ignored.
void SchedaGeneratori::CommitCasella(int indice)
{
    if (indice < 0 || indice >= CaselleGeneratore)
        return;
    const size_t i = size_t(indice);
    if (indice == 0)
        RecordCorrente.marca = Text1[i];
    else if (indice == 1)
        RecordCorrente.modello = Text1[i];
    else if (indice == 9)
        RecordCorrente.Combustibile = Text1[i];
    else if (const CasellaGeneratore* c = CasellaNumericaGeneratori(indice))
        CommitCasellaNumerica(*c);
    mostrato_[i] = Text1[i];
}

// The filter receives the key by reference and can change it, so the test for a modification comes
// after it. A key left at 0, or Enter (13), does not mark the record as modified. Text boxes take
// their keys unfiltered.
void SchedaGeneratori::TastoCasella(int indice, int16_t& tasto)
{
    if (const CasellaGeneratore* c = CasellaNumericaGeneratori(indice)) {
        if (c->filtro == FiltroTasti::ConSegno)
            FiltraTastoConSegno(tasto);
        else
            FiltraTastoDecimale(tasto);
    }
    if (tasto != 0 && tasto != 13)
        RecordModificato = true;
}

// A negative position, meaning no entry, is ignored and the stored code stays. Choosing in list 1
// also swaps the frames and the power label.
void SchedaGeneratori::ScegliVoce(int combo, int posizione)
{
    if (combo < 1 || combo > ListeGeneratore || posizione < 0)
        return;
    Combo[size_t(combo)] = posizione;
    CodiceLista(RecordCorrente, combo) = int16_t(posizione);
    RecordModificato = true;
    if (combo == 1)
        MostraTipo();
}

// For a new record in progress the boxes are not read: the record is saved with the values it
// already holds. The list returned carries neither the key nor the picture.
ValoriRiga SchedaGeneratori::SalvaRecordCorrente()
{
    G& r = RecordCorrente;
    if (!NuovoRecordInCorso) {
        // Held up only around the commits, which can meet a value out of range; it must be lowered
        // again afterwards, because the flag belongs to the whole application.
        stato_.MessaggiSospesi = true;
        for (int i : CaselleDaSalvare(r.tipo))
            CommitCasella(i);
        stato_.MessaggiSospesi = false;
        r.marca = Text1[0].trimmed();
    }
    r.modello = Trattino(r.modello);
    r.marca = Trattino(r.marca);
    // RigaMemorizzata publishes the picture from the record, so Image1 must be copied into it
    // here.
    r.immagine = Image1;
    return {{QStringLiteral("PotenzaNom"), double(r.PotenzaNom)},
            {QStringLiteral("Rend100"), double(r.Rend100)},
            {QStringLiteral("Rend30"), double(r.Rend30)},
            {QStringLiteral("Modello"), r.modello},
            {QStringLiteral("PotenzaAusiliariElettrici"), double(r.PotenzaAusiliariElettrici)},
            {QStringLiteral("Pd"), double(r.pd)},
            {QStringLiteral("Pf"), double(r.pf)},
            {QStringLiteral("Pfbs"), double(r.pfbs)},
            {QStringLiteral("COP"), double(r.COP)},
            {QStringLiteral("Tipo"), int(r.tipo)},
            {QStringLiteral("Marca"), r.marca},
            {QStringLiteral("TempFluido"), double(r.TempFluido)},
            {QStringLiteral("Combustibile"), r.Combustibile},
            {QStringLiteral("FluidoTermovettore"), int(r.FluidoTermovettore)},
            {QStringLiteral("TipoCombustione"), int(r.TipoCombustione)},
            {QStringLiteral("TipoCombustibile"), int(r.TipoCombustibile)},
            {QStringLiteral("TipoPompaCalore"), int(r.TipoPompaCalore)}};
}

// A key above 0 replaces the record's own; 0 or less leaves it as it was.
void SchedaGeneratori::RigaMemorizzata(int32_t chiave)
{
    if (chiave > 0)
        RecordCorrente.ID_generatore = chiave;
    RecordModificato = false;
    // The selection and its picture are the record just stored.
    stato_.SelezioneGeneratore = RecordCorrente;
    stato_.ImmagineSelezioneGeneratore = RecordCorrente.immagine;
}

// Key and heat-carrying fluid survive the reset, the rest returns to the defaults of the type. The
// boxes still show the old values until MostraRecordCorrente is called.
void SchedaGeneratori::AzzeraRecordCorrente()
{
    G r;
    r.ID_generatore = RecordCorrente.ID_generatore;
    r.FluidoTermovettore = RecordCorrente.FluidoTermovettore;
    r.modello = QStringLiteral("-");
    r.marca = QStringLiteral("-");
    RecordCorrente = r;
    Image1.clear();
}

// An empty picture counts as no choice and leaves the present one; ImmagineIncollata instead
// accepts it, which empties the card's picture.
void SchedaGeneratori::ImmagineScelta(const QByteArray& immagine)
{
    if (immagine.isEmpty())
        return;
    Image1 = immagine;
    RecordModificato = true;
}

void SchedaGeneratori::CancellaImmagine()
{
    Image1.clear();
    RecordModificato = true;
}

void SchedaGeneratori::ImmagineIncollata(const QByteArray& immagine)
{
    Image1 = immagine;
    RecordModificato = true;
}

// The picture comes from Image2 and not from RecordMostrato, whose own may differ: after a paste
// the picture shown came from the application state. The flag is raised so that
// MostraRecordCorrente keeps it.
void SchedaGeneratori::Annulla()
{
    RecordCorrente = RecordMostrato;
    Image1 = Image2;
    ImmagineGiaImpostata = true;
    MostraRecordCorrente();
    ImmagineGiaImpostata = false;
    RecordModificato = false;
}

// Copies the record, so text typed in a box but not yet committed is left out. The picture is
// taken from Image1, since the record's own is not updated until the save.
void SchedaGeneratori::Copia()
{
    AppuntiFinestra = RecordCorrente;
    stato_.AppuntiGeneratore = RecordCorrente;
    stato_.ImmagineAppuntiGeneratore = Image1;
}

void SchedaGeneratori::Incolla()
{
    RecordCorrente = AppuntiFinestra;
    Image1 = stato_.ImmagineAppuntiGeneratore;
    ImmagineGiaImpostata = true;
    MostraRecordCorrente();
    ImmagineGiaImpostata = false;
}

// Each tieBreak opens with a comma because it is appended directly to the column and its
// direction. It ends with the key, so rows with equal brand, model or power still have a fixed
// order.
const std::vector<OrdineGeneratori>& OrdiniGeneratori()
{
    static const std::vector<OrdineGeneratori> o = {
        {QStringLiteral("marca"), QStringLiteral(",modello,ID_generatore")},
        {QStringLiteral("modello"), QStringLiteral(",marca,ID_generatore")},
        {QStringLiteral("PotenzaNom"), QStringLiteral(",marca,modello,ID_generatore")},
    };
    return o;
}

// The result uses the table's spelling, not the caller's text, so only these columns can enter the
// ordering. "MARCA" descending gives "marca DESC,modello,ID_generatore": the direction applies to
// the first column alone. An unknown column gives no value.
std::optional<QString> OrdinamentoGeneratori(const QString& colonna, bool discendente)
{
    for (const OrdineGeneratori& o : OrdiniGeneratori())
        if (o.colonna.compare(colonna, Qt::CaseInsensitive) == 0)
            return o.colonna + (discendente ? QStringLiteral(" DESC") : QString()) + o.tieBreak;
    return std::nullopt;
}

QString PromptRicercaGeneratori()
{
    return QStringLiteral("Per trovare i dati desiderati occorre scrivere una stringa di ricerca relativa alla "
                          "modello del generatore nella casella sottostante e premere il tasto \"Ok\".");
}

// The count is zeroed first, so a file whose name does not end in "xml" (any case) returns 0 and
// not the total of an earlier import. In that case the closing message is shown here; for XML the
// import shows its own.
int ImportaGeneratori(StatoApplicazione& stato, BarraStato& barra, const QString& percorso)
{
    stato.RecordImportati = 0;
    if (percorso.right(3).toLower() == QLatin1String("xml"))
        ImportaArchivioXML(stato, barra, percorso, MappaGeneratori().tabella);
    else
        MostraMessaggioStato(barra, stato, MessaggioImportazioneGeneratori(0));
    return stato.RecordImportati;
}

QString MessaggioImportazioneGeneratori(int record) { return MessaggioImportazione(record); }

} // namespace caldavia
