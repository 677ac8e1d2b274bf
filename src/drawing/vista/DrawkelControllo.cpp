// The drawing control: its properties, their stored state, its events and
// the colour conversions.
#include "drawing/vista/DrawkelControllo.h"

#include "drawing/resa/DrawkelMotore.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "platform/Colori.h"
#include "platform/Versione.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <vector>

namespace caldavia {

namespace {

// The result is a plain int32_t, so a system colour goes into the table's defaults below as an
// ordinary integer.
constexpr int32_t Sistema(ColoreSistema c) { return RiferimentoColoreSistema(c); }

// One key of the stored state: its read default, its write default (none:
// always written; a value equal to it is left out), how it is read from the
// control and restored into it.
struct Voce {
    // Spelled as it is written to the stored state. Lookups lower it first, so two entries must
    // not differ by case alone.
    const char* chiave;
    // Handed to ripristina when the stored state lacks the key, so each restorer must cope with
    // it, including the invalid QVariant of Picture, MouseIcon and Font.
    QVariant lettura;
    // Where this holds a value it equals lettura, and the two must stay equal: a key left out on
    // writing comes back through lettura. An invalid QVariant (Picture, MouseIcon) takes no part
    // in the comparison, as an absent image is already skipped for giving an invalid value.
    std::optional<QVariant> scrittura;
    std::function<QVariant(const DrawkelControllo&)> leggi;
    // Called by ReadProperties and, for keys with no branch of their own, by SetProperty. A
    // restorer that calls SetProperty back needs such a branch there, otherwise the two would call
    // each other without end.
    std::function<void(DrawkelControllo&, const QVariant&)> ripristina;
};

// Decides whether a value equals its write default and can be left out. The kinds are tried in the
// order string, bool, number, because a QVariant converts freely between them.
bool Uguali(const QVariant& a, const QVariant& b)
{
    // A string equals only another string: the text "0" and the number 0 differ, though toString()
    // would make them the same.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.typeId() == b.typeId() && a.toString() == b.toString();
    // One bool is enough to compare both sides as truth values, so an integer 1 equals true.
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    // Numbers are compared as doubles, so an int 0 matches a stored 0.0. If either side does not
    // convert, the answer is false and the value gets written.
    bool oka = false, okb = false;
    const double x = a.toDouble(&oka), y = b.toDouble(&okb);
    return oka && okb && x == y;
}

// The font StatoControlloPiano puts in place of the Arial one.
QFont CarattereProgetto()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

// Used when a stored state has no font. Family and size match what Font() falls back to when the
// drawing names none.
QFont CarattereArial()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}

using C = DrawkelControllo;
// Expands to the whole reading lambda but only the head of the restoring one: the entry must
// follow it with the body in braces, where c and v are in scope. Reading widens to double, so
// PlotMode 4 is stored as 4.0 and its body turns it back with toInt().
#define CAMPO_D(nome) [](const C& c) { return QVariant(double(c.nome())); }, [](C& c, const QVariant& v)
// For public members of the control that need no side effect. The decltype brings the value back
// to the member's own type; a value that cannot be converted gives that type's default, such as 0
// or false.
#define LIBERO(nome) [](const C& c) { return QVariant(c.nome); }, [](C& c, const QVariant& v) { c.nome = qvariant_cast<decltype(c.nome)>(v); }

// The stored state in the order it is restored.
const std::vector<Voce>& Voci()
{
    // The position of an entry matters. FileName comes first because ReadProperties picks up the
    // name there, and the drawing file is read when DrawMode is reached, so an entry placed before
    // DrawMode is restored before the reading and one placed after it follows the reading.
    static const std::vector<Voce> voci = {
        {"FileName", QString(), QString(), [](const C& c) { return QVariant(c.FileName()); },
         [](C& c, const QVariant& v) { c.Disegno().FileName = v.toString(); }},
        {"PlotScale", 0.0, std::nullopt, CAMPO_D(PlotScale) { c.Disegno().PlotScale = v.toFloat(); }},
        {"PictureScaleMode", 0, std::nullopt, LIBERO(PictureScaleMode)},
        {"PictureScaleX", 1.0, std::nullopt, LIBERO(PictureScaleX)},
        {"PictureScaleY", 1.0, std::nullopt, LIBERO(PictureScaleY)},
        {"PlotMode", 0, std::nullopt, CAMPO_D(PlotMode) { c.Disegno().PlotMode = int16_t(v.toInt()); }},
        {"PlotRotation", 0, std::nullopt, CAMPO_D(PlotRotation) { c.Disegno().PlotRotation = int16_t(v.toInt()); }},
        {"PlotRendering", 0, std::nullopt,
         CAMPO_D(PlotRendering) { c.Disegno().PlotRendering = int16_t(v.toInt()); }},
        {"PlotPenWidth", 1, std::nullopt, [](const C& c) { return QVariant(int(c.PlotPenWidth())); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("PlotPenWidth!"), v); }},
        // The drawing's modified status is the drawing's: a stored one is not taken.
        {"FileStatus", 0, std::nullopt, [](const C& c) { return QVariant(c.FileStatus()); },
         [](C&, const QVariant&) {}},
        {"BackColor", Sistema(ColoreSistema::Finestra), Sistema(ColoreSistema::Finestra),
         [](const C& c) { return QVariant(c.BackColor()); },
         [](C& c, const QVariant& v) { c.Disegno().BackColor = v.toInt(); }},
        {"GridColor", Sistema(ColoreSistema::Menu), Sistema(ColoreSistema::Menu),
         [](const C& c) { return QVariant(c.GridColor()); },
         [](C& c, const QVariant& v) { c.Disegno().GridColor = v.toInt(); }},
        {"ForeColor", Sistema(ColoreSistema::TestoPulsante), Sistema(ColoreSistema::TestoPulsante),
         [](const C& c) { return QVariant(c.ForeColor()); },
         [](C& c, const QVariant& v) {
             // Sets the same two places as SetForeColor, the drawing's colour and the foreground
             // of the colour conversions, but without the change notice.
             c.Disegno().ForeColor = v.toInt();
             ImpostaColorePrimoPiano(v.toInt());
         }},
        {"BorderStyle", 1, 1, [](const C& c) { return QVariant(c.BorderStyle()); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("BorderStyle!"), v); }},
        {"MousePointer", 0, 0, [](const C& c) { return QVariant(c.PuntatoreSuperficie()); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("MousePointer!"), v); }},
        {"Picture", QVariant(), QVariant(), [](const C& c) { return c.Picture().isNull() ? QVariant() : QVariant(c.Picture()); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("Picture!"), v); }},
        {"MinX", 0.0, std::nullopt, CAMPO_D(MinX) { c.Disegno().MinX = v.toDouble(); }},
        {"MinY", 0.0, std::nullopt, CAMPO_D(MinY) { c.Disegno().MinY = v.toDouble(); }},
        {"MaxX", 0.0, std::nullopt, CAMPO_D(MaxX) { c.Disegno().MaxX = v.toDouble(); }},
        {"MaxY", 0.0, std::nullopt, CAMPO_D(MaxY) { c.Disegno().MaxY = v.toDouble(); }},
        {"ZoomInOutPercent", 50.0, std::nullopt, CAMPO_D(ZoomInOutPercent) {
             // The final "!" goes straight to the stored percentage, past SetZoomInOutPercent.
             c.SetProperty(QStringLiteral("ZoomInOutPercent!"), v);
         }},
        {"BaseX", 0.0, std::nullopt, CAMPO_D(BaseX) { c.Disegno().ViewTransform.BaseX = v.toDouble(); }},
        {"BaseY", 0.0, std::nullopt, CAMPO_D(BaseY) { c.Disegno().ViewTransform.BaseY = v.toDouble(); }},
        {"PictureBaseX", 0.0, std::nullopt, LIBERO(PictureBaseX)},
        {"PictureBaseY", 0.0, std::nullopt, LIBERO(PictureBaseY)},
        {"PictureWidth", 0.0, std::nullopt, LIBERO(PictureWidth)},
        {"PictureHeight", 0.0, std::nullopt, LIBERO(PictureHeight)},
        {"ScaleX", 0.0, std::nullopt, CAMPO_D(ScaleX) { c.Disegno().ViewTransform.ScaleX = v.toDouble(); }},
        {"ScaleY", 0.0, std::nullopt, CAMPO_D(ScaleY) { c.Disegno().ViewTransform.ScaleY = v.toDouble(); }},
        {"TranslationX", 0.0, std::nullopt,
         CAMPO_D(TranslationX) { c.Disegno().ViewTransform.TranslationX = v.toDouble(); }},
        {"TranslationY", 0.0, std::nullopt,
         CAMPO_D(TranslationY) { c.Disegno().ViewTransform.TranslationY = v.toDouble(); }},
        {"RotationAngle", 0.0, std::nullopt,
         CAMPO_D(RotationAngle) { c.Disegno().ViewTransform.RotationAngle = v.toDouble(); }},
        {"AutoRedraw", false, false, LIBERO(AutoRedraw)},
        {"PaletteCaption", QStringLiteral("Select Color"), std::nullopt,
         [](const C&) { return QVariant(MotoreDisegno().PaletteCaption); },
         [](C&, const QVariant& v) { MotoreDisegno().PaletteCaption = v.toString(); }},
        {"PaletteCancelButtonText", QStringLiteral("Cancel"), std::nullopt,
         [](const C&) { return QVariant(MotoreDisegno().PaletteCancelButtonText); },
         [](C&, const QVariant& v) { MotoreDisegno().PaletteCancelButtonText = v.toString(); }},
        {"PaletteOkButtonText", QStringLiteral("Ok"), std::nullopt,
         [](const C&) { return QVariant(MotoreDisegno().PaletteOkButtonText); },
         [](C&, const QVariant& v) { MotoreDisegno().PaletteOkButtonText = v.toString(); }},
        {"PaletteWindowLeft", 1000, 1000, [](const C&) { return QVariant(MotoreDisegno().PaletteWindowLeft); },
         [](C&, const QVariant& v) { MotoreDisegno().PaletteWindowLeft = v.toInt(); }},
        {"PaletteWindowTop", 1000, 1000, [](const C&) { return QVariant(MotoreDisegno().PaletteWindowTop); },
         [](C&, const QVariant& v) { MotoreDisegno().PaletteWindowTop = v.toInt(); }},
        {"PaletteWindowPos", 1, 1, [](const C&) { return QVariant(int(MotoreDisegno().PaletteWindowPos)); },
         [](C&, const QVariant& v) { MotoreDisegno().PaletteWindowPos = int16_t(v.toInt()); }},
        {"PlotMarginLeft", 0.0, 0.0, CAMPO_D(PlotMarginLeft) { c.Disegno().PlotMarginLeft = v.toFloat(); }},
        {"PlotMarginRight", 0.0, 0.0, CAMPO_D(PlotMarginRight) { c.Disegno().PlotMarginRight = v.toFloat(); }},
        {"PlotMarginTop", 0.0, 0.0, CAMPO_D(PlotMarginTop) { c.Disegno().PlotMarginTop = v.toFloat(); }},
        {"PlotMarginBottom", 0.0, 0.0, CAMPO_D(PlotMarginBottom) { c.Disegno().PlotMarginBottom = v.toFloat(); }},
        {"ShowPlotMargins", true, true, [](const C& c) { return QVariant(c.ShowPlotMargins()); },
         [](C& c, const QVariant& v) { c.Disegno().ShowPlotMargins = v.toBool(); }},
        {"AxesColor", 255, 255, [](const C& c) { return QVariant(c.AxesColor()); },
         [](C& c, const QVariant& v) { c.Disegno().AxesColor = v.toInt(); }},
        {"ShowAxes", false, false, LIBERO(ShowAxes)},
        {"ShowBasePoint", false, false, LIBERO(ShowBasePoint)},
        {"ShowGrid", false, false, LIBERO(ShowGrid)},
        {"DrawingComment", QString(), QString(), [](const C& c) { return QVariant(c.DrawingComment()); },
         [](C& c, const QVariant& v) { c.Disegno().DrawingComment = v.toString(); }},
        {"ShowLimits", false, false, LIBERO(ShowLimits)},
        {"MouseIcon", QVariant(), QVariant(),
         [](const C& c) { return c.MouseIcon.isNull() ? QVariant() : QVariant(c.MouseIcon); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("MouseIcon"), v); }},
        {"Font", QVariant(), std::nullopt, [](const C& c) { return QVariant(c.Font()); },
         [](C& c, const QVariant& v) { c.SetFont(v.isValid() ? qvariant_cast<QFont>(v) : CarattereArial()); }},
        {"PlotDocumentName", QStringLiteral("Orvesta Drawkel ActiveX Control"),
         QStringLiteral("Orvesta Drawkel ActiveX Control"), LIBERO(PlotDocumentName)},
        {"ScrollBars", false, false, [](const C& c) { return QVariant(c.ScrollBars()); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("ScrollBars!"), v); }},
        {"PaletteButtonsWidth", 1000, 1000, [](const C&) { return QVariant(MotoreDisegno().PaletteButtonsWidth); },
         [](C&, const QVariant& v) { MotoreDisegno().PaletteButtonsWidth = v.toInt(); }},
        {"ToolTipText", QString(), QString(), [](const C& c) { return QVariant(c.ToolTipText()); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("ToolTipText!"), v); }},
        {"PlotAspectRatio", 1.0, 1.0, LIBERO(PlotAspectRatio)},
        {"DisplayAspectRatio", 1.0, 1.0, LIBERO(DisplayAspectRatio)},
        {"CurrentColor", 256, 256, [](const C& c) { return QVariant(int(c.CurrentColor())); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("CurrentColor!"), v); }},
        {"CurrentTextStyle", QStringLiteral("0"), QStringLiteral("0"),
         [](const C& c) { return QVariant(c.CurrentTextStyle()); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("CurrentTextStyle!"), v); }},
        {"PlotOriginX", 0.0, 0.0, LIBERO(PlotOriginX)},
        {"PlotOriginY", 0.0, 0.0, LIBERO(PlotOriginY)},
        {"DrawMode", 13, 13, [](const C& c) { return QVariant(int(c.DrawMode())); },
         [](C& c, const QVariant& v) { c.SetProperty(QStringLiteral("DrawMode!"), v); }},
        {"Version", QStringLiteral("0"), QStringLiteral("0"), [](const C& c) { return QVariant(c.Version()); },
         [](C&, const QVariant&) {}},
    };
    return voci;
}
#undef CAMPO_D
#undef LIBERO

