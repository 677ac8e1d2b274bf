// The climate tools' dialogs and the climate filter as windows, offscreen:
// fixed, captioned, nothing clipped, and driven through their widgets.
// CALDAVIA_FOTO_DIALOGHI names a folder to save a picture of each into.
#include "archives/CalcoliClimatici.h"
#include "archives/ScambioDatiClimatici.h"
#include "core/StatoApplicazione.h"
#include "platform/ui/FinestraDialogo.h"
#include "support/finestra_intera.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// Checks the climate dialogs at two levels. A table of entries, each with a function that builds a
// dialog model and the captions expected on screen, is run through one loop that tests size,
// title, captions and the state of Ok. The other tests then drive single dialogs with clicks and
// keys and read the outcome from the widgets or from the model. Each model is created before its
// window and outlives it, since the window works on the model it is given. No archive is opened:
// where a model takes a database, it gets an empty connection.
struct Voce {
    const char* nome;
    std::function<std::unique_ptr<ModelloDialogo>()> crea;
    QStringList testi; // captions the window shows
};

TEST(FinestreCalcoliClimatici, OgniDialogoEFissoConIControlliInteri)
{
    const std::vector<Voce> voci = {
        {"calcolo_te", [] { return std::make_unique<DialogoCalcoloTe>(); },
         {"Zona geografica", "Italia settentrionale transpadana", "Sardegna", QString::fromUtf8("Località di riferimento"),
          "Corrispondenza esatta", "Ok", "Annulla"}},
        {"calcolo_irr",
         [] {
             // The place and latitude are written straight into the model's controls, before the
             // window is built, so the layout is checked with a long name in it and without any
             // lookup.
             auto d = std::make_unique<DialogoCalcoloIrr>(QSqlDatabase(), Stato(), nullptr);
             (*d)["Label2(0)"].testo = "Sant'Ambrogio di Torino";
             (*d)["Label3(0)"].testo = TestoLatitudine(45.06f);
             return d;
         },
         {QString::fromUtf8("Località 1"), QString::fromUtf8("Località 2"), "Latitudine", "Scegli..."}},
        {"calcolo_velven",
         [] {
             // Filled by hand in the same way, so the result labels are measured with text in
             // them.
             auto d = std::make_unique<DialogoCalcoloVelven>(QSqlDatabase(), Stato(), nullptr);
             (*d)["Label2"].testo = "Campobasso";
             (*d)["Label3"].testo = "3,51";
             return d;
         },
         {QString::fromUtf8("Regione di vento della località"), "A", "E", QString::fromUtf8("Ubicazione della località"),
          "Fascia subcostiera ", "Entroterra", "Comune", QString::fromUtf8("Velocità ven.[m/s]"), "Scegli..."}},
        {"frmFiltroDatiCli",
         [] {
             auto d = std::make_unique<frmFiltroDatiCli>(Motore::SQLite);
             (*d)["Combo4"].indice = 6; // the longest region name
             return d;
         },
         {"Filtra per", "Regione", "Provincia", "Capoluoghi", "Comune"}},
    };
    // Empty when the variable is not set, and then no picture is saved.
    const QString cartella = qEnvironmentVariable("CALDAVIA_FOTO_DIALOGHI");
    for (const Voce& v : voci) {
        // Adds the entry's name to each failure, as the checks below are the same for all the
        // dialogs.
        SCOPED_TRACE(v.nome);
        auto modello = v.crea();
        FinestraDialogo f(*modello);
        f.show();
        QApplication::processEvents();
        // Equal minimum and maximum sizes are what makes the window fixed.
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
        EXPECT_EQ(f.windowTitle(), modello->Caption);
        // Gives back the captions found on the window, so the entry needs to list only those that
        // matter.
        const QStringList mostrati = prova::ControllaFinestraIntera(f);
        for (const QString& t : v.testi)
            EXPECT_TRUE(mostrati.contains(t)) << t.toStdString();
        auto* ok = qobject_cast<QPushButton*>(f.Widget("Command1(0)"));
        // A fatal failure here leaves the whole test, so the entries after this one are not tried.
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        // Nothing has been chosen yet, so Ok is the default button but cannot be pressed.
        EXPECT_FALSE(ok->isEnabled());
        if (!cartella.isEmpty()) {
            QDir().mkpath(cartella);
            f.grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(v.nome) + ".png");
        }
        f.close();
    }
}

