/*
 * Builds, copies, transforms and fills the entities of a drawing. The builders share one path:
 * NuovaEntita appends an entity, the builder writes its geometry, and the closing helpers set the
 * look, falling back to the drawing's current values. Moving, rotating and scaling all pass
 * through trasformaTutto, so that entities, dimension blocks, further layouts and header lengths
 * stay in step. FigureConGruppiLetti before a transform and FigureFermeDopo after it are matched
 * by position, so no entity may be added or removed between the two. Entity and vertex numbers
 * count from 1.
 */
#include "plan/DrawkelClass.h"

#include "core/StatoApplicazione.h"
#include "drawing/modello/DrawkelTipi.h"
#include "plan/GeometriaPiano.h"
#include "platform/Date.h"

#include <QColor>
#include <QDateTime>
#include <QPainter>
#include <QPolygon>
#include <QRandomGenerator>
#include <QSet>

#include <cmath>

namespace caldavia {

namespace {

// The local date and time now as a day count from 30/12/1899.
double Adesso()
{
    // The clock is read once, so that date and time belong to the same instant even around
    // midnight.
    const QDateTime ora = QDateTime::currentDateTime();
    // The time is the fraction of a day of 86,400,000 ms: 18:00 is 64,800,000 ms and adds 0.75.
    return SerialeDaData(ora.date()) + ora.time().msecsSinceStartOfDay() / 86400000.0;
}

// A new entity of the type, the drawing's current one.
DrawkelEntity& NuovaEntita(Drawkel& d, const QString& tipo)
{
    // AddEntity leaves the new entity in d.Entity; AddXline and AddSolid rely on it still being
    // there after the builder they call returns.
    d.AddEntity(QString(), 0);
    DrawkelEntity& e = *d.Entity;
    e.SetEntityType(tipo);
    return e;
}

// A negative colour asks for the drawing's current one; 0 and above are stored as given.
void Colore(const Drawkel& d, DrawkelEntity& e, int16_t Color)
{
    e.SetColor(Color < 0 ? int32_t(d.CurrentColor()) : int32_t(Color));
}

// An empty name asks for the current line type, as an empty name does for the layer below.
void TipoLinea(const Drawkel& d, DrawkelEntity& e, const QString& LineType)
{
    e.SetLineType(LineType.isEmpty() ? d.CurrentLineType : LineType);
}

void StratoEntita(const Drawkel& d, DrawkelEntity& e, const QString& LayerName)
{
    e.SetLayerName(LayerName.isEmpty() ? d.CurrentLayer : LayerName);
}

// Colour, line type and layer, the last steps of every builder.
void Aspetto(const Drawkel& d, DrawkelEntity& e, int16_t Color, const QString& LineType, const QString& LayerName)
{
    Colore(d, e, Color);
    TipoLinea(d, e, LineType);
    StratoEntita(d, e, LayerName);
}

// The last steps of a polyline: colour, line type, the closed flag and the
// layer; its entity number.
int32_t FinePolilinea(const Drawkel& d, DrawkelEntity& e, bool Closed, int16_t Color, const QString& LineType,
                      const QString& LayerName)
{
    Colore(d, e, Color);
    TipoLinea(d, e, LineType);
    // The flag is written for a closed outline alone; an open one keeps the value the new entity
    // came with.
    if (Closed)
        e.Setg70(1);
    StratoEntita(d, e, LayerName);
    // The entity was appended last and numbers start from 1, so the count is its number. Callers
    // need it to add the vertices.
    return d.Entities.Count();
}

// Writes one of the entity's four points; a k outside 0 to 2 falls to the fourth.
void Punto(DrawkelEntity& e, int k, float X, float Y, float Z)
{
    switch (k) {
    case 0: e.SetX0(X), e.SetY0(Y), e.SetZ0(Z); break;
    case 1: e.SetX1(X), e.SetY1(Y), e.SetZ1(Z); break;
    case 2: e.SetX2(X), e.SetY2(Y), e.SetZ2(Z); break;
    default: e.SetX3(X), e.SetY3(Y), e.SetZ3(Z); break;
    }
}

// A colour value 0x00BBGGRR.
QColor ColoreRgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Paints on the view's surface with a solid brush of the colour; the pen is
// the painter's own.
template <class Disegna>
void Riempi(VistaPiano& vista, int32_t Color, Disegna disegna)
{
    // A view without a surface is left unpainted.
    QPaintDevice* superficie = vista.Superficie();
    if (!superficie)
        return;
    // The painter lives until the end of this function, so disegna must do its painting at once
    // and not keep the reference.
    QPainter p(superficie);
    p.setBrush(QBrush(ColoreRgb(Color)));
    disegna(p);
}

} // namespace

// The one shared instance, built at the first call and kept until the program ends.
DrawkelClass& DrawkelClass::Instance()
{
    static DrawkelClass istanza;
    return istanza;
}

// The arctangent of 1 is a quarter of pi, hence the factor 4.
DrawkelClass::DrawkelClass() : pi_(4 * std::atan(1.0)) {}

// ---- Copy and explosion -------------------------------------------------------------------------

void DrawkelClass::CopyEntity(Drawkel& DrawkelControl, int32_t EntityNumberToCopy, int32_t EntityNumber)
{
    // The shared pointers keep both entities alive while the references below are in use.
    const std::shared_ptr<DrawkelEntity> target = DrawkelControl.Entities.Item(EntityNumber);
    const std::shared_ptr<DrawkelEntity> source = DrawkelControl.Entities.Item(EntityNumberToCopy);
    DrawkelEntity& T = *target;
    const DrawkelEntity& S = *source;
    T.SetEntityType(S.EntityType());
    // Every property of the record by its one list, but for the handles (the
    // copy is another record) and group 69.
    const auto copiata = [](DrawkelCampo campo) { return campo != DrawkelCampo::g69; };
// The property list names a kind for each entry, and the kind is pasted onto DRAWKEL_COPIA_ to
// find the macro to use. A kind added to the list needs its own line here, or this function no
// longer compiles.
#define DRAWKEL_COPIA(name)                                                                                  \
    if (copiata(DrawkelCampo::name))                                                                         \
        T.Set##name(S.name());
#define DRAWKEL_COPIA_IN(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_AL(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_ALSINGLE(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_INNOME(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_ALNOME(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_ALNOMEV(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_TESTO0(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_TESTO1(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_TESTO2(name) DRAWKEL_COPIA(name)
#define DRAWKEL_COPIA_TESTO3(name) DRAWKEL_COPIA(name)
// These three kinds expand to nothing, so their properties stay as the target has them.
#define DRAWKEL_COPIA_INHANDLE(name)
#define DRAWKEL_COPIA_ALHANDLE(name)
#define DRAWKEL_COPIA_OWNTEXT(name)
#define DRAWKEL_COPIA_CAMPO(kind, type, name, group) DRAWKEL_COPIA_##kind(name)
    // Unrolls the list into one guarded assignment per copied property: an entry of kind IN called
    // Name becomes T.SetName(S.Name()). A property added to the list under a kind known here is
    // copied with no further change.
    DRAWKEL_ENTITY_PROPERTIES(DRAWKEL_COPIA_CAMPO)
#undef DRAWKEL_COPIA_CAMPO
#undef DRAWKEL_COPIA_OWNTEXT
#undef DRAWKEL_COPIA_ALHANDLE
#undef DRAWKEL_COPIA_INHANDLE
#undef DRAWKEL_COPIA_TESTO3
#undef DRAWKEL_COPIA_TESTO2
#undef DRAWKEL_COPIA_TESTO1
#undef DRAWKEL_COPIA_TESTO0
#undef DRAWKEL_COPIA_ALNOMEV
#undef DRAWKEL_COPIA_ALNOME
#undef DRAWKEL_COPIA_INNOME
#undef DRAWKEL_COPIA_ALSINGLE
#undef DRAWKEL_COPIA_AL
#undef DRAWKEL_COPIA_IN
#undef DRAWKEL_COPIA

    // Any number of vertices; the count is read once (copying an entity onto
    // itself appends as many blank vertices as it had).
    const int32_t n = S.Vertexes().Count();
    // Source vertex k is written to target vertex k while new ones are appended at the end, so a
    // target should start without vertices to receive an exact copy.
    for (int32_t k = 1; k <= n; ++k) {
        DrawkelControl.AddVertex(EntityNumber);
        const DrawkelVertex& V = *S.Vertexes().Item(k);
        DrawkelVertex& W = *T.Vertexes().Item(k);
        W.SetX0(V.X0()), W.SetY0(V.Y0()), W.SetZ0(V.Z0());
        W.SetLayerName(V.LayerName());
        W.SetColor(V.Color());
        W.SetElev(V.Elev());
        W.Setg40(V.g40()), W.Setg41(V.g41()), W.Setg42(V.g42());
        W.Setg70(V.g70()), W.Setg71(V.g71()), W.Setg72(V.g72()), W.Setg73(V.g73()), W.Setg74(V.g74());
    }
}

void DrawkelClass::ExplodeBlock(Drawkel& DrawkelControl, int32_t EntityNumber)
{
    DrawkelEntity& riferimento = *DrawkelControl.Entities.Item(EntityNumber);
    DrawkelControl.Blocks.Item(riferimento.BlockName());
    // The model explodes block references; an entity of another type that
    // names a block is one as well, and goes with its explosion.
    if (riferimento.Kind() != DrawkelEntityKind::Insert)
        riferimento.SetEntityType(QStringLiteral("INSERT"));
    DrawkelControl.ExplodeBlock(EntityNumber);
}

// ---- New drawing and whole-drawing transforms --------------------------------------------------

void DrawkelClass::CreateNewDrawing(Drawkel& DrawkelControl, VistaPiano* Vista)
{
    // Resets the drawing first and then sets its starting values, since NewDrawing would otherwise
    // come after them. Vista may be null, in which case there is just no zoom.
    Drawkel& d = DrawkelControl;
    d.NewDrawing();
    d.SetCurrentColor(7);
    d.FILLMODE = 1;
    d.ViewTransform.BaseX = 0;
    d.ViewTransform.BaseY = 0;
    d.SetLimits(0, 0, 420, 297);
    // Comes after SetLimits, because the zoom goes to those limits.
    if (Vista)
        Vista->ZoomLimits();
    // The extents start equal to the limits, 420 by 297.
    d.MinX = 0;
    d.MinY = 0;
    d.MaxX = 420;
    d.MaxY = 297;
    d.SetFileStatus(0);
    d.DateCreated = Adesso();
    d.DateLastEdited = Adesso();
}

// Applies one base point, rotation, scale and displacement to the whole drawing. A caller that
// wants a single effect passes neutral values for the others: angle 0, scale 1, displacement 0.
void DrawkelClass::trasformaTutto(Drawkel& d, double BX, double BY, double RotationAngle, double ScaleX,
                                  double ScaleY, double TranslationX, double TranslationY) const
{
    const int32_t n = d.Entities.Count();
    for (int32_t i = 1; i <= n; ++i)
        d.ModifyEntity(i, BX, BY, RotationAngle, ScaleX, ScaleY, TranslationX, TranslationY);
    // The dimension blocks get the same values as the entities, or the dimensions would no longer
    // match what they measure.
    d.TransformDimensionBlocks(BX, BY, RotationAngle, ScaleX, ScaleY, TranslationX, TranslationY);
    // The paper spaces of the layouts after the first follow the plan as the
    // first layout's entities do, each kind as in the model: one that nothing
    // follows is no longer written back.
    for (const auto& b : FogliDopoIlPrimo(d))
        for (const auto& e : b->Entities)
            d.TransformEntity(*e, BX, BY, RotationAngle, ScaleX, ScaleY, TranslationX, TranslationY);
    // Header lengths have a single factor and take the X one: with scales 2 and 3 they double.
    // Moves and rotations pass 1.
    d.ScaleHeaderLengths(ScaleX);
}

void DrawkelClass::MoveDrawing(Drawkel& DrawkelControl, float DisplacementX, float DisplacementY)
{
    const Drawkel& d = DrawkelControl;
    // The base point is narrowed to float before use, as in the rotation and scaling below.
    trasformaTutto(DrawkelControl, float(d.ViewTransform.BaseX), float(d.ViewTransform.BaseY), 0, 1, 1,
                   DisplacementX, DisplacementY);
}

void DrawkelClass::RotateDrawing(Drawkel& DrawkelControl, float RotationAngle)
{
    const Drawkel& d = DrawkelControl;
    trasformaTutto(DrawkelControl, float(d.ViewTransform.BaseX), float(d.ViewTransform.BaseY), RotationAngle, 1, 1,
                   0, 0);
}

// The factors are references: a 0 is replaced by 1 in the caller's own variable too, so the caller
// can read what was applied. Given 2 and 0, the drawing is scaled by 2 and 1.
void DrawkelClass::ScaleDrawing(Drawkel& DrawkelControl, float& ScaleX, float& ScaleY)
{
    if (ScaleX == 0)
        ScaleX = 1;
    if (ScaleY == 0)
        ScaleY = 1;
    Drawkel& d = DrawkelControl;
    trasformaTutto(d, float(d.ViewTransform.BaseX), float(d.ViewTransform.BaseY), 0, ScaleX, ScaleY, 0, 0);
    // Limits and extents are plain numbers that trasformaTutto is not asked to handle, so they are
    // multiplied here: a right limit of 420 at factor 2 becomes 840.
    d.LIMMINx *= ScaleX;
    d.LIMMINy *= ScaleY;
    d.LIMMAXx *= ScaleX;
    d.LIMMAXy *= ScaleY;
    d.MinX *= ScaleX;
    d.MinY *= ScaleY;
    d.MaxX *= ScaleX;
    d.MaxY *= ScaleY;
}

// Uses the given base instead of the view's. Unlike ScaleDrawing it takes the factors as they are,
// with no replacement of 0, and does not rescale limits and extents.
void DrawkelClass::ScaleDrawingAbout(Drawkel& DrawkelControl, double BaseX, double BaseY, double ScaleX,
                                     double ScaleY)
{
    trasformaTutto(DrawkelControl, BaseX, BaseY, 0, ScaleX, ScaleY, 0, 0);
}

// Collects the sheet blocks of the layouts beyond the first, in the order of the drawing's
// objects. Names are compared in capitals: "*Paper_Space0" is taken, while "*Paper_Space", the
// first sheet, and "*Model_Space" are passed over.
std::vector<std::shared_ptr<DrawkelBlock>> FogliDopoIlPrimo(const Drawkel& d)
{
    std::vector<std::shared_ptr<DrawkelBlock>> fogli;
    // Two layouts may name the same block; without this set its entities would be transformed
    // twice.
    QSet<QString> fatti;
    for (const auto& o : d.Objects) {
        const QString nome = o->BloccoLayout.toUpper();
        if (!o->IsLayout() || !nome.startsWith(QLatin1String("*PAPER_SPACE")) ||
            nome == QLatin1String("*PAPER_SPACE") || fatti.contains(nome))
            continue;
        fatti.insert(nome);
        // A name with no block behind it is dropped, so callers can use the returned pointers
        // without a null test.
        if (auto b = d.Blocks.Find(nome))
            fogli.push_back(std::move(b));
    }
    return fogli;
}

namespace {

// Every entity a whole-drawing transform reaches, in one order: the
// drawing's, then those of each layout after the first.
template <class Azione>
void OgniFiguraDelDisegno(const Drawkel& d, Azione azione)
{
    // The two functions below pair their results by position, so this order must stay the same for
    // both.
    for (const auto& e : d.Entities)
        azione(*e);
    for (const auto& b : FogliDopoIlPrimo(d))
        for (const auto& e : b->Entities)
            azione(*e);
}

} // namespace

// Taken before a transform: one flag per entity, true where the entity would be lost if the
// transform leaves it behind. Hand the result unchanged to FigureFermeDopo.
std::vector<bool> FigureConGruppiLetti(const Drawkel& d)
{
    std::vector<bool> tenute;
    OgniFiguraDelDisegno(d, [&tenute](const DrawkelEntity& e) {
        // A kind written from the model once its groups no longer hold (a
        // viewport) loses nothing; one that nothing follows loses itself
        // though it kept no groups.
        const DrawkelDescrizioneTipo& tipo = DrawkelDescrizione(e);
        // Both the writing and the geometry must come from the model; one of them alone does not
        // exempt the entity.
        const bool dalModello =
            tipo.scrittura == DrawkelScritturaTipo::Modello && tipo.geometria == DrawkelGeometriaTipo::Modello;
        // True for an entity whose groups still hold, or for one without groups whose kind nothing
        // follows.
        tenute.push_back(!dalModello &&
                         (e.GruppiLettiValidi() || (!e.GruppiLetti() && tipo.segue == DrawkelSegueTipo::No)));
    });
    return tenute;
}

// Counts the entities flagged in prima whose groups are present but no longer valid. Those already
// invalid beforehand were not flagged, so they are not blamed on this transform.
int32_t FigureFermeDopo(const Drawkel& d, const std::vector<bool>& prima)
{
    int32_t fermi = 0;
    size_t i = 0;
    OgniFiguraDelDisegno(d, [&](const DrawkelEntity& e) {
        // The size test comes first: an entity beyond the end of prima has no earlier state and is
        // not counted.
        if (i < prima.size() && prima[i] && e.GruppiLetti() && !e.GruppiLettiValidi())
            ++fermi;
        // Advances for unflagged entities as well, or the positions would drift from those in
        // prima.
        ++i;
    });
    return fermi;
}

// A count of 0 or less gives an empty string, which means there is nothing to tell. One entity has
// its own sentence because the Italian verb and adjectives change with the number.
QString AvvisoFigureFermeAllaScala(int32_t fermi)
{
    if (fermi <= 0)
        return QString();
    return fermi == 1 ? QStringLiteral("Attenzione! 1 entità del disegno non può seguire la scala indicata: "
                                       "non sarà salvata con il progetto né esportata.")
                      : QStringLiteral("Attenzione! %1 entità del disegno non possono seguire la scala indicata: "
                                       "non saranno salvate con il progetto né esportate.")
                            .arg(fermi);
}

// ---- Entity builders ------------------------------------------------------------------------------

void DrawkelClass::Add3DFace(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                             float X2, float Y2, float Z2, float X3, float Y3, float Z3, int16_t Color,
                             const QString& LineType, const QString& LayerName)
{
    // The corners are stored in the order given; AddSolid reuses this builder and inherits the
    // same order.
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("3DFACE"));
    Punto(e, 0, X0, Y0, Z0), Punto(e, 1, X1, Y1, Z1), Punto(e, 2, X2, Y2, Z2), Punto(e, 3, X3, Y3, Z3);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

// The angles are stored as received, with no conversion or reordering, so they must already be in
// the unit and direction the entity uses.
void DrawkelClass::AddArc(Drawkel& DrawkelControl, float Xc, float Yc, float Zc, float Radius, float StartAngle,
                          float EndAngle, int16_t Color, const QString& LineType, const QString& LayerName)
{
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("ARC"));
    Punto(e, 0, Xc, Yc, Zc);
    e.Setg40(Radius);
    e.Setg50(StartAngle);
    e.Setg51(EndAngle);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

// The first point given after the centre ends one axis, the second ends the other. The entity
// holds the first axis as a vector and the second as a ratio, so both are derived here.
void DrawkelClass::AddEllipse(Drawkel& DrawkelControl, float Xc, float Yc, float Zc, float X0, float Y0, float Z0,
                              float X1, float Y1, float Z1, int16_t Color, const QString& LineType,
                              const QString& LayerName)
{
    (void)Z1;
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("ELLIPSE"));
    Punto(e, 0, Xc, Yc, Zc);
    // A vector, not a position: centre 10 and end 15 give -5. It points to the opposite end of the
    // same axis, which describes the same ellipse.
    e.SetX1(double(Xc) - X0), e.SetY1(double(Yc) - Y0), e.SetZ1(double(Zc) - Z0);
    const double a = FindDistance(Xc, Yc, X0, Y0);
    // The ratio is the second axis over the first, 2 over 5 being 0.4. An axis of length 0 has no
    // ratio, and g40 is then left alone.
    if (a != 0)
        e.Setg40(FindDistance(Xc, Yc, X1, Y1) / a);
    // From 0 to two pi, in radians: the whole ellipse.
    e.Setg41(0);
    e.Setg42(2 * pi_);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

// Adds two linked items: the IMAGE entity with its placement, and an IMAGEDEF object with the path
// of the bitmap, joined by a common handle. The return value tells whether the bitmap was written;
// both items stay in the drawing either way.
bool DrawkelClass::AddImage(Drawkel& DrawkelControl, const QImage& ImageP, float X0, float Y0, float Z0, float X1,
                            float Y1, float Z1, const QString& LineType, const QString& LayerName)
{
    (void)LineType;
    Drawkel& d = DrawkelControl;
    DrawkelEntity& e = NuovaEntita(d, QStringLiteral("IMAGE"));
    e.Setg70(7);
    e.SetX0(X0), e.SetY0(Y0);
    e.Setg281(50), e.Setg282(50), e.Setg283(0);
    e.Setg90(2);
    e.SetZ0(Z0), e.SetZ1(Z1), e.SetZ2(0), e.SetZ3(0);
    e.Setg71(1);
    // A handle from 0 to 99999, not one that an image definition holds already.
    auto libero = [&d](const QString& h) {
        // Handles are hexadecimal text, so "ff" and "FF" are the same one.
        for (const auto& o : d.Objects)
            if (o->Handle().compare(h, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    };
    QString handle;
    // Draws again until the handle is free. The number is written in hexadecimal: 255 becomes
    // "FF".
    do
        handle = QString::number(QRandomGenerator::global()->bounded(100000), 16).toUpper();
    while (!libero(handle));
    e.Setg340(handle);
    // The size in pixels. Both sides must be greater than 0, because they divide the extent below.
    const float larghezza = float(ImageP.width()), altezza = float(ImageP.height());
    e.SetX3(larghezza), e.SetY3(altezza);
    // The size of one pixel in drawing units, not the whole width: 10 units across 200 pixels give
    // 0.05. The zero components keep the image upright.
    e.SetX1((X1 - X0) / larghezza), e.SetY1(0);
    e.SetX2(0), e.SetY2((Y1 - Y0) / altezza);
    // The new object is appended, so it is the one at the number given by the count.
    d.AddObject();
    DrawkelObject& oggetto = *d.Objects.Item(d.Objects.Count());
    oggetto.SetHandle(handle);
    // The handle in the file name keeps the images of one drawing apart.
    const QString percorso = FileTemporaneo(QStringLiteral("~temppicDXF_") + handle + QStringLiteral(".bmp"));
    const bool scritto = ImageP.save(percorso, "BMP");
    oggetto.Setg1(percorso);
    oggetto.SetObjectType(QStringLiteral("IMAGEDEF"));
    // Just the layer is set: this builder takes no colour and leaves the line type alone.
    StratoEntita(d, e, LayerName);
    return scritto;
}

void DrawkelClass::AddLine(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                           int16_t Color, const QString& LineType, const QString& LayerName)
{
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("LINE"));
    Punto(e, 0, X0, Y0, Z0), Punto(e, 1, X1, Y1, Z1);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

void DrawkelClass::AddRectangle(Drawkel& DrawkelControl, float X0, float Y0, float X1, float Y1, int16_t Color,
                                const QString& LineType, const QString& LayerName)
{
    Drawkel& d = DrawkelControl;
    DrawkelEntity& e = NuovaEntita(d, QStringLiteral("POLYLINE"));
    Punto(e, 0, 0, 0, 0);
    Aspetto(d, e, Color, LineType, LayerName);
    // The closed flag supplies the fourth side, so the first corner is not repeated.
    e.Setg70(1);
    // The corners run round the perimeter; in another order the sides would cross.
    const float vertici[4][2] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    for (const auto& v : vertici) {
        // The rectangle is still the last entity, so the count is its number, and Last() is the
        // vertex just appended.
        d.AddVertex(d.Entities.Count());
        DrawkelVertex& w = *e.Vertexes().Last();
        w.SetX0(v[0]), w.SetY0(v[1]), w.SetZ0(0);
    }
}

void DrawkelClass::AddCircle(Drawkel& DrawkelControl, float Xc, float Yc, float Zc, float Radius, int16_t Color,
                             const QString& LineType, const QString& LayerName)
{
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("CIRCLE"));
    Punto(e, 0, Xc, Yc, Zc);
    e.Setg40(Radius);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

// Returns the number under which the caller then adds the vertices with AddVertex; until then the
// outline has none.
int32_t DrawkelClass::AddLWPolyLine(Drawkel& DrawkelControl, bool Closed, int16_t Color, const QString& LineType,
                                    const QString& LayerName)
{
    Drawkel& d = DrawkelControl;
    DrawkelEntity& e = NuovaEntita(d, QStringLiteral("LWPOLYLINE"));
    Punto(e, 0, 0, 0, 0);
    return FinePolilinea(d, e, Closed, Color, LineType, LayerName);
}

void DrawkelClass::AddPoint(Drawkel& DrawkelControl, float X0, float Y0, float Z0, int16_t Color,
                            const QString& LineType, const QString& LayerName)
{
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("POINT"));
    Punto(e, 0, X0, Y0, Z0);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

// Stores a reference by name and does not look the block up here. The two scales go to g41 and
// g42, the rotation to g50.
void DrawkelClass::InsertBlock(Drawkel& DrawkelControl, const QString& BlockName, float X0, float Y0, float Z0,
                               float ScaleX, float ScaleY, float RotationAngle, int16_t Color,
                               const QString& LineType, const QString& LayerName)
{
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("INSERT"));
    Punto(e, 0, X0, Y0, Z0);
    e.Setg41(ScaleX);
    e.Setg42(ScaleY);
    e.Setg50(RotationAngle);
    e.SetBlockName(BlockName);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

int32_t DrawkelClass::AddPolyLine(Drawkel& DrawkelControl, bool Closed, float Width, int16_t Color,
                                  const QString& LineType, const QString& LayerName, float Elev)
{
    Drawkel& d = DrawkelControl;
    DrawkelEntity& e = NuovaEntita(d, QStringLiteral("POLYLINE"));
    // Point 0 carries no position of its own, just the elevation in Z.
    Punto(e, 0, 0, 0, Elev);
    // The same width goes into both groups, so the line has a constant width unless its vertices
    // set another.
    e.Setg40(Width);
    e.Setg41(Width);
    return FinePolilinea(d, e, Closed, Color, LineType, LayerName);
}

// The second point gives a direction and is not stored: what the entity keeps is a vector of
// length 1.
void DrawkelClass::AddRay(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                          int16_t Color, const QString& LineType, const QString& LayerName)
{
    (void)Z1;
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("RAY"));
    Punto(e, 0, X0, Y0, Z0);
    // GetLineAngle gives degrees, while cos and sin want radians. An angle of 90 degrees yields
    // the vector (0, 1).
    const double a = GetLineAngle(X0, Y0, X1, Y1) * pi_ / 180;
    e.SetX1(std::cos(a)), e.SetY1(std::sin(a)), e.SetZ1(0);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

void DrawkelClass::AddXline(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                            int16_t Color, const QString& LineType, const QString& LayerName)
{
    // Built as a ray and then renamed, since both hold an origin and a direction; a change to
    // AddRay therefore reaches this type too.
    AddRay(DrawkelControl, X0, Y0, Z0, X1, Y1, Z1, Color, LineType, LayerName);
    DrawkelControl.Entity->SetEntityType(QStringLiteral("XLINE"));
}

void DrawkelClass::AddSolid(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                            float X2, float Y2, float Z2, float X3, float Y3, float Z3, int16_t Color,
                            const QString& LineType, const QString& LayerName)
{
    // Same corners and look as a face; just the type is changed afterwards, on the entity the
    // builder left as current.
    Add3DFace(DrawkelControl, X0, Y0, Z0, X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, Color, LineType, LayerName);
    DrawkelControl.Entity->SetEntityType(QStringLiteral("SOLID"));
}

void DrawkelClass::AddText(Drawkel& DrawkelControl, const QString& Text, float X0, float Y0, float Z0, float X1,
                           float Y1, float Z1, float TextHeight, float RotationAngle, int16_t Color,
                           const QString& TextStyle, const QString& LineType, const QString& LayerName)
{
    (void)LineType;
    Drawkel& d = DrawkelControl;
    DrawkelEntity& e = NuovaEntita(d, QStringLiteral("TEXT"));
    Punto(e, 0, X0, Y0, Z0), Punto(e, 1, X1, Y1, Z1);
    e.Setg40(TextHeight);
    e.SetText(Text);
    e.Setg50(RotationAngle);
    // The closing helper is not used, because a text sets a style where the other builders set a
    // line type. An empty style asks for the current one.
    Colore(d, e, Color);
    e.SetTextStyle(TextStyle.isEmpty() ? d.CurrentTextStyle() : TextStyle);
    StratoEntita(d, e, LayerName);
}

// Widens the axis from the first to the second point into a four-cornered band, half the width on
// each side.
void DrawkelClass::AddTrace(Drawkel& DrawkelControl, float X0, float Y0, float Z0, float X1, float Y1, float Z1,
                            float TraceWidth, int16_t Color, const QString& LineType, const QString& LayerName)
{
    DrawkelEntity& e = NuovaEntita(DrawkelControl, QStringLiteral("TRACE"));
    const double a = GetLineAngle(X0, Y0, X1, Y1);
    // With the complement of the line's angle, (-c, s) is the offset at right angles to the axis.
    // A level line has a = 0, so t is 90 degrees, c is 0 and s is h: the corners lie h above and h
    // below.
    const double t = (90 - a) * pi_ / 180;
    const double h = double(TraceWidth) / 2;
    const double c = h * std::cos(t), s = h * std::sin(t);
    e.SetX0(X0 - c), e.SetY0(Y0 + s), e.SetZ0(Z0);
    e.SetX1(X0 + c), e.SetY1(Y0 - s), e.SetZ1(Z0);
    // Points 2 and 3 are at the far end, with 0 and 2 on one side and 1 and 3 on the other. Going
    // round the band is thus 0, 1, 3, 2, not 0 to 3.
    e.SetX3(X1 + c), e.SetY3(Y1 - s), e.SetZ3(Z1);
    e.SetX2(X1 - c), e.SetY2(Y1 + s), e.SetZ2(Z1);
    Aspetto(DrawkelControl, e, Color, LineType, LayerName);
}

// PolyLineNumber is the number returned by AddPolyLine or AddLWPolyLine and must belong to an
// existing entity. The calls set the order of the vertices, as each one is appended.
void DrawkelClass::AddVertex(Drawkel& DrawkelControl, float X0, float Y0, float Z0, int32_t PolyLineNumber,
                             float Width)
{
    DrawkelControl.AddVertex(PolyLineNumber);
    DrawkelVertex& v = *DrawkelControl.Entities.Item(PolyLineNumber)->Vertexes().Last();
    v.SetX0(X0), v.SetY0(Y0), v.SetZ0(Z0);
    v.Setg40(Width);
    v.Setg41(Width);
}

void DrawkelClass::AddLinearDimension(Drawkel& DrawkelControl, int32_t EntityNumber)
{
    (void)DrawkelControl;
    (void)EntityNumber;
}

void DrawkelClass::SelectCurrentColor(Drawkel& DrawkelControl, VistaPiano& Vista)
{
    Vista.SetPaletteCaption(QStringLiteral("Select Current Color"));
    // The palette opens on the current colour, and its answer becomes the one used by builders
    // that get a negative colour.
    DrawkelControl.SetCurrentColor(Vista.ShowPalette(DrawkelControl.CurrentColor()));
}

void DrawkelClass::SetGrid(Drawkel& DrawkelControl, VistaPiano& Vista, float GridSpacing)
{
    // The view shows its grid in any case; the spacing is stored further down, and just when the
    // first viewport is "*ACTIVE".
    Vista.SetShowGrid(true);
    if (DrawkelControl.ViewPorts.IsEmpty())
        return;
    DrawkelViewport& vp = *DrawkelControl.ViewPorts.Item(1);
    if (vp.ViewPortName() != QLatin1String("*ACTIVE"))
        return;
    vp.SetGridOnOff(1);
    vp.SetGridSpacingX(GridSpacing);
    vp.SetGridSpacingY(GridSpacing);
}

// ---- Plane geometry ------------------------------------------------------------------------------

double DrawkelClass::FindDistance(float X1, float Y1, float X2, float Y2)
{
    // The namespace prefix is essential here and in the methods below that share a name with a
    // free function: without it the method would call itself.
    return caldavia::FindDistance(X1, Y1, X2, Y2);
}

float DrawkelClass::GetLineAngle(float X1, float Y1, float X2, float Y2)
{
    return caldavia::GetLineAngle(X1, Y1, X2, Y2);
}

bool DrawkelClass::IsPointInsideLine(float X1, float Y1, float X2, float Y2, float Xi, float Yi)
{
    return punto_in_segmento(X1, Y1, X2, Y2, Xi, Yi);
}

void DrawkelClass::FindIntersection(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4,
                                    float Y4, float& Xi, float& Yi)
{
    intersezione_segmenti(X1, Y1, X2, Y2, X3, Y3, X4, Y4, Xi, Yi);
}

bool DrawkelClass::FindArcData(const Drawkel& DrawkelControl, int32_t EntityNumber, float& Xstart, float& Ystart,
                               float& XEnd, float& YEnd) const
{
    return caldavia::FindArcData(DrawkelControl, EntityNumber, Xstart, Ystart, XEnd, YEnd);
}

bool DrawkelClass::FindBuldgedPolylineData(const Drawkel& DrawkelControl, int32_t EntityNumber,
                                           int32_t VertexNumber, float& Xc, float& Yc, float& StartAngle,
                                           float& EndAngle, float& BuldgeAngle, float& Radius) const
{
    return caldavia::FindBuldgedPolylineData(DrawkelControl, EntityNumber, VertexNumber, Xc, Yc, StartAngle,
                                             EndAngle, BuldgeAngle, Radius);
}

double DrawkelClass::FindArea(const Drawkel& DrawkelControl, int32_t EntityNumber) const
{
    return caldavia::FindArea(DrawkelControl, EntityNumber);
}

double DrawkelClass::FindPerimeter(const Drawkel& DrawkelControl, int32_t EntityNumber) const
{
    return caldavia::FindPerimeter(DrawkelControl, EntityNumber);
}

// ---- Screen fills -----------------------------------------------------------------------------------

void DrawkelClass::FillPolyLine(Drawkel& DrawkelControl, VistaPiano& Vista, int32_t EntityNumber, int32_t Color)
{
    // An entity that is not a polyline of either kind is passed over in silence, as is one without
    // vertices.
    const DrawkelEntity& e = *DrawkelControl.Entities.Item(EntityNumber);
    if (e.Kind() != DrawkelEntityKind::Polyline && e.Kind() != DrawkelEntityKind::LwPolyline)
        return;
    if (e.Vertexes().IsEmpty())
        return;
    QPolygon punti;
    punti.reserve(e.Vertexes().Count());
    // Vertices are joined by straight sides in pixels; a bulge in g42 is not followed.
    for (const DrawkelVertex* v : e.Vertexes())
        punti << QPoint(Vista.CoordXtoPixel(float(v->X0())), Vista.CoordYtoPixel(float(v->Y0())));
    // The polygon is closed by the painter, so an open polyline is filled as well. With the
    // odd-even rule an area enclosed twice by a self-crossing outline stays empty.
    Riempi(Vista, Color, [&](QPainter& p) { p.drawPolygon(punti, Qt::OddEvenFill); });
}

void DrawkelClass::FillCircle(Drawkel& DrawkelControl, VistaPiano& Vista, int32_t EntityNumber, int32_t Color)
{
    const DrawkelEntity& e = *DrawkelControl.Entities.Item(EntityNumber);
    if (e.Kind() != DrawkelEntityKind::Circle)
        return;
    const double r = e.g40();
    // Opposite corners of the square around the circle: centre 10 and radius 2 run from 8 to 12 on
    // that axis.
    const QPoint a(Vista.CoordXtoPixel(float(e.X0() - r)), Vista.CoordYtoPixel(float(e.Y0() - r)));
    const QPoint b(Vista.CoordXtoPixel(float(e.X0() + r)), Vista.CoordYtoPixel(float(e.Y0() + r)));
    // Screen Y may run against plan Y, which would put the first corner below the second;
    // normalized() swaps the edges so that width and height are positive.
    Riempi(Vista, Color, [&](QPainter& p) { p.drawEllipse(QRect(a, b).normalized()); });
}

} // namespace caldavia
