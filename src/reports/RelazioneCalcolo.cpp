// The calculation report: its driver, the general data, the generator with
// the hot water, the renewables, the floor plan, the catalogue's sheets and
// the pipes.
#include "reports/RelazioneCalcolo.h"

#include "archives/DisegniStruttura.h"
#include "archives/Retini.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/ProgettoOperazioni.h"
#include "core/StatoApplicazione.h"
#include "core/ZonaClimatica.h"
#include "drawing/vista/DrawkelControllo.h"
#include "drawing/vista/DrawkelStampa.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "platform/Twips.h"
#include "reports/Catalogo.h"
#include "reports/RelazioneInterno.h"
#include "reports/Stampa.h"

#include <cmath>
#include <optional>

namespace caldavia {

// The table lives in a static local, built on the first call and shared by every later one. The
// reference is not const, so callers can fill in its entries. The printing functions here test
// each sheet function before calling it, so an entry left unset drops that sheet instead of
// failing.
SchedeRelazione& SchedeReport()
{
    static SchedeRelazione schede;
    return schede;
}

// The registered function keeps references to the project document, settings, state, services,
// sheets, hatches and status bar, so these must outlive the registration. Only the frame getter is
// copied. It is called when the report is printed, not here, so the frame need not exist yet at
// registration.
void RegistraRelazioneCalcolo(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                              const StatoApplicazione& stato, const ServiziMotoreCalcolo& servizi,
                              const SchedeRelazione& schede, const ListaImmagini& retini, BarraStato& barra,
                              CorniceDelReport cornice)
{
    RegistraStampa(DocumentoCatalogo::RelazioneCalcolo, [&documento, &impostazioni, &stato, &servizi, &schede,
                                                         &retini, &barra, cornice](DocumentoStampa stampa) {
        StampaRelazioneCalcolo(stampa, documento, impostazioni, stato, servizi, schede, retini, barra, cornice());
    });
}

// ---- Shared styles -------------------------------------------------------------------------------------

void TitoloRelazione(DocumentoStampa stampa, const QString& testo, double punti, AllineamentoReport allineamento)
{
    // The style is set on the document and stays in force after the return, so whatever prints
    // next must reset what it does not want. StampaTubazioni does this after its title.
    DocumentoReport& d = stampa.documento;
    d.Interlinea = 100;
    d.Carattere = {FontStampa(stampa.stato), punti, true};
    d.Allineamento = allineamento;
    d.Paragrafo(testo);
}

// Sets only weight, alignment and size. Font name and line spacing stay as an earlier call left
// them, and text printed afterwards stays bold at 12 points until someone changes it.
void IntestazioneSezione(DocumentoStampa stampa, const QString& testo)
{
    DocumentoReport& d = stampa.documento;
    d.Carattere.grassetto = true;
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere.punti = 12;
    d.Paragrafo(testo);
}

// Prints one row per pair, in the order given, and then the picture as the last row. A null image
// adds no row. QImage::fromData gives a null image for empty or undecodable bytes, so callers can
// pass stored bytes without testing them first.
void TabellaChiaveValore(DocumentoStampa stampa, const std::vector<std::pair<QString, QString>>& righe,
                         const QString& etichettaImmagine, const QImage& immagine)
{
    // The column count and the last flag must match those given to ChiudiTabella below.
    IniziaTabella(stampa, 2, 3000, false);
    for (const auto& [etichetta, valore] : righe)
        AggiungiRiga(stampa, etichetta, valore);
    if (!immagine.isNull())
        AggiungiRigaImmagine(stampa, etichettaImmagine, immagine);
    ChiudiTabella(stampa, 2, false);
}

// The masks are plain ASCII, so Latin-1 is enough here. The coded texts carry accents and go
// through UTF-8 in daLista instead.
QString Num(double valore, const char* maschera) { return FormatNumero(valore, QString::fromLatin1(maschera)); }

// ---- Coded texts ------------------------------------------------------------------------------------------

namespace {

// The code is the zero-based position in the list. A negative code or one past the end gives an
// empty string, so the report shows the label with a blank value instead of reading outside the
// list.
QString daLista(std::initializer_list<const char*> testi, int codice)
{
    if (codice < 0 || codice >= int(testi.size()))
        return {};
    return QString::fromUtf8(testi.begin()[codice]);
}

} // namespace

// Codes 0 to 8. The order of the texts is the meaning of the code stored in the project, so a new
// text can only go at the end; inserting one in the middle would change what existing projects
// print.
QString TestoAmbito(int16_t codice)
{
    return daLista({"Edificio di nuova costruzione ed impianti in esso installati",
                    "Ristrutturazione integrale di edificio con superficie utile superiore a 1000 m²",
                    "Demolizione e ricostruzione. di edificio con superficie utile superiore a 1000 m²",
                    "Ampliamento di edificio superiore al 20% dell'intero edificio esistente",
                    "Ristrutturazione totale o parziale e manutenzione ordinaria di edificio",
                    "Nuova installazione o ristrutturazione di impianti termici o sostituzione del generatore",
                    "Sola sostituzione del generatore di calore ", "Trasferimento a titolo oneroso",
                    "Certificazione energetica in edificio esistente"},
                   codice);
}

// Codes 0 to 10: for example 2 gives "Gasolio", 10 gives "Altro" and 11 gives an empty text.
QString TestoCombustibile(int16_t codice)
{
    return daLista({"Metano", "GPL", "Gasolio", "Carbone", "Legna secca", "Butano", "Benzina", "Alcool etilico",
                    "Trementina", "Pellet", "Altro"},
                   codice);
}

// Codes 0 to 14, shared by the solar thermal and the photovoltaic tables, so a change in the order
// affects both.
QString TestoSuperficieCircostante(int16_t codice)
{
    return daLista({"Neve (caduta di fresco o con film di ghiaccio)", "Superfici acquose", "Suolo (creta, marne)",
                    "Strade sterrate", "Bosco di conifere d\u2019inverno",
                    "Bosco in autunno/campi con raccolti maturi e piante", "Asfalto invecchiato",
                    "Calcestruzzo invecchiato", "Foglie morte", "Erba secca", "Erba verde",
                    "Tetti o terrazzi in bitume", "Pietrisco",
                    "Superfici scure di edifici (mattoni scuri, vernici scure, ecc.)",
                    "Superfici chiare di edifici (mattoni chiari, vernici chiare, ecc.)"},
                   codice);
}

// Codes 0 to 7. RigheTubazioni tests the same numbers to choose its rows: 0 to 2 are the buried
// pipes, 0 to 5 the insulated ones, 6 and 7 the bare ones. Changing the order here means changing
// those tests too.
QString TestoInstallazioneTubi(int16_t codice)
{
    return daLista({"tubo interrato singolo", "coppia di tubi interrati isolati singolarmente",
                    "coppia di tubi nell'isolante in condotto interrato",
                    "tubazioni isolate incassate in pareti o solette",
                    "tubazioni isolate correnti in aria in ambienti interni non riscaldati",
                    "tubazioni isolate correnti in aria in ambienti esterni",
                    "tubazioni non isolate correnti in aria in ambienti interni non riscaldati",
                    "tubazioni non isolate correnti in aria in ambienti esterni"},
                   codice);
}

// Codes 0 to 5. The last one, pipes without insulation, is the value RigheTubazioni checks to
// leave out the insulation rows.
QString TestoCollocazioneTubi(int16_t codice)
{
    return daLista({"tubazioni entro pareti divisorie",
                    "tubazioni entro pareti isolate poste tra l'ambiente interno e l'isolante",
                    "tubazioni entro pareti isolate poste tra l'isolante e l'ambiente esterno",
                    "tubazioni interrate poste tra l'ambiente interno e l'isolamento",
                    "tubazioni interrate poste sotto lo strato di isolamento",
                    "tubazioni interrate senza di isolamento"},
                   codice);
}

// ---- Driver ----------------------------------------------------------------------------------------------

void StampaRelazioneCalcolo(DocumentoStampa stampa, DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                            const StatoApplicazione& stato, const ServiziMotoreCalcolo& servizi,
                            const SchedeRelazione& schede, const ListaImmagini& retini, BarraStato& barra,
                            CorniceDocumenti& cornice)
{
    // The progress panel is emptied on every way out, a failure too.
    struct Avanzamento {
        BarraStato& barra;
        ~Avanzamento() { NascondiAvanzamento(barra); }
    } avanzamento{barra};
    Progetto& p = documento.Aperto();
    // The calculation runs before anything is printed, because the sections below read their
    // results from the project. CalcoloInterrotto is meaningful only after this call: a text there
    // means the calculation stopped, and an empty one lets the report go on.
    esegui_calcoli(documento, impostazioni, servizi);
    if (!p.CalcoloInterrotto.isEmpty()) {
        // Nothing was calculated: the report says why instead of printing zeros.
        MessaggioAttenzione(p.CalcoloInterrotto);
        stampa.documento.TitoloDocumento = QStringLiteral("Relazione di Calcolo");
        IntestazioneSezione(stampa, QStringLiteral("Relazione di calcolo"));
        stampa.documento.Paragrafo(p.CalcoloInterrotto);
        return;
    }
    // Reached only after a completed calculation. The window is shown only if the frame knows it
    // and does not already have it, so one that is already there is left alone.
    if (cornice.Registrata(Tag::Dispersioni) && !cornice.Finestra(Tag::Dispersioni, false))
        MostraORipristina(cornice, Tag::Dispersioni, true);
    stampa.documento.TitoloDocumento = QStringLiteral("Relazione di Calcolo");
    const DatiGenerali& g = p.DatiGenerali;
    // The progress values are fixed marks between the sections, not a measure of the work done.
    MostraAvanzamento(barra, 10);
    // This section goes first because its title sets the font name and line spacing, which the
    // headings of the following sections take over without setting them again.
    StampaDatiGenerali(stampa, p, servizi, schede);
    StampaGeneratore(stampa, p);
    // The optional sections depend on the project's own choices. Each one starts its own page, so
    // a skipped section leaves no blank page behind.
    if (g.rinnovabili_solare_termico == 1)
        StampaSolareTermico(stampa, p);
    if (g.rinnovabili_fotovoltaico == 1)
        StampaFotovoltaico(stampa, p);
    if (FileStatusPiano(p) > 0)
        StampaPlanimetria(stampa, p, impostazioni);
    MostraAvanzamento(barra, 30);
    // The current selection is passed only as the starting value of the copies that the sheets are
    // printed from.
    StampaStruttureProgetto(stampa, p, stato.SelezioneStruttura, schede, retini);
    // Thermal bridge sheets belong to method 0 only. With another method they are left out even if
    // the project's catalogue holds bridges in use.
    if (g.metodo_pt == 0)
        StampaPontiTermiciProgetto(stampa, p, stato.SelezionePonteTermico, schede);
    MostraAvanzamento(barra, 40);
    if (g.tipo_calcolo_etad == 1)
        StampaTubazioni(stampa, p);
    MostraAvanzamento(barra, 50);
    StampaLocali(stampa, p);
    MostraAvanzamento(barra, 60);
    MostraAvanzamento(barra, 70);
    StampaDispersioniLocali(stampa, p, impostazioni);
    MostraAvanzamento(barra, 80);
    StampaDettaglioRisultati(stampa, p);
    MostraAvanzamento(barra, 100);
}

// ---- General data ------------------------------------------------------------------------------------

void StampaDatiGenerali(DocumentoStampa stampa, const Progetto& p, const ServiziMotoreCalcolo& servizi,
                        const SchedeRelazione& schede)
{
    const DatiGenerali& g = p.DatiGenerali;
    DocumentoReport& d = stampa.documento;
    TitoloRelazione(stampa, QStringLiteral("PROGETTO"), 14);
    IntestazioneSezione(stampa, QStringLiteral("Dati generali"));
    TabellaChiaveValore(stampa, {
        {QStringLiteral("Progetto"), g.progetto.trimmed()},
        {QStringLiteral("Ubicazione"), g.ubicazione.trimmed()},
        {QStringLiteral("Ambito di intervento"), TestoAmbito(g.ambito)},
        {QStringLiteral("Committente (proprietà)"), g.committente.trimmed()},
        {QStringLiteral("Progettista(i) degli impianti termici e dell'isolamento termico dell'edificio"),
         g.progettista.trimmed()},
        {QStringLiteral("Direttore(i) degli impianti termici e dell'isolamento termico dell'edificio"),
         g.direttore.trimmed()},
    });
    d.Paragrafo(QString());
    IntestazioneSezione(stampa, QStringLiteral("Descrizione edificio"));
    // The free texts are trimmed and the numbers go through masks with a fixed minimum of
    // decimals. The picture row appears only if the stored bytes decode to an image.
    TabellaChiaveValore(stampa,
        {
            {QStringLiteral("Caratteristiche generali"), g.edificio.trimmed()},
            {QStringLiteral("Categoria"), g.categoria.trimmed()},
            {QStringLiteral("Volume lordo riscaldato [m³]"), Num(g.volume, "###,###,##0.0#")},
            {QStringLiteral("Superficie che racchiude il volume lordo riscaldato [m²]"),
             Num(g.superficie, "###,###,##0.0#")},
            {QStringLiteral("Area utile del pavimento [m²]"), Num(g.area_pavi, "###,###,##0.0#")},
            {QStringLiteral("Numero dei piani"), Num(g.numero_piani, "###,##0")},
            {QStringLiteral("Indirizzo"), g.immobile_indirizzo.trimmed()},
            {QStringLiteral("Numero civico"), g.immobile_civico.trimmed()},
            {QStringLiteral("Interno"), g.immobile_interno.trimmed()},
            {QStringLiteral("Codice catastale"), g.immobile_codice_catastale.trimmed()},
            {QStringLiteral("Catasto del comune di"), g.immobile_comune_catasto.trimmed()},
            {QStringLiteral("Foglio"), g.immobile_foglio.trimmed()},
            {QStringLiteral("Particella"), g.immobile_particella.trimmed()},
            {QStringLiteral("Sub"), g.immobile_sub.trimmed()},
        },
        QStringLiteral("Immagine descrittiva"), QImage::fromData(g.immagine));
    QString errore;
    // The region is looked up from the province of the climatic data. If the lookup gives no
    // value, the region becomes an empty string, the comparison below fails and the report goes on
    // without the Sicilian section.
    const QString regione = RegioneDaArchivio(servizi, g.DatiClimatici.provincia, errore).value_or(QString());
    // Both conditions are needed: the region must be spelled exactly this way, and the project
    // must ask for the breakdown. A flag left at 1 in a project that has moved to another region
    // prints nothing.
    if (regione == QLatin1String("Sicilia") && g.sicilia_ripartizione == 1) {
        d.Paragrafo(QString());
        IntestazioneSezione(stampa, QStringLiteral("Ripartizione del fabbisogno stagionale di energia primaria"));
        TabellaChiaveValore(stampa, {
            {QStringLiteral("Descrizione dell'unità immobiliare"), g.sicilia_descrizione.trimmed()},
            {QStringLiteral("Superficie utile [m²]"), Num(g.sicilia_area_pavi, "###,###,##0.0#")},
            {QStringLiteral("Volume [m³]"), Num(g.sicilia_volume, "###,###,##0.0#")},
            {QStringLiteral("Millesimi relativi al servizio di riscaldamento"),
             Num(g.sicilia_millesimi_risc, "###,##0")},
            {QStringLiteral("Millesimi relativi alla produzione di ACS"), Num(g.sicilia_millesimi_acs, "###,##0")},
        });
    }
    d.NuovaPagina();
    // The project is const here and must keep its own data, so the ID and the climatic zone are
    // changed on a copy, and the sheet prints that copy.
    DatiClimatici copia = g.DatiClimatici;
    copia.ID = 0;
    // The zone the calculation took.
    copia.zona_climatica = ZonaClimaticaDelSito(copia);
    IntestazioneSezione(stampa, QStringLiteral("Dati climatici"));
    // The heading is already printed at this point, so with no sheet function set the page shows
    // the heading alone.
    if (schede.StampaSchedaDatiClimatici)
        schede.StampaSchedaDatiClimatici(stampa, copia);
}

// ---- Generator, hot water, renewables ----------------------------------------------------------------

void StampaGeneratore(DocumentoStampa stampa, const Progetto& p)
{
    const DatiGenerali& g = p.DatiGenerali;
    DocumentoReport& d = stampa.documento;
    d.NuovaPagina();
    IntestazioneSezione(stampa, QStringLiteral("Generatore di energia termica"));
    QString tipo;
    // An unknown generator code leaves the type blank. The trailing spaces matter for the heat
    // pump, whose text is joined from two parts: "P" with "E" gives "pompa di calore elettrica ",
    // while "P" with an unknown pump type keeps just the first part.
    if (g.tipog == QLatin1String("A"))
        tipo = QStringLiteral("assente ");
    else if (g.tipog == QLatin1String("C"))
        tipo = QStringLiteral("a combustione ");
    else if (g.tipog == QLatin1String("P")) {
        tipo = QStringLiteral("pompa di calore ");
        if (g.tipo_pompa == QLatin1String("E"))
            tipo += QStringLiteral("elettrica ");
        else if (g.tipo_pompa == QLatin1String("C"))
            tipo += QStringLiteral("a combustione ");
    }
    const QString fluido = g.fluido == QLatin1String("H")   ? QStringLiteral("acqua")
                           : g.fluido == QLatin1String("N") ? QStringLiteral("aria")
                                                            : QString();
    // These five rows are printed for every generator, including "A". The rows that depend on the
    // type are appended afterwards, and the table is printed once at the end so that the picture
    // comes last.
    std::vector<std::pair<QString, QString>> righe = {
        {QStringLiteral("Tipo generatore"), tipo},
        {QStringLiteral("Marca"), g.marca_generatore.trimmed()},
        {QStringLiteral("Modello"), g.modello_generatore.trimmed()},
        {QStringLiteral("Descrizione"), g.descrizione_generatore.trimmed()},
        {QStringLiteral("Fluido temovettore"), fluido},
    };
    // Fuel and burner data make sense only for combustion. A combustion heat pump has generator
    // code "P", not "C", so it does not get these rows.
    if (g.tipog == QLatin1String("C")) {
        righe.push_back(
            {QStringLiteral("Potenza termica al focolare [kW]"), Num(g.potenza_focolare, "###,###,##0.0##")});
        righe.push_back(
            {QStringLiteral("Potenza elettrica degli ausiliari [kW]"), Num(g.potenza_ausiliari, "###,###,##0.0##")});
        righe.push_back({QStringLiteral("Potenza termica utile [kW]"), Num(g.potenza_utile, "###,###,##0.0##")});
        // Water generators show the boiler type and the useful efficiency at full and at 30% load.
        // Any other fluid code, an unknown one included, takes the other branch and shows the
        // combustion efficiency.
        if (g.fluido == QLatin1String("H")) {
            righe.push_back({QStringLiteral("Tipo caldaia"),
                             daLista({"Standard", "a bassa temperatura", "a condensazione"}, p.TipoCaldaia)});
            righe.push_back({QStringLiteral("Rendimento termico utile al 100% della potenza utile nominale"),
                             Num(p.RendUtile100, "0.000")});
            righe.push_back({QStringLiteral("Rendimento termico utile al 30% della potenza utile nominale"),
                             Num(p.RendUtile30, "0.000")});
        } else {
            righe.push_back({QStringLiteral("Rendimento di combustione"), Num(p.RendComb, "0.000")});
        }
        righe.push_back({QStringLiteral("Combustibile utilizzato"), TestoCombustibile(g.TipoCombustibile)});
        righe.push_back({QStringLiteral("Potere calorifico inferiore [MJ/m³ (kg)]"), Num(g.PCI, "#######0.00")});
        righe.push_back({QStringLiteral("Potere calorifico superiore [MJ/m³ (kg)]"), Num(g.PCS, "#######0.00")});
    }
    if (g.tipog == QLatin1String("P")) {
        righe.push_back({QStringLiteral("Potenza nominale [kW]"), Num(g.resa, "###,###,##0.0##")});
        righe.push_back({QStringLiteral("Temperatura esterna nominale [°C]"), Num(p.TestNom, "###,###,##0.0")});
        righe.push_back({QStringLiteral("COP"), Num(g.COP, "#0.0##")});
    }
    TabellaChiaveValore(stampa, righe, QStringLiteral("Immagine generatore"), QImage::fromData(p.immagineGeneratore));
    // Hot water follows on the same page as the generator and is left out unless the project
    // includes it.
    if (g.acqua_calda == 1) {
        d.Paragrafo(QString());
        IntestazioneSezione(stampa, QStringLiteral("Produzione di acqua calda sanitaria"));
        TabellaChiaveValore(stampa, {
            {QStringLiteral("Temperatura acqua di rete [°C]"), Num(p.litriOra_Tf, "##0.0")},
            {QStringLiteral("Temperatura di erogazione [°C]"), Num(p.litriOra_Tm, "##0.0")},
            {QStringLiteral("Consumo massimo orario dell'acqua calda sanitaria [l/h]"),
             Num(p.litriOra_consumo_massimo_orario, "###########0")},
            {QStringLiteral("Temperatura acqua di accumulo [°C]"), Num(p.litriOra_Tc, "##0.0")},
            {QStringLiteral("Periodo di punta consumo acqua calda sanitaria [h]"), Num(p.litriOra_dp, "###########0")},
            {QStringLiteral("Tempo di preriscaldamento [h]"), Num(p.litriOra_Pr, "###########0")},
        });
    }
}

// Prints the solar thermal inputs as stored, with no calculation of its own. The caller checks the
// flag that says whether the project has such a system; this function prints without checking it.
void StampaSolareTermico(DocumentoStampa stampa, const Progetto& p)
{
    const DatiGenerali& g = p.DatiGenerali;
    stampa.documento.NuovaPagina();
    IntestazioneSezione(stampa, QStringLiteral("Impianto solare termico"));
    TabellaChiaveValore(stampa, {
        {QStringLiteral(" Caratteristiche dei collettori solari"),
         daLista({"Collettori a tubi sottovuoto con assorbitore piano",
                  "Collettori a tubi sottovuoto con assorbitore circolare", "Collettori piani vetrati",
                  "Collettori non vetrati"},
                 g.rinnovabili_st_tipo_collettore)},
        {QStringLiteral("Superficie di apertura dei collettori [m²]"), Num(g.rinnovabili_st_sup_tot, "#######0.00")},
        {QStringLiteral("Angolo azimutale [°]"), Num(g.rinnovabili_st_azimut, "#######0.0")},
        {QStringLiteral("Angolo di tilt [°]"), Num(g.rinnovabili_st_inclinazione, "#######0.0")},
        {QStringLiteral("Tipo di sistema"),
         daLista({"Sistema collegato ad accumulo", "Sistema diretto (riscaldamento a pannelli)"},
                 g.rinnovabili_st_tipo_sistema)},
        {QStringLiteral("Ambiente circostante"), TestoSuperficieCircostante(g.rinnovabili_st_tipo_superficie)},
        {QStringLiteral("Volume nominale di accumulo [l]"), Num(g.rinnovabili_st_V_nom, "#######0.00")},
        {QStringLiteral("Frazione del volume di accumulo per ausiliari"), Num(g.rinnovabili_st_f_aux, "#######0.0")},
        {QStringLiteral("Temperatura media di accumulo [°C]"), Num(g.rinnovabili_st_temp_accumulo, "#######0.0")},
        {QStringLiteral("Temp. media locale di accumulo [°C]"),
         Num(g.rinnovabili_st_temp_accumulo_locali, "#######0.0")},
        {QStringLiteral("Coeff. dispersione serbatoio accumulo [W/K]"),
         Num(g.rinnovabili_st_coeff_accumulo, "#######0.000")},
    });
}

void StampaFotovoltaico(DocumentoStampa stampa, const Progetto& p)
{
    const DatiGenerali& g = p.DatiGenerali;
    stampa.documento.NuovaPagina();
    IntestazioneSezione(stampa, QStringLiteral("Impianto fotovoltatico"));
    // The module text starts with a dash because it is appended to the peak power factor in the
    // same cell. A code outside 0 to 5 gives an empty text and leaves the number alone.
    const QString modulo =
        daLista({" - Silicio mono cristallino", " - Silicio multi cristallino", " - Film sottile di silicio amorfo",
                 " - Altri strati di film sottile",
                 " - Film sottile di diseleniuro di indio-rame-gallio (CIGS)",
                 " - Film sottile di telluro di cadmio (CdTe)"},
                g.rinnovabili_fv_Kpv_scelta);
    // Peak power is the factor in kW/m² times the module area in m². For example 0.15 kW/m² over
    // 20 m² gives 3 kWp. It is worked out from the same two fields printed in the rows above it,
    // so the three rows agree.
    const float picco = g.rinnovabili_fv_Kpv * g.rinnovabili_fv_sup_tot;
    TabellaChiaveValore(stampa, {
        {QStringLiteral("Fattore di potenza di picco Kpv [kW/m²]"), Num(g.rinnovabili_fv_Kpv, "#######0.000") + modulo},
        {QStringLiteral("Superficie complessiva dei moduli [m²]"), Num(g.rinnovabili_fv_sup_tot, "#######0.00")},
        {QStringLiteral("Potenza di picco dell'impianto [kWp]"), Num(picco, "#######0.00")},
        {QStringLiteral("Angolo azimutale [°]"), Num(g.rinnovabili_fv_azimut, "#######0.0")},
        {QStringLiteral("Angolo di tilt [°]"), Num(g.rinnovabili_fv_inclinazione, "#######0.0")},
        {QStringLiteral("Tipo di integrazione con l'edificio"),
         daLista({"Moduli non ventilati", "Moduli moderatamente ventilati",
                  "Moduli molto ventilati o con ventilazione forzata"},
                 g.rinnovabili_fv_tipo_ventilazione)},
        {QStringLiteral("Ambiente circostante"), TestoSuperficieCircostante(g.rinnovabili_fv_tipo_superficie)},
    });
}

// ---- Floor plan --------------------------------------------------------------------------------------------

namespace {

// The page of a plot: a rectangle of the given size in twips, recorded as a
// vector drawing in the units of a printer of 300 dots per inch (the
// renderer's plot lines are two of them wide: 0.17 mm, which prints and
// shows well).
class PortaRiquadro : public PortaStampante {
public:
    static constexpr double Risoluzione = 300;
    // Converts twips to dots at 1440 twips per inch: a width of 7200 twips is 5 inches, which is
    // 1500 dots. Each side is kept to at least one dot, so a very thin drawing still has a page to
    // be plotted on.
    explicit PortaRiquadro(QSize twips)
        : twips_(twips), punti_(std::max(1, int(std::lround(twips.width() * Risoluzione / 1440))),
                                std::max(1, int(std::lround(twips.height() * Risoluzione / 1440))))
    {
    }
    QSizeF PaginaTwips() const override { return QSizeF(twips_); }
    double Dpi() const override { return Risoluzione; }
    // Printable area and physical sheet are the same size, so the plot has no printer margins to
    // allow for. Both are in dots, while PaginaTwips gives the same page in twips.
    QSize AreaStampabile() const override { return punti_; }
    QSize FoglioFisico() const override { return punti_; }
    int16_t Orientation() const override { return 1; }
    // This setter and the two for paper size and copies do nothing: the page is fixed by the
    // constructor, and a plot must not be able to change it.
    void SetOrientation(int16_t) override {}
    int16_t PaperSize() const override { return 0; }
    void SetPaperSize(int16_t) override {}
    void SetCopies(int16_t) override {}
    // Each start records into a new picture. The returned pointer is only lent; the picture
    // belongs to this object and to whoever has taken it through Registrazione.
    QPaintDevice* Inizia(const QString&) override
    {
        registrazione_ = std::make_shared<QPicture>();
        return registrazione_.get();
    }
    bool Termina() override { return true; }
    // Null until Inizia has been called, which is how DisegnoPlanimetria finds out that the plot
    // never started.
    std::shared_ptr<QPicture> Registrazione() const { return registrazione_; }

private:
    QSize twips_;
    QSize punti_;
    std::shared_ptr<QPicture> registrazione_;
};

} // namespace

// Draws the plan into a vector picture that fits the given space, in twips. The plan is copied
// through DXF in memory, and the copy is loaded into a hidden control, recoloured if asked, zoomed
// to its extents and plotted on a PortaRiquadro. Each failure on the way returns an empty result,
// which the caller must test with Valido.
PianoReport DisegnoPlanimetria(Progetto& p, bool bianconero, QSize spazio)
{
    // A project without a plan has nothing to draw.
    if (spazio.width() <= 0 || spazio.height() <= 0 || !p.Piano)
        return {};
    Drawkel& piano = p.Piano->Drawkel1;
    QByteArray dxf;
    // Written in memory: the plan keeps its file name and modified status.
    if (!WriteDXFBytes(piano, dxf).ok)
        return {};
    // Colours and zoom are changed on this copy, so the plan open in the program keeps its own.
    // The copy is declared before the control that refers to it and is therefore destroyed after
    // it.
    Drawkel copia;
    DrawkelControllo nascosto(copia);
    nascosto.ReadProperties(DrawkelControllo::StatoControlloNascosto());
    if (!ReadDXFBytes(copia, dxf).ok)
        return {};
    // Both layers and entities are recoloured, because an entity with a colour of its own would
    // not follow its layer. The collections count from 1.
    if (bianconero) {
        for (int32_t i = 1; i <= copia.Layers.Count(); ++i)
            copia.Layers.Item(i)->SetColor(7);
        for (int32_t i = 1; i <= copia.Entities.Count(); ++i)
            copia.Entities.Item(i)->SetColor(7);
    }
    // The drawing at its extents: what is drawn fills the space, whatever
    // limits the file gives.
    nascosto.ImpostaDimensione(QSize(64, 64));
    nascosto.ZoomExtents();
    double x0 = nascosto.MinX(), x1 = nascosto.MaxX(), y0 = nascosto.MinY(), y1 = nascosto.MaxY();
    double dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    // Rejects extents that cannot be scaled: not finite, enormous, or a single point. The point
    // must be caught here because the widening below needs at least one side above zero, and the
    // proportions would otherwise be 0 divided by 0.
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx > 1e18 || dy > 1e18 || (dx == 0 && dy == 0))
        return {};
    // A drawing of one line along an axis: a square round it.
    if (dx == 0)
        x0 -= dy / 2, x1 += dy / 2, dx = dy;
    // Example: a horizontal line from x 0 to 8 at y 3 becomes a window from y -1 to 7, 8 by 8. At
    // most one of the two widenings runs, since a drawing with both sides zero has already been
    // turned away and the first one leaves dy above zero.
    if (dy == 0)
        y0 -= dx / 2, y1 += dx / 2, dy = dx;
    // The zoom is set again to the final window, because a single line has just been widened to a
    // square that the extents did not cover.
    nascosto.ZoomWindow(x0, y0, x1, y1);
    QSize riquadro;
    // Fits the drawing into the space while keeping its proportions. With 9000 by 12000 twips, a
    // 20 by 10 drawing needs a height of 4500 at full width, so it becomes 9000 by 4500. A 10 by
    // 20 one would need 18000, so it takes the full height and becomes 6000 by 12000. The minimum
    // of 1 stops a very thin drawing from rounding to nothing.
    if (spazio.height() >= double(spazio.width()) * dy / dx)
        riquadro = QSize(spazio.width(), std::max(1, int(std::lround(spazio.width() * dy / dx))));
    else
        riquadro = QSize(std::max(1, int(std::lround(spazio.height() * dx / dy))), spazio.height());
    PortaRiquadro porta(riquadro);
    // The control only borrows the address of this local object. All plot settings have to be in
    // place before Plot is called.
    nascosto.Stampante = &porta;
    nascosto.SetPlotMode(4);
    nascosto.SetPlotRotation(0);
    nascosto.SetPlotScale(1);
    // The drawing's colours (every one 7 in black and white): white prints black.
    nascosto.SetPlotRendering(2);
    nascosto.Plot();
    // The port is destroyed before the control, since it was declared later. Clearing the pointer
    // keeps the control from holding an address that is no longer valid.
    nascosto.Stampante = nullptr;
    if (!porta.Registrazione())
        return {};
    // The source rectangle is in dots and the last value in twips: the first says what part of the
    // recording to take, the second how large to place it on the page. The shared pointer keeps
    // the recording alive after the port is gone.
    return {porta.Registrazione(), QRectF(QPointF(0, 0), QSizeF(porta.AreaStampabile())), riquadro};
}