// Ok needs both a zone and a name: the name alone leaves it disabled, and the zone chosen
// afterwards enables it.
TEST(FinestreCalcoliClimatici, LaZonaEIlNomeAbilitanoOkEOkRestituisceIlNome)
{
    DialogoCalcoloTe d;
    FinestraDialogo f(d);
    f.show();
    auto* ok = qobject_cast<QPushButton*>(f.Widget("Command1(0)"));
    auto* testo = qobject_cast<QLineEdit*>(f.Widget("Text1"));
    auto* sardegna = qobject_cast<QRadioButton*>(f.Widget("Option2(4)"));
    ASSERT_TRUE(ok && testo && sardegna);
    QTest::keyClicks(testo, " Roma");
    EXPECT_FALSE(ok->isEnabled());
    sardegna->click();
    EXPECT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(d.Risposta(), " Roma"); // with its blank
    // The gradient follows the zone: for Sardegna, option 4, it is 1 / 192, about 0,0052.
    EXPECT_FLOAT_EQ(d.GradienteTemperatura, float(1.0 / 192));
    EXPECT_FALSE(f.isVisible());
}

TEST(FinestreCalcoliClimatici, UnDoppioClicSulComuneDiRiferimentoLoFaScegliere)
{
    DialogoCalcoloVelven d(QSqlDatabase(), Stato(), nullptr);
    FinestraDialogo f(d);
    f.show();
    // The regions in their colours.
    EXPECT_EQ(f.Widget("Option1(0)")->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_EQ(f.Widget("Option1(1)")->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    CatturaDialoghi ricerca; // the search box, cancelled
    // A single click comes first, to show that it opens nothing; only the double click brings up
    // the search box.
    QTest::mouseClick(f.Widget("Label2"), Qt::LeftButton);
    EXPECT_TRUE(ricerca.Aperti().isEmpty());
    QTest::mouseDClick(f.Widget("Label2"), Qt::LeftButton);
    EXPECT_EQ(ricerca.Aperti(), QStringList{"inboxs"});
    EXPECT_EQ(ricerca.Aperti().size(), 1);
}

// The options and their boxes go together: 3 is the municipality's text box, 1 the list of
// provinces.
TEST(FinestreCalcoliClimatici, IlFiltroAbilitaSoloLaCasellaDellOpzioneScelta)
{
    frmFiltroDatiCli d(Motore::SQLite);
    FinestraDialogo f(d);
    f.show();
    auto* regioni = qobject_cast<QComboBox*>(f.Widget("Combo4"));
    auto* province = qobject_cast<QComboBox*>(f.Widget("Combo1"));
    auto* comune = qobject_cast<QLineEdit*>(f.Widget("Text1(0)"));
    ASSERT_TRUE(regioni && province && comune);
    EXPECT_EQ(regioni->count(), 20);
    EXPECT_EQ(province->count(), 107); // today's provinces
    EXPECT_EQ(province->currentText(), "AG");
    qobject_cast<QRadioButton*>(f.Widget("Option1(3)"))->click();
    EXPECT_TRUE(comune->isEnabled());
    EXPECT_FALSE(regioni->isEnabled());
    EXPECT_FALSE(f.Widget("Command1(0)")->isEnabled());
    // The option alone is not enough for Ok; it takes some text as well.
    QTest::keyClicks(comune, "d'Adda");
    EXPECT_TRUE(f.Widget("Command1(0)")->isEnabled());
    // Moving to another option disables the box left behind, even though its text was never
    // cleared.
    qobject_cast<QRadioButton*>(f.Widget("Option1(1)"))->click();
    EXPECT_TRUE(province->isEnabled());
    EXPECT_FALSE(comune->isEnabled());
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
