// The Importa entries through the main window's dispatch, on the registered
// engine's plan, with a scripted file dialog.
#include "percorsi_prova.h"
#include "plan/comandi_piano_prova.h"

#include "core/ComandiFile.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/ui/CollegamentoPiano.h"
#include "platform/MessageBox.h"

#include "core/Comandi.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <optional>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// The constructor body connects the engine once all members exist, and the destructor disconnects
// it while they still do. A test needs only to set scelto and the bench's answers before it runs
// an entry.
class ImportazioneProva : public ::testing::Test {
protected:
    ImportazioneProva() { b.menu.Collega(b.comandi); }
    ~ImportazioneProva() override { b.menu.Scollega(&b.comandi); }

    prova::BancoComandiPiano b;
    std::vector<RichiestaDialogoFile> richieste;
    QString scelto; // "" cancels
    // Replaces the program's file dialog with a lambda that keeps each request and answers from
    // scelto. It reads richieste and scelto through this, so it is declared after them: members go
    // in reverse order, and the hook's holder is destroyed before the values its lambda uses.
    GuardiaValore<std::function<std::optional<SceltaDialogoFile>(const RichiestaDialogoFile&)>> dialogo{
        Finestre().DialogoFile, [this](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
            richieste.push_back(r);
            if (scelto.isEmpty())
                return std::nullopt;
            return SceltaDialogoFile{scelto, 1};
        }};
};

TEST_F(ImportazioneProva, BothEntriesImportTheChosenDrawingAndRecogniseIt)
{
    // The plan entry and the drawing entry must behave alike, so both run the same body. Zones and
    // structures are emptied at the start of each round; otherwise the second entry could pass on
    // what the first one recognised.
    for (const char* voce : {"mnuImportaDXF", "mnuDisImportaDXF"}) {
        b.P().ZoneTermiche = {};
        b.P().StruttureDisperdenti = {};
        scelto = QStringLiteral(CALDAVIA_TEST_DATA "/dxf/import_metri.dxf");
        // The answers are taken in order: "1" for the scale question, then "3", which comes back
        // below as AltezzaElemento.
        b.risposteInboxs = {QStringLiteral("1"), QStringLiteral("3")};
        b.vista.chiamate.clear();
        // Declared inside the loop, so the count of one message further down concerns this round
        // alone.
        CatturaMessaggi messaggi;
        ASSERT_TRUE(Comandi().Esegui(QLatin1String(voce)));

        ASSERT_FALSE(richieste.empty());
        // The requests pile up over both rounds, so the latest one is at the back.
        const RichiestaDialogoFile& r = richieste.back();
        EXPECT_FALSE(r.salva);
        EXPECT_EQ(r.titolo, QStringLiteral("Importa File DXF"));
        EXPECT_EQ(r.filtri, (QStringList{QStringLiteral("File di interscambio grafico DXF (*.dxf)"),
                                         QStringLiteral("Tutti (*.*)")}));
        EXPECT_EQ(r.estensionePredefinita, QStringLiteral("dxf"));

        EXPECT_FLOAT_EQ(b.P().ZoneTermiche[1].volume, 300) << voce;
        EXPECT_EQ(b.P().StruttureDisperdenti[1].NumeroEntita, 2) << voce;
        // The surface is compared within 1e-4, wider than the few last-place units EXPECT_FLOAT_EQ
        // allows for the volume and the height.
        EXPECT_NEAR(b.P().StruttureDisperdenti[1].superficie, 24, 1e-4) << voce;
        EXPECT_FLOAT_EQ(b.comandi.S.AltezzaElemento, 3) << voce;
        // The layer views follow the imported drawing, and it can be exported again.
        EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuEvidenzia")).Spuntata()) << voce;
        EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuExportDXF")).Abilitata()) << voce;
        EXPECT_FALSE(b.aggiornamenti.isEmpty()) << voce;
        EXPECT_TRUE(b.vista.chiamate.contains(QStringLiteral("ZoomExtents"))) << voce;
        // Only the note of the unit the drawing declares (metres).
        ASSERT_EQ(messaggi.messaggi.size(), 1u) << voce;
        EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith(
            QStringLiteral("Il disegno dichiara come unità di misura il metro")))
            << voce;
    }
}

TEST_F(ImportazioneProva, CancelledDialogChangesNothing)
{
    // scelto is still empty here, so the scripted dialog answers nullopt. The count taken
    // beforehand gives the state that the drawing must keep.
    const int32_t entita = b.D().Entities.Count();
    // Esegui answers true even though nothing is imported: the result tells that the entry was
    // run, not that a file came in.
    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuImportaDXF")));
    EXPECT_EQ(richieste.size(), 1u);
    EXPECT_EQ(b.D().Entities.Count(), entita);
    // No prompt was recorded, so the cancel stops the import before its first question.
    EXPECT_TRUE(b.etichette.isEmpty());
    EXPECT_FALSE(InUso(b.P().ZoneTermiche[1].in_uso));
    EXPECT_TRUE(b.aggiornamenti.isEmpty());
}

TEST_F(ImportazioneProva, ThePictureEntriesAskForThePictureThroughTheFileDialog)
{
    for (const char* voce : {"mnuImportaImmagine", "mnuDisImportaImmagine"}) {
        // Emptied for each entry, so that exactly one request can be asked of each; the choice
        // stays empty and the import ends at the dialog.
        richieste.clear();
        ASSERT_TRUE(Comandi().Esegui(QLatin1String(voce)));
        ASSERT_EQ(richieste.size(), 1u) << voce;
        EXPECT_EQ(richieste[0].titolo, QStringLiteral("Seleziona immagine"));
        EXPECT_TRUE(b.etichette.isEmpty());
    }
}

