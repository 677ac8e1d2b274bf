/*
 * Checks the table of menu entries and toolbar buttons behind Comandi(), and the routines that
 * show, enable, check and caption them. Ripristina brings the table to its design state; Avvio()
 * then shapes it as at start-up, and later calls switch commands for an open project, a drawing or
 * the active window. An entry can be run only when it is enabled and a handler is registered for
 * it, and its button follows it. Each real change is announced by name through Avvisi(). The tests
 * share this table, the status bar and Stato(), so the fixture resets them.
 */
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Resets the table before and after each test, so captions and flags set by one test do not reach
// the next. The printer hook is cleared as well, since it is a function put in by a test.
struct ComandiTest : ::testing::Test {
    void SetUp() override
    {
        Comandi().StampanteInstallata = nullptr;
        Comandi().Ripristina();
        sbStatusBar().ImpostaBarraStato();
        Stato().ModalitaSnap = 0;
    }
    void TearDown() override
    {
        Comandi().StampanteInstallata = nullptr;
        Comandi().Ripristina();
    }
    static const VoceMenu& V(const char* nome)
    {
        const VoceMenu* voce = Comandi().TrovaVoce(QString::fromUtf8(nome));
        EXPECT_NE(voce, nullptr) << nome;
        static VoceMenu vuota;
        return voce ? *voce : vuota;
    }
    // The same lookup for toolbar buttons, by key: a missing one is reported, and an empty button
    // is returned in its place.
    static const PulsanteToolbar& P(const char* chiave)
    {
        const PulsanteToolbar* p = Comandi().TrovaPulsante(QString::fromUtf8(chiave));
        EXPECT_NE(p, nullptr) << chiave;
        static PulsanteToolbar vuoto;
        return p ? *p : vuoto;
    }
    // The full start-up order of the menus: edition, decoration, then the
    // toolbar and the project commands switched off.
    static void Avvio()
    {
        ImpostaEdizione(Comandi(), Stato());
        inizializza_toolbar(Comandi(), sbStatusBar());
        DisabilitaComandiProgetto(Comandi());
        ImpostaIconeMenu(Comandi());
    }
};

// Gives the direct children of a menu whose own flag is on, in menu order. Whether the parent
// itself is visible is not considered. The pointer needs no check, because Figli returns names
// from the same table that TrovaVoce searches.
QStringList Visibili(const QString& padre)
{
    QStringList visibili;
    for (const QString& figlio : Comandi().Figli(padre))
        if (Comandi().TrovaVoce(figlio)->Visibile())
            visibili.append(figlio);
    return visibili;
}

TEST_F(ComandiTest, CaptionSuffixParsing)
{
    // A caption reads text|@help|#icon, with help and icon both optional. The suffix starts at a
    // "|" followed by "@" or "#", or at one that ends the caption; in
    // "/home/a|b.fvn|#progettofalvena" the first "|" is followed by "b", so the text runs on to
    // the second.
    struct Caso {
        const char* caption;
        const char* testo;
        const char* aiuto;
        const char* icona;
        // Tells an empty suffix from none at all: "|" and "" both give three empty parts, but only
        // the first has a suffix.
        bool suffisso;
    };
    const Caso casi[] = {
        {"&Apri progetto...|@Apre un progetto esistente su disco|#open", "&Apri progetto...",
         "Apre un progetto esistente su disco", "open", true},
        {"&Salva progetto|#save", "&Salva progetto", "", "save", true},
        {"Salva progetto con &nome...|", "Salva progetto con &nome...", "", "", true},
        {"&Imposta pagina...", "&Imposta pagina...", "", "", false},
        {"", "", "", "", false},
        {"|", "", "", "", true},
        {"Rimuovi filtro|#filteroff", "Rimuovi filtro", "", "filteroff", true},
        // a "|" inside a recent file's path is part of the text
        {"&1 /home/a|b.fvn|#progettofalvena", "&1 /home/a|b.fvn", "", "progettofalvena", true},
        // a second decoration: the first suffix counts
        {"Es&ci|#exit|#exit", "Es&ci", "", "exit", true},
        {"Solo aiuto|@Testo", "Solo aiuto", "Testo", "", true},
    };
    for (const Caso& c : casi) {
        const CaptionMenu parti = AnalizzaCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(parti.testo, QString::fromUtf8(c.testo)) << c.caption;
        EXPECT_EQ(parti.aiuto, QString::fromUtf8(c.aiuto)) << c.caption;
        EXPECT_EQ(parti.icona, QString::fromUtf8(c.icona)) << c.caption;
        EXPECT_EQ(parti.suffisso, c.suffisso) << c.caption;
    }
    // The way back from the parts to a suffix: an empty part is left out with its mark, and two
    // empty parts still give the bare "|", which AnalizzaCaption reads as a suffix without help or
    // icon.
    EXPECT_EQ(ComponiSuffisso(QStringLiteral("Crea"), QStringLiteral("open")), QStringLiteral("|@Crea|#open"));
    EXPECT_EQ(ComponiSuffisso(QString(), QStringLiteral("open")), QStringLiteral("|#open"));
    EXPECT_EQ(ComponiSuffisso(QString(), QString()), QStringLiteral("|"));
}

