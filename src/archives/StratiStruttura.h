#pragma once
// The layers of the structure shown in the structures' archive window
// "edilizie_new", without widgets: the layer record set RecADOStrati (the
// Strati rows of one structure in Posizione order, the model of the layer
// list Grid1), the layer card (Text3(0..9), Option1, Combo1, Check1, Label4,
// Frame6, the hatch picture Image2), the layer tabs C1Tab2, the layer
// commands of Funzioni2 and Toolbar2, the material pasted or taken from the
// materials window, and the layers copied with a structure.
//
// The structure window's logic owns it and answers its ports; the widget
// shows its state and forwards the card's events.
#include "archives/CaselleScheda.h"
#include "archives/RecordSetArchivio.h"
#include "core/ProgettoRecordArchivio.h"

#include <QByteArray>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace caldavia {

class AvvisiArchivi;
class BarraStato;
class ListaImmagini;
struct StatoApplicazione;

// The texts of the layer part.
namespace TestiStrati {
inline const QString DomandaModificheStrato = QStringLiteral(
    "Attenzione! Sono state effettuate delle modifiche allo strato corrente. Si vogliono memorizzare le variazioni?");
inline const QString PrimoStrato = QStringLiteral("Primo strato della struttura");
inline const QString UltimoStrato = QStringLiteral("Ultimo strato della struttura");
inline const QString TroppiStrati = QStringLiteral("Una struttura può avere al più 12 strati");
inline const QString MaterialeInserito = QStringLiteral("Materiale inserito in archivio");
// "Lista dei materiali" tab captions.
inline const QString SchedeConStrati = QStringLiteral("Lista dei materiali|Scheda materiale");
inline const QString SchedeSenzaStrati = QStringLiteral("Lista dei materiali");
} // namespace TestiStrati

// A shown column of the layer list: its column of Strati, heading, width
// (twips) and number mask ("" as stored). Every other column is hidden.
struct ColonnaStrati {
    QString colonna;
    QString intestazione;
    int larghezza;
    QString maschera;
};
const std::vector<ColonnaStrati>& ColonneGrid1();
// The width every column of Grid1 starts with, hidden.
inline constexpr int LarghezzaColonnaStratiNascosta = 1200;

// The entries of Combo1 ("Retino"): 0 "Nessuno", 1 "Utente", 2.. the hatches.
const QStringList& VociCombo1();

// What the structure window gives the layer part.
struct PorteStrati {
    // The key of RecADO's current row; 0 when none (or a row not yet written).
    std::function<int32_t()> ChiaveStruttura;
    // Store and recompute, after a layer was stored: MantieniStrati set,
    // ricalcola_struttura, MantieniStrati cleared, StrutturaModificata set.
    std::function<void()> RicalcolaDopoStrato;
    // MostraRecord: the structure shown again, which reopens the layers
    // (Apri) with the first one current.
    std::function<void()> MostraStruttura;
    // The window's flags the layer commands read or set (may be null).
    bool* NuovoRecordInCorso = nullptr;
    bool* LetturaSospesa = nullptr;
    bool* StrutturaModificata = nullptr;
    // Grid1 takes the focus (the list page is current); may be empty.
    std::function<void()> FuocoGrid1;
    // A status message; empty: MostraMessaggioStato.
    std::function<void(const QString&)> MessaggioStato;
};

class LogicaStrati {
public:
    // The hatch pictures the card shows; the notice of the materials added
    // to the archive (InserisciMaterialeArchivio).
    LogicaStrati(QSqlDatabase db, StatoApplicazione& stato, BarraStato& barra, const ServiziFinestre& finestre,
                 const ListaImmagini& retini, AvvisiArchivi& avvisi);
    ~LogicaStrati();
    LogicaStrati(const LogicaStrati&) = delete;
    LogicaStrati& operator=(const LogicaStrati&) = delete;

    PorteStrati Porte;

