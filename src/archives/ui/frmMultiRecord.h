#pragma once
// The multiple-record picker: the rows a search found, sortable by a click on
// a column header, the chosen row's key returned in the state's
// IDRecordScelto.
#include "archives/SelezioneMultipla.h"

#include <QDialog>

class QTableView;
class QPushButton;

namespace caldavia {

class frmMultiRecord : public QDialog {
    Q_OBJECT
public:
    frmMultiRecord(QSqlDatabase db, StatoApplicazione& stato, const QString& archivioChiamante,
                   const CondizioneSql& condizione, QWidget* genitore = nullptr);

    QTableView* VSFlexGrid1 = nullptr;
    QPushButton* Command1[2] = {nullptr, nullptr}; // "Ok", "Annulla"
    SelezioneMultipla& Selezione() { return selezione_; }

private:
    void FormattaGriglia();
    void Command1_Click(int indice);

    SelezioneMultipla selezione_;
};

// Shows the picker modally; IDRecordScelto (also returned) holds the key of
// the chosen row, 0 when the pick was abandoned.
int32_t MostraSelezioneMultipla(QSqlDatabase db, StatoApplicazione& stato, const QString& archivioChiamante,
                                const CondizioneSql& condizione, QWidget* genitore = nullptr);

} // namespace caldavia
