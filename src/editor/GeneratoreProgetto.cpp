/*
 * Brings a heat generator record into the open project, or resets the one it holds. The search,
 * the archive selection and the clipboard all end in ApplicaGeneratore, after a confirmation that
 * is told whether the project already has a generator. They differ in where the record and its
 * picture come from. Each command writes straight into the open project's data and marks the
 * document modified as its last step, and each return of false comes before any of those writes.
 */
#include "editor/GeneratoreProgetto.h"

#include "archives/RigheArchivio.h"
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

// Hands ConfermaSostituzione the presence test along with the text, so the three loading commands
// judge by the same rule whether there is something to replace.
bool Sostituire(const Progetto& p, const QString& domanda) { return ConfermaSostituzione(ProgettoHaGeneratore(p), domanda); }

// The row of a key, or the database's message and nothing.
std::optional<GeneratoreArchivio> RigaDaArchivio(int32_t id)
{
    QString errore;
    auto riga = LeggiGeneratore(id, &errore);
    // The failure is reported here, so the caller only has to give up on an empty result, without
    // a second message.
    if (!riga)
        MessaggioErroreArchivio(QStringLiteral("Lettura del generatore di calore non riuscita."), errore);
    return riga;
}

} // namespace

// Only the description counts: make, model or power alone do not make a generator present. The
// trim means that a description of blanks counts as none.
bool ProgettoHaGeneratore(const Progetto& p) { return !p.DatiGenerali.descrizione_generatore.trimmed().isEmpty(); }

void ApplicaGeneratore(DocumentoProgetto& doc, const GeneratoreArchivio& r, const QByteArray& immagine)
{
    Progetto& p = doc.Aperto();
    auto& g = p.DatiGenerali;
    // Stays empty when tipo is neither 0 nor 1; tipog then keeps the value it had.
    QString descrizione;
    if (r.tipo == 0) {
        g.tipog = QStringLiteral("C");
        descrizione = QStringLiteral("Generatore a combustione ");
    } else if (r.tipo == 1) {
        g.tipog = QStringLiteral("P");
        descrizione = QStringLiteral("Pompa di calore ");
    }
    g.descrizione_generatore = descrizione;
    g.marca_generatore = r.marca;
    g.modello_generatore = r.modello;
    // Only the furnace power is divided and rounded: a nominal 18 gives 20, a nominal 30 gives
    // 33.3. resa and potenza_utile below take the nominal power as it is.
    g.potenza_focolare = float(ArrotondaPari(double(r.PotenzaNom / 0.9f), 1));
    g.potenza_ausiliari = r.PotenzaAusiliariElettrici;
    g.COP = r.COP;
    g.resa = r.PotenzaNom;
    g.potenza_utile = r.PotenzaNom;
    p.RendUtile30 = r.Rend30;
    p.RendUtile100 = r.Rend100;
    g.pf = r.pf;
    g.pd = r.pd;
    g.pfbs = r.pfbs;
    g.deltateta = r.TempFluido;
    g.combustibile = r.Combustibile;
    g.TipoCombustibile = r.TipoCombustibile;
    // Only the fuel type is passed on, so nothing else in the record can influence what is set
    // here.
    ImpostaPotereCalorifico(p, r.TipoCombustibile);
    // Only 0 gives "H"; every other value gives "N".
    g.fluido = r.FluidoTermovettore == 0 ? QStringLiteral("H") : QStringLiteral("N");
    p.TipoCaldaia = r.TipoCombustione;
    // Runs for combustion generators too. A value other than 0 or 1 leaves the project's
    // tipo_pompa as it was.
    if (r.TipoPompaCalore == 0)
        g.tipo_pompa = QStringLiteral("E");
    else if (r.TipoPompaCalore == 1)
        g.tipo_pompa = QStringLiteral("C");
    // Overwrites without a test, so an empty array removes the picture of the previous generator.
    p.immagineGeneratore = immagine;
    SegnaProgettoModificato(doc);
}

