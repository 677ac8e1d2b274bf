/*
 * Writes a project's energy data as an XML document with a fixed tree of elements. EsportaXMLCened
 * reads the export configuration, then passes EsportaDocumentoXml a function that ends in
 * DocumentoCened::Scrivi. Scrivi goes through the tree from top to bottom, and helpers for zones,
 * structures, plant and results add their branches through the shared writer e_. The output order
 * is therefore the order of the calls, and every Apri needs its Chiudi at the right depth. The
 * project is only read, and its slot arrays are walked from index 1.
 */
#include "exports/Cened.h"

#include "archives/Localita.h"
#include "calc/Formule.h"
#include "calc/TabelleSerramenti.h"
#include "core/StatoApplicazione.h"
#include "exports/TestiEsportazione.h"
#include "platform/TestoMaiuscole.h"
#include "platform/Versione.h"

#include <array>
#include <vector>

namespace caldavia {

namespace {

// The order of the entries in these tables matters: Zona looks them up by the type numbers stored
// in the zone, so moving an entry changes the text exported for existing projects.
const char* const AltezzeMedie[] = {"fino a 4", "da 4 a 6", "da 6 a 10", "da 10 a 14"};
const char* const Intonaci[] = {"Gesso", "Malta"};
const char* const Isolamenti[] = {"Interno", "Assente/Esterno"};
const char* const ParetiEsterne[] = {"Leggere/Blocchi", "Medie", "Pesanti"};
const char* const Pavimenti[] = {"Tessile", "Legno", "Piastrelle"};

// PareteOpaca reads layers 1 to 12 of a structure type; a layer beyond the twelfth does not reach
// the document.
constexpr int StratiEsportati = 12;

// The monthly element names: the prefix and the first three letters of the
// month's name ("t_ambiente_circostante_gen" ...).
std::array<QByteArray, 13> nomiMensili(const NomiMesiEsportazione& mesi, const char* prefisso)
{
    // Index 0 stays an empty name, so that the month number, 1 to 12, indexes the names directly,
    // as it does the temperatures.
    std::array<QByteArray, 13> nomi;
    for (int m = 1; m <= 12; ++m)
        nomi[size_t(m)] = QByteArray(prefisso) + mesi[size_t(m)].left(3).toLower().toUtf8();
    return nomi;
}

// For fields that must not be left blank: text that is empty or only spaces becomes "N.D.", other
// text is returned trimmed.
QString oND(const QString& testo)
{
    const QString t = testo.trimmed();
    return t.isEmpty() ? QStringLiteral("N.D.") : t;
}

// Holds the inputs and the writer for one pass over the document. The constructor does the one
// step that needs a search, sorting the bridges by structure, so that ElementoOpaco can list a
// structure's bridges without scanning all the slots again.
class DocumentoCened {
public:
    DocumentoCened(const Progetto& p, const ConfigurazioneEsportazioni& c, const QString& capoluogo,
                   const NomiMesiEsportazione& mesi, ScrittoreXml& x)
        : p_(p), c_(c), capoluogo_(capoluogo), mesi_(mesi), e_(x)
    {
        // Bridges are gathered only when metodo_pt is 0. With another method each list stays
        // empty, and ponti_termici is written with nothing inside.
        if (p.DatiGenerali.metodo_pt == 0)
            for (int b = 1; b <= MaxPonti; ++b) {
                const int s = p.PontiTermiciDisperdenti[size_t(b)].struttura_edilizia;
                // The structure number comes from project data and is used as an index, so a
                // bridge tied to no valid slot is passed over. For example, bridges 2 and 7 on
                // structure 4 give ponti_[4] = {2, 7}.
                if (SlotValido(s, MaxStrutture))
                    ponti_[size_t(s)].push_back(b);
            }
    }

