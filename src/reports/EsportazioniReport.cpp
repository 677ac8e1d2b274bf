/*
 * Saves a report document as PDF, RTF or HTML, from the choice of the file to the message when
 * writing fails. One table row per format holds the dialog texts, the status and error texts and
 * the settings member for the folder, and the shared steps read it through formato(). SalvaPdf and
 * SalvaHTM run through esporta, while SalvaRTF repeats its steps because a question stands between
 * the file choice and the writing. The writers answer with a bool, and an exception thrown while
 * they run counts as a failure.
 */
#include "reports/EsportazioniReport.h"

#include "core/BarraStato.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/FileIntero.h"
#include "platform/MessageBox.h"
#include "platform/Versione.h"
#include "platform/DocumentoReport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <map>

namespace caldavia {

namespace {

struct Formato {
    const char* estensione;
    const char* senzaNome;
    const char* titolo;
    QStringList filtri;
    const char* stato;
    const char* errore;
    // A pointer to member, so the same code can read the remembered folder of any format and write
    // it back; chiave is the key that folder is stored under.
    QString ImpostazioniUtente::*cartella;
    const char* chiave;
};

const Formato& formato(FormatoReport f)
{
    // The rows stand in the order of FormatoReport, because the enum's value is the index: Pdf 0,
    // Rtf 1, Html 2. A new format needs its row at the same place.
    static const Formato formati[] = {
        {".pdf", "*.pdf", "Salva in formato PDF compatible Acrobat reader",
         {QStringLiteral("File Acrobat (*.pdf)"), QStringLiteral("Tutti (*.*)")}, "Salvataggio file PDF in corso...",
         "Errore nella scrittura del file PDF.", &ImpostazioniUtente::SavePDFDir, "SavePDFDir"},
        {".rtf", "*.rtf", "Salva in formato RTF compatible Microsoft Word",
         {QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("Tutti (*.*)")},
         "Salvataggio file RTF in corso...", "Errore nella scrittura del file RTF.",
         &ImpostazioniUtente::SaveDOCDir, "SaveDOCDir"},
        {".htm", "*.htm*", "Salva come pagina Web",
         {QStringLiteral("HTML (*.htm *.html)"), QStringLiteral("Tutti (*.*)")},
         "Salvataggio file HTML in corso...", "Errore nella scrittura del file HTML.",
         &ImpostazioniUtente::SaveHTMDir, "SaveHTMDir"},
    };
    return formati[int(f)];
}

} // namespace

std::optional<QString> ScegliFileReport(const ContestoSalvataggioReport& contesto, FormatoReport f)
{
    const Formato& k = formato(f);
    const QString cartella = contesto.impostazioni.*k.cartella;
    CambiaCartellaCorrente(cartella);
    RichiestaDialogoFile r;
    r.salva = true;
    r.titolo = QString::fromUtf8(k.titolo);
    r.filtri = k.filtri;
    r.filtro = 1;
    r.nomeFile = NomeFileProposto(contesto.nomeProgetto, f);
    r.cartellaIniziale = cartella;
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile({contesto.stato, contesto.finestre, contesto.progetto}, r);
    // A cancelled dialog and an empty path give the same nullopt. Nothing is stored yet: callers
    // remember the folder only once they go on to write.
    if (!scelta || scelta->percorso.isEmpty())
        return std::nullopt;
    return scelta->percorso;
}

void RicordaCartellaReport(ImpostazioniUtente& impostazioni, FormatoReport f, const QString& percorso)
{
    const Formato& k = formato(f);
    impostazioni.*k.cartella = CartellaScelta(percorso);
    ScriviImpostazione(impostazioni, QStringLiteral("Settings"), QString::fromLatin1(k.chiave), impostazioni.*k.cartella);
}

QString TestoSalvataggioReport(FormatoReport f) { return QString::fromUtf8(formato(f).stato); }

QString ErroreScritturaReport(FormatoReport f) { return QString::fromUtf8(formato(f).errore); }

namespace {

// Hourglass and the status text while saving; both put back on every way out.
class InSalvataggio {
public:
    // The old panel text is read in the initializer list, before the body replaces it. testo_ is
    // read through barra_, so barra_ must stay declared first. Pending events run after the new
    // text is set, which lets the panel repaint before the writing holds the thread.
    InSalvataggio(const ContestoSalvataggioReport& contesto, FormatoReport f)
        : barra_(contesto.barra), testo_(barra_.Testo(1))
    {
        Puntatore::Clessidra();
        barra_.ImpostaTesto(1, TestoSalvataggioReport(f));
        if (contesto.finestre.ElaboraEventi)
            contesto.finestre.ElaboraEventi();
    }
    ~InSalvataggio()
    {
        // The pointer goes back to the default one, not to the one shown before; only the text is
        // restored to its former value.
        Puntatore::Predefinito();
        barra_.ImpostaTesto(1, testo_);
    }
    // A copy would put the pointer and the text back a second time, at the end of its own life.
    InSalvataggio(const InSalvataggio&) = delete;
    InSalvataggio& operator=(const InSalvataggio&) = delete;

private:
    BarraStato& barra_;
    QString testo_;
};

void esporta(const ContestoSalvataggioReport& contesto, FormatoReport f,
             const std::function<bool(const QString&)>& scrittura)
{
    const std::optional<QString> percorso = ScegliFileReport(contesto, f);
    if (!percorso)
        return;
    // Declared outside the block so that the result outlives salvataggio: its destructor has
    // restored the pointer and the status text by the time the error message opens.
    bool ok = false;
    {
        InSalvataggio salvataggio(contesto, f);
        // The folder is remembered before the writing, so it is kept even when the writing fails.
        RicordaCartellaReport(contesto.impostazioni, f, *percorso);
        try {
            ok = scrittura(*percorso);
        } catch (...) {
            ok = false;
        }
    }
    if (!ok)
        MessaggioErrore(ErroreScritturaReport(f));
}

} // namespace

QString ModelloBarraNavigazione()
{
    // The placeholders are filled by position: two texts, the page number, the page count, two
    // texts. No space stands between the anchor's name and its placeholder, so a text put there
    // must begin with its own space.
    return QStringLiteral("<!-- navbar beg --><p><font face=Arial size=2><b><a%s>[&lt;&lt;]</a> <a%s>[&lt;]</a>"
                          "&nbsp;&nbsp; Pagina %d di %d &nbsp;&nbsp;<a%s>[&gt;]</a> <a%s>[&gt;&gt;]</a></b></font>"
                          "</p><!-- navbar end -->");
}

QString CreatorePdf(const QString& titoloApplicazione)
{
    return titoloApplicazione + QLatin1Char(' ') + TestoVersioneProgramma();
}

QString AutorePdf(const ImpostazioniUtente& impostazioni)
{
    QStringList parti;
    // Both parts are trimmed first, so a name of blanks counts as missing and leaves no stray " -
    // ".
    for (const QString& parte : {impostazioni.NomeUtente.trimmed(), impostazioni.SocietaUtente.trimmed()})
        if (!parte.isEmpty())
            parti << parte;
    return parti.join(QStringLiteral(" - "));
}

QString NomeFileProposto(const QString& nomeProgetto, FormatoReport f)
{
    if (nomeProgetto == QLatin1String("(senza nome)"))
        return QString::fromLatin1(formato(f).senzaNome);
    // The cut is at the first dot, not the last: "Casa.v2.dat" proposes "Casa.pdf". A name without
    // a dot is kept whole and gets the extension.
    const qsizetype punto = nomeProgetto.indexOf(QLatin1Char('.'));
    return (punto >= 0 ? nomeProgetto.left(punto) : nomeProgetto) + QString::fromLatin1(formato(f).estensione);
}

QString CartellaScelta(const QString& percorso) { return CartellaDelFile(percorso); }

QString BaseImmaginiRtf(const QString& percorso)
{
    // The 4 is the length of ".rtf", matched in either case: "Relazione.RTF" gives "Relazione".
    // Another ending stays, so "nota.doc" leads to "nota.doc_immagine01.bmp".
    return percorso.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) ? percorso.chopped(4) : percorso;
}

