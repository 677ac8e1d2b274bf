// Opening project files: refused and unreadable files leave the open project
// as it was, with the program's messages; the outcome tells opened, refused,
// failed; the Open command remembers only the folder of a file that opened.
#include "core/Notifiche.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"
#include "plan/Piano.h"
#include "prova_progetto.h"

#include "core/Comandi.h"
#include "projectfile/Scrittura.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/ProgettoModello.h"
#include "support/contesto_progetto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Takes the text by value, so the caller's fixture bytes stay whole for the next case, and
// replaces every occurrence of `da`. The check comes first because QByteArray::replace does
// nothing when the text is missing: a changed fixture would then give an unaltered file, and the
// case would no longer test what its name says.
QByteArray Sostituisci(QByteArray testo, const char* da, const char* a)
{
    EXPECT_TRUE(testo.contains(da)) << da;
    return testo.replace(da, a);
}

// Gives the shared fixture a suite name of its own. Each test gets a fresh object, with its own
// document, temporary folder, `messaggi` and `letto`.
class Apertura : public ProvaProgetto {};

TEST_F(Apertura, BadFilesAreRefusedAndTheOpenProjectStaysAsItWas)
{
    const QByteArray completo = LeggiFixture(QStringLiteral("completo.fvn"));
    const QByteArray quirela = LeggiFixture(QStringLiteral("quirela.qrl"));
    const QString estraneo = QStringLiteral("Attenzione! Il file '%1' non è un file di tipo Caldavia 6.");
    const QString nonValido = QStringLiteral("Attenzione! Il file %1 non è valido");
    // The marker is 19 characters long, so 30 past its start falls 11 characters into the
    // picture's base64 text. A file cut there ends in the middle of the data, with its elements
    // still open.
    const qsizetype primaImmagine = completo.indexOf("dt:dt=\"bin.base64\">") + 30;

    struct Caso {
        const char* nome;
        QByteArray contenuto;
        // Both message texts hold one %1, filled with the path when the case runs, since the path
        // is not known here.
        QString messaggio; // %1 = path
        bool quirela = false;
    };
    // The message depends on how far the file gets. A first line that holds something other than a
    // comment at its very start gives `estraneo`, even for two blanks or a byte-order mark before
    // a good project. An empty file, a blank first line, or a comment followed by XML that is cut,
    // absent or of another identity gives `nonValido`. Both root tags are renamed together so that
    // the XML stays well formed and only the name is wrong.
    const std::vector<Caso> casi = {
        {"XML declaration", "<?xml version=\"1.0\"?>\r\n" + completo, estraneo},
        {"byte-order mark", "\xEF\xBB\xBF" + completo, estraneo},
        {"blank before the comment", "  " + completo, estraneo},
        {"plain text", "Questo non è un progetto", estraneo},
        {"empty file", "", nonValido},
        {"blank first line", " \r\n" + completo, nonValido},
        {"comment then no XML", "<!-- commento -->\r\nciao mondo", nonValido},
        {"wrong root", Sostituisci(Sostituisci(completo, "<ProgettoFalvena10>", "<ProgettoAltro>"),
                                   "</ProgettoFalvena10>", "</ProgettoAltro>"),
         nonValido},
        {"wrong identity", Sostituisci(completo, "ORVESTA-Falvena10", "ORVESTA-Quirela"), nonValido},
        {"identity with a trailing blank", Sostituisci(completo, "ORVESTA-Falvena10<", "ORVESTA-Falvena10 <"),
         nonValido},
        {"no identity", Sostituisci(completo, "<IdentificativoXML>ORVESTA-Falvena10</IdentificativoXML>", ""),
         nonValido},
        {"truncated among the zones", completo.left(completo.indexOf("<ZoneTermiche>") + 200), nonValido},
        {"truncated inside a picture", completo.left(primaImmagine), nonValido},
        {"own file opened as Quirela", completo, nonValido, true},
        {"Quirela file opened as own", quirela, nonValido},
        {"comment only", "<!-- solo un commento -->", nonValido},
    };

    // A different project from the one the cases are cut from is opened first, so a refused file
    // that leaked part of its content into the model would show in the snapshot.
    ASSERT_EQ(Apri(Fixture(QStringLiteral("precedente.fvn"))), EsitoApertura::Aperto);
    // Marked before the snapshot, so that a refusal which clears the modified flag is noticed as
    // well. After a plain opening the flag would be false anyway and its loss could not be seen.
    SegnaProgettoModificato(documento_.Documento());
    // Taken once for all the cases: a change made by any of them stays visible in the comparisons
    // that follow.
    const QByteArray prima = Istantanea(letto);

    for (const Caso& c : casi) {
        // The same name serves every case. Scrivi truncates, so nothing of a longer case remains
        // behind a shorter one.
        const QString percorso = Scrivi(QStringLiteral("caso.fvn"), c.contenuto);
        EXPECT_EQ(Apri(percorso, c.quirela), EsitoApertura::Rifiutato) << c.nome;
        // Apri replaces `messaggi` at each call, so the count is that of this opening alone. It is
        // an ASSERT because the next lines read element 0, which must exist.
        ASSERT_EQ(messaggi.size(), 1u) << c.nome;
        EXPECT_EQ(messaggi[0].testo, c.messaggio.arg(percorso)) << c.nome;
        EXPECT_EQ(messaggi[0].icona, IconaMessaggio::Critica) << c.nome;
        // `letto` is still the result of the first opening, because Apri leaves it alone when a
        // file does not open. The snapshot therefore compares the model, the menu checks and the
        // earlier reading together.
        EXPECT_EQ(Istantanea(letto), prima) << c.nome;
        EXPECT_TRUE(documento_.Aperto().ProgettoModificato) << c.nome;
    }
}

