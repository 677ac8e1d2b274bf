/*
 * Prints the project's charts as pages of the report and hands the same kind of pictures to a
 * saving function. Both jobs work on the charts window's logic when a loader supplies one, and
 * otherwise on a temporary logic that GraficiInUso builds and owns. For a printout the set is
 * redrawn in the colour setting and given the print background, the pages follow in a fixed order,
 * and then the screen look is put back. The pages share GraficoStampato, which decides whether a
 * page break is due, and the document's font settings, which one page can leave changed for the
 * next.
 */
#include "reports/StampaGrafici.h"

#include "core/BarraStato.h"
#include "platform/TestoNumeri.h"
#include "platform/grafici/ImmagineGrafico.h"
#include "reports/Catalogo.h"
#include "reports/Stampa.h"
#include "results/PagineRisultati.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace caldavia {

namespace {

std::function<GraficiStampa()>& caricatore()
{
    static std::function<GraficiStampa()> c;
    return c;
}

// The pictures are rendered at 144 dots per inch: the charts' texts keep
// the size they have in a window of that size, and print sharp enough.
constexpr int TwipsPerPixelStampa = 10;

// The charts of the set whose backgrounds the printout sets.
void ImpostaSfondi(GraficiRisultati& grafici, int32_t colore)
{
    for (const QString& nome : GraficiRisultati::NomiCertificazione())
        if (Grafico* g = grafici.PerNome(nome))
            g->ImpostaSfondo(colore);
}

// The picture into a box, when the box has room.
void DisegnaGrafico(DocumentoReport& d, const Grafico& grafico, const QRect& box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    // Rounded up, so a partly covered pixel still counts: 4000 twips give 400 pixels and 4001 give
    // 401, and a box with room never yields a size of zero.
    const QSize pixel((box.width() + TwipsPerPixelStampa - 1) / TwipsPerPixelStampa,
                      (box.height() + TwipsPerPixelStampa - 1) / TwipsPerPixelStampa);
    const QImage immagine = ImmagineGrafico(grafico, pixel);
    if (!immagine.isNull())
        d.DisegnaImmagine(immagine, box);
}

// Box from its four edges (left, top, right, bottom), twips.
QRect Bordi(int sinistra, int alto, int destra, int basso)
{
    // Built from a size because QRect's two-corner form counts the last point as inside and would
    // come out one twip larger. Edges 851 and 5000 give a width of 4149; crossed edges give a
    // negative size, which DisegnaGrafico rejects.
    return QRect(QPoint(sinistra, alto), QSize(destra - sinistra, basso - alto));
}

// A table whose first row is its heading (bold, aligned as its column),
// the cells kept whole.
void TabellaConIntestazione(DocumentoReport& d, const QString& formato, const std::vector<QStringList>& righe)
{
    d.IniziaTabella();
    d.AggiungiTabellaCelle(formato, righe);
    // Row 1 turns bold whatever it holds, and while the table is still open.
    d.ImpostaCelle(1, 1, 1, d.Tabella().Colonne(), [](CellaReport& c) { c.grassetto = true; });
    d.FineTabella();
}

} // namespace

void RegistraCaricatoreGrafici(std::function<GraficiStampa()> c) { caricatore() = std::move(c); }

void RegistraStampaGrafici(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni, StatoApplicazione& stato,
                           const ServiziMotoreCalcolo& servizi, BarraStato& barra)
{
    // The registered function keeps references to these five objects, so they must outlive its
    // registration.
    RegistraStampa(DocumentoCatalogo::Grafici,
                   [&documento, &impostazioni, &stato, &servizi, &barra](DocumentoStampa stampa) {
                       StampaGrafici(stampa, documento, impostazioni, stato, servizi, barra);
    });
}

namespace {

// The charts window, or without it a charts logic of the printout's own,
// activated as the window's load would (no window: the toolbar's Copy goes
// back off).
class GraficiInUso {
public:
    GraficiInUso(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni, StatoApplicazione& stato,
                 const ServiziMotoreCalcolo& servizi)
    {
        // There are two ways to end up without a window: no loader registered, or a loader that
        // returns no logic. In both cases a logic is built here, and finestra_.logica points to it
        // so that the other methods need not tell the cases apart.
        if (caricatore())
            finestra_ = caricatore()();
        if (!finestra_.logica) {
            propria_.emplace(documento, stato, impostazioni, servizi);
            propria_->Form_Activate();
            propria_->Form_Deactivate();
            finestra_.logica = &*propria_;
        }
    }
    // finestra_.logica may point into this object's own propria_; a copy would keep pointing into
    // the original.
    GraficiInUso(const GraficiInUso&) = delete;
    GraficiInUso& operator=(const GraficiInUso&) = delete;

