// Hostile block trees, as a plan opened from anywhere may hold them: a chain
// of 30,000 nested blocks, blocks that each insert the next ten times, and
// 40,000 blocks. Each reads, measures, picks, explodes, dumps and writes
// without a crash or a hang, as a file and embedded in a project. Then
// drawings whose numbers no plan should hold (huge and infinite coordinates,
// heights, widths, radii, angles, limits): each is drawn in part, picked,
// saved as a picture and printed in a report without a crash or a hang.
#include "percorsi_prova.h"
#include "controllo_prova.h"
#include "dati_dxf.h"
#include "drawing/modello/DrawkelJson.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

constexpr int kCatena = 30000;

struct LettoOstile {
    Drawkel d;
    std::vector<int> codici;
    LettoOstile() { d.Error = [this](int16_t& c, QString&) { codici.push_back(c); }; }
};

std::unique_ptr<LettoOstile> LeggiOstile(const QString& nome)
{
    auto l = std::make_unique<LettoOstile>();
    const DxfEsito esito = ReadDXF(l->d, File(QStringLiteral("hostile/") + nome));
    EXPECT_TRUE(esito.ok) << nome.toStdString() << ": " << esito.ErrorString.toStdString();
    return l;
}

// The entity records of an ENTITIES-only file, by type.
int Record(const QString& percorso, const char* tipo)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    int n = 0;
    for (qsizetype i = 0; i + 1 < righe.size(); i += 2)
        n += righe[i] == QLatin1String("  0") && righe[i + 1] == QLatin1String(tipo);
    return n;
}

