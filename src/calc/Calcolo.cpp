#include "calc/Calcolo.h"

#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"
#include "core/DocumentoProgetto.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace caldavia {

namespace calcolo {

namespace {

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

void costruisci(const Progetto& p, Indice& x)
{
    x = Indice{};
    for (int z = 1; z <= MaxZone; ++z) {
        x.zona[z] = InUso(p.ZoneTermiche[z].in_uso);
        x.zona_tcost[z] = InUso(p.ZoneATemperaturaCostante[z].in_uso);
        x.zona_nr[z] = InUso(p.ZoneNonRiscaldate[z].in_uso);
        x.zone_in_uso += x.zona[z];
    }
    for (int i = 1; i <= MaxLocali; ++i) {
        x.locale[i] = InUso(p.Locali[i].in_uso);
        x.locale_tcost[i] = InUso(p.Locali_tcost[i].in_uso);
        x.locale_nr[i] = InUso(p.Locali_nr[i].in_uso);
    }
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
        if (!(x.struttura[s] = InUso(st.in_uso)))
            continue;
        x.esposizione[s] = esposizione_di(st.esposizione);
        if (const int z = zona_di(st.zona_termica))
            x.strutture_zona[z].push_back(s);
        else if (const int u = zona_nr_di(st.zona_termica))
            x.strutture_zona_nr[u].push_back(s);
        if (st.locale >= 1 && st.locale <= MaxLocali)
            x.strutture_locale[st.locale].push_back(s);
    }
    for (int b = 1; b <= MaxPonti; ++b) {
        const PonteTermico& ponte = p.PontiTermiciDisperdenti[b];
        if (InUso(ponte.in_uso) && ponte.struttura_edilizia >= 1 && ponte.struttura_edilizia <= MaxStrutture)
            x.ponti_struttura[ponte.struttura_edilizia].push_back(b);
    }
}

} // namespace

namespace {

Esecuzione& esecuzione_di(const Progetto& p)
{
    std::shared_ptr<Esecuzione>& e = p.EsecuzioneCalcolo.stato;
    if (!e)
        e = std::make_shared<Esecuzione>();
    return *e;
}

} // namespace

const Indice& indice(const Progetto& p)
{
    Esecuzione& e = esecuzione_di(p);
    if (e.annidate == 0 || !e.indiceValido) {
        costruisci(p, e.indice);
        e.indiceValido = e.annidate > 0;
    }
    return e.indice;
}

EsecuzioneInCorso::EsecuzioneInCorso(const Progetto& p)
{
    esecuzione_di(p);
    esecuzione_ = p.EsecuzioneCalcolo.stato;
    if (esecuzione_->annidate++ == 0)
        esecuzione_->indiceValido = false;
}

EsecuzioneInCorso::~EsecuzioneInCorso() { --esecuzione_->annidate; }

const StrutturaEdiliziaTipo* tipo_struttura(const Progetto& p, const StrutturaEdilizia& s)
{
    return SlotValido(s.struttura_tipo, MaxStruttureTipo) ? &p.StruttureEdilizieTipo[s.struttura_tipo] : nullptr;
}

double trasmittanza_tipo(const Progetto& p, const StrutturaEdilizia& s)
{
    const StrutturaEdiliziaTipo* t = tipo_struttura(p, s);
    return t ? t->trasmittanza : 0.0;
}

bool tipo_vetrato(const Progetto& p, const StrutturaEdilizia& s)
{
    const StrutturaEdiliziaTipo* t = tipo_struttura(p, s);
    return t && t->tipos == QLatin1String("V");
}

bool tipo_opaco(const Progetto& p, const StrutturaEdilizia& s)
{
    const StrutturaEdiliziaTipo* t = tipo_struttura(p, s);
    return t && t->tipos == QLatin1String("O");
}

double psi_ponte(const Progetto& p, const PonteTermico& ponte)
{
    return SlotValido(ponte.ponte_tipo, MaxPontiTipo) ? p.PontiTermiciTipo[ponte.ponte_tipo].trasm_lin : 0.0;
}

