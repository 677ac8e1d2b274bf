#include "editor/DatiClimaticiProgetto.h"

#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/Immagini.h"
#include "archives/Schema.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "platform/MessageBox.h"

#include <QSqlError>
#include <QSqlQuery>

namespace caldavia {

namespace {

const QString Tabella = QStringLiteral("DatiClimatici");

// Column prefix of irradiation series 1..7.
const char* const PrefissiIrraggiamento[8] = {nullptr,  "Irr_dir_", "Irr_dif_",   "Irr_S_",
                                              "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_", "Irr_N_"};

DatiClimatici& ClimaProgetto() { return ProgettoCorrente().DatiGenerali.DatiClimatici; }

bool HaComune() { return !ClimaProgetto().comune.trimmed().isEmpty(); }

// The picture of the first row of a look-up table whose column equals the
// value. ok false when the query fails; empty when no row or no picture.
QByteArray ImmagineDaTabella(QSqlDatabase& db, const QString& tabella, const QString& colonna, const QString& valore,
                             bool* ok, QString* errore = nullptr)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    *ok = q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(Nome(db, QStringLiteral("immagine")), Nome(db, tabella), Nome(db, colonna)));
    q.addBindValue(valore);
    *ok = *ok && q.exec();
    if (!*ok) {
        if (errore)
            *errore = q.lastError().text();
        return {};
    }
    if (!q.next() || q.isNull(0))
        return {};
    const QByteArray byte = q.value(0).toByteArray();
    return CaricaImmagineDaCampo(byte).isNull() ? QByteArray() : byte;
}

bool Sostituire(const QString& domanda) { return ConfermaSostituzione(HaComune(), domanda, IconaMessaggio::Domanda); }

QVariant ZonaVentoArchivio(const QString& zona)
{
    const QString z = zona.trimmed();
    if (z.isEmpty() || !z.front().isDigit())
        return NullNumero();
    return double(z.front().digitValue());
}

} // namespace

DatiClimatici DatiClimaticiDaRiga(const RigaDatiClimatici& r)
{
    DatiClimatici d = DatiClimaticiVuoti();
    d.comune = r.Comune;
    d.provincia = TestoFisso(r.Provincia, 2);
    d.regione = r.regione;
    d.altezza_slm = r.Altitudine;
    d.gradi_giorno = r.GradiGiorno;
    d.periodo_riscaldamento = r.PeriodoRiscaldamento;
    d.latitudine = r.Latitudine;
    d.longitudine = r.Longitudine;
    d.zona_climatica = TestoFisso(r.ZonaClimatica, 1);
    d.velocita_del_vento = r.VelocitaVento;
    d.zona_ventosa = TestoFisso(r.ZonaVento ? QString::number(double(*r.ZonaVento)).left(1) : QString(), 1);
    d.temprif = r.TemperaturaEsterna;
    d.CAP = r.CAP;
    d.CodiceCatasto = r.CodiceCatasto;
    d.Istat = r.Istat;
    if (!CaricaImmagineDaCampo(r.immagine).isNull())
        d.immagine = r.immagine;
    for (int m = 1; m <= 12; ++m) {
        d.temperature_esterne[m] = r.Te[m];
        for (int s = 1; s <= 7; ++s)
            d.irraggiamenti[m][s] = r.Irr[m][s];
    }
    return d;
}

