#pragma once
// The window of a dialog's logic (platform/ModelloDialogo.h): a fixed-size
// dialog, centred on the screen, that lays the controls out in their order
// (frames as group boxes, the pages of a tab control, labels beside their
// boxes, the row of buttons at the foot), forwards every event to the logic
// and shows the controls again as the logic left them. Enter presses the
// default button, Esc the cancel button, the close box is the logic's. A
// tab control keeps the page the user chose, which its control's index
// records, until the logic chooses another.
#include "platform/ModelloDialogo.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <functional>

namespace caldavia {

class FinestraDialogo : public QDialog {
    Q_OBJECT
public:
    explicit FinestraDialogo(ModelloDialogo& modello, QWidget* genitore = nullptr);

    ModelloDialogo& Modello() { return modello_; }
    // The widget that shows a control (nullptr for a name the dialog lacks).
    QWidget* Widget(const QString& nome) const { return widget_.value(nome); }
    // Shows every control as the logic holds it; closes when the logic closed.
    void Sincronizza();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void costruisci();
    QWidget* crea(const Controllo& c, QWidget* genitore);
    void collega(const Controllo& c, QWidget* w);
    void dopoEvento();

    ModelloDialogo& modello_;
    QHash<QString, QWidget*> widget_;
    QHash<QObject*, QString> nomi_;
    // The page each tab control shows by the logic's last choice or the
    // user's.
    QHash<QString, int> pagine_;
    bool sincronizzando_ = false;
};

// The pictures that dialogs show, by their key: a theme icon ("icona:NAME")
// or a drawing registered here.
void RegistraDisegnoDialogo(const QString& chiave, std::function<QPixmap()> disegno);
QPixmap DisegnoDialogo(const QString& chiave);

// Makes EseguiDialogo show the dialogs in this window, modally, over the
// active window.
void InstallaFinestreDialoghi();

// After a modal box opened over `proprietaria` closes: that window takes the
// keys again, with `fuoco` (the control that had them) when still there.
void RiattivaProprietaria(QWidget* proprietaria, QWidget* fuoco);

} // namespace caldavia
