// The municipalities a new embedded archive receives from the program's data
// file, and the archives that never receive them: one that exists, and a
// shared one; the climate data brought in for those municipalities.
#include "BancoArchivio.h"
#include "RecordFileProva.h"
#include "percorsi_prova.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/CalcoliClimatici.h"
#include "archives/ComuniArchivio.h"
#include "archives/Localita.h"
#include "archives/ScambioDatiClimatici.h"
#include "archives/ScambioXml.h"
#include "archives/Schema.h"
#include "calc/Calcolo.h"
#include "core/Impostazioni.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <algorithm>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

// The heating days of the default settings, indexed by the zone number that ZonaDaGradiGiorno
// gives: 2 for B, 3 for C, 4 for D and 5 for E.
std::array<int16_t, 7> GiorniPredefiniti() { return ImpostazioniPredefinite().GiorniRiscaldamento; }

// Each test works on files in its own temporary folder through one connection name, "comuni". The
// name has to be closed before another file can be opened under it, while the files stay in the
// folder, so a test can close an archive and open it again.
class ComuniNuovoArchivio : public ::testing::Test {
protected:
    void TearDown() override { ChiudiConnessione(QStringLiteral("comuni")); }
    // A value in giorniComuniNuovoArchivio is what asks for the municipalities; left empty, a new
    // archive stays without them. The zone days are passed in both cases, since the connection
    // also derives zones and heating periods.
    QSqlDatabase Apri(const QString& file, bool conComuni, EsitoConnessione* esito = nullptr)
    {
        ParametriArchivio p;
        p.percorso = dir.filePath(file);
        if (conComuni)
            p.giorniComuniNuovoArchivio = GiorniPredefiniti();
        p.giorniZone = GiorniPredefiniti();
        const EsitoConnessione e = ApriConnessioneArchivio(p, QStringLiteral("comuni"));
        EXPECT_TRUE(e.aperto) << e.messaggio.toStdString();
        if (esito)
            *esito = e;
        // The second argument tells Qt not to open the connection by itself, so the handle
        // returned is in the state ApriConnessioneArchivio left it.
        return QSqlDatabase::database(QStringLiteral("comuni"), false);
    }
    QTemporaryDir dir;
};

// What the data file must give for one municipality. The flag capoluogo says whether
// ComuneCapoluogo, asked for the province, must answer with this name.
struct Campione {
    const char* comune;
    const char* provincia;
    const char* regione;
    int altitudine;
    int gradiGiorno;
    const char* zona;
    bool capoluogo;
};

TEST_F(ComuniNuovoArchivio, RiceveOgniComuneConGradiGiornoZonaEAltitudineENullaDiMensile)
{
    EsitoConnessione e;
    QSqlDatabase db = Apri(QStringLiteral("nuovo.sqlite"), true, &e);
    // The count reported by the opening and the rows found in the table are checked apart, so a
    // wrong report cannot hide a wrong table.
    EXPECT_EQ(e.schema.comuniInseriti, 8105);
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    // One name per row but one: the decree lists Ferentino (FR) twice, at 581 and 801 m.
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(DISTINCT {Comune} || {Provincia}) FROM "
                                                       "{DatiClimatici}"))
                  .toInt(),
              8104);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM {DatiClimatici} WHERE {Comune} = "
                                                       "'Ferentino'"))
                  .toInt(),
              2);

    const Campione campioni[] = {
        {"Lampedusa e Linosa", "AG", "Sicilia", 16, 568, "A", false},
        {"Reggio di Calabria", "RC", "Calabria", 15, 772, "B", true},
        {"Napoli", "NA", "Campania", 17, 1034, "C", true},
        {"Milano", "MI", "Lombardia", 122, 2404, "E", true},
        {"Sestriere", "TO", "Piemonte", 2035, 5165, "F", false},
        {"Reggio nell'Emilia", "RE", "Emilia Romagna", 58, 2560, "E", true},
        {"Agliè", "TO", "Piemonte", 315, 2617, "E", false},
        {"L'Aquila", "AQ", "Abbruzzo", 714, 2514, "E", true},
        {"Antey Saint Andrè", "AO", "Aosta", 1074, 3843, "F", false},
        {"Bolzano", "BZ", "Trentino Alto Adige", 262, 2791, "E", true},
    };
    for (const Campione& c : campioni) {
        SCOPED_TRACE(c.comune);
        DatiClimatici d;
        QString errore;
        ASSERT_TRUE(LeggiDatiClimaticiComune(db, QString::fromUtf8(c.comune), d, &errore))
            << errore.toStdString();
        EXPECT_EQ(d.comune, QString::fromUtf8(c.comune)); // the archive's own spelling
        EXPECT_EQ(d.provincia, QString::fromLatin1(c.provincia));
        EXPECT_EQ(d.regione, QString::fromLatin1(c.regione));
        EXPECT_FLOAT_EQ(d.altezza_slm, float(c.altitudine));
        EXPECT_FLOAT_EQ(d.gradi_giorno, float(c.gradiGiorno));
        EXPECT_EQ(d.zona_climatica, QString::fromLatin1(c.zona));
        // The default heating period of the zone (15 October - 15 April for E).
        EXPECT_FLOAT_EQ(d.periodo_riscaldamento, float(GiorniPredefiniti()[size_t(ZonaDaGradiGiorno(d.gradi_giorno).n)]));
        // The comparison is itself compared with the flag, so a municipality that is no capital
        // must also not be returned as one.
        EXPECT_EQ(ComuneCapoluogo(db, QString::fromLatin1(c.provincia)) == QString::fromUtf8(c.comune), c.capoluogo);
        // Nothing the table does not give: the monthly values, the design
        // temperature, the coordinates and the wind stay empty.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT * FROM DatiClimatici WHERE Comune = ?"));
        q.addBindValue(QString::fromUtf8(c.comune));
        ASSERT_TRUE(q.exec() && q.next());
        const QSqlRecord r = q.record();
        // The whole row is walked, so a column added to the table later has to be NULL here or be
        // listed in pieni.
        for (int i = 0; i < r.count(); ++i) {
            const QString n = r.fieldName(i);
            // The columns the data file can fill, with the key and the hidden mark. The three
            // codes are listed because they may be given or not; the test on today's provinces
            // checks them.
            static const QStringList pieni{"ID",          "Comune",        "Provincia",   "regione",
                                           "Capoluogo",   "Altitudine",    "GradiGiorno", "ZonaClimatica",
                                           "PeriodoRiscaldamento", "nascondi", "Istat", "CodiceCatasto",
                                           "Popolazione"};
            if (!pieni.contains(n, Qt::CaseInsensitive)) {
                EXPECT_TRUE(r.isNull(i)) << n.toStdString();
            }
        }
    }
    // Every region is one of the archive's region table.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DISTINCT regione FROM DatiClimatici")));
    int regioni = 0;
    while (q.next()) {
        ++regioni;
        EXPECT_TRUE(RegioniArchivio().contains(q.value(0).toString())) << q.value(0).toString().toStdString();
    }
    EXPECT_EQ(regioni, 20);
    EXPECT_EQ(RegioneProvincia(db, QStringLiteral("PA")), QStringLiteral("Sicilia"));
}

// Today's province, region and codes: rows joined by name (within the
// decree's province or one made from it since), renamed rows (joined by their
// ISTAT code, or by the table of renamings) and merged ones, which keep the
// decree's province and name and have no codes.
TEST_F(ComuniNuovoArchivio, IComuniHannoLaProvinciaEICodiciDiOggi)
{
    // The rows are searched by name alone, which works because each name chosen belongs to one
    // municipality; the check that no second row follows keeps it so.
    QSqlDatabase db = Apri(QStringLiteral("oggi.sqlite"), true);
    const struct {
        const char* comune;
        const char* provincia;
        const char* regione;
        const char* istat; // "" for a municipality merged since
        const char* catasto;
        int popolazione;
        bool capoluogo;
    } casi[] = {
        // by name
        {"Lecco", "LC", "Lombardia", "097042", "E507", 46705, true},
        {"Monza", "MB", "Lombardia", "108033", "F704", 119856, true},
        {"Milano", "MI", "Lombardia", "015146", "F205", 1242123, true},
        {"Torino", "TO", "Piemonte", "001272", "L219", 872367, true},
        {"Lodi", "LO", "Lombardia", "098031", "E648", 43332, true},
        {"Rimini", "RN", "Emilia Romagna", "099014", "H294", 139601, true},
        {"Carbonia", "SU", "Sardegna", "111009", "B745", 28882, true},
        {"Sappada", "UD", "Friuli Venezia Giulia", "030189", "I421", 1306, false}, // Veneto in 1993
        {"Agliè", "TO", "Piemonte", "001001", "A074", 2644, false},
        // renamed: by the ISTAT code of 1995-2005, by the table
        {"Luni", "SP", "Liguria", "011020", "G143", 8405, false}, // Ortonovo
        {"Ollastra", "OR", "Sardegna", "095037", "G043", 1255, false}, // Ollastra Simaxis
        {"Venaria Reale", "TO", "Piemonte", "001292", "L727", 33741, false}, // Venaria
        {"Truccazzano", "MI", "Lombardia", "015224", "L454", 5968, false}, // "Trucazzano"
        // misspelt by the decree, their neighbours in other provinces
        {"Correzzana", "MB", "Lombardia", "108022", "D038", 2657, false},             // "Coprezzana" MI
        {"San Giovanni in Marignano", "RN", "Emilia Romagna", "099017", "H921", 8973, false}, // "Margignano" FC
        {"Costa Serina", "BG", "Lombardia", "016247", "D111", 973, false},           // "Costa di Serina"
        // merged since
        {"Alice Superiore", "TO", "Piemonte", "", "", 0, false},
        {"Pecco", "TO", "Piemonte", "", "", 0, false},
        {"Bigarello", "MN", "Lombardia", "", "", 0, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comune);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Provincia, regione, Istat, CodiceCatasto, Popolazione, Capoluogo FROM "
                                 "DatiClimatici WHERE Comune = ?"));
        q.addBindValue(QString::fromUtf8(c.comune));
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.provincia));
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.regione));
        // An empty code in the table means a municipality merged since. Its three columns must be
        // NULL, not an empty text or a population of 0.
        if (*c.istat) {
            EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(c.istat));
            EXPECT_EQ(q.value(3).toString(), QString::fromLatin1(c.catasto));
            EXPECT_EQ(q.value(4).toInt(), c.popolazione);
        } else {
            EXPECT_TRUE(q.isNull(2) && q.isNull(3) && q.isNull(4));
        }
        EXPECT_EQ(q.value(5).toInt() != 0, c.capoluogo);
        EXPECT_FALSE(q.next()) << "una riga sola";
    }
    // The renamed rows are gone under their old names.
    for (const char* vecchio : {"Venaria", "Ortonovo", "Ollastra Simaxis", "Trucazzano", "Coprezzana",
                                "San Giovanni in Margignano", "Costa di Serina"})
        EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Comune = ?"),
                                        {QString::fromLatin1(vecchio)})
                      .toInt(),
                  0)
            << vecchio;
    // A row has its three codes or none; the counts of data/comuni/README.md.
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Istat IS NOT NULL "
                                                       "AND CodiceCatasto IS NOT NULL AND Popolazione IS NOT NULL"))
                  .toInt(),
              7784);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Istat IS NULL AND "
                                                       "CodiceCatasto IS NULL AND Popolazione IS NULL"))
                  .toInt(),
              321);
    // A designer in Lecco finds its municipalities under LC, Lecco among them.
    const int lecchesi =
        ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Provincia = 'LC'")).toInt();
    EXPECT_GE(lecchesi, 80);
    // The first three digits of an ISTAT code are those of the province, 097 for Lecco. A row of
    // LC with other digits would have been moved without its code.
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Provincia = 'LC' "
                                                       "AND Istat NOT LIKE '097%'"))
                  .toInt(),
              0);
    // Each of today's provinces has one capital, and its region.
    for (const QString& p : {QStringLiteral("LC"), QStringLiteral("MB"), QStringLiteral("BT"), QStringLiteral("FM"),
                             QStringLiteral("VB"), QStringLiteral("SU"), QStringLiteral("TO")}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Capoluogo <> 0 "
                                                           "AND Provincia = ?"),
                                        {p})
                      .toInt(),
                  1);
        EXPECT_FALSE(RegioneProvincia(db, p).isEmpty());
    }
    EXPECT_EQ(ComuneCapoluogo(db, QStringLiteral("BT")), QStringLiteral("Barletta"));
    EXPECT_EQ(ComuneCapoluogo(db, QStringLiteral("VB")), QStringLiteral("Verbania"));
    EXPECT_EQ(RegioneProvincia(db, QStringLiteral("MB")), QStringLiteral("Lombardia"));
    // The project takes the codes with the municipality.
    DatiClimatici d;
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("Lecco"), d));
    EXPECT_EQ(d.provincia, QStringLiteral("LC"));
    EXPECT_EQ(d.Istat, QStringLiteral("097042"));
    EXPECT_EQ(d.CodiceCatasto, QStringLiteral("E507"));
}

