// The engine's dialogs: the ground dialog on a copy of its structure and
// the correction factor of an unheated space.
#include "ambiente_prova.h"
#include "calc/dialoghi/DialoghiMotore.h"
#include "core/BarraStato.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// The document is a member, so it is built before SetUp and destroyed after TearDown; both resets
// of the environment therefore run while it exists, and no test inherits the state left by
// another.
class DialoghiMotore : public ::testing::Test {
protected:
    // The test's own document, installed as the program's for the test.
    prova::DocumentoDiProva documento_;
    void SetUp() override { prova::AmbienteNuovo(); }
    void TearDown() override { prova::AmbienteNuovo(); }
};

TEST_F(DialoghiMotore, PeakPowerOfTheModuleType)
{
    DialogoFotovPicco d(Stato(), sbStatusBar(), 3);
    // Nothing can be confirmed until a module type has been chosen.
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
    d.Scelta(QStringLiteral("Combo1"), 1);
    EXPECT_EQ(d[QStringLiteral("Combo1")].voci[1], QStringLiteral("Silicio multi cristallino"));
    EXPECT_EQ(d[QStringLiteral("Label2")].testo, QStringLiteral("0,130"));
    // Confirming gives the choice in three forms that must agree: the answer as text with a
    // decimal comma, Kpv as a number and TipoModulo as the list index.
    d.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(d.Risposta(), QStringLiteral("0,130"));
    EXPECT_DOUBLE_EQ(d.Kpv, 0.13);
    EXPECT_EQ(d.TipoModulo, 1);
}

TEST_F(DialoghiMotore, GroundDialogOnACopy)
{
    Progetto& p = documento_.Aperto();
    // The structure below refers to this type through struttura_tipo = 1, so the slot must be in
    // use before the dialog is built.
    auto& tipo = p.StruttureEdilizieTipo[1];
    tipo.in_uso = QStringLiteral("S");
    tipo.tipos = QStringLiteral("O");
    StrutturaEdilizia s = StrutturaEdiliziaVuota();
    s.in_uso = QStringLiteral("S");
    s.struttura_tipo = 1;
    s.superficie = 100;
    s.trasm_pavi = 0.35f;
    DialogoTerreno d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, p, s);
    // The pages carry the tabs' captions (they were read through a reference
    // to the tab control that adding the pages had moved).
    const QStringList pagine{QStringLiteral("Dati generali"), QStringLiteral("Struttura edilizia"),
                             QStringLiteral("Pavimento"), QStringLiteral("Isolamento perimetrale")};
    EXPECT_EQ(d[QStringLiteral("C1Tab1")].voci, pagine);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d[QStringLiteral("Pagina%1").arg(k + 1)].testo, pagine[k]) << k;
    // A stored result is shown as it is.
    EXPECT_EQ(d[QStringLiteral("txt_trasm_pavi")].testo, QStringLiteral("0,350"));
    // The simplified method cannot be chosen here.
    EXPECT_FALSE(d.Esiste(QStringLiteral("Option5(1)")) && d[QStringLiteral("Option5(1)")].visibile);
    // Choosing a listed ground writes its conductivity into the text box.
    d.Scelta(QStringLiteral("Combo1_13370"), 1);
    EXPECT_EQ(d[QStringLiteral("txt_lambda_ter")].testo, QStringLiteral("2,0"));
    // Typing a conductivity moves the ground type to 3, the entry without a conductivity of its
    // own, so that the list no longer claims a ground whose value differs from the typed 1,8.
    d.Digita(QStringLiteral("txt_lambda_ter"), QStringLiteral("1,8"));
    EXPECT_EQ(d.Struttura().tipo_terreno, 3);
    EXPECT_FLOAT_EQ(d.Struttura().lambda_ter, 1.8f);
    // A perimeter over the limit is not refused but cut to it: 1500 becomes 1000, and the status
    // bar tells the user.
    d.Digita(QStringLiteral("txt_p"), QStringLiteral("1500"));
    EXPECT_EQ(d.Struttura().p, 1000);
    EXPECT_TRUE(sbStatusBar().Testo(1).contains(QStringLiteral("troppo elevat"))) << sbStatusBar().Testo(1).toStdString();
    // Leaving with this button gives an empty answer. The edits above reached only the dialog's
    // own structure, so the caller's record still has the ground type of a blank one.
    d.Clic(QStringLiteral("Command1(1)"));
    EXPECT_EQ(d.Risposta(), QString());
    EXPECT_EQ(s.tipo_terreno, StrutturaEdiliziaVuota().tipo_terreno);
}

TEST_F(DialoghiMotore, UnheatedSpaceCorrectionFactor)
{
    // In mode 0 the factor is a word, not a number: the list is disabled and confirming hands the
    // same word back.
    DialogoFattoreBtrx calcolato(0, QStringLiteral("Calcolato"));
    EXPECT_EQ(calcolato[QStringLiteral("Text1")].testo, QStringLiteral("Calcolato"));
    EXPECT_FALSE(calcolato[QStringLiteral("Combo1")].abilitato);
    calcolato.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(calcolato.Risposta(), QStringLiteral("Calcolato"));
    EXPECT_EQ(calcolato.Modo, 0);

    DialogoFattoreBtrx dato(1, QStringLiteral("0,65"));
    EXPECT_EQ(dato[QStringLiteral("Text1")].testo, QStringLiteral("0,65"));
    // A given number is shown as it is and selects no list entry, not even as a nearest match.
    EXPECT_EQ(dato[QStringLiteral("Combo1")].indice, -1);
    const QStringList voci = dato[QStringLiteral("Combo1")].voci;
    // The entries are looked up by their text, so the test does not depend on their order. The
    // match is exact, including the trailing space of the second one; a text not found would give
    // index -1.
    dato.Scelta(QStringLiteral("Combo1"), int(voci.indexOf(QStringLiteral("Sottotetto tetto isolato"))));
    EXPECT_EQ(dato[QStringLiteral("Text1")].testo, QStringLiteral("0,70"));
    dato.Scelta(QStringLiteral("Combo1"), int(voci.indexOf(QStringLiteral("Aree interne di circolazione "))));
    EXPECT_EQ(dato[QStringLiteral("Text1")].testo, QStringLiteral("0,00"));
    // A factor of zero is a valid answer and can be confirmed; only an emptied box disables the
    // button.
    EXPECT_TRUE(dato[QStringLiteral("Command1(0)")].abilitato);
    dato.Modifica(QStringLiteral("Text1"), QString());
    EXPECT_FALSE(dato[QStringLiteral("Command1(0)")].abilitato);

    // Switching from calculated to given opens with the word still stored. It is not a number, so
    // the box starts from 0,00.
    DialogoFattoreBtrx daCalcolato(1, QStringLiteral("Calcolato"));
    EXPECT_EQ(daCalcolato[QStringLiteral("Text1")].testo, QStringLiteral("0,00"));
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
