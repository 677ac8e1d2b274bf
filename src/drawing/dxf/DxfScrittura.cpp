// The DXF writer: WriteDXF, WriteDXFBlock, the preparation of the model for
// the version written and the handles of one file.
#include "drawing/dxf/DxfScrittura.h"

#include "drawing/dxf/DxfScritturaInterno.h"

#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <new>
#include <set>
#include <stdexcept>

namespace caldavia {

using namespace dxfscrittura;

namespace dxfscrittura {

const QString& Contesto::HandlePer(const QString& handle)
{
    if (!controllaHandle || usati.Inserisci(ValoreHandle(handle)))
        return handle;
    handleNuovo = d.NewHandle();
    usati.Inserisci(ValoreHandle(handleNuovo));
    return handleNuovo;
}

void Contesto::Segnala(int32_t totale, int32_t fatti)
{
    if (!writeStatus || !*writeStatus || raisingWriteStatus)
        return;
    raisingWriteStatus = true;
    (*writeStatus)(totale, fatti);
    raisingWriteStatus = false;
}

} // namespace dxfscrittura

namespace {

// Drawings being written now: a write started from inside an event of
// another write of the same drawing fails.
thread_local std::vector<const Drawkel*> scrittureInCorso;

class InCorso {
public:
    explicit InCorso(const Drawkel& d) : d_(&d) { scrittureInCorso.push_back(d_); }
    ~InCorso() { std::erase(scrittureInCorso, d_); }
    static bool Attiva(const Drawkel& d)
    {
        return std::find(scrittureInCorso.begin(), scrittureInCorso.end(), &d) != scrittureInCorso.end();
    }

private:
    const Drawkel* d_;
};

// The comment that heads the file (the control's DrawingComment), when the
// drawing model holds one.
template <class D>
QString Commento(const D& d)
{
    if constexpr (requires { d.DrawingComment; })
        return d.DrawingComment;
    else
        return QString();
}

DxfEsito Fallimento(Drawkel& d, int16_t codice, const QString& testo)
{
    d.RaiseError(codice, testo);
    return {false, codice, testo};
}

DxfEsito ErroreApertura(Drawkel& d, const QString& percorso)
{
    if (!QFileInfo(percorso).absoluteDir().exists())
        return Fallimento(d, 76, QStringLiteral("Path not found"));
    return Fallimento(d, 75, QStringLiteral("Path/File access error"));
}

// ---- Preparing the model ---------------------------------------------------------------

void PreparaModello(Drawkel& d, bool onlyEntities, int16_t V)
{
    if (d.UCSXDIRx == 0 && d.UCSXDIRy == 0 && d.UCSXDIRz == 0)
        d.UCSXDIRx = 1;
    if (d.UCSYDIRx == 0 && d.UCSYDIRy == 0 && d.UCSYDIRz == 0)
        d.UCSYDIRy = 1;
    if (d.ACADVersion.trimmed().isEmpty())
        d.SetDefaultHeader();
    if (!d.LayerExists(QStringLiteral("0")))
        d.AddLayer(QStringLiteral("0"), 7, QString());
    // The "*ACTIVE" viewport holds the view window.
    std::shared_ptr<DrawkelViewport> attiva;
    for (const auto& v : d.ViewPorts)
        if (v->ViewPortName() == QLatin1String("*ACTIVE")) {
            attiva = v;
            break;
        }
    // A window never set (the empty extents a file gives an empty model,
    // 1e20 to -1e20) says nothing of the view: the viewport keeps its own.
    const bool finestra = std::isfinite(d.MinX) && std::isfinite(d.MinY) && std::isfinite(d.MaxX) &&
                          std::isfinite(d.MaxY) && d.MaxX > d.MinX && d.MaxY > d.MinY && d.MaxX - d.MinX < 1e19 &&
                          d.MaxY - d.MinY < 1e19;
    if (attiva) {
        if (finestra) {
            attiva->SetXc(float((d.MaxX + d.MinX) / 2));
            attiva->SetYc(float((d.MinY + d.MaxY) / 2));
            attiva->SetViewWidth(float(d.MaxX - d.MinX));
            attiva->SetViewHeight(float(d.MaxY - d.MinY));
        }
    } else if (onlyEntities || !finestra) {
        d.AddViewPort(QStringLiteral("*ACTIVE"), d.LIMMINx, d.LIMMINy, d.LIMMAXx, d.LIMMAXy);
    } else {
        d.AddViewPort(QStringLiteral("*ACTIVE"), d.MinX, d.MinY, d.MaxX, d.MaxY);
    }
    if (onlyEntities)
        return;
    d.LASTSAVEDBY = d.WriterName;
    d.EXTMINx = d.MinX;
    d.EXTMINy = d.MinY;
    d.EXTMAXx = d.MaxX;
    d.EXTMAXy = d.MaxY;
    d.EXTMINz = 0;
    d.EXTMAXz = 0;
    if (V > 12) {
        // What the later versions need: the line types BYBLOCK and BYLAYER,
        // the space blocks and a block record for every block.
        d.CreateDefaultTables();
        QSet<QString> conRecord;
        for (const auto& r : d.BlockRecords)
            conRecord.insert(NomeBloccoPerVersione(r->BlockName(), V));
        for (const auto& b : d.Blocks) {
            const QString nome = NomeBloccoPerVersione(b->BlockName(), V);
            if (conRecord.contains(nome))
                continue;
            auto record = d.NewRecord<DrawkelBlockRecord>();
            record->SetBlockName(b->BlockName());
            if (d.BlockRecords.ContainsKey(b->BlockName()))
                d.BlockRecords.Add(record);
            else
                d.BlockRecords.Add(record, b->BlockName());
            conRecord.insert(nome);
        }
    }
}

// ---- Handles ------------------------------------------------------------------------------

// Settles every handle a whole-file write uses, before anything is written:
// a record keeps its own when it is valid and not taken by a record before
// it, otherwise it receives (and keeps) a new one. The tables' own records
// and the dictionaries take theirs from the counter.
class Assegnatore {
public:
    explicit Assegnatore(Contesto& c) : c_(c) {}

