/*
 * Collects one filter criterion, make or model, from the user and hands back the answer that the
 * FiltroGeneratori member keeps. The widgets hold no rules of their own: clicks and typed text go
 * to filtro_, whose flags then decide which box and whether Ok is enabled. The caller's path is to
 * build the dialog, run it modally and read Risposta afterwards.
 */
#include "archives/ui/frmFiltroGeneratori.h"

#include "platform/ui/CampiTesto.h"
#include "platform/ui/CentraForm.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace caldavia {

frmFiltroGeneratori::frmFiltroGeneratori(QWidget* genitore) : QDialog(genitore)
{
    setWindowTitle(QStringLiteral("Filtro in base a selezione"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* frame = new QGroupBox(QStringLiteral("Filtra per"), this);
    Option1[0] = new QRadioButton(QStringLiteral("Marca"), frame);
    Option1[1] = new QRadioButton(QStringLiteral("Modello"), frame);
    // The indexes cross: Option1[0] sits beside Text1[1] and Option1[1] beside Text1[0]. An index
    // passed to CambiaTesto is therefore the box's, not that of the option on its row.
    Text1[1] = new QLineEdit(frame);
    Text1[1]->setMaxLength(FiltroGeneratori::LunghezzaMarca);
    Text1[0] = new QLineEdit(frame);
    auto* g = new QGridLayout(frame);
    g->addWidget(Option1[0], 0, 0);
    g->addWidget(Text1[1], 0, 1);
    g->addWidget(Option1[1], 1, 0);
    g->addWidget(Text1[0], 1, 1);
    Command1[0] = new QPushButton(QStringLiteral("Ok"), this);
    Command1[1] = new QPushButton(QStringLiteral("Annulla"), this);
    Command1[0]->setDefault(true);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Command1[0]);
    p->addWidget(Command1[1]);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addLayout(p);
    resize(int(TwipsInPixel(4710)), int(TwipsInPixel(2070)));
    for (QLineEdit* t : Text1)
        SelezionaTuttoAlFuoco(t);

    // Load.
    CentraForm(this);
    filtro_.Carica();
    aggiorna();

    for (int i = 0; i < 2; ++i) {
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] {
            filtro_.ScegliOpzione(i);
            aggiorna();
        });
        // Typing can only change the Ok button here, so the boxes' enabled flags are not copied
        // again.
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            filtro_.CambiaTesto(i, t);
            Command1[0]->setEnabled(filtro_.okAbilitato);
        });
        // Premi must run before the dialog closes, because the answer is read as soon as exec
        // returns.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] {
            filtro_.Premi(i);
            i == 0 ? accept() : reject();
        });
    }
}

void frmFiltroGeneratori::aggiorna()
{
    for (int i = 0; i < 2; ++i)
        Text1[i]->setEnabled(filtro_.testoAbilitato[i]);
    Command1[0]->setEnabled(filtro_.okAbilitato);
}

QString MostraFiltroGeneratori(QWidget* genitore)
{
    frmFiltroGeneratori f(genitore);
    f.exec();
    return f.Risposta();
}

} // namespace caldavia
