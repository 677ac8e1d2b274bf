// Opening the archive from the settings (the embedded file, an Access file,
// failures reported by name), two processes on one file, and the services
// that need no database: texts, lists, tabs, filter, hatch library.
#include "percorsi_prova.h"
#include "archives/Archivio.h"
#include "archives/FiltroGeneratori.h"
#include "archives/ImportaAccess.h"
#include "archives/Immagini.h"
#include "archives/Localita.h"
#include "archives/Retini.h"
#include "archives/SchedeArchivio.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "core/Segreti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

QByteArray Impronta(const QString& percorso)
{
    QFile f(percorso);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Apertura : public ::testing::Test {
protected:
    void SetUp() override
    {
        Impostazioni().TipoDati = 0;
        QFile::remove(PercorsoArchivioIncorporato());
    }
    void TearDown() override
    {
        ChiudiArchivio();
        ChiudiConnessione(NomeConnessioneArchivio);
    }
    QTemporaryDir dir;
};

TEST_F(Apertura, IlPrimoAvvioCreaLArchivioIncorporatoInSilenzio)
{
    Impostazioni().DatabaseName = PercorsoArchivioPredefinito();
    CatturaMessaggi cattura;
    ApriArchivio(Impostazioni(), Finestre(), Segreti());
    ASSERT_TRUE(ArchivioAperto());
    EXPECT_TRUE(cattura.messaggi.empty());
    EXPECT_TRUE(QFileInfo::exists(PercorsoArchivioIncorporato()));
    EXPECT_EQ(ConnessioneArchivio().databaseName(), PercorsoArchivioIncorporato());
    QSqlQuery q(ConnessioneArchivio());
    ASSERT_TRUE(q.exec("PRAGMA journal_mode") && q.next());
    EXPECT_EQ(q.value(0).toString(), "wal");
    q = QSqlQuery();
    ChiudiArchivio();
    EXPECT_FALSE(ArchivioAperto());
    ApriArchivio(Impostazioni(), Finestre(), Segreti());
    EXPECT_TRUE(ArchivioAperto());
    EXPECT_TRUE(cattura.messaggi.empty());
}

TEST_F(Apertura, UnArchivioCheNonSiApreVieneSegnalatoPerNomeESenzaSostituti)
{
    const QString spazzatura = dir.filePath("spazzatura.sqlite");
    {
        QFile f(spazzatura);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(4096, 'x'));
    }
    const QString estraneo = dir.filePath("altro_programma.sqlite");
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "estraneo");
        d.setDatabaseName(estraneo);
        ASSERT_TRUE(d.open());
        QSqlQuery(d).exec("CREATE TABLE clienti (nome TEXT)");
        d.close();
    }
    QSqlDatabase::removeDatabase("estraneo");
    const QByteArray primaSpazzatura = Impronta(spazzatura), primaEstraneo = Impronta(estraneo);

    struct Caso {
        QString percorso;
        const char* inizio;
    };
    const std::vector<Caso> casi = {
        {dir.filePath("manca/archivio.sqlite"), "Errore"},
        {spazzatura, "Errore"},
        {estraneo, "Attenzione!"},
        {dir.filePath("vecchio.mdb"), "Errore"},
    };
    for (const Caso& c : casi) {
        Impostazioni().DatabaseName = c.percorso;
        CatturaMessaggi cattura;
        ApriArchivio(Impostazioni(), Finestre(), Segreti());
        EXPECT_FALSE(ArchivioAperto()) << c.percorso.toStdString();
        ASSERT_EQ(cattura.messaggi.size(), 1u) << c.percorso.toStdString();
        EXPECT_TRUE(cattura.messaggi[0].testo.startsWith(QLatin1String(c.inizio)))
            << cattura.messaggi[0].testo.toStdString();
        EXPECT_TRUE(cattura.messaggi[0].testo.contains(QDir::toNativeSeparators(c.percorso)));
        EXPECT_EQ(Impostazioni().DatabaseName, c.percorso); // no other file put in its place
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("manca")));
    EXPECT_FALSE(QFileInfo::exists(PercorsoArchivioIncorporato()));
    EXPECT_EQ(Impronta(spazzatura), primaSpazzatura);
    EXPECT_EQ(Impronta(estraneo), primaEstraneo);

    // A new file named by the user, in a folder that exists: created, and said so.
    Impostazioni().DatabaseName = dir.filePath("nuovo.sqlite");
    CatturaMessaggi cattura;
    ApriArchivio(Impostazioni(), Finestre(), Segreti());
    EXPECT_TRUE(ArchivioAperto());
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Informazione);
}

