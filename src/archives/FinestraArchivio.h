#pragma once
// The logic every archive window shares, without widgets: the record
// commands of Funzioni, the list's record set and its order, filter and find,
// the questions before a delete, a cut, a paste, a move or a close with
// unsaved edits, the window's own clipboard, and the archive's selected-record
// slot and clipboard record. A window is described as data (DescrizioneArchivio)
// and supplies four operations on its record type: Carica (a row into the
// record), Mostra (the record into the sheet), Salva (the record into the
// current row) and Azzera (the defaults of a new row).
//
// The widget (archives/ui/FinestraArchivioWidget) lays out the toolbar, the
// two pages and the list, forwards its events here and shows the state kept
// here after each of them.
#include "archives/RecordSetArchivio.h"
#include "archives/ScambioXml.h"
#include "archives/SchedeArchivio.h"
#include "archives/TestoSql.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace caldavia {

class BarraStato;
class LogicaArchivio;
class RegistroComandi;
struct ServiziFinestre;
struct StatoApplicazione;

// The archive windows loaded (from Form_Load to Form_Unload), by the Tag of
// their kind, for the printouts that read their record set and pictures.
// app/ keeps the program's; a window enters the one of its context.
class ArchiviAperti {
public:
    ArchiviAperti() = default;
    ArchiviAperti(const ArchiviAperti&) = delete;
    ArchiviAperti& operator=(const ArchiviAperti&) = delete;

    // The window of that Tag while it is loaded; nullptr when none is.
    LogicaArchivio* Aperto(const QString& tag) const { return aperti_.value(tag, nullptr); }
    // A window loaded: it takes its Tag's place.
    void Aggiungi(const QString& tag, LogicaArchivio& logica) { aperti_.insert(tag, &logica); }
    // A window gone: its Tag is free, unless another window took it since.
    void Togli(const QString& tag, const LogicaArchivio& logica);

private:
    QHash<QString, LogicaArchivio*> aperti_;
};

// The window of that Tag loaded among aperti; nullptr when none is, or
// without aperti.
inline LogicaArchivio* ArchivioAperto(const ArchiviAperti* aperti, const QString& tag)
{
    return aperti ? aperti->Aperto(tag) : nullptr;
}

// What the frame that makes an archive window hands its logic: the program
// state (the archive's slot, clipboard record and open flag, the find's
// exact-match box, the suspended messages), the main window's commands the
// window shows and enables, the status bar it writes, the windows'
// services (the warning sound, the pop-up menus), and the open windows the
// window enters while it is loaded.
struct ContestoArchivio {
    StatoApplicazione& stato;
    RegistroComandi& comandi;
    BarraStato& barra;
    const ServiziFinestre& finestre;
    ArchiviAperti& aperti;
};

// A column the list shows: its caption and width (twips); larghezza 0 takes
// the width of the tab control less riduzione; a number mask ("" none) its
// values are shown with.
struct ColonnaElenco {
    QString colonna;
    QString intestazione;
    int larghezza = 700;
    int riduzione = 0;
    QString maschera = {};
    QString mascheraOrdinata = {}; // after a header sort, when it differs
};

// A column whose header click reopens the list in its order, with the keys
// that break its ties.
struct ColonnaOrdinabile {
    QString colonna;
    QStringList spareggio;
    // Further keys, after the tie-breaks, that take the clicked column's
    // direction.
    QStringList seguonoOrdine = {};
};

struct DescrizioneArchivio {
    QString tag;
    QString caption;
    QString tabella;
    QString chiave;                         // the key column
    std::vector<ChiaveOrdine> ordine;       // the load order
    QString colonnaNome;                    // names the record in the delete question
    QString colonnaRicerca;                 // the column "find" searches
    QString promptRicerca;                  // the first part of the find prompt
    std::vector<ColonnaElenco> elenco;      // the list's visible columns, in order
    std::vector<ColonnaOrdinabile> ordinabili;
    int larghezza = 0;                      // load size, twips
    int altezza = 0;
    bool comandiImmagine = false;           // "image", "imagedel", "imagepaste"
    bool clessidraCancellaFiltro = false;   // hourglass in "delete" and when a filter goes
    bool formattaSeFiltroAnnullato = false; // FormattaGriglia after a cancelled filter dialog
    bool incollaComeNuovo = false;          // "paste" writes the pasted record unchanged (NuovoRecordInCorso)
};

