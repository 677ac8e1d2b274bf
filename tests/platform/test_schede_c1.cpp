#include "platform/ui/SchedeC1.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

struct Schede {
    explicit Schede(int figli, std::vector<int> nascosti = {})
    {
        for (int i = 0; i < figli; ++i) {
            auto* figlio = new QLabel(QString("figlio %1").arg(i));
            for (int n : nascosti)
                if (n == i)
                    figlio->hide();
            this->figli.push_back(figlio);
            schede.AggiungiFiglio(figlio);
        }
        schede.resize(400, 200);
        schede.show();
    }
    // Page by page, the child it shows (-1 for an empty page).
    std::vector<int> figliDellePagine() const
    {
        const auto* tab = schede.findChild<QTabWidget*>();
        std::vector<int> risultato;
        for (int p = 0; p < tab->count(); ++p) {
            int trovato = -1;
            for (size_t f = 0; f < figli.size(); ++f)
                if (tab->widget(p)->isAncestorOf(figli[f]))
                    trovato = int(f);
            risultato.push_back(trovato);
        }
        return risultato;
    }
    QTabBar* barra() const { return schede.findChild<QTabWidget*>()->tabBar(); }

    SchedeC1 schede;
    std::vector<QLabel*> figli;
};

TEST(SchedeC1, AsManyPagesAsTitles)
{
    struct Caso {
        int figli;
        std::vector<int> nascosti;
        QString titoli;
        std::vector<int> pagine;
    };
    const std::vector<Caso> casi = {
        {2, {}, "Elenco|Scheda", {0, 1}},
        {2, {}, "Elenco", {0}},
        {2, {}, "", {}},
        {3, {0}, "Verifiche|Note", {1, 2}}, // a hidden child gives its page to the next
        {2, {0}, "Fotovoltaico", {1}},
        {1, {}, "A|B", {0, -1}},
    };
    for (const Caso& c : casi) {
        Schede s(c.figli, c.nascosti);
        s.schede.setCaption(c.titoli);
        EXPECT_EQ(s.figliDellePagine(), c.pagine) << c.titoli.toStdString();
        EXPECT_EQ(s.schede.Caption(), c.titoli);
        const QStringList attesi = c.titoli.isEmpty() ? QStringList() : c.titoli.split('|');
        for (int p = 0; p < attesi.size(); ++p)
            EXPECT_EQ(s.schede.TabCaption(p), attesi[p]);
        EXPECT_EQ(s.schede.TabCaption(int(attesi.size())), "");
        EXPECT_EQ(s.schede.CurrTab(), c.pagine.empty() ? -1 : 0);
    }
}

TEST(SchedeC1, ElencoSchedaToElencoHidesTheSheet)
{
    Schede s(2);
    s.schede.setCaption("Elenco|Scheda");
    s.schede.setCurrTab(1);
    QSignalSpy cambiate(&s.schede, &SchedeC1::cambiata);
    QSignalSpy cliccate(&s.schede, &SchedeC1::cliccata);
    s.schede.setCaption("Elenco");
    QApplication::processEvents();
    EXPECT_EQ(s.schede.CurrTab(), 0);
    EXPECT_TRUE(s.figli[0]->isVisible());
    EXPECT_FALSE(s.figli[1]->isVisible());
    ASSERT_EQ(cambiate.count(), 1);
    EXPECT_EQ(cambiate[0][0].toInt(), 0);
    EXPECT_EQ(cliccate.count(), 0);

    s.schede.setCaption("Elenco|Scheda");
    EXPECT_EQ(s.schede.CurrTab(), 0);
    EXPECT_EQ(s.figliDellePagine(), (std::vector<int>{0, 1}));
}

TEST(SchedeC1, HidingAChildMovesThePages)
{
    Schede s(3);
    s.schede.setCaption("A|B|C");
    s.figli[1]->hide();
    EXPECT_EQ(s.figliDellePagine(), (std::vector<int>{0, 2, -1}));
    s.figli[1]->show();
    EXPECT_EQ(s.figliDellePagine(), (std::vector<int>{0, 1, 2}));
}

TEST(SchedeC1, ClicksAreTheUsersSwitchesAreEveryChange)
{
    Schede s(3);
    s.schede.setCaption("A|B|C");
    std::vector<QString> segnali;
    QObject::connect(&s.schede, &SchedeC1::cambiata, [&](int p) { segnali.push_back(QString("cambiata %1").arg(p)); });
    QObject::connect(&s.schede, &SchedeC1::cliccata, [&](int p) { segnali.push_back(QString("cliccata %1").arg(p)); });

    s.schede.setCurrTab(2);
    s.schede.setCurrTab(2);
    s.schede.setCurrTab(7);
    QTest::mouseClick(s.barra(), Qt::LeftButton, {}, s.barra()->tabRect(0).center());
    QTest::mouseClick(s.barra(), Qt::LeftButton, {}, s.barra()->tabRect(0).center());
    EXPECT_EQ(segnali, (std::vector<QString>{"cambiata 2", "cambiata 0", "cliccata 0", "cliccata 0"}));
    EXPECT_EQ(s.schede.CurrTab(), 0);
}

} // namespace CALDAVIA_ID_SORGENTE
