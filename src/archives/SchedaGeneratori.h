#pragma once
// The sheet of the generators' archive window below its widgets: the record
// it shows and edits, its boxes, lists, frames and picture by their names,
// and what loading, showing, committing, saving and blanking a record do to
// them. The window's frame (archives/FinestraArchivio.h) calls these from its
// record operations; the widget in archives/ui only lays the controls out
// and forwards their events.
#include "archives/TestoSql.h"
#include "core/InputNumerico.h"
#include "core/ProgettoRecordArchivio.h"
#include "platform/FiltroTasti.h"
#include "platform/NomiControlli.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QSqlRecord;

namespace caldavia {

class BarraStato;
struct ServiziFinestre;
struct StatoApplicazione;

// The names the window gives its controls.
const NomiControlli& NomiControlliGeneratori();

// The five lists of the sheet, in the order the window fills them: Combo1
// "Tipologia" (tipo), Combo2 "Fluido termovettore", Combo3 "Tipo caldaia",
// Combo4 "Tipo pompa di calore", Combo5 "Combustibile" (the project's own
// fuel list, same order).
const QStringList& VociListaGeneratori(int combo);
// The caption of a list's label, and of each box's label (Label1 by box).
QString EtichettaListaGeneratori(int combo);
QString EtichettaCasellaGeneratori(int casella);

// How a number box of the sheet commits: its check and range (the limit of
// the auxiliaries is the record's own nominal power / 20), its label and
// ending, the mask it is shown with after the commit, and the key filter.
struct CasellaGeneratore {
    int indice = 0;
    float GeneratoreArchivio::*membro = nullptr;
    RegolaNumero regola;
    QString mascheraMostra;   // the mask the record is shown with
    FiltroTasti filtro = FiltroTasti::Decimale;
};
// The number boxes 2..8, 10, 11; nullptr for a text box (0, 1, 9).
const CasellaGeneratore* CasellaNumericaGeneratori(int indice);
// The rule of a box for this record (the auxiliaries' maximum follows its
// nominal power).
RegolaNumero RegolaCasellaGeneratori(const CasellaGeneratore& casella, const GeneratoreArchivio& record);

constexpr int CaselleGeneratore = 12;  // Text1(0..11)
constexpr int ListeGeneratore = 5;     // Combo1..Combo5

// The records and flags the sheet works on: its own, or those of the
// window's frame (the frame's template holds RecordCorrente, RecordMostrato,
// AppuntiFinestra, the modified flag and NuovoRecordInCorso).
struct RecordSchedaGeneratori {
    GeneratoreArchivio RecordCorrente;
    GeneratoreArchivio RecordMostrato;
    GeneratoreArchivio AppuntiFinestra;
    bool RecordModificato = false;
    bool NuovoRecordInCorso = false;
};

// The sheet works on the state it is given (the archive's selection and
// clipboard, the suspended messages); its number boxes report in the status
// bar and sound the warning of the windows' services it is given.
class SchedaGeneratori : private RecordSchedaGeneratori {
public:
    SchedaGeneratori(StatoApplicazione& stato, BarraStato& barra, const ServiziFinestre& finestre);
    SchedaGeneratori(StatoApplicazione& stato, BarraStato& barra, const ServiziFinestre& finestre,
                     GeneratoreArchivio& corrente, GeneratoreArchivio& mostrato, GeneratoreArchivio& appunti,
                     bool& modificato, bool& nuovo);
    SchedaGeneratori(const SchedaGeneratori&) = delete;
    SchedaGeneratori& operator=(const SchedaGeneratori&) = delete;

    // Load of the window: the clipboard and the two pictures emptied, the
    // pump's frame hidden, the flags cleared.
    void Carica();
    // Unload: nothing selected any more.
    void Scarica();

    // The current row into the record (every column but nascondi; a NULL
    // gives the blank value, the key stays).
    void CaricaRiga(const QSqlRecord& riga);
    // Shows RecordCorrente and publishes it as the selection.
    void MostraRecordCorrente();
    // Commits the sheet (unless a new row is being written) and gives back
    // the column values to write to the row, the picture apart (Image1).
    ValoriRiga SalvaRecordCorrente();
    // After the row was written: the picture stored is the record's, the
    // selection takes the record.
    void RigaMemorizzata(int32_t chiave);
    // The blank record of a new row: the key and the fluid stay.
    void AzzeraRecordCorrente();

    // Events of the sheet.
    void CommitCasella(int indice);                 // Text1_LostFocus
    void TastoCasella(int indice, int16_t& tasto);  // Text1_KeyPress
    void ScegliVoce(int combo, int posizione);      // ComboN_Click
    // The picture commands: a picture chosen (nothing: no change), the
    // question before the picture is cleared, one from the clipboard.
    void ImmagineScelta(const QByteArray& immagine);
    void CancellaImmagine();
    void ImmagineIncollata(const QByteArray& immagine);
    // "cancel": the record and the picture as last shown.
    void Annulla();
    // "copy" and "cut": the record into the window's and the archive's
    // clipboard, with the picture shown.
    void Copia();
    // "paste": the clipboard's record shown with its picture.
    void Incolla();

    GeneratoreArchivio& RecordCorrente;
    GeneratoreArchivio& RecordMostrato;
    GeneratoreArchivio& AppuntiFinestra;
    bool& RecordModificato;
    bool& NuovoRecordInCorso;
    bool ImmagineGiaImpostata = false;

    // The controls.
    std::array<QString, CaselleGeneratore> Text1;
    std::array<int, ListeGeneratore + 1> Combo{};   // Combo1..Combo5: the list position
    bool FrameCombustioneVisibile = true;
    bool FramePompaVisibile = false;
    QString EtichettaPotenza;                        // Label1(3)
    QByteArray Image1;                               // the picture shown
    QByteArray Image2;                               // the picture as last shown

private:
    void MostraCasella(int indice, const QString& maschera);
    void CommitCasellaNumerica(const CasellaGeneratore& casella);
    void MostraTipo();

    StatoApplicazione& stato_;
    BarraStato& barra_;
    const ServiziFinestre& finestre_;
    // The text each box was given from the record: a box that still shows it
    // is untouched, and commits the record's own value.
    std::array<QString, CaselleGeneratore> mostrato_;
};

// The list and its order, the sort table and the find column of the window.
struct OrdineGeneratori {
    QString colonna;
    QString tieBreak;
};
const std::vector<OrdineGeneratori>& OrdiniGeneratori();
// The order clause of a header click on a column (its first key " DESC" when
// descending); nothing for a column the window does not sort.
std::optional<QString> OrdinamentoGeneratori(const QString& colonna, bool discendente);

// The find's prompt, before the input box's second sentence.
QString PromptRicercaGeneratori();

// The import of an exchange file into Generatori: only a name ending in
// "xml" (any case) is read, the progress and the closing message in barra;
// the count of the rows stored.
int ImportaGeneratori(StatoApplicazione& stato, BarraStato& barra, const QString& percorso);
QString MessaggioImportazioneGeneratori(int record);

} // namespace caldavia