// Finds an entry by key whatever its case. Returns nullptr for an unknown key, which the callers
// test for.
const Voce* VoceDi(const QString& chiave)
{
    // The index keeps pointers into the vector of Voci(). They stay valid because that vector is
    // static, const and filled once; the loop has to go by reference, since the address of a copy
    // would dangle.
    static const QHash<QString, const Voce*> indice = [] {
        QHash<QString, const Voce*> h;
        for (const Voce& v : Voci())
            h.insert(QString::fromLatin1(v.chiave).toLower(), &v);
        return h;
    }();
    return indice.value(chiave.toLower(), nullptr);
}

// The order in which the state is written.
constexpr const char* OrdineScrittura[] = {
    "FileName", "BackColor", "ForeColor", "GridColor", "BorderStyle", "MousePointer", "Picture", "PlotMode",
    "PictureScaleMode", "PlotRendering", "PlotRotation", "PlotPenWidth", "FileStatus", "MinX", "MinY", "MaxX",
    "MaxY", "ScaleX", "ScaleY", "TranslationX", "TranslationY", "PlotScale", "BaseX", "BaseY", "PictureBaseX",
    "PictureBaseY", "PictureWidth", "PictureHeight", "PictureScaleX", "PictureScaleY", "RotationAngle", "Version",
    "ZoomInOutPercent", "AutoRedraw", "PaletteCaption", "PaletteCancelButtonText", "PaletteOkButtonText",
    "PaletteWindowLeft", "PaletteWindowTop", "PaletteWindowPos", "PlotMarginLeft", "PlotMarginRight",
    "PlotMarginTop", "PlotMarginBottom", "ShowPlotMargins", "AxesColor", "ShowAxes", "ShowBasePoint", "ShowGrid",
    "DrawingComment", "ShowLimits", "MouseIcon", "Font", "PlotDocumentName", "ScrollBars", "PaletteButtonsWidth",
    "ToolTipText", "PlotAspectRatio", "DisplayAspectRatio", "CurrentColor", "CurrentTextStyle", "PlotOriginX",
    "PlotOriginY", "DrawMode"};

} // namespace

