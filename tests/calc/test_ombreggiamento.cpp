// The built-in shading factors: layout, the rows built in, and the look-up.
#include "percorsi_prova.h"
#include "calc/Ombreggiamento.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

using Ombreggiamento = ::testing::Test;

constexpr auto Oriz = Ostruzione::Orizzonte;
constexpr auto Agg = Ostruzione::AggettiOrizzontali;
constexpr auto Vert = Ostruzione::AggettiVerticali;

// Checks the same data by two routes, the cell accessor and the raw arrays indexed by
// posizione_ombreggiamento, so a change to the layout on one side alone shows up here.
TEST_F(Ombreggiamento, RigheIncorporate)
{
    // lat is a table index, not degrees: 0 stands for 36° N and each step adds 2°, so 5 is 46° N.
    // o is the orientation class (1 for S, 2 for EO, 3 for N) and m the month counted from 1.
    // valori starts at the 0° column and holds five angles for the horizon and four for the two
    // kinds of projection.
    struct Riga {
        Ostruzione f;
        int lat, o, m;
        std::vector<float> valori;
    };
    const std::vector<Riga> righe = {
        {Oriz, 0, 1, 1, {1.00f, 0.97f, 0.85f, 0.46f, 0.05f}}, {Oriz, 0, 1, 6, {1.00f, 0.88f, 0.77f, 0.66f, 0.56f}},
        {Oriz, 0, 2, 1, {1.00f, 0.86f, 0.67f, 0.47f, 0.37f}}, {Oriz, 5, 1, 12, {1.00f, 0.84f, 0.35f, 0.04f, 0.03f}},
        {Oriz, 5, 1, 6, {1.00f, 0.89f, 0.79f, 0.69f, 0.60f}}, {Agg, 0, 1, 1, {1.00f, 0.85f, 0.77f, 0.66f}},
        {Agg, 0, 1, 6, {1.00f, 0.63f, 0.57f, 0.52f}},         {Agg, 5, 2, 12, {1.00f, 0.90f, 0.87f, 0.85f}},
        {Vert, 0, 1, 1, {1.00f, 0.91f, 0.86f, 0.79f}},        {Vert, 0, 2, 1, {1.00f, 0.73f, 0.60f, 0.46f}},
        {Vert, 0, 2, 6, {1.00f, 0.94f, 0.92f, 0.90f}},        {Vert, 5, 2, 12, {1.00f, 0.66f, 0.50f, 0.34f}},
        // 44 and 46° N: every row is built in.
        {Oriz, 4, 1, 1, {1.00f, 0.91f, 0.59f, 0.09f, 0.05f}}, {Oriz, 5, 1, 1, {1.00f, 0.88f, 0.47f, 0.05f, 0.04f}},
        {Oriz, 4, 3, 6, {1.00f, 0.84f, 0.65f, 0.52f, 0.41f}}, {Agg, 4, 1, 6, {1.00f, 0.64f, 0.55f, 0.51f}},
        {Vert, 4, 2, 12, {1.00f, 0.68f, 0.53f, 0.38f}},
        // North in winter: the same at every latitude.
        {Oriz, 3, 3, 2, {1.00f, 0.83f, 0.67f, 0.52f, 0.38f}}, {Agg, 1, 3, 11, {1.00f, 0.80f, 0.72f, 0.65f}},
        {Vert, 4, 3, 10, {1.00f, 0.89f, 0.85f, 0.80f}},
    };
    for (const Riga& r : righe) {
        EXPECT_TRUE(riga_ombreggiamento_nota(r.f, r.lat, r.o, r.m));
        // Angle columns count from 1 because index 0 is reserved, so value a of the row is
        // compared with column a + 1.
        for (size_t a = 0; a < r.valori.size(); ++a)
            EXPECT_FLOAT_EQ(cella_ombreggiamento(r.f, r.lat, int(a) + 1, r.o, r.m), r.valori[a])
                << int(r.f) << " lat " << r.lat << " o " << r.o << " m " << r.m << " a " << a;
    }
    // The layout: cell (a, o, m) at a + (n + 1)(o + 4 m).
    EXPECT_FLOAT_EQ(FattoriOmbreggiamentoOrizzonte()[0][size_t(posizione_ombreggiamento(5, 5, 1, 1))], 0.05f);
    // This family has four angles, so n is 4 and the position is 4 + 5 x (2 + 4 x 12) = 254. The
    // horizon cell above has n = 5 and lies at 5 + 6 x (1 + 4 x 1) = 35.
    EXPECT_FLOAT_EQ(FattoriOmbreggiamentoAggettiVerticali()[5][size_t(posizione_ombreggiamento(4, 4, 2, 12))], 0.34f);
    // Index 0 of every dimension, and class 0, hold 0.
    EXPECT_EQ(cella_ombreggiamento(Oriz, 2, 0, 1, 1), 0);
    EXPECT_EQ(cella_ombreggiamento(Oriz, 2, 1, 0, 1), 0);
    EXPECT_EQ(cella_ombreggiamento(Oriz, 2, 1, 1, 0), 0);
    // A row of which only the 0° column is built in.
    EXPECT_FALSE(riga_ombreggiamento_nota(Oriz, 2, 1, 1));
    EXPECT_FLOAT_EQ(cella_ombreggiamento(Oriz, 2, 1, 1, 1), 1);
    // A cell that is not built in reads as 0, which is also a possible factor. The two can be told
    // apart only by asking riga_ombreggiamento_nota.
    EXPECT_EQ(cella_ombreggiamento(Oriz, 2, 2, 1, 1), 0);
}

