/*
 * Moves structure types and thermal bridges between the slots of the open project and the archive,
 * and pastes structures from the clipboard. A fetch checks the slot, asks before replacing, reads
 * into a local record and only then writes the slot, so a refusal or a failed read leaves it as it
 * was. The searches find a key and hand it to the matching fetch. The insertions go the other way:
 * they copy the slot into a record, store it and announce the new row. A fetch that puts nothing
 * in the slot returns an empty EsitoCatalogo; otherwise it carries the description and
 * transmittance to show.
 */
#include "editor/StruttureArchivio.h"

#include "archives/RigheArchivio.h"
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoRecordArchivio.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

using T = StrutturaEdiliziaTipo;

// Used for both the transmittance of a structure and the linear one of a bridge, so the two are
// shown with the same three decimals.
QString Trasmittanza(float u) { return FormatNumero(double(u), QStringLiteral("##0.000")); }

// The type into its slot with its pictures.
EsitoCatalogo Metti(DocumentoProgetto& doc, int16_t slot, const StrutturaEdiliziaArchivio& a)
{
    // The slot is not checked here: both callers have already passed it through SlotValido.
    Progetto& p = doc.Aperto();
    const T t = TipoDaStrutturaArchivio(a);
    // The type, its picture and its scheme lie in three arrays under the same slot number. They
    // are replaced together, even by empty pictures, or the new type would appear with the old
    // one's images.
    p.StruttureEdilizieTipo[slot] = t;
    p.ImmaginiStruttureTipo[slot] = a.immagine;
    p.SchemiStruttureTipo[slot] = a.schema;
    SegnaProgettoModificato(doc);
    return {true, t.descrizione.trimmed(), Trasmittanza(t.trasmittanza)};
}

// The end of a store: committed, or the database's message.
bool Concludi(bool ok, const QString& errore, const QString& fallita)
{
    // Hands the outcome back unchanged so that the caller can test it directly; the message
    // appears only on failure.
    if (!ok)
        MessaggioErroreArchivio(fallita, errore);
    return ok;
}

} // namespace

EsitoCatalogo PrelevaStrutturaEdiliziaArchivio(DocumentoProgetto& doc, int16_t slot, int32_t id)
{
    Progetto& p = doc.Aperto();
    if (!SlotValido(slot, MaxStruttureTipo))
        return {};
    // Zero stands for no structure selected in the archive window. The searches do not get here
    // with it, as they stop at a key of zero or less.
    if (id == 0) {
        MessaggioAttenzione(QStringLiteral(
            "La finestra 'Archivio strutture edilizie' è chiusa o in essa non è stato selezionato alcuna struttura "
            "edilizia.\r\n\r\nAprire l'archivio strutture edilizie dal menu archivi, selezionare una struttura "
            "edilizia e ripetere l'operazione."));
        return {};
    }
    if (!ConfermaSostituzione(InUso(p.StruttureEdilizieTipo[slot].in_uso),
                    QStringLiteral("Sostituire la struttura edilizia di progetto con quella selezionata "
                                   "nell'archivio strutture edilizie?")))
        return {};
    // Everything is read before the slot is touched. What a NULL leaves as it
    // was is the blank type's: its texts and its windows.
    const T vuota = StrutturaEdiliziaTipoVuota();
    StrutturaEdiliziaArchivio a;
    a.descrizione = vuota.descrizione;
    a.tipologia = vuota.categoria;
    // Windows and panels are numbered from 1, so the copy runs from 1 to MaxSerramenti inclusive.
    for (int n = 1; n <= MaxSerramenti; ++n) {
        a.Serramenti[n] = vuota.Serramenti[n];
        a.Pannelli[n] = vuota.PannelliSerramento[n];
    }
    const EsitoLettura e = LeggiStrutturaEdilizia(id, a);
    if (e.esito == Lettura::Fallita) {
        // Reading covers more than one table. The name of the one that failed decides whether the
        // message speaks of the layers or of the structure itself.
        MessaggioErroreArchivio(e.tabella == MappaStrati().tabella
                                    ? QStringLiteral("Lettura degli strati della struttura edilizia non riuscita.")
                                    : QStringLiteral("Lettura della struttura edilizia non riuscita."),
                                e.errore);
        return {};
    }
    // The record is no longer in the archive: the slot stays as it was and no message is shown.
    if (e.esito == Lettura::Assente)
        return {};
    return Metti(doc, slot, a);
}

// Same checks and same final step as the fetch from the archive, but the record is already
// complete, so there is nothing to read and no blank type to start from.
EsitoCatalogo IncollaStrutturaEdilizia(DocumentoProgetto& doc, int16_t slot, const StrutturaEdiliziaArchivio& appunti)
{
    Progetto& p = doc.Aperto();
    if (!SlotValido(slot, MaxStruttureTipo))
        return {};
    if (!ConfermaSostituzione(InUso(p.StruttureEdilizieTipo[slot].in_uso),
                    QStringLiteral("Sostituire la struttura edilizia di progetto con quella presente negli appunti?")))
        return {};
    return Metti(doc, slot, appunti);
}

namespace {

// The search of an archive of types by their description, in the order of
// their typology: the key of the record chosen, 0 for none.
int32_t CercaPerDescrizione(const ContestoArchivioEditor& contesto, const QString& titolo, const QString& etichetta,
                            int immagine, const QString& archivio, const QString& nessunRisultato)
{
    // The two searches differ only in wording, picture number and archive name, which the callers
    // supply; the dialog and the query are left to CercaInArchivio.
    RicercaArchivio ricerca;
    ricerca.dialogo.caption = titolo;
    ricerca.dialogo.etichetta = EtichettaRicerca(etichetta);
    ricerca.dialogo.immagine = immagine;
    ricerca.archivio = archivio;
    ricerca.nessunRisultato = nessunRisultato;
    return CercaInArchivio(contesto, ricerca);
}

} // namespace

