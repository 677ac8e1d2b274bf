#pragma once
// The catalogue of printable documents: each document declared once, with
// its name ("Relazione di calcolo", "Elenco materiali", ...), and the
// builder that appends it to the report document just begun. The
// subsystems register their builders under the catalogue's entries; the
// print dialog, the preview and caldavia-dump name the documents through
// the same table. A name that is not in the catalogue is refused with a
// message that says which.
#include "reports/Stampa.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace caldavia {

// The documents, in the catalogue's order. A new document goes before
// NumeroDocumenti, which counts them and is no document itself: the
// catalogue's tables are sized by it, and the build stops where a table does
// not hold an entry for every document.
enum class DocumentoCatalogo {
    SchedaMateriale,
    SchedaDatiClimatici,
    SchedaPonteTermico,
    SchedaStrutturaEdilizia,
    SchedaGeneratore,
    ElencoMateriali,
    ElencoDatiClimatici,
    ElencoPontiTermici,
    ElencoStruttureEdilizie,
    ElencoGeneratori,
    Grafici,
    RelazioneCalcolo,
    AllegatoA,
    RelazioneTecnica311,
    TargaEnergetica,
    DichiarazioneRispondenza,
    NumeroDocumenti,
};
inline constexpr size_t NumeroDocumentiCatalogo = size_t(DocumentoCatalogo::NumeroDocumenti);

// A document and its name, as the catalogue declares them.
struct NomeDocumento {
    DocumentoCatalogo documento;
    const char16_t* nome;
};
// Whether a table of names holds every document once, each at the position
// of its value (the catalogue's own table is checked so at compile time).
constexpr bool TabellaDocumentiCompleta(std::span<const NomeDocumento> tabella)
{
    if (tabella.size() != NumeroDocumentiCatalogo)
        return false;
    for (size_t i = 0; i < tabella.size(); ++i)
        if (size_t(tabella[i].documento) != i || tabella[i].nome == nullptr || tabella[i].nome[0] == u'\0')
            return false;
    return true;
}

// One entry: the document and its name, written once here.
struct VoceCatalogo {
    DocumentoCatalogo documento;
    QString nome;
};
// Every entry, in the catalogue's order.
const std::vector<VoceCatalogo>& VociCatalogo();
// The names in the same order.
const QStringList& NomiCatalogo();
QString NomeCatalogo(DocumentoCatalogo documento);
// The entry of a name (exact, case-sensitive match); none for a name that
// is not in the catalogue.
std::optional<DocumentoCatalogo> DocumentoDelCatalogo(const QString& nome);
// Whether the document prints results of the calculation, so that a
// calculation that stopped leaves it nothing to print; the archive cards and
// lists and the designer's declaration print none.
bool StampaRisultatiCalcolo(DocumentoCatalogo documento);
// The two documents of an archive kind (core/TipiArchivio.h): its card and
// its list.
struct StampeArchivio {
    DocumentoCatalogo scheda;
    DocumentoCatalogo elenco;
};
// Those of the kind of that Tag; none for a window that is no archive.
std::optional<StampeArchivio> StampeDellArchivio(const QString& tag);

// What the user is told of a name that is not in the catalogue.
QString TestoDocumentoSconosciuto(const QString& nome);

// A builder appends its document to the report document given (begun, and
// not ended by it).
using CostruttoreStampa = std::function<void(DocumentoStampa)>;
// The builder of an entry (an empty one removes it).
void RegistraStampa(DocumentoCatalogo documento, CostruttoreStampa costruttore);
bool StampaRegistrata(DocumentoCatalogo documento);
// The entries that have a builder, in the catalogue's order.
std::vector<DocumentoCatalogo> StampeRegistrate();

// NomeElencoCorrente of the document cleared, then the builder of the entry
// adds its pages; the document is not ended. An entry without a builder adds
// nothing: false.
bool GeneraStampa(DocumentoStampa stampa, DocumentoCatalogo documento);
// The same by name (the preview's list): a name that is not in the
// catalogue builds nothing, and the user is told (TestoDocumentoSconosciuto).
bool GeneraStampa(DocumentoStampa stampa, const QString& nome);

} // namespace caldavia
