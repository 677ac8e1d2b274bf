#pragma once
// The drawing control's model of one DXF drawing: thirteen collections of
// records, a current-record reference beside each, the drawing's header
// variables, the control's properties that the model reads, the modified
// status of this drawing, and the Error event. The operations add records,
// make a new drawing, transform, explode, measure and pick entities.
//
// Failures are reported through Error (raised inside the failing operation),
// never by a return value. A collection's own failures (a position outside
// 1..Count, an absent key, a duplicate key) throw DrawkelCollectionError.
//
// Coordinates, extents and transforms are 64-bit throughout.
#include "drawing/modello/DrawkelIntestazione.h"
#include "drawing/modello/DrawkelRecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace caldavia {

struct DrawkelMisure;
struct DrawkelIndiceSelezione;

// A bounding box in drawing units.
struct DrawkelBox {
    double MinX = 0;
    double MaxX = 0;
    double MinY = 0;
    double MaxY = 0;
    bool operator==(const DrawkelBox&) const = default;
};

// A placement: translation first, then scale about the base point, then
// rotation (degrees, counter-clockwise) about the same base point.
struct DrawkelTransform {
    double TranslationX = 0;
    double TranslationY = 0;
    double RotationAngle = 0;
    double ScaleX = 1;
    double ScaleY = 1;
    double BaseX = 0;
    double BaseY = 0;
};

// The entities an extents box measures: all of them, or those of model
// space alone (what a view, a plot and a picture of the drawing show).
enum class DrawkelSpazio { Tutti, Modello };

struct DrawkelPoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// The control's value of pi, 4 * atan(1).
inline constexpr double DrawkelPi = 3.14159265358979323846;

// Direction of the vector (dx, dy) in degrees: 90 or -90 when dx is 0,
// otherwise in (-90, 90) or (90, 270); not reduced to [0, 360).
double GetSegmentAngle(double dx, double dy);
// The point turned about the base by the angle (degrees, counter-clockwise).
DrawkelPoint RotatePointAbout(DrawkelPoint base, DrawkelPoint point, double angle);
// Degrees to radians, reduced below 2 pi (a negative result stays as it is).
double AngleToRadians(double angle);

class Drawkel {
public:
    Drawkel();
    Drawkel(const Drawkel&) = delete;
    Drawkel& operator=(const Drawkel&) = delete;

    // ---- Collections (1-based) -------------------------------------------------
    DrawkelCollection<ClassDXF> Classes;
    DrawkelCollection<DrawkelLineType> LineTypes;
    DrawkelCollection<DrawkelStyle> Styles;
    DrawkelCollection<DrawkelLayer> Layers;
    DrawkelCollection<DrawkelBlock> Blocks;
    DrawkelCollection<DrawkelViewport> ViewPorts;
    DrawkelCollection<DrawkelView> Views;
    DrawkelCollection<DrawkelUCS> UCSs;
    DrawkelCollection<DrawkelDimstyle> DimStyles;
    DrawkelCollection<DrawkelEntity> Entities;
    DrawkelCollection<DrawkelObject> Objects;
    DrawkelCollection<DrawkelAppID> AppIDs;
    DrawkelCollection<DrawkelBlockRecord> BlockRecords;

    // ---- Current-record references ----------------------------------------------
    std::shared_ptr<ClassDXF> Class;
    std::shared_ptr<DrawkelLineType> LineType;
    std::shared_ptr<DrawkelStyle> Style;
    std::shared_ptr<DrawkelLayer> Layer;
    std::shared_ptr<DrawkelBlock> Block;
    std::shared_ptr<DrawkelViewport> ViewPort;
    std::shared_ptr<DrawkelView> View;
    std::shared_ptr<DrawkelUCS> UCS;
    std::shared_ptr<DrawkelDimstyle> DIMSTYLEc;
    std::shared_ptr<DrawkelEntity> Entity;
    std::shared_ptr<DrawkelObject> Obj;
    std::shared_ptr<DrawkelAppID> AppID;
    std::shared_ptr<DrawkelBlockRecord> BlockRecord;

