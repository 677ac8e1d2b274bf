#include "calc/Adiacenza.h"

#include "core/CodiciSpazio.h"

namespace caldavia {

namespace {

using Genere = SpazioAdiacente::Genere;

// The space of one kind that n names: its room n, with the room's zone, or,
// with no room n in use, its zone n.
template <class Locale, class Zona>
void cerca(SpazioAdiacente& s, int n, const std::array<Locale, MaxLocali + 1>& locali,
           const std::array<Zona, MaxZone + 1>& zone)
{
    const auto zonaInUso = [&zone](int z) { return SlotValido(z, MaxZone) && InUso(zone[size_t(z)].in_uso); };
    if (SlotValido(n, MaxLocali) && InUso(locali[size_t(n)].in_uso)) {
        s.locale = n;
        s.zona = zonaInUso(locali[size_t(n)].zona) ? locali[size_t(n)].zona : 0;
    } else if (zonaInUso(n)) {
        s.zona = n;
    }
}

double riduzione(double thetaI, double thetaX, double thetaE)
{
    return thetaI != thetaE ? (thetaI - thetaX) / (thetaI - thetaE) : 0.0;
}

} // namespace

SpazioAdiacente spazio_adiacente(const Progetto& p, int adiacenza)
{
    SpazioAdiacente s;
    const CodiceSpazio c = DecodificaAdiacenza(adiacenza);
    s.numero = c.numero;
    switch (c.genere) {
    case GenereSpazio::Esterno:
        s.genere = Genere::Esterno;
        break;
    case GenereSpazio::Terreno:
        s.genere = Genere::Terreno;
        break;
    case GenereSpazio::Interno:
        s.genere = Genere::Interno;
        break;
    case GenereSpazio::TemperaturaCostante:
        s.genere = Genere::TemperaturaCostante;
        cerca(s, c.numero, p.Locali_tcost, p.ZoneATemperaturaCostante);
        break;
    case GenereSpazio::NonRiscaldato:
        s.genere = Genere::NonRiscaldato;
        cerca(s, c.numero, p.Locali_nr, p.ZoneNonRiscaldate);
        break;
    case GenereSpazio::Riscaldato:
    case GenereSpazio::Nessuno:
        break;
    }
    return s;
}

double temperatura_adiacente(const Progetto& p, const SpazioAdiacente& s, CalcoloAdiacenza calcolo)
{
    if (s.genere != Genere::TemperaturaCostante || s.NonDefinito())
        return 0;
    const bool zona = s.zona != 0 && (calcolo == CalcoloAdiacenza::Fabbisogno || s.locale == 0);
    return zona ? p.ZoneATemperaturaCostante[size_t(s.zona)].temperatura_interna
                : p.Locali_tcost[size_t(s.locale)].temperatura_interna;
}

double fattore_adiacente(const Progetto& p, const SpazioAdiacente& s, double thetaI, double thetaE,
                         CalcoloAdiacenza calcolo)
{
    if (s.genere == Genere::Esterno)
        return 1;
    if (s.NonDefinito())
        return 0;
    if (s.genere == Genere::TemperaturaCostante)
        return riduzione(thetaI, temperatura_adiacente(p, s, calcolo), thetaE);
    if (s.genere != Genere::NonRiscaldato)
        return 0;
    if (s.zona != 0 && (calcolo == CalcoloAdiacenza::Fabbisogno || s.locale == 0))
        return p.b_tr_znr[size_t(s.zona)];
    const Locale_nr& nr = p.Locali_nr[size_t(s.locale)];
    return nr.tipo_calcolo == 1 ? double(nr.bu) : riduzione(thetaI, nr.temperatura_interna, thetaE);
}

QString AvvisoAdiacenzaNonDefinita(int s)
{
    return QStringLiteral("La struttura %1 è adiacente a un locale non definito").arg(s);
}

} // namespace caldavia
