/*
 * Lets the user pick one row out of several found, leaving the data, the sorting and the result to
 * SelezioneMultipla. The constructor loads the rows, attaches the model to the grid and formats
 * the columns, in that order. A header click may reorder the rows, after which the formatting and
 * the selection are made again. Ok, Annulla and a double click meet in Command1_Click, which tells
 * the logic the outcome before it closes the dialog.
 */
#include "archives/ui/frmMultiRecord.h"

#include "core/StatoApplicazione.h"
#include "platform/ui/CentraForm.h"
#include "platform/TestoNumeri.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace caldavia {

namespace {

// Shows numbers through a column's mask.
class DelegatoFormato : public QStyledItemDelegate {
public:
    DelegatoFormato(QString formato, QObject* genitore) : QStyledItemDelegate(genitore), formato_(std::move(formato)) {}
    QString displayText(const QVariant& valore, const QLocale& locale) const override
    {
        if (valore.isNull())
            return {};
        bool ok = false;
        const double v = valore.toDouble(&ok);
        return ok ? FormatNumero(v, formato_) : QStyledItemDelegate::displayText(valore, locale);
    }

private:
    QString formato_;
};

} // namespace

frmMultiRecord::frmMultiRecord(QSqlDatabase db, StatoApplicazione& stato, const QString& archivioChiamante,
                               const CondizioneSql& condizione, QWidget* genitore)
    : QDialog(genitore), selezione_(std::move(db), stato, archivioChiamante, condizione)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* frame = new QGroupBox(this);
    auto* label = new QLabel(
        QString::fromUtf16(u"Sono state trovate più occorrenze per la stringa inserita. Selezionare "
                           u"il record desiderato nella lista sottostante"),
        frame);
    label->setWordWrap(true);
    VSFlexGrid1 = new QTableView(frame);
    VSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    VSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSFlexGrid1->verticalHeader()->hide();
    auto* lf = new QVBoxLayout(frame);
    lf->addWidget(label);
    lf->addWidget(VSFlexGrid1);
    Command1[0] = new QPushButton(QStringLiteral("Ok"), this);
    Command1[1] = new QPushButton(QStringLiteral("Annulla"), this);
    Command1[0]->setDefault(true);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Command1[0]);
    pulsanti->addWidget(Command1[1]);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addLayout(pulsanti);
    resize(int(TwipsInPixel(8400)), int(TwipsInPixel(5200)));

    // Load.
    CentraForm(this);
    setWindowTitle(selezione_.Didascalia());
    selezione_.Carica();
    // The model has to be attached before FormattaGriglia runs, since the header ignores widths
    // and hiding for columns it does not have yet.
    VSFlexGrid1->setModel(&selezione_.Modello());
    FormattaGriglia();
    // Gives Ok a row from the start. On an empty list nothing is selected and Command1_Click
    // passes -1.
    VSFlexGrid1->selectRow(0);

    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(VSFlexGrid1, &QTableView::doubleClicked, this, [this] { Command1_Click(0); });
    // When the logic reports true, the selection goes back to the first row; it does not follow
    // the record chosen before.
    connect(VSFlexGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int colonna) {
        if (selezione_.ClicIntestazione(colonna)) {
            FormattaGriglia();
            VSFlexGrid1->selectRow(0);
        }
    });
}

// Position i in Aspetto describes column i of the model, so both must keep the same order.
void frmMultiRecord::FormattaGriglia()
{
    const auto aspetto = selezione_.Aspetto();
    for (int i = 0; i < int(aspetto.size()); ++i) {
        const AspettoColonna& a = aspetto[size_t(i)];
        VSFlexGrid1->setColumnHidden(i, !a.visibile);
        VSFlexGrid1->setColumnWidth(i, int(TwipsInPixel(a.larghezza)));
        // Removes the mask of an earlier call first, so that a column whose format is now empty
        // falls back to the grid's default display.
        VSFlexGrid1->setItemDelegateForColumn(i, nullptr);
        if (a.visibile)
            selezione_.Modello().setHeaderData(i, Qt::Horizontal, a.intestazione);
        // The view does not take ownership of a column delegate; the grid passed as parent is what
        // frees it.
        if (!a.formato.isEmpty())
            VSFlexGrid1->setItemDelegateForColumn(i, new DelegatoFormato(a.formato, VSFlexGrid1));
    }
}

void frmMultiRecord::Command1_Click(int indice)
{
    if (indice == 0) {
        const QModelIndex corrente = VSFlexGrid1->currentIndex();
        // The row is the position in the grid as currently sorted, or -1 without a current row.
        selezione_.Ok(corrente.isValid() ? corrente.row() : -1);
        accept();
    } else {
        selezione_.Annulla();
        reject();
    }
}

int32_t MostraSelezioneMultipla(QSqlDatabase db, StatoApplicazione& stato, const QString& archivioChiamante,
                                const CondizioneSql& condizione, QWidget* genitore)
{
    frmMultiRecord f(std::move(db), stato, archivioChiamante, condizione, genitore);
    f.exec();
    // The result is read from the shared state, not from the dialog's return code.
    return stato.IDRecordScelto;
}

} // namespace caldavia
