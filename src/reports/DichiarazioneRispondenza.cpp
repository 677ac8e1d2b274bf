/*
 * Writes a one-page legal declaration into an open report document, choosing how tightly to set
 * it. The public function stores the printable width in the state, then lays the whole text out on
 * throwaway documents, from the loosest setting to the tightest, until one stays on a single page.
 * The same writing routine then fills the real document with the chosen setting, so a trial
 * measures the very text that is printed. Tables are handed over as one text, and the list of laws
 * is joined from rows kept ready-made.
 */
#include "reports/DichiarazioneRispondenza.h"

#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "reports/DocumentiLegali.h"
#include "reports/Stampa.h"

#include <iterator>

namespace caldavia {

namespace {

const QString FineRiga = QStringLiteral("\u00B6");

// Each entry is a complete table row: bullet, cell mark, text and closing ¶. A law added here
// needs all four, since the rows are joined as they stand and a lost ¶ would run two laws into one
// row.
const char16_t* const Leggi[] = {
    u"\u2022|Decreto del Presidente della Repubblica 26 agosto 1993, n.412 (GU 96 del 14/10/1993),  Regolamento "
    u"recante norme per la progettazione, l'installazione, l'esercizio e la manutenzione degli impianti termici "
    u"degli edifici ai fini del contenimento dei consumi di energia, in attuazione dell'art. 4, comma 4, della "
    u"legge 9 gennaio 1991, n.10\u00B6",
    u"\u2022|Decreto del 6 agosto 1994 (GU 203 del 31/08/1994), Modificazioni ed integrazioni alla tabella relativa "
    u"alle zone climatiche di appartenenza dei comuni italiani allegata al decreto del Presidente della Repubblica "
    u"26 agosto 1993, n.412, concernente il contenimento dei consumi di energia degli impianti termici negli "
    u"edifici\u00B6",
    u"\u2022|Decreto del 16 maggio 1995 (GU 119 del 24/05/1995), Modificazioni ed integrazioni  alla  tabella "
    u"relativa alle zone climatiche di appartenenza dei comuni italiani allegata al decreto del  Presidente  della "
    u" Repubblica  n. 412/1993,  concernente il contenimento dei consumi di energia degli impianti termici degli "
    u"edifici\u00B6",
    u"\u2022|Decreto del Presidente della Repubblica 15 novembre 1996, n.660 (GU 302 del 27/12/1999),  Regolamento "
    u"per l'attuazione della direttiva 92/42/CEE concernente i requisiti di rendimento delle  nuove caldaie ad "
    u"acqua calda, alimentate con combustibili liquidi o gassosi\u00B6",
    u"\u2022|Decreto del Presidente della Repubblica 21 dicembre 1999, n.551 (GU 81 del 06/04/2000),  Regolamento "
    u"recante modifiche al decreto del Presidente della Repubblica 26 agosto 1993 n. 412, in materia di "
    u"progettazione, installazione, esercizio e manutenzione degli impianti termici degli edifici, ai fini del "
    u"contenimenti dei consumi di energia\u00B6",
    u"\u2022|Decreto Legislativo 19 Agosto 2005, n. 192 attuazione della direttiva 2002/91/CE  (GU n. 222 del "
    u"23-9-2005- Suppl.to Ordinario n. 158),  al rendimento energetico nell'edilizia\u00B6",
    u"\u2022|Decreto Legislativo 29 dicembre 2006, n. 311 Disposizioni correttive ed integrative al decreto "
    u"legislativo 19 agosto 2005, n. 192, recante attuazione della direttiva 2002/91/CE, relativa al rendimento "
    u"energetico nell'edilizia\u00B6",
    u"\u2022|Decreto Legislativo 30/05/2008 n.115 - Attuazione della direttiva 2006/32/CE relativa all'efficienza "
    u"degli usi finali dell'energia e i servizi energetici e abrogazione della direttiva 93/76/CEE\u00B6",
    u"\u2022|Decreto del Presidente della Repubblica 2 aprile 2009 , n. 59 - Regolamento di attuazione "
    u"dell'articolo 4, comma 1, lettere a) e b) del decreto legislativo 19 agosto 2005, n. 192, concernente "
    u"l'attuazione della direttiva2002/91/CE sul rendimento energetico in edilizia.\u00B6",
    u"\u2022|Decreto del Ministero dello Sviluppo Economico del 26 giugno 2009 - Linee Guida Nazionali per la "
    u"certificazione energetica degli edifici.\u00B6",
};

} // namespace

QString ElencoLeggi(int32_t larghezzaStampabile)
{
    // For a width of 10000 the format row is "400|=9600¶", so the bullet column and the text
    // column together fill the width.
    QString testo = QStringLiteral("400|=") + TestoLarghezza(larghezzaStampabile - 400) + FineRiga;
    for (const char16_t* legge : Leggi)
        testo += QString::fromUtf16(legge);
    return testo;
}

namespace {

// How tightly the page is set: the line spacing and the sizes of the text
// and of the laws. The first is the declaration as it is meant; the others
// keep it on its one page when the designer's data run long.
struct Stretta {
    int interlinea;
    double testo;
    // Two points above the text in every setting, so the title keeps its weight as the page
    // tightens.
    double titolo;
    double leggi;
};
// Ordered from loosest to tightest, because the first that fits is taken and the last is the
// fallback. The first three differ in line spacing alone, so spacing is given up before the type
// gets smaller; a new entry must keep this order.
constexpr Stretta Strette[] = {{120, 12, 14, 10}, {110, 12, 14, 10}, {100, 12, 14, 10}, {100, 11, 13, 9},
                               {100, 10, 12, 8},  {90, 9, 11, 7.5}, {80, 8, 10, 7}};

// Writes the declaration from the current cursor, alike for a trial and for the real document.
// LarghezzaStampabile must already be set in the state.
void scrivi(DocumentoStampa stampa, const Stretta& st, const ImpostazioniUtente& i, const QDate& dataStampa)
{
    DocumentoReport& d = stampa.documento;
    const int32_t W = stampa.stato.LarghezzaStampabile;
    // Integer division drops the remainder: a width of 10000 gives three columns of 3333, one unit
    // short of the whole.
    const int32_t T = W / 3;
    d.TitoloDocumento = QStringLiteral("Dichiarazione di rispondenza");
    d.Interlinea = st.interlinea;
    d.Carattere = {FontStampa(i), st.testo, false};

    d.Carattere.punti = st.titolo;
    d.Allineamento = AllineamentoReport::Centro;
    d.Carattere.grassetto = true;
    d.Paragrafo(QString());
    d.Paragrafo(QStringLiteral("DICHIARAZIONE DI RISPONDENZA"));
    d.Carattere.punti = st.testo;
    d.Allineamento = AllineamentoReport::Giustificato;
    d.Paragrafo(QString());

    // Adds a piece to the sentence being built, setting its weight first. The designer's name,
    // province and number go in bold, so the sentence has to be passed in pieces, each stating its
    // own weight.
    const auto run = [&d](const QString& testo, bool grassetto) {
        d.Carattere.grassetto = grassetto;
        d.Testo(testo);
    };
    run(QStringLiteral("Il sottoscritto "), false);
    run(i.nome_progettista.trimmed(), true);
    run(QStringLiteral(" iscritto all'albo ") + ArticoloOrdine(i.ordine) + u' ' + i.ordine.trimmed()
            + QStringLiteral(" della provincia di "),
        false);
    run(i.provincia_iscrizione.trimmed(), true);
    run(QStringLiteral(", numero dell'iscrizione: "), false);
    run(i.numero_iscrizione.trimmed(), true);
    run(QStringLiteral(", essendo a conoscenza delle sanzioni previste dall'articolo 15, commi 1 e 2, del decreto "
                       "legislativo di attuazione della direttiva 2002/91/CE"),
        false);
    // The first empty paragraph ends the sentence built by the runs; the second leaves a blank
    // line.
    d.Paragrafo(QString());
    d.Paragrafo(QString());

    d.Allineamento = AllineamentoReport::Centro;
    d.Carattere.grassetto = true;
    d.Paragrafo(QStringLiteral("DICHIARA"));
    d.Allineamento = AllineamentoReport::Giustificato;
    d.Paragrafo(QString());
    d.Carattere.grassetto = false;
    d.Paragrafo(QStringLiteral("sotto la propria personale responsabilità che:"));
    d.Paragrafo(QString());
    d.Paragrafo(QString());

    // Set once here for the three tables that follow, which are printed with the rules current at
    // the time.
    d.BordoTabella = BordoNessuno;
    StampaTabellaTesto(
        stampa,
        QStringLiteral("400|=") + TestoLarghezza(W - 400) + FineRiga
            + QStringLiteral("a)|il progetto relativo alle opere di cui sopra è rispondente alle prescrizioni "
                             "contenute del decreto attuativo della direttiva 2002/91/CE")
            + FineRiga
            + QStringLiteral("b)|i dati e le informazioni contenuti nella relazione tecnica sono conformi a quanto "
                             "contenuto o desumibile dagli elaborati progettuali.")
            + FineRiga
            + QStringLiteral("c)|il progetto relativo alle opere di cui sopra è rispondente alle prescrizioni "
                             "contenute nella legge 9 gennaio 1991, n.10 e nei suoi regolamenti di attuazione, in "
                             "particolare:\r\n"));

    // A table takes the font current when it is printed, so the laws need a table of their own to
    // be set smaller than points a) to c). The text size is put back right after for the signature
    // block.
    d.Carattere.punti = st.leggi;
    StampaTabellaTesto(stampa, ElencoLeggi(W));
    d.Carattere.punti = st.testo;
    d.Paragrafo(QString());

    QString data = QStringLiteral("Data, ");
    // With any other value of StampaData the cell holds just "Data, ", and the same happens when
    // the date is not valid, since DataDocumento then returns an empty text.
    if (i.StampaData == 1)
        data += DataDocumento(dataStampa);
    // Three equal centred columns: the date on the left, the signature on the right. The empty
    // cells in "||" keep the middle column blank and push the second row's text under "Il
    // progettista".
    StampaTabellaTesto(stampa, u'^' + TestoLarghezza(T) + QStringLiteral("|^") + TestoLarghezza(T)
                                   + QStringLiteral("|^") + TestoLarghezza(T) + FineRiga + data
                                   + QStringLiteral("||Il progettista") + FineRiga
                                   + QStringLiteral("||(Timbro e Firma)") + FineRiga);
}

// Whether the declaration set so ends on the page it begins on: laid out
// on a document of the same page, from the same height, without events,
// with a copy of the state (the document's own stays as it is).
bool StaInUnaPagina(DocumentoStampa stampa, const Stretta& st, const ImpostazioniUtente& i, const QDate& dataStampa)
{
    // Paper, orientation and margins are copied because they decide where the page ends; the font
    // and spacing need no copying, as scrivi sets them itself.
    const DocumentoReport& d = stampa.documento;
    DocumentoReport prova;
    prova.CodiceCarta = d.CodiceCarta;
    prova.Orientamento = d.Orientamento;
    prova.CartaSenzaCodice = d.CartaSenzaCodice;
    prova.MarginLeft = d.MarginLeft;
    prova.MarginRight = d.MarginRight;
    prova.MarginTop = d.MarginTop;
    prova.MarginBottom = d.MarginBottom;
    prova.IniziaDoc();
    // The declaration may begin partway down a page, so the trial must have the same room left
    // below it.
    prova.ImpostaCurrentY(d.CurrentY());
    // StampaTabellaTesto stores each table's text in the state, so writing with the real one would
    // change it during a trial.
    StatoStampa stato = stampa.stato;
    scrivi({prova, stato}, st, i, dataStampa);
    prova.FineDoc();
    // The trial starts with its own first page, so pages already in the real document do not
    // count.
    return prova.NumeroPagine() == 1;
}

} // namespace

void StampaDichiarazioneRispondenza(DocumentoStampa stampa, const ImpostazioniUtente& i, const QDate& dataStampa)
{
    const AttesaPuntatore clessidra;
    DocumentoReport& d = stampa.documento;
    StatoStampa& s = stampa.stato;
    // Must come before the trials: scrivi reads the width from the state, and each trial works on
    // a copy of that state.
    s.LarghezzaStampabile = d.PageWidth() - d.MarginLeft - d.MarginRight;
    // The declaration is one page, signature included: the first setting
    // that keeps it there, the tightest when none does.
    const Stretta* scelta = &Strette[std::size(Strette) - 1];
    // If the settings with spacing 120 and 110 spill over and the one with 100 fits, the third is
    // taken and the smaller sizes are never tried. At worst the text is laid out seven times
    // before the real writing.
    for (const Stretta& st : Strette)
        if (StaInUnaPagina(stampa, st, i, dataStampa)) {
            // Points into the constant array, not at a loop copy, so it stays valid after the
            // loop.
            scelta = &st;
            break;
        }
    scrivi(stampa, *scelta, i, dataStampa);
}

} // namespace caldavia
