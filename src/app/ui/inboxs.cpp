#include "app/ui/inboxs.h"

#include "core/InputNumerico.h"
#include "core/StatoApplicazione.h"
#include "platform/ui/CampiTesto.h"
#include "platform/ui/CentraForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace caldavia {

namespace {

QString iconaImmagine(int immagine)
{
    switch (immagine) {
    case inboxs::ImmagineData: return QStringLiteral("view-calendar");
    case inboxs::ImmagineOre: return QStringLiteral("chronometer");
    case inboxs::ImmagineLimite: return QStringLiteral("accessories-calculator");
    default: return QStringLiteral("dialog-information");
    }
}

} // namespace

inboxs::inboxs(const QString& prompt, int immagine, QWidget* genitore) : QDialog(genitore)
{
    setWindowTitle(Stato().TitoloApplicazione);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Image1 = new QLabel(this);
    Image1->setPixmap(QIcon::fromTheme(iconaImmagine(immagine)).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);
    Label1 = new QLabel(prompt, this);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(320);
    Text1 = new QLineEdit(this);
    Text1->setMaxLength(15);
    cmdOK = new QPushButton(QStringLiteral("Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Annulla"), this);
    cmdOK->setDefault(true);

    auto* alto = new QHBoxLayout;
    alto->addWidget(Image1);
    alto->addWidget(Label1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdCancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(Text1);
    l->addLayout(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // A date is typed with its slashes.
    const bool data = immagine == ImmagineData;
    FiltraTasti(Text1, [data](int16_t& KeyAscii) {
        if (!(data && KeyAscii == '/'))
            FiltraTastoDecimale(KeyAscii);
    });
    SelezionaTuttoAlFuoco(Text1);

    // Load.
    Text1->setText(Stato().RisultatoDialogo);
    Stato().RisultatoDialogo.clear();
    cmdOK->setEnabled(false);
    CentraForm(this);

    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdOK->setEnabled(!t.trimmed().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Stato().RisultatoDialogo = Text1->text();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString MostraInboxs(const QString& prompt, int immagine, const QString& testo)
{
    Stato().RisultatoDialogo = testo;
    inboxs dialogo(prompt, immagine, QApplication::activeWindow());
    dialogo.exec();
    return Stato().RisultatoDialogo;
}

} // namespace caldavia