TEST_F(Apertura, UnreadableFilesFailAndChangeNothing)
{
    ASSERT_EQ(Apri(Fixture(QStringLiteral("completo.fvn"))), EsitoApertura::Aperto);
    const QByteArray prima = Istantanea(letto);
    // Two ways of being unreadable: a path where there is no file, and the temporary folder
    // itself, which exists but cannot be read as a file. Both must count as failed, not as
    // refused, and give the same message.
    for (const QString& percorso : {cartella_.filePath(QStringLiteral("manca.fvn")), cartella_.path()}) {
        EXPECT_EQ(Apri(percorso), EsitoApertura::Fallito) << percorso.toStdString();
        ASSERT_EQ(messaggi.size(), 1u);
        EXPECT_EQ(messaggi[0].testo, QStringLiteral("Attenzione! Errore durante il caricamento di ") + percorso);
        EXPECT_EQ(Istantanea(letto), prima);
    }
    // Only a failure has a code other than 0. A refusal gives the same 0 as a success, so a caller
    // that needs to tell those two apart must look at the outcome and not at the code.
    EXPECT_EQ(CodiceApertura(EsitoApertura::Fallito), 1);
    EXPECT_EQ(CodiceApertura(EsitoApertura::Rifiutato), 0);
    EXPECT_EQ(CodiceApertura(EsitoApertura::Aperto), 0);
}

