/*
 * Checks how pictures are chosen, questioned, loaded, saved, fitted, scaled and tiled as a hatch.
 * The tests on files share a fixture that scripts the file dialog's answers, records its requests
 * and the pointer's changes, and empties the settings store around each test. A test scripts an
 * answer first, then calls the function, then compares the returned picture with the messages, the
 * stored settings and the files on disk. Without a scripted answer the dialog counts as cancelled.
 * The drawing tests need no fixture: they compare computed rectangles or read single pixels of a
 * painted image.
 */
#include "ambiente_prova.h"
#include "dialogo_file_prova.h"
#include "core/BarraStato.h"
#include "core/ComandiFile.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "impostazioni_prova.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// QImage keeps its resolution in dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
constexpr int PuntiPerMetro96 = 3780; // 96 dpi

// The resolution is set explicitly because the functions under test work from a picture's physical
// size, not from its pixels alone.
QImage Immagine(int larghezza, int altezza, int puntiPerMetro = PuntiPerMetro96, QRgb colore = qRgb(200, 40, 40))
{
    QImage img(larghezza, altezza, QImage::Format_RGB32);
    img.fill(colore);
    img.setDotsPerMeterX(puntiPerMetro);
    img.setDotsPerMeterY(puntiPerMetro);
    return img;
}

// A fresh program with an empty settings store, the file dialog answered from
// a script, the pointer's changes recorded and a folder for the files.
struct ImmaginiTest : ::testing::Test, DialogoFileProva {
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    // The working folder is saved here because choosing a picture changes it, and the pointer hook
    // is set so that each change lands in puntatore.
    void SetUp() override
    {
        AmbienteNuovo();
        SvuotaImpostazioni();
        cartellaPrecedente_ = QDir::currentPath();
        InstallaDialogoFile();
        Puntatore::Gestore = [this](bool attesa) { puntatore.push_back(attesa); };
    }
    // The hook captures this fixture, so it has to go before the fixture does. Returning to the
    // earlier working folder must also come before cartella is destroyed, since a test may have
    // left the process inside it.
    void TearDown() override
    {
        Puntatore::Gestore = nullptr;
        SvuotaImpostazioni();
        RipristinaImpostazioniPredefinite(Impostazioni());
        QDir::setCurrent(cartellaPrecedente_);
    }