TEST_F(ComandiTest, TreeEntriesParentsCaptionsAndShortcuts)
{
    struct Caso {
        const char* nome;
        const char* padre;
        const char* caption;
        const char* tasti;
    };
    const Caso casi[] = {
        {"mnuFile", "", "&File", ""},
        {"menu_nuovo", "mnuFile", "&Nuovo progetto", "Ctrl+N"},
        {"mnuFileOpen", "mnuFile", "&Apri progetto...", "Ctrl+F12"},
        {"menu_salva", "mnuFile", "&Salva progetto", "Shift+F12"},
        {"mnuFilePrint", "mnuFile", "&Stampa...", "Ctrl+Shift+F12"},
        {"mnuImportaDXF", "mnuFileDXF", "File &DXF...", ""},
        {"mnuFileDXF", "mnuPlanimetria", "&Importa", ""},
        {"mnuFileMRU(6)", "mnuFile", "", ""},
        {"mnuEditCopy", "mnuEdit", "&Copia", "Ctrl+C"},
        {"mnuPopUpZonaCancella", "mnuPopUpZonaEdificio", "Cancella Zona", ""},
        {"mnuEditFileDelete", "mnuEditFile", "Ca&ncella record", "Shift+Del"},
        {"mnuEditFileRefresh", "mnuEditFile", "Aggiorna visualiizazione", "Ctrl+F5"},
        {"mnuStrato", "mnuEditFile", "Strato", ""},
        {"mnuStratoDown", "mnuStrato", "Sposta strato in basso", ""},
        {"mnuArchiviStrutture", "mnuArchivi", "&Strutture edilizie", "Ctrl+S"},
        {"mnuDisImportaDXF", "mnuDisFileDXF", "File &DXF...", ""},
        {"mnuEditEliminaEntita", "mnuEditElimina", "Entità &geometrica", "Ctrl+F3"},
        {"mnuDisegnoRidisegna", "mnuDisegno", "Ridisegna", "F5"},
        {"mnuDisegnoSnapFine", "mnuDisegnoSnap", "Punto finale", "Shift+F4"},
        {"menu_calcoloVv", "menu_calcolo", "&Velocità del vento...", ""},
        {"menu_esercizio", "mnuOpzioni", "Opzioni...", "Ctrl+O"},
        {"mnuHelpContents", "mnuHelp", "&Guida in linea", "F1"},
        {"mnuPopUpImagePaste", "mnuPopUpImage", "Incolla immagine", ""},
    };
    for (const Caso& c : casi) {
        const VoceMenu& v = V(c.nome);
        EXPECT_EQ(v.Padre(), QString::fromUtf8(c.padre)) << c.nome;
        EXPECT_EQ(v.Caption(), QString::fromUtf8(c.caption)) << c.nome;
        EXPECT_EQ(v.Scorciatoia(), QString::fromUtf8(c.tasti)) << c.nome;
    }
    // An empty parent name asks for the top level. The comparison is ordered, so moving a menu
    // fails it as much as removing one.
    EXPECT_EQ(Comandi().Figli(QString()),
              (QStringList{"mnuFile", "mnuEdit", "mnuView", "mnuArchivi", "mnuDisegno", "menu_calcolo",
                           "mnuOpzioni", "mnuWindow", "mnuHelp"}));
    // These counts guard long menus whose entries are not all listed above; adding or removing an
    // entry there means changing the number here.
    EXPECT_EQ(Comandi().Figli(QStringLiteral("mnuPopUpPonte")).size(), 6);
    EXPECT_EQ(Comandi().Figli(QStringLiteral("mnuEditFile")).size(), 25);
    EXPECT_EQ(Comandi().Figli(QStringLiteral("mnuStrato")).size(), 18);
    EXPECT_TRUE(V("mnuFileBar2").Separatore());
    EXPECT_TRUE(V("mnuPopUpStruttura").HaFigli());

    // Parents come before their children, names are unique and no menu
    // name is also a toolbar key.
    QSet<QString> visti;
    // visti holds the names met so far, so one pass proves two rules: a parent found in it came
    // earlier, and a name already in it would be a duplicate. Top-level entries pass with their
    // empty parent.
    for (const VoceMenu& voce : Comandi().Voci()) {
        EXPECT_TRUE(voce.Padre().isEmpty() || visti.contains(voce.Padre())) << voce.Nome().toStdString();
        EXPECT_FALSE(visti.contains(voce.Nome())) << voce.Nome().toStdString();
        visti.insert(voce.Nome());
    }
    // By now visti holds all the menu names. Entries and buttons must not share one, because
    // ComandoDisponibile and the change notice take a bare name that may mean either.
    for (const PulsanteToolbar& p : Comandi().Pulsanti()) {
        EXPECT_FALSE(visti.contains(p.Chiave())) << p.Chiave().toStdString();
        // A button either names the menu entry it runs, which must exist, or has an empty command
        // and is then registered under its own key.
        EXPECT_TRUE(p.Comando().isEmpty() || Comandi().TrovaVoce(p.Comando())) << p.Chiave().toStdString();
    }
    for (int k = 1; k <= 6; ++k)
        EXPECT_NE(Comandi().TrovaVoce(NomeVoceMRU(k)), nullptr) << k;
}

