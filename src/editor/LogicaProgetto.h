#pragma once
// The project window "progetto" below its widgets: the state of every
// control by its name (editor/Controlli.h), the grids' cells, the tree's
// nodes, and the window's life, navigation, refresh and Text1 boxes. Each
// page's own members and handlers are in its part (editor/ParteProgetto.h),
// which this coordinator owns and gives out: DatiGenerali(), Edificio(),
// ZoneLocali(), Catalogo(), Impianto(), Rete(), Pianta(). The open project is
// the document's given to the constructor, and the program-wide state (the
// refresh under way, the archives' selections and clipboards, the flags of
// the other windows) the state given with it, beside the settings, the
// command registry (the menus and toolbar it enables), the status bar and
// the windows' services; questions go through the message boxes, the
// dialogs, the plan control and the main window's menus through the
// editor's ports given with them (editor/PorteEditor.h). The widget
// (editor/ui) shows this state and hands the user's actions to the handlers.
#include "core/ProgettoModello.h"
#include "editor/ArchivioEditor.h"
#include "editor/Controlli.h"
#include "editor/LogicaCatalogoStrutture.h"
#include "editor/LogicaDatiGenerali.h"
#include "editor/LogicaEdificio.h"
#include "editor/LogicaImpianto.h"
#include "editor/LogicaPianta.h"
#include "editor/LogicaRete.h"
#include "editor/LogicaZoneLocali.h"
#include "editor/ParteProgetto.h"
#include "editor/PorteEditor.h"
#include "platform/CelleGriglia.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace caldavia {

struct Progetto;
class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct ImpostazioniUtente;
struct ServiziFinestre;
struct StatoApplicazione;

// A node of the project tree.
struct NodoAlbero {
    QString chiave;
    QString testo;
    QString immagine; // key of the window's image list
    QString padre;    // "" for the root
};

class LogicaProgetto : public QObject {
    Q_OBJECT
    friend class ParteProgetto;

public:
    LogicaProgetto(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                   RegistroComandi& comandi, BarraStato& barra, ServiziFinestre& finestre, const PorteProgetto& porte,
                   QObject* genitore = nullptr);
    ~LogicaProgetto() override;

    ControlliFinestra& Controlli() { return c_; }
    const ControlliFinestra& Controlli() const { return c_; }
    // The document the window shows.
    DocumentoProgetto& Documento() const { return doc_; }
    // The settings it reads (the numbering of the plan's structures, the
    // engine's parameters of the dialogs that calculate) and writes (the
    // picture chooser's folder, the plan's plot options).
    ImpostazioniUtente& ImpostazioniUsate() const { return impostazioni_; }
    // The program state, the command registry, the status bar and the
    // windows' services it works with.
    StatoApplicazione& StatoUsato() const { return stato_; }
    RegistroComandi& ComandiUsati() const { return comandi_; }
    BarraStato& BarraUsata() const { return barra_; }
    ServiziFinestre& FinestreUsate() const { return finestre_; }
    // Its ports: the plan control of the window fills the plan's services
    // while it shows the plan.
    const PorteProgetto& Porte() const { return porte_; }
    ServiziEditor& ServiziUsati() const { return porte_.servizi; }
    // What its dialogs and its archive commands work with.
    const ContestoDialoghiEditor& ContestoDialoghi() const { return dialoghi_; }
    const ContestoArchivioEditor& ContestoArchivio() const { return archivio_; }
    // "VSGrid1(0)", "VSGrid1(3)", "VSGrid1(4)", "VSFlexGrid3(1)",
    // "VSFlexGrid3(2)", "VSFlexGrid1", "VSFlexGrid2", "VSFlexGrid33",
    // "GridMat1", "Grid1", "GridRete"; nullptr for another name.
    CelleGriglia* Griglia(const QString& nome);
    static const QStringList& NomiGriglie();

    // ---- The pages' parts
    LogicaDatiGenerali& DatiGenerali() { return *generali_; }
    LogicaRete& Rete() { return *rete_; }
    LogicaImpianto& Impianto() { return *impianto_; }
    LogicaCatalogoStrutture& Catalogo() { return *catalogo_; }
    const LogicaCatalogoStrutture& Catalogo() const { return *catalogo_; }
    LogicaZoneLocali& ZoneLocali() { return *zone_; }
    LogicaEdificio& Edificio() { return *edificio_; }
    const LogicaEdificio& Edificio() const { return *edificio_; }
    LogicaPianta& Pianta() { return *pianta_; }
    const LogicaPianta& Pianta() const { return *pianta_; }

    // ---- Members of the window
    QString NodoCorrente;
    QString Caption;

    // ---- Tree
    const std::vector<NodoAlbero>& Nodi() const { return nodi_; }
    const NodoAlbero* Nodo(const QString& chiave) const;
    QString NodoSelezionato() const { return nodoSelezionato_; }