    // Writes the whole tree, from dati to its closing. Chiudi takes no name, so a missing or extra
    // call would shift everything after it to another level; keep each pair together when adding
    // elements.
    void Scrivi()
    {
        const TipoDatiGenerali& g = p_.DatiGenerali;
        const DatiClimatici& clima = g.DatiClimatici;
        e_.Apri("dati");
        e_.Apri("software");
        e_.Testo("nome", c_.NomeSoftware);
        e_.Testo("versione", TestoVersioneProgramma());
        e_.Fisso("cod_posizione", "2_2_1_S1_1");
        e_.Chiudi();
        // Vuoti writes the named elements without a value. Fields the project has no data for
        // still appear, here and in the branches below, which keeps the set of elements the same
        // from one project to the next.
        e_.Vuoti({"cod_certificatore", "rif_procedura", "protocollo"});
        e_.Testo("provincia", InizialiMaiuscole(capoluogo_));
        e_.Testo("comune", InizialiMaiuscole(clima.comune));
        e_.Testo("codice_istat", clima.Istat);
        e_.Vuoti({"indirizzo", "ncivico", "sezione_amministrativa", "sezione_urbana", "foglio", "particella"});
        e_.Apri("proprietario");
        e_.Vuoti({"nome", "cognome"});
        // The client's name is only trimmed and may come out empty, whereas the director and the
        // designer below go through oND and fall back to "N.D.".
        e_.Testo("ragione_sociale", g.committente.trimmed());
        e_.Chiudi();
        e_.Apri("responsabile");
        e_.Fisso("nome", "N.D.");
        e_.Fisso("cognome", "N.D.");
        e_.Testo("ragione_sociale", oND(g.direttore));
        e_.Chiudi();
        e_.Fisso("tipo_ace", "1");
        e_.Fisso("progettista_architettonico", "N.D.");
        e_.Testo("progettista_impianto_climatizzazione", oND(g.progettista));
        for (const char* nome : {"direttore_lavori", "costruttore", "anno_di_costruzione"})
            e_.Fisso(nome, "N.D.");
        e_.Intero("numero_piani", g.numero_piani);
        e_.Vuoti({"interventi_dopo_1976", "calcolo_ponte_termico", "calcolo_ft", "calcolo_capacita",
                  "note_involucro", "note_impianti", "note_fonti_rinnovabili", "note_specifiche"});

        // A single surrounding zone, numbered 1, carries the twelve outdoor temperatures of the
        // project's climate data.
        e_.Apri("zone_ambiente_circostante");
        e_.Apri("zona");
        e_.Fisso("numero", "1");
        const auto temperature = nomiMensili(mesi_, "t_ambiente_circostante_");
        for (int m = 1; m <= 12; ++m)
            e_.Semplice(temperature[size_t(m)], clima.temperature_esterne[size_t(m)]);
        e_.Vuoto("descrizione_zona");
        e_.Chiudi();
        e_.Chiudi();

        e_.Apri("ace");
        e_.Apri("subalterni");
        e_.Apri("dati_subalterno");
        e_.Fisso("subalterno", "S1");
        e_.Apri("zone_termiche");
        // Zones not in use are skipped without renumbering: with zones 1 and 3 in use, Zona writes
        // 1 and 3 as their codes.
        for (int z = 1; z <= MaxZone; ++z)
            if (InUso(p_.ZoneTermiche[size_t(z)].in_uso))
                Zona(z);
        e_.Chiudi();
        e_.Chiudi();
        e_.Chiudi();
        e_.Vuoto("centrali_combinate");
        CentraliTermiche();
        SistemiImpiantistici();
        e_.Vuoti({"ramificazioni", "associazioni_zone_termiche", "superficie_utile_servita_collettori",
                  "collettori_solari", "superficie_utile_servita_pannelli", "esportazione_rete_nazionale",
                  "pannelli_solari"});
        Risultati();
        e_.Vuoto("interventi_migliorativi");
        e_.Chiudi(); // ace
        e_.Chiudi(); // dati
    }

private:
    // ---- thermal zones ---------------------------------------------------

