// The report document's outputs: the replay of its pages on a painter, the
// PDF file, and the RTF and HTML writers of its logical stream.
#include "platform/DocumentoReport.h"

#include "platform/FileIntero.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace caldavia {

namespace {

// The drawing's area mapped onto the rectangle.
void disegnaVettoriale(QPainter& superficie, const DisegnoReport& disegno, const QRectF& rettangolo)
{
    if (!disegno.Valido() || rettangolo.isEmpty())
        return;
    superficie.save();
    superficie.translate(rettangolo.topLeft());
    superficie.scale(rettangolo.width() / disegno.area.width(), rettangolo.height() / disegno.area.height());
    superficie.translate(-disegno.area.topLeft());
    superficie.setClipRect(disegno.area, Qt::IntersectClip);
    // A recording plays scaled by the device's resolution over its own:
    // undone, so that its units stay the area's.
    const QPicture& registrazione = *disegno.registrazione;
    if (const QPaintDevice* dispositivo = superficie.device();
        dispositivo && dispositivo->logicalDpiX() > 0 && dispositivo->logicalDpiY() > 0)
        superficie.scale(double(registrazione.logicalDpiX()) / dispositivo->logicalDpiX(),
                         double(registrazione.logicalDpiY()) / dispositivo->logicalDpiY());
    superficie.drawPicture(0, 0, registrazione);
    superficie.restore();
}

struct ChiaveGlifi {
    QString testo;
    CarattereReport carattere;
    bool operator==(const ChiaveGlifi&) const = default;
};

size_t qHash(const ChiaveGlifi& k, size_t seme = 0)
{
    return qHashMulti(seme, k.testo, k.carattere.nome, k.carattere.punti, k.carattere.grassetto, k.carattere.enfasi);
}

// The glyphs of a text as the painter's drawText shapes them on the device,
// shaped again only when the text and font have not come lately: a document
// repeats its texts (units, zeros, headings) thousands of times. Qt's PDF
// engine draws a glyph run as it draws the text shaped into the same glyphs
// at the same places.
class GlifiTesti {
public:
    explicit GlifiTesti(QPaintDevice* dispositivo) : dispositivo_(dispositivo) {}

    // The runs with the baseline's start at (0, 0).
    const QList<QGlyphRun>& Di(const QString& testo, const CarattereReport& carattere)
    {
        ChiaveGlifi chiave{testo, carattere};
        if (const auto trovati = glifi_.constFind(chiave); trovati != glifi_.constEnd())
            return *trovati;
        if (glifi_.size() >= Tenuti)
            glifi_.clear();
        QTextLayout layout(testo, FontReport(carattere), dispositivo_);
        layout.beginLayout();
        QTextLine riga = layout.createLine();
        QList<QGlyphRun> corse;
        if (riga.isValid()) {
            riga.setNumColumns(int(testo.size()));
            corse = riga.glyphRuns();
            for (QGlyphRun& corsa : corse) {
                QList<QPointF> posizioni = corsa.positions();
                for (QPointF& p : posizioni)
                    p.ry() -= riga.ascent();
                corsa.setPositions(posizioni);
            }
        }
        layout.endLayout();
        return *glifi_.insert(std::move(chiave), std::move(corse));
    }

private:
    // The runs of so many texts are kept at most, and all let go when more
    // come: the texts a page repeats come back within a page or two, and
    // the runs of every text of a long document take several megabytes.
    static constexpr qsizetype Tenuti = 512;
    QPaintDevice* dispositivo_;
    QHash<ChiaveGlifi, QList<QGlyphRun>> glifi_;
};

// The pictures drawn only when a file takes them that a replay shows, each
// drawn once and let go after its last place on the pages replayed: the PDF
// writer holds a picture that stands in many places once only when it is the
// same QImage at each. A thread of their own draws them in the order the
// replay first meets them, a few ahead of it (each on a canvas of its own,
// let go once the replay is done with it), while the replay writes the pages
// before them.
class ImmaginiRiproduzione {
public:
    ImmaginiRiproduzione(const std::vector<PaginaReport>& pagine, size_t da, size_t a)
    {
        for (size_t i = da; i < a; ++i)
            for (const OperazioneReport& o : pagine[i].operazioni)
                if (o.tipo == OperazioneReport::Tipo::Immagine && o.immagine.DaDisegnare()) {
                    Voce& voce = voci_[o.immagine.cacheKey()];
                    if (voce.posti++ == 0)
                        ordine_.push_back(o.immagine);
                }
        if (!ordine_.empty())
            disegnatore_ = std::thread([this] { disegna(); });
    }
    ~ImmaginiRiproduzione()
    {
        {
            const std::lock_guard blocco(mutex_);
            fine_ = true;
        }
        cambiato_.notify_all();
        if (disegnatore_.joinable())
            disegnatore_.join();
    }
    ImmaginiRiproduzione(const ImmaginiRiproduzione&) = delete;
    ImmaginiRiproduzione& operator=(const ImmaginiRiproduzione&) = delete;