bool RicercaGeneratore(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto)
{
    Progetto& p = doc.Aperto();
    // The model equal (exact) or containing the text, or the make containing it.
    RicercaArchivio ricerca;
    ricerca.dialogo.caption = QStringLiteral("Ricerca generatore di calore");
    ricerca.dialogo.etichetta =
        EtichettaRicerca(QStringLiteral("Modello o marca del generatore di calore da ricercare"));
    ricerca.dialogo.immagine = 4;
    ricerca.archivio = QStringLiteral("Generatori di calore");
    ricerca.nessunRisultato = QStringLiteral("Nessun generatore trovato");
    // The search yields just a key; the full record is read afterwards. A key of 0 or less means
    // there is nothing to apply and ends the command.
    const int32_t chiave = CercaInArchivio(contesto, ricerca);
    if (chiave <= 0)
        return false;
    // Read before the question, so the user is not asked to replace a generator with a record that
    // cannot be read.
    const auto riga = RigaDaArchivio(chiave);
    if (!riga)
        return false;
    if (!Sostituire(p, QStringLiteral("Sostituire il generatore di calore del progetto con quello selezionato "
                                   "dall'archivio?")))
        return false;
    // The record comes fresh from the archive, so its own picture is the right one here; the other
    // two commands are handed theirs separately.
    ApplicaGeneratore(doc, *riga, riga->immagine);
    return true;
}

bool PrelevaGeneratoreArchivio(DocumentoProgetto& doc, const GeneratoreArchivio& selezione,
                               const QByteArray& immagine)
{
    Progetto& p = doc.Aperto();
    // Tested before the question: with key 0 there is no record to offer as a replacement.
    if (selezione.ID_generatore == 0) {
        MessaggioAttenzione(QStringLiteral(
            "La finestra 'Generatori di calore' è chiusa o in essa non è stato selezionato alcun dato.\r\n\r\n"
            "Aprire l'archivio generatori di calore dal menu archivi, selezionare il generatore e ripetere "
            "l'operazione."));
        return false;
    }
    if (!Sostituire(p, QStringLiteral("Sostituire il generatore di calore del progetto con quello selezionato?")))
        return false;
    ApplicaGeneratore(doc, selezione, immagine);
    return true;
}

// Takes the record as given, with no test of its key, so the caller decides whether the clipboard
// holds one.
bool IncollaGeneratore(DocumentoProgetto& doc, const GeneratoreArchivio& appunti, const QByteArray& immagine)
{
    Progetto& p = doc.Aperto();
    if (!Sostituire(p, QStringLiteral("Sostituire il generatore di calore del progetto con quello presente negli "
                                   "appunti?")))
        return false;
    ApplicaGeneratore(doc, appunti, immagine);
    return true;
}

