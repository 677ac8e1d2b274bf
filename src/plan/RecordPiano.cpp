/*
 * Creates the project's structure, room and zone records from segments and polylines drawn on the
 * plan, with their areas, volumes and exposure. Records live in fixed tables used from index 1; a
 * creator takes the first free slot, fills it and stores the entity number that links record and
 * drawing. Those links are then followed the other way, to find the zone or room that contains a
 * new figure, so zones and rooms must exist before the structures that are to be assigned to them.
 * Slot 0 in a result means that nothing was created.
 */
#include "plan/RecordPiano.h"

#include "core/CodiciSpazio.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "plan/GeometriaPiano.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace caldavia {

namespace {

const QString FlagInUso = QStringLiteral("S");
constexpr int MaxLocaliDaPiano = 100;

template <typename Lista>
int16_t PrimoLibero(const Lista& lista, int ultimo)
{
    for (int i = 1; i <= ultimo; ++i)
        if (!InUso(lista[size_t(i)].in_uso))
            return int16_t(i);
    return 0;
}

// The outline of entity n when it is a polyline of at least three vertices.
const DrawkelEntity* Contorno(const Drawkel& piano, int32_t n)
{
    // The number may come from a stored link, so it is checked against the drawing before Item is
    // called; lines and other entity types give null.
    if (n < 1 || n > piano.Entities.Count())
        return nullptr;
    const DrawkelEntity& e = *piano.Entities.Item(n);
    const QString& tipo = e.EntityType();
    if (tipo != QLatin1String("POLYLINE") && tipo != QLatin1String("LWPOLYLINE"))
        return nullptr;
    return e.Vertexes().Count() >= 3 ? &e : nullptr;
}

// The plan outline an element is linked to, when its number names an entity.
const DrawkelEntity* Collegata(const Drawkel& piano, const QString& in_uso, int32_t numeroEnt)
{
    // Any entity type is accepted here; callers that need a usable outline also ask Contorno. The
    // pointer is borrowed from the drawing.
    if (!InUso(in_uso) || numeroEnt < 1 || numeroEnt > piano.Entities.Count())
        return nullptr;
    return piano.Entities.Item(numeroEnt).get();
}

using Contiene = std::function<bool(const DrawkelEntity&)>;

// The space code of the first zone holding the figure: thermal zones, then
// unheated (2000 + n), then constant-temperature (1000 + n); 0 for none.
int16_t ZonaCheContiene(const ModelloProgetto& m, const Drawkel& piano, const Contiene& contiene)
{
    // Table order decides between overlapping zones: a figure inside thermal zone 3 and unheated
    // zone 1 gives 3, because thermal zones are tried first.
    for (int n = 1; n <= MaxZone; ++n)
        if (const auto* z = Collegata(piano, m.ZoneTermiche[n].in_uso, m.ZoneTermiche[n].numeroEnt);
            z && contiene(*z))
            return int16_t(n);
    for (int n = 1; n <= MaxZone; ++n)
        if (const auto* z = Collegata(piano, m.ZoneNonRiscaldate[n].in_uso, m.ZoneNonRiscaldate[n].numeroEnt);
            z && contiene(*z))
            return CodificaSpazio(GenereSpazio::NonRiscaldato, n);
    for (int n = 1; n <= MaxZone; ++n)
        if (const auto* z =
                Collegata(piano, m.ZoneATemperaturaCostante[n].in_uso, m.ZoneATemperaturaCostante[n].numeroEnt);
            z && contiene(*z))
            return CodificaSpazio(GenereSpazio::TemperaturaCostante, n);
    return 0;
}

// Both ends inside by the outline-tolerant test, or else both by the
// vertical ray.
Contiene SegmentoDentro(float X1, float Y1, float X2, float Y2)
{
    // The coordinates are captured by copy, so the test can outlive this call. One end passing the
    // first point test and the other end the second is not enough.
    return [=](const DrawkelEntity& c) {
        return (punto_nel_contorno(X1, Y1, c) && punto_nel_contorno(X2, Y2, c)) ||
               (conta_intersezioni_raggio(X1, Y1, c) && conta_intersezioni_raggio(X2, Y2, c));
    };
}

// The fields every structure drawn on the plan writes alike.
void ScriviStruttura(StrutturaEdilizia& s, int16_t Tipo, int16_t zona)
{
    s.in_uso = FlagInUso;
    if (zona != 0)
        s.zona_termica = zona;
    s.struttura_tipo = Tipo;
    s.trasmittanza_totale = 0;
    s.areaeq = s.colore = s.Fer = s.g = s.Fc = s.angolo = s.angoloOrizz = s.angoloVert = 0;
    s.dsub = s.csub = s.bsuh = s.asuh = 0;
    s.Ft = 1;
}

template <typename Zona>
EsitoRecordPiano CreaZona(std::array<Zona, MaxZone + 1>& lista, const Drawkel& piano, int32_t EntityNumber,
                          const QString& avviso, const std::function<void(Zona&, double area)>& riempi)
{
    if (!Contorno(piano, EntityNumber))
        return {};
    const int16_t slot = PrimoLibero(lista, MaxZone);
    if (slot == 0)
        return {0, avviso};
    Zona& z = lista[size_t(slot)];
    z.in_uso = FlagInUso;
    riempi(z, FindArea(piano, EntityNumber));
    z.numeroEnt = EntityNumber;
    return {slot, QString()};
}

} // namespace

