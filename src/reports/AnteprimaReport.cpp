/*
 * Switches the main window between normal work and print preview, and rebuilds, prints or exports
 * the previewed report. A click on the preview command flips a menu check mark and then runs apri
 * or lascia, which hide and show opposite sets of menus and buttons. Each build goes through
 * CostruzioneAnteprima: start the document, generate the report by its catalogue name, end it,
 * after which the view is told to redraw and the page counter is rewritten. The window in front
 * decides which reports are offered. The exports hand the same report document to the save
 * functions, some with a callback that builds it again.
 */
#include "reports/AnteprimaReport.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/TipiArchivio.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/ImmaginiRtf.h"
#include "reports/ImpostaPagina.h"
#include "reports/Stampa.h"

#include <exception>

namespace caldavia {

namespace {

const QString InCorso = QStringLiteral("Anteprima di stampa in corso...");
const QString Mostrata = QStringLiteral("Anteprima di stampa");

// A document built for the preview: on every way out, a failing builder
// too, the document is ended, the pointer and the list key put back; a
// failure is told once and the preview goes on with what was built.
class CostruzioneAnteprima {
public:
    explicit CostruzioneAnteprima(DocumentoStampa stampa) : stampa_(stampa) { Puntatore::Clessidra(); }
    // Runs at the end of the caller's block, so the list key stays set for the whole build and the
    // wait pointer is still up while Esegui shows its error message.
    ~CostruzioneAnteprima()
    {
        stampa_.stato.NomeElencoCorrente.clear();
        Puntatore::Predefinito();
    }
    CostruzioneAnteprima(const CostruzioneAnteprima&) = delete;
    CostruzioneAnteprima& operator=(const CostruzioneAnteprima&) = delete;
    // Runs the builder and lets no exception out, so the caller always reaches its redraw and can
    // reset its own flags. Both catch branches only record the failure; the message waits until
    // the document is closed.
    template <typename F>
    void Esegui(F&& costruisci)
    {
        bool fallita = false;
        try {
            costruisci();
        } catch (const std::exception&) {
            fallita = true;
        } catch (...) {
            fallita = true;
        }
        // A builder that finishes has already called TerminaDocumento itself. This covers one that
        // threw between start and end; if it threw before the start, nothing is in progress and
        // the call is skipped.
        if (stampa_.documento.InCorso())
            TerminaDocumento(stampa_);
        if (fallita)
            MessaggioErrore(QStringLiteral("Errore nella preparazione della stampa."));
    }

private:
    DocumentoStampa stampa_;
};

} // namespace

// The index returned must point into voci, because apri builds the entry at that position. With
// the charts window in front the result is the calculation report and the charts with index 1, so
// the charts open first; with that window merely open behind another, the same two entries come
// with index 0.
DocumentiAnteprima DocumentiPerFinestra(const QString& tag, const StatoApplicazione& s)
{
    using D = DocumentoCatalogo;
    // An archive window previews its list, and the card of the record chosen first.
    if (const TipoArchivio* t = TipoArchivioDelTag(tag)) {
        // Every tag that TipoArchivioDelTag knows must also have its pair of reports in
        // StampeDellArchivio, since the value is taken without a test.
        const StampeArchivio stampe = StampeDellArchivio(tag).value();
        if (!t->recordScelto(s))
            return DocumentiAnteprima{{NomeCatalogo(stampe.elenco)}, 0};
        return DocumentiAnteprima{{NomeCatalogo(stampe.scheda), NomeCatalogo(stampe.elenco)}, 0};
    }
    const QString relazione = NomeCatalogo(D::RelazioneCalcolo), grafici = NomeCatalogo(D::Grafici);
    // Tested before GraficiAperto, which would otherwise catch this case and select the
    // calculation report.
    if (tag == Tag::Grafici)
        return {{relazione, grafici}, 1};
    if (s.GraficiAperto)
        return {{relazione, grafici}, 0};
    return {{relazione}, 0};
}

// Used in both directions: apri hides these entries and lascia shows them again, so a name added
// here also becomes visible on leaving, whatever its state was before.
const QStringList& MenuNascostiInAnteprima()
{
    static const QStringList nomi = [] {
        QStringList n = {QStringLiteral("menu_nuovo"),   QStringLiteral("mnuEdit"),
                         QStringLiteral("mnuView"),      QStringLiteral("mnuArchivi"),
                         QStringLiteral("menu_calcolo"), QStringLiteral("mnuFileOpen"),
                         QStringLiteral("menu_salvan"),  QStringLiteral("mnuFileExportQuirela"),
                         QStringLiteral("menu_salva"),   QStringLiteral("mnuPlanimetria"),
                         QStringLiteral("mnuFileBar2"),  QStringLiteral("mnuFileBar0"),
                         QStringLiteral("mnuFileBar1")};
        for (int k = 1; k <= 6; ++k) // the six recent files
            n << NomeVoceMRU(k);
        n << QStringLiteral("mnuFileBar5") << QStringLiteral("mnuWindow") << QStringLiteral("mnuFileBar11")
          << QStringLiteral("mnuFileSaveImg");
        return n;
    }();
    return nomi;
}

const QStringList& PulsantiNascostiInAnteprima()
{
    // The archive buttons are the kinds' (core/TipiArchivio.h).
    const auto pulsante = [](const QString& tag) { return QString::fromLatin1(TipoArchivioDelTag(tag)->pulsante); };
    // A tag given to pulsante must belong to an archive kind, because the lookup result is
    // dereferenced directly. The list is built once, on the first call.
    static const QStringList chiavi = {
        pulsante(Tag::Generatori),    QStringLiteral("New"),      QStringLiteral("Open"),     QStringLiteral("Save"),
        QStringLiteral("Sepa1"),      QStringLiteral("Print"),    QStringLiteral("Preview"),  QStringLiteral("Sepa2"),
        QStringLiteral("Cut"),        QStringLiteral("Copy"),     QStringLiteral("Paste"),    QStringLiteral("Sepa3"),
        pulsante(Tag::Materiali),     pulsante(Tag::Edilizie),    pulsante(Tag::PontiTermici),
        pulsante(Tag::DatiClimatici),
        QStringLiteral("Sepa4"),      QStringLiteral("Pan"),      QStringLiteral("Zprevious"),
        QStringLiteral("Zwindow"),
        QStringLiteral("Zlimits"),    QStringLiteral("Zextents"), QStringLiteral("Zin"),      QStringLiteral("Zout"),
        QStringLiteral("Sepa5"),      QStringLiteral("calc"),     QStringLiteral("graph"),    QStringLiteral("doc"),
        QStringLiteral("cert"),       QStringLiteral("Sepa6"),    QStringLiteral("options"),  QStringLiteral("World"),
    };
    return chiavi;
}

const QStringList& PulsantiDellAnteprima()
{
    static const QStringList chiavi = {
        QStringLiteral("Sepa7"),           QStringLiteral("Print2"),           QStringLiteral("Word"),
        QStringLiteral("Pdf"),             QStringLiteral("SalvaWeb"),         QStringLiteral("Sepa9"),
        QStringLiteral("PrimaPagina"),     QStringLiteral("PaginaPrecedente"), QStringLiteral("Sepa10"),
        QStringLiteral("PaginaSuccessiva"), QStringLiteral("PaginaUltima"),    QStringLiteral("Sepa11"),
        QStringLiteral("ZoomAnte"),
    };
    return chiavi;
}

// The view, the project document, the state, the settings and the parts inside finestra are held
// by reference, so they must outlive this object.
AnteprimaReport::AnteprimaReport(VistaAnteprima& vista, DocumentoStampa stampa, DocumentoProgetto& documento,
                                 StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                                 const FinestraAnteprima& finestra)
    : vista_(vista), stampa_(stampa), finestra_(finestra), documento_(documento), stato_(stato),
      impostazioni_(impostazioni)
{
}

AnteprimaReport::~AnteprimaReport() = default;

QString AnteprimaReport::tagAttiva() const
{
    FinestraFiglia* f = finestra_.cornice.FinestraAttiva();
    return f ? f->Tag() : QString();
}

void AnteprimaReport::mostraVoci(const QStringList& nomi, bool visibili)
{
    for (const QString& n : nomi)
        finestra_.comandi.Voce(n).ImpostaVisibile(visibili);
}

void AnteprimaReport::mostraPulsanti(const QStringList& chiavi, bool visibili)
{
    for (const QString& k : chiavi)
        finestra_.comandi.Pulsante(k).ImpostaVisibile(visibili);
}

bool AnteprimaReport::toolbarSpuntata()
{
    return finestra_.comandi.Voce(QStringLiteral("mnuViewToolbar")).Spuntata();
}

// The menu's check mark is the only record of whether the preview is on; no separate flag has to
// be kept in step with it.
bool AnteprimaReport::Attiva() const
{
    return finestra_.comandi.Voce(QStringLiteral("mnuFilePreview")).Spuntata();
}

// The mark is flipped before the branch, so Attiva() already gives the new answer while apri or
// lascia runs.
void AnteprimaReport::mnuFilePreview_Click()
{
    stampa_.stato.NomeElencoCorrente.clear();
    VoceMenu& voce = finestra_.comandi.Voce(QStringLiteral("mnuFilePreview"));
    voce.ImpostaSpuntata(!voce.Spuntata());
    if (voce.Spuntata())
        apri();
    else
        lascia();
}

void AnteprimaReport::apri()
{
    stampa_.documento.Cancella();
    vista_.MostraToolbar(toolbarSpuntata());
    mostraPulsanti(PulsantiNascostiInAnteprima(), false);
    mostraPulsanti(PulsantiDellAnteprima(), true);
    // Set before the list is filled and events are processed: while it holds, Combo1_Click ignores
    // selections and PaginaMostrataCambiata leaves the page counter alone, so neither interferes
    // with the first build.
    inCostruzione_ = true;
    stato_.AnteprimaInCostruzione = true;
    finestra_.barra.ImpostaTesto(2, QString());
    vista_.MostraControlliBarra(true);
    mostraVoci(MenuNascostiInAnteprima(), false);
    stato_.AnteprimaVisibile = true;
    vista_.MostraSuperficie(true);
    {
        CostruzioneAnteprima costruzione(stampa_);
        finestra_.barra.ImpostaTesto(1, InCorso);
        vista_.ElaboraEventi();
        const DocumentiAnteprima documenti = DocumentiPerFinestra(tagAttiva(), stato_);
        // QStringList::value gives an empty string for an index out of range instead of failing.
        const QString nome = documenti.voci.value(documenti.mostrata);
        vista_.ImpostaElenco(documenti.voci, documenti.mostrata);
        // The first build passes the report name to IniziaDocumento too; the later rebuilds pass
        // an empty string there and name the report only to GeneraStampa.
        costruzione.Esegui([this, &nome] {
            IniziaDocumento(stampa_, nome, impostazioni_, finestra_.comandi);
            GeneraStampa(stampa_, nome);
            TerminaDocumento(stampa_);
        });
        // The view must take in the new document before a page is chosen and before scriviPagine
        // reads the page count from it.
        vista_.DocumentoCambiato();
        vista_.ImpostaPagina(1);
        vista_.ElaboraEventi();
        scriviPagine();
        // Reached after a failed build as well, since Esegui swallows the exception; if the flag
        // stayed set, later choices in the list would be ignored.
        inCostruzione_ = false;
        stato_.AnteprimaInCostruzione = false;
        finestra_.barra.ImpostaTesto(1, Mostrata);
    }
    // Events processed during the build can include Esc, which leaves the preview and hides the
    // surface, so focus is taken only if it is still showing.
    if (vista_.SuperficieVisibile())
        vista_.PrendiFuoco();
}

void AnteprimaReport::lascia()
{
    vista_.MostraSuperficie(false);
    vista_.MostraToolbar(toolbarSpuntata());
    // This brings back "doc" and "cert" along with the rest, so the loop that hides them has to
    // come after it.
    mostraPulsanti(PulsantiNascostiInAnteprima(), true);
    // This edition keeps the two certificate buttons hidden.
    for (const char* k : {"doc", "cert"})
        finestra_.comandi.Pulsante(QString::fromLatin1(k)).ImpostaVisibile(false);
    mostraPulsanti(PulsantiDellAnteprima(), false);
    finestra_.barra.ImpostaTesto(1, QString());
    finestra_.barra.ImpostaTesto(2, QString());
    vista_.MostraControlliBarra(false);
    stato_.AnteprimaVisibile = false;
    mostraVoci(MenuNascostiInAnteprima(), true);
    // This separator is not in MenuNascostiInAnteprima, so mostraVoci does not touch it and it is
    // shown by itself.
    finestra_.comandi.Voce(QStringLiteral("mnuFileBar3")).ImpostaVisibile(true);
    // Must follow mostraVoci, which has just made all six recent-file entries visible regardless
    // of how many are in use.
    AggiornaMenuFileRecenti(finestra_.comandi, impostazioni_, stato_);
    if (FinestraFiglia* progetto = finestra_.cornice.Finestra(Tag::Progetto, false))
        MostraORipristina(*progetto, true);
}

bool AnteprimaReport::mnuFilePrint_Click()
{
    if (!Attiva())
        return false;
    StampaDocumento();
    return true;
}

// Builds the chosen report in place of the current one. Unlike apri it does not go back to page 1
// or set inCostruzione_; the page shown afterwards is whatever the view reports.
void AnteprimaReport::Combo1_Click(const QString& voce)
{
    if (inCostruzione_)
        return;
    {
        CostruzioneAnteprima costruzione(stampa_);
        finestra_.barra.ImpostaTesto(1, InCorso);
        vista_.ElaboraEventi();
        costruzione.Esegui([this, &voce] {
            IniziaDocumento(stampa_, QString(), impostazioni_, finestra_.comandi);
            GeneraStampa(stampa_, voce);
            TerminaDocumento(stampa_);
        });
        vista_.DocumentoCambiato();
        scriviPagine();
    }
    finestra_.barra.ImpostaTesto(1, Mostrata);
    vista_.ElaboraEventi();
}

// 27 is the Escape character. The Attiva() test matters because the click is a toggle: without it,
// Esc would open the preview when it is off.
void AnteprimaReport::Tasto(int codice)
{
    if (codice == 27 && Attiva())
        mnuFilePreview_Click();
}

void AnteprimaReport::PaginaMostrataCambiata()
{
    if (Attiva() && !inCostruzione_)
        scriviPagine();
}

void AnteprimaReport::scriviPagine() { finestra_.barra.ImpostaTesto(2, TestoPagine(Pagina(), NumeroPagine())); }

int16_t AnteprimaReport::Pagina() const { return vista_.Pagina(); }

void AnteprimaReport::ImpostaPagina(int16_t pagina) { vista_.ImpostaPagina(pagina); }

int16_t AnteprimaReport::NumeroPagine() const { return vista_.NumeroPagine(); }

void AnteprimaReport::StampaDocumento()
{
    if (StampanteDisponibile(finestra_.comandi))
        vista_.Stampa();
}

// Trims the list text before using it as a report name, whereas ReportSelezionato returns it
// untouched.
void AnteprimaReport::rigeneraStampaAnteprima() { RigeneraReport(vista_.TestoElenco().trimmed()); }

// Builds the named report without changing the list selection, the current page or the first
// status panel. The inner block ends before the redraw, so the pointer and list key are restored
// by then.
void AnteprimaReport::RigeneraReport(const QString& nome)
{
    {
        CostruzioneAnteprima costruzione(stampa_);
        costruzione.Esegui([this, &nome] {
            IniziaDocumento(stampa_, QString(), impostazioni_, finestra_.comandi);
            GeneraStampa(stampa_, nome);
            TerminaDocumento(stampa_);
        });
    }
    vista_.DocumentoCambiato();
    scriviPagine();
}

// Assembled anew for each export, so the project name and data are those of the project open at
// that moment.
ContestoSalvataggioReport AnteprimaReport::contestoSalvataggio() const
{
    return {impostazioni_, documento_.Aperto().NomeProgetto, stato_.TitoloApplicazione, finestra_.barra,
            finestra_.finestre, stato_, documento_.Aperto()};
}

// The namespace prefix is needed because the member of the same name hides the free function. No
// rebuild callback is passed here, unlike for RTF and HTM.
void AnteprimaReport::SalvaPdf() { caldavia::SalvaPdf(stampa_.documento, contestoSalvataggio()); }

void AnteprimaReport::SalvaRTF()
{
    // The pictures beside the file follow the window in front and the
    // previewed document.
    const QString nome = vista_.TestoElenco().trimmed();
    // The report name is captured by value, so the pictures belong to the report selected when the
    // export began; the window in front is looked up only when the callback runs.
    caldavia::SalvaRTF(stampa_.documento, contestoSalvataggio(), [this] { rigeneraStampaAnteprima(); },
                       [this, nome](const QString& base) {
                           return SalvaImmaginiRtf(tagAttiva(), nome, base, documento_, impostazioni_, stato_,
                                                   finestra_.servizi, stampa_.archivi);
                       });
}

void AnteprimaReport::SalvaHTM()
{
    caldavia::SalvaHTM(stampa_.documento, contestoSalvataggio(), [this] { rigeneraStampaAnteprima(); });
}

void AnteprimaReport::Zoom(const QString& chiave)
{
    vista_.Zoom(chiave);
    scriviPagine();
}

QString AnteprimaReport::ReportSelezionato() const { return vista_.TestoElenco(); }

} // namespace caldavia
