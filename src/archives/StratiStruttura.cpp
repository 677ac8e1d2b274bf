/*
 * Manages the ordered layers of one building structure: shows them, edits the current one on a
 * card, and stores, moves, adds, deletes, copies and pastes them. The record set owns the current
 * row; its after-move hook fills StratoCorrente and the card, and its before-move hook offers to
 * store a modified card first. Text typed in a box reaches StratoCorrente when the box is left,
 * SalvaStrato copies that object into the row, and scrivi sends the row to the database. Moves and
 * deletions then reload the structure. Porte links to the surrounding window through optional
 * callbacks and flags, tested before use.
 */
#include "archives/StratiStruttura.h"

#include "archives/Dialetto.h"
#include "archives/FinestraArchivio.h"
#include "archives/MappeArchivio.h"
#include "archives/Retini.h"
#include "core/BarraStato.h"
#include "core/FinestraFiglia.h"
#include "core/Notifiche.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <QSqlField>
#include <QSqlQuery>
#include <optional>

namespace caldavia {

namespace {

const QString A_CAPO = QStringLiteral("\r\n");
const QString CaptionFinestra = QStringLiteral("Archivio strutture edilizie");
const QString MascheraTermica = QStringLiteral("##0.000");
const QString MascheraPosizione = QStringLiteral("######0");

using M = MaterialeArchivio;


// A number box of the layer card other than the thickness and the thermal
// value: the material's field it holds, its column of Strati and Materiali.
struct CasellaStrato {
    // Position of the box on the card; 0 to 3 are not in this table because committa treats them
    // one by one.
    int indice;
    // A pointer to member lets one loop read and write different fields of a material.
    float M::*membro;
    const char16_t* colonna;
    RegolaNumero regola;
};

// A box added here is carried along by mostra_strato, committa, SalvaStrato, IncollaMateriale and
// muro. AzzeraStrato, InserisciMaterialeArchivio and IncollaStratiStruttura name their columns
// themselves and have to be extended by hand.
const std::vector<CasellaStrato>& CaselleMateriale()
{
    static const std::vector<CasellaStrato> c = {
        {4, &M::densita, u"densità", RegolaCasella(0.01, 20000, "Densità del materiale", 1, "######0.0")},
        {5, &M::capacita_termica, u"capacità_termica",
         RegolaCasella(0.001, 10, "Capacità termica del materiale", 1, "0.00")},
        {6, &M::maggiorazione, u"maggiorazione",
         RegolaCasella(-1, 100, "Maggiorazione percentuale del materiale", 1, "0.00%", true)},
        {7, &M::resistenza_vapore, u"resistenza_vapore",
         RegolaCasella(-1, 100000000, "Resistenza al vapore del materiale", 1, "########0")},
        {8, &M::permeabilita1, u"permeabilità1",
         RegolaCasella(-0.001, 300, "Permeabilità in campo asciutto del materiale", 1, "##0.000")},
        {9, &M::permeabilita2, u"permeabilità2",
         RegolaCasella(-0.001, 300, "Permeabilità in campo umido del materiale", 1, "##0.000")},
    };
    return c;
}

const RegolaNumero& RegolaSpessore()
{
    static const RegolaNumero r = RegolaCasella(0, 2, "Spessore dello strato", 0, "##0.000");
    return r;
}

// Returned by value because it depends on the option; the two rules differ only in the quantity
// they name.
RegolaNumero RegolaTermica(int opzione)
{
    return opzione == 1 ? RegolaCasella(0.0001, 500, "Conduttanza del materiale", 1, "##0.000")
                        : RegolaCasella(0.0001, 500, "Conducibilità del materiale", 1, "##0.000");
}

// nullptr for an index outside the table, which lets committa and scriviNumero ignore it.
const CasellaStrato* CasellaMateriale(int indice)
{
    for (const CasellaStrato& c : CaselleMateriale())
        if (c.indice == indice)
            return &c;
    return nullptr;
}

QString C(const char16_t* nome) { return QString::fromUtf16(nome); }

// Lets SalvaStrato store NULL, not 0, for the thermal value that the layer does not use.
QVariant NumeroONull(float valore, bool inUso) { return inUso ? QVariant(double(valore)) : NullNumero(); }

// An empty image becomes a NULL that still has the byte array type, not a blob of length zero.
QVariant ImmagineONull(const QByteArray& b)
{
    return b.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(b);
}

} // namespace

// Apri applies the headings and masks to the record set; a column with an empty mask gets none.
const std::vector<ColonnaStrati>& ColonneGrid1()
{
    static const std::vector<ColonnaStrati> c = {
        {QStringLiteral("Posizione"), QStringLiteral("Strato"), 700, {}},
        {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 3000, {}},
        {QStringLiteral("spessore"), QStringLiteral("Spessore [m]"), 1200, QStringLiteral("###,###,##0.000")},
        {C(u"conducibilità"), QStringLiteral("Conducibilità [W/m K]"), 2000, QStringLiteral("###,###,##0.000")},
        {QStringLiteral("conduttanza"), QStringLiteral("Conduttanza [W/m² K]"), 2000,
         QStringLiteral("###,###,##0.000")},
        {C(u"densità"), QStringLiteral("Densità [kg/m³]"), 1200, QStringLiteral("###,###,##0.0")},
        {C(u"capacità_termica"), QStringLiteral("Cap.term. [kJ/kg K]"), 2000, QStringLiteral("###,###,##0.00")},
        {QStringLiteral("resistenza_termica"), QStringLiteral("Resistenza [m² K/W]"), 2000,
         QStringLiteral("###,###,##0.000")},
    };
    return c;
}

// The index of an entry is the number stored in the pattern column, so inserting or reordering
// entries would change what stored layers mean. Index 0 shows nothing, 1 shows the layer's own
// image, and from 2 on the image comes from the hatching list.
const QStringList& VociCombo1()
{
    static const QStringList v = {
        QStringLiteral("Nessuno"),    QStringLiteral("Utente"),     QStringLiteral("Acqua"),
        QStringLiteral("Amianto"),    QStringLiteral("Aria"),       QStringLiteral("Calcestruzzo"),
        QStringLiteral("Carta"),      QStringLiteral("Fibre min."), QStringLiteral("Impermeabilizzanti"),
        QStringLiteral("Intercapedini"), QStringLiteral("Intonaci"), QStringLiteral("Laterizi"),
        QStringLiteral("Legnami"),    QStringLiteral("Mat.sfusi"),  QStringLiteral("Plastiche"),
        QStringLiteral("Metalli"),    QStringLiteral("Pannelli"),   QStringLiteral("Porcellana"),
        QStringLiteral("Rocce"),      QStringLiteral("Solai"),      QStringLiteral("Vetro")};
    return v;
}

LogicaStrati::LogicaStrati(QSqlDatabase db, StatoApplicazione& stato, BarraStato& barra,
                           const ServiziFinestre& finestre, const ListaImmagini& retini, AvvisiArchivi& avvisi)
    : db_(db), stato_(stato), barra_(barra), finestre_(finestre), retini_(retini), avvisi_(avvisi),
      rs_(std::make_unique<RecordSetArchivio>(db, QStringLiteral("Strati"), QStringLiteral("ID_strato")))
{
    // Called while the old row is still current, so an accepted change is stored in the layer it
    // was typed for.
    rs_->PrimaDelMovimento = [this] {
        RecADOStrati_WillMove();
        return true; // the move always goes ahead
    };
    // A row being added is not shown yet: nuovo fills it, stores it and brings it to the card
    // itself.
    rs_->DopoIlMovimento = [this] {
        if (!rs_->NuovaInCorso())
            Grid1_RowColChange();
    };
}

LogicaStrati::~LogicaStrati() = default;

// The window's key takes precedence when its port is set; otherwise the key last given to Apri is
// used.
int32_t LogicaStrati::chiaveStruttura() const { return Porte.ChiaveStruttura ? Porte.ChiaveStruttura() : chiave_; }

void LogicaStrati::messaggioStato(const QString& testo)
{
    if (Porte.MessaggioStato)
        Porte.MessaggioStato(testo);
    else
        MostraMessaggioStato(barra_, stato_, testo);
}

// A flag the window did not connect is null, and setting it does nothing.
void LogicaStrati::impostaFlag(bool* flag, bool valore)
{
    if (flag)
        *flag = valore;
}

// ------------------------------------------------------------ the layers

void LogicaStrati::Apri(int32_t chiave)
{
    chiave_ = chiave;
    NumeroStrati = 0;
    // A key of 0 or less means no structure, which is how Chiudi empties everything.
    if (chiave > 0) {
        const QString id = Nome(db_, ColonnaStrutturaDelloStrato);
        rs_->ImpostaCondizioneBase({id + QStringLiteral(" = ?"), {chiave}}, {{ColonnaStrutturaDelloStrato, chiave}});
        // The order by position matters beyond display: sposta takes the neighbouring row of the
        // record set for the neighbouring layer.
        rs_->Apri({{ColonnaPosizioneStrato}});
        for (const ColonnaStrati& c : ColonneGrid1()) {
            rs_->ImpostaIntestazione(c.colonna, c.intestazione);
            if (!c.maschera.isEmpty())
                rs_->ImpostaMaschera(c.colonna, c.maschera);
        }
        NumeroStrati = int16_t(rs_->RecordCount());
    } else {
        rs_->Chiudi();
    }
    // Blanked before any row is shown, so a structure without layers does not keep the text of the
    // previous one.
    for (int i = 0; i < 10; ++i)
        Scheda.Scrivi(i, QString());
    Option1 = 0;
    Label4 = QStringLiteral("Strato ");
    if (NumeroStrati > 0)
        Grid1_RowColChange();
    // Grid1_RowColChange does this too, but it was not called if there are no layers.
    aggiorna_schede_strati();
}

void LogicaStrati::Chiudi() { Apri(0); }

void LogicaStrati::Grid1_RowColChange()
{
    if (!rs_->SuUnaRiga())
        return;
    Frame6Caption = QStringLiteral("Strato: ") + FormatNumero(rs_->Valore(ColonnaPosizioneStrato).toDouble(),
                                                               MascheraPosizione);
    mostra_strato();
    aggiorna_schede_strati();
}

// The box shows three decimals, while termicoScritto_ keeps the unrounded number that committa
// later passes on as the value held so far.
void LogicaStrati::scriviTermico(double valore)
{
    termicoScritto_ = valore;
    Scheda.Scrivi(3, FormatNumero(valore, MascheraTermica));
}

void LogicaStrati::mostra_strato()
{
    if (!rs_->SuUnaRiga())
        return;
    StratoArchivio s;
    QStringList nulle;
    const QSqlRecord riga = rs_->Riga();
    MappaStrati().Leggi(riga, s, 0, &nulle);
    // Read from the row by itself and placed over whatever the mapping put there, since the
    // caption below shows it.
    s.posizione = int16_t(rs_->Valore(ColonnaPosizioneStrato).toInt());
    s.materiale.in_uso = QStringLiteral("S");
    const M& m = s.materiale;
    Label4 = QStringLiteral("Strato ") + FormatNumero(s.posizione, MascheraPosizione);
    Scheda.Scrivi(2, m.descrizione.trimmed());
    for (const CasellaStrato& c : CaselleMateriale())
        Scheda.Scrivi(c.indice, TestoNumero(m.*c.membro, c.regola));
    Scheda.Scrivi(0, TestoNumero(s.spessore, RegolaSpessore()));
    Check1 = s.calcola_massa_superficiale;
    Scheda.Scrivi(1, m.tipologia.trimmed());
    SchedaInCompilazione = true;
    // A layer without either value (a new one) is typed as a conductivity.
    Option1 = m.conducibilita > 0 || !(m.conduttanza > 0) ? 0 : 1;
    // Uses the option just chosen: conductivity 0.04 gives option 0 and 0.04 in the box,
    // conductivity 0 with conductance 5 gives option 1 and 5. If both are positive, conductivity
    // wins.
    scriviTermico(Option1 == 0 ? m.conducibilita : m.conduttanza);
    SchedaInCompilazione = false;
    // Assigned before Combo1_Click, which writes the pattern into StratoCorrente.
    StratoCorrente = s;
    ImmagineUtente = s.customPattern;
    // Setting the list is no edit of the structure.
    const bool strutturaModificata = Porte.StrutturaModificata && *Porte.StrutturaModificata;
    Combo1_Click(s.pattern);
    impostaFlag(Porte.StrutturaModificata, strutturaModificata);
    // The copy and the reset below come after Combo1_Click, because that call marks the layer as
    // modified even when it only displays it.
    StratoMostrato = StratoCorrente;
    StratoModificato = false;
}

void LogicaStrati::aggiorna_schede_strati()
{
    if (rs_->RecordCount() > 0) {
        C1Tab2Caption = TestiStrati::SchedeConStrati;
        Frame6Visibile = true;
    } else {
        C1Tab2Caption = TestiStrati::SchedeSenzaStrati;
        // Back to the page of the grid, as there is no layer whose card could be shown.
        C1Tab2Pagina = 0;
        Frame6Visibile = false;
    }
}

// ------------------------------------------------------------- storing

bool LogicaStrati::SalvaStrato()
{
    // The box being edited may not have been left yet, so every box is committed again before
    // storing. This is skipped while nuovo has its flag raised.
    if (!(Porte.NuovoRecordInCorso && *Porte.NuovoRecordInCorso)) {
        // The earlier value is kept and put back, so a caller that had already suspended the
        // messages still finds them suspended.
        const bool sospesi = stato_.MessaggiSospesi;
        stato_.MessaggiSospesi = true;
        for (int i = 0; i < 10; ++i)
            committa(i);
        stato_.MessaggiSospesi = sospesi;
    }
    // Without a current row there is nothing to fill; false tells memorizzaERicalcola not to call
    // scrivi.
    if (!rs_->SuUnaRiga())
        return false;
    const StratoArchivio& s = StratoCorrente;
    const M& m = s.materiale;
    RecordSetArchivio& rs = *rs_;
    rs.ImpostaValore(C(u"capacità_termica"), double(m.capacita_termica));
    // A description made only of spaces is stored without text, whereas an empty tipologia below
    // becomes "-".
    rs.ImpostaValore(QStringLiteral("Descrizione"), m.descrizione.trimmed().isEmpty() ? QString() : m.descrizione);
    rs.ImpostaValore(QStringLiteral("calcola_massa_superficiale"), s.calcola_massa_superficiale ? 1 : 0);
    rs.ImpostaValore(QStringLiteral("pattern"), s.pattern);
    // Box 5, the thermal capacity, is left out because it was set above.
    for (const CasellaStrato& c : CaselleMateriale())
        if (c.indice != 5)
            rs.ImpostaValore(C(c.colonna), double(m.*c.membro));
    rs.ImpostaValore(QStringLiteral("Spessore"), double(s.spessore));
    rs.ImpostaValore(QStringLiteral("resistenza_termica"), double(s.resistenza_termica));
    rs.ImpostaValore(QStringLiteral("tipologia"),
                     m.tipologia.trimmed().isEmpty() ? QStringLiteral("-") : m.tipologia);
    // Option1 decides which thermal value is real: with option 0 and 0.04, conducibilità receives
    // 0.04 and conduttanza NULL.
    rs.ImpostaValore(C(u"conducibilità"), NumeroONull(m.conducibilita, Option1 == 0));
    rs.ImpostaValore(QStringLiteral("conduttanza"), NumeroONull(m.conduttanza, Option1 == 1));
    // With another pattern the column is not touched, so an image stored earlier stays in the row
    // and Combo1_Click finds it when entry 1 is chosen again.
    if (s.pattern == 1)
        rs.ImpostaValore(QStringLiteral("customPattern"), ImmagineONull(ImmagineUtente));
    StratoCorrente.materiale.in_uso = QStringLiteral("S");
    StratoModificato = false;
    return true;
}

// Sends the pending fields of the current row and reports a refusal with the database's own text.
// nuovo uses the result to discard the row it was adding.
bool LogicaStrati::scrivi()
{
    QString errore;
    if (rs_->Update(&errore))
        return true;
    MessaggioErrore(TestiArchivio::ScritturaRifiutata + (errore.isEmpty() ? QString() : A_CAPO + A_CAPO + errore));
    return false;
}

void LogicaStrati::memorizzaERicalcola()
{
    if (SalvaStrato())
        scrivi();
    // Cleared whatever the outcome, so the before-move hook does not ask again about the same
    // edit.
    StratoModificato = false;
    // Called last, after the row has been sent to the database.
    if (Porte.RicalcolaDopoStrato)
        Porte.RicalcolaDopoStrato();
}

// Fills the row opened by AddNew but does not store it; nuovo calls scrivi afterwards.
void LogicaStrati::AzzeraStrato()
{
    RecordSetArchivio& rs = *rs_;
    // The new layer goes to the end: with three layers it gets position 4. This needs NumeroStrati
    // to equal the number of rows beforehand.
    NumeroStrati = int16_t(NumeroStrati + 1);
    rs.ImpostaValore(ColonnaPosizioneStrato, int(NumeroStrati));
    rs.ImpostaValore(ColonnaStrutturaDelloStrato, chiaveStruttura());
    // Both thermal values start at 0, which mostra_strato reads as a layer entered by
    // conductivity.
    for (const QString& c : {QStringLiteral("Spessore"), C(u"densità"), C(u"permeabilità1"), C(u"permeabilità2"),
                             QStringLiteral("resistenza_vapore"), QStringLiteral("maggiorazione"),
                             C(u"conducibilità"), C(u"capacità_termica"), QStringLiteral("conduttanza")})
        rs.ImpostaValore(c, 0.0);
    rs.ImpostaValore(QStringLiteral("Descrizione"), QStringLiteral("-"));
    rs.ImpostaValore(QStringLiteral("tipologia"), QStringLiteral("-"));
    rs.ImpostaValore(QStringLiteral("pattern"), 0);
    Option1 = 0;
}

// ------------------------------------------------------------- the card

void LogicaStrati::committa(int indice)
{
    StratoArchivio& s = StratoCorrente;
    M& m = s.materiale;
    switch (indice) {
    case 0:
        // Scheda.Committa receives the value held so far together with the rule, and what it
        // returns becomes the new thickness.
        s.spessore = float(Scheda.Committa({barra_, stato_, finestre_}, 0, s.spessore, RegolaSpessore()));
        return;
    case 1:
        m.tipologia = Scheda.Testo(1);
        return;
    case 2:
        m.descrizione = Scheda.Testo(2);
        return;
    case 3: {
        // The rule follows the current option, so the same box is checked as a conductivity or as
        // a conductance.
        const double v = Scheda.Committa({barra_, stato_, finestre_}, 3, termicoScritto_, RegolaTermica(Option1));
        termicoScritto_ = v;
        // Only the field of the chosen option keeps the number and the other becomes 0: with
        // option 1 and 5 returned, conduttanza is 5 and conducibilita 0.
        m.conducibilita = Option1 == 0 ? float(v) : 0;
        m.conduttanza = Option1 == 1 ? float(v) : 0;
        return;
    }
    default:
        if (const CasellaStrato* c = CasellaMateriale(indice))
            m.*c->membro = float(Scheda.Committa({barra_, stato_, finestre_}, indice, m.*c->membro, c->regola));
    }
}

void LogicaStrati::Text3_GotFocus(int indice)
{
    if (indice < 0 || indice > 9)
        return;
    // Taken before the thermal box is rewritten below, so it holds the text shown before the box
    // was entered.
    stato_.TestoInizialeCampo = Scheda.Text1[size_t(indice)];
    if (indice == 3) {
        const M& m = StratoCorrente.materiale;
        // Reads the field of the current option. If a layer has conductivity 0.04 and the option
        // was switched to 1, the box shows 0, ready for a conductance.
        termicoScritto_ = Option1 == 1 ? m.conduttanza : m.conducibilita;
        Scheda.Scrivi(3, FormatNumero(termicoScritto_, QStringLiteral("###,##0.000")));
    }
}

void LogicaStrati::Text3_KeyPress(int indice, int16_t& tasto)
{
    // Boxes 1 and 2 hold free text; the others are numeric and have their keys filtered.
    if (indice == 0 || (indice >= 3 && indice <= 9))
        FiltraTastoDecimale(tasto);
    // Tested after the filter, which receives the key by reference and can change it. A key of 0
    // and Enter (13) do not count as edits.
    if (tasto != 0 && tasto != 13)
        StratoModificato = true;
}

void LogicaStrati::Text3_LostFocus(int indice)
{
    if (indice < 0 || indice > 9)
        return;
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    // Until this point the typed text exists only in the box.
    committa(indice);
}

// The option chosen changes nothing by itself: the box of the thermal value
// reads it when it is entered or left.
void LogicaStrati::Option1_Click(int indice)
{
    // Other indices are ignored: with an option other than 0 or 1, committa would set both thermal
    // values to 0.
    if (indice == 0 || indice == 1)
        Option1 = indice;
}

void LogicaStrati::mostraRetino()
{
    // Cleared first, so entry 0 or a layer without its own image leaves the preview blank.
    Image2 = QImage();
    if (Combo1 == 1) {
        if (!ImmagineUtente.isEmpty())
            Image2.loadFromData(ImmagineUtente);
    } else if (Combo1 >= 2) {
        // The first two entries have no image in the list, so entry 2 asks for image 1 and entry
        // 20, the last, for image 19.
        Image2 = retini_.Immagine(Combo1 - 1);
    }
}

// Runs for a choice by the user and also when mostra_strato, IncollaMateriale or muro set the
// entry, so each call marks the layer and the structure as modified.
void LogicaStrati::Combo1_Click(int indice)
{
    Combo1 = indice;
    StratoCorrente.pattern = indice;
    StratoModificato = true;
    impostaFlag(Porte.StrutturaModificata, true);
    // The image comes from the current row, replacing one set through ImpostaImmagineUtente that
    // was not stored.
    if (indice == 1)
        ImmagineUtente = rs_->SuUnaRiga() ? rs_->Valore(QStringLiteral("customPattern")).toByteArray() : QByteArray();
    mostraRetino();
    // The image buttons need both the second page and the user's entry; C1Tab2_Click makes the
    // same test when the page changes.
    PulsantiImmagineAbilitati = C1Tab2Pagina == 1 && indice == 1;
}

// The image is kept in ImmagineUtente, from which SalvaStrato stores it, and not in
// StratoCorrente.customPattern.
void LogicaStrati::ImpostaImmagineUtente(const QByteArray& immagine)
{
    ImmagineUtente = immagine;
    StratoModificato = true;
    mostraRetino();
}

void LogicaStrati::C1Tab2_Click(int pagina)
{
    C1Tab2Pagina = pagina;
    if (pagina == 0 && Porte.FuocoGrid1)
        Porte.FuocoGrid1();
    PulsantiImmagineAbilitati = pagina == 1 && Combo1 == 1;
}

void LogicaStrati::RecADOStrati_WillMove()
{
    if (!StratoModificato)
        return;
    // Yes is the default answer. After a No the move continues, and showing the next row replaces
    // the card and clears the modified mark.
    if (MostraMessaggio(TestiStrati::DomandaModificheStrato, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                        RispostaMessaggio::Si) != RispostaMessaggio::Si)
        return;
    memorizzaERicalcola();
}

// ------------------------------------------------------------ materials

void LogicaStrati::scriviNumero(int indice, float valore)
{
    // Object and box are written together, because SalvaStrato commits the boxes again and would
    // otherwise bring back the old text.
    if (const CasellaStrato* c = CasellaMateriale(indice)) {
        StratoCorrente.materiale.*c->membro = valore;
        Scheda.Scrivi(indice, TestoNumero(valore, c->regola));
    }
}

// Keeps option, fields and box in step: option 1 with 5 sets conduttanza to 5, conducibilita to 0
// and shows 5 in the box.
void LogicaStrati::scriviValoreTermico(int opzione, float valore)
{
    M& m = StratoCorrente.materiale;
    Option1 = opzione;
    m.conducibilita = opzione == 0 ? valore : 0;
    m.conduttanza = opzione == 1 ? valore : 0;
    scriviTermico(valore);
}

void LogicaStrati::IncollaMateriale()
{
    // No is the default, since a Yes overwrites the layer in the database at once.
    if (MostraMessaggio(QStringLiteral("Sostituire il materiale dello strato con quello presente negli appunti?"),
                        IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                        RispostaMessaggio::No) != RispostaMessaggio::Si)
        return;
    const M a = stato_.AppuntiMateriale;
    M& m = StratoCorrente.materiale;
    m.descrizione = a.descrizione.trimmed();
    Scheda.Scrivi(2, m.descrizione);
    for (const CasellaStrato& c : CaselleMateriale())
        scriviNumero(c.indice, a.*c.membro);
    Combo1_Click(a.pattern);
    m.tipologia = a.tipologia.trimmed();
    Scheda.Scrivi(1, m.tipologia);
    // Conductivity is preferred; a material with neither value ends up with option 1 and a
    // conductance of 0.
    if (a.conducibilita > 0)
        scriviValoreTermico(0, a.conducibilita);
    else
        scriviValoreTermico(1, a.conduttanza);
    memorizzaERicalcola();
}

void LogicaStrati::InserisciMaterialeArchivio()
{
    if (MostraMessaggio(QStringLiteral("Inserire in archivio un nuovo record contenente il materiale selezionato?"),
                        IconaMessaggio::Domanda, PulsantiMessaggio::SiNo,
                        RispostaMessaggio::No) != RispostaMessaggio::Si)
        return;
    // Takes the values from StratoCorrente, so a box still being edited counts only once it has
    // been committed.
    const M& m = StratoCorrente.materiale;
    // The thermal value not in use is stored as 0 here, unlike in SalvaStrato, which writes NULL.
    const ValoriRiga valori = {
        {QStringLiteral("tipologia"), m.tipologia.trimmed()},
        {QStringLiteral("Descrizione"), m.descrizione.trimmed()},
        {C(u"densità"), double(m.densita)},
        {C(u"permeabilità1"), double(m.permeabilita1)},
        {C(u"permeabilità2"), double(m.permeabilita2)},
        {C(u"conducibilità"), Option1 == 0 ? double(m.conducibilita) : 0.0},
        {C(u"capacità_termica"), double(m.capacita_termica)},
        {QStringLiteral("resistenza_vapore"), double(m.resistenza_vapore)},
        {QStringLiteral("maggiorazione"), double(m.maggiorazione)},
        {QStringLiteral("conduttanza"), Option1 == 1 ? double(m.conduttanza) : 0.0},
    };
    QString errore;
    qint64 chiave = 0;
    if (!InserisciRiga(db_, QStringLiteral("Materiali"), QStringLiteral("ID_materiale"), valori, &chiave, &errore)) {
        MessaggioErrore(TestiArchivio::ScritturaRifiutata + A_CAPO + A_CAPO + errore);
        return;
    }
    messaggioStato(TestiStrati::MaterialeInserito);
    // Sent only after a successful insertion, so listeners hear of a row that exists.
    emit avvisi_.righeAggiunte(QStringLiteral("Materiali"));
}

void LogicaStrati::muro()
{
    // A key of 0 means that no material is selected.
    if (stato_.MaterialeSelezionato == 0) {
        MessaggioAttenzione(QStringLiteral("La finestra 'Archivio materiali' è chiusa o in essa non è stato "
                                           "selezionato alcun materiale.") +
                            A_CAPO + A_CAPO +
                            QStringLiteral("Aprire l'archivio materiali dal menu archivi, selezionare un materiale "
                                           "e ripetere l'operazione."));
        return;
    }
    if (MostraMessaggio(QStringLiteral("Sostituire il materiale dello strato con quello selezionato nell'archivio "
                                       "materiali?"),
                        IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                        RispostaMessaggio::No) != RispostaMessaggio::Si)
        return;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                  .arg(Nome(db_, QStringLiteral("Materiali")), Nome(db_, QStringLiteral("ID_materiale"))));
    q.addBindValue(stato_.MaterialeSelezionato);
    if (!q.exec() || !q.next())
        return; // the material is no longer in the archive: the layer stays as it is
    const QSqlRecord r = q.record();
    // A column the table lacks is treated like a NULL one: presente is false for both and the
    // layer keeps its own value.
    const auto valore = [&r](const QString& colonna) -> QVariant {
        const int i = r.indexOf(colonna);
        return i < 0 ? QVariant() : r.value(i);
    };
    const auto presente = [&](const QString& colonna) { return !valore(colonna).isNull(); };
    M& m = StratoCorrente.materiale;
    if (presente(QStringLiteral("descrizione"))) {
        m.descrizione = valore(QStringLiteral("descrizione")).toString().trimmed();
        Scheda.Scrivi(2, m.descrizione);
    }
    // Copied one by one: a material with density 1800 and a NULL maggiorazione changes the first
    // and leaves the second as it was.
    for (const CasellaStrato& c : CaselleMateriale())
        if (presente(C(c.colonna)))
            scriviNumero(c.indice, valore(C(c.colonna)).toFloat());
    if (presente(QStringLiteral("pattern")))
        Combo1_Click(valore(QStringLiteral("pattern")).toInt());
    if (presente(QStringLiteral("tipologia"))) {
        m.tipologia = valore(QStringLiteral("tipologia")).toString().trimmed();
        Scheda.Scrivi(1, m.tipologia);
    }
    const QVariant conducibilita = valore(C(u"conducibilità"));
    const QVariant conduttanza = valore(QStringLiteral("conduttanza"));
    // When both columns are NULL the layer's option and value stay as they are. Otherwise a
    // positive conductivity wins, and after that a conductance that is not NULL.
    if (!conducibilita.isNull() || !conduttanza.isNull()) {
        if (conducibilita.toFloat() > 0)
            scriviValoreTermico(0, conducibilita.toFloat());
        else if (!conduttanza.isNull())
            scriviValoreTermico(1, conduttanza.toFloat());
        else
            Option1 = 1;
    }
    // Ends the SELECT before the layer is written on the same database; the values needed were
    // already copied into r.
    q.finish();
    memorizzaERicalcola();
}