    // ---- Public variables -------------------------------------------------------
    // The header variables (DrawkelIntestazione.h). Date-times are day counts
    // from 30/12/1899, the fraction the time of day.
#define DRAWKEL_DECLARE_VARIABLE(type, name) type name{};
    DRAWKEL_HEADER_MEMBERS(DRAWKEL_DECLARE_VARIABLE)
#undef DRAWKEL_DECLARE_VARIABLE
    // The old view variables of the header as the last file read gave them.
    DxfHeaderViewSettings HeaderViewSettings;
    // The header variables of the file read that the model does not hold,
    // as read (each name without its "$", then its groups), in file order,
    // with the version of that file: written back in the versions from it on.
    struct VariabileLetta {
        QString nome;
        std::vector<DrawkelGruppiLetti::Gruppo> gruppi;
    };
    std::vector<VariabileLetta> IntestazioneNonTenuta;
    int16_t VersioneIntestazioneLetta = 0;
    // The block-entity position of the last INSERT or DIMENSION picked.
    int32_t BlockEntityNumber = 0;

    // ---- Engine state shared with the reader, writer and renderer -----------------
    // DXF version of the drawing in memory (14 after NewDrawing, 0 unset).
    int16_t DrawingVersion = 0;
    // Set by the DXF reader while it reads (CurrentTextStyle then checks nothing).
    bool DXFReadInProgress = false;
    // Handles of the tables themselves, as the last file read gave them.
    QString BlockRecordTableHandle;
    QString ViewTableHandle;
    QString AppIDTableHandle;
    QString UCSTableHandle;
    QString DimStyleTableHandle;
    // The handles of the records a write makes of its own: the heads of the
    // other tables, the root dictionaries and their standard entries. The
    // first write gives them (the tables' heads the file read gave stay) and
    // the next writes keep them.
    struct HandleDellaScrittura {
        QString vport, ltype, layer, style, radice, gruppi, stiliMultilinea, multilineaStandard, stiliStampa,
            stileStampaNormale, layout;
    } HandleScrittura;
    // The names of the root dictionary's entries, in the order the file read
    // gave them: a write gives its entries back in that order.
    QStringList VociRadice;
    // The writer's name stored into LASTSAVEDBY.
    QString WriterName = QStringLiteral("Caldavia 6");

    // ---- Properties of the control that the model reads ------------------------------
    // Colour of new entities: 0 BYBLOCK, 1..255, 256 BYLAYER. Values outside
    // 0..256 are ignored.
    int16_t CurrentColor() const { return currentColor_; }
    void SetCurrentColor(int32_t value);
    // A stored value put back as it is (no check, no notice, no change of status).
    void RipristinaCurrentColor(int16_t value) { currentColor_ = value; }
    // Text style of new entities. A style that is not there raises 400 (the
    // text stays stored).
    const QString& CurrentTextStyle() const { return currentTextStyle_; }
    void SetCurrentTextStyle(const QString& value);
    // This drawing's modified status: 0 new, 1 matches its file, 2 modified.
    int32_t FileStatus() const { return status_->value; }
    void SetFileStatus(int32_t value);
    // The cell that this drawing's records mark.
    const DrawkelStatus& StatusCell() const { return status_; }
    // The drawing's file name.
    QString FileName;
    // The comment a written DXF file begins with (group 999), when not empty.
    QString DrawingComment;
    // The view window (drawing units): zooming stores it, picking takes its
    // tolerance from its width, the writer its viewport and extents.
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
    // The view transform (BaseX, BaseY, RotationAngle, ScaleX, ScaleY,
    // TranslationX, TranslationY).
    DrawkelTransform ViewTransform;
    // Parameter step of the renderer's curves (also the ellipse extents).
    double CurveStep = 2 * DrawkelPi / 1000;
    // Width of the text the renderer drew last, when it knew it (else -1 or 0).
    double LastTextWidth = 0;
    // The text-width rule of the NT-family desktop (0.7 of the height per character).
    bool NTPlatform = true;
    // Display and plot settings of the control, read by the view and the plot.
    int32_t BackColor = 0;
    int32_t ForeColor = 0;
    int32_t AxesColor = 0;
    int32_t GridColor = 0;
    QString FontName;
    float FontSize = 0;
    float PlotScale = 0;
    float PlotMarginLeft = 0;
    float PlotMarginRight = 0;
    float PlotMarginTop = 0;
    float PlotMarginBottom = 0;
    int16_t PlotMode = 0;
    int16_t PlotRotation = 0;
    int16_t PlotRendering = 0;
    bool ShowPlotMargins = false;