// Climate data brought in for a municipality of a new archive.
class DatiPortatiNelNuovoArchivio : public ComuniNuovoArchivio {
protected:
    void SetUp() override { db = Apri(QStringLiteral("nuovo.sqlite"), true); }
    void TearDown() override
    {
        // The fixture's own handle is released first, because Qt requires that no QSqlDatabase
        // copy is in use when its connection is removed. The base TearDown then closes it.
        db = QSqlDatabase();
        ComuniNuovoArchivio::TearDown();
    }
    // With the heating days of the zones the program's settings give.
    EsitoImportazione Importa(const QString& xml,
                              const std::optional<std::array<int16_t, 7>>& giorniZone = GiorniPredefiniti())
    {
        // The same file is written again at each call, so a test can import several times without
        // the earlier records coming back.
        const QString p = dir.filePath(QStringLiteral("dati.xml"));
        Scrivi(p, xml.toUtf8());
        return ImportaArchivioXML(sbStatusBar(), db, p, QStringLiteral("DatiClimatici"), giorniZone);
    }
    // January's temperature on the row of that name and province.
    QVariant Te(const char* comune, const char* provincia)
    {
        return ArchivioProva::Valore(db, QStringLiteral("SELECT Te_gen FROM DatiClimatici WHERE Comune = ? AND "
                                                        "Provincia = ?"),
                                     {QString::fromUtf8(comune), QString::fromLatin1(provincia)});
    }
    // Letters are compared without case, so a row added under "LECCO" is counted beside "Lecco".
    // SQLite's own lower() changes only ASCII letters while toLower() changes accented ones too,
    // so a row with an accented capital would not be counted.
    int Righe(const QString& comune)
    {
        return ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE lower(Comune) = ?"),
                                     {comune.toLower()})
            .toInt();
    }
    QSqlDatabase db;
};

// The first import finds a row without monthly values and completes it, so the table keeps its
// 8105 rows. The second finds the same row already holding values and must not overwrite them: it
// adds a row, and Torino has two.
TEST_F(DatiPortatiNelNuovoArchivio, UnFileXmlCompletaLaRigaDelComuneSenzaValoriMensili)
{
    const EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), db, QStringLiteral(CALDAVIA_TEST_DATA "/archives/torino.xml"),
                                                   QStringLiteral("DatiClimatici"));
    EXPECT_EQ(e.risultato, 0) << e.erroreFile.toStdString();
    EXPECT_EQ(e.record, 1);
    EXPECT_TRUE(e.rifiutati.isEmpty());
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    ASSERT_EQ(Righe(QStringLiteral("Torino")), 1);
    DatiClimatici d;
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("TORINO"), d));
    // The list of what the calculation lacks is empty only when the record's degree days,
    // temperatures and irradiations have reached the row.
    EXPECT_TRUE(DatiClimaticiMancanti(d).isEmpty()) << DatiClimaticiMancanti(d).join(", ").toStdString();
    EXPECT_FLOAT_EQ(d.temperature_esterne[1], 0.4f);
    EXPECT_FLOAT_EQ(d.temprif, -8);
    // The row keeps its name, capital mark and codes (the file's cadastral
    // code is empty).
    EXPECT_EQ(d.comune, QStringLiteral("Torino"));
    EXPECT_EQ(d.CodiceCatasto, QStringLiteral("L219"));
    EXPECT_EQ(d.Istat, QStringLiteral("001272"));
    EXPECT_EQ(ComuneCapoluogo(db, QStringLiteral("TO")), QStringLiteral("Torino"));

    // Once the row holds values, the same record is added as another row.
    EXPECT_EQ(ImportaArchivioXML(sbStatusBar(), db, QStringLiteral(CALDAVIA_TEST_DATA "/archives/torino.xml"),
                                 QStringLiteral("DatiClimatici"))
                  .record,
              1);
    EXPECT_EQ(Righe(QStringLiteral("Torino")), 2);
}

// CO leads to Lecco's row in LC, because that province was made from it; MI does not, so the third
// record becomes a row of its own. For Samone, a name of both TN and TO, the province written
// picks the row, and the one of TO keeps a NULL temperature.
TEST_F(DatiPortatiNelNuovoArchivio, LaProvinciaDel1993TrovaIlComuneNellaProvinciaDiOggi)
{
    // An archive written before Lecco was a province; a name two provinces share.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici><Record><Comune>LECCO</Comune><Provincia>CO</Provincia><Te_gen>1.5</Te_gen></Record>"
        "<Record><Comune>Samone</Comune><Provincia>TN</Provincia><Te_gen>-2</Te_gen></Record>"
        "<Record><Comune>Lecco</Comune><Provincia>MI</Provincia><Te_gen>3</Te_gen></Record></DatiClimatici>"));
    EXPECT_EQ(e.record, 3);
    EXPECT_EQ(Righe(QStringLiteral("Lecco")), 2); // the one of MI is not Lecco's
    EXPECT_FLOAT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT Te_gen FROM DatiClimatici WHERE Comune = 'Lecco' "
                                                             "AND Provincia = 'LC'"))
                        .toFloat(),
                    1.5f);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Comune = 'Samone'"))
                  .toInt(),
              2); // TO and TN: the one of TN filled
    EXPECT_FLOAT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT Te_gen FROM DatiClimatici WHERE Comune = 'Samone' "
                                                             "AND Provincia = 'TN'"))
                        .toFloat(),
                    -2);
    EXPECT_TRUE(ArchivioProva::Valore(db, QStringLiteral("SELECT Te_gen FROM DatiClimatici WHERE Comune = 'Samone' "
                                                         "AND Provincia = 'TO'"))
                    .isNull());
}

// The codes of the earlier province lists (the Sardinian provinces of
// 2005-2016, MZ for Monza) lead to the provinces of today.
TEST_F(DatiPortatiNelNuovoArchivio, UnaProvinciaDelleListeDiPrimaTrovaIlComuneDiOggi)
{
    // The first two columns are what the record says, the last two the row it must reach.
    // "TORTOLI" also lacks the accent of the row's name.
    const struct {
        const char* nome;
        const char* provincia; // of the record
        const char* riga;
        const char* provinciaRiga;
    } casi[] = {
        {"Carbonia", "CI", "Carbonia", "SU"},        {"Iglesias", "CI", "Iglesias", "SU"},
        {"Sanluri", "MD", "Sanluri", "SU"},          {"Villacidro", "VS", "Villacidro", "SU"},
        {"Olbia", "OT", "Olbia", "SS"},              {"Tempio Pausania", "OT", "Tempio Pausania", "SS"},
        {"TORTOLI", "OG", "Tortolì", "NU"},          {"Lanusei", "OG", "Lanusei", "NU"},
        {"Seui", "OG", "Seui", "SU"},                {"Monza", "MZ", "Monza", "MB"},
    };
    QString xml = QStringLiteral("<DatiClimatici>");
    // Each record gets its position as January's temperature, so a record that lands on another
    // municipality's row shows as a wrong number and not just as a missing one.
    int n = 0;
    for (const auto& c : casi)
        xml += QStringLiteral("<Record><Comune>%1</Comune><Provincia>%2</Provincia><Te_gen>%3</Te_gen></Record>")
                   .arg(QString::fromLatin1(c.nome), QString::fromLatin1(c.provincia))
                   .arg(++n);
    const EsitoImportazione e = Importa(xml + QStringLiteral("</DatiClimatici>"));
    EXPECT_EQ(e.record, n);
    EXPECT_TRUE(e.rifiutati.isEmpty()) << e.rifiutati.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    // The count starts again so that the second pass expects the same number the first one wrote
    // for each line of the table.
    n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_FLOAT_EQ(Te(c.riga, c.provinciaRiga).toFloat(), float(++n));
        EXPECT_EQ(Righe(QString::fromUtf8(c.riga)), 1);
    }
    // The site search offers one Carbonia.
    EXPECT_EQ(CercaRiferimento(db, QStringLiteral("Carbonia"), true).righe, 1);
}

// A record without a province fills the row of the one municipality of its
// name, or of its ISTAT code; of a name several municipalities have, it is
// refused and named.
TEST_F(DatiPortatiNelNuovoArchivio, UnRecordSenzaProvinciaRiempieLaRigaDelSoloComuneDiQuelNome)
{
    // Six records: MONZA fills the one Monza, Carbonia has an empty province but a code that
    // agrees, the first Samone is ambiguous, the second is settled by its code, Casa sua matches
    // no row and is added, and MONZA comes back with another value. Five are taken, one is
    // refused, and the table grows by one.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici>"
        "<Record><Comune>MONZA</Comune><Te_gen>1</Te_gen></Record>"
        "<Record><Comune>Carbonia</Comune><Provincia/><Istat>111009</Istat><Te_gen>2</Te_gen></Record>"
        "<Record><Comune>Samone</Comune><Te_gen>3</Te_gen></Record>"
        "<Record><Comune>Samone</Comune><Istat>022165</Istat><Te_gen>4</Te_gen></Record>"
        "<Record><Comune>Casa sua</Comune><Te_gen>5</Te_gen></Record>"
        "<Record><Comune>MONZA</Comune><Te_gen>9</Te_gen></Record>"
        "</DatiClimatici>"));
    EXPECT_EQ(e.record, 5);
    EXPECT_EQ(e.rifiutati, QStringList{QStringLiteral("record 3 (Samone): 2 comuni si chiamano \"Samone\" (TN, TO) e "
                                                      "il record non ne indica la provincia")});
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8106); // Casa sua
    // Monza's second record in the same import is joined in its row: the later holds.
    EXPECT_EQ(Righe(QStringLiteral("Monza")), 1);
    // Two records of one import that lead to the same row are joined, and the later value, 9,
    // replaces 1. This differs from a second import, where a row already holding values is left
    // alone.
    EXPECT_FLOAT_EQ(Te("Monza", "MB").toFloat(), 9);
    EXPECT_FLOAT_EQ(Te("Carbonia", "SU").toFloat(), 2);
    EXPECT_FLOAT_EQ(Te("Samone", "TN").toFloat(), 4);
    EXPECT_TRUE(Te("Samone", "TO").isNull());
    for (const char* c : {"Monza", "Carbonia", "Samone"})
        EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Provincia IS NULL "
                                                           "AND lower(Comune) = ?"),
                                        {QString::fromLatin1(c).toLower()})
                      .toInt(),
                  0)
            << c;

    // A ".qzd" file names no province: the same.
    RecordFile r(LunghezzaRecordQzd);
    r.Testo(0, "S").Testo(1, "Samone").Numero(55, 2728).Numero(79 + 4, 6);
    const EsitoImportazione q = ImportaQzd(db, ScriviRecord(dir.filePath(QStringLiteral("samone.qzd")), {r}));
    // With only name and degree days the two Samone cannot be told apart, so the record is refused
    // with the same words as in an exchange file.
    EXPECT_EQ(q.record, 0);
    EXPECT_EQ(q.rifiutati, QStringList{QStringLiteral("record 1 (Samone): 2 comuni si chiamano \"Samone\" (TN, TO) e "
                                                      "il record non ne indica la provincia")});
    // Of its altitude, only one; twice in one file, joined in its row (the
    // later holds, and the message names it).
    r.Numero(51, 247);
    // The copy is taken after the altitude has been set, so both records point to the Samone of TO
    // and differ only in January's value, 6 and then 7.
    RecordFile r2 = r;
    r2.Numero(79 + 4, 7);
    const EsitoImportazione dueVolte = ImportaQzd(db, ScriviRecord(dir.filePath(QStringLiteral("samone.qzd")), {r, r2}));
    EXPECT_EQ(dueVolte.record, 2);
    EXPECT_EQ(dueVolte.uniti.size(), 1);
    EXPECT_TRUE(dueVolte.uniti.value(0).startsWith(QStringLiteral("record 2 (Samone): "))) << dueVolte.uniti.value(0).toStdString();
    EXPECT_FLOAT_EQ(Te("Samone", "TO").toFloat(), 7);
    // Both Samone rows now hold values, TN's from the exchange file and TO's from this one, and no
    // third has been added.
    EXPECT_EQ(Righe(QStringLiteral("Samone")), 2);
    // A later import finds the row holding values: a new row of its province.
    EXPECT_EQ(ImportaQzd(db, ScriviRecord(dir.filePath(QStringLiteral("samone.qzd")), {r})).record, 1);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Comune = 'Samone' AND "
                                                       "Provincia = 'TO' AND regione = 'Piemonte'"))
                  .toInt(),
              2);
}

