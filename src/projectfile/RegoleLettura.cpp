/*
 * Turns the text of XML nodes into typed fields and finds those nodes by path below the project's
 * root elements. A DocumentoLetto walks the whole document once when built and fills hash tables
 * keyed by short paths; later look-ups only probe them, and longer paths fall back to a search.
 * The conversions accept a null node, so the result of a failed look-up can be passed straight to
 * them. The keys are views into names owned by the parsed document, which must therefore outlive
 * the index and keep its element names unchanged.
 */
#include "projectfile/RegoleLettura.h"

#include "core/ProgettoCampi.h"
#include "core/ProgettoModello.h"
#include "platform/TestoNumeri.h"
#include "platform/Xml.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace caldavia {

namespace {

// The range is tested after rounding, so a value just outside can still fit: with the 16-bit
// limits -32768.5 rounds to the even -32768 and passes, while 32767.5 becomes 32768 and fails.
// Callers rely on this test before they narrow the result.
bool Arrotonda(double valore, double minimo, double massimo, double& intero)
{
    if (!std::isfinite(valore))
        return false;
    intero = ArrotondaPari(valore, 0);
    return intero >= minimo && intero <= massimo;
}

// The first element in document order that the steps select below nodo.
pugi::xml_node Cerca(const pugi::xml_node& nodo, const std::vector<QByteArray>& passi, size_t i)
{
    for (pugi::xml_node figlio = nodo.child(passi[i].constData()); figlio;
         figlio = figlio.next_sibling(passi[i].constData())) {
        if (i + 1 == passi.size())
            return figlio;
        // A matching step whose subtree lacks the rest does not end the search. For "a/b", an
        // empty first a is passed over and the b of the second a is found.
        if (pugi::xml_node trovato = Cerca(figlio, passi, i + 1))
            return trovato;
    }
    return {};
}

std::vector<QByteArray> Passi(const char* percorso)
{
    std::vector<QByteArray> passi;
    for (const QByteArray& passo : QByteArray(percorso).split('/'))
        if (!passo.isEmpty())
            passi.push_back(passo);
    return passi;
}

} // namespace

bool LeggiNumero(const pugi::xml_node& nodo, float& campo)
{
    if (!nodo)
        return false;
    const double valore = LeggiNumeroIniziale(TestoNodo(nodo), QLatin1Char('.'));
    // The magnitude is tested while still a double, since converting a value beyond float's range
    // is undefined behaviour.
    if (!std::isfinite(valore) || std::fabs(valore) > double(FLT_MAX))
        return false;
    campo = float(valore);
    return true;
}

bool LeggiIntero(const pugi::xml_node& nodo, int16_t& campo)
{
    double intero = 0;
    if (!nodo || !Arrotonda(LeggiNumeroIniziale(TestoNodo(nodo), QLatin1Char('.')), -32768.0, 32767.0, intero))
        return false;
    campo = int16_t(intero);
    return true;
}

bool LeggiIntero(const pugi::xml_node& nodo, int32_t& campo)
{
    double intero = 0;
    if (!nodo
        || !Arrotonda(LeggiNumeroIniziale(TestoNodo(nodo), QLatin1Char('.')), -2147483648.0, 2147483647.0, intero))
        return false;
    campo = int32_t(intero);
    return true;
}

bool LeggiInteroLocale(const pugi::xml_node& nodo, int16_t& campo)
{
    if (!nodo)
        return false;
    const SeparatoriNumerici& sep = Separatori();
    const QString testo = TestoNodo(nodo).trimmed();
    // An empty text fails here, whereas LeggiIntero would store 0 for it.
    if (testo.isEmpty() || !EUnNumero(testo, sep))
        return false;
    QString normale = testo;
    // Thousands separators must go before the decimal one becomes a point. With '.' for thousands
    // and ',' for decimals, "1.234,0" becomes "1234,0" and then "1234.0"; in the reverse order the
    // decimal point would be removed too.
    if (!sep.migliaia.isNull())
        normale.remove(sep.migliaia);
    normale.replace(sep.decimale, QLatin1Char('.'));
    double intero = 0;
    if (!Arrotonda(LeggiNumeroIniziale(normale, QLatin1Char('.')), -32768.0, 32767.0, intero))
        return false;
    campo = int16_t(intero);
    return true;
}

