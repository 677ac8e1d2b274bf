// The DXF writer: the TABLES, BLOCKS and OBJECTS sections.
#include "drawing/dxf/DxfScritturaInterno.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace caldavia::dxfscrittura {

// Tells by its code alone whether a kept group points to another record. Codes 330 and 340 do,
// while 5, a record's own handle, does not. ScriviNonTenuti and ScriviOggettoLetto use it to drop
// pointers whose target handle is not among c.usati, so a range missing here would let dangling
// pointers through.
bool PuntatoreLetto(int codice)
{
    return (codice >= 320 && codice <= 369) || (codice >= 390 && codice <= 399) || (codice >= 480 && codice <= 481);
}

// Converts the first character of the two main spaces' names: "*MODEL_SPACE" becomes
// "$MODEL_SPACE" up to version 12, and the reverse above it. Other names come back unchanged. The
// match is on upper-case letters, so callers that want case ignored upper-case the name first.
QString NomeBloccoPerVersione(const QString& nome, int16_t versione)
{
    const QStringView resto = QStringView(nome).mid(1);
    // The length keeps out the further paper spaces: "*PAPER_SPACE0" has 13 characters and stays
    // as it is.
    if (nome.size() == 12 && (nome.startsWith(QLatin1Char('*')) || nome.startsWith(QLatin1Char('$'))) &&
        (resto == QLatin1String("MODEL_SPACE") || resto == QLatin1String("PAPER_SPACE")))
        return QLatin1Char(versione <= 12 ? '$' : '*') + resto.toString();
    return nome;
}

// The two names that stand for inheritance are records of their own only from version 13.
// TabellaLtype asks this both when it counts its rows and when it writes them, so the two agree.
bool LineTypeScritto(const DrawkelLineType& l, int16_t versione)
{
    return versione > 12 ||
           (l.LineTypeName() != QLatin1String("BYBLOCK") && l.LineTypeName() != QLatin1String("BYLAYER"));
}

namespace {

// True for the model space and the first paper space in either spelling. A "$" name is recognised
// because the conversion to 2000 changes it, a "*" name by the two comparisons. "*PAPER_SPACE0"
// gives false. The name must already be in upper case.
bool Spazio(const QString& nome)
{
    return NomeBloccoPerVersione(nome, 2000) != nome || nome.compare(QLatin1String("*MODEL_SPACE")) == 0 ||
           nome.compare(QLatin1String("*PAPER_SPACE")) == 0;
}

} // namespace

// Picks the layouts to write, in the order read. The result is empty below version 2000, unless
// `ogni` is set and the version is at least 13. BlocchiDiLayoutOmessi tests the opposite
// condition, so the two must change together.
std::vector<std::shared_ptr<DrawkelObject>> LayoutDaScrivere(const Drawkel& d, int16_t versione, bool ogni)
{
    std::vector<std::shared_ptr<DrawkelObject>> scritti;
    if (versione < 2000 && !(ogni && versione >= 13))
        return scritti;
    // Block names are upper-cased and converted for the version on both sides of the comparison,
    // so a layout finds its block whatever the case or the "*" or "$" in front.
    QSet<QString> blocchi;
    for (const auto& b : d.Blocks)
        blocchi.insert(NomeBloccoPerVersione(b->BlockName().toUpper(), versione));
    QSet<QString> nomi;
    bool modello = false;
    for (const auto& o : d.Objects) {
        // The key becomes the entry's name in the layout dictionary, so it must be present and
        // unique: of two layouts with the same key the first accepted stays.
        if (!o->IsLayout() || o->BloccoLayout.isEmpty() || o->Chiave.isEmpty() || nomi.contains(o->Chiave))
            continue;
        const QString blocco = NomeBloccoPerVersione(o->BloccoLayout.toUpper(), versione);
        // The two main spaces pass even when the drawing has no block for them. A layout rejected
        // here has not yet taken its key, so a later one with the same key can still be accepted.
        if (!blocchi.contains(blocco) && !Spazio(blocco))
            continue;
        modello = modello || blocco == NomeBloccoPerVersione(QStringLiteral("*MODEL_SPACE"), versione);
        nomi.insert(o->Chiave);
        scritti.push_back(o);
    }
    // Without the model's layout a reader makes its own defaults: none is written.
    if (!modello)
        scritti.clear();
    return scritti;
}

// The other side of LayoutDaScrivere: where the version carries no layouts, the blocks of the
// further paper spaces go too. The names come back in upper case and unconverted, so a lookup in
// the set must upper-case the block's name first, as RecordDaScrivere and ScriviBlocchi do.
QSet<QString> BlocchiDiLayoutOmessi(const Drawkel& d, int16_t versione, bool ogni)
{
    QSet<QString> omessi;
    if (versione >= 2000 || (ogni && versione >= 13))
        return omessi;
    // Only a paper space's block: a layout that names another block leaves it where it is.
    for (const auto& o : d.Objects) {
        const QString blocco = o->BloccoLayout.toUpper();
        // Spazio spares "*PAPER_SPACE", which older versions hold as well; "*PAPER_SPACE0" is left
        // out.
        if (o->IsLayout() && blocco.startsWith(QLatin1String("*PAPER_SPACE")) && !Spazio(blocco))
            omessi.insert(blocco);
    }
    return omessi;
}