    QImage Di(const ImmagineReport& immagine)
    {
        const auto voce = immagine.DaDisegnare() ? voci_.find(immagine.cacheKey()) : voci_.end();
        if (voce == voci_.end())
            return immagine.Immagine();
        if (!voce->second.data) {
            voce->second.pixel = prossima();
            voce->second.data = true;
        }
        QImage pixel = voce->second.pixel;
        if (--voce->second.posti <= 0)
            voci_.erase(voce);
        return pixel;
    }

private:
    // How many pictures are drawn ahead of the replay at most.
    static constexpr size_t Avanti = 2;

    // The next picture the replay meets for the first time.
    QImage prossima()
    {
        std::unique_lock blocco(mutex_);
        cambiato_.wait(blocco, [this] { return !pronte_.empty(); });
        QImage pixel = std::move(pronte_.front());
        pronte_.pop_front();
        blocco.unlock();
        cambiato_.notify_all();
        return pixel;
    }

    void disegna()
    {
        for (const ImmagineReport& immagine : ordine_) {
            {
                std::unique_lock blocco(mutex_);
                cambiato_.wait(blocco, [this] { return fine_ || pronte_.size() < Avanti; });
                if (fine_)
                    return;
            }
            QImage tela;
            QImage pixel = immagine.DisegnataSu(tela);
            {
                const std::lock_guard blocco(mutex_);
                pronte_.push_back(std::move(pixel));
            }
            cambiato_.notify_all();
        }
    }

    struct Voce {
        int posti = 0; // the places still to be drawn
        bool data = false;
        QImage pixel;
    };
    std::map<qint64, Voce> voci_;
    std::vector<ImmagineReport> ordine_;
    std::mutex mutex_;
    std::condition_variable cambiato_;
    std::deque<QImage> pronte_;
    bool fine_ = false;
    std::thread disegnatore_;
};

// A page on the painter, its texts from their glyph runs when given them.
// The painter's pen and brush change only when an operation needs others
// than the last one set: texts follow each other mostly in one font and
// colour, and a table row's backgrounds come before its texts. On the PDF
// writer (glyph runs) the backgrounds that follow each other are filled with
// one brush that stays set while they do: QPainter::fillRect sets a pen and
// brush of its own and puts the painter's back for every cell, and the
// writer writes each change out.
void disegnaPagina(QPainter& superficie, const PaginaReport& pagina, GlifiTesti* glifi,
                   ImmaginiRiproduzione* immagini)
{
    // The pen of the texts and rules as the operations set it (none yet:
    // the painter's own), and whether backgrounds are being filled (the
    // pen off, a brush of their colour on).
    enum class Penna { Propria, Testo, Linea } penna = Penna::Propria;
    QColor colorePenna;
    bool riempimento = false;
    QColor colorePennello;
    const QPen pennaPropria = superficie.pen();
    const QBrush pennelloProprio = superficie.brush();
    // Back from filling to the painter's brush (which a text does not use:
    // the writer writes it out on every change of pen while it is a colour).
    const auto finisciRiempimento = [&] {
        if (!riempimento)
            return false;
        superficie.setBrush(pennelloProprio);
        riempimento = false;
        return true;
    };
    const auto impostaPenna = [&](Penna tipo, const QColor& colore) {
        if (!finisciRiempimento() && penna == tipo && colorePenna == colore)
            return;
        if (tipo == Penna::Linea)
            superficie.setPen(QPen(colore, 10));
        else if (tipo == Penna::Testo)
            superficie.setPen(colore);
        else
            superficie.setPen(pennaPropria);
        penna = tipo;
        colorePenna = colore;
    };
    const CarattereReport* carattere = nullptr;
    for (const OperazioneReport& o : pagina.operazioni) {
        switch (o.tipo) {
        case OperazioneReport::Tipo::Testo:
            impostaPenna(Penna::Testo, o.colore);
            if (glifi) {
                // The runs carry their font: the painter's is not used.
                for (const QGlyphRun& corsa : o.glifi ? *o.glifi : glifi->Di(o.testo, o.carattere))
                    superficie.drawGlyphRun(o.origine, corsa);
            } else {
                if (!carattere || !(*carattere == o.carattere)) {
                    superficie.setFont(FontReport(o.carattere));
                    carattere = &o.carattere;
                }
                superficie.drawText(o.origine, o.testo);
            }
            break;
        case OperazioneReport::Tipo::Rettangolo:
            if (glifi) {
                if (!riempimento || colorePennello != o.colore) {
                    if (!riempimento)
                        superficie.setPen(Qt::NoPen);
                    superficie.setBrush(o.colore);
                    riempimento = true;
                    colorePennello = o.colore;
                }
                superficie.drawRect(o.rettangolo);
            } else {
                superficie.fillRect(o.rettangolo, o.colore);
            }
            break;
        case OperazioneReport::Tipo::Immagine:
            superficie.drawImage(o.rettangolo, immagini ? immagini->Di(o.immagine) : o.immagine.Immagine());
            break;
        case OperazioneReport::Tipo::Linea:
            impostaPenna(Penna::Linea, o.colore);
            superficie.drawLine(o.rettangolo.topLeft(), o.rettangolo.bottomRight());
            break;
        case OperazioneReport::Tipo::Disegno:
            // A drawing plays with the painter's pen and brush as they were.
            if (riempimento)
                impostaPenna(penna, colorePenna);
            disegnaVettoriale(superficie, o.disegno, o.rettangolo);
            break;
        }
    }
}

// Every page (prima to ultima, from 1; ultima 0: to the last) on a device
// of the resolution.
bool riproduci(const DocumentoReport& documento, QPainter& superficie, double dpi,
               const std::function<bool()>& nuovaPagina, int prima, int ultima, GlifiTesti* glifi)
{
    const auto& pagine = documento.Pagine();
    const size_t da = size_t(std::max(prima, 1) - 1);
    const size_t a = ultima > 0 ? std::min(pagine.size(), size_t(ultima)) : pagine.size();
    ImmaginiRiproduzione immagini(pagine, da, a);
    for (size_t i = da; i < a; ++i) {
        if (i > da && nuovaPagina && !nuovaPagina())
            return false;
        superficie.save();
        superficie.scale(dpi / 1440.0, dpi / 1440.0);
        superficie.setRenderHint(QPainter::Antialiasing);
        disegnaPagina(superficie, pagine[i], glifi, &immagini);
        superficie.restore();
    }
    return true;
}

} // namespace

