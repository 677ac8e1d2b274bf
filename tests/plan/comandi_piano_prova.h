#pragma once
// The plan commands on a test's own document: a view that writes down what
// is done to it, and ports whose dialogs answer from scripted queues (an
// empty queue answers as Annulla) and whose editor members write down what
// they were asked.
#include "../ambiente_prova.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/ComandiPiano.h"
#include "plan/LivelliPiano.h"
#include "plan/Piano.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace caldavia::prova {

// The view: every call as a line of text ("Refresh", "ZoomWindow 0 0 10 10",
// "RubberLine 0 0 3 4", "DrawLine 0 0 4 0 255", "Pointer 2", ...).
class VistaRegistrata : public VistaPiano {
public:
    QStringList chiamate;
    int32_t puntatore = 0;
    void Clear() override { chiamate << QStringLiteral("Clear"); }
    void ZoomLimits() override { chiamate << QStringLiteral("ZoomLimits"); }
    void Regen() override { chiamate << QStringLiteral("Regen"); }
    void Refresh() override { chiamate << QStringLiteral("Refresh"); }
    void SetMousePointer(int32_t forma) override
    {
        puntatore = forma;
        chiamate << QStringLiteral("Pointer %1").arg(forma);
    }
    void ZoomWindow(double a, double b, double c, double d) override { quattro("ZoomWindow", a, b, c, d); }
    void ZoomExtents() override { chiamate << QStringLiteral("ZoomExtents"); }
    void ZoomPrevious() override { chiamate << QStringLiteral("ZoomPrevious"); }
    void ZoomIn() override { chiamate << QStringLiteral("ZoomIn"); }
    void ZoomOut() override { chiamate << QStringLiteral("ZoomOut"); }
    void ZoomSpotIn(double x, double y) override { chiamate << QStringLiteral("ZoomSpotIn %1 %2").arg(x).arg(y); }
    void ZoomSpotOut(double x, double y) override { chiamate << QStringLiteral("ZoomSpotOut %1 %2").arg(x).arg(y); }
    void Pan(double a, double b, double c, double d) override { quattro("Pan", a, b, c, d); }
    void ShowRubberBox(double a, double b, double c, double d) override { quattro("RubberBox", a, b, c, d); }
    void ShowRubberLine(double a, double b, double c, double d) override { quattro("RubberLine", a, b, c, d); }
    void DrawLine(double a, double b, double c, double d, int32_t colore) override
    {
        chiamate << QStringLiteral("DrawLine %1 %2 %3 %4 %5").arg(a).arg(b).arg(c).arg(d).arg(colore);
    }
    void SetShowAxes(bool m) override { chiamate << QStringLiteral("ShowAxes %1").arg(m); }
    void SetShowBasePoint(bool m) override { chiamate << QStringLiteral("ShowBasePoint %1").arg(m); }
    void SetShowLimits(bool m) override { chiamate << QStringLiteral("ShowLimits %1").arg(m); }
    void SetShowGrid(bool m) override { chiamate << QStringLiteral("ShowGrid %1").arg(m); }

private:
    void quattro(const char* nome, double a, double b, double c, double d)
    {
        chiamate << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(nome)).arg(a).arg(b).arg(c).arg(d);
    }
};

// A typed point of frmInputCoords: ok false is Annulla.
struct PuntoDigitato {
    bool ok = true;
    float x = 0, y = 0;
};

// The engine on a document of its own, with the program's state, settings,
// command registry, status bar and windows' services, the program's fixed layers on an empty
// plan, the view above, and scripted ports.
struct BancoComandiPiano {
    DocumentoDiProva documento;
    VistaRegistrata vista;
    ComandiPiano comandi{documento.Documento(), Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre()};
    // The Disegno menu of the program's registry, as the frame makes it.
    MenuPiano menu{Comandi()};

