#pragma once
// The thermal bridges' archive window pt_new: the archive frame with the
// card of a bridge on its page "Scheda", the same card the project window
// shows for its bridge types (archives/ui/SchedaPonteTermico.h). The logic
// is archives/ArchivioPontiTermici.h.
#include "archives/ArchivioPontiTermici.h"
#include "archives/ui/FinestraCatalogoWidget.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace caldavia {

class pt_new : public FinestraCatalogoWidget {
    Q_OBJECT
public:
    pt_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, QWidget* genitore = nullptr);
    ~pt_new() override;

    LogicaPontiTermici& Logica() { return *logica_; }

    QImage Immagine(const QString& controllo) const override;

    QLineEdit* Tipologia = nullptr;        // Text1(0)
    QPlainTextEdit* Descrizione = nullptr; // Text1(1)
    QLineEdit* Trasmittanza = nullptr;     // Text1(2)
    QLabel* Picture1 = nullptr;

protected:
    void AggiornaScheda() override;

private:
    LogicaPontiTermici* logica_; // owned by the frame
};

} // namespace caldavia
