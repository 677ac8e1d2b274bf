#pragma once
// A small project built in code for the engine's tests: two thermal zones,
// three rooms, walls, a window, a roof, a floor on the ground, a wall towards
// an unheated space and one towards a space at constant temperature, and a
// thermal bridge; a site in climatic zone E.
#include "ambiente_prova.h"
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"

#include <gtest/gtest.h>

namespace caldavia::prova {

// Monthly climate of the site, months 1..12.
inline constexpr float TemperatureSito[13] = {0, 1.7f, 4.2f, 9.2f, 14.0f, 17.9f, 22.5f,
                                              25.1f, 24.1f, 20.4f, 14.0f, 7.9f, 3.1f};
inline constexpr float IrraggiamentoSud[13] = {0, 8.6f, 10.3f, 11.0f, 9.2f, 7.9f, 7.4f,
                                               7.9f, 9.4f, 10.8f, 10.4f, 8.3f, 7.2f};
inline constexpr float TempProgetto = -8;

inline void ImpostaTipo(int t, const char* tipos, float U, float Rtapparella = 0)
{
    StrutturaEdiliziaTipo& tipo = ProgettoCorrente().StruttureEdilizieTipo[t];
    tipo.in_uso = QStringLiteral("S");
    tipo.tipos = QString::fromLatin1(tipos);
    tipo.trasmittanza = U;
    tipo.resistenza_tapparella = Rtapparella;
    tipo.resistenza_termica_sup_esterna = 0.04f;
}

inline void ImpostaStruttura(int s, int zona, int locale, float A, int tipo, const char* esposizione,
                             int adiacenza, float trasmPavi = 0)
{
    StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
    st.in_uso = QStringLiteral("S");
    st.zona_termica = int16_t(zona);
    st.locale = int16_t(locale);
    st.superficie = A;
    st.struttura_tipo = int16_t(tipo);
    st.esposizione = TestoFisso(QString::fromLatin1(esposizione), 2);
    st.adiacenza = int16_t(adiacenza);
    st.trasm_pavi = trasmPavi;
}

inline void ImpostaLocale(int i, int zona, float theta, float elemento, float incremento, int identici)
{
    Locale& l = ProgettoCorrente().Locali[i];
    l.in_uso = QStringLiteral("S");
    l.zona = int16_t(zona);
    l.volume = 150;
    l.ricambi_aria = 0.5f;
    l.temperatura_interna = theta;
    l.potenza_elemento = elemento;
    l.incremento = incremento;
    l.numero_locali_identici = int16_t(identici);
    l.area_pavimento = 50;
}

// The engine's settings and services back to their defaults, the model to a
// new project.
inline void AzzeraAmbiente()
{
    AmbienteNuovo();
    ServiziCalcolo() = ServiziMotoreCalcolo{};
}

inline void CostruisciProgettoProva()
{
    AzzeraAmbiente();

    TipoDatiGenerali& g = ProgettoCorrente().DatiGenerali;
    g.categoria = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");
    g.volume = 600;
    g.superficie = 300;
    g.area_pavi = 150;
    g.tipog = QStringLiteral("C");
    g.potenza_utile = 24;
    g.metodo_pt = 0;
    g.acqua_calda = 0;
    g.tipo_calcolo_etad = 0;
    g.etad_11300_2 = 0.95f;
    g.tipo_calcolo_rendimento_generazione = 0;
    g.rend_generazione_tipo_generatore = 0; // atmospheric type B, two stars: 90 with F1
    g.potenza_elettrica_distribuzione = 0;

    DatiClimatici& c = g.DatiClimatici;
    c.comune = QStringLiteral("MILANO");
    c.provincia = QStringLiteral("MI");
    c.zona_climatica = QStringLiteral("E");
    c.periodo_riscaldamento = 183;
    c.gradi_giorno = 2404;
    c.temprif = TempProgetto;
    for (int m = 1; m <= 12; ++m) {
        c.temperature_esterne[m] = TemperatureSito[m];
        c.irraggiamenti[m][3] = IrraggiamentoSud[m];
    }

    // Zones: 1 with 100 m², 2 with 50 m²; typed heat capacities.
    const auto zona = [](int z, float V, float A, float capacita) {
        ZonaTermica& zt = ProgettoCorrente().ZoneTermiche[z];
        zt.in_uso = QStringLiteral("S");
        zt.temperatura_interna = 20;
        zt.volume = V;
        zt.numero_ricambi_aria = 0.5f;
        zt.superficie = A;
        zt.superfice_utile = A;
        zt.capacita_termica = capacita;
        zt.etac = -1; // "Solo Climatica" with radiators
        zt.tipo_rendimento_emissione = 0;
        zt.tipo_terminale_erogazione = 0;
        zt.tipo_altezza_interna = 0;
        zt.tipo_parete = 0;
        zt.temp_mandata_min_65 = 0;
    };
    zona(1, 300, 100, 165);
    zona(2, 150, 50, 100);

    ZonaNonRiscaldata& u = ProgettoCorrente().ZoneNonRiscaldate[1];
    u.in_uso = QStringLiteral("S");
    u.zona_termica = 1;
    u.volume = 60;
    u.numero_ricambi_aria = 0.5f;
    ZonaATemperaturaCostante& ztc = ProgettoCorrente().ZoneATemperaturaCostante[1];
    ztc.in_uso = QStringLiteral("S");
    ztc.temperatura_interna = 15;
    ztc.zona_termica = 2;
    Locale_nr& lnr = ProgettoCorrente().Locali_nr[1];
    lnr.in_uso = QStringLiteral("S");
    lnr.temperatura_interna = 10;
    lnr.tipo_calcolo = 0;
    Locale_tcost& ltc = ProgettoCorrente().Locali_tcost[1];
    ltc.in_uso = QStringLiteral("S");
    ltc.temperatura_interna = 15;

    ImpostaTipo(1, "O", 0.5f);        // wall
    ImpostaTipo(2, "V", 2.0f, 0.25f); // window with shutter
    ImpostaTipo(3, "O", 0.3f);        // roof
    ImpostaTipo(4, "O", 0.8f);        // floor on the ground (counts with trasm_pavi)

    ImpostaStruttura(1, 1, 1, 30, 1, "N", 1);
    ImpostaStruttura(2, 1, 1, 4, 2, "S", 1);
    for (int m = 1; m <= 12; ++m)
        ProgettoCorrente().StruttureDisperdenti[2].aree_equivalenti_Mese[m] = 1.5f;
    ImpostaStruttura(3, 1, 2, 50, 3, "OZ", 1);
    ImpostaStruttura(4, 2, 3, 20, 1, "E", 1);
    ImpostaStruttura(5, 2, 3, 50, 4, "NS", 3000, 0.4f);
    ImpostaStruttura(6, 1, 2, 10, 1, "N", 2001);
    ImpostaStruttura(7, 2001, 0, 15, 1, "O", 1); // outer wall of the unheated space
    ImpostaStruttura(8, 2, 3, 10, 1, "N", 1001);

    PonteTermicoTipo& pt = ProgettoCorrente().PontiTermiciTipo[1];
    pt.in_uso = QStringLiteral("S");
    pt.trasm_lin = 0.1f;
    PonteTermico& b = ProgettoCorrente().PontiTermiciDisperdenti[1];
    b.in_uso = QStringLiteral("S");
    b.struttura_edilizia = 1;
    b.ponte_tipo = 1;
    b.lunghezza = 10;
    b.locale = 1;

    ImpostaLocale(1, 1, 20, 100, 10, 1);
    ImpostaLocale(2, 1, 20, 120, 0, 2);
    ImpostaLocale(3, 2, 18, 499, 0, 1);
}

// Hot water heated in part by the sun on the project of CostruisciProgettoProva:
// 200 l a day; 4 m² of glazed flat collectors tilted 40° on a 300 l storage,
// half of it kept for the back-up heater; latitude 45°, 5 + 3 MJ/m² a day of
// beam and diffuse irradiation on the horizontal.
inline void AggiungiSolareTermico()
{
    TipoDatiGenerali& g = ProgettoCorrente().DatiGenerali;
    g.DatiClimatici.latitudine = 45;
    for (int m = 1; m <= 12; ++m) {
        g.DatiClimatici.irraggiamenti[size_t(m)][1] = 5;
        g.DatiClimatici.irraggiamenti[size_t(m)][2] = 3;
    }
    g.acqua_calda = 1;
    ProgettoCorrente().Volume_acqua_calda = 200;
    g.rinnovabili_solare_termico = 1;
    g.rinnovabili_st_inclinazione = 40;
    g.rinnovabili_st_sup_tot = 4;
    g.rinnovabili_st_V_nom = 300;
    g.rinnovabili_st_f_aux = 0.5f;
    g.rinnovabili_st_tipo_collettore = 2;
    g.rinnovabili_st_tipo_sistema = 0;
}

// Settings, services and model reset around each test.
class ProvaCalcolo : public ::testing::Test {
protected:
    // The test's own document, handed to what it tests.
    DocumentoDiProva documento_;
    void SetUp() override { AzzeraAmbiente(); }
    void TearDown() override { AzzeraAmbiente(); }
};

} // namespace caldavia::prova
