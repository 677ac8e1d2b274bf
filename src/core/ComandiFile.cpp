/*
 * Keeps the recent-file menu in step with the saved settings, resets the commands when a project
 * closes, and decides which folder and filter a file dialog opens with. The recent-file functions
 * change FileRecenti first, then write the slot to the settings and refresh its entry, since both
 * later steps read the array. Closing a project reaches the menus indirectly:
 * ChiudiFinestreProgetto emits notices, and the handlers connected by CollegaComandiAlDocumento
 * act on them. That connection must therefore exist before the first close. MostraDialogoFile
 * resolves the folder and the filter before it hands the request to the windows' service.
 */
#include "core/ComandiFile.h"

#include "core/Avvio.h"
#include "core/BarraStato.h"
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

// Slots are numbered from 1 to match the digit in the menu; the array has seven elements and
// element 0 is not used.
constexpr int NumeroFileRecenti = 6;

QString chiaveRecente(int k) { return QStringLiteral("Recent%1").arg(k); }

void scriviRecente(ImpostazioniUtente& impostazioni, int k)
{
    ScriviImpostazione(impostazioni, QStringLiteral("Settings"), chiaveRecente(k), impostazioni.FileRecenti[size_t(k)]);
}

// An emptied slot keeps its old caption and is just hidden. The caption is replaced whole, icon
// suffix included, so repeated calls do not pile up suffixes.
void mostraVoceRecente(RegistroComandi& comandi, const ImpostazioniUtente& impostazioni,
                       const StatoApplicazione& stato, int k)
{
    VoceMenu& voce = comandi.Voce(NomeVoceMRU(k));
    const QString& percorso = impostazioni.FileRecenti[size_t(k)];
    if (!percorso.isEmpty())
        voce.ImpostaCaption(CaptionFileRecente(k, percorso));
    voce.ImpostaVisibile(!percorso.isEmpty() && !stato.AnteprimaVisibile);
}

// Looks at all six slots again on each call, so it must run after the array has its final content.
void mostraSeparatoreRecenti(RegistroComandi& comandi, const ImpostazioniUtente& impostazioni,
                             const StatoApplicazione& stato)
{
    bool qualcuno = false;
    for (int k = 1; k <= NumeroFileRecenti; ++k)
        qualcuno = qualcuno || !impostazioni.FileRecenti[size_t(k)].isEmpty();
    comandi.Voce(QStringLiteral("mnuFileBar5")).ImpostaVisibile(qualcuno && !stato.AnteprimaVisibile);
}

// The commands without a project, once the project's windows are closed.
void comandiSenzaProgetto(RegistroComandi& comandi, BarraStato& barra, const ServiziFinestre& finestre)
{
    for (const char* nome : {"menu_salva", "menu_salvan", "mnuFileExportQuirela", "mnuPlanimetria"})
        comandi.Voce(QString::fromLatin1(nome)).ImpostaAbilitata(false);
    DisabilitaComandiProgetto(comandi);
    DisattivaToolbarDisegno(comandi, barra);
    for (const char* chiave : {"Cut", "Copy", "Paste"})
        comandi.Pulsante(QString::fromLatin1(chiave)).ImpostaAbilitato(false);
    // Must stay last: switching the drawing commands on enables Planimetria and Copy again, which
    // the steps above have just disabled.
    if (finestre.EditorMostraPianta && finestre.EditorMostraPianta())
        AttivaToolbarDisegno(comandi);
}

// A new project: no snap mode.
void snapNessuno(RegistroComandi& comandi, StatoApplicazione& stato)
{
    stato.ModalitaSnap = 0;
    comandi.Voce(QStringLiteral("mnuDisegnoSnapNessuno")).ImpostaSpuntata(true);
    for (const char* voce : {"mnuDisegnoSnapCentro", "mnuDisegnoSnapMedio", "mnuDisegnoSnapInter",
                             "mnuDisegnoSnapPerp", "mnuDisegnoSnapFine"})
        comandi.Voce(QString::fromLatin1(voce)).ImpostaSpuntata(false);
}

} // namespace