    // ---- Events -------------------------------------------------------------------
    // Error(ErrorCode, ErrorString), raised synchronously inside the failing
    // operation. While it runs, further errors of this drawing are dropped.
    std::function<void(int16_t& ErrorCode, QString& ErrorString)> Error;
    // The container is told that a property ("FileStatus", "CurrentColor",
    // "CurrentTextStyle") changed.
    std::function<void(const QString& PropertyName)> PropertyChanged;
    // Raises Error under the re-entry guard (code 0 is raised directly).
    void RaiseError(int16_t code, const QString& text);
    bool InErrorEvent() const { return inErrorEvent_; }

    // ---- Records ----------------------------------------------------------------------
    // A new, empty record bound to this drawing's status. A vertex, a spline
    // value or a data line is bound by the entity list that takes its copy.
    template <class T>
    std::shared_ptr<T> NewRecord() const
    {
        auto record = std::make_shared<T>();
        if constexpr (requires { record->AttachStatus(status_); })
            record->AttachStatus(status_);
        return record;
    }

    // ---- Look-ups by exact name ------------------------------------------------------
    bool LayerExists(const QString& name) const;
    bool LineTypeExists(const QString& name) const;
    bool StyleNameExists(const QString& name) const;
    bool BlockExists(const QString& name) const;
    bool BlockRecordExists(const QString& name) const;
    bool ViewPortExists(const QString& name) const;
    bool ViewExists(const QString& name) const;
    bool UCSExists(const QString& name) const;
    bool AppIDExists(const QString& name) const;
    // Trimmed and upper-cased on both sides.
    bool TextStyleExists(const QString& name) const;
    // The layer of an entity: by key, else by exact name, else layer "0";
    // null when none of them is there.
    std::shared_ptr<DrawkelLayer> LayerOf(const QString& layerName) const;

    // ---- New drawing and default tables --------------------------------------------------
    void NewDrawing();
    void SetLimits(double X1, double Y1, double X2, double Y2);
    void SetDefaultHeader();
    // Every header setting the model holds at the DXF reference's value for
    // a drawing in inches (what a file that leaves a variable out means):
    // the release, the code page, the extents, the handle seed, the dates
    // and the unit, which a file says of itself, stay as they are.
    void SetHeaderReferenceDefaults();
    void CreateDefaultRecords();
    void CreateDefaultTables();
    void CreateDefaultLineType();
    void CreateDefaultTextStyle();

    // ---- Adding records -----------------------------------------------------------------
    void AddLayer(const QString& LayerName, int16_t LayerColor = 7, const QString& LineTypeName = QString());
    void AddLineType(const QString& LineTypeName, int16_t ElementsNumber = 0);
    void AddStyle(const QString& StyleName, const QString& FontName = QString());
    void AddView(const QString& ViewName, double X1 = 0, double Y1 = 0, double X2 = 0, double Y2 = 0);
    void AddViewPort(const QString& ViewPortName, double X1 = 0, double Y1 = 0, double X2 = 0, double Y2 = 0);
    void AddUCS(const QString& UCSName);
    void AddDimStyle(const QString& DimStyleName);
    void AddClass(const QString& RecordName);
    void AddObject();
    void AddBlock(const QString& BlockName);
    void AddEntity(const QString& LayerName = QString(), int16_t Color = 0);
    void AddBlockEntity(const QString& BlockName, const QString& LayerName = QString(), int16_t Color = 0);
    void AddVertex(int32_t EntityNumber, const QString& BlockName = QString());

    // ---- Aligned dimensions ------------------------------------------------------------
    void AddAlignedDimension(double X1, double Y1, double X2, double Y2, double DimensionLineLocation,
                             double DimensionValue = 0, const QString& LayerName = QString(), int16_t Color = 0);
    // Direction from (X1, Y1) to (X2, Y2) in degrees, in [0, 360); -1 when
    // the points coincide.
    static double GetAlignedDimensionAngle(double X1, double Y1, double X2, double Y2);

    // ---- Transform and explosion -----------------------------------------------------------
    void ModifyEntity(int32_t EntityNumber, double BasePointX = 0, double BasePointY = 0, double RotationAngle = 0,
                      double ScaleX = 1, double ScaleY = 1, double TranslationX = 0, double TranslationY = 0);
    void TransformEntity(DrawkelEntity& entity, double BX, double BY, double A, double SX, double SY, double TX,
                         double TY) const;
    // The picture of a dimension is a block drawn where it stands, at its
    // own size: the blocks that only the drawing's dimensions show go
    // through the same transform, their base points with them, so that they
    // follow the dimensions moved, turned or scaled by ModifyEntity. A block
    // that an insertion shows too stays as it is.
    void TransformDimensionBlocks(double BX, double BY, double A, double SX, double SY, double TX, double TY);
    // The header's lengths (text size, dimension lengths, fillet radius,
    // ...) multiplied by the absolute X factor of a scale, as radii are; the
    // factors (LTSCALE, DIMSCALE) stay.
    void ScaleHeaderLengths(double SX);
    void ExplodeBlock(int32_t EntityNumber = 0, const QString& BlockName = QString());

