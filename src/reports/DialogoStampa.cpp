#include "reports/DialogoStampa.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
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

void elaboraEventi()
{
    if (Finestre().ElaboraEventi)
        Finestre().ElaboraEventi();
}

// The hourglass while the documents are built; on every way out the
// document begun is ended and the pointer put back.
class CostruzioneStampa {
public:
    CostruzioneStampa() { Puntatore::Clessidra(); }
    ~CostruzioneStampa()
    {
        if (VSPrinter1().InCorso())
            TerminaDocumento();
        Puntatore::Predefinito();
    }
    CostruzioneStampa(const CostruzioneStampa&) = delete;
    CostruzioneStampa& operator=(const CostruzioneStampa&) = delete;
};

} // namespace

const std::vector<CasellaStampa>& CaselleStampa()
{
    static const std::vector<CasellaStampa> caselle = {
        {0, QStringLiteral("Relazione di calcolo"), QStringLiteral("Relazione di calcolo"), true},
        {1, QStringLiteral("Grafici"), QStringLiteral("Grafici"), true},
        {2, QStringLiteral("Relazione tecnica D.Lgs. 311/06"),
         QStringLiteral("Relazione tecnica D.Lgs. 311/06 - Allegato E"), false},
        {13, QStringLiteral("Targa energetica"), QStringLiteral("Targa energetica"), false},
        {14, QStringLiteral("Dichiarazione di rispondenza"),
         QStringLiteral("Dichiarazione di rispondenza (formato esteso)"), false},
        {15, QStringLiteral("Attestato di qualificazione energetica"),
         QStringLiteral("Attestato di qualificazione energetica - Allegato A"), false},
        {3, QStringLiteral("Scheda materiale"), QStringLiteral("Scheda materiale"), true},
        {4, QStringLiteral("Elenco materiali"), QStringLiteral("Elenco materiali"), true},
        {5, QStringLiteral("Scheda struttura edilizia"), QStringLiteral("Scheda struttura edilizia"), true},
        {6, QStringLiteral("Elenco strutture edilizie"), QStringLiteral("Elenco strutture edilizie"), true},
        {7, QStringLiteral("Scheda ponte termico"), QStringLiteral("Scheda ponte termico"), true},
        {8, QStringLiteral("Elenco ponti termici"), QStringLiteral("Elenco ponti termici"), true},
        {9, QStringLiteral("Scheda dati climatici"), QStringLiteral("Scheda dati climatici"), true},
        {10, QStringLiteral("Elenco dati climatici"), QStringLiteral("Elenco dati climatici"), true},
        {11, QStringLiteral("Scheda generatore di calore"), QStringLiteral("Scheda generatore di calore"), true},
        {12, QStringLiteral("Elenco generatori di calore"), QStringLiteral("Elenco generatori di calore"), true},
    };
    return caselle;
}

bool CasellaStampaAbilitata(int indice, const StatoApplicazione& s)
{
    switch (indice) {
    case 0: case 1: case 2: case 13: case 14: return s.ProgettoAperto;
    case 3: case 4: return s.ArchivioMaterialiAperto;
    case 5: case 6: return s.ArchivioStruttureAperto;
    case 7: case 8: return s.ArchivioPontiAperto;
    case 9: case 10: return s.ArchivioDatiClimaticiAperto;
    case 11: case 12: return s.ArchivioGeneratoriAperto;
    default: return true;
    }
}

