/*
 * Lays out the thermal bridge card as a grid of two equal columns, with the fields on the left,
 * the picture on the right and the colour legend across the bottom. The controls arrive already
 * made, and SchedaPonteTermico only places them, passing over a null one; Legenda builds a new
 * legend for each card from the entries of LegendaPontiTermici.
 */
#include "archives/ui/SchedaPonteTermico.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace caldavia {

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
        // The sample is filled from its palette, which a plain QLabel does not paint unless this
        // is on.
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
    // The field is held as a plain QWidget, so another kind of control, or null, fails the cast
    // and keeps its own alignment.
    if (auto* casella = qobject_cast<QLineEdit*>(controlli.trasmittanza))
        casella->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fields on the left, each under its caption; the picture beside them.
    auto* campi = new QVBoxLayout;
    const std::pair<const char*, QWidget*> righe[] = {{"Tipologia", controlli.tipologia},
                                                      {"Descrizione", controlli.descrizione},
                                                      {"Trasmittanza lineica [W/m K]", controlli.trasmittanza}};
    for (const auto& [didascalia, controllo] : righe) {
        // A missing control drops its caption too, so no label stands alone, and the later fields
        // move up.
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
    // Only the upper row takes spare height, so the legend keeps to the height its entries need.
    griglia->setRowStretch(0, 1);
    return scheda;
}

} // namespace caldavia
