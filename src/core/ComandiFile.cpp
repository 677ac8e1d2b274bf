#include "core/ComandiFile.h"

#include "core/Avvio.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoModello.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace caldavia {

namespace {

constexpr int NumeroFileRecenti = 6;

QString chiaveRecente(int k) { return QStringLiteral("Recent%1").arg(k); }

void scriviRecente(int k)
{
    ScriviImpostazione(QStringLiteral("Settings"), chiaveRecente(k), Impostazioni().FileRecenti[size_t(k)]);
}

void mostraVoceRecente(int k)
{
    VoceMenu& voce = Comandi().Voce(NomeVoceMRU(k));
    voce.ImpostaDisponibile(true);
    const QString& percorso = Impostazioni().FileRecenti[size_t(k)];
    if (!percorso.isEmpty())
        voce.ImpostaCaption(CaptionFileRecente(k, percorso));
    voce.ImpostaVisibile(!percorso.isEmpty() && !Stato().AnteprimaVisibile);
}

void mostraSeparatoreRecenti()
{
    bool qualcuno = false;
    for (int k = 1; k <= NumeroFileRecenti; ++k)
        qualcuno = qualcuno || !Impostazioni().FileRecenti[size_t(k)].isEmpty();
    Comandi().Voce(QStringLiteral("mnuFileBar5")).ImpostaVisibile(qualcuno && !Stato().AnteprimaVisibile);
}

} // namespace

QString CaptionFileRecente(int k, const QString& percorso)
{
    return QLatin1Char('&') + QString::number(k) + QLatin1Char(' ') + percorso + QStringLiteral("|#")
        + QLatin1String(IconaFileRecente);
}

QString PercorsoDaCaptionFileRecente(const QString& caption)
{
    QString percorso = caption.mid(3);
    const QString suffisso = QStringLiteral("|#") + QLatin1String(IconaFileRecente);
    if (percorso.endsWith(suffisso))
        percorso.chop(suffisso.size());
    return percorso;
}

void AggiornaMenuFileRecenti()
{
    for (int k = 1; k <= NumeroFileRecenti; ++k)
        mostraVoceRecente(k);
    mostraSeparatoreRecenti();
}

void AggiungiFileRecente(const QString& percorso)
{
    if (percorso.isEmpty())
        return;
    for (int k = 1; k <= NumeroFileRecenti; ++k)
        if (Impostazioni().FileRecenti[size_t(k)] == percorso)
            return;
    for (int k = 1; k <= NumeroFileRecenti; ++k) {
        if (Impostazioni().FileRecenti[size_t(k)].isEmpty()) {
            Impostazioni().FileRecenti[size_t(k)] = percorso;
            scriviRecente(k);
            mostraVoceRecente(k);
            mostraSeparatoreRecenti();
            return;
        }
    }
    for (int k = NumeroFileRecenti; k >= 2; --k) {
        Impostazioni().FileRecenti[size_t(k)] = Impostazioni().FileRecenti[size_t(k - 1)];
        scriviRecente(k);
        mostraVoceRecente(k);
    }
    Impostazioni().FileRecenti[1] = percorso;
    scriviRecente(1);
    mostraVoceRecente(1);
}

void RimuoviFileRecente(int k)
{
    if (k < 1 || k > NumeroFileRecenti)
        return;
    for (int j = k; j < NumeroFileRecenti; ++j)
        Impostazioni().FileRecenti[size_t(j)] = Impostazioni().FileRecenti[size_t(j + 1)];
    Impostazioni().FileRecenti[NumeroFileRecenti].clear();
    for (int j = 1; j <= NumeroFileRecenti; ++j) {
        scriviRecente(j);
        mostraVoceRecente(j);
    }
    mostraSeparatoreRecenti();
}

void ChiudiFinestreProgetto(DocumentoProgetto& documento)
{
    // The charts, the results and the certificate preview close.
    emit documento.Avvisi().finestreRisultatiChiuse();
    Progetto& p = documento.Aperto();

    for (const char* nome : {"menu_salva", "menu_salvan", "mnuFileExportQuirela", "mnuPlanimetria"})
        Comandi().Voce(QString::fromLatin1(nome)).ImpostaAbilitata(false);

    p.DatiGenerali.volume = 0;
    p.DatiGenerali.superficie = 0;
    p.DatiGenerali.area_pavi = 0;

    DisabilitaComandiProgetto();
    DisattivaToolbarDisegno();
    p.ProgettoMaiSalvato = false;
    p.ProgettoModificato = false;
    for (const char* chiave : {"Cut", "Copy", "Paste"})
        Comandi().Pulsante(QString::fromLatin1(chiave)).ImpostaAbilitato(false);

    const ServiziFinestre& f = Finestre();
    if (f.EditorMostraPianta && f.EditorMostraPianta())
        AttivaToolbarDisegno();
}

void CambiaCartellaCorrente(const QString& cartella)
{
    if (cartella.isEmpty())
        return;
    if (!QDir::setCurrent(cartella))
        QDir::setCurrent(CartellaProgramma());
}

void CambiaCartellaLavoro() { CambiaCartellaCorrente(Impostazioni().OpenQRLDir); }

QString CartellaDelFile(const QString& percorso)
{
    return percorso.isEmpty() ? QString() : QFileInfo(percorso).absolutePath();
}

QString CartellaInizialeDialogo(const QString& richiesta)
{
    const auto stessa = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    // The program's folder is where the program lies, the default of the
    // remembered folders before one is chosen: it remembers nothing.
    if (!richiesta.isEmpty() && QFileInfo(richiesta).isDir() && !stessa(richiesta, CartellaProgramma()))
        return QFileInfo(richiesta).absoluteFilePath();
    const Progetto& p = ProgettoCorrente();
    if (!p.ProgettoMaiSalvato && !p.PercorsoProgetto.isEmpty()) {
        const QFileInfo progetto(p.PercorsoProgetto);
        if (progetto.isAbsolute() && progetto.absoluteDir().exists())
            return progetto.absolutePath();
    }
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documenti.isEmpty() && QFileInfo(documenti).isDir())
        return documenti;
    return QDir::homePath();
}

std::optional<SceltaDialogoFile> MostraDialogoFile(const RichiestaDialogoFile& richiesta)
{
    RichiestaDialogoFile r = richiesta;
    r.cartellaIniziale = CartellaInizialeDialogo(r.cartellaIniziale);
    if (r.filtro < 1)
        r.filtro = Stato().FiltroDialogoFile;
    Stato().FiltroDialogoFile = r.filtro;
    if (!Finestre().DialogoFile)
        return std::nullopt;
    std::optional<SceltaDialogoFile> scelta = Finestre().DialogoFile(r);
    if (!scelta || scelta->percorso.isEmpty())
        return std::nullopt;
    Stato().FiltroDialogoFile = scelta->filtro;
    return scelta;
}

} // namespace caldavia
