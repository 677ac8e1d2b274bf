/*
 * Builds the JSON object that describes a whole project. ModelloInJson copies single values and
 * field groups straight into the root object, then turns each slot list into an array holding just
 * the records in use. Because free slots are skipped, an array position says nothing about the
 * slot, so each record carries its own slot number. The project is only read, through a const
 * reference.
 */
#include "core/ProgettoJson.h"

#include "core/Progetto.h"
#include "core/ProgettoModello.h"

#include <QJsonArray>
#include <charconv>
#include <cmath>

namespace caldavia {

// Converts through the shortest decimal text that identifies the float, so 0.1f gives 0.1; a plain
// cast would give 0.10000000149011612. Infinities and NaN skip the text step.
double dettaglio::FloatInJson(float valore)
{
    if (!std::isfinite(valore))
        return double(valore);
    char testo[32];
    // to_chars writes no terminating zero, so the returned end pointer must bound the parse below.
    const auto fine = std::to_chars(testo, testo + sizeof testo, valore).ptr;
    double d = 0;
    std::from_chars(testo, fine, d);
    return d;
}

namespace {

// The records in use of a list, each with its slot first; extra(o, k) adds
// members kept beside the record (pictures of the catalogue).
template <class Lista, class Extra> QJsonArray ListaInJson(const Lista& lista, Extra extra)
{
    QJsonArray a;
    // Slot 0 is never exported; a list of size 0 or 1 gives an empty array.
    for (int k = 1; k < int(lista.size()); ++k) {
        if (!InUso(lista[k].in_uso))
            continue;
        QJsonObject o = ValoreInJson(lista[k]).toObject();
        o.insert(QStringLiteral("slot"), k);
        extra(o, k);
        a.append(o);
    }
    return a;
}

template <class Lista> QJsonArray ListaInJson(const Lista& lista)
{
    return ListaInJson(lista, [](QJsonObject&, int) {});
}

// visita receives a callback and runs it on the fields of the group; each field's Nome() becomes
// the key, so a repeated name would overwrite the earlier value.
template <class Gruppo> QJsonObject GruppoInJson(Gruppo visita)
{
    QJsonObject o;
    visita([&o](const Campo& c, const auto& x) { o.insert(c.Nome(), ValoreInJson(x)); });
    return o;
}

} // namespace

QJsonObject ModelloInJson(const Progetto& p)
{
    QJsonObject m;
    m.insert(QStringLiteral("DatiGenerali"), ValoreInJson(p.DatiGenerali));
    m.insert(QStringLiteral("DatiAcquaCalda"), GruppoInJson([&p](auto&& v) { VisitaDatiAcquaCalda(p, v); }));
    m.insert(QStringLiteral("DatiCaldaia"), GruppoInJson([&p](auto&& v) { VisitaDatiCaldaia(p, v); }));
    m.insert(QStringLiteral("theta_Pint"), ValoreInJson(p.theta_Pint));
    m.insert(QStringLiteral("immagineGeneratore"), ValoreInJson(p.immagineGeneratore));
    m.insert(QStringLiteral("ProgrammaProgetto"), p.ProgrammaProgetto);
    m.insert(QStringLiteral("DataCreazioneProgetto"), p.DataCreazioneProgetto.toString(Qt::ISODate));
    m.insert(QStringLiteral("TempoImpiegato"), p.TempoImpiegato);

    m.insert(QStringLiteral("ZonaTermica"), ListaInJson(p.ZoneTermiche));
    QJsonArray regolazioni;
    // A regulation is kept or skipped by the in_uso of the zone in the same slot, so ListaInJson,
    // which tests the record itself, is not used here.
    for (int k = 1; k <= MaxZone; ++k) {
        if (!InUso(p.ZoneTermiche[k].in_uso))
            continue;
        QJsonObject o = ValoreInJson(p.RegolazioniZone[k]).toObject();
        o.insert(QStringLiteral("slot"), k);
        regolazioni.append(o);
    }
    m.insert(QStringLiteral("RegolazioneZona"), regolazioni);
    m.insert(QStringLiteral("ZonaATemperaturaCostante"), ListaInJson(p.ZoneATemperaturaCostante));
    m.insert(QStringLiteral("ZonaNonRiscaldata"), ListaInJson(p.ZoneNonRiscaldate));
    m.insert(QStringLiteral("Locale"), ListaInJson(p.Locali));
    m.insert(QStringLiteral("Locale_tcost"), ListaInJson(p.Locali_tcost));
    m.insert(QStringLiteral("Locale_nr"), ListaInJson(p.Locali_nr));
    m.insert(QStringLiteral("StrutturaEdilizia"), ListaInJson(p.StruttureDisperdenti));
    m.insert(QStringLiteral("PonteTermico"), ListaInJson(p.PontiTermiciDisperdenti));
    // Pictures sit in separate containers indexed by the same slot k, so these must reach as far
    // as the list.
    m.insert(QStringLiteral("StrutturaEdiliziaTipo"), ListaInJson(p.StruttureEdilizieTipo, [&p](QJsonObject& o, int k) {
                 o.insert(QStringLiteral("immagine"), ValoreInJson(p.ImmaginiStruttureTipo[k]));
                 o.insert(QStringLiteral("schema"), ValoreInJson(p.SchemiStruttureTipo[k]));
             }));
    m.insert(QStringLiteral("PonteTermicoTipo"), ListaInJson(p.PontiTermiciTipo, [&p](QJsonObject& o, int k) {
                 o.insert(QStringLiteral("immagine"), ValoreInJson(p.ImmaginiPontiTipo[k]));
             }));
    m.insert(QStringLiteral("Tubazione"), ListaInJson(p.elementi_rete));
    return m;
}

} // namespace caldavia