frmStampa::frmStampa(const StatoApplicazione& stato, const ContestoSalvataggioReport& contesto)
    : ModelloDialogo(QStringLiteral("frmStampa"), QStringLiteral("Stampa")), contesto_(contesto)
{
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Stampa su"));
    Opzione(NomeIndice(Option1, 0), DescrizioneStampante(), QStringLiteral("Frame1"));
    Opzione(NomeIndice(Option1, 1), QStringLiteral("File RTF (compatibile Microsoft Word)"), QStringLiteral("Frame1"));
    Opzione(NomeIndice(Option1, 2), QStringLiteral("File PDF (compatibile Acrobat Reader)"), QStringLiteral("Frame1"));
    Opzione(NomeIndice(Option1, 3), QStringLiteral("Salva come pagina Web"), QStringLiteral("Frame1"));
    // Without a printer the files stay: the printer's option is off, says
    // why, and the PDF is chosen in its place.
    if (StampantePresente(Comandi())) {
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
        const bool archivio = c.indice >= 3 && c.indice <= 12;
        if (archivio)
            continue;
        Spunta(casella(c.indice), c.caption, frame2);
        if (++sinistra == 1)
            Cornice(frame3, QString(), frame2, true).righe = 6;
    }
    for (const CasellaStampa& c : CaselleStampa())
        if (c.indice >= 3 && c.indice <= 12)
            Spunta(casella(c.indice), c.caption, frame3);
    for (const CasellaStampa& c : CaselleStampa()) {
        (*this)[casella(c.indice)].visibile = c.visibile;
        (*this)[casella(c.indice)].abilitato = CasellaStampaAbilitata(c.indice, stato);
    }

    Controllo& ok = Pulsante(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    ok.predefinito = true;
    ok.abilitato = false;
    Pulsante(QStringLiteral("Command1"), QStringLiteral("Imposta...")).abilitato = OpzioneScelta(Option1) == 0;
    Pulsante(QStringLiteral("cmdCancel"), QStringLiteral("Annulla")).annulla = true;
}

QStringList frmStampa::DocumentiScelti() const
{
    QStringList nomi;
    for (const CasellaStampa& c : CaselleStampa())
        if ((*this)[casella(c.indice)].indice == 1)
            nomi << c.documento;
    return nomi;
}

void frmStampa::suClic(const QString& nome)
{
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
    bool scelta = false;
    for (int i = 0; i <= 15 && !scelta; ++i)
        scelta = (*this)[casella(i)].indice == 1;
    (*this)[QStringLiteral("cmdOK")].abilitato = scelta;
}

void frmStampa::Option1_Click()
{
    (*this)[QStringLiteral("Command1")].abilitato = OpzioneScelta(Option1) == 0;
}

void frmStampa::Command1_Click()
{
    if (ImpostaPaginaReport(contesto_.impostazioni))
        (*this)[NomeIndice(Option1, 0)].testo = DescrizioneStampante();
}

void frmStampa::cmdOK_Click()
{
    StatoReport().NomeElencoCorrente.clear();
    const int uscita = OpzioneScelta(Option1);
    std::optional<FormatoReport> formatoFile;
    if (uscita == 1)
        formatoFile = FormatoReport::Rtf;
    else if (uscita == 3)
        formatoFile = FormatoReport::Html;
    std::optional<QString> file;
    if (formatoFile) {
        file = ScegliFileReport(contesto_, *formatoFile);
        if (!file)
            return;
        sbStatusBar().ImpostaTesto(1, TestoSalvataggioReport(*formatoFile));
        elaboraEventi();
        RicordaCartellaReport(contesto_.impostazioni, *formatoFile, *file);
    }
    {
        CostruzioneStampa costruzione;
        if (uscita == 2)
            sbStatusBar().ImpostaTesto(1, QStringLiteral("Preparazione stampa in corso..."));
        elaboraEventi();
        IniziaDocumento(QString(), contesto_.impostazioni);
        bool costruito = false;
        for (const QString& documento : DocumentiScelti()) {
            if (costruito)
                VSPrinter1().NuovaPagina();
            GeneraStampa(documento);
            costruito = true;
        }
    }
    if (uscita == 0)
        StampaReport();
    // The file is written from the finished document; a failed writing
    // leaves the file that was there whole.
    bool scritto = true;
    if (formatoFile == FormatoReport::Rtf)
        scritto = ScriviRtfAnteprima(*file, nullptr);
    else if (formatoFile == FormatoReport::Html)
        scritto = ScriviHtmlAnteprima(*file, nullptr);
    sbStatusBar().ImpostaTesto(1, QString());
    if (uscita == 2)
        SalvaPdf(contesto_);
    if (!scritto)
        MessaggioErrore(ErroreScritturaReport(*formatoFile));
    Chiudi(EsitoDialogo::Ok, QString());
}

void MostraDialogoStampa(const StatoApplicazione& stato, const ContestoSalvataggioReport& contesto)
{
    frmStampa dialogo(stato, contesto);
    EseguiDialogo(dialogo);
}

} // namespace caldavia
