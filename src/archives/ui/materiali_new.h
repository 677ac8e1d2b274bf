#pragma once
// The materials' archive window materiali_new: the archive frame with the
// card of a material on its page "Scheda" (family, description, the seven
// number boxes, the option pair of the thermal value, the picture "Schema").
// The logic is archives/ArchivioMateriali.h; this widget lays the card out,
// forwards its events and shows the card's state.
#include "archives/ArchivioMateriali.h"
#include "archives/ui/FinestraCatalogoWidget.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace caldavia {

class materiali_new : public FinestraCatalogoWidget {
    Q_OBJECT
public:
    materiali_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, QWidget* genitore = nullptr);
    ~materiali_new() override;

    LogicaMateriali& Logica() { return *logica_; }

    QImage Immagine(const QString& controllo) const override;

    // Text1(1) is the description of several lines; the others are lines.
    std::array<QLineEdit*, 9> Text1{};
    QPlainTextEdit* Descrizione = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QLabel* Picture1 = nullptr;

protected:
    void AggiornaScheda() override;

private:
    QWidget* costruisciScheda();

    LogicaMateriali* logica_; // owned by the frame
};

} // namespace caldavia
