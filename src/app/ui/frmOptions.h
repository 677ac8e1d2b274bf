#pragma once
// The options dialog "Caldavia 6 - Opzioni": seven pages on a tab control,
// five of them shown (Dati generali, Condizioni al contorno, Archivi, Stampa,
// Disegno), the heating periods and the legal limits hidden; "OK",
// "Ripristina" and "Annulla". The widgets show and forward; the logic is
// app/Opzioni.h.
#include "app/Opzioni.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace caldavia {

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* genitore = nullptr);

    Opzioni& Logica() { return opzioni_; }

    QTabWidget* vsIndexTab1 = nullptr;
    // Page "Dati generali"
    std::array<QLineEdit*, 4> CSText1{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLabel* Label1_13 = nullptr;
    QLabel* Label1_14 = nullptr;
    // Text1(0..7) boundary conditions, (12..15) SQL Server, (20) archive file
    std::array<QLineEdit*, 21> Text1{};
    // Page "Archivi"
    std::array<QRadioButton*, 3> Option1{};
    QPushButton* Command6 = nullptr;
    QComboBox* cboDSNList = nullptr;
    std::array<QLabel*, 6> Label1_Archivi{}; // Label1(20) .. Label1(25)
    // Page "Stampa"
    QCheckBox* Check3D3 = nullptr;
    QCheckBox* Check3D4 = nullptr;
    QCheckBox* Check3D5 = nullptr;
    QCheckBox* Check3D6 = nullptr;
    QLineEdit* CSLong1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command4 = nullptr;
    // Page "Disegno"
    std::array<QLabel*, 4> Label7{};
    std::array<QPushButton*, 4> Command2{};
    QLabel* Label3 = nullptr;
    QPushButton* Command3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Image2 = nullptr;
    // Page "Periodi"
    QTableWidget* Grid1 = nullptr;
    // Page "Limiti di Legge"
    QTabWidget* vsIndexTab2 = nullptr;
    std::array<QTableWidget*, 6> Griglie{}; // in the order of Opzioni::Griglia
    std::array<QRadioButton*, 3> Option2{};
    // Buttons
    QPushButton* cmdOK = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* paginaDatiGenerali();
    QWidget* paginaPeriodi();
    QWidget* paginaCondizioni();
    QWidget* paginaArchivi();
    QWidget* paginaStampa();
    QWidget* paginaDisegno();
    QWidget* paginaLimiti();
    void collega();

    // The logic's state into the widgets.
    void MostraControlli();
    void MostraGrid1();
    void MostraGriglia(Opzioni::Griglia griglia);
    void MostraColore(int i);
    void MostraRetino();
    void Option1_Click(int k);
    void ScegliCarattere(bool disegno);

    Opzioni opzioni_;
};

// The command "Opzioni...": the dialog shown modally; its answer ("ok" after
// "OK", "" otherwise).
QString MostraOpzioni(QWidget* padre);

} // namespace caldavia
