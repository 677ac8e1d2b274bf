// The drawing and results sections of the project document: the plan saved
// inside a project and opened again, the switches, and which pictures travel.
#include "percorsi_prova.h"
#include "core/BarraStato.h"
#include "drawing/disegno_scrittura.h"
#include "drawing/dati_dxf.h"
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"

#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "drawing/dxf/DxfLettura.h"
#include "plan/Piano.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/Xml.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "projectfile/ScritturaDisegno.h"
#include "support/contesto_progetto.h"
#include "support/controllo_ezdxf.h"
#include "drawing/dxf/DxfScrittura.h"
#include "test_scrittura_prova.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// A PNG of `byte` bytes at least, padded after its end.
QByteArray Png(qsizetype byte)
{
    QImage immagine(1, 1, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    // A plain EXPECT, since a fatal ASSERT cannot be used in a function that returns a value. When
    // the encoded pixel fits, the zeros appended below bring the array to exactly the size asked
    // for; PNG decoders stop at the end chunk, so it still reads as a picture.
    EXPECT_LE(png.size(), byte);
    png.append(byte - png.size(), '\0');
    return png;
}

// Gives a test a new project with the four display switches off, and helpers that turn a plan into
// parsed XML. The nodes handed out by Sezioni live in documento_, so they last until the next call
// of Sezioni or the end of the test.
class ScritturaDisegno : public ::testing::Test {
protected:
    // The test's own document, handed to what it tests.
    prova::DocumentoDiProva aperto_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre(), {}};
    // The switches are reached through Comandi(), the same call the tests and the saving use, so a
    // state left by an earlier test would show up in the written sections. Clearing them here
    // makes "False" the starting value.
    void SetUp() override
    {
        InizializzaDatiApplicazione(Stato());
        NuovoProgetto(DocumentoCorrente());
        for (const char* voce : {"mnuShowGrid", "mnuShowAxes", "mnuShowBasePoint", "mnuShowLimits"})
            Comandi().Voce(QString::fromLatin1(voce)).ImpostaSpuntata(false);
    }
    // The sections written for the plan, under a root of their own.
    pugi::xml_node Sezioni(PianoProgetto* piano, bool xmlSemplice = false)
    {
        // The writer produces sibling sections, and an XML document needs a single root, so they
        // are wrapped in one. When nothing is written for the plan, the root comes back with no
        // children, which is what the tests of an absent drawing look for.
        ScrittoreXml x;
        x.Apri("Radice");
        ScriviSezioneDisegno(x, piano, xmlSemplice, Comandi(), sbStatusBar());
        x.Chiudi();
        testo_ = x.Prendi();
        EXPECT_TRUE(documento_.load_buffer(testo_.constData(), size_t(testo_.size())));
        // This node is a handle into documento_, which the next call loads again. Finish with one
        // result before asking for another.
        return documento_.document_element();
    }

    // Writes a file into the test's temporary folder and returns its full path. The QFile closes
    // as it goes out of scope, so the contents are on disk by the time the caller has the path.
    QString File(const QString& nome, const QByteArray& contenuto)
    {
        const QString percorso = cartella_.filePath(nome);
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
        return percorso;
    }

    // Removed with everything in it when the fixture is destroyed, so paths made from it hold for
    // one test.
    QTemporaryDir cartella_;
    pugi::xml_document documento_;
    QByteArray testo_;
};

