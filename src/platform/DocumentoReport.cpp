/*
 * Turns the calls that write a report (text, tables, pictures, vector drawings) into pages of
 * operations placed in twips, and beside them keeps flusso_, the same contents as blocks in the
 * order they came. Text waits in inSospeso_ until svuotaTesto() lays it out as one paragraph; a
 * table, a figure or a new page flushes it first, so the order of the calls is kept. Paragraphs
 * and table rows share the cursor x_, y_ and go through salto() when they pass fondo(): it closes
 * the page with header and footer, then opens the next. The first content call starts a document
 * by itself if IniziaDoc() did not, but FineDoc() must end it, since it lays out an open table and
 * pending text and closes the last page.
 */
#include "platform/DocumentoReport.h"

#include <QBuffer>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace caldavia {

namespace {

// Inner margins of a table cell, twips.
constexpr int MargineCellaX = 60;
// Counted above and below the contents when a row is measured: a text 240 high makes a row of at
// least 280.
constexpr int MargineCellaY = 20;

// A line of laid-out text: its pieces relative to the line's left end and
// the baseline.
struct LineaTesto {
    std::vector<OperazioneReport> pezzi;
    // From the line's top down to its baseline; whoever places the line adds it to the y of the
    // pieces.
    double ascent = 0;
    // Without the line spacing, which the callers apply as a percentage.
    double altezza = 0;
    // The width the text takes, not the width it was given: scostamento() needs the difference to
    // centre or right-align.
    double larghezza = 0;
};

// The lines of the text at the width (the first at its own width when
// primaLarghezza is positive), justified or not.
std::vector<LineaTesto> impaginaTesto(const std::vector<SpezzoneReport>& spezzoni, double larghezza,
                                      int tabulazioni, bool giustifica = false, double primaLarghezza = -1)
{
    // The text and where each piece of it stands.
    struct Tratto {
        // Positions in the joined text, counted after the line ends were replaced: a piece
        // "a\r\nb" has length 3 here, not 4.
        int start, length;
    };
    // The pieces are joined into one string so that lines break across a change of font as they do
    // within one font.
    QString testo;
    std::vector<Tratto> tratti;
    tratti.reserve(spezzoni.size());
    for (const SpezzoneReport& s : spezzoni) {
        const int inizio = int(testo.size());
        if (s.testo.contains(QLatin1Char('\r')) || s.testo.contains(QLatin1Char('\n'))) {
            QString t = s.testo;
            // The pair goes first: replaced one at a time, "\r\n" would become two separators and
            // leave an empty line. QTextLayout breaks a line at LineSeparator, not at a plain
            // "\n".
            t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
            t.replace(QLatin1Char('\n'), QChar::LineSeparator);
            t.replace(QLatin1Char('\r'), QChar::LineSeparator);
            testo += t;
        } else {
            testo += s.testo;
        }
        tratti.push_back({inizio, int(testo.size()) - inizio});
    }
    const CarattereReport base = spezzoni.empty() ? CarattereReport{} : spezzoni.front().carattere;
    QTextLayout layout(testo, FontReport(base));
    // Pieces in other fonts than the first are formats of the layout; text
    // in one font (a table cell, most paragraphs) needs none.
    QList<QTextLayout::FormatRange> formati;
    if (std::any_of(spezzoni.begin(), spezzoni.end(),
                    [&](const SpezzoneReport& s) { return !(s.carattere == base); }))
        for (size_t i = 0; i < spezzoni.size(); ++i) {
            QTextLayout::FormatRange f;
            f.start = tratti[i].start;
            f.length = tratti[i].length;
            f.format.setFont(FontReport(spezzoni[i].carattere));
            formati.append(f);
        }
    QTextOption opzione;
    opzione.setUseDesignMetrics(true);
    // Breaks between words, and inside a word when the word alone is wider than the line.
    opzione.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opzione.setTabStopDistance(tabulazioni);
    if (giustifica)
        opzione.setAlignment(Qt::AlignJustify);
    layout.setTextOption(opzione);
    if (!formati.isEmpty())
        layout.setFormats(formati);
    layout.beginLayout();
    std::vector<LineaTesto> linee;
    for (;;) {
        QTextLine riga = layout.createLine();
        if (!riga.isValid())
            break;
        // While linee is empty the line being made is the first, the one that primaLarghezza
        // concerns. The floor of 1 covers cells narrower than their margins, whose inner width is
        // negative.
        riga.setLineWidth(std::max(1.0, linee.empty() && primaLarghezza > 0 ? primaLarghezza : larghezza));
        LineaTesto linea;
        linea.ascent = riga.ascent();
        linea.altezza = riga.height();
        linea.larghezza = riga.naturalTextWidth();
        const int inizio = riga.textStart();
        const int fine = inizio + riga.textLength();
        for (size_t i = 0; i < tratti.size(); ++i) {
            const Tratto& f = tratti[i];
            // The part of the piece that falls on this line: a line over 10 to 30 and a piece over
            // 0 to 15 share 10 to 15. Where they do not meet, a is not below b and the loop below
            // does nothing.
            const int a = std::max(inizio, f.start);
            const int b = std::min(fine, f.start + f.length);
            const CarattereReport& car = spezzoni[i].carattere;
            int p = a;
            while (p < b) {
                int q = p;
                // A justified line places each word where the layout spread it.
                while (q < b && testo[q] != QLatin1Char('\t') && testo[q] != QChar::LineSeparator
                       && !(giustifica && testo[q] == QLatin1Char(' ')))
                    ++q;
                // Nothing stands between two separators in a row. Tabs and line separators make no
                // operation: "ab\tcd" gives "ab" and "cd", and the gap shows in the x of the
                // second.
                if (q > p) {
                    OperazioneReport o;
                    o.tipo = OperazioneReport::Tipo::Testo;
                    o.testo = testo.mid(p, q - p);
                    o.carattere = car;
                    o.origine = QPointF(riga.cursorToX(p), 0);
                    // The piece's glyphs as the line placed them, from the
                    // piece's start on its baseline: the PDF writer draws
                    // them without shaping the text again.
                    QList<QGlyphRun> corse = riga.glyphRuns(p, q - p);
                    // No line is given a position, so each lies at the layout's origin and its
                    // baseline is at its own ascent. Subtracting this point makes the glyph
                    // positions relative to the piece, which can then be moved by changing origine
                    // alone.
                    const QPointF inizioPezzo(o.origine.x(), riga.ascent());
                    for (QGlyphRun& corsa : corse) {
                        QList<QPointF> posizioni = corsa.positions();
                        for (QPointF& punto : posizioni)
                            punto -= inizioPezzo;
                        corsa.setPositions(posizioni);
                    }
                    // Shared and constant, so that copying an operation, as every use of a cached
                    // cell does, does not copy the glyphs.
                    o.glifi = std::make_shared<const QList<QGlyphRun>>(std::move(corse));
                    linea.pezzi.push_back(std::move(o));
                }
                p = q + 1;
            }
        }
        linee.push_back(std::move(linea));
    }
    layout.endLayout();
    // The result has at least one line, so an empty paragraph or cell still takes the height of a
    // line in the base font.
    if (linee.empty()) {
        const QFontMetricsF m(FontReport(base));
        linee.push_back(LineaTesto{{}, m.ascent(), m.height(), 0});
    }
    return linee;
}

// What a cell's text is laid out by.
struct ChiaveCella {
    // Whatever changes the outcome of impaginaTesto() for a cell must be a field here, or a cell
    // would get the lines of another. Colour and left, centre or right alignment are left out
    // because impaginaTabella() applies them when it places the lines.
    QString testo;
    CarattereReport carattere;
    double larghezza;
    int tabulazioni;
    bool giustifica;
    bool operator==(const ChiaveCella&) const = default;
};

// Keys that compare equal must hash equal, so nothing may be hashed that the comparison ignores.
size_t qHash(const ChiaveCella& k, size_t seme = 0)
{
    return qHashMulti(seme, k.testo, k.carattere.nome, k.carattere.punti, k.carattere.grassetto, k.carattere.enfasi,
                      k.larghezza, k.tabulazioni, k.giustifica);
}

// The distance from the left edge of the room to the contents: 400 wide in 1000 gives 300 centred
// and 600 at the right. Contents wider than the room start at its left edge, not before it.
double scostamento(AllineamentoReport a, double spazio, double larghezza)
{
    if (a == AllineamentoReport::Centro)
        return std::max(0.0, (spazio - larghezza) / 2);
    if (a == AllineamentoReport::Destra)
        return std::max(0.0, spazio - larghezza);
    return 0;
}

// The size in twips at the image's own density: dots per metre times 0.0254 are dots per inch, and
// an inch is 1440 twips. An image without a density counts as 96 per inch, so 192 pixels become
// 2880 twips.
QSizeF dimensioneNaturale(const QImage& immagine)
{
    const double dx = immagine.dotsPerMeterX() > 0 ? immagine.dotsPerMeterX() * 0.0254 : 96.0;
    const double dy = immagine.dotsPerMeterY() > 0 ? immagine.dotsPerMeterY() * 0.0254 : 96.0;
    return {immagine.width() * 1440.0 / dx, immagine.height() * 1440.0 / dy};
}

} // namespace