// The drawing is held by reference and is written to again in the destructor, so it must outlive
// the control.
DrawkelControllo::DrawkelControllo(Drawkel& disegno, QObject* parent) : QObject(parent), d_(disegno)
{
    // The creation: the history at its first place, the table from the surface's colour.
    zoomLevel_ = 1;
    SetVersion(TestoVersioneProgramma());
    BuildColorTable(d_.ForeColor);
    // The handler found here is kept and put back by the destructor. Two controls on one drawing
    // must therefore be destroyed in the reverse order of their creation.
    errorePrima_ = d_.Error;
    // From here on the drawing's errors come out as the control's Error signal. The lambda
    // captures this, so it must not stay in the drawing after the control is gone.
    d_.Error = [this](int16_t& codice, QString& testo) { emit Error(codice, testo); };
    ridimensionaImmagine();
}

DrawkelControllo::~DrawkelControllo()
{
    // Takes away the handler that captures this control before the control disappears.
    d_.Error = errorePrima_;
}

void DrawkelControllo::cambiata(const char* nome) { emit PropertyChanged(QString::fromLatin1(nome)); }

void DrawkelControllo::RaiseError(int16_t code, const QString& text) { d_.RaiseError(code, text); }

// ---- Lifecycle ------------------------------------------------------------------------------------

