#pragma once
// The drawing's header variables, one row each, in the order the DXF writer
// writes them; the model declares its variables from this table, the DXF
// reader reads by it and the writer writes by it.
//
//   V(X, NAME, member, type, form, code, columns, first, last, ...)
//
// X        the argument given to DRAWKEL_HEADER, handed on to V;
//
// NAME     the DXF variable ("$" in front in the file);
// member   the model's variable (a point's members carry the suffixes x, y, z
//          for groups 10, 20, 30);
// type     the member's type;
// form     how the value is read and written:
//          INT      a 16-bit integer;
//          MASK     a 16-bit integer whose value out of range leaves the member as it was;
//          FLAG     a 16-bit flag read through GroupValueToInteger;
//          REAL     a real;
//          TEXT     a text;
//          UPPER    a name, upper-cased when read;
//          POINT2   groups 10 and 20;
//          POINT3   groups 10, 20 and 30 (30 written above version 10);
//          DATE     a Julian day in the general number form; the extra
//                   argument is the day count the reader derives from it;
//          DURATION days and fraction in the general number form; the extra
//                   arguments are the fraction and the whole days the reader
//                   derives;
//          TIMER    a real member written as a whole number;
//          ACADVER  the release code: read, it sets the version read; written,
//                   it takes the code of the version written;
//          CODEPAGE the code page the texts of the file are in;
//          PTEXT, PCOLOR  a text or colour held by the model's property `member`;
//          VINT, VREAL, VPOINT2, VPOINT3  the old view settings: read into
//                   the drawing's `HeaderViewSettings`, written (versions up to
//                   10) from the viewport "*ACTIVE", whose properties are the
//                   extra arguments (VPOINT3 writes its 30 group in every version);
//          MODEL    a variable of the model that no header variable carries;
// code, columns  the value's group code line (the number right-aligned in
//          `columns` columns);
// first, last    the versions the writer writes the row in (9999: every later
//          version; 1, 0: never, only read).
#include <cstdint>

