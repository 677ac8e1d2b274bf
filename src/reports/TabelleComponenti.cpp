/*
 * Prints the thermal data sheets of the building's structure types into a report document, one
 * component after another. The project-wide entry walks the type slots and starts a page for each
 * one in use; the single-component entry prints a common heading and then either the opaque sheet,
 * with layers, totals, vapour check and diagram, or the glazed sheet, with frames and
 * transmittances. The steps share the document's current font, border and alignment, which stay as
 * the last step left them, so each block sets what it needs before printing. Table rows are built
 * as lists of strings whose length must match the columns of the format string beside them.
 */
#include "reports/TabelleComponenti.h"

#include "core/BarraStato.h"
#include "platform/TestoNumeri.h"
#include "reports/DiagrammaGlaser.h"
#include "reports/Stampa.h"
#include "reports/VerificaIgrometrica.h"

#include <QColor>

namespace caldavia {

namespace {

const QString Vuoto;
// Breaks a line inside one cell; rows and cells have separators of their own in
// StampaTabellaCelle.
const QString ACapo = QStringLiteral("\r\n");
const QColor Evidenziato(238, 238, 238);

QString Num(double valore, const char* maschera) { return FormatNumero(valore, QLatin1String(maschera)); }

// A table block from rows of cells: the rows, then the cells' settings.
void Blocco(DocumentoStampa stampa, const QString& formato, const std::vector<QStringList>& righe,
            const std::function<void(DocumentoReport&)>& impostazioni = {})
{
    // The callback runs after the rows are added and before FineTabella, because it addresses
    // cells of the table still open. The border is not set here: the caller chooses it beforehand.
    DocumentoReport& d = stampa.documento;
    d.IniziaTabella();
    StampaTabellaCelle(stampa, formato, righe);
    // The callback is optional, and calling an empty std::function would throw.
    if (impostazioni)
        impostazioni(d);
    d.FineTabella();
}

// Shades a single cell by giving the same cell as both ends of the range. Rows and columns count
// from 1, so (1, 2) is the second cell of the first row.
void Evidenzia(DocumentoReport& d, int riga, int colonna)
{
    d.ImpostaCelle(riga, colonna, riga, colonna, [](CellaReport& c) { c.sfondo = Evidenziato; });
}

// The count must agree with the rows the caller put in the table, since the table itself is not
// asked for it.
void AltezzaRighe(DocumentoReport& d, int righe)
{
    for (int r = 1; r <= righe; ++r)
        d.ImpostaAltezzaRiga(r, 550);
}

// Prints the titles, the type's category and description, and its code. It relies on
// AperturaSezione having turned bold on for the titles, and turns it off at the end so that the
// sheet starts in regular weight.
void Intestazione(DocumentoStampa stampa, const StrutturaEdiliziaTipo& s, int16_t codice, bool opaca,
                  const ImpostazioniUtente& imp)
{
    DocumentoReport& d = stampa.documento;
    const int32_t W = stampa.stato.LarghezzaStampabile;
    AperturaSezione(stampa, imp, 10, 2);
    d.Paragrafo(opaca ? QStringLiteral("CARATTERISTICHE TERMICHE DEI COMPONENTI OPACHI")
                      : QStringLiteral("CARATTERISTICHE TERMICHE DEI COMPONENTI FINESTRATI"));
    d.Paragrafo(QStringLiteral("DELL'INVOLUCRO EDILIZIO"));
    d.Paragrafo(Vuoto);

    d.BordoTabella = BordoNessuno;
    // The second column takes what the 2500 of the first leaves, so the two together fill the
    // printable width.
    StampaTabellaCelle(stampa, QStringLiteral("2500|") + TestoLarghezza(W - 2500),
                       {{opaca ? QStringLiteral("TIPO DI STRUTTURA") : QStringLiteral("TIPO DI COMPONENTE"),
                         s.categoria.trimmed() + ACapo + s.descrizione.trimmed()}});
    d.Paragrafo(Vuoto);
    // A code of zero or less means the component has no number to show, and the whole code table
    // is left out. Code 12 prints as S12, with its cell shaded.
    if (codice > 0) {
        d.BordoTabella = BordoNessuno;
        Blocco(stampa, QStringLiteral("+2500|+>1000"),
               {{opaca ? QStringLiteral("CODICE STRUTTURA") : QStringLiteral("CODICE COMPONENTE"),
                 QStringLiteral("S") + Num(codice, "##0")}},
               [](DocumentoReport& t) { Evidenzia(t, 1, 2); });
    }
    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);
    d.Carattere.grassetto = false;
}

// The row of a layer slot: always nine cells. A layer with both a
// conductivity and a conductance shows the conductivity's form; one with
// neither leaves λ, C and R empty.
QStringList RigaStrato(const Strato& strato, int k)
{
    // The nine cells match the nine columns of the layer table in ComponenteOpaco; adding one here
    // means changing the format there too.
    const DatiMateriale& m = strato.DatiMateriale;
    QStringList riga{QString::number(k)};
    // An unused slot keeps its number and gets eight empty cells, so the table still shows the
    // full set of numbered rows.
    if (!InUso(m.in_uso)) {
        for (int c = 0; c < 8; ++c)
            riga << Vuoto;
        return riga;
    }
    QString lambda, conduttanza, resistenza;
    // With a conductivity the resistance is thickness over conductivity: 0.30 m at 0.60 W/m K
    // gives 0.500. With only a conductance the thickness plays no part: 5 W/m² K gives 1 / 5 =
    // 0.200. Testing for values above zero also keeps both divisions from dividing by zero.
    if (m.conducibilita > 0) {
        lambda = Num(m.conducibilita, "##0.000");
        resistenza = Num(strato.spessore / m.conducibilita, "###,###,##0.000");
    } else if (m.conduttanza > 0) {
        conduttanza = Num(m.conduttanza, "##0.000");
        resistenza = Num(1 / m.conduttanza, "###,###,##0.000");
    }
    riga << m.descrizione.trimmed() << Num(strato.spessore, "##0.000") << lambda << conduttanza
         << Num(m.densita, "###,###,##0.0") << Num(m.permeabilita1, "###,###,##0.000")
         << Num(m.permeabilita2, "###,###,##0.000") << resistenza;
    return riga;
}

// Gives six cells: an empty one for the left margin column, then label and value of the
// conductance, a spacer, and label and value of its reciprocal. A conductance of 8 shows a
// resistance of 0.125; one of zero or less leaves the resistance empty.
QStringList RigaAdduttanza(float h, const QString& lato)
{
    return {Vuoto,
            QStringLiteral("Conduttanza unitaria") + ACapo + QStringLiteral("superficiale %1 [W/m² K]").arg(lato),
            Num(h, "##0.000"),
            Vuoto,
            QStringLiteral("Resistenza unitaria") + ACapo + QStringLiteral("superficiale %1 [m² K/W]").arg(lato),
            h > 0 ? Num(1 / h, "##0.000") : Vuoto};
}

void TabellaAdduttanze(DocumentoStampa stampa, const StrutturaEdiliziaTipo& s)
{
    DocumentoReport& d = stampa.documento;
    d.BordoTabella = BordoNessuno;
    // The five fixed columns add up to 7500 and the empty first column takes the rest of the
    // width, which pushes the values to the right edge. The middle row of six empty cells only
    // separates the internal side from the external one, so the shading below goes to rows 1 and
    // 3.
    Blocco(stampa,
           TestoLarghezza(stampa.stato.LarghezzaStampabile - 7500) + QStringLiteral("|+2500|+>1000|+500|+2500|+>1000"),
           {RigaAdduttanza(s.adduttanza_interna, QStringLiteral("interna")), QStringList(6, Vuoto),
            RigaAdduttanza(s.adduttanza_esterna, QStringLiteral("esterna"))},
           [](DocumentoReport& t) {
               for (int r : {1, 3})
                   for (int c : {3, 6})
                       Evidenzia(t, r, c);
           });
}

void Legenda(DocumentoStampa stampa, const std::vector<std::pair<QString, QString>>& righe)
{
    DocumentoReport& d = stampa.documento;
    d.Paragrafo(QStringLiteral("Legenda"));
    d.Paragrafo(Vuoto);
    for (const auto& [simbolo, descrizione] : righe)
        RigaLegenda(stampa, simbolo, descrizione);
}

void ComponenteOpaco(DocumentoStampa stampa, const StrutturaEdiliziaTipo& s, int16_t codice,
                     const ImpostazioniUtente& imp)
{
    DocumentoReport& d = stampa.documento;
    const int32_t W = stampa.stato.LarghezzaStampabile;
    // The other columns take 500 for the number and seven times 800, 6100 in all. The heading
    // table and the layer table both use this width, which keeps their columns aligned although
    // they are separate tables.
    const QString descrizione = TestoLarghezza(W - 6100);
    const QString m = QStringLiteral("[m]"), wmk = QStringLiteral("[W/m K]"), wm2k = QStringLiteral("[W/m² K]");

    d.Carattere.punti = 6;
    d.Carattere.grassetto = false;
    d.BordoTabella = BordoCornice;
    const QString font = FontStampa(imp);
    Blocco(stampa, QStringLiteral("^500|^") + descrizione + QStringLiteral("|^800|^800|^800|^800|^800|^800|^800"),
           {{QStringLiteral("N."), QStringLiteral("DESCRIZIONE STRATO"), QStringLiteral("s"), Vuoto,
             QStringLiteral("C"), Vuoto, Vuoto, Vuoto, QStringLiteral("R")},
            {Vuoto, Vuoto, Vuoto, Vuoto, Vuoto, Vuoto, QStringLiteral(" ·10¹²"), QStringLiteral(" ·10¹²"), Vuoto},
            {Vuoto, QStringLiteral("(dall'interno verso l'esterno)"), m, wmk, wm2k, QStringLiteral("[kg/m³]"),
             QStringLiteral("[kg/m s Pa]"), QStringLiteral("[kg/m s Pa]"), QStringLiteral("[m² K/W]")}},
           [&font](DocumentoReport& t) {
               // These cells are left empty in the rows above and filled here, because each symbol
               // needs the print font set on its own cell together with its text.
               const std::pair<int, QString> simboli[] = {{4, QStringLiteral("λ")},
                                                          {6, QStringLiteral("ρ")},
                                                          {7, QStringLiteral("delta a")},
                                                          {8, QStringLiteral("delta u")}};
               for (const auto& [colonna, testo] : simboli)
                   t.ImpostaCelle(1, colonna, 1, colonna, [&](CellaReport& c) {
                       c.nomeCarattere = font;
                       c.testo = testo;
                   });
           });
    d.Paragrafo(Vuoto);
    d.Carattere.grassetto = false;

    d.Carattere.punti = 8;
    d.BordoTabella = BordoTutti;
    std::vector<QStringList> strati;
    // Layers are read from index 1 to 10, and the index is also the number printed. Unused slots
    // are included, so there are exactly the ten rows whose height is set below.
    for (int k = 1; k <= 10; ++k)
        strati.push_back(RigaStrato(s.Strati[size_t(k)], k));
    Blocco(stampa, QStringLiteral("^500|") + descrizione + QStringLiteral("|>800|>800|>800|>800|>800|>800|>800"),
           strati, [](DocumentoReport& t) { AltezzaRighe(t, 10); });

    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);
    TabellaAdduttanze(stampa, s);