// Keeps the block records that have a block in the file, in the order read, and the first of those
// with the same name. TabellaBlockRecord and ScriviOggettoLetto both call it with the same
// arguments, so a layout points to a record that the table really contains.
std::vector<std::shared_ptr<DrawkelBlockRecord>> RecordDaScrivere(const Drawkel& d, int16_t versione,
                                                                  const QSet<QString>& omessi)
{
    QSet<QString> blocchi;
    for (const auto& b : d.Blocks)
        if (!omessi.contains(b->BlockName().toUpper()))
            blocchi.insert(NomeBloccoPerVersione(b->BlockName(), versione));
    std::vector<std::shared_ptr<DrawkelBlockRecord>> scritti;
    QSet<QString> visti;
    for (const auto& r : d.BlockRecords) {
        // Names are compared after conversion, so a record "$MODEL_SPACE" and a block
        // "*MODEL_SPACE" match at every version.
        const QString nome = NomeBloccoPerVersione(r->BlockName(), versione);
        if (blocchi.contains(nome) && !visti.contains(nome)) {
            visti.insert(nome);
            scritti.push_back(r);
        }
    }
    return scritti;
}

namespace {

// Starts a table; the caller writes the rows and ENDTAB. The number of rows goes out before them,
// so a caller that leaves some out has to know the final count first, as TabellaLtype and
// TabellaBlockRecord do.
void ApriTabella(Contesto& c, const char* nome, const QString& handle, qsizetype righe)
{
    Uscita& u = c.u;
    u.G(0, "TABLE");
    u.G(2, nome);
    if (c.R13()) {
        u.GT(5, handle);
        u.G(100, "AcDbSymbolTable");
    }
    u.GI(70, righe);
}

// A table record: from version 13 with its handle and markers; in a file
// of version 11 or 12 that carries handles, with its handle alone.
void ApriRecord(Contesto& c, const char* nome, const QString& handle, const char* sottoclasse)
{
    // DIMSTYLE records do not come through here, since their handle goes in group 105 instead of
    // 5.
    Uscita& u = c.u;
    u.G(0, nome);
    if (c.handle)
        u.GT(5, handle);
    if (c.R13()) {
        u.G(100, "AcDbSymbolTableRecord");
        u.G(100, sottoclasse);
    }
}

// The groups of a table record that the model does not hold, at the end of
// its own: those before its extended data in the dialect they were read in
// (a pointer only to a record the file holds), the extended data at every
// version from 11.
void ScriviNonTenuti(Contesto& c, const DrawkelGruppiRecord& r)
{
    // The list is walked by two loops that share `i`: the first ends at group 1001, where the
    // extended data begin, and the second goes on from there.
    const std::vector<DrawkelGruppiLetti::Gruppo>& g = r.NonTenuti;
    size_t i = 0;
    // When the dialects differ the first loop still advances without writing, so that `i` reaches
    // the extended data, which do not depend on the dialect.
    const bool dialetto = r.NonTenutiR13 == c.R13();
    for (; i < g.size() && g[i].codice != 1001; ++i)
        if (dialetto && !(PuntatoreLetto(g[i].codice) && !c.usati.Contiene(ValoreHandle(g[i].valore.trimmed()))))
            c.u.GT(g[i].codice, g[i].valore);
    if (c.V < 11)
        return;
    for (; i < g.size(); ++i)
        c.u.GT(g[i].codice, g[i].valore);
}

// Whether ScriviNonTenuti writes a pointer of that code among the record's own groups.
bool PuntatoreScritto(const Contesto& c, const DrawkelGruppiRecord& r, int codice)
{
    // Repeats the tests of ScriviNonTenuti for one code: same dialect, before group 1001, target
    // in the file. It is meant for pointer codes, and a change to the tests there has to be made
    // here too.
    if (r.NonTenutiR13 != c.R13())
        return false;
    for (const DrawkelGruppiLetti::Gruppo& g : r.NonTenuti) {
        if (g.codice == 1001)
            break;
        if (g.codice == codice && c.usati.Contiene(ValoreHandle(g.valore.trimmed())))
            return true;
    }
    return false;
}

// ScriviTabelle calls this above version 10. No viewport is skipped, so the collection's count is
// the number of rows.
void TabellaVport(Contesto& c)
{
    Uscita& u = c.u;
    ApriTabella(c, "VPORT", c.fissi.vport, c.d.ViewPorts.Count());
    for (const auto& p : c.d.ViewPorts) {
        const DrawkelViewport& v = *p;
        ApriRecord(c, "VPORT", v.Handle(), "AcDbViewportTableRecord");
        u.GT(2, v.ViewPortName());
        u.GI(70, v.Flag());
        u.GR(10, v.Xl());
        u.GR(20, v.Yl());
        u.GR(11, v.Xr());
        u.GR(21, v.Yr());
        u.GR(12, v.Xc());
        u.GR(22, v.Yc());
        u.GR(13, v.SnapBasePointX());
        u.GR(23, v.SnapBasePointY());
        u.GR(14, v.SnapSpacingX());
        u.GR(24, v.SnapSpacingY());
        u.GR(15, v.GridSpacingX());
        u.GR(25, v.GridSpacingY());
        u.GR(16, v.ViewDirectionX());
        u.GR(26, v.ViewDirectionY());
        u.GR(36, v.ViewDirectionZ());
        u.GR(17, v.ViewTargetX());
        u.GR(27, v.ViewTargetY());
        u.GR(37, v.ViewTargetZ());
        u.GR(40, v.ViewHeight());
        u.GR(41, v.ViewPortAspectRatio());
        u.GR(42, v.LensLength());
        u.GR(43, v.FrontClippingPlane());
        u.GR(44, v.BackClippingPlane());
        u.GR(50, v.SnapRotationAngle());
        u.GR(51, v.ViewTwistAngle());
        u.GI(71, v.ViewMode());
        u.GI(72, v.CircleZoomPercent());
        u.GI(73, v.FastZoomSetting());
        u.GI(74, v.UCSICONSetting());
        u.GI(75, v.SnapOnOff());
        u.GI(76, v.GridOnOff());
        u.GI(77, v.SNAPSTYLE());
        u.GI(78, v.SNAPISOPAIR());
        ScriviNonTenuti(c, v);
    }
    u.G(0, "ENDTAB");
}

// Goes over the line types twice, first to count and then to write, because the count stands in
// the table's head.
void TabellaLtype(Contesto& c)
{
    Uscita& u = c.u;
    int righe = 0;
    // Each true adds 1. With BYBLOCK, BYLAYER and DASHED the table declares 1 row at version 12
    // and 3 at version 13.
    for (const auto& l : c.d.LineTypes)
        righe += LineTypeScritto(*l, c.V);
    ApriTabella(c, "LTYPE", c.fissi.ltype, righe);
    for (const auto& p : c.d.LineTypes) {
        const DrawkelLineType& l = *p;
        if (!LineTypeScritto(l, c.V))
            continue;
        // The elements that the line type holds, however many it declares.
        const int elementi = std::clamp<int>(l.ElementsNumber(), 0, l.LineTypeElements.Count());
        ApriRecord(c, "LTYPE", l.Handle(), "AcDbLinetypeTableRecord");
        u.GT(2, l.LineTypeName());
        u.GI(70, l.Flag());
        u.GI(72, l.AlignmentCode());
        // The clamped number, which is also the limit of the loop below: a line type that declares
        // 6 elements and holds 4 writes 73 as 4 and then four elements. A negative declaration
        // gives 0.
        u.GI(73, elementi);
        // The description as read, an empty one empty.
        u.GT(3, l.DescriptiveText());
        u.GR(40, l.PatternLength());
        for (int i = 1; i <= elementi; ++i) {
            const DrawkelLineTypeEl& el = *l.LineTypeElements.Item(i);
            u.GR(49, el.DashDotSpaceLength());
            // A shape or a text in the line (group 74 not 0) with its style, when the file holds it.
            bool complesso = c.V >= 14 && el.Complex() != 0 && el.NonTenutiR13;
            // One pointer to a style that the file lacks turns the whole element into a plain
            // dash, since a shape or text without its style could not be drawn.
            for (const DrawkelGruppiLetti::Gruppo& g : el.NonTenuti)
                if (g.codice == 340 && !c.usati.Contiene(ValoreHandle(g.valore.trimmed())))
                    complesso = false;
            // Group 74 is present from version 13 even for a plain element, as 0. Complex elements
            // need version 14, so at 13 it is 0 throughout.
            if (c.V >= 13)
                u.GI(74, complesso ? el.Complex() : int16_t(0));
            // The kept groups go out in two passes, so that the text in group 9 comes after the
            // offsets 44 and 45 and the others before them.
            if (complesso) {
                u.GI(75, el.ShapeNumber());
                for (const DrawkelGruppiLetti::Gruppo& g : el.NonTenuti)
                    if (g.codice != 9)
                        u.GT(g.codice, g.valore);
                u.GR(44, el.XOffset());
                u.GR(45, el.YOffset());
                for (const DrawkelGruppiLetti::Gruppo& g : el.NonTenuti)
                    if (g.codice == 9)
                        u.GT(g.codice, g.valore);
            }
        }
        ScriviNonTenuti(c, l);
    }
    u.G(0, "ENDTAB");
}

void TabellaLayer(Contesto& c)
{
    Uscita& u = c.u;
    ApriTabella(c, "LAYER", c.fissi.layer, c.d.Layers.Count());
    for (const auto& p : c.d.Layers) {
        const DrawkelLayer& l = *p;
        ApriRecord(c, "LAYER", l.Handle(), "AcDbLayerTableRecord");
        // The plot flag as read, else on.
        const bool stampa = std::any_of(l.NonTenuti.begin(), l.NonTenuti.end(),
                                        [](const DrawkelGruppiLetti::Gruppo& g) { return g.codice == 290; });
        // Above version 14 a layer names its plot style by handle. This is the placeholder object
        // that ScriviOggetti writes under the plot style dictionary, so the two depend on the same
        // fixed handle.
        if (c.V > 14) {
            u.GT(390, c.fissi.stileStampaNormale);
            if (!stampa || !l.NonTenutiR13)
                u.G(290, "1");
        }
        u.GT(2, l.LayerName());
        // Bit 1 of the flag follows Frozen(), whatever the stored flag says, and the other bits
        // stay: 64 on a frozen layer goes out as 65, and 65 on a thawed one as 64.
        const int16_t flag = l.Frozen() ? int16_t(l.Flag() | 1) : int16_t(l.Flag() & ~1);
        u.GI(70, flag);
        const int colore = std::abs(int(l.Color()));
        // The sign of the colour carries the on or off state. The stored sign is dropped first, so
        // colour 7 goes out as 7 when the layer is on and as -7 when it is off, even if it was
        // held as -7.
        u.GI(62, l.LayerOn() ? colore : -colore);
        if (!l.LineType().isEmpty())
            u.GT(6, l.LineType());
        ScriviNonTenuti(c, l);
    }
    u.G(0, "ENDTAB");
}

void TabellaStyle(Contesto& c)
{
    Uscita& u = c.u;
    ApriTabella(c, "STYLE", c.fissi.style, c.d.Styles.Count());
    for (const auto& p : c.d.Styles) {
        const DrawkelStyle& s = *p;
        ApriRecord(c, "STYLE", s.Handle(), "AcDbTextStyleTableRecord");
        u.GT(2, s.StyleName());
        u.GI(70, s.Flag());
        // RigaCodice writes the code line and NumeroBreve the value, so each pair must stay
        // together; a line between them would shift the reading of everything that follows.
        u.RigaCodice(40);
        u.NumeroBreve(s.FixedTextHeight());
        u.RigaCodice(41);
        u.NumeroBreve(s.WidthFactor());
        u.RigaCodice(42);
        u.NumeroBreve(s.LastHeightUsed());
        u.RigaCodice(50);
        u.NumeroBreve(s.Angle());
        u.GI(71, s.TextGenerationFlags());
        u.GT(3, s.FontFileName().trimmed());
        u.GT(4, s.BigFontName().trimmed());
        ScriviNonTenuti(c, s);
    }
    u.G(0, "ENDTAB");
}

// Written at every version, so the groups that version 10 lacks are left out here, group by group,
// and not by ScriviTabelle.
void TabellaView(Contesto& c)
{
    Uscita& u = c.u;
    const bool sopra10 = c.V > 10;
    ApriTabella(c, "VIEW", c.fissi.view, c.d.Views.Count());
    for (const auto& p : c.d.Views) {
        const DrawkelView& v = *p;
        ApriRecord(c, "VIEW", v.Handle(), "AcDbViewTableRecord");
        QString nome = v.ViewName();
        // Up to version 13 a name goes without spaces: "FRONT VIEW" becomes "FRONT_VIEW". The
        // change is made to a copy and the drawing keeps its own name.
        if (c.V <= 13)
            nome.replace(QLatin1Char(' '), QLatin1Char('_'));
        u.GT(2, nome);
        u.GI(70, v.Flag());
        u.GR(10, v.Xc());
        u.GR(20, v.Yc());
        u.GR(11, v.ViewDirectionX());
        u.GR(21, v.ViewDirectionY());
        u.GR(31, v.ViewDirectionZ());
        if (sopra10) {
            u.GR(12, v.ViewTargetX());
            u.GR(22, v.ViewTargetY());
            u.GR(32, v.ViewTargetZ());
        }
        u.GR(40, v.ViewHeight());
        u.GR(41, v.ViewWidth());
        if (sopra10) {
            u.GR(42, v.LensLength());
            u.GR(43, v.FrontClippingPlane());
            u.GR(44, v.BackClippingPlane());
            u.GR(50, v.ViewTwistAngle());
            u.GI(71, v.ViewMode());
        }
        ScriviNonTenuti(c, v);
    }
    u.G(0, "ENDTAB");
}

void TabellaUcs(Contesto& c)
{
    Uscita& u = c.u;
    ApriTabella(c, "UCS", c.fissi.ucs, c.d.UCSs.Count());
    for (const auto& p : c.d.UCSs) {
        const DrawkelUCS& s = *p;
        ApriRecord(c, "UCS", s.Handle(), "AcDbUCSTableRecord");
        u.GT(2, s.UCSName());
        u.GI(70, s.Flag());
        u.GR(10, s.X0());
        u.GR(20, s.Y0());
        u.GR(30, s.Z0());
        u.GR(11, s.X1());
        u.GR(21, s.Y1());
        u.GR(31, s.Z1());
        u.GR(12, s.X2());
        u.GR(22, s.Y2());
        u.GR(32, s.Z2());
        ScriviNonTenuti(c, s);
    }
    u.G(0, "ENDTAB");
}

// In DXF the application named by a 1001 group has to be registered in this table. The extended
// data that the other records carry therefore depend on these rows.
void TabellaAppid(Contesto& c)
{
    Uscita& u = c.u;
    ApriTabella(c, "APPID", c.fissi.appid, c.d.AppIDs.Count());
    for (const auto& p : c.d.AppIDs) {
        ApriRecord(c, "APPID", p->Handle(), "AcDbRegAppTableRecord");
        u.GT(2, p->ApplicationName());
        u.GI(70, p->Flag());
        ScriviNonTenuti(c, *p);
    }
    u.G(0, "ENDTAB");
}

// Opens the table and its records without ApriTabella and ApriRecord: there is a further marker
// above version 14, and the handle goes in group 105 because group 5 here holds the name of an
// arrow block.
void TabellaDimstyle(Contesto& c)
{
    Uscita& u = c.u;
    const int16_t V = c.V;
    u.G(0, "TABLE");
    u.G(2, "DIMSTYLE");
    if (V >= 13) {
        u.GT(5, c.fissi.dimstyle);
        u.G(100, "AcDbSymbolTable");
        if (V > 14)
            u.G(100, "AcDbDimStyleTable");
    }
    u.GI(70, c.d.DimStyles.Count());
    for (const auto& p : c.d.DimStyles) {
        const DrawkelDimstyle& s = *p;
        u.G(0, "DIMSTYLE");
        if (c.handle)
            u.GT(105, s.Handle());
        if (V >= 13) {
            u.G(100, "AcDbSymbolTableRecord");
            u.G(100, "AcDbDimStyleTableRecord");
        }
        u.GT(2, s.DimStyleName());
        u.GI(70, s.Flag());
        u.GT(3, s.DIMPOST());
        u.GT(4, s.DIMAPOST());
        // An arrow block that the record names by its pointer (342, 343,
        // 344) takes no empty name: a reader would take the name for the
        // default arrow.
        const std::pair<int, const QString*> frecce[] = {{5, &s.DIMBLK()}, {6, &s.DIMBLK1()}, {7, &s.DIMBLK2()}};
        // Adding 337 leads from the name to its pointer: 5 to 342, 6 to 343, 7 to 344. A name that
        // is not empty is written in any case; an empty one is skipped only when ScriviNonTenuti
        // will really write the pointer.
        for (const auto& [codice, nome] : frecce)
            if (!nome->isEmpty() || !PuntatoreScritto(c, s, codice + 337))
                u.GT(codice, *nome);
        u.GR(40, s.DIMSCALE());
        u.GR(41, s.DIMASZ());
        u.GR(42, s.DIMEXO());
        u.GR(43, s.DIMDLI());
        u.GR(44, s.DIMEXE());
        u.GR(45, s.DIMRND());
        u.GR(46, s.DIMDLE());
        u.GR(47, s.DIMTP());
        u.GR(48, s.DIMTM());
        u.GR(140, s.DIMTXT());
        u.GR(141, s.DIMCEN());
        u.GR(142, s.DIMTSZ());
        u.GR(143, s.DIMALTF());
        u.GR(144, s.DIMLFAC());
        u.GR(145, s.DIMTVP());
        u.GR(146, s.DIMTFAC());
        u.GR(147, s.DIMGAP());
        u.GI(71, s.DIMTOL());
        u.GI(72, s.DIMLIM());
        u.GI(73, s.DIMTIH());
        u.GI(74, s.DIMTOH());
        u.GI(75, s.DIMSE1());
        u.GI(76, s.DIMSE2());
        u.GI(77, s.DIMTAD());
        u.GI(78, s.DIMZIN());
        u.GI(170, s.DIMALT());
        u.GI(171, s.DIMALTD());
        u.GI(172, s.DIMTOFL());
        u.GI(173, s.DIMSAH());
        u.GI(174, s.DIMTIX());
        u.GI(175, s.DIMSOXD());
        u.GI(176, s.DIMDLRD());
        u.GI(177, s.DIMCLRE());
        u.GI(178, s.DIMCLRT());
        // Below version 14 the record ends here. The kept groups must close it, so they are
        // written before leaving, and the `continue` keeps the call at the end of the loop from
        // writing them twice.
        if (V < 14) {
            ScriviNonTenuti(c, s);
            continue;
        }
        u.GI(270, s.DIMUNIT());
        u.GI(271, s.DIMDEC());
        u.GI(272, s.DIMTDEC());
        u.GI(273, s.DIMALTU());
        u.GI(274, s.DIMALTTD());
        u.GI(275, s.DIMAUNIT());
        u.GI(280, s.DIMJUST());
        u.GI(281, s.DIMSD1());
        u.GI(282, s.DIMSD2());
        u.GI(283, s.DIMTOLJ());
        u.GI(284, s.DIMTZIN());
        u.GI(285, s.DIMALTZ());
        u.GI(286, s.DIMALTTZ());
        u.GI(287, s.DIMFIT());
        u.GI(288, s.DIMUPT());
        u.RigaCodice(148);
        u.NumeroBreve(s.DIMALTRND());
        u.GI(179, s.DIMADEC());
        u.GI(277, s.DIMLUNIT());
        u.GI(278, s.DIMDSEP());
        u.GI(279, s.DIMTMOVE());
        u.GI(289, s.DIMATFIT());
        // A pointer only to a record the file holds.
        const QString blocco = s.DIMLDRBLK().trimmed();
        if (c.usati.Contiene(ValoreHandle(blocco)))
            u.GT(341, blocco);
        u.GI(371, s.DIMLWD());
        u.GI(372, s.DIMLWE());
        ScriviNonTenuti(c, s);
    }
    u.G(0, "ENDTAB");
}

void TabellaBlockRecord(Contesto& c)
{
    Uscita& u = c.u;
    // The list is made before the table is opened, because its size is the row count.
    const auto record = RecordDaScrivere(c.d, c.V, c.blocchiOmessi);
    ApriTabella(c, "BLOCK_RECORD", c.fissi.blockRecord, qsizetype(record.size()));
    for (const auto& r : record) {
        ApriRecord(c, "BLOCK_RECORD", r->Handle(), "AcDbBlockTableRecord");
        const QString nome = NomeBloccoPerVersione(r->BlockName(), c.V);
        u.GT(2, nome);
        // The layout whose entities the block holds.
        for (const auto& l : c.layout)
            if (NomeBloccoPerVersione(l->BloccoLayout.toUpper(), c.V) == nome.toUpper()) {
                // The pointer goes both ways: the record names its layout here, and
                // ScriviOggettoLetto writes this record's handle in the layout. Both compare the
                // names converted and in upper case. The first layout that matches is taken.
                u.GT(340, l->Handle());
                break;
            }
        ScriviNonTenuti(c, *r);
    }
    u.G(0, "ENDTAB");
}

} // namespace

