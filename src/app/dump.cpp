// caldavia-dump: prints what the program reads from its files as JSON, for
// tests and for anyone checking a file. On a file it refuses it prints the
// program's own message on standard error and exits non-zero.
#include "app/Servizi.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/Segreti.h"
#include "core/StatoApplicazione.h"
#include "archives/Archivio.h"
#include "archives/DumpArchivio.h"
#include "calc/AvvioCalcolo.h"
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Impostazioni.h"
#include "core/ProgettoJson.h"
#include "drawing/vista/DrawkelControllo.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "exports/Configurazione.h"
#include "exports/Cornice.h"
#include "exports/DumpEsportazioni.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "platform/MessageBox.h"
#include "core/ProgettoVuoti.h"
#include "projectfile/DumpProgetto.h"
#include "projectfile/ScritturaDump.h"
#include "projectfile/Scrittura.h"
#include "plan/ImportaPiano.h"
#include "plan/Piano.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/Stampa.h"

#include "core/ServiziFinestre.h"
#include "platform/TestoNumeri.h"
#include "results/ui/frmGrafici.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

int stampa(const QJsonObject& oggetto)
{
    const QByteArray testo = QJsonDocument(oggetto).toJson(QJsonDocument::Indented);
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}

int uso()
{
    std::fputs("uso: caldavia-dump --version\n"
               "       caldavia-dump blank\n"
               "       caldavia-dump project FILE [--save OUT [--variant fvn|charts|xml|qrl]]\n"
               "       caldavia-dump results FILE\n"
               "       caldavia-dump dxf FILE [--write OUT --version V] [--png OUT]\n"
               "       caldavia-dump archive DBFILE [--export TABLE OUT.xml] [--import FILE.xml]\n"
               "       caldavia-dump export cened|sace|sicee|sicilia FILE OUT\n"
               "       caldavia-dump report FILE OUT.pdf [--rtf OUT.rtf] [--html OUT.htm]\n"
               "       caldavia-dump report FILE OUT.pdf --document NAME\n"
               "       caldavia-dump plan-import FILE.dxf OUT.fvn [--scale S] [--height H]\n",
               stderr);
    return 2;
}

// The value after an option ("--save OUT"), "" when absent.
QString opzione(const QStringList& argomenti, const QString& nome)
{
    const qsizetype i = argomenti.indexOf(nome);
    return i >= 0 && i + 1 < argomenti.size() ? argomenti.at(i + 1) : QString();
}

// A number given on the command line, written as in C: digits with a point
// before the decimals, an optional sign and exponent ("2.7", "-0.01",
// "1e-3"). Nothing for any other text ("2,7", "1,000", "2.7m", "nan"), which
// the program's input boxes would read otherwise (there "2.7" is 27).
std::optional<double> NumeroRigaComando(const QString& testo)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double valore = c.toDouble(testo, &ok);
    if (!ok || !std::isfinite(valore))
        return std::nullopt;
    return valore;
}

// The number after an option ("--height 2.7"), the default when the option
// is absent; nothing, with the message on standard error, when the option
// has no value or one that is not a plain number.
std::optional<double> NumeroOpzione(const QStringList& argomenti, const QString& nome, double predefinito)
{
    const qsizetype i = argomenti.indexOf(nome);
    if (i < 0)
        return predefinito;
    const QString testo = i + 1 < argomenti.size() ? argomenti.at(i + 1) : QString();
    const std::optional<double> valore = NumeroRigaComando(testo);
    if (!valore)
        std::fprintf(stderr, "%s: numero non valido: %s\n", qPrintable(nome), qPrintable(testo));
    return valore;
}

