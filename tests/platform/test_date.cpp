#include "platform/Date.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

TEST(Date, SerialsCountFrom30December1899)
{
    struct Caso {
        double seriale;
        const char* testo;
    };
    const std::vector<Caso> casi = {
        {0, "30/12/1899"}, {1, "31/12/1899"}, {2, "01/01/1900"},
        {60, "28/02/1900"}, {61, "01/03/1900"}, // 1900 is no leap year
        {-1, "29/12/1899"}, {45000, "15/03/2023"},
        {2.9, "01/01/1900"}, {-1.5, "29/12/1899"}, // the fraction is the time of day
        {-657434, "01/01/0100"}, {2958465, "31/12/9999"},
    };
    for (const auto& c : casi) {
        const QDate d = DataDaSeriale(c.seriale);
        EXPECT_EQ(TestoData(d), QString::fromLatin1(c.testo)) << c.seriale;
        EXPECT_EQ(SerialeDaData(d), double(qint64(c.seriale))) << c.seriale;
    }
    EXPECT_FALSE(DataDaSeriale(2958466).isValid());
    EXPECT_FALSE(DataDaSeriale(-657435).isValid());
    EXPECT_FALSE(DataDaSeriale(std::nan("")).isValid());
    EXPECT_EQ(TestoData(QDate()), QString());
    EXPECT_EQ(SerialeDaData(QDate()), 0.0);
}

TEST(Date, ReadsDateTextOrDaySerial)
{
    struct Caso {
        const char* testo;
        QDate attesa; // invalid: no date
    };
    const std::vector<Caso> casi = {
        {"15/03/2023", QDate(2023, 3, 15)}, {" 1/2/03 ", QDate(2003, 2, 1)},
        {"1-2-99", QDate(1999, 2, 1)}, {"29.02.2024", QDate(2024, 2, 29)},
        {"01/01/29", QDate(2029, 1, 1)}, {"01/01/30", QDate(1930, 1, 1)},
        {"45000", QDate(2023, 3, 15)}, {"2,5", QDate(1900, 1, 1)}, {"-1", QDate(1899, 12, 29)},
        {"31/02/2020", QDate()}, {"15/03-2023", QDate()}, {"abc", QDate()}, {"", QDate()},
        {"1e9", QDate()}, {"99999999", QDate()}, {"15/03", QDate()},
    };
    for (const auto& c : casi) {
        const auto d = LeggiData(QString::fromLatin1(c.testo));
        if (c.attesa.isValid()) {
            ASSERT_TRUE(d.has_value()) << c.testo;
            EXPECT_EQ(*d, c.attesa) << c.testo;
        } else {
            EXPECT_FALSE(d.has_value()) << c.testo;
        }
    }
}
