/*
 * Keeps a registry of window factories by name and makes at most one live window per name for each
 * frame. RegistraFinestra fills the registry, which all frames share; CorniceMdi::Finestra returns
 * the existing window or, when asked to create, runs the factory and places the result. Windows
 * delete themselves on close, and the frame's weak pointers then read null, so the next request
 * builds a new one. New windows are not shown here.
 */
#include "app/ui/CorniceMdi.h"

#include "app/ComandiMenu.h"
#include "core/ui/FinestraDocumento.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace caldavia {

namespace {

struct Registrazione {
    FabbricaFinestra fabbrica;
    TipoFinestra tipo = TipoFinestra::Documento;
};

QHash<QString, Registrazione>& Registro()
{
    // Built on first use, so a registration works however early it is made.
    static QHash<QString, Registrazione> registro;
    return registro;
}

FinestraFiglia* ComeFinestra(QWidget* w) { return dynamic_cast<FinestraFiglia*>(w); }

} // namespace

void RegistraFinestra(const QString& nome, FabbricaFinestra fabbrica, TipoFinestra tipo)
{
    Registro().insert(nome, {std::move(fabbrica), tipo});
}

void RimuoviRegistrazioneFinestra(const QString& nome) { Registro().remove(nome); }

bool FinestraRegistrata(const QString& nome) { return Registro().contains(nome); }

void RegistraFinestreSegnaposto()
{
    const std::pair<const QString*, const char*> segnaposto[] = {
        {&NomeFrmReport, "frmReport - Dummy"},
        {&NomeFrmReportCert, "frmReport_cert -  Dummy"},
        {&NomeFrmReportSicilia, "Form1"},
    };
    for (const auto& [nome, caption] : segnaposto) {
        // The factory runs after this function has returned, so it captures its own copies of the
        // name and caption.
        const QString n = *nome, c = QString::fromLatin1(caption);
        RegistraFinestra(
            n,
            [n, c](QWidget* parent) {
                auto* w = new FinestraDocumento(QString(), parent);
                w->setObjectName(n);
                w->setWindowTitle(c);
                w->resize(480, 320);
                return w;
            },
            TipoFinestra::Principale);
    }
}

CorniceMdi::CorniceMdi(QMdiArea* area, QWidget* principale) : area_(area), principale_(principale) {}

FinestraFiglia* CorniceMdi::FinestraAttiva()
{
    // The current sub-window is the active one while the program is; it
    // stays current while a menu or a dialog of the program has the focus.
    QMdiSubWindow* sotto = area_ ? area_->currentSubWindow() : nullptr;
    return sotto ? ComeFinestra(sotto->widget()) : nullptr;
}

// A name never used and a window since destroyed both give nullptr.
QWidget* CorniceMdi::Widget(const QString& nome) const { return istanze_.value(nome).data(); }

FinestraFiglia* CorniceMdi::Finestra(const QString& nome, bool crea)
{
    // An existing widget that is not a FinestraFiglia gives nullptr here, without a second window
    // being made.
    if (QWidget* w = Widget(nome))
        return ComeFinestra(w);
    const auto r = Registro().constFind(nome);
    if (!crea || r == Registro().constEnd() || !r->fabbrica)
        return nullptr;
    QWidget* w = nullptr;
    if (r->tipo == TipoFinestra::Documento) {
        w = r->fabbrica(principale_);
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sotto = area_->addSubWindow(w);
        sotto->setAttribute(Qt::WA_DeleteOnClose);
        // The signal reports only later changes, so the title set by the factory has to be copied
        // once by hand.
        sotto->setWindowTitle(w->windowTitle());
        QObject::connect(w, &QWidget::windowTitleChanged, sotto, &QWidget::setWindowTitle);
    } else {
        w = r->fabbrica(principale_);
        if (!w)
            return nullptr;
        // The Qt::Window flag keeps it a separate top-level window although the main window owns
        // it.
        w->setParent(principale_, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Replaces the null entry left by a window that was closed earlier.
    istanze_.insert(nome, w);
    return ComeFinestra(w);
}

bool CorniceMdi::Registrata(const QString& nome) const { return FinestraRegistrata(nome); }

// Creates the editor if it is not open, unlike a lookup with false.
EditorProgetto* CorniceMdi::Editor() { return dynamic_cast<EditorProgetto*>(Finestra(Tag::Progetto, true)); }

} // namespace caldavia