QString CaptionFileRecente(int k, const QString& percorso)
{
    return QLatin1Char('&') + QString::number(k) + QLatin1Char(' ') + percorso + QStringLiteral("|#")
        + QLatin1String(IconaFileRecente);
}

// Skipping three characters relies on k having one digit: "&2 /a/b.fvn|#progettofalvena" gives
// "/a/b.fvn". The suffix is cut at the end only, so a "|" inside the path survives.
QString PercorsoDaCaptionFileRecente(const QString& caption)
{
    QString percorso = caption.mid(3);
    const QString suffisso = QStringLiteral("|#") + QLatin1String(IconaFileRecente);
    if (percorso.endsWith(suffisso))
        percorso.chop(suffisso.size());
    return percorso;
}

void AggiornaMenuFileRecenti(RegistroComandi& comandi, const ImpostazioniUtente& impostazioni,
                             const StatoApplicazione& stato)
{
    for (int k = 1; k <= NumeroFileRecenti; ++k)
        mostraVoceRecente(comandi, impostazioni, stato, k);
    mostraSeparatoreRecenti(comandi, impostazioni, stato);
}

void AggiungiFileRecente(RegistroComandi& comandi, ImpostazioniUtente& impostazioni,
                         const StatoApplicazione& stato, const QString& percorso)
{
    // On a full list an empty path would otherwise push out the oldest entry.
    if (percorso.isEmpty())
        return;
    std::array<QString, 7>& recenti = impostazioni.FileRecenti;
    // A path already listed keeps its slot; opening it again does not move it to the top.
    for (int k = 1; k <= NumeroFileRecenti; ++k)
        if (recenti[size_t(k)] == percorso)
            return;
    // While there is room a new path goes below the older ones: A, B and then C gives A, B, C,
    // with C in slot 3.
    for (int k = 1; k <= NumeroFileRecenti; ++k) {
        if (recenti[size_t(k)].isEmpty()) {
            recenti[size_t(k)] = percorso;
            scriviRecente(impostazioni, k);
            mostraVoceRecente(comandi, impostazioni, stato, k);
            mostraSeparatoreRecenti(comandi, impostazioni, stato);
            return;
        }
    }
    // Runs from the bottom up so that each path is copied before its slot is overwritten: A to F
    // plus G becomes G, A, B, C, D, E. The separator needs no refresh, because a full list already
    // had entries.
    for (int k = NumeroFileRecenti; k >= 2; --k) {
        recenti[size_t(k)] = recenti[size_t(k - 1)];
        scriviRecente(impostazioni, k);
        mostraVoceRecente(comandi, impostazioni, stato, k);
    }
    recenti[1] = percorso;
    scriviRecente(impostazioni, 1);
    mostraVoceRecente(comandi, impostazioni, stato, 1);
}

void RimuoviFileRecente(RegistroComandi& comandi, ImpostazioniUtente& impostazioni,
                        const StatoApplicazione& stato, int k)
{
    if (k < 1 || k > NumeroFileRecenti)
        return;
    std::array<QString, 7>& recenti = impostazioni.FileRecenti;
    // With k = 2, the list A, B, C becomes A, C. For k = 6 the loop does not run and the slot is
    // simply cleared below.
    for (int j = k; j < NumeroFileRecenti; ++j)
        recenti[size_t(j)] = recenti[size_t(j + 1)];
    recenti[NumeroFileRecenti].clear();
    for (int j = 1; j <= NumeroFileRecenti; ++j) {
        scriviRecente(impostazioni, j);
        mostraVoceRecente(comandi, impostazioni, stato, j);
    }
    mostraSeparatoreRecenti(comandi, impostazioni, stato);
}