bool ScriviPdfAnteprima(const DocumentoReport& d, const QString& percorso, const ImpostazioniUtente& impostazioni,
                        const QString& titoloApplicazione)
{
    return ScriviPdfReport(d, percorso, d.NomeDocumento, AutorePdf(impostazioni), CreatorePdf(titoloApplicazione));
}

bool ScriviRtfAnteprima(const DocumentoReport& d, const QString& percorso, const std::function<void()>& rigenera)
{
    // The rebuild must come before RtfReport reads d: d is const here, but rigenera changes the
    // same object from outside. An empty rigenera writes the document as it stands.
    if (rigenera)
        rigenera();
    return ScriviFileIntero(percorso, RtfReport(d));
}

QString BaseImmaginiHtml(const QString& percorso)
{
    const QFileInfo f(percorso);
    // Only the last extension goes: "casa.v2.htm" gives "casa.v2" in the same directory.
    return f.suffix().isEmpty() ? percorso : f.dir().filePath(f.completeBaseName());
}

QString FileImmagine(const QString& base, int numero)
{
    // The padding never shortens a number: 7 gives "_immagine07.bmp" and 100 gives
    // "_immagine100.bmp".
    return base + QStringLiteral("_immagine") + QString::number(numero).rightJustified(2, QLatin1Char('0'))
           + QStringLiteral(".bmp");
}