// Every plan that comes in marks the project modified: a drawing recognised,
// a drawing alone ("Annulla" at the scale question), a picture; a cancelled
// dialog leaves it as it was.
TEST_F(ImportazioneProva, AnImportedPlanMarksTheProjectModified)
{
    // The picture case needs a real file on disk; the folder and the picture in it are removed
    // when this object goes out of scope.
    QTemporaryDir cartella;
    QImage immagine(40, 30, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    const QString figura = cartella.filePath(QStringLiteral("pianta.png"));
    ASSERT_TRUE(immagine.save(figura));
    struct Caso {
        const char* nome;
        const char* voce;
        QString file;
        // The replies to the questions in order; a null QString is "Annulla". The list is empty
        // where the dialog itself is cancelled, since no question is reached.
        std::vector<QString> risposte;
        bool modificato;
    };
    const QString dxf = QStringLiteral(CALDAVIA_TEST_DATA "/dxf/import_metri.dxf");
    // The same null answer has opposite results. At the drawing's scale question the drawing stays
    // without recognition and the project counts as modified; at the picture's scale question
    // nothing comes in and the flag stays false.
    const std::vector<Caso> casi = {
        {"recognised", "mnuImportaDXF", dxf, {QStringLiteral("1"), QStringLiteral("3")}, true},
        {"drawing alone", "mnuImportaDXF", dxf, {QString()}, true},
        {"picture", "mnuImportaImmagine", figura, {QStringLiteral("2")}, true},
        {"dialog cancelled", "mnuImportaDXF", QString(), {}, false},
        {"picture scale cancelled", "mnuImportaImmagine", figura, {QString()}, false},
    };
    for (const Caso& c : casi) {
        // The flag and the save entry are put back before each case. The first three cases end
        // with both set, so without this the two cancelled ones would find them still on.
        b.P().ProgettoModificato = false;
        Comandi().Voce(QStringLiteral("menu_salvan")).ImpostaAbilitata(false);
        scelto = c.file;
        // assign replaces the whole queue, so an answer left unused by one case cannot reach the
        // next.
        b.risposteInboxs.assign(c.risposte.begin(), c.risposte.end());
        CatturaMessaggi messaggi;
        ASSERT_TRUE(Comandi().Esegui(QLatin1String(c.voce))) << c.nome;
        EXPECT_EQ(b.P().ProgettoModificato, c.modificato) << c.nome;
        EXPECT_EQ(Comandi().Voce(QStringLiteral("menu_salvan")).Abilitata(), c.modificato) << c.nome;
    }
}

// An imported drawing is shown whole from its first picture on: each
// regeneration (the read's, and the recognition's when it runs) is at the
// drawing's extents, and it is not repainted after them.
TEST_F(ImportazioneProva, TheDrawingIsRegeneratedAtItsExtentsAlone)
{
    struct Caso {
        const char* nome;
        std::vector<QString> risposte;
        // How many regenerations the import may make: one for the read alone, two when recognition
        // follows.
        size_t rigenerazioni;
    };
    const std::vector<Caso> casi = {{"drawing alone", {QString()}, 1},
                                    {"recognised", {QStringLiteral("1"), QStringLiteral("3")}, 2}};
    for (const Caso& caso : casi) {
        // Each case gets a new widget on the same plan, so its view and its counters start afresh.
        PianoWidget vista(b.comandi.Piano());
        vista.resize(400, 300);
        DrawkelControllo& c = vista.Controllo();
        // The view starts on a window from -5000 to -4000 on both axes. A regeneration made before
        // the import moves the view would record those limits and fail the comparison with the
        // extents.
        c.ZoomWindow(-5000, -5000, -4000, -4000);
        std::vector<DrawkelBox> viste;
        int ridisegni = 0;
        // Connected after ZoomWindow, so a regeneration caused by that zoom is not counted. The
        // limits are copied at each signal, because a later zoom would overwrite them in the
        // control.
        QObject::connect(&c, &DrawkelControllo::RegenEnded,
                         [&] { viste.push_back({c.MinX(), c.MaxX(), c.MinY(), c.MaxY()}); });
        QObject::connect(&c, &DrawkelControllo::RefreshEnded, [&] { ++ridisegni; });
        scelto = QStringLiteral(CALDAVIA_TEST_DATA "/dxf/import_metri.dxf");
        b.risposteInboxs.assign(caso.risposte.begin(), caso.risposte.end());
        CatturaMessaggi messaggi;
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuImportaDXF"))) << caso.nome;
        // Measured after the import, when the drawing holds the entities whose extents are wanted.
        const DrawkelBox estensioni = b.D().DrawingExtents(b.D().ViewTransform, DrawkelSpazio::Modello);
        // Stops on extents without width, against which the comparisons below would prove nothing.
        ASSERT_GT(estensioni.MaxX, estensioni.MinX) << caso.nome;
        EXPECT_EQ(viste.size(), caso.rigenerazioni) << caso.nome;
        for (const DrawkelBox& v : viste) {
            EXPECT_NEAR(v.MinX, estensioni.MinX, 1e-6) << caso.nome;
            EXPECT_NEAR(v.MaxX, estensioni.MaxX, 1e-6) << caso.nome;
            EXPECT_NEAR(v.MinY, estensioni.MinY, 1e-6) << caso.nome;
            EXPECT_NEAR(v.MaxY, estensioni.MaxY, 1e-6) << caso.nome;
        }
        EXPECT_EQ(ridisegni, 0) << caso.nome;
    }
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
