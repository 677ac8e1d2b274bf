/*
 * Writes the SICEE certificate, which reports the building's indices twice: for its own site and
 * for the climate of Torino. ScriviRadiceSICEE writes the site's values, lets ClimaTorino swap the
 * climate and recalculate, writes the Torino values, and goes on with the site's results after the
 * swap has been undone. The project is therefore changed and recalculated while the file is being
 * built, and the order of the writes decides which climate a value belongs to. The helpers derive
 * class codes, mean transmittances and mean plant efficiencies from the calculated project, and
 * EsportaXMLSICEE supplies configuration and year.
 */
#include "exports/Sicee.h"

#include "calc/Calcolo.h"
#include "calc/IndiciPrestazione.h"
#include "exports/TestiEsportazione.h"
#include "platform/TestoNumeri.h"
#include "core/DocumentoProgetto.h"
#include "core/ZonaClimatica.h"

#include <exception>

namespace caldavia {

namespace {

// Some categories share a code, such as E.4(1) and E.4(2) with "8", so a code does not lead back
// to one category.
const VoceCodice DestinazioniUso[] = {
    {"E.1(1) collegi, case di pena, conventi e caserme", "19"},
    {"E.1(1) esclusi collegi, case di pena, conventi e caserme", "2"},
    {"E.1(2)", "3"},
    {"E.1(3)", "4"},
    {"E.2", "5"},
    {"E.3", "6"},
    {"E.4(1)", "8"},
    {"E.4(2)", "8"},
    {"E.4(3)", "10"},
    {"E.5", "11"},
    {"E.6(1)", "13"},
    {"E.6(2)", "13"},
    {"E.6(3)", "14"},
    {"E.7", "16"},
    {"E.8", "17"},
};

// By `ambito`, the index of the editor's list of scopes of the work.
const char* const MotivazioniRilascio[] = {"8", "1", "2", "1", "6", "2", "3", "3", "4"};

// The class letters "A+", "A" .. "G" as SICEE numbers them.
const VoceCodice CodiciClasse[] = {{"A+", "1"}, {"A", "2"}, {"B", "3"}, {"C", "4"},
                             {"D", "5"},  {"E", "6"}, {"F", "7"}, {"G", "8"}};

// The mean transmittance and the mean efficiencies pass through here, so they are already rounded
// when the four-decimal mask writes them.
float tre(float valore) { return float(ArrotondaPari(valore, 3)); }

// The site's climate swapped for Torino's and put back, each followed by the
// calculation; put back on every path.
class ClimaTorino {
public:
    explicit ClimaTorino(const ContestoEsportazione& contesto)
        : contesto_(contesto), p_(contesto.documento.Aperto())
    {
    }
    // Puts the site's climate back when the block ends, including the early returns of
    // ScriviRadiceSICEE and an exception from the writing.
    ~ClimaTorino() { Ripristina(); }
    ClimaTorino(const ClimaTorino&) = delete;
    ClimaTorino& operator=(const ClimaTorino&) = delete;

    bool Carica()
    {
        // The copy is taken before the archive is read, so a load that fails is undone too:
        // Ripristina acts whenever a copy exists, whatever Carica returned.
        copia_ = p_.DatiGenerali.DatiClimatici;
        QString errore;
        const bool caricato =
            ClimaDaArchivio(contesto_.servizi, ComuneRiferimentoPiemonte, p_.DatiGenerali.DatiClimatici, errore);
        // The indices in the project refer to Torino only after this calculation; without it they
        // would still be the site's.
        if (caricato)
            esegui_calcoli(contesto_.documento, contesto_.impostazioni, contesto_.servizi);
        return caricato;
    }
    // Does nothing when Carica was never called or the climate is already back, so calling it by
    // hand before the destructor is harmless.
    void Ripristina()
    {
        if (!copia_)
            return;
        p_.DatiGenerali.DatiClimatici = *copia_;
        // The copy is given up before the calculation starts, so the restoring is done once at
        // most.
        copia_.reset();
        esegui_calcoli(contesto_.documento, contesto_.impostazioni, contesto_.servizi);
    }

private:
    // Held by reference: the context and its open project must outlive this object.
    const ContestoEsportazione& contesto_;
    Progetto& p_;
    // Filled only between Carica and Ripristina; its presence is the sign that the climate has to
    // be put back.
    std::optional<DatiClimatici> copia_;
};

} // namespace

// The result is the position of the first limit that x does not exceed, from 0 to 7. With t[0] =
// 20 and t[1] = 40, 20 gives 0 and 30 gives 1; above t[6] it is 7, and t[7] is not read.
int16_t ClasseEnergeticaNazionale(float x, const std::array<float, 8>& t)
{
    // Written as a negation so that a NaN also ends here, with class 0.
    if (!(x > t[0])) // a negative index too
        return 0;
    for (int16_t k = 1; k <= 6; ++k)
        if (x <= t[size_t(k)])
            return k;
    return 7;
}

// The limits are exclusive: 9.9 gives "1", 10 gives "2", and 40 or more gives "5". An empty text
// means no rating.
QString QualitaTermicaEstiva(const QString& tipog, float x)
{
    // The negated comparison catches NaN as well as negative values; 100000 and above are left
    // unrated too.
    if (tipog == QLatin1String("A") || !(x >= 0) || x >= 100000.0f)
        return {};
    constexpr float limiti[] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i)
        if (x < limiti[i])
            return QString::number(i + 1);
    return QStringLiteral("5");
}

