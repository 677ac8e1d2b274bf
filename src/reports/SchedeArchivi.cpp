// The material, generator and climate-data sheets.
#include "reports/SchedeArchivi.h"

#include "archives/ArchivioDatiClimatici.h"
#include "archives/ArchivioGeneratori.h"
#include "archives/FinestraArchivio.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "platform/Grafico.h"
#include "platform/TestoMaiuscole.h"
#include "platform/grafici/ImmagineGrafico.h"
#include "reports/Catalogo.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/RelazioneInterno.h"
#include "reports/Stampa.h"

#include <QCoreApplication>

#include <cmath>
#include <numeric>
#include <vector>

namespace caldavia {

namespace {

// The side of the sheets' picture boxes and of the chart pictures drawn
// for them (pixels: 4:3, 240 dots per inch over the box's two inches).
constexpr int32_t LatoRiquadro = 2880;
constexpr QSize DimensioneGraficoPixel(480, 360);

// Line spacing 100 %, 14 points, report font, left, bold: the title and an
// empty line.
void TitoloScheda(DocumentoStampa stampa, const QString& titolo)
{
    // The font is replaced as a whole, family included, while the sheets later change just its
    // size and weight, so this family carries on through the tables. Nothing is put back on
    // return: TestoTabelle or its like must follow, or the tables would take 14 bold points.
    DocumentoReport& d = stampa.documento;
    d.Interlinea = 100;
    d.Carattere = {FontStampa(stampa.stato), 14, true};
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Paragrafo(titolo);
    d.Paragrafo(QString());
}

// The body text of the tables that follow: 10 points, left, plain, 120 %.
void TestoTabelle(DocumentoReport& d)
{
    d.Carattere.punti = 10;
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere.grassetto = false;
    d.Interlinea = 120;
}

// Labels right-aligned in 3000 twips, values left-aligned and bold in the
// rest of the printable width.
QString FormatoChiaveValore(const StatoStampa& s)
{
    return QStringLiteral(">3000|<") + QString::number(ColonnaResidua(s.LarghezzaStampabile - 3000));
}

// A label/value table of the sheets, drawn at once: its cells recorded under
// tipoCelle, odd rows in one colour and even rows in the other, the rows from
// primaAlta (from 1; 0 none) to the last 2880 twips high.
void TabellaChiaveValoreScheda(DocumentoStampa stampa, const std::vector<QStringList>& righe, int32_t tipoCelle,
                               QRgb dispari, QRgb pari, int primaAlta = 0)
{
    DocumentoReport& d = stampa.documento;
    // Set before the table is laid out, because the document's cell event files the cell
    // rectangles under this number while the rows are placed. The callers read RettangoliCelle
    // after the return to place their pictures.
    stampa.stato.TipoCelleImmagine = tipoCelle;
    d.IniziaTabella();
    d.Tabella().bordo = false;
    d.AggiungiTabellaCelle(FormatoChiaveValore(stampa.stato), righe, QColor(dispari));
    // Row 100 is a bound beyond the longest table built here, the municipality's with 17 rows, so
    // no row count is needed. Past row 100 the bold values and alternate colours would stop.
    d.ImpostaCelle(1, 2, 100, 2, [](CellaReport& c) { c.grassetto = true; });
    // The generator sheet passes its row count, so that the last row alone becomes 2880 twips
    // high; the chart rows pass 1 for a table of one row.
    if (primaAlta > 0)
        for (int r = primaAlta; r <= int(righe.size()); ++r)
            d.ImpostaAltezzaRiga(r, LatoRiquadro);
    for (int r = 2; r <= 100; r += 2)
        d.ImpostaCelle(r, 1, r, 2, [pari](CellaReport& c) { c.sfondo = QColor(pari); });
    d.FineTabella();
}

// A table in one piece of the climate sheet's monthly block, bordered by
// nothing.
void TabellaMensile(DocumentoReport& d, const QString& formato, const std::vector<QStringList>& righe, QRgb sfondo,
                    const std::function<void()>& colori = {})
{
    d.IniziaTabella();
    d.Tabella().bordo = false;
    d.AggiungiTabellaCelle(formato, righe, QColor(sfondo));
    if (colori)
        colori();
    d.FineTabella();
}

// The unit brings its own leading blank and is read as UTF-8, since texts such as [kg/m³] and [°C]
// hold characters outside ASCII.
QString ConUnita(double valore, const char* maschera, const char* unita)
{
    return Num(valore, maschera) + QString::fromUtf8(unita);
}

// A type outside 0 to 2 gives an empty text, which StampaSchedaGeneratore takes as the sign to
// leave the row out.
QString TestoTipoCaldaia(int16_t tipo)
{
    switch (tipo) {
    case 0:
        return QStringLiteral("Standard");
    case 1:
        return QStringLiteral("A bassa temperatura");
    case 2:
        return QStringLiteral("A condensazione");
    default:
        return {};
    }
}

} // namespace

// ---- Material and generator ---------------------------------------------------------------------------

void StampaSchedaMateriale(DocumentoStampa stampa, const MaterialeArchivio& m, const QImage& immagine)
{
    TitoloScheda(stampa, QStringLiteral("Scheda materiale"));
    TestoTabelle(stampa.documento);
    std::vector<QStringList> righe{
        {QStringLiteral("Tipologia"), Rifilato(m.tipologia)},
        {QStringLiteral("Descrizione"), Rifilato(m.descrizione)},
        {QStringLiteral("Densità"), ConUnita(m.densita, "#,###,##0.0", " [kg/m³]")},
        {QStringLiteral("Capacità termica"), ConUnita(m.capacita_termica, "0.00", " [kJ/kg K]")},
    };
    // The two tests are independent, so a material may show both values, one or neither, and the
    // table has eight to ten rows.
    if (m.conducibilita > 0)
        righe.push_back({QStringLiteral("Conducibilità"), ConUnita(m.conducibilita, "##0.000", " [W/m K]")});
    if (m.conduttanza > 0)
        righe.push_back({QStringLiteral("Conduttanza"), ConUnita(m.conduttanza, "##0.000", " [W/m² K]")});
    righe.push_back({QStringLiteral("Coefficiente di resistenza al vapore"), Num(m.resistenza_vapore, "###,###,##0")});
    // Both permeabilities are printed as the record holds them. The factor stands in the label and
    // no scaling happens here, so stored unit and label must change together.
    righe.push_back({QStringLiteral("Permeabilità al vapore in campo asciutto (x10¹²)"),
                     ConUnita(m.permeabilita1, "##0.000", " [kg/m s Pa]")});
    righe.push_back({QStringLiteral("Permeabilità al vapore in campo umido (x10¹²)"),
                     ConUnita(m.permeabilita2, "##0.000", " [kg/m s Pa]")});
    // The division by 100 offsets the factor that a percent mask applies: a stored 5 becomes 0.05
    // and is shown as 5 %.
    righe.push_back({QStringLiteral("Maggiorazione percentuale m"), Num(double(m.maggiorazione) / 100.0, "0.00%")});

    const StatoStampa& s = stampa.stato;
    TabellaChiaveValoreScheda(stampa, righe, 5, s.ColoreRigaDispari, s.ColoreRigaPari);
    stampa.documento.Interlinea = 100;
    // Elements 0 and 1 are the left and top of the recorded value cell, read through a reference
    // once the table has been laid out. No row is made high for this picture, so it reaches down
    // from the last row into the space under the table.
    DisegnaImmagineAdattata(stampa.documento, immagine, s.RettangoliCelle[0], s.RettangoliCelle[1] + 300, LatoRiquadro,
                            LatoRiquadro);
}

void StampaSchedaGeneratore(DocumentoStampa stampa, const GeneratoreArchivio& g, const QImage& immagine)
{
    TitoloScheda(stampa, QStringLiteral("Scheda generatore di calore"));
    TestoTabelle(stampa.documento);
    std::vector<QStringList> righe{
        {QStringLiteral("Marca"), Rifilato(g.marca)},
        {QStringLiteral("Modello"), Rifilato(g.modello)},
    };
    const char* const potenza = "###,###,##0.0##";
    // tipo 0 is the combustion generator, any other value a heat pump. A heat pump ends up with
    // six rows, a combustion generator with thirteen, or fourteen when its boiler type is known.
    if (g.tipo != 0) {
        righe.push_back({QStringLiteral("Tipologia"), QStringLiteral("Pompa di calore")});
        righe.push_back({QStringLiteral("Tipo pompa di calore"),
                         g.TipoPompaCalore == 0 ? QStringLiteral("Elettrica") : QStringLiteral("A combustione")});
        righe.push_back({QStringLiteral("Potenza nominale"), ConUnita(g.PotenzaNom, potenza, " [kW]")});
        righe.push_back({QStringLiteral("COP"), Num(g.COP, "#0.0#")});
    } else {
        righe.push_back({QStringLiteral("Tipologia"), QStringLiteral("Generatore a combustione")});
        righe.push_back({QStringLiteral("Fluido termovettore"),
                         g.FluidoTermovettore == 0 ? QStringLiteral("Acqua") : QStringLiteral("Aria")});
        if (const QString caldaia = TestoTipoCaldaia(g.TipoCombustione); !caldaia.isEmpty())
            righe.push_back({QStringLiteral("Tipo caldaia"), caldaia});
        righe.push_back({QStringLiteral("Potenza utile nominale"), ConUnita(g.PotenzaNom, potenza, " [kW]")});
        righe.push_back(
            {QStringLiteral("Potenza degli ausiliari elettrici"), ConUnita(g.PotenzaAusiliariElettrici, potenza, " [kW]")});
        righe.push_back({QStringLiteral("Rendimento termico utile al 100% della potenza utile nominale"),
                         Num(g.Rend100, "0.000")});
        righe.push_back({QStringLiteral("Rendimento termico utile al 30% della potenza utile nominale"),
                         Num(g.Rend30, "0.000")});
        righe.push_back(
            {QStringLiteral("Perdite verso l'ambiente attraverso l'involucro"), ConUnita(g.pd, "#0.0#", " [%]")});
        righe.push_back({QStringLiteral("Perdite al camino con bruciatore spento"), ConUnita(g.pfbs, "#0.0#", " [%]")});
        righe.push_back(
            {QStringLiteral("Perdite al camino con bruciatore funzionante"), ConUnita(g.pf, "#0.0#", " [%]")});
        righe.push_back({QStringLiteral("Temperatura fluido"), ConUnita(g.TempFluido, "#0.0", " [°C]")});
        righe.push_back({QStringLiteral("Combustibile utilizzato"), TestoCombustibile(g.TipoCombustibile)});
    }
    const bool conImmagine = !immagine.isNull();
    // Must stay the last row added: its number is the row count passed below as primaAlta, and the
    // picture goes into the last row's value cell. For a heat pump it is row 7.
    if (conImmagine)
        righe.push_back({QStringLiteral("Immagine"), QString()});

    const StatoStampa& s = stampa.stato;
    TabellaChiaveValoreScheda(stampa, righe, 2, s.ColoreRigaDispari, s.ColoreRigaPari,
                              conImmagine ? int(righe.size()) : 0);
    stampa.documento.Interlinea = 100;
    if (conImmagine)
        DisegnaImmagineAdattata(stampa.documento, immagine, s.RettangoliCelle[0], s.RettangoliCelle[1], LatoRiquadro,
                                LatoRiquadro);
}

// ---- Climate data -------------------------------------------------------------------------------------

void StampaSchedaDatiClimatici(DocumentoStampa stampa, const DatiClimatici& c, const GraficiSchedaClimatica& grafici)
{
    DocumentoReport& d = stampa.documento;
    StatoStampa& s = stampa.stato;
    d.Interlinea = 100;
    // Without a title the sheet goes on with the caller's font family and alignment, because just
    // size, weight and line spacing are set below. A negative identifier has no title either, yet
    // it does get the chart rows, which are left out at 0.
    if (c.ID > 0)
        TitoloScheda(stampa, QStringLiteral("Scheda dati climatici"));
    d.Carattere.punti = 10;
    d.Carattere.grassetto = false;
    d.Interlinea = 120;

    // The municipality, and below it an empty row whose top is where the
    // monthly block begins.
    const double mediaAnnua =
        std::accumulate(c.temperature_esterne.begin() + 1, c.temperature_esterne.end(), 0.0,
                        [](double somma, float t) { return somma + double(t); }) /
        12.0;
    // The annual mean skips slot 0 of the monthly temperatures, as months count from 1. It is
    // rounded to a tenth before the mask sees it: 13.25 gives 132.5, rounds to 133 and comes out
    // as 13.3. The empty pair must stay last, since the top of its row becomes y0.
    const std::vector<QStringList> comune{
        {QStringLiteral("Comune"), Rifilato(c.comune)},
        {QStringLiteral("Provincia"), Rifilato(c.provincia)},
        {QStringLiteral("Regione"), Rifilato(c.regione)},
        {QStringLiteral("Codice catasto"), Rifilato(c.CodiceCatasto)},
        {QStringLiteral("Codice ISTAT"), Rifilato(c.Istat)},
        {QStringLiteral("CAP"), Rifilato(c.CAP)},
        {QStringLiteral("Altezza sul livello del mare [m]"), Num(c.altezza_slm, "###,##0")},
        {QStringLiteral("Latitudine"), TestoGradiMinuti(c.latitudine)},
        {QStringLiteral("Longitudine"), TestoGradiMinuti(c.longitudine)},
        {QStringLiteral("Gradi giorno [GG]"), Num(c.gradi_giorno, "###,##0")},
        {QStringLiteral("Zona climatica"), Stampabile(c.zona_climatica)},
        {QStringLiteral("Periodo convenzionale di riscaldamento [giorni]"), Num(c.periodo_riscaldamento, "###,##0")},
        {QStringLiteral("Velocità media del vento [m/s]"), Num(c.velocita_del_vento, "###,##0.0##")},
        {QStringLiteral("Zona di vento"), Stampabile(c.zona_ventosa)},
        {QStringLiteral("Temperatura esterna di riferimento [°C]"), Num(c.temprif, "#0.0")},
        {QStringLiteral("Temperatura esterna media annuale [°C]"), Num(std::round(mediaAnnua * 10.0) / 10.0, "#0.0")},
        {QString(), QString()},
    };
    TabellaChiaveValoreScheda(stampa, comune, 3, s.ColoreRigaDispari, s.ColoreRigaPari);
    // Copied straight away, because the caption table records cells of its own later on and y0 is
    // needed twice: for the monthly tables and for the caption beside them.
    const int32_t y0 = s.RettangoliCelle[4];

    // The monthly block, right of the caption's column.
    d.Carattere.punti = 8;
    d.ImpostaCurrentY(y0);
    // 9300 is the caption's column of 3000 plus nine value columns of 700; the month's name gets
    // what remains, 338 twips of a width of 9638. The first heading row uses the same grid, its
    // 2100 covering three columns and its 3500 five, so the widths must change together.
    const QString resto = QString::number(ColonnaResidua(s.LarghezzaStampabile - 9300));
    TabellaMensile(d, QStringLiteral("3000|") + resto + QStringLiteral("|^700|^2100|^3500"),
                   {{QString(), QString(), QStringLiteral("T."), QStringLiteral("Irr. orizz. [MJ/m²]"),
                     QStringLiteral("Irradiazione su superficie verticale [MJ/m²]")}},
                   s.ColoreIntestazione);
    TabellaMensile(d,
                   QStringLiteral("3000|^") + resto + QStringLiteral("|^700|^700|^700|^700|^700|^700|^700|^700|^700"),
                   {{QString(), QStringLiteral("Mese"), QStringLiteral("[°C]"), QStringLiteral("Diff."),
                     QStringLiteral("Dir."), QStringLiteral("Glob."), QStringLiteral("S"), QStringLiteral("SO-SE"),
                     QStringLiteral("E-O"), QStringLiteral("NO-NE"), QStringLiteral("N")}},
                   s.ColoreIntestazione);
    d.Carattere.grassetto = true;
    std::vector<QStringList> mesi;
    for (int m = 1; m <= 12; ++m) {
        // The diffuse value goes before the direct one to match the headings Diff. and Dir., the
        // global one is their sum, and series 3 to 7 follow as S, SO-SE, E-O, NO-NE and N.
        const auto& irr = c.irraggiamenti[size_t(m)];
        const auto v = [](double x) { return Num(x, "#0.0"); };
        // Series 1 is the direct, 2 the diffuse irradiation on the horizontal.
        mesi.push_back({QString(), InizialiMaiuscole(NomeMese(m)).left(3), v(c.temperature_esterne[size_t(m)]),
                        v(irr[2]), v(irr[1]), v(double(irr[1]) + double(irr[2])), v(irr[3]), v(irr[4]), v(irr[5]),
                        v(irr[6]), v(irr[7])});
    }
    TabellaMensile(d,
                   QStringLiteral("3000|") + resto + QStringLiteral("|>700|>700|>700|>700|>700|>700|>700|>700|>700"),
                   mesi, s.ColoreRigaDispari, [&d, &s] {
                       for (int r = 2; r <= 100; r += 2)
                           d.ImpostaCelle(r, 1, r, 11, [&s](CellaReport& k) { k.sfondo = QColor(s.ColoreRigaPari); });
                       // Comes after the stripes, to give the first column a single colour in the
                       // even rows too, as the caption is laid over it. In the other order the
                       // stripes would run through that column.
                       d.ImpostaCelle(1, 1, 100, 1, [&s](CellaReport& k) { k.sfondo = QColor(s.ColoreRigaDispari); });
                   });

    // The caption in the block's first column.
    d.ImpostaCurrentY(y0);
    // Changed from 3 to 4 before the caption is laid out, so that its cells are recorded anew; the
    // chart rows take their start from element 4 of that record.
    s.TipoCelleImmagine = 4;
    d.Carattere.punti = 10;
    d.Carattere.grassetto = false;
    TabellaMensile(d, QStringLiteral(">3000"),
                   {{QStringLiteral("Tabelle della temperatura media mensile dell'aria e dell'irradiazione su "
                                    "superfici orizzontali e verticali")},
                    {QString()}},
                   s.ColoreRigaPari);

    // With identifier 0 the sheet ends here, the cursor where the caption table left it.
    // GraficiSchedaDatiClimatici prepares no pictures for that identifier.
    if (c.ID == 0)
        return;
    // The two chart rows, white then grey, each laid out and given its
    // picture on its own, so that a chart whose row goes on to the next
    // page is drawn there and not at its place on the page before.
    d.ImpostaCurrentY(s.RettangoliCelle[4] + 3500);
    const QString etichette[] = {QStringLiteral("Grafico temperature"), QStringLiteral("Grafico irradiazioni")};
    const QImage* immagini[] = {&grafici.temperature, &grafici.irradiazioni};
    for (int i = 0; i < 2; ++i) {
        d.Carattere.punti = 10;
        d.Carattere.grassetto = false;
        TabellaChiaveValoreScheda(stampa, {{etichette[i], QString()}}, 4,
                                  i == 0 ? s.ColoreRigaPari : s.ColoreRigaDispari, s.ColoreRigaDispari, 1);
        // Read before the picture is drawn, since drawing moves the cursor. It is put back after
        // the first picture, so that the second row starts right under the first row; after the
        // second picture the cursor stays where the drawing leaves it.
        const int sotto = d.CurrentY();
        DisegnaImmagineAdattata(d, *immagini[i], s.RettangoliCelle[0], s.RettangoliCelle[1], LatoRiquadro,
                                LatoRiquadro);
        if (i == 0)
            d.ImpostaCurrentY(sotto);
    }
}

GraficiSchedaClimatica ImmaginiGraficiScheda(const Grafico& temperature, const Grafico& irradiazioni)
{
    // The chart pictures need an application with widgets.
    const QCoreApplication* applicazione = QCoreApplication::instance();
    // The class is asked by name at run time. With no application, or with a console or plain GUI
    // one, both pictures come back null.
    if (!applicazione || !applicazione->inherits("QApplication"))
        return {};
    return {ImmagineGrafico(temperature, DimensioneGraficoPixel),
            ImmagineGrafico(irradiazioni, DimensioneGraficoPixel)};
}

GraficiSchedaClimatica GraficiSchedaDatiClimatici(const DatiClimatici& record, const ArchiviAperti* aperti)
{
    if (record.ID == 0)
        return {};
    // The cast yields null for a null pointer or a window of another class, and the charts are
    // then drawn from record below. With the window there, record counts just through its ID: the
    // values plotted are the window's.
    if (auto* finestra = dynamic_cast<LogicaDatiClimatici*>(ArchivioAperto(aperti, Tag::DatiClimatici))) {
        if (record.ID > 0)
            finestra->vediGraph();
        return ImmaginiGraficiScheda(finestra->FWGraphBar1, finestra->FWGraphBar2);
    }
    Grafico temperature, irradiazioni;
    GraficiDatiClimatici(record, temperature, irradiazioni);
    return ImmaginiGraficiScheda(temperature, irradiazioni);
}

QImage ImmagineGeneratoreMostrata(const StatoApplicazione& stato, const ArchiviAperti* aperti)
{
    // A loaded window decides even when it shows no picture; the saved one isn't tried then. Bytes
    // that are empty or can't be decoded give a null QImage, on which StampaSchedaGeneratore drops
    // the Immagine row.
    if (auto* finestra = dynamic_cast<LogicaGeneratori*>(ArchivioAperto(aperti, Tag::Generatori)))
        return QImage::fromData(finestra->Scheda.Image1);
    return QImage::fromData(stato.ImmagineSelezioneGeneratore);
}

void RegistraSchedeArchivi(StatoApplicazione& stato, SchedeRelazione& schede)
{
    // stato is captured by reference and read at each printing, so the sheet shows the selection
    // of that moment, and stato must outlive the registrations. The same holds for the two sheets
    // registered next.
    RegistraStampa(DocumentoCatalogo::SchedaMateriale, [&stato](DocumentoStampa stampa) {
        StampaSchedaMateriale(stampa, stato.SelezioneMateriale, QImage::fromData(stato.SelezioneMateriale.immagine));
    });
    RegistraStampa(DocumentoCatalogo::SchedaGeneratore, [&stato](DocumentoStampa stampa) {
        StampaSchedaGeneratore(stampa, stato.SelezioneGeneratore, ImmagineGeneratoreMostrata(stato, stampa.archivi));
    });
    RegistraStampa(DocumentoCatalogo::SchedaDatiClimatici, [&stato](DocumentoStampa stampa) {
        StampaSchedaDatiClimatici(stampa, stato.SelezioneDatiClimatici,
                                  GraficiSchedaDatiClimatici(stato.SelezioneDatiClimatici, stampa.archivi));
    });
    // Captures nothing and prints the record handed to it instead of the one selected in the
    // state.
    schede.StampaSchedaDatiClimatici = [](DocumentoStampa stampa, const DatiClimatici& record) {
        StampaSchedaDatiClimatici(stampa, record, GraficiSchedaDatiClimatici(record, stampa.archivi));
    };
}

} // namespace caldavia
