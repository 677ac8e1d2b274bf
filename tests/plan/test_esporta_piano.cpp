// The plan exported as DXF in the nine versions of the dialog, and the
// Esporta submenus that follow the plan's status.
#include "../ambiente_prova.h"
#include "../dialogo_file_prova.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/DrawkelClass.h"
#include "plan/EsportaPiano.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "comandi_piano_prova.h"
#include "drawing/dati_dxf.h"
#include "drawing/dxf/DxfLettura.h"
#include "percorsi_prova.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Runs the plan's DXF and picture exports against a scripted file dialog and checks the files
// written, the messages shown and the settings left behind. The fixture gives each test a
// temporary folder and a plan of one line, and a test queues an answer with Scegli or Annulla
// before it calls the export command. The dialog keeps the requests it received, so the type, name
// and title proposed can be read afterwards. The menu test needs no dialog, so it stands outside
// the fixture and resets the environment itself.
struct ProvaEsporta : ::testing::Test {
    ProvaEsporta() { AmbienteNuovo(); }
    ~ProvaEsporta() override { AmbienteNuovo(); }

    // Declared before dialogo, so it is destroyed after it: the windows' services are still
    // guarded while the dialog goes away.
    GuardiaValore<ServiziFinestre> finestre{Finestre()};
    DialogoFileProva dialogo;
    QTemporaryDir cartella;
    PianoProgetto piano;
    // Wraps the program-wide state and settings, which is why the tests can read through
    // Impostazioni() what a command stored.
    const ContestoPiano contesto{Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre()};

    void SetUp() override
    {
        dialogo.InstallaDialogoFile();
        NuovoDisegno(piano, Impostazioni());
        // A single LINE from (0,0) to (4,3); the ezdxf test counts on there being exactly one.
        DrawkelClass::Instance().AddLine(piano.Drawkel1, 0, 0, 0, 4, 3, 0, 0, QString(), QStringLiteral("STRUTTUR"));
    }
    QString Percorso(const QString& nome) const { return cartella.filePath(nome); }
};

// A file that cannot be opened reads as empty, so a missing export fails a comparison and does not
// stop the test.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of $ACADVER in a DXF text.
QString CodiceScritto(const QByteArray& testo)
{
    // DXF text alternates a line of group code with a line of value: $ACADVER at line k is
    // followed by its group code at k + 1 and the version at k + 2. The loop bound keeps k + 2
    // inside a file cut short, and trimmed() drops the padding and any carriage return.
    const QList<QByteArray> righe = testo.split('\n');
    for (qsizetype k = 0; k + 2 < righe.size(); ++k)
        if (righe[k].trimmed() == "$ACADVER")
            return QString::fromLatin1(righe[k + 2].trimmed());
    // No header variable found: the empty result matches none of the codes expected.
    return {};
}

TEST_F(ProvaEsporta, OgniTipoScriveIlSuoCodiceEPoiLoPreseleziona)
{
    // Types are numbered from 1, newest version first, in the order of the dialog's filters.
    const struct {
        int tipo;
        const char* codice;
    } casi[] = {{1, "AC1021"}, {2, "AC1018"}, {3, "AC1015"}, {4, "AC1014"}, {5, "AC1012"},
                {6, "AC1009"}, {7, "AC1006"}, {8, "AC1004"}, {9, "AC1003"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        const QString file = Percorso(QStringLiteral("pianta%1.dxf").arg(c.tipo));
        dialogo.Scegli(file, c.tipo);
        ASSERT_TRUE(mnuEsportaDXF_Click(ProgettoCorrente(), piano, {}, contesto));
        EXPECT_EQ(CodiceScritto(Leggi(file)), QLatin1String(c.codice));
        EXPECT_EQ(piano.Drawkel1.FileStatus(), 1);
        // The next export opens on the version just written.
        dialogo.Annulla();
        // Cancelled on purpose: the call is made for the request it adds, which is then the last
        // one in richieste.
        mnuEsportaDXF_Click(ProgettoCorrente(), piano, {}, contesto);
        EXPECT_EQ(dialogo.richieste.back().filtro, c.tipo);
    }
    // The very first request, made before any export had been written.
    const RichiestaDialogoFile& r = dialogo.richieste.front();
    EXPECT_TRUE(r.salva);
    EXPECT_EQ(r.titolo, QStringLiteral("Esporta File DXF"));
    ASSERT_EQ(r.filtri.size(), 9);
    // The list counts from 0 and the types from 1: filtri[2] is type 3, written as AC1015, and
    // filtri[5] is type 6, AC1009.
    EXPECT_EQ(r.filtri[2], QStringLiteral("File di interscambio grafico DXF ver. 2000 (*.dxf)"));
    EXPECT_EQ(r.filtri[5], QStringLiteral("File di interscambio grafico DXF ver. 12 (*.dxf)"));
    EXPECT_EQ(Impostazioni().SaveDXFDir, cartella.path());
}

// A reader independent of the program opens the file, so an error shared by its own writer and
// reader cannot hide.
TEST_F(ProvaEsporta, EzdxfLeggeLaVersioneScritta)
{
    const QString file = Percorso(QStringLiteral("pianta.dxf"));
    dialogo.Scegli(file, 3);
    ASSERT_TRUE(mnuEsportaDXF_Click(ProgettoCorrente(), piano, {}, contesto));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                                 "print(d.dxfversion, len(d.modelspace().query('LINE')))"),
                  file});
    // Also false when the interpreter cannot be started, so the test fails here before comparing
    // any output.
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("AC1015 1"));
}