void DisegnaPaginaReport(QPainter& superficie, const PaginaReport& pagina)
{
    disegnaPagina(superficie, pagina, nullptr, nullptr);
}

QImage ImmagineFigura(const OperazioneReport& figura, double dpi)
{
    if (figura.tipo == OperazioneReport::Tipo::Immagine)
        return figura.immagine.Immagine();
    if (figura.tipo != OperazioneReport::Tipo::Disegno || !figura.disegno.Valido())
        return {};
    const QSizeF pollici = figura.rettangolo.size() / 1440.0;
    const QSize pixel(std::max(1, int(std::lround(pollici.width() * dpi))),
                      std::max(1, int(std::lround(pollici.height() * dpi))));
    // A bound on the picture whatever the resolution asked (about 60 megapixels).
    if (double(pixel.width()) * pixel.height() > 6e7)
        return {};
    QImage immagine(pixel, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    immagine.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    immagine.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QPainter superficie(&immagine);
    superficie.setRenderHint(QPainter::Antialiasing);
    disegnaVettoriale(superficie, figura.disegno, QRectF(QPointF(0, 0), QSizeF(pixel)));
    return immagine;
}

namespace {

OperazioneReport figuraCella(const CellaReport& cella)
{
    OperazioneReport o;
    o.tipo = OperazioneReport::Tipo::Immagine;
    o.immagine = cella.immagine;
    o.rettangolo = QRectF(QPointF(0, 0), cella.dimensioneImmagine);
    return o;
}

// The operations of a page's content, before its header and footer.
std::vector<OperazioneReport> contenutoPagina(const PaginaReport& pagina)
{
    const size_t n = std::min(pagina.contenuto, pagina.operazioni.size());
    return {pagina.operazioni.begin(), pagina.operazioni.begin() + qsizetype(n)};
}

// A page's content as one drawing over the rectangle that holds it (with a
// small margin, within the page).
OperazioneReport figuraPagina(const DocumentoReport& documento, const PaginaReport& pagina)
{
    PaginaReport contenuto;
    contenuto.operazioni = contenutoPagina(pagina);
    QRectF area;
    bool prima = true;
    for (const OperazioneReport& o : contenuto.operazioni) {
        QRectF r = o.rettangolo.normalized();
        if (o.tipo == OperazioneReport::Tipo::Testo) {
            const QFontMetricsF m(FontReport(o.carattere));
            r = QRectF(o.origine.x(), o.origine.y() - m.ascent(), m.horizontalAdvance(o.testo), m.height());
        }
        area = prima ? r : area.united(r);
        prima = false;
    }
    OperazioneReport figura;
    figura.tipo = OperazioneReport::Tipo::Disegno;
    figura.rettangolo = area.adjusted(-60, -60, 60, 60)
                            .intersected(QRectF(0, 0, documento.PageWidth(), documento.PageHeight()));
    figura.disegno = RegistraDisegno(figura.rettangolo, [&](QPainter& p) { DisegnaPaginaReport(p, contenuto); });
    return figura;
}

// The pages that the HTML file shows as pictures: the first block met on
// such a page stands for its picture, the page's other blocks for nothing.
class PagineComeFigure {
public:
    explicit PagineComeFigure(const DocumentoReport& documento) : documento_(documento) {}
    // Whether a block (or table row) on the page is part of its picture;
    // the first time, fai gets the picture.
    bool Assorbe(int pagina, const std::function<void(const OperazioneReport&)>& fai)
    {
        const auto& pagine = documento_.Pagine();
        if (pagina < 0 || pagina >= int(pagine.size()) || !pagine[size_t(pagina)].comeFigura)
            return false;
        if (std::find(date_.begin(), date_.end(), pagina) == date_.end()) {
            date_.push_back(pagina);
            fai(figuraPagina(documento_, pagine[size_t(pagina)]));
        }
        return true;
    }

private:
    const DocumentoReport& documento_;
    std::vector<int> date_;
};

int paginaRiga(const BloccoReport& b, size_t riga) { return riga < b.paginaRiga.size() ? b.paginaRiga[riga] : b.pagina; }

// Every picture of the logical stream, in the HTML writer's order: a
// picture block, or a table's cells row by row; with the size it has on its
// page; a page shown as a picture gives that picture in place of its own.
void perOgniFigura(const DocumentoReport& documento,
                   const std::function<void(const OperazioneReport&, const QSizeF&)>& fai)
{
    PagineComeFigure comeFigure(documento);
    const auto figuraPagina = [&](const OperazioneReport& o) { fai(o, o.rettangolo.size()); };
    for (const BloccoReport& b : documento.Flusso()) {
        if (b.tipo == BloccoReport::Tipo::Figura) {
            if (!comeFigure.Assorbe(b.pagina, figuraPagina))
                fai(b.figura, b.figura.rettangolo.size());
        } else if (b.tipo == BloccoReport::Tipo::Paragrafo) {
            comeFigure.Assorbe(b.pagina, figuraPagina);
        } else if (b.tipo == BloccoReport::Tipo::Tabella) {
            const TabellaReport& tab = b.tabella;
            for (size_t r = 0; r < tab.righe.size(); ++r) {
                if (comeFigure.Assorbe(paginaRiga(b, r), figuraPagina))
                    continue;
                const auto& riga = tab.righe[r];
                for (int c = 0; c < tab.Colonne(); c = std::min(tab.Colonne(), c + std::max(1, riga[size_t(c)].span))) {
                    const CellaReport& cella = riga[size_t(c)];
                    if (!cella.immagine.isNull())
                        fai(figuraCella(cella), cella.dimensioneImmagine);
                }
            }
        }
    }
}

} // namespace

std::vector<ImmagineReport> ImmaginiFlusso(const DocumentoReport& documento, double dpi)
{
    std::vector<ImmagineReport> immagini;
    perOgniFigura(documento, [&](const OperazioneReport& o, const QSizeF&) {
        immagini.push_back(o.tipo == OperazioneReport::Tipo::Immagine ? o.immagine : ImmagineFigura(o, dpi));
    });
    return immagini;
}

bool RiproduciReport(const DocumentoReport& documento, QPainter& superficie, double dpi,
                     const std::function<bool()>& nuovaPagina, int prima, int ultima)
{
    return riproduci(documento, superficie, dpi, nuovaPagina, prima, ultima, nullptr);
}

namespace {

QString testoXml(QString t)
{
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return t;
}

QByteArray xmpReport(const QString& titolo, const QString& autore, const QString& creatore)
{
    const QString x = QStringLiteral(
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
        "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return x.arg(testoXml(titolo), testoXml(autore), testoXml(creatore)).toUtf8();
}

QByteArray stringaPdf(const QString& t)
{
    QByteArray b("<FEFF");
    for (QChar c : t)
        b += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return b + '>';
}

// The incremental update that writes the document information again with
// its author (the writer of this Qt has no author of its own), for a PDF
// file of dimensione bytes whose first bytes are inizio and last bytes fine
// (the whole file, or as much of each end as holds the information object,
// which the writer puts after its header, and the trailer). Empty when the
// file does not show them.
QByteArray aggiornamentoAutore(const QByteArray& inizio, const QByteArray& fine, qint64 dimensioneFile,
                               const QString& autore)
{
    const qsizetype t = fine.lastIndexOf("trailer");
    if (t < 0)
        return {};
    const QByteArray coda = fine.mid(t);
    const auto numero = [&](const char* schema) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromLatin1(schema)).match(QString::fromLatin1(coda));
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    };
    const qint64 info = numero(R"(/Info\s+(\d+)\s+0\s+R)");
    const qint64 radice = numero(R"(/Root\s+(\d+)\s+0\s+R)");
    const qint64 dimensione = numero(R"(/Size\s+(\d+))");
    const qint64 xref = numero(R"(startxref\s+(\d+))");
    if (info < 0 || radice < 0 || dimensione < 0 || xref < 0)
        return {};
    const QByteArray intestazione = QByteArray::number(info) + " 0 obj";
    qsizetype da = -1;
    for (qsizetype i = inizio.indexOf(intestazione); i >= 0; i = inizio.indexOf(intestazione, i + 1))
        if (i == 0 || inizio[i - 1] == '\n' || inizio[i - 1] == '\r') {
            da = i;
            break;
        }
    if (da < 0)
        return {};
    const qsizetype apertura = inizio.indexOf("<<", da);
    const qsizetype a = inizio.indexOf("endobj", da);
    if (apertura < 0 || a < 0 || apertura > a)
        return {};
    QByteArray oggetto = inizio.mid(da, a - da + 6);
    oggetto.insert(apertura - da + 2, "\n/Author " + stringaPdf(autore));
    QByteArray aggiunta;
    if (!fine.endsWith('\n'))
        aggiunta += '\n';
    const qint64 posizione = dimensioneFile + aggiunta.size();
    aggiunta += oggetto + '\n';
    const qint64 nuovoXref = dimensioneFile + aggiunta.size();
    aggiunta += "xref\n" + QByteArray::number(info) + " 1\n" + QByteArray::number(posizione).rightJustified(10, '0')
                + " 00000 n \n";
    aggiunta += "trailer\n<<\n/Size " + QByteArray::number(dimensione) + "\n/Root " + QByteArray::number(radice)
                + " 0 R\n/Info " + QByteArray::number(info) + " 0 R\n/Prev " + QByteArray::number(xref) + "\n>>\n";
    aggiunta += "startxref\n" + QByteArray::number(nuovoXref) + "\n%%EOF\n";
    return aggiunta;
}

// The PDF writer's output on its way to a file: the bytes go on to the
// file's sink a megabyte at a time (the writer writes in small pieces), and
// the device keeps as much of both ends as the author's update reads.
class UscitaPdf : public QIODevice {
public:
    explicit UscitaPdf(const std::function<bool(QByteArrayView)>& scrivi) : scrivi_(scrivi)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        buffer_.reserve(Blocco + Blocco / 4);
        fine_.reserve(2 * Estremo + Blocco / 4);
    }
    bool isSequential() const override { return true; }
    // Sends what is held on; false once the sink refused something. The
    // buffer keeps its memory for the next megabyte.
    bool Svuota()
    {
        if (!buffer_.isEmpty() && ok_)
            ok_ = scrivi_(buffer_);
        buffer_.resize(0);
        return ok_;
    }
    bool Ok() const { return ok_; }
    const QByteArray& Inizio() const { return inizio_; }
    const QByteArray& Fine() const { return fine_; }
    qint64 Scritti() const { return scritti_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dati, qint64 n) override
    {
        if (!ok_)
            return -1;
        buffer_.append(dati, n);
        if (inizio_.size() < Estremo)
            inizio_.append(dati, std::min<qint64>(n, Estremo - inizio_.size()));
        fine_.append(dati, n);
        if (fine_.size() > 2 * Estremo)
            fine_.remove(0, fine_.size() - Estremo);
        scritti_ += n;
        if (buffer_.size() >= Blocco && !Svuota())
            return -1;
        return n;
    }

private:
    static constexpr qsizetype Blocco = qsizetype(1) << 20;
    // Each end kept: the information object follows the header (the
    // writer's first object), the trailer ends the file.
    static constexpr qsizetype Estremo = qsizetype(64) << 10;
    std::function<bool(QByteArrayView)> scrivi_;
    QByteArray buffer_, inizio_, fine_;
    qint64 scritti_ = 0;
    bool ok_ = true;
};

} // namespace

