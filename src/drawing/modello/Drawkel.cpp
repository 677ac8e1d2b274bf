/*
 * Keeps a drawing's records in collections that share one status object and gives them default
 * content, new records, an aligned dimension and handles. The adding methods make a record, leave
 * it in a member as the current one, report a duplicate or a missing name through RaiseError, and
 * set the status to 2 once the record is in. NewDrawing runs the steps in the order they need:
 * collections emptied, header values set, default tables made, then layer "0" and the active
 * viewport, which read those header values. The handle methods at the end walk the records of the
 * drawing, either to find the largest handle in use or to renumber them and make the pointers
 * between records follow.
 */
#include "drawing/modello/Drawkel.h"

#include "platform/Date.h"
#include "platform/TestoNumeri.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace caldavia {

namespace {

// The present moment as a day count from 30/12/1899.
double Adesso()
{
    // The clock is read once, so date and time of day belong to the same instant even around
    // midnight. The milliseconds give the fraction of the day: 18:00 is 64800000 / 86400000 =
    // 0.75.
    const QDateTime now = QDateTime::currentDateTime();
    return SerialeDaData(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// Reads the text as hexadecimal after trimming, so " 1F " gives 31. Empty text, other characters
// or a number beyond 64 bits give 0, which callers cannot tell from a handle written as "0".
uint64_t HandleValue(const QString& handle)
{
    bool ok = false;
    const qulonglong value = handle.trimmed().toULongLong(&ok, 16);
    return ok ? uint64_t(value) : 0;
}

// The dimension variables that a new drawing and a header read both start
// from: the DXF reference's values.
void ValoriQuoteDiRiferimento(Drawkel& d)
{
    // Both header routines call this first and then set the dimension values in which they differ,
    // so a change here reaches new drawings and header reads alike.
    d.DIMSCALE = d.DIMLFAC = d.DIMTFAC = 1;
    d.DIMASZ = d.DIMEXE = d.DIMTXT = 0.18;
    d.DIMEXO = 0.0625;
    d.DIMDLI = 0.38;
    d.DIMCEN = d.DIMGAP = 0.09;
    d.DIMTIH = d.DIMTOH = d.DIMASO = d.DIMSHO = 1;
}

} // namespace

// The status object has to exist before clearCollections runs, because that attaches it to each
// collection.
Drawkel::Drawkel() : status_(DrawkelNuovoStatus())
{
    clearCollections();
}

// Empties the collections and ties each one to the drawing's single status object again. The
// handles kept for a write and the root entries are dropped with them, since they belong to the
// content that is going.
void Drawkel::clearCollections()
{
    auto reset = [this](auto& collection) {
        collection.Clear();
        collection.AttachStatus(status_);
    };
    reset(Classes);
    reset(Blocks);
    reset(Layers);
    reset(ViewPorts);
    reset(Entities);
    reset(LineTypes);
    reset(Styles);
    reset(Views);
    reset(UCSs);
    reset(DimStyles);
    reset(Objects);
    reset(AppIDs);
    reset(BlockRecords);
    HandleScrittura = {};
    VociRadice.clear();
}

// ---- Properties and events ----------------------------------------------------------------

void Drawkel::SetCurrentColor(int32_t value)
{
    // Values outside 0 to 256 are ignored without an error, an event or a change of status. 256 is
    // the value AddEntity resolves to the colour of a layer.
    if (value < 0 || value > 256)
        return;
    currentColor_ = int16_t(value);
    if (PropertyChanged)
        PropertyChanged(QStringLiteral("CurrentColor"));
    // Setting 2 directly raises no FileStatus event; that event comes only from SetFileStatus.
    status_->value = 2;
}

void Drawkel::SetCurrentTextStyle(const QString& value)
{
    // The name is stored before it is checked, so an unknown style stays current even though error
    // 400 is raised. During a read the check is skipped: the header comes before the tables in a
    // DXF file, so the style it names may not have been read yet.
    currentTextStyle_ = value;
    if (value.isEmpty() || DXFReadInProgress)
        return;
    const QString upper = value.toUpper();
    if (Styles.FindUpperName(upper)) {
        if (PropertyChanged)
            PropertyChanged(QStringLiteral("CurrentTextStyle"));
        status_->value = 2;
    } else {
        RaiseError(400, QStringLiteral("Text style not found"));
    }
}

// Writes through the shared status object and raises PropertyChanged, which the adding methods
// skip when they assign the value themselves.
void Drawkel::SetFileStatus(int32_t value)
{
    status_->value = int16_t(value);
    if (PropertyChanged)
        PropertyChanged(QStringLiteral("FileStatus"));
}

void Drawkel::RaiseError(int16_t code, const QString& text)
{
    // A copy of the handler: the handler may replace itself while it runs.
    const auto handler = Error;
    // The handler works on local copies, so whatever it does to its arguments does not reach the
    // caller.
    int16_t c = code;
    QString t = text;
    // Code 0 goes to the handler even while another error is being handled, since it neither tests
    // nor sets the guard below.
    if (code == 0) {
        if (handler)
            handler(c, t);
        return;
    }
    // An error raised while the handler is still running is dropped. A handler that calls an
    // adding method which fails in turn would otherwise recurse.
    if (inErrorEvent_)
        return;
    inErrorEvent_ = true;
    try {
        if (handler)
            handler(c, t);
    } catch (...) {
        // The guard has to fall on an exception too, or every later error with a code other than 0
        // would be dropped.
        inErrorEvent_ = false;
        throw;
    }
    inErrorEvent_ = false;
}

// ---- Look-ups --------------------------------------------------------------------------------

bool Drawkel::LayerExists(const QString& name) const { return Layers.FindName(name) != nullptr; }
bool Drawkel::LineTypeExists(const QString& name) const { return LineTypes.FindName(name) != nullptr; }
bool Drawkel::StyleNameExists(const QString& name) const { return Styles.FindName(name) != nullptr; }
bool Drawkel::BlockExists(const QString& name) const { return Blocks.FindName(name) != nullptr; }
bool Drawkel::BlockRecordExists(const QString& name) const { return BlockRecords.FindName(name) != nullptr; }
bool Drawkel::ViewPortExists(const QString& name) const { return ViewPorts.FindName(name) != nullptr; }
bool Drawkel::ViewExists(const QString& name) const { return Views.FindName(name) != nullptr; }
bool Drawkel::UCSExists(const QString& name) const { return UCSs.FindName(name) != nullptr; }
bool Drawkel::AppIDExists(const QString& name) const { return AppIDs.FindName(name) != nullptr; }
// Uses the trimmed upper-case look-up, while StyleNameExists goes through FindName, so the two are
// not interchangeable.
bool Drawkel::TextStyleExists(const QString& name) const { return Styles.FindTrimmedUpperName(name) != nullptr; }

// Tries Find first and FindName second. AddLayer adds a layer with the name as the caller wrote it
// but names the record in upper case, so "Walls" and "WALLS" can both belong to one layer.
std::shared_ptr<DrawkelLayer> Drawkel::findLayerByName(const QString& name) const
{
    if (auto layer = Layers.Find(name))
        return layer;
    return Layers.FindName(name);
}

// Falls back to layer "0" when the name is unknown. The result is still null when the drawing has
// no layer "0", so callers must test it.
std::shared_ptr<DrawkelLayer> Drawkel::LayerOf(const QString& layerName) const
{
    if (auto layer = findLayerByName(layerName))
        return layer;
    return findLayerByName(QStringLiteral("0"));
}

// ---- New drawing and default tables -----------------------------------------------------------

void Drawkel::NewDrawing()
{
    // The header values come before the records because AddLayer gives layer "0" the
    // CurrentLineType set there, and the viewport takes the limits set there: 0 to 1 both ways,
    // hence a centre of 0.5, 0.5.
    clearCollections();
    FileName.clear();
    SetDefaultHeader();
    IntestazioneNonTenuta.clear();
    VersioneIntestazioneLetta = 0;
    CreateDefaultRecords();
    AddLayer(QStringLiteral("0"), 7);
    CurrentLayer = QStringLiteral("0");
    AddViewPort(QStringLiteral("*ACTIVE"), LIMMINx, LIMMINy, LIMMAXx, LIMMAXy);
    // This has to be last: the steps above leave the status at 2, and a new drawing starts at 0.
    SetFileStatus(0);
}

void Drawkel::SetDefaultHeader()
{
    ACADVersion = QStringLiteral("AC1014");
    TotalEditTime = 0;
    TotalEditTimeDays = 0;
    UserTimerDays = 0;
    TDINDWG = 0;
    TDUSRTIMER = 0;
    DateCreated = Adesso();
    DateLastEdited = Adesso();
    // The offset turns the day count from 30/12/1899 into the Julian day count that DXF dates use:
    // 45000.5 becomes 2460019.5.
    TDCREATE = DateCreated + 2415019;
    TDUPDATE = DateLastEdited + 2415019;
    UserTimer = 1.0;
    EXTMINx = EXTMINy = EXTMINz = 0;
    EXTMAXx = EXTMAXy = EXTMAXz = 0;
    LASTSAVEDBY = WriterName;
    LIMMINx = LIMMINy = 0;
    LIMMAXx = LIMMAXy = 1.0;
    LUPREC = LUNITS = DRAGMODE = 2;
    FILLMODE = REGENMODE = MIRRTEXT = ATTMODE = 1;
    LTSCALE = TEXTSIZE = 1.0;
    TRACEWID = 0.05;
    // Goes through the setter, so PropertyChanged is raised and the status becomes 2 as a side
    // effect.
    SetCurrentColor(256);
    ValoriQuoteDiRiferimento(*this);
    DIMALTD = 2;
    DIMALTF = 25.4;
    DIMSTYLE = QStringLiteral("*UNNAMED");
    SKETCHINC = 0.1;
    MENU = QStringLiteral("acad");
    BLIPMODE = COORDS = ATTREQ = 1;
    SPLINETYPE = 6;
    SPLINESEGS = 8;
    HANDSEED = QStringLiteral("0");
    SURFTAB1 = SURFTAB2 = SURFTYPE = SURFU = SURFV = 6;
    UCSXDIRx = UCSYDIRy = PUCSXDIRx = PUCSYDIRy = 1.0;
    PLIMMAXx = 12.0;
    PLIMMAXy = 9.0;
    // A minimum above the maximum stands for extents that hold nothing yet; any real coordinate
    // compared with them replaces both bounds.
    PEXTMINx = PEXTMINy = PEXTMINz = 1E+20;
    PEXTMAXx = PEXTMAXy = PEXTMAXz = -1E+20;
    WORLDVIEW = 1;
    SHADEDGE = 3;
    SHADEDIF = 70;
    TILEMODE = 1;
    MAXACTVP = 16;
    PSLTSCALE = 1;
    CurrentLineType = QStringLiteral("CONTINUOUS");
}

// Prepares the settings for a header read, so that a variable the file leaves out still has a
// defined value. The values are not those of SetDefaultHeader: the limits are 12 by 9 instead of 1
// by 1, LUPREC is 4 instead of 2, MAXACTVP 64 instead of 16, and the current line type is BYLAYER
// instead of CONTINUOUS.
void Drawkel::SetHeaderReferenceDefaults()
{
    // Every setting of the table first at 0 or empty, then the values that
    // are not.
#define DRAWKEL_AZZERA_INT(m) m = 0;
// One macro for each form a row of DRAWKEL_HEADER can have. A new form in that table needs its
// macro here and its #undef below, or this method no longer compiles.
#define DRAWKEL_AZZERA_MASK(m) m = 0;
#define DRAWKEL_AZZERA_FLAG(m) m = 0;
#define DRAWKEL_AZZERA_REAL(m) m = 0;
#define DRAWKEL_AZZERA_TEXT(m) m.clear();
#define DRAWKEL_AZZERA_UPPER(m) m.clear();
// The points are kept as separate members, so the name is pasted together: a row for M clears Mx
// and My, and the three-coordinate form below clears Mz too.
#define DRAWKEL_AZZERA_POINT2(m) m##x = m##y = 0;
#define DRAWKEL_AZZERA_POINT3(m) m##x = m##y = m##z = 0;
// The forms from here on expand to nothing, so the members of their rows keep the value they had,
// unless a line after the table sets it.
#define DRAWKEL_AZZERA_DATE(m)
#define DRAWKEL_AZZERA_DURATION(m)
#define DRAWKEL_AZZERA_TIMER(m)
#define DRAWKEL_AZZERA_ACADVER(m)
#define DRAWKEL_AZZERA_CODEPAGE(m)
#define DRAWKEL_AZZERA_PTEXT(m)
#define DRAWKEL_AZZERA_PCOLOR(m)
#define DRAWKEL_AZZERA_VINT(m)
#define DRAWKEL_AZZERA_VREAL(m)
#define DRAWKEL_AZZERA_VPOINT2(m)
#define DRAWKEL_AZZERA_VPOINT3(m)
#define DRAWKEL_AZZERA_MODEL(m)
// Picks the macro by pasting the row's form onto the prefix and passes it the member; the other
// columns of the row are not used.
#define DRAWKEL_AZZERA_RIGA(X, NAME, member, type, form, ...) DRAWKEL_AZZERA_##form(member)
    // The table's rows may clear these members as well, so they are saved before it is expanded
    // and put back afterwards: extents, handle seed, last author and units survive this call.
    const double estremi[6] = {EXTMINx, EXTMINy, EXTMINz, EXTMAXx, EXTMAXy, EXTMAXz};
    const QString seme = HANDSEED, salvato = LASTSAVEDBY;
    const int16_t unita = INSUNITS;
    DRAWKEL_HEADER(DRAWKEL_AZZERA_RIGA, _)
    EXTMINx = estremi[0], EXTMINy = estremi[1], EXTMINz = estremi[2];
    EXTMAXx = estremi[3], EXTMAXy = estremi[4], EXTMAXz = estremi[5];
    HANDSEED = seme;
    LASTSAVEDBY = salvato;
    INSUNITS = unita;
#undef DRAWKEL_AZZERA_RIGA
#undef DRAWKEL_AZZERA_MODEL
#undef DRAWKEL_AZZERA_VPOINT3
#undef DRAWKEL_AZZERA_VPOINT2
#undef DRAWKEL_AZZERA_VREAL
#undef DRAWKEL_AZZERA_VINT
#undef DRAWKEL_AZZERA_PCOLOR
#undef DRAWKEL_AZZERA_PTEXT
#undef DRAWKEL_AZZERA_CODEPAGE
#undef DRAWKEL_AZZERA_ACADVER
#undef DRAWKEL_AZZERA_TIMER
#undef DRAWKEL_AZZERA_DURATION
#undef DRAWKEL_AZZERA_DATE
#undef DRAWKEL_AZZERA_POINT3
#undef DRAWKEL_AZZERA_POINT2
#undef DRAWKEL_AZZERA_UPPER
#undef DRAWKEL_AZZERA_TEXT
#undef DRAWKEL_AZZERA_REAL
#undef DRAWKEL_AZZERA_FLAG
#undef DRAWKEL_AZZERA_MASK
#undef DRAWKEL_AZZERA_INT

    // These assignments must stay after the table's expansion, which would otherwise set them back
    // to 0.
    LIMMAXx = PLIMMAXx = 12;
    LIMMAXy = PLIMMAXy = 9;
    REGENMODE = FILLMODE = ATTMODE = 1;
    DRAGMODE = 2;
    LTSCALE = CELTSCALE = 1;
    OSMODE = 37;
    TEXTSIZE = 0.2;
    TRACEWID = 0.05;
    // Outside a read this raises error 400 unless the STANDARD style is already in the drawing;
    // during a read the name is simply stored.
    SetCurrentTextStyle(QStringLiteral("STANDARD"));
    CurrentLayer = QStringLiteral("0");
    CurrentLineType = QStringLiteral("BYLAYER");
    SetCurrentColor(256);
    ValoriQuoteDiRiferimento(*this);
    DIMALTD = DIMALTTD = DIMALTU = DIMUNIT = DIMLUNIT = DIMASSOC = 2;
    DIMALTF = 25.4;
    DIMSTYLE = DIMTXSTY = CMLSTYLE = QStringLiteral("STANDARD");
    DIMDEC = DIMTDEC = 4;
    DIMFIT = DIMATFIT = 3;
    DIMTOLJ = 1;
    // The separator is held as a character code, 46 for the full stop.
    DIMDSEP = int16_t('.');
    DIMLWD = DIMLWE = -2;
    LUNITS = 2;
    LUPREC = 4;
    SKETCHINC = 0.1;
    MENU = QStringLiteral("acad");
    USRTIMER = 1;
    COORDS = ATTREQ = HANDLING = 1;
    SPLINETYPE = 6;
    SPLINESEGS = 8;
    SURFTAB1 = SURFTAB2 = SURFTYPE = SURFU = SURFV = 6;
    UCSXDIRx = UCSYDIRy = PUCSXDIRx = PUCSYDIRy = 1;
    WORLDVIEW = TILEMODE = VISRETAIN = PSLTSCALE = 1;
    SHADEDGE = 3;
    SHADEDIF = 70;
    MAXACTVP = 64;
    PEXTMINx = PEXTMINy = PEXTMINz = 1E+20;
    PEXTMAXx = PEXTMAXy = PEXTMAXz = -1E+20;
    TREEDEPTH = 3020;
    CELWEIGHT = -1;
    CMLSCALE = DELOBJ = PICKSTYLE = PROXYGRAPHICS = 1;
}

// The version is 0 while the tables are made, so that CreateDefaultTables takes its branch for
// versions up to 10 and adds the ACAD application name. It becomes 14 only at the end, in line
// with the AC1014 of the default header.
void Drawkel::CreateDefaultRecords()
{
    DrawingVersion = 0;
    CreateDefaultTables();
    CreateDefaultLineType();
    CreateDefaultTextStyle();
    DrawingVersion = 14;
}

// Adds only what is not there yet, so it can run on a drawing that already holds some of these
// records without raising duplicate errors.
void Drawkel::CreateDefaultTables()
{
    if (DrawingVersion <= 10) {
        if (!AppIDExists(QStringLiteral("ACAD"))) {
            auto acad = NewRecord<DrawkelAppID>();
            acad->SetApplicationName(QStringLiteral("ACAD"));
            acad->SetFlag(0);
            AppIDs.Add(acad);
        }
        TILEMODE = 1;
        PUCSXDIRx = 1.0f;
        PUCSYDIRy = 1.0f;
    }
    for (const char* name : {"BYBLOCK", "BYLAYER"}) {
        if (LineTypeExists(QLatin1String(name)))
            continue;
        AddLineType(QLatin1String(name), 0);
        // AddLineType has just appended its record, and the look-up above made sure it would not
        // refuse the name, so the last one is the new one.
        const auto& added = LineTypes.Last();
        added->SetHandle(QString());
        added->SetFlag(0);
        added->SetDescriptiveText(QString());
        // 65 is the character code of "A", the alignment that DXF line types carry.
        added->SetAlignmentCode(65);
        added->SetElementsNumber(0);
        added->SetPatternLength(0);
    }
    for (const char* space : {"MODEL_SPACE", "PAPER_SPACE"}) {
        // The two spaces count as present under either spelling: "$MODEL_SPACE" in the drawing
        // keeps "*MODEL_SPACE" from being added beside it.
        const QString name = QLatin1Char('*') + QLatin1String(space);
        if (BlockExists(name) || BlockExists(QLatin1Char('$') + QLatin1String(space)))
            continue;
        AddBlock(name);
        const auto& added = Blocks.Last();
        added->SetHandle(QString());
        added->SetX0(0);
        added->SetY0(0);
        added->SetZ0(0);
        // Undoes the flag 64 that AddBlock gives to every new block.
        added->SetFlag(0);
        added->SetXref(QString());
    }
}

// Adds the record without looking for an existing CONTINUOUS, so it belongs after the collections
// have been emptied, as in NewDrawing.
void Drawkel::CreateDefaultLineType()
{
    LineTypes.Add(NewRecord<DrawkelLineType>(), QStringLiteral("CONTINUOUS"));
    const auto& added = LineTypes.Last();
    added->SetLineTypeName(QStringLiteral("CONTINUOUS"));
    added->SetHandle(QString());
    added->SetFlag(0);
    added->SetDescriptiveText(QStringLiteral("Solid line"));
    added->SetAlignmentCode(65);
    added->SetElementsNumber(0);
    added->SetPatternLength(0);
}

// Like the default line type, it is added without a check for a duplicate. The style must be in
// the collection before the last call, which looks it up and would raise error 400.
void Drawkel::CreateDefaultTextStyle()
{
    Styles.Add(NewRecord<DrawkelStyle>(), QStringLiteral("STANDARD"));
    const auto& added = Styles.Last();
    added->SetStyleName(QStringLiteral("STANDARD"));
    added->SetFontFileName(QStringLiteral("txt"));
    added->SetFlag(0);
    added->SetFixedTextHeight(0);
    added->SetWidthFactor(1);
    added->SetTextGenerationFlags(0);
    added->SetLastHeightUsed(2.5f);
    added->SetHandle(QString());
    added->SetBigFontName(QString());
    SetCurrentTextStyle(QStringLiteral("STANDARD"));
}

// Sets the limits, and moves the extents along with them only when these are in order, minimum not
// above maximum in x and y. Extents of 0 to 0, as in a new drawing, are in order and follow;
// reversed ones stay as they are, and z is never touched.
void Drawkel::SetLimits(double X1, double Y1, double X2, double Y2)
{
    LIMMINx = X1;
    LIMMINy = Y1;
    LIMMAXx = X2;
    LIMMAXy = Y2;
    if (EXTMINx <= EXTMAXx && EXTMINy <= EXTMAXy) {
        EXTMINx = X1;
        EXTMINy = Y1;
        EXTMAXx = X2;
        EXTMAXy = Y2;
    }
    status_->value = 2;
}

// ---- Adding records -----------------------------------------------------------------------------

void Drawkel::AddLayer(const QString& LayerName, int16_t LayerColor, const QString& LineTypeName)
{
    // The member is replaced before the name is checked, so after error 301 it holds a blank
    // record that is in no collection.
    Layer = NewRecord<DrawkelLayer>();
    const QString upper = LayerName.toUpper();
    if (Layers.FindUpperName(upper)) {
        RaiseError(301, QStringLiteral("Layer already exists"));
        return;
    }
    auto layer = Layer;
    layer->SetLayerName(upper);
    layer->SetColor(LayerColor);
    layer->SetFrozen(false);
    layer->SetLayerOn(true);
    if (LineTypeName.isEmpty()) {
        // The current line type is taken by name only; nothing here checks that it exists.
        layer->SetLineType(CurrentLineType);
    } else {
        layer->SetLineType(LineTypeName);
        const QString lineTypeUpper = LineTypeName.toUpper();
        // A line type named by the caller but missing from the drawing is added with no elements
        // and no description, so that the layer's reference has a record to meet.
        if (!LineTypes.FindName(lineTypeUpper)) {
            LineType = NewRecord<DrawkelLineType>();
            LineType->SetLineTypeName(lineTypeUpper);
            LineType->SetHandle(QString());
            LineType->SetFlag(0);
            LineType->SetDescriptiveText(QString());
            LineType->SetAlignmentCode(65);
            LineType->SetElementsNumber(0);
            LineType->SetPatternLength(0);
            LineTypes.Add(LineType, LineTypeName);
        }
    }
    // The layer is added with the name as written, while the record itself carries it in upper
    // case; findLayerByName allows for both.
    Layers.Add(layer, LayerName);
    status_->value = 2;
}

void Drawkel::AddLineType(const QString& LineTypeName, int16_t ElementsNumber)
{
    LineType = NewRecord<DrawkelLineType>();
    const QString upper = LineTypeName.toUpper();
    if (LineTypes.FindUpperName(upper)) {
        RaiseError(501, QStringLiteral("Line type already exists"));
        return;
    }
    LineType->SetLineTypeName(upper);
    // The elements are blank records for the caller to fill in. A count of 0 adds none, as for
    // BYLAYER and BYBLOCK.
    for (int i = 0; i < ElementsNumber; ++i)
        LineType->LineTypeElements.Add(NewRecord<DrawkelLineTypeEl>());
    LineType->SetElementsNumber(ElementsNumber);
    LineTypes.Add(LineType, LineTypeName);
    status_->value = 2;
}

void Drawkel::AddStyle(const QString& StyleName, const QString& FontName)
{
    Style = NewRecord<DrawkelStyle>();
    // An empty name ends here without an error, yet Style already holds a new blank record.
    if (StyleName.isEmpty())
        return;
    const QString upper = StyleName.toUpper();
    if (Styles.FindUpperName(upper)) {
        RaiseError(401, QStringLiteral("Text style already exists"));
        return;
    }
    Style->SetStyleName(upper);
    Style->SetFontFileName(FontName);
    Styles.Add(Style, StyleName);
    status_->value = 2;
}

void Drawkel::AddView(const QString& ViewName, double X1, double Y1, double X2, double Y2)
{
    View = NewRecord<DrawkelView>();
    if (ViewName.isEmpty())
        return;
    const QString upper = ViewName.toUpper();
    if (Views.FindUpperName(upper)) {
        RaiseError(201, QStringLiteral("View already exists"));
        return;
    }
    View->SetViewName(upper);
    // Four zeros mean that no window was given, and the view then takes the drawing's MinX to MaxX
    // and MinY to MaxY. Otherwise the corners become centre and size: X from 2 to 10 gives centre
    // 6 and width 8.
    if (X1 != 0 || Y1 != 0 || X2 != 0 || Y2 != 0) {
        View->SetXc((X1 + X2) / 2);
        View->SetYc((Y1 + Y2) / 2);
        View->SetViewWidth(X2 - X1);
        View->SetViewHeight(Y2 - Y1);
    } else {
        View->SetXc((MinX + MaxX) / 2);
        View->SetYc((MinY + MaxY) / 2);
        View->SetViewWidth(MaxX - MinX);
        View->SetViewHeight(MaxY - MinY);
    }
    Views.Add(View, upper);
    status_->value = 2;
}

// Keeps the window both as corners and as centre with size, so the two forms have to be changed
// together. An empty name adds nothing; a name in use raises error 902.
void Drawkel::AddViewPort(const QString& ViewPortName, double X1, double Y1, double X2, double Y2)
{
    ViewPort = NewRecord<DrawkelViewport>();
    if (ViewPortName.isEmpty())
        return;
    const QString upper = ViewPortName.toUpper();
    if (ViewPorts.FindUpperName(upper)) {
        RaiseError(902, QStringLiteral("Viewport already exists"));
        return;
    }
    auto& v = *ViewPort;
    v.SetViewPortName(upper);
    v.SetXl(X1);
    v.SetXr(X2);
    v.SetYl(Y1);
    v.SetYr(Y2);
    v.SetXc((X1 + X2) / 2);
    v.SetYc((Y1 + Y2) / 2);
    v.SetViewWidth(X2 - X1);
    v.SetViewHeight(Y2 - Y1);
    // The direction 0, 0, 1 with the target at the origin is the plan view, looking down the Z
    // axis.
    v.SetViewDirectionX(0);
    v.SetViewDirectionY(0);
    v.SetViewDirectionZ(1);
    v.SetViewTargetX(0);
    v.SetViewTargetY(0);
    v.SetViewTargetZ(0);
    v.SetCircleZoomPercent(100);
    v.SetViewPortAspectRatio(1);
    ViewPorts.Add(ViewPort, upper);
    status_->value = 2;
}

void Drawkel::AddUCS(const QString& UCSName)
{
    UCS = NewRecord<DrawkelUCS>();
    // The name is trimmed as well as put in upper case, so " Front " and "FRONT" count as the same
    // system.
    const QString name = UCSName.toUpper().trimmed();
    if (UCSs.FindUpperName(name)) {
        RaiseError(901, QStringLiteral("User Coordinate System already exists"));
        return;
    }
    UCS->SetUCSName(name);
    UCSs.Add(UCS, name);
    status_->value = 2;
}

void Drawkel::AddDimStyle(const QString& DimStyleName)
{
    // DIMSTYLEc is the record being added; DIMSTYLE is the header's text naming the current style
    // and is not changed here.
    DIMSTYLEc = NewRecord<DrawkelDimstyle>();
    const QString name = DimStyleName.toUpper().trimmed();
    if (DimStyles.FindUpperName(name)) {
        RaiseError(801, QStringLiteral("Dimension style already exists"));
        return;
    }
    DIMSTYLEc->SetDimStyleName(name);
    DimStyles.Add(DIMSTYLEc, name);
    status_->value = 2;
}

void Drawkel::AddClass(const QString& RecordName)
{
    Class = NewRecord<ClassDXF>();
    const QString name = RecordName.toUpper().trimmed();
    if (Classes.FindUpperName(name)) {
        RaiseError(601, QStringLiteral("Class record name already exists"));
        return;
    }
    Class->SetRecordName(name);
    Classes.Add(Class, name);
    status_->value = 2;
}

// Objects are added without a name, so there is no duplicate check and no error to raise.
void Drawkel::AddObject()
{
    Obj = NewRecord<DrawkelObject>();
    Objects.Add(Obj);
    status_->value = 2;
}

void Drawkel::AddBlock(const QString& BlockName)
{
    // The check comes before the new record is made, so when the name is taken Block and
    // BlockRecord still point to the earlier ones. The name is kept as written, not put in upper
    // case.
    if (BlockExists(BlockName)) {
        RaiseError(701, QStringLiteral("Block already exists"));
        return;
    }
    Block = NewRecord<DrawkelBlock>();
    Block->SetBlockName(BlockName);
    Block->SetFlag(64);
    Blocks.Add(Block, BlockName);
    // A block record of that name read before (from the BLOCK_RECORD table)
    // serves the new block.
    if (auto existing = BlockRecords.Find(BlockName)) {
        BlockRecord = existing;
    } else {
        BlockRecord = NewRecord<DrawkelBlockRecord>();
        BlockRecord->SetBlockName(BlockName);
        BlockRecords.Add(BlockRecord, BlockName);
    }
    status_->value = 2;
}

// The colour is settled when the entity is added. With a layer named and found, a colour below 256
// is taken as it is, 0 included, and 256 becomes the layer's own colour. Without one, any colour
// but 0 is taken and 0 falls back to the current colour. A Color of 300 is clamped to 256, so on a
// layer of colour 1 the entity gets 1.
void Drawkel::AddEntity(const QString& LayerName, int16_t Color)
{
    const int16_t color = std::clamp<int16_t>(Color, 0, 256);
    Entity = NewRecord<DrawkelEntity>();
    DrawkelEntity& e = *Entity;
    // Remains when no case below yields a colour, for instance when Color and the current colour
    // are both 0 and no layer is named.
    e.SetColor(-1);
    bool named = !LayerName.toUpper().isEmpty();
    e.SetLayerName(named ? LayerName : CurrentLayer);
    if (!LayerExists(e.LayerName())) {
        RaiseError(300, QStringLiteral("Layer not found"));
        // An unknown layer is reported but does not stop the call: the entity keeps the requested
        // layer name, is coloured as if no layer had been named, and is still added.
        named = false;
    }
    if (named) {
        if (color < 256) {
            e.SetColor(color);
        } else if (auto layer = findLayerByName(e.LayerName())) {
            e.SetColor(layer->Color());
        }
    } else if (color != 0) {
        e.SetColor(color);
    } else {
        const int16_t current = CurrentColor();
        if (current >= 1 && current <= 255) {
            e.SetColor(current);
        } else if (current == 256 && !CurrentLayer.trimmed().isEmpty()) {
            // A current layer that is not there counts as layer "0".
            if (auto layer = LayerOf(CurrentLayer))
                e.SetColor(layer->Color());
        }
    }
    e.SetThickness(CurrentThickness);
    e.SetElev(CurrentElevation);
    e.SetTextStyle(CurrentTextStyle());
    Entities.Add(Entity);
    status_->value = 2;
}

// Unlike AddEntity, an unknown layer ends the call and nothing is added, and the colour is stored
// without clamping, so 256 stays 256. Colour 0 takes the current colour or, when that is 256, the
// colour of the entity's own layer rather than of CurrentLayer.
void Drawkel::AddBlockEntity(const QString& BlockName, const QString& LayerName, int16_t Color)
{
    if (!BlockExists(BlockName)) {
        RaiseError(700, QStringLiteral("Block not found"));
        return;
    }
    Entity = NewRecord<DrawkelEntity>();
    DrawkelEntity& e = *Entity;
    e.SetColor(-1);
    e.SetLayerName(LayerName.isEmpty() ? CurrentLayer : LayerName);
    if (!LayerExists(e.LayerName())) {
        RaiseError(300, QStringLiteral("Layer not found"));
        return;
    }
    if (Color != 0) {
        e.SetColor(Color);
    } else {
        const int16_t current = CurrentColor();
        if (current >= 1 && current <= 255) {
            e.SetColor(current);
        } else if (current == 256) {
            if (auto layer = findLayerByName(e.LayerName()))
                e.SetColor(layer->Color());
        }
    }
    e.SetThickness(CurrentThickness);
    e.SetElev(CurrentElevation);
    e.SetTextStyle(CurrentTextStyle());
    if (const auto block = Blocks.FindName(BlockName))
        block->Entities.Add(Entity);
    status_->value = 2;
}

void Drawkel::AddVertex(int32_t EntityNumber, const QString& BlockName)
{
    std::shared_ptr<DrawkelEntity> entity;
    if (BlockName.isEmpty()) {
        // Entities are numbered from 1. A number outside the drawing's list is ignored without an
        // error.
        if (EntityNumber < 1 || EntityNumber > Entities.Count())
            return;
        entity = Entities.Item(EntityNumber);
    } else {
        if (!BlockExists(BlockName)) {
            RaiseError(700, QStringLiteral("Block not found"));
            return;
        }
        entity = Blocks.Item(BlockName)->Entities.Item(EntityNumber);
    }
    DrawkelVertex vertex;
    // The vertex starts on the layer of the entity it belongs to.
    vertex.SetLayerName(entity->LayerName());
    entity->Vertexes().Add(vertex);
    status_->value = 2;
}

// ---- Aligned dimensions ---------------------------------------------------------------------------

double Drawkel::GetAlignedDimensionAngle(double X1, double Y1, double X2, double Y2)
{
    // The result is in degrees, counted anticlockwise from the X axis, and -1 when the two points
    // coincide. Vertical and horizontal lines are settled first, which also keeps the division
    // below away from zero.
    if (X1 == X2)
        return Y2 > Y1 ? 90 : Y2 < Y1 ? 270 : -1;
    if (Y1 == Y2)
        return X2 > X1 ? 0 : 180;
    const double t = std::atan(std::abs(Y2 - Y1) / std::abs(X2 - X1)) * 180 / DrawkelPi;
    // The arctangent of the absolute differences lies between 0 and 90 and is then moved to the
    // right quadrant: from 0, 0 to -3, 3 it is 45 and gives 135, to 3, -3 it gives 315.
    if (X2 > X1)
        return Y2 > Y1 ? t : 360 - t;
    return Y2 > Y1 ? 180 - t : 180 + t;
}

// Draws the dimension as plain entities in a new "*D" block, then adds a DIMENSION entity that
// names this block. DimensionLineLocation is the signed distance of the dimension line from the
// measured points; a positive one lies to the left when going from the first point to the second.
void Drawkel::AddAlignedDimension(double X1, double Y1, double X2, double Y2, double DimensionLineLocation,
                                  double DimensionValue, const QString& LayerName, int16_t Color)
{
    const QString layer = LayerName.isEmpty() ? CurrentLayer : LayerName.toUpper();
    if (!LayerExists(layer)) {
        RaiseError(300, QStringLiteral("Layer not found"));
        // A missing layer is reported and then created with the dimension's colour, so error 300
        // does not end the call here.
        AddLayer(layer, Color);
    }
    const double length = std::hypot(X2 - X1, Y2 - Y1);
    // Coinciding points give no direction to draw along, so nothing more is done.
    if (length == 0 || !LayerExists(layer))
        return;

    // The next free number after the "*D" blocks of the drawing.
    double largest = -1;
    // Starting from -1 makes the first block "*D0"; with "*D0" and "*d3" present the next one is
    // "*D4". Taking the largest number leaves gaps unused.
    for (const auto& block : Blocks) {
        const QString& name = block->BlockName();
        if (name.size() >= 2 && name.left(2).compare(QLatin1String("*d"), Qt::CaseInsensitive) == 0)
            largest = std::max(largest, ArrotondaPari(LeggiNumeroIniziale(name.mid(2))));
    }
    const QString blockName = QStringLiteral("*D") + FormatNumero(largest + 1, QStringLiteral("#############0"));
    AddBlock(blockName);
    // AddBlock reports a refusal only through the error event, so the block is looked up again
    // before Block is written to.
    if (!BlockExists(blockName))
        return;
    Block->SetX0(0);
    Block->SetY0(0);
    Block->SetZ0(0);

    const double a = GetAlignedDimensionAngle(X1, Y1, X2, Y2) * DrawkelPi / 180;
    // ux, uy is the unit vector along the measured line and nx, ny the one a quarter turn
    // anticlockwise from it. Every point below is a measured point plus multiples of these two, so
    // the drawing holds for any slope.
    const double ux = std::cos(a), uy = std::sin(a);
    const double nx = std::cos(a + DrawkelPi / 2), ny = std::sin(a + DrawkelPi / 2);
    auto sign = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    const double exo = DIMEXO, exe = DIMEXE, asz = DIMASZ, txt = DIMTXT;
    const double s = sign(DimensionLineLocation);
    // d is the distance without the DIMEXO gap, and h adds the gap back. For a location of 2 and a
    // gap of 0.0625, d is 1.9375, k is 1 and h is 2 again; this holds for distances larger than
    // the gap.
    const double d = DimensionLineLocation - s * exo;
    const double k = sign(d);
    const double h = d + k * exo;

    // Adds one piece to the block and returns it for its points to be set. Both block and layer
    // are known to exist by now, so AddBlockEntity does not refuse and the last entity is the new
    // one. Colour 0 leaves the choice to the current colour.
    auto add = [&](const char* type) -> DrawkelEntity& {
        AddBlockEntity(blockName, layer, 0);
        DrawkelEntity& e = *Blocks.Item(blockName)->Entities.Last();
        e.SetEntityType(QString::fromLatin1(type));
        return e;
    };
    auto setPoint = [](DrawkelEntity& e, int k, double x, double y) {
        switch (k) {
        case 0: e.SetX0(x), e.SetY0(y); break;
        case 1: e.SetX1(x), e.SetY1(y); break;
        case 2: e.SetX2(x), e.SetY2(y); break;
        default: e.SetX3(x), e.SetY3(y); break;
        }
    };
    setPoint(add("POINT"), 0, X1, Y1);
    setPoint(add("POINT"), 0, X2, Y2);
    // Each extension line starts DIMEXO away from its point and ends DIMEXE past the dimension
    // line: with the values above and a DIMEXE of 0.18 it runs from 0.0625 to 2.18.
    for (const auto& [px, py] : {std::pair{X1, Y1}, std::pair{X2, Y2}}) {
        DrawkelEntity& line = add("LINE");
        const double sx = px + k * exo * nx, sy = py + k * exo * ny;
        setPoint(line, 0, sx, sy);
        setPoint(line, 1, sx + (k * exe + d) * nx, sy + (k * exe + d) * ny);
    }
    // The arrowheads are filled triangles with the tip on the dimension line and the base DIMASZ
    // further in; dir turns the second one round so that both bases face the middle. For a size of
    // 0.18 the base reaches 0.03 to each side.
    for (const auto& [px, py, dir] : {std::tuple{X1, Y1, 1.0}, std::tuple{X2, Y2, -1.0}}) {
        DrawkelEntity& arrow = add("SOLID");
        const double tx = px + h * nx, ty = py + h * ny;
        setPoint(arrow, 0, tx, ty);
        setPoint(arrow, 1, tx + dir * asz * ux + asz / 6 * nx, ty + dir * asz * uy + asz / 6 * ny);
        setPoint(arrow, 2, tx + dir * asz * ux - asz / 6 * nx, ty + dir * asz * uy - asz / 6 * ny);
        // A SOLID has four corners; repeating the third makes it a triangle.
        setPoint(arrow, 3, tx + dir * asz * ux - asz / 6 * nx, ty + dir * asz * uy - asz / 6 * ny);
    }
    // The dimension line runs between the arrow bases, not the tips, and is split into two halves.
    // Each stops three text heights before the middle, so the gap is six heights, 1.08 for a
    // height of 0.18, whatever the length of the text.
    const double ax = X1 + h * nx + asz * ux, ay = Y1 + h * ny + asz * uy;
    const double cx = X2 + h * nx - asz * ux, cy = Y2 + h * ny - asz * uy;
    const double mx = (ax + cx) / 2, my = (ay + cy) / 2;
    DrawkelEntity& first = add("LINE");
    setPoint(first, 0, ax, ay);
    setPoint(first, 1, mx - 3 * txt * ux, my - 3 * txt * uy);
    DrawkelEntity& second = add("LINE");
    setPoint(second, 0, cx, cy);
    setPoint(second, 1, mx + 3 * txt * ux, my + 3 * txt * uy);

    DrawkelEntity& text = add("TEXT");
    // Both points are set because a DXF text with the centred and middle alignment below is placed
    // by its second point, not by its first.
    setPoint(text, 0, mx, my);
    setPoint(text, 1, mx, my);
    text.Setg40(txt);
    text.Setg72(1);
    text.Setg73(2);
    // DIMTIH other than 0 keeps the text horizontal; with 0 it is turned along the measured line,
    // in degrees.
    if (DIMTIH == 0)
        text.Setg50(a * 180 / DrawkelPi);
    QString mask = QStringLiteral("#################0");
    // Adds one fixed decimal place for each unit of DIMDEC: 2 gives a mask ending in "0.00".
    if (DIMDEC > 0)
        mask += QLatin1Char('.') + QString(DIMDEC, QLatin1Char('0'));
    // The header value itself is trimmed here, not a copy of it.
    DIMPOST = DIMPOST.trimmed();
    QString prefix, suffix;
    if (!DIMPOST.isEmpty()) {
        // "<>" marks the place of the number: "L=<> mm" gives the prefix "L=" and the suffix "
        // mm". Without the marker the whole text follows the number.
        const qsizetype marker = DIMPOST.indexOf(QLatin1String("<>"));
        if (marker >= 0) {
            prefix = DIMPOST.left(marker);
            suffix = DIMPOST.mid(marker + 2);
        } else {
            suffix = DIMPOST;
        }
    }
    // A value other than 0 is shown in place of the measured length, so 0 itself cannot be asked
    // for as a text. Only the measured form has its outer blanks trimmed.
    if (DimensionValue != 0)
        text.SetText(prefix + FormatNumero(DimensionValue, mask) + suffix);
    else
        text.SetText((prefix + FormatNumero(length, mask) + suffix).trimmed());
    text.SetTextStyle(DIMTXSTY);

    // Entity pointed to the last piece of the block until now; AddEntity makes it the new entity
    // of the drawing, which the lines after it turn into the DIMENSION.
    AddEntity(layer, Color);
    Entity->SetEntityType(QStringLiteral("DIMENSION"));
    Entity->SetBlockName(blockName);
    Entity->SetX0(0);
    Entity->SetY0(0);
}

// ---- Handles ---------------------------------------------------------------------------------------

void Drawkel::RandomizeNextHandle()
{
    // A fixed start, when one is set, makes the handles repeatable; otherwise the start is drawn
    // from 100000 to 199999, the upper bound being excluded.
    uint64_t start = fixedHandleStart_ ? *fixedHandleStart_ : uint64_t(QRandomGenerator::global()->bounded(100000, 200000));
    const uint64_t largest = LargestHandle();
    // New handles must lie above all those in use: with a largest of 250000 the next one is
    // 250001. At the top of the 64-bit range the value stays, as adding 1 would wrap it to 0.
    if (start <= largest)
        start = largest == UINT64_MAX ? largest : largest + 1;
    NextHandle = start;
}

QString Drawkel::NewHandle()
{
    // Written in upper-case hexadecimal: 100000 becomes "186A0". At the largest 64-bit value the
    // counter stops instead of wrapping round to 0.
    const QString text = QString::number(NextHandle, 16).toUpper();
    if (NextHandle < UINT64_MAX)
        ++NextHandle;
    return text;
}

namespace {

// Every handle the drawing's records hold, each given to `take` with the
// text it is held as (null for an entity's, kept in its 64-bit form) and its value.
template <class F>
void EachHandle(const Drawkel& d, F&& take)
{
    auto text = [&take](const QString& handle) {
        // An empty text counts as no handle and is passed over. A text that is not hexadecimal
        // still arrives, as 0, so it is counted but never raises the maximum.
        if (!handle.isEmpty())
            take(HandleValue(handle));
    };
    auto code = [&take](uint64_t c) {
        if (c)
            take(DrawkelHandle::Valore(c));
    };
    auto entities = [&](const DrawkelCollection<DrawkelEntity>& list) {
        for (const auto& e : list) {
            code(e->HandleCodice());
            code(e->SeqEndHandleCodice());
            for (const auto& v : std::as_const(*e).Vertexes())
                code(v->HandleCodice());
        }
    };
    // A kind of record that holds handles has to be visited here, or LargestHandle overlooks it
    // and RandomizeNextHandle may start at or below a handle in use.
    entities(d.Entities);
    for (const auto& b : d.Blocks) {
        text(b->Handle());
        // A block holds a second handle for its end, beside those of its entities.
        text(b->EndBlockHandle());
        entities(b->Entities);
    }
    for (const auto& r : d.Layers)
        text(r->Handle());
    for (const auto& r : d.LineTypes)
        text(r->Handle());
    for (const auto& r : d.Styles)
        text(r->Handle());
    for (const auto& r : d.AppIDs)
        text(r->Handle());
    for (const auto& r : d.UCSs)
        text(r->Handle());
    for (const auto& r : d.Views)
        text(r->Handle());
    for (const auto& r : d.ViewPorts)
        text(r->Handle());
    for (const auto& r : d.BlockRecords)
        text(r->Handle());
    for (const auto& r : d.Objects)
        text(r->Handle());
    for (const auto& r : d.DimStyles)
        text(r->Handle());
    for (const QString* h : {&d.BlockRecordTableHandle, &d.ViewTableHandle, &d.AppIDTableHandle, &d.UCSTableHandle,
                             &d.DimStyleTableHandle})
        text(*h);
    const Drawkel::HandleDellaScrittura& w = d.HandleScrittura;
    for (const QString* h : {&w.vport, &w.ltype, &w.layer, &w.style, &w.radice, &w.gruppi, &w.stiliMultilinea,
                             &w.multilineaStandard, &w.stiliStampa, &w.stileStampaNormale, &w.layout})
        text(*h);
}

} // namespace

// Gives 0 for a drawing without handles, so any start above 0 then passes the test in
// RandomizeNextHandle.
uint64_t Drawkel::LargestHandle() const
{
    uint64_t largest = 0;
    EachHandle(*this, [&largest](uint64_t v) { largest = std::max(largest, v); });
    return largest;
}

// Counts the places where a handle is held, not distinct values: two objects sharing one handle
// count as two.
uint64_t Drawkel::HandleRecords() const
{
    uint64_t n = 0;
    EachHandle(*this, [&n](uint64_t) { ++n; });
    return n;
}

// Works through a map from old handle texts to new ones. Objects, tables up to the block records
// and entities take their new handles before the first pointer is looked up, because a pointer may
// name a record that comes later in the walk.
void Drawkel::ClearHandles()
{
    // The records others point to take handles drawn now, below any a write
    // draws after them: the objects (those sharing one handle share the new
    // one), the table and block records, the entities. The pointers of the objects kept as read and of
    // the table records follow them; one to a record without a handle now
    // names none, and goes.
    uint64_t next = 1;
    auto fresh = [&next] { return QString::number(next++, 16).toUpper(); };
    QHash<QString, QString> renumbered;
    auto renumber = [&](auto& r) {
        const QString old = r.Handle().trimmed().toUpper();
        const QString h = fresh();
        // The first record to hold an old handle keeps the pointers to it; a later one with the
        // same text gets a new handle but no entry. Keys are trimmed and in upper case, so "1f"
        // and "1F" meet.
        if (!old.isEmpty() && !renumbered.contains(old))
            renumbered.insert(old, h);
        r.SetHandle(h);
    };
    auto pointer = [](int code) {
        // The group codes whose value DXF defines as a handle to another record. 1005 is left out
        // because follow treats it apart.
        return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
    };
    auto follow = [&](std::vector<DrawkelGruppiLetti::Gruppo>& groups) {
        // Rewrites the pointers of a list of groups in place and removes those whose target has no
        // new handle. Groups with other codes pass through untouched.
        std::erase_if(groups, [&](DrawkelGruppiLetti::Gruppo& g) {
            if (g.codice == 1005) {
                // A handle in the extended data stays in its place among
                // the data: one that names no record now is the null one.
                g.valore = renumbered.value(g.valore.trimmed().toUpper(), QStringLiteral("0"));
                return false;
            }
            if (!pointer(g.codice))
                return false;
            g.valore = renumbered.value(g.valore.trimmed().toUpper());
            return g.valore.isEmpty();
        });
    };
    // Selects the objects whose owner and groups are rewritten at the end: those with a key or an
    // owner that are not layouts.
    auto own = [](const DrawkelObject& o) {
        return !o.IsLayout() && (!o.Chiave.isEmpty() || !o.Proprietario.isEmpty());
    };
    for (const auto& o : Objects) {
        if (!o->Handle().trimmed().isEmpty()) {
            // The look-up creates an empty entry for a handle met for the first time, which is
            // then filled; a later object with the same handle finds it filled. Objects holding
            // A2, A2 and B0 get 1, 1 and 2.
            QString& h = renumbered[o->Handle().trimmed().toUpper()];
            if (h.isEmpty())
                h = fresh();
            o->SetHandle(h);
        } else {
            // An object without a handle gets none now, and one made of blanks becomes empty.
            // Table records and entities, in contrast, get a handle in any case.
            o->SetHandle(QString());
        }
    }
    auto renumberAll = [&](auto& list) {
        for (const auto& r : list)
            renumber(*r);
    };
    renumberAll(Layers);
    renumberAll(LineTypes);
    renumberAll(Styles);
    renumberAll(AppIDs);
    renumberAll(UCSs);
    renumberAll(Views);
    renumberAll(ViewPorts);
    renumberAll(BlockRecords);
    auto entities = [&](DrawkelCollection<DrawkelEntity>& list) {
        for (const auto& e : list) {
            renumber(*e);
            // Sequence ends and vertices lose their handles without an entry in the map, so a
            // pointer to one of them finds no target.
            e->SetSeqEndHandle(QString());
            for (const auto& v : e->Vertexes())
                v->SetHandle(QString());
        }
    };
    entities(Entities);
    for (const auto& b : Blocks) {
        // The same holds for a block and its end; the block's record, renumbered above, is the one
        // that can still be pointed to.
        b->SetHandle(QString());
        b->SetEndBlockHandle(QString());
        entities(b->Entities);
    }
    // A picture names its definition, an entity's groups as read (its
    // vertices' and its sequence end's too) what they point to, a dimension
    // style's leader arrow its block's record.
    auto images = [&](DrawkelCollection<DrawkelEntity>& list) {
        for (const auto& e : list) {
            if (e->Kind() == DrawkelEntityKind::Image && !e->g340().isEmpty())
                e->Setg340(renumbered.value(e->g340().trimmed().toUpper()));
            // Each of these may be null when the entity holds no groups of that kind.
            for (DrawkelGruppiLetti* g : {e->GruppiLetti(), e->GruppiNonTenuti(), e->GruppiFineSequenza()})
                if (g)
                    follow(g->gruppi);
            for (const auto& v : e->Vertexes())
                if (DrawkelGruppiLetti* g = v->GruppiNonTenuti())
                    follow(g->gruppi);
        }
    };
    images(Entities);
    for (const auto& b : Blocks)
        images(b->Entities);
    // The styles come after the block records because DIMLDRBLK needs the new handle of its
    // block's record. Their own handles enter the map here, in time for the objects and table
    // records that follow.
    for (const auto& s : DimStyles) {
        renumber(*s);
        if (!s->DIMLDRBLK().trimmed().isEmpty())
            s->SetDIMLDRBLK(renumbered.value(s->DIMLDRBLK().trimmed().toUpper()));
    }
    for (const auto& o : Objects) {
        if (!own(*o))
            continue;
        // An owner that no longer has a handle leaves this text empty.
        o->Proprietario = renumbered.value(o->Proprietario.trimmed().toUpper());
        follow(o->Gruppi);
    }
    auto followAll = [&](const auto& list) {
        for (const auto& r : list)
            follow(r->NonTenuti);
    };
    followAll(Layers);
    followAll(Styles);
    followAll(AppIDs);
    followAll(UCSs);
    followAll(Views);
    followAll(ViewPorts);
    followAll(DimStyles);
    followAll(BlockRecords);
    // The elements of a line type hold groups of their own, which can point to other records as
    // well.
    for (const auto& l : LineTypes) {
        follow(l->NonTenuti);
        followAll(l->LineTypeElements);
    }
    for (QString* h : {&BlockRecordTableHandle, &ViewTableHandle, &AppIDTableHandle, &UCSTableHandle,
                       &DimStyleTableHandle})
        h->clear();
    // The dictionaries a write makes of its own keep the objects' places.
    HandleDellaScrittura& w = HandleScrittura;
    // An empty text stays empty, since no empty key ever enters the map; a handle that matched no
    // record is cleared too.
    for (QString* h : {&w.vport, &w.ltype, &w.layer, &w.style, &w.radice, &w.gruppi, &w.stiliMultilinea,
                       &w.multilineaStandard, &w.stiliStampa, &w.stileStampaNormale, &w.layout})
        *h = renumbered.value(h->trimmed().toUpper());
    // The counter goes on from the last handle drawn, so NewHandle cannot repeat one given out
    // above.
    NextHandle = next;
}

} // namespace caldavia