// The dump reads the user's settings and never changes them: the store is
// copied into a folder of this process, where the settings are opened from
// then on, so that what a verb writes (the recent files, the last folders,
// the program's folder) stays in the copy and goes with it.
class CopiaImpostazioni {
public:
    CopiaImpostazioni()
    {
        const QString originale = QSettings(QStringLiteral("Orvesta"), caldavia::TitoloProgramma).fileName();
        if (!cartella_.isValid())
            return;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella_.path());
        const QString copia = QSettings(QStringLiteral("Orvesta"), caldavia::TitoloProgramma).fileName();
        if (copia == originale || !QDir().mkpath(QFileInfo(copia).absolutePath()))
            return;
        // A store that cannot be read gives every key its default, as it
        // does to the program. A password an earlier version left in the
        // clear would move into the desktop's secret store on reading: the
        // dump needs none.
        if (QFileInfo::exists(originale) && QFile::copy(originale, copia))
            QSettings(copia, QSettings::IniFormat).remove(QStringLiteral("OrigineDati/PwdSQLServer"));
        pronta_ = true;
    }
    bool Pronta() const { return pronta_; }

private:
    QTemporaryDir cartella_;
    bool pronta_ = false;
};

// What the documents take from the user's settings, as the program has them
// after its start-up: who signs them (the designer, the order, the province
// and number of registration; the user's name and company in the footer) and
// whether the designer and the date are printed. Read before the defaults of
// the calculation are set (PreparaCalcolo), put back after.
struct FirmaDocumenti {
    QString nome_progettista, ordine, provincia_iscrizione, numero_iscrizione;
    QString NomeUtente, SocietaUtente;
    int16_t StampaProgettista = 0;
    int16_t StampaData = 0;
};

FirmaDocumenti LeggiFirmaDocumenti()
{
    // Read as the program reads them, with its secret store and its notices
    // (the services are not registered yet).
    caldavia::ServiziAvvio servizi = caldavia::Servizi();
    servizi.segreti = &caldavia::Segreti();
    servizi.avvisiImpostazioni = &caldavia::AvvisiDelleImpostazioni();
    caldavia::LeggiImpostazioni(caldavia::Impostazioni(), servizi);
    const caldavia::ImpostazioniUtente& i = caldavia::Impostazioni();
    return {i.nome_progettista, i.ordine, i.provincia_iscrizione, i.numero_iscrizione,
            i.NomeUtente,       i.SocietaUtente, i.StampaProgettista, i.StampaData};
}

// The signature into the settings, and the day's date as the documents'
// date, as the program sets it at start-up.
void ApplicaFirmaDocumenti(const FirmaDocumenti& f)
{
    caldavia::ImpostazioniUtente& i = caldavia::Impostazioni();
    i.nome_progettista = f.nome_progettista;
    i.ordine = f.ordine;
    i.provincia_iscrizione = f.provincia_iscrizione;
    i.numero_iscrizione = f.numero_iscrizione;
    i.NomeUtente = f.NomeUtente;
    i.SocietaUtente = f.SocietaUtente;
    i.StampaProgettista = f.StampaProgettista;
    i.StampaData = f.StampaData;
    caldavia::Stato().DataStampa = QDate::currentDate();
}

// The services and the settings the calculation reads (parameters, heating
// periods, legal tables) at their defaults, as a first start has them.
void PreparaCalcolo() { caldavia::AvviaServiziSenzaFinestre(); }