// The province, ISTAT and cadastral codes of a shipped row are ISTAT's: a
// record that carries others (Monza's under Milano) leaves them; a row
// without codes takes the record's.
TEST_F(DatiPortatiNelNuovoArchivio, ICodiciDiUnaRigaNonCambianoPerUnRecord)
{
    // Monza arrives with a province, an ISTAT code and a cadastral code that differ from the
    // row's, and only its temperature may go in. Alice Superiore has no codes in the shipped row,
    // so the record's are accepted.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici>"
        "<Record><Comune>Monza</Comune><Provincia>MI</Provincia><Istat>015149</Istat>"
        "<CodiceCatasto>F999</CodiceCatasto><Te_gen>1</Te_gen></Record>"
        "<Record><Comune>Alice Superiore</Comune><Provincia>TO</Provincia><Istat>001005</Istat>"
        "<CodiceCatasto>A117</CodiceCatasto><Te_gen>2</Te_gen></Record>"
        "</DatiClimatici>"));
    EXPECT_EQ(e.record, 2);
    // The four columns are read as texts in one list, so a single comparison shows which of them
    // an import changed. Only the first row of the name is read.
    const auto codici = [this](const char* comune) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Provincia, Istat, CodiceCatasto, Te_gen FROM DatiClimatici WHERE Comune = ?"));
        q.addBindValue(QString::fromLatin1(comune));
        EXPECT_TRUE(q.exec() && q.next());
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    };
    EXPECT_EQ(codici("Monza"), (QStringList{"MB", "108033", "F704", "1"}));
    EXPECT_EQ(codici("Alice Superiore"), (QStringList{"TO", "001005", "A117", "2"}));
}

// A province written in full is read by its name, or the record is refused
// and named.
TEST_F(DatiPortatiNelNuovoArchivio, UnaProvinciaScrittaPerEstesoSiLeggePerNome)
{
    // The names are recognised with their official words and with blanks around them. A new
    // municipality is stored under the code, so "Torino" becomes TO for Casa mia. "Lariana" is no
    // province's name, and its record is refused even though only one Como exists.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici>"
        "<Record><Comune>Lecco</Comune><Provincia>Lecco</Provincia><Te_gen>1</Te_gen></Record>"
        "<Record><Comune>Monza</Comune><Provincia>Monza e della Brianza</Provincia><Te_gen>2</Te_gen></Record>"
        "<Record><Comune>Bolzano</Comune><Provincia> Provincia autonoma di Bolzano </Provincia><Te_gen>3</Te_gen>"
        "</Record>"
        "<Record><Comune>Casa mia</Comune><Provincia>Torino</Provincia><Te_gen>4</Te_gen></Record>"
        "<Record><Comune>Como</Comune><Provincia>Lariana</Provincia><Te_gen>5</Te_gen></Record>"
        "</DatiClimatici>"));
    EXPECT_EQ(e.record, 4);
    EXPECT_EQ(e.rifiutati,
              QStringList{QStringLiteral("record 5 (Como): provincia non riconosciuta in Provincia: \"Lariana\"")});
    // Three records fill their rows, Casa mia adds one, and the refused record adds none: 8105 +
    // 1.
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8106);
    EXPECT_FLOAT_EQ(Te("Lecco", "LC").toFloat(), 1);
    EXPECT_FLOAT_EQ(Te("Monza", "MB").toFloat(), 2);
    EXPECT_FLOAT_EQ(Te("Bolzano", "BZ").toFloat(), 3);
    EXPECT_FLOAT_EQ(Te("Casa mia", "TO").toFloat(), 4);
    EXPECT_TRUE(Te("Como", "CO").isNull());
}

// The records of one municipality in one import (an old archive's decree
// row and the row its values were imported into) fill the municipality's one
// row of today, whatever their order and province.
TEST_F(DatiPortatiNelNuovoArchivio, IRecordDiUnComuneSiUnisconoNellaSuaRiga)
{
    // Desio has a record without monthly values and then one with them. Vimercate has two with
    // values, and the second changes only January. For Seregno the values come first, and the
    // zeros of the later record must not erase them. The other five show that FO leads to FC or RN
    // and PS to PU or RN, depending on the municipality.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici>"
        "<Record><Comune>Desio</Comune><Provincia>MI</Provincia><Altitudine>196</Altitudine>"
        "<GradiGiorno>2447</GradiGiorno></Record>"
        "<Record><Comune>Desio</Comune><Provincia>MZ</Provincia><Altitudine>196</Altitudine>"
        "<GradiGiorno>2447</GradiGiorno><Te_gen>1.5</Te_gen><TemperaturaEsterna>-5</TemperaturaEsterna></Record>"
        "<Record><Comune>VIMERCATE</Comune><Provincia>MI</Provincia><Te_gen>1</Te_gen><Te_feb>3</Te_feb>"
        "<TemperaturaEsterna>-6</TemperaturaEsterna></Record>"
        "<Record><Comune>Vimercate</Comune><Provincia>MI</Provincia><Te_gen>2</Te_gen><Te_feb>3</Te_feb></Record>"
        // The values first, then the decree's row with its zeros.
        "<Record><Comune>SEREGNO</Comune><Provincia>MB</Provincia><Te_gen>4</Te_gen></Record>"
        "<Record><Comune>Seregno</Comune><Provincia>MI</Provincia><Te_gen>0</Te_gen><Irr_dir_gen>0</Irr_dir_gen>"
        "<GradiGiorno>2482</GradiGiorno></Record>"
        // The decree's own codes for Forlì-Cesena and Pesaro e Urbino.
        "<Record><Comune>Rimini</Comune><Provincia>FO</Provincia><Te_gen>5</Te_gen></Record>"
        "<Record><Comune>Cesena</Comune><Provincia>FO</Provincia><Te_gen>6</Te_gen></Record>"
        "<Record><Comune>Pesaro</Comune><Provincia>PS</Provincia><Te_gen>7</Te_gen></Record>"
        "<Record><Comune>Urbino</Comune><Provincia>PS</Provincia><Te_gen>8</Te_gen></Record>"
        "<Record><Comune>Novafeltria</Comune><Provincia>PS</Provincia><Te_gen>9</Te_gen></Record>"
        "</DatiClimatici>"));
    // The eleven records are counted as taken, though they end in eight rows; the table itself
    // must not grow.
    EXPECT_EQ(e.record, 11);
    EXPECT_TRUE(e.rifiutati.isEmpty()) << e.rifiutati.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    for (const char* c : {"Desio", "Vimercate", "Seregno", "Rimini", "Cesena", "Pesaro", "Urbino", "Novafeltria"})
        EXPECT_EQ(Righe(QString::fromLatin1(c)), 1) << c;
    // The value came under MZ while the first record was under MI; both are read as the Desio of
    // today's MB, and the row keeps its own ISTAT code.
    EXPECT_FLOAT_EQ(Te("Desio", "MB").toFloat(), 1.5f);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT Istat FROM DatiClimatici WHERE Comune = 'Desio'")),
              QStringLiteral("108023"));
    // The later record holds; what it leaves out keeps the earlier one's.
    EXPECT_FLOAT_EQ(Te("Vimercate", "MB").toFloat(), 2);
    EXPECT_FLOAT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT TemperaturaEsterna FROM DatiClimatici WHERE "
                                                             "Comune = 'Vimercate'"))
                        .toFloat(),
                    -6);
    // The 4 of the first record stays: the 0 that follows in a record without any other monthly
    // value does not count as a temperature.
    EXPECT_FLOAT_EQ(Te("Seregno", "MB").toFloat(), 4);
    EXPECT_FLOAT_EQ(Te("Rimini", "RN").toFloat(), 5);
    EXPECT_FLOAT_EQ(Te("Cesena", "FC").toFloat(), 6);
    EXPECT_FLOAT_EQ(Te("Pesaro", "PU").toFloat(), 7);
    EXPECT_FLOAT_EQ(Te("Urbino", "PU").toFloat(), 8);
    EXPECT_FLOAT_EQ(Te("Novafeltria", "RN").toFloat(), 9);
    // The import's message names the municipality whose values changed.
    EXPECT_EQ(e.uniti, QStringList{QStringLiteral("record 4 (Vimercate): Te_gen")});
    EXPECT_NE(AvvisoImportazione(QStringLiteral("dati.xml"), e)
                  .indexOf(QStringLiteral("più record sono dello stesso comune")),
              -1);
    // The site search takes the one row, with today's province and codes.
    DatiClimatici d;
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("Desio"), d));
    EXPECT_EQ(d.provincia, QStringLiteral("MB"));
    EXPECT_EQ(d.Istat, QStringLiteral("108023"));
    EXPECT_FLOAT_EQ(d.temprif, -5);
}

// A record whose ISTAT code is another municipality's names two: refused.
TEST_F(DatiPortatiNelNuovoArchivio, UnCodiceIstatDiUnAltroComuneRifiutaIlRecord)
{
    // The code 097042 belongs to Lecco, so the first three records contradict themselves, the
    // third even with the right province for its name. The last two carry a code that agrees with
    // another name of the same municipality and are taken.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici>"
        "<Record><Comune>Milano</Comune><Istat>097042</Istat><Te_gen>1</Te_gen></Record>"
        "<Record><Comune>Nowhere</Comune><Istat>097042</Istat><Te_gen>2</Te_gen></Record>"
        "<Record><Comune>Milano</Comune><Provincia>MI</Provincia><Istat>097042</Istat><Te_gen>3</Te_gen></Record>"
        "<Record><Comune>Bozen</Comune><Istat>021008</Istat><Te_gen>4</Te_gen></Record>"
        "<Record><Comune>Venaria</Comune><Istat>001292</Istat><Te_gen>5</Te_gen></Record>"
        "</DatiClimatici>"));
    EXPECT_EQ(e.rifiutati,
              (QStringList{QStringLiteral("record 1 (Milano): il codice ISTAT 097042 è del comune di Lecco (LC), non "
                                          "di \"Milano\""),
                           QStringLiteral("record 2 (Nowhere): il codice ISTAT 097042 è del comune di Lecco (LC), "
                                          "non di \"Nowhere\""),
                           QStringLiteral("record 3 (Milano): il codice ISTAT 097042 è del comune di Lecco (LC), non "
                                          "di \"Milano\"")}));
    EXPECT_EQ(e.record, 2);
    // Both municipalities a refused record could mean must stay empty: filling either would be a
    // guess.
    EXPECT_TRUE(Te("Lecco", "LC").isNull());
    EXPECT_TRUE(Te("Milano", "MI").isNull());
    EXPECT_EQ(Righe(QStringLiteral("Nowhere")), 0);
    // Its other-language name and its former name are its names.
    EXPECT_FLOAT_EQ(Te("Bolzano", "BZ").toFloat(), 4);
    EXPECT_FLOAT_EQ(Te("Venaria Reale", "TO").toFloat(), 5);
}

// A province of the Sardinian law of 2021 is read by the municipality's row.
TEST_F(DatiPortatiNelNuovoArchivio, LeProvinceSardeDel2021SonoQuelleDeiLoroComuni)
{
    // Gallura leads to Olbia's row in SS and Sulcis Iglesiente to Iglesias in SU. The archive
    // keeps its own codes for the provinces, so the names are only a way to reach the row, and no
    // row is added.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici>"
        "<Record><Comune>Olbia</Comune><Provincia>Gallura Nord-Est Sardegna</Provincia><Te_gen>1</Te_gen></Record>"
        "<Record><Comune>Iglesias</Comune><Provincia>Provincia del Sulcis Iglesiente</Provincia><Te_gen>2</Te_gen>"
        "</Record>"
        "<Record><Comune>Udine</Comune><Provincia>Ente di decentramento regionale di Udine</Provincia>"
        "<Te_gen>3</Te_gen></Record>"
        "</DatiClimatici>"));
    EXPECT_EQ(e.record, 3) << e.rifiutati.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    EXPECT_FLOAT_EQ(Te("Olbia", "SS").toFloat(), 1);
    EXPECT_FLOAT_EQ(Te("Iglesias", "SU").toFloat(), 2);
    EXPECT_FLOAT_EQ(Te("Udine", "UD").toFloat(), 3);
}

TEST(DatiComuni, OgniProvinciaSiLeggeDalSuoNomeEDaQuelloDelCapoluogo)
{
    // Each capital in the program's data must lead to its own province, so the name of a capital
    // added or renamed there has to be one that SiglaProvincia reads.
    for (const ComuneDecreto& c : ComuniDelProgramma())
        if (c.capoluogo) {
            EXPECT_EQ(SiglaProvincia(c.comune), c.provincia) << c.comune.toStdString();
        }
    // A text of two letters is returned as it is written, "lc" included, and only its blanks are
    // removed. An empty text gives an empty code, which means that no province was written. A null
    // pointer marks a text that is no province: the result must then hold no value at all, so that
    // an import can refuse the record.
    const struct {
        const char* testo;
        const char* sigla; // nullptr: none
    } casi[] = {
        {"Barletta-Andria-Trani", "BT"}, {"BARLETTA ANDRIA TRANI", "BT"}, {"Forli'-Cesena", "FC"},
        {"Massa Carrara", "MS"},         {"Pesaro e Urbino", "PU"},       {"Verbano Cusio Ossola", "VB"},
        {"Valle d'Aosta", "AO"},         {"Bozen", "BZ"},                 {"Sud Sardegna", "SU"},
        {"Carbonia-Iglesias", "CI"},     {"Medio Campidano", "VS"},       {"Ogliastra", "OG"},
        {"Olbia-Tempio", "OT"},          {"Trani", "BT"},                 {"Tortolì", "OG"},          {"Città metropolitana di Milano", "MI"}, {"Provincia dell'Aquila", "AQ"},
        {"REGGIO EMILIA", "RE"},         {"Reggio Calabria", "RC"},       {"La Spezia", "SP"},
        {"lc", "lc"},                    {" LC ", "LC"},                  {"", ""},
        {"Lariana", nullptr},            {"Brianza", nullptr},            {"Provincia", nullptr},
        // The official names, as the bodies and their languages write them.
        {"Citta' metropolitana di Milano", "MI"},
        {"Città metropolitana di Roma Capitale", "RM"},
        {"Roma Capitale", "RM"},
        {"Provincia autonoma di Bolzano - Alto Adige", "BZ"},
        {"Autonome Provinz Bozen", "BZ"},
        {"Autonome Provinz Bozen - Südtirol", "BZ"},
        {"Provincia autonoma di Trento", "TN"},
        {"Trient", "TN"},
        {"Aoste", "AO"},
        {"Spezia", "SP"},
        {"Provincia della Spezia", "SP"},
        {"Ente di decentramento regionale di Udine", "UD"},
        {"Gallura Nord-Est Sardegna", "SS"},
        {"Provincia del Nord-Est Sardegna", "SS"},
        {"Nord-Est Sardegna", "SS"},
        {"Sulcis Iglesiente", "SU"},
        {"Provincia del Sulcis Iglesiente", "SU"},
        {"Provincia dell'Ogliastra", "OG"},
        {"Provincia del Medio Campidano", "VS"},
        {"Nord-Est", nullptr},
    };
    for (const auto& c : casi) {
        const std::optional<QString> s = SiglaProvincia(QString::fromUtf8(c.testo));
        // The presence of a result is checked before its text, and the next step reads it only
        // when there is one. This keeps "no province written" apart from "province not
        // recognised".
        EXPECT_EQ(s.has_value(), c.sigla != nullptr) << c.testo;
        if (s && c.sigla) {
            EXPECT_EQ(*s, QString::fromLatin1(c.sigla)) << c.testo;
        }
    }
}

