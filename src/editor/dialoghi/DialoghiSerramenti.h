#pragma once
// The window dialogs: "vetrate" (glazing transmittance), "telai" (frame
// transmittance), "vetro_trasm_lin" (linear transmittance of the joint),
// "gas" (resistance of the gap between two frames) and
// "frmFattoreCorrettivoPT" (the thermal-bridge correction factor).
#include "platform/dialoghi/Dialogo.h"
#include "platform/dialoghi/Infisso.h"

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

class DialogoGas : public Dialogo {
public:
    explicit DialogoGas(const QString& inizio);

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suPremuto(const QString& nome) override;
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