// The fixture project with its drawing replaced by the given DXF text, written into the folder.
QString ProgettoConDisegno(const QTemporaryDir& cartella, const QString& dxf)
{
    QFile modello(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"));
    if (!modello.open(QIODevice::ReadOnly))
        return {};
    QString progetto = QString::fromUtf8(modello.readAll());
    const qsizetype inizio = progetto.indexOf(QStringLiteral("<FileDXF>")) + 9;
    const qsizetype fine = progetto.indexOf(QStringLiteral("</FileDXF>"));
    if (fine <= inizio)
        return {};
    progetto.replace(inizio, fine - inizio, dxf.toHtmlEscaped());
    const QString percorso = cartella.filePath(QStringLiteral("progetto.fvn"));
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(progetto.toUtf8());
    return percorso;
}

struct Esecuzione {
    bool finita = false;
    int codice = -1;
    QString errore;
};

Esecuzione Dump(const QStringList& argomenti)
{
    QProcess dump;
    dump.start(QStringLiteral(CALDAVIA_DUMP), argomenti);
    Esecuzione e;
    e.finita = dump.waitForFinished(120000) && dump.exitStatus() == QProcess::NormalExit;
    e.codice = dump.exitCode();
    e.errore = QString::fromUtf8(dump.readAllStandardError());
    return e;
}

TEST(BlocchiOstili, ALongChainOfNestedBlocksIsWalkedWithoutRecursion)
{
    auto l = LeggiOstile(QStringLiteral("chain_%1.dxf").arg(kCatena));
    Drawkel& d = l->d;
    ASSERT_EQ(d.Blocks.Count(), kCatena + 1);
    ASSERT_EQ(d.Entities.Count(), 1);
    // Each block puts the next one unit to the right: the line ends 30,000 units away.
    const DrawkelBox atteso{kCatena, kCatena + 1, 0, 1};
    EXPECT_EQ(d.DrawingExtents({}), atteso);
    EXPECT_EQ(d.MinX, kCatena); // the window from the extents (the header gives none)
    EXPECT_EQ(d.BlockExtents(QStringLiteral("D0")), atteso);
    EXPECT_EQ(d.BlockExtents(QStringLiteral("D%1").arg(kCatena)), (DrawkelBox{0, 1, 0, 1}));
    const QJsonObject json = DisegnoInJson(d);
    EXPECT_EQ(json[QStringLiteral("blocks")].toArray().size(), kCatena + 1);
    EXPECT_EQ(json[QStringLiteral("extents")].toObject()[QStringLiteral("MinX")].toDouble(), kCatena);

    // Picking goes down the whole chain: the line is the first entity of the innermost block.
    d.MinX = 0;
    d.MaxX = 1000;
    d.BlockEntityNumber = -1;
    EXPECT_EQ(d.GetEntity(kCatena + 0.5, 0.5), 1);
    EXPECT_EQ(d.BlockEntityNumber, 1);
    EXPECT_EQ(d.GetEntity(kCatena + 0.5, 5), 0);

    // Written flat, the chain is its one line; written whole, every block comes back.
    QTemporaryDir cartella;
    const QString piatto = cartella.filePath(QStringLiteral("piatto.dxf"));
    ASSERT_TRUE(WriteDXFBlock(d, QStringLiteral("D0"), piatto).ok);
    EXPECT_EQ(Record(piatto, "LINE"), 1);
    EXPECT_EQ(Record(piatto, "INSERT"), 0);
    QByteArray testo;
    ASSERT_TRUE(WriteDXFBytes(d, testo, false, 6, 2000).ok);
    Drawkel riletto;
    ASSERT_TRUE(ReadDXFBytes(riletto, testo).ok);
    EXPECT_EQ(riletto.Blocks(QStringLiteral("D0"))->Entities.Count(), 1);
    EXPECT_EQ(riletto.DrawingExtents({}), atteso);

    // Exploding takes one level away.
    d.ExplodeBlock(1);
    ASSERT_EQ(d.Entities.Count(), 1);
    EXPECT_EQ(d.Entities(1)->BlockName(), QStringLiteral("D1"));
    EXPECT_EQ(d.Entities(1)->X0(), 1);
    EXPECT_EQ(d.DrawingExtents({}), atteso);
}

TEST(BlocchiOstili, ABlockInsertedManyTimesIsMeasuredAndSearchedOnce)
{
    // Twelve levels of ten insertions: 10^12 copies of the line, which no
    // walk of every copy would ever finish.
    for (const int livelli : {8, 12}) {
        auto l = LeggiOstile(QStringLiteral("fanout_%1x10.dxf").arg(livelli));
        Drawkel& d = l->d;
        SCOPED_TRACE(livelli);
        ASSERT_EQ(d.Blocks.Count(), livelli + 1);
        // Each level places its ten copies at x = 0 to 9.
        const DrawkelBox atteso{0, 9.0 * livelli + 1, 0, 1};
        EXPECT_EQ(d.DrawingExtents({}), atteso);
        EXPECT_EQ(d.BlockExtents(QStringLiteral("F0")), atteso);
        d.MinX = 0;
        d.MaxX = 1; // tolerance 0.001
        EXPECT_EQ(d.GetEntity(9.0 * livelli + 0.5, 0.5), 1);
        EXPECT_EQ(d.BlockEntityNumber, 1);
        EXPECT_EQ(d.GetEntity(0.5, 0.9), 0); // inside every copy's box, on none of them
        // Flattened, the tree is beyond any file: refused before anything is written.
        QTemporaryDir cartella;
        const QString piatto = cartella.filePath(QStringLiteral("piatto.dxf"));
        const DxfEsito esito = WriteDXFBlock(d, QStringLiteral("F0"), piatto);
        EXPECT_FALSE(esito.ok);
        EXPECT_EQ(esito.ErrorCode, 7);
        EXPECT_FALSE(QFile::exists(piatto));
        // Written whole, it is its few blocks.
        QByteArray testo;
        ASSERT_TRUE(WriteDXFBytes(d, testo, false, 6, 14).ok);
        EXPECT_LT(testo.size(), 100000);
    }
}

TEST(BlocchiOstili, ManyBlocksAreFoundByTheirExactNames)
{
    auto l = LeggiOstile(QStringLiteral("flat_40000.dxf"));
    Drawkel& d = l->d;
    ASSERT_EQ(d.Blocks.Count(), 40000);
    EXPECT_EQ(d.BlockRecords.Count(), 40000);
    EXPECT_TRUE(d.BlockExists(QStringLiteral("B39999")));
    EXPECT_FALSE(d.BlockExists(QStringLiteral("b39999"))); // names compare exactly
    EXPECT_TRUE(d.Blocks.ContainsKey(QStringLiteral("b39999"))); // keys without regard to case
    EXPECT_TRUE(d.BlockRecordExists(QStringLiteral("B20000")));
    EXPECT_EQ(d.Blocks.FindName(QStringLiteral("B123"))->Entities.Count(), 1);

    // A block renamed is found by its new name only; one added later is found at once.
    d.Blocks(QStringLiteral("B7"))->SetBlockName(QStringLiteral("SETTE"));
    EXPECT_TRUE(d.BlockExists(QStringLiteral("SETTE")));
    EXPECT_FALSE(d.BlockExists(QStringLiteral("B7")));
    d.AddBlock(QStringLiteral("NUOVO"));
    EXPECT_TRUE(d.BlockExists(QStringLiteral("NUOVO")));
    l->codici.clear();
    d.AddBlock(QStringLiteral("NUOVO"));
    EXPECT_EQ(l->codici, std::vector<int>({701}));
    // The same rules for the layers: a name in another letter case is the same layer to AddLayer.
    d.AddLayer(QStringLiteral("Muri"), 3);
    EXPECT_TRUE(d.LayerExists(QStringLiteral("MURI")));
    EXPECT_FALSE(d.LayerExists(QStringLiteral("Muri")));
    l->codici.clear();
    d.AddLayer(QStringLiteral("mURI"), 4);
    EXPECT_EQ(l->codici, std::vector<int>({301}));
}


TEST(BlocchiOstili, AChainEmbeddedInAProjectOpensCalculatesAndSaves)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    QFile catena(File(QStringLiteral("hostile/chain_%1.dxf").arg(kCatena)));
    ASSERT_TRUE(catena.open(QIODevice::ReadOnly));
    QTemporaryDir cartella;
    const QString percorso = ProgettoConDisegno(cartella, QString::fromLatin1(catena.readAll()));
    ASSERT_FALSE(percorso.isEmpty());

    const QString salvato = cartella.filePath(QStringLiteral("salvato.fvn"));
    const std::vector<QStringList> comandi = {{QStringLiteral("project"), percorso},
                                              {QStringLiteral("results"), percorso},
                                              {QStringLiteral("project"), percorso, QStringLiteral("--save"), salvato}};
    for (const QStringList& argomenti : comandi) {
        const Esecuzione e = Dump(argomenti);
        EXPECT_TRUE(e.finita) << argomenti.join(' ').toStdString();
        EXPECT_EQ(e.codice, 0) << argomenti.join(' ').toStdString() << ": " << e.errore.toStdString();
    }
    QFile scritto(salvato);
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    // The plan saved with the project holds the whole chain (its line ends as character references).
    const QByteArray testo = scritto.readAll();
    EXPECT_TRUE(testo.contains("<FileDXF>"));
    EXPECT_TRUE(testo.contains(QByteArray("\nD") + QByteArray::number(kCatena) + "&#13;"));
}

