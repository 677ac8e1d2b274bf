#pragma once
// A picture box that keeps what is drawn on it: it shows its own image,
// painted again from it whenever the box is uncovered, and reports the
// mouse buttons released over it.
#include <QImage>
#include <QWidget>

namespace caldavia {

class CasellaImmagine : public QWidget {
    Q_OBJECT
public:
    explicit CasellaImmagine(QWidget* genitore = nullptr);

    const QImage& Immagine() const { return immagine_; }
    // The box shows this picture from now on; its size follows it.
    void ImpostaImmagine(const QImage& immagine);

    QSize sizeHint() const override;

signals:
    // A mouse button released over the box: 1 left, 2 right, 4 middle.
    void rilasciato(int pulsante);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QImage immagine_;
};

} // namespace caldavia
