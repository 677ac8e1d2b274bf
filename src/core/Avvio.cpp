/*
 * Runs the main window's start-up steps in a fixed order, answers a request to close the program
 * and carries out the unload steps. SequenzaAvvio fills the state, settings and commands handed in
 * with ContestoAvvio and comes last to the project of the command line, so that its loading finds
 * them prepared. RichiestaChiusura settles unsaved changes before ScaricaApplicazione removes
 * temporary data, writes the settings and closes the archive.
 */
#include "core/Avvio.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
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
    // Calling an empty std::function throws, so this test is what lets an absent service pass.
    if (servizio)
        servizio();
}
} // namespace

QString DomandaSalvaProgetto(const Progetto& p)
{
    return QStringLiteral("Il progetto \"") + p.NomeProgetto +
           QStringLiteral("\" è cambiato.\n\nSalvare i cambiamenti?");
}

void SequenzaAvvio(FinestraPrincipaleAvvio& finestra, DocumentoProgetto& documento, const ContestoAvvio& contesto,
                   const QString& rigaComando)
{
    const ServiziAvvio& s = contesto.servizi;
    ImpostazioniUtente& impostazioni = contesto.impostazioni;
    StatoApplicazione& stato = contesto.stato;
    RegistroComandi& comandi = contesto.comandi;

    // Edition: menus, captions, toolbar buttons.
    stato.EnergieRinnovabiliAttive = true;
    stato.ApriSenzaDisegno = false;
    stato.EsportazioneQuirela = stato.AperturaProgettoQuirela = stato.AggiornamentoInCorso = false;
    ImpostaEdizione(comandi, stato);
    finestra.ImpostaIconaProgramma();
    stato.TitoloApplicazione = QStringLiteral("Caldavia 6");
    ImpostaTitoloMessaggi(stato.TitoloApplicazione);
    // ImpostaEdizione has already written this caption with the title the state held before, so it
    // is composed again now that the title is set.
    comandi.Voce(QStringLiteral("mnuHelpAbout"))
        .ImpostaCaption(QStringLiteral("&Informazioni su ") + stato.TitoloApplicazione + QStringLiteral("..."));

    stato.AnteprimaReport = stato.AnteprimaReportCert = stato.RigenerazioneEsplicita = false;
    // Each aperto is a pointer to a flag of the state, so a type added to TipiArchivio is reset
    // here without a new line.
    for (const TipoArchivio& t : TipiArchivio())
        stato.*t.aperto = false;
    stato.UltimoFileDXF.clear();
    stato.DataStampa = QDate::currentDate();
    stato.TestoInizialeCampo.clear();
    stato.TestoAnnullato.clear();

    contesto.barra.ImpostaBarraStato();
    stato.PiGreco = float(4.0 * std::atan(1.0));
    finestra.ImpostaTitolo(stato.TitoloApplicazione);

    // Class tables, settings, legal limits.
    const auto classi = [&s, &impostazioni, &documento] {
        if (s.ImpostaClassiEnergetiche)
            s.ImpostaClassiEnergetiche(impostazioni, documento.Aperto());
    };
    classi();
    LeggiImpostazioni(impostazioni, s);
    finestra.ApplicaPosizione();
    // Reading the settings may put zeros over the defaults set above. They are set again when all
    // four values are 0; 0, 0, 0, 5 stays as read.
    if (impostazioni.TabellaPrestazioneEnergetica1[0] == 0 && impostazioni.TabellaPrestazioneEnergetica1[1] == 0 &&
        impostazioni.TabellaPrestazioneEnergetica1[2] == 0 && impostazioni.TabellaPrestazioneEnergetica1[3] == 0)
        classi();
    // These follow the reading of the settings because they fill the limits left at 0.
    for (const auto* limiti : {&s.ImpostaLimitiTrasmittanza, &s.ImpostaLimitiEPi})
        if (*limiti)
            (*limiti)(impostazioni);

    // View.
    comandi.Voce(QStringLiteral("mnuViewToolbar")).ImpostaSpuntata(impostazioni.ViewToolBar != 0);
    finestra.MostraToolbar(impostazioni.ViewToolBar != 0);
    comandi.Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(impostazioni.ViewStatusBar != 0);
    finestra.MostraBarraStato(impostazioni.ViewStatusBar != 0);

    inizializza_toolbar(comandi, contesto.barra);
    DisabilitaComandiProgetto(comandi);

    InizializzaVariabili(stato, documento.Aperto());
    // menu_salva is already off; the other two are not in DisabilitaComandiProgetto's list.
    for (const char* nome : {"menu_salva", "menu_salvan", "mnuFileExportQuirela"})
        comandi.Voce(QString::fromLatin1(nome)).ImpostaAbilitata(false);

    esegui(s.ApriArchivio);
    esegui(s.ImpostaModelloReport);
    ImpostaSeparatoriDecimali();
    InizializzaDatiApplicazione(stato);

    // ImpostaIconeMenu appends to the captions as they stand, so it comes after the last caption
    // set above.
    if (stato.SistemaOperativoSupportato) {
        finestra.InstallaMenuIcone();
        ImpostaIconeMenu(comandi);
    }

    ApriProgettoRigaComando(stato, s, rigaComando);
}

