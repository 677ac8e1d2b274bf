// The DXF writer: the HEADER and CLASSES sections.
#include "drawing/DxfScritturaInterno.h"

#include "platform/Date.h"

#include <QDate>

#include <cmath>

namespace caldavia::dxfscrittura {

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

QString CodePagePerVersione(int16_t versione, const QString& attuale)
{
    if (versione == 11 || versione == 12)
        return QStringLiteral("iso8859-1");
    const QString ansi = QStringLiteral("ANSI_1252");
    if (versione == 14 || versione == 2000 || versione == 2004 || versione == 2007)
        return ansi;
    // The stored page stays when it is the one the texts are written in.
    const QString t = attuale.trimmed();
    return t.isEmpty() || t.compare(ansi, Qt::CaseInsensitive) == 0 ? attuale : ansi;
}

void ScriviIntestazione(Contesto& c)
{
    Drawkel& d = c.d;
    Uscita& u = c.u;
    const int16_t V = c.V;
    const bool sopra10 = V > 10;

    u.G("  0", "SECTION");
    u.G("  2", "HEADER");
    u.G("  9", "$ACADVER");
    u.Riga("  1");
    d.ACADVersion = VersioneAcad(V, d.ACADVersion);
    d.DWGCODEPAGE = CodePagePerVersione(V, d.DWGCODEPAGE);
    u.Testo(d.ACADVersion);

    auto nome = [&](const char* n) { u.G("  9", n); };
    auto intero = [&](const char* n, int64_t v) {
        nome(n);
        u.GI("70", v);
    };
    auto reale = [&](const char* n, auto v) {
        nome(n);
        u.GR("40", v);
    };
    auto testo = [&](const char* n, const char* codice, const QString& v) {
        nome(n);
        u.GT(codice, v);
    };
    auto punto = [&](const char* n, auto x, auto y, auto z, bool tre) {
        nome(n);
        u.GR(" 10", x);
        u.GR(" 20", y);
        if (tre)
            u.GR(" 30", z);
    };
    auto punto2 = [&](const char* n, auto x, auto y) {
        nome(n);
        u.GR(" 10", x);
        u.GR(" 20", y);
    };
    auto numero = [&](const char* n, double v) {
        nome(n);
        u.Riga("40");
        u.Numero(v);
    };

    punto("$INSBASE", d.INSBASEx, d.INSBASEy, d.INSBASEz, sopra10);
    punto("$EXTMIN", d.EXTMINx, d.EXTMINy, d.EXTMINz, sopra10);
    punto("$EXTMAX", d.EXTMAXx, d.EXTMAXy, d.EXTMAXz, sopra10);
    punto2("$LIMMIN", d.LIMMINx, d.LIMMINy);
    punto2("$LIMMAX", d.LIMMAXx, d.LIMMAXy);
    intero("$ORTHOMODE", d.ORTHOMODE);
    intero("$REGENMODE", d.REGENMODE);
    intero("$FILLMODE", d.FILLMODE);
    intero("$QTEXTMODE", d.QTEXTMODE);
    if (sopra10)
        intero("$MIRRTEXT", d.MIRRTEXT);
    intero("$DRAGMODE", d.DRAGMODE);
    reale("$LTSCALE", d.LTSCALE);
    intero("$OSMODE", d.OSMODE);
    intero("$ATTMODE", d.ATTMODE);
    reale("$TEXTSIZE", d.TEXTSIZE);
    reale("$TRACEWID", d.TRACEWID);
    if (d.CurrentTextStyle().isEmpty())
        d.SetCurrentTextStyle(QStringLiteral("STANDARD"));
    testo("$TEXTSTYLE", "7", d.CurrentTextStyle());
    if (d.CurrentLayer.isEmpty())
        d.CurrentLayer = d.Layers.IsEmpty() ? QStringLiteral("0") : d.Layers.First()->LayerName();
    testo("$CLAYER", "8", d.CurrentLayer);
    if (d.CurrentLineType.isEmpty())
        d.CurrentLineType = QStringLiteral("BYLAYER");
    testo("$CELTYPE", "6", d.CurrentLineType);
    nome("$CECOLOR");
    u.GI("62", d.CurrentColor());
    reale("$DIMSCALE", d.DIMSCALE);
    reale("$DIMASZ", d.DIMASZ);
    reale("$DIMEXO", d.DIMEXO);
    reale("$DIMDLI", d.DIMDLI);
    reale("$DIMRND", d.DIMRND);
    reale("$DIMDLE", d.DIMDLE);
    reale("$DIMEXE", d.DIMEXE);
    reale("$DIMTP", d.DIMTP);
    reale("$DIMTM", d.DIMTM);
    reale("$DIMTXT", d.DIMTXT);
    reale("$DIMCEN", d.DIMCEN);
    reale("$DIMTSZ", d.DIMTSZ);
    intero("$DIMTOL", d.DIMTOL);
    intero("$DIMLIM", d.DIMLIM);
    intero("$DIMTIH", d.DIMTIH);
    intero("$DIMTOH", d.DIMTOH);
    intero("$DIMSE1", d.DIMSE1);
    intero("$DIMSE2", d.DIMSE2);
    intero("$DIMTAD", d.DIMTAD);
    intero("$DIMZIN", d.DIMZIN);
    testo("$DIMBLK", "1", d.DIMBLK);
    intero("$DIMASO", d.DIMASO);
    intero("$DIMSHO", d.DIMSHO);
    testo("$DIMPOST", "1", d.DIMPOST);
    testo("$DIMAPOST", "1", d.DIMAPOST);
    intero("$DIMALT", d.DIMALT);
    intero("$DIMALTD", d.DIMALTD);
    reale("$DIMALTF", d.DIMALTF);
    reale("$DIMLFAC", d.DIMLFAC);
    if (sopra10) {
        intero("$DIMTOFL", d.DIMTOFL);
        reale("$DIMTVP", d.DIMTVP);
        intero("$DIMTIX", d.DIMTIX);
        intero("$DIMSOXD", d.DIMSOXD);
        intero("$DIMSAH", d.DIMSAH);
        testo("$DIMBLK1", "1", d.DIMBLK1);
        testo("$DIMBLK2", "1", d.DIMBLK2);
        testo("$DIMSTYLE", "2", d.DIMSTYLE);
        intero("$DIMCLRD", d.DIMCLRD);
        intero("$DIMCLRE", d.DIMCLRE);
        intero("$DIMCLRT", d.DIMCLRT);
        reale("$DIMTFAC", d.DIMTFAC);
        reale("$DIMGAP", d.DIMGAP);
    }
    intero("$LUNITS", d.LUNITS);
    intero("$LUPREC", d.LUPREC);
    reale("$SKETCHINC", d.SKETCHINC);
    reale("$FILLETRAD", d.FILLETRAD);
    intero("$AUNITS", d.AUNITS);
    intero("$AUPREC", d.AUPREC);
    testo("$MENU", "1", d.MENU);
    reale("$ELEVATION", d.CurrentElevation);
    if (sopra10)
        reale("$PELEVATION", d.PELEVATION);
    reale("$THICKNESS", d.CurrentThickness);
    intero("$LIMCHECK", d.LIMCHECK);
    intero("$BLIPMODE", d.BLIPMODE);
    reale("$CHAMFERA", d.CHAMFERA);
    reale("$CHAMFERB", d.CHAMFERB);
    intero("$SKPOLY", d.SKPOLY);
    const double oggi = SerialeDaData(QDate::currentDate()) + 2415019;
    if (d.TDCREATE == 0)
        d.TDCREATE = oggi;
    if (d.TDUPDATE == 0)
        d.TDUPDATE = oggi;
    numero("$TDCREATE", d.TDCREATE);
    numero("$TDUPDATE", d.TDUPDATE);
    numero("$TDINDWG", d.TDINDWG);
    numero("$TDUSRTIMER", d.TDUSRTIMER);
    // A flag in a 70 group: a whole number.
    intero("$USRTIMER", std::isfinite(d.USRTIMER) ? int64_t(std::llround(d.USRTIMER)) : 0);
    nome("$ANGBASE");
    u.GR("50", d.ANGBASE);
    intero("$ANGDIR", d.ANGDIR);
    intero("$PDMODE", d.PDMODE);
    reale("$PDSIZE", d.PDSIZE);
    reale("$PLINEWID", d.PLINEWID);
    intero("$COORDS", d.COORDS);
    intero("$SPLFRAME", d.SPLFRAME);
    if (sopra10)
        intero("$SPLINETYPE", d.SPLINETYPE);
    intero("$SPLINESEGS", d.SPLINESEGS);
    intero("$ATTDIA", d.ATTDIA);
    intero("$ATTREQ", d.ATTREQ);
    if (sopra10) {
        if (V <= 12)
            d.HANDLING = 0;
        intero("$HANDLING", d.HANDLING);
        testo("$HANDSEED", "5", d.HANDSEED);
        intero("$SURFTAB1", d.SURFTAB1);
        intero("$SURFTAB2", d.SURFTAB2);
        intero("$SURFTYPE", d.SURFTYPE);
        intero("$SURFU", d.SURFU);
        intero("$SURFV", d.SURFV);
        testo("$UCSNAME", "2", d.UCSName);
        punto("$UCSORG", d.UCSORGx, d.UCSORGy, d.UCSORGz, true);
        punto("$UCSXDIR", d.UCSXDIRx, d.UCSXDIRy, d.UCSXDIRz, true);
        punto("$UCSYDIR", d.UCSYDIRx, d.UCSYDIRy, d.UCSYDIRz, true);
        testo("$PUCSNAME", "2", d.PUCSNAME);
        punto("$PUCSORG", d.PUCSORGx, d.PUCSORGy, d.PUCSORGz, true);
        punto("$PUCSXDIR", d.PUCSXDIRx, d.PUCSXDIRy, d.PUCSXDIRz, true);
        punto("$PUCSYDIR", d.PUCSYDIRx, d.PUCSYDIRy, d.PUCSYDIRz, true);
    }
    intero("$USERI1", d.USERI1);
    intero("$USERI2", d.USERI2);
    intero("$USERI3", d.USERI3);
    intero("$USERI4", d.USERI4);
    intero("$USERI5", d.USERI5);
    reale("$USERR1", d.USERR1);
    reale("$USERR2", d.USERR2);
    reale("$USERR3", d.USERR3);
    reale("$USERR4", d.USERR4);
    reale("$USERR5", d.USERR5);
    if (sopra10) {
        intero("$WORLDVIEW", d.WORLDVIEW);
        intero("$SHADEDGE", d.SHADEDGE);
        intero("$SHADEDIF", d.SHADEDIF);
        intero("$TILEMODE", d.TILEMODE);
        intero("$MAXACTVP", d.MAXACTVP);
        punto("$PINSBASE", d.PINSBASEx, d.PINSBASEy, d.PINSBASEz, true);
        intero("$PLIMCHECK", d.PLIMCHECK);
        punto("$PEXTMIN", d.PEXTMINx, d.PEXTMINy, d.PEXTMINz, true);
        punto("$PEXTMAX", d.PEXTMAXx, d.PEXTMAXy, d.PEXTMAXz, true);
        punto2("$PLIMMIN", d.PLIMMINx, d.PLIMMINy);
        punto2("$PLIMMAX", d.PLIMMAXx, d.PLIMMAXy);
        intero("$UNITMODE", d.UNITMODE);
        intero("$VISRETAIN", d.VISRETAIN);
        intero("$PLINEGEN", d.PLINEGEN);
        intero("$PSLTSCALE", d.PSLTSCALE);
        intero("$TREEDEPTH", d.TREEDEPTH);
        testo("$DWGCODEPAGE", " 3", d.DWGCODEPAGE);
    }
    if (V > 2000)
        testo("$LASTSAVEDBY", "  1", d.LASTSAVEDBY);

    // The old view, grid and snap variables: the drawing's own "*ACTIVE" viewport.
    if (V <= 10) {
        std::shared_ptr<DrawkelViewport> vista;
        for (const auto& vp : d.ViewPorts)
            if (vp->ViewPortName() == QLatin1String("*ACTIVE")) {
                vista = vp;
                break;
            }
        if (vista) {
            const DrawkelViewport& v = *vista;
            intero("$FASTZOOM", v.FastZoomSetting());
            intero("$GRIDMODE", v.GridOnOff());
            punto2("$GRIDUNIT", v.GridSpacingX(), v.GridSpacingY());
            nome("$SNAPANG");
            u.GR("50", v.SnapRotationAngle());
            punto2("$SNAPBASE", v.SnapBasePointX(), v.SnapBasePointY());
            intero("$SNAPMODE", v.SnapOnOff());
            intero("$SNAPSTYLE", v.SNAPSTYLE());
            punto2("$SNAPUNIT", v.SnapSpacingX(), v.SnapSpacingY());
            punto2("$VIEWCTR", v.Xc(), v.Yc());
            punto("$VIEWDIR", v.ViewDirectionX(), v.ViewDirectionY(), v.ViewDirectionZ(), true);
            reale("$VIEWSIZE", v.ViewHeight());
        }
    }
    u.G("  0", "ENDSEC");
}

void ScriviClassi(Contesto& c)
{
    Uscita& u = c.u;
    u.G("  0", "SECTION");
    u.G("  2", "CLASSES");
    for (const auto& k : c.d.Classes) {
        u.G("  0", "CLASS");
        u.GT("  1", k->RecordName());
        u.GT("  2", k->CppClassName());
        u.GT("  3", k->ApplicationName());
        u.GI(" 90", k->ProxyFlags());
        if (c.V > 2000)
            u.GI(" 91", k->InstanceCount());
        u.GI("280", k->WasAProxyFlag());
        u.GI("281", k->IsAnEntityFlag());
    }
    u.G("  0", "ENDSEC");
}

} // namespace caldavia::dxfscrittura
