#pragma once
// The colour palette dialog: every colour number 1..255 as a cell, the
// number of the cell chosen in a box, Ok and Cancel. Its caption, button
// texts, width and place are the drawing engine's settings; the choice is
// PaletteResult. Built anew at every ShowPalette.
#include "drawing/vista/DrawkelPalette.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace caldavia {

class DrawkelControllo;

// The picture of the cells, in a user scale of 288 x 144.
class PalettePicture : public QWidget {
    Q_OBJECT
public:
    explicit PalettePicture(DrawkelPalette& logica, QWidget* genitore = nullptr);
    // The outlines of the two cells as the logic now has them.
    void AggiornaCelle(int a, int b);
    QPointF Utente(QPointF pixel) const;

signals:
    void Scelta();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void disegna();
    void contorno(int indice);
    DrawkelPalette& logica_;
    QImage immagine_;
};

class frmPalette : public QDialog {
    Q_OBJECT
public:
    explicit frmPalette(QWidget* genitore = nullptr);

    DrawkelPalette Logica;
    PalettePicture* Picture1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1[2] = {nullptr, nullptr}; // Ok, Cancel

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // Escape is Cancel; the close box keeps the last number chosen.
    void keyPressEvent(QKeyEvent* e) override;
};

// Shows the dialog modally with the cell of ACIColor chosen (1..255): the
// number chosen (0 for Ok with an empty box), -1 for Cancel, the last
// number clicked for the close box; 0 at once when the control's dialog is
// already open.
int16_t ShowPalette(DrawkelControllo& controllo, int16_t ACIColor = 0, QWidget* genitore = nullptr);

} // namespace caldavia