// The codes of the earlier lists stand beside the provinces of today that
// took their municipalities, and beside those they were made from.
TEST(DatiComuni, LeProvinceDelleListeDiPrimaSonoVicineAQuelleDiOggi)
{
    // Nearness is not only between an old code and its successor. MD and VS are two earlier codes
    // that lead to each other, and MZ stands beside MI, from which Monza's province was taken. The
    // pairs marked false keep a record from reaching a namesake elsewhere.
    const struct {
        const char* a;
        const char* b;
        bool vicine;
    } casi[] = {
        {"CI", "SU", true}, {"CI", "CA", true}, {"MD", "SU", true}, {"MD", "VS", true}, {"VS", "SU", true},
        {"OG", "NU", true}, {"OG", "SU", true}, {"OT", "SS", true}, {"OT", "NU", true}, {"MZ", "MB", true},
        {"mz", "MI", true}, {"CI", "NU", false}, {"OT", "SU", false}, {"MZ", "LO", false}, {"OG", "SS", false},
        // The decree's own codes for Forlì and Pesaro.
        {"FO", "FC", true}, {"FO", "RN", true}, {"PS", "PU", true}, {"PS", "RN", true}, {"FO", "PU", false},
        {"PS", "FC", false},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ProvinceVicine(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.vicine) << c.a << " " << c.b;
        // The same pair is asked in the other order, because the caller may have the older code on
        // either side.
        EXPECT_EQ(ProvinceVicine(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), c.vicine) << c.b << " " << c.a;
    }
}

// The import and the data file's generator read the successions of the
// provinces from one file, and read it alike.
TEST(DatiComuni, LeSuccessioniDelleProvinceSonoQuelleDelGeneratore)
{
    // The script that generates the data file is run with an option that prints its reading of the
    // successions, and this is compared with the program's. The test therefore needs Python at
    // this path.
    QProcess generatore;
    generatore.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(CALDAVIA_DATA_DIR "/comuni/genera_comuni.py"), QStringLiteral("--successori")});
    // This also returns false when the process could not start, so the exit code below is read
    // only for a run that ended.
    ASSERT_TRUE(generatore.waitForFinished(60000));
    ASSERT_EQ(generatore.exitCode(), 0) << generatore.readAllStandardError().toStdString();
    const QStringList righe =
        QString::fromUtf8(generatore.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QFile file(RisorsaSuccessioniProvince);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString errore;
    const std::optional<QHash<QString, QStringList>> lette = LeggiSuccessioniProvince(file.readAll(), &errore);
    ASSERT_TRUE(lette) << errore.toStdString();
    // With equal sizes, checking each line of the script is enough: the program cannot know a
    // province that the script does not.
    EXPECT_EQ(righe.size(), lette->size());
    for (const QString& riga : righe) {
        // A line is a code followed by the codes made from it, separated by blanks. The program's
        // list is sorted before the comparison, so the script has to print its own in that order.
        QStringList codici = riga.split(QLatin1Char(' '));
        const QString codice = codici.takeFirst();
        QStringList derivate = ProvinceDerivate(codice);
        derivate.sort();
        EXPECT_EQ(derivate, codici) << codice.toStdString();
    }
    // Every province a record may name, of today and of before, is read.
    for (const char* c : {"FO", "PS", "CI", "VS", "MD", "OG", "OT", "MZ", "CA", "NU"})
        EXPECT_FALSE(ProvinceDerivate(QString::fromLatin1(c)).isEmpty()) << c;
    // A damaged line is named.
    EXPECT_FALSE(LeggiSuccessioniProvince("Provincia,Successori,Motivo\nFO,FC/FO,x\n", &errore));
    EXPECT_EQ(errore, QStringLiteral("riga 2 non valida: FO,FC/FO,x"));
    EXPECT_FALSE(LeggiSuccessioniProvince("Provincia,Successori\n", &errore));
}

// Numbers that are not numbers refuse the record that would fill a shipped
// row, and the row stays as it was.
TEST_F(DatiPortatiNelNuovoArchivio, UnNumeroCheNonENumeroLasciaLaRigaComEra)
{
    // The whole row is turned into "column=value" texts, so that the comparison with prima covers
    // each column and not just the one the record tried to change.
    const auto riga = [this] {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM DatiClimatici WHERE Comune = 'Miagliano'")) && q.next());
        QStringList valori;
        for (int i = 0; i < q.record().count(); ++i)
            valori << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
        return valori;
    };
    const QStringList prima = riga();
    // A number field holds one number, as the files write it: no other word,
    // a number followed by text, a decimal comma or another notation; and a
    // number its column would store as another is refused too.
    const struct {
        const char* colonna;
        const char* testo;
        const char* motivo;
    } casi[] = {
        {"GradiGiorno", "INF", "non numerico"},   {"GradiGiorno", "inf", "non numerico"},
        {"GradiGiorno", "1e999", "non numerico"}, {"GradiGiorno", "abc", "non numerico"},
        {"Altitudine", "nan", "non numerico"},    {"Te_gen", "-Infinity", "non numerico"},
        {"Popolazione", "molti", "non numerico"}, {"ZonaVento", "NaN", "non numerico"},
        {"GradiGiorno", "3,020", "non numerico"}, {"GradiGiorno", "0x10", "non numerico"},
        {"Irr_dir_gen", "1,5", "non numerico"},   {"Altitudine", "12abc", "non numerico"},
        {"GradiGiorno", "3 020", "non numerico"}, {"Te_gen", "1.5.2", "non numerico"},
        {"Te_gen", "- 2", "non numerico"},        {"Te_gen", "1e-50", "fuori intervallo"},
        {"Popolazione", ".5", "non intero"},      {"Popolazione", "40397.5", "non intero"},
    };
    QString xml = QStringLiteral("<DatiClimatici>");
    QStringList attesi;
    int n = 0;
    for (const auto& c : casi) {
        // Each record also carries a good value for February. If an import wrote its columns one
        // by one before finding the bad one, the row would show that 2.
        xml += QStringLiteral("<Record><Comune>Miagliano</Comune><Provincia>BI</Provincia><Te_feb>2</Te_feb>"
                              "<%1>%2</%1></Record>")
                   .arg(QString::fromLatin1(c.colonna), QString::fromLatin1(c.testo));
        attesi << QStringLiteral("record %1 (Miagliano): valore %2 in %3: \"%4\"")
                      .arg(++n)
                      .arg(QString::fromLatin1(c.motivo), QString::fromLatin1(c.colonna), QString::fromLatin1(c.testo));
    }
    const EsitoImportazione e = Importa(xml + QStringLiteral("</DatiClimatici>"));
    EXPECT_EQ(e.record, 0);
    // The full list is compared, in order, so each record must be refused once, with its position,
    // column and original text.
    EXPECT_EQ(e.rifiutati, attesi);
    EXPECT_EQ(riga(), prima);
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);

    // The forms the files write are read whole: blanks around, a sign, a
    // point, an exponent, a whole number written with a point.
    const EsitoImportazione letti = Importa(QStringLiteral(
        "<DatiClimatici><Record><Comune>Miagliano</Comune><Provincia>BI</Provincia><GradiGiorno> 3020 </GradiGiorno>"
        "<Te_gen>-.5</Te_gen><Te_feb>+1.25</Te_feb><Irr_dir_gen>1.5E+00</Irr_dir_gen><Te_mar>2e-1</Te_mar>"
        "<Popolazione>638.0</Popolazione></Record></DatiClimatici>"));
    // The same rule accepts a population of 638.0, because the number is whole even though it is
    // written with a point.
    EXPECT_EQ(letti.record, 1) << letti.rifiutati.join(QLatin1Char('\n')).toStdString();
    const auto valore = [this](const char* colonna) {
        return ArchivioProva::Valore(
                   db, QStringLiteral("SELECT %1 FROM DatiClimatici WHERE Comune = 'Miagliano'").arg(colonna))
            .toDouble();
    };
    EXPECT_EQ(valore("GradiGiorno"), 3020);
    // The conversion to a number gives 0 for a letter, so this only confirms that the zone is not
    // stored as a number.
    EXPECT_EQ(valore("ZonaClimatica"), 0); // a text: not a number
    EXPECT_FLOAT_EQ(float(valore("Te_gen")), -0.5f);
    EXPECT_FLOAT_EQ(float(valore("Te_feb")), 1.25f);
    EXPECT_FLOAT_EQ(float(valore("Te_mar")), 0.2f);
    EXPECT_FLOAT_EQ(float(valore("Irr_dir_gen")), 1.5f);
    EXPECT_EQ(valore("Popolazione"), 638);
}

TEST_F(DatiPortatiNelNuovoArchivio, UnFileQzdCompletaLaRigaDelSoloComuneDiQuelNome)
{
    // Builds a complete record. Numbers take four bytes: the months are at 79 + 4 × m, and the
    // seven series have thirteen places each from 131, of which 1 to 12 are filled here. The last
    // one is at 131 + 4 × (12 + 13 × 7) = 543, just before the design temperature at 547.
    const auto record = [](const QByteArray& nome) {
        RecordFile r(LunghezzaRecordQzd);
        r.Testo(0, "S").Testo(1, nome).Numero(51, 239).Numero(55, 2617).Numero(59, 183).Testo(71, "E");
        for (int m = 1; m <= 12; ++m)
            r.Numero(79 + 4 * m, float(m));
        for (int riga = 1; riga <= 7; ++riga)
            for (int m = 1; m <= 12; ++m)
                r.Numero(131 + 4 * (m + 13 * riga), float(riga + m));
        r.Numero(547, -8);
        return r;
    };
    // Samone is a municipality of TO and one of TN: the file names no province,
    // and the record's altitude is neither's.
    const QString p = ScriviRecord(dir.filePath(QStringLiteral("archivio.qzd")), {record("TORINO"), record("Samone")});
    const EsitoImportazione e = ImportaQzd(db, p);
    EXPECT_EQ(e.risultato, 0) << e.erroreFile.toStdString();
    // Torino is the only municipality of its name and takes the first record. The second could be
    // either Samone, and its altitude of 239 m matches neither, so it is refused and both rows
    // stay.
    EXPECT_EQ(e.record, 1);
    EXPECT_EQ(e.rifiutati.size(), 1);
    EXPECT_EQ(Righe(QStringLiteral("Torino")), 1);
    EXPECT_EQ(Righe(QStringLiteral("Samone")), 2);
    DatiClimatici d;
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("Torino"), d));
    EXPECT_TRUE(DatiClimaticiMancanti(d).isEmpty());
    EXPECT_EQ(d.provincia, QStringLiteral("TO"));
    EXPECT_FLOAT_EQ(d.temperature_esterne[12], 12);
    EXPECT_EQ(d.zona_climatica, QStringLiteral("E"));
}

