// The technical report of D.Lgs. 311/06, Allegato E: the opening, sections 1
// to 10, the thermal tables of the structure types and the transmittance
// check. Every section goes on from the state the previous one left: the
// report is one flow of paragraphs and tables in "Times New Roman".
#include "reports/RelazioneTecnica311.h"

#include "calc/RisultatiCalcolo.h"
#include "calc/IndiciPrestazione.h"
#include "core/CodiciSpazio.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "reports/Catalogo.h"
#include "reports/DocumentiLegali.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/RelazioneInterno.h"
#include "reports/Stampa.h"
#include "reports/TabelleComponenti.h"

namespace caldavia {

namespace {

// Ends a row in the table texts, where "|" separates the cells. The fixed lists below carry the
// same sign inside their literals, so changing it here means changing it there too.
const QChar FineRiga(0x00B6);

// ---- Fixed texts -----------------------------------------------------------------------------------

const QString TestoPreambolo = QStringLiteral(
    "Lo schema di relazione tecnica proposto nel seguito contiene le informazioni minime necessarie per accertare "
    "l'osservanza delle norme vigenti da parte degli organismi pubblici competenti. Lo schema di relazione tecnica "
    "si riferisce all'applicazione integrale del decreto legislativo. Nel caso di applicazione parziale e/o "
    "limitata al rispetto di specifici parametri, livelli prestazionali e prescrizioni le informazione e i "
    "documenti relativi ai paragrafi 5, 6, 7, 8 e 9 devono essere predisposti in modo congruente con il livello "
    "di applicazione.");
const QString TestoSito = QStringLiteral(
    "Sito in (specificare l'ubicazione o, in alternativa indicare che è da edificare nel terreno di cui si "
    "riportano gli estremi del censimento al Nuovo Catasto Territoriale)");
// The gaps are room for the number and the date to be written by hand; StampaSezione1 prints the
// line as it stands.
const QString TestoConcessione = QStringLiteral("Concessione edilizia n.                  del     ");
const QString TestoClassificazione = QStringLiteral(
    "Classificazione dell'edificio (o del complesso di edifici) in base alla categoria di cui all'articolo 3 del "
    "decreto del Presidente della Repubblica 26 agosto 1993, n. 412 ¶ per edifici costituiti da parti "
    "appartenenti a categorie differenti, specificare le diverse categorie)");
// A list body for StampaElenco: the box is the first cell, the text after the bar the second, and
// the closing sign ends the row.
const QString TestoEdificioPubblico = QStringLiteral(
    "[  ]|L'edificio (o il complesso di edifici) rientra tra quelli di proprietà pubblica o adibiti ad uso "
    "pubblico ai fini dell'articolo 5, comma 15, del decreto del Presidente della Repubblica 26 agosto 1993, n. "
    "412 (utilizzo delle fonti rinnovabili di energia) e dell'allegato I, comma 14 del decreto legislativo¶");
const QString TestoMacchineDiverse = QStringLiteral(
    "Per gli impianti termici con o senza produzione di acqua calda sanitaria, che utilizzano, in tutto o in "
    "parte, macchine diverse dai generatori di calore convenzionali, quali ad esempio: macchine frigorifere, "
    "pompe di calore, gruppi di cogenerazione di energia termica ed elettrica, le prestazioni delle macchine "
    "diverse dai generatori di calore sono fornite indicando le caratteristiche normalmente utilizzate per le "
    "specifiche apparecchiature, applicando, ove esistenti, le vigenti norme tecniche.");
const QString TestoRegolazioneLocali = QStringLiteral(
    "Dispositivi per la regolazione automatica della temperatura ambiente nei singoli locali o nelle singole "
    "zone, ciascuna avente caratteristiche di uso ed esposizioni uniformi");
const QString TestoMassaSuperficiale = QStringLiteral(
    "Per tutte le categorie di edifici, così come classificati in base alla destinazione d'uso all'articolo 3 "
    "del D.P.R. 412/93, ad eccezione delle categorie E.6 ed E.8, il progettista, al fine di limitare i "
    "fabbisogni energetici per la climatizzazione estiva e di contenere la temperatura interna degli ambienti, "
    "nel caso di edifici di nuova costruzione e nel caso di ristrutturazioni di edifici esistenti di cui "
    "all'articolo 3, comma 2, lettere a), b) e c), punto 1, quest'ultimo limitatamente alle ristrutturazioni "
    "totali verifica, in tutte le zone climatiche ad esclusione della F, per le località nelle quali il valore "
    "medio mensile dell'irradianza sul piano orizzontale, nel mese di massima insolazione estiva sia maggiore o "
    "uguale a 290 [W/m²], che il valore della massa superficiale delle pareti opache verticali, orizzontali o "
    "inclinate sia superiore a 230 [kg/m²].");

// ---- Writing helpers ---------------------------------------------------------------------------------

// The paragraph operations as the report's sections use them, on the
// report document given.
struct Scrittura {
    // d is a reference to the report's document, kept for short. The sections write through it,
    // and through stampa, into the same document, which must outlive this object.
    explicit Scrittura(DocumentoStampa s) : stampa(s), d(s.documento) {}
    DocumentoStampa stampa;
    DocumentoReport& d;

