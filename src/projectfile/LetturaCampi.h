#pragma once
// Reading a whole record of the project model from the elements named as its
// fields, through the model's field tables (core/ProgettoCampi.h): every
// field the table says the file holds for reading, in the form it declares.
// Arrays of records are left to the caller (each section reads them by its
// own rules), and so are the fields read by a rule of their own
// (Campo::aParte).
#include "core/ProgettoCampi.h"
#include "projectfile/RegoleLettura.h"

#include <cstdio>
#include <type_traits>

namespace caldavia {

// One element into one field, by the field's type: numbers and whole numbers
// by the number rules (with the locale's separators where the table says
// so), fixed-width texts (campo.lunghezza > 0) cut or filled, texts
// unchanged or trimmed, booleans, pictures.
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo&, float& valore, bool)
{
    return LeggiNumero(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo& campo, int16_t& valore, bool)
{
    if (campo.forma == Forma::ConSegno || campo.forma == Forma::InteroLocale)
        return LeggiInteroLocale(nodo, valore);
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
    pulito = pulito || campo.pulito;
    if (campo.lunghezza > 0)
        return LeggiFisso(nodo, valore, campo.lunghezza, pulito);
    return pulito ? LeggiTestoPulito(nodo, valore) : LeggiTesto(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node& nodo, const Campo&, QByteArray& valore, bool)
{
    return LeggiImmagine(nodo, valore);
}
inline bool LeggiValore(const pugi::xml_node&, const Campo&, double&, bool) { return false; }

// A picture that could not be decoded, for the list of the load's warnings.
inline void AvvisoImmagine(DocumentoLetto& d, const char* nome)
{
    d.Avviso(QStringLiteral("Immagine '%1' danneggiata: non caricata.").arg(QString::fromUtf8(nome)));
}

// One field that is no record nor array from the element `trova(name)` finds;
// a missing element leaves the field alone, a damaged picture is noted.
template <class T, class Trova>
void LeggiCampo(DocumentoLetto& d, const Campo& campo, T& valore, Trova&& trova, bool pulito)
{
    if (const pugi::xml_node nodo = trova(campo.nome))
        if (!LeggiValore(nodo, campo, valore, pulito) && std::is_same_v<T, QByteArray>)
            AvvisoImmagine(d, campo.nome);
}

// A table of numbers in the layout its Campo declares; `trova` is given the
// path of each element ("temperature_esterne/Mese01", "aree_equivalenti_Mese01").
template <class A, class Trova> void LeggiTabella(const Campo& campo, A& a, Trova&& trova)
{
    if constexpr (!RecordModello<typename A::value_type>) {
        char percorso[160];
        VisitaTabella(campo, a, [&](const char* nome, float& valore) {
            if (campo.assetto == Assetto::MesiPiatti)
                LeggiNumero(trova(nome), valore);
            else {
                std::snprintf(percorso, sizeof percorso, "%s/%s", campo.nome, nome);
                LeggiNumero(trova(percorso), valore);
            }
        });
    }
}

// Every field of `record` that the file holds for reading, from the element
// `trova(name)` finds (and, for the tables, `trova(path)`); a missing
// element leaves its field alone. Texts are trimmed when `pulito` (or when
// the field's Campo says so). A damaged picture is noted among the warnings
// of `d`. The fields of a record written among its record's are read in the
// same way.
template <RecordModello R, class Trova> void LeggiRecord(DocumentoLetto& d, R& record, Trova&& trova, bool pulito)
{
    Visita(record, [&](const Campo& campo, auto& valore) {
        using T = std::remove_cvref_t<decltype(valore)>;
        if (!campo.Letto())
            return;
        if constexpr (RecordModello<T>) {
            if (campo.assetto == Assetto::Piatta)
                LeggiRecord(d, valore, trova, pulito);
        } else if constexpr (EArrayModello<T>) {
            LeggiTabella(campo, valore, trova);
        } else {
            LeggiCampo(d, campo, valore, trova, pulito);
        }
    });
}

// The same for a list item: its children by name, texts trimmed.
template <RecordModello R> void LeggiVoce(DocumentoLetto& d, const pugi::xml_node& voce, R& record)
{
    LeggiRecord(d, record, FigliPerNome(voce), true);
}

// The Campo of one field of a record (the field found by its address).
template <RecordModello R, class T> Campo CampoDi(R& record, const T& campo)
{
    Campo trovato{""};
    Visita(record, [&](const Campo& c, const auto& valore) {
        if (static_cast<const void*>(&valore) == static_cast<const void*>(&campo))
            trovato = c;
    });
    return trovato;
}

// The section and item elements of a list of the model.
template <class M, class L> Elenco ElencoDi(M& m, const L& lista)
{
    Elenco trovato{"", "", Parte::Generali};
    VisitaElenchi(m, [&](const Elenco& e, const auto& l, const auto&...) {
        if (static_cast<const void*>(&l) == static_cast<const void*>(&lista))
            trovato = e;
    });
    return trovato;
}

} // namespace caldavia