double ponti_da_lista(const Progetto& p, int s)
{
    if (p.DatiGenerali.metodo_pt != 0)
        return 0;
    double h = 0;
    for (int b : indice(p).ponti_struttura[s])
        h += psi_ponte(p, p.PontiTermiciDisperdenti[b]) * p.PontiTermiciDisperdenti[b].lunghezza;
    return h;
}

Mesi temperature_mensili(const Progetto& p)
{
    Mesi t{};
    for (int m = 1; m <= 12; ++m)
        t[m] = clima(p).temperature_esterne[m];
    return t;
}

Mesi irraggiamento_mensile(const Progetto& p, int tipo)
{
    Mesi v{};
    for (int m = 1; m <= 12; ++m)
        v[m] = clima(p).irraggiamenti[m][tipo];
    return v;
}

GiorniMesi giorni_riscaldamento_correnti(const Progetto& p)
{
    GiorniMesi g{};
    for (int m = 1; m <= 12; ++m)
        g[m] = p.GGme[m];
    return g;
}

std::optional<QString> regione_sito(const Progetto& p, const ServiziMotoreCalcolo& servizi, QString& errore)
{
    return RegioneDaArchivio(servizi, clima(p).provincia.trimmed(), errore);
}

void aggiungi_avviso(std::array<QString, 101>& lista, int16_t& numero, const QString& testo)
{
    if (numero >= 100)
        return;
    ++numero;
    lista[size_t(numero)] = testo;
}

void avviso_archivio(Progetto& p, const QString& testo)
{
    aggiungi_avviso(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno, testo);
    aggiungi_avviso(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni, testo);
}

} // namespace calcolo

using namespace calcolo;

ServiziMotoreCalcolo& ServiziCalcolo()
{
    static ServiziMotoreCalcolo servizi;
    return servizi;
}

namespace {

// The text of a look-up that threw.
QString testo_eccezione(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }

// " (causa)", or nothing for an empty cause.
QString tra_parentesi(const QString& causa)
{
    return causa.isEmpty() ? QString() : QStringLiteral(" (") + causa + QLatin1Char(')');
}

} // namespace

bool ClimaDaArchivio(const ServiziMotoreCalcolo& servizi, const QString& comune, DatiClimatici& record,
                     QString& errore)
{
    errore.clear();
    if (!servizi.CaricaDatiClimaticiComune)
        return false;
    try {
        return servizi.CaricaDatiClimaticiComune(comune, record, errore);
    } catch (const std::exception& e) {
        errore = testo_eccezione(e);
        return false;
    }
}

std::optional<QString> RegioneDaArchivio(const ServiziMotoreCalcolo& servizi, const QString& provincia,
                                         QString& errore)
{
    errore.clear();
    if (!servizi.RegioneProvincia)
        return QString();
    try {
        std::optional<QString> regione = servizi.RegioneProvincia(provincia, errore);
        if (regione)
            return regione->trimmed();
        return std::nullopt;
    } catch (const std::exception& e) {
        errore = testo_eccezione(e);
        return std::nullopt;
    }
}

QString AvvisoClimaRiferimentoMancante(const QString& causa)
{
    return QStringLiteral("Dati climatici di riferimento di ") + ComuneRiferimentoPiemonte +
           QStringLiteral(" non disponibili nell'archivio") + tra_parentesi(causa) +
           QStringLiteral(": indici e classi energetiche non calcolati");
}

QString AvvisoRegioneMancante(const QString& provincia, const QString& causa)
{
    return QStringLiteral("Regione della provincia ") + provincia + QStringLiteral(" non disponibile nell'archivio") +
           tra_parentesi(causa) + QStringLiteral(": ripartizione del fabbisogno dell'unità immobiliare non calcolata");
}