// caldavia-dump report: the catalogue document (the calculation report
// unless --document names another) built after the calculation as the
// preview builds it, written as PDF (and RTF and HTML, rebuilt as their
// exports do).
int DumpReport(const QStringList& argomenti)
{
    const FirmaDocumenti firma = LeggiFirmaDocumenti();
    PreparaCalcolo();
    ApplicaFirmaDocumenti(firma);
    if (caldavia::CaricaProgetto(caldavia::DocumentoCorrente(), argomenti.at(1),
                                 caldavia::ContestoComandiDelProgramma().Apertura())
        != caldavia::EsitoApertura::Aperto)
        return 1;
    QString nome = opzione(argomenti, QStringLiteral("--document"));
    if (nome.isEmpty())
        nome = caldavia::NomeCatalogo(caldavia::DocumentoCatalogo::RelazioneCalcolo);
    const std::optional<caldavia::DocumentoCatalogo> documento = caldavia::DocumentoDelCatalogo(nome);
    if (!documento) {
        std::fprintf(stderr, "%s\n", qPrintable(caldavia::TestoDocumentoSconosciuto(nome)));
        return 2;
    }
    caldavia::esegui_calcoli(caldavia::DocumentoCorrente(), caldavia::Impostazioni(), caldavia::ServiziCalcolo());
    // A document that prints no result is made whatever the calculation says.
    if (const QString& motivo = caldavia::ProgettoCorrente().CalcoloInterrotto;
        caldavia::StampaRisultatiCalcolo(*documento) && !motivo.isEmpty()) {
        std::fprintf(stderr, "%s\n", motivo.toLocal8Bit().constData());
        return 1;
    }
    // The program's report document with its state, and its open archive
    // windows (none here).
    const caldavia::DocumentoStampa report{caldavia::VSPrinter1(), caldavia::StatoReport(),
                                           &caldavia::ArchiviApertiDelProgramma()};
    caldavia::IniziaDocumento(report, nome, caldavia::Impostazioni(), caldavia::Comandi());
    caldavia::GeneraStampa(report, *documento);
    caldavia::TerminaDocumento(report);
    if (!caldavia::ScriviPdfAnteprima(report.documento, argomenti.at(2), caldavia::Impostazioni(),
                                      caldavia::Stato().TitoloApplicazione)) {
        std::fputs("Errore nella scrittura del file PDF.\n", stderr);
        return 1;
    }
    const auto rigenera = [&report, &documento] {
        caldavia::IniziaDocumento(report, QString(), caldavia::Impostazioni(), caldavia::Comandi());
        caldavia::GeneraStampa(report, *documento);
        caldavia::TerminaDocumento(report);
    };
    if (const QString rtf = opzione(argomenti, QStringLiteral("--rtf"));
        !rtf.isEmpty() && !caldavia::ScriviRtfAnteprima(report.documento, rtf, rigenera)) {
        std::fputs("Errore nella scrittura del file RTF.\n", stderr);
        return 1;
    }
    if (const QString html = opzione(argomenti, QStringLiteral("--html"));
        !html.isEmpty() && !caldavia::ScriviHtmlAnteprima(report.documento, html, rigenera)) {
        std::fputs("Errore nella scrittura del file HTML.\n", stderr);
        return 1;
    }
    return stampa(QJsonObject{{QStringLiteral("pages"), report.documento.NumeroPagine()}});
}

