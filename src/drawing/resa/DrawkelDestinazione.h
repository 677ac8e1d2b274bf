#pragma once
// The device the renderer draws on, with the calls of the classic graphics
// interface it was written for: a pen (style, width, colour), a brush (none
// or solid), a font made for one text, text colour and alignment, batches of
// segments, polygons, single pixels, text runs and word-wrapped text boxes,
// stretched pictures, a clip rectangle and the sixteen raster operations.
// Coordinates are device units (whole numbers), y downward.
//
// Three devices: QPainter on any paint device (a backing image, a page of a
// printer or PDF, the preview sheet), a recorder of the calls for the tests
// and, in drawing/wmf, a Windows metafile made of our own records.
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QPen>

class QPainter;
class QFont;

namespace caldavia {

// A pen: style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; width in
// device units (0 the thinnest); colour 0x00BBGGRR. A wide pen ends and turns
// round, or, drawing a band (a polyline's width), ends square at its ends and
// mitres its corners.
struct DrawkelPenna {
    int32_t stile = 0;
    int32_t larghezza = 0;
    int32_t colore = 0;
    bool fascia = false;
    bool operator==(const DrawkelPenna&) const = default;
};

// The font asked for one text: the face, the height of the characters (n,
// without internal leading), their average width (w), the angle of the
// baseline in tenths of a degree counter-clockwise, the weight (400, 700),
// italic and underline.
struct DrawkelRichiestaCarattere {
    QString face;
    int32_t altezza = 0;
    int32_t larghezza = 0;
    int32_t inclinazione = 0;
    int32_t peso = 400;
    bool corsivo = false;
    bool sottolineato = false;
    bool operator==(const DrawkelRichiestaCarattere&) const = default;
};

// The text alignment flags: horizontal left 0, right 2, centre 6; vertical
// top 0, bottom 8, baseline 24.
namespace AllineamentoTesto {
constexpr int Sinistra = 0, Destra = 2, Centro = 6, Alto = 0, Basso = 8, Base = 24;
}

// The QFont of a request: pixel size n, the average width w as a stretch of
// the face's own, kept by request.
const QFont& CaratterePerRichiesta(const DrawkelRichiestaCarattere& r);

// One line of a word-wrapped text box: its reference point (the box's first
// corner, then `passo` device units lower each line, turned with the text
// about that corner) and its text.
struct DrawkelRigaTesto {
    double x = 0, y = 0;
    QString testo;
    double larghezza = 0; // its advance in the font
};
// Lines break at carriage returns and before a word that would pass the box
// width (in device units, the text's own direction); each line is aligned
// in the box by the horizontal flag.
std::vector<DrawkelRigaTesto> RigheInRiquadro(const DrawkelRichiestaCarattere& carattere, const QRect& riquadro,
                                              const QString& testo, int allineamento, double passo);

class DrawkelDestinazione {
public:
    virtual ~DrawkelDestinazione() = default;

    // The device's size in its units, and its pixels per inch.
    virtual QSize Dimensione() const = 0;
    virtual double PixelPerPolliceX() const { return 96; }
    virtual double PixelPerPolliceY() const { return 96; }
    // A printer page (the frame leaves its draw mode alone).
    virtual bool EStampante() const { return false; }
    // A metafile being recorded (texts and pictures go there).
    virtual bool EMetafile() const { return false; }
    // The shortest chord of a curve worth sending (device units): a device
    // that draws pixels takes curves made of fewer, longer chords.
    virtual double CordaMinima() const { return 0; }

    // The state the next calls draw with.
    virtual void SelezionaPenna(const DrawkelPenna& penna) = 0;
    virtual DrawkelPenna Penna() const = 0;
    // None: the inside is left as it is.
    virtual void SelezionaPennello(std::optional<int32_t> coloreSolido) = 0;
    virtual std::optional<int32_t> Pennello() const = 0;
    virtual void SelezionaCarattere(const DrawkelRichiestaCarattere& richiesta) = 0;
    virtual void ColoreTesto(int32_t colore) = 0;
    virtual int32_t ColoreDelTesto() const = 0;
    virtual void Allineamento(int flags) = 0;
    // Raster operation 1..16 of pen and pixel (13 copies the pen).
    virtual void ModoDisegno(int rop) = 0;
    virtual int ModoDelDisegno() const = 0;
    // The drawing is limited to the rectangle (none: the whole device).
    virtual void Ritaglio(const std::optional<QRect>& rettangolo) = 0;