namespace {

// The run stopped before any stage: the reason kept and shown as the first
// warning of both lists.
void interrompi(Progetto& p, const QString& motivo)
{
    p.CalcoloInterrotto = motivo;
    aggiungi_avviso(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno, motivo);
    aggiungi_avviso(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni, motivo);
}

// The message when a climate record cannot give the calculation its
// values; "" when it can. Without zones only the rooms' design load runs:
// it needs the design temperature alone.
QString clima_incompleto(const DatiClimatici& d, bool zone = true)
{
    QStringList mancanti = DatiClimaticiMancanti(d);
    if (!zone)
        mancanti.removeIf([](const QString& v) { return v != VoceTemperaturaProgetto; });
    return mancanti.isEmpty() ? QString() : AvvisoDatiClimaticiMancanti(d, mancanti);
}

// A missing value with its article, and whether it is one (singular) and
// feminine.
struct VoceMancante {
    QString testo;
    bool singolare = false, femminile = true;
};
VoceMancante voce_mancante(const QString& v)
{
    if (v == VoceGradiGiorno)
        return {QStringLiteral("i ") + v, false, false};
    if (v == VoceTemperaturaProgetto)
        return {QStringLiteral("la ") + v, true, true};
    return {QStringLiteral("le ") + v, false, true};
}

} // namespace

QStringList DatiClimaticiMancanti(const DatiClimatici& d)
{
    bool temperature = false, irradiazioni = false;
    for (int m = 1; m <= 12; ++m) {
        temperature = temperature || d.temperature_esterne[size_t(m)] != 0;
        for (int s = 1; s <= 7; ++s)
            irradiazioni = irradiazioni || d.irraggiamenti[size_t(m)][size_t(s)] != 0;
    }
    QStringList mancanti;
    // No site has degree days of 0 or below: they are unknown.
    if (!(d.gradi_giorno > 0))
        mancanti << VoceGradiGiorno;
    if (std::isnan(d.temprif))
        mancanti << VoceTemperaturaProgetto;
    if (!temperature)
        mancanti << VoceTemperatureMensili;
    if (!irradiazioni)
        mancanti << VoceIrradiazioni;
    return mancanti;
}

QString AvvisoDatiClimaticiMancanti(const DatiClimatici& d, const QStringList& mancanti)
{
    const QString comune = d.comune.trimmed();
    const QString provincia = d.provincia.trimmed();
    QString sito = comune.isEmpty() ? QStringLiteral("del sito") : QStringLiteral("del comune di ") + comune;
    if (!comune.isEmpty() && !provincia.isEmpty())
        sito += QStringLiteral(" (") + provincia + QLatin1Char(')');
    // "a, b e c", the verb and the pronoun agreeing with them.
    QString elenco;
    bool femminili = true, mensili = false, scalari = false;
    for (qsizetype i = 0; i < mancanti.size(); ++i) {
        const VoceMancante v = voce_mancante(mancanti.at(i));
        if (i > 0)
            elenco += i + 1 == mancanti.size() ? QStringLiteral(" e ") : QStringLiteral(", ");
        elenco += v.testo;
        femminili = femminili && v.femminile;
        const bool mensile = mancanti.at(i) == VoceTemperatureMensili || mancanti.at(i) == VoceIrradiazioni;
        mensili = mensili || mensile;
        scalari = scalari || !mensile;
    }
    const bool una = mancanti.size() == 1 && voce_mancante(mancanti.at(0)).singolare;
    const QString pronome = una ? QStringLiteral("la") : femminili ? QStringLiteral("le") : QStringLiteral("li");
    // Where to take them: the monthly values from the standard.
    const QString fonte = !mensili  ? QString()
                          : scalari ? QStringLiteral(" (i valori mensili dalla norma UNI 10349)")
                                    : QStringLiteral(" dalla norma UNI 10349");
    return QStringLiteral("Calcolo non eseguito: nei dati climatici ") + sito +
           (una ? QStringLiteral(" manca ") : QStringLiteral(" mancano ")) + elenco +
           QStringLiteral(". Inserir%1 nella scheda del comune dell'archivio dei dati climatici (menu Archivi, Dati "
                          "climatici): digitar%1%2, oppure ricavar%1 con gli strumenti del menu \"Calcolo\" da un "
                          "comune di riferimento che %1 possiede. Poi riprendere nel progetto i dati climatici del "
                          "comune.")
               .arg(pronome, fonte);
}