// Writes the tables that the version knows: four at version 10, VPORT, UCS, APPID and DIMSTYLE as
// well from 11, and BLOCK_RECORD from 13. LTYPE comes before LAYER, whose group 6 refers to line
// types by name.
void ScriviTabelle(Contesto& c)
{
    Uscita& u = c.u;
    u.G(0, "SECTION");
    u.G(2, "TABLES");
    if (c.V > 10)
        TabellaVport(c);
    TabellaLtype(c);
    TabellaLayer(c);
    TabellaStyle(c);
    TabellaView(c);
    if (c.V > 10) {
        TabellaUcs(c);
        TabellaAppid(c);
        TabellaDimstyle(c);
    }
    if (c.V >= 13)
        TabellaBlockRecord(c);
    u.G(0, "ENDSEC");
}

// Writes each block as a head, its entities and an end that has its own handle and repeats the
// layer. An empty layer name gives no group 8 in either place.
void ScriviBlocchi(Contesto& c)
{
    Uscita& u = c.u;
    const int16_t V = c.V;
    u.G(0, "SECTION");
    u.G(2, "BLOCKS");
    for (const auto& p : c.d.Blocks) {
        const DrawkelBlock& b = *p;
        // The same set that RecordDaScrivere leaves out, so a block and its record disappear
        // together.
        if (c.blocchiOmessi.contains(b.BlockName().toUpper()))
            continue;
        const QString nome = NomeBloccoPerVersione(b.BlockName(), V);
        u.G(0, "BLOCK");
        if (c.handle)
            u.GT(5, b.Handle());
        if (V > 12)
            u.G(100, "AcDbEntity");
        if (!b.LayerName().isEmpty())
            u.GT(8, b.LayerName());
        if (V > 12)
            u.G(100, "AcDbBlockBegin");
        u.GT(2, nome);
        if (!b.Xref().isEmpty() && V > 10)
            u.GT(1, b.Xref());
        u.GI(70, b.Flag());
        u.GR(10, b.X0());
        u.GR(20, b.Y0());
        u.GR(30, b.Z0());
        if (!b.LayerName().isEmpty() && V > 10)
            u.GT(3, nome);
        // The collection counts from 1. The collection and the position go along with the entity,
        // so that its writer can tell where it stands among its neighbours.
        const int32_t n = b.Entities.Count();
        for (int32_t i = 1; i <= n; ++i)
            ScriviEntita(c, *b.Entities.Item(i), &b.Entities, i);
        u.G(0, "ENDBLK");
        if (c.handle)
            u.GT(5, b.EndBlockHandle());
        if (V > 12)
            u.G(100, "AcDbEntity");
        if (!b.LayerName().isEmpty())
            u.GT(8, b.LayerName());
        if (V > 12)
            u.G(100, "AcDbBlockEnd");
    }
    u.G(0, "ENDSEC");
}