bool ApplicaDatiClimatici(QSqlDatabase& db, const DatiClimatici& r)
{
    // A blank start: nothing of an earlier application survives.
    DatiClimatici d = DatiClimaticiVuoti();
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
    for (int m = 1; m <= 12; ++m) {
        d.temperature_esterne[m] = r.temperature_esterne[m];
        for (int s = 1; s <= 7; ++s)
            d.irraggiamenti[m][s] = r.irraggiamenti[m][s];
    }
    const QString provincia = d.provincia.trimmed();
    const bool archivio = db.isOpen();
    if (!r.immagine.isEmpty()) {
        d.immagine = r.immagine;
    } else if (archivio) {
        bool ok = false;
        QString errore;
        d.immagine = ImmagineDaTabella(db, QStringLiteral("TabellaProvince"), QStringLiteral("Sigla"), provincia, &ok,
                                       &errore);
        if (!ok) {
            MessaggioErroreArchivio(QStringLiteral("Lettura dell'immagine della provincia non riuscita."), errore);
            return false;
        }
    }
    if (archivio) {
        bool ok = false;
        d.immagineRegione = ImmagineDaTabella(db, QStringLiteral("TabellaRegioni"), QStringLiteral("Regione"),
                                              d.regione.trimmed(), &ok);
        d.immagineProvincia =
            ImmagineDaTabella(db, QStringLiteral("TabellaProvince"), QStringLiteral("Sigla"), provincia, &ok);
    }
    ClimaProgetto() = d;
    SegnaProgettoModificato();
    return true;
}

bool TrovaDatiClimatici()
{
    QSqlDatabase db = ConnessioneArchivio();
    RicercaArchivio ricerca;
    ricerca.dialogo.caption = QStringLiteral("Ricerca dati climatici");
    ricerca.dialogo.etichetta = EtichettaRicerca(
        QStringLiteral("Per trovare i dati desiderati occorre scrivere una stringa di ricerca corrispondente al "
                       "comune nella casella sottostante e premere il tasto \"Ok\"."));
    ricerca.dialogo.immagine = 20;
    ricerca.archivio = QStringLiteral("Dati Climatici");
    ricerca.tabella = Tabella;
    ricerca.chiave = QStringLiteral("ID");
    ricerca.ordine = {QStringLiteral("Comune"), QStringLiteral("ID")};
    ricerca.nessunRisultato = QStringLiteral("Nessuna località trovata");
    ricerca.condizione = [](Motore m, const RicercaDigitata& t) {
        return CondizioneRicerca(m, QStringLiteral("Comune"), t.testo, t.esatta);
    };
    const int32_t chiave = CercaInArchivio(db, ricerca);
    if (chiave <= 0)
        return false;
    QString errore;
    const auto riga = LeggiDatiClimaticiChiave(db, chiave, &errore);
    if (!riga) {
        MessaggioErroreArchivio(QStringLiteral("Lettura dei dati climatici non riuscita."), errore);
        return false;
    }
    if (!Sostituire(QStringLiteral(
            "Si vogliono sostituire dati climatici del progetto con quelli selezionati dall'archivio?")))
        return false;
    if (!ApplicaDatiClimatici(db, DatiClimaticiDaRiga(*riga)))
        return false;
    RegistroComandi& c = Comandi();
    for (const char* n : {"menu_calcolo", "menu_dispersioni", "menu_qualificazione", "menu_certificato"})
        c.Voce(QString::fromLatin1(n)).ImpostaAbilitata(true);
    for (const char* n : {"mnuToolsExportCened", "mnuToolsExportSICEE", "mnuToolsExportSACE", "menuSiciliaExportExcel"})
        c.Voce(QString::fromLatin1(n)).ImpostaAbilitata(false);
    c.Voce(QStringLiteral("menuSicilia")).ImpostaVisibile(false);
    c.Voce(QStringLiteral("menuSicilia")).ImpostaAbilitata(false);
    return true;
}

bool PrelevaDatiClimaticiArchivio()
{
    const int32_t chiave = Stato().SelezioneDatiClimatici.ID;
    if (chiave == 0) {
        MessaggioAttenzione(QStringLiteral(
            "La finestra 'Archivio dati climatici' è chiusa o in essa non è stato selezionato alcun dato.\r\n\r\n"
            "Aprire l'archivio dati climatici dal menu archivi, selezionare il comune e ripetere l'operazione."));
        return false;
    }
    if (!Sostituire(QStringLiteral("Si vogliono sostituire dati climatici del progetto con quelli selezionati?")))
        return false;
    QSqlDatabase db = ConnessioneArchivio();
    QString errore;
    const auto riga = LeggiDatiClimaticiChiave(db, chiave, &errore);
    if (!riga) {
        MessaggioErroreArchivio(QStringLiteral("Lettura dei dati climatici non riuscita."), errore);
        return false;
    }
    return ApplicaDatiClimatici(db, DatiClimaticiDaRiga(*riga));
}

