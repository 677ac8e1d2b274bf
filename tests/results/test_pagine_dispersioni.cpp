/*
 * Checks the heat-loss grid, the plant load labels and the notes that RiempiDispersioniImpianto()
 * writes from the current project. Tests define rooms and warnings in the project, fill pagine in
 * a given unit and compare the cells as text. In the grid, column 0 holds the titles, column 1 the
 * totals, and the rooms in use follow from column 2. Filling the same pagine again must leave
 * nothing of the former rooms, notes or colours.
 */
#include "results/PagineDispersioni.h"

#include "ambiente_prova.h"

#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

class PagineDispersioniProva : public ::testing::Test {
protected:
    void SetUp() override { prova::AmbienteNuovo(); }

    Progetto& p = ProgettoCorrente();
    PagineDispersioni pagine;

    // Gives Q and Qt the same value. A test that needs them to differ has to write Qt_risc after
    // this call, or it would be overwritten.
    void Locale(int s, float q, int16_t identici, float volume)
    {
        // The qualified name is needed because inside this class Locale means the method, which
        // hides the type.
        caldavia::Locale& l = p.Locali[size_t(s)];
        l.in_uso = QStringLiteral("S");
        l.tipo = 0;
        l.numero_locali_identici = identici;
        l.volume = volume;
        p.Q_risc[size_t(s)] = q;
        p.Qt_risc[size_t(s)] = q;
    }
    // The last argument is a width: the column of the notes grid takes it as it is.
    void Riempi(const char* unita) { RiempiDispersioniImpianto(p, QString::fromUtf8(unita), pagine, 9000); }
    QString Cella(int r, int c) const { return pagine.Grid1_dispersioni.TextMatrix(r, c); }
};

TEST_F(PagineDispersioniProva, UnitaEFattoreDelleDispersioni)
{
    // The power factor is 0.86: 1000 W become 860 kcal/h, and 1500 / 60 = 25 W/m³ become 21,5. An
    // unknown unit such as "w" converts nothing and loses the unit in the titles. A Qt of 0.4
    // would round to zero and is left blank, while the ratio stays at 25,0 because it is built on
    // Q.
    struct Caso {
        const char* unita;
        float qt;
        const char* titolo1;
        const char* qt1;
        const char* titolo14;
        const char* rapporto;
    };
    // Q 1500 over one room of 60 m³; Qt 1000.
    const Caso casi[] = {
        {"W", 1000, "Qt [W]", "1.000", "Q/V [W/m³]", "25,0"},
        {"kcal/h", 1000, "Qt [kcal/h]", "860", "Q/V [kcal/h m³]", "21,5"},
        {"w", 1000, "Qt", "1.000", "", "25,0"},
        {"W", 0.4f, "Qt [W]", "", "Q/V [W/m³]", "25,0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.unita);
        Locale(1, 1500, 1, 60);
        p.Qt_risc[1] = c.qt;
        Riempi(c.unita);
        EXPECT_EQ(Cella(1, 0), QString::fromUtf8(c.titolo1));
        EXPECT_EQ(Cella(1, 2), QString::fromUtf8(c.qt1));
        EXPECT_EQ(Cella(14, 0), QString::fromUtf8(c.titolo14));
        EXPECT_EQ(Cella(14, 2), QString::fromUtf8(c.rapporto));
        // The element power stays in W whatever the unit.
        EXPECT_EQ(Cella(11, 0), QStringLiteral("Pot. elemento [W]"));
    }
}

TEST_F(PagineDispersioniProva, SenzaLocaliDueColonneEUnaNota)
{
    // Warnings are stored from index 1, so a count of 1 refers to slot 1 and slot 0 is not shown.
    p.NumeroAvvisiDispersioni = 1;
    p.AvvisiDispersioni[1] = QStringLiteral("Nessun locale definito");
    Riempi("W");
    const CelleGriglia& g = pagine.Grid1_dispersioni;
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.Rows(), 15);
    EXPECT_EQ(Cella(0, 0), QStringLiteral("Dispersioni"));
    EXPECT_EQ(Cella(0, 1), QStringLiteral("Totale"));
    // With no rooms the total of Qt is blank, while the last two rows write 0,0.
    EXPECT_EQ(Cella(1, 1), QString());
    EXPECT_EQ(Cella(13, 1), QStringLiteral("0,0"));
    EXPECT_EQ(Cella(14, 1), QStringLiteral("0,0"));
    EXPECT_TRUE(g.CellFontBold(13, 1));
    EXPECT_EQ(pagine.GridNote_risc.Rows(), 1);
    EXPECT_EQ(pagine.GridNote_risc.TextMatrix(0, 0), QStringLiteral("Nessun locale definito"));
    EXPECT_EQ(pagine.GridNote_risc.ColWidth(0), 9000);
}

