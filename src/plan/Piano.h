#pragma once
// The project's plan: the drawing of the project window's plan control with
// the coordinate format and the North-South line, and the empty plan that
// carries the user's drawing and plot options. A project (core/Progetto.h)
// holds its plan; PianoDi makes it when first asked for, with the settings
// and the command registry its caller gives.
#include "core/Progetto.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/modello/Drawkel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPaintDevice>
#include <QSet>
#include <QString>
#include <array>
#include <vector>

namespace caldavia {

class BarraStato;
class RegistroComandi;
struct ImpostazioniUtente;
struct ServiziFinestre;
struct StatoApplicazione;

// The program's instances the plan's commands work with, made by app/ and
// handed in by their caller: the program state, the settings (the options of
// a new drawing, the folders of the imports and exports, which the commands
// remember), the command registry (the Disegno menu's checks and entries),
// the status bar and the windows' services (the file dialogs of the exports).
struct ContestoPiano {
    StatoApplicazione& stato;
    ImpostazioniUtente& impostazioni;
    RegistroComandi& comandi;
    BarraStato& barra;
    const ServiziFinestre& finestre;
};

// What the plan needs of the view that shows its drawing; the plan's widget
// registers itself.
class VistaPiano {
public:
    virtual ~VistaPiano() = default;
    virtual void Clear() = 0;      // clears the display
    virtual void ZoomLimits() = 0; // shows the drawing limits
    virtual void Regen() = 0;      // redraws the drawing
    // A drawing was read: its window becomes the first of the zoom history,
    // then it is drawn.
    virtual void DisegnoLetto() { Regen(); }
    // A drawing was imported, to be shown whole: as DisegnoLetto, the view at
    // the drawing's extents; a view of its own regenerates once, at that view.
    virtual void DisegnoImportato()
    {
        DisegnoLetto();
        ZoomExtents();
    }
    // Pixel column and row of a drawing coordinate on the view's surface
    // under the current view window (rows grow downward).
    virtual int32_t CoordXtoPixel(double X) const
    {
        (void)X;
        return 0;
    }
    virtual int32_t CoordYtoPixel(double Y) const
    {
        (void)Y;
        return 0;
    }
    // The surface the view shows, for painting straight onto it until the
    // next redraw; null when it has none.
    virtual QPaintDevice* Superficie() { return nullptr; }
    // The palette dialog with ACIColor chosen: the index confirmed, -1 for
    // Cancel; without a dialog, ACIColor.
    virtual int16_t ShowPalette(int16_t ACIColor) { return ACIColor; }
    // The caption, the Cancel button's text and the place of the palette
    // dialogs to come (pos 1: centred on the screen; otherwise at left, top,
    // in twips).
    virtual void SetPaletteCaption(const QString& caption) { (void)caption; }
    virtual void SetPaletteCancelButtonText(const QString& testo) { (void)testo; }
    virtual void SetPaletteWindow(int16_t pos, int32_t left, int32_t top) { (void)pos, (void)left, (void)top; }
    // Whether the grid of the active viewport is shown (from the next redraw).
    virtual void SetShowGrid(bool mostra) { (void)mostra; }

