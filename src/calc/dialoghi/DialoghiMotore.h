#pragma once
// The calculation engine's dialogs, as logic without widgets:
// "frmFotovPicco" (the peak-power factor of a photovoltaic module type),
// "terreno" (the equivalent transmittance towards the ground of a dispersing
// structure, on a copy of it) and "frmFattoreBtrx" (how the correction factor
// of an unheated space is obtained).
#include "core/Progetto.h"
#include "core/dialoghi/Dialogo.h"

#include <cstdint>

namespace caldavia {

class DialogoFotovPicco : public Dialogo {
public:
    // Starts with no type chosen and Ok disabled. A press on the value,
    // which takes no input, says so in the status bar (unless the state
    // suspends messages).
    DialogoFotovPicco(const StatoApplicazione& stato, BarraStato& barra, int16_t sceltaAttuale);

    // After Ok: the Kpv of the chosen type and the type (the text answered is
    // the Kpv as shown).
    double Kpv = 0;
    int16_t TipoModulo;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suPremuto(const QString& nome) override;

private:
    const StatoApplicazione& stato_;
    BarraStato& barra_;
};

class DialogoTerreno : public Dialogo {
public:
    // The structure's copy as the dialog opens it (PreparaStrutturaTerreno);
    // the project gives its type and the site's wind speed. Its boxes report
    // where `numeri` says.
    DialogoTerreno(const ContestoNumeri& numeri, Progetto& progetto, const StrutturaEdilizia& struttura);

    // The copy as edited: after Ok it is what the structure becomes.
    const StrutturaEdilizia& Struttura() const { return s_; }

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
    void suUscita(const QString& nome) override;
    void suPremuto(const QString& nome) override;

private:
    void abilita();
    void ricalcola();
    void mostraRisultato();
    ContestoNumeri numeri_;
    Progetto& p_;
    StrutturaEdilizia s_;
};

class DialogoFattoreBtrx : public Dialogo {
public:
    // The mode (0 calculated, 1 given) and the factor as text or "Calcolato".
    DialogoFattoreBtrx(int16_t modo, const QString& inizio);

    // The mode after Ok (unchanged otherwise).
    int16_t Modo;
    // The text the last update left (what the close box answers).
    QString Corrente;

protected:
    void suClic(const QString& nome) override;
    void suScelta(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
    void suChiusura() override;

private:
    void aggiorna();
};

} // namespace caldavia