// Mean weighted by area over the structures in use whose type has the given tipos: 10 of area at
// 0.3 and 30 at 0.5 give (3 + 15) / 40 = 0.45.
float TrasmittanzaMedia(const Progetto& p, const QString& tipo)
{
    float area = 0, somma = 0;
    // Slots are counted from 1, so element 0 of the array is passed over; the zones and months
    // below are counted in the same way.
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
        // struttura_tipo is used as an index just below, so a structure whose type slot is not
        // valid has to be skipped first.
        if (!InUso(st.in_uso) || !SlotValido(st.struttura_tipo, MaxStruttureTipo))
            continue;
        const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(st.struttura_tipo)];
        if (t.tipos != tipo)
            continue;
        area += st.superficie;
        somma += t.trasmittanza * st.superficie;
    }
    // A building with no matching structure, or with no area in them, gives 0 instead of a
    // division by zero.
    return area > 0 ? tre(somma / area) : 0.0f;
}

// Generation, regulation and distribution are averaged over pairs of zone and month, emission over
// zones alone, hence the two counters. Two zones in use and seven months with a load make mesi 14
// and zone 2.
RendimentiMedi RendimentiMediImpianto(const Progetto& p)
{
    float generazione = 0, regolazione = 0, distribuzione = 0, emissione = 0;
    int mesi = 0, zone = 0;
    const int metodo = p.DatiGenerali.tipo_calcolo_rendimento_generazione;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!InUso(p.ZoneTermiche[size_t(z)].in_uso))
            continue;
        ++zone;
        // Added once for each zone, outside the loop over the months, to match the division by
        // zone at the end.
        emissione += p.rendimento_emissioneMese[size_t(z)];
        for (int m = 1; m <= 12; ++m) {
            // Months whose Ql_Mese is zero stay out of both the sums and the count, so they do not
            // pull the means down. The load has no zone index, so the same months count for every
            // zone.
            if (p.Ql_Mese[size_t(m)] == 0)
                continue;
            ++mesi;
            // The calculation method chooses the array. The first holds one value a month, added
            // again for each zone, so dividing by mesi stays right; the other two have a value for
            // each zone. Any other method adds nothing and the generation mean comes out as 0.
            if (metodo == 0)
                generazione += p.rendimento_generazione_prospetto23[size_t(m)];
            else if (metodo == 1)
                generazione += p.rendimento_generazione_92_42[size_t(m)][size_t(z)];
            else if (metodo == 2)
                generazione += p.rendimento_generazione_B3[size_t(m)][size_t(z)];
            regolazione += p.rendimento_regolazione[size_t(m)][size_t(z)];
            distribuzione += p.rendimento_distribuzione[size_t(m)][size_t(z)];
        }
    }
    RendimentiMedi r;
    // With no zone in use, or no month with a load, the means keep the initial values of
    // RendimentiMedi and nothing is divided by zero.
    if (mesi > 0) {
        r.generazione = tre(generazione / float(mesi));
        r.regolazione = tre(regolazione / float(mesi));
        r.distribuzione = tre(distribuzione / float(mesi));
    }
    if (zone > 0)
        r.emissione = tre(emissione / float(zone));
    return r;
}

QString DestinazioneUsoSICEE(const QString& categoria) { return CodiceDaTabella(DestinazioniUso, categoria); }