TEST_F(Apertura, OrigineNonValidaEServerIrraggiungibili)
{
    CatturaMessaggi cattura;
    Impostazioni().TipoDati = 5;
    ApriArchivio(Impostazioni(), Finestre(), Segreti());
    EXPECT_FALSE(ArchivioAperto());
    ChiudiArchivio(); // nothing open: nothing happens
    ParametriArchivio p;
    p.tipo = 1;
    p.stringa = "postgresql://utente:segreto@127.0.0.1:1/archivio";
    EsitoConnessione e = ApriConnessioneArchivio(p, "prova");
    EXPECT_FALSE(e.aperto);
    EXPECT_TRUE(e.errore);
    EXPECT_FALSE(e.messaggio.contains("segreto")) << e.messaggio.toStdString();
    p.tipo = 2;
    p.server = "127.0.0.1,1";
    p.catalogo = "Archivi";
    p.utente = "sa";
    p.password = "segreto";
    e = ApriConnessioneArchivio(p, "prova");
    EXPECT_FALSE(e.aperto);
    EXPECT_TRUE(e.messaggio.startsWith("Errore nella connessione"));
    EXPECT_FALSE(e.messaggio.contains("segreto"));
    EXPECT_FALSE(QSqlDatabase::contains("prova"));
}

// SQL Server: the password comes from the secret store given without asking
// (not from the program's); the user is asked only when the store has none,
// and a typed password that does not open the archive is not kept.
TEST_F(Apertura, LaPasswordDiSqlServerVieneDalloStoreOppureVieneChiesta)
{
    SegretiInMemoria delProgramma;
    SostituisciSegreti sostituzione(delProgramma);
    delProgramma.valori[ChiavePasswordSqlServer("127.0.0.1,1", "sa")] = "del programma";
    SegretiInMemoria segreti;
    CatturaMessaggi cattura;
    Impostazioni().TipoDati = 2;
    Impostazioni().ServerSQL = "127.0.0.1,1";
    Impostazioni().DataBaseSQL = "Archivi";
    Impostazioni().UserSQLServer = "sa";
    int richieste = 0;
    GuardiaValore<ServiziFinestre> finestre{Finestre()};
    Finestre().RichiestaPasswordSqlServer = [&](QString& pwd) {
        ++richieste;
        pwd = "digitata";
        return true;
    };
    segreti.valori[ChiavePasswordSqlServer("127.0.0.1,1", "sa")] = "custodita";
    ApriArchivio(Impostazioni(), Finestre(), segreti);
    EXPECT_EQ(richieste, 0);
    EXPECT_EQ(Impostazioni().PwdSQLServer, "custodita");

    Impostazioni().PwdSQLServer.clear();
    segreti.valori.clear();
    ApriArchivio(Impostazioni(), Finestre(), segreti);
    EXPECT_EQ(richieste, 1);
    EXPECT_EQ(Impostazioni().PwdSQLServer, "digitata");
    EXPECT_TRUE(segreti.valori.empty()); // the server is unreachable: nothing kept
    for (const Messaggio& m : cattura.messaggi)
        EXPECT_FALSE(m.testo.contains("digitata") || m.testo.contains("custodita")) << m.testo.toStdString();
    Finestre().RichiestaPasswordSqlServer = nullptr;
    Impostazioni().PwdSQLServer.clear();
    Impostazioni().TipoDati = 0;
}

TEST_F(Apertura, UnFileAccessSenzaLeTabelleDellArchivioVieneLettoESegnalato)
{
    const QString mdb = QStringLiteral(CALDAVIA_SHARED_DATA "/mdb/DateTestDatabase.mdb");
    if (!QFileInfo::exists(mdb))
        GTEST_SKIP() << "manca " << mdb.toStdString();
    QStringList tabelle;
    QString errore;
    if (!TabelleAccess(mdb, &tabelle, &errore))
        GTEST_SKIP() << "mdbtools: " << errore.toStdString();
    EXPECT_EQ(tabelle, QStringList{"DateTest"});

    const QByteArray prima = Impronta(mdb);
    Impostazioni().DatabaseName = mdb;
    CatturaMessaggi cattura;
    ApriArchivio(Impostazioni(), Finestre(), Segreti());
    EXPECT_FALSE(ArchivioAperto());
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_TRUE(cattura.messaggi[0].testo.contains("nessuna delle tabelle")) << cattura.messaggi[0].testo.toStdString();
    EXPECT_EQ(Impronta(mdb), prima);
    EXPECT_EQ(Impostazioni().DatabaseName, mdb);
    const QString copia = QFileInfo(PercorsoArchivioIncorporato()).absolutePath() + "/DateTestDatabase.sqlite";
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_FALSE(QFileInfo::exists(copia + ".parziale"));
}