// ------------------------------------------------- layers of a structure

void LogicaStrati::CopiaStratiNegliAppunti()
{
    if (stato_.AppuntiStruttura.tipos != QLatin1String("O"))
        return;
    const int32_t chiave = stato_.SelezioneStruttura.ID_struttura_edilizia;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                  .arg(Nome(db_, QStringLiteral("Strati")), Nome(db_, ColonnaStrutturaDelloStrato),
                       Nome(db_, ColonnaPosizioneStrato)));
    q.addBindValue(chiave);
    if (!q.exec()) {
        MessaggioErrore(q.lastError().text());
        return;
    }
    auto& appunti = stato_.AppuntiStrati;
    // The old clipboard is emptied only after the query succeeded, so a failed copy leaves it
    // intact.
    appunti.fill(StratoArchivio{});
    righeAppunti_.clear();
    // Records whose rows are kept, which IncollaStratiStruttura checks before using them.
    chiaveRigheAppunti_ = chiave;
    int i = 0;
    while (q.next()) {
        const QSqlRecord riga = q.record();
        QSqlRecord copia;
        for (int c = 0; c < riga.count(); ++c) {
            const QString nome = riga.fieldName(c);
            // The row's own key and its structure are dropped, since a later insertion supplies
            // new ones.
            if (nome.compare(QStringLiteral("ID_strato"), Qt::CaseInsensitive) != 0 &&
                nome.compare(ColonnaStrutturaDelloStrato, Qt::CaseInsensitive) != 0)
                copia.append(riga.field(c));
        }
        righeAppunti_.push_back(copia);
        // Incremented before use, so layers fill slots 1 to MaxStratiArchivio and slot 0 stays
        // empty. Further rows are kept in righeAppunti_ only.
        if (++i > MaxStratiArchivio)
            continue;
        StratoArchivio s;
        MappaStrati().Leggi(riga, s);
        const int32_t id = s.ID_strato;
        // Thickness 0.2 with key 57 keeps 57; thickness 0 gets key 1.
        s.ID_strato = s.spessore > 0 ? id : 1;
        s.posizione = 0;
        s.resistenza_termica = 0;
        s.customPattern.clear();
        appunti[size_t(i)] = s;
    }
}