    // What the plan commands do on the view (drawing units). A view without
    // a surface ignores them.
    virtual void Refresh() {}
    // The plan's pointer: 0 default, 2 cross.
    virtual void SetMousePointer(int32_t forma) { (void)forma; }
    virtual void ZoomWindow(double X1, double Y1, double X2, double Y2) { (void)X1, (void)Y1, (void)X2, (void)Y2; }
    virtual void ZoomExtents() {}
    virtual void ZoomPrevious() {}
    virtual void ZoomIn() {}
    virtual void ZoomOut() {}
    virtual void ZoomSpotIn(double X, double Y) { (void)X, (void)Y; }
    virtual void ZoomSpotOut(double X, double Y) { (void)X, (void)Y; }
    virtual void Pan(double X1, double Y1, double X2, double Y2) { (void)X1, (void)Y1, (void)X2, (void)Y2; }
    // Rubber bands and immediate lines, gone at the next refresh.
    virtual void ShowRubberBox(double X1, double Y1, double X2, double Y2) { (void)X1, (void)Y1, (void)X2, (void)Y2; }
    virtual void ShowRubberLine(double X1, double Y1, double X2, double Y2) { (void)X1, (void)Y1, (void)X2, (void)Y2; }
    virtual void DrawLine(double X1, double Y1, double X2, double Y2, int32_t Color)
    {
        (void)X1, (void)Y1, (void)X2, (void)Y2, (void)Color;
    }
    virtual void SetShowAxes(bool mostra) { (void)mostra; }
    virtual void SetShowBasePoint(bool mostra) { (void)mostra; }
    virtual void SetShowLimits(bool mostra) { (void)mostra; }
};

// A picture of the drawing's IMAGE entities, restored to a file, by the
// handle of its image definition.
struct ImmaginePiano {
    QString handle;
    QString percorso;
};

struct PianoProgetto {
    Drawkel Drawkel1;
    VistaPiano* Vista = nullptr;
    // Mask of plan coordinates and distances; empty until first set (the
    // general number form).
    QString FmtCoords;
    // The North-South line X1, Y1, X2, Y2, set by the plan command that draws
    // it and by the loading of a project's drawing; all 0 when there is none.
    std::array<float, 4> LineaNordSud{};
    // The pictures a project file may carry: those restored from the file
    // the plan came from, and those the user attached (canonical paths).
    std::vector<ImmaginePiano> ImmaginiRipristinate;
    QSet<QString> ImmaginiAllegate;
    // The drawing went into the last document written, until it is saved.
    bool ScrittoNelDocumento = false;
    // The text of a project's drawing that could not be read (UTF-8), written
    // back by the saves while the plan stays the empty one its failed load
    // left (no entity, not modified).
    QByteArray DisegnoNonLetto;
};

// The plan of a project. One it has not yet is made: an empty drawing
// (NuovoDisegno) with the program's layers, whose "&Viste" items are checked
// in the registry (AggiungiLayerPiano), unchanged.
PianoProgetto& PianoDi(Progetto& progetto, const ImpostazioniUtente& impostazioni, RegistroComandi& comandi);
// The FileStatus of the project's plan (0 unchanged, 1 read, 2 modified); 0
// while the project has no plan, as a plan just made has. It makes none.
int32_t FileStatusPiano(const Progetto& progetto);

// Resets the plan to an empty drawing with the user's drawing and plot
// options, decimal units with two decimals and the limits 0, 0 to 20, 20.
void NuovoDisegno(PianoProgetto& piano, const ImpostazioniUtente& impostazioni);

// FmtCoords from the drawing's LUNITS and LUPREC: scientific "0.00E+00",
// decimal "###,###,###,###,##0.00" (as many decimals as LUPREC); other units
// leave it as it is.
void ImpostaFormatoCoordinate(PianoProgetto& piano);

// Loads the drawing embedded in a project file into the plan: the DXF text is
// read into the drawing (a text the reader refuses, or one that gives no
// entity, leaves an empty plan with the user's options, is reported as a
// message and gives false), each image
// definition named in immagini points at its
// restored file and is remembered in ImmaginiRipristinate, LineaNordSud is
// the first line on the layer "NORD" (or
// nothing), and the drawing counts as read from a file (FileStatus 1).
bool CaricaDisegnoIncorporato(PianoProgetto& piano, const ImpostazioniUtente& impostazioni, const QString& testoDxf,
                              const std::vector<ImmaginePiano>& immagini);
// The same from the text as UTF-8, read where it lies; with `restituisci`
// the read gives the text's pages back as it goes (see ReadDXFUtf8). The
// read tells its progress to `avanzamento`.
bool CaricaDisegnoIncorporato(PianoProgetto& piano, const ImpostazioniUtente& impostazioni, QByteArrayView testoDxf,
                              const std::vector<ImmaginePiano>& immagini, bool restituisci,
                              const DxfReadStatus& avanzamento = {});
// The same from the project file open in `file`: the `lunghezza` bytes at
// `inizio` are the plain text of its drawing's element (see ReadDXFTestoXml).
bool CaricaDisegnoIncorporato(PianoProgetto& piano, const ImpostazioniUtente& impostazioni, QIODevice& file,
                              qint64 inizio, qint64 lunghezza, const std::vector<ImmaginePiano>& immagini,
                              const DxfReadStatus& avanzamento = {});

} // namespace caldavia