// A description with the tag, caption, table, key and load order of the
// archive kind of that Tag (core/TipiArchivio.h); the rest left to fill.
DescrizioneArchivio DescrizioneDelTipo(const QString& tag);

// The texts of the frame.
namespace TestiArchivio {
inline const QString PrimoRecord = QStringLiteral("Primo record dell'archivio");
inline const QString UltimoRecord = QStringLiteral("Ultimo record dell'archivio");
inline const QString RimuoviFiltroNuovo = QStringLiteral("Per aggiungere un nuovo record rimuovere il filtro.");
inline const QString NessunRecordFiltro = QStringLiteral("La selezione non restituisce alcun record");
inline const QString RecordCopiato = QStringLiteral("Record copiato negli appunti");
inline const QString DomandaTaglia = QStringLiteral(
    "Attenzione! Il record corrente verrà cancellato dall'archivio e inserito negli appunti. Si vuole procedere?");
inline const QString DomandaIncolla = QStringLiteral(
    "Attenzione! Verrà aggiunto un nuovo record contenente i dati di quello presente negli appunti. Si vuole "
    "procedere?");
inline const QString DomandaModifiche = QStringLiteral(
    "Attenzione! Sono state effettuate delle modifiche al record corrente. Si vogliono memorizzare le variazioni?");
inline const QString CorrispondenzaEsatta = QStringLiteral(
    "Per effettuare la ricerca esclusivamente per la parola inserita basta spuntare la casella \"corrispondenza "
    "esatta\".");
inline const QString ScritturaRifiutata =
    QStringLiteral("Attenzione! Il record non è stato memorizzato nell'archivio.");
inline const QString CancellazioneRifiutata =
    QStringLiteral("Attenzione! Il record non è stato cancellato dall'archivio.");
QString DomandaCancella(const QString& nome);
} // namespace TestiArchivio

// The buttons of Toolbar1, in order: key, tooltip, picture.
struct PulsanteArchivio {
    const char* chiave;
    const char* suggerimento;
    const char* immagine;
};
const std::vector<PulsanteArchivio>& PulsantiArchivio();

// The typed find: the text and the exact-match box.
struct RicercaArchivioDigitata {
    QString testo;
    bool esatta = false;
};

class LogicaArchivio {
public:
    LogicaArchivio(DescrizioneArchivio descrizione, QSqlDatabase db, const ContestoArchivio& contesto);
    virtual ~LogicaArchivio();
    LogicaArchivio(const LogicaArchivio&) = delete;
    LogicaArchivio& operator=(const LogicaArchivio&) = delete;

    const DescrizioneArchivio& Descrizione() const { return d_; }
    RecordSetArchivio& RecADO() { return *rs_; }
    const RecordSetArchivio& RecADO() const { return *rs_; }

    // ---- Members the main window calls
    void Funzioni(const QString& chiave);
    void FormattaGriglia();
    void F3();
    // The list's header click: the column by its position in the record set.
    void OrdinaColonna(int posizione, bool discendente);
    // A row chosen in the list (1-based); the record set moves there.
    void SceltaRiga(int posizione);
    // The notice of rows added to a table outside the window.
    void RigheAggiunte(const QString& tabella);
    void RequeryRecADO();
    void ImpostaSchedeArchivio();
    // The exchange files of the window's table: a file into it, the whole
    // table or the record shown into one. A window without them does nothing.
    virtual void ImportaTabella(const QString& percorso) { (void)percorso; }
    virtual void EsportaTabella(const QString& percorso) { (void)percorso; }
    virtual void EsportaRecordCorrente(const QString& percorso) { (void)percorso; }

    // ---- Lifecycle
    void Form_Load();
    // Whether the window may close (asks about unsaved edits).
    bool Form_QueryUnload();
    void Form_Unload();
    void Form_Activate();
    void Form_Deactivate();
    // The page of C1Tab1 chosen (0 list, 1 sheet).
    void C1Tab1_Click(int pagina);