    d.Carattere.grassetto = true;
    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);
    d.BordoTabella = BordoNessuno;
    // Three groups of 2000 plus 1000 and two gaps of 100 make the 9200 taken off the width for the
    // empty first column. The values therefore fall in columns 3, 6 and 9, the ones shaded.
    Blocco(stampa, TestoLarghezza(W - 9200) + QStringLiteral("|+2000|+>1000|+100|+2000|+>1000|+100|+2000|+>1000"),
           {{Vuoto, QStringLiteral("Spessore") + ACapo + QStringLiteral("totale [m]"),
             Num(s.spessore_totale, "###,##0.00"), Vuoto,
             QStringLiteral("Trasmittanza") + ACapo + QStringLiteral("totale [W/m² K]"),
             Num(s.trasmittanza, "###,##0.000"), Vuoto,
             QStringLiteral("Resistenza") + ACapo + QStringLiteral("termica totale [m² K/W]"),
             Num(s.resistenza_termica, "##0.000")}},
           [](DocumentoReport& t) {
               for (int c : {3, 6, 9})
                   Evidenzia(t, 1, c);
           });

    d.Carattere.nome = font;
    d.Carattere.punti = 8;
    d.Carattere.grassetto = false;
    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);
    Legenda(stampa, {{QStringLiteral("s"), QStringLiteral("Spessore dello strato")},
                     {QStringLiteral("λ"), QStringLiteral("Conduttività termica del materiale")},
                     {QStringLiteral("C"), QStringLiteral("Conduttanza unitaria")},
                     {QStringLiteral("ρ"), QStringLiteral("Massa volumica")},
                     {QStringLiteral("δa ·10¹²"),
                      QStringLiteral("Permeabilità al vapore nell'intervallo di umidità relativa 0÷50%")},
                     {QStringLiteral("δu ·10¹²"),
                      QStringLiteral("Permeabilità al vapore nell'intervallo di umidità relativa 50÷95%")},
                     {QStringLiteral("R"), QStringLiteral("Resistenza termica dei singoli strati")}});

    // The check and the diagram work on a copy of the type.
    d.NuovaPagina();
    const StrutturaEdiliziaTipo copia = s;
    StampaVerificaIgrometrica(stampa, copia, imp);
    // The page break is inside the test, so a type with zero total thickness gets neither the
    // diagram nor an empty page for it.
    if (copia.spessore_totale != 0) {
        d.NuovaPagina();
        StampaDiagrammaGlaser(stampa, copia, codice, imp);
    }
}

