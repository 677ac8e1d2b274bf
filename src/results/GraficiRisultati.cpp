/*
 * Turns the calculated values of a project into two sets of charts, three drawn by
 * MostraGrafici_falvena and ten by MostraGrafici. A chart is started, given its colours or
 * hatches, filled with values and labels, and drawn; where too few values exist, a bare title
 * takes its place. The two fills share uxa_, the U x A of each structure: MostraGrafici_falvena
 * computes it and MostraGrafici only reads it, so the first must have run on the same project.
 * Other code reaches the charts through PerNome, with the names that the two lists give.
 */
#include "results/GraficiRisultati.h"

#include "calc/IndiciPrestazione.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"
#include "results/PagineRisultati.h"

namespace caldavia {

namespace {

const int32_t Bianco = RGBColore(255, 255, 255);
const int32_t Nero = 0;
const QString NomeSerieBarre = QStringLiteral("Graph");
// Plot areas of the bar charts (packed as the settings hold colours).
constexpr int32_t AreaTipi = 14731422;      // RGB 158, 200, 224
// The red is the lowest byte, then green, then blue: 152 + 231 * 256 + 187 * 65536 = 12314520.
constexpr int32_t AreaStrutture = 12314520; // RGB 152, 231, 187
constexpr int32_t AreaEsposizioni = 8432127; // RGB 255, 169, 128
constexpr int32_t AreaFabbisogni = 9211135; // RGB 255, 140, 140

bool Colori(int colore) { return colore == 1; }

// Draws the chart itself, so a caller must leave the chart alone afterwards.
void NonRappresentabile(Grafico& g)
{
    g.IniziaSoloTitolo(TitoloNonRappresentabile);
    g.Disegna();
}

// One slice of a pie. The colour counts only in the colour scheme and retino only in the hatched
// one, so both must be given.
struct Parte {
    const char* codice;
    double valore;
    int32_t colore;
    int retino;
};

// A pie of the parts greater than 0, each as its share of their sum; it needs
// two parts that differ from 0 and one above 0.
void Torta(Grafico& g, int colore, const QString& titolo, const std::vector<Parte>& parti)
{
    // Negative parts count towards the two that must differ from 0 but not towards the sum. With
    // 60, 40 and -10 the sum is 100 and the slices are 60 and 40; with 50 and -10 the pie is still
    // drawn, as a single slice of 100.
    int diverse = 0;
    double totale = 0;
    for (const Parte& p : parti) {
        diverse += p.valore != 0;
        if (p.valore > 0)
            totale += p.valore;
    }
    if (diverse < 2 || totale <= 0) {
        NonRappresentabile(g);
        return;
    }
    g.IniziaTorta(titolo);
    g.MostraLegenda(true);
    if (Colori(colore))
        g.ImpostaSfondo(SfondoGrafici);
    for (const Parte& p : parti) {
        if (p.valore <= 0)
            continue;
        // A fraction for the percent mask of the legend, but multiplied by 100 for the slice: 30
        // out of 120 is 0.25 in the first and 25 in the second. The sum is above 0 here, as the
        // check before the chart was started ensures.
        const double quota = p.valore / totale;
        const QString legenda = QString::fromLatin1(p.codice) + QLatin1Char('\t') + FormatNumero(quota, QStringLiteral("##0.0%"));
        if (Colori(colore))
            g.AggiungiFetta(ArrotondaPari(quota * 100, 1), p.colore, legenda);
        else
            g.AggiungiFetta(ArrotondaPari(quota * 100, 1), Nero, legenda, p.retino);
    }
    if (!Colori(colore))
        g.ImpostaSfondo(Bianco);
    g.Disegna();
}

// A bar chart of one series: its colours in the colour scheme, black hatch 4
// on white otherwise.
void SerieUnica(Grafico& g, int colore, int32_t area, int32_t tinta)
{
    // Called after IniziaBarre, and adds exactly one series in either scheme, so the callers write
    // their values to series 1.
    if (Colori(colore)) {
        g.ImpostaSfondo(SfondoGrafici);
        g.ImpostaAreaGrafico(area);
        g.AggiungiSerie(tinta);
    } else {
        g.AggiungiSerie(Nero, QString(), 4);
        g.ImpostaSfondo(Bianco);
        g.ImpostaAreaGrafico(Bianco);
    }
}

// The order of the parts is the order of the slices, with reds that grow lighter from Qt to Qa.
// All five arguments are doubles, so two swapped by mistake would compile and only exchange their
// labels.
std::vector<Parte> PartiDispersioni(double qt, double qg, double qv, double qu, double qa)
{
    return {{"Qt", qt, RGBColore(255, 0, 0), 6},
            {"Qg", qg, RGBColore(255, 50, 50), 7},
            {"Qv", qv, RGBColore(255, 100, 100), 5},
            {"Qu", qu, RGBColore(255, 150, 150), 2},
            {"Qa", qa, RGBColore(255, 200, 200), 4}};
}

// The per-type sums of a per-structure array (types 1 to 200).
std::array<float, MaxStruttureTipo + 1> SommePerTipo(const Progetto& p, const ValoriStruttura& h)
{
    std::array<float, MaxStruttureTipo + 1> somme{};
    for (int s = 1; s <= MaxStrutture; ++s) {
        const int tipo = p.StruttureDisperdenti[size_t(s)].struttura_tipo;
        // The type is checked before it serves as an index, and a structure with no positive value
        // adds nothing. Structures 1 and 4 of type 3, with 12 and 8, give 20 in element 3; element
        // 0 stays unused.
        if (h[size_t(s)] > 0 && SlotValido(tipo, MaxStruttureTipo))
            somme[size_t(tipo)] += h[size_t(s)];
    }
    return somme;
}

void BarrePerTipo(Grafico& g, int colore, const std::array<float, MaxStruttureTipo + 1>& somme)
{
    // IniziaBarre needs the number of bars in advance, so the types are counted first. The loop
    // that fills them must skip by the same test, or the bars would not match the count.
    int k = 0;
    for (int t = 1; t <= MaxStruttureTipo; ++t)
        k += somme[size_t(t)] > 0;
    if (k < 2) {
        NonRappresentabile(g);
        return;
    }
    g.IniziaBarre(NomeSerieBarre, k);
    g.ImpostaAsse(AsseEtichetteVerticali);
    g.ImpostaTitolo(QStringLiteral("Dispersioni per trasmissione per ogni tipologia di struttura [W/K]"));
    SerieUnica(g, colore, AreaTipi, RGBColore(0, 0, 255));
    int j = 0;
    for (int t = 1; t <= MaxStruttureTipo; ++t) {
        if (somme[size_t(t)] <= 0)
            continue;
        // Bars are numbered without gaps while the label keeps the type: types 3 and 7 become bars
        // 1 and 2, labelled S3 and S7.
        ++j;
        g.ImpostaValore(1, j, somme[size_t(t)]);
        g.ImpostaEtichetta(j, QStringLiteral("S") + FormatNumero(t, QStringLiteral("##0")));
    }
    g.Disegna();
}

QString MeseBreve(int m) { return NomeMese(m).left(3); }

} // namespace

GraficiRisultati::GraficiRisultati()
{
    // These three styles are set once here; the fill methods do not set them again, unlike that of
    // FWGraphBar4.
    FWGraphBar10.ImpostaStile(StileLinee);
    FWGraphBar12.ImpostaStile(StileLinee);
    FWGraphBar13.ImpostaStile(StileBarreValori);
}

void GraficiRisultati::MostraGrafici_falvena(const Progetto& p, int colore)
{
    Torta(FWGraphPie1_falvena, colore, QStringLiteral("Dispersioni per trasmissione e ventilazione [%]"),
          PartiDispersioni(p.Qt_risc_tot, p.Qg_risc_tot, p.Qv_risc_tot, p.Qut_risc_tot, p.Qa_risc_tot));

    Grafico& locali = FWGraphBar1_falvena;
    // Rooms count by being in use, not by their loss, so one with a loss of 0 still takes a bar.
    // Rooms in slots 2 and 5 become bars 1 and 2.
    int n = 0;
    for (int s = 1; s <= MaxLocali; ++s)
        n += InUso(p.Locali[size_t(s)].in_uso);
    if (n < 2) {
        NonRappresentabile(locali);
    } else {
        locali.IniziaBarre(NomeSerieBarre, n);
        locali.ImpostaTitolo(QStringLiteral("Dispersioni dei singoli locali [W]"));
        SerieUnica(locali, colore, AreaStrutture, RGBColore(0, 255, 0));
        int k = 0;
        for (int s = 1; s <= MaxLocali; ++s) {
            const Locale& l = p.Locali[size_t(s)];
            if (!InUso(l.in_uso))
                continue;
            ++k;
            locali.ImpostaValore(1, k, p.Ql_risc[size_t(s)]);
            locali.ImpostaEtichetta(k, l.descrizione.trimmed());
        }
        locali.Disegna();
    }

    // U x A of the structures towards the outside; a structure without a
    // type in the catalogue has none.
    uxa_.fill(0);
    // Entries that fail the test keep the 0 just written, so nothing remains from an earlier
    // project. A transmittance of 0.5 over an area of 20 gives 10 W/K. The type is checked before
    // it indexes the catalogue.
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
        if (InUso(st.in_uso) && st.adiacenza == AdiacenzaEsterno && SlotValido(st.struttura_tipo, MaxStruttureTipo))
            uxa_[size_t(s)] = p.StruttureEdilizieTipo[size_t(st.struttura_tipo)].trasmittanza * st.superficie;
    }
    BarrePerTipo(FWGraphBar6, colore, SommePerTipo(p, uxa_));
}

