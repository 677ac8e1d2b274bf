/*
 * Checks that version text pads the second number to two digits and the third to four.
 */
#include "platform/Versione.h"

#include <gtest/gtest.h>

using namespace caldavia;

TEST(Versione, TextOfTheThreeNumbers)
{
    EXPECT_EQ(TestoVersione(6, 19, 0), QStringLiteral("6.19.0000"));
    EXPECT_EQ(TestoVersione(12, 3, 45), QStringLiteral("12.03.0045"));
}
