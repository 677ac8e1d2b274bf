#pragma once
// The drawings of an opaque structure: its cross-section, from the inner face
// ("Interno", left) to the outer face ("Esterno", right), each layer as wide as
// its share of the total thickness, hatched and numbered; and, over the
// section, the temperature profile and the Glaser diagram of the structure
// archive. All of them in one frame: x from 0 at the left to 200 at the right,
// y from 0 at the bottom to 100 at the top; the layers fill x 50..130 and
// y 10..90. The profile numbers come from calc/ProfiloGlaser.
#include "calc/CalcoliStrutture.h"
#include "calc/ProfiloGlaser.h"

#include <QByteArray>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace caldavia {

class ListaImmagini;
struct StratoArchivio;

// A layer row of the section, in order from the inside.
struct StratoSezione {
    float spessore = 0;           // m; a row without thickness is not drawn but keeps its number
    int retino = 0;               // 0 no hatch; 1 (or below 0) the row's own picture; k ≥ 2 hatch k − 1 of the list
    QByteArray immagine;          // the bytes of the row's own hatch picture
};

StratoSezione StratoSezioneDaArchivio(const StratoArchivio& s);

// A layer as the section drew it: its number, where it starts and how wide
// it is drawn in the section's units (x 0 .. 200), and its fill (1 a hatch or
// its outline alone, 2 .. 7 the line fills).
struct StratoDisegnato {
    int numero;
    double x, larghezza;
    int riempimento;
};

// What a picture shows of a layer that starts at x and is w wide (either
// sign, any number, as thicknesses a file holds make it), in a frame from
// sinistra to destra: the part inside the frame, from its left end; none
// when nothing of it is inside or its numbers are not numbers. A layer
// inside the frame comes back as it is. Every drawing of layers (the
// sections, the diagrams, the printed Glaser page) draws and hatches what
// this gives, so that it costs what the frame holds whatever the layers hold.
struct TrattoStrato {
    double inizio;
    double larghezza;
};
std::optional<TrattoStrato> StratoNelRiquadro(double x, double w, double sinistra, double destra);
// The part of a line inside a frame rectangle (its two ends as they are
// when inside); none when nothing of it is inside or a coordinate is not a
// finite number.
std::optional<QLineF> LineaNelRiquadro(const QLineF& linea, const QRectF& riquadro);

// The frame's transform onto a picture of this size: x 0..200 left to right,
// y 0..100 bottom to top.
QTransform ScalaSezione(const QSize& dimensione);

// Draws the labels and the layers over what the painter's device shows
// (the caller clears it), in the frame given by scala, the hatches from
// retini (the program's hatch list); the painter's own transform is left
// alone and restored. A hatch index without a picture (1 without bytes that
// load, or past the hatch list) draws the outline alone. A layer that runs
// past the frame's right edge is drawn to that edge, and a layer wholly
// outside the frame is not drawn (its number still counts), so that the
// drawing costs what the frame holds whatever the thicknesses are.
std::vector<StratoDisegnato> DisegnaSezioneStruttura(QPainter& pittore, const QTransform& scala,
                                                     const ListaImmagini& retini,
                                                     std::span<const StratoSezione> strati,
                                                     float spessore_totale);

// The section of a project's structure type: the layers in slots 1 to
// strati (the project's hatch indices: below 0 none, 1 the layer's own
// picture, above 20 the outline alone), on a white picture of the size given,
// with the boxes drawn when disegnati is given. A null picture without
// layers or without a size.
std::vector<StratoSezione> SezioneStrutturaTipo(const StrutturaEdiliziaTipo& t, int strati);
QImage ImmagineSezioneStrutturaTipo(const ListaImmagini& retini, const StrutturaEdiliziaTipo& t, int strati,
                                    const QSize& dimensione, std::vector<StratoDisegnato>* disegnati = nullptr);
// The section of the layers given (SezioneStrutturaTipo's) drawn on the
// canvas given, which is cleared, and made anew only when it is not a
// picture of the size given or a copy shares it: a series of sections
// reuses one canvas. False, and the canvas as it was, without layers or
// without a size.
bool DisegnaSezione(QImage& tela, const ListaImmagini& retini, std::span<const StratoSezione> sezione,
                    float spessore_totale, const QSize& dimensione, std::vector<StratoDisegnato>* disegnati = nullptr);
// The layer slots a printout of a project type draws: 1 to its last one in
// use (of the twelve a type holds).
int StratiSezioneStampa(const StrutturaEdiliziaTipo& t);
// The size of the type's section in the project window and its sheet.
inline const QSize DimensioneSezioneTipo{600, 300};

// The pictures of the structure archive's diagrams.
struct DiagrammiStruttura {
    // False when the structure has no thickness: nothing is drawn and the
    // pictures shown so far stay.
    bool disegnati = false;
    QImage temperatura;           // section, title and red temperature profile
    QImage glaser;                // section, title, saturation and vapour lines, legend
    QImage schema;                // the section alone
    QByteArray schemaPng;         // schema as PNG, the record's section picture
    std::vector<StratoDisegnato> strati; // the boxes of the section
};

// The three pictures at the given sizes (an empty size leaves that picture
// null). sezione and righe are the same layer rows in the same order: for
// the section and for the profile. A structure with thickness and no rows gets
// the section and the titles alone.
DiagrammiStruttura DisegnaDiagrammiStruttura(const ListaImmagini& retini, QSize temperatura, QSize glaser,
                                             QSize schema, std::span<const StratoSezione> sezione,
                                             std::span<const StratoCalcolo> righe, const DatiProfilo& dati,
                                             const CondizioniProfilo& condizioni, const QString& descrizione);

} // namespace caldavia