namespace {

// An object kept with its groups as read, under its owner (none when
// empty): its handle, the owner, then its own groups from its first
// subclass marker, without the groups of other applications ("{...}"). A
// layout names the record of its block; a picture's definition the file the
// model holds; any other pointer goes out only to a record the file holds.
void ScriviOggettoLetto(Contesto& c, const DrawkelObject& o, const QString& proprietario)
{
    Uscita& u = c.u;
    u.GT(0, o.ObjectType());
    u.GT(5, o.Handle());
    if (!proprietario.isEmpty()) {
        u.G(102, "{ACAD_REACTORS");
        u.GT(330, proprietario);
        u.G(102, "}");
        u.GT(330, proprietario);
    }
    const bool definizione = o.ObjectType() == QLatin1String("IMAGEDEF");
    QString recordBlocco;
    // Looks for the record among those the table has written. The handle stays empty when the
    // layout's block has none.
    if (o.IsLayout())
        for (const auto& r : RecordDaScrivere(c.d, c.V, c.blocchiOmessi))
            if (NomeBloccoPerVersione(r->BlockName().toUpper(), c.V) ==
                NomeBloccoPerVersione(o.BloccoLayout.toUpper(), c.V)) {
                recordBlocco = r->Handle();
                break;
            }
    // Set at the AcDbLayout marker and kept from there on. A 330 in an earlier part of the object
    // is an ordinary pointer and goes through the filter below.
    bool layout = false;
    for (const DrawkelGruppiLetti::Gruppo* p : o.GruppiPropri()) {
        const DrawkelGruppiLetti::Gruppo& g = *p;
        if (g.codice == 100)
            layout = layout || g.valore.trimmed() == QLatin1String("AcDbLayout");
        // Comes before the filter on purpose: the pointer is replaced, so it does not matter
        // whether the handle that was read is still in the file.
        if (layout && g.codice == 330) {
            u.GT(330, recordBlocco);
            continue;
        }
        if (PuntatoreLetto(g.codice) && !c.usati.Contiene(ValoreHandle(g.valore.trimmed())))
            continue;
        if (definizione && g.codice == 1) {
            u.GT(1, o.g1());
            continue;
        }
        u.GT(g.codice, g.valore);
    }
}

} // namespace