    void Tutto(bool onlyEntities)
    {
        Drawkel& d = c_.d;
        const int16_t V = c_.V;
        if (V >= 13) {
            for (const auto& o : d.Objects)
                if (o->ObjectType() == QLatin1String("IMAGEDEF")) {
                    oggetto(*o);
                    c_.definizioniImmagine.Inserisci(ValoreHandle(o->Handle()));
                }
            HandleFissi& f = c_.fissi;
            Drawkel::HandleDellaScrittura& w = d.HandleScrittura;
            // The groups and the multiline styles read are kept objects.
            const auto tenuti = OggettiTenuti(d, V, c_.ogniLetta);
            f.radice = tieni(w.radice);
            if (!ChiaveTenuta(tenuti, QLatin1String("ACAD_GROUP")))
                f.gruppi = tieni(w.gruppi);
            if (!ChiaveTenuta(tenuti, QLatin1String("ACAD_MLINESTYLE"))) {
                f.stiliMultilinea = tieni(w.stiliMultilinea);
                f.multilineaStandard = tieni(w.multilineaStandard);
            }
            if (V > 14) {
                f.stiliStampa = tieni(w.stiliStampa);
                f.stileStampaNormale = tieni(w.stileStampaNormale);
            }
            if (!c_.layout.empty())
                f.layout = tieni(w.layout);
        }
        if (V >= 13 && !onlyEntities) {
            HandleFissi& f = c_.fissi;
            Drawkel::HandleDellaScrittura& w = d.HandleScrittura;
            f.vport = tieni(w.vport);
            f.ltype = tieni(w.ltype);
            f.layer = tieni(w.layer);
            f.style = tieni(w.style);
            f.view = tieni(d.ViewTableHandle);
            f.ucs = tieni(d.UCSTableHandle);
            f.appid = tieni(d.AppIDTableHandle);
            f.dimstyle = tieni(d.DimStyleTableHandle);
            f.blockRecord = tieni(d.BlockRecordTableHandle);
        }
        if (c_.handle && !onlyEntities) {
            tabella(d.ViewPorts);
            for (const auto& l : d.LineTypes)
                record(*l);
            tabella(d.Layers);
            tabella(d.Styles);
            tabella(d.Views);
            tabella(d.UCSs);
            tabella(d.AppIDs);
            tabella(d.DimStyles);
            if (V >= 13) {
                for (const auto& r : RecordDaScrivere(d, V, c_.blocchiOmessi))
                    record(*r);
                for (const auto& l : c_.layout)
                    record(*l);
                oggetti(OggettiTenuti(d, V, c_.ogniLetta));
            }
            for (const auto& b : d.Blocks) {
                record(*b);
                entita(b->Entities, false);
                if (!c_.usati.Inserisci(ValoreHandle(b->EndBlockHandle())))
                    b->SetEndBlockHandle(nuovo());
            }
        }
        entita(d.Entities, onlyEntities);
        // The records of the polylines that stand for splines and ellipses
        // take theirs, one after the other, from a run kept back here.
        if (c_.handle && V <= 12 && sostituti_ > 0) {
            c_.riservato = d.NextHandle;
            d.NextHandle += sostituti_;
        }
    }

private:
    QString nuovo()
    {
        const QString h = c_.d.NewHandle();
        c_.usati.Inserisci(ValoreHandle(h));
        return h;
    }
    QString testa(const QString& handle) { return c_.usati.Inserisci(ValoreHandle(handle)) ? handle : nuovo(); }
    // The handle the drawing keeps for a record of the write's own, given
    // one when it has none or one already taken.
    QString tieni(QString& handle)
    {
        handle = testa(handle);
        return handle;
    }
    template <class R>
    void record(R& r)
    {
        if (!c_.usati.Inserisci(ValoreHandle(r.Handle())))
            r.SetHandle(nuovo());
    }
    // An object's handle, settled once; a new one is noted for those that
    // point to it.
    void oggetto(DrawkelObject& o)
    {
        if (!settati_.insert(&o).second)
            return;
        const uint64_t prima = ValoreHandle(o.Handle());
        record(o);
        if (prima != 0 && ValoreHandle(o.Handle()) != prima)
            nuovi_.insert(prima, o.Handle());
    }
    // The objects kept as read: one given a new handle takes it in the
    // pointers and owners of the others too, so that they keep naming it,
    // and a picture in its definition's.
    void oggetti(const std::vector<std::shared_ptr<DrawkelObject>>& tenuti)
    {
        for (const auto& o : tenuti)
            oggetto(*o);
        const QHash<uint64_t, QString>& nuovi = nuovi_;
        if (nuovi.isEmpty())
            return;
        auto segui = [&](QString& handle) {
            const auto it = nuovi.constFind(ValoreHandle(handle.trimmed()));
            if (it != nuovi.cend())
                handle = *it;
        };
        for (const auto& o : tenuti) {
            segui(o->Proprietario);
            for (DrawkelGruppiLetti::Gruppo& g : o->Gruppi)
                if (PuntatoreLetto(g.codice))
                    segui(g.valore);
        }
    }
    template <class T>
    void tabella(const DrawkelCollection<T>& collezione)
    {
        for (const auto& r : collezione)
            record(*r);
    }
    void fine(DrawkelEntity& e)
    {
        if (!c_.usati.Inserisci(ValoreHandle(e.SeqEndHandle())))
            e.SetSeqEndHandle(nuovo());
    }
    void entita(const DrawkelCollection<DrawkelEntity>& collezione, bool onlyEntities)
    {
        const int16_t V = c_.V;
        const int32_t n = collezione.Count();
        for (int32_t i = 1; i <= n; ++i) {
            DrawkelEntity& e = *collezione.Item(i);
            if (onlyEntities && e.Kind() == DrawkelEntityKind::Insert)
                continue;
            if (e.Kind() == DrawkelEntityKind::Image)
                if (const auto it = nuovi_.constFind(ValoreHandle(e.g340().trimmed())); it != nuovi_.cend())
                    e.Setg340(*it);
            record(e);
            if (!c_.handle || !EntitaScritta(c_, e))
                continue;
            const DrawkelEntityKind k = e.Kind();
            if (k == DrawkelEntityKind::Polyline || (k == DrawkelEntityKind::LwPolyline && V <= 13)) {
                for (const auto& v : e.Vertexes())
                    record(*v);
                fine(e);
            } else if (k == DrawkelEntityKind::Attrib && ChiudeAttributi(&collezione, i)) {
                fine(e);
            } else if (V <= 12 && (k == DrawkelEntityKind::Spline || k == DrawkelEntityKind::Ellipse)) {
                sostituti_ += uint64_t(VerticiSostituti(e, V)) + 1;
            }
        }
    }

