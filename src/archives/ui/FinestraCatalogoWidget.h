#pragma once
// What the archive windows of materials, thermal bridges and structures
// show alike on the archive frame: the card's boxes bound to the logic's
// handlers (a key, the text changed, the focus got and lost, in the
// one-level undo of the text boxes), the picture box that fits the card's
// picture and opens the picture menu on a right click, and the picture buttons
// that follow the card page.
#include "archives/ui/FinestraArchivioWidget.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace caldavia {

// A card box's handlers in the window's logic.
struct GestoriCasella {
    std::function<void(int16_t&)> tasto;          // a key (0 drops it)
    std::function<void(const QString&)> testo;    // the text as it stands
    std::function<void()> fuoco;                  // the box got the focus
    std::function<void()> lasciata;               // the box lost it
};

// The picture of bytes (empty: none), and the bytes an archive keeps of a
// picture (PNG; empty for none).
QImage ImmagineArchivio(const QByteArray& byte);
QByteArray ByteArchivio(const QImage& immagine);
// The picture fitted into a box, or the box emptied.
void MostraImmagineInCasella(QLabel* casella, const QByteArray& byte);
void MostraImmagineInCasella(QLabel* casella, const QImage& immagine);

class FinestraCatalogoWidget : public FinestraArchivioWidget {
    Q_OBJECT
public:
    using FinestraArchivioWidget::FinestraArchivioWidget;

protected:
    // A one-line box of the card; lunghezza 0: no limit.
    QLineEdit* CreaCasella(const QString& nome, int lunghezza, bool destra, GestoriCasella gestori);
    // A box of several lines with a vertical scroll bar.
    QPlainTextEdit* CreaCasellaMultilinea(const QString& nome, GestoriCasella gestori);
    // A text the program writes into a box, without the handlers hearing it.
    static void ScriviCasella(QLineEdit* casella, const QString& testo);
    static void ScriviCasella(QPlainTextEdit* casella, const QString& testo);
    // The picture box, width and height in twips.
    QLabel* CreaRiquadroImmagine(const QString& nome, int larghezza, int altezza);
    // Toolbar1's "image" and "imagedel".
    void AbilitaPulsantiImmagine(bool abilitati);

    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QHash<QObject*, GestoriCasella> gestori_;
    QHash<QObject*, bool> riquadri_;
};

} // namespace caldavia
