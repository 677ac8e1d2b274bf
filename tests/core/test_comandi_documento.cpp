// The commands that follow a document's notices (CollegaComandiAlDocumento)
// and the core's helpers on instances of their own: whatever a test or the
// program hands in is what they change, and nothing else.
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/InputNumerico.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

#include <QObject>
#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// A document with commands, status bar, state and windows of its own.
struct Proprio {
    RegistroComandi comandi;
    BarraStato barra;
    StatoApplicazione stato;
    ServiziFinestre finestre;
    DocumentoProgetto documento;
    Proprio() { CollegaComandiAlDocumento(documento, {comandi, barra, stato, finestre}); }
    bool Abilitata(const char* nome) const { return comandi.TrovaVoce(QString::fromLatin1(nome))->Abilitata(); }
};

TEST(ComandiDelDocumento, TheSaveCommandsFollowAChangeBeforeAnyWindowHearsIt)
{
    Proprio p;
    const bool salvaProgramma = Comandi().Voce(QStringLiteral("menu_salvan")).Abilitata();
    struct Caso {
        bool maiSalvato;
        bool salva;
    };
    for (const Caso c : {Caso{true, false}, Caso{false, true}}) {
        for (const char* nome : {"menu_salva", "menu_salvan", "mnuFileExportQuirela"})
            p.comandi.Voce(QString::fromLatin1(nome)).ImpostaAbilitata(false);
        p.documento.Aperto().ProgettoMaiSalvato = c.maiSalvato;
        // A window that listens hears the change with the menus already set.
        std::vector<bool> sentite;
        QObject finestra;
        QObject::connect(&p.documento.Avvisi(), &AvvisiProgetto::modificato, &finestra, [&] {
            sentite = {p.Abilitata("menu_salva"), p.Abilitata("menu_salvan"), p.Abilitata("mnuFileExportQuirela")};
        });
        SegnaProgettoModificato(p.documento);
        EXPECT_TRUE(p.documento.Aperto().ProgettoModificato);
        EXPECT_EQ(sentite, (std::vector<bool>{c.salva, true, true})) << c.maiSalvato;
    }
    // The program's registry is not this document's.
    EXPECT_EQ(Comandi().Voce(QStringLiteral("menu_salvan")).Abilitata(), salvaProgramma);
}

TEST(ComandiDelDocumento, ANewProjectPutsTheCommandsAndTheSnapModeBack)
{
    Proprio p;
    bool pianta = false;
    p.finestre.EditorMostraPianta = [&] { return pianta; };
    for (const bool conPianta : {false, true}) {
        pianta = conPianta;
        SegnaProgettoModificato(p.documento);
        AbilitaMenuProgetto(p.comandi);
        AttivaToolbarDisegno(p.comandi, 1);
        p.barra.ImpostaTesto(2, QStringLiteral("X: 1"));
        p.stato.ModalitaSnap = 3;
        p.comandi.Voce(QStringLiteral("mnuDisegnoSnapCentro")).ImpostaSpuntata(true);
        p.comandi.Voce(QStringLiteral("mnuDisegnoSnapNessuno")).ImpostaSpuntata(false);

        NuovoProgetto(p.documento);

        for (const char* nome : {"menu_salva", "menu_salvan", "mnuFileExportQuirela", "menu_fabbisogno"})
            EXPECT_FALSE(p.Abilitata(nome)) << nome;
        EXPECT_FALSE(p.comandi.TrovaPulsante(QStringLiteral("Cut"))->Abilitato());
        // The drawing toolbar comes back only when the editor shows its plan.
        EXPECT_EQ(p.Abilitata("mnuPlanimetria"), conPianta);
        EXPECT_EQ(p.comandi.TrovaPulsante(QStringLiteral("Pan"))->Abilitato(), conPianta);
        EXPECT_EQ(p.barra.Testo(2), QString());
        EXPECT_EQ(p.stato.ModalitaSnap, 0);
        EXPECT_TRUE(p.comandi.TrovaVoce(QStringLiteral("mnuDisegnoSnapNessuno"))->Spuntata());
        EXPECT_FALSE(p.comandi.TrovaVoce(QStringLiteral("mnuDisegnoSnapCentro"))->Spuntata());
        EXPECT_FALSE(p.documento.Aperto().ProgettoModificato);
    }
}