// A null QImage leaves d_ empty, the state Immagine() answers with a null image.
ImmagineReport::ImmagineReport(const QImage& immagine)
{
    if (!immagine.isNull())
        d_ = std::make_shared<const Dati>(Dati{immagine, {}, {}, immagine.size(), immagine.dotsPerMeterX(),
                                               immagine.dotsPerMeterY(), immagine.cacheKey()});
}

// Keeps the function that draws the picture instead of its pixels; they are made on tela at each
// request. Without a size, a function or a canvas the result is the empty picture.
ImmagineReport ImmagineReport::DaDisegnare(const QSize& dimensione, int dpmX, int dpmY, std::shared_ptr<QImage> tela,
                                           Disegno disegna)
{
    ImmagineReport r;
    if (dimensione.isEmpty() || !disegna || !tela)
        return r;
    // A key of its own, below every QImage's (which are positive).
    static std::atomic<qint64> chiavi{0};
    // The counter starts at 0, so the first key is -1 and the next -2; being atomic, it gives no
    // key twice when pictures are made on several threads.
    r.d_ = std::make_shared<const Dati>(
        Dati{{}, std::move(disegna), std::move(tela), dimensione, dpmX, dpmY, -(chiavi.fetch_add(1) + 1)});
    return r;
}

// A picture with a drawing function is drawn anew at each call, on the canvas it was made with;
// nothing is cached here. Callers that need the pixels more than once should hold on to the
// result, as Png() does.
QImage ImmagineReport::Immagine() const
{
    if (!d_)
        return {};
    if (!d_->disegna)
        return d_->immagine;
    return DisegnataSu(*d_->tela);
}