void DrawkelControllo::InitProperties()
{
    // The values of a newly made control, set directly and, apart from AutoRedraw, without a
    // notice from here. They are not the read defaults of the table: here PlotMode is 4, PlotScale
    // 1 and MaxX 100, whereas a stored state without those keys gives 0 for all three.
    enabled_ = true;
    AutoRedraw = true;
    cambiata("AutoRedraw");
    d_.PlotScale = 1;
    PictureScaleX = PictureScaleY = 1;
    d_.ViewTransform = DrawkelTransform();
    d_.GridColor = Sistema(ColoreSistema::Menu);
    d_.PlotMode = 4;
    PictureBaseX = PictureBaseY = 0;
    PictureScaleMode = 3;
    plotPenWidth_ = 1;
    d_.PlotRotation = 0;
    d_.MinX = d_.MinY = 0;
    d_.MaxX = d_.MaxY = 100;
    zoomInOutPercent_ = 50;
    // The palette texts and positions belong to the drawing engine's state and not to this
    // control, so setting them here changes them for whatever else uses that state.
    StatoMotoreDisegno& m = MotoreDisegno();
    m.PaletteCaption = QStringLiteral("Select Color");
    m.PaletteCancelButtonText = QStringLiteral("Cancel");
    m.PaletteOkButtonText = QStringLiteral("Ok");
    m.PaletteWindowLeft = m.PaletteWindowTop = 1000;
    m.PaletteWindowPos = 1;
    m.PaletteButtonsWidth = 1000;
    d_.PlotMarginLeft = d_.PlotMarginRight = d_.PlotMarginTop = d_.PlotMarginBottom = 0;
    d_.ShowPlotMargins = true;
    d_.AxesColor = 255;
    ShowAxes = ShowBasePoint = ShowGrid = ShowLimits = false;
    d_.DrawingComment.clear();
    PlotDocumentName = QStringLiteral("Orvesta Drawkel ActiveX Control");
    scrollBars_ = false;
    toolTipText_.clear();
    PlotAspectRatio = DisplayAspectRatio = 1;
    // The flag is saved and put back, not simply cleared, so that a call made during a reading
    // leaves that reading marked as in progress.
    const bool prima = d_.DXFReadInProgress;
    d_.DXFReadInProgress = true; // stored as it is, not looked up
    d_.RipristinaCurrentColor(256);
    d_.SetCurrentTextStyle(QStringLiteral("0"));
    d_.DXFReadInProgress = prima;
    PlotOriginX = PlotOriginY = 0;
}