void StampaPlanimetria(DocumentoStampa stampa, Progetto& p, const ImpostazioniUtente& impostazioni)
{
    DocumentoReport& d = stampa.documento;
    d.NuovaPagina();
    d.Interlinea = 100;
    d.Carattere = {FontStampa(stampa.stato), 12, true};
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Paragrafo(QStringLiteral("Planimetria"));
    d.Paragrafo(QString());
    d.Carattere.punti = 10;
    // The space is measured after the heading has been printed, because CurrentY has to include
    // the lines already used.
    const int W = d.PageWidth() - d.MarginLeft - d.MarginRight;
    const int H = d.PageHeight() - d.MarginBottom - d.MarginTop - d.CurrentY();
    if (W <= 0 || H <= 0)
        return;
    // The plan is printed in black and white when the colour setting is 0. If no drawing comes
    // back, the page keeps its heading alone.
    const PianoReport disegno = DisegnoPlanimetria(p, impostazioni.StampaColore == 0, QSize(W, H));
    if (!disegno.disegno.Valido())
        return;
    d.DisegnaVettoriale(disegno.disegno, QRect(QPoint(d.MarginLeft, d.CurrentY()), disegno.twips));
}

// ---- Catalogue sheets ------------------------------------------------------------------------------------

namespace {

// The slots 1..n of a catalogue that get a sheet: in use, with a description
// and a second text both other than "-" (the blank type's); nothing when no
// slot is in use at all.
template <typename Tipo, size_t N>
std::optional<std::vector<int16_t>> tipiDaStampare(const std::array<Tipo, N>& catalogo, int n,
                                                   QString Tipo::*secondo)
{
    std::vector<int16_t> tipi;
    bool inUso = false;
    // Slots count from 1 and slot 0 is never looked at, so the array needs at least n + 1
    // elements. The numbers collected are slot numbers, which the callers pass on as they are.
    for (int16_t k = 1; k <= n; ++k) {
        const Tipo& t = catalogo[size_t(k)];
        if (!InUso(t.in_uso))
            continue;
        // Set before the texts are checked, so a slot in use with a blank type counts as use even
        // though it gets no sheet.
        inUso = true;
        if (t.descrizione.trimmed() != QLatin1String("-") && (t.*secondo).trimmed() != QLatin1String("-"))
            tipi.push_back(k);
    }
    // The two empty results differ for the callers: no value means that the section is skipped
    // entirely, while an empty list still opens the section's page but prints no sheet on it.
    if (!inUso)
        return std::nullopt;
    return tipi;
}

} // namespace