    LogicaGrafici& logica() { return *finestra_.logica; }
    // The certification set drawn, the window's views following.
    void mostra(int colore)
    {
        if (finestra_.MostraGrafici)
            finestra_.MostraGrafici(colore);
        else
            finestra_.logica->MostraGrafici(colore);
    }
    bool propria() const { return propria_.has_value(); }

private:
    GraficiStampa finestra_;
    std::optional<LogicaGrafici> propria_;
};

} // namespace

const std::vector<QString>& NomiImmaginiGrafici()
{
    static const std::vector<QString> nomi = {
        QStringLiteral("FWGraphPie1"), QStringLiteral("FWGraphPie2"),  QStringLiteral("FWGraphBar1"),
        QStringLiteral("FWGraphBar2"), QStringLiteral("FWGraphBar3"),  QStringLiteral("FWGraphBar4"),
        QStringLiteral("FWGraphBar5"), QStringLiteral("FWGraphBar10"), QStringLiteral("FWGraphBar12")};
    return nomi;
}

bool SalvaImmaginiGrafici(const GraficiRisultati& grafici, const std::function<bool(const QImage&)>& salva)
{
    bool ok = true;
    for (const QString& nome : NomiImmaginiGrafici()) {
        const Grafico* g = grafici.PerNome(nome);
        // A chart that is absent or cannot be drawn is passed over without counting as a failure,
        // so a set with nothing to save returns true.
        if (!g || g->NonRappresentabile())
            continue;
        // The call to salva stands before the &&, so one failure does not stop the later charts
        // from being saved. If the second save fails, the rest are still tried and the result
        // stays false.
        ok = salva(ImmagineGrafico(*g, DimensioneImmaginiGrafici)) && ok;
    }
    return ok;
}

bool SalvaImmaginiGrafici(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni, StatoApplicazione& stato,
                          const ServiziMotoreCalcolo& servizi, const std::function<bool(const QImage&)>& salva)
{
    GraficiInUso grafici(documento, impostazioni, stato, servizi);
    // The window shows the set as the printout left it, in colour; a logic
    // of this saving's own draws it so.
    if (grafici.propria())
        grafici.mostra(1);
    return SalvaImmaginiGrafici(grafici.logica().Grafici, salva);
}

void StampaGrafici(DocumentoStampa stampa, DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                   StatoApplicazione& stato, const ServiziMotoreCalcolo& servizi, BarraStato& barra)
{
    GraficiInUso grafici(documento, impostazioni, stato, servizi);
    LogicaGrafici& logica = grafici.logica();
    const auto mostra = [&](int colore) { grafici.mostra(colore); };

    // Hourglass and progress until the end, whatever way out.
    struct Attesa {
        explicit Attesa(BarraStato& b) : barra(b) { Puntatore::Clessidra(); }
        ~Attesa()
        {
            Puntatore::Predefinito();
            NascondiAvanzamento(barra);
        }
        BarraStato& barra;
    } attesa{barra};
    MostraAvanzamento(barra, 10);
    // The absolute value makes -1 and 1 ask for the same drawing.
    mostra(std::abs(int(impostazioni.StampaColore)));
    ImpostaSfondi(logica.Grafici, SfondoFinestra);
    stampa.documento.NomeDocumento = NomeCatalogo(DocumentoCatalogo::Grafici);

    // One object serves all the pages, since it remembers whether a chart has already been
    // printed. It works on the very set that mostra has just redrawn.
    PaginaGrafici pagine(stampa, logica.Grafici, documento.Aperto(), impostazioni.u_misura);
    MostraAvanzamento(barra, 20);
    pagine.StampaGraficoDispersioniGlobali();
    MostraAvanzamento(barra, 30);
    pagine.StampaGraficoStruttureProgetto();
    MostraAvanzamento(barra, 40);
    pagine.StampaGraficoStruttureDisperdenti();
    MostraAvanzamento(barra, 50);
    pagine.StampaGraficoEsposizione();
    MostraAvanzamento(barra, 60);
    pagine.StampaGraficoTemperature();
    MostraAvanzamento(barra, 70);
    pagine.StampaGraficoFabbisogni();
    MostraAvanzamento(barra, 80);
    pagine.StampaGraficoApporti();
    MostraAvanzamento(barra, 90);
    pagine.StampaGraficiVerifiche();
    MostraAvanzamento(barra, 95);

    // The set may belong to the open charts window, so its background and colour drawing are
    // restored once the last page is done.
    ImpostaSfondi(logica.Grafici, SfondoGrafici);
    mostra(1);
    MostraAvanzamento(barra, 100);
}