void DrawkelControllo::ReadProperties(const QVariantMap& bag)
{
    // Keys are lowered so that a stored state matches whatever its case. If two keys differ only
    // by case, the later one in the map's order wins.
    QHash<QString, QVariant> valori;
    for (auto it = bag.cbegin(); it != bag.cend(); ++it)
        valori.insert(it.key().toLower(), it.value());
    QString file;
    // The loop goes through the table and not the bag: unknown keys are ignored, and a missing key
    // resets its property to the read default instead of leaving it as it was.
    for (const Voce& v : Voci()) {
        const QString chiave = QString::fromLatin1(v.chiave);
        // A stored version is never restored; the running program's is set at the end.
        if (chiave == QLatin1String("Version"))
            continue;
        // By now the entries before DrawMode are in place and the file is read over them. Without
        // a file name SetFileName is not called, because an empty name would clear the control and
        // start a new drawing. The result is not looked at: a file that fails to read does not
        // stop the restore.
        if (chiave == QLatin1String("DrawMode")) {
            // Restored after the drawing file is read.
            if (!file.isEmpty())
                SetFileName(file);
            file.clear();
        }
        // A missing Picture, for example, passes an invalid QVariant, which becomes a null image
        // and so removes the current one.
        const auto it = valori.constFind(chiave.toLower());
        v.ripristina(*this, it != valori.cend() ? it.value() : v.lettura);
        // The FileName entry only stores the name. It is remembered here so that the reading can
        // wait until DrawMode.
        if (chiave == QLatin1String("FileName"))
            file = d_.FileName;
    }
    SetVersion(TestoVersioneProgramma());
}

// Collects the values that ReadProperties needs to rebuild this state. The map sorts by key, so
// the array decides which keys are written and not their order in the result: a new table entry
// must be added there too.
QVariantMap DrawkelControllo::WriteProperties() const
{
    QVariantMap bag;
    for (const char* chiave : OrdineScrittura) {
        const Voce* v = VoceDi(QString::fromLatin1(chiave));
        if (!v)
            continue;
        const QVariant valore = v->leggi(*this);
        if (!valore.isValid())
            continue; // no picture
        // BackColor at its system default is left out, while PlotMode 0 is written because its
        // entry has no write default. An invalid write default is not compared.
        if (v->scrittura && v->scrittura->isValid() && Uguali(valore, *v->scrittura))
            continue;
        bag.insert(QString::fromLatin1(chiave), valore);
    }
    return bag;
}

// A ready-made state in the form ReadProperties takes. Keys not listed get the table's read
// defaults on restoring, such as BorderStyle 1 and ShowPlotMargins true.
QVariantMap DrawkelControllo::StatoControlloNascosto()
{
    return {{QStringLiteral("PlotMode"), 4},
            {QStringLiteral("PictureScaleMode"), 3},
            {QStringLiteral("PlotRendering"), 0},
            {QStringLiteral("PlotRotation"), 0},
            {QStringLiteral("PlotPenWidth"), 1},
            {QStringLiteral("FileStatus"), 0},
            {QStringLiteral("MinX"), 0.0},
            {QStringLiteral("MinY"), 0.0},
            {QStringLiteral("MaxX"), 100.0},
            {QStringLiteral("MaxY"), 100.0},
            {QStringLiteral("ScaleX"), 1.0},
            {QStringLiteral("ScaleY"), 1.0},
            {QStringLiteral("TranslationX"), 0.0},
            {QStringLiteral("TranslationY"), 0.0},
            {QStringLiteral("PlotScale"), 1.0},
            {QStringLiteral("BaseX"), 0.0},
            {QStringLiteral("BaseY"), 0.0},
            {QStringLiteral("PictureBaseX"), 0.0},
            {QStringLiteral("PictureBaseY"), 0.0},
            {QStringLiteral("PictureWidth"), 0.0},
            {QStringLiteral("PictureHeight"), 0.0},
            {QStringLiteral("PictureScaleX"), 1.0},
            {QStringLiteral("PictureScaleY"), 1.0},
            {QStringLiteral("RotationAngle"), 0.0},
            {QStringLiteral("Version"), TestoVersioneProgramma()},
            {QStringLiteral("ZoomInOutPercent"), 50.0},
            {QStringLiteral("AutoRedraw"), true},
            {QStringLiteral("PaletteCaption"), QStringLiteral("Select Color")},
            {QStringLiteral("PaletteCancelButtonText"), QStringLiteral("Cancel")},
            {QStringLiteral("PaletteOkButtonText"), QStringLiteral("Ok")},
            {QStringLiteral("Font"), CarattereArial()}};
}

// Starts from the hidden control's state and replaces only what differs, so a change there reaches
// this one too unless the key is overridden here. With minimum and maximum both 0 the view window
// has no width; DopoLettura takes such a window as unset and works one out if the file brings
// none.
QVariantMap DrawkelControllo::StatoControlloPiano()
{
    QVariantMap s = StatoControlloNascosto();
    s.insert(QStringLiteral("BorderStyle"), 0);
    s.insert(QStringLiteral("PlotMode"), 0);
    s.insert(QStringLiteral("PictureScaleMode"), 0);
    s.insert(QStringLiteral("MaxX"), 0.0);
    s.insert(QStringLiteral("MaxY"), 0.0);
    s.insert(QStringLiteral("ScaleX"), 0.0);
    s.insert(QStringLiteral("ScaleY"), 0.0);
    s.insert(QStringLiteral("PlotScale"), 0.0);
    s.insert(QStringLiteral("Font"), CarattereProgetto());
    return s;
}

// ---- Properties ---------------------------------------------------------------------------------------