namespace {

// Appends the raw bytes of the number. Their count is fixed by the type, so numbers can follow
// each other without separators. The key depends on the machine's memory layout and is meant for
// lookups in memory, not for storing.
void AggiungiNumero(QByteArray& chiave, const auto& numero)
{
    chiave.append(reinterpret_cast<const char*>(&numero), sizeof numero);
}

} // namespace

// The hatches are copied into a shared object because section pictures may be drawn after Sezione
// has returned. Each drawing function holds its own share, so the list lives as long as a picture
// needs it.
SezioniRelazione::SezioniRelazione(const ListaImmagini& retini) : retini_(std::make_shared<const ListaImmagini>(retini))
{
}

// Returns the picture for a structure type and keeps it by content, not by slot number: two slots
// with the same stored picture, or with layers that draw the same, share one entry. An invalid
// slot gives an empty picture before any array is read.
ImmagineReport SezioniRelazione::Sezione(const Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxStruttureTipo))
        return {};
    // The picture the type keeps (a file's own, or the one the project
    // window last drew or was given), by its bytes; without one, the section
    // drawn from its layers, by what the drawing reads of them.
    QByteArray chiave;
    const QByteArray& schema = p.SchemiStruttureTipo[size_t(n)];
    const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(n)];
    const int strati = StratiSezioneStampa(t);
    std::vector<StratoSezione> sezione;
    if (!schema.isEmpty()) {
        // The first letter separates the two kinds of key, so the bytes of a stored picture can
        // never match a key built from layers.
        chiave = QByteArrayLiteral("F") + schema;
    } else {
        sezione = SezioneStrutturaTipo(t, strati);
        chiave = QByteArrayLiteral("S");
        // Everything handed to the drawing function that varies between types must be in the key.
        // If the drawing came to depend on another value missing here, two different sections
        // would share one picture.
        AggiungiNumero(chiave, t.spessore_totale);
        for (const StratoSezione& s : sezione) {
            AggiungiNumero(chiave, s.spessore);
            AggiungiNumero(chiave, s.retino);
            // The length goes before the bytes because a layer's picture varies in size. Without
            // it, the end of one picture and the numbers of the next layer could not be told
            // apart, and different sections could give the same key.
            AggiungiNumero(chiave, s.immagine.size());
            chiave += s.immagine;
        }
    }
    if (const auto trovata = sezioni_.constFind(chiave); trovata != sezioni_.cend())
        return *trovata;
    ImmagineReport immagine;
    // A stored picture is decoded at once, while a section is only described here and drawn later.
    // With neither a stored picture nor layers to draw, the empty picture is kept in the cache
    // like any other.
    if (!schema.isEmpty()) {
        immagine = QImage::fromData(schema);
    } else if (strati > 0) {
        // The canvas's resolution, the one a picture of this size is made with.
        const QImage campione(1, 1, QImage::Format_RGB32);
        // The function owns all it needs: a share of the hatches, the layers moved into it and the
        // thickness by value. It must not refer to the type in the project, which could change or
        // go away before the drawing is made. The layers can be moved because the key has already
        // been built from them.
        immagine = ImmagineReport::DaDisegnare(
            DimensioneSezioneTipo, campione.dotsPerMeterX(), campione.dotsPerMeterY(), tela_,
            [retini = retini_, sezione = std::move(sezione), spessore = t.spessore_totale](QImage& tela) {
                return DisegnaSezione(tela, *retini, sezione, spessore, DimensioneSezioneTipo);
            });
    }
    sezioni_.insert(chiave, immagine);
    return immagine;
}