QString EsposizioneSegmento(const std::array<float, 4>& LineaNordSud, float X1, float Y1, float X2, float Y2)
{
    // Four zeros mean that no North-South line has been set. The result is two blanks, as wide as
    // the sector codes.
    if (LineaNordSud[0] == 0 && LineaNordSud[1] == 0 && LineaNordSud[2] == 0 && LineaNordSud[3] == 0)
        return QStringLiteral("  ");
    // Ends that are not finite numbers give no direction, hence no exposure.
    for (const float v : {X1, Y1, X2, Y2, LineaNordSud[0], LineaNordSud[1], LineaNordSud[2], LineaNordSud[3]})
        if (!std::isfinite(v))
            return QStringLiteral("  ");
    const double nord = GetLineAngle(LineaNordSud[0], LineaNordSud[1], LineaNordSud[2], LineaNordSud[3]);
    // The angle is measured from the north line, so a segment parallel to it and drawn the same
    // way gives 0 and falls in "E ". Drawing the segment the other way round turns the angle by
    // 180 and gives "O ", west.
    double r = double(GetLineAngle(X1, Y1, X2, Y2)) - nord;
    if (!std::isfinite(r))
        return QStringLiteral("  ");
    r = std::fmod(r, 360.0);
    while (r < 0)
        r += 360;
    // Adding 360 to a tiny negative angle can round to exactly 360, which belongs back at 0.
    while (r >= 360)
        r -= 360;
    static const char* const settori[] = {"E ", "NE", "N ", "NO", "O ", "SO", "S ", "SE"};
    // The eastern sector straddles 0, so it is taken out first; what remains gives k from 1 to 7.
    // For 90 the quotient is 1.5, k is 2 and the result "N "; 337.5 gives exactly 7, "SE".
    if (r <= 22.5 || r > 337.5)
        return QString::fromLatin1(settori[0]);
    const int k = int(std::ceil((r - 22.5) / 45.0)); // (22.5, 67.5] -> 1, ...
    return QString::fromLatin1(settori[k]);
}

bool SegmentoFinito(float X1, float Y1, float X2, float Y2, float AltezzaElemento)
{
    const auto finito = [](double v) { return std::isfinite(float(v)); };
    // Ends can be finite while their difference is not: 3e38 and -3e38 are 6e38 apart, beyond the
    // float range. Length times height is tested too, as it becomes the structure's surface,
    // stored as a float.
    return finito(X1) && finito(Y1) && finito(X2) && finito(Y2) && finito(double(X2) - X1) &&
           finito(double(Y2) - Y1) && finito(AltezzaElemento) &&
           finito(FindDistance(X1, Y1, X2, Y2) * double(AltezzaElemento));
}