TEST_F(ProvaEsporta, LaVersioneLettaSceglieIlTipo)
{
    // A code of none of the types keeps the type the dialog last had; the
    // name proposed is the last DXF file of the state given.
    const QString cartellaPrima = Impostazioni().SaveDXFDir;
    // A state of the test's own, so the last filter and file name are known and the program-wide
    // state is not involved. The settings in conStato are still the shared ones, hence the folder
    // saved above for the comparison at the end.
    StatoApplicazione stato;
    stato.FiltroDialogoFile = 4;
    stato.UltimoFileDXF = Percorso(QStringLiteral("importato.dxf"));
    const ContestoPiano conStato{stato, Impostazioni(), Comandi(), sbStatusBar(), Finestre()};
    const struct {
        const char* letto;
        // The unknown AC1032 comes first, while the filter is still the 4 set above. The other
        // codes expect 6, 8 and 7, so none of them can pass by falling back on 4.
        int tipo;
    } casi[] = {{"AC1032", 4}, {"AC1009", 6}, {"AC1004", 8}, {"AC1006", 7}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.letto);
        piano.Drawkel1.ACADVersion = QLatin1String(c.letto);
        dialogo.Annulla();
        EXPECT_FALSE(mnuEsportaDXF_Click(ProgettoCorrente(), piano, {}, conStato));
        EXPECT_EQ(dialogo.richieste.back().filtro, c.tipo);
        EXPECT_EQ(dialogo.richieste.back().nomeFile, stato.UltimoFileDXF);
    }
    // Cancelled: nothing written, no folder remembered.
    EXPECT_EQ(Impostazioni().SaveDXFDir, cartellaPrima);
    EXPECT_FALSE(QFile::exists(stato.UltimoFileDXF));
}