// The canvas is the caller's and is written to only for a picture with a drawing function; a
// stored image is returned as it is. When the function reports failure the result is null.
QImage ImmagineReport::DisegnataSu(QImage& tela) const
{
    if (!d_)
        return {};
    if (!d_->disegna)
        return d_->immagine;
    if (!d_->disegna(tela))
        return {};
    return tela;
}

// Empty when there is no image or the encoding fails, so that a partly written PNG is not
// returned.
QByteArray ImmagineReport::Png() const
{
    QByteArray byte;
    QBuffer buffer(&byte);
    const QImage immagine = Immagine();
    if (immagine.isNull() || !buffer.open(QIODevice::WriteOnly) || !immagine.save(&buffer, "PNG"))
        return {};
    return byte;
}

// Width and height in twips of the upright sheet; PageWidth() and PageHeight() turn it. 12240 by
// 15840 is 8.5 by 11 inches. A code that is not listed gives 11906 by 16838, which is A4.
QSize DimensioniCarta(int codice)
{
    switch (codice) {
    case 1: return {12240, 15840};
    case 5: return {12240, 20160};
    case 8: return {16838, 23811};
    case 11: return {8391, 11906};
    default: return {11906, 16838};
    }
}

void SostituisciCaratteriReport()
{
    // The initialiser of a local static runs once in the process, even with several threads, so
    // each new document can call this freely. The Liberation fonts have the advance widths of the
    // fonts they replace, which keeps line breaks the same where those are not installed.
    static const bool fatto = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)fatto;
}

QFont FontReport(const CarattereReport& carattere)
{
    // A document uses a handful of fonts for thousands of texts: the last
    // ones made are kept (a copy of a QFont shares its data).
    struct Fatto {
        CarattereReport carattere;
        QFont font;
    };
    // One list for each thread, which needs no lock.
    thread_local std::vector<Fatto> fatti;
    for (const Fatto& f : fatti)
        if (f.carattere == carattere)
            return f.font;
    QFont f(carattere.nome.isEmpty() ? QStringLiteral("Arial") : carattere.nome);
    // One pixel stands for one twip, so the metrics of this font are twips without conversion: 10
    // points give 200 pixels. The minimum of 1 is there because QFont does not accept a pixel size
    // of zero.
    f.setPixelSize(std::max(1, int(std::lround(carattere.punti * 20))));
    f.setBold(carattere.grassetto);
    f.setItalic(carattere.enfasi);
    // Hinting would fit the widths to the pixel grid of the screen; without it, and without
    // kerning, texts measure by the widths the font was designed with.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    constexpr size_t Tenuti = 32;
    // The font made first goes, however recently it was used; the list is short enough to search
    // from end to end.
    if (fatti.size() >= Tenuti)
        fatti.erase(fatti.begin());
    fatti.push_back({carattere, f});
    return f;
}

// Remembers how cell texts were laid out, since tables repeat the same short texts at the same
// widths.
struct DocumentoReport::TestiImpaginati {
    QHash<ChiaveCella, std::vector<LineaTesto>> celle;
    // A bound on what one document keeps.
    static constexpr qsizetype Massimo = 50000;
    // The reference holds until the next call, which may insert or clear; impaginaTabella()
    // therefore takes a copy, which it also needs because it moves the pieces.
    const std::vector<LineaTesto>& Cella(const ChiaveCella& k)
    {
        if (auto i = celle.constFind(k); i != celle.cend())
            return *i;
        // At the bound everything goes at once, and the cells that follow fill the table again.
        if (celle.size() >= Massimo)
            celle.clear();
        return *celle.insert(k, impaginaTesto({{k.testo, k.carattere}}, k.larghezza, k.tabulazioni, k.giustifica));
    }
};

DocumentoReport::DocumentoReport() : testi_(std::make_shared<TestiImpaginati>()) { SostituisciCaratteriReport(); }

// The cell's bold setting replaces the table's in both directions, so a plain cell in a table with
// a bold font is plain. Size and font name replace it only when the cell sets them; italics stay
// the table's.
CarattereReport CarattereCella(const TabellaReport& tabella, const CellaReport& cella)
{
    CarattereReport car = tabella.carattere;
    car.grassetto = cella.grassetto;
    if (cella.punti > 0)
        car.punti = cella.punti;
    if (!cella.nomeCarattere.isEmpty())
        car.nome = cella.nomeCarattere;
    return car;
}

// A valid CartaSenzaCodice wins over the paper code. Orientamento 1 swaps the sides: code 1 is
// then 15840 wide and 12240 high. PageHeight() must choose by the same tests.
int DocumentoReport::PageWidth() const
{
    const QSize s = CartaSenzaCodice.isValid() ? CartaSenzaCodice : DimensioniCarta(CodiceCarta);
    return Orientamento == 1 ? s.height() : s.width();
}

int DocumentoReport::PageHeight() const
{
    const QSize s = CartaSenzaCodice.isValid() ? CartaSenzaCodice : DimensioniCarta(CodiceCarta);
    return Orientamento == 1 ? s.width() : s.height();
}

// The lowest y that paragraphs and rows may reach before they go to a new page.
int DocumentoReport::fondo() const { return PageHeight() - MarginBottom; }

// At least 1, so that margins wider than the sheet do not give a negative room.
int DocumentoReport::larghezzaUtile() const { return std::max(1, PageWidth() - MarginLeft - MarginRight); }