    // ---- State the widget shows
    bool RecordCambiato = false; // the window's modified flag
    bool CaricamentoSospeso = false;
    bool FiltroAttivo = false;
    bool NuovoRecordInCorso = false;
    CondizioneSql CriterioRicerca;
    QString TestoRicerca;
    SchedeArchivio Schede;    // C1Tab1's caption and page, VSViewPort1, Text2
    bool IncollaAbilitato = false;
    bool Caricata() const { return caricata_; }
    // The list was reordered by a header click since the window opened.
    bool Ordinata() const { return ordinata_; }
    // The filter button: pressed, picture and tooltip.
    bool FiltroPremuto() const { return FiltroAttivo; }
    QString ImmagineFiltro() const;
    QString SuggerimentoFiltro() const;

    // ---- Ports the widget (or a test) answers
    // The list takes the keyboard focus (the list focus rule).
    std::function<void()> FuocoElenco;
    // The list's layout changed (FormattaGriglia): columns, widths, captions.
    std::function<void()> ElencoFormattato;
    // The width of C1Tab1, twips.
    std::function<int()> LarghezzaSchede;
    // The find's input box; nothing for "Annulla". Without it, the program's
    // input box "inboxs" in search mode.
    std::function<std::optional<RicercaArchivioDigitata>(const QString& prompt, const QString& testo, bool esatta)>
        ChiediRicerca;

    // The list's columns: visible, caption and width (twips), by position.
    struct ColonnaMostrata {
        bool visibile = false;
        QString intestazione;
        int larghezza = 700;
    };
    const std::vector<ColonnaMostrata>& ColonneElenco() const { return colonne_; }

protected:
    // ---- What each window supplies
    // The current row into RecordCorrente.
    virtual void Carica(const QSqlRecord& riga) = 0;
    // RecordCorrente into the slot and RecordMostrato (the template), then
    // into the sheet (Mostra).
    virtual void Mostra() = 0;
    // RecordCorrente, read from the sheet unless leggiScheda is false, into
    // the current row's columns.
    virtual void Salva(bool leggiScheda) = 0;
    // The columns kept outside the sheet's fields (monthly tables, picture),
    // written as the second step of a save; false when the window has none.
    virtual bool SalvaUlteriori() { return false; }
    virtual void Azzera() = 0;
    // The window's filter dialog: a condition, or nothing when cancelled.
    virtual std::optional<CondizioneSql> ChiediFiltro() { return std::nullopt; }
    // Copies between the records of the template.
    virtual void CopiaInSelezioneEMostrato() = 0;
    virtual void RipristinaMostrato() = 0;
    virtual void CopiaInAppunti() = 0;
    virtual void IncollaDaAppunti() = 0;
    virtual void ImpostaChiaveCorrente(int32_t chiave) = 0;
    // The key RecordCorrente carries: the row it was loaded from or stored in.
    virtual int32_t ChiaveRecordCorrente() = 0;
    // A save stored RecordCorrente: "cancel" shows it from now on.
    virtual void RecordMemorizzato() = 0;
    virtual void AzzeraChiaveAppuntiArchivio() = 0;
    virtual void AzzeraChiaveSelezione() = 0;
    virtual void ImpostaAperto(bool aperto) = 0;
    // The image commands of the windows with a picture.
    virtual void ComandoImmagine(const QString& chiave) { (void)chiave; }
    // The window's own steps of activation, deactivation, unload (after the
    // frame's) and of a page of C1Tab1 chosen.
    virtual void Attivata() {}
    virtual void Disattivata() {}
    virtual void Scaricata() {}
    virtual void SchedaScelta(int pagina) { (void)pagina; }
    // Whether the move and close questions are asked: edits not yet stored.
    virtual bool ModificheInSospeso() const { return RecordCambiato; }
    // After a paste has written its row (the record set on it).
    virtual void DopoIncolla() {}

    // The template operations.
    void CaricaRecordCorrente();
    void MostraRecordCorrente();
    // Salva and the update; with ulteriori the further columns and a second
    // update (one update only, after both, with scritturaUnica). The record
    // then carries the row's key and is what "cancel" shows. false when the
    // database refused a write, or when the record is not the current row's
    // (it is never written into another row), which is reported; the record
    // stays as it is.
    bool SalvaEScrivi(bool leggiScheda, bool ulteriori, bool scritturaUnica);
    void AzzeraRecordCorrente() { Azzera(); }
    // The main window's commands an archive window sets: at activation the
    // toolbar's Print and Preview and the File menu's preview and print
    // entries, printer or not (the print dialog offers the files without
    // one); at unload, unless a project window is open, those four and the
    // toolbar's Cut, Copy and Paste disabled.
    void AbilitaStampaArchivio();
    void DisabilitaComandiArchivio();