    // Only builds the path; nothing is created on disk.
    QString File(const QString& nome) const { return cartella.filePath(nome); }
    // A picture file of exactly the given size: a BMP padded with zeros.
    QString FileDiByte(const QString& nome, qint64 byte) const
    {
        // The padding is the difference between the wanted size and the encoded 8 x 8 picture, so
        // the size asked for must not be smaller than that picture. The zeros follow the image
        // data, and the file still loads as a picture.
        QByteArray dati = BytesDaImmagine(Immagine(8, 8));
        dati.append(QByteArray(byte - dati.size(), '\0'));
        QFile f(File(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dati);
        // The file is closed as f goes out of scope, so the caller finds all the bytes on disk.
        return f.fileName();
    }

    QTemporaryDir cartella;
    // True is the waiting pointer, false the normal one; a finished operation leaves the pair
    // true, false.
    std::vector<bool> puntatore;
    QString cartellaPrecedente_;
};

// ---- size questions ------------------------------------------------------------

TEST_F(ImmaginiTest, LargeFilesAndClipboardPicturesAskFirst)
{
    // The text speaks of 50KB and the limit is 50 x 1024 = 51,200 bytes: a file of exactly that
    // size passes without a question, one byte more asks.
    const QString domandaFile = QStringLiteral("Attenzione! Le dimensioni dell'immagine sono superiori a 50KB.\n\n"
                                               "Si consiglia di caricare un'immagine a risoluzione più bassa.\n\n"
                                               "Si vuole procedere egualmente?");
    const QString domandaAppunti = QStringLiteral("Attenzione! Le dimensioni dell'immagine sono molto grandi.\n\n"
                                                  "Si consiglia di scegliere un'immagine a risoluzione più bassa.\n\n"
                                                  "Si vuole procedere egualmente?");
    struct Caso {
        const char* nome;
        std::function<bool()> prova;
        std::optional<RispostaMessaggio> risposta; // nothing: no question
        bool procede;
        QString domanda;
    };
    // For clipboard pictures the physical size decides. 1024 pixels are about 27.1 cm wide at 96
    // dpi and bring the question, but only about 8.7 cm at 300 dpi (11811 dots per metre) and
    // bring none. A null picture goes through unasked.
    const std::vector<Caso> casi = {
        {"file of 51,200 bytes", [] { return ConfermaFileImmagine(51200); }, std::nullopt, true, {}},
        {"file of 51,201 bytes, Yes", [] { return ConfermaFileImmagine(51201); }, RispostaMessaggio::Si, true,
         domandaFile},
        {"file of 51,201 bytes, No", [] { return ConfermaFileImmagine(51201); }, RispostaMessaggio::No, false,
         domandaFile},
        {"800 x 600 at 96 dpi", [] { return ConfermaImmagineAppunti(Immagine(800, 600)); }, std::nullopt, true, {}},
        {"1024 x 768 at 96 dpi, No", [] { return ConfermaImmagineAppunti(Immagine(1024, 768)); },
         RispostaMessaggio::No, false, domandaAppunti},
        {"1024 x 768 at 96 dpi, Yes", [] { return ConfermaImmagineAppunti(Immagine(1024, 768)); },
         RispostaMessaggio::Si, true, domandaAppunti},
        {"1024 x 768 at 300 dpi", [] { return ConfermaImmagineAppunti(Immagine(1024, 768, 11811)); }, std::nullopt,
         true, {}},
        {"no picture", [] { return ConfermaImmagineAppunti(QImage()); }, std::nullopt, true, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The answer is queued before the call; a case without one gets an empty queue and must
        // raise no message.
        CatturaMessaggi cattura(c.risposta ? std::vector{*c.risposta} : std::vector<RispostaMessaggio>{});
        EXPECT_EQ(c.prova(), c.procede);
        ASSERT_EQ(cattura.messaggi.size(), c.risposta ? 1u : 0u);
        if (c.risposta) {
            const Messaggio& m = cattura.messaggi.front();
            EXPECT_EQ(m.testo, c.domanda);
            EXPECT_EQ(m.icona, IconaMessaggio::Esclamazione);
            EXPECT_EQ(m.pulsanti, PulsantiMessaggio::SiNo);
            // No is the preselected button, so a user who just presses Enter does not go on with
            // the large picture.
            EXPECT_EQ(m.predefinita, RispostaMessaggio::No);
        }
    }
}

TEST_F(ImmaginiTest, SizeInHundredthsOfAMillimetreFollowsTheResolution)
{
    // 800 / 3780 m is 0.21164 m, which makes 21164 hundredths of a millimetre; 600 / 3780 m gives
    // 15873.
    const QSizeF a96 = DimensioniCentesimiMm(Immagine(800, 600));
    EXPECT_NEAR(a96.width(), 21164, 5);
    EXPECT_NEAR(a96.height(), 15873, 5);
    // The two axes keep separate resolutions: twice the dots per metre downwards halves the
    // height, so 100 x 100 pixels measure about 2646 x 1323.
    const QSizeF anisotropa = DimensioniCentesimiMm([] {
        QImage i = Immagine(100, 100);
        i.setDotsPerMeterY(2 * PuntiPerMetro96);
        return i;
    }());
    EXPECT_NEAR(anisotropa.width(), 2 * anisotropa.height(), 1e-6);
}

// ---- choosing a picture --------------------------------------------------------

TEST_F(ImmaginiTest, TheOpenDialogStartsFromTheRememberedType)
{
    struct Caso {
        QString tipo;
        int filtro; // 0: the one the shared dialog last had
    };
    // Filters count from 1, so 6 is the JPEG entry found below at filtri[5]. Upper case matches as
    // well, while "peg" and "png" match no filter and keep the one in the state.
    const Caso casi[] = {{"bmp", 2}, {"dib", 2}, {"wmf", 3}, {"emf", 4}, {"gif", 5},
                         {"jpg", 6}, {"JPG", 6}, {"peg", 0}, {"png", 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo.toStdString());
        richieste.clear();
        // Set again for every case, because the dialog shares this value with the rest of the
        // program and the cases with filter 0 expect to find 4.
        Stato().FiltroDialogoFile = 4;
        Impostazioni().OpenImageExt = c.tipo;
        Impostazioni().OpenImageDir = cartella.path();
        EXPECT_TRUE(ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()}).isNull()); // cancelled
        ASSERT_EQ(richieste.size(), 1u);
        const RichiestaDialogoFile& r = richieste.front();
        EXPECT_EQ(r.filtro, c.filtro ? c.filtro : 4);
        EXPECT_FALSE(r.salva);
        EXPECT_EQ(r.titolo, QStringLiteral("Seleziona immagine"));
        EXPECT_EQ(r.nomeFile, QStringLiteral("*.") + c.tipo);
        EXPECT_EQ(r.cartellaIniziale, cartella.path());
        ASSERT_EQ(r.filtri.size(), 7);
        EXPECT_EQ(r.filtri[5], QStringLiteral("File di interscambio JPEG (*.jpg *.jpeg)"));
        // The call leaves the process in the starting folder even though the dialog was cancelled.
        // The current path comes back with links resolved, hence the canonical form on the other
        // side.
        EXPECT_EQ(QDir::currentPath(), QDir(cartella.path()).canonicalPath());
    }
    // A cancelled dialog remembers nothing.
    EXPECT_FALSE(Memorizzato(QStringLiteral("Settings/OpenImageExt")).has_value());
    // The loop itself filled in the settings in memory, so only the store can show that nothing
    // was saved.
    EXPECT_FALSE(Memorizzato(QStringLiteral("Settings/OpenImageDir")).has_value());
}

