#pragma once
// The report document: pages of text, tables and pictures laid out in twips
// (1/1440 inch) as the printouts build them, paragraph by paragraph and
// table by table, with a three-part header and footer on every page.
//
// Building lays out at once: every paragraph, table row and picture goes
// onto the current page at the cursor, and a page that fills up is finished
// (footer event, footer, page-finished event) and a new one begun (new-page
// event, which may place a block before the interrupted content goes on).
// Text is measured with QTextLayout at 1440 dots per inch with design
// metrics and no hinting, so that the layout does not depend on a screen.
//
// The result is a list of pages of drawing operations, replayed by one
// function on any QPainter (PDF writer, printer, preview), and a logical
// stream of paragraphs, tables and pictures that the RTF and HTML writers
// read.
#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QPicture>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPainter;

namespace caldavia {

// Giustificato fills every line of a paragraph but its last to the width.
enum class AllineamentoReport { Sinistra, Centro, Destra, Giustificato };

// The character settings of a piece of text.
struct CarattereReport {
    QString nome = QStringLiteral("Arial");
    double punti = 10;
    bool grassetto = false;
    // The second emphasis of a face besides bold, printed in italics.
    bool enfasi = false;
    bool operator==(const CarattereReport&) const = default;
};

// One cell of a table.
struct CellaReport {
    QString testo;
    QImage immagine;
    bool grassetto = false;
    AllineamentoReport allineamento = AllineamentoReport::Sinistra;
    QColor sfondo;           // invalid: none
    QColor colore = Qt::black;
    double punti = 0;        // 0: the table's size
    QString nomeCarattere;   // "": the table's font
    int span = 1;            // columns covered from this one
    QSizeF dimensioneImmagine; // set by the layout: the picture's size on the page (twips)
};

// The rules of a table, by the codes the printouts use.
inline constexpr int BordoNessuno = 0;
inline constexpr int BordoCornice = 4;
inline constexpr int BordoTutti = 7;

// A table as it is built cell by cell or in one piece.
struct TabellaReport {
    std::vector<int> larghezze;                    // twips per column
    std::vector<std::vector<CellaReport>> righe;   // [row][column]
    std::vector<int> altezzeMinime;                // twips per row, 0 = by the text
    CarattereReport carattere;                     // the document's font when the table began
    int interlinea = 100;
    // The rules: BordoNessuno, BordoCornice (the frame around the table) or
    // BordoTutti (the frame and every rule between cells).
    int bordo = 0;
    int Colonne() const { return int(larghezze.size()); }
    int Righe() const { return int(righe.size()); }
};

// The font of a cell: the table's, with the cell's weight, size and name.
CarattereReport CarattereCella(const TabellaReport& tabella, const CellaReport& cella);

// A vector drawing: painting recorded in its own units over an area, drawn
// on the page at the resolution of the device that shows it.
struct DisegnoReport {
    std::shared_ptr<const QPicture> registrazione;
    QRectF area;
    bool Valido() const { return registrazione && area.width() > 0 && area.height() > 0; }
};
// A drawing recorded by disegna on a painter whose units are those of the
// area (twips, for a drawing laid out in twips).
DisegnoReport RegistraDisegno(const QRectF& area, const std::function<void(QPainter&)>& disegna);

// A picture of the document: its pixels, or what draws them when a file
// takes the picture (a picture the document would otherwise hold for every
// place it stands in until the files are written). Copies share what they
// hold and have one cacheKey, the key by which the files hold a picture that
// stands in many places once.
class ImmagineReport {
public:
    // Draws the picture on the canvas given (which it may replace), false
    // when it cannot.
    using Disegno = std::function<bool(QImage& tela)>;
    ImmagineReport() = default;
    ImmagineReport(const QImage& immagine); // NOLINT: every picture is a picture of the document
    // A picture of the size and resolution given, drawn by disegna on the
    // canvas tela each time its pixels are asked for; the canvas, shared by
    // the pictures drawn so, is reused while no copy of its pixels is held.
    static ImmagineReport DaDisegnare(const QSize& dimensione, int dpmX, int dpmY,
                                      std::shared_ptr<QImage> tela, Disegno disegna);
    bool DaDisegnare() const { return d_ && d_->disegna; }
    bool isNull() const { return !d_; }
    QSize size() const { return d_ ? d_->dimensione : QSize(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    int dotsPerMeterX() const { return d_ ? d_->dpmX : 0; }
    int dotsPerMeterY() const { return d_ ? d_->dpmY : 0; }
    qint64 cacheKey() const { return d_ ? d_->chiave : 0; }
    // The pixels: those held, or drawn anew at every call.
    QImage Immagine() const;
    // The pixels held, or drawn anew on the canvas given in place of the
    // shared one (so that a picture can be drawn on a thread of its own:
    // its drawing reads only what it holds).
    QImage DisegnataSu(QImage& tela) const;
    // The picture as a PNG file.
    QByteArray Png() const;

private:
    struct Dati {
        QImage immagine;
        Disegno disegna;
        std::shared_ptr<QImage> tela;
        QSize dimensione;
        int dpmX = 0, dpmY = 0;
        qint64 chiave = 0;
    };
    std::shared_ptr<const Dati> d_;
};

// A drawing operation of a page, in twips from the page's top-left corner.
struct OperazioneReport {
    enum class Tipo { Testo, Rettangolo, Immagine, Linea, Disegno } tipo = Tipo::Testo;
    QRectF rettangolo;   // Rettangolo, Immagine, Disegno; Linea from topLeft to bottomRight
    QPointF origine;     // Testo: the baseline's start
    QString testo;
    CarattereReport carattere;
    QColor colore = Qt::black;
    ImmagineReport immagine;
    DisegnoReport disegno;
    // Testo: the glyphs the layout shaped it into, the baseline's start at
    // (0, 0), shared by the places that show the same laid-out text; none
    // for a text placed without a layout.
    std::shared_ptr<const QList<QGlyphRun>> glifi;
};

struct PaginaReport {
    std::vector<OperazioneReport> operazioni;
    // How many of the operations are the page's content, before its header
    // and footer (all of them while the page is open).
    size_t contenuto = size_t(-1);
    // The HTML file shows the page as one picture of its content: a page
    // whose texts and drawings stand where its builder placed them, which a
    // flow of paragraphs and tables cannot keep.
    bool comeFigura = false;
};

// The logical stream for the RTF and HTML files.
struct SpezzoneReport {
    QString testo;
    CarattereReport carattere;
};
struct BloccoReport {
    enum class Tipo { Paragrafo, Tabella, NuovaPagina, Figura } tipo = Tipo::Paragrafo;
    std::vector<SpezzoneReport> spezzoni;  // Paragrafo
    AllineamentoReport allineamento = AllineamentoReport::Sinistra;
    TabellaReport tabella;                 // Tabella, with the pictures of its cells
    OperazioneReport figura;               // Figura: the picture or drawing as it is on its page
    std::vector<int> paginaRiga;           // Tabella: the page (from 0) of each row
    int pagina = 0;                        // the page (from 0) where the block begins
};

// Paper sizes by platform code (9 = A4, 1 = Letter, 8 = A3, 11 = A5, 5 =
// Legal), in twips, portrait; another code gives A4.
QSize DimensioniCarta(int codice);

class DocumentoReport {
public:
    DocumentoReport();

    // ---- Page set-up (kept across documents) ----------------------------------------------------
    int CodiceCarta = 9;
    int Orientamento = 0;   // 0 portrait, 1 landscape
    int MarginLeft = 851, MarginRight = 851, MarginTop = 851, MarginBottom = 851;
    // A paper that has no code (twips, portrait): it holds, whatever
    // CodiceCarta says, until a paper with a code is chosen. Empty: none.
    QSize CartaSenzaCodice;
    int PageWidth() const;
    int PageHeight() const;

    // ---- Document ---------------------------------------------------------------------------------
    // Clears the document (pages, stream, cursor); the set-up stays.
    void Cancella();
    QString NomeDocumento;
    QString TitoloDocumento;
    // Header and footer: "left|centre|right"; their own font.
    QString Intestazione;
    QString PiePagina;
    CarattereReport CarattereIntestazione{QStringLiteral("Arial"), 8, false};
    // Starts the first page.
    void IniziaDoc();
    // Finishes the last page.
    void FineDoc();
    bool InCorso() const { return inCorso_; }
    const std::vector<PaginaReport>& Pagine() const { return pagine_; }
    int NumeroPagine() const { return int(pagine_.size()); }
    const std::deque<BloccoReport>& Flusso() const { return flusso_; }

    // ---- Events (synchronous, inside the calls that end or begin a page) -----------------
    std::function<void()> PrimaDelPiePagina;
    std::function<void()> PaginaFinita;
    std::function<void()> NuovaPaginaIniziata;
    // Row from 1, column from 1, the cell's rectangle in twips on its page;
    // returns whether to go on reporting the table's cells.
    std::function<bool(int riga, int colonna, const QRect& cella)> CellaDisegnata;

    // ---- Text -----------------------------------------------------------------------------------
    CarattereReport Carattere;
    AllineamentoReport Allineamento = AllineamentoReport::Sinistra;
    int Interlinea = 100;          // per cent
    int DistanzaTabulazioni = 1440;
    // Paragraph indents from the left and right margins, twips.
    int RientroSinistro = 0;
    int RientroDestro = 0;
    // The rules of the tables laid out in one piece (BordoNessuno ...).
    int BordoTabella = BordoNessuno;
    // Text followed by a line end ("" gives an empty line).
    void Paragrafo(const QString& testo);
    // Text without a line end: the next text goes on the same line.
    void Testo(const QString& testo);
    void NuovaPagina();
    // The current page goes into the HTML file as one picture of itself.
    void PaginaComeFigura();
    // The cursor, twips from the page's top-left corner.
    int CurrentX() const;
    int CurrentY() const;
    void ImpostaCurrentY(int y);
    // The next paragraph's first line starts here (back at the left margin,
    // with the indent, after it).
    void ImpostaCurrentX(int x);
    // The size of a text (one line) in the current font, twips.
    double LarghezzaTesto(const QString& testo) const;
    double AltezzaTesto(const QString& testo) const;

    // ---- Pictures ---------------------------------------------------------------------------------
    // Draws the picture stretched over the rectangle (twips) on the current page.
    void DisegnaImmagine(const ImmagineReport& immagine, const QRect& rettangolo);
    // Draws the vector drawing, its area mapped onto the rectangle (twips).
    void DisegnaVettoriale(const DisegnoReport& disegno, const QRect& rettangolo);

    // ---- Tables -----------------------------------------------------------------------------------
    // Cell by cell: start, set rows, columns and cells, end (lays it out).
    void IniziaTabella();
    bool TabellaAperta() const { return tabellaAperta_; }
    TabellaReport& Tabella() { return tabella_; }
    void ImpostaColonne(int n);   // widths of new columns: 1440
    void ImpostaRighe(int n);
    CellaReport& Cella(int riga, int colonna); // from 1, grown as needed
    // Applies a setting to every cell of the range (from 1, inclusive),
    // clipped to the cells that exist.
    void ImpostaCelle(int riga1, int colonna1, int riga2, int colonna2,
                      const std::function<void(CellaReport&)>& impostazione);
    void ImpostaAltezzaRiga(int riga, int twips);
    void FineTabella();
    // In one piece: the format gives one width per column ("^1500|<3000|>900":
    // ^ centred, > right, < or nothing left), cells are separated by "|", rows
    // ended by "¶"; a CR LF inside a cell breaks its line. The heading is one
    // row (bold, centred); the colours fill heading and body when valid. With
    // a table open the rows go into it; otherwise the table is laid out now.
    void AggiungiTabella(const QString& formato, const QString& intestazione, const QString& corpo,
                         const QColor& sfondoIntestazione = QColor(), const QColor& sfondoCorpo = QColor());
    // The same without a heading, the body given as rows of cells: a cell
    // keeps its text whole, whatever it holds ("|" and "¶" included; a CR LF
    // still breaks its line).
    void AggiungiTabellaCelle(const QString& formato, const std::vector<QStringList>& corpo,
                              const QColor& sfondoCorpo = QColor());

private:
    struct Riga;
    void assicuraPagina();
    void concludiPagina();
    void iniziaPagina();
    void salto();
    void svuotaTesto();
    void impaginaParagrafo(const std::vector<SpezzoneReport>& spezzoni, AllineamentoReport allineamento);
    void impaginaTabella(TabellaReport tabella);
    void linea(const QPointF& a, const QPointF& b);
    void aggiungiTabella(const QString& formato, const QStringList* intestazione,
                         const std::vector<QStringList>& corpo, const QColor& sfondoIntestazione,
                         const QColor& sfondoCorpo);
    void aggiungiFigura(OperazioneReport figura);
    void disegnaTestata(const QString& tre, int yCentro);
    PaginaReport& pagina() { return pagine_.back(); }
    int fondo() const;
    int larghezzaUtile() const;

    // The cell texts laid out so far in this document, by text, font and
    // width: a table repeats many of them (units, zeros, headings).
    struct TestiImpaginati;
    std::shared_ptr<TestiImpaginati> testi_;
    std::vector<PaginaReport> pagine_;
    // A deque: a block, which holds a table, is not moved as the stream
    // grows.
    std::deque<BloccoReport> flusso_;
    std::vector<SpezzoneReport> inSospeso_;
    TabellaReport tabella_;
    bool tabellaAperta_ = false;
    bool inCorso_ = false;
    bool inEvento_ = false;
    int y_ = 0;
    int x_ = 0;
};

// Arial and Times New Roman as the metric-compatible Liberation fonts
// (once per run; the report document does it when it is made).
void SostituisciCaratteriReport();

// The font of a piece of text, sized in twips (a pixel is a twip).
QFont FontReport(const CarattereReport& carattere);

// Draws page n (from 0) on the painter, whose units must be twips from the
// page's top-left corner.
void DisegnaPaginaReport(QPainter& superficie, const PaginaReport& pagina);
// Replays every page on a painter of a device of the given resolution
// (dots per inch); nuovaPagina starts the device's next page and returns
// false when it cannot.
// Only pages prima to ultima (from 1; ultima 0: to the last) when given.
bool RiproduciReport(const DocumentoReport& documento, QPainter& superficie, double dpi,
                     const std::function<bool()>& nuovaPagina, int prima = 1, int ultima = 0);

// The document as a PDF file, written whole or not at all: title, author
// and creating application in the document information and its XMP.
// False when the file could not be written.
bool ScriviPdfReport(const DocumentoReport& documento, const QString& percorso, const QString& titolo,
                     const QString& autore, const QString& creatore);
// The PDF bytes (what ScriviPdfReport writes).
QByteArray PdfReport(const DocumentoReport& documento, const QString& titolo, const QString& autore,
                     const QString& creatore);

// A picture or drawing of a page as a picture of its own: a picture as it
// is, a drawing rendered at the resolution (dots per inch) for the size it
// has on the page.
QImage ImmagineFigura(const OperazioneReport& figura, double dpi);

// The pictures of the logical stream in the order the HTML writer meets
// them (the stream's pictures and those of table cells; for a page shown as
// a picture, that one picture of its content in place of its own): a
// picture as the document holds it, a drawing as ImmagineFigura renders it
// at the resolution.
std::vector<ImmagineReport> ImmaginiFlusso(const DocumentoReport& documento, double dpi);

// The logical stream as RTF text (its pictures in the text as PNG) and as
// HTML pages (one file, a navigation bar per page built from the template
// with four "%s" for the links to the first, previous, next and last page
// and two "%d" for the page and count; picture n of ImmaginiFlusso, from 1,
// is the file that sorgenteImmagine names, none without it).
QByteArray RtfReport(const DocumentoReport& documento);
QByteArray HtmlReport(const DocumentoReport& documento, const QString& barraNavigazione,
                      const std::function<QString(int)>& sorgenteImmagine = {});

// The text in RTF: "\", "{", "}" escaped, characters past ASCII as \uN?.
QString TestoRtf(const QString& testo);
// The text in HTML: "&", "<", ">" as entities.
QString TestoHtml(const QString& testo);

} // namespace caldavia