bool CancellaGeneratore(DocumentoProgetto& doc)
{
    Progetto& p = doc.Aperto();
    // Asked whether or not a generator is present. Any answer but Si leaves the project as it is.
    if (MostraMessaggio(QStringLiteral("Cancellare il generatore dal progetto?"), IconaMessaggio::Esclamazione,
                        PulsantiMessaggio::SiNo, RispostaMessaggio::No) != RispostaMessaggio::Si)
        return false;
    auto& g = p.DatiGenerali;
    // Emptying the description is what makes ProgettoHaGeneratore return false from now on.
    g.descrizione_generatore.clear();
    g.marca_generatore.clear();
    g.modello_generatore.clear();
    g.combustibile.clear();
    // The same codes ApplicaGeneratore writes for a record whose tipo, TipoPompaCalore and
    // FluidoTermovettore are all 0.
    g.tipog = QStringLiteral("C");
    g.tipo_pompa = QStringLiteral("E");
    g.fluido = QStringLiteral("H");
    g.potenza_ausiliari = g.potenza_focolare = g.potenza_utile = g.resa = 0;
    g.COP = g.etatu = 1;
    g.deltateta = 50;
    g.pf = 7.5f;
    g.pd = 1.14f;
    g.pfbs = 0.6f;
    g.ta = 12;
    g.TipoCombustibile = 0;
    // Set directly, without ImpostaPotereCalorifico, so these two values must be kept in step with
    // the TipoCombustibile of 0 above.
    g.PCI = 31.65f;
    g.PCS = 35.16f;

    // ApplicaGeneratore writes none of the generation method fields in this block: they survive a
    // replacement and are reset only here.
    g.etatu_depliant = g.rend_generazione = g.etad_11300_2 = 1;
    g.tipo_calcolo_etatu = g.tipo_calcolo_etad = g.tipo_calcolo_rendimento_generazione = 0;
    g.rend_generazione_tipo_generatore = 9;
    g.rend_generazione_F1 = g.rend_generazione_F2 = g.rend_generazione_F3 = g.rend_generazione_F4 = 0;
    g.rend_generazione_F5 = g.rend_generazione_F6 = g.rend_generazione_F7 = 0;
    g.tipo_bruciatore = 0;
    g.ubicazione_generatore = 2;
    g.potenza_aux_ele_pieno_carico = g.potenza_aux_ele_carico_intermedio = g.potenza_aux_ele_carico_nullo = 0;
    g.categorizzazione = g.tipo_pareti = g.tipo_mantello = g.tipo_circolazione = g.tipo_scarico = 0;
    g.tempo_attivazione = 24;
    g.tempo_attesa_bruciatore = 0;
    p.theta_Pint = 0;

    // The pipes go with the distribution: none is left to come back.
    g.numero_tubazioni = 0;
    SvuotaRete(p);
    // These four go back to -1 and not to 0 like their neighbours, so a zero here is not the reset
    // state.
    g.rend_distr_11300_2_prosp_21_1 = g.rend_distr_11300_2_prosp_21_2 = -1;
    g.rend_distr_11300_2_prosp_21_3 = g.rend_distr_11300_2_prosp_21_4 = -1;
    g.potenza_elettrica_distribuzione = 0;
    g.tipo_pompa_elettrica_distribuzione = g.ubicazione_serbatoio_accumulo = 0;
    g.prestazione_energetica_raggiungibile = 0;

    // Of these, ApplicaGeneratore fills only RendUtile100 and RendUtile30 from a record.
    p.RendUtile100 = p.RendUtile30 = p.RendComb = p.Condensazione_c_max = 0;
    p.Condensazione_c30 = 0.8f;
    p.Condensazione_c50 = 0.1f;
    p.Condensazione_temp_ritorno = 20;

    // Hot-water values from here on. Replacing the generator leaves them alone, while deleting it
    // discards whatever had been entered.
    g.acqua_calda = 1;
    p.Progetto_TempRete = 15;
    p.Progetto_TempErog = 40;
    p.Progetto_Portata = p.Progetto_Giornaliero = p.Volume_acqua_calda = p.Volume_acqua_calda_sup_lorda = 0;
    p.Volume_acqua_calda_presenze = p.Percentuale_acs_rinnovabile = p.litriOra_consumo_massimo_orario = 0;
    p.Volume_acqua_calda_tipo_edificio = p.Volume_acqua_calda_bagni = p.Volume_acqua_calda_tipo_edificio_diverso = 0;
    p.acqua_calda_tipo_sistema = p.acqua_calda_tipo_apparecchio = p.acqua_calda_accumulo = 0;
    p.acqua_calda_accumulo_S = p.acqua_calda_accumulo_d = p.acqua_calda_accumulo_lambda = 0;
    p.acqua_calda_accumulo_theta_s = 0;
    p.acqua_calda_accumulo_theta_a = 20;
    p.Volume_acqua_calda_giorni_anno = 200;
    p.litriOra_numero_allogi = 1;
    p.litriOra_numero_vani = 3;
    p.litriOra_numero_persone = 4;
    p.litriOra_tipologia_prevalente = 1;
    p.litriOra_tenore_vita = 2;
    p.litriOra_quantita = 250;
    p.litriOra_Tf = 15;
    p.litriOra_Tm = 40;
    p.litriOra_Tc = 60;
    p.litriOra_dp = 2;
    p.litriOra_Pr = 1;

    // The picture is held by the project itself, outside DatiGenerali, so it needs its own
    // clearing.
    p.immagineGeneratore.clear();
    SegnaProgettoModificato(doc);
    return true;
}

} // namespace caldavia
