// The layers of an opaque structure type: the list, the sheet of the current
// layer, the hatch, the layer commands and the exchange of materials with the
// materials archive.
#include "archives/Archivio.h"
#include "archives/Retini.h"
#include "archives/RigheArchivio.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/Immagini.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/LogicaCatalogoStrutture.h"
#include "editor/LogicaProgetto.h"
#include "editor/TestiEditor.h"
#include "editor/PorteEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"


namespace caldavia {

namespace {

QString T3(int i) { return NomeCtrl("Text3", i); }

constexpr int16_t a = 1, o = 0;

// Ties the index of a Text3 box to the rule its number must pass. Boxes 1 and 2 hold text and box
// 3 changes its rule with the option, so none of the three has an entry in the table.
struct CampoStrato {
    int indice;
    RegolaNumero regola;
};

// The numeric fields of the layer sheet (field 3 by the option chosen); the
// increment is kept in percent and shown as a percentage.
const CampoStrato CampiStrato[] = {
    {0, {0, 2, "Spessore dello strato", o, "##0.000"}},
    {4, {-0.0001, 20000, "Densità del materiale", a, "######0.0"}},
    {5, {-0.0001, 10, "Capacità termica del materiale", a, "0.00"}},
    {6, {-1, 100, "Maggiorazione percentuale del materiale", a, "0.00%", false, VerificaIntervallo::Intervallo, true}},
    {7, {-1, 100000000, "Resistenza al vapore del materiale", a, "########0"}},
    {8, {-0.0001, 300, "Permeabilità in campo asciutto del materiale", a, "##0.000"}},
    {9, {-0.0001, 300, "Permeabilità in campo umido del materiale", a, "##0.000"}},
};

// Field 3: the conductance or the conductivity, by the option chosen.
RegolaNumero RegolaConduttanza(bool conduttanza)
{
    // Both quantities share limits and mask; only the name given to the rule differs, so the
    // option can change without changing which numbers are accepted.
    return {-0.0001, 500,
            conduttanza ? QStringLiteral("Conduttanza del materiale") : QStringLiteral("Conducibilità del materiale"),
            a, QStringLiteral("##0.000")};
}

// Gives the address of the member behind a numeric box, so that one loop can show the boxes and
// one call can commit them. The indices must match those of CampiStrato: callers dereference the
// result untested, and a table entry without a case here would give them a null pointer.
float* ValoreStrato(Strato& s, int indice)
{
    DatiMateriale& m = s.DatiMateriale;
    switch (indice) {
    case 0: return &s.spessore;
    case 4: return &m.densita;
    case 5: return &m.capacita_termica;
    case 6: return &m.maggiorazione;
    case 7: return &m.resistenza_vapore;
    case 8: return &m.permeabilita1;
    case 9: return &m.permeabilita2;
    default: return nullptr;
    }
}

// Returns null for boxes 1, 2 and 3. Text3_LostFocus tests for it, while mostra_strato asks just
// for indices that are in the table.
const CampoStrato* TrovaCampoStrato(int indice)
{
    for (const CampoStrato& c : CampiStrato)
        if (c.indice == indice)
            return &c;
    return nullptr;
}

// A freed layer slot.
Strato StratoVuoto(int16_t posizione)
{
    // Position 0 is passed for a slot being freed; a new layer gets its own number, which puts it
    // last in the sort.
    Strato s;
    s.posizione = posizione;
    s.DatiMateriale = DatiMaterialeVuoto();
    return s;
}

// One title for each of the grid's columns 0 to 10, in column order. formatta_griglia_strati
// writes the cells by fixed column number, so moving a title means moving its cell too.
const char* const TitoliStrati[] = {"Strato",         "Spessore [m]",          "Descrizione",
                                    "Conducibilità [W/m K]", "Conduttanza [W/m² K]", "Densità [kg/m³]",
                                    "Cap.term [kJ/kg K]",    "Coeff.res. al vapore", "Perm. 1 [kg/ms Pa]",
                                    "Perm. 2 [kg/ms Pa]",    "Maggior. m [%]"};

} // namespace

// Returns a pointer into the project's own array, so writing through it changes the project. It is
// null when no type is selected or the layer is outside 1 to numstrati_struttura_corrente. The
// pointer follows the slot and not the layer: after ordina_strati it may refer to a different
// layer, so fetch it again.
Strato* LogicaCatalogoStrutture::StratoCorrente()
{
    if (!SlotValido(StrutturaSelezionata, MaxStruttureTipo) || strato_corrente < 1
        || strato_corrente > numstrati_struttura_corrente)
        return nullptr;
    return &P().StruttureEdilizieTipo[size_t(StrutturaSelezionata)].Strati[size_t(strato_corrente)];
}

// Rebuilds the whole list from the project: sorts the layers, fills one row for each, then has the
// structure recalculated. It does not select a row, so commands that need a current layer call
// SelezionaRigaStrato afterwards.
void LogicaCatalogoStrutture::formatta_griglia_strati()
{
    CelleGriglia& g = *Griglia(QStringLiteral("GridMat1"));
    const int n = numstrati_struttura_corrente;
    // While the counter is above zero GridMat1_RowColChange returns at once. Without it, a change
    // of row caused by the rebuilding could alter strato_corrente and reload the sheet halfway
    // through.
    ++silenziaRighe_;
    g.Clear();
    g.setCols(11);
    g.setRows(n + 1);
    g.setColWidth(0, 700);
    g.setColWidth(1, 1200);
    g.setColWidth(2, 3000);
    for (int c = 3; c <= 10; ++c)
        g.setColWidth(c, 1800);
    for (int c = 0; c <= 10; ++c)
        g.setTextMatrix(0, c, QString::fromUtf8(TitoliStrati[c]));
    if (SlotValido(StrutturaSelezionata, MaxStruttureTipo)) {
        // Sorting comes before filling because row i shows slot i, and a click on row i makes slot
        // i the current layer.
        ordina_strati(StrutturaSelezionata);
        StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[size_t(StrutturaSelezionata)];
        // A zero is left blank in the conductivity and conductance columns, as a commit keeps just
        // one of the two. With conductance 5 and conductivity 0, column 3 is empty and column 4
        // shows 5.000.
        auto numero = [](float v, const char* maschera) {
            return v == 0 ? QString() : FormatNumero(v, QString::fromLatin1(maschera));
        };
        for (int i = 1; i <= n; ++i) {
            Strato& s = t.Strati[size_t(i)];
            DatiMateriale& m = s.DatiMateriale;
            const QString descrizione = m.descrizione.trimmed();
            // The trimmed text is also written back to the layer, with the same length of 100 used
            // when the box is committed.
            m.descrizione = TestoFisso(descrizione, 100);
            g.setTextMatrix(i, 0, QString::number(i));
            g.setTextMatrix(i, 1, FormatNumero(s.spessore, QStringLiteral("##0.000")));
            g.setTextMatrix(i, 2, descrizione);
            g.setTextMatrix(i, 3, numero(m.conducibilita, "##0.000"));
            g.setTextMatrix(i, 4, numero(m.conduttanza, "##0.000"));
            g.setTextMatrix(i, 5, FormatNumero(m.densita, QStringLiteral("######0.0")));
            g.setTextMatrix(i, 6, FormatNumero(m.capacita_termica, QStringLiteral("0.00")));
            g.setTextMatrix(i, 7, FormatNumero(m.resistenza_vapore, QStringLiteral("########0")));
            g.setTextMatrix(i, 8, FormatNumero(m.permeabilita1, QStringLiteral("##0.000")));
            g.setTextMatrix(i, 9, FormatNumero(m.permeabilita2, QStringLiteral("##0.000")));
            // The mask multiplies by 100, so the stored percentage is divided first: 5 becomes
            // 0.05 and is shown as 5.00%.
            g.setTextMatrix(i, 10, FormatNumero(double(m.maggiorazione) / 100, QStringLiteral("0.00%")));
        }
    }
    --silenziaRighe_;
    ricalcola_struttura();
}

// Bubble sort of the layers by posizione, moving whole layers with their material and hatch. The
// number of slots sorted is that of the current structure, whatever the argument, so struttura has
// to be the selected one.
void LogicaCatalogoStrutture::ordina_strati(int16_t struttura)
{
    if (!SlotValido(struttura, MaxStruttureTipo))
        return;
    auto& strati = P().StruttureEdilizieTipo[size_t(struttura)].Strati;
    const int n = numstrati_struttura_corrente;
    // Each pass carries the highest remaining position to slot k. Positions 2, 3, 1 become 2, 1, 3
    // in the first pass and 1, 2, 3 in the second; equal positions keep their order.
    for (int k = n; k >= 1; --k)
        for (int i = 1; i <= k - 1; ++i)
            if (strati[size_t(i)].posizione > 0 && strati[size_t(i)].posizione > strati[size_t(i + 1)].posizione)
                std::swap(strati[size_t(i)], strati[size_t(i + 1)]);
}

// Loads the current layer into the sheet and takes the copy that the undo command restores. With
// no current layer it leaves the sheet as it is.
void LogicaCatalogoStrutture::mostra_strato()
{
    Strato* s = StratoCorrente();
    if (!s)
        return;
    // Setting the option and the hatch below runs their click handlers. This flag tells them that
    // the change is not the user's, so box 3 is not put forward for commit and the project is not
    // marked as modified.
    mostrandoStrato_ = true;
    DatiMateriale& m = s->DatiMateriale;
    c_.ImpostaTesto(QStringLiteral("Label4m"),
                    QStringLiteral("Strato ") + FormatNumero(s->posizione, QStringLiteral("######0")));
    const QString descrizione = m.descrizione.trimmed();
    m.descrizione = TestoFisso(descrizione, 100);
    c_.ImpostaTesto(T3(2), descrizione);
    // Boxes 1, 2 and 3 are filled separately: the first two are text, and the third depends on
    // which quantity the layer holds.
    for (int i : {4, 8, 9, 5, 7, 6, 0}) {
        const CampoStrato* c = TrovaCampoStrato(i);
        c_.ImpostaTesto(T3(i), TestoNumero(*ValoreStrato(*s, i), c->regola));
    }
    c_.ImpostaValoreSilenzioso(QStringLiteral("Check1m"), s->calcola_massa_superficiale ? 1 : 0);
    const QString tipologia = m.tipologia.trimmed();
    m.tipologia = TestoFisso(tipologia, 25);
    c_.ImpostaTesto(T3(1), tipologia);
    // A conductivity above zero wins; otherwise the conductance is shown, even when it is zero
    // too. With conductivity 0 and conductance 5 the box reads 5.000 and Option1m becomes 1.
    const bool conducibilita = m.conducibilita > 0;
    c_.ImpostaTesto(T3(3), FormatNumero(conducibilita ? m.conducibilita : m.conduttanza, QStringLiteral("##0.000")));
    c_.ImpostaValore(QStringLiteral("Option1m"), conducibilita ? 0 : 1);
    // The box takes the layer's hatch first and the handler is then called directly. The handler
    // finds the two equal, leaves the layer alone and just loads the picture.
    c_.ImpostaValoreSilenzioso(QStringLiteral("Combo1m"), s->pattern);
    Combo1m_Click();
    // The copy is renewed each time the layer is shown, so undo goes back to the last showing:
    // once the fields have been stored and shown again, the earlier values are gone.
    copia_strato_corrente = *s;
    mostrandoStrato_ = false;
}

// The vertical bar in the caption separates the tabs. Funzioni2 calls this after adding or
// deleting layers, since the material sheet is offered only while there is at least one.
void LogicaCatalogoStrutture::aggiorna_schede_strati()
{
    if (numstrati_struttura_corrente > 0) {
        c_.ImpostaCaption(QStringLiteral("C1Tab2m"), QStringLiteral("Lista dei materiali|Scheda materiale"));
        c_.Mostra(QStringLiteral("Frame6m"), true);
    } else {
        c_.ImpostaCaption(QStringLiteral("C1Tab2m"), QStringLiteral("Lista dei materiali"));
        // Goes back to the list, because the second tab may have been open and has just been
        // removed.
        c_.ImpostaValore(QStringLiteral("C1Tab2m"), 0);
        c_.Mostra(QStringLiteral("Frame6m"), false);
    }
}

// Copies the chosen hatch into the layer and refreshes its picture. It runs on the user's choice
// and also from mostra_strato.
void LogicaCatalogoStrutture::Combo1m_Click()
{
    const int indice = c_.Valore(QStringLiteral("Combo1m"));
    Strato* s = StratoCorrente();
    // A negative index means that nothing is chosen, and leaves the hatch stored in the layer
    // untouched.
    if (s && indice >= 0 && s->pattern != indice) {
        s->pattern = int16_t(indice);
        // A hatch the user chose changes the project.
        if (!mostrandoStrato_)
            SegnaProgettoModificato(doc_);
    }
    // Starts from an empty picture, which is what remains for index 0, for an index above 20, or
    // for the custom hatch when there is no current layer.
    Image2m = QImage();
    // Index 1 is the layer's own picture, decoded from its bytes. Indices 2 to 20 come from the
    // hatch archive one number lower, so 2 loads picture 1 and 20 loads picture 19.
    if (s && indice == 1)
        Image2m = QImage::fromData(s->customPattern);
    else if (indice >= 2 && indice <= 20)
        Image2m = porte_.retini.Immagine(indice - 1);
    emit immagineCambiata(QStringLiteral("Image2m"));
    // The buttons that load and delete a picture are enabled only with the material sheet open and
    // the custom hatch chosen.
    const bool utente = c_.Valore(QStringLiteral("C1Tab2m")) == 1 && indice == 1;
    c_.Abilita(QStringLiteral("Toolbar2.image"), utente);
    c_.Abilita(QStringLiteral("Toolbar2.imagedel"), utente);
}

void LogicaCatalogoStrutture::Option1m_Click()
{
    // Choosing the other quantity changes what field 3 stores at its commit.
    if (!mostrandoStrato_)
        c_.TestoUtente(T3(3), c_.Testo(T3(3)));
}

// Prepares a box for editing: keeps its starting text in the application state and sets the
// clipboard buttons to suit it.
void LogicaCatalogoStrutture::Text3_GotFocus(int indice)
{
    if (indice == 3) {
        if (Strato* s = StratoCorrente()) {
            const DatiMateriale& m = s->DatiMateriale;
            // Read before the text is replaced and given back afterwards through TestoUtente. If
            // it were lost, a change of option made before entering the box would not be committed
            // on leaving it.
            const bool toccato = c_.Toccato(T3(3));
            // Shows the stored value of the quantity now chosen. If the layer holds conductivity
            // 0.8 and the user switches to conductance, the box shows 0.000, as that is what the
            // layer has for it.
            c_.ImpostaTesto(T3(3), FormatNumero(c_.Valore(QStringLiteral("Option1m")) == 1 ? m.conduttanza
                                                                                           : m.conducibilita,
                                                QStringLiteral("###,##0.000")));
            if (toccato)
                c_.TestoUtente(T3(3), c_.Testo(T3(3)));
        }
    }
    const QString testo = c_.Testo(T3(indice));
    stato_.TestoInizialeCampo = testo;
    comandi_.Pulsante(QStringLiteral("Cut")).ImpostaAbilitato(!testo.isEmpty());
    comandi_.Pulsante(QStringLiteral("Copy")).ImpostaAbilitato(!testo.isEmpty());
    comandi_.Pulsante(QStringLiteral("Paste")).ImpostaAbilitato(porte_.appunti.ContieneTesto());
}

void LogicaCatalogoStrutture::Text3_KeyPress(int indice, int16_t& KeyAscii)
{
    SegnaProgettoModificato(doc_);
    // KeyAscii is passed by reference so that the filter can change the key. Boxes 1 and 2 are
    // free text and skip it.
    if (indice == 0 || (indice >= 3 && indice <= 9))
        FiltraTastoDecimale(KeyAscii);
}

// Commits one box to the current layer and returns whether it was stored, with the text to show.
// It is called when a box loses the focus and, for all ten boxes in turn, by the store command of
// Funzioni2.
EsitoCommit LogicaCatalogoStrutture::Text3_LostFocus(int indice)
{
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    const QString nome = T3(indice);
    const QString testo = c_.Testo(nome);
    EsitoCommit esito{false, testo};
    Strato* s = StratoCorrente();
    const bool numero = indice == 0 || (indice >= 3 && indice <= 9);
    // Nothing is stored for a box that is untouched or disabled, or for a numeric box left blank:
    // the layer keeps its number. A blank text box is stored, which is how a description is
    // cleared.
    if (s && c_.Toccato(nome) && c_.Abilitato(nome) && !(numero && testo.trimmed().isEmpty())) {
        DatiMateriale& m = s->DatiMateriale;
        // A text field takes its text as typed.
        esito.memorizzato = !numero;
        if (indice == 1 || indice == 2) {
            (indice == 1 ? m.tipologia : m.descrizione) = TestoFisso(testo, indice == 1 ? 25 : 100);
        } else if (indice == 3) {
            const bool conduttanza = c_.Valore(QStringLiteral("Option1m")) == 1;
            // The chosen member itself is passed as the target. Typing 5 with conductance selected
            // over a conductivity of 0.8 leaves conductance 5 and conductivity 0.
            const EsitoNumero e = CommitNumero({barra_, stato_, finestre_}, testo, RegolaConduttanza(conduttanza),
                                               conduttanza ? m.conduttanza : m.conducibilita);
            // The quantity not chosen is cleared.
            if (e.memorizzato)
                (conduttanza ? m.conducibilita : m.conduttanza) = 0;
            esito = {e.memorizzato, e.testo};
        } else if (const CampoStrato* c = TrovaCampoStrato(indice)) {
            const EsitoNumero e = CommitNumero({barra_, stato_, finestre_}, testo, c->regola, *ValoreStrato(*s, indice));
            esito = {e.memorizzato, e.testo};
        }
        // The box takes the text returned by the commit, which for a number may differ from what
        // was typed.
        c_.ImpostaTesto(nome, esito.testo);
    }
    // The buttons are switched off on every exit from a box, stored or not; the next
    // Text3_GotFocus sets them again.
    for (const char* p : {"Cut", "Copy", "Paste"})
        comandi_.Pulsante(QString::fromLatin1(p)).ImpostaAbilitato(false);
    return esito;
}

void LogicaCatalogoStrutture::Image2m_MouseUp(int pulsante)
{
    // The picture menu is for the custom hatch alone. The callback is tested because it may not
    // have been set.
    if (pulsante == 2 && c_.Valore(QStringLiteral("Combo1m")) == 1 && porte_.servizi.MostraMenuPopup)
        porte_.servizi.MostraMenuPopup(QStringLiteral("mnuPopUpImage"));
}

void LogicaCatalogoStrutture::Check1m_MouseUp()
{
    if (Strato* s = StratoCorrente()) {
        // The check box goes straight into the layer, without a commit. Undo still reverses it,
        // since the copy holds the whole layer.
        s->calcola_massa_superficiale = c_.Valore(QStringLiteral("Check1m")) == 1;
        SegnaProgettoModificato(doc_);
    }
}

void LogicaCatalogoStrutture::GridMat1_MouseDown(const EventoMouseGriglia& evento)
{
    if (evento.pulsante != 2)
        return;
    // The row under the pointer becomes current before the menu opens, so the menu's commands act
    // on the layer clicked. A click on the titles or below the last layer keeps the present row.
    if (evento.riga >= 1 && evento.riga <= numstrati_struttura_corrente)
        Griglia(QStringLiteral("GridMat1"))->setRow(evento.riga);
    if (porte_.servizi.MostraMenuPopup)
        porte_.servizi.MostraMenuPopup(QStringLiteral("mnuStrato"));
}

// Makes the grid's row the current layer and shows it. It does not store the sheet first: the
// commands of Funzioni2 that move between layers do so before changing the row.
void LogicaCatalogoStrutture::GridMat1_RowColChange()
{
    if (silenziaRighe_ > 0)
        return;
    const int riga = Griglia(QStringLiteral("GridMat1"))->Row();
    if (riga < 1 || riga > numstrati_struttura_corrente)
        return;
    strato_corrente = int16_t(riga);
    mostra_strato();
}

// Makes a row current and shows its layer. For a different row it relies on setRow raising
// GridMat1_RowColChange, so it must be called after formatta_griglia_strati has released
// silenziaRighe_.
void LogicaCatalogoStrutture::SelezionaRigaStrato(int riga)
{
    CelleGriglia& g = *Griglia(QStringLiteral("GridMat1"));
    if (g.Row() == riga) {
        // The same row: no change of row, the layer is shown again all the same.
        strato_corrente = int16_t(riga);
        mostra_strato();
    } else
        g.setRow(riga);
}

// Runs the layer command named by the key; an unknown key or an unselected structure does nothing.
// Layers occupy slots 1 to n without gaps and their positions equal their slots, and each branch
// has to leave them so.
void LogicaCatalogoStrutture::Funzioni2(const QString& chiave)
{
    if (!ChiaveFunzioni2Nota(chiave))
        return;
    if (!SlotValido(StrutturaSelezionata, MaxStruttureTipo))
        return;
    StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[size_t(StrutturaSelezionata)];
    // A reference to the member, not a copy: changing n at once changes the limits used by
    // StratoCorrente, the sort and the grid.
    int16_t& n = numstrati_struttura_corrente;
    // Commits all ten boxes, then rebuilds the list and shows the layer again, which also renews
    // the undo copy.
    auto memorizza = [&] {
        if (n == 0)
            return;
        for (int i = 0; i <= 9; ++i)
            Text3_LostFocus(i);
        formatta_griglia_strati();
        SelezionaRigaStrato(strato_corrente);
    };
    if (chiave == ChiaveFunzioni2::Memorizza)
        memorizza();
    else if (chiave == ChiaveFunzioni2::Annulla) {
        if (n == 0 || !StratoCorrente())
            return;
        *StratoCorrente() = copia_strato_corrente;
        mostra_strato();
        formatta_griglia_strati();
        SelezionaRigaStrato(strato_corrente);
    } else if (chiave == ChiaveFunzioni2::Primo || chiave == ChiaveFunzioni2::Precedente || chiave == ChiaveFunzioni2::Successivo
               || chiave == ChiaveFunzioni2::Ultimo) {
        if (n == 0)
            return;
        // The sheet is stored before leaving the layer, even when it is already the first or the
        // last and only a message follows.
        memorizza();
        int nuovo = strato_corrente;
        if (chiave == ChiaveFunzioni2::Primo)
            nuovo = 1;
        else if (chiave == ChiaveFunzioni2::Ultimo)
            nuovo = n;
        else if (chiave == ChiaveFunzioni2::Precedente) {
            if (strato_corrente <= 1) {
                MostraMessaggioStato(barra_, stato_, QStringLiteral("Primo strato della struttura"));
                return;
            }
            nuovo = strato_corrente - 1;
        } else {
            if (strato_corrente >= n) {
                MostraMessaggioStato(barra_, stato_, QStringLiteral("Ultimo strato della struttura"));
                return;
            }
            nuovo = strato_corrente + 1;
        }
        strato_corrente = int16_t(nuovo);
        SelezionaRigaStrato(nuovo);
    } else if (chiave == ChiaveFunzioni2::Nuovo) {
        // A structure holds at most 12 layers; beyond that the command does nothing.
        if (n >= 12)
            return;
        // Must come before n and strato_corrente change, or the text still in the boxes would be
        // committed to the new layer.
        memorizza();
        ++n;
        strato_corrente = n;
        Strato s = StratoVuoto(n);
        s.DatiMateriale.in_uso = QStringLiteral("S");
        t.Strati[size_t(n)] = s;
        SegnaProgettoModificato(doc_);
        formatta_griglia_strati();
        SelezionaRigaStrato(n);
        aggiorna_schede_strati();
    } else if (chiave == ChiaveFunzioni2::Cancella) {
        if (n == 0)
            return;
        if (!DomandaEsclamazione(
                QStringLiteral("Attenzione! Lo strato numero %1 verrà cancellato.\r\n\r\nSi vuole procedere?")
                    .arg(strato_corrente)))
            return;
        // Closes the gap and renumbers. Deleting layer 2 of 4 moves slot 3 to 2 and slot 4 to 3,
        // with positions 2 and 3; slot 4 is then blanked and n becomes 3.
        for (int i = strato_corrente; i < n; ++i) {
            t.Strati[size_t(i)] = t.Strati[size_t(i + 1)];
            t.Strati[size_t(i)].posizione = int16_t(i);
        }
        t.Strati[size_t(n)] = StratoVuoto(0);
        --n;
        // When the last layer was deleted the one before it becomes current, or 0 if none is left;
        // in that case there is no row to select.
        if (strato_corrente > n)
            strato_corrente = n;
        formatta_griglia_strati();
        if (n > 0)
            SelezionaRigaStrato(strato_corrente);
        aggiorna_schede_strati();
        SegnaProgettoModificato(doc_);
    } else if (chiave == ChiaveFunzioni2::CancellaTutti) {
        if (n == 0)
            return;
        if (!DomandaEsclamazione(
                QStringLiteral("Attenzione! Tutti gli strati verranno cancellati.\r\n\r\nSi vuole procedere?")))
            return;
        // The slots are blanked before n is set to zero, since n is also the limit of the loop.
        for (int i = 1; i <= n; ++i)
            t.Strati[size_t(i)] = StratoVuoto(0);
        n = 0;
        strato_corrente = 0;
        formatta_griglia_strati();
        aggiorna_schede_strati();
        SegnaProgettoModificato(doc_);
    } else if (chiave == ChiaveFunzioni2::Su || chiave == ChiaveFunzioni2::Giu) {
        Strato* s = StratoCorrente();
        const bool su = chiave == ChiaveFunzioni2::Su;
        // Checked before storing, so a move past either end changes nothing at all.
        if (n < 2 || !s || (su && s->posizione < 2) || (!su && s->posizione >= n))
            return;
        memorizza();
        const int i = strato_corrente;
        const int altro = su ? i - 1 : i + 1;
        if (altro < 1 || altro > n)
            return;
        // Only the positions are exchanged here; the sort inside formatta_griglia_strati then
        // moves the layers. Moving layer 3 up gives it position 2 and its neighbour 3, the two
        // slots are swapped, and strato_corrente becomes 2 to follow the layer.
        t.Strati[size_t(i)].posizione += su ? -1 : 1;
        t.Strati[size_t(altro)].posizione += su ? 1 : -1;
        formatta_griglia_strati();
        SegnaProgettoModificato(doc_);
        strato_corrente = int16_t(altro);
        SelezionaRigaStrato(altro);
    } else if (chiave == ChiaveFunzioni2::Muro)
        PrelevaMaterialeArchivio();
}

// Copies a material into the current layer. With a list of NULL columns, as from the archive,
// those columns keep the layer's values; with a null pointer, as from the clipboard, every column
// counts as present.
void LogicaCatalogoStrutture::ApplicaMateriale(const MaterialeArchivio& materiale, const QStringList* nulle)
{
    Strato* s = StratoCorrente();
    if (!s)
        return;
    DatiMateriale& m = s->DatiMateriale;
    // The source's own numbers go into the layer; the sheet shows them.
    auto presente = [&](const char* colonna) {
        return !nulle || !nulle->contains(QString::fromUtf8(colonna), Qt::CaseInsensitive);
    };
    if (presente("descrizione"))
        m.descrizione = TestoFisso(materiale.descrizione.trimmed(), 100);
    if (presente("densità"))
        m.densita = materiale.densita;
    if (presente("permeabilità1"))
        m.permeabilita1 = materiale.permeabilita1;
    if (presente("permeabilità2"))
        m.permeabilita2 = materiale.permeabilita2;
    if (presente("capacità_termica"))
        m.capacita_termica = materiale.capacita_termica;
    if (presente("resistenza_vapore"))
        m.resistenza_vapore = materiale.resistenza_vapore;
    if (presente("maggiorazione"))
        m.maggiorazione = materiale.maggiorazione;
    // The hatch is taken from the archive only; a paste from the clipboard keeps the layer's own.
    if (nulle && presente("pattern"))
        s->pattern = materiale.pattern;
    if (presente("tipologia"))
        m.tipologia = TestoFisso(materiale.tipologia.trimmed(), 25);
    const bool conducibilita = presente("conducibilità"), conduttanza = presente("conduttanza");
    if (conducibilita || conduttanza) {
        // Keeps one quantity at a time. A conductivity above zero is stored and clears the
        // conductance; if it is zero or NULL, a conductance that is present replaces it. A zero
        // conductivity with a NULL conductance changes neither.
        if (conducibilita && materiale.conducibilita > 0) {
            m.conducibilita = materiale.conducibilita;
            m.conduttanza = 0;
        } else if (conduttanza || !nulle) {
            m.conduttanza = materiale.conduttanza;
            m.conducibilita = 0;
        }
    }
    // Showing the layer renews the undo copy, so undo does not bring the former material back.
    mostra_strato();
    formatta_griglia_strati();
    SegnaProgettoModificato(doc_);
}

void LogicaCatalogoStrutture::PrelevaMaterialeArchivio()
{
    if (numstrati_struttura_corrente == 0 || !StratoCorrente())
        return;
    const int32_t id = stato_.MaterialeSelezionato;
    // Zero stands for no material selected in the archive window.
    if (id == 0) {
        MessaggioAttenzione(
            QStringLiteral("La finestra 'Archivio materiali' è chiusa o in essa non è stato selezionato "
                           "alcun materiale.\r\n\r\nAprire l'archivio materiali dal menu archivi, "
                           "selezionare un materiale e ripetere l'operazione."));
        return;
    }
    if (!DomandaEsclamazione(
            QStringLiteral("Sostituire il materiale dello strato con quello selezionato nell'archivio materiali?")))
        return;
    // The layer stays as it was when the read fails.
    const bool aperto = ArchivioAperto();
    MaterialeArchivio m;
    QStringList nulle;
    const EsitoLettura letta = LeggiMateriale(id, m, &nulle);
    if (letta.esito == Lettura::Fallita) {
        MessaggioErrore(QStringLiteral("Attenzione! Errore nella lettura dell'archivio materiali.\n\n")
                        + (aperto ? letta.errore : QStringLiteral("Archivio non aperto")));
        return;
    }
    // The selected record is no longer there: the layer is kept and no message appears.
    if (letta.esito == Lettura::Assente)
        return;
    ApplicaMateriale(m, &nulle);
}

void LogicaCatalogoStrutture::IncollaMateriale()
{
    if (numstrati_struttura_corrente == 0 || !StratoCorrente())
        return;
    if (!DomandaEsclamazione(QStringLiteral("Sostituire il materiale dello strato con quello presente negli appunti?")))
        return;
    // The null pointer means that no column is missing, so zeros and empty texts from the
    // clipboard also overwrite the layer.
    ApplicaMateriale(stato_.AppuntiMateriale, nullptr);
}

void LogicaCatalogoStrutture::InserisciMaterialeArchivio()
{
    const Strato* s = StratoCorrente();
    if (numstrati_struttura_corrente == 0 || !s)
        return;
    if (MostraMessaggio(QStringLiteral("Inserire in archivio un nuovo record contenente il materiale selezionato?"),
                        IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, RispostaMessaggio::No)
        != RispostaMessaggio::Si)
        return;
    // Takes the values stored in the layer, not text still uncommitted in the boxes. The hatch is
    // not copied, so the record keeps the default of MaterialeArchivio.
    const DatiMateriale& d = s->DatiMateriale;
    MaterialeArchivio m;
    m.tipologia = d.tipologia;
    m.descrizione = d.descrizione;
    m.densita = d.densita;
    m.permeabilita1 = d.permeabilita1;
    m.permeabilita2 = d.permeabilita2;
    m.conducibilita = d.conducibilita;
    m.capacita_termica = d.capacita_termica;
    m.resistenza_vapore = d.resistenza_vapore;
    m.maggiorazione = d.maggiorazione;
    m.conduttanza = d.conduttanza;
    const bool aperto = ArchivioAperto();
    QString errore;
    const bool fatto = InserisciMateriale(m, &errore);
    if (!fatto) {
        MessaggioErrore(QStringLiteral("Attenzione! Il materiale non è stato inserito in archivio.\n\n")
                        + (aperto ? errore : QStringLiteral("Archivio non aperto")));
        return;
    }
    MostraMessaggioStato(barra_, stato_, QStringLiteral("Materiale inserito in archivio"));
}

} // namespace caldavia