// Empties the document, its names and any open table without starting a page or calling an event.
// Paper, margins, font and spacing stay, and the cursor goes back to the margins now set.
void DocumentoReport::Cancella()
{
    testi_ = std::make_shared<TestiImpaginati>();
    pagine_.clear();
    flusso_.clear();
    inSospeso_.clear();
    tabella_ = {};
    tabellaAperta_ = false;
    inCorso_ = false;
    NomeDocumento.clear();
    TitoloDocumento.clear();
    y_ = MarginTop;
    x_ = MarginLeft;
}

// Unlike Cancella(), leaves NomeDocumento and TitoloDocumento alone, so they can be set
// beforehand, and opens the first page at once.
void DocumentoReport::IniziaDoc()
{
    testi_ = std::make_shared<TestiImpaginati>();
    pagine_.clear();
    flusso_.clear();
    inSospeso_.clear();
    inCorso_ = true;
    iniziaPagina();
}

// The table goes before the pending text, as text given while a table is open was written after
// its start. A second call adds no second footer because inCorso_ is already false, and without
// pages there is nothing to end.
void DocumentoReport::FineDoc()
{
    if (pagine_.empty())
        return;
    if (tabellaAperta_)
        FineTabella();
    svuotaTesto();
    if (inCorso_)
        concludiPagina();
    inCorso_ = false;
}

// Lets a content call come first, without IniziaDoc(); with pages already there it does nothing.
void DocumentoReport::assicuraPagina()
{
    if (pagine_.empty()) {
        inCorso_ = true;
        iniziaPagina();
    }
}

void DocumentoReport::iniziaPagina()
{
    // Room for as many operations as the page before held: the pages of a
    // document are mostly alike, and an operation moved as the page grows
    // costs as much as one made.
    const size_t operazioniPrima = pagine_.empty() ? 0 : pagine_.back().operazioni.size();
    pagine_.emplace_back();
    pagine_.back().operazioni.reserve(operazioniPrima);
    y_ = MarginTop;
    x_ = MarginLeft;
    // The handler may itself fill the page and bring another one; inEvento_ keeps that page from
    // calling it again. The flag also tells the layout methods to leave the handler's contents out
    // of flusso_. The y_ it reaches is kept, so the page's contents start below what it placed.
    if (NuovaPaginaIniziata && !inEvento_) {
        inEvento_ = true;
        NuovaPaginaIniziata();
        // Must come before the flag is lowered: otherwise text the handler left pending would
        // enter flusso_ with the next flush.
        svuotaTesto();
        inEvento_ = false;
    }
}

// The text holds up to three parts parted by "|", for left, centre and right; further ones are
// ignored. "||Total" prints at the right alone.
void DocumentoReport::disegnaTestata(const QString& tre, int yCentro)
{
    const QStringList parti = tre.split(QLatin1Char('|'));
    const QFont f = FontReport(CarattereIntestazione);
    const QFontMetricsF m(f);
    // Puts the middle of the letters' height at yCentro: with ascent 180 and descent 40 the
    // baseline is 70 below it, and the text spans from 110 above to 110 below.
    const double base = yCentro + (m.ascent() - m.descent()) / 2;
    for (int i = 0; i < std::min<qsizetype>(3, parti.size()); ++i) {
        if (parti[i].isEmpty())
            continue;
        const double w = m.horizontalAdvance(parti[i]);
        double x = MarginLeft;
        if (i == 1)
            x = MarginLeft + (larghezzaUtile() - w) / 2;
        else if (i == 2)
            x = PageWidth() - MarginRight - w;
        OperazioneReport o;
        o.testo = parti[i];
        o.carattere = CarattereIntestazione;
        o.origine = QPointF(x, base);
        pagina().operazioni.push_back(std::move(o));
    }
}

void DocumentoReport::concludiPagina()
{
    // Runs before the count below, so what it draws still belongs to the page's contents.
    if (PrimaDelPiePagina)
        PrimaDelPiePagina();
    // The operations from this index on are the header and footer and whatever PaginaFinita adds,
    // which lets a reader of the page tell them from the contents.
    pagina().contenuto = pagina().operazioni.size();
    disegnaTestata(Intestazione, MarginTop / 2);
    disegnaTestata(PiePagina, PageHeight() - MarginBottom / 2);
    if (PaginaFinita)
        PaginaFinita();
    // A finished page keeps what it holds, not much more than the room its
    // growth left.
    if (std::vector<OperazioneReport>& o = pagina().operazioni; o.capacity() > o.size() + o.size() / 8)
        o.shrink_to_fit();
}

// The break that layout makes when the page is full. It leaves no block in flusso_, where only
// breaks asked for through NuovaPagina() are recorded.
void DocumentoReport::salto()
{
    concludiPagina();
    iniziaPagina();
}

void DocumentoReport::NuovaPagina()
{
    assicuraPagina();
    // Before the block is added, so that in flusso_ the break follows the text written ahead of
    // it.
    svuotaTesto();
    BloccoReport b;
    b.tipo = BloccoReport::Tipo::NuovaPagina;
    // Counted from 0: the page being left, not the one about to start.
    b.pagina = NumeroPagine() - 1;
    flusso_.push_back(std::move(b));
    salto();
}

void DocumentoReport::PaginaComeFigura()
{
    assicuraPagina();
    pagina().comeFigura = true;
}

int DocumentoReport::CurrentX() const { return x_; }
int DocumentoReport::CurrentY() const { return y_; }
// Text still pending from Testo() is placed where the cursor stands when it is laid out, so moving
// the cursor moves that text too. Paragrafo() puts it down first.
void DocumentoReport::ImpostaCurrentY(int y) { y_ = y; }
// Good for the first line of the next paragraph; paragraphs and tables put x_ back to the margin
// when they end.
void DocumentoReport::ImpostaCurrentX(int x) { x_ = x; }

