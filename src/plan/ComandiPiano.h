#pragma once
// The plan commands of the project window: the main window's drawing
// commands arm one, each click on the plan (or each point typed under
// "Input manuale") advances it, and its completion draws on the plan and
// fills the project's records. No widgets: the engine works on the
// document's project and its plan, draws through the plan's view
// (PianoProgetto::Vista), writes prompts to the status bar, reads the
// "Input manuale" check from the menu entries of the registry, and asks
// everything else of its ports. The program state, the settings, the
// registry, the status bar and the windows' services (the file dialogs of
// the imports and exports, which open in the folder of the document's
// project) are the ones it is made with.
//
// Flags and points are the engine's state (ComandiPiano::S); several
// commands may be armed at once and the dispatch order of Drawkel1_MouseUp
// decides which one a click serves.
#include "core/Progetto.h"
#include "plan/ComandiVista.h"
#include "plan/EsportaPiano.h"
#include "plan/Piano.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace caldavia {

class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct ImpostazioniUtente;
struct ServiziFinestre;
struct StatoApplicazione;

// What the commands ask of the windows around them. An empty dialog member
// counts as cancelled; an empty editor or menu member does nothing.
struct PorteComandiPiano {
    // ---- Dialogs
    // "inboxs" with its context picture 1: the label and starting text; the
    // answer, "" for Annulla.
    std::function<QString(const QString& etichetta, const QString& testo)> inboxs;
    // "frmInputCoords": the label, and the point it shows first and gives
    // back (the document's XInputManuale, YInputManuale); true on "ok".
    std::function<bool(const QString& etichetta, float& X, float& Y)> InputCoords;
    // "frmInputVetrata": the height text (the answer, "" cancelled), the
    // elevation text in and out, and the opaque structure chosen to subtract
    // the glazed area from (-1 none).
    std::function<QString(const QString& altezza, QString& quota, int16_t& strutturaOpaca)> InputVetrata;
    // The pick list of the project's structure types of one kind (0 opaque,
    // otherwise glazed): the type's slot, 0 when cancelled.
    std::function<int16_t(int16_t vetrata)> RicercaStrutturaProgetto;

    // ---- The project window
    // A cell of one of its grids ("VSGrid1(0)", "VSGrid1(3)", "VSGrid1(4)",
    // "VSFlexGrid3(1)"), row and column from 0 as the grid counts them.
    std::function<void(const QString& griglia, int riga, int colonna, const QString& testo)> ImpostaCella;
    // The text of the box Text1(indice).
    std::function<void(int indice, const QString& testo)> ImpostaText1;
    // The window refreshed from the model; the grid named (if any) blanked first.
    std::function<void(const QString& grigliaDaSvuotare)> AggiornaProgetto;
    // Dispersing structure slot deleted with its bridges, without a
    // question, the list compacted and the window refreshed. Its entity has
    // already left the plan (through RimuoviEntitaPiano).
    std::function<void(int16_t slot)> CancellaStrutturaDisperdente;
    // The dispersing structures and bridges compacted, every bridge
    // following its structure (after a room or a zone is deleted).
    std::function<void()> CompattaDisperdenti;

    // ---- The main window
    // The "&Disegno" menu as a pop-up at the pointer.
    std::function<void()> MenuDisegno;
};

// The flags and points the commands share. Flags are true while their
// command waits for the step named.
struct StatoComandiPiano {
    bool ComandoInfoDistanza = false, ComandoInfoDistanzaFine = false;
    bool ComandoInfoArea = false;
    bool ComandoLimiti = false, ComandoLimitiFine = false;
    bool ComandoZoomFinestra = false, ComandoZoomFinestraFine = false;
    bool ComandoPan = false, ComandoPanFine = false;
    bool ComandoOrigine = false;
    bool ComandoEliminaEntita = false;
    bool ComandoNordSud = false, ComandoNordSudFine = false;
    bool ComandoStrutturaOpaca = false, ComandoStrutturaOpacaFine = false;
    bool ComandoStrutturaVetrata = false, ComandoStrutturaVetrataFine = false;
    bool ComandoScalaDuePunti = false, ComandoScalaDuePuntiFine = false;
    bool ComandoPolilinea = false;