// caldavia-dump plan-import: a new project, the DXF imported as its plan and
// recognised with the given answers (scale 1, height 2.7, "Sì" to the
// questions), saved, and the records printed as `project` prints them. The
// numbers are typed into the input boxes as the locale writes them.
int DumpImportaPianta(const QStringList& argomenti)
{
    const std::optional<double> scala = NumeroOpzione(argomenti, QStringLiteral("--scale"), 1);
    const std::optional<double> altezza = NumeroOpzione(argomenti, QStringLiteral("--height"), 2.7);
    if (!scala || !altezza)
        return 2;
    // What the input boxes refuse is refused here, before anything is done:
    // the boxes take no sign, and a scale must be above 0.
    const QString rifiutoScala = caldavia::RifiutoScalaImportazione(*scala);
    const QString rifiutoAltezza = caldavia::RifiutoAltezzaImportazione(*altezza);
    for (const auto& [nome, rifiuto] : {std::pair{"--scale", rifiutoScala}, std::pair{"--height", rifiutoAltezza}})
        if (!rifiuto.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", nome, qPrintable(rifiuto));
            return 2;
        }
    const QStringList risposte = {caldavia::FormatNumero(*scala, QString()),
                                  caldavia::FormatNumero(*altezza, QString())};
    PreparaCalcolo();
    caldavia::DocumentoProgetto& documento = caldavia::DocumentoCorrente();
    caldavia::NuovoProgetto(documento);
    caldavia::Progetto& progetto = documento.Aperto();
    const QString dxf = QFileInfo(argomenti.at(1)).absoluteFilePath();
    const QString out = QFileInfo(argomenti.at(2)).absoluteFilePath();
    caldavia::PorteImportaPiano porte;
    porte.ScegliFileDXF = [&dxf] { return dxf; };
    // Each question is answered once: a question asked again (the drawing
    // refused the scale) is cancelled, and nothing is saved.
    bool risposteDate[2] = {false, false};
    bool richiesta = false;
    porte.inboxs = [&](const QString& etichetta, const QString&) {
        const qsizetype domanda = etichetta.startsWith(QLatin1String("Scala del disegno")) ? 0 : 1;
        if (risposteDate[domanda]) {
            richiesta = true;
            return QString();
        }
        risposteDate[domanda] = true;
        return risposte.at(domanda);
    };
    float altezzaElemento = 0;
    bool importato = false;
    {
        caldavia::CatturaMessaggi messaggi({caldavia::RispostaMessaggio::Si});
        const caldavia::ContestoPiano contesto{caldavia::Stato(), caldavia::Impostazioni(), caldavia::Comandi(),
                                               caldavia::sbStatusBar(), caldavia::Finestre()};
        importato = caldavia::mnuImportaDXF_Click(
            progetto, caldavia::PianoDi(progetto, contesto.impostazioni, contesto.comandi), altezzaElemento, porte,
            contesto);
        for (const caldavia::Messaggio& m : messaggi.messaggi)
            std::fprintf(stderr, "%s\n", qPrintable(m.testo));
    }
    if (!importato || richiesta)
        return 1;
    if (!caldavia::SalvaProgettoXML(documento, out, caldavia::ContestoComandiDelProgramma().Salvataggio()))
        return 3;
    // No project file was read: nothing beside the model.
    return stampa(caldavia::ProgettoLettoInJson(documento, caldavia::RisultatoLettura{}));
}