// The width on a single line in the current Carattere, without wrapping.
double DocumentoReport::LarghezzaTesto(const QString& testo) const
{
    return QFontMetricsF(FontReport(Carattere)).horizontalAdvance(testo);
}

// The height of one line in the current font, whatever the text: a font height of 240 with
// Interlinea 150 gives 360.
double DocumentoReport::AltezzaTesto(const QString& testo) const
{
    (void)testo;
    return QFontMetricsF(FontReport(Carattere)).height() * Interlinea / 100.0;
}

DisegnoReport RegistraDisegno(const QRectF& area, const std::function<void(QPainter&)>& disegna)
{
    auto registrazione = std::make_shared<QPicture>();
    {
        // The painter lives in this inner scope because a QPicture is complete only after its
        // painter has ended, which must happen before the recording is handed on.
        QPainter p(registrazione.get());
        p.setRenderHint(QPainter::Antialiasing);
        if (disegna)
            disegna(p);
    }
    return {std::move(registrazione), area};
}

// Takes the font as it is now, so calls with different fonts build one mixed paragraph. Alignment,
// indents and line spacing are read later, when the paragraph is laid out.
void DocumentoReport::Testo(const QString& testo)
{
    assicuraPagina();
    inSospeso_.push_back({testo, Carattere});
}

// Ends the paragraph that earlier Testo() calls began. An empty text still adds a piece, so it
// gives a blank line when nothing was pending.
void DocumentoReport::Paragrafo(const QString& testo)
{
    assicuraPagina();
    inSospeso_.push_back({testo, Carattere});
    svuotaTesto();
}

void DocumentoReport::svuotaTesto()
{
    if (inSospeso_.empty())
        return;
    std::vector<SpezzoneReport> s;
    // Emptied before the layout, not after: a page break inside it can run the new-page event,
    // whose own flush must not find this paragraph again.
    s.swap(inSospeso_);
    impaginaParagrafo(s, Allineamento);
}

void DocumentoReport::impaginaParagrafo(const std::vector<SpezzoneReport>& spezzoni, AllineamentoReport allineamento)
{
    BloccoReport b;
    b.spezzoni = spezzoni;
    b.allineamento = allineamento;
    // The page on which the layout begins; the lines may run on to later ones.
    b.pagina = NumeroPagine() - 1;
    // What the new-page event places repeats on the printed page only.
    if (!inEvento_)
        flusso_.push_back(std::move(b));
    // A negative indent counts as zero, so it does not push text into the margin.
    const int sinistra = MarginLeft + std::max(0, RientroSinistro);
    const double spazio = std::max(1, larghezzaUtile() - std::max(0, RientroSinistro) - std::max(0, RientroDestro));
    // A first line placed further right (ImpostaCurrentX) is laid out in
    // the room it leaves; the lines after it go back to the indent.
    const double primo = x_ > sinistra ? std::max(0.0, spazio - (x_ - sinistra)) : spazio;
    const bool giustifica = allineamento == AllineamentoReport::Giustificato;
    // With the indent at 1000, a room of 9000 and x_ at 4000, the first line gets 6000 and the
    // others 9000. The -1 says that the first line is like the rest.
    std::vector<LineaTesto> linee =
        impaginaTesto(spezzoni, spazio, DistanzaTabulazioni, giustifica, primo < spazio ? std::max(1.0, primo) : -1);
    for (size_t i = 0; i < linee.size(); ++i) {
        LineaTesto& linea = linee[i];
        const double h = linea.altezza * Interlinea / 100.0;
        // A line at the top of the page is placed even if it does not fit; otherwise a line taller
        // than the page would leave an empty page behind it.
        if (y_ + h > fondo() && y_ > MarginTop)
            salto();
        const bool rientrata = i == 0 && primo < spazio;
        const double x0 = rientrata ? x_
                                    : sinistra + (giustifica ? 0.0 : scostamento(allineamento, spazio, linea.larghezza));
        for (OperazioneReport& o : linea.pezzi) {
            // From positions relative to the line to positions on the page.
            o.origine += QPointF(x0, y_ + linea.ascent);
            pagina().operazioni.push_back(std::move(o));
        }
        // The cursor holds whole twips, so the height is rounded line by line: from 1000, a line
        // of 275.6 leads to 1276.
        y_ = int(std::lround(y_ + h));
    }
    x_ = MarginLeft;
}

// The rectangle is in page coordinates and the cursor does not move: keeping the picture on the
// page and the text clear of it is up to the caller.
void DocumentoReport::DisegnaImmagine(const ImmagineReport& immagine, const QRect& rettangolo)
{
    assicuraPagina();
    svuotaTesto();
    if (immagine.isNull() || rettangolo.isEmpty())
        return;
    OperazioneReport o;
    o.tipo = OperazioneReport::Tipo::Immagine;
    o.rettangolo = rettangolo;
    o.immagine = immagine;
    aggiungiFigura(std::move(o));
}

// Placed as DisegnaImmagine() places a picture: pending text first, no page break, cursor
// unchanged.
void DocumentoReport::DisegnaVettoriale(const DisegnoReport& disegno, const QRect& rettangolo)
{
    assicuraPagina();
    svuotaTesto();
    if (!disegno.Valido() || rettangolo.isEmpty())
        return;
    OperazioneReport o;
    o.tipo = OperazioneReport::Tipo::Disegno;
    o.rettangolo = rettangolo;
    o.disegno = disegno;
    aggiungiFigura(std::move(o));
}