void StampaStruttureProgetto(DocumentoStampa stampa, const Progetto& p, const StrutturaEdiliziaArchivio& selezione,
                             const SchedeRelazione& schede, const ListaImmagini& retini)
{
    const auto daStampare =
        tipiDaStampare(p.StruttureEdilizieTipo, MaxStruttureTipo, &StrutturaEdiliziaTipo::categoria);
    if (!daStampare)
        return;
    const std::vector<int16_t>& tipi = *daStampare;
    DocumentoReport& d = stampa.documento;
    d.NuovaPagina();
    // One object serves the whole loop; a new one for each sheet would never find a picture
    // already made.
    SezioniRelazione sezioni{retini};
    for (size_t i = 0; i < tipi.size(); ++i) {
        // The first sheet uses the page opened above, so only the later ones start a new page.
        if (i > 0)
            d.NuovaPagina();
        // Each sheet starts from a fresh copy of the selection, so nothing filled in for one type
        // carries over to the next and the selection itself stays unchanged.
        StrutturaEdiliziaArchivio copia = selezione;
        CopiaStrutturaTipo(p, tipi[i], copia);
        if (schede.StampaSchedaStruttura)
            schede.StampaSchedaStruttura(stampa, copia, tipi[i], sezioni.Sezione(p, tipi[i]));
    }
}