#define DRAWKEL_HEADER(V, X) \
    V(X, ACADVER, ACADVersion, QString, ACADVER, 1, 3, 0, 9999) \
    V(X, INSBASE, INSBASE, double, POINT3, 10, 3, 0, 9999) \
    V(X, EXTMIN, EXTMIN, double, POINT3, 10, 3, 0, 9999) \
    V(X, EXTMAX, EXTMAX, double, POINT3, 10, 3, 0, 9999) \
    V(X, LIMMIN, LIMMIN, double, POINT2, 10, 3, 0, 9999) \
    V(X, LIMMAX, LIMMAX, double, POINT2, 10, 3, 0, 9999) \
    V(X, ORTHOMODE, ORTHOMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, REGENMODE, REGENMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, FILLMODE, FILLMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, QTEXTMODE, QTEXTMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, MIRRTEXT, MIRRTEXT, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DRAGMODE, DRAGMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, LTSCALE, LTSCALE, double, REAL, 40, 2, 0, 9999) \
    V(X, OSMODE, OSMODE, int16_t, MASK, 70, 2, 0, 9999) \
    V(X, ATTMODE, ATTMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, TEXTSIZE, TEXTSIZE, double, REAL, 40, 2, 0, 9999) \
    V(X, TRACEWID, TRACEWID, double, REAL, 40, 2, 0, 9999) \
    V(X, TEXTSTYLE, CurrentTextStyle, QString, PTEXT, 7, 1, 0, 9999) \
    V(X, CLAYER, CurrentLayer, QString, TEXT, 8, 1, 0, 9999) \
    V(X, CELTYPE, CurrentLineType, QString, TEXT, 6, 1, 0, 9999) \
    V(X, CECOLOR, CurrentColor, int16_t, PCOLOR, 62, 2, 0, 9999) \
    V(X, DIMSCALE, DIMSCALE, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMASZ, DIMASZ, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMEXO, DIMEXO, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMDLI, DIMDLI, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMRND, DIMRND, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMDLE, DIMDLE, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMEXE, DIMEXE, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMTP, DIMTP, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMTM, DIMTM, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMTXT, DIMTXT, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMCEN, DIMCEN, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMTSZ, DIMTSZ, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMTOL, DIMTOL, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMLIM, DIMLIM, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMTIH, DIMTIH, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMTOH, DIMTOH, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMSE1, DIMSE1, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMSE2, DIMSE2, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMTAD, DIMTAD, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMZIN, DIMZIN, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMBLK, DIMBLK, QString, TEXT, 1, 1, 0, 9999) \
    V(X, DIMASO, DIMASO, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMSHO, DIMSHO, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMPOST, DIMPOST, QString, TEXT, 1, 1, 0, 9999) \
    V(X, DIMAPOST, DIMAPOST, QString, TEXT, 1, 1, 0, 9999) \
    V(X, DIMALT, DIMALT, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMALTD, DIMALTD, int16_t, INT, 70, 2, 0, 9999) \
    V(X, DIMALTF, DIMALTF, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMLFAC, DIMLFAC, double, REAL, 40, 2, 0, 9999) \
    V(X, DIMTOFL, DIMTOFL, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DIMTVP, DIMTVP, double, REAL, 40, 2, 11, 9999) \
    V(X, DIMTIX, DIMTIX, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DIMSOXD, DIMSOXD, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DIMSAH, DIMSAH, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DIMBLK1, DIMBLK1, QString, TEXT, 1, 1, 11, 9999) \
    V(X, DIMBLK2, DIMBLK2, QString, TEXT, 1, 1, 11, 9999) \
    V(X, DIMSTYLE, DIMSTYLE, QString, TEXT, 2, 1, 11, 9999) \
    V(X, DIMCLRD, DIMCLRD, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DIMCLRE, DIMCLRE, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DIMCLRT, DIMCLRT, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DIMTFAC, DIMTFAC, double, REAL, 40, 2, 11, 9999) \
    V(X, DIMGAP, DIMGAP, double, REAL, 40, 2, 11, 9999) \
    V(X, LUNITS, LUNITS, int16_t, INT, 70, 2, 0, 9999) \
    V(X, LUPREC, LUPREC, int16_t, INT, 70, 2, 0, 9999) \
    V(X, SKETCHINC, SKETCHINC, double, REAL, 40, 2, 0, 9999) \
    V(X, FILLETRAD, FILLETRAD, double, REAL, 40, 2, 0, 9999) \
    V(X, AUNITS, AUNITS, int16_t, INT, 70, 2, 0, 9999) \
    V(X, AUPREC, AUPREC, int16_t, INT, 70, 2, 0, 9999) \
    V(X, MENU, MENU, QString, TEXT, 1, 1, 0, 9999) \
    V(X, ELEVATION, CurrentElevation, double, REAL, 40, 2, 0, 9999) \
    V(X, PELEVATION, PELEVATION, double, REAL, 40, 2, 11, 9999) \
    V(X, THICKNESS, CurrentThickness, double, REAL, 40, 2, 0, 9999) \
    V(X, LIMCHECK, LIMCHECK, int16_t, INT, 70, 2, 0, 9999) \
    V(X, BLIPMODE, BLIPMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, CHAMFERA, CHAMFERA, double, REAL, 40, 2, 0, 9999) \
    V(X, CHAMFERB, CHAMFERB, double, REAL, 40, 2, 0, 9999) \
    V(X, SKPOLY, SKPOLY, int16_t, INT, 70, 2, 0, 9999) \
    V(X, TDCREATE, TDCREATE, double, DATE, 40, 2, 0, 9999, DateCreated) \
    V(X, TDUPDATE, TDUPDATE, double, DATE, 40, 2, 0, 9999, DateLastEdited) \
    V(X, TDINDWG, TDINDWG, double, DURATION, 40, 2, 0, 9999, TotalEditTime, TotalEditTimeDays) \
    V(X, TDUSRTIMER, TDUSRTIMER, double, DURATION, 40, 2, 0, 9999, UserTimer, UserTimerDays) \
    V(X, USRTIMER, USRTIMER, double, TIMER, 70, 2, 0, 9999) \
    V(X, ANGBASE, ANGBASE, double, REAL, 50, 2, 0, 9999) \
    V(X, ANGDIR, ANGDIR, int16_t, FLAG, 70, 2, 0, 9999) \
    V(X, PDMODE, PDMODE, int16_t, INT, 70, 2, 0, 9999) \
    V(X, PDSIZE, PDSIZE, double, REAL, 40, 2, 0, 9999) \
    V(X, PLINEWID, PLINEWID, double, REAL, 40, 2, 0, 9999) \
    V(X, COORDS, COORDS, int16_t, INT, 70, 2, 0, 9999) \
    V(X, SPLFRAME, SPLFRAME, int16_t, INT, 70, 2, 0, 9999) \
    V(X, SPLINETYPE, SPLINETYPE, int16_t, INT, 70, 2, 11, 9999) \
    V(X, SPLINESEGS, SPLINESEGS, int16_t, INT, 70, 2, 0, 9999) \
    V(X, ATTDIA, ATTDIA, int16_t, INT, 70, 2, 0, 9999) \
    V(X, ATTREQ, ATTREQ, int16_t, INT, 70, 2, 0, 9999) \
    V(X, HANDLING, HANDLING, int16_t, INT, 70, 2, 11, 9999) \
    V(X, HANDSEED, HANDSEED, QString, TEXT, 5, 1, 11, 9999) \
    V(X, SURFTAB1, SURFTAB1, int16_t, INT, 70, 2, 11, 9999) \
    V(X, SURFTAB2, SURFTAB2, int16_t, INT, 70, 2, 11, 9999) \
    V(X, SURFTYPE, SURFTYPE, int16_t, INT, 70, 2, 11, 9999) \
    V(X, SURFU, SURFU, int16_t, INT, 70, 2, 11, 9999) \
    V(X, SURFV, SURFV, int16_t, INT, 70, 2, 11, 9999) \
    V(X, UCSNAME, UCSName, QString, UPPER, 2, 1, 11, 9999) \
    V(X, UCSORG, UCSORG, double, POINT3, 10, 3, 11, 9999) \
    V(X, UCSXDIR, UCSXDIR, double, POINT3, 10, 3, 11, 9999) \
    V(X, UCSYDIR, UCSYDIR, double, POINT3, 10, 3, 11, 9999) \
    V(X, PUCSNAME, PUCSNAME, QString, UPPER, 2, 1, 11, 9999) \
    V(X, PUCSORG, PUCSORG, double, POINT3, 10, 3, 11, 9999) \
    V(X, PUCSXDIR, PUCSXDIR, double, POINT3, 10, 3, 11, 9999) \
    V(X, PUCSYDIR, PUCSYDIR, double, POINT3, 10, 3, 11, 9999) \
    V(X, USERI1, USERI1, int16_t, INT, 70, 2, 0, 9999) \
    V(X, USERI2, USERI2, int16_t, INT, 70, 2, 0, 9999) \
    V(X, USERI3, USERI3, int16_t, INT, 70, 2, 0, 9999) \
    V(X, USERI4, USERI4, int16_t, INT, 70, 2, 0, 9999) \
    V(X, USERI5, USERI5, int16_t, INT, 70, 2, 0, 9999) \
    V(X, USERR1, USERR1, double, REAL, 40, 2, 0, 9999) \
    V(X, USERR2, USERR2, double, REAL, 40, 2, 0, 9999) \
    V(X, USERR3, USERR3, double, REAL, 40, 2, 0, 9999) \
    V(X, USERR4, USERR4, double, REAL, 40, 2, 0, 9999) \
    V(X, USERR5, USERR5, double, REAL, 40, 2, 0, 9999) \
    V(X, WORLDVIEW, WORLDVIEW, int16_t, INT, 70, 2, 11, 9999) \
    V(X, SHADEDGE, SHADEDGE, int16_t, INT, 70, 2, 11, 9999) \
    V(X, SHADEDIF, SHADEDIF, int16_t, INT, 70, 2, 11, 9999) \
    V(X, TILEMODE, TILEMODE, int16_t, INT, 70, 2, 11, 9999) \
    V(X, MAXACTVP, MAXACTVP, int16_t, INT, 70, 2, 11, 9999) \
    V(X, PINSBASE, PINSBASE, double, POINT3, 10, 3, 11, 9999) \
    V(X, PLIMCHECK, PLIMCHECK, int16_t, INT, 70, 2, 11, 9999) \
    V(X, PEXTMIN, PEXTMIN, double, POINT3, 10, 3, 11, 9999) \
    V(X, PEXTMAX, PEXTMAX, double, POINT3, 10, 3, 11, 9999) \
    V(X, PLIMMIN, PLIMMIN, double, POINT2, 10, 3, 11, 9999) \
    V(X, PLIMMAX, PLIMMAX, double, POINT2, 10, 3, 11, 9999) \
    V(X, UNITMODE, UNITMODE, int16_t, INT, 70, 2, 11, 9999) \
    V(X, VISRETAIN, VISRETAIN, int16_t, INT, 70, 2, 11, 9999) \
    V(X, PLINEGEN, PLINEGEN, int16_t, INT, 70, 2, 11, 9999) \
    V(X, PSLTSCALE, PSLTSCALE, int16_t, INT, 70, 2, 11, 9999) \
    V(X, TREEDEPTH, TREEDEPTH, int16_t, INT, 70, 2, 11, 9999) \
    V(X, DWGCODEPAGE, DWGCODEPAGE, QString, CODEPAGE, 3, 2, 11, 9999) \
    V(X, LASTSAVEDBY, LASTSAVEDBY, QString, TEXT, 1, 3, 2001, 9999) \
    V(X, FASTZOOM, FASTZOOM, int16_t, VINT, 70, 2, 0, 10, FastZoomSetting) \
    V(X, GRIDMODE, GRIDMODE, int16_t, VINT, 70, 2, 0, 10, GridOnOff) \
    V(X, GRIDUNIT, GRIDUNIT, float, VPOINT2, 10, 3, 0, 10, GridSpacingX, GridSpacingY) \
    V(X, SNAPANG, SNAPANG, float, VREAL, 50, 2, 0, 10, SnapRotationAngle) \
    V(X, SNAPBASE, SNAPBASE, float, VPOINT2, 10, 3, 0, 10, SnapBasePointX, SnapBasePointY) \
    V(X, SNAPMODE, SNAPMODE, int16_t, VINT, 70, 2, 0, 10, SnapOnOff) \
    V(X, SNAPSTYLE, SNAPSTYLE, int16_t, VINT, 70, 2, 0, 10, SNAPSTYLE) \
    V(X, SNAPUNIT, SNAPUNIT, float, VPOINT2, 10, 3, 0, 10, SnapSpacingX, SnapSpacingY) \
    V(X, VIEWCTR, VIEWCTR, float, VPOINT2, 10, 3, 0, 10, Xc, Yc) \
    V(X, VIEWDIR, VIEWDIR, float, VPOINT3, 10, 3, 0, 10, ViewDirectionX, ViewDirectionY, ViewDirectionZ) \
    V(X, VIEWSIZE, VIEWSIZE, float, VREAL, 40, 2, 0, 10, ViewHeight) \
    V(X, AXISMODE, AXISMODE, int16_t, VINT, 70, 2, 1, 0) \
    V(X, AXISUNIT, AXISUNIT, float, VPOINT2, 10, 3, 1, 0) \
    V(X, SNAPISOPAIR, SNAPISOPAIR, int16_t, VINT, 70, 2, 1, 0) \
    V(X, ACADMAINTVER, ACADMAINTVER, int16_t, INT, 70, 2, 1, 0) \
    V(X, CELTSCALE, CELTSCALE, double, REAL, 40, 2, 1, 0) \
    V(X, CHAMFERC, CHAMFERC, double, REAL, 40, 2, 1, 0) \
    V(X, CHAMFERD, CHAMFERD, double, REAL, 40, 2, 1, 0) \
    V(X, CMLJUST, CMLJUST, int16_t, INT, 70, 2, 1, 0) \
    V(X, CELWEIGHT, CELWEIGHT, int16_t, INT, 370, 3, 1, 0) \
    V(X, CSHADOW, CSHADOW, int16_t, INT, 280, 3, 1, 0) \
    V(X, CEPSNID, CEPSNID, int16_t, INT, 390, 3, 1, 0) \
    V(X, CEPSNTYPE, CEPSNTYPE, int16_t, INT, 380, 3, 1, 0) \
    V(X, CMLSCALE, CMLSCALE, int16_t, INT, 40, 2, 1, 0) \
    V(X, CMLSTYLE, CMLSTYLE, QString, TEXT, 2, 1, 1, 0) \
    V(X, DELOBJ, DELOBJ, int16_t, INT, 70, 2, 1, 0) \
    V(X, DISPSILH, DISPSILH, int16_t, INT, 70, 2, 1, 0) \
    V(X, PICKSTYLE, PICKSTYLE, int16_t, INT, 70, 2, 1, 0) \
    V(X, PROXYGRAPHICS, PROXYGRAPHICS, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMALTTD, DIMALTTD, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMALTTZ, DIMALTTZ, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMALTU, DIMALTU, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMALTZ, DIMALTZ, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMAUNIT, DIMAUNIT, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMDEC, DIMDEC, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMFIT, DIMFIT, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMJUST, DIMJUST, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMSD1, DIMSD1, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMSD2, DIMSD2, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMTDEC, DIMTDEC, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMTOLJ, DIMTOLJ, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMTXSTY, DIMTXSTY, QString, TEXT, 7, 1, 1, 0) \
    V(X, DIMUNIT, DIMUNIT, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMUPT, DIMUPT, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMADEC, DIMADEC, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMALTRND, DIMALTRND, double, REAL, 40, 2, 1, 0) \
    V(X, DIMASSOC, DIMASSOC, int16_t, INT, 280, 3, 1, 0) \
    V(X, DIMATFIT, DIMATFIT, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMAZIN, DIMAZIN, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMDSEP, DIMDSEP, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMFAC, DIMFAC, int16_t, INT, 40, 2, 1, 0) \
    V(X, DIMLDRBLK, DIMLDRBLK, QString, TEXT, 1, 1, 1, 0) \
    V(X, DIMLUNIT, DIMLUNIT, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMLWD, DIMLWD, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMLWE, DIMLWE, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMTMOVE, DIMTMOVE, int16_t, INT, 70, 2, 1, 0) \
    V(X, DIMTZIN, DIMTZIN, int16_t, INT, 70, 2, 1, 0) \
    V(X, INSUNITS, INSUNITS, int16_t, MASK, 70, 2, 1, 0) \
    V(X, -, DateCreated, double, MODEL, 0, 0, 1, 0) \
    V(X, -, DateLastEdited, double, MODEL, 0, 0, 1, 0) \
    V(X, -, TotalEditTime, double, MODEL, 0, 0, 1, 0) \
    V(X, -, TotalEditTimeDays, int32_t, MODEL, 0, 0, 1, 0) \
    V(X, -, UserTimer, double, MODEL, 0, 0, 1, 0) \
    V(X, -, UserTimerDays, int32_t, MODEL, 0, 0, 1, 0) \
    V(X, -, ViewPortMinX, double, MODEL, 0, 0, 1, 0) \
    V(X, -, ViewPortMinY, double, MODEL, 0, 0, 1, 0) \
    V(X, -, ViewPortMaxX, double, MODEL, 0, 0, 1, 0) \
    V(X, -, ViewPortMaxY, double, MODEL, 0, 0, 1, 0) \
    V(X, -, PenAssignmentsFileName, QString, MODEL, 0, 0, 1, 0)