// The type remembered is the last three characters of the file name, so "casa.jpeg" leaves "peg"
// and not "jpeg".
TEST_F(ImmaginiTest, AJpegFileIsLoadedAndItsFolderAndTypeRemembered)
{
    QDir(cartella.path()).mkpath(QStringLiteral("foto"));
    const QString jpeg = File(QStringLiteral("foto/casa.jpeg"));
    ASSERT_TRUE(Immagine(30, 20).save(jpeg, "JPG"));
    // Starting from another type shows that the "peg" found afterwards came from the chosen file.
    Impostazioni().OpenImageExt = QStringLiteral("jpg");
    Scegli(jpeg, 6);
    CatturaMessaggi cattura;
    const QImage img = ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()});
    EXPECT_EQ(img.size(), QSize(30, 20));
    EXPECT_TRUE(cattura.messaggi.empty());
    EXPECT_EQ(Impostazioni().OpenImageExt, QStringLiteral("peg"));
    EXPECT_EQ(Memorizzato(QStringLiteral("Settings/OpenImageExt")), QStringLiteral("peg"));
    EXPECT_EQ(Memorizzato(QStringLiteral("Settings/OpenImageDir")), File(QStringLiteral("foto")));
    // One wait, begun and ended: a missing false would leave the user with the waiting pointer.
    EXPECT_EQ(puntatore, (std::vector<bool>{true, false}));

    // The next dialog starts in that folder on the filter the user confirmed.
    ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()});
    ASSERT_EQ(richieste.size(), 2u);
    // "peg" selects no filter by itself, so the 6 can only be the filter confirmed in the previous
    // dialog.
    EXPECT_EQ(richieste[1].filtro, 6);
    EXPECT_EQ(richieste[1].nomeFile, QStringLiteral("*.peg"));
    EXPECT_EQ(richieste[1].cartellaIniziale, File(QStringLiteral("foto")));
}

// The folder "xcasa.bmp" contains the text "casa.bmp". Cutting the path at the first place where
// the file name occurs would leave a folder ending in "x"; the folder must come from the last
// separator.
TEST_F(ImmaginiTest, FolderIsTheFilesOwnEvenWhenAFolderNameHoldsTheFileName)
{
    QDir(cartella.path()).mkpath(QStringLiteral("xcasa.bmp"));
    const QString percorso = File(QStringLiteral("xcasa.bmp/casa.bmp"));
    ASSERT_TRUE(Immagine(4, 4).save(percorso, "BMP"));
    Scegli(percorso, 2);
    EXPECT_FALSE(ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()}).isNull());
    EXPECT_EQ(Impostazioni().OpenImageDir, File(QStringLiteral("xcasa.bmp")));
}