namespace {

// Qt's PDF writer compresses each page through two buffers of its own of
// 16 MB, taken and given back page after page. The C library's allocator
// serves blocks that large from the system and gives them back at once, so
// that every page maps and faults them in again; once it has been given
// back a larger block, it keeps blocks up to that size (and twice as much
// free memory) for reuse, as it would after any large block. A block of
// 24 MB taken and given back before the first document makes it keep the
// writer's buffers from page to page.
void TieniBufferPagine()
{
#if defined(__GLIBC__)
    static const bool fatto = [] {
        // volatile: the block is really taken, not left out by the compiler.
        void* volatile blocco = std::malloc(size_t(24) << 20);
        std::free(blocco);
        return true;
    }();
    (void)fatto;
#endif
}

} // namespace

namespace {

// The document through Qt's PDF writer onto the device.
bool scriviPdf(const DocumentoReport& documento, QIODevice& uscita, const QString& titolo, const QString& autore,
               const QString& creatore)
{
    TieniBufferPagine();
    QPdfWriter writer(&uscita);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QSizeF(documento.PageWidth() / 20.0, documento.PageHeight() / 20.0),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(titolo);
    writer.setCreator(creatore);
    writer.setDocumentXmpMetadata(xmpReport(titolo, autore, creatore));
    QPainter superficie;
    if (!superficie.begin(&writer))
        return false;
    // The texts shaped at the writer's own resolution.
    GlifiTesti glifi(&writer);
    riproduci(documento, superficie, 1440, [&writer] { return writer.newPage(); }, 1, 0, &glifi);
    return superficie.end();
}

} // namespace