// Ug of a window of the double arrangement: the surface resistances, the
// panes and the spaces between them.
float TrasmittanzaVetro(const StrutturaEdiliziaTipo& s, const Serramento& f)
{
    // Resistances in series are summed and inverted at the end. With surface values 8 and 25 the
    // start is 0.125 + 0.04 = 0.165; two panes of 0.004 m at 1.0 add 0.008 and one space of 0.17
    // makes 0.343, so the result is about 2.915. If either surface value is not above zero, both
    // surface terms are dropped.
    float R = s.adduttanza_interna > 0 && s.adduttanza_esterna > 0
                  ? 1 / s.adduttanza_interna + 1 / s.adduttanza_esterna
                  : 0.0f;
    for (int v = 0; v < f.n_vetri; ++v)
        if (f.trasm_vetro > 0)
            R += f.spessore_vetro / f.trasm_vetro;
    // Starts at 1 because n panes enclose n - 1 spaces; a single pane adds none.
    for (int v = 1; v < f.n_vetri; ++v)
        R += f.res_inter;
    // A sum of zero, with no usable data, gives 0 rather than a division by zero.
    return R > 0 ? 1 / R : 0.0f;
}

// The three transmittances come as arguments because single and double windows take them from
// different places; areas, perimeter and linear transmittance are read from the window itself. The
// eight cells match the columns of the glazed tables.
QStringList RigaSerramento(const QString& etichetta, const Serramento& f, float ug, float uf, float uw)
{
    return {etichetta,           Num(f.area_vetro, "#0.00"), Num(f.area_telaio, "#0.00"),
            Num(f.perimetro_vetro, "#0.0##"), Num(ug, "#0.000"),     Num(uf, "#0.000"),
            Num(f.trasm_lineica, "#0.000"),   Num(uw, "#0.000")};
}

