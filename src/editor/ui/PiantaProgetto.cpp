/*
 * Shows a project's plan in a drawing control and wires that control to the rest of the editor.
 * Collega builds the control, connects its signals, then fills the callbacks in servizi_ and
 * motore_ with lambdas that call it. Those callbacks refer to the live control, so each
 * replacement refills them and the destructor empties them.
 */
#include "editor/ui/PiantaProgetto.h"

#include "core/Progetto.h"
#include "drawing/ui/frmPlot.h"
#include "editor/PorteEditor.h"
#include "plan/ComandiPiano.h"
#include "plan/ComandiVista.h"
#include "plan/EsportaPiano.h"
#include "plan/Piano.h"
#include "plan/StatoPiano.h"
#include "plan/ui/CollegamentoPiano.h"
#include "plan/ui/LayerSelection.h"

#include <QResizeEvent>

namespace caldavia {

PiantaProgetto::PiantaProgetto(ComandiPiano& motore, ServiziEditor& servizi, ImpostazioniUtente& impostazioni,
                               QWidget* genitore)
    : QWidget(genitore), motore_(motore), servizi_(servizi), impostazioni_(impostazioni)
{
    setObjectName(QStringLiteral("Pianta"));
}

void PiantaProgetto::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // No control exists until the first Collega, yet Qt may resize the page before that.
    if (!vista_)
        return;
    vista_->setGeometry(rect());
    // Runs after setGeometry, so the callback finds the control at its new size.
    if (DopoRidimensionamento)
        DopoRidimensionamento();
}

PiantaProgetto::~PiantaProgetto()
{
    // These callbacks hold references to the control or to this page, and the objects that store
    // them are not owned here. Emptying them keeps a later call from reaching a destroyed control.
    ServiziEditor& s = servizi_;
    s.ZoomWindow = nullptr;
    s.Regen = nullptr;
    s.Refresh = nullptr;
    s.CopiaPianta = nullptr;
    s.DrawText = nullptr;
    motore_.PorteMenu = PorteComandiVista{};
    motore_.PorteEsportazione = PorteEsportaPiano{};
}

void PiantaProgetto::Collega(Progetto& progetto)
{
    // Must precede the read of progetto.Piano below, which takes the plan this call leaves there.
    PianoDi(progetto, motore_.ImpostazioniUsate(), motore_.ComandiUsati());
    const std::shared_ptr<PianoProgetto>& piano = progetto.Piano;
    // With the same plan, the control and its connections stay as they are; connecting again would
    // run each handler twice.
    if (vista_ && piano == piano_)
        return;
    // The old control goes while piano_ still holds the plan it was built on. On the first call
    // the pointer is null and delete does nothing.
    delete vista_;
    piano_ = piano;
    vista_ = new PianoWidget(*piano_, this);
    vista_->setGeometry(rect());
    vista_->show();
    CollegaComandiPiano(*vista_, motore_);
    DrawkelControllo& c = vista_->Controllo();
    // DopoDisegno is looked up at each signal, so it may be set or changed after Collega.
    auto dopo = [this] {
        if (DopoDisegno)
            DopoDisegno();
    };
    connect(&c, &DrawkelControllo::RefreshEnded, this, dopo);
    connect(&c, &DrawkelControllo::RegenEnded, this, dopo);
    connect(&c, &DrawkelControllo::Error, this, [this](int16_t& codice, QString& testo) {
        if (Errore)
            Errore(codice, testo);
    });
    // The progress of reading, regeneration and plotting in the status bar.
    connect(&c, &DrawkelControllo::ReadStatus, this, [this](int32_t& totale, int32_t& eseguiti) {
        Drawkel1_ReadStatus(motore_.BarraUsata(), *piano_, totale, eseguiti);
    });
    connect(&c, &DrawkelControllo::RegenStatus, this,
            [this](int32_t& totale, int32_t& eseguiti) { Drawkel1_RegenStatus(motore_, totale, eseguiti); });
    connect(&c, &DrawkelControllo::PlotStatus, this, [this](int32_t& totale, int32_t& eseguiti) {
        Drawkel1_PlotStatus(motore_.BarraUsata(), totale, eseguiti);
    });

    ServiziEditor& s = servizi_;
    s.ZoomWindow = [&c](double x1, double y1, double x2, double y2) { c.ZoomWindow(x1, y1, x2, y2); };
    s.Regen = [&c] { c.Regen(); };
    s.Refresh = [&c] { c.Refresh(); };
    s.CopiaPianta = [&c] { return c.Immagine(); };
    s.DrawText = [&c](const QString& testo, float x, float y, int32_t colore) { c.DrawText(testo, x, y, colore); };
    motore_.PorteMenu.Plot = [&c, this] { MostraPlot(c, impostazioni_, window()); };
    motore_.PorteMenu.LayerSelection = [this] { return MostraLayerSelection(*piano_, window()); };
    motore_.PorteEsportazione = PorteEsportaPiano{
        [&c](const QString& nome, bool soloEntita, int16_t precisione, int16_t versione) {
            return c.WriteDXF(nome, soloEntita, precisione, versione);
        },
        [&c](const QString& nome) { return c.SaveBMP(nome); }, [&c](const QString& nome) { return c.SaveWMF(nome); }};
    if (motore_.PorteMenuCambiate)
        motore_.PorteMenuCambiate();
    ApplicaInterruttori(*vista_, motore_.ComandiUsati());
    vista_->DisegnoLetto();
}

} // namespace caldavia