    // Segments, each from its first to its second point.
    virtual void Segmenti(const QLine* segmenti, size_t n) = 0;
    void Segmento(int x1, int y1, int x2, int y2)
    {
        const QLine l(x1, y1, x2, y2);
        Segmenti(&l, 1);
    }
    // A closed polygon: filled with the brush (odd-even), outlined with the pen.
    virtual void Poligono(const QPoint* punti, size_t n) = 0;
    // An ellipse in the rectangle, outlined with the pen, filled with the brush.
    virtual void Ellisse(const QRect& rettangolo) = 0;
    // One pixel of the colour.
    virtual void Punto(int x, int y, int32_t colore) = 0;
    // A text run at the point, in the font, text colour and alignment.
    virtual void Testo(int x, int y, const QString& testo) = 0;
    // A text word-wrapped in the rectangle (left, top at its first corner),
    // its lines `passo` device units apart.
    virtual void TestoInRiquadro(const QRect& rettangolo, const QString& testo, double passo) = 0;
    // A picture stretched over the rectangle.
    virtual void Immagine(const QImage& immagine, const QRect& rettangolo) = 0;
    // The whole device in one colour.
    virtual void Pulisci(int32_t colore) = 0;
    // How far a text run in that font reaches along its baseline (device units).
    virtual double AvanzamentoTesto(const DrawkelRichiestaCarattere& carattere, const QString& testo) const;
};

// QPainter on a paint device. On an image (RGB32) the sixteen raster
// operations apply and nothing is antialiased; on another device (a page)
// operation 13 is the only one. Segments are clipped to the device (with a
// margin), the empty ones dropped and the connected ones drawn as one line;
// those of one pen are drawn together, before the next call of another kind.
// On an image a solid pen of one or two pixels drawing with the copy
// operation sets the pixels itself (a line's last pixel left out, as a line
// to a point leaves it); a pen two pixels wide draws each segment twice, a
// pixel apart across it.
class DrawkelDestinazionePainter : public DrawkelDestinazione {
public:
    DrawkelDestinazionePainter(QPainter& painter, QSize dimensione, double dpiX = 96, double dpiY = 96,
                               bool stampante = false);
    ~DrawkelDestinazionePainter() override;

    QSize Dimensione() const override { return dimensione_; }
    double PixelPerPolliceX() const override { return dpiX_; }
    double PixelPerPolliceY() const override { return dpiY_; }
    bool EStampante() const override { return stampante_; }
    double CordaMinima() const override { return immagine_ ? 0.3 : 0; }

    void SelezionaPenna(const DrawkelPenna& penna) override;
    DrawkelPenna Penna() const override { return penna_; }
    void SelezionaPennello(std::optional<int32_t> coloreSolido) override;
    std::optional<int32_t> Pennello() const override { return pennello_; }
    void SelezionaCarattere(const DrawkelRichiestaCarattere& richiesta) override;
    void ColoreTesto(int32_t colore) override { coloreTesto_ = colore; }
    // Draws the segments held back.
    void Scarica();
    int32_t ColoreDelTesto() const override { return coloreTesto_; }
    void Allineamento(int flags) override { allineamento_ = flags; }
    void ModoDisegno(int rop) override;
    int ModoDelDisegno() const override { return rop_; }
    void Ritaglio(const std::optional<QRect>& rettangolo) override;

    void Segmenti(const QLine* segmenti, size_t n) override;
    void Poligono(const QPoint* punti, size_t n) override;
    void Ellisse(const QRect& rettangolo) override;
    void Punto(int x, int y, int32_t colore) override;
    void Testo(int x, int y, const QString& testo) override;
    void TestoInRiquadro(const QRect& rettangolo, const QString& testo, double passo) override;
    void Immagine(const QImage& immagine, const QRect& rettangolo) override;
    void Pulisci(int32_t colore) override;

private:
    void applicaPenna(bool sottile = false);
    // The segments that the image takes directly: a solid pen of at most two
    // pixels, the copy operation, no clip.
    bool diretta() const;
    void lineaDiretta(int x0, int y0, int x1, int y1, uint32_t colore);
    bool nulla() const { return rop_ == 11; }
    void testoA(double x, double y, const QString& testo);