// Two copies of the program writing to one new archive file at once.
TEST(ArchivioFiglio, Scrittore)
{
    const QString percorso = qEnvironmentVariable("CALDAVIA_ARCHIVIO_FIGLIO");
    if (percorso.isEmpty())
        GTEST_SKIP() << "solo come processo figlio";
    ParametriArchivio p;
    p.percorso = percorso;
    const EsitoConnessione e = ApriConnessioneArchivio(p, "figlio");
    ASSERT_TRUE(e.aperto) << e.messaggio.toStdString();
    QSqlDatabase db = QSqlDatabase::database("figlio");
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(db.transaction());
        for (int k = 0; k < 5; ++k)
            ASSERT_TRUE(
                Esegui(db, "INSERT INTO \"Materiali\" (\"Descrizione\") VALUES (?)", {QStringLiteral("r%1").arg(i)}));
        ASSERT_TRUE(db.commit());
    }
}

TEST(ArchivioCondiviso, DueProcessiScrivonoNelloStessoArchivio)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath("condiviso.sqlite");
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CALDAVIA_ARCHIVIO_FIGLIO", percorso);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ArchivioFiglio.Scrittore"});
        figli.push_back(std::move(p));
    }
    for (auto& p : figli) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    ParametriArchivio par;
    par.percorso = percorso;
    ASSERT_TRUE(ApriConnessioneArchivio(par, "conta").aperto);
    {
        QSqlQuery q(QSqlDatabase::database("conta"));
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM Materiali") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 400);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM TabellaRegioni") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 20); // the schema was created once
    }
    ChiudiConnessione("conta");
}

TEST(TestiArchivio, ApiciCsvEStringheDiConnessione)
{
    for (const auto& [in, out] : std::vector<std::pair<QString, QString>>{
             {"L'Aquila", "L''Aquila"}, {"''", "''''"}, {"Roma", "Roma"}, {"", ""}})
        EXPECT_EQ(sql_apici(in), out);

    const auto righe = LeggiCsv("a,\"b,c\",,\"\"\n1,\"x\"\"y\",\"riga\nnuova\",2.5\r\n");
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0], (QStringList{"a", "b,c", QString(), ""}));
    EXPECT_TRUE(righe[0][2].isNull());
    EXPECT_FALSE(righe[0][3].isNull());
    EXPECT_EQ(righe[1], (QStringList{"1", "x\"y", "riga\nnuova", "2.5"}));

    const QString s = StringaConnessioneSqlServer("Archivi", "(local)", "sa", "a;b}c");
    EXPECT_EQ(s, "DRIVER={FreeTDS};SERVER={localhost};DATABASE={Archivi};UID={sa};PWD={a;b}}c};ClientCharset=UTF-8;");
    EXPECT_TRUE(StringaConnessioneSqlServer("", "srv\\ist,1433", "", "").contains("SERVER={srv\\ist};PORT={1433}"));
    EXPECT_FALSE(StringaSenzaPassword(s).contains("a;b"));
    EXPECT_EQ(StringaSenzaPassword("DSN=x;PWD=segreto;UID=u"), "DSN=x;PWD=***;UID=u");
    EXPECT_EQ(StringaSenzaPassword("postgresql://u:segreto@h/db"), "postgresql://u:***@h/db");
}

TEST(TestiArchivio, ProvinceERegioni)
{
    QStringList p{"vecchio"};
    CaricaProvince(p);
    ASSERT_EQ(p.size(), 107); // today's
    EXPECT_EQ(p.first(), "AG");
    EXPECT_EQ(p.last(), "VT");
    EXPECT_EQ(QSet<QString>(p.begin(), p.end()).size(), 107);
    for (const QString& c : p)
        EXPECT_TRUE(c.size() == 2 && c == c.toUpper()) << c.toStdString();
    QStringList r{"x", "y"};
    CaricaRegioni(r);
    ASSERT_EQ(r.size(), 20);
    EXPECT_EQ(r.first(), "Abbruzzo");
    EXPECT_EQ(r.last(), "Veneto");
    EXPECT_TRUE(r.contains("Emilia Romagna") && r.contains("Trentino Alto Adige") && r.contains("Aosta"));
}

