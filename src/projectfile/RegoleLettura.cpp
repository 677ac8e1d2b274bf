#include "projectfile/RegoleLettura.h"

#include "core/ProgettoModello.h"
#include "platform/TestoNumeri.h"
#include "platform/Xml.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace caldavia {

namespace {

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
    if (testo.isEmpty() || !EUnNumero(testo, sep))
        return false;
    QString normale = testo;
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
    if (!nodo) {
        campo.clear();
        return true;
    }
    QByteArray byte;
    if (!BytesBase64(nodo, &byte))
        return false;
    if (byte.size() < 2 || !EUnaImmagine(byte))
        byte.clear();
    campo = byte;
    return true;
}

bool LeggiSlot(const pugi::xml_node& voce, int ultimo, int& slot)
{
    int32_t numero = 0;
    if (!LeggiIntero(voce.child("Numero"), numero) || !SlotValido(numero, ultimo))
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
    return passi.empty() ? pugi::xml_node() : Cerca(nodo, passi, 0);
}

DocumentoLetto::DocumentoLetto(const pugi::xml_document& documento, const QString& parola)
    : documento_(documento), parola_(parola), radice_("Progetto" + parola.toUtf8())
{
    radici_ = SelezionaNodi(documento_, ("//" + radice_).constData());
}

pugi::xml_node DocumentoLetto::Elemento(const char* percorso) const
{
    if (radici_.size() == 1)
        return Figlio(radici_.front(), percorso);
    if (radici_.empty())
        return {};
    // Roots inside roots: only the document order of the whole selection tells.
    return SelezionaNodo(documento_, ("//" + radice_ + '/' + percorso).constData());
}

std::vector<pugi::xml_node> DocumentoLetto::Voci(const char* lista, const char* voce) const
{
    std::vector<pugi::xml_node> voci;
    if (radici_.size() == 1) {
        for (pugi::xml_node l = radici_.front().child(lista); l; l = l.next_sibling(lista))
            for (pugi::xml_node v = l.child(voce); v; v = v.next_sibling(voce))
                voci.push_back(v);
        return voci;
    }
    if (radici_.empty())
        return voci;
    return SelezionaNodi(documento_, ("//" + radice_ + '/' + lista + '/' + voce).constData());
}

} // namespace caldavia
