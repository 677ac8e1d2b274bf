// The print dialog in the generic dialog window, offscreen: its frames laid
// out as the form has them (the archive frame beside the project's column),
// the hidden legal boxes, OK following the boxes; and the main window's
// File "&Stampa..." and "&Imposta pagina..." reaching it and the page set-up.
#include "app/Servizi.h"
#include "app/ui/frmMain.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/ui/FinestraDialogo.h"
#include "reports/DialogoStampa.h"
#include "reports/ImpostaPagina.h"
#include "reports/Stampa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Builds the name of one Check1 box through the same NomeIndice the models offer, so the tests
// look boxes up by index and never spell out the name.
QString casella(int i) { return ModelloDialogo::NomeIndice(QStringLiteral("Check1"), i); }

// A frame spanning rows beside a column of boxes, in any dialog.
class ColonnaECornice : public ModelloDialogo {
public:
    ColonnaECornice() : ModelloDialogo(QStringLiteral("prova"), QStringLiteral("Prova"))
    {
        Cornice(QStringLiteral("Esterna"), QStringLiteral("Esterna"));
        Spunta(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Esterna"));
        // The frame comes after A and before B and C, yet it must land in row 0 beside A. The row
        // count of 3 makes it reach down past B and C, so the order of these calls is part of what
        // is tested.
        Cornice(QStringLiteral("Destra"), QString(), QStringLiteral("Esterna"), true).righe = 3;
        Spunta(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("Esterna"));
        Spunta(QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("Esterna"));
        for (const char* n : {"D", "E", "F", "G"})
            Spunta(QString::fromLatin1(n), QString::fromLatin1(n), QStringLiteral("Destra"));
    }
};

TEST(FinestraDialogoRighe, AFrameSpanningRowsStandsBesideTheColumn)
{
    ColonnaECornice modello;
    FinestraDialogo finestra(modello);
    // Qt gives the child widgets their final geometry only once the window is shown and its
    // layouts have run, so the positions below would mean nothing without these two calls.
    finestra.show();
    QCoreApplication::processEvents();
    auto* esterna = qobject_cast<QGroupBox*>(finestra.Widget(QStringLiteral("Esterna")));
    ASSERT_NE(esterna, nullptr);
    auto* griglia = qobject_cast<QGridLayout*>(esterna->layout());
    ASSERT_NE(griglia, nullptr);
    // Were the frame not a direct item of this grid, indexOf would give -1 and getItemPosition
    // would leave these zeros alone. The row check would then still pass, but column 1 and span 3
    // would fail.
    int riga = 0, colonna = 0, righe = 0, colonne = 0;
    griglia->getItemPosition(griglia->indexOf(finestra.Widget(QStringLiteral("Destra"))), &riga, &colonna, &righe,
                             &colonne);
    EXPECT_EQ(riga, 0);
    EXPECT_EQ(colonna, 1);
    EXPECT_EQ(righe, 3);
    // Geometry is relative to the parent widget, so these rectangles compare directly only because
    // the boxes and the frame share one parent. The one pixel of slack above and below allows for
    // rounding by the layout.
    const QRect destra = finestra.Widget(QStringLiteral("Destra"))->geometry();
    for (const char* n : {"A", "B", "C"}) {
        const QRect r = finestra.Widget(QString::fromLatin1(n))->geometry();
        EXPECT_LT(r.right(), destra.left()) << n;
        EXPECT_GE(r.top(), destra.top() - 1) << n;
        EXPECT_LE(r.bottom(), destra.bottom() + 1) << n;
    }
}

TEST(FinestraStampa, LaidOutAsTheForm)
{
    StatoApplicazione stato;
    stato.ProgettoAperto = stato.ArchivioMaterialiAperto = true;
    ImpostazioniUtente impostazioni;
    frmStampa modello({VSPrinter1(), StatoReport()}, stato,
                          {impostazioni, QStringLiteral("(senza nome)"), stato.TitoloApplicazione, sbStatusBar(),
                           Finestre(), stato, ProgettoCorrente()},
                          Stampante(), Comandi());
    // The window works on the model and is declared after it, so it is destroyed first; the model
    // can still be asked for its outcome at the end of the test.
    FinestraDialogo finestra(modello);
    finestra.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Stampa"));
    auto* frame1 = qobject_cast<QGroupBox*>(finestra.Widget(QStringLiteral("Frame1")));
    auto* frame2 = qobject_cast<QGroupBox*>(finestra.Widget(QStringLiteral("Frame2")));
    auto* frame3 = qobject_cast<QGroupBox*>(finestra.Widget(QStringLiteral("Frame3")));
    ASSERT_TRUE(frame1 && frame2 && frame3);
    EXPECT_EQ(frame1->title(), QStringLiteral("Stampa su"));
    EXPECT_EQ(frame2->title(), QStringLiteral("Stampa di"));
    EXPECT_TRUE(frame3->title().isEmpty());
    EXPECT_EQ(frame3->parentWidget(), frame2);
    EXPECT_LT(frame1->geometry().bottom(), frame2->geometry().top());
    // The four options one below the other, whole.
    int sopra = -1;
    // Each top must be strictly greater than the one before, and starting from -1 lets the first
    // option sit at 0. A width of at least the size hint means that the caption is not cut.
    for (int i = 0; i <= 3; ++i) {
        auto* o = qobject_cast<QRadioButton*>(finestra.Widget(ModelloDialogo::NomeIndice(QStringLiteral("Option1"), i)));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->parentWidget(), frame1);
        EXPECT_GT(o->geometry().top(), sopra);
        EXPECT_GE(o->width(), o->sizeHint().width());
        sopra = o->geometry().top();
    }
    // The project's column on the left of the archives' frame; the legal boxes hidden.
    for (int i : {0, 1}) {
        QWidget* w = finestra.Widget(casella(i));
        EXPECT_TRUE(w->isVisible());
        EXPECT_LT(w->geometry().right(), frame3->geometry().left());
    }
    // The sixteen boxes split three ways: 0 and 1 in the visible column, these four hidden, and 3
    // to 12 inside Frame3. isVisible is also false for a child of a window not yet shown, so the
    // check on 0 and 1 above is what gives this one its meaning.
    for (int i : {2, 13, 14, 15})
        EXPECT_FALSE(finestra.Widget(casella(i))->isVisible()) << i;
    // In this state just boxes 3 and 4 can be ticked; the other eight stay in the frame, greyed
    // but at full width.
    for (int i = 3; i <= 12; ++i) {
        auto* c = qobject_cast<QCheckBox*>(finestra.Widget(casella(i)));
        EXPECT_EQ(c->parentWidget(), frame3);
        EXPECT_EQ(c->isEnabled(), i <= 4) << i;
        EXPECT_GE(c->width(), c->sizeHint().width()) << i;
    }
    auto* ok = qobject_cast<QPushButton*>(finestra.Widget(QStringLiteral("cmdOK")));
    auto* imposta = qobject_cast<QPushButton*>(finestra.Widget(QStringLiteral("Command1")));
    auto* annulla = qobject_cast<QPushButton*>(finestra.Widget(QStringLiteral("cmdCancel")));
    ASSERT_TRUE(ok && imposta && annulla);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(imposta->text(), QStringLiteral("Imposta..."));
    EXPECT_EQ(annulla->text(), QStringLiteral("Annulla"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_LT(ok->geometry().right(), imposta->geometry().left());
    EXPECT_LT(imposta->geometry().right(), annulla->geometry().left());
    EXPECT_GT(ok->geometry().top(), frame2->geometry().bottom());
    // Box 4 has to be one of the enabled ones, since a disabled box ignores the click. OK was off
    // until now and goes on as soon as this box is ticked.
    QTest::mouseClick(finestra.Widget(casella(4)), Qt::LeftButton);
    EXPECT_TRUE(ok->isEnabled());
    // Option 2 is the PDF choice, and picking it turns off the printer's "Imposta..." button.
    QTest::mouseClick(finestra.Widget(ModelloDialogo::NomeIndice(QStringLiteral("Option1"), 2)), Qt::LeftButton);
    EXPECT_FALSE(imposta->isEnabled());
    // A picture of the dialog is written only when the environment variable names a folder; a
    // normal run leaves no file behind.
    if (const QByteArray foto = qgetenv("CALDAVIA_FOTO_DIALOGHI"); !foto.isEmpty())
        finestra.grab().save(QString::fromLocal8Bit(foto) + QStringLiteral("/frmStampa.png"));
    // Escape has to end in the same outcome as the cancel button, and it is read from the model,
    // not from the window.
    QTest::keyClick(&finestra, Qt::Key_Escape);
    EXPECT_EQ(modello.Esito(), EsitoDialogo::Annulla);
}

TEST(FinestraStampa, ThePrinterOptionIsOffWithoutAPrinterAndSaysWhy)
{
    // Comandi() is shared by the whole test program, so the guard is taken before the loop first
    // replaces the callback.
    GuardiaValore<std::function<bool()>> installata(Comandi().StampanteInstallata);
    StatoApplicazione stato;
    stato.ProgettoAperto = true;
    ImpostazioniUtente impostazioni;
    for (const bool presente : {false, true}) {
        // The answer has to be in place before the dialog is built. Model and window are new on
        // each pass, so the option chosen without a printer cannot carry over into the pass with
        // one.
        Comandi().StampanteInstallata = [presente] { return presente; };
        frmStampa modello({VSPrinter1(), StatoReport()}, stato,
                          {impostazioni, QStringLiteral("(senza nome)"), stato.TitoloApplicazione, sbStatusBar(),
                           Finestre(), stato, ProgettoCorrente()},
                          Stampante(), Comandi());
        FinestraDialogo finestra(modello);
        finestra.show();
        QCoreApplication::processEvents();
        auto* stampante =
            qobject_cast<QRadioButton*>(finestra.Widget(ModelloDialogo::NomeIndice(QStringLiteral("Option1"), 0)));
        auto* pdf = qobject_cast<QRadioButton*>(finestra.Widget(ModelloDialogo::NomeIndice(QStringLiteral("Option1"), 2)));
        auto* imposta = qobject_cast<QPushButton*>(finestra.Widget(QStringLiteral("Command1")));
        ASSERT_TRUE(stampante && pdf && imposta);
        // Without a printer, option 0 is disabled and unchecked, the PDF option is chosen in its
        // place and "Imposta..." is off. With one, all four are reversed. The tooltip gives the
        // reason only in the first case.
        EXPECT_EQ(stampante->isEnabled(), presente);
        EXPECT_EQ(stampante->isChecked(), presente);
        EXPECT_EQ(pdf->isChecked(), !presente);
        EXPECT_EQ(imposta->isEnabled(), presente);
        EXPECT_EQ(stampante->toolTip().isEmpty(), presente);
        if (!presente) {
            EXPECT_EQ(stampante->toolTip(), TestoSenzaStampante);
        }
        QTest::keyClick(&finestra, Qt::Key_Escape);
    }
}

TEST(FinestraStampa, TheMainWindowsPrintAndPageSetUpCommands)
{
    // Stored settings outlive the process, so they are cleared before the main window exists; the
    // shared commands and state are reset and the services registered before it too.
    QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
    Comandi().Ripristina();
    AzzeraStato(Stato());
    RegistraServizi();
    auto finestra = std::make_unique<frmMain>();
    // The window installed the printer's dialogs; the test answers them, as
    // a machine with a printer (without one the dialog's "Imposta..." is off).
    GuardiaValore<ServiziStampante> stampante(Stampante());
    GuardiaValore<std::function<bool()>> installata(Comandi().StampanteInstallata);
    Comandi().StampanteInstallata = [] { return true; };
    int impostazioni = 0;
    // Stands in for the page set-up dialog: it counts the calls and returns no new set-up, so the
    // current one is left as it is.
    Stampante().ImpostaPagina = [&](const ImpostazionePagina&) -> std::optional<ImpostazionePagina> {
        ++impostazioni;
        return std::nullopt;
    };
    QStringList aperti;
    {
        // The handler runs for each dialog that opens: it notes the name, presses "Imposta...",
        // which must reach the counter above, and then cancels.
        CatturaDialoghi dialoghi([&](ModelloDialogo& d) {
            aperti << d.Nome();
            d.Clic(QStringLiteral("Command1"));
            d.Clic(QStringLiteral("cmdCancel"));
        });
        // The menu entry and the toolbar button have different command names but must open the
        // same dialog, hence two equal names and a count of 2.
        for (const char* comando : {"mnuFilePrint", "Print"})
            finestra->Esegui(QString::fromLatin1(comando));
    }
    EXPECT_EQ(aperti, (QStringList{QStringLiteral("frmStampa"), QStringLiteral("frmStampa")}));
    EXPECT_EQ(impostazioni, 2);
    // This command goes straight to the page set-up: the count rises to 3, while the list of
    // opened dialogs still holds two names at the end.
    finestra->Esegui(QStringLiteral("menu_imposta"));
    EXPECT_EQ(impostazioni, 3);
    // While the placeholder report windows' flag is set the toolbar turns to them.
    Stato().AnteprimaReport = true;
    {
        // A print dialog opened here would add a third name, so the size of 2 checked below proves
        // that none was.
        CatturaDialoghi dialoghi([&](ModelloDialogo& d) { aperti << d.Nome(); });
        finestra->Esegui(QStringLiteral("Print"));
    }
    // The flag lives in the shared state and would otherwise stay set for whatever runs next.
    Stato().AnteprimaReport = false;
    EXPECT_EQ(aperti.size(), 2);
}

} // namespace CALDAVIA_ID_SORGENTE