TEST_F(DatiPortatiNelNuovoArchivio, UnNumeroCheIlFileNonPortaRestaIgnoto)
{
    // Three ways of lacking a value: a new row with almost nothing, a new row whose written zone
    // disagrees with its degree days, and a shipped row met by an empty element.
    const EsitoImportazione e = Importa(QStringLiteral(
        "<DatiClimatici>"
        "<Record><Comune>Casa mia</Comune><Provincia>TO</Provincia><Altitudine/></Record>"
        "<Record><Comune>Casa sua</Comune><GradiGiorno>1500</GradiGiorno><ZonaClimatica>A</ZonaClimatica></Record>"
        "<Record><Comune>MILANO</Comune><Provincia>MI</Provincia><Te_gen>1</Te_gen><TemperaturaEsterna/></Record>"
        "</DatiClimatici>"));
    EXPECT_EQ(e.record, 3);
    const auto valore = [this](const char* colonna, const char* comune) {
        return ArchivioProva::Valore(db, QStringLiteral("SELECT %1 FROM DatiClimatici WHERE Comune = ?")
                                             .arg(QString::fromLatin1(colonna)),
                                     {QString::fromLatin1(comune)});
    };
    // Unknown, not 0: no degree days, so no zone; no design temperature.
    for (const char* c : {"GradiGiorno", "ZonaClimatica", "TemperaturaEsterna", "Altitudine", "Te_gen", "Popolazione"})
        EXPECT_TRUE(valore(c, "Casa mia").isNull()) << c;
    EXPECT_EQ(valore("Provincia", "Casa mia").toString(), QStringLiteral("TO"));
    EXPECT_EQ(valore("CodiceCatasto", "Casa mia").toString(), QStringLiteral("-")); // texts as always
    // The zone only from degree days that are known.
    EXPECT_EQ(valore("ZonaClimatica", "Casa sua").toString(), QStringLiteral("D"));
    EXPECT_TRUE(valore("TemperaturaEsterna", "Casa sua").isNull());
    // A shipped row keeps what the record does not carry.
    EXPECT_EQ(Righe(QStringLiteral("Milano")), 1);
    EXPECT_EQ(valore("GradiGiorno", "Milano").toInt(), 2404);
    EXPECT_EQ(valore("ZonaClimatica", "Milano").toString(), QStringLiteral("E"));
    EXPECT_EQ(valore("CodiceCatasto", "Milano").toString(), QStringLiteral("F205"));
    // An empty element counts as a value not carried, so the column stays NULL and is not set to
    // 0.
    EXPECT_TRUE(valore("TemperaturaEsterna", "Milano").isNull());
    EXPECT_FLOAT_EQ(valore("Te_gen", "Milano").toFloat(), 1);

    // The calculation names what such a record lacks, as for a shipped row.
    DatiClimatici d;
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("Casa mia"), d));
    // The design temperature is NULL too but is not in this list, which names only degree days,
    // monthly temperatures and irradiations. For Milano a single month, January, is enough for the
    // temperatures not to be reported.
    EXPECT_EQ(DatiClimaticiMancanti(d), (QStringList{QStringLiteral("gradi giorno"),
                                                     QStringLiteral("temperature medie mensili"),
                                                     QStringLiteral("irradiazioni")}));
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("Milano"), d));
    EXPECT_EQ(DatiClimaticiMancanti(d), QStringList{QStringLiteral("irradiazioni")});
}

// An archive where an earlier import added a second row beside the shipped
// one: every look-up by name takes the row with the monthly values.
TEST_F(DatiPortatiNelNuovoArchivio, OgniRicercaPrendeLaRigaConIValoriMensili)
{
    const QString torino = QStringLiteral("Torino");
    // The key of the shipped row is kept, because after the next insertion the name alone no
    // longer tells the two rows apart.
    const qint64 vuota =
        ArchivioProva::Valore(db, QStringLiteral("SELECT ID FROM DatiClimatici WHERE Comune = 'Torino'")).toLongLong();
    const long long piena = ArchivioProva::Inserisci(db, QStringLiteral("DatiClimatici"),
                                                     {{"Comune", "TORINO"}, {"Provincia", "TO"}, {"regione", "Piemonte"},
                                                      {"Capoluogo", 1}, {"GradiGiorno", 2617}, {"Te_gen", 0.4},
                                                      {"Irr_S_gen", 7.5}, {"nascondi", 0}});
    // The full row has the higher key, so a search that simply took the first row would return the
    // empty one and the checks below would fail.
    ASSERT_GT(piena, vuota);
    // Another municipality of the name, in another province, stays apart.
    ArchivioProva::Inserisci(db, QStringLiteral("DatiClimatici"),
                             {{"Comune", "Torino"}, {"Provincia", "XX"}, {"nascondi", 0}});

    DatiClimatici d;
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, torino, d));
    EXPECT_EQ(d.ID, piena);
    EXPECT_TRUE(DatiClimaticiMancanti(d).isEmpty());
    // The record is emptied first, so the temperature checked below can only come from this second
    // way of reading.
    d = DatiClimatici{};
    ASSERT_TRUE(CaricaDatiClimaticiComune(db, d, QStringLiteral("TORINO")));
    EXPECT_FLOAT_EQ(d.temperature_esterne[1], 0.4f);
    // The calculators' reference locality: one row found, the full one.
    const RicercaRiferimento r = CercaRiferimento(db, torino, true);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    // The empty row of TO gives way to the full one of the same municipality. The row under XX is
    // empty as well, but belongs to another province and is still offered.
    EXPECT_EQ(r.righe, 2); // the full Torino and the one of XX
    EXPECT_EQ(ArchivioProva::ComuniTrovati(db, r.condizione), (QStringList{"TORINO", "Torino"}));
    // The capital of TO, and its region.
    ASSERT_TRUE(Esegui(db, QStringLiteral("UPDATE DatiClimatici SET regione = 'Piemonte vuoto' WHERE ID = ?"),
                       {vuota}));
    EXPECT_EQ(RegioneProvincia(db, QStringLiteral("TO")), QStringLiteral("Piemonte"));
    EXPECT_EQ(ComuneCapoluogo(db, QStringLiteral("TO")), QStringLiteral("TORINO"));
    // Without the full row, the shipped one answers again.
    ASSERT_TRUE(Esegui(db, QStringLiteral("DELETE FROM DatiClimatici WHERE ID = ?"), {piena}));
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, torino, d));
    EXPECT_EQ(d.ID, vuota);
    EXPECT_EQ(ComuneCapoluogo(db, QStringLiteral("TO")), torino);
}

// The row with the monthly values that an earlier import added without a
// province (the one municipality of its name, or of its ISTAT code), or under
// a province of the earlier lists, answers for its municipality, not the
// shipped row without them.
TEST_F(DatiPortatiNelNuovoArchivio, LaRigaConIValoriSenzaProvinciaRispondePerIlSuoComune)
{
    // Monza's row can be tied to its municipality by the name alone, while Samone needs its ISTAT
    // code, because two municipalities have that name.
    const long long monza = ArchivioProva::Inserisci(db, QStringLiteral("DatiClimatici"),
                                                     {{"Comune", "MONZA"}, {"Te_gen", 1.5}, {"nascondi", 0}});
    const long long samone =
        ArchivioProva::Inserisci(db, QStringLiteral("DatiClimatici"),
                                 {{"Comune", "Samone"}, {"Istat", "022165"}, {"Te_gen", 2.5}, {"nascondi", 0}});
    for (const auto& [nome, id] : {std::pair{"Monza", monza}, std::pair{"Samone", samone}}) {
        SCOPED_TRACE(nome);
        DatiClimatici d;
        ASSERT_TRUE(LeggiDatiClimaticiComune(db, QString::fromLatin1(nome), d));
        // Only Monza's key is checked. For Samone a reading by name has two municipalities to
        // choose from, and the search further down tests it instead.
        if (QLatin1String(nome) == QLatin1String("Monza")) {
            EXPECT_EQ(d.ID, id);
        }
    }
    EXPECT_EQ(CercaRiferimento(db, QStringLiteral("Monza"), true).righe, 1);
    // So does a row under a province of the earlier lists.
    ArchivioProva::Inserisci(db, QStringLiteral("DatiClimatici"),
                             {{"Comune", "Carbonia"}, {"Provincia", "CI"}, {"Te_gen", 9.5}, {"nascondi", 0}});
    EXPECT_EQ(CercaRiferimento(db, QStringLiteral("Carbonia"), true).righe, 1);
    // Samone of TN gives way; the one of TO, another municipality, stays.
    const RicercaRiferimento r = CercaRiferimento(db, QStringLiteral("Samone"), true);
    EXPECT_EQ(r.righe, 2);
    const QVariant tn = ArchivioProva::Valore(
        db, QStringLiteral("SELECT ID FROM DatiClimatici WHERE Comune = 'Samone' AND Provincia = 'TN'"));
    // The condition of the search is placed in brackets, so that its own parts stay together
    // before the key is added. The values are bound in the order of the text, those of the
    // condition first and the key last. A count of 0 means that the shipped row of TN is not
    // offered.
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE (%1) AND ID = ?")
                                            .arg(r.condizione.sql),
                                    r.condizione.valori + QVariantList{tn})
                  .toInt(),
              0);
}

// An archive of the build whose MB and SU rows lost their province, carried
// into a new archive as the README says: each record fills its row.
TEST_F(DatiPortatiNelNuovoArchivio, UnArchivioConLeRigheSenzaProvinciaPortatoInUnoNuovo)
{
    ParametriArchivio p;
    p.percorso = dir.filePath(QStringLiteral("perse.sqlite"));
    p.giorniComuniNuovoArchivio = GiorniPredefiniti();
    p.giorniZone = GiorniPredefiniti();
    // A second connection name is used because db is already open on the new archive under
    // "comuni", and both must be open for the export and the import.
    ASSERT_TRUE(ApriConnessioneArchivio(p, QStringLiteral("perse")).aperto);
    {
        // The handle lives only inside this block, so it is gone when the connection is closed
        // after it.
        QSqlDatabase perse = QSqlDatabase::database(QStringLiteral("perse"));
        // The temperature 7 marks the rows that lose their province, so that they can be
        // recognised in the new archive whatever name they are found by.
        ASSERT_TRUE(Esegui(perse, QStringLiteral("UPDATE DatiClimatici SET Te_gen = 7, Provincia = NULL WHERE "
                                                 "Provincia IN ('MB', 'SU')")));
        ASSERT_EQ(ArchivioProva::Valore(perse, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Provincia IS "
                                                              "NULL"))
                      .toInt(),
                  162);
        const QString xml = dir.filePath(QStringLiteral("perse.xml"));
        ASSERT_EQ(EsportaArchivioXML(sbStatusBar(), perse, xml, QStringLiteral("DatiClimatici"), 0).record, 8105);
        const EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), db, xml, QStringLiteral("DatiClimatici"));
        // The 162 records without a province must be placed by name or ISTAT code, and the others
        // by province. None may be refused or added as a new row.
        EXPECT_EQ(e.record, 8105);
        EXPECT_TRUE(e.rifiutati.isEmpty()) << e.rifiutati.mid(0, 3).join(QLatin1Char('\n')).toStdString();
    }
    ChiudiConnessione(QStringLiteral("perse"));
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    // The same 162 rows carry the mark and have their province, so each record went back to a row
    // of MB or SU.
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Te_gen = 7 AND "
                                                       "Provincia IN ('MB', 'SU')"))
                  .toInt(),
              162);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Provincia IS NULL"))
                  .toInt(),
              0);
    // An ISTAT code on two rows would mean that a municipality was added beside itself. Ferentino
    // is left out because the data file gives it two rows.
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT Istat FROM DatiClimatici WHERE "
                                                       "Istat IS NOT NULL AND Comune <> 'Ferentino' GROUP BY Istat "
                                                       "HAVING COUNT(*) > 1)"))
                  .toInt(),
              0);
}

TEST_F(ComuniNuovoArchivio, UnArchivioCheEsisteNonCambia)
{
    {
        QSqlDatabase db = Apri(QStringLiteral("mio.sqlite"), false);
        // One row of the user's own is enough to see that the second opening neither adds to the
        // table nor replaces it.
        ASSERT_TRUE(Esegui(db, QStringLiteral("INSERT INTO DatiClimatici (Comune, GradiGiorno) VALUES (?, ?)"),
                           {QStringLiteral("Casa mia"), 2000.0}));
        ChiudiConnessione(QStringLiteral("comuni"));
    }
    EsitoConnessione e;
    QSqlDatabase db = Apri(QStringLiteral("mio.sqlite"), true, &e);
    // The municipalities are asked for at this opening, but the file already exists, so none is
    // inserted.
    EXPECT_EQ(e.schema.comuniInseriti, 0);
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 1);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT {Comune} FROM {DatiClimatici}")).toString(),
              QStringLiteral("Casa mia"));

    // An archive emptied by its user stays empty.
    ASSERT_TRUE(Esegui(db, QStringLiteral("DELETE FROM DatiClimatici")));
    ChiudiConnessione(QStringLiteral("comuni"));
    // An existing archive with an empty table is not a new archive. Deciding by the number of rows
    // would bring back what the user had deleted.
    db = Apri(QStringLiteral("mio.sqlite"), true);
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 0);
}

TEST_F(ComuniNuovoArchivio, UnArchivioNuovoFuoriDallaCartellaDelProgrammaLoDice)
{
    EsitoConnessione e;
    // Only the result of the opening matters here, so the handle is not kept. The first file,
    // opened with the municipalities, must mention them in its message, and the second must say
    // that it is empty.
    Apri(QStringLiteral("altro.sqlite"), true, &e);
    EXPECT_FALSE(e.errore);
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("gradi giorno, le zone climatiche e le altitudini dei comuni")))
        << e.messaggio.toStdString();
    ChiudiConnessione(QStringLiteral("comuni"));
    Apri(QStringLiteral("vuoto.sqlite"), false, &e);
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("nuovo archivio vuoto"))) << e.messaggio.toStdString();
}

