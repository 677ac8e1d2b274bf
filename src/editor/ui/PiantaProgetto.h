#pragma once
// The plan page of the project window: the drawing control over the open
// project's plan. A new or opened project brings another plan, and with it
// another control; the editor's plan services reach the control shown.
#include <QWidget>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace caldavia {

struct Progetto;

class ComandiPiano;
class PianoWidget;
struct ImpostazioniUtente;
struct PianoProgetto;
struct ServiziEditor;

class PiantaProgetto : public QWidget {
public:
    // Each control shown hands its clicks to the plan commands given, and
    // answers the editor's plan services given; its plot dialog works on
    // the settings given.
    PiantaProgetto(ComandiPiano& motore, ServiziEditor& servizi, ImpostazioniUtente& impostazioni,
                   QWidget* genitore = nullptr);
    ~PiantaProgetto() override;

    // Shows the open project's plan: a control of its own when the plan is
    // not the one shown, its drawing fitted in; the editor's plan services
    // point at it.
    void Collega(Progetto& progetto);
    PianoWidget* Vista() const { return vista_; }
    // Run after every refresh and regeneration of the drawing.
    std::function<void()> DopoDisegno;
    // An error the control raised (code and text).
    std::function<void(int16_t codice, const QString& testo)> Errore;
    // Run when the control took a new size (the window fits the plan in).
    std::function<void()> DopoRidimensionamento;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    ComandiPiano& motore_;
    ServiziEditor& servizi_;
    ImpostazioniUtente& impostazioni_;
    std::shared_ptr<PianoProgetto> piano_;
    PianoWidget* vista_ = nullptr;
};

} // namespace caldavia