    // This setter and the next change the document's current format, which stays in force for the
    // text that follows until it is changed again. The sections rely on it: a line may take its
    // weight or size from a call several lines above.
    void grassetto(bool b) { d.Carattere.grassetto = b; }
    void punti(double p) { d.Carattere.punti = p; }
    void paragrafo(const QString& t) { d.Paragrafo(t); }
    // Has two effects, depending on what comes before. After testo() it closes the line being
    // built; after a finished paragraph it adds an empty one. So two calls after a run of text
    // give the end of the line and then one blank line.
    void vuota() { d.Paragrafo(QString()); }
    // Adds a run to the line being built without ending it, so that the format can change within a
    // line. A call of vuota() or paragrafo() must follow to close it.
    void testo(const QString& t) { d.Testo(t); }
    // Plain label, bold value, end of line; bold stays on.
    void valore(const QString& etichetta, const QString& valore)
    {
        grassetto(false);
        d.Testo(etichetta);
        grassetto(true);
        d.Testo(valore);
        d.Paragrafo(QString());
    }
    // Plain label, and the bold value only when there is one to print.
    void valoreSe(const QString& etichetta, bool stampa, const QString& valore)
    {
        // Afterwards bold is on only if the value was printed, so a caller that needs a given
        // weight must set it. The value's text is built by the caller even when it is not used.
        // The flag hides the member of the same name within this method.
        grassetto(false);
        d.Testo(etichetta);
        if (stampa) {
            grassetto(true);
            d.Testo(valore);
        }
        d.Paragrafo(QString());
    }
    // Writes a group of fixed lines in the format in force, without blank lines between them. The
    // texts are UTF-16 literals, read up to their closing zero, so accented letters need no
    // conversion.
    void paragrafi(std::initializer_list<const char16_t*> testi)
    {
        for (const char16_t* t : testi)
            d.Paragrafo(QString::fromUtf16(t));
    }
    // Twips are twentieths of a point, 1440 to the inch: the 720 used by the sections is half an
    // inch. The indent stays until it is set back to 0.
    void rientro(int twips) { d.RientroSinistro = twips; }
    // A heading in bold at 12 points, then plain at 10 with an empty line.
    void titoloSezione(const QString& t)
    {
        grassetto(true);
        punti(12);
        d.Paragrafo(t);
        grassetto(false);
        punti(10);
        vuota();
    }
};

// Prints the table text format row + body rows with the rules given, and
// leaves it in the shared table buffer.
void StampaTabellaTesto(Scrittura& s, const QString& formato, const QString& corpo, int bordo)
{
    // The border is a setting of the document that would carry over to the next table, so it is
    // given each time. The format comes without its row mark, which is added below. The qualified
    // name picks the namespace's print function instead of this helper of the same name.
    s.d.BordoTabella = bordo;
    caldavia::StampaTabellaTesto(s.stampa, formato + FineRiga + corpo);
}

// The two-column list (box or counter, then the text) on the printable width.
void StampaElenco(Scrittura& s, int32_t primaColonna, const QString& corpo)
{
    // FormatoElenco ends its text with the row mark and StampaTabellaTesto adds one itself. The
    // last character is therefore cut off here; otherwise an empty row would stand between the
    // format and the body.
    QString formato = FormatoElenco(primaColonna, s.stampa.stato.LarghezzaStampabile);
    formato.chop(1);
    StampaTabellaTesto(s, formato, corpo, BordoNessuno);
}

// ---- Opening and sections 1 and 2 -------------------------------------------------------------

void StampaApertura(Scrittura& s)
{
    DocumentoReport& d = s.d;
    // Besides printing the heading, this section sets the state that the rest of the report starts
    // from: document title, font and spacing. It must therefore run first.
    d.TitoloDocumento = NomeCatalogo(DocumentoCatalogo::RelazioneTecnica311);
    d.Interlinea = 100;
    d.Carattere = {QStringLiteral("Times New Roman"), 10, false};
    d.Allineamento = AllineamentoReport::Destra;
    s.paragrafo(QStringLiteral("Allegato E"));
    s.punti(9);
    s.paragrafo(QStringLiteral("(Allegato I, comma 15)"));
    s.vuota();
    s.vuota();
    s.punti(14);
    d.Allineamento = AllineamentoReport::Centro;
    s.grassetto(true);
    s.paragrafo(QStringLiteral("RELAZIONE TECNICA DI CUI ALL'ARTICOLO 28 DELLA LEGGE 9"));
    s.paragrafo(QStringLiteral("GENNAIO 1991, N. 10, ATTESTANTE LA RISPONDENZA ALLE"));
    s.paragrafo(QStringLiteral("PRESCRIZIONI IN MATERIA DI CONTENIMENTO DEL CONSUMO"));
    s.paragrafo(QStringLiteral("ENERGETICO DEGLI EDIFICI"));
    // The indents on both sides apply only to the preamble and are set back to 0 right after it,
    // since they would narrow the paragraphs that follow.
    d.RientroSinistro = 720;
    d.RientroDestro = 720;
    s.punti(10);
    d.Allineamento = AllineamentoReport::Giustificato;
    s.vuota();
    s.grassetto(false);
    s.paragrafo(TestoPreambolo);
    d.RientroSinistro = 0;
    d.RientroDestro = 0;
    s.grassetto(true);
    s.punti(12);
    d.Allineamento = AllineamentoReport::Sinistra;
    s.vuota();
    s.vuota();
    s.paragrafo(QStringLiteral("1. INFORMAZIONI  GENERALI"));
    s.grassetto(false);
    s.vuota();
    // From here on the text is justified, at 10 points and with 150 % line spacing. StampaSezione1
    // sets none of these itself and depends on them.
    d.Allineamento = AllineamentoReport::Giustificato;
    s.punti(10);
    d.Interlinea = 150;
}

// Alternates plain labels and bold project data. Lines with no data behind them, such as the
// building permit and the number of housing units, print as bare labels to be completed by hand.
void StampaSezione1(Scrittura& s, const DatiGenerali& g)
{
    s.grassetto(false);
    s.testo(QStringLiteral("Comune di "));
    s.grassetto(true);
    s.testo(Rifilato(g.DatiClimatici.comune));
    s.grassetto(false);
    s.testo(QStringLiteral(" Provincia "));
    s.grassetto(true);
    s.testo(Rifilato(g.DatiClimatici.provincia));
    // Ends the line holding the municipality and the province, which was built from four runs; it
    // does not add a blank line.
    s.vuota();

    // A label, the project's text in bold below it, an empty line.
    const auto voce = [&s](const QString& etichetta, const QString& valore) {
        // The weight is set before each of the two paragraphs and returned to plain at the end.
        // The fixed lines that follow a call, such as the building permit, rely on that.
        s.grassetto(false);
        s.paragrafo(etichetta);
        s.grassetto(true);
        s.paragrafo(Rifilato(valore));
        s.grassetto(false);
        s.vuota();
    };
    voce(QStringLiteral("Progetto per la realizzazione di (specificare il tipo di opere)"), g.progetto);
    voce(TestoSito, g.ubicazione);
    s.paragrafo(TestoConcessione);
    s.vuota();
    s.paragrafo(TestoClassificazione);
    s.grassetto(true);
    s.paragrafo(Rifilato(g.categoria));
    s.grassetto(false);
    s.paragrafo(QStringLiteral("Numero delle unità abitative"));
    s.vuota();
    voce(QStringLiteral("Committente"), g.committente);
    voce(QStringLiteral("Progettista(i) degli impianti termici e dell'isolamento termico dell'edificio "),
         g.progettista);
    voce(QStringLiteral("Direttore(i) degli impianti termici e dell'isolamento termico dell'edificio"), g.direttore);
    // The list takes a first column of 500 twips for the box, and the text column gets the rest of
    // the printable width.
    StampaElenco(s, 500, TestoEdificioPubblico);
    s.d.NuovaPagina();
}

void StampaSezione2(Scrittura& s)
{
    s.grassetto(true);
    s.punti(12);
    s.paragrafo(QStringLiteral("2. FATTORI TIPOLOGICI DELL'EDIFICIO (O DEL COMPLESSO DI EDIFICI)"));
    s.grassetto(false);
    s.vuota();
    s.punti(10);
    s.paragrafo(QStringLiteral("Gli elementi tipologici forniti, al solo scopo di supportare la presente relazione "
                               "tecnica, sono i seguenti:"));
    s.vuota();
    // Three rows, although the literal is spread over more source lines: adjacent pieces join into
    // one string, and only the sign at the end of a sentence closes a row.
    StampaElenco(s, 500, QStringLiteral(
                             "[  ]|Piante di ciascun piano degli edifici con orientamento e indicazione d'uso "
                             "prevalente dei singoli locali¶"
                             "[  ]|Prospetti e sezioni degli edifici con evidenziazione dei sistemi di protezione "
                             "solare¶"
                             "[  ]|Elaborati grafici relativi ad eventuali sistemi solari passivi specificatamente "
                             "progettati per favorire lo sfruttamento degli apporti solari¶"));
}

// ---- Sections 3 to 5 ----------------------------------------------------------------------------------

void StampaSezioni3e4(Scrittura& s, const Progetto& p, const ImpostazioniUtente& impostazioni)
{
    const DatiGenerali& g = p.DatiGenerali;
    s.grassetto(true);
    s.punti(12);
    s.vuota();
    s.paragrafo(QStringLiteral("3. PARAMETRI CLIMATICI DELLA LOCALITA'"));
    s.grassetto(false);
    s.vuota();
    s.punti(10);
    // The lines printed by valore() leave bold on, with no blank line after them. That is why the
    // heading of section 4 and the text after it set their weight explicitly.
    s.valore(QStringLiteral("Gradi giorno (della zona d'insediamento, determinati in base al DPR 412/93) GG "),
             Num(g.DatiClimatici.gradi_giorno, "##############0"));
    s.valore(QStringLiteral("Temperatura minima di progetto (dell'aria esterna secondo norma UNI 5364 e "
                            "successivi aggiornamenti) °C "),
             Num(g.DatiClimatici.temprif, "###,##0.0"));

    s.grassetto(true);
    s.punti(12);
    s.vuota();
    s.paragrafo(QStringLiteral("4. DATI TECNICI E COSTRUTTIVI DELL'EDIFICIO (O DEL COMPLESSO DI EDIFICI) E DELLE "
                               "RELATIVE STRUTTURE"));
    s.grassetto(false);
    s.vuota();
    s.punti(10);
    s.valore(QStringLiteral("Volume delle parti di edificio abitabili o agibili al lordo delle strutture che li "
                            "delimitano (V) m³ "),
             Num(g.volume, "#############0.0#"));
    s.valore(QStringLiteral("Superficie esterna che delimita il volume (S) m² "), Num(g.superficie, "#############0.0#"));
    // The ratio is a result kept in the project, while the volume, surface and floor area around
    // it are general data. The project must be calculated for this line to agree with them.
    s.valore(QStringLiteral("Rapporto S/V l/m "), Num(p.ssuv, "#############0.00"));
    s.valore(QStringLiteral("Superficie utile dell'edificio m² "), Num(g.area_pavi, "#############0.0#"));
    // The form has room for one internal temperature, and it is that of thermal zone 1; the
    // temperatures of other zones do not appear in this section.
    s.valore(QStringLiteral("Valore di progetto della temperatura interna °C "),
             Num(p.ZoneTermiche[1].temperatura_interna, "#############0.0"));
    // The humidity comes from the user's settings and not from the project, so the same project
    // can print a different value under other settings.
    s.valore(QStringLiteral("Valore di progetto dell'umidità relativa interna % "),
             Num(impostazioni.Variabili003, "##0"));
    s.d.NuovaPagina();
}

void StampaSezione5(Scrittura& s, const Progetto& p)
{
    const DatiGenerali& g = p.DatiGenerali;
    DocumentoReport& d = s.d;
    // Decides whether the generator's power, efficiencies and fuel are filled in. For other
    // generator types the labels still print, without a value, so the form keeps its full set of
    // lines.
    const bool combustione = g.tipog == QLatin1String("C");

    s.grassetto(true);
    s.punti(12);
    s.paragrafo(QStringLiteral("5. DATI RELATIVI AGLI IMPIANTI"));
    s.vuota();
    s.punti(10);
    // The emphasis is switched on just for the numbered subheadings 5.1, 5.2 and 5.3, and off
    // before the next line. It is separate from bold, so both must be handled.
    d.Carattere.enfasi = true;
    s.paragrafo(QStringLiteral("5.1 Impianti termici"));
    d.Carattere.enfasi = false;
    s.paragrafo(QStringLiteral("a) Descrizione impianto"));
    s.grassetto(false);
    // Each question is followed by an empty paragraph, the space for the designer's answer.
    // Nothing from the project is printed here.
    for (const char16_t* domanda :
         {u"Tipologia", u"Sistemi di generazione", u"Sistemi di termoregolazione",
          u"Sistemi di contabilizzazione dell'energia termica", u"Sistemi di distribuzione del vettore termico",
          u"Sistemi di ventilazione forzata: tipologie", u"Sistemi di accumulo termico: tipologie",
          u"Sistemi di produzione e di distribuzione dell'acqua calda sanitaria",
          u"Durezza dell'acqua di alimentazione dei generatori di calore per potenza installata maggiore o uguale "
          u"a 350 kW gradi francesi "}) {
        s.paragrafo(QString::fromUtf16(domanda));
        s.vuota();
    }
    s.grassetto(true);
    s.paragrafo(QStringLiteral("b) Specifiche dei generatori di energia"));

    const bool acqua = g.fluido == QLatin1String("H");
    const bool aria = g.fluido == QLatin1String("N");
    // With a fluid code other than the two above, only the label is printed. The text "aria" is
    // then chosen as an argument but not written, because the flag is false.
    s.valoreSe(QStringLiteral("Fluido termovettore "), acqua || aria,
               acqua ? QStringLiteral("acqua") : QStringLiteral("aria"));
    s.vuota();
    s.valoreSe(QStringLiteral("Valore nominale della potenza termica utile kW "), combustione,
               Num(g.potenza_utile, "########0.0##"));
    s.vuota();
    // Both values in per cent, as their labels say: the legal minimum is a
    // fraction, and so is the boiler's efficiency as the project holds it
    // (0.1 to 1.5); one above that range was stored in per cent already.
    const auto perCento = [](float rendimento) {
        // Examples: 0.93 prints as 93.000 and 1.05 as 105.000, while 93 is left as it is. The
        // comparison is strict, so 1.5 itself still counts as a fraction and gives 150.
        return double(rendimento) > 1.5 ? double(rendimento) : double(rendimento) * 100;
    };
    // One block for each load, 100 % and 30 %. The project value goes through perCento, because it
    // may be stored in either form; the minimum is always multiplied, so 0.9 prints as 90.000. For
    // a generator that is not of the combustion type both lines stay without a value.
    const auto rendimenti = [&](const QString& titolo, float progetto, float minimo) {
        s.grassetto(false);
        s.paragrafo(titolo);
        s.valoreSe(QStringLiteral("Valore di progetto % "), combustione, Num(perCento(progetto), "########0.000"));
        s.valoreSe(QStringLiteral("Valore minimo prescritto dal regolamento % (se necessario) "), combustione,
                   Num(double(minimo) * 100, "########0.000"));
        s.vuota();
    };
    rendimenti(QStringLiteral("Rendimento termico utile (o di combustione per generatori ad aria calda) al 100% Pn"),
               p.RendUtile100, p.eta100);
    rendimenti(QStringLiteral("Rendimento termico utile al 30% Pn"), p.RendUtile30, p.eta30);
    // TestoCombustibile gives an empty text for a code outside its list, so the line then shows
    // the label alone.
    s.valoreSe(QStringLiteral("Combustibile utilizzato "), combustione, TestoCombustibile(g.TipoCombustibile));
    s.grassetto(false);
    s.paragrafo(QStringLiteral("Nel caso di generatori che utilizzino più di un combustibile indicare il tipo e le "
                               "percentuali di utilizzo dei singoli combustibili"));
    s.vuota();
    // The long note is set in small print with single line spacing. Size and spacing are restored
    // only after the page break, before the next heading, since they apply to what is written
    // afterwards.
    s.punti(8);
    d.Interlinea = 100;
    d.Allineamento = AllineamentoReport::Giustificato;
    s.paragrafo(TestoMacchineDiverse);
    d.NuovaPagina();
    d.Interlinea = 150;
    s.punti(10);

    s.grassetto(true);
    s.paragrafo(QStringLiteral("c) Specifiche relative ai sistemi di regolazione dell'impianto termico"));
    s.grassetto(false);
    s.paragrafo(QStringLiteral("Tipo di conduzione prevista ( ) continua con attenuazione notturna ( ) intermittente"));
    s.vuota();
    s.paragrafo(QStringLiteral("Sistema di telegestione dell'impianto termico, se esistente"));
    // The indent marks the lines that detail the item above. It has to be taken back before the
    // next item, and the same pair of calls frames the details in the rest of this section.
    s.rientro(720);
    s.paragrafo(QStringLiteral("Descrizione sintetica delle funzioni"));
    s.vuota();
    s.rientro(0);
    s.paragrafo(QStringLiteral("Sistema di regolazione climatica in centrale termica (solo per impianti "
                               "centralizzati)"));
    s.rientro(720);
    s.paragrafi({u"Centralina climatica", u"Descrizione sintetica delle funzioni"});
    s.vuota();
    s.paragrafo(QStringLiteral("Numero dei livelli di programmazione della temperatura nelle 24 ore"));
    s.vuota();
    s.paragrafi({u"Organi di attuazione", u"Descrizione sintetica delle funzioni"});
    s.rientro(0);
    s.vuota();
    s.paragrafo(QStringLiteral("Regolatori climatici delle singole zone o unità immobiliari"));
    s.rientro(720);
    s.paragrafi({u"Numero di apparecchi", u"Descrizione sintetica delle funzioni"});
    s.rientro(0);
    s.vuota();
    s.paragrafo(QStringLiteral("Numero dei livelli di programmazione della temperatura nelle 24 ore"));
    s.paragrafo(TestoRegolazioneLocali);
    s.rientro(720);
    s.paragrafi({u"Numero di apparecchi", u"Descrizione sintetica dei dispositivi"});
    s.vuota();

    s.rientro(0);
    s.grassetto(true);
    s.paragrafo(QStringLiteral("d) Dispositivi per la contabilizzazione del calore nelle singole unità immobiliari "
                               "(solo per impianti centralizzati)"));
    s.grassetto(false);
    s.rientro(720);
    s.paragrafi({u"Numero di apparecchi", u"Descrizione sintetica del dispositivo"});
    s.rientro(0);
    s.vuota();

    s.grassetto(true);
    s.paragrafo(QStringLiteral("e) Terminali di erogazione dell'energia termica"));
    s.grassetto(false);
    s.rientro(720);
    s.paragrafi({u"Numero di apparecchi (quando applicabile)", u"tipo",
                 u"Potenza termica nominale (quando applicabile)"});
    s.vuota();

    s.rientro(0);
    s.grassetto(true);
    s.paragrafo(QStringLiteral("f) Condotti di evacuazione dei prodotti della combustione"));
    s.grassetto(false);
    s.rientro(720);
    s.paragrafo(QStringLiteral("Descrizione e caratteristiche principali (indicare con quale norma è stato "
                               "eseguito il dimensionamento)"));
    s.rientro(0);
    // Bold stays on through the headings g, h and i, which follow one another without text between
    // them, and is switched off for the explanation under the last one.
    s.grassetto(true);
    s.paragrafo(QStringLiteral("g) Sistemi di trattamento dell'acqua (tipo di trattamento)"));
    s.vuota();
    s.paragrafo(QStringLiteral("h) Specifiche dell'isolamento termico della rete di distribuzione (tipologia, "
                               "conduttività termica, spessore)"));
    s.vuota();
    s.paragrafo(QStringLiteral("i) Specifiche della/e pompa/e di circolazione"));
    s.grassetto(false);
    s.paragrafo(QStringLiteral("(portata, prevalenza, velocità, pressione, assorbimenti elettrici)"));
    s.vuota();
    s.grassetto(true);
    s.vuota();
    s.paragrafo(QStringLiteral("j) Impianti solari termici"));
    s.grassetto(false);
    s.paragrafo(QStringLiteral("Descrizione e caratteristiche tecniche"));
    s.vuota();
    s.grassetto(true);
    s.paragrafo(QStringLiteral("k) Schemi funzionali degli impianti termici"));
    s.vuota();

    d.Carattere.enfasi = true;
    s.paragrafo(QStringLiteral("5.2 Impianti fotovoltaici"));
    d.Carattere.enfasi = false;
    s.grassetto(false);
    s.paragrafo(QStringLiteral("Descrizione e caratteristiche tecniche e schemi funzionali"));
    s.vuota();
    s.grassetto(true);
    d.Carattere.enfasi = true;
    s.paragrafo(QStringLiteral("5.3 Altri impianti"));
    s.grassetto(false);
    d.Carattere.enfasi = false;
    s.paragrafo(QStringLiteral("Descrizione e caratteristiche tecniche di apparecchiature, sistemi e impianti di "
                               "rilevante importanza funzionali"));
    s.vuota();
}

// ---- Section 6 ----------------------------------------------------------------------------------------

// The energy lines left for the designer: "kWh" with a small "e" after it.
void RigaEnergiaElettrica(Scrittura& s, const QString& etichetta)
{
    // Builds one line from two runs, changing the size between them, and closes it. No figure is
    // written: the value is left to the designer. It ends in plain type at 10 points, so the
    // caller must switch bold on again for a heading.
    s.grassetto(false);
    s.testo(etichetta);
    s.punti(8);
    s.d.Allineamento = AllineamentoReport::Giustificato;
    s.testo(QStringLiteral("e"));
    s.vuota();
    s.d.Allineamento = AllineamentoReport::Giustificato;
    s.punti(10);
}

// The label ends in "kWh" without a blank, so that the small letter added by RigaEnergiaElettrica
// stands right against the unit.
const QString EnergiaDaRete = QStringLiteral("Fabbisogno di energia elettrica da rete kWh");
const QString EnergiaLocale = QStringLiteral("Fabbisogno di energia elettrica da produzione locale kWh");

// Mixes fixed lines to be completed by hand with the calculated figures: seasonal efficiencies,
// heating index with its limit, fuel for heating and for hot water. These come from the project's
// results, so the calculation must have run.
void StampaSezione6(Scrittura& s, const Progetto& p)
{
    s.punti(12);
    s.grassetto(true);
    s.paragrafo(QStringLiteral("6. PRINCIPALI RISULTATI DEI CALCOLI"));
    s.vuota();
    s.punti(10);
    s.paragrafo(QStringLiteral("a) Involucro edilizio e ricambi d'aria"));
    s.grassetto(false);
    s.paragrafi({u"Caratteristiche termiche, igrometriche e di massa superficiale dei componenti opachi "
                 u"dell'involucro edilizio",
                 u"Confronto con i valori limite riportati all'allegato C del decreto legislativo",
                 u"Vedi allegati alla presente relazione"});
    s.vuota();
    s.paragrafi({u"Caratteristiche termiche dei componenti finestrati dell'involucro edilizio",
                 u"Confronto con i valori limite riportati all'allegato C del decreto legislativo",
                 u"Classe di permeabilità all'aria dei serramenti esterni", u"Vedi allegati alla presente relazione"});
    s.vuota();
    s.paragrafi({u"Valutazione dell'efficacia dei sistemi schermanti delle superfici vetrate",
                 u"Attenuazione dei ponti termici (provvedimenti e calcoli)"});
    // Adds the sentence that names how the thermal bridges were treated. A value other than 0, 1
    // or 2 adds nothing, and the heading above is followed directly by the blank line.
    switch (p.DatiGenerali.metodo_pt) {
    case 0:
        s.paragrafo(QStringLiteral("Per il calcolo dei ponti termici sono state utilizzate le schematizzazioni "
                                   "riportate nella la norma UNI EN ISO 14683."));
        break;
    case 1:
        s.paragrafo(QStringLiteral("Per il calcolo dei ponti termici è stato utilizzato il metodo semplificato "
                                   "secondo le indicazioni del CTI 2003."));
        break;
    case 2:
        s.paragrafo(QStringLiteral("Ponti termici corretti."));
        break;
    default:
        break;
    }
    s.vuota();
    s.paragrafi({u"Trasmittanza termica (U) degli elementi divisori tra alloggi o unità immobiliari confinanti "
                 u"(distinguendo pareti verticali e solai)",
                 u"Confronto con il valore limite riportato al comma 10 dell'allegato I al decreto legislativo"});
    s.vuota();
    s.paragrafi({u"Verifica termoigrometrica", u"Vedi allegati alla presente relazione"});
    s.vuota();
    for (const char16_t* t :
         {u"Numeri di ricambi d'aria (media nelle 24 ore) - specificare per le diverse zone",
          u"Portata d'aria di ricambio (G) solo nei casi di ventilazione meccanica controllata m³/h",
          u"Portata dell'aria circolante attraverso apparecchiature di recupero del calore disperso (solo se "
          u"previste dal progetto) m³/h",
          u"Rendimento termico delle apparecchiature di recupero del calore disperso (solo se previste dal "
          u"progetto)"}) {
        s.paragrafo(QString::fromUtf16(t));
        s.vuota();
    }

    s.grassetto(true);
    s.paragrafo(QStringLiteral("b) Valore dei rendimenti medi stagionali di progetto"));
    s.grassetto(false);
    s.vuota();
    // The efficiencies are fractions; their lines speak of per cent.
    const RendimentiMediStagionali medi = RendimentiMedi(p);
    // Unlike the helper of the same name in section 5, this one always multiplies: 0.85 prints as
    // 85.000. It must be given fractions.
    const auto perCento = [](double rendimento) { return Num(rendimento * 100, "########0.000"); };
    s.valore(QStringLiteral("Rendimento di generazione (%) "), perCento(medi.generazione));
    s.valore(QStringLiteral("Rendimento di regolazione (%) "), perCento(medi.regolazione));
    s.valore(QStringLiteral("Rendimento di distribuzione (%) "), perCento(medi.distribuzione));
    s.valore(QStringLiteral("Rendimento di emissione (%) "), perCento(medi.emissione));
    // The overall efficiency is read from the project's results; it is not the product of the four
    // averages above, so multiplying the printed figures need not give this one.
    s.valore(QStringLiteral("Rendimento globale (%) "), perCento(p.etag));
    s.vuota();

    s.grassetto(true);
    s.paragrafo(QStringLiteral("c) Indice di prestazione energetica per la climatizzazione invernale"));
    s.grassetto(false);
    s.paragrafo(QStringLiteral("Metodo di calcolo utilizzato (indicazione obbligatoria)"));
    // The project's index goes through TestoIndicePrestazione, which takes the mask as an
    // argument, while the limit below is formatted directly with the same mask.
    s.valore(QStringLiteral("Valore di progetto kWh/m2 .anno /kWh/m3 .anno "), TestoIndicePrestazione(p.EPi, QStringLiteral("##########0.0")));
    s.valore(QStringLiteral("Confronto con il valore limite riportato all'allegato C del decreto legislativo "
                            "kWh/m2 .anno /kWh/m3 .anno "),
             Num(p.EPi_lim, "##########0.0"));
    s.valore(QStringLiteral("Fabbisogno di combustibile kg o Nm3 "), Num(p.FabbisognoCombustibile, "##########0.0"));
    RigaEnergiaElettrica(s, EnergiaDaRete);
    RigaEnergiaElettrica(s, EnergiaLocale);
    s.vuota();

    s.grassetto(true);
    s.paragrafo(QStringLiteral("d) Indice di prestazione energetica normalizzato per la climatizzazione invernale"));
    // The flag is fixed to false, so this line always prints its label without a value. The call
    // also switches bold off, which is why the heading after it sets it again.
    s.valoreSe(QStringLiteral("Valore di progetto ( trasformazione del corrispondente dato calcolato al punto c) ) "
                              "kJ/m³GG "),
               false, QString());
    s.vuota();
    s.grassetto(true);
    s.paragrafo(QStringLiteral("e) Indice di prestazione energetica per la produzione di acqua calda sanitaria"));
    s.valore(QStringLiteral("Fabbisogno di combustibile kg o Nm3 "), Num(p.FabbisognoCombustibile_acs, "##########0"));
    RigaEnergiaElettrica(s, EnergiaDaRete);
    s.vuota();
    RigaEnergiaElettrica(s, EnergiaLocale);
    s.vuota();
    s.vuota();

    // The two headings share the same question and blank line; only the title differs. The
    // coverage percentage is not filled in.
    for (const QString& titolo : {QStringLiteral("f) Impianti solari termici per la produzione di acqua calda "
                                                 "sanitaria"),
                                  QStringLiteral("g) Impianti fotovoltaici")}) {
        s.grassetto(true);
        s.paragrafo(titolo);
        s.grassetto(false);
        s.paragrafo(QStringLiteral("percentuale di copertura del fabbisogno annuo"));
        s.vuota();
    }
}

// ---- Sections 7 to 10 ------------------------------------------------------------------------------

void StampaSezioni7a10(Scrittura& s, const ImpostazioniUtente& impostazioni, const QDate& dataStampa)
{
    // The printable width is read once and divided into the three columns of the signature row at
    // the end. It comes from the shared print state, so it must be set before the report gets
    // here.
    const int32_t w = s.stampa.stato.LarghezzaStampabile;
    // The headings of sections 7 to 10 use the common helper, which leaves plain type at 10 points
    // and a blank line. The texts below rely on that and set no format themselves.
    s.titoloSezione(QStringLiteral("7. ELEMENTI SPECIFICI CHE MOTIVANO EVENTUALI DEROGHE A NORME FISSATE DALLA "
                                   "NORMATIVA VIGENTE"));
    s.paragrafo(QStringLiteral("Nei casi in cui la normativa vigente consente di derogare ad obblighi generalmente "
                               "validi in questa sezione vanno adeguatamente illustrati i motivi che giustificano "
                               "la deroga nel caso specifico."));
    s.vuota();
    s.titoloSezione(QStringLiteral("8. VALUTAZIONI SPECIFICHE PER L'UTILIZZO DELLE FONTI RINNOVABILI DI ENERGIA"));
    s.paragrafo(QStringLiteral("Indicare le tecnologie che, in sede di progetto, sono state valutate ai fini del "
                               "soddisfacimento del fabbisogno energetico mediante ricorso a fonti rinnovabili di "
                               "energia o assimilate"));
    s.vuota();
    s.titoloSezione(QStringLiteral("9. DOCUMENTAZIONE ALLEGATA (elenco indicativo)"));
    // Six attachments, each starting with the fixed cell "N.". As in section 2, the row ends at
    // the sign in the text and not at the end of a source line.
    StampaElenco(
        s, 500, QStringLiteral(
                    "N.|piante di ciascun piano degli edifici con orientamento e indicazione d'uso prevalente dei "
                    "singoli locali.¶"
                    "N.|prospetti e sezioni degli edifici con evidenziazione di eventuali sistemi di protezione solare "
                    "(completi di documentazione relativa alla marcatura CE).¶"
                    "N.|elaborati grafici relativi ad eventuali sistemi solari passivi specificatamente progettati per "
                    "favorire lo sfruttamento degli apporti solari.¶"
                    "N.|schemi funzionali degli impianti contenenti gli elementi di cui all'analoga voce del paragrafo "
                    "'Dati relativi agli impianti'.¶"
                    "N.|tabelle con indicazione delle caratteristiche termiche, termoigrometriche e massa efficace dei "
                    "componenti opachi dell'involucro edilizio.¶"
                    "N.|tabelle con indicazione delle caratteristiche termiche dei componenti finestrati "
                    "dell'involucro edilizio e loro permeabilità all'aria.¶"));
    s.paragrafo(QStringLiteral("Altri eventuali allegati"));
    s.vuota();
    s.titoloSezione(QStringLiteral("10. DICHIARAZIONE DI RISPONDENZA"));

    // The declaration is one paragraph made of runs: the wording in plain type, the designer's
    // data in bold. Nothing may close the line before the last run, or the sentence would break in
    // two.
    s.testo(QStringLiteral("Il sottoscritto "));
    s.grassetto(true);
    // The signatory comes from the user's settings, whereas section 1 prints the designer written
    // in the project. These are two separate texts and may differ.
    s.testo(Rifilato(impostazioni.nome_progettista));
    s.grassetto(false);
    // The article is worked out from the same text that is printed after it, so that the two agree
    // when the professional order changes.
    s.testo(QStringLiteral(" iscritto all'albo ") + ArticoloOrdine(impostazioni.ordine) + QLatin1Char(' ')
            + Rifilato(impostazioni.ordine) + QStringLiteral(" della provincia di "));
    s.grassetto(true);
    s.testo(Rifilato(impostazioni.provincia_iscrizione));
    s.grassetto(false);
    s.testo(QStringLiteral(", numero dell'iscrizione: "));
    s.grassetto(true);
    s.testo(Rifilato(impostazioni.numero_iscrizione));
    s.grassetto(false);
    s.testo(QStringLiteral(", essendo a conoscenza delle sanzioni previste dall'articolo 15, commi 1 e 2, del "
                           "decreto legislativo di attuazione della direttiva 2002/91/CE"));
    // The first call ends the long paragraph, the second leaves a blank line before the statement.
    s.vuota();
    s.vuota();
    s.grassetto(true);
    // A bold word followed on the same line by plain text: paragrafo() adds its text to the open
    // run and closes the line.
    s.testo(QStringLiteral("Dichiara "));
    s.grassetto(false);
    s.paragrafo(QStringLiteral("sotto la propria personale responsabilità che:"));
    StampaElenco(s, 400, QStringLiteral("a)|il progetto relativo alle opere di cui sopra è rispondente alle "
                                        "prescrizioni contenute del decreto attuativo della direttiva 2002/91/CE¶"
                                        "b)|i dati e le informazioni contenuti nella relazione tecnica sono conformi a "
                                        "quanto contenuto o desumibile dagli elaborati progettuali.¶"));
    s.vuota();

    // The row is split into three equal columns. The division is between integers and drops the
    // remainder, at most 2 twips over the whole width.
    const QString terzo = TestoLarghezza(ColonnaResidua(w / 3));
    // The body has three cells: the date, an empty one between the two bars, and the signature.
    // The empty cell keeps the date and the signature apart.
    StampaTabellaTesto(s, QStringLiteral("^") + terzo + QStringLiteral("|^") + terzo + QStringLiteral("|^") + terzo,
                       CellaDataRelazione(impostazioni.StampaData, dataStampa) + QStringLiteral("||Firma¶"),
                       BordoNessuno);
}

// ---- Transmittance check ----------------------------------------------------------------------------

void StampaVerificaTrasmittanze(Scrittura& s, const Progetto& p)
{
    DocumentoReport& d = s.d;
    const int32_t w = s.stampa.stato.LarghezzaStampabile;
    // Starts from a clean page and sets alignment and font itself, because StampaTabelleDM1993 has
    // just printed through the document without going through this helper object.
    d.NuovaPagina();
    d.Allineamento = AllineamentoReport::Centro;
    d.Carattere = {QStringLiteral("Times New Roman"), 12, false};
    // The table buffer is shared by the print functions and outlasts a table, so it is emptied
    // before this section builds its own.
    s.stampa.stato.TabellaStampa.clear();
    s.vuota();
    s.paragrafo(QStringLiteral("U = valori limite della trasmittanza termica in base al D.Lgs. 192/05 e successive "
                               "modifiche e integrazioni"));
    s.vuota();
    s.vuota();
    s.punti(8);
    // 7700 is the sum of the eight fixed columns: 500 + 700 + 800 + 700 + 1000 + 1000 + 1500 +
    // 1500. The column for the kind takes what is left: with a width of 9700 it starts from 2000.
    // If a fixed width changes, this number and both formats below must change with it.
    const QString tipo = TestoLarghezza(ColonnaResidua(w - 7700));
    // The headings are a separate table with the same widths as the body, so that they can be
    // aligned differently. Their order must match the cells that CelleVerificaTrasmittanza
    // returns.
    StampaTabellaTesto(s, QStringLiteral("^500|^700|^800|^700|^1000|^1000|^") + tipo + QStringLiteral("|^1500|^1500"),
                       QStringLiteral("N.|Codice|Zona|S [m²]|K [W/m² K]|U [W/m² K]|Tipo|Verifica|Mass. Front. "
                                      "[kg/m²]¶"),
                       BordoTutti);
    // One text row for each structure in use, in slot order. The bar and the row mark are
    // separators here, so a cell containing one of them would shift the columns. With no structure
    // in use the body stays empty.
    QString corpo;
    for (int i = 1; i <= MaxStrutture; ++i)
        if (InUso(p.StruttureDisperdenti[size_t(i)].in_uso))
            corpo += CelleVerificaTrasmittanza(p, i).join(QLatin1Char('|')) + FineRiga;
    StampaTabellaTesto(s, QStringLiteral("^500|700|800|>700|>1000|>1000|<") + tipo + QStringLiteral("|<1500|>1500"),
                       corpo, BordoTutti);
    s.vuota();
    d.Allineamento = AllineamentoReport::Giustificato;
    s.punti(6);
    // The starred note is printed only when the project's scope code is 4. The text on surface
    // mass after it is printed in every case.
    if (p.DatiGenerali.ambito == 4) {
        s.paragrafo(QStringLiteral("* Nell'ipotesi di esistenza di ponti termici corretti"));
        s.vuota();
    }
    s.paragrafo(TestoMassaSuperficiale);
}

} // namespace

// ---- Public -----------------------------------------------------------------------------------------

void RegistraRelazioneTecnica(DocumentoProgetto& documento, const ImpostazioniUtente& impostazioni,
                              const StatoApplicazione& stato)
{
    // The function stored in the catalogue keeps references, so the document, the settings and the
    // program state must live as long as the entry. In return, the project, settings and date are
    // those in force when the report is printed, not when it was registered.
    RegistraStampa(DocumentoCatalogo::RelazioneTecnica311, [&documento, &impostazioni, &stato](DocumentoStampa stampa) {
        StampaRelazioneTecnica311(stampa, documento.Aperto(), impostazioni, stato.DataStampa);
    });
}

void StampaRelazioneTecnica311(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni,
                               const QDate& dataStampa)
{
    // The order of the calls is the order of the printed report and also carries the format from
    // one section to the next. StampaTabelleDM1993 receives stampa directly but writes into the
    // same document as s.
    Scrittura s(stampa);
    StampaApertura(s);
    StampaSezione1(s, p.DatiGenerali);
    StampaSezione2(s);
    StampaSezioni3e4(s, p, impostazioni);
    StampaSezione5(s, p);
    StampaSezione6(s, p);
    StampaSezioni7a10(s, impostazioni, dataStampa);
    StampaTabelleDM1993(stampa, p, impostazioni);
    StampaVerificaTrasmittanze(s, p);
}

RendimentiMediStagionali RendimentiMedi(const Progetto& p)
{
    // Plain average over the pairs of a zone in use and a month with degree days, without
    // weighting by energy or volume. Two zones and 6 heating months give 12 values; a month with
    // few degree days counts as much as a cold one. The function passed in picks the quantity.
    const auto media = [&p](const auto& valore) {
        float somma = 0;
        int16_t conta = 0;
        for (int z = 1; z <= MaxZone; ++z) {
            if (!InUso(p.ZoneTermiche[size_t(z)].in_uso))
                continue;
            // Months whose degree days are zero are left out of both the sum and the count, so the
            // summer does not pull the average down.
            for (int m = 1; m <= 12; ++m)
                if (p.GGme[size_t(m)] != 0) {
                    somma += valore(size_t(z), size_t(m));
                    ++conta;
                }
        }
        // With no zone in use or no month with degree days there is nothing to average, and the
        // result is 0 instead of a division by zero. The report then prints 0 per cent.
        return conta > 0 ? somma / float(conta) : 0.0f;
    };
    RendimentiMediStagionali r;
    // Mind the order of the indices: the averaging passes zone and month, the function called here
    // wants month and then zone, and the arrays below are also indexed by month first.
    r.generazione = media([&p](size_t z, size_t m) { return RendimentoGenerazioneMese(p, int(m), int(z)); });
    r.regolazione = media([&p](size_t z, size_t m) { return p.rendimento_regolazione[m][z]; });
    r.distribuzione = media([&p](size_t z, size_t m) { return p.rendimento_distribuzione[m][z]; });
    // The emission efficiency has no monthly values, so the month is ignored and the zone's value
    // is counted once for each heating month. Since the months are the same for all zones, the
    // result is the plain average over the zones.
    r.emissione = media([&p](size_t z, size_t) { return p.rendimento_emissioneMese[z]; });
    return r;
}

// Builds the format row of a two-column list: for 500 and a width of 9700 it is "500|=", then the
// column obtained from 9200, then the row mark. StampaElenco removes that mark, because its table
// helper adds one.
QString FormatoElenco(int32_t primaColonna, int32_t w)
{
    return QString::number(primaColonna) + QStringLiteral("|=") + TestoLarghezza(ColonnaResidua(w - primaColonna))
           + FineRiga;
}

QString CellaDataRelazione(int16_t stampaData, const QDate& dataStampa)
{
    // The line break inside the cell puts the date below the word. With a setting other than 1 the
    // second line stays empty, for a date written by hand.
    QString t = QStringLiteral("Data\r\n");
    if (stampaData == 1)
        t += DataDocumento(dataStampa);
    return t;
}

// Gives the nine cells of one row of the transmittance check, in the order of the headings in
// StampaVerificaTrasmittanze. The slot is used as an index without a check and whether it is in
// use is not tested: both are up to the caller, which loops from 1 to MaxStrutture and skips the
// unused ones.
QStringList CelleVerificaTrasmittanza(const Progetto& p, int slot)
{
    const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(slot)];
    const int t = s.struttura_tipo;
    // A type outside the catalogue gives no kind, transmittance or mass.
    const bool nelCatalogo = t >= 1 && t <= MaxStruttureTipo;
    // The pointer is null for a type outside the catalogue. It is read only for the mass of an
    // opaque structure, so the rule that such a type gives no kind must hold in
    // verifica_trasmittanza_struttura.
    const StrutturaEdiliziaTipo* tipo = nelCatalogo ? &p.StruttureEdilizieTipo[size_t(t)] : nullptr;
    const QString zona = SiglaZona(s.zona_termica);