TEST(DatiComuni, UnaRigaIlleggibileENominata)
{
    // The heading must have these eleven columns. The last one, for other names, may be empty but
    // not missing, so a row without other names still ends with a comma.
    const QByteArray testa = "Comune,Provincia,regione,Capoluogo,Altitudine,GradiGiorno,ZonaClimatica,Istat,"
                             "CodiceCatasto,Popolazione,AltriNomi\n";
    // One row with its codes, one with none, and one with two other names separated by a slash. A
    // population not given is an empty optional, not 0.
    const auto letti = LeggiComuniDecreto(testa + "Agliè,TO,Piemonte,0,315,2617,E,001001,A074,2644,\n"
                                                  "Pecco,TO,Piemonte,0,650,3209,F,,,,\n"
                                                  "Bolzano,BZ,Trentino Alto Adige,1,262,2791,E,021008,A952,102575,"
                                                  "Bozen/Bolzano-Bozen\n");
    ASSERT_TRUE(letti);
    ASSERT_EQ(letti->size(), 3u);
    EXPECT_EQ((*letti)[0].istat, QStringLiteral("001001"));
    EXPECT_EQ((*letti)[0].codiceCatasto, QStringLiteral("A074"));
    EXPECT_EQ((*letti)[0].popolazione, 2644);
    EXPECT_TRUE((*letti)[0].altriNomi.isEmpty());
    EXPECT_TRUE((*letti)[1].istat.isEmpty() && (*letti)[1].codiceCatasto.isEmpty());
    EXPECT_FALSE((*letti)[1].popolazione.has_value());
    EXPECT_EQ((*letti)[2].altriNomi, (QStringList{"Bozen", "Bolzano-Bozen"}));
    const struct {
        const char* testo;
        const char* riga;
    } casi[] = {
        {"Comune,Provincia\nMilano,MI\n", "riga 1"},
        {"Comune,Provincia,regione,Capoluogo,Altitudine,GradiGiorno,ZonaClimatica\n"
         "Milano,MI,Lombardia,1,122,2404,E\n",
         "riga 1"},
        {"Comune,Provincia,regione,Capoluogo,Altitudine,GradiGiorno,ZonaClimatica,Istat,CodiceCatasto,Popolazione\n"
         "Milano,MI,Lombardia,1,122,2404,E,015146,F205,1242123\n",
         "riga 1"},
        {"Milano,MI,Lombardia,1,122,2404\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,2404,E,015146,F205,1242123\n", "riga 2"}, // no other names' column
        {"Milano,MI,Lombardia,1,122,2404,E\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,duemila,E,015146,F205,1242123,\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,2404,E,015146,F205,1242123,\nRoma,RM,Lazio,1,20,1415,G,058091,H501,2617175,\n",
         "riga 3"},
        {"Milano,MIL,Lombardia,1,122,2404,E,015146,F205,1242123,\n", "riga 2"},
        {",MI,Lombardia,1,122,2404,E,015146,F205,1242123,\n", "riga 2"},
        {"Milano,MI,Lombardia,si,122,2404,E,015146,F205,1242123,\n", "riga 2"},
        // The three codes all given or all empty, each of its length.
        {"Milano,MI,Lombardia,1,122,2404,E,015146,,,\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,2404,E,15146,F205,1242123,\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,2404,E,015146,F20,1242123,\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,2404,E,015146,F205,molti,\n", "riga 2"},
    };
    for (const auto& c : casi) {
        QString errore;
        // The opening words tell a text with its own heading from a bare row, which receives the
        // good one.
        const QByteArray testo = QByteArray(c.testo).startsWith("Comune,Provincia") ? QByteArray(c.testo)
                                                                                     : testa + c.testo;
        EXPECT_FALSE(LeggiComuniDecreto(testo, &errore)) << c.testo;
        // Only the start of the message is compared, so the line number has to come first; what
        // follows it is free.
        EXPECT_TRUE(errore.startsWith(QString::fromLatin1(c.riga))) << errore.toStdString();
    }
}

TEST(DatiComuni, IlFileDelProgrammaSiLeggeIntero)
{
    QFile f(RisorsaComuni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString errore;
    // The file is read from the program's own resource and not from the source folder, so this
    // covers what the program will really read. The number of rows equals what a new archive
    // receives.
    const auto comuni = LeggiComuniDecreto(f.readAll(), &errore);
    ASSERT_TRUE(comuni) << errore.toStdString();
    EXPECT_EQ(comuni->size(), 8105u);
}

// Today's provinces in every list, each with its region: the capitals of a
// new archive (ISTAT's), its province table and the climate filter's list.
TEST_F(ComuniNuovoArchivio, GliElenchiHannoLeProvinceDiOggi)
{
    QSqlDatabase db = Apri(QStringLiteral("elenchi.sqlite"), true);
    // Four sources have to agree: the built-in lists, the capitals in the archive, its province
    // table and the choices of the filter. A province added to only one of them would appear in a
    // dialog without any municipality, or the other way round.
    QStringList province, regioni;
    CaricaProvince(province);
    CaricaRegioni(regioni);
    QStringList capoluoghi;
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Provincia, regione FROM DatiClimatici WHERE Capoluogo <> 0")));
    while (q.next()) {
        capoluoghi << q.value(0).toString();
        EXPECT_TRUE(regioni.contains(q.value(1).toString())) << q.value(0).toString().toStdString();
        EXPECT_EQ(RegioneProvincia(db, q.value(0).toString()), q.value(1).toString());
    }
    capoluoghi.sort();
    // The comparison with the capitals is made on a sorted copy, because the order of the list
    // itself is tested further down, against the table and the filter.
    QStringList ordinate = province;
    ordinate.sort();
    // Equal sorted lists mean that each province has one capital: a second capital would repeat
    // its code here.
    EXPECT_EQ(ordinate, capoluoghi); // one each, no other
    for (const char* p : {"MB", "SU", "BT", "FM", "LC", "VB", "KR"})
        EXPECT_TRUE(province.contains(QString::fromLatin1(p))) << p;
    for (const char* p : {"MD", "OG", "OT", "CI", "VS", "MZ"})
        EXPECT_FALSE(province.contains(QString::fromLatin1(p))) << p;
    EXPECT_EQ(province.first(), QStringLiteral("AG"));
    EXPECT_EQ(province.last(), QStringLiteral("VT"));

    QStringList tabella;
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Sigla FROM TabellaProvince ORDER BY ID_provincia")));
    while (q.next())
        tabella << q.value(0).toString();
    EXPECT_EQ(tabella, province);
    frmFiltroDatiCli filtro(MotoreDi(db));
    EXPECT_EQ(filtro[QStringLiteral("Combo1")].voci, province);
    filtro.Clic(QStringLiteral("Option1(1)"));
    // The position is looked up in the same list the box shows, so this relies on the check just
    // above. Option1(1) is chosen first, and Command1(0) then makes the condition.
    filtro.Scelta(QStringLiteral("Combo1"), int(province.indexOf(QStringLiteral("SU"))));
    filtro.Clic(QStringLiteral("Command1(0)"));
    ASSERT_TRUE(filtro.Condizione());
    // 107 municipalities are in SU. Of the 162 rows of MB and SU counted in an earlier test, this
    // leaves 55 for MB.
    EXPECT_EQ(ArchivioProva::ComuniTrovati(db, *filtro.Condizione()).size(), 107);
}

// The names of the municipalities compare as the data file's generator
// compares them; the variants that designers' files carry.
TEST(DatiComuni, INomiSiConfrontanoComeNelGeneratore)
{
    // A name can have several keys, and two names are the same when they share one. This is how
    // "S." can stand for San, Santa or Sant' without being tied to one of them. "Forlì" and "Forlì
    // del Sannio" must share none, or one would fill the other's row.
    const struct {
        const char* a;
        const char* b;
        bool stesso;
    } casi[] = {
        {"CANTU'", "Cantù", true},
        {"FORLI'", "Forlì", true},
        {"S. ANGELO LODIGIANO", "Sant'Angelo Lodigiano", true},
        {"SANT ANGELO LODIGIANO", "Sant'Angelo Lodigiano", true},
        {"S ANGELO LODIGIANO", "Sant'Angelo Lodigiano", true},
        {"Castel S. Pietro Terme", "Castel San Pietro Terme", true},
        {"S. Maria a Monte", "Santa Maria a Monte", true},
        {"Sanremo", "San Remo", true},
        {"Antey-Saint-André", "ANTEY SAINT ANDRE'", true},
        {"Sannicandro Garganico", "San Nicandro Garganico", true},
        {"Santo Stino di Livenza", "San Stino di Livenza", false},
        {"Forlì", "Forlì del Sannio", false},
        {"Reggio Emilia", "Reggio nell'Emilia", false}, // another name, not another spelling
        {"Sas", "San", false},
    };
    for (const auto& c : casi) {
        const QStringList a = ChiaviComune(QString::fromUtf8(c.a)), b = ChiaviComune(QString::fromUtf8(c.b));
        const bool stesso = std::any_of(a.begin(), a.end(), [&b](const QString& k) { return b.contains(k); });
        EXPECT_EQ(stesso, c.stesso) << c.a << " / " << c.b;
    }

    // The generator's keys of every name the program knows, and of the variants.
    QStringList nomi;
    for (const ComuneDecreto& d : ComuniDelProgramma())
        nomi << d.comune << d.altriNomi;
    for (const auto& c : casi)
        nomi << QString::fromUtf8(c.a) << QString::fromUtf8(c.b);
    QProcess generatore;
    generatore.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(CALDAVIA_DATA_DIR "/comuni/genera_comuni.py"), QStringLiteral("--chiavi")});
    ASSERT_TRUE(generatore.waitForStarted());
    generatore.write(nomi.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Closing the channel tells the script that its input has ended. A script that reads to the
    // end would otherwise wait until the time limit.
    generatore.closeWriteChannel();
    ASSERT_TRUE(generatore.waitForFinished(60000));
    ASSERT_EQ(generatore.exitCode(), 0) << generatore.readAllStandardError().toStdString();
    // Empty lines are kept here, because the lines are matched to the names by position. The line
    // break at the end of the output adds one empty line, hence the check for at least as many
    // lines as names.
    const QStringList righe = QString::fromUtf8(generatore.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(righe.size(), nomi.size());
    for (qsizetype i = 0; i < nomi.size(); ++i)
        EXPECT_EQ(ChiaviComune(nomi[i]).join(QLatin1Char(' ')), righe[i]) << nomi[i].toStdString();
}

// The municipalities as an archive made before they carried today's
// provinces and codes holds them: the data file the program shipped then
// (the decree's names and 1993 provinces), with a designer's values on some.
class ArchivioDiPrima : public DatiPortatiNelNuovoArchivio {
protected:
    struct Portato {
        const char* prima; // the name and province of then
        const char* provinciaPrima;
        const char* oggi; // and of today
        const char* provinciaOggi;
    };
    // Chosen so that each way of finding a row is used: a name changed, a province changed, both
    // changed, neither changed, and a municipality merged since. The tests write a value on each
    // and look for it under the other pair of name and province.
    static constexpr Portato Portati[] = {
        {"Venaria", "TO", "Venaria Reale", "TO"},
        {"Iesolo", "VE", "Jesolo", "VE"},
        {"Ortonovo", "SP", "Luni", "SP"},
        {"Trucazzano", "MI", "Truccazzano", "MI"},
        {"Lecco", "CO", "Lecco", "LC"},
        {"Monza", "MI", "Monza", "MB"},
        {"Coprezzana", "MI", "Correzzana", "MB"},
        {"San Giovanni in Margignano", "FC", "San Giovanni in Marignano", "RN"},
        {"Costa di Serina", "BG", "Costa Serina", "BG"},
        {"Reggio nell'Emilia", "RE", "Reggio nell'Emilia", "RE"},
        {"Alice Superiore", "TO", "Alice Superiore", "TO"}, // merged since
    };
    // Opens a new archive without asking for the municipalities, so that it starts empty, and then
    // fills it from the earlier data file. Rows inserted by the program itself would already have
    // today's names and provinces.
    QSqlDatabase ApriPrima()
    {
        ParametriArchivio p;
        p.percorso = dir.filePath(QStringLiteral("prima.sqlite"));
        p.giorniZone = GiorniPredefiniti();
        const EsitoConnessione e = ApriConnessioneArchivio(p, QStringLiteral("prima"));
        EXPECT_TRUE(e.aperto) << e.messaggio.toStdString();
        QSqlDatabase prima = QSqlDatabase::database(QStringLiteral("prima"), false);
        QFile f(QStringLiteral(CALDAVIA_TEST_DATA "/archives/comuni_archivio_precedente.csv"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const std::array<int16_t, 7> giorni = GiorniPredefiniti();
        // The rows are inserted in one transaction, which SQLite completes far sooner than one for
        // each row; nothing is kept unless Conferma succeeds.
        TransazioneArchivio t(prima);
        QSqlQuery q(prima);
        q.prepare(QStringLiteral("INSERT INTO DatiClimatici (Comune, Provincia, regione, Capoluogo, Altitudine, "
                                 "GradiGiorno, ZonaClimatica, PeriodoRiscaldamento) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QString& riga : righe.mid(1)) {
            // A plain split is enough as long as no field of this file contains a comma or quotes.
            const QStringList c = riga.split(QLatin1Char(','));
            for (int i = 0; i < 7; ++i)
                q.addBindValue(i >= 3 && i <= 5 ? QVariant(c[i].toDouble()) : QVariant(c[i]));
            // The file has no heating period, so it is derived from the degree days in column 5,
            // the same way the new archive's rows are checked.
            q.addBindValue(double(giorni[size_t(ZonaDaGradiGiorno(c[5].toFloat()).n)]));
            EXPECT_TRUE(q.exec()) << riga.toStdString() << q.lastError().text().toStdString();
        }
        EXPECT_TRUE(t.Conferma());
        return prima;
    }
    void TearDown() override
    {
        // The connection this class adds is closed before the base closes the other; closing it is
        // harmless to db, which has its own name.
        ChiudiConnessione(QStringLiteral("prima"));
        DatiPortatiNelNuovoArchivio::TearDown();
    }
    static QVariant Colonna(QSqlDatabase& d, const char* colonna, const char* comune, const char* provincia)
    {
        // A column name cannot be bound as a value in SQL, so it is put into the text, while name
        // and province are bound. Both are needed because some names are found in more than one
        // province.
        return ArchivioProva::Valore(d, QStringLiteral("SELECT %1 FROM DatiClimatici WHERE Comune = ? AND Provincia = ?")
                                            .arg(QString::fromLatin1(colonna)),
                                     {QString::fromUtf8(comune), QString::fromLatin1(provincia)});
    }
};

TEST_F(ArchivioDiPrima, PortatoInUnArchivioNuovoDaUnaRigaPerComuneColNomeDiOggi)
{
    QSqlDatabase prima = ApriPrima();
    ASSERT_EQ(ArchivioProva::Conta(prima, QStringLiteral("DatiClimatici")), 8105);
    int n = 0;
    for (const Portato& v : Portati) {
        ++n;
        // Each row receives its position in Portati as temperature, under the old name and
        // province, and the position is expected again under the new ones.
        ASSERT_TRUE(Esegui(prima, QStringLiteral("UPDATE DatiClimatici SET Te_gen = ?, TemperaturaEsterna = ? WHERE "
                                                 "Comune = ? AND Provincia = ?"),
                           {double(n), -5.0, QString::fromUtf8(v.prima), QString::fromLatin1(v.provinciaPrima)}));
    }
    // The README's way: the whole table exported, imported into a new archive.
    const QString xml = dir.filePath(QStringLiteral("prima.xml"));
    ASSERT_EQ(EsportaArchivioXML(sbStatusBar(), prima, xml, QStringLiteral("DatiClimatici"), 0).record, 8105);
    const EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), db, xml, QStringLiteral("DatiClimatici"));
    EXPECT_EQ(e.record, 8105);
    EXPECT_TRUE(e.rifiutati.isEmpty()) << e.rifiutati.join(QLatin1Char('\n')).toStdString();
    // The same number of rows as before the import: the renamed municipalities and those of
    // another province today have filled existing rows and added none.
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    n = 0;
    for (const Portato& v : Portati) {
        SCOPED_TRACE(v.oggi);
        ++n;
        EXPECT_FLOAT_EQ(Colonna(db, "Te_gen", v.oggi, v.provinciaOggi).toFloat(), float(n));
        EXPECT_FLOAT_EQ(Colonna(db, "TemperaturaEsterna", v.oggi, v.provinciaOggi).toFloat(), -5);
        // For the names that did change, no row may remain under the old one. The others would
        // find their own row, so they are left out.
        if (QString::fromUtf8(v.prima) != QString::fromUtf8(v.oggi)) {
            EXPECT_EQ(Righe(QString::fromUtf8(v.prima)), 0);
        }
    }
    EXPECT_EQ(Colonna(db, "Istat", "Lecco", "LC").toString(), QStringLiteral("097042"));
    EXPECT_EQ(Colonna(db, "CodiceCatasto", "Correzzana", "MB").toString(), QStringLiteral("D038"));
    // Ferentino's two rows have the same name and province, so the import has to keep them apart
    // by something else; joining them would lose one of the two altitudes.
    EXPECT_EQ(Righe(QStringLiteral("Ferentino")), 2);
}

// An archive whose earlier imports added a row with the values beside the
// decree's row, under the code of then or another: the README's way gives one
// row a municipality, with the values and today's codes.
TEST_F(ArchivioDiPrima, LeRigheAggiunteAccantoAQuelleDelDecretoDiventanoUna)
{
    QSqlDatabase prima = ApriPrima();
    // Each line is a row that an earlier import could have added, under MZ, FO and PS, or under
    // the province of then or of today, and the single row of today that it must end in together
    // with the decree's.
    const struct {
        const char* comune;
        const char* provincia;
        const char* oggi;
        const char* provinciaOggi;
        const char* istat;
    } aggiunte[] = {
        {"Desio", "MZ", "Desio", "MB", "108023"},   {"Vimercate", "MI", "Vimercate", "MB", "108050"},
        {"SEREGNO", "MB", "Seregno", "MB", "108039"}, {"Rimini", "FO", "Rimini", "RN", "099014"},
        {"Pesaro", "PS", "Pesaro", "PU", "041044"}, {"Urbino", "PS", "Urbino", "PU", "041067"},
        {"LECCO", "CO", "Lecco", "LC", "097042"},   {"Venaria", "TO", "Venaria Reale", "TO", "001292"},
    };
    int n = 0;
    for (const auto& a : aggiunte)
        ASSERT_TRUE(Esegui(prima,
                           QStringLiteral("INSERT INTO DatiClimatici (Comune, Provincia, regione, Altitudine, GradiGiorno, "
                                          "Te_gen, TemperaturaEsterna) VALUES (?, ?, '-', 200, 2400, ?, -5)"),
                           {QString::fromUtf8(a.comune), QString::fromLatin1(a.provincia), double(++n)}));
    // Eight rows are added to the decree's, 8113 in all.
    ASSERT_EQ(ArchivioProva::Conta(prima, QStringLiteral("DatiClimatici")), 8105 + int(std::size(aggiunte)));
    const QString xml = dir.filePath(QStringLiteral("prima.xml"));
    ASSERT_EQ(EsportaArchivioXML(sbStatusBar(), prima, xml, QStringLiteral("DatiClimatici"), 0).record,
              8105 + int(std::size(aggiunte)));
    const EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), db, xml, QStringLiteral("DatiClimatici"));
    // The 8113 records are counted as taken while the table stays at 8105 rows: the eight extra
    // ones were joined with the decree's record of the same municipality.
    EXPECT_EQ(e.record, 8105 + int(std::size(aggiunte)));
    EXPECT_TRUE(e.rifiutati.isEmpty()) << e.rifiutati.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT COUNT(*) FROM DatiClimatici WHERE Istat IS NOT NULL")),
              7784);
    n = 0;
    for (const auto& a : aggiunte) {
        SCOPED_TRACE(a.oggi);
        EXPECT_EQ(Righe(QString::fromUtf8(a.oggi)), 1);
        EXPECT_FLOAT_EQ(Colonna(db, "Te_gen", a.oggi, a.provinciaOggi).toFloat(), float(++n));
        EXPECT_EQ(Colonna(db, "Istat", a.oggi, a.provinciaOggi).toString(), QString::fromLatin1(a.istat));
        // 2400 is the figure of the added rows, so where both records carry degree days the added
        // one's remain, whatever the decree's row said.
        EXPECT_FLOAT_EQ(Colonna(db, "GradiGiorno", a.oggi, a.provinciaOggi).toFloat(), 2400);
    }
}