void DocumentoReport::aggiungiFigura(OperazioneReport figura)
{
    // What the new-page event places repeats on the printed page only.
    if (!inEvento_) {
        BloccoReport b;
        b.tipo = BloccoReport::Tipo::Figura;
        b.pagina = NumeroPagine() - 1;
        // A copy, since the page takes the original below.
        b.figura = figura;
        flusso_.push_back(std::move(b));
    }
    pagina().operazioni.push_back(std::move(figura));
}

// ---- Tables ------------------------------------------------------------------------------------------

void DocumentoReport::IniziaTabella()
{
    assicuraPagina();
    svuotaTesto();
    tabella_ = {};
    tabella_.carattere = Carattere;
    tabella_.interlinea = Interlinea;
    tabella_.bordo = BordoTabella;
    tabellaAperta_ = true;
}

// New columns are 1440 twips wide, one inch. The rows already there are resized too, because
// impaginaTabella() reads a cell for every column of every row. Lowering the number discards
// cells.
void DocumentoReport::ImpostaColonne(int n)
{
    n = std::max(0, n);
    tabella_.larghezze.resize(size_t(n), 1440);
    for (auto& r : tabella_.righe)
        r.resize(size_t(n));
}

// New rows get as many cells as there are columns now; the minimum heights are kept in step with
// the rows.
void DocumentoReport::ImpostaRighe(int n)
{
    n = std::max(0, n);
    tabella_.righe.resize(size_t(n), std::vector<CellaReport>(tabella_.larghezze.size()));
    tabella_.altezzeMinime.resize(size_t(n), 0);
}

// Counts from 1, and enlarges the table to hold the cell: Cella(3, 4) on a table of two by two
// makes it three rows by four columns. The reference is good until the table next grows.
CellaReport& DocumentoReport::Cella(int riga, int colonna)
{
    riga = std::max(1, riga);
    colonna = std::max(1, colonna);
    // Columns before rows, so that the rows added next have the full number of cells.
    if (colonna > tabella_.Colonne())
        ImpostaColonne(colonna);
    if (riga > tabella_.Righe())
        ImpostaRighe(riga);
    return tabella_.righe[size_t(riga - 1)][size_t(colonna - 1)];
}

// The corners may come in any order and are cut to the table, which does not grow: rows 5 to 2 of
// a three-row table are rows 2 and 3.
void DocumentoReport::ImpostaCelle(int riga1, int colonna1, int riga2, int colonna2,
                                   const std::function<void(CellaReport&)>& impostazione)
{
    const int r1 = std::max(1, std::min(riga1, riga2)), r2 = std::min(tabella_.Righe(), std::max(riga1, riga2));
    const int c1 = std::max(1, std::min(colonna1, colonna2));
    const int c2 = std::min(tabella_.Colonne(), std::max(colonna1, colonna2));
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            impostazione(tabella_.righe[size_t(r - 1)][size_t(c - 1)]);
}

// A minimum: taller contents still enlarge the row. Rows that do not exist are ignored.
void DocumentoReport::ImpostaAltezzaRiga(int riga, int twips)
{
    if (riga >= 1 && riga <= tabella_.Righe())
        tabella_.altezzeMinime[size_t(riga - 1)] = twips;
}

void DocumentoReport::FineTabella()
{
    if (!tabellaAperta_)
        return;
    // Closed and moved out before the layout, because a page break there can run the new-page
    // event. A table which that handler adds must stand by itself and not join this one.
    tabellaAperta_ = false;
    TabellaReport t = std::move(tabella_);
    tabella_ = {};
    impaginaTabella(std::move(t));
}

// Rows are parted by "¶" and cells by "|".
void DocumentoReport::AggiungiTabella(const QString& formato, const QString& intestazione, const QString& corpo,
                                      const QColor& sfondoIntestazione, const QColor& sfondoCorpo)
{
    const QChar cella = QLatin1Char('|');
    QStringList righe = corpo.split(QChar(0x00B6));
    // "a|b¶c|d¶" is two rows, not three: the closing mark leaves an empty last entry. An empty
    // body gives no row by the same rule.
    if (!righe.isEmpty() && righe.back().isEmpty())
        righe.removeLast();
    std::vector<QStringList> celle;
    celle.reserve(size_t(righe.size()));
    for (const QString& r : righe)
        celle.push_back(r.split(cella));
    const QStringList testata = intestazione.split(cella);
    aggiungiTabella(formato, intestazione.isEmpty() ? nullptr : &testata, celle, sfondoIntestazione, sfondoCorpo);
}

// The texts are not split, so they may contain "|" and "¶" as ordinary characters.
void DocumentoReport::AggiungiTabellaCelle(const QString& formato, const std::vector<QStringList>& corpo,
                                           const QColor& sfondoCorpo)
{
    aggiungiTabella(formato, nullptr, corpo, QColor(), sfondoCorpo);
}