// Gives the structure nuova the layers of sorgente, either by copying them inside the table or, if
// the source has none left and was the last one copied, from the rows kept in memory.
bool LogicaStrati::IncollaStratiStruttura(int32_t nuova, int32_t sorgente)
{
    const QString strati = Nome(db_, QStringLiteral("Strati"));
    const QString id = Nome(db_, ColonnaStrutturaDelloStrato);
    QString errore;
    bool ok = false;
    QSqlQuery conta(db_);
    conta.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(strati, id));
    conta.addBindValue(sorgente);
    if (!conta.exec() || !conta.next()) {
        errore = conta.lastError().text();
    } else if (conta.value(0).toLongLong() > 0 || sorgente != chiaveRigheAppunti_) {
        // Also reached when the source has no layers and is not the copied structure: the
        // statement then inserts nothing and still succeeds.
        QStringList colonne;
        // ID_strato is left out so that the new rows get their own keys; the structure's key is
        // added separately.
        for (const char16_t* c : {u"Posizione", u"Spessore", u"Descrizione", u"tipologia", u"densità",
                                  u"permeabilità1", u"permeabilità2", u"conducibilità", u"capacità_termica",
                                  u"resistenza_vapore", u"maggiorazione", u"conduttanza", u"pattern",
                                  u"customPattern", u"calcola_massa_superficiale"})
            colonne << Nome(db_, C(c));
        const QString elenco = colonne.join(QLatin1Char(','));
        // The new key is an integer of the archive, joined as digits.
        ok = Esegui(db_,
                    QStringLiteral("INSERT INTO %1 (%2,%3) SELECT %4,%3 FROM %1 WHERE %2 = ?")
                        .arg(strati, id, elenco, QString::number(nuova)),
                    {sorgente}, &errore);
    } else {
        // The source went with its layers (a cut): the rows kept at the copy.
        TransazioneArchivio t(db_);
        // One transaction covers the insertions, and Conferma is reached only if all of them
        // succeeded.
        ok = t.Iniziata();
        errore = t.Errore();
        for (const QSqlRecord& riga : righeAppunti_) {
            if (!ok)
                break;
            // The kept rows carry no structure key, so the new one goes in front of their fields.
            ValoriRiga valori = {{ColonnaStrutturaDelloStrato, nuova}};
            for (int c = 0; c < riga.count(); ++c)
                valori.emplace_back(riga.fieldName(c), riga.value(c));
            qint64 chiave = 0;
            ok = InserisciRiga(db_, QStringLiteral("Strati"), QStringLiteral("ID_strato"), valori, &chiave, &errore);
        }
        if (ok) {
            ok = t.Conferma();
            if (!ok)
                errore = t.Errore();
        }
    }
    if (!ok)
        MessaggioErrore(TestiArchivio::ScritturaRifiutata + A_CAPO + A_CAPO + errore);
    return ok;
}