EsitoCatalogo RicercaStruttura(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto, int16_t slot)
{
    const int32_t chiave = CercaPerDescrizione(contesto, QStringLiteral("Ricerca struttura edilizia"),
                                               QStringLiteral("Descrizione dell struttura edilizia da ricercare"), 3,
                                               QStringLiteral("Strutture edilizie"),
                                               QStringLiteral("Nessuna struttura edilizia"));
    // No record was chosen, so the slot is not touched.
    if (chiave <= 0)
        return {};
    SegnaProgettoModificato(doc);
    // The fetch asks for confirmation itself, so the user is asked after choosing the record and
    // not before the search.
    return PrelevaStrutturaEdiliziaArchivio(doc, slot, chiave);
}

// The project is only read. The result is true only when the record has been stored; an invalid
// slot, a refusal or a database error gives false.
bool InserisciStrutturaEdiliziaArchivio(const Progetto& p, const ContestoArchivioEditor& contesto, int16_t slot)
{
    if (!SlotValido(slot, MaxStruttureTipo))
        return false;
    if (!ConfermaInserimento(QStringLiteral(
            "Inserire in archivio un nuovo record contenente la struttura edilizia di progetto selezionata?")))
        return false;
    StrutturaEdiliziaArchivio a;
    CopiaStrutturaTipo(p, slot, a);
    QString errore;
    // errore is received by reference and read inside Concludi, after the insertion has filled it,
    // so the order in which the arguments are evaluated does not matter.
    if (!Concludi(InserisciStrutturaEdilizia(a, &errore), errore,
                  QStringLiteral("La struttura edilizia non è stata inserita in archivio.")))
        return false;
    // Sent only after a successful store, with the name of the table that gained the row.
    emit contesto.avvisi.righeAggiunte(MappaStruttureEdilizie().tabella);
    MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("Struttura edilizia inserita in archivio"));
    return true;
}

// Follows the same steps as the fetch of a structure, but fills the type here field by field, and
// there is only a picture to go with it, no scheme.
EsitoCatalogo PrelevaPonteTermicoArchivio(DocumentoProgetto& doc, int16_t slot, int32_t id)
{
    Progetto& p = doc.Aperto();
    if (!SlotValido(slot, MaxPontiTipo))
        return {};
    if (id == 0) {
        MessaggioAttenzione(QStringLiteral(
            "La finestra 'Archivio ponti termici' è chiusa o in essa non è stato selezionato alcun ponte termico."
            "\r\n\r\nAprire l'archivio ponti termici dal menu archivi, selezionare un ponte termico e ripetere "
            "l'operazione."));
        return {};
    }
    if (!ConfermaSostituzione(InUso(p.PontiTermiciTipo[slot].in_uso),
                    QStringLiteral("Sostituire il ponte termico di progetto con quello selezionato nell'archivio "
                                   "ponti termici?")))
        return {};
    // A NULL text leaves the blank type's.
    PonteTermicoTipo t = PonteTermicoTipoVuoto();
    PonteTermicoArchivio a;
    a.descrizione = t.descrizione;
    a.tipologia = t.tipologia;
    const EsitoLettura e = LeggiPonteTermico(id, a);
    if (e.esito == Lettura::Fallita) {
        MessaggioErroreArchivio(QStringLiteral("Lettura del ponte termico non riuscita."), e.errore);
        return {};
    }
    if (e.esito == Lettura::Assente)
        return {};
    // Marks the slot as occupied, which is what the question about replacing looks at the next
    // time.
    t.in_uso = QStringLiteral("S");
    t.descrizione = a.descrizione;
    t.tipologia = a.tipologia;
    t.trasm_lin = a.trasm_lin;
    // The type and its picture share the slot number and are written together, after the read has
    // succeeded.
    p.PontiTermiciTipo[slot] = t;
    p.ImmaginiPontiTipo[slot] = a.immagine;
    SegnaProgettoModificato(doc);
    return {true, t.descrizione.trimmed(), Trasmittanza(t.trasm_lin)};
}

EsitoCatalogo RicercaPonte(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto, int16_t slot)
{
    const int32_t chiave = CercaPerDescrizione(contesto, QStringLiteral("Ricerca ponte termico"),
                                               QStringLiteral("Descrizione del ponte termico da ricercare"), 16,
                                               QStringLiteral("Ponti termici"), QStringLiteral("Nessun ponte termico"));
    if (chiave <= 0)
        return {};
    SegnaProgettoModificato(doc);
    // The key is above zero here, so the warning about an empty selection cannot appear.
    return PrelevaPonteTermicoArchivio(doc, slot, chiave);
}

bool InserisciPonteTermicoArchivio(const Progetto& p, const ContestoArchivioEditor& contesto, int16_t slot)
{
    if (!SlotValido(slot, MaxPontiTipo))
        return false;
    if (!ConfermaInserimento(QStringLiteral(
            "Inserire in archivio un nuovo record contenente il ponte termico di progetto selezionato?")))
        return false;
    // Works on a copy of the slot, so a failed insertion leaves nothing to undo in the project.
    PonteTermicoArchivio a;
    CopiaPonteTermicoTipo(p, slot, a);
    QString errore;
    if (!Concludi(InserisciPonteTermico(a, &errore), errore,
                  QStringLiteral("Il ponte termico non è stato inserito in archivio.")))
        return false;
    emit contesto.avvisi.righeAggiunte(MappaPontiTermici().tabella);
    MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("Ponte termico inserito in archivio"));
    return true;
}

} // namespace caldavia
