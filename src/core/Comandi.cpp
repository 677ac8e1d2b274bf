/*
 * Holds the main window's menu tree and toolbar as tables and keeps their live state: captions,
 * visibility, enabling, check marks and handlers. RegistroComandi builds one record per table row
 * and finds it by name; a setter that changes a record makes the registry send a notice with that
 * name, so a listener can follow. Subsystems attach their handlers with Registra, and Esegui finds
 * the handler for a menu name or a button key. The free functions further down switch groups of
 * entries for start-up, an open project and a drawing, and must run after the registry is built or
 * reset.
 */
#include "core/Comandi.h"

#include "core/BarraStato.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"

#include <QDebug>
#include <stdexcept>

namespace caldavia {

namespace {

// Each value is a single bit of a row's stato and is tested with &, so a row may combine several;
// 0 stands for a visible, enabled and unchecked entry.
enum : unsigned {
    Nascosta = 1u,      // hidden when the window is created
    Disabilitata = 2u,  // disabled when the window is created
    Spunta = 4u,        // check mark when the window is created
    // For an entry with neither icon nor help that is to be decorated all the same:
    // ImpostaIconeMenu then appends the bare "|" that ComponiSuffisso returns for two empty texts.
    SuffissoNudo = 8u,  // decorated with "|" alone
};

// One row of the menu table. The rows run depth first, so the parent of a row is the nearest
// earlier row one level up, and moving a row can give it another parent. Names must differ from
// each other, because the registry's index keeps one position per name.
struct RigaMenu {
    // 0 for a menu of the menu bar. A row may lie at most one level below the row before it; a
    // deeper jump would find an empty parent name and count as a top-level entry.
    int livello;
    // Also the name under which the entry's handler is registered and its notices are sent.
    const char* nome;
    const char* caption;   // "-" makes a separator
    const char* tasti;     // portable key text
    // Kept apart from the caption until ImpostaIconeMenu writes it there as a suffix; the same
    // holds for the help text.
    const char* icona;
    const char* aiuto;
    unsigned stato;
};

// The menu tree as the window is designed; indentation is the level.
const RigaMenu AlberoMenu[] = {
    {0, "mnuFile", "&File", "", "", "", 0},
    {1, "menu_nuovo", "&Nuovo progetto", "Ctrl+N", "progettofalvena", "Crea un nuovo progetto", 0},
    {1, "mnuFileOpen", "&Apri progetto...", "Ctrl+F12", "open", "Apre un progetto esistente su disco", 0},
    {1, "mnuFileBar2", "-", "", "", "", 0},
    {1, "mnuPlanimetria", "&Planimetria", "", "disegno2", "", Disabilitata},
    {2, "mnuFileDXF", "&Importa", "", "import", "", Disabilitata},
    {3, "mnuImportaDXF", "File &DXF...", "", "dxf", "", 0},
    {3, "mnuImportaImmagine", "File &immagine...", "", "bmp", "", 0},
    {2, "mnuExportDXF", "&Esporta", "", "export", "", Disabilitata},
    {3, "mnuEsportaDXF", "File &DXF...", "", "dxf", "", 0},
    {3, "mnuEsportaImmagine", "File &immagine...", "", "bmp", "", 0},
    {1, "mnuFileBar0", "-", "", "", "", 0},
    {1, "menu_salva", "&Salva progetto", "Shift+F12", "save", "", 0},
    {1, "menu_salvan", "Salva progetto con &nome...", "", "", "", SuffissoNudo},
    {1, "mnuFileBar1", "-", "", "", "", 0},
    {1, "mnuFileSaveImg", "Salva immagine", "", "bmp", "", 0},
    {1, "mnuFileExportQuirela", "Esporta progetto per Qu&irela Professional", "", "sole", "", 0},
    {1, "mnuFileBar11", "-", "", "", "", 0},
    {1, "mnuFilePreview", "Antepri&ma di stampa", "", "print_preview", "", 0},
    {1, "mnuFilePrint", "&Stampa...", "Ctrl+Shift+F12", "print", "", Disabilitata},
    {1, "menu_imposta", "&Imposta pagina...", "", "", "", 0},
    {1, "mnuFileBar3", "-", "", "", "", 0},
    {1, "mnuFileMRU(1)", "", "", "", "", Nascosta},
    {1, "mnuFileMRU(2)", "", "", "", "", Nascosta},
    {1, "mnuFileMRU(3)", "", "", "", "", Nascosta},
    {1, "mnuFileMRU(4)", "", "", "", "", Nascosta},
    {1, "mnuFileMRU(5)", "", "", "", "", Nascosta},
    {1, "mnuFileMRU(6)", "", "", "", "", Nascosta},
    {1, "mnuFileBar5", "-", "", "", "", Nascosta},
    {1, "mnuFileExit", "Es&ci", "", "exit", "", 0},

    {0, "mnuEdit", "&Modifica", "", "", "", 0},
    {1, "mnuEditUndo", "&Annulla", "Ctrl+Z", "undo", "", 0},
    {1, "mnuEditRedo", "&Ripeti", "Ctrl+Y", "redo", "", 0},
    {1, "mnuEditSepFileA", "-", "", "", "", 0},
    {1, "mnuEditCut", "&Taglia", "Ctrl+X", "cut", "", 0},
    {1, "mnuEditCopy", "&Copia", "Ctrl+C", "copy", "", 0},
    {1, "mnuEditPaste", "&Incolla", "Ctrl+V", "paste", "", 0},
    {1, "mnuEditSepFile", "-", "", "", "", Nascosta},
    {1, "mnuPopUpStruttura", "Progetto", "", "", "", Nascosta},
    {2, "mnuPopUpStrutturaNuova", "Nuova struttura edilizia", "", "newstru", "", 0},
    {2, "mnuPopUpStrutturaRicerca", "Ricerca struttura edilizia nell'archivio...", "", "lentina", "", 0},
    {2, "mnuPopUpStrutturaPreleva", "Preleva struttura edilizia dall'archivio", "", "casetta", "", 0},
    {2, "mnuPopUpStrutturaPaste", "Incolla struttura edilizia dagli appunti", "", "pastestruttura", "", 0},
    {2, "mnuPopUpStrutturaCancella", "Cancella struttura edilizia", "", "delete", "", 0},
    {2, "mnuPopUpStrutturaUpdateDB", "Inserisci questa struttura edilizia nell'archivio", "", "cassetti", "", 0},
    {1, "mnuPopUpPonte", "Progetto", "", "", "", Nascosta},
    {2, "mnuPopUpPonteNuovo", "Nuovo ponte termico", "", "newpt", "", 0},
    {2, "mnuPopUpPonteRicerca", "Ricerca ponte termico nell'archivio...", "", "lentina", "", 0},
    {2, "mnuPopUpPontePreleva", "Preleva ponte termico dall'archivio", "", "ponte", "", 0},
    {2, "mnuPopUpPontePaste", "Incolla ponte termico dagli appunti", "", "pasteponte", "", 0},
    {2, "mnuPopUpPonteCancella", "Cancella ponte termico", "", "delete", "", 0},
    {2, "mnuPopUpPonteUpdateDB", "Inserisci questo ponte termico nell'archivio", "", "cassetti", "", 0},
    {1, "mnuPopUpDatiCli", "Progetto", "", "", "", Nascosta},
    {2, "mnuPopUpDatiCliRicerca", "Ricerca dati climatici nell'archivio...", "", "lentina", "", 0},
    {2, "mnuPopUpDatiCliPreleva", "Preleva dati climatici dall'archivio ", "", "nuvola", "", 0},
    {2, "mnuPopUpDatiCliPaste", "Incolla dati climatici dagli appunti", "", "pastenuvola", "", 0},
    {2, "mnuPopUpDatiCliCancella", "Cancella dati climatici", "", "delete", "", 0},
    {2, "mnuPopUpDatiCliUpdateDB", "Inserisci questi dati climatici nell'archivio", "", "cassetti", "", 0},
    {1, "mnuPopUpGeneratore", "Progetto", "", "", "", Nascosta},
    {2, "mnuPopUpGeneratoreRicerca", "Ricerca generatore di calore nell'archivio...", "", "lentina", "", 0},
    {2, "mnuPopUpGeneratorePreleva", "Preleva generatore di calore dall'archivio", "", "fiamma", "", 0},
    {2, "mnuPopUpGeneratorePaste", "Incolla generatore di calore dagli appunti", "", "pastegener", "", 0},
    {2, "mnuPopUpGeneratoreCancella", "Cancella generatore di calore", "", "delete", "", 0},
    {1, "mnuPopUpStrutturaEdificio", "Progetto", "", "", "", Nascosta},
    {2, "mnuPopUpStrutturaEdificioInserisci", "Inserisci struttura edilizia di progetto", "", "casetta", "", 0},
    {2, "mnuPopUpStrutturaEdificioCancella", "Cancella struttura edilizia", "", "delete", "", 0},
    {1, "mnuPopUpPonteEdificio", "Progetto", "", "", "", Nascosta},
    {2, "mnuPopUpPonteEdificioInserisci", "Inserisci ponte termico di progetto", "", "ponte", "", 0},
    {2, "mnuPopUpPonteEdificioCancella", "Cancella ponte termico", "", "delete", "", 0},
    {1, "mnuPopUpZonaEdificio", "Progetto", "", "", "", Nascosta},
    {2, "mnuPopUpZonaCopia", "Copia Zona", "", "copy", "", 0},
    {2, "mnuPopUpZonaIncolla", "Incolla Zona", "", "paste", "", 0},
    {2, "mnuPopUpZonaCancella", "Cancella Zona", "", "delete", "", 0},
    {1, "mnuEditFile", "&Archivio", "", "", "", Nascosta},
    {2, "mnuEditFileFirst", "&Primo record", "", "first", "", 0},
    {2, "mnuEditFilePrev", "Record prece&dente", "", "prev", "", 0},
    {2, "mnuEditFileNext", "Record &successivo", "", "next", "", 0},
    {2, "mnuEditFileLast", "&Ultimo record", "", "last", "", 0},
    {2, "mnuEditFileSep3", "-", "", "", "", 0},
    {2, "mnuEditFileNew", "&Nuovo record", "", "newrec", "", 0},
    {2, "mnuEditFileDelete", "Ca&ncella record", "Shift+Del", "delrec", "", 0},
    {2, "mnuEditFileSep1", "-", "", "", "", 0},
    {2, "mnuEditFileFind", "T&rova record", "Ctrl+F", "find", "", 0},
    {2, "mnuEditFileFilter", "&Filtro in base a selezione", "", "filter", "", 0},
    {2, "mnuEditFileSep2", "-", "", "", "", 0},
    {2, "mnuEditFileMem", "Memorizza le variazioni effettuate", "", "check", "", 0},
    {2, "mnuEditFileCan", "Annulla le variazioni effettuate", "", "cancel2", "", 0},
    {2, "mnuEditFileSep4", "-", "", "", "", 0},
    {2, "mnuEditFileRefresh", "Aggiorna visualiizazione", "Ctrl+F5", "refresh", "", 0},
    {2, "mnuEditFileSep44", "-", "", "", "", 0},
    {2, "mnuEditFileCut", "&Taglia record", "", "cut", "", 0},
    {2, "mnuEditFileCopy", "&Copia  record", "", "copy", "", 0},
    {2, "mnuEditFilePaste", "&Incolla record", "", "paste", "", 0},
    {2, "mnuEditFileSep5", "-", "", "", "", 0},
    {2, "mnuEditFileXML", "Esporta dati su file...", "Ctrl+L", "export", "", 0},
    {2, "mnuEditFileImportXML", "Importa dati da file...", "Ctrl+I", "import", "", 0},
    {2, "mnuEditFileDeleteAll", "Cancella tutti i record dell'archivio", "", "deleteall", "", 0},
    {2, "mnuEditFileSepStrato", "-", "", "", "", Nascosta},
    {2, "mnuStrato", "Strato", "", "", "", Nascosta},
    {3, "mnuStratoFirst", "Primo strato - Interno", "", "first", "", 0},
    {3, "mnuStratoPrev", "Strato precedente", "", "prev", "", 0},
    {3, "mnuStratoNext", "Strato successivo", "", "next", "", 0},
    {3, "mnuStratoLast", "Ultimo strato - Esterno", "", "last", "", 0},
    {3, "mnuStratoSep3", "-", "", "", "", 0},
    {3, "mnuStratoNew", "Nuovo strato", "", "newrec", "", 0},
    {3, "mnuStratoDelete", "Cancella strato", "", "delrec", "", 0},
    {3, "mnuStratoDeleteAll", "Cancella tutti gli strati", "", "deleteall", "", 0},
    {3, "mnuStratoSep1", "-", "", "", "", 0},
    {3, "mnuStratoFind", "Preleva il materiale dello strato dall'archivio", "", "muro", "", 0},
    {3, "mnuStratoPaste", "Incolla materiale dagli appunti", "", "pastewall", "", 0},
    {3, "mnuStratoUpdateDB", "Inserisci questo materiale nell'archivio", "", "cassetti", "", 0},
    {3, "mnuStratoSep2", "-", "", "", "", 0},
    {3, "mnuStratoMem", "Memorizza le variazioni effettuate sullo strato", "", "check", "", 0},
    {3, "mnuStratoCan", "Annulla le variazioni effettuate sullo strato ", "", "cancel2", "", 0},
    {3, "mnuStratoSep4", "-", "", "", "", 0},
    {3, "mnuStratoUp", "Sposta strato in alto", "", "up", "", 0},
    {3, "mnuStratoDown", "Sposta strato in basso", "", "down", "", 0},
    {1, "mnuEditCopia", "Copia", "", "", "", Nascosta},
    {2, "mnuEditCopiaImg", "Copia immagine negli appunti", "", "copy", "", 0},
    {2, "mnuEditSalvaImg", "Salva immagine", "", "bmp", "", 0},

    {0, "mnuView", "&Visualizza", "", "", "", 0},
    {1, "mnuViewToolbar", "&Toolbar", "", "", "", Spunta},
    {1, "mnuViewStatusBar", "Status &bar", "", "", "", Spunta},

    {0, "mnuArchivi", "&Archivi", "", "", "", 0},
    {1, "mnuArchiviMateriali", "&Materiali", "Ctrl+M", "muro", "", 0},
    {1, "mnuArchiviStrutture", "&Strutture edilizie", "Ctrl+S", "casetta", "", 0},
    {1, "mnuArchiviPonti", "&Ponti termici", "Ctrl+P", "ponte", "", 0},
    {1, "mnuArchiviDatiClimatici", "&Dati climatici", "Ctrl+D", "nuvola", "", 0},
    {1, "mnuArchiviGeneratori", "&Generatori di calore", "Ctrl+G", "fiamma", "", 0},

    {0, "mnuDisegno", "&Disegno", "", "", "", 0},
    {1, "mnuDisPlanimetria", "&Planimetria", "", "disegno2", "", 0},
    {2, "mnuDisFileDXF", "&Importa", "", "import", "", 0},
    {3, "mnuDisImportaDXF", "File &DXF...", "", "dxf", "Importa un disegno in formato DXF", 0},
    {3, "mnuDisImportaImmagine", "File &immagine...", "", "bmp", "Importa un disegno in formato bitmap", 0},
    {2, "mnuDisExportDXF", "&Esporta", "", "export", "", 0},
    {3, "mnuDisEsportaDXF", "File &DXF...", "", "dxf", "", 0},
    {3, "mnuDisEsportaImmagine", "File &immagine...", "", "bmp", "", 0},
    {1, "mnuDisFileBar0", "-", "", "", "", 0},
    {1, "mnuEditDisegnoOrigine", "Riposiziona &origine", "", "origin", "", 0},
    {1, "mnuEditDisegnoScala", "Ridefinisci &scala", "", "", "", 0},
    {2, "mnuEditDisegnoScalaFattore", "Nuovo fattore di scala...", "", "scale", "", 0},
    {2, "mnuEditDisegnoScalaPunti", "&Due punti", "", "twopoints", "", 0},
    {1, "mnuEditDisegnoDefinisciNordSud", "Definisci direzione &Nord-Sud", "", "compass", "", 0},
    {1, "mnuEditDisegnoDefinisciLimiti", "Definisci &limiti", "", "", "", 0},
    {1, "mnuDist2", "-", "", "", "", 0},
    {1, "mnuEditDisegnoDefinisci", "&Inserisci", "", "", "", 0},
    {2, "mnuEditDisegnoDefinisciStruttura", "Struttura disperdente opaca &verticale", "Ctrl+F2", "disp1", "", 0},
    {2, "mnuEditDisegnoDefinisciStrutturaVetrata", "Struttura disperdente vet&rata verticale", "Ctrl+F6", "dispvet", "",
     0},
    {2, "mnuEditDisegnoDefinisciStrutturaOrizzontale", "Struttura disperdente &orizzontale", "", "dispup", "", 0},
    {2, "mnuEditDisegnoDefinisciStrutturaTerreno", "Struttura disperdente a contatto con il &terreno", "", "world", "",
     0},
    {2, "mnuEditDisegnoDefinisciLocale", "&Locale", "", "locali", "", 0},
    {2, "mnuEditDisegnoDefinisciZonaTermica", "&Zona termica", "", "zona", "", 0},
    {2, "mnuEditDisegnoDefinisciZonaNR", "Zona &non riscaldata", "", "freddo", "", 0},
    {2, "mnuEditDisegnoDefinisciZonaTCost", "Zona a temperatura &costante", "", "temp", "", 0},
    {2, "mnuEditDisegnoDefinisciVolume", "&Volume", "", "volume", "", 0},
    {2, "mnuEditDisegnoDefinisciUtile", "Superficie &utile", "", "snap_fine", "", 0},
    {1, "mnuDist3", "-", "", "", "", 0},
    {1, "mnuDisegnoPiani", "&Piani...", "", "layer", "", 0},
    {1, "mnuDrawt1", "-", "", "", "", 0},
    {1, "mnuShowGrid", "Mostra &griglia", "", "grid", "", 0},
    {1, "mnuShowAxes", "Mostra &assi", "", "", "", 0},
    {1, "mnuShowBasePoint", "Mostra &origine", "", "", "", 0},
    {1, "mnuShowLimits", "Mostra &limiti", "", "", "", 0},
    {1, "mnuDrwt11", "-", "", "", "", 0},
    {1, "mnuDisegnoInputManuale", "Input manuale", "", "", "", 0},
    {1, "mnuDrwt112", "-", "", "", "", 0},
    {1, "mnuDisegnoRidisegna", "Ridisegna", "F5", "refresh", "", 0},
    {1, "mnuDisegnoRigenera", "Rigenera disegno", "F6", "", "", 0},
    {1, "mnuDrwt1", "-", "", "", "", 0},
    {1, "mnuViewPan", "&Pan", "", "pan", "", 0},
    {1, "mnuViewZoom", "&Zoom", "", "zoom", "", 0},
    {2, "mnuViewZoomPrevious", "&Precedente", "", "zoomprevious", "", 0},
    {2, "mnuViewZoomWindow", "&Finestra", "", "zoomwindow", "", 0},
    {2, "mnuViewZoomLimits", "&Limiti", "", "zoomlimits", "", 0},
    {2, "mnuViewZoomExtents", "&Estensione", "", "zoomextents", "", 0},
    {2, "mnuViewZoomIn", "&Avanti", "", "zoomin", "", 0},
    {2, "mnuViewZoomOut", "&Indietro", "", "zoomout", "", 0},
    {1, "mnudrt2", "-", "", "", "", 0},
    {1, "mnuDisegnoInformazioni", "Informazioni", "", "info", "", 0},
    {2, "mnuDisegnoInformazioniDistanza", "Distanza", "", "distance", "", 0},
    {2, "mnuDisegnoInformazioniArea", "Area", "", "area", "", 0},
    {1, "mnudrt23", "-", "", "", "", 0},
    {1, "mnuEditOnlyStru", "&Viste", "", "", "", 0},
    {2, "mnuEvidenzia", "&Altre parti del disegno", "", "", "", 0},
    {2, "mnuEditStrutture", "&Strutture disperdenti verticali", "", "", "", Spunta},
    {2, "mnuEditTerreno", "Strutture disperdenti a contatto con il &terreno", "", "", "", 0},
    {2, "mnuEditSolaio", "Strutture disperdenti &orizzontali", "", "", "", 0},
    {2, "mnuEditLocali", "&Locali", "", "", "", 0},
    {2, "mnuEditZoneTermiche", "&Zone termiche", "", "", "", Spunta},
    {2, "mnuEditNonRiscaldate", "Zone &non riscaldate", "", "", "", Spunta},
    {2, "mnuEditZoneCost", "Zone a temperatura &costante", "", "", "", Spunta},
    {2, "mnuEditVolume", "&Volume", "", "", "", Spunta},
    {2, "mnuEditOnlyStruT1", "-", "", "", "", 0},
    {2, "mnuEditDeselezionaTutto", "&Deseleziona tutto", "", "", "", 0},
    {1, "mnuDist1", "-", "", "", "", 0},
    {1, "mnuEditElimina", "&Elimina", "", "erase", "", 0},
    {2, "mnuEditEliminaDrawing", "&Disegno", "", "dis", "", 0},
    {2, "mnuEditEliminaEntita", "Entità &geometrica", "Ctrl+F3", "ent", "", 0},
    {2, "mnuEditEliminaOOPS", "&Ultima entità geometrica", "", "undo", "", 0},
    {1, "mnuDist11", "-", "", "", "", 0},
    {1, "mnuDisegnoPlot", "&Plot...", "", "plot", "", 0},
    {1, "mnuDist112", "-", "", "", "", 0},
    {1, "mnuDisegnoSnap", "Tipo snap", "", "", "", 0},
    {2, "mnuDisegnoSnapNessuno", "Nessuno", "", "", "", Spunta},
    {2, "mnuDisegnoSnapMedio", "Punto medio", "Shift+F1", "snap_medio", "", 0},
    {2, "mnuDisegnoSnapInter", "Intersezione", "Shift+F2", "snap_inter", "", 0},
    {2, "mnuDisegnoSnapCentro", "Centro (arco o circonferenza)", "Shift+F3", "snap_centro", "", 0},
    {2, "mnuDisegnoSnapPerp", "Perpendicolare", "", "snap_perp", "", Nascosta},
    {2, "mnuDisegnoSnapFine", "Punto finale", "Shift+F4", "snap_fine", "", 0},

    {0, "menu_calcolo", "&Calcolo", "", "", "", 0},
    {1, "menu_fabbisogno", "&Fabbisogno energetico e verifiche di Legge", "", "calc", "", 0},
    {1, "menu_dispersioni", "&Grafici dispersioni e verifiche", "", "graph", "", 0},
    {1, "menu_calcoloSep3", "-", "", "", "", 0},
    {1, "menu_qualificazione", "Attestato di &qualificazione energetica", "", "doc", "", 0},
    {1, "menu_certificato", "Attestato di &prestazione energetica", "", "cert2", "", 0},
    {1, "menuSicilia", "&Targa energetica (Decr. 3.3.2011 Regione Sicilia)", "", "", "", Nascosta},
    {1, "menu_calcoloSep2", "-", "", "", "", 0},
    {1, "mnuToolsExportSACE", "Esporta file XML per SACE (Regione Emilia Romagna)", "", "export", "", 0},
    {1, "mnuToolsExportCened", "Esporta file XML per Cened+ (Regione Lombardia)", "", "export", "", 0},
    {1, "mnuToolsExportSICEE", "Esporta file XML per SICEE (Regione Piemonte)", "", "export", "", 0},
    {1, "menuSiciliaExportExcel",
     "Esporta file Excel per la trasmissione all'amministrazione regionale (Regione Sicilia)", "", "export", "", 0},
    {1, "menu_calcoloSep1", "-", "", "", "", Nascosta},
    {1, "menu_calcoloGG", "Gra&di giorno...", "", "calendario", "", Nascosta},
    {1, "menu_calcoloTe", "&Temperature esterne...", "", "temp", "", Nascosta},
    {1, "menu_calcoloIrr", "&Irraggiamenti...", "", "sole", "", Nascosta},
    {1, "menu_calcoloVv", "&Velocità del vento...", "", "wind", "", Nascosta},

    {0, "mnuOpzioni", "&Strumenti", "", "", "", 0},
    {1, "menu_esercizio", "Opzioni...", "Ctrl+O", "options", "", 0},

    {0, "mnuWindow", "Fi&nestra", "", "", "", 0},
    {1, "mnuWindowCascade", "Sovra&pponi", "", "wincascade", "", 0},
    {1, "mnuWindowTileHorizontal", "Affianca &orizzontalmente", "", "winhoriz", "", 0},
    {1, "mnuWindowTileVertical", "Affianca &verticalmente", "", "winvert", "", 0},
    {1, "mnuWindowArrangeIcons", "&Disponi icone", "", "winicons", "", 0},

    {0, "mnuHelp", "&Aiuto", "", "", "", 0},
    {1, "mnuHelpContents", "&Guida in linea", "F1", "help", "", Nascosta},
    {1, "mnuHelpBremuna", "Bremuna Editore sul &Web", "", "bre_new", "", 0},
    {1, "mnuHelpBar01", "-", "", "", "", 0},
    {1, "mnuHelpAggiornamenti", "&Aggiornamenti On Line", "", "update", "", 0},
    {1, "mnuHelpBar0", "-", "", "", "", 0},
    {1, "mnuHelpAbout", "&About ", "", "info", "", 0},
    {1, "mnuPopUpImage", "PopUpImage", "", "", "", Nascosta},
    {2, "mnuPopUpImageCar", "Carica immagine da file...", "", "image", "", 0},
    {2, "mnuPopUpImageCan", "Cancella immagine", "", "imagedel", "", 0},
    {2, "mnuPopUpImagePaste", "Incolla immagine", "", "pasteimage", "", 0},
};

// One row of the toolbar table. Its order is the order of the buttons, and the registry stores the
// position as the button's index.
struct RigaPulsante {
    // Looked up as written, capitals included: "calc" and "Cut" are keys, "Calc" is not.
    const char* chiave;
    StilePulsante stile;
    const char* suggerimento;
    const char* immagine;
    bool visibile;
    // The menu command that answers for the button when no handler is registered under the key
    // itself. A button with an empty text here, such as "Save" or "Pdf", works only through a
    // handler of its own key.
    const char* comando;
};

constexpr auto N = StilePulsante::Normale;
constexpr auto S = StilePulsante::Separatore;

// The toolbar from left to right: the working group, then the print
// preview's group (hidden until the preview shows it).
const RigaPulsante Toolbar[] = {
    {"New", N, "Crea un nuovo progetto", "newprog", true, "menu_nuovo"},
    {"Open", N, "Apri un progetto esistente", "open", true, "mnuFileOpen"},
    {"Save", N, "Salva il progetto corrente", "save", true, ""},
    {"Sepa1", S, "", "", true, ""},
    {"Print", N, "Stampa", "print", true, "mnuFilePrint"},
    {"Preview", N, "Anteprima di Stampa", "print_preview", true, "mnuFilePreview"},
    {"Sepa2", S, "", "", true, ""},
    {"Cut", N, "Taglia", "cut", true, "mnuEditCut"},
    {"Copy", N, "Copia", "copy", true, "mnuEditCopy"},
    {"Paste", N, "Incolla", "paste", true, "mnuEditPaste"},
    {"Sepa3", S, "", "", true, ""},
    {"Materiali", N, "Archivio materiali", "muro", true, "mnuArchiviMateriali"},
    {"Strutture", N, "Archivio strutture edilizie", "casetta", true, "mnuArchiviStrutture"},
    {"Ponti", N, "Archivio ponti termici", "ponte", true, "mnuArchiviPonti"},
    {"Dati", N, "Archivio dati climatici", "nuvola", true, "mnuArchiviDatiClimatici"},
    {"Generatori", N, "Archivio generatori di calore", "fiamma", true, "mnuArchiviGeneratori"},
    {"Sepa4", S, "", "", true, ""},
    {"Pan", N, "Sposta disegno", "pan", true, "mnuViewPan"},
    {"Zprevious", N, "Zoom precedente", "zoomprevious", true, "mnuViewZoomPrevious"},
    {"Zwindow", N, "Zoom finestra", "zoomwindow", true, "mnuViewZoomWindow"},
    {"Zlimits", N, "Zoom limiti", "zoomlimits", true, "mnuViewZoomLimits"},
    {"Zextents", N, "Zoom estensione", "zoomextents", true, "mnuViewZoomExtents"},
    {"Zin", N, "Zoom avanti", "zoomin", true, "mnuViewZoomIn"},
    {"Zout", N, "Zoom indietro", "zoomout", true, "mnuViewZoomOut"},
    {"Sepa5", S, "", "", true, ""},
    {"calc", N, "Fabbisogno energetico e verifiche di legge", "calc", true, "menu_fabbisogno"},
    {"graph", N, "Grafici dispersioni e verifiche", "graph", true, "menu_dispersioni"},
    {"doc", N, "Attestato di qualificazione energetica", "doc", true, "menu_qualificazione"},
    {"cert", N, "Attestato di prestazione energetica", "cert2", true, "menu_certificato"},
    {"Sepa6", S, "", "", true, ""},
    {"options", N, "Opzioni del programma", "options", true, "menu_esercizio"},
    {"World", N, "Bremuna Editore sul Web", "web", true, "mnuHelpBremuna"},
    {"Sepa7", S, "", "", false, ""},
    {"Print2", N, "Stampa", "print", false, ""},
    {"Word", N, "Salva su documento Word", "word", false, ""},
    {"Pdf", N, "Salva su documento PDF", "pdf", false, ""},
    {"SalvaWeb", N, "Salva come pagina Web", "webdoc", false, ""},
    {"Sepa9", S, "", "", false, ""},
    {"PrimaPagina", N, "Prima pagina", "first", false, ""},
    {"PaginaPrecedente", N, "Pagina precedente", "prev", false, ""},
    {"Sepa10", S, "", "", false, ""},
    {"PaginaSuccessiva", N, "Pagina successiva", "next", false, ""},
    {"PaginaUltima", N, "Ultima pagina", "last", false, ""},
    {"Sepa11", S, "", "", false, ""},
    {"ZoomAnte", StilePulsante::MenuADiscesa, "Zoom", "zoomdoc", false, ""},
};

// Copied by the constructor into the drop-down button, the one row of the toolbar with the style
// MenuADiscesa.
const VocePulsante VociZoomAnte[] = {
    {"Pagina intera", "ZoomPaginaIntera"},
    {"Larghezza pagina", "ZoomLarghezzaPagina"},
    {"Due pagine", "ZoomDuePagine"},
    {"Pagine multiple", "ZoomPagineMultiple"},
    {"-", ""},
    {"150%", "Zoom150"},
    {"100%", "Zoom100"},
    {"75%", "Zoom75"},
    {"50%", "Zoom50"},
    {"25%", "Zoom25"},
};

// The tables hold accented letters, as in "Entità" and "Velocità", in UTF-8; read as Latin-1 each
// of them would turn into two characters.
QString Testo(const char* s) { return QString::fromUtf8(s); }

void Mostra(RegistroComandi& comandi, const char* nome, bool visibile)
{
    comandi.Voce(Testo(nome)).ImpostaVisibile(visibile);
}

} // namespace

void AbilitaVoce(RegistroComandi& comandi, const QString& nome, bool abilitata)
{
    comandi.Voce(nome).ImpostaAbilitata(abilitata);
}

// A button and its menu entry are separate records: switching "Print" leaves mnuFilePrint as it
// is, so a caller that means both has to set both.
void AbilitaPulsante(RegistroComandi& comandi, const QString& chiave, bool abilitato)
{
    comandi.Pulsante(chiave).ImpostaAbilitato(abilitato);
}

bool StampantePresente(const RegistroComandi& comandi)
{
    const auto& verifica = comandi.StampanteInstallata;
    // With no check installed the answer is false, as if there were no printer.
    return verifica && verifica();
}

// ---------------------------------------------------------------- captions

CaptionMenu AnalizzaCaption(const QString& caption)
{
    // The suffix starts at the first "|" that ends the caption or is followed by "@" or "#"; any
    // other "|" before it belongs to the text. "&Apri progetto...|@Apre un progetto|#open" gives
    // the text "&Apri progetto...", the help "Apre un progetto" and the icon "open".
    CaptionMenu parti;
    int inizio = -1;
    for (int i = caption.indexOf(u'|'); i >= 0; i = caption.indexOf(u'|', i + 1)) {
        // The test for the end comes first, so that the character after a final "|" is never read.
        // That final "|" is itself a valid, empty suffix.
        if (i + 1 == caption.size() || caption[i + 1] == u'@' || caption[i + 1] == u'#') {
            inizio = i;
            break;
        }
    }
    if (inizio < 0) {
        parti.testo = caption;
        return parti;
    }
    parti.testo = caption.left(inizio);
    // Set for a bare "|" as well, which is how a caption decorated without help or icon differs
    // from a plain one.
    parti.suffisso = true;
    // The suffix's fields: "@help", "#icon", each ended by the next "|".
    const QStringList campi = caption.mid(inizio + 1).split(u'|');
    for (const QString& campo : campi) {
        // The first help and the first icon found are kept and later ones ignored, as are fields
        // with neither mark, such as the single empty field that a bare "|" leaves.
        if (campo.startsWith(u'@') && parti.aiuto.isEmpty())
            parti.aiuto = campo.mid(1);
        else if (campo.startsWith(u'#') && parti.icona.isEmpty())
            parti.icona = campo.mid(1);
    }
    return parti;
}

// The counterpart of AnalizzaCaption: "open" alone gives "|#open", and two empty texts give the
// bare "|". Neither text may contain a "|", since that would end its field when the caption is
// taken apart again.
QString ComponiSuffisso(const QString& aiuto, const QString& icona)
{
    QString suffisso;
    if (!aiuto.isEmpty())
        suffisso += QStringLiteral("|@") + aiuto;
    if (!icona.isEmpty())
        suffisso += QStringLiteral("|#") + icona;
    return suffisso.isEmpty() ? QStringLiteral("|") : suffisso;
}

// ---------------------------------------------------------------- records

void VoceMenu::Cambiato()
{
    if (registro_)
        registro_->Notifica(nome_);
}

void VoceMenu::ImpostaCaption(const QString& caption)
{
    // An unchanged value sends no notice. This spares listeners needless work and stops a listener
    // that writes the same value back from starting an endless round; the other setters of entries
    // and buttons begin the same way.
    if (caption_ == caption)
        return;
    caption_ = caption;
    Cambiato();
}

void VoceMenu::ImpostaVisibile(bool visibile)
{
    if (visibile_ == visibile)
        return;
    visibile_ = visibile;
    Cambiato();
}

void VoceMenu::ImpostaAbilitata(bool abilitata)
{
    if (abilitata_ == abilitata)
        return;
    abilitata_ = abilitata;
    Cambiato();
}

void VoceMenu::ImpostaSpuntata(bool spuntata)
{
    if (spuntata_ == spuntata)
        return;
    spuntata_ = spuntata;
    Cambiato();
}

// Tells whether choosing the entry can lead to something, which is separate from its being enabled
// or visible. An entry with children only opens its submenu and a separator is never chosen, so
// these two need no handler; any other entry does.
bool VoceMenu::Disponibile() const
{
    return haFigli_ || separatore_ || (registro_ && registro_->HaGestore(nome_));
}

// Follows the same two steps as Esegui, first the key's own handler and then that of the linked
// command, so the answer agrees with what a click would find. Unlike a menu separator, a toolbar
// separator is not available, as it has no handler.
bool PulsanteToolbar::Disponibile() const
{
    if (!registro_)
        return false;
    return registro_->HaGestore(chiave_) || (!comando_.isEmpty() && registro_->HaGestore(comando_));
}

void PulsanteToolbar::Cambiato()
{
    if (registro_)
        registro_->Notifica(chiave_);
}

void PulsanteToolbar::ImpostaVisibile(bool visibile)
{
    if (visibile_ == visibile)
        return;
    visibile_ = visibile;
    Cambiato();
}

void PulsanteToolbar::ImpostaAbilitato(bool abilitato)
{
    if (abilitato_ == abilitato)
        return;
    abilitato_ = abilitato;
    Cambiato();
}

void PulsanteToolbar::ImpostaImmagine(const QString& immagine)
{
    if (immagine_ == immagine)
        return;
    immagine_ = immagine;
    Cambiato();
}

void PulsanteToolbar::ImpostaSuggerimento(const QString& suggerimento)
{
    if (suggerimento_ == suggerimento)
        return;
    suggerimento_ = suggerimento;
    Cambiato();
}

// ---------------------------------------------------------------- registry

RegistroComandi::RegistroComandi()
{
    QStringList padri; // the open branch, one name per level
    int ordine = 0;
    for (const RigaMenu& riga : AlberoMenu) {
        VoceMenu& voce = voci_.emplace_back();
        voce.registro_ = this;
        voce.nome_ = Testo(riga.nome);
        // Cuts the branch back to the ancestors of this row, whose last name is then its parent.
        // After mnuEsportaImmagine at level 3 the list holds four names; mnuFileBar0 at level 1
        // cuts it to "mnuFile" alone and becomes a child of that menu.
        padri.resize(riga.livello);
        voce.padre_ = riga.livello > 0 ? padri.value(riga.livello - 1) : QString();
        padri.append(voce.nome_);
        voce.ordine_ = ordine++;
        // Decided once from the table by comparing the characters, not the pointers. A caption set
        // later does not make or undo a separator.
        voce.separatore_ = qstrcmp(riga.caption, "-") == 0;
        voce.scorciatoia_ = Testo(riga.tasti);
        voce.iconaPrevista_ = Testo(riga.icona);
        voce.aiutoPrevisto_ = Testo(riga.aiuto);
        // Settled here and not from the caption, so that ImpostaIconeMenu knows which entries take
        // a suffix even after their captions have been replaced.
        voce.decorata_ = !voce.iconaPrevista_.isEmpty() || !voce.aiutoPrevisto_.isEmpty()
                         || (riga.stato & SuffissoNudo);
        // ordine_ counts the rows from 0, just as the records are appended, so it serves as the
        // index into voci_ too. Records must therefore never be reordered or removed.
        indiceVoci_.insert(voce.nome_, voce.ordine_);
    }
    // The first pass has indexed each parent name by now, so the look-up finds it. A name absent
    // from the index would yield 0 and mark the first record instead.
    for (VoceMenu& voce : voci_)
        if (!voce.padre_.isEmpty())
            voci_[indiceVoci_.value(voce.padre_)].haFigli_ = true;

    int posizione = 0;
    for (const RigaPulsante& riga : Toolbar) {
        PulsanteToolbar& p = pulsanti_.emplace_back();
        p.registro_ = this;
        p.chiave_ = Testo(riga.chiave);
        p.stile_ = riga.stile;
        p.comando_ = Testo(riga.comando);
        p.ordine_ = posizione++;
        if (p.stile_ == StilePulsante::MenuADiscesa)
            p.voci_.assign(std::begin(VociZoomAnte), std::end(VociZoomAnte));
        indicePulsanti_.insert(p.chiave_, p.ordine_);
    }
    // The loops above fill in what stays fixed; captions, pictures and the switches come from
    // here. A new registry and a reset one thus start from the same state.
    Ripristina();
}

// Puts the changeable state back to the tables and drops the handlers, so commands have to be
// registered again afterwards, and the edition's captions and the icon suffixes applied again. The
// records stay where they are, and the printer check and SenzaGestore are left as set.
void RegistroComandi::Ripristina()
{
    // Records and rows are matched by position, which holds because the constructor appended the
    // records in the order of the table.
    int i = 0;
    for (const RigaMenu& riga : AlberoMenu) {
        VoceMenu& voce = voci_[i++];
        voce.caption_ = Testo(riga.caption);
        voce.visibile_ = !(riga.stato & Nascosta);
        voce.abilitata_ = !(riga.stato & Disabilitata);
        voce.spuntata_ = riga.stato & Spunta;
    }
    i = 0;
    for (const RigaPulsante& riga : Toolbar) {
        PulsanteToolbar& p = pulsanti_[i++];
        p.suggerimento_ = Testo(riga.suggerimento);
        p.immagine_ = Testo(riga.immagine);
        p.visibile_ = riga.visibile;
        p.abilitato_ = true;
    }
    // Handlers go before the notices are sent, so that a listener asking Disponibile in reply gets
    // the answer that holds after the reset.
    gestori_.clear();
    sconosciuti_.clear();
    // The fields above were written directly and not through the setters. One notice per record
    // follows when all are in place, so no listener sees a registry that is half reset.
    for (const VoceMenu& voce : voci_)
        Notifica(voce.Nome());
    for (const PulsanteToolbar& p : pulsanti_)
        Notifica(p.Chiave());
}

void RegistroComandi::Notifica(const QString& nome)
{
    // Menu names and button keys travel through this same signal, so a listener has to tell them
    // apart by looking the name up.
    emit avvisi_.cambiato(nome);
}

// A handler gained or lost also changes whether the buttons linked to the command are available:
// for "mnuFileOpen" a second notice goes out for the button "Open".
void RegistroComandi::NotificaGestore(const QString& nome)
{
    Notifica(nome);
    for (const PulsanteToolbar& p : pulsanti_)
        if (p.Comando() == nome)
            Notifica(p.Chiave());
}

// Warns once per name, so that code asking again and again does not flood the log. Unknown
// entries, unknown buttons and commands without handler share one list; a name reported as one
// kind is not reported as another until Ripristina empties it.
void RegistroComandi::Sconosciuto(const QString& nome, const char* tipo)
{
    if (sconosciuti_.contains(nome))
        return;
    sconosciuti_.append(nome);
    qWarning("%s: %s", tipo, qPrintable(nome));
}

// A name has one handler at most: a second registration throws, with both origins in the message,
// and leaves the first in force until Ritira removes it. The name is not checked against the
// tables, so a command may exist without a menu entry or a button.
void RegistroComandi::Registra(const QString& nome, GestoreComando gestore, const QString& origine)
{
    if (const auto it = gestori_.constFind(nome); it != gestori_.cend())
        throw std::logic_error(QStringLiteral("Il comando %1 ha già un gestore (%2): %3 non può registrarne un altro.")
                                   .arg(nome, it->origine, origine)
                                   .toStdString());
    // Refused here, where the origin is still known; once stored, an empty handler would count as
    // present and fail only when the command is run.
    if (!gestore)
        throw std::logic_error(
            QStringLiteral("Il comando %1 registrato da %2 non ha gestore.").arg(nome, origine).toStdString());
    // Stored before the notice, so that a listener already finds the command available.
    gestori_.insert(nome, Gestione{std::move(gestore), origine});
    NotificaGestore(nome);
}

void RegistroComandi::Ritira(const QString& origine)
{
    // The names are collected and announced after the loop, because a listener may register or
    // withdraw commands in reply, which would disturb the iterator.
    QStringList ritirati;
    for (auto it = gestori_.begin(); it != gestori_.end();) {
        if (it->origine == origine) {
            ritirati.append(it.key());
            // erase returns the entry after the one removed, so the iterator moves on by itself in
            // the other branch alone.
            it = gestori_.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString& nome : std::as_const(ritirati))
        NotificaGestore(nome);
}

QString RegistroComandi::OrigineGestore(const QString& nome) const
{
    const auto it = gestori_.constFind(nome);
    return it != gestori_.cend() ? it->origine : QString();
}

QStringList RegistroComandi::NomiRegistrati() const
{
    QStringList nomi = gestori_.keys();
    // Sorted so that the result does not depend on the order in which the container yields its
    // keys.
    nomi.sort();
    return nomi;
}

// Looks for a handler under the name itself, then under the menu command of a button with that
// key: "Print" without a handler of its own runs that of mnuFilePrint. True means that the name
// was answered, not that the command succeeded. Whether the entry is enabled or visible is not
// tested here, so that is up to the caller.
bool RegistroComandi::Esegui(const QString& nome)
{
    // A copy: the handler may register or withdraw commands while it runs.
    if (const auto it = gestori_.constFind(nome); it != gestori_.cend()) {
        const GestoreComando gestore = it->gestore;
        gestore();
        return true;
    }
    if (const PulsanteToolbar* p = TrovaPulsante(nome); p && !p->Comando().isEmpty()) {
        if (const auto it = gestori_.constFind(p->Comando()); it != gestori_.cend()) {
            // Copied for the same reason as above: the entry may be gone from the table before the
            // call returns.
            const GestoreComando gestore = it->gestore;
            gestore();
            return true;
        }
    }
    // Opening a submenu is the whole action of such an entry, so the lack of a handler is not
    // reported.
    if (const VoceMenu* voce = TrovaVoce(nome); voce && voce->HaFigli())
        return true;
    Sconosciuto(nome, "Comando senza gestore");
    // Called at each failed attempt, while the warning in the log appears the first time only.
    if (SenzaGestore)
        SenzaGestore(nome);
    return false;
}

VoceMenu& RegistroComandi::Voce(const QString& nome)
{
    const auto it = indiceVoci_.constFind(nome);
    if (it != indiceVoci_.cend())
        return voci_[*it];
    Sconosciuto(nome, "Voce di menu sconosciuta");
    // Emptied at each use, so that nothing written through an earlier unknown name shows. All
    // unknown names share this one record, and a reference to it should not be kept.
    vuota_ = VoceMenu();
    return vuota_;
}

const VoceMenu* RegistroComandi::TrovaVoce(const QString& nome) const
{
    const auto it = indiceVoci_.constFind(nome);
    return it != indiceVoci_.cend() ? &voci_[*it] : nullptr;
}

PulsanteToolbar& RegistroComandi::Pulsante(const QString& chiave)
{
    const auto it = indicePulsanti_.constFind(chiave);
    if (it != indicePulsanti_.cend())
        return pulsanti_[*it];
    Sconosciuto(chiave, "Pulsante sconosciuto");
    pulsanteVuoto_ = PulsanteToolbar();
    return pulsanteVuoto_;
}

const PulsanteToolbar* RegistroComandi::TrovaPulsante(const QString& chiave) const
{
    const auto it = indicePulsanti_.constFind(chiave);
    return it != indicePulsanti_.cend() ? &pulsanti_[*it] : nullptr;
}

// The children come in table order, which is the order of the menu. An empty name yields the menus
// of the menu bar, since their parent is empty.
QStringList RegistroComandi::Figli(const QString& padre) const
{
    QStringList figli;
    for (const VoceMenu& voce : voci_)
        if (voce.Padre() == padre)
            figli.append(voce.Nome());
    return figli;
}

RegistroComandi& Comandi()
{
    static RegistroComandi registro;
    return registro;
}

QString NomeVoceMRU(int k)
{
    // The table has entries for k from 1 to 6; another number gives a name that Voce reports as
    // unknown.
    return QStringLiteral("mnuFileMRU(%1)").arg(k);
}

// Menu entries are tried before buttons. Both look-ups are the quiet ones, so asking about a name
// that is neither gives false without a warning.
bool ComandoDisponibile(const RegistroComandi& r, const QString& nome)
{
    if (const VoceMenu* voce = r.TrovaVoce(nome))
        return voce->Disponibile();
    if (const PulsanteToolbar* p = r.TrovaPulsante(nome))
        return p->Disponibile();
    return false;
}

QStringList ComandiNascosti() { return {}; }

// ---------------------------------------------------------------- start-up

void ImpostaEdizione(RegistroComandi& r, const StatoApplicazione& stato)
{
    // Captions are replaced whole from here on, which would drop an icon suffix already in them;
    // ImpostaIconeMenu therefore has to come later.
    Mostra(r, "mnuEditFileXML", false);
    Mostra(r, "mnuFileExportQuirela", false);

    r.Voce(QStringLiteral("menu_fabbisogno"))
        .ImpostaCaption(QStringLiteral("&Dispersioni termiche e dimensionamento impianto"));
    r.Voce(QStringLiteral("menu_dispersioni")).ImpostaCaption(QStringLiteral("&Grafici dispersioni"));

    // Each of these two documents has a menu entry and a button, and both must be hidden.
    // AbilitaMenuProgetto still enables them for an open project, but that does not bring them
    // back, since visibility is a separate switch.
    Mostra(r, "menu_qualificazione", false);
    Mostra(r, "menu_certificato", false);
    r.Pulsante(QStringLiteral("doc")).ImpostaVisibile(false);
    r.Pulsante(QStringLiteral("cert")).ImpostaVisibile(false);
    r.Pulsante(QStringLiteral("New")).ImpostaImmagine(QStringLiteral("progettofalvena"));
    r.Pulsante(QStringLiteral("calc"))
        .ImpostaSuggerimento(QStringLiteral("Dispersioni termiche e dimensionamento impianto"));
    r.Pulsante(QStringLiteral("graph")).ImpostaSuggerimento(QStringLiteral("Grafici dispersioni"));

    // Of the settings made here for this entry, this last one holds: it ends visible, and whether
    // it is enabled is decided elsewhere.
    Mostra(r, "mnuFileExportQuirela", true);
    // The two separators go with the exports they set apart. Together with the entries hidden in
    // the table and above, this leaves the Calcolo menu with menu_fabbisogno and menu_dispersioni
    // and no stray line below them.
    for (const char* nome : {"mnuToolsExportCened", "mnuToolsExportSICEE", "mnuToolsExportSACE",
                             "menuSiciliaExportExcel", "menu_calcoloSep3", "menu_calcoloSep2"})
        Mostra(r, nome, false);

    r.Voce(QStringLiteral("mnuHelpAbout"))
        .ImpostaCaption(QStringLiteral("&Informazioni su ") + stato.TitoloApplicazione + QStringLiteral("..."));
}

void ImpostaIconeMenu(RegistroComandi& comandi)
{
    // The loop changes captions in place and adds or removes no record, so going through the list
    // while writing to it holds.
    for (const VoceMenu& voce : comandi.Voci()) {
        if (!voce.Decorata())
            continue;
        // menu_nuovo becomes "&Nuovo progetto|@Crea un nuovo progetto|#progettofalvena", and
        // menu_salvan just gains a "|". The suffix is added to whatever the caption holds, so this
        // should run once after the captions are set: a second run would append it again.
        comandi.Voce(voce.Nome()).ImpostaCaption(
            voce.Caption() + ComponiSuffisso(voce.AiutoPrevisto(), voce.IconaPrevista()));
    }
}

// ---------------------------------------------------------------- enabling

void AbilitaMenuProgetto(RegistroComandi& comandi)
{
    // Neither menu_salva nor menu_salvan is touched here; AbilitaComandiModifica sets them,
    // because Save depends on whether the project has been saved before.
    AbilitaVoce(comandi, "menu_fabbisogno", true);
    // The preview and the print dialog need no printer: their PDF, RTF and
    // HTML files are there without one, and only printing itself asks for it.
    AbilitaVoce(comandi, "mnuFilePreview", true);
    AbilitaVoce(comandi, "mnuFilePrint", true);
    AbilitaVoce(comandi, "menu_dispersioni", true);
    AbilitaVoce(comandi, "menu_certificato", true);
    AbilitaVoce(comandi, "menu_qualificazione", true);
    // The regional exports stay disabled even with a project open.
    for (const char* nome : {"mnuToolsExportCened", "mnuToolsExportSICEE", "menuSiciliaExportExcel",
                             "mnuToolsExportSACE"})
        AbilitaVoce(comandi, nome, false);

    // The buttons have to be switched one by one, as they do not follow their menu entries.
    AbilitaPulsante(comandi, "Save", true);
    AbilitaPulsante(comandi, "Preview", true);
    AbilitaPulsante(comandi, "Print", true);
    for (const char* chiave : {"graph", "calc", "doc", "cert"})
        AbilitaPulsante(comandi, chiave, true);
}

void DisabilitaComandiProgetto(RegistroComandi& comandi)
{
    // Covers what AbilitaMenuProgetto enables and menu_salva besides. Save As and
    // mnuFileExportQuirela are not in the list, so a caller that wants them off has to see to it,
    // as SequenzaAvvio does.
    for (const char* nome : {"menu_fabbisogno", "menu_salva", "mnuFilePreview", "mnuFilePrint",
                             "menu_dispersioni", "menu_qualificazione", "menu_certificato",
                             "mnuToolsExportCened", "menuSiciliaExportExcel", "mnuToolsExportSICEE",
                             "menuSicilia", "mnuToolsExportSACE"})
        AbilitaVoce(comandi, nome, false);
    for (const char* chiave : {"Save", "Print", "Preview", "graph", "calc", "doc", "cert"})
        AbilitaPulsante(comandi, chiave, false);
}

void AbilitaComandiModifica(RegistroComandi& comandi, const Progetto& p)
{
    // A project never saved has no file to write over, so Save stays off and Save As is the way
    // in. RichiestaChiusura chooses between the two by the same flag.
    AbilitaVoce(comandi, "menu_salva", !p.ProgettoMaiSalvato);
    AbilitaVoce(comandi, "menu_salvan", true);
    AbilitaVoce(comandi, "mnuFileExportQuirela", true);
}

void mnuFile_Click(RegistroComandi& comandi, const StatoFinestraAttiva& attiva)
{
    // Off unless the active window proves to show a picture, so the answer of an earlier opening
    // of the menu does not linger when the window or its page has changed.
    AbilitaVoce(comandi, "mnuFileSaveImg", false);
    if (!attiva.presente)
        return;
    bool immagine = false;
    // The window is known by its tag and the picture by the page in front. "Grafici" has one on
    // any page, "Edilizie" goes by the caption of the page and not its number, and "dispersioni"
    // needs the right page on two tabs at once, 2 on the one and 3 on the other.
    if (attiva.tag == QLatin1String("Grafici"))
        immagine = true;
    else if (attiva.tag == QLatin1String("DatiClimatici"))
        immagine = attiva.paginaTab1 == 1;
    else if (attiva.tag == QLatin1String("Edilizie"))
        immagine = attiva.captionPaginaTab1 == QLatin1String("Temperature")
                   || attiva.captionPaginaTab1 == QLatin1String("Glaser");
    else if (attiva.tag == QLatin1String("dispersioni"))
        immagine = attiva.paginaTab2 == 2 && attiva.paginaTab4 == 3;
    if (immagine)
        AbilitaVoce(comandi, "mnuFileSaveImg", true);
}

QString TestoSnap(int modalita)
{
    // The numbers follow the order of the entries under "Tipo snap", counted from 0 for "Nessuno".
    // Mode 0 thus falls to the default and gives an empty text.
    switch (modalita) {
    case 1: return QStringLiteral("Snap: punto medio");
    case 2: return QStringLiteral("Snap: interserzione");
    case 3: return QStringLiteral("Snap: centro");
    case 4: return QStringLiteral("Snap: perpendicolare");
    case 5: return QStringLiteral("Snap: punto finale");
    default: return QString();
    }
}

void ImpostaSnap(BarraStato& barra, const StatoApplicazione& stato)
{
    // A mode outside 0 to 5 leaves the panel as it is, whereas 0 passes and empties it. Panel 3
    // also carries the progress marks, so whichever is written last is what shows.
    if (stato.ModalitaSnap < 0 || stato.ModalitaSnap > 5)
        return;
    barra.ImpostaTesto(3, TestoSnap(stato.ModalitaSnap));
}

// ---------------------------------------------------------------- drawing

namespace {
// The buttons between the separators Sepa4 and Sepa5, in one list so that switching off and on act
// on the same set.
const char* const PulsantiDisegno[] = {"Pan", "Zprevious", "Zwindow", "Zlimits", "Zextents", "Zin", "Zout"};
}

// Takes away what works on a drawing: zoom buttons, import and export, the text of panel 2 and the
// Disegno menu, which is hidden as well as disabled. Copy goes too, so a window that can copy must
// enable it again after this call.
void DisattivaToolbarDisegno(RegistroComandi& comandi, BarraStato& barra)
{
    for (const char* chiave : PulsantiDisegno)
        AbilitaPulsante(comandi, chiave, false);
    AbilitaVoce(comandi, "mnuFileDXF", false);
    AbilitaVoce(comandi, "mnuExportDXF", false);
    barra.ImpostaTesto(2, QString());
    AbilitaVoce(comandi, "mnuPlanimetria", false);
    Mostra(comandi, "mnuDisegno", false);
    AbilitaVoce(comandi, "mnuDisegno", false);
    AbilitaPulsante(comandi, "Copy", false);
}

void AttivaToolbarDisegno(RegistroComandi& comandi, int fileStatusPianta)
{
    for (const char* chiave : PulsantiDisegno)
        AbilitaPulsante(comandi, chiave, true);
    AbilitaVoce(comandi, "mnuFileDXF", true);
    // Export is enabled only for a status above 0. Otherwise it is not switched off but left as it
    // was, which after DisattivaToolbarDisegno means off.
    if (fileStatusPianta > 0)
        AbilitaVoce(comandi, "mnuExportDXF", true);
    AbilitaVoce(comandi, "mnuPlanimetria", true);
    Mostra(comandi, "mnuDisegno", true);
    AbilitaPulsante(comandi, "Copy", true);
    // With a drawing in front, Copy is offered but Cut and Paste are not. DisattivaToolbarDisegno
    // does not bring these two back, so the next window has to set them itself.
    AbilitaPulsante(comandi, "Cut", false);
    AbilitaPulsante(comandi, "Paste", false);
    AbilitaVoce(comandi, "mnuDisegno", true);
}

// Puts the toolbar in its state for a start without a document: no editing and no drawing
// commands. SequenzaAvvio calls it before the command line's project is loaded, since a later call
// would switch off what that project enabled.
void inizializza_toolbar(RegistroComandi& comandi, BarraStato& barra)
{
    AbilitaPulsante(comandi, "Cut", false);
    AbilitaPulsante(comandi, "Copy", false);
    AbilitaPulsante(comandi, "Paste", false);
    DisattivaToolbarDisegno(comandi, barra);
}

} // namespace caldavia