TEST_F(PagineDispersioniProva, UnLocaleCancellatoNonLasciaNulla)
{
    for (int s = 1; s <= 3; ++s)
        Locale(s, 100.0f * float(s), 1, 50);
    p.Locali[2].potenza_elemento = 120;
    p.numero_elementi[2] = 2;
    Riempi("W");
    EXPECT_EQ(Cella(0, 3), QStringLiteral("Locale 2"));
    EXPECT_EQ(Cella(11, 3), QStringLiteral("120"));

    // Emptying room 2 closes the gap: room 3 moves from column 4 to column 3, where room 2 stood.
    // Four columns are the titles, the totals and two rooms.
    p.Locali[2] = {};
    p.Locali[3].tipo = 1;
    Riempi("W");
    EXPECT_EQ(pagine.Grid1_dispersioni.Cols(), 4);
    EXPECT_EQ(Cella(0, 2), QStringLiteral("Locale 1"));
    EXPECT_EQ(Cella(0, 3), QStringLiteral("Locale 3"));
    EXPECT_EQ(Cella(10, 3), QStringLiteral("300"));
    // Room 3 is of another kind now: its kind-0 rows show nothing, nothing
    // of room 2 shows through.
    for (int r : {7, 8, 11, 12, 13, 14})
        EXPECT_EQ(Cella(r, 3), QString()) << r;
}

TEST_F(PagineDispersioniProva, SenzaLocaliIdenticiIlRapportoRestaVuoto)
{
    // With zero identical rooms the 60 m³ count for nothing, so there is no volume to divide by
    // and the ratio stays blank instead of showing an infinite value.
    Locale(1, 1500, 0, 60);
    Riempi("W");
    EXPECT_EQ(Cella(8, 2), QStringLiteral("0"));
    EXPECT_EQ(Cella(14, 2), QString());
    EXPECT_EQ(Cella(13, 1), QStringLiteral("0,0"));
}

