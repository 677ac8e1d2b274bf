/*
 * Joins the printable documents to their names and to the builders that draw them. One constant
 * table of names feeds the list of entries, the list of names and the lookup from a name back to
 * its entry, which are built on first use and then kept. Builders sit in an array indexed by the
 * document's value: RegistraStampa fills it and GeneraStampa reads it, so a registration has to
 * come before the request to print. Generating by name resolves the name first and then follows
 * the same path as generating by value.
 */
#include "reports/Catalogo.h"

#include "core/FinestraFiglia.h"
#include "platform/MessageBox.h"

#include <QHash>
#include <array>

namespace caldavia {

namespace {

using D = DocumentoCatalogo;

constexpr NomeDocumento NomiDocumenti[] = {
    {D::SchedaMateriale, u"Scheda materiale"},
    {D::SchedaDatiClimatici, u"Scheda dati climatici"},
    {D::SchedaPonteTermico, u"Scheda ponte termico"},
    {D::SchedaStrutturaEdilizia, u"Scheda struttura edilizia"},
    {D::SchedaGeneratore, u"Scheda generatore di calore"},
    {D::ElencoMateriali, u"Elenco materiali"},
    {D::ElencoDatiClimatici, u"Elenco dati climatici"},
    {D::ElencoPontiTermici, u"Elenco ponti termici"},
    {D::ElencoStruttureEdilizie, u"Elenco strutture edilizie"},
    {D::ElencoGeneratori, u"Elenco generatori di calore"},
    {D::Grafici, u"Grafici"},
    {D::RelazioneCalcolo, u"Relazione di calcolo"},
    {D::AllegatoA, u"Attestato di qualificazione energetica - Allegato A"},
    {D::RelazioneTecnica311, u"Relazione tecnica D.Lgs. 311/06 - Allegato E"},
    {D::TargaEnergetica, u"Targa energetica"},
    {D::DichiarazioneRispondenza, u"Dichiarazione di rispondenza (formato esteso)"},
};
// The builders below are indexed by the document's value: the names must
// stand one for each document, in the enumeration's order.
static_assert(TabellaDocumentiCompleta(NomiDocumenti),
              "every document of DocumentoCatalogo needs its name, in the enumeration's order");

// The table lives inside a function so that it exists at the first call, even one made during
// static initialisation. Its elements start as empty functions, which count as no builder.
std::array<CostruttoreStampa, NumeroDocumentiCatalogo>& costruttori()
{
    static std::array<CostruttoreStampa, NumeroDocumentiCatalogo> tabella;
    return tabella;
}

} // namespace

const std::vector<VoceCatalogo>& VociCatalogo()
{
    static const std::vector<VoceCatalogo> voci = [] {
        std::vector<VoceCatalogo> v;
        for (const NomeDocumento& n : NomiDocumenti)
            v.push_back({n.documento, QString::fromUtf16(n.nome)});
        return v;
    }();
    return voci;
}

const QStringList& NomiCatalogo()
{
    static const QStringList nomi = [] {
        QStringList n;
        for (const VoceCatalogo& v : VociCatalogo())
            n << v.nome;
        return n;
    }();
    return nomi;
}

// Direct indexing works because the static_assert keeps the entry of value i at position i:
// RelazioneCalcolo, value 11, gives the twelfth name. NumeroDocumenti must not be passed, as it
// would read past the end.
QString NomeCatalogo(DocumentoCatalogo documento) { return VociCatalogo()[size_t(documento)].nome; }

bool StampaRisultatiCalcolo(DocumentoCatalogo documento)
{
    switch (documento) {
    case D::Grafici:
    case D::RelazioneCalcolo:
    case D::AllegatoA:
    case D::RelazioneTecnica311:
    case D::TargaEnergetica:
        return true;
    // A document added to the enumeration lands here without a compiler warning, so one that
    // prints results needs its own case above.
    default:
        return false;
    }
}

std::optional<DocumentoCatalogo> DocumentoDelCatalogo(const QString& nome)
{
    // The names must differ, which the static_assert does not check: of two entries with the same
    // name the later would replace the earlier in the hash, and the earlier could not be found by
    // name.
    static const QHash<QString, DocumentoCatalogo> perNome = [] {
        QHash<QString, DocumentoCatalogo> h;
        for (const VoceCatalogo& v : VociCatalogo())
            h.insert(v.nome, v.documento);
        return h;
    }();
    const auto i = perNome.constFind(nome);
    if (i == perNome.cend())
        return std::nullopt;
    return *i;
}

std::optional<StampeArchivio> StampeDellArchivio(const QString& tag)
{
    static const std::pair<const QString&, StampeArchivio> stampe[] = {
        {Tag::Materiali, {D::SchedaMateriale, D::ElencoMateriali}},
        {Tag::Edilizie, {D::SchedaStrutturaEdilizia, D::ElencoStruttureEdilizie}},
        {Tag::PontiTermici, {D::SchedaPonteTermico, D::ElencoPontiTermici}},
        {Tag::DatiClimatici, {D::SchedaDatiClimatici, D::ElencoDatiClimatici}},
        {Tag::Generatori, {D::SchedaGeneratore, D::ElencoGeneratori}},
    };
    for (const auto& [t, s] : stampe)
        if (t == tag)
            return s;
    return std::nullopt;
}

QString TestoDocumentoSconosciuto(const QString& nome) { return QStringLiteral("Documento sconosciuto: ") + nome; }

void RegistraStampa(DocumentoCatalogo documento, CostruttoreStampa costruttore)
{
    costruttori()[size_t(documento)] = std::move(costruttore);
}

bool StampaRegistrata(DocumentoCatalogo documento) { return bool(costruttori()[size_t(documento)]); }

std::vector<DocumentoCatalogo> StampeRegistrate()
{
    std::vector<DocumentoCatalogo> registrate;
    for (const VoceCatalogo& v : VociCatalogo())
        if (StampaRegistrata(v.documento))
            registrate.push_back(v.documento);
    return registrate;
}

bool GeneraStampa(DocumentoStampa stampa, DocumentoCatalogo documento)
{
    stampa.stato.NomeElencoCorrente.clear();
    // A copy: a builder may register again while it runs.
    const CostruttoreStampa costruttore = costruttori()[size_t(documento)];
    // An empty function would throw when called, hence the test. The list name has been cleared by
    // now, with or without a builder.
    if (!costruttore)
        return false;
    costruttore(stampa);
    return true;
}

bool GeneraStampa(DocumentoStampa stampa, const QString& nome)
{
    const std::optional<DocumentoCatalogo> documento = DocumentoDelCatalogo(nome);
    if (!documento) {
        // The overload by value clears this for a known name; it is done here too, so that a
        // refused name leaves no earlier list name behind.
        stampa.stato.NomeElencoCorrente.clear();
        MessaggioErrore(TestoDocumentoSconosciuto(nome));
        return false;
    }
    return GeneraStampa(stampa, *documento);
}

} // namespace caldavia