TEST_F(ImmaginiTest, LargeFileAsksAndNoLoadsNothing)
{
    struct Caso {
        qint64 byte;
        std::vector<RispostaMessaggio> risposte;
        size_t domande;
        bool caricata;
    };
    // The sizes stand on both sides of the limit, and the larger one is tried with each answer.
    const Caso casi[] = {{51200, {}, 0, true}, {51201, {RispostaMessaggio::Si}, 1, true},
                         {51201, {RispostaMessaggio::No}, 1, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.byte << " bytes, " << c.risposte.size() << " answers");
        // The store is emptied for each case; otherwise the refused file, which comes last, would
        // find the folder saved by the accepted one before it.
        SvuotaImpostazioni();
        Impostazioni().OpenImageDir.clear();
        const QString percorso = FileDiByte(QStringLiteral("grande.bmp"), c.byte);
        // The cases mean nothing unless the file has the exact size, so that is settled before the
        // call.
        ASSERT_EQ(QFileInfo(percorso).size(), c.byte);
        Scegli(percorso, 2);
        CatturaMessaggi cattura(c.risposte);
        EXPECT_EQ(!ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()}).isNull(), c.caricata);
        EXPECT_EQ(cattura.messaggi.size(), c.domande);
        // A refused file is not remembered either.
        EXPECT_EQ(Memorizzato(QStringLiteral("Settings/OpenImageDir")).has_value(), c.caricata);
    }
}

// The folder and type are stored even though decoding fails, unlike those of a file refused at the
// size question.
TEST_F(ImmaginiTest, UnreadableFileIsReportedAndItsFolderStillRemembered)
{
    const QString percorso = File(QStringLiteral("rotta.gif"));
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The signature is that of a GIF but no image follows, so the failure comes from the
        // content and not from a missing file or a wrong extension.
        f.write("GIF89a non proprio");
    }
    // Some text is put in the panel first, so that finding it empty afterwards proves the failure
    // path cleared it.
    sbStatusBar().ImpostaTesto(1, QStringLiteral("Caricamento in corso..."));
    Scegli(percorso, 5);
    CatturaMessaggi cattura;
    EXPECT_TRUE(ScegliImmagine(Impostazioni(), sbStatusBar(), {Stato(), Finestre(), ProgettoCorrente()}).isNull());
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].testo,
              QStringLiteral("Attenzione! Errore nella lettura del file immagine o file non valido"));
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
    EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
    EXPECT_EQ(Memorizzato(QStringLiteral("Settings/OpenImageDir")), cartella.path());
    EXPECT_EQ(Memorizzato(QStringLiteral("Settings/OpenImageExt")), QStringLiteral("gif"));
    // The normal pointer has to come back on the failure path too.
    EXPECT_FALSE(puntatore.back());
}

// An empty clipboard is an ordinary result here: the caller gets a null picture and the user no
// message.
TEST_F(ImmaginiTest, ClipboardWithoutAWindowSystemGivesNoPicture)
{
    CatturaMessaggi cattura;
    EXPECT_TRUE(ImmagineDagliAppunti().isNull());
    EXPECT_TRUE(cattura.messaggi.empty());
}

// ---- saving a picture ----------------------------------------------------------

TEST_F(ImmaginiTest, SavedBitmapReadsBackAndItsFolderIsRemembered)
{
    Impostazioni().SaveImageDir = cartella.path();
    const QString percorso = File(QStringLiteral("diagramma.bmp"));
    Scegli(percorso);
    CatturaMessaggi cattura;
    EXPECT_TRUE(SalvaImmagineBmp(Impostazioni(), {Stato(), Finestre(), ProgettoCorrente()}, Immagine(12, 7)));
    EXPECT_TRUE(cattura.messaggi.empty());
    ASSERT_EQ(richieste.size(), 1u);
    const RichiestaDialogoFile& r = richieste.front();
    EXPECT_TRUE(r.salva);
    EXPECT_EQ(r.titolo, QStringLiteral("Salva Immagine"));
    EXPECT_EQ(r.filtri, QStringList{QStringLiteral("Bitmap di Windows (*.bmp)")});
    EXPECT_EQ(r.estensionePredefinita, QStringLiteral("bmp"));
    EXPECT_TRUE(r.nomeFile.isEmpty());
    EXPECT_EQ(r.cartellaIniziale, cartella.path());

    // The raw bytes are read first to check the "BM" signature, then decoded as BMP by name, so a
    // file in another format under the same extension would fail.
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.startsWith("BM"));
    const QImage letta = QImage::fromData(dati, "BMP");
    EXPECT_EQ(letta.size(), QSize(12, 7));
    // The colour can be compared exactly because the bitmap is stored without loss.
    EXPECT_EQ(letta.pixel(3, 3), qRgb(200, 40, 40));
    EXPECT_EQ(Memorizzato(QStringLiteral("Settings/SaveImageDir")), cartella.path());
    EXPECT_EQ(puntatore, (std::vector<bool>{true, false}));
}