void StampaPontiTermiciProgetto(DocumentoStampa stampa, const Progetto& p, const PonteTermicoArchivio& selezione,
                                const SchedeRelazione& schede)
{
    // For bridges the second text checked is the typology, where structures use the category.
    const auto daStampare = tipiDaStampare(p.PontiTermiciTipo, MaxPontiTipo, &PonteTermicoTipo::tipologia);
    if (!daStampare)
        return;
    const std::vector<int16_t>& tipi = *daStampare;
    DocumentoReport& d = stampa.documento;
    d.NuovaPagina();
    for (size_t i = 0; i < tipi.size(); ++i) {
        PonteTermicoArchivio copia = selezione;
        CopiaPonteTermicoTipo(p, tipi[i], copia);
        if (schede.StampaSchedaPonteTermico)
            schede.StampaSchedaPonteTermico(stampa, copia, tipi[i]);
        for (int k = 0; k < 3; ++k)
            d.Paragrafo(QString());
        // Puts three bridges on a page. With 7 types the page changes after the third and the
        // sixth. With 6 it changes only after the third, because the second condition avoids a
        // blank page after the last sheet.
        if ((i + 1) % 3 == 0 && i + 1 < tipi.size())
            d.NuovaPagina();
    }
}

// ---- Pipes --------------------------------------------------------------------------------------------------