TEST_F(Ombreggiamento, Ricerca)
{
    // Here lat is in degrees and may fall between two tables or outside their range. An empty
    // atteso means that the look-up needs a row that is not built in, which is a different answer
    // from a factor of 0.
    struct Caso {
        Ostruzione f;
        float lat;
        int o, m;
        float angolo;
        std::optional<float> atteso;
    };
    // Past the last column the line through the last two goes on: at 45° the first row gives 0.05
    // - 0.5 x 0.41 = -0.155, which is cut to 0. Between two latitudes both tables are read at the
    // angle and then weighted: 45.5° lies three quarters of the way from 44° to 46°, so 0.86 and
    // 0.87 give 0.8675. A single missing neighbour leaves the result empty.
    const std::vector<Caso> casi = {
        {Oriz, 36, 1, 1, 25, (0.85f + 0.46f) / 2},     // between the 20° and 30° columns
        {Oriz, 36, 1, 1, 45, 0},                        // extrapolated below 0: 0
        {Oriz, 36, 2, 1, 45, 0.37f - 0.5f * 0.10f},     // extrapolated from 30° and 40°
        {Oriz, 40.5f, 3, 1, 20, 0.67f},                 // north in January: any latitude
        {Oriz, 50, 1, 6, 10, 0.89f},                    // 46° and above: the 46° table
        {Oriz, 30, 1, 6, 10, 0.88f},                    // below 36°: the 36° table
        {Agg, 36, 1, 6, 37.5f, (0.63f + 0.57f) / 2},
        {Vert, 46, 2, 12, 60, 0.34f},
        {Vert, 36, 2, 1, -10, 1},                       // a negative angle counts as 0
        {Agg, 41, 1, 7, 0, 1},                          // no obstruction: 1 everywhere
        {Oriz, 45, 1, 1, 25, 0.30f},                    // halfway between 44° (0.34) and 46° (0.26)
        {Agg, 45, 1, 6, 37.5f, (0.595f + 0.61f) / 2},
        {Oriz, 44, 3, 6, 20, 0.65f},                    // the 44° table alone
        {Oriz, 45.5f, 2, 7, 10, 0.86f + 0.75f * 0.01f},
        {Oriz, 43, 1, 1, 10, std::nullopt},             // needs the 42° table
        {Oriz, 43, 3, 1, 20, 0.67f},                    // north in January: known at 42° too
        {Oriz, 41, 1, 7, 10, std::nullopt},             // a row not built in
        {Oriz, 37, 1, 6, 10, std::nullopt},             // the 38° row is missing
        {Oriz, 40, 0, 1, 10, 0},                        // class 0
        {Oriz, 40, 1, 0, 10, 0},                        // month 0
    };
    for (const Caso& c : casi) {
        const auto f = fattore_ombreggiamento(c.f, c.lat, c.o, c.m, c.angolo);
        // Stops at the first case where one side is empty and the other is not, so atteso can be
        // dereferenced below whenever f holds a value.
        ASSERT_EQ(f.has_value(), c.atteso.has_value()) << int(c.f) << " " << c.lat << " " << c.m << " " << c.angolo;
        if (f) {
            EXPECT_NEAR(*f, *c.atteso, 1e-6) << int(c.f) << " " << c.lat << " " << c.m << " " << c.angolo;
        }
    }
    // OZ shares class 1 with S of the shipped table, and a trailing blank does not change the
    // class of O. A code that is not recognised, such as NS, gives class 0, for which the look-up
    // above answers 0.
    EXPECT_EQ(classe_orientamento(QStringLiteral("OZ")), 1);
    EXPECT_EQ(classe_orientamento(QStringLiteral("O ")), 2);
    EXPECT_EQ(classe_orientamento(QStringLiteral("O")), 2);
    EXPECT_EQ(classe_orientamento(QStringLiteral("NO")), 3);
    EXPECT_EQ(classe_orientamento(QStringLiteral("NS")), 0);
}