// The "&Viste" checks follow the opened drawing's program layers.
TEST_F(Apertura, LeSpunteDelleVisteSeguonoILayerDelDisegnoAperto)
{
    ASSERT_EQ(Apri(Fixture(QStringLiteral("completo.fvn"))), EsitoApertura::Aperto);
    // The layers are changed in the open plan and then saved, so the file opened below carries a
    // LOCALI layer that is off and a VOLUME layer that is on.
    Drawkel& d = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    d.AddLayer(QStringLiteral("LOCALI"), 6);
    d.AddLayer(QStringLiteral("VOLUME"));
    d.Layers.Find(QStringLiteral("LOCALI"))->SetLayerOn(false);
    const QString percorso = cartella_.filePath(QStringLiteral("viste.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(ProgettoCorrente(), percorso, prova::SalvataggioDelProgramma()));
    const struct {
        const char* voce;
        bool prima, dopo;
    } casi[] = {{"mnuEditLocali", true, false},
                {"mnuEditVolume", false, true},
                {"mnuEvidenzia", false, true}};
    // Every check is first set to the opposite of what is expected after the opening. An opening
    // that left one untouched would fail, where a check already right would prove nothing.
    for (const auto& c : casi)
        Comandi().Voce(QLatin1String(c.voce)).ImpostaSpuntata(c.prima);
    ASSERT_EQ(Apri(percorso), EsitoApertura::Aperto);
    for (const auto& c : casi)
        EXPECT_EQ(Comandi().Voce(QLatin1String(c.voce)).Spuntata(), c.dopo) << c.voce;
}

TEST_F(Apertura, OpenCommandRemembersOnlyTheFolderOfAnOpenedFile)
{
    // The two folders must exist before the files are put in them, as neither QFile::copy nor the
    // opening in Scrivi creates a folder. Good and bad files are kept apart so that the remembered
    // folder tells which one was used.
    QDir(cartella_.path()).mkpath(QStringLiteral("buoni"));
    QDir(cartella_.path()).mkpath(QStringLiteral("cattivi"));
    const QString buono = cartella_.filePath(QStringLiteral("buoni/casa.fvn"));
    QFile::copy(Fixture(QStringLiteral("completo.fvn")), buono);
    // A lone XML declaration is enough for a refusal, since the file does not start with a
    // comment.
    const QString cattivo = Scrivi(QStringLiteral("cattivi/rotto.fvn"), "<?xml version=\"1.0\"?>");
    // The extension is in capitals on purpose: the project must still be named Casa.fvn when this
    // file opens.
    const QString quirela = cartella_.filePath(QStringLiteral("buoni/Casa.QRL"));
    QFile::copy(Fixture(QStringLiteral("quirela.qrl")), quirela);

    std::vector<RichiestaDialogoFile> richieste;
    QString scelto;
    int filtro = 1;
    // Plays the user's part in the file dialog. It reads `scelto` and `filtro` by reference at
    // each call, so the steps below steer it by changing those two, and an empty `scelto` stands
    // for Cancel. Each request is kept, to check what the command asked for.
    Finestre().DialogoFile = [&](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
        richieste.push_back(r);
        if (scelto.isEmpty())
            return std::nullopt;
        return SceltaDialogoFile{scelto, filtro};
    };
    // Starts with no folder remembered, so the value found after the first success can only come
    // from that opening.
    Impostazioni().OpenQRLDir.clear();

    // The command is called directly here and not through Apri, so the messages need a capture of
    // their own. It lasts to the end of the test and gathers those of every step.
    CatturaMessaggi cattura;
    EXPECT_EQ(ApriProgetto(documento_.Documento(), prova::AperturaDelProgramma()), EsitoApertura::Annullato);
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Apri progetto"));
    EXPECT_EQ(richieste[0].filtri, FiltriApriProgetto());
    EXPECT_EQ(richieste[0].estensionePredefinita, QStringLiteral("fvn"));
    EXPECT_FALSE(richieste[0].salva);

    scelto = buono;
    EXPECT_EQ(ApriProgetto(documento_.Documento(), prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    EXPECT_EQ(Impostazioni().OpenQRLDir, QFileInfo(buono).absolutePath());

    // The refused file lies in another folder, yet the remembered one stays that of the good file.
    // The dialog's starting folder also shows that the earlier success was put to use.
    scelto = cattivo;
    EXPECT_EQ(ApriProgetto(documento_.Documento(), prova::AperturaDelProgramma()), EsitoApertura::Rifiutato);
    EXPECT_EQ(Impostazioni().OpenQRLDir, QFileInfo(buono).absolutePath());
    EXPECT_EQ(richieste.back().cartellaIniziale, QFileInfo(buono).absolutePath());

    scelto = cartella_.filePath(QStringLiteral("cattivi/manca.fvn"));
    // The capture already holds the message of the refusal above, so only the growth from here is
    // counted. A failure adds two: the one the loading gives by itself, as in the test of
    // unreadable files, and then the command's own, which is the last.
    const size_t primaDelFallito = cattura.messaggi.size();
    EXPECT_EQ(ApriProgetto(documento_.Documento(), prova::AperturaDelProgramma()), EsitoApertura::Fallito);
    ASSERT_EQ(cattura.messaggi.size(), primaDelFallito + 2);
    EXPECT_EQ(cattura.messaggi.back().testo,
              QStringLiteral("Attenzione! Si è verificato un errore sul file durante il caricamento di ") + scelto
                  + QStringLiteral(". Correggere le anomalie e ripetere l'operazione."));
    EXPECT_EQ(Impostazioni().OpenQRLDir, QFileInfo(buono).absolutePath());

    // The filter decides the edition: the same Quirela file under the first
    // filter is no project of this program.
    scelto = quirela;
    filtro = 1;
    EXPECT_EQ(ApriProgetto(documento_.Documento(), prova::AperturaDelProgramma()), EsitoApertura::Rifiutato);
    // Same file, second filter: now it is read as a Quirela project and opens. The flag that
    // selected this reading must be down again afterwards, or the next ordinary file would be read
    // as Quirela too. The project's name takes the .fvn extension while its path still points at
    // the .QRL file.
    filtro = 2;
    EXPECT_EQ(ApriProgetto(documento_.Documento(), prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    EXPECT_FALSE(Stato().AperturaProgettoQuirela);
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("Casa.fvn"));
    EXPECT_EQ(documento_.Aperto().PercorsoProgetto, quirela);
    // The hook refers to local variables of this test, so it is dropped before they go out of
    // scope.
    Finestre().DialogoFile = nullptr;
}

TEST_F(Apertura, SuccessfulOpeningDrivesTheWindowsAndTheRecentFiles)
{
    std::vector<QString> passi;
    // Context object of the two connections below. Qt cuts them when it is destroyed, so they end
    // with the test body, before TearDown runs.
    QObject finestra;
    QStringList aperti;
    int sostituzioni = 0;
    QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::aperto, &finestra, [&](const QString& p) { aperti << p; });
    // Marks the project as modified while it is being announced, as a window refilling its fields
    // might. The flag is expected to be false at the end, so the opening has to clear it after
    // this signal and not before.
    QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::sostituito, &finestra, [&] {
        ++sostituzioni;
        SegnaProgettoModificato(documento_.Documento()); // a refill that marks the project does not count
    });
    ServiziFinestre& g = Finestre();
    // The hooks that matter for the order all write into `passi`, and the others store the value
    // they receive. One list compared as a whole catches a missing step, a repeated one and a
    // wrong order alike.
    g.PreparaEditor = [&] { passi.push_back(QStringLiteral("prepara")); };
    g.MostraEditor = [&] { passi.push_back(QStringLiteral("mostra")); };
    g.ScartaInputInAttesa = [&] { passi.push_back(QStringLiteral("scarta")); };
    // With state 0 the stored geometry is applied. The test of the maximised editor below returns
    // 2, and there it is not.
    g.StatoEditor = [] { return 0; };
    g.GeometriaEditor = [] { return GeometriaFinestra{100, 100, 5000, 4000}; };
    GeometriaFinestra applicata;
    g.ImpostaGeometriaEditor = [&](const GeometriaFinestra& geo) { applicata = geo; };
    // The room inside the main window, width then height. The stored geometry is judged and
    // narrowed against these 20000 by 9000.
    g.AreaInternaPrincipale = [] { return std::pair<double, double>{20000, 9000}; };
    double albero = 0;
    g.ImpostaLarghezzaAlbero = [&](double l) { albero = l; };
    g.AttivaNodo = [&](const QString& nodo) { passi.push_back(QStringLiteral("nodo ") + nodo); };
    g.RidimensionaEditor = [&] { passi.push_back(QStringLiteral("ridimensiona")); };
    int statoImpostato = -1;
    g.ImpostaStatoEditor = [&](int s) { statoImpostato = s; };
    QString titoloPrincipale, titoloEditor;
    g.ImpostaTitoli = [&](const QString& p, const QString& e) {
        titoloPrincipale = p;
        titoloEditor = e;
    };
    QString recente;
    g.AggiungiFileRecente = [&](const QString& p) { recente = p; };
    g.MostraPianta = [&] { passi.push_back(QStringLiteral("disegno")); };

    const QString percorso = Fixture(QStringLiteral("completo.fvn"));
    ASSERT_EQ(Apri(percorso), EsitoApertura::Aperto);
    EXPECT_TRUE(messaggi.empty());
    // The window is made first and shown holding the project, once the input
    // given meanwhile is dropped.
    const std::vector<QString> attesi = {QStringLiteral("prepara"), QStringLiteral("nodo Zone termiche"),
                                         QStringLiteral("disegno"), QStringLiteral("ridimensiona"),
                                         QStringLiteral("scarta"),  QStringLiteral("mostra"),
                                         QStringLiteral("nodo Zone termiche")};
    EXPECT_EQ(passi, attesi);
    // Saved geometry, narrowed to the main window, negative left raised to 0.
    EXPECT_EQ(applicata.top, 120);
    // The file stores left -60 and width 30000, which become 0 and the 20000 of the main window.
    // Its top 120 and height 7000 fit within 9000 and are taken as they are.
    EXPECT_EQ(applicata.left, 0);
    EXPECT_EQ(applicata.width, 20000);
    EXPECT_EQ(applicata.height, 7000);
    EXPECT_TRUE(letto.geometriaApplicata);
    EXPECT_EQ(albero, 2400);
    EXPECT_EQ(statoImpostato, 0);
    EXPECT_EQ(titoloPrincipale, QStringLiteral("Caldavia 6"));
    EXPECT_EQ(titoloEditor, QStringLiteral("completo.fvn"));
    EXPECT_EQ(recente, percorso);
    EXPECT_TRUE(letto.disegno.presente);
    EXPECT_EQ(PianoDi(documento_.Aperto(), Impostazioni(), Comandi()).Drawkel1.Entities.Count(), 2); // the plan holds the drawing
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuExportDXF")).Abilitata());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("menu_salva")).Abilitata());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuFileExportQuirela")).Abilitata());
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("completo.fvn"));
    EXPECT_EQ(documento_.Aperto().PercorsoProgetto, percorso);
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
    EXPECT_FALSE(documento_.Aperto().ProgettoMaiSalvato);
    // The windows hear once of the opened project, filled.
    EXPECT_EQ(sostituzioni, 1);
    // Comparing the whole list also proves that the signal came just once.
    EXPECT_EQ(aperti, QStringList{percorso});
}