    StatoApplicazione& stato_;
    RegistroComandi& comandi_;
    BarraStato& barra_;
    const ServiziFinestre& finestre_;
    ArchiviAperti& aperti_;
    DescrizioneArchivio d_;

private:
    void fuocoElenco();
    void primo();
    void precedente();
    void successivo();
    void ultimo();
    void nuovo();
    void cancella();
    void salva();
    void annulla();
    void filtro();
    void trova();
    void copia();
    void taglia();
    void incolla();
    bool cancellaRigaCorrente();
    void dopoCancellazione();
    void mostraStatoFiltro();
    void primaDelMovimento();
    // The will-move question before the rows are read again; false when a
    // refused save keeps them.
    bool offriSalvataggio();
    // Text2: "Record " + position + " di " + count.
    void scriviPosizione();
    void dopoIlMovimento();
    QString titoloDomanda() const;

    std::unique_ptr<RecordSetArchivio> rs_;
    std::vector<ColonnaMostrata> colonne_;
    bool caricata_ = false;
    bool ordinata_ = false;
    bool inSalvataggio_ = false;
    bool movimentoFermato_ = false;
};

// The template over the window's record type R: RecordCorrente,
// RecordMostrato and AppuntiFinestra, and the archive's slot, clipboard and
// open flag in the application state.
template <class R>
class FinestraArchivio : public LogicaArchivio {
public:
    struct Globali {
        R* selezione = nullptr;
        R* appunti = nullptr;
        bool* aperto = nullptr;
    };
    FinestraArchivio(DescrizioneArchivio descrizione, QSqlDatabase db, const ContestoArchivio& contesto,
                     Globali globali, std::function<int32_t&(R&)> chiave)
        : LogicaArchivio(std::move(descrizione), std::move(db), contesto), g_(globali), chiave_(std::move(chiave))
    {
    }

    R RecordCorrente{};
    R RecordMostrato{};
    R AppuntiFinestra{};

    // The exports of the window's table: the whole table, or the record
    // shown (nothing while the window shows none).
    void EsportaTabella(const QString& percorso) override { EsportaArchivioXML(stato_, barra_, percorso, d_.tabella, 0); }
    void EsportaRecordCorrente(const QString& percorso) override
    {
        EsportaRecordArchivio(stato_, barra_, percorso, d_.tabella, chiave_(RecordCorrente));
    }

protected:
    void CopiaInSelezioneEMostrato() override
    {
        if (g_.selezione)
            *g_.selezione = RecordCorrente;
        RecordMostrato = RecordCorrente;
    }
    void RipristinaMostrato() override { RecordCorrente = RecordMostrato; }
    void CopiaInAppunti() override
    {
        AppuntiFinestra = RecordCorrente;
        if (g_.appunti)
            *g_.appunti = RecordCorrente;
    }
    void IncollaDaAppunti() override { RecordCorrente = AppuntiFinestra; }
    int32_t ChiaveRecordCorrente() override { return chiave_(RecordCorrente); }
    void RecordMemorizzato() override { RecordMostrato = RecordCorrente; }
    void ImpostaChiaveCorrente(int32_t chiave) override
    {
        chiave_(RecordCorrente) = chiave;
        chiave_(RecordMostrato) = chiave;
        if (g_.selezione)
            chiave_(*g_.selezione) = chiave;
    }
    void AzzeraChiaveAppuntiArchivio() override
    {
        if (g_.appunti)
            chiave_(*g_.appunti) = 0;
    }
    void AzzeraChiaveSelezione() override
    {
        if (g_.selezione)
            chiave_(*g_.selezione) = 0;
    }
    void ImpostaAperto(bool aperto) override
    {
        if (g_.aperto)
            *g_.aperto = aperto;
    }
    // The slot alone, after a save that copies the record there.
    void CopiaInSelezione()
    {
        if (g_.selezione)
            *g_.selezione = RecordCorrente;
    }

    Globali g_;
    std::function<int32_t&(R&)> chiave_;
};

} // namespace caldavia
