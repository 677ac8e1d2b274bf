// The DXF writer: the HEADER and CLASSES sections.
#include "drawing/dxf/DxfScritturaInterno.h"

#include "platform/Date.h"

#include <QDate>

#include <cmath>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace caldavia::dxfscrittura {

// Maps a version number to its $ACADVER string. Versions 11 and 12 both give AC1009, so the string
// alone does not tell them apart. A number outside the table hands the caller's string back
// unchanged, and ScriviIntestazione then stores that same value again.
QString VersioneAcad(int16_t versione, const QString& attuale)
{
    switch (versione) {
    case 2: return QStringLiteral("AC1003");
    case 9: return QStringLiteral("AC1004");
    case 10: return QStringLiteral("AC1006");
    case 11:
    case 12: return QStringLiteral("AC1009");
    case 13: return QStringLiteral("AC1012");
    case 14: return QStringLiteral("AC1014");
    case 2000: return QStringLiteral("AC1015");
    case 2004: return QStringLiteral("AC1018");
    case 2007: return QStringLiteral("AC1021");
    default: return attuale;
    }
}

// Fallback label for a write that has settled no code page, and the label NomePagina uses for
// Windows-1252 after version 12. Versions 11, 12, 14, 2000, 2004 and 2007 ignore the stored name;
// the remaining ones, such as 10 and 13, reach the last test.
QString CodePagePerVersione(int16_t versione, const QString& attuale)
{
    if (versione == 11 || versione == 12)
        return QStringLiteral("iso8859-1");
    const QString ansi = QStringLiteral("ANSI_1252");
    if (versione == 14 || versione == 2000 || versione == 2004 || versione == 2007)
        return ansi;
    // The stored page stays when it is the one the texts are written in.
    const QString t = attuale.trimmed();
    // The condition groups as (empty or equal) ? attuale : ansi. Trimming serves only the
    // comparison: " ansi_1252" comes back with its blank and lower case, an empty name stays
    // empty, and "ANSI_932" becomes "ANSI_1252".
    return t.isEmpty() || t.compare(ansi, Qt::CaseInsensitive) == 0 ? attuale : ansi;
}

QString NomePagina(int16_t versione, const QString& attuale, CodificaTesto pagina)
{
    if (pagina == CodificaTesto::Latin1)
        return QStringLiteral("iso8859-1");
    // Up to version 12 a Windows-1252 page falls through to the numbered form below. It must not
    // take the CodePagePerVersione route there, because that would label versions 11 and 12
    // "iso8859-1" although the texts are written in another page.
    if (pagina == CodificaTesto::Windows1252 && versione > 12)
        return CodePagePerVersione(versione, attuale);
    const int numero = NumeroCodePage(pagina);
    // A page for which NumeroCodePage gives 0 is labelled ANSI_1252.
    return QStringLiteral("ANSI_") + QString::number(numero ? numero : 1252);
}

namespace {

// The characters beyond ASCII that the names of a drawing (tables, blocks,
// the layers, line types, styles and blocks its entities name) and its
// texts hold.
struct Caratteri {
    // Names and texts are kept apart because ScegliPagina lets a page lack characters of the texts
    // but not, where it can help it, of the names. Being sets, they have each distinct character
    // tested once per page, however often the drawing repeats it.
    std::unordered_set<char32_t> nomi, testi;

    // Adds the code points of a string, leaving out ASCII, so that a drawing with plain ASCII
    // strings leaves both sets empty and ScegliPagina can return early.
    static void In(std::unordered_set<char32_t>& insieme, const QString& testo)
    {
        const char16_t* c = reinterpret_cast<const char16_t*>(testo.constData());
        const char16_t* fine = c + testo.size();
        for (; c < fine; ++c) {
            if (*c < 0x80)
                continue;
            char32_t u = *c;
            // QString holds UTF-16, so a character beyond U+FFFF takes two units and must be
            // joined before a page is asked about it: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The test of c + 1 keeps the look-ahead inside the string. A lone
            // surrogate goes into the set as it stands.
            if (u >= 0xD800 && u < 0xDC00 && c + 1 < fine && c[1] >= 0xDC00 && c[1] < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (char32_t(c[1]) - 0xDC00);
                ++c;
            }
            insieme.insert(u);
        }
    }
    void Nome(const QString& t) { In(nomi, t); }
    void Testo(const QString& t) { In(testi, t); }