// Collects the objects that go back as they were read, in two steps: those with a key in the root
// dictionary, then those owned by one already taken, at whatever depth. In the result an owner
// comes before what it owns. Layouts with a key are left to LayoutDaScrivere.
std::vector<std::shared_ptr<DrawkelObject>> OggettiTenuti(const Drawkel& d, int16_t versione, bool ogniLetta)
{
    std::vector<std::shared_ptr<DrawkelObject>> tenuti;
    QSet<QString> chiavi, handle;
    // The kinds of version 13 from there, the others from 2000.
    static const QSet<QString> daR13 = {QStringLiteral("DWGPROPS"), QStringLiteral("ACAD_GROUP"),
                                        QStringLiteral("ACAD_MLINESTYLE"), QStringLiteral("ACAD_IMAGE_DICT")};
    // An object with a key needs groups to write and a key not yet taken. Below 2000 the four keys
    // above are enough, unless `ogniLetta` admits the others.
    for (const auto& o : d.Objects)
        if (!o->IsLayout() && !o->Chiave.isEmpty() && !o->Gruppi.empty() && !chiavi.contains(o->Chiave) &&
            (versione >= 2000 || ogniLetta || daR13.contains(o->Chiave))) {
            chiavi.insert(o->Chiave);
            handle.insert(o->Handle());
            tenuti.push_back(o);
        }
    // Those they own, under an owner written.
    QSet<const DrawkelObject*> presi;
    // Repeats until a pass takes nothing, because an owned object may stand before its owner. If A
    // belongs to B and B to a dictionary taken above, and the order is A, B, the first pass takes
    // B, the second A, and the third ends the loop. Objects taken are not taken again, so it does
    // end.
    for (bool altri = true; altri;) {
        altri = false;
        for (const auto& o : d.Objects)
            if (o->Chiave.isEmpty() && !o->Proprietario.isEmpty() && !o->Gruppi.empty() && !presi.contains(o.get()) &&
                handle.contains(o->Proprietario) && !handle.contains(o->Handle())) {
                presi.insert(o.get());
                handle.insert(o->Handle());
                tenuti.push_back(o);
                altri = true;
            }
    }
    return tenuti;
}

