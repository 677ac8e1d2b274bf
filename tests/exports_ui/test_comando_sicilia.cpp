// The Sicilian command with the program's real message box, offscreen: the
// message of a missing configuration file (saved as a picture for a look:
// CALDAVIA_BINARY_DIR/sicilia_configurazione.png), and a form written
// without any message.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "exports/ComandiEsportazioni.h"
#include "exports/Configurazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/ui/MessageBoxWidget.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// The real dialog of each message, shown, grabbed and closed; its caption,
// icon and text kept.
struct FinestraMostrata {
    QString titolo, testo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QSize dimensione, dimensioneTesto;
};

class ComandoSicilia : public ::testing::Test {
protected:
    // The test's own document, installed as the program's for the test.
    prova::DocumentoDiProva documento_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        prova::AmbienteNuovo();
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ImpostaTitoloMessaggi(QStringLiteral("Caldavia 6"));
        ambiente_.cartellaDati = cartella_.path();
        precedente_ = ImpostaGestoreMessaggi([this](const Messaggio& m) {
            std::unique_ptr<QMessageBox> box(CreaMessageBox(m));
            box->show();
            QApplication::processEvents();
            const QLabel* etichetta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            mostrate_.push_back({box->windowTitle(), box->text(), box->icon(), box->size(),
                                 etichetta ? etichetta->sizeHint() : QSize()});
            box->grab().save(QStringLiteral(CALDAVIA_BINARY_DIR "/sicilia_configurazione.png"));
            box->close();
            return m.predefinita;
        });
        Finestre().DialogoFile = [this](const RichiestaDialogoFile&) {
            return std::optional<SceltaDialogoFile>(SceltaDialogoFile{bersaglio_, 1});
        };
    }
    void TearDown() override
    {
        ImpostaGestoreMessaggi(precedente_);
        QLocale::setDefault(QLocale::c());
        prova::AmbienteNuovo();
    }

    QTemporaryDir cartella_;
    // The data folder of the test, handed to the command.
    AmbienteEsportazioni ambiente_;
    QString bersaglio_ = cartella_.filePath(QStringLiteral("modulo.xls"));
    std::vector<FinestraMostrata> mostrate_;
    GestoreMessaggi precedente_;
};

TEST_F(ComandoSicilia, MissingConfigurationIsShownInTheProgramsMessageBox)
{
    menuSiciliaExportExcel_Click({documento_.Documento(), Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(),
                                  ambiente_, ServiziCalcolo()});
    ASSERT_EQ(mostrate_.size(), 1u);
    const FinestraMostrata& f = mostrate_[0];
    EXPECT_EQ(f.titolo, QStringLiteral("Caldavia 6"));
    EXPECT_EQ(f.icona, QMessageBox::Warning);
    EXPECT_TRUE(f.testo.startsWith(QLatin1String("Attenzione!")));
    EXPECT_TRUE(f.testo.contains(PercorsoConfigurazione(ambiente_)));
    // The whole text has room in the dialog.
    EXPECT_GE(f.dimensione.width(), f.dimensioneTesto.width());
    EXPECT_GE(f.dimensione.height(), f.dimensioneTesto.height());
    EXPECT_FALSE(QFileInfo::exists(bersaglio_));
}

TEST_F(ComandoSicilia, AFormWrittenWithEveryValueSaysNothing)
{
    QFile file(cartella_.filePath(NomeFileConfigurazione));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("NomeSoftware"), QStringLiteral("Caldavia 6")}}).toJson());
    file.close();
    menuSiciliaExportExcel_Click({documento_.Documento(), Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(),
                                  ambiente_, ServiziCalcolo()});
    EXPECT_TRUE(mostrate_.empty());
    EXPECT_TRUE(QFileInfo(bersaglio_).size() > 0);
}

} // namespace CALDAVIA_ID_SORGENTE
