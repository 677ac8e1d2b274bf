/*
 * Runs the record commands of an archive window over one record set. Funzioni picks a handler,
 * which moves, writes or reads the set again; two hooks set by the constructor ask about unsaved
 * edits before a move and load the row after it. The handlers share flags: CaricamentoSospeso
 * holds back that load, inSalvataggio_ silences the question during a write, and movimentoFermato_
 * tells the set that a refused save stops the move. Record updates go through SalvaEScrivi,
 * deletions through cancellaRigaCorrente. Commands are ignored until Form_Load has run and again
 * after Form_Unload.
 */
#include "archives/FinestraArchivio.h"

#include "archives/Dialetto.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "platform/TestoNumeri.h"

#include <QHash>
#include <stdexcept>

namespace caldavia {

DescrizioneArchivio DescrizioneDelTipo(const QString& tag)
{
    // An unknown tag throws instead of giving a half-filled description, since the table and key
    // taken from it are what the record set is built on.
    const TipoArchivio* tipo = TipoArchivioDelTag(tag);
    if (!tipo)
        throw std::logic_error("Nessun archivio ha il tag " + tag.toStdString());
    DescrizioneArchivio d;
    d.tag = tipo->tag;
    d.caption = QString::fromUtf8(tipo->titolo);
    d.tabella = QString::fromLatin1(tipo->tabella);
    d.chiave = QString::fromLatin1(tipo->chiave);
    // The names are split at commas and not trimmed: "A,B" gives the keys A and B, while "A, B"
    // would give " B" with its space.
    for (const QString& colonna : QString::fromLatin1(tipo->ordine).split(QLatin1Char(',')))
        d.ordine.push_back({colonna});
    return d;
}

namespace {
const QString A_CAPO = QStringLiteral("\r\n");
}

QString TestiArchivio::DomandaCancella(const QString& nome)
{
    return QStringLiteral("Attenzione! Il record corrente: '") + nome.trimmed() + QStringLiteral("' ") + A_CAPO +
           A_CAPO + QStringLiteral("verrà cancellato dall'archivio.") + A_CAPO + A_CAPO +
           QStringLiteral("Si vuole procedere?");
}

const std::vector<PulsanteArchivio>& PulsantiArchivio()
{
    static const std::vector<PulsanteArchivio> p = {
        {"first", "Primo record", "first"},
        {"prev", "Record precedente", "prev"},
        {"next", "Record successivo", "next"},
        {"last", "Ultimo record", "last"},
        {"new", "Nuovo record", "new"},
        {"delete", "Cancella record", "delete"},
        {"save", "Memorizza le variazioni effettuate", "check"},
        {"cancel", "Annulla le variazioni effettuate", "cancel"},
        {"filter", "Filtro in base a selezione", "filter"},
        {"find", "Trova record", "find"},
        {"cut", "Taglia record", "cut"},
        {"copy", "Copia  record", "copy"},
        {"paste", "Incolla record", "paste"},
    };
    return p;
}

// d_ is declared before rs_ in the class, so it is already filled when rs_ takes the table and key
// from it. Swapping the two declarations would hand the record set empty names.
LogicaArchivio::LogicaArchivio(DescrizioneArchivio descrizione, QSqlDatabase db, const ContestoArchivio& contesto)
    : stato_(contesto.stato), comandi_(contesto.comandi), barra_(contesto.barra), finestre_(contesto.finestre),
      aperti_(contesto.aperti), d_(std::move(descrizione)),
      rs_(std::make_unique<RecordSetArchivio>(std::move(db), d_.tabella, d_.chiave))
{
    // The comma runs the question first and then returns its outcome: false stops the move.
    rs_->PrimaDelMovimento = [this] { return primaDelMovimento(), !movimentoFermato_; };
    // The list's rows hold what the list, the orders and the questions use;
    // the sheet reads the whole current row.
    QStringList tenute{d_.chiave, d_.colonnaNome, d_.colonnaRicerca};
    for (const ColonnaElenco& c : d_.elenco)
        tenute << c.colonna;
    for (const ChiaveOrdine& k : d_.ordine)
        tenute << k.colonna;
    for (const ColonnaOrdinabile& o : d_.ordinabili)
        tenute << o.colonna << o.spareggio;
    // Optional names left blank in the description are dropped here; a column named in several
    // places stays in the list as often as it was added.
    tenute.removeAll(QString());
    rs_->ImpostaColonneTenute(tenute);
    rs_->DopoIlMovimento = [this] { dopoIlMovimento(); };
}

void ArchiviAperti::Togli(const QString& tag, const LogicaArchivio& logica)
{
    auto it = aperti_.find(tag);
    if (it != aperti_.end() && it.value() == &logica)
        aperti_.erase(it);
}

// Covers a window destroyed without Form_Unload, whose pointer would otherwise stay in the list.
// After a regular unload the call finds no entry of this window and changes nothing.
LogicaArchivio::~LogicaArchivio() { aperti_.Togli(d_.tag, *this); }

QString LogicaArchivio::ImmagineFiltro() const
{
    return FiltroAttivo ? QStringLiteral("filteroff") : QStringLiteral("filter");
}

QString LogicaArchivio::SuggerimentoFiltro() const
{
    return FiltroAttivo ? QStringLiteral("Rimuovi filtro") : QStringLiteral("Filtro in base a selezione");
}

void LogicaArchivio::AbilitaStampaArchivio()
{
    AbilitaPulsante(comandi_, QStringLiteral("Print"), true);
    AbilitaPulsante(comandi_, QStringLiteral("Preview"), true);
    AbilitaVoce(comandi_, QStringLiteral("mnuFilePreview"), true);
    AbilitaVoce(comandi_, QStringLiteral("mnuFilePrint"), true);
}

void LogicaArchivio::DisabilitaComandiArchivio()
{
    if (stato_.ProgettoAperto)
        return;
    for (const char* p : {"Print", "Preview", "Cut", "Copy", "Paste"})
        AbilitaPulsante(comandi_, QString::fromLatin1(p), false);
    AbilitaVoce(comandi_, QStringLiteral("mnuFilePreview"), false);
    AbilitaVoce(comandi_, QStringLiteral("mnuFilePrint"), false);
}

QString LogicaArchivio::titoloDomanda() const { return stato_.TitoloApplicazione + QStringLiteral(" - ") + d_.caption; }

// ---------------------------------------------------------------- lifecycle

void LogicaArchivio::Form_Load()
{
    Puntatore::Clessidra();
    AzzeraChiaveAppuntiArchivio();
    ImpostaAperto(true);
    aperti_.Aggiungi(d_.tag, *this);
    QString errore;
    // A failure is shown when it leaves no rows and brings a text; an archive that is merely empty
    // opens without a message.
    if (!rs_->Apri(d_.ordine, &errore) && rs_->RecordCount() == 0 && !errore.isEmpty())
        MessaggioErrore(QStringLiteral("Attenzione! L'archivio non può essere letto.") + A_CAPO + A_CAPO + errore);
    NuovoRecordInCorso = false;
    CriterioRicerca = {};
    TestoRicerca.clear();
    stato_.CorrispondenzaEsatta = 0;
    IncollaAbilitato = false;
    // Must be reset before FormattaGriglia, which chooses the number masks by it.
    ordinata_ = false;
    caricata_ = true;
    FormattaGriglia();
    CaricaRecordCorrente();
    Puntatore::Predefinito();
    // With no rows CaricaRecordCorrente returns before it reaches the tabs, so they are set here
    // as well.
    ImpostaSchedeArchivio();
}

// Without rows or pending edits the window closes unasked. Otherwise Annulla keeps it open, No
// lets it close and drops the edits, and Si closes it only if the save succeeds, so a refused
// write does not lose what was typed.
bool LogicaArchivio::Form_QueryUnload()
{
    if (rs_->RecordCount() == 0 || !ModificheInSospeso())
        return true;
    const RispostaMessaggio r = MostraMessaggioTitolo(TestiArchivio::DomandaModifiche, titoloDomanda(),
                                                      IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNoAnnulla,
                                                      RispostaMessaggio::Si);
    if (r == RispostaMessaggio::Annulla)
        return false;
    if (r == RispostaMessaggio::Si)
        return SalvaEScrivi(true, true, false);
    return true;
}

void LogicaArchivio::Form_Unload()
{
    Form_Deactivate();
    // The window's own unload step runs while the record set is still open; after Chiudi it could
    // no longer count on the rows.
    Scaricata();
    rs_->Chiudi();
    RecordCambiato = false;
    AzzeraChiaveSelezione();
    ImpostaAperto(false);
    aperti_.Togli(d_.tag, *this);
    caricata_ = false;
}

void LogicaArchivio::Form_Activate()
{
    comandi_.Voce(QStringLiteral("mnuEditFile")).ImpostaVisibile(true);
    comandi_.Voce(QStringLiteral("mnuEditSepFile")).ImpostaVisibile(true);
    // The menu entry belongs to the main window, so its caption is written again to match the
    // filter of the window now active.
    mostraStatoFiltro();
    Attivata();
}

void LogicaArchivio::Form_Deactivate()
{
    comandi_.Voce(QStringLiteral("mnuEditFile")).ImpostaVisibile(false);
    comandi_.Voce(QStringLiteral("mnuEditSepFile")).ImpostaVisibile(false);
    Disattivata();
}

void LogicaArchivio::C1Tab1_Click(int pagina)
{
    // Stored before fuocoElenco is called, because that method gives the focus only when the
    // current page is 0.
    Schede.schedaCorrente = pagina;
    SchedaScelta(pagina);
    if (pagina == 0)
        fuocoElenco();
}

// ------------------------------------------------------ template operations

void LogicaArchivio::CaricaRecordCorrente()
{
    Schede.posizione.clear();
    if (rs_->RecordCount() == 0)
        return;
    MostraMessaggioStato(barra_, stato_, QString());
    // Before the first row or past the last, the set is brought back onto a row and the loading is
    // left to dopoIlMovimento, which calls this method again. The message follows the move because
    // that inner call blanks the status bar.
    if (rs_->BOF()) {
        rs_->MoveFirst();
        MostraMessaggioStato(barra_, stato_, TestiArchivio::PrimoRecord);
        return;
    }
    if (rs_->Eof()) {
        rs_->MoveLast();
        MostraMessaggioStato(barra_, stato_, TestiArchivio::UltimoRecord);
        return;
    }
    // Neither past an end nor on a row: the sheet keeps its record and the counter stays blank.
    if (!rs_->SuUnaRiga())
        return;
    Carica(rs_->Riga());
    scriviPosizione();
    MostraRecordCorrente();
}

void LogicaArchivio::scriviPosizione()
{
    // The mask has no thousands separator and shows at least one digit: row 3 of 1200 reads
    // "Record 3 di 1200".
    const QString maschera = QStringLiteral("##########0");
    Schede.posizione = QStringLiteral("Record ") + FormatNumero(rs_->AbsolutePosition(), maschera) +
                       QStringLiteral(" di ") + FormatNumero(rs_->RecordCount(), maschera);
}

void LogicaArchivio::MostraRecordCorrente()
{
    CopiaInSelezioneEMostrato();
    Mostra();
    // Cleared after Mostra, so a change mark set while the sheet's fields are being filled does
    // not count as an edit by the user.
    RecordCambiato = false;
    ImpostaSchedeArchivio();
}

bool LogicaArchivio::SalvaEScrivi(bool leggiScheda, bool ulteriori, bool scritturaUnica)
{
    // With no current row there is nothing to write into; the caller gets false without a message.
    if (!rs_->SuUnaRiga())
        return false;
    // The record goes into the row it was loaded from, or into a row being
    // added; never into another row.
    if (!rs_->NuovaInCorso() && ChiaveRecordCorrente() != rs_->Chiave()) {
        MessaggioErrore(TestiArchivio::ScritturaRifiutata + A_CAPO + A_CAPO +
                        QStringLiteral("Il record mostrato non è quello della riga corrente."));
        return false;
    }
    // While this is set primaDelMovimento neither asks nor starts a second save, should the write
    // itself move the record set.
    inSalvataggio_ = true;
    Salva(leggiScheda);
    QString errore;
    bool ok = true;
    // The flags give three courses. With (false, false, false) Salva is followed by one update.
    // With (true, true, false) the update comes first, then SalvaUlteriori, and a second update if
    // that returns true. With (true, true, true) both steps fill the row and a single update
    // follows, whatever SalvaUlteriori returns.
    if (!scritturaUnica)
        ok = rs_->Update(&errore);
    if (ok && ulteriori && SalvaUlteriori())
        ok = rs_->Update(&errore);
    else if (ok && scritturaUnica)
        ok = rs_->Update(&errore);
    inSalvataggio_ = false;
    if (!ok) {
        MessaggioErrore(TestiArchivio::ScritturaRifiutata + (errore.isEmpty() ? QString() : A_CAPO + A_CAPO + errore));
        return false;
    }
    // A row just added may get its key in the write. The record must take it over, or the key
    // comparison above would refuse the next save of the same row. RecordMemorizzato comes after,
    // so the copy for "cancel" is the stored record.
    ImpostaChiaveCorrente(rs_->Chiave());
    RecordMemorizzato();
    return true;
}

// ------------------------------------------------------------------ members

void LogicaArchivio::FormattaGriglia()
{
    Puntatore::Clessidra();
    const int n = int(rs_->Colonne().size());
    // Starts with every column hidden; the loop shows the ones the description lists. A listed
    // column that the record set lacks is skipped.
    colonne_.assign(size_t(n), ColonnaMostrata{});
    const int schede = LarghezzaSchede ? LarghezzaSchede() : 7695;
    for (const ColonnaElenco& c : d_.elenco) {
        const int i = rs_->IndiceColonna(c.colonna);
        if (i < 0)
            continue;
        ColonnaMostrata& m = colonne_[size_t(i)];
        m.visibile = true;
        m.intestazione = c.intestazione;
        // With a tab width of 7695 and a riduzione of 500, a larghezza of 0 gives 7195 twips.
        m.larghezza = c.larghezza > 0 ? c.larghezza : schede - c.riduzione;
        rs_->ImpostaIntestazione(c.colonna, c.intestazione);
        // After a header sort the sorted mask wins if the column has one, and this lasts until the
        // next Form_Load. An empty result leaves the mask already on the column untouched.
        const QString& maschera = ordinata_ && !c.mascheraOrdinata.isEmpty() ? c.mascheraOrdinata : c.maschera;
        if (!maschera.isEmpty())
            rs_->ImpostaMaschera(c.colonna, maschera);
    }
    // Called once colonne_ is complete, so the listener can read ColonneElenco at once.
    if (ElencoFormattato)
        ElencoFormattato();
    Puntatore::Predefinito();
}

// The qualified name reaches the free function, which this member of the same name would otherwise
// hide.
void LogicaArchivio::ImpostaSchedeArchivio() { caldavia::ImpostaSchedeArchivio(rs_->RecordCount(), Schede); }

// If the same row is still current after the read, the sheet is not loaded again, so unsaved edits
// survive. A failed read is reported, and the check goes on with whatever row the set still has.
void LogicaArchivio::RequeryRecADO()
{
    QString errore;
    if (!rs_->Requery(&errore))
        MessaggioErrore(QStringLiteral("Attenzione! L'archivio non può essere letto.") + A_CAPO + A_CAPO + errore);
    if (!rs_->SuUnaRiga())
        return;
    // The row shown is gone (deleted elsewhere) and another is current: the
    // sheet shows that one; the edits went with their row.
    if (ChiaveRecordCorrente() != rs_->Chiave()) {
        CaricaRecordCorrente();
        return;
    }
    // Rows added or gone: the counter tells the row shown among them.
    scriviPosizione();
}

void LogicaArchivio::RigheAggiunte(const QString& tabella)
{
    if (!caricata_ || tabella.compare(d_.tabella, Qt::CaseInsensitive) != 0)
        return;
    RequeryRecADO();
    FormattaGriglia();
    // Needed when the shown row stays the same: RequeryRecADO then updates the counter but not the
    // tabs, which depend on the number of rows.
    ImpostaSchedeArchivio();
}

void LogicaArchivio::OrdinaColonna(int posizione, bool discendente)
{
    Puntatore::Clessidra();
    const QStringList colonne = rs_->Colonne();
    // The position is a zero-based index into the columns, unlike the 1-based row of SceltaRiga.
    // An index out of range, or a column not listed in ordinabili, leaves the order as it is.
    if (posizione >= 0 && posizione < colonne.size()) {
        const QString colonna = colonne[posizione];
        for (const ColonnaOrdinabile& o : d_.ordinabili) {
            if (o.colonna.compare(colonna, Qt::CaseInsensitive) != 0)
                continue;
            // Reopening changes the current row, so pending edits are offered for saving first; a
            // refused save leaves the list unsorted.
            if (!offriSalvataggio())
                break;
            // Clicking A descending, with B in spareggio and C in seguonoOrdine, gives A
            // descending, B ascending, C descending.
            std::vector<ChiaveOrdine> ordine{{o.colonna, discendente}};
            for (const QString& s : o.spareggio)
                ordine.push_back({s, false});
            for (const QString& s : o.seguonoOrdine)
                ordine.push_back({s, discendente});
            QString errore;
            if (!rs_->Apri(ordine, &errore))
                MessaggioErrore(QStringLiteral("Attenzione! L'archivio non può essere letto.") + A_CAPO + A_CAPO +
                                errore);
            ordinata_ = true;
            FormattaGriglia();
            CaricaRecordCorrente();
            break;
        }
    }
    Puntatore::Predefinito();
}

// The question about edits and the loading of the row come from the two movement hooks, so nothing
// else is needed here.
void LogicaArchivio::SceltaRiga(int posizione) { rs_->Move(posizione); }

void LogicaArchivio::primaDelMovimento()
{
    // Reset first, since the flag may still hold the outcome of an earlier move. Answering No
    // leaves it false: the move goes on and the edits are dropped when the new row is loaded.
    movimentoFermato_ = false;
    if (inSalvataggio_ || rs_->RecordCount() == 0 || !ModificheInSospeso())
        return;
    const RispostaMessaggio r =
        MostraMessaggioTitolo(TestiArchivio::DomandaModifiche, titoloDomanda(), IconaMessaggio::Esclamazione,
                              PulsantiMessaggio::SiNo, RispostaMessaggio::Si);
    // A save the database refuses keeps the row and its edits.
    if (r == RispostaMessaggio::Si && !SalvaEScrivi(true, true, false))
        movimentoFermato_ = true;
}

void LogicaArchivio::dopoIlMovimento()
{
    // Off any row, as after a find without a match, the sheet keeps showing the previous record.
    if (rs_->SuUnaRiga() && !CaricamentoSospeso)
        CaricaRecordCorrente();
}

void LogicaArchivio::fuocoElenco()
{
    if (Schede.schedaCorrente == 0 && FuocoElenco)
        FuocoElenco();
}

// ----------------------------------------------------------------- commands

void LogicaArchivio::Funzioni(const QString& chiave)
{
    if (!ChiaveFunzioniNota(chiave))
        return;
    if (!caricata_)
        return;
    // New and paste are tested before the empty check because they can add the first record; the
    // commands after it need an existing one.
    const bool vuoto = rs_->RecordCount() == 0;
    if (chiave == ChiaveFunzioni::Nuovo)
        nuovo();
    else if (chiave == ChiaveFunzioni::Incolla)
        incolla();
    else if (vuoto)
        return;
    else if (chiave == ChiaveFunzioni::Annulla)
        annulla();
    else if (chiave == ChiaveFunzioni::Memorizza)
        salva();
    else if (chiave == ChiaveFunzioni::Primo)
        primo();
    else if (chiave == ChiaveFunzioni::Precedente)
        precedente();
    else if (chiave == ChiaveFunzioni::Successivo)
        successivo();
    else if (chiave == ChiaveFunzioni::Ultimo)
        ultimo();
    else if (chiave == ChiaveFunzioni::Cancella)
        cancella();
    else if (chiave == ChiaveFunzioni::Filtro)
        filtro();
    else if (chiave == ChiaveFunzioni::Trova)
        trova();
    else if (chiave == ChiaveFunzioni::Copia)
        copia();
    else if (chiave == ChiaveFunzioni::Taglia)
        taglia();
    else if (d_.comandiImmagine && (chiave == ChiaveFunzioni::Immagine || chiave == ChiaveFunzioni::CancellaImmagine ||
                                    chiave == ChiaveFunzioni::IncollaImmagine))
        ComandoImmagine(chiave);
}

void LogicaArchivio::primo()
{
    // Both tests are needed: the position alone does not show that a row is current. Returning
    // here also spares the question about edits when there is nowhere to go.
    if (rs_->AbsolutePosition() == 1 && rs_->SuUnaRiga())
        return;
    if (!rs_->BOF())
        rs_->MoveFirst();
    fuocoElenco();
}

void LogicaArchivio::precedente()
{
    if (rs_->AbsolutePosition() == 1 && rs_->SuUnaRiga()) {
        MostraMessaggioStato(barra_, stato_, TestiArchivio::PrimoRecord);
        return;
    }
    if (rs_->BOF())
        MostraMessaggioStato(barra_, stato_, TestiArchivio::PrimoRecord);
    else
        rs_->MovePrevious();
    fuocoElenco();
}

void LogicaArchivio::successivo()
{
    // With 5 rows, row 5 shows the message and stays put, while row 4 moves on to 5. The set is
    // thus not pushed past its end from the last row.
    if (rs_->AbsolutePosition() == rs_->RecordCount() && rs_->SuUnaRiga()) {
        MostraMessaggioStato(barra_, stato_, TestiArchivio::UltimoRecord);
        return;
    }
    if (rs_->Eof())
        MostraMessaggioStato(barra_, stato_, TestiArchivio::UltimoRecord);
    else
        rs_->MoveNext();
    fuocoElenco();
}

void LogicaArchivio::ultimo()
{
    if (rs_->AbsolutePosition() == rs_->RecordCount() && rs_->SuUnaRiga())
        return;
    if (!rs_->Eof())
        rs_->MoveLast();
    fuocoElenco();
}

void LogicaArchivio::nuovo()
{
    if (FiltroAttivo) {
        MessaggioErrore(TestiArchivio::RimuoviFiltroNuovo);
        return;
    }
    if (!rs_->Aperto())
        return;
    NuovoRecordInCorso = true;
    Puntatore::Clessidra();
    // The new row is not loaded: its values are the defaults below.
    const bool sospeso = CaricamentoSospeso;
    // The previous value is put back afterwards rather than false, so a suspension already in
    // force outlives this command.
    CaricamentoSospeso = true;
    rs_->AddNew();
    CaricamentoSospeso = sospeso;
    if (!rs_->NuovaInCorso()) { // the move was stopped by a refused save
        NuovoRecordInCorso = false;
        Puntatore::Predefinito();
        return;
    }
    AzzeraRecordCorrente();
    // The sheet still shows the previous record, so it must not be read: its fields would replace
    // the defaults just set. If the write is refused, the added row is dropped and the current one
    // loaded again.
    if (!SalvaEScrivi(false, false, false)) {
        rs_->AnnullaNuova();
        CaricaRecordCorrente();
        ImpostaSchedeArchivio();
        NuovoRecordInCorso = false;
        Puntatore::Predefinito();
        return;
    }
    rs_->MoveLast();
    MostraRecordCorrente();
    // The counter names the new row, not the one shown before it.
    scriviPosizione();
    Puntatore::Predefinito();
    NuovoRecordInCorso = false;
}

void LogicaArchivio::cancella()
{
    // After a find without a match no row is current: nothing to delete.
    if (!rs_->SuUnaRiga())
        return;
    // No is passed as the preset answer here, whereas cut and paste pass Si.
    const RispostaMessaggio r = MostraMessaggioTitolo(
        TestiArchivio::DomandaCancella(rs_->Valore(d_.colonnaNome).toString()), d_.caption,
        IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo, RispostaMessaggio::No);
    if (r != RispostaMessaggio::Si)
        return;
    if (d_.clessidraCancellaFiltro)
        Puntatore::Clessidra();
    if (!cancellaRigaCorrente())
        return;
    ImpostaSchedeArchivio();
    FormattaGriglia();
    Puntatore::Predefinito();
}

// Deletes the row shown; a refusal is told and ends the command. The row
// gone, the edits of the sheet went with it.
bool LogicaArchivio::cancellaRigaCorrente()
{
    // The deletion may change the current row; loading waits until dopoCancellazione has chosen
    // which row to show.
    CaricamentoSospeso = true;
    QString errore;
    const bool ok = rs_->Delete(&errore);
    CaricamentoSospeso = false;
    if (!ok) {
        MessaggioErrore(TestiArchivio::CancellazioneRifiutata + A_CAPO + A_CAPO + errore);
        Puntatore::Predefinito();
        return false;
    }
    // Cleared before dopoCancellazione moves, or the move would ask to save edits of a row that no
    // longer exists.
    RecordCambiato = false;
    dopoCancellazione();
    return true;
}

void LogicaArchivio::dopoCancellazione()
{
    if (rs_->RecordCount() == 0) {
        Schede.posizione.clear();
        return;
    }
    // Steps back one row, which the movement hook loads. If that falls before the start, the first
    // remaining row is shown instead.
    if (!rs_->BOF())
        rs_->MovePrevious();
    if (rs_->BOF()) {
        rs_->MoveFirst();
        CaricaRecordCorrente();
    }
}

void LogicaArchivio::salva()
{
    // After a find without a match no row is current: nothing is written.
    if (!rs_->SuUnaRiga())
        return;
    if (!SalvaEScrivi(true, true, false))
        return; // the record stays modified
    // SalvaEScrivi does not touch this flag, so it is cleared here once the write has succeeded.
    RecordCambiato = false;
    FormattaGriglia();
}

void LogicaArchivio::annulla()
{
    // Brings back the copy taken when the record was last loaded or stored; the database is not
    // read.
    RipristinaMostrato();
    MostraRecordCorrente();
    RecordCambiato = false;
}

bool LogicaArchivio::offriSalvataggio()
{
    // Without a current row there is nothing to save into, so the caller may go on.
    if (!rs_->SuUnaRiga())
        return true;
    primaDelMovimento();
    return !movimentoFermato_;
}

void LogicaArchivio::filtro()
{
    // The rows change under the sheet: its edits are offered for saving first.
    if (!offriSalvataggio())
        return;
    // One command both sets and removes the filter, and the record set's own state decides which.
    // A blank condition counts as a cancelled dialog.
    if (!rs_->Filtrato()) {
        const std::optional<CondizioneSql> condizione = ChiediFiltro();
        if (!condizione || condizione->sql.trimmed().isEmpty()) {
            FiltroAttivo = false;
            if (d_.formattaSeFiltroAnnullato)
                FormattaGriglia();
        } else {
            QString errore;
            if (!rs_->ImpostaFiltro(*condizione, &errore)) {
                FiltroAttivo = false;
                MessaggioErrore(QStringLiteral("Attenzione! Il filtro non può essere applicato.") + A_CAPO + A_CAPO +
                                errore);
            } else {
                FiltroAttivo = true;
                if (rs_->RecordCount() > 0) {
                    rs_->MoveFirst();
                    CaricaRecordCorrente();
                } else {
                    // A filter that matches nothing is not kept: after the warning the whole
                    // archive comes back, so the window is not left without records.
                    MessaggioAttenzione(TestiArchivio::NessunRecordFiltro);
                    rs_->RimuoviFiltro();
                    FiltroAttivo = false;
                    CaricaRecordCorrente();
                }
            }
            FormattaGriglia();
        }
    } else {
        if (d_.clessidraCancellaFiltro)
            Puntatore::Clessidra();
        rs_->RimuoviFiltro();
        FiltroAttivo = false;
        CaricaRecordCorrente();
        FormattaGriglia();
        Puntatore::Predefinito();
    }
    mostraStatoFiltro();
}

void LogicaArchivio::mostraStatoFiltro()
{
    // The part after "|#" is the same picture name that ImmagineFiltro returns for the toolbar
    // button.
    comandi_.Voce(QStringLiteral("mnuEditFileFilter"))
        .ImpostaCaption(FiltroAttivo ? QStringLiteral("Rimuovi filtro|#filteroff")
                                     : QStringLiteral("Filtro in base a selezione|#filter"));
}

void LogicaArchivio::trova()
{
    const QString prompt = d_.promptRicerca + A_CAPO + A_CAPO + TestiArchivio::CorrispondenzaEsatta;
    std::optional<RicercaArchivioDigitata> risposta;
    if (ChiediRicerca)
        risposta = ChiediRicerca(prompt, TestoRicerca, stato_.CorrispondenzaEsatta != 0);
    else {
        DialogoInboxs box(TestoRicerca, prompt, DialogoInboxs::ImmagineRicerca);
        box.ModoRicerca(stato_.CorrispondenzaEsatta);
        const QString testo = EseguiDialogo(box);
        // The tick is kept even when the box returns no text, so the next find opens with it.
        stato_.CorrispondenzaEsatta = box.CorrispondenzaEsatta;
        if (!testo.isEmpty())
            risposta = RicercaArchivioDigitata{testo, box.CorrispondenzaEsatta != 0};
    }
    if (!risposta || risposta->testo.isEmpty())
        return;
    stato_.CorrispondenzaEsatta = risposta->esatta ? 1 : 0;
    // The search begins at the first row and passes 0 to include it; F3 passes 1 to step past the
    // row already found.
    rs_->MoveFirst();
    TestoRicerca = risposta->testo;
    // The typed text is a bound value: its apostrophes and wildcards are
    // plain characters.
    CriterioRicerca = CondizioneRicerca(MotoreDi(rs_->Database()), d_.colonnaRicerca, risposta->testo, risposta->esatta);
    QString errore;
    if (!rs_->Trova(CriterioRicerca, 0, &errore))
        MessaggioErrore(QStringLiteral("Attenzione! La ricerca non può essere eseguita.") + A_CAPO + A_CAPO + errore);
    fuocoElenco();
}

void LogicaArchivio::F3()
{
    // Needs an earlier find in this window, and does nothing past the last row.
    if (!caricata_ || CriterioRicerca.sql.trimmed().isEmpty() || rs_->Eof())
        return;
    QString errore;
    if (!rs_->Trova(CriterioRicerca, 1, &errore))
        return;
    // When no further match exists the first row is shown, whether it matches or not.
    if (rs_->Eof())
        rs_->MoveFirst();
}

void LogicaArchivio::copia()
{
    // Paste stays disabled until a copy or cut sets this flag, so an unfilled AppuntiFinestra is
    // never written as a record.
    IncollaAbilitato = true;
    CopiaInAppunti();
    MostraMessaggioStato(barra_, stato_, TestiArchivio::RecordCopiato);
}

void LogicaArchivio::taglia()
{
    // After a find without a match no row is current: nothing to cut.
    if (!rs_->SuUnaRiga())
        return;
    if (MostraMessaggioTitolo(TestiArchivio::DomandaTaglia, stato_.TitoloApplicazione, IconaMessaggio::Esclamazione,
                              PulsantiMessaggio::SiNo, RispostaMessaggio::Si) != RispostaMessaggio::Si)
        return;
    Puntatore::Clessidra();
    IncollaAbilitato = true;
    // Copied before the deletion, which loads another row into the record. If the deletion is
    // refused, the copy stays available for paste.
    CopiaInAppunti();
    if (!cancellaRigaCorrente())
        return;
    FormattaGriglia();
    Puntatore::Predefinito();
    MostraMessaggioStato(barra_, stato_, TestiArchivio::RecordCopiato);
}

void LogicaArchivio::incolla()
{
    if (!IncollaAbilitato || !rs_->Aperto())
        return;
    if (MostraMessaggioTitolo(TestiArchivio::DomandaIncolla, stato_.TitoloApplicazione, IconaMessaggio::Esclamazione,
                              PulsantiMessaggio::SiNo, RispostaMessaggio::Si) != RispostaMessaggio::Si)
        return;
    Puntatore::Clessidra();
    // Loading stays off until the write is finished; a move made by AddNew or the update would
    // otherwise replace the pasted record with a row from the table.
    CaricamentoSospeso = true;
    rs_->AddNew();
    if (!rs_->NuovaInCorso()) { // the move was stopped by a refused save
        CaricamentoSospeso = false;
        Puntatore::Predefinito();
        return;
    }
    NuovoRecordInCorso = d_.incollaComeNuovo;
    // The record still carries the key of the row it was copied from. SalvaEScrivi lets that pass
    // because a row is being added, and then gives it the new row's key.
    IncollaDaAppunti();
    MostraRecordCorrente();
    // The record was put into the sheet just above, so reading the sheet gives back the pasted
    // values. The further columns go into the same single update.
    const bool ok = SalvaEScrivi(true, true, true);
    NuovoRecordInCorso = false;
    if (!ok) {
        rs_->AnnullaNuova();
        // Loading is switched on again before the reload, because CaricaRecordCorrente may have to
        // move and leave the loading to the hook.
        CaricamentoSospeso = false;
        CaricaRecordCorrente();
        ImpostaSchedeArchivio();
        Puntatore::Predefinito();
        return;
    }
    // Both flags are cleared before MoveLast: the hook must load the row reached, and no question
    // about edits should come up for a record already stored.
    CaricamentoSospeso = false;
    RecordCambiato = false;
    FormattaGriglia();
    rs_->MoveLast();
    DopoIncolla();
    scriviPosizione();
    fuocoElenco();
    Puntatore::Predefinito();
}

} // namespace caldavia