// ------------------------------------------------------------ commands

void LogicaStrati::fuoco()
{
    // The grid belongs to page 0, so it gets the focus only while that page is shown.
    if (C1Tab2Pagina == 0 && Porte.FuocoGrid1)
        Porte.FuocoGrid1();
}

void LogicaStrati::mostraStruttura()
{
    // The window reloads the whole structure if it can; otherwise only the layers are opened
    // again.
    if (Porte.MostraStruttura)
        Porte.MostraStruttura();
    else
        Apri(chiaveStruttura());
}

void LogicaStrati::dopoCancellazione()
{
    // The reload happens while LetturaSospesa is still raised, and the flag is lowered right
    // after.
    mostraStruttura();
    impostaFlag(Porte.LetturaSospesa, false);
    // Counted again because the window's port may have done the reload in place of Apri.
    NumeroStrati = int16_t(rs_->RecordCount());
    aggiorna_schede_strati();
}

// Closes gaps in the positions: after deleting the third of four layers, 1, 2, 4 becomes 1, 2, 3.
// Equal positions are ordered by key, so the result is definite.
void LogicaStrati::rinumera()
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    const QString strati = Nome(db_, QStringLiteral("Strati"));
    const QString id = Nome(db_, QStringLiteral("ID_strato"));
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4, %1")
                  .arg(id, strati, Nome(db_, ColonnaStrutturaDelloStrato), Nome(db_, ColonnaPosizioneStrato)));
    q.addBindValue(chiaveStruttura());
    QString errore;
    bool ok = q.exec();
    if (!ok)
        errore = q.lastError().text();
    // The keys are collected and the query ended before the updates, which change the very column
    // the query sorts by.
    std::vector<qint64> chiavi;
    while (ok && q.next())
        chiavi.push_back(q.value(0).toLongLong());
    q.finish();
    const QString aggiorna =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(strati, Nome(db_, ColonnaPosizioneStrato), id);
    // Positions start at 1, and the first failed update stops the loop.
    for (size_t i = 0; ok && i < chiavi.size(); ++i)
        ok = Esegui(db_, aggiorna, {int(i + 1), chiavi[i]}, &errore);
    if (!ok)
        MessaggioErrore(TestiArchivio::ScritturaRifiutata + A_CAPO + A_CAPO + errore);
}