    // Dialog answers, taken in order; an empty queue answers Annulla.
    std::deque<QString> risposteInboxs;
    std::deque<PuntoDigitato> puntiDigitati;
    std::deque<int16_t> tipiScelti;                 // RicercaStrutturaProgetto
    std::deque<std::pair<QString, QString>> vetrate; // frmInputVetrata: height, elevation
    int16_t strutturaOpacaScelta = -1;               // frmInputVetrata's choice of the opaque wall
    // What the dialogs were shown with.
    QStringList etichette;
    // The editor's cells and boxes as last set, refreshes and deletions.
    std::map<std::tuple<QString, int, int>, QString> celle;
    std::map<int, QString> text1;
    QStringList aggiornamenti;
    std::vector<int16_t> struttureCancellate;
    int compattazioni = 0;
    int menuDisegno = 0;

    BancoComandiPiano()
    {
        AmbienteNuovo();
        PianoProgetto& piano = comandi.Piano();
        piano.Vista = &vista;
        AggiungiLayer(piano.Drawkel1);
        PorteComandiPiano& p = comandi.Porte;
        p.inboxs = [this](const QString& etichetta, const QString& testo) {
            etichette << etichetta + QStringLiteral(" [") + testo + QStringLiteral("]");
            return prendi(risposteInboxs, QString());
        };
        p.InputCoords = [this](const QString& etichetta, float& x, float& y) {
            etichette << etichetta;
            const PuntoDigitato d = prendi(puntiDigitati, PuntoDigitato{false});
            if (d.ok)
                x = d.x, y = d.y;
            return d.ok;
        };
        p.InputVetrata = [this](const QString& altezza, QString& quota, int16_t& opaca) {
            etichette << QStringLiteral("frmInputVetrata [") + altezza + QStringLiteral("] [") + quota
                             + QStringLiteral("]");
            const auto r = prendi(vetrate, std::pair<QString, QString>());
            quota = r.second;
            opaca = strutturaOpacaScelta;
            return r.first;
        };
        p.RicercaStrutturaProgetto = [this](int16_t vetrata) {
            etichette << QStringLiteral("RicercaStrutturaProgetto %1").arg(vetrata);
            return prendi(tipiScelti, int16_t(0));
        };
        p.ImpostaCella = [this](const QString& g, int r, int c, const QString& t) { celle[{g, r, c}] = t; };
        p.ImpostaText1 = [this](int i, const QString& t) { text1[i] = t; };
        p.AggiornaProgetto = [this](const QString& g) { aggiornamenti << g; };
        p.CancellaStrutturaDisperdente = [this](int16_t slot) { struttureCancellate.push_back(slot); };
        p.MenuDisegno = [this] { ++menuDisegno; };
        p.CompattaDisperdenti = [this] { ++compattazioni; };
        // The plan's commands registered as at start-up; they run on the
        // engine connected when they run.
        menu.Registra();
    }

    Progetto& P() { return documento.Aperto(); }
    Drawkel& D() { return comandi.Piano().Drawkel1; }
    QString Pannello(int n) const { return sbStatusBar().Testo(n); }

    // A click (release) on the plan.
    void Clic(float x, float y, int16_t pulsante = 1, int16_t shift = 0)
    {
        comandi.Drawkel1_MouseUp(pulsante, shift, x, y);
    }
    // An opaque (tipos "O") or glazed ("V") structure type in slot k.
    void TipoStruttura(int k, const char* tipos, float u = 1.0f)
    {
        auto& t = P().StruttureEdilizieTipo[size_t(k)];
        t.in_uso = QStringLiteral("S");
        t.tipos = QString::fromLatin1(tipos);
        t.descrizione = QStringLiteral("Tipo %1").arg(k);
        t.trasmittanza = u;
    }

private:
    template <typename T>
    static T prendi(std::deque<T>& coda, T vuoto)
    {
        if (coda.empty())
            return vuoto;
        T v = coda.front();
        coda.pop_front();
        return v;
    }
};

// The drawing's entity numbered n.
inline const DrawkelEntity& Entita(BancoComandiPiano& b, int32_t n) { return *b.D().Entities.Item(n); }

} // namespace caldavia::prova