// Looks at the table as Ripristina leaves it, without Avvio(). The flags are independent of each
// other: mnuFileMRU(1) is hidden but enabled, and mnuPlanimetria is visible but disabled.
TEST_F(ComandiTest, DesignStateOfEntries)
{
    struct Caso {
        const char* nome;
        bool visibile, abilitata, spuntata;
    };
    const Caso casi[] = {
        {"mnuPlanimetria", true, false, false},   {"mnuFilePrint", true, false, false},
        {"mnuFileMRU(1)", false, true, false},    {"mnuFileBar5", false, true, false},
        {"mnuEditFile", false, true, false},      {"mnuPopUpStruttura", false, true, false},
        {"mnuViewToolbar", true, true, true},     {"mnuViewStatusBar", true, true, true},
        {"mnuEditStrutture", true, true, true},   {"mnuEditTerreno", true, true, false},
        {"mnuDisegnoSnapNessuno", true, true, true}, {"mnuDisegnoSnapPerp", false, true, false},
        {"menuSicilia", false, true, false},      {"menu_calcoloGG", false, true, false},
        {"mnuEditFileXML", true, true, false},    {"menu_qualificazione", true, true, false},
        {"mnuHelpContents", false, true, false},
    };
    for (const Caso& c : casi) {
        const VoceMenu& v = V(c.nome);
        EXPECT_EQ(v.Visibile(), c.visibile) << c.nome;
        EXPECT_EQ(v.Abilitata(), c.abilitata) << c.nome;
        EXPECT_EQ(v.Spuntata(), c.spuntata) << c.nome;
    }
    EXPECT_FALSE(P("Print2").Visibile());
    EXPECT_TRUE(P("World").Visibile());
    // Stops the test here if the count differs, as the checks below index entries 4 and 9. The
    // separator "-" counts as one of the ten.
    ASSERT_EQ(P("ZoomAnte").Voci().size(), 10u);
    EXPECT_EQ(P("ZoomAnte").Stile(), StilePulsante::MenuADiscesa);
    EXPECT_EQ(P("ZoomAnte").Voci()[4].testo, QStringLiteral("-"));
    EXPECT_EQ(P("ZoomAnte").Voci()[9].chiave, QStringLiteral("Zoom25"));
    EXPECT_EQ(Comandi().Pulsanti().size(), 45u);
}

