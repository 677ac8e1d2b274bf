#pragma once
// The drawing command class: builders of entities, the new drawing and the
// whole-drawing transforms, entity copy and block explosion, measures of
// entities and the screen fills. It owns no drawing: each method works on the
// drawing it is given, and what needs the view (zoom, pixels, surface,
// palette, grid) goes through the plan's view. One instance serves the whole
// program (DrawkelClass::Instance()).
//
// Coordinates and lengths are floats in drawing units, angles floats in
// degrees counter-clockwise; an entity is addressed by its 1-based number in
// Entities. A number outside the drawing throws DrawkelCollectionError (as
// the model's collections do) unless a method says otherwise.
#include "drawing/modello/Drawkel.h"
#include "plan/Piano.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace caldavia {

class DrawkelClass {
public:
    // The one instance, made at the first call.
    static DrawkelClass& Instance();
    DrawkelClass(const DrawkelClass&) = delete;
    DrawkelClass& operator=(const DrawkelClass&) = delete;

    // ---- Copy and explosion ---------------------------------------------------------------
    // Copies the properties and vertices of entity EntityNumberToCopy onto
    // entity EntityNumber (which keeps its place); the source's vertices are
    // appended to the target one by one, each then filled at the source's
    // position in the target's list.
    void CopyEntity(Drawkel& DrawkelControl, int32_t EntityNumberToCopy, int32_t EntityNumber);
    // Replaces the entity (whatever its type) by placed copies of the
    // entities of the block it names, appended at the end, and removes it.
    // Throws DrawkelCollectionError, changing nothing, when it names no block.
    void ExplodeBlock(Drawkel& DrawkelControl, int32_t EntityNumber);

    // ---- New drawing and whole-drawing transforms -------------------------------------------
    // A new empty drawing: current colour 7, FILLMODE 1, base point and view
    // window from (0, 0), limits (0, 0)-(420, 297), status new. The view, when
    // given, zooms to the limits.
    void CreateNewDrawing(Drawkel& DrawkelControl, VistaPiano* Vista = nullptr);
    // Every entity moved by the displacement.
    void MoveDrawing(Drawkel& DrawkelControl, float DisplacementX, float DisplacementY);
    // Every entity turned about the base point.
    void RotateDrawing(Drawkel& DrawkelControl, float RotationAngle);
    // Every entity scaled about the base point; the limits and the view window
    // multiplied by the factors. A factor of 0 becomes 1, also in the caller's variable.
    void ScaleDrawing(Drawkel& DrawkelControl, float& ScaleX, float& ScaleY);
    // The same walk in double precision about the point given: the entities
    // of every layout, the dimension blocks and the header's lengths; the
    // limits, the extents and the view window are the caller's.
    void ScaleDrawingAbout(Drawkel& DrawkelControl, double BaseX, double BaseY, double ScaleX, double ScaleY);

    // ---- Entity builders ------------------------------------------------------------------------
    // Each appends one entity and leaves it the drawing's current entity. A
    // negative Color takes the current colour (0, the default, is BYBLOCK);
    // an empty LineType or LayerName the current line type or layer.
    void Add3DFace(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1, float X2,
                   float Y2, float Z2, float X3, float Y3, float Z3, int16_t Color = 0,
                   const QString& LineType = QString(), const QString& LayerName = QString());
    void AddArc(Drawkel& DrawkelControl, float Xc, float Yc, float Zc, float Radius, float StartAngle,
                float EndAngle, int16_t Color = 0, const QString& LineType = QString(),
                const QString& LayerName = QString());
    // Centre C, first point P0, second point P1: major axis C - P0, ratio
    // |C P1| / |C P0| in the plane (left unset when P0 is the centre).
    void AddEllipse(Drawkel& DrawkelControl, float Xc, float Yc, float Zc, float X0, float Y0, float Z0, float X1,
                    float Y1, float Z1, int16_t Color = 0, const QString& LineType = QString(),
                    const QString& LayerName = QString());
    // The picture filling the rectangle (X0, Y0)-(X1, Y1), with its image
    // definition object; the picture is saved into the temporary folder as
    // "~temppicDXF_" + handle + ".bmp". False when that file could not be
    // written (the entity and the object stay).
    bool AddImage(Drawkel& DrawkelControl, const QImage& ImageP, float X0, float Y0, float Z0, float X1, float Y1,
                  float Z1, const QString& LineType = QString(), const QString& LayerName = QString());
    void AddLine(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                 int16_t Color = 0, const QString& LineType = QString(), const QString& LayerName = QString());
    // A closed POLYLINE with the vertices (X0, Y0), (X1, Y0), (X1, Y1), (X0, Y1).
    void AddRectangle(Drawkel& DrawkelControl, float X0, float Y0, float X1, float Y1, int16_t Color = 0,
                      const QString& LineType = QString(), const QString& LayerName = QString());
    void AddCircle(Drawkel& DrawkelControl, float Xc, float Yc, float Zc, float Radius, int16_t Color = 0,
                   const QString& LineType = QString(), const QString& LayerName = QString());
    // The new polyline's entity number.
    int32_t AddLWPolyLine(Drawkel& DrawkelControl, bool Closed = false, int16_t Color = 0,
                          const QString& LineType = QString(), const QString& LayerName = QString());
    void AddPoint(Drawkel& DrawkelControl, float X0, float Y0, float Z0, int16_t Color = 0,
                  const QString& LineType = QString(), const QString& LayerName = QString());
    // Does not check that the block exists.
    void InsertBlock(Drawkel& DrawkelControl, const QString& BlockName, float X0, float Y0, float Z0,
                     float ScaleX = 1, float ScaleY = 1, float RotationAngle = 0, int16_t Color = 0,
                     const QString& LineType = QString(), const QString& LayerName = QString());
    // The new polyline's entity number.
    int32_t AddPolyLine(Drawkel& DrawkelControl, bool Closed = false, float Width = 0, int16_t Color = 0,
                        const QString& LineType = QString(), const QString& LayerName = QString(),
                        float Elev = 0);
    // From (X0, Y0, Z0) in the unit direction towards (X1, Y1).
    void AddRay(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                int16_t Color = 0, const QString& LineType = QString(), const QString& LayerName = QString());
    void AddSolid(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1, float X2,
                  float Y2, float Z2, float X3, float Y3, float Z3, int16_t Color = 0,
                  const QString& LineType = QString(), const QString& LayerName = QString());
    // LineType is not used: the text keeps the line type it was made with.
    void AddText(Drawkel& DrawkelControl, const QString& Text, float X0, float Y0, float Z0, float X1, float Y1,
                 float Z1, float TextHeight, float RotationAngle, int16_t Color = 0,
                 const QString& TextStyle = QString(), const QString& LineType = QString(),
                 const QString& LayerName = QString());
    // The band of width TraceWidth along the segment, corners in DXF order
    // (0 and 2 on its left, 1 and 3 on its right).
    void AddTrace(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                  float TraceWidth, int16_t Color = 0, const QString& LineType = QString(),
                  const QString& LayerName = QString());
    // Appends a vertex to entity PolyLineNumber, start and end width Width.
    void AddVertex(Drawkel& DrawkelControl, float X0, float Y0, float Z0, int32_t PolyLineNumber, float Width = 0);
    // Does nothing.
    void AddLinearDimension(Drawkel& DrawkelControl, int32_t EntityNumber);
    // As AddRay.
    void AddXline(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                  int16_t Color = 0, const QString& LineType = QString(), const QString& LayerName = QString());
    // The current colour from the view's palette dialog ("Select Current
    // Color"); Cancel leaves it.
    void SelectCurrentColor(Drawkel& DrawkelControl, VistaPiano& Vista);
    // Shows the grid; the "*ACTIVE" first viewport takes the spacing.
    void SetGrid(Drawkel& DrawkelControl, VistaPiano& Vista, float GridSpacing);

