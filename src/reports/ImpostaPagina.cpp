/*
 * Carries a page set-up between the printer's dialog, the report document and the stored settings.
 * ImpostaPaginaReport reads the document's set-up, hands it to the dialog and applies the accepted
 * one; menu_imposta_Click then rebuilds the preview if it is shown. A paper without a code travels
 * as code 0 plus its size, and only the document keeps that size. The dialogs are reached through
 * ServiziStampante, whose functions may be empty and are tested before each call.
 */
#include "reports/ImpostaPagina.h"

#include "core/Anteprima.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "platform/DocumentoReport.h"
#include "platform/MessageBox.h"
#include "reports/Stampa.h"

namespace caldavia {

namespace {

// Searched in both directions, so neither a paper nor a code may appear twice: the first match
// wins.
constexpr std::pair<QPageSize::PageSizeId, int> Codici[] = {
    {QPageSize::A4, 9}, {QPageSize::Letter, 1}, {QPageSize::Legal, 5}, {QPageSize::A3, 8}, {QPageSize::A5, 11},
};

} // namespace

int CodiceCarta(QPageSize::PageSizeId carta)
{
    for (const auto& [id, codice] : Codici)
        if (id == carta)
            return codice;
    return 0;
}

QPageSize::PageSizeId CartaDelCodice(int codice)
{
    for (const auto& [id, c] : Codici)
        if (c == codice)
            return id;
    // The way back is not exact: a paper outside the table becomes 0, and 0 becomes A4.
    return QPageSize::A4;
}

ImpostazionePagina ImpostazionePaginaReport(const DocumentoReport& d)
{
    ImpostazionePagina p;
    p.MarginLeft = d.MarginLeft;
    p.MarginRight = d.MarginRight;
    p.MarginTop = d.MarginTop;
    p.MarginBottom = d.MarginBottom;
    // A valid CartaSenzaCodice takes precedence over the document's code, which may still hold an
    // earlier paper.
    p.CodiceCarta = d.CartaSenzaCodice.isValid() ? 0 : d.CodiceCarta;
    p.Carta = d.CartaSenzaCodice.isValid() ? d.CartaSenzaCodice : DimensioniCarta(d.CodiceCarta);
    p.Orientamento = d.Orientamento;
    return p;
}

std::vector<std::pair<QString, QString>> ChiaviImpostazionePagina(const ImpostazionePagina& p,
                                                                  const ImpostazioniUtente& impostazioni)
{
    // The chosen code, else the one in the settings, else 9 (A4). With code 0 chosen and 5 in the
    // settings, 5 is written again.
    const int carta = p.CodiceCarta > 0 ? p.CodiceCarta : (impostazioni.PaperSize > 0 ? impostazioni.PaperSize : 9);
    // ApplicaImpostazionePagina picks these entries by position, so a change of order here must be
    // made there too.
    return {
        {QStringLiteral("MarginLeft"), QString::number(p.MarginLeft)},
        {QStringLiteral("MarginRight"), QString::number(p.MarginRight)},
        {QStringLiteral("MarginTop"), QString::number(p.MarginTop)},
        {QStringLiteral("MarginBottom"), QString::number(p.MarginBottom)},
        {QStringLiteral("PaperSize"), QString::number(carta)},
        {QStringLiteral("PaperOr"), QString::number(p.Orientamento)},
    };
}

void ApplicaImpostazionePagina(DocumentoReport& d, const ImpostazionePagina& p, ImpostazioniUtente& impostazioni)
{
    // Worked out before anything is written, since the paper code may fall back on the PaperSize
    // still in the settings.
    const auto chiavi = ChiaviImpostazionePagina(p, impostazioni);
    for (const auto& [chiave, testo] : chiavi)
        ScriviImpostazione(impostazioni, QStringLiteral("Settings"), chiave, testo);
    // The program's settings took the keys; the set given takes them too.
    impostazioni.MarginLeft = chiavi[0].second;
    impostazioni.MarginRight = chiavi[1].second;
    impostazioni.MarginTop = chiavi[2].second;
    impostazioni.MarginBottom = chiavi[3].second;
    impostazioni.PaperSize = chiavi[4].second.toInt();
    impostazioni.PaperOr = p.Orientamento;
    // Reads the settings given, so it has to follow the assignments above.
    ApplicaImpostazioniPagina(d, impostazioni);
    // A default QSize is invalid, which is how ImpostazionePaginaReport recognises a paper with a
    // code.
    d.CartaSenzaCodice = p.CodiceCarta > 0 ? QSize() : p.Carta;
    if (p.CodiceCarta <= 0)
        MessaggioInformazione(QStringLiteral("Il formato di carta scelto vale solo fino alla chiusura del "
                                             "programma: alla prossima apertura sarà usato il formato precedente."));
}

ServiziStampante& Stampante()
{
    // One object for the whole program, made on the first call with its functions empty. The
    // reference is not const, so whoever installs the services fills them in through it.
    static ServiziStampante servizi;
    return servizi;
}

QString DescrizioneStampante(const ServiziStampante& stampante)
{
    const QString d = stampante.Descrizione ? stampante.Descrizione() : QString();
    return d.isEmpty() ? QStringLiteral("Nessuna stampante installata") : d;
}

bool ImpostaPaginaReport(DocumentoReport& documento, ImpostazioniUtente& impostazioni,
                         const ServiziStampante& stampante)
{
    // No dialog installed and a cancelled dialog both give false, with document and settings
    // unchanged.
    if (!stampante.ImpostaPagina)
        return false;
    const std::optional<ImpostazionePagina> scelta = stampante.ImpostaPagina(ImpostazionePaginaReport(documento));
    if (!scelta)
        return false;
    ApplicaImpostazionePagina(documento, *scelta, impostazioni);
    return true;
}

void menu_imposta_Click(DocumentoReport& documento, ImpostazioniUtente& impostazioni,
                        const ServiziStampante& stampante, AnteprimaStampa* anteprima, RegistroComandi& comandi)
{
    if (!ImpostaPaginaReport(documento, impostazioni, stampante))
        return;
    // The preview is rebuilt by the name of its selected report, and only after an accepted
    // set-up.
    if (anteprima && comandi.Voce(QStringLiteral("mnuFilePreview")).Spuntata())
        anteprima->RigeneraReport(anteprima->ReportSelezionato().trimmed());
}

// The registry answers whether a printer is installed (StampantePresente).
bool StampanteDisponibile(const RegistroComandi& comandi)
{
    if (StampantePresente(comandi))
        return true;
    MessaggioAttenzione(QStringLiteral("Attenzione! ") + TestoSenzaStampante);
    return false;
}

void StampaReport(const DocumentoReport& documento, const ServiziStampante& stampante,
                  const RegistroComandi& comandi)
{
    // The printer test comes first, so the user gets its message even when Stampa is empty.
    if (StampanteDisponibile(comandi) && stampante.Stampa)
        stampante.Stampa(documento);
}

} // namespace caldavia
