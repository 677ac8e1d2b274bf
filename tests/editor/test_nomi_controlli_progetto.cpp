// The project window's logic uses only the control names its table
// declares: a misspelt one is reported as it is used.
#include "editor/CampiText1.h"
#include "editor/ControlliProgetto.h"
#include "editor_prova.h"

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Makes sure a control is used only under a name the window's table declares. A guard held by the
// fixture calls back on an undeclared name, and the callback appends window, colon and name to a
// list. One test uses four wrong names on purpose and expects them listed in order of use; the
// other checks the declared boxes and grids and expects an empty list.
class NomiControlliFinestra : public EditorProva {
protected:
    QStringList segnalati;
    // Declared after the list it fills, so it is destroyed first and its callback cannot reach a
    // list already gone.
    GuardiaNomiControlli guardia{[this](const QString& finestra, const QString& nome) {
        segnalati << finestra + QLatin1Char(':') + nome;
    }};
};

TEST_F(NomiControlliFinestra, AMisspeltNameIsReportedForEveryKindOfUse)
{
    C().ImpostaTesto(QStringLiteral("Text1(999)"), QStringLiteral("1"));
    (void)C().Valore(QStringLiteral("combo4"));
    C().Abilita(QStringLiteral("Frame99"), false);
    C().RegistraGestore(QStringLiteral("Check99"), [] {});
    EXPECT_EQ(segnalati, (QStringList{QStringLiteral("progetto:Text1(999)"), QStringLiteral("progetto:combo4"),
                                      QStringLiteral("progetto:Frame99"), QStringLiteral("progetto:Check99")}));
}

TEST_F(NomiControlliFinestra, TheBoxesTheGridsAndTheTabsAreDeclared)
{
    const NomiControlli& nomi = NomiControlliProgetto();
    for (const CampoText1& c : CampiText1())
        EXPECT_TRUE(nomi.Contiene(NomeCtrl("Text1", c.indice))) << c.indice;
    for (const QString& g : LogicaProgetto::NomiGriglie())
        EXPECT_TRUE(nomi.Contiene(g)) << g.toStdString();
    C().ImpostaTesto(QStringLiteral("Text1(3)"), QStringLiteral("x"));
    C().ImpostaValore(QStringLiteral("vsIndexTab1"), 1);
    EXPECT_TRUE(segnalati.isEmpty()) << segnalati.join(QLatin1Char(' ')).toStdString();
}

} // namespace CALDAVIA_ID_SORGENTE
