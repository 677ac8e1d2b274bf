#pragma once
// The climate-data archive window: the archive frame with the climate sheet
// (three rows of boxes and lists), the monthly grid and the two charts. Its
// logic is LogicaDatiClimatici (archives/ArchivioDatiClimatici.h).
#include "archives/ArchivioDatiClimatici.h"
#include "archives/ui/FinestraArchivioWidget.h"

#include <QImage>
#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace caldavia {

class Griglia;
class VistaGrafico;

class daticli : public FinestraArchivioWidget {
    Q_OBJECT
public:
    daticli(QSqlDatabase db, const ContestoFinestraArchivio& contesto, const ImpostazioniUtente& impostazioni,
            QWidget* genitore = nullptr);
    ~daticli() override;

    LogicaDatiClimatici& Logica() { return *logica_; }

    bool RecordDatiClimaticiCambiato() const override { return logica_->RecordCambiato; }
    void ImpostaRecordDatiClimaticiCambiato(bool valore) override { logica_->RecordCambiato = valore; }
    QImage Immagine(const QString& controllo) const override;
    // The main window's "&Calcolo" tools, on the record shown.
    void CalcoloGradiGiorno() override;
    void CalcoloTemperatureEsterne() override;
    void CalcoloIrradiazioni() override;
    void CalcoloVelocitaVento() override;

    // Draws both charts for the record shown and renders their pictures.
    void vediGraph();

    QLineEdit* Text1(int indice) const { return text1_[size_t(indice)]; }
    QComboBox* Combo(int n) const { return combo_[size_t(n)]; }
    Griglia* Grid1() const { return griglia_; }
    QTabWidget* vsIndexTab1() const { return tab1_; }
    QTabWidget* vsIndexTab2() const { return tab2_; }

protected:
    void AggiornaScheda() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* costruisciScheda();
    void rendiGrafici();
    void committaCasellaAttiva();

    LogicaDatiClimatici* logica_; // owned by the frame
    std::array<QLineEdit*, 9> text1_{};
    std::array<QComboBox*, 5> combo_{};
    Griglia* griglia_ = nullptr;
    QTabWidget* tab1_ = nullptr;
    QTabWidget* tab2_ = nullptr;
    VistaGrafico* grafico1_ = nullptr;
    VistaGrafico* grafico2_ = nullptr;
    QImage immagine1_, immagine2_;
    bool aggiornando_ = false;
};

} // namespace caldavia
