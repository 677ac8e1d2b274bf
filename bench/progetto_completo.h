#pragma once
// A project that fills every list of the model: 100 thermal zones, 100
// unheated and 100 constant-temperature zones, 500 rooms of each kind, 500
// dispersing structures with 12-layer types whose heat capacity is
// computed, 500 thermal bridges and 100 pipes of the analytic distribution
// method; it becomes the open project. The 200 structure types are walls of
// twelve real materials (plasters, bricks, insulation, concrete, an air
// space), each type with its own thicknesses, so that each draws its own
// section; the thickness, mass, resistance and transmittance of a type are
// those its layers give, as the type's card computes them. It holds what
// the program's windows make: layers as the type sheet adds them, numbers of
// a few decimals (a window stores what its mask shows), so that the project
// saved and opened again is the project in memory.
#include "calc/Calcolo.h"
#include "calc/CalcoliStrutture.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"

#include <cmath>

namespace caldavia::bench {

// A material of the walls: description, thickness (m), conductivity
// (W/(m K)) or, for the air space, conductance (W/(m² K)), density (kg/m³),
// specific heat (kJ/(kg K)), dry-range vapour permeability
// (10^-12 kg/(m s Pa)) and hatch (0 for the insulation and the air space,
// which show the plain fills).
struct MaterialeParete {
    const char* descrizione;
    float spessore, conducibilita, conduttanza, densita, calore, permeabilita;
    int16_t retino;
};

// The twelve layers of the walls, from the inside.
inline constexpr MaterialeParete MaterialiParete[12] = {
    {"Intonaco di calce e gesso", 0.015f, 0.70f, 0, 1400, 1.0f, 18, 2},
    {"Lastra di cartongesso", 0.0125f, 0.21f, 0, 900, 1.0f, 20, 3},
    {"Blocco in laterizio forato", 0.08f, 0.36f, 0, 800, 0.84f, 25, 4},
    {"Intercapedine d'aria non ventilata", 0.03f, 0, 5.56f, 1.2f, 1.0f, 187, 0},
    {"Pannello in lana di roccia", 0.06f, 0.035f, 0, 100, 1.03f, 150, 0},
    {"Laterizio forato", 0.12f, 0.40f, 0, 900, 0.84f, 28, 6},
    {"Malta di cemento", 0.01f, 0.90f, 0, 1800, 1.0f, 18, 7},
    {"Polistirene espanso sinterizzato", 0.04f, 0.034f, 0, 25, 1.45f, 4, 0},
    {"Calcestruzzo armato", 0.10f, 1.91f, 0, 2400, 1.0f, 2, 9},
    {"Rasante minerale", 0.005f, 0.80f, 0, 1500, 1.0f, 15, 10},
    {"Pannello in fibra di legno", 0.04f, 0.045f, 0, 160, 2.1f, 100, 11},
    {"Intonaco esterno di cemento", 0.02f, 0.90f, 0, 1800, 1.0f, 18, 12},
};

// The thickness of layer k (1 to 12) of type t, in whole millimetres: each
// type has its own insulation (2 to 22 cm of wool) and bricks, the others
// vary in four steps.
inline float SpessoreStrato(int t, int k)
{
    const MaterialeParete& m = MaterialiParete[k - 1];
    double spessore = m.spessore * (1 + 0.25 * ((t + 3 * k) % 4));
    if (k == 5)
        spessore = 0.02 + 0.001 * t;
    if (k == 3)
        spessore = 0.08 + 0.01 * (t % 7);
    return float(std::round(spessore * 1000) / 1000);
}

inline float Tre(double valore) { return float(std::round(valore * 1000) / 1000); }

inline void progetto_completo()
{
    RipristinaImpostazioniPredefinite(Impostazioni());
    NuovoProgetto(DocumentoCorrente());
    const QString si = QStringLiteral("S");
    TipoDatiGenerali& g = ProgettoCorrente().DatiGenerali;
    g.categoria = QStringLiteral("E.2");
    g.volume = 60000;
    g.superficie = 20000;
    g.area_pavi = 15000;
    g.tipog = QStringLiteral("C");
    g.potenza_utile = 800;
    g.acqua_calda = 1;
    g.tipo_calcolo_etad = 2;
    g.numero_tubazioni = MaxTubazioni;
    g.tipo_calcolo_rendimento_generazione = 1;
    ProgettoCorrente().Volume_acqua_calda = 2000;
    DatiClimatici& c = g.DatiClimatici;
    c.comune = QStringLiteral("MILANO");
    c.zona_climatica = QStringLiteral("E");
    c.periodo_riscaldamento = 183;
    c.temprif = -5;
    c.gradi_giorno = 2404;
    for (int m = 1; m <= 12; ++m) {
        c.temperature_esterne[m] = float(std::round(120 - 100 * std::cos((m - 1) * 3.14159 / 6)) / 10);
        for (int k = 1; k <= 7; ++k)
            c.irraggiamenti[m][k] = 5 + k + m % 3;
    }
    for (int z = 1; z <= MaxZone; ++z) {
        ZonaTermica& zt = ProgettoCorrente().ZoneTermiche[z];
        zt.in_uso = si;
        zt.temperatura_interna = 20;
        zt.volume = 600;
        zt.superficie = zt.superfice_utile = 150;
        zt.capacita_termica = CapacitaTermicaCalcolata;
        zt.etac = -1;
        zt.potenza_termica_progetto_terminali = 10;
        ProgettoCorrente().RegolazioniZone[z].RegolazioneTipo11300 = int16_t(z % 5);
        ZonaNonRiscaldata& u = ProgettoCorrente().ZoneNonRiscaldate[z];
        u.in_uso = si;
        u.zona_termica = int16_t(z);
        u.volume = 80;
        ZonaATemperaturaCostante& a = ProgettoCorrente().ZoneATemperaturaCostante[z];
        a.in_uso = si;
        a.temperatura_interna = 15;
        a.zona_termica = int16_t(z);
    }
    for (int t = 1; t <= MaxStruttureTipo; ++t) {
        StrutturaEdiliziaTipo& tipo = ProgettoCorrente().StruttureEdilizieTipo[t];
        tipo.in_uso = si;
        tipo.tipos = t % 4 == 0 ? QStringLiteral("V") : QStringLiteral("O");
        tipo.descrizione = (t % 4 == 0 ? QStringLiteral("Finestra %1") : QStringLiteral("Parete %1")).arg(t);
        tipo.resistenza_tapparella = 0.2f;
        tipo.adduttanza_interna = 7.692f;
        tipo.adduttanza_esterna = 25;
        tipo.resistenza_termica_sup_interna = 0.13f;
        tipo.resistenza_termica_sup_esterna = 0.04f;
        for (int k = 1; k <= 12; ++k) {
            // A layer as the type sheet adds it: the blank material in use,
            // its position its slot.
            const MaterialeParete& m = MaterialiParete[k - 1];
            Strato& l = tipo.Strati[k];
            l.DatiMateriale = DatiMaterialeVuoto();
            l.DatiMateriale.in_uso = si;
            l.DatiMateriale.descrizione = TestoFisso(QString::fromUtf8(m.descrizione), 100);
            l.posizione = int16_t(k);
            l.spessore = SpessoreStrato(t, k);
            l.pattern = m.retino;
            l.DatiMateriale.conducibilita = m.conducibilita;
            l.DatiMateriale.conduttanza = m.conduttanza;
            l.DatiMateriale.densita = m.densita;
            l.DatiMateriale.capacita_termica = m.calore;
            l.DatiMateriale.permeabilita1 = l.DatiMateriale.permeabilita2 = m.permeabilita;
        }
        if (tipo.tipos == QLatin1String("O")) {
            // The card's values of the layers, as its boxes show them.
            const TotaliStruttura totali = TotaliStrutturaOpaca(
                StratiStrutturaTipo(tipo, 12), tipo.resistenza_termica_sup_interna,
                tipo.resistenza_termica_sup_esterna, {}, SommaResistenze::Doppia);
            tipo.spessore_totale = Tre(totali.spessore_totale);
            tipo.massa_frontale = Tre(totali.massa_frontale);
            tipo.resistenza_termica = Tre(totali.resistenza_termica);
            tipo.trasmittanza = Tre(1 / double(tipo.resistenza_termica));
        } else {
            tipo.trasmittanza = float((30 + t % 50) / 100.0);
        }
        PonteTermicoTipo& p = ProgettoCorrente().PontiTermiciTipo[t];
        p.in_uso = si;
        p.trasm_lin = float(5 * (t % 10) / 100.0);
    }
    static const char* const esposizioni[] = {"N ", "NE", "E ", "SE", "S ", "SO", "O ", "NO", "OZ"};
    for (int s = 1; s <= MaxStrutture; ++s) {
        StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
        const int z = (s - 1) % MaxZone + 1;
        st.in_uso = si;
        st.zona_termica = int16_t(s % 25 == 0 ? CodiceNonRiscaldato + z : z);
        st.locale = int16_t(s);
        st.superficie = 10 + float(s % 7);
        st.struttura_tipo = int16_t((s - 1) % MaxStruttureTipo + 1);
        st.esposizione = QString::fromLatin1(esposizioni[s % 9]);
        const int adiacenze[] = {1, 1, 1, AdiacenzaTerreno, CodiceNonRiscaldato + z, CodiceTemperaturaCostante + z};
        st.adiacenza = int16_t(s % 25 == 0 ? 1 : adiacenze[s % 6]);
        st.trasm_pavi = 0.4f;
        for (int m = 1; m <= 12; ++m)
            st.aree_equivalenti_Mese[m] = 0.5f;
        PonteTermico& b = ProgettoCorrente().PontiTermiciDisperdenti[s];
        b.in_uso = si;
        b.struttura_edilizia = int16_t(s);
        b.ponte_tipo = int16_t((s - 1) % MaxPontiTipo + 1);
        b.lunghezza = 5;
    }
    for (int i = 1; i <= MaxLocali; ++i) {
        Locale& l = ProgettoCorrente().Locali[i];
        l.in_uso = si;
        l.zona = int16_t((i - 1) % MaxZone + 1);
        l.volume = 120;
        l.area_pavimento = 30;
        l.potenza_elemento = 120;
        ProgettoCorrente().Locali_tcost[i].in_uso = si;
        ProgettoCorrente().Locali_tcost[i].temperatura_interna = 15;
        ProgettoCorrente().Locali_nr[i].in_uso = si;
        ProgettoCorrente().Locali_nr[i].temperatura_interna = 10;
    }
    for (int k = 1; k <= MaxTubazioni; ++k) {
        Tubazione& p = ProgettoCorrente().elementi_rete[k];
        p.in_uso = si;
        p.lunghezza = 10;
        p.trasmittanza_lineica = 0.2f;
        p.temp_ambiente_tipo = int16_t(k % 5);
        p.temp_fluido_tipo = 5;
        p.temp_fluido_temperatura_mandata = 70;
        p.temp_fluido_temperatura_ritorno = 55;
        p.temp_fluido_esponente_curva_caratteristica = 1.3f;
        p.temp_fluido_potenza_nominale_terminali = 20000;
        p.temp_fluido_costante_B = 1;
        p.temp_fluido_tipo_regolazione = int16_t(k - 1);
    }
}

} // namespace caldavia::bench
