/*
 * Lets the user choose documents and an output, then builds them into one report and sends it to
 * the printer, an RTF file, a PDF or a web page. CaselleStampa is the single table behind the
 * check boxes: the constructor makes the controls from it, and the click handlers and
 * DocumentiScelti read their state through the same numbers. On OK the file name is asked for
 * first where RTF or HTML needs one, then the documents are built within a guard that ends the
 * report, and the output is produced from the finished report.
 */
#include "reports/DialogoStampa.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "platform/MessageBox.h"
#include "reports/Catalogo.h"
#include "reports/ImpostaPagina.h"
#include "reports/Stampa.h"

#include <optional>

namespace caldavia {

namespace {

const QString Check1 = QStringLiteral("Check1");
const QString Option1 = QStringLiteral("Option1");

QString casella(int indice) { return ModelloDialogo::NomeIndice(Check1, indice); }

// The hourglass while the documents are built; on every way out the
// document begun is ended and the pointer put back.
class CostruzioneStampa {
public:
    explicit CostruzioneStampa(DocumentoStampa stampa) : stampa_(stampa) { Puntatore::Clessidra(); }
    // A failure can come before the document is begun, so it is ended only if it is in progress.
    // Leaving the scope normally or by an exception runs the same steps.
    ~CostruzioneStampa()
    {
        if (stampa_.documento.InCorso())
            TerminaDocumento(stampa_);
        Puntatore::Predefinito();
    }
    CostruzioneStampa(const CostruzioneStampa&) = delete;
    CostruzioneStampa& operator=(const CostruzioneStampa&) = delete;

private:
    DocumentoStampa stampa_;
};

} // namespace

// The order here is the order of the boxes and of the documents in the printed report. A number
// names its control and is searched for by CasellaStampaAbilitata, so no two entries, archive ones
// included, may share it.
const std::vector<CasellaStampa>& CaselleStampa()
{
    using D = DocumentoCatalogo;
    using S = StatoApplicazione;
    static const std::vector<CasellaStampa> caselle = [] {
        // After the caption and the document come visibility, whether the box belongs to the
        // archives, and the state flag that enables it; a null flag means enabled without
        // condition. The last four boxes are hidden, but their controls are still created, so the
        // loops over the table find them by name.
        std::vector<CasellaStampa> c = {
            {0, QStringLiteral("Relazione di calcolo"), D::RelazioneCalcolo, true, false, &S::ProgettoAperto},
            {1, QStringLiteral("Grafici"), D::Grafici, true, false, &S::ProgettoAperto},
            {2, QStringLiteral("Relazione tecnica D.Lgs. 311/06"), D::RelazioneTecnica311, false, false,
             &S::ProgettoAperto},
            {13, QStringLiteral("Targa energetica"), D::TargaEnergetica, false, false, &S::ProgettoAperto},
            {14, QStringLiteral("Dichiarazione di rispondenza"), D::DichiarazioneRispondenza, false, false,
             &S::ProgettoAperto},
            {15, QStringLiteral("Attestato di qualificazione energetica"), D::AllegatoA, false, false, nullptr},
        };
        // Each archive kind's card and list, enabled while its window is open.
        for (const TipoArchivio& t : TipiArchivio()) {
            // A kind without its documents in the catalogue throws here.
            const StampeArchivio stampe = StampeDellArchivio(t.tag).value();
            c.push_back({t.casellaScheda, NomeCatalogo(stampe.scheda), stampe.scheda, true, true, t.aperto});
            c.push_back({t.casellaElenco, NomeCatalogo(stampe.elenco), stampe.elenco, true, true, t.aperto});
        }
        return c;
    }();
    return caselle;
}

bool CasellaStampaAbilitata(int indice, const StatoApplicazione& s)
{
    for (const CasellaStampa& c : CaselleStampa())
        if (c.indice == indice)
            return !c.abilitata || s.*c.abilitata;
    // A number that is not in the table counts as enabled.
    return true;
}

// The application state is read here and not kept, so the boxes show what was open when the dialog
// was made. The numbers of the four output options are what cmdOK_Click later tests: 0 printer, 1
// RTF, 2 PDF, 3 web page.
frmStampa::frmStampa(DocumentoStampa stampa, const StatoApplicazione& stato, const ContestoSalvataggioReport& contesto,
                     const ServiziStampante& stampante, RegistroComandi& comandi)
    : ModelloDialogo(QStringLiteral("frmStampa"), QStringLiteral("Stampa")), stampa_(stampa), contesto_(contesto),
      stampante_(stampante), comandi_(comandi)
{
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Stampa su"));
    Opzione(NomeIndice(Option1, 0), DescrizioneStampante(stampante_), QStringLiteral("Frame1"));
    Opzione(NomeIndice(Option1, 1), QStringLiteral("File RTF (compatibile Microsoft Word)"), QStringLiteral("Frame1"));
    Opzione(NomeIndice(Option1, 2), QStringLiteral("File PDF (compatibile Acrobat Reader)"), QStringLiteral("Frame1"));
    Opzione(NomeIndice(Option1, 3), QStringLiteral("Salva come pagina Web"), QStringLiteral("Frame1"));
    // Without a printer the files stay: the printer's option is off, says
    // why, and the PDF is chosen in its place.
    if (StampantePresente(comandi_)) {
        ScegliOpzione(NomeIndice(Option1, 0));
    } else {
        Controllo& stampante = (*this)[NomeIndice(Option1, 0)];
        stampante.abilitato = false;
        stampante.suggerimento = TestoSenzaStampante;
        ScegliOpzione(NomeIndice(Option1, 2));
    }

    // Frame2: the project's boxes in a column, Frame3 with the archives' on its right.
    const QString frame2 = QStringLiteral("Frame2"), frame3 = QStringLiteral("Frame3");
    Cornice(frame2, QStringLiteral("Stampa di"));
    int sinistra = 0;
    for (const CasellaStampa& c : CaselleStampa()) {
        if (c.archivio)
            continue;
        Spunta(casella(c.indice), c.caption, frame2);
        // The counter makes Frame3 once, straight after the first project box. Its 6 rows equal
        // the number of project boxes in the table, hidden ones included, so adding one there
        // means looking at this figure too.
        if (++sinistra == 1)
            Cornice(frame3, QString(), frame2, true).righe = 6;
    }
    for (const CasellaStampa& c : CaselleStampa())
        if (c.archivio)
            Spunta(casella(c.indice), c.caption, frame3);
    // The flags are set in a pass of their own, once the boxes of both frames exist.
    for (const CasellaStampa& c : CaselleStampa()) {
        (*this)[casella(c.indice)].visibile = c.visibile;
        (*this)[casella(c.indice)].abilitato = !c.abilitata || stato.*c.abilitata;
    }

    Controllo& ok = Pulsante(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    ok.predefinito = true;
    // No box is ticked yet, so there is nothing to print; Check1_Click enables the button.
    ok.abilitato = false;
    // Page setup goes with the printer option, so this must follow the choice of the initial
    // option above. Option1_Click repeats the test on later changes.
    Pulsante(QStringLiteral("Command1"), QStringLiteral("Imposta...")).abilitato = OpzioneScelta(Option1) == 0;
    Pulsante(QStringLiteral("cmdCancel"), QStringLiteral("Annulla")).annulla = true;
}

std::vector<DocumentoCatalogo> frmStampa::DocumentiScelti() const
{
    // The result follows the table's order and not the order of the clicks: with Grafici ticked
    // before Relazione di calcolo, the calculation report still comes first.
    std::vector<DocumentoCatalogo> scelti;
    for (const CasellaStampa& c : CaselleStampa())
        if ((*this)[casella(c.indice)].indice == 1)
            scelti.push_back(c.documento);
    return scelti;
}

void frmStampa::suClic(const QString& nome)
{
    // Boxes and options are matched by prefix because their names carry a number after it; the
    // handlers then read the state of the whole group instead of the one clicked.
    if (nome.startsWith(Check1))
        Check1_Click();
    else if (nome.startsWith(Option1))
        Option1_Click();
    else if (nome == QLatin1String("Command1"))
        Command1_Click();
    else if (nome == QLatin1String("cmdOK"))
        cmdOK_Click();
    else if (nome == QLatin1String("cmdCancel"))
        Chiudi(EsitoDialogo::Annulla, QString());
}

void frmStampa::Check1_Click()
{
    // Looks through all the boxes again, so unticking the last one disables OK while unticking one
    // of several does not.
    bool scelta = false;
    for (const CasellaStampa& c : CaselleStampa())
        scelta = scelta || (*this)[casella(c.indice)].indice == 1;
    (*this)[QStringLiteral("cmdOK")].abilitato = scelta;
}

void frmStampa::Option1_Click()
{
    (*this)[QStringLiteral("Command1")].abilitato = OpzioneScelta(Option1) == 0;
}

void frmStampa::Command1_Click()
{
    // The setup may change the printer, so the option's caption is written again once it is
    // confirmed.
    if (ImpostaPaginaReport(stampa_.documento, contesto_.impostazioni, stampante_))
        (*this)[NomeIndice(Option1, 0)].testo = DescrizioneStampante(stampante_);
}

void frmStampa::elaboraEventi()
{
    // The callback is optional, and calling an empty one would throw.
    if (contesto_.finestre.ElaboraEventi)
        contesto_.finestre.ElaboraEventi();
}

void frmStampa::cmdOK_Click()
{
    stampa_.stato.NomeElencoCorrente.clear();
    const int uscita = OpzioneScelta(Option1);
    // Stays empty for the printer and for the PDF; the PDF is handed to SalvaPdf at the end
    // instead of being given a file name here.
    std::optional<FormatoReport> formatoFile;
    if (uscita == 1)
        formatoFile = FormatoReport::Rtf;
    else if (uscita == 3)
        formatoFile = FormatoReport::Html;
    std::optional<QString> file;
    if (formatoFile) {
        file = ScegliFileReport(contesto_, *formatoFile);
        // Giving up the file choice returns before anything is built and leaves the dialog open,
        // so another output can be chosen.
        if (!file)
            return;
        contesto_.barra.ImpostaTesto(1, TestoSalvataggioReport(*formatoFile));
        // Pending events are handled now so that the status text can appear before the building
        // keeps the program busy.
        elaboraEventi();
        RicordaCartellaReport(contesto_.impostazioni, *formatoFile, *file);
    }
    {
        // The inner block matters: its end destroys the guard, which ends the document and
        // restores the pointer before the printing and writing below. Moving those inside would
        // hand them an unfinished document.
        CostruzioneStampa costruzione(stampa_);
        if (uscita == 2)
            contesto_.barra.ImpostaTesto(1, QStringLiteral("Preparazione stampa in corso..."));
        elaboraEventi();
        // The document is titled by the documents it holds (the PDF's and
        // the web page's title).
        const std::vector<DocumentoCatalogo> scelti = DocumentiScelti();
        QStringList nomi;
        for (const DocumentoCatalogo documento : scelti)
            nomi << NomeCatalogo(documento);
        IniziaDocumento(stampa_, nomi.join(QStringLiteral(", ")), contesto_.impostazioni, comandi_);
        bool costruito = false;
        for (const DocumentoCatalogo documento : scelti) {
            // The break goes between documents, with none before the first or after the last:
            // three documents get two breaks.
            if (costruito)
                stampa_.documento.NuovaPagina();
            GeneraStampa(stampa_, documento);
            costruito = true;
        }
    }
    if (uscita == 0)
        StampaReport(stampa_.documento, stampante_, comandi_);
    // The file is written from the finished document; a failed writing
    // leaves the file that was there whole.
    bool scritto = true;
    if (formatoFile == FormatoReport::Rtf)
        scritto = ScriviRtfAnteprima(stampa_.documento, *file, nullptr);
    else if (formatoFile == FormatoReport::Html)
        scritto = ScriviHtmlAnteprima(stampa_.documento, *file, nullptr);
    // Cleared before the PDF is saved and before an error message, so the progress text does not
    // linger behind either.
    contesto_.barra.ImpostaTesto(1, QString());
    if (uscita == 2)
        SalvaPdf(stampa_.documento, contesto_);
    // A failure can be recorded only in the RTF and HTML branches, so the format has a value here.
    if (!scritto)
        MessaggioErrore(ErroreScritturaReport(*formatoFile));
    Chiudi(EsitoDialogo::Ok, QString());
}

void MostraDialogoStampa(DocumentoStampa stampa, const StatoApplicazione& stato,
                         const ContestoSalvataggioReport& contesto, const ServiziStampante& stampante,
                         RegistroComandi& comandi)
{
    frmStampa dialogo(stampa, stato, contesto, stampante, comandi);
    EseguiDialogo(dialogo);
}

} // namespace caldavia
