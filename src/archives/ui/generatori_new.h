#pragma once
// The generators' archive window generatori_new: the archive frame with the
// sheet of a heat generator on its page "Scheda" (boxes, lists, the
// combustion and heat-pump frames, the picture). The logic is
// archives/ArchivioGeneratori.h; this widget lays the sheet out, forwards its
// events and shows the sheet's state.
#include "archives/ArchivioGeneratori.h"
#include "archives/ui/FinestraArchivioWidget.h"

#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace caldavia {

class generatori_new : public FinestraArchivioWidget {
    Q_OBJECT
public:
    generatori_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, QWidget* genitore = nullptr);
    ~generatori_new() override;

    LogicaGeneratori& Logica() { return *logica_; }

    QImage Immagine(const QString& controllo) const override;

    std::array<QLineEdit*, CaselleGeneratore> Text1{};
    std::array<QComboBox*, ListeGeneratore + 1> Combo{}; // Combo1..Combo5
    QLabel* EtichettaPotenza = nullptr;                  // Label1(3)
    QFrame* FrameCombustione = nullptr;
    QFrame* FramePompa = nullptr;
    QLabel* Picture1 = nullptr;

protected:
    void AggiornaScheda() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* costruisciScheda();

    LogicaGeneratori* logica_; // owned by the frame
};

} // namespace caldavia
