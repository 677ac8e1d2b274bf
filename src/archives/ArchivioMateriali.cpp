/*
 * Runs the materials' archive on top of FinestraCatalogo: rows are read into RecordCorrente, shown
 * in the boxes, committed back box by box and written to the record set. Boxes 0 and 1 are plain
 * texts, boxes 2 to 7 follow a fixed table of members and rules, and box 8 holds either
 * conductivity or conductance depending on Option1. That choice is worked out from the values each
 * time a record is shown, so the two thermal values must not both be filled. Option1_Click keeps
 * this by zeroing the one not chosen, and Salva writes a zero thermal value as null.
 */
#include "archives/ArchivioMateriali.h"

#include "archives/MappeArchivio.h"
#include "archives/ScambioMateriali.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <QSqlRecord>
#include <cmath>

namespace caldavia {

namespace {

using M = MaterialeArchivio;


const QString MascheraTermica = QStringLiteral("##0.000");

// Zero stands for "not given" in the thermal columns: 0 becomes null, while 0.5 is stored as 0.5.
QVariant NumeroONull(float valore) { return valore == 0 ? NullNumero() : QVariant(double(valore)); }

} // namespace

DescrizioneArchivio DescrizioneMateriali()
{
    DescrizioneArchivio d = DescrizioneDelTipo(Tag::Materiali);
    d.colonnaNome = QStringLiteral("Descrizione");
    d.colonnaRicerca = QStringLiteral("Descrizione");
    d.promptRicerca = QStringLiteral("Per trovare i dati desiderati occorre scrivere una stringa di ricerca relativa "
                                     "alla descrizione del materiale nella casella sottostante e premere il tasto "
                                     "\"Ok\".");
    // After a header sort the thermal values show a zero as a blank.
    const QString dopoOrdinamento = QStringLiteral("###,##0.000;;\\ ");
    d.elenco = {{QStringLiteral("tipologia"), QStringLiteral("Tipologia"), 1700},
                {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 0, 5200},
                {QStringLiteral("densità"), QStringLiteral("Dens. [kg/m³]"), 1100, 0, QStringLiteral("###,###,###,##0.0")},
                {QStringLiteral("conducibilità"), QStringLiteral("C [W/m K]"), 1000, 0,
                 QStringLiteral("###,###,##0.000"), dopoOrdinamento},
                {QStringLiteral("conduttanza"), QStringLiteral("C [W/m² K]"), 1000, 0,
                 QStringLiteral("###,###,###,##0.000"), dopoOrdinamento}};
    // The tie breaks end with the key, so materials with equal values keep a fixed order: two with
    // the same conductivity go by description, then by ID_materiale.
    d.ordinabili = {{QStringLiteral("tipologia"), {QStringLiteral("ID_materiale")}},
                    {QStringLiteral("Descrizione"), {QStringLiteral("ID_materiale")}},
                    {QStringLiteral("conducibilità"), {QStringLiteral("Descrizione"), QStringLiteral("ID_materiale")}},
                    {QStringLiteral("conduttanza"), {QStringLiteral("Descrizione"), QStringLiteral("ID_materiale")}}};
    d.larghezza = 9260;
    d.altezza = 5055;
    return d;
}

const NomiControlli& NomiControlliMateriali()
{
    static const NomiControlli n({{"Text1", 0, 8},
                                  {"Label1", 0, 12},
                                  {"Option1", 0, 1},
                                  {"Frame1", 0, 2},
                                  {"Picture1"},
                                  {"Image1"},
                                  {"Image2"},
                                  {"VSViewPort1"}});
    return n;
}

// Ties each box to its record member and rule, so that showing and committing share one table. Box
// 8 is left out because its member depends on Option1. Lower limits such as -0.001 lie below zero
// and so admit 0; only the density, which starts at 0.01, excludes it.
const std::vector<CasellaMateriale>& CaselleMateriali()
{
    static const std::vector<CasellaMateriale> c = {
        {2, &M::densita, RegolaCasella(0.01, 20000, "Densità del materiale", 1, "######0.0")},
        {3, &M::capacita_termica, RegolaCasella(-0.001, 10000, "Capacità termica del materiale", 1, "0.00")},
        {4, &M::maggiorazione, RegolaCasella(-1, 100, "Maggiorazione percentuale del materiale", 1, "0.00%", true)},
        {5, &M::resistenza_vapore, RegolaCasella(-1, 100000000, "Resistenza al vapore del materiale", 1, "########0")},
        {6, &M::permeabilita1,
         RegolaCasella(-0.001, 300, "Permeabilità in campo asciutto del materiale", 1, "##0.000")},
        {7, &M::permeabilita2, RegolaCasella(-0.001, 300, "Permeabilità in campo umido del materiale", 1, "##0.000")},
    };
    return c;
}

// Only k = 1 gives the conductance; any other value gives the conductivity.
CasellaMateriale CasellaTermicaMateriali(int k)
{
    if (k == 1)
        return {8, &M::conduttanza, RegolaCasella(-0.0001, 500, "Conduttanza del materiale", 1, "##0.000")};
    return {8, &M::conducibilita, RegolaCasella(-0.0001, 500, "Conducibilità del materiale", 1, "##0.000")};
}

// Box 8 is resolved through the option, the others through the table. The text boxes 0 and 1 and
// unknown indexes give nothing, which committa takes as nothing to do.
std::optional<CasellaMateriale> CasellaNumericaMateriali(int indice, int opzione)
{
    if (indice == 8)
        return CasellaTermicaMateriali(opzione);
    for (const CasellaMateriale& c : CaselleMateriali())
        if (c.indice == indice)
            return c;
    return std::nullopt;
}

QString EtichettaMateriali(int n)
{
    static const char* const etichette[] = {"d",
                                            "Descrizione",
                                            "Tipologia",
                                            "Densità [kg/m³]",
                                            "a",
                                            "Maggior. m [%]",
                                            "Cap.term [kJ/kg K]",
                                            "Perm. [kg/ms Pa]",
                                            "Coeff.res. al vapore",
                                            "Perm. [kg/ms Pa]",
                                            "d",
                                            "u",
                                            "Schema"};
    // The upper bound must follow the table above, whose last entry is 12. Other numbers give an
    // empty string.
    return n >= 0 && n <= 12 ? QString::fromUtf8(etichette[n]) : QString();
}

LogicaMateriali::LogicaMateriali(QSqlDatabase db, const ContestoArchivio& contesto)
    : FinestraCatalogo<MaterialeArchivio>(DescrizioneMateriali(), std::move(db), contesto,
                                          {&contesto.stato.SelezioneMateriale, &contesto.stato.AppuntiMateriale,
                                           &contesto.stato.ArchivioMaterialiAperto},
          [](MaterialeArchivio& m) -> int32_t& { return m.ID_materiale; }, &MaterialeArchivio::immagine)
{
}

void LogicaMateriali::ImpostaAperto(bool aperto)
{
    // The selected material is cleared both on opening and on closing, the window's clipboard only
    // on opening. This comes after the base call, so it overrides whatever the base leaves there.
    FinestraCatalogo<MaterialeArchivio>::ImpostaAperto(aperto);
    stato_.MaterialeSelezionato = 0;
    if (aperto)
        AppuntiFinestra = MaterialeArchivio{};
}

// ------------------------------------------------------------ the record

void LogicaMateriali::Carica(const QSqlRecord& riga)
{
    // Reading into a fresh record keeps the previous row's fields from lingering. The key and
    // usa_conduttanza are carried over first, so they keep their old value if the reading does not
    // set them.
    MaterialeArchivio r;
    r.ID_materiale = RecordCorrente.ID_materiale;
    r.usa_conduttanza = RecordCorrente.usa_conduttanza;
    QStringList nulle;
    MappaMateriali().Leggi(riga, r, 0, &nulle);
    const bool chiaveNulla = nulle.contains(QStringLiteral("ID_materiale"), Qt::CaseInsensitive);
    if (chiaveNulla)
        r.ID_materiale = RecordCorrente.ID_materiale;
    // A row with a null key leaves the old key in the record but counts as no selection, hence 0.
    stato_.MaterialeSelezionato = chiaveNulla ? 0 : r.ID_materiale;
    if (nulle.contains(QStringLiteral("Descrizione"), Qt::CaseInsensitive))
        r.descrizione = QStringLiteral("-");
    RecordCorrente = r;
}

void LogicaMateriali::Mostra()
{
    const MaterialeArchivio& r = RecordCorrente;
    Scheda.Scrivi(1, r.descrizione.trimmed());
    for (const CasellaMateriale& c : CaselleMateriali())
        Scheda.Scrivi(c.indice, TestoNumero(r.*c.membro, c.regola));
    Scheda.Scrivi(0, r.tipologia.trimmed());
    // While the flag is up Option1_Click returns at once, so setting the option from the record
    // neither marks it changed nor rewrites its thermal values.
    SchedaInCompilazione = true;
    // Conductivity wins when it is above zero; otherwise the box shows the conductance, even if
    // that is zero too. With conductivity 0 and conductance 5, Option1 becomes 1 and box 8 shows
    // 5.
    Option1 = r.conducibilita > 0 ? 0 : 1;
    Scheda.Scrivi(8, FormatNumero(Option1 == 0 ? r.conducibilita : r.conduttanza, MascheraTermica));
    SchedaInCompilazione = false;
    MostraImmagine();
}

void LogicaMateriali::Salva(bool leggiScheda)
{
    // Box 0 is not in the loop because its text is handed to RileggiScheda directly.
    RileggiScheda(leggiScheda, Scheda.Text1[0], [this] {
        for (int i = 1; i <= 8; ++i)
            committa(i);
    });
    // Must stay between the commits and the writing below, so that what it changes in the record
    // reaches the row.
    TrattinoSeVuoti();
    const MaterialeArchivio& r = RecordCorrente;
    RecordSetArchivio& rs = RecADO();
    rs.ImpostaValore(QStringLiteral("densità"), double(r.densita));
    rs.ImpostaValore(QStringLiteral("Descrizione"), r.descrizione.trimmed());
    rs.ImpostaValore(QStringLiteral("permeabilità1"), double(r.permeabilita1));
    rs.ImpostaValore(QStringLiteral("permeabilità2"), double(r.permeabilita2));
    rs.ImpostaValore(QStringLiteral("capacità_termica"), double(r.capacita_termica));
    rs.ImpostaValore(QStringLiteral("resistenza_vapore"), double(r.resistenza_vapore));
    rs.ImpostaValore(QStringLiteral("maggiorazione"), double(r.maggiorazione));
    // With one thermal value at zero, one column is filled and the other null: 0.04 and 0 are
    // stored as 0.04 and null, and Mostra finds option 0 again from them.
    rs.ImpostaValore(QStringLiteral("conducibilità"), NumeroONull(r.conducibilita));
    rs.ImpostaValore(QStringLiteral("conduttanza"), NumeroONull(r.conduttanza));
    rs.ImpostaValore(QStringLiteral("tipologia"), r.tipologia);
    SalvaImmagine();
}

void LogicaMateriali::Azzera()
{
    MaterialeArchivio& r = RecordCorrente;
    // Key and usa_conduttanza are not touched here. With both thermal values at zero, the next
    // Mostra selects the conductance.
    for (float* v : {&r.densita, &r.permeabilita1, &r.permeabilita2, &r.conducibilita, &r.capacita_termica,
                     &r.resistenza_vapore, &r.maggiorazione, &r.conduttanza})
        *v = 0;
    r.pattern = 0;
    r.descrizione = QStringLiteral("-");
    r.tipologia = QStringLiteral("-");
    // A new material starts without the picture of the one shown before.
    r.immagine.clear();
    Image1.clear();
}

// ------------------------------------------------------------- the card

void LogicaMateriali::Text1_GotFocus(int indice)
{
    if (indice != 8)
        return;
    const MaterialeArchivio& r = RecordCorrente;
    // On entry box 8 is rewritten from the record, not from its own text, with a mask that groups
    // thousands.
    Scheda.Scrivi(8, FormatNumero(Option1 == 1 ? r.conduttanza : r.conducibilita, QStringLiteral("###,##0.000")));
}

void LogicaMateriali::Text1_KeyPress(int indice, int16_t& tasto)
{
    // The filter gets the key by reference and can cancel it by setting it to 0, so it must run
    // before the test below. A cancelled key or Enter (13) does not mark the record as changed.
    if (indice >= 2 && indice <= 8)
        FiltraTastoDecimale(tasto);
    if (tasto != 0 && tasto != 13)
        RecordCambiato = true;
}

void LogicaMateriali::Text1_LostFocus(int indice)
{
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    committa(indice);
}

void LogicaMateriali::committa(int indice)
{
    MaterialeArchivio& r = RecordCorrente;
    if (indice == 0) {
        r.tipologia = Scheda.Testo(0);
        return;
    }
    if (indice == 1) {
        r.descrizione = Scheda.Testo(1);
        return;
    }
    // Option1 decides here whether box 8 commits into the conductivity or the conductance, so it
    // must already match what the box shows.
    const std::optional<CasellaMateriale> c = CasellaNumericaMateriali(indice, Option1);
    if (!c)
        return;
    // The member's present value goes in along with the rule, and the result is narrowed to the
    // record's single precision.
    r.*c->membro = float(Scheda.Committa({barra_, stato_, finestre_}, indice, r.*c->membro, c->regola));
    if (indice == 8)
        r.usa_conduttanza = Option1 == 1;
}

void LogicaMateriali::Option1_Click(int k)
{
    if (SchedaInCompilazione || k < 0 || k > 1)
        return;
    RecordCambiato = true;
    MaterialeArchivio& r = RecordCorrente;
    // The value in the box keeps its number and changes its meaning.
    const float mostrato = Option1 == 1 ? r.conduttanza : r.conducibilita;
    // Option1 changes only after mostrato has been taken, since the old option tells which member
    // the box was showing.
    Option1 = k;
    // Unlike the rule used when leaving box 8, whose minimum is -0.0001, this range starts at
    // 0.0001 and leaves out zero.
    RegolaNumero regola =
        RegolaCasella(0.0001, 500, k == 0 ? "Conducibilità del recordcorrente" : "Conduttanza del recordcorrente", 1,
                      "##0.000");
    regola.assoluto = true;
    const double valore = Scheda.Committa({barra_, stato_, finestre_}, 8, mostrato, regola);
    // Exactly one member receives the number and the other is cleared. With 0.5 in the box as
    // conductivity, choosing option 1 gives conductance 0.5 and conductivity 0.
    r.conducibilita = k == 0 ? float(valore) : 0;
    r.conduttanza = k == 1 ? float(valore) : 0;
}

// ------------------------------------------------------------ exchange

void LogicaMateriali::ImportaTabella(const QString& percorso)
{
    // QSqlDatabase is a handle, so this copy imports over the same connection the record set uses.
    QSqlDatabase db = RecADO().Database();
    ImportaTabellaMateriali(stato_, barra_, db, percorso);
}

} // namespace caldavia
