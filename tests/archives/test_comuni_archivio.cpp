// The municipalities a new embedded archive receives from the program's data
// file, and the archives that never receive them: one that exists, and a
// shared one.
#include "BancoArchivio.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/ComuniArchivio.h"
#include "archives/Localita.h"
#include "archives/ScambioXml.h"
#include "archives/Schema.h"
#include "calc/Calcolo.h"
#include "core/Impostazioni.h"

#include <QFile>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

std::array<int16_t, 7> GiorniPredefiniti() { return ImpostazioniPredefinite().GiorniRiscaldamento; }

class ComuniNuovoArchivio : public ::testing::Test {
protected:
    void TearDown() override { ChiudiConnessione(QStringLiteral("comuni")); }
    QSqlDatabase Apri(const QString& file, bool conComuni, EsitoConnessione* esito = nullptr)
    {
        ParametriArchivio p;
        p.percorso = dir.filePath(file);
        if (conComuni)
            p.giorniComuniNuovoArchivio = GiorniPredefiniti();
        const EsitoConnessione e = ApriConnessioneArchivio(p, QStringLiteral("comuni"));
        EXPECT_TRUE(e.aperto) << e.messaggio.toStdString();
        if (esito)
            *esito = e;
        return QSqlDatabase::database(QStringLiteral("comuni"), false);
    }
    QTemporaryDir dir;
};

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
        EXPECT_EQ(ComuneCapoluogo(db, QString::fromLatin1(c.provincia)) == QString::fromUtf8(c.comune), c.capoluogo);
        // Nothing the table does not give: the monthly values, the design
        // temperature, the coordinates and the wind stay empty.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT * FROM DatiClimatici WHERE Comune = ?"));
        q.addBindValue(QString::fromUtf8(c.comune));
        ASSERT_TRUE(q.exec() && q.next());
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QString n = r.fieldName(i);
            static const QStringList pieni{"ID", "Comune", "Provincia", "regione", "Capoluogo", "Altitudine",
                                           "GradiGiorno", "ZonaClimatica", "PeriodoRiscaldamento", "nascondi"};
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

TEST_F(ComuniNuovoArchivio, UnArchivioCheEsisteNonCambia)
{
    {
        QSqlDatabase db = Apri(QStringLiteral("mio.sqlite"), false);
        ASSERT_TRUE(Esegui(db, QStringLiteral("INSERT INTO DatiClimatici (Comune, GradiGiorno) VALUES (?, ?)"),
                           {QStringLiteral("Casa mia"), 2000.0}));
        ChiudiConnessione(QStringLiteral("comuni"));
    }
    EsitoConnessione e;
    QSqlDatabase db = Apri(QStringLiteral("mio.sqlite"), true, &e);
    EXPECT_EQ(e.schema.comuniInseriti, 0);
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 1);
    EXPECT_EQ(ArchivioProva::Valore(db, QStringLiteral("SELECT {Comune} FROM {DatiClimatici}")).toString(),
              QStringLiteral("Casa mia"));

    // An archive emptied by its user stays empty.
    ASSERT_TRUE(Esegui(db, QStringLiteral("DELETE FROM DatiClimatici")));
    ChiudiConnessione(QStringLiteral("comuni"));
    db = Apri(QStringLiteral("mio.sqlite"), true);
    EXPECT_EQ(ArchivioProva::Conta(db, QStringLiteral("DatiClimatici")), 0);
}

