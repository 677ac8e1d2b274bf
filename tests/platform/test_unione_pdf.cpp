#include "platform/DocumentoReport.h"
#include "platform/UnionePdf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <thread>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

struct Uscita {
    QString testo;
    QString errori;
};

Uscita esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(60000);
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

bool poppler()
{
    for (const char* p : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            return false;
    return true;
}

// A document of many pages with what a report holds: a header, texts in two
// faces, tables with backgrounds, pictures drawn when a file takes them
// (each a different one, some on the same page) and a drawing.
DocumentoReport documentoLungo()
{
    DocumentoReport d;
    d.Intestazione = QStringLiteral("Relazione|Calcolo|Pagina");
    d.IniziaDoc();
    auto tela = std::make_shared<QImage>();
    for (int capitolo = 0; capitolo < 30; ++capitolo) {
        d.Carattere = {QStringLiteral("Arial"), 14, true};
        d.Paragrafo(QStringLiteral("Capitolo %1 — €/m² · ≥ 0,85").arg(capitolo + 1));
        d.Carattere = {QStringLiteral("Arial"), 8, false};
        std::vector<QStringList> righe;
        for (int i = 0; i < 90; ++i)
            righe.push_back({QStringLiteral("Locale %1.%2").arg(capitolo).arg(i), QStringLiteral("0,00"),
                             QStringLiteral("W/m²K"), QString::number(i * 1.25 + capitolo, 'f', 2)});
        d.AggiungiTabellaCelle(QStringLiteral("<3000|>1500|^1200|>1500"), righe,
                               capitolo % 2 ? QColor(0xEE, 0xEE, 0xEE) : QColor());
        for (int f = 0; f < 3; ++f) {
            const QColor colore = QColor::fromHsv((capitolo * 3 + f) * 9 % 360, 200, 220);
            d.DisegnaImmagine(ImmagineReport::DaDisegnare(QSize(240, 120), 3780, 3780, tela,
                                                          [colore, f](QImage& t) {
                                                              t = QImage(240, 120, QImage::Format_RGB32);
                                                              t.fill(Qt::white);
                                                              QPainter p(&t);
                                                              p.setBrush(QBrush(colore, Qt::BDiagPattern));
                                                              p.drawRect(10 + 20 * f, 10, 150, 90);
                                                              return true;
                                                          }),
                              QRect(1000 + 3200 * f, 2000, 3000, 1500));
        }
        d.DisegnaVettoriale(RegistraDisegno(QRectF(0, 0, 1000, 500),
                                            [capitolo](QPainter& p) {
                                                p.drawEllipse(QRectF(100 + 20 * capitolo, 100, 600, 300));
                                            }),
                            QRect(1000, 4000, 2000, 1000));
        d.NuovaPagina();
    }
    d.FineDoc();
    return d;
}

// Pages prima to ultima (from 1; 0: to the last) of the document through
// Qt's PDF writer, as a part is written.
QByteArray pdfPagine(const DocumentoReport& d, int prima, int ultima)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QSizeF(d.PageWidth() / 20.0, d.PageHeight() / 20.0), QPageSize::Point,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Titolo"));
        writer.setDocumentXmpMetadata("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
        QPainter superficie(&writer);
        RiproduciReport(d, superficie, 1440, [&writer] { return writer.newPage(); }, prima, ultima);
    }
    return pdf;
}

// The parts joined, or an empty array when they were not.
QByteArray unisci(const QList<QByteArray>& parti, EsitoUnionePdf* esito = nullptr)
{
    std::vector<std::unique_ptr<QBuffer>> buffer;
    std::vector<QIODevice*> dispositivi;
    for (const QByteArray& p : parti) {
        buffer.push_back(std::make_unique<QBuffer>());
        buffer.back()->setData(p);
        buffer.back()->open(QIODevice::ReadOnly);
        dispositivi.push_back(buffer.back().get());
    }
    QByteArray fuori;
    QBuffer uscita(&fuori);
    uscita.open(QIODevice::WriteOnly);
    const EsitoUnionePdf e = UnisciPdf(dispositivi, uscita);
    if (esito)
        *esito = e;
    return e == EsitoUnionePdf::Unito ? fuori : (fuori.isEmpty() ? QByteArray() : QByteArray("written"));
}