TEST(TestiArchivio, SchedeEMessaggiDiCodice)
{
    SchedeArchivio s;
    s.schedaCorrente = 1;
    s.posizione = "3 di 7";
    ImpostaSchedeArchivio(0, s);
    EXPECT_EQ(s.didascalie, "Elenco");
    EXPECT_FALSE(s.schedaVisibile);
    EXPECT_EQ(s.posizione, "");
    EXPECT_EQ(s.schedaCorrente, 0);
    ImpostaSchedeArchivio(4, s);
    EXPECT_EQ(s.didascalie, "Elenco|Scheda");
    EXPECT_TRUE(s.schedaVisibile);
    EXPECT_EQ(s.schedaCorrente, 0);

    struct Caso {
        float numero;
        int motivo, tipo;
        const char* testo;
    };
    for (const Caso& c : std::vector<Caso>{{250, 0, 2, "Numero struttura edilizia 250 non valido"},
                                           {7, 1, 3, "Numero ponte termico 7 inesistente"},
                                           {0.5f, 1, 0, "Numero materiale .5 inesistente"},
                                           {12, 0, 5, "Numero12 non valido"},
                                           {3, 2, 1, ""}})
        EXPECT_EQ(TestoMessaggioCodiceArchivio(c.numero, c.motivo, c.tipo), QString::fromLatin1(c.testo));
    // The message goes to the status bar handed in, under the state handed
    // in; the program's bar is not touched.
    BarraStato barra;
    StatoApplicazione stato;
    sbStatusBar().ImpostaTesto(1, "");
    stato.MessaggiSospesi = true;
    barra.ImpostaTesto(1, "");
    MessaggioCodiceArchivio(barra, stato, 250, 0, 2);
    EXPECT_EQ(barra.Testo(1), "");
    stato.MessaggiSospesi = false;
    MessaggioCodiceArchivio(barra, stato, 250, 0, 2);
    EXPECT_EQ(barra.Testo(1), "Numero struttura edilizia 250 non valido");
    EXPECT_EQ(sbStatusBar().Testo(1), "");
}

TEST(TestiArchivio, DialogoDelFiltroGeneratori)
{
    FiltroGeneratori f;
    f.Risposta = "vecchio";
    f.Carica();
    EXPECT_EQ(f.Risposta, "");
    EXPECT_FALSE(f.okAbilitato);
    EXPECT_FALSE(f.testoAbilitato[0] || f.testoAbilitato[1]);
    f.ScegliOpzione(FiltroGeneratori::Modello);
    EXPECT_TRUE(f.testoAbilitato[0]);
    EXPECT_FALSE(f.testoAbilitato[1]);
    EXPECT_FALSE(f.okAbilitato);
    f.CambiaTesto(0, "   ");
    EXPECT_FALSE(f.okAbilitato);
    f.CambiaTesto(0, " Caldaia ");
    EXPECT_TRUE(f.okAbilitato);
    f.ScegliOpzione(FiltroGeneratori::Marca);
    EXPECT_FALSE(f.okAbilitato);
    f.CambiaTesto(1, "  "); // the model box still holds text
    EXPECT_TRUE(f.okAbilitato);
    f.Premi(0);
    EXPECT_EQ(f.Risposta, "marca LIKE '%  %'");
    f.CambiaTesto(1, QString(60, 'x'));
    EXPECT_EQ(f.testo[1].size(), 50);
    f.Premi(1);
    EXPECT_EQ(f.Risposta, "");
    EXPECT_FALSE(CondizioneFiltroGeneratori(Motore::SQLite, "marca LIKE '%a'b%'"));
    EXPECT_FALSE(CondizioneFiltroGeneratori(Motore::SQLite, "1=1; DROP TABLE Generatori"));
    const auto c = CondizioneFiltroGeneratori(Motore::SQLite, "modello LIKE '%l''a_%'");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->valori, QVariantList{"%l'a\\_%"});
}

