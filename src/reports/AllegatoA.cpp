/*
 * Prints the energy qualification certificate of Allegato A as a numbered form, then a page of
 * compilation notes. StampaAllegatoA goes from top to bottom over one report document whose font,
 * alignment and spacing stay in force until changed, so they must be set before the text they
 * apply to. ModuloAllegato writes to that same document and switches faces between labels and
 * values. The functions for terminals and regulation turn stored codes into Italian text, empty
 * for an unknown code, and ElencoNorme builds the table of standards as one text.
 */
#include "reports/AllegatoA.h"

#include "calc/IndiciPrestazione.h"
#include "core/Impostazioni.h"
#include "core/ZonaClimatica.h"
#include "platform/TestoMaiuscole.h"
#include "platform/TestoNumeri.h"
#include "reports/DocumentiLegali.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/Stampa.h"
#include "reports/TabelleComponenti.h"

#include <initializer_list>

namespace caldavia {

namespace {

// Ends a row in the table text built by ElencoNorme. The entries of Norme carry the same character
// inside their literals, so a change here has to be made there too.
const QString FineRiga = QStringLiteral("\u00B6");
const QString TimesNewRoman = QStringLiteral("Times New Roman");

// Picks the text at position codice, counted from 0. In a list of five, codes 0 to 4 are found,
// while -1 and 5 give an empty text, so an unexpected code in a project leaves the field blank. A
// null entry also gives an empty text.
QString daLista(std::initializer_list<const char16_t*> testi, int codice)
{
    // Must come before the pointer arithmetic below, which would otherwise leave the list.
    if (codice < 0 || codice >= int(testi.size()))
        return {};
    const char16_t* t = *(testi.begin() + codice);
    return t ? QString::fromUtf16(t) : QString();
}

// Each entry is one complete table row: a bullet for the first cell, the bar between cells, the
// text, and the sign that ends the row. A new standard needs the same shape, since ElencoNorme
// joins the entries with nothing between them. The order here is the printed order.
const char16_t* const Norme[] = {
    u"\u2022|Norma UNI TS 11300 Prestazioni energetiche degli edifici - Parte 1: determinazione del fabbisogno di "
    u"energia termica dell'edificio per la climatizzazione estiva ed invernale\u00B6",
    u"\u2022|Norma UNI TS 11300 Prestazioni energetiche degli edifici - Parte 2: determinazione del fabbisogno di "
    u"energia primaria e dei rendimenti per la climatizzazione invernale e la produzione di acqua calda sanitaria "
    u"nel caso di utilizzo di combustibili fossili\u00B6",
    u"\u2022|Norma UNI EN ISO 13790 - 2008 Prestazione energetica degli edifici - Calcolo del fabbisogno di energia "
    u"per il riscaldamento e il raffrescamento\u00B6",
    u"\u2022|Norma UNI EN ISO 6946 - Componenti ed elementi per edilizia - Resistenza termica e trasmittanza termica "
    u"- Metodo di calcolo\u00B6",
    u"\u2022|Norma UNI 10348 - Riscaldamento degli edifici - rendimento dei sistemi di riscaldamento - metodo di "
    u"calcolo, attuativa dell'art.5, comma 2\u00B6",
    u"\u2022|Norma UNI 10349 - Riscaldamento degli edifici - dati climatici, strumentale per l'applicazione della "
    u"UNI 10344\u00B6",
    u"\u2022|Norma UNI 10379-05 - Riscaldamento degli edifici - fabbisogno energetico convenzionale normalizzato - "
    u"metodo di calcolo, attuativa dell'art.8 comma 3\u00B6",
    u"\u2022|Norma UNI EN ISO 10077-1 - Prestazione termica di finestre, porte e chiusure - Calcolo della "
    u"trasmittanza termica - Metodo semplificato\u00B6",
    u"\u2022|Norma UNI EN ISO 13370 - Prestazione termica degli edifici - Trasferimento di calore attraverso il "
    u"terreno - Metodi di calcolo\u00B6",
    u"\u2022|Norma UNI 10351 - Materiali da costruzione - valori della conduttività e permeabilità al vapore\u00B6",
    u"\u2022|Norma UNI 10355 - Murature e solai - valori della resistenza termica e metodo di calcolo\u00B6",
    u"\u2022|Norma UNI EN ISO 14683 - Coefficiente di trasmissione termica lineica - Metodi semplificati e valori di "
    u"riferimento\u00B6",
};

// The compilation notes, in their order (there is no note (9)).
const char16_t* const Note[] = {
    u"(1) Ubicazione dell\u2019edificio - definire l\u2019indirizzo preciso dell\u2019immobile con provincia, comune "
    u"e CAP, oppure i dati catastali (codice comune, foglio, mappale subalterno).",
    u"(2) Dato da indicare ove disponibile",
    u"(3) Dati del proprietario (nome, cognome, indirizzo, codice fiscale)",
    u"(4) Destinazione d\u2019uso: secondo art. 3 D.P.R. 412/93.",
    u"(5) Tipologia edilizia: precisare la tipologia dell\u2019edificio: (linea, torre, schiera, villino isolato, "
    u"bifamiliare, palazzina piccola/media/grande, etc.)\u00B6 nel caso di appartamento in condominio: dichiararlo "
    u"e precisare la tipologia dell\u2019edificio ed il numero di unità immobiliari presenti\u00B6 nel caso di unità "
    u"immobiliari non residenziali facenti parte di un edificio: dichiararlo e precisare la tipologia "
    u"dell\u2019edificio.",
    u"(6) Tipologia costruttiva: precisare il procedimento costruttivo adottato per la realizzazione "
    u"dell\u2019immobile (es: muratura portante, telaio in calcestruzzo armato, telaio in acciaio, mista, pannelli "
    u"prefabbricati, ecc).",
    u"(7) Volume lordo riscaldato: è il volume lordo, espresso in metri cubi, delle parti di edificio riscaldate, "
    u"definito dalle superfici che lo delimitano.",
    u"(8) Superficie disperdente: è la superficie, espressa in metri quadrati, che delimita verso l\u2019esterno, "
    u"ovvero verso vani non dotati di impianti di riscaldamento, il volume riscaldato V.",
    u"(10) Superficie utile: superficie netta calpestabile di un edificio, espressa in metri quadrati.",
    u"(11) Eventuali interventi di manutenzione straordinaria o ristrutturazione: indicare la data e la tipologia "
    u"degli interventi effettuati, ove tali dati siano disponibili.",
    u"(12) Anno d\u2019installazione del generatore di calore: indicare ove noto\u00B6 se l\u2019anno "
    u"d\u2019installazione coincide con l\u2019anno di costruzione dell\u2019edificio lasciare in bianco\u00B6 in "
    u"caso di più sostituzioni, indicare la data dell\u2019ultima sostituzione.",
    u"(13) Indicare se trattasi di impianto autonomo o impianto centralizzato. In quest\u2019ultimo caso, indicare "
    u"se esiste o meno una contabilizzazione del calore per singolo utente.",
    u"(14) Indicare se trattasi di: termosifoni, pannelli radianti, ventilconvettori, ecc.",
    u"(15) Indicare se trattasi di distribuzione a: colonne montanti, per piano, ecc.",
    u"(16) Indicare se la regolazione è effettuata con: valvole termostatiche, centralina programmabile, bruciatore "
    u"modulante, ecc.",
    u"(17) Specificare se la caldaia è a condensazione o meno. Nel caso in cui non sia a condensazione, indicare il "
    u"rendimento al 100% della potenza nominale del focolare, riportato sul libretto di uso e manutenzione della "
    u"caldaia.",
    u"(18) Indicare se viene usato gas metano, gasolio, GPL, ecc.",
    u"(19) Riportare il dato come indicato sulla targhetta della caldaia, sul libretto di impianto o centrale, o sul "
    u"libretto di uso e manutenzione della caldaia.",
    u"(20) Eventuali interventi di manutenzione straordinaria o ristrutturazione: indicare la data e la tipologia "
    u"degli interventi effettuati sull\u2019impianto di riscaldamento.",
    u"(21) Zona climatica: come definita all\u2019art. 2 del D.P.R. 412/93, anche chiedendo al Comune di ubicazione "
    u"dell\u2019immobile.",
    u"(22) Gradi giorno: indicare i gradi giorno della località facendo riferimento all\u2019allegato A del D.P.R. "
    u"412/93 e aggiornamenti, anche chiedendo al Comune di ubicazione dell\u2019immobile.",
    u"(23) Tipologia di sistemi per l\u2019utilizzazione delle fonti rinnovabili: indicare e descrivere "
    u"l\u2019eventuale presenza di impianti per l\u2019utilizzazione delle fonti rinnovabili (fotovoltaici, solare "
    u"termico, biomassa, solari passivi, ecc.).",
    u"(24) Richiamare, con riferimento all\u2019allegato M del decreto legislativo 192/05 come modificato dal decreto "
    u"legislativo 311/06, le norme tecniche utilizzate per il calcolo dei fabbisogni energetici e dell\u2019indice di "
    u"prestazione.",
    u"(25) Richiamare, con riferimento all\u2019allegato I del decreto legislativo 192/05 come modificato dal decreto "
    u"legislativo 311/06, la metodologia utilizzata per il calcolo dei fabbisogni di energia e dell\u2019indice di "
    u"prestazione energetica. Nel caso di utilizzo del metodo semplificato di cui all\u2019allegato B al presente "
    u"decreto evidenziare l\u2019applicazione delle Raccomandazioni CTI-R 03/3 ivi richiamate.",
    u"(26) Specificare i valori dei parametri climatici utilizzati per il calcolo dei fabbisogni di energia e "
    u"dell\u2019indice di prestazione (Gradi giorno e temperatura esterna di progetto).",
    u"(27) Fornire una descrizione sintetica dell\u2019edificio (numero di piani, numero di appartamento per piano, "
    u"tipo di paramento esterno, tipo di copertura superiore, ecc.), dell\u2019uso a cui è adibito.",
    u"(28) Indicare il risultato ottenuto sulla base dei riferimenti richiamati alle note 24, 25 e 26.",
    u"(29) E\u2019 il parametro ottenuto come da indicazioni della nota 28 diviso la superficie utile (nota 10) o il "
    u"volume lordo riscaldato (nota 7).",
    u"(30) Indicare, in relazione all\u2019ubicazione e alla tipologia dell\u2019edificio, i pertinenti valori "
    u"limiti previsti dall\u2019allegato C, comma 1, del decreto legislativo 192/05 come modificato dal decreto "
    u"legislativo 311/06",
    u"(31) Elencare i possibili interventi di miglioramento dell\u2019efficienza energetica tecnicamente ed "
    u"economicamente applicabili all\u2019edificio e ai suoi impianti, specificando la tipologia, il costo "
    u"indicativo ed il risparmio energetico atteso.",
    u"(32) Dati riferiti al tecnico abilitato che produce l\u2019attestazione di qualificazione energetica.",
};

// The three faces of the form's lines.
enum class Faccia { Intestazione, Etichetta, Valore };

// Writes the form's lines through a reference to the report, which must outlive it. It has no
// state of its own: the face it sets stays on the document, so text the caller then writes
// directly takes the last face used.
class ModuloAllegato {
public:
    explicit ModuloAllegato(DocumentoReport& d) : d_(d) {}