std::vector<std::pair<QString, QString>> RigheTubazioni(const DatiGenerali& g)
{
    // Returns labels and values without printing them, and the installation code decides which
    // rows appear. Code 4 with insulated placement gives seven rows: the three fixed ones,
    // temperature difference, length and the two on insulation. Code 7 gives five, because bare
    // pipes in open air have neither insulation nor burial data.
    const int inst = g.tipo_tubi_inst;
    std::vector<std::pair<QString, QString>> righe = {
        {QStringLiteral("Installazione: "), TestoInstallazioneTubi(g.tipo_tubi_inst)},
        {QStringLiteral("Collocazione: "), TestoCollocazioneTubi(g.tipo_tubi)},
        {QStringLiteral("Diametro dei tubi [m]: "), Num(g.D1, "##0.000")},
    };
    if (inst <= 2)
        righe.push_back({QStringLiteral("Profondità di interramento [m]: "), Num(g.p, "##0.00")});
    righe.push_back(
        {QStringLiteral("Differenza di temperatura tra fluido e ambiente [°C]: "), Num(g.deltatetafa, "##0.0")});
    righe.push_back({QStringLiteral("Lunghezza della tubazione [m]: "), Num(g.L, "##,##0.00")});
    if (inst == 2)
        righe.push_back({QStringLiteral("Diametro condotto [m]: "), Num(g.spes_isol, "##0.00")});
    // Insulation needs both codes to agree: an installation from 0 to 5 and a placement other than
    // 5, which is the one without insulation.
    if (inst >= 0 && inst <= 5 && g.tipo_tubi != 5) {
        righe.push_back({QStringLiteral("Spessore dell'isolante [m]: "), Num(g.spes_isol, "##0.00")});
        righe.push_back({QStringLiteral("Conducibilità dell'isolante [W/m K]: "), Num(g.lambda_isol, "##0.000")});
    }
    if (inst <= 2)
        righe.push_back({QStringLiteral("Interasse tra i tubi [m]: "), Num(g.E, "##,##0.00")});
    return righe;
}

void StampaTubazioni(DocumentoStampa stampa, const Progetto& p)
{
    DocumentoReport& d = stampa.documento;
    d.NuovaPagina();
    TitoloRelazione(stampa, QStringLiteral("CARATTERISTICHE DELLE TUBAZIONI DELL'IMPIANTO DI DISTRIBUZIONE"), 16);
    d.Paragrafo(QString());
    // Undoes the title's style, which is still in force on the document: the rows are smaller,
    // aligned left and not bold.
    d.Carattere.punti = 10;
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere.grassetto = false;
    // Label and value are written one after the other on the same line, the value in bold, and the
    // empty paragraph then ends the line.
    for (const auto& [etichetta, valore] : RigheTubazioni(p.DatiGenerali)) {
        d.Carattere.grassetto = false;
        d.Testo(etichetta);
        d.Carattere.grassetto = true;
        d.Testo(valore);
        d.Carattere.grassetto = false;
        d.Paragrafo(QString());
    }
}

} // namespace caldavia
