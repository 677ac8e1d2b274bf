// A Windows metafile of the renderer's calls, in the records of the
// published format: pens, brushes and fonts as objects of its table, lines
// as polylines, text runs, pixels, polygons, ellipses and stretched
// device-independent bitmaps. Coordinates are 16-bit: segments are clipped to
// that range, polygons limited to it.
#include "drawing/wmf/DrawkelDestinazioneWmf.h"

#include "drawing/dxf/DxfScritturaUscita.h"
#include "platform/Colori.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <string>

namespace caldavia {

namespace {

// The range is kept symmetric, so -32768 is not used.
constexpr double Limite = 32767;

// Rounds first, then limits: 40000 becomes 32767.
int16_t A16(double v) { return int16_t(std::clamp(std::lround(v), -32767L, 32767L)); }

// The byte form of a colour reference (0x00BBGGRR, a system colour resolved).
uint32_t RiferimentoColore(int32_t c) { return uint32_t(RisolviColore(c)) & 0xFFFFFFu; }

} // namespace

// The metafile under construction: the records written so far and a mirror of the object table
// that a player will build while reading them. The selection methods reserve a place, write the
// create record, then call selezionaOggetto; that order keeps the mirror and the player in step.
struct DrawkelDestinazioneWmf::Dati {
    QByteArray record;
    // Starts at the 3 words of the closing record, which Metafile appends without going through
    // registra.
    uint32_t recordMassimo = 3;
    // The index is the object's number in the records; true while it is in use.
    std::vector<bool> oggetti;
    // The most places ever held at once, which the header has to announce.
    size_t oggettiMassimi = 0;
    // The numbers of the selected objects; -1 before the first selection, which makes the first
    // request write an object whatever the remembered pen, brush or font says.
    int penna = -1, pennello = -1, carattere = -1;