    // Both flags are set on each call, so nothing carries over from the face before: a heading has
    // bold and emphasis, a label neither, a value just bold.
    void faccia(Faccia f)
    {
        d_.Carattere.grassetto = f != Faccia::Etichetta;
        d_.Carattere.enfasi = f == Faccia::Intestazione;
    }
    // Unlike the other methods, this one clears the face once the heading is written, so a
    // paragraph written directly afterwards is plain.
    void intestazione(const QString& testo)
    {
        faccia(Faccia::Intestazione);
        d_.Paragrafo(testo);
        d_.Carattere.grassetto = false;
        d_.Carattere.enfasi = false;
    }
    // Does not end the line. Successive runs join on one line until the caller closes it with
    // Paragrafo.
    void run(Faccia f, const QString& testo)
    {
        faccia(f);
        d_.Testo(testo);
    }
    // The label, then each value as a run of the value face, then the end
    // of the line; no value: the line ends after the label.
    void campo(const QString& etichetta, std::initializer_list<QString> valori)
    {
        run(Faccia::Etichetta, etichetta);
        faccia(Faccia::Valore);
        // The values follow each other with no separator, so a caller passing several must put the
        // blanks and commas inside the texts.
        for (const QString& v : valori)
            d_.Testo(v);
        // Closes the line begun by the runs. The value face stays in force after this.
        d_.Paragrafo(QString());
    }
    // The braces select the overload that takes a list; passing valore bare would make this
    // function call itself.
    void campo(const QString& etichetta, const QString& valore) { campo(etichetta, {valore}); }
    // A line that ends after its label.
    void soloEtichetta(const QString& etichetta) { campo(etichetta, std::initializer_list<QString>{}); }
    // A field whose value stays empty, followed by an empty line when dopo.
    void vuoto(const QString& etichetta, bool dopo = false)
    {
        // Passes one empty value, while soloEtichetta passes none; the label is what shows in both
        // cases.
        campo(etichetta, QString());
        if (dopo)
            d_.Paragrafo(QString());
    }

private:
    DocumentoReport& d_;
};

// Float fields are widened to double on the way in, which loses nothing.
QString num(double valore, const char* maschera) { return FormatNumero(valore, QString::fromLatin1(maschera)); }

} // namespace

QString TestoTerminaleErogazione(int16_t tipoAltezzaInterna, int16_t terminale)
{
    // The same terminal code has a different meaning in the two lists. Code 0 is a warm-air
    // generator here and radiators on an insulated outer wall below; code 6 is the insulated floor
    // panels here, while below those have code 5. Both arguments must therefore come from the same
    // zone.
    if (tipoAltezzaInterna == 1)
        return daLista({u"Generatore d'aria calda singolo a basamento o pensile", u"Aerotermi ad acqua",
                        u"Generatore d'aria calda singolo pensile a condensazione",
                        u"Strisce radianti ad acqua, a vapore, a fuoco diretto", u"Riscaldatori ad infrarossi",
                        u"Pannelli a pavimento annegati", u"Pannelli a pavimento (isolati)"},
                       terminale);
    // Any height type other than 1 comes here. This list has nine entries against seven above, so
    // code 7 gives ceiling panels here and an empty text there.
    return daLista({u"Radiatori su parete esterna isolata", u"Radiatori su parete interna",
                    u"Ventilconvettori valori riferiti a t media acqua = 45 °C", u"Termoconvettori",
                    u"Bocchette in sistemi ad aria calda", u"Pannelli isolati annegati a pavimento",
                    u"Pannelli annegati a pavimento", u"Pannelli a soffitto", u"Pannelli a parete"},
                   terminale);
}

QString TestoRegolazione(int16_t tipo)
{
    // The position in the list is the stored code, 0 to 4. Moving an entry or inserting one in the
    // middle would change what existing projects print.
    return daLista({u"Solo Climatica (compensazione con sonda esterna)", u"Solo ambiente con regolatore",
                    u"Climatica + ambiente con regolatore", u"Solo zona con regolatore",
                    u"Climatica + zona con regolatore"},
                   tipo);
}

QString TestoCaratteristicheRegolatore(int16_t caratteristiche)
{
    // Each text starts with its own dash because it is printed straight after the regulation type:
    // codes 1 and 1 together read "Solo ambiente con regolatore - Caratteristiche regolatore: PI o
    // PID". An unknown code gives an empty text and so leaves no loose dash on the line.
    return daLista({u" - Caratteristiche regolatore: 0n off", u" - Caratteristiche regolatore: PI o PID",
                    u" - Caratteristiche regolatore: P banda prop. 0,5 °C",
                    u" - Caratteristiche regolatore: P banda prop. 1 °C",
                    u" - Caratteristiche regolatore: P banda prop. 2 °C"},
                   caratteristiche);
}

QString ElencoNorme(int32_t larghezzaStampabile)
{
    // The first row sets the column widths: 400 for the bullets and the rest for the text, so a
    // printable width of 10000 leaves 9600. The width must exceed 400 for the second column to
    // have any room.
    QString testo = QStringLiteral("400|=") + TestoLarghezza(larghezzaStampabile - 400) + FineRiga;
    // The rows are appended unchanged, as each literal already has its separator and its end.
    for (const char16_t* norma : Norme)
        testo += QString::fromUtf16(norma);
    return testo;
}

void StampaAllegatoA(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& i, const QDate& dataStampa)
{
    DocumentoReport& d = stampa.documento;
    const TipoDatiGenerali& g = p.DatiGenerali;
    const DatiClimatici& clima = g.DatiClimatici;
    // Items (14) and (16) describe thermal zone 1 alone, read from slot 1 whether or not it is in
    // use.
    const ZonaTermica& zona = p.ZoneTermiche[1];
    const RegolazioneZona& regolazione = p.RegolazioniZone[1];
    // The two codes act on different items: "C" fills (18) and (19), "A" changes (29) and empties
    // (30). With any other code, (18) and (19) stay empty while (29) and (30) are printed as for
    // "C".
    const bool combustione = g.tipog == QLatin1String("C");
    const bool senzaGeneratore = g.tipog == QLatin1String("A");

    d.TitoloDocumento = QStringLiteral("ATTESTATO DI QUALIFICAZIONE ENERGETICA D.Lgs. 311/06 - Allegato A");
    d.Interlinea = 100;
    d.Carattere.nome = TimesNewRoman;
    d.Carattere.punti = 12;
    d.Allineamento = AllineamentoReport::Destra;
    d.Paragrafo(QStringLiteral("ALLEGATO A"));
    d.Carattere.punti = 14;
    d.Allineamento = AllineamentoReport::Centro;
    d.Carattere.grassetto = true;
    d.Paragrafo(QStringLiteral("ATTESTATO DI QUALIFICAZIONE ENERGETICA"));
    // Only the size goes back; bold and centring are still on from the title and apply to this
    // line too.
    d.Carattere.punti = 12;
    d.Paragrafo(QStringLiteral("(dati riferiti alla situazione successiva agli interventi)"));

    // Shares the document with d, so the calls through m and those through d below act on one font
    // and write one sequence of text.
    ModuloAllegato m(d);
    m.faccia(Faccia::Intestazione);
    d.Allineamento = AllineamentoReport::Sinistra;
    // The wider spacing of the form. It holds until the table of standards, which sets its own and
    // then has to put this one back.
    d.Interlinea = 150;
    d.Carattere.punti = 11;
    d.Paragrafo(QString());

    m.intestazione(QStringLiteral("Dati generali"));
    // The numbers in brackets tie the fields to the notes on the last page. They are typed into
    // both sets of texts, so renumbering a field means changing its note as well.
    m.campo(QStringLiteral("(1) Ubicazione dell\u2019edificio: "), g.ubicazione.trimmed());
    // Nothing is read from the project for the items written with vuoto: the form shows the label
    // and leaves the value blank.
    m.vuoto(QStringLiteral("(2) Anno di costruzione: "));
    m.vuoto(QStringLiteral("(3) Proprietà dell\u2019edificio: "));
    m.campo(QStringLiteral("(4) Destinazione d\u2019uso: "), g.categoria.trimmed());
    m.vuoto(QStringLiteral("(5) Tipologia edilizia: "));
    m.intestazione(QStringLiteral("Involucro edilizio"));
    m.vuoto(QStringLiteral("(6) Tipologia costruttiva: "));
    m.campo(QStringLiteral("(7) Volume lordo riscaldato V [m³]: "), num(g.volume, "#############0.0#"));
    m.campo(QStringLiteral("(8) Superficie disperdente S [m²]: "), num(g.superficie, "#############0.0#"));
    // The ratio is taken as stored in the project and not divided here from the two figures above,
    // so it is as current as that stored value.
    m.campo(QStringLiteral("(9) Rapporto S/V [1/m]: "), num(p.ssuv, "#############0.00"));
    m.campo(QStringLiteral("(10) Superficie utile [m²]: "), num(g.area_pavi, "#############0.0#"));
    // The second argument adds an empty line under the field; items (20), (23) and (31) do the
    // same.
    m.vuoto(QStringLiteral("(11) Eventuali interventi di manutenzione straordinaria o ristrutturazione: "), true);
    m.vuoto(QStringLiteral("(12) Anno d\u2019installazione del generatore di calore: "));
    m.intestazione(QStringLiteral("Impianto di riscaldamento"));
    m.vuoto(QStringLiteral("(13) Tipo di impianto: "));
    m.campo(QStringLiteral("(14) Tipo di terminali di erogazione del calore: "),
            TestoTerminaleErogazione(zona.tipo_altezza_interna, zona.tipo_terminale_erogazione));
    m.soloEtichetta(QStringLiteral("(15) Tipo di distribuzione: "));
    // Two values on one line: the regulation type, then the regulator's characteristics, whose
    // text brings its own dash.
    m.campo(QStringLiteral("(16) Tipo di regolazione: "),
            {TestoRegolazione(regolazione.RegolazioneTipo11300),
             TestoCaratteristicheRegolatore(regolazione.RegolazioneCaratteristiche11300)});
    m.campo(QStringLiteral("(17) Tipo di generatore: "), g.descrizione_generatore.trimmed());
    // The labels are printed in both branches, so the numbering of the form has no gap; without
    // combustion just the values are left out.
    if (combustione) {
        m.campo(QStringLiteral("(18) Combustibile utilizzato: "), TestoCombustibile(g.TipoCombustibile));
        m.campo(QStringLiteral("(19) Potenza nominale al focolare del generatore di calore [kW]: "),
                num(g.potenza_focolare, "########0.0##"));
    } else {
        m.soloEtichetta(QStringLiteral("(18) Combustibile utilizzato: "));
        m.soloEtichetta(QStringLiteral("(19) Potenza nominale al focolare del generatore di calore [kW]: "));
    }
    m.vuoto(QStringLiteral("(20) Eventuali interventi di manutenzione straordinaria o ristrutturazione: "), true);
    m.intestazione(QStringLiteral("Dati climatici"));
    m.campo(QStringLiteral("(21) Zona climatica: "), ZonaClimaticaDelSito(clima));
    m.campo(QStringLiteral("(22) Gradi giorno: "), num(clima.gradi_giorno, "##############0"));
    m.intestazione(QStringLiteral("Tecnologie di utilizzo delle fonti rinnovabili, ove presenti"));
    m.vuoto(QStringLiteral("(23) Tipologia di sistemi per l\u2019utilizzazione delle fonti rinnovabili: "), true);
    // This title uses the value face, bold without emphasis, which sets it apart from the section
    // headings written by intestazione. It is set by hand because the text goes directly to d.
    m.faccia(Faccia::Valore);
    d.Paragrafo(QStringLiteral("Risultati della valutazione energetica"));
    m.intestazione(QStringLiteral("Dati generali"));
    m.run(Faccia::Etichetta, QStringLiteral("(24) Riferimento alle norme tecniche utilizzate: "));
    // Ends the label's line, so that the table starts below it.
    d.Paragrafo(QString());

    // The table of standards needs its own settings: no border, tighter spacing and plain 8 point
    // type. They are set on the shared document before the table is printed.
    d.BordoTabella = BordoNessuno;
    d.Interlinea = 80;
    d.Carattere = {TimesNewRoman, 8, false};
    StampaTabellaTesto(stampa, ElencoNorme(stampa.stato.LarghezzaStampabile));
    // Written before the settings are restored, so this empty line still has the table's small
    // type and spacing.
    d.Paragrafo(QString());
    // Puts back the form's spacing, size and label face; without this the remaining items would
    // print like the table. The font name needs no restoring, since the table used the same one.
    d.Interlinea = 150;
    d.Carattere.punti = 11;
    m.faccia(Faccia::Etichetta);

    // A fixed text: the method named here does not depend on anything in the project.
    m.campo(QStringLiteral("(25) Metodo di valutazione della prestazione energetica utilizzato: "),
            QStringLiteral("Norma UNI TS 11300:2008 parte 1 e parte 2"));
    // Labels and values alternate on this line, which campo cannot do, so it is built from single
    // runs and closed by the empty paragraph after them. The degree days are the same figure, with
    // the same mask, as in item (22).
    m.run(Faccia::Etichetta, QStringLiteral("(26) Parametri climatici utilizzati: "));
    m.run(Faccia::Etichetta, QStringLiteral("Gradi giorno: "));
    m.run(Faccia::Valore, num(clima.gradi_giorno, "##############0"));
    m.run(Faccia::Etichetta, QStringLiteral(" - Temperatura esterna di progetto: "));
    m.run(Faccia::Valore, num(clima.temprif, "###,##0.0"));
    d.Paragrafo(QString());
    m.intestazione(QStringLiteral("Dati di ingresso"));
    m.campo(QStringLiteral("(27) Descrizione dell\u2019edificio e della sua localizzazione e della destinazione "
                           "d\u2019uso: "),
            g.edificio.trimmed());
    m.intestazione(QStringLiteral("Risultati"));
    // The total is held in MJ and printed in kWh, hence the division by 3.6: 36000 MJ become 10000
    // kWh.
    m.campo(QStringLiteral("(28) Fabbisogno di energia primaria per la climatizzazione invernale [kWh/anno]: "),
            num(double(p.Qp_H_tot) / 3.6, "###,###,###"));
    // For code "A" the item changes label as well as value: it gives the index of the envelope,
    // EPiInv, in place of the building's EPi. The latter gets its text from TestoIndicePrestazione
    // and not from num.
    if (senzaGeneratore)
        m.campo(QStringLiteral("(29) Indice dell'involucro edilizio [kWh/mq anno o kWh/mc anno]: "),
                num(p.EPiInv, "##########0.0"));
    else
        m.campo(QStringLiteral("(29) Indice di prestazione energetica per la climatizzazione invernale proprio "
                               "dell\u2019edificio [kWh/mq anno o kWh/mc anno]: "),
                TestoIndicePrestazione(p.EPi, QStringLiteral("##########0.0")));
    // Kept in a variable because both branches below print the same label.
    const QString limite = QStringLiteral("(30) Pertinente valore limite dell\u2019indice di prestazione energetica "
                                          "limite per la climatizzazione invernale [kWh/mq anno o kWh/mc anno]: ");
    // The limit is printed only beside EPi; when item (29) shows the envelope index instead, the
    // label stands alone.
    if (senzaGeneratore)
        m.soloEtichetta(limite);
    else
        m.campo(limite, num(p.EPi_lim, "##########0.0"));
    m.intestazione(QStringLiteral("Lista delle raccomandazioni"));
    m.vuoto(QStringLiteral("(31) Indicazione dei potenziali interventi di miglioramento delle prestazioni "
                           "energetiche con una loro valutazione sintetica in termini di costi benefici: "),
            true);
    m.intestazione(QStringLiteral("Dati relativi al compilatore"));
    // The five pieces form one sentence, and the fixed ones carry the blanks and the comma since
    // campo adds none. The fixed words are printed even when the designer's settings are empty.
    m.campo(QStringLiteral("(32) Indicare il nome del compilatore, il ruolo in relazione all\u2019edificio in "
                           "oggetto, data di nascita, iscrizione all\u2019albo professionale, residenza: "),
            {i.nome_progettista.trimmed(),
             QStringLiteral(" iscritto all'albo ") + ArticoloOrdine(i.ordine) + u' ' + i.ordine.trimmed()
                 + QStringLiteral(" della provincia di "),
             i.provincia_iscrizione.trimmed(), QStringLiteral(", numero dell'iscrizione: "),
             i.numero_iscrizione.trimmed()});
    // Two empty lines keep the signature table apart from the last field.
    d.Paragrafo(QString());
    d.Paragrafo(QString());

    // Whole-number division: a width of 10000 gives three columns of 3333, so the table may fall
    // short of the printable width by up to two units but does not exceed it.
    const int32_t T = stampa.stato.LarghezzaStampabile / 3;
    QString luogo;
    // Any value other than 1 leaves luogo empty, and the first cell then shows just its caption.
    // The date is the one passed in by the caller, not read from the clock here.
    if (i.StampaData == 1)
        luogo = InizialiMaiuscole(clima.comune.trimmed()) + QStringLiteral(", ") + DataDocumento(dataStampa);
    // One row of three cells; the empty middle one holds the place and date apart from the
    // signature.
    d.BordoTabella = BordoNessuno;
    // The municipality is the project's text: it keeps its cell whatever it holds.
    StampaTabellaCelle(stampa,
                       u'^' + TestoLarghezza(T) + QStringLiteral("|^") + TestoLarghezza(T) + QStringLiteral("|^")
                           + TestoLarghezza(T),
                       {{QStringLiteral("Luogo e data,\r\n") + luogo, QString(),
                         QStringLiteral("Timbro e firma del tecnico")}});
    // The notes start on a page of their own. The settings made before this still apply there, so
    // size, weight, alignment and spacing are set again below.
    d.NuovaPagina();

    d.Carattere.punti = 10;
    d.Carattere.grassetto = true;
    d.Allineamento = AllineamentoReport::Centro;
    d.Interlinea = 100;
    d.Paragrafo(QStringLiteral("NOTE PER LA COMPILAZIONE DELL\u2019ALLEGATO A"));
    d.Paragrafo(QString());
    // Alignment and weight change after the title and before the loop; otherwise the notes would
    // come out centred and bold.
    d.Allineamento = AllineamentoReport::Giustificato;
    d.Carattere.grassetto = false;
    // One paragraph for each note. The number is part of the note's text, so nothing is counted
    // here and the jump from (8) to (10) needs no handling. The paragraph signs inside some notes
    // are passed on as they are.
    for (const char16_t* nota : Note)
        d.Paragrafo(QString::fromUtf16(nota));
}

} // namespace caldavia