void GraficiRisultati::MostraGrafici(const Progetto& p, int colore, const QString& u_misura,
                                     const QString& unitaIndiceEP)
{
    // Energies are divided by this before they are shown: 1 kWh is 3.6 MJ, so a stored 360 appears
    // as 100 in kWh. With another unit the number stays as it is and only the caption names the
    // unit.
    const float fattore = u_misura == QLatin1String("kWh") ? 3.6f : 1.0f;
    const QString unita = QLatin1String(" [") + u_misura + QLatin1Char(']');

    Torta(FWGraphPie1, colore, QStringLiteral("Dispersioni per trasmissione e ventilazione [%]"),
          PartiDispersioni(p.Qt_Totale, p.Qg_Totale, p.Qv_Totale, p.Qu_Totale, p.Qa_Totale));
    // Here and in the next two charts uxa_ is what the last MostraGrafici_falvena left; a project
    // changed since then shows its old values.
    BarrePerTipo(FWGraphBar1, colore, SommePerTipo(p, uxa_));

    int n = 0;
    // The same test, greater than 0, decides the count here and the bars below. The label is the
    // structure's slot number, not the bar's position.
    for (int s = 1; s <= MaxStrutture; ++s)
        n += uxa_[size_t(s)] > 0;
    if (n < 2) {
        NonRappresentabile(FWGraphBar2);
    } else {
        FWGraphBar2.IniziaBarre(NomeSerieBarre, n);
        FWGraphBar2.ImpostaTitolo(QStringLiteral("Dispersioni per trasmissione per ogni struttura disperdente [W/K]"));
        SerieUnica(FWGraphBar2, colore, AreaStrutture, RGBColore(0, 255, 0));
        int k = 0;
        for (int s = 1; s <= MaxStrutture; ++s)
            if (uxa_[size_t(s)] > 0) {
                ++k;
                FWGraphBar2.ImpostaValore(1, k, uxa_[size_t(s)]);
                FWGraphBar2.ImpostaEtichetta(k, QString::number(s));
            }
        FWGraphBar2.Disegna();
    }

    // The codes are two characters wide and are compared exactly, so a one-letter exposure matches
    // only with its trailing space; the space is trimmed just for the label. A structure whose
    // exposure is not listed adds to no bar.
    static const char* const Esposizioni[] = {"N ", "NE", "E ", "SE", "S ", "SO", "O ", "NO", "OZ"};
    std::array<float, 10> secchi{};
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
        if (st.adiacenza >= 100)
            continue;
        for (int b = 0; b < 9; ++b)
            if (st.esposizione == QLatin1String(Esposizioni[b]))
                secchi[size_t(b + 1)] += uxa_[size_t(s)];
    }
    // No minimum applies to this chart: its nine bars are drawn even when all are 0.
    FWGraphBar3.IniziaBarre(NomeSerieBarre, 9);
    FWGraphBar3.ImpostaTitolo(QStringLiteral("Dispersioni per trasmissione per esposizione  [W/K]"));
    SerieUnica(FWGraphBar3, colore, AreaEsposizioni, RGBColore(248, 134, 50));
    for (int b = 1; b <= 9; ++b) {
        FWGraphBar3.ImpostaValore(1, b, secchi[size_t(b)]);
        FWGraphBar3.ImpostaEtichetta(b, QString::fromLatin1(Esposizioni[b - 1]).trimmed());
    }
    FWGraphBar3.Disegna();

    // With only two parts, both must differ from 0, or Torta shows the bare title instead.
    Torta(FWGraphPie2, colore, QStringLiteral("Apporti energetici interni e solari [%]"),
          {{"Qi", p.Qi_Totale, RGBColore(0, 0, 255), 6}, {"Qs", p.Qs_Totale, RGBColore(85, 85, 255), 7}});

    // Zone numbers in rising order; a zone's position in this list, not its number, decides its
    // series and its colour or hatch.
    std::vector<int> zone;
    for (int z = 1; z <= MaxZone; ++z)
        if (InUso(p.ZoneTermiche[size_t(z)].in_uso))
            zone.push_back(z);
    Grafico& t = FWGraphBar4;
    if (zone.empty()) {
        NonRappresentabile(t);
    } else {
        t.IniziaBarre(NomeSerieBarre, 12);
        t.ImpostaTitolo(QStringLiteral("Temperature [°C] *"));
        t.ImpostaSuggerimento(QStringLiteral("* Ai fini della verifica vengono considerate le temperature interne "
                                             "delle zone termiche e non le temperature operanti"));
        if (Colori(colore)) {
            t.ImpostaSfondo(SfondoGrafici);
            t.ImpostaAreaGrafico(Bianco);
            t.AggiungiSerie(RGBColore(0, 0, 255), QStringLiteral("Te"));
            t.ImpostaStile(StileLineePunti);
        } else {
            t.AggiungiSerie(Nero, QStringLiteral("Te"), 0);
            t.ImpostaSfondo(Bianco);
            t.ImpostaAreaGrafico(Bianco);
        }
        t.ImpostaStile(StileLinee);
        // The n-th zone in use is series n + 1, its red lighter with n.
        const double z = double(zone.size());
        for (size_t n = 0; n < zone.size(); ++n) {
            const QString legenda = QStringLiteral("T zona ") + FormatNumero(zone[n], QStringLiteral("#0"));
            if (Colori(colore)) {
                // With three zones v is 0, 85 and 170, from full red to a light one.
                const int v = ArrotondaInteroPari(double(n) / z * 255);
                t.AggiungiSerie(RGBColore(255, v, v), legenda);
            } else {
                // Hatches run from 1 to 7 and then repeat, so the eighth zone looks like the
                // first; 0 is left to the outside temperature.
                t.AggiungiSerie(Nero, legenda, int(n % 7) + 1);
            }
        }
        // Series 1 takes the outside temperature of the month, so the zone at position 0 goes to
        // series 2. A zone has one temperature for the whole year and therefore draws a level
        // line.
        for (int m = 1; m <= 12; ++m) {
            t.ImpostaValore(1, m, p.DatiGenerali.DatiClimatici.temperature_esterne[size_t(m)]);
            t.ImpostaEtichetta(m, MeseBreve(m));
            for (size_t n = 0; n < zone.size(); ++n)
                t.ImpostaValore(int(n) + 2, m, p.ZoneTermiche[size_t(zone[n])].temperatura_interna);
        }
        t.Disegna();
    }

    Grafico& f = FWGraphBar5;
    f.IniziaBarre(NomeSerieBarre, 3);
    f.ImpostaTitolo(QStringLiteral("Fabbisogni energetici") + unita);
    SerieUnica(f, colore, AreaFabbisogni, RGBColore(255, 0, 0));
    int punto = 0;
    // Adds a bar only when asked and moves on only then, so the bars shown stand together from the
    // left: without QpW, Qh takes point 1. The chart was started with three points, and those left
    // over get neither value nor label.
    const auto barra = [&](const char* etichetta, float valore, bool mostra) {
        if (!mostra)
            return;
        ++punto;
        f.ImpostaValore(1, punto, valore / fattore);
        f.ImpostaEtichetta(punto, QString::fromLatin1(etichetta));
    };
    barra("QpW", p.Qp_W_tot, p.Qp_W_tot > 0);
    barra("Qh", p.Q_H_edificio_totale, p.Q_H_edificio_totale > 0);
    barra("Q", p.Qp_H_tot, p.Qprim_Totale > 0);
    f.Disegna();

    // Draws a value and its limit as two series on a single point. The outcome in passa changes
    // only the colour of the first series, green or red, so the hatched scheme does not show it.
    const auto confronto = [&](Grafico& g, const QString& titolo, const QString& maschera, float valore, float limite,
                               bool passa) {
        g.IniziaBarre(NomeSerieBarre, 1);
        g.ImpostaTitolo(titolo);
        const QString calcolato = QStringLiteral("Valore calcolato ") + TestoIndicePrestazione(valore, maschera);
        const QString legge = QStringLiteral("Limite di legge ") + FormatNumero(limite, maschera);
        if (Colori(colore)) {
            g.ImpostaSfondo(SfondoGrafici);
            g.AggiungiSerie(passa ? RGBColore(0, 255, 0) : RGBColore(255, 0, 0), calcolato);
            g.AggiungiSerie(RGBColore(0, 0, 255), legge);
        } else {
            g.AggiungiSerie(Nero, calcolato, 6);
            g.AggiungiSerie(Nero, legge, 7);
            g.ImpostaSfondo(Bianco);
        }
        g.ImpostaValore(1, 1, valore);
        g.ImpostaValore(2, 1, limite);
        g.Disegna();
    };
    // An efficiency passes above its limit: 0.80 against 0.75 is green. A value equal to the limit
    // is red.
    confronto(FWGraphBar10, QStringLiteral("Rendimento globale"), QStringLiteral("0.000"), p.etag, p.etag_lim,
              p.etag_lim < p.etag);
    // The comparison turns round here, as a lower index is better: 40 against a limit of 50 is
    // green, and equality is again red.
    confronto(FWGraphBar12,
              QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale EPi ")
                  + unitaIndiceEP,
              QStringLiteral("##########0.0"), p.EPi, p.EPi_lim, p.EPi_lim > p.EPi);

    // Months keep the order of MesiStagioneRiscaldamento, and those without a positive GGme are
    // left out. If none remains, the chart is started with 0 points and still drawn.
    std::vector<int> mesi;
    for (int m : MesiStagioneRiscaldamento)
        if (p.GGme[size_t(m)] > 0)
            mesi.push_back(m);
    Grafico& b = FWGraphBar13;
    b.IniziaBarre(NomeSerieBarre, int(mesi.size()));
    b.ImpostaTitolo(QStringLiteral("Apporti termici utili e fabbisogno termico") + unita);
    if (Colori(colore)) {
        b.ImpostaSfondo(SfondoGrafici);
        b.AggiungiSerie(RGBColore(255, 0, 0), QStringLiteral("Fabbisogno termico"));
        b.AggiungiSerie(RGBColore(0, 255, 0), QStringLiteral("Apporti termici gratuiti utili"));
    } else {
        b.AggiungiSerie(Nero, QStringLiteral("Fabbisogno termico"), 4);
        b.AggiungiSerie(Nero, QStringLiteral("Apporti termici gratuiti utili"), 7);
        b.ImpostaSfondo(Bianco);
    }
    for (size_t j = 0; j < mesi.size(); ++j) {
        const int m = mesi[j];
        // The series numbers follow the order of the AggiungiSerie calls above, need first and
        // gains second, in both schemes; a change there must be made here too.
        b.ImpostaValore(1, int(j) + 1, p.Qh_Mese[size_t(m)] / fattore);
        b.ImpostaValore(2, int(j) + 1, p.Qut_Mese[size_t(m)] / fattore);
        b.ImpostaEtichetta(int(j) + 1, MeseBreve(m) + QLatin1Char('.'));
    }
    b.Disegna();
}

