#include "core/ProgettoJson.h"

#include "core/Progetto.h"
#include "core/ProgettoModello.h"

#include <QJsonArray>
#include <charconv>
#include <cmath>

namespace caldavia {

double dettaglio::FloatInJson(float valore)
{
    if (!std::isfinite(valore))
        return double(valore);
    char testo[32];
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

template <class Gruppo> QJsonObject GruppoInJson(Gruppo visita)
{
    QJsonObject o;
    visita([&o](const Campo& c, const auto& x) { o.insert(c.Nome(), ValoreInJson(x)); });
    return o;
}

} // namespace

QJsonObject ModelloInJson()
{
    QJsonObject m;
    m.insert(QStringLiteral("DatiGenerali"), ValoreInJson(ProgettoCorrente().DatiGenerali));
    m.insert(QStringLiteral("DatiAcquaCalda"),
             GruppoInJson([](auto&& v) { VisitaDatiAcquaCalda(ProgettoCorrente(), v); }));
    m.insert(QStringLiteral("DatiCaldaia"), GruppoInJson([](auto&& v) { VisitaDatiCaldaia(ProgettoCorrente(), v); }));
    m.insert(QStringLiteral("theta_Pint"), ValoreInJson(ProgettoCorrente().theta_Pint));
    m.insert(QStringLiteral("immagineGeneratore"), ValoreInJson(ProgettoCorrente().immagineGeneratore));
    m.insert(QStringLiteral("ProgrammaProgetto"), ProgettoCorrente().ProgrammaProgetto);
    m.insert(QStringLiteral("DataCreazioneProgetto"), ProgettoCorrente().DataCreazioneProgetto.toString(Qt::ISODate));
    m.insert(QStringLiteral("TempoImpiegato"), ProgettoCorrente().TempoImpiegato);

    m.insert(QStringLiteral("ZonaTermica"), ListaInJson(ProgettoCorrente().ZoneTermiche));
    QJsonArray regolazioni;
    for (int k = 1; k <= MaxZone; ++k) {
        if (!InUso(ProgettoCorrente().ZoneTermiche[k].in_uso))
            continue;
        QJsonObject o = ValoreInJson(ProgettoCorrente().RegolazioniZone[k]).toObject();
        o.insert(QStringLiteral("slot"), k);
        regolazioni.append(o);
    }
    m.insert(QStringLiteral("RegolazioneZona"), regolazioni);
    m.insert(QStringLiteral("ZonaATemperaturaCostante"), ListaInJson(ProgettoCorrente().ZoneATemperaturaCostante));
    m.insert(QStringLiteral("ZonaNonRiscaldata"), ListaInJson(ProgettoCorrente().ZoneNonRiscaldate));
    m.insert(QStringLiteral("Locale"), ListaInJson(ProgettoCorrente().Locali));
    m.insert(QStringLiteral("Locale_tcost"), ListaInJson(ProgettoCorrente().Locali_tcost));
    m.insert(QStringLiteral("Locale_nr"), ListaInJson(ProgettoCorrente().Locali_nr));
    m.insert(QStringLiteral("StrutturaEdilizia"), ListaInJson(ProgettoCorrente().StruttureDisperdenti));
    m.insert(QStringLiteral("PonteTermico"), ListaInJson(ProgettoCorrente().PontiTermiciDisperdenti));
    m.insert(QStringLiteral("StrutturaEdiliziaTipo"),
             ListaInJson(ProgettoCorrente().StruttureEdilizieTipo, [](QJsonObject& o, int k) {
                 o.insert(QStringLiteral("immagine"), ValoreInJson(ProgettoCorrente().ImmaginiStruttureTipo[k]));
                 o.insert(QStringLiteral("schema"), ValoreInJson(ProgettoCorrente().SchemiStruttureTipo[k]));
             }));
    m.insert(QStringLiteral("PonteTermicoTipo"),
             ListaInJson(ProgettoCorrente().PontiTermiciTipo, [](QJsonObject& o, int k) {
                 o.insert(QStringLiteral("immagine"), ValoreInJson(ProgettoCorrente().ImmaginiPontiTipo[k]));
             }));
    m.insert(QStringLiteral("Tubazione"), ListaInJson(ProgettoCorrente().elementi_rete));
    return m;
}

} // namespace caldavia