bool LeggiTesto(const pugi::xml_node& nodo, QString& campo)
{
    if (!nodo)
        return false;
    campo = TestoNodo(nodo);
    return true;
}

bool LeggiTestoPulito(const pugi::xml_node& nodo, QString& campo)
{
    if (!nodo)
        return false;
    campo = TestoNodo(nodo).trimmed();
    return true;
}

bool LeggiFisso(const pugi::xml_node& nodo, QString& campo, int n, bool pulito)
{
    if (!nodo)
        return false;
    const QString testo = TestoNodo(nodo);
    // Trimming comes before the cut to n characters, so leading blanks do not use up the width.
    campo = TestoFisso(pulito ? testo.trimmed() : testo, n);
    return true;
}

bool LeggiBooleano(const pugi::xml_node& nodo, bool& campo)
{
    if (!nodo)
        return false;
    const QString testo = TestoNodo(nodo).trimmed();
    if (testo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        campo = true;
        return true;
    }
    if (testo.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        campo = false;
        return true;
    }
    bool numero = false;
    const double valore = testo.toDouble(&numero);
    if (!numero)
        return false;
    campo = valore != 0.0;
    return true;
}

bool LeggiImmagine(const pugi::xml_node& nodo, QByteArray& campo)
{
    // Unlike the other reads, a missing element counts as success and clears the field: no element
    // means no picture.
    if (!nodo) {
        campo.clear();
        return true;
    }
    QByteArray byte;
    if (!BytesBase64(nodo, &byte))
        return false;
    // The writer stores a missing picture as a single zero byte, which the size test turns back
    // into an empty array.
    if (byte.size() < 2 || !EUnaImmagine(byte))
        byte.clear();
    campo = byte;
    return true;
}

bool LeggiSlot(const pugi::xml_node& voce, int ultimo, int& slot)
{
    int32_t numero = 0;
    if (!LeggiIntero(voce.child(NomeNumero), numero) || !SlotValido(numero, ultimo))
        return false;
    slot = numero;
    return true;
}

pugi::xml_node Figlio(const pugi::xml_node& nodo, const char* percorso)
{
    if (!nodo)
        return {};
    if (!std::strchr(percorso, '/'))
        return nodo.child(percorso);
    const std::vector<QByteArray> passi = Passi(percorso);
    // A path made only of slashes has no steps, and Cerca needs at least one to index.
    return passi.empty() ? pugi::xml_node() : Cerca(nodo, passi, 0);
}

size_t HashPercorsoBreve::operator()(const PercorsoBreve& p) const
{
    // Only the steps in use are hashed, but equality compares all three, so unused steps must stay
    // empty for equal paths to match.
    size_t h = size_t(p.lunghezza);
    for (int i = 0; i < p.lunghezza; ++i)
        h = h * 1000003u ^ std::hash<std::string_view>()(p.passi[size_t(i)]);
    return h;
}

namespace {

// The steps of "a/b/c" as views into the text; false for an empty path or
// one of more than three steps.
bool PercorsoDaTesto(const char* percorso, PercorsoBreve& p)
{
    p.lunghezza = 0;
    std::string_view resto(percorso);
    while (!resto.empty()) {
        const size_t barra = resto.find('/');
        const std::string_view passo = resto.substr(0, barra);
        if (!passo.empty()) {
            // A fourth non-empty step rejects the path, and Elemento then searches without the
            // index. Empty steps are not counted: "a//b" has length 2.
            if (p.lunghezza == 3)
                return false;
            p.passi[size_t(p.lunghezza++)] = passo;
        }
        if (barra == std::string_view::npos)
            break;
        resto.remove_prefix(barra + 1);
    }
    return p.lunghezza > 0;
}

} // namespace