// A save with charts draws them: a widget application on the offscreen
// platform, the charts window's pictures as the writer's service.
bool SalvaConGrafici(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--variant") == 0 && qstrcmp(argv[i + 1], "charts") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // A picture of a drawing needs fonts, a save with charts draws them: a
    // GUI application (with widgets for the charts), without a display.
    bool immagine = false;
    for (int i = 1; i < argc; ++i)
        immagine = immagine || std::strcmp(argv[i], "--png") == 0 || (i == 1 && std::strcmp(argv[i], "report") == 0);
    const bool grafici = SalvaConGrafici(argc, argv);
    // A report may hold charts (the chart printout), which need widgets.
    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (immagine || grafici)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::unique_ptr<QCoreApplication> app = grafici || report ? std::make_unique<QApplication>(argc, argv)
        : immagine                                        ? std::make_unique<QGuiApplication>(argc, argv)
                                                          : std::make_unique<QCoreApplication>(argc, argv);
    if (grafici)
        caldavia::Finestre().ImmaginiGraficiFile = [](bool xmlSemplice) {
            return caldavia::ImmaginiGraficiFuoriCornice(caldavia::DocumentoCorrente(), caldavia::Stato(),
                                                         caldavia::Impostazioni(), caldavia::ServiziCalcolo(),
                                                         caldavia::Comandi(), caldavia::sbStatusBar(),
                                                         caldavia::Finestre(), xmlSemplice);
        };
    caldavia::DocumentoDelProgramma();
    QCoreApplication::setOrganizationName(QStringLiteral("Orvesta"));
    QCoreApplication::setApplicationName(QStringLiteral("Caldavia 6"));
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    if (argomenti.isEmpty())
        return uso();
    const CopiaImpostazioni impostazioni;
    if (!impostazioni.Pronta()) {
        std::fputs("Impossibile leggere le impostazioni dell'utente.\n", stderr);
        return 1;
    }
    const QString verbo = argomenti.first();

    if (verbo == QLatin1String("--version"))
        return stampa(QJsonObject{{QStringLiteral("program"), QStringLiteral("Caldavia 6")},
                                  {QStringLiteral("version"), QStringLiteral(CALDAVIA_VERSION)}});
    if (verbo == QLatin1String("blank")) {
        caldavia::NuovoProgetto(caldavia::DocumentoCorrente());
        return stampa(caldavia::ModelloInJson(caldavia::ProgettoCorrente()));
    }
    if (verbo == QLatin1String("project") && argomenti.size() >= 2) {
        const QString salva = opzione(argomenti, QStringLiteral("--save"));
        if (salva.isEmpty())
            return caldavia::DumpProgetto(caldavia::DocumentoCorrente(),
                                          caldavia::ContestoComandiDelProgramma().Apertura(), argomenti.at(1));
        QString variante = opzione(argomenti, QStringLiteral("--variant"));
        if (variante.isEmpty())
            variante = QStringLiteral("fvn");
        PreparaCalcolo();
        return caldavia::DumpSalvaProgetto(caldavia::DocumentoCorrente(), argomenti.at(1), salva, variante,
                                           caldavia::ContestoComandiDelProgramma());
    }
    if (verbo == QLatin1String("results") && argomenti.size() >= 2) {
        PreparaCalcolo();
        if (caldavia::CaricaProgetto(caldavia::DocumentoCorrente(), argomenti.at(1),
                                     caldavia::ContestoComandiDelProgramma().Apertura())
            != caldavia::EsitoApertura::Aperto)
            return 1;
        caldavia::esegui_calcoli(caldavia::DocumentoCorrente(), caldavia::Impostazioni(), caldavia::ServiziCalcolo());
        if (const QString& motivo = caldavia::ProgettoCorrente().CalcoloInterrotto; !motivo.isEmpty()) {
            std::fprintf(stderr, "%s\n", motivo.toLocal8Bit().constData());
            return 1;
        }
        return stampa(caldavia::RisultatiInJson(caldavia::ProgettoCorrente(),
                                                caldavia::ParametriCalcoloDa(caldavia::Impostazioni())));
    }
    if (verbo == QLatin1String("dxf") && argomenti.size() >= 2) {
        if (const QString png = opzione(argomenti, QStringLiteral("--png")); !png.isEmpty())
            return caldavia::DumpDxfPng(argomenti.at(1), png);
        const QString scrivi = opzione(argomenti, QStringLiteral("--write"));
        if (scrivi.isEmpty())
            return caldavia::DumpDxf(argomenti.at(1));
        return caldavia::DumpDxfScrivi(argomenti.at(1), scrivi, opzione(argomenti, QStringLiteral("--version")));
    }
    if (verbo == QLatin1String("archive") && argomenti.size() >= 2)
        return caldavia::DumpArchivio(caldavia::sbStatusBar(), argomenti.mid(1));
    if (verbo == QLatin1String("export") && argomenti.size() >= 4) {
        PreparaCalcolo();
        const int esito = caldavia::DumpEsportazione(
            {caldavia::DocumentoCorrente(), caldavia::Impostazioni(), caldavia::Stato(), caldavia::Comandi(),
             caldavia::sbStatusBar(), caldavia::Finestre(), caldavia::Esportazioni(), caldavia::ServiziCalcolo()},
            caldavia::ContestoComandiDelProgramma().Apertura(),
            caldavia::ParametriDaImpostazioni(caldavia::Impostazioni()), argomenti.mid(1));
        return esito == 2 ? uso() : esito;
    }
    if (verbo == QLatin1String("report") && argomenti.size() >= 3)
        return DumpReport(argomenti);
    if (verbo == QLatin1String("plan-import") && argomenti.size() >= 3)
        return DumpImportaPianta(argomenti);
    return uso();
}