bool DrawkelControllo::SetProperty(const QString& nomeDato, const QVariant& v)
{
    // A name ending in "!" restores the value as a stored state does: no
    // check, no notice.
    const bool grezzo = nomeDato.endsWith(QLatin1Char('!'));
    const QString nome = grezzo ? nomeDato.chopped(1) : nomeDato;
    const QString n = nome.toLower();
    // Properties whose setting has side effects come first, the rest fall through to the table at
    // the end. Keys whose table restorer calls back here with "!" must be caught by a branch
    // before that lookup.
    if (n == QLatin1String("plotpenwidth")) {
        if (grezzo)
            plotPenWidth_ = int16_t(v.toInt());
        else
            SetPlotPenWidth(v.toInt());
    } else if (n == QLatin1String("zoominoutpercent")) {
        if (grezzo)
            zoomInOutPercent_ = v.toDouble();
        else
            SetZoomInOutPercent(v.toDouble());
    } else if (n == QLatin1String("borderstyle")) {
        // Even a raw restore resizes the image and reports the new look, since the border changes
        // the surface; only the property notice is held back.
        borderStyle_ = v.toInt();
        ridimensionaImmagine();
        emit AspettoCambiato();
        if (!grezzo)
            cambiata("BorderStyle");
    } else if (n == QLatin1String("mousepointer")) {
        // The raw path keeps a 3 as it is, where SetMousePointer would turn it into 99.
        if (grezzo) {
            mousePointer_ = v.toInt();
            emit AspettoCambiato();
        } else {
            SetMousePointer(v.toInt());
        }
    } else if (n == QLatin1String("picture")) {
        // The raw path leaves PictureWidth and PictureHeight alone and does not regenerate: in a
        // stored state the two sizes have keys of their own, restored after the picture.
        if (grezzo)
            picture_ = qvariant_cast<QImage>(v);
        else
            SetPicture(qvariant_cast<QImage>(v));
    } else if (n == QLatin1String("mouseicon")) {
        MouseIcon = qvariant_cast<QImage>(v);
        emit AspettoCambiato();
    } else if (n == QLatin1String("scrollbars")) {
        scrollBars_ = v.toBool();
        if (!grezzo)
            cambiata("ScrollBars");
    } else if (n == QLatin1String("tooltiptext")) {
        // SetToolTipText refuses, so the caller gets false; only the raw form changes the text.
        if (!grezzo)
            return SetToolTipText(v.toString());
        toolTipText_ = v.toString();
    } else if (n == QLatin1String("currentcolor")) {
        if (grezzo)
            d_.RipristinaCurrentColor(int16_t(v.toInt()));
        else {
            SetCurrentColor(v.toInt());
        }
    } else if (n == QLatin1String("currenttextstyle")) {
        // With DXFReadInProgress on, the style name is taken as given, even if the drawing does
        // not have it yet. The file status is saved and written back to its cell, so restoring a
        // state does not mark the drawing as modified.
        if (grezzo) {
            const int16_t prima = int16_t(FileStatus());
            const bool leggendo = d_.DXFReadInProgress;
            d_.DXFReadInProgress = true;
            d_.SetCurrentTextStyle(v.toString());
            d_.DXFReadInProgress = leggendo;
            d_.StatusCell()->value = prima;
        } else {
            SetCurrentTextStyle(v.toString());
        }
    } else if (n == QLatin1String("drawmode")) {
        drawMode_ = int16_t(v.toInt());
        if (!grezzo)
            cambiata("DrawMode");
    } else if (n == QLatin1String("enabled")) {
        SetEnabled(v.toBool());
    } else if (n == QLatin1String("version")) {
        // Holds for the raw form too: a version other than the running program's returns false.
        return SetVersion(v.toString());
    } else if (n == QLatin1String("rotationangle") && !grezzo) {
        // From here some branches are for the checked form only, and the raw one drops to the
        // table. "RotationAngle" with 725 stores 5, while "RotationAngle!" stores 725.
        return SetRotationAngle(v.toDouble());
    } else if (n == QLatin1String("basex") && !grezzo) {
        SetBaseX(v.toDouble());
    } else if (n == QLatin1String("basey") && !grezzo) {
        SetBaseY(v.toDouble());
    } else if (n == QLatin1String("forecolor") && !grezzo) {
        SetForeColor(v.toInt());
    } else if (n == QLatin1String("filename") && !grezzo) {
        // Reads the file. "FileName!" reaches the table entry instead and changes only the name.
        return SetFileName(v.toString());
    } else if (n == QLatin1String("filestatus")) {
        // Needs its own branch because the table entry for FileStatus deliberately does nothing,
        // so falling through would lose the value.
        SetFileStatus(v.toInt());
    } else if (const Voce* voce = VoceDi(nome)) {
        // The notice carries the key as the table spells it, so listeners can compare names
        // exactly even if the caller used another case.
        voce->ripristina(*this, v);
        if (!grezzo)
            emit PropertyChanged(QString::fromLatin1(voce->chiave));
    } else {
        return false;
    }
    return true;
}

QVariant DrawkelControllo::Property(const QString& nome) const
{
    // Taken before the table, whose entry reads PuntatoreSuperficie() for the stored state rather
    // than MousePointer().
    if (nome.compare(QLatin1String("MousePointer"), Qt::CaseInsensitive) == 0)
        return MousePointer();
    // Enabled has no table entry: it can be read and set by name but is not part of the stored
    // state.
    if (nome.compare(QLatin1String("Enabled"), Qt::CaseInsensitive) == 0)
        return enabled_;
    const Voce* v = VoceDi(nome);
    return v ? v->leggi(*this) : QVariant();
}

void DrawkelControllo::SetBaseX(double v)
{
    // The base point is kept twice, in the view transform and in the drawing's INSBASE values, and
    // this setter moves both together. Restoring a stored BaseX touches the transform alone.
    d_.ViewTransform.BaseX = v;
    d_.INSBASEx = v;
    cambiata("BaseX");
}

