#pragma once
// The solar-gain equivalent area of a dispersing structure ("apporti") with
// its shading factor and the small dialogs it opens: the three
// obstruction-angle calculators, the glass transmittance ("trasmsol") and
// the curtain factor ("tapparelle"). Each works on a copy of the structure.
#include "core/Progetto.h"
#include "core/dialoghi/Dialogo.h"

#include <array>
#include <optional>

namespace caldavia {

class BarraStato;
struct ServiziFinestre;
struct StatoApplicazione;

// A latitude stored as degrees and minutes (45.30 is 45°30') in degrees.
float gradi_da_gradi_primi(float dmm);

// The shading factors of a structure for external obstructions: the seasonal
// one and the monthly ones, each the product of the horizon, overhang and
// fin factors, within 0..1. A month whose factor needs a table row that is
// not built in has none, and says which; so has every month for a latitude
// below 0.
struct FattoriOmbreggiamento {
    float Fs = 0;
    std::array<float, 13> Fs_mese{};                  // 1..12; 0 where missing
    std::array<QString, 13> mancante{};               // why the month has none ("" it has one)
};

// Limits the structure's three angles (horizon 0..90, overhang and fins
// 0..60) and computes its factors at the latitude (d.mm).
FattoriOmbreggiamento calcola_Fs(StrutturaEdilizia& s, float latitudine);

// The monthly share of movable screens in use, by exposure (1..12).
float frazione_schermi(const QString& esposizione, int mese);

class DialogoApporti : public Dialogo {
public:
    // The structure's copy, the project (its catalogue type and the site's
    // latitude), the heating days of each month and the frame's caption; the
    // state, the status bar and the windows' services of its number boxes
    // and of the calculators it opens.
    DialogoApporti(const Progetto& progetto, StatoApplicazione& stato, BarraStato& barra, ServiziFinestre& finestre,
                   const StrutturaEdilizia& struttura, const std::array<int16_t, 13>& giorniRiscaldamento,
                   const QString& cornice);

    StrutturaEdilizia Struttura;
    const FattoriOmbreggiamento& Ombreggiamento() const { return fs_; }
    float AreaMedia() const { return media_; }

protected:
    void suClic(const QString& nome) override;
    void suScelta(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void tipo(int kind);
    void mostraDati();
    void calcola();
    void opaca();
    void vetrata();
    void speciale();
    void mostraMensili();
    void impostaFer();
    void risultato(double v, const QString& maschera);

    const Progetto& p_;
    StatoApplicazione& stato_;
    BarraStato& barra_;
    ServiziFinestre& finestre_;
    std::array<int16_t, 13> giorni_;
    FattoriOmbreggiamento fs_;
    float media_ = 0;
    QString avvisoTipo_;
};

// The obstruction-angle calculators: 0 "angolo", 1 "frmAngoloOrizz",
// 2 "frmAngoloVert"; Ok answers the angle as the locale writes it. Its
// boxes report where `numeri` says.
class DialogoAngolo : public Dialogo {
public:
    DialogoAngolo(const ContestoNumeri& numeri, int tipo);
    double Angolo() const { return angolo_; }

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    ContestoNumeri numeri_;
    double a_ = 0, h_ = 0, angolo_ = 0;
};

// "trasmsol" and "tapparelle": Ok answers "1" with the candidate value; a
// press on a box that takes no input says so in the status bar (unless the
// state suspends messages).
class DialogoTrasmSol : public Dialogo {
public:
    DialogoTrasmSol(StatoApplicazione& stato, BarraStato& barra, float g);
    float g;

protected:
    void suClic(const QString& nome) override;
    void suPremuto(const QString& nome) override;

private:
    StatoApplicazione& stato_;
    BarraStato& barra_;
};

class DialogoTapparelle : public Dialogo {
public:
    DialogoTapparelle(StatoApplicazione& stato, BarraStato& barra, float Fc);
    float Fc;

protected:
    void suClic(const QString& nome) override;
    void suScelta(const QString& nome) override;
    void suPremuto(const QString& nome) override;

private:
    void scegli_Fc();

    StatoApplicazione& stato_;
    BarraStato& barra_;
};

} // namespace caldavia