QByteArray PdfReport(const DocumentoReport& documento, const QString& titolo, const QString& autore,
                     const QString& creatore)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        if (!scriviPdf(documento, buffer, titolo, autore, creatore))
            return {};
    }
    const QByteArray autoreAggiunto = aggiornamentoAutore(pdf, pdf, pdf.size(), autore);
    if (autoreAggiunto.isEmpty())
        return {};
    return pdf + autoreAggiunto;
}

bool ScriviPdfReport(const DocumentoReport& documento, const QString& percorso, const QString& titolo,
                     const QString& autore, const QString& creatore)
{
    // Written on to the file as the writer makes it: the document's PDF is
    // never held whole.
    return ScriviFileAPezzi(percorso, [&](const ScaricoFile& scarico) {
        UscitaPdf uscita(scarico.scrivi);
        if (!scriviPdf(documento, uscita, titolo, autore, creatore) || !uscita.Svuota())
            return false;
        const QByteArray autoreAggiunto =
            aggiornamentoAutore(uscita.Inizio(), uscita.Fine(), uscita.Scritti(), autore);
        return !autoreAggiunto.isEmpty() && scarico.scrivi(autoreAggiunto);
    });
}

// ---- RTF ---------------------------------------------------------------------------------------------

QString TestoRtf(const QString& testo)
{
    QString r;
    for (QChar c : testo) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            r += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\t'))
            r += QLatin1String("\\tab ");
        else if (c == QChar::LineSeparator || c == QLatin1Char('\n'))
            r += QLatin1String("\\line ");
        else if (c == QLatin1Char('\r'))
            continue;
        else if (u > 127)
            r += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
        else
            r += c;
    }
    return r;
}