FigliPerNome::FigliPerNome(const pugi::xml_node& nodo) : nodo_(nodo)
{
    constexpr int pochi = 32;
    int contati = 0;
    // Counting stops at 33, enough to know that the limit is passed. With 32 children or fewer the
    // map stays empty, which the look-up takes as its cue to walk the children.
    for (pugi::xml_node f = nodo.first_child(); f && contati <= pochi; f = f.next_sibling())
        ++contati;
    if (contati <= pochi)
        return;
    for (pugi::xml_node f = nodo.first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element)
            primi_.try_emplace(std::string_view(f.name()), f);
}

pugi::xml_node FigliPerNome::operator()(const char* nome) const
{
    if (primi_.empty())
        return nodo_.child(nome);
    const auto trovato = primi_.find(std::string_view(nome));
    return trovato == primi_.end() ? pugi::xml_node() : trovato->second;
}

DocumentoLetto::DocumentoLetto(const pugi::xml_document& documento, const QString& parola)
    : documento_(documento), parola_(parola), radice_("Progetto" + parola.toUtf8())
{
    Indicizza();
}

void DocumentoLetto::Indicizza()
{
    // Document order is the order of a pre-order walk: the first element
    // recorded for a path is the first that the path selects. The walk keeps
    // its ancestors on a stack, each with its name and whether it is a root.
    struct Antenato {
        std::string_view nome;
        bool radice;
    };
    std::vector<Antenato> antenati;
    pugi::xml_node n = documento_.first_child();
    while (n) {
        const bool elemento = n.type() == pugi::node_element;
        const std::string_view nome = elemento ? std::string_view(n.name()) : std::string_view();
        const bool radice = elemento && nome == std::string_view(radice_.constData(), size_t(radice_.size()));
        if (radice)
            radici_.push_back(n);
        if (elemento) {
            const size_t profondita = antenati.size();
            PercorsoBreve p;
            // Tries the parent, grandparent and great-grandparent as root. For b in root/a/b,
            // level 2 meets the root and gives the path "a/b". With nested roots one element can
            // be recorded under several paths. Levels rise, so the steps beyond the current length
            // are still empty.
            for (size_t livello = 1; livello <= 3 && livello <= profondita; ++livello) {
                if (!antenati[profondita - livello].radice)
                    continue;
                p.lunghezza = int(livello);
                for (size_t i = 0; i + 1 < livello; ++i)
                    p.passi[i] = antenati[profondita - livello + 1 + i].nome;
                p.passi[livello - 1] = nome;
                primi_.try_emplace(p, n);
                if (livello == 2)
                    voci_[p].push_back(n);
            }
        }
        if (n.first_child()) {
            antenati.push_back({nome, radice});
            n = n.first_child();
            continue;
        }
        // Climbs to the nearest ancestor with a following sibling, dropping one stack entry per
        // level so that the stack matches the depth. Past the document node the parent is null,
        // which ends the walk.
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (!antenati.empty())
                antenati.pop_back();
        }
        if (n)
            n = n.next_sibling();
    }
}

pugi::xml_node DocumentoLetto::Elemento(const char* percorso) const
{
    if (radici_.empty())
        return {};
    PercorsoBreve p;
    if (PercorsoDaTesto(percorso, p)) {
        const auto trovato = primi_.find(p);
        return trovato == primi_.end() ? pugi::xml_node() : trovato->second;
    }
    // Only paths the index cannot hold get here. With a single root, the search below it already
    // follows document order.
    if (radici_.size() == 1)
        return Figlio(radici_.front(), percorso);
    // Roots inside roots: only the document order of the whole selection tells.
    return SelezionaNodo(documento_, ("//" + radice_ + '/' + percorso).constData());
}

std::vector<pugi::xml_node> DocumentoLetto::Voci(const char* lista, const char* voce) const
{
    PercorsoBreve p;
    // Each argument must be one element name, because a key step containing a slash matches
    // nothing. An unknown list yields an empty vector.
    p.passi = {std::string_view(lista), std::string_view(voce), {}};
    p.lunghezza = 2;
    const auto trovate = voci_.find(p);
    return trovate == voci_.end() ? std::vector<pugi::xml_node>() : trovate->second;
}

} // namespace caldavia