    // Every text property of a table record counts as a name.
    template <class T>
    void Tabella(const DrawkelCollection<T>& collezione)
    {
        for (const auto& r : collezione) {
// Applied to each row of a property list, this passes on just the QString properties. The
// discarded branch is not instantiated for other types because r depends on T, so the code must
// stay inside a template.
#define DXF_NOMI_RECORD(kind, type, name, group)                                                                 \
    if constexpr (std::is_same_v<type, QString>)                                                                 \
        Nome(r->name());
            // The choice has to be made at compile time, since each list names getters that the
            // other record types need not have. A record type without a branch here compiles and
            // adds no characters, so a new table needs its own branch as well as a call in
            // ScegliPagina.
            if constexpr (std::is_same_v<T, DrawkelLayer>) {
                DRAWKEL_LAYER_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelLineType>) {
                DRAWKEL_LINE_TYPE_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelStyle>) {
                DRAWKEL_STYLE_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelView>) {
                DRAWKEL_VIEW_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelUCS>) {
                DRAWKEL_UCS_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelAppID>) {
                DRAWKEL_APPID_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelDimstyle>) {
                DRAWKEL_DIMSTYLE_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelViewport>) {
                DRAWKEL_VIEWPORT_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelBlockRecord>) {
                DRAWKEL_BLOCK_RECORD_PROPERTIES(DXF_NOMI_RECORD)
            } else if constexpr (std::is_same_v<T, DrawkelBlock>) {
                DRAWKEL_BLOCK_PROPERTIES(DXF_NOMI_RECORD)
            }
#undef DXF_NOMI_RECORD
        }
    }

    // Collects from one entity collection and does not descend into the blocks that entities name;
    // ScegliPagina calls it for each block separately.
    void Entita(const DrawkelCollection<DrawkelEntity>& entita)
    {
        for (const auto& p : entita) {
            const DrawkelEntity& e = *p;
            Nome(e.LayerName());
            Nome(e.LineType());
            Nome(e.BlockName());
            Nome(e.TextStyle());
            Nome(e.DimensionStyle());
            Testo(e.Text());
            Testo(e.AdditionalText());
            Testo(e.TagString());
            Testo(e.PromptString());
            for (const auto& v : e.Vertexes())
                Nome(v->LayerName());
            for (const auto& pd : e.ProprietaryDatas()) {
                Testo(pd->ProprietaryDataString());
                Testo(pd->AdditionalLine());
            }
            // Entities that keep no groups as read give a null pointer here. Kept values all count
            // as texts, whatever their group code, so a name found only in them does not bind the
            // choice of page as a name would.
            if (const DrawkelGruppiLetti* g = e.GruppiLetti())
                for (const DrawkelGruppiLetti::Gruppo& gr : g->gruppi)
                    Testo(gr.valore);
        }
    }
};

// Stops at the first character the page lacks. An empty set is held by any page, so a drawing with
// only ASCII names passes the names test at once.
bool Contiene(CodificatoreTesto& pagina, const std::unordered_set<char32_t>& caratteri)
{
    for (const char32_t c : caratteri)
        if (!pagina.Contiene(c))
            return false;
    return true;
}

} // namespace