// Here a is the printable width and b the height left below the cursor. With margins of 851 and
// the cursor at 2000, a page of 11906 by 16838 has a = 10204 and b = 13136, so the box is 10204 by
// 6568. Turned sideways, a = 15136 and b = 8204, so the box is 7568 by 3102. The second shape also
// applies to an upright page when the cursor is low enough to make b less than a.
QRect RettangoloImmagineGrafico(const DocumentoReport& d)
{
    const int a = d.PageWidth() - d.MarginRight - d.MarginLeft;
    const int y = d.CurrentY();
    const int b = d.PageHeight() - d.MarginBottom - d.MarginTop - y;
    if (b < a)
        return Bordi(d.MarginLeft, y, d.MarginLeft + a / 2, y + b / 2 - 1000);
    return Bordi(d.MarginLeft, y, d.MarginLeft + a, y + b / 2);
}

void StampaImmagineGrafico(DocumentoReport& d, const Grafico& grafico)
{
    d.Allineamento = AllineamentoReport::Sinistra;
    const QRect box = RettangoloImmagineGrafico(d);
    // In the narrower shape a remaining height of 2000 already gives a box of height 0; nothing is
    // drawn then and the cursor stays where it was.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    DisegnaGrafico(d, grafico, box);
    // The gap of 500 twips separates the chart from the text: a box at 2000 and 6568 high leaves
    // the cursor at 9068.
    d.ImpostaCurrentY(box.top() + box.height() + 500);
}

// ---- The chart pages ----------------------------------------------------------------------------------

void PaginaGrafici::titolo(const QString& testo, bool grassetto)
{
    DocumentoReport& d = stampa_.documento;
    d.Allineamento = AllineamentoReport::Centro;
    d.Carattere.nome = FontStampa(stampa_.stato);
    d.Carattere.punti = 16;
    // False leaves the current weight alone; it does not switch bold off.
    if (grassetto)
        d.Carattere.grassetto = true;
    d.Paragrafo(testo);
    d.Paragrafo(QString());
}

// Undoes the title's centring, size and weight, which would otherwise carry over into the text
// under the chart.
void PaginaGrafici::testoDopo()
{
    DocumentoReport& d = stampa_.documento;
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Interlinea = 100;
    d.Carattere.punti = 10;
    d.Carattere.grassetto = false;
}

// Expects the settings of testoDopo, in which the word "Legenda" prints. It ends with size 8 and
// bold switched on, so text that follows must set its own style.
void PaginaGrafici::legenda(std::initializer_list<VoceLegenda> voci)
{
    DocumentoReport& d = stampa_.documento;
    d.Paragrafo(QStringLiteral("Legenda"));
    d.Paragrafo(QString());
    d.Carattere.punti = 8;
    for (const VoceLegenda& v : voci) {
        d.Carattere.grassetto = true;
        d.Testo(QString::fromUtf8(v.codice) + QLatin1Char('\t'));
        d.Carattere.grassetto = false;
        d.Testo(QString::fromUtf8(v.descrizione));
        // Testo leaves the line open, so code, tab and description share it until this empty
        // paragraph ends it.
        d.Paragrafo(QString());
    }
    d.Carattere.grassetto = true;
}

// A chart that cannot be drawn takes up no page: title, picture and the text of dopo are all left
// out, and GraficoStampato keeps its value.
void PaginaGrafici::paginaGrafico(const Grafico& grafico, const char* testo, bool rigaDopo,
                                  const std::function<void()>& dopo)
{
    if (grafico.NonRappresentabile())
        return;
    DocumentoReport& d = stampa_.documento;
    // The break comes before a page rather than after it, so the first chart printed stays on the
    // current page, even when the charts ahead of it were skipped.
    if (GraficoStampato)
        d.NuovaPagina();
    titolo(QString::fromUtf8(testo), true);
    StampaImmagineGrafico(d, grafico);
    if (rigaDopo)
        d.Paragrafo(QString());
    testoDopo();
    dopo();
    GraficoStampato = true;
}

