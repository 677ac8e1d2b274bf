// A window's table of control names, and a name outside it reaching the
// handler in force.
#include "platform/ModelloDialogo.h"
#include "platform/NomiControlli.h"

#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Collects each reported name as "window:name" while it lives. The handler holds this object's
// address, so an instance must stay where it was built. The list is declared before the guard so
// that it exists before the handler is installed and outlives it.
struct Segnalati {
    QStringList nomi;
    GuardiaNomiControlli guardia{[this](const QString& finestra, const QString& nome) {
        nomi << finestra + QLatin1Char(':') + nome;
    }};
};

class DialogoDiProva : public ModelloDialogo {
public:
    DialogoDiProva() : ModelloDialogo(QStringLiteral("frmProva"), QStringLiteral("Prova"))
    {
        Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("a [m]"));
        Casella(QStringLiteral("Text1(0)"));
    }
};

TEST(NomiControlli, RowsGiveSingleNamesAndRunsOfAnArray)
{
    // Both ends of a run are included: 0 to 2 gives three names and 5 to 5 gives one. With Combo4
    // and the extra name that makes six.
    const NomiControlli nomi({{"Combo4"}, {"Text1", 0, 2}, {"Text1", 5, 5}}, {QStringLiteral("VSGrid1(0)")});
    for (const char* n : {"Combo4", "Text1(0)", "Text1(1)", "Text1(2)", "Text1(5)", "VSGrid1(0)"})
        EXPECT_TRUE(nomi.Contiene(QString::fromLatin1(n))) << n;
    // An array's bare name, a gap, an index past the end, an index on a single control and a
    // different case are all outside the table.
    for (const char* n : {"Text1", "Text1(3)", "Text1(6)", "Combo4(0)", "combo4", "VSGrid1"})
        EXPECT_FALSE(nomi.Contiene(QString::fromLatin1(n))) << n;
    EXPECT_EQ(nomi.Tutti().size(), 6);
}

TEST(NomiControlli, AGuardHearsTheUndeclaredNamesAndPutsBackTheHandlerBefore)
{
    Segnalati esterno;
    {
        Segnalati interno;
        NomeControlloSconosciuto(QStringLiteral("progetto"), QStringLiteral("Text1(999)"));
        EXPECT_EQ(interno.nomi, QStringList{QStringLiteral("progetto:Text1(999)")});
    }
    NomeControlloSconosciuto(QStringLiteral("progetto"), QStringLiteral("Combo99"));
    // The outer list holds just this name, so the earlier report reached the inner handler alone.
    EXPECT_EQ(esterno.nomi, QStringList{QStringLiteral("progetto:Combo99")});
}

TEST(NomiControlli, ADialogReportsANameItHasNotGot)
{
    // Set up before the dialog, so names used during its construction are heard too.
    Segnalati segnalati;
    DialogoDiProva d;
    d[QStringLiteral("Label1(0)")].testo = QStringLiteral("b [m]");
    d.Digita(QStringLiteral("Text1(0)"), QStringLiteral("1,5"));
    EXPECT_TRUE(segnalati.nomi.isEmpty());
    // A misspelt name: the caller gets a spare control, as before.
    d[QStringLiteral("Label1(1)")].testo = QStringLiteral("perso");
    EXPECT_EQ(segnalati.nomi, QStringList{QStringLiteral("frmProva:Label1(1)")});
    EXPECT_EQ(d[QStringLiteral("Label1(0)")].testo, QStringLiteral("b [m]"));
}

} // namespace CALDAVIA_ID_SORGENTE
