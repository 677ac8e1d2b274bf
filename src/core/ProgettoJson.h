#pragma once
// The project model as JSON, for caldavia-dump and the tests: one member per
// record type ("DatiGenerali", "ZonaTermica", "Locale", ...), each list
// holding only the records in use as objects with "slot" and the fields by
// the names the project file gives them, nested records nested, arrays as
// JSON arrays whose element i is index i (index 0 included). Fixed-length
// texts keep their blanks; pictures are base64 text ("" for none); a float
// is written as the shortest decimal that reads back as the same float.
#include "core/ProgettoCampi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <type_traits>

namespace caldavia {

struct Progetto;

// The whole model of a project (after NuovoProgetto or a load).
QJsonObject ModelloInJson(const Progetto& p);

namespace dettaglio {
double FloatInJson(float valore);
} // namespace dettaglio

// One record, array or field of the model in the same form.
template <class T> QJsonValue ValoreInJson(const T& valore)
{
    if constexpr (RecordModello<T>) {
        QJsonObject o;
        Visita(valore, [&o](const Campo& c, const auto& x) { o.insert(c.Nome(), ValoreInJson(x)); });
        return o;
    } else if constexpr (EArrayModello<T>) {
        QJsonArray a;
        for (const auto& e : valore)
            a.append(ValoreInJson(e));
        return a;
    } else if constexpr (std::is_same_v<T, QString>) {
        return valore;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return QString::fromLatin1(valore.toBase64());
    } else if constexpr (std::is_same_v<T, float>) {
        return dettaglio::FloatInJson(valore);
    } else if constexpr (std::is_same_v<T, bool>) {
        return valore;
    } else if constexpr (std::is_integral_v<T>) {
        return qint64(valore);
    } else {
        static_assert(std::is_same_v<T, double>, "field type without a JSON form");
        return valore;
    }
}

} // namespace caldavia