std::vector<TrattoSegmento> TrattiNeiLocali(const ModelloProgetto& m, const Drawkel& piano, float X1, float Y1,
                                           float X2, float Y2)
{
    struct Stanza {
        int16_t slot;
        const DrawkelEntity* contorno;
    };
    std::vector<Stanza> stanze;
    for (int n = 1; n <= MaxLocali; ++n)
        if (const auto* c = Collegata(piano, m.Locali[n].in_uso, m.Locali[n].numeroEntPianta);
            c && Contorno(piano, m.Locali[n].numeroEntPianta))
            stanze.push_back({int16_t(n), c});
    // Rooms are tried in slot order, so the lower slot wins an overlap. conMezzo also requires the
    // middle of the stretch to be inside, which a concave room needs: both ends can lie on its
    // outline with the part between them outside.
    const auto stanzaDi = [&stanze](float xa, float ya, float xb, float yb, bool conMezzo) -> int16_t {
        const Contiene dentro = SegmentoDentro(xa, ya, xb, yb);
        const float xm = float((double(xa) + xb) / 2), ym = float((double(ya) + yb) / 2);
        for (const Stanza& s : stanze)
            if (dentro(*s.contorno) &&
                (!conMezzo || punto_nel_contorno(xm, ym, *s.contorno) || conta_intersezioni_raggio(xm, ym, *s.contorno)))
                return s.slot;
        return 0;
    };
    // A segment whose ends fit one room is returned uncut. The same single stretch, with locale 0,
    // serves when there are no rooms or the length is zero or not finite; !(L > 0) also catches
    // NaN.
    const std::vector<TrattoSegmento> intero = {{X1, Y1, X2, Y2, stanzaDi(X1, Y1, X2, Y2, false)}};
    const double dx = double(X2) - X1, dy = double(Y2) - Y1;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (intero[0].locale != 0 || stanze.empty() || !(L > 0) || !std::isfinite(L))
        return intero;

    // The places along the segment (0 at its start, 1 at its end) where an
    // outline's edge crosses it, or an outline's vertex or collinear edge
    // touches it.
    std::vector<double> tagli = {0, 1};
    // lungo projects a point on the segment as a fraction of its length, scarto is the signed
    // distance from its line. For the segment (0, 0)-(10, 0) the point (4, 0.0005) gives 0.4 and
    // -0.0005.
    const auto lungo = [&](double x, double y) { return ((x - X1) * dx + (y - Y1) * dy) / (L * L); };
    const auto scarto = [&](double x, double y) { return ((x - X1) * dy - (y - Y1) * dx) / L; };
    for (const Stanza& s : stanze) {
        const auto& v = s.contorno->Vertexes();
        const int32_t nv = v.Count();
        double lato = L;
        for (int32_t i = 1; i <= nv; ++i) {
            const auto& a = *v.Item(i);
            // i % nv + 1 closes the outline: with four vertices, the fourth is joined to the
            // first.
            const auto& b = *v.Item(i % nv + 1);
            lato = std::max(lato, std::hypot(b.X0() - a.X0(), b.Y0() - a.Y0()));
        }
        // The tolerance grows with the longer of the segment and the outline's longest side: 10
        // gives 0.001.
        const double tolleranza = 1e-4 * lato;
        for (int32_t i = 1; i <= nv; ++i) {
            const auto& a = *v.Item(i);
            const auto& b = *v.Item(i % nv + 1);
            const double ex = b.X0() - a.X0(), ey = b.Y0() - a.Y0();
            // A vertex close to the segment's line is a cut of its own. This also covers edges
            // lying along the segment, which the parallel test below skips.
            if (std::abs(scarto(a.X0(), a.Y0())) <= tolleranza)
                tagli.push_back(lungo(a.X0(), a.Y0()));
            const double den = dx * ey - dy * ex;
            if (den == 0)
                continue;
            // t is the crossing's place on the segment and u its place on the edge. For (0,
            // 0)-(10, 0) and the edge (4, -1)-(4, 3), den is 40, t 0.4 and u 0.25. Here u is
            // checked; t is left to the filter after the loops.
            const double t = ((a.X0() - X1) * ey - (a.Y0() - Y1) * ex) / den;
            const double u = ((a.X0() - X1) * dy - (a.Y0() - Y1) * dx) / den;
            if (u >= 0 && u <= 1)
                tagli.push_back(t);
        }
    }
    // The negated test also removes NaN, which would break the ordering that sort relies on.
    std::erase_if(tagli, [](double t) { return !(t >= 0 && t <= 1); });
    std::sort(tagli.begin(), tagli.end());

    // Cuts closer than a millionth of the segment's length are one.
    std::vector<double> punti;
    for (const double t : tagli)
        if (punti.empty() || t - punti.back() > 1e-6)
            punti.push_back(t);
    // A cut just before the end may have absorbed the final 1; restoring it keeps the stretches
    // reaching the segment's end. There are at least two entries, since 0 and 1 are both in the
    // list.
    punti.back() = 1;
    const auto punto = [&](double t, float& x, float& y) {
        x = t <= 0 ? X1 : t >= 1 ? X2 : float(X1 + t * dx);
        y = t <= 0 ? Y1 : t >= 1 ? Y2 : float(Y1 + t * dy);
    };
    std::vector<TrattoSegmento> tratti;
    for (size_t i = 1; i < punti.size(); ++i) {
        TrattoSegmento t;
        punto(punti[i - 1], t.X1, t.Y1);
        punto(punti[i], t.X2, t.Y2);
        t.locale = stanzaDi(t.X1, t.Y1, t.X2, t.Y2, true);
        // Neighbours in the same room are joined, so a cut that changes nothing leaves no trace.
        // Cuts 0, 0.4 and 1 with a room up to 0.4 give one stretch in the room and one with locale
        // 0.
        if (!tratti.empty() && tratti.back().locale == t.locale)
            tratti.back().X2 = t.X2, tratti.back().Y2 = t.Y2;
        else
            tratti.push_back(t);
    }
    const bool inUnLocale = std::any_of(tratti.begin(), tratti.end(), [](const TrattoSegmento& t) { return t.locale; });
    return inUnLocale ? tratti : intero;
}