bool ScriviHtmlAnteprima(const DocumentoReport& d, const QString& percorso, const std::function<void()>& rigenera)
{
    if (rigenera)
        rigenera();
    const QString base = BaseImmaginiHtml(percorso);
    // The pages name their pictures without a directory, while the files are written under the
    // full base, so page and pictures can be moved together.
    const QString nome = QFileInfo(base).fileName();
    const std::vector<ImmagineReport> immagini = ImmaginiFlusso(d, DpiImmaginiHtml);
    // One file for each picture, numbered in the order of their first place:
    // a picture that stands in many places (one cache key) is one file that
    // every place shows.
    std::vector<int> numeri(immagini.size(), 0);
    // Holds the index of each distinct picture; position k belongs to file number k + 1, which the
    // writing loop relies on.
    std::vector<size_t> daScrivere;
    std::map<qint64, int> perChiave;
    for (size_t i = 0; i < immagini.size(); ++i) {
        if (immagini[i].isNull())
            continue;
        // emplace leaves an existing key alone, so a repeated picture gets the number of its first
        // place. Pictures A, null, B, A give numeri 1, 0, 2, 1 and daScrivere 0, 2.
        const auto voce = perChiave.emplace(immagini[i].cacheKey(), int(daScrivere.size()) + 1);
        if (voce.second)
            daScrivere.push_back(i);
        numeri[i] = voce.first->second;
    }
    // n counts from 1. A null picture, whose number stayed 0, or an n out of range gets an empty
    // name.
    const QByteArray html = HtmlReport(d, ModelloBarraNavigazione(), [&](int n) {
        return n >= 1 && n <= int(numeri.size()) && numeri[size_t(n - 1)] > 0
                   ? FileImmagine(nome, numeri[size_t(n - 1)])
                   : QString();
    });
    // The page goes first: when it cannot be written, no picture file is touched.
    if (!ScriviFileIntero(percorso, html))
        return false;
    bool ok = true;
    // The call stands left of "&& ok", so the remaining pictures are still written after one
    // fails, and the result stays false.
    for (size_t k = 0; k < daScrivere.size(); ++k)
        ok = ScriviImmagineBmp(immagini[daScrivere[k]].Immagine(), FileImmagine(base, int(k) + 1)) && ok;
    return ok;
}

bool ScriviImmagineBmp(const QImage& immagine, const QString& percorso)
{
    if (immagine.isNull())
        return false;
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, so a failed encoding never reaches the target file.
    // RGB888 has no alpha channel, so transparency is not kept.
    return immagine.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP") && ScriviFileIntero(percorso, bmp);
}

void SalvaPdf(const DocumentoReport& report, const ContestoSalvataggioReport& contesto)
{
    // Capturing by reference holds because esporta calls the function before it returns.
    esporta(contesto, FormatoReport::Pdf, [&report, &contesto](const QString& percorso) {
        return ScriviPdfAnteprima(report, percorso, contesto.impostazioni, contesto.titoloApplicazione);
    });
}

QString DomandaSalvataggioRtf(const QString& percorso)
{
    return QStringLiteral("Attenzione! Il salvataggio della stampa in formato RTF (compatibile Word) riporta le "
                          "immagini nel testo; le immagini dei grafici e dei diagrammi sono salvate anche come file "
                          "BMP nella cartella del file RTF (")
           + QFileInfo(FileImmagine(BaseImmaginiRtf(percorso), 1)).fileName()
           + QStringLiteral(", ...).\n\nSi vuole procedere?");
}

void SalvaRTF(const DocumentoReport& report, const ContestoSalvataggioReport& contesto,
              const std::function<void()>& rigenera, const ImmaginiRtf& immagini)
{
    const std::optional<QString> percorso = ScegliFileReport(contesto, FormatoReport::Rtf);
    if (!percorso)
        return;
    const QString domanda = DomandaSalvataggioRtf(*percorso);
    // Any answer but Si leaves here, before the folder is remembered or a file written.
    if (MostraMessaggio(domanda, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo, RispostaMessaggio::Si)
        != RispostaMessaggio::Si)
        return;
    bool ok = false;
    {
        InSalvataggio salvataggio(contesto, FormatoReport::Rtf);
        RicordaCartellaReport(contesto.impostazioni, FormatoReport::Rtf, *percorso);
        try {
            ok = ScriviRtfAnteprima(report, *percorso, rigenera);
            // The pictures follow only a written RTF file. If they fail, that file stays and the
            // same error message is shown.
            if (ok && immagini)
                ok = immagini(BaseImmaginiRtf(*percorso));
        } catch (...) {
            ok = false;
        }
    }
    if (!ok)
        MessaggioErrore(ErroreScritturaReport(FormatoReport::Rtf));
}

void SalvaHTM(const DocumentoReport& report, const ContestoSalvataggioReport& contesto,
              const std::function<void()>& rigenera)
{
    esporta(contesto, FormatoReport::Html,
            [&](const QString& p) { return ScriviHtmlAnteprima(report, p, rigenera); });
}

} // namespace caldavia
