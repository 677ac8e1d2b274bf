#include "archives/ui/SchedaPonteTermico.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace caldavia {

const std::vector<VoceLegendaPonte>& LegendaPontiTermici()
{
    static const std::vector<VoceLegendaPonte> voci = {
        {QColor(128, 128, 0), QStringLiteral("Parete")},
        {QColor(255, 255, 0),
         QStringLiteral("Parete leggera (comprese muratura leggera e parete intelaiata in legno)")},
        {QColor(128, 0, 128), QStringLiteral("Strato isolante")},
        {QColor(128, 128, 128), QStringLiteral("Soletta/Pilastro")},
        {QColor(128, 64, 0), QStringLiteral("Telaio")},
        {QColor(255, 0, 0), QStringLiteral("Parti in metallo")}};
    return voci;
}

namespace {

QWidget* Legenda()
{
    auto* riquadro = new QGroupBox;
    auto* griglia = new QGridLayout(riquadro);
    griglia->setColumnStretch(1, 1);
    const auto& voci = LegendaPontiTermici();
    for (int n = 0; n < int(voci.size()); ++n) {
        auto* campione = new QLabel;
        campione->setObjectName(QStringLiteral("Shape1(%1)").arg(n));
        campione->setFixedSize(30, 16);
        campione->setFrameShape(QFrame::Box);
        campione->setAutoFillBackground(true);
        QPalette tavolozza = campione->palette();
        tavolozza.setColor(QPalette::Window, voci[size_t(n)].colore);
        campione->setPalette(tavolozza);
        auto* didascalia = new QLabel(voci[size_t(n)].didascalia);
        didascalia->setObjectName(QStringLiteral("LegendaPonte(%1)").arg(n));
        didascalia->setWordWrap(true);
        griglia->addWidget(campione, n, 0);
        griglia->addWidget(didascalia, n, 1);
    }
    return riquadro;
}

} // namespace

QWidget* SchedaPonteTermico(const ControlliSchedaPonte& controlli)
{
    auto* scheda = new QWidget;
    auto* griglia = new QGridLayout(scheda);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(1, 1);
    if (auto* casella = qobject_cast<QLineEdit*>(controlli.trasmittanza))
        casella->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fields on the left, each under its caption; the picture beside them.
    auto* campi = new QVBoxLayout;
    const std::pair<const char*, QWidget*> righe[] = {{"Tipologia", controlli.tipologia},
                                                      {"Descrizione", controlli.descrizione},
                                                      {"Trasmittanza lineica [W/m K]", controlli.trasmittanza}};
    for (const auto& [didascalia, controllo] : righe) {
        if (!controllo)
            continue;
        campi->addWidget(new QLabel(QString::fromUtf8(didascalia)));
        campi->addWidget(controllo);
    }
    campi->addStretch(1);
    griglia->addLayout(campi, 0, 0);
    auto* immagine = new QVBoxLayout;
    immagine->addWidget(new QLabel(QStringLiteral("Schema")));
    if (controlli.schema)
        immagine->addWidget(controlli.schema, 1);
    griglia->addLayout(immagine, 0, 1);
    griglia->addWidget(Legenda(), 1, 0, 1, 2);
    griglia->setRowStretch(0, 1);
    return scheda;
}

} // namespace caldavia
