/*
 * Describes the archive kinds as rows of one constant table and finds a row by its window's Tag.
 * Member pointers and small functions in a row name a flag, a test or a setter without an object;
 * the caller applies them to the state or window it holds. The table is built at the first call
 * and lasts until the program ends, so pointers to its rows can be kept.
 */
#include "core/TipiArchivio.h"

#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"

namespace caldavia {

const std::array<TipoArchivio, 5>& TipiArchivio()
{
    using S = StatoApplicazione;
    using F = FinestraFiglia;
    // Values are matched to the fields of TipoArchivio by position, and many neighbours are plain
    // strings: two swapped ones would still compile. The tag is held by reference, so the Tag
    // strings must outlive the table. The lambdas must capture nothing, or they could not become
    // function pointers.
    static const std::array<TipoArchivio, 5> tipi{{
        {Tag::Materiali, "Archivio materiali", "mnuArchiviMateriali", "Materiali", "Materiali", "ID_materiale",
         "tipologia,Descrizione,ID_materiale", "", "", "materiali",
         "Archivio materiali Quirela Professional ver. 2/3 (*.qzm)", &S::ArchivioMaterialiAperto,
         [](const S& s) { return s.SelezioneMateriale.ID_materiale >= 1; }, &F::ImpostaRecordModificato, 3, 4},
        {Tag::Edilizie, "Archivio strutture edilizie", "mnuArchiviStrutture", "Strutture", "StruttureEdilizie",
         "ID_struttura_edilizia", "tipologia,Descrizione,ID_struttura_edilizia", "Strutture edilizie",
         "tipologia,ID_struttura_edilizia", "strutture edilizie", "Archivio strutture edilizie Quirela Professional ver. 2/3 (*.qzp)",
         &S::ArchivioStruttureAperto, [](const S& s) { return s.SelezioneStruttura.ID_struttura_edilizia >= 1; },
         &F::ImpostaStrutturaModificata, 5, 6},
        {Tag::PontiTermici, "Archivio ponti termici", "mnuArchiviPonti", "Ponti", "PontiTermici", "ID_ponte_termico",
         "tipologia,Descrizione,ID_ponte_termico", "Ponti termici", "tipologia,ID_ponte_termico", "ponti termici",
         "Archivio ponti termici Quirela Professional ver. 2/3 (*.qzb)", &S::ArchivioPontiAperto,
         [](const S& s) { return s.SelezionePonteTermico.ID_ponte_termico >= 1; }, &F::ImpostaRecordModificato, 7, 8},
        {Tag::DatiClimatici, "Archivio dati climatici", "mnuArchiviDatiClimatici", "Dati", "DatiClimatici", "ID",
         "Comune,ID", "Dati Climatici", "Comune,ID", "dati climatici", "Archivio dati climatici Quirela Professional ver. 2/3 (*.qzd)",
         &S::ArchivioDatiClimaticiAperto, [](const S& s) { return s.SelezioneDatiClimatici.ID >= 1; },
         &F::ImpostaRecordDatiClimaticiCambiato, 9, 10},
        {Tag::Generatori, "Archivio generatori di calore", "mnuArchiviGeneratori", "Generatori", "Generatori",
         "ID_generatore", "marca,modello,ID_generatore", "Generatori di calore", "Marca,ID_generatore",
         "generatori di calore", "", &S::ArchivioGeneratoriAperto,
         [](const S& s) { return s.SelezioneGeneratore.ID_generatore >= 1; }, &F::ImpostaRecordModificato, 11, 12},
    }};
    return tipi;
}

const TipoArchivio* TipoArchivioDelTag(const QString& tag)
{
    // The loop variable has to be a reference: the address returned is that of the table's row,
    // and a copy would be gone on return. Callers must allow for the null result.
    for (const TipoArchivio& t : TipiArchivio())
        if (t.tag == tag)
            return &t;
    return nullptr;
}

} // namespace caldavia