    void Zona(int z)
    {
        const ZonaTermica& zona = p_.ZoneTermiche[size_t(z)];
        e_.Apri("dati_zona_termica");
        e_.Fisso("codice_posizione", "9_9_9");
        e_.Mascherato("cod_zona_termica", z, MascheraIntera);
        e_.Testo("zona_termica", zona.Note.trimmed());
        e_.Apri("energia_netta");
        e_.Testo("destinazione_uso", p_.DatiGenerali.categoria.trimmed());
        e_.Fisso("pubblico", "0");
        // The height class means something only when the emission efficiency comes from the tables
        // (type 0); otherwise the element is written with empty text instead of a leftover choice.
        const bool perTabelle = zona.tipo_rendimento_emissione == 0;
        e_.Testo("altezza_media_netta", perTabelle ? VoceTabella(AltezzeMedie, zona.tipo_altezza_interna) : QString());
        // Same rule for the four finishes below: they are exported only if the capacity was found
        // by the simplified way (type 0). The resulting capacity itself is written in both cases.
        const bool semplificata = zona.tipo_capacita_termica == 0;
        e_.Testo("intonaco", semplificata ? VoceTabella(Intonaci, zona.tipo_intonaco) : QString());
        e_.Testo("isolamento", semplificata ? VoceTabella(Isolamenti, zona.tipo_isolamento) : QString());
        e_.Testo("parete_esterna", semplificata ? VoceTabella(ParetiEsterne, zona.tipo_pareti_esterne) : QString());
        e_.Testo("pavimento", semplificata ? VoceTabella(Pavimenti, zona.tipo_pavimentazione) : QString());
        e_.Semplice("capacita_termica_areica", p_.capacita_termica_areica[size_t(z)]);
        e_.Semplice("area_totale", zona.superfice_utile);
        e_.Apri("ambienti_riscaldati");
        e_.Semplice("superficie_utile", zona.superfice_utile);
        e_.Vuoto("superficie_lorda");
        e_.Semplice("volume_netto", zona.volume);
        e_.Semplice("volume_lordo", zona.volume_lordo);
        e_.Chiudi();
        e_.Apri("ambienti_raffrescati");
        e_.Vuoti({"superficie_utile", "superficie_lorda", "volume_netto", "volume_lordo"});
        e_.Chiudi();
        e_.Vuoto("fattore_di_occupazione");
        e_.Semplice("valore_globale_apporti_interni", p_.Qh_int_tot[size_t(z)]);
        Ventilazione(zona);
        Pareti();
        Elementi();
        e_.Vuoto("congruenza_dest_catasto_stato_fatto");
        e_.Chiudi(); // energia_netta
        e_.Chiudi(); // dati_zona_termica
    }

    void Ventilazione(const ZonaTermica& zona)
    {
        e_.Apri("ventilazione");
        // Only type 0 is natural; every other value is written as mechanical. The subtype is
        // filled for type 1 alone, from zona.no, where 0 stands for fixed flow and anything else
        // for variable flow.
        e_.Fisso("tipo", zona.tipo_ventilazione == 0 ? "Naturale" : "Meccanica");
        if (zona.tipo_ventilazione == 1)
            e_.Fisso("sottotipo", zona.no == 0 ? "Sistema a portata fissa" : "Sistema a portata variabile");
        else
            e_.Vuoto("sottotipo");
        e_.Vuoti({"controllo_umidita", "temperatura_di_immissione", "alimentazione_batteria",
                  "perc_portata_aria_esterna"});
        e_.Semplice("ricambi_orari", zona.numero_ricambi_aria);
        e_.Vuoto("portata_di_rinnovo");
        e_.Semplice("efficienza_recuperatore", zona.etav);
        e_.Vuoti({"tipo_recuperatore", "temp_acqua_atomizzatore"});
        e_.Chiudi();
    }

    // ---- catalogue of structure types -------------------------------------

    void Pareti()
    {
        e_.Apri("pareti");
        int n = 0;
        for (int s = 1; s <= MaxStruttureTipo; ++s) {
            const StrutturaEdiliziaTipo& tipo = p_.StruttureEdilizieTipo[size_t(s)];
            if (!InUso(tipo.in_uso))
                continue;
            // Counted before the kind is looked at, so a type that is neither "O" nor "V" takes a
            // number but writes nothing. With slots 1 and 3 in use, n is 1 and 2 while s stays 1
            // and 3.
            ++n;
            if (tipo.tipos == QLatin1String("O"))
                PareteOpaca(tipo, s, n);
            else if (tipo.tipos == QLatin1String("V"))
                PareteTrasparente(tipo, n);
        }
        e_.Chiudi();
    }

