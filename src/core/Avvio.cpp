#include "core/Avvio.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QDate>
#include <QFile>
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

QString DomandaSalvaProgetto()
{
    return QStringLiteral("Il progetto \"") + NomeProgetto + QStringLiteral("\" è cambiato.\n\nSalvare i cambiamenti?");
}

void SequenzaAvvio(FinestraPrincipaleAvvio& finestra, const QString& rigaComando)
{
    ServiziAvvio& s = Servizi();

    // Edition: menus, captions, toolbar buttons.
    EnergieRinnovabiliAttive = true;
    ApriSenzaDisegno = false;
    EsportazioneQuirela = AperturaProgettoQuirela = AggiornamentoInCorso = false;
    ImpostaEdizione();
    finestra.ImpostaIconaProgramma();
    TitoloApplicazione = QStringLiteral("Caldavia 6");
    ImpostaTitoloMessaggi(TitoloApplicazione);
    Comandi().Voce(QStringLiteral("mnuHelpAbout"))
        .ImpostaCaption(QStringLiteral("&Informazioni su ") + TitoloApplicazione + QStringLiteral("..."));

    AnteprimaReport = AnteprimaReportCert = RigenerazioneEsplicita = false;
    ArchivioMaterialiAperto = ArchivioStruttureAperto = ArchivioPontiAperto = false;
    ArchivioDatiClimaticiAperto = ArchivioGeneratoriAperto = false;
    UltimoFileDXF.clear();
    DataStampa = QDate::currentDate();
    TestoInizialeCampo.clear();
    TestoAnnullato.clear();

    sbStatusBar().ImpostaBarraStato();
    PiGreco = float(4.0 * std::atan(1.0));
    finestra.ImpostaTitolo(TitoloApplicazione);

    // Class tables, settings, legal limits.
    esegui(s.ImpostaClassiEnergetiche);
    LeggiImpostazioni();
    if (TabellaPrestazioneEnergetica1[0] == 0 && TabellaPrestazioneEnergetica1[1] == 0 &&
        TabellaPrestazioneEnergetica1[2] == 0 && TabellaPrestazioneEnergetica1[3] == 0)
        esegui(s.ImpostaClassiEnergetiche);
    esegui(s.ImpostaLimitiTrasmittanza);
    esegui(s.ImpostaLimitiEPi);

    // View.
    Comandi().Voce(QStringLiteral("mnuViewToolbar")).ImpostaSpuntata(ViewToolBar != 0);
    finestra.MostraToolbar(ViewToolBar != 0);
    Comandi().Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(ViewStatusBar != 0);
    finestra.MostraBarraStato(ViewStatusBar != 0);

    esegui(s.InizializzaFattoriOmbreggiamentoB);
    esegui(s.InizializzaFattoriOmbreggiamentoC);
    esegui(s.InizializzaFattoriOmbreggiamentoA);

    inizializza_toolbar();
    DisabilitaComandiProgetto();

    InizializzaVariabili();
    for (const char* nome : {"menu_salva", "menu_salvan", "mnuFileExportQuirela"})
        Comandi().Voce(QString::fromLatin1(nome)).ImpostaAbilitata(false);
    esegui(s.ImpostaTabellaPressioneSaturazione);

    esegui(s.ApriArchivio);
    esegui(s.ImpostaModelloReport);
    ImpostaSeparatoriDecimali();
    InizializzaDatiApplicazione();

    if (SistemaOperativoSupportato) {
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
    const QString percorso = PercorsoDaRigaComando(rigaComando);
    QFile file(percorso);
    if (percorso.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        MessaggioInformazione(QStringLiteral("File non trovato."));
        return;
    }
    file.close();
    if (!Servizi().CaricaProgetto)
        return;
    AperturaProgettoQuirela = percorso.right(3).toLower() == QLatin1String("qrl");
    Servizi().CaricaProgetto(percorso);
    AperturaProgettoQuirela = false;
}

EsitoChiusura RichiestaChiusura(FinestraPrincipaleAvvio& finestra, bool daCasellaChiusura,
                                const std::function<void()>& salva, const std::function<void()>& salvaConNome)
{
    if (AnteprimaVisibile && daCasellaChiusura) {
        finestra.LasciaAnteprima();
        return EsitoChiusura::AnteprimaLasciata;
    }
    if (finestra.FileStatusProgettoAttivo() == 2)
        ProgettoModificato = true;
    if (!ProgettoModificato)
        return EsitoChiusura::Prosegui;

    switch (DomandaSalvataggio(DomandaSalvaProgetto())) {
    case RispostaMessaggio::Si:
        if (ProgettoMaiSalvato) {
            SalvataggioConNomeEseguito = false;
            if (salvaConNome)
                salvaConNome();
            if (!SalvataggioConNomeEseguito)
                return EsitoChiusura::Annullata;
        } else if (salva) {
            salva();
        }
        // A save that did not write the file keeps the program running, so
        // that nothing is lost; a completed one goes on to the normal unload.
        return ProgettoModificato ? EsitoChiusura::Annullata : EsitoChiusura::Prosegui;
    case RispostaMessaggio::No:
        ProgettoModificato = false;
        finestra.AzzeraFileStatusProgettoAttivo();
        return EsitoChiusura::Prosegui;
    default:
        return EsitoChiusura::Annullata;
    }
}

void ScaricaApplicazione(FinestraPrincipaleAvvio& finestra)
{
    if (!CartellaTemporanea.isEmpty())
        QFile::remove(FileTemporaneo(QStringLiteral("~temppicquirela.dat")));
    RimuoviCartellaTemporanea();
    if (SistemaOperativoSupportato)
        finestra.RimuoviMenuIcone();
    SalvaImpostazioni();
    esegui(Servizi().ChiudiArchivio);
}

} // namespace caldavia