// Swaps the layer with its neighbour by rewriting both positions, then reloads so that the rows
// appear in the new order.
void LogicaStrati::sposta(bool inAlto)
{
    RecordSetArchivio& rs = *rs_;
    if (rs.RecordCount() < 2 || !rs.SuUnaRiga())
        return;
    const int posizione = rs.Valore(ColonnaPosizioneStrato).toInt();
    // The first layer cannot go up nor the last one down.
    if (inAlto ? posizione <= 1 : posizione >= NumeroStrati)
        return;
    const int passo = inAlto ? -1 : 1;
    // Moving up from position 3, passo is -1 and this layer is written as 2; the neighbour at 2
    // then becomes 2 - (-1) = 3.
    rs.ImpostaValore(ColonnaPosizioneStrato, posizione + passo);
    // Stored before moving, because afterwards the neighbour is the current row.
    scrivi();
    // Relies on the record set keeping its order after the update, so that the adjacent row is
    // still the layer to swap with.
    if (inAlto)
        rs.MovePrevious();
    else
        rs.MoveNext();
    if (rs.SuUnaRiga()) {
        rs.ImpostaValore(ColonnaPosizioneStrato, rs.Valore(ColonnaPosizioneStrato).toInt() - passo);
        scrivi();
    }
    mostraStruttura();
}

