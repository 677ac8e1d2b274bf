#pragma once
// The one correspondence between a project structure type and the structure
// archive's record: each field of the type beside the field of the record
// that carries it. The copy of a type into a record (CopiaStrutturaTipo) and
// the copy of a record into a type (TipoDaStrutturaArchivio) both walk these
// lists, the first from the type to the record, the second back.
//
// A list calls f(field of the type, field of the record, length) for every
// pair, with the constness the caller gives each side. length is the fixed
// length (in characters) the type keeps a text at: the copy into the type
// cuts or pads the record's text to it, the copy into the record takes the
// type's text as it stands; 0 for every other field. Numbers pass unchanged,
// an integer converted to the other side's width.
//
// What the lists leave out, each copy handles itself: the type's in-use flag,
// a layer's place (posizione), its material's in-use flag and its own hatch
// picture (customPattern), the record's keys, the pictures, and the layer's
// thermal resistance, which the archive derives.
#include "core/ProgettoRecordArchivio.h"

#include <QString>
#include <type_traits>

namespace caldavia {

// The values of the structure itself: texts, numbers, and windows and panels
// 1 and 2 (element 0 holds nothing on either side).
template <class Tipo, class Archivio, class F>
void CoppieStrutturaTipo(Tipo& t, Archivio& a, F&& f)
{
    f(t.descrizione, a.descrizione, 0);
    f(t.categoria, a.tipologia, 0);
    f(t.adduttanza_interna, a.adduttanza_interna, 0);
    f(t.adduttanza_esterna, a.adduttanza_esterna, 0);
    f(t.resistenza_termica_sup_interna, a.resistenza_termica_sup_interna, 0);
    f(t.resistenza_termica_sup_esterna, a.resistenza_termica_sup_esterna, 0);
    f(t.trasmittanza, a.trasmittanza, 0);
    f(t.resistenza_termica, a.resistenza_termica, 0);
    f(t.massa_frontale, a.massa_frontale, 0);
    f(t.spessore_totale, a.spessore_totale, 0);
    f(t.tipos, a.tipos, 0);
    f(t.emissivita, a.emissivita, 0);
    f(t.nserr, a.nserr, 0);
    f(t.resistenza_interspazio, a.resistenza_interspazio, 0);
    f(t.resistenza_tapparella, a.resistenza_tapparella, 0);
    for (size_t n = 1; n <= size_t(MaxSerramenti); ++n) {
        f(t.Serramenti[n], a.Serramenti[n], 0);
        f(t.PannelliSerramento[n], a.Pannelli[n], 0);
    }
}

// A layer's material (DatiMateriale of the type, MaterialeArchivio of the
// record).
template <class Materiale, class MaterialeArchivio, class F>
void CoppieMaterialeStrato(Materiale& m, MaterialeArchivio& d, F&& f)
{
    f(m.descrizione, d.descrizione, 100);
    f(m.tipologia, d.tipologia, 25);
    f(m.densita, d.densita, 0);
    f(m.permeabilita1, d.permeabilita1, 0);
    f(m.permeabilita2, d.permeabilita2, 0);
    f(m.conducibilita, d.conducibilita, 0);
    f(m.capacita_termica, d.capacita_termica, 0);
    f(m.resistenza_vapore, d.resistenza_vapore, 0);
    f(m.maggiorazione, d.maggiorazione, 0);
    f(m.conduttanza, d.conduttanza, 0);
}

// A layer (Strato of the type, StratoArchivio of the record), its material
// included.
template <class Strato, class StratoArchivio, class F>
void CoppieStrato(Strato& s, StratoArchivio& e, F&& f)
{
    f(s.spessore, e.spessore, 0);
    f(s.pattern, e.pattern, 0);
    f(s.calcola_massa_superficiale, e.calcola_massa_superficiale, 0);
    CoppieMaterialeStrato(s.DatiMateriale, e.materiale, f);
}

// The walkers' two directions.
struct VersoArchivio {
    template <class V, class A>
    void operator()(const V& tipo, A& archivio, int) const
    {
        archivio = static_cast<A>(tipo);
    }
};

struct VersoTipo {
    template <class V, class A>
    void operator()(V& tipo, const A& archivio, int lunghezza) const
    {
        if constexpr (std::is_same_v<V, QString>)
            tipo = lunghezza > 0 ? TestoFisso(archivio, lunghezza) : archivio;
        else
            tipo = static_cast<V>(archivio);
    }
};

} // namespace caldavia
