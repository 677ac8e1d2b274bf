#include "reports/Catalogo.h"

#include "core/FinestraFiglia.h"
#include "platform/MessageBox.h"

#include <QHash>
#include <array>

namespace caldavia {

namespace {

constexpr size_t NumeroVoci = size_t(DocumentoCatalogo::DichiarazioneRispondenza) + 1;

std::array<CostruttoreStampa, NumeroVoci>& costruttori()
{
    static std::array<CostruttoreStampa, NumeroVoci> tabella;
    return tabella;
}

} // namespace

const std::vector<VoceCatalogo>& VociCatalogo()
{
    using D = DocumentoCatalogo;
    static const std::vector<VoceCatalogo> voci = [] {
        const std::vector<VoceCatalogo> v = {
            {D::SchedaMateriale, QStringLiteral("Scheda materiale")},
            {D::SchedaDatiClimatici, QStringLiteral("Scheda dati climatici")},
            {D::SchedaPonteTermico, QStringLiteral("Scheda ponte termico")},
            {D::SchedaStrutturaEdilizia, QStringLiteral("Scheda struttura edilizia")},
            {D::SchedaGeneratore, QStringLiteral("Scheda generatore di calore")},
            {D::ElencoMateriali, QStringLiteral("Elenco materiali")},
            {D::ElencoDatiClimatici, QStringLiteral("Elenco dati climatici")},
            {D::ElencoPontiTermici, QStringLiteral("Elenco ponti termici")},
            {D::ElencoStruttureEdilizie, QStringLiteral("Elenco strutture edilizie")},
            {D::ElencoGeneratori, QStringLiteral("Elenco generatori di calore")},
            {D::Grafici, QStringLiteral("Grafici")},
            {D::RelazioneCalcolo, QStringLiteral("Relazione di calcolo")},
            {D::AllegatoA, QStringLiteral("Attestato di qualificazione energetica - Allegato A")},
            {D::RelazioneTecnica311, QStringLiteral("Relazione tecnica D.Lgs. 311/06 - Allegato E")},
            {D::TargaEnergetica, QStringLiteral("Targa energetica")},
            {D::DichiarazioneRispondenza, QStringLiteral("Dichiarazione di rispondenza (formato esteso)")},
        };
        // The entries stand in the order of the enumeration: an entry's
        // position is its value.
        for (size_t i = 0; i < v.size(); ++i)
            Q_ASSERT(size_t(v[i].documento) == i);
        Q_ASSERT(v.size() == NumeroVoci);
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

QString NomeCatalogo(DocumentoCatalogo documento) { return VociCatalogo()[size_t(documento)].nome; }

bool StampaRisultatiCalcolo(DocumentoCatalogo documento)
{
    using D = DocumentoCatalogo;
    switch (documento) {
    case D::Grafici:
    case D::RelazioneCalcolo:
    case D::AllegatoA:
    case D::RelazioneTecnica311:
    case D::TargaEnergetica:
        return true;
    default:
        return false;
    }
}

std::optional<DocumentoCatalogo> DocumentoDelCatalogo(const QString& nome)
{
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
    using D = DocumentoCatalogo;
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
    if (!costruttore)
        return false;
    costruttore(stampa);
    return true;
}

bool GeneraStampa(DocumentoStampa stampa, const QString& nome)
{
    const std::optional<DocumentoCatalogo> documento = DocumentoDelCatalogo(nome);
    if (!documento) {
        stampa.stato.NomeElencoCorrente.clear();
        MessaggioErrore(TestoDocumentoSconosciuto(nome));
        return false;
    }
    return GeneraStampa(stampa, *documento);
}

} // namespace caldavia