// Closing the project's windows alone leaves the snap mode: only a new
// project puts it back.
TEST(ComandiDelDocumento, ClosingTheWindowsKeepsTheSnapMode)
{
    Proprio p;
    p.stato.ModalitaSnap = 5;
    AbilitaMenuProgetto(p.comandi);
    ChiudiFinestreProgetto(p.documento);
    EXPECT_EQ(p.stato.ModalitaSnap, 5);
    EXPECT_FALSE(p.Abilitata("menu_fabbisogno"));
}

// A document whose notices nobody connected changes no registry.
TEST(ComandiDelDocumento, AnUnconnectedDocumentLeavesEveryRegistryAlone)
{
    Proprio p;
    DocumentoProgetto solo;
    p.comandi.Voce(QStringLiteral("menu_salvan")).ImpostaAbilitata(false);
    SegnaProgettoModificato(solo);
    NuovoProgetto(solo);
    EXPECT_TRUE(solo.Aperto().ProgettoMaiSalvato);
    EXPECT_FALSE(p.Abilitata("menu_salvan"));
}

// The number entry reports where it is told: the status bar, the state's
// MessaggiSospesi and the windows' beep handed in.
TEST(NumeriPropri, TheRangeChecksReportThroughWhatTheyAreGiven)
{
    BarraStato barra;
    StatoApplicazione stato;
    ServiziFinestre finestre;
    int beep = 0;
    finestre.Beep = [&] { ++beep; };
    const ContestoNumeri numeri{barra, stato, finestre};
    const QString programma = sbStatusBar().Testo(1);

    EXPECT_EQ(ControllaIntervalloSingolo(numeri, 12, 0, 10, QStringLiteral("Spessore")), 10.0f);
    EXPECT_EQ(barra.Testo(1), QStringLiteral("Spessore troppo elevato"));
    EXPECT_EQ(beep, 2);
    EXPECT_TRUE(barra.TimerAvviato());

    EXPECT_EQ(ControllaIntervallo(barra, stato, 0, 0, 10, QStringLiteral("Area"), 1), 0.0);
    EXPECT_EQ(barra.Testo(1), QStringLiteral("Area troppo bassa"));

    stato.MessaggiSospesi = true;
    barra.ImpostaTesto(1, QString());
    RegolaNumero r = RegolaCasella(0, 10, "Lunghezza", 1, QStringLiteral("##0.0"), false, VerificaIntervallo::Singolo);
    float campo = 3;
    const EsitoNumero e = CommitNumero(numeri, QStringLiteral("25"), r, campo);
    EXPECT_EQ(campo, 10.0f); // still limited, silently
    EXPECT_EQ(e.testo, TestoNumero(10, r));
    EXPECT_EQ(barra.Testo(1), QString());
    EXPECT_EQ(beep, 2);

    EXPECT_EQ(sbStatusBar().Testo(1), programma); // the program's status bar heard nothing
}

// The temporary folder is the process's: every state given it names the same
// folder, and the file names follow it whatever becomes of a state.
TEST(CartellaTemporanea, IsTheProcesssWhateverStateIsGiven)
{
    StatoApplicazione a, b;
    InizializzaDatiApplicazione(a);
    InizializzaDatiApplicazione(b);
    ASSERT_FALSE(a.CartellaTemporanea.isEmpty());
    EXPECT_EQ(a.CartellaTemporanea, b.CartellaTemporanea);
    AzzeraStato(a);
    EXPECT_EQ(FileTemporaneo(QStringLiteral("~temp.dxf")), b.CartellaTemporanea + QStringLiteral("/~temp.dxf"));
}

} // namespace CALDAVIA_ID_SORGENTE
