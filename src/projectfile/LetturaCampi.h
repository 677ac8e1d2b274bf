#pragma once
// Reading a whole record of the project model from the elements named as its
// fields, through the model's field visitors. Nested records and arrays are
// left to the caller (each section reads them by its own rules), and so are
// the in-use flag and the fields named in `esclusi`.
#include "core/ProgettoCampi.h"
#include "projectfile/RegoleLettura.h"

#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace caldavia {

// One element into one field, by the field's type: numbers and whole numbers
// by the number rules, fixed-width texts (campo.lunghezza > 0) cut or filled,
// texts unchanged or trimmed, booleans, pictures.
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo&, float& valore, bool)
{
    return LeggiNumero(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo&, int16_t& valore, bool)
{
    return LeggiIntero(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo&, int32_t& valore, bool)
{
    return LeggiIntero(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo&, bool& valore, bool)
{
    return LeggiBooleano(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo& campo, QString& valore, bool pulito)
{
    if (campo.lunghezza > 0)
        return LeggiFisso(nodo, valore, campo.lunghezza, pulito);
    return pulito ? LeggiTestoPulito(nodo, valore) : LeggiTesto(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo&, QByteArray& valore, bool)
{
    return LeggiImmagine(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node&, const Campo&, double&, bool) { return false; }

inline bool Escluso(const char* nome, std::initializer_list<const char*> esclusi)
{
    if (std::strcmp(nome, "in_uso") == 0)
        return true;
    for (const char* e : esclusi)
        if (std::strcmp(nome, e) == 0)
            return true;
    return false;
}

// A picture that could not be decoded, for the list of the load's warnings.
inline void AvvisoImmagine(DocumentoLetto& d, const char* nome)
{
    d.Avviso(QStringLiteral("Immagine '%1' danneggiata: non caricata.").arg(QString::fromUtf8(nome)));
}

// Every field of `record` whose element `trova(name)` finds; a missing element
// leaves its field alone. Texts are trimmed when `pulito`. A damaged picture
// is noted among the warnings of `d`.
template <RecordModello R, class Trova>
void LeggiRecord(DocumentoLetto& d, R& record, Trova&& trova, bool pulito,
                 std::initializer_list<const char*> esclusi = {})
{
    Visita(record, [&](const Campo& campo, auto& valore) {
        using T = std::remove_cvref_t<decltype(valore)>;
        if constexpr (!RecordModello<T> && !EArrayModello<T>) {
            if (Escluso(campo.nome, esclusi))
                return;
            if (const pugi::xml_node nodo = trova(campo.nome))
                if (!LeggiValore(nodo, campo, valore, pulito) && std::is_same_v<T, QByteArray>)
                    AvvisoImmagine(d, campo.nome);
        }
    });
}

// The same for a list item: its children by name, texts trimmed.
template <RecordModello R>
void LeggiVoce(DocumentoLetto& d, const pugi::xml_node& voce, R& record,
               std::initializer_list<const char*> esclusi = {})
{
    LeggiRecord(d, record, FigliPerNome(voce), true, esclusi);
}

} // namespace caldavia