    void PareteOpaca(const StrutturaEdiliziaTipo& tipo, int s, int n)
    {
        e_.Apri("parete_opaca");
        e_.Intero("numero", n);
        e_.Testo("descrizione_parete", tipo.descrizione.trimmed());
        e_.Vuoti({"tipologia_componente", "tipo_parete", "grado_finitura"});
        e_.Apri("strutture");
        e_.Apri("struttura_utente");
        // The catalogue slot, not the running number: Intestazione writes the same slot as
        // "parete" for the structures built on this type.
        e_.Intero("codice", s);
        e_.Testo("tipologia", tipo.categoria.trimmed());
        e_.Testo("descrizione", tipo.descrizione.trimmed());
        e_.Semplice("trasmittanza", tipo.trasmittanza);
        e_.Semplice("spessore", tipo.spessore_totale);
        e_.Apri("materiali");
        // Unused layers leave no element, and the others keep their index k as code, so codes may
        // have gaps.
        for (int k = 1; k <= StratiEsportati; ++k) {
            const Strato& strato = tipo.Strati[size_t(k)];
            if (InUso(strato.DatiMateriale.in_uso))
                Materiale(strato, k);
        }
        e_.Chiudi();
        e_.Chiudi();
        e_.Chiudi();
        e_.Chiudi();
    }

    void Materiale(const Strato& strato, int k)
    {
        const DatiMateriale& m = strato.DatiMateriale;
        // The layer's resistance and its reciprocal, the conductance, in
        // single precision.
        float R = 0;
        // Conductivity wins when it is given, and conductance serves for layers without it; the
        // tests also keep zero out of the divisions. Thickness 0.3 with conductivity 0.6 gives R =
        // 0.5 and L = 2; conductance 5 alone gives R = 0.2 and L = 5. With neither, both stay 0.
        if (m.conducibilita > 0)
            R = strato.spessore / m.conducibilita;
        else if (m.conduttanza != 0)
            R = 1.0f / m.conduttanza;
        const float L = R > 0 ? 1.0f / R : 0.0f;
        e_.Apri("materiale_st");
        e_.Intero("posizione", strato.posizione);
        e_.Intero("codice", k);
        e_.Testo("nome_prodotto", m.descrizione.trimmed());
        e_.Vuoto("produttore");
        e_.Semplice("spessore_materiale", strato.spessore);
        // The element named lambda receives the layer's conductance L, not the conductivity of the
        // material.
        e_.Semplice("lambda", L);
        e_.Semplice("resistenza", R);
        e_.Semplice("permeabilita", m.permeabilita1);
        e_.Semplice("cp", m.capacita_termica);
        e_.Semplice("densita", m.densita);
        e_.Chiudi();
    }

    void PareteTrasparente(const StrutturaEdiliziaTipo& tipo, int n)
    {
        // Only the window in position 1 of the type is exported, together with the panel in the
        // same position.
        const Serramento& serramento = tipo.Serramenti[1];
        e_.Apri("parete_trasparente");
        e_.Intero("numero", n);
        e_.Testo("descrizione_parete", tipo.descrizione.trimmed());
        e_.Vuoti({"distanziatore", "fattore_solare"});
        // The window's surface is the sum of frame, glass and panel: 0.5, 1.5 and 0.2 give 2.2.
        e_.Semplice("superficie_serramento",
                    serramento.area_telaio + serramento.area_vetro + tipo.PannelliSerramento[1].area_pannello);
        e_.Semplice("perimetro_vetro", serramento.perimetro_vetro);
        e_.Vuoti({"cassonetto", "trasmittanza_cassonetto", "superficie_cassonetto"});
        e_.Apri("telaio");
        e_.Testo("tipo", NomeMaterialeTelaio(serramento.tipo_telaio));
        e_.Semplice("ut", serramento.trasm_telaio);
        e_.Chiudi();
        e_.Apri("vetro");
        e_.Testo("tipo", VoceTabella(ClassiEmissivitaVetro, serramento.tipo_emiss));
        e_.Semplice("ug", serramento.trasmittanza_vetrata);
        e_.Chiudi();
        e_.Vuoto("strutture");
        e_.Chiudi();
    }