// The header's lengths in drawing units besides those of the dimensions
// (DRAWKEL_DIMSTYLE_LENGTHS), as L(member) each: they follow a scale.
#define DRAWKEL_HEADER_LENGTHS(L)                                                                            \
    L(TEXTSIZE) L(TRACEWID) L(SKETCHINC) L(FILLETRAD) L(CHAMFERA) L(CHAMFERB) L(CHAMFERC) L(PLINEWID)

// The header variables the model does not hold whose value (group 40) is a
// length of the drawing: the fixed length of the extension lines, the
// polysolid's height and width, the camera's height, the walk's step.
#define DRAWKEL_HEADER_LENGTHS_KEPT(L) L(DIMFXL) L(PSOLHEIGHT) L(PSOLWIDTH) L(CAMERAHEIGHT) L(STEPSIZE)

// The model's own variables of a row, as M(type, member) each.
#define DRAWKEL_MEMBRI_INT(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_MASK(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_FLAG(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_REAL(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_TEXT(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_UPPER(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_POINT2(V, t, m) V(t, m##x) V(t, m##y)
#define DRAWKEL_MEMBRI_POINT3(V, t, m) V(t, m##x) V(t, m##y) V(t, m##z)
#define DRAWKEL_MEMBRI_DATE(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_DURATION(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_TIMER(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_ACADVER(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_CODEPAGE(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_PTEXT(V, t, m)
#define DRAWKEL_MEMBRI_PCOLOR(V, t, m)
#define DRAWKEL_MEMBRI_VINT(V, t, m)
#define DRAWKEL_MEMBRI_VREAL(V, t, m)
#define DRAWKEL_MEMBRI_VPOINT2(V, t, m)
#define DRAWKEL_MEMBRI_VPOINT3(V, t, m)
#define DRAWKEL_MEMBRI_MODEL(V, t, m) V(t, m)
#define DRAWKEL_MEMBRI_RIGA(M, NAME, member, type, form, ...) DRAWKEL_MEMBRI_##form(M, type, member)
// Every variable the model keeps, as M(type, member).
#define DRAWKEL_HEADER_MEMBERS(M) DRAWKEL_HEADER(DRAWKEL_MEMBRI_RIGA, M)

namespace caldavia {

// The header's view variables that have no variable of the model: what the
// last file read into a drawing gave (the writer writes them from the
// viewport "*ACTIVE" instead).
struct DxfHeaderViewSettings {
    int16_t AXISMODE = 0;
    float AXISUNITx = 0, AXISUNITy = 0;
    int16_t FASTZOOM = 0;
    int16_t GRIDMODE = 0;
    float GRIDUNITx = 0, GRIDUNITy = 0;
    float SNAPANG = 0;
    float SNAPBASEx = 0, SNAPBASEy = 0;
    int16_t SNAPISOPAIR = 0;
    int16_t SNAPMODE = 0;
    int16_t SNAPSTYLE = 0;
    float SNAPUNITx = 0, SNAPUNITy = 0;
    float VIEWCTRx = 0, VIEWCTRy = 0;
    float VIEWDIRx = 0, VIEWDIRy = 0, VIEWDIRz = 0;
    float VIEWSIZE = 0;
};

} // namespace caldavia