TEST_F(ComandiTest, DecorationAppendsSuffixToCurrentCaptions)
{
    Avvio();
    int conSuffisso = 0, conIcona = 0, conAiuto = 0;
    for (const VoceMenu& voce : Comandi().Voci()) {
        const CaptionMenu parti = voce.Parti();
        // Each bool adds 0 or 1, so the sums count the entries that have a suffix, an icon or a
        // help text.
        conSuffisso += parti.suffisso;
        conIcona += !parti.icona.isEmpty();
        conAiuto += !parti.aiuto.isEmpty();
    }
    // One more suffix than icons: menu_salvan ends in a bare "|" with nothing after it. Giving an
    // icon or help text to another entry changes these totals.
    EXPECT_EQ(conSuffisso, 156);
    EXPECT_EQ(conIcona, 155);
    EXPECT_EQ(conAiuto, 4);

    struct Caso {
        const char* nome;
        const char* caption;
    };
    // The last rows are entries that the decoration leaves alone: their captions stay without any
    // suffix, as does a separator.
    const Caso casi[] = {
        {"menu_nuovo", "&Nuovo progetto|@Crea un nuovo progetto|#progettofalvena"},
        {"mnuFileOpen", "&Apri progetto...|@Apre un progetto esistente su disco|#open"},
        {"mnuDisImportaImmagine", "File &immagine...|@Importa un disegno in formato bitmap|#bmp"},
        {"menu_salvan", "Salva progetto con &nome...|"},
        {"menu_fabbisogno", "&Dispersioni termiche e dimensionamento impianto|#calc"},
        {"menu_dispersioni", "&Grafici dispersioni|#graph"},
        {"mnuHelpAbout", "&Informazioni su Caldavia 6...|#info"},
        {"mnuEditFileFilter", "&Filtro in base a selezione|#filter"},
        {"menu_imposta", "&Imposta pagina..."},
        {"mnuViewToolbar", "&Toolbar"},
        {"mnuFileBar0", "-"},
        {"mnuPopUpStruttura", "Progetto"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(V(c.nome).Caption(), QString::fromUtf8(c.caption)) << c.nome;
}

// Checks what remains after start-up for this edition. The lists of visible entries are compared
// whole and in order, so an entry that turns up by mistake fails the test too.
TEST_F(ComandiTest, EditionShapesMenusAndToolbar)
{
    Avvio();
    EXPECT_EQ(Visibili(QStringLiteral("menu_calcolo")), (QStringList{"menu_fabbisogno", "menu_dispersioni"}));
    EXPECT_EQ(Visibili(QStringLiteral("mnuHelp")),
              (QStringList{"mnuHelpBremuna", "mnuHelpBar01", "mnuHelpAggiornamenti", "mnuHelpBar0", "mnuHelpAbout"}));
    // Visible in the design state, as DesignStateOfEntries shows, so it is the start-up that hides
    // it.
    EXPECT_FALSE(V("mnuEditFileXML").Visibile());
    EXPECT_TRUE(V("mnuFileExportQuirela").Visibile());
    EXPECT_FALSE(V("mnuDisegno").Visibile());
    EXPECT_FALSE(P("doc").Visibile());
    EXPECT_FALSE(P("cert").Visibile());
    EXPECT_EQ(P("New").Immagine(), QStringLiteral("progettofalvena"));
    // The hints of calc and graph read like the captions of menu_fabbisogno and menu_dispersioni
    // without the "&", so a change of wording has to reach both the menu and the toolbar.
    EXPECT_EQ(P("calc").Suggerimento(), QStringLiteral("Dispersioni termiche e dimensionamento impianto"));
    EXPECT_EQ(P("graph").Suggerimento(), QStringLiteral("Grafici dispersioni"));
    EXPECT_EQ(P("Open").Suggerimento(), QStringLiteral("Apri un progetto esistente"));
}

TEST_F(ComandiTest, ProjectEnablingWithAndWithoutPrinter)
{
    const char* const voci[] = {"menu_fabbisogno", "menu_dispersioni", "menu_certificato", "menu_qualificazione",
                                "mnuFilePreview", "mnuFilePrint"};
    const char* const pulsanti[] = {"Save", "graph", "calc", "doc", "cert", "Print", "Preview"};
    const char* const regioni[] = {"mnuToolsExportCened", "mnuToolsExportSICEE", "menuSiciliaExportExcel",
                                   "mnuToolsExportSACE"};
    for (bool stampante : {false, true}) {
        SCOPED_TRACE(stampante ? "con stampante" : "senza stampante");
        // Needed inside the loop: without it the second round would start from the commands and
        // captions that the first one left.
        Comandi().Ripristina();
        // Set before Avvio(), so the start-up routines already see the printer of this round. The
        // flag is captured by value, because the hook stays in the table after the loop variable
        // is gone.
        Comandi().StampanteInstallata = [stampante] { return stampante; };
        Avvio();
        for (const char* nome : voci)
            EXPECT_FALSE(V(nome).Abilitata()) << nome;
        for (const char* chiave : pulsanti)
            EXPECT_FALSE(P(chiave).Abilitato()) << chiave;
        EXPECT_FALSE(V("menu_salva").Abilitata());
        EXPECT_FALSE(V("menuSicilia").Abilitata());

        // Switched on by hand first, so that finding them off below proves that
        // AbilitaMenuProgetto turns them off, and not merely that they were never on.
        for (const char* nome : regioni)
            Comandi().Voce(QString::fromUtf8(nome)).ImpostaAbilitata(true);
        AbilitaMenuProgetto(Comandi());
        // The preview and the print dialog (its PDF, RTF and HTML files) need
        // no printer: File > Stampa and the toolbar's Print are on either way.
        for (const char* nome : voci)
            EXPECT_TRUE(V(nome).Abilitata()) << nome;
        for (const char* chiave : pulsanti)
            EXPECT_TRUE(P(chiave).Abilitato()) << chiave;
        for (const char* nome : regioni)
            EXPECT_FALSE(V(nome).Abilitata()) << nome;
        // Save, Save As and the Quirela export follow the modified flag.
        EXPECT_FALSE(V("menu_salva").Abilitata());

        // Goes back to the state without a project: what AbilitaMenuProgetto switched on in these
        // two lists must be off again, with or without a printer.
        DisabilitaComandiProgetto(Comandi());
        for (const char* nome : voci)
            EXPECT_FALSE(V(nome).Abilitata()) << nome;
        for (const char* chiave : pulsanti)
            EXPECT_FALSE(P(chiave).Abilitato()) << chiave;
    }
}

// Saving an image makes sense only where a chart is in front, so opening the File menu decides it
// from the active window's tag and the pages of its tabs.
TEST_F(ComandiTest, FileMenuEnablesSaveImageByActiveWindow)
{
    struct Caso {
        const char* descrizione;
        StatoFinestraAttiva finestra;
        bool abilitata;
    };
    // Builds an active window from its tag and pages; -1 stands for a tab that the case does not
    // set.
    auto finestra = [](const char* tag, int tab1 = -1, const char* caption = "", int tab2 = -1, int tab4 = -1) {
        StatoFinestraAttiva f;
        f.presente = true;
        f.tag = QString::fromUtf8(tag);
        f.paginaTab1 = tab1;
        f.captionPaginaTab1 = QString::fromUtf8(caption);
        f.paginaTab2 = tab2;
        f.paginaTab4 = tab4;
        return f;
    };
    // The dispersioni window needs both pages at once, 2 on the second tab and 3 on the fourth;
    // either one alone leaves the entry off. Tags are compared with their letter case, so
    // "grafici" is not "Grafici".
    const Caso casi[] = {
        {"nessuna finestra", StatoFinestraAttiva{}, false},
        {"grafici", finestra("Grafici"), true},
        {"dati climatici elenco", finestra("DatiClimatici", 0), false},
        {"dati climatici grafici", finestra("DatiClimatici", 1), true},
        {"edilizie composizione", finestra("Edilizie", 0, "Composizione"), false},
        {"edilizie temperature", finestra("Edilizie", 2, "Temperature"), true},
        {"edilizie glaser", finestra("Edilizie", 3, "Glaser"), true},
        {"dispersioni 2 e 3", finestra("dispersioni", -1, "", 2, 3), true},
        {"dispersioni 2 e 1", finestra("dispersioni", -1, "", 2, 1), false},
        {"dispersioni 1 e 3", finestra("dispersioni", -1, "", 1, 3), false},
        {"tag in altre lettere", finestra("grafici"), false},
        {"progetto", finestra("Progetto"), false},
    };
    for (const Caso& c : casi) {
        // Starts from the opposite of the expected state, so the check passes only if the click
        // sets the entry, both when switching it on and when switching it off.
        Comandi().Voce(QStringLiteral("mnuFileSaveImg")).ImpostaAbilitata(!c.abilitata);
        mnuFile_Click(Comandi(), c.finestra);
        EXPECT_EQ(V("mnuFileSaveImg").Abilitata(), c.abilitata) << c.descrizione;
    }
}

TEST_F(ComandiTest, SnapTextInPanelThree)
{
    struct Caso {
        int modalita;
        const char* testo;
    };
    // Mode 0 is a known mode with an empty text, so it clears the panel. It comes last here and
    // leaves the panel empty for the next step.
    const Caso casi[] = {{1, "Snap: punto medio"},     {2, "Snap: interserzione"}, {3, "Snap: centro"},
                         {4, "Snap: perpendicolare"}, {5, "Snap: punto finale"},  {0, ""}};
    for (const Caso& c : casi) {
        Stato().ModalitaSnap = c.modalita;
        ImpostaSnap(sbStatusBar(), Stato());
        EXPECT_EQ(sbStatusBar().Testo(3), QString::fromUtf8(c.testo)) << c.modalita;
    }
    // The panel gets a text first, because an unknown mode must leave it as it was, and on an
    // empty panel that could not be told from clearing it. The value 6 lies just past the last
    // known mode.
    sbStatusBar().ImpostaTesto(3, QStringLiteral("Snap: centro"));
    for (int ignota : {6, -1, 1000}) {
        Stato().ModalitaSnap = ignota;
        ImpostaSnap(sbStatusBar(), Stato());
        EXPECT_EQ(sbStatusBar().Testo(3), QStringLiteral("Snap: centro")) << ignota;
    }
}

TEST_F(ComandiTest, DrawingCommandsOnAndOff)
{
    const char* const disegno[] = {"Pan", "Zprevious", "Zwindow", "Zlimits", "Zextents", "Zin", "Zout"};
    Avvio();
    for (const char* chiave : {"Cut", "Copy", "Paste"})
        EXPECT_FALSE(P(chiave).Abilitato()) << chiave;
    for (const char* chiave : disegno)
        EXPECT_FALSE(P(chiave).Abilitato()) << chiave;
    EXPECT_FALSE(V("mnuPlanimetria").Abilitata());
    EXPECT_FALSE(V("mnuFileDXF").Abilitata());
    EXPECT_FALSE(V("mnuExportDXF").Abilitata());
    EXPECT_FALSE(V("mnuDisegno").Visibile());
    EXPECT_FALSE(V("mnuDisegno").Abilitata());

    // A plan without a drawing leaves Esporta as it was.
    Comandi().Pulsante(QStringLiteral("Cut")).ImpostaAbilitato(true);
    Comandi().Pulsante(QStringLiteral("Paste")).ImpostaAbilitato(true);
    // Cut and Paste are on at this point, so finding them off below shows that this call switches
    // them off itself, while it turns on Copy and the zoom buttons.
    AttivaToolbarDisegno(Comandi(), 0);
    for (const char* chiave : disegno)
        EXPECT_TRUE(P(chiave).Abilitato()) << chiave;
    EXPECT_TRUE(P("Copy").Abilitato());
    EXPECT_FALSE(P("Cut").Abilitato());
    EXPECT_FALSE(P("Paste").Abilitato());
    EXPECT_TRUE(V("mnuPlanimetria").Abilitata());
    EXPECT_TRUE(V("mnuFileDXF").Abilitata());
    EXPECT_FALSE(V("mnuExportDXF").Abilitata());
    EXPECT_TRUE(V("mnuDisegno").Visibile());
    EXPECT_TRUE(V("mnuDisegno").Abilitata());
    // With 0 the export entry kept its former state; with 2 the call enables it.
    AttivaToolbarDisegno(Comandi(), 2);
    EXPECT_TRUE(V("mnuExportDXF").Abilitata());

    // Fills the coordinates panel so that its clearing can be seen; this is why
    // DisattivaToolbarDisegno takes the status bar as well as the commands.
    sbStatusBar().ImpostaTesto(2, QStringLiteral("12,50 ; 3,00"));
    DisattivaToolbarDisegno(Comandi(), sbStatusBar());
    EXPECT_TRUE(sbStatusBar().Testo(2).isEmpty());
    EXPECT_FALSE(V("mnuExportDXF").Abilitata());
    EXPECT_FALSE(V("mnuDisegno").Visibile());
    EXPECT_FALSE(P("Copy").Abilitato());
    EXPECT_FALSE(P("Zin").Abilitato());
}

// Abilitata() is the flag that the routines set, while Attiva() also asks for a registered
// handler. A command without one therefore stays unusable, even when the project enables it.
TEST_F(ComandiTest, CommandsStayDisabledUntilAvailable)
{
    Avvio();
    AbilitaMenuProgetto(Comandi());
    EXPECT_TRUE(V("menu_fabbisogno").Abilitata());
    EXPECT_FALSE(V("menu_fabbisogno").Attiva()); // no handler yet
    EXPECT_TRUE(V("mnuFile").Attiva());          // menus are always usable
    EXPECT_TRUE(V("mnuFileBar0").Attiva());
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("mnuFileExit")));
    EXPECT_FALSE(P("calc").Attivo());

    QStringList cambiati;
    QObject ascoltatore;
    // Connected only after the start-up calls, so the list holds just the notices that the
    // registration causes.
    QObject::connect(&Comandi().Avvisi(), &AvvisiComandi::cambiato, &ascoltatore,
                     [&cambiati](const QString& nome) { cambiati.append(nome); });
    // An empty handler will do, since registering is what makes the entry available; nothing here
    // runs it. Two notices are expected, first for the entry and then for calc, the button that
    // runs it.
    Comandi().Registra(QStringLiteral("menu_fabbisogno"), [] {}, QStringLiteral("prova"));
    EXPECT_TRUE(V("menu_fabbisogno").Attiva());
    EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("menu_fabbisogno")));
    // The button that runs the entry follows it and is notified.
    EXPECT_TRUE(P("calc").Attivo());
    EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("calc")));
    EXPECT_EQ(cambiati, (QStringList{"menu_fabbisogno", "calc"}));

    // A button with a rule of its own is marked by its key.
    EXPECT_FALSE(P("Save").Attivo());
    // Save is already enabled by AbilitaMenuProgetto and lacks only a handler, so registering its
    // key is enough to make it active.
    Comandi().Registra(QStringLiteral("Save"), [] {}, QStringLiteral("prova"));
    EXPECT_TRUE(P("Save").Attivo());
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("nonEsiste")));
}

