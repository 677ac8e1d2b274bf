/*
 * Checks how the program starts and closes: the project path is read from the command line and
 * opened, start values fill the shared state, and number separators follow the locale. The start
 * tests work on the globals Stato(), Servizi() and Separatori(), so replaced hooks and the default
 * locale are put back afterwards. The closing tests drive RichiestaChiusura with a fake window and
 * two callbacks for Save and Save As. Its outcome is read from the returned EsitoChiusura, the
 * project's modified flag and the messages that CatturaMessaggi collects in place of a dialog.
 */
#include "core/Avvio.h"
#include "ambiente_prova.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Stands in for the main window: setters keep the last value, counters tell how often a call came,
// and fileStatus can be set by a test and read back after the request has zeroed it.
class FinestraFinta : public FinestraPrincipaleAvvio {
public:
    void ImpostaTitolo(const QString& t) override { titolo = t; }
    void ImpostaIconaProgramma() override {}
    void MostraToolbar(bool v) override { toolbar = v; }
    void MostraBarraStato(bool v) override { barra = v; }
    void InstallaMenuIcone() override { ++installazioni; }
    void RimuoviMenuIcone() override { ++rimozioni; }
    int FileStatusProgettoAttivo() const override { return fileStatus; }
    void AzzeraFileStatusProgettoAttivo() override { fileStatus = 0; }
    void LasciaAnteprima() override { ++anteprimeLasciate; }

    QString titolo;
    bool toolbar = false, barra = false;
    int installazioni = 0, rimozioni = 0, anteprimeLasciate = 0;
    // With -1 no project editor is active, so the drawing plays no part in closing unless a test
    // sets another value.
    int fileStatus = -1;
};

// Starts each test with an unchanged project that has been saved before, and no preview.
// ProgettoCorrente() and documento_.Aperto() must be the same project: the callbacks clear the
// modified flag through the first, and the checks read it through the second.
struct ChiusuraTest : ::testing::Test {
    // The test's own document, handed to what it tests.
    prova::DocumentoDiProva documento_;
    void SetUp() override
    {
        ProgettoCorrente().NomeProgetto = QStringLiteral("casa.fvn");
        ProgettoCorrente().ProgettoModificato = false;
        ProgettoCorrente().ProgettoMaiSalvato = false;
        Stato().AnteprimaVisibile = false;
    }
    void TearDown() override
    {
        Stato().AnteprimaVisibile = false;
        ProgettoCorrente().ProgettoModificato = false;
    }
    FinestraFinta finestra;
    int salvataggi = 0, salvataggiConNome = 0;
    bool salvataggioRiesce = true;
    bool dialogoCompletato = true;
    // The callback returns nothing, so a failed save shows only in the modified flag that stays
    // set.
    std::function<void()> salva = [this] {
        ++salvataggi;
        if (salvataggioRiesce)
            ProgettoCorrente().ProgettoModificato = false;
    };
    // Save As also reports through SalvataggioConNomeEseguito; a cancelled dialog touches neither
    // flag.
    std::function<void()> salvaConNome = [this] {
        ++salvataggiConNome;
        if (dialogoCompletato) {
            Stato().SalvataggioConNomeEseguito = true;
            ProgettoCorrente().ProgettoModificato = false;
        }
    };
};