void DrawkelControllo::SetBaseY(double v)
{
    d_.ViewTransform.BaseY = v;
    d_.INSBASEy = v;
    cambiata("BaseY");
}

bool DrawkelControllo::SetRotationAngle(double v)
{
    // NaN and infinities are refused and the current angle stays.
    if (!std::isfinite(v))
        return false;
    // Whole turns off, keeping 360 and -360 as they are.
    if (v > 360 || v < -360) {
        // fmod keeps the sign: 725 becomes 5 and -725 becomes -5. An exact multiple leaves 0 and
        // is turned into a full turn of the same sign, so 720 gives 360 and -720 gives -360.
        const double r = std::fmod(v, 360.0);
        v = r == 0 ? (v > 0 ? 360 : -360) : r;
    }
    d_.ViewTransform.RotationAngle = v;
    cambiata("RotationAngle");
    return true;
}

bool DrawkelControllo::SetFileName(const QString& nome)
{
    d_.FileName = nome;
    bool ok = true;
    if (!nome.isEmpty()) {
        // A counter and not a flag, so a reading started inside another does not end the outer
        // one's mark.
        ++MotoreDisegno().ReadingInProgress;
        const DxfEsito esito = ReadDXF(d_, nome, [this](int32_t& totale, int32_t& fatti) {
            emit ReadStatus(totale, fatti);
        });
        --MotoreDisegno().ReadingInProgress;
        ok = esito.ok;
        // Set again so that the name is the one asked for whatever the reading did to the drawing.
        // It stays even when the reading fails; then the view is not set up and false is returned,
        // but the change notice still goes out.
        d_.FileName = nome;
        if (ok)
            DopoLettura();
    } else {
        // An empty name means a new, empty drawing and counts as success.
        Clear();
        d_.NewDrawing();
    }
    cambiata("FileName");
    return ok;
}

bool DrawkelControllo::WriteDXF(const QString& DXFFileName, bool OnlyEntities, int16_t Precision, int16_t DXFVersion)
{
    // The namespace is needed: the member function of the same name hides the free one.
    return caldavia::WriteDXF(d_, DXFFileName, OnlyEntities, Precision, DXFVersion,
                              [this](int32_t& totale, int32_t& fatti) { emit WriteStatus(totale, fatti); })
        .ok;
}

void DrawkelControllo::DopoLettura(bool estensione)
{
    // A drawing that stores no view of its own (the header's unset extents,
    // +-1e20) is shown whole: a view window that wide draws nothing.
    const auto sensata = [](double a, double b) { return std::isfinite(a) && std::isfinite(b) && a < b
                                                         && std::fabs(a) < 1e19 && std::fabs(b) < 1e19; };
    // Besides the 1e20 extents this catches an empty window such as 0 to 0, since the minimum must
    // be below the maximum. One bad axis is enough to replace both.
    if (!sensata(d_.MinX, d_.MaxX) || !sensata(d_.MinY, d_.MaxY)) {
        DrawkelTransform t = vista();
        const DrawkelBox b = d_.ComputeDrawingExtents(t, DrawkelSpazio::Modello);
        // The extents can be unusable as well: a single horizontal line has equal MinY and MaxY.
        // The drawing's limits are then taken as they are.
        if (sensata(b.MinX, b.MaxX) && sensata(b.MinY, b.MaxY)) {
            d_.MinX = b.MinX, d_.MaxX = b.MaxX, d_.MinY = b.MinY, d_.MaxY = b.MaxY;
        } else {
            d_.MinX = d_.LIMMINx, d_.MaxX = d_.LIMMAXx, d_.MinY = d_.LIMMINy, d_.MaxY = d_.LIMMAXy;
        }
    }
    // The zoom history restarts with the window just settled as its first place, so this has to
    // come after the corrections above. Places are counted from 1.
    zoomLevel_ = 1;
    zoomHistory_[1] = {d_.MinX, d_.MaxX, d_.MinY, d_.MaxY};
    if (estensione) {
        // As ZoomExtents does, the repaint left to the regeneration.
        DrawkelTransform t = vista();
        const DrawkelBox b = d_.ComputeDrawingExtents(t, DrawkelSpazio::Modello);
        SetMinX(b.MinX);
        SetMinY(b.MinY);
        SetMaxX(b.MaxX);
        SetMaxY(b.MaxY);
        registraZoom(true);
    }
    stato_.ImageDrawn = false;
    Regen();
}

void DrawkelControllo::SetForeColor(int32_t c)
{
    d_.ForeColor = c;
    // This call takes no control, so the conversions' foreground colour changes beyond this one.
    ImpostaColorePrimoPiano(c);
    cambiata("ForeColor");
}

QFont DrawkelControllo::Font() const
{
    // An empty name or a size of 0 in the drawing falls back to Arial 8.25, so the caller gets a
    // usable font.
    QFont f(d_.FontName.isEmpty() ? QStringLiteral("Arial") : d_.FontName);
    f.setPointSizeF(d_.FontSize > 0 ? double(d_.FontSize) : 8.25);
    return f;
}

void DrawkelControllo::SetFont(const QFont& f)
{
    // Only family and size are kept; bold, italic and the like are lost. Qt gives -1 as the point
    // size of a font set in pixels, which becomes 8.25 here.
    d_.FontName = f.family();
    d_.FontSize = float(f.pointSizeF() > 0 ? f.pointSizeF() : 8.25);
    cambiata("Font");
}