bool IncollaDatiClimatici()
{
    if (!Sostituire(
            QStringLiteral("Si vogliono sostituire dati climatici del progetto con quelli presenti negli appunti?")))
        return false;
    QSqlDatabase db = ConnessioneArchivio();
    return ApplicaDatiClimatici(db, Stato().AppuntiDatiClimatici);
}

bool CancellaDatiClimatici()
{
    if (MostraMessaggio(QStringLiteral("Si vogliono cancellare i dati climatici dal progetto?"),
                        IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                        RispostaMessaggio::No) != RispostaMessaggio::Si)
        return false;
    ClimaProgetto() = DatiClimaticiVuoti();
    SegnaProgettoModificato();
    return true;
}

bool InserisciDaticliArchivio()
{
    if (!ConfermaInserimento(
            QStringLiteral("Inserire in archivio un nuovo record contenente i dati climatici del progetto?")))
        return false;
    const DatiClimatici& d = ClimaProgetto();
    ValoriRiga v = {
        {QStringLiteral("Comune"), d.comune},
        {QStringLiteral("Provincia"), d.provincia},
        {QStringLiteral("regione"), d.regione},
        {QStringLiteral("Capoluogo"), d.Capoluogo != 0 ? 1 : 0},
        {QStringLiteral("CodiceCatasto"), d.CodiceCatasto},
        {QStringLiteral("ZonaClimatica"), d.zona_climatica},
        {QStringLiteral("ZonaVento"), ZonaVentoArchivio(d.zona_ventosa)},
        {QStringLiteral("PeriodoRiscaldamento"), double(d.periodo_riscaldamento)},
        {QStringLiteral("GradiGiorno"), double(d.gradi_giorno)},
        {QStringLiteral("TemperaturaEsterna"), double(d.temprif)},
        {QStringLiteral("UmRelEst"), double(d.UmRelEst)},
        {QStringLiteral("VelocitaVento"), double(d.velocita_del_vento)},
        {QStringLiteral("Latitudine"), double(d.latitudine)},
        {QStringLiteral("Longitudine"), double(d.longitudine)},
        {QStringLiteral("TemperaturaMassimaEstiva"), double(d.temperatura_max_estiva)},
        {QStringLiteral("AmpiezzaMassimaEstiva"), double(d.ampiezza_max_estiva)},
        {QStringLiteral("Altitudine"), double(d.altezza_slm)},
        {QStringLiteral("nascondi"), 0},
    };
    for (int m = 1; m <= 12; ++m) {
        const QString mese = SuffissiMesi()[m - 1];
        v.emplace_back(QStringLiteral("Te_") + mese, double(d.temperature_esterne[m]));
        for (int s = 1; s <= 7; ++s)
            v.emplace_back(QString::fromLatin1(PrefissiIrraggiamento[s]) + mese, double(d.irraggiamenti[m][s]));
    }
    QSqlDatabase db = ConnessioneArchivio();
    TransazioneArchivio t(db);
    QString errore = t.Errore();
    qint64 chiave = 0;
    bool ok = t.Iniziata() && InserisciRiga(db, Tabella, QStringLiteral("ID"), v, &chiave, &errore);
    const QImage immagine = CaricaImmagineDaCampo(d.immagine);
    if (ok && !immagine.isNull())
        ok = SalvaImmagineInCampo(db, &immagine, Tabella, chiave, QStringLiteral("immagine"), &errore) ==
             EsitoImmagine::Memorizzata;
    if (ok && !t.Conferma()) {
        ok = false;
        errore = t.Errore();
    }
    if (!ok) {
        MessaggioErroreArchivio(QStringLiteral("I dati climatici non sono stati inseriti in archivio."), errore);
        return false;
    }
    emit AvvisiDegliArchivi().righeAggiunte(Tabella);
    MostraMessaggioStato(QStringLiteral("Dati climatici inseriti in archivio"));
    return true;
}

} // namespace caldavia