    // ---- dispersing elements -----------------------------------------------

    void Elementi()
    {
        e_.Apri("elementi");
        int m = 0;
        for (int d = 1; d <= MaxStrutture; ++d) {
            const StrutturaEdilizia& s = p_.StruttureDisperdenti[size_t(d)];
            if (!InUso(s.in_uso))
                continue;
            ++m;
            // A type slot outside the catalogue names no kind: the structure
            // is counted and left out.
            if (!SlotValido(s.struttura_tipo, MaxStruttureTipo))
                continue;
            // Safe to index only after the slot test above; tipos then decides which of the two
            // element forms is written.
            const QString& tipos = p_.StruttureEdilizieTipo[size_t(s.struttura_tipo)].tipos;
            if (tipos == QLatin1String("O"))
                ElementoOpaco(s, d, m);
            else if (tipos == QLatin1String("V"))
                ElementoTrasparente(s, m);
        }
        e_.Chiudi();
    }

    // The fields that opaque and glazed elements have in common. It opens no element, so the
    // caller must have opened its own first, and these fields land at the top of it.
    void Intestazione(const StrutturaEdilizia& s, int m)
    {
        e_.Intero("numero", m);
        e_.Fisso("quantita", "1");
        e_.Intero("parete", s.struttura_tipo);
        e_.Semplice("superficie", s.superficie);
        e_.Testo("esposizione", s.esposizione.trimmed());
    }

    void Ombreggiamenti()
    {
        // The three shading blocks differ only in their name and third field: x for ostruzioni, a
        // for aggetti_orizzontali, b for aggetti_verticali. All the values are left empty.
        for (const auto& [nome, terzo] : {std::pair{"ostruzioni", "x"}, std::pair{"aggetti_orizzontali", "a"},
                                          std::pair{"aggetti_verticali", "b"}}) {
            e_.Apri(nome);
            e_.Vuoti({"d", "h", terzo});
            e_.Chiudi();
        }
    }

    void ElementoOpaco(const StrutturaEdilizia& s, int d, int m)
    {
        e_.Apri("elemento_opaco");
        Intestazione(s, m);
        e_.Intero("inclinazione", s.inclinata);
        e_.Vuoti({"ambiente_circostante", "zona_ambiente_circostante"});
        e_.Apri("ponti_termici");
        // Bridges keep their own slot as numero_pt and their type's slot as codice_pt. The lookup
        // uses d because ponti_ is arranged by structure slot, not by the number m shown in the
        // document.
        for (const int b : ponti_[size_t(d)]) {
            const PonteTermico& ponte = p_.PontiTermiciDisperdenti[size_t(b)];
            e_.Apri("ponte_termico");
            e_.Intero("numero_pt", b);
            e_.Intero("codice_pt", ponte.ponte_tipo);
            // A bridge whose type is outside the catalogue is still listed with its length; only
            // the transmittance, which would come from the type, is left empty.
            if (SlotValido(ponte.ponte_tipo, MaxPontiTipo))
                e_.Semplice("trasmittanza_lineica", p_.PontiTermiciTipo[size_t(ponte.ponte_tipo)].trasm_lin);
            else
                e_.Vuoto("trasmittanza_lineica");
            e_.Semplice("lunghezza", ponte.lunghezza);
            e_.Chiudi();
        }
        e_.Chiudi();
        Ombreggiamenti();
        e_.Chiudi();
    }

    void ElementoTrasparente(const StrutturaEdilizia& s, int m)
    {
        e_.Apri("elemento_trasparente_singolo");
        Intestazione(s, m);
        e_.Apri("schermi_solari");
        e_.Vuoti({"grado_trasparenza", "colore", "tipo_schermo", "trasm_solare", "rifl_solare",
                  "fattore_solare_scherm_diretto", "fattore_solare_scherm_diffuso"});
        e_.Chiudi();
        Ombreggiamenti();
        e_.Chiudi();
    }

