// The project window's life: loading, activation, the Esc key, the closing
// question, the tab clicks and the grids it holds.
#include "editor/LogicaProgetto.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Notifiche.h"
#include "core/ComandiFile.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/CampiText1.h"
#include "editor/ControlliProgetto.h"
#include "editor/ListeFisse.h"
#include "editor/PorteEditor.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"

namespace caldavia {

namespace {

// The menus that belong to the project's pages, kept in one list so that NascondiMenuProgetto can
// hide them together before a page shows its own.
const QStringList NomiMenuProgetto = {QStringLiteral("mnuEditSepFile"), QStringLiteral("mnuPopUpPonte"),
                                      QStringLiteral("mnuPopUpGeneratore"), QStringLiteral("mnuPopUpStruttura"),
                                      QStringLiteral("mnuPopUpDatiCli")};

} // namespace

void LogicaProgetto::MostraVoce(const QString& nome, bool visibile) { comandi_.Voce(nome).ImpostaVisibile(visibile); }

void LogicaProgetto::NascondiMenuProgetto()
{
    for (const QString& nome : NomiMenuProgetto)
        MostraVoce(nome, false);
}

const QStringList& LogicaProgetto::NomiGriglie()
{
    // The order matters: the constructor makes one grid for each name in this sequence, and
    // Griglia uses a name's position as the index into griglie_. VSFlexGrid1, for example, is at
    // position 5 and so is griglie_[5].
    static const QStringList nomi = {
        QStringLiteral("VSGrid1(0)"),   QStringLiteral("VSGrid1(3)"),     QStringLiteral("VSGrid1(4)"),
        QStringLiteral("VSFlexGrid3(1)"), QStringLiteral("VSFlexGrid3(2)"), QStringLiteral("VSFlexGrid1"),
        QStringLiteral("VSFlexGrid2"),  QStringLiteral("VSFlexGrid33"),   QStringLiteral("GridMat1"),
        QStringLiteral("Grid1"),        QStringLiteral("GridRete")};
    return nomi;
}

LogicaProgetto::LogicaProgetto(DocumentoProgetto& documento, StatoApplicazione& stato,
                               ImpostazioniUtente& impostazioni, RegistroComandi& comandi, BarraStato& barra,
                               ServiziFinestre& finestre, const PorteProgetto& porte, QObject* genitore)
    : QObject(genitore), doc_(documento), stato_(stato), impostazioni_(impostazioni), comandi_(comandi),
      barra_(barra), finestre_(finestre), porte_(porte), dialoghi_{documento, stato, barra, finestre, porte.dialoghi},
      archivio_{stato, barra, comandi, porte.archivio, porte.avvisiArchivi}
{
    c_.Dichiara(QStringLiteral("progetto"), &NomiControlliProgetto());
    // Each part receives this object while it is still being built. The references and the
    // controls are ready by now, but griglie_ is still empty, so a part's constructor must not ask
    // for a grid; a lambda that looks one up later, as those of LogicaPianta do, is fine.
    generali_ = std::make_unique<LogicaDatiGenerali>(*this);
    rete_ = std::make_unique<LogicaRete>(*this);
    impianto_ = std::make_unique<LogicaImpianto>(*this);
    catalogo_ = std::make_unique<LogicaCatalogoStrutture>(*this);
    zone_ = std::make_unique<LogicaZoneLocali>(*this);
    edificio_ = std::make_unique<LogicaEdificio>(*this);
    pianta_ = std::make_unique<LogicaPianta>(*this, impostazioni);
    // No cell is highlighted before the user or the program chooses one.
    for (int i = 0; i < NomiGriglie().size(); ++i) {
        // The window is given as the parent and owns the grid; griglie_ holds plain pointers that
        // must not be deleted by hand.
        griglie_.push_back(new CelleGriglia(this));
        griglie_.back()->NascondiCorrente();
    }
    // The design sizes of the sheets: one fixed row and column each.
    Griglia(QStringLiteral("VSGrid1(0)"))->setRows(13);
    Griglia(QStringLiteral("VSGrid1(0)"))->setCols(11);
    for (const char* n : {"VSGrid1(3)", "VSGrid1(4)"}) {
        Griglia(QString::fromLatin1(n))->setRows(7);
        Griglia(QString::fromLatin1(n))->setCols(11);
    }
    Griglia(QStringLiteral("VSFlexGrid3(1)"))->setRows(9);
    Griglia(QStringLiteral("VSFlexGrid3(1)"))->setCols(10);
    Griglia(QStringLiteral("VSFlexGrid3(2)"))->setRows(6);
    Griglia(QStringLiteral("VSFlexGrid3(2)"))->setCols(10);
    Griglia(QStringLiteral("Grid1"))->setRows(14);
    Griglia(QStringLiteral("Grid1"))->setCols(9);
    RegistraGestori();
    c_.RegistraGestore(QStringLiteral("Option1m"), [this] { Catalogo().Option1m_Click(); });
    // The row handlers are connected after the sheets have been hidden and sized, so nothing those
    // steps emit can reach the catalogue through these connections.
    connect(Griglia(QStringLiteral("VSFlexGrid1")), &CelleGriglia::rigaCambiata, this,
            [this] { Catalogo().VSFlexGrid1_RowColChange(); });
    connect(Griglia(QStringLiteral("GridMat1")), &CelleGriglia::rigaCambiata, this,
            [this] { Catalogo().GridMat1_RowColChange(); });
    connect(Griglia(QStringLiteral("VSFlexGrid2")), &CelleGriglia::rigaCambiata, this,
            [this] { Catalogo().VSFlexGrid2_RowColChange(); });
    // Before the window refills from the new project (the frame's refill is
    // connected after this).
    connect(&doc_.Avvisi(), &AvvisiProgetto::sostituito, this, &LogicaProgetto::MostraDallInizio);
}

void LogicaProgetto::MostraDallInizio()
{
    // The fixed rows and columns are headings, so the first one that scrolls has the index equal
    // to their count: with one fixed row the sheet goes back to row 1.
    for (CelleGriglia* g : griglie_) {
        g->setTopRow(g->FixedRows());
        g->setLeftCol(g->FixedCols());
        g->NascondiCorrente();
    }
    // Every tab control on its first page and no node chosen, as in a new
    // window; the node the project was saved on then shows its own pages.
    for (const QString& nome : NomiControlliProgetto().Tutti())
        if (nome.startsWith(QLatin1String("vsIndexTab")) || nome.startsWith(QLatin1String("C1Tab")))
            c_.ImpostaValore(nome, 0);
    NodoCorrente.clear();
    nodoSelezionato_.clear();
    // Sent last, so that directly connected listeners find the grids, tabs and node already reset.
    emit allInizio();
}

LogicaProgetto::~LogicaProgetto() = default;

Progetto& LogicaProgetto::P() const { return doc_.Aperto(); }

// The match is on the exact name, index included, as in "VSGrid1(3)". Callers with a name from
// outside must test for nullptr; the constructor does not, because it asks only for listed names.
CelleGriglia* LogicaProgetto::Griglia(const QString& nome)
{
    const qsizetype i = NomiGriglie().indexOf(nome);
    return i < 0 ? nullptr : griglie_[size_t(i)];
}

// The pointer refers to an element of nodi_, so it must not be kept across a change of that
// vector. An unknown key gives nullptr.
const NodoAlbero* LogicaProgetto::Nodo(const QString& chiave) const
{
    for (const NodoAlbero& n : nodi_)
        if (n.chiave == chiave)
            return &n;
    return nullptr;
}

// Handlers can use this to tell a user's action from a change made by the refresh, during which
// AggiornamentoInCorso is set.
bool LogicaProgetto::Utente() const { return !stato_.AggiornamentoInCorso; }

// ---------------------------------------------------------------- loading

void LogicaProgetto::CaricaListeFisse(int da, int a)
{
    // Both ends are included and the upper one is cut at the last list, so a range that starts
    // beyond the end loads nothing. The lower end must not be negative.
    const auto& liste = ListeFisseProgetto();
    for (int i = da; i <= a && i < int(liste.size()); ++i)
        c_.ImpostaVoci(liste[size_t(i)].nome, liste[size_t(i)].voci);
}

// Prepares the controls in a fixed sequence: captions and hidden frames, the first four fixed
// lists, the catalogue's lists, the sheets, then the remaining lists. The fixed lists are loaded
// in three stretches because work on the catalogue and the sheets has to fall between them.
void LogicaProgetto::Form_Load()
{
    // The whole load is one group closed by FineGruppo at the end, so a return added in between
    // would leave the group open.
    c_.InizioGruppo();
    c_.ImpostaCaption(QStringLiteral("vsIndexTab1"),
                      QStringLiteral("Generale|Edificio|Impianto termico|Strutture di progetto"));
    c_.ImpostaCaption(QStringLiteral("vsIndexTab2"),
                      QStringLiteral("Dati generali|Località|Dati geometrici e termofisici|Immagine descrittiva"));
    c_.ImpostaCaption(QStringLiteral("vsIndexTab4"),
                      QStringLiteral("Dati geografici|Dati climatici|Venti|Temperature ed irradiazioni"));
    c_.ImpostaCaption(QStringLiteral("vsIndexTab33"), QStringLiteral("Dati Generali|Caratteristiche"));
    c_.ImpostaCaption(QStringLiteral("vsIndexTab10"), QStringLiteral("Generatore a combustione"));
    for (int k = 2; k <= 5; ++k)
        c_.Mostra(NomeCtrl("Frame21", k), false);
    c_.ImpostaCaption(QStringLiteral("C1Tab4"), QStringLiteral("Solare termico ACS|Fotovoltatico"));
    // The Sicilian apportionment shares the place of the intermittent
    // heating and stays hidden.
    c_.Mostra(QStringLiteral("Check4"), false);
    c_.Mostra(QStringLiteral("Frame20"), false);
    CaricaListeFisse(0, 3);
    c_.Mostra(NomeCtrl("Label1", 100), false);
    c_.Mostra(NomeCtrl("Text1", IndiceT1::PrestazioneEnergeticaRaggiungibile), false);
    c_.ImpostaCaption(QStringLiteral("vsIndexTab8"), QStringLiteral("Planimetria|Locali|Strutture disperdenti"));
    c_.ImpostaCaption(QStringLiteral("vsIndexTab5"),
                      QStringLiteral("Riscaldati|A temperatura costante|Non riscaldati"));
    c_.ImpostaCaption(QStringLiteral("vsIndexTab3"), QStringLiteral("Generatore"));
    c_.Mostra(QStringLiteral("FrameDistribuzione"), false);
    // The hourly hot-water frame stands in the place of the daily one.
    c_.Mostra(QStringLiteral("Frame3"), false);
    c_.Mostra(QStringLiteral("Frame19"), true);
    c_.Mostra(QStringLiteral("Frame18"), true);
    c_.Mostra(QStringLiteral("Check3"), true);
    // The catalogue's selections are cleared before Combo1m_Click runs further down, so that it
    // does not start from a choice left from before.
    Catalogo().PonteSelezionato = 0;
    Catalogo().StrutturaSelezionata = 0;
    Caption.clear();
    Impianto().carica_liste_generatore_b3();
    const auto& liste = ListeFisseProgetto();
    // Finds the last list before Combo34. If Combo34 were entry 9, ultima would be 8: entries 4 to
    // 8 load in the loop below and those from 9 on at the end of the load. Without a Combo34,
    // ultima is the last entry and the final stretch is empty.
    int ultima = 4;
    for (int i = 4; i < int(liste.size()); ++i) {
        if (liste[size_t(i)].nome == QLatin1String("Combo34"))
            break;
        ultima = i;
    }
    for (int i = 4; i <= ultima; ++i) {
        c_.ImpostaVoci(liste[size_t(i)].nome, liste[size_t(i)].voci);
        // Combo1m needs its items before a value can be chosen, so its first item is selected and
        // its handler run as soon as its own list is in, before the lists after it.
        if (liste[size_t(i)].nome == QLatin1String("Combo1m")) {
            c_.ImpostaValore(QStringLiteral("Combo1m"), 0);
            Catalogo().Combo1m_Click();
            stato_.ProgettoAperto = true;
        }
    }
    c_.ImpostaSuggerimento(QStringLiteral("Combo1"),
                           QStringLiteral("Classificazione generale dell'edificio come all'art 3 del D.P.R. 412/93"));
    c_.ImpostaCaption(QStringLiteral("C1Tab1(0)"), QStringLiteral("Elenco"));
    c_.ImpostaCaption(QStringLiteral("C1Tab1(1)"), QStringLiteral("Elenco"));
    c_.ImpostaCaption(QStringLiteral("C1Tab2"), QStringLiteral("Lista dei materiali|Immagine|Schema"));
    c_.ImpostaCaption(QStringLiteral("C1Tab3"), QStringLiteral("Componenti edilizi finestrati|Immagine"));
    c_.ImpostaCaption(QStringLiteral("C1Tab2m"), QStringLiteral("Lista dei materiali"));
    c_.Mostra(QStringLiteral("Frame6m"), false);
    c_.Mostra(QStringLiteral("Check1m"), false);
    c_.ImpostaCaption(QStringLiteral("C1TabRete"), QStringLiteral("Elementi della rete"));
    FormattaGriglieProgetto();
    Caption = P().NomeProgetto;
    NodoCorrente.clear();
    Impianto().carica_temperature_ritorno();
    // Takes up where the loop stopped, so that each list from entry 4 on is loaded once. The two
    // stretches depend on the same ultima.
    CaricaListeFisse(ultima + 1, int(liste.size()) - 1);
    c_.FineGruppo();
}

// ---------------------------------------------------------- activation

bool LogicaPianta::PiantaMostrata() const
{
    // The three tabs must be tested together because an inner tab keeps its page while an outer
    // one shows another. With values 1, 2 and 0 the plan is on show; when vsIndexTab1 moves to 3
    // it is not, though the other two still hold 2 and 0.
    return c_.Valore(QStringLiteral("vsIndexTab1")) == 1 && c_.Valore(QStringLiteral("vsIndexTab2")) == 2
           && c_.Valore(QStringLiteral("vsIndexTab8")) == 0;
}

void LogicaPianta::RegolaBarraDisegno()
{
    // The decision is taken from the stored tab values, so a caller must store the clicked page
    // first, as ClickScheda does.
    if (PiantaMostrata())
        AttivaToolbarDisegno(comandi_, disegno_.Piano().Drawkel1.FileStatus());
    else
        DisattivaToolbarDisegno(comandi_, barra_);
}

void LogicaProgetto::RegolaMenuPagina()
{
    // Everything is hidden first, so each branch below only has to show its own menu and the
    // separator that goes with it. A page that matches no branch is left with none.
    NascondiMenuProgetto();
    const int pagina = c_.Valore(QStringLiteral("vsIndexTab1"));
    if (pagina == 3) {
        MostraVoce(QStringLiteral("mnuEditSepFile"), true);
        // Value 1 of vsIndexTab7 chooses the thermal bridge menu; every other value falls to the
        // structure menu.
        MostraVoce(c_.Valore(QStringLiteral("vsIndexTab7")) == 1 ? QStringLiteral("mnuPopUpPonte")
                                                                  : QStringLiteral("mnuPopUpStruttura"),
                   true);
    } else if (pagina == 1 && c_.Valore(QStringLiteral("vsIndexTab2")) == 1) {
        MostraVoce(QStringLiteral("mnuEditSepFile"), true);
        MostraVoce(QStringLiteral("mnuPopUpDatiCli"), true);
    } else if (pagina == 2 && c_.Valore(QStringLiteral("vsIndexTab3")) == 0
               && c_.Valore(QStringLiteral("vsIndexTab33")) == 0) {
        MostraVoce(QStringLiteral("mnuEditSepFile"), true);
        MostraVoce(QStringLiteral("mnuPopUpGeneratore"), true);
    }
}

void LogicaProgetto::Form_Activate()
{
    // Form_Deactivate takes the toolbar and the menus away, so each activation works them out
    // again from the page in view, after the tree has been loaded.
    stato_.ProgettoAperto = true;
    carica_albero();
    Pianta().RegolaBarraDisegno();
    RegolaMenuPagina();
}

void LogicaProgetto::Form_Deactivate()
{
    DisattivaToolbarDisegno(comandi_, barra_);
    NascondiMenuProgetto();
}

void LogicaProgetto::Form_Resize()
{
    // The port may be empty, since the plan control fills it only while it shows the plan; the
    // resize then does nothing.
    if (!Pianta().PiantaMostrata() || !porte_.servizi.ZoomWindow)
        return;
    const Drawkel& d = PianoDi(P(), impostazioni_, comandi_).Drawkel1;
    porte_.servizi.ZoomWindow(d.MinX, d.MinY, d.MaxX, d.MaxY);
}

void LogicaProgetto::TastoEsc() { Pianta().Disegno().TastoEsc(); }

// Returns true when the window may close. An unchanged project closes without a question;
// otherwise the answer and the outcome of the save decide. The flag ProgettoAperto is lowered at
// the start and raised again if the window stays, so a new exit path must keep the two in step.
bool LogicaProgetto::Form_QueryUnload()
{
    stato_.ProgettoAperto = false;
    Progetto& p = P();
    bool chiudi = true;
    // Either sign of change is enough: a drawing whose file status is 2 brings up the question
    // even when the model's own flag is down.
    if (PianoDi(p, impostazioni_, comandi_).Drawkel1.FileStatus() == 2 || p.ProgettoModificato) {
        const ContestoComandiProgetto salva{impostazioni_, stato_, comandi_, barra_, finestre_, porte_.calcolo};
        const QString domanda = QStringLiteral("Il progetto \"") + p.NomeProgetto
                                + QStringLiteral("\" è cambiato.\r\n\r\nSalvare i cambiamenti?");
        switch (DomandaSalvataggio(domanda)) {
        case RispostaMessaggio::Si:
            if (p.ProgettoMaiSalvato) {
                // The outcome of the save under a new name is read back from this flag. It is
                // lowered first, or a true left by an earlier save would let the window close
                // although this one was not carried out.
                stato_.SalvataggioConNomeEseguito = false;
                SalvaProgettoConNome(doc_, salva);
                chiudi = stato_.SalvataggioConNomeEseguito;
            } else {
                // A write that fails keeps the window: the writer has said why.
                chiudi = SalvaProgettoXML(doc_, p.PercorsoProgetto, salva.Salvataggio(), false, false);
            }
            break;
        // Declining leaves chiudi at its initial true, so the window closes without a write.
        case RispostaMessaggio::No: p.ProgettoModificato = false; break;
        // Any other answer keeps the window open and leaves the modified flag as it was, so the
        // question comes up again at the next attempt.
        default: chiudi = false; break;
        }
    }
    if (chiudi)
        ChiudiFinestreProgetto(doc_);
    else
        stato_.ProgettoAperto = true;
    // From here on the steps run whether or not the window closes. Form_Activate, or a click on
    // vsIndexTab1, sets the menus and the toolbar up again.
    if (stato_.AnteprimaVisibile && porte_.servizi.ChiudiAnteprima)
        porte_.servizi.ChiudiAnteprima();
    NascondiMenuProgetto();
    DisattivaToolbarDisegno(comandi_, barra_);
    return chiudi;
}

// ------------------------------------------------------------ tab clicks

void LogicaPianta::CambioPaginaVsIndexTab8()
{
    // The refresh sets this tab on whatever page is shown: the drawing
    // commands follow the plan only when the pages above it show it too.
    RegolaBarraDisegno();
}

void LogicaProgetto::ClickScheda(const QString& nome, int pagina)
{
    // The page is stored before anything else because the toolbar and menu rules below read the
    // tabs' values, not the argument.
    c_.ImpostaValore(nome, pagina);
    // Turns the page number into a tree key by its position in the list: page 1 of vsIndexTab2
    // gives "EdificioLocalità". A page outside the list leaves NodoCorrente unchanged. The keys
    // must keep the order of the pages, and they are read as UTF-8 because some have accented
    // letters.
    auto nodo = [&](std::initializer_list<const char*> chiavi) {
        if (pagina >= 0 && pagina < int(chiavi.size()))
            NodoCorrente = QString::fromUtf8(chiavi.begin()[pagina]);
    };
    if (nome == QLatin1String("vsIndexTab1")) {
        Pianta().RegolaBarraDisegno();
        nodo({"Dati Generali", "Edificio", "ImpiantoTermico", "StruttureGenerali", "EnergieRinnovabili"});
        SelezionaNodo(NodoCorrente);
        RegolaMenuPagina();
    } else if (nome == QLatin1String("vsIndexTab2")) {
        Pianta().RegolaBarraDisegno();
        nodo({"EdificioDati Generali", "EdificioLocalità", "EdificioDatiGeometrici", "EdificioImmagine"});
        MostraVoce(QStringLiteral("mnuEditSepFile"), false);
        MostraVoce(QStringLiteral("mnuPopUpDatiCli"), false);
        // The climate menu needs the outer tab on the building page too, as vsIndexTab2 keeps its
        // value while another main page is in view. The same rule stands in RegolaMenuPagina, and
        // the two must agree.
        if (c_.Valore(QStringLiteral("vsIndexTab1")) == 1 && pagina == 1) {
            MostraVoce(QStringLiteral("mnuEditSepFile"), true);
            MostraVoce(QStringLiteral("mnuPopUpDatiCli"), true);
        }
        SelezionaNodo(NodoCorrente);
    } else if (nome == QLatin1String("vsIndexTab3") || nome == QLatin1String("vsIndexTab33")) {
        // Both tabs share the menu rule below, but only vsIndexTab3 has tree nodes; a click on
        // vsIndexTab33 leaves the current node and the selection alone.
        if (nome == QLatin1String("vsIndexTab3"))
            nodo({"ImpiantoTermicoGeneratore", "ImpiantoTermicoTubazioni"});
        MostraVoce(QStringLiteral("mnuEditSepFile"), false);
        MostraVoce(QStringLiteral("mnuPopUpGeneratore"), false);
        // All three values are read back from the controls, so the test holds whichever of the two
        // inner tabs was clicked.
        if (c_.Valore(QStringLiteral("vsIndexTab1")) == 2 && c_.Valore(QStringLiteral("vsIndexTab3")) == 0
            && c_.Valore(QStringLiteral("vsIndexTab33")) == 0) {
            MostraVoce(QStringLiteral("mnuEditSepFile"), true);
            MostraVoce(QStringLiteral("mnuPopUpGeneratore"), true);
        }
        if (nome == QLatin1String("vsIndexTab3"))
            SelezionaNodo(NodoCorrente);
    } else if (nome == QLatin1String("vsIndexTab4")) {
        nodo({"EdificioLocalitàGeografici", "EdificioLocalitàClimatici", "EdificioLocalitàVenti",
              "EdificioLocalitàTemperature"});
        SelezionaNodo(NodoCorrente);
    } else if (nome == QLatin1String("vsIndexTab7")) {
        nodo({"StruttureGeneraliStrutture", "StruttureGeneraliPonti"});
        for (const char* n : {"mnuEditSepFile", "mnuPopUpPonte", "mnuPopUpStruttura"})
            MostraVoce(QString::fromLatin1(n), false);
        // A page other than 0 or 1 leaves both catalogue menus hidden.
        if (pagina == 0 || pagina == 1) {
            MostraVoce(QStringLiteral("mnuEditSepFile"), true);
            MostraVoce(pagina == 1 ? QStringLiteral("mnuPopUpPonte") : QStringLiteral("mnuPopUpStruttura"), true);
        }
        MostraVoce(QStringLiteral("mnuPopUpGeneratore"), false);
        // The separator hidden above also serves the generator menu, so it has to come back when
        // the heating plant's first pages are the ones in view.
        if (c_.Valore(QStringLiteral("vsIndexTab1")) == 2 && c_.Valore(QStringLiteral("vsIndexTab3")) == 0
            && c_.Valore(QStringLiteral("vsIndexTab33")) == 0) {
            MostraVoce(QStringLiteral("mnuEditSepFile"), true);
            MostraVoce(QStringLiteral("mnuPopUpGeneratore"), true);
        }
        SelezionaNodo(NodoCorrente);
    } else if (nome == QLatin1String("vsIndexTab8")) {
        // Only the node is handled here; the drawing toolbar's rule for this tab is in
        // CambioPaginaVsIndexTab8.
        nodo({"EdificioDatiGeometriciPlanimetria", "EdificioDatiGeometriciZoneTermiche",
              "EdificioDatiGeometriciStruttureDisperdenti"});
        SelezionaNodo(NodoCorrente);
    } else if (nome == QLatin1String("C1Tab1(0)")) {
        Catalogo().C1Tab1_Click(0);
    } else if (nome == QLatin1String("C1Tab1(1)")) {
        Catalogo().C1Tab1_Click(1);
    } else if (nome == QLatin1String("C1Tab2m")) {
        // Runs the same handler as a choice in Combo1m, whatever page was clicked.
        Catalogo().Combo1m_Click();
    }
}

QString LogicaProgetto::MenuLabel1(int n)
{
    // Captions outside 4 to 66 have no menu. Inside the range the first list gives the climate
    // menu, the second gives none, and every number in neither falls to the generator: 5 opens the
    // climate menu, 6 nothing, 9 the generator menu. A new caption in the range therefore gets the
    // generator menu unless it is added to a list.
    if (n < 4 || n > 66)
        return {};
    // The captions of the site and climate pages.
    for (int k : {5, 20, 21, 23, 24, 25, 26, 27, 28, 29, 56})
        if (n == k)
            return QStringLiteral("mnuPopUpDatiCli");
    for (int k : {6, 7, 8, 16, 19, 22, 35, 37, 42, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 60})
        if (n == k)
            return {};
    return QStringLiteral("mnuPopUpGeneratore");
}

void LogicaProgetto::Label1_MouseUp(int n, int pulsante)
{
    const QString menu = MenuLabel1(n);
    // Button 2 is the right one. The port is tested because it may be empty, in which case the
    // release is ignored.
    if (pulsante == 2 && !menu.isEmpty() && porte_.servizi.MostraMenuPopup)
        porte_.servizi.MostraMenuPopup(menu);
}

void LogicaProgetto::SceltaUtente(const QString& nome, int valore)
{
    // Only the value is stored here, so a control that must react to the choice needs its handler
    // registered with c_, as the constructor does for Option1m.
    c_.ImpostaValore(nome, valore);
}

} // namespace caldavia
