/*
 * Prints the sheets of a building structure and of a thermal bridge at the report's cursor, with n
 * 0 for an archive record and otherwise n as the element's code in a project. Tables are laid out
 * first and pictures drawn over their cells, at the rectangles the layout leaves in
 * RettangoliCelle, so TipoCelleImmagine must be set before the tables. Since drawing moves the
 * cursor, positions are saved beforehand and restored. The layer and window tables leave their
 * first column empty, and a caption is laid into it afterwards. The registration ties both sheets
 * to the report catalogue and the calculation report.
 */
#include "reports/SchedeStrutture.h"

#include "archives/ArchivioStrutture.h"
#include "archives/FinestraArchivio.h"
#include "archives/LegendaPonti.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "reports/Catalogo.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/RelazioneInterno.h"
#include "reports/Stampa.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <optional>

namespace caldavia {

namespace {

const QString CapoRiga = QStringLiteral("\r\n");
// Three sections, for positive, negative and zero values: a shutter resistance of 0 shows a dash
// instead of 0.000.
constexpr const char* MascheraChiusura = "###0.000;###0.000;\\-";
const QColor GrigioImmagine(240, 240, 240);
const QColor GrigioDiagramma(230, 230, 230);

QColor colore(QRgb rgb) { return QColor(rgb); }

// A width taken from the printable width, as a format writes it.
QString residua(int32_t twips) { return QString::number(ColonnaResidua(twips)); }

void stileCorpo(DocumentoReport& d, double punti, bool grassetto)
{
    d.Carattere.punti = punti;
    d.Carattere.grassetto = grassetto;
    d.Allineamento = AllineamentoReport::Sinistra;
}

// A table added in one piece from its format and rows of cells, without
// borders; the settings given are applied to it before it is laid out.
void tabellaInUnPezzo(DocumentoReport& d, const QString& formato, const std::vector<QStringList>& righe,
                      const QColor& sfondo, const std::function<void(DocumentoReport&)>& impostazioni = {})
{
    // The settings run between the filling and FineTabella: the cells exist by then, and heights,
    // spans and colours still count for the layout.
    d.IniziaTabella();
    d.Tabella().bordo = false;
    d.AggiungiTabellaCelle(formato, righe, sfondo);
    if (impostazioni)
        impostazioni(d);
    d.FineTabella();
}

void grassetto(DocumentoReport& d, int riga1, int colonna1, int riga2, int colonna2, bool si)
{
    d.ImpostaCelle(riga1, colonna1, riga2, colonna2, [si](CellaReport& c) { c.grassetto = si; });
}

void sfondo(DocumentoReport& d, int riga1, int colonna1, int riga2, int colonna2, const QColor& colore)
{
    d.ImpostaCelle(riga1, colonna1, riga2, colonna2, [colore](CellaReport& c) { c.sfondo = colore; });
}

// Rows 2, 4, 6 … of the first `righe` white.
void righePari(DocumentoReport& d, const StatoStampa& s, int righe, int colonne)
{
    // righe may be less than the table's row count: the layer and window tables pass their data
    // rows alone, so the note or legend rows below keep a background of their own.
    for (int r = 2; r <= righe; r += 2)
        sfondo(d, r, 1, r, colonne, colore(s.ColoreRigaPari));
}

// After pictures drawn in a table row, the position below the lowest of
// them and the row: what follows never overlaps a picture that a shorter
// one drawn after it would leave uncovered.
void sottoIlPiuBasso(DocumentoReport& d, int fineRiga)
{
    // A row ending at 5000 with the last picture ending at 4200 gives 5000; a picture reaching
    // 5300 gives 5300.
    d.ImpostaCurrentY(std::max(d.CurrentY(), fineRiga));
}

// A row of a label and an empty value cell of the given height, its
// pictures drawn side by side in square boxes of that side from the left
// and top of the value cell; the position after the row.
int rigaImmagini(DocumentoStampa stampa, const QString& etichetta, const QColor& ombra, int altezza,
                 const std::vector<ImmagineReport>& immagini)
{
    DocumentoReport& d = stampa.documento;
    stileCorpo(d, 10, false);
    const QString formato = QStringLiteral(">3000|") + residua(stampa.stato.LarghezzaStampabile - 3000);
    tabellaInUnPezzo(d, formato, {{etichetta, QString()}}, ombra,
                     [altezza](DocumentoReport& t) { t.ImpostaAltezzaRiga(1, altezza); });
    const int dopo = d.CurrentY();
    const auto& celle = stampa.stato.RettangoliCelle;
    // Box i starts i times altezza to the right of the cell's left edge, so the second of two
    // boxes of 2880 starts 2880 twips in. The caller must pass no more pictures than the value
    // column has room for.
    for (size_t i = 0; i < immagini.size(); ++i)
        DisegnaImmagineAdattata(d, immagini[i], celle[0] + int32_t(i) * altezza, celle[1], altezza, altezza);
    sottoIlPiuBasso(d, dopo);
    return dopo;
}

// The caption of a section's tables, in their empty first column from the
// position where they began (from the page's top when they ran onto a new
// page); the position goes back below the tables.
void didascaliaAccanto(DocumentoStampa stampa, const QString& testo, int y0, int pagina0)
{
    DocumentoReport& d = stampa.documento;
    // Read first, because the caption's own table moves the cursor. When the page count has
    // changed, y0 is a position on an earlier page and means nothing on this one, hence the top
    // margin.
    const int y1 = d.CurrentY();
    d.ImpostaCurrentY(d.NumeroPagine() == pagina0 ? y0 : d.MarginTop);
    stileCorpo(d, 10, false);
    tabellaInUnPezzo(d, QStringLiteral(">3000"), {{testo}}, colore(stampa.stato.ColoreRigaPari));
    d.ImpostaCurrentY(y1);
}

QString valore(float v) { return Num(v, "##0.000"); }

// A layer's resistance and conductance, absent when its values give none.
struct ValoriStrato {
    std::optional<double> R, C;
};
ValoriStrato valoriStrato(const StratoArchivio& s)
{
    ValoriStrato v;
    const MaterialeArchivio& m = s.materiale;
    // Conductivity takes precedence over conductance. With 0.04 W/m K and 0.12 m the resistance is
    // 0.12 / 0.04 = 3 and the conductance 0.333. A thickness of 0 gives resistance 0 and no
    // conductance, as that would divide by zero.
    if (m.conducibilita > 0) {
        v.R = double(s.spessore) / m.conducibilita;
        if (s.spessore > 0)
            v.C = double(m.conducibilita) / s.spessore;
    } else {
        if (m.conduttanza > 0)
            v.R = 1.0 / m.conduttanza;
        // Copied even when 0, so a layer with neither value prints 0.000 here and n.d. for the
        // resistance. A conductance of 5 gives a resistance of 0.2.
        v.C = m.conduttanza;
    }
    return v;
}

QString numeroOpzionale(const std::optional<double>& v, const char* maschera)
{
    return v ? Num(*v, maschera) : QStringLiteral("n.d.");
}

// The flag is text: a capital S at the start counts as in use, an empty or lower-case text
// doesn't.
bool inUso(const StratoArchivio& s) { return s.materiale.in_uso.startsWith(QLatin1Char('S')); }

// The layer tables; false when the structure has no layer in use.
bool strati(DocumentoStampa stampa, const StrutturaEdiliziaArchivio& s)
{
    DocumentoReport& d = stampa.documento;
    // Holds slot numbers, counted from 1, and these are what the Str. column prints: layers in
    // slots 1, 2 and 4 appear as 1, 2 and 4, not renumbered.
    std::vector<int> usati;
    for (int p = 1; p <= MaxStratiArchivio; ++p)
        if (inUso(s.Strati[size_t(p)]))
            usati.push_back(p);
    if (usati.empty())
        return false;
    const StatoStampa& st = stampa.stato;
    // 6500 is the fixed part: 3000 for the caption, 500 for the number and three columns of 1000.
    // The material gets the rest, 3138 twips of 9638. Heading and body are separate tables and
    // line up because they share these widths.
    const QString materiale = residua(st.LarghezzaStampabile - 6500);
    stileCorpo(d, 8, false);
    tabellaInUnPezzo(d, QStringLiteral("3000|^500|^") + materiale + QStringLiteral("|^1000|^1000|^1000"),
                     {{QString(), QStringLiteral("Str."), QStringLiteral("Materiale"),
                       QStringLiteral("Condutt.") + CapoRiga + QStringLiteral("[W/m² K]"),
                       QStringLiteral("Res.") + CapoRiga + QStringLiteral("[m² K/W]"),
                       QStringLiteral("Spess.") + CapoRiga + QStringLiteral("[m]")}},
                     colore(st.ColoreIntestazione));
    std::vector<QStringList> righe;
    bool massa = false;
    for (int p : usati) {
        const StratoArchivio& strato = s.Strati[size_t(p)];
        const ValoriStrato v = valoriStrato(strato);
        massa = massa || strato.calcola_massa_superficiale;
        righe.push_back({QString(), QString::number(p) + (strato.calcola_massa_superficiale ? "*" : ""),
                         strato.materiale.descrizione.trimmed(), numeroOpzionale(v.C, "##0.000"),
                         numeroOpzionale(v.R, "###,###,##0.000"), Num(strato.spessore, "###,##0.000")});
    }
    // Taken before the footnote is added, so that m counts layers alone and the note, when a layer
    // is starred, is row m + 1.
    const int m = int(righe.size());
    if (massa)
        righe.push_back({QString(), QStringLiteral("* Contribuisce alla determinazione della massa frontale")});
    stileCorpo(d, 8, true);
    tabellaInUnPezzo(d, QStringLiteral("3000|500|") + materiale + QStringLiteral("|>1000|>1000|>1000"), righe,
                     colore(st.ColoreRigaDispari), [&](DocumentoReport& t) {
                         // Bold goes on the whole table first, and the note then takes it off for
                         // itself; swapped, the note would end up bold. Its span of 5 covers
                         // columns 2 to 6 and leaves the caption's column free.
                         grassetto(t, 1, 1, int(righe.size()), 6, true);
                         if (massa) {
                             CellaReport& nota = t.Cella(m + 1, 2);
                             nota.span = 5;
                             nota.grassetto = false;
                             sfondo(t, m + 1, 1, m + 1, 6, colore(st.ColoreIntestazione));
                         }
                         righePari(t, st, m, 6);
                         // Last, so that the caption's column has one colour from top to bottom,
                         // over both the stripes and the note's background.
                         sfondo(t, 1, 1, int(righe.size()), 1, colore(st.ColoreRigaPari));
                     });
    return true;
}

// The windows tables of a glazed structure of w windows.
void serramenti(DocumentoStampa stampa, const StrutturaEdiliziaArchivio& s, int w)
{
    DocumentoReport& d = stampa.documento;
    const StatoStampa& st = stampa.stato;
    // Integer division shares out what is left after the columns of 3000 and 500: (9638 - 3500) /
    // 6 = 1023 twips for each of the six value columns.
    const QString c = residua((st.LarghezzaStampabile - 3500) / 6);
    QString testata = QStringLiteral("3000|^500"), corpo = QStringLiteral("3000|500");
    for (int i = 0; i < 6; ++i) {
        testata += QStringLiteral("|^") + c;
        corpo += QStringLiteral("|>") + c;
    }
    const QString wmk = CapoRiga + QStringLiteral("[W/m² K]");
    stileCorpo(d, 8, false);
    tabellaInUnPezzo(d, testata,
                     {{QString(), QStringLiteral("N."), QStringLiteral("Ag [m²]"), QStringLiteral("Af [m²]"),
                       QStringLiteral("Ap [m²]"), QStringLiteral("Ug") + wmk, QStringLiteral("Uf") + wmk,
                       QStringLiteral("Up") + wmk}},
                     colore(st.ColoreIntestazione));
    std::vector<QStringList> righe;
    // Serramenti and Pannelli are read in step, slot k of one with slot k of the other, counting
    // from 1. w must stay within the slots the record has; the caller passes 1 or 2.
    for (int k = 1; k <= w; ++k) {
        const Serramento& f = s.Serramenti[size_t(k)];
        const PannelloSerramento& p = s.Pannelli[size_t(k)];
        righe.push_back({QString(), QString::number(k), Num(f.area_vetro, "#0.00"), Num(f.area_telaio, "#0.00"),
                         Num(p.area_pannello, "#0.00"), Num(f.trasmittanza_vetrata, "#0.000"),
                         Num(f.trasm_telaio, "#0.000"), Num(p.trasm_pannello, "#0.000")});
    }
    static const std::pair<const char*, const char*> legenda[] = {
        {"Ag", "Area del vetro"},
        {"Af", "Area del telaio"},
        {"Ap", "Area del pannello"},
        {"Ug", "Trasmittanza termica dell'elemento vetrato"},
        {"Uf", "Trasmittanza termica del telaio"},
        {"Up", "Trasmittanza termica del pannello"}};
    for (const auto& [simbolo, significato] : legenda)
        righe.push_back({QString(), QString::fromLatin1(simbolo), QString::fromUtf8(significato)});
    stileCorpo(d, 8, true);
    tabellaInUnPezzo(d, corpo, righe, colore(st.ColoreRigaDispari), [&](DocumentoReport& t) {
        grassetto(t, 1, 1, int(righe.size()), 8, true);
        righePari(t, st, w, 8);
        // The legend rows begin at w + 1, row 3 for two windows, with the symbol in the number's
        // column. The meaning spans columns 3 to 6 to have room, and loses the bold just set for
        // the whole table.
        for (int r = w + 1; r <= int(righe.size()); ++r) {
            CellaReport& significato = t.Cella(r, 3);
            significato.span = 4;
            significato.grassetto = false;
            significato.colore = Qt::black;
            sfondo(t, r, 1, r, 8, colore(st.ColoreIntestazione));
        }
        sfondo(t, 1, 1, int(righe.size()), 1, colore(st.ColoreRigaPari));
    });
}

// Compares the whole text, so blanks around the letter must be trimmed beforehand, as
// StampaSchedaStruttura does. Another code leaves the cell empty.
QString testoTipo(const QString& tipos)
{
    if (tipos == QLatin1String("O"))
        return QStringLiteral("opaca");
    if (tipos == QLatin1String("V"))
        return QStringLiteral("vetrata");
    if (tipos == QLatin1String("S"))
        return QStringLiteral("speciale");
    return {};
}

} // namespace

TrasmittanzeChiusura TrasmittanzaConChiusura(float trasmittanza, float resistenzaChiusura)
{
    TrasmittanzeChiusura t;
    // Adds the shutter's resistance in series to the window's own, which is 1 / trasmittanza; the
    // test on 0 guards that division. With 2 and 0.19 the result is 1 / (0.5 + 0.19) = 1.449.
    if (trasmittanza != 0 && double(trasmittanza) + resistenzaChiusura > 0)
        t.Uws = 1.0 / (1.0 / trasmittanza + resistenzaChiusura);
    // Needs Uws first: a weighted mean of the window with and without its shutter, 0.6 × 1.449 +
    // 0.4 × 2 = 1.670 in the same example. With resistance 0 and a positive transmittance, both
    // results equal the transmittance.
    t.Ured = 0.6 * t.Uws + 0.4 * trasmittanza;
    return t;
}

void StampaSchedaStruttura(DocumentoStampa stampa, const StrutturaEdiliziaArchivio& s, int16_t n,
                           const ImmaginiSchedaStruttura& immagini)
{
    DocumentoReport& d = stampa.documento;
    if (n == 0)
        TitoloRelazione(stampa, QStringLiteral("Scheda struttura edilizia"), 14, AllineamentoReport::Sinistra);
    else
        TitoloRelazione(stampa, QStringLiteral("Struttura edilizia di progetto Codice S") + Num(n, "#######0"), 12,
                        AllineamentoReport::Sinistra);
    stileCorpo(d, 10, false);
    d.Interlinea = 120;
    // Chosen before the sheet's tables, since rigaImmagini reads the recorded cells and doesn't
    // set the kind itself.
    stampa.stato.TipoCelleImmagine = 0;

    const QString tipo = s.tipos.trimmed();
    const bool opaca = tipo == QLatin1String("O");
    // A surface conductance is printed when the resistance of the same side is above 0, and as
    // n.d. otherwise; the resistance row shows its number in either case.
    std::vector<std::pair<QString, QString>> righe = {
        {QStringLiteral("Tipo struttura"), testoTipo(tipo)},
        {QStringLiteral("Descrizione"), s.descrizione.trimmed()},
        {QStringLiteral("Tipologia"), s.tipologia},
        {QStringLiteral("Trasmittanza termica [W/m² K]"), valore(s.trasmittanza)},
        {QStringLiteral("Resistenza termica [m² K/W]"), valore(s.resistenza_termica)},
        {QStringLiteral("Conduttanza superficiale interna [W/m² K]"),
         s.resistenza_termica_sup_interna > 0 ? valore(s.adduttanza_interna) : QStringLiteral("n.d.")},
        {QStringLiteral("Resistenza superficiale interna [m² K/W]"), valore(s.resistenza_termica_sup_interna)},
        {QStringLiteral("Conduttanza superficiale esterna [W/m² K]"),
         s.resistenza_termica_sup_esterna > 0 ? valore(s.adduttanza_esterna) : QStringLiteral("n.d.")},
        {QStringLiteral("Resistenza superficiale esterna [m² K/W]"), valore(s.resistenza_termica_sup_esterna)},
    };
    // Whatever isn't O takes the other branch, the special type S and unknown codes included, and
    // so gets the three shutter rows.
    if (opaca) {
        righe.push_back({QStringLiteral("Massa frontale [kg/m²]"), Num(s.massa_frontale, "###,###,##0.00")});
        righe.push_back({QStringLiteral("Spessore totale [m]"), Num(s.spessore_totale, "###,##0.00")});
    } else {
        const TrasmittanzeChiusura u = TrasmittanzaConChiusura(s.trasmittanza, s.resistenza_tapparella);
        righe.push_back({QStringLiteral("Resistenza termica addizionale della chiusura oscurante [m² K/W]"),
                         Num(s.resistenza_tapparella, MascheraChiusura)});
        righe.push_back(
            {QStringLiteral("Trasmittanza termica della finestra e della chiusura oscurante insieme [W/m² K]"),
             Num(u.Uws, MascheraChiusura)});
        righe.push_back({QStringLiteral("Trasmittanza termica ridotta della finestra e della chiusura oscurante "
                                        "[W/m² K]"),
                         Num(u.Ured, MascheraChiusura)});
    }
    d.Paragrafo(QString());
    TabellaChiaveValore(stampa, righe);
    // Position and page where the section's tables begin. The caption needs both, and by the time
    // it is laid out the cursor has moved on.
    const int y0 = d.CurrentY();
    const int pagina0 = d.NumeroPagine();

    const QImage immagine = QImage::fromData(s.immagine);
    if (opaca) {
        const bool conStrati = strati(stampa, s);
        if (conStrati)
            didascaliaAccanto(stampa, QStringLiteral("Strati componenti la struttura (dall'interno verso l'esterno)"),
                              y0, pagina0);
        int y = d.CurrentY();
        if (!immagine.isNull())
            y = rigaImmagini(stampa, QStringLiteral("Immagine"), GrigioImmagine, 2880, {immagine});
        // With no layer in use the sheet ends here, after the picture row if there was one:
        // neither diagrams nor section are printed.
        if (!conStrati)
            return;
        d.ImpostaCurrentY(y);
        // Keeps neighbouring rows apart in shade: the darker grey when a picture row stands above,
        // the lighter one when this is the first picture row.
        const QColor ombra = immagine.isNull() ? GrigioImmagine : GrigioDiagramma;
        // An archive sheet gets two boxes of 2880 side by side, a project sheet one section of
        // 5760. The pictures meant for the other case are not read.
        if (n == 0)
            rigaImmagini(stampa,
                         QStringLiteral("Diagramma delle temperature") + CapoRiga
                             + QStringLiteral("Diagramma di glaser"),
                         ombra, 2880, {immagini.temperature, immagini.glaser});
        else
            rigaImmagini(stampa, QStringLiteral("Schema"), ombra, 5760, {immagini.sezione});
    } else if (tipo == QLatin1String("V")) {
        // nserr is the number of windows less one: 0 prints one window, 1 prints two. Another
        // value prints neither tables nor caption, but the picture still follows.
        if (s.nserr == 0 || s.nserr == 1) {
            serramenti(stampa, s, s.nserr + 1);
            didascaliaAccanto(stampa, QStringLiteral("Serramenti componenti la struttura"), y0, pagina0);
        }
        if (!immagine.isNull())
            rigaImmagini(stampa, QStringLiteral("Immagine"), GrigioImmagine, 4320, {immagine});
    }
}

void StampaSchedaPonteTermico(DocumentoStampa stampa, const PonteTermicoArchivio& ponte, int16_t n)
{
    DocumentoReport& d = stampa.documento;
    const double punti = n == 0 ? 14 : 12;
    TitoloRelazione(stampa, n == 0 ? QStringLiteral("Scheda ponte termico")
                           : QStringLiteral("Ponte termico di progetto Codice P") + Num(n, "#######0"),
                    punti, AllineamentoReport::Sinistra);
    d.Paragrafo(QString());
    stileCorpo(d, 10, false);
    d.Interlinea = 120;

    const QImage immagine = QImage::fromData(ponte.immagine);
    std::vector<QStringList> righe = {
        {QStringLiteral("Tipologia"), ponte.tipologia.trimmed()},
        {QStringLiteral("Descrizione"), ponte.descrizione.trimmed()},
        {QStringLiteral("Trasmittanza lineica"), Num(ponte.trasm_lin, "#,##0.000") + QStringLiteral(" [W/m K]")}};
    // Has to be the fourth row, because its height is set below by that fixed number; a row added
    // above it must change the 4 as well.
    if (!immagine.isNull())
        righe.push_back({QStringLiteral("Schema"), QString()});
    stampa.stato.TipoCelleImmagine = 1;
    const QString formato = QStringLiteral(">3000|<") + residua(stampa.stato.LarghezzaStampabile - 3000);
    tabellaInUnPezzo(d, formato, righe, colore(stampa.stato.ColoreRigaDispari), [&](DocumentoReport& t) {
        if (!immagine.isNull())
            t.ImpostaAltezzaRiga(4, 2880);
        grassetto(t, 1, 2, int(righe.size()), 2, true);
        righePari(t, stampa.stato, int(righe.size()), 2);
    });
    d.Interlinea = 100;
    if (immagine.isNull())
        return;
    // The row's end and the cell's corner are copied before the first drawing, so that both
    // pictures start at the same height whatever the cursor does meanwhile.
    const int fineTabella = d.CurrentY();
    const int32_t x = stampa.stato.RettangoliCelle[0];
    const int32_t y = stampa.stato.RettangoliCelle[1];
    DisegnaImmagineAdattata(d, immagine, x, y, 2880, 2880);
    // 3168 is the first box's 2880 plus a gap of 288 twips, a fifth of an inch.
    DisegnaImmagineAdattata(d, LegendaPT(), x + 3168, y, 2880, 2880);
    sottoIlPiuBasso(d, fineTabella);
}

QImage LegendaPT()
{
    // Painted at the first call and shared by later ones, so a change in the legend's entries
    // after that doesn't show. Drawing text on a QImage needs a GUI application to be running.
    static const QImage legenda = [] {
        QImage img(221, 136, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pittore(&img);
        QFont carattere(QStringLiteral("Arial"));
        carattere.setPixelSize(9);
        pittore.setFont(carattere);
        const QFontMetrics misure(carattere);
        constexpr int sinistraTesto = 36, larghezzaTesto = 221 - sinistraTesto - 3;
        int y = 3;
        for (const VoceLegendaPonte& voce : LegendaPontiTermici()) {
            QString testo = voce.didascalia;
            // A caption too long for one line goes on two, split at the blank
            // nearest its middle.
            if (misure.horizontalAdvance(testo) > larghezzaTesto) {
                // Searches back and forward from the middle and takes the nearer blank, the left
                // one on a tie. In 30 characters with blanks at 12 and 17 the distances from 15
                // are 3 and 2, so the cut falls at 17. With no blank taglio stays -1 and the
                // caption remains on one line.
                const int meta = int(testo.size()) / 2;
                int taglio = int(testo.lastIndexOf(QLatin1Char(' '), meta));
                const int dopo = int(testo.indexOf(QLatin1Char(' '), meta));
                if (taglio < 0 || (dopo >= 0 && dopo - meta < meta - taglio))
                    taglio = dopo;
                if (taglio > 0)
                    testo[taglio] = QLatin1Char('\n');
            }
            const int linee = int(testo.count(QLatin1Char('\n'))) + 1;
            const int altezza = linee == 1 ? 20 : 33;
            // Centres the 12-pixel sample in its row: 4 pixels down in a row of 20 and, by integer
            // division, 10 in a row of 33.
            const QRect campione(4, y + (altezza - 12) / 2, 26, 12);
            pittore.setPen(Qt::black);
            pittore.setBrush(voce.colore);
            pittore.drawRect(campione);
            pittore.drawText(QRect(sinistraTesto, y, larghezzaTesto, altezza), Qt::AlignLeft | Qt::AlignVCenter,
                             testo);
            y += altezza;
        }
        return img;
    }();
    return legenda;
}

void RegistraSchedeStrutture(const StatoApplicazione& stato, SchedeRelazione& schede)
{
    RegistraStampa(DocumentoCatalogo::SchedaStrutturaEdilizia, [&stato](DocumentoStampa stampa) {
        ImmaginiSchedaStruttura immagini;
        // The two diagrams are taken from the structures window as it stands. Without it they keep
        // their initial state and the sheet is printed all the same.
        if (auto* finestra = dynamic_cast<LogicaStrutture*>(ArchivioAperto(stampa.archivi, Tag::Edilizie))) {
            immagini.temperature = finestra->Picture1_3;
            immagini.glaser = finestra->Picture1_4;
        }
        StampaSchedaStruttura(stampa, stato.SelezioneStruttura, 0, immagini);
    });
    RegistraStampa(DocumentoCatalogo::SchedaPonteTermico, [&stato](DocumentoStampa stampa) {
        StampaSchedaPonteTermico(stampa, stato.SelezionePonteTermico, 0);
    });
    // The report supplies record, code and section picture, so nothing here depends on the state.
    // The temperature and Glaser pictures stay unset, as StampaSchedaStruttura reads them for n 0
    // alone.
    schede.StampaSchedaStruttura = [](DocumentoStampa stampa, const StrutturaEdiliziaArchivio& s, int16_t n,
                                      const ImmagineReport& sezione) {
        ImmaginiSchedaStruttura immagini;
        immagini.sezione = sezione;
        StampaSchedaStruttura(stampa, s, n, immagini);
    };
    schede.StampaSchedaPonteTermico = [](DocumentoStampa stampa, const PonteTermicoArchivio& p, int16_t n) {
        StampaSchedaPonteTermico(stampa, p, n);
    };
}

} // namespace caldavia