    // ---- plant and results --------------------------------------------------

    void Accumulo(bool centrale)
    {
        e_.Apri("accumulo");
        e_.Vuoti({"anno_installazione", "dispersione_termica", "temperatura_media"});
        e_.Fisso("ubicazione", p_.acqua_calda_accumulo == 0 ? "interno" : "esterno");
        // The monthly values are the climate's outdoor temperatures, whichever location was
        // written above; only the prefix of the names differs from the surrounding zone's list.
        const auto temperature = nomiMensili(mesi_, "temp_");
        for (int m = 1; m <= 12; ++m)
            e_.Semplice(temperature[size_t(m)], p_.DatiGenerali.DatiClimatici.temperature_esterne[size_t(m)]);
        e_.Semplice("superficie_serbatoio", p_.acqua_calda_accumulo_S);
        e_.Semplice("spessore_isolante", p_.acqua_calda_accumulo_d);
        e_.Semplice("conduttivita_isolante", p_.acqua_calda_accumulo_lambda);
        e_.Vuoti({"volume", "coefficiente_perdita"});
        if (centrale) {
            e_.Fisso("resistenza_back_up", "assente");
            e_.Vuoto("potenza_elettrica");
        }
        e_.Chiudi();
    }

    // Describes the project's generator as a single plant with code 1. The generator's own element
    // depends on the boiler type, and a hot-water entry follows when the project asks for it.
    void CentraliTermiche()
    {
        const TipoDatiGenerali& g = p_.DatiGenerali;
        const QString descrizione = g.descrizione_generatore.trimmed();
        e_.Apri("centrali_termiche");
        e_.Apri("dati_centrale_termica");
        e_.Fisso("centrale_termica", "1");
        e_.Testo("descrizione", descrizione);
        e_.Fisso("riscaldamento", "1");
        e_.Fisso("climatizzazione_invernale", "1");
        for (const char* nome : {"climatizzazione_estiva", "ventilazione_pre_riscaldamento", "raffrescamento",
                                 "ventilazione_pre_raffrescamento"})
            e_.Fisso(nome, "0");
        e_.Intero("acqua_calda_sanitaria", g.acqua_calda);
        Accumulo(true);
        e_.Vuoti({"tipo_funzionamento_generatori", "funzionamento_parallelo", "volume_totale", "fabbisogno_totale"});
        e_.Apri("generatori");
        // Type 2 is the condensing boiler, and every other type is written as traditional. The
        // flag sets the element's name and, further down, the fuel and location fields, so the two
        // uses must agree.
        const bool condensazione = p_.TipoCaldaia == 2;
        e_.Apri(condensazione ? "generatore_condensazione" : "generatore_tradizionale");
        e_.Fisso("codice_generatore", "1");
        e_.Fisso("indice", "1");
        e_.Testo("descrizione", descrizione);
        if (condensazione) {
            e_.Intero("combustibile", g.TipoCombustibile);
            e_.Intero("installazione_generatore", g.ubicazione_generatore);
        }
        e_.Semplice("rendimento", p_.RendUtile100);
        e_.Semplice("potenza_termica_nominale", g.potenza_utile);
        e_.Semplice("potenza_totale_elettrica_bruciatori", g.potenza_ausiliari);
        e_.Chiudi();
        // The hot-water generator repeats code 1 and the description of the heating one, since the
        // same generator serves both. Only the value 1 adds it, though acqua_calda_sanitaria above
        // carries the number as stored.
        if (g.acqua_calda == 1) {
            e_.Apri("generatore_acs");
            e_.Fisso("codice_generatore", "1");
            e_.Fisso("indice", "1");
            e_.Testo("descrizione", descrizione);
            e_.Chiudi();
        }
        e_.Chiudi(); // generatori
        e_.Chiudi();
        e_.Chiudi();
    }

    void SistemiImpiantistici()
    {
        e_.Apri("sistemi_impiantistici");
        e_.Apri("dati_sistema_impiantistico");
        e_.Fisso("sistema_impiantistico", "1");
        e_.Vuoto("descrizione");
        e_.Fisso("servizio", "1");
        e_.Vuoti({"emissione", "controllo", "distribuzione"});
        // Called without the plant's extra fields; the rest of the block matches the one in
        // CentraliTermiche.
        Accumulo(false);
        e_.Vuoto("tratti_rete");
        e_.Chiudi();
        e_.Chiudi();
    }