TEST_F(ProvaEsporta, UnaScritturaFallitaLoDiceELasciaIlVecchioFile)
{
    // A name so long that no temporary file fits beside it.
    const QString file = Percorso(QString(250, QLatin1Char('p')));
    {
        // The inner scope closes the file, so its old content is on disk before the export tries
        // to replace it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    CatturaMessaggi cattura;
    dialogo.Scegli(file, 1);
    EXPECT_FALSE(mnuEsportaDXF_Click(ProgettoCorrente(), piano, {}, contesto));
    EXPECT_EQ(Leggi(file), QByteArray("vecchio"));
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
    EXPECT_TRUE(cattura.messaggi[0].testo.contains(file));

    // A picture export with no view to draw from fails the same way.
    dialogo.Scegli(Percorso(QStringLiteral("vista.bmp")), 1);
    // The empty braces pass ports without a SaveBMP. The same catcher is still active, so the
    // count goes from one message to two.
    EXPECT_FALSE(mnuEsportaImmagine_Click(ProgettoCorrente(), {}, contesto));
    ASSERT_EQ(cattura.messaggi.size(), 2u);
    EXPECT_TRUE(cattura.messaggi[1].testo.contains(QStringLiteral("vista.bmp")));
}

TEST_F(ProvaEsporta, IlDialogoImmagineProponeIlTipoUsatoPerUltimo)
{
    PorteEsportaPiano porte;
    QStringList scritti;
    // The comma operator appends the name to scritti and then returns true, which reports the
    // picture as saved.
    porte.SaveBMP = [&](const QString& n) { return scritti << QStringLiteral("bmp ") + n, true; };
    porte.SaveWMF = [&](const QString& n) { return scritti << QStringLiteral("wmf ") + n, true; };
    const QString file = Percorso(QStringLiteral("vista.wmf"));
    dialogo.Scegli(file, 2);
    ASSERT_TRUE(mnuEsportaImmagine_Click(ProgettoCorrente(), porte, contesto));
    // Comparing the whole list also shows that SaveBMP was not called for type 2.
    EXPECT_EQ(scritti, QStringList{QStringLiteral("wmf ") + file});
    EXPECT_EQ(Impostazioni().SaveImageExt, QStringLiteral("wmf"));
    EXPECT_EQ(Impostazioni().SaveImageDir, cartella.path());

    // The second dialog is cancelled because what matters is its proposal: extension, name pattern
    // and filter must all come from the wmf export just made.
    dialogo.Annulla();
    EXPECT_FALSE(mnuEsportaImmagine_Click(ProgettoCorrente(), porte, contesto));
    const RichiestaDialogoFile& r = dialogo.richieste.back();
    EXPECT_EQ(r.titolo, QStringLiteral("Esporta File Immagine"));
    EXPECT_EQ(r.nomeFile, QStringLiteral("*.wmf"));
    EXPECT_EQ(r.estensionePredefinita, QStringLiteral("wmf"));
    EXPECT_EQ(r.filtro, 2);
    EXPECT_EQ(r.filtri, (QStringList{QStringLiteral("Windows Bitmap (*.bmp)"),
                                     QStringLiteral("Windows Meta File (*.wmf)")}));
}

TEST(EsportaMenu, EsportaSegueLoStatoDelDisegno)
{
    AmbienteNuovo();
    BancoComandiPiano banco;
    banco.menu.Collega(banco.comandi);
    Drawkel& d = banco.comandi.Piano().Drawkel1;
    // The final 0 checks that the entries are disabled again after having been enabled, not merely
    // that they start disabled.
    for (const int stato : {0, 1, 2, 0}) {
        SCOPED_TRACE(stato);
        d.SetFileStatus(stato);
        // The two menus' own commands run after the status changes and before their export entries
        // are read.
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuPlanimetria")));
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuDisPlanimetria")));
        EXPECT_EQ(Comandi().Voce(QStringLiteral("mnuExportDXF")).Abilitata(), stato > 0);
        EXPECT_EQ(Comandi().Voce(QStringLiteral("mnuDisExportDXF")).Abilitata(), stato > 0);
    }
    for (const char* voce : {"mnuEsportaDXF", "mnuEsportaImmagine", "mnuDisEsportaDXF", "mnuDisEsportaImmagine"})
        EXPECT_TRUE(ComandoDisponibile(Comandi(), QLatin1String(voce))) << voce;
    AmbienteNuovo();
}

// A plan read from a CAD file with hatches, leaders, a multileader and a
// mesh: a version without some of these kinds writes the rest and says how
// many entities it left out; one that has them all says nothing.
TEST_F(ProvaEsporta, LaVersioneCheNonHaUnTipoLoLasciaFuoriEDiceQuanti)
{
    // Static and declared before cad, which is built with it: the folder is prepared once and
    // lasts as long as the path that may point into it.
    static QTemporaryDir proprio;
    static const QString cad = CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/cad_dxf.py"),
                                          QStringLiteral(CALDAVIA_BINARY_DIR "/cad_dxf"), proprio);
    ASSERT_TRUE(ReadDXF(piano.Drawkel1, cad + QStringLiteral("/piano_cad.dxf")).ok);
    // The two counts cover both wordings of the warning, plural for 6 entities and singular for 1.
    const struct {
        int tipo;
        const char* messaggio;
    } casi[] = {
        {6, "Attenzione! 6 entità del disegno non sono state esportate: la versione DXF scelta non le prevede."},
        {1, "Attenzione! 1 entità del disegno non è stata esportata: la versione DXF scelta non la prevede."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        CatturaMessaggi cattura;
        dialogo.Scegli(Percorso(QStringLiteral("cad%1.dxf").arg(c.tipo)), c.tipo);
        // Leaving entities out still counts as a successful export: the result is true and the
        // icon an exclamation, where a failed write gives false and a critical one.
        ASSERT_TRUE(mnuEsportaDXF_Click(ProgettoCorrente(), piano, {}, contesto));
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
    }
}
} // namespace CALDAVIA_ID_SORGENTE