QString salva(const QTemporaryDir& cartella, const QString& nome, const QByteArray& byte)
{
    const QString percorso = cartella.filePath(nome);
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    return percorso;
}

// Two PDF files of the same pages read and look the same: their pages,
// their text as laid out, and every page's pixels; poppler reads the first
// without a complaint.
void stessePagine(const QTemporaryDir& cartella, const QString& a, const QString& b, int pagine)
{
    const Uscita info = esegui(QStringLiteral("pdfinfo"), {a});
    EXPECT_TRUE(info.errori.isEmpty()) << info.errori.toStdString();
    EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pagine))))
        << info.testo.toStdString();
    const auto testo = [](const QString& file) {
        return esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    };
    const Uscita ta = testo(a);
    EXPECT_TRUE(ta.errori.isEmpty()) << ta.errori.toStdString();
    EXPECT_EQ(ta.testo, testo(b).testo);
    EXPECT_TRUE(ta.testo.contains(QStringLiteral("Capitolo 30 — €/m²")));
    for (const QString& file : {a, b})
        esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), file,
                                            file.chopped(4)});
    const QString nomeA = QFileInfo(a).completeBaseName(), nomeB = QFileInfo(b).completeBaseName();
    const QStringList immagini = QDir(cartella.path()).entryList({nomeA + QStringLiteral("-*.png")}, QDir::Files);
    ASSERT_EQ(immagini.size(), pagine);
    for (const QString& pagina : immagini) {
        const QImage ia(cartella.filePath(pagina));
        const QImage ib(cartella.filePath(QString(pagina).replace(nomeA, nomeB)));
        ASSERT_FALSE(ia.isNull());
        EXPECT_TRUE(ia == ib) << pagina.toStdString();
    }
}

// Runs of a document's pages written each by a writer of its own and joined
// are the document written by one writer: the same pages, text and pixels;
// each font subset keeps a name of its own.
TEST(UnionePdf, LePartiUniteSonoLePagineDiUnSoloWriter)
{
    if (!poppler())
        GTEST_SKIP() << "poppler-utils missing";
    const DocumentoReport d = documentoLungo();
    const int pagine = d.NumeroPagine();
    ASSERT_GE(pagine, 60);
    QTemporaryDir cartella;
    const QString intero = salva(cartella, QStringLiteral("intero.pdf"), pdfPagine(d, 1, 0));
    // One part, two, and three of unequal lengths.
    const std::vector<std::vector<int>> tagli{{}, {pagine / 2}, {1, pagine - 5}};
    for (size_t caso = 0; caso < tagli.size(); ++caso) {
        QList<QByteArray> parti;
        int da = 1;
        for (int a : tagli[caso]) {
            parti << pdfPagine(d, da, a);
            da = a + 1;
        }
        parti << pdfPagine(d, da, 0);
        const QByteArray unito = unisci(parti);
        ASSERT_FALSE(unito.isEmpty()) << "case " << caso;
        const QString file = salva(cartella, QStringLiteral("unito%1.pdf").arg(caso), unito);
        SCOPED_TRACE(caso);
        stessePagine(cartella, file, intero, pagine);
        QSet<QByteArray> nomi;
        int descrittori = 0;
        for (auto m = QRegularExpression(QStringLiteral("/FontName /(Q[A-Z]{5}\\+\\S+)"))
                          .globalMatch(QString::fromLatin1(unito));
             m.hasNext(); ++descrittori)
            nomi.insert(m.next().captured(1).toLatin1());
        EXPECT_EQ(descrittori, 2 * int(parti.size()));
        EXPECT_EQ(nomi.size(), descrittori);
    }
    // Two parts written alike number their objects alike: their subsets'
    // names are made apart all the same.
    const QByteArray dieci = pdfPagine(d, 1, 10);
    const QByteArray due = unisci({dieci, dieci});
    QSet<QString> nomi;
    for (auto m = QRegularExpression(QStringLiteral("/FontName /(Q[A-Z]{5})")).globalMatch(QString::fromLatin1(due));
         m.hasNext();)
        nomi.insert(m.next().captured(1));
    EXPECT_EQ(nomi.size(), 4);
    const Uscita info = esegui(QStringLiteral("pdfinfo"), {salva(cartella, QStringLiteral("due.pdf"), due)});
    EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Pages:\\s+20\n")))) << info.testo.toStdString();
}