void ComponenteFinestrato(DocumentoStampa stampa, const StrutturaEdiliziaTipo& s, const ImpostazioniUtente& imp)
{
    DocumentoReport& d = stampa.documento;
    // Seven columns of 800 make the 5600 taken off; the heading and both window tables use the
    // same widths so that they line up.
    const QString descrizione = TestoLarghezza(stampa.stato.LarghezzaStampabile - 5600);
    d.Carattere.punti = 8;
    d.Paragrafo(Vuoto);
    d.BordoTabella = BordoCornice;
    Blocco(stampa, QStringLiteral("+^") + descrizione + QStringLiteral("|^800|^800|^800|^800|^800|^800|^800"),
           {{QStringLiteral("DESCRIZIONE"), QStringLiteral("Ag"), QStringLiteral("Af"), QStringLiteral("Lg"),
             QStringLiteral("Ug"), QStringLiteral("Uf"), QStringLiteral("kl"), QStringLiteral("Uw")},
            {Vuoto, QStringLiteral("[m²]"), QStringLiteral("[m²]"), QStringLiteral("[m]"), QStringLiteral("[W/m² K]"),
             QStringLiteral("[W/m² K]"), QStringLiteral("[W/m K]"), QStringLiteral("[W/m² K]")}});
    d.Paragrafo(Vuoto);

    const QString F = QStringLiteral("+^") + descrizione + QStringLiteral("|+>800|+>800|+>800|+>800|+>800|+>800|+>800");
    const QString singolo = QStringLiteral("SERRAMENTO SINGOLO");
    const QString doppio = QStringLiteral("DOPPIO SERRAMENTO E/O COMBINATO");
    const auto vuota = [](const QString& etichetta) {
        QStringList r(8, Vuoto);
        r[0] = etichetta;
        return r;
    };
    d.Carattere.punti = 8;
    d.Carattere.grassetto = true;
    // With nserr 0 the single window is filled in, with 1 the double one. Both tables are printed
    // in either case, the one that does not apply showing just its label. With other values
    // neither table appears, and the sheet goes on with the surface conductances.
    if (s.nserr == 0 || s.nserr == 1) {
        std::vector<QStringList> righeSingolo{vuota(singolo)};
        std::vector<QStringList> righeDoppio{vuota(doppio), vuota(Vuoto)};
        if (s.nserr == 0) {
            const Serramento& f = s.Serramenti[1];
            // A single window shows its stored glass transmittance, while the double arrangement
            // below computes it from panes and spaces.
            righeSingolo = {RigaSerramento(singolo, f, f.trasmittanza_vetrata, f.trasm_telaio, s.trasmittanza)};
        } else {
            for (int w = 1; w <= 2; ++w) {
                const Serramento& f = s.Serramenti[size_t(w)];
                // Windows count from 1 and rows from 0, hence w - 1. The label goes on the first
                // row only, and both rows show the same overall transmittance, that of the whole
                // type.
                righeDoppio[size_t(w - 1)] = RigaSerramento(w == 1 ? doppio : Vuoto, f, TrasmittanzaVetro(s, f),
                                                            f.trasm_telaio > 0 ? f.trasm_telaio : 0.0f,
                                                            s.trasmittanza);
            }
        }
        d.BordoTabella = BordoTutti;
        Blocco(stampa, F, righeSingolo, [](DocumentoReport& t) { AltezzaRighe(t, 1); });
        d.Paragrafo(Vuoto);
        d.BordoTabella = BordoTutti;
        Blocco(stampa, F, righeDoppio, [](DocumentoReport& t) { AltezzaRighe(t, 2); });
    }

    stampa.stato.TabellaStampa.clear();
    d.Carattere.punti = 8;
    d.Carattere.grassetto = false;
    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);
    TabellaAdduttanze(stampa, s);

    stampa.stato.TabellaStampa.clear();
    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);
    d.BordoTabella = BordoNessuno;
    // The same column widths as in TabellaAdduttanze, so these two totals stand directly under the
    // surface values.
    Blocco(stampa,
           TestoLarghezza(stampa.stato.LarghezzaStampabile - 7500) + QStringLiteral("|+2500|+>1000|+500|+2500|+>1000"),
           {{Vuoto, QStringLiteral("Trasmittanza") + ACapo + QStringLiteral("totale [W/m² K]"),
             Num(s.trasmittanza, "##0.000"), Vuoto,
             QStringLiteral("Resistenza termica") + ACapo + QStringLiteral("totale [m² K/W]"),
             Num(s.resistenza_termica, "##0.000")}},
           [](DocumentoReport& t) {
               Evidenzia(t, 1, 3);
               Evidenzia(t, 1, 6);
           });

    d.Carattere.punti = 8;
    d.Paragrafo(Vuoto);
    d.Paragrafo(Vuoto);
    d.Carattere.grassetto = false;
    d.Carattere.nome = FontStampa(imp);
    Legenda(stampa, {{QStringLiteral("Ag"), QStringLiteral("Area del vetro")},
                     {QStringLiteral("Af"), QStringLiteral("Area del telaio")},
                     {QStringLiteral("Lg"), QStringLiteral("Lunghezza perimetrale della superficie vetrata")},
                     {QStringLiteral("Ug"), QStringLiteral("Trasmittanza termica dell'elemento vetrato")},
                     {QStringLiteral("Uf"), QStringLiteral("Trasmittanza termica del telaio")},
                     {QStringLiteral("Kl"), QStringLiteral("Trasmittanza lineica")},
                     {QStringLiteral("Uw"), QStringLiteral("Trasmittanza termica totale del serramento")}});
}

} // namespace

