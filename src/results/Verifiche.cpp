/*
 * Fills the verdict pages of the certification: efficiencies by zone and month, indices beside
 * their limits, pass or fail boxes, the transmittance table and the notes. RiempiVerifiche drives
 * it all, first through GriglieRendimenti, then through the labels, and last through
 * RiempiVerificheStrutture, which needs just the project and a grid. The generator kind (tipog)
 * and the intervention scope (ambito) decide which checks are made. Labels are shared state that
 * survives between runs, so captions, colours and enabled flags are reset before the verdicts are
 * written.
 */
#include "results/CertificazioneInterna.h"

#include "calc/Formule.h"
#include "calc/IndiciPrestazione.h"
#include "core/CodiciSpazio.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <functional>
#include <optional>

namespace caldavia {

namespace {

const QString Verifica = QStringLiteral("VERIFICA");
const QString NonVerifica = QStringLiteral("NON VERIFICA");
const QString NonRichiesta = QStringLiteral("Verifica non richiesta");
const QString NonCalcolabile = QStringLiteral("Non calcolabile");
const QString MascheraIndice = QStringLiteral("############0.0");
const QString MascheraRendimento = QStringLiteral("#,###,###,##0.000");

// Both ends are excluded: 0 and 100000 count as not calculable, 0.1 is accepted.
bool IndiceValido(float v) { return v > 0 && v < 100000; }

QString TestoIndice(float v) { return IndiceValido(v) ? FormatNumero(v, MascheraIndice) : NonCalcolabile; }

// A verdict in its box, and the colour of the boxes named with it.
void Esito(PagineCertificazione& pg, const QString& verdetto, int casella, std::initializer_list<int> colorate)
{
    pg.Label2[size_t(casella)].Caption = verdetto;
    // The colour follows from comparing the text, so a failing verdict must be exactly NonVerifica
    // to turn red. "Non calcolabile" and "Verifica non richiesta" stay black.
    const int32_t colore = verdetto == NonVerifica ? ColoreRosso : ColoreNero;
    for (int i : colorate)
        pg.Label2[size_t(i)].ForeColor = colore;
}

// Each upper bound belongs to the next class: 9.9 is class I, 10 is class II and 40 is class V.
// The caller passes values from 0 to below 100000.
QString ClasseEstiva(float epe)
{
    if (epe < 10)
        return QStringLiteral("I (ottima)");
    if (epe < 20)
        return QStringLiteral("II (buona)");
    if (epe < 30)
        return QStringLiteral("III (media)");
    if (epe < 40)
        return QStringLiteral("IV (sufficiente)");
    return QStringLiteral("V (mediocre)");
}

void GriglieRendimenti(const Progetto& p, PagineCertificazione& pg)
{
    // Zone numbers in slot order. A grid row follows the position in this list, so zones 1 and 3
    // fill rows 1 and 2 but keep their own numbers in the title.
    std::vector<int> zone;
    for (int z = 1; z <= MaxZone; ++z)
        if (InUso(p.ZoneTermiche[size_t(z)].in_uso))
            zone.push_back(z);
    const bool combustione = p.DatiGenerali.tipog == QLatin1String("C");
    const int metodo = p.DatiGenerali.tipo_calcolo_rendimento_generazione;

    struct Valore {
        CelleGriglia* griglia;
        // Returns the efficiency of zone z in month m; an empty optional leaves the cell blank.
        std::function<std::optional<float>(int z, int m)> valore;
    };
    const Valore griglie[] = {
        {&pg.Grid_rendimenti_emissione,
         [&](int z, int m) -> std::optional<float> {
             // With combustion the value depends on the zone and repeats across the months;
             // otherwise it is the COP of the month and repeats down the zones.
             return combustione ? p.rendimento_emissioneMese[size_t(z)] : p.COPMese[size_t(m)];
         }},
        {&pg.Grid_rendimenti_regolazione,
         [&](int z, int m) -> std::optional<float> { return p.rendimento_regolazione[size_t(m)][size_t(z)]; }},
        {&pg.Grid_rendimenti_distribuzione,
         [&](int z, int m) -> std::optional<float> { return p.rendimento_distribuzione[size_t(m)][size_t(z)]; }},
        {&pg.Grid_rendimenti_generazione,
         [&](int z, int m) -> std::optional<float> {
             // Method 0 has one value per month for all zones, while methods 1 and 2 are indexed
             // by month first and zone second. With another method the grid keeps its headings but
             // has no values.
             switch (metodo) {
             case 0: return p.rendimento_generazione_prospetto23[size_t(m)];
             case 1: return p.rendimento_generazione_92_42[size_t(m)][size_t(z)];
             case 2: return p.rendimento_generazione_B3[size_t(m)][size_t(z)];
             default: return std::nullopt;
             }
         }},
    };
    for (const Valore& v : griglie) {
        CelleGriglia& g = *v.griglia;
        g.Clear();
        // The columns filled below are the months with a non-zero Ql_Mese, so
        // NumeroMesiRiscaldamento has to agree with their number.
        g.setCols(p.NumeroMesiRiscaldamento + 1);
        g.setRows(int(zone.size()) + 1);
        g.setFixedRows(1);
        g.setFixedCols(1);
        ColonneMensili(g, 900, 1000);
        std::vector<int> mesi;
        // Walking from August to July keeps a season that crosses the new year in one run: losses
        // from October to April give columns October to April, not January first.
        for (int m : MesiStagioneRiscaldamento)
            if (p.Ql_Mese[size_t(m)] != 0)
                mesi.push_back(m);
        for (size_t k = 0; k < mesi.size(); ++k)
            g.setTextMatrix(0, int(k) + 1, NomeMeseIntestazione(mesi[k]));
        for (size_t r = 0; r < zone.size(); ++r) {
            const int z = zone[r];
            g.setTextMatrix(int(r) + 1, 0, QStringLiteral("Zona  ") + QString::number(z));
            for (size_t k = 0; k < mesi.size(); ++k)
                if (const std::optional<float> x = v.valore(z, mesi[k]))
                    g.setTextMatrix(int(r) + 1, int(k) + 1, FormatNumero(*x, MascheraRendimento));
        }
    }
}

} // namespace

void RiempiVerifiche(const Progetto& p, PagineCertificazione& pg, int larghezzaNoteTwips)
{
    const TipoDatiGenerali& d = p.DatiGenerali;
    // Two separate tests: "A" means no generator, and "C" is one of the kinds that have one. A
    // tipog that is neither still gets the generator checks but not the combustion ones.
    const bool conGeneratore = d.tipog != QLatin1String("A");
    const bool combustione = d.tipog == QLatin1String("C");
    auto& L1 = pg.Label1;
    auto& L2 = pg.Label2;

    GriglieRendimenti(p, pg);

    // Cleared first because some of these boxes are written under a condition and would otherwise
    // keep the text of an earlier run.
    for (int i : {1, 2, 4, 5, 12, 13, 17})
        L2[size_t(i)].Caption.clear();
    L2[1].Caption = FormatNumero(p.ssuv, QStringLiteral("###,##0.0#"));
    if (conGeneratore)
        L2[4].Caption = FormatNumero(p.etag_lim, QStringLiteral("0.000"));
    L2[5].Caption = FormatNumero(p.etag, QStringLiteral("0.000"));
    L2[2].Caption = FormatNumero(d.volume, QStringLiteral("##,###,##0.00"));

    L2[27].Caption = TestoIndice(p.EPi);
    L2[31].Caption = TestoIndice(p.Ep_acs);

    L2[34].Caption.clear();
    L2[32].Caption = FormatNumero(p.EPe, MascheraIndice);
    // Unlike IndiceValido this accepts 0, so a building with no cooling need is still given a
    // class and a verdict.
    const bool epeValido = !(p.EPe < 0 || p.EPe >= 100000);
    if (conGeneratore) {
        if (!epeValido)
            L2[32].Caption = NonCalcolabile;
        else
            L2[34].Caption = ClasseEstiva(p.EPe);
    }

    L2[33].Caption = TestoIndice(p.EPgl);
    L2[28].Caption = TestoIndice(p.EPi_lim);
    L2[35].Caption = TestoIndice(p.EPe_lim);

    L2[37].Caption = FormatNumero(p.CO2_equivalenti, QStringLiteral("################0.0"));
    // The unit in the caption follows the building category: per m² for residential, per m³ for
    // the rest.
    L1[46].Caption = categoria_residenziale(d.categoria) ? QStringLiteral("Emissioni di CO2 [kg/m² anno]")
                                                         : QStringLiteral("Emissioni di CO2 [kg/m³ anno]");
    L2[38].Caption = FormatNumero(p.EPiInv, QStringLiteral("################0.0"));

    L2[12].Caption.clear();
    L2[13].Caption.clear();
    // The full and part load efficiencies of a water generator; without one
    // (no generator, an air generator, an unknown fluid) they are disabled.
    const bool acqua = conGeneratore && d.fluido == QLatin1String("H");
    for (int i : {16, 17, 18, 19})
        L1[size_t(i)].Enabled = acqua;
    L2[12].Enabled = L2[13].Enabled = acqua;
    if (acqua) {
        L2[12].Caption = FormatNumero(p.eta100, QStringLiteral("0.000"));
        L2[13].Caption = FormatNumero(p.eta30, QStringLiteral("0.000"));
    }

    pg.Label3.Visible = false;
    pg.LabelNote.Caption.clear();
    L2[29].Caption.clear();
    // Esito recolours just the boxes it is given, and without a generator it is not called at all,
    // so red from an earlier run has to be removed here.
    for (int i : {27, 29, 32, 36, 17, 5, 21, 22})
        L2[size_t(i)].ForeColor = ColoreNero;
    L2[36].Caption.clear();
    const int ambito = d.ambito;
    // For these two scopes the index checks and the seasonal efficiency check are reported as not
    // required.
    const bool nonRichiesta = ambito == 7 || ambito == 8;
    if (conGeneratore) {
        // The heating index is compared with its limit for scopes 0 to 3. A value equal to the
        // limit passes: 60 against 60 is "VERIFICA", 60.1 is not.
        if (ambito >= 0 && ambito <= 3)
            Esito(pg, !IndiceValido(p.EPi) ? NonCalcolabile : p.EPi > p.EPi_lim ? NonVerifica : Verifica, 29,
                  {27, 29});
        else if (nonRichiesta)
            Esito(pg, NonRichiesta, 29, {27, 29});
        else {
            // The asterisk refers to the text put in LabelNote on the next line, so the two must
            // change together.
            Esito(pg, NonRichiesta + QStringLiteral(" *"), 29, {27, 29});
            pg.LabelNote.Caption = QStringLiteral("* Ai sensi dell'art. 3 comma 2, lettera c), n.1, n.2 n.3");
        }
        // The summer index is checked for every scope except 7 and 8, a wider range than the
        // heating index above.
        if (nonRichiesta)
            Esito(pg, NonRichiesta, 36, {32, 36});
        else
            Esito(pg, !epeValido ? NonCalcolabile : p.EPe > p.EPe_lim ? NonVerifica : Verifica, 36, {32, 36});
    }

    L2[22].Caption.clear();
    L2[21].Caption.clear();
    L2[17].Caption.clear();
    // Without combustion the useful-efficiency boxes and their captions are greyed, and their
    // verdicts stay empty.
    for (int i : {22, 21})
        L2[size_t(i)].Enabled = combustione;
    for (int i : {29, 30})
        L1[size_t(i)].Enabled = combustione;
    if (conGeneratore) {
        // Here the value must exceed the limit: 0.750 against 0.750 gives "NON VERIFICA". The
        // verdict also colours box 5, which shows the efficiency itself.
        Esito(pg, nonRichiesta ? NonRichiesta : p.etag > p.etag_lim ? Verifica : NonVerifica, 17, {17, 5});
        if (combustione) {
            // The full-load check is made for scope 6 alone, while the part-load check below is
            // made for every scope except 7 and 8.
            Esito(pg, ambito != 6 ? NonRichiesta : p.RendUtile100 > p.eta100 ? Verifica : NonVerifica, 21, {21});
            Esito(pg, nonRichiesta ? NonRichiesta : p.RendUtile30 > p.eta30 ? Verifica : NonVerifica, 22, {22});
        }
    }

    RiempiVerificheStrutture(p, pg.GridU);
    RiempiNote(pg.GridNote, p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno, larghezzaNoteTwips);
    // The limit on EPiInv is shown when there is no generator; otherwise the box is emptied so
    // that no earlier value remains.
    if (!conGeneratore)
        L2[0].Caption = FormatNumero(p.EPiInv_lim, QStringLiteral("################0.0"));
    else
        L2[0].Caption.clear();
}

void RiempiVerificheStrutture(const Progetto& p, CelleGriglia& g)
{
    static const char* const Intestazioni[] = {"N.", "Codice", "Zona", "S [m²]", "K [W/m² K]", "U [W/m² K]",
                                               "Tipo", "Verifica", "Massa frontale [kg/m²]"};
    const TipoDatiGenerali& d = p.DatiGenerali;
    g.Clear();
    g.setCols(9);
    // The table starts with its heading row and grows by one row per structure accepted, since
    // their number is not known beforehand.
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    // Merging is switched on below when the footnote row is added, so it has to be switched off
    // again for a refill.
    g.setMergeCells(false);
    g.setColWidth(0, 500);
    g.setColAlignment(0, SinistraCentro);
    g.setColWidth(6, 1500);
    g.setColWidth(7, 1200);
    g.setColWidth(8, 2000);
    for (int c = 0; c < 9; ++c) {
        // The headings contain "²", which takes more than one byte in UTF-8, hence the explicit
        // decoding.
        g.setTextMatrix(0, c, QString::fromUtf8(Intestazioni[c]));
        g.setFixedAlignment(c, CentroAlto);
    }

    using G = GenereVerificaTrasmittanza;
    // Remembers across the whole loop whether a row carries "SI*", which calls for the footnote at
    // the end.
    bool nota = false;
    for (int n = 1; n <= MaxStrutture; ++n) {
        const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(n)];
        // The structures of the heated zones, and those of none.
        const GenereSpazio genereZona = DecodificaZonaLocale(s.zona_termica).genere;
        if (!InUso(s.in_uso) || (genereZona != GenereSpazio::Riscaldato && genereZona != GenereSpazio::Nessuno))
            continue;
        const VerificaTrasmittanzaStruttura v = verifica_trasmittanza_struttura(p, n);
        // Vertical is the default; a floor on the ground has its own text, and the remaining
        // non-vertical positions are plain horizontal.
        QString orientamento = QStringLiteral("verticale");
        if (v.genere.posizione == G::Posizione::Pavimento && v.genere.terreno)
            orientamento = QStringLiteral("orizz. su terr.");
        else if (v.genere.posizione != G::Posizione::Verticale)
            orientamento = QStringLiteral("orizzontale");
        const QString zona = SiglaZona(s.zona_termica);
        // A structure whose type slot is outside the catalogue has no type.
        const bool conTipo = SlotValido(s.struttura_tipo, MaxStruttureTipo);
        // A null tipo leaves the transmittance and type cells empty; the limit and the outcome are
        // still written.
        const StrutturaEdiliziaTipo* tipo = conTipo ? &p.StruttureEdilizieTipo[size_t(s.struttura_tipo)] : nullptr;
        QString superficie, massa;
        if (v.genere.superficie == G::Superficie::Opaca) {
            superficie = QStringLiteral("opaca");
            massa = FormatNumero(tipo->massa_frontale, QStringLiteral("###,###,##0.00"));
        } else if (v.genere.superficie == G::Superficie::Vetrata) {
            superficie = QStringLiteral("vetrata");
            orientamento.clear();
        }
        nota = nota || v.esito == QLatin1String("SI*");
        // The transmittance shows red when it fails a check the intervention asks for.
        const bool bocciata = !v.verificata && d.ambito >= 0 && d.ambito <= 4;

        // The row count before growing is the index of the new row: with just the heading present,
        // r is 1. Row and structure number can differ, because skipped slots take no row.
        const int r = g.Rows();
        g.setRows(r + 1);
        g.setTextMatrix(r, 0, QString::number(n));
        g.setTextMatrix(r, 1, QStringLiteral("S") + FormatNumero(s.struttura_tipo, QStringLiteral("##0")));
        g.setTextMatrix(r, 2, zona);
        g.setTextMatrix(r, 3, FormatNumero(s.superficie, QStringLiteral("###,###,##0.0##")));
        if (tipo)
            g.setTextMatrix(r, 4, FormatNumero(v.trasmittanza, QStringLiteral("##0.000")));
        if (bocciata)
            g.setCellForeColor(r, 4, ColoreRosso);
        g.setTextMatrix(r, 5, FormatNumero(v.limite, QStringLiteral("##0.000")));
        if (tipo)
            g.setTextMatrix(r, 6, superficie + QLatin1Char(' ') + orientamento);
        g.setTextMatrix(r, 7, v.esito);
        if (v.esito == QLatin1String("NO"))
            g.setCellForeColor(r, 7, ColoreRosso);
        g.setTextMatrix(r, 8, massa);
    }
    if (nota) {
        const int r = g.Rows();
        g.setRows(r + 1);
        g.setMergeCells(true);
        g.setMergeRow(r, true);
        // The same text goes into columns 1 to 8 because merging joins neighbouring cells with
        // equal contents, so the footnote reads as one wide cell. Column 0 stays empty.
        for (int c = 1; c < 9; ++c)
            g.setTextMatrix(r, c, QStringLiteral("* Nell'ipotesi di esistenza di ponti termici corretti"));
    }
}

} // namespace caldavia
