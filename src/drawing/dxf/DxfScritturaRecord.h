#pragma once
// What the writers of the entity records share: the record being written,
// the parts of the records that the conversions for old versions and the
// writers of each kind both use, and the writer of a kind.
#include "drawing/dxf/DxfScritturaInterno.h"

#include <QString>

#include <vector>

namespace caldavia::dxfscrittura {

inline bool AlmenoUno(double a, double b, double c) { return a != 0 || b != 0 || c != 0; }
// A vertex width given (not 0, not the mark of none).
inline bool LarghezzaData(float w) { return w != 0 && w != DrawkelWidthNotGiven; }

// One record being written: the entity, the version and what the record's
// writers share.
struct Record {
    Contesto& c;
    Uscita& u;
    const DrawkelEntity& e;
    DrawkelEntityKind k;
    int16_t V;
    bool r13;
    const DrawkelCollection<DrawkelEntity>* collezione;
    int32_t posizione;
    // A light polyline written as POLYLINE (versions up to 13).
    bool convertita = false;
    // The third coordinates of points 0 to 3: from version 12 the elevation
    // stands in them.
    double z0 = 0, z1 = 0, z2 = 0, z3 = 0;
    // The groups the model does not hold, written in the part they were
    // read in (null when there are none, or they no longer apply), those
    // written, and the part being written.
    const DrawkelGruppiLetti* resto = nullptr;
    std::vector<bool> restoScritto{};
    QString parte{};
    bool chiuso = false;

    // A point: groups n, n+10 and (above version 10, or always when `tre`)
    // n+20.
    template <class X, class Y, class Z>
    void Punto(int n, X x, Y y, Z z, bool tre = false)
    {
        u.GR(n, x);
        u.GR(n + 10, y);
        if (tre || V > 10)
            u.GR(n + 20, z);
    }
    // The same, only when some coordinate is not 0.
    template <class X, class Y, class Z>
    void PuntoSe(int n, X x, Y y, Z z, bool tre = false)
    {
        if (AlmenoUno(x, y, z))
            Punto(n, x, y, z, tre);
    }
    // A real keeps its width: a single is written from its own shortest text.
    template <class T>
    void RealeSe(int n, T v)
    {
        if (v != 0)
            u.GR(n, v);
    }
    void InteroSe(int n, int64_t v)
    {
        if (v != 0)
            u.GI(n, v);
    }
    void Marcatore(const char* sottoclasse)
    {
        if (r13) {
            Parte(QString::fromLatin1(sottoclasse));
            u.G(100, sottoclasse);
        }
    }
    // A new part begins: the groups not held of the part that ends are
    // written at its end.
    void Parte(const QString& sottoclasse);
    // The record's own groups end: the groups not held not yet written, then
    // the extended data. Once; before the vertices or the sequence end that
    // follow a record.
    void Chiudi();
};

using Scrittore = void (*)(Record&);
// The writer of the records of a kind.
Scrittore ScrittorePer(DrawkelEntityKind k);

// The groups every entity has in its AcDbEntity part, after the marker.
void Comuni(Contesto& c, const DrawkelEntity& e);
// "AcDb" and the type with only its first letter upper-cased (AcDbXline).
QString SottoclasseGenerica(const QString& tipo);
// The subclass of the types with a fixed one; null for the others.
const char* Sottoclasse(DrawkelEntityKind k, const DrawkelEntity& e);
// A text cut into pieces of at most 250 characters, never inside a pair of surrogates.
std::vector<QString> Pezzi(const QString& testo);
// Line breaks inside an MTEXT are its "\\P" code.
QString InterruzioniMText(QString testo);
// The handle of a record that the version's dialect carries.
void HandleSe(Contesto& c, const QString& handle);
// The first version that holds a group the model does not hold of a kind
// (0 every version), beyond the dialect it was read in; `incorporato` for
// a group of an embedded object.
int16_t PrimaVersioneGruppo(DrawkelEntityKind k, int codice, bool incorporato);
// The groups of a sub-record (VERTEX, SEQEND) the model does not hold, of
// kind k: with `entita` those of its AcDbEntity part, whatever the dialect
// they were read in; else those of its own parts, in the dialect they were
// read in, and its extended data. Nothing for groups a transform could not carry.
void ScriviRestoSottoRecord(Contesto& c, const DrawkelGruppiLetti* g, DrawkelEntityKind k, bool entita);
// The sequence end of a run of vertices or attributes: its layer (none when
// empty) and the groups kept of it.
void ScriviFineSequenza(Contesto& c, const QString& handle, const QString& layer = {},
                        const DrawkelGruppiLetti* resto = nullptr);
// The flag of the vertices that follow a POLYLINE and its mesh sizes, among
// its own groups; then its vertices (3D or not), and those of an LWPOLYLINE
// written as one.
void ScriviSeguonoVertici(Contesto& c, const DrawkelEntity& e);
void ScriviVerticiPolilinea(Contesto& c, const DrawkelEntity& e, bool tre_d);
void ScriviVerticiConvertiti(Contesto& c, const DrawkelEntity& e);

} // namespace caldavia::dxfscrittura
