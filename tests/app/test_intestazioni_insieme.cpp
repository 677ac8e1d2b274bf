// The headers whose types once shared a name meet in one file: the outcomes
// of the archive exchange and of the regional exports, of the archive
// connection and of the project opening, and the key filter of the dialogs'
// boxes and of the project window's Text1 boxes.
#include "archives/Archivio.h"
#include "archives/ScambioXml.h"
#include "editor/CampiText1.h"
#include "exports/Cornice.h"
#include "platform/ModelloDialogo.h"
#include "projectfile/AperturaProgetto.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace caldavia;

TEST(IntestazioniInsieme, EachOutcomeHasItsOwnNameAndTheKeyFilterIsOne)
{
    static_assert(!std::is_same_v<EsitoEsportazioneArchivio, EsitoEsportazioneRegionale>);
    static_assert(!std::is_same_v<EsitoConnessione, EsitoApertura>);
    // The dialogs' boxes and the project window's boxes filter keys with one type.
    static_assert(std::is_same_v<decltype(Controllo{}.filtro), decltype(FiltroText1(0))>);

    const EsitoEsportazioneArchivio archivio;
    EXPECT_FALSE(archivio.ok);
    EXPECT_EQ(archivio.record, 0);
    const EsitoEsportazioneRegionale regionale = EsitoEsportazioneRegionale::Rifiutato(QStringLiteral("no"));
    EXPECT_FALSE(regionale.scritto);
    EXPECT_EQ(regionale.icona, IconaMessaggio::Esclamazione);
}