namespace {

const char* allineamentoRtf(AllineamentoReport a)
{
    switch (a) {
    case AllineamentoReport::Centro: return "\\qc";
    case AllineamentoReport::Destra: return "\\qr";
    case AllineamentoReport::Giustificato: return "\\qj";
    default: return "\\ql";
    }
}

struct TabelleRtf {
    std::map<QString, int> font;
    std::map<QRgb, int> colori;
    int Font(const QString& nome)
    {
        return font.emplace(nome.isEmpty() ? QStringLiteral("Arial") : nome, int(font.size())).first->second;
    }
    int Colore(const QColor& c) { return colori.emplace(c.rgb(), int(colori.size()) + 1).first->second; }
};

// The resolution of the drawings rendered into the RTF text.
constexpr double DpiDisegniRtf = 300;

// A picture's PNG data as the RTF text holds it: its size in pixels and the
// data in hexadecimal, 128 digits a line.
struct PngRtf {
    QSize pixel;
    QString righe;
};
// The pictures of the document already encoded, by picture (its cache
// key): a picture that stands in many places is encoded once.
using PngRtfFatti = std::map<qint64, PngRtf>;

std::optional<PngRtf> codificaRtf(const OperazioneReport& figura)
{
    // A picture as its PNG (the one it is held as, if it is); a drawing
    // rendered at the RTF's resolution.
    const ImmagineReport immagine = figura.tipo == OperazioneReport::Tipo::Immagine
                                        ? figura.immagine
                                        : ImmagineReport(ImmagineFigura(figura, DpiDisegniRtf));
    const QByteArray png = immagine.Png();
    if (png.isEmpty())
        return std::nullopt;
    PngRtf r{immagine.size(), QString()};
    const QByteArray esadecimale = png.toHex();
    for (qsizetype i = 0; i < esadecimale.size(); i += 128)
        r.righe += QString::fromLatin1(esadecimale.mid(i, 128)) + QLatin1Char('\n');
    return r;
}

// A picture in the RTF text: PNG data in hexadecimal, shown at its size on
// the page.
QString figuraRtf(const OperazioneReport& figura, const QSizeF& twips, PngRtfFatti& fatti)
{
    if (twips.width() <= 0 || twips.height() <= 0)
        return {};
    // A drawing is rendered for each place; a picture is encoded once.
    const bool immagine = figura.tipo == OperazioneReport::Tipo::Immagine && !figura.immagine.isNull();
    std::optional<PngRtf> png;
    if (immagine) {
        const qint64 chiave = figura.immagine.cacheKey();
        auto fatto = fatti.find(chiave);
        if (fatto == fatti.end()) {
            std::optional<PngRtf> nuovo = codificaRtf(figura);
            if (!nuovo)
                return {};
            fatto = fatti.emplace(chiave, std::move(*nuovo)).first;
        }
        png = fatto->second;
    } else {
        png = codificaRtf(figura);
    }
    if (!png)
        return {};
    return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
               .arg(png->pixel.width())
               .arg(png->pixel.height())
               .arg(std::lround(twips.width()))
               .arg(std::lround(twips.height()))
           + png->righe + QLatin1Char('}');
}

QString spezzoneRtf(TabelleRtf& t, const QString& testo, const CarattereReport& c)
{
    return QStringLiteral("{\\f%1\\fs%2%3%4 %5}")
        .arg(t.Font(c.nome))
        .arg(int(std::lround(c.punti * 2)))
        .arg(c.grassetto ? QStringLiteral("\\b") : QString())
        .arg(c.enfasi ? QStringLiteral("\\i") : QString())
        .arg(TestoRtf(testo));
}

} // namespace