    // ---- Plane geometry (the plan's geometry routines) ---------------------------------------------
    static double FindDistance(float X1, float Y1, float X2, float Y2);
    // Degrees in [0, 360); -1 for two equal points.
    static float GetLineAngle(float X1, float Y1, float X2, float Y2);
    // Whether (Xi, Yi) lies within the segment's box.
    static bool IsPointInsideLine(float X1, float Y1, float X2, float Y2, float Xi, float Yi);
    // The crossing of the two segments into Xi, Yi; NessunaIntersezione in
    // both when they do not cross.
    static void FindIntersection(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4,
                                 float& Xi, float& Yi);
    bool FindArcData(const Drawkel& DrawkelControl, int32_t EntityNumber, float& Xstart, float& Ystart,
                     float& XEnd, float& YEnd) const;
    bool FindBuldgedPolylineData(const Drawkel& DrawkelControl, int32_t EntityNumber, int32_t VertexNumber,
                                 float& Xc, float& Yc, float& StartAngle, float& EndAngle, float& BuldgeAngle,
                                 float& Radius) const;
    double FindArea(const Drawkel& DrawkelControl, int32_t EntityNumber) const;
    double FindPerimeter(const Drawkel& DrawkelControl, int32_t EntityNumber) const;

    // ---- Screen fills ---------------------------------------------------------------------------
    // Paints the polygon of a POLYLINE's or LWPOLYLINE's vertices (bulges as
    // chords; odd-even rule) in Color (0x00BBGGRR) on the view's surface;
    // another type or a polyline without vertices paints nothing. The drawing
    // is not changed.
    void FillPolyLine(Drawkel& DrawkelControl, VistaPiano& Vista, int32_t EntityNumber, int32_t Color);
    // The same for a CIRCLE.
    void FillCircle(Drawkel& DrawkelControl, VistaPiano& Vista, int32_t EntityNumber, int32_t Color);

private:
    DrawkelClass();
    // Every entity, numbers 1 to the count read first, through ModifyEntity
    // about the base point (BX, BY), the dimension blocks, the paper spaces
    // of the layouts after the first and the header's lengths.
    void trasformaTutto(Drawkel& d, double BX, double BY, double RotationAngle, double ScaleX, double ScaleY,
                        double TranslationX, double TranslationY) const;
    const double pi_;
};

// The blocks that hold the paper spaces of the layouts after the first, each once.
std::vector<std::shared_ptr<DrawkelBlock>> FogliDopoIlPrimo(const Drawkel& d);
// Which entities kept as read, of the drawing and of every layout, still
// hold the groups they are written back from (a viewport aside: it is
// written from the model), taken before a whole-drawing transform.
std::vector<bool> FigureConGruppiLetti(const Drawkel& d);
// How many of those the transform left unable to follow it: they are no
// longer saved with the project or exported.
int32_t FigureFermeDopo(const Drawkel& d, const std::vector<bool>& prima);
// The warning for entities that cannot follow a scale; "" for none.
QString AvvisoFigureFermeAllaScala(int32_t fermi);

} // namespace caldavia