void PaginaGrafici::StampaGraficoDispersioniGlobali()
{
    paginaGrafico(grafici_.FWGraphPie1, "Grafico dispersioni globali", true, [this] {
        legenda({{"Qt", "Energia termica scambiata per trasmissione con l'ambiente esterno"},
                 {"Qv", "Energia termica scambiata per ventilazione"},
                 {"Qg", "Energia termica scambiata per trasmissione con il terreno"},
                 {"Qu", "Energia termica scambiata per trasmissione con ambienti adiacenti non riscaldati"},
                 {"Qa", "Energia termica scambiata per trasmissione e ventilazione con zone a temperatura costante"}});
    });
}

void PaginaGrafici::StampaGraficoStruttureProgetto()
{
    paginaGrafico(grafici_.FWGraphBar1, "Grafico dispersioni strutture di progetto", true, [this] {
        stampa_.documento.Paragrafo(QStringLiteral("In ascissa sono riportati i codici delle strutture di progetto"));
    });
}

void PaginaGrafici::StampaGraficoStruttureDisperdenti()
{
    paginaGrafico(grafici_.FWGraphBar2, "Grafico dispersioni strutture disperdenti", true, [this] {
        stampa_.documento.Paragrafo(QStringLiteral("In ascissa sono riportati i numeri delle strutture disperdenti"));
    });
}

void PaginaGrafici::StampaGraficoEsposizione()
{
    paginaGrafico(grafici_.FWGraphBar3, "Grafico dispersioni strutture per esposizione", false, [this] {
        legenda({{"S", "Superfici esposte a Sud"},
                 {"SE", "Superfici esposte a Sud-Est"},
                 {"E", "Superfici esposte a Est"},
                 {"NE", "Superfici esposte a Nord-Est"},
                 {"N", "Superfici esposte a Nord"},
                 {"NO", "Superfici esposte a Nord-Ovest"},
                 {"O", "Superfici esposte a Ovest"},
                 {"SO", "Superfici esposte a Sud-Ovest"},
                 {"OZ", "Superfici orizzontali"}});
    });
}

void PaginaGrafici::StampaGraficoTemperature()
{
    paginaGrafico(grafici_.FWGraphBar4, "Grafico temperature", true, [this] {
        stampa_.documento.Paragrafo(QStringLiteral("* Ai fini della verifica vengono considerate le temperature "
                                                   "interne delle zone termiche e non le temperature operanti"));
        stampa_.documento.Paragrafo(QString());
        legenda({{"Te", "Temperature esterne"}, {"T ", "Temperature interne"}});
    });
}

void PaginaGrafici::StampaGraficoFabbisogni()
{
    paginaGrafico(grafici_.FWGraphBar5, "Grafico fabbisogni energetici", true, [this] {
        legenda({{"Qh", "Fabbisogno energetico utile in regime di funzionamento continuo"},
                 {"Qacs", "Fabbisogno energetico per acqua calda sanitaria"},
                 {"Q", "Fabbisogno di energia primaria"}});
        // Called from inside the text step, so the monthly page appears only when the energy needs
        // chart itself is printed.
        paginaMensile();
    });
}

void PaginaGrafici::StampaGraficoApporti()
{
    paginaGrafico(grafici_.FWGraphPie2, "Grafico apporti energetici", true, [this] {
        legenda({{"Qi", "Apporti energetici interni"}, {"Qs", "Apporti energetici dovuti alla radiazione solare"}});
    });
}

