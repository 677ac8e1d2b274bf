#pragma once
// The boxes of the project's grids and of the plan's drawing commands:
// "inbox2" (exposure), "inboxt2" (what a structure borders on),
// "inboxtcodici" (a code or a number with "Lista..."), "inboxzt" (the kind
// of zone), "frmInputCoords" (a typed point) and "frmInputVetrata" (a glazed
// wall about to be drawn).
#include "core/Progetto.h"
#include "core/dialoghi/Dialogo.h"

#include <vector>

namespace caldavia {

class BarraStato;
struct ServiziFinestre;
struct StatoApplicazione;

class DialogoInbox2 : public Dialogo {
public:
    // The exposure the close box keeps.
    explicit DialogoInbox2(const QString& esposizione);

protected:
    void suClic(const QString& nome) override;
    void suChiusura() override;

private:
    QString inizio_;
};

class DialogoInboxt2 : public Dialogo {
public:
    // The structure's copy; the ground dialog edits it. The room lists run
    // on the state given, in the windows' pick list; a room number refused
    // shows in the status bar, as the ground dialog's boxes report.
    DialogoInboxt2(Progetto& progetto, StatoApplicazione& stato, BarraStato& barra, ServiziFinestre& finestre,
                   const StrutturaEdilizia& struttura, const QString& prompt);
    StrutturaEdilizia Struttura;

protected:
    void suClic(const QString& nome) override;

private:
    Progetto& p_;
    StatoApplicazione& stato_;
    BarraStato& barra_;
    ServiziFinestre& finestre_;
};

class DialogoInboxtcodici : public Dialogo {
public:
    // Picture 0 thermometer, 2 thermal bridge, 3 structure. "Lista..." lists
    // the project's catalogue types on the state given, in the windows' pick
    // list.
    DialogoInboxtcodici(const Progetto& progetto, StatoApplicazione& stato, ServiziFinestre& finestre,
                        const QString& inizio, const QString& prompt, int immagine);
    bool AmmettiNegativi = false;
    void Tasto(const QString& nome, int16_t& tasto) override;

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;

private:
    const Progetto& p_;
    StatoApplicazione& stato_;
    ServiziFinestre& finestre_;
    int immagine_;
    QString corrente_;
};

class DialogoInboxzt : public Dialogo {
public:
    DialogoInboxzt();
    // 1 thermal zone, 2 constant temperature, 3 unheated, 0 cancelled.
    int16_t TipoZonaScelta = 0;

protected:
    void suClic(const QString& nome) override;
};

class DialogoInputCoords : public Dialogo {
public:
    // The plan's unit format and coordinate mask; the point last typed.
    DialogoInputCoords(const QString& prompt, int16_t lunits, const QString& maschera, float x, float y);
    float X, Y;

protected:
    void suClic(const QString& nome) override;
};

class DialogoInputVetrata : public Dialogo {
public:
    // The height h and elevation a as text; the opaque structures listed.
    DialogoInputVetrata(const QString& altezza, const QString& quota, const ModelloProgetto& modello);
    QString QuotaVetrataTesto;
    int16_t StrutturaOpacaScelta = -1;
    const std::vector<int16_t>& Slot() const { return slot_; }

protected:
    void suClic(const QString& nome) override;
    void suChiusura() override;

private:
    QString altezza_;
    std::vector<int16_t> slot_;
};

} // namespace caldavia