// The other way: records of today into an archive made before fill its rows
// of then, by today's province and today's name.
TEST_F(ArchivioDiPrima, UnRecordDiOggiTrovaLaRigaDiPrima)
{
    QSqlDatabase prima = ApriPrima();
    QString xml = QStringLiteral("<DatiClimatici>");
    for (const Portato& v : Portati)
        xml += QStringLiteral("<Record><Comune>%1</Comune><Provincia>%2</Provincia><Te_gen>4.5</Te_gen></Record>")
                   .arg(QString::fromUtf8(v.oggi).replace(QLatin1Char('\''), QStringLiteral("&apos;")),
                        QString::fromLatin1(v.provinciaOggi));
    const QString p = dir.filePath(QStringLiteral("oggi.xml"));
    Scrivi(p, (xml + QStringLiteral("</DatiClimatici>")).toUtf8());
    const EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), prima, p, QStringLiteral("DatiClimatici"));
    // The eleven records must be placed by today's names and provinces in a table that knows only
    // the older ones, so the renamings are followed backwards too.
    EXPECT_EQ(e.record, int(std::size(Portati)));
    EXPECT_EQ(ArchivioProva::Conta(prima, QStringLiteral("DatiClimatici")), 8105);
    for (const Portato& v : Portati)
        EXPECT_FLOAT_EQ(Colonna(prima, "Te_gen", v.prima, v.provinciaPrima).toFloat(), 4.5f) << v.prima;
}

// Names written otherwise than the shipped row's, with a province of 1993 or
// today's, in an exchange file or a ".qzd" file (which names no province):
// each fills the shipped row.
TEST_F(ComuniNuovoArchivio, UnNomeScrittoAltrimentiRiempieLaRigaDelComune)
{
    // Each line gives a spelling found in other files and the row it belongs to. The variants
    // cover an apostrophe for the accent, shortened saints, another language, a former name and a
    // province of 1993.
    const struct {
        const char* nome;
        const char* provincia; // of the exchange file
        const char* riga;
        const char* provinciaRiga;
    } casi[] = {
        {"CANTU'", "CO", "Cantù", "CO"},
        {"FORLI'", "FC", "Forlì", "FC"},
        {"S. ANGELO LODIGIANO", "MI", "Sant'Angelo Lodigiano", "LO"},
        {"SANT ANGELO LODIGIANO", "LO", "Sant'Angelo Lodigiano", "LO"},
        {"REGGIO EMILIA", "RE", "Reggio nell'Emilia", "RE"},
        {"Bozen", "BZ", "Bolzano", "BZ"},
        {"VENARIA", "TO", "Venaria Reale", "TO"},
    };
    int n = 0;
    for (const auto& c : casi)
        for (const bool qzd : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (qzd ? " qzd" : " xml"));
            // Each of the fourteen runs gets a new archive. In a shared one, the second spelling
            // of Sant'Angelo Lodigiano would find the row already filled and add another.
            QSqlDatabase db = Apri(QStringLiteral("varianti%1.sqlite").arg(++n), true);
            EsitoImportazione e;
            if (qzd) {
                RecordFile r(LunghezzaRecordQzd);
                // The record has fixed places of one byte per letter, so the name is written in
                // Latin-1. The province from the table is not used here: the name has to be
                // enough.
                r.Testo(0, "S").Testo(1, QString::fromUtf8(c.nome).toLatin1()).Numero(55, 2000).Numero(59, 166);
                for (int m = 1; m <= 12; ++m)
                    r.Numero(79 + 4 * m, float(m));
                e = ImportaQzd(db, ScriviRecord(dir.filePath(QStringLiteral("variante.qzd")), {r}));
            } else {
                const QString p = dir.filePath(QStringLiteral("variante.xml"));
                Scrivi(p, QStringLiteral("<DatiClimatici><Record><Comune>%1</Comune><Provincia>%2</Provincia>"
                                         "<Te_gen>1</Te_gen></Record></DatiClimatici>")
                              .arg(QString::fromUtf8(c.nome).replace(QLatin1Char('\''), QStringLiteral("&apos;")),
                                   QString::fromLatin1(c.provincia))
                              .toUtf8());
                e = ImportaArchivioXML(sbStatusBar(), db, p, QStringLiteral("DatiClimatici"));
            }
            EXPECT_EQ(e.record, 1);
            EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 8105);
            // Both kinds of file carry 1 for January, so one check serves for both.
            EXPECT_FLOAT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT Te_gen FROM DatiClimatici WHERE "
                                                                     "Comune = ? AND Provincia = ?"),
                                                  {QString::fromUtf8(c.riga), QString::fromLatin1(c.provinciaRiga)})
                                .toFloat(),
                            1);
            // The local handle is emptied before the connection is closed, as Qt requires, and the
            // name is then free for the next archive.
            db = QSqlDatabase();
            ChiudiConnessione(QStringLiteral("comuni"));
        }
}