// Outer blanks go first, then a pair of quotes. A lone quote is no pair and stays as it is, while
// two quotes with nothing between them give an empty path.
TEST(Avvio, CommandLinePath)
{
    struct Caso {
        const char* riga;
        const char* percorso;
    };
    const Caso casi[] = {
        {"\"/home/a/casa.fvn\"", "/home/a/casa.fvn"},
        {"  \"/home/a/casa.fvn\"  ", "/home/a/casa.fvn"},
        {"/home/a/casa.fvn", "/home/a/casa.fvn"}, // without quotes it is kept whole
        {"\"", "\""},
        {"\"\"", ""},
        {"\"/a b/c.fvn\"", "/a b/c.fvn"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PercorsoDaRigaComando(QString::fromUtf8(c.riga)), QString::fromUtf8(c.percorso)) << c.riga;
}

TEST(Avvio, CommandLineOpen)
{
    QTemporaryDir dir;
    const QString esistente = dir.filePath(QStringLiteral("Casa.QRL"));
    QFile f(esistente);
    // An empty file is enough: only its existence counts, because the loader is replaced below.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QStringList caricati;
    bool quirela = false;
    // Declared after the two locals that the hook captures by reference, so it is destroyed before
    // them and puts the hooks back even when an ASSERT leaves the test early.
    GuardiaValore<ServiziAvvio> avvio{Servizi()};
    Servizi().CaricaProgetto = [&](const QString& p) -> int16_t {
        caricati << p;
        // Read inside the call, since the flag is down again once the opening is over.
        quirela = Stato().AperturaProgettoQuirela;
        return 0;
    };
    {
        CatturaMessaggi cattura;
        ApriProgettoRigaComando(Stato(), Servizi(), QStringLiteral("\"") + dir.filePath(QStringLiteral("manca.fvn")) +
                                QStringLiteral("\""));
        // An unclosed quote is taken as part of a file name and not found, which makes the second
        // message. The blank line after it gives no message and loads nothing.
        ApriProgettoRigaComando(Stato(), Servizi(), QStringLiteral("\"x"));
        ApriProgettoRigaComando(Stato(), Servizi(), QStringLiteral("   "));
        ASSERT_EQ(cattura.messaggi.size(), 2u);
        EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("File non trovato."));
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Informazione);
        EXPECT_TRUE(caricati.isEmpty());

        ApriProgettoRigaComando(Stato(), Servizi(), QStringLiteral("\"") + esistente + QStringLiteral("\""));
        EXPECT_EQ(cattura.messaggi.size(), 2u);
        // Started in the project's folder with its bare name: the project
        // gets its whole path.
        const QString prima = QDir::currentPath();
        // The current folder belongs to the whole process, so it is put back right after the call,
        // before any check.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        ApriProgettoRigaComando(Stato(), Servizi(), QStringLiteral("Casa.QRL"));
        QDir::setCurrent(prima);
        EXPECT_EQ(cattura.messaggi.size(), 2u);
    }
    Servizi().CaricaProgetto = nullptr;
    ASSERT_EQ(caricati, (QStringList{esistente, esistente}));
    EXPECT_TRUE(quirela); // the "qrl" test ignores letter case
    EXPECT_FALSE(Stato().AperturaProgettoQuirela);
}

TEST(Avvio, StartValues)
{
    prova::DocumentoDiProva documento_;
    InizializzaVariabili(Stato(), documento_.Aperto());
    EXPECT_FLOAT_EQ(Stato().PiGreco, 3.14159265f);
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("(senza nome)"));
    EXPECT_TRUE(documento_.Aperto().ProgettoMaiSalvato);
    EXPECT_EQ(Stato().NomiMesi[1], QStringLiteral("gennaio"));
    EXPECT_EQ(Stato().NomiMesi[12], QStringLiteral("dicembre"));
    EXPECT_EQ(Stato().GiorniMese[2], 28);
    int giorni = 0;
    // Months count from 1, so index 0 is not looked at. The sum of 365 covers the months whose
    // length is not checked one by one.
    for (int m = 1; m <= 12; ++m)
        giorni += Stato().GiorniMese[m];
    EXPECT_EQ(giorni, 365);
    EXPECT_FLOAT_EQ(Stato().CoefficientiVento[1][4], 0.025f);
    EXPECT_FLOAT_EQ(Stato().CoefficientiVento[4][2], 0.594f);
    EXPECT_FLOAT_EQ(Stato().CoefficientiVento[0][0], 0.0f);
    EXPECT_FLOAT_EQ(Stato().CoefficientiVento[2][0], 0.0f);

    InizializzaDatiApplicazione(Stato());
    EXPECT_FLOAT_EQ(Stato().NumeroVersione, 6.19f);
    EXPECT_TRUE(QDir(Stato().CartellaTemporanea).exists());
    // The folder is kept without a closing slash because FileTemporaneo puts one between folder
    // and name; with both, the path would hold two.
    EXPECT_FALSE(Stato().CartellaTemporanea.endsWith(QLatin1Char('/')));
    EXPECT_EQ(FileTemporaneo(QStringLiteral("~temp.dxf")), Stato().CartellaTemporanea + QStringLiteral("/~temp.dxf"));
}

TEST(Avvio, SeparatorsFollowTheLocale)
{
    // A default-built QLocale copies the current default, which is what the end of the test needs
    // to put back.
    const QLocale prima;
    const struct {
        QLocale::Language lingua;
        QLocale::Territory paese;
        const char* decimale;
        const char* migliaia;
    } casi[] = {{QLocale::Italian, QLocale::Italy, ",", "."},
                {QLocale::English, QLocale::UnitedStates, ".", ","}};
    for (const auto& c : casi) {
        QLocale::setDefault(QLocale(c.lingua, c.paese));
        // Must follow setDefault, as the separators are taken from the default locale at the time
        // of the call. The same pair of calls at the end restores them for later tests.
        ImpostaSeparatoriDecimali();
        EXPECT_EQ(QString(Separatori().decimale), QString::fromUtf8(c.decimale));
        EXPECT_EQ(QString(Separatori().migliaia), QString::fromUtf8(c.migliaia));
    }
    QLocale::setDefault(prima);
    ImpostaSeparatoriDecimali();
}

