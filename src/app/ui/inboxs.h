#pragma once
// The general input box "inboxs": a prompt, a picture beside it and one text
// field of at most 15 characters that takes digits and the decimal separator
// (and "/" when it asks for a date).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace caldavia {

class inboxs : public QDialog {
    Q_OBJECT
public:
    // The pictures: 6 a date, 7 hours, 9 a legal limit.
    static constexpr int ImmagineData = 6;
    static constexpr int ImmagineOre = 7;
    static constexpr int ImmagineLimite = 9;

    // Load: the field starts from RisultatoDialogo, which becomes "".
    inboxs(const QString& prompt, int immagine, QWidget* genitore = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdOK = nullptr;     // "Ok"
    QPushButton* cmdCancel = nullptr; // "Annulla"
};

// Shows the input box modally, starting from the given text; the text
// confirmed with "Ok" (also in RisultatoDialogo), "" for "Annulla".
QString MostraInboxs(const QString& prompt, int immagine, const QString& testo);

} // namespace caldavia
