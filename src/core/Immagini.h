#pragma once
// The picture work that many windows share: choosing a picture file, taking
// the clipboard's bitmap, fitting a picture into its frame, scaling it for a
// report cell, saving it as a Windows bitmap and tiling a hatch picture over
// a rectangle. A picture is a QImage; its size in hundredths of a millimetre
// follows from its pixels and its own resolution. Questions and failures go
// through the message boxes (platform/MessageBox.h), the file dialogs through
// the windows' service (core/ComandiFile.h).
#include "core/ComandiFile.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace caldavia {

class BarraStato;
struct ImpostazioniUtente;

// ---- Sizes -------------------------------------------------------------------

// Width and height in hundredths of a millimetre at the picture's own
// resolution (96 dpi when it has none); 0 x 0 for a null picture.
QSizeF DimensioniCentesimiMm(const QImage& immagine);

// Picture files longer than this many bytes are loaded only after a question.
inline constexpr qint64 ByteMassimiFileImmagine = 51200;
// A picture whose width times height, in hundredths of a millimetre, is above
// this is taken from the clipboard only after a question.
inline constexpr double AreaMassimaImmagineAppunti = 5.0 * 1048576.0 * 100.0;

// True when a picture file of this many bytes may be loaded: at most the
// limit, or the user answered Yes to the question about its size.
bool ConfermaFileImmagine(qint64 byte);
// True when a picture may be taken from the clipboard: within the limit, or
// the user answered Yes to the question about its size.
bool ConfermaImmagineAppunti(const QImage& immagine);

// ---- Choosing, pasting, saving -----------------------------------------------

// Shows the open dialog "Seleziona immagine" (MostraDialogoFile) in the
// folder and on the type of the last picture chosen (the settings'
// OpenImageDir, OpenImageExt), asks before loading a large file and loads the
// picture. A null picture when the user gave up or the file could not be read
// (reported, panel 1 of the status bar emptied); the folder and type of the
// chosen file are remembered in the settings and their store even then.
QImage ScegliImmagine(ImpostazioniUtente& impostazioni, BarraStato& barra, const ContestoDialogoFile& dialogo);

// The clipboard's bitmap, after the question about a very large one; a null
// picture when it holds none, the user said No, or no GUI application runs.
QImage ImmagineDagliAppunti();

// Shows the save dialog "Salva Immagine" (MostraDialogoFile) in the last
// folder saved to (the settings' SaveImageDir) and writes the picture there
// as a Windows bitmap through a temporary file renamed over the target, so
// that a failure leaves the file that was there whole. True when the file was
// written; false when the user cancelled, there was no picture, or the write
// failed (reported).
bool SalvaImmagineBmp(ImpostazioniUtente& impostazioni, const ContestoDialogoFile& dialogo, const QImage& immagine);

// The bytes of a picture file for a picture: BMP unless another format is
// named; empty for a null picture or when the picture cannot be encoded.
QByteArray BytesDaImmagine(const QImage& immagine, const char* formato = "BMP");

// ---- Fitting and scaling -----------------------------------------------------

// Where an image control goes in its container so that its picture, stretched
// to the control, keeps its proportions at the largest size that fits: the
// scale is the smaller of the two ratios of container to picture, the size is
// rounded to whole units, and the control is centred in the direction it does
// not fill. The picture's size and the container's inner size each in units
// of their own. Nothing for an empty picture or container: the control stays
// as it is.
std::optional<QRect> AdattaImmagine(const QSizeF& immagine, const QSize& contenitore);
std::optional<QRect> AdattaImmagine(const QImage& immagine, const QSize& contenitore);

// Paints the picture stretched over the place AdattaImmagine gives it inside
// the container's rectangle (in the painter's units); an empty picture paints
// nothing.
void DisegnaImmagineAdattata(QPainter& superficie, const QImage& immagine, const QRect& contenitore);

// A new picture of the largest size, in twips, that fits the given maximum
// width and height keeping the proportions, drawn at the screen's resolution;
// a null picture for an empty picture or a box without room.
QImage ScalaImmagine(const QImage& immagine, float larghezzaMassima, float altezzaMassima);

// ---- Hatching ----------------------------------------------------------------

// The tiles of a hatch along one side of a rectangle: the offset of each tile
// from the rectangle's starting edge and the part of the tile that shows
// there, from 0 to the side's length inclusive in steps of the tile's size,
// the last tile cut at the rectangle's edge. Both numbers carry the sign of
// the direction (a negative size and length run the other way). Tiles that
// would show 0.3 units or less are left out; so is everything when the tile's
// size is no number or 0.3 units or less.
std::vector<std::pair<double, double>> TagliRetino(double dimensioneTessera, double lunghezza);

// Tiles the hatch picture over the rectangle that starts at (x, y) with width
// w and height h, in the painter's user units (on a surface whose vertical
// axis points up, h is negative): each tile at the picture's natural size
// converted into those units, whole tiles from the starting corner, the last
// column and row cut at the rectangle's edges. The pictures stand upright
// whatever the direction of the axes.
void RiempiConRetino(QPainter& superficie, const QImage& retino, float x, float y, float w, float h);

} // namespace caldavia
