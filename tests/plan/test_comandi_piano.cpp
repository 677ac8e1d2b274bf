// The plan commands: arming, the click dispatch, manual input and the
// completions of the commands that measure, set up, move and delete.
#include "comandi_piano_prova.h"

#include <gtest/gtest.h>

using namespace caldavia;
using caldavia::prova::BancoComandiPiano;

TEST(ComandiPiano, StartsIdleOnTheDocumentsPlan)
{
    BancoComandiPiano b;
    EXPECT_TRUE(b.comandi.S.Inattivo());
    EXPECT_EQ(&b.comandi.Piano(), b.P().Piano.get());
}
