// The DXF reader: the file loop, the end of a read, and the readers of
// another file's blocks and entities.
#include "drawing/dxf/DxfLettura.h"

#include "drawing/dxf/DxfLetturaLettore.h"
#include "platform/Date.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <new>

namespace caldavia {

namespace {

const QString kInputPastEnd = QStringLiteral("Input past end of file");

// A file that ends inside a section (named, or empty: right after its start).
DxfEsito FineInattesa(const std::string& sezione)
{
    DxfEsito esito{false, 62, kInputPastEnd};
    esito.Sezione = QString::fromLatin1(sezione.data(), qsizetype(sezione.size()));
    if (!esito.Sezione.isEmpty())
        esito.ErrorString += QStringLiteral(" (section ") + esito.Sezione + QLatin1Char(')');
    return esito;
}

double adesso()
{
    const QDateTime now = QDateTime::currentDateTime();
    return SerialeDaData(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

void segnala(const DxfReadStatus& readStatus, int64_t total, int64_t processed)
{
    if (!readStatus)
        return;
    int32_t t = int32_t(std::min<int64_t>(total, INT32_MAX));
    int32_t p = int32_t(std::min<int64_t>(processed, INT32_MAX));
    readStatus(t, p);
}

// What a read keeps of the drawing it replaces: the header variables, the
// version, the table handles, the window and view, the current values and
// the current-record references.
void copiaStato(Drawkel& to, const Drawkel& from)
{
#define DXF_COPIA(type, name) to.name = from.name;
    DRAWKEL_HEADER_MEMBERS(DXF_COPIA)
#undef DXF_COPIA
    to.DrawingVersion = from.DrawingVersion;
    to.IntestazioneNonTenuta = from.IntestazioneNonTenuta;
    to.VersioneIntestazioneLetta = from.VersioneIntestazioneLetta;
    to.BlockRecordTableHandle = from.BlockRecordTableHandle;
    to.ViewTableHandle = from.ViewTableHandle;
    to.AppIDTableHandle = from.AppIDTableHandle;
    to.UCSTableHandle = from.UCSTableHandle;
    to.DimStyleTableHandle = from.DimStyleTableHandle;
    to.HandleScrittura = from.HandleScrittura;
    to.VociRadice = from.VociRadice;
    to.MinX = from.MinX;
    to.MinY = from.MinY;
    to.MaxX = from.MaxX;
    to.MaxY = from.MaxY;
    to.ViewTransform = from.ViewTransform;
    to.ExtentsBox = from.ExtentsBox;
    to.Class = from.Class;
    to.LineType = from.LineType;
    to.Style = from.Style;
    to.Layer = from.Layer;
    to.Block = from.Block;
    to.ViewPort = from.ViewPort;
    to.View = from.View;
    to.UCS = from.UCS;
    to.DIMSTYLEc = from.DIMSTYLEc;
    to.Entity = from.Entity;
    to.Obj = from.Obj;
    to.AppID = from.AppID;
    to.BlockRecord = from.BlockRecord;
    const bool reading = to.DXFReadInProgress;
    to.DXFReadInProgress = true; // the style is stored, not looked up
    to.SetCurrentColor(from.CurrentColor());
    to.SetCurrentTextStyle(from.CurrentTextStyle());
    to.DXFReadInProgress = reading;
}

// The collections of `from` become those of `to`, their records marking `to`.
// After a read the next handle a new record takes is past every handle
// the drawing holds (a file read into the drawing adds its own).
void oltreIlPiuAlto(Drawkel& d)
{
    const uint64_t piuAlto = d.LargestHandle();
    d.NextHandle = std::max(d.NextHandle, piuAlto == UINT64_MAX ? piuAlto : piuAlto + 1);
}

// Each layout names its block by the handle of the block's record: the
// handle becomes the block's name, which outlives the handles a write
// renumbers; a layout whose record is not there names none.
void nominaBlocchiDeiLayout(Drawkel& d)
{
    QHash<QString, QString> nomi;
    for (const auto& r : d.BlockRecords)
        if (!r->Handle().isEmpty())
            nomi.insert(r->Handle().toUpper(), r->BlockName());
    for (const auto& o : d.Objects)
        if (o->IsLayout())
            o->BloccoLayout = nomi.value(o->BloccoLayout.toUpper());
}

void spostaCollezioni(Drawkel& to, Drawkel& from)
{
    auto sposta = [&](auto& a, auto& b) {
        a = std::move(b);
        a.AttachStatus(to.StatusCell());
    };
    sposta(to.Classes, from.Classes);
    sposta(to.Blocks, from.Blocks);
    sposta(to.Layers, from.Layers);
    sposta(to.ViewPorts, from.ViewPorts);
    sposta(to.Entities, from.Entities);
    sposta(to.LineTypes, from.LineTypes);
    sposta(to.Styles, from.Styles);
    sposta(to.Views, from.Views);
    sposta(to.UCSs, from.UCSs);
    sposta(to.DimStyles, from.DimStyles);
    sposta(to.Objects, from.Objects);
    sposta(to.AppIDs, from.AppIDs);
    sposta(to.BlockRecords, from.BlockRecords);
}

// Reads the data into a new model and, when the read gets to its end, makes
// it the drawing's.
DxfEsito leggiDisegno(Drawkel& drawing, DxfRighe& righe, std::optional<DxfCodifica> forzata,
                      const DxfReadStatus& readStatus, bool conEntita = false)
{
    Drawkel nuovo;
    nuovo.DXFReadInProgress = true;
    copiaStato(nuovo, drawing);
    // The unit the drawing's lengths are in is the file's own word: a file
    // that declares none (0) does not take the previous drawing's.
    nuovo.INSUNITS = 0;
    // The records a write made of its own are the previous drawing's.
    nuovo.HandleScrittura = {};
    nuovo.VociRadice.clear();
    // A variable the file leaves out holds its reference value, not the
    // previous drawing's.
    nuovo.SetHeaderReferenceDefaults();
    // The model's own events reach the drawing's host.
    nuovo.Error = [&drawing](int16_t& code, QString& text) { drawing.RaiseError(code, text); };
    const bool readingBefore = drawing.DXFReadInProgress;
    drawing.DXFReadInProgress = true;

    DxfEsito esito;
    bool needsDefaults = true;
    DxfLettore L(nuovo, drawing, righe, forzata);
    L.ReadStatus = readStatus;
    L.vista = drawing.HeaderViewSettings;
    try {
        segnala(readStatus, righe.Totale(), 0);
        nuovo.FILLMODE = 1;
        nuovo.DateCreated = adesso();
        nuovo.DateLastEdited = nuovo.DateCreated;
        nuovo.TotalEditTime = 0;
        nuovo.TotalEditTimeDays = 0;
        nuovo.UserTimer = 0;
        nuovo.UserTimerDays = 0;

        // Each section but ENTITIES leaves the defaults settled; a drawing
        // that ends inside a section is refused.
        std::string troncata;
        const bool completo = L.Sezioni(troncata, [&](const std::string& nome) {
            bool chiusa = true;
            if (nome == "HEADER") {
                chiusa = L.LeggiHeader();
            } else if (nome == "CLASSES") {
                chiusa = L.LeggiClassi();
            } else if (nome == "TABLES") {
                chiusa = L.LeggiTabelle();
            } else if (nome == "BLOCKS") {
                if (nuovo.LineTypes.IsEmpty())
                    nuovo.CreateDefaultLineType();
                if (nuovo.Styles.IsEmpty())
                    nuovo.CreateDefaultTextStyle();
                chiusa = L.LeggiBlocchi(QString());
            } else if (nome == "ENTITIES") {
                if (needsDefaults) {
                    nuovo.SetDefaultHeader();
                    nuovo.SetHeaderReferenceDefaults();
                }
                if (nuovo.LineTypes.IsEmpty())
                    nuovo.CreateDefaultLineType();
                if (nuovo.Styles.IsEmpty())
                    nuovo.CreateDefaultTextStyle();
                if (nuovo.Layers.IsEmpty())
                    needsDefaults = true;
                chiusa = L.LeggiEntita();
                if (chiusa)
                    segnala(readStatus, righe.Totale(), righe.Posizione() / 128 * 128);
                return chiusa;
            } else if (nome == "OBJECTS") {
                chiusa = L.LeggiOggetti();
            } else {
                return L.SaltaSezione();
            }
            if (chiusa) {
                segnala(readStatus, righe.Totale(), righe.Posizione() / 128 * 128);
                needsDefaults = false;
            }
            return chiusa;
        });
        segnala(readStatus, righe.Totale(), righe.Totale());
        if (!completo) {
            drawing.DXFReadInProgress = readingBefore;
            return FineInattesa(troncata);
        }

        // The window: the entities' box when the header gave none.
        if (nuovo.MaxX - nuovo.MinX == 0 || nuovo.MaxY - nuovo.MinY == 0) {
            const DrawkelBox box = nuovo.ComputeDrawingExtents(nuovo.ViewTransform, DrawkelSpazio::Modello);
            nuovo.MaxX = box.MaxX;
            nuovo.MinX = box.MinX;
            nuovo.MaxY = box.MaxY;
            nuovo.MinY = box.MinY;
        }
        if (nuovo.DrawingVersion == 0 && (nuovo.MaxX - nuovo.MinX == 0 || nuovo.MaxY - nuovo.MinY == 0))
            needsDefaults = true;

        if ((needsDefaults || conEntita) && nuovo.Entities.IsEmpty()) {
            drawing.DXFReadInProgress = readingBefore;
            drawing.RaiseError(999, QStringLiteral("Not a valid DXF file"));
            return {false, 999, QStringLiteral("Not a valid DXF file")};
        }
        if (needsDefaults && !nuovo.LayerExists(QStringLiteral("0"))) {
            nuovo.SetDefaultHeader();
            nuovo.SetHeaderReferenceDefaults();
            nuovo.DrawingVersion = 0;
            nuovo.CreateDefaultTables();
            nuovo.DrawingVersion = 14;
            nuovo.AddLayer(QStringLiteral("0"), 7);
            nuovo.CurrentLayer = QStringLiteral("0");
        }
        if (needsDefaults)
            nuovo.DrawingVersion = 0;
    } catch (const DrawkelCollectionError& e) {
        drawing.DXFReadInProgress = readingBefore;
        return {false, 5, QString::fromStdString(e.what())};
    } catch (const std::bad_alloc&) {
        drawing.DXFReadInProgress = readingBefore;
        return {false, 7, QStringLiteral("Out of memory")};
    }

    // The read got to its end: the new model becomes the drawing's.
    drawing.DXFReadInProgress = true;
    copiaStato(drawing, nuovo);
    spostaCollezioni(drawing, nuovo);
    drawing.AdottaMisure(nuovo);
    nominaBlocchiDeiLayout(drawing);
    drawing.NextHandle = 0;
    oltreIlPiuAlto(drawing);
    drawing.HeaderViewSettings = L.vista;
    drawing.DXFReadInProgress = readingBefore;
    drawing.RaiseError(0, QStringLiteral("Ok"));
    drawing.SetFileStatus(1);
    return esito;
}

bool apri(QFile& file, Drawkel& drawing, DxfEsito& esito)
{
    if (file.fileName().isEmpty()) {
        drawing.RaiseError(1, QStringLiteral("Specify file name"));
        esito = {false, 1, QStringLiteral("Specify file name")};
        return false;
    }
    if (file.open(QIODevice::ReadOnly))
        return true;
    if (!QFileInfo::exists(file.fileName()))
        esito = {false, 53, QStringLiteral("File not found")};
    else
        esito = {false, 75, QStringLiteral("Path/File access error")};
    return false;
}

// The scan of another file: its $ACADVER, and its BLOCKS and ENTITIES
// sections read into the drawing as they come.
enum class Parti { Blocchi, BlocchiEdEntita, EntitaInBlocco };

// How many records a drawing (and the block being filled) held before
// another file was read into it; what came after is taken out again.
class Aggiunte {
public:
    Aggiunte(const Drawkel& d, const DrawkelBlock* blocco)
        : entita_(d.Entities.Count()), blocchi_(d.Blocks.Count()), record_(d.BlockRecords.Count()),
          layer_(d.Layers.Count()), lineType_(d.LineTypes.Count()), nelBlocco_(blocco ? blocco->Entities.Count() : 0)
    {
    }
    void Ritira(Drawkel& d, DrawkelBlock* blocco) const
    {
        ritira(d.Entities, entita_);
        ritira(d.Blocks, blocchi_);
        ritira(d.BlockRecords, record_);
        ritira(d.Layers, layer_);
        ritira(d.LineTypes, lineType_);
        if (blocco)
            ritira(blocco->Entities, nelBlocco_);
    }

private:
    template <class T>
    static void ritira(DrawkelCollection<T>& c, int32_t n)
    {
        std::vector<int32_t> dopo;
        for (int32_t i = n + 1; i <= c.Count(); ++i)
            dopo.push_back(i);
        c.RemovePositions(dopo);
    }
    int32_t entita_, blocchi_, record_, layer_, lineType_, nelBlocco_;
};

DxfEsito leggiAltroFile(Drawkel& drawing, const QString& fileName, Parti parti, const QString& filtro,
                        DrawkelBlock* blocco)
{
    QFile file(fileName);
    DxfEsito esito;
    if (!apri(file, drawing, esito))
        return esito;
    const int16_t versione = drawing.DrawingVersion;
    if (parti != Parti::EntitaInBlocco)
        drawing.DrawingVersion = 10;
    DxfRighe righe(file);
    DxfLettore L(drawing, drawing, righe, std::nullopt);
    const Aggiunte prima(drawing, blocco);
    try {
        std::string troncata;
        const bool completo = L.Sezioni(troncata, [&](const std::string& nome) {
            if (nome == "HEADER" && parti != Parti::EntitaInBlocco)
                return L.LeggiVersione();
            if (nome == "BLOCKS" && parti != Parti::EntitaInBlocco)
                return L.LeggiBlocchi(filtro);
            if (nome == "ENTITIES" && parti == Parti::BlocchiEdEntita)
                return L.LeggiEntita();
            if (nome == "ENTITIES" && parti == Parti::EntitaInBlocco && blocco)
                return L.LeggiEntitaInBlocco(*blocco);
            return L.SaltaSezione();
        });
        if (!completo) {
            // Nothing of a file cut short joins the drawing.
            prima.Ritira(drawing, blocco);
            esito = FineInattesa(troncata);
        }
    } catch (const DrawkelCollectionError& e) {
        esito = {false, 5, QString::fromStdString(e.what())};
    } catch (const std::bad_alloc&) {
        esito = {false, 7, QStringLiteral("Out of memory")};
    }
    drawing.DrawingVersion = versione;
    oltreIlPiuAlto(drawing);
    drawing.SetFileStatus(2);
    return esito;
}

} // namespace

DxfEsito ReadDXF(Drawkel& drawing, const QString& DXFFileName, const DxfReadStatus& readStatus, bool WithEntities)
{
    const QString previous = drawing.FileName;
    if (!DXFFileName.isEmpty())
        drawing.FileName = DXFFileName;
    if (drawing.FileName.isEmpty()) {
        drawing.RaiseError(1, QStringLiteral("Specify file name"));
        return {false, 1, QStringLiteral("Specify file name")};
    }
    QFile file(drawing.FileName);
    DxfEsito esito;
    if (!apri(file, drawing, esito)) {
        drawing.FileName = previous;
        return esito;
    }
    DxfRighe righe(file);
    esito = leggiDisegno(drawing, righe, std::nullopt, readStatus, WithEntities);
    if (!esito.ok)
        drawing.FileName = previous;
    return esito;
}

DxfEsito ReadDXFBytes(Drawkel& drawing, const QByteArray& bytes, const DxfReadStatus& readStatus)
{
    DxfRighe righe(bytes);
    return leggiDisegno(drawing, righe, std::nullopt, readStatus);
}

DxfEsito ReadDXFText(Drawkel& drawing, const QString& text, const DxfReadStatus& readStatus)
{
    DxfRighe righe(text.toUtf8());
    return leggiDisegno(drawing, righe, DxfCodifica::Utf8, readStatus);
}

DxfEsito ReadDXFUtf8(Drawkel& drawing, QByteArrayView text, bool giveBack, const DxfReadStatus& readStatus)
{
    DxfRighe righe(text.constData(), text.size(), giveBack);
    return leggiDisegno(drawing, righe, DxfCodifica::Utf8, readStatus);
}

DxfEsito ReadDXFTestoXml(Drawkel& drawing, QIODevice& device, qint64 length, const DxfReadStatus& readStatus)
{
    DxfRighe righe(device, length, DxfRighe::TestoXml{});
    return leggiDisegno(drawing, righe, DxfCodifica::Utf8, readStatus);
}

DxfEsito ReadDXFBlocks(Drawkel& drawing, const QString& DXFFileName, const QString& BlockName)
{
    return leggiAltroFile(drawing, DXFFileName, Parti::Blocchi, BlockName, nullptr);
}

DxfEsito LoadBlock(Drawkel& drawing, const QString& DXFFileName, const QString& BlockName)
{
    if (DXFFileName.isEmpty()) {
        drawing.RaiseError(1, QStringLiteral("Specify file name"));
        return {false, 1, QStringLiteral("Specify file name")};
    }
    QString nome = BlockName;
    if (nome.isEmpty()) {
        const qsizetype slash = std::max(DXFFileName.lastIndexOf(QLatin1Char('\\')),
                                         DXFFileName.lastIndexOf(QLatin1Char('/')));
        nome = DXFFileName.mid(slash + 1);
        if (nome.size() > 4)
            nome.chop(4);
    }
    nome = nome.toUpper();
    if (drawing.BlockExists(nome)) {
        drawing.RaiseError(701, QStringLiteral("Block already exists"));
        return {};
    }
    DxfEsito esito = ReadDXFBlocks(drawing, DXFFileName);
    if (!esito.ok)
        return esito;
    const Aggiunte prima(drawing, nullptr);
    try {
        drawing.AddBlock(nome);
    } catch (const DrawkelCollectionError& e) {
        return {false, 5, QString::fromStdString(e.what())};
    }
    if (!drawing.Block || drawing.Block->BlockName() != nome)
        return {};
    esito = leggiAltroFile(drawing, DXFFileName, Parti::EntitaInBlocco, QString(), drawing.Block.get());
    if (!esito.ok)
        prima.Ritira(drawing, nullptr); // and the block made for the file
    return esito;
}

DxfEsito ReadDXFEntities(Drawkel& drawing, const QString& DXFFileName, double RotationAngle, double ScaleX,
                         double ScaleY, double TranslationX, double TranslationY)
{
    const int32_t prima = drawing.Entities.Count();
    DxfEsito esito = leggiAltroFile(drawing, DXFFileName, Parti::BlocchiEdEntita, QString(), nullptr);
    for (int32_t i = prima + 1; i <= drawing.Entities.Count(); ++i)
        drawing.TransformEntity(*drawing.Entities.Item(i), 0, 0, RotationAngle, ScaleX, ScaleY, TranslationX,
                                TranslationY);
    return esito;
}

QString MessaggioLetturaDxf(const DxfEsito& esito, const QString& fileName)
{
    if (esito.ErrorCode == 999)
        return QStringLiteral("File DXF non valido.");
    const QString soggetto = fileName.isEmpty() ? QStringLiteral("Il disegno del progetto")
                                                : QStringLiteral("Il file DXF '") + fileName + QLatin1Char('\'');
    QString testo = QStringLiteral("Attenzione! ") + soggetto;
    if (esito.ErrorCode == 62) {
        testo += QStringLiteral(" è incompleto: finisce ");
        testo += esito.Sezione.isEmpty() ? QStringLiteral("all'inizio di una sezione")
                                         : QStringLiteral("all'interno della sezione ") + esito.Sezione;
        testo += QLatin1Char('.');
    } else {
        testo += QStringLiteral(" non si può leggere: ") + esito.ErrorString + QLatin1Char('.');
    }
    return testo;
}

bool LineaNord(const Drawkel& drawing, double& x1, double& y1, double& x2, double& y2)
{
    for (const auto& e : drawing.Entities)
        if (e->EntityType() == QLatin1String("LINE") && e->LayerName() == QLatin1String("NORD")) {
            x1 = e->X0();
            y1 = e->Y0();
            x2 = e->X1();
            y2 = e->Y1();
            return true;
        }
    x1 = y1 = x2 = y2 = 0;
    return false;
}

QString DxfPercorsoImmagine(const QString& dxfFileName, const QString& imageFileName)
{
    QString nome = imageFileName.trimmed();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (nome.isEmpty())
        return {};
    const QDir cartella = QFileInfo(dxfFileName).absoluteDir();
    QStringList candidati;
    if (QFileInfo(nome).isAbsolute())
        candidati << nome;
    else
        candidati << cartella.filePath(nome);
    // A path of another machine ("C:/Progetti/pianta.png"): the file of that
    // name beside the drawing.
    candidati << cartella.filePath(QFileInfo(nome).fileName());
    for (const QString& percorso : candidati) {
        const QFileInfo info(percorso);
        if (!info.isFile() || !info.isReadable())
            continue;
        QImageReader reader(percorso);
        if (reader.canRead())
            return info.absoluteFilePath();
    }
    return {};
}

} // namespace caldavia