// Besides adding the table to the document, it leaves a text form of it in the program state:
// format and rows each closed by the pilcrow, cells joined by a bar. Format 500|800 with one row
// of 1 and a gives 500|800¶1|a¶. The text replaces that of the table before, and the document
// receives the row lists themselves, not this text.
void StampaTabellaCelle(DocumentoStampa stampa, const QString& formato, const std::vector<QStringList>& righe)
{
    QString testo = formato + QChar(0x00B6);
    for (const QStringList& r : righe)
        testo += r.join(QLatin1Char('|')) + QChar(0x00B6);
    stampa.stato.TabellaStampa = testo;
    stampa.documento.AggiungiTabellaCelle(formato, righe);
}

// Prints one centred empty paragraph and then righeVuote more, aligned left, so a count of 2 gives
// three in all. The print font, the given size and bold stay set afterwards, and the caller's
// titles depend on that.
void AperturaSezione(DocumentoStampa stampa, const ImpostazioniUtente& impostazioni, double punti, int righeVuote)
{
    DocumentoReport& d = stampa.documento;
    d.Carattere.nome = FontStampa(impostazioni);
    d.Carattere.punti = punti;
    d.Carattere.grassetto = true;
    d.Allineamento = AllineamentoReport::Centro;
    d.Paragrafo(Vuoto);
    d.Allineamento = AllineamentoReport::Sinistra;
    for (int i = 0; i < righeVuote; ++i)
        d.Paragrafo(Vuoto);
}

