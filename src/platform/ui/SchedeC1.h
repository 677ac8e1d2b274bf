#pragma once
// The tab control of the program's windows. Its child controls are added in
// order; the caption lists the page titles separated by "|", and there are as
// many pages as titles: page n shows the n-th child that is not hidden (a
// hidden child gives its page to the next one), a title without a child an
// empty page, a child without a title no page. An empty caption has no page.
#include <QString>
#include <QWidget>
#include <vector>

class QTabWidget;

namespace caldavia {

class SchedeC1 : public QWidget {
    Q_OBJECT
public:
    explicit SchedeC1(QWidget* genitore = nullptr);

    // The next child control; it fills its page. Hiding or showing it later
    // moves the pages.
    void AggiungiFiglio(QWidget* figlio);

    QString Caption() const { return titoli_; }
    void setCaption(const QString& titoli);
    // The title of page n ("" past the last page).
    QString TabCaption(int pagina) const;

    // The page shown, from 0; -1 without pages. A caption with fewer pages
    // keeps it on the last page. A page that does not exist is not shown.
    int CurrTab() const;
    void setCurrTab(int pagina);

signals:
    // The user clicked a tab (or changed page from the keyboard); the page
    // is the one shown now.
    void cliccata(int pagina);
    // The page shown changed, by the program or by the user (before the
    // click is reported).
    void cambiata(int pagina);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Figlio {
        QWidget* figlio;
        QWidget* pagina; // holds the child
        bool nascosto;
    };
    void disponi();
    QWidget* paginaVuota(int indice);

    QTabWidget* schede_ = nullptr;
    QString titoli_;
    std::vector<Figlio> figli_;
    std::vector<QWidget*> vuote_; // pages of titles without a child
    bool interno_ = false;
};

} // namespace caldavia