int16_t LocaleCheContienePolilinea(const ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber)
{
    const DrawkelEntity* contorno = Contorno(piano, EntityNumber);
    if (!contorno)
        return 0;
    const auto& v = contorno->Vertexes();
    for (int n = 1; n <= MaxLocali; ++n) {
        const auto* c = Collegata(piano, m.Locali[n].in_uso, m.Locali[n].numeroEntPianta);
        if (!c || !Contorno(piano, m.Locali[n].numeroEntPianta))
            continue;
        bool tutti = true;
        for (int32_t i = 1; i <= v.Count() && tutti; ++i)
            tutti = punto_nel_contorno(float(v.Item(i)->X0()), float(v.Item(i)->Y0()), *c);
        if (tutti)
            return int16_t(n);
    }
    return 0;
}

int16_t PrimaStrutturaLibera(const ModelloProgetto& m)
{
    return PrimoLibero(m.StruttureDisperdenti, MaxStrutture);
}

int16_t PrimoLocaleLibero(const ModelloProgetto& m)
{
    return PrimoLibero(m.Locali, MaxLocaliDaPiano);
}

EsitoRecordPiano CreaStrutturaDaSegmento(ModelloProgetto& m, const Drawkel& piano,
                                         const std::array<float, 4>& LineaNordSud, float X1, float Y1, float X2,
                                         float Y2, int16_t Tipo, float AltezzaElemento,
                                         int16_t& StrutturaOpacaDaSottrarre)
{
    const int16_t slot = PrimaStrutturaLibera(m);
    // The pending subtraction is dropped here too, so that it cannot be applied to a later
    // structure.
    if (slot == 0) {
        StrutturaOpacaDaSottrarre = -1;
        return {0, AvvisoStruttureEsaurite};
    }
    StrutturaEdilizia& s = m.StruttureDisperdenti[size_t(slot)];
    const Contiene dentro = SegmentoDentro(X1, Y1, X2, Y2);
    ScriviStruttura(s, Tipo, ZonaCheContiene(m, piano, dentro));
    s.locale = 0;
    // The product is taken in double and rounded to two decimals before it is narrowed to float: a
    // length of 4 and a height of 2.7 give 10.8.
    s.superficie = float(ArrotondaPari(FindDistance(X1, Y1, X2, Y2) * double(AltezzaElemento), 2));
    s.esposizione = EsposizioneSegmento(LineaNordSud, X1, Y1, X2, Y2);
    s.adiacenza = AdiacenzaEsterno;
    s.collocazione = 0;
    s.handleDXF = 0;
    // The segment's entity is not in the drawing yet: this is the number the next one added will
    // take, so the caller must add it before any other entity.
    s.NumeroEntita = piano.Entities.Count() + 1;

    if (StrutturaOpacaDaSottrarre >= 1 && StrutturaOpacaDaSottrarre <= MaxStrutture) {
        float& opaca = m.StruttureDisperdenti[size_t(StrutturaOpacaDaSottrarre)].superficie;
        // An opaque surface of 12 with a new one of 2.5 becomes 9.5. When the new surface is
        // larger, the opaque one is left as it is and the new record is kept.
        if (s.superficie <= opaca)
            opaca -= s.superficie;
        else
            MessaggioErrore(QStringLiteral("Attenzione! La superfice della struttura opaca dalla quale sottrarre il "
                                           "valore della superfice vetrata appena inserita è inferiore alla stessa"));
    }
    StrutturaOpacaDaSottrarre = -1;

    for (int n = 1; n <= MaxLocali; ++n)
        if (const auto* c = Collegata(piano, m.Locali[n].in_uso, m.Locali[n].numeroEntPianta); c && dentro(*c)) {
            // The zone drawn around the structure holds; without one, the room's.
            const int16_t zona = s.zona_termica;
            // The call may write the room's own zone into the record, hence the copy taken before
            // it and put back after it. The break makes the first containing room win.
            AssegnaLocaleStruttura(m, s, int16_t(n));
            if (zona != 0)
                s.zona_termica = zona;
            break;
        }
    return {slot, QString()};
}