// A setter sends a notice only when the value differs from the one it holds, which keeps listeners
// from redrawing for nothing.
TEST_F(ComandiTest, ChangesNotifyOncePerRealChange)
{
    QStringList cambiati;
    QObject ascoltatore;
    QObject::connect(&Comandi().Avvisi(), &AvvisiComandi::cambiato, &ascoltatore,
                     [&cambiati](const QString& nome) { cambiati.append(nome); });
    VoceMenu& voce = Comandi().Voce(QStringLiteral("mnuFileMRU(2)"));
    voce.ImpostaCaption(QStringLiteral("&2 /progetti/casa.fvn|#progettofalvena"));
    voce.ImpostaCaption(QStringLiteral("&2 /progetti/casa.fvn|#progettofalvena"));
    voce.ImpostaVisibile(true);
    voce.ImpostaVisibile(true);
    voce.ImpostaSpuntata(false); // already unchecked
    Comandi().Pulsante(QStringLiteral("Zin")).ImpostaAbilitato(false);
    // Six setter calls give three notices: the first caption, the first showing and the Zin
    // button. A notice carries the name and not the property, so the menu entry appears twice.
    EXPECT_EQ(cambiati, (QStringList{"mnuFileMRU(2)", "mnuFileMRU(2)", "Zin"}));
    EXPECT_EQ(voce.Parti().testo, QStringLiteral("&2 /progetti/casa.fvn"));

    cambiati.clear();
    Comandi().Ripristina();
    // Unlike the setters, Ripristina sends one notice for each entry and button, whether its value
    // changed or not.
    EXPECT_EQ(cambiati.size(), int(Comandi().Voci().size() + Comandi().Pulsanti().size()));
    EXPECT_FALSE(V("mnuFileMRU(2)").Visibile());
    EXPECT_TRUE(V("mnuFileMRU(2)").Caption().isEmpty());
    EXPECT_TRUE(P("Zin").Abilitato());
}

