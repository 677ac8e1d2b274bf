#pragma once
// The state shared by the windows of every subsystem: dialog results,
// current selections, the current project's name and flags, operations in
// progress, open-window flags and the values fixed at start-up.
#include "core/ProgettoRecordArchivio.h"

#include <QDate>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace caldavia {

struct Progetto;

// The program's title: the caption of its windows and dialogs.
inline const QString TitoloProgramma = QStringLiteral("Caldavia 6");
// Pi as the program computes with it (a Single).
inline constexpr float PiGrecoProgramma = float(M_PI);
// The name of month 1..12 in lower case ("gennaio"); "" outside.
QString NomeMese(int mese);

// The state shared by the windows of every subsystem; AzzeraStato() puts an
// object back to its start values.
struct StatoApplicazione {
    // (The selections on the project are its document's:
    // core/DocumentoProgetto.h; a dialog's answer is its opener's return value.)

    // Current project (its name, path and flags are the project's own:
    // core/Progetto.h)
    bool SalvataggioConNomeEseguito = false;
    bool ProgettoAperto = false;

    // Operations in progress
    bool EsportazioneQuirela = false;
    bool AperturaProgettoQuirela = false;
    bool AggiornamentoInCorso = false;
    bool MessaggiSospesi = false;
    int32_t ModalitaSnap = 0;
    QString TestoInizialeCampo;
    QString TestoAnnullato;
    bool ApriSenzaDisegno = false;
    bool RigenerazioneEsplicita = false;
    QString UltimoFileDXF;
    bool AnteprimaReport = false;
    bool AnteprimaReportCert = false;

    // Open windows
    bool GraficiAperto = false;
    bool DispersioniAperto = false;
    bool ArchivioMaterialiAperto = false;
    bool ArchivioStruttureAperto = false;
    bool ArchivioPontiAperto = false;
    bool ArchivioDatiClimaticiAperto = false;
    bool ArchivioGeneratoriAperto = false;

    // Values fixed at start-up
    QString TitoloApplicazione = TitoloProgramma;
    QString CartellaTemporanea;
    float PiGreco = 0.0f;
    std::array<QString, 13> NomiMesi{};       // 1..12
    std::array<int16_t, 13> GiorniMese{};     // 1..12
    float NumeroVersione = 0.0f;
    QDate DataStampa;
    bool EnergieRinnovabiliAttive = true;
    bool SistemaOperativoSupportato = true;
    float CoefficientiVento[5][5] = {};
    // The wind class (1..4) of a place by its wind region (1..5, "A".."E")
    // and its position row (1 coastal, 2 sub-coastal, 3..9 inland by altitude
    // band); 0 where the table gives none. The program ships no values for it
    // (UNI 10349's table is not held here): the wind-speed tool refuses to
    // run while it is empty.
    int16_t ClasseVentoLocalita[6][10] = {};

    // The record last shown or saved in each archive window; key 0 = none.
    MaterialeArchivio SelezioneMateriale;
    // The key of the material the materials archive window shows; 0 when it
    // is closed or shows none.
    int32_t MaterialeSelezionato = 0;
    StrutturaEdiliziaArchivio SelezioneStruttura;
    PonteTermicoArchivio SelezionePonteTermico;
    DatiClimatici SelezioneDatiClimatici;
    GeneratoreArchivio SelezioneGeneratore;
    // The archives' own clipboards, filled by their windows' copy and cut;
    // key 0 while empty.
    MaterialeArchivio AppuntiMateriale;
    StrutturaEdiliziaArchivio AppuntiStruttura;
    // The layers of the opaque structure last copied or cut in the
    // structures' archive, innermost first in slots 1..12; a slot whose
    // ID_strato is above 0 holds a layer.
    std::array<StratoArchivio, MaxStratiArchivio + 1> AppuntiStrati{};
    PonteTermicoArchivio AppuntiPonteTermico;
    DatiClimatici AppuntiDatiClimatici;
    GeneratoreArchivio AppuntiGeneratore;
    // The generators' pictures go beside their records: the one the window
    // last showed, and the one copied with the clipboard's record (empty
    // bytes: no picture). The project takes these, never the record's own.
    QByteArray ImmagineSelezioneGeneratore;
    QByteArray ImmagineAppuntiGeneratore;

    // The pick-list dialog "ricerca": the kind of list shown ("edilizie lt",
    // "ponti lt", "zonet", ...), the slot shown in each row (row r, from 1,
    // is element r - 1) and the row chosen (from 1; 0 when cancelled); while
    // the list opens, the row it opens at (from 1; 0 none).
    QString TipoElencoRicerca;
    std::vector<int16_t> ElencoSlotRicerca;
    int16_t RigaRicerca = 0;
    // The number after the first character of the code of the row last
    // clicked in "ricerca" ("S12" gives 12).
    int16_t NumeroCodiceRicerca = 0;

    // The input dialogs' values that outlive them: the exact-match choice of
    // the last search (0 or 1), the correction factor's mode of the unheated
    // spaces (those kept on the project are its document's).
    int16_t CorrispondenzaEsatta = 0;
    int16_t ModoFattoreCorrezione = 0;

    // True while the print preview replaces the menus.
    bool AnteprimaVisibile = false;
    // True while the preview builds its first document.
    bool AnteprimaInCostruzione = false;
    // Set by the plan when a drawing read was refused as not a DXF file.
    bool LetturaDXFNonValida = false;

    // The filter the shared file dialog last had (from 1): the one last asked
    // for, or the one the user confirmed a file with.
    int FiltroDialogoFile = 1;

    // Archive exchange and the multiple-record picker: the rows added by the
    // import under way (the windows show it), the key of the row chosen in the
    // picker (0 when abandoned) and the direction of its next re-sort (false
    // ascending; flipped by every header click, kept from one use to the next).
    int32_t RecordImportati = 0;
    int32_t IDRecordScelto = 0;
    bool OrdinamentoDiscendenteSelezione = false;
};

// The program's state: the one instance, which app/ makes and hands to the
// code below it (for app/ and the tests).
StatoApplicazione& Stato();
// The whole state to its start values, as before InizializzaVariabili.
void AzzeraStato(StatoApplicazione& stato);

// Start values of the shared state (PiGreco, month names and days, window
// flags, wind coefficients). Menu enabling and the saturation-pressure table
// are called by the start-up sequence around it.
void InizializzaVariabili(StatoApplicazione& stato);
// The same, and the project untitled, not modified and never saved.
void InizializzaVariabili(StatoApplicazione& stato, Progetto& p);
// The decimal and thousands separators (platform's Separatori()) from the
// user's locale.
void ImpostaSeparatoriDecimali();
// SistemaOperativoSupportato, NumeroVersione and CartellaTemporanea; the
// process's temporary folder is made at the first call.
void InizializzaDatiApplicazione(StatoApplicazione& stato);
// Full path of a temporary file of this process: its temporary folder (the
// CartellaTemporanea that InizializzaDatiApplicazione gave) + "/" + name. The
// folder is the process's, not a state's: one per running copy of the
// program, so that copies never share a file, removed at exit.
QString FileTemporaneo(const QString& nome);
// Removes the per-process temporary folder and what it holds.
void RimuoviCartellaTemporanea();

} // namespace caldavia
