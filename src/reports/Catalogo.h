#pragma once
// The catalogue of printable documents: a name ("Relazione di calcolo",
// "Elenco materiali", ...) and the builder that appends that document to the
// report document just begun. The subsystems register their builders; a
// name that none has registered builds nothing.
#include <QString>
#include <QStringList>
#include <functional>

namespace caldavia {

// Catalogue names, in the catalogue's order.
const QStringList& NomiCatalogo();

void RegistraStampa(const QString& nome, std::function<void()> costruttore);
bool StampaRegistrata(const QString& nome);

// NomeElencoCorrente cleared, then the builder of the name (exact,
// case-sensitive match) adds its pages; the document is not ended.
void GeneraStampa(const QString& nome);

} // namespace caldavia
