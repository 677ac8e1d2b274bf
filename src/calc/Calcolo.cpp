#include "calc/Calcolo.h"

#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Impostazioni.h"

namespace caldavia {

namespace calcolo {

namespace {

Indice indiceCorrente;
int esecuzioni = 0;          // esegui_calcoli calls under way
bool indiceValido = false;   // built within the current run

Esposizione esposizione_di(const QString& testo)
{
    static const std::pair<const char*, Esposizione> codici[] = {
        {"N ", Esposizione::N},  {"NE", Esposizione::NE}, {"E ", Esposizione::E},  {"SE", Esposizione::SE},
        {"S ", Esposizione::S},  {"SO", Esposizione::SO}, {"O ", Esposizione::O},  {"NO", Esposizione::NO},
        {"OZ", Esposizione::OZ}, {"NS", Esposizione::NS}};
    const QString codice = TestoFisso(testo, 2);
    for (const auto& [c, e] : codici)
        if (codice == QLatin1String(c))
            return e;
    return Esposizione::Altra;
}

void costruisci(Indice& x)
{
    x = Indice{};
    for (int z = 1; z <= MaxZone; ++z) {
        x.zona[z] = InUso(ProgettoCorrente().ZoneTermiche[z].in_uso);
        x.zona_tcost[z] = InUso(ProgettoCorrente().ZoneATemperaturaCostante[z].in_uso);
        x.zona_nr[z] = InUso(ProgettoCorrente().ZoneNonRiscaldate[z].in_uso);
        x.zone_in_uso += x.zona[z];
    }
    for (int i = 1; i <= MaxLocali; ++i) {
        x.locale[i] = InUso(ProgettoCorrente().Locali[i].in_uso);
        x.locale_tcost[i] = InUso(ProgettoCorrente().Locali_tcost[i].in_uso);
        x.locale_nr[i] = InUso(ProgettoCorrente().Locali_nr[i].in_uso);
    }
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
        if (!(x.struttura[s] = InUso(st.in_uso)))
            continue;
        x.esposizione[s] = esposizione_di(st.esposizione);
        const int zt = st.zona_termica;
        if (zt >= 1 && zt <= MaxZone)
            x.strutture_zona[zt].push_back(s);
        else if (zt > CodiceNonRiscaldato && zt <= CodiceNonRiscaldato + MaxZone)
            x.strutture_zona_nr[zt - CodiceNonRiscaldato].push_back(s);
        if (st.locale >= 1 && st.locale <= MaxLocali)
            x.strutture_locale[st.locale].push_back(s);
    }
    for (int b = 1; b <= MaxPonti; ++b) {
        const PonteTermico& p = ProgettoCorrente().PontiTermiciDisperdenti[b];
        if (InUso(p.in_uso) && p.struttura_edilizia >= 1 && p.struttura_edilizia <= MaxStrutture)
            x.ponti_struttura[p.struttura_edilizia].push_back(b);
    }
}

} // namespace

const Indice& indice()
{
    if (esecuzioni == 0 || !indiceValido) {
        costruisci(indiceCorrente);
        indiceValido = esecuzioni > 0;
    }
    return indiceCorrente;
}

EsecuzioneInCorso::EsecuzioneInCorso()
{
    if (esecuzioni++ == 0)
        indiceValido = false;
}

EsecuzioneInCorso::~EsecuzioneInCorso()
{
    --esecuzioni;
}

const StrutturaEdiliziaTipo* tipo_struttura(const StrutturaEdilizia& s)
{
    return SlotValido(s.struttura_tipo, MaxStruttureTipo) ? &ProgettoCorrente().StruttureEdilizieTipo[s.struttura_tipo] : nullptr;
}

double trasmittanza_tipo(const StrutturaEdilizia& s)
{
    const StrutturaEdiliziaTipo* t = tipo_struttura(s);
    return t ? t->trasmittanza : 0.0;
}

bool tipo_vetrato(const StrutturaEdilizia& s)
{
    const StrutturaEdiliziaTipo* t = tipo_struttura(s);
    return t && t->tipos == QLatin1String("V");
}

bool tipo_opaco(const StrutturaEdilizia& s)
{
    const StrutturaEdiliziaTipo* t = tipo_struttura(s);
    return t && t->tipos == QLatin1String("O");
}

double psi_ponte(const PonteTermico& p)
{
    return SlotValido(p.ponte_tipo, MaxPontiTipo) ? ProgettoCorrente().PontiTermiciTipo[p.ponte_tipo].trasm_lin : 0.0;
}

double ponti_da_lista(int s)
{
    if (ProgettoCorrente().DatiGenerali.metodo_pt != 0)
        return 0;
    double h = 0;
    for (int b : indice().ponti_struttura[s])
        h += psi_ponte(ProgettoCorrente().PontiTermiciDisperdenti[b]) * ProgettoCorrente().PontiTermiciDisperdenti[b].lunghezza;
    return h;
}

Mesi temperature_mensili()
{
    Mesi t{};
    for (int m = 1; m <= 12; ++m)
        t[m] = clima().temperature_esterne[m];
    return t;
}

Mesi irraggiamento_mensile(int tipo)
{
    Mesi v{};
    for (int m = 1; m <= 12; ++m)
        v[m] = clima().irraggiamenti[m][tipo];
    return v;
}

GiorniMesi giorni_riscaldamento_correnti()
{
    GiorniMesi g{};
    for (int m = 1; m <= 12; ++m)
        g[m] = ProgettoCorrente().GGme[m];
    return g;
}

QString regione_sito()
{
    const auto& servizio = ServiziCalcolo().RegioneProvincia;
    if (!servizio)
        return {};
    try {
        return servizio(clima().provincia.trimmed()).trimmed();
    } catch (...) {
        return {};
    }
}

void aggiungi_avviso(std::array<QString, 101>& lista, int16_t& numero, const QString& testo)
{
    if (numero >= 100)
        return;
    ++numero;
    lista[size_t(numero)] = testo;
}

} // namespace calcolo

