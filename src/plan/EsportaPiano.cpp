/*
 * Exports the plan as a DXF file or a picture and hooks those commands into the registry. Both
 * exports follow one path: the settings fill a dialog request, a cancelled dialog ends the command
 * before any write, the chosen filter's 1-based position picks the format, and a failed write is
 * reported before the folder goes back to the settings. The order of the DXF table links the
 * dialog captions, the proposed filter and the version written. The registered handlers fetch the
 * engine when they run and hand its plan, ports and context to the export functions.
 */
#include "plan/EsportaPiano.h"

#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "drawing/dxf/DxfScrittura.h"
#include "platform/MessageBox.h"
#include "plan/ComandiPiano.h"

#include <QDir>

namespace caldavia {

namespace {

const QString Sezione = QStringLiteral("Settings");

// The key written in the settings at once.
void Ricorda(ImpostazioniUtente& impostazioni, const char* chiave, const QString& valore)
{
    ScriviImpostazione(impostazioni, Sezione, QLatin1String(chiave), valore);
}

void ErroreScrittura(const QString& percorso)
{
    MessaggioErrore(QStringLiteral("Errore nella scrittura del file \"%1\".").arg(QDir::toNativeSeparators(percorso)));
}

} // namespace

const std::array<TipoDXF, 9>& TipiDXF()
{
    // Position matters here: row k is filter k + 1 of the dialog, so a row moved or inserted
    // shifts the captions, TipoDXFDaCodice and the version lookup after the dialog together.
    static const std::array<TipoDXF, 9> tipi = {{{"2007", "AC1021", 2007},
                                                 {"2004", "AC1018", 2004},
                                                 {"2000", "AC1015", 2000},
                                                 {"14", "AC1014", 14},
                                                 {"13", "AC1012", 13},
                                                 {"12", "AC1009", 12},
                                                 {"10", "AC1006", 10},
                                                 {"9", "AC1004", 9},
                                                 {"2", "AC1003", 2}}};
    return tipi;
}

QStringList FiltriEsportaDXF()
{
    QStringList filtri;
    for (const TipoDXF& t : TipiDXF())
        filtri << QStringLiteral("File di interscambio grafico DXF ver. %1 (*.dxf)").arg(QLatin1String(t.versione));
    return filtri;
}

int TipoDXFDaCodice(const QString& ACADVersion)
{
    // Filters count from 1, which leaves 0 free for "no such code": "AC1015" is found at k = 2 and
    // gives 3, the dialog's "2000" entry.
    for (size_t k = 0; k < TipiDXF().size(); ++k)
        if (ACADVersion == QLatin1String(TipiDXF()[k].codice))
            return int(k) + 1;
    return 0;
}

QString MessaggioEntitaOmesse(int32_t omesse)
{
    const QString n = QString::number(omesse);
    return omesse == 1 ? QStringLiteral("Attenzione! 1 entità del disegno non è stata esportata: la versione DXF "
                                        "scelta non la prevede.")
                       : QStringLiteral("Attenzione! ") + n +
                             QStringLiteral(" entità del disegno non sono state esportate: la versione DXF scelta "
                                            "non le prevede.");
}

void AbilitaEsportaPiano(const PianoProgetto& piano, const QString& sottomenu, RegistroComandi& comandi)
{
    AbilitaVoce(comandi, sottomenu, piano.Drawkel1.FileStatus() > 0);
}

bool mnuEsportaDXF_Click(const Progetto& progetto, PianoProgetto& piano, const PorteEsportaPiano& porte,
                         const ContestoPiano& contesto)
{
    const ImpostazioniUtente& impostazioni = contesto.impostazioni;
    CambiaCartellaCorrente(impostazioni.SaveDXFDir);
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Esporta File DXF");
    richiesta.nomeFile = contesto.stato.UltimoFileDXF;
    richiesta.filtri = FiltriEsportaDXF();
    // 0 keeps the type the dialog last had.
    richiesta.filtro = TipoDXFDaCodice(piano.Drawkel1.ACADVersion);
    richiesta.cartellaIniziale = impostazioni.SaveDXFDir;
    const std::optional<SceltaDialogoFile> scelta =
        MostraDialogoFile({contesto.stato, contesto.finestre, progetto}, richiesta);
    if (!scelta)
        return false;

    // A filter outside the table falls back to 1, the 2007 row, so the index below stays within
    // the nine rows.
    const int tipo = scelta->filtro >= 1 && scelta->filtro <= int(TipiDXF().size()) ? scelta->filtro : 1;
    const int16_t versione = TipiDXF()[size_t(tipo - 1)].DXFVersion;
    // Counted against the chosen version before the write, since the writer itself gives back only
    // success or failure here.
    const int32_t omesse = DxfEntitaOmesse(piano.Drawkel1, versione);
    // A filled port takes the place of the drawing model's own writer; both get the same
    // arguments, so the file asked for is the same either way.
    const bool scritto = porte.WriteDXF ? porte.WriteDXF(scelta->percorso, false, 12, versione)
                                        : WriteDXF(piano.Drawkel1, scelta->percorso, false, 12, versione).ok;
    // The warning about omitted entities belongs to a file that was written; a failed write shows
    // only the error.
    if (!scritto)
        ErroreScrittura(scelta->percorso);
    else if (omesse > 0)
        MessaggioAttenzione(MessaggioEntitaOmesse(omesse));
    // The folder is remembered after a failed write too, so the next dialog opens where the user
    // last chose to save.
    Ricorda(contesto.impostazioni, "SaveDXFDir", CartellaDelFile(scelta->percorso));
    return scritto;
}

bool mnuEsportaImmagine_Click(const Progetto& progetto, const PorteEsportaPiano& porte,
                              const ContestoPiano& contesto)
{
    const ImpostazioniUtente& impostazioni = contesto.impostazioni;
    const QString ext = impostazioni.SaveImageExt;
    CambiaCartellaCorrente(impostazioni.SaveImageDir);
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Esporta File Immagine");
    richiesta.nomeFile = QStringLiteral("*.") + ext;
    richiesta.estensionePredefinita = ext;
    richiesta.filtri = {QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("Windows Meta File (*.wmf)")};
    // Must match the order of the filters above: "wmf" proposes the second, and any other
    // remembered extension the first.
    richiesta.filtro = ext == QLatin1String("wmf") ? 2 : 1;
    richiesta.cartellaIniziale = impostazioni.SaveImageDir;
    const std::optional<SceltaDialogoFile> scelta =
        MostraDialogoFile({contesto.stato, contesto.finestre, progetto}, richiesta);
    if (!scelta)
        return false;

    const bool wmf = scelta->filtro == 2;
    const QString tipo = wmf ? QStringLiteral("wmf") : QStringLiteral("bmp");
    const auto& salva = wmf ? porte.SaveWMF : porte.SaveBMP;
    // A port left empty counts as a failed write: the call is skipped, the error names the file
    // and the command returns false.
    const bool scritto = salva && salva(scelta->percorso);
    if (!scritto)
        ErroreScrittura(scelta->percorso);
    // The type comes from the chosen filter, not from the extension in the file name, and is kept
    // even when the write fails.
    Ricorda(contesto.impostazioni, "SaveImageExt", tipo);
    Ricorda(contesto.impostazioni, "SaveImageDir", CartellaDelFile(scelta->percorso));
    return scritto;
}

void RegistraComandiEsporta(RegistroComandi& comandi, const QString& origine,
                            std::function<ComandiPiano*()> motore)
{
    // The inner handler copies motore and comando because it outlives this call. It asks motore
    // for the engine at each run, so a null answer makes the command do nothing. The plain
    // function pointer accepts the lambdas below only while they capture nothing.
    const auto registra = [&](const char* nome, void (*comando)(ComandiPiano&)) {
        comandi.Registra(QLatin1String(nome), [motore, comando] {
            if (ComandiPiano* m = motore())
                comando(*m);
        }, origine);
    };
    // Opening either menu refreshes its own submenu, so the enabled state follows the plan's
    // status at that moment.
    registra("mnuPlanimetria",
             [](ComandiPiano& m) { AbilitaEsportaPiano(m.Piano(), QStringLiteral("mnuExportDXF"), m.ComandiUsati()); });
    registra("mnuDisPlanimetria",
             [](ComandiPiano& m) { AbilitaEsportaPiano(m.Piano(), QStringLiteral("mnuDisExportDXF"), m.ComandiUsati()); });
    for (const char* nome : {"mnuEsportaDXF", "mnuDisEsportaDXF"})
        registra(nome,
                 [](ComandiPiano& m) { mnuEsportaDXF_Click(m.P(), m.Piano(), m.PorteEsportazione, m.Contesto()); });
    for (const char* nome : {"mnuEsportaImmagine", "mnuDisEsportaImmagine"})
        registra(nome, [](ComandiPiano& m) { mnuEsportaImmagine_Click(m.P(), m.PorteEsportazione, m.Contesto()); });
}

} // namespace caldavia