    float PuntoInizialeX = 0, PuntoInizialeY = 0;
    float PuntoFinaleX = 0, PuntoFinaleY = 0;
    // The point typed in frmInputCoords, the glazed wall's elevation text
    // and the opaque structure it is taken from (-1 none) are the document's
    // selections that the dialogs keep (SelezioniProgetto::XInputManuale,
    // YInputManuale, QuotaVetrataTesto, StrutturaOpacaScelta): one variable
    // each, for the dialogs and the commands.
    // The points of the area and closed-polyline commands, the first at [0];
    // NumeroPunti is their count.
    std::vector<float> PuntiX, PuntiY;
    int32_t NumeroPunti = 0;
    // "LOCALI", "SOLAIO", "PAVIMENT", "ZONE", "ZTCOST", "ZNR", "VOLUME", "UTILE".
    QString LayerPolilinea;
    // The height asked before a structure, room, zone or volume (the default
    // of the next question) and the glazed wall's elevation.
    float AltezzaElemento = 0;
    float QuotaVetrata = 0;

    // The last press or release on the plan.
    int16_t UltimoPulsante = 0, UltimoShift = 0;
    float UltimoPuntoX = 0, UltimoPuntoY = 0;

    // True only while "Rigenera disegno" regenerates the plan.
    bool RigenerazioneEsplicita = false;

    // Every command flag false (the points, the layer and the heights stay).
    void AnnullaComandi();
    // No flag is set.
    bool Inattivo() const;
};

// The entity n (1-based) leaves the plan and every stored entity number
// follows: the structures', the zones' and the rooms' numbers above n go
// down by one, and a record drawn by n itself is drawn no more (0).
// Every removal of a plan entity passes here.
void RimuoviEntitaPiano(ModelloProgetto& modello, Drawkel& disegno, int32_t n);
// The plan is replaced whole (the drawing cleared, a new one read or
// imported): no record names an entity of it any more.
void ScollegaPiano(ModelloProgetto& modello);

class ComandiPiano {
public:
    // The engine on the document's open project, with the program state (the
    // snap mode, the last DXF file), the settings (the options of a new
    // drawing; the folders of the imports and exports and the plot options,
    // which it remembers), the command registry (the Disegno menu's checks
    // and entries), the status bar it writes to and the windows' services
    // whose file dialogs it opens.
    ComandiPiano(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                 RegistroComandi& comandi, BarraStato& barra, const ServiziFinestre& finestre);

    StatoComandiPiano S;
    PorteComandiPiano Porte;
    // The Disegno menu's two windows (plan/ComandiVista.h) and the export's
    // writes through the plan's control (plan/EsportaPiano.h): the window
    // that shows the engine's plan fills them while it shows it.
    PorteComandiVista PorteMenu;
    PorteEsportaPiano PorteEsportazione;
    // The menu that runs on the engine (plan/ComandiMenuPiano.h), told when
    // the window has set PorteMenu: its entries follow them. Empty while no
    // menu runs on it.
    std::function<void()> PorteMenuCambiate;

    // ---- Arming (the main window's menu entries) ---------------------------------------
    // Informazioni
    void mnuDisegnoInformazioniDistanza_Click();
    void mnuDisegnoInformazioniArea_Click();
    // Drawing set-up
    void mnuEditDisegnoDefinisciLimiti_Click();
    void mnuEditDisegnoOrigine_Click();
    void mnuEditDisegnoScalaFattore_Click();
    void mnuEditDisegnoScalaPunti_Click();
    void mnuEditDisegnoDefinisciNordSud_Click();
    // View (also the toolbar keys "Zwindow" and "Pan")
    void mnuViewZoomWindow_Click();
    void mnuViewPan_Click();
    // Vertical structures
    void mnuEditDisegnoDefinisciStruttura_Click();
    void mnuEditDisegnoDefinisciStrutturaVetrata_Click();
    // Closed-polyline commands
    void mnuEditDisegnoDefinisciLocale_Click();
    void mnuEditDisegnoDefinisciStrutturaOrizzontale_Click();
    void mnuEditDisegnoDefinisciStrutturaTerreno_Click();
    void mnuEditDisegnoDefinisciZonaTermica_Click();
    void mnuEditDisegnoDefinisciZonaNR_Click();
    void mnuEditDisegnoDefinisciZonaTCost_Click();
    void mnuEditDisegnoDefinisciVolume_Click();
    void mnuEditDisegnoDefinisciUtile_Click();
    // Deleting
    void mnuEditEliminaEntita_Click();
    void mnuEditEliminaOOPS_Click();
    void mnuEditEliminaDrawing_Click();
    // The "&Elimina" submenu opening: its three entries enabled from the plan.
    void mnuEditElimina_Click();
    // "Input manuale": its check inverted.
    void mnuDisegnoInputManuale_Click();

