#pragma once
// "Plottaggio del disegno": the plot options of the plan, a preview of the
// plot on a sheet shaped like the printer page, and the plot itself. The
// options are the settings' OptPlot* (FormPlot), which the dialog is given to
// read and to write; the plan control is the project window's. A control
// without a printer plots, while the dialog is open, on the desktop's
// default printer.
#include "drawing/ui/FormPlot.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace caldavia {

class DrawkelControllo;
class DXFPlot;
class PortaStampante;
struct ImpostazioniUtente;

class frmPlot : public QDialog {
    Q_OBJECT
public:
    frmPlot(DrawkelControllo& piano, ImpostazioniUtente& impostazioni, QWidget* genitore = nullptr);
    ~frmPlot() override;

    FormPlot Logica;
    DrawkelControllo& Piano() { return *piano_; }

    QTabWidget* SSTab1 = nullptr;
    DXFPlot* DXFPlot1 = nullptr;
    QComboBox* Combo1 = nullptr; // mode
    QComboBox* Combo2 = nullptr; // rotation
    QComboBox* Combo3 = nullptr; // rendering
    QLabel* lblPlotScale = nullptr;
    QLabel* lblPlotMarginLeft = nullptr;
    QLabel* lblPlotMarginRight = nullptr;
    QLabel* lblPlotMarginTop = nullptr;
    QLabel* lblPlotMarginBottom = nullptr;
    QLineEdit* txtPlotScale = nullptr;
    QLineEdit* txtPlotMarginLeft = nullptr;
    QLineEdit* txtPlotMarginRight = nullptr;
    QLineEdit* txtPlotMarginTop = nullptr;
    QLineEdit* txtPlotMarginBottom = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command2 = nullptr;                // "Applica impostazioni"
    QPushButton* Command1[2] = {nullptr, nullptr}; // "Plot", "Annulla"

    // The preview of the plan control's options as they stand.
    void Anteprima();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void mostra();
    void leggiCampi();
    DrawkelControllo* piano_ = nullptr;
    // The desktop's printer the control plots on while the dialog is open.
    std::unique_ptr<PortaStampante> stampante_;
};

// Loads the dialog on the settings given, previews the plan on it and shows
// it modally.
void MostraPlot(DrawkelControllo& piano, ImpostazioniUtente& impostazioni, QWidget* genitore = nullptr);

} // namespace caldavia