// A stored geometry the window cannot use opens it at its opening size:
// 11900 twips wide, three quarters of the document area high.
TEST_F(Apertura, UnusableStoredGeometryGivesTheOpeningSize)
{
    const QByteArray completo = LeggiFixture(QStringLiteral("completo.fvn"));
    // The fields are in the order top, left, width, height, so this is 11900 wide and 9000 × 3/4 =
    // 6750 high, placed at the corner.
    const GeometriaFinestra predefinita{0, 0, 11900, 6750};
    struct Caso {
        // Texts, since they are pasted into the file as they stand. Height comes before width
        // here, the reverse of the order in GeometriaFinestra, which matters when a row is added.
        const char* nome;
        const char* top;
        const char* left;
        const char* height;
        const char* width;
        GeometriaFinestra attesa;
    };
    // The last rows show where the limit lies. With left 19000 only 1000 of the 9000 width would
    // be inside the 20000 frame, and the geometry is given up. With left 15000 and top 5000 there
    // remain 5000 of 9000 across and 4000 of 6000 down, and it is kept without being moved.
    const Caso casi[] = {
        {"all zero", "0", "0", "0", "0", predefinita},
        {"too narrow", "100", "100", "7000", "300", predefinita},
        {"too low", "100", "100", "200", "9000", predefinita},
        {"off the frame to the right", "100", "25000", "7000", "9000", predefinita},
        {"off the frame below", "9500", "100", "7000", "9000", predefinita},
        {"mostly off the frame", "100", "19000", "7000", "9000", predefinita},
        {"usable", "100", "200", "6000", "9000", GeometriaFinestra{100, 200, 9000, 6000}},
        {"usable, partly outside", "5000", "15000", "6000", "9000", GeometriaFinestra{5000, 15000, 9000, 6000}},
    };
    ServiziFinestre& g = Finestre();
    g.StatoEditor = [] { return 0; };
    g.GeometriaEditor = [] { return GeometriaFinestra{100, 100, 5000, 4000}; };
    GeometriaFinestra applicata;
    g.ImpostaGeometriaEditor = [&](const GeometriaFinestra& geo) { applicata = geo; };
    g.AreaInternaPrincipale = [] { return std::pair<double, double>{20000, 9000}; };
    QTemporaryDir cartella;
    for (const Caso& c : casi) {
        // Each case starts again from the untouched text, because the replacements look for the
        // values the fixture has. If one of them found nothing, the usable cases would fail, as
        // their four values all differ from those the fixture would give.
        QByteArray testo = completo;
        testo.replace("<FormTop>120</FormTop>", QByteArray("<FormTop>") + c.top + "</FormTop>");
        testo.replace("<FormLeft>-60</FormLeft>", QByteArray("<FormLeft>") + c.left + "</FormLeft>");
        testo.replace("<FormHeight>7000</FormHeight>", QByteArray("<FormHeight>") + c.height + "</FormHeight>");
        testo.replace("<FormWidth>30000</FormWidth>", QByteArray("<FormWidth>") + c.width + "</FormWidth>");
        const QString percorso = cartella.filePath(QStringLiteral("geometria.fvn"));
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        // Closed before the opening, so that what QFile still holds in its buffer is on disk when
        // the file is read.
        f.close();
        // Cleared so that the geometry of the case before cannot pass for this one's.
        applicata = {};
        ASSERT_EQ(Apri(percorso), EsitoApertura::Aperto) << c.nome;
        EXPECT_EQ(applicata.top, c.attesa.top) << c.nome;
        EXPECT_EQ(applicata.left, c.attesa.left) << c.nome;
        EXPECT_EQ(applicata.width, c.attesa.width) << c.nome;
        EXPECT_EQ(applicata.height, c.attesa.height) << c.nome;
        // True for the opening size as well: the flag tells that a geometry was given to the
        // window, not that the stored one was usable.
        EXPECT_TRUE(letto.geometriaApplicata) << c.nome;
    }
}

