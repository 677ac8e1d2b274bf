#include "reports/Catalogo.h"

#include "reports/Stampa.h"

#include <QHash>

namespace caldavia {

namespace {

QHash<QString, std::function<void()>>& costruttori()
{
    static QHash<QString, std::function<void()>> tabella;
    return tabella;
}

} // namespace

const QStringList& NomiCatalogo()
{
    static const QStringList nomi = {
        QStringLiteral("Scheda materiale"),
        QStringLiteral("Scheda dati climatici"),
        QStringLiteral("Scheda ponte termico"),
        QStringLiteral("Scheda struttura edilizia"),
        QStringLiteral("Scheda generatore di calore"),
        QStringLiteral("Elenco materiali"),
        QStringLiteral("Elenco dati climatici"),
        QStringLiteral("Elenco ponti termici"),
        QStringLiteral("Elenco strutture edilizie"),
        QStringLiteral("Elenco generatori di calore"),
        QStringLiteral("Grafici"),
        QStringLiteral("Relazione di calcolo"),
        QStringLiteral("Attestato di qualificazione energetica - Allegato A"),
        QStringLiteral("Relazione tecnica D.Lgs. 311/06 - Allegato E"),
        QStringLiteral("Targa energetica"),
        QStringLiteral("Dichiarazione di rispondenza (formato esteso)"),
    };
    return nomi;
}

void RegistraStampa(const QString& nome, std::function<void()> costruttore)
{
    costruttori().insert(nome, std::move(costruttore));
}

bool StampaRegistrata(const QString& nome)
{
    const auto i = costruttori().constFind(nome);
    return i != costruttori().cend() && *i;
}

void GeneraStampa(const QString& nome)
{
    StatoReport().NomeElencoCorrente.clear();
    if (!NomiCatalogo().contains(nome))
        return;
    if (const auto i = costruttori().constFind(nome); i != costruttori().cend() && *i) {
        const std::function<void()> costruttore = *i;
        costruttore();
    }
}

} // namespace caldavia
