// The window refreshed from the project model, and its tree.
#include "percorsi_prova.h"
#include "editor_prova.h"
#include "core/DocumentoProgetto.h"

#include "core/ProgettoJson.h"
#include "core/ProgettoVuoti.h"
#include "platform/CelleGriglia.h"
#include "core/StatoApplicazione.h"
#include "editor/ListeFisse.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "support/contesto_progetto.h"

#include <QJsonDocument>
#include <limits>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Checks how the window's controls, grids and tree follow the project model. A test writes
// straight into the model through P(), then calls AggiornaProgetto, carica_albero or AttivaNodo
// and reads the result from the controls, the cells or the nodes. The base fixture has already
// loaded and refreshed the window and cleared ProgettoModificato, so that flag tells whether the
// step under test marked the project. The test that opens a project file runs on the program's
// document, because that is the one it gives to CaricaProgetto.
class Aggiornamento : public EditorProva {
protected:
    // Returns the cell's text as displayed, already masked, so expected values carry the decimal
    // comma and the mask's rounding and not the model's float.
    QString Cella(const char* griglia, int r, int c)
    {
        return logica->Griglia(QString::fromLatin1(griglia))->TextMatrix(r, c);
    }
};

TEST_F(Aggiornamento, MostraIValoriDelModelloConLeLoroMaschere)
{
    Progetto& p = P();
    p.DatiGenerali.categoria = QStringLiteral("E.1(1)");
    p.DatiGenerali.DatiClimatici.latitudine = 45.2799f;
    p.DatiGenerali.DatiClimatici.longitudine = 9.5f;
    p.Volume_acqua_calda = 150.6f;
    p.DatiGenerali.potenza_aux_ele_pieno_carico = 1234.6f;
    p.ZoneTermiche[1].in_uso = QStringLiteral("S");
    p.ZoneTermiche[1].temperatura_interna = 20;
    p.ZoneTermiche[1].volume = 1234.5f;
    p.ZoneTermiche[2].in_uso = QStringLiteral("S");
    p.ZoneTermiche[2].volume = 10000.4f;
    p.ZoneTermiche[3].in_uso = QStringLiteral("S");
    p.ZoneTermiche[3].volume = 9999.95f;
    p.StruttureEdilizieTipo[1].in_uso = QStringLiteral("S");
    p.StruttureEdilizieTipo[1].tipos = QStringLiteral("O");
    p.StruttureDisperdenti[1].in_uso = QStringLiteral("S");
    p.StruttureDisperdenti[1].struttura_tipo = 1;
    p.StruttureDisperdenti[1].adiacenza = 1005;
    p.DatiGenerali.tipo_calcolo_etad = 2;
    p.DatiGenerali.numero_tubazioni = 1;
    p.elementi_rete[1].in_uso = QStringLiteral("S");
    p.elementi_rete[1].lunghezza = 12.5f;
    p.elementi_rete[1].trasmittanza_lineica = 0.25f;
    logica->AggiornaProgetto();

    // The refresh completes the bare code "E.1(1)" to the full list entry and writes it back into
    // the model. Even so, the project does not count as modified at the end of this test.
    EXPECT_EQ(p.DatiGenerali.categoria, QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme"));
    EXPECT_EQ(C().TestoVoce(QStringLiteral("Combo1")), p.DatiGenerali.categoria);
    // The two decimals of the coordinate are its minutes, not a fraction of a degree: 45.2799
    // rounds to 45.28 and reads 45° 28', while 9.5 is 9.50 and reads 09° 50'. Cutting the decimals
    // instead of rounding would give 27.
    EXPECT_EQ(C().Testo(QStringLiteral("Label2(4)")), QStringLiteral("45° 28'"));
    EXPECT_EQ(C().Testo(QStringLiteral("Label2(5)")), QStringLiteral("09° 50'"));
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(32)")), QStringLiteral("151"));
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(3)")), QStringLiteral("1235"));
    // Column 2 is zone 2 and column 3 is zone 3. The number of decimals follows the value before
    // rounding: 10000.4 shows none, while 9999.95 is still below 10000 and keeps one, though it
    // rounds up to 10000,0.
    EXPECT_EQ(Cella("VSGrid1(0)", 2, 2), QStringLiteral("10000"));
    EXPECT_EQ(Cella("VSGrid1(0)", 2, 3), QStringLiteral("10000,0"));
    // An adjacency of 1005 appears as LTC05: the part above 1000 is the number, padded to two
    // digits.
    EXPECT_EQ(Cella("VSFlexGrid3(1)", 6, 1), QStringLiteral("LTC05"));
    EXPECT_EQ(Cella("GridRete", 1, 1), QStringLiteral("12,5"));
    EXPECT_EQ(Cella("GridRete", 1, 2), QStringLiteral("0,250"));
    // One entry for each of the three zones in use. Here the volume has a thousands point and two
    // decimals, unlike the same volume in the grid.
    ASSERT_EQ(C().ContaVoci(QStringLiteral("Combo9")), 3);
    EXPECT_EQ(C().Voci(QStringLiteral("Combo9"))[0], QStringLiteral("1 - Temp.: 20,0 [°C] - Volume: 1.234,50 [m³]"));
    EXPECT_FALSE(p.ProgettoModificato);
}

// The site's numbers that its archive row did not have show empty; a 0 is
// a value.
TEST_F(Aggiornamento, INumeriIgnotiDelSitoSonoVuoti)
{
    DatiClimatici& c = P().DatiGenerali.DatiClimatici;
    c.comune = QStringLiteral("Borgo Ignoto");
    // NaN stands for "not known". It is unequal even to itself, so a plain comparison cannot find
    // it, and it must stay distinct from the 0 given to temprif, which shows as 0,0.
    c.altezza_slm = c.gradi_giorno = std::numeric_limits<float>::quiet_NaN();
    c.temprif = 0;
    logica->AggiornaProgetto();
    EXPECT_EQ(C().Testo(QStringLiteral("Label2(11)")), QString());
    EXPECT_EQ(C().Testo(QStringLiteral("Label2(3)")), QString());
    EXPECT_EQ(C().Testo(QStringLiteral("Label2(8)")), QStringLiteral("0,0"));
}

// The category box shows the project's own text, whether or not the list
// holds it, and a category of an earlier project does not stay behind.
TEST_F(Aggiornamento, LaCategoriaMostraIlTestoDelProgetto)
{
    const QString fuoriLista = QStringLiteral("E.1(1) abitazioni adibite a residenza con carattere continuativo");
    const QString inLista = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");
    const QStringList voci = VociListaFissa(QStringLiteral("Combo1"));
    // The counts expected below hold only if one text is outside the fixed list and the other
    // inside it, so the test stops here when the list no longer fits.
    ASSERT_FALSE(voci.contains(fuoriLista));
    ASSERT_TRUE(voci.contains(inLista));
    struct Caso {
        QString categoria;
        QString mostrata;
        qsizetype voci;
    };
    // The order of the cases matters, since they share one window. A text outside the list adds
    // one entry; showing it again must not add a second; an empty category or a listed one must
    // take the extra entry away.
    const Caso casi[] = {
        {inLista, inLista, voci.size()},
        {fuoriLista, fuoriLista, voci.size() + 1},
        {fuoriLista, fuoriLista, voci.size() + 1},
        {QString(), QString(), voci.size()},
        {fuoriLista, fuoriLista, voci.size() + 1},
        {inLista, inLista, voci.size()},
    };
    for (const Caso& c : casi) {
        P().DatiGenerali.categoria = c.categoria;
        P().ProgettoModificato = false;
        logica->AggiornaProgetto();
        EXPECT_EQ(C().TestoVoce(QStringLiteral("Combo1")), c.mostrata) << c.categoria.toStdString();
        EXPECT_EQ(C().ContaVoci(QStringLiteral("Combo1")), c.voci) << c.categoria.toStdString();
        EXPECT_EQ(P().DatiGenerali.categoria, c.categoria);
        EXPECT_FALSE(P().ProgettoModificato);
    }
}

// A new project shows every sheet and list from its first row and column,
// wherever the previous project left them; a refresh of the same project
// keeps them where they are.
TEST_F(Aggiornamento, UnNuovoProgettoMostraOgniFoglioDallInizio)
{
    // Counts the window's signal for going back to the start. The refresh must leave the count at
    // 0, and the new project must raise it to exactly 1.
    int allInizio = 0;
    QObject::connect(logica.get(), &LogicaProgetto::allInizio, logica.get(), [&] { ++allInizio; });
    const auto sposta = [this] {
        for (const QString& nome : LogicaProgetto::NomiGriglie()) {
            CelleGriglia* g = logica->Griglia(nome);
            g->setTopRow(g->Rows() - 1);
            g->setLeftCol(g->Cols() - 1);
        }
    };
    sposta();
    logica->AggiornaProgetto();
    int spostate = 0;
    for (const QString& nome : LogicaProgetto::NomiGriglie()) {
        const CelleGriglia* g = logica->Griglia(nome);
        // Counts the grids that are really scrolled. A grid whose last row and column are also its
        // first free ones cannot show a move, so the test asks for at least one scrolled grid, not
        // for all.
        spostate += g->TopRow() > g->FixedRows() || g->LeftCol() > g->FixedCols();
    }
    EXPECT_GT(spostate, 0); // the refresh alone moves nothing back
    EXPECT_EQ(allInizio, 0);
    // No refresh follows this call: the window has to react to the change of its document by
    // itself.
    NuovoProgetto(Doc());
    EXPECT_EQ(allInizio, 1);
    for (const QString& nome : LogicaProgetto::NomiGriglie()) {
        const CelleGriglia* g = logica->Griglia(nome);
        EXPECT_EQ(g->TopRow(), g->FixedRows()) << nome.toStdString();
        EXPECT_EQ(g->LeftCol(), g->FixedCols()) << nome.toStdString();
    }
}

using AggiornamentoSuFile = SuFile<Aggiornamento>;

TEST_F(AggiornamentoSuFile, IlProgettoCompletoRiempieLeSchedeSenzaModificarlo)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    P().ProgettoModificato = false;
    logica->AggiornaProgetto();
    // The snapshot is taken after the first refresh, which may complete values in the model, as it
    // does with a short category. From then on a further refresh must leave the JSON identical.
    const QByteArray prima = Modello();
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_FALSE(Stato().AggiornamentoInCorso);
    logica->AggiornaProgetto();
    EXPECT_EQ(Modello(), prima);
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_FALSE(logica->Nodi().empty());
}