// Chooses in two passes over the same ordered list of pages, the drawing's own first. It changes
// nothing in the drawing; the label is stored later by ScriviIntestazione, through NomePagina.
CodificaTesto ScegliPagina(const Drawkel& d, int16_t versione)
{
    CodificaTesto propria = CodificaDaCodePage(d.DWGCODEPAGE.trimmed().toStdString());
    // UTF-8 is not among the pages this function may choose, so a drawing labelled with it starts
    // from Windows-1252, which the next step turns into Latin-1 up to version 12.
    if (propria == CodificaTesto::Utf8)
        propria = CodificaTesto::Windows1252;
    // The "iso8859-1" of versions 11 and 12 for a Western drawing.
    if (versione <= 12 && propria == CodificaTesto::Windows1252)
        propria = CodificaTesto::Latin1;
    Caratteri car;
    car.Tabella(d.Layers);
    car.Tabella(d.LineTypes);
    car.Tabella(d.Styles);
    car.Tabella(d.Views);
    car.Tabella(d.UCSs);
    car.Tabella(d.AppIDs);
    car.Tabella(d.DimStyles);
    car.Tabella(d.ViewPorts);
    car.Tabella(d.BlockRecords);
    car.Tabella(d.Blocks);
    car.Entita(d.Entities);
    // The Blocks table above gave only the block records' own strings; the entities inside the
    // blocks live in a collection of each block and are gathered here.
    for (const auto& b : d.Blocks)
        car.Entita(b->Entities);
    if (car.nomi.empty() && car.testi.empty())
        return propria;
    using C = CodificaTesto;
    // The order decides between pages that would both do. A Cyrillic name in a Windows-1252
    // drawing fails on 1252 and 1250 and takes 1251, although 932 further on has Cyrillic letters
    // too.
    static const C candidate[] = {C::Windows1252, C::Windows1250, C::Windows1251, C::Windows1253, C::Windows1254,
                                  C::Windows1255, C::Windows1256, C::Windows1257, C::Windows1258, C::Windows874,
                                  C::Windows932,  C::Windows936,  C::Windows949,  C::Windows950};
    // The drawing's own page goes in first and is skipped in the loop, so it is tried once. When
    // it is Latin-1, Windows-1252 stays in the list and comes next: a euro sign in a version 12
    // drawing, absent from Latin-1, moves the file to 1252.
    std::vector<std::unique_ptr<CodificatoreTesto>> pagine;
    pagine.push_back(std::make_unique<CodificatoreTesto>(propria));
    for (const C c : candidate)
        if (c != propria)
            pagine.push_back(std::make_unique<CodificatoreTesto>(c));
    // The drawing's own page when it holds everything, else the first that
    // does; else the first that holds the names (the texts then carry the
    // characters beyond it as \U+XXXX).
    for (const auto& p : pagine)
        if (Contiene(*p, car.nomi) && Contiene(*p, car.testi))
            return p->Codifica();
    for (const auto& p : pagine)
        if (Contiene(*p, car.nomi))
            return p->Codifica();
    // Reached when no single page holds the names, for example when they mix Cyrillic and Thai
    // letters. The drawing's own page is kept then.
    return propria;
}

