#pragma once
// The plant dialogs, each on copies of what it edits: the pipe's linear
// transmittance ("frmTubazioni", with "isolanti_cond"), the emission,
// regulation and distribution efficiencies ("emissione", "regolazione",
// "frmDistribuzione"), the hot-water storage ("frmAccumulatore") and the
// hot-water volumes ("litrigiorno", "litriora").
#include "core/ProgettoModello.h"
#include "core/dialoghi/Dialogo.h"

#include <array>
#include <optional>

namespace caldavia {

// ψ of a pipe (W/m K) from its kind and inputs; the insulation layers that
// count (thickness and conductivity above 0) are closed up in their order.
float trasmittanza_lineica(const Tubazione& t, double pi);

// The number boxes of the pipe, storage and hot-water dialogs report where
// the `numeri` they are made with says.

class DialogoTubazioni : public Dialogo {
public:
    DialogoTubazioni(const ContestoNumeri& numeri, const Tubazione& tubazione);
    Tubazione Tubo;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void sceltaTipo();
    void calcola();
    void leggi();
    ContestoNumeri numeri_;
};

class DialogoIsolanti : public Dialogo {
public:
    DialogoIsolanti();

protected:
    void suClic(const QString& nome) override;

private:
    float valore_ = 0;
};

class DialogoEmissione : public Dialogo {
public:
    DialogoEmissione(const ZonaTermica& zona, const QString& cornice);
    ZonaTermica Zona;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;

private:
    void cliccato();
    void sceltaTerminale();
    int16_t metodo_;
};

// The regulation efficiency of prospetto 20 by type 1..4, characteristic
// and emitter class; no value elsewhere (type 0 is calculated).
std::optional<float> rendimento_regolazione(int tipo, int caratteristica, int classe);

class DialogoRegolazione : public Dialogo {
public:
    // The zone's regulation choices and the working value of the last use.
    DialogoRegolazione(const RegolazioneZona& regolazione, float rendimentoCorrente, const QString& cornice);
    RegolazioneZona Regolazione;
    // The efficiency looked up, or the code -1, -2, -3 of "Calcolato".
    float RendimentoRegolazioneCorrente;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;

private:
    void cliccato();
    bool calcolatoValido_ = false;
};

// The distribution efficiency of prospetto 21 by the four rows (-1 none),
// with the flow-temperature correction; no value while a row it needs is
// missing.
std::optional<float> rendimento_distribuzione(int tipo, int isolamento, int piani, int temperature);

class DialogoDistribuzione : public Dialogo {
public:
    // The four rows stored in the general data.
    explicit DialogoDistribuzione(const std::array<int16_t, 4>& codici);
    std::array<int16_t, 4> Codici;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;

private:
    void calcola();
};

// The five storage values: surface, thickness, conductivity, tank and room
// temperatures.
class DialogoAccumulatore : public Dialogo {
public:
    DialogoAccumulatore(const ContestoNumeri& numeri, const std::array<float, 5>& valori);
    std::array<float, 5> Valori;
    // Whether the values are to be saved (Ok, or the close box).
    bool Salva = false;

protected:
    void suClic(const QString& nome) override;
    void suUscita(const QString& nome) override;
    void suChiusura() override;

private:
    ContestoNumeri numeri_;
};

// The hot-water values the two calculators edit.
struct DatiAcquaCaldaDialogo {
    float Volume_acqua_calda = 0;
    int16_t Volume_acqua_calda_tipo_edificio = 0;
    float Volume_acqua_calda_sup_lorda = 0;
    int16_t Volume_acqua_calda_tipo_edificio_diverso = 0;
    float Volume_acqua_calda_presenze = 0;
    float Volume_acqua_calda_giorni_anno = 0;
    int16_t litriOra_tipologia_prevalente = 0;
    float litriOra_numero_allogi = 0;
    float litriOra_numero_vani = 0;
    float litriOra_numero_persone = 0;
    int16_t litriOra_tenore_vita = 0;
    float litriOra_quantita = 0;
    float litriOra_consumo_massimo_orario = 0;
};
DatiAcquaCaldaDialogo DatiAcquaCaldaDi(const ModelloProgetto& m);
void ApplicaDatiAcquaCalda(const DatiAcquaCaldaDialogo& d, ModelloProgetto& m);

// The daily volume (l/day) and the corrected maximum hourly consumption
// (l/h) of the data.
float volume_acqua_calda(const DatiAcquaCaldaDialogo& d, float areaPavimento);
float consumo_massimo_orario(const DatiAcquaCaldaDialogo& d);

class DialogoLitriGiorno : public Dialogo {
public:
    DialogoLitriGiorno(const ContestoNumeri& numeri, const DatiAcquaCaldaDialogo& dati, float areaPavimento);
    DatiAcquaCaldaDialogo Dati;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void calcola();
    ContestoNumeri numeri_;
    float area_;
};

class DialogoLitriOra : public Dialogo {
public:
    // The quantity per use starts from the project's.
    DialogoLitriOra(const ContestoNumeri& numeri, const DatiAcquaCaldaDialogo& dati);
    DatiAcquaCaldaDialogo Dati;

protected:
    void suScelta(const QString& nome) override;
    void suClic(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void calcola();
    ContestoNumeri numeri_;
};

} // namespace caldavia