    // ---- The layer record set (the model of Grid1)
    RecordSetArchivio& RecADOStrati() { return *rs_; }
    // Opens the layers of structure chiave (0: none) and shows the first:
    // the record set reopened, NumeroStrati counted, the card emptied with
    // Option1(0) and "Strato ", then the first row shown (mostra_strato) and
    // the tabs set.
    void Apri(int32_t chiave);
    // The layers closed (a glazed structure, or none shown).
    void Chiudi();

    // ---- State
    int16_t NumeroStrati = 0;
    StratoArchivio StratoCorrente;
    StratoArchivio StratoMostrato;
    bool StratoModificato = false;
    bool SchedaInCompilazione = false;

    // ---- The card
    TestiScheda<10> Scheda;        // Text3(0..9)
    int Option1 = 0;               // 0 "Conducibilità [W/m K]", 1 "Conduttanza [W/m² K]"
    int Combo1 = 0;                // the hatch index
    bool Check1 = false;           // the frontal-mass flag (hidden)
    QString Label4 = QStringLiteral("Strato ");
    QString Frame6Caption;         // "Strato: n"
    bool Frame6Visibile = false;
    QByteArray ImmagineUtente;     // the layer's own hatch picture (Combo1 on "Utente")
    QImage Image2;                 // the hatch shown
    QString C1Tab2Caption = TestiStrati::SchedeSenzaStrati;
    int C1Tab2Pagina = 0;
    bool PulsantiImmagineAbilitati = false; // "image" and "imagedel" of Toolbar2

    // ---- Operations
    void mostra_strato();
    // The card into the current row (not committed); whether a row took it.
    bool SalvaStrato();
    void AzzeraStrato();
    void aggiorna_schede_strati();
    // The layer commands, by exact key (ChiaveFunzioni2; another is reported).
    void Funzioni2(const QString& chiave);
    void IncollaMateriale();
    void InserisciMaterialeArchivio();
    // The layers of the structure being copied (SelezioneStruttura, when
    // AppuntiStruttura is opaque) into AppuntiStrati, and their whole rows
    // kept for a paste after a cut.
    void CopiaStratiNegliAppunti();
    // The layers of structure sorgente copied under structure nuova; false
    // (reported) when the archive refuses them.
    bool IncollaStratiStruttura(int32_t nuova, int32_t sorgente);
    // The layer's own picture set or cleared by the window's picture commands.
    void ImpostaImmagineUtente(const QByteArray& immagine);

    // ---- Handlers
    void Combo1_Click(int indice);
    void C1Tab2_Click(int pagina);
    void Text3_GotFocus(int indice);
    void Text3_KeyPress(int indice, int16_t& tasto);
    void Text3_LostFocus(int indice);
    void Option1_Click(int indice);
    // The record set about to leave its row: the layer's save question.
    void RecADOStrati_WillMove();
    // The current row changed: Frame6's caption, the layer shown, the tabs.
    void Grid1_RowColChange();

private:
    void committa(int indice);
    int32_t chiaveStruttura() const;
    static void impostaFlag(bool* flag, bool valore);
    void messaggioStato(const QString& testo);
    void memorizzaERicalcola();
    bool scrivi();
    void mostraRetino();
    void scriviTermico(double valore);
    void scriviNumero(int indice, float valore);
    void scriviValoreTermico(int opzione, float valore);
    void muro();
    void nuovo();
    void sposta(bool inAlto);
    void rinumera();
    void dopoCancellazione();
    void mostraStruttura();
    void fuoco();
    bool chiedi(const QString& testo);

    QSqlDatabase db_;
    StatoApplicazione& stato_;
    BarraStato& barra_;
    const ServiziFinestre& finestre_;
    const ListaImmagini& retini_;
    AvvisiArchivi& avvisi_;
    std::unique_ptr<RecordSetArchivio> rs_;
    int32_t chiave_ = 0;
    double termicoScritto_ = 0; // the value Text3(3) was last written from
    // The rows of the structure last copied, for a paste after a cut.
    int32_t chiaveRigheAppunti_ = 0;
    std::vector<QSqlRecord> righeAppunti_;
};

} // namespace caldavia
