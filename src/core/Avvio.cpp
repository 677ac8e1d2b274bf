#include "core/Avvio.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace caldavia {

ServiziAvvio& Servizi()
{
    static ServiziAvvio servizi;
    return servizi;
}

namespace {
void esegui(const std::function<void()>& servizio)
{
    if (servizio)
        servizio();
}
} // namespace

QString DomandaSalvaProgetto(const Progetto& p)
{
    return QStringLiteral("Il progetto \"") + p.NomeProgetto +
           QStringLiteral("\" è cambiato.\n\nSalvare i cambiamenti?");
}

void SequenzaAvvio(FinestraPrincipaleAvvio& finestra, DocumentoProgetto& documento, const QString& rigaComando)
{
    ServiziAvvio& s = Servizi();

    // Edition: menus, captions, toolbar buttons.
    Stato().EnergieRinnovabiliAttive = true;
    Stato().ApriSenzaDisegno = false;
    Stato().EsportazioneQuirela = Stato().AperturaProgettoQuirela = Stato().AggiornamentoInCorso = false;
    ImpostaEdizione();
    finestra.ImpostaIconaProgramma();
    Stato().TitoloApplicazione = QStringLiteral("Caldavia 6");
    ImpostaTitoloMessaggi(Stato().TitoloApplicazione);
    Comandi().Voce(QStringLiteral("mnuHelpAbout"))
        .ImpostaCaption(QStringLiteral("&Informazioni su ") + Stato().TitoloApplicazione + QStringLiteral("..."));

    Stato().AnteprimaReport = Stato().AnteprimaReportCert = Stato().RigenerazioneEsplicita = false;
    Stato().ArchivioMaterialiAperto = Stato().ArchivioStruttureAperto = Stato().ArchivioPontiAperto = false;
    Stato().ArchivioDatiClimaticiAperto = Stato().ArchivioGeneratoriAperto = false;
    Stato().UltimoFileDXF.clear();
    Stato().DataStampa = QDate::currentDate();
    Stato().TestoInizialeCampo.clear();
    Stato().TestoAnnullato.clear();

    sbStatusBar().ImpostaBarraStato();
    Stato().PiGreco = float(4.0 * std::atan(1.0));
    finestra.ImpostaTitolo(Stato().TitoloApplicazione);

    // Class tables, settings, legal limits.
    const auto classi = [&s, &documento] {
        if (s.ImpostaClassiEnergetiche)
            s.ImpostaClassiEnergetiche(Impostazioni(), documento.Aperto());
    };
    classi();
    LeggiImpostazioni();
    finestra.ApplicaPosizione();
    if (Impostazioni().TabellaPrestazioneEnergetica1[0] == 0 && Impostazioni().TabellaPrestazioneEnergetica1[1] == 0 &&
        Impostazioni().TabellaPrestazioneEnergetica1[2] == 0 && Impostazioni().TabellaPrestazioneEnergetica1[3] == 0)
        classi();
    for (const auto* limiti : {&s.ImpostaLimitiTrasmittanza, &s.ImpostaLimitiEPi})
        if (*limiti)
            (*limiti)(Impostazioni());

    // View.
    Comandi().Voce(QStringLiteral("mnuViewToolbar")).ImpostaSpuntata(Impostazioni().ViewToolBar != 0);
    finestra.MostraToolbar(Impostazioni().ViewToolBar != 0);
    Comandi().Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(Impostazioni().ViewStatusBar != 0);
    finestra.MostraBarraStato(Impostazioni().ViewStatusBar != 0);

    inizializza_toolbar();
    DisabilitaComandiProgetto();

    InizializzaVariabili(documento.Aperto());
    for (const char* nome : {"menu_salva", "menu_salvan", "mnuFileExportQuirela"})
        Comandi().Voce(QString::fromLatin1(nome)).ImpostaAbilitata(false);

    esegui(s.ApriArchivio);
    esegui(s.ImpostaModelloReport);
    ImpostaSeparatoriDecimali();
    InizializzaDatiApplicazione();

    if (Stato().SistemaOperativoSupportato) {
        finestra.InstallaMenuIcone();
        ImpostaIconeMenu();
    }

    ApriProgettoRigaComando(rigaComando);
}

QString PercorsoDaRigaComando(const QString& rigaComando)
{
    QString percorso = rigaComando.trimmed();
    if (percorso.size() >= 2 && percorso.startsWith(QLatin1Char('"')) && percorso.endsWith(QLatin1Char('"')))
        percorso = percorso.mid(1, percorso.size() - 2);
    return percorso;
}

void ApriProgettoRigaComando(const QString& rigaComando)
{
    if (rigaComando.trimmed().isEmpty())
        return;
    // A path relative to the folder the program was started in is made whole:
    // the project's path and the recent files must name the same file from
    // any folder.
    QString percorso = PercorsoDaRigaComando(rigaComando);
    if (!percorso.isEmpty())
        percorso = QFileInfo(percorso).absoluteFilePath();
    QFile file(percorso);
    if (percorso.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        MessaggioInformazione(QStringLiteral("File non trovato."));
        return;
    }
    file.close();
    if (!Servizi().CaricaProgetto)
        return;
    Stato().AperturaProgettoQuirela = percorso.right(3).toLower() == QLatin1String("qrl");
    Servizi().CaricaProgetto(percorso);
    Stato().AperturaProgettoQuirela = false;
}

EsitoChiusura RichiestaChiusura(FinestraPrincipaleAvvio& finestra, Progetto& p, bool daCasellaChiusura,
                                const std::function<void()>& salva, const std::function<void()>& salvaConNome)
{
    if (Stato().AnteprimaVisibile && daCasellaChiusura) {
        finestra.LasciaAnteprima();
        return EsitoChiusura::AnteprimaLasciata;
    }
    if (finestra.FileStatusProgettoAttivo() == 2)
        p.ProgettoModificato = true;
    if (!p.ProgettoModificato)
        return EsitoChiusura::Prosegui;

    switch (DomandaSalvataggio(DomandaSalvaProgetto(p))) {
    case RispostaMessaggio::Si:
        if (p.ProgettoMaiSalvato) {
            Stato().SalvataggioConNomeEseguito = false;
            if (salvaConNome)
                salvaConNome();
            if (!Stato().SalvataggioConNomeEseguito)
                return EsitoChiusura::Annullata;
        } else if (salva) {
            salva();
        }
        // A save that did not write the file keeps the program running, so
        // that nothing is lost; a completed one goes on to the normal unload.
        return p.ProgettoModificato ? EsitoChiusura::Annullata : EsitoChiusura::Prosegui;
    case RispostaMessaggio::No:
        p.ProgettoModificato = false;
        finestra.AzzeraFileStatusProgettoAttivo();
        return EsitoChiusura::Prosegui;
    default:
        return EsitoChiusura::Annullata;
    }
}

void ScaricaApplicazione(FinestraPrincipaleAvvio& finestra)
{
    if (!Stato().CartellaTemporanea.isEmpty())
        QFile::remove(FileTemporaneo(QStringLiteral("~temppicquirela.dat")));
    RimuoviCartellaTemporanea();
    if (Stato().SistemaOperativoSupportato)
        finestra.RimuoviMenuIcone();
    SalvaImpostazioni();
    esegui(Servizi().ChiudiArchivio);
}

} // namespace caldavia