EsitoRecordPiano CreaStrutturaDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                          bool Terreno, int16_t Tipo)
{
    const DrawkelEntity* contorno = Contorno(piano, EntityNumber);
    if (!contorno)
        return {};
    const int16_t slot = PrimaStrutturaLibera(m);
    if (slot == 0)
        return {0, AvvisoStruttureEsaurite};
    const int16_t zona = ZonaCheContiene(m, piano, [contorno](const DrawkelEntity& z) {
        const auto& v = contorno->Vertexes();
        for (int32_t i = 1; i <= v.Count(); ++i)
            if (!punto_nel_contorno(float(v.Item(i)->X0()), float(v.Item(i)->Y0()), z))
                return false;
        return true;
    });
    StrutturaEdilizia& s = m.StruttureDisperdenti[size_t(slot)];
    ScriviStruttura(s, Tipo, zona);
    s.locale = 0;
    s.superficie = float(FindArea(piano, EntityNumber));
    // A horizontal structure faces up, towards the outside, whatever the slot held.
    s.esposizione = Terreno ? QStringLiteral("  ") : QStringLiteral("OZ");
    s.adiacenza = Terreno ? AdiacenzaTerreno : AdiacenzaEsterno;
    s.NumeroEntita = EntityNumber;
    return {slot, QString()};
}

EsitoRecordPiano CreaLocaleDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                       float AltezzaElemento)
{
    if (!Contorno(piano, EntityNumber))
        return {};
    const int16_t slot = PrimoLocaleLibero(m);
    if (slot == 0)
        return {0, AvvisoLocaliEsauriti};
    Locale& l = m.Locali[size_t(slot)];
    // Clears what an earlier room left in the slot, so it must come before the fields set below.
    l = LocaleVuoto();
    l.in_uso = FlagInUso;
    const double area = FindArea(piano, EntityNumber);
    l.volume = float(double(AltezzaElemento) * area);
    l.area_pavimento = float(area);
    l.descrizione = QStringLiteral("Locale ") + QString::number(slot);
    l.numeroEntPianta = EntityNumber;
    return {slot, QString()};
}