TEST_F(ComuniNuovoArchivio, UnArchivioNuovoFuoriDallaCartellaDelProgrammaLoDice)
{
    EsitoConnessione e;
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
    const QByteArray testa = "Comune,Provincia,regione,Capoluogo,Altitudine,GradiGiorno,ZonaClimatica\n";
    ASSERT_TRUE(LeggiComuniDecreto(testa + "Agliè,TO,Piemonte,0,315,2617,E\n"));
    const struct {
        const char* testo;
        const char* riga;
    } casi[] = {
        {"Comune,Provincia\nMilano,MI\n", "riga 1"},
        {"Milano,MI,Lombardia,1,122,2404\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,duemila,E\n", "riga 2"},
        {"Milano,MI,Lombardia,1,122,2404,E\nRoma,RM,Lazio,1,20,1415,G\n", "riga 3"},
        {"Milano,MIL,Lombardia,1,122,2404,E\n", "riga 2"},
        {",MI,Lombardia,1,122,2404,E\n", "riga 2"},
        {"Milano,MI,Lombardia,si,122,2404,E\n", "riga 2"},
    };
    for (const auto& c : casi) {
        QString errore;
        const QByteArray testo = QByteArray(c.testo).startsWith("Comune,Provincia\n") ? QByteArray(c.testo)
                                                                                      : testa + c.testo;
        EXPECT_FALSE(LeggiComuniDecreto(testo, &errore)) << c.testo;
        EXPECT_TRUE(errore.startsWith(QString::fromLatin1(c.riga))) << errore.toStdString();
    }
}

TEST(DatiComuni, IlFileDelProgrammaSiLeggeIntero)
{
    QFile f(RisorsaComuni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString errore;
    const auto comuni = LeggiComuniDecreto(f.readAll(), &errore);
    ASSERT_TRUE(comuni) << errore.toStdString();
    EXPECT_EQ(comuni->size(), 8105u);
}

// A shared archive gets no municipality, even when created by the opening.
using ComuniArchivioCondiviso = ArchivioProva;

TEST_P(ComuniArchivioCondiviso, NonRiceveIComuni)
{
    db = QSqlDatabase();
    ChiudiConnessione(NomeConnessioneArchivio);
    ParametriArchivio p = NuovoArchivio(GetParam(), dir.path());
    p.giorniComuniNuovoArchivio = GiorniPredefiniti();
    const EsitoConnessione e = ApriConnessioneArchivio(p);
    ASSERT_TRUE(e.aperto) << e.messaggio.toStdString();
    EXPECT_TRUE(e.schema.nuovo);
    db = ConnessioneArchivio();
    EXPECT_EQ(Conta("DatiClimatici"), 0);

    // Its way in: the exchange file of a new embedded archive's table, imported.
    ParametriArchivio incorporato;
    incorporato.percorso = dir.filePath(QStringLiteral("comuni.sqlite"));
    incorporato.giorniComuniNuovoArchivio = GiorniPredefiniti();
    ASSERT_TRUE(ApriConnessioneArchivio(incorporato, QStringLiteral("comuni")).aperto);
    const QString xml = dir.filePath(QStringLiteral("comuni.xml"));
    {
        QSqlDatabase sqlite = QSqlDatabase::database(QStringLiteral("comuni"));
        const EsitoEsportazioneArchivio esportati =
            EsportaArchivioXML(sbStatusBar(), sqlite, xml, QStringLiteral("DatiClimatici"), 0);
        EXPECT_TRUE(esportati.ok) << esportati.errore.toStdString();
        EXPECT_EQ(esportati.record, 8105);
    }
    ChiudiConnessione(QStringLiteral("comuni"));
    const EsitoImportazione importati = ImportaArchivioXML(sbStatusBar(), db, xml, QStringLiteral("DatiClimatici"));
    EXPECT_EQ(importati.risultato, 0) << importati.erroreFile.toStdString();
    EXPECT_EQ(Conta("DatiClimatici"), 8105);
    DatiClimatici d;
    ASSERT_TRUE(LeggiDatiClimaticiComune(db, QStringLiteral("Reggio nell'Emilia"), d));
    EXPECT_EQ(d.provincia, QStringLiteral("RE"));
    EXPECT_FLOAT_EQ(d.gradi_giorno, 2560);
    // The exchange file's empty monthly values arrive as 0, which is no data.
    EXPECT_EQ(DatiClimaticiMancanti(d),
              (QStringList{QStringLiteral("temperature medie mensili"), QStringLiteral("irradiazioni")}));
}

INSTANTIATE_TEST_SUITE_P(Server, ComuniArchivioCondiviso,
                         ::testing::Values(Motore::PostgreSQL, Motore::PostgreSQLOdbc), NomeMotore);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