// Two calls but one request: the null picture is turned away before any dialog opens, while the
// first call fails only because the dialog is cancelled.
TEST_F(ImmaginiTest, CancelOrNoPictureWritesNothing)
{
    CatturaMessaggi cattura;
    EXPECT_FALSE(SalvaImmagineBmp(Impostazioni(), {Stato(), Finestre(), ProgettoCorrente()}, Immagine(4, 4))); // the dialog is cancelled
    EXPECT_FALSE(SalvaImmagineBmp(Impostazioni(), {Stato(), Finestre(), ProgettoCorrente()}, QImage()));
    EXPECT_EQ(richieste.size(), 1u);
    EXPECT_TRUE(cattura.messaggi.empty());
    EXPECT_TRUE(QDir(cartella.path()).isEmpty());
    EXPECT_FALSE(Memorizzato(QStringLiteral("Settings/SaveImageDir")).has_value());
}

TEST_F(ImmaginiTest, FailedWriteKeepsThePreviousFileAndSaysNotWritten)
{
    // Writes beyond a few kilobytes fail as on a full disk.
    struct LimiteFile {
        rlimit precedente{};
        void (*segnale)(int) = nullptr;
        LimiteFile()
        {
            // Passing the file size limit raises SIGXFSZ, which by default ends the process.
            // Ignored, it lets the write fail with an error instead, so it must be ignored before
            // the limit is lowered.
            segnale = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &precedente);
            rlimit piccolo = precedente;
            // Only the soft limit is lowered; the hard one stays, so the destructor can raise the
            // soft limit again without privileges. A 200 x 200 picture needs 120,000 bytes even at
            // three bytes a pixel, well over 4096.
            piccolo.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &piccolo);
        }
        ~LimiteFile()
        {
            // The reverse order of the constructor: the limit goes up first, so the default signal
            // handling never meets the small limit.
            setrlimit(RLIMIT_FSIZE, &precedente);
            std::signal(SIGXFSZ, segnale);
        }
    };
    const QString vecchio = File(QStringLiteral("vecchio.bmp"));
    {
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    struct Caso {
        const char* nome;
        QString percorso;
        bool limite;
    };
    // The first case aims at a file that already exists and the second at a folder nobody creates,
    // so one fails while writing and the other before any byte is written.
    const Caso casi[] = {{"write cut short", vecchio, true},
                         {"missing folder", File(QStringLiteral("manca/nuovo.bmp")), false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scegli(c.percorso);
        CatturaMessaggi cattura;
        bool scritto = true;
        {
            // The limit holds for the whole process, so it lives only in this block and is lifted
            // before the checks run.
            std::optional<LimiteFile> limite;
            if (c.limite)
                limite.emplace();
            scritto = SalvaImmagineBmp(Impostazioni(), {Stato(), Finestre(), ProgettoCorrente()}, Immagine(200, 200));
        }
        EXPECT_FALSE(scritto);
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_TRUE(cattura.messaggi[0].testo.startsWith(QStringLiteral("Errore nel salvataggio dell'immagine")));
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
        EXPECT_FALSE(Memorizzato(QStringLiteral("Settings/SaveImageDir")).has_value());
    }
    QFile f(vecchio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content survives whole, so a failed save must not have truncated or overwritten the
    // file in place.
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    // The listing also shows that no partial or temporary file stays behind.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{QStringLiteral("vecchio.bmp")});
}

// ---- fitting and scaling -------------------------------------------------------

TEST(AdattaImmagine, FillsOneSideAndCentresAlongTheOther)
{
    struct Caso {
        const char* nome;
        QSizeF immagine;
        QSize contenitore;
        std::optional<QRect> posto;
    };
    // The smaller of the two ratios sets the scale: 4000 x 2000 in 100 x 100 scales by 0.025 to
    // 100 x 50, with (100 - 50) / 2 = 25 above. In the rounded case the height 33.3 becomes 33
    // first, and the top is taken from that: 67 / 2 = 33.5, rounded to 34. A zero side on either
    // part gives no rectangle.
    const Caso casi[] = {
        {"landscape in a square", {4000, 2000}, {100, 100}, QRect(0, 25, 100, 50)},
        {"portrait in a square", {1000, 3000}, {90, 90}, QRect(30, 0, 30, 90)},
        {"same proportions", {500, 250}, {200, 100}, QRect(0, 0, 200, 100)},
        {"small picture grows", {10, 10}, {300, 120}, QRect(90, 0, 120, 120)},
        {"rounded to whole units, halves to even", {3000, 1000}, {100, 100}, QRect(0, 34, 100, 33)},
        {"empty picture", {0, 0}, {100, 100}, std::nullopt},
        {"empty container", {100, 50}, {0, 40}, std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(AdattaImmagine(c.immagine, c.contenitore), c.posto);
    }
    // A picture's own size counts in hundredths of a millimetre: pixels that
    // are twice as tall as wide make a square of pixels a portrait.
    QImage alta = Immagine(50, 50);
    // Half the dots per metre makes the 50 rows twice as long, about 1323 x 2646 in all, so the
    // picture fills the height and leaves 25 on each side.
    alta.setDotsPerMeterY(PuntiPerMetro96 / 2);
    EXPECT_EQ(AdattaImmagine(alta, QSize(100, 100)), QRect(25, 0, 50, 100));
}

TEST(AdattaImmagine, PaintsThePictureStretchedIntoItsPlace)
{
    QImage superficie(120, 80, QImage::Format_RGB32);
    superficie.fill(Qt::white);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter p(&superficie);
        DisegnaImmagineAdattata(p, Immagine(20, 10, PuntiPerMetro96, qRgb(0, 0, 255)), QRect(10, 10, 100, 60));
        // A null picture over the whole surface must paint nothing; anything it drew would upset
        // the white pixels checked below.
        DisegnaImmagineAdattata(p, QImage(), QRect(0, 0, 120, 80));
    }
    // 100 x 50 centred vertically in the container: rows 15 to 64.
    EXPECT_EQ(superficie.pixel(12, 16), qRgb(0, 0, 255));
    EXPECT_EQ(superficie.pixel(108, 63), qRgb(0, 0, 255));
    // Rows 12 and 67 lie inside the container but outside the picture, and column 5 lies outside
    // both: the margins are left unpainted.
    EXPECT_EQ(superficie.pixel(50, 12), qRgb(255, 255, 255));
    EXPECT_EQ(superficie.pixel(50, 67), qRgb(255, 255, 255));
    EXPECT_EQ(superficie.pixel(5, 40), qRgb(255, 255, 255));
}

TEST(ScalaImmagine, LargestSizeThatFitsTheBoxInTwips)
{
    // 100 x 50 pixels at 96 dpi are 1500 x 750 twips.
    struct Caso {
        float larghezza, altezza;
        QSize pixel; // at 96 dpi, 15 twips a pixel
    };
    // The tighter side decides again. A box of 3000 x 2880 allows factors 2 and 3.84, so 2 gives
    // 200 x 100 pixels; with a height of 300 the factor is 0.4 and gives 40 x 20. Pictures grow as
    // well as shrink.
    const Caso casi[] = {{3000, 2880, {200, 100}}, {3000, 300, {40, 20}}, {750, 2880, {50, 25}}};
    const QImage img = Immagine(100, 50);
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.larghezza << " x " << c.altezza);
        const QImage s = ScalaImmagine(img, c.larghezza, c.altezza);
        EXPECT_EQ(s.size(), c.pixel);
        EXPECT_EQ(s.pixel(s.width() / 2, s.height() / 2), img.pixel(0, 0));
        const QSizeF d = DimensioniCentesimiMm(s);
        // Measured through the resolution, so a scaled copy with different dots per metre on its
        // two axes would fail even with the right pixel count.
        EXPECT_NEAR(d.width() / d.height(), 2.0, 1e-3);
    }
    EXPECT_EQ(img.size(), QSize(100, 50)); // the picture passed in is left alone
    EXPECT_TRUE(ScalaImmagine(QImage(), 3000, 2880).isNull());
    EXPECT_TRUE(ScalaImmagine(img, 0, 2880).isNull());
}

