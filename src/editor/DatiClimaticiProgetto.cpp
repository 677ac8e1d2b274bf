/*
 * Moves site climate data between the project and the climate archive. A search, a selected record
 * and a clipboard record all ask for confirmation and then go through ApplicaDatiClimatici, which
 * builds a complete new record aside and assigns it to the project only when nothing has failed.
 * The opposite direction inserts the project's record as an archive row and notifies listeners.
 * Failures of the archive are shown to the user, and the command then returns false.
 */
#include "editor/DatiClimaticiProgetto.h"

#include "archives/Localita.h"
#include "archives/RigheArchivio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "platform/MessageBox.h"

#include <limits>
#include <utility>

namespace caldavia {

namespace {

DatiClimatici& ClimaProgetto(Progetto& p) { return p.DatiGenerali.DatiClimatici; }

// A municipality made only of spaces counts as missing.
bool HaComune(Progetto& p) { return !ClimaProgetto(p).comune.trimmed().isEmpty(); }

bool Sostituire(Progetto& p, const QString& domanda) { return ConfermaSostituzione(HaComune(p), domanda, IconaMessaggio::Domanda); }

// The archive's row of a key as a climate record; the database's message and
// nothing when it cannot be read.
std::optional<DatiClimatici> RecordDaArchivio(int32_t chiave)
{
    // The reader fills a blank record, which is handed back only on success, so a partly read row
    // never reaches the caller.
    DatiClimatici d = DatiClimaticiVuoti();
    QString errore;
    if (LeggiDatiClimaticiChiave(chiave, d, &errore))
        return d;
    MessaggioErroreArchivio(QStringLiteral("Lettura dei dati climatici non riuscita."), errore);
    return std::nullopt;
}

// The site's numbers that the archive's row of the record leaves unknown
// (NULL) are unknown in the project too (NaN): the site shows them empty and
// the calculation names them. A value the record holds other than 0 (typed
// in the archive's window) stays. A row that cannot be read changes nothing.
void NumeriIgnotiDellaRiga(DatiClimatici& d, int32_t id)
{
    // Without a positive key there is no archive row to compare with, and the record's zeros stay
    // as they are.
    if (id <= 0)
        return;
    DatiClimatici riga;
    QStringList nulle;
    // A null error pointer is passed and no message is shown: this look-up only refines values
    // that are already usable.
    if (!LeggiDatiClimaticiChiave(id, riga, nullptr, &nulle))
        return;
    // Each archive column is paired with the record's member it fills, so one loop treats the
    // three alike.
    const std::pair<QLatin1String, float DatiClimatici::*> numeri[] = {
        {QLatin1String("Altitudine"), &DatiClimatici::altezza_slm},
        {QLatin1String("GradiGiorno"), &DatiClimatici::gradi_giorno},
        {QLatin1String("TemperaturaEsterna"), &DatiClimatici::temprif},
    };
    // Two conditions must hold: the record has 0 and the row has NULL. An altitude of 0 with
    // Altitudine NULL becomes NaN, a 0 really stored in the row stays 0, and a typed 350 stays 350
    // even if the column is NULL.
    for (const auto& [colonna, campo] : numeri)
        if (d.*campo == 0 && nulle.contains(colonna, Qt::CaseInsensitive))
            d.*campo = std::numeric_limits<float>::quiet_NaN();
}

} // namespace

bool ApplicaDatiClimatici(DocumentoProgetto& doc, const DatiClimatici& r)
{
    Progetto& p = doc.Aperto();
    // A blank start: nothing of an earlier application survives.
    DatiClimatici d = DatiClimaticiVuoti();
    // The fields are copied one by one, so a field added to DatiClimatici reaches the project only
    // if it is also added here. The key r.ID is not copied; it serves below to find the archive
    // row.
    d.CAP = r.CAP;
    d.CodiceCatasto = r.CodiceCatasto;
    d.Istat = r.Istat;
    d.altezza_slm = r.altezza_slm;
    d.ampiezza_max_estiva = r.ampiezza_max_estiva;
    d.comune = r.comune;
    d.provincia = r.provincia;
    d.regione = r.regione;
    d.direzione_del_vento = r.direzione_del_vento;
    d.gradi_giorno = r.gradi_giorno;
    d.latitudine = r.latitudine;
    d.longitudine = r.longitudine;
    d.periodo_riscaldamento = r.periodo_riscaldamento;
    d.temperatura_max_estiva = r.temperatura_max_estiva;
    d.temprif = r.temprif;
    d.velocita_del_vento = r.velocita_del_vento;
    d.zona_climatica = r.zona_climatica;
    d.zona_ventosa = r.zona_ventosa;
    // Months run from 1 to 12 and irradiation series from 1 to 7; index 0 is not used in either.
    for (int m = 1; m <= 12; ++m) {
        d.temperature_esterne[m] = r.temperature_esterne[m];
        for (int s = 1; s <= 7; ++s)
            d.irraggiamenti[m][s] = r.irraggiamenti[m][s];
    }
    // This runs on the copy d, after the numbers are in it, and leaves the caller's record
    // untouched.
    NumeriIgnotiDellaRiga(d, r.ID);
    const QString provincia = d.provincia.trimmed();
    // A picture carried by the record wins. Otherwise the province's picture is fetched, and a
    // failure returns here, before the project has been written.
    if (!r.immagine.isEmpty()) {
        d.immagine = r.immagine;
    } else {
        QString errore;
        const auto immagine = ImmagineProvincia(provincia, &errore);
        if (!immagine) {
            MessaggioErroreArchivio(QStringLiteral("Lettura dell'immagine della provincia non riuscita."), errore);
            return false;
        }
        d.immagine = *immagine;
    }
    // Unlike the look-up above, these two are optional: a failure leaves an empty picture and the
    // command goes on.
    d.immagineRegione = ImmagineRegione(d.regione.trimmed()).value_or(QByteArray());
    d.immagineProvincia = ImmagineProvincia(provincia).value_or(QByteArray());
    // The first write to the project, made in one assignment after the last step that can fail.
    ClimaProgetto(p) = d;
    SegnaProgettoModificato(doc);
    return true;
}

bool TrovaDatiClimatici(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto)
{
    Progetto& p = doc.Aperto();
    RicercaArchivio ricerca;
    ricerca.dialogo.caption = QStringLiteral("Ricerca dati climatici");
    ricerca.dialogo.etichetta = EtichettaRicerca(
        QStringLiteral("Per trovare i dati desiderati occorre scrivere una stringa di ricerca corrispondente al "
                       "comune nella casella sottostante e premere il tasto \"Ok\"."));
    ricerca.dialogo.immagine = 20;
    ricerca.archivio = QStringLiteral("Dati Climatici");
    ricerca.nessunRisultato = QStringLiteral("Nessuna località trovata");
    const int32_t chiave = CercaInArchivio(contesto, ricerca);
    // A key of 0 or less means that no row was taken, and the command ends without a message of
    // its own.
    if (chiave <= 0)
        return false;
    // The row is read before the question is asked, so the user is not asked to confirm data that
    // cannot be loaded.
    const auto record = RecordDaArchivio(chiave);
    if (!record)
        return false;
    if (!Sostituire(p, QStringLiteral(
            "Si vogliono sostituire dati climatici del progetto con quelli selezionati dall'archivio?")))
        return false;
    if (!ApplicaDatiClimatici(doc, *record))
        return false;
    RegistroComandi& c = contesto.comandi;
    // The menus change only after the data is in the project. The other two ways of taking a
    // record, selection and clipboard, do not touch them.
    for (const char* n : {"menu_calcolo", "menu_dispersioni", "menu_qualificazione", "menu_certificato"})
        c.Voce(QString::fromLatin1(n)).ImpostaAbilitata(true);
    for (const char* n : {"mnuToolsExportCened", "mnuToolsExportSICEE", "mnuToolsExportSACE", "menuSiciliaExportExcel"})
        c.Voce(QString::fromLatin1(n)).ImpostaAbilitata(false);
    c.Voce(QStringLiteral("menuSicilia")).ImpostaVisibile(false);
    c.Voce(QStringLiteral("menuSicilia")).ImpostaAbilitata(false);
    return true;
}

bool PrelevaDatiClimaticiArchivio(DocumentoProgetto& doc, const DatiClimatici& selezione)
{
    Progetto& p = doc.Aperto();
    // Key 0 marks an empty selection and is told before any question. Otherwise the record is
    // applied as the archive window holds it, including values typed there and differing from the
    // stored row.
    if (selezione.ID == 0) {
        MessaggioAttenzione(QStringLiteral(
            "La finestra 'Archivio dati climatici' è chiusa o in essa non è stato selezionato alcun dato.\r\n\r\n"
            "Aprire l'archivio dati climatici dal menu archivi, selezionare il comune e ripetere l'operazione."));
        return false;
    }
    if (!Sostituire(p, QStringLiteral("Si vogliono sostituire dati climatici del progetto con quelli selezionati?")))
        return false;
    return ApplicaDatiClimatici(doc, selezione);
}

bool IncollaDatiClimatici(DocumentoProgetto& doc, const DatiClimatici& appunti)
{
    Progetto& p = doc.Aperto();
    if (!Sostituire(p, 
            QStringLiteral("Si vogliono sostituire dati climatici del progetto con quelli presenti negli appunti?")))
        return false;
    return ApplicaDatiClimatici(doc, appunti);
}

bool CancellaDatiClimatici(DocumentoProgetto& doc)
{
    Progetto& p = doc.Aperto();
    // Any answer other than Si leaves the project as it is.
    if (MostraMessaggio(QStringLiteral("Si vogliono cancellare i dati climatici dal progetto?"),
                        IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                        RispostaMessaggio::No) != RispostaMessaggio::Si)
        return false;
    // The whole record is replaced by a blank one, so pictures and month values go together with
    // the municipality.
    ClimaProgetto(p) = DatiClimaticiVuoti();
    SegnaProgettoModificato(doc);
    return true;
}

bool InserisciDaticliArchivio(Progetto& p, const ContestoArchivioEditor& contesto)
{
    if (!ConfermaInserimento(
            QStringLiteral("Inserire in archivio un nuovo record contenente i dati climatici del progetto?")))
        return false;
    QString errore;
    // On failure the function returns before the notice below, so listeners hear only of rows that
    // were really added.
    if (!InserisciDatiClimatici(ClimaProgetto(p), &errore)) {
        MessaggioErroreArchivio(QStringLiteral("I dati climatici non sono stati inseriti in archivio."), errore);
        return false;
    }
    // The notice carries the table's name, which lets a listener tell whether the new row concerns
    // it.
    emit contesto.avvisi.righeAggiunte(MappaDatiClimatici().tabella);
    MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("Dati climatici inseriti in archivio"));
    return true;
}

} // namespace caldavia