    // ---- Extents --------------------------------------------------------------------------
    // The box of every entity (or of the model-space ones) under the
    // transform (inserted blocks placed through it too); 0, 0, 0, 0 when no
    // entity gives a point.
    DrawkelBox DrawingExtents(const DrawkelTransform& transform, DrawkelSpazio spazio = DrawkelSpazio::Tutti) const;
    // The same, kept in ExtentsBox; a scale of 0 in the transform becomes 1.
    const DrawkelBox& ComputeDrawingExtents(DrawkelTransform& transform,
                                            DrawkelSpazio spazio = DrawkelSpazio::Tutti);
    // The box of one block definition's entities; 0, 0, 0, 0 for a missing
    // or empty block.
    DrawkelBox BlockExtents(const QString& BlockName) const;
    // The same, kept in BlockBox.
    const DrawkelBox& GetBlockExtents(const QString& BlockName);
    DrawkelBox ExtentsBox;
    // The boxes that `letto` keeps of its entities and blocks, taken over
    // when they have been moved into this drawing (a file read into a new
    // model), so that they are not made again.
    void AdottaMisure(Drawkel& letto);
    // How many entity boxes the kept measures have made (for tests).
    uint64_t ScatoleMisurate() const;
    // The model-space extents without a view transform, when the kept
    // measures hold them and nothing has changed since (true); false when
    // they would have to be measured first.
    bool EstensioniModelloTenute(DrawkelBox& box) const;
    DrawkelBox BlockBox;

    // ---- Picking ------------------------------------------------------------------------------
    // The number of the entity under the point (tolerance |MaxX - MinX| / 1000), 0 for none.
    int32_t GetEntity(double X, double y);
    // Picking tries every entity in turn, without the grid that finds the
    // few near the point (the same answers, slower; for tests).
    bool PickByWalk = false;
    // How many times picking has made its grid of the entities (for tests).
    uint64_t GriglieSelezioneFatte() const;

    // ---- Handles ---------------------------------------------------------------------------------
    // Handles are unsigned 64-bit numbers, written in hexadecimal.
    // The next handle a new record takes: past the largest the drawing
    // holds once a file has been read, and the writer's counter.
    uint64_t NextHandle = 0;
    // Draws the counter for a file: a random start from 100000 to 199999
    // (or the fixed start), raised above the largest handle the drawing holds.
    void RandomizeNextHandle();
    // Fixes the start of RandomizeNextHandle (for tests); none restores the random start.
    void FixNextHandleStart(std::optional<uint64_t> start) { fixedHandleStart_ = start; }
    // The upper-case hexadecimal text of NextHandle; the counter grows by 1
    // (it stays at the largest handle there is).
    QString NewHandle();
    // The largest handle held by any record of the drawing (0 when none).
    uint64_t LargestHandle() const;
    // How many records of the drawing hold a handle of their own.
    uint64_t HandleRecords() const;
    // Every record's handle taken away, so that a write gives each a new one
    // from the counter; a picture's link to its definition, the leader arrow
    // of a dimension style and the owners of the layouts follow their
    // records. What a record kept as read points to stays as read.
    void ClearHandles();

private:
    void clearCollections();
    // The measures kept between calls, brought up to date with the drawing.
    DrawkelMisure& misure() const;
    mutable std::shared_ptr<DrawkelMisure> misure_;
    // The grid of picking at the tolerance, brought up to date with the drawing.
    DrawkelIndiceSelezione& indiceSelezione(double T) const;
    mutable std::shared_ptr<DrawkelIndiceSelezione> selezione_;
    std::shared_ptr<DrawkelLayer> findLayerByName(const QString& name) const;

    DrawkelStatus status_;
    int16_t currentColor_ = 0;
    QString currentTextStyle_;
    bool inErrorEvent_ = false;
    std::optional<uint64_t> fixedHandleStart_;
};

} // namespace caldavia
