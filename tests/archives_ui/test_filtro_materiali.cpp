// The materials filter as a window, shown by the program's dialog runner
// offscreen: fixed, captioned, nothing clipped, driven through its widgets.
// A picture of it is left in /tmp/frmFiltroMateriali.png for a look.
#include "archives/ScambioMateriali.h"
#include "platform/ui/FinestraDialogo.h"
#include "support/finestra_intera.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// Runs the dialog through the program's runner, handing its window to
// guida once it is up; the previous runner comes back after.
QString Mostra(ModelloDialogo& d, const std::function<void(FinestraDialogo&)>& guida)
{
    const EsecutoreDialogo precedente = EsecutoreDialoghi();
    InstallaFinestreDialoghi();
    bool guidata = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<FinestraDialogo*>(QApplication::activeModalWidget());
        if (!f)
            return;
        guidata = true;
        guida(*f);
        if (f->isVisible())
            f->reject();
    });
    const QString risposta = EseguiDialogo(d);
    EsecutoreDialoghi() = precedente;
    EXPECT_TRUE(guidata);
    return risposta;
}

TEST(FinestraFiltroMateriali, SiMostraInteraEOkRestituisceLaColonnaEIlTesto)
{
    frmFiltroMateriali d;
    const QString risposta = Mostra(d, [](FinestraDialogo& f) {
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
        EXPECT_EQ(f.windowTitle(), "Filtro in base a selezione");
        const QStringList mostrati = prova::ControllaFinestraIntera(f);
        for (const char* t : {"Filtra per", "Tipologia", "Descrizione", "Ok", "Annulla"})
            EXPECT_TRUE(mostrati.contains(QString::fromUtf8(t))) << t;
        auto* ok = qobject_cast<QPushButton*>(f.Widget("Command1(0)"));
        auto* tipologia = qobject_cast<QLineEdit*>(f.Widget("Text1(1)"));
        auto* descrizione = qobject_cast<QLineEdit*>(f.Widget("Text1(0)"));
        ASSERT_TRUE(ok && tipologia && descrizione);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(tipologia->isEnabled());
        EXPECT_FALSE(descrizione->isEnabled());
        EXPECT_EQ(tipologia->maxLength(), 50);
        f.grab().save("/tmp/frmFiltroMateriali.png");

        qobject_cast<QRadioButton*>(f.Widget("Option1(1)"))->click();
        EXPECT_TRUE(descrizione->isEnabled());
        EXPECT_FALSE(tipologia->isEnabled());
        QTest::keyClicks(descrizione, "  ");
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(descrizione, "d'acqua");
        EXPECT_TRUE(ok->isEnabled());
        QTest::keyClick(descrizione, Qt::Key_Return); // Enter presses Ok
    });
    EXPECT_EQ(risposta, "ok");
    ASSERT_TRUE(d.Scelta().has_value());
    EXPECT_EQ(d.Scelta()->colonna, "Descrizione");
    EXPECT_EQ(d.Scelta()->testo, "  d'acqua");
}

TEST(FinestraFiltroMateriali, EscNonChiedeFiltri)
{
    frmFiltroMateriali d;
    const QString risposta = Mostra(d, [](FinestraDialogo& f) {
        qobject_cast<QRadioButton*>(f.Widget("Option1(0)"))->click();
        QTest::keyClicks(f.Widget("Text1(1)"), "Laterizi");
        QTest::keyClick(f.Widget("Text1(1)"), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(risposta, "");
    EXPECT_FALSE(d.Scelta().has_value());
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
