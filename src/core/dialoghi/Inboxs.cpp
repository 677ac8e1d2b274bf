/*
 * Builds the general input boxes and the pick list, runs two of them for their openers and copies
 * the side results into the shared state. Constructors create the controls under fixed names, and
 * the handlers look them up again by those names, so a renamed control must change in both. A
 * handler ends its box with Chiudi, whose text becomes the answer that the opener gets from
 * EseguiDialogo.
 */
#include "core/dialoghi/Inboxs.h"

#include "core/InputNumerico.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

// The pictures of the box, by their index, as theme icons.
QString iconaInboxs(int immagine)
{
    // An index without a picture of its own, such as 5, gets the information icon.
    switch (immagine) {
    case 0: return QStringLiteral("icona:edit-find");
    case 1: return QStringLiteral("icona:measure");
    case 2: return QStringLiteral("icona:temperature-normal");
    case 3: return QStringLiteral("icona:go-home");
    case 4: return QStringLiteral("icona:fire");
    case 6: return QStringLiteral("icona:view-calendar");
    case 7: return QStringLiteral("icona:chronometer");
    case 8: return QStringLiteral("icona:object-flip-horizontal");
    case 9: return QStringLiteral("icona:accessories-calculator");
    case 16: return QStringLiteral("icona:draw-polyline");
    case 18: return QStringLiteral("icona:temperature-normal");
    case 19: return QStringLiteral("icona:weather-clear");
    case 20: return QStringLiteral("icona:globe");
    case 21: return QStringLiteral("icona:flame");
    default: return QStringLiteral("icona:dialog-information");
    }
}

} // namespace

DialogoInboxs::DialogoInboxs(const QString& inizio, const QString& prompt, int immagine)
    : Dialogo(QStringLiteral("inboxs"), TitoloProgramma), immagine_(immagine)
{
    Immagine(QStringLiteral("Image1"), iconaInboxs(immagine));
    auto& l = Etichetta(QStringLiteral("Label1"), prompt, QString(), true);
    l.multiriga = true;
    l.larghezza = 4800;
    auto& t = Casella(QStringLiteral("Text1"), QString(), false, FiltroTasti::Decimale, 15);
    t.campate = 2;
    t.destra = false;
    t.testo = inizio;
    // Created hidden, to be revealed by ModoRicerca; its visibility is also how Tasto recognises
    // search mode.
    Spunta(QStringLiteral("Check1"), QStringLiteral("Corrispondenza esatta")).visibile = false;
    PulsantiOkAnnulla();
    Pulsante(QStringLiteral("Command1(2)"), QStringLiteral("Calcola..."), BarraPulsanti, true).visibile = false;
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

void DialogoInboxs::ModoRicerca(int16_t esatta)
{
    auto& c = (*this)[QStringLiteral("Check1")];
    c.visibile = true;
    c.indice = esatta ? 1 : 0;
    (*this)[QStringLiteral("Text1")].lunghezza = 0;
    (*this)[QStringLiteral("Text1")].filtro = FiltroTasti::Nessuno;
}

void DialogoInboxs::MostraCalcola(const ContestoNumeri& numeri, const DatiInfisso& dati)
{
    // Besides serving the calculator, a filled numeri_ tells suClic that "Calcola..." may run.
    numeri_.emplace(numeri);
    Infisso = dati;
    (*this)[QStringLiteral("Command1(2)")].visibile = true;
}

void DialogoInboxs::Tasto(const QString& nome, int16_t& tasto)
{
    // In search mode every key passes, because the box then holds free text.
    if (nome != QLatin1String("Text1") || (*this)[QStringLiteral("Check1")].visibile)
        return;
    // Dates need the slash, so it is let through before the number filter sees it.
    if (immagine_ == ImmagineData && tasto == '/')
        return;
    if (AmmettiNegativi)
        FiltraTastoConSegno(tasto);
    else
        FiltraTastoDecimale(tasto);
}

void DialogoInboxs::suModifica(const QString&)
{
    (*this)[QStringLiteral("Command1(0)")].abilitato = !(*this)[QStringLiteral("Text1")].testo.trimmed().isEmpty();
}

void DialogoInboxs::suFuoco(const QString& nome)
{
    // The constructor leaves Ok disabled even with a start text; the focus reaching the field
    // enables it, so a proposed "12" can be confirmed without typing.
    if (nome == QLatin1String("Text1"))
        suModifica(nome);
}

void DialogoInboxs::suClic(const QString& nome)
{
    if ((*this)[nome].tipo != TipoControllo::Pulsante)
        return;
    // Read before the branches, so the choice is also kept when the box is cancelled.
    CorrispondenzaEsatta = (*this)[QStringLiteral("Check1")].indice == 1 ? 1 : 0;
    if (Ok(nome)) {
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    } else if (immagine_ == ImmagineSquadra && numeri_) {
        // The calculator starts from the current values and, once confirmed, leaves its own in
        // Infisso, so opening it again resumes from there. When they give no result, the field
        // keeps its text.
        DialogoInfisso calcolo(*numeri_, Infisso);
        if (EseguiDialogo(calcolo) == QLatin1String("ok")) {
            Infisso = calcolo.Dati;
            if (const auto v = ValoreInfisso(Infisso)) {
                (*this)[QStringLiteral("Text1")].testo = FormatNumero(*v, QStringLiteral("##########0.0##"));
                // The text was set by code, so the state of Ok is brought up to date by hand.
                suModifica(QStringLiteral("Text1"));
            }
        }
    }
}

QString MostraInboxs(StatoApplicazione& stato, const QString& prompt, int immagine, const QString& testo)
{
    DialogoInboxs box(testo, prompt, immagine);
    const QString risposta = EseguiDialogo(box);
    // Stored whatever the answer, so a cancelled box updates the choice too.
    stato.CorrispondenzaEsatta = box.CorrispondenzaEsatta;
    return risposta;
}

DialogoInboxtext::DialogoInboxtext(const QString& inizio, const QString& prompt)
    : Dialogo(QStringLiteral("inboxtext"), TitoloProgramma)
{
    Etichetta(QStringLiteral("Label1"), prompt).multiriga = true;
    auto& t = Casella(QStringLiteral("Text1"), QString(), false, FiltroTasti::Nessuno, 0);
    t.multiriga = true;
    t.destra = false;
    t.testo = inizio;
    t.larghezza = 6000;
    PulsantiOkAnnulla();
}

void DialogoInboxtext::suClic(const QString& nome)
{
    // An empty note is a valid answer here, so cancelling returns a marker text instead of the ""
    // used by "inboxs".
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, TestoAnnullato);
}