QByteArray RtfReport(const DocumentoReport& documento)
{
    TabelleRtf t;
    t.Font(QStringLiteral("Arial"));
    PngRtfFatti png;
    QString corpo;
    for (const BloccoReport& b : documento.Flusso()) {
        if (b.tipo == BloccoReport::Tipo::NuovaPagina) {
            corpo += QLatin1String("\\page\n");
        } else if (b.tipo == BloccoReport::Tipo::Figura) {
            corpo += QLatin1String("\\pard\\plain\\ql ") + figuraRtf(b.figura, b.figura.rettangolo.size(), png)
                     + QLatin1String("\\par\n");
        } else if (b.tipo == BloccoReport::Tipo::Paragrafo) {
            corpo += QLatin1String("\\pard\\plain") + QLatin1String(allineamentoRtf(b.allineamento)) + QLatin1Char(' ');
            for (const SpezzoneReport& s : b.spezzoni)
                corpo += spezzoneRtf(t, s.testo, s.carattere);
            corpo += QLatin1String("\\par\n");
        } else {
            const TabellaReport& tab = b.tabella;
            for (const auto& riga : tab.righe) {
                corpo += QLatin1String("\\trowd\\trgaph60\\trleft0");
                int destra = 0;
                for (int c = 0; c < tab.Colonne();) {
                    const CellaReport& cella = riga[size_t(c)];
                    const int fine = std::min(tab.Colonne(), c + std::max(1, cella.span));
                    for (int k = c; k < fine; ++k)
                        destra += tab.larghezze[size_t(k)];
                    if (cella.sfondo.isValid())
                        corpo += QStringLiteral("\\clcbpat%1").arg(t.Colore(cella.sfondo));
                    corpo += QStringLiteral("\\cellx%1").arg(destra);
                    c = fine;
                }
                corpo += QLatin1Char('\n');
                for (int c = 0; c < tab.Colonne();) {
                    const CellaReport& cella = riga[size_t(c)];
                    const CarattereReport car = CarattereCella(tab, cella);
                    corpo += QLatin1String("\\pard\\plain\\intbl") + QLatin1String(allineamentoRtf(cella.allineamento))
                             + QLatin1Char(' ') + spezzoneRtf(t, cella.testo, car);
                    if (!cella.immagine.isNull())
                        corpo += figuraRtf(figuraCella(cella), cella.dimensioneImmagine, png);
                    corpo += QLatin1String("\\cell\n");
                    c = std::min(tab.Colonne(), c + std::max(1, cella.span));
                }
                corpo += QLatin1String("\\row\n");
            }
            corpo += QLatin1String("\\pard\\plain\n");
        }
    }
    QString testa = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl");
    std::vector<std::pair<int, QString>> font;
    for (const auto& [nome, n] : t.font)
        font.emplace_back(n, nome);
    std::sort(font.begin(), font.end());
    for (const auto& [n, nome] : font)
        testa += QStringLiteral("{\\f%1\\fnil %2;}").arg(n).arg(TestoRtf(nome));
    testa += QLatin1String("}\n{\\colortbl;");
    std::vector<std::pair<int, QRgb>> colori;
    for (const auto& [rgb, n] : t.colori)
        colori.emplace_back(n, rgb);
    std::sort(colori.begin(), colori.end());
    for (const auto& [n, rgb] : colori)
        testa += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
    testa += QStringLiteral("}\n\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\n")
                 .arg(documento.PageWidth())
                 .arg(documento.PageHeight())
                 .arg(documento.MarginLeft)
                 .arg(documento.MarginRight)
                 .arg(documento.MarginTop)
                 .arg(documento.MarginBottom);
    return (testa + corpo + QLatin1String("}\n")).toLatin1();
}

// ---- HTML --------------------------------------------------------------------------------------------

QString TestoHtml(const QString& testo)
{
    QString t = testoXml(testo);
    t.replace(QChar::LineSeparator, QLatin1String("<br>"));
    return t;
}

namespace {

const char* allineamentoHtml(AllineamentoReport a)
{
    switch (a) {
    case AllineamentoReport::Centro: return "center";
    case AllineamentoReport::Destra: return "right";
    case AllineamentoReport::Giustificato: return "justify";
    default: return "left";
    }
}

QString stileCarattere(const CarattereReport& c)
{
    return QStringLiteral("font-family:'%1';font-size:%2pt;%3%4")
        .arg(TestoHtml(c.nome))
        .arg(c.punti)
        .arg(c.grassetto ? QStringLiteral("font-weight:bold;") : QString())
        .arg(c.enfasi ? QStringLiteral("font-style:italic;") : QString());
}

QString barra(const QString& modello, int pagina, int pagine)
{
    const auto collegamento = [](int n) { return QStringLiteral(" href=\"#pagina%1\"").arg(n); };
    const QStringList s = {collegamento(1), collegamento(std::max(1, pagina - 1)),
                           collegamento(std::min(pagine, pagina + 1)), collegamento(pagine)};
    const QStringList d = {QString::number(pagina), QString::number(pagine)};
    QString r;
    int is = 0, id = 0;
    for (int i = 0; i < modello.size(); ++i) {
        if (modello[i] == QLatin1Char('%') && i + 1 < modello.size()) {
            const QChar k = modello[i + 1];
            if (k == QLatin1Char('s') && is < s.size()) {
                r += s[is++];
                ++i;
                continue;
            }
            if (k == QLatin1Char('d') && id < d.size()) {
                r += d[id++];
                ++i;
                continue;
            }
        }
        r += modello[i];
    }
    return r;
}

// The pictures of the HTML pages, numbered from 1 as the writer meets them.
struct FigureHtml {
    const std::function<QString(int)>& sorgente;
    int numero = 0;
    // The next picture's element ("" when pictures have no files).
    QString Prossima(const QSizeF& twips, const QString& alternativo = QString())
    {
        ++numero;
        const QString file = sorgente ? sorgente(numero) : QString();
        if (file.isEmpty())
            return {};
        return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">")
            .arg(TestoHtml(file).replace(QLatin1Char('"'), QLatin1String("&quot;")))
            .arg(std::max(1L, std::lround(twips.width() / 15)))
            .arg(std::max(1L, std::lround(twips.height() / 15)))
            .arg(TestoHtml(alternativo).replace(QLatin1Char('"'), QLatin1String("&quot;")));
    }
};

// A cell's text: a CR LF (or a lone CR or LF) breaks its line, as on the page.
QString TestoCellaHtml(const QString& testo)
{
    QStringList righe = testo.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    for (QString& r : righe)
        r = TestoHtml(r);
    return righe.join(QStringLiteral("<br>"));
}

