// The general data page: the method of the thermal bridges chosen by the user.
#include "editor_prova.h"

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
using PaginaDatiGenerali = EditorProva;

TEST_F(PaginaDatiGenerali, IlMetodoDeiPontiSceltoRidisponeIFogliEL_Albero)
{
    struct Caso {
        int metodo;
        int schede;      // pages of vsIndexTab7
        int righe;       // rows of the dispersing structures' sheet
        int nodiPonti;   // "Ponti termici" nodes of the tree
    };
    for (const Caso& c : {Caso{1, 1, 10, 0}, Caso{2, 1, 9, 0}, Caso{0, 2, 9, 2}}) {
        P().ProgettoModificato = false;
        C().ImpostaValoreSilenzioso(QStringLiteral("Combo3"), c.metodo);
        logica->DatiGenerali().Combo3_Click();
        EXPECT_EQ(P().DatiGenerali.metodo_pt, c.metodo);
        EXPECT_TRUE(P().ProgettoModificato) << c.metodo;
        EXPECT_EQ(C().Pagine(QStringLiteral("vsIndexTab7")), c.schede) << c.metodo;
        EXPECT_EQ(logica->Griglia(QStringLiteral("VSFlexGrid3(1)"))->Rows(), c.righe) << c.metodo;
        int ponti = 0;
        for (const NodoAlbero& n : logica->Nodi())
            ponti += n.testo == QLatin1String("Ponti termici");
        EXPECT_EQ(ponti, c.nodiPonti) << c.metodo;
    }
    // The refresh shows the project's method and stores nothing.
    P().DatiGenerali.metodo_pt = 1;
    P().ProgettoModificato = false;
    logica->AggiornaProgetto();
    EXPECT_EQ(C().Valore(QStringLiteral("Combo3")), 1);
    EXPECT_FALSE(P().ProgettoModificato);
    // The user's choice reaches the page through the window's controls.
    logica->SceltaUtente(QStringLiteral("Combo3"), 0);
    EXPECT_EQ(P().DatiGenerali.metodo_pt, 0);
    EXPECT_TRUE(P().ProgettoModificato);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