// The symbol is bold and the description regular, with a tab between them. Bold is off on return,
// whatever it was before.
void RigaLegenda(DocumentoStampa stampa, const QString& simbolo, const QString& descrizione)
{
    DocumentoReport& d = stampa.documento;
    d.Carattere.grassetto = true;
    d.Testo(simbolo + QLatin1Char('\t'));
    d.Carattere.grassetto = false;
    d.Testo(descrizione);
    d.Paragrafo(Vuoto);
}

// Starts at the current position, without a new page of its own, so the caller places it. The line
// spacing is set before the checks and changes even when nothing is printed.
void StampaCaratteristicheComponente(DocumentoStampa stampa, const StrutturaEdiliziaTipo& struttura, int16_t codice,
                                     const ImpostazioniUtente& impostazioni)
{
    stampa.documento.Interlinea = 100;
    if (!InUso(struttura.in_uso))
        return;
    // Type O takes the opaque sheet, V and S share the glazed one, and a type with another letter
    // prints nothing. The comparison is exact, case included.
    const bool opaca = struttura.tipos == QLatin1String("O");
    if (!opaca && struttura.tipos != QLatin1String("V") && struttura.tipos != QLatin1String("S"))
        return;
    Intestazione(stampa, struttura, codice, opaca, impostazioni);
    if (opaca)
        ComponenteOpaco(stampa, struttura, codice, impostazioni);
    else
        ComponenteFinestrato(stampa, struttura, impostazioni);
}

void StampaTabelleDM1993(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni)
{
    // Held in a named local so that it lives until the function returns; an unnamed temporary
    // would be destroyed before the loop began.
    const AttesaPuntatore attesa;
    // Slots run from 1 to MaxStruttureTipo inclusive, and the slot number is passed on as the
    // component's code: slot 7 prints as S7. Unused slots are skipped before the page break and so
    // leave no blank page.
    for (int slot = 1; slot <= MaxStruttureTipo; ++slot) {
        const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(slot)];
        if (!InUso(t.in_uso))
            continue;
        DocumentoReport& d = stampa.documento;
        d.NuovaPagina();
        d.TitoloDocumento = QStringLiteral("Tabelle del DM 13.12.1993");
        StampaCaratteristicheComponente(stampa, t, int16_t(slot), impostazioni);
    }
}

} // namespace caldavia