QString rigaHtml(const TabellaReport& tab, const std::vector<CellaReport>& riga, FigureHtml& figure)
{
    QString r = QStringLiteral("<tr>");
    for (int c = 0; c < tab.Colonne();) {
        const CellaReport& cella = riga[size_t(c)];
        const int span = std::min(tab.Colonne() - c, std::max(1, cella.span));
        int larghezza = 0;
        for (int k = c; k < c + span; ++k)
            larghezza += tab.larghezze[size_t(k)];
        const CarattereReport car = CarattereCella(tab, cella);
        r += QStringLiteral("<td%1 style=\"width:%2px;text-align:%3;vertical-align:top;%4%5\">%6</td>")
                 .arg(span > 1 ? QStringLiteral(" colspan=\"%1\"").arg(span) : QString())
                 .arg(larghezza / 15)
                 .arg(QLatin1String(allineamentoHtml(cella.allineamento)))
                 .arg(stileCarattere(car))
                 .arg(cella.sfondo.isValid() ? QStringLiteral("background:%1;").arg(cella.sfondo.name()) : QString())
                 .arg((cella.testo.isEmpty() && cella.immagine.isNull() ? QStringLiteral("&nbsp;")
                                                                        : TestoCellaHtml(cella.testo))
                      + (cella.immagine.isNull() ? QString() : figure.Prossima(cella.dimensioneImmagine)));
        c += span;
    }
    return r + QStringLiteral("</tr>\n");
}

} // namespace

QByteArray HtmlReport(const DocumentoReport& documento, const QString& barraNavigazione,
                      const std::function<QString(int)>& sorgenteImmagine)
{
    FigureHtml figure{sorgenteImmagine};
    const int pagine = std::max(1, documento.NumeroPagine());
    std::vector<QString> contenuti(static_cast<size_t>(pagine));
    const auto su = [&](int p) -> QString& { return contenuti[size_t(std::clamp(p, 0, pagine - 1))]; };
    // A page shown as a picture: the picture, its texts as the picture's alternative.
    PagineComeFigure comeFigure(documento);
    const auto comeFigura = [&](int p) {
        return comeFigure.Assorbe(p, [&](const OperazioneReport& o) {
            QStringList testi;
            for (const OperazioneReport& t : contenutoPagina(documento.Pagine()[size_t(p)]))
                if (t.tipo == OperazioneReport::Tipo::Testo && !t.testo.trimmed().isEmpty())
                    testi << t.testo.trimmed();
            su(p) += QStringLiteral("<p style=\"margin:0\">") + figure.Prossima(o.rettangolo.size(), testi.join(u' '))
                     + QStringLiteral("</p>\n");
        });
    };
    for (const BloccoReport& b : documento.Flusso()) {
        if (b.tipo != BloccoReport::Tipo::Tabella && b.tipo != BloccoReport::Tipo::NuovaPagina && comeFigura(b.pagina))
            continue;
        if (b.tipo == BloccoReport::Tipo::Paragrafo) {
            QString p = QStringLiteral("<p style=\"margin:0;text-align:%1\">")
                            .arg(QLatin1String(allineamentoHtml(b.allineamento)));
            bool vuoto = true;
            for (const SpezzoneReport& s : b.spezzoni) {
                if (s.testo.isEmpty())
                    continue;
                vuoto = false;
                QString t = TestoHtml(s.testo);
                t.replace(QLatin1Char('\t'), QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;"));
                p += QStringLiteral("<span style=\"%1\">%2</span>").arg(stileCarattere(s.carattere), t);
            }
            su(b.pagina) += p + (vuoto ? QStringLiteral("&nbsp;</p>\n") : QStringLiteral("</p>\n"));
        } else if (b.tipo == BloccoReport::Tipo::Figura) {
            su(b.pagina) += QStringLiteral("<p style=\"margin:0\">") + figure.Prossima(b.figura.rettangolo.size())
                            + QStringLiteral("</p>\n");
        } else if (b.tipo == BloccoReport::Tipo::Tabella) {
            int aperta = -1;
            for (size_t r = 0; r < b.tabella.righe.size(); ++r) {
                const int p = paginaRiga(b, r);
                if (p != aperta && aperta >= 0) {
                    su(aperta) += QStringLiteral("</table>\n");
                    aperta = -1;
                }
                if (comeFigura(p))
                    continue;
                if (p != aperta) {
                    su(p) += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">\n");
                    aperta = p;
                }
                su(p) += rigaHtml(b.tabella, b.tabella.righe[r], figure);
            }
            if (aperta >= 0)
                su(aperta) += QStringLiteral("</table>\n");
        }
    }
    QString html = QStringLiteral("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=utf-8\">\n<title>%1</title>\n</head>\n<body>\n")
                       .arg(TestoHtml(documento.NomeDocumento));
    for (int p = 0; p < pagine; ++p) {
        html += QStringLiteral("<a name=\"pagina%1\"></a>\n").arg(p + 1);
        html += barra(barraNavigazione, p + 1, pagine) + QLatin1Char('\n');
        html += contenuti[size_t(p)];
        html += QStringLiteral("<hr>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace caldavia