void DrawkelControllo::SetBorderStyle(int32_t v) { SetProperty(QStringLiteral("BorderStyle"), v); }

void DrawkelControllo::SetMousePointer(int32_t v)
{
    // Shape 3 is stored as 99, so it is 99 that a later reading of the member finds.
    mousePointer_ = v == 3 ? 99 : v;
    emit AspettoCambiato();
    cambiata("MousePointer");
}

void DrawkelControllo::SetPicture(const QImage& picture)
{
    picture_ = picture;
    cambiata("Picture");
    // A scale of 0 would divide by zero, so the sizes then keep their previous values, as they do
    // for a null picture.
    if (!picture_.isNull() && PictureScaleX != 0 && PictureScaleY != 0) {
        const QSizeF hm = naturaleHimetric(picture_);
        // The natural size is converted to the unit of PictureScaleMode and then divided by the
        // scale: a width of 200 units with PictureScaleX 2 gives a PictureWidth of 100.
        PictureWidth = daHimetric(hm.width(), true, PictureScaleMode) / PictureScaleX;
        PictureHeight = daHimetric(hm.height(), false, PictureScaleMode) / PictureScaleY;
    }
    // No redraw while a drawing is being read: DopoLettura regenerates once a reading made through
    // SetFileName has succeeded.
    if (!d_.DXFReadInProgress)
        Regen();
}

QString DrawkelControllo::Version() const { return MotoreDisegno().Version; }

bool DrawkelControllo::SetVersion(const QString& v)
{
    // The property is in effect read-only: the one value accepted is the running program's, which
    // the constructor and ReadProperties pass.
    if (v != TestoVersioneProgramma())
        return false;
    MotoreDisegno().Version = v;
    cambiata("Version");
    return true;
}

bool DrawkelControllo::SetToolTipText(const QString&)
{
    // The host always runs: the tip is set at design time only.
    return false;
}

// In this and the next function the namespace selects the free function; without it the member
// would call itself.
int32_t DrawkelControllo::GetRGBColor(int32_t ACIColor) const { return caldavia::GetRGBColor(ACIColor); }
int16_t DrawkelControllo::GetACIColor(int32_t RGBColor) const { return caldavia::GetACIColor(RGBColor); }

// ---- Surface events -------------------------------------------------------------------------------------

namespace {
// These are indices into inEvento_, which needs a place for each, up to 7 for EvKeyUp.
enum Evento { EvMouseDown, EvMouseMove, EvMouseUp, EvClick, EvDblClick, EvKeyDown, EvKeyPress, EvKeyUp };
}

// Keeps an event from nesting in itself: if a handler causes the same event again, the inner one
// is dropped, not queued. Each event has its own flag, so a Click can still be raised inside a
// MouseDown. The return leaves the whole calling function, not just the macro.
#define DRAWKEL_EVENTO(indice, corpo)                                                                          \
    if (inEvento_[indice])                                                                                   \
        return;                                                                                              \
    inEvento_[indice] = true;                                                                                \
    corpo;                                                                                                   \
    inEvento_[indice] = false;

void DrawkelControllo::SollevaMouseDown(int16_t button, int16_t shift, double x, double y)
{
    // The outer test looks doubled but is needed: the macro alone would return on a nested event
    // and skip the pointer position below.
    if (!inEvento_[EvMouseDown]) {
        DRAWKEL_EVENTO(EvMouseDown, emit MouseDown(button, shift, x, y));
    }
    // Stored after the signal, so a directly connected handler still finds the previous position
    // here and can compare it with the new one it receives.
    LastPointerX = x, LastPointerY = y;
}

void DrawkelControllo::SollevaMouseMove(int16_t button, int16_t shift, double x, double y)
{
    // Tested outside the macro for the same reason as in SollevaMouseDown: a move dropped as
    // nested still updates the pointer position.
    if (!inEvento_[EvMouseMove]) {
        DRAWKEL_EVENTO(EvMouseMove, emit MouseMove(button, shift, x, y));
    }
    LastPointerX = x, LastPointerY = y;
}

void DrawkelControllo::SollevaMouseUp(int16_t button, int16_t shift, double x, double y)
{
    // Unlike the other two mouse events, a release does not touch LastPointerX and LastPointerY.
    DRAWKEL_EVENTO(EvMouseUp, emit MouseUp(button, shift, x, y));
}

void DrawkelControllo::SollevaClick() { DRAWKEL_EVENTO(EvClick, emit Click()); }
void DrawkelControllo::SollevaDblClick() { DRAWKEL_EVENTO(EvDblClick, emit DblClick()); }

void DrawkelControllo::SollevaKeyDown(int16_t keyCode, int16_t shift)
{
    DRAWKEL_EVENTO(EvKeyDown, emit KeyDown(keyCode, shift));
}

void DrawkelControllo::SollevaKeyPress(int16_t keyAscii) { DRAWKEL_EVENTO(EvKeyPress, emit KeyPress(keyAscii)); }

void DrawkelControllo::SollevaKeyUp(int16_t keyCode, int16_t shift)
{
    DRAWKEL_EVENTO(EvKeyUp, emit KeyUp(keyCode, shift));
}

#undef DRAWKEL_EVENTO

} // namespace caldavia