    using G = GenereVerificaTrasmittanza;
    // Kind, transmittance, limit and outcome all come from this one check, so the row cannot show
    // a verdict that belongs to other figures.
    const VerificaTrasmittanzaStruttura v = verifica_trasmittanza_struttura(p, slot);
    // Positions other than vertical are all printed as horizontal. An opaque floor on the ground
    // therefore reads "opaca orizzontale su terreno".
    QString posizione = v.genere.posizione == G::Posizione::Verticale ? QStringLiteral("verticale")
                                                                       : QStringLiteral("orizzontale");
    if (v.genere.terreno)
        posizione += QStringLiteral(" su terreno");
    QString genere;
    const bool opaca = v.genere.superficie == G::Superficie::Opaca;
    if (opaca) {
        genere = QStringLiteral("opaca");
    } else if (v.genere.superficie == G::Superficie::Vetrata) {
        genere = QStringLiteral("vetrata");
        // For glazing the position is dropped, including the part about the ground, and the cell
        // shows only the kind.
        posizione.clear();
    }
    // When the structure is neither opaque nor glazed, the kind is empty and only the position is
    // shown. The frontal mass is printed for opaque structures alone; the others get an empty last
    // cell, which keeps the number of cells the same.
    return {TestoLarghezza(slot),
            QStringLiteral("S") + Num(t, "##0"),
            zona,
            Num(s.superficie, "###,###,##0.0##"),
            Num(v.trasmittanza, "##0.000"),
            Num(v.limite, "##0.000"),
            genere + QLatin1Char(' ') + posizione,
            v.esito,
            opaca ? Num(tipo->massa_frontale, "###,###,##0.00") : QString()};
}

} // namespace caldavia