// While a table is open the rows join it and wait for FineTabella(); otherwise they form a table
// of their own, laid out before returning.
void DocumentoReport::aggiungiTabella(const QString& formato, const QStringList* intestazione,
                                      const std::vector<QStringList>& corpo, const QColor& sfondoIntestazione,
                                      const QColor& sfondoCorpo)
{
    assicuraPagina();
    svuotaTesto();
    std::vector<AllineamentoReport> allineamenti;
    std::vector<int> larghezze;
    // A format may end its row with "¶" as a table text does.
    QString colonne = formato;
    colonne.remove(QChar(0x00B6));
    for (QString f : colonne.split(QLatin1Char('|'))) {
        AllineamentoReport a = AllineamentoReport::Sinistra;
        f = f.trimmed();
        // The marks stand before the width: "^1000|>2000" is a centred column of 1000 twips and a
        // right-aligned one of 2000. Other signs are skipped, and of two alignment marks the last
        // counts.
        while (!f.isEmpty() && !f[0].isDigit()) {
            if (f[0] == QLatin1Char('^'))
                a = AllineamentoReport::Centro;
            else if (f[0] == QLatin1Char('>'))
                a = AllineamentoReport::Destra;
            f.remove(0, 1);
        }
        allineamenti.push_back(a);
        // What does not read as a number gives a width of 0.
        larghezze.push_back(std::max(0, f.toInt()));
    }
    const bool aperta = tabellaAperta_;
    TabellaReport locale;
    TabellaReport& t = aperta ? tabella_ : locale;
    if (!aperta) {
        t.carattere = Carattere;
        t.interlinea = Interlinea;
        t.bordo = BordoTabella;
    }
    if (t.Colonne() < int(larghezze.size()))
        t.larghezze.resize(larghezze.size(), 1440);
    // Widths belong to the table, not to the rows, so in an open table this format also sets the
    // widths of rows added earlier.
    for (size_t c = 0; c < larghezze.size(); ++c)
        t.larghezze[c] = larghezze[c];
    t.righe.reserve(t.righe.size() + corpo.size() + 1);
    // A row with too few texts is filled with empty cells, and texts beyond the last column are
    // dropped. A heading is bold and centred whatever the alignment of its columns.
    const auto aggiungi = [&](const QStringList& testi, bool testata, const QColor& sfondo) {
        std::vector<CellaReport> celle(t.larghezze.size());
        for (size_t c = 0; c < celle.size(); ++c) {
            CellaReport& cella = celle[c];
            if (c < size_t(testi.size()))
                cella.testo = testi[int(c)];
            cella.allineamento = testata ? AllineamentoReport::Centro
                                         : (c < allineamenti.size() ? allineamenti[c] : AllineamentoReport::Sinistra);
            cella.grassetto = testata;
            cella.sfondo = sfondo;
        }
        t.righe.push_back(std::move(celle));
        t.altezzeMinime.push_back(0);
    };
    if (intestazione)
        aggiungi(*intestazione, true, sfondoIntestazione);
    for (const QStringList& r : corpo)
        aggiungi(r, false, sfondoCorpo);
    if (!aperta)
        impaginaTabella(std::move(locale));
}

// The rectangle carries the two ends, a as its top left and b as its bottom right. A horizontal or
// vertical line thus has no height or no width, and QRectF::isEmpty() is true for it.
void DocumentoReport::linea(const QPointF& a, const QPointF& b)
{
    OperazioneReport o;
    o.tipo = OperazioneReport::Tipo::Linea;
    o.rettangolo = QRectF(a, b);
    pagina().operazioni.push_back(std::move(o));
}

