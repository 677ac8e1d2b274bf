#pragma once
// Plane geometry of the plan: distances and angles of segments, the crossing
// of two segments, the ends of an arc and the arc of a bulged polyline
// segment, the area and perimeter of a closed entity, the tests that place a
// point inside a closed polyline, and the area, perimeter and edges of the
// polygon under examination in the structure recognition.
//
// Points come in single precision; the routines compute in double precision
// and round to single precision where a result is held so. None of them
// draws, asks or reports anything.
#include "drawing/modello/Drawkel.h"

#include <array>
#include <cstdint>

namespace caldavia {

// The crossing routine's answer when the segments do not cross, in both
// coordinates.
inline constexpr float NessunaIntersezione = -1e24f;

// ---- Segments --------------------------------------------------------------------------

// Distance between (X1, Y1) and (X2, Y2).
double FindDistance(float X1, float Y1, float X2, float Y2);
// Direction of the segment from (X1, Y1) to (X2, Y2) in degrees,
// counter-clockwise from the x axis, 0 <= angle < 360; -1 for two equal points.
float GetLineAngle(float X1, float Y1, float X2, float Y2);
// The point lies within both coordinate ranges of the segment, bounds
// included, with no tolerance (the segment's box, not the segment itself).
bool punto_in_segmento(float X1, float Y1, float X2, float Y2, float X, float Y);
// The crossing of segment (X1, Y1)-(X2, Y2) with segment (X3, Y3)-(X4, Y4),
// found along both segments with a small tolerance on their ends: a shared
// end point is a crossing, a vertical segment meets a horizontal one.
// Parallel and collinear segments, segments of no length and lines that
// cross outside either segment give NessunaIntersezione in both Xi and Yi.
void intersezione_segmenti(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4,
                           float& Xi, float& Yi);

// ---- Entities of the drawing (by entity number, 1-based) ----------------------------------

// The start and end points of an ARC; false (the outputs untouched) for
// any other entity.
bool FindArcData(const Drawkel& drawing, int32_t EntityNumber, float& Xstart, float& Ystart, float& XEnd,
                 float& YEnd);
// The arc of a polyline's segment from vertex VertexNumber to the next one
// (the last vertex goes back to the first): centre, start and end angles
// (degrees, counter-clockwise from StartAngle to EndAngle), the included
// angle (degrees, signed by the bulge) and the radius. False, with every
// output 0, when the entity is not a polyline of at least 2 vertices or the
// segment is straight.
bool FindBuldgedPolylineData(const Drawkel& drawing, int32_t EntityNumber, int32_t VertexNumber, float& Xc,
                             float& Yc, float& StartAngle, float& EndAngle, float& BuldgeAngle, float& Radius);
// Area of a closed polyline (bulged segments included, closing segment
// always counted), SOLID or TRACE, CIRCLE, or the segment of an ARC; 0 for
// any other entity.
double FindArea(const Drawkel& drawing, int32_t EntityNumber);
// Perimeter of the same entities (an ARC's length); 0 for any other entity.
double FindPerimeter(const Drawkel& drawing, int32_t EntityNumber);

// ---- Points inside closed polylines --------------------------------------------------------
// A polyline is read as the polygon of its vertices' positions, closed.

// Horizontal-ray test: false for an entity that is not a POLYLINE or LWPOLYLINE.
bool punto_interno_polilinea(float X, float Y, const DrawkelEntity& polilinea);
// Vertical-ray test over any entity's vertices (false without vertices).
bool conta_intersezioni_raggio(float X, float Y, const DrawkelEntity& polilinea);
// Inside or on the outline by the sum of the triangle areas, within
// |MaxX - MinX| / 100 of the drawing.
bool punto_su_polilinea(const Drawkel& drawing, float X, float Y, const DrawkelEntity& polilinea);
// The containment of a zone's or room's outline: a point on the outline
// (within a ten-thousandth of the outline's larger side) is inside; any other
// point is placed by punto_interno_polilinea.
bool punto_nel_contorno(float X, float Y, const DrawkelEntity& polilinea);

// ---- The polygon under examination -----------------------------------------------------------

struct PuntoPoligono {
    float X = 0;
    float Y = 0;
};
struct SegmentoStruttura {
    float XInizio = 0;
    float XFine = 0;
    float YInizio = 0;
    float YFine = 0;
    float Altezza = 0;
};
// Tables of 500 rows, used from index 1.
using TabellaVertici = std::array<PuntoPoligono, 501>;
using TabellaSegmenti = std::array<SegmentoStruttura, 501>;

// Signed area (positive counter-clockwise) of points 1..n; 0 for n < 3.
float area_poligono(const TabellaVertici& VerticiPoligono, int16_t n);
// Perimeter of the closed polygon of points 1..n.
float perimetro_poligono(const TabellaVertici& VerticiPoligono, int16_t n);
// Segment k lies on an edge Pi -> Pi+1 of points 1..NumeroVertici (the
// closing edge is not examined), to two decimals.
bool segmento_su_perimetro(const TabellaVertici& VerticiPoligono, int16_t NumeroVertici,
                           const TabellaSegmenti& SegmentiStruttura, int16_t k);

} // namespace caldavia