// An ambito whose entry comes back empty is written as "8", the same code that index 0 has; index
// 4 gives "6".
QString MotivazioneRilascioSICEE(int ambito)
{
    const QString codice = VoceTabella(MotivazioniRilascio, ambito);
    return codice.isEmpty() ? QStringLiteral("8") : codice;
}

// TipoCombustibile counts only when tipog is "C", and tipo_pompa only when it is "P". An unlisted
// fuel falls to "1", while an unlisted pump or any other tipog leaves the text empty.
QString FonteEnergeticaRiscaldamentoSICEE(const TipoDatiGenerali& g)
{
    if (g.tipog == QLatin1String("C")) {
        switch (g.TipoCombustibile) {
        case 0: return QStringLiteral("3");
        case 1: return QStringLiteral("4");
        case 2: return QStringLiteral("2");
        default: return QStringLiteral("1");
        }
    }
    if (g.tipog == QLatin1String("P")) {
        if (g.tipo_pompa == QLatin1String("E"))
            return QStringLiteral("7");
        if (g.tipo_pompa == QLatin1String("C"))
            return QStringLiteral("3");
    }
    return {};
}

// Works on the context's open project, not on a constant one, because the Torino part changes its
// climate and recalculates it. A returned text stops the export; std::nullopt means the root is
// complete.
std::optional<QString> ScriviRadiceSICEE(const ContestoEsportazione& contesto, const ConfigurazioneEsportazioni& c,
                                         int anno, ScrittoreXml& x)
{
    Progetto& p = contesto.documento.Aperto();
    // A reference, not a copy: during the swap g.DatiClimatici is Torino's, so the site's zone and
    // degree days have to be written before it.
    const TipoDatiGenerali& g = p.DatiGenerali;
    ElementiEsportazione e(x);
    const auto M4 = [&](const char* nome, double valore) { e.Mascherato(nome, valore, MascheraQuattroDecimali); };
    // Padded with zeros to four digits. The same text serves the year of construction and the
    // installation years further down.
    const QString annoCorrente = QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
    // The renewable share of the hot-water energy, kWh (the share of the MJ
    // in single precision, over 3.6 in double, kept as a single).
    const auto acsRinnovabile = [&] {
        // It reads p at each call, so the same lambda gives the site's share here and Torino's
        // inside the swap. A share of 50 per cent of 720 MJ gives 360 / 3.6 = 100 kWh.
        return float(double(p.Percentuale_acs_rinnovabile * p.Qp_W_tot / 100.0f) / 3.6);
    };

    x.Apri("certificato", "versione", QStringLiteral("2.0.1"));
    e.Apri("aziendaCertificata");
    e.Testo("ragioneSociale", c.RagioneSocialeAzienda);
    e.Testo("software", c.NomeSoftware);
    e.Testo("email", c.EmailAzienda);
    e.Chiudi();
    e.Testo("indirizzoAce", g.immobile_indirizzo.trimmed());
    e.Testo("civicoAce", g.immobile_civico.trimmed());
    e.Vuoto("capAce");
    e.Testo("sezione", g.immobile_codice_catastale.trimmed());
    e.Testo("foglio", g.immobile_foglio.trimmed());
    e.Testo("particella", g.immobile_particella.trimmed());
    e.Testo("subalterno", g.immobile_sub.trimmed());
    e.Fisso("piano", "1");
    e.Intero("pianiTotali", g.numero_piani);
    e.Fisso("numeroAppartamenti", "1");
    e.Vuoti({"scala", "interno", "noteAce", "nomeCoCertificatore", "cognomeCoCertificatore",
             "matricolaCoCertificatore"});
    e.Testo("destinazioneUso", DestinazioneUsoSICEE(g.categoria));
    e.Fisso("edificioPubblico", "N");
    e.Testo("annoCostruzione", annoCorrente);
    e.Fisso("annoUltimaRistrutturazione", "0000");
    e.Vuoto("tipologiaEdificio");
    M4("volumeLordoRiscaldato", g.volume);
    M4("superficieDisperdenteTot", g.superficie);
    M4("fattoreForma", p.ssuv);
    M4("trasmittanzaSupOpache", TrasmittanzaMedia(p, QStringLiteral("O")));
    M4("trasmittanzaSupTrasparenti", TrasmittanzaMedia(p, QStringLiteral("V")));
    e.Testo("zonaClimatica", ZonaClimaticaDelSito(g.DatiClimatici));
    e.Mascherato("gradiGiorno", g.DatiClimatici.gradi_giorno, MascheraIntera);
    M4("superficieUtile", g.area_pavi);
    M4("fabbisognoEnergiaUtileIdeale", p.Qp_H_tot / 3.6);
    e.Fisso("limNormativoRegionale", "0");
    M4("fabbisognoEnergiaUtileAcs", p.Qp_W_tot / 3.6);
    M4("fabbisognoEnergiaUtileAcsFontiRinno", acsRinnovabile());
    M4("indicePrestazioneEnergAcsEpacs", p.Ep_acs);
    const RendimentiMedi r = RendimentiMediImpianto(p);
    M4("rendimentoGenerazione", r.generazione);
    M4("rendimentoRegolazione", r.regolazione);
    M4("rendimentoEmissione", r.emissione);
    M4("rendimentoDistribuzione", r.distribuzione);
    // A global efficiency of zero or less is written as 0.01, so this element always holds a
    // positive number.
    M4("rendimentoMedioGlobaleImpiantoTermicoEtag", p.etag > 0 ? p.etag : 0.01f);
    M4("indicePrestazioneEnergRiscaldamentoEpi", p.EPi);
    M4("indicePrestazioneEnergGlobaleEplordo", p.EPgl);

    // Declared outside the block because the Torino limit is written much later, when p.EPi_lim
    // again holds the site's value.
    float limiteTorino = 0;
    {
        // The braces set how long the project stays on Torino's climate: leaving them restores the
        // site's climate and recalculates.
        ClimaTorino torino(contesto);
        // With the calculation not available no swap takes place, and the elements below take the
        // indices as they stand in the project.
        const bool scambio = CalcoloDisponibile(contesto.comandi);
        if (scambio && !torino.Carica())
            return QStringLiteral("Attenzione! L'archivio dei dati climatici non ha il comune ")
                + ComuneRiferimentoPiemonte
                + QStringLiteral(", i cui indici il file SICEE riporta.\n\nIl file SICEE non è stato scritto.");
        // The text is built before torino is destroyed, so it still holds the reason for which the
        // Torino calculation stopped, not the state after the restoring calculation.
        if (scambio && !p.CalcoloInterrotto.isEmpty())
            return p.CalcoloInterrotto + QStringLiteral("\n\nIl file SICEE non è stato scritto.");
        M4("fabbisognoEnergiaUtileIdealeTorino", p.Qp_H_tot / 3.6);
        M4("limiteNormativaRegionaleTorino", p.EPi_lim);
        M4("indicePrestazioneEnergRiscaldamentoEpiTorino", p.EPi);
        M4("fabbisognoEnergiaUtileAcsTorino", p.Qp_W_tot / 3.6);
        M4("fabbisognoEnergiaUtileAcsFontiRinnoTorino", acsRinnovabile());
        M4("indicePrestazioneEnergAcsEpacsTorino", p.Ep_acs);
        M4("indicePrestazioneEnergGlobaleEplordoTorino", p.EPgl);
        limiteTorino = p.EPi_lim;
    }

    // From here p holds the site's results again. Moving these lines into the block above would
    // give the class, the limits and the emissions for Torino's climate.
    e.Testo("codiceClasseEnergica", CodiceDaTabella(CodiciClasse, classe_prestazione_globale(p, p.EPgl)));
    e.Testo("motivazioneRilascio", MotivazioneRilascioSICEE(g.ambito));
    e.Fisso("metodologiaCalcoloAdottata", "UNI TS 11300:2008 parte 1 e 2");
    e.Testo("softwareUtilizzato", c.NomeSoftware);
    e.Testo("denominazioneProduttore", c.NomeProduttore);
    e.Testo("rispondenzaUNITS11300", c.CertificazioneCTI);
    // This class is a number from 0 to 7 taken from the limits in TabellaPrestazioneGlobale, while
    // the regional one above goes through the letter of the energy label.
    e.Intero("classeEnergGlobaleNazionaleEdificio",
             ClasseEnergeticaNazionale(p.EPgl, p.TabellaPrestazioneGlobale));
    M4("indicePrestazioneEnergRaggiungibile", g.prestazione_energetica_raggiungibile);
    M4("indicePrestazioneEnergRiscaldamentoNazionaleEpiNaz", p.EPi);
    M4("limiteNormativoNazionaleRiscaldamento", p.EPi_lim);
    e.Testo("qualitaTermicaEstivaEdificio", QualitaTermicaEstiva(g.tipog, p.EPe));
    // The limit kept from the Torino block; the national limit above is the one for the site's own
    // climate.
    M4("limiteNormativoRegionaleImpiantoTermico", limiteTorino);
    e.Fisso("coefficientePrestazionePompaCalore", "0");
    e.Fisso("limiteNormativoPrestazionePompa", "0");
    e.Vuoti({"altreInformazioniEnergetiche", "dataSopralluogo", "noteSopralluogo"});
    e.Fisso("datiRedazioneSopralluogo", "1");
    e.Vuoto("dataRichiestaTitoloAbilitativoCostrRistr");
    e.Fisso("rispettoObblighiNormativi", "S");
    e.Vuoti({"motivoNonConformita", "noteNormativa"});
    e.Fisso("bollinoImpianto", "N");
    e.Vuoti({"numeroBollinoImpianto", "codiceImpianto"});
    e.Testo("annoInstallazioneGeneratoreRiscaldamento", annoCorrente);
    M4("potenzaNominaleComplessivaRiscaldamento", g.potenza_utile);
    e.Fisso("classeEfficienzaEnergeticaRiscaldamento", "1");
    e.Testo("fonteEnergeticaUtilizzataRiscaldamento", FonteEnergeticaRiscaldamentoSICEE(g));
    e.Vuoto("unitaImmobiliariServite");
    e.Fisso("contabilizzazioneRipartizione", "N");
    e.Fisso("tipoImpianto", "1");
    e.Vuoti({"tipoTerminaliErogazione", "tipoDistribuzione", "tipoRegolazione"});
    e.Testo("annoInstallazioneGeneratoreAcs", annoCorrente);
    e.Fisso("potenzaNominaleComplessivaAcs", "0.0000");
    e.Fisso("indicePrestazioneEnergGlobaleLimiteTorino", "0.0000");
    e.Fisso("classeEfficienzaEnergeticaAcs", "1");
    e.Fisso("fonteEnergeticaUtilizzataAcs", "3");
    M4("emissioniGasSerra", p.CO2_equivalenti_totale);
    e.Fisso("superficieBoscoEquivalente", "0.0000");
    for (const char* nome : {"annualeTermicoFossile", "annualeElettricoFossile", "annualeTermicoFontiRinnovabili",
                             "annualeElettricoFontiRinnovabili", "medioComplessivoTermico",
                             "medioComplessivoElettrico"})
        e.Fisso(nome, "0");
    e.Vuoto("tecnologieUsoFontiRinnovabili");
    e.Testo("annoInstallazione", annoCorrente);
    for (const char* nome : {"energiaTermicaProdotta", "energiaElettricaProdotta", "autoconsumoTermico",
                             "autoconsumoElettrico", "quotaEnergiaCopertaFontiRinnovabili"})
        e.Fisso(nome, "0");
    // Closes certificato, opened directly on the writer; aziendaCertificata was closed through e
    // long before.
    x.Chiudi();
    return std::nullopt;
}