void LogicaStrati::Funzioni2(const QString& chiave)
{
    // Unknown keys return before the focus is touched.
    if (!ChiaveFunzioni2Nota(chiave))
        return;
    fuoco();
    RecordSetArchivio& rs = *rs_;
    const bool vuoto = rs.RecordCount() == 0;
    if (chiave == ChiaveFunzioni2::Annulla) {
        if (vuoto)
            return;
        // The edits were not yet written to the row, so filling the card from it again discards
        // them.
        StratoCorrente = StratoMostrato;
        mostra_strato();
        StratoModificato = false;
    } else if (chiave == ChiaveFunzioni2::Memorizza) {
        if (!vuoto)
            memorizzaERicalcola();
    } else if (chiave == ChiaveFunzioni2::Muro) {
        if (!vuoto)
            muro();
    } else if (chiave == ChiaveFunzioni2::Primo) {
        if (vuoto || rs.AbsolutePosition() == 1)
            return;
        if (!rs.BOF())
            rs.MoveFirst();
        fuoco();
    } else if (chiave == ChiaveFunzioni2::Precedente) {
        if (vuoto)
            return;
        // Positions count from 1; the message appears instead of a move.
        if (rs.AbsolutePosition() <= 1) {
            messaggioStato(TestiStrati::PrimoStrato);
            return;
        }
        // This and the other moves pass through the hooks, so a modified card is offered for
        // storing and the new row is shown.
        rs.MovePrevious();
        fuoco();
    } else if (chiave == ChiaveFunzioni2::Successivo) {
        if (vuoto)
            return;
        if (rs.AbsolutePosition() >= rs.RecordCount()) {
            messaggioStato(TestiStrati::UltimoStrato);
            return;
        }
        rs.MoveNext();
        fuoco();
    } else if (chiave == ChiaveFunzioni2::Ultimo) {
        if (vuoto || rs.AbsolutePosition() == rs.RecordCount())
            return;
        if (!rs.Eof())
            rs.MoveLast();
        fuoco();
    } else if (chiave == ChiaveFunzioni2::Nuovo) {
        // No test for an empty list, since adding must work for a structure without layers.
        nuovo();
    } else if (chiave == ChiaveFunzioni2::Cancella) {
        if (vuoto)
            return;
        const QString testo = QStringLiteral("Attenzione! Lo strato numeo ") +
                              QString::number(rs.AbsolutePosition()) + QStringLiteral(" verrà cancellato.") +
                              A_CAPO + A_CAPO + QStringLiteral("Si vuole procedere?");
        if (!chiedi(testo))
            return;
        // Raised before the deletion and kept up until dopoCancellazione has reloaded the rows.
        impostaFlag(Porte.LetturaSospesa, true);
        QString errore;
        if (!rs.Delete(&errore))
            MessaggioErrore(TestiArchivio::CancellazioneRifiutata + A_CAPO + A_CAPO + errore);
        rinumera();
        dopoCancellazione();
    } else if (chiave == ChiaveFunzioni2::CancellaTutti) {
        if (vuoto)
            return;
        if (!chiedi(QStringLiteral("Attenzione! Tutti gli strati verranno cancellati.") + A_CAPO + A_CAPO +
                    QStringLiteral("Si vuole procedere?")))
            return;
        impostaFlag(Porte.LetturaSospesa, true);
        QString errore;
        // Deletes directly in the table, bypassing the record set, so the reload below is what
        // removes the rows from view. No renumbering is needed.
        if (!Esegui(db_,
                    QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                        .arg(Nome(db_, QStringLiteral("Strati")), Nome(db_, ColonnaStrutturaDelloStrato)),
                    {chiaveStruttura()}, &errore))
            MessaggioErrore(TestiArchivio::CancellazioneRifiutata + A_CAPO + A_CAPO + errore);
        dopoCancellazione();
    } else if (chiave == ChiaveFunzioni2::Su) {
        // sposta checks by itself for an empty list and for the ends.
        sposta(true);
    } else if (chiave == ChiaveFunzioni2::Giu) {
        sposta(false);
    }
}