TEST_F(PagineDispersioniProva, CarichiDellImpiantoEAlternanzaDelleNote)
{
    p.Ql_risc_tot = 2000;
    p.carico_termico_totale = 2500;
    p.carico_termico_acs = 1200;
    p.volume_accumulo_acs = 150;
    p.NumeroAvvisiDispersioni = 3;
    for (int i = 1; i <= 3; ++i)
        p.AvvisiDispersioni[size_t(i)] = QStringLiteral("nota %1").arg(i);
    Riempi("kcal/h");
    EXPECT_EQ(pagine.Label1_risc[0].Caption, QStringLiteral("Carico termico per trasmissione e ventilazione [kcal/h]"));
    // Powers follow the unit: 2000 x 0.86 = 1.720 and 2500 x 0.86 = 2.150. The storage volume is
    // in litres and stays 150.
    EXPECT_EQ(pagine.Label2_risc[0].Caption, QStringLiteral("1.720"));
    EXPECT_EQ(pagine.Label2_risc[3].Caption, QStringLiteral("2.150"));
    EXPECT_TRUE(pagine.Label1_risc[3].Bold && pagine.Label2_risc[2].Bold);
    EXPECT_FALSE(pagine.Label2_risc[0].Bold);
    EXPECT_EQ(pagine.Label1_risc[4].Caption, QStringLiteral("Volume del preparatore di acqua calda ad accumulo [l]"));
    EXPECT_EQ(pagine.Label2_risc[4].Caption, QStringLiteral("150"));
    const CelleGriglia& note = pagine.GridNote_risc;
    ASSERT_EQ(note.Rows(), 3);
    EXPECT_EQ(note.TextMatrix(2, 0), QStringLiteral("nota 3"));
    // Row colours alternate from the first note, so rows 0 and 2 share one and row 1 has the
    // other.
    EXPECT_EQ(note.CellBackColor(0, 0), RiferimentoColoreSistema(ColoreSistema::TestoEvidenziato));
    EXPECT_EQ(note.CellBackColor(1, 0), RiferimentoColoreSistema(ColoreSistema::FacciaPulsante));
    EXPECT_EQ(note.CellBackColor(2, 0), RiferimentoColoreSistema(ColoreSistema::TestoEvidenziato));
    // Without notes again, one row "Nessuna" with no colour of its own.
    p.NumeroAvvisiDispersioni = 0;
    Riempi("W");
    EXPECT_EQ(note.Rows(), 1);
    EXPECT_EQ(note.TextMatrix(0, 0), QStringLiteral("Nessuna"));
    EXPECT_NE(note.CellBackColor(0, 0), RiferimentoColoreSistema(ColoreSistema::TestoEvidenziato));
}

// The notes hold the warnings of the design heat loss, then those of the
// energy need (a structure without its zone leaves the need without a word
// otherwise); a text both lists hold shows once.
TEST_F(PagineDispersioniProva, LeNoteMostranoGliAvvisiDelleDispersioniEDelFabbisogno)
{
    const QString comune = QStringLiteral("Categoria dell'edificio non definita");
    const QString senzaZona =
        QStringLiteral("In alcune strutture edilizie disperdenti non è stata definita la zona di appartenenza");
    const QString generatore =
        QStringLiteral("La potenza utile nominale del generatore scelto è inferiore al carico termico totale");
    struct Caso {
        QStringList dispersioni, fabbisogno, attese;
    };
    // In the third case four warnings give three notes: the shared text keeps its place in the
    // first list, and the second list adds only what is new. "Nessuna" appears when both lists are
    // empty.
    const Caso casi[] = {
        {{}, {}, {QStringLiteral("Nessuna")}},
        {{}, {senzaZona}, {senzaZona}},
        {{comune, generatore}, {comune, senzaZona}, {comune, generatore, senzaZona}},
        {{generatore}, {}, {generatore}},
    };
    for (const Caso& c : casi) {
        p.NumeroAvvisiDispersioni = int16_t(c.dispersioni.size());
        for (int i = 0; i < c.dispersioni.size(); ++i)
            p.AvvisiDispersioni[size_t(i + 1)] = c.dispersioni[i];
        // The arrays are not emptied between cases; just the counts change. In the last case slot
        // 1 still holds the text of the case before, and a count of 0 has to be enough to keep it
        // out.
        p.NumeroAvvisiFabbisogno = int16_t(c.fabbisogno.size());
        for (int i = 0; i < c.fabbisogno.size(); ++i)
            p.AvvisiFabbisogno[size_t(i + 1)] = c.fabbisogno[i];
        Riempi("W");
        QStringList note;
        for (int r = 0; r < pagine.GridNote_risc.Rows(); ++r)
            note << pagine.GridNote_risc.TextMatrix(r, 0);
        EXPECT_EQ(note, c.attese) << c.dispersioni.join(QLatin1Char('|')).toStdString() << " / "
                                  << c.fabbisogno.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace CALDAVIA_ID_SORGENTE