// Saves a plan, opens the project again, and compares twice: the plan the opening built, and the
// FileDXF text read by ReadDXFText into a drawing of its own. The second reading allows a
// comparison entity by entity against the plan as it was before the save.
TEST_F(ScritturaDisegno, APlanSavedInAProjectOpensAsTheSameDrawing)
{
    // The open project's plan, kept while the opening replaces the project.
    PianoDi(aperto_.Aperto(), Impostazioni(), Comandi());
    const std::shared_ptr<PianoProgetto> piano = aperto_.Aperto().Piano;
    Drawkel& pianta = piano->Drawkel1;
    CostruisciPianta(pianta);
    // Set to 2 so that the change to 1 after the save can be seen.
    pianta.SetFileStatus(2);
    // Two switches on and two off, so that the file has to carry both values and a reading that
    // set them all alike would fail.
    Comandi().Voce(QStringLiteral("mnuShowGrid")).ImpostaSpuntata(true);
    Comandi().Voce(QStringLiteral("mnuShowLimits")).ImpostaSpuntata(true);

    const QString percorso = cartella_.filePath(QStringLiteral("pianta.fvn"));
    {
        // Message boxes raised during the save are caught for as long as this object lives; the
        // braces end the capture before the checks.
        CatturaMessaggi cattura;
        ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
    }
    EXPECT_EQ(pianta.FileStatus(), 1); // the plan matches the saved project

    QFile salvato(percorso);
    ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
    pugi::xml_document documento;
    const QByteArray testo = salvato.readAll();
    ASSERT_TRUE(documento.load_buffer(testo.constData(), size_t(testo.size())));
    const QStringList figli = Figli(documento.document_element());
    // The last six children, in this order: with 20 children, mid(14) gives those at 14 to 19.
    // Sections written before the drawing may change without touching this check.
    EXPECT_EQ(figli.mid(figli.size() - 6), QStringList({"FileDXF", "ShowGrid", "ShowAxes", "ShowBasePoint",
                                                         "ShowLimits", "ImmaginiDXF"}));

    // Turned off between save and opening, so that finding them on again can come from nothing but
    // the file.
    for (const char* voce : {"mnuShowGrid", "mnuShowLimits"})
        Comandi().Voce(QString::fromLatin1(voce)).ImpostaSpuntata(false);
    RisultatoLettura lettura;
    {
        CatturaMessaggi cattura;
        ASSERT_EQ(CaricaProgetto(aperto_, percorso, prova::AperturaDelProgramma(), &lettura), EsitoApertura::Aperto);
    }
    const DisegnoIncorporato letto = lettura.disegno;
    ASSERT_TRUE(letto.presente);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowGrid")).Spuntata());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuShowAxes")).Spuntata());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowLimits")).Spuntata());

    // The plan the project opened with, and the saved text read on its own.
    EXPECT_EQ(PianoDi(aperto_.Aperto(), Impostazioni(), Comandi()).Drawkel1.Entities.Count(), pianta.Entities.Count());
    // The line count reported by the opening must equal the CR LF pairs in the text once its line
    // ends are restored.
    EXPECT_EQ(letto.righe, TestoDxfCrLf(TestoNodo(documento.document_element().child("FileDXF"))).count(u"\r\n"));
    Drawkel riaperta;
    ASSERT_TRUE(ReadDXFText(riaperta, TestoDxfCrLf(TestoNodo(documento.document_element().child("FileDXF")))).ok);
    EXPECT_EQ(riaperta.ACADVersion, QStringLiteral("AC1014"));
    ASSERT_EQ(riaperta.Entities.Count(), pianta.Entities.Count());
    // Items count from 1. The ASSERT on the two counts just above keeps Item(i) within both
    // drawings.
    for (int32_t i = 1; i <= pianta.Entities.Count(); ++i) {
        const DrawkelEntity &a = *pianta.Entities.Item(i), &b = *riaperta.Entities.Item(i);
        EXPECT_EQ(b.EntityType(), a.EntityType()) << i;
        EXPECT_EQ(b.LayerName(), a.LayerName()) << i;
        EXPECT_EQ(b.Handle(), a.Handle()) << i;
        EXPECT_EQ(b.Text(), a.Text()) << i; // "Perché è già così" through the Windows code page
        EXPECT_EQ(b.Vertexes().Count(), a.Vertexes().Count()) << i;
        // The comparison of vertex counts above does not stop the test when it fails, so the loop
        // is bounded by both counts and stays inside the shorter list.
        for (int32_t k = 1; k <= a.Vertexes().Count() && k <= b.Vertexes().Count(); ++k) {
            // Coordinates have passed through decimal text, hence a tolerance here instead of
            // equality.
            EXPECT_NEAR(b.Vertexes().Item(k)->X0(), a.Vertexes().Item(k)->X0(), 1e-6) << i;
            EXPECT_NEAR(b.Vertexes().Item(k)->g42(), a.Vertexes().Item(k)->g42(), 1e-6) << i;
        }
        // The reader keeps a polyline's last vertex and a spline's last point there.
        if (a.Vertexes().IsEmpty() && a.EntityType() != QLatin1String("SPLINE")) {
            EXPECT_NEAR(b.X0(), a.X0(), 1e-6) << i;
            EXPECT_NEAR(b.Y1(), a.Y1(), 1e-6) << i;
        }
    }
}