// ---- hatching ------------------------------------------------------------------

TEST(RiempiConRetino, TilesFromTheCornerWithTheLastOneCut)
{
    using Tagli = std::vector<std::pair<double, double>>;
    struct Caso {
        double tessera, lunghezza;
        Tagli tagli;
    };
    // Each pair is a tile's start and its length, the last cut to what remains. A remainder of
    // 0.25 is dropped while one of 0.5 is kept. Tile and length must run the same way: 10 over -5
    // gives nothing, whereas -30 over -80 gives two whole tiles and a last one of -20. A zero,
    // tiny or NaN tile gives an empty list, so it cannot lead to endless steps.
    const Caso casi[] = {
        {10, 25, {{0, 10}, {10, 10}, {20, 5}}},
        {10, 20, {{0, 10}, {10, 10}}}, // the column at the far edge is 0 wide
        {10, 20.25, {{0, 10}, {10, 10}}},
        {10, 20.5, {{0, 10}, {10, 10}, {20, 0.5}}},
        {-30, -80, {{0, -30}, {-30, -30}, {-60, -20}}}, // downwards on an upward surface
        {10, 5, {{0, 5}}},
        {10, 0, {}},
        {10, -5, {}},
        {0, 25, {}},
        {0.3, 25, {}},
        {std::nan(""), 25, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.tessera << " over " << c.lunghezza);
        const Tagli t = TagliRetino(c.tessera, c.lunghezza);
        // The counts must agree before the loop, which indexes both lists with the size of one.
        ASSERT_EQ(t.size(), c.tagli.size());
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_NEAR(t[i].first, c.tagli[i].first, 1e-9);
            EXPECT_NEAR(t[i].second, c.tagli[i].second, 1e-9);
        }
    }
}

