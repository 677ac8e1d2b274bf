#include "projectfile/AperturaProgetto.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ProgettoModello.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/Piano.h"
#include "plan/VistePiano.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/RegoleLettura.h"
#include "platform/MessageBox.h"
#include "platform/Xml.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>


namespace caldavia {

namespace {

void Chiama(const std::function<void()>& gancio)
{
    if (gancio)
        gancio();
}

EsitoApertura Rifiuta(BarraStato& barra, const QString& messaggio)
{
    NascondiAvanzamento(barra);
    RipristinaPuntatore(barra);
    MessaggioErrore(messaggio);
    return EsitoApertura::Rifiutato;
}

// The drawing's reading takes the bar on from where the project's reading
// left it to its end; the panel is drawn again only when the bar grows.
DxfReadStatus AvanzamentoDisegno(BarraStato& barra)
{
    // The reading tells every few bytes: the bar is looked at again after
    // each thousandth of the text.
    return [&barra, mostrati = -1, prossimo = int64_t(0)](int32_t& totale, int32_t& letti) mutable {
        if (letti < prossimo && letti < totale)
            return;
        prossimo = int64_t(letti) + std::max<int64_t>(1, totale / 1000);
        const float fatto = totale > 0 ? std::clamp(float(letti) / float(totale), 0.0f, 1.0f) : 0.0f;
        const float percento = AvanzamentoTestoDisegno + (100 - AvanzamentoTestoDisegno) * fatto;
        const int caratteri = CaratteriAvanzamento(percento, barra);
        if (caratteri == mostrati)
            return;
        mostrati = caratteri;
        MostraAvanzamento(barra, percento);
    };
}

QString MessaggioNonValido(const QString& percorso)
{
    return QStringLiteral("Attenzione! Il file ") + percorso + QStringLiteral(" non è valido");
}

// The text of the drawing that the plan could not read, as the project file
// holds it: where it lies in the file, or read again from the file (the
// reading of the document's text gives its pages back as it goes).
QByteArray TestoDelDisegnoNonLetto(const QString& percorso, const DisegnoIncorporato& disegno, bool quirela,
                                   BarraStato& barra)
{
    if (disegno.file) {
        if (!disegno.file->seek(disegno.inizio))
            return {};
        // A plain text: its bytes, each entity its character.
        const QByteArray byte = disegno.file->read(disegno.lunghezza);
        QByteArray testo;
        testo.reserve(byte.size());
        const char* fine = byte.constData() + byte.size();
        for (const char* p = byte.constData(); p < fine;) {
            char carattere = 0;
            const int n = *p == '&' ? EntitaXmlSemplice(p, fine, &carattere) : 0;
            testo.append(n > 0 ? carattere : *p);
            p += n > 0 ? n : 1;
        }
        return testo;
    }
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    DocumentoXmlProgetto xml;
    if (!PreparaDocumento(file.readAll(), quirela, xml, barra))
        return {};
    QString testo;
    DocumentoLetto(xml.documento, xml.parola).Testo("FileDXF", testo);
    return testo.toUtf8();
}

// What the reading left out, told once the project shows.
void SegnalaPerdite(DocumentoProgetto& documento, const QString& percorso, const RisultatoLettura& risultato)
{
    if (risultato.immaginiEliminate) {
        MessaggioAttenzione(QStringLiteral("Attenzione! Il file ") + percorso
                            + QStringLiteral(" è danneggiato: le immagini del progetto e del disegno non sono "
                                             "state caricate. Salvare il progetto per conservare gli altri dati."));
        SegnaProgettoModificato(documento);
    }
    if (!risultato.avvisi.isEmpty()) {
        constexpr int Massimo = 10;
        QStringList righe = risultato.avvisi.mid(0, Massimo);
        if (risultato.avvisi.size() > Massimo)
            righe << QStringLiteral("...");
        MessaggioAttenzione(QStringLiteral("Attenzione! Alcuni dati del file ") + percorso
                            + QStringLiteral(" non sono stati caricati:\n\n") + righe.join(QLatin1Char('\n')));
    }
}

} // namespace

QStringList FiltriApriProgetto()
{
    return {QStringLiteral("Progetto Caldavia 6 (*.fvn)"), QStringLiteral("Progetto Quirela Professional 6 (*.qrl)"),
            QStringLiteral("Tutti (*.*)")};
}

EsitoApertura CaricaProgetto(DocumentoProgetto& documento, const QString& percorso, const ContestoApertura& contesto,
                             RisultatoLettura* risultato)
{
    Progetto& p = documento.Aperto();
    const ServiziFinestre& g = contesto.finestre;
    BarraStato& barra = contesto.barra;
    RegistroComandi& comandi = contesto.comandi;
    Puntatore::Clessidra();
    MostraMessaggioStato(barra, contesto.stato, QStringLiteral("Caricamento in corso..."));
    Chiama(g.ElaboraEventi);

    QFile file(percorso);
    if (QFileInfo(percorso).isDir() || !file.open(QIODevice::ReadOnly)) {
        RipristinaPuntatore(barra);
        MessaggioErrore(QStringLiteral("Attenzione! Errore durante il caricamento di ") + percorso);
        return EsitoApertura::Fallito;
    }
    // A drawing's plain text stays in the file, read by the plan from there.
    DocumentoXmlProgetto xml;
    QByteArray contenuto = LeggiTestoProgetto(file, xml);
    const bool letto = file.error() == QFileDevice::NoError;
    file.close();
    if (!letto) {
        RipristinaPuntatore(barra);
        MessaggioErrore(QStringLiteral("Attenzione! Errore durante il caricamento di ") + percorso);
        return EsitoApertura::Fallito;
    }

    switch (ControllaPrimaRiga(contenuto)) {
    case PrimaRiga::Estranea:
        return Rifiuta(barra, QStringLiteral("Attenzione! Il file '") + percorso
                                  + QStringLiteral("' non è un file di tipo ") + contesto.stato.TitoloApplicazione
                                  + QStringLiteral("."));
    case PrimaRiga::Vuota:
        // Not the writer's opening comment either: the file is not taken.
        return Rifiuta(barra, MessaggioNonValido(percorso));
    case PrimaRiga::Commento:
        break;
    }

    const bool quirela = contesto.stato.AperturaProgettoQuirela;
    // The text is parsed where it lies; one that does not parse is read again
    // for the repair, which needs it as it was.
    std::optional<bool> preparato = PreparaDocumentoSulPosto(std::move(contenuto), quirela, xml, barra);
    if (!preparato) {
        QFile ancora(percorso);
        if (!ancora.open(QIODevice::ReadOnly))
            return Rifiuta(barra, MessaggioNonValido(percorso));
        preparato = PreparaDocumento(ancora.readAll(), quirela, xml, barra);
    }
    if (!*preparato)
        return Rifiuta(barra, MessaggioNonValido(percorso));

    // The file is a project: from here on it replaces the open one. A
    // project window made for it appears once it holds the project.
    NuovoProgettoSenzaAvviso(documento);
    Chiama(g.PreparaEditor);
    Chiama(g.ElaboraEventi);
    RisultatoLettura lettura = CaricaProgettoXML(p, xml, contesto.Lettura());
    // A file without a tree node keeps the one of the file opened before.
    if (lettura.nodo)
        documento.Selezioni.NodoProgettoCaricato = *lettura.nodo;

    // The drawing goes into the project's plan (a drawing that cannot be read
    // is reported and leaves the plan empty).
    if (lettura.disegno.presente) {
        std::vector<ImmaginePiano> immagini;
        for (const ImmagineRaster& i : lettura.disegno.immagini)
            immagini.push_back({i.handle, i.percorso});
        // The text is read from the file where it lies, or it is the
        // document's, dropped right after: the read gives its pages back as
        // it goes.
        const DisegnoIncorporato& disegno = lettura.disegno;
        PianoProgetto& piano = PianoDi(p, contesto.impostazioni, comandi);
        const DxfReadStatus avanzamento = AvanzamentoDisegno(barra);
        const bool caricato =
            disegno.file ? CaricaDisegnoIncorporato(piano, contesto.impostazioni, *disegno.file, disegno.inizio,
                                                    disegno.lunghezza, immagini, avanzamento)
                         : CaricaDisegnoIncorporato(piano, contesto.impostazioni, disegno.dxf, immagini, true,
                                                    avanzamento);
        // A drawing that could not be read stays in the file through the saves
        // until the plan is replaced, with its pictures.
        if (!caricato) {
            piano.DisegnoNonLetto = TestoDelDisegnoNonLetto(percorso, disegno, quirela, barra);
            piano.ImmaginiRipristinate = immagini;
        }
        MostraAvanzamento(barra, 100);
        NascondiAvanzamento(barra);
        ControllaLayers(piano.Drawkel1, comandi);
        emit documento.Avvisi().pianoCambiato();
        Chiama(g.MostraPianta);
        AbilitaVoce(comandi, "mnuExportDXF", true);
    }
    // The text and the file it points into go with the document.
    lettura.disegno.dxf = QByteArray();
    lettura.disegno.file = nullptr;
    xml.documento.reset();
    xml.testo = QByteArray();
    xml.file.reset();
    if (lettura.geometriaApplicata)
        Chiama(g.RidimensionaEditor);

    AbilitaVoce(comandi, "menu_salva", true);
    AbilitaVoce(comandi, "menu_salvan", true);
    AbilitaVoce(comandi, "mnuFileExportQuirela", true);
    AbilitaMenuProgetto(comandi);
    p.ProgettoMaiSalvato = quirela;

    p.NomeProgetto = QFileInfo(percorso).fileName();
    if (p.NomeProgetto.right(3).toLower() == QLatin1String("qrl"))
        p.NomeProgetto = p.NomeProgetto.left(p.NomeProgetto.size() - 3) + QStringLiteral("fvn");
    if (g.ImpostaTitoli)
        g.ImpostaTitoli(contesto.stato.TitoloApplicazione, p.NomeProgetto);

    // The windows refill from the opened project. What was typed or clicked
    // while it was read goes nowhere; then the project window shows it.
    emit documento.Avvisi().sostituito();
    p.ProgettoModificato = false;
    Chiama(g.ScartaInputInAttesa);
    Chiama(g.MostraEditor);
    SegnalaPerdite(documento, percorso, lettura);

    if (p.ProgrammaProgetto == QLatin1String("Quirela Professional"))
        MessaggioAttenzione(
            QStringLiteral("ATTENZIONE! Il file proviene dal programma 'Quirela Professional'.\n\n"
                           "Effetturare le opportune integrazioni dei dati prima di procedere nel calcolo"));

    RipristinaPuntatore(barra);
    p.PercorsoProgetto = percorso;
    if (g.AttivaNodo)
        g.AttivaNodo(documento.Selezioni.NodoProgettoCaricato);
    if (g.AggiungiFileRecente)
        g.AggiungiFileRecente(percorso);
    else
        AggiungiFileRecente(comandi, contesto.impostazioni, contesto.stato, percorso);
    if (risultato)
        *risultato = std::move(lettura);
    emit documento.Avvisi().aperto(percorso);
    return EsitoApertura::Aperto;
}

EsitoApertura ApriProgetto(DocumentoProgetto& documento, const ContestoApertura& contesto)
{
    CambiaCartellaLavoro(contesto.impostazioni);
    RichiestaDialogoFile richiesta;
    richiesta.titolo = QStringLiteral("Apri progetto");
    richiesta.filtri = FiltriApriProgetto();
    richiesta.filtro = 1;
    richiesta.nomeFile = QStringLiteral("*.fvn");
    richiesta.estensionePredefinita = QStringLiteral("fvn");
    richiesta.cartellaIniziale = contesto.impostazioni.OpenQRLDir;
    const std::optional<SceltaDialogoFile> scelta =
        MostraDialogoFile({contesto.stato, contesto.finestre, documento.Aperto()}, richiesta);
    if (!scelta || scelta->percorso.isEmpty())
        return EsitoApertura::Annullato;

    // The filter, not the file's extension, decides how the file is read.
    contesto.stato.AperturaProgettoQuirela = scelta->filtro == 2;
    const EsitoApertura esito = CaricaProgetto(documento, scelta->percorso, contesto);
    contesto.stato.AperturaProgettoQuirela = false;

    if (esito == EsitoApertura::Fallito)
        MessaggioErrore(QStringLiteral("Attenzione! Si è verificato un errore sul file durante il caricamento di ")
                        + scelta->percorso + QStringLiteral(". Correggere le anomalie e ripetere l'operazione."));
    else if (esito == EsitoApertura::Aperto)
        ScriviImpostazione(contesto.impostazioni, QStringLiteral("Settings"), QStringLiteral("OpenQRLDir"),
                           CartellaDelFile(scelta->percorso));
    return esito;
}

int16_t CodiceApertura(EsitoApertura esito)
{
    return esito == EsitoApertura::Fallito ? 1 : 0;
}

} // namespace caldavia