// A plan imported from a CAD file keeps, in the saved project, every entity
// the model keeps as read (hatches, leaders, a multileader, a mesh, a
// wipeout), each in its own space: the project opens with them, and ezdxf
// reads the drawing the project carries.
TEST_F(ScritturaDisegno, ACadPlanKeepsEveryEntityInItsSpace)
{
    // Both are static: the folder is obtained once in the run, and the temporary directory it may
    // rely on outlives this call.
    static QTemporaryDir proprio;
    static const QString cad = CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/cad_dxf.py"),
                                          QStringLiteral(CALDAVIA_BINARY_DIR "/cad_dxf"), proprio);
    // Called for its effect: the plan must exist before the next line dereferences Piano.
    PianoDi(aperto_.Aperto(), Impostazioni(), Comandi());
    Drawkel& pianta = aperto_.Aperto().Piano->Drawkel1;
    ASSERT_TRUE(ReadDXF(pianta, cad + QStringLiteral("/piano_cad.dxf")).ok);
    // Counts entities by type and space together, so an entity that came back in the wrong space
    // changes the map even if the total is the same. Two hatches in space 0 give {HATCH, 0} the
    // value 2.
    auto tipi = [](const Drawkel& d) {
        std::map<std::pair<QString, int16_t>, int> n;
        for (const auto& e : d.Entities)
            ++n[{e->EntityType(), e->Space()}];
        return n;
    };
    const auto letti = tipi(pianta);
    // count() on a map says whether the key is there, 0 or 1, not how many entities it stands for.
    // These two lines make sure that the imported plan really has something in both spaces before
    // the round trip is judged.
    ASSERT_EQ(letti.count({QStringLiteral("HATCH"), int16_t(0)}), 1u);
    ASSERT_EQ(letti.count({QStringLiteral("VIEWPORT"), int16_t(1)}), 1u);

    const QString percorso = cartella_.filePath(QStringLiteral("cad.fvn"));
    {
        CatturaMessaggi cattura;
        ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
        // Opening replaces the project that holds pianta. What has to be compared afterwards was
        // copied into letti beforehand, and the plan is fetched again through PianoDi.
        ASSERT_EQ(CaricaProgetto(aperto_, percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    }
    EXPECT_EQ(tipi(PianoDi(aperto_.Aperto(), Impostazioni(), Comandi()).Drawkel1), letti);

    QFile salvato(percorso);
    ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
    pugi::xml_document documento;
    const QByteArray testo = salvato.readAll();
    ASSERT_TRUE(documento.load_buffer(testo.constData(), size_t(testo.size())));
    // The drawing is taken out of the project and written as a DXF file of its own, with CR LF
    // line ends, so that a reader independent of this program can judge it.
    const QString dxf = File(QStringLiteral("incorporato.dxf"),
                             TestoDxfCrLf(TestoNodo(documento.document_element().child("FileDXF"))).toUtf8());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/check_dxf.py"), dxf});
    // Waits up to two minutes. The result is also false when Python could not be started, so the
    // test stops here instead of parsing empty output.
    ASSERT_TRUE(python.waitForFinished(120000));
    // The script prints a JSON object keyed by the path it was given. Missing or malformed output
    // turns into an empty object, where "loaded" reads as false, and the next check then fails
    // showing the script's error output.
    const QJsonObject esito = QJsonDocument::fromJson(python.readAllStandardOutput()).object().value(dxf).toObject();
    ASSERT_TRUE(esito.value(QLatin1String("loaded")).toBool()) << python.readAllStandardError().toStdString();
    EXPECT_EQ(esito.value(QLatin1String("audit_errors")).toArray(), QJsonArray());
    std::map<QString, int> modello, carta;
    for (const auto& e : esito.value(QLatin1String("entities")).toArray())
        ++modello[e.toObject().value(QLatin1String("type")).toString()];
    for (const auto& e : esito.value(QLatin1String("paperspace")).toArray())
        ++carta[e.toObject().value(QLatin1String("type")).toString()];
    // Model space is compared as a whole map, so an extra type or a wrong number fails too. For
    // paper space, below, the presence of three types is enough.
    EXPECT_EQ(modello, (std::map<QString, int>{{QStringLiteral("LWPOLYLINE"), 1}, {QStringLiteral("HATCH"), 2},
                                               {QStringLiteral("LEADER"), 1}, {QStringLiteral("MULTILEADER"), 1},
                                               {QStringLiteral("MESH"), 1}, {QStringLiteral("WIPEOUT"), 1}}));
    EXPECT_EQ(carta.count(QStringLiteral("VIEWPORT")), 1u);
    EXPECT_EQ(carta.count(QStringLiteral("TEXT")), 1u);
    EXPECT_EQ(carta.count(QStringLiteral("LINE")), 1u);
}

// A plan saved in a project and opened again comes back whole: a sheet set
// with every paper-space layout (ezdxf reads them, with their names and
// entities, from the plan written at 2000), a plan in millimetres brought
// to metres with every coordinate to its last digit.
TEST_F(ScritturaDisegno, ThePlanComesBackWholeFromTheProject)
{
    static QTemporaryDir proprio;
    static const QString disegni = CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/salvataggio_dxf.py"),
                                              QStringLiteral(CALDAVIA_BINARY_DIR "/salvataggio_dxf"), proprio);
    // Flattens a drawing into one list of numbers in entity order: six for an entity, then two for
    // each vertex, so a polyline with four vertices adds 14. A lost or reordered entity shifts the
    // list and shows up in the comparison.
    auto valori = [](const Drawkel& d) {
        std::vector<double> v;
        for (const auto& e : d.Entities) {
            v.insert(v.end(), {e->X0(), e->Y0(), e->X1(), e->Y1(), e->X2(), e->Y2()});
            for (int32_t k = 1; k <= e->Vertexes().Count(); ++k)
                v.insert(v.end(), {e->Vertexes().Item(k)->X0(), e->Vertexes().Item(k)->Y0()});
        }
        return v;
    };
    for (const char* nome : {"fogli", "millimetri"}) {
        SCOPED_TRACE(nome);
        // Asked for again at each turn, because the opening in the turn before replaced the
        // project and its plan.
        PianoDi(aperto_.Aperto(), Impostazioni(), Comandi());
        Drawkel& pianta = aperto_.Aperto().Piano->Drawkel1;
        ASSERT_TRUE(ReadDXF(pianta, disegni + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".dxf")).ok);
        const bool fogli = QLatin1String(nome) == QLatin1String("fogli");
        // Only the plan in millimetres is scaled: 2500 becomes 2.5. The multiplication leaves
        // values with long binary fractions, which are the hard case for a save that must lose no
        // digit. The sheet set stays as read.
        for (int32_t i = 1; i <= pianta.Entities.Count() && !fogli; ++i)
            pianta.ModifyEntity(i, 0, 0, 0, 0.001, 0.001, 0, 0);
        const std::vector<double> prima = valori(pianta);
        const QString percorso = cartella_.filePath(QLatin1String(nome) + QStringLiteral(".fvn"));
        {
            CatturaMessaggi cattura;
            ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
            ASSERT_EQ(CaricaProgetto(aperto_, percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
        }
        Drawkel& riaperta = PianoDi(aperto_.Aperto(), Impostazioni(), Comandi()).Drawkel1;
        // Exact equality of doubles, with no tolerance: the text in the project must carry enough
        // digits to give back the same value.
        EXPECT_EQ(valori(riaperta), prima);
        const QString dxf = cartella_.filePath(QLatin1String(nome) + QStringLiteral("_2000.dxf"));
        ASSERT_TRUE(WriteDXF(riaperta, dxf, false, 12, 2000).ok);
        const QJsonObject esito = ControlloEzdxf({dxf})[dxf].toObject();
        ASSERT_TRUE(esito[QStringLiteral("loaded")].toBool());
        EXPECT_EQ(esito[QStringLiteral("audit_errors")].toArray(), QJsonArray());
        QStringList layout;
        // Puts a layout's name and the number of entries in its "types" array in one string, so
        // "PIANTA:2" checks both at once, and the list checks the order of the layouts.
        for (const QJsonValue& l : esito[QStringLiteral("layouts")].toArray())
            layout << l.toObject()[QStringLiteral("name")].toString() + QLatin1Char(':') +
                          QString::number(l.toObject()[QStringLiteral("types")].toArray().size());
        if (fogli) {
            EXPECT_EQ(layout, QStringList({"PIANTA:2", "SEZIONE:2", "DIN A1 Title Block:1"}));
        }
    }
}

// Covers the cases in which nothing is written (a drawing with no entities, a null plan, the plain
// XML form), then the full form, and how DisegnoSalvato follows from what was written last.
TEST_F(ScritturaDisegno, NoPlanOrPlainXmlCarriesNoDrawing)
{
    PianoProgetto vuota;
    vuota.Drawkel1.NewDrawing();
    EXPECT_TRUE(Figli(Sezioni(&vuota)).isEmpty());
    EXPECT_TRUE(Figli(Sezioni(nullptr)).isEmpty());

    PianoProgetto piano;
    Drawkel& pianta = piano.Drawkel1;
    CostruisciPianta(pianta);
    pianta.SetFileStatus(2);
    EXPECT_TRUE(Figli(Sezioni(&piano, true)).isEmpty());
    // DisegnoSalvato is given the plan alone, with no word of the format, so its effect rests on
    // the write that came before it. After a plain write the status stays 2; after the full write
    // below the same call brings it to 1.
    DisegnoSalvato(piano);
    EXPECT_EQ(pianta.FileStatus(), 2); // a plain XML file holds none of it

    const pugi::xml_node radice = Sezioni(&piano);
    EXPECT_EQ(Figli(radice), QStringList({"FileDXF", "ShowGrid", "ShowAxes", "ShowBasePoint", "ShowLimits",
                                          "ImmaginiDXF"}));
    // A switch that is off is written as "False", not left out, and the picture list is present
    // even when it has nothing in it.
    EXPECT_EQ(QString::fromUtf8(radice.child("ShowAxes").text().get()), QStringLiteral("False"));
    EXPECT_TRUE(Figli(radice.child("ImmaginiDXF")).isEmpty());
    EXPECT_EQ(pianta.FileStatus(), 2); // until the document is saved
    DisegnoSalvato(piano);
    EXPECT_EQ(pianta.FileStatus(), 1);
}

// Builds IMAGE entities that point by handle to IMAGEDEF objects holding a file path, then checks
// which of those files end up in ImmaginiDXF.
TEST_F(ScritturaDisegno, OnlyPicturesRestoredOrAttachedTravel)
{
    struct Caso {
        const char* nome;
        QByteArray byte;
        bool allegata;
        bool viaggia;
    };
    // The cases differ by one condition at a time. An attached picture of 101 bytes travels and
    // one of 100 does not, so the size must be over 100; 400 bytes do not help a file that was not
    // attached, nor do 300 bytes that are no PNG.
    const Caso casi[] = {
        {"allegata.png", Png(101), true, true},
        {"estranea.png", Png(400), false, false}, // a path the drawing names, nothing more
        {"piccola.png", Png(100), true, false},
        {"testo.png", QByteArray(300, 'x'), true, false}, // no picture at all
    };
    PianoProgetto piano;
    Drawkel& pianta = piano.Drawkel1;
    pianta.NewDrawing();
    int n = 0;
    for (const Caso& c : casi) {
        const QString percorso = File(QString::fromLatin1(c.nome), c.byte);
        if (c.allegata)
            AllegaImmagineDisegno(piano, percorso);
        // AddObject makes the new object the one reached through Obj, so the setters that follow
        // must come before the next AddObject.
        pianta.AddObject();
        pianta.Obj->SetObjectType(QStringLiteral("IMAGEDEF"));
        // Handles run A0, A1, A2, A3 in table order. QString::number gives lower-case hexadecimal,
        // hence toUpper; the IMAGE entity below must carry the same text to find its definition.
        pianta.Obj->SetHandle(QString::number(0xA0 + n, 16).toUpper());
        pianta.Obj->Setg1(percorso);
        NuovaEntita(pianta, "IMAGE", "0").Setg340(QString::number(0xA0 + n, 16).toUpper());
        ++n;
    }
    // A second picture of the first definition, and one of a definition that is not there.
    NuovaEntita(pianta, "IMAGE", "0").Setg340(QStringLiteral("A0"));
    // No object has the handle FF, so this entity must be passed over without a picture being
    // written.
    NuovaEntita(pianta, "IMAGE", "0").Setg340(QStringLiteral("FF"));
    // A picture restored from a project file travels again.
    const QString ripristinata = File(QStringLiteral("~temppicDXF_B0.bmp"), Png(150));
    // A restored picture is recorded with its handle and path, and travels without a call to
    // AllegaImmagineDisegno.
    piano.ImmaginiRipristinate.push_back({QStringLiteral("B0"), ripristinata});
    pianta.AddObject();
    pianta.Obj->SetObjectType(QStringLiteral("IMAGEDEF"));
    pianta.Obj->SetHandle(QStringLiteral("B0"));
    pianta.Obj->Setg1(ripristinata);
    NuovaEntita(pianta, "IMAGE", "0").Setg340(QStringLiteral("B0"));

    const pugi::xml_node immagini = Sezioni(&piano).child("ImmaginiDXF");
    QStringList handle;
    // The name ImmagineDXF is used at two levels: the outer element groups one picture, and its
    // child of the same name holds the bytes in Base64, next to Handle.
    for (pugi::xml_node i = immagini.child("ImmagineDXF"); i; i = i.next_sibling("ImmagineDXF")) {
        handle << QString::fromUtf8(i.child("Handle").text().get());
        QByteArray byte;
        EXPECT_TRUE(BytesBase64(i.child("ImmagineDXF"), &byte));
        EXPECT_GT(byte.size(), 100);
    }
    // One entry for an IMAGE entity, not for a definition, in entity order: A0 appears twice
    // because two entities use it. A1, A2 and A3 fail a condition of the table, and FF has no
    // definition.
    EXPECT_EQ(handle, QStringList({"A0", "A0", "B0"}));
}

// Builds the document's text in memory twice, with the calculation command enabled and then
// disabled, and tells from EPi and from the sections before FileDXF whether a calculation was run.
TEST_F(ScritturaDisegno, ResultsAreWrittenWhenTheCalculationIsEnabled)
{
    // The results sections come before the plan's, after a calculation run
    // that only an enabled calculation command asks for.
    CostruisciPianta(PianoDi(aperto_.Aperto(), Impostazioni(), Comandi()).Drawkel1);
    for (bool abilitato : {true, false}) {
        Comandi().Voce(QStringLiteral("menu_fabbisogno")).ImpostaAbilitata(abilitato);
        aperto_.Aperto().EPi = -1; // a calculation run sets it again
        const QByteArray testo = TestoDocumentoProgetto(aperto_.Aperto(), {Impostazioni(), Comandi(), sbStatusBar(), ServiziCalcolo()}, {});
        pugi::xml_document documento;
        ASSERT_TRUE(documento.load_buffer(testo.constData(), size_t(testo.size())));
        const QStringList figli = Figli(documento.document_element());
        const qsizetype dxf = figli.indexOf(QStringLiteral("FileDXF"));
        // indexOf gives -1 when FileDXF is missing, so this stops the test in that case too, and
        // it keeps dxf - 3 below a valid position.
        ASSERT_GE(dxf, 4);
        if (abilitato) {
            EXPECT_NE(aperto_.Aperto().EPi, -1);
            EXPECT_EQ(figli.mid(dxf - 3, 4), QStringList({"DatiCalcolati", "DatiCalcolati11300", "DatiCalcolati12831",
                                                          "FileDXF"}));
        } else {
            EXPECT_EQ(aperto_.Aperto().EPi, -1);
            // With the command disabled the results sections are left out altogether, not written
            // empty: the options come directly before the drawing.
            EXPECT_EQ(figli.value(dxf - 1), QStringLiteral("Opzioni"));
        }
    }
}

// A project whose drawing reads no entity (every group code of its text
// damaged): the opening says that the drawing could not be read and leaves
// the plan empty; a save writes the drawing's text back as the file held it,
// until the plan is replaced.
TEST_F(ScritturaDisegno, ADrawingThatReadsNoEntityIsToldAndKeptThroughTheSaves)
{
    // Reads the FileDXF text straight from a saved project, without the program's own opening, so
    // that it can be compared as it stands in the file.
    const auto testoDelDisegno = [](const QString& percorso) {
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray testo = file.readAll();
        pugi::xml_document documento;
        EXPECT_TRUE(documento.load_buffer(testo.constData(), size_t(testo.size())));
        return TestoNodo(documento.document_element().child("FileDXF"));
    };
    const QString danneggiato = QStringLiteral(CALDAVIA_TEST_DATA "/projects/disegno_danneggiato.fvn");
    const QString originale = testoDelDisegno(danneggiato);
    // The decoded text still contains the characters &#13; at its line ends. The last part of the
    // test uses them to tell this text from a newly written one.
    ASSERT_TRUE(originale.contains(QStringLiteral("\nENTITIES&#13;\n")));

    QString percorso = danneggiato;
    sbStatusBar().ImpostaLarghezzaTwips(3, 3000); // the progress panel's, where the bar shows
    // The first turn opens the damaged project and saves salvato0.fvn; the second opens that file
    // and saves salvato1.fvn. The text must therefore survive being read from a file the program
    // itself wrote, and the warning must come up again.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        {
            CatturaMessaggi cattura;
            ASSERT_EQ(CaricaProgetto(aperto_, percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
            // Exactly one message: the opening still succeeds, and the unreadable drawing is told
            // once.
            ASSERT_EQ(cattura.messaggi.size(), 1u);
            EXPECT_EQ(cattura.messaggi[0].testo,
                      QStringLiteral("Attenzione! Il disegno del progetto non si può leggere: non vi si trova nessuna "
                                     "entità. La pianta non è stata caricata."));
        }
        ASSERT_TRUE(aperto_.Aperto().Piano);
        EXPECT_TRUE(aperto_.Aperto().Piano->Drawkel1.Entities.IsEmpty());
        // The progress goes with the opening, the text kept for the saves read.
        EXPECT_EQ(sbStatusBar().Testo(3), QString());
        percorso = cartella_.filePath(QStringLiteral("salvato%1.fvn").arg(volta));
        CatturaMessaggi cattura;
        ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
        // Compared with the text of the first file, not with the turn before, so small changes
        // cannot add up unseen.
        EXPECT_EQ(testoDelDisegno(percorso), originale);
    }

    // The designer's plan replaces it.
    Drawkel& pianta = aperto_.Aperto().Piano->Drawkel1;
    // Drawn into the plan the opening left empty. From here the plan has entities of its own, and
    // they must take the place of the kept text at the next save.
    CostruisciPianta(pianta);
    pianta.SetFileStatus(2);
    const QString sostituito = cartella_.filePath(QStringLiteral("sostituito.fvn"));
    CatturaMessaggi cattura;
    ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), sostituito, prova::SalvataggioDelProgramma()));
    const QString nuovo = testoDelDisegno(sostituito);
    // None of the old text may remain, and the new text must read back with as many entities as
    // the plan, which the damaged one could not do.
    EXPECT_FALSE(nuovo.contains(QStringLiteral("&#13;")));
    Drawkel riletta;
    ASSERT_TRUE(ReadDXFText(riletta, TestoDxfCrLf(nuovo)).ok);
    EXPECT_EQ(riletta.Entities.Count(), pianta.Entities.Count());
}
} // namespace CALDAVIA_ID_SORGENTE
