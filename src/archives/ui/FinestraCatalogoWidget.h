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
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace caldavia {

// A card box's handlers in the window's logic.
struct GestoriCasella {
    std::function<void(int16_t&)> tasto;          // a key (0 drops it)
    std::function<void(const QString&)> testo;    // the text as it stands
    std::function<void()> fuoco;                  // the box got the focus
    std::function<void()> lasciata;               // the box lost it
};

// The handlers of card box i bound to a logic's handlers of its box array
// (fuoco may be null) and to the texts its card keeps (testi.Text1); the
// logic outlives the boxes.
template <class L, class T>
GestoriCasella GestoriDi(L& logica, T& testi, int i, void (L::*tasto)(int, int16_t&),
                         std::type_identity_t<void (L::*)(int)> fuoco, void (L::*lasciata)(int))
{
    GestoriCasella g;
    g.tasto = [&logica, tasto, i](int16_t& t) { (logica.*tasto)(i, t); };
    g.testo = [&testi, i](const QString& testo) { testi.Text1[std::size_t(i)] = testo; };
    if (fuoco)
        g.fuoco = [&logica, fuoco, i] { (logica.*fuoco)(i); };
    g.lasciata = [&logica, lasciata, i] { (logica.*lasciata)(i); };
    return g;
}

// The picture of bytes (empty: none), and the bytes an archive keeps of a
// picture (PNG; empty for none).
QImage ImmagineArchivio(const QByteArray& byte);
QByteArray ByteArchivio(const QImage& immagine);
// The picture chooser of the archive windows' "image" button (ScegliImmagine,
// core/Immagini.h) on the context's settings, status bar, state and windows'
// services and the project open in its document now; the bytes of the
// picture chosen, empty when none was.
QByteArray ScegliImmagineArchivio(const ContestoFinestraArchivio& contesto);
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
    // An exclusive group of option buttons named nome(0), nome(1), ... with
    // these captions, added to the layout in order; the user's click on
    // button k calls clic(k).
    std::vector<QRadioButton*> CreaOpzioni(QBoxLayout* disposizione, const QString& nome,
                                           const QStringList& didascalie, std::function<void(int)> clic);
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
