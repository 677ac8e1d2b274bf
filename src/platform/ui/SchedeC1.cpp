#include "platform/ui/SchedeC1.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace caldavia {

namespace {

QWidget* NuovaPagina(QWidget* genitore)
{
    auto* pagina = new QWidget(genitore);
    auto* disposizione = new QVBoxLayout(pagina);
    disposizione->setContentsMargins(0, 0, 0, 0);
    // Out of the tab widget a page stays hidden; the tab widget shows it.
    pagina->hide();
    return pagina;
}

} // namespace

SchedeC1::SchedeC1(QWidget* genitore) : QWidget(genitore), schede_(new QTabWidget(this))
{
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(schede_);
    schede_->tabBar()->installEventFilter(this);
    // Changes the program makes go through interno_; the others are the
    // user's.
    connect(schede_, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (interno_)
            return;
        emit cambiata(pagina);
        emit cliccata(pagina);
    });
}

void SchedeC1::AggiungiFiglio(QWidget* figlio)
{
    if (!figlio)
        return;
    const bool nascosto = figlio->isHidden() && figlio->testAttribute(Qt::WA_WState_ExplicitShowHide);
    QWidget* pagina = NuovaPagina(this);
    pagina->layout()->addWidget(figlio);
    figli_.push_back({figlio, pagina, nascosto});
    figlio->installEventFilter(this);
    disponi();
}

void SchedeC1::setCaption(const QString& titoli)
{
    titoli_ = titoli;
    disponi();
}

QString SchedeC1::TabCaption(int pagina) const
{
    return pagina >= 0 && pagina < schede_->count() ? schede_->tabText(pagina) : QString();
}

int SchedeC1::CurrTab() const
{
    return schede_->currentIndex();
}

void SchedeC1::setCurrTab(int pagina)
{
    if (pagina < 0 || pagina >= schede_->count() || pagina == schede_->currentIndex())
        return;
    {
        QScopedValueRollback guardia(interno_, true);
        schede_->setCurrentIndex(pagina);
    }
    emit cambiata(pagina);
}

QWidget* SchedeC1::paginaVuota(int indice)
{
    while (int(vuote_.size()) <= indice)
        vuote_.push_back(NuovaPagina(this));
    return vuote_[indice];
}

void SchedeC1::disponi()
{
    const QStringList titoli = titoli_.isEmpty() ? QStringList() : titoli_.split(QLatin1Char('|'));
    std::vector<QWidget*> pagine;
    for (const Figlio& f : figli_)
        if (!f.nascosto && int(pagine.size()) < titoli.size())
            pagine.push_back(f.pagina);
    for (int vuota = 0; int(pagine.size()) < titoli.size(); ++vuota)
        pagine.push_back(paginaVuota(vuota));

    bool uguali = schede_->count() == int(pagine.size());
    for (int i = 0; uguali && i < schede_->count(); ++i)
        uguali = schede_->widget(i) == pagine[i] && schede_->tabText(i) == titoli[i];
    if (uguali)
        return;

    const int prima = schede_->currentIndex();
    {
        QScopedValueRollback guardia(interno_, true);
        while (schede_->count() > 0)
            schede_->removeTab(0);
        for (size_t i = 0; i < pagine.size(); ++i)
            schede_->addTab(pagine[i], titoli[int(i)]);
        if (!pagine.empty())
            schede_->setCurrentIndex(std::clamp(prima, 0, int(pagine.size()) - 1));
    }
    if (schede_->currentIndex() != prima)
        emit cambiata(schede_->currentIndex());
}

bool SchedeC1::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (oggetto == schede_->tabBar() && tipo == QEvent::MouseButtonPress) {
        // A click on the tab already shown changes no page, and is a click
        // all the same.
        const auto* mouse = static_cast<const QMouseEvent*>(evento);
        const int pagina = schede_->tabBar()->tabAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && pagina >= 0 && pagina == schede_->currentIndex())
            emit cliccata(pagina);
    } else if (tipo == QEvent::ShowToParent || tipo == QEvent::HideToParent) {
        for (Figlio& f : figli_) {
            if (f.figlio == oggetto && f.nascosto != (tipo == QEvent::HideToParent)) {
                f.nascosto = tipo == QEvent::HideToParent;
                disponi();
                break;
            }
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace caldavia
