// The project window's logic works on the command registry, status bar,
// windows' services and ports it is given: a logic made on instances of the
// test's own leaves the program's untouched.
#include "editor_prova.h"

#include "archives/Retini.h"
#include "calc/Calcolo.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "editor/ApriDialoghi.h"
#include "editor/ArchivioEditor.h"
#include "editor/PorteEditor.h"

#include "platform/GuardiaValore.h"
#include "platform/ModelloDialogo.h"

#include <functional>
#include <memory>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

// A clipboard that always holds a text, nothing put on the system's.
class AppuntiConTesto : public AppuntiSistema {
public:
    bool ContieneTesto() const override { return true; }
};

class StrumentiPropri : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        finestre.Beep = [this] { ++beep; };
        logica = std::make_unique<LogicaProgetto>(documento, Stato(), Impostazioni(), comandi, barra, finestre,
                                                  PorteProgetto{dialoghi, servizi, archivio, appunti, retini, avvisi, calcolo});
        logica->Form_Load();
        logica->AggiornaProgetto();
    }
    void TearDown() override
    {
        logica.reset();
        AmbienteNuovo();
    }

    RegistroComandi comandi;
    BarraStato barra;
    ServiziFinestre finestre;
    DialoghiEditor dialoghi;
    ServiziEditor servizi;
    PorteArchivioEditor archivio;
    AppuntiConTesto appunti;
    ListaImmagini retini;
    AvvisiArchivi avvisi;
    ServiziMotoreCalcolo calcolo;
    DocumentoProgetto documento;
    std::unique_ptr<LogicaProgetto> logica;
    int beep = 0;
};

bool Abilitato(RegistroComandi& r, const char* pulsante) { return r.Pulsante(QLatin1String(pulsante)).Abilitato(); }

TEST_F(StrumentiPropri, IPulsantiELaBarraSonoQuelliDati)
{
    for (const char* p : {"Cut", "Copy", "Paste"})
        Comandi().Pulsante(QLatin1String(p)).ImpostaAbilitato(false);
    sbStatusBar().ImpostaTesto(1, QStringLiteral("del programma"));

    // A box with a text takes the focus: Cut and Copy, and Paste for the
    // clipboard given, on the toolbar given.
    const QString box = NomeCtrl("Text1", 0);
    logica->Controlli().TestoUtente(box, QStringLiteral("Casa"));
    logica->Text1_GotFocus(0);
    for (const char* p : {"Cut", "Copy", "Paste"}) {
        EXPECT_TRUE(Abilitato(comandi, p)) << p;
        EXPECT_FALSE(Abilitato(Comandi(), p)) << p;
    }
    // Leaving it empties panel 1 of the status bar given and disables the
    // three again.
    barra.ImpostaTesto(1, QStringLiteral("della finestra"));
    logica->Text1_LostFocus(0);
    EXPECT_EQ(barra.Testo(1), QString());
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("del programma"));
    for (const char* p : {"Cut", "Copy", "Paste"})
        EXPECT_FALSE(Abilitato(comandi, p)) << p;

    // The page's menus go with the registry given.
    comandi.Voce(QStringLiteral("mnuPopUpDatiCli")).ImpostaVisibile(true);
    Comandi().Voce(QStringLiteral("mnuPopUpDatiCli")).ImpostaVisibile(true);
    logica->Form_Deactivate();
    EXPECT_FALSE(comandi.Voce(QStringLiteral("mnuPopUpDatiCli")).Visibile());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuPopUpDatiCli")).Visibile());
}

TEST_F(StrumentiPropri, IlBeepIMenuEIDialoghiSonoQuelliDati)
{
    int beepProgramma = 0;
    GuardiaValore<std::function<void()>> beepDelProgramma(Finestre().Beep, [&] { ++beepProgramma; });

    // A structure of no thickness: two beeps of the windows given, the
    // message in the status bar given.
    TipoOpaco(documento.Aperto(), {{0, 1, 0, 1000}});
    logica->AggiornaProgetto();
    logica->Catalogo().StrutturaSelezionata = 1;
    logica->Catalogo().mostra_struttura_edilizia(1);
    beep = 0;
    barra.ImpostaTesto(1, QString());
    logica->Catalogo().ricalcola_struttura();
    EXPECT_EQ(beep, 2);
    EXPECT_EQ(beepProgramma, 0);
    EXPECT_FALSE(barra.Testo(1).isEmpty());

    // The right button on a caption opens the main window's menu through
    // the services given.
    QStringList menu;
    servizi.MostraMenuPopup = [&](const QString& m) { menu << m; };
    logica->Label1_MouseUp(5, 2);
    EXPECT_EQ(menu, QStringList{QStringLiteral("mnuPopUpDatiCli")});

    // A sheet's dialog is the one given: the exposure of a structure.
    int esposizioni = 0;
    dialoghi.inbox2 = [&](const QString&) { return ++esposizioni, QStringLiteral("NE"); };
    StrutturaEdilizia& s = documento.Aperto().StruttureDisperdenti[1];
    s.in_uso = QStringLiteral("S");
    s.struttura_tipo = 1;
    s.locale = 1;
    EXPECT_EQ(ApriEsposizione(logica->ContestoDialoghi(), 1), QStringLiteral("NE"));
    EXPECT_EQ(esposizioni, 1);
    EXPECT_EQ(s.esposizione, QStringLiteral("NE"));
}

TEST_F(StrumentiPropri, IDialoghiApertiRiferisconoNellaBarraData)
{
    sbStatusBar().ImpostaTesto(1, QStringLiteral("del programma"));
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        if (d.Nome() == QLatin1String("frmAccumulatore")) {
            d.Digita(QStringLiteral("Text1(0)"), QStringLiteral("500"));
            d.Clic(QStringLiteral("Command1(0)"));
        } else if (d.Nome() == QLatin1String("frmFotovPicco")) {
            d.Premuto(QStringLiteral("Label2"));
            d.Clic(QStringLiteral("Command1(1)"));
        }
    });
    // The storage dialog's number box: a surface past its range is limited,
    // and says so in the status bar given.
    EXPECT_TRUE(ApriAccumulatore(logica->ContestoDialoghi()));
    EXPECT_FLOAT_EQ(documento.Aperto().acqua_calda_accumulo_S, 100);
    EXPECT_TRUE(barra.Testo(1).contains(QStringLiteral("Superficie esterna troppo elevat"))) << barra.Testo(1).toStdString();
    // The photovoltaic factor's value takes no input: said there too.
    barra.ImpostaTesto(1, QString());
    EXPECT_EQ(ApriFotovPicco(logica->ContestoDialoghi()), std::nullopt);
    EXPECT_EQ(barra.Testo(1), QStringLiteral("Campo non editabile"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("del programma"));
    EXPECT_EQ(cattura.Aperti(), (QStringList{QStringLiteral("frmAccumulatore"), QStringLiteral("frmFotovPicco")}));
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
