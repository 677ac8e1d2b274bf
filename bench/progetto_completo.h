#pragma once
// A project that fills every list of the model: 100 thermal zones, 100
// unheated and 100 constant-temperature zones, 500 rooms of each kind, 500
// dispersing structures with 12-layer types whose heat capacity is
// computed, 500 thermal bridges and 100 pipes of the analytic distribution
// method; it becomes the open project. It holds what the program's windows
// make: layers as the type sheet adds them, numbers of a few decimals (a
// window stores what its mask shows), so that the project saved and opened
// again is the project in memory.
#include "calc/Calcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"

#include <cmath>

namespace caldavia::bench {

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
        zt.capacita_termica = -1000;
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
        tipo.trasmittanza = float((30 + t % 50) / 100.0);
        tipo.resistenza_tapparella = 0.2f;
        for (int k = 1; k <= 12; ++k) {
            // A layer as the type sheet adds it: the blank material in use,
            // its position its slot.
            Strato& l = tipo.Strati[k];
            l.DatiMateriale = DatiMaterialeVuoto();
            l.DatiMateriale.in_uso = si;
            l.posizione = int16_t(k);
            l.spessore = float(2 * k / 100.0);
            l.DatiMateriale.conducibilita = float(k / 10.0);
            l.DatiMateriale.densita = 100.0f * float(k);
            l.DatiMateriale.capacita_termica = 1;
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