void esegui_calcoli(Progetto& p, ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi)
{
    EsecuzioneInCorso esecuzione(p);
    azzera_risultati(p);

    // The calculation needs the site's monthly climate, degree days and
    // design temperature: a run on zeros or on unknown values would give
    // results that look like data.
    const Indice& x = indice(p);
    const bool zone = x.zone_in_uso > 0;
    const bool locali = std::find(x.locale.begin(), x.locale.end(), true) != x.locale.end();
    if (zone || locali) {
        if (const QString motivo = clima_incompleto(clima(p), zone); !motivo.isEmpty())
            return interrompi(p, motivo);
    }

    // The solar thermal system replaces the project's renewable share of the
    // hot water. Its yield does not depend on the passes (it is computed
    // against the hot-water chain without a renewable share), so it comes
    // first: every stage of this run then sees the share of this run, not
    // the one that the file or the last run left in the project.
    if (p.DatiGenerali.rinnovabili_solare_termico == 1)
        calcola_solare_termico(p, parametri);

    std::optional<QString> riferimentoMancante; // why, when it is
    if (parametri.TipoTarga == 2) {
        // The reference pass runs on a copy of the project with the climate
        // of the reference municipality; the site's pass starts from its
        // results (the indices and classes among them).
        DatiClimatici riferimento = p.DatiGenerali.DatiClimatici;
        QString errore;
        if (ClimaDaArchivio(servizi, ComuneRiferimentoPiemonte, riferimento, errore)) {
            if (const QString motivo = zone ? clima_incompleto(riferimento) : QString(); !motivo.isEmpty())
                return interrompi(p, motivo);
            auto copia = std::make_unique<Progetto>(p);
            copia->DatiGenerali.DatiClimatici = riferimento;
            EsecuzioneInCorso passo(*copia);
            calcola_fabbisogno_riscaldamento(*copia, parametri);
            calcola_impianto(*copia, parametri, servizi);
            calcola_indici_prestazione(*copia, parametri, servizi);
            static_cast<RisultatiProgetto&>(p) = static_cast<const RisultatiProgetto&>(*copia);
        } else {
            riferimentoMancante = errore;
        }
    }

    calcola_fabbisogno_riscaldamento(p, parametri);
    calcola_impianto(p, parametri, servizi);
    if (parametri.TipoTarga != 2)
        calcola_indici_prestazione(p, parametri, servizi);
    else
        // The reference pass checked the structures against the limits of
        // the reference climate's zone: the site's zone decides them.
        calcola_limiti_trasmittanza(p, parametri);
    if (p.DatiGenerali.rinnovabili_fotovoltaico == 1)
        calcola_fotovoltaico(p, parametri);
    if (p.DatiGenerali.acqua_calda == 1)
        calcola_acqua_calda(p, parametri);

    if (riferimentoMancante)
        avviso_archivio(p, AvvisoClimaRiferimentoMancante(*riferimentoMancante));
}

void esegui_calcoli(Progetto& p, ImpostazioniUtente& impostazioni, const ServiziMotoreCalcolo& servizi)
{
    ParametriCalcolo parametri = ParametriCalcoloDa(impostazioni);
    esegui_calcoli(p, parametri, servizi);
    RiportaTabelleClassi(parametri, impostazioni);
}

void esegui_calcoli(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                    const ServiziMotoreCalcolo& servizi)
{
    esegui_calcoli(documento.Aperto(), impostazioni, servizi);
    emit documento.Avvisi().risultatiCalcolati();
}

void calcola_impianto(Progetto& p, const ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi)
{
    EsecuzioneInCorso esecuzione(p);
    calcola_componenti_mensili(p, parametri);
    calcola_emissioni_CO2(p);
    calcola_rendimento_globale(p);
    calcola_rendimento_globale_minimo(p);

    p.FabbisognoCombustibile = 0;
    p.FabbisognoCombustibile_acs = 0;
    if (p.DatiGenerali.PCI > 0) {
        p.FabbisognoCombustibile = float(double(p.Qp_H_tot) / p.DatiGenerali.PCI);
        p.FabbisognoCombustibile_acs = float(double(p.Qp_W_tot) / p.DatiGenerali.PCI);
    }

    calcola_fabbisogno_raffrescamento(p);
    calcola_rendimenti_minimi_generatore(p);
    // The design heat loss of the rooms is computed by the heating-need
    // stage, before the generation efficiency that needs the plant load.
    verifica_dati_fabbisogno(p, parametri, servizi);
    verifica_dati_dispersioni(p);
}

} // namespace caldavia