// Only an unreadable configuration refuses the export; empty values let the file be written and
// are listed in the notice.
EsitoEsportazioneRegionale EsportaXMLSICEE(const ContestoEsportazione& contesto, const QString& percorso)
{
    QString messaggio;
    const std::optional<ConfigurazioneEsportazioni> c = LeggiConfigurazione(contesto.ambiente, &messaggio);
    if (!c)
        return EsitoEsportazioneRegionale::Rifiutato(messaggio);
    EsitoEsportazioneRegionale esito = EsportaDocumentoXml(contesto, percorso, [&](Progetto&, ScrittoreXml& x) {
        // The project passed by the frame is left unnamed because ScriviRadiceSICEE takes it from
        // the context, which it also needs for the recalculations.
        return ScriviRadiceSICEE(contesto, *c, AdessoEsportazioni(contesto.ambiente).date().year(), x);
    });
    // The outcome is replaced only after a successful write, so a refusal keeps its message and
    // icon.
    if (esito.scritto)
        esito = EsitoEsportazioneRegionale::Scritto(AvvisoValoriVuoti(
            contesto.ambiente,
            c->Vuoti({QStringLiteral("RagioneSocialeAzienda"), QStringLiteral("NomeSoftware"),
                      QStringLiteral("EmailAzienda"), QStringLiteral("NomeProduttore"),
                      QStringLiteral("CertificazioneCTI")})));
    return esito;
}

} // namespace caldavia