QImage Tinta(QRgb c)
{
    QImage i(6, 6, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

TEST(Retini, LibreriaDeiTratteggi)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("patterns.xml");
    ListaImmagini predefiniti;
    ImpostaRetiniPredefiniti(predefiniti);
    ASSERT_EQ(predefiniti.Count(), 19);
    EXPECT_EQ(predefiniti.Chiave(7), "impermeabilizzazioni");
    ASSERT_TRUE(SalvaRetiniXML(predefiniti, f));
    {
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        EXPECT_TRUE(file.readAll().startsWith("<!--XML File generated by Quirela Professional on "));
    }
    // Read back over another list: the same pictures, keys and order.
    ListaImmagini l;
    l.Aggiungi(1, "x", Tinta(qRgb(1, 1, 1)));
    EXPECT_EQ(CaricaRetini(l, f), 19);
    ASSERT_EQ(l.Count(), 19);
    for (int i = 1; i <= 19; ++i) {
        EXPECT_EQ(l.Chiave(i), predefiniti.Chiave(i));
        EXPECT_EQ(l.Immagine(i).convertToFormat(QImage::Format_RGB32),
                  predefiniti.Immagine(i).convertToFormat(QImage::Format_RGB32));
    }

    // The options dialog's 19 keys replace the built-in ones.
    ListaImmagini opzioni;
    const QStringList chiavi{"Acqua", "Amianto", "Aria", "Calcestruzzo", "Carta", "Fibre min.", "Impermeabilizzanti",
                             "Intercapedini", "Intonaci", "Laterizi", "Legnami", "Mat.sfusi", "Plastiche", "Metalli",
                             "Pannelli", "Porcellana", "Rocce", "Solai", "Vetro"};
    for (int i = 0; i < 19; ++i)
        opzioni.Aggiungi(i + 1, chiavi[i], Tinta(qRgb(i * 10, 0, 0)));
    ASSERT_TRUE(SalvaRetiniXML(opzioni, f));
    ListaImmagini base;
    ImpostaRetiniPredefiniti(base);
    CaricaRetini(base, f);
    EXPECT_EQ(base.Chiave(7), "Impermeabilizzanti");
    EXPECT_EQ(base.Immagine(7).pixel(0, 0), qRgb(60, 0, 0));

    // Other counts are inserted; refused patterns are skipped; bad files change nothing.
    struct Caso {
        const char* nome;
        QByteArray testo;
        int aggiunti, totale;
    };
    const QByteArray bmp = BytesDaImmagine(Tinta(qRgb(9, 9, 9))).toBase64();
    const auto pattern = [&](const char* indice, const char* chiave) {
        return QByteArray("<pattern><index>") + indice + "</index><key>" + chiave + "</key><immagine>" + bmp +
               "</immagine></pattern>";
    };
    const std::vector<Caso> casi = {
        {"vuota", "<!--c--><patterns/>", 0, 19},
        {"rotta", "<patterns><pattern>", 0, 19},
        {"due", "<patterns>" + pattern("20", "nuovo") + pattern("1", "primo") + "</patterns>", 2, 21},
        {"doppi", "<patterns>" + pattern("2", "acqua") + pattern("99", "lontano") + pattern("x", "zero") +
                      "<pattern><index>3</index><key>senza</key></pattern></patterns>",
         0, 19},
    };
    for (const Caso& c : casi) {
        QFile file(f);
        file.open(QIODevice::WriteOnly);
        file.write(c.testo);
        file.close();
        ListaImmagini x;
        ImpostaRetiniPredefiniti(x);
        EXPECT_EQ(CaricaRetini(x, f), c.aggiunti) << c.nome;
        EXPECT_EQ(x.Count(), c.totale) << c.nome;
        EXPECT_EQ(x.Chiave(1), c.aggiunti == 2 ? "primo" : "acqua") << c.nome;
    }
    EXPECT_EQ(CaricaRetini(base, dir.filePath("manca.xml")), 0);
}

TEST(Retini, LaLibreriaDellUtenteNasceDallaCopiaInstallata)
{
    QTemporaryDir dir;
    const QString installata = dir.filePath("patterns.xml");
    ListaImmagini l;
    for (int i = 0; i < 19; ++i)
        l.Aggiungi(i + 1, QStringLiteral("k%1").arg(i), Tinta(qRgb(0, i, 0)));
    ASSERT_TRUE(SalvaRetiniXML(l, installata));
    QFile::remove(PercorsoRetiniUtente());
    // The services and the hatch list it is handed, not the program's.
    ServiziAvvio avvio;
    ListaImmagini retini;
    SegretiInMemoria segreti;
    RegistraServiziArchivio(avvio, Impostazioni(), Finestre(), retini, segreti);
    ASSERT_TRUE(avvio.CaricaRetiniXML);
    EXPECT_TRUE(avvio.ApriArchivio && avvio.ChiudiArchivio);
    avvio.CaricaRetiniXML(installata);
    EXPECT_TRUE(QFileInfo::exists(PercorsoRetiniUtente()));
    EXPECT_EQ(retini.Chiave(1), "k0");
    // Saved to, and read from, the user's copy from then on.
    retini.Svuota();
    for (int i = 0; i < 19; ++i)
        retini.Aggiungi(i + 1, QStringLiteral("u%1").arg(i), Tinta(qRgb(i, 0, 0)));
    ASSERT_TRUE(SalvaRetiniUtente(retini));
    avvio.CaricaRetiniXML(installata);
    EXPECT_EQ(retini.Chiave(1), "u0");
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