void DialogoInboxtext::suChiusura()
{
    // Closing the window counts as cancelling, so the opener has a single marker to test.
    Chiudi(EsitoDialogo::Chiusura, TestoAnnullato);
}

DialogoRicerca::DialogoRicerca(const QString& caption, const RigheRicerca& righe, int iniziale)
    : Dialogo(QStringLiteral("ricerca"), caption.isEmpty() ? QStringLiteral("Ricerca") : caption),
      righe_(int(righe.size()))
{
    Controllo g;
    g.nome = QStringLiteral("VSFlexGrid1");
    g.tipo = TipoControllo::Griglia;
    g.larghezzeColonne = {500, 6000};
    for (const auto& [codice, descrizione] : righe)
        g.celle.push_back({codice, descrizione});
    // The highlight starts on the current value; without one nothing is
    // highlighted until a key or a click.
    g.indice = iniziale >= 0 && iniziale < righe_ ? iniziale : -1;
    // The grid is moved into the dialog, so its cells and start row are set before this. evidenzia
    // finds the grid by name and enables Ok, so it must come after both this and the line that
    // disables Ok.
    Aggiungi(std::move(g));
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
    // The current value counts as chosen until another row is.
    if (iniziale >= 0 && iniziale < righe_)
        evidenzia(iniziale);
}

void DialogoRicerca::evidenzia(int riga)
{
    // The row must be within the grid, as no check is made here; the callers do it.
    IndiceRicerca = riga;
    const QString codice = (*this)[QStringLiteral("VSFlexGrid1")].celle[size_t(riga)][0].trimmed();
    // Drops the first character of the code and reads the rest: "S12" gives "12", then 12.
    NumeroCodiceRicerca = int16_t(valore_numerico(codice.mid(1)));
    (*this)[QStringLiteral("Command1(0)")].abilitato = true;
}

// The highlight moved (a key, a click): Ok takes the row it is on.
void DialogoRicerca::suRigaCorrente(const QString&, int riga)
{
    // A row outside the list, such as -1 for none, leaves the earlier choice in force.
    if (riga < 0 || riga >= righe_)
        return;
    evidenzia(riga);
    Cliccato = true;
}

void DialogoRicerca::suRigaGriglia(const QString&, int riga, bool doppio)
{
    if (riga < 0 || riga >= righe_)
        return;
    if (doppio) {
        // A double click is choice and Ok in one, so the index is counted from 1 at once: row 0
        // gives 1.
        IndiceRicerca = riga + 1;
        Chiudi(EsitoDialogo::Ok, QStringLiteral("OK"));
        return;
    }
    evidenzia(riga);
    (*this)[QStringLiteral("VSFlexGrid1")].indice = riga;
    Cliccato = true;
}

void DialogoRicerca::suClic(const QString& nome)
{
    if (Ok(nome)) {
        // Goes from counting from 0 to counting from 1, so row 3 is returned as 4. Ok is enabled
        // only once a row is highlighted; from -1 this would give 0, the value that means
        // cancelled.
        ++IndiceRicerca;
        Chiudi(EsitoDialogo::Ok, QStringLiteral("OK"));
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

int MostraRicerca(StatoApplicazione& stato, const QString& caption, const RigheRicerca& righe)
{
    // The state counts rows from 1 and the dialog from 0: 3 opens at row 2, and 0 becomes -1, no
    // row.
    DialogoRicerca lista(caption, righe, stato.RigaRicerca - 1);
    const bool scelto = !EseguiDialogo(lista).isEmpty();
    // The number is passed on only if the user moved or clicked, even when the list was then
    // cancelled; the row preselected at opening does not overwrite the state.
    if (lista.Cliccato)
        stato.NumeroCodiceRicerca = lista.NumeroCodiceRicerca;
    // After a cancel IndiceRicerca may still hold a highlighted row counted from 0, so it is not
    // returned.
    return scelto ? lista.IndiceRicerca : 0;
}

} // namespace caldavia