Grafico* GraficiRisultati::PerNome(const QString& nome)
{
    // The cast to const selects the other overload; without it this method would call itself
    // without end. The const_cast only returns the write access the caller already has on this
    // object.
    return const_cast<Grafico*>(static_cast<const GraficiRisultati*>(this)->PerNome(nome));
}

const Grafico* GraficiRisultati::PerNome(const QString& nome) const
{
    // The names are compared exactly, case included, and an unknown one gives nullptr, which the
    // caller must check. The pointers lead to members, so they last as long as this object.
    const std::pair<const char*, const Grafico*> grafici[] = {
        {"FWGraphPie1_falvena", &FWGraphPie1_falvena}, {"FWGraphBar1_falvena", &FWGraphBar1_falvena},
        {"FWGraphBar6", &FWGraphBar6},                 {"FWGraphPie1", &FWGraphPie1},
        {"FWGraphPie2", &FWGraphPie2},                 {"FWGraphBar1", &FWGraphBar1},
        {"FWGraphBar2", &FWGraphBar2},                 {"FWGraphBar3", &FWGraphBar3},
        {"FWGraphBar4", &FWGraphBar4},                 {"FWGraphBar5", &FWGraphBar5},
        {"FWGraphBar10", &FWGraphBar10},               {"FWGraphBar12", &FWGraphBar12},
        {"FWGraphBar13", &FWGraphBar13},
    };
    for (const auto& [n, g] : grafici)
        if (nome == QLatin1String(n))
            return g;
    return nullptr;
}

const std::vector<QString>& GraficiRisultati::NomiFalvena()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<QString> nomi{QStringLiteral("FWGraphPie1_falvena"), QStringLiteral("FWGraphBar1_falvena"),
                                           QStringLiteral("FWGraphBar6")};
    return nomi;
}

const std::vector<QString>& GraficiRisultati::NomiCertificazione()
{
    // Each name must also stand in the table of PerNome, or looking it up gives nullptr.
    static const std::vector<QString> nomi{
        QStringLiteral("FWGraphPie1"),  QStringLiteral("FWGraphPie2"),  QStringLiteral("FWGraphBar1"),
        QStringLiteral("FWGraphBar2"),  QStringLiteral("FWGraphBar3"),  QStringLiteral("FWGraphBar4"),
        QStringLiteral("FWGraphBar5"),  QStringLiteral("FWGraphBar10"), QStringLiteral("FWGraphBar12"),
        QStringLiteral("FWGraphBar13")};
    return nomi;
}

} // namespace caldavia
