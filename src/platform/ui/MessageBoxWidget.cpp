#include "platform/ui/MessageBoxWidget.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/ui/FinestraDialogo.h"

namespace caldavia {

QMessageBox* CreaMessageBox(const Messaggio& m)
{
    auto* box = new QMessageBox(QApplication::activeWindow());
    box->setWindowTitle(m.titolo);
    box->setText(m.testo);
    switch (m.icona) {
    case IconaMessaggio::Critica: box->setIcon(QMessageBox::Critical); break;
    case IconaMessaggio::Domanda: box->setIcon(QMessageBox::Question); break;
    case IconaMessaggio::Esclamazione: box->setIcon(QMessageBox::Warning); break;
    case IconaMessaggio::Informazione: box->setIcon(QMessageBox::Information); break;
    case IconaMessaggio::Nessuna: box->setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons pulsanti;
    switch (m.pulsanti) {
    case PulsantiMessaggio::Ok: pulsanti = QMessageBox::Ok; break;
    case PulsantiMessaggio::OkAnnulla: pulsanti = QMessageBox::Ok | QMessageBox::Cancel; break;
    case PulsantiMessaggio::SiNo: pulsanti = QMessageBox::Yes | QMessageBox::No; break;
    case PulsantiMessaggio::SiNoAnnulla: pulsanti = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    box->setStandardButtons(pulsanti);
    const QMessageBox::StandardButton predefinito = m.predefinita == RispostaMessaggio::Si   ? QMessageBox::Yes
                                                    : m.predefinita == RispostaMessaggio::No ? QMessageBox::No
                                                    : m.predefinita == RispostaMessaggio::Annulla
                                                        ? QMessageBox::Cancel
                                                        : QMessageBox::Ok;
    box->setDefaultButton(predefinito);
    if (pulsanti & QMessageBox::Cancel)
        box->setEscapeButton(QMessageBox::Cancel);
    else if (pulsanti & QMessageBox::No)
        box->setEscapeButton(QMessageBox::No);
    return box;
}

void InstallaMessageBoxWidget()
{
    ImpostaGestoreMessaggi([](const Messaggio& m) {
        const QPointer<QWidget> proprietaria = QApplication::activeWindow();
        const QPointer<QWidget> fuoco = QApplication::focusWidget();
        QMessageBox* box = CreaMessageBox(m);
        const int scelta = box->exec();
        delete box;
        RiattivaProprietaria(proprietaria, fuoco);
        switch (scelta) {
        case QMessageBox::Yes: return RispostaMessaggio::Si;
        case QMessageBox::No: return RispostaMessaggio::No;
        case QMessageBox::Cancel: return RispostaMessaggio::Annulla;
        default: return RispostaMessaggio::Ok;
        }
    });
}

} // namespace caldavia
