/*
 * Checks the program's messages at two levels. With a capture in force, scripted answers replace
 * the user's and each message is recorded with its title, icon, buttons and default; then message
 * descriptions are turned into Qt boxes, which are inspected without being run. The first test
 * sets the common title before any message, while the second passes its title in each description
 * and so doesn't depend on the first.
 */
#include "platform/MessageBox.h"
#include "platform/ui/MessageBoxWidget.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace caldavia;

TEST(MessageBox, ProgramFormsAndCapture)
{
    ImpostaTitoloMessaggi(QStringLiteral("Caldavia 6"));
    // The single scripted answer goes to the first question. The later ones fall back on their own
    // defaults.
    CatturaMessaggi cattura({RispostaMessaggio::Si});
    EXPECT_TRUE(DomandaSiNo(QStringLiteral("Cancellare l'immagine?"))); // answered Yes
    EXPECT_FALSE(DomandaSiNo(QStringLiteral("Cancellare?")));           // answers ran out: default No
    MessaggioAttenzione(QStringLiteral("Attenzione! Prova"));
    MessaggioErrore(QStringLiteral("Errore nella scrittura del file PDF."));
    // No answer is left here either, yet the result is Yes, because that is this question's
    // default, unlike the No of DomandaSiNo.
    EXPECT_EQ(DomandaSalvataggio(QStringLiteral("Salvare?")), RispostaMessaggio::Si);

    struct Atteso {
        IconaMessaggio icona;
        PulsantiMessaggio pulsanti;
        RispostaMessaggio predefinita;
    };
    // One row per call above, in the same order, since the records are compared by position.
    const Atteso attesi[] = {
        {IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, RispostaMessaggio::No},
        {IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, RispostaMessaggio::No},
        {IconaMessaggio::Esclamazione, PulsantiMessaggio::Ok, RispostaMessaggio::Ok},
        {IconaMessaggio::Critica, PulsantiMessaggio::Ok, RispostaMessaggio::Ok},
        {IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNoAnnulla, RispostaMessaggio::Si},
    };
    // The loop indexes the recorded messages with the table's size, so a different count must stop
    // the test here.
    ASSERT_EQ(cattura.messaggi.size(), std::size(attesi));
    for (size_t i = 0; i < std::size(attesi); ++i) {
        EXPECT_EQ(cattura.messaggi[i].titolo, QStringLiteral("Caldavia 6"));
        EXPECT_EQ(cattura.messaggi[i].icona, attesi[i].icona) << i;
        EXPECT_EQ(cattura.messaggi[i].pulsanti, attesi[i].pulsanti) << i;
        EXPECT_EQ(cattura.messaggi[i].predefinita, attesi[i].predefinita) << i;
    }
}

TEST(MessageBox, DialogButtonsDefaultsAndEscape)
{
    struct Caso {
        PulsantiMessaggio pulsanti;
        RispostaMessaggio predefinita;
        QMessageBox::StandardButtons attesi;
        QMessageBox::StandardButton predefinito;
        // NoButton means that the row makes no claim about Escape and the check is skipped.
        QMessageBox::StandardButton fuga;
        QMessageBox::Icon icona;
    };
    const Caso casi[] = {
        {PulsantiMessaggio::SiNo, RispostaMessaggio::No, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::No, QMessageBox::Question},
        {PulsantiMessaggio::SiNoAnnulla, RispostaMessaggio::Si, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Yes, QMessageBox::Cancel, QMessageBox::Warning},
        {PulsantiMessaggio::Ok, RispostaMessaggio::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton,
         QMessageBox::Critical},
    };
    // Paired with casi by index: a row added there needs its icon here.
    const IconaMessaggio icone[] = {IconaMessaggio::Domanda, IconaMessaggio::Esclamazione, IconaMessaggio::Critica};
    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        // The caller owns the box that is returned, so it is deleted at the end of each pass.
        std::unique_ptr<QMessageBox> box(
            CreaMessageBox(Messaggio{QStringLiteral("testo"), QStringLiteral("Caldavia 6"), icone[i], c.pulsanti,
                                     c.predefinita}));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Caldavia 6"));
        EXPECT_EQ(box->standardButtons(), c.attesi) << i;
        EXPECT_EQ(box->icon(), c.icona) << i;
        // Both sides are pointers to the box's own buttons. A button that is absent gives null,
        // and so does a default that was never set; the check on standardButtons above keeps two
        // nulls from passing as a match.
        EXPECT_EQ(box->defaultButton(), box->button(c.predefinito)) << i;
        if (c.fuga != QMessageBox::NoButton) {
            EXPECT_EQ(box->escapeButton(), box->button(c.fuga)) << i;
        }
    }
}
