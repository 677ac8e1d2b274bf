#include "drawing/modello/DrawkelTipi.h"

#include <QHash>

namespace caldavia {

namespace {

using namespace tipi;

// Kept as read, with the model's insertion point or centre (group 10).
constexpr DrawkelDescrizioneTipo Punto(const char* nome, int16_t versione)
{
    return Letta(nome, nullptr, versione, W::Letta, G::Modello, S::No, O::Ancorata);
}
// Kept as read, with nothing the program knows of where it is.
constexpr DrawkelDescrizioneTipo Ignota(const char* nome, int16_t versione)
{
    return Letta(nome, nullptr, versione, W::Letta, G::Nessuna, S::No, O::Nessuna);
}

// The classes of other programs the model does not tell apart, by the first
// version that has them (R13 the kinds its classes brought; MESH is a kind
// of 2010, beyond the versions written).
constexpr DrawkelDescrizioneTipo kNominati[] = {
    // Its U and V (11, 12) are directions, as an image's.
    Letta("WIPEOUT", nullptr, 14, W::Letta, G::Modello, S::Gruppi, O::Ancorata)
        .conPunti(R::Vettore, R::Vettore, R::Fisso)
        .conRuoliGruppi(DrawkelRuoliGruppiTipo::Cancellazione),
    Punto("RTEXT", 14),
    Punto("ARCALIGNEDTEXT", 14),
    Ignota("MPOLYGON", 2000),
    Punto("ACAD_TABLE", 2004),
    Punto("ARC_DIMENSION", 2004),
    Punto("LARGE_RADIAL_DIMENSION", 2004),
    Letta("MULTILEADER", nullptr, 2007, W::Letta, G::Gruppi, S::No, O::Figura, F::Multidirettrice),
    Letta("MLEADER", nullptr, 2007, W::Letta, G::Gruppi, S::No, O::Figura, F::Multidirettrice),
    Punto("HELIX", 2007),
    Punto("LIGHT", 2007),
    Ignota("SECTIONOBJECT", 2007),
    Ignota("SURFACE", 2007),
    Ignota("EXTRUDEDSURFACE", 2007),
    Ignota("LOFTEDSURFACE", 2007),
    Ignota("REVOLVEDSURFACE", 2007),
    Ignota("SWEPTSURFACE", 2007),
    Ignota("PLANESURFACE", 2007),
    Punto("DWFUNDERLAY", 2007),
    Punto("DGNUNDERLAY", 2007),
    Punto("PDFUNDERLAY", 2007),
    Letta("MESH", nullptr, 2010, W::Letta, G::Gruppi, S::No, O::Figura, F::Maglia),
    Ignota("NURBSURFACE", 2013),
    Ignota("POINTCLOUD", 2013),
    Ignota("POINTCLOUDEX", 2013),
    Punto("GEOPOSITIONMARKER", 2013),
};

static_assert(RuoliCoerenti(kNominati), "a kind whose groups follow a transform names their roles");
static_assert(FormeCoerenti(kNominati), "a kind's shape agrees with its geometry, figure, block and points");

} // namespace

const DrawkelDescrizioneTipo& DrawkelDescrizioneNome(const QString& nome)
{
    static const QHash<QString, const DrawkelDescrizioneTipo*> perNome = [] {
        QHash<QString, const DrawkelDescrizioneTipo*> h;
        for (const DrawkelDescrizioneTipo& t : kNominati)
            h.insert(QString::fromLatin1(t.nome), &t);
        return h;
    }();
    const DrawkelDescrizioneTipo* t = perNome.value(nome, nullptr);
    return t ? *t : DrawkelDescrizione(DrawkelEntityKind::Other);
}

const DrawkelDescrizioneTipo& DrawkelDescrizione(const DrawkelEntity& e)
{
    return e.Kind() == DrawkelEntityKind::Other ? DrawkelDescrizioneNome(e.EntityType()) : DrawkelDescrizione(e.Kind());
}

} // namespace caldavia