// A ".qzd" file writes 0 where it knows nothing: its 0 degree days (and, in
// a record without them, its 0 altitude, design temperature and zone) leave
// the row's values, and the import says which.
TEST_F(DatiPortatiNelNuovoArchivio, GliZeriDiUnFileQzdNonSonoValori)
{
    // A record in which the numbers about the place are 0 and the zone is A, as if 0 degree days
    // had been read as a zone. Only its monthly temperatures are real.
    RecordFile calolziocorte(LunghezzaRecordQzd);
    calolziocorte.Testo(0, "S").Testo(1, "CALOLZIOCORTE").Testo(71, "A");
    for (const int offset : {51, 55, 59, 63, 67, 72, 547})
        calolziocorte.Numero(offset, 0);
    for (int m = 1; m <= 12; ++m)
        calolziocorte.Numero(79 + 4 * m, float(m));
    RecordFile comacchio = calolziocorte; // at sea level, with its degree days
    // The blanks cover the thirteen letters of the name already in the copied record; without them
    // its end could remain behind the shorter name.
    comacchio.Testo(1, "COMACCHIO    ").Numero(55, 2400).Numero(547, 0).Testo(71, "E");
    RecordFile nuovo = calolziocorte; // no row of the name
    nuovo.Testo(1, "Casa mia      ");
    const EsitoImportazione e =
        ImportaQzd(db, ScriviRecord(dir.filePath(QStringLiteral("zeri.qzd")), {calolziocorte, comacchio, nuovo}));
    EXPECT_EQ(e.record, 3);
    const auto colonna = [this](const char* c, const char* comune) {
        return ArchivioProva::Valore(db, QStringLiteral("SELECT %1 FROM DatiClimatici WHERE Comune = ?")
                                             .arg(QString::fromLatin1(c)),
                                     {QString::fromLatin1(comune)});
    };
    // The row keeps what the archive knew, including zone E with its period, instead of the A that
    // the record carried, while the months of the same record are taken.
    EXPECT_EQ(colonna("GradiGiorno", "Calolziocorte").toInt(), 2412);
    EXPECT_EQ(colonna("ZonaClimatica", "Calolziocorte").toString(), QStringLiteral("E"));
    EXPECT_EQ(colonna("Altitudine", "Calolziocorte").toInt(), 241);
    EXPECT_EQ(colonna("PeriodoRiscaldamento", "Calolziocorte").toInt(), GiorniPredefiniti()[5]);
    EXPECT_TRUE(colonna("TemperaturaEsterna", "Calolziocorte").isNull());
    EXPECT_FLOAT_EQ(colonna("Te_dic", "Calolziocorte").toFloat(), 12);
    // With degree days, 0 m and 0 °C are values.
    EXPECT_EQ(colonna("Altitudine", "Comacchio").toInt(), 0);
    EXPECT_EQ(colonna("TemperaturaEsterna", "Comacchio").toInt(), 0);
    EXPECT_FALSE(colonna("TemperaturaEsterna", "Comacchio").isNull());
    // With no row to fall back on, the zeros of the new municipality become NULL, so the
    // calculation can report them as missing.
    for (const char* c : {"GradiGiorno", "ZonaClimatica", "PeriodoRiscaldamento", "Altitudine", "TemperaturaEsterna"})
        EXPECT_TRUE(colonna(c, "Casa mia").isNull()) << c;
    for (const char* c : {"Latitudine", "Longitudine"})
        EXPECT_TRUE(colonna(c, "Comacchio").isNull()) << c;
    // The message differs with the outcome: what a shipped row already held stays as the
    // archive's, while for a new row it stays unknown. Comacchio's altitude and temperature are
    // not named, because they were accepted.
    EXPECT_EQ(e.ignoti, (QStringList{
                            "record 1 (CALOLZIOCORTE): gradi giorno, periodo di riscaldamento, altitudine, temperatura "
                            "esterna di progetto, latitudine e longitudine: restano quelli dell'archivio",
                            "record 2 (COMACCHIO): periodo di riscaldamento, latitudine e longitudine: restano quelli "
                            "dell'archivio",
                            "record 3 (Casa mia): gradi giorno, periodo di riscaldamento, altitudine, temperatura "
                            "esterna di progetto, latitudine e longitudine: restano ignoti"}));
    const QString avviso = AvvisoImportazione(dir.filePath(QStringLiteral("zeri.qzd")), e);
    EXPECT_TRUE(avviso.contains(e.ignoti[0])) << avviso.toStdString();
}

// The heating period follows the zone the degree days give, wherever the
// zone is derived: a record that brings degree days, a row whose degree days
// change, at the connection.
TEST_F(DatiPortatiNelNuovoArchivio, IlPeriodoDiRiscaldamentoSegueLaZonaDerivata)
{
    const auto zona = [this](const char* comune, const char* provincia) {
        return ArchivioProva::Valore(db, QStringLiteral("SELECT ZonaClimatica FROM DatiClimatici WHERE Comune = ? "
                                                        "AND Provincia = ?"),
                                     {QString::fromLatin1(comune), QString::fromLatin1(provincia)})
            .toString();
    };
    const auto giorni = [this](const char* comune, const char* provincia) {
        return ArchivioProva::Valore(db, QStringLiteral("SELECT PeriodoRiscaldamento FROM DatiClimatici WHERE "
                                                        "Comune = ? AND Provincia = ?"),
                                     {QString::fromLatin1(comune), QString::fromLatin1(provincia)})
            .toInt();
    };
    // Lecco's 1300 move it from E to C, and its period with it. Como's zone agrees with its 1800.
    // Varese brings E and 183 days that do not go with 1800, so both are replaced by those of D.
    // Sondrio brings no degree days, so its zone stays and its 200 days are taken.
    EXPECT_EQ(Importa(QStringLiteral("<DatiClimatici>"
                                     "<Record><Comune>Lecco</Comune><Provincia>LC</Provincia>"
                                     "<GradiGiorno>1300</GradiGiorno></Record>"
                                     "<Record><Comune>Como</Comune><Provincia>CO</Provincia>"
                                     "<GradiGiorno>1800</GradiGiorno><ZonaClimatica>D</ZonaClimatica></Record>"
                                     "<Record><Comune>Varese</Comune><Provincia>VA</Provincia>"
                                     "<GradiGiorno>1800</GradiGiorno><ZonaClimatica>E</ZonaClimatica>"
                                     "<PeriodoRiscaldamento>183</PeriodoRiscaldamento></Record>"
                                     "<Record><Comune>Sondrio</Comune><Provincia>SO</Provincia>"
                                     "<PeriodoRiscaldamento>200</PeriodoRiscaldamento></Record>"
                                     "</DatiClimatici>"))
                  .record,
              4);
    EXPECT_EQ(zona("Lecco", "LC"), QStringLiteral("C"));
    EXPECT_EQ(giorni("Lecco", "LC"), GiorniPredefiniti()[3]);
    EXPECT_EQ(zona("Como", "CO"), QStringLiteral("D"));
    EXPECT_EQ(giorni("Como", "CO"), GiorniPredefiniti()[4]);
    EXPECT_EQ(zona("Varese", "VA"), QStringLiteral("D"));
    EXPECT_EQ(giorni("Varese", "VA"), GiorniPredefiniti()[4]);
    EXPECT_EQ(zona("Sondrio", "SO"), QStringLiteral("E")); // its zone kept: its period is the record's
    EXPECT_EQ(giorni("Sondrio", "SO"), 200);

    // A ".qzd" record, its zone letter and period of other degree days.
    RecordFile r(LunghezzaRecordQzd);
    // The same rule for the fixed-length record: 1300 degree days give C, so the letter E and the
    // 183 days it carries are not used.
    r.Testo(0, "S").Testo(1, "BERGAMO").Numero(51, 249).Numero(55, 1300).Numero(59, 183).Testo(71, "E");
    EXPECT_EQ(ImportaQzd(db, ScriviRecord(dir.filePath(QStringLiteral("bergamo.qzd")), {r}), GiorniPredefiniti())
                  .record,
              1);
    EXPECT_EQ(zona("Bergamo", "BG"), QStringLiteral("C"));
    EXPECT_EQ(giorni("Bergamo", "BG"), GiorniPredefiniti()[3]);

    // The days are the import's own, whatever the connection was opened
    // with; an import without them leaves the period the row holds.
    std::array<int16_t, 7> altri = GiorniPredefiniti();
    // Only the days of zone C are changed, to a number that the default settings would not give,
    // so the result shows which array was read.
    altri[3] = 150;
    EXPECT_EQ(Importa(QStringLiteral("<DatiClimatici><Record><Comune>Brescia</Comune><Provincia>BS</Provincia>"
                                     "<GradiGiorno>1350</GradiGiorno></Record></DatiClimatici>"),
                      altri)
                  .record,
              1);
    EXPECT_EQ(zona("Brescia", "BS"), QStringLiteral("C"));
    EXPECT_EQ(giorni("Brescia", "BS"), 150);
    // Without the days the zone is still derived, C from 1350, but there is no period to go with
    // it, so the 140 of the record is kept.
    EXPECT_EQ(Importa(QStringLiteral("<DatiClimatici><Record><Comune>Cremona</Comune><Provincia>CR</Provincia>"
                                     "<GradiGiorno>1350</GradiGiorno><PeriodoRiscaldamento>140</PeriodoRiscaldamento>"
                                     "</Record></DatiClimatici>"),
                      std::nullopt)
                  .record,
              1);
    EXPECT_EQ(zona("Cremona", "CR"), QStringLiteral("C"));
    EXPECT_EQ(giorni("Cremona", "CR"), 140);

    // Degree days changed outside the program: the next connection derives both.
    ASSERT_TRUE(Esegui(db, QStringLiteral("UPDATE DatiClimatici SET GradiGiorno = 850 WHERE Comune = 'Pavia'")));
    db = QSqlDatabase();
    ChiudiConnessione(QStringLiteral("comuni"));
    db = Apri(QStringLiteral("nuovo.sqlite"), true);
    EXPECT_EQ(zona("Pavia", "PV"), QStringLiteral("B"));
    EXPECT_EQ(giorni("Pavia", "PV"), GiorniPredefiniti()[2]);
    // The same opening leaves Sondrio's period alone. Its zone agrees with its degree days, so a
    // period set on purpose is not put back to the default.
    EXPECT_EQ(giorni("Sondrio", "SO"), 200);
}

// A shared archive gets no municipality, even when created by the opening.
using ComuniArchivioCondiviso = ArchivioProva;

TEST_P(ComuniArchivioCondiviso, NonRiceveIComuni)
{
    // The base SetUp has already opened an archive on this engine. It is released and closed so
    // that a new one can be opened here with the municipalities asked for.
    db = QSqlDatabase();
    ChiudiConnessione(NomeConnessioneArchivio);
    ParametriArchivio p = NuovoArchivio(GetParam(), dir.path());
    p.giorniComuniNuovoArchivio = GiorniPredefiniti();
    const EsitoConnessione e = ApriConnessioneArchivio(p);
    ASSERT_TRUE(e.aperto) << e.messaggio.toStdString();
    // The archive really is new, so the empty table below comes from its being shared and not from
    // an archive that existed before.
    EXPECT_TRUE(e.schema.nuovo);
    db = ConnessioneArchivio();
    EXPECT_EQ(Conta("DatiClimatici"), 0);

    // Its way in: the exchange file of a new embedded archive's table, imported.
    ParametriArchivio incorporato;
    // An embedded archive is made beside the shared one, under another connection name, only to
    // have the 8105 rows to export.
    incorporato.percorso = dir.filePath(QStringLiteral("comuni.sqlite"));
    incorporato.giorniComuniNuovoArchivio = GiorniPredefiniti();
    ASSERT_TRUE(ApriConnessioneArchivio(incorporato, QStringLiteral("comuni")).aperto);
    const QString xml = dir.filePath(QStringLiteral("comuni.xml"));
    {
        // The handle ends with this block, before the connection it belongs to is closed.
        QSqlDatabase sqlite = QSqlDatabase::database(QStringLiteral("comuni"));
        const EsitoEsportazioneArchivio esportati =
            EsportaArchivioXML(sbStatusBar(), sqlite, xml, QStringLiteral("DatiClimatici"), 0);
        EXPECT_TRUE(esportati.ok) << esportati.errore.toStdString();
        EXPECT_EQ(esportati.record, 8105);
    }
    ChiudiConnessione(QStringLiteral("comuni"));
    // The rows come into an empty table, so the import adds each of them; Ferentino's two must
    // also stay two for the count to reach 8105.
    const EsitoImportazione importati = ImportaArchivioXML(sbStatusBar(), db, xml, QStringLiteral("DatiClimatici"));
    EXPECT_EQ(importati.risultato, 0) << importati.erroreFile.toStdString();
    EXPECT_EQ(Conta("DatiClimatici"), 8105);
    DatiClimatici d;
    // The name with an apostrophe is read back to see that it survived the export, the import and
    // the server's own text handling.
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("Reggio nell'Emilia"), d));
    EXPECT_EQ(d.provincia, QStringLiteral("RE"));
    EXPECT_FLOAT_EQ(d.gradi_giorno, 2560);
    // The exchange file's empty monthly values arrive unknown: no data.
    EXPECT_EQ(DatiClimaticiMancanti(d),
              (QStringList{QStringLiteral("temperature medie mensili"), QStringLiteral("irradiazioni")}));
}

// Only the two server engines are listed: on the embedded one a new archive does receive the
// municipalities, and this test would fail.
INSTANTIATE_TEST_SUITE_P(Server, ComuniArchivioCondiviso,
                         ::testing::Values(Motore::PostgreSQL, Motore::PostgreSQLOdbc), NomeMotore);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