// No is the default, so confirming without reading does not delete.
bool LogicaStrati::chiedi(const QString& testo)
{
    return MostraMessaggioTitolo(testo, CaptionFinestra + QStringLiteral(" - Lista dei materiali"),
                                 IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                                 RispostaMessaggio::No) == RispostaMessaggio::Si;
}

void LogicaStrati::nuovo()
{
    RecordSetArchivio& rs = *rs_;
    if (!rs.Aperto())
        return;
    if (rs.RecordCount() >= MaxStratiArchivio) {
        messaggioStato(TestiStrati::TroppiStrati);
        return;
    }
    // Raised before AddNew so that, if SalvaStrato runs meanwhile, it does not commit the boxes.
    impostaFlag(Porte.NuovoRecordInCorso, true);
    rs.AddNew();
    // AddNew may not have opened a row, and AzzeraStrato must not overwrite the current one.
    if (rs.NuovaInCorso()) {
        AzzeraStrato();
        if (!scrivi())
            rs.AnnullaNuova();
        rs.Requery();
        // Counting again also takes back the increment of AzzeraStrato if the row was refused.
        NumeroStrati = int16_t(rs.RecordCount());
        // The new layer has the highest position and so is the last row. When the record set
        // already stands there, no move takes place and no hook fires, so the card is filled
        // directly.
        if (rs.AbsolutePosition() != rs.RecordCount())
            rs.MoveLast();
        else
            Grid1_RowColChange();
    }
    impostaFlag(Porte.NuovoRecordInCorso, false);
}

} // namespace caldavia