void PaginaGrafici::paginaMensile()
{
    DocumentoReport& d = stampa_.documento;
    // No test of GraficoStampato is needed: the chart page that calls this one has just been
    // written, and the flag is not yet set for it.
    d.NuovaPagina();
    titolo(QStringLiteral("Grafico fabbisogno termico annuale"), true);
    StampaImmagineGrafico(d, grafici_.FWGraphBar13);
    d.Paragrafo(QString());
    d.Carattere.grassetto = false;
    d.Carattere.punti = 8;
    d.Paragrafo(QStringLiteral("Apporti termici utili e fabbisogno termico [") + u_misura_ + QLatin1Char(']'));
    d.Paragrafo(QString());

    const bool kwh = u_misura_ == QLatin1String("kWh");
    // One kWh is 3.6 MJ, so a stored value of 360 prints as 100.0 in kWh. With another unit the
    // values are not converted and print without decimals.
    const double divisore = kwh ? 3.6 : 1;
    const QString maschera = kwh ? QStringLiteral("###,###,###,###,##0.0;###,###,###,###,##0.0;#")
                                 : QStringLiteral("###,###,###,###,##0;###,###,###,###,##0;\\.");
    const auto numero = [&](double valore) { return FormatNumero(valore / divisore, maschera); };

    std::vector<int> mesi;
    // Only months with GGme above zero get a column. The list drives both the headings and the
    // values, which keeps them in step.
    for (int m : MesiStagioneRiscaldamento)
        if (p_.GGme[size_t(m)] > 0)
            mesi.push_back(m);
    // The 4000 twips set aside are the first column of 3000 and the last of 1000. With 10204
    // printable and seven months each month gets 6204 / 7 = 886, and a result under 360 is raised
    // to 360. Without months the division is skipped and just the label and total columns remain.
    const int w = mesi.empty() ? 0 : ColonnaResidua((stampa_.stato.LarghezzaStampabile - 4000) / int(mesi.size()));

    // Two formats with equal widths, centred for the headings and right-aligned for the figures,
    // so that the two tables line up as one.
    QString centrati = QStringLiteral("3000|");
    QString destra = QStringLiteral("3000|");
    QStringList intestazione{QString()};
    for (int m : mesi) {
        centrati += QStringLiteral("^%1|").arg(w);
        destra += QStringLiteral(">%1|").arg(w);
        intestazione << NomeMeseIntestazione(m);
    }
    centrati += QStringLiteral("^1000");
    destra += QStringLiteral(">1000");
    intestazione << QStringLiteral("TOTALE");
    TabellaConIntestazione(d, centrati, {intestazione});

    QStringList utili{QStringLiteral("Apporti termici utili")};
    QStringList fabbisogno{QStringLiteral("Fabbisogno termico")};
    QStringList totale{QStringLiteral("Totale")};
    for (int m : mesi) {
        const double qut = p_.Qut_Mese[size_t(m)];
        const double qh = p_.Qh_Mese[size_t(m)];
        utili << numero(qut);
        fabbisogno << numero(qh);
        // The sum is taken before rounding, so a printed total can differ from its printed parts:
        // in whole units 10.4 and 10.4 show as 10 and 10, but their total as 21.
        totale << numero(qut + qh);
    }
    // The yearly figures come from the project's own totals and are not summed from the months
    // shown.
    utili << numero(p_.Qut_Totale);
    fabbisogno << numero(p_.Qh_Totale);
    totale << numero(double(p_.Qh_Totale) + double(p_.Qut_Totale));
    TabellaConIntestazione(d, destra, {utili, fabbisogno, totale});
    d.Paragrafo(QString());
}

// Unlike the other chart pages, this one is begun whether or not its charts can be drawn, so its
// title appears in every printout.
void PaginaGrafici::StampaGraficiVerifiche()
{
    DocumentoReport& d = stampa_.documento;
    if (GraficoStampato)
        d.NuovaPagina();
    // The title keeps the weight the text before it left (bold after a
    // legend).
    titolo(QStringLiteral("Grafici verifiche di legge"), false);
    d.Allineamento = AllineamentoReport::Sinistra;
    const int alto = d.CurrentY();
    const int h = (d.PageWidth() - d.MarginRight - d.MarginLeft) / 2;
    // The space under the title is a grid of two columns and three rows. With margins of 851 and
    // alto at 2000, a page of 11906 by 16838 has h = 5102 and t = 4378. The first chart goes top
    // right, from 5953 across and 2000 down; the second goes to the left of the middle row, from
    // 851 across and 6378 down. The cursor is not moved past them.
    const int t = (d.PageHeight() - alto - d.MarginTop - d.MarginBottom) / 3;
    const int sinistra = d.MarginLeft;
    DisegnaGrafico(d, grafici_.FWGraphBar10, Bordi(sinistra + h, alto, sinistra + 2 * h, alto + t));
    DisegnaGrafico(d, grafici_.FWGraphBar12, Bordi(sinistra, alto + t, sinistra + h, alto + 2 * t));
}

} // namespace caldavia
