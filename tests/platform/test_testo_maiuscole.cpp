#include "platform/TestoMaiuscole.h"

#include <gtest/gtest.h>

using namespace caldavia;

TEST(InizialiMaiuscole, EveryWordAfterABlankCapitalised)
{
    const std::pair<const char*, const char*> casi[] = {
        {"SAN DONATO MILANESE", "San Donato Milanese"},
        {"MILANO", "Milano"},
        {"", ""},
        {"sant'angelo lodigiano", "Sant'angelo Lodigiano"}, // an apostrophe starts no word
        {"REGGIO NELL'EMILIA", "Reggio Nell'emilia"},
        {"EMILIA-ROMAGNA", "Emilia-romagna"},             // nor does a hyphen
        {"  due  blank", "  Due  Blank"},
        {"CANTÙ", "Cantù"},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(InizialiMaiuscole(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
}