    QPainter& p_;
    QSize dimensione_;
    double dpiX_, dpiY_;
    bool stampante_;
    bool immagine_;
    DrawkelPenna penna_;
    bool pennaValida_ = false;
    std::optional<int32_t> pennello_;
    DrawkelRichiestaCarattere carattere_;
    int32_t coloreTesto_ = 0;
    int allineamento_ = 0;
    int rop_ = 13;
    // The segments held back: lone ones, and chains (points, and where each starts).
    std::vector<QLine> linee_;
    std::vector<QPoint> punti_;
    std::vector<uint32_t> catene_;
    QImage* img_ = nullptr;
    bool ritaglio_ = false;
    bool pennaDaApplicare_ = true;
    void pennaQt();
    uint32_t coloreDiretto_ = 0;
    std::unordered_map<uint64_t, QPen> penne_;
};

// The calls, recorded with the state they were made in (for the tests).
class DrawkelRegistro : public DrawkelDestinazione {
public:
    enum class Tipo { Penna, Segmento, Poligono, Ellisse, Punto, Testo, Riquadro, Immagine, Carattere, Pulisci };
    struct Chiamata {
        Tipo tipo;
        DrawkelPenna penna;
        std::optional<int32_t> pennello;
        int rop = 13;
        int allineamento = 0;
        int32_t coloreTesto = 0;
        DrawkelRichiestaCarattere carattere;
        std::vector<QPoint> punti; // a segment's two ends, a polygon's corners, a pixel
        QRect rettangolo;
        QString testo;
        int32_t colore = 0;
        double passo = 0; // a text box's line pitch
    };
    explicit DrawkelRegistro(QSize dimensione = QSize(1000, 1000)) : dimensione_(dimensione) {}

    std::vector<Chiamata> chiamate;
    // The calls of one kind.
    std::vector<const Chiamata*> Di(Tipo tipo) const;
    // How many pens were selected, and how many of them are back (a pen
    // selected and then replaced by the one before it).
    int penneSelezionate = 0;
    bool stampante = false;
    bool metafile = false;

    QSize Dimensione() const override { return dimensione_; }
    bool EStampante() const override { return stampante; }
    bool EMetafile() const override { return metafile; }
    void SelezionaPenna(const DrawkelPenna& penna) override;
    DrawkelPenna Penna() const override { return penna_; }
    void SelezionaPennello(std::optional<int32_t> coloreSolido) override { pennello_ = coloreSolido; }
    std::optional<int32_t> Pennello() const override { return pennello_; }
    void SelezionaCarattere(const DrawkelRichiestaCarattere& richiesta) override;
    void ColoreTesto(int32_t colore) override { coloreTesto_ = colore; }
    int32_t ColoreDelTesto() const override { return coloreTesto_; }
    void Allineamento(int flags) override { allineamento_ = flags; }
    void ModoDisegno(int rop) override { rop_ = rop; }
    int ModoDelDisegno() const override { return rop_; }
    void Ritaglio(const std::optional<QRect>& rettangolo) override { ritaglio = rettangolo; }
    std::optional<QRect> ritaglio;

    void Segmenti(const QLine* segmenti, size_t n) override;
    void Poligono(const QPoint* punti, size_t n) override;
    void Ellisse(const QRect& rettangolo) override;
    void Punto(int x, int y, int32_t colore) override;
    void Testo(int x, int y, const QString& testo) override;
    void TestoInRiquadro(const QRect& rettangolo, const QString& testo, double passo) override;
    void Immagine(const QImage& immagine, const QRect& rettangolo) override;
    void Pulisci(int32_t colore) override;

private:
    Chiamata nuova(Tipo tipo) const;
    QSize dimensione_;
    DrawkelPenna penna_;
    std::optional<int32_t> pennello_;
    DrawkelRichiestaCarattere carattere_;
    int32_t coloreTesto_ = 0;
    int allineamento_ = 0;
    int rop_ = 13;
};

} // namespace caldavia