// How a row of the header table is written (DrawkelIntestazione.h): "  9",
// the name, then the value's lines in the row's form.
#define DXF_SCRIVI_INT(m, k, ...) u.GI(k, d.m);
#define DXF_SCRIVI_MASK(m, k, ...) u.GI(k, d.m);
#define DXF_SCRIVI_FLAG(m, k, ...) u.GI(k, d.m);
#define DXF_SCRIVI_REAL(m, k, ...) u.GR(k, d.m);
#define DXF_SCRIVI_TEXT(m, k, ...) u.GT(k, d.m);
#define DXF_SCRIVI_UPPER(m, k, ...) u.GT(k, d.m);
#define DXF_SCRIVI_CODEPAGE(m, k, ...) u.GT(k, d.m);
#define DXF_SCRIVI_ACADVER(m, k, ...) u.GT(k, d.m);
#define DXF_SCRIVI_POINT2(m, k, ...)                                                                             \
    u.GR(10, d.m##x);                                                                                            \
    u.GR(20, d.m##y);
// The suffixes are pasted to the member, so a row for M reads d.Mx, d.My and d.Mz. The group codes
// are fixed and k is unused. Up to version 10 the point is written without its Z.
#define DXF_SCRIVI_POINT3(m, k, ...)                                                                             \
    DXF_SCRIVI_POINT2(m, k)                                                                                      \
    if (V > 10)                                                                                                  \
        u.GR(30, d.m##z);
#define DXF_SCRIVI_DATE(m, k, ...)                                                                               \
    u.RigaCodice(k);                                                                                             \
    u.Numero(d.m);
#define DXF_SCRIVI_DURATION(m, k, ...) DXF_SCRIVI_DATE(m, k)
// A flag in a 70 group: a whole number.
#define DXF_SCRIVI_TIMER(m, k, ...) u.GI(k, std::isfinite(d.m) ? int64_t(std::llround(d.m)) : 0);
// The P forms call a getter of the drawing, where the plain forms read a field.
#define DXF_SCRIVI_PTEXT(m, k, ...) u.GT(k, d.m());
#define DXF_SCRIVI_PCOLOR(m, k, ...) u.GI(k, d.m());
// A row of the view settings that no viewport property carries is read only.
#define DXF_SCRIVI_VINT(m, k, ...) __VA_OPT__(u.GI(k, vista->__VA_ARGS__());)
#define DXF_SCRIVI_VREAL(m, k, ...) __VA_OPT__(u.GR(k, vista->__VA_ARGS__());)
#define DXF_SCRIVI_V2(px, py)                                                                                    \
    u.GR(10, vista->px());                                                                                       \
    u.GR(20, vista->py());
// Unlike DXF_SCRIVI_POINT3 this has no version test: the 30 group is written even though vista is
// set only up to version 10.
#define DXF_SCRIVI_V3(px, py, pz)                                                                                \
    DXF_SCRIVI_V2(px, py)                                                                                        \
    u.GR(30, vista->pz());
#define DXF_SCRIVI_VPOINT2(m, k, ...) __VA_OPT__(DXF_SCRIVI_V2(__VA_ARGS__))
#define DXF_SCRIVI_VPOINT3(m, k, ...) __VA_OPT__(DXF_SCRIVI_V3(__VA_ARGS__))
// Has to exist although its row is never written, because the body of the false condition is still
// compiled.
#define DXF_SCRIVI_MODEL(m, k, ...)
// The rows of the view settings are written only when there is a viewport
// to take them from; the rows of the model's own variables never.
#define DXF_SCRIVI_SE_INT true
#define DXF_SCRIVI_SE_MASK true
#define DXF_SCRIVI_SE_FLAG true
#define DXF_SCRIVI_SE_REAL true
#define DXF_SCRIVI_SE_TEXT true
#define DXF_SCRIVI_SE_UPPER true
#define DXF_SCRIVI_SE_CODEPAGE true
#define DXF_SCRIVI_SE_ACADVER true
#define DXF_SCRIVI_SE_POINT2 true
#define DXF_SCRIVI_SE_POINT3 true
#define DXF_SCRIVI_SE_DATE true
#define DXF_SCRIVI_SE_DURATION true
#define DXF_SCRIVI_SE_TIMER true
#define DXF_SCRIVI_SE_PTEXT true
#define DXF_SCRIVI_SE_PCOLOR true
// Expands to the pointer itself, so the row's condition is also the null check that protects the
// vista-> calls in its body.
#define DXF_SCRIVI_SE_VINT vista
#define DXF_SCRIVI_SE_VREAL vista
#define DXF_SCRIVI_SE_VPOINT2 vista
#define DXF_SCRIVI_SE_VPOINT3 vista
#define DXF_SCRIVI_SE_MODEL false
// Turns one row of the table into a test and its output. The version range includes both ends, and
// the form is pasted into two macro names, so a new form needs both a DXF_SCRIVI_ and a
// DXF_SCRIVI_SE_ macro.
#define DXF_SCRIVI_RIGA(X, NAME, member, type, form, code, columns, first, last, ...)                           \
    if (V >= (first) && V <= (last) && DXF_SCRIVI_SE_##form) {                                                   \
        u.G(9, "$" #NAME);                                                                                       \
        DXF_SCRIVI_##form(member, Codice(code, columns) __VA_OPT__(, ) __VA_ARGS__)                              \
    }

namespace {

// Whether a header variable came after version 2000 (from 2004 on).
bool VariabileDopo2000(const QString& nome)
{
    // Names are upper case and without "$", as the comparison is exact. A name missing from this
    // list counts as known to version 2000 and is written there.
    static const std::unordered_set<std::string> dopo = {
        "3DDWFPREC", "CAMERADISPLAY", "CAMERAHEIGHT", "CMATERIAL", "CSHADOW", "DGNFRAME", "DIMARCSYM", "DIMASSOC",
        "DIMFXL", "DIMFXLON", "DIMJOGANG", "DIMLTEX1", "DIMLTEX2", "DIMLTYPE", "DIMTFILL", "DIMTFILLCLR",
        "DIMTXTDIRECTION", "DWFFRAME", "HALOGAP", "HIDETEXT", "INDEXCTL", "INTERFERECOLOR", "INTERFEREOBJVS",
        "INTERFEREVPVS", "INTERSECTIONCOLOR", "INTERSECTIONDISPLAY", "LASTSAVEDBY", "LATITUDE", "LENSLENGTH",
        "LIGHTGLYPHDISPLAY", "LOFTANG1", "LOFTANG2", "LOFTMAG1", "LOFTMAG2", "LOFTNORMALS", "LOFTPARAM", "LONGITUDE",
        "NORTHDIRECTION", "OBSCOLOR", "OBSLTYPE", "PROJECTNAME", "PSOLHEIGHT", "PSOLWIDTH", "REALWORLDSCALE",
        "REQUIREDVERSIONS", "SHADOWPLANELOCATION", "SHOWHIST", "SOLIDHIST", "SORTENTS", "STEPSIZE", "STEPSPERSEC",
        "TILEMODELIGHTSYNCH", "TIMEZONE", "XCLIPFRAME"};
    return dopo.count(nome.toStdString()) > 0;
}

} // namespace

void ScriviIntestazione(Contesto& c)
{
    // The reference is not const: the defaults filled in below stay in the drawing after the
    // write. They must come before the table is written, which reads the same fields.
    Drawkel& d = c.d;
    Uscita& u = c.u;
    const int16_t V = c.V;

    // What the header writes back into the model before it writes it.
    d.ACADVersion = VersioneAcad(V, d.ACADVersion);
    d.DWGCODEPAGE = c.pagina ? NomePagina(V, d.DWGCODEPAGE, *c.pagina) : CodePagePerVersione(V, d.DWGCODEPAGE);
    if (d.CurrentTextStyle().isEmpty())
        d.SetCurrentTextStyle(QStringLiteral("STANDARD"));
    // An empty current layer becomes the first layer of the table, or "0" when the table is empty.
    if (d.CurrentLayer.isEmpty())
        d.CurrentLayer = d.Layers.IsEmpty() ? QStringLiteral("0") : d.Layers.First()->LayerName();
    if (d.CurrentLineType.isEmpty())
        d.CurrentLineType = QStringLiteral("BYLAYER");
    // Converts the day serial to a Julian day number: a serial of 36526, for 1 January 2000, gives
    // 2451545. Dates already set are left alone, the update date included.
    const double oggi = SerialeDaData(QDate::currentDate()) + 2415019;
    if (d.TDCREATE == 0)
        d.TDCREATE = oggi;
    if (d.TDUPDATE == 0)
        d.TDUPDATE = oggi;
    // Versions 11 and 12 carry handles as the later ones do.
    if (V > 10 && V <= 12)
        d.HANDLING = c.handle ? 1 : 0;
    // The old view, grid and snap variables: the drawing's own "*ACTIVE" viewport.
    const DrawkelViewport* vista = nullptr;
    if (V <= 10)
        for (const auto& vp : d.ViewPorts)
            if (vp->ViewPortName() == QLatin1String("*ACTIVE")) {
                // Borrowed from the drawing's collection, not owned. The first exact match is
                // taken; with no match vista stays null and the view rows are left out.
                vista = vp.get();
                break;
            }

    u.G(0, "SECTION");
    u.G(2, "HEADER");
    // The expanded rows use the local names u, d, V and vista, so renaming one of these here
    // breaks the macros above.
    DRAWKEL_HEADER(DXF_SCRIVI_RIGA, _)
    // The variables the model does not hold, in the versions from the one
    // read on, and from a later version's file at 2000 those 2000 has; in
    // the project's copy every one.
    for (const Drawkel::VariabileLetta& v : d.IntestazioneNonTenuta)
        if (c.ogniLetta || V >= d.VersioneIntestazioneLetta || (V >= 2000 && !VariabileDopo2000(v.nome))) {
            // For a header read from 2007, DIMASSOC is written at 2007 but not at 2004 or 2000, a
            // name outside the list is written at all three, and at 14 neither is. The stored name
            // lacks the "$", and the groups follow in the order kept.
            u.GT(9, QLatin1Char('$') + v.nome);
            for (const DrawkelGruppiLetti::Gruppo& g : v.gruppi)
                u.GT(g.codice, g.valore);
        }
    u.G(0, "ENDSEC");
}

// Makes no version test of its own beyond group 91, so the caller decides whether the section
// belongs in the file. Without classes it still writes an empty section.
void ScriviClassi(Contesto& c)
{
    Uscita& u = c.u;
    u.G(0, "SECTION");
    u.G(2, "CLASSES");
    for (const auto& k : c.d.Classes) {
        u.G(0, "CLASS");
        u.GT(1, k->RecordName());
        u.GT(2, k->CppClassName());
        u.GT(3, k->ApplicationName());
        u.GI(90, k->ProxyFlags());
        // The instance count is written only after version 2000; the other groups go to every
        // version.
        if (c.V > 2000)
            u.GI(91, k->InstanceCount());
        u.GI(280, k->WasAProxyFlag());
        u.GI(281, k->IsAnEntityFlag());
    }
    u.G(0, "ENDSEC");
}

} // namespace caldavia::dxfscrittura
