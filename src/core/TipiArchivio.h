#pragma once
// The five archive kinds (materials, building structures, thermal bridges,
// climate data, heat generators), each described once: its window's Tag
// and caption, the "&Archivi" entry and the toolbar button that open it,
// its table in the archive database with its key column and the order its
// window loads the rows in, its name and order in the multiple-record picker
// (archives/SelezioneMultipla.h), the words its messages use, its
// legacy exchange filter, the state's flag while its window is open, whether
// a record of it is chosen, the window's modified flag that an Edit command
// (cut, paste) sets, and its two boxes in the print dialog. Every
// menu, the print dialog, the preview's toolbar, the commands, the archive
// windows, the exchange files, the picker and the start-up read it; the
// documents each box prints are the report catalogue's (StampeArchivio,
// reports/Catalogo.h).
#include <QString>
#include <array>

namespace caldavia {

class FinestraFiglia;
struct StatoApplicazione;

struct TipoArchivio {
    const QString& tag;        // the window's Tag (core/FinestraFiglia.h)
    const char* titolo;        // the window's caption
    const char* voce;          // the "&Archivi" entry that opens the window
    const char* pulsante;      // the toolbar button that runs that entry
    const char* tabella;       // its table in the archive database
    const char* chiave;        // the table's key column
    const char* ordine;        // the columns its window loads the rows by, joined by ","
    const char* selezione;     // its name in the multiple-record picker, "" when the picker has none
    const char* ordineSelezione; // the picker's order of the rows found, joined by ","
    const char* parola;        // the archive's words in the messages ("materiali")
    const char* filtroLegacy;  // the legacy exchange filter of the import dialog, "" for none
    bool StatoApplicazione::*aperto;                  // set while its window is open
    bool (*recordScelto)(const StatoApplicazione& s); // a record of it is chosen in its window
    // What a cut or paste into one of its text boxes marks modified.
    void (FinestraFiglia::*segnaModificata)(bool modificata);
    int casellaScheda;         // the print dialog's box of its card (Check1(n))
    int casellaElenco;         // and of its list
};

// The kinds in the order of the "&Archivi" menu, the toolbar and the print
// dialog.
const std::array<TipoArchivio, 5>& TipiArchivio();
// The kind of a Tag (exact match); none for any other window.
const TipoArchivio* TipoArchivioDelTag(const QString& tag);

} // namespace caldavia
