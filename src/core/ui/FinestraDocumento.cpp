#include "core/ui/FinestraDocumento.h"

#include "platform/ui/SchedeC1.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>

namespace caldavia {

QString CasellaLineEdit::Testo() const { return casella_ ? casella_->text() : QString(); }

void CasellaLineEdit::ImpostaTesto(const QString& testo)
{
    if (casella_)
        casella_->setText(testo);
}

QString CasellaLineEdit::TestoSelezionato() const { return casella_ ? casella_->selectedText() : QString(); }

void CasellaLineEdit::SostituisciSelezione(const QString& testo)
{
    if (casella_)
        casella_->insert(testo);
}

FinestraDocumento::FinestraDocumento(const QString& tag, QWidget* parent) : QWidget(parent), tag_(tag) {}

QMdiSubWindow* FinestraDocumento::SottoFinestra() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

StatoFinestra FinestraDocumento::Stato() const
{
    const QWidget* w = SottoFinestra() ? static_cast<const QWidget*>(SottoFinestra()) : this;
    if (w->isMinimized())
        return StatoFinestra::Minimizzata;
    if (w->isMaximized())
        return StatoFinestra::Massimizzata;
    return StatoFinestra::Normale;
}

void FinestraDocumento::Mostra(bool davanti)
{
    QMdiSubWindow* sotto = SottoFinestra();
    show();
    if (!sotto) {
        if (davanti)
            raise();
        activateWindow();
        setFocus();
        return;
    }
    sotto->show();
    if (davanti)
        sotto->raise();
    if (QMdiArea* area = sotto->mdiArea())
        area->setActiveSubWindow(sotto);
    sotto->setFocus();
}

void FinestraDocumento::Ripristina()
{
    if (QMdiSubWindow* sotto = SottoFinestra())
        sotto->showNormal();
    else
        showNormal();
}

int FinestraDocumento::PaginaCorrente(const QString& controllo) const
{
    if (const auto* t = findChild<QTabWidget*>(controllo))
        return t->currentIndex();
    if (const auto* b = findChild<QTabBar*>(controllo))
        return b->currentIndex();
    if (const auto* c = findChild<SchedeC1*>(controllo))
        return c->CurrTab();
    return -1;
}

QString FinestraDocumento::DidascaliaPagina(const QString& controllo) const
{
    if (const auto* t = findChild<QTabWidget*>(controllo))
        return t->currentIndex() >= 0 ? t->tabText(t->currentIndex()) : QString();
    if (const auto* b = findChild<QTabBar*>(controllo))
        return b->currentIndex() >= 0 ? b->tabText(b->currentIndex()) : QString();
    if (const auto* c = findChild<SchedeC1*>(controllo))
        return c->TabCaption(c->CurrTab());
    return {};
}

bool FinestraDocumento::ControlloVisibile(const QString& controllo) const
{
    const auto* w = findChild<QWidget*>(controllo);
    return w && !w->isHidden();
}

CasellaTesto* FinestraDocumento::CasellaAttiva()
{
    auto* casella = qobject_cast<QLineEdit*>(focusWidget());
    if (!casella || !isAncestorOf(casella))
        return nullptr;
    casella_.Imposta(casella);
    return &casella_;
}

} // namespace caldavia