// The table shipped with the program, read here on its own: every one of its
// values is the cell of its family, latitude, class, month and angle, and
// every row at 44 and 46° N is complete.
TEST_F(Ombreggiamento, TabellaA44e46)
{
    QFile file(QStringLiteral(CALDAVIA_DATA_DIR "/ombreggiamento/fattori_44_46.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The maps are read with at(), which throws on an unknown key, so an unexpected name in the
    // table fails the test instead of being skipped.
    const std::map<QString, Ostruzione> famiglie = {
        {QStringLiteral("orizzonte"), Oriz}, {QStringLiteral("aggetti_orizzontali"), Agg},
        {QStringLiteral("aggetti_verticali"), Vert}};
    const std::map<QString, int> classi = {{QStringLiteral("S"), 1}, {QStringLiteral("EO"), 2}, {QStringLiteral("N"), 3}};
    const std::map<int, int> colonneOrizzonte = {{0, 1}, {10, 2}, {20, 3}, {30, 4}, {40, 5}};
    // The angles of the projections are unevenly spaced, so the column cannot be computed from the
    // angle as it could for the horizon.
    const std::map<int, int> colonneAggetti = {{0, 1}, {30, 2}, {45, 3}, {60, 4}};
    int valori = 0;
    file.readLine(); // the header
    while (!file.atEnd()) {
        const QStringList c = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
        ASSERT_EQ(c.size(), 6);
        const Ostruzione f = famiglie.at(c[0]);
        // Turns degrees into the table index: 44 gives (44 - 36) / 2 = 4 and 46 gives 5.
        const int lat = (c[1].toInt() - 36) / 2;
        const int angolo = c[4].toInt();
        const int colonna = f == Oriz ? colonneOrizzonte.at(angolo) : colonneAggetti.at(angolo);
        EXPECT_FLOAT_EQ(cella_ombreggiamento(f, lat, colonna, classi.at(c[2]), c[3].toInt()), c[5].toFloat())
            << c.join(QLatin1Char(',')).toStdString();
        ++valori;
    }
    // Two latitudes x 3 classes x 12 months x (5 + 4 + 4) angles = 936. Without this count a
    // shortened file would pass the loop above.
    EXPECT_EQ(valori, 936);
    for (Ostruzione f : {Oriz, Agg, Vert})
        for (int lat : {4, 5})
            for (int o = 1; o <= 3; ++o)
                for (int m = 1; m <= 12; ++m)
                    EXPECT_TRUE(riga_ombreggiamento_nota(f, lat, o, m)) << int(f) << " " << lat << " " << o << " " << m;
    // South of 44° the rows stay unknown.
    EXPECT_FALSE(riga_ombreggiamento_nota(Oriz, 3, 1, 1));
}

// The build refuses a damaged table, naming the line at fault, and writes no
// source from it.
TEST_F(Ombreggiamento, TabellaDanneggiataFermaLaCostruzione)
{
    const QString cartellaDati = QStringLiteral(CALDAVIA_DATA_DIR "/ombreggiamento");
    QFile file(cartellaDati + QStringLiteral("/fattori_44_46.csv"));
    // Opened without the Text flag, so the bytes arrive as stored and the replacements below can
    // match rows by their "\n".
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray integra = file.readAll();
    struct Caso {
        const char* nome;
        QByteArray testo;
        const char* messaggio; // empty: accepted
    };
    QByteArray senzaRiga = integra, fuoriScala = integra, virgola = integra, doppia = integra, famiglia = integra;
    // A replacement that matches nothing leaves the table intact; the script would then accept it
    // and the case would fail, so these rows must follow the text of the shipped file.
    senzaRiga.replace("orizzonte,44,S,1,30,0.09\n", "");
    fuoriScala.replace("orizzonte,44,S,1,40,0.05\n", "orizzonte,44,S,1,40,1.05\n");
    virgola.replace("orizzonte,44,S,1,40,0.05\n", "orizzonte,44,S,1,40,0,05\n");
    doppia.append("aggetti_verticali,46,N,12,60,0.80\n");
    famiglia.replace("orizzonte,44,S,1,40,0.05\n", "orizonte,44,S,1,40,0.05\n");
    QByteArray finaliWindows = integra;
    finaliWindows.replace("\n", "\r\n");
    const Caso casi[] = {
        {"integra", integra, ""},
        {"finali", finaliWindows, ""},
        {"senza", senzaRiga, "no value for orizzonte,44,S,1,30"},
        {"scala", fuoriScala, ":6: value 1.05 is not within 0..1"},
        {"virgola", virgola, ":6: cannot read"},
        {"doppia", doppia, ":938: cell given twice (first on line 937)"},
        {"famiglia", famiglia, ":6: unknown family"},
        {"vuota", QByteArray(), "is empty"},
    };
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (const Caso& c : casi) {
        // Each case has its own file names, so a source written for an accepted table cannot be
        // mistaken for output of a refused one.
        const QString csv = cartella.filePath(QLatin1String(c.nome) + QStringLiteral(".csv"));
        const QString cpp = cartella.filePath(QLatin1String(c.nome) + QStringLiteral(".cpp"));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.testo);
        f.close();
        QProcess cmake;
        // The definitions come before -P because cmake reads them in order and the script must
        // find CSV and OUT already set.
        cmake.start(QStringLiteral("cmake"), {QStringLiteral("-DCSV=") + csv, QStringLiteral("-DOUT=") + cpp,
                                             QStringLiteral("-P"), cartellaDati + QStringLiteral("/genera_fattori.cmake")});
        ASSERT_TRUE(cmake.waitForFinished(60000)) << c.nome;
        // cmake wraps long messages over several lines; simplified() joins them with single blanks
        // so that the expected text can be found whole.
        const QString errori = QString::fromUtf8(cmake.readAllStandardError()).simplified();
        if (*c.messaggio == 0) {
            EXPECT_EQ(cmake.exitCode(), 0) << c.nome << " " << errori.toStdString();
            QFile sorgente(cpp);
            ASSERT_TRUE(sorgente.open(QIODevice::ReadOnly)) << c.nome;
            EXPECT_TRUE(sorgente.readAll().contains("NumeroFattoriOmbreggiamento44_46 = 936;")) << c.nome;
        } else {
            EXPECT_NE(cmake.exitCode(), 0) << c.nome;
            EXPECT_TRUE(errori.contains(QLatin1String(c.messaggio))) << c.nome << ": " << errori.toStdString();
            // A source left behind after a failure could be compiled by a later build, so the
            // output must not exist at all.
            EXPECT_FALSE(QFile::exists(cpp)) << c.nome;
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE
