// The distribution network editor: the pipe commands of ToolbarTubi, the
// sheet of the current pipe with its lists and boxes, the commit of the pipe
// boxes TextTubo(0..7) and of the zone emitter boxes TextTubo(9..13), and the
// pipe calculator button.
#include "editor/Rete.h"

#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/InputNumerico.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ApriDialoghi.h"
#include "editor/LogicaProgetto.h"
#include "editor/LogicaRete.h"
#include "editor/TestiEditor.h"
#include "platform/TestoNumeri.h"

#include <algorithm>

namespace caldavia {

namespace {

QString TT(int i) { return NomeCtrl("TextTubo", i); }

// Which keys TextTubo_KeyPress filters: Nessuno leaves the key as typed, the others pass it to the
// decimal or the signed filter.
enum class FiltroTubo { Nessuno, Decimale, ConSegno };

// A box of the TextTubo array: a field of the current pipe or of the zone
// chosen in Combo9, its range check and the masks it is shown with.
struct CampoTubo {
    int indice;
    RegolaNumero regola;   // its mask after the commit
    const char* scheda;    // when the sheet shows the pipe ("" not shown by it)
    FiltroTubo filtro;
    // Exactly one of tubo and zona is set in each row. TextTubo_LostFocus tests tubo first and
    // then uses zona without a test, so a row with neither would dereference a null member
    // pointer.
    float Tubazione::*tubo;
    float ZonaTermica::*zona;
};

using F = FiltroTubo;
using T = Tubazione;
using Z = ZonaTermica;

// Rows 0 to 7 belong to the pipe and 9 to 13 to the zone; there is no row 8. The pipe rows carry
// two masks, for instance "######0.0" on the sheet and "##0.0" after a commit for box 2, so a
// change of decimals has to be made in both.
const CampoTubo CampiTubo[] = {
    {0, {0, 1000, "Lunghezza della tubazione", 1, "###,###,##0.0", false, VerificaIntervallo::Singolo},
     "###,###,##0.0", F::Decimale, &T::lunghezza, nullptr},
    {1, {-0.0001, 20, "Trasmmittanza lineica della tubazione", 1, "##0.000"}, "######0.000", F::Decimale,
     &T::trasmittanza_lineica, nullptr},
    {2, {-5, 200, "Temperatura di mandata di progetto", 1, "##0.0"}, "######0.0", F::ConSegno,
     &T::temp_fluido_temperatura_mandata, nullptr},
    {3, {-5, 200, "Temperatura di ritorno di progetto", 1, "##0.0"}, "######0.0", F::ConSegno,
     &T::temp_fluido_temperatura_ritorno, nullptr},
    {4, {-5, 200, "Temperatura di set point", 1, "##0.0"}, "######0.0", F::ConSegno,
     &T::temp_fluido_temperatura_setpoint, nullptr},
    {5, {-0.0001, 200, "Esponente della curva caratteristica", 0, "##0.0000"}, "######0.0000", F::ConSegno,
     &T::temp_fluido_esponente_curva_caratteristica, nullptr},
    {6, {-0.0001, 20000, "Potenza nominale", 1, "###,###,##0.00"}, "###,###,##0.00", F::Decimale,
     &T::temp_fluido_potenza_nominale_terminali, nullptr},
    {7, {-0.01, 200, "Costante caratteristica", 1, "##0.0000"}, "######0.0000", F::Decimale, &T::temp_fluido_costante_B,
     nullptr},
    {9, {-0.0001, 1000000, "Potenza nominale", 1, "##0.0"}, "", F::Nessuno, nullptr,
     &Z::potenza_termica_progetto_terminali},
    {10, {-0.0001, 200, "Esponente della curva caratteristica", 0, "##0.0000"}, "", F::Nessuno, nullptr,
     &Z::esponente_curva_caratteristica},
    {11, {-5, 200, "Temperatura di set point", 1, "##0.0"}, "", F::Nessuno, nullptr, &Z::temperatura_set_point},
    {12, {-5, 200, "Temperatura di mandata", 1, "##0.0"}, "", F::Nessuno, nullptr, &Z::temp_mandata},
    {13, {-5, 200, "Temperatura di ritorno", 1, "##0.0"}, "", F::Nessuno, nullptr, &Z::temp_ritorno},
};

// Searches by the indice field, not by position in the table, because the gap at 8 puts box 9 in
// position 8. An index without a row gives nullptr, which the callers take as nothing to do.
const CampoTubo* TrovaCampoTubo(int indice)
{
    for (const CampoTubo& c : CampiTubo)
        if (c.indice == indice)
            return &c;
    return nullptr;
}

// The lists of the sheet store what the user chose into the pipe on show and
// change the project; the sheet's own showing of a pipe sets them silently.
void SceltaTubazione(DocumentoProgetto& doc, Tubazione* t, bool utente, int16_t Tubazione::*campo, int indice)
{
    if (!t || !utente)
        return;
    // The old value is not compared, so choosing the same line again also marks the project as
    // modified.
    t->*campo = int16_t(indice);
    SegnaProgettoModificato(doc);
}

} // namespace

// The lines are packed, so a list position is not a zone number: with zones 1 and 3 in use the
// lines are at positions 0 and 1 and slot receives {1, 3}. A caller that needs the zone behind a
// line must pass slot; it is cleared first and grows in step with the lines.
QStringList RigheZoneInUso(const ModelloProgetto& modello, std::vector<int16_t>* slot)
{
    QStringList righe;
    if (slot)
        slot->clear();
    for (int n = 1; n <= MaxZone; ++n) {
        const ZonaTermica& z = modello.ZoneTermiche[size_t(n)];
        if (!InUso(z.in_uso))
            continue;
        righe << QString::number(n) + QStringLiteral(" - Temp.: ")
                     + FormatNumero(z.temperatura_interna, QStringLiteral("##0.0"))
                     + QStringLiteral(" [°C] - Volume: ") + FormatNumero(z.volume, QStringLiteral("###,###,##0.00"))
                     + QStringLiteral(" [m³]");
        if (slot)
            slot->push_back(int16_t(n));
    }
    return righe;
}

// Clears the values but not in_uso, which the caller sets. The regulation type becomes -1 rather
// than 0, because 0 would select the first line of its list while -1 shows none.
void AzzeraTubazione(Tubazione& t)
{
    t.lunghezza = t.trasmittanza_lineica = 0;
    t.temp_ambiente_tipo = t.locale_non_riscaldato_tipo = t.temp_fluido_tipo = 0;
    t.temp_fluido_temperatura_mandata = t.temp_fluido_temperatura_ritorno = 0;
    t.temp_fluido_temperatura_setpoint = t.temp_fluido_esponente_curva_caratteristica = 0;
    t.temp_fluido_potenza_nominale_terminali = t.temp_fluido_costante_B = 0;
    t.temp_fluido_differenza_temperatura_progetto = 0;
    t.temp_fluido_tipo_regolazione = -1;
}

// The stored count is forced into the array's range: -3 gives 0 and anything above MaxTubazioni
// gives MaxTubazioni. The other methods rely on this when they index elementi_rete from 1 to the
// result.
int NumeroTubazioniInUso(const ModelloProgetto& modello)
{
    return std::clamp(int(modello.DatiGenerali.numero_tubazioni), 0, MaxTubazioni);
}

// ------------------------------------------------------------ handlers

void LogicaRete::RegistraGestoriRete()
{
    c_.RegistraGestore(QStringLiteral("Combo11"), [this] { Combo11_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo12"), [this] { Combo12_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo13"), [this] { Combo13_Click(); });
    c_.RegistraGestore(QStringLiteral("Combo14"), [this] { Combo14_Click(); });
    // With this page as context object, Qt drops the connection when the page is destroyed.
    connect(Griglia(QStringLiteral("GridRete")), &CelleGriglia::rigaCambiata, this,
            [this] { GridRete_RowColChange(); });
    // Another project has no pipe on show until its list is filled.
    connect(&doc_.Avvisi(), &AvvisiProgetto::sostituito, this, [this] { tubazione_corrente = 0; });
}

// Pipes are numbered from 1, and 0 means none on show. With three pipes in use, 1 to 3 give a
// pointer and 0 or 4 give nullptr. The pointer leads to a slot of the project's array, so after a
// delete has shifted the pipes it may name a different one.
Tubazione* LogicaRete::TubazioneCorrente()
{
    if (tubazione_corrente < 1 || tubazione_corrente > NumeroTubazioniInUso(P()))
        return nullptr;
    return &P().elementi_rete[size_t(tubazione_corrente)];
}

void LogicaRete::Combo11_Click()
{
    const int i = c_.Valore(QStringLiteral("Combo11"));
    // Only a user's choice is stored, but the enabling below runs for every call, so Combo12 and
    // its label follow position 2 of this list in either case.
    SceltaTubazione(doc_, TubazioneCorrente(), Utente(), &Tubazione::temp_ambiente_tipo, i);
    c_.Abilita(QStringLiteral("Combo12"), i == 2);
    c_.Abilita(NomeCtrl("Label1", 90), i == 2);
}

void LogicaRete::Combo12_Click()
{
    SceltaTubazione(doc_, TubazioneCorrente(), Utente(), &Tubazione::locale_non_riscaldato_tipo,
                    c_.Valore(QStringLiteral("Combo12")));
}

void LogicaRete::Combo13_Click()
{
    const int i = c_.Valore(QStringLiteral("Combo13"));
    SceltaTubazione(doc_, TubazioneCorrente(), Utente(), &Tubazione::temp_fluido_tipo, i);
    // Position 5 is the one that opens the emitter boxes; mostra_tubazione applies the same test
    // when it shows a pipe.
    if (i == 5)
        abilita_terminali_erogazione();
    else
        disabilita_terminali_erogazione();
}

void LogicaRete::Combo14_Click()
{
    const int i = c_.Valore(QStringLiteral("Combo14"));
    SceltaTubazione(doc_, TubazioneCorrente(), Utente(), &Tubazione::temp_fluido_tipo_regolazione, i);
    c_.Abilita(NomeCtrl("Label1", 93), i == 1);
    c_.Abilita(TT(4), i == 1);
}

void LogicaRete::GridRete_RowColChange()
{
    // Row 0 and rows beyond the pipes in use are ignored, and the pipe already on show stays.
    const int riga = Griglia(QStringLiteral("GridRete"))->Row();
    if (riga < 1 || riga > NumeroTubazioniInUso(P()))
        return;
    tubazione_corrente = int16_t(riga);
    mostra_tubazione();
}

// ------------------------------------------------------------ the sheet

void LogicaRete::mostra_tubazione()
{
    // The lists are set silently, so their handlers cannot be relied on for the enabling they do;
    // that is why it is repeated below. A new dependency between controls has to go both here and
    // in the handler.
    Tubazione* t = TubazioneCorrente();
    if (!t)
        return;
    // A stored position the list does not hold shows no line.
    auto scegli = [this](const char* lista, int posizione) {
        const QString nome = QString::fromLatin1(lista);
        // With four lines in the list, a stored 3 selects the last one and a stored 4 becomes -1.
        // Only the display changes; the pipe keeps its stored value.
        c_.ImpostaValoreSilenzioso(nome, posizione >= 0 && posizione < c_.ContaVoci(nome) ? posizione : -1);
    };
    c_.ImpostaTesto(QStringLiteral("LabelTubo"),
                    QStringLiteral("Tubazione ")
                        + FormatNumero(Griglia(QStringLiteral("GridRete"))->Row(), QStringLiteral("######0")));
    scegli("Combo11", t->temp_ambiente_tipo);
    scegli("Combo12", t->locale_non_riscaldato_tipo);
    scegli("Combo13", t->temp_fluido_tipo);
    // The list is filled before its position is chosen, because scegli checks the position against
    // the number of lines present.
    c_.ImpostaVoci(QStringLiteral("Combo14"), RigheZoneInUso(P()));
    scegli("Combo14", t->temp_fluido_tipo_regolazione);
    const bool setPoint = t->temp_fluido_tipo_regolazione == 1;
    c_.Abilita(NomeCtrl("Label1", 93), setPoint);
    c_.Abilita(TT(4), setPoint);
    // The zone rows are skipped: they have no pipe field and an empty sheet mask.
    for (const CampoTubo& c : CampiTubo)
        if (c.tubo)
            c_.ImpostaTesto(TT(c.indice), FormatNumero(t->*c.tubo, QString::fromLatin1(c.scheda)));
    const bool nonRiscaldato = t->temp_ambiente_tipo == 2;
    c_.Abilita(QStringLiteral("Combo12"), nonRiscaldato);
    c_.Abilita(NomeCtrl("Label1", 90), nonRiscaldato);
    // The whole pipe is copied, so "cancel" also brings back fields that have no box on the sheet.
    copia_tubazione_corrente = *t;
    // Tests the list and not the pipe, since scegli may have turned a stored position that the
    // list lacks into -1.
    if (c_.Valore(QStringLiteral("Combo13")) == 5)
        abilita_terminali_erogazione();
    else
        disabilita_terminali_erogazione();
}

void LogicaRete::TextTubo_KeyPress(int indice, int16_t& KeyAscii)
{
    const CampoTubo* c = TrovaCampoTubo(indice);
    if (!c)
        return;
    // The project is marked at the key press, without waiting for the commit. KeyAscii is a
    // reference, so a filter can alter the key for the caller.
    SegnaProgettoModificato(doc_);
    if (c->filtro == FiltroTubo::Decimale)
        FiltraTastoDecimale(KeyAscii);
    else if (c->filtro == FiltroTubo::ConSegno)
        FiltraTastoConSegno(KeyAscii);
}

// Commits one box into its model field. Each early return hands back the text as typed with
// memorizzato false, so the caller can tell that nothing was stored.
EsitoCommit LogicaRete::TextTubo_LostFocus(int indice)
{
    const QString nome = TT(indice);
    const QString testo = c_.Testo(nome);
    EsitoCommit esito{false, testo};
    const CampoTubo* c = TrovaCampoTubo(indice);
    if (!c)
        return esito;
    // Cleared before the checks below, so the texts kept for the field are dropped even when
    // nothing gets stored.
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    // The field the box stands for: of the pipe on show, or of the zone
    // chosen in the generator's zone list; with neither nothing is written.
    float* campo = nullptr;
    // The pipe boxes follow tubazione_corrente, while the zone boxes follow Combo9 and can
    // therefore commit with no pipe on show. A zone slot that is not in use is left alone.
    if (c->tubo) {
        if (Tubazione* t = TubazioneCorrente())
            campo = &(t->*c->tubo);
    } else if (const int16_t zona = logica_.Impianto().ZonaCombo9(); zona > 0) {
        ZonaTermica& z = P().ZoneTermiche[size_t(zona)];
        if (InUso(z.in_uso))
            campo = &(z.*c->zona);
    }
    // What the user did not touch, a disabled box and an emptied one store
    // nothing, as in the other boxes of the window.
    if (!campo || !c_.Toccato(nome) || !c_.Abilitato(nome) || testo.trimmed().isEmpty())
        return esito;
    // CommitNumero receives the model field by reference together with the row's range and mask.
    // The box is then rewritten with the text it returns, whether or not a value was stored.
    const EsitoNumero e = CommitNumero({barra_, stato_, finestre_}, testo, c->regola, *campo);
    esito.memorizzato = e.memorizzato;
    esito.testo = e.testo;
    c_.ImpostaTesto(nome, esito.testo);
    return esito;
}

void LogicaRete::CommandRete_Click(int indice)
{
    // Only button 0 opens the calculator, and only for a pipe in use. A missing result or an empty
    // one leaves TextTubo(1) as it is.
    if (indice != 0 || !TubazioneCorrente())
        return;
    // The calculator keeps its inputs in the pipe; its value waits in the
    // box for the box's commit.
    if (const std::optional<QString> r = ApriTubazioni(dialoghi_, tubazione_corrente); r && !r->isEmpty())
        c_.TestoUtente(TT(1), *r);
}

// ---------------------------------------------------------- the commands

void LogicaRete::FunzioniTubi(const QString& chiave)
{
    // The count, the current pipe and its validity are read once, before any branch changes them.
    // The lambdas below capture them by reference and rely on these starting values.
    Progetto& p = P();
    const int n = NumeroTubazioniInUso(p);
    CelleGriglia& lista = *Griglia(QStringLiteral("GridRete"));
    const int16_t corrente = tubazione_corrente;
    const bool inUso = TubazioneCorrente() != nullptr;

    auto salva = [&] {
        if (!inUso)
            return;
        // Commits the pipe boxes only, not the zone ones. TextTubo_LostFocus skips untouched
        // boxes, so running through all eight is harmless, and its outcome is not examined: a box
        // that stores nothing does not stop the command.
        for (int i = 0; i <= 7; ++i)
            TextTubo_LostFocus(i);
        formatta_griglia_rete();
        // Pipe and row are put back from the saved number, so the selection does not depend on
        // what the rebuilding of the grid did to it.
        tubazione_corrente = corrente;
        lista.setRow(corrente);
    };
    auto vaiA = [&](int k) {
        // The row is set before the sheet is shown because mostra_tubazione takes the number in
        // its title from the grid's row.
        tubazione_corrente = int16_t(k);
        lista.setRow(k);
        mostra_tubazione();
    };

    if (chiave == QLatin1String("cancel")) {
        if (!inUso)
            return;
        // Undoes commits already made since the sheet was shown: if a length of 12 was on show and
        // 15 was committed, 12 returns to the model. Showing the pipe again also replaces text
        // still waiting in the boxes.
        p.elementi_rete[size_t(corrente)] = copia_tubazione_corrente;
        mostra_tubazione();
        formatta_griglia_rete();
        tubazione_corrente = corrente;
        lista.setRow(corrente);
    } else if (chiave == QLatin1String("save")) {
        salva();
    } else if (chiave == QLatin1String("first") || chiave == QLatin1String("last")) {
        if (n == 0)
            return;
        // Saving comes before the move, since the commits write to the pipe that
        // tubazione_corrente names; after vaiA the typed values would land in the other pipe.
        salva();
        vaiA(chiave == QLatin1String("first") ? 1 : n);
    } else if (chiave == QLatin1String("prev") || chiave == QLatin1String("next")) {
        if (n == 0)
            return;
        salva();
        const bool avanti = chiave == QLatin1String("next");
        // At either end the pipe has already been saved; only the move is refused. With five
        // pipes, "next" on pipe 5 saves it, shows the message and stays there.
        if (inUso && corrente == (avanti ? n : 1)) {
            MostraMessaggioStato(barra_, stato_, avanti ? QStringLiteral("Ultimo tubazione della rete")
                                        : QStringLiteral("Primo tubazione della rete"));
            return;
        }
        // Without a pipe on show the list starts from its first one.
        vaiA(inUso ? corrente + (avanti ? 1 : -1) : 1);
    } else if (chiave == QLatin1String("new")) {
        // A full array makes "new" do nothing, not even save the current pipe.
        if (n >= MaxTubazioni)
            return;
        salva();
        const int nuova = n + 1;
        // The count grows before the new pipe is shown, because TubazioneCorrente refuses a number
        // above it: with three pipes, number 4 gives nullptr until the count is 4.
        p.DatiGenerali.numero_tubazioni = int16_t(nuova);
        Tubazione& t = p.elementi_rete[size_t(nuova)];
        // Only these two fields are set. The others keep what the slot holds, which after a delete
        // means the zeros of AzzeraTubazione and the old calculator inputs.
        t.in_uso = QStringLiteral("S");
        t.temp_fluido_tipo_regolazione = -1;
        tubazione_corrente = int16_t(nuova);
        SegnaProgettoModificato(doc_);
        formatta_griglia_rete();
        mostra_tubazione();
        aggiorna_schede_rete();
    } else if (chiave == QLatin1String("delete")) {
        if (!inUso)
            return;
        // Nothing has been changed before the question, so a refusal needs no undoing.
        if (!DomandaEsclamazione(QStringLiteral("Attenzione! La tubazione numero ") + QString::number(corrente)
                                 + QStringLiteral(" verrà cancellata.\r\n\r\nSi vuole procedere?")))
            return;
        // Closes the gap so that the pipes in use stay contiguous from 1: deleting 2 of 4 copies 3
        // to 2 and 4 to 3, then clears slot 4 and sets the count to 3. The ascending order
        // matters, as each slot is read before it is overwritten.
        for (int k = corrente; k < n; ++k)
            p.elementi_rete[size_t(k)] = p.elementi_rete[size_t(k + 1)];
        // The freed slot keeps the calculator's inputs.
        Tubazione& libera = p.elementi_rete[size_t(n)];
        AzzeraTubazione(libera);
        libera.in_uso = QStringLiteral("N");
        p.DatiGenerali.numero_tubazioni = int16_t(n - 1);
        // With no pipes left nothing is on show. When a pipe before the last is deleted the number
        // stays, and now names the pipe that moved into its place.
        if (n - 1 == 0)
            tubazione_corrente = 0;
        formatta_griglia_rete();
        mostra_tubazione();
        aggiorna_schede_rete();
        SegnaProgettoModificato(doc_);
    }
}

} // namespace caldavia
