#pragma once
// The reading rules of a project document, shared by every section of the
// loader: how an element is found, and how its text becomes a field. Every
// read is a step of its own: a missing element or a text that does not fit
// the field leaves the field as it was and returns false.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace caldavia {

// ---- Conversions of one element's text (a null node fails) ----------------

// Single number: the leading number in invariant notation, blanks anywhere
// ignored; a text without one gives 0. Fails when the value does not fit a
// single.
bool LeggiNumero(const pugi::xml_node& nodo, float& campo);
// Whole numbers: the number above rounded, halves to even; fails outside the
// field's range.
bool LeggiIntero(const pugi::xml_node& nodo, int16_t& campo);
bool LeggiIntero(const pugi::xml_node& nodo, int32_t& campo);
// Whole number read with the locale's separators (a text that is no number
// in the locale's form fails).
bool LeggiInteroLocale(const pugi::xml_node& nodo, int16_t& campo);
// Text unchanged, or without the blanks at its ends.
bool LeggiTesto(const pugi::xml_node& nodo, QString& campo);
bool LeggiTestoPulito(const pugi::xml_node& nodo, QString& campo);
// Fixed-width text of n characters (left-aligned, cut or filled with blanks),
// from the text as it is or trimmed first.
bool LeggiFisso(const pugi::xml_node& nodo, QString& campo, int n, bool pulito);
// "True" / "False" in any letter case, or a number (0 false); anything else fails.
bool LeggiBooleano(const pugi::xml_node& nodo, bool& campo);
// A picture: the picture file's bytes, or none when the element is missing,
// empty or no picture; a damaged Base64 text fails.
bool LeggiImmagine(const pugi::xml_node& nodo, QByteArray& campo);

// The whole-number value of a list item's `Numero`, when it is a slot of 1..ultimo.
bool LeggiSlot(const pugi::xml_node& voce, int ultimo, int& slot);

// ---- Finding the elements of a document ----------------------------------

// A path of up to three element names below a root ("a", "a/b", "a/b/c").
struct PercorsoBreve {
    std::array<std::string_view, 3> passi;
    int lunghezza = 0;
    bool operator==(const PercorsoBreve&) const = default;
};
struct HashPercorsoBreve {
    size_t operator()(const PercorsoBreve& p) const;
};

// The elements of a project document under its root "Progetto" + word. A
// single element is the first, in document order, that the path selects below
// any root element; a list's items likewise. The paths of up to three steps
// below the roots are indexed in one walk of the document, so that each look-up
// costs the same however many elements the document holds.
class DocumentoLetto {
public:
    DocumentoLetto(const pugi::xml_document& documento, const QString& parola);

    // The first element "//Progetto<word>/<percorso>" selects ("a/b" paths).
    pugi::xml_node Elemento(const char* percorso) const;
    // Every element "//Progetto<word>/<lista>/<voce>" selects, in document order.
    std::vector<pugi::xml_node> Voci(const char* lista, const char* voce) const;
    bool HaRadice() const { return !radici_.empty(); }
    const QString& Parola() const { return parola_; }

    // Root-level reads by element name.
    bool Numero(const char* nome, float& campo) const { return LeggiNumero(Elemento(nome), campo); }
    bool Intero(const char* nome, int16_t& campo) const { return LeggiIntero(Elemento(nome), campo); }
    bool Intero(const char* nome, int32_t& campo) const { return LeggiIntero(Elemento(nome), campo); }
    bool Testo(const char* nome, QString& campo) const { return LeggiTesto(Elemento(nome), campo); }
    bool TestoPulito(const char* nome, QString& campo) const { return LeggiTestoPulito(Elemento(nome), campo); }
    bool Immagine(const char* nome, QByteArray& campo) const { return LeggiImmagine(Elemento(nome), campo); }

    // Warnings on what the reader skipped (values outside the model's ranges,
    // damaged pictures); each text once.
    void Avviso(const QString& testo)
    {
        if (!avvisi_.contains(testo))
            avvisi_ << testo;
    }
    const QStringList& Avvisi() const { return avvisi_; }

private:
    void Indicizza();

    const pugi::xml_document& documento_;
    QString parola_;
    QByteArray radice_;
    std::vector<pugi::xml_node> radici_;
    // The first element of each path, and every item of the two-step paths.
    std::unordered_map<PercorsoBreve, pugi::xml_node, HashPercorsoBreve> primi_;
    std::unordered_map<PercorsoBreve, std::vector<pugi::xml_node>, HashPercorsoBreve> voci_;
    QStringList avvisi_;
};

// The children of one element by name, for records read field by field: a
// look-up is a walk of the children while they are few, a hash look-up once
// they are many.
class FigliPerNome {
public:
    explicit FigliPerNome(const pugi::xml_node& nodo);
    pugi::xml_node operator()(const char* nome) const;

private:
    pugi::xml_node nodo_;
    std::unordered_map<std::string_view, pugi::xml_node> primi_;
};

// The first element that a child path ("a/b") selects below a node, in
// document order.
pugi::xml_node Figlio(const pugi::xml_node& nodo, const char* percorso);

// Reads of a list item's children by name; texts of list items are trimmed.
inline bool Numero(const pugi::xml_node& voce, const char* nome, float& campo)
{
    return LeggiNumero(Figlio(voce, nome), campo);
}
inline bool Intero(const pugi::xml_node& voce, const char* nome, int16_t& campo)
{
    return LeggiIntero(Figlio(voce, nome), campo);
}
inline bool Intero(const pugi::xml_node& voce, const char* nome, int32_t& campo)
{
    return LeggiIntero(Figlio(voce, nome), campo);
}
inline bool Testo(const pugi::xml_node& voce, const char* nome, QString& campo)
{
    return LeggiTestoPulito(Figlio(voce, nome), campo);
}
inline bool Fisso(const pugi::xml_node& voce, const char* nome, QString& campo, int n)
{
    return LeggiFisso(Figlio(voce, nome), campo, n, true);
}

} // namespace caldavia