TEST(DisegnoIncorporato, ADrawingCutShortIsReportedAndTheProjectStillOpens)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    QFile r2000(File(QStringLiteral("R2000.dxf")));
    ASSERT_TRUE(r2000.open(QIODevice::ReadOnly));
    const QString intero = QString::fromLatin1(r2000.readAll());
    // Cut in the middle of the entity after the first POLYLINE.
    const qsizetype taglio = intero.indexOf(QStringLiteral("\nVERTEX\n")) + 20;
    ASSERT_GT(taglio, 20);
    QTemporaryDir cartella;
    const QString percorso = ProgettoConDisegno(cartella, intero.left(taglio));
    ASSERT_FALSE(percorso.isEmpty());
    for (const QStringList& argomenti :
         {QStringList{QStringLiteral("results"), percorso},
          QStringList{QStringLiteral("project"), percorso, QStringLiteral("--save"), cartella.filePath(QStringLiteral("s.fvn"))}}) {
        const Esecuzione e = Dump(argomenti);
        EXPECT_TRUE(e.finita);
        EXPECT_EQ(e.codice, 0) << e.errore.toStdString();
        EXPECT_TRUE(e.errore.contains(QStringLiteral("Attenzione! Il disegno del progetto è incompleto: finisce "
                                                     "all'interno della sezione ENTITIES. La pianta non è stata "
                                                     "caricata.")))
            << e.errore.toStdString();
    }
    // The whole drawing opens without a word.
    const QString buono = ProgettoConDisegno(cartella, intero);
    const Esecuzione e = Dump({QStringLiteral("results"), buono});
    EXPECT_EQ(e.codice, 0);
    EXPECT_FALSE(e.errore.contains(QStringLiteral("Attenzione!"))) << e.errore.toStdString();
}

// ---- Impossible numbers ------------------------------------------------------------------------------------

// The cases of make_dxf.py's hostile numbers, each beside a LINE (0,0)-(10,10).
const char* const kNumeri[] = {"line_far", "line_beyond", "attrib", "text",  "mtext", "curves",
                               "polylines", "inserts",    "faces",  "spline", "all"};

QString FileNumeri(const char* caso)
{
    return File(QStringLiteral("hostile/numbers_%1.dxf").arg(QLatin1String(caso)));
}