    // Copies the indices already computed in the project; only etw is worked out here, so the
    // results must be up to date before the export runs.
    void Risultati()
    {
        const TipoDatiGenerali& g = p_.DatiGenerali;
        // The hot-water need per m² of floor (residential) or m³ of volume,
        // kWh: MJ over the divisor in single precision, over 3.6 in double,
        // kept as a single.
        const float divisore = categoria_residenziale(g.categoria) ? g.area_pavi : g.volume;
        // With 3600 MJ over 100 m², 36 divided by 3.6 gives 10 kWh per m². A divisor of zero or
        // less gives 0 instead of a division. The mix of single and double precision affects the
        // last digits, so keep the casts.
        const float etw = divisore > 0 ? float(double(p_.Qh_W_tot / divisore) / 3.6) : 0.0f;
        e_.Apri("risultati");
        e_.Semplice("eph", p_.EPi);
        e_.Semplice("epw", p_.Ep_acs);
        e_.Vuoti({"epl", "egh", "egw", "egl", "eghw"});
        e_.Semplice("eth", p_.EPiInv);
        e_.Semplice("etw", etw);
        e_.Semplice("etc", p_.EPe);
        e_.Vuoti({"solare_riscaldamento", "solare_acs", "solare_fotovoltaico", "classe", "key"});
        e_.Semplice("co2", p_.CO2_equivalenti);
        e_.Semplice("superficieutile", g.area_pavi);
        e_.Semplice("superficieinvolucro", g.superficie);
        e_.Semplice("volumelordo", g.volume);
        e_.Semplice("rapportosv", p_.ssuv);
        e_.Chiudi();
    }

    // These are references, not copies: the project, configuration and texts must outlive this
    // object.
    const Progetto& p_;
    const ConfigurazioneEsportazioni& c_;
    const QString& capoluogo_;
    const NomiMesiEsportazione& mesi_;
    ElementiEsportazione e_;
    // The bridges of each structure, in slot order (bridges entered one by one).
    std::array<std::vector<int>, MaxStrutture + 1> ponti_{};
};

} // namespace

void ScriviRadiceCened(const Progetto& p, const ConfigurazioneEsportazioni& c, const QString& capoluogo,
                       const NomiMesiEsportazione& mesi, ScrittoreXml& x)
{
    // The object lives for this one statement, which keeps the references it holds valid
    // throughout.
    DocumentoCened(p, c, capoluogo, mesi, x).Scrivi();
}

EsitoEsportazioneRegionale EsportaXMLCened(const ContestoEsportazione& contesto, const QString& percorso)
{
    QString messaggio;
    const std::optional<ConfigurazioneEsportazioni> c = LeggiConfigurazione(contesto.ambiente, &messaggio);
    // Without a readable configuration the export stops here with the reader's message, before any
    // document is begun.
    if (!c)
        return EsitoEsportazioneRegionale::Rifiutato(messaggio);
    EsitoEsportazioneRegionale esito = EsportaDocumentoXml(contesto, percorso, [&](Progetto& p, ScrittoreXml& x) {
        // The chief town's name may be a temporary; it lasts until this call returns, which is as
        // long as DocumentoCened needs it.
        ScriviRadiceCened(p, *c, ComuneCapoluogo(p.DatiGenerali.DatiClimatici.provincia), contesto.stato.NomiMesi, x);
        return std::optional<QString>();
    });
    // Only a written document gets its outcome replaced by one carrying the notice on empty
    // settings; a refusal or failure is returned unchanged. NomeSoftware is the one setting this
    // document uses, so it is the one checked.
    if (esito.scritto)
        esito = EsitoEsportazioneRegionale::Scritto(
            AvvisoValoriVuoti(contesto.ambiente, c->Vuoti({QStringLiteral("NomeSoftware")})));
    return esito;
}

} // namespace caldavia