// Goes row by row: measures all the cells, breaks the page if the row does not fit, then draws. A
// row is therefore never split between pages.
void DocumentoReport::impaginaTabella(TabellaReport t)
{
    BloccoReport blocco;
    blocco.tipo = BloccoReport::Tipo::Tabella;
    blocco.pagina = NumeroPagine() - 1;
    const int colonne = t.Colonne();
    // The left edge of each column and, last, the right edge of the table: margin 500 and widths
    // 1000 and 2000 give 500, 1500 and 3500.
    std::vector<int> sinistre(size_t(colonne) + 1, MarginLeft);
    for (int c = 0; c < colonne; ++c)
        sinistre[size_t(c) + 1] = sinistre[size_t(c)] + t.larghezze[size_t(c)];
    bool riferisci = true;
    for (int r = 0; r < t.Righe(); ++r) {
        struct Contenuto {
            // Columns from colonna up to, but not including, fine.
            int colonna, fine;
            std::vector<LineaTesto> linee;
            QSizeF immagine;
        };
        std::vector<Contenuto> contenuti;
        double altezza = r < int(t.altezzeMinime.size()) ? t.altezzeMinime[size_t(r)] : 0;
        for (int c = 0; c < colonne;) {
            const CellaReport& cella = t.righe[size_t(r)][size_t(c)];
            // A span below 1 counts as 1, and one that passes the last column is cut there. The
            // loop goes on from fine, so the cells a span covers are not drawn.
            const int fine = std::min(colonne, c + std::max(1, cella.span));
            const double interno = sinistre[size_t(fine)] - sinistre[size_t(c)] - 2 * MargineCellaX;
            Contenuto k{c, fine, {}, {}};
            const CarattereReport car = CarattereCella(t, cella);
            k.linee = testi_->Cella(
                {cella.testo, car, interno, DistanzaTabulazioni, cella.allineamento == AllineamentoReport::Giustificato});
            double h = 0;
            for (const LineaTesto& l : k.linee)
                h += l.altezza * t.interlinea / 100.0;
            if (!cella.immagine.isNull()) {
                k.immagine = dimensioneNaturale(cella.immagine);
                // Text and picture both start at the top of the cell, so the taller of the two
                // decides, not their sum.
                h = std::max(h, k.immagine.height());
            }
            altezza = std::max(altezza, h + 2 * MargineCellaY);
            contenuti.push_back(std::move(k));
            c = fine;
        }
        // Rounded up, so that the contents do not pass the lower edge.
        const int hRiga = int(std::ceil(altezza));
        bool primaDellaPagina = r == 0;
        if (y_ + hRiga > fondo() && y_ > MarginTop) {
            // The frame's lower edge is otherwise drawn after the last row; this closes the part
            // left on this page. On the first row there is no such part yet.
            if (t.bordo == BordoCornice && r > 0)
                linea(QPointF(sinistre.front(), y_), QPointF(sinistre.back(), y_));
            salto();
            // The frame opens again at the top of the new page.
            primaDellaPagina = true;
        }
        // One entry for each row, added after the break so that it names the page on which the row
        // stands.
        blocco.paginaRiga.push_back(NumeroPagine() - 1);
        // Also read after the break, since the new-page event may have moved the cursor below the
        // margin.
        const int top = y_;
        const auto riquadro = [&](const Contenuto& k) {
            return QRect(sinistre[size_t(k.colonna)], top, sinistre[size_t(k.fine)] - sinistre[size_t(k.colonna)],
                         hRiga);
        };
        // The row's backgrounds first, then what stands on them: a cell's
        // contents stay within its box, so that the page looks the same,
        // and the painter changes from filling to writing once a row.
        for (const Contenuto& k : contenuti)
            if (const CellaReport& cella = t.righe[size_t(r)][size_t(k.colonna)]; cella.sfondo.isValid()) {
                OperazioneReport o;
                o.tipo = OperazioneReport::Tipo::Rettangolo;
                o.rettangolo = riquadro(k);
                o.colore = cella.sfondo;
                pagina().operazioni.push_back(std::move(o));
            }
        for (Contenuto& k : contenuti) {
            const CellaReport& cella = t.righe[size_t(r)][size_t(k.colonna)];
            const QRect box = riquadro(k);
            const double interno = box.width() - 2 * MargineCellaX;
            double y = top + MargineCellaY;
            for (LineaTesto& linea : k.linee) {
                const double x0 =
                    box.left() + MargineCellaX + scostamento(cella.allineamento, interno, linea.larghezza);
                for (OperazioneReport& o : linea.pezzi) {
                    o.origine += QPointF(x0, y + linea.ascent);
                    // Set here and not in the cached lines, so that cells differing only in colour
                    // share one layout.
                    o.colore = cella.colore;
                    pagina().operazioni.push_back(std::move(o));
                }
                y += linea.altezza * t.interlinea / 100.0;
            }
            if (!cella.immagine.isNull() && k.immagine.width() > 0 && k.immagine.height() > 0) {
                // Pictures are reduced to fit, not enlarged, and keep their proportions: 2880 by
                // 1440 in an inner width of 1440 gives 0.5, so 1440 by 720. The row was measured
                // with the full height and keeps it.
                const double f = std::min({1.0, interno / k.immagine.width(),
                                           (hRiga - 2.0 * MargineCellaY) / k.immagine.height()});
                OperazioneReport o;
                o.tipo = OperazioneReport::Tipo::Immagine;
                const double w = k.immagine.width() * f;
                // Written into the table itself, which becomes the block in flusso_, so that its
                // readers find the size the picture was drawn at.
                t.righe[size_t(r)][size_t(k.colonna)].dimensioneImmagine = QSizeF(w, k.immagine.height() * f);
                o.rettangolo = QRectF(box.left() + MargineCellaX + scostamento(cella.allineamento, interno, w),
                                      top + MargineCellaY, w, k.immagine.height() * f);
                o.immagine = cella.immagine;
                pagina().operazioni.push_back(std::move(o));
            }
            if (t.bordo == BordoCornice) {
                // QRect::right() is left plus width less 1: a box from 500, 1000 wide, answers
                // 1499, and the 1 added gives the true edge, 1500. The outer sides alone are drawn
                // for this border.
                if (primaDellaPagina)
                    linea(QPointF(box.left(), top), QPointF(box.right() + 1, top));
                if (r + 1 == t.Righe())
                    linea(QPointF(box.left(), top + hRiga), QPointF(box.right() + 1, top + hRiga));
                if (k.colonna == 0)
                    linea(QPointF(box.left(), top), QPointF(box.left(), top + hRiga));
                if (k.fine == colonne)
                    linea(QPointF(box.right() + 1, top), QPointF(box.right() + 1, top + hRiga));
            } else if (t.bordo != BordoNessuno) {
                OperazioneReport o;
                o.tipo = OperazioneReport::Tipo::Linea;
                const QPointF a = box.topLeft(), b = QPointF(box.right() + 1, box.top()),
                              c = QPointF(box.right() + 1, box.bottom() + 1), d = QPointF(box.left(), box.bottom() + 1);
                // All four sides of every cell, so the edge between two neighbours is drawn by
                // both.
                for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}}) {
                    o.rettangolo = QRectF(p, q);
                    pagina().operazioni.push_back(o);
                }
            }
            // Row and column count from 1, as in Cella(). Once the handler returns false it is not
            // called again for this table, while the drawing goes on.
            if (riferisci && CellaDisegnata)
                riferisci = CellaDisegnata(r + 1, k.colonna + 1, box);
        }
        y_ = top + hRiga;
    }
    // Only now, because the loop reads the cells by reference and writes picture sizes into them.
    blocco.tabella = std::move(t);
    if (!inEvento_)
        flusso_.push_back(std::move(blocco));
    x_ = MarginLeft;
}

} // namespace caldavia