// A part that is not what the writer writes (or is damaged) is not joined,
// and nothing is written: whichever part it is.
TEST(UnionePdf, UnaParteCheNonEQuellaDelWriterNonSiUnisceENonScriveNulla)
{
    const DocumentoReport d = documentoLungo();
    const QByteArray prima = pdfPagine(d, 1, 3);
    const QByteArray seconda = pdfPagine(d, 4, 0);
    ASSERT_EQ(unisci({prima, seconda}).left(5), QByteArray("%PDF-"));
    // The cross-reference entry of the second part's first page's resources
    // made free: its page refers to an object that is not there.
    QByteArray senzaRisorse = seconda;
    {
        const qsizetype r = senzaRisorse.indexOf("/Resources ") + 11;
        const int numero = senzaRisorse.mid(r, senzaRisorse.indexOf(' ', r) - r).toInt();
        const qsizetype xref = senzaRisorse.lastIndexOf("xref\n0 ");
        const qsizetype voci = senzaRisorse.indexOf('\n', xref + 5) + 1;
        senzaRisorse.replace(voci + numero * 20, 20, "0000000000 00000 f \n");
    }
    QByteArray xrefOltre = seconda;
    xrefOltre.replace(xrefOltre.lastIndexOf("startxref\n") + 10, 1, "9");
    QByteArray senzaFigli = seconda;
    senzaFigli.replace("/Kids", "/Kidz");
    const std::vector<std::pair<const char*, QByteArray>> guaste{
        {"empty", QByteArray()},
        {"not a PDF", QByteArray(4000, 'x')},
        {"cut in half", seconda.left(seconda.size() / 2)},
        {"cut before its trailer", seconda.left(seconda.lastIndexOf("trailer"))},
        {"a reference to an object it lacks", senzaRisorse},
        {"a cross-reference table out of place", xrefOltre},
        {"a page tree without kids", senzaFigli},
    };
    for (const auto& [caso, guasta] : guaste) {
        for (const QList<QByteArray>& parti : {QList<QByteArray>{prima, guasta}, QList<QByteArray>{guasta, seconda}}) {
            EsitoUnionePdf esito = EsitoUnionePdf::Unito;
            EXPECT_TRUE(unisci(parti, &esito).isEmpty()) << caso;
            EXPECT_EQ(esito, EsitoUnionePdf::NonUnibile) << caso;
        }
    }
    EXPECT_TRUE(unisci({}).isEmpty());
}

// A long document's PDF (written in parts where the machine has the cores
// for them) is the document written by one writer, with the author the
// file's information gives.
TEST(UnionePdf, UnDocumentoLungoSiScriveComeDaUnSoloWriter)
{
    if (!poppler())
        GTEST_SKIP() << "poppler-utils missing";
    const DocumentoReport d = documentoLungo();
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
    ASSERT_TRUE(ScriviPdfReport(d, pdf, QStringLiteral("Titolo"), QStringLiteral("Mario Rossi"),
                                QStringLiteral("Caldavia")));
    // More than one writer where there are cores for them: each its subsets.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    if (std::thread::hardware_concurrency() >= 4) {
        EXPECT_GT(file.readAll().count("/Type /FontDescriptor"), 2);
    }
    const QString intero = salva(cartella, QStringLiteral("intero.pdf"), pdfPagine(d, 1, 0));
    stessePagine(cartella, pdf, intero, d.NumeroPagine());
    const QString info = esegui(QStringLiteral("pdfinfo"), {pdf}).testo;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Mario Rossi\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Titolo\n")))) << info.toStdString();
    // The bytes PdfReport gives read as the file.
    const QString memoria = salva(cartella, QStringLiteral("memoria.pdf"),
                                  PdfReport(d, QStringLiteral("Titolo"), QStringLiteral("Mario Rossi"), {}));
    EXPECT_EQ(esegui(QStringLiteral("pdftotext"), {memoria, QStringLiteral("-")}).testo,
              esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).testo);
}

} // namespace CALDAVIA_ID_SORGENTE