    // ---- Window life
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    // The resize: the plan refits its drawing when it is shown.
    void Form_Resize();
    // Esc pressed in the window: the plan commands cancelled.
    void TastoEsc();
    // The unload question and its steps; true when the window may close.
    bool Form_QueryUnload();
    // A click on a tab by the user: the page shown is set, then the tab's
    // handler runs.
    void ClickScheda(const QString& nome, int pagina);
    // The pop-up menu of the main window that a right-button release on the
    // caption Label1(n) opens ("" none), and the release itself.
    static QString MenuLabel1(int n);
    void Label1_MouseUp(int n, int pulsante);
    // The user chose a value of a list, check box or option group.
    void SceltaUtente(const QString& nome, int valore);

    // A new or opened project: every sheet and list shows from its first
    // scrollable row and column with no cell highlighted, every tab control
    // its first page, no tree node current or chosen, and the window hears
    // allInizio (its scroll panels and tree start over too). Run when the
    // document's project is replaced.
    void MostraDallInizio();

    // ---- Tree and navigation
    void carica_albero();
    void AttivaNodo(const QString& chiave);
    void TreeView1_NodeClick(const QString& chiave);

    // ---- The refresh from the model and its layouts
    void AggiornaProgetto();
    void FormattaGriglieProgetto();

    // ---- Boxes Text1
    void Text1_GotFocus(int indice);
    // Marks the project modified and filters the key (0 drops it).
    void Text1_KeyPress(int indice, int16_t& KeyAscii);
    void Text1_MouseUp(int indice, bool selezione);
    EsitoCommit Text1_LostFocus(int indice);
    // Every box of the window into the model (the writer and the exports).
    void ConfermaInput();

    // ---- Pictures of the page in view
    // The picture that the page in view shows for the picture commands.
    enum class BersaglioImmagine { Nessuno, StrutturaOpaca, SchemaStruttura, StrutturaVetrata, PonteTipo, Edificio,
                                   RetinoStrato };
    BersaglioImmagine BersaglioImmagineCorrente() const;
    // "image" loads a picture from a file, "imagepaste" pastes the
    // clipboard's, "imagedel" deletes it after a question; the other record
    // keys do nothing, and a key outside ChiaveFunzioni is reported.
    void Funzioni(const QString& chiave);
    // A button released on a picture box or its picture ("Image1" ..
    // "Image5", "Picture1", "Picture2", "Picture4", "Picture5").
    void Immagine_MouseUp(const QString& controllo, int pulsante);
    // The box "Picture2", "Picture5", "Picture4" or "Picture1" changed size: its
    // picture is shown again to be fitted.
    void Picture_Resize(const QString& box);

signals:
    // The tree was rebuilt, or its selection moved.
    void alberoCambiato();
    void selezioneAlberoCambiata(const QString& chiave);
    // A picture changed ("Image4", "Picture6", ...).
    void immagineCambiata(const QString& nome);
    // Another project is shown: the views go back to their start.
    void allInizio();

private:
    Progetto& P() const;
    DocumentoProgetto& doc_;
    StatoApplicazione& stato_;
    ImpostazioniUtente& impostazioni_;
    RegistroComandi& comandi_;
    BarraStato& barra_;
    ServiziFinestre& finestre_;
    const PorteProgetto porte_;
    const ContestoDialoghiEditor dialoghi_;
    const ContestoArchivioEditor archivio_;
    void RegistraGestori();
    void CaricaListeFisse(int da, int a);
    void LimitaPotenzaAusiliari();
    void RegolaMenuPagina();
    void SelezionaNodo(const QString& chiave);
    // The main window's menus of the project's pages shown or hidden.
    void MostraVoce(const QString& nome, bool visibile);
    void NascondiMenuProgetto();
    // The toolbar's Cut, Copy and Paste.
    void PulsantiModifica(bool taglia, bool copia, bool incolla);

    // Refresh steps.
    void MostraNumero(const QString& nome, double valore, const QString& maschera);
    void MostraLista(const QString& nome, int posizione);
    // Box Text1(indice) shows its field through its row (CampiText1); a box
    // of the generator kind the window does not show is emptied.
    void MostraText1(int indice);
    // Box Text1(indice) shows valore through its row's mask (a value of a
    // type the catalogue shows, a value just computed).
    void MostraText1(int indice, double valore);

    bool Utente() const;

    // The picture and its field of a target; a null picture empties both.
    // False when the target has no item selected.
    bool ImpostaImmagineBersaglio(BersaglioImmagine bersaglio, const QImage& immagine);

    ControlliFinestra c_;
    std::vector<CelleGriglia*> griglie_;
    std::vector<NodoAlbero> nodi_;
    QString nodoSelezionato_;
    // The pages, made after the controls and grids they reach and gone
    // before them.
    std::unique_ptr<LogicaDatiGenerali> generali_;
    std::unique_ptr<LogicaRete> rete_;
    std::unique_ptr<LogicaImpianto> impianto_;
    std::unique_ptr<LogicaCatalogoStrutture> catalogo_;
    std::unique_ptr<LogicaZoneLocali> zone_;
    std::unique_ptr<LogicaEdificio> edificio_;
    std::unique_ptr<LogicaPianta> pianta_;
};

} // namespace caldavia
