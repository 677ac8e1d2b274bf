#pragma once
// The window dialogs, shared by the project window and the structure
// archive: "vetrate" (glazing transmittance), "telai" (frame
// transmittance), "vetro_trasm_lin" (linear transmittance of the joint),
// "gas" (resistance of the gap between two frames), "tapparelle2" (the
// additional resistance of a closed shutter) and "frmFattoreCorrettivoPT"
// (the thermal-bridge correction factor).
#include "core/dialoghi/Dialogo.h"
#include "core/dialoghi/Infisso.h"

#include <optional>

namespace caldavia {

// The glazing transmittance by kind (0 double, 1 triple, 2 single),
// emissivity, sizes and gas (-1 none): 5.0 for single glazing, the table for
// double and triple, 0 when a choice it needs is missing.
float trasmittanza_vetrata(int tipo, int emissivita, int dimensioni, int gas);
// The frame transmittance of a material; the joint's linear transmittance
// by frame and glazing; the gap's resistance by gas, thickness and
// emissivity (no value where the table has none).
std::optional<float> trasmittanza_telaio(int materiale);
std::optional<float> trasmittanza_lineare_giunto(int telaio, int vetrata);
std::optional<double> resistenza_intercapedine(int gas, int spessore, int emissivita);

class DialogoVetrate : public Dialogo {
public:
    DialogoVetrate(const QString& inizio, const DatiInfisso& indici);
    DatiInfisso Indici;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;

private:
    void sceltaTipo();
    void calcola();
};

class DialogoTelai : public Dialogo {
public:
    DialogoTelai(const QString& inizio, int16_t indiceTelaio);
    int16_t IndiceTipoTelaio;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
};

class DialogoTrasmLineare : public Dialogo {
public:
    explicit DialogoTrasmLineare(const QString& inizio);

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
};

// "gas" and "tapparelle2": a press on the value, which takes no input, says
// so in the status bar (unless the state suspends messages).
class DialogoGas : public Dialogo {
public:
    DialogoGas(const StatoApplicazione& stato, BarraStato& barra, const QString& inizio);

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suPremuto(const QString& nome) override;

private:
    const StatoApplicazione& stato_;
    BarraStato& barra_;
};

// The additional resistance of a closure by its kind (0 aluminium roller
// shutters, 1 wooden or plastic ones without foam, 2 plastic ones with foam,
// 3 wooden shutters 25 to 30 mm thick) and its air permeability (0 low,
// 1 medium, 2 high, 3 not specified), m² K/W; no value outside the table.
std::optional<double> resistenza_chiusura(int chiusura, int permeabilita);

// "tapparelle2": it starts from the text of the current value ("" none) and
// looks the resistance up once both lists have a choice. Ok answers the
// value as shown, with ValoreDialogo beside it; Annulla answers ""; the
// close box answers the text it started from.
class DialogoTapparelle2 : public Dialogo {
public:
    DialogoTapparelle2(const StatoApplicazione& stato, BarraStato& barra, const QString& inizio);
    // The value Ok gave, in single precision (kept otherwise).
    float ValoreDialogo = 0;
    void scegli_DR();

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suPremuto(const QString& nome) override;
    void suChiusura() override;

private:
    const StatoApplicazione& stato_;
    BarraStato& barra_;
    QString inizio_;
    double valore_ = 0;
};

class DialogoFattorePT : public Dialogo {
public:
    explicit DialogoFattorePT(const QString& inizio);

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;
    void suChiusura() override;

private:
    QString inizio_;
};

} // namespace caldavia
