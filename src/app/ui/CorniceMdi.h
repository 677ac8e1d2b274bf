#pragma once
// The main window's frame for the commands: which kinds of window this build
// has (a factory per Tag, or per form name for the windows without one), the
// single window of each kind, made on first use, and the active document
// window of the document area.
#include "core/FinestraFiglia.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;

namespace caldavia {

// Makes the window of a kind; the widget implements FinestraFiglia (and the
// project editor EditorProgetto as well). parent is the main window.
using FabbricaFinestra = std::function<QWidget*(QWidget* parent)>;

enum class TipoFinestra {
    Documento,  // a child of the document area
    Principale  // a window of its own (the placeholder report windows)
};

// Registers the window of a kind; a second registration replaces the first.
void RegistraFinestra(const QString& nome, FabbricaFinestra fabbrica, TipoFinestra tipo = TipoFinestra::Documento);
void RimuoviRegistrazioneFinestra(const QString& nome);
bool FinestraRegistrata(const QString& nome);

// The placeholder report windows frmReport, frmReport_cert and
// frmReportSicilia: empty windows with their captions.
void RegistraFinestreSegnaposto();

class CorniceMdi : public CorniceDocumenti {
public:
    explicit CorniceMdi(QMdiArea* area, QWidget* principale);

    FinestraFiglia* FinestraAttiva() override;
    FinestraFiglia* Finestra(const QString& nome, bool crea) override;
    bool Registrata(const QString& nome) const override;
    EditorProgetto* Editor() override;

    // The widget of a kind's window, nullptr when it is not there.
    QWidget* Widget(const QString& nome) const;

private:
    QMdiArea* area_;
    QPointer<QWidget> principale_;
    QHash<QString, QPointer<QWidget>> istanze_;
};

} // namespace caldavia