// The pixels of the picture that are not its background.
int Disegnati(const QImage& immagine)
{
    const QRgb fondo = immagine.pixel(immagine.width() - 1, 0);
    int n = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            n += immagine.pixel(x, y) != fondo;
    return n;
}

TEST(NumeriOstili, OgniCasoSiDisegnaInParteSiScegliESiVedeDaLontano)
{
    for (const char* caso : kNumeri) {
        SCOPED_TRACE(caso);
        ControlloProva p(QSize(300, 300));
        p.c->ShowGrid = p.c->ShowAxes = p.c->ShowLimits = p.c->ShowBasePoint = true;
        ASSERT_TRUE(ReadDXF(p.d, FileNumeri(caso)).ok);
        // Numbers that do not fit their field are reported by the reader.
        const std::vector<int> letti = p.codici();
        EXPECT_NE(std::find(letti.begin(), letti.end(), 6), letti.end());
        p.c->DopoLettura();
        p.c->ZoomExtents();
        p.c->Regen();
        // The plain line is there, across a window on it.
        p.c->ZoomWindow(0, 0, 10, 10);
        p.c->Regen();
        p.c->Refresh();
        EXPECT_GT(Disegnati(p.c->Immagine()), 250);
        EXPECT_GE(p.d.GetEntity(2.5, 2.5), 1);
        // And saved as the pictures of the plan.
        QTemporaryDir cartella;
        EXPECT_TRUE(p.c->SaveWMF(cartella.filePath(QStringLiteral("pianta.wmf"))));
        EXPECT_TRUE(p.c->SaveBMP(cartella.filePath(QStringLiteral("pianta.bmp"))));
        // A window far from the origin, where one unit is less than a step of the numbers.
        p.c->ZoomWindow(1e17, 1e17, 1e17 + 100, 1e17 + 100);
        p.c->Refresh();
        p.c->ZoomWindow(-1e300, -1e300, 1e300, 1e300);
        p.c->Regen();
        EXPECT_GE(p.d.GetEntity(0, 0), 0);
    }
}

TEST(NumeriOstili, IlDumpDisegnaOgniCasoEIlReportStampaLaPiantaCheLiContiene)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    QTemporaryDir cartella;
    for (const char* caso : kNumeri) {
        SCOPED_TRACE(caso);
        const QString png = cartella.filePath(QStringLiteral("%1.png").arg(QLatin1String(caso)));
        const Esecuzione e = Dump({QStringLiteral("dxf"), FileNumeri(caso), QStringLiteral("--png"), png});
        EXPECT_TRUE(e.finita);
        EXPECT_EQ(e.codice, 0) << e.errore.toStdString();
        EXPECT_FALSE(QImage(png).isNull());
    }
    // The calculation report draws the plan of the project.
    for (const char* caso : {"line_far", "all"}) {
        SCOPED_TRACE(caso);
        QFile disegno(FileNumeri(caso));
        ASSERT_TRUE(disegno.open(QIODevice::ReadOnly));
        const QString progetto = ProgettoConDisegno(cartella, QString::fromLatin1(disegno.readAll()));
        ASSERT_FALSE(progetto.isEmpty());
        const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
        const Esecuzione e = Dump({QStringLiteral("report"), progetto, pdf});
        EXPECT_TRUE(e.finita);
        EXPECT_EQ(e.codice, 0) << e.errore.toStdString();
        EXPECT_GT(QFileInfo(pdf).size(), 10000);
    }
}

TEST(BlocchiOstili, ManyTreesAndArraysOfEmptyArraysAreDrawnWithinTheirBudget)
{
    // A thousand insertions of a tree of a million lines, and a million
    // copies of a block that holds a million copies of an empty block: drawn
    // in part, in the time a pass may take.
    for (const char* nome : {"many_1000x6", "arrays_1000"}) {
        SCOPED_TRACE(nome);
        ControlloProva p(QSize(300, 300));
        ASSERT_TRUE(ReadDXF(p.d, File(QStringLiteral("hostile/%1.dxf").arg(QLatin1String(nome)))).ok);
        p.c->DopoLettura();
        p.c->ZoomExtents();
        EXPECT_GT(Disegnati(p.c->Immagine()), 10); // the first trees, or the line beside the arrays
        EXPECT_GE(p.d.GetEntity(0.5, 0.5), 1);
    }
}

} // namespace CALDAVIA_ID_SORGENTE