    Contesto& c_;
    uint64_t sostituti_ = 0;
    std::set<const DrawkelObject*> settati_;
    QHash<uint64_t, QString> nuovi_;
};

// Whether the handles above the counter are enough for every record a
// write may have to give a new one to (each record of the drawing, the
// tables' and dictionaries' own, the vertices of the polylines that stand
// for splines and ellipses up to 12); when they are not, the drawing is
// renumbered from below.
bool SpazioPerHandle(const Drawkel& d, int16_t V)
{
    const uint64_t spazio = UINT64_MAX - d.NextHandle;
    constexpr uint64_t kAbbondante = uint64_t(1) << 40; // more than any drawing in memory needs
    if (spazio >= kAbbondante)
        return true;
    uint64_t bisogno = 2 * d.HandleRecords() + 1024;
    auto sostituti = [&](const DrawkelCollection<DrawkelEntity>& entita) {
        for (const auto& e : entita)
            bisogno += uint64_t(VerticiSostituti(*e, V)) + 1;
    };
    sostituti(d.Entities);
    for (const auto& b : d.Blocks)
        sostituti(b->Entities);
    return bisogno <= spazio;
}

// The counter the write's new handles start from: past every handle the
// drawing holds, the drawing renumbered from below when that leaves no room.
void PreparaHandle(Drawkel& d, int16_t V)
{
    d.RandomizeNextHandle();
    if (!SpazioPerHandle(d, V)) {
        d.ClearHandles();
        d.RandomizeNextHandle();
    }
}

// ---- The file -----------------------------------------------------------------------------------

void ScriviSezioni(Contesto& c, bool onlyEntities)
{
    Drawkel& d = c.d;
    Uscita& u = c.u;
    const int16_t V = c.V;
    const int32_t totale = d.Entities.Count();
    if (totale > 0)
        c.Segnala(totale, 0);
    if (const QString commento = Commento(d); !commento.isEmpty())
        u.GT(999, commento);
    if (!onlyEntities) {
        ScriviIntestazione(c);
        if (V >= 13)
            ScriviClassi(c);
        ScriviTabelle(c);
        ScriviBlocchi(c);
    }
    u.G(0, "SECTION");
    u.G(2, "ENTITIES");
    for (int32_t i = 1; i <= totale; ++i) {
        const DrawkelEntity& e = *d.Entities.Item(i);
        if (!(onlyEntities && e.Kind() == DrawkelEntityKind::Insert))
            ScriviEntita(c, e, &d.Entities, i);
        c.Segnala(totale, i);
    }
    u.G(0, "ENDSEC");
    if (V >= 13)
        ScriviOggetti(c);
    u.G(0, "EOF");
}

// The whole write into `uscita`; false (with the failure in `esito`) when it
// could not be completed.
bool ScriviDisegno(Drawkel& d, Uscita& uscita, bool onlyEntities, int16_t V, const DxfWriteStatus& writeStatus,
                   DxfEsito& esito, bool ogniLetta = false)
{
    try {
        PreparaModello(d, onlyEntities, V);
        PreparaHandle(d, V);
        Contesto c(d, uscita, V, &writeStatus, false);
        c.ogniLetta = ogniLetta;
        c.handle = V >= 13 || (V >= 11 && !onlyEntities);
        if (!onlyEntities) {
            c.blocchiOmessi = BlocchiDiLayoutOmessi(d, V, ogniLetta);
            if (V >= 13)
                c.layout = LayoutDaScrivere(d, V, ogniLetta);
        }
        // The page a header names; the project's copy keeps Windows-1252,
        // the bytes its file holds as characters.
        if (!onlyEntities && !ogniLetta && V >= 11 && V < 2007) {
            c.pagina = ScegliPagina(d, V);
            if (*c.pagina != (V <= 12 ? CodificaTesto::Latin1 : CodificaTesto::Windows1252))
                uscita.ImpostaPagina(*c.pagina);
        }
        Assegnatore(c).Tutto(onlyEntities);
        if (!onlyEntities && V > 10)
            d.HANDSEED = QString::number(d.NextHandle, 16).toUpper();
        ScriviSezioni(c, onlyEntities);
    } catch (const DrawkelCollectionError& e) {
        esito = {false, 5, QString::fromStdString(e.what())};
        return false;
    } catch (const std::bad_alloc&) {
        esito = {false, 7, QStringLiteral("Out of memory")};
        return false;
    } catch (const std::exception& e) {
        esito = {false, 5, QString::fromStdString(e.what())};
        return false;
    }
    if (!uscita.Concludi()) {
        esito = {false, 57, QStringLiteral("Device I/O error: ") + uscita.Errore()};
        return false;
    }
    return true;
}

} // namespace

DxfEsito WriteDXF(Drawkel& drawing, const QString& DXFFileName, bool OnlyEntities, int16_t Precision,
                  int16_t DXFVersion, const DxfWriteStatus& writeStatus)
{
    const QString prima = drawing.FileName;
    drawing.FileName = DXFFileName;
    if (DXFFileName.isEmpty()) {
        drawing.RaiseError(1, QStringLiteral("Specify file name"));
        return {false, 1, QStringLiteral("Specify file name")};
    }
    const int32_t stato = drawing.FileStatus();
    auto fallita = [&](const DxfEsito& esito) {
        drawing.FileName = prima;
        drawing.SetFileStatus(stato);
        return esito;
    };
    if (InCorso::Attiva(drawing))
        return fallita(Fallimento(drawing, 55, QStringLiteral("File already open")));
    InCorso guardia(drawing);

    QSaveFile file(DXFFileName);
    if (!file.open(QIODevice::WriteOnly))
        return fallita(ErroreApertura(drawing, DXFFileName));
    Uscita uscita(&file, CodificaPerVersione(DXFVersion), Precision);
    DxfEsito esito;
    if (!ScriviDisegno(drawing, uscita, OnlyEntities, DXFVersion, writeStatus, esito)) {
        file.cancelWriting();
        return fallita(Fallimento(drawing, esito.ErrorCode, esito.ErrorString));
    }
    if (!file.commit())
        return fallita(Fallimento(drawing, 57, QStringLiteral("Device I/O error: ") + file.errorString()));
    drawing.DrawingVersion = DXFVersion;
    drawing.RaiseError(0, QStringLiteral("Ok"));
    drawing.SetFileStatus(1);
    return {};
}

DxfEsito WriteDXFStream(Drawkel& drawing, const DxfRicevente& ricevi, bool OnlyEntities, int16_t Precision,
                        int16_t DXFVersion, bool KeepEveryEntityRead)
{
    const int32_t stato = drawing.FileStatus();
    if (InCorso::Attiva(drawing))
        return Fallimento(drawing, 55, QStringLiteral("File already open"));
    InCorso guardia(drawing);
    Uscita uscita(Uscita::Ricevente(ricevi), CodificaPerVersione(DXFVersion), Precision);
    DxfEsito esito;
    const bool scritto = ScriviDisegno(drawing, uscita, OnlyEntities, DXFVersion, {}, esito, KeepEveryEntityRead);
    drawing.SetFileStatus(stato);
    if (!scritto)
        return Fallimento(drawing, esito.ErrorCode, esito.ErrorString);
    drawing.DrawingVersion = DXFVersion;
    return {};
}

DxfEsito WriteDXFBytes(Drawkel& drawing, QByteArray& bytes, bool OnlyEntities, int16_t Precision,
                       int16_t DXFVersion)
{
    bytes.clear();
    const DxfEsito esito = WriteDXFStream(
        drawing,
        [&bytes](std::string_view pezzo) {
            bytes.append(pezzo.data(), qsizetype(pezzo.size()));
            return true;
        },
        OnlyEntities, Precision, DXFVersion);
    if (!esito.ok)
        bytes.clear();
    return esito;
}

DxfEsito WriteDXFBlock(Drawkel& drawing, const QString& BlockName, const QString& DXFFileName, int16_t Precision,
                       int16_t DXFVersion, const DxfWriteStatus& writeStatus)
{
    const std::shared_ptr<DrawkelBlock> blocco = drawing.Blocks.FindName(BlockName);
    if (!blocco)
        return Fallimento(drawing, 700, QStringLiteral("Block not found"));
    if (DXFFileName.isEmpty()) {
        drawing.RaiseError(1, QStringLiteral("Specify file name"));
        return {false, 1, QStringLiteral("Specify file name")};
    }
    const int32_t stato = drawing.FileStatus();
    if (InCorso::Attiva(drawing))
        return Fallimento(drawing, 55, QStringLiteral("File already open"));
    InCorso guardia(drawing);

    QSaveFile file(DXFFileName);
    if (!file.open(QIODevice::WriteOnly))
        return ErroreApertura(drawing, DXFFileName);
    Uscita uscita(&file, CodificaPerVersione(DXFVersion), Precision);
    DxfEsito esito;
    try {
        PreparaHandle(drawing, DXFVersion);
        Contesto c(drawing, uscita, DXFVersion, &writeStatus, true);
        c.handle = DXFVersion >= 13;
        if (const QString commento = Commento(drawing); !commento.isEmpty())
            uscita.GT(999, commento);
        uscita.G(0, "SECTION");
        uscita.G(2, "ENTITIES");
        ScriviBloccoPiatto(c, *blocco);
        uscita.G(0, "ENDSEC");
        uscita.G(0, "EOF");
    } catch (const DrawkelCollectionError& e) {
        esito = {false, 5, QString::fromStdString(e.what())};
    } catch (const std::length_error& e) {
        esito = {false, 7, QString::fromLatin1(e.what())};
    } catch (const std::bad_alloc&) {
        esito = {false, 7, QStringLiteral("Out of memory")};
    }
    // The handles stored into the block's entities change nothing the user made.
    drawing.SetFileStatus(stato);
    if (esito.ok && !uscita.Concludi())
        esito = {false, 57, QStringLiteral("Device I/O error: ") + uscita.Errore()};
    if (esito.ok && !file.commit())
        esito = {false, 57, QStringLiteral("Device I/O error: ") + file.errorString()};
    if (!esito.ok) {
        file.cancelWriting();
        return Fallimento(drawing, esito.ErrorCode, esito.ErrorString);
    }
    drawing.RaiseError(0, QStringLiteral("Ok"));
    return {};
}

QString DxfTestoReale(double valore, int16_t Precision)
{
    std::string testo;
    AccodaReale(testo, valore, Precision);
    return QString::fromLatin1(testo.data(), qsizetype(testo.size()));
}

int DumpDxfScrivi(const QString& in, const QString& out, const QString& version)
{
    bool numero = false;
    const int v = version.trimmed().toInt(&numero);
    static const int versioni[] = {2, 9, 10, 11, 12, 13, 14, 2000, 2004, 2007};
    if (!numero || std::find(std::begin(versioni), std::end(versioni), v) == std::end(versioni)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("Versione DXF non valida: ") + version +
                                QStringLiteral(" (2, 9, 10, 11, 12, 13, 14, 2000, 2004, 2007).")));
        return 2;
    }
    Drawkel disegno;
    const DxfEsito letto = ReadDXF(disegno, in);
    if (!letto.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(MessaggioLetturaDxf(letto, in)));
        return 1;
    }
    // As the plan's export: what the version cannot hold is counted.
    const int32_t omesse = DxfEntitaOmesse(disegno, int16_t(v));
    const DxfEsito scritto = WriteDXF(disegno, out, false, 12, int16_t(v));
    if (!scritto.ok) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("Errore nella scrittura del file DXF: ") + scritto.ErrorString));
        return 1;
    }
    QJsonObject json;
    json[QStringLiteral("file")] = QDir::toNativeSeparators(out);
    json[QStringLiteral("version")] = v;
    json[QStringLiteral("ACADVER")] = disegno.ACADVersion;
    json[QStringLiteral("HANDSEED")] = disegno.HANDSEED;
    json[QStringLiteral("entities")] = disegno.Entities.Count();
    json[QStringLiteral("blocks")] = disegno.Blocks.Count();
    json[QStringLiteral("omitted")] = omesse;
    std::fputs(QJsonDocument(json).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace caldavia