TEST(RiempiConRetino, PaintsUprightTilesOnAnUpwardSurface)
{
    // A surface of 200 x 100 pixels at 96 dpi scaled 0 to 200 across and 100
    // (top) to 0 (bottom); a hatch of 20 x 20 pixels, red above blue, is 20
    // units each way there.
    QImage superficie = Immagine(200, 100, PuntiPerMetro96, qRgb(255, 255, 255));
    QImage retino = Immagine(20, 20, PuntiPerMetro96, qRgb(255, 0, 0));
    // The lower half is blue so that a tile turned upside down by the mirrored axis would show at
    // once.
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            retino.setPixel(x, y, qRgb(0, 0, 255));
    {
        QPainter p(&superficie);
        // The transform maps y to 100 - y, so units grow upwards while pixel rows grow downwards.
        p.setTransform(QTransform(1, 0, 0, -1, 0, 100));
        // The corner (10, 90) falls on pixel (10, 10), and the negative height runs down to unit
        // 10, pixel row 90. Across, 45 units make tiles of 20, 20 and 5, ending at column 55;
        // downwards, 80 units make four whole rows.
        RiempiConRetino(p, retino, 10, 90, 45, -80);
    }
    const QRgb bianco = qRgb(255, 255, 255), rosso = qRgb(255, 0, 0), blu = qRgb(0, 0, 255);
    struct Punto {
        int x, y;
        QRgb colore;
    };
    // Each tile is red in its first ten pixel rows and blue in the next ten: the last row of tiles
    // starts at 70, so 72 is red and 88 blue.
    const Punto punti[] = {
        {12, 12, rosso}, {12, 27, blu},   // the first tile stands upright
        {32, 72, rosso}, {32, 88, blu},   // the last row, whole
        {52, 12, rosso}, {52, 88, blu},   // the last column, 5 units wide
        {57, 12, bianco}, {8, 50, bianco}, // beside the rectangle
        {30, 8, bianco}, {30, 92, bianco}, // above and below it
    };
    for (const Punto& q : punti)
        EXPECT_EQ(superficie.pixel(q.x, q.y), q.colore) << q.x << ", " << q.y;
}

} // namespace CALDAVIA_ID_SORGENTE