bool ChiaveTenuta(const std::vector<std::shared_ptr<DrawkelObject>>& tenuti, QLatin1String chiave)
{
    return std::any_of(tenuti.begin(), tenuti.end(), [&](const auto& o) { return o->Chiave == chiave; });
}

// Writes the root dictionary at once, then queues the other objects as functions with a place,
// sorts them and runs them. The functions refer to local variables here, which is sound because
// they run before the return.
void ScriviOggetti(Contesto& c)
{
    Uscita& u = c.u;
    const HandleFissi& h = c.fissi;
    const bool stiliStampa = c.V > 14;
    // The owner, in the reactors and as the object's own pointer.
    auto reattori = [&](const QString& proprietario) {
        u.G(102, "{ACAD_REACTORS");
        u.GT(330, proprietario);
        u.G(102, "}");
        u.GT(330, proprietario);
    };
    auto dizionario = [&](const QString& handle, const QString& proprietario) {
        u.G(0, "DICTIONARY");
        u.GT({5, 4}, handle);
        reattori(proprietario);
        u.G(100, "AcDbDictionary");
    };
    u.G(0, "SECTION");
    u.G(2, "OBJECTS");
    u.G(0, "DICTIONARY");
    u.GT({5, 4}, h.radice);
    u.G(330, "0");
    u.G(100, "AcDbDictionary");
    // The groups and the multiline styles of a file read go back as read;
    // the write makes its own where the drawing has none.
    const auto tenuti = OggettiTenuti(c.d, c.V, c.ogniLetta);
    // These two flags decide both the entry in the root dictionary and the object itself further
    // down; with only one of the two the file would have an entry without object or an object
    // without entry.
    const bool gruppi = !ChiaveTenuta(tenuti, QLatin1String("ACAD_GROUP"));
    const bool stiliMultilinea = !ChiaveTenuta(tenuti, QLatin1String("ACAD_MLINESTYLE"));
    struct Voce {
        QString nome, handle;
    };
    std::vector<Voce> voci;
    if (gruppi)
        voci.push_back({QStringLiteral("ACAD_GROUP"), h.gruppi});
    if (stiliMultilinea)
        voci.push_back({QStringLiteral("ACAD_MLINESTYLE"), h.stiliMultilinea});
    if (!c.layout.empty())
        voci.push_back({QStringLiteral("ACAD_LAYOUT"), h.layout});
    if (stiliStampa)
        voci.push_back({QStringLiteral("ACAD_PLOTSTYLENAME"), h.stiliStampa});
    for (const auto& o : tenuti)
        if (!o->Chiave.isEmpty())
            voci.push_back({o->Chiave, o->Handle()});
    // In the order read; those the file did not name after them.
    const auto posto = [&](const Voce& v) {
        // A name missing from the list gets the place after the last. With ACAD_MLINESTYLE and
        // ACAD_GROUP read in that order the places are 0 and 1, and ACAD_LAYOUT gets 2.
        const qsizetype i = c.d.VociRadice.indexOf(v.nome, 0);
        return i < 0 ? c.d.VociRadice.size() : i;
    };
    // The sort must be stable: the entries that were not read share one place and keep the order
    // in which they were added.
    std::stable_sort(voci.begin(), voci.end(), [&](const Voce& a, const Voce& b) { return posto(a) < posto(b); });
    for (const Voce& v : voci) {
        u.GT({3, 4}, v.nome);
        u.GT(350, v.handle);
    }
    // The other objects in the order read, each where the object of its
    // handle stood; those the file did not hold after them, in the order here.
    const auto& oggetti = c.d.Objects;
    // Two ways to find a place: by handle for the objects that the writer makes, which may take
    // over a handle of the file, and by address for the objects of the drawing.
    QHash<uint64_t, qsizetype> posti;
    QHash<const DrawkelObject*, qsizetype> propri;
    for (qsizetype i = 0; i < oggetti.Count(); ++i) {
        const DrawkelObject* o = oggetti.Item(int32_t(i) + 1).get();
        propri.insert(o, i);
        // Handle 0 gets no place, and when a handle occurs twice the first object keeps it.
        if (const uint64_t v = ValoreHandle(o->Handle().trimmed()); v != 0 && !posti.contains(v))
            posti.insert(v, i);
    }
    struct Pezzo {
        qsizetype posto;
        std::function<void()> scrivi;
    };
    std::vector<Pezzo> pezzi;
    // One beyond the last index, so whatever has no place sorts after the objects read.
    const qsizetype dopo = oggetti.Count();
    const auto aggiungi = [&](qsizetype posto, std::function<void()> scrivi) {
        pezzi.push_back({posto, std::move(scrivi)});
    };
    const auto dove = [&](const QString& handle) { return posti.value(ValoreHandle(handle.trimmed()), dopo); };
    const auto suo = [&](const DrawkelObject& o) { return propri.value(&o, dopo); };
    if (gruppi)
        aggiungi(dove(h.gruppi), [&] { dizionario(h.gruppi, h.radice); });
    if (stiliMultilinea)
        aggiungi(dove(h.stiliMultilinea), [&] {
            dizionario(h.stiliMultilinea, h.radice);
            u.G(3, "STANDARD");
            u.GT(350, h.multilineaStandard);
            u.G(0, "MLINESTYLE");
            u.GT({5, 4}, h.multilineaStandard);
            reattori(h.stiliMultilinea);
            u.G(100, "AcDbMlineStyle");
            for (const DxfGruppoScritto& g : kStileMultilineaStandard)
                u.G({g.codice, g.colonne}, g.valore);
        });
    if (stiliStampa)
        aggiungi(dove(h.stiliStampa), [&] {
            // The plot style that the layers name, the dictionary's default.
            u.G(0, "ACDBDICTIONARYWDFLT");
            u.GT({5, 4}, h.stiliStampa);
            reattori(h.radice);
            u.G(100, "AcDbDictionary");
            u.G(281, "1");
            u.G(3, "Normal");
            u.GT(350, h.stileStampaNormale);
            u.G(100, "AcDbDictionaryWithDefault");
            u.GT(340, h.stileStampaNormale);
            u.G(0, "ACDBPLACEHOLDER");
            u.GT({5, 4}, h.stileStampaNormale);
            reattori(h.stiliStampa);
        });
    if (!c.layout.empty()) {
        aggiungi(dove(h.layout), [&] {
            dizionario(h.layout, h.radice);
            for (const auto& l : c.layout) {
                u.GT(3, l->Chiave);
                u.GT(350, l->Handle());
            }
        });
        // `l` is captured by value: the function runs after this loop has ended, and a reference
        // to the loop's variable could not be relied on.
        for (const auto& l : c.layout)
            aggiungi(suo(*l), [&c, &h, l] { ScriviOggettoLetto(c, *l, h.layout); });
    }
    // A picture's definition may already be among the kept objects; this set stops the loop below
    // from writing it a second time.
    QSet<const DrawkelObject*> scritti;
    for (const auto& o : tenuti) {
        scritti.insert(o.get());
        // An object with a key belongs to the root dictionary, one without to the owner it was
        // read with, which OggettiTenuti has made sure is also written.
        aggiungi(suo(*o), [&c, &h, o] { ScriviOggettoLetto(c, *o, o->Chiave.isEmpty() ? o->Proprietario : h.radice); });
    }
    // The pictures' definitions outside the dictionary written: with their
    // groups as read where the model holds them, else from its fields.
    for (const auto& o : oggetti) {
        if (o->ObjectType() != QLatin1String("IMAGEDEF") || scritti.contains(o.get()))
            continue;
        aggiungi(suo(*o), [&c, &u, o] {
            if (!o->Gruppi.empty()) {
                ScriviOggettoLetto(c, *o, QString());
                return;
            }
            u.G(0, "IMAGEDEF");
            u.GT(5, o->Handle());
            u.G(100, "AcDbRasterImageDef");
            u.GT(1, o->g1());
            u.G({280, 5}, "   1");
        });
    }
    // Stable again, so the pieces placed at `dopo` keep the order in which they were queued.
    // Nothing but the root dictionary has been written up to this point.
    std::stable_sort(pezzi.begin(), pezzi.end(), [](const Pezzo& x, const Pezzo& y) { return x.posto < y.posto; });
    for (const Pezzo& p : pezzi)
        p.scrivi();
    u.G(0, "ENDSEC");
}

} // namespace caldavia::dxfscrittura