using namespace calcolo;

ServiziMotoreCalcolo& ServiziCalcolo()
{
    static ServiziMotoreCalcolo servizi;
    return servizi;
}

QString AvvisoClimaRiferimentoMancante()
{
    return QStringLiteral("Dati climatici di riferimento di ") + ComuneRiferimentoPiemonte +
           QStringLiteral(" non disponibili nell'archivio: indici e classi energetiche non calcolati");
}

namespace {

void esegui(const std::function<void()>& stadio)
{
    if (stadio)
        stadio();
}

// Puts the site's climate record back whatever way the reference pass ends.
class ClimaSito {
public:
    ClimaSito() : salvato_(ProgettoCorrente().DatiGenerali.DatiClimatici) {}
    ~ClimaSito() { ProgettoCorrente().DatiGenerali.DatiClimatici = salvato_; }
    ClimaSito(const ClimaSito&) = delete;
    ClimaSito& operator=(const ClimaSito&) = delete;
    const DatiClimatici& salvato() const { return salvato_; }

private:
    DatiClimatici salvato_;
};

// The reference climate from the archive into `record`; false when the
// service is missing, finds nothing or fails.
bool carica_clima_riferimento(DatiClimatici& record)
{
    const auto& servizio = ServiziCalcolo().CaricaDatiClimaticiComune;
    if (!servizio)
        return false;
    try {
        return servizio(ComuneRiferimentoPiemonte, record);
    } catch (...) {
        return false;
    }
}

} // namespace

void esegui_calcoli()
{
    EsecuzioneInCorso esecuzione;
    ServiziMotoreCalcolo& servizi = ServiziCalcolo();
    azzera_risultati(ProgettoCorrente());

    bool riferimentoMancante = false;
    if (Impostazioni().TipoTarga == 2) {
        ClimaSito sito;
        DatiClimatici riferimento = sito.salvato();
        if (carica_clima_riferimento(riferimento)) {
            ProgettoCorrente().DatiGenerali.DatiClimatici = riferimento;
            calcola_fabbisogno_riscaldamento();
            calcola_impianto();
            esegui(servizi.calcola_indici_prestazione);
        } else {
            riferimentoMancante = true;
        }
    }

    calcola_fabbisogno_riscaldamento();
    calcola_impianto();
    if (Impostazioni().TipoTarga != 2)
        esegui(servizi.calcola_indici_prestazione);
    else if (servizi.calcola_indici_prestazione)
        // The reference pass checked the structures against the limits of
        // the reference climate's zone: the site's zone decides them.
        calcola_limiti_trasmittanza();
    if (ProgettoCorrente().DatiGenerali.rinnovabili_solare_termico == 1)
        esegui(servizi.calcola_solare_termico);
    if (ProgettoCorrente().DatiGenerali.rinnovabili_fotovoltaico == 1)
        esegui(servizi.calcola_fotovoltaico);
    if (ProgettoCorrente().DatiGenerali.acqua_calda == 1)
        calcola_acqua_calda();

    if (riferimentoMancante)
        aggiungi_avviso(ProgettoCorrente().AvvisiFabbisogno, ProgettoCorrente().NumeroAvvisiFabbisogno, AvvisoClimaRiferimentoMancante());
}

void calcola_impianto()
{
    EsecuzioneInCorso esecuzione;
    calcola_componenti_mensili();
    calcola_emissioni_CO2();
    calcola_rendimento_globale();
    calcola_rendimento_globale_minimo();

    ProgettoCorrente().FabbisognoCombustibile = 0;
    ProgettoCorrente().FabbisognoCombustibile_acs = 0;
    if (ProgettoCorrente().DatiGenerali.PCI > 0) {
        ProgettoCorrente().FabbisognoCombustibile = float(double(ProgettoCorrente().Qp_H_tot) / ProgettoCorrente().DatiGenerali.PCI);
        ProgettoCorrente().FabbisognoCombustibile_acs = float(double(ProgettoCorrente().Qp_W_tot) / ProgettoCorrente().DatiGenerali.PCI);
    }

    calcola_fabbisogno_raffrescamento();
    calcola_rendimenti_minimi_generatore();
    // The design heat loss of the rooms is computed by the heating-need
    // stage, before the generation efficiency that needs the plant load.
    verifica_dati_fabbisogno();
    verifica_dati_dispersioni();
}

} // namespace caldavia