// The fifth argument tells the window's close box (true) from the menu's Esci (false). The fake
// LasciaAnteprima only counts, so it does not itself take the preview down before the second
// request.
TEST_F(ChiusuraTest, PreviewCloseBoxOnlyLeavesPreview)
{
    Stato().AnteprimaVisibile = true;
    documento_.Aperto().ProgettoModificato = true;
    CatturaMessaggi cattura;
    EXPECT_EQ(RichiestaChiusura(finestra, Stato(), documento_.Aperto(), true, salva, salvaConNome), EsitoChiusura::AnteprimaLasciata);
    EXPECT_EQ(finestra.anteprimeLasciate, 1);
    EXPECT_TRUE(cattura.messaggi.empty());
    // Esci from the menu asks the question as usual.
    CatturaMessaggi annulla({RispostaMessaggio::Annulla});
    EXPECT_EQ(RichiestaChiusura(finestra, Stato(), documento_.Aperto(), false, salva, salvaConNome), EsitoChiusura::Annullata);
    EXPECT_EQ(annulla.messaggi.size(), 1u);
}

TEST_F(ChiusuraTest, UnchangedProjectClosesWithoutQuestion)
{
    CatturaMessaggi cattura;
    EXPECT_EQ(RichiestaChiusura(finestra, Stato(), documento_.Aperto(), true, salva, salvaConNome), EsitoChiusura::Prosegui);
    EXPECT_TRUE(cattura.messaggi.empty());
}

TEST_F(ChiusuraTest, Answers)
{
    struct Caso {
        const char* nome;
        RispostaMessaggio risposta;
        bool maiSalvato;
        bool riesce;
        EsitoChiusura esito;
        // "No" and a successful save both end with the flag cleared; a cancelled question or a
        // failed save leaves it set, so the changes still count as unsaved.
        bool modificatoDopo;
    };
    const Caso casi[] = {
        {"cancel", RispostaMessaggio::Annulla, false, true, EsitoChiusura::Annullata, true},
        {"no", RispostaMessaggio::No, false, true, EsitoChiusura::Prosegui, false},
        {"yes, saved", RispostaMessaggio::Si, false, true, EsitoChiusura::Prosegui, false},
        {"yes, save failed", RispostaMessaggio::Si, false, false, EsitoChiusura::Annullata, true},
        {"yes, save as done", RispostaMessaggio::Si, true, true, EsitoChiusura::Prosegui, false},
        {"yes, save as cancelled", RispostaMessaggio::Si, true, false, EsitoChiusura::Annullata, true},
    };
    for (const Caso& c : casi) {
        documento_.Aperto().ProgettoModificato = true;
        documento_.Aperto().ProgettoMaiSalvato = c.maiSalvato;
        Stato().SalvataggioConNomeEseguito = true; // must be reset by the close itself
        // One value drives both callbacks, so whichever save the request picks succeeds or fails
        // as the case says.
        salvataggioRiesce = dialogoCompletato = c.riesce;
        // A fresh capture for each case gives one scripted answer and makes the count of one
        // belong to this case alone.
        CatturaMessaggi cattura({c.risposta});
        EXPECT_EQ(RichiestaChiusura(finestra, Stato(), documento_.Aperto(), false, salva, salvaConNome), c.esito) << c.nome;
        EXPECT_EQ(documento_.Aperto().ProgettoModificato, c.modificatoDopo) << c.nome;
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].testo,
                  QStringLiteral("Il progetto \"casa.fvn\" è cambiato.\n\nSalvare i cambiamenti?"));
        EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
        EXPECT_EQ(cattura.messaggi[0].pulsanti, PulsantiMessaggio::SiNoAnnulla);
    }
}

TEST_F(ChiusuraTest, ChangedDrawingCountsOnlyInProjectEditor)
{
    // SetUp leaves the project itself unchanged, so the drawing's status of 2 must bring up the
    // question by itself.
    finestra.fileStatus = 2;
    CatturaMessaggi cattura({RispostaMessaggio::No});
    EXPECT_EQ(RichiestaChiusura(finestra, Stato(), documento_.Aperto(), true, salva, salvaConNome), EsitoChiusura::Prosegui);
    EXPECT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(finestra.fileStatus, 0); // the editor's own close then asks nothing

    finestra.fileStatus = -1; // another window active: the drawing is not looked at
    CatturaMessaggi nessuna;
    EXPECT_EQ(RichiestaChiusura(finestra, Stato(), documento_.Aperto(), true, salva, salvaConNome), EsitoChiusura::Prosegui);
    EXPECT_TRUE(nessuna.messaggi.empty());
}

} // namespace CALDAVIA_ID_SORGENTE