void ScriviZonaTermicaDelPiano(ZonaTermica& z, double area, double perimetro, double altezza)
{
    z.temperatura_interna = 20.0f;
    z.volume = float(altezza * area);
    // The rooms' air change, the one the design load counts.
    z.numero_ricambi_aria = 0.3f;
    // The zone is taken as a prism: walls plus floor and ceiling. An outline of 4 by 5 with height
    // 2.7 has perimeter 18 and area 20, hence 48.6 + 40 = 88.6.
    z.superficie = float(altezza * perimetro + 2 * area);
    z.tipo_erogazione = 1;
    z.tipo_terminale_erogazione = z.tipo_parete = z.temp_mandata_min_65 = z.tipo_altezza_interna = 0;
    // Net volume counts as 75% of gross: 54 gives 72. It reads z.volume, so that must be set
    // first.
    z.volume_lordo = z.volume / 0.75f;
    z.superfice_utile = float(area);
    z.rendimento_emissione = 0;
    z.tipo_rendimento_emissione = z.tipo_capacita_termica = 0;
    z.tipo_intonaco = z.tipo_pareti_esterne = z.tipo_pavimentazione = z.tipo_isolamento = -1;
    z.occ = z.appele = z.appill = z.cuci = z.totapp = 0;
    // The sheet's row that sets the heat capacity is hidden in this edition:
    // the zone's is computed from its structures.
    z.capacita_termica = CapacitaTermicaCalcolata;
    z.nf = z.no = z.nx = z.tac = z.etav = 0;
    z.tipof = QStringLiteral("C");
    z.nag = z.ndg = z.tla = 0;
    z.etae = z.etac = 1.0f;
}

void ScriviZonaTCostDelPiano(ZonaATemperaturaCostante& z, double area, double altezza)
{
    z.temperatura_interna = 18.0f;
    z.volume = float(altezza * area);
    z.numero_ricambi_aria = 0.5f;
    z.numero_ricambi_aria_zt = 0;
    z.zona_termica = 1;
}

void ScriviZonaNRDelPiano(ZonaNonRiscaldata& z, double area, double altezza)
{
    z.volume = float(altezza * area);
    z.numero_ricambi_aria = 0.5f;
    z.numero_ricambi_aria_zt = 0;
    z.Btrx = 0;
    z.tipo_calcolo = 0;
    z.zona_termica = 1;
}

EsitoRecordPiano CreaZonaTermicaDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                            float AltezzaElemento)
{
    const double perimetro = FindPerimeter(piano, EntityNumber);
    return CreaZona<ZonaTermica>(m.ZoneTermiche, piano, EntityNumber, AvvisoZoneTermicheEsaurite,
                                 [AltezzaElemento, perimetro](ZonaTermica& z, double area) {
        ScriviZonaTermicaDelPiano(z, area, perimetro, AltezzaElemento);
    });
}

EsitoRecordPiano CreaZonaTCostDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                          float AltezzaElemento)
{
    return CreaZona<ZonaATemperaturaCostante>(m.ZoneATemperaturaCostante, piano, EntityNumber,
                                              AvvisoZoneTCostEsaurite,
                                              [AltezzaElemento](ZonaATemperaturaCostante& z, double area) {
        ScriviZonaTCostDelPiano(z, area, AltezzaElemento);
    });
}

EsitoRecordPiano CreaZonaNRDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                       float AltezzaElemento)
{
    return CreaZona<ZonaNonRiscaldata>(m.ZoneNonRiscaldate, piano, EntityNumber, AvvisoZoneNREsaurite,
                                       [AltezzaElemento](ZonaNonRiscaldata& z, double area) {
        ScriviZonaNRDelPiano(z, area, AltezzaElemento);
    });
}

bool AggiungiVolumeDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                               float AltezzaElemento)
{
    const DrawkelEntity* contorno = Contorno(piano, EntityNumber);
    if (!contorno)
        return false;
    const double area = FindArea(piano, EntityNumber);
    // The perimeter of the straight sides between the vertices.
    const auto& v = contorno->Vertexes();
    // The table is filled from index 1 as the vertices are numbered, so its usable size is one
    // less than its length.
    TabellaVertici punti{};
    const int16_t n = int16_t(std::min<int32_t>(v.Count(), int32_t(punti.size()) - 1));
    for (int16_t i = 1; i <= n; ++i)
        punti[size_t(i)] = {float(v.Item(i)->X0()), float(v.Item(i)->Y0())};
    const double perimetro = perimetro_poligono(punti, n);
    // These are project totals that grow with each accepted call; no link to the outline is
    // stored, so calling twice for one polyline counts it twice.
    m.DatiGenerali.volume += float(double(AltezzaElemento) * area);
    m.DatiGenerali.superficie += float(double(AltezzaElemento) * perimetro + 2 * area);
    return true;
}

bool AggiungiSuperficieUtileDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber)
{
    if (!Contorno(piano, EntityNumber))
        return false;
    m.DatiGenerali.area_pavi += float(FindArea(piano, EntityNumber));
    return true;
}

} // namespace caldavia