    // ---- The plan's events (drawing units) -------------------------------------------------
    void Drawkel1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    // The click dispatch; X and Y may be moved by the snap.
    void Drawkel1_MouseUp(int16_t Button, int16_t Shift, float& X, float& Y);
    void Drawkel1_DblClick();
    // Pointer tracking: status panel 2 and the rubber bands.
    void Drawkel1_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    // Escape in the project window: every command cancelled, pointer 0,
    // panel 1 cleared, the plan refreshed.
    void TastoEsc();

    // ---- Deleting (the project window's CancellaEntità) ---------------------------------
    // Entity NumEnt and the record it stands for, by its layer.
    void CancellaEntita(int32_t NumEnt);

    // The plan the commands work on (the document's open project's).
    PianoProgetto& Piano();
    Progetto& P();
    DocumentoProgetto& Documento() { return doc_; }
    // The program state, settings, command registry, status bar and windows'
    // services it works with.
    StatoApplicazione& StatoUsato() const { return stato_; }
    ImpostazioniUtente& ImpostazioniUsate() const { return impostazioni_; }
    RegistroComandi& ComandiUsati() const { return comandi_; }
    BarraStato& BarraUsata() const { return barra_; }
    const ServiziFinestre& FinestreUsate() const { return finestre_; }
    ContestoPiano Contesto() const { return {stato_, impostazioni_, comandi_, barra_, finestre_}; }

private:
    // ---- The protocol
    bool InputManuale() const;
    // The plan control's pointer: 2 cross while a command waits, 0 otherwise.
    void Puntatore(int32_t forma);
    // Arming steps 3 and 4 of a one-point or two-point command: the cross
    // and the first prompt for clicks (always when soloClic), else the point
    // dialog with the first-point text and, on "ok", the click handler run
    // with the typed point; afterwards the first flag is cleared.
    void Arma(bool& primoFlag, const QString& primoPrompt, const QString& testoPrimoPunto, bool soloClic = false);
    // The first point of a two-point command: flags moved to the second
    // step; snapped (clicked, snap on) into PuntoIniziale and the second
    // prompt; or, under manual input, the dialog for the second point.
    void PrimoPunto(bool& primoFlag, bool& secondoFlag, float& X, float& Y, const QString& secondoPrompt,
                    const QString& testoSecondoPunto);
    // A point of the area (area true) or closed-polyline command (Button 1),
    // or its completion (any other button: FineArea or CompletaPolilinea).
    void PuntoPolilinea(bool area, int16_t Button, float& X, float& Y);
    // Snap of a clicked point, when a snap mode is set.
    void Aggancia(float& X, float& Y);
    // Arming of an area or closed-polyline command once its questions are
    // answered: flag set, points erased, LayerPolilinea (closed polylines);
    // then the cross and prompt (without manual input, or always when
    // soloClic), or the first point's dialog and, on "ok", the click handler
    // with the typed point.
    void ArmaPolilinea(bool& flag, const QString& layer, const QString& prompt, const QString& testoPrimoPunto,
                       bool soloClic = false);

    // ---- Completions (the click's point, after the protocol's steps)
    void FineDistanza(float X, float Y);
    void FineArea();
    void FineLimiti(float X, float Y);
    void FineZoomFinestra(float X, float Y);
    void FinePan(float X, float Y);
    void PuntoOrigine(float X, float Y);
    void FineScalaDuePunti(float X, float Y);
    void FineNordSud(float X, float Y);
    void FineStrutturaOpaca(float X, float Y);
    void FineStrutturaVetrata(float X, float Y);
    // Both walls once their end point is taken: the type, the record, the line.
    void FineStruttura(bool vetrata);
    void PuntoEliminaEntita(float X, float Y);
    // The closed-polyline commands' completion.
    void CompletaPolilinea();
    // The height question of a closed-polyline command; false when cancelled.
    bool ChiediAltezza(const QString& etichetta, const QString& formato);
    // The North-South question of the vertical structures; false unless Yes.
    bool ConfermaSenzaNordSud();

    DocumentoProgetto& doc_;
    StatoApplicazione& stato_;
    ImpostazioniUtente& impostazioni_;
    RegistroComandi& comandi_;
    BarraStato& barra_;
    const ServiziFinestre& finestre_;
};

} // namespace caldavia
