#pragma once
// "Filtro in base a selezione" of the generator archive: by make or by model;
// its answer the filter expression, or "".
#include "archives/FiltroGeneratori.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace caldavia {

class frmFiltroGeneratori : public QDialog {
    Q_OBJECT
public:
    explicit frmFiltroGeneratori(QWidget* genitore = nullptr);

    QRadioButton* Option1[2] = {nullptr, nullptr}; // "Marca", "Modello"
    QLineEdit* Text1[2] = {nullptr, nullptr};      // 0 model, 1 make
    QPushButton* Command1[2] = {nullptr, nullptr}; // "Ok", "Annulla"

    // The filter expression confirmed with Ok, "" otherwise.
    QString Risposta() const { return filtro_.Risposta; }

private:
    void aggiorna();
    FiltroGeneratori filtro_;
};

// Shows the dialog modally and returns its answer.
QString MostraFiltroGeneratori(QWidget* genitore = nullptr);

} // namespace caldavia