    // Low byte first, as the format wants on every platform.
    void scrivi16(QByteArray& b, uint16_t v)
    {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    void scrivi32(QByteArray& b, uint32_t v)
    {
        scrivi16(b, uint16_t(v & 0xFFFF));
        scrivi16(b, uint16_t(v >> 16));
    }
    // One record: its size in words, its function, its parameters.
    void registra(uint16_t funzione, const QByteArray& parametri)
    {
        // Sizes count 16-bit words, so an odd byte is padded. Five bytes of parameters become six,
        // and the record has 3 + 3 = 6 words, the first three being its own size and function.
        QByteArray p = parametri;
        if (p.size() % 2)
            p.append('\0');
        const uint32_t parole = uint32_t(3 + p.size() / 2);
        scrivi32(record, parole);
        scrivi16(record, funzione);
        record += p;
        recordMassimo = std::max(recordMassimo, parole);
    }
    void registraParole(uint16_t funzione, std::initializer_list<int> parole)
    {
        QByteArray p;
        for (int v : parole)
            scrivi16(p, uint16_t(int16_t(v)));
        registra(funzione, p);
    }
    // The lowest free place of the object table.
    int nuovoOggetto()
    {
        // A player puts each created object into the lowest free place, so the same search here
        // predicts its number.
        for (size_t i = 0; i < oggetti.size(); ++i)
            if (!oggetti[i]) {
                oggetti[i] = true;
                return int(i);
            }
        oggetti.push_back(true);
        oggettiMassimi = std::max(oggettiMassimi, oggetti.size());
        return int(oggetti.size() - 1);
    }
    // Selects a new object in place of the one held in `attuale`, deleting that one.
    void selezionaOggetto(int& attuale, int nuovo)
    {
        // The new object is selected before the old one is deleted, because an object in use must
        // not be deleted. The old place is therefore still taken when the new number is chosen:
        // with the brush at 0 and the pen at 1, the next pen gets 2, and the one after it 1 again.
        registraParole(0x012D, {nuovo}); // META_SELECTOBJECT
        if (attuale >= 0) {
            registraParole(0x01F0, {attuale}); // META_DELETEOBJECT
            oggetti[size_t(attuale)] = false;
        }
        attuale = nuovo;
    }
    void polilinea(const std::vector<QPoint>& punti)
    {
        if (punti.size() < 2)
            return;
        // Long chains are split into records that share their end point, so the line has no gap.
        // Of 10000 points, the first record takes 0 to 8000 and the second 8000 to 9999.
        for (size_t inizio = 0; inizio + 1 < punti.size(); inizio += 8000) {
            const size_t fine = std::min(punti.size(), inizio + 8001);
            QByteArray p;
            scrivi16(p, uint16_t(fine - inizio));
            for (size_t i = inizio; i < fine; ++i) {
                scrivi16(p, uint16_t(int16_t(punti[i].x())));
                scrivi16(p, uint16_t(int16_t(punti[i].y())));
            }
            registra(0x0325, p); // META_POLYLINE
        }
    }
};

DrawkelDestinazioneWmf::DrawkelDestinazioneWmf(QSize dimensione, double dpi)
    : d_(std::make_unique<Dati>()), dimensione_(dimensione), dpi_(dpi)
{
    d_->registraParole(0x0102, {1, 0}); // META_SETBKMODE, TRANSPARENT
    d_->registraParole(0x0106, {1, 0}); // META_SETPOLYFILLMODE, ALTERNATE
    // A brush and a pen are selected from the start, so that drawing does not depend on the
    // player's defaults.
    SelezionaPennello(std::nullopt);
    SelezionaPenna(DrawkelPenna{});
}

DrawkelDestinazioneWmf::~DrawkelDestinazioneWmf() = default;

QByteArray DrawkelDestinazioneWmf::Metafile() const
{
    // Works on a copy, so the closing record never enters the stream: more can be drawn and
    // Metafile called again.
    QByteArray corpo = d_->record;
    Dati& d = *d_;
    d.scrivi32(corpo, 3);
    d.scrivi16(corpo, 0); // META_EOF
    QByteArray h;
    d.scrivi16(h, 1);      // in memory
    d.scrivi16(h, 9);      // header words
    d.scrivi16(h, 0x0300); // version
    // The whole length in words: the 18 bytes of this header and the records, the closing one
    // included.
    d.scrivi32(h, uint32_t((18 + corpo.size()) / 2));
    d.scrivi16(h, uint16_t(std::max<size_t>(d.oggettiMassimi, 1)));
    d.scrivi32(h, d.recordMassimo);
    d.scrivi16(h, 0);
    return h + corpo;
}

void DrawkelDestinazioneWmf::SelezionaPenna(const DrawkelPenna& penna)
{
    // An unchanged pen writes nothing, which keeps the file small when many calls ask for the same
    // one.
    if (d_->penna >= 0 && penna == penna_)
        return;
    penna_ = penna;
    QByteArray p;
    // Styles outside 0 to 5 become 0, a solid line.
    d_->scrivi16(p, uint16_t(penna.stile >= 0 && penna.stile <= 5 ? penna.stile : 0));
    d_->scrivi16(p, uint16_t(std::max(0, penna.larghezza)));
    // The width is stored as a point, whose y is not used.
    d_->scrivi16(p, 0);
    d_->scrivi32(p, RiferimentoColore(penna.colore));
    const int nuovo = d_->nuovoOggetto();
    d_->registra(0x02FA, p); // META_CREATEPENINDIRECT
    d_->selezionaOggetto(d_->penna, nuovo);
}

void DrawkelDestinazioneWmf::SelezionaPennello(std::optional<int32_t> coloreSolido)
{
    if (d_->pennello >= 0 && coloreSolido == pennello_)
        return;
    pennello_ = coloreSolido;
    QByteArray p;
    // Without a colour the null brush leaves polygons and ellipses unfilled.
    d_->scrivi16(p, coloreSolido ? 0 : 1); // BS_SOLID, BS_NULL
    d_->scrivi32(p, coloreSolido ? RiferimentoColore(*coloreSolido) : 0);
    d_->scrivi16(p, 0);
    const int nuovo = d_->nuovoOggetto();
    d_->registra(0x02FC, p); // META_CREATEBRUSHINDIRECT
    d_->selezionaOggetto(d_->pennello, nuovo);
}

void DrawkelDestinazioneWmf::SelezionaCarattere(const DrawkelRichiestaCarattere& r)
{
    if (d_->carattere >= 0 && r == carattere_)
        return;
    carattere_ = r;
    QByteArray p;
    // A negative height asks for the height of the characters, not of the cell with its internal
    // leading.
    d_->scrivi16(p, uint16_t(int16_t(-r.altezza)));
    d_->scrivi16(p, uint16_t(int16_t(r.larghezza)));
    // The angle goes in twice, for the line of text and for its characters, so both turn together.
    d_->scrivi16(p, uint16_t(int16_t(r.inclinazione)));
    d_->scrivi16(p, uint16_t(int16_t(r.inclinazione)));
    d_->scrivi16(p, uint16_t(r.peso));
    p.append(char(r.corsivo ? 1 : 0));
    p.append(char(r.sottolineato ? 1 : 0));
    p.append('\0');  // strike-out
    p.append('\1');  // default character set
    p.append('\7');  // outline fonts
    p.append('\20'); // clipping turns with the text
    p.append('\0');  // quality
    p.append('\0');  // pitch and family
    std::string face;
    // The face name fills a field of exactly 32 bytes: at most 31 characters, then zeros, the last
    // byte being kept as the terminator.
    dxfscrittura::AccodaTesto(face, r.face.left(31), dxfscrittura::Codifica::Windows1252);
    face.resize(32, '\0');
    face[31] = '\0';
    p.append(face.data(), 32);
    const int nuovo = d_->nuovoOggetto();
    d_->registra(0x02FB, p); // META_CREATEFONTINDIRECT
    d_->selezionaOggetto(d_->carattere, nuovo);
}

void DrawkelDestinazioneWmf::ColoreTesto(int32_t colore)
{
    coloreTesto_ = colore;
    QByteArray p;
    d_->scrivi32(p, RiferimentoColore(colore));
    d_->registra(0x0209, p); // META_SETTEXTCOLOR
}

void DrawkelDestinazioneWmf::Allineamento(int flags)
{
    // Remembered as well as written, because TestoInRiquadro places its lines by it.
    allineamento_ = flags;
    d_->registraParole(0x012E, {flags, 0}); // META_SETTEXTALIGN
}

void DrawkelDestinazioneWmf::ModoDisegno(int rop)
{
    // An unknown mode falls back to 13, which simply draws with the pen's colour.
    if (rop < 1 || rop > 16)
        rop = 13;
    if (rop == rop_)
        return;
    rop_ = rop;
    d_->registraParole(0x0104, {rop, 0}); // META_SETROP2
}

void DrawkelDestinazioneWmf::Ritaglio(const std::optional<QRect>& rettangolo)
{
    // Only a limit can be added to a metafile's clip region.
    if (rettangolo) {
        // Parameters are stored last first: bottom, right, top, left. QRect's bottom() and right()
        // are the last pixels inside, hence the + 1: top 0 and height 10 give 9, written as 10.
        const QRect r = rettangolo->normalized();
        d_->registraParole(0x0416, {A16(r.bottom() + 1), A16(r.right() + 1), A16(r.top()), A16(r.left())});
    }
}

void DrawkelDestinazioneWmf::Segmenti(const QLine* segmenti, size_t n)
{
    // Segments that continue one another are gathered into one polyline: (0,0)-(10,0) and
    // (10,0)-(10,5) make a single record of three points.
    std::vector<QPoint> catena;
    for (size_t i = 0; i < n; ++i) {
        double x1 = segmenti[i].x1(), y1 = segmenti[i].y1(), x2 = segmenti[i].x2(), y2 = segmenti[i].y2();
        // A segment without length is skipped and does not break the chain.
        if (x1 == x2 && y1 == y2)
            continue;
        // Clipped to the 16-bit square (Liang-Barsky).
        double t0 = 0, t1 = 1;
        const double dx = x2 - x1, dy = y2 - y1;
        const double p[4] = {-dx, dx, -dy, dy};
        // Distances from the start to the left, right, top and bottom limits; a negative one means
        // that the start lies beyond that limit. From (0,0) to (65534,0) the right limit gives t =
        // 32767 / 65534 = 0.5, so the line ends at x 32767.
        const double q[4] = {x1 + Limite, Limite - x1, y1 + Limite, Limite - y1};
        bool fuori = false;
        for (int k = 0; k < 4 && !fuori; ++k) {
            // Parallel to this limit: the segment is wholly inside it or wholly outside.
            if (p[k] == 0) {
                fuori = q[k] < 0;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            fuori = t0 > t1;
        }
        if (fuori)
            continue;
        const QPoint a(A16(x1 + t0 * dx), A16(y1 + t0 * dy)), b(A16(x1 + t1 * dx), A16(y1 + t1 * dy));
        // Compared after clipping and rounding, so the chain joins exactly the points that are
        // written.
        if (!catena.empty() && catena.back() == a) {
            catena.push_back(b);
            continue;
        }
        // For the first segment the chain is still empty, and polilinea writes nothing for fewer
        // than two points.
        d_->polilinea(catena);
        catena = {a, b};
    }
    d_->polilinea(catena);
}

void DrawkelDestinazioneWmf::Poligono(const QPoint* punti, size_t n)
{
    if (n == 0)
        return;
    QByteArray p;
    // One record takes at most 8000 corners, and the count written matches those that follow.
    const size_t quanti = std::min<size_t>(n, 8000);
    d_->scrivi16(p, uint16_t(quanti));
    for (size_t i = 0; i < quanti; ++i) {
        // Each corner is limited on its own, not clipped: (40000, 5) becomes (32767, 5).
        d_->scrivi16(p, uint16_t(A16(punti[i].x())));
        d_->scrivi16(p, uint16_t(A16(punti[i].y())));
    }
    d_->registra(0x0324, p); // META_POLYGON
}

void DrawkelDestinazioneWmf::Ellisse(const QRect& r)
{
    d_->registraParole(0x0418, {A16(r.bottom() + 1), A16(r.right() + 1), A16(r.top()), A16(r.left())});
}

void DrawkelDestinazioneWmf::Punto(int x, int y, int32_t colore)
{
    // Left out rather than limited, which would move the dot to the edge of the range.
    if (std::abs(x) > Limite || std::abs(y) > Limite)
        return;
    QByteArray p;
    d_->scrivi32(p, RiferimentoColore(colore));
    d_->scrivi16(p, uint16_t(int16_t(y)));
    d_->scrivi16(p, uint16_t(int16_t(x)));
    d_->registra(0x041F, p); // META_SETPIXEL
}

void DrawkelDestinazioneWmf::Testo(int x, int y, const QString& testo)
{
    if (testo.isEmpty() || std::abs(x) > Limite || std::abs(y) > Limite)
        return;
    std::string byte;
    dxfscrittura::AccodaTesto(byte, testo.left(4000), dxfscrittura::Codifica::Windows1252);
    QByteArray p;
    // The count is that of the encoded bytes without the padding. For three bytes, one zero
    // follows them, so that y and x begin on a word.
    d_->scrivi16(p, uint16_t(byte.size()));
    p.append(byte.data(), qsizetype(byte.size()));
    if (p.size() % 2)
        p.append('\0');
    d_->scrivi16(p, uint16_t(int16_t(y)));
    d_->scrivi16(p, uint16_t(int16_t(x)));
    d_->registra(0x0521, p); // META_TEXTOUT
}

void DrawkelDestinazioneWmf::TestoInRiquadro(const QRect& rettangolo, const QString& testo, double passo)
{
    // The lines are laid out with the font last selected, so SelezionaCarattere has to come first.
    if (testo.isEmpty() || carattere_.altezza < 1)
        return;
    for (const DrawkelRigaTesto& r : RigheInRiquadro(carattere_, rettangolo, testo, allineamento_, passo))
        Testo(int(std::lround(r.x)), int(std::lround(r.y)), r.testo);
}

void DrawkelDestinazioneWmf::Immagine(const QImage& immagine, const QRect& rettangolo)
{
    if (immagine.isNull())
        return;
    const QRect r = rettangolo.normalized();
    // At most a quarter of the 16-bit range a side: a larger picture is scaled down.
    QImage img = immagine.convertToFormat(QImage::Format_RGB888);
    // The proportions are kept: 16384 x 4096 becomes 8192 x 2048. The target rectangle does not
    // change, so the picture covers the same area.
    if (img.width() > 8192 || img.height() > 8192)
        img = img.scaled(std::min(img.width(), 8192), std::min(img.height(), 8192), Qt::KeepAspectRatio);
    const int w = img.width(), h = img.height();
    // Bitmap rows take a multiple of four bytes: 5 pixels need 15 and get 16.
    const int riga = (w * 3 + 3) / 4 * 4;
    QByteArray p;
    d_->scrivi32(p, 0x00CC0020u); // SRCCOPY
    d_->scrivi16(p, 0);           // DIB_RGB_COLORS
    // The source part comes first, height before width and then its origin, followed by the target
    // in the same order.
    d_->scrivi16(p, uint16_t(h));
    d_->scrivi16(p, uint16_t(w));
    d_->scrivi16(p, 0);
    d_->scrivi16(p, 0);
    d_->scrivi16(p, uint16_t(A16(r.height())));
    d_->scrivi16(p, uint16_t(A16(r.width())));
    d_->scrivi16(p, uint16_t(A16(r.top())));
    d_->scrivi16(p, uint16_t(A16(r.left())));
    // BITMAPINFOHEADER, then the rows from the bottom, blue-green-red.
    d_->scrivi32(p, 40);
    d_->scrivi32(p, uint32_t(w));
    // A positive height declares the rows bottom up, which the loop below has to follow.
    d_->scrivi32(p, uint32_t(h));
    d_->scrivi16(p, 1);
    d_->scrivi16(p, 24);
    d_->scrivi32(p, 0);
    d_->scrivi32(p, uint32_t(riga * h));
    d_->scrivi32(p, 0);
    d_->scrivi32(p, 0);
    d_->scrivi32(p, 0);
    d_->scrivi32(p, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uchar* s = img.constScanLine(y);
        // Filled with zeros, which leaves the padding at the row's end defined.
        QByteArray b(riga, '\0');
        for (int x = 0; x < w; ++x) {
            // Red and blue change places, since the source holds red first.
            b[3 * x] = char(s[3 * x + 2]);
            b[3 * x + 1] = char(s[3 * x + 1]);
            b[3 * x + 2] = char(s[3 * x]);
        }
        p += b;
    }
    d_->registra(0x0F43, p); // META_STRETCHDIB
}

// Writes no record: the background colour is ignored and what was drawn before stays.
void DrawkelDestinazioneWmf::Pulisci(int32_t) {}

} // namespace caldavia