// A stored tree width too small to show the tree (0 among them), or not a
// number, opens the tree at its opening width; a usable one is taken.
TEST_F(Apertura, ATreeWidthTooSmallToUseGivesTheOpeningWidth)
{
    const QByteArray completo = [] {
        QFile f(Fixture(QStringLiteral("completo.fvn")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Also stops the test when the fixture could not be read, as the text is then empty. Without
    // this element the replacements below would change nothing.
    ASSERT_TRUE(completo.contains("<FormTreeViewWidth>2400</FormTreeViewWidth>"));
    const struct {
        const char* larghezza;
        // The limit lies between 1199, which gives the opening width of 2800, and 1200, which is
        // taken as it is. Negative, empty and non-numeric texts fall back in the same way.
        double attesa;
    } casi[] = {{"0", 2800}, {"-300", 2800}, {"15", 2800}, {"1199", 2800}, {"nan", 2800},
                {"", 2800},  {"1200", 1200}, {"2400", 2400}, {"6000", 6000}};
    double albero = -1;
    Finestre().ImpostaLarghezzaAlbero = [&](double l) { albero = l; };
    QTemporaryDir cartella;
    for (const auto& c : casi) {
        QByteArray testo = completo;
        testo.replace("<FormTreeViewWidth>2400</FormTreeViewWidth>",
                      QByteArray("<FormTreeViewWidth>") + c.larghezza + "</FormTreeViewWidth>");
        const QString percorso = cartella.filePath(QStringLiteral("albero.fvn"));
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        f.close();
        // No case expects -1, so an opening that never sets the width fails instead of passing on
        // the value left by the case before.
        albero = -1;
        ASSERT_EQ(Apri(percorso), EsitoApertura::Aperto) << c.larghezza;
        EXPECT_EQ(albero, c.attesa) << c.larghezza;
    }
}

TEST_F(Apertura, MaximisedEditorKeepsItsGeometry)
{
    ServiziFinestre& g = Finestre();
    g.StatoEditor = [] { return 2; };
    g.GeometriaEditor = [] { return GeometriaFinestra{}; };
    // A flag and not a geometry, because what counts is that the hook is not called at all,
    // whatever it might have been given.
    bool applicata = false;
    g.ImpostaGeometriaEditor = [&](const GeometriaFinestra&) { applicata = true; };
    int stato = -1;
    g.ImpostaStatoEditor = [&](int s) { stato = s; };
    ASSERT_EQ(Apri(Fixture(QStringLiteral("completo.fvn"))), EsitoApertura::Aperto);
    EXPECT_FALSE(applicata);
    EXPECT_FALSE(letto.geometriaApplicata);
    EXPECT_EQ(stato, 0); // the saved window state is applied all the same
}

// The tree node the editor shows: the file's, or, for a file that names
// none, the one of the file opened before into the same document. Another
// document keeps its own.
TEST_F(Apertura, AFileWithoutATreeNodeKeepsTheNodeOfTheFileBefore)
{
    QStringList attivati;
    Finestre().AttivaNodo = [&](const QString& nodo) { attivati << nodo; };
    const QByteArray completo = LeggiFixture(QStringLiteral("completo.fvn"));
    const QString locali = Scrivi(QStringLiteral("locali.fvn"),
                                  Sostituisci(completo, "<FormTreeViewNode>Zone termiche<", "<FormTreeViewNode>Locali<"));
    // The element is there but empty, which is not the same as a file without it: an empty node is
    // taken as the file's own and replaces the remembered one.
    const QString vuoto = Scrivi(QStringLiteral("vuoto.fvn"),
                                 Sostituisci(completo, "<FormTreeViewNode>Zone termiche<", "<FormTreeViewNode><"));
    const QString senza = Fixture(QStringLiteral("precedente.fvn"));
    // The cases rely on this fixture not naming a node at all. If it gained one, they would no
    // longer try the fallback.
    ASSERT_FALSE(LeggiFixture(QStringLiteral("precedente.fvn")).contains("FormTreeViewNode"));
    struct Caso {
        const char* nome;
        QString percorso;
        QStringList attivati; // while the header is read (a file's node), then once the project shows
        QString nodo;
    };
    const QString zone = QStringLiteral("Zone termiche");
    // The order matters, as all the cases open into the same document and a file without a node
    // shows the one left by the row above. A file with a node activates it twice, and one without
    // activates only once, at the end. Opening precedente.fvn after two different nodes shows that
    // the latest is kept, not the first.
    const Caso casi[] = {
        {"a file with a node", Fixture(QStringLiteral("completo.fvn")), {zone, zone}, zone},
        {"a file without one", senza, {zone}, zone},
        {"another node", locali, {QStringLiteral("Locali"), QStringLiteral("Locali")}, QStringLiteral("Locali")},
        {"without one again", senza, {QStringLiteral("Locali")}, QStringLiteral("Locali")},
        {"an empty node", vuoto, {QString(), QString()}, QString()},
    };
    for (const Caso& c : casi) {
        attivati.clear();
        ASSERT_EQ(Apri(c.percorso), EsitoApertura::Aperto) << c.nome;
        EXPECT_EQ(attivati, c.attivati) << c.nome;
        EXPECT_EQ(documento_.Documento().Selezioni.NodoProgettoCaricato, c.nodo) << c.nome;
        // The JSON dump must report the same node as the document's selections, the remembered one
        // included.
        EXPECT_EQ(ProgettoLettoInJson(documento_.Documento(), letto)[QStringLiteral("Lettura")]
                      .toObject()[QStringLiteral("NodoProgettoCaricato")]
                      .toString(),
                  c.nodo)
            << c.nome;
    }

    // The last case left an empty node, so a file naming Locali is opened again. Otherwise the
    // empty node expected of the second document would look the same as one leaked from this one.
    ASSERT_EQ(Apri(locali), EsitoApertura::Aperto);
    DocumentoProgetto altro;
    attivati.clear();
    {
        // This opening goes to another document and so cannot use Apri, which captures the
        // messages for the current one.
        CatturaMessaggi cattura;
        ASSERT_EQ(CaricaProgetto(altro, senza, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    }
    // A new document has no earlier node to fall back on, so the single activation is with an
    // empty name, and the first document still remembers Locali.
    EXPECT_EQ(attivati, QStringList{QString()});
    EXPECT_EQ(altro.Selezioni.NodoProgettoCaricato, QString());
    EXPECT_EQ(documento_.Documento().Selezioni.NodoProgettoCaricato, QStringLiteral("Locali"));
}

TEST_F(Apertura, QuirelaProjectWarnsAndCountsAsNeverSaved)
{
    const QString percorso = Fixture(QStringLiteral("quirela.qrl"));
    ASSERT_EQ(Apri(percorso, true), EsitoApertura::Aperto);
    // Unlike an own file, which opens without messages, this one opens and still gives one. The
    // outcome is Aperto all the same, so the message is a warning and not a refusal.
    ASSERT_EQ(messaggi.size(), 1u);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("ATTENZIONE! Il file proviene dal programma 'Quirela Professional'.\n\n"
                                                "Effetturare le opportune integrazioni dei dati prima di procedere "
                                                "nel calcolo"));
    EXPECT_EQ(messaggi[0].icona, IconaMessaggio::Esclamazione);
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("quirela.fvn"));
    EXPECT_EQ(documento_.Aperto().PercorsoProgetto, percorso);
    // Never saved but not modified: the project has no .fvn file yet, although nothing has been
    // changed since it was opened.
    EXPECT_TRUE(documento_.Aperto().ProgettoMaiSalvato);
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
    // A change enables Save As but not a plain Save over the .qrl.
    SegnaProgettoModificato(documento_.Documento());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("menu_salva")).Abilitata());
}

} // namespace CALDAVIA_ID_SORGENTE