TEST_F(Aggiornamento, IlLocaleSenzaDescrizionePrendeIlSuoNumero)
{
    // Only in_uso is set, so the tree has to make up the label. The node's key carries the room
    // number padded to six digits, 7 becoming 000007.
    P().Locali[7].in_uso = QStringLiteral("S");
    logica->carica_albero();
    const NodoAlbero* n = logica->Nodo(QStringLiteral("EdificioDatiGeometriciLocale000007"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->testo, QStringLiteral("Locale 7"));
    EXPECT_EQ(n->padre, QStringLiteral("EdificioDatiGeometriciZoneTermiche"));
}

TEST_F(Aggiornamento, IlMetodoDeiPontiDecideSeCiSonoINodiDeiPonti)
{
    // Method 0 gives two nodes with this text and method 1 gives none. They are counted by text
    // because they sit under different keys, and the tree is rebuilt for each method on the same
    // window.
    for (int metodo : {0, 1}) {
        P().DatiGenerali.metodo_pt = int16_t(metodo);
        logica->carica_albero();
        int ponti = 0;
        for (const NodoAlbero& n : logica->Nodi())
            ponti += n.testo == QLatin1String("Ponti termici");
        EXPECT_EQ(ponti, metodo == 0 ? 2 : 0) << metodo;
    }
}

TEST_F(Aggiornamento, UnNodoApreLeSuePagine)
{
    // A node is activated by its exact key, accent included. It sets the outer tab and the inner
    // tabs that lead to its page; the second activation then has to move vsIndexTab1 from 1 to 3.
    logica->AttivaNodo(QStringLiteral("EdificioLocalitàVenti"));
    EXPECT_EQ(C().Valore(QStringLiteral("vsIndexTab1")), 1);
    EXPECT_EQ(C().Valore(QStringLiteral("vsIndexTab2")), 1);
    EXPECT_EQ(C().Valore(QStringLiteral("vsIndexTab4")), 2);
    logica->AttivaNodo(QStringLiteral("StruttureGeneraliPonti"));
    EXPECT_EQ(C().Valore(QStringLiteral("vsIndexTab1")), 3);
    EXPECT_EQ(C().Valore(QStringLiteral("vsIndexTab7")), 1);
    EXPECT_EQ(logica->NodoCorrente, QStringLiteral("StruttureGeneraliPonti"));
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