QString PercorsoDaRigaComando(const QString& rigaComando)
{
    QString percorso = rigaComando.trimmed();
    // The length test keeps a lone quote, which both starts and ends the text, from counting as a
    // pair.
    if (percorso.size() >= 2 && percorso.startsWith(QLatin1Char('"')) && percorso.endsWith(QLatin1Char('"')))
        percorso = percorso.mid(1, percorso.size() - 2);
    return percorso;
}

void ApriProgettoRigaComando(StatoApplicazione& stato, const ServiziAvvio& servizi, const QString& rigaComando)
{
    if (rigaComando.trimmed().isEmpty())
        return;
    // A path relative to the folder the program was started in is made whole:
    // the project's path and the recent files must name the same file from
    // any folder.
    QString percorso = PercorsoDaRigaComando(rigaComando);
    // Qt does not define absoluteFilePath for an empty path; an argument of two bare quotes stays
    // empty and is reported below.
    if (!percorso.isEmpty())
        percorso = QFileInfo(percorso).absoluteFilePath();
    // Opening the file only tests that it can be read; the service gets the path and not the open
    // file.
    QFile file(percorso);
    if (percorso.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        MessaggioInformazione(QStringLiteral("File non trovato."));
        return;
    }
    file.close();
    if (!servizi.CaricaProgetto)
        return;
    // The comparison in lower case lets CASA.QRL set the flag too.
    stato.AperturaProgettoQuirela = percorso.right(3).toLower() == QLatin1String("qrl");
    servizi.CaricaProgetto(percorso);
    stato.AperturaProgettoQuirela = false;
}

EsitoChiusura RichiestaChiusura(FinestraPrincipaleAvvio& finestra, StatoApplicazione& stato, Progetto& p,
                                bool daCasellaChiusura, const std::function<void()>& salva,
                                const std::function<void()>& salvaConNome)
{
    if (stato.AnteprimaVisibile && daCasellaChiusura) {
        finestra.LasciaAnteprima();
        return EsitoChiusura::AnteprimaLasciata;
    }
    // A changed plan counts as a changed project, so this must come before the flag is tested.
    if (finestra.FileStatusProgettoAttivo() == 2)
        p.ProgettoModificato = true;
    if (!p.ProgettoModificato)
        return EsitoChiusura::Prosegui;

    switch (DomandaSalvataggio(DomandaSalvaProgetto(p))) {
    case RispostaMessaggio::Si:
        if (p.ProgettoMaiSalvato) {
            // Cleared first, so that true after the call can only come from this Save As.
            stato.SalvataggioConNomeEseguito = false;
            if (salvaConNome)
                salvaConNome();
            if (!stato.SalvataggioConNomeEseguito)
                return EsitoChiusura::Annullata;
        } else if (salva) {
            salva();
        }
        // A save that did not write the file keeps the program running, so
        // that nothing is lost; a completed one goes on to the normal unload.
        return p.ProgettoModificato ? EsitoChiusura::Annullata : EsitoChiusura::Prosegui;
    case RispostaMessaggio::No:
        // Both marks go: a plan status still at 2 would raise the question again at the next
        // request.
        p.ProgettoModificato = false;
        finestra.AzzeraFileStatusProgettoAttivo();
        return EsitoChiusura::Prosegui;
    default:
        return EsitoChiusura::Annullata;
    }
}

void ScaricaApplicazione(FinestraPrincipaleAvvio& finestra, ImpostazioniUtente& impostazioni,
                         const StatoApplicazione& stato, const ServiziAvvio& servizi)
{
    if (!stato.CartellaTemporanea.isEmpty())
        QFile::remove(FileTemporaneo(QStringLiteral("~temppicquirela.dat")));
    RimuoviCartellaTemporanea();
    // The same condition under which SequenzaAvvio installs them.
    if (stato.SistemaOperativoSupportato)
        finestra.RimuoviMenuIcone();
    SalvaImpostazioni(impostazioni, servizi);
    esegui(servizi.ChiudiArchivio);
}

} // namespace caldavia