TEST_F(ComandiTest, UnknownNamesGiveStandInAndEveryNameUsedExists)
{
    QStringList cambiati;
    QObject ascoltatore;
    QObject::connect(&Comandi().Avvisi(), &AvvisiComandi::cambiato, &ascoltatore,
                     [&cambiati](const QString& nome) { cambiati.append(nome); });
    // An unknown name gives an object that can be written to without harm: the change is neither
    // kept nor announced. Only the name is recorded, so a misspelt one can be found.
    VoceMenu& ignota = Comandi().Voce(QStringLiteral("mnuNonEsiste"));
    ignota.ImpostaVisibile(false);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuNonEsiste")).Visibile()); // a fresh stand-in each time
    Comandi().Pulsante(QStringLiteral("NonEsiste")).ImpostaAbilitato(false);
    EXPECT_TRUE(cambiati.isEmpty());
    // The unknown entry was asked for twice but is listed once; entries and buttons share this
    // list, in the order of their first use.
    EXPECT_EQ(Comandi().NomiSconosciuti(), (QStringList{"mnuNonEsiste", "NonEsiste"}));

    // Every routine here names only entries and buttons that exist.
    Comandi().Ripristina();
    // The reset just above has emptied the list of unknown names, so whatever is in it at the end
    // comes from the routines called from here on.
    Comandi().StampanteInstallata = [] { return true; };
    Avvio();
    AbilitaMenuProgetto(Comandi());
    AttivaToolbarDisegno(Comandi(), 1);
    DisattivaToolbarDisegno(Comandi(), sbStatusBar());
    // A window with this tag takes the branch that enables mnuFileSaveImg, so the lookup of that
    // name is covered as well.
    StatoFinestraAttiva grafici;
    grafici.presente = true;
    grafici.tag = QStringLiteral("Grafici");
    mnuFile_Click(Comandi(), grafici);
    ImpostaSnap(sbStatusBar(), Stato());
    // The names are joined into the failure text, so a failing run shows which ones the table does
    // not know. A routine added to the start-up or to the project commands should be called above
    // to be covered.
    EXPECT_TRUE(Comandi().NomiSconosciuti().isEmpty()) << Comandi().NomiSconosciuti().join(u' ').toStdString();
}

} // namespace CALDAVIA_ID_SORGENTE