// The order matters: the result windows are told to close before the totals are zeroed, and chiuso
// goes out last, so its listeners find the project already reset.
void ChiudiFinestreProgetto(DocumentoProgetto& documento)
{
    // The charts, the results and the certificate preview close.
    emit documento.Avvisi().finestreRisultatiChiuse();
    Progetto& p = documento.Aperto();
    p.DatiGenerali.volume = 0;
    p.DatiGenerali.superficie = 0;
    p.DatiGenerali.area_pavi = 0;
    p.ProgettoMaiSalvato = false;
    p.ProgettoModificato = false;
    // The commands follow.
    emit documento.Avvisi().chiuso();
}

// The lambdas copy c, but its members are references, so the registry, status bar, state and
// window services must outlive these connections. The notices object is also the context, which
// ends the connections with it.
void CollegaComandiAlDocumento(DocumentoProgetto& documento, const ComandiDelDocumento& c)
{
    AvvisiProgetto* avvisi = &documento.Avvisi();
    QObject::connect(avvisi, &AvvisiProgetto::modificato, avvisi,
                     [c, &documento] { AbilitaComandiModifica(c.comandi, documento.Aperto()); });
    QObject::connect(avvisi, &AvvisiProgetto::chiuso, avvisi,
                     [c] { comandiSenzaProgetto(c.comandi, c.barra, c.finestre); });
    QObject::connect(avvisi, &AvvisiProgetto::azzerato, avvisi, [c] { snapNessuno(c.comandi, c.stato); });
}

void CambiaCartellaCorrente(const QString& cartella)
{
    if (cartella.isEmpty())
        return;
    if (!QDir::setCurrent(cartella))
        QDir::setCurrent(CartellaProgramma());
}

void CambiaCartellaLavoro(const ImpostazioniUtente& impostazioni) { CambiaCartellaCorrente(impostazioni.OpenQRLDir); }

QString CartellaDelFile(const QString& percorso)
{
    return percorso.isEmpty() ? QString() : QFileInfo(percorso).absolutePath();
}

QString CartellaInizialeDialogo(const QString& richiesta, const Progetto& p)
{
    // Compares absolute, cleaned paths, so a trailing slash or a ".." makes no difference;
    // symbolic links are not resolved and letter case counts.
    const auto stessa = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    // The program's folder is where the program lies, the default of the
    // remembered folders before one is chosen: it remembers nothing.
    if (!richiesta.isEmpty() && QFileInfo(richiesta).isDir() && !stessa(richiesta, CartellaProgramma()))
        return QFileInfo(richiesta).absoluteFilePath();
    if (!p.ProgettoMaiSalvato && !p.PercorsoProgetto.isEmpty()) {
        const QFileInfo progetto(p.PercorsoProgetto);
        // A relative path would be resolved against the current folder, and the project's folder
        // may have gone since it was saved; both cases fall through to the documents folder.
        if (progetto.isAbsolute() && progetto.absoluteDir().exists())
            return progetto.absolutePath();
    }
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documenti.isEmpty() && QFileInfo(documenti).isDir())
        return documenti;
    return QDir::homePath();
}

std::optional<SceltaDialogoFile> MostraDialogoFile(const ContestoDialogoFile& contesto,
                                                   const RichiestaDialogoFile& richiesta)
{
    RichiestaDialogoFile r = richiesta;
    r.cartellaIniziale = CartellaInizialeDialogo(r.cartellaIniziale, contesto.progetto);
    if (r.filtro < 1)
        r.filtro = contesto.stato.FiltroDialogoFile;
    // Stored before the dialog opens, so a cancelled request still leaves its filter behind: after
    // a cancelled request for filter 2, a request for 0 opens on 2.
    contesto.stato.FiltroDialogoFile = r.filtro;
    if (!contesto.finestre.DialogoFile)
        return std::nullopt;
    std::optional<SceltaDialogoFile> scelta = contesto.finestre.DialogoFile(r);
    // A confirmed choice without a path counts as a cancel, so callers never receive an empty
    // path.
    if (!scelta || scelta->percorso.isEmpty())
        return std::nullopt;
    // The user may have switched filter in the dialog; the one in use at confirmation replaces the
    // one stored above.
    contesto.stato.FiltroDialogoFile = scelta->filtro;
    return scelta;
}

} // namespace caldavia
